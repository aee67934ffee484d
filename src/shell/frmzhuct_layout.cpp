// The main window's layout: computed in twips here, the view follows.

#include <cmath>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/to_integer.h"
#include "platform/trap.h"

namespace {
constexpr int32_t kNoDrag = 2147483647;
constexpr ui::Colour kSplitterDragColour = 0x808080;
}  // namespace

void frmzhuct::Form_Resize() {
  try {
    const int W = Width();
    const int H = Height();
    const int CH = CoolBar1.Height();
    const int SH = StatusBar1.Height();
    const bool bars = cdgjl.Checked();
    const bool status = cdztl.Checked();
    auto& sheet = VSFlexGrid1;

    // The status bar is docked along the bottom.
    StatusBar1.Move(0, ScaleHeight() - SH, ScaleWidth(), SH);

    SplitterTop = bars ? CoolBar1.Top() + CH : 1;
    int sheetHeight = H - 700;
    if (bars) sheetHeight -= CH;
    if (status) sheetHeight -= SH;
    if (sheetHeight > 0) sheet.SetHeight(sheetHeight);
    SSTab1.Move(SSTab1.Left(), sheet.Top(), SSTab1.Width(), sheet.Height());
    CoolBar1.SetWidth(W < 11850 ? 11700 : W - 140);
    if (PanelAnchor < 3) {
      if (W - SSTab1.Width() - 100 > 0) SSTab1.SetLeft(W - SSTab1.Width() - 100);
      Pic1.SetLeft(SSTab1.Left() - Pic1.Width());
    }
    if (PanelAnchor == 3 && W - SSTab1.Left() - 40 > 0) SSTab1.SetWidth(W - SSTab1.Left() - 40);
    const int panelHeight = SSTab1.Height();
    const int panelWidth = SSTab1.Width();
    if (panelHeight - 615 > 0) TreeView1.SetHeight(panelHeight - 615);
    if (Pic1.Left() - 30 > 0) sheet.SetWidth(Pic1.Left() - 30);
    Pic1.Move(sheet.Width() + 30, SplitterTop, 30, sheet.Height());
    if (panelHeight - 615 > 0) TreeView3.SetHeight(panelHeight - 615);
    FitDataFrame(panelHeight);
    if (panelWidth > 240) {
      for (ui::Control* c :
           std::initializer_list<ui::Control*>{&TreeView1, &TreeView3, &Text1, &Frame1})
        c->SetWidth(panelWidth - 240);
      if (Frame1.Width() - 240 > 0) VSFlexGrid2.SetWidth(Frame1.Width() - 240);
      if (VSFlexGrid2.Width() > 820 && VSFlexGrid2.grid.Cols() > 1)
        VSFlexGrid2.grid.SetColWidth(1, VSFlexGrid2.Width() - 820);
      Frame3.SetWidth(Frame1.Width());
      Frame2.SetWidth(Frame1.Width());
      if (Frame1.Width() - 240 > 0) Text4.SetWidth(Frame1.Width() - 240);
      for (ui::Control* c : std::initializer_list<ui::Control*>{&Text2, &Text3, &Combo1})
        c->SetWidth(Text4.Width());
    }
    if (panelHeight - 615 > 0) TreeView5.SetHeight(panelHeight - 615);
    if (panelWidth - 240 > 0) TreeView5.SetWidth(panelWidth - 240);
    TreeView4.Move(sheet.Left(), sheet.Top(), sheet.Width(), sheet.Height());
    Frame4.SetWidth(Frame1.Width());
    VSFlexGrid3.SetWidth(VSFlexGrid2.Width());
    if (VSFlexGrid3.Width() - 2700 > 500 && VSFlexGrid3.grid.Cols() > 1)
      VSFlexGrid3.grid.SetColWidth(1, VSFlexGrid3.Width() - 2700);
    Frame4.SetHeight(Frame1.Height());
    VSFlexGrid3.SetHeight(VSFlexGrid2.Height());
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    // A control that refuses a size leaves the rest as it was.
  }
}

