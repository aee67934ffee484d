#pragma once
// 定额组合: one row of the combinations grid, the main quota and up to three
// quotas combined with it, chosen from the quotas grid or typed.

#include "platform/forms.h"

class frmdorvek;

class frmdezhc : public ui::Form {
 public:
  explicit frmdezhc(frmdorvek& main);

  ui::Label Label1{*this, "Label1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::Label Line1{*this, "Line1"};
  ui::Label Line2{*this, "Line2"};
  ui::Label Label2{*this, "Label2"};
  ui::ComboBox Combo2{*this, "Combo2"};
  ui::Label Label3{*this, "Label3"};
  ui::ComboBox Combo3{*this, "Combo3"};
  ui::Label Label4{*this, "Label4"};
  ui::ComboBox Combo4{*this, "Combo4"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Command1_Click();
  void Command2_Click();

 private:
  frmdorvek& main_;
};
