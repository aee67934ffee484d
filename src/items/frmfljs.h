#pragma once
// 费率计算: the fee rates of the engineering categories and the project-wide
// rates, with fee-rate files (*.flv) and the standard fee schemes. Nothing
// reaches the project until 确定.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "items/fee_rates.h"
#include "platform/forms.h"

class App;

class frmfljs : public ui::Form {
 public:
  explicit frmfljs(App& app);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label6{*this, "Label6"};
  ui::ComboBox Combo2{*this, "Combo2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command6{*this, "Command6"};
  ui::CommandButton Command12{*this, "Command12"};
  ui::CommandButton Command5{*this, "Command5"};
  ui::CommandButton Command15{*this, "Command15"};
  ui::CommandButton Command16{*this, "Command16"};
  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::TabStrip SSTab1{*this, "SSTab1", 2};
  ui::Label Label9{SSTab1.Page(0), "Label9"};
  ui::TextBox Text6{SSTab1.Page(0), "Text6"};
  ui::CommandButton Command7{SSTab1.Page(0), "Command7"};
  ui::CommandButton Command9{SSTab1.Page(0), "Command9"};
  ui::Label Label10{SSTab1.Page(1), "Label10"};
  ui::Label Label7{*this, "Label7"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text3{*this, "Text3"};
  ui::Label Label4{*this, "Label4"};
  ui::TextBox Text4{*this, "Text4"};
  ui::Label Label8{*this, "Label8"};
  ui::TextBox Text7{*this, "Text7"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::TextBox Text5{Frame1, "Text5"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::CommandButton Command13{*this, "Command13"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  ui::Grid& grid() { return VSFlexGrid1.grid; }

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void Form_Resize();
  void Command1_Click();  // 确定
  void Combo1_Click();
  void Combo2_Click();
  void Label2_DblClick();
  void subflbgjs();
  void flbg1yd();

  // Files, schemes, categories and coefficients.
  void Command12_Click();  // save as a fee-rate file
  void Command5_Click();   // read a fee-rate file or another project's rates
  void Command3_Click();   // save as a standard scheme
  void Command6_Click();   // delete a standard scheme
  void Command15_Click();  // add a category
  void Command16_Click();  // delete a category
  void Command7_Click();   // multiply the current column
  void Command9_Click();   // multiply all rate columns
  void Command13_Click();  // 说明
  void Command2_Click();   // 取消

 private:
  void LayOutGrid();
  void Shade();
  void Renumber();
  static bool IsCompositeColumn(int col) { return col == 8 || col == 12 || col == 15; }
  void AfterEdit(int row, int col);
  void GridKeyPress(int& keyAscii);
  // The products of the columns by `k`, all computed before any is shown.
  void MultiplyColumns(int first, int last, double k);
  // Sums the three composite columns of every row; an overflowed sum is a
  // failure before any is shown.
  void ComputeComposites();
  // A rate box whose number no Double holds: its message; true when refused.
  bool RefuseUnheldRates();
  bool RefuseUnheldCoefficient();
  // The first row whose name would break a file line; 0 when none. Shows
  // the refusal.
  bool RefuseBadNames();
  std::filesystem::path SchemePath() const;
  using ReadRates = items::ReadRates;
  void ShowRates(const ReadRates& read);
  void Close();

  App& app_;
  // What a project's fee section brought, stored only by 确定.
  bool readFeeLine_ = false;
  std::string readFileName_, readFileNote_;
};
