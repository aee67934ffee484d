#pragma once
// 工程属性: the project's descriptive properties, its three project rates and
// the factors the costing takes from the investment type and the altitude.

#include <array>
#include <string>

#include "items/name_history.h"
#include "platform/forms.h"

class App;

class frmgczy : public ui::Form {
 public:
  explicit frmgczy(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 3};
  ui::GridControl VSFlexGrid1{SSTab1.Page(0), "VSFlexGrid1"};
  ui::GridControl VSFlexGrid2{SSTab1.Page(1), "VSFlexGrid2"};
  ui::GridControl VSFlexGrid3{SSTab1.Page(2), "VSFlexGrid3"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::TextBox Text1{Frame1, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void Command1_Click();  // 确定
  void Command2_Click();  // 取消

  // The labour and machine factors of an altitude text.
  static std::pair<const char*, const char*> AltitudeFactors(const std::string& altitude);

 private:
  void LayOutGrid(ui::Grid& g, int rows, const char* const* captions);
  void SetList(ui::Grid& g);
  void Grid2AfterEdit();
  void BeforeEdit();

  App& app_;
  items::NameLists names_;
  // What the load showed in each value cell and the note: a cell left as it
  // was leaves its property as it was, so 确定 without a change changes
  // nothing (the defaults shown for properties a project lacks included).
  std::array<std::string, 11> shown1_;
  std::array<std::string, 10> shown2_;
  std::array<std::string, 3> shown3_;
  std::string shownNote_;
};
