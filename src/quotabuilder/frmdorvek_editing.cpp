// The editing layer of the main window: toolbar, menus, grid events, the
// resource views, the cell clipboard, rows, and the row dialogs.

#include <string>
#include <vector>

#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdezhc.h"
#include "quotabuilder/frmdorvek.h"
#include "quotabuilder/frmgljsj.h"

namespace {

constexpr const char* kTitle = "信息提示";
constexpr const char* kBudgetResource = "本工料机为预算所有，不能进行修改。";
constexpr const char* kOutsideEnterpriseCodes =
    "企业工料机的代号只能在2～4499之间，本代号不能作为企业工料机保存。";

bool IsNameOrUnit(int page, int col) {
  return (page == 0 && (col == 2 || col == 3)) || (page == 1 && (col == 2 || col == 4));
}

// The name a page's numeric column has in its refusal; empty for a text.
std::string NumberField(int page, int col) {
  if (page == 0) return col == 4 ? "参考价" : "";
  if (page == 1) return col == 1 ? "代号" : col == 3 ? "定额数量" : "";
  return col >= 3 && col <= 5 ? "定额组合" + std::to_string(col - 2) : "";
}

// A number column is written as typed, so a separator in it would split its line too.
bool SeparatorRefused(int page, int col) {
  return IsNameOrUnit(page, col) || !NumberField(page, col).empty();
}

// A cell's text as 保存 writes it: on one line, trimmed.
std::string CellText(const std::string& text) {
  return vb::Trim(vb::Replace(vb::Replace(vb::Replace(text, "\r\n", " "), "\r", " "), "\n", " "));
}

bool EnterpriseCode(double code) {
  return code >= quotabuilder::kFirstEnterpriseCode && code <= quotabuilder::kLastEnterpriseCode;
}

}  // namespace

