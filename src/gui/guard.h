#pragma once
// Every command a person starts (a menu entry, a button, a key, a click, a
// timer) runs from here: an error that escaped the command's own traps
// becomes a message, and the program goes on with the person's work intact.
// Nothing may be thrown back into Qt's own code.

#include <exception>
#include <string>

namespace ui {
class Host;
}

namespace gui {

inline constexpr const char* kCommandFailed = "在执行本操作时出错，本操作已停止，请再试试。";

// The host that tells the person (the running program's); none: the
// message goes to the error stream.
void SetGuardHost(ui::Host* host);
ui::Host* GuardHost();

// Tells of an error that escaped a command.
void ReportEscaped() noexcept;

// Runs `body`; true when it ended normally.
template <class Body>
bool Guard(Body&& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    ReportEscaped();
    return false;
  }
}

}  // namespace gui
