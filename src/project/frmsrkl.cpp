#include "project/frmsrkl.h"

#include "common/app.h"
#include "platform/vb.h"

frmsrkl::frmsrkl(App& app) : Form("frmsrkl"), app_(app) {
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(1);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(4800, 1260);

  Label1.Move(240, 240, 4320, 255);
  Text1.Move(240, 600, 3000, 330);
  Command1.SetCaption("确定");
  Command1.Move(3360, 570, 1200, 405);
  Command1.SetDefault(true);

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
}

void frmsrkl::Form_Load() {
  try {
    Text1.SetText("");
    app_.pub.InputDialogText.clear();
    switch (app_.pub.InputDialogMode) {
      case 1:
        SetCaption("输入密码");
        Label1.SetCaption("本项目设置了密码，请输入密码：");
        Text1.SetPasswordChar("*");
        break;
      case 2:
      case 4:
        SetCaption("输入行数");
        Label1.SetCaption("请输入多行的行数：");
        Text1.SetPasswordChar("");
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    // Nothing is shown: the caller finds an empty answer.
  }
}

void frmsrkl::Command1_Click() {
  app_.pub.InputDialogText = vb::Trim(Text1.Text());
  if (host()) host()->Unload(*this);
}

void frmsrkl::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == 13) {
    keyCode = 0;
    Command1_Click();
  } else if (keyCode == 27) {
    keyCode = 0;
    if (host()) host()->Unload(*this);
  }
}
