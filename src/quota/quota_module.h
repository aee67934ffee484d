#pragma once
// Quota modules: a text file per module in sysdata\定额模块, one quota a
// line: number, name, quota quantity, unit, library text ("预算", "概算",
// "补充" or "企业"), separated by "," or "，". Further fields are ignored.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace quota {

struct ModuleQuota {
  std::string number;
  std::string name;
  std::string quantity;
  std::string unit;
  std::string library;
};

inline constexpr const char* kModuleFolder = "sysdata\\定额模块";
inline constexpr const char* kModuleFilter = "定额模块(*.txt)|*.txt|all files(*.*)|*.*";

// A field holding either comma would come back as two.
bool ModuleFieldHoldsComma(const std::string& field);

// Splits one module line; blank lines give nothing (false).
bool ParseModuleLine(const std::string& line, ModuleQuota& out);
std::string ModuleLine(const ModuleQuota& q);

// Every non-blank line of the file, in order.
platform::Result ReadQuotaModule(const std::filesystem::path& path, std::vector<ModuleQuota>& out);
// Refuses a field with a comma (naming its 1-based entry) and writes nothing;
// otherwise replaces the file atomically (GBK, CR LF).
platform::Result WriteQuotaModule(const std::filesystem::path& path,
                                  const std::vector<ModuleQuota>& quotas);

// File names (extension included) of the folder's "*.txt" files, sorted;
// empty when the folder is missing.
std::vector<std::string> ListQuotaModules(const std::filesystem::path& folder);

}  // namespace quota
