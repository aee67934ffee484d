// qelmo.ini as the sheet-properties dialog reads it: the scheme names listed
// before the favourites header, and each of the first names picked, which
// reads that scheme's lines whole or fails with the pick's error before any
// of the line is used. Splitting no line fails.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/vb.h"
#include "shared_app.h"
#include "shell/colour_schemes.h"

namespace {

// One pick of `name` on `line`: the scheme, nothing, or the pick's error.
enum class Pick { Scheme, Nothing, Failed };

Pick PickOn(App& app, const std::string& line, const std::string& name) {
  try {
    const std::optional<shell::ColourScheme> s = shell::ParseColourScheme(app, line, name);
    if (!s) return Pick::Nothing;
    for (const auto& font : s->fonts)
      fuzz::Check(font.Name.find_first_of("\r\n") == std::string::npos,
                  "a font name with a line break", line);
    return Pick::Scheme;
  } catch (const vb::RuntimeError&) {
  } catch (const std::invalid_argument&) {
  }
  return Pick::Failed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  const std::vector<std::string> names = shell::ColourSchemeNames(app, lines);
  fuzz::Check(names.size() <= lines.size(), "more names than lines");
  const auto firstNames = names.begin() + static_cast<long>(std::min<size_t>(8, names.size()));
  const std::set<std::string> picked(names.begin(), firstNames);
  // A pick reads only the lines whose first field is its name, so each line
  // is picked once under another name, which must give nothing, and once
  // under its own when that is one of the names picked.
  for (const std::string& line : lines) {
    if (picked.empty()) break;
    const std::string& other = *picked.begin();
    const Pick first = PickOn(app, line, other);
    const std::string own = app.pub.LineFields[1];
    fuzz::Check((first == Pick::Nothing) == (own != other),
                "a pick reads a line of another scheme, or skips its own", line);
    if (own != other && picked.contains(own))
      fuzz::Check(PickOn(app, line, own) != Pick::Nothing, "a pick skips its own line", line);
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
