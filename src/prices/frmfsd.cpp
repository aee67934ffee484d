// The utility price calculator: layout, loading, editing rules, 确定 and 取消.

#include "prices/frmfsd.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/shown_figure.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "quota/number_text.h"

namespace {

struct RowText {
  const char* no;
  const char* name;
  const char* unit;
  const char* value;
  const char* share;
  const char* remark;
};

// Rows 1 to 17 of each grid as they stand before anything is computed.
const RowText kElectricityRows[] = {
    {"一", "电网供电价格", "元", "", "100", "%[比例] "},
    {"1", "基本电价", "元", "0.688", "", ""},
    {"2", "高压输电线路损耗率", "%", "5", "", "4%～6%"},
    {"3", "变配电设备及配电线路损耗率", "%", "6", "", "5%～8%"},
    {"4", "供电设施维修摊销费", "元", "0.025", "", "0.02～0.03元/(kW.h)"},
    {"二", "柴油发电机供电价格", "元", "", "0", "%[比例]"},
    {"1", "柴油发电机组(台)时总费用", "元", "", "", ""},
    {"2", "水泵组(台)时总费用", "元", "", "", ""},
    {"3", "柴油发电机额定容量之和", "kW", "", "", ""},
    {"4", "时间利用K1×发电机出力系数K2", "", "0.64", "", "0.70～0.80×0.80～0.85"},
    {"5", "厂用电率", "%", "5", "", "4%～6%"},
    {"6", "变配电设备及配电线路损耗率", "%", "6", "", "5%～8%"},
    {"7", "单位循环冷却水费", "元", "0.04", "", "0.03～0.05元/(kW.h)"},
    {"8", "供电设施维修摊销费", "元", "0.025", "", "0.02～0.03元/(kW.h)"},
    {"", "", "", "", "", ""},
    {"", "", "", "", "", ""},
    {"三", "施工用电价格A", "元", "", "", ""},
};

const RowText kWaterRows[] = {
    {"(一)", "水泵组(台)班总费用", "元", "", "", ""},
    {"1", "1号 水泵组(台)班费用", "元", "", "", ""},
    {"2", "2号 水泵组(台)班费用", "元", "", "", ""},
    {"3", "3号 水泵组(台)班费用", "元", "", "", ""},
    {"4", "4号 水泵组(台)班费用", "元", "", "", ""},
    {"5", "5号 水泵组(台)班费用", "元", "", "", ""},
    {"(二)", "其他系数或费用", "元", "", "", ""},
    {"1", "水泵额定容量之和", "m3", "", "", ""},
    {"2", "时间K1×能量利用系数K2", "", "0.64", "", "(0.7～0.8)×(0.75～0.85)"},
    {"3", "供水损耗率", "%", "6", "", "5%～8%"},
    {"4", "供水设施维修摊销费", "元/m3", "0.025", "", "0.02～0.03"},
    {"(三)", "某取水点 施工用水价格", "元/m3", "", "", ""},
    {"(四)", "取水点1 施工用水价格", "元/m3", "", "100", "%[比例]"},
    {"(五)", "取水点2 施工用水价格", "元/m3", "", "", "%[比例]"},
    {"(六)", "取水点3 施工用水价格", "元/m3", "", "", "%[比例]"},
    {"(七)", "取水点4 施工用水价格", "元/m3", "", "", "%[比例]"},
    {"", "各取水点综合施工用水价格", "元/m3", "", "", ""},
};

const RowText kAirRows[] = {
    {"(一)", "空气压缩机组(台)班总费用", "元", "", "", ""},
    {"1", "1号 空气压缩机组(台)班费用", "元", "", "", ""},
    {"2", "2号 空气压缩机组(台)班费用", "元", "", "", ""},
    {"(二)", "水泵组(台)班总费用", "元", "", "", "循环冷却水费0.005元/m3"},
    {"1", "1号 水泵组(台)班费用", "元", "", "", ""},
    {"2", "2号 水泵组(台)班费用", "元", "", "", ""},
    {"(三)", "其他系数或费用", "元", "", "", ""},
    {"1", "空气压缩机额定容量之和", "m3", "", "", ""},
    {"2", "时间K1×能量利用系数K2", "", "0.64", "", "(0.7～0.8)×(0.7～0.85)"},
    {"3", "供风损耗率", "%", "10", "", "8%～12%"},
    {"4", "供风设施维修摊销费", "元/m3", "0.0025", "", "0.002～0.003"},
    {"(四)", "某供风点 施工用风价格", "元/m3", "", "", ""},
    {"(五)", "供风点1 施工用风价格", "元/m3", "", "100", "%[比例]"},
    {"(六)", "供风点2 施工用风价格", "元/m3", "", "", "%[比例]"},
    {"(七)", "供风点3 施工用风价格", "元/m3", "", "", "%[比例]"},
    {"(八)", "供风点4 施工用风价格", "元/m3", "", "", "%[比例]"},
    {"", "各供风点综合施工用风价格", "元/m3", "", "", ""},
};

constexpr long kSectionColour = 0xFFFFF0;   // RGB(240, 255, 255)
constexpr long kMachineColour = 0xE1E1FF;   // RGB(255, 225, 225)
constexpr long kCapacityColour = 0xFFE1E1;  // RGB(225, 225, 255)
constexpr long kResultColour = 0xFFFFC0;    // RGB(192, 255, 255)

struct GridLook {
  const RowText* rows;
  std::initializer_list<int> sections;
  std::initializer_list<int> machines;
  int capacityRow;
};

void LayOut(ui::Grid& g, const GridLook& look) {
  g.Clear();
  g.SetRows(18);
  g.SetCols(6);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontName("宋体");
  g.SetFontSize(9);
  g.SetEditable(false);
  const char* heads[] = {"序号", "项目名称", "单位", "数据或金额", "比例", "备注"};
  const int widths[] = {600, 2700, 800, 1200, 700, 1800};
  const int aligns[] = {ui::kAlignCenterCenter, ui::kAlignLeftCenter,  ui::kAlignCenterCenter,
                        ui::kAlignRightCenter,  ui::kAlignRightCenter, ui::kAlignLeftCenter};
  for (int c = 0; c < 6; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, widths[c]);
    g.SetColAlignment(c, aligns[c]);
  }
  g.SetCellAlignment(0, 0, 0, 5, ui::kAlignCenterCenter);
  for (int r = 1; r <= 17; ++r) {
    const RowText& t = look.rows[r - 1];
    const char* texts[] = {t.no, t.name, t.unit, t.value, t.share, t.remark};
    for (int c = 0; c < 6; ++c) g.SetTextMatrix(r, c, texts[c]);
  }
  for (int r : look.sections) g.SetCellBackColor(r, 1, r, 5, kSectionColour);
  for (int r : look.machines) g.SetCellBackColor(r, 5, kMachineColour);
  g.SetCellBackColor(look.capacityRow, 3, kCapacityColour);
  g.SetCellBackColor(17, 1, 17, 5, kResultColour);
}

