// Rows through the clipboard: item sections and row blocks copied as
// tab-separated lines and pasted below the current row, bill rows made from
// lines of text, and the insertion of one row above the current row.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/placement.h"
#include "project/project_file.h"
#include "project/protected_rows.h"

namespace {

constexpr long kLargestRowId = 32767;
constexpr const char* kRowLimit = "表格的行数或标识号已达到上限，不能再插入行。";
constexpr const char* kAsked = "问题提示";
constexpr const char* kTold = "信息提示";

long RowId(const ui::Grid& g, int r) {
  return preset::RowIdValue(g.TextView(r, MainSheet::RowId));
}

double LargestRowId(const ui::Grid& g) {
  double m = 80;
  for (int r = 1; r < g.Rows(); ++r) m = std::max(m, vb::Val(g.TextView(r, MainSheet::RowId)));
  return std::floor(m + 0.5);
}

// Whether n more rows, and n more identifiers, still fit in a project file.
bool RowsFit(const ui::Grid& g, long n) {
  return LargestRowId(g) + static_cast<double>(n) <= kLargestRowId &&
         static_cast<double>(g.Rows()) + static_cast<double>(n) - 1 <= projectfile::kMostSheetRows;
}

bool Blank(const ui::Grid& g, int r, int c) {
  return vb::Trim(g.TextView(r, c)).empty();
}

// Cells of a copied line hold no separator of the line or of the project file.
std::string CellForLine(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
  return out;
}

std::string RowLine(const ui::Grid& g, int r) {
  std::string line = "\r\n";
  for (int c = 0; c < g.Cols(); ++c) {
    line += CellForLine(g.TextView(r, c));
    line += '\t';
  }
  return line;
}

// The clipboard's lines, each trimmed of blanks. Line ends of other
// programs (LF alone) count as well.
std::vector<std::string> ClipboardLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view piece(text.data() + at, end - at);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    lines.push_back(vb::Trim(piece));
    at = end + 1;
  }
  return lines;
}

std::vector<std::string_view> SplitAt(std::string_view line, std::string_view sep) {
  std::vector<std::string_view> out;
  for (;;) {
    const size_t at = line.find(sep);
    out.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return out;
    line.remove_prefix(at + sep.size());
  }
}

std::string WithoutBars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != '|') out += ch;
  return out;
}

int Level(const ui::Grid& g, int r) {
  if (!Blank(g, r, MainSheet::PartNo)) return 1;
  if (!Blank(g, r, MainSheet::ItemNo)) return 2;
  if (!Blank(g, r, MainSheet::SectionNo)) return 3;
  return 0;
}

}  // namespace

// ---- insertion above ----

