#pragma once
// 编辑模块: one quota module in a grid (定额号, 名称, 定额数量, 单位, 定额库),
// opened by name from the module folder or begun afresh; rows are added and
// deleted, and 保存 writes the module under the name typed. Edits not yet
// saved are asked about before 关闭, the close box or another module drops them.

#include <string>
#include <vector>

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
  void Command4_Click();

  // Whether the grid holds quotas that 保存 would write differently from
  // the module last loaded or saved (any quota at all for a new one).
  bool Unsaved() const;

 private:
  void Tell(const std::string& text, const char* title);
  // Saves under `name`; false when refused, declined or failed (said why).
  bool SaveAs(const std::string& name);
  // Asks about unsaved edits before they go: true when they may go (saved
  // or given up), false to stay. `name` is the name they would be saved as.
  bool MayDropEdits(const std::string& name);
  // The grid's quotas as 保存 writes them; an open cell is taken first.
  std::vector<std::vector<std::string>> GridQuotas() const;

  App& app_;
  std::string loaded_;  // the name of the module in the grid, empty for a new one
  std::vector<std::vector<std::string>> saved_;  // its quotas as loaded or saved
  // The name box's text before its last change: a choice from the list
  // changes the text before its click, which must still save the edits
  // under the name they were typed for.
  std::string name_, nameBefore_;
};
