#pragma once
// 定额调整: adjusts one quota row by auxiliary quotas, typed quantities,
// coefficients and special factors, replaced mixes, a list of unpriced
// materials or equipment, prices of its own and fee settings. Loading reads
// the row and writes nothing; 确定 builds every cell first and writes the
// row in one step; 取消 and Esc leave it as it was.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/menu.h"
#include "quota/adjusted_composition.h"

class App;
class Evaluator;
class frmdehm;

class frmdetz : public ui::Form {
 public:
  explicit frmdetz(App& app);
  ~frmdetz() override;

  ui::TabStrip SSTab1{*this, "SSTab1", 7};
  // 定额组合
  ui::Frame Frame1{SSTab1.Page(0), "Frame1"};
  ui::TextBox Text1{Frame1, "Text1"};
  ui::Label Label11{Frame1, "Label11"};
  ui::Frame Frame2{SSTab1.Page(0), "Frame2"};
  ui::Label Label12{Frame2, "Label12"};
  ui::TextBox Text2{Frame2, "Text2"};
  ui::Label Label2x{Frame2, "Label2x"};
  ui::TextBox Text3{Frame2, "Text3"};
  ui::Frame Frame3{SSTab1.Page(0), "Frame3"};
  ui::Label Label13{Frame3, "Label13"};
  ui::TextBox Text4{Frame3, "Text4"};
  ui::Label Label3x{Frame3, "Label3x"};
  ui::TextBox Text5{Frame3, "Text5"};
  ui::Frame Frame4{SSTab1.Page(0), "Frame4"};
  ui::Label Label14{Frame4, "Label14"};
  ui::TextBox Text6{Frame4, "Text6"};
  ui::Label Label4x{Frame4, "Label4x"};
  ui::TextBox Text7{Frame4, "Text7"};
  ui::CommandButton Command3{SSTab1.Page(0), "Command3"};
  ui::CommandButton Command14{SSTab1.Page(0), "Command14"};
  ui::CommandButton Command9{SSTab1.Page(0), "Command9"};
  ui::Frame Frame5{SSTab1.Page(0), "Frame5"};
  ui::TextBox Text20{Frame5, "Text20"};
  ui::Frame Frame6{SSTab1.Page(0), "Frame6"};
  ui::TextBox Text21{Frame6, "Text21"};
  ui::ComboBox Combo4{Frame6, "Combo4"};
  // 工料机调整
  ui::Frame Frame7{SSTab1.Page(1), "Frame7"};
  ui::GridControl VSFlexGrid1{Frame7, "VSFlexGrid1"};
  ui::GridControl VSFlexGrid6{Frame7, "VSFlexGrid6"};
  ui::CommandButton Command5{SSTab1.Page(1), "Command5"};
  ui::ComboBox Combo1{SSTab1.Page(1), "Combo1"};
  ui::CommandButton Command20{SSTab1.Page(1), "Command20"};
  ui::CommandButton Command16{SSTab1.Page(1), "Command16"};
  ui::CommandButton Command17{SSTab1.Page(1), "Command17"};
  ui::CommandButton Command18{SSTab1.Page(1), "Command18"};
  ui::CommandButton Command4{SSTab1.Page(1), "Command4"};
  ui::CommandButton Command6{SSTab1.Page(1), "Command6"};
  ui::CommandButton Command21{SSTab1.Page(1), "Command21"};
  ui::Frame Frame8{SSTab1.Page(1), "Frame8"};
  ui::Label Label8{Frame8, "Label8"};
  ui::TextBox Text8{Frame8, "Text8"};
  ui::Label Label9{Frame8, "Label9"};
  ui::TextBox Text9{Frame8, "Text9"};
  ui::Label Label10{Frame8, "Label10"};
  ui::TextBox Text10{Frame8, "Text10"};
  ui::Label Label15{Frame8, "Label15"};
  ui::TextBox Text11{Frame8, "Text11"};
  ui::CheckBox Check1{SSTab1.Page(1), "Check1"};
  ui::CheckBox Check2{SSTab1.Page(1), "Check2"};
  ui::CheckBox Check3{SSTab1.Page(1), "Check3"};
  ui::TextBox Text12{SSTab1.Page(1), "Text12"};
  ui::CheckBox Check10{SSTab1.Page(1), "Check10"};
  ui::TextBox Text13{SSTab1.Page(1), "Text13"};
  ui::CheckBox Check11{SSTab1.Page(1), "Check11"};
  ui::TextBox Text23{SSTab1.Page(1), "Text23"};
  // 砼、砂浆配合比
  ui::Frame Frame9{SSTab1.Page(2), "Frame9"};
  ui::Label Label16{Frame9, "Label16"};
  ui::ComboBox Combo2{Frame9, "Combo2"};
  ui::Label Label17{Frame9, "Label17"};
  ui::ComboBox Combo3{Frame9, "Combo3"};
  ui::CommandButton Command19{Frame9, "Command19"};
  ui::Frame Frame10{SSTab1.Page(2), "Frame10"};
  ui::GridControl VSFlexGrid2{Frame10, "VSFlexGrid2"};
  ui::CommandButton Command8{SSTab1.Page(2), "Command8"};
  // 材料设备费
  ui::OptionButton Option1{SSTab1.Page(3), "Option1"};
  ui::OptionButton Option2{SSTab1.Page(3), "Option2"};
  ui::Frame Frame11{SSTab1.Page(3), "Frame11"};
  ui::GridControl VSFlexGrid3{Frame11, "VSFlexGrid3"};
  ui::CommandButton Command10{SSTab1.Page(3), "Command10"};
  ui::Label Label18{SSTab1.Page(3), "Label18"};
  ui::TextBox Text24{SSTab1.Page(3), "Text24"};
  // 预算价
  ui::Frame Frame12{SSTab1.Page(4), "Frame12"};
  ui::GridControl VSFlexGrid4{Frame12, "VSFlexGrid4"};
  ui::Label Label19{SSTab1.Page(4), "Label19"};
  ui::CommandButton Command11{SSTab1.Page(4), "Command11"};
  // 调整结果
  ui::Frame Frame13{SSTab1.Page(5), "Frame13"};
  ui::GridControl VSFlexGrid5{Frame13, "VSFlexGrid5"};
  ui::CommandButton Command12{SSTab1.Page(5), "Command12"};
  // 其他信息
  ui::Frame Frame14{SSTab1.Page(6), "Frame14"};
  ui::Label Label20{Frame14, "Label20"};
  ui::ComboBox Combo5{Frame14, "Combo5"};
  ui::ControlArray<ui::CheckBox> Check4{Frame14, "Check4"};
  ui::ControlArray<ui::TextBox> Text14{Frame14, "Text14"};
  ui::Label Label23{Frame14, "Label23"};
  ui::CommandButton Command13{Frame14, "Command13"};
  ui::CommandButton Command7{Frame14, "Command7"};
  ui::CommandButton Command22{Frame14, "Command22"};
  ui::Frame Frame15{SSTab1.Page(6), "Frame15"};
  ui::TextBox Text22{Frame15, "Text22"};
  // below the tabs
  ui::CommandButton Command15{*this, "Command15"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  // 菜单混凝土 and 工料机菜单, shown only as pop-ups
  ui::Menu menuhnt{*this, "menuhnt", "菜单混凝土"};
  ui::Menu menugljcd{*this, "menugljcd", "工料机菜单"};
  ui::Menu menuczrg{menugljcd, "menuczrg", "显示存在人工"};
  ui::Menu menukqrg{menugljcd, "menukqrg", "显示空缺人工"};
  ui::Menu menugljsep1{menugljcd, "menugljsep1", "-"};
  ui::Menu menuczcl{menugljcd, "menuczcl", "显示存在材料"};
  ui::Menu menukqcl{menugljcd, "menukqcl", "显示空缺材料"};
  ui::Menu menuzyglj{menugljcd, "menuzyglj", "常用410～490"};
  ui::Menu menugljsep2{menugljcd, "menugljsep2", "-"};
  ui::Menu menuczjx{menugljcd, "menuczjx", "显示存在机械"};
  ui::Menu menukqjx{menugljcd, "menukqjx", "显示空缺机械"};

  // Form-level state.
  double QuotaNumber = 0;
  double AuxCoefficient = 0;
  int QuotaFound = 0;
  // The last look-up found the quota's data but could not read it (named).
  bool QuotaUnreadable = false;
  int AuxColumn = 0;
  int FromLibrary = 0;
  double EditedCode = 0;

  // Procedures other windows and tests use.
  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  // The library line of QuotaNumber into LineFields; false when none.
  bool Subdqdesj();
  // A data line that cannot be read: named; true then.
  bool Unreadable(const std::string& line);
  // Recomputes the result grid; false when it stopped with a message.
  bool Subzhtzjs();
  // Brings the result quantities into their stored form and prices them.
  void Subgljjs();

  void Command1_Click();   // 确定
  // A box whose number no Double holds: its message and the focus; true then.
  bool RefuseUnheldBoxes();
  void Command2_Click();   // 取消
  void Command3_Click();   // 定额号
  void Command14_Click();  // 查找
  void Command9_Click();   // 清空组合
  void Command15_Click();  // 清空调整
  void Command12_Click();  // 综合调整
  void Command7_Click();   // 计算
  void Command5_Click();   // 增加
  void Combo1_Click();
  void FillPicker(int first, int last);  // 料, 砼, 机 and the first 增加
  void Command20_Click();                // 查
  void Command4_Click();                 // 删除
  void Command6_Click();                 // 恢复 (tab 1)
  void SpecialBox_Click(ui::CheckBox& box, ui::TextBox& field);
  void Combo2_Click();
  void Combo3_Click();
  void MixFamily_Click(int first, int last);
  void Command8_Click();   // 恢复 (tab 2)
  void Command10_Click();  // 删除行
  void Command11_Click();  // 恢复 (tab 4)
  void Combo5_Click();
  void Check4_Click(int i);
  void Command13_Click();  // 恢复 (tab 6)
  void Command22_Click();  // 清除费率
  void VSFlexGrid1_AfterEdit(int row, int col);
  void VSFlexGrid3_AfterEdit(int row, int col);
  void VSFlexGrid4_AfterEdit(int row, int col);
  void VSFlexGrid5_AfterEdit(int row, int col);
  void VSFlexGrid2_Click();
  // The resource list: which codes of a range, and adding one to the quota.
  enum class Listed { Named, Free, All };
  void FillResourceList(int first, int last, Listed which);
  void VSFlexGrid6_DblClick();
  void VSFlexGrid6_AfterEdit(int row, int col);

  // Whether 确定 wrote the row (for the tests and the opener).
  bool Confirmed() const { return confirmed_; }

 private:
  void LayOut();
  void SetUpGrids();
  void LoadComposition(int state);
  void LoadCoefficients();
  void LoadMixLists();
  void LoadFees();
  void LoadEquipment();
  void MergeSupplementary(int state);
  void CopyToQuantityGrid();
  void FillPriceGrid();
  void TintRow(ui::Grid& g, int r, int c1, int c2);
  std::vector<quota::adjust::CompositionRow> ReadComposition() const;
  void WriteComposition(const std::vector<quota::adjust::CompositionRow>& rows);
  quota::adjust::CompositionSettings Settings() const;
  std::optional<std::vector<std::string>> LookUp(double number);
  double FeeRate(int i) const;
  double Category() const;
  std::string Evaluate(const std::string& text);
  bool Apply();  // 确定's work; false when it stopped
  void WireEditing();
  void CloseWithTab();

  App& app_;
  std::unique_ptr<Evaluator> evaluator_;
  std::unique_ptr<frmdehm> picker_;
  std::string evalResult_;
  std::vector<std::unique_ptr<ui::Menu>> familyMenus_;
  bool confirmed_ = false;
};
