#pragma once
// A small report table as a builder leaves it: two header rows whose
// repeated texts merge down and across, a fixed number column, a hidden
// working column, a hidden row, fonts, colours and alignments. The dump
// test and the picture of the Qt view both show it.

#include <string>
#include <vector>

#include "platform/grid.h"
#include "report/report_table.h"

inline void FillReportTableFixture(ui::Grid& g) {
  report::ResetReportTable(g);
  g.SetCols(9);
  g.SetRows(9);
  g.SetFixedRows(2);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 300);
  g.SetRowHeight(1, 500);
  g.SetRowHeightMin(300);
  const int widths[] = {400, 1800, 600, 900, 900, 900, 900, 1000, 0};
  for (int c = 0; c < 9; ++c) {
    g.SetColWidth(c, widths[c]);
    g.SetColAlignment(c, c == 1 ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
  }
  g.SetCellAlignment(0, 0, 1, 8, ui::kAlignCenterCenter);
  g.SetWordWrap(true);
  for (int c : {0, 1, 2, 3, 7}) g.SetMergeCol(c, true);
  g.SetMergeRow(0, true);
  const std::vector<std::vector<std::string>> rows = {
      {"序号", "材料名称", "单位", "原价(元)", "其     中", "其     中", "其     中",
       "预算价格\r\n(元)"},
      {"序号", "材料名称", "单位", "原价(元)", "运杂费", "采购及\r\n保管费", "运输\r\n保险费",
       "预算价格\r\n(元)"},
      {"1", "水泥 42.5", "t", "350.00", "45.00", "7.90", "1.05", "403.95", "18"},
      {"2", "中砂", "m3", "60.00", "25.00", "1.70", "0.18", "86.88", "18"},
      {"3", "碎石 20mm", "m3", "55.00", "25.00", "1.60", "0.17", "81.77", "18"},
      {"4", "钢筋 \"φ12\"", "t", "3900.00", "60.00", "79.20", "11.70", "4050.90", "18"},
      {"5", "柴油", "kg", "6.80", "0.20", "0.14", "0.02", "7.16"},
      {"", "合  计", "", "", "", "", "", "4630.66"},
      {"", "说明：运杂费按30km计", "", "", "", "", "", ""},
  };
  for (int r = 0; r < 9; ++r) g.SetRowTexts(r, rows[static_cast<size_t>(r)]);
  g.SetRowHeight(5, 0);  // hidden, as a report option hides rows
  g.SetCellBackColor(2, 3, 6, 3, 0xC0FFC0);
  g.SetCellForeColor(2, 1, 0xC00000);
  g.SetCellFontName(3, 1, "黑体");
  g.SetCellFontSize(4, 1, 10.5);
  g.SetCellBold(7, 0, 7, 8, true);
  g.SetCellAlignment(7, 1, ui::kAlignRightCenter);
  g.SetCellItalic(8, 1, true);
  g.SetCellForeColor(8, 1, 0x808080);
}
