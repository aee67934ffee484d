// The supplementary editor: its window, its set-up at every opening, the
// change of tab and closing.

#include "quota/frmbcde.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/modpubvar.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/grid_sort.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/number_text.h"
#include "quota/quota_library.h"
#include "quota/supplementary_files.h"

namespace {

constexpr std::array<const char*, 30> kResourceUnits = {
    "%",  "kg",   "kw.h", "m",  "m2", "m3",   "dm3", "t",  "袋", "度",
    "付", "副",   "个",   "根", "节", "卷",   "块",  "片", "瓶", "千块",
    "台", "台时", "套",   "条", "元", "工时", "盏",  "株", "张", "只"};
constexpr std::array<const char*, 7> kMachineUnits = {"台时", "台班", "组时", "组班",
                                                      "m.h",  "元",   "%"};
constexpr std::array<const char*, 37> kQuotaUnits = {
    "1,m",    "10,m",     "100,m",  "1000,m",  "1,m2",  "10,m2", "100,m2", "1000,m2",
    "1,m3",   "10,m3",    "100,m3", "1000,m3", "1,棵",  "10,棵", "1,根",   "10,根",
    "1,块",   "10,块",    "1,t",    "10,t",    "1,台",  "1,个",  "10,个",  "10,只",
    "1,处",   "1,米·股",  "1,dm3",  "1,套",    "1,孔",  "1,座",  "1,t.m",  "1,部",
    "100,株", "100,延米", "1,道",   "10,道",   "100,道"};

struct Column {
  const char* head;
  int width;
  int align;  // -1: the grid's default
};

void SetUp(ui::Grid& g, const std::vector<Column>& cols, int rows, bool fixedFirst, bool editable) {
  g.SetCols(static_cast<int>(cols.size()));
  g.SetRows(rows);
  g.SetFixedRows(1);
  g.SetFixedCols(fixedFirst ? 1 : 0);
  for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
    g.SetTextMatrix(0, c, cols[c].head);
    g.SetColWidth(c, cols[c].width);
    if (cols[c].align >= 0) g.SetColAlignment(c, cols[c].align);
    g.SetCellAlignment(0, c, 4);
  }
  g.SetEditable(editable);
}

constexpr int L = 1, C = 4, D = -1;

void FillCombo(ui::ComboBox& box, const auto& entries) {
  box.Clear();
  for (const char* e : entries) box.AddItem(e);
}

}  // namespace

