// 09表 其他费用预算表: the rows of part three with how each amount comes
// about, other-cost formulas shown with their fee codes as numbers.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/formula_refs.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/other_cost.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"
#include "report/summary_figures.h"

namespace report {

namespace {

std::string T(double x) {
  return vb::Trim(vb::Str(x));
}

// A progressive row is costed from its bands: the parts of the base with
// their band's rate, as the costing charges them; empty when the row has
// no band table and counts as a plain rate.
std::string BandedText(const ui::Grid& s, int row, double base) {
  const othercost::BandTable t = othercost::DecodeBands(s.TextView(row, MainSheet::Combination));
  if (t.bands.empty()) return {};
  std::vector<othercost::BandShare> shares = othercost::BandShares(t.bands, base);
  if (shares.empty()) shares.push_back({base, t.bands.front().rate});
  std::string text;
  for (const othercost::BandShare& b : shares)
    text += (text.empty() ? "" : "+") + T(b.base) + "×" + T(b.rate);
  return text + "＝";
}

// "1,1.5" is a rate of fee code [17], "6,..." a formula, others show as set.
std::string SettingText(App& app, int row, const std::string& setting) {
  const double mode = vb::Val(setting);
  const std::string payload = vb::Trim(vb::Mid(setting, 3));
  if (mode == 1) {
    const double base = vb::Int(app.pub.PartOneItemAmounts[9] * 100 + 0.50001) / 100;  // [17]
    if (vb::Val(payload) == othercost::kProgressiveMark) {
      const std::string banded = BandedText(app.MainSheet(), row, base);
      if (!banded.empty()) return banded;
    }
    return T(base) + "×" + payload + "＝";
  }
  if (mode == 6) {
    app.pub.FormulaRow = static_cast<int16_t>(row);
    app.pub.CurrentLine = payload;
    modpubvar::SubstituteFeeCodes(app);
    return app.pub.CurrentLine + "＝";
  }
  return payload + "＝";
}

std::vector<std::string> OtherCostRow(App& app, int i, double yuan) {
  const ui::Grid& s = app.MainSheet();
  std::vector<std::string> row(4);
  const std::string part = vb::Trim(s.TextView(i, MainSheet::PartNo));
  const std::string item = vb::Trim(s.TextView(i, MainSheet::ItemNo));
  const std::string section = vb::Trim(s.TextView(i, MainSheet::SectionNo));
  row[0] = part + item + section;
  std::string indent;
  if (!s.TextView(i, MainSheet::PartNo).empty()) indent = "  ";
  if (!s.TextView(i, MainSheet::ItemNo).empty()) indent = "    ";
  if (!s.TextView(i, MainSheet::SectionNo).empty()) indent = "      ";
  row[1] = indent + vb::Trim(s.TextView(i, MainSheet::Name));
  const double qty = vb::Val(s.TextView(i, MainSheet::Quantity));
  const double price = vb::Val(s.TextView(i, MainSheet::UnitPrice));
  const double amount = vb::Val(s.TextView(i, MainSheet::Amount));
  if (qty * price != 0) {
    row[2] = T(qty) + "×" + T(price) + "＝";
    row[3] = calc::NumberText(yuan);
  } else if (amount != 0) {
    const std::string setting = vb::Trim(s.TextView(i, MainSheet::QuotaData));
    if (!setting.empty()) row[2] = SettingText(app, i, setting);
    row[3] = calc::NumberText(yuan);
  }
  return row;
}

}  // namespace

bool xd09bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表09", [&] {
    w.Combo6.SetText("9");
    WriteTitle(w, "其他费用预算表", "其他费用预算表");
    const ui::Grid& s = app.MainSheet();
    std::vector<std::vector<std::string>> t = {
        {"序号", "工程或费用名称", "计  算  式", "合计(元)"}};
    // Whole yuan as 2表 prints them: each heading the sum of its lines.
    const std::vector<double> yuan = SummaryYuan(app);
    for (int k = 1; app.pub.ProjectKind != 3 && k < s.Rows(); ++k) {
      if (vb::Val(s.TextView(k, MainSheet::RowId)) != 12) continue;
      for (int i = k + 1; i < s.Rows() && vb::Val(s.TextView(i, MainSheet::RowId)) != 19; ++i)
        if (!IsQuotaRowFrom10000(s, i))
          t.push_back(OtherCostRow(app, i, yuan[static_cast<size_t>(i)]));
    }
    const bool formatted = w.Check19.Value() == 1;
    for (size_t r = 1; r < t.size(); ++r) {
      std::string& x = t[r][3];
      x = formatted ? FormatText(x, "#,###,###,##0")
                    : FormatText(LeadingZero(EmptyIfTextZero(x)), "###0");
    }

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, static_cast<int>(t.size()), 1, {{700, 4}, {2600, 1}, {2600, 4}, {1500, 4}});
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 2, 30));
  });
}

bool ylb9(frmdyyl& v) {
  return DrawBudgetSheet(
      v, PortraitSheet({900, 3800, 3600, 1500}, {7, 6, 6, 8}, "预览表格09表时发生错误"));
}

}  // namespace report
