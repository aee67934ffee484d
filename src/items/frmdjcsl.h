#pragma once
// 单价乘数量: a level row priced as quantity times a unit price, typed,
// taken from a reference list or a detail list, or given as a formula; the
// project's new-fee, profit and tax rates may be added on top.

#include <string>

#include "platform/forms.h"

class App;

namespace items {

// Int(x * 100 + 0.5) / 100.
double RoundCents(double x);
// 1 + n/100 + p/100 + t/100 + p*t/10000 of the ticked rates.
double UnitPriceFeeFactor(bool addNew, bool addProfit, bool addTax, double newRate,
                          double profitRate, double taxRate);

}  // namespace items

class frmdjcsl : public ui::Form {
 public:
  explicit frmdjcsl(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 4};
  ui::Frame Frame1{SSTab1.Page(0), "Frame1"};
  ui::Label Label1{Frame1, "Label1"};
  ui::TextBox Text4{Frame1, "Text4"};
  ui::Label Label2{Frame1, "Label2"};
  ui::TextBox Text2{Frame1, "Text2"};
  ui::Label Label3{Frame1, "Label3"};
  ui::ComboBox Combo1{Frame1, "Combo1"};
  ui::Label Label4{Frame1, "Label4"};
  ui::TextBox Text1{Frame1, "Text1"};
  ui::Label Label5{Frame1, "Label5"};
  ui::TextBox Text3{Frame1, "Text3"};
  ui::Frame Frame2{SSTab1.Page(0), "Frame2"};
  ui::CheckBox Check1{Frame2, "Check1"};
  ui::CheckBox Check2{Frame2, "Check2"};
  ui::CheckBox Check3{Frame2, "Check3"};
  ui::Frame Frame3{SSTab1.Page(0), "Frame3"};
  ui::TextBox Text5{Frame3, "Text5"};
  ui::TextBox Text6{Frame3, "Text6"};
  ui::TextBox Text7{Frame3, "Text7"};
  ui::GridControl VSFlexGrid1{SSTab1.Page(1), "VSFlexGrid1"};
  ui::ListBox List1{SSTab1.Page(2), "List1"};
  ui::Frame Frame4{SSTab1.Page(3), "Frame4"};
  ui::TextBox Text8{Frame4, "Text8"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::Label Label6{*this, "Label6"};

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void Form_Unload();
  void Check1_Click();
  void Check2_Click();
  void Check3_Click();
  void AmountChanged();  // Text1 and Text2 Change
  void List1_DblClick();
  void SSTab1_Click();
  void Command3_Click();  // 采用本数据
  void Command1_Click();  // 确定
  void Command2_Click();  // 清除

  // The sheet row the dialog works on, found again by its row id; 0 when it
  // is gone.
  int SettingRow() const;

 private:
  void GridAfterEdit(int row, int col);
  void Close();
  bool FindRowOrSay(int& row);

  App& app_;
  int settingRow_ = 0;
  std::string settingRowId_;
};
