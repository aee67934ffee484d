// The budget unit price window: the grids filled with the resources the project uses.

#include <optional>
#include <set>
#include <string>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/shown_figure.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/calc_row.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "quota/supplementary_files.h"

using namespace prices;

namespace {

std::string PriceText(double v) {
  return v == 0 ? std::string() : calc::NumberText(v);
}

// The first line of a library file whose leading value is `code`.
std::optional<std::string> LibraryLine(App& app, std::string_view file, int code) {
  const quota::IndexedFile* f = nullptr;
  const auto result = app.Libraries().Open(file, f);
  if (!result) throw vb::RuntimeError(result.message);
  if (auto at = f->Find(quota::LineKey::Whole, code)) return f->Lines()[*at];
  return std::nullopt;
}

long PriceColour(double base, double budget) {
  if (budget > base) return kPriceAbove;
  if (budget < base) return kPriceBelow;
  return 0;
}

int ItemIndex(double code) {
  for (int k = 0; k < 8; ++k)
    if (mach::SecondClassItemCodes[k] == code) return k;
  return -1;
}

}  // namespace

void frmysdj::ColourMaterialPrice(int row) {
  auto& g = MaterialPriceGrid();
  g.SetCellForeColor(row, mat::BudgetPrice,
                     PriceColour(vb::Val(g.TextMatrix(row, mat::ReferencePrice)),
                                 vb::Val(g.TextMatrix(row, mat::BudgetPrice))));
}

void frmysdj::ColourMachinePrice(int row) {
  auto& g = MachinePriceGrid();
  g.SetCellForeColor(row, mach::BudgetPrice,
                     PriceColour(vb::Val(g.TextMatrix(row, mach::ReferencePrice)),
                                 vb::Val(g.TextMatrix(row, mach::BudgetPrice))));
}

void frmysdj::Subgljsx() {
  ui::Trap(app_.host, "在筛选工料机代号和单价时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             FillMachineRows();
             bg2js();
             FillMixRows();
             FillMaterialRows();
             TickMainResources();
           });
}

void frmysdj::FillMachineRows() {
  auto& p = app_.pub;
  auto& g = MachinePriceGrid();
  int r = 2;
  for (int c = 1000; c <= 10000; ++c) {
    if (p.ResourceUsed[c] <= 0) continue;
    if (p.ResourceName[c].empty()) {
      Store(p.ResourceName[c], "补充机械" + vb::CStr(c));
      Store(p.ResourceExists[c], static_cast<int16_t>(c));
      Store(p.ResourceUnit[c], std::string("台班"));
    }
    if (g.Rows() < r + 2) g.SetRows(r + 2);
    g.SetTextMatrix(r, mach::SerialNo, vb::CStr(r - 1));
    g.SetTextMatrix(r, mach::Name, p.ResourceName[c]);
    g.SetTextMatrix(r, mach::Code, vb::CStr(c));
    g.SetTextMatrix(r, mach::Unit, p.ResourceUnit[c]);
    g.SetTextMatrix(r, mach::ReferencePrice, PriceText(p.ResourceBasePrice[c]));
    g.SetTextMatrix(r, mach::BudgetPrice, PriceText(p.ResourceBudgetPrice[c]));
    g.SetTextMatrix(r, mach::RoadFeeAndTax, c < 10000 ? PriceText(p.MachineFirstClassCost[c - 1000]) : "");
    g.SetRows(r + 2);
    ++r;
  }
  for (int row = 2; row < g.Rows(); ++row) {
    if (vb::Val(g.TextMatrix(row, mach::SerialNo)) < 1) break;
    const int c = vb::CLng(vb::Val(g.TextMatrix(row, mach::Code)));
    if (c <= 1000 || c >= 10000) continue;
    std::string line = p.MachineComposition[c - 1000];
    if (line.empty()) {
      auto found = LibraryLine(app_, quota::kSupplementaryMachineFile, c);
      if (!found) found = LibraryLine(app_, quota::kMachineTable, c);
      if (found) {
        Store(p.MachineComposition[c - 1000], *found);
        line = *found;
      }
    }
    FillMachineComposition(row, line);
  }
}

