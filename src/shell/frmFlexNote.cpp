#include "shell/frmFlexNote.h"

#include <algorithm>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {
constexpr int32_t kButtonShadow = static_cast<int32_t>(0x80000010);
constexpr int32_t kToolTipBack = static_cast<int32_t>(0x80000018);
}  // namespace

frmFlexNote::frmFlexNote(App& app) : Form("frmFlexNote"), app_(app) {
  SetBorderStyle(0);
  SetShowInTaskbar(false);
  SetStartUpPosition(0);
  SetBackColor(kButtonShadow);
  txtNote.SetBorderStyle(0);
  txtNote.SetBackColor(kToolTipBack);
  lblNote.SetAutoSize(true);
  lblNote.SetVisible(false);

  Resize.connect([this] { Form_Resize(); });
  Deactivate.connect([this] { Form_Deactivate(); });
  txtNote.Change.connect([this] { txtNote_Change(); });
  txtNote.KeyPress.connect([this](int& key) { txtNote_KeyPress(key); });
}

std::string frmFlexNote::StoredText(const std::string& typed) {
  std::u32string out;
  for (char32_t ch : vb::ToChars(typed)) {
    if (ch == U',' || ch == U'，' || ch == U'|')
      out += U'、';
    else if (ch != U'\r' && ch != U'\n')
      out += ch;
  }
  return vb::FromChars(out);
}

// The label has no real text metrics in the model: a wide character takes
// the font's size, any other half of it.
void frmFlexNote::Measure() {
  lblNote.SetCaption(txtNote.Text());
  const double size = txtNote.GetFont().Size > 0 ? txtNote.GetFont().Size : 9;
  double width = 0;
  for (char32_t ch : vb::ToChars(lblNote.Caption())) width += ch < 0x2E80 ? size * 10 : size * 20;
  lblNote.Move(0, 0, vb::ToIntegerOr<int>(width, 0), vb::ToIntegerOr<int>(size * 20 + 60, 0));
}

void frmFlexNote::ShowNote(ui::Grid& grid, long row, long col, int left, int top) {
  ui::Quietly([&] {
    NoteGrid = &grid;
    NoteRow = row;
    NoteCol = col;
    ui::Font f = txtNote.GetFont();
    f.Name = grid.FontName();
    f.Size = grid.FontSize();
    txtNote.SetFont(f);
    lblNote.SetFont(f);
    Measure();
    int x = left + grid.ColPos(static_cast<int>(col)) + grid.ColWidth(static_cast<int>(col)) + 200;
    int y = top + grid.RowPos(static_cast<int>(row)) + 300;
    const int w = lblNote.Width() + 300, h = lblNote.Height() + 150;
    // Kept on the screen: a note beside the last column stays readable.
    x = std::clamp(x, 0, std::max(0, app_.host.ScreenWidth() - w));
    y = std::clamp(y, 0, std::max(0, app_.host.ScreenHeight() - h));
    Move(x, y, w, h);
    txtNote.SetSelStart(32000);
    app_.host.Show(*this);
  });
}

void frmFlexNote::Form_Resize() {
  ui::Quietly(
      [&] { txtNote.Move(0, 0, std::max(0, ScaleWidth() - 20), std::max(0, ScaleHeight() - 20)); });
}

void frmFlexNote::txtNote_Change() {
  ui::Quietly([&] {
    Measure();
    Move(Left(), Top(), lblNote.Width() + 300, lblNote.Height() + 150);
  });
}

void frmFlexNote::txtNote_KeyPress(int& keyAscii) {
  if (keyAscii != 27) return;
  keyAscii = 0;
  closing_ = true;  // Esc writes nothing back
  if (host()) host()->Unload(*this);
}

void frmFlexNote::Form_Deactivate() {
  if (closing_) return;
  closing_ = true;
  ui::Quietly([&] {
    if (!NoteGrid) return;
    ui::Grid& g = *NoteGrid;
    const int r = static_cast<int>(NoteRow), c = static_cast<int>(NoteCol);
    const bool had = g.HasCellData(r, c);
    const std::string before = had ? g.CellData(r, c) : std::string();
    if (!txtNote.Text().empty()) {
      const std::string stored = StoredText(txtNote.Text());
      g.SetCellData(r, c, stored);
      if (!had || stored != before) app_.pub.ProjectModified = 1;
    } else {
      g.SetCellPicture(r, c, "");
      g.RemoveCellData(r, c);
      if (had && !before.empty()) app_.pub.ProjectModified = 1;
    }
  });
  if (host() && IsLoaded()) host()->Unload(*this);
}
