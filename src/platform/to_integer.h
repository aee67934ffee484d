#pragma once
// The one way from a double that came from outside (a file, a cell, a
// setting) to an integer type. A plain cast of NaN, an infinity or a value
// outside the type is undefined; here it is an answer of its own.

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace vb {

// The whole part toward zero when it fits, nothing when the value is NaN,
// infinite or outside the type. Rules that round do so first
// (std::nearbyint, vb::Int).
template <std::integral T>
std::optional<T> ToInteger(double value) {
  const double whole = std::trunc(value);
  // Both bounds are powers of two, exact as doubles; NaN fails the test.
  const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
  const double lowest = std::numeric_limits<T>::is_signed ? -above : 0.0;
  if (!(whole >= lowest && whole < above)) return std::nullopt;
  return static_cast<T>(whole);
}

// As ToInteger, `otherwise` when the value does not fit: for an id, a code or
// an index read from data, where a value out of range names no entry.
template <std::integral T>
T ToIntegerOr(double value, T otherwise) {
  return ToInteger<T>(value).value_or(otherwise);
}

// Rounded to the nearest whole number, halves away from zero (std::lround's
// rule), when that fits.
template <std::integral T>
std::optional<T> RoundToInteger(double value) {
  return ToInteger<T>(std::round(value));
}

// As ToInteger; a value that does not fit is the procedure's failure
// (vb::RuntimeError "溢出"), as VB's own conversions fail.
[[noreturn]] void FailOverflow();
template <std::integral T>
T ToIntegerOrFail(double value) {
  if (const std::optional<T> v = ToInteger<T>(value)) return *v;
  FailOverflow();
}

}  // namespace vb
