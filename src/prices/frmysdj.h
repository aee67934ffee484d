#pragma once
// The budget unit price window (预算单价): labour and material prices,
// machine shift prices with their compositions, mix compositions and prices,
// and the prices of an opened price file, one grid on each tab. The grids are
// the working data while the window is open; 确定 hands them back to the
// shared tables.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms.h"
#include "platform/typed_number.h"

class App;

namespace prices {

// The one rule for the price of a machine shift, in the window and in the
// project calculation: the unrounded parts added, then cent rounding.
double MachineShiftPrice(double roadFee, double firstClass, double factor, double secondClass);

// Columns of the labour and material grid.
namespace mat {
inline constexpr int SerialNo = 0, Name = 1, Code = 2, Unit = 3, ReferencePrice = 4,
                     BudgetPrice = 5, Participates = 6, MainMaterial = 7, Cols = 8;
}
// Columns of the machine grid: pair k has its quantity in 9 + 2k and its
// amount in 10 + 2k.
namespace mach {
inline constexpr int SerialNo = 0, Name = 1, Code = 2, Unit = 3, ReferencePrice = 4,
                     BudgetPrice = 5, RoadFeeAndTax = 6, FirstClassQuota = 7,
                     FirstClassAdjusted = 8, FirstQuantity = 9, SecondClassTotal = 25, Cols = 26;
inline constexpr std::array<int, 8> SecondClassItemCodes{6, 165, 278, 41, 279, 186, 400, 401};
}  // namespace mach
// Columns of the mix grid: nine material pairs, the price in a column of its own.
namespace mix {
inline constexpr int SerialNo = 0, Code = 1, Name = 2, FirstMaterial = 3, Pairs = 9,
                     BudgetPrice = 21, Remark = 22, Cols = 23;
inline constexpr int FirstCode = 550, LastCode = 920;
}  // namespace mix
// Columns of the price file grid.
namespace pf {
inline constexpr int SerialNo = 0, Name = 1, Code = 2, Unit = 3, ReferencePrice = 4,
                     BudgetPrice = 5, Cols = 6;
}

// ---- readers of the files the window opens ----
// Each reads the whole file; a line with a number that no Double holds is
// passed over and named (1-based) in `damaged`. Splitting a line uses the
// shared line fields.

// A row of the price file grid: its serial number, code and price, and the
// name and unit the file gives for a code the catalogue does not name.
struct PreviewRow {
  double serialNo = 0;
  int code = 0;
  double price = 0;
  std::optional<std::pair<std::string, std::string>> ownNameAndUnit;
};
struct PriceFileRead {
  std::vector<PreviewRow> rows;
  std::vector<long> damaged;
};
// A unit price file (*.gdj), or a project file (*.qel) as a price file. With
// `records`, the material price records and the freight and original-price
// lines go into the shared tables; with `selfQuarried`, the self-quarried
// lines and parameter.
PriceFileRead ReadPriceFile(App& app, const std::vector<std::string>& lines, bool unitPriceFile,
                            bool records, bool selfQuarried);
// An information price list (*.txt): code and price lines.
PriceFileRead ReadInformationPrices(App& app, const std::vector<std::string>& lines);

// The reference prices (参考价.ckj): the code and price of every line whose
// price is not 0, or the 1-based line whose price no Double holds, and then
// none. A code no Long holds fails with vb::RuntimeError.
struct ReferencePrices {
  std::vector<std::pair<long, double>> prices;
  long damaged = 0;
};
ReferencePrices ReadReferencePrices(App& app, const std::vector<std::string>& lines);

inline constexpr long kPriceAbove = 192;      // dark red
inline constexpr long kPriceBelow = 0x8000;   // green
inline constexpr long kRowHighlight = 0xFFFFDD;     // RGB(221, 255, 255)
inline constexpr long kHeaderHighlight = 0x80C0FF;  // RGB(255, 192, 128)

}  // namespace prices

class frmysdj : public ui::Form {
 public:
  explicit frmysdj(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 4};
  ui::GridControl VSFlexGrid1{SSTab1.Page(0), "VSFlexGrid1"};
  ui::GridControl VSFlexGrid2{SSTab1.Page(1), "VSFlexGrid2"};
  ui::GridControl VSFlexGrid4{SSTab1.Page(2), "VSFlexGrid4"};
  ui::GridControl VSFlexGrid3{SSTab1.Page(3), "VSFlexGrid3"};

