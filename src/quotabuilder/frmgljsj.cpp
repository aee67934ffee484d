#include "quotabuilder/frmgljsj.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quotabuilder/frmdorvek.h"

using quotabuilder::CellNumber;
using quotabuilder::FileNumber;

namespace {

const char* const kUnits[] = {"元", "工日", "m",  "m2",   "m3", "dm3", "kg", "t",    "度",
                              "个", "根",   "块", "千块", "套", "盏",  "株", "台班", "艘班"};

bool IsMachine(int k) {
  return k >= 1000 && k <= 9999;
}

// A quantity of the library's machine line. One that no Double holds stays as
// the file has it, for 确定 to refuse until it is typed over: the fields after
// it are shown all the same, and none of them is lost.
std::string Shown(const std::string& field) {
  const std::optional<double> value = vb::CheckedVal(field);
  return value ? CellNumber(*value) : vb::Trim(field);
}

}  // namespace

frmgljsj::frmgljsj(frmdorvek& main) : Form("frmgljsj"), main_(main) {
  SetCaption("工料机数据");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(5655, 6315);
  Frame1.SetCaption("工料机名称");
  Frame1.Move(120, 120, 5415, 2415);
  const struct {
    ui::Label& label;
    ui::Control& field;
    const char* caption;
    int top;
  } fields[] = {{Label1, Text1, "工料机代号", 480},
                {Label2, Text2, "工料机名称", 960},
                {Label3, Combo1, "工料机单位", 1440},
                {Label4, Text4, "工料机限价", 1920}};
  for (const auto& f : fields) {
    f.label.SetCaption(f.caption);
    f.label.Move(240, f.top + 45, 1100, 255);
    f.field.Move(1440, f.top, 3735, 300);
  }
  Text1.SetLocked(true);
  Frame2.SetCaption("机械台班数据");
  Frame2.Move(120, 2640, 5415, 3135);
  VSFlexGrid1.Move(120, 240, 5175, 2775);
  Command1.SetCaption("确定");
  Command1.Move(3480, 5880, 975, 375);
  Command2.SetCaption("取消");
  Command2.Move(4560, 5880, 975, 375);
  Command2.SetCancel(true);
  Label5.SetCaption("逗号(,，)为分隔符，请不要使用。");
  Label5.Move(120, 5964, 3300, 255);

  ui::Grid& g = VSFlexGrid1.grid;
  ui::GuardNumberCells(g, main_.GetHost(),
                       [](int, int c) { return std::string(c == 3 ? "台班数据" : ""); });
  g.Click.connect([this] { ApplyEditRule(); });
  g.RowColChange.connect([this] { ApplyEditRule(); });
  g.AfterEdit.connect([this](int row, int) {
    ui::Grid& grid = VSFlexGrid1.grid;
    if (row < grid.Rows() - 1) grid.SetRow(row + 1);
  });
  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
}

void frmgljsj::Form_Load() {
  ui::Quietly([&] {
    Combo1.Clear();
    for (const char* unit : kUnits) Combo1.AddItem(unit);
    for (ui::Control* c : {static_cast<ui::Control*>(&Text1), static_cast<ui::Control*>(&Text2),
                           static_cast<ui::Control*>(&Combo1), static_cast<ui::Control*>(&Text4)})
      c->SetText("");
    const ui::Grid& rows = main_.VSFlexGrid1.grid;
    const int r = main_.m.CurrentRow;
    const std::string code = rows.TextMatrix(r, 1);
    SetCaption("工料机数据    " + vb::Trim(code) + "  " + vb::Trim(rows.TextMatrix(r, 2)));
    Text1.SetText(CellNumber(vb::Val(code)));
    Text2.SetText(vb::Trim(rows.TextMatrix(r, 2)));
    Combo1.SetText(vb::Trim(rows.TextMatrix(r, 3)));
    Text4.SetText(CellNumber(vb::Val(rows.TextMatrix(r, 4))));
    const int k = vb::CInt16(vb::Val(code));
    ui::Grid& g = VSFlexGrid1.grid;
    if (IsMachine(k)) {
      if (Combo1.Text().empty()) Combo1.SetText("台班");
      g.SetRows(10);
      g.SetCols(4);
      g.SetFixedRows(1);
      g.SetFixedCols(0);
      const char* headers[] = {"代号", "名称", "单位", "数量"};
      const int widths[] = {600, 2500, 700, 900};
      for (int c = 0; c < 4; ++c) {
        g.SetTextMatrix(0, c, headers[c]);
        g.SetColWidth(c, widths[c]);
        g.SetColAlignment(c, c == 1 ? ui::kAlignGeneral : ui::kAlignCenterCenter);
      }
      g.SetCellAlignment(0, 0, 0, 3, ui::kAlignCenterCenter);
      g.SetTextMatrix(1, 0, code);
      g.SetTextMatrix(1, 1, "不变费用");
      g.SetTextMatrix(1, 2, "元");
      for (int i = 0; i < 8; ++i) {
        const int item = kItemCodes[i];
        g.SetTextMatrix(i + 2, 0, std::to_string(item));
        g.SetTextMatrix(i + 2, 1, main_.m.ResourceName.at(item));
        g.SetTextMatrix(i + 2, 2, main_.m.ResourceUnit.at(item));
      }
      const std::string machine = rows.TextMatrix(r, 6);
      if (!machine.empty()) {
        main_.m.CurrentLine = machine;
        main_.m.SplitLine20();
        const auto& fields = main_.m.LineFields;
        g.SetTextMatrix(1, 3, Shown(fields[1]));
        for (int f = 2; f <= 18; f += 2) {
          // A code that is no whole number names none of the items.
          const std::optional<double> code = vb::CheckedVal(fields[f]);
          if (!code || !vb::ToInteger<int16_t>(std::nearbyint(*code))) continue;
          const double item = std::nearbyint(*code);
          for (int row = 2; row <= 9; ++row) {
            if (vb::Val(g.TextMatrix(row, 0)) != item) continue;
            g.SetTextMatrix(row, 3, Shown(fields[f + 1]));
            break;
          }
        }
      }
    } else if (k >= 1 && k <= 999) {
      Frame2.SetVisible(false);
      const int bottom = Frame1.Top() + Frame1.Height();
      SetClientSize(ScaleWidth(), bottom + 540);
      Label5.SetTop(bottom + 200);
      Command1.SetTop(bottom + 100);
      Command2.SetTop(bottom + 100);
    }
  });
}

