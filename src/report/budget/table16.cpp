// 16表 人工预算单价计算表: the labour day price of each grade written out
// from the labour price calculator's inputs, item by item, with the numbers
// used; one printed sheet per grade.

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/price_tables.h"
#include "report/budget/table16.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

using table16::kGrades;
using table16::kItems;
using table16::kRemarkCol;

const char* const kNumbers[] = {"1",   "2",   "(1)", "(2)", "(3)", "(4)", "3", "(1)",
                                "(2)", "(3)", "(4)", "(5)", "(6)", "(7)", "4", "5"};
const char* const kNames[] = {
    "基本工资",         "辅助工资",     "地区津贴",         "施工津贴",
    "夜餐津贴",         "节日加班津贴", "工资附加费",       "职工福利基金",
    "工会经费",         "养老保险费",   "医疗保险费",       "工伤保险费",
    "职工失业保险基金", "住房公积金",   "人工工日预算单价", "人工工日预算单价"};

// Str without its blank: .5, 12.
std::string Short(double x) {
  return vb::Trim(vb::Str(x));
}

// The formula and price texts of one grade, rows 1 to 16.
struct GradeColumns {
  std::array<std::string, kItems + 1> formula;
  std::array<std::string, kItems + 1> price;

  void Set(int row, std::string text, double value) {
    formula[static_cast<size_t>(row)] = std::move(text);
    price[static_cast<size_t>(row)] = calc::NumberText(value);
  }
  double Rounded(int row) const { return Round2(vb::Val(price[static_cast<size_t>(row)])); }
  // The sum of the rows' rounded prices, written out in `row`.
  void Sum(int row, int first, int last) {
    std::string text;
    double sum = 0;
    for (int r = first; r <= last; ++r) {
      text += (r > first ? "+" : "") + Short(Rounded(r));
      sum += Rounded(r);
    }
    Set(row, text + "＝", sum);
  }
};

// The day price of grade k as the costing uses it: the price of its labour
// code (甲类工 1, 乙类工 2), where 总价调整 or a price typed elsewhere has
// made it other than the one worked out here. A scaled price shows its
// coefficient; one typed elsewhere stands without a formula.
void PriceInUse(const ModPubVar& p, int k, GradeColumns& x) {
  if (k < 1 || k > 2) return;
  const double used = p.ResourceBudgetPrice[k], worked = x.Rounded(16);
  if (used == worked || used == 0) return;
  const double kept = p.TotalAdjustSavedPrices[k], factor = p.TotalAdjustPriceFactor;
  if (kept > 0 && factor != 1 && std::fabs(used - kept * factor) <= 1e-9 * std::fabs(used))
    x.Set(16, Short(Round2(kept)) + "×" + Short(factor) + "＝", used);
  else
    x.Set(16, "", used);
}

GradeColumns Grade(const ModPubVar& p, int k) {
  auto f = [&](int i) { return vb::Val(p.LineFields[i]); };
  const bool second = k >= 2;
  double b = second ? f(21) : f(19);
  if (b == 0) b = second ? 190 : 230;
  double d = second ? f(22) : f(20);
  if (d == 0) d = 241;
  // Row 6 divides by the working days in the year.
  if (d + 10 == 0) throw std::domain_error("working days");
  const double g = k == 4 ? 0.5 : 1;
  const double kWage = f(1);
  const double w = b * kWage * 12 / d;
  const std::string days = Short(d + 10);
  GradeColumns x;
  x.Set(1, Short(b) + "×" + Short(kWage) + "×12/(" + days + "-10)＝", w);
  x.Set(3, Short(f(3)) + "×12/(" + days + "-10)＝", f(3) * 12 / d);
  // The second grade has a smaller allowance, a quarter of the night meals
  // and a lower holiday share.
  const double f4 = k == 2 ? f(4) - 1.5 : f(4);
  x.Set(4, Short(f4) + "×365×0.95/(" + days + "-10)×" + Short(g) + "＝", f4 * 365 * 0.95 / d * g);
  if (k == 2)
    x.Set(5, "(4.5+3.5)/2×" + calc::NumberText(f(5) / 4) + "/100＝", 4 * f(5) / 400);
  else
    x.Set(5, "(4.5+3.5)/2×" + Short(f(5)) + "/100＝", 4 * f(5) / 100);
  const double holiday = k == 2 ? 0.15 : 0.35;
  x.Set(6, Short(Round3(w)) + "×3×10/" + days + (k == 2 ? "×0.15＝" : "×0.35＝"),
        w * 3 * 10 / (d + 10) * holiday);
  x.Sum(2, 3, 6);
  const double a = vb::Val(x.price[2]);
  const std::string base = Short(Round3(w + a)) + "×";
  for (int r = 8; r <= 14; ++r) {
    // The second grade pays half the contributions, injury insurance aside,
    // which no grade factor reduces either.
    // Its formula shows the factors its figure is worked out with, so that
    // a reader who redoes it gets the figure printed beside it.
    const double rate = k == 2 && r != 12 ? f(r) / 2 : f(r);
    const std::string factor = r == 12 ? "" : "×" + Short(g);
    x.Set(r, base + Short(rate) + "/100" + factor + "＝", (w + a) * rate / 100 * (r == 12 ? 1 : g));
  }
  x.Sum(7, 8, 14);
  const double c = vb::Val(x.price[7]);
  const double s = w + a + c;
  x.Set(15, Short(Round2(w)) + "+" + Short(Round2(a)) + "+" + Short(Round2(c)) + "＝", s);
  x.Set(16, Short(Round2(s)) + "＝", s);
  PriceInUse(p, k, x);
  return x;
}

}  // namespace

