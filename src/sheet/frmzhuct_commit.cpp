// The cell commit: the one path by which an edited cell of the project sheet
// is checked and its row completed, in a fixed order of steps.

#include <exception>
#include <string>

#include "common/app.h"
#include "common/evaluator.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/sheet_text.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/typed_number.h"
#include "platform/vb.h"

namespace {

constexpr const char* kTitle = "问题提示";

bool IsLevelRow(const ui::Grid& g, int r) {
  return !g.TextMatrix(r, MainSheet::PartNo).empty() ||
         !g.TextMatrix(r, MainSheet::ItemNo).empty() ||
         !g.TextMatrix(r, MainSheet::SectionNo).empty();
}

std::string WithoutBars(const std::string& text) {
  return vb::Trim(MainSheet::WithoutBars(text));
}

}  // namespace

void frmzhuct::WireCellCommit() {
  ui::Grid& g = VSFlexGrid1.grid;
  // A quota row's quantity is a figure or a formula: "1,500" or "abc" would
  // be kept as the number it begins with. The editor stays open on it.
  g.ValidateEdit.connect([this, &g](int r, int c, bool& cancel) {
    if (cancel || c != MainSheet::Quantity || !MainSheet::IsQuotaRow(g, r)) return;
    ui::FigureField field("数量");
    field.formula = true;
    if (ui::RefuseFigure(app.host, field, g.EditText())) cancel = true;
  });
  // The text before the edit is still in the cell while the edit validates.
  g.ValidateEdit.connect([this, &g](int r, int c, bool&) {
    LastEdit = {r, c, g.TextMatrix(r, c)};
  });
  g.AfterEdit.connect([this](int r, int c) { VSFlexGrid1_AfterEdit(r, c); });
  g.ChangeEdit.connect([this] { VSFlexGrid1_ChangeEdit(); });
  List5.Click.connect([this] { List5_Click(); });
}

Evaluator& frmzhuct::SheetEvaluator() {
  if (!sheetEvaluator_) sheetEvaluator_ = std::make_shared<Evaluator>(app.pub.EvalResultText);
  return *sheetEvaluator_;
}

double frmzhuct::QuotaBeforeEntry(int row) const {
  const ui::Grid& g = VSFlexGrid1.grid;
  if (MainSheet::IsQuotaRow(g, row)) return vb::Val(g.TextView(row, MainSheet::QuotaNo));
  // Typed or pasted back after a cut, the number is the row's own quota again.
  if (CutQuota.number != 0 && !CutQuota.rowId.empty() &&
      g.TextView(row, MainSheet::RowId) == CutQuota.rowId)
    return CutQuota.number;
  return 0;
}

void frmzhuct::EnterQuotaNumber(int row, const std::string& text) {
  EnterQuotaNumber(row, text, QuotaBeforeEntry(row));
}

void frmzhuct::EnterQuotaNumber(int row, const std::string& text, double before) {
  ui::Grid& g = VSFlexGrid1.grid;
  // What was being typed gives way to the command's number.
  if (g.Editing()) g.EndEdit(false);
  // The number the row held, never one left over from another row's edit.
  QuotaNoBeforeEdit = before;
  g.SetTextMatrix(row, MainSheet::QuotaNo, text);
  g.SetCol(MainSheet::QuotaNo);
  g.SetRow(row);
  // The commit works on the current cell: never on another one.
  if (g.Row() != row || g.Col() != MainSheet::QuotaNo) return;
  VSFlexGrid1_AfterEdit(row, MainSheet::QuotaNo);
}

void frmzhuct::ShowRowLevel(int r) {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  const int last = g.Cols() - 1;
  const struct {
    int col;
    int align;
    long colour;
  } levels[] = {{MainSheet::PartNo, p.LevelAlign1, p.LevelColour1},
                {MainSheet::ItemNo, p.LevelAlign2, p.LevelColour2},
                {MainSheet::SectionNo, p.LevelAlign3, p.LevelColour3}};
  // Each test is made on its own; a later one overrides an earlier one.
  for (const auto& level : levels) {
    if (g.TextMatrix(r, level.col).empty()) continue;
    g.SetCellAlignment(r, MainSheet::Name, level.align);
    g.SetCellForeColor(r, 0, r, last, level.colour);
  }
  if (!MainSheet::IsQuotaRow(g, r)) return;
  g.SetCellAlignment(r, MainSheet::Name, p.LevelAlign4);
  g.SetCellForeColor(r, MainSheet::Name, r, last, p.LevelColour4);
  std::string name = vb::Trim(g.TextMatrix(r, MainSheet::Name));
  // An indent that is not made of blanks must not pile up either.
  while (!p.QuotaNameIndent.empty() && name.starts_with(p.QuotaNameIndent))
    name = vb::Trim(name.substr(p.QuotaNameIndent.size()));
  g.SetTextMatrix(r, MainSheet::Name, p.QuotaNameIndent + name);
}

void frmzhuct::VSFlexGrid1_AfterEdit(int /*row*/, int /*col*/) {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  const int r = g.Row();
  const int c = g.Col();
  // The text before this edit serves this commit only.
  struct Forget {
    EditedCell& edit;
    ~Forget() { edit = {}; }
  } forget{LastEdit};
  try {
    p.CurrentRow = vb::CInt16(r);

    if (List5.Visible()) {
      // The choice from the list commits this cell itself; a command that
      // takes the number as typed closes the list instead.
      if (r == LookupRow && c == MainSheet::QuotaNo && !g.TakingEdit()) return;
      List5.SetVisible(false);
    }

    if (c == MainSheet::FeeCategory && MainSheet::IsQuotaRow(g, r)) CommitFeeCategory(r);

    if (c == MainSheet::QuotaNo && !IsLevelRow(g, r)) {
      if (!CommitQuotaNumber(r)) return;
    }

    // The refused number never made the row a quota row: its name stays as it was.
    const std::string name = g.TextMatrix(r, MainSheet::Name);
    ShowRowLevel(r);

    const std::string& quotaNo = g.TextMatrix(r, MainSheet::QuotaNo);
    if (IsLevelRow(g, r) && !quotaNo.empty() && vb::Val(quotaNo) >= 0) {
      app.host.MsgBox("本栏为项目节号或章节小节号，不能改为定额", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, kTitle);
      g.SetTextMatrix(r, MainSheet::QuotaNo, "");
      g.SetTextMatrix(r, MainSheet::Name, name);
    }

    if (c == MainSheet::Quantity) CommitQuantityEntry(r);

    std::string cleaned = WithoutBars(g.TextMatrix(r, c));
    if (c == MainSheet::Name && MainSheet::IsQuotaRow(g, r)) cleaned = p.QuotaNameIndent + cleaned;
    g.SetTextMatrix(r, c, cleaned);

    if (c == MainSheet::Quantity) RefreshQuantityCell(r);

    if (c == MainSheet::Amount || c == MainSheet::UnitPrice) {
      const std::string t = vb::Trim(g.TextMatrix(r, c));
      if (t.starts_with("=") || t.starts_with("＝")) CommitAmountEntry(r, c);
    }

    p.ProjectModified = 1;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    // A failure ends the commit silently; the cells written so far stay.
  }
}