frmbcde::frmbcde(App& app) : Form("frmbcde"), app_(app) {
  SetCaption("补充定额");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  SetClientSize(8460, 5610);

  SSTab1.Move(0, 0, 8415, 5055);
  SSTab1.SetTabsPerRow(6);
  const std::array<const char*, 6> tabs = {"补充材料",   "补充机械", "补充定额",
                                           "企业工料机", "代号查询", "英文名称"};
  for (int i = 0; i < 6; ++i) SSTab1.SetTabCaption(i, tabs[i]);

  // One row of labelled boxes across the top of the first three tabs.
  auto fields = [](ui::Frame& f, const char* caption, std::array<ui::Label*, 4> labels,
                   std::array<ui::Control*, 4> boxes, std::array<const char*, 4> texts) {
    f.SetCaption(caption);
    f.Move(120, 420, 8175, 800);
    const std::array<int, 4> lefts = {120, 3780, 5160, 6660};
    const std::array<int, 4> labelWidths = {780, 420, 420, 420};
    const std::array<int, 4> widths = {2780, 780, 1000, 1000};
    for (int i = 0; i < 4; ++i) {
      labels[i]->SetCaption(texts[i]);
      labels[i]->Move(lefts[i], 375, labelWidths[i], 255);
      boxes[i]->Move(lefts[i] + labelWidths[i] + 60, 320, widths[i], 315);
    }
  };
  fields(Frame1, "材料规格", {&Label1, &Label2, &Label3, &Label4},
         {&Text1, &Text2, &Combo1, &Text3}, {"材料名称", "代号", "单位", "基价"});
  fields(Frame4, "机械名称", {&Label5, &Label6, &Label7, &Label8},
         {&Text4, &Text5, &Combo2, &Text6}, {"机械名称", "代号", "单位", "基价"});
  fields(Frame7, "定额名称", {&Label9, &Label10, &Label11, &Label12},
         {&Text7, &Text8, &Combo3, &Text9}, {"定额名称", "代号", "单位", "基价"});
  for (ui::TextBox* t : {&Text2, &Text3, &Text5, &Text6, &Text8, &Text9}) t->SetAlignment(2);
  Text2.SetToolTipText("人工代号1～9/材料代号10～999");
  Text5.SetToolTipText("机械代号1000～9999");
  Combo3.SetToolTipText("请输入定额单位");
  Text9.SetLocked(true);
  // It shows what the quota's data line holds and takes no typing: it looks
  // like the read-only box it is (button face instead of the window colour).
  Text9.SetBackColor(ui::kSysButtonFace);
  Text9.SetToolTipText("基价自动计算");

  const int top = 1290, height = 3660;
  Frame3.SetCaption("补充材料");
  Frame3.Move(120, top, 3990, height);
  VSFlexGrid2.Move(80, 240, 3830, height - 320);
  Frame2.SetCaption("部颁定额材料");
  Frame2.Move(4200, top, 4095, height);
  VSFlexGrid1.Move(80, 240, 3935, height - 320);

  Frame6.SetCaption("补充机械");
  Frame6.Move(120, top, 3990, height);
  VSFlexGrid5.Move(80, 240, 3830, (height - 320) * 2 / 3 - 40);
  VSFlexGrid4.Move(80, 240 + (height - 320) * 2 / 3, 3830, (height - 320) / 3);
  Frame5.SetCaption("部颁定额机械");
  Frame5.Move(4200, top, 4095, height);
  VSFlexGrid3.Move(80, 240, 3935, height - 320);

  Frame9.SetCaption("补充定额构成");
  Frame9.Move(120, top, 3990, height);
  VSFlexGrid7.Move(80, 240, 3830, 2400);
  VSFlexGrid7.SetToolTipText("双击删除工料机");
  Text10.Move(80, 2700, 3830, 880);
  Text10.SetMultiLine(true);
  Text10.SetScrollBars(2);
  Text10.SetToolTipText("在框中写入定额说明，然后点说明保存。");
  Text11.Move(2300, 2700, 1100, 315);
  Command16.SetCaption("查");
  Command16.Move(3420, 2690, 490, 335);
  Frame8.SetCaption("补充定额号");
  Frame8.Move(4200, top, 4095, height);
  VSFlexGrid6.Move(80, 240, 3935, height - 320);
  Frame10.SetCaption("工料机名称");
  Frame10.Move(4200, top, 4095, height);
  VSFlexGrid10.Move(80, 240, 3935, height - 320);
  VSFlexGrid10.SetToolTipText("双击选取工料机");

  Label13.SetCaption("省份名称");
  Label13.Move(120, 500, 800, 255);
  Combo5.Move(960, 450, 3000, 315);
  VSFlexGrid8.Move(120, 900, 3950, 4050);
  Label14.SetCaption("本文件补充工料机");
  Label14.Move(4300, 500, 2000, 255);
  VSFlexGrid9.Move(4300, 900, 3990, 3500);
  const std::array<ui::CommandButton*, 3> enterprise = {&Command6, &Command7, &Command8};
  const std::array<const char*, 3> enterpriseCaptions = {"采用企业", "恢复默认", "显示补充"};
  const std::array<const char*, 3> enterpriseTips = {
      "采用该省的补充工料机", "恢复软件内置的补充工料机", "显示本文件采用的补充工料机"};
  for (int i = 0; i < 3; ++i) {
    enterprise[i]->SetCaption(enterpriseCaptions[i]);
    enterprise[i]->SetToolTipText(enterpriseTips[i]);
    enterprise[i]->Move(4300 + i * 1350, 4520, 1200, 375);
  }

  VSFlexGrid11.Move(120, 450, 6900, 4500);
  VSFlexGrid11.SetToolTipText("空缺工料机输入后即保存");
  const std::array<ui::CommandButton*, 5> codes = {&Command14, &Command11, &Command15, &Command12,
                                                   &Command13};
  const std::array<const char*, 5> codeCaptions = {"还原名称", "所有代号", "部颁代号", "补充代号",
                                                   "空缺代号"};
  const std::array<const char*, 5> codeTips = {"", "显示所有工料机", "显示部颁定额使用的工料机代号",
                                               "显示已经使用的补充工料机",
                                               "显示未设置的工料机代号"};
  for (int i = 0; i < 5; ++i) {
    codes[i]->SetCaption(codeCaptions[i]);
    codes[i]->SetToolTipText(codeTips[i]);
    codes[i]->Move(7140, 450 + i * 520, 1150, 375);
  }

  const std::array<ui::CommandButton*, 7> buttons = {&Command5, &Command9, &Command10, &Command4,
                                                     &Command3, &Command1, &Command2};
  const std::array<const char*, 7> captions = {"工料机", "定额说明", "说明保存", "删除",
                                               "排序",   "生效",     "关闭"};
  const std::array<const char*, 7> tips = {
      "显示所有工料机", "显示补充定额说明", "保存补充定额的说明", "", "计算补充定额基价", "", ""};
  for (int i = 0; i < 7; ++i) {
    buttons[i]->SetCaption(captions[i]);
    buttons[i]->SetToolTipText(tips[i]);
    buttons[i]->Move(120 + i * 1180, 5140, 1100, 375);
  }

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& key) { Form_KeyPress(key); });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  QueryUnload.connect([this](bool& cancel, ui::UnloadMode mode) {
    // 关闭 and Esc have asked already; the close box asks here.
    if (!cancel && mode == ui::UnloadMode::ControlMenu && !MayClose()) cancel = true;
  });
  VSFlexGrid1->Click.connect([this] { MaterialClick(false); });
  VSFlexGrid2->Click.connect([this] { MaterialClick(true); });
  VSFlexGrid3->Click.connect([this] { MachineClick(false); });
  VSFlexGrid4->Click.connect([this] { MachineClick(true); });
  VSFlexGrid6->Click.connect([this] { QuotaClick(); });
  for (ui::Grid* g : {&VSFlexGrid5.grid}) {
    g->Click.connect([this] { bg5yd(); });
    g->RowColChange.connect([this] { bg5yd(); });
    g->AfterEdit.connect([this](int, int) { bg5yd(); });
  }
  VSFlexGrid7->Click.connect([this] {
    Command4.SetEnabled(false);
    bg7yd(VSFlexGrid7->Row());
  });
  VSFlexGrid7->RowColChange.connect([this] { bg7yd(VSFlexGrid7->Row()); });
  VSFlexGrid7->AfterEdit.connect([this](int row, int) { bg7yd(row); });
  VSFlexGrid7->DblClick.connect([this] { VSFlexGrid7_DblClick(); });
  VSFlexGrid10->DblClick.connect([this] { VSFlexGrid10_DblClick(); });
  VSFlexGrid11->Click.connect([this] { subbg11yd(); });
  VSFlexGrid11->RowColChange.connect([this] { subbg11yd(); });
  VSFlexGrid11->AfterEdit.connect([this](int row, int) { VSFlexGrid11_AfterEdit(row); });
  // Prices and quantities no Double holds are refused in the cell.
  ui::GuardNumberCells(VSFlexGrid11.grid, app_.host,
                       [](int, int c) { return std::string(c == 4 ? "参考价" : ""); });
  for (ui::Grid* g : {&VSFlexGrid5.grid, &VSFlexGrid7.grid})
    ui::GuardNumberCells(*g, app_.host,
                         [](int, int c) { return std::string(c == 3 ? "数量" : ""); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command6.Click.connect([this] { Command6_Click(); });
  Command7.Click.connect([this] { Command7_Click(); });
  Command8.Click.connect([this] { Command8_Click(); });
  Combo5.Click.connect([this] { Combo5_Click(); });
  Command9.Click.connect([this] { Command9_Click(); });
  Command10.Click.connect([this] { Command10_Click(); });
  Command16.Click.connect([this] { Command16_Click(); });
  Command11.Click.connect([this] { ListCodes(11); });
  Command12.Click.connect([this] { ListCodes(12); });
  Command13.Click.connect([this] { ListCodes(13); });
  Command15.Click.connect([this] { ListCodes(15); });
  Command14.Click.connect([this] { Command14_Click(); });
}

void frmbcde::SetUpGrids() {
  SetUp(VSFlexGrid1.grid,
        {{"材料名称", 1780, L}, {"代号", 500, C}, {"单位", 600, C}, {"参考价", 600, C}}, 2, false,
        false);
  SetUp(VSFlexGrid2.grid,
        {{"材料名称", 1780, L}, {"代号", 500, C}, {"单位", 500, C}, {"参考价", 600, C}}, 2, false,
        false);
  SetUp(VSFlexGrid3.grid, {{"机械台班名称", 2100, L}, {"代号", 570, C}, {"参考价", 780, C}}, 2,
        false, false);
  SetUp(VSFlexGrid4.grid, {{"机械台班名称", 2140, L}, {"代号", 500, C}, {"参考价", 730, C}}, 2,
        false, false);
  ui::Grid& g5 = VSFlexGrid5.grid;
  SetUp(g5, {{"代号", 500, C}, {"费用名称", 1600, L}, {"单位", 600, C}, {"数量", 830, C}}, 10, true,
        false);
  g5.SetTextMatrix(1, 1, "不变费用");
  g5.SetTextMatrix(1, 2, "元");
  for (int i = 0; i < 8; ++i) {
    const int code = quota::kMachinePartCodes[i];
    g5.SetTextMatrix(i + 2, 0, std::to_string(code));
    g5.SetTextMatrix(i + 2, 1, app_.pub.ResourceName[code]);
    g5.SetTextMatrix(i + 2, 2, app_.pub.ResourceUnit[code]);
  }
  SetUp(VSFlexGrid6.grid, {{"补充定额名称", 2500, L}, {"定额代号", 1000, C}}, 2, false, false);
  SetUp(VSFlexGrid7.grid,
        {{"工料机名称", 1760, L}, {"代号", 530, C}, {"单位", 500, C}, {"数量", 600, C}}, 50, false,
        false);
}

void frmbcde::Form_Load() {
  ui::Trap(
      app_.host, "在加载补充定额窗体时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
        Command4.SetEnabled(false);
        SetUpGrids();
        for (ui::Control* t :
             {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text11})
          t->SetText("");
        FillCombo(Combo1, kResourceUnits);
        FillCombo(Combo2, kMachineUnits);
        FillCombo(Combo3, kQuotaUnits);
        SSTab1.SetTab(0);
        Command3.SetVisible(false);
        SetCaption("补充材料  代号必须在1～1000之间");
        FillResourceGrids();
        ReadQuotaList();
        subgljpx();
        Command5.SetVisible(false);

        SetUp(VSFlexGrid8.grid,
              {{"代号", 500, C},
               {"工料机名称", 1700, D},
               {"单位", 600, C},
               {"参考价", 700, C},
               {"台班", 800, L}},
              5, true, true);
        SetUp(VSFlexGrid9.grid,
              {{"代号", 500, C}, {"工料机名称", 1700, D}, {"单位", 600, C}, {"参考价", 700, C}}, 5,
              true, true);
        Combo5.Clear();
        Combo5.AddItem("九九,企业定额工料机");

        Frame10.SetVisible(false);
        SetUp(VSFlexGrid10.grid,
              {{"工料机名称", 1850, L}, {"代号", 530, C}, {"单位", 500, C}, {"参考价", 620, C}}, 3,
              false, false);
        Command9.SetVisible(false);
        Command10.SetVisible(false);
        Text10.SetText("");
        Text10.SetVisible(false);
        Text11.SetVisible(false);
        Command16.SetVisible(false);
        SetUp(VSFlexGrid11.grid,
              {{"序号", 700, C},
               {"工料机名称", 3300, L},
               {"代号", 800, C},
               {"单位", 900, C},
               {"参考价", 1000, C},
               {"判断", 0, C}},
              3, true, true);
        SSTab1.SetTabEnabled(5, false);
        Text11.SetText("");
        ResourceSearchStart = 1;
        for (int tab = 0; tab < 3; ++tab) EntryTaken(tab);
      });
}

