#include "report/boq/bill_29_30.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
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

using Texts = std::vector<std::string>;

// The list form of an other-cost setting, split whole at "," and "，";
// fields from 1 (element 0 stays empty).
Texts ListFields(const std::string& line) {
  Texts fields{""};
  std::string field;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == ',') {
      fields.push_back(std::move(field));
      field.clear();
      ++i;
    } else if (line.compare(i, 3, "，") == 0) {
      fields.push_back(std::move(field));
      field.clear();
      i += 3;
    } else {
      field += line[i++];
    }
  }
  fields.push_back(std::move(field));
  return fields;
}

const std::string& Field(const Texts& fields, size_t f) {
  if (f >= fields.size()) throw std::out_of_range("the list ends before 合计");
  return fields[f];
}

// A list's entries (five fields each) and the total after its "合计".
struct List {
  std::vector<std::array<std::string, 5>> entries;
  std::string total;
  bool found = false;
};

List ListOfRow(const App& app, int rowId) {
  const ui::Grid& s = const_cast<App&>(app).MainSheet();
  List list;
  for (int r = 1; r < s.Rows(); ++r) {
    if (vb::Val(s.TextView(r, MainSheet::AdjustState)) != 9 ||
        vb::Val(s.TextView(r, MainSheet::RowId)) != rowId ||
        s.TextView(r, MainSheet::QuotaData).empty())
      continue;
    const Texts fields = ListFields(std::string(s.TextView(r, MainSheet::QuotaData)));
    if (vb::Val(Field(fields, 1)) != 3) continue;
    size_t f = 2;
    do {
      list.entries.push_back({Field(fields, f), Field(fields, f + 1), Field(fields, f + 2),
                              Field(fields, f + 3), Field(fields, f + 4)});
      f += 5;
    } while (Field(fields, f) != "合计");
    list.total = Field(fields, f + 2);
    list.found = true;
    return list;
  }
  return list;
}

// An amount cell: "0" empty, a fraction with its leading zero.
std::string CleanAmount(const std::string& text) {
  return LeadingZero(EmptyIfTextZero(text));
}

void Frame(frmdywj& w, const std::string& title, int rows, std::vector<const char*> heads,
           std::vector<int> widths) {
  w.Text8.SetVisible(false);
  w.Combo6.SetText("10");
  WriteTitle(w, title, title);
  ResetReportTable(w);
  ui::Grid& g = w.VSFlexGrid1.grid;
  const int cols = static_cast<int>(heads.size());
  g.SetCols(cols);
  g.SetRows(rows);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  g.SetFontSize(9);
  g.SetRowHeight(0, 400);
  g.SetRowHeightMin(300);
  g.SetWordWrap(true);
  for (int c = 0; c < cols; ++c) {
    g.SetColWidth(c, widths[static_cast<size_t>(c)]);
    g.SetColAlignment(c, ui::kAlignCenterCenter);
    g.SetTextMatrix(0, c, heads[static_cast<size_t>(c)]);
  }
}

// ---- 附09 ----

bool BuildProvisionalSums(frmdywj& w) {
  App& app = w.app();
  return ui::Trap(app.host, "在显示附09 专项暂定金额数据时出错，请点击计算按钮后再试试。",
                  "问题提示", ui::MsgIcon::Information, [&] {
                    const List list = ListOfRow(app, 9);
                    std::vector<Texts> rows;
                    for (const auto& e : list.entries)
                      rows.push_back({e[0], e[1], e[2], CleanAmount(vb::CStr(vb::Val(e[4])))});
                    if (list.found)
                      rows.push_back({"", "", "合计", CleanAmount(vb::CStr(vb::Val(list.total)))});
                    else
                      rows.push_back({"", "", "", ""});
                    const int n = static_cast<int>(rows.size()) + 1;
                    Frame(w, "专项暂定金额汇总表", n,
                          {"清单编号", "项目号", "名    称", "估计金额（元）"},
                          {1000, 1000, 2500, 1500});
                    for (int r = 1; r < n; ++r) w.VSFlexGrid1.grid.SetRowTexts(r, rows[r - 1]);
                    // The sheet the window is on: the one preview and print-this-page take.
                    const int sheet = std::max<int>(1, app.pub.ReportPaging[0]);
                    w.WritePageCaptions(sheet, SheetCount(n, 2, 31));
                  });
}

// ---- 附10 ----

