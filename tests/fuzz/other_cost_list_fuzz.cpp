// The day-work reference list (jrgmc.dpp) in 其他费用 of a new bill: on each
// day-work row, 参考 lists the file's lines of its group, every one of them
// is picked into the list and 确定 stores it in the row. The dialog opened
// again shows the same list, and its 确定 stores the same. The bill must then
// save and reopen the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "items/frmqtfy.h"
#include "program.h"
#include "project/other_cost.h"

namespace {

int RowOf(ui::Grid& g, long id) {
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, MainSheet::RowId) == std::to_string(id)) return r;
  fuzz::Fail("a new bill lacks a preset row", std::to_string(id));
}

std::vector<std::string> ListRows(frmqtfy& f) {
  std::vector<std::string> rows;
  ui::Grid& g = f.VSFlexGrid1.grid;
  for (int r = 1; r < g.Rows(); ++r) {
    std::string row;
    for (int c = 1; c < g.Cols(); ++c) row += g.TextMatrix(r, c) + "|";
    rows.push_back(row);
  }
  return rows;
}

// Runs `user` in the dialog opened on the row.
template <class User>
void InDialog(fuzz::Program& program, int row, User user) {
  bool shown = false;
  program.host.OnModal("frmqtfy", [&](ui::Form& form) {
    shown = true;
    user(static_cast<frmqtfy&>(form));
  });
  program.sheet().SetRowCol(row, MainSheet::Name);
  fuzz::Do([&] { program.main().cdqtfysz.Click(); });
  fuzz::Check(shown, "其他费用 did not open", program.Told());
}

std::vector<std::string> Cells(fuzz::Program& program, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < MainSheet::ColumnCount; ++c)
    cells.push_back(program.sheet().TextMatrix(row, c));
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(fuzz::ProgramFile(othercost::kDayWorkListFile),
                  std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Program program(3);
  for (long id : {12L, 13L, 14L}) {
    const int row = RowOf(program.sheet(), id);
    std::vector<std::string> picked;
    InDialog(program, row, [&](frmqtfy& f) {
      fuzz::Do([&] { f.Command5.Click(); });
      for (int i = 0; i < f.List1.ListCount(); ++i) {
        fuzz::Do([&] {
          f.List1.SetListIndex(i);
          f.List1.DblClick();
        });
      }
      picked = ListRows(f);
      fuzz::Do([&] { f.Command1.Click(); });
    });
    const std::vector<std::string> stored = Cells(program, row);
    InDialog(program, row, [&](frmqtfy& f) {
      const std::vector<std::string> shown = ListRows(f);
      if (shown != picked) fuzz::Fail("a stored list shows otherwise", LineDiff(picked, shown));
      fuzz::Do([&] { f.Command1.Click(); });
    });
    if (Cells(program, row) != stored) fuzz::Fail("a shown list stores otherwise");
  }
  program.CheckScriptHeld();
  fuzz::CheckReopens(program.app());
  return 0;
}