std::string table16::GradeName(int grade) {
  const char* const names[] = {"甲类工", "乙类工", "中级工", "初级工"};
  return grade >= 1 && grade <= kGrades ? names[grade - 1] : "";
}

bool xd16bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表16", [&] {
    w.Combo6.SetText("9");
    WriteTitle(w, "人工预算单价计算表", "人工预算单价计算表");
    ModPubVar& p = app.pub;
    std::vector<std::vector<std::string>> t = {{"序号", "项  目"}};
    for (int k = 0; k < kGrades; ++k) {
      t[0].push_back("计算式");
      t[0].push_back("单价(元)");
    }
    t[0].push_back("备注");
    for (int r = 0; r < kItems; ++r) {
      t.push_back({kNumbers[r], kNames[r]});
      t.back().resize(kRemarkCol + 1);
    }
    const std::string text = vb::Trim(p.LabourPriceText);
    if (!text.empty()) {
      p.CurrentLine = text;
      modpubvar::SplitLine50(app);
      t[1][kRemarkCol] = vb::Trim(p.LineFields[18]);
      for (int k = 1; k <= kGrades; ++k) {
        const GradeColumns x = Grade(p, k);
        for (int r = 1; r <= kItems; ++r) {
          t[static_cast<size_t>(r)][static_cast<size_t>(2 * k)] = x.formula[static_cast<size_t>(r)];
          t[static_cast<size_t>(r)][static_cast<size_t>(2 * k + 1)] =
              x.price[static_cast<size_t>(r)];
        }
      }
    }
    const bool formatted = w.Check19.Value() == 1;
    for (int r = 1; r <= kItems; ++r)
      for (int c = 3; c <= 9; c += 2) {
        std::string& x = t[static_cast<size_t>(r)][static_cast<size_t>(c)];
        x = EmptyIfZero(formatted ? FormatText(x, "##0.00") : Round2Text(vb::Val(x)));
      }

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> cols = {{800, 4}, {1900, 1}};
    cols.resize(kRemarkCol + 1, {900, 4});
    SetUpTable(g, kItems + 1, 1, cols);
    g.SetRowHeight(0, 400);
    // The third and fourth grades are worked out but not shown.
    for (int c = 6; c <= 9; ++c) g.SetColWidth(c, 0);
    WriteRows(g, 0, t);
    WriteSheetCount(w, 2);
  });
}

bool ylb16(frmdyyl& v) {
  ModPubVar& p = v.Report().app().pub;
  if (p.ReportPaging[0] < 1) p.ReportPaging[0] = 1;
  const int n = p.ReportPaging[0];
  v.Text1.SetText(std::to_string(n));
  BudgetSheet s = PortraitSheet({}, {7, 7, 7, 6, 7}, "预览附16 人工预算单价计算表时发生错误");
  s.cols = 5;
  s.headerRows = 2;
  s.bodyRows = kItems;
  s.oneSheet = true;  // every sheet shows all items, for its own grade
  s.header = [n](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    // The same size on every paper.
    const double widths[] = {1000, 600, 2600, 3500, 2280};
    for (int c = 1; c <= 5; ++c) d.SetColWidth(CellRange::Col(c), widths[c - 1]);
    d.SetRowHeight(CellRange::Rect(1, 1, 2 + kItems, 1), 500);
    d.SetColSpan(CellRange::Cell(1, 1), 2);
    d.SetCellText(CellRange::Cell(1, 1), table16::kRegion);
    d.SetCellText(CellRange::Cell(1, 3),
                  g.Rows() > 1 && g.Cols() > kRemarkCol ? g.TextMatrix(1, kRemarkCol) : "");
    d.SetCellText(CellRange::Cell(1, 4), table16::kGradeHead);
    d.SetCellText(CellRange::Cell(1, 5), table16::GradeName(n));
    d.SetCellText(CellRange::Cell(2, 1), table16::kHeads[0]);
    d.SetColSpan(CellRange::Cell(2, 2), 2);
    d.SetCellText(CellRange::Cell(2, 2), table16::kHeads[1]);
    d.SetCellText(CellRange::Cell(2, 4), table16::kHeads[2]);
    d.SetCellText(CellRange::Cell(2, 5), table16::kHeads[3]);
    const int align[] = {7, 7, 7, 6, 7};
    for (int c = 1; c <= 5; ++c) d.SetCellAlign(CellRange::Rect(1, c, 2, c), align[c - 1]);
  };
  s.bodyRow = [n](print::PrintDocument& d, const ui::Grid& g, int r, int t) {
    using print::CellRange;
    d.SetColSpan(CellRange::Cell(t, 2), 2);
    d.SetCellText(CellRange::Cell(t, 3), "");
    for (int c : {4, 5}) {
      const int from = 2 * n + c - 4;
      d.SetCellText(CellRange::Cell(t, c), from < g.Cols() ? g.TextView(r, from) : "");
    }
    // Table form 10 takes no lines away from this table.
    d.SetRowBorder(CellRange::Row(t), 1);
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
