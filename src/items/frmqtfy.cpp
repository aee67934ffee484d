#include "items/frmqtfy.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/sheet_text.h"
#include "common/splitters.h"
#include "common/window_requests.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "project/other_cost.h"
#include "quota/library_cache.h"

namespace {

// A text of the list as the row's cell stores it: commas would split the
// stored list, a bar the project file's line.
std::string ListText(std::string_view text) {
  return MainSheet::WithoutBars(othercost::WithoutCommas(text));
}

constexpr int kPickWaiting = 8;
constexpr int kListRows = 29;
constexpr int kBandRows = 12;
constexpr int kRightButton = 2;
constexpr const char* kContingencyChoice = "不可预见费2%";
constexpr const char* kRateCaption = "其中：费率(%)＝";
constexpr const char* kIndexCaption = "年物价指数P(%)";

const char* const kCommonCodes[] = {"[02]    直接工程费(工料机合计)",
                                    "[04]    直接费",
                                    "[05]    间接费",
                                    "[07]    工程施工费(不包括单价乘数量)",
                                    "[08]    工程施工费(包括单价乘数量)",
                                    "[09]    人工工日总数",
                                    "[11]    利润",
                                    "[12]    税金"};
const char* const kBudgetCodes[] = {
    "[13]    第一项、土地平整工程",   "[14]    第二项、农田水利工程",
    "[15]    第三项、田间道路",       "[16]    第四项、其他工程",
    "[17]    一至四项合计(土地整理)", "[18]    第一项、闸门及启闭设备",
    "[19]    第二项、排灌设备",       "[20]    第三项、变配电及电气控制设备",
    "[21]    一至三项合计(设备安装)", "[22]    第一项、前期工作费",
    "[23]    第二项、工程监理费",     "[24]    第三项、拆迁补偿费",
    "[25]    第四项、竣工验收费",     "[26]    第五项、业主管理费",
    "[27]    一至五项合计(其他费用)"};

std::string Trimmed(const ui::Grid& g, int r, int c) {
  return vb::Trim(g.TextMatrix(r, c));
}

bool IsBill(const App& app) {
  return app.pub.ProjectKind == 3;
}

}  // namespace

