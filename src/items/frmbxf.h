#pragma once
// 保险费设置: the two insurance rows and the contingency of a bill of
// quantities, all set at once.

#include <string>

#include "platform/forms.h"

class App;

class frmbxf : public ui::Form {
 public:
  explicit frmbxf(App& app);

  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label4{*this, "Label4"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label5{*this, "Label5"};
  ui::TextBox Text3{*this, "Text3"};
  ui::Label Label6{*this, "Label6"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::TextBox Text4{*this, "Text4"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::TextBox Text5{*this, "Text5"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void Command1_Click();  // 确定
  void Command2_Click();  // 清除
  void Option1_Click();
  void Option2_Click();

 private:
  App& app_;
};