void frmysdj::FillMachineComposition(int row, const std::string& line) {
  auto& p = app_.pub;
  auto& g = MachinePriceGrid();
  const int code = vb::CLng(vb::Val(g.TextMatrix(row, mach::Code)));
  for (int c = mach::FirstClassQuota; c < mach::Cols; ++c) g.SetTextMatrix(row, c, "");
  OtherPairs(code).clear();
  if (line.empty() || vb::Val(line) != code) {
    filledMachines_[code] = {line, MachineCells(row, code)};
    return;
  }
  p.CurrentLine = line;
  modpubvar::SplitLine50(app_);
  // A figure no Double holds is shown as the line has it, for 确定 to name.
  if (!vb::CheckedVal(p.LineFields[2])) {
    g.SetTextMatrix(row, mach::FirstClassQuota, vb::Trim(p.LineFields[2]));
  } else if (const double first = vb::Val(p.LineFields[2]); first > 0) {
    g.SetTextMatrix(row, mach::FirstClassQuota, calc::NumberText(first));
    g.SetTextMatrix(row, mach::FirstClassAdjusted, calc::NumberText(first * p.FixedCostFactor));
  }
  for (int k = 3; k + 1 <= 50; k += 2) {
    const double item = vb::Val(p.LineFields[k]);
    if (!(item > 0) && vb::CheckedVal(p.LineFields[k])) break;
    const double q = vb::Val(p.LineFields[k + 1]);
    const int at = ItemIndex(item);
    if (at < 0) {
      // Kept as the line has it, so that 确定 writes it back unchanged.
      OtherPairs(code) += "," + vb::Trim(p.LineFields[k]) + "," + vb::Trim(p.LineFields[k + 1]);
    } else if (q != 0) {
      g.SetTextMatrix(row, mach::FirstQuantity + 2 * at,
                      ui::ShownFigure(p.LineFields[k + 1], calc::NumberText));
    }
  }
  filledMachines_[code] = {line, MachineCells(row, code)};
}

void frmysdj::FillMixRows() {
  auto& p = app_.pub;
  auto& g = MixPriceGrid();
  filledMixes_.clear();
  int r = 1;
  for (int m = mix::FirstCode; m <= mix::LastCode; ++m) {
    if (p.ResourceUsed[m] == 0) continue;
    std::string line = p.MixComposition[m - ModPubVar::MixOffset];
    if (line.empty()) {
      if (auto found = LibraryLine(app_, kMixTableFile, m)) {
        Store(p.MixComposition[m - ModPubVar::MixOffset], *found);
        line = *found;
      }
    }
    if (g.Rows() < r + 2) g.SetRows(r + 2);
    g.SetTextMatrix(r, mix::SerialNo, vb::CStr(r));
    g.SetTextMatrix(r, mix::Code, vb::CStr(m));
    g.SetCellChecked(r, mix::Code, ui::CellCheck::Unchecked);
    g.SetTextMatrix(r, mix::Name, p.ResourceName[m]);
    g.SetTextMatrix(r, mix::BudgetPrice, calc::NumberText(p.ResourceBudgetPrice[m]));
    g.SetTextMatrix(r, mix::Remark, "");
    if (!line.empty() && vb::Val(line) == m) {
      p.CurrentLine = line;
      modpubvar::SplitLine20(app_);
      g.SetTextMatrix(r, mix::Name, vb::Trim(p.LineFields[2]));
      for (int k = 1; k <= mix::Pairs; ++k) {
        const double c = vb::Val(p.LineFields[2 * k + 1]);
        if (c < 0 && vb::CheckedVal(p.LineFields[2 * k + 1])) break;
        if (c == 0) continue;
        g.SetTextMatrix(r, 2 * k + 1, ui::ShownFigure(p.LineFields[2 * k + 1], calc::NumberText));
        g.SetTextMatrix(r, 2 * k + 2, ui::ShownFigure(p.LineFields[2 * k + 2], calc::NumberText));
        if (!vb::CheckedVal(p.LineFields[2 * k + 1])) continue;
        const long code = vb::CLng(c);
        if (p.ResourceUsed[code] == 0) p.ResourceUsed[code] = static_cast<int16_t>(code);
      }
    }
    NoteFilledMix(r, m, line);
    g.SetRows(r + 2);
    ++r;
  }
}

void frmysdj::FillMaterialRows() {
  auto& p = app_.pub;
  auto& g = MaterialPriceGrid();
  int r = 1;
  for (int c = 1; c <= 999; ++c) {
    if (p.ResourceUsed[c] == 0) continue;
    if (c >= mix::FirstCode && c <= mix::LastCode) continue;
    if (p.ResourceName[c].empty()) Store(p.ResourceName[c], "补充材料" + vb::CStr(c));
    Store(p.ResourceExists[c], static_cast<int16_t>(c));
    if (g.Rows() < r + 2) g.SetRows(r + 2);
    g.SetTextMatrix(r, mat::SerialNo, vb::CStr(r));
    g.SetTextMatrix(r, mat::Name, p.ResourceName[c]);
    g.SetTextMatrix(r, mat::Code, vb::CStr(c));
    g.SetTextMatrix(r, mat::Unit, p.ResourceUnit[c]);
    g.SetTextMatrix(r, mat::ReferencePrice, PriceText(p.ResourceBasePrice[c]));
    g.SetTextMatrix(r, mat::BudgetPrice, PriceText(p.ResourceBudgetPrice[c]));
    g.SetCellChecked(r, mat::Participates, c > 3 ? ui::CellCheck::Checked : ui::CellCheck::None);
    ColourMaterialPrice(r);
    g.SetRows(r + 2);
    ++r;
  }
}

