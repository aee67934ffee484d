// The material price calculator: layout, loading, tabs, resize, keys and the
// quarry quota tree.

#include "prices/frmcldjjs.h"

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/shown_figure.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "quota/library_cache.h"

namespace prices {

DeliveredPrice ComputeDeliveredPrice(double original, double grossWeight, double rate,
                                     double distance, double handlingPrice, double handlings,
                                     double other, double lossRate, double storageRate,
                                     double packaging) {
  DeliveredPrice d{};
  d.unitFreight = grossWeight * (rate * distance + handlingPrice * handlings + other);
  d.priceAndFreight = original + d.unitFreight;
  d.loss = lossRate * d.priceAndFreight / 100;
  d.storage = storageRate * (d.priceAndFreight + d.loss) / 100;
  d.budget = d.priceAndFreight + d.loss + d.storage - packaging;
  return d;
}

double RoundTo3(double x) {
  return vb::Int(x * 1000 + 0.5) / 1000;
}
double RoundTo2(double x) {
  return vb::Int(x * 100 + 0.5) / 100;
}

std::string PlainNumber(double v) {
  std::string s = vb::CStr(v);
  if (s.rfind(".", 0) == 0) return "0" + s;
  if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
  return s;
}

bool WeightsSumToOne(double sum) {
  return std::fabs(sum - 1) <= 1e-9;
}

WeightedFreight ComputeWeightedFreight(const std::vector<FreightRow>& rows) {
  double d = 0, k = 0, o = 0, f = 0, h = 0;
  for (const FreightRow& r : rows) {
    d += r.weight * r.distance;
    k += r.weight * r.handlings;
    o += r.weight * r.other;
    f += r.weight * (r.rate * r.distance + r.increase * (r.rate * r.distance) / 100);
    h += r.handlingPrice * r.handlings * r.weight;
  }
  return {d != 0 ? f / d : 0, d, k != 0 ? h / k : 0, k, o};
}

QuarryPrice ComputeQuarryPrice(double labour, double total, double ratePercent, double altitude,
                               double other, double quantity) {
  QuarryPrice q{};
  q.siteExpenses = vb::Int(ratePercent * labour + 0.5001) / 100;
  const double g = total + q.siteExpenses + altitude + other;
  q.price = vb::Int(g * quantity * 100 + 0.5001) / 100;
  return q;
}

void ShowMaterialCalculator(App& app) {
  frmcldjjs form(app);
  app.host.ShowModal(form);
  if (form.IsLoaded()) app.host.Unload(form);
}

std::string WithoutSeparators(std::string_view text) {
  std::string s(text);
  for (const char* sep : {"|", "┊", ",", "，"}) s = vb::Replace(s, sep, "");
  return vb::Trim(s);
}

std::string HeaderField(const ui::Grid& g, int headerRow, int col) {
  return vb::Replace(vb::Replace(g.TextMatrix(headerRow, col), "\n", ""), " ", "");
}

}  // namespace prices

namespace {

using namespace prices;

void Heads(ui::Grid& g, int row, std::initializer_list<const char*> texts) {
  int c = 0;
  for (const char* t : texts) g.SetTextMatrix(row, c++, t);
}

void Widths(ui::Grid& g, std::initializer_list<int> widths) {
  int c = 0;
  for (int w : widths) g.SetColWidth(c++, w);
}

void CommonLook(ui::Grid& g) {
  g.SetFontName("宋体");
  g.SetFontSize(9);
  g.SetSelectionMode(ui::SelectionMode::Free);
  g.SetBackColorBkg(0xE0E0E0);
}

}  // namespace

