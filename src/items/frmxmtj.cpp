#include "items/frmxmtj.h"

#include "common/app.h"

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
  Text1.KeyPress.connect([this](int& k) { Text1_KeyPress(k); });
  List3.Click.connect([this] { List3_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
}

void frmxmtj::Form_Load() {}
void frmxmtj::Form_KeyPress(int&) {}
void frmxmtj::Form_Unload(bool&) {}
void frmxmtj::Form_Resize() {}

void frmxmtj::Option1_Click() { tjxmjslsn(); }
void frmxmtj::Option2_Click() { tjxmjqtsl(); }
void frmxmtj::Option7_Click() { tjxmjymbf(); }
void frmxmtj::Option3_Click() { tjxmjgnbx(); }
void frmxmtj::Option4_Click() { tjxmjgnbj(); }

void frmxmtj::TreeView2_DblClick() { Subsjqd(); }
void frmxmtj::TreeView2_KeyPress(int& keyAscii) {
  if (keyAscii == 13) Subsjqd();
}
void frmxmtj::TreeView2_MouseDown(int button) {
  if (button == 2) Subsjqd();
}
void frmxmtj::TreeView3_DblClick() { Subsjxmj(); }
void frmxmtj::TreeView3_KeyPress(int& keyAscii) {
  if (keyAscii == 13) Subsjxmj();
}
void frmxmtj::TreeView3_MouseDown(int button) {
  if (button == 2) Subsjxmj();
}
void frmxmtj::List2_DblClick() { Subsjdeh(); }
void frmxmtj::List2_KeyPress(int& keyAscii) {
  if (keyAscii == 13) Subsjdeh();
}
void frmxmtj::List2_MouseDown(int button) {
  if (button == 2) Subsjdeh();
}
