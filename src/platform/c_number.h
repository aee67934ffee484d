#pragma once
// The C library reads and writes a number by the locale the desktop sets
// (Qt takes it from the environment): where the decimal sign is a comma,
// strtod reads "1.5" as 1 and printf writes 1.5 as "1,5". The program's
// cells and files always use a point.

#include <locale.h>

namespace platform {

// strtod as the "C" locale reads, whatever the process's locale says.
double StrtodC(const char* text, char** end);

// While it lasts, this thread's C library reads and writes numbers as the
// "C" locale does; the rest of the locale stays the desktop's.
class CNumbersScope {
 public:
  CNumbersScope();
  ~CNumbersScope();
  CNumbersScope(const CNumbersScope&) = delete;
  CNumbersScope& operator=(const CNumbersScope&) = delete;

 private:
  locale_t previous_ = locale_t{};
  locale_t own_ = locale_t{};
};

}  // namespace platform
