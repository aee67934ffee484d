// The budget unit price window: layout, set-up, tabs, keys and the two list buttons.

#include "prices/frmysdj.h"
#include "prices/price_figures.h"

#include <exception>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/splitters.h"
#include "common/window_requests.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "prices/frmfsd.h"
#include "prices/frmrgysdj.h"
#include "prices/frmylccsy.h"
#include "project/calc_row.h"
#include "project/calc_screening.h"
#include "quota/library_cache.h"
#include "quota/supplementary_files.h"

namespace {

using namespace prices;

constexpr const char* kCrLf = "\r\n";

void Header(ui::Grid& g, int row, std::initializer_list<const char*> texts) {
  int c = 0;
  for (const char* t : texts) g.SetTextMatrix(row, c++, t);
}

void Widths(ui::Grid& g, std::initializer_list<int> widths) {
  int c = 0;
  for (int w : widths) g.SetColWidth(c++, w);
}

void CommonLook(ui::Grid& g, int headerRows) {
  g.SetFontName("宋体");
  g.SetFontSize(9);
  g.SetFixedRows(headerRows);
  g.SetFixedCols(1);
  g.SetBackColorBkg(0xE0E0E0);
  g.SetSelectionMode(ui::SelectionMode::Free);
  g.SetEditable(false);
  for (int r = 0; r < headerRows; ++r) g.SetRowHeight(r, 300);
}

// A request for a window another part of the program provides.
void RequestWindow(App& app, const char* name) {
  app.Frmzhuct().Windows.Request(name, shell::WindowShow::Modal);
}

}  // namespace

namespace prices {

double MachineShiftPrice(double roadFee, double firstClass, double factor, double secondClass) {
  return calc::RoundPriceToCents(roadFee + firstClass * factor + secondClass);
}

}  // namespace prices

frmysdj::frmysdj(App& app) : Form("frmysdj"), app_(app) {
  SetCaption("预算单价");
  SetBorderStyle(2);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetMinButton(false);
  Move(0, 0, 9600, 6600);

  SSTab1.Move(0, 0, 9400, 5415);
  const char* tabs[] = {"人工材料", "机械台班", "砼砂浆", "单价文件"};
  for (int i = 0; i < 4; ++i) SSTab1.SetTabCaption(i, tabs[i]);
  VSFlexGrid1.Move(120, 480, 7955, 4815);
  VSFlexGrid1.SetToolTipText("打勾参与预算价乘系数");
  VSFlexGrid2.Move(120, 480, 9160, 4815);
  VSFlexGrid2.SetToolTipText("定额数量可修改");
  VSFlexGrid4.Move(120, 480, 9160, 4815);
  VSFlexGrid3.Move(120, 480, 7955, 4815);

  // The right column: every button of the first tab has a place of its own.
  struct Placed {
    ui::Control& c;
    const char* caption;
    const char* tip;
    int top;
  };
  const Placed right[] = {
      {Check3, "输后预算", "点击同基价,已输入预算价不与基价相同", 600},
      {Command16, "反查项目", "反查相关项目", 1020},
      {Command10, "人工单价", "", 1440},
      {Command17, "风水电价", "风水电价格计算", 1860},
      {Command9, "单价计算", "材料预算单价计算", 2280},
      {Command13, "保存单价", "保存为独立的单价文件", 2700},
      {Command11, "计算台班", "计算机械台班费", 3120},
      {Command14, "养路车船", "设置养路费及车船使用税", 3540},
      {Command15, "计算配比", "", 3960},
      {Check1, "材料价", "选定后打开即覆盖材料单价", 3600},
      {Check2, "自采价", "选定后即覆盖自采材料单价", 3960},
      {Command7, "打开", "打开其他文件的单价", 4440},
      {Command8, "采用", "采用本单价", 4920},
  };
  for (const auto& p : right) {
    p.c.SetCaption(p.caption);
    p.c.SetToolTipText(p.tip);
    p.c.Move(8240, p.top, 975, 375);
  }
  Check3.Move(8165, 600, 1050, 375);  // its box beside the buttons' column, its caption whole
  // 360 apart: each option clear of the other, so that both read and take their clicks.
  for (ui::CheckBox* c : {&Check1, &Check2}) c->SetHeight(345);
  Label3.SetCaption("工程船舶人工(元/工日)");
  Label4.SetCaption("潜水设备人工(元/工日)");
  Text3.SetToolTipText("20.05");
  Text4.SetToolTipText("35");
  for (ui::Control* c : {static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&Text3),
                         static_cast<ui::Control*>(&Label4), static_cast<ui::Control*>(&Text4)}) {
    c->SetVisible(false);
  }

  struct Bottom {
    ui::Control& c;
    const char* caption;
    const char* tip;
    int left, width;
  };
  const Bottom bottom[] = {
      {Command6, "？", "", 0, 375},
      {Command1, "用到项", "本项目用到的工料机", 480, 780},
      {Command2, "所有项", "所有的工料机", 1320, 780},
      {Command5, "参考价", "工料机预算价与基价相同", 2160, 780},
      {Label1, "不变费用调整系数", "", 3240, 1620},
      {Text1, "", "一般本系数为：1", 4920, 780},
      {Command4, "调整", "将不变费用乘系数", 5760, 780},
      {Label2, "材料预算价乘系数", "", 3240, 1620},
      {Text2, "", "", 4920, 780},
      {Command12, "调整", "材料预算价乘系数", 5760, 780},
      {Command3, "确定", "", 8240, 975},
  };
  for (const auto& b : bottom) {
    b.c.SetCaption(b.caption);
    b.c.SetToolTipText(b.tip);
    b.c.Move(b.left, 5520, b.width, 375);
  }
  Text1.SetAlignment(2);
  Text2.SetAlignment(2);

  WireEvents();
}

