#pragma once
// 列属性: which columns of the sheet show. A column shows while its width is
// not 0; nothing of the choice is stored.

#include "platform/forms.h"

class App;

class frmbglsx : public ui::Form {
 public:
  explicit frmbglsx(App& app);

  ui::ListBox List1{*this, "List1"};  // check list, one entry per listed column
  ui::CheckBox Check1{*this, "Check1"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command1{*this, "Command1"};

  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Form_KeyDown(int& keyCode, int shift);

  // The width a shown column gets.
  static int ShownWidth(int column);

 private:
  App& app_;
};
