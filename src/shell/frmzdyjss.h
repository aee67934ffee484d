#pragma once
// 自定义计算式: which bases build lines 三 to 十一 of a quota row's fee chain
// in this project, or the default chain.

#include <memory>
#include <vector>

#include "platform/forms.h"

class App;

class frmzdyjss : public ui::Form {
 public:
  explicit frmzdyjss(App& app);

  ui::Frame Frame1{*this, "Frame1"};
  ui::Frame Frame2{*this, "Frame2"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::CommandButton Command1{*this, "Command1"};

  ui::ComboBox& Box(int n);  // 1..9

  void Form_Load();
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();
  void Form_KeyDown(int& keyCode, int shift);

  // The items of box n (1..9) and the position of its default, from 1.
  static const std::vector<const char*>& Items(int n);
  static int DefaultBase(int n);

 private:
  App& app_;
  std::vector<std::unique_ptr<ui::ComboBox>> boxes_;
  std::vector<std::unique_ptr<ui::Label>> labels_;
};