namespace prices {

std::string MaterialFigure(int c) {
  return std::string(c == mat::ReferencePrice ? "参考价" : c == mat::BudgetPrice ? "预算价" : "");
}

std::string MachineFigure(int c) {
  if (c == mach::BudgetPrice) return "预算价";
  if (c == mach::RoadFeeAndTax) return "养路费及车船使用税";
  if (c == mach::FirstClassQuota) return "一类费用";
  const bool quantity =
      c >= mach::FirstQuantity && c < mach::SecondClassTotal && (c - mach::FirstQuantity) % 2 == 0;
  return quantity ? "二类费用定额" : "";
}

std::string MixFigure(int c) {
  if (c < mix::FirstMaterial || c >= mix::BudgetPrice) return "";
  return (c - mix::FirstMaterial) % 2 == 0 ? "材料代号" : "定额数量";
}

}  // namespace prices

void frmysdj::WireEvents() {
  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command11.Click.connect([this] { Command11_Click(); });
  Command12.Click.connect([this] { Command12_Click(); });
  Command15.Click.connect([this] { Command15_Click(); });
  // The calculators, the reverse look-up, the road fee window and the help
  // text are other windows of the program.
  Command16.Click.connect([this] {
    auto& g = MaterialPriceGrid();
    if (g.Row() < 1) return;
    app_.pub.ReverseLookupCode = vb::CInt16(vb::Val(g.TextMatrix(g.Row(), mat::Code)));
    if (app_.pub.ReverseLookupCode > 0 && app_.pub.ReverseLookupCode < 1000)
      RequestWindow(app_, "frmfcxm");
  });
  Command10.Click.connect([this] { app_.host.ShowModal(app_.Frmrgysdj()); });
  Command9.Click.connect([this] { prices::ShowMaterialCalculator(app_); });
  Command17.Click.connect([this] {
    ui::Trap(app_.host, "在显示风水电价格计算表时出错,请再试试",
             [&] { app_.host.ShowModal(app_.Frmfsd()); });
  });
  Command14.Click.connect([this] {
    ui::Trap(app_.host, "在启动养路费及车船使用税时出错，请再试试。", "问题提示",
             ui::MsgIcon::Information, [&] {
               SSTab1.SetTab(1);
               app_.host.ShowModal(app_.Frmylccsy());
             });
  });
  Command6.Click.connect([this] {
    app_.Frmzhuct().Windows.Request(
        {"frmsuom", shell::WindowShow::Modal, "", "", {{"Text1.Visible", true}}});
  });
  Command13.Click.connect([this] { Command13_Click(); });
  Command7.Click.connect([this] { Command7_Click(); });
  Command8.Click.connect([this] { Command8_Click(); });

  auto& g1 = MaterialPriceGrid();
  // A price no Double holds is refused in the cell, before any rule sees it.
  ui::GuardNumberCells(g1, app_.host, [](int, int c) { return MaterialFigure(c); });
  ui::GuardNumberCells(MachinePriceGrid(), app_.host, [](int, int c) { return MachineFigure(c); });
  ui::GuardNumberCells(MixPriceGrid(), app_.host, [](int, int c) {
    return std::string(MixFigure(c) == "定额数量" ? "定额数量" : "");
  });
  ui::GuardNumberCells(PriceFileGrid(), app_.host, [](int, int c) {
    return std::string(c == pf::BudgetPrice ? "预算价" : "");
  });
  g1.AfterEdit.connect([this](int r, int) { VSFlexGrid1_AfterEdit(r); });
  g1.KeyPress.connect([this](int& k) { VSFlexGrid1_KeyPress(k); });
  g1.KeyDownEdit.connect([this](int, int, int& k, int) { VSFlexGrid1_KeyDownEdit(k); });
  g1.Click.connect([this] { VSFlexGrid1_Click(); });
  g1.DblClick.connect([this] { VSFlexGrid1_DblClick(); });
  WireMarks(g1, 1, "在移动表格1时出错，请再试试。", "在移动表格1时出错，请再试试。",
            [&g1](int, int c) {
              // The code names the row's resource and the boxes toggle by a click.
              g1.SetEditable(c != mat::Code && c != mat::Participates && c != mat::MainMaterial);
            });

  auto& g2 = MachinePriceGrid();
  g2.AfterEdit.connect([this](int, int) { VSFlexGrid2_AfterEdit(); });
  g2.Click.connect([this] { VSFlexGrid2_Click(); });
  WireMarks(g2, 2, "在移动表格2时出错，请再试试。", "在移动表格2时出错，请再试试。",
            [&g2](int r, int c) {
              if (r < 2) return g2.SetEditable(false);
              const std::string unit = vb::Trim(g2.TextMatrix(r, mach::Unit));
              const bool byUnit = unit == "%" || unit == "％" || unit == "元";
              const bool quantity = c >= mach::FirstQuantity && c < mach::SecondClassTotal &&
                                    (c - mach::FirstQuantity) % 2 == 0;
              const bool open = c == mach::Name || c == mach::RoadFeeAndTax ||
                                c == mach::FirstClassQuota || quantity;
              const int code = vb::CLng(vb::Val(g2.TextMatrix(r, mach::Code)));
              g2.SetEditable(code > 0 && (byUnit ? c == mach::BudgetPrice : open));
            });
  g2.DblClick.connect([this, &g2] {
    if (g2.Col() != mach::Code) return Subjxtbzc();
    ui::Quietly([&] {
      const int16_t code = vb::CInt16(vb::Val(g2.TextMatrix(g2.Row(), mach::Code)));
      app_.pub.ReverseLookupCode = code;
      if (code >= 1000 && code < 10000) RequestWindow(app_, "frmfcxm");
    });
  });

  auto& g4 = MixPriceGrid();
  g4.Click.connect([this] { VSFlexGrid4_Click(); });
  WireMarks(g4, 1, "在移动混凝土砂浆配合比表格时出错，请再试试。", "在移动表格4时出错，请再试试。",
            [&g4](int r, int c) {
              const double code = vb::Val(g4.TextMatrix(r, mix::Code));
              const bool quantity = c > mix::FirstMaterial && c < mix::BudgetPrice &&
                                    (c - mix::FirstMaterial) % 2 == 1;
              g4.SetEditable(r >= 1 && code > 0 && code < 1000 && quantity);
            });
  g4.DblClick.connect([this] { Subhntzc(); });
  // Only the previewed budget prices can be changed before they are adopted.
  auto& g3 = PriceFileGrid();
  WireMarks(g3, 1, nullptr, "在移动表格3时出错，请再试试。", [&g3](int r, int c) {
    g3.SetEditable(r >= 1 && c == pf::BudgetPrice && vb::Val(g3.TextMatrix(r, pf::Code)) > 0);
  });
  g3.KeyPress.connect([&g3](int& k) {
    if (g3.Col() == pf::BudgetPrice && (k < '0' || k > '9')) k = 0;
  });
  g3.KeyDownEdit.connect([&g3](int, int, int& k, int) {
    if (k != 13 || g3.Row() + 1 >= g3.Rows() - 1) return;
    // A refused price keeps the editor and has said so once: the Enter is spent.
    if (!g3.EndEdit(true)) {
      k = 0;
      return;
    }
    g3.SetRow(g3.Row() + 1);
  });
  WireMenus();
}

