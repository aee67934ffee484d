#pragma once
// A dialog's Enter and Esc: with the form's key preview on, Enter runs its
// default button and Esc its cancel, before any control sees the key.

#include <functional>

namespace ui {

inline constexpr int kEnterKey = 13;
inline constexpr int kEscKey = 27;

// On Enter runs `enter`, on Esc `escape`, the key taken (zeroed) first; an
// empty function leaves its key to the control. Returns whether it took the
// key.
inline bool EnterEscape(int& keyAscii, const std::function<void()>& enter,
                        const std::function<void()>& escape) {
  const std::function<void()>* action = keyAscii == kEnterKey ? &enter
                                        : keyAscii == kEscKey ? &escape
                                                              : nullptr;
  if (action == nullptr || !*action) return false;
  keyAscii = 0;
  (*action)();
  return true;
}

}  // namespace ui
