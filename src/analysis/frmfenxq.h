#pragma once
// 分析器: the project is calculated, then the sheet's current quota row is
// costed again and its build-up shown, for the row and for one unit.

#include "platform/forms.h"

class App;

class frmfenxq : public ui::Form {
 public:
  explicit frmfenxq(App& app);

  ui::Label Label1{*this, "Label1"};  // the row
  ui::Label Label2{*this, "Label2"};  // the multipliers
  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::CommandButton Command1{*this, "Command1"};  // 关闭

  void Form_Load();
  void Command1_Click();

  // Grid columns.
  static constexpr int kLine = 0, kLabel = 1, kRate = 2, kRowFigure = 3, kUnitFigure = 4;

 private:
  bool Fill(int row);
  App& app_;
};