// Entering a cell decides whether it may be edited and shows the current row
// and column in colour; leaving it gives the cells back their own colours. A
// failure shows the grid's message (none: silently), and the grid stays where
// the person moved it.
void frmysdj::WireMarks(ui::Grid& g, int headerRows, const char* entering, const char* leaving,
                        std::function<void(int, int)> editable) {
  const auto trapped = [this](const char* message, const std::function<void()>& body) {
    if (message)
      ui::Trap(app_.host, message, "问题提示", ui::MsgIcon::Information, body);
    else
      ui::Quietly(body);
  };
  g.BeforeRowColChange.connect([&g, headerRows, leaving, trapped](int r, int c, int, int, bool&) {
    trapped(leaving, [&] {
      if (r < headerRows || r > g.Rows() - 1 || c < 0) return;
      g.SetCellBackColor(r, 1, r, g.Cols() - 1, 0);
      g.SetCellBackColor(r, 0, 0);
      for (int h = 0; h < headerRows; ++h) g.SetCellBackColor(h, c, 0);
    });
  });
  g.AfterRowColChange.connect(
      [&g, headerRows, entering, trapped, editable](int, int, int r, int c) {
        trapped(entering, [&] {
          editable(r, c);
          if (r < headerRows || r > g.Rows() - 1 || c < 0) return;
          g.SetCellBackColor(r, 1, r, g.Cols() - 1, kRowHighlight);
          g.SetCellBackColor(r, 0, kHeaderHighlight);
          for (int h = 0; h < headerRows; ++h) g.SetCellBackColor(h, c, kHeaderHighlight);
        });
      });
}

