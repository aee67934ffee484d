#pragma once
// Whether the window system that Qt is about to use can be reached. Qt's
// X11 platform aborts the program when it cannot connect; asked first, the
// program explains itself and ends with a failing status instead.

#include <string>

namespace start {

enum class DisplayState {
  Usable,    // Qt may try: the X display answered, or another platform is chosen
  Missing,   // no display is named at all
  NoAnswer,  // an X display is named but does not answer
};

struct DisplayCheck {
  DisplayState state = DisplayState::Usable;
  std::string display;  // the X display named, for NoAnswer
};

// Reads DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM as Qt does. Only the
// X11 platform is probed; Wayland, offscreen and the others are left to Qt.
DisplayCheck CheckDisplay();

// The message for `check` (never Usable), in Chinese and English: what is
// wrong, then how to start `program` (e.g. "build/bin/qelmo [项目文件.qel]"
// and "build/bin/qelmo [project.qel]") under a virtual display. `chineseName`
// leads the Chinese line.
std::string DisplayProblemText(const DisplayCheck& check, const std::string& chineseName,
                               const std::string& name, const std::string& usageZh,
                               const std::string& usageEn);

}  // namespace start
