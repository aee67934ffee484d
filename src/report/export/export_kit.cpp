#include "report/export/export_kit.h"

#include <algorithm>
#include <cstddef>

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

void Footers(xls::Worksheet& s, frmdywj& w, std::string_view left, std::string_view centre) {
  if (w.Check15.Value() != 1) return;
  xls::PageSetup& p = s.PageSetup();
  p.LeftFooter = "&10" + FooterText(left);
  p.CenterFooter = "&10" + FooterText(centre);
  p.RightFooter = "&10&D";
}

void ProjectFooters(xls::Worksheet& s, frmdywj& w) {
  const ModPubVar& pub = w.app().pub;
  Footers(s, w, "编制：" + pub.CompiledBy, "复核：" + pub.ReviewedBy);
}

void ProjectCorners(xls::Worksheet& s, frmdywj& w) {
  const ModPubVar& pub = w.app().pub;
  MergeText(s, "A2:D2", "建设项目名称：" + pub.ProjectName);
  MergeText(s, "A3:D3", "编 制  范 围：" + pub.CompileScope);
  Align(s.GetRange("A2:D2"), xls::xlLeft);
  Align(s.GetRange("A3:D3"), xls::xlLeft);
}

std::string CornerPair(frmdywj& w, int a, int b) {
  return vb::Trim(w.Text12(a).Text()) + vb::Trim(w.Text12(b).Text());
}

}  // namespace report::xl
