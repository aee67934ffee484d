#include "quota/quota_module.h"

#include <algorithm>
#include <system_error>

#include "platform/textfile.h"
#include "platform/vb.h"

namespace fs = std::filesystem;

namespace quota {

bool ModuleFieldHoldsComma(const std::string& field) {
  return field.find(',') != std::string::npos || field.find("，") != std::string::npos;
}

namespace {

std::vector<std::string> SplitAtCommas(const std::string& line) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size();) {
    if (line[i] == ',') {
      fields.emplace_back();
      ++i;
    } else if (line.compare(i, 3, "，") == 0) {
      fields.emplace_back();
      i += 3;
    } else {
      fields.back() += line[i++];
    }
  }
  return fields;
}

}  // namespace

bool ParseModuleLine(const std::string& line, ModuleQuota& out) {
  if (vb::Trim(line).empty()) return false;
  std::vector<std::string> f = SplitAtCommas(line);
  f.resize(std::max<size_t>(f.size(), 5));
  out = ModuleQuota{f[0], f[1], f[2], f[3], f[4]};
  return true;
}

std::string ModuleLine(const ModuleQuota& q) {
  return q.number + "," + q.name + "," + q.quantity + "," + q.unit + "," + q.library;
}

platform::Result ReadQuotaModule(const fs::path& path, std::vector<ModuleQuota>& out) {
  std::vector<std::string> lines;
  if (platform::Result r = textfile::ReadFile(path, lines); !r) return r;
  out.clear();
  for (const std::string& line : lines) {
    ModuleQuota q;
    if (ParseModuleLine(line, q)) out.push_back(std::move(q));
  }
  return platform::Result::Ok();
}

platform::Result WriteQuotaModule(const fs::path& path, const std::vector<ModuleQuota>& quotas) {
  std::vector<std::string> lines;
  lines.reserve(quotas.size());
  for (size_t i = 0; i < quotas.size(); ++i) {
    const ModuleQuota& q = quotas[i];
    for (const std::string* f : {&q.number, &q.name, &q.quantity, &q.unit, &q.library})
      if (ModuleFieldHoldsComma(*f))
        return platform::Result::Fail(
            "第" + std::to_string(i + 1) + "个定额含有逗号，不能保存为定额模块。",
            path.string());
    lines.push_back(ModuleLine(q));
  }
  return textfile::WriteFile(path, lines);
}

std::vector<std::string> ListQuotaModules(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path& p = it->path();
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".txt") names.push_back(p.filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace quota
