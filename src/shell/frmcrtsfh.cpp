#include "shell/frmcrtsfh.h"

#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {

const char* const kSymbols[36] = {"Ⅰ",  "Ⅱ",  "Ⅲ", "Ⅳ", "Ⅴ",  "Ⅵ", "Ⅶ", "Ⅷ",  "Ⅸ",  "Ⅹ", "Ⅺ",  "Ⅻ",
                                  "%",  "‰",  "φ", "Φ", "π",  "α", "β", "γ",  "δ",  "θ", "Δ",  "Σ",
                                  "＋", "－", "×", "÷", "㎡", "○", "●", "～", "－", "@", "cm", "℃"};

// Columns a person may type into on a row, as the sheet's typing allows.
bool Typable(const ui::Grid& g, int r, int c) {
  namespace S = MainSheet;
  if (c == S::QuotaNo || c == S::QuotaSource || c == S::QuotaQuantity || c == S::AdjustNote ||
      c == S::QuantityFormula || c == S::SerialNo || c == S::RowId || c == S::AdjustState)
    return false;
  if (c > S::Remark) return false;
  // Level numbers belong to level rows, not to quota rows.
  if (c <= S::SectionNo && S::IsQuotaRow(g, r)) return false;
  return true;
}

}  // namespace

const char* frmcrtsfh::Symbol(int index) {
  return kSymbols[index];
}

frmcrtsfh::frmcrtsfh(App& app) : Form("frmcrtsfh"), app_(app) {
  SetCaption("特殊符号");
  SetBorderStyle(4);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetTopMost(true);
  // Over the middle of the main window, whose menu opens it, rather than in
  // the screen's corner over that window's menu bar.
  SetStartUpPosition(1);
  SetClientSize(300 * 15, 155 * 15);
  for (int i = 0; i < 36; ++i) {
    ui::CommandButton& b = Command2.Load(i);
    b.SetCaption(kSymbols[i]);
    b.Move(60 + 360 * (i % 12), 120 + 480 * (i / 12), 375, 375);
    b.Click.connect([this, i] { Command2_Click(i); });
  }
  Command1.SetCaption("Esc");
  Command1.Move(3600, 1500, 735, 300);

  Command1.Click.connect([this] { Command1_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
  // However it closes, the menu entry no longer shows it open.
  Unload.connect([this](bool&) { app_.Frmzhuct().cdcrtsfh.SetChecked(false); });
}

void frmcrtsfh::Command2_Click(int index) {
  if (inserting_) return;
  inserting_ = true;
  ui::Quietly([&] {
    ui::Grid& g = app_.MainSheet();
    const int r = g.Row(), c = g.Col();
    if (r < 1 || c < 0 || c == MainSheet::QuotaNo || !Typable(g, r, c)) return;
    std::string text = vb::Trim(g.TextMatrix(r, c)) + vb::Trim(kSymbols[index]);
    // The indent goes only before a quota row's name.
    if (c == MainSheet::Name && MainSheet::IsQuotaRow(g, r))
      text = app_.pub.QuotaNameIndent + vb::Trim(text);
    g.SetTextMatrix(r, c, text);
    frmzhuct& main = app_.Frmzhuct();
    if (main.VSFlexGrid1.CanFocus()) main.VSFlexGrid1.SetFocus();
    app_.host.SendKeys("{ }");  // reopens the cell editor on the new text
    app_.pub.ProjectModified = 1;
  });
  inserting_ = false;
}

void frmcrtsfh::Command1_Click() {
  if (host()) host()->Unload(*this);
}

void frmcrtsfh::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode != 13 && keyCode != 27) return;
  keyCode = 0;
  Command1_Click();
}
