#pragma once
// 特殊符号: 36 symbol buttons; a click appends the symbol to the sheet's
// current cell. The window stays open above the others while the user works.

#include "platform/forms.h"

class App;

class frmcrtsfh : public ui::Form {
 public:
  explicit frmcrtsfh(App& app);

  ui::ControlArray<ui::CommandButton> Command2{*this, "Command2"};
  ui::CommandButton Command1{*this, "Command1"};

  void Command2_Click(int index);
  void Command1_Click();
  void Form_KeyDown(int& keyCode, int shift);

  static const char* Symbol(int index);

 private:
  App& app_;
  // The space sent to reopen the cell editor reaches the symbol's own button
  // while it keeps the focus, and would click it again without end.
  bool inserting_ = false;
};