frmqtfy::frmqtfy(App& app) : Form("frmqtfy"), app_(app) {
  SetCaption("第二、三部分 费用计算表");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(0);
  SetTopMost(true);
  Move(0, 0, 395 * 15, 300 * 15);

  SSTab1.Move(60, 60, 5700, 3420);
  SSTab1.SetTabsPerRow(4);
  SSTab1.SetTabCaption(0, "按办法");
  SSTab1.SetTabCaption(1, "按单价");
  SSTab1.SetTabCaption(2, "计算式");
  SSTab1.SetTabCaption(3, "累进数");

  Frame3.SetCaption("计算方式");
  Frame3.Move(120, 420, 5460, 640);
  Option1.SetCaption("输入费率计算");
  Option1.Move(160, 260, 1600, 300);
  Option2.SetCaption("输入费用金额");
  Option2.Move(1900, 260, 1600, 300);
  Option5.SetCaption("自定义累进法");
  Option5.Move(3640, 260, 1600, 300);
  Option5.SetEnabled(false);
  Frame1.SetCaption("按费率计算");
  Frame1.Move(120, 1140, 5460, 2160);
  Label1.SetCaption("其他费用＝[工程施工费总额]×[费率]");
  Label1.SetWordWrap(true);
  Label1.Move(160, 300, 5160, 500);
  Label2.SetCaption(kRateCaption);
  Label2.Move(160, 940, 1560, 255);
  Text1.SetToolTipText("请输入数据");
  Text1.Move(1740, 900, 1400, 300);
  Combo1.Move(3300, 900, 1800, 300);
  Label3.SetCaption("计算年限n(年)");
  Label3.Move(160, 1440, 1560, 255);
  Text3.Move(1740, 1400, 1400, 300);
  Frame2.SetCaption("输入金额");
  Frame2.Move(120, 1140, 5460, 2160);
  Label4.SetCaption("直接输入工程费用金额＝");
  Label4.Move(160, 500, 2100, 255);
  Text2.Move(2300, 460, 2000, 300);

  VSFlexGrid1.Move(120, 420, 5460, 2880);
  VSFlexGrid1.SetToolTipText("右键菜单；空行以下数据不保存。");
  List1.Move(2700, 420, 2880, 2880);
  List1.SetToolTipText("双击为选取");
  Frame4.SetCaption("计算式(最多9个变量)");
  Frame4.Move(120, 420, 5460, 2880);
  Text4.SetMultiLine(true);
  Text4.SetScrollBars(2);
  Text4.SetToolTipText("可写入金额列系统码，注意不要循环引用");
  Text4.Move(120, 280, 2400, 2480);
  List2.SetToolTipText("双击选定");
  List2.Move(2600, 280, 2740, 2480);
  VSFlexGrid2.Move(120, 420, 5460, 2880);
  VSFlexGrid2.SetToolTipText("点击第1行第3列选择基数、大小数可输入");

  Command6.SetCaption("按编制细则");
  Command6.Move(60, 3600, 1200, 375);
  Command3.SetCaption("上移");
  Command3.Move(1380, 3600, 600, 375);
  Command4.SetCaption("下移");
  Command4.Move(2040, 3600, 600, 375);
  Command5.SetCaption("参考");
  Command5.SetToolTipText("参考");
  Command5.Move(2700, 3600, 600, 375);
  Command2.SetCaption("清除");
  Command2.SetToolTipText("不设置也请按清除按钮");
  Command2.Move(3480, 3600, 1080, 375);
  Command1.SetCaption("确定");
  Command1.Move(4680, 3600, 1080, 375);

  menubzbf.SetVisible(false);
  menuyjcd.SetVisible(false);
  const auto& defaults = othercost::RegulationDefaults();
  for (int i = 1; i <= static_cast<int>(defaults.size()); ++i) {
    ui::Menu& m = menuqtfy.Load(i, defaults[static_cast<size_t>(i - 1)].caption);
    m.Click.connect([this, i] { menuqtfy_Click(i); });
  }

  Load.connect([this] { Form_Load(); });
  Unload.connect([this](bool&) {
    app_.pub.CalculatorPickMode[1] = 0;
    app_.Frmzhuct().Windows.RemoveReferenceBox("frmqtfy");
  });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { MoveUp(); });
  Command4.Click.connect([this] { MoveDown(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command6.Click.connect([this] { Command6_Click(); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Option1.Click.connect([this] { Option1_Click(); });
  Option2.Click.connect([this] { Option2_Click(); });
  Option5.Click.connect([this] { Option5_Click(); });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
  menucrh.Click.connect([this] { menucrh_Click(); });
  menusch.Click.connect([this] { menusch_Click(); });
  menushy.Click.connect([this] { MoveUp(); });
  menuxy.Click.connect([this] { MoveDown(); });
  List1.DblClick.connect([this] { List1_DblClick(); });
  List1.MouseUp.connect([this](int button, int, double, double) {
    if (button != kRightButton) return;
    ui::Trap(app_.host, "在右键选定计日工时出错，请再试试。", [&] { List1_DblClick(); });
  });
  List2.DblClick.connect([this] { List2_DblClick(); });
  ui::Grid& g1 = VSFlexGrid1.grid;
  // Quantities, prices and estimates no Double holds are refused in the cell.
  // The cells take their grouping commas out after the edit ("12,000").
  ui::GuardNumberCells(g1, app_.host, [this](int, int c) {
    const bool number = listLayout_ == 9 ? c == 5 : c == 3 || c == 4;
    ui::FigureField field(number ? vb::Trim(VSFlexGrid1.grid.TextMatrix(0, c)) : std::string());
    field.grouped = true;
    return field;
  });
  ui::GuardNumberCells(VSFlexGrid2.grid, app_.host, [this](int, int c) {
    ui::FigureField field(c == 1 || c == 3 || c == 4 ? VSFlexGrid2.grid.TextMatrix(0, c)
                                                     : std::string());
    field.grouped = true;
    return field;
  });
  g1.BeforeEdit.connect([this](int, int, bool&) { InputMethodChord(); });
  g1.Click.connect([this] { VSFlexGrid1_Click(); });
  g1.MouseUp.connect([this](int button, int, double, double) { VSFlexGrid1_MouseUp(button); });
  g1.AfterEdit.connect([this](int r, int c) { VSFlexGrid1_AfterEdit(r, c); });
  ui::Grid& g2 = VSFlexGrid2.grid;
  g2.Click.connect([this] { VSFlexGrid2_Click(); });
  g2.AfterRowColChange.connect([this](int, int, int, int) { VSFlexGrid2_AfterRowColChange(); });
  g2.BeforeEdit.connect([this](int, int, bool&) {
    InputMethodChord();
    RememberedBaseText = Trimmed(VSFlexGrid2.grid, 1, 2);
  });
  g2.AfterEdit.connect([this](int r, int c) { VSFlexGrid2_AfterEdit(r, c); });
}

frmqtfy::~frmqtfy() = default;

// ---- Opening ----

// The main toolbar's input-method button, while down, switches the input
// method on for every cell editor.
void frmqtfy::InputMethodChord() {
  ui::Quietly([&] {
    if (app_.Frmzhuct().Toolbar1.Buttons(35).Value()) app_.host.SendKeys("^{ }");
  });
}

void frmqtfy::Place() {
  const frmzhuct& main = app_.Frmzhuct();
  const int x = vb::ToIntegerOr<int>(vb::Int(main.VSFlexGrid1.Width() / 40.0), 0);
  const int y = vb::ToIntegerOr<int>(vb::Int(main.VSFlexGrid1.Height() / 40.0), 0);
  Move(x * 15, y * 15, 395 * 15, 300 * 15);
}

void frmqtfy::LayOutList(int layout) {
  struct Layout {
    int kind;
    const char* heads[6];
    int widths[6];
  };
  static const Layout layouts[] = {
      {0, {"序号", "名称", "单位", "数量", "单价", "金额(元)"}, {420, 2000, 500, 600, 700, 900}},
      {9,
       {"序号", "清单编号", "细目号", "名   称", "单价", "估计金额(元)"},
       {420, 800, 1000, 2000, 0, 900}},
      {12,
       {"细目号", "名称", "单位", "估计数量(小时)", "单价(元/小时)", "合价(元)"},
       {600, 1420, 0, 1120, 1130, 880}},
      {13,
       {"细目号", "名称", "单位", "估计数量", "单价(元)", "合价(元)"},
       {600, 1400, 600, 700, 800, 1040}},
      {14,
       {"细目号", "名称", "单位", "估计数量(小时)", "租价(元/小时)", "合价(元)"},
       {600, 1420, 0, 1120, 1130, 880}},
  };
  const Layout* l = &layouts[0];
  for (const Layout& x : layouts)
    if (x.kind == layout) l = &x;
  listLayout_ = l->kind;
  ui::Grid& g = VSFlexGrid1.grid;
  g.SetRows(kListRows + 1);
  g.SetCols(6);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  for (int c = 0; c < 6; ++c) {
    g.SetTextMatrix(0, c, l->heads[c]);
    g.SetColWidth(c, l->widths[c]);
    g.SetColAlignment(c, c == 0 || c == 2 ? 4 : 1);
  }
  g.SetCellAlignment(0, 0, 0, 5, 4);
  RenumberList();
  g.SetEditable(true);
}

void frmqtfy::RenumberList() {
  ui::Grid& g = VSFlexGrid1.grid;
  for (int r = 1; r <= kListRows; ++r) g.SetTextMatrix(r, 0, std::to_string(r));
}

void frmqtfy::LayOutBands() {
  ui::Grid& g = VSFlexGrid2.grid;
  g.SetRows(kBandRows + 1);
  g.SetCols(5);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  const char* heads[] = {"序号", "小值(万元)", "建筑安装工程费", "大值(万元)", "费率(%)"};
  const int widths[] = {450, 1000, 2000, 1000, 700};
  for (int c = 0; c < 5; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, widths[c]);
    g.SetColAlignment(c, c == 1 || c == 3 ? 1 : 4);
  }
  g.SetCellAlignment(0, 0, 0, 4, 4);
  for (int r = 1; r <= kBandRows; ++r) g.SetTextMatrix(r, 0, std::to_string(r));
  g.SetEditable(false);
}

void frmqtfy::Form_Load() {
  auto& p = app_.pub;
  const ui::Grid& sheet = app_.MainSheet();
  const int row = p.CurrentRow;
  // A row outside the sheet leaves the dialog without one: 确定 and 清除
  // then write nothing, least of all into the heading row.
  SheetRow = row >= 1 && row < sheet.Rows() ? row : 0;
  SheetRowId = SheetRow ? Trimmed(sheet, SheetRow, MainSheet::RowId) : std::string();
  ui::Trap(app_.host, "在显示其他费用窗体时出错，请再试试。", [&] {
    if (!SheetRow) throw std::out_of_range("no row");
    const bool bill = IsBill(app_);
    Place();
    List1.SetVisible(false);
    Command5.SetEnabled(bill);
    const std::string name = sheet.TextMatrix(row, MainSheet::Name);
    p.ScratchItemId = vb::CInt16(vb::Val(sheet.TextMatrix(row, MainSheet::RowId)));
    SetCaption(name);
    Text1.SetText("");
    Text2.SetText("");
    Label2.SetCaption(kRateCaption);
    Frame1.SetVisible(true);
    Combo1.Clear();
    Combo1.AddItem(kContingencyChoice);
    Combo1.SetVisible(false);
    Label3.SetVisible(false);
    Text3.SetText("");
    Text3.SetVisible(false);
    LayOutList(0);
    SSTab1.SetTab(1);
    for (int t = 0; t < 3; ++t) SSTab1.SetTabEnabled(t, true);
    SSTab1.SetTabEnabled(3, false);
    Text4.SetText("");
    List2.Clear();
    for (const char* code : kCommonCodes) List2.AddItem(code);
    if (!bill)
      for (const char* code : kBudgetCodes) List2.AddItem(code);
    LayOutBands();
    if (Option1.Value())
      Option1_Click();
    else
      Option1.SetValue(true);
    if (bill) {
      SSTab1.SetTab(1);
      SSTab1.SetTabEnabled(0, false);
      SSTab1.SetTabEnabled(3, false);
      const int id = vb::ToIntegerOr<int>(vb::Val(SheetRowId), 0);
      if (id == 9 || (id >= 12 && id <= 14)) LayOutList(id);
      for (int r = 1; r < sheet.Rows() - 1; ++r) {
        if (Trimmed(sheet, r, MainSheet::PartNo).empty() &&
            vb::Val(sheet.TextMatrix(r, MainSheet::RowId)) != 8)
          continue;
        List2.AddItem("[" + vb::CStr(vb::Val(sheet.TextMatrix(r, MainSheet::RowId))) + ",15]  " +
                      Trimmed(sheet, r, MainSheet::Name));
      }
    }
    Label1.SetCaption(name + "＝" + "[工程施工费]" + "×" + "[费率]");
    if (!sheet.TextMatrix(row, MainSheet::QuotaData).empty()) ShowRecipe(sheet, row);
    Command3.SetEnabled(false);
    Command4.SetEnabled(false);
    Command6.SetEnabled(!bill);
  });
  loaded_ = SheetRow != 0;
  p.CalculatorPickMode[1] = kPickWaiting;
  app_.Frmzhuct().Windows.SetReferenceBox("frmqtfy",
                                          {&Text4, [this] { return SSTab1.Tab() == 2; }});
}

void frmqtfy::ShowRecipe(const ui::Grid& sheet, int row) {
  using othercost::Recipe;
  const std::string name = sheet.TextMatrix(row, MainSheet::Name);
  const Recipe r = othercost::Decode(sheet.TextMatrix(row, MainSheet::QuotaData));
  switch (r.mode) {
    case othercost::kRate:
      SSTab1.SetTab(0);
      Option1.SetValue(true);
      Text1.SetText(r.rate);
      if (r.form == Recipe::RateForm::Contingency) {
        Combo1.SetVisible(true);
        Combo1.SetText("");
        Label1.SetCaption(name + "＝" + "[第一、二、三部分合计]" + "×" + "[费率]");
      } else if (r.form == Recipe::RateForm::PriceDifference) {
        Text3.SetText(r.years);
        Label3.SetVisible(true);
        Text3.SetVisible(true);
        Label1.SetCaption(name + "＝" + "{F×[(1+P)^n-1]}  以静态投资为计算基数");
        Label2.SetCaption(kIndexCaption);
      }
      if (r.progressive) {
        Option5.SetValue(true);
        ui::Grid& g = VSFlexGrid2.grid;
        const othercost::BandTable t =
            othercost::DecodeBands(sheet.TextMatrix(row, MainSheet::Combination));
        g.SetTextMatrix(0, 2, t.base);
        for (size_t i = 0; i < t.bands.size() && i < kBandRows; ++i) {
          const int br = static_cast<int>(i) + 1;
          const othercost::Band& b = t.bands[i];
          g.SetTextMatrix(br, 1, b.lower != 0 ? othercost::Plain(b.lower) : "");
          g.SetTextMatrix(br, 2, "≤" + t.base + "<");
          g.SetTextMatrix(br, 3, b.upper != 0 ? othercost::Plain(b.upper) : "");
          g.SetTextMatrix(br, 4, b.rate != 0 ? othercost::RateText(b.rate) : "");
        }
        SSTab1.SetTab(3);
      }
      break;
    case othercost::kAmount:
      Option2.SetValue(true);
      Text2.SetText(r.amount);
      SSTab1.SetTab(0);
      break;
    case othercost::kList: {
      ui::Grid& g = VSFlexGrid1.grid;
      for (size_t i = 0; i < r.entries.size() && i < kListRows; ++i)
        for (int c = 0; c < 5; ++c)
          g.SetTextMatrix(static_cast<int>(i) + 1, c + 1, r.entries[i][static_cast<size_t>(c)]);
      SSTab1.SetTab(1);
      break;
    }
    case othercost::kFormula:
      Text4.SetText(r.formula);
      SSTab1.SetTab(2);
      break;
    default:
      break;
  }
}

// ---- Confirming, clearing, closing ----

int frmqtfy::DialogRow() {
  if (!loaded_) return 0;
  const ui::Grid& g = app_.MainSheet();
  if (SheetRow < g.Rows() && Trimmed(g, SheetRow, MainSheet::RowId) == SheetRowId) return SheetRow;
  // Rows were inserted or deleted above it meanwhile. A row without an ID
  // cannot be found again.
  for (int r = 1; r < g.Rows() && !SheetRowId.empty(); ++r)
    if (Trimmed(g, r, MainSheet::RowId) == SheetRowId) return SheetRow = r;
  app_.host.MsgBox("设置其他费用的行已不在表中，设置没有保存。", ui::MsgButtons::OK,
                   ui::MsgIcon::Information, "信息提示");
  return 0;
}

void frmqtfy::Close() {
  app_.pub.CalculatorPickMode[1] = 0;
  if (host()) host()->Unload(*this);
}

bool frmqtfy::RefuseUnheldBoxes() {
  const int tab = SSTab1.Tab();
  // The rate may be typed as its range ("0.30～0.50"), read by its first
  // number; the amount with its grouping commas.
  ui::FigureField rate("费率"), years("计算年限"), amount("工程费用金额");
  rate.leading = true;
  amount.grouped = true;
  std::vector<std::pair<const ui::TextBox*, const ui::FigureField*>> boxes;
  if ((tab == 0 && Option1.Value()) || tab == 3) boxes.emplace_back(&Text1, &rate);
  if (tab == 0 && Option1.Value() && Text3.Visible()) boxes.emplace_back(&Text3, &years);
  if (tab == 0 && Option2.Value()) boxes.emplace_back(&Text2, &amount);
  for (const auto& [box, field] : boxes)
    if (ui::RefuseFigure(app_.host, *field, box->Text())) return true;
  return false;
}

void frmqtfy::Command1_Click() {
  if (RefuseUnheldBoxes()) return;
  const int row = DialogRow();
  if (!row) return Close();
  auto& p = app_.pub;
  ui::Grid& g = app_.MainSheet();
  // The new cells are made first and written together, so a failure leaves
  // the row as it was.
  std::vector<std::pair<int, std::string>> cells;
  auto set = [&](int c, std::string v) { cells.emplace_back(c, std::move(v)); };
  bool stored = true;
  const bool built = ui::Trap(app_.host, "在设置其他费用时出错，请再试试。", [&] {
    if (vb::Val(g.TextMatrix(row, MainSheet::QuotaNo)) < 1000) set(MainSheet::Combination, "");
    std::string marker = g.TextMatrix(row, MainSheet::AdjustState);
    std::string note;
    const int tab = SSTab1.Tab();
    if (tab == 0) {
      stored = false;
      if (Option1.Value() && vb::Val(othercost::WithoutGrouping(Text1.Text())) != 0) {
        std::string recipe = othercost::EncodeRate(Text1.Text());
        if (Combo1.Visible()) recipe = othercost::EncodeContingency(Text1.Text());
        if (Text3.Visible()) recipe = othercost::EncodePriceDifference(Text1.Text(), Text3.Text());
        set(MainSheet::QuotaData, recipe);
        set(MainSheet::AdjustState, marker = "8");
        note = "按费率";
        stored = true;
      } else if (Option2.Value() && vb::Val(othercost::WithoutGrouping(Text2.Text())) != 0) {
        set(MainSheet::AdjustState, marker = "8");
        set(MainSheet::Amount, othercost::Plain(vb::Val(othercost::WithoutGrouping(Text2.Text()))));
        set(MainSheet::QuotaData, othercost::EncodeAmount(Text2.Text()));
        note = "按金额";
        stored = true;
      }
    } else if (tab == 1) {
      const ui::Grid& list = VSFlexGrid1.grid;
      std::vector<othercost::Entry> entries;
      for (int r = 1; r <= kListRows && !list.TextMatrix(r, 1).empty(); ++r) {
        othercost::Entry e;
        for (int c = 0; c < 5; ++c) e[static_cast<size_t>(c)] = list.TextMatrix(r, c + 1);
        entries.push_back(std::move(e));
      }
      const othercost::EncodedList encoded = othercost::EncodeList(entries);
      if (!entries.empty()) {
        set(MainSheet::AdjustState, marker = "9");
        set(MainSheet::Amount, othercost::Plain(encoded.total));
        set(MainSheet::QuotaData, encoded.recipe);
      } else {
        for (int c : {MainSheet::AdjustState, MainSheet::Amount, MainSheet::EstimateAmount,
                      MainSheet::QuotaData})
          set(c, "");
        marker.clear();
      }
      note = "按列表";
    } else if (tab == 2) {
      stored = !vb::Trim(Text4.Text()).empty();
      if (stored) {
        set(MainSheet::AdjustState, marker = "8");
        set(MainSheet::Amount, "");
        set(MainSheet::QuotaData, othercost::EncodeFormula(Text4.Text()));
      }
      note = "计算式";
    } else {
      set(MainSheet::AdjustState, marker = "8");
      set(MainSheet::QuotaData, othercost::EncodeRate(Text1.Text()));
      std::string bands;
      if (Option5.Value()) {
        const ui::Grid& bg = VSFlexGrid2.grid;
        othercost::BandTable t{Trimmed(bg, 0, 2), {}};
        for (int r = 1; r <= kBandRows; ++r) {
          if (r > 1 && vb::Val(bg.TextMatrix(r, 0)) == 0) break;
          t.bands.push_back({vb::Val(bg.TextMatrix(r, 1)), vb::Val(bg.TextMatrix(r, 3)),
                             vb::Val(bg.TextMatrix(r, 4))});
        }
        bands = othercost::EncodeBands(t);
      }
      set(MainSheet::Combination, bands);
      note = "累进制";
    }
    // Nothing stored leaves the mode shown as it was: the sheet never names
    // a mode the row does not have.
    if (stored) set(MainSheet::AdjustNote, vb::Val(marker) < 8 ? std::string() : note);
    set(MainSheet::UnitPrice, "");
  });
  // A recipe that could not be made whole changes nothing.
  if (!built) return;
  for (const auto& [c, v] : cells) g.SetTextMatrix(row, c, v);
  p.CurrentRow = vb::CInt16(row);
  p.ScratchItemId = vb::CInt16(vb::Val(SheetRowId));
  ui::Quietly([&] { g.SetRow(row); });
  p.ProjectModified = 1;
  Close();
}

void frmqtfy::Command2_Click() {
  const int row = DialogRow();
  if (!row) return Close();
  auto& p = app_.pub;
  ui::Grid& g = app_.MainSheet();
  p.CurrentRow = vb::CInt16(row);
  for (int c : {MainSheet::QuotaData, MainSheet::AdjustState, MainSheet::Amount,
                MainSheet::UnitPrice, MainSheet::EstimateAmount, MainSheet::AdjustNote})
    g.SetTextMatrix(row, c, "");
  ui::Quietly([&] { g.SetRow(row); });
  p.ProjectModified = 1;
  Close();
}

void frmqtfy::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii,
      [&] {
        app_.pub.CalculatorPickMode[1] = 0;
        Command1_Click();
      },
      [&] { Close(); });
}

// ---- The first page and the regulation defaults ----

void frmqtfy::Option1_Click() {
  Frame1.SetVisible(true);
  Frame2.SetVisible(false);
}

void frmqtfy::Option2_Click() {
  Frame1.SetVisible(false);
  Frame2.SetVisible(true);
}

void frmqtfy::Option5_Click() {
  Text1.SetText("888");
  SSTab1.SetTabEnabled(3, true);
  SSTab1.SetTab(3);
}

void frmqtfy::Combo1_Click() {
  ui::Quietly([&] {
    if (Combo1.Text() == kContingencyChoice) Text1.SetText("2");
  });
}

void frmqtfy::SSTab1_Click() {
  ui::Quietly([&] {
    ui::TextBox* next = nullptr;
    if (SSTab1.Tab() == 0 && Option1.Value()) next = &Text1;
    if (SSTab1.Tab() == 0 && Option2.Value()) next = &Text2;
    if (SSTab1.Tab() == 2) next = &Text4;
    if (next && next->CanFocus()) next->SetFocus();
  });
  Command3.SetEnabled(false);
  Command4.SetEnabled(false);
}

void frmqtfy::Command6_Click() {
  ui::Trap(app_.host, "在显示编制办法菜单时出错，请再试试。", [&] {
    if (host()) host()->PopupMenu(*this, menubzbf);
  });
}

void frmqtfy::menuqtfy_Click(int n) {
  ui::Quietly([&] {
    const auto& defaults = othercost::RegulationDefaults();
    if (n < 1 || n > static_cast<int>(defaults.size())) return;
    const othercost::RegulationDefault& d = defaults[static_cast<size_t>(n - 1)];
    if (n != 13) Combo1.SetVisible(false);
    if (n != 14) {
      Label3.SetVisible(false);
      Text3.SetVisible(false);
    }
    Text1.SetToolTipText("");
    if (n != 12) {
      SSTab1.SetTab(0);
      if (Option1.Value())
        Option1_Click();
      else
        Option1.SetValue(true);
    }
    const std::string name = Caption();
    if (n == 12) {
      SSTab1.SetTab(2);
      Text4.SetText(std::string(othercost::kOwnerFeeFormula));
    } else if (n == 13) {
      Text1.SetText("");
      Combo1.SetVisible(true);
      Combo1.SetText("");
      if (vb::Val(SheetRowId) == 21)
        Label1.SetCaption(name + "＝" + "[第一、二、三部分合计]" + "×" + "[费率]");
    } else {
      Text1.SetText(d.rate);
      if (d.range) Text1.SetToolTipText(std::string(othercost::kRangeTip));
      if (n == 14) {
        Label1.SetCaption(name + "＝" + "{F×[(1+P)^n-1]}  以静态投资为计算基数");
        Label2.SetCaption(kIndexCaption);
        Label3.SetVisible(true);
        Text3.SetVisible(true);
      }
    }
  });
}

// ---- The list page ----

void frmqtfy::VSFlexGrid1_Click() {
  Command3.SetEnabled(true);
  Command4.SetEnabled(true);
  if (List1.Visible()) List1.SetVisible(false);
}

void frmqtfy::VSFlexGrid1_MouseUp(int button) {
  if (button != kRightButton) return;
  ui::Trap(app_.host, "在显示右键菜单时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    if (g.MouseRow() >= 1 && g.MouseCol() >= 1) g.SetRowCol(g.MouseRow(), g.MouseCol());
    if (host()) host()->PopupMenu(*this, menuyjcd);
  });
}

