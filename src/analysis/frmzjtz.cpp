#include "analysis/frmzjtz.h"

#include "analysis/total_adjust.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "items/fee_rates.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_driver.h"

namespace {
constexpr const char* kTitle = "问题提示";
}

frmzjtz::frmzjtz(App& app) : Form("frmzjtz"), app_(app) {
  SetCaption("总价调整");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(1);
  SetKeyPreview(true);
  SetClientSize(5400, 4260);

  Label1.SetCaption("单价系数：");
  Label1.Move(300, 330, 1100, 255);
  Text1.Move(1440, 270, 1560, 330);
  Label2.SetCaption("费率系数：");
  Label2.Move(300, 810, 1100, 255);
  Text2.Move(1440, 750, 1560, 330);
  Command1.SetCaption("调整");
  Command1.Move(3480, 240, 1440, 405);
  Command2.SetCaption("恢复");
  Command2.Move(3480, 720, 1440, 405);

  Frame1.SetCaption("本节系数");
  Frame1.Move(240, 1380, 4920, 2100);
  Label6.Move(240, 360, 4440, 255);
  Label3.SetCaption("人工");
  Label3.Move(240, 870, 480, 255);
  Text3.Move(720, 810, 840, 330);
  Label4.SetCaption("材料");
  Label4.Move(1800, 870, 480, 255);
  Text4.Move(2280, 810, 840, 330);
  Label5.SetCaption("机械");
  Label5.Move(3360, 870, 480, 255);
  Text5.Move(3840, 810, 840, 330);
  Command4.SetCaption("设置");
  Command4.Move(3240, 1440, 1440, 405);

  Command3.SetCaption("关闭");
  Command3.SetCancel(true);
  Command3.Move(3720, 3690, 1440, 405);

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
}

void frmzjtz::Form_Load() {
  ui::Quietly([&] { ShowState(); });
}

void frmzjtz::ShowState() {
  const ModPubVar& p = app_.pub;
  Text1.SetText(items::PlainNumber(p.TotalAdjustPriceFactor));
  Text2.SetText(items::PlainNumber(p.TotalAdjustRateFactor));
  const ui::Grid& g = app_.MainSheet();
  const auto row = analysis::SectionRowOf(app_, g.Row());
  sectionRow_ = row.value_or(0);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame1, &Label3, &Text3, &Label4,
                                                            &Text4, &Label5, &Text5, &Command4})
    c->SetEnabled(row.has_value());
  if (!row) {
    Label6.SetCaption("");
    for (ui::TextBox* t : {&Text3, &Text4, &Text5}) t->SetText("");
    return;
  }
  Label6.SetCaption("第" + std::to_string(*row) + "行  " +
                    vb::Trim(g.TextMatrix(*row, MainSheet::Name)));
  const auto m = analysis::ReadSectionMultipliers(app_, *row);
  Text3.SetText(items::PlainNumber(m.labour));
  Text4.SetText(items::PlainNumber(m.material));
  Text5.SetText(items::PlainNumber(m.machine));
}

void frmzjtz::Command1_Click() {
  ui::Trap(app_.host, analysis::kAdjustFailed, kTitle, ui::MsgIcon::Information, [&] {
    const auto price = analysis::ReadCoefficient(Text1.Text());
    const auto rate = analysis::ReadCoefficient(Text2.Text());
    if (!price || !rate) {
      app_.host.MsgBox(analysis::kCoefficientRefused, ui::MsgButtons::OK, ui::MsgIcon::Information,
                       kTitle);
      return;
    }
    if (analysis::AdjustTotalPrice(app_, *price, *rate)) app_.pub.ProjectModified = 1;
    calc::Gcxmjs(app_);
  });
}

void frmzjtz::Command2_Click() {
  ui::Trap(app_.host, analysis::kAdjustFailed, kTitle, ui::MsgIcon::Information, [&] {
    if (analysis::RestoreTotalPrice(app_)) app_.pub.ProjectModified = 1;
    ShowState();
    calc::Gcxmjs(app_);
  });
}

void frmzjtz::Command3_Click() {
  if (host()) host()->Unload(*this);
}

void frmzjtz::Command4_Click() {
  ui::Trap(app_.host, analysis::kAdjustFailed, kTitle, ui::MsgIcon::Information, [&] {
    if (sectionRow_ < 1 || sectionRow_ >= app_.MainSheet().Rows()) return;
    const auto l = analysis::ReadCoefficient(Text3.Text());
    const auto m = analysis::ReadCoefficient(Text4.Text());
    const auto n = analysis::ReadCoefficient(Text5.Text());
    if (!l || !m || !n) {
      app_.host.MsgBox(analysis::kCoefficientRefused, ui::MsgButtons::OK, ui::MsgIcon::Information,
                       kTitle);
      return;
    }
    if (analysis::WriteSectionMultipliers(app_, sectionRow_, {*l, *m, *n}))
      app_.pub.ProjectModified = 1;
    calc::Gcxmjs(app_);
    // The status bar shows the coefficients of the sheet's current row.
    ui::Quietly([&] { app_.Frmzhuct().Bg1yd(); });
  });
}
