#pragma once
// 第二、三部分 费用计算表: the other-cost recipe of one sheet row, by rate,
// amount, list, formula or progressive table. The dialog keeps to the row it
// was opened for by its row ID, whatever the sheet does meanwhile.

#include <string>

#include "platform/forms.h"
#include "platform/menu.h"

class App;

class frmqtfy : public ui::Form {
 public:
  explicit frmqtfy(App& app);
  ~frmqtfy() override;

  ui::TabStrip SSTab1{*this, "SSTab1", 4};
  // 按办法
  ui::Frame Frame3{SSTab1.Page(0), "Frame3"};
  ui::OptionButton Option1{Frame3, "Option1"};
  ui::OptionButton Option2{Frame3, "Option2"};
  ui::OptionButton Option5{Frame3, "Option5"};
  ui::Frame Frame1{SSTab1.Page(0), "Frame1"};
  ui::Label Label1{Frame1, "Label1"};
  ui::Label Label2{Frame1, "Label2"};
  ui::TextBox Text1{Frame1, "Text1"};
  ui::ComboBox Combo1{Frame1, "Combo1"};
  ui::Label Label3{Frame1, "Label3"};
  ui::TextBox Text3{Frame1, "Text3"};
  ui::Frame Frame2{SSTab1.Page(0), "Frame2"};
  ui::Label Label4{Frame2, "Label4"};
  ui::TextBox Text2{Frame2, "Text2"};
  // 按单价
  ui::GridControl VSFlexGrid1{SSTab1.Page(1), "VSFlexGrid1"};
  ui::ListBox List1{SSTab1.Page(1), "List1"};
  // 计算式
  ui::Frame Frame4{SSTab1.Page(2), "Frame4"};
  ui::TextBox Text4{Frame4, "Text4"};
  ui::ListBox List2{Frame4, "List2"};
  // 累进数
  ui::GridControl VSFlexGrid2{SSTab1.Page(3), "VSFlexGrid2"};

  ui::CommandButton Command6{*this, "Command6"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command5{*this, "Command5"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command1{*this, "Command1"};

  ui::Menu menubzbf{*this, "menubzbf", "编制办法"};
  ui::ControlArray<ui::Menu> menuqtfy{menubzbf, "menuqtfy"};
  ui::Menu menuyjcd{*this, "menuyjcd", "表格菜单"};
  ui::Menu menucrh{menuyjcd, "menucrh", "插入行"};
  ui::Menu menusch{menuyjcd, "menusch", "删除行"};
  ui::Menu menufg{menuyjcd, "menufg", "-"};
  ui::Menu menushy{menuyjcd, "menushy", "上移"};
  ui::Menu menuxy{menuyjcd, "menuxy", "下移"};

  // The row the dialog works on, as a position and by its row ID.
  int SheetRow = 0;
  std::string SheetRowId;
  std::string RememberedBaseText;

  void Form_Load();
  void Command1_Click();  // 确定
  // A box of the page shown whose number no Double holds: its message; true then.
  bool RefuseUnheldBoxes();
  void Command2_Click();  // 清除
  void Command5_Click();  // 参考
  void Command6_Click();  // 按编制细则
  void menuqtfy_Click(int index);
  void Combo1_Click();
  void Option1_Click();
  void Option2_Click();
  void Option5_Click();
  void SSTab1_Click();
  void Form_KeyPress(int& keyAscii);
  // The list page.
  void VSFlexGrid1_Click();
  void VSFlexGrid1_MouseUp(int button);
  void VSFlexGrid1_AfterEdit(int row, int col);
  void menucrh_Click();
  void menusch_Click();
  void MoveUp();
  void MoveDown();
  void List1_DblClick();
  // The formula page.
  void List2_DblClick();
  // The progressive page.
  void VSFlexGrid2_Click();
  void VSFlexGrid2_AfterRowColChange();
  void VSFlexGrid2_AfterEdit(int row, int col);

  // The kind of list the row keeps: 0 general, 9 provisional sums, 12 to 14
  // day work.
  int ListLayout() const { return listLayout_; }

 private:
  void Place();
  void InputMethodChord();
  void LayOutList(int layout);
  void LayOutBands();
  void ShowRecipe(const ui::Grid& g, int row);
  void RenumberList();
  // The row the dialog was opened for, found again by its ID; 0 when it is
  // gone, which the user is told.
  int DialogRow();
  void Close();

  App& app_;
  int listLayout_ = 0;
  bool loaded_ = false;
};

namespace items {

// Makes the main window's requests for the dialog open it: modal or beside
// the main window as asked; a dialog already open only comes to the front.
void RegisterOtherCostWindow(App& app);

}  // namespace items