void frmqtfy::VSFlexGrid1_AfterEdit(int r, int c) {
  ui::Quietly([&] {
    ui::Grid& g = VSFlexGrid1.grid;
    if (listLayout_ != 9 && c >= 3) {
      const double quantity = vb::Val(g.TextMatrix(r, 3));
      const double price = vb::Val(g.TextMatrix(r, 4));
      g.SetTextMatrix(r, 3, quantity != 0 ? othercost::Plain(quantity) : "");
      g.SetTextMatrix(r, 4, price != 0 ? othercost::Plain(price) : "");
      const double amount = quantity * price;
      g.SetTextMatrix(r, 5, amount != 0 ? othercost::Plain(amount) : "");
    }
    if (c == 1 || c == 2 || (listLayout_ == 9 && c == 3))
      g.SetTextMatrix(r, c, ListText(g.TextMatrix(r, c)));
    // A typed estimate keeps no grouping commas: they would split the stored list.
    if (listLayout_ == 9 && c == 5)
      g.SetTextMatrix(r, c, othercost::WithoutCommas(g.TextMatrix(r, c)));
  });
}

void frmqtfy::menucrh_Click() {
  ui::Trap(app_.host, "在插入行时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    const int at = g.Row();
    if (at < 1 || at > kListRows) return;
    // The list has room for 29 entries: a full list would lose its last one.
    if (!g.TextMatrix(kListRows, 1).empty()) {
      app_.host.MsgBox("列表已满29行，不能再插入行。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                       "信息提示");
      return;
    }
    for (int r = kListRows; r > at; --r)
      for (int c = 1; c <= 5; ++c) g.SetTextMatrix(r, c, g.TextMatrix(r - 1, c));
    for (int c = 1; c <= 5; ++c) g.SetTextMatrix(at, c, "");
    RenumberList();
  });
}