double V(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextMatrix(r, c));
}

bool In(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (s == v) return true;
  return false;
}

bool Between(int v, int low, int high) {
  return v >= low && v <= high;
}

// Which cells the user may edit, and which machines a machine cell offers.
struct CellRule {
  bool editable = false;
  int low = 0, high = 0;  // machine range, 0 for none
};

CellRule RuleOf(int grid, int r, int c) {
  CellRule rule;
  switch (grid) {
    case 1:
      if (c == 3) rule.editable = Between(r, 2, 5) || Between(r, 7, 16);
      if (c == 4) rule.editable = r == 1 || r == 6;
      if (c == 5 && r == 7) rule = {true, 1100, 1120};
      if (c == 5 && r == 8) rule = {true, 6006, 6022};
      break;
    case 2:
      if (c == 3) rule.editable = Between(r, 2, 6) || Between(r, 8, 11) || Between(r, 13, 16);
      if (c == 4) rule.editable = Between(r, 13, 16);
      if (c == 5 && Between(r, 2, 6)) rule = {true, 6006, 6022};
      break;
    case 3:
      if (c == 3) rule.editable = In(r, {2, 3, 5, 6}) || Between(r, 8, 11) || Between(r, 13, 16);
      if (c == 4) rule.editable = Between(r, 13, 16);
      if (c == 5 && (r == 2 || r == 3)) rule = {true, 6001, 6005};
      if (c == 5 && (r == 5 || r == 6)) rule = {true, 6006, 6022};
      break;
  }
  return rule;
}