frmcldjjs::frmcldjjs(App& app) : Form("frmcldjjs"), app_(app) {
  SetCaption("材料单价计算");
  SetBorderStyle(2);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetMinButton(false);
  Move(0, 0, 8130, 5955);

  SSTab1.Move(60, 60, 7935, 5015);
  const char* tabs[] = {"材料单价", "自采材料", "运输费用", "原价计算"};
  for (int i = 0; i < 4; ++i) SSTab1.SetTabCaption(i, tabs[i]);
  VSFlexGrid1.Move(120, 420, 7695, 4415);
  VSFlexGrid1.SetToolTipText("原材料采保费率2%，半成品成品1%");
  VSFlexGrid2.Move(120, 420, 7695, 2507);
  VSFlexGrid2.SetToolTipText("请通过列表框添加材料，定额可直接修改，最多396行。");
  TreeView1.Move(120, 2987, 3967, 1988);
  TreeView1.SetToolTipText("请选定 第八章采集及加工");
  TreeView1.SetImageList("ImageList1");
  // The quarry quota tree: root, chapters, sections, each with its selected picture.
  for (int i = 1; i <= 6; ++i)
    SetImagePicture("ImageList1:" + std::to_string(i),
                    ui::ImagePicture::Drawing(i <= 2 ? "tree-project" : i <= 4 ? "tree-heading" : "tree-level1"));
  List1.Move(4127, 2987, 3768, 1988);
  List1.SetToolTipText("双击选定定额");
  VSFlexGrid3.Move(120, 420, 7695, 2507);
  List2.Move(120, 2987, 6615, 1988);
  List2.SetToolTipText("双击为选定本运输方案");
  VSFlexGrid4.Move(120, 420, 7695, 2507);
  List3.Move(120, 2987, 6615, 1988);
  List3.SetToolTipText("双击为选定本原价方案");
  struct Button {
    ui::CommandButton& b;
    const char* caption;
    const char* tip;
    int top;
  };
  const Button side[] = {
      {Command3, "删除本行", "删除本选定的行", 2987},
      {Command6, "采用运价", "采用本材料的运价", 3362},
      {Command5, "查找方案", "查找运输费用方案", 4202},
      {Command8, "保存方案", "保存本运输费用方案", 4577},
      {Command7, "删除本行", "删除本选定的行", 2987},
      {Command9, "采用原价", "采用本材料的原价", 3362},
      {Command10, "查找方案", "查找原价计算方案", 4202},
      {Command11, "保存方案", "保存本原价计算方案", 4577},
  };
  for (const Button& s : side) {
    s.b.SetCaption(s.caption);
    s.b.SetToolTipText(s.tip);
    s.b.Move(6840, s.top, 975, 375);
  }
  for (ui::Label* l : {&Label2, &Label3}) {
    l->SetCaption("点击材料单价确定代号");
    l->SetForeColor(0x800000);  // dark blue
    l->SetWordWrap(true);
    l->Move(6840, 3737, 975, 465);  // two lines between the buttons
  }
  Combo1.Move(120, 5160, 3000, 300);
  Combo1.SetStyle(2);
  Label1.SetCaption("现场经费(%)＝");
  Label1.Move(3240, 5220, 1260, 255);
  Text1.Move(4500, 5180, 700, 300);
  Text1.SetToolTipText("一般本费率为：15%，不要设为0。");
  Command1.SetCaption("删除");
  Command1.SetToolTipText("删除本选定的行");
  Command1.Move(5340, 5120, 700, 375);
  Command4.SetCaption("采用");
  Command4.SetToolTipText("采用本材料单价");
  Command4.Move(6090, 5120, 700, 375);
  Command2.SetCaption("确定");
  Command2.Move(6840, 5120, 975, 375);

  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command6.Click.connect([this] { Command6_Click(); });
  Command8.Click.connect([this] { Command8_Click(); });
  Command7.Click.connect([this] { Command7_Click(); });
  Command9.Click.connect([this] { Command9_Click(); });
  Command10.Click.connect([this] { Command10_Click(); });
  Command11.Click.connect([this] { Command11_Click(); });
  TreeView1.NodeClick.connect([this](ui::Node& n) { TreeView1_NodeClick(n); });
  List1.DblClick.connect([this] { List1_DblClick(); });
  List2.DblClick.connect([this] { List2_DblClick(); });
  List3.DblClick.connect([this] { List3_DblClick(); });

  auto& g1 = DeliveredGrid();
  auto editable1 = [&g1] {
    const int c = g1.Col(), r = g1.Row();
    g1.SetEditable(r >= 2 && r < g1.Rows() - 1 && c != dlv::Name && c != dlv::Code &&
                   c != dlv::Unit && c != dlv::BudgetPrice);
    g1.SetComboList(c == dlv::Transport ? kTransportModes : "");
  };
  g1.Click.connect([this, editable1] {
    editable1();
    VSFlexGrid1_Click();
  });
  g1.AfterRowColChange.connect([this, editable1](int, int, int, int) {
    editable1();
    ui::Quietly([&] { Bg1yd(); });
  });
  g1.AfterEdit.connect([this](int r, int c) { VSFlexGrid1_AfterEdit(r, c); });
  // Numbers no Double holds are refused in the cell; the header names the field.
  const auto field = [](ui::Grid& g, int headerRow, std::vector<int> texts) {
    return [&g, headerRow, texts = std::move(texts)](int, int c) {
      if (std::find(texts.begin(), texts.end(), c) != texts.end()) return std::string();
      return prices::HeaderField(g, headerRow, c);
    };
  };
  ui::GuardNumberCells(
      g1, app_.host, field(g1, 1, {dlv::Name, dlv::Code, dlv::Unit, dlv::Supply, dlv::Transport}));
  ui::GuardNumberCells(QuarryGrid(), app_.host, field(QuarryGrid(), 1, {sq::Name, sq::Unit}));
  ui::GuardNumberCells(FreightGrid(), app_.host, field(FreightGrid(), 0, {1, 2}));
  ui::GuardNumberCells(SupplyGrid(), app_.host, field(SupplyGrid(), 0, {1}));

  auto& g2 = QuarryGrid();
  auto editable2 = [&g2] {
    const int c = g2.Col();
    g2.SetEditable(c == sq::Quantity || c >= sq::Altitude);
  };
  g2.Click.connect(editable2);
  g2.AfterRowColChange.connect([editable2](int, int, int, int) { editable2(); });
  g2.AfterEdit.connect([this](int r, int c) { VSFlexGrid2_AfterEdit(r, c); });

  auto& g3 = FreightGrid();
  g3.Click.connect([&g3] {
    g3.SetEditable(vb::Val(g3.TextMatrix(1, 0)) > 0);
    g3.SetComboList(g3.Col() == 2 ? kTransportModes : "");
  });
  g3.AfterRowColChange.connect([this, &g3](int, int, int r, int c) {
    g3.SetComboList(c == 2 ? kTransportModes : "");
    ui::Quietly([&] { AddRowAfterLast(g3, r, {1, 2, 3, 9}); });
  });
  g3.AfterEdit.connect([this](int r, int c) { VSFlexGrid3_AfterEdit(r, c); });

  auto& g4 = SupplyGrid();
  g4.Click.connect([&g4] { g4.SetEditable(vb::Val(g4.TextMatrix(1, 0)) > 0); });
  g4.AfterRowColChange.connect([this, &g4](int, int, int r, int) {
    ui::Quietly([&] { AddRowAfterLast(g4, r, {1, 2, 3}); });
  });
  g4.AfterEdit.connect([this](int r, int c) { VSFlexGrid4_AfterEdit(r, c); });
}

