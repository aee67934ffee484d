#pragma once
// The budget quotas' work contents (ysdegz.dpp): ranges of quota numbers,
// each with the text that 读取定额工作内容 writes into the remark column.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class App;

namespace sheet {

inline constexpr std::string_view kWorkContentFile = "sysdata\\ysjzde\\ysdegz.dpp";

struct WorkContent {
  double first, last;
  std::string text;
};

// The table's ranges in file order. Splitting a line uses the shared line
// fields.
std::vector<WorkContent> ReadWorkContents(App& app, const std::vector<std::string>& lines);

// The text of the first range that holds `quota`.
std::optional<std::string> WorkContentOf(const std::vector<WorkContent>& table, double quota);

}  // namespace sheet