void frmqtfy::menusch_Click() {
  ui::Trap(app_.host, "在删除行时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    const int at = g.Row();
    if (at < 1 || at > kListRows) return;
    for (int r = at; r < kListRows; ++r)
      for (int c = 1; c <= 5; ++c) g.SetTextMatrix(r, c, g.TextMatrix(r + 1, c));
    for (int c = 1; c <= 5; ++c) g.SetTextMatrix(kListRows, c, "");
    RenumberList();
  });
}

// The cursor goes with the moved entry, so moving twice moves it two places.
void frmqtfy::MoveUp() {
  ui::Trap(app_.host, "在上移一行时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    const int r = g.Row();
    if (r < 2 || r > kListRows) return;
    for (int c = 1; c <= 5; ++c) {
      const std::string t = g.TextMatrix(r, c);
      g.SetTextMatrix(r, c, g.TextMatrix(r - 1, c));
      g.SetTextMatrix(r - 1, c, t);
    }
    g.SetRow(r - 1);
  });
}

void frmqtfy::MoveDown() {
  ui::Trap(app_.host, "在下移一行时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    const int r = g.Row();
    if (r < 1 || r >= kListRows) return;
    for (int c = 1; c <= 5; ++c) {
      const std::string t = g.TextMatrix(r, c);
      g.SetTextMatrix(r, c, g.TextMatrix(r + 1, c));
      g.SetTextMatrix(r + 1, c, t);
    }
    g.SetRow(r + 1);
  });
}

