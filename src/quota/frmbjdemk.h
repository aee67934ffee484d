#pragma once
// 编辑模块: one quota module in a grid (定额号, 名称, 定额数量, 单位, 定额库),
// opened by name from the module folder or begun afresh; rows are added and
// deleted, and 保存 writes the module under the name typed.

#include <string>

#include "platform/forms.h"

class App;

class frmbjdemk : public ui::Form {
 public:
  explicit frmbjdemk(App& app);

  enum Col { Number, Name, Quantity, Unit, Library, ColCount };

  ui::Label Label1{*this, "Label1"};
  ui::ComboBox Combo1{*this, "Combo1"};  // the module's name; its list, the modules there are
  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::CommandButton Command1{*this, "Command1"};  // 增加行
  ui::CommandButton Command2{*this, "Command2"};  // 删除行
  ui::CommandButton Command3{*this, "Command3"};  // 保存
  ui::CommandButton Command4{*this, "Command4"};  // 关闭

  ui::Grid& grid() { return VSFlexGrid1.grid; }

  void Form_Load();
  void Combo1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  void Tell(const std::string& text, const char* title);
  App& app_;
  std::string loaded_;  // the name of the module in the grid, empty for a new one
};
