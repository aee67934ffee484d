#include "quota/frmdetz.h"

#include <algorithm>
#include <stdexcept>

#include "common/app.h"
#include "common/composition_text.h"
#include "common/evaluator.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/frmdehm.h"
#include "quota/mix_family_menu.h"
#include "quota/quota_library.h"

namespace adj = quota::adjust;

namespace {

constexpr long kLightGreen = 0xC0FFC0;
constexpr long kNavy = 0x800000;
constexpr int kMixRows = 15;  // header and fourteen mixes; more mixes make more rows

const char* const kUnits[] = {"km", "公里", "公路公里", "m",  "米", "m3", "立方米",
                              "m2", "平方米", "kg",     "t",  "吨", "dm3", "根",
                              "棵", "个",     "株",     "套", "座", "孔",  "组",
                              "处", "只",     "项",     "部", "道", "总额", "元"};

struct Column {
  const char* head;
  int width, align;  // align -1: the grid's default
};

void SetUpGrid(ui::Grid& g, const std::vector<Column>& cols, int rows, int fixedCols) {
  g.Clear();
  g.SetCols(static_cast<int>(cols.size()));
  g.SetRows(rows);
  g.SetFixedRows(1);
  g.SetFixedCols(fixedCols);
  for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
    g.SetTextMatrix(0, c, cols[c].head);
    g.SetColWidth(c, cols[c].width);
    if (cols[c].align >= 0) g.SetColAlignment(c, cols[c].align);
  }
  g.SetCellAlignment(0, 0, 0, static_cast<int>(cols.size()) - 1, 4);
}

bool IsMixCode(int c) {
  return c == 173 || (c >= 301 && c <= 306) || (c >= 560 && c <= 900);
}

bool IsMortar(int c) {
  return c == 173 || (c >= 304 && c <= 306) || (c >= 850 && c <= 900);
}

std::string Cell(const ui::Grid& g, int r, int c) {
  return g.TextMatrix(r, c);
}

}  // namespace

