// The row data window of the side panel: the main fields of the current row
// one below the other, editable where typing into the sheet is allowed, and
// written straight back into the row.

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "sheet/cell_rules.h"

namespace {

namespace S = MainSheet;

constexpr const char* kUnitList =
    "|km|公里|公路公里|m|米|延米|延长米|m/座|m/道|m3|立方米|m3/m|m3/处|m2|平方米|m2/m|kg|t|吨|"
    "mm|cm|dm|根|棵|个|株|套|座|孔|组|处|只|项|部|道|总额|元|百分比|%";
constexpr const char* kWriteBackFailed = "在将数据窗的数据赋值给主表格时出错，请再主表格中编辑。";
constexpr const char* kSetUpFailed = "在数据窗体中编辑时出错，请在主表格中编辑。";

// Lines of the window.
enum Line { kLevelNo = 0, kName, kQuotaNo, kUnit, kQuantity, kCategory, kAmount, kPrice, kRemark };

// A number in plain or exponent form, nothing before or after it.
bool IsNumberText(const std::string& t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

// The sheet columns that a line of the window writes into row r.
std::vector<int> TargetColumns(const ui::Grid& g, int r, int line) {
  switch (line) {
    case kLevelNo: {
      std::vector<int> cols;
      for (int c : {S::PartNo, S::ItemNo, S::SectionNo})
        if (!vb::Trim(g.TextMatrix(r, c)).empty()) cols.push_back(c);
      return cols;
    }
    case kName:
      return {S::Name};
    case kUnit:
      return {S::Unit};
    case kQuantity:
      return {S::Quantity};
    case kCategory:
      return {S::FeeCategory};
    case kRemark:
      return {S::Remark};
    default:
      return {};
  }
}

// Whether typing into the sheet may change what the line writes.
bool SheetAllows(App& app, int r, int line) {
  const ui::Grid& g = app.MainSheet();
  if (r < g.FixedRows() || r >= g.Rows()) return false;
  const std::vector<int> cols = TargetColumns(g, r, line);
  if (cols.empty()) return false;
  for (int c : cols)
    if (!sheet::CellEditable(g, r, c, app.pub.ProjectKind, app.pub.ProjectSubKind)) return false;
  return true;
}

}  // namespace

void frmzhuct::FillRowDataWindow() {
  const ui::Grid& g = app.MainSheet();
  ui::Grid& w = VSFlexGrid2.grid;
  const int r = app.pub.CurrentRow;
  if (r < 0 || r >= g.Rows()) return;
  auto t = [&](int c) { return vb::Trim(g.TextMatrix(r, c)); };
  const bool quota = S::IsQuotaRow(g, r);
  const std::string values[] = {t(S::PartNo) + t(S::ItemNo) + t(S::SectionNo),
                                t(S::Name),
                                quota ? t(S::QuotaNo) + "[" + t(S::QuotaSource) + "]" : t(S::QuotaNo),
                                t(S::Unit),
                                t(S::Quantity),
                                t(S::FeeCategory),
                                t(S::Amount),
                                t(S::UnitPrice),
                                t(S::Remark)};
  for (int line = 0; line < 9; ++line) w.SetTextMatrix(line, 1, values[line]);
}

void frmzhuct::VSFlexGrid2_SetUpEditing() {
  ui::Trap(app.host, kSetUpFailed, "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app.pub;
    ui::Grid& w = VSFlexGrid2.grid;
    p.CurrentRow = vb::CInt16(app.MainSheet().Row());
    w.SetEditMode(ui::EditMode::None);
    w.SetComboList("");
    if (w.Col() != 1) return;
    const bool quota = vb::Val(w.TextView(kQuotaNo, 1)) >= 10000;
    const int line = w.Row();
    // Only what typing into the sheet could change.
    if (!SheetAllows(app, p.CurrentRow, line)) return;
    if ((line == kLevelNo && !quota) || line == kName || line == kUnit || line == kQuantity ||
        line == kRemark)
      w.SetEditMode(ui::EditMode::KeyboardMouse);
    if (quota && line == kCategory) {
      w.SetEditMode(ui::EditMode::KeyboardMouse);
      std::string list;
      for (int i = 0; i <= 29; ++i) {
        const std::string name = vb::Trim(p.FeeCategoryNames[i]);
        if (!name.empty()) list += "|" + name;
      }
      w.SetComboList(list);
    }
    if (line == kUnit) w.SetComboList(kUnitList);
  });
}

