// The layouts of the unit-price analysis tables whose builders belong to the
// bill and item reports: 附04, 附06, 附07 and 附08.

#include <string>
#include <vector>

#include "common/app.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"

namespace report::tables {

namespace {

using print::CellRange;

std::string Blanks(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// A landscape analysis sheet under one header row, scaled on A3, its
// header at size 8 on A4; the sheet number is taken as it stands.
struct WideSheet {
  std::string message;
  int cols, rows;
  std::vector<double> widths;
  std::vector<std::string> heads;  // empty: the report table's row 0
  std::vector<int> aligns;         // body codes; 0 keeps the column default
  double headHeight, bodyHeight;
};

bool DrawWide(frmdyyl& v, const WideSheet& s) {
  SheetFrame f{.message = LaterMessage(s.message),
               .guard = false,
               .orientation = print::Orientation::Landscape,
               .cols = s.cols,
               .rows = s.rows,
               .widths = s.widths,
               .scale = true};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    const double scale = v.PaperScale;
    d.SetRowHeight(CellRange::Row(1), s.headHeight * scale);
    d.SetRowHeight(CellRange::Rows(2, s.rows), s.bodyHeight * scale);
    if (v.Report().Option14.Value()) d.SetCellFontSize(CellRange::Rect(1, 1, 1, s.cols), 8);
    if (s.heads.empty())
      CopyRows(d, g, 0, 0, 1, Identity(s.cols));
    else
      for (int c = 1; c <= s.cols; ++c)
        d.SetCellText(CellRange::Cell(1, c), s.heads[static_cast<size_t>(c - 1)]);
    d.SetColAlign(CellRange::Cols(1, s.cols), 7);
    for (int c = 1; c <= s.cols; ++c)
      if (const int a = s.aligns[static_cast<size_t>(c - 1)]; a != 0)
        d.SetCellAlign(CellRange::Rect(2, c, s.rows, c), a);
    const auto [first, last] = SheetWindow(v);
    CopyRows(d, g, first, last, 2, Identity(s.cols));
  });
}

bool ylbg24(frmdyyl& v) {
  return DrawWide(v, {.message = "预览数据核对表时发生错误",
                      .cols = 10,
                      .rows = 31,
                      .widths = {697, 640, 640, 3200, 1300, 900, 2000, 1700, 2900, 1022},
                      .heads = {},
                      .aligns = {7, 7, 7, 6, 7, 7, 6, 6, 6, 6},
                      .headHeight = 320,
                      .bodyHeight = 300});
}

bool ylbg26(frmdyyl& v) {
  return DrawWide(
      v, {.message = "预览单价分析表1时发生错误",
          .cols = 13,
          .rows = 33,
          .widths = {900, 3000, 800, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1300, 1000},
          .heads = {"编号", "项 目 名 称", "单位", "工程量", "人工费", "材料费", "机械费",
                    "工料机合计", "综合费费率（%）", "综合费", "摊销费", "合计", "单价"},
          .aligns = {0, 6, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
          .headHeight = 500,
          .bodyHeight = 284});
}

// 附07: one item per sheet, its number taken from the item list.
bool ylbg27(frmdyyl& v) {
  frmdywj& w = v.Report();
  auto& paging = w.app().pub.ReportPaging;
  paging[0] = static_cast<int16_t>(ItemSheet(w.Combo8));
  SheetFrame f{.message = LaterMessage("预览单价分析表2时发生错误"),
               .guard = false,
               .orientation = print::Orientation::Landscape,
               .cols = 12,
               .rows = 33,
               .headerRows = 3,
               .widths = {1000, 3900, 800, 1000, 1000, 1000, 1000, 1000, 1200, 900, 1200, 1000},
               .scale = true};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    auto cell = [&](int c) { return g.Rows() > 1 && c < g.Cols() ? g.TextMatrix(1, c) : ""; };
    d.SetColSpan(CellRange::Cell(1, 1), 12);
    d.SetCellText(CellRange::Cell(1, 1), "项目编号：" + cell(0));
    d.SetColSpan(CellRange::Cell(2, 1), 12);
    d.SetRowBorder(CellRange::Cell(2, 1), 0);
    d.SetCellText(CellRange::Cell(2, 1), "项目名称：" + cell(1) + Blanks(28) + "单位：" + cell(2) +
                                             Blanks(27) + "建安费：" + cell(10) + "元" +
                                             Blanks(28) + "单价：" + cell(11) + "元");
    const char* heads[] = {"清单编号",      "分 项 名 称", "单位",         "工程量",
                           "人工费",        "材料费",      "机械费",       "工料机合计",
                           "综合费率（%）", "综合费",      "建安费（元）", "单价（元）"};
    for (int c = 1; c <= 12; ++c) d.SetCellText(CellRange::Cell(3, c), heads[c - 1]);
    // An item of more than 30 rows flows past the table; the rows that fit are drawn.
    CopyRows(d, g, 2, std::min(g.Rows() - 1, 31), 4, Identity(12));
    d.SetColAlign(CellRange::Cols(1, 12), 7);
    d.SetCellAlign(CellRange::Rect(1, 1, 2, 12), 6);
    for (int c = 1; c <= 12; ++c)
      d.SetCellAlign(CellRange::Rect(4, c, 33, c), c == 2 ? 6 : (c == 1 || c == 3) ? 7 : 8);
    const double scale = v.PaperScale;
    d.SetRowHeight(CellRange::Row(1), 310 * scale);
    d.SetRowHeight(CellRange::Rows(2, 33), 284 * scale);
    if (w.Option14.Value()) d.SetCellFontSize(CellRange::Rect(1, 1, 3, 12), 8);
  });
}

