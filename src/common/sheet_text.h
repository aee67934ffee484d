#pragma once
// Texts as the project sheet's cells may take them.

#include <string>
#include <string_view>

#include "platform/vb.h"

namespace MainSheet {

// The project file separates its fields with "|": none may stay in a cell.
inline std::string WithoutBars(std::string_view text) {
  return vb::Replace(text, "|", "");
}

}  // namespace MainSheet