  // Right column of the labour and material tab.
  ui::CheckBox Check3{SSTab1.Page(0), "Check3"};
  ui::CommandButton Command16{SSTab1.Page(0), "Command16"};
  ui::CommandButton Command10{SSTab1.Page(0), "Command10"};
  ui::CommandButton Command17{SSTab1.Page(0), "Command17"};
  ui::CommandButton Command9{SSTab1.Page(0), "Command9"};
  ui::CommandButton Command13{SSTab1.Page(0), "Command13"};
  ui::CommandButton Command11{SSTab1.Page(0), "Command11"};
  ui::CommandButton Command14{SSTab1.Page(0), "Command14"};
  ui::CommandButton Command15{SSTab1.Page(0), "Command15"};
  ui::Label Label3{SSTab1.Page(0), "Label3"};
  ui::TextBox Text3{SSTab1.Page(0), "Text3"};
  ui::Label Label4{SSTab1.Page(0), "Label4"};
  ui::TextBox Text4{SSTab1.Page(0), "Text4"};
  // Right column of the price file tab.
  ui::CheckBox Check1{SSTab1.Page(3), "Check1"};
  ui::CheckBox Check2{SSTab1.Page(3), "Check2"};
  ui::CommandButton Command7{SSTab1.Page(3), "Command7"};
  ui::CommandButton Command8{SSTab1.Page(3), "Command8"};

