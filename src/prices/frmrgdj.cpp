#include "prices/frmrgdj.h"

#include <string>

#include "common/app.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "quota/number_text.h"

namespace {

struct ZoneClass {
  const char* name;
  double prices[4];  // 高级熟练工, 熟练工, 半熟练工, 普工
};
const ZoneClass kClasses[] = {
    {"六类", {8.14, 5.88, 4.52, 3.58}},         {"七类", {8.32, 6.01, 4.6, 3.65}},
    {"八类", {8.5, 6.14, 4.69, 3.71}},          {"九类", {8.68, 6.52, 4.78, 3.77}},
    {"十类", {8.86, 6.38, 4.87, 3.84}},         {"十一类", {9.05, 6.5, 4.96, 3.9}},
    {"十一类加10%", {9.83, 7.03, 5.33, 4.17}},  {"十一类加20%", {10.62, 7.57, 5.71, 4.45}},
    {"十一类加30%", {11.41, 8.1, 6.09, 4.72}},  {"十一类加40%", {12.2, 8.63, 6.47, 5}},
    {"十一类加50%", {12.99, 9.17, 6.85, 5.27}},
};

struct RemoteArea {
  const char* name;
  double allowance;
};
const RemoteArea kAreas[] = {
    {"一类区", 0.23}, {"二类区", 0.46}, {"三类区", 0.92}, {"四类区", 1.61}};

}  // namespace

frmrgdj::frmrgdj(App& app) : Form("frmrgdj"), app_(app) {
  SetCaption("人工预算单价");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  Move(0, 0, 4560, 4200);
  struct Line {
    ui::Label& label;
    const char* caption;
    ui::Control& box;
  };
  const Line lines[] = {
      {Label1, "工资区类别＝", Combo1},          {Label2, "边远地区类别＝", Combo2},
      {Label3, "1、高级熟练工(元/工时)", Text1}, {Label4, "2、熟练工(元/工时)", Text2},
      {Label5, "3、半熟练工(元/工时)", Text3},   {Label6, "4、普工(元/工时)", Text4}};
  int y = 180;
  for (const Line& l : lines) {
    l.label.SetCaption(l.caption);
    l.label.Move(180, y + 45, 2100, 255);
    l.box.Move(2340, y, 1215, 300);
    y += 480;
  }
  Text5.Move(3615, 180 + 480, 720, 300);
  Command1.SetCaption("确定");
  Command1.Move(1980, y + 60, 1095, 375);
  Command2.SetCaption("取消");
  Command2.Move(3180, y + 60, 1095, 375);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Combo2.Click.connect([this] { Combo2_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
}

ui::TextBox& frmrgdj::PriceBox(int k) {
  ui::TextBox* boxes[] = {&Text1, &Text2, &Text3, &Text4};
  return *boxes[k - 1];
}

void frmrgdj::Form_Load() {
  ui::Quietly([&] {
    Combo1.Clear();
    for (const ZoneClass& c : kClasses) Combo1.AddItem(c.name);
    Combo2.Clear();
    for (const RemoteArea& a : kAreas) Combo2.AddItem(a.name);
    Combo1.SetText("");
    Combo2.SetText("");
    for (int k = 1; k <= 4; ++k) PriceBox(k).SetText("");
    Text5.SetText("");
    for (int k = 1; k <= 4; ++k) {
      const double price = app_.pub.ResourceBudgetPrice[k];
      if (price != 0) PriceBox(k).SetText(vb::CStr(price));
    }
  });
}

void frmrgdj::Combo1_Click() {
  ui::Quietly([&] {
    for (const ZoneClass& c : kClasses) {
      if (Combo1.Text() != c.name) continue;
      for (int k = 1; k <= 4; ++k) PriceBox(k).SetText(vb::CStr(c.prices[k - 1]));
    }
  });
}

void frmrgdj::Combo2_Click() {
  ui::Quietly([&] {
    std::string allowance;
    for (const RemoteArea& a : kAreas)
      if (Combo2.Text() == a.name) allowance = vb::CStr(a.allowance);
    Text5.SetText(allowance);
  });
}

void frmrgdj::Command1_Click() {
  if (ui::RefuseUnheldNumbers(app_.host, {{&Text1, "高级熟练工"},
                                          {&Text2, "熟练工"},
                                          {&Text3, "半熟练工"},
                                          {&Text4, "普工"},
                                          {&Text5, "边远地区津贴"}}))
    return;
  ui::Quietly([&] {
    auto& p = app_.pub;
    const double extra = vb::Val(Text5.Text());
    double hourly[5] = {};
    for (int k = 1; k <= 4; ++k) hourly[k] = vb::Stored(vb::Val(PriceBox(k).Text()) + extra);
    bool changed = false;
    for (int k = 1; k <= 4; ++k) {
      if (p.ResourceBudgetPrice[k] == hourly[k]) continue;
      p.ResourceBudgetPrice[k] = hourly[k];
      changed = true;
    }
    if (changed) p.ProjectModified = 1;
    ui::Grid& g = app_.Frmysdj().MaterialPriceGrid();
    for (int r = 1; r < g.Rows(); ++r) {
      const double code = vb::Val(g.TextMatrix(r, prices::mat::Code));
      if (code <= 0 || code > 4) break;
      const int k = vb::CInt16(code);
      g.SetTextMatrix(r, prices::mat::BudgetPrice, quota::GridNumberText(p.ResourceBudgetPrice[k]));
    }
    if (host()) host()->Unload(*this);
  });
}

void frmrgdj::Command2_Click() {
  if (host()) host()->Unload(*this);
}

void frmrgdj::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); }, [&] { Command2_Click(); });
}
