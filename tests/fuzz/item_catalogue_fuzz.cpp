// The item catalogues (xmjtdzl, xmjdlfy and xmjsbaz, all three the same
// bytes) in a new budget: 添加项目 on each catalogue's preset row opens the
// picker, every node is ticked and 确定 inserts them; the item-adding window
// shows each catalogue and its first nodes, double-clicked, become rows. The
// budget must then save and reopen the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "items/frmxmjm.h"
#include "items/frmxmtj.h"
#include "items/item_catalogue.h"
#include "program.h"

namespace {

constexpr int kMostTicked = 60;

int RowOf(ui::Grid& g, long id) {
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, MainSheet::RowId) == std::to_string(id)) return r;
  fuzz::Fail("a new budget lacks a preset row", std::to_string(id));
}

void Picker(fuzz::Program& program, long rowId) {
  program.sheet().SetRow(RowOf(program.sheet(), rowId));
  program.host.OnModal("frmxmjm", [](ui::Form& form) {
    auto& f = static_cast<frmxmjm&>(form);
    for (int i = 1; i <= f.TreeView1.Count() && i <= kMostTicked; ++i)
      f.TreeView1.Nodes(i).SetChecked(true);
    fuzz::Do([&] { f.Command3_Click(); });
    fuzz::Do([&] { f.Command1_Click(); });
    if (f.IsLoaded()) fuzz::Do([&] { f.Command2_Click(); });
  });
  fuzz::Do([&] { program.main().cdtjx_Click(); });
}

void ItemWindow(fuzz::Program& program) {
  frmxmtj& w = program.app().Frmxmtj();
  program.host.Show(w);
  for (ui::OptionButton* option : {&w.Option1, &w.Option7, &w.Option2}) {
    program.sheet().SetRow(RowOf(program.sheet(), 82));
    fuzz::Do([&] {
      option->SetValue(false);
      option->SetValue(true);
    });
    for (int i = 1; i <= w.TreeView3.Count() && i <= 4; ++i) {
      w.TreeView3.SetSelectedItem(&w.TreeView3.Nodes(i));
      fuzz::Do([&] { w.TreeView3_DblClick(); });
    }
  }
  program.host.Unload(w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (items::Catalogue c :
       {items::Catalogue::LandWorks, items::Catalogue::OtherCosts, items::Catalogue::Equipment})
    fuzz::WriteFile(fuzz::ProgramFile(items::Info(c).file), bytes);
  fuzz::Program program;
  for (long rowId : {82L, 89L, 93L}) Picker(program, rowId);
  ItemWindow(program);
  program.CheckScriptHeld();
  fuzz::CheckReopens(program.app());
  return 0;
}
