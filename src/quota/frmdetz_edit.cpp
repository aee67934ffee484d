// The adjustment dialog's tab handlers and grid editing: auxiliary slots,
// resources and quantities, special factors, mixes, the equipment list,
// prices of this quota and fee settings.

#include <algorithm>

#include "common/app.h"
#include "common/evaluator.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/frmdehm.h"
#include "quota/frmdetz.h"
#include "quota/quota_library.h"

namespace adj = quota::adjust;

namespace {

constexpr long kLightGreen = 0xC0FFC0;

int CodeOf(const ui::Grid& g, int r) {
  return vb::CInt16(vb::Val(g.TextMatrix(r, 0)));
}

int FindCode(const ui::Grid& g, double code) {
  for (int r = 1; r < g.Rows(); ++r)
    if (vb::Val(g.TextMatrix(r, 0)) == code) return r;
  return -1;
}

bool IsExpression(const std::string& t) {
  return t.starts_with("=") || t.starts_with("＝");
}

std::string WithoutCommas(std::string text) {
  text = vb::Replace(text, ",", "");
  text = vb::Replace(text, "，", "");
  return vb::Trim(text);
}

std::string ResourceEntry(const ModPubVar& p, int c) {
  return adj::PlainNumberText(p.ResourceExists[c]) + ",  " + vb::Trim(p.ResourceName[c]) + ",  " +
         vb::Trim(p.ResourceUnit[c]);
}

}  // namespace

void frmdetz::WireEditing() {
  VSFlexGrid1->AfterRowColChange.connect([this](int, int, int r, int c) {
    ui::Grid& g = VSFlexGrid1.grid;
    if (r < 1 || r >= g.Rows()) return g.SetEditable(false);
    const int code = CodeOf(g, r);
    const bool added = vb::Trim(g.TextMatrix(r, 3)).empty();
    g.SetEditable((c == 4 && code >= 1 && code <= 9999) || c == 1 || c == 2 || (added && c != 3));
  });
  VSFlexGrid1->BeforeEdit.connect([this](int r, int c, bool&) {
    const ui::Grid& g = VSFlexGrid1.grid;
    if (c == 0 && vb::Trim(g.TextMatrix(r, 3)).empty()) EditedCode = vb::Val(g.TextMatrix(r, 0));
  });
  // Names and units are typed in Chinese: the main toolbar's 输入法 button
  // asks for the input method to be switched on before they are edited.
  for (ui::GridControl* grid : {&VSFlexGrid1, &VSFlexGrid3, &VSFlexGrid6}) {
    (*grid)->BeforeEdit.connect([this](int, int c, bool&) {
      if ((c == 1 || c == 2) && app_.Frmzhuct().Toolbar1.Buttons(35).Value())
        app_.host.SendKeys("^{ }");
    });
  }
  VSFlexGrid1->Click.connect([this] { VSFlexGrid6.SetVisible(false); });
  VSFlexGrid5->AfterRowColChange.connect([this](int, int, int r, int c) {
    ui::Grid& g = VSFlexGrid5.grid;
    const int code = r >= 1 && r < g.Rows() ? CodeOf(g, r) : 0;
    g.SetEditable(c == 5 && code >= 1 && code <= 9998);
  });
  VSFlexGrid4->AfterRowColChange.connect([this](int, int, int r, int c) {
    ui::Grid& g = VSFlexGrid4.grid;
    const int code = r >= 1 && r < g.Rows() ? CodeOf(g, r) : 0;
    g.SetEditable(code >= 1 && code <= 9998 && !(c == 3 && code >= 1000));
  });
  VSFlexGrid3->AfterRowColChange.connect(
      [this](int, int, int r, int c) { VSFlexGrid3->SetEditable(r >= 1 && c >= 1 && c <= 5); });
  // A double click shows the composition of a mix (or, but on the mix grid,
  // of a machine); nothing is refreshed when it closes.
  auto composition = [this](ui::GridControl& grid, bool machines) {
    ui::Grid& g = grid.grid;
    const int r = g.Row(), c = g.Col();
    if (r < g.FixedRows() || r >= g.Rows()) return;
    int codeCol = 0;
    if (&grid == &VSFlexGrid2) {
      if (c == 5) return;
      codeCol = c <= 1 ? 0 : 3;
    }
    const double code = vb::Val(g.TextMatrix(r, codeCol));
    const bool mix = code >= 560 && code <= 900;
    const bool machine = machines && code >= 1000 && code <= 9999;
    if (!mix && !machine) return;
    app_.pub.CompositionCode = vb::ToIntegerOrFail<int16_t>(code);
    ui::Quietly([&] { app_.Frmzhuct().RequestWindow("frmphbzc"); });
  };
  for (ui::GridControl* grid : {&VSFlexGrid1, &VSFlexGrid4, &VSFlexGrid5})
    (*grid)->DblClick.connect([composition, grid] { composition(*grid, true); });
  VSFlexGrid2->DblClick.connect([this, composition] { composition(VSFlexGrid2, false); });
  VSFlexGrid6->SetEditable(true);
  VSFlexGrid6->DblClick.connect([this] { VSFlexGrid6_DblClick(); });
  VSFlexGrid6->AfterEdit.connect([this](int r, int c) { VSFlexGrid6_AfterEdit(r, c); });
  VSFlexGrid6->MouseUp.connect([this](int button, int, double, double) {
    if (button == 2) ui::Quietly([&] { app_.host.PopupMenu(*this, menugljcd); });
  });
  menugljcd.SetVisible(false);
  menuczrg.Click.connect([this] { FillResourceList(1, 9, Listed::Named); });
  menukqrg.Click.connect([this] { FillResourceList(1, 9, Listed::Free); });
  menuczcl.Click.connect([this] { FillResourceList(10, 999, Listed::Named); });
  menukqcl.Click.connect([this] { FillResourceList(10, 999, Listed::Free); });
  menuzyglj.Click.connect([this] { FillResourceList(410, 490, Listed::All); });
  menuczjx.Click.connect([this] { FillResourceList(1000, 9999, Listed::Named); });
  menukqjx.Click.connect([this] { FillResourceList(1000, 9999, Listed::Free); });
}

