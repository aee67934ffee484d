#include "shell/frmjsq.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/app.h"
#include "common/evaluator.h"
#include "common/formula_refs.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/protected_rows.h"

namespace {

constexpr int kPickWaiting = 8;
constexpr const char* kAny = "任意";

double Rounded(double v, const std::string& digits) {
  return modpubvar::RoundFormulaQuantity(v, digits);
}

}  // namespace

frmjsq::frmjsq(App& app) : Form("frmjsq"), app_(app) {
  SetCaption("表达式计算器");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(0);
  SetTopMost(true);
  SetClientSize(390 * 15, 3660);

  Label3.SetCaption(
      "数值由表达式计算得到，请在下面编辑框内严格按照算术(或函数)表达式的规则输入计算式：");
  Label3.SetWordWrap(true);
  Label3.Move(165, 60, 5415, 480);
  Text1.SetMultiLine(true);
  Text1.SetScrollBars(2);
  Text1.Move(160, 600, 5415, 1335);
  Label1.SetCaption(
      "表达式中允许使用+ - * / ^ () 及 sin cos tan abs log sqr int sec cosec arcsin arccos atn  "
      "最多9个变量。");
  Label1.SetWordWrap(true);
  Label1.SetBackStyle(0);
  Label1.Move(165, 2100, 5535, 480);
  Label2.SetCaption("计算结果：");
  Label2.Move(1560, 2760, 975, 255);
  Text2.SetLocked(true);
  Text2.SetAlignment(2);
  Text2.SetBackColor(0xE0E0E0);
  Text2.Move(2520, 2760, 3015, 270);
  Command2.SetCaption("清除");
  Command2.SetToolTipText("清除计算式");
  Command2.Move(120, 3120, 975, 375);
  Label4.SetCaption("保留位数：");
  Label4.Move(1560, 3220, 975, 255);
  Combo1.Move(2520, 3160, 855, 300);
  Command1.SetCaption("确定");
  Command1.Move(3480, 3120, 975, 375);
  Command3.SetCaption("取消");
  Command3.Move(4560, 3120, 975, 375);

  Load.connect([this] { Form_Load(); });
  Text1.Change.connect([this] { Evaluate(); });
  Combo1.Click.connect([this] { Evaluate(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
  // Every way of closing takes the marks off and ends the picking.
  Unload.connect([this](bool&) { CloseSteps(); });
}

frmjsq::~frmjsq() = default;

void frmjsq::Place() {
  const ui::Grid& g = app_.MainSheet();
  frmzhuct& main = app_.Frmzhuct();
  const int row = std::clamp<int>(app_.pub.CurrentRow, 0, std::max(0, g.Rows() - 1));
  const double cellLeft = g.Cols() > 0 ? g.ColPos(std::max(0, g.Col())) : 0;
  const double cellTop = g.Rows() > 0 ? g.RowPos(row) : 0;
  const double gridTop = main.VSFlexGrid1.Top();
  double x = vb::Int(cellLeft / 13 + main.Left() / 14.1);
  double y = vb::Int(cellTop / 13 + main.Top() / 15);
  if (y > 450) y = 450;
  if (gridTop / 6.5 > y) y = std::nearbyint(gridTop / 6.5);
  // The window stays on the screen, whatever the sheet's scroll position.
  const int w = Width(), h = Height();
  const double maxLeft = std::max(0, app_.host.ScreenWidth() - w);
  const double maxTop = std::max(0, app_.host.ScreenHeight() - h);
  Move(vb::ToIntegerOr<int>(std::clamp(x * 15, 0.0, maxLeft), 0),
       vb::ToIntegerOr<int>(std::clamp(y * 15, 0.0, maxTop), 0), w, h);
}

void frmjsq::Form_Load() {
  ui::Quietly([&] {
    auto& p = app_.pub;
    Place();
    const ui::Grid& g = app_.MainSheet();
    p.CurrentRow = vb::CInt16(g.Row());
    SheetRow = p.CurrentRow;
    Text1.SetText("");
    Text2.SetText("");
    SetCaption("表达式计算器  " + g.TextMatrix(SheetRow, MainSheet::Name));
    Combo1.Clear();
    for (const char* t : {"0位", "1位", "2位", "3位", "4位", "5位", kAny}) Combo1.AddItem(t);
    Combo1.SetText("2位");
    const std::string formula = g.TextMatrix(SheetRow, MainSheet::QuantityFormula);
    if (!formula.empty()) {
      const long colon = vb::InStr(formula, ":");
      if (colon > 0 && colon < vb::Len(formula)) {
        Combo1.SetText(vb::Trim(vb::Mid(formula, colon + 1)));
        Text1.SetText(vb::Left(formula, colon - 1));
      } else if (colon == 0) {
        Text1.SetText(formula);
      } else {
        Combo1.SetText("");
        Text1.SetText(formula);
      }
    } else {
      const std::string quantity = g.TextMatrix(SheetRow, MainSheet::Quantity);
      const double v = vb::Val(quantity);
      if (v != 0) {
        Combo1.SetText(kAny);
      } else {
        const std::string unit = vb::Trim(g.TextMatrix(SheetRow, MainSheet::Unit));
        Combo1.SetText(unit == "t" || unit == "T" || unit == "吨" ? "3位" : "2位");
      }
      Text1.SetText(v > 0 && v < 1 ? "0" + vb::CStr(v) : quantity);
    }
    LastText = vb::Trim(Text1.Text());
    p.CalculatorPickMode[0] = kPickWaiting;
    app_.Frmzhuct().Windows.SetReferenceBox("frmjsq", {&Text1, {}});
  });
}

void frmjsq::Evaluate() {
  if (rewriting_) return;
  ui::Quietly([&] {
    auto& p = app_.pub;
    const long caret = Text1.SelStart();
    std::string expression = vb::Trim(Text1.Text());
    if (!expression.empty()) {
      expression = vb::Trim(modpubvar::WithAsciiOperators(expression));
      if (Text1.Text() != expression) {
        rewriting_ = true;
        Text1.SetText(expression);
        rewriting_ = false;
      }
      p.CurrentLine = expression;
      modpubvar::SubstituteGridReferences(app_);
      if (!evaluator_) evaluator_ = std::make_unique<Evaluator>(p.EvalResultText);
      evaluator_->Evaluate(p.CurrentLine, false);
      // The evaluator names no arithmetic failure (1/0): without this the box
      // would show, and 确定 write, what the previous evaluation left.
      if (evaluator_->Error() == Evaluator::ArithmeticFailure) p.EvalResultText = "错误的运算";
      Text1.SetSelStart(std::min(caret, vb::Len(Text1.Text())));
    } else {
      p.EvalResultText.clear();
    }
    const double v = vb::Val(p.EvalResultText);
    const std::string digits = Combo1.Text();
    std::string shown;
    if (v != 0 && digits == kAny)
      shown = vb::CStr(v);
    else if (v != 0)
      shown = vb::CStr(Rounded(v, digits));
    else
      shown = p.EvalResultText;
    const double r = vb::Val(shown);
    if (r > 0 && r < 1) shown = "0" + shown;
    Text2.SetText(shown);
    if (!vb::Trim(LastText).empty()) {
      ScanText = LastText;
      Subhfys();
    }
    if (!expression.empty()) {
      ScanText = expression;
      Subszys();
    }
    LastText = expression;
  });
}

std::vector<std::string> frmjsq::References(const std::string& text) {
  std::vector<std::string> found;
  const long n = vb::Len(text);
  long at = 1;
  while (at <= n) {
    const long open = vb::InStr(at, text, "[");
    if (open == 0 || open == n) break;
    const long close = vb::InStr(open, text, "]");
    if (close == 0) return {};
    found.push_back(vb::Mid(text, open, close - open + 1));
    if (found.size() > 100) return {};
    at = close + 1;
  }
  return found;
}

void frmjsq::Mark(bool on) {
  ui::Quietly([&] {
    ui::Grid& g = app_.MainSheet();
    const std::vector<std::string> refs = References(ScanText);
    for (size_t i = 0; i < refs.size() && i < 30; ++i) {
      const std::string& ref = refs[i];
      const long comma = vb::InStr(ref, ",");
      const double id = vb::Val(vb::Mid(ref, 2));
      const double col = comma ? vb::Val(vb::Mid(ref, comma + 1)) : 0;
      for (int r = 1; r < g.Rows(); ++r) {
        if (preset::RowIdValue(g.TextMatrix(r, MainSheet::RowId)) != id) continue;
        // A column no int holds is out of the grid, as any column past its last.
        const int c = vb::ToIntegerOr<int>(col, -1);
        if (on)
          g.SetCellMarkColor(r, c, ReferenceMarkColour);
        else if (g.CellMarkColor(r, c) == ReferenceMarkColour)
          g.SetCellMarkColor(r, c, 0);
        break;
      }
    }
  });
}

void frmjsq::Subszys() {
  Mark(true);
}

void frmjsq::Subhfys() {
  Mark(false);
}

std::string frmjsq::PlainNumber(double v) {
  std::string t = vb::CStr(v);
  if (t.rfind(".", 0) == 0) return "0" + t;
  if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
  return t;
}

void frmjsq::Command1_Click() {
  auto& p = app_.pub;
  p.CalculatorPickMode[0] = 0;
  const bool done = ui::Trap(app_.host, "在给相应的项目赋予数量时出错，请再试试。", [&] {
    ui::Grid& g = app_.MainSheet();
    p.CurrentRow = SheetRow;
    const double r = vb::Val(Text2.Text());
    const std::string expression = vb::Trim(Text1.Text());
    const std::string before = g.TextMatrix(SheetRow, MainSheet::QuantityFormula) + "|" +
                               g.TextMatrix(SheetRow, MainSheet::Quantity);
    if (r != 0 || (!expression.empty() && vb::Trim(Text2.Text()) == "0")) {
      g.SetTextMatrix(SheetRow, MainSheet::Quantity, r != 0 ? PlainNumber(r) : std::string());
      g.SetTextMatrix(SheetRow, MainSheet::QuantityFormula, Text1.Text() + ": " + Combo1.Text());
    } else if (expression.empty()) {
      g.SetTextMatrix(SheetRow, MainSheet::QuantityFormula, "");
    }
    const bool wrote = before != g.TextMatrix(SheetRow, MainSheet::QuantityFormula) + "|" +
                                     g.TextMatrix(SheetRow, MainSheet::Quantity);
    CloseSteps();
    if (wrote) p.ProjectModified = 1;
    app_.Frmzhuct().Subsxjss();
  });
  if (done && host()) host()->Unload(*this);
}

void frmjsq::Command2_Click() {
  ui::Trap(app_.host, "在给相应的项目赋予数量时出错，请再试试。", [&] {
    Text1.SetText("");
    Text2.SetText("");
  });
}

void frmjsq::Command3_Click() {
  if (host()) host()->Unload(*this);
}

void frmjsq::CloseSteps() {
  ui::Quietly([&] {
    const std::string expression = vb::Trim(Text1.Text());
    if (!expression.empty()) {
      ScanText = expression;
      Subhfys();
    }
    ui::Grid& g = app_.MainSheet();
    if (SheetRow > 0 && SheetRow < g.Rows()) {
      g.SetCol(MainSheet::Quantity);
      g.SetRow(SheetRow);
      g.RemoveCellBorder(SheetRow, MainSheet::Quantity, SheetRow, MainSheet::Quantity);
    }
  });
  app_.pub.CalculatorPickMode[0] = 0;
  app_.Frmzhuct().Windows.RemoveReferenceBox("frmjsq");
}

void frmjsq::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == 13) {
    keyCode = 0;
    app_.pub.CalculatorPickMode[0] = 0;
    Command1_Click();
  } else if (keyCode == 27) {
    keyCode = 0;
    app_.pub.CalculatorPickMode[0] = 0;
    Command3_Click();
  }
}
