#pragma once
// The supplementary editor: the user's own materials, machines with their
// shift composition and quotas with their composition and notes, and lists
// of resource codes. Its buttons write the supplementary library files and
// the shared resource tables at once; every way of closing it unloads it,
// and an entry typed but not applied (生效) is asked about first.

#include <string>
#include <vector>

#include "platform/forms.h"

class App;

class frmbcde : public ui::Form {
 public:
  explicit frmbcde(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 6};

  // Tab 0: supplementary materials
  ui::Frame Frame1{SSTab1.Page(0), "Frame1"};
  ui::Label Label1{Frame1, "Label1"};
  ui::TextBox Text1{Frame1, "Text1"};
  ui::Label Label2{Frame1, "Label2"};
  ui::TextBox Text2{Frame1, "Text2"};
  ui::Label Label3{Frame1, "Label3"};
  ui::ComboBox Combo1{Frame1, "Combo1"};
  ui::Label Label4{Frame1, "Label4"};
  ui::TextBox Text3{Frame1, "Text3"};
  ui::Frame Frame3{SSTab1.Page(0), "Frame3"};
  ui::GridControl VSFlexGrid2{Frame3, "VSFlexGrid2"};
  ui::Frame Frame2{SSTab1.Page(0), "Frame2"};
  ui::GridControl VSFlexGrid1{Frame2, "VSFlexGrid1"};

  // Tab 1: supplementary machines
  ui::Frame Frame4{SSTab1.Page(1), "Frame4"};
  ui::Label Label5{Frame4, "Label5"};
  ui::TextBox Text4{Frame4, "Text4"};
  ui::Label Label6{Frame4, "Label6"};
  ui::TextBox Text5{Frame4, "Text5"};
  ui::Label Label7{Frame4, "Label7"};
  ui::ComboBox Combo2{Frame4, "Combo2"};
  ui::Label Label8{Frame4, "Label8"};
  ui::TextBox Text6{Frame4, "Text6"};
  ui::Frame Frame6{SSTab1.Page(1), "Frame6"};
  ui::GridControl VSFlexGrid5{Frame6, "VSFlexGrid5"};
  ui::GridControl VSFlexGrid4{Frame6, "VSFlexGrid4"};
  ui::Frame Frame5{SSTab1.Page(1), "Frame5"};
  ui::GridControl VSFlexGrid3{Frame5, "VSFlexGrid3"};

  // Tab 2: supplementary quotas
  ui::Frame Frame7{SSTab1.Page(2), "Frame7"};
  ui::Label Label9{Frame7, "Label9"};
  ui::TextBox Text7{Frame7, "Text7"};
  ui::Label Label10{Frame7, "Label10"};
  ui::TextBox Text8{Frame7, "Text8"};
  ui::Label Label11{Frame7, "Label11"};
  ui::ComboBox Combo3{Frame7, "Combo3"};
  ui::Label Label12{Frame7, "Label12"};
  ui::TextBox Text9{Frame7, "Text9"};
  ui::Frame Frame9{SSTab1.Page(2), "Frame9"};
  ui::GridControl VSFlexGrid7{Frame9, "VSFlexGrid7"};
  ui::TextBox Text10{Frame9, "Text10"};
  ui::TextBox Text11{Frame9, "Text11"};
  ui::CommandButton Command16{Frame9, "Command16"};
  ui::Frame Frame8{SSTab1.Page(2), "Frame8"};
  ui::GridControl VSFlexGrid6{Frame8, "VSFlexGrid6"};
  ui::Frame Frame10{SSTab1.Page(2), "Frame10"};
  ui::GridControl VSFlexGrid10{Frame10, "VSFlexGrid10"};

  // Tab 3: enterprise resources
  ui::Label Label13{SSTab1.Page(3), "Label13"};
  ui::ComboBox Combo5{SSTab1.Page(3), "Combo5"};
  ui::GridControl VSFlexGrid8{SSTab1.Page(3), "VSFlexGrid8"};
  ui::Label Label14{SSTab1.Page(3), "Label14"};
  ui::GridControl VSFlexGrid9{SSTab1.Page(3), "VSFlexGrid9"};
  ui::CommandButton Command6{SSTab1.Page(3), "Command6"};
  ui::CommandButton Command7{SSTab1.Page(3), "Command7"};
  ui::CommandButton Command8{SSTab1.Page(3), "Command8"};

  // Tab 4: code lists
  ui::GridControl VSFlexGrid11{SSTab1.Page(4), "VSFlexGrid11"};
  ui::CommandButton Command14{SSTab1.Page(4), "Command14"};
  ui::CommandButton Command11{SSTab1.Page(4), "Command11"};
  ui::CommandButton Command15{SSTab1.Page(4), "Command15"};
  ui::CommandButton Command12{SSTab1.Page(4), "Command12"};
  ui::CommandButton Command13{SSTab1.Page(4), "Command13"};

  // Below the tabs
  ui::CommandButton Command5{*this, "Command5"};
  ui::CommandButton Command9{*this, "Command9"};
  ui::CommandButton Command10{*this, "Command10"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  // Form-level state of one opening.
  int MaterialRow = 0;
  int MachineRow = 0;
  int QuotaRow = 0;
  int ResourceSearchStart = 0;

  // Window and loading
  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void subgljpx();
  void SSTab1_Click();
  void Command2_Click();

  // Lists and picking grids
  void MaterialClick(bool supplementary);
  void MachineClick(bool supplementary);
  void QuotaClick();
  void bg5yd();
  void bg7yd(int row);
  void VSFlexGrid7_DblClick();
  void Command5_Click();
  void VSFlexGrid10_DblClick();
  void Command16_Click();
  void ListCodes(int which);  // 11 所有代号, 12 补充代号, 13 空缺代号, 15 部颁代号
  void subbg11yd();
  void VSFlexGrid11_AfterEdit(int row);
  void Command14_Click();

  // Notes, sorting, defaults
  void Command9_Click();
  void Command10_Click();
  void Command3_Click();
  void Command7_Click();

  // Enterprise resources
  void Combo5_Click();
  void Command6_Click();
  void Command8_Click();

  // Applying and deleting
  void Command1_Click();
  void Command4_Click();

  // Whether the entry of a tab (0 materials, 1 machines, 2 quotas) holds
  // what was typed since it was filled, applied or emptied.
  bool EntryEdited(int tab) const;

 private:
  void SetUpGrids();
  void FillResourceGrids();
  void ReadQuotaList();
  bool ApplyMaterial();
  bool ApplyMachine();
  bool ApplyQuota();
  void DeleteEntry();
  // 生效 of a tab's entry; false when it was refused or failed (said why).
  bool ApplyTab(int tab);
  // The entry's boxes and composition as they stand.
  std::vector<std::string> EntryOf(int tab) const;
  void EntryTaken(int tab) { entryTaken_[tab] = EntryOf(tab); }
  // Before an edited entry goes: 是 applies it, 否 lets it go, 取消 keeps
  // it. False when it stays.
  bool MayDropEntry(int tab);
  bool MayClose();
  void TakeOutRow(ui::Grid& list, int codeColumn);
  // A validation message: the first text, an empty line and the second.
  void Tell(const std::string& first, const std::string& second);
  // Empties a code box and puts the focus there, as the checks do.
  void Refocus(ui::TextBox& box);

  App& app_;
  std::vector<std::string> entryTaken_[3];
};
