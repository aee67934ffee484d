#include "prices/frmrgysdj.h"

#include <cmath>
#include <string>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/shown_figure.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "quota/number_text.h"

namespace prices {

double RoundLabourPrice(double x) {
  return vb::Int(x * 100 + 0.50001) / 100;
}

}  // namespace prices

namespace {

const char* const kClasses[] = {"枢纽工程", "引水工程及河道工程"};
const char* const kZones[] = {"1.0000  其他工资区", "1.0261  七类工资区", "1.0522  八类工资区",
                              "1.0783  九类工资区", "1.1043  十类工资区", "1.1304  十一类工资区"};

struct ItemRow {
  const char* no;
  const char* name;
  const char* classDefault;  // value column of a project class
};
// Rows 1 to 18.
const ItemRow kItems[] = {
    {"一", "基本工资标准(元/月)", ""},
    {"二", "年应工作天数-年非工作天数", ""},
    {"1", "基本工资", "1.0000"},
    {"2", "辅助工资", ""},
    {"(1)", "地区津贴", ""},
    {"(2)", "施工津贴", "3.50"},
    {"(3)", "夜餐津贴(%)", "20"},
    {"(4)", "节日加班津贴", ""},
    {"3", "工资附加费", ""},
    {"(1)", "职工福利基金(%)", "14"},
    {"(2)", "工会经费(%)", "2"},
    {"(3)", "养老保险费(%)", "20"},
    {"(4)", "医疗保险费(%)", "4"},
    {"(5)", "工伤保险费(%)", "1.5"},
    {"(6)", "职工失业保险基金(%)", "2"},
    {"(7)", "住房公积金(%)", "5"},
    {"4", "人工工日预算单价", ""},
    {"5", "人工工日预算单价", ""},
};

// Monthly base wage and working days of 甲类工 (column 3) and 乙类工 (column 4).
struct WageDefault {
  int row, col;
  double value;
};
const WageDefault kWageDefaults[] = {{1, 3, 230}, {2, 3, 241}, {1, 4, 190}, {2, 4, 241}};

constexpr int kJia = 3, kYi = 4, kChuji = 6;

double Divided(double a, double b) {
  if (b == 0) throw vb::RuntimeError("Division by zero");
  return a / b;
}

// A text bound for LabourPriceText: no separator of that line or of the
// project file's line that carries it.
std::string Unseparated(std::string s) {
  for (const char* sep : {",", "，", "|", "┊"}) s = vb::Replace(s, sep, "");
  return vb::Trim(s);
}

// The name a figure cell's message gives it; empty for the other cells.
std::string FigureName(int row, int col) {
  if (col == 2 && row >= 3 && row <= 18) return kItems[row - 1].name;
  for (const WageDefault& d : kWageDefaults)
    if (d.row == row && d.col == col)
      return std::string(col == kJia ? "甲类工" : "乙类工") + kItems[row - 1].name;
  return {};
}

}  // namespace

