// 01-1表 工程概算总表: the project's rows in ten thousands, each amount under
// the cost type of the part it belongs to.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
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

std::string CostTypeTitle(const ModPubVar& p) {
  const std::string type = vb::Trim(p.InvestmentType);
  if (p.ProjectKind != 3 && type == "可行性研究估算") return "工 程 可 行 性 研 究 总 表";
  if (p.ProjectKind != 3 && type == "概算项目") return "工    程    概    算    总    表";
  return "工    程    预    算    总    表";
}

// The column of a row by the part it stands in: part one 建安工程费, part
// two 设备购置费, part three 独立费用; the parts' heads and totals and
// everything after part three only 合计. The preset RowIds mark the parts.
class PartColumns {
 public:
  int Next(int rowId) {
    switch (rowId) {
      case 1:
        part_ = 1;
        return 5;
      case 7:
        part_ = 2;
        return 5;
      case 12:
        part_ = 3;
        return 5;
      case 6:
      case 11:
      case 18:
        part_ = 0;
        return 5;
      default:
        return part_ == 0 ? 5 : part_ + 1;
    }
  }

 private:
  int part_ = 0;
};

std::vector<std::string> CostTypeRow(const ui::Grid& s, int i, const calc::OutlineRow& place,
                                     int col, double yuan) {
  std::vector<std::string> row(6);
  const std::string part = vb::Trim(s.TextView(i, MainSheet::PartNo));
  const std::string item = vb::Trim(s.TextView(i, MainSheet::ItemNo));
  const std::string section = vb::Trim(s.TextView(i, MainSheet::SectionNo));
  if (!part.empty()) row[0] = part;
  if (!item.empty()) row[0] = item;
  if (!section.empty()) row[0] = BracketedNumber(section);
  // Indented by the level the row stands at, as 2表 does.
  static const char* const kIndents[] = {"", "  ", "    "};
  const char* indent = place.level() ? kIndents[calc::OutlineLevelName(place)] : "";
  row[1] = indent + std::string(s.TextView(i, MainSheet::Name));
  row[col] = calc::NumberText(yuan / 10000);
  if (col != 5) {
    const double sum = vb::Val(row[2]) + vb::Val(row[3]) + vb::Val(row[4]);
    if (sum != 0) row[5] = calc::NumberText(sum);
  }
  return row;
}

void FormatCostTypes(bool formatted, std::vector<std::vector<std::string>>& t) {
  for (size_t r = 1; r < t.size(); ++r)
    for (int c = 2; c <= 5; ++c) {
      std::string& x = t[r][c];
      if (!formatted) {
        x = LeadingZero(x);
        if (c == 5) x = FormatText(x, "###0.0000");
      } else {
        x = FormatText(x, "#,###,###,##0.00");
      }
      x = EmptyIfZero(x);
    }
}

}  // namespace

bool xd15bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表01-1", [&] {
    w.Combo6.SetText("9");
    const std::string title = CostTypeTitle(app.pub);
    WriteTitle(w, title, title);
    const ui::Grid& s = app.MainSheet();
    std::vector<std::vector<std::string>> t = {
        {"序号", "工程或费用名称", "建安工程费", "设备购置费", "独立费用", "合  计"}};
    // Whole yuan, each heading the sum of the lines printed under it.
    const std::vector<double> yuan = SummaryYuan(app);
    PartColumns parts;
    const std::vector<calc::OutlineRow> outline = calc::ReadOutline(s, app.pub.ProjectKind == 3);
    for (int i = 1; i < s.Rows(); ++i) {
      const int k = vb::ToIntegerOr<int>(vb::Int(vb::Val(s.TextView(i, MainSheet::RowId))), 0);
      const int col = parts.Next(k);
      const bool shown =
          k == 24 || k <= 19 ||
          (vb::Val(s.TextView(i, MainSheet::Amount)) > 0 && !IsQuotaRowFrom10000(s, i));
      if (shown)
        t.push_back(
            CostTypeRow(s, i, outline[static_cast<size_t>(i)], col, yuan[static_cast<size_t>(i)]));
    }
    FormatCostTypes(w.Check19.Value() == 1, t);

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, static_cast<int>(t.size()), 1,
               {{850, 4}, {3000, 1}, {1200, 7}, {1200, 7}, {1200, 7}, {1400, 7}});
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 2, 30));
  });
}

bool ylb15(frmdyyl& v) {
  BudgetSheet s = PortraitSheet({900, 4000, 1200, 1200, 1200, 1300}, {7, 6, 8, 8, 8, 8},
                                "预览表格01-1表时发生错误");
  s.trimHeader = false;
  return DrawBudgetSheet(v, s);
}

}  // namespace report
