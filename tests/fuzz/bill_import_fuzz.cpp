// A bill-of-quantities file imported by 文件 -> 导入文件 -> 清单格式1 or 2
// (BILL_FORMAT): the menu command reads it into a bill project, which must
// save, reopen as the same sheet and save the same lines. Format 1 goes into
// a bill that the shipped format-2 example made, so that its chapter lines
// find their chapters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "program.h"

#ifndef BILL_FORMAT
#error "BILL_FORMAT is 1 or 2"
#endif

namespace {

void Import(fuzz::Program& program, int format, const fuzz::fs::path& file) {
  program.host.ClearRecords();
  program.host.QueueOpenFile(fuzz::Utf8(file));
  frmzhuct& main = program.main();
  fuzz::Do([&] { (format == 1 ? main.menuqdgs1 : main.menuqdgs2).Click(); });
  program.CheckScriptHeld();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fuzz::fs::path file = fuzz::ProgramFile("项目文件夹\\清单.txt");
  fuzz::WriteFile(file, bytes);
  fuzz::Program program(3);
  if (BILL_FORMAT == 1) {
    Import(program, 2, fuzz::ProgramFile("示例文件夹\\示例清单格式2.txt"));
    fuzz::Check(program.host.Messages().empty(), "the shipped bill does not import",
                program.Told());
    program.sheet().SetRow(1);
    // More than the new bill's rows: the import asks where to go.
    program.host.QueueAnswer(ui::MsgAnswer::Yes);
  }
  Import(program, BILL_FORMAT, file);
  fuzz::CheckReopens(program.app());
  return 0;
}
