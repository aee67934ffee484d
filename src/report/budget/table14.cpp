// 14表 安装工程单价汇总表: the sections of part one's fourth item with their
// unit price and its make-up per unit of quantity, re-costed as the
// calculation costs them.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/fee_charges.h"
#include "project/preset_rows.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/cost_walk.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

double RowIdOf(const ui::Grid& s, int r) {
  return vb::Val(s.TextView(r, MainSheet::RowId));
}
double QuotaNoOf(const ui::Grid& s, int r) {
  return r < s.Rows() ? vb::Val(s.TextView(r, MainSheet::QuotaNo)) : 0;
}

// The item's block ends at the next preset row; the user's own rows have
// identifiers from 98 on and belong to it.
bool IsPresetRow(const ui::Grid& s, int r) {
  const double id = RowIdOf(s, r);
  for (const preset::PresetRow& p : preset::BudgetRows())
    if (preset::MovedBudgetId(p.rowId) == id) return true;
  return false;
}

bool Listed(const ui::Grid& s, int k) {
  const double id = RowIdOf(s, k);
  return id == 85 || id == 86 || vb::TrimView(s.TextView(k, MainSheet::AdjustState)) == "DJ" ||
         (QuotaNoOf(s, k) < 10000 && QuotaNoOf(s, k + 1) >= 10000);
}

// The parts of a listed row's unit price, per unit of its quantity. The
// fixed columns: labour, material less installation material (whole when
// unpriced, 88), machine, installation material, measures, indirect,
// profit, tax. Then the ones a table shows where some row has a figure in
// them, so that a row's parts make its unit price: 现场经费, 施工技术装备费,
// 定额阶段系数, 其他项目 (a row priced as a whole) and 尾差.
enum Part : int {
  kLabour,
  kMaterial,
  kMachine,
  kInstallMaterial,
  kMeasures,
  kIndirect,
  kProfit,
  kTax,
  kSite,
  kAdded,
  kStage,
  kOwn,
  kRest,
  kParts
};
constexpr int kFixedParts = kSite;
constexpr int kFirstPartCol = 4;
constexpr const char* kAddedCaptions[] = {"现场经费", "施工技术\r\n装备费", "定额阶段\r\n系数",
                                          "其他项目", "尾差"};
using Sums = std::array<double, kParts>;

// The costs of the quota rows below listed row k, as the costing charged
// them into their totals; a row priced as a whole by its own amount.
Sums RunOf(App& app, int k) {
  const ui::Grid& s = app.MainSheet();
  Sums sums{};
  if (vb::TrimView(s.TextView(k, MainSheet::AdjustState)) == "DJ") {
    sums[kOwn] = vb::Val(s.TextView(k, MainSheet::Amount));
    return sums;
  }
  QuotaRowCosting costing(app);
  for (int r = k + 1; r < s.Rows() && IsQuotaRowAbove10000(s, r); ++r) {
    // Rows the calculation left without an amount (under a unit-price row) count nothing.
    if (vb::Val(s.TextView(r, MainSheet::Amount)) == 0) continue;
    costing.Cost(r);
    const ModPubVar& p = app.pub;
    const calc::RowCharges c = calc::ChargesOfRow(app, r);
    const calc::DirectWorksSplit works = calc::SplitDirectWorks(p);
    const bool unpriced = vb::Val(s.TextView(r, MainSheet::Equipment)) == 88;
    const auto fee = [](const calc::Charge& f) { return f.inTotal ? f.amount : 0.0; };
    Sums row{};
    row[kLabour] = works.labour;
    row[kMaterial] = unpriced ? works.material : works.material - p.RowCostMainMaterial;
    row[kMachine] = works.machine;
    row[kInstallMaterial] = p.RowCostMainMaterial;
    row[kMeasures] = fee(c.measures);
    row[kIndirect] = fee(c.indirect);
    row[kProfit] = fee(c.profit);
    row[kTax] = fee(c.tax);
    row[kSite] = fee(c.site);
    row[kAdded] = fee(c.added);
    row[kStage] = c.stage;
    for (int i = 0; i < kParts; ++i) sums[i] += row[i];
  }
  return sums;
}

struct Line14 {
  std::vector<std::string> head;       // 序号, 名称, 单位, 单价
  std::array<double, kParts> parts{};  // per unit, to the cent
};

Line14 InstallRow(App& app, int k, int number) {
  const ui::Grid& s = app.MainSheet();
  double price = vb::Val(s.TextView(k, MainSheet::UnitPrice));
  if (price == 0) price = vb::Val(s.TextView(k, MainSheet::Amount));
  Line14 x{{std::to_string(number), vb::Trim(s.TextView(k, MainSheet::Name)),
            vb::Trim(s.TextView(k, MainSheet::Unit)), calc::NumberText(price)}};
  double q = vb::Val(s.TextView(k, MainSheet::Quantity));
  if (q == 0) q = 1;
  const Sums sums = RunOf(app, k);
  double parts = 0;
  for (int i = 0; i < kRest; ++i) {
    x.parts[static_cast<size_t>(i)] = Round2(sums[static_cast<size_t>(i)] / q);
    parts += x.parts[static_cast<size_t>(i)];
  }
  // What the parts shown leave of the unit price: their rounding, and the
  // sheet's of the price. A heading over the sections has none.
  const bool priced =
      IsQuotaRowAbove10000(s, k + 1) || vb::TrimView(s.TextView(k, MainSheet::AdjustState)) == "DJ";
  if (priced && price != 0) x.parts[kRest] = Round2(price - parts);
  return x;
}

}  // namespace

