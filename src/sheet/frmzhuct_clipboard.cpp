// The clipboard commands of the sheet (copy, cut, paste, clear) and the
// selection with its sum. They work on one column: the current cell's.

#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "sheet/cell_rules.h"

namespace {

constexpr int kPasteButton = 10;

bool HasQuotaLibrary(const ui::Grid& g, int r) {
  const std::string source = vb::Trim(g.TextMatrix(r, MainSheet::QuotaSource));
  return source == "预算" || source == "补充" || source == "企业";
}

// A line of cells parted by tabs, as the block commands and other programs
// copy rows, puts one cell into a column: of a whole row of this sheet the
// cell of that column, of other cells the first, as a paste that begins at
// the current cell. Never the whole row's text in one cell.
std::string_view CellOfLine(std::string_view line, int col, int cols) {
  if (line.find('\t') == std::string_view::npos) return line;
  std::vector<std::string_view> cells;
  for (size_t at = 0;;) {
    const size_t tab = line.find('\t', at);
    cells.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  // The block commands end every cell with a tab.
  if (cells.size() == static_cast<size_t>(cols) + 1 && cells.back().empty()) cells.pop_back();
  if (cells.size() == static_cast<size_t>(cols)) return cells[static_cast<size_t>(col)];
  return cells.front();
}

// The values of a clipboard text for column `col`: one a line, trimmed; a
// line break at the end gives no empty last value. Lines end as in every
// text the program reads: CR LF, LF alone (Linux programs) or CR alone.
std::vector<std::string> ClipboardValues(const std::string& text, int col, int cols) {
  std::vector<std::string_view> lines = textfile::SplitLineViews(text);
  // The block commands begin their text with a line break.
  if (lines.size() > 1 && lines.front().empty() && lines[1].find('\t') != std::string_view::npos)
    lines.erase(lines.begin());
  std::vector<std::string> values;
  values.reserve(lines.size());
  for (std::string_view line : lines) values.push_back(vb::Trim(CellOfLine(line, col, cols)));
  // A copied row whose cell is empty still empties its cell.
  if (!values.empty() && values.back().empty() &&
      lines.back().find('\t') == std::string_view::npos)
    values.pop_back();
  return values;
}

}  // namespace

void frmzhuct::GetSelection1(long& row1, long& col1, long& row2, long& col2) {
  ui::Quietly([&] {
    const ui::Grid& g = app.MainSheet();
    const ui::CellRange s = g.GetSelection();
    row1 = s.row1;
    col1 = s.col1;
    row2 = s.row2;
    col2 = s.col2;
    double sum = 0;
    for (long r = row1; r <= row2; ++r)
      for (long c = col1; c <= col2; ++c)
        sum += vb::Val(g.TextMatrix(static_cast<int>(r), static_cast<int>(c)));
    StatusBar1.Panels(5).SetText("求和=" + vb::Trim(vb::CStr(sum)));
    SelectionTop = vb::CInt16(static_cast<double>(row1));
    SelectionBottom = vb::CInt16(static_cast<double>(row2));
  });
}

void frmzhuct::fuzhi_Click() {
  ui::Quietly([&] {
    app.host.ClearClipboard();
    long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    GetSelection1(r1, c1, r2, c2);
    const ui::Grid& g = app.MainSheet();
    std::string text;
    for (int r = SelectionTop; r <= SelectionBottom; ++r) {
      if (r > SelectionTop) text += "\r\n";
      text += vb::Trim(g.TextMatrix(r, static_cast<int>(ActiveCol)));
    }
    app.host.SetClipboardText(text);
    Toolbar1.Buttons(kPasteButton).SetEnabled(true);
  });
}

void frmzhuct::yjfuzh_Click() {
  ui::Quietly([&] {
    app.host.ClearClipboard();
    app.host.SetClipboardText(
        app.MainSheet().TextMatrix(static_cast<int>(ActiveRow), static_cast<int>(ActiveCol)));
    Toolbar1.Buttons(kPasteButton).SetEnabled(true);
  });
}

void frmzhuct::jianq_Click() {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const int r = static_cast<int>(ActiveRow);
    const int c = static_cast<int>(ActiveCol);
    app.host.ClearClipboard();
    app.host.SetClipboardText(g.TextMatrix(r, c));
    Toolbar1.Buttons(kPasteButton).SetEnabled(true);
    // What the person could not type over stays: copied, not cut.
    if (!sheet::CommandMayWrite(g, r, c, p.ProjectKind, p.ProjectSubKind)) return;
    if (c == MainSheet::QuotaNo && MainSheet::IsQuotaRow(g, r))
      CutQuota = {g.TextMatrix(r, MainSheet::RowId), vb::Val(g.TextView(r, c))};
    g.SetTextMatrix(r, c, "");
    if (c == MainSheet::QuotaNo && vb::Val(g.TextMatrix(r, c)) < 10000 && HasQuotaLibrary(g, r))
      g.SetTextMatrix(r, MainSheet::QuotaQuantity, "");
    if (c == MainSheet::Quantity) g.SetTextMatrix(r, MainSheet::QuantityFormula, "");
    p.ProjectModified = 1;
  });
}

