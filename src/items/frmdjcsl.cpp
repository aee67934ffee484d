#include "items/frmdjcsl.h"

#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "common/window_requests.h"
#include "items/fee_rates.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "project/placement.h"

namespace items {

double RoundCents(double x) {
  return vb::Int(x * 100 + 0.5) / 100;
}

double UnitPriceFeeFactor(bool addNew, bool addProfit, bool addTax, double newRate,
                          double profitRate, double taxRate) {
  const double n = addNew ? newRate : 0, p = addProfit ? profitRate : 0, t = addTax ? taxRate : 0;
  return 1 + n / 100 + p / 100 + t / 100 + p * t / 10000;
}

}  // namespace items

namespace {

constexpr int kPickWaiting = 8;
constexpr const char* kCaption = "单价乘数量";

const char* const kUnits[] = {
    "km",     "公里", "公路公里", "m",  "米",     "延米", "延长米", "m/座",   "m/道", "m3",
    "立方米", "m3/m", "m3/处",    "m2", "平方米", "m2/m", "kg",     "t",      "吨",   "mm",
    "cm",     "dm",   "根",       "棵", "个",     "株",   "套",     "座",     "孔",   "组",
    "处",     "只",   "项",       "部", "道",     "总额", "元",     "百分比", "%"};

const char* const kReferences[] = {"11.90元/m3   砼重力坝、重力拱坝、宽缝重力坝、支墩坝(坝体方)",
                                   "12.60元/m3   砼双曲拱坝(坝体方)",
                                   "0.84元/m3    土坝、堆石坝(坝体方)",
                                   "35.00元/m3   水闸(混凝土)",
                                   "21.02元/m3   冲砂闸、泄洪闸(混凝土)",
                                   "14.00元/m3   进水口、进水塔(混凝土)",
                                   "13.30元/m3   溢洪道(混凝土)",
                                   "11.20元/m3   隧洞(混凝土)",
                                   "14.00元/m3   竖井、调压井(混凝土)",
                                   "3.00元/m3    高压管(混凝土)",
                                   "27.30元/m3   地面厂房(混凝土)",
                                   "42.00元/m3   地下厂房(混凝土)",
                                   "24.50元/m3   地面升压变电站(混凝土)",
                                   "15.40元/m3   地下升压变电站(混凝土)",
                                   "21.70元/m3   船闸(混凝土)",
                                   "6.20元/m3    明渠(衬砌)(混凝土)"};

// A fee to the cent: the dialog's text and its example (6.63) round so.
std::string Fee(double base, double rate) {
  return items::ShortNumber(vb::Int(base * rate + 0.5) / 100);
}

std::string Cleaned(const std::string& text) {
  return vb::Trim(vb::Replace(vb::Replace(text, "，", ""), ",", ""));
}

}  // namespace

