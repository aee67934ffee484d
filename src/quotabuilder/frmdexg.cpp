#include "quotabuilder/frmdexg.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quotabuilder/frmdorvek.h"

using quotabuilder::CellNumber;

namespace {

constexpr const char* kInfo = "信息提示";
constexpr const char* kProblem = "问题提示";
constexpr long kFreeRowColour = 0xC0FFC0;  // RGB 192, 255, 192
constexpr int kCode = 0, kName = 1, kUnit = 2, kBefore = 3, kAfter = 4;

// Every field of a composition text (no limit on the count of pairs).
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::string field;
  for (const char32_t ch : vb::ToChars(text)) {
    if (ch == U',' || ch == U'，') {
      fields.push_back(std::move(field));
      field.clear();
    } else {
      field += vb::FromChars(std::u32string_view(&ch, 1));
    }
  }
  if (!field.empty()) fields.push_back(std::move(field));
  return fields;
}

// A number of the quota row as a cell or box shows it. One that no Double
// holds stays as the row has it, for 确定 to refuse until it is typed over:
// the fields after it load all the same, and none of them is lost.
std::string Shown(const std::string& field) {
  const std::optional<double> value = vb::CheckedVal(field);
  return value ? CellNumber(*value) : vb::Trim(field);
}

// The resource tables' index for a code field, when the tables have one.
std::optional<size_t> TableIndex(const std::string& field) {
  const std::optional<double> code = vb::CheckedVal(field);
  if (!code) return std::nullopt;
  try {
    return static_cast<size_t>(quotabuilder::CheckedCode(*code));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Whether a table row's code and a code field name the same resource: as
// numbers, or as the texts where no Double holds either.
bool SameCode(const std::string& cell, const std::string& field) {
  const std::optional<double> a = vb::CheckedVal(cell), b = vb::CheckedVal(field);
  return a && b ? *a == *b : vb::Trim(cell) == vb::Trim(field);
}

// Code and quantity field pairs up to the end marker -1.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> f = Fields(text);
  for (size_t i = 0; i < f.size(); i += 2) {
    if (vb::Val(f[i]) == -1) break;
    pairs.emplace_back(std::move(f[i]), i + 1 < f.size() ? std::move(f[i + 1]) : std::string());
  }
  return pairs;
}

}  // namespace

