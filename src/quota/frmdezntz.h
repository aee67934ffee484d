#pragma once
// 定额合成器: opens while a budget quota with adjustment options is added.
// It takes the work quantity and fee category, offers a replacement mix,
// mixing and transport quotas, one of the quota's alternative resources and
// a coefficient option, shows the synthesized composition and inserts the
// quota with its mixing and transport quotas below the current sheet row.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/menu.h"
#include "quota/frmdezntz_data.h"

class App;

class frmdezntz : public ui::Form {
 public:
  // `ownerLeft`: the add-items window's Left, beside which the dialog stands.
  frmdezntz(App& app, int ownerLeft = 0);
  ~frmdezntz() override;

  ui::TabStrip SSTab1{*this, "SSTab1", 4};
  // 定额信息
  ui::Frame Frame4{SSTab1.Page(0), "Frame4"};
  ui::Label Label1{Frame4, "Label1"};
  ui::TextBox Text1{Frame4, "Text1"};
  ui::Label Label2{Frame4, "Label2"};
  ui::TextBox Text2{Frame4, "Text2"};
  ui::Label Label3{Frame4, "Label3"};
  ui::TextBox Text3{Frame4, "Text3"};
  ui::Label Label4{Frame4, "Label4"};
  ui::TextBox Text4{Frame4, "Text4"};
  ui::Frame Frame5{SSTab1.Page(0), "Frame5"};
  ui::Label Label5{Frame5, "Label5"};
  ui::TextBox Text5{Frame5, "Text5"};
  ui::Label Label6{Frame5, "Label6"};
  ui::ComboBox Combo8{Frame5, "Combo8"};
  // 项目选择
  ui::Frame Frame1{SSTab1.Page(1), "Frame1"};
  ui::Label Label7{Frame1, "Label7"};
  ui::ComboBox Combo1{Frame1, "Combo1"};
  ui::Label Label8{Frame1, "Label8"};
  ui::ComboBox Combo2{Frame1, "Combo2"};
  ui::CommandButton Command1{Frame1, "Command1"};
  ui::Frame Frame2{SSTab1.Page(1), "Frame2"};
  ui::ControlArray<ui::Label> Label9{Frame2, "Label9"};
  ui::ControlArray<ui::ComboBox> Combo3{Frame2, "Combo3"};
  ui::Frame Frame3{SSTab1.Page(1), "Frame3"};
  ui::Label Label10{Frame3, "Label10"};
  ui::ComboBox Combo7{Frame3, "Combo7"};
  // 定额数据
  ui::GridControl VSFlexGrid1{SSTab1.Page(2), "VSFlexGrid1"};
  // 其他信息
  ui::ListBox List1{SSTab1.Page(3), "List1"};
  // below the tabs
  ui::CommandButton Command4{*this, "Command4"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::CheckBox Check2{*this, "Check2"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};
  // 菜单混凝土, shown only as a pop-up
  ui::Menu menuhnt{*this, "menuhnt", "菜单混凝土"};

  // Form-level state.
  double LookupNumber = 0;
  bool LookupFound = false;
  // The quota's data line was found but cannot be read (named at the look-up).
  bool LookupUnreadable = false;
  bool MainQuotaUnreadable = false;
  double QuotaMixQuantity = 0;
  double LabourCoefficient = 1, MaterialCoefficient = 1, MachineCoefficient = 1;

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  // The budget library's data line of LookupNumber into LineFields.
  void Subdesjdq();
  // Recomputes the synthesized composition; false when it stopped with a message.
  bool Subzhtz();
  void Command1_Click();  // 各种砼
  void MixFamily_Click(int first, int last);
  void Command2_Click();  // 确定
  void Command3_Click();  // 取消
  void Command4_Click();  // 恢复
  void List1_ItemCheck(int i);
  void SSTab1_DblClick();

  // The composition grid's rows, as the computing sees them.
  std::vector<quota::synth::Row> GridRows() const;

  // Whether 确定 inserted the rows (for the opener and the tests).
  bool Confirmed() const { return confirmed_; }

 private:
  void LayOut();
  void SetUpGrid();
  void ShowRows(const std::vector<quota::synth::Row>& rows);
  quota::synth::Choices CurrentChoices() const;
  void FillOffer(const quota::synth::Offer& offer);
  void Remember();
  bool Insert(bool& inserted);

  App& app_;
  int ownerLeft_ = 0;
  std::vector<std::string> mixingTransport_;  // the name file's 40160 to 40189, read while loading
  std::vector<std::unique_ptr<ui::Menu>> familyMenus_;
  std::vector<quota::synth::Row> rows_;  // what the grid shows
  quota::synth::Recomputed computed_;
  bool unticking_ = false;
  bool confirmed_ = false;
};
