#pragma once
// 关于橡岭土地整理: the running program's version, the makers and the
// moment the box was opened.

#include <string>

#include "platform/forms.h"

class App;

class frmAbout : public ui::Form {
 public:
  explicit frmAbout(App& app);

  ui::Image Image1{*this, "Image1"};  // the box's picture, left of the texts
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label7{*this, "Label7"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::Label Label10{Frame1, "Label10"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Line1{*this, "Line1"};
  ui::Label Line2{*this, "Line2"};
  ui::CommandButton Command1{*this, "Command1"};

  void Form_Load();
  void Command1_Click();
  void Form_KeyDown(int& keyCode, int shift);

  // A VB date (days since 1899-12-30, the time as the fraction) as
  // "2026-12-13,09:05:07".
  static std::string DateTimeText(double vbDate);

 private:
  App& app_;
};
