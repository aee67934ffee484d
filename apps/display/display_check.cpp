#include "display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace start {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The platform named by QT_QPA_PLATFORM: its first choice, without options
// ("xcb:nograb", "wayland;xcb").
std::string ChosenPlatform() {
  const std::string value = Env("QT_QPA_PLATFORM");
  return value.substr(0, value.find_first_of(";:"));
}

// libxcb reads the display name, the authority file and the transport the
// way Qt's X11 platform does.
bool XDisplayAnswers(const std::string& display) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  const bool ok = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);  // frees a failed connection as well
  return ok;
}

}  // namespace

DisplayCheck CheckDisplay() {
  const std::string platform = ChosenPlatform();
  const std::string display = Env("DISPLAY");
  if (platform.empty()) {
    // Qt prefers Wayland where a compositor is named.
    if (!Env("WAYLAND_DISPLAY").empty()) return {};
    if (display.empty()) return {DisplayState::Missing, {}};
  } else if (platform != "xcb") {
    return {};
  } else if (display.empty()) {
    return {DisplayState::Missing, {}};
  }
  if (XDisplayAnswers(display)) return {};
  return {DisplayState::NoAnswer, display};
}

std::string DisplayProblemText(const DisplayCheck& check, const std::string& chineseName,
                               const std::string& name, const std::string& usageZh,
                               const std::string& usageEn) {
  const bool missing = check.state == DisplayState::Missing;
  std::string text = chineseName + "：";
  text +=
      missing ? std::string("没有可用的图形显示。") : "图形显示 " + check.display + " 没有应答。";
  text += "请在桌面会话中启动，或用虚拟显示运行：\n  xvfb-run -a " + usageZh + "\n";
  text += name + ": ";
  text += missing ? std::string("no display is available.")
                  : "the display " + check.display + " does not answer.";
  text +=
      " Start it in a desktop session, or under a\nvirtual display: xvfb-run -a " + usageEn + "\n";
  return text;
}

}  // namespace start
