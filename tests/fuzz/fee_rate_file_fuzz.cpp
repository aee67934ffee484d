// A fee-rate file (*.flv) opened in 费率计算 over the example budget: 打开
// shows it, 保存 writes it, and that file opened and saved again is the same
// file; 确定 hands the rates to the project, which must save and reopen the
// same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/fee_rates.h"
#include "items/frmfljs.h"
#include "platform/vb.h"
#include "program.h"

namespace {

// The grid and the three rates, as the window shows them.
std::vector<std::string> Shown(frmfljs& f) {
  std::vector<std::string> lines;
  ui::Grid& g = f.grid();
  for (int r = 1; r < g.Rows(); ++r) {
    std::string line;
    for (int c = 0; c < 16; ++c) line += g.TextMatrix(r, c) + "|";
    lines.push_back(line);
  }
  // The file keeps the three rates as numbers: an empty box comes back as 0.
  auto rate = [](const ui::TextBox& box) { return items::ShortNumber(vb::Val(box.Text())); };
  lines.push_back(rate(f.Text2) + "|" + rate(f.Text3) + "|" + rate(f.Text4));
  return lines;
}

void Open(fuzz::Program& program, frmfljs& f, const fuzz::fs::path& file) {
  program.host.QueueOpenFile(fuzz::Utf8(file));
  fuzz::Do([&] { f.Command5_Click(); });
}

// False when the window refused to save (a name it cannot write), with its message.
bool Save(fuzz::Program& program, frmfljs& f, const fuzz::fs::path& file) {
  const size_t told = program.host.Messages().size();
  std::error_code ec;
  fuzz::fs::remove(file, ec);
  program.host.QueueSaveFile(fuzz::Utf8(file));
  fuzz::Do([&] { f.Command12_Click(); });
  if (fuzz::fs::exists(file)) return true;
  fuzz::Check(program.host.Messages().size() > told, "保存 wrote nothing and said nothing");
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fuzz::fs::path file = fuzz::ProgramFile("项目文件夹\\费率.flv");
  const fuzz::fs::path first = fuzz::ProgramFile("项目文件夹\\一.flv");
  const fuzz::fs::path second = fuzz::ProgramFile("项目文件夹\\二.flv");
  fuzz::WriteFile(file, bytes);
  fuzz::Program program;
  program.OpenExample("示例预算.qel");
  auto open = [&] { program.main().fljs_Click(); };
  fuzz::ThroughWindow(program, "frmfljs", "费率计算", open, [&](ui::Form& form) {
    auto& f = static_cast<frmfljs&>(form);
    Open(program, f, file);
    if (Save(program, f, first)) {
      const std::vector<std::string> before = Shown(f);
      Open(program, f, first);
      const std::vector<std::string> after = Shown(f);
      if (before != after)
        fuzz::Fail("a saved fee-rate file opens otherwise", LineDiff(before, after));
      fuzz::Check(Save(program, f, second), "a saved fee-rate file does not save again");
      std::string a, b;
      textfile::ReadBytes(first, a);
      textfile::ReadBytes(second, b);
      if (a != b) {
        fuzz::Fail("a saved fee-rate file saves otherwise",
                   LineDiff(textfile::DecodeLines(a), textfile::DecodeLines(b)));
      }
    }
    fuzz::Do([&] { f.Command1_Click(); });  // 确定
    if (f.IsLoaded() && f.Visible()) fuzz::Do([&] { f.Command2_Click(); });
  });
  return 0;
}