// ---- the resource list ----

void frmdetz::FillResourceList(int first, int last, Listed which) {
  ui::Quietly([&] {
    const auto& p = app_.pub;
    ui::Grid& g = VSFlexGrid6.grid;
    g.SetRows(1);
    for (int c = first; c <= last; ++c) {
      const bool named = !vb::Trim(p.ResourceName[c]).empty();
      if ((which == Listed::Named && !named) || (which == Listed::Free && named)) continue;
      const int r = g.Rows();
      g.SetRows(r + 1);
      auto number = [](double v) { return v != 0 ? adj::GridNumberText(v) : std::string(); };
      const int flag = named ? p.ResourceKindMark[c] : -1;
      g.SetRowTexts(r, std::vector<std::string>{std::to_string(c), p.ResourceName[c],
                                                p.ResourceUnit[c], number(p.ResourceBasePrice[c]),
                                                number(p.ResourceBudgetPrice[c]),
                                                std::to_string(flag), ""});
    }
  });
}

void frmdetz::VSFlexGrid6_AfterEdit(int row, int) {
  ui::Quietly([&] {
    auto& p = app_.pub;
    const ui::Grid& g = VSFlexGrid6.grid;
    const double value = vb::Val(g.TextMatrix(row, 0));
    const int c = vb::ToIntegerOr<int>(vb::Int(value + 0.5), 0);
    if (c < 1 || c > 9998 || vb::Val(g.TextMatrix(row, 5)) >= 0) return;
    // A free code becomes a resource only with a name.
    if (vb::Trim(g.TextMatrix(row, 1)).empty()) return;
    p.ResourceExists[c] = static_cast<int16_t>(c);
    p.ResourceName[c] = vb::Trim(g.TextMatrix(row, 1));
    p.ResourceUnit[c] = vb::Trim(g.TextMatrix(row, 2));
    p.ResourceBasePrice[c] = vb::Val(g.TextMatrix(row, 3));
    p.ResourceBudgetPrice[c] = vb::Val(g.TextMatrix(row, 4));
    p.ResourceKindMark[c] = static_cast<int16_t>(vb::CInt16(vb::Val(g.TextMatrix(row, 5))));
    if (p.ResourceKindMark[c] < 0) p.ResourceUsed[c] = static_cast<int16_t>(c);
    p.ProjectModified = 1;
  });
}