frmdetz::frmdetz(App& app) : Form("frmdetz"), app_(app) {
  SetCaption("定额调整");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(1);
  SetClientSize(7560, 5955);
  for (int i = 0; i < 6; ++i) {
    Check4.Load(i);
    Text14.Load(i);
  }
  familyMenus_ =
      quota::MixFamilyMenus(menuhnt, adj::MixPickFamilies(),
                            [this](int first, int last) { MixFamily_Click(first, last); });
  menuhnt.SetVisible(false);
  LayOut();

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command14.Click.connect([this] { Command14_Click(); });
  Command9.Click.connect([this] { Command9_Click(); });
  Command15.Click.connect([this] { Command15_Click(); });
  Command12.Click.connect([this] { Command12_Click(); });
  Command7.Click.connect([this] { Command7_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Command16.Click.connect([this] { FillPicker(1, 549); });
  Command17.Click.connect([this] { FillPicker(550, 950); });
  Command18.Click.connect([this] { FillPicker(1000, 10000); });
  Command20.Click.connect([this] { Command20_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Command6.Click.connect([this] { Command6_Click(); });
  Command21.Click.connect([this] { VSFlexGrid6.SetVisible(!VSFlexGrid6.Visible()); });
  Check3.Click.connect([this] { SpecialBox_Click(Check3, Text12); });
  Check10.Click.connect([this] { SpecialBox_Click(Check10, Text13); });
  Check11.Click.connect([this] { SpecialBox_Click(Check11, Text23); });
  Text8.Change.connect([this] {
    Text9.SetText(Text8.Text());
    Text10.SetText(Text8.Text());
    Text11.SetText(Text8.Text());
  });
  Combo2.Click.connect([this] { Combo2_Click(); });
  Combo3.Click.connect([this] { Combo3_Click(); });
  Command19.Click.connect([this] { ui::Quietly([&] { app_.host.PopupMenu(*this, menuhnt); }); });
  Command8.Click.connect([this] { Command8_Click(); });
  Command10.Click.connect([this] { Command10_Click(); });
  Command11.Click.connect([this] { Command11_Click(); });
  Combo5.Click.connect([this] { Combo5_Click(); });
  for (int i = 0; i < 6; ++i) Check4(i).Click.connect([this, i] { Check4_Click(i); });
  Command13.Click.connect([this] { Command13_Click(); });
  Command22.Click.connect([this] { Command22_Click(); });
  // Figures that do not read are refused in the cell, before any rule reads them.
  const struct {
    ui::GridControl* grid;
    std::vector<int> cols;
  } numbers[] = {{&VSFlexGrid1, {4}},    {&VSFlexGrid2, {5}}, {&VSFlexGrid3, {3, 4}},
                 {&VSFlexGrid4, {3, 4}}, {&VSFlexGrid5, {5}}, {&VSFlexGrid6, {3, 4}}};
  for (const auto& n : numbers) {
    ui::Grid& g = n.grid->grid;
    // The quantities take an expression, the equipment's figures their
    // grouping commas out, as the adjustment reads them.
    const bool formula = n.grid == &VSFlexGrid1 || n.grid == &VSFlexGrid5;
    const bool grouped = n.grid == &VSFlexGrid3;
    ui::GuardNumberCells(g, app_.host, [&g, cols = n.cols, formula, grouped](int, int c) {
      ui::FigureField field(std::find(cols.begin(), cols.end(), c) != cols.end()
                                ? vb::Replace(g.TextMatrix(0, c), " ", "")
                                : std::string());
      field.formula = formula;
      field.grouped = grouped;
      return field;
    });
  }
  VSFlexGrid1->AfterEdit.connect([this](int r, int c) { VSFlexGrid1_AfterEdit(r, c); });
  VSFlexGrid3->AfterEdit.connect([this](int r, int c) { VSFlexGrid3_AfterEdit(r, c); });
  VSFlexGrid4->AfterEdit.connect([this](int r, int c) { VSFlexGrid4_AfterEdit(r, c); });
  VSFlexGrid5->AfterEdit.connect([this](int r, int c) { VSFlexGrid5_AfterEdit(r, c); });
  VSFlexGrid2->Click.connect([this] { VSFlexGrid2_Click(); });
  WireEditing();
}

frmdetz::~frmdetz() = default;

void frmdetz::LayOut() {
  SSTab1.Move(60, 60, 7440, 5220);
  const char* tabs[] = {"定额组合", "工料机调整", "砼、砂浆配合比", "材料设备费",
                        "预算价",   "调整结果",   "其他信息"};
  for (int i = 0; i < 7; ++i) SSTab1.SetTabCaption(i, tabs[i]);

  // 定额组合
  Frame1.SetCaption("主定额");
  Frame1.Move(120, 420, 7200, 900);
  Label11.Move(120, 240, 6900, 255);
  Text1.Move(120, 510, 1200, 300);
  Text1.SetLocked(true);
  ui::Frame* frames[] = {&Frame2, &Frame3, &Frame4};
  ui::Label* labels[] = {&Label12, &Label13, &Label14};
  ui::TextBox* numbers[] = {&Text2, &Text4, &Text6};
  ui::Label* times[] = {&Label2x, &Label3x, &Label4x};
  ui::TextBox* coefficients[] = {&Text3, &Text5, &Text7};
  for (int k = 0; k < 3; ++k) {
    frames[k]->SetCaption("辅助定额" + std::to_string(k + 1));
    frames[k]->Move(120, 1380 + 780 * k, 5700, 720);
    labels[k]->Move(2760, 300, 2820, 255);
    numbers[k]->Move(120, 270, 1200, 300);
    numbers[k]->SetToolTipText("定额号");
    times[k]->SetCaption("×");
    times[k]->Move(1380, 300, 240, 255);
    coefficients[k]->Move(1620, 270, 900, 300);
    coefficients[k]->SetToolTipText("系数");
  }
  Command3.SetCaption("定额号");
  Command3.Move(6000, 1440, 1200, 375);
  Command14.SetCaption("查找");
  Command14.Move(6000, 1920, 1200, 375);
  Command9.SetCaption("清空组合");
  Command9.Move(6000, 2400, 1200, 375);
  Frame5.SetCaption("定额名称");
  Frame5.Move(120, 3780, 4500, 720);
  Text20.Move(120, 270, 4260, 300);
  Frame6.SetCaption("定额单位");
  Frame6.Move(4740, 3780, 2580, 720);
  Text21.Move(120, 270, 1000, 300);
  Combo4.Move(1200, 270, 1260, 300);

  // 工料机调整
  Frame7.SetCaption("定额数量");
  Frame7.Move(120, 420, 5640, 4680);
  VSFlexGrid1.Move(60, 240, 5520, 4380);
  VSFlexGrid1.SetToolTipText("数量调整列接受表达式");
  VSFlexGrid6.Move(60, 240, 5520, 4380);
  VSFlexGrid6.SetVisible(false);
  Command5.SetCaption("增加");
  Command5.SetToolTipText("410～490");
  Command5.Move(5880, 480, 720, 330);
  Command4.SetCaption("删除");
  Command4.Move(6660, 480, 660, 330);
  Command16.SetCaption("料");
  Command16.SetToolTipText("工料(410～490/510～550)");
  Command16.Move(5880, 870, 460, 330);
  Command17.SetCaption("砼");
  Command17.SetToolTipText("砼830～849/砂浆866～899");
  Command17.Move(6370, 870, 460, 330);
  Command18.SetCaption("机");
  Command18.SetToolTipText("机械代号(9000～9200)");
  Command18.Move(6860, 870, 460, 330);
  Combo1.Move(5880, 1260, 1440, 300);
  Combo1.SetVisible(false);
  Command20.SetCaption("查");
  Command20.SetToolTipText("查询工料机");
  Command20.Move(5880, 1620, 460, 330);
  Command20.SetVisible(false);
  Command21.SetStyle(1);
  SetImagePicture("showall", ui::ImagePicture::Drawing("resources-show-all"));
  Command21.SetPicture("showall");
  Command21.SetToolTipText("显示全部人工材料");
  Command21.Move(6355, 1620, 285, 330);
  Command6.SetCaption("恢复");
  Command6.Move(6660, 1620, 660, 330);
  Frame8.SetCaption("乘系数");
  Frame8.Move(5880, 2010, 1440, 1500);
  const std::pair<ui::Label*, ui::TextBox*> multipliers[] = {
      {&Label8, &Text8}, {&Label9, &Text9}, {&Label10, &Text10}, {&Label15, &Text11}};
  const char* captions[] = {"定额：", "人工：", "材料：", "机械："};
  for (int i = 0; i < 4; ++i) {
    multipliers[i].first->SetCaption(captions[i]);
    multipliers[i].first->Move(90, 270 + 300 * i, 600, 255);
    multipliers[i].second->Move(690, 240 + 300 * i, 660, 285);
  }
  Check1.SetCaption("乘包括%");
  Check1.SetToolTipText("人材机乘系数保存百分比%");
  Check1.Move(5880, 3570, 1440, 285);
  Check2.SetCaption("备注2");
  Check2.SetVisible(false);
  Check3.SetCaption("洞挖通风机");
  Check3.SetToolTipText("工作面超长后,定额乘系数");
  Check3.Move(5880, 3900, 1440, 285);
  Text12.SetToolTipText("隧洞长度(m)");
  Text12.Move(5880, 4200, 1440, 285);
  Check10.SetCaption("不采用光面");
  Check10.SetToolTipText("石方开挖不采用光面爆破,定额乘系数");
  Check10.Move(5880, 3900, 1440, 285);
  Text13.SetToolTipText("隧洞面积(m2)");
  Text13.Move(5880, 4200, 1440, 285);
  Check11.SetCaption("锚杆");
  Check11.SetToolTipText("锚杆长度与定额不同,折算系数");
  Check11.Move(5880, 4530, 700, 285);
  Text23.Move(6600, 4530, 720, 285);

  // 砼、砂浆配合比
  Frame9.SetCaption("配合比选择");
  Frame9.Move(120, 420, 7200, 1020);
  Label16.SetCaption("定额配合比");
  Label16.Move(120, 300, 1000, 255);
  Combo2.Move(1140, 270, 2700, 300);
  Command19.SetCaption("各种砼");
  Command19.Move(6000, 600, 1080, 330);
  Label17.SetCaption("调整配合比");
  Label17.Move(120, 660, 1000, 255);
  Combo3.Move(1140, 630, 4740, 300);
  Frame10.SetCaption("调整结果");
  Frame10.Move(120, 1500, 7200, 3180);
  VSFlexGrid2.Move(60, 240, 7080, 2880);
  Command8.SetCaption("恢复");
  Command8.Move(6300, 4740, 1020, 375);

  // 材料设备费
  Option1.SetCaption("未计价装置性材料");
  Option1.Move(240, 480, 2400, 285);
  Option2.SetCaption("设备原价");
  Option2.Move(2880, 480, 1800, 285);
  Frame11.SetCaption("未计价装置性材料、设备列表");
  Frame11.Move(120, 840, 7200, 3780);
  VSFlexGrid3.Move(60, 240, 7080, 3480);
  Command10.SetCaption("删除行");
  Command10.Move(120, 4740, 1020, 375);
  Label18.SetCaption("合计＝");
  Label18.Move(4800, 4800, 700, 255);
  Text24.Move(5520, 4770, 1800, 300);
  Text24.SetLocked(true);
  Text24.SetToolTipText("合价");

  // 预算价
  Frame12.SetCaption("调整预算价");
  Frame12.Move(120, 420, 7200, 4260);
  VSFlexGrid4.Move(60, 240, 7080, 3960);
  VSFlexGrid4.SetToolTipText("对名称/单位/预算价的修改将影响全局");
  Label19.SetCaption("调整后单价仅对本定额有效");
  Label19.Move(240, 4800, 3600, 255);
  Command11.SetCaption("恢复");
  Command11.Move(6300, 4740, 1020, 375);

  // 调整结果
  Frame13.SetCaption("调整结果");
  Frame13.Move(120, 420, 7200, 4260);
  VSFlexGrid5.Move(60, 240, 7080, 3960);
  VSFlexGrid5.SetToolTipText("数量调整列接受表达式");
  Command12.SetCaption("综合调整");
  Command12.Move(6000, 4740, 1320, 375);

  // 其他信息
  Frame14.SetCaption("计算设置");
  Frame14.Move(120, 420, 2940, 4680);
  Label20.SetCaption("费率号");
  Label20.Move(120, 300, 700, 255);
  Combo5.Move(840, 270, 1980, 300);
  const char* fees[] = {"措施费%", "现场经费%", "间接费%", "新增费率%", "利润率%", "税费率%"};
  for (int i = 0; i < 6; ++i) {
    Check4(i).SetCaption(fees[i]);
    Check4(i).Move(120, 690 + 390 * i, 1500, 285);
    Text14(i).Move(1680, 660 + 390 * i, 1140, 300);
    Text14(i).SetLocked(true);
  }
  Text14(1).SetVisible(false);
  Text14(1).SetToolTipText("规定为0");
  Text14(3).SetVisible(false);
  Text14(3).SetToolTipText("规定为0");
  Label23.SetCaption("这里费率的设置，将影响最后计算结果。");
  Label23.SetWordWrap(true);
  Label23.Move(120, 3090, 2700, 480);
  Command13.SetCaption("恢复");
  Command13.Move(120, 4140, 840, 375);
  Command7.SetCaption("计算");
  Command7.Move(1050, 4140, 840, 375);
  Command22.SetCaption("清除费率");
  Command22.SetToolTipText("不计取费率");
  Command22.Move(1980, 4140, 900, 375);
  Frame15.SetCaption("费用信息");
  Frame15.Move(3180, 420, 4140, 4680);
  Text22.SetMultiLine(true);
  Text22.SetScrollBars(2);
  Text22.SetLocked(true);
  Text22.Move(90, 240, 3960, 4350);

  Command15.SetCaption("清空调整");
  Command15.Move(120, 5400, 1200, 420);
  Command1.SetCaption("确定");
  Command1.Move(4920, 5400, 1200, 420);
  Command2.SetCaption("取消");
  Command2.Move(6240, 5400, 1200, 420);
}

void frmdetz::SetUpGrids() {
  SetUpGrid(VSFlexGrid1.grid,
            {{"代号", 600, 4}, {"规   格   名   称", 3200, -1}, {"单位", 800, 4},
             {"定额数量", 1000, -1}, {"数量调整", 1100, -1}, {"调整结果", 0, -1}},
            1, 0);
  SetUpGrid(VSFlexGrid2.grid,
            {{"标号", 500, 4}, {"定额配合比名称", 2250, -1}, {"消耗量", 600, -1},
             {"标号", 500, 4}, {"调整配合比名称", 2250, -1}, {"消耗量", 600, -1}},
            kMixRows, 0);
  SetUpGrid(VSFlexGrid3.grid,
            {{"序号", 500, 4}, {"材料、设备名称", 2200, 1}, {"单位", 800, 4}, {"数量", 1100, 4},
             {"单价", 1000, 4}, {"金额(元)", 1200, 4}},
            10, 1);
  for (int r = 1; r <= 9; ++r) VSFlexGrid3->SetTextMatrix(r, 0, std::to_string(r));
  SetUpGrid(VSFlexGrid4.grid,
            {{"代号", 600, 4}, {"规   格   名   称", 3200, -1}, {"单位", 800, 4},
             {"预算价", 1000, -1}, {"调整后单价", 1100, -1}},
            1, 1);
  SetUpGrid(VSFlexGrid5.grid,
            {{"代号", 600, 4}, {"规  格  名  称", 2100, -1}, {"单位", 600, 4},
             {"参考价", 700, -1}, {"定额数量", 750, -1}, {"数量调整", 750, -1},
             {"调整结果", 850, -1}, {"组合1", 750, -1}, {"组合2", 750, -1}, {"组合3", 750, -1}},
            1, 1);
  SetUpGrid(VSFlexGrid6.grid,
            {{"代号", 550, 4}, {"工料机名称", 1600, 1}, {"单位", 550, 4}, {"参考价", 700, 7},
             {"预算价", 800, 7}, {"判断", 0, -1}, {"", 0, -1}},
            18, 1);
  for (ui::GridControl* g : {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3, &VSFlexGrid4, &VSFlexGrid5})
    g->grid.SetEditable(false);
}

void frmdetz::TintRow(ui::Grid& g, int r, int c1, int c2) {
  g.SetCellBackColor(r, c1, r, c2, kLightGreen);
}

// ---- loading ----

void frmdetz::Form_Load() {
  auto& p = app_.pub;
  ui::Grid& sheet = app_.MainSheet();
  const bool ok = ui::Trap(app_.host, "在启动定额调整窗体时出错，请再试试。", [&] {
    p.CurrentRow = vb::CInt16(sheet.Row());
    const int r = p.CurrentRow;
    const double number = vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo));
    SetCaption("定额调整  " + adj::PlainNumberText(number) + sheet.TextMatrix(r, MainSheet::Name) +
               "  [" + vb::Trim(sheet.TextMatrix(r, MainSheet::QuotaQuantity)) +
               vb::Trim(sheet.TextMatrix(r, MainSheet::Unit)) + "]");
    FromLibrary = 0;
    Combo4.Clear();
    for (const char* u : kUnits) Combo4.AddItem(u);
    SetUpGrids();
    Text1.SetText(adj::PlainNumberText(number));

    const adj::Combination combination =
        adj::DecodeCombination(sheet.TextMatrix(r, MainSheet::Combination));
    ui::TextBox* slots[3][2] = {{&Text2, &Text3}, {&Text4, &Text5}, {&Text6, &Text7}};
    for (int k = 0; k < 3; ++k) {
      slots[k][0]->SetText(combination.aux[k].number);
      slots[k][1]->SetText(combination.aux[k].coefficient);
    }
    ui::Grid& mix = VSFlexGrid2.grid;
    if (static_cast<int>(combination.mixes.size()) + 1 > mix.Rows())
      mix.SetRows(static_cast<int>(combination.mixes.size()) + 1);
    int next = 1;
    for (const auto& m : combination.mixes) {
      const int q = vb::CInt16(m.code), n = vb::CInt16(m.replacement);
      mix.SetRowTexts(next++, std::vector<std::string>{
                                  adj::GridNumberText(m.code), p.ResourceName[q],
                                  adj::GridNumberText(m.consumption),
                                  adj::GridNumberText(m.replacement), p.ResourceName[n],
                                  adj::GridNumberText(m.replacementConsumption)});
    }

    const std::string source = sheet.TextMatrix(r, MainSheet::QuotaSource);
    Label11.SetCaption(source + "：[" + vb::Trim(sheet.TextMatrix(r, MainSheet::QuotaQuantity)) +
                       sheet.TextMatrix(r, MainSheet::Unit) + "]  " +
                       vb::Trim(sheet.TextMatrix(r, MainSheet::Name)));
    Text20.SetText(vb::Trim(sheet.TextMatrix(r, MainSheet::Name)));
    Text21.SetText(vb::Trim(sheet.TextMatrix(r, MainSheet::QuotaQuantity)));
    Combo4.SetText(vb::Trim(sheet.TextMatrix(r, MainSheet::Unit)));

    const int state = vb::CInt16(vb::Val(sheet.TextMatrix(r, MainSheet::AdjustState)));
    LoadComposition(state);
    mix.SetCellForeColor(0, 3, 0, 5, kNavy);
    mix.SetCellBackColor(1, 3, mix.Rows() - 1, 5, kLightGreen);
    FillPriceGrid();
    for (const auto& o : adj::DecodePrices(sheet.TextMatrix(r, MainSheet::BudgetPrice))) {
      ui::Grid& g = VSFlexGrid4.grid;
      for (int i = 1; i < g.Rows(); ++i) {
        if (vb::Val(g.TextMatrix(i, 0)) == o.code) {
          g.SetTextMatrix(i, 4, adj::GridNumberText(o.price));
          break;
        }
      }
    }
    LoadCoefficients();
    MergeSupplementary(state);
    CopyToQuantityGrid();
    LoadFees();
    Text22.SetText("");
    // An adjusted row that stored no mix entry: its mixes from the composition.
    if (vb::Val(mix.TextMatrix(1, 0)) == 0 && state > 0) {
      const ui::Grid& g = VSFlexGrid5.grid;
      int row = 1;
      for (int i = 1; i < g.Rows(); ++i) {
        const int c = vb::CInt16(vb::Val(g.TextMatrix(i, 0)));
        if (!IsMixCode(c)) continue;
        const double quota = vb::Val(g.TextMatrix(i, 4));
        const double amount = quota != 0 ? quota : vb::Val(g.TextMatrix(i, 6));
        if (row >= mix.Rows()) mix.SetRows(row + 1);
        const std::string q = adj::GridNumberText(amount);
        mix.SetRowTexts(row++, std::vector<std::string>{std::to_string(c), p.ResourceName[c], q,
                                                        std::to_string(c), p.ResourceName[c], q});
      }
    }
    LoadMixLists();

    const bool budget = vb::Trim(source) == "预算";
    const bool smooth = budget && number >= 120000 && number < 130000;
    Check10.SetVisible(smooth);
    Text13.SetVisible(smooth);
    Check3.SetVisible(false);
    Text12.SetVisible(false);
    Check11.SetVisible(false);
    Text23.SetVisible(false);
    Text13.SetLocked(Check10.Value() != 1);
    Text12.SetLocked(Check3.Value() != 1);
    const bool mixes = vb::Val(mix.TextMatrix(1, 0)) != 0;
    SSTab1.SetTabVisible(2, mixes);
    LoadEquipment();
    int t = p.AdjustDialogTab[0];
    if (t < 0 || t > 6) t = 0;
    if ((t == 2 && !mixes) || (t == 3 && vb::Trim(source) != "安预")) t = 1;
    if (mixes && budget) t = 2;
    SSTab1.SetTab(t);
  });
  if (!ok || QuotaUnreadable) {
    // Nothing of the row was touched; a half-filled dialog would store a wrong adjustment.
    app_.host.Unload(*this);
  }
}

void frmdetz::LoadComposition(int state) {
  auto& p = app_.pub;
  ui::Grid& g = VSFlexGrid5.grid;
  const ui::Grid& sheet = app_.MainSheet();
  const int r = p.CurrentRow;
  auto appendRow = [&](int code) {
    const int i = g.Rows();
    g.SetRows(i + 1);
    g.SetTextMatrix(i, 0, std::to_string(code));
    g.SetTextMatrix(i, 1, p.ResourceName[code]);
    g.SetTextMatrix(i, 2, p.ResourceUnit[code]);
    if (p.ResourceBasePrice[code] != 0)
      g.SetTextMatrix(i, 3, adj::GridNumberText(p.ResourceBasePrice[code]));
    return i;
  };
  auto libraryQuantity = [](const std::string& text) {
    const std::string t = vb::Trim(text);
    if (t.starts_with("(") || t.starts_with("（")) return t;
    return adj::GridNumberText(vb::Val(text));
  };
  QuotaNumber = vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo));
  if (state > 0) {
    for (const auto& pair : adj::DecodeData(sheet.TextMatrix(r, MainSheet::QuotaData), true)) {
      const int i = appendRow(pair.code);
      g.SetTextMatrix(i, 6, adj::GridNumberText(vb::Val(pair.quantity)));
    }
    if (!Subdqdesj()) return;
    const auto& f = p.LineFields;
    for (int idx = 2; idx <= 199; idx += 2) {
      const int code = vb::CInt16(vb::Val(f[idx]));
      if (code < 0) break;
      for (int i = 1; i < g.Rows(); ++i) {
        if (vb::Val(g.TextMatrix(i, 0)) == code) {
          g.SetTextMatrix(i, 4, libraryQuantity(f[idx + 1]));
          break;
        }
      }
    }
    return;
  }
  FromLibrary = 1;
  if (!Subdqdesj()) return;
  const auto fields = p.LineFields;  // copied: the loop below reads the tables only
  ui::Grid& mix = VSFlexGrid2.grid;
  const bool fillMixes = vb::Val(mix.TextMatrix(1, 0)) == 0;
  int mixRow = 1;
  for (int idx = 2; idx <= 199; idx += 2) {
    const double value = vb::Val(fields[idx]);
    if (value < 0) break;
    if (value > ModPubVar::CodeHi) throw std::out_of_range("code");
    const int code = vb::CInt16(value);
    const int i = appendRow(code);
    g.SetTextMatrix(i, 4, libraryQuantity(fields[idx + 1]));
    const std::string q = adj::GridNumberText(vb::Val(fields[idx + 1]));
    g.SetTextMatrix(i, 6, q);
    if (fillMixes && IsMixCode(code)) {
      if (mixRow >= mix.Rows()) mix.SetRows(mixRow + 1);
      mix.SetRowTexts(mixRow++, std::vector<std::string>{std::to_string(code), p.ResourceName[code],
                                                         q, std::to_string(code),
                                                         p.ResourceName[code], q});
    }
  }
}

