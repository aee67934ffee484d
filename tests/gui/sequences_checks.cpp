// The checks of the random sequences (sheet_sequences.h): after every save,
// reopen and F5, and around the steps of the windows.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "dorvek_sequences.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/guard.h"
#include "gui/qt_host.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/project_file.h"
#include "project/protected_rows.h"
#include "quota/library_cache.h"
#include "sequences_runner.h"

namespace sequences::detail {

namespace Sheet = MainSheet;

// The auto-save's tick inside a dialog of the step: it may not write the
// file, nor call the project saved.
void Runner::TickInside(const std::string& where) {
  if (!inCommand_ || !programUp_ || o_.off.count(kTickInside) > 0 || !Chance(0.6)) return;
  const int modified = app_->pub.ProjectModified;
  gui::Tick(*host_, main().Timer1);
  if (FileBytes(project_) != fileBefore_)
    Find("autosave-inside", action_ + ", inside " + where + ": the project file was written");
  else if (app_->pub.ProjectModified != modified)
    Find("autosave-inside", action_ + ", inside " + where + ": the project was called saved");
}

std::vector<Runner::PresetRow> Runner::Presets(const Cells& rows) {
  std::vector<PresetRow> out;
  const int kind = app_->pub.ProjectKind, sub = app_->pub.ProjectSubKind;
  for (size_t r = 1; r < rows.size(); ++r) {
    const long id = preset::RowIdValue(rows[r][Sheet::RowId]);
    if (id < 1 || !preset::IsProtected(preset::RowCommand::Delete, kind, sub, id)) continue;
    out.push_back({id,
                   {rows[r][0], rows[r][1], rows[r][2], rows[r][3]},
                   preset::IsProtected(preset::RowCommand::EditTexts, kind, sub, id)});
  }
  return out;
}
void Runner::RecordPresets() {
  presets_ = Presets(Snapshot(g()));
}
void Runner::CheckPresets(const Cells& rows) {
  const std::vector<PresetRow> now = Presets(rows);
  for (size_t i = 0; i < std::max(now.size(), presets_.size()); ++i) {
    if (i >= now.size() || i >= presets_.size() || now[i].id != presets_[i].id) {
      const long had = i < presets_.size() ? presets_[i].id : -1;
      const long has = i < now.size() ? now[i].id : -1;
      return Find("protected-row", "preset row " + std::to_string(i + 1) +
                                       " of the saved sheet is " + std::to_string(has) + ", was " +
                                       std::to_string(had));
    }
    if (!presets_[i].textsFixed) continue;
    // Blanks around a text are the sheet's layout, which an open lays out afresh.
    for (size_t c = 0; c < now[i].texts.size(); ++c)
      if (Trimmed(now[i].texts[c]) != Trimmed(presets_[i].texts[c]))
        return Find("protected-row", "preset row " + std::to_string(now[i].id) + " col " +
                                         std::to_string(c) + " saved as '" + now[i].texts[c] +
                                         "', was '" + presets_[i].texts[c] + "'");
  }
}

// Blanks around a text and the serial numbers are the sheet's layout, which
// an open lays out afresh.
void Runner::CompareRows(const char* check, const Cells& expected, const Cells& got,
                         const char* what) {
  if (expected.size() != got.size())
    return Find(check, std::string(what) + ": " + std::to_string(got.size()) + " rows, not " +
                           std::to_string(expected.size()));
  std::string detail;
  int shown = 0;
  for (size_t r = 0; r < got.size(); ++r)
    for (size_t c = 0; c < got[r].size() && c < expected[r].size(); ++c) {
      if (c == Sheet::SerialNo || Trimmed(got[r][c]) == Trimmed(expected[r][c])) continue;
      if (shown++ < 4)
        detail += "; " + RowName(expected, r) + " col " + std::to_string(c) + ": '" + got[r][c] +
                  "', not '" + expected[r][c] + "'";
    }
  if (shown > 0)
    Find(check, std::string(what) + ": " + std::to_string(shown) + " cells differ" + detail);
}

// Every price line of the file written in one go is in the run's file as
// it was saved, or, where the save left it out, came back as it was when
// the reopened project was calculated: a line the calculation gives anew
// (a catalogue price of a quota typed since the last F5) lost nothing.
void Runner::CheckPriceLines(const Lines& oneGo, const Lines& saved, const Lines& recalculated) {
  const auto byCode = [](const Lines& lines) {
    std::map<std::string, std::string> out;
    for (const std::string& line : Section(lines, "[4000"))
      out[line.substr(0, line.find("┊"))] = line;
    return out;
  };
  const auto have = byCode(saved), again = byCode(recalculated);
  for (const std::string& line : Section(oneGo, "[4000")) {
    if (line.rfind("工料机单价", 0) == 0) continue;
    const std::string code = line.substr(0, line.find("┊"));
    const auto it = have.find(code);
    if (it != have.end() && it->second == line) continue;
    const auto back = again.find(code);
    if (back != again.end() && back->second == line) continue;
    return Find("lost-price-line",
                (it == have.end() ? "the save wrote no price line for '" + line + "'"
                                  : "the save wrote '" + it->second + "', not '" + line + "'") +
                    "; reopened and calculated: '" +
                    (back == again.end() ? std::string() : back->second) + "'");
  }
  for (const char* marker : {"[8100", "[8500"}) {
    const Lines mine = Section(saved, marker);
    const Lines later = Section(recalculated, marker);
    for (const std::string& line : Section(oneGo, marker))
      if (std::find(mine.begin(), mine.end(), line) == mine.end() &&
          std::find(later.begin(), later.end(), line) == later.end())
        return Find("lost-price-line", std::string(marker) + "] lacks '" + line + "'");
  }
}

// The project the fresh program starts from: the last check's file, with
// the price lines of the run's save for codes that file has none for. A
// save leaves out the price of a resource no row uses, yet the program
// keeps it for the rest of the session, so that a quota typed or brought
// back later costs at the person's price: such a price was the project's,
// though no file had it. A price line the run's save lost or changed is
// not taken from it.
fs::path Runner::StartOfOneGo(const Lines& saved) {
  const auto code = [](const std::string& line) { return line.substr(0, line.find("┊")); };
  std::set<std::string> have;
  for (const std::string& line : Section(FileLines(base_), "[4000")) have.insert(code(line));
  Lines more;
  for (const std::string& line : Section(saved, "[4000"))
    if (line.rfind("工料机单价", 0) != 0 && have.insert(code(line)).second) more.push_back(line);
  Lines out;
  bool in = false;
  for (const std::string& line : FileLines(base_)) {
    const bool isMarker = line.size() > 1 && line[0] == '[' && line[1] >= '0' && line[1] <= '9';
    if (isMarker && in) out.insert(out.end(), more.begin(), more.end());
    if (isMarker) in = line.rfind("[4000", 0) == 0;
    out.push_back(line);
  }
  const fs::path path = o_.scratch / "起点.qel";
  textfile::WriteFile(path, out);
  return path;
}

// The same rows computed and saved in one go by a fresh program that opens
// `start`, the project as the last check left it (at first the project the
// run started from): its rows after reopen and F5, and the lines of its file.
// A price the project had then is the person's price still; one that no
// row used then was rightly left out of that save.
std::pair<Cells, Lines> Runner::InOneGo(const Cells& rows, const fs::path& start) {
  ui::ScriptedHost host;
  host.AnswerUnqueuedWithFirstButton(true);
  App fresh(host);
  fresh.Libraries().SetFolder(home_);
  frmzhuct& f = fresh.Frmzhuct();
  f.Settings = platform::SettingsStore(o_.scratch / "config-fresh");
  host.Load(f);
  fresh.pub.AutosaveMinutes = 0;
  host.QueueOpenFile(start.string());
  f.dak.Click();
  ui::Grid& sheet = fresh.MainSheet();
  sheet.SetRows(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      sheet.SetTextMatrix(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  fresh.pub.ResourcesScreened = 0;
  f.gcjs.Click();
  const fs::path path = o_.scratch / "一次.qel";
  fresh.pub.ProjectFilePath = path.string();
  f.baoc.Click();
  Lines lines = FileLines(path);
  host.QueueOpenFile(path.string());
  f.dak.Click();
  f.gcjs.Click();
  return {Snapshot(sheet), std::move(lines)};
}

Lines Runner::Witness() {
  Lines lines;
  const platform::Result r = projectfile::WriteLines(*app_, lines);
  if (!r.ok) Find("escaped", "the project could not be written: " + r.message);
  return lines;
}

void Runner::Rebase(const Lines& witness) {
  base_ = o_.scratch / "上次.qel";
  textfile::WriteFile(base_, witness);
}

// A file's lines without what an open lays out afresh: blanks around a
// field, the sheet's serial numbers, the row the cursor stood on and the
// time the file was written.
Lines Runner::Laid(const Lines& lines) {
  Lines out;
  bool sheet = false;
  for (const std::string& line : lines) {
    const bool isMarker = line.size() > 1 && line[0] == '[' && line[1] >= '0' && line[1] <= '9';
    if (isMarker) sheet = line.rfind("[2000", 0) == 0;
    const bool cursor = line.rfind("[7100", 0) == 0;
    if (!isMarker && line.rfind("编制时间", 0) == 0) continue;
    std::string laid;
    size_t at = 0;
    for (int field = 0;; ++field) {
      const size_t bar = line.find('|', at);
      std::string text = Trimmed(line.substr(at, bar == std::string::npos ? bar : bar - at));
      if (sheet && !isMarker && field == Sheet::SerialNo) text.clear();
      if (cursor && field == 1) text.clear();
      laid += text;
      if (bar == std::string::npos) break;
      laid += '|';
      at = bar + 1;
    }
    out.push_back(laid);
  }
  return out;
}

std::string Runner::WitnessDifference(const Lines& rawBefore, const Lines& rawAfter) {
  const Lines before = Laid(rawBefore), after = Laid(rawAfter);
  if (before == after) return {};
  // Sections by their markers, in the order they stand.
  const auto sections = [](const Lines& lines) {
    std::vector<std::pair<std::string, Lines>> out;
    for (const std::string& line : lines) {
      const bool isMarker = line.size() > 1 && line[0] == '[' && line[1] >= '0' && line[1] <= '9';
      if (isMarker || out.empty()) out.push_back({isMarker ? line : std::string("(head)"), {}});
      if (!isMarker) out.back().second.push_back(line);
    }
    return out;
  };
  const auto a = sections(before), b = sections(after);
  std::string out;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    const std::string name = i < b.size() ? b[i].first : a[i].first;
    std::string first;
    if (i < a.size() && i < b.size()) {
      const Lines& x = a[i].second;
      const Lines& y = b[i].second;
      for (size_t k = 0; k < std::max(x.size(), y.size()); ++k) {
        const std::string was = k < x.size() ? x[k] : "<none>";
        const std::string is = k < y.size() ? y[k] : "<none>";
        if (was == is) continue;
        first = ": '" + is.substr(0, 160) + "', was '" + was.substr(0, 160) + "'";
        break;
      }
    }
    out += (out.empty() ? "" : "; ") + name + first;
    if (out.size() > 600) break;
  }
  return out.empty() ? "the sections differ in number" : out;
}

void Runner::Save() {
  Key(Qt::Key_S, Qt::ControlModifier);
}

void Runner::Reopen() {
  openFile_ = project_.string();
  Menu(main().dak);
  openFile_.reset();
}

void Runner::SaveReopenAndCheck() {
  // A text an earlier step left open in the cell is taken by the save; one
  // the cell refused stops it with its message, and the person drops it.
  if (g().Editing()) {
    Key(Qt::Key_S, Qt::ControlModifier);
    if (g().Editing()) Key(Qt::Key_Escape);
  }
  if (o_.off.count(kSaveBeforeF5) > 0) Key(Qt::Key_F5);
  const bool open = !Off(kOpenEditor) && Chance(0.3) && LeaveEditorOpen();
  Cells saved = Snapshot(g());
  Save();
  if (open) {
    CheckEditorTaken("Ctrl+S");
    if (!result_.findings.empty()) return;
    saved = Snapshot(g());
  }
  if (app_->pub.ProjectModified != 0) {
    // A text the open cell refused stops the save with its message: the
    // person mends it and saves again.
    if (open && !messages_.empty()) {
      if (sheet_->Editor()->isVisible()) Key(Qt::Key_Escape);
      saved = Snapshot(g());
      Save();
    }
    if (app_->pub.ProjectModified != 0) {
      QWidget* focus = QApplication::focusWidget();
      return Find("not-saved", std::string("Ctrl+S left the project unsaved (editor ") +
                                   (sheet_->Editor()->isVisible() ? "open" : "closed") +
                                   ", focus on " +
                                   (focus ? focus->metaObject()->className() : "nothing") + ")");
    }
  }
  const Lines savedLines = FileLines(project_);
  fileBefore_ = FileBytes(project_);
  CheckPresets(saved);
  if (!result_.findings.empty()) return;

  Reopen();
  CompareRows("row-round-trip", saved, Snapshot(g()), "the rows reopened");
  if (!result_.findings.empty()) return;
  // What the file holds, the program holds again once it reopened it.
  if (!o_.sheetOnly) {
    const std::string d = WitnessDifference(savedLines, Witness());
    if (!d.empty())
      return Find("file-round-trip", "the file reopened and written again differs: " + d);
  }
  // The rows no screening can read go, as the person takes them out.
  for (int r = g().Rows() - 1; r >= 1; --r)
    if (Trimmed(g().TextMatrix(r, Sheet::QuotaNo)) == kUnreadableQuota) {
      Click(r, Sheet::Name);
      Key(Qt::Key_F9);
    }
  const Cells rows = Snapshot(g());
  messages_.clear();
  Key(Qt::Key_F5);
  const Cells figures = Snapshot(g());
  if (!o_.sheetOnly && !Off(kEveryRowCosted)) CheckEveryQuotaCosted(figures);
  if (!result_.findings.empty()) return;
  Save();
  const Lines recalculated = FileLines(project_);
  const auto [expected, lines] = InOneGo(rows, StartOfOneGo(savedLines));
  CompareRows("lost-figures", expected, figures, "reopened and calculated");
  if (result_.findings.empty()) CheckPriceLines(lines, savedLines, recalculated);
  if (!result_.findings.empty()) return;
  base_ = o_.scratch / "上次.qel";
  std::error_code ec;
  fs::copy_file(project_, base_, fs::copy_options::overwrite_existing, ec);
}

// F5 costs every quota row with a quantity, or its message names the row's
// quota: a row it leaves at nothing in silence drops out of every total.
void Runner::CheckEveryQuotaCosted(const Cells& figures) {
  for (size_t r = 1; r < figures.size(); ++r) {
    const auto& row = figures[r];
    const std::string number = Trimmed(row[Sheet::QuotaNo]);
    if (vb::Val(number) < 10000 || vb::Val(row[Sheet::Quantity]) == 0) continue;
    if (vb::Val(row[Sheet::Amount]) != 0) continue;
    const bool named = std::any_of(messages_.begin(), messages_.end(), [&](const std::string& m) {
      return m.find(number) != std::string::npos;
    });
    if (!named)
      return Find("uncosted-row", "F5 left " + RowName(figures, r) + " at '" + row[Sheet::Amount] +
                                      "', unit price '" + row[Sheet::UnitPrice] +
                                      "', and named it in no message (" + row[Sheet::AdjustState] +
                                      "|" + row[Sheet::QuotaSource] + "|" + row[Sheet::QuotaData] +
                                      "|" + row[Sheet::RowId] + "|" + row[Sheet::Quantity] + ")");
  }
}

// Every window the program lists (docs/windows.md, which a test keeps to
// the sources) is one a step works, one a step looks into, or one that
// belongs to another program or to no person's command.
void Runner::CheckWindowCoverage() {
  std::ifstream in(fs::path(QELMO_SOURCE_DIR) / "docs" / "windows.md");
  if (!in) return Find("no-step", "docs/windows.md cannot be read");
  std::string line, missing;
  int listed = 0;
  while (std::getline(in, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    const size_t end = line.find('`', 3);
    const std::string form = line.substr(3, end - 3);
    ++listed;
    // dorvek's windows are worked by its own sequences.
    const auto& dorvek = dorvek::Forms();
    if (ProfileOf(form) ||
        std::find(NotAStep().begin(), NotAStep().end(), form) != NotAStep().end() ||
        std::find(dorvek.begin(), dorvek.end(), form) != dorvek.end())
      continue;
    missing += " " + form;
  }
  if (listed == 0) return Find("no-step", "docs/windows.md lists no window");
  if (!missing.empty()) Find("no-step", "windows no step works or looks into:" + missing);
}

}  // namespace sequences::detail
