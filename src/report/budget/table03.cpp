// 03表 建筑安装工程费计算表: every sheet row down to the parts' total, the
// quota rows re-costed as the calculation costs them, the level rows summing
// their quota rows; printed with whole-yuan amounts under a fixed caption block.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/cost_walk.h"
#include "report/budget/table03.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

using namespace table03;

namespace {

const std::vector<GridColumn> kColumns = {
    {670, 4}, {2070, 1}, {730, 4}, {790, 4}, {800, 4}, {732, 4}, {750, 4}, {750, 4},
    {780, 4}, {620, 4},  {619, 4}, {810, 4}, {820, 4}, {620, 4}, {630, 4}, {640, 4},
    {650, 4}, {810, 4},  {800, 4}, {620, 4}, {830, 4}, {750, 4}, {0, 4}};
const char* const kHeads[] = {"序号",         "工程名称",     "单位",
                              "工程量",       "定额基价(元)", "人工费",
                              "材料费",       "机械使用费",   "工程直接费",
                              "措施费",       "现场经费",     "直接费合计",
                              "定额直接费",   "间接费",       "利润",
                              "其他费用",     "税金",         "施工技术装备费",
                              "定额阶段系数", "尾差",         "工程施工费合计(元)",
                              "单价(元)"};
static_assert(std::size(kHeads) == kMark);

using Sheet = ui::Grid;

constexpr int kFirstFigure = kQuotaBase;
constexpr int kLastSummed = kRest;  // the level sums and the bill's totals stop here
constexpr int kAmountCol = kAmount;

void FormatNumber(bool formatted, int c, std::string& x) {
  if (c == kQuantity || !formatted)
    LeadingZeroOrEmpty(x);
  else
    x = EmptyIfZero(FormatText(x, "##0.00"));
}

// Columns 4 to 17 held as numbers, each the number its cent-rounded text
// reads as: the level sums and the bill's totals add what the table shows.
// A whole number of cents below 10^12 reads back as itself, so only the
// rare other figure (huge, not finite) keeps its text beside it.
class Figures {
 public:
  explicit Figures(int lines)
      : summed_(kLastSummed - kFirstFigure + 1, std::vector<double>(static_cast<size_t>(lines))),
        amount_(static_cast<size_t>(lines)) {}

  std::vector<std::vector<double>>& Summed() { return summed_; }
  double At(int line, int c) const {
    return c == kAmountCol
               ? amount_[static_cast<size_t>(line)]
               : summed_[static_cast<size_t>(c - kFirstFigure)][static_cast<size_t>(line)];
  }
  // The cell becomes Round2Text(x); returns the number that text reads as.
  double Set(int line, int c, double x) {
    double& cell = c == kAmountCol
                       ? amount_[static_cast<size_t>(line)]
                       : summed_[static_cast<size_t>(c - kFirstFigure)][static_cast<size_t>(line)];
    const double cents = Round2(x);
    if (std::isfinite(cents) && std::fabs(cents) < 1e12) {
      if (!odd_.empty()) odd_.erase(Key(line, c));
      return cell = cents;
    }
    std::string text = Round2Text(x);
    cell = vb::Val(text);
    odd_[Key(line, c)] = std::move(text);
    return cell;
  }
  // The cell's text as the number formats leave it.
  void Shown(int line, int c, bool formatted, std::string& out) const {
    if (!odd_.empty())
      if (const auto it = odd_.find(Key(line, c)); it != odd_.end()) {
        out = it->second;
        FormatNumber(formatted, c, out);
        return;
      }
    const double v = At(line, c);
    if (v == 0) {
      out.clear();
      return;
    }
    out = Round2Text(v);
    // A figure in cents reads back as itself and is led by "0" below 1: only
    // the pattern changes its text.
    if (formatted) FormatNumber(true, c, out);
  }