void frmqtfy::Command5_Click() {
  ui::Quietly([&] {
    if (List1.Visible()) {
      List1.SetVisible(false);
      return;
    }
    List1.Clear();
    List1.SetVisible(true);
    if (!IsBill(app_)) return;
    const int id = vb::ToIntegerOr<int>(vb::Val(SheetRowId), 0);
    if (id >= 12 && id <= 14) {
      const auto path = app_.Libraries().PathOf(othercost::kDayWorkListFile);
      std::vector<std::string> lines;
      if (!textfile::ReadFile(path, lines)) return;  // a missing list stays empty
      for (const std::string& line : othercost::DayWorkEntries(lines, id)) List1.AddItem(line);
    } else if (id == 9) {
      const ui::Grid& g = app_.MainSheet();
      std::string chapter;
      for (int r = 1; r < g.Rows(); ++r) {
        if (!Trimmed(g, r, MainSheet::PartNo).empty()) chapter = Trimmed(g, r, MainSheet::PartNo);
        if (vb::Val(g.TextMatrix(r, MainSheet::RowId)) <= 16) continue;
        if (vb::Val(g.TextMatrix(r, MainSheet::QuotaNo)) >= 1000000) continue;
        List1.AddItem(chapter + "|" + Trimmed(g, r, MainSheet::ItemNo) +
                      Trimmed(g, r, MainSheet::SectionNo) + "|" + Trimmed(g, r, MainSheet::Name) +
                      "|" + othercost::Bare(vb::Val(g.TextMatrix(r, MainSheet::Amount))));
      }
    }
  });
}

