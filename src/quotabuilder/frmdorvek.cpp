#include "quotabuilder/frmdorvek.h"

#include <algorithm>
#include <utility>

#include "platform/trap.h"
#include "platform/vb.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdezhc.h"
#include "quotabuilder/frmgljsj.h"

namespace {

struct Column {
  const char* header;
  int width;
};

// Headers and widths of the three grids; further columns are hidden.
const Column kResourceColumns[] = {{"序号", 600},     {"代号", 800},   {"工料机名称", 2500},
                                   {"单位", 800},     {"参考价", 900}, {"区别", 800},
                                   {"机械数据", 1200}};
const Column kQuotaColumns[] = {{"序号", 600},      {"代号", 800},     {"定额名称", 2500},
                                {"定额数量", 800},  {"定额单位", 900}, {"定额数据", 1500},
                                {"定额说明", 1200}, {"修改数据", 1500}};
const Column kCombinationColumns[] = {{"序号", 600},       {"代号", 800},
                                      {"定额名称", 2500},  {"定额组合1", 1200},
                                      {"定额组合2", 1200}, {"定额组合3", 1200}};

template <size_t N>
void LayOut(ui::Grid& g, const Column (&columns)[N], bool centreAllButName) {
  g.SetCols(10);
  if (g.Rows() < 1) g.SetRows(10);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  for (int c = 0; c < 10; ++c) {
    const bool listed = c < static_cast<int>(N);
    g.SetTextMatrix(0, c, listed ? columns[c].header : "");
    g.SetColWidth(c, listed ? columns[c].width : 0);
    const bool centred = centreAllButName ? c != 2 : (c <= 1 || c == 3 || c == 4);
    g.SetColAlignment(c, centred ? ui::kAlignCenterCenter : ui::kAlignGeneral);
  }
  g.SetCellAlignment(0, 0, 0, 9, ui::kAlignCenterCenter);
}

// The text columns that take what the window has beyond the listed widths,
// so that names, quota data and notes are read whole on a wide screen.
const int kResourceGrowing[] = {2, 6};
const int kQuotaGrowing[] = {2, 5, 6, 7};
const int kCombinationGrowing[] = {2};

// Room the grid's frame and vertical scroll bar take from its width.
constexpr int kGridFrame = 360;

template <size_t N, size_t K>
void FitColumns(ui::Grid& g, int gridWidth, const Column (&columns)[N], const int (&growing)[K]) {
  int listed = 0, grown = 0;
  for (const Column& c : columns) listed += c.width;
  for (int c : growing) grown += columns[c].width;
  const int extra = std::max(0, gridWidth - kGridFrame - listed);
  for (int c : growing)
    g.SetColWidth(c, columns[c].width + static_cast<int>(static_cast<long long>(extra) *
                                                         columns[c].width / grown));
}

void AllTexts(const ui::Grid& g, std::vector<std::string>& out) {
  out.clear();
  out.reserve(static_cast<size_t>(g.Rows()) * static_cast<size_t>(g.Cols()) + 1);
  out.push_back(std::to_string(g.Rows()));
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(r, c));
}

}  // namespace

frmdorvek::frmdorvek(ui::Host& host, std::filesystem::path programFolder)
    : Form("frmdorvek"), host_(host), folder_(std::move(programFolder)) {
  SetCaption("dorvek");
  SetWindowState(2);
  Move(0, 0, 12000, 9000);
  SSTab1.SetTabCaption(0, "工料机");
  SSTab1.SetTabCaption(1, "定额数据");
  SSTab1.SetTabCaption(2, "定额组合");
  SSTab1.SetTabCaption(3, "其他选项");
  SSTab1.Move(40, 620, 11840, 7440);
  for (ui::GridControl* g : {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3}) {
    g->Move(100, 400, 11640, 6840);
    g->grid.SetRows(10);
    g->grid.SetCols(10);
    g->grid.SetFixedRows(1);
    g->grid.SetFixedCols(1);
  }
  StatusBar1.AddPanel("", "", 0).SetWidth(2400);
  StatusBar1.AddPanel("", "", 0).SetAutoSize(1);
  BuildToolbarAndMenus();
  WireEvents();
  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  QueryUnload.connect([this](bool& cancel, ui::UnloadMode) { CheckAndClose(cancel); });
}

