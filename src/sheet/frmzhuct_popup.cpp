// The sheet's pointer events: the fee-category and context menus, the
// selection sum, cell references picked into formula boxes and the notes
// shown while the pointer rests on a cell.

#include <exception>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/protected_rows.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kFeeRateWidth = 800;
constexpr int kPickWaiting = 8;
constexpr int kPlainTreeStyle = 3;  // plus and minus signs, pictures, text

// Replaces the box's selected characters by `reference` and puts the caret
// at the end.
void InsertReference(ui::TextBox& box, const std::string& reference) {
  const std::string text = box.Text();
  const long start = box.SelStart();
  const std::string result =
      vb::Left(text, start) + reference + vb::Mid(text, start + box.SelLength() + 1);
  box.SetText(result);
  box.SetSelStart(vb::Len(result));
}

}  // namespace

void frmzhuct::SetContextMenuStates() {
  auto& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  const int r = p.CurrentRow;
  const bool quota = MainSheet::IsQuotaRow(g, r);
  cddexy.SetEnabled(quota && r + 1 < g.Rows() && MainSheet::IsQuotaRow(g, r + 1));
  cddesy.SetEnabled(quota && r - 1 >= 1 && MainSheet::IsQuotaRow(g, r - 1));
  yjzxzdje.SetVisible(!quota && preset::RowIdValue(g.TextMatrix(r, MainSheet::RowId)) > 16 &&
                      p.ProjectSubKind != 88 && p.ProjectKind == 3);
}

void frmzhuct::VSFlexGrid1_MouseUp(int button, int, double, double) {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    p.CurrentRow = vb::CInt16(g.Row());
    if (MainSheet::IsQuotaRow(g, p.CurrentRow) && g.Col() == MainSheet::FeeCategory) {
      if (button == kLeftButton) app.host.PopupMenu(*this, zjcd);
      if (p.ShowFeeRatesOnPopup == 0) {
        g.SetColWidth(MainSheet::MeasureRate, kFeeRateWidth);
        g.SetColWidth(MainSheet::IndirectRate, kFeeRateWidth);
      }
    }
    if (button == kRightButton) {
      g.SetRowCol(g.MouseRow(), g.MouseCol());
      p.CurrentRow = vb::CInt16(g.Row());
      SetContextMenuStates();
      if (SelectionSum) SelectionSum();
      app.host.PopupMenu(*this, yyjcd);
    }
    if (g.Col() != MainSheet::FeeCategory && button != kRightButton && SelectionSum) SelectionSum();
  });
}

void frmzhuct::SheetContextMenuKey() {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    p.CurrentRow = vb::CInt16(g.Row());
    if (g.Row() < 0 || g.Row() >= g.Rows() || g.Col() < 0 || g.Col() >= g.Cols()) return;
    const bool feeColumn = g.Col() == MainSheet::FeeCategory;
    if (MainSheet::IsQuotaRow(g, p.CurrentRow) && feeColumn) {
      app.host.PopupMenu(*this, zjcd);
      if (p.ShowFeeRatesOnPopup == 0) {
        g.SetColWidth(MainSheet::MeasureRate, kFeeRateWidth);
        g.SetColWidth(MainSheet::IndirectRate, kFeeRateWidth);
      }
    }
    if (vb::Val(g.TextMatrix(p.CurrentRow, MainSheet::QuotaNo)) == 0 || !feeColumn) {
      SetContextMenuStates();
      app.host.PopupMenu(*this, yyjcd);
    }
  });
}

void frmzhuct::VSFlexGrid1_Click() {
  ui::Quietly([&] {
    auto& p = app.pub;
    const ui::Grid& g = app.MainSheet();
    const std::string reference =
        '[' + std::to_string(preset::RowIdValue(g.TextMatrix(p.CurrentRow, MainSheet::RowId))) +
        "," + std::to_string(g.Col()) + "]";
    auto pick = [&](const char* window) {
      const shell::ReferenceBox* target = Windows.FindReferenceBox(window);
      if (!target || !target->box || (target->accepting && !target->accepting())) return;
      InsertReference(*target->box, reference);
      RequestWindow(window, shell::WindowShow::Modeless);
    };
    if (p.CalculatorPickMode[0] == kPickWaiting) pick("frmjsq");
    if (p.CalculatorPickMode[1] == kPickWaiting) pick("frmqtfy");
    if (p.UnitPricePickMode == kPickWaiting) pick("frmdjcsl");
  });
}

void frmzhuct::VSFlexGrid1_MouseMove(int button, int, double, double) {
  ui::Quietly([&] {
    if (TreeView5.Style() != kPlainTreeStyle || TreeView1.Style() != kPlainTreeStyle ||
        TreeView3.Style() != kPlainTreeStyle) {
      TreeView5.SetStyle(kPlainTreeStyle);
      TreeView1.SetStyle(kPlainTreeStyle);
      TreeView3.SetStyle(kPlainTreeStyle);
    }
    if (button != 0) return;
    const ui::Grid& g = app.MainSheet();
    HoverRow = g.MouseRow();
    HoverCol = g.MouseCol();
    if (HoverRow == NoteShownRow && HoverCol == NoteShownCol) return;
    // On the way to the popup, which opens to the right of its cell.
    if (HoverRow == NoteShownRow && HoverCol == NoteShownCol + 1) return;
    if (NoteShownRow >= 0 && NoteShownCol >= 0) {
      // Taking the focus from the note popup stores its text and closes it.
      if (VSFlexGrid1.CanFocus()) VSFlexGrid1.SetFocus();
      NoteShownRow = -1;
      NoteShownCol = -1;
    }
    if (HoverRow <= 0 || HoverCol <= 0) return;
    // A note just inserted is empty, and opens so that it can be written.
    if (!g.HasCellData(HoverRow, HoverCol)) return;
    const std::string note = g.CellData(HoverRow, HoverCol);
    shell::WindowRequest show;
    show.name = "frmFlexNote";
    show.how = shell::WindowShow::Modeless;
    show.text = note;
    Windows.Request(std::move(show));
    NoteShownRow = HoverRow;
    NoteShownCol = HoverCol;
  });
}