// Before 确定 stores: the first figure that can be typed over and that no
// Double holds (a stored input may carry one) is named. Its tab is left to
// the person: leaving the electricity tab stores the electricity price.
bool RefuseUnheldUtilityFigure(ui::Host& host, std::initializer_list<ui::Grid*> grids) {
  int k = 0;
  for (ui::Grid* g : grids) {
    ++k;
    const auto field = [g, k](int r, int c) {
      if (c < 3 || c > 5 || !RuleOf(k, r, c).editable) return ui::FigureField();
      const std::string name = vb::Trim(g->TextView(r, 1));
      ui::FigureField field(c == 4 ? name + "比例" : name);
      // A machine is picked as its code and name: read by the code.
      field.leading = c == 5;
      return field;
    };
    if (ui::RefuseUnheldCells(host, *g, 1, 17, field)) return true;
  }
  return false;
}

const char* const kNoMachine = "0, 不计本机械费用";

}  // namespace

frmfsd::frmfsd(App& app) : Form("frmfsd"), app_(app) {
  SetCaption("风水电计算");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(1);
  SetKeyPreview(true);
  Move(0, 0, 8820, 6555);
  SSTab1.Move(60, 60, 8580, 5520);
  SSTab1.SetTabCaption(0, "电价计算");
  SSTab1.SetTabCaption(1, "水价计算");
  SSTab1.SetTabCaption(2, "风价计算");
  SSTab1.SetTabCaption(3, "Tab 3");
  SSTab1.SetToolTipText("按电、水、风价顺序计算");
  for (ui::GridControl* gc : {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3})
    gc->Move(120, 420, 8340, 4980);
  VSFlexGrid1.SetToolTipText("水泵台班费与冷却水费必须有一个为0");
  VSFlexGrid3.SetToolTipText("采用循环冷却水时,水泵费用为0/管路摊销费增加0.005元");
  Label1.SetCaption("在台班费用的备注列，选择机械；请手工输入容量。");
  Label1.Move(120, 5715, 5400, 255);
  Command1.SetCaption("确定");
  Command1.Move(6240, 5655, 1095, 375);
  Command2.SetCaption("取消");
  Command2.Move(7440, 5655, 1095, 375);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  int n = 1;
  for (ui::GridControl* gc : {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3}) {
    const int grid = n++;
    gc->grid.Click.connect([this, grid] { Grid_Click(grid); });
    gc->grid.AfterRowColChange.connect([this, grid](int, int, int, int) { Grid_Click(grid); });
  }
  VSFlexGrid1->AfterEdit.connect([this](int r, int c) { VSFlexGrid1_AfterEdit(r, c); });
  VSFlexGrid2->AfterEdit.connect([this](int r, int c) { VSFlexGrid2_AfterEdit(r, c); });
  VSFlexGrid3->AfterEdit.connect([this](int r, int c) { VSFlexGrid3_AfterEdit(r, c); });
}

void frmfsd::SetUpGrids() {
  LayOut(ElectricityGrid(), {kElectricityRows, {1, 6}, {7, 8}, 9});
  LayOut(WaterGrid(), {kWaterRows, {1, 7, 12}, {2, 3, 4, 5, 6}, 8});
  LayOut(AirGrid(), {kAirRows, {1, 4, 7, 12}, {2, 3, 5, 6}, 8});
}

