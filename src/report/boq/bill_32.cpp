#include "report/boq/bill_32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/boq/bill_layout_frame.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace report::bill {

namespace {

constexpr int kCols = 7, kProcesses = 5;
constexpr const char* kTitle = "工程项目单价构成分析表";

// One pair of rows: names above, prices below; marks as the table shows them.
struct Pair {
  std::vector<std::string> upper = std::vector<std::string>(kCols);
  std::vector<std::string> lower = std::vector<std::string>(kCols);
};

double Num(const ui::Grid& s, int r, int c) {
  return vb::Val(s.TextView(r, c));
}
bool IsQuota(const ui::Grid& s, int r) {
  return r < s.Rows() && Num(s, r, MainSheet::QuotaNo) >= 10000;
}
double Cents(double x) {
  return vb::Int(x * 100 + 0.50001) / 100;
}

std::vector<Pair> Composition(const App& app) {
  const ui::Grid& s = const_cast<App&>(app).MainSheet();
  std::vector<Pair> pairs;
  const int last = s.Rows() - 2;
  // Row 0 is the sheet's header, never an item.
  for (int i = 1; i <= last; ++i) {
    if (IsQuota(s, i) || !IsQuota(s, i + 1)) continue;
    const double q = Num(s, i, MainSheet::Quantity);
    // The item's unit price as the sheet prints it: its amount over a tiny
    // quantity is no price (0.42 over 0.001 for 424.88).
    const double unit = Num(s, i, MainSheet::UnitPrice);
    const double price = q == 0      ? 0
                         : unit != 0 ? Cents(unit)
                                     : Cents(Num(s, i, MainSheet::Amount) / q);
    Pair first;
    first.upper[0] = std::string(s.TextView(i, MainSheet::PartNo)) +
                     std::string(s.TextView(i, MainSheet::ItemNo)) +
                     std::string(s.TextView(i, MainSheet::SectionNo));
    first.upper[1] = vb::Trim(s.TextView(i, MainSheet::Name));
    first.lower[1] = vb::CStr(price) + "元/" + std::string(s.TextView(i, MainSheet::Unit));
    pairs.push_back(first);
    double sum = 0;
    int c = 2;
    for (int k = i + 1; k <= last && IsQuota(s, k); ++k) {
      if (c > 1 + kProcesses) {
        pairs.emplace_back();
        c = 2;
      }
      double p = q == 0 ? 0 : Cents(Num(s, k, MainSheet::Amount) / q);
      sum += p;
      // The last process takes what rounding left, so the parts add up.
      if (!IsQuota(s, k + 1) && price - sum != 0) p = Cents(price + p - sum);
      pairs.back().upper[c] = vb::Trim(s.TextView(k, MainSheet::Name));
      pairs.back().lower[c] = LeadingZero(EmptyIfTextZero(vb::CStr(p)));
      ++c;
    }
  }
  return pairs;
}

void WriteComposition(frmdywj& w, const std::vector<Pair>& pairs) {
  ResetReportTable(w);
  WriteTitle(w, kTitle, kTitle);
  ui::Grid& g = w.VSFlexGrid1.grid;
  const int rows = 2 + 2 * static_cast<int>(pairs.size());
  g.SetCols(kCols);
  g.SetRows(rows);
  g.SetFixedRows(2);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 400);
  g.SetRowHeightMin(300);
  g.SetWordWrap(true);
  g.SetMergeCol(0, true);
  static const int kWidths[] = {900, 4500, 1200, 1200, 1200, 1200, 1200};
  g.SetRowTexts(0, std::vector<std::string>{"项目号", "项目说明", "工序(1)", "工序(2)", "工序(3)",
                                            "工序(4)", "工序(5)"});
  g.SetRowTexts(
      1, std::vector<std::string>{"项目号", "综合单价(1)+(2)+...(n)", "分项单价(1)", "分项单价(2)",
                                  "分项单价(3)", "分项单价(4)", "分项单价(5)"});
  for (int c = 0; c < kCols; ++c) {
    g.SetColWidth(c, kWidths[c]);
    g.SetColAlignment(c, ui::kAlignCenterCenter);
  }
  for (size_t k = 0; k < pairs.size(); ++k) {
    const int r = 2 + 2 * static_cast<int>(k);
    g.SetRowTexts(r, pairs[k].upper);
    g.SetRowTexts(r + 1, pairs[k].lower);
    if (!pairs[k].lower[1].empty()) {
      g.SetCellBold(r + 1, 1, true);
      g.SetCellItalic(r + 1, 1, true);
    }
    for (int c = 2; c < kCols; ++c)
      if (!pairs[k].upper[c].empty()) g.SetCellBold(r + 1, c, true);
  }
  WriteSheetCount(w, SheetCountAtLeast1(rows, 3, 32));
}

