// 03表 建筑安装工程费计算表: every sheet row down to the parts' total, the
// quota rows re-costed as the calculation costs them, the level rows summing
// their quota rows; printed with whole-yuan amounts under a fixed caption block.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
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
#include "report/share_out.h"
#include "report/summary_figures.h"

namespace report {

using namespace table03;

namespace {

const std::vector<GridColumn> kColumns = {
    {670, 4}, {2070, 1}, {730, 4}, {790, 4}, {800, 4}, {732, 4}, {750, 4}, {750, 4},
    {780, 4}, {620, 4},  {619, 4}, {810, 4}, {820, 4}, {620, 4}, {630, 4}, {640, 4},
    {650, 4}, {810, 4},  {800, 4}, {700, 4}, {620, 4}, {830, 4}, {750, 4}, {0, 4}};
const char* const kHeads[] = {"序号",         "工程名称",
                              "单位",         "工程量",
                              "定额基价(元)", "人工费",
                              "材料费",       "机械使用费",
                              "工程直接费",   "措施费",
                              "现场经费",     "直接费合计",
                              "定额直接费",   "间接费",
                              "利润",         "其他费用",
                              "税金",         "施工技术装备费",
                              "定额阶段系数", "其他项目",
                              "尾差",         "工程施工费合计(元)",
                              "单价(元)"};
static_assert(std::size(kHeads) == kMark);

using Sheet = ui::Grid;
using Row = std::array<double, kCostParts>;

void FormatNumber(bool formatted, int c, std::string& x) {
  if (c == kQuantity || !formatted)
    LeadingZeroOrEmpty(x);
  else
    x = EmptyIfZero(FormatText(x, "##0.00"));
}

// The free table's closing line over its last row: the rows under no other
// as the sheet rolls them up (its items, and quota rows outside any), each
// as the sheet prices it. It prints their total only.
std::vector<int> FreeTableTops(const CostFigures& f, int last) {
  std::vector<int> tops;
  for (int r = 1; r < last; ++r) {
    const calc::OutlineRow& x = f.outline[static_cast<size_t>(r)];
    if (x.parent == 0 && (x.kind == calc::OutlineRow::Level || x.kind == calc::OutlineRow::Leaf))
      tops.push_back(r);
  }
  return tops;
}
void CloseFreeTable(const Sheet& s, int last, const std::vector<int>& tops, CostFigures& f) {
  Row& total = f.rows[static_cast<size_t>(last)];
  total = Row{};
  for (int r : tops) total[kPartTotal] += vb::Val(s.TextView(r, MainSheet::Amount));
  total[kPartTotal] = Round2(total[kPartTotal]);
}

void Geometry(Sheet& g, int rows) {
  g.SetRows(rows);
  g.SetCols(kCols);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  // Three lines of a caption: 工程施工费合计(元) wraps so in its column.
  g.SetRowHeight(0, 780);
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
void WriteLine(const App& app, const Sheet& s, int r, bool quota, bool costed, const Row& x,
               const calc::OutlineRow& place, const RowOptions& o, bool last,
               std::array<std::string, kCols>& cell, Sheet& g) {
  std::array<std::string_view, kCols> view{};
  if (quota) {
    view[0] = o.hideNumbers ? std::string_view() : s.TextView(r, MainSheet::QuotaNo);
  } else {
    cell[0] = LevelLabel(app, s, r, false, place);
    view[0] = cell[0];
  }
  view[1] = vb::TrimView(s.TextView(r, MainSheet::Name));
  view[2] = s.TextView(r, MainSheet::Unit);
  auto fromSheet = [&](int c, int sheetCol) {
    cell[c].assign(s.TextView(r, sheetCol));
    FormatNumber(o.formatted, c, cell[c]);
  };
  fromSheet(kQuantity, MainSheet::Quantity);
  for (int c = kQuotaBase; c <= kAmount; ++c) {
    const double v = x[static_cast<size_t>(c - kQuotaBase)];
    if (v == 0) {
      cell[c].clear();
    } else {
      cell[c] = Round2Text(v);
      FormatNumber(o.formatted, c, cell[c]);
    }
  }
  // A row the table does not cost shows the sheet's amount as the sheet has it.
  if (!costed) fromSheet(kAmount, MainSheet::Amount);
  fromSheet(kUnitPrice, MainSheet::UnitPrice);
  for (int c = kQuantity; c <= kUnitPrice; ++c) view[c] = cell[c];
  if (quota) view[kMark] = "18";
  if (last && o.freeTable) {
    view[1] = "合  计";
    cell[kAmount] = Round2Text(o.freeTotal);
    view[kAmount] = cell[kAmount];
  }
  g.SetRowTexts(r, view);
}

// 合计 in whole yuan: every row that is no quota row as 2表 prints it (each
// total shared out over its lines), the quota rows sharing out what their
// heading leaves them.
std::vector<double> PrintedTotals(const CostFigures& f, const std::vector<double>& summary) {
  std::vector<double> t(f.rows.size());
  const auto total = [&](int r) { return f.rows[static_cast<size_t>(r)][kPartTotal]; };
  for (int r = 1; r < f.lines; ++r)
    t[static_cast<size_t>(r)] =
        !f.quota[static_cast<size_t>(r)] && static_cast<size_t>(r) < summary.size()
            ? summary[static_cast<size_t>(r)]
            : RoundToUnit(total(r));
  for (int r = 1; r < f.lines; ++r) {
    if (f.quota[static_cast<size_t>(r)]) continue;
    std::vector<int> free;
    std::vector<double> exact;
    double left = t[static_cast<size_t>(r)];
    for (int c : f.children[static_cast<size_t>(r)]) {
      if (!f.quota[static_cast<size_t>(c)]) {
        left -= t[static_cast<size_t>(c)];
        continue;
      }
      free.push_back(c);
      exact.push_back(total(c));
    }
    const std::vector<double> shared = ShareOut(exact, left);
    for (size_t k = 0; k < free.size(); ++k) t[static_cast<size_t>(free[k])] = shared[k];
  }
  return t;
}

// Each row's figures in whole yuan, column by column: a row under none its
// own figures rounded, the lines under a row sharing out that row's.
std::vector<Row> SharedParts(const CostFigures& f) {
  const size_t n = static_cast<size_t>(std::max(f.lines, 0));
  std::vector<Row> own(n, Row{});
  std::vector<unsigned char> under(n);
  for (size_t r = 1; r < n; ++r)
    for (int c : f.children[r])
      if (c > 0 && static_cast<size_t>(c) < n) under[static_cast<size_t>(c)] = 1;
  std::function<void(size_t)> share = [&](size_t r) {
    std::vector<size_t> lines;
    for (int c : f.children[r])
      if (c > 0 && static_cast<size_t>(c) < n) lines.push_back(static_cast<size_t>(c));
    if (lines.empty()) return;
    std::vector<double> exact(lines.size());
    for (int k = 0; k < kCostParts; ++k) {
      for (size_t i = 0; i < lines.size(); ++i) exact[i] = f.rows[lines[i]][k];
      const std::vector<double> shared = ShareOut(exact, own[r][k]);
      for (size_t i = 0; i < lines.size(); ++i) own[lines[i]][k] = shared[i];
    }
    for (size_t c : lines) share(c);
  };
  for (size_t r = 1; r < n; ++r) {
    if (under[r]) continue;
    for (int k = 0; k < kCostParts; ++k) own[r][k] = RoundToUnit(f.rows[r][k]);
    share(r);
  }
  return own;
}

// The page's figures of row r in whole yuan: a line's own figures rounded,
// its subtotals the sums of those; a row over others their sums; 合计 as
// PrintedTotals has it and 尾差 what it leaves of the parts printed.
const Row& PrintedRow(const CostFigures& f, const std::vector<Row>& own,
                      const std::vector<double>& totals, int r, std::vector<Row>& yuan,
                      std::vector<unsigned char>& done) {
  Row& y = yuan[static_cast<size_t>(r)];
  if (done[static_cast<size_t>(r)]) return y;
  done[static_cast<size_t>(r)] = 1;
  const Row& x = f.rows[static_cast<size_t>(r)];
  const std::vector<int>& children = f.children[static_cast<size_t>(r)];
  if (children.empty()) {
    y = own[static_cast<size_t>(r)];
    y[kPartWorks] = y[kPartLabour] + y[kPartMaterial] + y[kPartMachine];
    y[kPartDirect] = y[kPartWorks] + y[kPartMeasures] + y[kPartSite];
    // A row priced by its own amount is that amount, whole.
    if (x[kPartOwn] != 0 && x[kPartOwn] == x[kPartTotal])
      y[kPartOwn] = totals[static_cast<size_t>(r)];
  } else {
    for (int c : children) {
      const Row& z = PrintedRow(f, own, totals, c, yuan, done);
      for (int k = 0; k < kCostParts; ++k) y[k] += z[k];
    }
  }
  y[kPartTotal] = totals[static_cast<size_t>(r)];
  double parts = 0;
  for (int k = kPartDirect; k < kPartRest; ++k)
    if (k != kPartQuotaDirect) parts += y[k];
  y[kPartRest] = y[kPartTotal] - parts;
  return y;
}

// The columns each output shows, from whether a part has a figure on the
// screen (cents) and on the pages (whole yuan).
void Columns(Printed& p, const std::array<bool, kCostParts>& any,
             const std::array<bool, kCostParts>& paper) {
  p.site = paper[kPartSite];
  p.unpriced = paper[kPartUnpriced];
  for (int c = kNumber; c <= kTax; ++c) {
    p.bookColumns.push_back(c);
    p.paperColumns.push_back(c);
  }
  for (int c : {kAddedFee, kStage, kOwn, kRest}) {
    if (any[static_cast<size_t>(c - kQuotaBase)]) p.bookColumns.push_back(c);
    if (paper[static_cast<size_t>(c - kQuotaBase)]) p.paperColumns.push_back(c);
  }
  for (int c : {kAmount, kUnitPrice}) {
    p.bookColumns.push_back(c);
    p.paperColumns.push_back(c);
  }
}

// No figures, as before a build; the room of the last build's stays for
// the next one's.
void Forget(Printed& p) {
  p.rows = -1;
  p.bookColumns.clear();
  p.paperColumns.clear();
  p.yuan.clear();
  p.site = p.unpriced = false;
}

// Into `p`, which holds no figures (Forget). `closing` (a free table's last
// row), when given, prints only the sum of the totals printed for `closed`.
void PrintedFigures(const CostFigures& f, int rows, const std::vector<double>& summary, Printed& p,
                    int closing = -1, const std::vector<int>& closed = {}) {
  p.yuan.assign(static_cast<size_t>(f.lines), Row{});
  const std::vector<double> totals = PrintedTotals(f, summary);
  const std::vector<Row> own = SharedParts(f);
  std::vector<unsigned char> done(p.yuan.size());
  std::array<bool, kCostParts> paper{};
  for (int r = 1; r < f.lines; ++r) {
    if (r == closing) continue;
    const Row& y = PrintedRow(f, own, totals, r, p.yuan, done);
    for (int k = 0; k < kCostParts; ++k) paper[k] = paper[k] || y[k] != 0;
  }
  if (closing > 0 && closing < f.lines) {
    Row& y = p.yuan[static_cast<size_t>(closing)];
    for (int r : closed) y[kPartTotal] += p.yuan[static_cast<size_t>(r)][kPartTotal];
  }
  Columns(p, f.any, paper);
  p.rows = rows;
}

// A table the builder did not make (a sample's): its rows as they read,
// each on its own.
Printed FromTable(const ui::Grid& g) {
  CostFigures f;
  f.lines = g.Rows();
  f.rows.assign(static_cast<size_t>(std::max(f.lines, 0)), Row{});
  f.children.assign(f.rows.size(), {});
  f.quota.assign(f.rows.size(), 1);
  for (int r = 1; r < f.lines; ++r)
    for (int c = kQuotaBase; c <= kAmount && c < g.Cols(); ++c) {
      const double v = vb::Val(g.TextView(r, c));
      f.rows[static_cast<size_t>(r)][c - kQuotaBase] = v;
      f.any[static_cast<size_t>(c - kQuotaBase)] =
          f.any[static_cast<size_t>(c - kQuotaBase)] || v != 0;
    }
  Printed p;
  PrintedFigures(f, g.Rows(), {}, p);
  return p;
}

}  // namespace

const table03::Printed& table03::PrintedOf(frmdywj& w) {
  Printed& kept = w.Kept<Printed>();
  const ui::Grid& g = w.VSFlexGrid1.grid;
  // Rows left out after the build print the figures the build shared out
  // for the rows kept, not each rounded alone (once: the rows then stand).
  frmdywj::RowsKeptFrom& from = w.Kept<frmdywj::RowsKeptFrom>();
  if (kept.rows >= 0 && from.builtRows == kept.rows &&
      from.from.size() == static_cast<size_t>(g.Rows())) {
    std::vector<std::array<double, kCostParts>> yuan(from.from.size());
    for (size_t r = 0; r < yuan.size(); ++r)
      if (const size_t at = static_cast<size_t>(from.from[r]); at > 0 && at < kept.yuan.size())
        yuan[r] = kept.yuan[at];
    kept.yuan = std::move(yuan);
    kept.rows = g.Rows();
    from = {};
  }
  if (kept.rows != g.Rows()) kept = FromTable(g);
  return kept;
}

std::vector<int> table03::ShownColumns(frmdywj& w) {
  return PrintedOf(w).bookColumns;
}

bool xd03bg(frmdywj& w) {
  App& app = w.app();
  int row = 0;
  return TrapBuild(
      w, "表03",
      [&] {
        ResetReportTable(w);
        Printed& printed = w.Kept<Printed>();
        Forget(printed);
        WriteTitle(w, "建 筑 安 装 工 程 费 计 算 表", "建 筑 安 装 工 程 费 计 算 表");
        const Sheet& s = app.MainSheet();
        const auto& p = app.pub;
        const bool freeTable = p.ProjectKind == 3 && p.ProjectSubKind == 88;
        // The table ends before the parts' total (the bill's RowId 9), else
        // at the sheet's last row.
        const int last = CostTableEnd(app);
        CostFigures f = ComputeCostFigures(app, last, &row);
        const int lines = last + 1;
        row = s.Rows();
        RowOptions o{w.Check7.Value() == 1, w.Check19.Value() == 1, freeTable && lines > 1, 0};
        std::vector<int> tops;
        if (o.freeTable) {
          tops = FreeTableTops(f, last);
          CloseFreeTable(s, last, tops, f);
          o.freeTotal = f.rows[static_cast<size_t>(last)][kPartTotal];
        }
        Sheet& g = w.VSFlexGrid1.grid;
        Geometry(g, std::max(lines, 1));
        std::array<std::string_view, kCols> heads{};
        std::copy(std::begin(kHeads), std::end(kHeads), heads.begin());
        g.SetRowTexts(0, heads);
        std::array<std::string, kCols> cell;
        for (int r = 1; r <= last; ++r)
          WriteLine(app, s, r, IsQuotaRowAbove10000(s, r), f.costed[static_cast<size_t>(r)] != 0,
                    f.rows[static_cast<size_t>(r)], f.outline[static_cast<size_t>(r)], o, r == last,
                    cell, g);
        g.SetCellAlignment(0, 0, 0, kCols - 1, 4);
        // The preview's pages and 到Excel read what the figures show once,
        // here, instead of the whole table for every page.
        // The free table's 合计 prints the sum of the lines it closes.
        PrintedFigures(f, g.Rows(), SummaryYuan(app), printed, o.freeTable ? last : -1, tops);
        WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 2, 32));
      },
      [&] { return vb::Str(row); });
}

