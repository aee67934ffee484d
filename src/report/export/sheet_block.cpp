#include "report/export/sheet_block.h"

#include <cstring>

#include "report/export/export_kit.h"

namespace report::xl {

namespace {

int AlignCode(char ch) {
  return ch == 'L' ? xls::xlLeft : ch == 'R' ? xls::xlRight : xls::xlCenter;
}

void Alignments(const SheetBlock& b, xls::Worksheet& s, frmdywj& w, int rows) {
  auto headerRows = [&] {
    for (int r : b.rows) Centre(s.Rows(r));
    if (b.afterRows) b.afterRows(s, w, rows);
  };
  if (!b.rowsAfterColumns) headerRows();
  for (int c = 0; b.columns[c]; ++c)
    if (b.columns[c] != '-') Align(s.Columns(c + 1), AlignCode(b.columns[c]));
  if (b.rowsAfterColumns) headerRows();
  if (b.afterAlign) b.afterAlign(s, w, rows);
}

void Title(const SheetBlock& b, xls::Worksheet& s, frmdywj& w, int rows) {
  const int n = static_cast<int>(b.widths.size());
  xls::Range title = Area(s, 1, 1, 1, n).MergeCells(true);
  if (b.titleCentred) Centre(title);
  TitleFont(s, w, n, b.titleSize);
  if (b.afterTitle) b.afterTitle(s, w, rows);
}

}  // namespace

bool ApplyBlock(const std::vector<SheetBlock>& blocks, int id, xls::Worksheet& s, frmdywj& w,
                int rows) {
  const SheetBlock* found = nullptr;
  for (const SheetBlock& b : blocks)
    if (b.id == id) found = &b;
  if (!found) return false;
  const SheetBlock& b = *found;
  const int n = static_cast<int>(b.widths.size());
  PageBlock(s, b.orientation, b.titleRows);
  if (b.afterPage) b.afterPage(s, w, rows);
  for (int c = 1; c <= n; ++c) s.Columns(c).ColumnWidth(b.widths[static_cast<size_t>(c - 1)]);
  if (b.afterWidths) b.afterWidths(s, w, rows);
  if (!b.titleAfterAlign) Title(b, s, w, rows);
  Alignments(b, s, w, rows);
  if (b.titleAfterAlign) Title(b, s, w, rows);
  Area(s, 2, 1, rows + b.bodyRows, b.bodyColumn ? b.bodyColumn : n).FontSize(b.bodySize);
  if (b.afterBody) b.afterBody(s, w, rows);
  if (b.corner) s.Cells(3, n).Value(b.corner);
  if (b.atEnd) b.atEnd(s, w, rows);
  return true;
}

}  // namespace report::xl