void frmcldjjs::MarkModified() {
  app_.pub.ProjectModified = 1;
}

void frmcldjjs::LayOutDeliveredGrid() {
  auto& g = DeliveredGrid();
  g.Clear();
  g.SetCols(dlv::Cols);
  g.SetRows(3);
  g.SetFixedRows(2);
  g.SetFixedCols(1);
  CommonLook(g);
  g.SetWordWrap(true);
  const char* freight = "运   杂   费";
  const char* sum = "原价运费合\n计（元）";
  Heads(g, 0, {"序号",          "规格名称",     "代号",         "单位",         "原价(元)",
               freight,         freight,        freight,        freight,        freight,
               freight,         freight,        freight,        freight,        sum,
               "场外运输损耗",  "场外运输损耗", "采购及保管费", "采购及保管费", "包装品回收价值",
               "预算单价（元）"});
  Heads(g, 1, {"序号",          "规格名称",    "代号",       "单位",          "原价(元)",
               "供应地点",      "运输方式",    "毛重系数",   "运价(元/t.km)", "运距(Km)",
               "装卸单价",      "装卸次数",    "其他费用",   "单位运费(元)",  sum,
               "费 率（%）",    "金 额（元）", "费 率（%）", "金 额（元）",   "包装品回收价值",
               "预算单价（元）"});
  // Wider than the headers' own widths where the view, which shows a header
  // on one line, would cut them.
  Widths(g, {300, 1800, 600,  400,  900,  900,  900,  900,  1300, 900, 900,
             900, 900,  1200, 1500, 1000, 1000, 1000, 1000, 1400, 1300});
  g.SetDefaultRowHeight(250);
  for (int r = 0; r < g.Rows(); ++r) g.SetRowHeight(r, 250);
  g.SetRowHeight(1, 500);
  for (int c : {0, 2, 3}) g.SetColAlignment(c, 4);
  for (int c = 0; c < dlv::Cols; ++c) g.SetMergeCol(c, true);
  g.SetMergeRow(0, true);
  g.SetMergeCells(5);  // the header rows only
  g.SetCellAlignment(0, 0, 1, dlv::Cols - 1, 4);
}