// ---- layout ----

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
                                  {kOwn, "其他\r\n项目", 700},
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

// A figure of the page: whole yuan, nothing for 0.
std::string YuanText(double v) {
  return v == 0 ? std::string() : calc::NumberText(v);
}

// The print widths of `shown`'s columns, 现场经费 and 其他费用 where the page
// prints them. The columns a page adds are taken from the name's column
// down to half of it, then from every figure column alike: the table keeps
// its width.
std::vector<double> Widths(const std::vector<int>& shown, const Printed& k) {
  static const double kFixed[] = {990, 3300, 800, 900, 0,   800, 800, 800, 830,
                                  700, 0,    900, 0,   700, 800, 0,   800};
  static_assert(std::size(kFixed) == kTax + 1);
  std::vector<double> w(std::begin(kFixed), std::end(kFixed));
  double extra = 0;
  const auto add = [&](double& width, double wanted) {
    width = wanted;
    extra += wanted;
  };
  if (k.site) add(w[kSiteExpenses], 620);
  if (k.unpriced) add(w[kOther], 620);
  for (int c : shown)
    if (const AddedColumn* a = Added(c)) {
      w.push_back(0);
      add(w.back(), a->width);
    }
  w.push_back(1000);
  w.push_back(900);
  const double fromName = std::min(extra, w[kName] / 2);
  w[kName] -= fromName;
  extra -= fromName;
  if (extra > 0) {
    double figures = 0;
    for (size_t c = kQuotaBase; c < w.size(); ++c) figures += w[c];
    const double keep = (figures - extra) / figures;
    for (size_t c = kQuotaBase; c < w.size(); ++c) w[c] *= keep;
  }
  return w;
}

}  // namespace

