#include "prices/frmphbzc.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/shown_figure.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/calc_row.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "quota/supplementary_files.h"

namespace {

constexpr int kRows = 10;  // header and nine rows

std::string Plain(double v) {
  return vb::CStr(v);
}

std::string WithoutCommas(std::string text) {
  for (const char* sep : {",", "，", "|", "┊"}) text = vb::Replace(text, sep, "");
  return vb::Trim(text);
}

}  // namespace

frmphbzc::frmphbzc(App& app) : Form("frmphbzc"), app_(app) {
  SetCaption("砼机械组成");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(5400, 5160);

  SSTab1.Move(60, 60, 5280, 4500);
  SSTab1.SetTabCaption(0, "砼砂浆组成");
  SSTab1.SetTabCaption(1, "机械台班组成");
  SSTab1.SetTabCaption(2, "预留");
  Label1.SetCaption("砂浆或砼代号");
  Label1.Move(120, 480, 1200, 255);
  Text1.Move(1320, 450, 800, 300);
  Text1.SetLocked(true);
  Label2.SetCaption("砂浆或砼名称");
  Label2.Move(120, 840, 1200, 255);
  Text2.Move(1320, 810, 3800, 300);
  VSFlexGrid1.Move(120, 1200, 5040, 2700);
  Label5.SetCaption("调整配合比");
  Label5.Move(120, 4020, 1000, 255);
  Combo1.Move(1320, 3990, 3800, 300);
  Label3.SetCaption("机械台班代号");
  Label3.Move(120, 480, 1200, 255);
  Text3.Move(1320, 450, 800, 300);
  Text3.SetLocked(true);
  Label4.SetCaption("机械台班名称");
  Label4.Move(120, 840, 1200, 255);
  Text4.Move(1320, 810, 3800, 300);
  VSFlexGrid2.Move(120, 1200, 5040, 3000);
  Command2.SetCaption("恢复");
  Command2.SetToolTipText("恢复为默认状态");
  Command2.Move(60, 4680, 1000, 375);
  Command1.SetCaption("确定");
  Command1.Move(4340, 4680, 1000, 375);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  VSFlexGrid1->AfterEdit.connect([this](int r, int) { VSFlexGrid1_AfterEdit(r); });
  VSFlexGrid1->AfterRowColChange.connect([this](int, int, int r, int) {
    VSFlexGrid1->SetEditable(r >= 1);
    SyncCodeList();
  });
  VSFlexGrid1->Click.connect([this] { SyncCodeList(); });
  VSFlexGrid2->AfterRowColChange.connect(
      [this](int, int, int r, int c) { VSFlexGrid2->SetEditable(r >= 1 && c == 3); });
}

void frmphbzc::LayOutGrids() {
  auto& g = VSFlexGrid1.grid;
  g.Clear();
  g.SetComboList("");
  g.SetCols(6);
  g.SetRows(kRows);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  const char* heads[] = {"序号", "代号", "材料名称", "单位", "数量", "单价"};
  const int widths[] = {500, 700, 1600, 600, 700, 700};
  const int aligns[] = {4, 4, 1, 4, 7, 7};
  for (int c = 0; c < 6; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, widths[c]);
    g.SetColAlignment(c, aligns[c]);
  }
  g.SetCellAlignment(0, 0, 0, 5, 4);
  RenumberMaterials();

  auto& m = VSFlexGrid2.grid;
  m.Clear();
  m.SetCols(5);
  m.SetRows(kRows);
  m.SetFixedRows(1);
  m.SetFixedCols(1);
  const char* mheads[] = {"代号", "材料名称", "单位", "数量", "单价"};
  const int mwidths[] = {500, 2000, 700, 800, 900};
  const int maligns[] = {4, 1, 4, 7, 7};
  for (int c = 0; c < 5; ++c) {
    m.SetTextMatrix(0, c, mheads[c]);
    m.SetColWidth(c, mwidths[c]);
    m.SetColAlignment(c, maligns[c]);
  }
  m.SetCellAlignment(0, 0, 0, 4, 4);
  m.SetTextMatrix(1, 1, "不变费用");
  m.SetTextMatrix(1, 2, "元");
  m.SetTextMatrix(1, 4, "1");
  const auto& p = app_.pub;
  for (int k = 0; k < 8; ++k) {
    const int c = prices::mach::SecondClassItemCodes[k];
    m.SetTextMatrix(k + 2, 0, vb::CStr(c));
    m.SetTextMatrix(k + 2, 1, vb::Trim(p.ResourceName[c]));
    m.SetTextMatrix(k + 2, 2, vb::Trim(p.ResourceUnit[c]));
    m.SetTextMatrix(k + 2, 4, calc::NumberText(p.ResourceBudgetPrice[c]));
  }
}

