#pragma once
// 编辑文本: the texts of the sheet row CurrentRow in one dialog. OK writes
// each changed cell as if typed into the sheet, then refreshes the row's
// node in the project tree and the quantity formulas.

#include "platform/forms.h"

class App;

class frmbjjd : public ui::Form {
 public:
  explicit frmbjjd(App& app);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};  // 部
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};  // 项
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text3{*this, "Text3"};  // 节
  ui::Label Label4{*this, "Label4"};
  ui::TextBox Text4{*this, "Text4"};  // 名称
  ui::Label Label5{*this, "Label5"};
  ui::TextBox Text5{*this, "Text5"};  // 单位
  ui::Label Label6{*this, "Label6"};
  ui::TextBox Text6{*this, "Text6"};  // 工程量
  ui::Label Label7{*this, "Label7"};
  ui::ComboBox Combo1{*this, "Combo1"};           // 费用类别
  ui::CommandButton Command1{*this, "Command1"};  // 确定
  ui::CommandButton Command2{*this, "Command2"};  // 取消

  void Form_Load();
  void Command1_Click();
  void Command2_Click();

 private:
  struct Field {
    ui::Control* box;
    int col;
  };
  std::vector<Field> Fields();
  std::string Shown(int col) const;
  App& app_;
  int row_ = 0;
};
