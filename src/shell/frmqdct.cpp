#include "shell/frmqdct.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/vb.h"

#ifndef QELMO_VERSION_MAJOR
#define QELMO_VERSION_MAJOR 0
#define QELMO_VERSION_MINOR 0
#define QELMO_VERSION_PATCH 0
#endif

namespace {
constexpr ui::Colour kDarkBlue = 0x800000;
constexpr const char* kBuiltInPicture = "splash";
}  // namespace

frmqdct::frmqdct(App& a)
    : ui::Form("frmqdct"),
      app(a),
      Image1(*this, "Image1"),
      Label1(*this, "Label1"),
      Label2(*this, "Label2"),
      Label4(*this, "Label4"),
      Label6(*this, "Label6"),
      Label5(*this, "Label5"),
      Timer1(*this, "Timer1") {
  SetBorderStyle(0);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetControlBox(false);
  Move(0, 0, 4650, 2835);
  SetBackColor(0xE0E0E0);
  Image1.Move(0, 0, 4650, 2835);
  Image1.SetStretch(true);
  Image1.SetPicture(kBuiltInPicture);

  struct Place {
    ui::Label& label;
    int left, top;
    const char* text;
    ui::Colour colour;
  };
  const Place places[] = {
      {Label1, 360, 240, "橡岭土地整理", 0},
      {Label2, 405, 765, "", 0},
      {Label4, 405, 1080, "橡岭工作室出品", 0},
      {Label6, 405, 2040, "主页：http://www.xiangling-studio.example", kDarkBlue},
      {Label5, 405, 2400, "邮箱：support@xiangling-studio.example", kDarkBlue},
  };
  for (const Place& p : places) {
    p.label.Move(p.left, p.top, 3000, 255);
    p.label.SetCaption(p.text);
    p.label.SetForeColor(p.colour);
    p.label.SetBackStyle(0);
    p.label.SetAutoSize(true);
  }
  ui::Font title;
  title.Size = 15.75;
  title.Bold = true;
  Label1.SetFont(title);
  Label1.SetHeight(315);

  Timer1.SetInterval(500);
  Timer1.SetEnabled(true);

  Load.connect([this] { Form_Load(); });
  Timer1.Tick.connect([this] { Timer1_Timer(); });
}

std::string frmqdct::VersionText() {
  return "版本：V" + std::to_string(QELMO_VERSION_MAJOR) + "." +
         std::to_string(QELMO_VERSION_MINOR) + "." + std::to_string(QELMO_VERSION_PATCH);
}

void frmqdct::Form_Load() {
  try {
    Label2.SetCaption(VersionText());
    frmzhuct& main = app.Frmzhuct();
    // The same addresses as the About box and the help menu.
    // The help book beside the program is named short, not by its full path.
    const std::string home = main.HomePageAddress();
    Label6.SetCaption("主页：" + (home == main.HelpFilePath().string()
                                   ? (std::filesystem::path("help") / "index.html").string()
                                   : home));
    Label5.SetCaption("邮箱：" + main.FeedbackAddress());
    std::string stored = main.Settings.GetSetting("qelmo", "ColorSet", "qdtplj", "");
    std::filesystem::path picture;
    if (vb::Trim(stored).empty())
      picture = main.ProgramFolder() / "qdtp.jpg";
    else
      picture = std::filesystem::path(stored);
    // An unreadable picture keeps the built-in one, without a word.
    if (!std::filesystem::is_regular_file(picture)) return;
    Image1.SetPicture(picture.string());
  } catch (const std::exception&) {
  }
}

void frmqdct::Timer1_Timer() {
  // Ticks go on while the main window's load shows its messages; only the
  // first one acts.
  ++Ticks;
  if (Ticks != 1) return;
  ui::Host& host = app.host;
  try {
    host.Show(app.Frmzhuct());
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    host.MsgBox("在启动本软件时出错，请重新安装本软件。", ui::MsgButtons::OK,
                ui::MsgIcon::Information, "信息提示");
    try {
      host.Show(app.Frmzhuct());
    } catch (const ui::ScriptError&) {
      throw;
    } catch (const std::exception&) {
    }
  }
  Timer1.SetEnabled(false);
  host.Unload(*this);
}