void frmdetz::FillPriceGrid() {
  const auto& p = app_.pub;
  const ui::Grid& g5 = VSFlexGrid5.grid;
  ui::Grid& g = VSFlexGrid4.grid;
  g.SetRows(g5.Rows());
  for (int r = 1; r < g5.Rows(); ++r) {
    const int code = vb::CInt16(vb::Val(g5.TextMatrix(r, 0)));
    if (code <= 0 || code >= 10000) continue;
    g.SetTextMatrix(r, 0, g5.TextMatrix(r, 0));
    g.SetTextMatrix(r, 1, g5.TextMatrix(r, 1));
    g.SetTextMatrix(r, 2, g5.TextMatrix(r, 2));
    if (p.ResourceBudgetPrice[code] != 0)
      g.SetTextMatrix(r, 3, adj::GridNumberText(p.ResourceBudgetPrice[code]));
    if (vb::Val(g5.TextMatrix(r, 4)) == 0) TintRow(g, r, 1, 4);
  }
}

void frmdetz::LoadCoefficients() {
  const ui::Grid& sheet = app_.MainSheet();
  const std::string cell = vb::Trim(sheet.TextMatrix(app_.pub.CurrentRow, MainSheet::Substitution));
  if (cell.empty()) return;
  const adj::Coefficients c = adj::DecodeCoefficients(cell);
  if (c.labour > 0) Text9.SetText(adj::PlainNumberText(c.labour));
  if (c.material > 0) Text10.SetText(adj::PlainNumberText(c.material));
  if (c.machine > 0) Text11.SetText(adj::PlainNumberText(c.machine));
  if (c.percent > 0) Check1.SetValue(std::min(c.percent, 2));
  if (c.remark2 > 0) Check2.SetValue(std::min(c.remark2, 2));
  if (c.ventilation > 0) Check3.SetValue(std::min(c.ventilation, 2));
  if (c.smoothBlasting > 0) Check10.SetValue(std::min(c.smoothBlasting, 2));
  if (c.tunnelLength > 0) Text12.SetText(adj::PlainNumberText(c.tunnelLength));
  if (c.tunnelArea > 0) Text13.SetText(adj::PlainNumberText(c.tunnelArea));
  if (c.anchor > 0) {
    Check11.SetValue(std::min(c.anchor, 2));
    Text23.SetText(c.anchorFactor);
    Text23.SetLocked(false);
  }
  ui::Grid& g = VSFlexGrid5.grid;
  for (const auto& a : c.adjustments) {
    for (int i = 1; i < g.Rows(); ++i) {
      if (vb::Val(g.TextMatrix(i, 0)) == a.code) {
        g.SetTextMatrix(i, 5, a.text);
        break;
      }
    }
  }
}