std::vector<std::string> frmphbzc::CodeListItems() const {
  const auto& p = app_.pub;
  std::vector<std::string> items;
  auto add = [&](int code, bool always) {
    const std::string name = vb::Trim(p.ResourceName[code]);
    if (!always && name.empty()) return;
    items.push_back(vb::CStr(code) + ", " + name + ", " + vb::Trim(p.ResourceUnit[code]));
  };
  const std::string separator(17, '=');
  for (int c = 190; c <= 192; ++c) add(c, false);
  for (int c = 285; c <= 287; ++c) add(c, false);
  items.push_back(separator);
  add(186, true);
  for (auto [lo, hi] : {std::pair{360, 364}, std::pair{370, 374}, std::pair{350, 357}}) {
    items.push_back(separator);
    for (int c = lo; c <= hi; ++c) add(c, false);
  }
  items.push_back(separator);
  for (int c : {80, 281, 283}) add(c, true);
  items.push_back(separator);
  for (int c : {500, 501}) add(c, true);
  return items;
}

void frmphbzc::SyncCodeList() {
  auto& g = VSFlexGrid1.grid;
  if (g.Col() != 1) {
    if (!g.ComboList().empty()) g.SetComboList("");
    return;
  }
  if (!g.ComboList().empty()) return;
  std::string list;
  for (const std::string& item : CodeListItems()) list += "|" + item;
  g.SetComboList(std::move(list));
}

void frmphbzc::RenumberMaterials() {
  auto& g = VSFlexGrid1.grid;
  for (int r = 1; r < kRows; ++r) g.SetTextMatrix(r, 0, vb::CStr(r));
}

std::string frmphbzc::TableLine(std::string_view file, int code) const {
  const quota::IndexedFile* f = nullptr;
  const auto result = app_.Libraries().Open(file, f);
  if (!result) throw vb::RuntimeError(result.message);
  if (auto at = f->Find(quota::LineKey::Whole, code)) return f->Lines()[*at];
  return {};
}

void frmphbzc::FillMaterials(const std::string& line) {
  auto& p = app_.pub;
  auto& g = VSFlexGrid1.grid;
  for (int r = 1; r < kRows; ++r)
    for (int c = 1; c < 6; ++c) g.SetTextMatrix(r, c, "");
  if (vb::Trim(line).empty()) return;
  p.CurrentLine = line;
  modpubvar::SplitLine20(app_);
  int r = 1;
  for (int k = 3; k <= 19 && r < kRows; k += 2) {
    // A figure no Double holds is shown as the line has it, and the rows
    // after it still load: 确定 names it.
    if (!vb::CheckedVal(p.LineFields[k])) {
      g.SetTextMatrix(r, 1, vb::Trim(p.LineFields[k]));
      g.SetTextMatrix(r++, 4, ui::ShownFigure(p.LineFields[k + 1], Plain));
      continue;
    }
    const double code = vb::Val(p.LineFields[k]);
    if (code < 0) break;
    if (code == 0) continue;
    g.SetTextMatrix(r, 4, ui::ShownFigure(p.LineFields[k + 1], Plain));
    const long c = vb::CLng(code);
    g.SetTextMatrix(r, 1, vb::CStr(c));
    g.SetTextMatrix(r, 2, vb::Trim(p.ResourceName[c]));
    g.SetTextMatrix(r, 3, vb::Trim(p.ResourceUnit[c]));
    g.SetTextMatrix(r, 5, calc::NumberText(p.ResourceBudgetPrice[c]));
    ++r;
  }
}

