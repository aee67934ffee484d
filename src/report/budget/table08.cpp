// 3-1-1表 直接工程费预算表: every row of part one, each quota row re-costed
// with its labour, material and machine costs in total and per unit, level
// rows with their subtotals, and a total row. A row priced as a whole (a
// "DJ" row) is no direct works: it is listed without figures, as 3-1表
// leaves it out of its 直接工程费 and shows it under 其他项目.

#include <array>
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
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

constexpr int kCols = 13;
constexpr int kMark = 12;  // "18" on quota and unit-price lines

// The walked sheet rows: down to the row before 第二部分 设备 (a bill: before
// RowId 9; a free table: all). That last row's line stays empty.
int WalkedRows(const App& app) {
  const ui::Grid& s = app.MainSheet();
  const auto& p = app.pub;
  if (p.ProjectKind == 3 && p.ProjectSubKind == 88) return s.Rows() - 1;
  const double stop = p.ProjectKind == 3 ? 9 : 7;
  for (int r = 1; r + 1 < s.Rows(); ++r)
    if (vb::Val(s.TextView(r + 1, MainSheet::RowId)) == stop) return r;
  return s.Rows() - 1;
}

constexpr std::array<std::string_view, kCols> kHeading = {"序号",
                                                          "定额\r\n编号",
                                                          "工程名称",
                                                          "计算\r\n单位",
                                                          "工程量",
                                                          "人工费\r\n单  价",
                                                          "材料费\r\n单  价",
                                                          "施工机\r\n械使用\r\n费单价",
                                                          "人工费",
                                                          "材料费\r\n小  计",
                                                          "施工机\r\n械使用\r\n费小计",
                                                          "直  接\r\n工程费\r\n合  计",
                                                          ""};
constexpr std::array<std::string_view, kCols> kNumbers = {
    "序号",  "（1）", "（2）", "（3）",  "（4）",  "（5）", "（6）",
    "（7）", "（8）", "（9）", "（10）", "（11）", ""};

// A line's money as the table first holds it (人工费, 材料费, 机械费, 直接工程
// 费: columns 8 to 11), and whether it is a quota or unit-price line ("18").
// The other texts of a line are read from its sheet row as it is written.
struct Figures {
  std::array<std::string, 4> money;
  bool costed = false;  // a quota line: its 定额编号 is shown
  bool mark = false;
};

Figures Cost(App& app, QuotaRowCosting& costing, int r) {
  const ui::Grid& s = app.MainSheet();
  Figures f;
  if (IsQuotaRowAbove10000(s, r)) {
    f.costed = f.mark = true;
    if (vb::Val(s.TextView(r, MainSheet::Amount)) != 0) {
      costing.Cost(r);
      const ModPubVar& p = app.pub;
      // 直接工程费 is the sum of its parts as shown, as 03表 has it.
      const calc::DirectWorksSplit works = calc::SplitDirectWorks(p);
      const double parts[] = {Round2(works.labour), Round2(works.material), Round2(works.machine)};
      f.money = {Round2Text(parts[0]), Round2Text(parts[1]), Round2Text(parts[2]),
                 Round2Text(parts[0] + parts[1] + parts[2])};
    }
  }
  if (vb::TrimView(s.TextView(r, MainSheet::AdjustState)) == "DJ") {
    f.money = {};
    f.mark = true;
  }
  return f;
}

// The level rows' subtotals of 人工费, 材料费 and 机械费, each over the lines of
// its run; a unit-price level row keeps its amount, and its parents count it.
void SumLevels(const std::vector<calc::OutlineRow>& outline, std::vector<Figures>& lines) {
  constexpr int kOffset = 1, kFrom = 8, kTo = 10;
  const int count = static_cast<int>(lines.size());
  // The two heading lines' figures stay 0, as their texts read.
  std::vector<std::vector<double>> v(kTo - kFrom + 1, std::vector<double>(lines.size()));
  for (int c = kFrom; c <= kTo; ++c)
    for (size_t j = 2; j < lines.size(); ++j) v[c - kFrom][j] = vb::Val(lines[j].money[c - kFrom]);
  SumLevelFigures(
      outline, v, count, kOffset, [&lines](int line) { return lines[line].mark; },
      [&lines](int line, int k, double sum) { lines[line].money[k] = Round2Text(sum); });
}

