#include "part_rules.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/fee_charges.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"

namespace rules {

namespace {

const double kCent = 0.005;

std::string T(const ui::Grid& g, int r, int c) {
  return r >= 0 && r < g.Rows() && c >= 0 && c < g.Cols() ? vb::Trim(g.TextMatrix(r, c))
                                                          : std::string();
}

int ColumnOf(const ui::Grid& g, int row, const std::string& caption) {
  for (int c = 0; c < g.Cols(); ++c)
    if (Bare(T(g, row, c)) == caption) return c;
  return -1;
}

std::string At(const std::string& table, int row, const std::string& name) {
  return table + " row " + std::to_string(row) + " " + name;
}

bool Build(frmdywj& w, const std::string& title, const std::string& family, Ledger& l) {
  w.Combo11.SetText(title);
  w.Combo11_Click();
  l.Expect(family, "Table", w.ReportBuilt(), "not built");
  return w.ReportBuilt();
}

bool CostedQuotaRow(App& app, int r) {
  const ui::Grid& s = app.MainSheet();
  return report::IsQuotaRowAbove10000(s, r) && vb::Val(s.TextView(r, MainSheet::Amount)) != 0;
}

}  // namespace

// 3-1-1表: a line's 人工费, 材料费 and 机械费 the costing's split of its row,
// making its 直接工程费; the 合计 row the sum of the quota lines.
void Check311(App& app, frmdywj& w, const SheetModel& s, Ledger& l) {
  const std::string f = "3-1-1表";
  if (!Build(w, "3-1-1表  直接工程费预算表", f, l)) return;
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const int total = g.Rows() - 1;
  double sums[4] = {};
  for (int line = 2; line < total; ++line) {
    const std::string at = At(f, line, T(g, line, 2));
    const double parts = V(g, line, 8) + V(g, line, 9) + V(g, line, 10);
    if (parts != 0 || V(g, line, 11) != 0)
      l.Near(f, "Across", V(g, line, 11), parts, kCent, at + " 直接工程费 over its parts");
    if (T(g, line, 12) != "18") continue;
    for (int k = 0; k < 4; ++k) sums[k] += V(g, line, 8 + k);
    const int r = line - 1;
    if (r >= static_cast<int>(s.rows.size()) || !CostedQuotaRow(app, r)) continue;
    report::CostQuotaRow(app, r);
    const calc::DirectWorksSplit d = calc::SplitDirectWorks(app.pub);
    l.Near(f, "Between", V(g, line, 8), report::Round2(d.labour), kCent,
           at + " 人工费 against the costing's");
    l.Near(f, "Between", V(g, line, 9), report::Round2(d.material), kCent,
           at + " 材料费 against the costing's");
    l.Near(f, "Between", V(g, line, 10), report::Round2(d.machine), kCent,
           at + " 机械费 against the costing's");
  }
  for (int k = 0; k < 4; ++k)
    l.Near(f, "Down", V(g, total, 8 + k), sums[k], kCent,
           "合计 column " + std::to_string(8 + k) + " over the quota lines");
}

// 14表: a row's parts per unit, with the columns the table adds for what
// they leave out, make its unit price; 尾差 no more than the rounding of
// the parts and of the quota rows' amounts on the sheet.
void Check14(App& app, frmdywj& w, const SheetModel& s, Ledger& l) {
  if (s.bill) return;
  const std::string f = "14表";
  if (!Build(w, "14表  安装工程单价汇总表", f, l)) return;
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const ui::Grid& sheet = app.MainSheet();
  const int rest = ColumnOf(g, 1, "尾差");
  for (int line = 2; line < g.Rows(); ++line) {
    const std::string at = At(f, line, T(g, line, 1));
    double parts = 0;
    int n = 0;
    bool any = false;
    for (int c = 4; c < g.Cols(); ++c, ++n) {
      parts += V(g, line, c);
      any = any || !T(g, line, c).empty();
    }
    int k = 0;
    for (int r = 1; r < static_cast<int>(s.rows.size()) && k == 0; ++r)
      if (s.rows[r].name == T(g, line, 1)) k = r;
    // A heading over the sections (the item's row) has its parts in them.
    const bool heading =
        k > 0 && !report::IsQuotaRowAbove10000(sheet, k + 1) && !s.rows[k].unitPrice;
    l.Expect(f, "Across", any || heading, at + " prints no parts");
    if (heading) continue;
    l.Near(f, "Across", V(g, line, 3), parts, kCent, at + " 单价 over its parts");
    if (rest < 0 || k == 0) continue;
    double q = s.rows[k].quantity, rounding = 0;
    if (q == 0) q = 1;
    for (int r = k + 1; r < sheet.Rows() && report::IsQuotaRowAbove10000(sheet, r); ++r) {
      if (!CostedQuotaRow(app, r)) continue;
      report::CostQuotaRow(app, r);
      rounding += std::fabs(s.rows[r].amount - app.pub.RowCostTotal);
    }
    l.Expect(f, "Across",
             std::fabs(V(g, line, rest)) <= kCent * (n + 1) + rounding / std::fabs(q) + 1e-9,
             at + " 尾差 " + T(g, line, rest) + " is more than rounding");
  }
}

namespace {

// A row of a rate table: each total the sum of the parts before it.
void RateTotals(const ui::Grid& g, int r, double tolerance, const std::string& f,
                const std::string& at, Ledger& l) {
  const int measures = ColumnOf(g, 0, "Σ措施费合计"), indirect = ColumnOf(g, 0, "Σ间接费合计");
  l.Expect(f, "Table", measures > 2 && indirect > measures, "the two totals' columns");
  if (measures <= 2 || indirect <= measures) return;
  double parts = 0;
  for (int c = 2; c < measures; ++c) parts += V(g, r, c);
  l.Near(f, "Across", V(g, r, measures), parts, tolerance, at + " Σ措施费合计 over its parts");
  parts = 0;
  for (int c = measures + 1; c < indirect; ++c) parts += V(g, r, c);
  l.Near(f, "Across", V(g, r, indirect), parts, tolerance, at + " Σ间接费合计 over its parts");
}

}  // namespace

void Check04(App&, frmdywj& w, Ledger& l) {
  const std::string f = "04表";
  if (!Build(w, "04表  措施费及间接费综合费率计算表", f, l)) return;
  const ui::Grid& g = w.VSFlexGrid1.grid;
  for (int r = 1; r < g.Rows(); ++r) RateTotals(g, r, 0.0005, f, At(f, r, T(g, r, 1)), l);
}

// 附11: each line's fees make its totals; a quota line's totals are the
// fees its row is charged, and an installation row's 临时设施费 is charged
// on 人工费 only where the costing charges it there.
void Check11(App& app, frmdywj& w, const SheetModel& s, Ledger& l) {
  const std::string f = "附11";
  if (!Build(w, "附11  综合费率计算表", f, l)) return;
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const ui::Grid& sheet = app.MainSheet();
  const int measures = ColumnOf(g, 0, "Σ措施费合计"), indirect = ColumnOf(g, 0, "Σ间接费合计");
  // The quota rows in sheet order, as the table lists them.
  std::vector<int> quotas;
  for (int r = 1; r <= sheet.Rows() - 2; ++r)
    if (vb::Val(sheet.TextView(r, MainSheet::QuotaNo)) > 10000) quotas.push_back(r);
  size_t next = 0;
  for (int line = 1; line < g.Rows(); ++line) {
    const std::string at = At(f, line, T(g, line, 1));
    RateTotals(g, line, kCent, f, at, l);
    if (T(g, line, g.Cols() - 1) != "18") continue;
    const int r = next < quotas.size() ? quotas[next++] : 0;
    if (r == 0 || r >= static_cast<int>(s.rows.size()) || !CostedQuotaRow(app, r)) continue;
    report::CostQuotaRow(app, r);
    const calc::RowCharges c = calc::ChargesOfRow(app, r);
    l.Near(f, "Between", V(g, line, measures), report::Round2(c.measures.amount), kCent,
           at + " Σ措施费合计 against the costing's 措施费");
    l.Near(f, "Between", V(g, line, indirect), report::Round2(c.indirect.amount), kCent,
           at + " Σ间接费合计 against the costing's 间接费");
    // An installation row's 临时设施费 on the base the costing charges it on.
    const double field1 = vb::Val(app.pub.FeeCategoryRateLines[7]);
    if (vb::Val(sheet.TextView(r, MainSheet::FeeCategory)) == 7 && field1 != 0 &&
        c.measures.amount != 0 && app.pub.FeeMethod == 0) {
      const double base =
          c.measuresOnLabourRate != 0 ? app.pub.RowCostLabour : app.pub.RowCostQuotaBase;
      l.Near(f, "Fee", V(g, line, 2), base * field1 / 100, 0.01,
             at + " 临时设施费 on the base the costing charged");
    }
  }
}

// 附05's unit price analysis: each item's figure per unit is the sum of its
// quota lines and the 尾差 line after them.
void Check05(App& app, frmdywj& w, const SheetModel& s, Ledger& l) {
  (void)app;
  (void)s;
  const std::string f = "附05";
  if (!Build(w, "附05  工程量清单（01表格式）", f, l)) return;
  w.Combo1.SetText(w.Combo1.List(1));
  w.Combo1_Click();
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const auto quotaLine = [&](int r) { return !T(g, r, 6).empty() || !T(g, r, 7).empty(); };
  const auto rest = [&](int r) { return T(g, r, 4) == "尾差"; };
  for (int r = 1; r < g.Rows(); ++r) {
    if (quotaLine(r) || rest(r)) continue;
    double sum = 0;
    int k = r + 1;
    bool priced = false;  // an item priced as a whole has quota lines without amounts
    for (; k < g.Rows() && (quotaLine(k) || rest(k)); ++k) {
      sum += V(g, k, 8);
      priced = priced || !T(g, k, 8).empty();
    }
    if (!priced || T(g, r, 8).empty()) continue;
    l.Near(f, "Down", V(g, r, 8), sum, kCent, At(f, r, T(g, r, 4)) + " over its quota lines");
  }
  w.Combo1.SetText(w.Combo1.List(0));
  w.Combo1_Click();
}

}  // namespace rules