frmdjcsl::frmdjcsl(App& app) : Form("frmdjcsl"), app_(app) {
  SetCaption(kCaption);
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(0);
  Move(0, 1500, 425 * 15, 302 * 15);
  SSTab1.Move(60, 60, 6210, 3240);
  const char* tabs[] = {"基本", "列表", "参考价", "计算式"};
  for (int i = 0; i < 4; ++i) SSTab1.SetTabCaption(i, tabs[i]);
  Frame1.SetCaption("输入框");
  Frame1.Move(120, 420, 3360, 2700);
  const struct {
    ui::Label* label;
    const char* caption;
    ui::Control* box;
  } rows[] = {{&Label1, "名称", &Text4},
              {&Label2, "数量", &Text2},
              {&Label3, "单位", &Combo1},
              {&Label4, "单价", &Text1},
              {&Label5, "数量×单价＝", &Text3}};
  int top = 300;
  for (const auto& r : rows) {
    r.label->SetCaption(r.caption);
    r.label->Move(120, top + 45, 1100, 255);
    r.box->Move(1260, top, 1980, 300);
    top += 510;
  }
  Text3.SetLocked(true);
  Text3.SetBackColor(0xE0E0E0);
  Frame2.SetCaption("选定费率");
  Frame2.Move(3600, 420, 2490, 1410);
  Check1.SetCaption("需计算  新增费率");
  Check2.SetCaption("需计算  企业利润");
  Check3.SetCaption("需计算  综合税费");
  Check1.Move(180, 300, 2200, 300);
  Check2.Move(180, 660, 2200, 300);
  Check3.Move(180, 1020, 2200, 300);
  Frame3.SetCaption("费用计算");
  Frame3.Move(3600, 1890, 2490, 1230);
  for (ui::TextBox* t : {&Text5, &Text6, &Text7}) {
    t->SetLocked(true);
    t->SetBackColor(0xE0E0E0);
  }
  Text5.Move(180, 270, 2130, 300);
  Text6.Move(180, 600, 2130, 300);
  Text7.Move(180, 900, 2130, 300);
  VSFlexGrid1.Move(120, 420, 5970, 2700);
  List1.Move(120, 420, 5970, 2700);
  List1.SetToolTipText("细部结构指标参考表");
  Frame4.SetCaption("单价计算式(最多9个变量)");
  Frame4.Move(120, 420, 5970, 2700);
  Text8.Move(120, 300, 5730, 2280);
  Text8.SetMultiLine(true);
  Text8.SetToolTipText("单价计算式");
  Command2.SetCaption("清除");
  Command2.Move(3240, 3360, 975, 375);
  Command3.SetCaption("采用");
  Command3.SetToolTipText("采用本数据");
  Command3.Move(2520, 3360, 615, 375);
  Command1.SetCaption("确定");
  Command1.Move(4320, 3360, 975, 375);
  Label6.SetCaption("设置为单价乘数量后,其下的细目不运算");
  Label6.Move(120, 3810, 6000, 255);

  Load.connect([this] { Form_Load(); });
  Unload.connect([this](bool&) { Form_Unload(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Check1.Click.connect([this] { Check1_Click(); });
  Check2.Click.connect([this] { Check2_Click(); });
  Check3.Click.connect([this] { Check3_Click(); });
  Text1.Change.connect([this] { AmountChanged(); });
  Text2.Change.connect([this] { AmountChanged(); });
  List1.DblClick.connect([this] { List1_DblClick(); });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  ui::Grid& g = VSFlexGrid1.grid;
  g.BeforeEdit.connect([this](int, int, bool&) {
    ui::Quietly([&] {
      if (app_.Frmzhuct().Toolbar1.Buttons(35).Value()) app_.host.SendKeys("^{ }");
    });
  });
  g.AfterEdit.connect([this](int r, int c) { GridAfterEdit(r, c); });
  // The cells take their grouping commas out ("1,500" is 1500) and nothing else.
  ui::GuardNumberCells(g, app_.host, [](int, int c) {
    ui::FigureField field(c == 3 ? "数量" : c == 4 ? "单价" : "");
    field.grouped = true;
    return field;
  });
}

void frmdjcsl::Form_Load() {
  SetTopMost(true);
  for (ui::TextBox* t : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7}) t->SetText("");
  auto& p = app_.pub;
  ui::Grid& sheet = app_.MainSheet();
  p.CurrentRow = vb::CInt16(sheet.Row());
  settingRow_ = p.CurrentRow;
  ui::Quietly([&] {
    const int r = settingRow_;
    settingRowId_ = vb::Trim(sheet.TextMatrix(r, MainSheet::RowId));
    const bool dj = sheet.TextMatrix(r, MainSheet::AdjustState) == "DJ";
    Text2.SetText(sheet.TextMatrix(r, MainSheet::Quantity));
    if (!dj) {
      Text1.SetText("");
      Text3.SetText("0");
    } else {
      const std::string fees = sheet.TextMatrix(r, MainSheet::Substitution);
      const double mark = vb::Val(fees);
      if (mark == 0) {
        Text1.SetText(sheet.TextMatrix(r, MainSheet::QuotaSource));
      } else if (mark == 1) {
        p.CurrentLine = fees;
        modpubvar::SplitQuotaLine(app_);
        const std::string base = vb::Trim(p.LineFields[5]);
        const bool ticks[] = {vb::Val(p.LineFields[2]) == 1, vb::Val(p.LineFields[3]) == 1,
                              vb::Val(p.LineFields[4]) == 1};
        Text1.SetText(base);
        Check1.SetValue(ticks[0] ? 1 : 0);
        Check2.SetValue(ticks[1] ? 1 : 0);
        Check3.SetValue(ticks[2] ? 1 : 0);
      } else {
        Text1.SetText("");
        Text3.SetText("");
      }
    }
    Combo1.Clear();
    for (const char* u : kUnits) Combo1.AddItem(u);
    Text4.SetText(sheet.TextMatrix(r, MainSheet::Name));
    Combo1.SetText(sheet.TextMatrix(r, MainSheet::Unit));
    SSTab1.SetTab(0);
    Command3.SetVisible(false);
    List1.Clear();
    for (const char* e : kReferences) List1.AddItem(e);
    ui::Grid& g = VSFlexGrid1.grid;
    g.Clear();
    g.SetCols(6);
    g.SetRows(10);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetEditable(true);
    const char* heads[] = {"序号", "项目名称", "单位", "数量", "单价", "金额"};
    const int widths[] = {600, 1800, 700, 900, 900, 1000};
    const int aligns[] = {4, 1, 4, 7, 7, 7};
    for (int c = 0; c < 6; ++c) {
      g.SetTextMatrix(0, c, heads[c]);
      g.SetColWidth(c, widths[c]);
      g.SetColAlignment(c, aligns[c]);
    }
    g.SetCellAlignment(0, 0, 0, 5, 4);
    for (int row = 1; row <= 9; ++row) g.SetTextMatrix(row, 0, vb::CStr(row));
    const std::string details = vb::Trim(sheet.TextMatrix(r, MainSheet::QuotaData));
    if (dj && !details.empty()) {
      p.CurrentLine = details;
      modpubvar::SplitLine50(app_);
      for (int row = 1; row <= 9; ++row) {
        const int k = 5 * (row - 1);
        g.SetTextMatrix(row, 1, vb::Trim(p.LineFields[k + 1]));
        g.SetTextMatrix(row, 2, vb::Trim(p.LineFields[k + 2]));
        for (int c = 3; c <= 5; ++c) {
          const double v = vb::Val(p.LineFields[k + c]);
          if (v != 0) g.SetTextMatrix(row, c, items::PlainNumber(v));
        }
      }
    }
    Text8.SetText("");
    const std::string formula = vb::Trim(sheet.TextMatrix(r, MainSheet::Combination));
    if (dj && !formula.empty()) {
      Text8.SetText(formula);
      SSTab1.SetTab(3);
    }
    app_.Frmzhuct().Windows.SetReferenceBox("frmdjcsl",
                                            {&Text8, [this] { return SSTab1.Tab() == 3; }});
    p.UnitPricePickMode = kPickWaiting;
  });
}

void frmdjcsl::Form_Unload() {
  app_.pub.UnitPricePickMode = 0;
  app_.Frmzhuct().Windows.RemoveReferenceBox("frmdjcsl");
}

void frmdjcsl::Close() {
  if (host()) host()->Unload(*this);
}

void frmdjcsl::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); },
      [&] {
        app_.pub.UnitPricePickMode = 0;
        Close();
      });
}