bool xd14bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表14", [&] {
    w.Combo6.SetText("9");
    WriteTitle(w, "安装工程单价汇总表", "安装工程单价汇总表");
    const ui::Grid& s = app.MainSheet();
    std::vector<Line14> listed;
    int first = 0;
    for (int r = 1; app.pub.ProjectKind != 3 && r < s.Rows() && first == 0; ++r)
      if (RowIdOf(s, r) == 85) first = r;
    for (int k = first; first > 0 && k < s.Rows(); ++k) {
      if (k > first && IsPresetRow(s, k) && RowIdOf(s, k) != 86) break;
      if (Listed(s, k)) listed.push_back(InstallRow(app, k, static_cast<int>(listed.size()) + 1));
    }
    // The fixed columns, then each added part some row has a figure in.
    std::vector<int> parts;
    for (int i = 0; i < kParts; ++i) {
      bool any = i < kFixedParts;
      for (const Line14& x : listed) any = any || x.parts[static_cast<size_t>(i)] != 0;
      if (any) parts.push_back(i);
    }
    Table t = {{"序号", "名   称", "单 位", "单 价"}, {"序号", "名   称", "单 位", "单 价"}};
    const char* const kFixed[] = {"人工费", "材料费", "机械使用费", "装置性\r\n材料费",
                                  "措施费", "间接费", "企业利润",   "税金"};
    for (int i : parts) {
      t[0].push_back("其     中");
      t[1].push_back(i < kFixedParts ? kFixed[i] : kAddedCaptions[i - kFixedParts]);
    }
    for (const Line14& x : listed) {
      std::vector<std::string> row = x.head;
      for (int i : parts) row.push_back(Round2Text(x.parts[static_cast<size_t>(i)]));
      t.push_back(std::move(row));
    }
    const int cols = static_cast<int>(t[0].size());
    const bool formatted = w.Check19.Value() == 1;
    for (size_t r = 2; r < t.size(); ++r)
      for (int c = 3; c < cols; ++c) {
        std::string& x = t[r][static_cast<size_t>(c)];
        x = formatted ? EmptyIfZero(FormatText(x, "#,###,###,##0.00"))
                      : LeadingZero(EmptyIfTextZero(x));
      }
    const int rows = static_cast<int>(t.size());

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> widths = {{700, 4}, {2600, 1}, {700, 4}};
    widths.resize(static_cast<size_t>(cols), {900, 4});
    SetUpTable(g, rows, 2, widths, 1);  // row 1 keeps the columns' alignment
    g.SetRowHeight(0, 300);
    for (int c = 0; c <= 3; ++c) g.SetMergeCol(c, true);
    g.SetMergeRow(0, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb14(frmdyyl& v) {
  const ui::Grid& g = v.Report().VSFlexGrid1.grid;
  BudgetSheet s;
  s.cols = std::max(g.Cols(), kFirstPartCol + kFixedParts);
  // The columns a table adds take their room from the name's column down to
  // half of it, then from every figure column alike: the page keeps its width.
  s.widths = {700, 3050, 1050, 1200};
  s.widths.resize(static_cast<size_t>(s.cols), 1100);
  double extra = 1100.0 * (s.cols - kFirstPartCol - kFixedParts);
  const double fromName = std::min(extra, s.widths[1] / 2);
  s.widths[1] -= fromName;
  extra -= fromName;
  if (extra > 0) {
    double figures = 0;
    for (size_t c = 3; c < s.widths.size(); ++c) figures += s.widths[c];
    for (size_t c = 3; c < s.widths.size(); ++c) s.widths[c] *= (figures - extra) / figures;
  }
  s.bodyAlign = {7, 6, 7};
  s.bodyAlign.resize(static_cast<size_t>(s.cols), 8);
  s.secondRowHeight = 600;
  s.failure = "预览表格14表时发生错误";
  s.header = [cols = s.cols](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    const char* const spanned[] = {"序号", "名      称", "单位", "单价"};
    for (int c = 1; c <= 4; ++c) {
      d.SetRowSpan(CellRange::Cell(1, c), 2);
      d.SetCellText(CellRange::Cell(1, c), spanned[c - 1]);
    }
    d.SetColSpan(CellRange::Cell(1, 5), cols - kFirstPartCol);
    d.SetCellText(CellRange::Cell(1, 5), "其    中");
    const char* const parts[] = {
        "人工费",           "材料费", "机  械\r\n使用费", "装置性\r\n材料费",
        "其  他\r\n直接费", "间接费", "利  润",           "税  金"};
    for (int c = 5; c <= cols; ++c)
      d.SetCellText(CellRange::Cell(2, c), c - 5 < kFixedParts ? std::string(parts[c - 5])
                                           : c - 1 < g.Cols()  ? g.TextMatrix(1, c - 1)
                                                               : std::string());
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
