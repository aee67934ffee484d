#pragma once
// The quota browser: looks through the four quota libraries by chapter,
// section or keyword, shows a quota's composition, and inserts quotas as
// rows of the sheet (AddQuotaMode 0) or puts one in place of a row's quota
// (mode 2). Loaded once a run; its buttons hide it, so what it shows stays
// from one opening to the next.

#include <string>

#include "platform/forms.h"

class App;

class frmgcxm : public ui::Form {
 public:
  explicit frmgcxm(App& app);

  ui::Frame Frame1{*this, "Frame1"};
  ui::Label Label1{Frame1, "Label1"};
  ui::ComboBox Combo1{Frame1, "Combo1"};
  ui::Label Label2{Frame1, "Label2"};
  ui::ComboBox Combo2{Frame1, "Combo2"};
  ui::Frame Frame2{*this, "Frame2"};
  ui::ListBox List1{Frame2, "List1"};
  ui::TextBox Text2{Frame2, "Text2"};
  ui::Frame Frame3{*this, "Frame3"};
  ui::ListBox List2{Frame3, "List2"};
  ui::ListBox List4{Frame3, "List4"};
  ui::Frame Frame4{*this, "Frame4"};
  ui::TextBox Text1{Frame4, "Text1"};
  ui::Frame Frame7{*this, "Frame7"};
  ui::GridControl VSFlexGrid1{Frame7, "VSFlexGrid1"};
  ui::Frame Frame6{*this, "Frame6"};
  ui::ListBox List3{Frame6, "List3"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::TextBox Text3{*this, "Text3"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};

  // Position (from 1) of the chapter box's text in its list; 0 at loading.
  int ChapterNumber = 0;

  // Navigation
  void Form_Load();
  void Form_Resize();
  void Form_KeyPress(int& keyAscii);
  void Combo1_Click();
  void Combo2_Click();
  void List1_Click();
  void List2_Click();
  void Subdqdemc();
  void subyszsm();
  void bcqde();
  void qyqde();

  // Picking, inserting and replacing
  void List2_DblClick();
  void List3_Click();
  void List3_DblClick();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  // Keyword search
  void Command4_Click();
  void Text3_KeyPress(int& keyAscii);

 private:
  void FillChapters();
  int ChapterPosition() const;  // 0 when the box's text is not in its list
  void ShowNotes();
  void ShowComposition();
  void Pick();
  // Whether the quota of a name line may be chosen: one whose data line
  // cannot be read is named and refused.
  bool Choosable(const std::string& line);
  void RemovePicked();
  // Inserts the selected list; false at the first entry that found no row.
  bool InsertPicked(bool& inserted);

  App& app_;
};

namespace quota {

// Splits CurrentLine into at most three blank-separated words in
// LineFields 1 to 3. Needs no window: other keyword searches use it too.
void fjwjkg(App& app);

}  // namespace quota