void frmysdj::LayOutGrids() {
  auto& g1 = MaterialPriceGrid();
  g1.Clear();
  g1.SetCols(mat::Cols);
  g1.SetRows(5);
  CommonLook(g1, 1);
  Widths(g1, {500, 1700, 500, 700, 960, 960, 500, 500});  // "参考价(元)" whole
  const int a1[] = {4, 1, 4, 4, 7, 7, 4, 4};
  for (int c = 0; c < mat::Cols; ++c) g1.SetColAlignment(c, a1[c]);
  Header(g1, 0, {"序号", "人工材料名称", "代号", "单位", "参考价(元)", "预算价(元)", "参与", "主材"});
  g1.SetCellAlignment(0, 0, 0, mat::Cols - 1, 4);

  auto& g2 = MachinePriceGrid();
  g2.Clear();
  g2.SetCols(mach::Cols);
  g2.SetRows(6);
  CommonLook(g2, 2);
  g2.SetWordWrap(true);
  // Wide enough for the headers, which the view shows on one line.
  Widths(g2, {500, 2500, 600, 600, 900, 900, 1700, 1100, 1100});
  for (int c = 9; c <= 24; ++c) g2.SetColWidth(c, 800);
  g2.SetColWidth(mach::SecondClassTotal, 1500);
  for (int c = 0; c < mach::Cols; ++c) g2.SetColAlignment(c, c == 1 ? 1 : (c <= 3 ? 4 : 7));
  const char* heads[] = {"序号", "机械规格名称", "代号", "单位", "参考价", "预算价", "养路费及车船使用税"};
  for (int c = 0; c < 7; ++c) {
    g2.SetTextMatrix(0, c, heads[c]);
    g2.SetTextMatrix(1, c, heads[c]);
    g2.SetMergeCol(c, true);
  }
  g2.SetTextMatrix(0, 7, "一类费用(元)");
  g2.SetTextMatrix(0, 8, "一类费用(元)");
  g2.SetTextMatrix(1, 7, "定额");
  g2.SetTextMatrix(1, 8, "调整值");
  for (int k = 0; k < 8; ++k) {
    g2.SetTextMatrix(1, 9 + 2 * k, "定额");
    g2.SetTextMatrix(1, 10 + 2 * k, "金额");
  }
  g2.SetTextMatrix(0, mach::SecondClassTotal, "二类费用合计(元)");
  g2.SetTextMatrix(1, mach::SecondClassTotal, "二类费用合计(元)");
  g2.SetMergeCol(mach::SecondClassTotal, true);
  g2.SetMergeRow(0, true);
  g2.SetMergeCells(5);  // the header rows only: equal units below stay apart
  g2.SetCellAlignment(0, 0, 1, mach::Cols - 1, 4);

  auto& g3 = PriceFileGrid();
  g3.Clear();
  g3.SetCols(pf::Cols);
  g3.SetRows(10);
  CommonLook(g3, 1);
  Widths(g3, {500, 2700, 500, 700, 960, 960});
  const int a3[] = {4, 1, 4, 4, 7, 7};
  for (int c = 0; c < pf::Cols; ++c) g3.SetColAlignment(c, a3[c]);
  Header(g3, 0, {"序号", "人工材料名称", "代号", "单位", "参考价(元)", "预算价(元)"});
  g3.SetCellAlignment(0, 0, 0, pf::Cols - 1, 4);

  auto& g4 = MixPriceGrid();
  g4.Clear();
  g4.SetCols(mix::Cols);
  g4.SetRows(6);
  CommonLook(g4, 1);
  Header(g4, 0, {"序号", "代号", "砼砂浆名称"});
  Widths(g4, {600, 900, 3100});
  for (int k = 1; k <= mix::Pairs; ++k) {
    g4.SetTextMatrix(0, 2 * k + 1, "材料" + vb::CStr(k));
    g4.SetTextMatrix(0, 2 * k + 2, "定额数量");
    g4.SetColWidth(2 * k + 1, 600);
    g4.SetColWidth(2 * k + 2, 800);
  }
  g4.SetTextMatrix(0, mix::BudgetPrice, "预算价");
  g4.SetColWidth(mix::BudgetPrice, 800);
  g4.SetTextMatrix(0, mix::Remark, "备注");
  g4.SetColWidth(mix::Remark, 0);
  for (int c = 0; c < mix::Cols; ++c)
    if (c != mix::Name) g4.SetColAlignment(c, 4);
  g4.SetCellAlignment(0, 0, 0, mix::Cols - 1, 4);
}