void frmdetz::VSFlexGrid6_DblClick() {
  ui::Quietly([&] {
    auto& p = app_.pub;
    const ui::Grid& list = VSFlexGrid6.grid;
    const int row = list.Row();
    if (row < 1 || row >= list.Rows()) return;
    const int c = vb::ToIntegerOr<int>(vb::Int(vb::Val(list.TextMatrix(row, 0)) + 0.5), 0);
    if (c < 1 || c > 9998) return;
    VSFlexGrid6_AfterEdit(row, 1);
    if (p.ResourceExists[c] == 0) return;  // a free code without a name stays free
    ui::Grid& g = VSFlexGrid1.grid;
    const int present = FindCode(g, c);
    if (present > 0) {
      g.SetTextMatrix(present, 1, p.ResourceName[c]);
      g.SetTextMatrix(present, 2, p.ResourceUnit[c]);
      app_.host.MsgBox("该工料机代号已经存在，请重新选择！", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "问题提示");
      return;
    }
    ui::Grid& g5 = VSFlexGrid5.grid;
    if (FindCode(g5, 0) < 0) {
      g5.SetRows(g5.Rows() + 1);
      g5.SetCellBackColor(g5.Rows() - 1, 0, g5.Rows() - 1, g5.Cols() - 1, kLightGreen);
    }
    const int r5 = FindCode(g5, 0);
    g5.SetTextMatrix(r5, 0, std::to_string(c));
    g5.SetTextMatrix(r5, 1, p.ResourceName[c]);
    g5.SetTextMatrix(r5, 2, p.ResourceUnit[c]);
    g5.SetTextMatrix(r5, 3, adj::GridNumberText(p.ResourceBasePrice[c]));
    auto rows = ReadComposition();
    adj::SortRows(rows);
    WriteComposition(rows);
    CopyToQuantityGrid();
  });
}

std::string frmdetz::Evaluate(const std::string& text) {
  if (!evaluator_) evaluator_ = std::make_unique<Evaluator>(app_.pub.EvalResultText);
  const std::string t = vb::Trim(text);
  const std::string expression = t.starts_with("=") ? t.substr(1) : t.substr(std::string("＝").size());
  evaluator_->Evaluate(expression, false);
  const double v = vb::Val(app_.pub.EvalResultText);
  if (v == 0) return text;
  return adj::GridNumberText(vb::Int(v * 10000 + 0.5) / 10000);
}

// ---- the quantity, result, price, mix and equipment grids ----

