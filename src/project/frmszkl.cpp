#include "project/frmszkl.h"

#include "common/app.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {
constexpr const char* kTitle = "问题提示";
}

frmszkl::frmszkl(App& app) : Form("frmszkl"), app_(app) {
  SetCaption("设置密码");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(4560, 2400);

  Label1.SetCaption("旧密码");
  Label1.Move(240, 300, 1200, 255);
  Text1.Move(1560, 240, 2760, 330);
  Label2.SetCaption("新密码");
  Label2.Move(240, 780, 1200, 255);
  Text2.Move(1560, 720, 2760, 330);
  Label3.SetCaption("请再输一次");
  Label3.Move(240, 1260, 1200, 255);
  Text3.Move(1560, 1200, 2760, 330);
  for (ui::TextBox* box : {&Text1, &Text2, &Text3}) box->SetPasswordChar("*");
  Command1.SetCaption("确定");
  Command1.Move(1560, 1800, 1215, 405);
  Command1.SetDefault(true);
  Command2.SetCaption("取消");
  Command2.Move(3105, 1800, 1215, 405);
  Command2.SetCancel(true);

  Load.connect([this] { Form_Load(); });
  Text2.Change.connect([this] { Text2_Change(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
}

void frmszkl::Form_Load() {
  ui::Trap(app_.host, "在启动设置密码窗体时出错，请再试试。", kTitle, ui::MsgIcon::Information,
           [&] {
             Text1.SetText("");
             Text2.SetText("");
             Text3.SetText("");
             // The old password is typed, never shown: whoever changes it must know it.
             const bool protectedProject = !app_.pub.ProjectPassword.empty();
             Label1.SetVisible(protectedProject);
             Text1.SetVisible(protectedProject);
             Text3.SetEnabled(false);
           });
}

void frmszkl::Text2_Change() {
  Text3.SetEnabled(!vb::Trim(Text2.Text()).empty());
}

void frmszkl::Command1_Click() {
  auto& pub = app_.pub;
  if (!pub.ProjectPassword.empty() && vb::Trim(Text1.Text()) != pub.ProjectPassword) {
    app_.host.MsgBox("旧密码不正确，请重新输入旧密码。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, kTitle);
    return;
  }
  const std::string newPassword = vb::Trim(Text2.Text());
  if (vb::Trim(Text3.Text()) != newPassword) {
    app_.host.MsgBox("两次输入的密码不一样，请重新输入密码。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, kTitle);
    return;
  }
  const bool stored = ui::Trap(app_.host, "在保存设置的密码时出错，请再试试。", kTitle,
                               ui::MsgIcon::Information, [&] {
                                 pub.ProjectPassword = newPassword;
                                 pub.ProjectModified = 1;
                               });
  if (stored && host()) host()->Unload(*this);
}

void frmszkl::Command2_Click() {
  if (host()) host()->Unload(*this);
}

void frmszkl::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode != 27) return;
  keyCode = 0;
  Command2_Click();
}