void frmphbzc::FillMachine(const std::string& line) {
  auto& p = app_.pub;
  auto& m = VSFlexGrid2.grid;
  for (int r = 1; r < kRows; ++r) m.SetTextMatrix(r, 3, "");
  otherPairs_.clear();
  if (vb::Trim(line).empty()) return;
  p.CurrentLine = line;
  modpubvar::SplitLine50(app_);
  m.SetTextMatrix(1, 3, ui::ShownFigure(p.LineFields[2], Plain));
  for (int k = 3; k + 1 <= 50; k += 2) {
    // A code no Double holds stays in the composition as it is.
    if (!vb::CheckedVal(p.LineFields[k])) {
      otherPairs_ += "," + vb::Trim(p.LineFields[k]) + "," + vb::Trim(p.LineFields[k + 1]);
      continue;
    }
    const double code = vb::Val(p.LineFields[k]);
    if (!(code > 0)) break;
    const double q = vb::Val(p.LineFields[k + 1]);
    bool placed = false;
    for (int r = 2; r < kRows; ++r) {
      if (vb::Val(m.TextMatrix(r, 0)) != code) continue;
      m.SetTextMatrix(r, 3, q == 0 ? "" : ui::ShownFigure(p.LineFields[k + 1], Plain));
      placed = true;
      break;
    }
    // A resource without a row of its own stays in the composition.
    if (!placed)
      otherPairs_ += "," + vb::Trim(p.LineFields[k]) + "," + vb::Trim(p.LineFields[k + 1]);
  }
}

void frmphbzc::Form_Load() {
  ui::Trap(app_.host, "在显示混凝土或砂浆配合比组成时出错,请再试试", [&] {
    auto& p = app_.pub;
    code_ = p.CompositionCode;
    confirmed_ = false;
    Text1.SetText("");
    Text2.SetText("");
    Combo1.Clear();
    Text3.SetText("");
    Text4.SetText("");
    LayOutGrids();
    SSTab1.SetTabVisible(2, false);
    if (IsMix(code_)) {
      Text1.SetText(vb::CStr(code_));
      Text2.SetText(vb::Trim(p.ResourceName[code_]));
      std::string line = OpeningLine;
      if (line.empty()) line = p.MixComposition[code_ - ModPubVar::MixOffset];
      if (line.empty()) line = TableLine(kMixTableFile, code_);
      FillMaterials(line);
      for (int m = 550; m <= 920; ++m) {
        if (p.ResourceName[m].empty()) continue;
        Combo1.AddItem(vb::CStr(m) + ",  " + vb::Trim(p.ResourceName[m]));
      }
      SSTab1.SetTab(0);
      SSTab1.SetTabEnabled(1, false);
    } else if (code_ >= 1000 && code_ <= 9999) {
      Text3.SetText(vb::CStr(code_));
      Text4.SetText(vb::Trim(p.ResourceName[code_]));
      std::string line = OpeningLine;
      if (line.empty()) line = p.MachineComposition[code_ - ModPubVar::MachineOffset];
      if (line.empty()) line = TableLine(quota::kSupplementaryMachineFile, code_);
      if (line.empty()) line = TableLine(quota::kMachineTable, code_);
      FillMachine(line);
      SSTab1.SetTab(1);
      SSTab1.SetTabEnabled(0, false);
    }
  });
}

void frmphbzc::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); },
      [&] {
        if (host()) host()->Unload(*this);
      });
}

void frmphbzc::Combo1_Click() {
  ui::Quietly([&] {
    const double chosen = vb::Val(Combo1.Text());
    if (!IsMix(vb::CLng(chosen))) return;
    const int m = vb::CLng(chosen);
    // Only the grid takes the other mix's materials: 确定 stores them.
    std::string line = app_.pub.MixComposition[m - ModPubVar::MixOffset];
    if (line.empty()) line = TableLine(kMixTableFile, m);
    FillMaterials(line);
  });
}

