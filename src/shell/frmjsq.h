#pragma once
// 表达式计算器: the quantity of one sheet row from an expression, with
// references to other cells picked by clicking them on the sheet. The
// expression and its decimals stay in the row's formula column.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"

class App;
class Evaluator;

class frmjsq : public ui::Form {
 public:
  explicit frmjsq(App& app);
  ~frmjsq() override;

  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::Label Label4{*this, "Label4"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command3{*this, "Command3"};

  int16_t SheetRow = 0;
  std::string LastText;
  std::string ScanText;

  // The back colour of a referenced cell while the expression names it.
  static constexpr long ReferenceMarkColour = 0xFFFFDD;

  void Form_Load();
  void Evaluate();
  void Subszys();
  void Subhfys();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Form_KeyDown(int& keyCode, int shift);

  // The references of a text, at most `limit` scanned; none when a "[" has
  // no "]" after it or there are more than 100.
  static std::vector<std::string> References(const std::string& text);
  // Plain decimal text with a digit before the point: 0.5, -0.25.
  static std::string PlainNumber(double v);

 private:
  void Place();
  void CloseSteps();
  void Mark(bool on);

  App& app_;
  std::unique_ptr<Evaluator> evaluator_;
  bool rewriting_ = false;
};