// The row-data frame and the information box below it share the panel's height.
void frmzhuct::FitDataFrame(int panelHeight) {
  if (panelHeight > 3255) {
    Frame1.SetHeight(2775);
    Text1.SetTop(Frame1.Top() + Frame1.Height() + 100);
    if (panelHeight - Text1.Top() - 200 > 0) Text1.SetHeight(panelHeight - Text1.Top() - 200);
  } else if (panelHeight > 615) {
    Frame1.SetHeight(panelHeight - 615);
  }
  if (Frame1.Height() - 300 > 0) VSFlexGrid2.SetHeight(Frame1.Height() - 300);
}

// The panel's contents follow a new panel height without a full pass.
void frmzhuct::FitPanelContents() {
  const int panelHeight = SSTab1.Height();
  const int panelWidth = SSTab1.Width();
  if (panelHeight - 615 > 0) TreeView1.SetHeight(panelHeight - 615);
  if (panelWidth - 240 > 0) TreeView1.SetWidth(panelWidth - 240);
  if (panelHeight - 615 > 0) TreeView3.SetHeight(panelHeight - 615);
  FitDataFrame(panelHeight);
  if (panelHeight - 615 > 0) TreeView5.SetHeight(panelHeight - 615);
  if (panelWidth - 240 > 0) TreeView5.SetWidth(panelWidth - 240);
  auto& sheet = VSFlexGrid1;
  TreeView4.Move(sheet.Left(), sheet.Top(), sheet.Width(), sheet.Height());
}

namespace {
// Moves the sheet by `shift` at the top (when `moveTop`) and lengthens it by
// `grow`; the panel and the splitter follow it.
void FollowSheet(frmzhuct& f, int shift, int grow) {
  auto& sheet = f.VSFlexGrid1;
  sheet.Move(sheet.Left(), sheet.Top() + shift, sheet.Width(), sheet.Height() + grow);
  f.SSTab1.Move(f.SSTab1.Left(), sheet.Top(), f.SSTab1.Width(), sheet.Height());
  f.Pic1.Move(f.Pic1.Left(), sheet.Top(), f.Pic1.Width(), sheet.Height());
}
}  // namespace

void frmzhuct::cdgjl_Click() {
  ui::Quietly([&] {
    const bool show = !cdgjl.Checked();
    CoolBar1.SetVisible(show);
    cdgjl.SetChecked(show);
    const int CH = CoolBar1.Height();
    if (show)
      FollowSheet(*this, CH, -CH);
    else
      FollowSheet(*this, -CH, CH);
    FitPanelContents();
  });
}

void frmzhuct::cdztl_Click() {
  ui::Quietly([&] {
    const bool show = !cdztl.Checked();
    StatusBar1.SetVisible(show);
    cdztl.SetChecked(show);
    const int SH = StatusBar1.Height();
    FollowSheet(*this, 0, show ? -SH : SH);
    FitPanelContents();
  });
}

namespace {
void CollapseOrExpand(frmzhuct& f, bool touchButtons) {
  const int W = f.Width();
  if (f.czxdao.Checked()) {
    f.SSTab1.SetLeft(W - 260);
    f.Pic1.SetLeft(f.SSTab1.Left() - f.Pic1.Width());
    f.PanelAnchor = 3;
    f.Form_Resize();
    f.czxdao.SetChecked(false);
    if (touchButtons) {
      f.Command1.SetVisible(false);
      f.Command2.SetVisible(true);
    }
    f.Toolbar1.Buttons(37).SetValue(true);
  } else {
    f.SSTab1.SetLeft(W - 3235);
    f.Pic1.SetLeft(f.SSTab1.Left() - f.Pic1.Width());
    f.Form_Resize();
    f.czxdao.SetChecked(true);
    if (touchButtons) {
      f.Command1.SetVisible(true);
      f.Command2.SetVisible(false);
    }
    f.Toolbar1.Buttons(37).SetValue(false);
  }
}
}  // namespace

void frmzhuct::czxdao_Click() {
  ui::Quietly([&] { CollapseOrExpand(*this, true); });
}

