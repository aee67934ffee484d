// A quota module (定额模块\*.txt) over the example budget. 打开模块 inserts
// its quotas below a sub-item row; 临时模块 saves the quotas below that row as
// a module, which inserted again in the same place saves as the same lines.
// 编辑模块 opens the module and saves it under another name, which opened
// and saved again is the same file. The project must save and reopen the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
#include "project/protected_rows.h"
#include "quota/frmbjdemk.h"
#include "quota/frmdkdemk.h"
#include "quota/quota_module.h"

namespace {

fuzz::fs::path ModuleFile(const std::string& name) {
  return fuzz::ProgramFile(std::string(quota::kModuleFolder) + "\\" + name + ".txt");
}

// The shipped modules only, and the input as 试.
void ModuleFolder(std::string_view bytes) {
  const fuzz::fs::path folder = fuzz::ProgramFile(quota::kModuleFolder);
  fuzz::fs::remove_all(folder);
  fuzz::fs::copy(platform::JoinRelative(fuzz::fs::u8path(QELMO_FUZZ_DATA), quota::kModuleFolder),
                 folder);
  fuzz::WriteFile(ModuleFile("试"), bytes);
}

std::string Bytes(const fuzz::fs::path& file) {
  std::string bytes;
  if (!textfile::ReadBytes(file, bytes)) return {};
  return bytes;
}

// A sub-item or section row that takes a module: the first one the budget
// does not protect.
int SubItemRow(fuzz::Program& program) {
  const ui::Grid& g = program.sheet();
  const auto& p = program.app().pub;
  for (int r = 1; r < g.Rows() - 1; ++r) {
    if (!fuzz::IsSubItemRow(g, r)) continue;
    const long id = preset::RowIdValue(g.TextMatrix(r, MainSheet::RowId));
    if (!preset::IsProtected(preset::RowCommand::InsertModule, p.ProjectKind, p.ProjectSubKind, id))
      return r;
  }
  fuzz::Fail("the example budget has no sub-item row");
}

bool ChooseByName(ui::ListControl& list, const std::string& name) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.List(i) != name) continue;
    fuzz::Do([&] {
      if (list.ListIndex() == i)
        list.Click();
      else
        list.SetListIndex(i);
    });
    return true;
  }
  return false;
}

// 打开模块 with every quota ticked, below `row`; the rows it added.
int Insert(fuzz::Program& program, int row, const std::string& name) {
  program.sheet().SetRow(row);
  const int before = program.sheet().Rows();
  program.host.OnModal("frmdkdemk", [&](ui::Form& form) {
    auto& f = static_cast<frmdkdemk&>(form);
    fuzz::Check(ChooseByName(f.List1, name), "a module is not offered", name);
    fuzz::Do([&] { f.Command1.Click(); });
  });
  fuzz::Do([&] { program.main().demk_Click(); });
  return program.sheet().Rows() - before;
}

// 临时模块 from `row`: the file's bytes, empty when nothing was saved.
std::string SaveFromSheet(fuzz::Program& program, int row, const std::string& name) {
  std::error_code ec;
  fuzz::fs::remove(ModuleFile(name), ec);
  program.sheet().SetRow(row);
  program.host.QueueSaveFile(fuzz::Utf8(ModuleFile(name)));
  fuzz::Do([&] { program.main().gjlswlsmk(); });
  return Bytes(ModuleFile(name));
}

void FromTheSheet(fuzz::Program& program) {
  const int row = SubItemRow(program);
  if (Insert(program, row, "试") == 0) return;
  const std::string saved = SaveFromSheet(program, row, "临时甲");
  if (saved.empty()) return;  // refused, with its message
  Insert(program, row, "临时甲");
  const std::vector<std::string> a = textfile::DecodeLines(saved);
  std::vector<std::string> b = textfile::DecodeLines(SaveFromSheet(program, row, "临时乙"));
  if (b.size() > a.size()) b.resize(a.size());
  if (a != b) fuzz::Fail("a module saved from the sheet inserts otherwise", LineDiff(a, b));
}

// 编辑模块: saved under another name, opened and saved again, the same file.
void InTheEditor(fuzz::Program& program) {
  program.host.OnModal("frmbjdemk", [&](ui::Form& form) {
    auto& f = static_cast<frmbjdemk&>(form);
    fuzz::Check(ChooseByName(f.Combo1, "试"), "a module is not offered");
    f.Combo1.SetText("试存");
    fuzz::Do([&] { f.Command3.Click(); });
    const std::string first = Bytes(ModuleFile("试存"));
    if (first.empty()) return;  // refused, with its message
    fuzz::Check(ChooseByName(f.Combo1, "试存"), "a saved module is not offered");
    fuzz::Do([&] { f.Command3.Click(); });
    const std::string second = Bytes(ModuleFile("试存"));
    if (first != second) {
      fuzz::Fail("a saved module saves otherwise",
                 LineDiff(textfile::DecodeLines(first), textfile::DecodeLines(second)));
    }
  });
  fuzz::Do([&] { program.main().bjdemk_Click(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModuleFolder(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Program program;
  program.OpenExample("示例预算.qel");
  FromTheSheet(program);
  InTheEditor(program);
  program.CheckScriptHeld();
  fuzz::CheckReopens(program.app());
  return 0;
}
