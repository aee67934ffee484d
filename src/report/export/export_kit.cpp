#include "report/export/export_kit.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "report/frmdywj.h"

namespace report::xl {

bool TrapExport(frmdywj& w, const std::function<bool()>& steps) {
  bool done = false;
  ui::Trap(*w.host(), kExportFailed, "信息提示", ui::MsgIcon::Information, [&] { done = steps(); });
  return done;
}

xls::Range Area(xls::Worksheet& s, int r1, int c1, int r2, int c2) {
  return s.GetRange(s.Cells(r1, c1), s.Cells(r2, c2));
}

void Align(xls::Range r, int h) {
  r.HorizontalAlignment(h).VerticalAlignment(xls::xlCenter);
}

void Rule(xls::Range r) {
  r.BordersLineStyle(xls::xlContinuous).BordersWeight(xls::xlThin);
}

void MergeText(xls::Worksheet& s, std::string_view address, std::string_view text) {
  s.GetRange(address).MergeCells(true).Value(text);
}

void MergeText(xls::Range r, std::string_view text) {
  r.MergeCells(true).Value(text);
}

namespace {

// Columns of the standard font a line takes: an ideograph two, the rest one.
double LineWidth(std::string_view line) {
  double width = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if ((b & 0xC0) == 0x80) continue;
    width += b >= 0xE0 ? 2 : 1;
  }
  return width;
}

}  // namespace

void FitColumns(xls::Worksheet& s, const ui::Grid& g, int offset, int trim) {
  constexpr double kNarrowest = 4, kWidest = 80, kLinePoints = 14.25;
  const int last = g.Cols() - trim;
  std::vector<int> lines(static_cast<size_t>(std::max(0, g.Rows())), 1);
  for (int c = 0; c <= last; ++c) {
    double widest = 0;
    for (int r = 0; r < g.Rows(); ++r) {
      const std::string_view text = g.TextView(r, c);
      int count = 0;
      for (size_t from = 0; from <= text.size(); ++count) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        widest = std::max(widest, LineWidth(line));
        from = end + 1;
      }
      lines[static_cast<size_t>(r)] = std::max(lines[static_cast<size_t>(r)], count);
    }
    s.Columns(c + 1).ColumnWidth(std::clamp(widest + 1, kNarrowest, kWidest));
  }
  for (int r = 0; r < g.Rows(); ++r) {
    if (lines[static_cast<size_t>(r)] < 2) continue;
    xls::Range row = Area(s, r + offset, 1, r + offset, std::max(1, last + 1));
    row.WrapText(true).RowHeight(kLinePoints * lines[static_cast<size_t>(r)]);
  }
}

void ReserveCopy(xls::Worksheet& s, const ui::Grid& g, int first, int columns) {
  columns = std::min(columns, g.Cols());
  std::size_t bytes = 0;
  for (int r = first; r < g.Rows(); ++r)
    for (int c = 0; c < columns; ++c) bytes += g.TextView(r, c).size();
  s.Reserve(static_cast<std::size_t>(std::max(0, g.Rows() - first)) *
                static_cast<std::size_t>(std::max(0, columns)),
            bytes);
}

int CopyGrid(xls::Worksheet& s, const ui::Grid& g, int first, int offset, int trim) {
  const int last = g.Cols() - trim;
  ReserveCopy(s, g, first, last + 1);
  for (int r = first; r < g.Rows(); ++r)
    for (int c = 0; c <= last; ++c) s.Cells(r + offset, c + 1).Value(g.TextView(r, c));
  return g.Rows() - 1 + offset;
}

int CopyColumns(xls::Worksheet& s, const ui::Grid& g, int first, int offset,
                const std::vector<int>& columns) {
  ReserveCopy(s, g, first, g.Cols());
  for (int r = first; r < g.Rows(); ++r)
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] < g.Cols())
        s.Cells(r + offset, static_cast<int>(i) + 1).Value(g.TextView(r, columns[i]));
  return g.Rows() - 1 + offset;
}

void PageBlock(xls::Worksheet& s, int orientation, const std::string& titleRows) {
  xls::PageSetup& p = s.PageSetup();
  p.Orientation = orientation;
  p.PaperSize = xls::xlPaperA4;
  p.PrintTitleRows = titleRows;
  p.HeaderMargin = 0;
  p.FooterMargin = 0;
  p.BottomMargin = 40;
  p.TopMargin = 60;
}

void TitleFont(xls::Worksheet& s, frmdywj& w, int last, double size) {
  xls::Range r = Area(s, 1, 1, 1, last);
  r.FontName(vb::Trim(w.Combo4.Text()));
  if (w.Check1.Value() == 1) r.FontBold(true);
  r.FontSize(size);
}

void TitleRow(xls::Worksheet& s, frmdywj& w, int last, double size) {
  Centre(Area(s, 1, 1, 1, last).MergeCells(true));
  TitleFont(s, w, last, size);
}

std::string FooterText(std::string_view text) {
  std::string out;
  for (char ch : text) {
    out += ch;
    if (ch == '&') out += '&';
  }
  return out;
}

void FooterMargin(xls::Worksheet& s) {
  xls::PageSetup& p = s.PageSetup();
  p.FooterMargin = 20;
  p.LeftHeader.clear();
  p.CenterHeader.clear();
  p.RightHeader.clear();
}

void ProjectCorners(xls::Worksheet& s, frmdywj& w) {
  MergeText(s, "A2:D2", CornerPair(w, 0, 1));
  MergeText(s, "A3:D3", CornerPair(w, 2, 3));
  Align(s.GetRange("A2:D2"), xls::xlLeft);
  Align(s.GetRange("A3:D3"), xls::xlLeft);
}

std::string CornerPair(frmdywj& w, int a, int b) {
  return vb::Trim(w.Text12(a).Text()) + vb::Trim(w.Text12(b).Text());
}

void RateTableHeader(xls::Worksheet& s, frmdywj& w) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const auto heading = [&](int c) {
    return g.Rows() > 0 && c < g.Cols() ? g.TextMatrix(0, c) : std::string();
  };
  int measures = 7, indirect = 9;  // the columns of the two totals
  for (int c = 2; c < g.Cols(); ++c) {
    if (vb::Trim(heading(c)) == "Σ措施费合计") measures = c;
    if (vb::Trim(heading(c)) == "Σ间接费合计") indirect = c;
  }
  for (const char* m : {"A4:A8", "B4:B8"}) s.GetRange(m).MergeCells(true);
  Area(s, 4, 3, 4, measures + 1).MergeCells(true);
  Area(s, 4, measures + 2, 4, indirect + 1).MergeCells(true);
  for (int c = 2; c <= indirect; ++c) Area(s, 5, c + 1, 8, c + 1).MergeCells(true);
  s.Cells(4, 1).Value(heading(0));
  s.Cells(4, 2).Value(heading(1));
  s.Cells(4, 3).Value("措施费(%)");
  s.Cells(4, measures + 2).Value("间接费(%)");
  for (int c = 2; c <= indirect; ++c) s.Cells(5, c + 1).Value(heading(c));
}

}  // namespace report::xl
