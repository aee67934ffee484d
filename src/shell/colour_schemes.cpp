#include "shell/colour_schemes.h"

#include <stdexcept>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "shell/qelmo_ini.h"

namespace shell {

namespace {

bool IsTrue(const std::string& field) {
  return vb::Trim(field) == "True";
}

// A whole number field of a scheme line: anything else fails the pick.
long WholeField(const std::string& field) {
  const std::string t = vb::Trim(field);
  if (t.empty()) throw std::invalid_argument("empty scheme field");
  const std::optional<long> v = vb::RoundToInteger<long>(vb::CDbl(t));
  if (!v) throw std::invalid_argument("scheme field out of range");
  return *v;
}

}  // namespace

std::vector<std::string> ColourSchemeNames(App& app, const std::vector<std::string>& lines) {
  auto& p = app.pub;
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    if (line == kFavouritesHeader) break;
    p.CurrentLine = line;
    modpubvar::SplitLine20(app);
    names.push_back(p.LineFields[1]);
  }
  return names;
}

std::optional<ColourScheme> ParseColourScheme(App& app, const std::string& line,
                                              const std::string& name) {
  auto& p = app.pub;
  p.CurrentLine = line;
  modpubvar::SplitLine200(app);
  const auto& f = p.LineFields;
  if (f[1] != name) return std::nullopt;
  ColourScheme s;
  for (int i = 0; i < 7; ++i) s.colours[i] = static_cast<int32_t>(WholeField(f[2 + i]));
  s.headerRowHeight = vb::Trim(f[9]);
  s.rowHeight = vb::Trim(f[10]);
  for (int k = 0; k < 2; ++k) {
    ui::Font& font = s.fonts[k];
    font.Name = f[11 + 4 * k];
    font.Size = vb::CDbl(vb::Trim(f[12 + 4 * k]));
    font.Bold = IsTrue(f[13 + 4 * k]);
    font.Italic = IsTrue(f[14 + 4 * k]);
  }
  s.option1 = IsTrue(f[19]);
  s.option2 = IsTrue(f[20]);
  for (int level = 1; level <= 4; ++level)
    s.alignments[level - 1] = static_cast<int16_t>(WholeField(f[20 + level]));
  return s;
}

}  // namespace shell
