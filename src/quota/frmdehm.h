#pragma once
// 定额号码: picks an auxiliary quota for the adjustment dialog by browsing the
// headings and quotas of the row's library; 确定 fills the next free slot.

#include <string>

#include "platform/forms.h"

class App;
class frmdetz;

class frmdehm : public ui::Form {
 public:
  // Fills the auxiliary slots of `dialog`, which outlives it.
  frmdehm(App& app, frmdetz& dialog);

  ui::Frame Frame1{*this, "Frame1"};
  ui::ListBox List1{Frame1, "List1"};
  ui::Frame Frame2{*this, "Frame2"};
  ui::ListBox List2{Frame2, "List2"};
  ui::Label Label1{*this, "Label1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Form_Resize();
  void Form_KeyPress(int& keyAscii);
  void List1_Click();
  void List2_Click();
  void Command1_Click();  // 确定
  void Command2_Click();  // 取消

 private:
  // The lines of the row's name file; false (and a message) when it is missing.
  bool NameLines(std::vector<std::string>& lines);

  App& app_;
  frmdetz& dialog_;
};