frmrgysdj::frmrgysdj(App& app) : Form("frmrgysdj"), app_(app) {
  SetCaption("人工预算单价");
  SetBorderStyle(1);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  Move(0, 0, 5700, 6420);
  VSFlexGrid1.Move(60, 60, 5460, 5370);
  Combo1.Move(60, 5535, 1380, 300);
  Combo1.SetToolTipText("项目分类");
  Combo2.Move(1500, 5535, 2280, 300);
  Combo2.SetToolTipText("地区工资系数");
  Command1.SetCaption("确定");
  Command1.Move(3840, 5505, 780, 360);
  Command2.SetCaption("取消");
  Command2.Move(4740, 5505, 780, 360);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Combo2.Click.connect([this] { Combo2_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Grid().AfterEdit.connect([this](int, int) { ui::Quietly([this] { Subjsrgdj(); }); });
}

void frmrgysdj::LayOutGrid() {
  ui::Grid& g = Grid();
  g.Clear();
  g.SetRows(19);
  g.SetCols(7);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontName("宋体");
  g.SetFontSize(9);
  const char* heads[] = {"序号", "项    目", "数值", "甲类工", "乙类工", "中级工", "初级工"};
  const int widths[] = {500, 2400, 800, 700, 700, 0, 0};
  for (int c = 0; c < 7; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, widths[c]);
  }
  for (int r = 1; r <= 18; ++r) {
    g.SetTextMatrix(r, 0, kItems[r - 1].no);
    g.SetTextMatrix(r, 1, kItems[r - 1].name);
  }
  g.SetEditable(true);
}

void frmrgysdj::Form_Load() {
  ui::Trap(app_.host, "在启动窗体设置表格时出错,请与编者联系.", [&] {
    Combo1.Clear();
    for (const char* c : kClasses) Combo1.AddItem(c);
    Combo1.SetText(kClasses[0]);
    Combo2.Clear();
    for (const char* z : kZones) Combo2.AddItem(z);
    Combo2.SetText(kZones[0]);
    LayOutGrid();
    auto& p = app_.pub;
    // Every works type starts from the same inputs; without them 甲类工
    // would cost nothing and 乙类工 less than nothing. Only 确定 stores them.
    p.CurrentLine = vb::Trim(p.LabourPriceText).empty()
                        ? std::string(prices::kDefaultLabourPriceText)
                        : p.LabourPriceText;
    modpubvar::SplitLine50(app_);
    ui::Grid& g = Grid();
    // A figure no Double holds is shown as stored, for 确定 to name.
    for (int f = 1; f <= 16; ++f)
      g.SetTextMatrix(f + 2, 2, ui::ShownFigure(p.LineFields[f], [](double v) {
                        return v != 0 ? quota::GridNumberText(v) : std::string();
                      }));
    Combo1.SetText(vb::Trim(p.LineFields[17]));
    Combo2.SetText(vb::Trim(p.LineFields[18]));
    int field = 19;
    for (const WageDefault& d : kWageDefaults)
      g.SetTextMatrix(d.row, d.col, ui::ShownFigure(p.LineFields[field++], [&d](double v) {
                        return quota::GridNumberText(v != 0 ? v : d.value);
                      }));
    g.SetColAlignment(0, ui::kAlignCenterCenter);
    g.SetColAlignment(1, ui::kAlignLeftCenter);
    for (int c = 2; c < 7; ++c) g.SetColAlignment(c, ui::kAlignRightCenter);
    g.SetCellAlignment(0, 0, 0, 6, ui::kAlignCenterCenter);
    g.SetCellBackColor(1, 1, 2, 6, prices::kRowHighlight);
  });
  Subjsrgdj();
}

void frmrgysdj::Grade(int col) {
  ui::Grid& g = Grid();
  auto V = [&](int r) { return vb::Val(g.TextMatrix(r, 2)); };
  auto C = [&](int r) { return vb::Val(g.TextMatrix(r, col)); };
  auto put = [&](int r, double x) {
    const double rounded = prices::RoundLabourPrice(x);
    if (!std::isfinite(rounded)) throw vb::RuntimeError("Overflow");
    g.SetTextMatrix(r, col, quota::GridNumberText(rounded));
  };
  const bool yi = col == kYi;
  const double f = col == kChuji ? 0.5 : 1;
  const double W = C(1);
  const double D = C(2) != 0 ? C(2) : 241;
  const double B = Divided(V(3) * W * 12, D);
  put(3, B);
  put(5, Divided(V(5) * 12, D + 10));
  put(6, yi ? Divided((V(6) - 1.5) * 365 * 0.95, D) : Divided(V(6) * 365 * 0.95, D) * f);
  put(7, yi ? 4 * V(7) / 400 : 4 * V(7) / 100);
  const double H = Divided(B * 3 * 10, D + 10);
  put(8, H * (yi ? 0.15 : 0.35));
  double A = 0;
  for (int r = 5; r <= 8; ++r) A += C(r);
  put(4, A);
  for (int r = 10; r <= 16; ++r) {
    if (r == 14)
      put(r, (A + B) * V(r) / 100);
    else
      put(r, yi ? (A + B) * V(r) / 200 : f * ((A + B) * V(r) / 100));
  }
  double S = 0;
  for (int r = 10; r <= 16; ++r) S += C(r);
  put(9, S);
  put(17, A + B + S);
  put(18, A + B + S);
}

bool frmrgysdj::Subjsrgdj() {
  // A figure no Double holds leaves the grades as they are: 确定 names it.
  for (int r = 1; r <= 18; ++r)
    for (int c = 2; c < 7; ++c)
      if (!FigureName(r, c).empty() && !ui::NumberHeld(Grid().TextView(r, c))) return false;
  return ui::Trap(app_.host, "在计算人工预算单价时出错,请与编者联系.", [&] {
    for (int col = 3; col <= 6; ++col) Grade(col);
  });
}

void frmrgysdj::ClassDefaults() {
  ui::Grid& g = Grid();
  for (int r = 3; r <= 18; ++r) g.SetTextMatrix(r, 2, kItems[r - 1].classDefault);
  for (const WageDefault& d : kWageDefaults)
    if (vb::Val(g.TextMatrix(d.row, d.col)) == 0)
      g.SetTextMatrix(d.row, d.col, quota::GridNumberText(d.value));
}

void frmrgysdj::Combo1_Click() {
  ui::Quietly([&] {
    const std::string chosen = vb::Trim(Combo1.Text());
    if (chosen == kClasses[0] || chosen == kClasses[1]) ClassDefaults();
    Subjsrgdj();
  });
}

void frmrgysdj::Combo2_Click() {
  ui::Quietly([&] {
    Grid().SetTextMatrix(3, 2, vb::Format(vb::Val(Combo2.Text()), "##0.0000"));
    Subjsrgdj();
  });
}

std::string frmrgysdj::LabourLine() const {
  const ui::Grid& g = VSFlexGrid1.grid;
  auto number = [&](int r, int c) { return vb::CStr(vb::Val(g.TextMatrix(r, c))); };
  std::string line;
  for (int r = 3; r <= 18; ++r) line += (r > 3 ? "," : "") + number(r, 2);
  line += "," + Unseparated(Combo1.Text()) + "," + Unseparated(Combo2.Text());
  for (const WageDefault& d : kWageDefaults) line += "," + number(d.row, d.col);
  return line;
}

void frmrgysdj::Command1_Click() {
  if (ui::RefuseUnheldCells(app_.host, Grid(), 1, 18, FigureName)) return;
  if (!Subjsrgdj()) return;  // nothing is stored from a failed computation
  auto& p = app_.pub;
  std::string line;
  double jia = 0, yi = 0;
  const bool built = ui::Trap(app_.host, "在保存人工预算单价时出错，没有保存任何改动。", [&] {
    line = LabourLine();
    jia = vb::Stored(vb::Val(Grid().TextMatrix(18, kJia)));
    yi = vb::Stored(vb::Val(Grid().TextMatrix(18, kYi)));
  });
  if (!built) return;
  const bool changed = p.ResourceBudgetPrice[1] != jia || p.ResourceBudgetPrice[2] != yi ||
                       p.ResourceBudgetPrice[6] != jia || p.LabourPriceText != line;
  p.ResourceBudgetPrice[1] = jia;
  p.ResourceBudgetPrice[2] = yi;
  p.ResourceBudgetPrice[6] = jia;  // machine labour is priced as 甲类工
  p.LabourPriceText = line;
  if (changed) p.ProjectModified = 1;
  ui::Grid& shown = app_.Frmysdj().MaterialPriceGrid();
  for (int r = 1; r < shown.Rows(); ++r) {
    const double code = vb::Int(vb::Val(shown.TextMatrix(r, prices::mat::Code)) + 0.5);
    if (code <= 0 || code > 6) break;  // labour stands first
    const double price = p.ResourceBudgetPrice[vb::ToIntegerOrFail<int>(code)];
    if (price != 0) shown.SetTextMatrix(r, prices::mat::BudgetPrice, quota::GridNumberText(price));
  }
  if (host()) host()->Unload(*this);
}

void frmrgysdj::Command2_Click() {
  if (host()) host()->Unload(*this);
}

void frmrgysdj::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); }, [&] { Command2_Click(); });
}
