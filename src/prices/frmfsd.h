#pragma once
// The utility price calculator (风水电计算): construction electricity, water
// and compressed air, one grid on each tab, worked through in that order
// because the pumps and compressors consume the electricity priced first.
// 确定 hands the three prices to the price window and keeps the inputs with
// the project.

#include <array>
#include <string>
#include <vector>

#include "platform/forms.h"

class App;

namespace prices {

inline constexpr int kElectricityCode = 41, kWaterCode = 186, kAirCode = 279;

// A utility price as the grids show it: three decimals, Int(x * 1000 + 0.500001) / 1000.
double RoundUtilityPrice(double x);
// A machine's shift cost: two decimals, Int(x * 100 + 0.50001) / 100.
double RoundShiftCost(double x);

// The line of machine `code` in the lines of the machine shift table, which
// is in code order; empty when it has none.
std::string MachineLineIn(const std::vector<std::string>& lines, int code);
// A machine's shift cost from its table line at the project's prices: the
// fixed cost times the project's factor, plus each part's quantity times its
// budget price. A part with a quantity that the project does not use yet is
// marked as used and sets `newlyUsed`. A part code outside the tables fails
// with vb::RuntimeError. Splitting the line uses the shared line fields.
double MachineShiftCost(App& app, const std::string& line, bool& newlyUsed);

}  // namespace prices

class frmfsd : public ui::Form {
 public:
  explicit frmfsd(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 4};
  ui::GridControl VSFlexGrid1{SSTab1.Page(0), "VSFlexGrid1"};
  ui::GridControl VSFlexGrid2{SSTab1.Page(1), "VSFlexGrid2"};
  ui::GridControl VSFlexGrid3{SSTab1.Page(2), "VSFlexGrid3"};
  ui::Label Label1{*this, "Label1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  ui::Grid& ElectricityGrid() { return VSFlexGrid1.grid; }
  ui::Grid& WaterGrid() { return VSFlexGrid2.grid; }
  ui::Grid& AirGrid() { return VSFlexGrid3.grid; }

  // Prices and machine refreshes of the three grids.
  void Subdjjs();
  void Subbg1bj();
  void Subsjjs();
  void Subfjjs();
  void Subbg2bj();
  void Subbg3bj();

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void SSTab1_Click();
  void Command1_Click();      // 确定
  void Command2_Click();      // 取消
  void Grid_Click(int grid);  // editability and choice list of the current cell
  void VSFlexGrid1_AfterEdit(int row, int col);
  void VSFlexGrid2_AfterEdit(int row, int col);
  void VSFlexGrid3_AfterEdit(int row, int col);

  // Set by a machine refresh that marked a resource as used.
  bool NewResourcesMarked = false;

  // The choice list of a machine cell: "|0, 不计本机械费用" and every named code of the range.
  std::string MachineList(int low, int high) const;

 private:
  void SetUpGrids();
  void RestoreValues(ui::Grid& g, int slot, int shareRow, int shares);
  bool RestoreMachines(ui::Grid& g, int slot, int firstRow, int count);
  // The machine table line of `code`, empty when the table lacks it.
  std::string MachineLine(int code) const;
  // Shift cost of a machine line into column 3 of `row`.
  void ShiftCost(ui::Grid& g, int row, const std::string& line);
  // After an edit: new resources need prices before the machines can be costed.
  void ActOnNewResources();
  std::array<std::string, 21> StoredSlots() const;

  App& app_;
};
