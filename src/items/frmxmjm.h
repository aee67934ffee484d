#pragma once
// 工程概、预算项目表: picks entries of an item catalogue and inserts them
// below the sheet row the window was opened on.

#include <string>

#include "items/item_catalogue.h"
#include "platform/forms.h"
#include "project/placement.h"

class App;

class frmxmjm : public ui::Form {
 public:
  explicit frmxmjm(App& app);

  ui::Frame Frame2{*this, "Frame2"};
  ui::TreeView TreeView1{Frame2, "TreeView1"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::ListBox List2{Frame1, "List2"};
  ui::Frame Frame3{*this, "Frame3"};
  ui::OptionButton Option1{Frame3, "Option1"};
  ui::OptionButton Option3{Frame3, "Option3"};
  ui::OptionButton Option2{Frame3, "Option2"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Form_Resize();
  void Form_KeyPress(int& keyAscii);
  void Option1_Click() { LoadCatalogue(items::Catalogue::LandWorks); }
  void Option2_Click() { LoadCatalogue(items::Catalogue::OtherCosts); }
  void Option3_Click() { LoadCatalogue(items::Catalogue::Equipment); }
  void TakeSelectedNode(bool rightButton);
  void Command3_Click();  // add the ticked nodes
  void RemoveSelectedEntry();
  void Command4_Click();  // clear the list
  void Command1_Click();  // 确定
  void Command2_Click();  // 取消
  // Splits CurrentLine into LineFields 1 to 3 at either comma.
  void fjwj();

 private:
  void LoadCatalogue(items::Catalogue c);
  void Preselect(items::Catalogue c);
  void NameTheRow();
  std::string EntryOf(const ui::Node& node) const;
  // False when a failure ended the insertion.
  bool InsertEntries();
  // The chosen entries as the rows they become, for the placement table.
  std::vector<placement::RowCells> ChosenRows();

  App& app_;
};
