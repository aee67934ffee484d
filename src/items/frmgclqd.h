#pragma once
// 国内招标文件分项项目范本: picks entries of the 2005 bill-of-quantities
// template, by chapter or by keywords, and inserts them below the current
// sheet row.

#include <string>
#include <vector>

#include "platform/forms.h"
#include "project/placement.h"

class App;

class frmgclqd : public ui::Form {
 public:
  explicit frmgclqd(App& app);

  ui::Frame Frame1{*this, "Frame1"};  // 选择章号
  ui::Label Label1{Frame1, "Label1"};
  ui::ComboBox Combo1{Frame1, "Combo1"};
  ui::Frame Frame2{*this, "Frame2"};  // 选择项目
  ui::ListBox List1{Frame2, "List1"};
  ui::ListBox List3{Frame2, "List3"};
  ui::Frame Frame3{*this, "Frame3"};  // 选定的项目
  ui::ListBox List2{Frame3, "List2"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command5{*this, "Command5"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Form_Resize();
  void Form_KeyPress(int& keyAscii);
  void Combo1_Click();
  void TakeSelectedEntry();
  void RemoveSelectedEntry();
  void Command3_Click();  // 查找
  void Command4_Click();  // add the ticked entries
  void Command5_Click();  // clear the selection
  void Command1_Click();  // 确定
  void Command2_Click();  // 取消

  // The template's lines as read at the load.
  std::vector<std::string> TemplateLines;

 private:
  bool InsertEntries();
  // The chosen entries as the rows they become, for the placement table.
  std::vector<placement::RowCells> ChosenRows() const;
  App& app_;
};
