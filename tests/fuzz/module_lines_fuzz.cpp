// A quota module (定额模块\*.txt) as 打开模块, 编辑模块 and the item-adding
// window read it: one quota a non-blank line; a quota whose fields hold no
// comma is written as a line that reads back as the same quota, and one
// whose fields do is refused by the writer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/textfile.h"
#include "quota/quota_module.h"

namespace {

bool Same(const quota::ModuleQuota& a, const quota::ModuleQuota& b) {
  return a.number == b.number && a.name == b.name && a.quantity == b.quantity && a.unit == b.unit &&
         a.library == b.library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> written;
  for (const std::string& line : lines) {
    quota::ModuleQuota q;
    if (!quota::ParseModuleLine(line, q)) continue;
    bool comma = false;
    for (const std::string* f : {&q.number, &q.name, &q.quantity, &q.unit, &q.library})
      comma = comma || quota::ModuleFieldHoldsComma(*f);
    if (comma) continue;
    written.push_back(quota::ModuleLine(q));
    quota::ModuleQuota back;
    fuzz::Check(quota::ParseModuleLine(written.back(), back) && Same(q, back),
                "a quota written reads back otherwise", line);
  }
  // Through the file's bytes as the writer leaves them.
  const std::vector<std::string> reread = textfile::DecodeLines(textfile::EncodeLines(written));
  fuzz::Check(reread == written, "the module's lines do not survive the file");
  return 0;
}
