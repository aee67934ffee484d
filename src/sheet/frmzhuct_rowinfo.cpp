// The main window's answer to a move of the sheet's cursor: whether the cell
// may be edited, which row commands apply, the status hints, and the side
// views that describe the row.

#include <initializer_list>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "sheet/cell_rules.h"

namespace {

namespace S = MainSheet;

constexpr long kMissingReferenceColour = 255 + 217 * 256 + 217 * 65536;  // RGB(255, 217, 217)

// The row's numbers and texts as the rules read them: `Number` is the leading
// number of a cell, `Filled` tests the untrimmed text.
struct RowCells {
  const ui::Grid& g;
  int r;
  double Number(int c) const { return vb::Val(g.TextView(r, c)); }
  bool Filled(int c) const { return !g.TextView(r, c).empty(); }
  std::string Trimmed(int c) const { return vb::Trim(g.TextMatrix(r, c)); }
};

// "总价调整：" with the section's coefficients; empty when it has none.
std::string CoefficientText(App& app, const RowCells& row) {
  auto& p = app.pub;
  const double v = row.Number(S::QuotaQuantity);
  if (v == 3322) {
    p.MultiplierLine = row.Trimmed(S::QuotaQuantity);
    modpubvar::SplitMultiplierLine(app);
    double f[3];
    for (int i = 0; i < 3; ++i) {
      f[i] = vb::Val(p.MultiplierFields[i + 2]);
      if (f[i] == 0) f[i] = 1;
    }
    return "总价调整：[工=" + vb::CStr(f[0]) + "] [料=" + vb::CStr(f[1]) + "] [机=" +
           vb::CStr(f[2]) + "]";
  }
  if (v > 0 && v < 1) return "总价调整：[0" + vb::CStr(v) + "]";
  if (v >= 1) return "总价调整：[" + vb::CStr(v) + "]";
  return {};
}

// Light tint of the side grids (&HF6FAEE); the sheet takes the user's colours.
constexpr long kGridTint = 0xF6FAEE;

// The row-data grid: one labelled line per field of the current row.
void PrepareRowDataGrid(ui::Grid& g) {
  static constexpr const char* kLabels[] = {"项目号", "项目名", "定额号", "单  位", "数  量",
                                            "费率号", "建安费", "单  价", "备  注"};
  g.SetCols(2);
  g.SetRows(9);
  g.SetFixedRows(0);
  g.SetFixedCols(1);
  for (int r = 0; r < 9; ++r) g.SetTextMatrix(r, 0, kLabels[r]);
  g.SetColWidth(0, 700);
  g.SetColWidth(1, 1800);
  g.SetColAlignment(0, ui::kAlignCenterCenter);
  g.SetColAlignment(1, ui::kAlignLeftCenter);
  g.SetBackColor(kGridTint);
}

// The quota-data grid: a heading row over the current quota's resources.
void PrepareQuotaDataGrid(ui::Grid& g) {
  static constexpr const char* kHeadings[] = {"代号", "规格名称", "单位", "单价", "数量"};
  static constexpr int kWidths[] = {500, 1000, 500, 650, 700};
  static constexpr int kAlign[] = {ui::kAlignCenterCenter, ui::kAlignLeftCenter,
                                   ui::kAlignCenterCenter, ui::kAlignRightCenter,
                                   ui::kAlignRightCenter};
  g.SetCols(5);
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  for (int c = 0; c < 5; ++c) {
    g.SetTextMatrix(0, c, kHeadings[c]);
    g.SetColWidth(c, kWidths[c]);
    g.SetColAlignment(c, kAlign[c]);
  }
  g.SetCellAlignment(0, 0, 0, 4, ui::kAlignCenterCenter);
  g.SetBackColor(kGridTint);
}

}  // namespace

void frmzhuct::LayOutRowViews() {
  PrepareRowDataGrid(VSFlexGrid2.grid);
  PrepareQuotaDataGrid(VSFlexGrid3.grid);
}

void frmzhuct::WireRowInformation() {
  LayOutRowViews();
  // The data tab shows one page at a time, the row data first; a double
  // click on the tab turns to search and replace, then to the quota data.
  Frame3.SetVisible(false);
  Frame2.SetVisible(false);
  RowRefresh = [this] { Bg1yd(); };
  VSFlexGrid2.grid.Click.connect([this] { VSFlexGrid2_SetUpEditing(); });
  VSFlexGrid2.grid.AfterRowColChange.connect(
      [this](int, int, int, int) { VSFlexGrid2_SetUpEditing(); });
  VSFlexGrid2.grid.BeforeEdit.connect(
      [this](int r, int c, bool& cancel) { VSFlexGrid2_BeforeEdit(r, c, cancel); });
  VSFlexGrid2.grid.AfterEdit.connect([this](int r, int c) { VSFlexGrid2_AfterEdit(r, c); });
  // The row data follows the row through every command that changes it (F5,
  // fees, undo, paste), not only through the cursor's moves.
  VSFlexGrid1.grid.TextsChanged.connect([this](int first, int last) {
    const int r = app.pub.CurrentRow;
    if (r >= first && r <= last) ui::Quietly([&] { FillRowDataWindow(); });
  });
}