void frmgljsj::ApplyEditRule() {
  ui::Grid& g = VSFlexGrid1.grid;
  g.SetEditMode(ui::EditMode::None);
  if (g.Rows() > 1 && g.Cols() > 3 && vb::Val(g.TextMatrix(1, 0)) >= 1000 && g.Col() == 3)
    g.SetEditMode(ui::EditMode::KeyboardMouse);
}

std::string frmgljsj::Composition() const {
  const ui::Grid& g = VSFlexGrid1.grid;
  std::string text = FileNumber(vb::Val(g.TextMatrix(1, 3)));
  for (int row = 2; row <= 9 && row < g.Rows(); ++row) {
    const double quantity = vb::Val(g.TextMatrix(row, 3));
    if (quantity != 0) text += "," + g.TextMatrix(row, 0) + "," + FileNumber(quantity);
  }
  return text;
}

void frmgljsj::Command1_Click() {
  ui::Host& host = main_.GetHost();
  const std::string name = vb::Trim(Text2.Text());
  const std::string unit = vb::Trim(Combo1.Text());
  if (name.empty() || unit.empty()) {
    host.MsgBox("请输入工料机名称、单位及基价", ui::MsgButtons::OK, ui::MsgIcon::Information,
                "信息提示");
    return;
  }
  if (quotabuilder::HasFieldSeparator(name) || quotabuilder::HasFieldSeparator(unit)) {
    host.MsgBox(quotabuilder::kSeparatorMessage, ui::MsgButtons::OK, ui::MsgIcon::Information,
                "信息提示");
    return;
  }
  if (ui::RefuseUnheldNumbers(host, {{&Text4, "工料机限价"}})) return;
  if (ui::Grid& g = VSFlexGrid1.grid; g.Cols() > 3 && vb::Val(g.TextMatrix(1, 0)) >= 1000) {
    for (int row = 1; row <= 9 && row < g.Rows(); ++row) {
      if (ui::NumberHeld(g.TextMatrix(row, 3))) continue;
      ui::RefuseNumber(host, "台班数据", g.TextMatrix(row, 3));
      g.SetRowCol(row, 3);
      return;
    }
  }
  bool done = false;
  ui::Quietly([&] {
    ui::Grid& rows = main_.VSFlexGrid1.grid;
    const int r = main_.m.CurrentRow;
    const double price = vb::Val(Text4.Text());
    rows.SetTextMatrix(r, 2, name);
    rows.SetTextMatrix(r, 3, unit);
    rows.SetTextMatrix(r, 4, price == 0 ? std::string() : CellNumber(price));
    const bool machine = IsMachine(vb::CInt16(vb::Val(rows.TextMatrix(r, 1))));
    const std::string composition = machine ? Composition() : std::string();
    rows.SetTextMatrix(r, 6, composition);
    const int k = vb::CInt16(vb::Val(Text1.Text()));
    if (k >= 1 && k <= 9999) {
      auto& m = main_.m;
      m.ResourceExists.at(k) = static_cast<int16_t>(k);
      m.ResourceName.at(k) = name;
      m.ResourceUnit.at(k) = unit;
      m.ResourcePrice.at(k) = price;
      // The views read the tables: they show the resource as edited at once.
      m.ResourceKindMark.at(k) = -1;
      if (IsMachine(k)) m.Machine(k) = composition;
    }
    done = true;
  });
  if (done) host.Unload(*this);
}

void frmgljsj::Command2_Click() {
  main_.GetHost().Unload(*this);
}
