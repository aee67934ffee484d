#include "items/frmbxf.h"

#include <string>

#include "common/app.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "items/fee_rates.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"

namespace {

// "80,000" is 80000: the contingency cell separates its fields at either comma.
std::string WithoutCommas(const std::string& typed) {
  return vb::Replace(vb::Replace(typed, ",", ""), "，", "");
}

}  // namespace

frmbxf::frmbxf(App& app) : Form("frmbxf"), app_(app) {
  SetCaption("保险费设置");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  SetClientSize(4800, 3960);
  Label1.SetCaption("工程一切险");
  Label1.Move(240, 180, 2000, 255);
  Label2.SetCaption("保险费率（‰）");
  Label2.Move(480, 555, 1800, 255);
  Text1.Move(2400, 510, 2040, 300);
  Label3.SetCaption("第三者责任险");
  Label3.Move(240, 1020, 2000, 255);
  Label4.SetCaption("投保金额（元）");
  Label4.Move(480, 1395, 1800, 255);
  Text2.Move(2400, 1350, 2040, 300);
  Label5.SetCaption("保险费率（‰）");
  Label5.Move(480, 1815, 1800, 255);
  Text3.Move(2400, 1770, 2040, 300);
  Label6.SetCaption("不可预见费");
  Label6.Move(240, 2280, 2000, 255);
  Option1.SetCaption("不可预见费总额（元）");
  Option1.Move(480, 2610, 2400, 300);
  Option2.SetCaption("（10） × 费率（％）");
  Option2.Move(480, 2970, 2400, 300);
  Text4.Move(2880, 2790, 1560, 300);
  Text5.Move(2880, 2790, 1560, 300);
  for (ui::TextBox* t : {&Text1, &Text2, &Text3, &Text4, &Text5}) t->SetAlignment(2);
  Command1.SetCaption("确定");
  Command1.Move(2280, 3420, 975, 375);
  Command2.SetCaption("清除");
  Command2.SetToolTipText("清除费用设置");
  Command2.Move(3465, 3420, 975, 375);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Option1.Click.connect([this] { Option1_Click(); });
  Option2.Click.connect([this] { Option2_Click(); });
}

void frmbxf::Form_Load() {
  Option1.SetValue(true);
  Text4.SetVisible(true);
  Text5.SetVisible(false);
  ui::Quietly([&] {
    auto& p = app_.pub;
    if (p.InsuranceSet == 0) {
      Text1.SetText("3");
      Text2.SetText("1000000");
      Text3.SetText("5");
      Text4.SetText("");
      return;
    }
    ui::Grid& g = app_.MainSheet();
    for (int r = 1; r < g.Rows(); ++r) {
      const double state = vb::Val(g.TextView(r, MainSheet::AdjustState));
      if (state == 8001) Text1.SetText(vb::Trim(g.TextMatrix(r, MainSheet::Quantity)));
      if (state == 8002) {
        const std::string q = g.TextMatrix(r, MainSheet::Quantity);
        const long times = vb::InStr(q, "×");
        if (times > 0) {
          Text2.SetText(vb::Trim(vb::Left(q, times - 1)));
          Text3.SetText(vb::Trim(vb::Mid(q, times + 1)));
        }
      }
      if (vb::Val(g.TextView(r, MainSheet::RowId)) == 15) {
        p.CurrentLine = g.TextMatrix(r, MainSheet::AdjustState);
        modpubvar::SplitQuotaLine(app_);
        const double mode = vb::Val(p.LineFields[1]);
        const std::string value = items::ShortNumber(vb::Val(p.LineFields[2]));
        if (mode == 1) {
          Option1.SetValue(true);
          Text4.SetVisible(true);
          Text5.SetVisible(false);
          Text4.SetText(value);
        } else if (mode == 2) {
          Option2.SetValue(true);
          Text4.SetVisible(false);
          Text5.SetVisible(true);
          Text5.SetText(value);
        }
      }
    }
  });
}

void frmbxf::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); },
      [&] {
        if (host()) host()->Unload(*this);
      });
}

void frmbxf::Option1_Click() {
  Text4.SetVisible(true);
  Text5.SetVisible(false);
  ui::Quietly([&] { Text4.SetFocus(); });  // not while loading: nothing shows yet
}

void frmbxf::Option2_Click() {
  Text5.SetVisible(true);
  Text4.SetVisible(false);
  ui::Quietly([&] { Text5.SetFocus(); });
}

void frmbxf::Command1_Click() {
  // The sheet keeps these as the figures they read as: "1,5" or "abc" would
  // be another fee. Grouped thousands ("80,000") read.
  const bool total = Option1.Value();
  if (ui::RefuseUnheldNumbers(
          app_.host,
          {{&Text1, "工程一切险保险费率", false, true},
           {&Text2, "投保金额", false, true},
           {&Text3, "第三者责任险保险费率", false, true},
           {total ? &Text4 : &Text5, total ? "不可预见费总额" : "不可预见费费率", false, true}}))
    return;
  ui::Quietly([&] {
    ui::Grid& g = app_.MainSheet();
    const std::string rate1 = WithoutCommas(Text1.Text()), amount = WithoutCommas(Text2.Text()),
                      rate2 = WithoutCommas(Text3.Text()), total = WithoutCommas(Text4.Text()),
                      rate = WithoutCommas(Text5.Text());
    for (int r = 1; r < g.Rows(); ++r) {
      const double state = vb::Val(g.TextView(r, MainSheet::AdjustState));
      if (state == 8001) g.SetTextMatrix(r, MainSheet::Quantity, rate1);
      if (state == 8002) {
        g.SetTextMatrix(r, MainSheet::Quantity, amount + "×" + rate2);
        g.SetTextMatrix(r, MainSheet::Amount,
                        items::ShortNumber(vb::Val(amount) * vb::Val(rate2) / 1000));
      }
      if (vb::Val(g.TextView(r, MainSheet::RowId)) == 15) {
        if (Option1.Value()) {
          g.SetTextMatrix(r, MainSheet::AdjustState, "1," + total);
          g.SetTextMatrix(r, MainSheet::AdjustNote, "已设置");
        } else if (Option2.Value()) {
          g.SetTextMatrix(r, MainSheet::AdjustState, "2," + rate);
          g.SetTextMatrix(r, MainSheet::AdjustNote, "已设置");
        }
      }
    }
    app_.pub.InsuranceSet = 1;
    app_.pub.ProjectModified = 1;
    if (host()) host()->Unload(*this);
  });
}

void frmbxf::Command2_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app_.MainSheet();
    for (int r = 1; r < g.Rows(); ++r) {
      const double state = vb::Val(g.TextView(r, MainSheet::AdjustState));
      if (state == 8001) g.SetTextMatrix(r, MainSheet::Quantity, "");
      if (state == 8002) {
        g.SetTextMatrix(r, MainSheet::Quantity, "");
        g.SetTextMatrix(r, MainSheet::Amount, "");
      }
      if (vb::Val(g.TextView(r, MainSheet::RowId)) == 15) {
        g.SetTextMatrix(r, MainSheet::AdjustState, "");
        g.SetTextMatrix(r, MainSheet::AdjustNote, "");
      }
    }
    app_.pub.InsuranceSet = 0;
    app_.pub.ProjectModified = 1;
    if (host()) host()->Unload(*this);
  });
}
