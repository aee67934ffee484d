#pragma once
// What a reader or writer hands back: success, or the message the user is
// shown, with the file and line it concerns. Failures never fly across layers.

#include <string>
#include <utility>

namespace platform {

struct Result {
  bool ok = true;
  std::string message;  // as the program words it to the user; empty when ok
  std::string path;     // the file concerned (UTF-8), may be empty
  long line = 0;        // 1-based line of the file, 0 when not about a line

  static Result Ok() { return Result{}; }
  static Result Fail(std::string message, std::string path = {}, long line = 0) {
    return Result{false, std::move(message), std::move(path), line};
  }

  explicit operator bool() const { return ok; }
};

}  // namespace platform