void frmdetz::VSFlexGrid1_AfterEdit(int row, int col) {
  ui::Trap(app_.host, "在调整定额数量时出错，请检查后再试试。", [&] {
    auto& p = app_.pub;
    ui::Grid& g = VSFlexGrid1.grid;
    ui::Grid& g5 = VSFlexGrid5.grid;
    const int k = CodeOf(g, row);
    if (col == 4) {
      std::string t = vb::Trim(g.TextMatrix(row, 4));
      if (!t.empty() && IsExpression(t)) t = Evaluate(t);
      if (!vb::Trim(t).empty()) t = adj::GridNumberText(vb::Val(t));
      if (k == 0) t.clear();
      g.SetTextMatrix(row, 4, t);
      const int r5 = FindCode(g5, k);
      if (r5 > 0) g5.SetTextMatrix(r5, 5, t);
    }
    if (col == 0) {
      double c = vb::Val(g.TextMatrix(row, 0));
      if (c < 0 || c > 9999) {
        g.SetTextMatrix(row, 0, "");
        c = 0;
      }
      const int code = vb::CInt16(c);
      for (int r = 1; r < g.Rows(); ++r) {
        if (r != row && CodeOf(g, r) == code && code != 0) {
          app_.host.MsgBox("该工料机代号已经存在，请重新输入！", ui::MsgButtons::OK,
                           ui::MsgIcon::Information, "问题提示");
          g.SetTextMatrix(row, 0, "");
          g.SetTextMatrix(row, 1, "");
          return;
        }
      }
      // A new code becomes a resource of the project only once it is taken.
      if (code != 0 && p.ResourceExists[code] == 0) {
        p.ResourceExists[code] = static_cast<int16_t>(code);
        p.ResourceKindMark[code] = -1;
        p.ProjectModified = 1;
      }
      g.SetTextMatrix(row, 1, p.ResourceName[code]);
      g.SetTextMatrix(row, 2, p.ResourceUnit[code]);
      int r5 = EditedCode != 0 ? FindCode(g5, EditedCode) : -1;
      if (r5 < 0) r5 = FindCode(g5, 0);
      if (r5 > 0) {
        g5.SetTextMatrix(r5, 0, std::to_string(code));
        g5.SetTextMatrix(r5, 1, p.ResourceName[code]);
        g5.SetTextMatrix(r5, 2, p.ResourceUnit[code]);
        g5.SetTextMatrix(r5, 3, adj::GridNumberText(p.ResourceBasePrice[code]));
      }
      auto rows = ReadComposition();
      adj::SortRows(rows);
      WriteComposition(rows);
      CopyToQuantityGrid();
    }
    if (col == 1 || col == 2) {
      if (k >= 1 && k <= 9999) {
        p.ResourceName[k] = vb::Trim(g.TextMatrix(row, 1));
        p.ResourceUnit[k] = vb::Trim(g.TextMatrix(row, 2));
        p.ProjectModified = 1;
        const int r5 = FindCode(g5, k);
        if (r5 > 0) {
          g5.SetTextMatrix(r5, 1, p.ResourceName[k]);
          g5.SetTextMatrix(r5, 2, p.ResourceUnit[k]);
          g5.SetTextMatrix(r5, 3, adj::GridNumberText(p.ResourceBasePrice[k]));
        }
      }
    }
  });
}

void frmdetz::VSFlexGrid5_AfterEdit(int row, int col) {
  ui::Trap(app_.host, "在编辑定额数据时出错，请检查后再试试。", [&] {
    ui::Grid& g5 = VSFlexGrid5.grid;
    if (col != 5) return;
    const std::string t = vb::Trim(g5.TextMatrix(row, 5));
    if (IsExpression(t)) g5.SetTextMatrix(row, 5, Evaluate(t));
    ui::Grid& g = VSFlexGrid1.grid;
    const int r1 = FindCode(g, vb::Val(g5.TextMatrix(row, 0)));
    if (r1 > 0) g.SetTextMatrix(r1, 4, g5.TextMatrix(row, 5));
  });
}

void frmdetz::VSFlexGrid3_AfterEdit(int row, int col) {
  ui::Trap(app_.host, "在编辑计算未计价装置性材料和设备合价时出错,请与编者联系.", [&] {
    ui::Grid& g = VSFlexGrid3.grid;
    if (row >= 1 && col >= 1) g.SetTextMatrix(row, col, WithoutCommas(g.TextMatrix(row, col)));
    double total = 0;
    for (int r = 1; r < g.Rows(); ++r) {
      const double amount = vb::Val(g.TextMatrix(r, 3)) * vb::Val(g.TextMatrix(r, 4));
      g.SetTextMatrix(r, 5, amount != 0 ? adj::GridNumberText(vb::Int(amount * 100 + 0.50001) / 100) : "");
      total += amount;
    }
    Text24.SetText(adj::GridNumberText(vb::Int(total * 100 + 0.50001) / 100));
  });
}

void frmdetz::VSFlexGrid4_AfterEdit(int row, int) {
  ui::Quietly([&] {
    auto& p = app_.pub;
    const ui::Grid& g = VSFlexGrid4.grid;
    const int code = CodeOf(g, row);
    if (code < 1 || code > 9998) return;
    p.ResourceName[code] = vb::Trim(g.TextMatrix(row, 1));
    p.ResourceUnit[code] = vb::Trim(g.TextMatrix(row, 2));
    p.ResourceBudgetPrice[code] = vb::Val(g.TextMatrix(row, 3));
    p.ProjectModified = 1;
  });
}

