#pragma once
// A one-line input dialog: a project password (InputDialogMode 1) or a
// number of rows (modes 2 and 4). The caller reads InputDialogText after it
// closed; empty means nothing was entered or the dialog was closed.

#include "platform/forms.h"

class App;

class frmsrkl : public ui::Form {
 public:
  explicit frmsrkl(App& app);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};

  void Form_Load();
  void Command1_Click();
  void Form_KeyDown(int& keyCode, int shift);

 private:
  App& app_;
};
