#pragma once
// The enterprise library's resources (qydeglj.dpp) as the supplementary
// editor's tab 企业工料机 lists them, before they are taken over.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class App;

namespace quota {

inline constexpr std::string_view kEnterpriseResourceFile = "sysdata\\qydesj\\qydeglj.dpp";

// Code, name, unit, base price and machine composition, as the list's cells
// show them; the composition is empty when the line has none.
using EnterpriseResourceRow = std::array<std::string, 5>;

// The resource lines under the heading `source`, up to the first other line
// that does not begin with a number. A line whose code is not 1 to 9999 is
// passed over. Splitting a line uses the shared line fields. A price no
// Double holds fails with vb::RuntimeError (溢出) before any row is returned.
std::vector<EnterpriseResourceRow> ReadEnterpriseResources(App& app,
                                                           const std::vector<std::string>& lines,
                                                           const std::string& source);

}  // namespace quota
