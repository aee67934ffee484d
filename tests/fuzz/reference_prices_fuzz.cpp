// The reference prices (参考价.ckj) as 预算单价 -> 参考价 reads them over the
// example budget, keeping typed prices or not by the first byte: 确定 hands
// the prices to the project, which must save and reopen the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "prices/frmysdj.h"
#include "program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool keepTyped = size > 0 && data[0] % 2 == 1;
  fuzz::WriteFile(fuzz::ProgramFile("sysdata\\dhsjz\\参考价.ckj"), bytes);
  fuzz::Program program;
  program.OpenExample("示例预算.qel");
  auto open = [&] { program.main().ysdjh.Click(); };
  fuzz::ThroughWindow(program, "frmysdj", "预算单价", open, [&](ui::Form& form) {
    auto& f = static_cast<frmysdj&>(form);
    f.Check3.SetValue(keepTyped ? 1 : 0);
    fuzz::Do([&] { f.Command5.Click(); });  // Yes
    fuzz::Do([&] { f.Command3.Click(); });  // 确定, keeping prices of zero
  });
  return 0;
}
