#pragma once
// The labour unit price calculator (人工预算单价): the price of one labour day
// for each grade, worked out from the monthly base wage, the working days, a
// regional wage coefficient, four allowances and seven contribution rates.
// 确定 prices labour codes 1, 2 and 6 and keeps the inputs in LabourPriceText.

#include <string>

#include "platform/forms.h"

class App;

namespace prices {

// The inputs a project starts from, whatever its works type.
inline constexpr const char* kDefaultLabourPriceText =
    "1.0000,0,0,3.50,20,0,0,14,2,20,4,1.5,2,5,0,0,枢纽工程,1.0000  其他工资区,230,241,190,241";

// Labour prices round to the cent: Int(x * 100 + 0.50001) / 100.
double RoundLabourPrice(double x);

}  // namespace prices

class frmrgysdj : public ui::Form {
 public:
  explicit frmrgysdj(App& app);

  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::ComboBox Combo2{*this, "Combo2"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  ui::Grid& Grid() { return VSFlexGrid1.grid; }

  // Recomputes the grade columns; false when the computation failed (its
  // message shown).
  bool Subjsrgdj();

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void Combo1_Click();
  void Combo2_Click();
  void Command1_Click();  // 确定
  void Command2_Click();  // 取消

 private:
  void LayOutGrid();
  void ClassDefaults();
  void Grade(int col);
  std::string LabourLine() const;

  App& app_;
};