void frmdetz::MergeSupplementary(int state) {
  auto& p = app_.pub;
  const ui::Grid& sheet = app_.MainSheet();
  const int row = p.CurrentRow;
  if (vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaSource)) != "补充") return;
  const std::string data = vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaData));
  if (data.empty()) return;
  ui::Grid& g = VSFlexGrid5.grid;
  for (int i = 1; i < g.Rows(); ++i) g.SetTextMatrix(i, 6, "");
  for (const auto& pair : adj::DecodeData(data, state > 0)) {
    if (pair.code <= 0) break;
    bool found = false;
    for (int i = 1; i < g.Rows(); ++i) {
      if (vb::Val(g.TextMatrix(i, 0)) == pair.code) {
        g.SetTextMatrix(i, 6, adj::GridNumberText(vb::Val(pair.quantity)));
        found = true;
      }
    }
    if (found) continue;
    const int i = g.Rows();
    g.SetRows(i + 1);
    g.SetTextMatrix(i, 0, std::to_string(pair.code));
    g.SetTextMatrix(i, 1, p.ResourceName[pair.code]);
    g.SetTextMatrix(i, 2, p.ResourceUnit[pair.code]);
    if (p.ResourceBasePrice[pair.code] != 0)
      g.SetTextMatrix(i, 3, adj::GridNumberText(p.ResourceBasePrice[pair.code]));
    g.SetTextMatrix(i, 6, adj::GridNumberText(vb::Val(pair.quantity)));
  }
  if (vb::Val(Text9.Text()) == 0 && vb::Val(Text10.Text()) == 0 && vb::Val(Text11.Text()) == 0) {
    for (int i = 1; i < g.Rows(); ++i) {
      if (vb::Trim(g.TextMatrix(i, 5)).empty() &&
          vb::Val(g.TextMatrix(i, 4)) != vb::Val(g.TextMatrix(i, 6)))
        g.SetTextMatrix(i, 5, adj::GridNumberText(vb::Val(g.TextMatrix(i, 6))));
    }
  }
  const ui::Grid& mix = VSFlexGrid2.grid;
  for (int m = 1; m < mix.Rows(); ++m) {
    const int q = vb::CInt16(vb::Val(mix.TextMatrix(m, 0)));
    const int n = vb::CInt16(vb::Val(mix.TextMatrix(m, 3)));
    for (int i = 1; i < g.Rows(); ++i) {
      const int code = vb::CInt16(vb::Val(g.TextMatrix(i, 0)));
      if (code == q && q != 0) {
        g.SetTextMatrix(i, 4, mix.TextMatrix(m, 2));
        g.SetTextMatrix(i, 5, "");
      }
      if (code == n && n != 0) g.SetTextMatrix(i, 5, "");
    }
  }
  WriteComposition([&] {
    auto rows = ReadComposition();
    adj::SortRows(rows);
    return rows;
  }());
}