void frmzhuct::shch_Click() {
  const ui::ViewBatch batch(app.host);
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const int c = g.Col();
    long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    GetSelection1(r1, c1, r2, c2);
    bool written = false;
    // Modified as soon as one cell went, even when a later one fails.
    struct Mark {
      bool& written;
      int16_t& modified;
      ~Mark() {
        if (written) modified = 1;
      }
    } mark{written, p.ProjectModified};
    for (int r = SelectionTop; r <= SelectionBottom; ++r) {
      if (!sheet::CommandMayWrite(g, r, c, p.ProjectKind, p.ProjectSubKind)) continue;
      g.SetTextMatrix(r, c, "");
      written = true;
      if (c == MainSheet::QuotaNo && vb::Val(g.TextMatrix(r, c)) < 10000 && HasQuotaLibrary(g, r)) {
        // The row keeps its name, unit, quantity and rates, not the quota's data.
        for (int data : {MainSheet::FeeCategory, MainSheet::AdjustState, MainSheet::QuotaSource,
                         MainSheet::QuotaQuantity, MainSheet::AdjustNote, MainSheet::Substitution,
                         MainSheet::Combination, MainSheet::QuotaData, MainSheet::BudgetPrice,
                         MainSheet::SixFees})
          g.SetTextMatrix(r, data, "");
      }
      if (c == MainSheet::Quantity) g.SetTextMatrix(r, MainSheet::QuantityFormula, "");
    }
  });
}

void frmzhuct::WriteAsTyped(int r, int c, const std::string& value) {
  ui::Grid& g = app.MainSheet();
  if (c == MainSheet::QuotaNo) {
    EnterQuotaNumber(r, value);
    return;
  }
  if (g.Editing()) g.EndEdit(false);
  // As a formula typed and ended with Enter: the rounding it asks for is the
  // row's default, not one left from an earlier edit.
  if (c == MainSheet::Quantity) FormulaDigits.clear();
  // A value that replaces the quantity replaces its formula too; a formula
  // is the commit's to store, or to refuse with the old one kept.
  const std::string t = vb::Trim(value);
  if (c == MainSheet::Quantity && !t.starts_with("=") && !t.starts_with("＝"))
    g.SetTextMatrix(r, MainSheet::QuantityFormula, "");
  const std::string before = g.TextMatrix(r, c);
  g.SetTextMatrix(r, c, value);
  g.SetRowCol(r, c);
  // The commit works on the current cell: never on another one.
  if (g.Row() != r || g.Col() != c) return;
  // What a refused value gives way to, as for an edit.
  LastEdit = {r, c, before};
  VSFlexGrid1_AfterEdit(r, c);
  // A row that is neither a level nor a quota row shows plainly.
  if (!MainSheet::IsQuotaRow(g, r) && g.TextMatrix(r, MainSheet::PartNo).empty() &&
      g.TextMatrix(r, MainSheet::ItemNo).empty() && g.TextMatrix(r, MainSheet::SectionNo).empty()) {
    g.SetCellForeColor(r, 0, r, g.Cols() - 1, 0);
    g.SetCellAlignment(r, MainSheet::Name, ui::kAlignLeftCenter);
  }
}

