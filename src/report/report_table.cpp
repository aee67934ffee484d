#include "report/report_table.h"

#include "platform/grid.h"
#include "report/frmdywj.h"

namespace report {

void ResetReportTable(frmdywj& window) {
  ResetReportTable(window.VSFlexGrid1.grid);
}

void ResetReportTable(ui::Grid& t) {
  t.BeginUpdate();
  t.Clear();
  for (int c = 0; c < t.Cols(); ++c) {
    t.SetColWidth(c, t.DefaultColWidth());
    t.SetColAlignment(c, ui::kAlignGeneral);
    t.SetMergeCol(c, false);
  }
  for (int r = 0; r < t.Rows(); ++r) {
    t.SetRowHeight(r, t.DefaultRowHeight());
    t.SetMergeRow(r, false);
  }
  t.SetMergeCells(kReportTableMergeMode);
  t.SetRowHeightMin(0);
  t.SetWordWrap(false);
  t.SetFontSize(kReportTableFontSize);
  t.EndUpdate();
}

}  // namespace report
