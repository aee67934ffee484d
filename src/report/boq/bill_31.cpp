#include "report/boq/bill_31.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/boq/bill_layout_frame.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace report::bill {

namespace {

constexpr int kCols = 11, kKind = 10;
constexpr int kCategories = 36, kRateFields = 17;
constexpr long kTotalColour = 0xC0FFC0;
constexpr const char* kTitle = "综  合  费  率  计  算  表";

using Rates = std::array<std::array<double, kRateFields + 1>, kCategories>;
using Line = std::array<std::string, kCols>;

Rates RateTable(const ModPubVar& p) {
  Rates rates{};
  for (int c = 0; c < kCategories; ++c) {
    const std::string& line = p.FeeCategoryRateLines[c];
    int f = 1;
    std::string field;
    auto take = [&] {
      if (f <= kRateFields) rates[c][f] = vb::Val(field);
      ++f;
      field.clear();
    };
    for (size_t i = 0; i < line.size();) {
      if (line[i] == ',') {
        take();
        ++i;
      } else if (line.compare(i, 3, "，") == 0) {
        take();
        i += 3;
      } else {
        field += line[i++];
      }
    }
    take();
  }
  return rates;
}

std::string Trimmed(const ui::Grid& s, int r, int c) {
  return vb::Trim(s.TextView(r, c));
}

std::string GroupLabel(const App& app, const ui::Grid& s, int r) {
  const std::string part = Trimmed(s, r, MainSheet::PartNo),
                    item = Trimmed(s, r, MainSheet::ItemNo),
                    section = Trimmed(s, r, MainSheet::SectionNo);
  if (app.pub.ProjectKind == 3) return part + item + section;
  std::string label;
  if (!part.empty()) label = "项" + part;
  if (!item.empty()) label = "目" + item;
  if (!section.empty()) label = "节" + section;
  return label;
}

// The whole cents of `hundredths`, as a figure shows them.
double Cents(double hundredths) {
  return vb::Int(hundredths + 0.50001) / 100;
}

// A quota row's figure as the sums read it: from its text. Below 10^13 whole
// cents read back from their 15-digit text as themselves.
double Shown(double cents) {
  return std::abs(cents) < 1e13 ? cents : vb::Val(calc::NumberText(cents));
}

// A line of the table. Its texts are made as it goes into the table: a long
// bill's lines are held as a row and figures, not as texts.
struct FeeLine {
  enum Kind : unsigned char { Group, Quota, Blank, Total } kind;
  int row = 0;  // of the main sheet, for a group or quota line
  // Columns 2 to 9; a quota line without an amount shows none.
  std::array<double, 8> figures{};
  bool hasFigures = true;
};

// The fees of a priced quota row, costed as the calculation costs it.
void QuotaFees(App& app, QuotaRowCosting& costing, const Rates& rates, int r, FeeLine& l) {
  const ui::Grid& s = app.MainSheet();
  const double category = vb::Val(s.TextView(r, MainSheet::FeeCategory));
  if (category < 0 || category >= kCategories)
    throw std::out_of_range("fee category " + std::to_string(category));
  const auto& f = rates[vb::ToIntegerOrFail<size_t>(category)];
  const bool install = category == 7;
  costing.Cost(r);
  const ModPubVar& p = app.pub;
  const double a = install ? p.RowCostLabour : p.RowCostDirectWorks;
  const double b = install ? p.RowCostLabour : p.RowCostDirectTotal;
  auto& v = l.figures;
  v[0] = Shown(Cents(a * f[1]));
  for (int c = 3; c <= 6; ++c)
    v[static_cast<size_t>(c - 2)] = Shown(Cents(p.RowCostDirectWorks * f[c - 1]));
  v[5] = Shown(Cents(p.RowCostMeasures * 100));
  v[6] = Shown(Cents(b * f[12]));
  v[7] = Shown(Cents(p.RowCostIndirect * 100));
}

std::vector<FeeLine> FeeLines(App& app) {
  const ui::Grid& s = app.MainSheet();
  const Rates rates = RateTable(app.pub);
  std::vector<FeeLine> lines;
  lines.reserve(static_cast<size_t>(std::max(0, s.Rows())) + 2);
  QuotaRowCosting costing(app);
  for (int r = 1; r <= s.Rows() - 2; ++r) {
    const double no = vb::Val(s.TextView(r, MainSheet::QuotaNo));
    if (no < 10000 && vb::Val(s.TextView(r + 1, MainSheet::QuotaNo)) >= 10000)
      lines.push_back({FeeLine::Group, r, {}});
    if (no > 10000) {
      FeeLine& l = lines.emplace_back(FeeLine{FeeLine::Quota, r, {}});
      l.hasFigures = vb::Val(s.TextView(r, MainSheet::Amount)) != 0;
      if (l.hasFigures) QuotaFees(app, costing, rates, r, l);
    }
  }
  lines.push_back({FeeLine::Blank, 0, {}});
  // Each group row sums its own run of quota rows; the total sums them all.
  // Every column in one pass: a long bill's lines do not stay in the cache
  // from one column's pass to the next.
  const size_t n = lines.size();
  using Figures = std::array<double, 8>;
  Figures all{};
  for (size_t i = 0; i < n; ++i) {
    if (lines[i].kind == FeeLine::Quota) {
      for (size_t k = 0; k < all.size(); ++k) all[k] += lines[i].figures[k];
      continue;
    }
    Figures sum{};
    for (size_t j = i + 1; j < n && lines[j].kind == FeeLine::Quota; ++j)
      for (size_t k = 0; k < sum.size(); ++k) sum[k] += lines[j].figures[k];
    for (size_t k = 0; k < sum.size(); ++k) lines[i].figures[k] = Cents(sum[k] * 100);
  }
  FeeLine total{FeeLine::Total, 0, {}};
  for (size_t k = 0; k < all.size(); ++k) total.figures[k] = Cents(all[k] * 100);
  lines.push_back(total);
  return lines;
}

void WriteFeeTable(frmdywj& w, const std::vector<FeeLine>& lines) {
  App& app = w.app();
  const ui::Grid& s = app.MainSheet();
  const bool formatted = w.Check19.Value() == 1, hideQuotaNo = w.Check7.Value() == 1;
  ResetReportTable(w);
  ui::Grid& g = w.VSFlexGrid1.grid;
  g.SetRowHeightMin(300);
  WriteTitle(w, kTitle, kTitle);
  const int rows = static_cast<int>(lines.size()) + 1;
  g.SetCols(kCols);
  g.SetRows(rows);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 600);
  g.SetWordWrap(true);
  static const int kWidths[] = {900, 2800, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 0};
  for (int c = 0; c < kCols; ++c) {
    g.SetColWidth(c, kWidths[c]);
    g.SetColAlignment(c, c == 1 ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
    g.SetTextMatrix(0, c, kFeeRateHeadings[static_cast<size_t>(c)]);
  }
  g.SetCellAlignment(0, 0, 0, kCols - 1, ui::kAlignCenterCenter);
  g.SetCellBackColor(1, 7, rows - 1, 7, kTotalColour);
  g.SetCellBackColor(1, 9, rows - 1, 9, kTotalColour);
  Line l;  // one line's texts at a time, their room kept from line to line
  for (int r = 1; r < rows; ++r) {
    const FeeLine& f = lines[static_cast<size_t>(r) - 1];
    for (std::string& text : l) text.clear();
    switch (f.kind) {
      case FeeLine::Group:
        l[0] = GroupLabel(app, s, f.row);
        l[1] = Trimmed(s, f.row, MainSheet::Name);
        break;
      case FeeLine::Quota:
        if (!hideQuotaNo) l[0] = s.TextView(f.row, MainSheet::QuotaNo);
        l[1] = Trimmed(s, f.row, MainSheet::Name);
        l[kKind] = "18";
        break;
      case FeeLine::Blank:
        break;
      case FeeLine::Total:
        l[1] = "合  计";
        break;
    }
    for (int c = 2; c <= 9; ++c) {
      std::string& text = l[static_cast<size_t>(c)];
      if (f.hasFigures) text = calc::NumberText(f.figures[static_cast<size_t>(c - 2)]);
      if (formatted)
        text = EmptyIfZero(FormatText(text, "##0.00"));
      else
        LeadingZeroOrEmpty(text);
    }
    g.SetRowTexts(r, l);
  }
  WriteSheetCount(w, SheetCountAtLeast1(rows, 2, 29));
}

bool BuildFeeRates(frmdywj& w) {
  return TrapBuild(w, "附11", [&] { WriteFeeTable(w, FeeLines(w.app())); });
}

// ---- the layout ----

constexpr int kHeaderRows = 5, kBodyRows = 29;

void FeeHeader(FrameDraw& f) {
  print::PrintDocument& d = f.doc;
  using print::CellRange;
  auto head = [&](int r, int c, int rowSpan, int colSpan, const char* text) {
    d.SetCellText(CellRange::Cell(r, c), text);
    if (rowSpan > 1) d.SetRowSpan(CellRange::Cell(r, c), rowSpan);
    if (colSpan > 1) d.SetColSpan(CellRange::Cell(r, c), colSpan);
  };
  head(1, 1, 5, 1, "序号");
  head(1, 2, 5, 1, "项        目");
  head(1, 3, 1, 6, "措  施  费  费  率（%）");
  head(1, 9, 1, 2, "间 接 费（%）");
  head(2, 3, 4, 1, "临  时\r\n\r\n设施费");
  head(2, 4, 4, 1, "冬雨季\r\n施  工\r\n增加费");
  head(2, 5, 4, 1, "夜  间\r\n施  工\r\n增加费");
  head(2, 6, 4, 1, "施  工\r\n\r\n辅助费");
  head(2, 7, 4, 1, "特殊地工\r\n区施\r\n增加费");
  head(2, 8, 4, 1, "综  合\r\n\r\n费  率");
  head(2, 9, 4, 1, "间接费");
  head(2, 10, 4, 1, "综  合\r\n\r\n费  率");
}

void DrawFeeRates(FrameDraw& f) {
  print::PrintDocument& d = f.doc;
  using print::CellRange;
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  const int rows = kHeaderRows + kBodyRows;
  f.Start();
  f.Title(f.w.Text7.Text());
  f.LinesAbove();
  f.Table(10, rows);
  if (f.w.Check3.Value() == 1)
    d.SetCellBackColour(
        CellRange::Rect(1, 1, 5, 10),
        vb::ToIntegerOrFail<int32_t>(vb::Val(f.w.app().pub.ReportHeaderShadeColour)));
  f.Widths({900, 4500, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200});
  f.Heights(1, 1, 300);
  f.Heights(2, rows, 275);
  if (f.w.Option14.Value()) d.SetCellFontSize(CellRange::Rect(1, 1, 4, 10), 8);
  if (f.w.Check21.Value() == 1) d.SetCellFontBold(CellRange::Rect(1, 1, 4, 10), true);
  for (int c = 1; c <= 10; ++c) d.SetColAlign(CellRange::Col(c), kCentre);
  d.SetCellAlign(CellRange::Rect(5, 2, rows, 2), kLeft);
  d.SetCellAlign(CellRange::Rect(5, 3, rows, 10), kRight);
  FeeHeader(f);
  if (f.w.Combo5.ListIndex() == 10) d.SetRowBorder(CellRange::Rect(7, 1, rows, 10), 0);
  const int n = f.w.app().pub.ReportPaging[0];
  const int first = std::max(1, kBodyRows * n - (kBodyRows - 1));
  const int last = std::min(kBodyRows * n, g.Rows() - 1);
  for (int i = first; i <= last; ++i) {
    const int t = i - kBodyRows * (n - 1) + kHeaderRows;
    for (int j = 0; j <= 9; ++j) {
      const std::string text = g.TextMatrix(i, j);
      const double v = vb::Val(text);
      if (j >= 2 && v != 0) {
        const double whole = vb::Int(v + 0.5);
        if (whole != 0) d.SetCellText(CellRange::Cell(t, j + 1), whole);
      } else {
        d.SetCellText(CellRange::Cell(t, j + 1), text);
      }
    }
    const std::string name = g.TextMatrix(i, 1);
    if (vb::Len(name) > 18) {
      if (f.w.Check4.Value() == 1)
        d.SetCellText(CellRange::Cell(t, 2), vb::Left(name, 18));
      else
        d.SetCellFontSize(CellRange::Cell(t, 2), f.w.Option14.Value() ? 6 : 9);
    }
  }
  f.Finish();
}

}  // namespace

void RegisterFeeRateReport(ReportProcedures& procs) {
  procs.SetBuilder("xd31bg", [](frmdywj& w) { return BuildFeeRates(w); });
  procs.SetLayout("ylbg31", [](frmdyyl& v) { return DrawFrame(v, "ylbg31", DrawFeeRates); });
}

}  // namespace report::bill
