#pragma once
// A sample report for the report window and its preview: 03表 built as a
// table of `rows` data rows (32 to a sheet) and laid out one sheet at a time
// with the page furniture, each sheet showing its own rows.

#include <string>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/page_furniture.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace sample {

inline void RegisterSampleReport(App& app, int rows) {
  report::ReportProcedures& procs = app.ReportProcs();
  procs.SetBuilder("xd03bg", [rows](frmdywj& w) {
    report::ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    g.SetCols(20);
    g.SetRows(rows + 1);
    const char* heads[] = {"序号", "工程名称", "单位", "数量", "单价", "合价"};
    for (int c = 0; c < 6; ++c) g.SetTextMatrix(0, c, heads[c]);
    for (int r = 1; r <= rows; ++r) {
      g.SetTextMatrix(r, 0, std::to_string(r));
      g.SetTextMatrix(r, 1, "土方开挖 " + std::to_string(r));
      g.SetTextMatrix(r, 2, "m3");
      g.SetTextMatrix(r, 3, std::to_string(r * 10));
      g.SetTextMatrix(r, 4, "12.5");
      g.SetTextMatrix(r, 5, vb::CStr(r * 125.0));
      g.SetTextMatrix(r, 19, r % 3 == 0 ? "18" : "");
    }
    w.Label2.SetCaption("建筑安装工程费计算表");
    w.Text7.SetText("建筑安装工程费计算表");
    w.app().pub.ReportPaging[0] = 1;
    w.WritePageCaptions(1, (rows - 1) / 32 + 1);
    return true;
  });
  procs.SetLayout("ylb3", [](frmdyyl& v) {
    frmdywj& w = v.Report();
    print::PrintDocument& d = v.vp.doc;
    const report::PageInputs in = v.Inputs();
    const ui::Grid& g = w.VSFlexGrid1.grid;
    const int sheet = w.app().pub.ReportPaging[0];
    const int first = (sheet - 1) * 32 + 1;
    const int last = std::min(g.Rows() - 1, sheet * 32);
    d.Clear();
    d.orientation = print::Orientation::Landscape;
    report::StartSheet(d, in, w.Text7.Text(), 6, last - first + 2);
    const double widths[] = {700, 4200, 800, 1400, 1400, 1800};
    for (int c = 0; c < 6; ++c) {
      d.SetColWidth(print::CellRange::Col(c + 1), widths[c] * v.PaperScale);
      d.SetCellText(print::CellRange::Cell(1, c + 1), g.TextMatrix(0, c));
    }
    for (int r = first; r <= last; ++r)
      for (int c = 0; c < 6; ++c)
        d.SetCellText(print::CellRange::Cell(r - first + 2, c + 1), g.TextMatrix(r, c));
    d.SetRowHeight(print::CellRange::Rows(1, last - first + 2), 260);
    d.EndTable();
    report::Footer(d, in);
    d.EndDoc();
    v.Text1.SetText(std::to_string(sheet));
    return true;
  });
}

}  // namespace sample