void frmqtfy::List1_DblClick() {
  if (List1.ListIndex() < 0) return;
  const std::string line = List1.List(List1.ListIndex());
  ui::Grid& g = VSFlexGrid1.grid;
  int target = 0;
  for (int r = 1; r <= kListRows && !target; ++r)
    if (Trimmed(g, r, 1).empty()) target = r;
  if (!target) return;
  const int id = vb::ToIntegerOr<int>(vb::Val(SheetRowId), 0);
  auto& p = app_.pub;
  if (id == 9) {
    p.CurrentLine = othercost::WithoutCommas(line);
    modpubvar::SplitFileLine35(app_);
    g.SetTextMatrix(target, 1, vb::Trim(p.LineFields[1]));
    g.SetTextMatrix(target, 2, vb::Trim(p.LineFields[2]));
    g.SetTextMatrix(target, 3, vb::Trim(p.LineFields[3]));
    g.SetTextMatrix(target, 5, othercost::Plain(vb::Val(p.LineFields[4])));
  } else if (id >= 12 && id <= 14) {
    const std::array<std::string, 2> cells = othercost::DayWorkCells(app_, line);
    // 确定 stores the list up to its first nameless row: a nameless pick
    // would be shown and then dropped with every row after it.
    if (vb::Trim(cells[0]).empty()) return;
    g.SetTextMatrix(target, 1, cells[0]);
    if (id == 13) g.SetTextMatrix(target, 2, cells[1]);
  }
}

