// The sheets of 附01 in its seven variants: the chapter sheets (0, 1, 3, 4)
// and the running lists of 31 rows (2, 5, 6).

#include <cerrno>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "common/app.h"
#include "platform/c_number.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/boq/bill_21.h"
#include "report/boq/bill_21_layouts.h"
#include "report/boq/bill_layout_frame.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_procedures.h"

namespace report::bill {

namespace {

using print::CellRange;

constexpr int kSheetRows = 34;  // two heading rows and 32 lines

// A sheet number as the layouts compare it; a text that is no number is a
// failure where the chapter of a sheet is looked for.
double StrictNumber(const std::string& text) {
  const std::string t = vb::Trim(text);
  if (t.empty()) return 0;
  char* end = nullptr;
  errno = 0;
  const double v = platform::StrtodC(t.c_str(), &end);
  if (end != t.c_str() + t.size()) throw std::invalid_argument("not a number: " + t);
  if (errno == ERANGE) throw std::out_of_range("not a number: " + t);
  return v;
}

// Where each sheet's lines and chapter stand in the report table, read in one
// walk and kept while the table stays the same: a sheet then costs the same
// wherever it stands.
class SheetIndex {
 public:
  const SheetIndex& Of(const ui::Grid& g) {
    if (&g == grid_ && g.Edits() == edits_) return *this;
    grid_ = &g;
    edits_ = g.Edits();
    lines_.clear();
    opening_.clear();
    underChapter_.clear();
    failure_ = nullptr;
    failureRow_ = g.Rows();
    int chapter = 0;  // the nearest row above whose sheet number is 1000 or more
    for (int r = 1; r < g.Rows(); ++r) {
      const double v = vb::Val(g.TextView(r, kPageNo));
      lines_[v].push_back(r);
      if (v >= 1000) chapter = r;
      if (failure_) continue;
      try {
        opening_.try_emplace(StrictNumber(g.TextMatrix(r, kPageNo)), r);
      } catch (...) {
        failure_ = std::current_exception();
        failureRow_ = r;
        continue;
      }
      if (chapter > 0) underChapter_.try_emplace(v, Found{r, chapter});
    }
    return *this;
  }

  // The chapter row that titles sheet n: the one that opens it, else the
  // nearest one above the sheet's first line; 0 when none. A sheet number
  // that is no number, met before the answer, is a failure.
  int ChapterOf(int n) const {
    Found best{failureRow_, 0};
    if (auto it = opening_.find(n * 1000.0); it != opening_.end() && it->second < best.row)
      best = {it->second, it->second};
    if (auto it = underChapter_.find(n); it != underChapter_.end() && it->second.row < best.row)
      best = it->second;
    if (best.row == failureRow_ && failure_) std::rethrow_exception(failure_);
    return best.chapter;
  }

  // The rows of sheet n's lines, in order.
  const std::vector<int>& Lines(int n) const {
    static const std::vector<int> none;
    auto it = lines_.find(n);
    return it == lines_.end() ? none : it->second;
  }

