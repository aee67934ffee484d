#pragma once
// A procedure that has its own failure message catches its failures at its
// boundary, shows that message and returns; nothing escapes to the caller.

#include <exception>
#include <string>
#include <utility>

#include "platform/host.h"

namespace ui {

// Runs `body`; on any exception shows `message` under `title` and returns false.
template <class Body>
bool Trap(Host& host, const std::string& message, const std::string& title, MsgIcon icon,
          Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (const ScriptError&) {
    throw;
  } catch (const std::exception&) {
    host.MsgBox(message, MsgButtons::OK, icon, title);
    return false;
  }
}

// The most common form: information icon, title "信息提示".
template <class Body>
bool Trap(Host& host, const std::string& message, Body&& body) {
  return Trap(host, message, "信息提示", MsgIcon::Information, std::forward<Body>(body));
}

// Runs `body`; a failure ends it without a message (toolbar and sheet event
// handlers skip a failing step). A test's missing answer still gets through.
template <class Body>
void Quietly(Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const ScriptError&) {
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace ui