// ---- The formula page ----

void frmqtfy::List2_DblClick() {
  ui::Trap(app_.host, "在选择列表框变量时出错，请再试试。", [&] {
    if (List2.ListIndex() < 0) return;
    std::string code = List2.List(List2.ListIndex());
    const long close = vb::InStr(code, "]");
    if (close > 0) code = vb::Left(code, close);
    code = vb::Trim(code);
    const std::string text = Text4.Text();
    const long start = Text4.SelStart(), length = Text4.SelLength();
    Text4.SetText(vb::Left(text, start) + code + vb::Mid(text, start + length + 1));
    if (Text4.CanFocus()) Text4.SetFocus();
    Text4.SetSelStart(vb::Len(Text4.Text()));
  });
}

// ---- The progressive page ----

void frmqtfy::VSFlexGrid2_Click() {
  // The base is chosen in the first row's base cell; other text may be typed.
  ui::Quietly([&] {
    ui::Grid& g = VSFlexGrid2.grid;
    std::string list;
    if (g.Col() == 2) {
      for (const std::string& n : othercost::BaseNames()) list += "|" + n;
    }
    g.SetComboList(list);
  });
}

void frmqtfy::VSFlexGrid2_AfterRowColChange() {
  ui::Grid& g = VSFlexGrid2.grid;
  g.SetEditable(false);
  if (Option5.Value() && (g.Col() != 2 || (g.Row() == 1 && g.Col() == 2))) g.SetEditable(true);
}