void frmcldjjs::LayOutQuarryGrid() {
  auto& g = QuarryGrid();
  g.Clear();
  g.SetCols(12);
  g.SetRows(3);
  g.SetFixedRows(2);
  g.SetFixedCols(1);
  CommonLook(g);
  g.SetWordWrap(true);
  const char* qty = "工程\n数量";
  Heads(g, 0,
        {"序号", "定额号", qty, "材料规格名称", "代号", "单位", "料场单价(元)", "现场经费(元)",
         "高原施工", "其他费", "1,甲类工", "1,甲类工"});
  Heads(g, 1,
        {"序号", "定额号", qty, "材料规格名称", "代号", "单位", "料场单价(元)", "现场经费(元)",
         "增加费(元)", "用(元)", "定额", "金额"});
  Widths(g, {500, 800, 500, 1400, 600, 500, 1200, 1200, 1000, 800, 800, 800});
  for (int c : {0, 1, 2, 4, 5}) g.SetColAlignment(c, 4);
  for (int c = 0; c <= 7; ++c) g.SetMergeCol(c, true);
  g.SetMergeRow(0, true);
  g.SetMergeCells(5);  // the header rows only
  g.SetCellAlignment(0, 0, 1, g.Cols() - 1, 4);
}

void frmcldjjs::Bg3csh() {
  ui::Quietly([&] {
    auto& g = FreightGrid();
    g.Clear();
    g.SetCols(10);
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    CommonLook(g);
    Heads(g, 0,
          {"代号", "起讫地点", "运输工具", "运价(元/t.km)", "运距(km)", "装卸费单价", "装卸次数",
           "其他费用", "运价增加(%)", "加权系数"});
    // The view shows headers on one line: wide enough to read them.
    Widths(g, {450, 1400, 900, 1300, 900, 1100, 900, 900, 1100, 900});
    g.SetRowHeight(0, 400);
    g.SetWordWrap(true);
    g.SetColAlignment(0, 4);
    g.SetCellAlignment(0, 0, 0, 9, 4);
  });
}

void frmcldjjs::LayOutSupplyGrid() {
  auto& g = SupplyGrid();
  g.Clear();
  g.SetCols(4);
  g.SetRows(2);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  CommonLook(g);
  Heads(g, 0, {"代号", "供应地点", "供应价(元)", "加权系数"});
  Widths(g, {450, 2000, 1200, 1200});
  g.SetRowHeight(0, 400);
  g.SetColAlignment(0, 4);
  g.SetCellAlignment(0, 0, 0, 3, 4);
}

// A delivered price reads across the whole grid, from 原价 through 运杂费 to
// 预算单价: the window opens wide enough to show every column, as far as the
// screen allows, its layout keeping the grid 435 twips narrower than itself.
void frmcldjjs::WidenToShowDeliveredPrices() {
  const ui::Grid& g = DeliveredGrid();
  int columns = 0;
  for (int c = 0; c < g.Cols(); ++c) columns += std::max(0, g.ColWidth(c));
  constexpr int kScrollBarAndFrame = 360;
  int width = columns + kScrollBarAndFrame + 435;
  if (const int screen = app_.host.ScreenWidth(); screen > 0) width = std::min(width, screen);
  if (width > Width()) SetWidth(width);
}

void frmcldjjs::Form_Load() {
  SSTab1.SetTab(0);
  VSFlexGrid1.SetVisible(true);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&VSFlexGrid2, &VSFlexGrid3, &VSFlexGrid4, &TreeView1,
                                           &List1, &Command5, &Command8, &Command10, &Command11})
    c->SetVisible(false);
  LayOutDeliveredGrid();
  WidenToShowDeliveredPrices();
  LayOutQuarryGrid();
  Bg3csh();
  LayOutSupplyGrid();
  loadFailed_ = true;  // until every record is in
  ui::Trap(app_.host, "在启动材料单价和自采材料单价计算时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             FillMaterialChoice();
             LoadDeliveredRows();
             BuildQuotaTree();
             Text1.SetText("");
             if (app_.pub.SelfQuarriedParameter != 0)
               Text1.SetText(vb::CStr(app_.pub.SelfQuarriedParameter));
             LoadQuarryRows();
             loadFailed_ = false;
           });
  SSTab1_Click();
}