void frmdetz::CopyToQuantityGrid() {
  const ui::Grid& g5 = VSFlexGrid5.grid;
  ui::Grid& g = VSFlexGrid1.grid;
  g.SetRows(g5.Rows());
  for (int r = 1; r < g5.Rows(); ++r) {
    g.SetRowTexts(r, std::vector<std::string>{Cell(g5, r, 0), Cell(g5, r, 1), Cell(g5, r, 2),
                                              Cell(g5, r, 4), Cell(g5, r, 5), ""});
    if (vb::Val(g.TextMatrix(r, 3)) == 0) TintRow(g, r, 0, 5);
  }
}

void frmdetz::LoadFees() {
  auto& p = app_.pub;
  const ui::Grid& sheet = app_.MainSheet();
  const int r = p.CurrentRow;
  for (int i = 0; i < 6; ++i) Text14(i).SetText("");
  Combo5.Clear();
  for (int n = 0; n <= 29; ++n)
    if (!vb::Trim(p.FeeCategoryNames[n]).empty()) Combo5.AddItem(vb::Trim(p.FeeCategoryNames[n]));
  Combo5.SetText(vb::Trim(sheet.TextMatrix(r, MainSheet::FeeCategory)));
  const adj::FeeSwitches fees = adj::DecodeFeeSwitches(sheet.TextMatrix(r, MainSheet::SixFees));
  if (!fees.set) {
    for (int i = 0; i < 6; ++i) Check4(i).SetValue(1);
    Text14(0).SetText(vb::Trim(sheet.TextMatrix(r, MainSheet::MeasureRate)));
    Text14(1).SetText(vb::Trim(sheet.TextMatrix(r, MainSheet::SiteRate)));
    Text14(2).SetText(vb::Trim(sheet.TextMatrix(r, MainSheet::IndirectRate)));
    Text14(3).SetText(adj::PlainNumberText(p.NewFeeRate));
    Text14(4).SetText(adj::PlainNumberText(p.ProfitRate));
    Text14(5).SetText(adj::PlainNumberText(p.TaxRate));
    return;
  }
  for (int k = 0; k < 6; ++k) {
    const int v = fees.on[k];
    Check4(k).SetValue(v >= 0 && v <= 2 ? v : 0);
  }
}