bool BuildComposition(frmdywj& w) {
  return TrapBuild(w, "附12", [&] { WriteComposition(w, Composition(w.app())); });
}

// ---- the layout ----

constexpr int kRows = 34, kBodyRows = 32;

void DrawComposition(FrameDraw& f) {
  print::PrintDocument& d = f.doc;
  using print::CellRange;
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  const bool portrait = f.w.Check17.Value() == 1;
  f.Start();
  d.orientation = portrait ? print::Orientation::Portrait : print::Orientation::Landscape;
  f.Title(f.w.Text7.Text());
  f.LinesAbove();
  f.Table(kCols, kRows);
  f.Emphasis(CellRange::Rect(1, 1, 2, kCols));
  if (portrait)
    f.Widths({800, 2200, 1400, 1400, 1400, 1400, 1400});
  else
    f.Widths({800, 2800, 2280, 2280, 2280, 2280, 2280});
  f.Heights(1, kRows, portrait ? 410 : 270);
  if (f.w.Option14.Value()) d.SetCellFontSize(CellRange::Rect(1, 1, 2, kCols), 8);
  for (int c = 1; c <= kCols; ++c) d.SetColAlign(CellRange::Col(c), kCentre);
  d.SetCellText(CellRange::Cell(1, 1), vb::Trim(g.TextView(0, 0)));
  d.SetRowSpan(CellRange::Cell(1, 1), 2);
  d.SetCellText(CellRange::Cell(1, 2), vb::Trim(g.TextView(0, 1)));
  d.SetCellText(CellRange::Cell(2, 2), "综合单价(1)+(2)+...+(n)");
  for (int k = 1; k <= 5; ++k) {
    d.SetCellText(CellRange::Cell(1, k + 2), "工序(" + std::to_string(k) + ")");
    d.SetCellText(CellRange::Cell(2, k + 2), "分项单价(" + std::to_string(k) + ")");
  }
  d.SetCellAlign(CellRange::Rect(1, 1, 5, kCols), kCentre);
  const int n = f.w.app().pub.ReportPaging[0];
  const int first = std::max(1, kBodyRows * n - (kBodyRows - 1));
  const int last = std::min(kBodyRows * n, g.Rows() - 2);
  for (int i = first; i <= last; ++i) {
    const int t = i - kBodyRows * (n - 1) + 2;
    for (int j = 0; j < kCols; ++j) {
      const CellRange cell = CellRange::Cell(t, j + 1);
      const std::string text = g.TextMatrix(i + 1, j);
      d.SetCellText(cell, text);
      if (j >= 2 && vb::Len(text) > 14) {
        if (f.w.Check4.Value() == 1)
          d.SetCellText(cell, vb::Left(text, 13));
        else
          d.SetCellFontSize(cell, f.w.Option14.Value() ? 6 : 8);
      }
      d.SetCellFontBold(cell, g.CellBold(i + 1, j));
      d.SetCellFontItalic(cell, g.CellItalic(i + 1, j));
    }
  }
  // An item's number covers all its pairs; the empty pairs below the data
  // get a pair's height each.
  auto text = [&](int r, int c) { return !d.CellText(r, c).empty(); };
  for (int r = 3; r <= kRows - 1;) {
    int s = kRows + 1;
    for (int x = r + 1; x <= kRows; ++x)
      if (text(x, 1) || (!text(x, 1) && !text(x, 3))) {
        s = x;
        break;
      }
    int span = s - r == 1 ? 2 : s - r;
    span = std::min(span, kRows - r + 1);
    d.SetRowSpan(CellRange::Cell(r, 1), span);
    r += std::max(2, span + (span % 2));
  }
  f.Finish();
}

}  // namespace

void RegisterCompositionReport(ReportProcedures& procs) {
  procs.SetBuilder("xd32bg", [](frmdywj& w) { return BuildComposition(w); });
  procs.SetLayout("ylbg32", [](frmdyyl& v) { return DrawFrame(v, "ylbg32", DrawComposition); });
}

}  // namespace report::bill
