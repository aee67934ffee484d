#pragma once
// 单元格设置: alignment, bold, italic, underline, fill and text colour of
// the sheet's current cell.

#include "platform/forms.h"

class App;

class frmdygsz : public ui::Form {
 public:
  explicit frmdygsz(App& app);

  ui::Frame Frame1{*this, "Frame1"};
  ui::OptionButton Option1{Frame1, "Option1"};
  ui::OptionButton Option2{Frame1, "Option2"};
  ui::OptionButton Option3{Frame1, "Option3"};
  ui::OptionButton Option4{Frame1, "Option4"};
  ui::Frame Frame2{*this, "Frame2"};
  ui::CheckBox Check1{Frame2, "Check1"};
  ui::CheckBox Check2{Frame2, "Check2"};
  ui::CheckBox Check3{Frame2, "Check3"};
  ui::Frame Frame3{*this, "Frame3"};
  ui::CommandButton Command2{Frame3, "Command2"};
  ui::PictureBox Picture1{Frame3, "Picture1"};
  ui::CommandButton Command3{Frame3, "Command3"};
  ui::PictureBox Picture2{Frame3, "Picture2"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command1{*this, "Command1"};

  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Form_KeyDown(int& keyCode, int shift);

 private:
  App& app_;
  int row_ = -1, col_ = -1;
  int32_t lastColour_ = 0;  // the colour dialog opens on the last colour chosen
};