void frmdjcsl::AmountChanged() {
  ui::Quietly([&] {
    Text3.SetText(
        items::PlainNumber(items::RoundCents(vb::Val(Text1.Text()) * vb::Val(Text2.Text()))));
  });
}

void frmdjcsl::Check1_Click() {
  const double a = vb::Val(Text3.Text());
  Text5.SetText(Check1.Value() == 1 ? Fee(a, app_.pub.NewFeeRate) : std::string());
}

void frmdjcsl::Check2_Click() {
  const double a = vb::Val(Text3.Text());
  Text6.SetText(Check2.Value() == 1 ? Fee(a, app_.pub.ProfitRate) : std::string());
  Check3_Click();
}

void frmdjcsl::Check3_Click() {
  const double a = vb::Val(Text3.Text()) + vb::Val(Text6.Text());
  Text7.SetText(Check3.Value() == 1 ? Fee(a, app_.pub.TaxRate) : std::string());
}

void frmdjcsl::List1_DblClick() {
  if (List1.ListIndex() < 0) return;
  Text1.SetText(items::ShortNumber(vb::Val(List1.Text())));
  SetCaption(std::string(kCaption) + "   [已引用]");
}

void frmdjcsl::SSTab1_Click() {
  const int tab = SSTab1.Tab();
  Command3.SetVisible(tab == 1 || tab == 2);
  ui::Quietly([&] {
    if (tab == 0) Text1.SetFocus();
    if (tab == 3) Text8.SetFocus();
  });
}