void frmzhuct::niant_Click() {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  const int top = static_cast<int>(ActiveRow);
  const int c = static_cast<int>(ActiveCol);
  bool written = false;
  std::string text;
  ui::Quietly([&] {
    if (top < 1 || top >= g.Rows() || c < 0 || c >= g.Cols()) return;
    text = app.host.ClipboardText();
    Text1.SetText(text);
    std::vector<std::string> values = ClipboardValues(text, c, g.Cols());
    if (values.size() == 1) {
      long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
      GetSelection1(r1, c1, r2, c2);
      if (SelectionTop < SelectionBottom)
        values.assign(static_cast<size_t>(SelectionBottom - SelectionTop + 1), values.front());
    }
    // One refresh of the formulas once every value is in, and one row
    // information for the row the paste ends on.
    struct Refresh {
      frmzhuct& form;
      bool& written;
      ~Refresh() {
        --form.FormulaRefreshHeld;
        --form.RowInformationHeld;
        if (written) ui::Quietly([&] { form.Subsxjss(); });
      }
    } refresh{*this, written};
    ++FormulaRefreshHeld;
    ++RowInformationHeld;
    RowInformationSkipped = false;
    for (size_t i = 0; i < values.size(); ++i) {
      const int r = top + static_cast<int>(i);
      if (r >= g.Rows()) break;
      if (!sheet::CommandMayWrite(g, r, c, p.ProjectKind, p.ProjectSubKind)) continue;
      written = true;
      WriteAsTyped(r, c, values[i]);
    }
  });
  if (written) {
    p.ProjectModified = 1;
    ui::Quietly([&] {
      g.SetRowCol(top, c);
      if (RowInformationSkipped) {
        FillRowDataWindow();
        ShowRowInformation();
      }
    });
    // The information box stays the paste's buffer; the cursor's moves
    // through the written cells described their rows there.
    Text1.SetText(text);
  }
}

void frmzhuct::WireSheetCommands() {
  jianq.Click.connect([this] { jianq_Click(); });
  fuzhi.Click.connect([this] { fuzhi_Click(); });
  niant.Click.connect([this] { niant_Click(); });
  shch.Click.connect([this] { shch_Click(); });
  yjjqie.Click.connect([this] { jianq_Click(); });
  yjfuzh.Click.connect([this] { yjfuzh_Click(); });
  yjntie.Click.connect([this] { niant_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command6.Click.connect([this] { Command6_Click(); });
  Command7.Click.connect([this] { Command7_Click(); });
  menuxxdctc.Click.connect([this] { menuxxdctc_Click(); });
  chrdh.Click.connect([this] { chrdh_Click(); });
  fzhih.Click.connect([this] { fzhih_Click(); });
  cddesy.Click.connect([this] { cddesy_Click(); });
  cddexy.Click.connect([this] { cddexy_Click(); });
  cdtddh.Click.connect([this] { cdtddh_Click(); });
  cdtddoh.Click.connect([this] { cdtddoh_Click(); });
  cdqxtd.Click.connect([this] { cdqxtd_Click(); });
  cdcrpzh.Click.connect([this] { cdcrpzh_Click(); });
  cddygsx.Click.connect([this] { cddygsx_Click(); });
  for (const auto& [i, m] : fl) m->Click.connect([this, i = i] { fl_Click(i); });
  Menudqgznr.Click.connect([this] { Menudqgznr_Click(); });
  for (const auto& [i, m] : menudygzt) m->Click.connect([this, i = i] { menudygzt_Click(i); });
  SelectionSum = [this] {
    long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    GetSelection1(r1, c1, r2, c2);
  };
}
