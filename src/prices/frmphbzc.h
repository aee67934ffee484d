#pragma once
// The composition of one mix or one machine shift (砼机械组成): the materials
// of a mix, or the fixed cost and the eight second-class resources of a
// machine shift. Nothing is stored until 确定; Esc leaves the project as it was.

#include <string>
#include <vector>

#include "platform/forms.h"

class App;

class frmphbzc : public ui::Form {
 public:
  explicit frmphbzc(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 3};
  ui::Label Label1{SSTab1.Page(0), "Label1"};
  ui::TextBox Text1{SSTab1.Page(0), "Text1"};
  ui::Label Label2{SSTab1.Page(0), "Label2"};
  ui::TextBox Text2{SSTab1.Page(0), "Text2"};
  ui::GridControl VSFlexGrid1{SSTab1.Page(0), "VSFlexGrid1"};
  ui::Label Label5{SSTab1.Page(0), "Label5"};
  ui::ComboBox Combo1{SSTab1.Page(0), "Combo1"};
  ui::Label Label3{SSTab1.Page(1), "Label3"};
  ui::TextBox Text3{SSTab1.Page(1), "Text3"};
  ui::Label Label4{SSTab1.Page(1), "Label4"};
  ui::TextBox Text4{SSTab1.Page(1), "Text4"};
  ui::GridControl VSFlexGrid2{SSTab1.Page(1), "VSFlexGrid2"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command1{*this, "Command1"};

  // The composition the opener shows, in place of the project's line; empty
  // takes the project's line, else the shipped table's.
  std::string OpeningLine;
  // Whether 确定 stored the composition.
  bool Confirmed() const { return confirmed_; }

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void Combo1_Click();
  void Command1_Click();  // 确定
  void Command2_Click();  // 恢复
  void VSFlexGrid1_AfterEdit(int row);
  // The drop-down of the code column: the usual mix materials in groups.
  std::vector<std::string> CodeListItems() const;

 private:
  void LayOutGrids();
  void FillMaterials(const std::string& line);
  void FillMachine(const std::string& line);
  void RenumberMaterials();
  void SyncCodeList();
  std::string TableLine(std::string_view file, int code) const;
  bool IsMix(int code) const { return code >= 550 && code <= 920; }

  App& app_;
  int code_ = 0;
  std::string otherPairs_;  // machine pairs outside the eight rows, kept as they are
  bool confirmed_ = false;
};
