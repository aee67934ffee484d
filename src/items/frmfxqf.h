#pragma once
// 分项取费: the fee categories as a list beside the sheet; a click gives the
// sheet's current quota row the category and its rates. 工程类别划分 explains
// the categories.

#include "platform/forms.h"

class App;

class frmfxqf : public ui::Form {
 public:
  explicit frmfxqf(App& app);

  ui::ListBox List1{*this, "List1"};

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void List1_Click();

 private:
  App& app_;
};

class frmgclbhf : public ui::Form {
 public:
  explicit frmgclbhf(App& app);

  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};

  void Form_KeyPress(int& keyAscii);
  void Form_Resize();
  void Command1_Click();

  static const char* CategoryText();
};