// 附08: an item in sub-pages of 32 rows under its two item lines.
bool ylbg281(frmdyyl& v) {
  SheetFrame f{.message = "单价分析表3预览出错，请您检查后再试",
               .title = "出错提示",
               .guard = false,
               .cols = 7,
               .rows = 35,
               .headerRows = 3,
               .widths = {900, 3500, 700, 1300, 1100, 1500, 1000}};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    auto cell = [&](int c) { return g.Rows() > 1 && c < g.Cols() ? g.TextMatrix(1, c) : ""; };
    d.SetColSpan(CellRange::Cell(1, 1), 7);
    d.SetCellText(CellRange::Cell(1, 1), "清单编号：" + cell(0) + Blanks(22) + "单位：" + cell(2) +
                                             Blanks(22) + "数量：" + cell(3));
    d.SetColSpan(CellRange::Cell(2, 1), 7);
    d.SetCellText(CellRange::Cell(2, 1), "分项名称：" + cell(1) + Blanks(29) + "单价：" + cell(4));
    d.SetCellAlign(CellRange::Rows(1, 2), 6);
    const char* heads[] = {"代号",   "工料机名称", "单位",  "数  量",
                           "单  价", "合价（元）", "备  注"};
    for (int c = 1; c <= 7; ++c) d.SetCellText(CellRange::Cell(3, c), heads[c - 1]);
    d.SetCellAlign(CellRange::Row(3), 7);
    CopyRows(d, g, v.SubPageFirstRow, v.SubPageLastRow, 4, Identity(7));
    const int align[] = {7, 6, 7, 8, 8, 8, 8};
    for (int c = 1; c <= 7; ++c) d.SetCellAlign(CellRange::Rect(4, c, 35, c), align[c - 1]);
    d.SetRowHeight(CellRange::Rows(1, 2), 380);
    d.SetRowHeight(CellRange::Row(3), 390);
    d.SetRowHeight(CellRange::Rows(4, 35), 370);
  });
}

bool ylbg28(frmdyyl& v) {
  return FirstSubPage(v, "预览单价分析表8时发生错误", ylbg281);
}

// ---- 附03: two quotas side by side, in sub-pages of 34 rows ----

