#include "shell/frmAbout.h"

#include <cmath>
#include <cstdio>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "shell/frmqdct.h"

frmAbout::frmAbout(App& app) : Form("frmAbout"), app_(app) {
  SetCaption("关于橡岭土地整理");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(6840, 4515);

  Image1.Move(120, 180, 1440, 3600);
  Image1.SetStretch(true);
  SetImagePicture("about", ui::ImagePicture::Drawing("about"));
  Image1.SetPicture("about");
  Label2.Move(1680, 120, 3000, 255);
  Label3.Move(1680, 420, 2900, 255);
  Label3.SetCaption("版权所有 2019-2026");
  Label4.Move(4680, 420, 2055, 255);
  Label4.SetCaption("橡岭工作室出品");
  Label5.Move(1680, 720, 2980, 255);
  Label5.SetFontSize(8);  // an address of the usual length fits beside the date
  Label7.Move(4680, 720, 2055, 255);
  Frame1.Move(1680, 960, 5055, 1335);
  Label10.Move(240, 540, 4575, 300);
  Label10.SetForeColor(0x800000);  // dark blue, RGB(0, 0, 128)
  Label1.Move(1680, 2400, 3000, 255);
  Label1.SetCaption("特别感谢下列朋友：");
  Text1.Move(1680, 2640, 5055, 1215);
  Text1.SetMultiLine(true);
  Text1.SetLocked(true);
  Text1.SetScrollBars(2);
  // The etched separator: a grey line above a white one.
  Line1.Move(0, 3945, 6840, 15);
  Line1.SetBackStyle(1);
  Line1.SetBackColor(0x808080);
  Line2.Move(0, 3960, 6840, 30);
  Line2.SetBackStyle(1);
  Line2.SetBackColor(0xFFFFFF);
  Command1.SetCaption("关闭");
  Command1.Move(5640, 4080, 1095, 375);

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
}

std::string frmAbout::DateTimeText(double vbDate) {
  const vb::CivilTime t = vb::Civil(vbDate);
  char text[128];
  std::snprintf(text, sizeof text, "%d-%02d-%02d,%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

void frmAbout::Form_Load() {
  ui::Quietly([&] {
    Text1.SetText("");
    Text1.SetText(
        "\r\n"
        "  林工、陈工、赵工、王工\r\n"
        "  吴工、周工、孙工、郑工\r\n"
        "  冯工、钱工、何工、吕工\r\n"
        "  各地土地整理中心的造价同行");
    Label10.SetCaption("感谢您对橡岭土地整理的支持！");
    Label2.SetCaption(frmqdct::VersionText());
    Label5.SetCaption("邮箱：" + app_.Frmzhuct().FeedbackAddress());
    Label7.SetCaption(DateTimeText(app_.host.Now()));
  });
}

void frmAbout::Command1_Click() {
  if (host()) host()->Unload(*this);
}

void frmAbout::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode != 13 && keyCode != 27) return;
  keyCode = 0;
  Command1_Click();
}