 private:
  struct Found {
    int row;      // where the walk from row 1 finds the answer
    int chapter;
  };
  const ui::Grid* grid_ = nullptr;
  unsigned long long edits_ = 0;
  std::unordered_map<double, std::vector<int>> lines_;
  std::unordered_map<double, int> opening_;
  std::unordered_map<double, Found> underChapter_;
  std::exception_ptr failure_;
  int failureRow_ = 0;
};

// Kept with the window: a table's sheets are drawn one by one.
const SheetIndex& IndexOf(frmdywj& w, const ui::Grid& g) {
  return w.Kept<SheetIndex>().Of(g);
}

bool IsLumpSum(std::string_view unit) {
  const std::string_view u = vb::TrimView(unit);
  return u == "总额" || u == "总额(元)" || u == "总额（元）";
}

// Lump sums lose quantity and unit price; long texts are cut, or set
// smaller on A4.
void LineTreatment(FrameDraw& f, int t, bool lumpSums, int longCol, int limit, double small) {
  print::PrintDocument& d = f.doc;
  if (lumpSums && f.w.Check20.Value() == 1 && IsLumpSum(d.CellText(t, 3))) {
    d.SetCellText(CellRange::Cell(t, 4), "");
    d.SetCellText(CellRange::Cell(t, 5), "");
  }
  const std::string_view text = d.CellText(t, longCol);
  if (vb::Len(text) <= limit) return;
  if (f.w.Check4.Value() == 1)
    d.SetCellText(CellRange::Cell(t, longCol), vb::Left(text, limit));
  else if (f.w.Option14.Value())
    d.SetCellFontSize(CellRange::Cell(t, longCol), small);
}

// ---- the chapter sheets: variants 0, 1, 3 and 4 ----

enum class ChapterForm { Default, Numbered, TotalOnTop, Plain };

struct ChapterSheet {
  const char* layout;
  ChapterForm form;
  int cols;
  std::vector<double> widths;
  std::vector<int> aligns;
};

const ChapterSheet kChapterSheets[] = {
    {"ylbg212",
     ChapterForm::Default,
     7,
     {850, 3300, 900, 1100, 1000, 1300, 1400},
     {kCentre, kLeft, kCentre, kRight, kRight, kRight, kLeft}},
    {"ylbg211",
     ChapterForm::Numbered,
     6,
     {964, 3900, 1089, 1300, 1100, 1500},
     {kCentre, kLeft, kCentre, kRight, kRight, kRight}},
    {"ylbg213",
     ChapterForm::TotalOnTop,
     7,
     {850, 3300, 900, 1100, 1000, 1300, 1400},
     {kCentre, kLeft, kCentre, kRight, kRight, kRight, kLeft}},
    {"ylbg214",
     ChapterForm::Plain,
     7,
     {850, 3300, 900, 1100, 1000, 1300, 1400},
     {kCentre, kLeft, kCentre, kRight, kRight, kRight, kLeft}},
};

std::string ChapterTitle(const FrameDraw& f, const ChapterSheet& s, int c) {
  // A sheet that no chapter opens (lines before the first chapter) takes
  // the report's title.
  if (c == 0 || s.form == ChapterForm::TotalOnTop) return f.w.Text7.Text();
  const std::string name = f.Cell(c, kName);
  const std::string trimmed = vb::Trim(name);
  const bool works = vb::Len(trimmed) >= 2 && vb::Right(trimmed, 2) == "工程";
  switch (s.form) {
    case ChapterForm::Numbered:
      return f.Cell(c, kItemNo) + "  " + name;
    case ChapterForm::Plain:
      return works ? name + "量清单" : trimmed + "工程量清单";
    default:
      return works ? name + "量清单报价表" : trimmed + "报价表";
  }
}

// The lower-left header texts, and the page line when asked for.
void OwnLinesAbove(FrameDraw& f, bool pageLine) {
  print::PrintDocument& d = f.doc;
  d.SetBold(false);
  d.SetItalic(false);
  d.SetFontName(f.w.Combo7.Text());
  d.SetAlign(kLeft);
  d.SetFontSize(vb::Val(f.w.Combo6.Text()));
  d.Write(vb::Trim(f.w.Text12(2).Text()) + "    " + vb::Trim(f.w.Text12(3).Text()) + "\r\n");
  if (pageLine && f.w.Check16.Value() == 1) {
    d.SetAlign(kRight);
    const auto& paging = f.w.app().pub.ReportPaging;
    d.Write("  第" + std::to_string(paging[0]) + "页 共" + std::to_string(paging[1]) +
            "页    \r\n");
  }
  d.Write("\r\n");
  d.SetAlign(kLeft);
}

void Headings(FrameDraw& f, const ChapterSheet& s) {
  print::PrintDocument& d = f.doc;
  if (s.form == ChapterForm::TotalOnTop || s.form == ChapterForm::Plain) {
    f.RowTexts(1, {"项目编号", "项  目  名  称", "单 位", "估算数量", "投标报价", "", "备  注"});
    for (int c : {1, 2, 3, 4, 7}) d.SetRowSpan(CellRange::Cell(1, c), 2);
    d.SetColSpan(CellRange::Cell(1, 5), 2);
    f.RowTexts(2, {"", "", "", "", "单价(元)", "合  价(元)"});
  } else {
    if (s.cols == 7)
      f.RowTexts(2, {"编号", "项  目  名  称", "单 位", "数 量", "单 价", "合  价", "备  注"});
    else
      f.RowTexts(2, {"编号", "项  目  名  称", "单 位", "数 量", "单 价", "合  价"});
    d.SetColSpan(CellRange::Cell(1, 1), 6);
  }
  d.SetCellAlign(CellRange::Rect(1, 1, 2, s.cols), kCentre);
}

void DrawChapterSheet(FrameDraw& f, const ChapterSheet& s) {
  print::PrintDocument& d = f.doc;
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  f.Start();
  const int n = f.sheet;
  const bool totalOnTop = s.form == ChapterForm::TotalOnTop;
  const SheetIndex& index = IndexOf(f.w, g);
  const int c = totalOnTop ? 0 : index.ChapterOf(n);
  d.SetFontSize(18);
  f.Title(ChapterTitle(f, s, c));
  if (s.form == ChapterForm::TotalOnTop || s.form == ChapterForm::Plain)
    OwnLinesAbove(f, s.form == ChapterForm::TotalOnTop);
  else
    f.LinesAbove();
  int rows = totalOnTop ? kSheetRows + 1 : kSheetRows;
  f.Table(s.cols, rows);
  for (int col = 1; col <= s.cols; ++col)
    d.SetColWidth(CellRange::Col(col), s.widths[static_cast<size_t>(col - 1)]);
  f.Emphasis(CellRange::Rect(1, 1, 2, s.cols));
  Headings(f, s);
  const ui::Label& total = f.w.Label16;
  if (totalOnTop) {
    d.SetCellText(CellRange::Cell(3, 2), "工程总造价");
    d.SetCellAlign(CellRange::Cell(3, 2), kLeft);
    d.SetColSpan(CellRange::Cell(3, 5), 2);
    d.SetCellText(CellRange::Cell(3, 5), total.Caption());
    d.SetCellFontBold(CellRange::Rect(3, 1, 3, 7), true);
  }
  const int firstRow = totalOnTop ? 4 : 3;
  int k = 0, last = 0;
  for (int r : index.Lines(n)) {
    const int t = firstRow + k;
    // More lines than a sheet holds never come from the builder; the table
    // grows rather than lose them.
    if (t > rows) d.SetTableRows(rows = t);
    f.CopyRow(r, t, s.cols == 7 ? g.Cols() - 3 : s.cols - 1);
    LineTreatment(f, t, true, 2, 23, 9);
    ++k;
    last = r;
  }
  const bool closes = (last + 1 < g.Rows() && vb::Val(g.TextView(last + 1, kPageNo)) >= 1000) ||
                      last == g.Rows() - 1;
  if (!totalOnTop && closes) {
    int t = kSheetRows;
    if (!d.CellText(t, 1).empty() || !d.CellText(t, 2).empty()) d.SetTableRows(rows = ++t);
    const std::string amount = c > 0 ? f.Cell(c, kAmount) : total.Caption();
    if (s.form == ChapterForm::Numbered) {
      d.SetCellFontBold(CellRange::Rect(t, 1, t, 6), true);
      d.SetCellText(CellRange::Cell(t, 2), c > 0 ? "小计" : "合计");
      d.SetCellText(CellRange::Cell(t, 3), "元");
      d.SetCellText(CellRange::Cell(t, 6), amount);
    } else {
      d.SetCellText(CellRange::Cell(t, 2), s.form == ChapterForm::Plain ? "合计" : "合  计");
      d.SetCellText(CellRange::Cell(t, 6), amount);
      d.SetCellAlign(CellRange::Cell(t, 2), kCentre);
      d.SetCellFontBold(CellRange::Rect(t, 1, t, 7), true);
    }
  }
  const std::vector<int>& a = s.aligns;
  for (int col = 1; col <= s.cols; ++col)
    d.SetCellAlign(CellRange::Rect(3, col, rows - 1, col), a[static_cast<size_t>(col - 1)]);
  if (s.form == ChapterForm::Default || s.form == ChapterForm::Numbered) {
    d.SetRowHeight(CellRange::Row(1), 0);
    d.SetRowHeight(CellRange::Rows(2, rows), 360);
  } else {
    d.SetRowHeight(CellRange::Rows(1, rows), totalOnTop ? 350 : 360);
  }
  f.Finish();
}

// ---- the running lists: variants 2, 5 and 6 ----

enum class ListForm { Variant2, Variant5, Variant6 };

struct ListSheet {
  const char* layout;
  ListForm form;
  int rows;
  std::vector<double> widths;
};

const ListSheet kListSheets[] = {
    {"ylbg21", ListForm::Variant2, 34, {850, 3300, 900, 1100, 1300, 1300, 1100}},
    {"ylbg215", ListForm::Variant5, 32, {850, 3300, 900, 1100, 1000, 1300, 1400}},
    {"ylbg216", ListForm::Variant6, 33, {850, 3300, 900, 1100, 1000, 1300, 1400}},
};

void BillTotalRow(FrameDraw& f, int t, const std::string& caption) {
  print::PrintDocument& d = f.doc;
  d.SetCellText(CellRange::Cell(t, 2), caption);
  d.SetColSpan(CellRange::Cell(t, 5), 2);
  d.SetCellText(CellRange::Cell(t, 5), f.w.Label16.Caption());
}

void DrawListSheet(FrameDraw& f, const ListSheet& s) {
  print::PrintDocument& d = f.doc;
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  f.Start();
  d.SetFontSize(18);
  f.Title(f.w.Text7.Text());
  f.LinesAbove();
  int rows = s.rows;
  f.Table(7, rows);
  f.Widths(
      {s.widths[0], s.widths[1], s.widths[2], s.widths[3], s.widths[4], s.widths[5], s.widths[6]});
  f.Emphasis(CellRange::Rect(1, 1, 1, 7));
  f.RowTexts(1, {"编号", "项  目  名  称", "单 位", "数 量", "单 价", "合  价", "备  注"});
  d.SetCellAlign(CellRange::Rect(1, 1, 1, 7), kCentre);
  const bool totalOnTop = s.form != ListForm::Variant5;
  if (totalOnTop) {
    BillTotalRow(f, 2, "工程总造价");
    d.SetCellAlign(CellRange::Cell(2, 2), kLeft);
    d.SetCellFontBold(CellRange::Rect(2, 1, 2, 7), true);
  }
  const int n = f.sheet;
  const auto [first, last] = f.Window(g.Rows());
  const int offset = totalOnTop ? 2 : 1;
  for (int i = first; i <= last; ++i) {
    const int t = i - 31 * (n - 1) + offset;
    f.CopyRow(i, t, g.Cols() - 3);
    if (vb::Val(g.TextView(i, kPageNo)) >= 1000)
      d.SetCellFontBold(CellRange::Rect(t, 1, t, 7), true);
    if (totalOnTop) LineTreatment(f, t, false, 5, 16, 8);
  }
  f.Aligns(2, rows, {kCentre, kLeft, kCentre, kRight, kRight, kRight, kLeft});
  const auto& paging = f.w.app().pub.ReportPaging;
  if (s.form == ListForm::Variant5 && paging[0] == paging[1]) {
    int t = 32;
    for (int col = 1; col <= 4; ++col)
      if (!d.CellText(32, col).empty()) t = 33;
    if (t > rows) d.SetTableRows(rows = t);
    const App& app = f.w.app();
    const bool bill = app.pub.ProjectKind == 3 && app.pub.ProjectSubKind == 0;
    // The figure is the chapters' total, less than a bill's tender price: it
    // goes under the window's own label for it, never under 投标价.
    BillTotalRow(f, t, bill ? f.w.lblChapters.Caption() : "标底价");
    d.SetCellText(CellRange::Cell(t, 3), "元");
    d.SetCellAlign(CellRange::Cell(t, 2), kCentre);
    d.SetCellFontBold(CellRange::Rect(t, 1, t, 7), true);
  }
  d.SetRowHeight(CellRange::Rows(1, rows), 370);
  f.Finish();
}

}  // namespace

void RegisterBillLayouts(ReportProcedures& procs) {
  for (const ChapterSheet& s : kChapterSheets)
    procs.SetLayout(s.layout, [&s](frmdyyl& v) {
      return DrawFrame(v, s.layout, [&](FrameDraw& f) { DrawChapterSheet(f, s); });
    });
  for (const ListSheet& s : kListSheets)
    procs.SetLayout(s.layout, [&s](frmdyyl& v) {
      return DrawFrame(v, s.layout, [&](FrameDraw& f) { DrawListSheet(f, s); });
    });
}

}  // namespace report::bill