frmdexg::frmdexg(frmdorvek& main) : Form("frmdexg"), main_(main) {
  SetCaption("定额数据");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(6000, 5580);
  SSTab1.Move(120, 120, 5760, 4800);
  const char* tabs[] = {"工、料、机数量", "砂浆、混凝土配合比", "稳定土混合料配合比", "其他项"};
  for (int i = 0; i < 4; ++i) SSTab1.SetTabCaption(i, tabs[i]);

  Frame1.SetCaption("定额数量");
  Frame1.Move(120, 420, 5520, 3540);
  VSFlexGrid1.Move(120, 240, 5280, 3180);
  Label1.SetCaption("定额调整");
  Label1.Move(120, 4020, 900, 255);
  Line1.Move(1020, 4140, 4620, 15);
  Line1.SetBackColor(0x808080);
  const struct {
    ui::CommandButton& button;
    const char* caption;
    const char* tip;
    int left;
  } buttons[] = {{Command6, "＋", "增加行", 120},
                 {Command5, "－", "删除行", 540},
                 {Command13, "↓", "下移行", 4800},
                 {Command12, "↑", "上移行", 5220}};
  for (const auto& b : buttons) {
    b.button.SetCaption(b.caption);
    b.button.SetToolTipText(b.tip);
    b.button.Move(b.left, 4320, 375, 345);
  }
  Combo3.Move(1020, 4335, 3000, 300);
  Command14.SetCaption("查");
  Command14.Move(4080, 4320, 555, 345);

  Frame2.SetCaption("其他数据");
  Frame2.Move(120, 420, 5520, 2100);
  const struct {
    ui::Label& label;
    ui::TextBox& box;
    const char* caption;
    int top;
  } boxes[] = {{Label2, Text2, "代号", 300},
               {Label3, Text3, "定额名称", 720},
               {Label5, Text4, "定额数量", 1140},
               {Label6, Text5, "定额单位", 1560}};
  for (const auto& b : boxes) {
    b.label.SetCaption(b.caption);
    b.label.Move(240, b.top + 45, 1000, 255);
    b.box.Move(1320, b.top, 3960, 300);
  }
  Label7.SetCaption("适用范围和工作内容：");
  Label7.Move(120, 2640, 3000, 255);
  Text1.SetMultiLine(true);
  Text1.SetScrollBars(2);
  Text1.Move(120, 2940, 5520, 1740);

  Command7.SetCaption("恢复");
  Command7.Move(2760, 5040, 975, 375);
  Command1.SetCaption("确定");
  Command1.Move(3840, 5040, 975, 375);
  Command2.SetCaption("取消");
  Command2.Move(4920, 5040, 975, 375);
  Command2.SetCancel(true);
  Label4.Move(120, 5100, 2520, 255);

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command7.Click.connect([this] { Command7_Click(); });
  Command6.Click.connect([this] { Command6_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command12.Click.connect([this] { Command12_Click(); });
  Command13.Click.connect([this] { Command13_Click(); });
  Command14.Click.connect([this] { Command14_Click(); });
  Combo3.Click.connect([this] { Combo3_Click(); });
  ui::Grid& g = VSFlexGrid1.grid;
  // A code is checked as a resource's after the edit; a quantity may be a formula.
  ui::GuardNumberCells(g, main_.GetHost(), [](int, int c) {
    ui::FigureField field(c == kAfter ? "定额调整" : "");
    field.formula = true;
    return field;
  });
  g.Click.connect([this] { VSFlexGrid1_Click(); });
  g.RowColChange.connect([this] { VSFlexGrid1_Click(); });
  g.BeforeEdit.connect([this](int r, int c, bool& cancel) {
    const ui::Grid& grid = VSFlexGrid1.grid;
    cancel =
        !(r >= 1 && (c == kAfter || (c == kCode && vb::Val(grid.TextMatrix(r, kBefore)) == 0)));
  });
  g.AfterEdit.connect([this](int r, int c) { VSFlexGrid1_AfterEdit(r, c); });
}

Evaluator& frmdexg::Eval() {
  if (!evaluator_) evaluator_ = std::make_unique<Evaluator>(main_.m.EvalResultText);
  return *evaluator_;
}

void frmdexg::SetUpTable() {
  ui::Grid& g = VSFlexGrid1.grid;
  g.SetCols(5);
  g.SetRows(2);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  const char* headers[] = {"代号", "工料机名称", "单位", "调整前数量", "调整后数量"};
  const int widths[] = {500, 2000, 750, 950, 950};
  for (int c = 0; c < 5; ++c) {
    g.SetTextMatrix(0, c, headers[c]);
    g.SetColWidth(c, widths[c]);
    g.SetColAlignment(c, c == kCode || c == kUnit ? ui::kAlignCenterCenter : ui::kAlignGeneral);
  }
  g.SetCellAlignment(0, 0, 0, 4, ui::kAlignCenterCenter);
  g.SetDefaultRowHeight(250);
  const struct {
    ui::Grid& grid;
    const char* headers[4];
  } mixes[] = {{VSFlexGrid2.grid, {"序号", "代号", "配合比名称", "消耗数量"}},
               {VSFlexGrid3.grid, {"序号", "代号", "材  料  名  称", "定额比例%"}}};
  for (const auto& mix : mixes) {
    mix.grid.SetCols(4);
    mix.grid.SetRows(9);
    mix.grid.SetFixedRows(1);
    for (int c = 0; c < 4; ++c) mix.grid.SetTextMatrix(0, c, mix.headers[c]);
    for (int r = 1; r <= 8; ++r) mix.grid.SetTextMatrix(r, 0, std::to_string(r));
  }
}

void frmdexg::Form_Load() {
  ui::Quietly([&] {
    SSTab1.SetTabVisible(1, false);
    SSTab1.SetTabVisible(2, false);
    const ui::Grid& quotas = main_.VSFlexGrid2.grid;
    const int r = main_.m.CurrentRow;
    SetCaption("定额数据    " + quotas.TextMatrix(r, 1) + "  " + quotas.TextMatrix(r, 2));
    SetUpTable();
    Combo3.Clear();
    Combo3.SetVisible(false);
    const std::string modified = vb::Trim(quotas.TextMatrix(r, 7));
    const std::string library = vb::Trim(quotas.TextMatrix(r, 5));
    ReadComposition(modified.empty() ? library : modified);
    Label4.SetCaption("定额单位：" + quotas.TextMatrix(r, 3) + quotas.TextMatrix(r, 4));
    ui::Grid& g = VSFlexGrid1.grid;
    if (!modified.empty()) {
      for (int row = 1; row < g.Rows(); ++row) g.SetTextMatrix(row, kBefore, "");
      if (!library.empty())
        for (const auto& [code, quantity] : Pairs(library))
          for (int row = 1; row < g.Rows(); ++row)
            if (SameCode(g.TextMatrix(row, kCode), code))
              g.SetTextMatrix(row, kBefore, Shown(quantity));
    }
    Text1.SetText(vb::Trim(quotas.TextMatrix(r, 6)));
    for (const auto& [box, col] : {std::pair{&Text2, 1}, std::pair{&Text4, 3}}) {
      const std::string cell = quotas.TextMatrix(r, col);
      box->SetText(vb::Val(cell) != 0 ? Shown(cell) : std::string());
    }
    Text3.SetText(vb::Trim(quotas.TextMatrix(r, 2)));
    Text5.SetText(vb::Trim(quotas.TextMatrix(r, 4)));
  });
  Command14.SetEnabled(false);
}

void frmdexg::ReadComposition(const std::string& text) {
  if (text.empty()) return;
  ui::Grid& g = VSFlexGrid1.grid;
  int row = 0;
  for (const auto& [code, quantity] : Pairs(text)) {
    ++row;
    if (g.Rows() <= row) g.SetRows(row + 1);
    const std::string shown = Shown(quantity);
    std::vector<std::string> cells{Shown(code), "", "", shown, shown};
    // A code the tables have no place for names nothing, but its pair stays
    // in the table: 确定 writes it back as it stands, and the pairs after it
    // are read all the same.
    if (const std::optional<size_t> index = TableIndex(code)) {
      cells[kName] = main_.m.ResourceName.at(*index);
      cells[kUnit] = main_.m.ResourceUnit.at(*index);
    }
    g.SetRowTexts(row, cells);
  }
}

bool frmdexg::IsFree(int row) const {
  return vb::Val(VSFlexGrid1.grid.TextMatrix(row, kCode)) == 0;
}

void frmdexg::PaintFreeRows() {
  ui::Grid& g = VSFlexGrid1.grid;
  for (int row = 1; row < g.Rows(); ++row)
    if (IsFree(row)) g.SetCellBackColor(row, 0, row, 4, kFreeRowColour);
}

void frmdexg::VSFlexGrid1_Click() {
  ui::Grid& g = VSFlexGrid1.grid;
  const int r = g.Row();
  const int c = g.Col();
  const bool editable =
      r >= 1 && (c == kAfter || (c == kCode && vb::Val(g.TextMatrix(r, kBefore)) == 0));
  g.SetEditMode(editable ? ui::EditMode::KeyboardMouse : ui::EditMode::None);
}

void frmdexg::QuantityEdited(int row) {
  ui::Grid& g = VSFlexGrid1.grid;
  const std::string typed = vb::Trim(g.TextMatrix(row, kAfter));
  if (typed.starts_with("=") || typed.starts_with("＝")) {
    const std::string expression =
        typed.substr(typed.starts_with("=") ? 1 : std::string("＝").size());
    Evaluator& ev = Eval();
    ev.Evaluate(expression, false);
    const double value = vb::Val(main_.m.EvalResultText);
    if (ev.Error() == Evaluator::NoError && value != 0)
      g.SetTextMatrix(row, kAfter, CellNumber(vb::Int(value * 10000 + 0.5) / 10000));
  }
  if (!vb::Trim(g.TextMatrix(row, kAfter)).empty())
    g.SetTextMatrix(row, kAfter, CellNumber(vb::Val(g.TextMatrix(row, kAfter))));
  if (IsFree(row))
    for (int c = kName; c <= kAfter; ++c) g.SetTextMatrix(row, c, "");
}

void frmdexg::CheckRow(int row, bool codeEdited) {
  ui::Grid& g = VSFlexGrid1.grid;
  auto& m = main_.m;
  const std::string codeText = g.TextMatrix(row, kCode);
  const auto emptyRow = [&] {
    for (int c = kCode; c <= kAfter; ++c) g.SetTextMatrix(row, c, "");
  };
  // Only a resource of the tables is a code: qelmo reads no other (20000,
  // -3 or -1 would end or break the quota's composition there).
  const std::optional<int> typed = codeEdited ? m.ResourceCodeOf(codeText) : std::nullopt;
  if (codeEdited && !typed) {
    main_.GetHost().MsgBox("没有该工料机代号，请检查！", ui::MsgButtons::OK,
                           ui::MsgIcon::Information, kProblem);
    return emptyRow();
  }
  // A code read from the composition that the tables have no place for
  // matches no code a person can type: only the quantity beside it counts.
  const bool tableCode = codeEdited || TableIndex(codeText).has_value();
  const int code = typed ? *typed : tableCode ? vb::CInt16(vb::Val(codeText)) : 0;
  if (typed) g.SetTextMatrix(row, kCode, std::to_string(code));
  if (code != 0)
    for (int other = 1; other < g.Rows(); ++other)
      if (other != row && vb::Val(g.TextMatrix(other, kCode)) == code) {
        main_.GetHost().MsgBox("该工料机代号已经存在，请重新输入！", ui::MsgButtons::OK,
                               ui::MsgIcon::Information, kProblem);
        return emptyRow();
      }
  if (codeEdited) {
    g.SetTextMatrix(row, kName, m.ResourceName.at(static_cast<size_t>(code)));
    g.SetTextMatrix(row, kUnit, m.ResourceUnit.at(static_cast<size_t>(code)));
    g.SetTextMatrix(row, kAfter, "");
  }
  bool freeRowLeft = false;
  for (int r = 1; r < g.Rows() && !freeRowLeft; ++r) freeRowLeft = IsFree(r);
  if (!freeRowLeft) g.SetRows(g.Rows() + 1);
  PaintFreeRows();
}

void frmdexg::VSFlexGrid1_AfterEdit(int row, int col) {
  ui::Trap(main_.GetHost(), "在编辑表格时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             if (col == kAfter) QuantityEdited(row);
             CheckRow(row, col == kCode);
           });
}

std::string frmdexg::PickLine(int code) const {
  return std::to_string(code) + ",  " + vb::Trim(main_.m.ResourceName[code]) + ",  " +
         vb::Trim(main_.m.ResourceUnit[code]);
}

void frmdexg::Command6_Click() {
  ui::Trap(main_.GetHost(), "在新增一项工料机时出错，请再试试。", kProblem,
           ui::MsgIcon::Information, [&] {
             ui::Grid& g = VSFlexGrid1.grid;
             const int at = g.Row() + 1;
             g.AddItem("", at);
             g.SetTextMatrix(at, kCode, "  ");
             PaintFreeRows();
             if (pickListFilled_) return;
             pickListFilled_ = true;
             Combo3.SetVisible(true);
             for (int code = 1; code <= 10000; ++code)
               if (main_.m.ResourceExists[code] != 0) Combo3.AddItem(PickLine(code));
             Command14.SetEnabled(true);
           });
}

void frmdexg::Combo3_Click() {
  ui::Trap(main_.GetHost(), "在新增工料机时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             if (Combo3.ListIndex() < 0) return;
             const int code = quotabuilder::CodeOf(Combo3.List(Combo3.ListIndex()));
             ui::Grid& g = VSFlexGrid1.grid;
             for (int row = 1; row < g.Rows(); ++row) {
               if (!IsFree(row) || !g.TextMatrix(row, kName).empty()) continue;
               g.SetTextMatrix(row, kCode, std::to_string(code));
               g.SetTextMatrix(row, kName, main_.m.ResourceName.at(static_cast<size_t>(code)));
               g.SetTextMatrix(row, kUnit, main_.m.ResourceUnit.at(static_cast<size_t>(code)));
               return;
             }
           });
}