frmdorvek::~frmdorvek() = default;

ui::Grid& frmdorvek::Grid(int page) {
  switch (page) {
    case 0:
      return VSFlexGrid1.grid;
    case 1:
      return VSFlexGrid2.grid;
    default:
      return VSFlexGrid3.grid;
  }
}

void frmdorvek::BuildToolbarAndMenus() {
  Toolbar1.SetStyle(1);
  const char* keys[] = {"保存",   "打开",   "", "剪切", "复制", "粘贴", "",
                        "插入行", "删除行", "", "编辑", "",     "退出"};
  for (const char* key : keys) {
    if (*key == '\0') {
      Toolbar1.AddButton({}, {}, ui::ButtonStyle::Separator);
    } else {
      Toolbar1.AddButton(key, key).SetToolTipText(key);
    }
  }
}

void frmdorvek::Form_Load() {
  SSTab1.SetTabVisible(3, false);
  LayOutGrids();
  Form_Resize();  // the grids' text columns take the window's width
  RecoverLibrary();
  const platform::Result loaded = quotabuilder::StartupLoad(m, folder_);
  resourcesLoaded_ = loaded.ok;
  if (!loaded)
    host_.MsgBox(loaded.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
  for (int page = 0; page < 3; ++page) MarkGridSaved(page);
}

void frmdorvek::LayOutGrids() {
  LayOut(VSFlexGrid1.grid, kResourceColumns, true);
  LayOut(VSFlexGrid2.grid, kQuotaColumns, false);
  LayOut(VSFlexGrid3.grid, kCombinationColumns, false);
  VSFlexGrid2.grid.SetEditMode(ui::EditMode::Keyboard);
  for (int page = 0; page < 3; ++page)
    if (Grid(page).Rows() > 1) Grid(page).SetRowCol(1, 1);
}

void frmdorvek::Form_Resize() {
  ui::Quietly([&] {
    const int w = Width();
    const int h = Height();
    if (w - 160 > 0) SSTab1.SetWidth(w - 160);
    if (h - 1560 > 0) SSTab1.SetHeight(h - 1560);
    if (SSTab1.Width() - 200 > 0) VSFlexGrid1.SetWidth(SSTab1.Width() - 200);
    if (SSTab1.Height() - 600 > 0) VSFlexGrid1.SetHeight(SSTab1.Height() - 600);
    for (ui::GridControl* g : {&VSFlexGrid2, &VSFlexGrid3})
      g->Move(g->Left(), g->Top(), VSFlexGrid1.Width(), VSFlexGrid1.Height());
    FitColumns(VSFlexGrid1.grid, VSFlexGrid1.Width(), kResourceColumns, kResourceGrowing);
    FitColumns(VSFlexGrid2.grid, VSFlexGrid2.Width(), kQuotaColumns, kQuotaGrowing);
    FitColumns(VSFlexGrid3.grid, VSFlexGrid3.Width(), kCombinationColumns, kCombinationGrowing);
  });
}

bool frmdorvek::GridChanged(int page) {
  std::vector<std::string> now;
  AllTexts(Grid(page), now);
  return now != snapshots_[page];
}

void frmdorvek::MarkGridSaved(int page) {
  AllTexts(Grid(page), snapshots_[page]);
}

void frmdorvek::CheckAndClose(bool& cancel) {
  if (cancel) return;
  bool changed = false;
  for (int page = 0; page < 3 && !changed; ++page) changed = GridChanged(page);
  if (!changed) return;
  const ui::MsgAnswer answer =
      host_.MsgBox("表格中的修改还没有保存，退出后将会丢失。确定退出吗?", ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, "信息提示");
  if (answer != ui::MsgAnswer::Yes) cancel = true;
}

bool frmdorvek::MayRefill(int page, const char* command) {
  if (page < 0 || page > 2 || !GridChanged(page)) return true;
  const std::string c = command;
  return host_.MsgBox("表格中的修改还没有保存，" + c + "后将会丢失。确定" + c + "吗?",
                      ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                      "信息提示") == ui::MsgAnswer::Yes;
}
