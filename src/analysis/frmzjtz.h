#pragma once
// 总价调整: the whole bill's prices and fee rates scaled by two coefficients
// and put back, and the multipliers of the current row's item or section.
// Every button recalculates the project.

#include "platform/forms.h"

class App;

class frmzjtz : public ui::Form {
 public:
  explicit frmzjtz(App& app);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};  // 单价系数
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};              // 费率系数
  ui::CommandButton Command1{*this, "Command1"};  // 调整
  ui::CommandButton Command2{*this, "Command2"};  // 恢复
  ui::Frame Frame1{*this, "Frame1"};              // 本节系数
  ui::Label Label6{Frame1, "Label6"};             // the row it acts on
  ui::Label Label3{Frame1, "Label3"};
  ui::TextBox Text3{Frame1, "Text3"};  // 人工
  ui::Label Label4{Frame1, "Label4"};
  ui::TextBox Text4{Frame1, "Text4"};  // 材料
  ui::Label Label5{Frame1, "Label5"};
  ui::TextBox Text5{Frame1, "Text5"};              // 机械
  ui::CommandButton Command4{Frame1, "Command4"};  // 设置
  ui::CommandButton Command3{*this, "Command3"};   // 关闭

  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

 private:
  void ShowState();
  App& app_;
  int sectionRow_ = 0;  // 0: the current row has no item or section
};