void frmzhuct::gljcrqh() {
  const RowsChange change(*this);
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  const int cur = g.Row();
  if (cur < 1 || cur >= g.Rows()) return;
  p.CurrentRow = vb::CInt16(cur);
  if (TreeView4.Visible()) {
    app.host.MsgBox("请转换到表格状态下插入前行。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                    kTold);
    return;
  }
  if (preset::IsProtected(preset::RowCommand::InsertOneAbove, p.ProjectKind, p.ProjectSubKind,
                          RowId(g, cur)))
    return;
  ui::Trap(app.host, "在插入前一行时出错，请再试试。", kAsked, ui::MsgIcon::Information, [&] {
    if (!RowsFit(g, 1)) {
      app.host.MsgBox(kRowLimit, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
      return;
    }
    const long id = vb::ToIntegerOrFail<long>(LargestRowId(g)) + 1;
    g.AddItem("", cur);
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, MainSheet::SerialNo, std::to_string(r));
    g.SetTextMatrix(cur, MainSheet::RowId, std::to_string(id));
    g.SetRowHeight(cur, p.RowHeightSetting);
    if (UndoReinsert != 1) ClearRowUndo();
    UndoReinsert = 0;
    p.ProjectModified = 1;
  });
}

// ---- copies ----

void frmzhuct::CdxmjFuz() {
  auto& p = app.pub;
  ui::Trap(app.host, "在复制项目节节点时出错，请再试试。", kAsked, ui::MsgIcon::Information, [&] {
    const ui::Grid& g = app.MainSheet();
    const int cur = g.Row();
    if (cur < 1 || cur >= g.Rows()) return;
    p.CurrentRow = vb::CInt16(cur);
    if (preset::IsProtected(preset::RowCommand::CopySection, p.ProjectKind, p.ProjectSubKind,
                            RowId(g, cur))) {
      app.host.MsgBox(p.ProjectKind == 3 ? "选定行不是章节或小节，不能进行项目节的复制。"
                                         : "选定行不是项目节，不能进行项目节的复制。",
                      ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
      return;
    }
    std::string text = RowLine(g, cur);
    if (Blank(g, cur, MainSheet::QuotaNo)) {
      const int own = Level(g, cur);
      int running = 0;
      // The last row of the sheet never belongs to a section.
      for (int r = cur + 1; r <= g.Rows() - 2; ++r) {
        if (const int l = Level(g, r)) running = l;
        if (Blank(g, r, MainSheet::QuotaNo) && running <= own) break;
        text += RowLine(g, r);
      }
    }
    app.host.ClearClipboard();
    app.host.SetClipboardText(text);
  });
}

bool frmzhuct::SubHkfuz() {
  auto& p = app.pub;
  bool copied = false;
  ui::Trap(app.host, "在进行行块复制时出错，请再试试。", kAsked, ui::MsgIcon::Information, [&] {
    long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    GetSelection1(r1, c1, r2, c2);
    const ui::Grid& g = app.MainSheet();
    std::string text;
    for (int r = SelectionTop; r <= SelectionBottom && r < g.Rows(); ++r) {
      if (preset::IsProtected(preset::RowCommand::CopyBlock, p.ProjectKind, p.ProjectSubKind,
                              RowId(g, r))) {
        app.host.MsgBox("选定的行中有本程序预设的行，不能进行块复制；\r\n请重新选定。",
                        ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
        return;
      }
      text += RowLine(g, r);
    }
    if (text.empty()) return;
    app.host.ClearClipboard();
    app.host.SetClipboardText(text);
    copied = true;
  });
  return copied;
}

// ---- pastes ----

namespace {

// The cells one pasted line leaves in row r (0: a new row). A line of this
// program (a cell for every column, each ended by a TAB) fills every column;
// a line of another program fills only the columns the user sees, so that no
// text reaches the hidden costing columns. The row keeps its own serial
// number and identifier.
std::vector<std::string> PastedCells(const ui::Grid& g, int r, std::string_view line) {
  std::vector<std::string> out(static_cast<size_t>(g.Cols()));
  if (r > 0)
    for (int c = 0; c < g.Cols(); ++c) out[static_cast<size_t>(c)] = g.TextMatrix(r, c);
  std::vector<std::string_view> cells = SplitAt(line, "\t");
  const bool own = static_cast<int>(cells.size()) == g.Cols() + 1 && cells.back().empty();
  const int n = std::min(static_cast<int>(cells.size()), g.Cols());
  for (int c = 0; c < n; ++c) {
    if (c == MainSheet::SerialNo || c == MainSheet::RowId) continue;
    if (!own && g.ColWidth(c) == 0) continue;
    out[static_cast<size_t>(c)] = WithoutBars(cells[c]);
  }
  return out;
}

void WriteCells(ui::Grid& g, int r, const std::vector<std::string>& cells) {
  for (int c = 0; c < g.Cols() && c < static_cast<int>(cells.size()); ++c) {
    if (c == MainSheet::SerialNo || c == MainSheet::RowId) continue;
    if (g.TextMatrix(r, c) != cells[static_cast<size_t>(c)])
      g.SetTextMatrix(r, c, cells[static_cast<size_t>(c)]);
  }
}

// The sheet the paste leaves: the first line into row `first` when it is
// filled, the others in new rows below it.
placement::Change PastePlan(const ui::Grid& g, int cur, bool fillCurrent,
                            const std::vector<std::vector<std::string>>& rows, int extraRows) {
  placement::Change change(g);
  size_t i = 0;
  if (fillCurrent && !rows.empty()) {
    placement::RowCells own = placement::RowCells::FromTexts(rows[0]);
    own.rowId = std::string(g.TextView(cur, MainSheet::RowId));
    change.Replace(cur, std::move(own));
    i = 1;
  }
  std::vector<placement::RowCells> added;
  for (; i < rows.size(); ++i) added.push_back(placement::RowCells::FromTexts(rows[i]));
  for (int k = 0; k < extraRows; ++k) added.emplace_back();
  change.Insert(cur + 1, std::move(added));
  return change;
}

}  // namespace

// Empty rows at `at`, numbered and, when giveIds, identified as the row
// insertion does; they end the undo history. The caller has checked that
// they fit.
static void InsertEmptyRows(frmzhuct& f, ui::Grid& g, int at, int count, int height, bool giveIds) {
  long id = vb::ToIntegerOrFail<long>(LargestRowId(g));
  for (int i = 0; i < count; ++i) g.AddItem("", at + i);
  for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, MainSheet::SerialNo, std::to_string(r));
  for (int i = 0; i < count; ++i) {
    if (giveIds) g.SetTextMatrix(at + i, MainSheet::RowId, std::to_string(++id));
    g.SetRowHeight(at + i, height);
  }
  f.ClearRowUndo();
}

namespace {

struct PasteKind {
  preset::RowCommand command;
  int firstTestCol;
  const char* failure;
  bool refusedInTree;
};

}  // namespace

static void PasteRows(frmzhuct& f, const PasteKind& kind) {
  App& app = f.app;
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  const frmzhuct::RowsChange change(f);
  auto& p = app.pub;
  ui::Trap(app.host, kind.failure, kAsked, ui::MsgIcon::Information, [&] {
    ui::Grid& g = app.MainSheet();
    const int cur = g.Row();
    if (cur < 1 || cur >= g.Rows()) return;
    p.CurrentRow = vb::CInt16(cur);
    const bool tree = f.TreeView4.Visible();
    if (kind.refusedInTree && tree) {
      app.host.MsgBox("请转换到表格状态下，再进行项目节粘贴。", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, kTold);
      return;
    }
    const char* refusal =
        p.ProjectKind == 3 ? "选定行不是章节或小节，不能粘贴。" : "选定行不是项目节，不能粘贴。";
    if (preset::IsProtected(kind.command, p.ProjectKind, p.ProjectSubKind, RowId(g, cur))) {
      app.host.MsgBox(refusal, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
      return;
    }
    std::vector<std::string> lines = ClipboardLines(app.host.ClipboardText());
    std::erase_if(lines, [](const std::string& l) { return l.empty(); });
    if (lines.empty()) return;

    bool fillCurrent = true;
    for (int c = kind.firstTestCol; c <= MainSheet::QuotaNo; ++c)
      fillCurrent = fillCurrent && g.TextView(cur, c).empty();
    // A free table keeps an empty row below the rows pasted at its end.
    const bool freeTable = p.ProjectKind == 3 && p.ProjectSubKind == 88;
    const int extra = freeTable && cur == g.Rows() - 1 ? 1 : 0;
    const int need = static_cast<int>(lines.size()) - (fillCurrent ? 1 : 0) + extra;
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < lines.size(); ++i)
      rows.push_back(PastedCells(g, i == 0 && fillCurrent ? cur : 0, lines[i]));
    if (need > 0) {
      // Every line gets a row of its own, or none is pasted.
      if (tree && p.TreeSyncEdit == 0) {
        app.host.MsgBox("请转换到表格状态下插入行。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                        kTold);
        return;
      }
      if (preset::IsProtected(preset::RowCommand::InsertBelow, p.ProjectKind, p.ProjectSubKind,
                              RowId(g, cur))) {
        app.host.MsgBox(refusal, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
        return;
      }
      if (!RowsFit(g, need)) {
        app.host.MsgBox(kRowLimit, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
        return;
      }
    }
    // Every row goes where a row of its kind may stand, or none is pasted.
    if (const placement::Refusal no = placement::Check(PastePlan(g, cur, fillCurrent, rows, extra),
                                                       p.ProjectKind, p.ProjectSubKind)) {
      app.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
      return;
    }
    if (need > 0) InsertEmptyRows(f, g, cur + 1, need, p.RowHeightSetting, true);
    const int first = fillCurrent ? cur : cur + 1;
    int r = first;
    for (const std::vector<std::string>& cells : rows) {
      WriteCells(g, r, cells);
      f.StyleRowLevel(r, true);
      ++r;
    }
    // Rows cut after a screening come back with prices it no longer saw used.
    f.MarkRowsUsed(first, r - 1);
    g.SetRowCol(r - 1, g.Col());
    p.ProjectModified = 1;
    p.ResourcesScreened = 0;
  });
}

void frmzhuct::cdxmjnt() {
  PasteRows(*this, {preset::RowCommand::PasteSection, MainSheet::ItemNo,
                    "在粘贴项目节节点时出错，请再试试。", true});
}

void frmzhuct::Subhknt() {
  PasteRows(*this, {preset::RowCommand::PasteBlock, MainSheet::SectionNo,
                    "在进行行块插入时出错，请再试试。", false});
}

// ---- bill lines ----

namespace {

// Fields of a bill line: split at TABs, else at commas, else at full-width commas.
std::vector<std::string_view> BillFields(std::string_view line) {
  for (std::string_view sep : {"\t", ",", "，"})
    if (line.find(sep) != std::string_view::npos) return SplitAt(line, sep);
  return {line};
}

// The cells a bill line leaves in row r (0: a new row).
std::vector<std::string> BillLineCells(const ui::Grid& g, int r, std::string_view line) {
  std::vector<std::string> out(static_cast<size_t>(g.Cols()));
  if (r > 0)
    for (int c = 0; c < g.Cols(); ++c) out[static_cast<size_t>(c)] = g.TextMatrix(r, c);
  const auto set = [&](int c, std::string text) { out[static_cast<size_t>(c)] = std::move(text); };
  const std::vector<std::string_view> f = BillFields(line);
  auto field = [&](size_t i) { return WithoutBars(vb::Trim(f[i])); };
  if (f.size() >= 2) {
    const std::string number = field(0);
    if (!number.empty())
      set(number.find('.') != std::string::npos ? MainSheet::SectionNo : MainSheet::ItemNo, number);
    const std::string name = field(1);
    if (!name.empty()) set(MainSheet::Name, name);
  }
  if (f.size() >= 3) {
    const std::string unit = field(2);
    if (!unit.empty()) set(MainSheet::Unit, unit);
  }
  if (f.size() >= 4) {
    const double q = vb::Val(f[3]);
    if (q != 0) set(MainSheet::Quantity, calc::NumberText(q));
  }
  return out;
}

}  // namespace

static void InsertBillLines(frmzhuct& f, std::optional<std::string>& shown) {
  App& app = f.app;
  auto& p = app.pub;
  ui::Trap(app.host, "在进行清单行插入时出错，请再试试。", kAsked, ui::MsgIcon::Information, [&] {
    ui::Grid& g = app.MainSheet();
    const int cur = g.Row();
    p.CurrentRow = vb::CInt16(cur);
    if (p.ProjectKind > 3) {
      app.host.MsgBox("本造价文件不是工程量清单，清单行不能插入。", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, kTold);
      return;
    }
    if (f.TreeView4.Visible()) {
      app.host.MsgBox("请转换到表格状态下进行项目节粘贴。", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, kTold);
      return;
    }
    const std::string text = app.host.ClipboardText();
    f.Text1.SetText("");
    f.Text1.SetText(text);
    shown = text;
    if (vb::Trim(text).empty()) return;
    std::vector<std::string> lines = ClipboardLines(text);
    // The text ends at its first empty line.
    lines.erase(std::find(lines.begin(), lines.end(), std::string()), lines.end());
    if (cur < 1 || cur >= g.Rows()) return;
    const long id = RowId(g, cur);
    if (preset::IsProtected(preset::RowCommand::InsertBillLines, p.ProjectKind, p.ProjectSubKind,
                            id)) {
      app.host.MsgBox(p.ProjectKind == 3 ? "选定的行不能进行项目节的粘贴,请选章节行"
                                         : "选定的行不能进行项目节的粘贴,请选项目行",
                      ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
      return;
    }
    if (lines.empty()) return;

    const bool fillCurrent = g.TextView(cur, MainSheet::Name).empty();
    const int need = static_cast<int>(lines.size()) - (fillCurrent ? 1 : 0);
    int missingIds = 0;
    for (int r = 1; r < g.Rows(); ++r) missingIds += RowId(g, r) == 0 ? 1 : 0;
    if (!RowsFit(g, need + missingIds)) {
      app.host.MsgBox(kRowLimit, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
      return;
    }
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < lines.size(); ++i)
      rows.push_back(BillLineCells(g, i == 0 && fillCurrent ? cur : 0, lines[i]));
    if (const placement::Refusal no = placement::Check(PastePlan(g, cur, fillCurrent, rows, 0),
                                                       p.ProjectKind, p.ProjectSubKind)) {
      app.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
      return;
    }
    if (need > 0) InsertEmptyRows(f, g, cur + 1, need, p.RowHeightSetting, false);
    const int first = fillCurrent ? cur : cur + 1;
    for (size_t i = 0; i < rows.size(); ++i) WriteCells(g, first + static_cast<int>(i), rows[i]);

    // Rows hidden by a display filter show again, and every row gets an identifier.
    for (int r = 1; r < g.Rows(); ++r) g.SetRowHeight(r, p.RowHeightSetting);
    long next = vb::ToIntegerOrFail<long>(LargestRowId(g));
    for (int r = 1; r < g.Rows(); ++r)
      if (RowId(g, r) == 0) g.SetTextMatrix(r, MainSheet::RowId, std::to_string(++next));
    for (size_t i = 0; i < lines.size(); ++i) f.StyleRowLevel(first + static_cast<int>(i), false);
    f.ClearRowUndo();
    p.ProjectModified = 1;
    p.ResourcesScreened = 0;
  });
}

void frmzhuct::Subqdhcr() {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  std::optional<std::string> shown;
  {
    const RowsChange change(*this);
    InsertBillLines(*this, shown);
  }
  // The information box keeps the text the rows were made from.
  if (shown) Text1.SetText(*shown);
}
