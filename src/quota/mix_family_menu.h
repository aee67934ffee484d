#pragma once
// The 各种砼 pop-up of the adjustment and synthesizer windows: an entry a mix
// family, top to bottom, a separator after each family that closes a group.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/menu.h"
#include "quota/adjusted_composition.h"

namespace quota {

// The entries of `families` under `menu`; choosing one calls `pick` with
// the family's codes, first to last. `names` names the entries, one a
// family; without them each is "menuhnt_family".
inline std::vector<std::unique_ptr<ui::Menu>> MixFamilyMenus(
    ui::Menu& menu, const std::array<adjust::MixFamily, 11>& families,
    const std::function<void(int, int)>& pick, std::span<const char* const> names = {}) {
  std::vector<std::unique_ptr<ui::Menu>> entries;
  for (std::size_t i = 0; i < families.size(); ++i) {
    const adjust::MixFamily& f = families[i];
    auto m =
        std::make_unique<ui::Menu>(menu, i < names.size() ? names[i] : "menuhnt_family", f.caption);
    m->Click.connect([pick, first = f.first, last = f.last] { pick(first, last); });
    entries.push_back(std::move(m));
    if (f.separatorAfter) entries.push_back(std::make_unique<ui::Menu>(menu, "menuhnt_sep", "-"));
  }
  return entries;
}

}  // namespace quota