void frmdjcsl::GridAfterEdit(int row, int col) {
  ui::Trap(app_.host, "在计算合价时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    g.SetTextMatrix(row, col, Cleaned(g.TextMatrix(row, col)));
    double total = 0;
    for (int r = 1; r <= 9; ++r) {
      const double x = vb::Val(g.TextView(r, 3)) * vb::Val(g.TextView(r, 4));
      g.SetTextMatrix(r, 5, x != 0 ? items::PlainNumber(items::RoundCents(x)) : std::string());
      total += items::RoundCents(x);
    }
    if (total != 0)
      SetCaption(std::string(kCaption) + "   [合计＝" + items::ShortNumber(total) + "(元)]");
  });
}

void frmdjcsl::Command3_Click() {
  ui::Trap(app_.host, "在将合计金额作为最终值时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    double s = 0;
    for (int r = 1; r <= 9; ++r) s += vb::Val(g.TextView(r, 5));
    const double q = vb::Val(Text2.Text());
    if (q != 0) {
      const double u = items::RoundCents(s / q);
      if (u != 0) Text1.SetText(items::ShortNumber(u));
    }
    SetCaption(std::string(kCaption) + "   [已引用]");
  });
}

int frmdjcsl::SettingRow() const {
  const ui::Grid& sheet = app_.MainSheet();
  // Rows inserted or deleted above move the row: its id names it.
  if (settingRowId_.empty()) return settingRow_ < sheet.Rows() ? settingRow_ : 0;
  if (settingRow_ < sheet.Rows() &&
      vb::Trim(sheet.TextView(settingRow_, MainSheet::RowId)) == settingRowId_)
    return settingRow_;
  for (int r = 1; r < sheet.Rows(); ++r)
    if (vb::Trim(sheet.TextView(r, MainSheet::RowId)) == settingRowId_) return r;
  return 0;
}

bool frmdjcsl::FindRowOrSay(int& row) {
  row = SettingRow();
  if (row > 0) return true;
  app_.host.MsgBox("设置单价乘数量的行已被删除，本设置没有保存。", ui::MsgButtons::OK,
                   ui::MsgIcon::Information, "信息提示");
  return false;
}

