#include "gui/guard.h"

#include <cstdio>

#include "platform/host.h"

namespace gui {

namespace {

ui::Host* guardHost = nullptr;
// A message box runs an event loop: a second failure while the first is
// told must not open a second box over it.
bool reporting = false;

}  // namespace

void SetGuardHost(ui::Host* host) {
  guardHost = host;
}

ui::Host* GuardHost() {
  return guardHost;
}

HeldCommand::HeldCommand() : host_(guardHost) {
  if (host_) host_->BeginCommand();
}

HeldCommand::~HeldCommand() {
  if (host_) host_->EndCommand();
}

void Tick(ui::Host& host, ui::Timer& timer) noexcept {
  try {
    host.RunTick(timer);
  } catch (...) {
    ReportEscaped();
  }
}

void ReportEscaped() noexcept {
  if (reporting || !guardHost) {
    std::fputs("qelmo: ", stderr);
    std::fputs(kCommandFailed, stderr);
    std::fputs("\n", stderr);
    return;
  }
  reporting = true;
  try {
    guardHost->MsgBox(kCommandFailed, ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
  } catch (...) {
    std::fputs("qelmo: the failure message could not be shown\n", stderr);
  }
  reporting = false;
}

}  // namespace gui