// The per-unit prices from the totals, and the money shown as the options ask.
void FinishLine(std::array<std::string, kCols>& x, bool formatted) {
  const double q = vb::Val(x[4]);
  if (q != 0)
    for (int c = 5; c <= 7; ++c) x[c] = Round2Text(vb::Val(x[c + 3]) / q);
  for (int c = 5; c <= 11; ++c) {
    std::string& text = x[c];
    if (formatted)
      text = EmptyIfZero(FormatText(text, "##0.00"));
    else
      LeadingZeroOrEmpty(text);
  }
}

}  // namespace

bool xd08bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表3-1-1", [&] {
    w.Combo6.SetText("8");
    WriteTitle(w, "直  接  费  预  算  表", "直  接  费  预  算  表");
    const ui::Grid& s = app.MainSheet();
    const int walked = WalkedRows(app);
    const bool cut = walked + 1 < s.Rows();
    // Lines: the two headings, a line a walked row (the last one empty when
    // the walk stops before 第二部分), and the total.
    const int total = walked + 2;
    std::vector<Figures> lines(static_cast<size_t>(total) + 1);
    {
      QuotaRowCosting costing(app);
      for (int r = 1; r <= walked; ++r)
        if (!(cut && r == walked)) lines[static_cast<size_t>(r) + 1] = Cost(app, costing, r);
    }
    // The level rows as the calculation rolls them up; the last walked row
    // stays out when the walk stops before 第二部分.
    const std::vector<calc::OutlineRow> outline =
        calc::ReadOutline(s, app.pub.ProjectKind == 3, cut ? walked - 1 : walked);
    SumLevels(outline, lines);

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> cols = {{850, 4}, {800, 4}, {3000, 1}};
    cols.resize(kCols, {1000, 4});
    cols[kMark].width = 0;
    SetUpTable(g, total + 1, 2, cols);
    g.SetMergeCol(0, true);
    g.SetRowTexts(0, kHeading);
    g.SetRowTexts(1, kNumbers);
    const bool formatted = w.Check19.Value() == 1;
    double sums[4] = {};
    std::array<std::string, kCols> x;  // one line at a time, its room kept
    for (int line = 2; line <= total; ++line) {
      for (std::string& text : x) text.clear();
      const Figures& f = lines[static_cast<size_t>(line)];
      const int r = line - 1;
      if (line < total && !(cut && r == walked)) {
        x[0] = LevelLabel(app, s, r, true, outline[static_cast<size_t>(r)]);
        if (f.costed) x[1] = s.TextView(r, MainSheet::QuotaNo);
        x[2] = vb::TrimView(s.TextView(r, MainSheet::Name));
        x[3] = s.TextView(r, MainSheet::Unit);
        x[4] = QuantityShown(s.TextView(r, MainSheet::Quantity));
        if (f.mark) x[kMark] = "18";
      }
      for (int c = 8; c <= 11; ++c) x[c] = f.money[c - 8];
      FinishLine(x, formatted);
      if (line == total) {
        x[1] = "合  计";
        for (int c = 8; c <= 11; ++c) x[c] = Round2Text(sums[c - 8]);
      } else if (f.mark) {
        for (int c = 8; c <= 11; ++c) sums[c - 8] += vb::Val(x[c]);
      } else {
        const double sum = vb::Val(x[8]) + vb::Val(x[9]) + vb::Val(x[10]);
        if (sum != 0) x[11] = calc::NumberText(sum);
      }
      g.SetRowTexts(line, x);
    }
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb8(frmdyyl& v) {
  BudgetSheet s;
  s.cols = 12;  // the marker column stays off the page
  s.widths = {700, 900, 3700, 900, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100};
  s.firstRowHeight = 620;
  s.bodyAlign = {7, 7, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8};
  s.failure = "预览表格08表时发生错误";
  return DrawBudgetSheet(v, s);
}

}  // namespace report