void frmzhuct::VSFlexGrid2_BeforeEdit(int, int, bool&) {
  ui::Quietly([&] {
    const int line = VSFlexGrid2.grid.Row();
    const bool textLine = line == kLevelNo || line == kName || line == kUnit || line == kRemark;
    if (textLine && Toolbar1.Buttons("输入法").Value()) app.host.SendKeys("^{ }");
  });
}

void frmzhuct::VSFlexGrid2_AfterEdit(int line, int col) {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  ui::Grid& w = VSFlexGrid2.grid;
  const bool written = ui::Trap(app.host, kWriteBackFailed, "问题提示", ui::MsgIcon::Information, [&] {
    const int r = p.CurrentRow;
    w.SetTextMatrix(line, col, vb::Trim(vb::Replace(w.TextMatrix(line, col), "|", "")));
    const std::string t = vb::Trim(w.TextMatrix(line, 1));
    const bool quota = vb::Val(w.TextView(kQuotaNo, 1)) >= 10000;
    if (line == kQuotaNo || line == kAmount || line == kPrice) return;
    if (line == kCategory && !quota) return;
    // Every check comes before the first cell is written.
    if (!SheetAllows(app, r, line)) throw vb::RuntimeError("not editable here");
    if (line == kQuantity && !t.empty() && !IsNumberText(t))
      throw vb::RuntimeError("quantity is no number");
    long category = 0;
    if (line == kCategory) {
      const double v = vb::Val(t);
      if (!(v >= -0.5 && v <= 35.5)) throw vb::RuntimeError("fee category out of range");
      category = vb::ToIntegerOrFail<long>(std::nearbyint(v));
      if (category < 0 || category > 35) throw vb::RuntimeError("fee category out of range");
    }

    bool changed = false;
    auto set = [&](int c, const std::string& text) {
      if (g.TextView(r, c) == text) return;
      g.SetTextMatrix(r, c, text);
      changed = true;
    };
    switch (line) {
      case kLevelNo:
        for (int c : TargetColumns(g, r, line)) set(c, t);
        break;
      case kName:
        set(S::Name, quota ? p.QuotaNameIndent + t : t);
        break;
      case kUnit:
        set(S::Unit, t);
        break;
      case kQuantity: {
        const double v = vb::Val(t);
        if (v != vb::Val(g.TextView(r, S::Quantity))) set(S::QuantityFormula, "");
        set(S::Quantity, calc::NumberText(v));
        Subsxjss();
        break;
      }
      case kCategory:
        set(S::FeeCategory, category == 0 ? "" : t);
        set(S::MeasureRate, calc::NumberText(p.FeeRateTable(category, 1)));
        set(S::SiteRate, calc::NumberText(p.FeeRateTable(category, 2)));
        set(S::IndirectRate, calc::NumberText(p.FeeRateTable(category, 3)));
        break;
      case kRemark:
        set(S::Remark, t);
        break;
      default:
        break;
    }

    if (TreeView4.Visible()) {
      if (ui::Node* node = TreeView4.SelectedItem()) {
        const std::string name = vb::Trim(w.TextMatrix(kName, 1));
        if (quota)
          node->SetText(vb::Trim(w.TextMatrix(kQuotaNo, 1)) + " " + name);
        else if (!vb::Trim(w.TextMatrix(kLevelNo, 1)).empty())
          node->SetText(vb::Trim(w.TextMatrix(kLevelNo, 1)) + " " + name);
      }
    }
    if (changed) p.ProjectModified = 1;
  });
  // A refused edit shows what the row still holds.
  if (!written) ui::Quietly([&] { FillRowDataWindow(); });
}
