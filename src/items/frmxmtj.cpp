#include "items/frmxmtj.h"

#include <cmath>
#include <stdexcept>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/quota_module.h"

namespace {

constexpr const char* kStageMessages[] = {
    "",
    "在添加项目节名称是出错，请检查项目节文件是否存在或重新安装软件。",
    "在添加定额名称时出错，请检查定额数据文件夹是否存在或重新安装软件。",
    "读取文件时出错，请检查定额模块文件夹是否存在或重新安装软件。",
};

}  // namespace

frmxmtj::frmxmtj(App& app) : Form("frmxmtj"), app_(app) {
  SetCaption("项目添加");
  SetBorderStyle(5);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(0);
  Move(0, 0, 5340, 7230);

  SSTab4.SetTabCaption(0, "添清单");
  SSTab4.SetTabCaption(1, "添概预");
  SSTab4.SetTabCaption(2, "添定额");
  SSTab4.SetTabCaption(3, "添模块");

  TreeView2.SetToolTipText("请双击选定");
  TreeView2.SetImageList(ImageList1);
  Frame4.SetCaption("工程类别");
  Option4.SetCaption("浙江范本05");
  Option3.SetCaption("国内标范本03");

  TreeView3.SetToolTipText("请双击选定");
  TreeView3.SetImageList(ImageList1);
  Frame1.SetCaption("工程类别");
  Option1.SetCaption("土地开发整理");
  Option7.SetCaption("设备安装工程");
  Option2.SetCaption("其他费用部分");

  Frame5.SetCaption("选择项目");
  Label3.SetCaption("选择定额");
  Label4.SetCaption("选择章号");
  Text1.SetToolTipText("定额搜索输入框");
  Command2.SetToolTipText("定额搜索");
  Frame6.SetCaption("选择节号");
  Frame7.SetCaption("选择定额表号");
  List2.SetToolTipText("请双击选定");

  Frame3.SetCaption("模块名称");
  File1.SetVisible(false);
  Frame8.SetCaption("定额名称");
  Label1.SetCaption("费率号");
  Command1.SetToolTipText("添加定额");

  // Design layout; Form_Resize stretches it with the window.
  SSTab4.Move(0, 0, 5240, 6830);
  TreeView2.Move(120, 420, 5000, 5510);
  Frame4.Move(120, 6095, 5000, 615);
  Option4.Move(240, 260, 2100, 270);
  Option3.Move(2520, 260, 2300, 270);
  TreeView3.Move(120, 420, 5000, 5510);
  Frame1.Move(120, 6095, 5000, 615);
  Option1.Move(120, 260, 1600, 270);
  Option7.Move(1740, 260, 1600, 270);
  Option2.Move(3360, 260, 1600, 270);

  Frame5.Move(120, 420, 5000, 1180);
  Label3.Move(120, 330, 840, 255);
  Combo3.Move(960, 270, 2300, 300);
  Text1.Move(3280, 270, 1140, 300);
  Command2.Move(4440, 250, 440, 340);
  Command2.SetCaption("搜");
  Label4.Move(120, 770, 840, 255);
  Combo4.Move(960, 710, 3920, 300);
  Frame6.Move(120, 1660, 5000, 2160);
  List1.Move(120, 260, 4760, 1780);
  Frame7.Move(120, 3880, 5000, 2810);
  List2.Move(120, 240, 4760, 2490);

  Frame3.Move(120, 420, 5000, 2280);
  List3.Move(120, 240, 4760, 1980);
  Label1.Move(240, 2830, 660, 255);
  Combo1.Move(900, 2770, 2100, 300);
  Command1.Move(3100, 2730, 1300, 380);
  Command1.SetCaption("添加定额");
  Label2.Move(240, 3210, 4880, 255);
  Frame8.Move(120, 3480, 5000, 3210);
  VSFlexGrid1.Move(120, 240, 4760, 2870);
  VSFlexGrid1->SetRows(10);
  VSFlexGrid1->SetCols(6);
  VSFlexGrid1->SetFixedRows(1);
  VSFlexGrid1->SetFixedCols(1);
  VSFlexGrid1->SetEditable(true);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Unload.connect([this](bool& cancel) { Form_Unload(cancel); });
  Resize.connect([this] { Form_Resize(); });
  Option1.Click.connect([this] { Option1_Click(); });
  Option2.Click.connect([this] { Option2_Click(); });
  Option3.Click.connect([this] { Option3_Click(); });
  Option4.Click.connect([this] { Option4_Click(); });
  Option7.Click.connect([this] { Option7_Click(); });
  TreeView2.DblClick.connect([this] { TreeView2_DblClick(); });
  TreeView2.KeyPress.connect([this](int& k) { TreeView2_KeyPress(k); });
  TreeView2.MouseDown.connect([this](int b, int, double, double) { TreeView2_MouseDown(b); });
  TreeView3.DblClick.connect([this] { TreeView3_DblClick(); });
  TreeView3.KeyPress.connect([this](int& k) { TreeView3_KeyPress(k); });
  TreeView3.MouseDown.connect([this](int b, int, double, double) { TreeView3_MouseDown(b); });
  List2.DblClick.connect([this] { List2_DblClick(); });
  List2.KeyPress.connect([this](int& k) { List2_KeyPress(k); });
  List2.MouseDown.connect([this](int b, int, double, double) { List2_MouseDown(b); });
  Combo3.Click.connect([this] { Combo3_Click(); });
  Combo4.Click.connect([this] { Combo4_Click(); });
  List1.Click.connect([this] { List1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  List3.Click.connect([this] { List3_Click(); });
  VSFlexGrid1->Click.connect([this] { VSFlexGrid1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
}

void frmxmtj::Form_Load() {
  auto& p = app_.pub;
  int stage = 0;
  try {
    const frmzhuct& main = app_.Frmzhuct();
    const ui::Control& sheet = main.VSFlexGrid1;
    const double left = std::floor(main.Width() / 15.3 - Width() / 18.1 + main.Left() / 15.3);
    const double top = std::floor((main.Top() + sheet.Top()) / 8.0);
    const double height = std::floor(sheet.Height() / 15.0);
    stage = 1;
    Move(vb::ToIntegerOrFail<int>(left) * 15, vb::ToIntegerOrFail<int>(top) * 15, 320 * 15,
         vb::ToIntegerOrFail<int>(height) * 15);
    SetTopMost(true);
    if (p.ProjectKind == 1) Choose(Option1);
    if (p.ProjectKind == 3) Choose(Option4);
    stage = 2;
    tjxmjd();
    Text1.SetText("");
    SSTab4.SetTab(p.ProjectKind == 3 ? 0 : 1);

    ui::Grid& g = VSFlexGrid1.grid;
    g.SetCols(6);
    const char* headers[] = {"定额号", "细目名称", "数量", "单位", "定额名", "选择"};
    const int widths[] = {900, 2300, 0, 0, 0, 650};
    for (int c = 0; c < 6; ++c) {
      g.SetTextMatrix(0, c, headers[c]);
      g.SetColWidth(c, widths[c]);
      g.SetCellAlignment(0, c, ui::kAlignCenterCenter);
      if (c != 1) g.SetColAlignment(c, ui::kAlignCenterCenter);
    }
    // The grid's least row height.
    if (g.DefaultRowHeight() < 260) g.SetDefaultRowHeight(260);
    for (int r = 0; r < g.Rows(); ++r) {
      if (g.RowHeight(r) < 260) g.SetRowHeight(r, 260);
    }

    Combo1.Clear();
    for (int c = 1; c <= 29; ++c) {
      const std::string& name = p.FeeCategoryNames[c];
      if (!vb::Trim(name).empty()) Combo1.AddItem(name);
    }
    Combo1.SetText(p.FeeCategoryNames[1]);
    Label2.SetCaption("");

    stage = 3;
    File1.SetPattern("*.txt");
    File1.SetPath(app_.Libraries().PathOf(quota::kModuleFolder).string());
    for (int i = 0; i < File1.ListCount(); ++i) List3.AddItem(File1.List(i));
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    if (stage >= 1)
      app_.host.MsgBox(kStageMessages[stage], ui::MsgButtons::OK, ui::MsgIcon::Information,
                       "问题提示");
  }
}

void frmxmtj::Choose(ui::OptionButton& option) {
  // Choosing the option loads its tree through its click; an option already
  // chosen raises no click.
  if (option.Value()) {
    option.Click();
  } else {
    option.SetValue(true);
  }
}

void frmxmtj::Form_KeyPress(int& keyAscii) {
  if (keyAscii != 27) return;
  ui::Quietly([&] {
    app_.Frmzhuct().menutjxmj.SetChecked(false);
    Hide();
  });
}

void frmxmtj::Form_Unload(bool&) {
  ui::Quietly([&] {
    auto& menu = app_.Frmzhuct().menutjxmj;
    if (menu.Checked()) menu.SetChecked(false);
  });
}

void frmxmtj::Form_Resize() {
  ui::Quietly([&] {
    auto whenPositive = [](int v, auto&& set) {
      if (v > 0) set(v);
    };
    SSTab4.SetHeight(Height() - 400);
    SSTab4.SetWidth(Width() - 100);
    const int th = SSTab4.Height();
    const int tw = SSTab4.Width();
    for (ui::TreeView* tree : {&TreeView2, &TreeView3}) {
      whenPositive(th - 1320, [&](int v) { tree->SetHeight(v); });
      whenPositive(tw - 240, [&](int v) { tree->SetWidth(v); });
    }
    for (const auto& [frame, tree] :
         {std::pair{&Frame4, &TreeView2}, std::pair{&Frame1, &TreeView3}}) {
      if (th - 735 > 0) frame->SetTop(th - 735);
      frame->SetWidth(tree->Width());
    }
    if (tw - 240 > 0) {
      Frame5.SetWidth(tw - 240);
      Frame6.SetWidth(tw - 240);
      Frame7.SetWidth(tw - 240);
    }
    whenPositive(Frame5.Width() - 2700, [&](int v) { Combo3.SetWidth(v); });
    whenPositive(Frame5.Width() - 1080, [&](int v) { Combo4.SetWidth(v); });
    Text1.SetLeft(Combo3.Left() + Combo3.Width() + 20);
    Command2.SetLeft(Text1.Left() + Text1.Width() + 20);
    whenPositive(Frame6.Width() - 240, [&](int v) { List1.SetWidth(v); });
    whenPositive(Frame7.Width() - 240, [&](int v) { List2.SetWidth(v); });
    whenPositive(th - 4020, [&](int v) { Frame7.SetHeight(v); });
    whenPositive(Frame7.Height() - 320, [&](int v) { List2.SetHeight(v); });
    Frame3.SetWidth(Frame5.Width());
    Frame8.SetWidth(Frame5.Width());
    List3.SetWidth(List1.Width());
    VSFlexGrid1.SetWidth(List1.Width());
    whenPositive(Frame3.Height() - 300, [&](int v) { List3.SetHeight(v); });
    whenPositive(th - 3960, [&](int v) { Frame8.SetHeight(v); });
    whenPositive(Frame8.Height() - 340, [&](int v) { VSFlexGrid1.SetHeight(v); });
  });
}

void frmxmtj::Option1_Click() {
  tjxmjslsn();
}
void frmxmtj::Option2_Click() {
  tjxmjqtsl();
}
void frmxmtj::Option7_Click() {
  tjxmjymbf();
}
void frmxmtj::Option3_Click() {
  tjxmjgnbx();
}
void frmxmtj::Option4_Click() {
  tjxmjgnbj();
}

void frmxmtj::TreeView2_DblClick() {
  Subsjqd();
}
void frmxmtj::TreeView2_KeyPress(int& keyAscii) {
  if (keyAscii == 13) Subsjqd();
}
void frmxmtj::TreeView2_MouseDown(int button) {
  if (button == 2) Subsjqd();
}
void frmxmtj::TreeView3_DblClick() {
  Subsjxmj();
}
void frmxmtj::TreeView3_KeyPress(int& keyAscii) {
  if (keyAscii == 13) Subsjxmj();
}
void frmxmtj::TreeView3_MouseDown(int button) {
  if (button == 2) Subsjxmj();
}
void frmxmtj::List2_DblClick() {
  Subsjdeh();
}
void frmxmtj::List2_KeyPress(int& keyAscii) {
  if (keyAscii == 13) Subsjdeh();
}
void frmxmtj::List2_MouseDown(int button) {
  if (button == 2) Subsjdeh();
}
