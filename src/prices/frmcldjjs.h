#pragma once
// The material price calculator (材料单价计算): delivered material prices,
// self-quarried materials priced from quarry quotas, and for one material at
// a time the weighted freight and the weighted original price over several
// sources. The grids are the working data while the window is open; 确定
// hands them back to the shared tables.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"

class App;

namespace prices {

inline constexpr std::string_view kMaterialStandardFile = "sysdata\\dhsjz\\ysclbzsh.dpp";
inline constexpr std::string_view kFreightSchemeFile = "sysdata\\车船养路费\\运输费用方案.txt";
inline constexpr std::string_view kOriginalPriceSchemeFile =
    "sysdata\\车船养路费\\原价计算方案.txt";
inline constexpr const char* kTransportModes = "汽车|火车|船舶|飞机|马车|拖拉机|手推车|自办运输";

// Columns of the delivered price grid.
namespace dlv {
inline constexpr int SerialNo = 0, Name = 1, Code = 2, Unit = 3, OriginalPrice = 4, Supply = 5,
                     Transport = 6, GrossWeight = 7, Rate = 8, Distance = 9, HandlingPrice = 10,
                     Handlings = 11, OtherCosts = 12, UnitFreight = 13, PriceAndFreight = 14,
                     LossRate = 15, Loss = 16, StorageRate = 17, Storage = 18, Packaging = 19,
                     BudgetPrice = 20, Cols = 21;
}
// Columns of the self-quarried grid; pairs of quantity and amount from FirstPair on.
namespace sq {
inline constexpr int SerialNo = 0, Quota = 1, Quantity = 2, Name = 3, Code = 4, Unit = 5,
                     QuarryPrice = 6, SiteExpenses = 7, Altitude = 8, Other = 9, FirstPair = 10;
inline constexpr int MaxRows = 396;
}  // namespace sq

// The delivered price of one material and its parts, unrounded.
struct DeliveredPrice {
  double unitFreight, priceAndFreight, loss, storage, budget;
};
DeliveredPrice ComputeDeliveredPrice(double original, double grossWeight, double rate,
                                     double distance, double handlingPrice, double handlings,
                                     double other, double lossRate, double storageRate,
                                     double packaging);

// Int(x * 1000 + 0.5) / 1000 and Int(x * 100 + 0.5) / 100.
double RoundTo3(double x);
double RoundTo2(double x);
// Cell text of a number: up to 15 significant digits, a zero before the point.
std::string PlainNumber(double v);

// The name a number cell's message gives it: its header text in `headerRow`
// without blanks or line breaks.
std::string HeaderField(const ui::Grid& g, int headerRow, int col);

// Weights count as summing to 1 within this tolerance: decimal weights such
// as 0.6 + 0.3 + 0.1 do not add up to 1 exactly in binary.
bool WeightsSumToOne(double sum);

struct FreightRow {
  double rate = 0, distance = 0, handlingPrice = 0, handlings = 0, other = 0, increase = 0,
         weight = 0;
};
// The one rate, distance, handling price, handling count and other cost that
// the weighted rows come to.
struct WeightedFreight {
  double rate, distance, handlingPrice, handlings, other;
};
WeightedFreight ComputeWeightedFreight(const std::vector<FreightRow>& rows);

// The quarry price of one self-quarried row from its amounts: `labour` and
// `total` are the labour and all resource amounts.
struct QuarryPrice {
  double siteExpenses, price;
};
QuarryPrice ComputeQuarryPrice(double labour, double total, double ratePercent, double altitude,
                               double other, double quantity);

// Shows the calculator modally over the price window; every opening starts
// from the shared tables afresh.
void ShowMaterialCalculator(App& app);

// Removes every character that separates the fields of a stored line ("|",
// "┊", "," and "，") and the blanks at both ends.
std::string WithoutSeparators(std::string_view text);

// ---- the calculator's files ----
// Splitting a line uses the shared line fields.

// The schemes a scheme file lists (查找方案): its non-blank lines, trimmed.
std::vector<std::string> SchemeEntries(const std::vector<std::string>& lines);
// Cells 1 to 8 of the freight row that a picked freight scheme fills, and
// cells 1 and 2 of the supply row of an original-price scheme; nothing for a
// line that does not begin with a code above 0.
std::optional<std::array<std::string, 8>> FreightSchemeCells(App& app, const std::string& line);
std::optional<std::array<std::string, 2>> OriginalPriceSchemeCells(App& app,
                                                                   const std::string& line);
// The scheme lines that 保存方案 appends for a row of those cells.
std::string FreightSchemeLine(double code, const std::string& name,
                              const std::array<std::string, 8>& cells);
std::string OriginalPriceSchemeLine(double code, const std::string& name,
                                    const std::array<std::string, 2>& cells);
// The gross weight, storage rate and loss rate the material standard
// (ysclbzsh.dpp) gives material `code`, as the grid shows them: from its
// first line of the code; empty without one. A number of that line that no
// Double holds damages it: vb::RuntimeError, and the pick fails.
std::array<std::string, 3> MaterialStandard(App& app, const std::vector<std::string>& lines,
                                            int code);

// The quarry quotas that the quota tree lists under the chapter heading
// `chapter` in the lines of the quota name file: the lines after the heading
// up to one that reads 20 or less, without the section lines (whole ten
// thousands).
std::vector<std::string> QuarryQuotaLines(const std::vector<std::string>& nameLines,
                                          const std::string& chapter);

// The parts of quota `quota` in the lines of the quota data file, each
// quantity divided by `divisor`: its first line of that number, up to a code
// of -1 or of a resource without a name. Nothing when no line has the
// number. A code outside 0..10010 fails with vb::RuntimeError. Splitting the
// line uses the shared line fields.
struct QuarryPart {
  int code;
  double quantity;
};
std::optional<std::vector<QuarryPart>> QuarryQuotaParts(App& app,
                                                        const std::vector<std::string>& dataLines,
                                                        double quota, double divisor);

}  // namespace prices