void frmysdj::Form_Load() {
  ui::Trap(app_.host, std::string("在加载预算单价窗体时出错") + kCrLf + "请稍后再试", "问题提示",
           ui::MsgIcon::Information, [&] {
             Text1.SetText(vb::CStr(app_.pub.FixedCostFactor));
             Text3.SetText(vb::CStrSingle(app_.pub.ShipLabourPrice));
             Text4.SetText(vb::CStrSingle(app_.pub.DiverLabourPrice));
             Text2.SetText("");
             SSTab1.SetTab(0);
             ShowTabControls(0);
             Check3.SetValue(1);
             LayOutGrids();
             Subgljsx();
           });
}

void frmysdj::ShowTabControls(int tab) {
  ui::Control* rightColumn[] = {&Command9,  &Command10, &Command11, &Command13,
                                &Command14, &Command15, &Command16, &Command17};
  for (ui::Control* c : rightColumn) c->SetVisible(tab == 0);
  Check3.SetVisible(tab == 0);
  for (ui::Control* c : {static_cast<ui::Control*>(&Label2), static_cast<ui::Control*>(&Text2),
                         static_cast<ui::Control*>(&Command12)})
    c->SetVisible(tab == 0);
  for (ui::Control* c : {static_cast<ui::Control*>(&Label1), static_cast<ui::Control*>(&Text1),
                         static_cast<ui::Control*>(&Command4)})
    c->SetVisible(tab == 1);
  for (ui::Control* c : {static_cast<ui::Control*>(&Command7), static_cast<ui::Control*>(&Command8),
                         static_cast<ui::Control*>(&Check1), static_cast<ui::Control*>(&Check2)})
    c->SetVisible(tab == 3);
}

