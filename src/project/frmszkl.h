#pragma once
// 设置密码: sets, changes or removes the password of the open project. The
// password takes effect in the file at the next save.

#include "platform/forms.h"

class App;

class frmszkl : public ui::Form {
 public:
  explicit frmszkl(App& app);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text3{*this, "Text3"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Text2_Change();
  void Command1_Click();
  void Command2_Click();
  void Form_KeyDown(int& keyCode, int shift);

 private:
  App& app_;
};