void frmbcde::FillResourceGrids() {
  auto& p = app_.pub;
  struct Target {
    ui::Grid* grid;
    int next = 1;
  };
  Target ministryMaterials{&VSFlexGrid1.grid}, ministryMachines{&VSFlexGrid3.grid},
      ownMaterials{&VSFlexGrid2.grid}, ownMachines{&VSFlexGrid4.grid};
  for (int code = 1; code <= 10000; ++code) {
    if (p.ResourceExists[code] == 0) continue;
    const bool own = p.ResourceKindMark[code] < 0;
    const bool machine = code >= 1000;
    Target& t =
        machine ? (own ? ownMachines : ministryMachines) : (own ? ownMaterials : ministryMaterials);
    ui::Grid& g = *t.grid;
    if (g.Rows() <= t.next) g.SetRows(t.next + 1);
    const double price = p.ResourceBasePrice[code];
    std::vector<std::string> row = {p.ResourceName[code], quota::GridNumberText(code)};
    if (!machine) row.push_back(p.ResourceUnit[code]);
    row.push_back(price == 0 ? "" : quota::GridNumberText(price));
    g.SetRowTexts(t.next, row);
    ++t.next;
    g.SetRows(t.next + 1);
  }
  // The ministry lists end without an empty row.
  VSFlexGrid1->SetRows(ministryMaterials.next);
  VSFlexGrid3->SetRows(ministryMachines.next);
}