 private:
  static long long Key(int line, int c) { return static_cast<long long>(line) * kCols + c; }
  std::vector<std::vector<double>> summed_;
  std::vector<double> amount_;
  std::unordered_map<long long, std::string> odd_;
};

// The amount F5 leaves in the costed row.
double SheetAmount(const ModPubVar& p, double quantity) {
  return vb::Val(calc::CostedSheetFigures(p, p.RowCostTotal, quantity).amount);
}

// A costed quota row: its chain, the added fee where its total charges it,
// the stage factor's share of the total, the sheet's amount, and the 尾差
// that amount leaves over the parts as they are shown.
void SetCostedRow(const ModPubVar& p, double quantity, int row, Figures& f) {
  const double chain[] = {p.RowCostQuotaBase,    p.RowCostLabour,      p.RowCostMaterial,
                          p.RowCostMachine,      p.RowCostDirectWorks, p.RowCostMeasures,
                          p.RowCostSiteExpenses, p.RowCostDirectTotal, p.RowCostQuotaDirect,
                          p.RowCostIndirect,     p.RowCostProfit,      p.RowCostUnpricedMaterial,
                          p.RowCostTax};
  static_assert(std::size(chain) == kTax - kFirstFigure + 1);
  for (int c = kFirstFigure; c <= kTax; ++c) f.Set(row, c, chain[c - kFirstFigure]);
  // A formula of its own charges the added fee only where it says so.
  const bool added = p.FeeMethod != 8 || p.CustomFeeBases[11] >= 3;
  double stage = 0;
  if (p.FeeMethod == 0 && p.QuotaStageFactor != 1)
    stage = p.RowCostTotal - (p.RowCostIndirect + p.RowCostDirectTotal + p.RowCostAddedFee +
                              p.RowCostProfit + p.RowCostUnpricedMaterial + p.RowCostTax);
  const double parts = f.At(row, kDirectTotal) + f.At(row, kIndirect) +
                       f.Set(row, kAddedFee, added ? p.RowCostAddedFee : 0) + f.At(row, kProfit) +
                       f.At(row, kOther) + f.At(row, kTax) + f.Set(row, kStage, stage);
  f.Set(row, kRest, f.Set(row, kAmountCol, SheetAmount(p, quantity)) - parts);
}

// The bill's closing line sums every quota row instead.
void BillTotals(const App& app, const std::vector<unsigned char>& quota, Figures& f) {
  const int lines = static_cast<int>(quota.size());
  if (app.pub.ProjectKind != 3 || lines < 2) return;
  for (int c = kFirstFigure; c <= kLastSummed; ++c) {
    double sum = 0;
    for (int j = 1; j < lines; ++j)
      if (quota[static_cast<size_t>(j)]) sum += f.At(j, c);
    f.Set(lines - 1, c, sum);
  }
}

// The free table's closing line: every quota and unit-price row's amount.
double FreeTableTotal(const Sheet& s) {
  double sum = 0;
  for (int r = 1; r < s.Rows(); ++r)
    if (IsQuotaRowFrom10000(s, r) || vb::Trim(s.TextView(r, MainSheet::AdjustState)) == "DJ")
      sum += vb::Val(s.TextView(r, MainSheet::Amount));
  return sum;
}

void Geometry(Sheet& g, int rows) {
  g.SetRows(rows);
  g.SetCols(kCols);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 600);
  g.SetRowHeightMin(300);
  SetColumns(g, kColumns);
  g.SetWordWrap(true);
  g.SetMergeCells(1);
}

struct RowOptions {
  bool hideNumbers, formatted, freeTable;
  double freeTotal;
};