void frmdetz::LoadMixLists() {
  const auto& p = app_.pub;
  const ui::Grid& mix = VSFlexGrid2.grid;
  Combo2.Clear();
  Combo3.Clear();
  if (vb::Val(mix.TextMatrix(1, 0)) == 0) return;
  bool mortar = false, concrete = false;
  for (int r = 1; r < mix.Rows(); ++r) {
    const double v = vb::Val(mix.TextMatrix(r, 0));
    if (v == 0) break;
    const int c = vb::CInt16(v);
    if (!IsMixCode(c)) continue;
    Combo2.AddItem(adj::PlainNumberText(c) + ",  " + vb::Trim(p.ResourceName[c]));
    (IsMortar(c) ? mortar : concrete) = true;
  }
  const int first = concrete ? 560 : 850;
  const int last = mortar ? 900 : 849;
  for (const auto& item : adj::MixPickList(p, first, last)) Combo3.AddItem(item);
  if (Combo2.ListCount() > 0) Combo2.SetText(Combo2.List(0));
  const int n = vb::CInt16(vb::Val(mix.TextMatrix(1, 3)));
  Combo3.SetText(adj::PlainNumberText(n) + ",  " + vb::Trim(p.ResourceName[n]));
}

void frmdetz::LoadEquipment() {
  const ui::Grid& sheet = app_.MainSheet();
  const int r = app_.pub.CurrentRow;
  if (vb::Trim(sheet.TextMatrix(r, MainSheet::QuotaSource)) != "安预") {
    SSTab1.SetTabVisible(3, false);
    return;
  }
  const adj::Equipment e = adj::DecodeEquipment(sheet.TextMatrix(r, MainSheet::Equipment));
  if (e.kind != 0) {
    Text24.SetText(adj::PlainNumberText(e.total));
    ui::Grid& g = VSFlexGrid3.grid;
    for (size_t i = 0; i < e.lines.size() && i < 9; ++i) {
      const auto& l = e.lines[i];
      const int row = static_cast<int>(i) + 1;
      g.SetTextMatrix(row, 1, l.name);
      g.SetTextMatrix(row, 2, l.unit);
      g.SetTextMatrix(row, 3, l.quantity);
      g.SetTextMatrix(row, 4, l.price);
      g.SetTextMatrix(row, 5, l.amount);
    }
  }
  const double number = vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo));
  if (number >= 70000 && number <= 80000) {
    Option2.SetValue(true);
  } else {
    Option1.SetValue(true);
  }
  if (e.kind == 88) Option1.SetValue(true);
  if (e.kind == 99) Option2.SetValue(true);
  SSTab1.SetTabVisible(3, true);
}

