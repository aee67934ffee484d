#pragma once
// Every command a person starts (a menu entry, a button, a key, a click, a
// timer) runs from here: an error that escaped the command's own traps
// becomes a message, and the program goes on with the person's work intact.
// Nothing may be thrown back into Qt's own code.

#include <exception>
#include <string>

namespace ui {
class Host;
class Timer;
}  // namespace ui

namespace gui {

inline constexpr const char* kCommandFailed = "在执行本操作时出错，本操作已停止，请再试试。";

// The host that tells the person (the running program's); none: the
// message goes to the error stream.
void SetGuardHost(ui::Host* host);
ui::Host* GuardHost();

// Tells of an error that escaped a command.
void ReportEscaped() noexcept;

// The guard host's command under way, while the object lives.
class HeldCommand {
 public:
  HeldCommand();
  ~HeldCommand();
  HeldCommand(const HeldCommand&) = delete;
  HeldCommand& operator=(const HeldCommand&) = delete;

 private:
  ui::Host* host_;
};

// Runs `body` as a command under way; true when it ended normally.
template <class Body>
bool Guard(Body&& body) noexcept {
  try {
    const HeldCommand command;
    body();
    return true;
  } catch (...) {
    ReportEscaped();
    return false;
  }
}

// A timer's tick, trapped as a command is. The tick is a command of its own
// (ui::Host::RunTick), which knows whether another was under way.
void Tick(ui::Host& host, ui::Timer& timer) noexcept;

}  // namespace gui
