#pragma once
// A report sheet in the page order every layout follows: title, the lines
// above the table, a table with split header lines, spans, shading, a hidden
// column and body rows without lines between them, and the footer.

#include <string>

#include "platform/print_document.h"

inline void DrawSampleSheet(print::PrintDocument& doc, print::Paper paper,
                            print::Orientation orientation, int bodyRows = 6, int cols = 6) {
  using print::CellRange;
  doc.Clear();
  doc.paper = paper;
  doc.orientation = orientation;
  doc.margins = {900, 900, 850, 200, 0, 0};
  doc.StartDoc();
  doc.SetFontName("宋体");
  doc.SetBold(true);
  doc.SetAlign(7);
  doc.SetFontSize(16);
  doc.Write("建安工程费用表\r\n");
  doc.SetBold(false);
  doc.SetAlign(6);
  doc.SetFontSize(7.5);
  doc.Write("项目名称：示例土地整理项目\r\n编制单位：示例单位");
  doc.SetAlign(8);
  doc.Write("第1页  共3页   金额单位：元    \r\n");
  doc.SetAlign(6);

  doc.StartTable();
  doc.SetTableCols(cols + 2);
  doc.SetTableRows(2 + bodyRows);
  doc.SetCellFontSize(CellRange::All(), 7);
  doc.SetCellFontName(CellRange::All(), "宋体");
  doc.SetTableCols(cols);  // lowered after the body font, as some layouts do
  doc.SetColWidth(CellRange::Col(1), 800);
  doc.SetColWidth(CellRange::Col(2), 3200);
  for (int c = 3; c <= cols; ++c) doc.SetColWidth(CellRange::Col(c), 1500);
  doc.SetColWidth(CellRange::Col(cols), 0);  // the hidden mark column
  doc.SetRowHeight(CellRange::Rows(1, 2 + bodyRows), 300);
  doc.SetRowSpan(CellRange::Cell(1, 1), 2);
  doc.SetCellText(CellRange::Cell(1, 1), "序号");
  doc.SetRowSpan(CellRange::Cell(1, 2), 2);
  doc.SetCellText(CellRange::Cell(1, 2), "工程或费用\r\n名称");
  doc.SetColSpan(CellRange::Cell(1, 3), cols - 3);
  doc.SetCellText(CellRange::Cell(1, 3), "金额（元）");
  for (int c = 3; c < cols; ++c)
    doc.SetCellText(CellRange::Cell(2, c), "列" + std::to_string(c - 2));
  doc.SetCellBackColour(CellRange::Rect(1, 1, 2, cols), 0xE0E0E0);
  doc.SetCellFontBold(CellRange::Rect(1, 1, 2, cols), true);
  doc.SetCellAlign(CellRange::Rect(1, 1, 2, cols), 7);
  doc.SetColAlign(CellRange::Col(1), 7);
  doc.SetColAlign(CellRange::Col(2), 6);
  for (int c = 3; c <= cols; ++c) doc.SetColAlign(CellRange::Col(c), 8);
  for (int r = 3; r <= 2 + bodyRows; ++r) {
    doc.SetCellText(CellRange::Cell(r, 1), static_cast<double>(r - 2));
    doc.SetCellText(CellRange::Cell(r, 2), "土地平整工程" + std::to_string(r - 2));
    for (int c = 3; c < cols; ++c) doc.SetCellText(CellRange::Cell(r, c), (r * 100 + c) / 8.0);
    doc.SetCellText(CellRange::Cell(r, cols), "18");
  }
  doc.SetRowBorder(CellRange::Rect(3, 1, 2 + bodyRows, cols), 0);
  doc.EndTable();

  doc.SetFontSize(2.25);
  doc.Write("\r\n");
  doc.SetFontSize(7.5);
  doc.Write("编制：张三");
  doc.SetAlign(7);
  doc.Write("复核：李四");
  doc.SetAlign(8);
  doc.Write("日期：2026-12-13  ");
  doc.EndDoc();
}
