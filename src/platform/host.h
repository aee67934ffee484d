#pragma once
// Everything that talks to the person or the desktop goes through one Host:
// the Qt front end shows real dialogs, tests answer from a script.

#include <cstdint>
#include <optional>
#include <string>

namespace ui {

class Form;

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Host {
 public:
  virtual ~Host() = default;

  virtual MsgAnswer MsgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                           const std::string& title) = 0;
};

}  // namespace ui