void frmphbzc::Command2_Click() {
  ui::Quietly([&] {
    if (SSTab1.Tab() == 0 && IsMix(code_)) {
      FillMaterials(TableLine(kMixTableFile, code_));
    } else if (SSTab1.Tab() == 1 && code_ >= 1000 && code_ <= 9999) {
      std::string line = TableLine(quota::kSupplementaryMachineFile, code_);
      if (line.empty()) line = TableLine(quota::kMachineTable, code_);
      FillMachine(line);
    }
  });
}

void frmphbzc::VSFlexGrid1_AfterEdit(int row) {
  ui::Quietly([&] {
    auto& p = app_.pub;
    auto& g = VSFlexGrid1.grid;
    const double v = vb::Val(g.TextMatrix(row, 1));
    if (v < 0 || v > ModPubVar::CodeHi) return;
    const long c = vb::CLng(v);
    const long known = p.ResourceExists[c] != 0 ? c : 0;
    g.SetTextMatrix(row, 1, vb::CStr(known));
    g.SetTextMatrix(row, 2, known ? vb::Trim(p.ResourceName[known]) : "");
    g.SetTextMatrix(row, 3, known ? vb::Trim(p.ResourceUnit[known]) : "");
    g.SetTextMatrix(row, 5, calc::NumberText(known ? p.ResourceBudgetPrice[known] : 0));
    if (known == 0) {
      g.RemoveItem(row);
      g.SetRows(kRows);
      RenumberMaterials();
    }
  });
}

void frmphbzc::Command1_Click() {
  // A stored composition may have brought in a figure no Double holds.
  const auto figure = [](const ui::Grid& g, int c, std::initializer_list<int> cols) {
    for (int col : cols)
      if (c == col) return vb::Trim(g.TextView(0, c));
    return std::string();
  };
  auto& materials = VSFlexGrid1.grid;
  auto& machine = VSFlexGrid2.grid;
  if (IsMix(code_) && ui::RefuseUnheldCells(app_.host, materials, 1, kRows - 1, [&](int, int c) {
        return figure(materials, c, {1, 4});
      }))
    return;
  if (!IsMix(code_) && ui::RefuseUnheldCells(app_.host, machine, 1, kRows - 1,
                                             [&](int, int c) { return figure(machine, c, {3}); }))
    return;
  ui::Quietly([&] {
    auto& p = app_.pub;
    auto store = [&](std::string& target, const std::string& value) {
      if (target == value) return;
      target = value;
      p.ProjectModified = 1;
    };
    if (IsMix(code_)) {
      const std::string name = WithoutCommas(Text2.Text());
      Text2.SetText(name);
      auto& g = VSFlexGrid1.grid;
      std::vector<std::pair<double, std::string>> rows;
      for (int r = 1; r < kRows; ++r) {
        const double c = vb::Val(g.TextMatrix(r, 1));
        const double q = vb::Val(g.TextMatrix(r, 4));
        if (c >= 1 && c <= 999 && q > 0) rows.emplace_back(c, "," + Plain(c) + "," + Plain(q));
      }
      std::stable_sort(rows.begin(), rows.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      store(p.ResourceName[code_], name);
      if (vb::Trim(p.ResourceUnit[code_]).empty()) store(p.ResourceUnit[code_], "m3");
      std::string line = vb::CStr(code_) + "," + name;
      for (const auto& [c, text] : rows) line += text;
      store(p.MixComposition[code_ - ModPubVar::MixOffset], line + ",-1");
    } else if (code_ >= 1000 && code_ <= 9999) {
      store(p.ResourceName[code_], WithoutCommas(Text4.Text()));
      auto& m = VSFlexGrid2.grid;
      std::string line = vb::CStr(code_) + "," + Plain(vb::Val(m.TextMatrix(1, 3)));
      for (int r = 2; r < kRows; ++r) {
        const double q = vb::Val(m.TextMatrix(r, 3));
        if (q > 0) line += "," + m.TextMatrix(r, 0) + "," + Plain(q);
      }
      store(p.MachineComposition[code_ - ModPubVar::MachineOffset], line + otherPairs_);
    }
    p.ResourcesScreened = 0;
    confirmed_ = true;
    if (host()) host()->Unload(*this);
  });
}
