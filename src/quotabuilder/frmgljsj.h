#pragma once
// 工料机数据: one enterprise resource of the resources grid, its name, unit
// and price and, for a machine, the composition of one machine shift.

#include "platform/forms.h"

class frmdorvek;

class frmgljsj : public ui::Form {
 public:
  explicit frmgljsj(frmdorvek& main);

  ui::Frame Frame1{*this, "Frame1"};
  ui::Label Label1{Frame1, "Label1"};
  ui::TextBox Text1{Frame1, "Text1"};
  ui::Label Label2{Frame1, "Label2"};
  ui::TextBox Text2{Frame1, "Text2"};
  ui::Label Label3{Frame1, "Label3"};
  ui::ComboBox Combo1{Frame1, "Combo1"};
  ui::Label Label4{Frame1, "Label4"};
  ui::TextBox Text4{Frame1, "Text4"};
  ui::Frame Frame2{*this, "Frame2"};
  ui::GridControl VSFlexGrid1{Frame2, "VSFlexGrid1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::Label Label5{*this, "Label5"};

  // The eight second-class items of a machine shift, in row order.
  static constexpr int kItemCodes[8] = {6, 165, 278, 41, 279, 186, 400, 401};

  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void ApplyEditRule();
  // The composition text of the machine grid: fixed cost, then code and
  // quantity of each item used.
  std::string Composition() const;

 private:
  frmdorvek& main_;
};
