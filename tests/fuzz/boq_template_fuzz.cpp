// The bill-of-quantities templates (gnbfb3 and gnbfb, both the same bytes)
// in a new bill: 添加项目 on a chapter row opens the template picker, where
// each chapter's first entries are taken, a keyword search runs, and 确定
// inserts what was taken; the item-adding window shows both templates and
// their first nodes, double-clicked, become rows. The bill must then save
// and reopen the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "items/boq_template.h"
#include "items/frmgclqd.h"
#include "items/frmxmtj.h"
#include "program.h"

namespace {

int RowOf(ui::Grid& g, long id) {
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, MainSheet::RowId) == std::to_string(id)) return r;
  fuzz::Fail("a new bill lacks a preset row", std::to_string(id));
}

void InPicker(frmgclqd& f) {
  for (int chapter = 0; chapter < f.Combo1.ListCount(); ++chapter) {
    fuzz::Do([&] { f.Combo1.SetListIndex(chapter); });
    for (int i = 0; i < f.List1.ListCount() && i < 3; ++i) {
      f.List1.SetListIndex(i);
      fuzz::Do([&] { f.TakeSelectedEntry(); });
    }
  }
  // The first word of the first entry, searched.
  if (f.List2.ListCount() > 0) {
    f.Text1.SetText(f.List2.List(0));
    fuzz::Do([&] { f.Command3_Click(); });
    if (f.List1.ListCount() > 0) {
      f.List1.SetSelected(0, true);
      fuzz::Do([&] { f.Command4_Click(); });
    }
  }
  fuzz::Do([&] { f.Command1_Click(); });
  if (f.IsLoaded()) fuzz::Do([&] { f.Command2_Click(); });
}

void ItemWindow(fuzz::Program& program) {
  frmxmtj& w = program.app().Frmxmtj();
  program.host.Show(w);
  for (ui::OptionButton* option : {&w.Option3, &w.Option4}) {
    program.sheet().SetRow(RowOf(program.sheet(), 24));
    fuzz::Do([&] {
      option->SetValue(false);
      option->SetValue(true);
    });
    for (int i = 1; i <= w.TreeView2.Count() && i <= 6; ++i) {
      w.TreeView2.SetSelectedItem(&w.TreeView2.Nodes(i));
      fuzz::Do([&] { w.TreeView2_DblClick(); });
    }
  }
  program.host.Unload(w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* file : {items::kTemplate2005, items::kTemplate2003})
    fuzz::WriteFile(fuzz::ProgramFile(file), bytes);
  fuzz::Program program(3);
  program.sheet().SetRow(RowOf(program.sheet(), 20));
  program.host.OnModal("frmgclqd", [](ui::Form& form) { InPicker(static_cast<frmgclqd&>(form)); });
  fuzz::Do([&] { program.main().cdtjx_Click(); });
  ItemWindow(program);
  program.CheckScriptHeld();
  fuzz::CheckReopens(program.app());
  return 0;
}