void frmcldjjs::FillMaterialChoice() {
  const auto& p = app_.pub;
  Combo1.Clear();  // a drop-down list: its text is empty with no item chosen
  auto& prices = app_.Frmysdj().MaterialPriceGrid();
  for (int r = 1; r < prices.Rows(); ++r) {
    const double code = vb::Val(prices.TextView(r, mat::Code));
    if (code <= 10 || code > 1000) continue;
    const int k = vb::CInt16(code);
    const std::string unit = vb::Trim(p.ResourceUnit[k]);
    if (unit == "元" || unit == "%" || unit == "％") continue;
    Combo1.AddItem(vb::CStr(code) + ",  " + p.ResourceName[k]);
  }
}

void frmcldjjs::LoadDeliveredRows() {
  auto& p = app_.pub;
  auto& g = DeliveredGrid();
  for (int code = 10; code <= 1000; ++code) {
    if (p.MaterialPriceRecord[code].empty()) continue;
    p.CurrentLine = p.MaterialPriceRecord[code];
    modpubvar::SplitPriceLine25(app_);
    int row = 2;
    while (row < g.Rows() && !g.TextView(row, dlv::Name).empty()) ++row;
    if (row >= g.Rows()) g.SetRows(row + 1);
    for (int i = 1; i <= 20; ++i) g.SetTextMatrix(row, i - 1, vb::Trim(p.LineFields[i]));
    g.SetTextMatrix(row, dlv::BudgetPrice, ui::ShownFigure(p.LineFields[21], [](double budget) {
                      return budget == 0 ? std::string() : vb::CStr(budget);
                    }));
    g.SetRows(g.Rows() + 1);
  }
}

void frmcldjjs::Form_Resize() {
  ui::Quietly([&] {
    const int w = Width(), h = Height();
    ui::TabStrip& t = SSTab1;
    if (w - 1290 > 0) Command2.SetLeft(w - 1290);
    if (h - 940 > 0) t.SetHeight(h - 940);
    if (w - 195 > 0) t.SetWidth(w - 195);
    if (t.Width() - 240 > 0) VSFlexGrid1.SetWidth(t.Width() - 240);
    if (t.Height() - 600 > 0) VSFlexGrid1.SetHeight(t.Height() - 600);
    VSFlexGrid2.SetWidth(VSFlexGrid1.Width());
    VSFlexGrid2.SetHeight(t.Height() / 2);
    List1.SetTop(VSFlexGrid2.Top() + VSFlexGrid2.Height() + 60);
    if (t.Height() - List1.Top() - 40 > 0) List1.SetHeight(t.Height() - List1.Top() - 40);
    TreeView1.SetTop(List1.Top());
    TreeView1.SetHeight(List1.Height());
    TreeView1.SetWidth(t.Width() / 2);
    List1.SetLeft(TreeView1.Width() + 160);
    if (t.Width() - List1.Left() - 40 > 0) List1.SetWidth(t.Width() - List1.Left() - 40);
    VSFlexGrid3.SetWidth(VSFlexGrid2.Width());
    VSFlexGrid3.SetHeight(VSFlexGrid2.Height());
    List2.SetTop(List1.Top());
    List2.SetHeight(List1.Height());
    if (t.Width() - 1320 > 0) List2.SetWidth(t.Width() - 1320);
    Command3.SetTop(List2.Top());
    Command6.SetTop(Command3.Top() + 375);
    // The view's tab pages begin below their tab row: a little less room
    // between the button pairs keeps the last one on the page.
    Command5.SetTop(Command6.Top() + 840);
    Command8.SetTop(Command5.Top() + 375);
    if (t.Width() - 1095 > 0) Command3.SetLeft(t.Width() - 1095);
    for (ui::Control* c :
         {static_cast<ui::Control*>(&Command6), static_cast<ui::Control*>(&Command5),
          static_cast<ui::Control*>(&Command8), static_cast<ui::Control*>(&Label2)})
      c->SetLeft(Command3.Left());
    Label2.SetTop(Command6.Top() + 420);
    VSFlexGrid4.SetWidth(VSFlexGrid1.Width());
    VSFlexGrid4.SetHeight(VSFlexGrid3.Height());
    List3.SetTop(List2.Top());
    List3.SetWidth(List2.Width());
    List3.SetHeight(List2.Height());
    const ui::CommandButton* from[] = {&Command3, &Command6, &Command5, &Command8};
    ui::CommandButton* to[] = {&Command7, &Command9, &Command10, &Command11};
    for (int i = 0; i < 4; ++i) {
      to[i]->SetTop(from[i]->Top());
      to[i]->SetLeft(Command3.Left());
    }
    Label3.SetTop(Label2.Top());
    Label3.SetLeft(Label2.Left());
    Command1.SetTop(t.Height() + 105);
    Command2.SetTop(Command1.Top());
    Command4.SetTop(Command1.Top());
    Combo1.SetTop(Command1.Top() + 40);
    Label1.SetTop(Combo1.Top() + 60);
    Text1.SetTop(Combo1.Top() + 20);
  });
}