void frmdorvek::WireEvents() {
  Toolbar1.ButtonClick.connect([this](ui::ToolButton& b) { Toolbar1_ButtonClick(b); });
  yjcdqbglj.Click.connect([this] { ShowView(0); });
  yjcdysglj.Click.connect([this] { ShowView(1); });
  yjcdqyglj.Click.connect([this] { ShowView(2); });
  yjcdshc.Click.connect([this] { ui::Quietly([&] { DeleteResource(); }); });
  yjcdbj1.Click.connect([this] { ui::Quietly([&] { EditResourceUnderMouse(); }); });
  const auto onQuotas = [this](void (frmdorvek::*action)(ui::Grid&)) {
    return [this, action] {
      ui::Quietly([&] {
        if (SSTab1.Tab() == 1) (this->*action)(VSFlexGrid2.grid);
      });
    };
  };
  yjcdjq.Click.connect(onQuotas(&frmdorvek::CutCell));
  yjcdfz.Click.connect(onQuotas(&frmdorvek::CopyCell));
  yjcdnt.Click.connect(onQuotas(&frmdorvek::PasteCell));
  yjcdchrh.Click.connect([this] {
    ui::Quietly([&] {
      if (SSTab1.Tab() == 1) InsertRow(VSFlexGrid2.grid);
      Renumber(VSFlexGrid2.grid);
    });
  });
  yjcdsch.Click.connect([this] {
    ui::Quietly([&] {
      if (SSTab1.Tab() == 1) DeleteRow(VSFlexGrid2.grid);
      Renumber(VSFlexGrid2.grid);
    });
  });
  yjcdbj.Click.connect([this] {
    ui::Quietly([&] {
      if (SSTab1.Tab() != 1 || VSFlexGrid2.grid.Row() < 1) return;
      m.CurrentRow = static_cast<int16_t>(VSFlexGrid2.grid.Row());
      OpenQuotaEditor();
    });
  });

  for (int page = 0; page < 3; ++page) {
    ui::Grid& g = Grid(page);
    if (page != 1) {
      g.Click.connect([this, page] { ApplyEditRule(page); });
      g.RowColChange.connect([this, page] { ApplyEditRule(page); });
    }
    if (page != 2)
      g.MouseDown.connect([this, page](int button, int, double, double) {
        ui::Quietly([&] { PopupRule(page, button); });
      });
    g.MouseMove.connect([this, page](int, int, double x, double y) { GridMouseMove(page, x, y); });
    g.BeforeEdit.connect([this, page](int r, int c, bool& cancel) {
      // The cell rules hold however an edit starts.
      if (!CellEditable(page, r, c)) {
        cancel = true;
        return;
      }
      host_.SendKeys("^{ }");
    });
    g.ValidateEdit.connect([this, page, &g](int r, int c, bool& cancel) {
      if (!cancel && RefuseCellText(page, r, c, g.EditText())) cancel = true;
    });
    g.DblClick.connect([this, page, &g] {
      ui::Quietly([&] {
        // The header row is never a dialog's row.
        if (g.Row() < 1) return;
        m.CurrentRow = static_cast<int16_t>(g.Row());
        if (page == 0) {
          const std::string kind = vb::Trim(g.TextMatrix(g.Row(), 5));
          if (kind == "预算") {
            host_.MsgBox(kBudgetResource, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
          } else if (kind == "企业") {
            OpenResourceEditor();
          }
        } else if (page == 1) {
          OpenQuotaEditor();
        } else {
          OpenCombinationDialog();
        }
      });
    });
  }
  VSFlexGrid2.grid.AfterEdit.connect([this](int row, int) {
    ui::Quietly([&] {
      ui::Grid& g = VSFlexGrid2.grid;
      m.CurrentRow = static_cast<int16_t>(row);
      if (row == g.Rows() - 1) {
        g.SetRows(g.Rows() + 2);
        Renumber(g);
      }
    });
  });
}

bool frmdorvek::CellEditable(int page, int row, int col) const {
  const ui::Grid& g = const_cast<frmdorvek*>(this)->Grid(page);
  if (row < 1 || row >= g.Rows() || col < 1 || col >= g.Cols()) return false;
  switch (page) {
    case 0:
      return vb::Trim(g.TextMatrix(row, 5)) == "企业" &&
             (col == 2 || col == 3 || col == 4 || col == 6) &&
             EnterpriseCode(vb::Val(g.TextMatrix(row, 1)));
    case 1:
      return true;
    default:
      return col >= 3 && col <= 5;
  }
}

void frmdorvek::ApplyEditRule(int page) {
  ui::Quietly([&] {
    ui::Grid& g = Grid(page);
    g.SetEditMode(ui::EditMode::None);
    if (CellEditable(page, g.Row(), g.Col()))
      g.SetEditMode(page == 0 ? ui::EditMode::Keyboard : ui::EditMode::KeyboardMouse);
  });
}

void frmdorvek::GridMouseMove(int page, double, double) {
  if (SSTab1.Tab() != page) return;
  ui::Quietly([&] {
    const ui::Grid& g = Grid(page);
    const int r = g.MouseRow();
    const int c = g.MouseCol();
    if (r < 0 || c < 0 || r >= g.Rows() || c >= g.Cols()) return;
    StatusBar1.Panels(1).SetText(std::to_string(c) + ": " + std::to_string(r) + "/" +
                                 std::to_string(g.Rows() - 1));
    StatusBar1.Panels(2).SetText(g.TextMatrix(r, c));
  });
}

void frmdorvek::PopupRule(int page, int button) {
  ui::Grid& g = Grid(page);
  const int r = g.MouseRow();
  const int c = g.MouseCol();
  if (r >= g.FixedRows() && r < g.Rows()) g.SetRow(r);
  if (c >= g.FixedCols() && c < g.Cols()) g.SetCol(c);
  if (button != 2) return;
  if (r >= 1 && r < g.Rows() && c >= 1 && c < g.Cols())
    host_.PopupMenu(*this, page == 0 ? yjcd1 : yjcd2);
}

void frmdorvek::Toolbar1_ButtonClick(ui::ToolButton& button) {
  const std::string key = button.Key();
  const int tab = SSTab1.Tab();
  ui::Quietly([&] {
    if (key == "保存") {
      subbcwj();
    } else if (key == "打开") {
      subdkwj();
    } else if (key == "剪切" || key == "复制" || key == "粘贴") {
      if (tab != 0 && tab != 1) return;
      ui::Grid& g = Grid(tab);
      if (key == "剪切") CutCell(g);
      if (key == "复制") CopyCell(g);
      if (key == "粘贴") PasteCell(g);
    } else if (key == "插入行" || key == "删除行") {
      if (tab != 1 && tab != 2) return;
      if (key == "插入行") InsertRow(Grid(tab));
      if (key == "删除行") DeleteRow(Grid(tab));
    } else if (key == "编辑") {
      if (tab == 2 && !QuotaDataOpen()) {
        host_.MsgBox("请先打开定额数据后，再进行定额组合。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, kTitle);
        return;
      }
      if (tab >= 0 && tab <= 2 && Grid(tab).Row() < 1) return;
      if (tab == 0) {
        const ui::Grid& g = VSFlexGrid1.grid;
        if (vb::Trim(g.TextMatrix(g.Row(), 5)) != "企业") return;
        m.CurrentRow = static_cast<int16_t>(g.Row());
        OpenResourceEditor();
      } else if (tab == 1) {
        m.CurrentRow = static_cast<int16_t>(VSFlexGrid2.grid.Row());
        OpenQuotaEditor();
      } else if (tab == 2) {
        m.CurrentRow = static_cast<int16_t>(VSFlexGrid3.grid.Row());
        OpenCombinationDialog();
      }
    } else if (key == "退出") {
      host_.Unload(*this, ui::UnloadMode::Code);
    }
  });
}

bool frmdorvek::QuotaDataOpen() {
  const ui::Grid& g = VSFlexGrid2.grid;
  for (int r = 1; r < g.Rows(); ++r) {
    const double n = vb::Val(g.TextMatrix(r, 1));
    if (n >= 10000 && n <= 99999) return true;
  }
  return false;
}

// ---- resource views

void frmdorvek::ShowView(int view) {
  if (!MayRefill(0, "显示")) return;
  // The edits are dropped from the tables the view lists too.
  if (resourcesLoaded_) ReadResourceTables();
  ui::Quietly([&] {
    const int last = view == 0 ? 4500 : 10000;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<size_t>(last));
    for (int c = 1; c <= last; ++c) {
      const bool exists = m.ResourceExists[c] != 0;
      const int kind = m.ResourceKindMark[c];
      const bool listed = exists && (view == 0 || (view == 1 ? kind == 0 : kind < 0));
      const bool freeCodes = view != 1;
      if (!listed && !(freeCodes && !exists)) continue;
      std::vector<std::string> row(10);
      row[0] = std::to_string(rows.size() + 1);
      row[1] = std::to_string(c);
      if (listed) {
        row[2] = m.ResourceName[c];
        row[3] = m.ResourceUnit[c];
        row[4] = quotabuilder::CellNumber(m.ResourcePrice[c]);
        row[5] = (view == 0 ? kind != 0 : view == 2) ? "企业" : "预算";
        // Every view shows every machine's composition, so that a save from
        // any of them keeps it.
        row[6] = m.ShownMachineData(c);
      } else {
        row[5] = "企业";
      }
      rows.push_back(std::move(row));
    }
    ui::Grid& g = VSFlexGrid1.grid;
    g.BeginUpdate();
    g.SetRows(1);
    g.SetRows(static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) g.SetRowTexts(static_cast<int>(i) + 1, rows[i]);
    g.EndUpdate();
    if (g.Rows() > 1) g.SetRowCol(1, 1);
    MarkGridSaved(0);
    // 保存 writes the enterprise resources the page shows: the budget view
    // shows none of them, and would empty the library's file.
    filled_[0] = view != 1 && resourcesLoaded_ ? Filled::Whole : Filled::Failed;
  });
}

void frmdorvek::DeleteResource() {
  ui::Grid& g = VSFlexGrid1.grid;
  const int r = g.Row();
  if (r < 1 || vb::Trim(g.TextMatrix(r, 5)) != "企业") return;
  if (host_.MsgBox("删除本工料机后将不可恢复，确定吗?", ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, kTitle) != ui::MsgAnswer::Yes)
    return;
  for (int c : {2, 3, 4, 6}) g.SetTextMatrix(r, c, "");
}

void frmdorvek::EditResourceUnderMouse() {
  ui::Grid& g = VSFlexGrid1.grid;
  const int r = g.MouseRow() >= 1 && g.MouseRow() < g.Rows() ? g.MouseRow() : g.Row();
  g.SetRow(r);
  m.CurrentRow = static_cast<int16_t>(r);
  const std::string kind = vb::Trim(g.TextMatrix(r, 5));
  if (kind == "预算") {
    host_.MsgBox(kBudgetResource, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
  } else if (kind == "企业") {
    OpenResourceEditor();
  }
}

// ---- cell clipboard and rows

void frmdorvek::CopyCell(ui::Grid& g) {
  host_.ClearClipboard();
  host_.SetClipboardText(g.TextMatrix(g.Row(), g.Col()));
}

void frmdorvek::CutCell(ui::Grid& g) {
  const int page = &g == &VSFlexGrid1.grid ? 0 : 1;
  if (!CellEditable(page, g.Row(), g.Col())) return;
  CopyCell(g);
  g.SetTextMatrix(g.Row(), g.Col(), "");
}

void frmdorvek::PasteCell(ui::Grid& g) {
  const int page = &g == &VSFlexGrid1.grid ? 0 : 1;
  if (!CellEditable(page, g.Row(), g.Col())) return;
  const std::string text = host_.ClipboardText();
  if (RefuseCellText(page, g.Row(), g.Col(), text)) return;
  g.SetTextMatrix(g.Row(), g.Col(), text);
}

bool frmdorvek::RefuseCellText(int page, int row, int col, const std::string& text) {
  const auto refuse = [&](const std::string& message) {
    host_.MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return true;
  };
  // A figure is named as one; a name or unit may not split its line.
  const std::string field = NumberField(page, col);
  if (ui::RefuseFigure(host_, field, text)) return true;
  if (SeparatorRefused(page, col) && quotabuilder::HasFieldSeparator(text))
    return refuse(quotabuilder::kSeparatorMessage);
  if (page == 2 && !field.empty() && !quotabuilder::CombinedQuotaText(text))
    return refuse(field + "不是定额号，请重新输入。");
  // A composition qelmo could not read never goes into a cell that 保存 writes.
  const bool quotaData = page == 1 && (col == 5 || col == 7);
  // 保存 writes a composition for a machine only.
  const bool machineData =
      page == 0 && col == 6 &&
      vb::Val(VSFlexGrid1.grid.TextMatrix(row, 1)) >= quotabuilder::kMachineBase;
  if ((quotaData || machineData) && !vb::Trim(text).empty()) {
    const composition::Fault fault = quotaData ? quotabuilder::CheckQuotaData(m, CellText(text))
                                               : quotabuilder::CheckMachineData(m, CellText(text));
    if (fault) return refuse(quotabuilder::CompositionRefusal(fault));
  }
  return false;
}

void frmdorvek::InsertRow(ui::Grid& g) {
  g.AddItem("", g.Row() + 1);
  Renumber(g);
}

void frmdorvek::DeleteRow(ui::Grid& g) {
  if (g.Row() < 1) return;
  g.RemoveItem(g.Row());
  Renumber(g);
}

void frmdorvek::Renumber(ui::Grid& g) {
  for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 0, std::to_string(r));
}

// ---- the row dialogs

void frmdorvek::OpenResourceEditor() {
  const ui::Grid& g = VSFlexGrid1.grid;
  if (!EnterpriseCode(vb::Val(g.TextMatrix(m.CurrentRow, 1)))) {
    host_.MsgBox(kOutsideEnterpriseCodes, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  resourceEditor_ = std::make_unique<frmgljsj>(*this);
  host_.ShowModal(*resourceEditor_);
}

void frmdorvek::OpenCombinationDialog() {
  combinationDialog_ = std::make_unique<frmdezhc>(*this);
  host_.ShowModal(*combinationDialog_);
}

void frmdorvek::OpenQuotaEditor() {
  quotaEditor_ = std::make_unique<frmdexg>(*this);
  host_.ShowModal(*quotaEditor_);
}