void frmdetz::VSFlexGrid2_Click() {
  ui::Trap(app_.host, "在改变配合比标号时出错，请检查后再试试。", [&] {
    const auto& p = app_.pub;
    ui::Grid& g = VSFlexGrid2.grid;
    const int r = g.Row();
    if (r < 1 || r >= g.Rows()) return;
    auto show = [&](ui::ComboBox& box, int code) {
      box.SetText(code == 0 ? "" : adj::CodeNameText(p, code));
    };
    show(Combo2, CodeOf(g, r));
    show(Combo3, vb::CInt16(vb::Val(g.TextMatrix(r, 3))));
    g.SetEditable(g.Col() == 5);
  });
}

// ---- the auxiliary slots ----

void frmdetz::Command3_Click() {
  ui::Quietly([&] {
    app_.pub.PickerTarget = 8;
    picker_ = std::make_unique<frmdehm>(app_, *this);
    app_.host.ShowModal(*picker_);
  });
}

void frmdetz::Command14_Click() {
  ui::Trap(app_.host, "在查找组合定额号和名称时出错，请检查后再试试。", [&] {
    if (vb::Val(Text2.Text()) > 10000) return;
    const ui::Grid& sheet = app_.MainSheet();
    const int row = app_.pub.CurrentRow;
    const auto library = quota::LibraryOfSource(sheet.TextMatrix(row, MainSheet::QuotaSource));
    if (!library || (*library != quota::Library::Budget && *library != quota::Library::Enterprise))
      return;
    std::vector<double> combined;
    const auto result =
        quota::FindCombinedQuotas(app_, *library, vb::Val(sheet.TextMatrix(row, MainSheet::QuotaNo)),
                                  combined);
    if (!result) throw std::runtime_error(result.message);
    ui::TextBox* numbers[] = {&Text2, &Text4, &Text6};
    ui::TextBox* coefficients[] = {&Text3, &Text5, &Text7};
    ui::Label* labels[] = {&Label12, &Label13, &Label14};
    for (size_t k = 0; k < combined.size() && k < 3; ++k) {
      numbers[k]->SetText(adj::PlainNumberText(combined[k]));
      ui::Quietly([&] { coefficients[k]->SetFocus(); });
      std::optional<std::string> line;
      if (quota::FindNameLine(app_, *library, combined[k], line) && line) {
        const quota::NameFields f = quota::SplitNameLine(app_, *line);
        labels[k]->SetCaption("[" + f.quantity + f.unit + "]  " + f.name);
      }
    }
  });
}

void frmdetz::Command9_Click() {
  ui::Trap(app_.host, "在清空其他组合数据时出错，请再试试。", [&] {
    if (app_.host.MsgBox("真的清空除主定额外的所有数据，确定吗？", ui::MsgButtons::YesNo,
                         ui::MsgIcon::Question, "信息提示") != ui::MsgAnswer::Yes)
      return;
    for (ui::TextBox* t : {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7}) t->SetText("");
    for (ui::Label* l : {&Label12, &Label13, &Label14}) l->SetCaption("");
  });
}

// ---- resources and quantities ----

void frmdetz::Command5_Click() {
  ui::Trap(app_.host, "在增加工料机代号及名称时出错，请检查后再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    g.SetRows(g.Rows() + 1);
    g.SetCellBackColor(g.Rows() - 1, 0, g.Rows() - 1, 4, kLightGreen);
    if (!Combo1.Visible()) {
      Combo1.SetVisible(true);
      Command20.SetVisible(true);
      FillPicker(1, 10000);
    }
    ui::Grid& g5 = VSFlexGrid5.grid;
    g5.SetRows(g5.Rows() + 1);
    g5.SetCellBackColor(g5.Rows() - 1, 1, g5.Rows() - 1, g5.Cols() - 1, kLightGreen);
    auto rows = ReadComposition();
    adj::SortRows(rows);
    WriteComposition(rows);
    CopyToQuantityGrid();
  });
}

