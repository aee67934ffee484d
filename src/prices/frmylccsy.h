#pragma once
// Road-maintenance fee and vehicle tax (养路费及车船使用税): the amount per
// machine shift of each machine that pays them, worked out from the fee, the
// tax, their tonnages and the working months and shifts of a year, and the
// road fee files (*.mrtz) that keep a set of these inputs.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"

class App;

namespace prices {

inline constexpr std::string_view kRoadFeeStandardFile = "sysdata\\dhsjz\\ysylccf.dpp";
inline constexpr std::string_view kRoadFeeFolder = "sysdata\\车船养路费";

// The total per machine shift: Int((F x Wf x M + Wt x T) / 8 / S x 100 + 0.5) / 100.
double RoadFeePerShift(double fee, double tax, double feeTons, double taxTons, double months,
                       double shifts);

// ---- readers ----
// Splitting a line uses the shared line fields.

// The machine codes of the road fee standard's lines, in order. A standard
// of more than 300 lines, or a code that no 16-bit integer holds, fails with
// vb::RuntimeError.
std::vector<long> RoadFeeStandardCodes(const std::vector<std::string>& lines);
// The fee and tax of machine `code` in the standard, as the grid shows them:
// those of its last line; nothing when no line has the code.
std::optional<std::array<std::string, 2>> RoadFeeStandardRates(
    App& app, const std::vector<std::string>& lines, double code);

// A road fee file (*.mrtz): a row of 9 cells for each machine line (code,
// name, the seven inputs), up to a code beyond the tables; a line with a
// number that no Double holds is passed over whole and named (1-based) in
// `damaged`.
struct RoadFeeFileRead {
  std::vector<std::array<std::string, 9>> rows;
  std::vector<long> damaged;
};
RoadFeeFileRead ReadRoadFeeFile(App& app, const std::vector<std::string>& lines);
// The line of a road fee file for a row of 9 cells, as 另存养路 writes it.
std::string RoadFeeLine(const std::array<std::string, 9>& cells);

}  // namespace prices

class frmylccsy : public ui::Form {
 public:
  explicit frmylccsy(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 2};
  ui::GridControl VSFlexGrid1{SSTab1.Page(0), "VSFlexGrid1"};
  ui::GridControl VSFlexGrid2{SSTab1.Page(1), "VSFlexGrid2"};
  ui::Label Label1{*this, "Label1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command1{*this, "Command1"};

  void Form_Load();
  void Form_KeyPress(int& keyAscii);
  void SSTab1_Click();
  void Combo1_Click();
  void Command1_Click();  // 确定
  void Command2_Click();  // 保存养路 / 另存养路
  void Command3_Click();  // 采用
  // The total of the current row of grid 1 or 2.
  void bg1js();
  void bg2js();

 private:
  void LayOutGrid(ui::Grid& g);
  void AfterEdit(ui::Grid& g, int row, int col);
  void Total(ui::Grid& g, int row);

  // True after the message when 确定 must store nothing: the load stopped
  // half-way, or a figure holds no number.
  bool RefuseToStore();

  App& app_;
  bool loadFailed_ = false;
};