// No row past the table's 40th: the total line is drawn where it falls.
bool ylbg231(frmdyyl& v) {
  SheetFrame f{.message = "分项工程预算表（分项）预览出错，请您检查后再试",
               .title = "出错提示",
               .guard = false,
               .cols = 10,
               .rows = 40,
               .headerRows = 6,
               .widths = {400, 2400, 570, 936, 830, 889, 1088, 830, 889, 1088}};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    d.SetRowSpan(CellRange::Cell(1, 1), 6);
    d.SetCellText(CellRange::Cell(1, 1), "序\r\n\r\n\r\n号");
    const char* heads[] = {"工    程    项    目", "工    程    细    目", "定    额    单    位",
                           "工    程    数    量", "定    额    表    号"};
    for (int k = 1; k <= 5; ++k) {
      for (int c : {2, 5, 8}) d.SetColSpan(CellRange::Cell(k, c), 3);
      d.SetCellText(CellRange::Cell(k, 2), heads[k - 1]);
      if (k - 1 < g.Rows()) {
        d.SetCellText(CellRange::Cell(k, 5), g.Cols() > 4 ? g.TextMatrix(k - 1, 4) : "");
        d.SetCellText(CellRange::Cell(k, 8), g.Cols() > 7 ? g.TextMatrix(k - 1, 7) : "");
      }
    }
    const char* row6[] = {"工 料 机 名 称", "单位",  "单价(元)", "定 额",   "数 量",
                          "金额(元)",       "定 额", "数 量",    "金额(元)"};
    for (int c = 2; c <= 10; ++c) d.SetCellText(CellRange::Cell(6, c), row6[c - 2]);
    d.SetColAlign(CellRange::Cols(1, 10), 7);
    d.SetCellAlign(CellRange::Rect(7, 2, 40, 2), 6);
    d.SetCellAlign(CellRange::Rect(7, 4, 40, 10), 8);
    d.SetRowHeight(CellRange::Rows(1, 40), 337);
    CopyRows(d, g, v.SubPageFirstRow, std::min(v.SubPageLastRow, v.SubPageFirstRow + 33), 7,
             Identity(10));
  });
}

bool ylbg23(frmdyyl& v) {
  return FirstSubPage(v, "预览分项工程预算表（分项）时发生错误", ylbg231);
}

// ---- 附14, 附15, 附16: one item per sheet in sub-pages of 32 rows ----

SheetFrame AnalysisFrame(const char* message, int cols, std::vector<double> widths) {
  return {.message = message,
          .title = "出错提示",
          .guard = false,
          .cols = cols,
          .rows = 35,
          .headerRows = 3,
          .widths = std::move(widths)};
}

std::string ItemCell(const ui::Grid& g, int c) {
  return g.Rows() > 1 && c < g.Cols() ? g.TextMatrix(1, c) : "";
}

// Report row r of the sub-page into table row r - first + 4, report column c
// into table column map[c].
void CopySubPage(frmdyyl& v, print::PrintDocument& d, const ui::Grid& g,
                 const std::vector<int>& map) {
  for (int r = v.SubPageFirstRow; r <= v.SubPageLastRow && r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols() && c < static_cast<int>(map.size()); ++c)
      d.SetCellText(CellRange::Cell(r - v.SubPageFirstRow + 4, map[static_cast<size_t>(c)]),
                    g.TextMatrix(r, c));
}