void frmzhuct::Bg1yd() {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const int r = g.Row();
    const int c = g.Col();
    if (r < 0 || r >= g.Rows()) return;
    const int k = p.ProjectKind;
    const int s = p.ProjectSubKind;
    const RowCells row{g, r};
    const double id = row.Number(S::RowId);
    const double quotaNo = row.Number(S::QuotaNo);
    const double adjust = row.Number(S::AdjustState);
    const bool quota = quotaNo >= 10000;
    const bool unitPriceRow = row.Trimmed(S::AdjustState) == "DJ";
    const bool insurance = adjust == 8001 || adjust == 8002;
    auto panel = [&](int i) -> ui::Panel& { return StatusBar1.Panels(i); };
    auto hint = [&](const std::string& h) {
      if (c != S::Quantity) panel(2).SetText(h);
    };

    // Where the cursor is, for the copy, cut and paste commands.
    ActiveRow = r;
    ActiveCol = c;
    p.CurrentRow = vb::CInt16(r);
    g.SetEditMode(sheet::CellEditable(g, r, c, k, s) ? ui::EditMode::Keyboard
                                                     : ui::EditMode::None);

    // The row-structure commands stay off on preset rows.
    auto setRowStructure = [&](bool on) {
      Toolbar2.Buttons(3).SetEnabled(on);
      Toolbar2.Buttons(4).SetEnabled(on);
      Toolbar1.Buttons(12).SetEnabled(on);
      Toolbar1.Buttons(13).SetEnabled(on);
      for (ui::Menu* m : {&cdtjx, &cdtjxm, &yjcdtjx, &yjcdtjxm, &scx, &crx, &fzhih, &yjchrh, &yjshch})
        m->SetEnabled(on);
    };
    auto setAddQuota = [&](bool on, bool menusToo) {
      Toolbar2.Buttons(4).SetEnabled(on);
      if (!menusToo) return;
      cdtjxm.SetEnabled(on);
      yjcdtjxm.SetEnabled(on);
    };
    if (k == 1) setRowStructure(!(id >= 1 && id <= 80));
    if (k == 3) setRowStructure(!(id >= 8 && id <= 16));
    yjtzde.SetEnabled(quota);

    if (k == 1) {
      Toolbar1.Buttons(19).SetEnabled(id > 80 && !quota);
      if (unitPriceRow)
        setAddQuota(false, true);
      else if (id >= 1 && id <= 80)
        setAddQuota(false, false);
      else
        setAddQuota(true, true);
    }
    if (k == 3) {
      if (id > 16 && !quota) {
        if (insurance) {
          panel(3).SetText("");
          Toolbar2.Buttons(4).SetEnabled(false);
          Toolbar1.Buttons(19).SetEnabled(false);
        } else {
          Toolbar1.Buttons(19).SetEnabled(true);
        }
      } else {
        Toolbar1.Buttons(19).SetEnabled(false);
      }
      if (unitPriceRow)
        setAddQuota(false, true);
      else if (id >= 8 && id <= 16)
        setAddQuota(false, false);
      else if (!insurance)
        setAddQuota(true, true);
    }

    if (quota) {
      if (adjust >= 0)
        panel(3).SetText(row.Trimmed(S::AdjustNote) + " [" + row.Trimmed(S::QuotaSource) + "]");
      if (c == S::PartNo || c == S::QuotaNo)
        panel(2).SetText("双击添加定额");
      else if (c == S::ItemNo)
        panel(2).SetText("双击替换定额");
      else if (c >= 2 && c != S::Quantity)
        panel(2).SetText("双击调整定额");
    } else if (adjust == 0) {
      const char* userRowHint =
          c == S::QuotaNo && !unitPriceRow ? "双击添加定额" : "编辑按空格键";
      if (k == 1) {
        if (row.Number(S::BudgetPrice) == 111) {
          hint("双击设置其他费");
          panel(3).SetText("其他费用未设置");
        } else if (id > 80) {
          hint(userRowHint);
          panel(3).SetText("");
        } else {
          hint("");
          panel(3).SetText("");
        }
      }
      if (k == 3) {
        if (id == 9 || id == 12 || id == 13 || id == 14 || id == 15) {
          hint("双击设置其他费");
          panel(3).SetText("其他费用未设置");
        } else if (id == 8 || id == 10 || id == 11 || id == 16) {
          hint("");
          panel(3).SetText("");
        } else {
          hint(userRowHint);
          panel(3).SetText("");
        }
        if (!row.Trimmed(S::PartNo).empty() || !row.Trimmed(S::ItemNo).empty() ||
            !row.Trimmed(S::SectionNo).empty()) {
          const std::string coefficients = CoefficientText(app, row);
          if (!coefficients.empty()) panel(3).SetText(coefficients);
        }
      }
    } else if (adjust > 0) {
      if ((k == 1 && (adjust == 8 || adjust == 9)) || k == 3) {
        hint("双击设置其他费");
        panel(3).SetText("其他费用已设置");
      }
    }

    const int dataRows = g.Rows() - 1;
    if (r + 1 <= dataRows && g.RowHeight(r + 1) == 0) panel(3).SetText("隐藏");
    if (unitPriceRow) panel(3).SetText("单价×数量");
    if ((k == 1 && dataRows > 32) || (k == 3 && dataRows > 16))
      panel(4).SetText(" " + std::to_string(r) + "/" + std::to_string(dataRows));

    if (c == S::Quantity) {
      panel(2).SetText("双击计算数量");
      const std::string formula = row.Trimmed(S::QuantityFormula);
      if (!formula.empty())
        panel(3).SetText(g.CellBackColor(r, S::Quantity) == kMissingReferenceColour
                             ? "[无效的单元格引用]"
                             : "＝" + formula);
    }
    if (k == 1 && dataRows == 25) panel(4).SetText("选定各项，再添加项目节");
    if (k == 3 && dataRows == 14) panel(4).SetText("选定章号，再添加节小节");
    if (s == 88) setRowStructure(true);

    if (RowInformationHeld > 0) {
      RowInformationSkipped = true;
    } else {
      FillRowDataWindow();
      ShowRowInformation();
    }

    if (vb::Trim(panel(1).Text()) == "状态" && p.ProjectModified == 1) panel(1).SetText("修改");
  });
}
