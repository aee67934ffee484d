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
#include "project/fee_charges.h"
#include "report/boq/bill_layout_frame.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/share_out.h"

namespace report::bill {

namespace {

constexpr int kCategories = 36, kRateFields = 17;
constexpr long kTotalColour = 0xC0FFC0;
constexpr const char* kTitle = "综  合  费  率  计  算  表";

using Rates = std::array<std::array<double, kRateFields + 1>, kCategories>;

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

// The figures of a line, by the rate line's fields they stand for: the five
// measure parts, 其他, the measure total, 间接费, 各种费用, the indirect
// total. 其他 and 各种费用 are columns only where a line has a figure in them.
enum Figure : int {
  kTemporary,
  kWinter,
  kNight,
  kAuxiliary,
  kSpecial,
  kOtherMeasures,
  kMeasures,
  kIndirectPart,
  kVarious,
  kIndirect,
  kFigures
};
constexpr int kFieldOf[kFigures] = {1, 2, 3, 4, 5, 6, 7, 12, 13, 14};
constexpr bool kOptional[kFigures] = {false, false, false, false, false,
                                      true,  false, false, true,  false};

// A line of the table. Its texts are made as it goes into the table: a long
// bill's lines are held as a row and figures, not as texts.
struct FeeLine {
  enum Kind : unsigned char { Group, Quota, Blank, Total } kind;
  int row = 0;  // of the main sheet, for a group or quota line
  // A quota line without an amount shows none.
  std::array<double, kFigures> figures{};
  bool hasFigures = true;
};

// `exact` in whole cents that add up to `total` (ShareOut).
template <size_t N>
std::array<double, N> ShareCents(const std::array<double, N>& exact, double total) {
  const std::vector<double> shared = ShareOut(exact, total, 0.01);
  std::array<double, N> out{};
  for (size_t k = 0; k < N; ++k) out[k] = Shown(shared[k]);
  return out;
}

// A fee the costing charged, shared out over the fields of the category's
// rate line it is made of (`first` to `last` among the figures), each on
// the base the costing charged its part on: where the costing charges one
// field on 人工费 (`labourField`, an installation row's 临时设施费), that
// field alone on the part on 人工费 and the others on the other part;
// otherwise all on the one base. A rate of the row's own (定额调整,
// 分项取费) charges each field in proportion; a part no field of the line
// makes goes to `rest`.
void ShareFee(const calc::Charge& c, const std::array<double, kRateFields + 1>& f, int first,
              int last, int labourField, int rest, std::array<double, kFigures>& out) {
  if (c.amount == 0) return;
  std::array<double, kFigures> exact{};
  double placed = 0;
  for (int k = 0; k < c.parts; ++k) {
    const calc::ChargePart& part = c.part[static_cast<size_t>(k)];
    const auto takes = [&](int i) {
      return labourField < 0 || (i == labourField) == part.onLabour;
    };
    double fields = 0;
    for (int i = first; i <= last; ++i)
      if (takes(i)) fields += f[static_cast<size_t>(kFieldOf[i])];
    if (fields == 0) continue;
    for (int i = first; i <= last; ++i)
      if (takes(i))
        exact[static_cast<size_t>(i)] += part.amount * f[static_cast<size_t>(kFieldOf[i])] / fields;
    placed += part.amount;
  }
  exact[static_cast<size_t>(rest)] += c.amount - placed;
  const std::array<double, kFigures> shared = ShareCents(exact, Cents(c.amount * 100));
  for (int i = first; i <= last; ++i) out[static_cast<size_t>(i)] = shared[static_cast<size_t>(i)];
}

// The fees of a priced quota row, costed as the calculation costs it:
// 措施费 and 间接费 as it charged them, each shared out over the parts of
// the row's category that make its rate.
void QuotaFees(App& app, QuotaRowCosting& costing, const Rates& rates, int r, FeeLine& l) {
  const ui::Grid& s = app.MainSheet();
  const double category = vb::Val(s.TextView(r, MainSheet::FeeCategory));
  if (category < 0 || category >= kCategories)
    throw std::out_of_range("fee category " + std::to_string(category));
  const auto& f = rates[vb::ToIntegerOrFail<size_t>(category)];
  costing.Cost(r);
  const calc::RowCharges c = calc::ChargesOfRow(app, r);
  auto& v = l.figures;
  ShareFee(c.measures, f, kTemporary, kOtherMeasures, c.measuresOnLabourRate != 0 ? kTemporary : -1,
           kOtherMeasures, v);
  v[kMeasures] = Shown(Cents(c.measures.amount * 100));
  ShareFee(c.indirect, f, kIndirectPart, kVarious, -1, kIndirectPart, v);
  v[kIndirect] = Shown(Cents(c.indirect.amount * 100));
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
  using Figures = std::array<double, kFigures>;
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
  // The figures shown: 其他 and 各种费用 where a line has one.
  std::vector<int> shown;
  for (int k = 0; k < kFigures; ++k) {
    bool any = !kOptional[k];
    for (const FeeLine& l : lines)
      any = any || (l.hasFigures && l.figures[static_cast<size_t>(k)] != 0);
    if (any) shown.push_back(k);
  }
  const int cols = static_cast<int>(shown.size()) + 3, kind = cols - 1;
  ResetReportTable(w);
  ui::Grid& g = w.VSFlexGrid1.grid;
  g.SetRowHeightMin(300);
  WriteTitle(w, kTitle, kTitle);
  const int rows = static_cast<int>(lines.size()) + 1;
  g.SetCols(cols);
  g.SetRows(rows);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 600);
  g.SetWordWrap(true);
  for (int c = 0; c < cols; ++c) {
    g.SetColWidth(c, c == 0 ? 900 : c == 1 ? 2800 : c == kind ? 0 : 1000);
    g.SetColAlignment(c, c == 1 ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
    const int figure = c >= 2 && c < kind ? shown[static_cast<size_t>(c - 2)] : -1;
    g.SetTextMatrix(0, c,
                    c < 2         ? kFeeRateHeadings[static_cast<size_t>(c)]
                    : figure >= 0 ? FeeRateHeading(kFieldOf[figure])
                                  : "");
  }
  g.SetCellAlignment(0, 0, 0, cols - 1, ui::kAlignCenterCenter);
  for (int c = 2; c < kind; ++c) {
    const int figure = shown[static_cast<size_t>(c - 2)];
    if (figure == kMeasures || figure == kIndirect)
      g.SetCellBackColor(1, c, rows - 1, c, kTotalColour);
  }
  std::vector<std::string> l(static_cast<size_t>(cols));  // one line's texts at a time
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
        l[static_cast<size_t>(kind)] = "18";
        break;
      case FeeLine::Blank:
        break;
      case FeeLine::Total:
        l[1] = "合  计";
        break;
    }
    for (int c = 2; c < kind; ++c) {
      std::string& text = l[static_cast<size_t>(c)];
      if (f.hasFigures)
        text = calc::NumberText(f.figures[static_cast<size_t>(shown[static_cast<size_t>(c - 2)])]);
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

// The printed caption over each figure column, by its heading.
const char* PrintedCaption(const std::string& heading) {
  static const std::pair<const char*, const char*> kCaptions[] = {
      {"临时设施费", "临  时\r\n\r\n设施费"},
      {"冬雨季施工增加费", "冬雨季\r\n施  工\r\n增加费"},
      {"夜间施工增加费", "夜  间\r\n施  工\r\n增加费"},
      {"施工辅助费", "施  工\r\n\r\n辅助费"},
      {"特殊地区施工增加费", "特殊地工\r\n区施\r\n增加费"},
      {"其他", "其  他"},
      {"Σ措施费合计", "综  合\r\n\r\n费  率"},
      {"间接费", "间接费"},
      {"各种费用", "各  种\r\n费  用"},
      {"Σ间接费合计", "综  合\r\n\r\n费  率"}};
  for (const auto& [h, caption] : kCaptions)
    if (heading == h) return caption;
  return "";
}

constexpr int kHeaderRows = 5, kBodyRows = 29;

// 措施费 over its parts up to its total, 间接费 over the rest: `figures`
// printed columns from the third.
void FeeHeader(FrameDraw& f, int figures) {
  print::PrintDocument& d = f.doc;
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  using print::CellRange;
  auto head = [&](int r, int c, int rowSpan, int colSpan, const char* text) {
    d.SetCellText(CellRange::Cell(r, c), text);
    if (rowSpan > 1) d.SetRowSpan(CellRange::Cell(r, c), rowSpan);
    if (colSpan > 1) d.SetColSpan(CellRange::Cell(r, c), colSpan);
  };
  head(1, 1, 5, 1, "序号");
  head(1, 2, 5, 1, "项        目");
  int measures = 6;  // the columns 措施费 spans
  for (int c = 2; c < 2 + figures && c < g.Cols(); ++c)
    if (vb::Trim(g.TextMatrix(0, c)) == kFeeRateHeadings[7]) measures = c - 1;
  head(1, 3, 1, measures, "措  施  费  费  率（%）");
  head(1, 3 + measures, 1, figures - measures, "间 接 费（%）");
  for (int c = 2; c < 2 + figures; ++c)
    head(2, c + 1, 4, 1, c < g.Cols() ? PrintedCaption(vb::Trim(g.TextMatrix(0, c))) : "");
}

void DrawFeeRates(FrameDraw& f) {
  print::PrintDocument& d = f.doc;
  using print::CellRange;
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  const int rows = kHeaderRows + kBodyRows;
  // Every column but the working one; 8 figures without 其他 and 各种费用.
  const int cols = std::max(10, g.Cols() - 1);
  f.Start();
  f.Title(f.w.Text7.Text());
  f.LinesAbove();
  f.Table(cols, rows);
  if (f.w.Check3.Value() == 1)
    d.SetCellBackColour(
        CellRange::Rect(1, 1, 5, cols),
        vb::ToIntegerOrFail<int32_t>(vb::Val(f.w.app().pub.ReportHeaderShadeColour)));
  // An added column takes its room from the name's: the page keeps its width.
  std::vector<double> widths = {900, 4500 - 1200.0 * (cols - 10)};
  widths.resize(static_cast<size_t>(cols), 1200);
  f.Widths(widths);
  f.Heights(1, 1, 300);
  f.Heights(2, rows, 275);
  if (f.w.Option14.Value()) d.SetCellFontSize(CellRange::Rect(1, 1, 4, cols), 8);
  if (f.w.Check21.Value() == 1) d.SetCellFontBold(CellRange::Rect(1, 1, 4, cols), true);
  for (int c = 1; c <= cols; ++c) d.SetColAlign(CellRange::Col(c), kCentre);
  d.SetCellAlign(CellRange::Rect(5, 2, rows, 2), kLeft);
  d.SetCellAlign(CellRange::Rect(5, 3, rows, cols), kRight);
  FeeHeader(f, cols - 2);
  if (f.w.Combo5.ListIndex() == 10) d.SetRowBorder(CellRange::Rect(7, 1, rows, cols), 0);
  const int n = f.w.app().pub.ReportPaging[0];
  const int first = std::max(1, kBodyRows * n - (kBodyRows - 1));
  const int last = std::min(kBodyRows * n, g.Rows() - 1);
  for (int i = first; i <= last; ++i) {
    const int t = i - kBodyRows * (n - 1) + kHeaderRows;
    for (int j = 0; j < cols; ++j) {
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

const char* FeeRateHeading(int field) {
  switch (field) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      return kFeeRateHeadings[static_cast<size_t>(field) + 1];
    case 6:
      return "其他";
    case 7:
      return kFeeRateHeadings[7];
    case 12:
      return kFeeRateHeadings[8];
    case 13:
      return "各种费用";
    case 14:
      return kFeeRateHeadings[9];
    default:
      return "";
  }
}

void RegisterFeeRateReport(ReportProcedures& procs) {
  procs.SetBuilder("xd31bg", [](frmdywj& w) { return BuildFeeRates(w); });
  procs.SetLayout("ylbg31", [](frmdyyl& v) { return DrawFrame(v, "ylbg31", DrawFeeRates); });
}

}  // namespace report::bill