void frmysdj::SSTab1_Click() {
  ui::Quietly([&] {
    const int tab = SSTab1.Tab();
    ShowTabControls(tab);
    if (tab == 1) bg2js();
    if (tab == 2) Subhntsj();
  });
}

void frmysdj::Form_Resize() {
  ui::Quietly([&] {
    const int h = Height(), w = Width();
    if (h - 1040 > 0) SSTab1.SetHeight(h - 1040);
    if (SSTab1.Height() - 600 > 0) {
      for (ui::GridControl* g : {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3, &VSFlexGrid4})
        g->SetHeight(SSTab1.Height() - 600);
    }
    if (w - 200 > 0) SSTab1.SetWidth(w - 200);
    if (SSTab1.Width() - 200 > 0) {
      VSFlexGrid2.SetWidth(SSTab1.Width() - 240);
      VSFlexGrid4.SetWidth(SSTab1.Width() - 240);
    }
    const int narrow = SSTab1.Width() - Command8.Width() - 280;
    if (narrow > 0) {
      VSFlexGrid1.SetWidth(narrow);
      VSFlexGrid3.SetWidth(narrow);
    }
    const int top = SSTab1.Top() + SSTab1.Height() + 100;
    ui::Control* bottom[] = {&Command1, &Command2, &Command3, &Command5,
                             &Command6, &Command4, &Command12};
    for (ui::Control* c : bottom)
      c->SetTop(top);
    Label1.SetTop(top + 60);
    Label2.SetTop(top + 60);
    Text1.SetTop(top);
    Text2.SetTop(top);
    Command3.SetLeft(SSTab1.Width() - Command3.Width());
    const int left = VSFlexGrid1.Width() + 200;
    ui::Control* column[] = {&Command7,  &Command8,  &Command9,  &Command10, &Command11,
                             &Command13, &Command14, &Command15, &Command16, &Command17,
                             &Check1,    &Check2,    &Check3};
    for (ui::Control* c : column)
      c->SetLeft(left);
    Check3.SetLeft(left - 75);
  });
}

void frmysdj::Form_KeyPress(int& keyAscii) {
  // The cell editor takes its own Enter: a key that ends an edit never
  // reaches this handler.
  ui::EnterEscape(
      keyAscii, [&] { Command3_Click(); },
      [&] {
        if (host()) host()->Unload(*this);
      });
}

void frmysdj::Command1_Click() {
  ui::Quietly([&] {
    calc::Ysdjsx(app_);
    MaterialPriceGrid().SetRows(1);
    MaterialPriceGrid().SetRows(5);
    MachinePriceGrid().SetRows(2);
    MachinePriceGrid().SetRows(6);
    MixPriceGrid().SetRows(1);
    MixPriceGrid().SetRows(6);
    otherPairs_.clear();
    Subgljsx();
  });
}

