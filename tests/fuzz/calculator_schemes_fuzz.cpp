// The material price calculator's files, opened from 预算单价 over the
// example budget: the same bytes are its freight schemes, its original-price
// schemes and its material standard. The first material offered is added
// (from the standard) and chosen; each of the first schemes listed (查找方案)
// and picked becomes a row, which saved as a scheme (保存方案) and picked
// again gives the same row but for its weight; a pick that fails on a
// damaged line changes nothing. 确定 and the price window's 确定 hand the
// rows to the project, which must save and reopen the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prices/frmcldjjs.h"
#include "prices/frmysdj.h"
#include "program.h"

namespace {

// Row `r`'s cells from column 1, up to (not with) column `end`.
std::string RowText(ui::Grid& g, int r, int end) {
  std::string row;
  for (int c = 1; c < end; ++c) row += g.TextMatrix(r, c) + "|";
  return row;
}

// Picks scheme `i`; where that made a row, the row saved as a scheme and
// picked again gives the same row but for the weight (the last column),
// which belongs to the material's own rows and no scheme keeps. A pick that
// tells something (a damaged line) changes nothing.
void PickSavePick(fuzz::GoAheadHost& host, ui::ListBox& list, ui::Grid& g, int i,
                  void (frmcldjjs::*save)(), frmcldjjs& f) {
  const int rows = g.Rows();
  const std::string last = RowText(g, rows - 1, g.Cols());
  const std::size_t told = host.Messages().size();
  fuzz::Do([&] {
    list.SetListIndex(i);
    list.DblClick();
  });
  const bool changed = g.Rows() != rows || RowText(g, rows - 1, g.Cols()) != last;
  if (host.Messages().size() != told) {
    if (changed) fuzz::Fail("a refused pick changed the rows", host.Told());
    return;
  }
  if (!changed) return;  // no scheme on that line
  const int weight = g.Cols() - 1;
  const std::string picked = RowText(g, g.Rows() - 1, weight);
  const int before = list.ListCount();
  g.SetRowCol(g.Rows() - 1, 1);
  fuzz::Do([&] { (f.*save)(); });
  if (list.ListCount() == before) return;  // refused, with its message
  fuzz::Do([&] {
    list.SetListIndex(list.ListCount() - 1);
    list.DblClick();
  });
  const std::string again = RowText(g, g.Rows() - 1, weight);
  if (picked != again) fuzz::Fail("a saved scheme picks otherwise", picked + "\n" + again);
}

void InCalculator(frmcldjjs& f, fuzz::GoAheadHost& host) {
  if (f.Combo1.ListCount() == 0) return;
  ui::Grid& delivered = f.DeliveredGrid();
  fuzz::Do([&] { f.Combo1.SetListIndex(0); });
  fuzz::Do([&] {
    delivered.SetRowCol(2, 1);
    delivered.Click();
  });
  fuzz::Do([&] { f.Command5_Click(); });
  const int freight = f.List2.ListCount();
  for (int i = 0; i < freight && i < 3; ++i)
    PickSavePick(host, f.List2, f.FreightGrid(), i, &frmcldjjs::Command8_Click, f);
  fuzz::Do([&] { f.Command10_Click(); });
  const int supply = f.List3.ListCount();
  for (int i = 0; i < supply && i < 3; ++i)
    PickSavePick(host, f.List3, f.SupplyGrid(), i, &frmcldjjs::Command11_Click, f);
  fuzz::Do([&] { f.Command2_Click(); });  // 确定
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::string_view file : {prices::kFreightSchemeFile, prices::kOriginalPriceSchemeFile,
                                prices::kMaterialStandardFile})
    fuzz::WriteFile(fuzz::ProgramFile(file), bytes);
  fuzz::Program program;
  program.OpenExample("示例预算.qel");
  bool shown = false;
  program.host.OnModal("frmcldjjs", [&](ui::Form& form) {
    shown = true;
    InCalculator(static_cast<frmcldjjs&>(form), program.host);
  });
  auto open = [&] { program.main().ysdjh.Click(); };
  fuzz::ThroughWindow(program, "frmysdj", "预算单价", open, [&](ui::Form& form) {
    auto& f = static_cast<frmysdj&>(form);
    fuzz::Do([&] { f.Command9.Click(); });
    fuzz::Do([&] { f.Command3.Click(); });  // 确定, keeping prices of zero
  });
  fuzz::Check(shown, "材料单价计算 did not open", program.Told());
  return 0;
}
