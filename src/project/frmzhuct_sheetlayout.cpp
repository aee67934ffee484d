// The layout of the project sheet: columns, headers, alignment, row heights
// and the wording that differs between budgets and bills of quantities.

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/project_file.h"

namespace {

constexpr std::array<const char*, MainSheet::ColumnCount> kHeaders = {
    "项号",     "目号",       "节号",     "项目节或定额名称", "定额号",   "单位",     "数量",
    "费率号",   "序号",       "标识号",   "调整情况",         "定额情况", "措施费",   "现场经费",
    "间接费",   "工程施工费", "单价",     "概预算金额",       "定额数量", "调整说明", "计算式",
    "定额抽换", "定额组合",   "定额数据", "预算价",           "备注",     "六费",     "装置设备",
    "备份2",    "备份3",      "备份4"};
constexpr std::array<const char*, 3> kBillHeaders = {"章号", "节号", "小节号"};

// Widths of the visible columns at the program's first layout; later layouts
// keep what the user made of them.
constexpr std::array<int, MainSheet::ColumnCount> kFirstWidths = {
    720,  700, 700, 3500, 900, 900, 1000, 1300, 0, 0, 0, 0, 0, 0, 0, 1200,
    1100, 0,   0,   900,  0,   0,   0,    0,    0, 0, 0, 0, 0, 0, 0};

bool KeptWidth(int c) {
  return c <= 7 || (c >= 12 && c <= 17);
}

void WriteKindWording(frmzhuct& f, int kind) {
  if (kind == 1) {
    f.cdycm.SetCaption("隐藏目");
    f.cdycj.SetCaption("隐藏节");
    f.cdtjx.SetCaption("添加项目");
    f.yjcdtjx.SetCaption("添加项目");
    f.Toolbar2.Buttons(3).SetCaption("项目");
    f.Toolbar2.Buttons(3).SetToolTipText("添加项目");
    f.cdycbfe.SetEnabled(true);
    f.cdycbfe.SetChecked(true);
    f.cdxjqjjh.SetEnabled(false);
  } else if (kind == 3) {
    f.cdycm.SetCaption("隐藏节");
    f.cdycj.SetCaption("隐藏小节");
    f.cdtjx.SetCaption("添加清单");
    f.yjcdtjx.SetCaption("添加清单");
    f.Toolbar2.Buttons(3).SetCaption("清单");
    f.Toolbar2.Buttons(3).SetToolTipText("添加清单");
    f.cdycbfe.SetEnabled(false);
    f.cdycbfe.SetChecked(true);
    f.cdxjqjjh.SetCaption("小节前加节号");
    f.cdxjqjjh.SetEnabled(true);
  }
}

// A freshly read sheet mostly has what this gives already: only what differs
// is written, so that a long sheet is not rebuilt cell by cell, and the rows
// the reader marked `settled` (by row) are passed by.
void AlignRows(App& app, const std::vector<bool>& settled) {
  ui::Grid& g = app.MainSheet();
  const auto& p = app.pub;
  const bool passBy = settled.size() == static_cast<std::size_t>(g.Rows());
  const bool markable = p.ProjectKind == 3 && p.ProjectSubKind != 88;
  for (int r = 1; r < g.Rows(); ++r) {
    if (passBy && settled[static_cast<std::size_t>(r)]) continue;
    char serial[16];
    const auto written = std::to_chars(serial, serial + sizeof serial, r);
    const std::string_view serialText(serial, static_cast<std::size_t>(written.ptr - serial));
    if (g.TextView(r, MainSheet::SerialNo) != serialText)
      g.SetTextMatrix(r, MainSheet::SerialNo, std::string(serialText));
    int align = -1;
    if (!g.TextView(r, MainSheet::PartNo).empty()) align = p.LevelAlign1;
    if (!g.TextView(r, MainSheet::ItemNo).empty()) align = p.LevelAlign2;
    if (!g.TextView(r, MainSheet::SectionNo).empty()) align = p.LevelAlign3;
    const bool quota = projectfile::CellValue(g.TextView(r, MainSheet::QuotaNo)) >= 10000;
    if (quota) align = p.LevelAlign4;
    if (align >= 0 && g.CellOwnAlignment(r, MainSheet::Name) != align)
      g.SetCellAlignment(r, MainSheet::Name, align);
    g.SetRowHeight(r, p.RowHeightSetting);
    // A bill's 专项暂定金额 marks are its own, read back from its file; a box
    // anywhere else is none.
    if (g.CellChecked(r, MainSheet::SectionNo) != ui::CellCheck::None && !(markable && !quota))
      g.SetCellChecked(r, MainSheet::SectionNo, ui::CellCheck::None);
  }
}

}  // namespace

void frmzhuct::Qdsbgsz() {
  // Rows the reader just left as this layout leaves them, while the height
  // and the level alignments are still those it gave them.
  std::vector<bool> settled = std::move(settledRows_);
  settledRows_.clear();
  const auto& p = app.pub;
  if (p.RowHeightSetting != projectfile::kReadRowHeight ||
      settledAligns_ !=
          std::array<int16_t, 4>{p.LevelAlign1, p.LevelAlign2, p.LevelAlign3, p.LevelAlign4})
    settled.clear();
  ui::Trap(app.host, "在设置表格格式时出错，请再试试。", [&] {
    const int kind = app.pub.ProjectKind;
    ui::Grid& g = app.MainSheet();
    ProgressBar1.SetVisible(false);
    WriteKindWording(*this, kind);
    cdtjzxzdj.SetEnabled(kind == 3 && app.pub.ProjectSubKind != 88);
    cdycxm.SetCaption("隐藏定额");
    cdycbfe.SetCaption("隐藏部分二");
    cdycm.SetChecked(true);
    cdycj.SetChecked(true);
    cdycxm.SetChecked(true);

    g.SetCols(MainSheet::ColumnCount);
    for (int c = 0; c < MainSheet::ColumnCount; ++c) {
      if (!KeptWidth(c))
        g.SetColWidth(c, kFirstWidths[c]);
      else if (MainLoadDone == 0)
        g.SetColWidth(c, kFirstWidths[c]);
    }
    g.SetRowHeight(0, 350);
    for (int c = 0; c < MainSheet::ColumnCount; ++c) {
      const bool bill = kind == 3 && c < static_cast<int>(kBillHeaders.size());
      g.SetTextMatrix(0, c, bill ? kBillHeaders[c] : kHeaders[c]);
    }
    // A bill has no budget amount, whatever a display setting showed.
    if (kind == 3) g.SetColWidth(MainSheet::EstimateAmount, 0);

    for (int c = 0; c <= MainSheet::Unit; ++c) g.SetColAlignment(c, ui::kAlignCenterCenter);
    g.SetCellAlignment(0, 0, 0, MainSheet::ColumnCount - 1, ui::kAlignCenterCenter);
    AlignRows(app, settled);

    if (kind == 1) StatusBar1.Panels(4).SetText("选定各项，再添加项目节");
    if (kind == 3) StatusBar1.Panels(4).SetText("选定章号，再添加节小节");
    ClearRowUndo();
  });
}
