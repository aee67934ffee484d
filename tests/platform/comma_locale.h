#pragma once
// A locale whose decimal sign is a comma, as much of Europe's desktops set
// it, made for the test process alone: compiled from the system's locale
// sources into a folder of its own, so that no machine needs it installed.

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    const std::filesystem::path* folder = Folder();
    if (!folder) return;
    // LOCPATH only while the locale loads: while it is set, every newlocale
    // of the C library loses a copy of it.
    const char* was = std::getenv("LOCPATH");
    const std::string oldPath = was ? was : "";
    ::setenv("LOCPATH", folder->c_str(), 1);
    oldNumeric_ = std::setlocale(LC_NUMERIC, nullptr);
    active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr &&
              std::localeconv()->decimal_point[0] == ',';
    if (was)
      ::setenv("LOCPATH", oldPath.c_str(), 1);
    else
      ::unsetenv("LOCPATH");
  }
  ~CommaDecimalLocale() {
    if (!oldNumeric_.empty()) std::setlocale(LC_NUMERIC, oldNumeric_.c_str());
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // False where the system has no locale sources to compile it from.
  bool active() const { return active_; }

 private:
  // The compiled locale's folder, removed when the process ends.
  struct Compiled {
    std::filesystem::path dir;
    bool ok = false;
    Compiled() {
      dir = std::filesystem::temp_directory_path() / ("qelmo_locale_" + std::to_string(::getpid()));
      std::filesystem::create_directories(dir);
      const std::string command =
          "localedef -c -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
      (void)std::system(command.c_str());
      ok = std::filesystem::exists(dir / "de_DE.UTF-8");
    }
    ~Compiled() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  };
  static const std::filesystem::path* Folder() {
    static const Compiled compiled;
    return compiled.ok ? &compiled.dir : nullptr;
  }

  std::string oldNumeric_;
  bool active_ = false;
};

}  // namespace testing_support