class frmcldjjs : public ui::Form {
 public:
  explicit frmcldjjs(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 4};
  ui::GridControl VSFlexGrid1{SSTab1.Page(0), "VSFlexGrid1"};
  ui::GridControl VSFlexGrid2{SSTab1.Page(1), "VSFlexGrid2"};
  ui::TreeView TreeView1{SSTab1.Page(1), "TreeView1"};
  ui::ListBox List1{SSTab1.Page(1), "List1"};
  ui::GridControl VSFlexGrid3{SSTab1.Page(2), "VSFlexGrid3"};
  ui::ListBox List2{SSTab1.Page(2), "List2"};
  ui::CommandButton Command3{SSTab1.Page(2), "Command3"};
  ui::CommandButton Command6{SSTab1.Page(2), "Command6"};
  ui::CommandButton Command5{SSTab1.Page(2), "Command5"};
  ui::CommandButton Command8{SSTab1.Page(2), "Command8"};
  ui::Label Label2{SSTab1.Page(2), "Label2"};
  ui::GridControl VSFlexGrid4{SSTab1.Page(3), "VSFlexGrid4"};
  ui::ListBox List3{SSTab1.Page(3), "List3"};
  ui::CommandButton Command7{SSTab1.Page(3), "Command7"};
  ui::CommandButton Command9{SSTab1.Page(3), "Command9"};
  ui::CommandButton Command10{SSTab1.Page(3), "Command10"};
  ui::CommandButton Command11{SSTab1.Page(3), "Command11"};
  ui::Label Label3{SSTab1.Page(3), "Label3"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command2{*this, "Command2"};

  ui::Grid& DeliveredGrid() { return VSFlexGrid1.grid; }
  ui::Grid& QuarryGrid() { return VSFlexGrid2.grid; }
  ui::Grid& FreightGrid() { return VSFlexGrid3.grid; }
  ui::Grid& SupplyGrid() { return VSFlexGrid4.grid; }

  // Public procedures.
  void Bg1yd();    // recalculates the delivered prices
  void Zczljsz();  // recalculates the self-quarried rows
  void Bglpx();    // sorts the resource pairs of the self-quarried grid by code
  void Bg3csh();   // prepares the empty freight grid
  void Ysubc();    // stores the freight grid
  void Yjabc();    // stores the original-price grid

  // Handlers.
  void Form_Load();
  void WidenToShowDeliveredPrices();
  void Form_Resize();
  void Form_KeyPress(int& keyAscii);
  void SSTab1_Click();
  void Combo1_Click();
  void Command1_Click();  // 删除
  void Command2_Click();  // 确定
  void Command4_Click();  // 采用
  void VSFlexGrid1_Click();
  void VSFlexGrid1_AfterEdit(int row, int col);
  void VSFlexGrid2_AfterEdit(int row, int col);
  void TreeView1_NodeClick(ui::Node& node);
  void List1_DblClick();
  void VSFlexGrid3_AfterEdit(int row, int col);
  void Command3_Click();  // 删除本行 of the freight
  void Command5_Click();  // 查找方案 of the freight
  void Command6_Click();  // 采用运价
  void Command8_Click();  // 保存方案 of the freight
  void List2_DblClick();
  void VSFlexGrid4_AfterEdit(int row, int col);
  void Command7_Click();   // 删除本行 of the original price
  void Command9_Click();   // 采用原价
  void Command10_Click();  // 查找方案 of the original price
  void Command11_Click();  // 保存方案 of the original price
  void List3_DblClick();

 private:
  void LayOutDeliveredGrid();
  void LayOutQuarryGrid();
  void LayOutSupplyGrid();
  void FillMaterialChoice();
  void LoadDeliveredRows();
  void LoadQuarryRows();
  void BuildQuotaTree();
  bool EstimateStage() const;
  std::string QuotaNamePath() const;
  std::string QuotaDataPath() const;
  // The pair column whose header is `header`, -1 when there is none;
  // `append` adds a pair at the right when there is none.
  int PairColumn(const std::string& header, bool append);
  std::string PairHeader(int code) const;
  std::string QuarryLine(int row) const;
  void AddDeliveredMaterial(int code);
  void AddQuarryMaterial(int code);
  // Stores the freight and supply grids and loads the material of `row`.
  void HandOverMaterial(int row);
  void LoadFreight(int code, const std::string& codeText);
  void LoadSupply(int code, const std::string& codeText);
  std::string FreightEntry(int& code) const;
  std::string SupplyEntry(int& code) const;
  void AddRowAfterLast(ui::Grid& g, int row, std::initializer_list<int> cols);
  int DeliveredRowOf(double code);
  // The first figure a delivered price is built from that no Double holds
  // gets its cell's message and is selected. True when one was refused.
  bool RefuseUnheldFigure();
  // A delivered row whose code no price table reaches: true after its message.
  bool RefuseUnreachedCode();
  // The same for the self-quarried rows' figures.
  bool RefuseUnheldQuarryFigure();
  // Whether a row's figures all read as numbers: the recalculations pass
  // over one that does not and leave it for 确定 or 采用 to name.
  bool DeliveredRowHeld(int row);
  bool QuarryRowHeld(int row);
  // 确定 after a load that stopped half-way would write the half back.
  bool RefuseAfterFailedLoad();
  void AppendScheme(std::string_view relative, const std::string& line);
  bool ListSchemes(std::string_view relative, ui::ListBox& list);
  void MarkModified();

  App& app_;
  bool loadFailed_ = false;
};