void frmdetz::FillPicker(int first, int last) {
  ui::Quietly([&] {
    const auto& p = app_.pub;
    Combo1.SetVisible(true);
    Combo1.Clear();
    for (int c = first; c <= last && c <= ModPubVar::CodeHi; ++c)
      if (p.ResourceExists[c] != 0) Combo1.AddItem(ResourceEntry(p, c));
  });
}

void frmdetz::Command20_Click() {
  ui::Trap(app_.host, "在查找工料机时出错，请再试试。", [&] {
    const std::string text = vb::Trim(Combo1.Text());
    if (text.empty()) return;
    const auto& p = app_.pub;
    Combo1.Clear();
    for (int c = 1; c <= 10000; ++c) {
      if (p.ResourceExists[c] == 0) continue;
      const std::string entry = ResourceEntry(p, c);
      if (entry.find(text) != std::string::npos) Combo1.AddItem(entry);
    }
  });
}

void frmdetz::Combo1_Click() {
  ui::Trap(app_.host, "在确定工料机代号时出错，请检查后再试试。", [&] {
    const auto& p = app_.pub;
    const double value = vb::Val(Combo1.Text());
    if (value < 0 || value > ModPubVar::CodeHi) throw std::out_of_range("code");
    const int code = vb::CInt16(value);
    ui::Grid& g = VSFlexGrid1.grid;
    if (FindCode(g, code) > 0) {
      app_.host.MsgBox("该工料机代号已经存在，请重新选择！", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "问题提示");
      return;
    }
    ui::Grid& g5 = VSFlexGrid5.grid;
    const int r5 = FindCode(g5, 0);
    if (r5 > 0) {
      g5.SetTextMatrix(r5, 0, std::to_string(code));
      g5.SetTextMatrix(r5, 1, p.ResourceName[code]);
      g5.SetTextMatrix(r5, 2, p.ResourceUnit[code]);
      g5.SetTextMatrix(r5, 3, adj::PlainNumberText(p.ResourceBasePrice[code]));
    }
    auto rows = ReadComposition();
    adj::SortRows(rows);
    WriteComposition(rows);
    CopyToQuantityGrid();
  });
}

void frmdetz::Command4_Click() {
  ui::Trap(app_.host, "在删除调整数量时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    const int r = g.Row();
    if (r < 1 || r >= g.Rows()) return;
    g.SetTextMatrix(r, 4, "");
    const int r5 = FindCode(VSFlexGrid5.grid, CodeOf(g, r));
    if (r5 > 0) VSFlexGrid5->SetTextMatrix(r5, 5, "");
  });
}

void frmdetz::Command6_Click() {
  ui::Trap(app_.host, "在恢复工料机调整数据时出错，请再试试。", [&] {
    for (int r = 1; r < VSFlexGrid1->Rows(); ++r) VSFlexGrid1->SetTextMatrix(r, 4, "");
    for (int r = 1; r < VSFlexGrid5->Rows(); ++r) VSFlexGrid5->SetTextMatrix(r, 5, "");
    for (ui::TextBox* t : {&Text8, &Text9, &Text10, &Text11}) t->SetText("");
    for (ui::CheckBox* c : {&Check1, &Check2, &Check3, &Check10, &Check11}) c->SetValue(0);
    Text12.SetText("");
    Text13.SetText("");
  });
}

void frmdetz::SpecialBox_Click(ui::CheckBox& box, ui::TextBox& field) {
  ui::Quietly([&] {
    if (box.Value() != 1) {
      field.SetText("");
      field.SetLocked(true);
      return;
    }
    field.SetLocked(false);
    if (vb::Val(field.Text()) != 0) return;
    if (&field == &Text13) field.SetText("40");
    if (&field == &Text23) field.SetText("1");
    if (&field == &Text12) {
      const double q =
          vb::Val(app_.MainSheet().TextMatrix(app_.pub.CurrentRow, MainSheet::QuotaNo));
      if (q >= 110000 && q < 120000) field.SetText("200");
      if (q >= 120000 && q < 130000) field.SetText("400");
    }
  });
}

