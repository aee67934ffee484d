#pragma once
// The shipped resource catalogue and the mix table: every labour grade,
// material, mix and machine with its code, name, unit and base price, and
// the materials each mix is made of.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/app.h"
#include "platform/result.h"

inline constexpr std::string_view kResourceCatalogueFile = "sysdata\\dhsjz\\dhmc.dpp";
// The catalogue without the pebble and admixture mixes (option 精简型配合比代号).
inline constexpr std::string_view kCompactResourceCatalogueFile = "sysdata\\dhsjz\\dhmcjj.dpp";
inline constexpr std::string_view kMixTableFile = "sysdata\\dhsjz\\hntpb.dpp";

// The catalogue file that CompactMixCodes chooses.
std::string_view ResourceCatalogueFile(const App& app);

// frmzhuct.Drglj: loads the catalogue into the resource tables and into the
// catalogue copy that every new project starts from. On a failure the lines
// before the failing one stay loaded and the message is shown; false then.
bool Drglj(App& app);

struct MixLine {
  int code = 0;
  std::string name;
  std::vector<std::pair<int, double>> parts;  // material code, quantity per unit of mix
};

// Pairs from fields 3 and 4 to 19 and 20: a code of -1 ends them, a code of
// 0 or another negative one is passed over. Fails on a code above 10010.
platform::Result ParseMixLine(App& app, std::string_view line, MixLine& out);

// The first line of the mix table whose leading value is the mix code.
platform::Result FindMixLine(App& app, int code, std::optional<std::string>& line);
