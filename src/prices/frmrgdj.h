#pragma once
// The hourly labour price dialog (人工预算单价): the prices of labour codes 1
// to 4 per labour hour, looked up by wage-zone class, plus a remote-area
// allowance. No command of the program opens it.

#include "platform/forms.h"

class App;

class frmrgdj : public ui::Form {
 public:
  explicit frmrgdj(App& app);

  ui::Label Label1{*this, "Label1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::Label Label2{*this, "Label2"};
  ui::ComboBox Combo2{*this, "Combo2"};
  ui::TextBox Text5{*this, "Text5"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label4{*this, "Label4"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label5{*this, "Label5"};
  ui::TextBox Text3{*this, "Text3"};
  ui::Label Label6{*this, "Label6"};
  ui::TextBox Text4{*this, "Text4"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void Combo1_Click();
  void Combo2_Click();
  void Command1_Click();  // 确定
  void Command2_Click();  // 取消

 private:
  ui::TextBox& PriceBox(int k);

  App& app_;
};