// Writes sheet row r's line straight into the report table; `cell` is
// scratch kept from row to row, so that its texts need no new memory.
void WriteLine(const App& app, const Sheet& s, int r, bool quota, bool costed, const Figures& f,
               const RowOptions& o, bool last, std::array<std::string, kCols>& cell, Sheet& g) {
  std::array<std::string_view, kCols> view{};
  if (quota) {
    view[0] = o.hideNumbers ? std::string_view() : s.TextView(r, MainSheet::QuotaNo);
  } else {
    cell[0] = LevelLabel(app, s, r, false);
    view[0] = cell[0];
  }
  view[1] = vb::TrimView(s.TextView(r, MainSheet::Name));
  view[2] = s.TextView(r, MainSheet::Unit);
  auto fromSheet = [&](int c, int sheetCol) {
    cell[c].assign(s.TextView(r, sheetCol));
    FormatNumber(o.formatted, c, cell[c]);
  };
  fromSheet(kQuantity, MainSheet::Quantity);
  for (int c = kFirstFigure; c <= kAmountCol; ++c)
    if (c < kAmountCol || costed) f.Shown(r, c, o.formatted, cell[c]);
  if (!costed) fromSheet(kAmountCol, MainSheet::Amount);
  fromSheet(kUnitPrice, MainSheet::UnitPrice);
  for (int c = kQuantity; c <= kUnitPrice; ++c) view[c] = cell[c];
  if (quota) view[kMark] = "18";
  if (last && o.freeTable) {
    view[1] = "合  计";
    cell[kAmountCol] = Round2Text(o.freeTotal);
    view[kAmountCol] = cell[kAmountCol];
  }
  g.SetRowTexts(r, view);
}

}  // namespace

bool xd03bg(frmdywj& w) {
  App& app = w.app();
  int row = 0;
  return TrapBuild(
      w, "表03",
      [&] {
        ResetReportTable(w);
        WriteTitle(w, "建 筑 安 装 工 程 费 计 算 表", "建 筑 安 装 工 程 费 计 算 表");
        const Sheet& s = app.MainSheet();
        const int rows = s.Rows();
        const auto& p = app.pub;
        const bool freeTable = p.ProjectKind == 3 && p.ProjectSubKind == 88;
        // The table ends before the parts' total (the bill's RowId 9), else
        // at the sheet's last row. One walk finds that end, costs the quota
        // rows and notes each row's level numbers: each sheet row is read
        // once while it is at hand.
        const int stop = p.ProjectKind == 3 ? 9 : 19;
        // The figures are kept as numbers and the texts made only as each
        // line goes into the table: a long sheet's table of texts cost more
        // to build, walk and free than the costing.
        Figures f(std::max(rows, 0));
        std::vector<unsigned char> quota(static_cast<size_t>(std::max(rows, 0))),
            costed(quota.size()), levels(quota.size());
        QuotaRowCosting costing(app);
        int last = rows - 1;
        if (rows > 0) levels[0] = LevelBits(s, 0);
        for (row = 1; row < rows; ++row) {
          levels[row] = LevelBits(s, row);
          quota[row] = IsQuotaRowAbove10000(s, row);
          if (quota[row] && vb::Val(s.TextView(row, MainSheet::Amount)) != 0) {
            costing.Cost(row);
            costed[row] = 1;
            SetCostedRow(p, vb::Val(s.TextView(row, MainSheet::Quantity)), row, f);
          }
          if (!freeTable && row + 1 < rows &&
              vb::Val(s.TextView(row + 1, MainSheet::RowId)) == stop) {
            last = row;
            break;
          }
        }
        const int lines = last + 1;
        quota.resize(static_cast<size_t>(std::max(lines, 0)));
        levels.resize(quota.size());
        row = rows;
        SumLevelFigures(levels, f.Summed(), lines, 0, nullptr, [&f](int line, int k, double sum) {
          return f.Set(line, kFirstFigure + k, sum);
        });
        BillTotals(app, quota, f);
        RowOptions o{w.Check7.Value() == 1, w.Check19.Value() == 1, freeTable && lines > 1, 0};
        if (o.freeTable) o.freeTotal = FreeTableTotal(s);
        Sheet& g = w.VSFlexGrid1.grid;
        Geometry(g, lines);
        std::array<std::string_view, kCols> heads{};
        std::copy(std::begin(kHeads), std::end(kHeads), heads.begin());
        g.SetRowTexts(0, heads);
        std::array<std::string, kCols> cell;
        for (int r = 1; r <= last; ++r)
          WriteLine(app, s, r, quota[r] != 0, costed[r] != 0, f, o, r == last, cell, g);
        g.SetCellAlignment(0, 0, 0, kCols - 1, 4);
        WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 2, 32));
      },
      [&] { return vb::Str(row); });
}