bool BuildDayworkSummary(frmdywj& w) {
  App& app = w.app();
  return ui::Trap(app.host, "在显示附10 计日工数据时出错，请点击计算按钮后再试试。", "问题提示",
                  ui::MsgIcon::Information, [&] {
                    const ui::Grid& s = app.MainSheet();
                    auto amount = [&](int id) {
                      for (int r = 1; r < s.Rows(); ++r)
                        if (vb::Val(s.TextView(r, MainSheet::RowId)) == id)
                          return CleanAmount(std::string(s.TextView(r, MainSheet::Amount)));
                      return std::string();
                    };
                    const Texts amounts{"", amount(12), amount(13), amount(14), amount(11)};
                    static const char* const kLabels[] = {"  计日工：", "    1.劳务", "    2.材料",
                                                          "    3.施工机械",
                                                          "    计日工合计（结转工程项目总价表）"};
                    Frame(w, "计 日 工 汇 总 表", 6, {"名  称", "金额（元）"}, {5000, 1200});
                    ui::Grid& g = w.VSFlexGrid1.grid;
                    for (int r = 1; r <= 5; ++r)
                      g.SetRowTexts(r, Texts{kLabels[r - 1], amounts[r - 1]});
                    WriteSheetCount(w, 1);
                  });
}

// ---- 附10-1 to 附10-3 ----

struct Daywork {
  int rowId, base;
  const char* title;
  const char* message;
  std::vector<const char*> heads;
  std::vector<int> widths;
  const char* subtotal;
  // Layout.
  const char* layout;
  std::vector<const char*> printedHeads;
  std::vector<double> printedWidths;
  int captionSpan;
};

const Daywork kDaywork[] = {
    {12,
     100,
     "计 日 工 劳 务 单 价 表",
     "在显示附10-1 计日工劳务单价时出错，\r\n请点击计算按钮后再试试。",
     {"项目号", "名  称", "估计数量（小时）", "单价（元/小时）", "合计（元）"},
     {1000, 2200, 1000, 1000, 1000},
     "计日工劳务小计（结转计日工汇总表）",
     "ylbg301",
     {"项目号", "名      称", "估计数量（小时）", "单价（元/小时）", "合价（元）"},
     {1200, 3700, 1800, 1680, 1600},
     4},
    {13,
     200,
     "计 日 工 材 料 单 价 表",
     "在显示附10-1 计日工材料单价时出错，\r\n请点击计算按钮后再试试。",
     {"项目号", "名  称", "单  位", "估算数量", "单价（元）", "合计（元）"},
     {800, 1900, 800, 900, 800, 1000},
     "计日工材料小计（结转计日工汇总表）",
     "ylbg302",
     {"项目号", "名      称", "单    位", "估计数量", "单价（元）", "合价（元）"},
     {1200, 2780, 1200, 1600, 1600, 1600},
     5},
    {14,
     300,
     "计 日 工 施 工 机 械 单 价 表",
     "在显示附10-1 计日工施工机械单价时出错，\r\n请点击计算按钮后再试试。",
     {"项目号", "名  称", "估计数量（小时）", "租价（元/小时）", "合计（元）"},
     {1000, 2200, 1000, 1000, 1000},
     "计日工施工机械小计（结转计日工汇总表）",
     "ylbg303",
     {"项目号", "名      称", "估计数量（小时）", "租价（元/小时）", "合价（元）"},
     {1200, 3700, 1800, 1680, 1600},
     4},
};

constexpr int kDayworkRows = 31;  // 29 items and the subtotal under the header

bool BuildDaywork(frmdywj& w, const Daywork& d) {
  App& app = w.app();
  return ui::Trap(app.host, d.message, "问题提示", ui::MsgIcon::Information, [&] {
    const List list = ListOfRow(app, d.rowId);
    const bool material = d.base == 200;
    const int cols = static_cast<int>(d.heads.size());
    // A longer list grows the table; the subtotal stays its last row.
    const int rows = std::max(kDayworkRows, static_cast<int>(list.entries.size()) + 2);
    std::vector<Texts> lines(static_cast<size_t>(rows - 1), Texts(static_cast<size_t>(cols)));
    for (size_t k = 0; k < list.entries.size(); ++k) {
      const auto& e = list.entries[k];
      Texts& l = lines[k];
      l[0] = std::to_string(d.base + static_cast<int>(k) + 1);
      l[1] = e[0];
      int c = 2;
      if (material) l[c++] = e[1];
      l[c++] = e[2];
      l[c++] = e[3];
      l[c] = e[4];
    }
    if (list.found) {
      Texts& last = lines.back();
      last[0] = "";
      last[1] = d.subtotal;
      last[static_cast<size_t>(cols - 1)] = calc::NumberText(vb::Val(list.total));
    }
    for (Texts& l : lines) l.back() = CleanAmount(l.back());
    Frame(w, d.title, rows, d.heads, d.widths);
    for (int r = 1; r < rows; ++r) w.VSFlexGrid1.grid.SetRowTexts(r, lines[r - 1]);
    WriteSheetCount(w, 1);  // one table, however long
  });
}