// ---- the library line ----

bool frmdetz::Subdqdesj() {
  auto& p = app_.pub;
  const ui::Grid& sheet = app_.MainSheet();
  p.CurrentRow = vb::CInt16(sheet.Row());
  const int row = p.CurrentRow;
  QuotaFound = 0;
  QuotaUnreadable = false;
  bool ok = true;
  ui::Trap(app_.host, "在读取定额数据时出错，请再试试。", [&] {
    const std::string source = vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaSource));
    // An installation row has no library of its own: its composition is its data.
    if (source != "安预") {
      const auto library = quota::LibraryOfSource(source);
      if (!library) {
        app_.host.MsgBox("没有本定额库" + source + "，请检查定额库" + vb::Str(row), ui::MsgButtons::OK,
                         ui::MsgIcon::Information, "问题提示");
        ok = false;
        return;
      }
      std::optional<std::string> line;
      const auto result = quota::FindDataLine(app_, *library, QuotaNumber, line);
      if (!result) {
        app_.host.MsgBox(result.message, ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
      } else if (line) {
        if (Unreadable(*line)) return;
        p.CurrentLine = *line;
        modpubvar::SplitLine200(app_);
        QuotaFound = 1;
        return;
      }
    }
    const std::string own = vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaData));
    if (own.empty() || own == "|") {
      app_.host.MsgBox("没有该定额号，请补充定额后再试试。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "问题提示");
      return;
    }
    if (vb::Val(sheet.TextMatrix(row, MainSheet::AdjustState)) > 0) {
      p.CurrentLine = adj::PlainNumberText(vb::Val(sheet.TextMatrix(row, MainSheet::QuotaNo))) + "," + own;
    } else {
      p.CurrentLine = own;
    }
    if (Unreadable(p.CurrentLine)) return;
    modpubvar::SplitLine200(app_);
    QuotaFound = 1;
  });
  return ok && QuotaFound == 1;
}