void frmcldjjs::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(keyAscii, {}, [&] {
    if (host()) host()->Unload(*this);
  });
}

void frmcldjjs::SSTab1_Click() {
  ui::Quietly([&] {
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Command3, &Command5, &Command6, &Command8, &Command7,
                                             &Command9, &Command10, &Command11})
      c->SetVisible(false);
    const std::string tab = SSTab1.TabCaption(SSTab1.Tab());
    const bool delivered = tab == "材料单价", quarry = tab == "自采材料";
    const bool freight = tab == "运输费用", supply = tab == "原价计算";
    VSFlexGrid1.SetVisible(delivered);
    VSFlexGrid2.SetVisible(quarry);
    TreeView1.SetVisible(quarry);
    List1.SetVisible(quarry);
    VSFlexGrid3.SetVisible(freight);
    VSFlexGrid4.SetVisible(supply);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Combo1, &Label1, &Text1, &Command1, &Command4})
      c->SetVisible(delivered || quarry);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Command3, &Command5, &Command6,
                                                              &Command8, &List2, &Label2})
      c->SetVisible(freight);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Command7, &Command9, &Command10,
                                                              &Command11, &List3, &Label3})
      c->SetVisible(supply);
    auto hint = [](ui::Grid& g, ui::Label& l) {
      l.SetCaption(vb::Val(g.TextView(1, 0)) != 0 ? "加权系数之和需等于1" : "点击材料单价确定代号");
    };
    if (freight) hint(FreightGrid(), Label2);
    if (supply) hint(SupplyGrid(), Label3);
  });
}

bool frmcldjjs::EstimateStage() const {
  const std::string stage = vb::Trim(app_.pub.InvestmentType);
  return stage == "概算项目" || stage == "可行性研究估算";
}

std::string frmcldjjs::QuotaNamePath() const {
  return EstimateStage() ? "sysdata\\gsjzde\\gsjzmc.dpp" : "sysdata\\ysjzde\\ysjzmc.dpp";
}

// An estimate project's quotas are in the estimate library's data file.
std::string frmcldjjs::QuotaDataPath() const {
  return EstimateStage() ? "sysdata\\gsjzde\\gsjzsj.dpp" : "sysdata\\ysjzde\\ysjzsj.dpp";
}

void frmcldjjs::BuildQuotaTree() {
  List1.Clear();
  TreeView1.Clear();
  const bool estimate = EstimateStage();
  TreeView1.Add("ysd", estimate ? "建概定额" : "建预定额", "1", "2");
  const auto path = app_.Libraries().PathOf(QuotaNamePath());
  std::vector<std::string> lines;
  if (!std::filesystem::exists(path)) {
    const auto u8 = path.u8string();
    app_.host.MsgBox("文件：" + std::string(u8.begin(), u8.end()) + "  不存在，请重新安装本软件。",
                     ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
    return;
  }
  const auto read = textfile::ReadFile(path, lines);
  if (!read) throw vb::RuntimeError(read.message);
  std::string chapter = "ysd";
  int next = 0;
  for (const std::string& line : lines) {
    const double v = vb::Val(line);
    if (v >= 10000 && std::fmod(v, 10000) == 0) {
      chapter = "z" + std::to_string(++next);
      TreeView1.Add("ysd", ui::Relation::Child, chapter, line, "3", "4");
    } else if (v <= 20) {
      // A section before the first chapter hangs under the root.
      TreeView1.Add(chapter, ui::Relation::Child, "j" + std::to_string(++next), line, "5", "6");
    }
  }
  for (int i = 1; i < TreeView1.Count(); ++i) {
    ui::Node& n = TreeView1.Nodes(i);
    if (vb::Val(n.Text()) == 20000) TreeView1.SetSelectedItem(&n);
  }
  // The chosen chapter shows its sections.
  TreeView1.Nodes(1).SetExpanded(true);
  if (ui::Node* chosen = TreeView1.SelectedItem()) chosen->SetExpanded(true);
}
