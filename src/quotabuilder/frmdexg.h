#pragma once
// 定额数据: one quota of the quotas grid, the resources it consumes (the
// library composition beside the quantities in force, formulas allowed),
// and its code, name, quantity, unit and note. Everything goes back into the
// grid row; the library files are written only by 保存.

#include <memory>
#include <string>

#include "common/evaluator.h"
#include "platform/forms.h"

class frmdorvek;

class frmdexg : public ui::Form {
 public:
  explicit frmdexg(frmdorvek& main);

  ui::TabStrip SSTab1{*this, "SSTab1", 4};
  // 工、料、机数量
  ui::Frame Frame1{SSTab1.Page(0), "Frame1"};
  ui::GridControl VSFlexGrid1{Frame1, "VSFlexGrid1"};
  ui::Label Label1{SSTab1.Page(0), "Label1"};
  ui::Label Line1{SSTab1.Page(0), "Line1"};
  ui::CommandButton Command6{SSTab1.Page(0), "Command6"};
  ui::CommandButton Command5{SSTab1.Page(0), "Command5"};
  ui::ComboBox Combo3{SSTab1.Page(0), "Combo3"};
  ui::CommandButton Command14{SSTab1.Page(0), "Command14"};
  ui::CommandButton Command13{SSTab1.Page(0), "Command13"};
  ui::CommandButton Command12{SSTab1.Page(0), "Command12"};
  // The two mix pages stay hidden and take no part in the result.
  ui::GridControl VSFlexGrid2{SSTab1.Page(1), "VSFlexGrid2"};
  ui::GridControl VSFlexGrid3{SSTab1.Page(2), "VSFlexGrid3"};
  // 其他项
  ui::Frame Frame2{SSTab1.Page(3), "Frame2"};
  ui::Label Label2{Frame2, "Label2"};
  ui::TextBox Text2{Frame2, "Text2"};
  ui::Label Label3{Frame2, "Label3"};
  ui::TextBox Text3{Frame2, "Text3"};
  ui::Label Label5{Frame2, "Label5"};
  ui::TextBox Text4{Frame2, "Text4"};
  ui::Label Label6{Frame2, "Label6"};
  ui::TextBox Text5{Frame2, "Text5"};
  ui::Label Label7{SSTab1.Page(3), "Label7"};
  ui::TextBox Text1{SSTab1.Page(3), "Text1"};

  ui::CommandButton Command7{*this, "Command7"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::Label Label4{*this, "Label4"};

  void Form_Load();
  void Command1_Click();   // 确定
  void Command2_Click();   // 取消
  void Command7_Click();   // 恢复
  void Command6_Click();   // 增加行
  void Command5_Click();   // 删除行
  void Command12_Click();  // 上移行
  void Command13_Click();  // 下移行
  void Command14_Click();  // 查
  void Combo3_Click();
  void VSFlexGrid1_Click();
  void VSFlexGrid1_AfterEdit(int row, int col);

  // The composition the table holds now, as 确定 writes it.
  std::string Composition(bool& changed) const;

 private:
  void SetUpTable();
  void ReadComposition(const std::string& text);
  void PaintFreeRows();
  bool IsFree(int row) const;
  void QuantityEdited(int row);
  void CheckRow(int row, bool codeEdited);
  std::string PickLine(int code) const;
  Evaluator& Eval();

  frmdorvek& main_;
  std::unique_ptr<Evaluator> evaluator_;
  bool pickListFilled_ = false;
};