void frmysdj::Command2_Click() {
  ui::Trap(app_.host, "在显示全部工料机名称和代号时出错，请再试试。", [&] {
    MaterialPriceGrid().SetRows(1);
    MachinePriceGrid().SetRows(2);
    Qdbg1();
    qdbg2();
    bg2js();
  });
}

void frmysdj::Qdbg1() {
  auto& p = app_.pub;
  auto& g = MaterialPriceGrid();
  int next = 1;
  ui::Trap(app_.host, "在表格1显示所有工料数据时出错，请再试试。", [&] {
    for (int code = 1; code <= 999; ++code) {
      if (p.ResourceExists[code] == 0) continue;
      if (code >= mix::FirstCode && code <= mix::LastCode) continue;
      g.SetRows(next + 1);
      g.SetTextMatrix(next, mat::SerialNo, vb::CStr(next));
      g.SetTextMatrix(next, mat::Name, p.ResourceName[code]);
      g.SetTextMatrix(next, mat::Code, vb::CStr(code));
      g.SetTextMatrix(next, mat::Unit, p.ResourceUnit[code]);
      g.SetTextMatrix(next, mat::ReferencePrice,
                      p.ResourceBasePrice[code] == 0 ? "" : calc::NumberText(p.ResourceBasePrice[code]));
      g.SetTextMatrix(next, mat::BudgetPrice,
                      p.ResourceBudgetPrice[code] == 0 ? "" : calc::NumberText(p.ResourceBudgetPrice[code]));
      // Every listed resource gets its marks, as the used-resource list gives them.
      g.SetCellChecked(next, mat::Participates,
                       code > 3 ? ui::CellCheck::Checked : ui::CellCheck::None);
      g.SetCellChecked(next, mat::MainMaterial, ui::CellCheck::Unchecked);
      ColourMaterialPrice(next);
      ++next;
    }
  });
  g.SetRows(next + 1);
  TickMainResources();
}

void frmysdj::qdbg2() {
  auto& p = app_.pub;
  auto& g = MachinePriceGrid();
  int next = 2;
  ui::Trap(app_.host, "在表格2显示所有机械数据时出错，请再试试。", [&] {
    for (int code = 1000; code <= 10000; ++code) {
      if (p.ResourceExists[code] == 0) continue;
      g.SetRows(next + 1);
      g.SetTextMatrix(next, mach::SerialNo, vb::CStr(next - 1));
      g.SetTextMatrix(next, mach::Name, p.ResourceName[code]);
      g.SetTextMatrix(next, mach::Code, vb::CStr(code));
      g.SetTextMatrix(next, mach::Unit, p.ResourceUnit[code]);
      g.SetTextMatrix(next, mach::ReferencePrice, calc::NumberText(p.ResourceBasePrice[code]));
      g.SetTextMatrix(next, mach::BudgetPrice, calc::NumberText(p.ResourceBudgetPrice[code]));
      const double road = code < 10000 ? p.MachineFirstClassCost[code - 1000] : 0;
      g.SetTextMatrix(next, mach::RoadFeeAndTax, road == 0 ? "" : calc::NumberText(road));
      ++next;
    }
    g.SetRows(next + 1);
    // A machine takes its composition whole: the project's own line, else the
    // supplementary table's, else the standard table's.
    otherPairs_.clear();
    for (int r = 2; r < next; ++r) {
      const int code = vb::CLng(vb::Val(g.TextMatrix(r, mach::Code)));
      if (code <= 1000 || code >= 10000) continue;
      FillMachineComposition(r, [&] {
        const std::string& own = p.MachineComposition[code - 1000];
        if (!vb::Trim(own).empty()) return own;
        for (auto file : {quota::kSupplementaryMachineFile, quota::kMachineTable}) {
          const quota::IndexedFile* f = nullptr;
          const auto result = app_.Libraries().Open(file, f);
          if (!result) throw vb::RuntimeError(result.message);
          if (auto at = f->Find(quota::LineKey::Whole, code)) return f->Lines()[*at];
        }
        return std::string();
      }());
    }
  });
  g.SetRows(next + 1);
  TickMainResources();
}
