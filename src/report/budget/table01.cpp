// 2表 概（预）算总表: every row of the sheet that is no quota row, with its
// amount in whole yuan (a heading the sum of its lines) and its share of the
// project total.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/sheet_outline.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"
#include "report/summary_figures.h"

namespace report {

namespace {

// A title the project's investment type does not name is the budget's: the
// previous report's title must not stay.
std::string SummaryTitle(const ModPubVar& p) {
  if (p.ProjectKind == 3) return "预  算  总  表";
  const std::string type = vb::Trim(p.InvestmentType);
  if (type == "可行性研究估算") return "总 可 行 性 研 究 估 算 表";
  if (type == "概算项目") return "概  算  总  表";
  return "预  算  总  表";
}

// The amount column says which figure the title's table holds: a summary
// titled 概算 or 估算 lists no 预算金额.
std::string AmountHeading(const ModPubVar& p) {
  if (p.ProjectKind == 3) return "预算金额";
  const std::string type = vb::Trim(p.InvestmentType);
  if (type == "可行性研究估算") return "估算金额";
  if (type == "概算项目") return "概算金额";
  return "预算金额";
}

std::vector<std::string> SummaryRow(const ui::Grid& s, int i, const calc::OutlineRow& place,
                                    double yuan) {
  std::string number;
  const std::string part = vb::Trim(s.TextView(i, MainSheet::PartNo));
  const std::string item = vb::Trim(s.TextView(i, MainSheet::ItemNo));
  const std::string section = vb::Trim(s.TextView(i, MainSheet::SectionNo));
  if (!part.empty()) number = part;
  if (!item.empty()) number = item;
  if (!section.empty()) number = BracketedNumber(section);
  // Indented by the level the row stands at: the item picker's 目 under a
  // preset item has its number in 项号.
  static const char* const kIndents[] = {"", "  ", "    "};
  const char* indent = place.level() ? kIndents[calc::OutlineLevelName(place)] : "";
  return {number, indent + std::string(s.TextView(i, MainSheet::Name)), calc::NumberText(yuan), ""};
}

void FormatSummary(bool formatted, std::vector<std::vector<std::string>>& t) {
  for (size_t r = 2; r < t.size(); ++r)
    for (int c = 2; c <= 3; ++c) {
      std::string& x = t[r][c];
      if (!formatted)
        x = FormatText(LeadingZero(x), c == 2 ? "###0" : "##0.00");
      else
        x = FormatText(x, c == 2 ? "#,###,###,##0" : "##0.00");
      x = EmptyIfZero(x);
    }
}

}  // namespace

bool xd01bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表1", [&] {
    w.Combo6.SetText("8");
    const std::string title = SummaryTitle(app.pub);
    WriteTitle(w, title, title);
    const ui::Grid& s = app.MainSheet();
    // Whole yuan, each heading the sum of the lines printed under it.
    const std::vector<double> yuan = SummaryYuan(app);
    std::vector<std::vector<std::string>> t = {
        {"序号", "工程或费用名称", AmountHeading(app.pub), "各项费用占总费用的比例（%）"},
        {"序号", "（1）", "（2）", "（3）"}};
    const std::vector<calc::OutlineRow> outline = calc::ReadOutline(s, app.pub.ProjectKind == 3);
    for (int i = 1; i < s.Rows(); ++i)
      if (!IsQuotaRowFrom10000(s, i))
        t.push_back(
            SummaryRow(s, i, outline[static_cast<size_t>(i)], yuan[static_cast<size_t>(i)]));
    const double total = s.Rows() > 0 ? vb::Val(s.TextView(s.Rows() - 1, MainSheet::Amount)) : 0;
    if (total != 0)
      for (size_t i = 2; i < t.size(); ++i)
        t[i][3] = calc::NumberText(vb::Int(vb::Val(t[i][2]) / total * 10000 + 0.50001) / 100);
    FormatSummary(w.Check19.Value() == 1, t);

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, static_cast<int>(t.size()), 2, {{850, 4}, {3000, 1}, {1200, 7}, {1400, 7}});
    for (int c : {0, 2, 3}) g.SetMergeCol(c, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb1(frmdyyl& v) {
  BudgetSheet s;
  s.cols = 4;
  s.widths = {1500, 6300, 3000, 4000};
  s.bodyAlign = {7, 6, 8, 8};
  s.failure = "预览表格01表时发生错误";
  return DrawBudgetSheet(v, s);
}

}  // namespace report
