#pragma once
// 说明: one of two built-in explanatory texts, chosen by the window that
// opens it (the machine-hour quota notes or the fee-rate notes).

#include "platform/forms.h"

class App;

class frmsuom : public ui::Form {
 public:
  explicit frmsuom(App& app);

  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command1{*this, "Command1"};

  // What each opener sets before showing the window modally.
  void ShowMachineHourNotes();  // the unit price window's "？"
  void ShowFeeRateNotes();      // the fee-rate window's "说明"

  void Form_Resize();
  void Command1_Click();
  void Form_KeyDown(int& keyCode, int shift);

  static const char* MachineHourText();
  static const char* FeeRateText();
};