void frmdjcsl::Command1_Click() {
  if (ui::RefuseUnheldNumbers(app_.host, {{&Text2, "数量"}, {&Text1, "单价"}})) return;
  int r = 0;
  if (!FindRowOrSay(r)) return;
  ui::Quietly([&] {
    auto& p = app_.pub;
    ui::Grid& sheet = app_.MainSheet();
    p.CurrentRow = vb::CInt16(r);
    const double b = vb::Val(Text1.Text()), q = vb::Val(Text2.Text());
    Text3.SetText(items::PlainNumber(items::RoundCents(b * q)));
    auto set = [&](int col, const std::string& text) { sheet.SetTextMatrix(r, col, text); };
    const double quota = vb::Val(sheet.TextView(r, MainSheet::QuotaNo));
    // Priced as a whole, the row empties its block: nothing there may be costed.
    if ((quota == 0 && b != 0) || !vb::Trim(Text8.Text()).empty()) {
      placement::RowCells asWhole = placement::RowCells::Of(sheet, r);
      asWhole.adjust = "DJ";
      if (const placement::Refusal no =
              placement::Check(placement::Change(sheet).Replace(r, std::move(asWhole)),
                               p.ProjectKind, p.ProjectSubKind)) {
        app_.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
        return;
      }
    }
    if (quota == 0 && b != 0) {
      set(MainSheet::Quantity, items::PlainNumber(q));
      set(MainSheet::AdjustState, "DJ");
      set(MainSheet::AdjustNote, "数×单");
      const bool n = Check1.Value() == 1, pr = Check2.Value() == 1, t = Check3.Value() == 1;
      if (!n && !pr && !t) {
        set(MainSheet::QuotaSource, items::PlainNumber(b));
        set(MainSheet::Amount, items::PlainNumber(items::RoundCents(b * q)));
        set(MainSheet::UnitPrice, items::PlainNumber(b));
        set(MainSheet::Substitution, "");
      } else {
        set(MainSheet::Substitution, std::string("1,") + (n ? "1" : "0") + "," + (pr ? "1" : "0") +
                                         "," + (t ? "1" : "0") + "," + items::ShortNumber(b));
        const double price = items::RoundCents(
            b * items::UnitPriceFeeFactor(n, pr, t, p.NewFeeRate, p.ProfitRate, p.TaxRate));
        set(MainSheet::QuotaSource, items::PlainNumber(price));
        set(MainSheet::Amount, items::PlainNumber(items::RoundCents(price * q)));
        set(MainSheet::UnitPrice, items::PlainNumber(price));
      }
    }
    if (quota >= 10000 || b == 0) {
      set(MainSheet::Quantity, items::PlainNumber(q));
      for (int c : {MainSheet::AdjustState, MainSheet::QuotaSource, MainSheet::Amount,
                    MainSheet::UnitPrice, MainSheet::AdjustNote, MainSheet::Substitution})
        set(c, "");
    }
    ui::Grid& g = VSFlexGrid1.grid;
    std::string details;
    for (int row = 1; row <= 9; ++row)
      for (int c = 1; c <= 5; ++c) {
        if (row > 1 || c > 1) details += ",";
        details += g.TextMatrix(row, c);
      }
    set(MainSheet::QuotaData, sheet.TextMatrix(r, MainSheet::AdjustState) == "DJ" ? details : "");
    set(MainSheet::Combination, "");
    // A formula in the box stays in force from every tab; emptying the box drops it.
    const std::string formula = vb::Trim(Text8.Text());
    if (!formula.empty()) {
      set(MainSheet::Quantity, vb::Trim(Text2.Text()));
      set(MainSheet::AdjustState, "DJ");
      set(MainSheet::AdjustNote, "数×单");
      set(MainSheet::Combination,
          vb::Trim(vb::Replace(vb::Replace(formula, "（", "("), "）", ")")));
    }
    set(MainSheet::Name, vb::Trim(Text4.Text()));
    set(MainSheet::Unit, Combo1.Text());
    sheet.SetRow(r);
    p.UnitPricePickMode = 0;
    p.ProjectModified = 1;
    Close();
  });
}

void frmdjcsl::Command2_Click() {
  int r = 0;
  if (!FindRowOrSay(r)) return;
  ui::Quietly([&] {
    auto& p = app_.pub;
    ui::Grid& sheet = app_.MainSheet();
    p.CurrentRow = vb::CInt16(r);
    sheet.SetTextMatrix(r, MainSheet::Quantity, items::PlainNumber(vb::Val(Text2.Text())));
    for (int c : {MainSheet::AdjustState, MainSheet::QuotaSource, MainSheet::Amount,
                  MainSheet::UnitPrice, MainSheet::AdjustNote, MainSheet::Substitution,
                  MainSheet::Combination, MainSheet::QuotaData})
      sheet.SetTextMatrix(r, c, "");
    p.UnitPricePickMode = 0;
    p.ProjectModified = 1;
    Close();
  });
}
