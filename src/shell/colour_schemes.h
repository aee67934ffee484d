#pragma once
// The colour schemes of qelmo.ini as the sheet-properties dialog reads them:
// the scheme names it lists and the settings of the scheme picked.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"

class App;

namespace shell {

// The first field of every line before the favourites header.
std::vector<std::string> ColourSchemeNames(App& app, const std::vector<std::string>& lines);

struct ColourScheme {
  std::array<int32_t, 7> colours{};
  std::string headerRowHeight, rowHeight;
  std::array<ui::Font, 2> fonts;  // header, data rows
  bool option1 = false, option2 = false;
  std::array<int16_t, 4> alignments{};  // levels 1 to 4
};

// The scheme of `line` when its name is `name`; nothing for another
// scheme's line. A colour, size or alignment field that is not a number
// fails with vb::RuntimeError or std::invalid_argument, before anything of
// the line is used. Splitting the line uses the shared line fields.
std::optional<ColourScheme> ParseColourScheme(App& app, const std::string& line,
                                              const std::string& name);

}  // namespace shell
