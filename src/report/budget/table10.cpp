// 5-4表 拆迁补偿费: the lines entered under 拆迁补偿费, each with its unit,
// quantity, unit price and amount.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"
#include "report/summary_figures.h"

namespace report {

namespace {

std::string NonZero(double x) {
  return x == 0 ? std::string() : calc::NumberText(x);
}

std::vector<std::string> CompensationRow(const ui::Grid& s, int i, double yuan) {
  std::vector<std::string> row(6);
  const std::string part = vb::Trim(s.TextView(i, MainSheet::PartNo));
  const std::string item = vb::Trim(s.TextView(i, MainSheet::ItemNo));
  const std::string section = vb::Trim(s.TextView(i, MainSheet::SectionNo));
  row[0] = part + item + section;
  const char* indent = !section.empty() ? "      "
                       : !item.empty()  ? "    "
                       : !part.empty()  ? "  "
                                        : "";
  row[1] = indent + vb::Trim(s.TextView(i, MainSheet::Name));
  row[2] = vb::Trim(s.TextView(i, MainSheet::Unit));
  const double q = vb::Val(s.TextView(i, MainSheet::Quantity));
  const double p = vb::Val(s.TextView(i, MainSheet::UnitPrice));
  row[3] = NonZero(q);
  row[4] = NonZero(p);
  if (p * q != 0 || vb::Val(s.TextView(i, MainSheet::Amount)) != 0) row[5] = NonZero(yuan);
  return row;
}

void FormatCompensation(bool formatted, std::vector<std::vector<std::string>>& t) {
  for (size_t r = 1; r < t.size(); ++r)
    for (int c = 3; c <= 5; ++c) {
      std::string& x = t[r][c];
      if (formatted) {
        x = FormatText(x, c == 5 ? "#,###,###,##0" : "###0.00");
      } else {
        x = LeadingZero(EmptyIfTextZero(x));
        if (c == 5) x = FormatText(x, "###0");
      }
    }
}

}  // namespace

bool xd10bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表10", [&] {
    w.Combo6.SetText("9");
    WriteTitle(w, "拆迁补偿费", "拆迁补偿费");
    const ui::Grid& s = app.MainSheet();
    std::vector<std::vector<std::string>> t = {
        {"序号", "工程或费用名称", "单 位", "数 量", "单价(元)", "合计(元)"}};
    // Whole yuan as 2表 prints them: each heading the sum of its lines.
    const std::vector<double> yuan = SummaryYuan(app);
    for (int k = 1; app.pub.ProjectKind != 3 && k < s.Rows(); ++k) {
      if (vb::Val(s.TextView(k, MainSheet::RowId)) != 95) continue;
      for (int i = k + 1; i < s.Rows() && vb::Val(s.TextView(i, MainSheet::RowId)) != 96; ++i)
        if (!IsQuotaRowFrom10000(s, i))
          t.push_back(CompensationRow(s, i, yuan[static_cast<size_t>(i)]));
    }
    FormatCompensation(w.Check19.Value() == 1, t);

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, static_cast<int>(t.size()), 1,
               {{700, 4}, {2600, 1}, {700, 4}, {900, 4}, {1000, 4}, {1500, 4}});
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 2, 30));
  });
}

bool ylb10(frmdyyl& v) {
  return DrawBudgetSheet(v, PortraitSheet({900, 4000, 1200, 1200, 1200, 1300}, {7, 6, 7, 8, 8, 8},
                                          "预览表格10表时发生错误"));
}

}  // namespace report