void frmzhuct::Command1_Click() {
  ui::Quietly([&] {
    Command1.SetVisible(false);
    Command2.SetVisible(true);
    CollapseOrExpand(*this, false);
  });
}

void frmzhuct::Command2_Click() {
  ui::Quietly([&] {
    Command1.SetVisible(true);
    Command2.SetVisible(false);
    CollapseOrExpand(*this, false);
  });
}

namespace {
int32_t RoundTwips(double x) {
  return vb::RoundToInteger<int32_t>(x).value_or(0);
}
}  // namespace

void frmzhuct::Pic1_MouseDown(int button, int shift, double x, double y) {
  if (button == 1) {
    Pic1.SetBackColor(kSplitterDragColour);
    SplitterDragX = RoundTwips(x);
  } else {
    if (SplitterDragX != kNoDrag) Pic1_MouseUp(button, shift, x, y);
    SplitterDragX = kNoDrag;
  }
  PanelAnchor = 3;
}

void frmzhuct::Pic1_MouseMove(int, int, double x, double) {
  if (SplitterDragX == kNoDrag || RoundTwips(x) == SplitterDragX) return;
  Pic1.Move(Pic1.Left() + RoundTwips(x), VSFlexGrid1.Top(), 30, VSFlexGrid1.Height());
  SplitterDragX = RoundTwips(x);
}

void frmzhuct::Pic1_MouseUp(int, int, double x, double) {
  if (SplitterDragX == kNoDrag) return;
  try {
    if (RoundTwips(x) != SplitterDragX)
      Pic1.Move(Pic1.Left() + RoundTwips(x), VSFlexGrid1.Top(), 30, VSFlexGrid1.Height());
    SplitterDragX = kNoDrag;
    Pic1.SetBackColor(ui::kSysButtonFace);
    const int inner = ScaleWidth();
    auto& sheet = VSFlexGrid1;
    if (Pic1.Left() > 60 && Pic1.Left() < inner - 60)
      sheet.SetWidth(Pic1.Left() - sheet.Left());
    else
      sheet.SetWidth(Pic1.Left() < 60 ? 60 : inner - 60);
    SSTab1.SetLeft(Pic1.Left() + Pic1.Width());
    Form_Resize();
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    SplitterDragX = kNoDrag;
  }
}

void frmzhuct::SSTab1_Click() {
  SSTab1.SetToolTipText(SSTab1.Tab() == 3 ? "双击本页在行数据/查找/定额数据之间切换" : "");
}

void frmzhuct::SSTab1_DblClick() {
  if (SSTab1.Tab() != 3) return;
  try {
    if (Frame1.Visible()) {
      Frame1.SetVisible(false);
      Frame2.SetVisible(true);
      Frame3.SetVisible(true);
      Frame4.SetVisible(false);
    } else if (Frame2.Visible()) {
      Frame1.SetVisible(false);
      Frame2.SetVisible(false);
      Frame3.SetVisible(false);
      Frame4.SetVisible(true);
    } else {
      Frame1.SetVisible(true);
      Frame2.SetVisible(false);
      Frame3.SetVisible(false);
      Frame4.SetVisible(false);
    }
    Frame4.SetHeight(Frame1.Height());
    VSFlexGrid3.SetHeight(VSFlexGrid2.Height());
    Text1.SetTop(Frame1.Top() + Frame1.Height() + 100);
    const int h = SSTab1.Height() - Text1.Top() - 200;
    if (h > 0) Text1.SetHeight(h);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
  }
}

void frmzhuct::Frame4_DblClick() {
  ui::Quietly([&] {
    const int panelHeight = SSTab1.Height();
    if (panelHeight - Frame4.Height() - 1000 > 1000) Frame4.SetHeight(Frame4.Height() + 1000);
    if (Frame4.Height() - 360 > 0) VSFlexGrid3.SetHeight(Frame4.Height() - 360);
    Text1.SetTop(Frame4.Top() + Frame4.Height() + 100);
    const int h = panelHeight - Text1.Top() - 200;
    if (h > 0) Text1.SetHeight(h);
  });
}
