#include "shell/frmbglsx.h"

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"

namespace {

bool Listed(const ui::Grid& g, int c) {
  if (c == MainSheet::Remark) return true;
  if (c >= 21 || c == MainSheet::SerialNo || c == MainSheet::RowId || c == MainSheet::AdjustState ||
      c == MainSheet::SiteRate)
    return false;
  return !g.TextMatrix(0, c).empty();
}

}  // namespace

int frmbglsx::ShownWidth(int column) {
  switch (column) {
    case 0:
      return 720;
    case 1:
    case 2:
      return 700;
    case 3:
      return 3500;
    case 4:
    case 5:
      return 900;
    case 6:
      return 1000;
    case 7:
      return 1100;
    case 15:
      return 1200;
    case 16:
      return 1100;
    case 17:
      return 1200;
    case 19:
      return 900;
    default:
      return 800;
  }
}

frmbglsx::frmbglsx(App& app) : Form("frmbglsx"), app_(app) {
  SetCaption("列属性");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(3840, 5280);

  List1.SetStyle(1);
  List1.SetMultiSelect(1);
  List1.Move(120, 120, 3600, 4440);
  Check1.SetCaption("分项取费时显示费率数据");
  Check1.Move(120, 4200, 3600, 255);
  Check1.SetVisible(false);
  Command3.SetCaption("全选");
  Command3.Move(120, 4740, 1095, 375);
  Command2.SetCaption("默认值");
  Command2.Move(1372, 4740, 1095, 375);
  Command1.SetCaption("确定");
  Command1.Move(2625, 4740, 1095, 375);

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
}

void frmbglsx::Form_Load() {
  ui::Quietly([&] {
    const ui::Grid& g = app_.MainSheet();
    List1.Clear();
    int k = 0;
    for (int c = 0; c < g.Cols(); ++c) {
      if (!Listed(g, c)) continue;
      List1.AddItem(g.TextMatrix(0, c));
      if (g.ColWidth(c) != 0) List1.SetSelected(k, true);
      ++k;
    }
    Check1.SetValue(app_.pub.ShowFeeRatesOnPopup == 0 ? 1 : 0);
  });
}

void frmbglsx::Command1_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app_.MainSheet();
    for (int i = 0; i < List1.ListCount(); ++i) {
      const std::string entry = List1.List(i);
      for (int c = 0; c < g.Cols(); ++c) {
        if (g.TextMatrix(0, c) != entry) continue;
        g.SetColWidth(c, List1.Selected(i) ? ShownWidth(c) : 0);
        break;
      }
    }
    app_.pub.ShowFeeRatesOnPopup = 1;
    if (host()) host()->Unload(*this);
  });
}

void frmbglsx::Command2_Click() {
  const int n = List1.ListCount();
  for (int i = 0; i < n; ++i) List1.SetSelected(i, i <= 7 || i == 11 || i == 12 || i == n - 3);
  Check1.SetValue(0);
}

void frmbglsx::Command3_Click() {
  for (int i = 0; i < List1.ListCount(); ++i) List1.SetSelected(i, true);
}

void frmbglsx::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == 13) {
    keyCode = 0;
    Command1_Click();
  } else if (keyCode == 27) {
    keyCode = 0;
    if (host()) host()->Unload(*this);
  }
}