void frmdexg::Command14_Click() {
  ui::Trap(main_.GetHost(), "在查找工料机时出错，请再试试。", [&] {
    const std::string wanted = vb::Trim(Combo3.Text());
    if (wanted.empty()) return;
    Combo3.Clear();
    for (int code = 1; code <= 10000; ++code) {
      if (main_.m.ResourceExists[code] == 0) continue;
      const std::string line = PickLine(code);
      for (long at = vb::InStr(line, wanted); at > 0; at = vb::InStr(at + 1, line, wanted))
        Combo3.AddItem(line);
    }
    Combo3.SetText(wanted);
  });
}

void frmdexg::Command5_Click() {
  ui::Trap(main_.GetHost(), "在删除工料机时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             ui::Grid& g = VSFlexGrid1.grid;
             const int r = g.Row();
             if (r < 1) return;
             if (vb::Val(g.TextMatrix(r, kCode)) != 0 && vb::Val(g.TextMatrix(r, kBefore)) != 0) {
               g.SetTextMatrix(r, kAfter, "");
             } else {
               g.RemoveItem(r);
             }
           });
}

void frmdexg::Command12_Click() {
  ui::Trap(main_.GetHost(), "在上移一行时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    const int r = g.Row();
    if (r <= 1) return;
    for (int c = kCode; c <= kAfter; ++c) {
      std::string above = g.TextMatrix(r - 1, c);
      g.SetTextMatrix(r - 1, c, g.TextMatrix(r, c));
      g.SetTextMatrix(r, c, std::move(above));
    }
  });
}