// ---- layouts ----

void DrawProvisionalSums(FrameDraw& f) {
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  f.Start();
  f.Title(f.w.Text7.Text());
  f.LinesAbove();
  f.Table(4, 32);
  f.Widths({1800, 1800, 4500, 1880});
  f.Emphasis(print::CellRange::Rect(1, 1, 1, 4));
  f.RowTexts(1, {"清单编号", "细 目 号", "名          称", "估计金额（元）"});
  f.doc.SetCellAlign(print::CellRange::Rect(1, 1, 1, 4), kCentre);
  const auto [first, last] = f.Window(g.Rows());
  for (int i = first; i <= last; ++i) f.CopyRow(i, i - 31 * (f.sheet - 1) + 1, g.Cols() - 1);
  f.Aligns(2, 32, {kCentre, kCentre, kCentre, kCentre});
  f.Heights(1, 1, 700);
  f.Heights(2, 32, 390);
  f.Finish();
}

void DrawDayworkSummary(FrameDraw& f) {
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  f.Start();
  f.Title(f.w.Text7.Text());
  f.LinesAbove();
  const int rows = std::max(6, g.Rows());
  f.Table(2, rows);
  f.Widths({7980, 2000});
  f.Emphasis(print::CellRange::Rect(1, 1, 1, 2));
  f.RowTexts(1, {"名          称", "金额（元）"});
  f.doc.SetCellAlign(print::CellRange::Rect(1, 1, 1, 2), kCentre);
  for (int i = 1; i < g.Rows(); ++i) f.CopyRow(i, i + 1, 1);
  f.Aligns(2, rows, {kLeft, kCentre});
  f.Heights(1, 1, 500);
  f.Heights(2, rows, 450);
  f.Finish();
}

void DrawDaywork(FrameDraw& f, const Daywork& d) {
  print::PrintDocument& doc = f.doc;
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  const int cols = static_cast<int>(d.printedHeads.size());
  const int rows = std::max(kDayworkRows, g.Rows());
  f.Start();
  f.Title(f.w.Text7.Text());
  f.LinesAbove();
  f.Table(cols, rows);
  for (int c = 1; c <= cols; ++c)
    doc.SetColWidth(print::CellRange::Col(c), d.printedWidths[static_cast<size_t>(c - 1)]);
  f.Emphasis(print::CellRange::Rect(1, 1, 1, cols));
  for (int c = 1; c <= cols; ++c)
    doc.SetCellText(print::CellRange::Cell(1, c), d.printedHeads[static_cast<size_t>(c - 1)]);
  const int lastLine = g.Rows() - 1;
  for (int i = 1; i <= lastLine; ++i) {
    const double v = vb::Val(g.TextView(i, 0));
    if (v >= d.base && (d.base == 300 || v < d.base + 100)) f.CopyRow(i, i + 1, g.Cols() - 1);
  }
  doc.SetColSpan(print::CellRange::Rect(rows, 1, rows, d.captionSpan), d.captionSpan);
  doc.SetCellText(print::CellRange::Cell(rows, 1), d.subtotal);
  doc.SetCellText(print::CellRange::Cell(rows, cols),
                  lastLine >= 1 ? vb::Val(g.TextView(lastLine, g.Cols() - 1)) : 0.0);
  doc.SetCellFontBold(print::CellRange::Cell(rows, cols), true);
  doc.SetCellAlign(print::CellRange::Rect(1, 1, rows, cols), kCentre);
  f.Heights(1, 1, 500);
  f.Heights(2, rows, 420);
  f.Finish();
}

}  // namespace

void RegisterProvisionalAndDayworkReports(ReportProcedures& procs) {
  procs.SetBuilder("xd29bg", [](frmdywj& w) { return BuildProvisionalSums(w); });
  procs.SetBuilder("xd30bg", [](frmdywj& w) { return BuildDayworkSummary(w); });
  procs.SetLayout("ylbg29", [](frmdyyl& v) { return DrawFrame(v, "ylbg29", DrawProvisionalSums); });
  procs.SetLayout("ylbg30", [](frmdyyl& v) { return DrawFrame(v, "ylbg30", DrawDayworkSummary); });
  const char* const builders[] = {"xd301bg", "xd302bg", "xd303bg"};
  for (size_t i = 0; i < 3; ++i) {
    const Daywork& d = kDaywork[i];
    procs.SetBuilder(builders[i], [&d](frmdywj& w) { return BuildDaywork(w, d); });
    procs.SetLayout(d.layout, [&d](frmdyyl& v) {
      return DrawFrame(v, d.layout, [&d](FrameDraw& f) { DrawDaywork(f, d); });
    });
  }
}

}  // namespace report::bill