void frmfsd::RestoreValues(ui::Grid& g, int slot, int shareRow, int shares) {
  auto& p = app_.pub;
  p.CurrentLine = vb::Trim(p.UtilityInputs[slot]);
  modpubvar::SplitLine50(app_);
  // A figure no Double holds is shown as stored, for 确定 to name.
  for (int r = 1; r <= 17; ++r)
    g.SetTextMatrix(r, 3, ui::ShownFigure(p.LineFields[r], [](double v) {
                      return v != 0 ? quota::GridNumberText(v) : std::string();
                    }));
  // Electricity keeps its two shares in rows 1 and 6, the others four in 13 to 16.
  for (int k = 0; k < shares; ++k) {
    const int row = shares == 2 ? (k == 0 ? 1 : 6) : shareRow + k;
    g.SetTextMatrix(row, 4, ui::ShownFigure(p.LineFields[18 + k], quota::GridNumberText));
  }
}

bool frmfsd::RestoreMachines(ui::Grid& g, int slot, int firstRow, int count) {
  auto& p = app_.pub;
  p.CurrentLine = vb::Trim(p.UtilityInputs[slot]);
  modpubvar::SplitQuotaLine(app_);
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const double v = vb::Val(p.LineFields[i + 1]);
    // A code no Double or no table holds stays as stored, and the inputs
    // after it still load.
    if (!vb::CheckedVal(p.LineFields[i + 1]) || v > ModPubVar::CodeHi) {
      g.SetTextMatrix(firstRow + i, 5, vb::Trim(p.LineFields[i + 1]));
      continue;
    }
    if (v <= 0) continue;
    const int code = vb::CInt16(v);
    g.SetTextMatrix(firstRow + i, 5, vb::CStr(v) + ", " + vb::Trim(p.ResourceName[code]));
    any = true;
  }
  return any;
}

void frmfsd::Form_Load() {
  ui::Trap(app_.host, "在启动窗体时出错,请与编者联系1", [&] {
    SetUpGrids();
    SSTab1.SetTab(0);
    SSTab1.SetTabVisible(3, false);
    auto& p = app_.pub;
    auto stored = [&](int slot) { return !vb::Trim(p.UtilityInputs[slot]).empty(); };
    if (stored(1)) RestoreValues(ElectricityGrid(), 1, 1, 2);
    if (stored(2) && RestoreMachines(ElectricityGrid(), 2, 7, 2)) Subbg1bj();
    Subdjjs();
    if (stored(4)) RestoreValues(WaterGrid(), 4, 13, 4);
    if (stored(5) && RestoreMachines(WaterGrid(), 5, 2, 5)) Subbg2bj();
    Subsjjs();
    if (stored(7)) RestoreValues(AirGrid(), 7, 13, 4);
    if (stored(8) && RestoreMachines(AirGrid(), 8, 2, 5)) Subbg3bj();
    Subfjjs();
  });
}

std::string frmfsd::MachineList(int low, int high) const {
  std::string list = std::string("|") + kNoMachine;
  for (int code = low; code <= high; ++code) {
    const std::string name = vb::Trim(app_.pub.ResourceName[code]);
    if (!name.empty()) list += "|" + std::to_string(code) + ", " + name;
  }
  return list;
}

void frmfsd::Grid_Click(int grid) {
  ui::GridControl* controls[] = {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3};
  ui::Grid& g = controls[grid - 1]->grid;
  g.SetEditable(false);
  g.SetComboList("");
  const CellRule rule = RuleOf(grid, g.Row(), g.Col());
  if (rule.low > 0) g.SetComboList(MachineList(rule.low, rule.high));
  g.SetEditable(rule.editable);
}

void frmfsd::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); }, [&] { Command2_Click(); });
}

void frmfsd::Command2_Click() {
  if (host()) host()->Unload(*this);
}