// ---- mixes ----

void frmdetz::Combo2_Click() {
  ui::Trap(app_.host, "在选择定额配合比时出错，请检查后再试试。", [&] {
    const int a = vb::CInt16(vb::Val(Combo2.Text()));
    const int r = FindCode(VSFlexGrid2.grid, a);
    if (r < 0) return;
    const int b = vb::CInt16(vb::Val(VSFlexGrid2->TextMatrix(r, 3)));
    Combo3.SetText(b == 0 ? "" : adj::CodeNameText(app_.pub, b));
  });
}

void frmdetz::Combo3_Click() {
  ui::Trap(app_.host, "在选择调整配合比时出错，请检查后再试试。", [&] {
    const int a = vb::CInt16(vb::Val(Combo2.Text()));
    const int b = vb::CInt16(vb::Val(Combo3.Text()));
    if (a == 0 || b == 0) return;
    ui::Grid& g = VSFlexGrid2.grid;
    const int r = FindCode(g, a);
    if (r < 0) return;
    g.SetTextMatrix(r, 3, std::to_string(b));
    g.SetTextMatrix(r, 4, app_.pub.ResourceName[b]);
    if (b != a) g.SetTextMatrix(r, 5, g.TextMatrix(r, 2));
  });
}

void frmdetz::MixFamily_Click(int first, int last) {
  ui::Quietly([&] {
    Combo3.Clear();
    Combo3.SetText("");
    for (const auto& item : adj::MixPickList(app_.pub, first, last)) Combo3.AddItem(item);
  });
}

void frmdetz::Command8_Click() {
  ui::Trap(app_.host, "在恢复配合比代号时出错，请检查后再试试。", [&] {
    ui::Grid& g = VSFlexGrid2.grid;
    for (int r = 1; r < g.Rows(); ++r) {
      g.SetTextMatrix(r, 3, g.TextMatrix(r, 0));
      g.SetTextMatrix(r, 4, g.TextMatrix(r, 1));
      g.SetTextMatrix(r, 5, g.TextMatrix(r, 2));
    }
    Combo3.SetText(Combo2.Text());
  });
}

// ---- equipment, prices, fees ----

void frmdetz::Command10_Click() {
  ui::Trap(app_.host, "在恢复装置性材料或设备时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid3.grid;
    const int r = g.Row();
    if (r >= 1 && r < g.Rows()) g.RemoveItem(r);
    g.SetRows(10);
    for (int i = 1; i <= 9; ++i) g.SetTextMatrix(i, 0, std::to_string(i));
  });
}

void frmdetz::Command11_Click() {
  ui::Trap(app_.host, "在恢复预算价时出错，请再试试。", [&] {
    for (int r = 1; r < VSFlexGrid4->Rows(); ++r) VSFlexGrid4->SetTextMatrix(r, 4, "");
  });
}

void frmdetz::Check4_Click(int i) {
  ui::Quietly([&] {
    if (Check4(i).Value() != 1) {
      Text14(i).SetText("");
      return;
    }
    Text14(i).SetText(adj::PlainNumberText(FeeRate(i)));
  });
}

void frmdetz::Combo5_Click() {
  ui::Trap(app_.host, "在选择费率号时出错，请再试试。", [&] {
    for (int i = 0; i < 3; ++i)
      if (Check4(i).Value() == 1) Text14(i).SetText(adj::PlainNumberText(FeeRate(i)));
  });
}

void frmdetz::Command13_Click() {
  ui::Trap(app_.host, "恢复费率号时出错，请再试试。", [&] {
    Combo5.SetText(vb::Trim(app_.MainSheet().TextMatrix(app_.pub.CurrentRow, MainSheet::FeeCategory)));
    for (int i = 0; i < 6; ++i) {
      Check4(i).SetValue(1);
      Text14(i).SetText(adj::PlainNumberText(FeeRate(i)));
    }
  });
}

void frmdetz::Command22_Click() {
  ui::Quietly([&] {
    for (int i = 0; i < 6; ++i) {
      Check4(i).SetValue(0);
      Text14(i).SetText("");
    }
  });
}
