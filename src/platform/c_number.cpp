#include "platform/c_number.h"

#include <locale.h>
#include <clocale>
#include <cstdlib>

namespace platform {

double StrtodC(const char* text, char** end) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text, end, c);
}

}  // namespace platform
