#include "platform/c_number.h"

#include <clocale>
#include <cstdlib>

namespace platform {

double StrtodC(const char* text, char** end) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text, end, c);
}

CNumbersScope::CNumbersScope() {
  const locale_t current = uselocale(locale_t{});
  const locale_t copy = duplocale(current);
  if (!copy) return;
  own_ = newlocale(LC_NUMERIC_MASK, "C", copy);
  if (!own_) {
    freelocale(copy);
    return;
  }
  previous_ = uselocale(own_);
}

CNumbersScope::~CNumbersScope() {
  if (!own_) return;
  uselocale(previous_);
  freelocale(own_);
}

}  // namespace platform