void frmbcde::ReadQuotaList() {
  const std::string_view relative = quota::Info(quota::Library::Supplementary).nameFile;
  const std::filesystem::path path = app_.Libraries().PathOf(relative);
  if (!std::filesystem::exists(path)) {
    app_.host.MsgBox("文件：" + path.string() + "  不存在，请重新安装本软件。", ui::MsgButtons::OK,
                     ui::MsgIcon::Exclamation, "问题提示");
    return;
  }
  const quota::IndexedFile* file = nullptr;
  platform::Result r = app_.Libraries().Open(relative, file);
  if (!r) throw std::runtime_error(r.message);
  ui::Grid& g = VSFlexGrid6.grid;
  int row = 1;
  for (const std::string& line : file->Lines()) {
    app_.pub.CurrentLine = line;
    modpubvar::SplitQuotaLine(app_);
    if (g.Rows() <= row) g.SetRows(row + 1);
    g.SetTextMatrix(row, 0, app_.pub.LineFields[2]);
    g.SetTextMatrix(row, 1, app_.pub.LineFields[1]);
    ++row;
    g.SetRows(row + 1);
  }
}

void frmbcde::subgljpx() {
  for (ui::Grid* g : {&VSFlexGrid2.grid, &VSFlexGrid4.grid, &VSFlexGrid6.grid}) {
    if (g->Rows() > g->FixedRows()) g->SetRows(g->Rows() - 1);
    ui::SortGenericAscending(*g, 1, g->Cols() - 1);
    g->SetRows(g->Rows() + 1);
  }
}

