// A price file opened in 预算单价 over the example budget: a unit price file
// (*.gdj) or an information price list (*.txt), by PRICE_FILE_EXTENSION.
// 打开 shows it with both boxes ticked, 采用 takes its prices, and 确定 hands
// them to the project, which must save and reopen the same. The prices
// saved as a unit price file (保存单价), opened and adopted again, save as
// the same file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "prices/frmysdj.h"
#include "program.h"

#ifndef PRICE_FILE_EXTENSION
#error "PRICE_FILE_EXTENSION is \"gdj\" or \"txt\""
#endif

namespace {

void OpenAndAdopt(fuzz::Program& program, frmysdj& f, const fuzz::fs::path& file) {
  program.host.QueueOpenFile(fuzz::Utf8(file));
  fuzz::Do([&] { f.Command7.Click(); });
  fuzz::Do([&] { f.Command8.Click(); });  // 采用: Yes
}

std::string SaveUnitPrices(fuzz::Program& program, frmysdj& f, const char* name) {
  const fuzz::fs::path file = fuzz::ProgramFile(std::string("项目文件夹\\") + name);
  program.host.QueueSaveFile(fuzz::Utf8(file));
  fuzz::Do([&] { f.Command13.Click(); });
  std::string bytes;
  fuzz::Check(textfile::ReadBytes(file, bytes).ok, "保存单价 wrote nothing", program.Told());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fuzz::fs::path file =
      fuzz::ProgramFile(std::string("项目文件夹\\价.") + PRICE_FILE_EXTENSION);
  fuzz::WriteFile(file, bytes);
  fuzz::Program program;
  program.OpenExample("示例预算.qel");
  auto open = [&] { program.main().ysdjh.Click(); };
  fuzz::ThroughWindow(program, "frmysdj", "预算单价", open, [&](ui::Form& form) {
    auto& f = static_cast<frmysdj&>(form);
    f.Check1.SetValue(1);
    f.Check2.SetValue(1);
    OpenAndAdopt(program, f, file);
    const std::string first = SaveUnitPrices(program, f, "一.gdj");
    OpenAndAdopt(program, f, fuzz::ProgramFile("项目文件夹\\一.gdj"));
    const std::string second = SaveUnitPrices(program, f, "二.gdj");
    if (first != second) {
      fuzz::Fail("a saved unit price file reads back otherwise",
                 LineDiff(textfile::DecodeLines(first), textfile::DecodeLines(second)));
    }
    fuzz::Do([&] { f.Command3.Click(); });  // 确定, keeping prices of zero
  });
  return 0;
}