bool ylbg411(frmdyyl& v) {
  const SheetFrame f = AnalysisFrame("工程单价分析表预览出错，请您检查后再试", 7,
                                     {900, 3500, 1300, 700, 1100, 1200, 1300});
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    d.SetCellText(CellRange::Cell(1, 1), "项目号");
    d.SetCellText(CellRange::Cell(1, 2), ItemCell(g, 0));
    d.SetCellText(CellRange::Cell(1, 3), "名称");
    d.SetColSpan(CellRange::Cell(1, 4), 4);
    d.SetCellText(CellRange::Cell(1, 4), ItemCell(g, 1));
    d.SetColSpan(CellRange::Cell(2, 1), 3);
    d.SetCellText(CellRange::Cell(2, 1),
                  "单位：" + ItemCell(g, 3) + Blanks(8) + "数量：" + ItemCell(g, 2));
    const char* row2[] = {"单价", nullptr, "总价", nullptr};
    for (int i = 0; i < 4; ++i)
      d.SetCellText(CellRange::Cell(2, 4 + i), row2[i] ? row2[i] : ItemCell(g, i == 1 ? 4 : 5));
    const char* heads[] = {"代号", "项目名称", "数量", "单位", "单价", "合价（元）", "备注"};
    for (int c = 1; c <= 7; ++c) d.SetCellText(CellRange::Cell(3, c), heads[c - 1]);
    d.SetCellAlign(CellRange::Rect(1, 1, 3, 7), 7);
    CopySubPage(v, d, g, {1, 2, 3, 4, 5, 6, 7});
    const int align[] = {7, 6, 8, 7, 8, 8, 8};
    for (int c = 1; c <= 7; ++c) d.SetCellAlign(CellRange::Rect(4, c, 35, c), align[c - 1]);
    d.SetRowHeight(CellRange::Rows(1, 2), 370);
    d.SetRowHeight(CellRange::Row(3), 390);
    d.SetRowHeight(CellRange::Rows(4, 35), 370);
  });
}

bool ylbg41(frmdyyl& v) {
  return FirstSubPage(v, "预览工程单价分析表时发生错误", ylbg411);
}

// An unknown or empty variant draws as the default one.
bool ylbg421(frmdyyl& v) {
  frmdywj& w = v.Report();
  const int variant = vb::ToIntegerOr<int>(vb::Val(vb::Trim(w.Combo1.Text())), 0);
  const bool exchanged = variant == 1 || variant == 3;
  const bool headerShown = !(variant >= 1 && variant <= 3);
  const SheetFrame f = AnalysisFrame("工程单价分析表预览出错，请您检查后再试", 7,
                                     {900, 3500, 700, 1100, 1300, 1200, 1300});
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    d.SetCellText(CellRange::Cell(1, 1), "编号");
    d.SetColSpan(CellRange::Cell(1, 2), 2);
    d.SetCellText(CellRange::Cell(1, 2), ItemCell(g, 0));
    d.SetCellText(CellRange::Cell(1, 4), "单位");
    d.SetCellText(CellRange::Cell(1, 5), ItemCell(g, 2));
    d.SetCellText(CellRange::Cell(1, 6), "单价");
    d.SetCellText(CellRange::Cell(1, 7), ItemCell(g, 3));
    d.SetCellText(CellRange::Cell(2, 1), "名称");
    d.SetColSpan(CellRange::Cell(2, 2), 2);
    d.SetCellText(CellRange::Cell(2, 2), ItemCell(g, 1));
    d.SetCellText(CellRange::Cell(2, 4), "说明");
    d.SetColSpan(CellRange::Cell(2, 5), 3);
    d.SetCellText(CellRange::Cell(2, 5), vb::Trim(w.Label4.Caption()));
    d.SetCellAlign(CellRange::Rect(1, 1, 3, 7), 7);
    const std::vector<int> map =
        exchanged ? std::vector<int>{1, 2, 3, 5, 4, 6, 7} : std::vector<int>{1, 2, 3, 4, 5, 6, 7};
    for (int c = 0; c < 7 && c < g.Cols(); ++c)
      d.SetCellText(CellRange::Cell(3, map[static_cast<size_t>(c)]), g.TextMatrix(0, c));
    CopySubPage(v, d, g, map);
    const int align[] = {7, 6, 7, 8, 8, 8, 8};
    for (int c = 1; c <= 7; ++c) d.SetCellAlign(CellRange::Rect(4, c, 35, c), align[c - 1]);
    d.SetRowHeight(CellRange::Rows(1, 2), headerShown ? 370 : 0);
    d.SetRowHeight(CellRange::Rows(3, 35), 370);
  });
}