bool ylb3(frmdyyl& v) {
  frmdywj& w = v.Report();
  const ModPubVar& p = w.app().pub;
  const bool kind6 = p.ProjectKind == 6;
  const Printed& k = PrintedOf(w);
  const std::vector<int> shown = k.paperColumns;
  const int cols = static_cast<int>(shown.size());
  BudgetSheet s;
  s.cols = cols;
  s.gridCols = shown;
  s.headerRows = 5;
  s.bodyRows = 32;
  s.firstGridRow = 1;
  if (!kind6) s.widths = Widths(shown, k);
  s.rowHeight = 253;
  s.bodyAlign.assign(static_cast<size_t>(cols), 8);
  s.bodyAlign[0] = 0;
  s.bodyAlign[1] = 6;
  s.bodyAlign[2] = 0;
  s.firstBorderRow = 7;
  s.failure = "预览表格03表时发生错误";
  s.headerSizeA4 = "7.5";
  s.header = [&p, &k, kind6, shown](print::PrintDocument& d, const ui::Grid&) {
    for (const Caption& c : Captions(p, shown)) Put(d, c.row, c.col, c.text, c.rowSpan, c.colSpan);
    if (kind6) return;
    // The columns the page shows are numbered.
    int number = 1;
    for (int c = 1; c <= static_cast<int>(shown.size()); ++c) {
      const int g = shown[static_cast<size_t>(c - 1)];
      if (g == kQuotaBase || g == kQuotaDirect || (g == kSiteExpenses && !k.site) ||
          (g == kOther && !k.unpriced))
        continue;
      Put(d, 5, c, std::to_string(number++));
    }
  };
  const bool cut = w.Check4.Value() == 1;
  const bool a4 = w.Option14.Value(), a3 = w.Option15.Value();
  s.bodyRow = [=, &k](print::PrintDocument& d, const ui::Grid& g, int r, int t) {
    if (static_cast<size_t>(r) < k.yuan.size())
      for (int i = 0; i < cols; ++i)
        if (shown[i] >= kQuotaBase && shown[i] <= kAmount)
          Put(d, t, i + 1, YuanText(k.yuan[static_cast<size_t>(r)][shown[i] - kQuotaBase]));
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