void frmysdj::TickMainResources() {
  auto& p = app_.pub;
  auto split = [&](const std::string& list) {
    std::set<int> codes;
    p.CurrentLine = vb::Trim(list);
    modpubvar::SplitLine200(app_);
    for (int k = 1; k <= 199; ++k) {
      const double v = vb::Val(p.LineFields[k]);
      if (v != 0) codes.insert(vb::CLng(v));
    }
    return codes;
  };
  auto& g1 = MaterialPriceGrid();
  auto& g4 = MixPriceGrid();
  const bool defaults = vb::Trim(p.MainMaterialsList).empty();
  const std::set<int> materials = defaults ? std::set<int>{} : split(p.MainMaterialsList);
  auto isDefault = [](int c) {
    return c == 1 || c == 2 || c == 200 || (c >= 285 && c <= 287) || (c >= 350 && c <= 374);
  };
  for (int r = 1; r < g1.Rows(); ++r) {
    const int c = vb::CLng(vb::Val(g1.TextMatrix(r, mat::Code)));
    if (c == 0) continue;
    const bool ticked = defaults ? isDefault(c) : materials.count(c) > 0;
    if (!ticked && !defaults && c == 394) {
      g1.SetCellChecked(r, mat::MainMaterial, ui::CellCheck::None);
      continue;
    }
    g1.SetCellChecked(r, mat::MainMaterial, ticked ? ui::CellCheck::Checked : ui::CellCheck::Unchecked);
  }
  for (int r = 1; r < g4.Rows(); ++r) {
    const int c = vb::CLng(vb::Val(g4.TextMatrix(r, mix::Code)));
    if (c == 0) continue;
    g4.SetCellChecked(r, mix::Code,
                      materials.count(c) > 0 ? ui::CellCheck::Checked : ui::CellCheck::Unchecked);
  }
  const std::set<int> machines =
      vb::Trim(p.MainMachinesList).empty() ? std::set<int>{} : split(p.MainMachinesList);
  auto& g2 = MachinePriceGrid();
  for (int r = 2; r < g2.Rows(); ++r) {
    const int c = vb::CLng(vb::Val(g2.TextMatrix(r, mach::Code)));
    if (c == 0) continue;
    g2.SetCellChecked(r, mach::Name,
                      machines.count(c) > 0 ? ui::CellCheck::Checked : ui::CellCheck::Unchecked);
  }
  mainsAsTicked_ = TickedMainResources();
  machinesAsTicked_ = TickedMainMachines();
}

std::string frmysdj::MixCells(int row) const {
  auto& g = const_cast<frmysdj*>(this)->MixPriceGrid();
  std::string cells = g.TextMatrix(row, mix::Name);
  for (int c = 3; c <= 2 * mix::Pairs + 2; ++c) cells += "|" + g.TextMatrix(row, c);
  return cells;
}

std::string frmysdj::MachineCells(int row, int code) const {
  auto& g = const_cast<frmysdj*>(this)->MachinePriceGrid();
  std::string cells = g.TextMatrix(row, mach::FirstClassQuota);
  for (int k = 0; k < 8; ++k) cells += "|" + g.TextMatrix(row, mach::FirstQuantity + 2 * k);
  const auto it = otherPairs_.find(code);
  return cells + "|" + (it == otherPairs_.end() ? std::string() : it->second);
}

void frmysdj::NoteFilledMix(int row, int code, const std::string& line) {
  filledMixes_[code] = {line, MixCells(row)};
}

std::string frmysdj::TickedMainResources() const {
  auto& self = *const_cast<frmysdj*>(this);
  std::string list;
  auto add = [&](long code) { list += (list.empty() ? "" : ",") + vb::CStr(code); };
  auto& g1 = self.MaterialPriceGrid();
  for (int r = 1; r < g1.Rows(); ++r) {
    const long code = vb::CLng(vb::Val(g1.TextMatrix(r, mat::Code)));
    if (code > 0 && code < 1000 && g1.CellChecked(r, mat::MainMaterial) == ui::CellCheck::Checked)
      add(code);
  }
  auto& g4 = self.MixPriceGrid();
  for (int r = 1; r < g4.Rows(); ++r) {
    const long code = vb::CLng(vb::Val(g4.TextMatrix(r, mix::Code)));
    if (code != 0 && g4.CellChecked(r, mix::Code) == ui::CellCheck::Checked) add(code);
  }
  return list;
}

std::string frmysdj::TickedMainMachines() const {
  auto& g2 = const_cast<frmysdj*>(this)->MachinePriceGrid();
  std::string list;
  for (int r = 2; r < g2.Rows(); ++r) {
    const long code = vb::CLng(vb::Val(g2.TextMatrix(r, mach::Code)));
    if (code >= 1000 && code <= 10000 && g2.CellChecked(r, mach::Name) == ui::CellCheck::Checked)
      list += (list.empty() ? "" : ",") + vb::CStr(code);
  }
  return list;
}