void frmfsd::SSTab1_Click() {
  if (SSTab1.Tab() == 0) return;
  // The pumps and compressors of the later tabs consume the new electricity.
  const double price = V(ElectricityGrid(), 17, 3);
  auto& stored = app_.pub.ResourceBudgetPrice[prices::kElectricityCode];
  if (price == 0 || stored == price) return;
  stored = price;
  app_.pub.ProjectModified = 1;
}

std::array<std::string, 21> frmfsd::StoredSlots() const {
  std::array<std::string, 21> slots;
  auto field = [](const ui::Grid& g, int r, int c) { return vb::CStr(V(g, r, c)); };
  auto values = [&](const ui::Grid& g, std::initializer_list<int> shareRows) {
    std::string s;
    for (int r = 1; r <= 17; ++r) s += (r > 1 ? "," : "") + field(g, r, 3);
    for (int r : shareRows) s += "," + field(g, r, 4);
    return s;
  };
  auto machines = [&](const ui::Grid& g, int first, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i > 0 ? "," : "") + field(g, first + i, 5);
    return s;
  };
  const ui::Grid& e = VSFlexGrid1.grid;
  const ui::Grid& w = VSFlexGrid2.grid;
  const ui::Grid& a = VSFlexGrid3.grid;
  slots[1] = values(e, {1, 6});
  slots[2] = machines(e, 7, 2);
  slots[4] = values(w, {13, 14, 15, 16});
  slots[5] = machines(w, 2, 5);
  slots[7] = values(a, {13, 14, 15, 16});
  slots[8] = machines(a, 2, 5);
  return slots;
}

void frmfsd::Command1_Click() {
  if (RefuseUnheldUtilityFigure(app_.host,
                                {&VSFlexGrid1.grid, &VSFlexGrid2.grid, &VSFlexGrid3.grid}))
    return;
  auto& p = app_.pub;
  // Everything is worked out before anything is stored, so a failure keeps
  // the inputs and prices the project had.
  std::array<std::string, 21> slots;
  double results[3] = {};
  const int codes[3] = {prices::kElectricityCode, prices::kWaterCode, prices::kAirCode};
  const bool built = ui::Trap(app_.host, "在保存风水电价格时出错，没有保存任何改动。", [&] {
    slots = StoredSlots();
    const ui::Grid* grids[3] = {&VSFlexGrid1.grid, &VSFlexGrid2.grid, &VSFlexGrid3.grid};
    for (int i = 0; i < 3; ++i) {
      results[i] = V(*grids[i], 17, 3);
      vb::Stored(results[i]);  // an overflowed result fails here
    }
  });
  if (!built) return;
  bool changed = false;
  for (int k = 1; k <= 20; ++k) {
    if (p.UtilityInputs[k] == slots[k]) continue;
    p.UtilityInputs[k] = slots[k];
    changed = true;
  }
  // The screening marks what the inputs name: the next calculation screens
  // again and asks about the prices still missing, as it will once the
  // project is saved and opened again.
  if (changed) p.ResourcesScreened = 0;
  for (int i = 0; i < 3; ++i) {
    if (results[i] == 0 || p.ResourceBudgetPrice[codes[i]] == results[i]) continue;
    p.ResourceBudgetPrice[codes[i]] = results[i];
    changed = true;
  }
  ui::Grid& g = app_.Frmysdj().MaterialPriceGrid();
  for (int r = 1; r < g.Rows(); ++r) {
    const double code = vb::Val(g.TextMatrix(r, prices::mat::Code));
    for (int c : codes)
      if (code == c && p.ResourceBudgetPrice[c] != 0)
        g.SetTextMatrix(r, prices::mat::BudgetPrice,
                        quota::GridNumberText(p.ResourceBudgetPrice[c]));
    if (code > prices::kAirCode) break;
  }
  for (int c : codes) p.ResourceUsed[c] = static_cast<int16_t>(c);
  if (changed) p.ProjectModified = 1;
  if (host()) host()->Unload(*this);
}
