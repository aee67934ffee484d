// qelmo.ini as the sheet-properties dialog reads it: the scheme names listed
// before the favourites header, and each of the first names picked, which
// reads that scheme's lines whole or fails with the pick's error before any
// of the line is used. Splitting no line fails.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/vb.h"
#include "shared_app.h"
#include "shell/colour_schemes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  const std::vector<std::string> names = shell::ColourSchemeNames(app, lines);
  fuzz::Check(names.size() <= lines.size(), "more names than lines");
  for (size_t i = 0; i < names.size() && i < 8; ++i) {
    for (const std::string& line : lines) {
      try {
        const std::optional<shell::ColourScheme> s = shell::ParseColourScheme(app, line, names[i]);
        if (!s) continue;
        for (const auto& font : s->fonts)
          fuzz::Check(font.Name.find_first_of("\r\n") == std::string::npos,
                      "a font name with a line break", line);
      } catch (const vb::RuntimeError&) {
      } catch (const std::invalid_argument&) {
      }
    }
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