  // Bottom row.
  ui::CommandButton Command6{*this, "Command6"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command5{*this, "Command5"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command12{*this, "Command12"};
  ui::CommandButton Command3{*this, "Command3"};

  // Pop-up menus of the grids, hidden from the menu bar.
  ui::Menu menugldj{*this, "menugldj", "工料单价"};
  ui::Menu menufcgl{menugldj, "menufcgl", "反查工料项目"};
  ui::Menu menugl1{menugldj, "menugl1", "-"};
  ui::Menu menupxdj{menugldj, "menupxdj", "按工料单价排序"};
  ui::Menu menupxdh{menugldj, "menupxdh", "按工料代号排序"};
  ui::Menu menupxmc{menugldj, "menupxmc", "按工料名称排序"};
  ui::Menu menupxdw{menugldj, "menupxdw", "按工料单位排序"};
  ui::Menu menujxtb{*this, "menujxtb", "机械台班"};
  ui::Menu menufcxm{menujxtb, "menufcxm", "反查机械项目"};
  ui::Menu menujxtbzc{menujxtb, "menujxtbzc", "机械台班组成"};
  ui::Menu menusrysj{menujxtb, "menusrysj", "直接输预算价"};
  ui::Menu menuhyjxtb{menujxtb, "menuhyjxtb", "还原机械台班"};
  ui::Menu menucgzh{*this, "menucgzh", "粗砂改中细砂"};
  ui::Menu menufcphb{menucgzh, "menufcphb", "反查配合比项目"};
  ui::Menu menucg1{menucgzh, "menucg1", "-"};
  ui::Menu menuphbzc{menucgzh, "menuphbzc", "配合比组成"};
  ui::Menu menucg2{menucgzh, "menucg2", "-"};
  ui::Menu menucgz{menucgzh, "menucgz", "粗砂改中砂"};
  ui::Menu menucgx{menucgzh, "menucgx", "粗砂改细砂"};
  ui::Menu menucgtx{menucgzh, "menucgtx", "粗砂改特细砂"};
  ui::Menu menucg3{menucgzh, "menucg3", "-"};
  ui::Menu menuhycs{menucgzh, "menuhycs", "还原为粗砂"};

  ui::Grid& MaterialPriceGrid() { return VSFlexGrid1.grid; }
  ui::Grid& MachinePriceGrid() { return VSFlexGrid2.grid; }
  ui::Grid& MixPriceGrid() { return VSFlexGrid4.grid; }
  ui::Grid& PriceFileGrid() { return VSFlexGrid3.grid; }

  // Public procedures.
  void Qdbg1();
  void qdbg2();
  void bg2js();
  void Subgljsx();
  void Subhntsj();
  void Subjsbg2();
  void Subhntzc();
  void Subjxtbzc();

  // Handlers.
  void Form_Load();
  void Form_Resize();
  void Form_KeyPress(int& keyAscii);
  void SSTab1_Click();
  void Command1_Click();  // 用到项
  void Command2_Click();  // 所有项
  void Command3_Click();  // 确定
  void Command4_Click();  // 调整 of the fixed-cost factor
  void Command5_Click();  // 参考价
  void Command11_Click();  // 计算台班
  void Command12_Click();  // 调整 of the material price coefficient
  void Command15_Click();  // 计算配比
  void Command13_Click();  // 保存单价
  void Command7_Click();   // 打开
  void Command8_Click();   // 采用
  // Reads the prices of a unit price, project or information price file
  // into the price file grid, as 打开 does after its dialog.
  void OpenPriceFile(const std::string& path);
  // The lines of the unit price file 保存单价 writes.
  std::vector<std::string> UnitPriceFileLines();

  void VSFlexGrid1_AfterEdit(int row);
  void VSFlexGrid1_KeyPress(int& keyAscii);
  void VSFlexGrid1_KeyDownEdit(int& keyCode);
  void VSFlexGrid1_Click();
  void VSFlexGrid2_AfterEdit();
  void VSFlexGrid2_Click();
  void VSFlexGrid4_Click();
  void VSFlexGrid1_DblClick();
  // Sorts the labour and material rows by column `col` onwards, ascending.
  void SortMaterials(int col);
  void menusrysj_Click();
  void menuhyjxtb_Click();
  // Converts the current mix from coarse sand to sand code 351, 352 or 353.
  void ConvertSand(int sandCode);
  void menuhycs_Click();  // 还原为粗砂

 private:
  void LayOutGrids();
  void ShowTabControls(int tab);
  void WireEvents();
  void WireMarks(ui::Grid& g, int headerRows, const char* entering, const char* leaving,
                 std::function<void(int, int)> editable);
  void WireMenus();
  void ReverseLookup(ui::Grid& g, int codeCol, int low, int high);
  void FillMachineRows();
  void FillMachineComposition(int row, const std::string& line);
  void FillMixRows();
  void FillMaterialRows();
  void TickMainResources();
  void ColourMaterialPrice(int row);
  void ColourMachinePrice(int row);
  // The pairs of a machine's composition outside the eight item columns,
  // as ",code,quantity..." text, kept aside so that 确定 writes them back.
  std::string& OtherPairs(int code) { return otherPairs_[code]; }
  double OtherPairsCost(int code) const;
  std::string MachineCompositionLine(int row, int code) const;
  std::string MixCompositionLine(int row) const;
  double MixPrice(int row) const;
  // Sand code of the first sand among the row's materials, 0 without one.
  int SandOfMix(int row) const;
  // Prices the mix of `row` and stores its composition; `sand` is the sand
  // it now uses.
  void RecomposeMix(int row, int sand);
  void AddPreviewRow(double serialNo, int code, double price);
  // Both give the numbers of the lines passed over as damaged.
  // Prices machine row `row` by the whole-grid rules; `store` puts the
  // price into the shared table.
  void PriceMachineRow(int row, bool store);
  // Stores into the shared state; a real change marks the project changed.
  template <class T>
  void Store(T& target, const T& value) {
    // An overflowed price is the procedure's failure, never the project's.
    if constexpr (std::is_floating_point_v<T>) vb::Stored(value);
    if (target == value) return;
    target = value;
    MarkModified();
  }
  void MarkModified();
  // The boxes of the factor and the two labour prices: true when one holds a
  // number that no Double (Single) holds, after its message.
  bool RefuseUnheldBoxes();
  void ShowFirstZero(int materials, int machines, int mixes);
  void ToggleBox(ui::Grid& g, int row, int col);

  // What 确定 writes back of what the grids were filled with. A row keeps
  // the line it was filled from while its cells are those it got then; the
  // main-resource lists stay as stored while the ticks are those they gave.
  struct FilledRow {
    std::string line, cells;
  };
  std::string MixCells(int row) const;
  std::string MachineCells(int row, int code) const;
  void NoteFilledMix(int row, int code, const std::string& line);
  std::string TickedMainResources() const;
  std::string TickedMainMachines() const;

  App& app_;
  std::map<int, std::string> otherPairs_;
  std::map<int, FilledRow> filledMixes_, filledMachines_;
  std::string mainsAsTicked_, machinesAsTicked_;
  int previewRows_ = 0;
};