void frmbcde::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command2_Click(); }, [&] { Command2_Click(); });
}

void frmbcde::Command2_Click() {
  if (!MayClose()) return;
  if (host()) host()->Unload(*this);
}

std::vector<std::string> frmbcde::EntryOf(int tab) const {
  std::vector<std::string> entry;
  auto boxes = [&](std::initializer_list<const ui::Control*> controls) {
    for (const ui::Control* c : controls) entry.push_back(c->Text());
  };
  auto cells = [&](const ui::Grid& g, int fromCol, int toCol) {
    for (int r = 1; r < g.Rows(); ++r)
      for (int c = fromCol; c <= toCol && c < g.Cols(); ++c) entry.push_back(g.TextMatrix(r, c));
  };
  if (tab == 0) boxes({&Text1, &Text2, &Combo1, &Text3});
  if (tab == 1) {
    boxes({&Text4, &Text5, &Combo2, &Text6});
    cells(VSFlexGrid5.grid, 3, 3);
  }
  if (tab == 2) {
    boxes({&Text7, &Text8, &Combo3, &Text9});
    cells(VSFlexGrid7.grid, 0, 3);
  }
  return entry;
}

bool frmbcde::EntryEdited(int tab) const {
  return tab >= 0 && tab < 3 && EntryOf(tab) != entryTaken_[tab];
}

bool frmbcde::MayDropEntry(int tab) {
  if (!EntryEdited(tab)) return true;
  static const char* const kWhat[] = {"本补充材料", "本补充机械", "本补充定额"};
  switch (app_.host.MsgBox(std::string(kWhat[tab]) + "已改变，是否生效？",
                           ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, "信息提示")) {
    case ui::MsgAnswer::Yes:
      if (SSTab1.Tab() != tab) SSTab1.SetTab(tab);
      return ApplyTab(tab);
    case ui::MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

bool frmbcde::MayClose() {
  for (int tab = 0; tab < 3; ++tab)
    if (!MayDropEntry(tab)) return false;
  return true;
}

void frmbcde::SSTab1_Click() {
  ui::Quietly([&] {
    Command1.SetVisible(true);
    Command4.SetVisible(true);
    Command5.SetVisible(false);
    Command9.SetVisible(false);
    Command10.SetVisible(false);
    switch (SSTab1.Tab()) {
      case 0:
        SetCaption("补充材料  代号必须在1～1000之间");
        Command3.SetVisible(false);
        Command4.SetEnabled(false);
        break;
      case 1:
        SetCaption("补充机械  代号必须在1000～9999之间");
        Command3.SetVisible(false);
        Command4.SetEnabled(false);
        break;
      case 2:
        SetCaption("补充定额  代号必须大于500000～600000");
        Command3.SetVisible(true);
        Command4.SetEnabled(false);
        Command5.SetVisible(true);
        Command9.SetVisible(true);
        Command10.SetVisible(Text10.Visible());
        break;
      case 3:
      case 4:
        SetCaption(SSTab1.Tab() == 3 ? "补充定额"
                                     : "补充定额  工料代号1～1000、机械代号1001～9999");
        for (ui::CommandButton* b : {&Command1, &Command3, &Command4, &Command5})
          b->SetVisible(false);
        break;
      default:
        break;
    }
  });
}