void frmqtfy::VSFlexGrid2_AfterEdit(int row, int col) {
  ui::Quietly([&] {
    ui::Grid& g = VSFlexGrid2.grid;
    const std::string base = Trimmed(g, 1, 2);
    // Only a real change of base refills the bands: hand-edited bands stay.
    if (base == RememberedBaseText) return;
    g.SetTextMatrix(0, 2, base);
    for (int r = 1; r <= kBandRows; ++r) g.SetTextMatrix(r, 2, "≤" + base + "<");
    if (row != 1 || col != 2) return;
    for (int r = 1; r <= kBandRows; ++r)
      for (int c : {1, 3, 4}) g.SetTextMatrix(r, c, "");
    if (const auto* bands = othercost::RegulationBands(base)) {
      int r = 1;
      for (const othercost::Band& b : *bands) {
        g.SetTextMatrix(r, 1, othercost::BoundText(b.lower));
        g.SetTextMatrix(r, 3, othercost::BoundText(b.upper));
        g.SetTextMatrix(r, 4, othercost::RateText(b.rate));
        ++r;
      }
    }
  });
}

namespace items {

void RegisterOtherCostWindow(App& app) {
  app.Frmzhuct().Windows.SetOpener("frmqtfy", [&app](const shell::WindowRequest& request) {
    frmqtfy& f = app.Frmqtfy();
    if (f.IsLoaded() && f.IsShown()) {
      app.host.Show(f);
      return;
    }
    if (request.how == shell::WindowShow::Modal)
      app.host.ShowModal(f);
    else
      app.host.Show(f);
  });
}

}  // namespace items
