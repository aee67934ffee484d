#pragma once
// 项目添加: the tool window beside the main sheet from which the user adds
// item sections, bill-of-quantities entries, quotas and quota modules, one
// row at a time below the sheet's current row.

#include <string>
#include <vector>

#include "platform/forms.h"

class App;

class frmxmtj : public ui::Form {
 public:
  explicit frmxmtj(App& app);

  ui::TabStrip SSTab4{*this, "SSTab4", 4};

  // Tab 0 "添清单": the chosen bill-of-quantities template.
  ui::TreeView TreeView2{SSTab4.Page(0), "TreeView2"};
  ui::Frame Frame4{SSTab4.Page(0), "Frame4"};
  ui::OptionButton Option4{Frame4, "Option4"};
  ui::OptionButton Option3{Frame4, "Option3"};

  // Tab 1 "添概预": the chosen item catalogue.
  ui::TreeView TreeView3{SSTab4.Page(1), "TreeView3"};
  ui::Frame Frame1{SSTab4.Page(1), "Frame1"};
  ui::OptionButton Option1{Frame1, "Option1"};
  ui::OptionButton Option7{Frame1, "Option7"};
  ui::OptionButton Option2{Frame1, "Option2"};

  // Tab 2 "添定额": quota books, chapters, sections and quotas.
  ui::Frame Frame5{SSTab4.Page(2), "Frame5"};
  ui::Label Label3{Frame5, "Label3"};
  ui::ComboBox Combo3{Frame5, "Combo3"};
  ui::Label Label4{Frame5, "Label4"};
  ui::ComboBox Combo4{Frame5, "Combo4"};
  ui::TextBox Text1{Frame5, "Text1"};
  ui::CommandButton Command2{Frame5, "Command2"};
  ui::Frame Frame6{SSTab4.Page(2), "Frame6"};
  ui::ListBox List1{Frame6, "List1"};
  ui::Frame Frame7{SSTab4.Page(2), "Frame7"};
  ui::ListBox List2{Frame7, "List2"};

  // Tab 3 "添模块": saved quota modules.
  ui::Frame Frame3{SSTab4.Page(3), "Frame3"};
  ui::ListBox List3{Frame3, "List3"};
  ui::FileListBox File1{Frame3, "File1"};
  ui::Frame Frame8{SSTab4.Page(3), "Frame8"};
  ui::GridControl VSFlexGrid1{Frame8, "VSFlexGrid1"};
  ui::Label Label1{SSTab4.Page(3), "Label1"};
  ui::ComboBox Combo1{SSTab4.Page(3), "Combo1"};
  ui::Label Label2{SSTab4.Page(3), "Label2"};
  ui::CommandButton Command1{SSTab4.Page(3), "Command1"};

  // The trees' node images.
  static constexpr const char* ImageList1 = "ImageList1";

  // Catalogue loaders of tab 1: each loads only while its option is chosen.
  void tjxmjqtsl();
  void tjxmjslsn();
  // The quota books, chapters and sections of tab 2.
  void tjxmjd();
  // Template loaders of tab 0.
  void tjxmjgnbx();
  void tjxmjgnbj();
  // Inserts the selected catalogue node below the sheet's current row.
  void Subsjxmj();
  // Inserts the selected template node below the sheet's current row.
  void Subsjqd();
  // Inserts the quota chosen in List2 below the sheet's current row.
  void Subsjdeh();
  // Splits CurrentLine(1) at blanks into LineFields(1..3): number, name, unit.
  void fjwbk();
  void tjxmjymbf();
  // The fee category of the quota row just inserted, by its quota number.
  void Subflhpd();

  // Event handlers.
  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void Form_Unload(bool& cancel);
  void Form_Resize();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void Option4_Click();
  void Option7_Click();
  void TreeView2_DblClick();
  void TreeView2_KeyPress(int& keyAscii);
  void TreeView2_MouseDown(int button);
  void TreeView3_DblClick();
  void TreeView3_KeyPress(int& keyAscii);
  void TreeView3_MouseDown(int button);
  void List2_DblClick();
  void List2_KeyPress(int& keyAscii);
  void List2_MouseDown(int button);
  void Combo3_Click();
  void Combo4_Click();
  void List1_Click();
  void Command2_Click();
  void List3_Click();
  void VSFlexGrid1_Click();
  void Command1_Click();

  App& app() const { return app_; }

 private:
  void Choose(ui::OptionButton& option);
  void ResetChapters();

  App& app_;
};
