#include "sheet/work_contents.h"

#include "common/app.h"
#include "common/splitters.h"
#include "platform/vb.h"

namespace sheet {

std::vector<WorkContent> ReadWorkContents(App& app, const std::vector<std::string>& lines) {
  std::vector<WorkContent> table;
  table.reserve(lines.size());
  for (const std::string& line : lines) {
    app.pub.CurrentLine = line;
    modpubvar::SplitCatalogueLine(app);
    const auto& f = app.pub.LineFields;
    table.push_back({vb::Val(f[1]), vb::Val(f[2]), vb::Trim(f[3])});
  }
  return table;
}

std::optional<std::string> WorkContentOf(const std::vector<WorkContent>& table, double quota) {
  for (const WorkContent& w : table)
    if (quota >= w.first && quota <= w.last) return w.text;
  return std::nullopt;
}

}  // namespace sheet