void frmdexg::Command13_Click() {
  ui::Trap(main_.GetHost(), "在下移一行时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    const int r = g.Row();
    if (r < 1 || r >= g.Rows() - 1) return;
    for (int c = kCode; c <= kAfter; ++c) {
      std::string below = g.TextMatrix(r + 1, c);
      g.SetTextMatrix(r + 1, c, g.TextMatrix(r, c));
      g.SetTextMatrix(r, c, std::move(below));
    }
  });
}

std::string frmdexg::Composition(bool& changed) const {
  const ui::Grid& g = VSFlexGrid1.grid;
  std::string text;
  changed = false;
  for (int row = 1; row < g.Rows(); ++row) {
    const double after = vb::Val(g.TextMatrix(row, kAfter));
    if (after == 0) continue;
    text += g.TextMatrix(row, kCode) + "," + vb::Trim(g.TextMatrix(row, kAfter)) + ",";
    if (after != vb::Val(g.TextMatrix(row, kBefore))) changed = true;
  }
  return text + "-1";
}

void frmdexg::Command1_Click() {
  ui::Host& host = main_.GetHost();
  // A figure that does not read is named before it is found missing.
  if (ui::RefuseUnheldNumbers(host, {{&Text2, "代号"}, {&Text4, "定额数量"}})) return;
  if (vb::Trim(Text5.Text()).empty() || vb::Val(Text4.Text()) == 0 ||
      vb::Trim(Text3.Text()).empty() || vb::Val(Text2.Text()) <= 10000) {
    host.MsgBox("请在其他页输入定额代号、名称、数量及单位等", ui::MsgButtons::OK,
                ui::MsgIcon::Information, kInfo);
    return;
  }
  if (quotabuilder::HasFieldSeparator(Text3.Text()) ||
      quotabuilder::HasFieldSeparator(Text5.Text())) {
    host.MsgBox(quotabuilder::kSeparatorMessage, ui::MsgButtons::OK, ui::MsgIcon::Information,
                kInfo);
    return;
  }
  ui::Grid& g = VSFlexGrid1.grid;
  for (int row = 1; row < g.Rows(); ++row) {
    if (ui::NumberHeld(g.TextMatrix(row, kAfter))) continue;
    ui::RefuseNumber(host, "定额调整", g.TextMatrix(row, kAfter));
    SSTab1.SetTab(0);
    g.SetRowCol(row, kAfter);
    return;
  }
  // A code the library line brought that qelmo cannot read goes no further.
  {
    bool unchanged = false;
    const std::string text = Composition(unchanged);
    if (const composition::Fault fault = quotabuilder::CheckQuotaData(main_.m, text)) {
      host.MsgBox(quotabuilder::CompositionRefusal(fault), ui::MsgButtons::OK,
                  ui::MsgIcon::Information, kProblem);
      SSTab1.SetTab(0);
      for (int row = 1; row < g.Rows(); ++row)
        if (vb::Trim(g.TextMatrix(row, kCode)) == fault.field) g.SetRowCol(row, kCode);
      return;
    }
  }
  bool done = false;
  ui::Quietly([&] {
    ui::Grid& quotas = main_.VSFlexGrid2.grid;
    const int r = main_.m.CurrentRow;
    bool changed = false;
    const std::string text = Composition(changed);
    if (vb::Trim(quotas.TextMatrix(r, 5)) != text) changed = true;
    // With no row taken (the end marker alone) the library's composition
    // is in force again; a taken row counts whatever its code, 0 or below.
    quotas.SetTextMatrix(r, 7, changed && text != "-1" ? text : std::string());
    if (!vb::Trim(Text2.Text()).empty())
      quotas.SetTextMatrix(r, 1, CellNumber(vb::Val(Text2.Text())));
    if (!vb::Trim(Text3.Text()).empty()) quotas.SetTextMatrix(r, 2, vb::Trim(Text3.Text()));
    if (!vb::Trim(Text4.Text()).empty())
      quotas.SetTextMatrix(r, 3, CellNumber(vb::Val(Text4.Text())));
    if (!vb::Trim(Text5.Text()).empty()) quotas.SetTextMatrix(r, 4, vb::Trim(Text5.Text()));
    if (!vb::Trim(Text1.Text()).empty()) quotas.SetTextMatrix(r, 6, vb::Trim(Text1.Text()));
    done = true;
  });
  if (done) host.Unload(*this);
}

void frmdexg::Command7_Click() {
  const bool done = ui::Trap(
      main_.GetHost(), "在恢复定额数量时出错，请再试试。", kProblem, ui::MsgIcon::Information,
      [&] { main_.VSFlexGrid2.grid.SetTextMatrix(main_.m.CurrentRow, 7, ""); });
  if (done) main_.GetHost().Unload(*this);
}

void frmdexg::Command2_Click() {
  main_.GetHost().Unload(*this);
}
