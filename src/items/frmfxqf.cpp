#include "items/frmfxqf.h"

#include <string>

#include "common/app.h"
#include "common/mainsheet.h"
#include "items/fee_rates.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {
constexpr const char* kHelpEntry = "[工程类别划分]";
}

frmfxqf::frmfxqf(App& app) : Form("frmfxqf"), app_(app) {
  SetCaption("分项取费");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(0);
  // At the screen's top-left corner, 216 pixels high and wide enough for the
  // title bar to show the caption beside the icon and buttons that window
  // managers draw (132 pixels leave it "…").
  constexpr int kWidth = 168 * 15;
  Move(0, 0, kWidth, 216 * 15);
  List1.Move(0, 0, kWidth - 90, 216 * 15 - 400);
  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  List1.Click.connect([this] { List1_Click(); });
}

void frmfxqf::Form_Load() {
  SetTopMost(true);
  List1.Clear();
  for (int c = 0; c <= 29; ++c) {
    const std::string name = vb::Trim(app_.pub.FeeCategoryNames[c]);
    if (!name.empty()) List1.AddItem(name);
  }
  List1.AddItem("");
  List1.AddItem(kHelpEntry);
}

void frmfxqf::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(keyAscii, {}, [&] {
    if (host()) host()->Unload(*this);
  });
}

void frmfxqf::List1_Click() {
  ui::Quietly([&] {
    auto& p = app_.pub;
    const std::string t = List1.Text();
    const std::string trimmed = vb::Trim(t);
    ui::Grid& sheet = app_.MainSheet();
    const int r = p.CurrentRow;
    if (!trimmed.empty() && trimmed != kHelpEntry && r >= 1 && r < sheet.Rows() &&
        MainSheet::IsQuotaRow(sheet, r)) {
      const double n = vb::Val(t);
      // A number beyond the rate table would pair a name with rates of
      // another category: such an entry is not assigned.
      if (n >= 0 && n <= 35) {
        const int k = vb::CInt16(n);
        if (k == 0) {
          for (int c : {MainSheet::FeeCategory, MainSheet::MeasureRate, MainSheet::SiteRate,
                        MainSheet::IndirectRate})
            sheet.SetTextMatrix(r, c, "");
        } else {
          sheet.SetTextMatrix(r, MainSheet::FeeCategory, t);
          sheet.SetTextMatrix(r, MainSheet::MeasureRate, items::PlainNumber(p.FeeRateTable(k, 1)));
          sheet.SetTextMatrix(r, MainSheet::SiteRate, items::PlainNumber(p.FeeRateTable(k, 2)));
          sheet.SetTextMatrix(r, MainSheet::IndirectRate, items::PlainNumber(p.FeeRateTable(k, 3)));
        }
      }
    }
    if (trimmed == kHelpEntry && host()) host()->Show(app_.Frmgclbhf());
    p.ProjectModified = 1;
  });
}

frmgclbhf::frmgclbhf(App& /*app*/) : Form("frmgclbhf") {
  SetCaption("工程类别划分");
  SetBorderStyle(2);
  SetMinButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  Move(0, 0, 6285, 5220);
  Text1.Move(60, 60, 6085, 4100);
  Text1.SetMultiLine(true);
  Text1.SetLocked(true);
  Text1.SetScrollBars(2);
  Text1.SetText(CategoryText());
  Command1.SetCaption("关闭");
  Command1.Move(5110, 4370, 975, 375);
  Resize.connect([this] { Form_Resize(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Command1.Click.connect([this] { Command1_Click(); });
}

const char* frmgclbhf::CategoryText() {
  return "\t┏━━━━━━━━━━━━━━━━━┓\r\n"
         "\t┃******** 费率工程类别说明 ********┃\r\n"
         "\t┗━━━━━━━━━━━━━━━━━┛\r\n"
         "\r\n"
         "1、土方工程\r\n\t包括土方开挖、土方填筑工程等。\r\n"
         "2、石方工程\r\n\t包括石方开挖、石方填筑等。\r\n"
         "3、砌体工程\r\n\t包括浆砌石、干砌石、抛石工程\r\n"
         "4、混凝土工程\r\n\t包括混凝土及钢筋等。\r\n"
         "5、农用井工程\r\n\t包括各种类型的农用井工程等。\r\n"
         "6、其他工程\r\n\t指除上述工程以外的工程，如防渗、架设工程以及PVC管、混凝土安装等；\r\n"
         "7、安装工程\r\n\t包括设备及金属结构（钢管、铁铸管等）安装工程等。\r\n"
         "_________________________________________________________________\r\n"
         "\r\n"
         "摘自：《土地开发整理项目预算编制暂行规定》（试行）\r\n"
         "_________________________________________________________________\r\n";
}

void frmgclbhf::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(keyAscii, {}, [&] { Command1_Click(); });
}

void frmgclbhf::Form_Resize() {
  const int W = Width(), H = Height();
  if (W - 200 > 0) Text1.SetWidth(W - 200);
  if (W - Command1.Width() - 200 > 0) Command1.SetLeft(W - Command1.Width() - 200);
  if (H - 850 > 0) Command1.SetTop(H - 850);
  if (H - Command1.Height() - 600 > 0) Text1.SetHeight(H - Command1.Height() - 600);
}

void frmgclbhf::Command1_Click() {
  if (host()) host()->Unload(*this);
}