bool frmdetz::Unreadable(const std::string& line) {
  const composition::Fault fault = composition::Check(line, 2);
  if (!fault) return false;
  // Adjusted, the quota would be stored and costed as if it held nothing.
  const auto library = quota::LibraryOfSource(
      app_.MainSheet().TextMatrix(app_.pub.CurrentRow, MainSheet::QuotaSource));
  app_.host.MsgBox(quota::UnreadableQuota(library, QuotaNumber, composition::Words(fault)) +
                       "\r\n\r\n请在定额库中改正后再试试。",
                   ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  QuotaUnreadable = true;
  return true;
}

// ---- grid and composition ----

std::vector<adj::CompositionRow> frmdetz::ReadComposition() const {
  const ui::Grid& g = VSFlexGrid5.grid;
  std::vector<adj::CompositionRow> rows;
  for (int r = 1; r < g.Rows(); ++r) {
    adj::CompositionRow row;
    row.code = g.TextMatrix(r, 0);
    row.name = g.TextMatrix(r, 1);
    row.unit = g.TextMatrix(r, 2);
    row.basePrice = g.TextMatrix(r, 3);
    row.quotaQuantity = g.TextMatrix(r, 4);
    row.adjustment = g.TextMatrix(r, 5);
    row.result = g.TextMatrix(r, 6);
    row.aux = {g.TextMatrix(r, 7), g.TextMatrix(r, 8), g.TextMatrix(r, 9)};
    rows.push_back(std::move(row));
  }
  return rows;
}

void frmdetz::WriteComposition(const std::vector<adj::CompositionRow>& rows) {
  ui::Grid& g = VSFlexGrid5.grid;
  g.SetRows(static_cast<int>(rows.size()) + 1);
  if (!rows.empty()) g.SetCellBackColor(1, 0, g.Rows() - 1, g.Cols() - 1, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& x = rows[i];
    const int r = static_cast<int>(i) + 1;
    g.SetRowTexts(r, std::vector<std::string>{x.code, x.name, x.unit, x.basePrice,
                                              x.quotaQuantity, x.adjustment, x.result, x.aux[0],
                                              x.aux[1], x.aux[2]});
    if (x.tinted || vb::Val(x.quotaQuantity) == 0) TintRow(g, r, 1, g.Cols() - 1);
  }
}