// ---- layout ----

std::vector<int> table03::ShownColumns(const ui::Grid& g, bool wholeYuan) {
  std::vector<int> shown;
  for (int c = kNumber; c <= kTax; ++c) shown.push_back(c);
  for (int c : {kAddedFee, kStage, kRest}) {
    if (c >= g.Cols()) continue;
    for (int r = 1; r < g.Rows(); ++r) {
      const std::string_view text = g.TextView(r, c);
      if (text.empty()) continue;
      const double v = vb::Val(text);
      if (v != 0 && (!wholeYuan || std::floor(v + 0.5) != 0)) {
        shown.push_back(c);
        break;
      }
    }
  }
  shown.push_back(kAmount);
  shown.push_back(kUnitPrice);
  return shown;
}

namespace {

struct Caption {
  int row, col, rowSpan, colSpan;
  std::string text;
};

// The captions of the added columns, and their print widths: each is taken
// from the name's column, where long names are already cut or set smaller.
struct AddedColumn {
  int column;
  const char* caption;
  double width;
};
constexpr AddedColumn kAdded[] = {{kAddedFee, "施工技术\r\n装备费", 800},
                                  {kStage, "定额阶段\r\n系数", 700},
                                  {kRest, "尾差", 500}};

const AddedColumn* Added(int column) {
  for (const AddedColumn& a : kAdded)
    if (a.column == column) return &a;
  return nullptr;
}

// `shown` as ShownColumns gives it; k of its columns are added ones, printed
// from column 18 on, before 合计 and 单价.
std::vector<Caption> Captions(const ModPubVar& p, const std::vector<int>& shown) {
  const std::string profit = vb::Trim(vb::Str(p.ProfitRate)) + "%";
  const std::string tax = vb::Trim(vb::Str(p.TaxRate)) + "%";
  std::vector<Caption> c = {{1, 1, 4, 0, "序号"},
                            {1, 2, 4, 0, "工 程 名 称"},
                            {1, 3, 4, 0, "单 位"},
                            {1, 4, 4, 0, "工程量"},
                            {1, 5, 4, 0, "定额基价"},
                            {1, 6, 0, 7, "直   接   费  （元）"},
                            {1, 13, 4, 0, "定  额\r\n\r\n直  接\r\n\r\n工程费"},
                            {1, 14, 4, 0, "间接费"},
                            {1, 15, 4, 0, "利润\r\n\r\n" + profit},
                            {1, 16, 4, 0, "其他\r\n\r\n\r\n费用"},
                            {1, 17, 4, 0, "税金\r\n\r\n" + tax}};
  int k = 0;
  for (size_t i = 0; i < shown.size(); ++i)
    if (const AddedColumn* a = Added(shown[i])) {
      c.push_back({1, static_cast<int>(i) + 1, 4, 0, a->caption});
      ++k;
    }
  const std::vector<Caption> rest = {{1, 18 + k, 0, 2, "工程施工费（元）"},
                                     {2, 6, 0, 4, "直  接  工  程  费"},
                                     {3, 6, 2, 0, "人工费"},
                                     {3, 7, 2, 0, "材料费"},
                                     {3, 8, 2, 0, "机  械\r\n使用费"},
                                     {3, 9, 2, 0, "合  计"},
                                     {2, 10, 3, 0, "措施费"},
                                     {2, 11, 3, 0, "现场\r\n\r\n经费"},
                                     {2, 12, 3, 0, "合  计"},
                                     {2, 18 + k, 3, 0, "合  计"},
                                     {2, 19 + k, 3, 0, "单 价"}};
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

// Writes one cell of the drawn table, spanning `rowSpan` rows and `colSpan`
// columns when they are not 0.
void Put(print::PrintDocument& d, int row, int col, const std::string& text, int rowSpan = 0,
         int colSpan = 0) {
  const print::CellRange cell = print::CellRange::Cell(row, col);
  if (rowSpan) d.SetRowSpan(cell, rowSpan);
  if (colSpan) d.SetColSpan(cell, colSpan);
  d.SetCellText(cell, text);
}

// Amounts print in whole yuan; a zero of the report table stays as it was.
std::string WholeYuan(const std::string& text) {
  const double v = vb::Val(text);
  if (v == 0) return text;
  const double n = std::floor(v + 0.5);
  return n == 0 ? std::string() : calc::NumberText(n);
}

// The print widths of `shown`'s columns.
std::vector<double> Widths(const std::vector<int>& shown) {
  static const double kFixed[] = {990, 3300, 800, 900, 0,   800, 800, 800, 830,
                                  700, 0,    900, 0,   700, 800, 0,   800};
  static_assert(std::size(kFixed) == kTax + 1);
  std::vector<double> w(std::begin(kFixed), std::end(kFixed));
  for (int c : shown)
    if (const AddedColumn* a = Added(c)) {
      w.push_back(a->width);
      w[kName] -= a->width;
    }
  w.push_back(1000);
  w.push_back(900);
  return w;
}

}  // namespace

bool ylb3(frmdyyl& v) {
  frmdywj& w = v.Report();
  const ModPubVar& p = w.app().pub;
  const bool kind6 = p.ProjectKind == 6;
  const std::vector<int> shown = table03::ShownColumns(w.VSFlexGrid1.grid, true);
  const int cols = static_cast<int>(shown.size());
  BudgetSheet s;
  s.cols = cols;
  s.gridCols = shown;
  s.headerRows = 5;
  s.bodyRows = 32;
  s.firstGridRow = 1;
  if (!kind6) s.widths = Widths(shown);
  s.rowHeight = 253;
  s.bodyAlign.assign(static_cast<size_t>(cols), 8);
  s.bodyAlign[0] = 0;
  s.bodyAlign[1] = 6;
  s.bodyAlign[2] = 0;
  s.firstBorderRow = 7;
  s.failure = "预览表格03表时发生错误";
  s.headerSizeA4 = "7.5";
  s.header = [&p, kind6, shown](print::PrintDocument& d, const ui::Grid&) {
    for (const Caption& c : Captions(p, shown)) Put(d, c.row, c.col, c.text, c.rowSpan, c.colSpan);
    if (kind6) return;
    int number = 1;
    for (int c = 1; c <= static_cast<int>(shown.size()); ++c)
      if (c != 5 && c != 13) Put(d, 5, c, std::to_string(number++));
  };
  const bool cut = w.Check4.Value() == 1;
  const bool a4 = w.Option14.Value(), a3 = w.Option15.Value();
  s.bodyRow = [=](print::PrintDocument& d, const ui::Grid& g, int r, int t) {
    for (int i = 0; i < cols; ++i)
      if (shown[i] >= kQuotaBase && shown[i] <= kAmount && shown[i] < g.Cols())
        Put(d, t, i + 1, WholeYuan(g.TextMatrix(r, shown[i])));
    if (g.Cols() < 2) return;
    const std::string name = g.TextMatrix(r, 1);
    if (vb::Len(name) <= 18) return;
    if (cut)
      Put(d, t, 2, LeftBytes(name, 36));
    else if (a4 || a3)
      d.SetCellFontSize(print::CellRange::Cell(t, 2), a4 ? 6 : 8);
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
