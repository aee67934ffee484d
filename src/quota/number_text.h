#pragma once
// How the quota windows write a number into a grid cell or a box: the
// shortest text of at most 15 digits, with a zero before the point (0.5,
// not the .5 that the library files hold).

#include <string>

#include "platform/vb.h"

namespace quota {

inline std::string GridNumberText(double v) {
  std::string s = vb::CStr(v);
  if (s.starts_with(".")) return "0" + s;
  if (s.starts_with("-.")) return "-0" + s.substr(1);
  return s;
}

}  // namespace quota