bool ylbg42(frmdyyl& v) {
  return FirstSubPage(v, "预览工程单价分析表时发生错误", ylbg421);
}

bool ylbg431(frmdyyl& v) {
  frmdywj& w = v.Report();
  const bool other = w.Check22.Value() == 1;
  SheetFrame f = AnalysisFrame("在预览工程单价分析表时出错，请您检查后再试", 8,
                               {900, 900, 2700, 1000, 1000, 1100, 1200, 1200});
  f.boldHeader = false;  // the heading row stays regular
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    if (w.Check21.Value() == 1) d.SetCellFontBold(CellRange::Rows(1, 2), true);
    auto put = [&](int r, int c, int span, const std::string& text) {
      if (span > 1) d.SetColSpan(CellRange::Cell(r, c), span);
      d.SetCellText(CellRange::Cell(r, c), text);
    };
    if (!other) {
      put(1, 1, 2, "项目编号");
      put(1, 3, 1, ItemCell(g, 0));
      put(1, 4, 1, "单位");
      put(1, 5, 1, ItemCell(g, 3));
      put(1, 6, 1, "单价");
      put(1, 7, 2, ItemCell(g, 4));
      put(2, 1, 2, "项目名称");
      put(2, 3, 1, ItemCell(g, 1));
      put(2, 4, 1, "内容");
      put(2, 5, 4, vb::Trim(w.Label4.Caption()));
      d.SetCellAlign(CellRange::Rect(1, 1, 2, 7), 7);
    } else {
      put(1, 1, 2, "工程或费用名称：");
      put(1, 3, 2, ItemCell(g, 1));
      put(1, 5, 2, "综合单价(元)：");
      put(1, 7, 2, ItemCell(g, 4));
      const int align[] = {7, 7, 6, 6, 7, 7, 6, 6};
      for (int c = 1; c <= 8; ++c) d.SetCellAlign(CellRange::Cell(1, c), align[c - 1]);
    }
    for (int r = 3; r <= 35; ++r) d.SetColSpan(CellRange::Cell(r, 2), 2);
    const char* heads[] = {"序号", "工料名称", "", "单位", "单价", other ? "工料定额" : "工料数量",
                           "合价", "备注"};
    for (int c = 1; c <= 8; ++c) d.SetCellText(CellRange::Cell(3, c), heads[c - 1]);
    d.SetCellAlign(CellRange::Row(3), 7);
    CopySubPage(v, d, g, {1, 2, 6, 4, 5, 7, 8});
    const int align[] = {7, other ? 7 : 6, other ? 7 : 6, 7, 8, 8, 8, 8};
    for (int c = 1; c <= 8; ++c) d.SetCellAlign(CellRange::Rect(4, c, 35, c), align[c - 1]);
    d.SetRowHeight(CellRange::Rows(1, 2), other ? 0 : 370);
    d.SetRowHeight(CellRange::Row(3), 390);
    d.SetRowHeight(CellRange::Rows(4, 35), 370);
  });
}

bool ylbg43(frmdyyl& v) {
  return FirstSubPage(v, "预览项目单价分析表时发生错误", ylbg431);
}

}  // namespace

void RegisterItemLayouts(ReportProcedures& procs) {
  procs.SetLayout("ylbg23", ylbg23);
  procs.SetLayout("ylbg231", ylbg231);
  procs.SetLayout("ylbg24", ylbg24);
  procs.SetLayout("ylbg26", ylbg26);
  procs.SetLayout("ylbg27", ylbg27);
  procs.SetLayout("ylbg28", ylbg28);
  procs.SetLayout("ylbg281", ylbg281);
  procs.SetLayout("ylbg41", ylbg41);
  procs.SetLayout("ylbg42", ylbg42);
  procs.SetLayout("ylbg43", ylbg43);
  procs.SetLayout("ylbg411", ylbg411);
  procs.SetLayout("ylbg421", ylbg421);
  procs.SetLayout("ylbg431", ylbg431);
}

}  // namespace report::tables
