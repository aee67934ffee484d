#pragma once
// 属性设置: how the sheet looks (fonts, row heights, colours, alignments,
// pictures), the two decimals of the project and a handful of program
// options, with named colour schemes kept in qelmo.ini.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"

class App;

class frmcolor : public ui::Form {
 public:
  explicit frmcolor(App& app);

  ui::TabStrip SSTab1;
  // 字体行高
  ui::Frame Frame1;
  ui::TextBox Text1, Text2, Text3, Text4;
  ui::CommandButton Command2, Command8;
  ui::UpDown UpDown1, UpDown2;
  ui::Frame Frame2;
  ui::OptionButton Option1, Option2;
  ui::Frame Frame3;
  ui::ComboBox Combo1;
  ui::TextBox Text5;
  ui::CommandButton Command13;
  // 颜色
  ui::Frame Frame4;
  ui::PictureBox Picture5, Picture6, Picture7;
  ui::CommandButton Command10, Command11, Command12;
  ui::Frame Frame5;
  ui::PictureBox Picture1, Picture2, Picture3, Picture4;
  ui::CommandButton Command4, Command5, Command6, Command7;
  // 对齐
  ui::Frame Frame6;
  ui::ComboBox Combo2, Combo3, Combo4, Combo5;
  // 图片
  ui::TextBox Text6;
  ui::CommandButton Command14;
  ui::PictureBox Picture8;
  ui::TextBox Text8;
  ui::CommandButton Command15;
  ui::PictureBox Picture9;
  // 数值
  ui::Frame Frame7;
  ui::ComboBox Combo7, Combo8;
  ui::Frame Frame8;
  ui::ComboBox Combo6;
  ui::CheckBox Check1;
  ui::TextBox Text7;
  ui::CheckBox Check2, Check3, Check6;
  // 保存
  ui::Frame Frame9;
  ui::CheckBox Check4;
  ui::TextBox Text9;
  ui::UpDown UpDown3;
  // Below the tabs.
  ui::CommandButton Command3, Command1, Command9;

  void Form_Load();
  void Command1_Click();
  void Command9_Click();
  void Command3_Click();
  void Combo1_Click();
  void Command13_Click();
  void ColourButton_Click(int setting);  // 0..6: LevelColour1..4, grid back, base, lines
  void FontButton_Click(bool header);
  void PictureButton_Click(bool background);
  void AlignCombo_Click(int level);  // 1..4
  void Option1_Click();
  void Option2_Click();
  void Check4_Click();
  // The auto-save box shows whether the minutes typed or stepped turn the
  // auto-save on, so that 确定 does what the box shows.
  void FollowMinutes();
  void UpDown3_Change();
  void Text7_Change();
  void Form_KeyDown(int& keyCode, int shift);

  // The texts of the fixed-cell styles, by style value.
  static const std::vector<std::string>& FixedStyles();

 private:
  // What the dialog applies at once, taken when it opens so that leaving
  // without 确定 puts it back.
  struct AtOnce {
    int32_t colours[7] = {};
    int16_t aligns[4] = {};
    std::string picturePath;
    bool dragMenus = false;
  };
  ui::Label& AddLabel(ui::Control& in, const std::string& caption, int x, int y, int w, int h);
  int32_t& ColourSetting(int i);
  int16_t& AlignSetting(int level);
  ui::PictureBox& Swatch(int i);
  ui::ComboBox& AlignCombo(int level);
  void ShowSampleFont(ui::TextBox& sample, const ui::Font& f);
  void ShowDragMenus(bool show);
  void Restore();
  void Close(bool restore);
  void Apply();

  App& app_;
  std::vector<std::unique_ptr<ui::Label>> labels_;
  AtOnce before_;
  bool fontChosen_[2] = {false, false};  // header, data rows
  int32_t lastColour_ = 0;
  int lastMinutes_ = 0;
  bool steppingMinutes_ = false;
  bool followingMinutes_ = false;
};
