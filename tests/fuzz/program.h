#pragma once
// What the fuzz targets of the windows' file commands share: a program
// folder of this process holding the shipped data as the build converted it,
// a whole program over it (made afresh for every input, so that an input
// found replays alone), and the project's save -> reopen -> save check.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "../project/line_diff.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "fuzz_support.h"
#include "platform/grid.h"
#include "platform/paths.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/frmsrkl.h"
#include "project/project_file.h"
#include "project/recent_files.h"
#include "quota/library_cache.h"

#ifndef QELMO_FUZZ_DATA
#error "QELMO_FUZZ_DATA names the build's converted data folder"
#endif

namespace fuzz {

namespace fs = std::filesystem;

inline std::string Utf8(const fs::path& path) {
  const auto s = path.u8string();
  return std::string(s.begin(), s.end());
}

// The program folder of this process: sysdata/ and the example folder as
// shipped, and an empty project folder. Made at the first call.
inline const fs::path& ProgramFolder() {
  static const fs::path folder = [] {
    const fs::path f = ScratchFolder() / "program";
    // Copying a folder makes only its last level.
    fs::create_directories(f);
    for (const char* shipped : {"sysdata", "示例文件夹"}) {
      std::error_code ec;
      fs::copy(fs::u8path(QELMO_FUZZ_DATA) / fs::u8path(shipped), f / fs::u8path(shipped),
               fs::copy_options::recursive, ec);
      Check(!ec, "cannot copy the shipped data", ec.message());
    }
    fs::create_directories(f / fs::u8path("项目文件夹"));
    return f;
  }();
  return folder;
}

// A file below the program folder, written as the program names it.
inline fs::path ProgramFile(std::string_view relative) {
  return platform::JoinRelative(ProgramFolder(), relative);
}

// Puts the shipped file back where an input or a writer changed it.
inline void RestoreShipped(std::string_view relative) {
  const fs::path from = platform::JoinRelative(fs::u8path(QELMO_FUZZ_DATA), relative);
  std::error_code ec;
  fs::copy_file(from, ProgramFile(relative), fs::copy_options::overwrite_existing, ec);
  Check(!ec, "cannot restore a shipped file", ec.message());
}

// The shipped file's lines.
inline std::vector<std::string> ShippedLines(std::string_view relative) {
  std::vector<std::string> lines;
  const platform::Result r =
      textfile::ReadFile(platform::JoinRelative(fs::u8path(QELMO_FUZZ_DATA), relative), lines);
  Check(r.ok, "cannot read a shipped file", r.message);
  return lines;
}

// One thing the person does (a click, a key). The program's front end traps
// every command at its top, so that an error escaping one becomes a message
// and the person goes on: so does the target. QELMO_FUZZ_ESCAPES=1 makes
// such an error a finding instead, to list them.
template <class Action>
void Do(Action&& action) {
  try {
    action();
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception& e) {
    static const bool listed = [] {
      const char* v = std::getenv("QELMO_FUZZ_ESCAPES");
      return v && std::string_view(v) == "1";
    }();
    if (listed) Fail("an error escaped a command", e.what());
  }
}

// A person who goes on wherever asked: a question without a scripted
// answer gets its first answer (OK, Yes, Abort).
class GoAheadHost : public ui::ScriptedHost {
 public:
  GoAheadHost() { SetNow(2024, 5, 3, 14, 5, 9); }
  ui::MsgAnswer MsgBox(const std::string& prompt, ui::MsgButtons buttons, ui::MsgIcon icon,
                       const std::string& title) override {
    if (ScriptUsedUp()) QueueAnswer(ui::AnswersOf(buttons).front());
    return ScriptedHost::MsgBox(prompt, buttons, icon, title);
  }
  // Every message shown so far, one a line.
  std::string Told() const {
    std::string all;
    for (const auto& m : Messages()) all += m.title + ": " + m.prompt + "\n";
    return all;
  }
  // A question nobody scripted is a fault of the target, never of the input.
  void CheckScriptHeld() const {
    if (!ScriptErrors().empty()) fuzz::Fail("the script did not answer", ScriptErrors()[0]);
  }
};

// One running program over the program folder, with a new project of the
// kind (1 budget, 3 bill) open, as after the new-project command. The
// recent-file list is the shipped one unless `keepRecentList`.
class Program {
 public:
  explicit Program(int kind = 1, bool keepRecentList = false) : app_(std::make_unique<App>(host)) {
    // What an earlier input's commands wrote beside the program goes.
    if (!keepRecentList) RestoreShipped(recent::kListFile);
    std::error_code ec;
    fs::remove(ProgramFolder() / "temp.qel", ec);
    app_->Libraries().SetFolder(ProgramFolder());
    ApplyStartupDefaults(app_->pub);
    ResetProjectVariables(app_->pub);
    app_->pub.NewProjectKind = static_cast<int16_t>(kind);
    main().Xjzjxm();
    app_->pub.ProjectModified = 0;
    Check(host.Messages().empty(), "a new project told something", Told());
  }

  GoAheadHost host;
  App& app() { return *app_; }
  frmzhuct& main() { return app_->Frmzhuct(); }
  ui::Grid& sheet() { return app_->MainSheet(); }

  // Opens a project of the example folder as 打开 does; it must open.
  void OpenExample(std::string_view name) {
    app_->pub.ProjectFilePath = Utf8(ProgramFolder() / fs::u8path("示例文件夹") / fs::u8path(name));
    Check(main().Qddkwj(), "an example does not open", Told());
    host.ClearRecords();
  }

  std::string Told() const { return host.Told(); }
  void CheckScriptHeld() const { host.CheckScriptHeld(); }

 private:
  std::unique_ptr<App> app_;
};

// A row under an item: a sub-item or a section (the example budget has
// sub-items only, the example bill sections too).
inline bool IsSubItemRow(const ui::Grid& g, int r) {
  return !g.TextMatrix(r, MainSheet::ItemNo).empty() ||
         !g.TextMatrix(r, MainSheet::SectionNo).empty();
}

// Every text of the sheet, row by row, as a sheet line of the project file
// carries it: the reader trims every cell (a quota name gets its indent
// back), so blanks around a text are not kept.
inline std::vector<std::vector<std::string>> SheetTexts(const ui::Grid& g) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r < g.Rows(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < MainSheet::ColumnCount; ++c) row.push_back(vb::Trim(g.TextMatrix(r, c)));
  }
  return rows;
}

// The lines of a saved project with the `rows` sheet lines' cells trimmed,
// as the reader takes them.
inline std::vector<std::string> CarriedLines(std::vector<std::string> lines, int rows) {
  auto line = std::find(lines.begin(), lines.end(), "[2000 主表格]| ");
  if (line == lines.end()) return lines;
  for (int i = 0; i < rows && ++line != lines.end(); ++i) {
    std::string trimmed;
    for (size_t start = 0;;) {
      const size_t bar = line->find('|', start);
      trimmed += vb::Trim(line->substr(start, bar - start));
      if (bar == std::string::npos) break;
      trimmed += '|';
      start = bar + 1;
    }
    *line = std::move(trimmed);
  }
  return lines;
}

inline std::string RowsDiff(const std::vector<std::vector<std::string>>& want,
                            const std::vector<std::vector<std::string>>& got) {
  auto joined = [](const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows) {
      std::string line;
      for (const std::string& cell : row) line += cell + "|";
      lines.push_back(line);
    }
    return lines;
  };
  return LineDiff(joined(want), joined(got));
}

// `lines` less the supplementary lines of resources `app` does not use: such
// a line is written for its price alone, and a project keeps the prices of
// the resources it uses only, so the save after opening writes it no more.
inline std::vector<std::string> WithoutUnusedSupplementary(std::vector<std::string> lines,
                                                           const App& app) {
  static constexpr std::string_view kHead = "补充工料|";
  std::erase_if(lines, [&](const std::string& line) {
    if (!line.starts_with(kHead)) return false;
    const double code = vb::Val(line.substr(kHead.size()));
    return code >= 1 && code <= 10000 && app.pub.ResourceUsed[static_cast<int>(code)] == 0;
  });
  return lines;
}

// The project as a save writes it; a project the program holds must save.
inline std::vector<std::string> SavedLines(App& app) {
  std::vector<std::string> lines;
  const platform::Result r = projectfile::WriteLines(app, lines);
  Check(r.ok, "the project does not save", r.message);
  return lines;
}

// The project saved, opened by 打开 in a program of its own and saved again:
// it opens, shows the same sheet and writes the same lines, but for the
// prices of resources the project does not use. The open command, not the
// bare reader: it also puts the cursor on the row saved with the project,
// which the next save writes again. Returns the program that reopened it.
inline std::unique_ptr<Program> CheckReopens(App& app) {
  const std::vector<std::string> written = SavedLines(app);
  const fs::path file = ScratchFolder() / "reopened.qel";
  const platform::Result w = textfile::WriteFile(file, written);
  Check(w.ok, "cannot write the saved project", w.message);
  auto again = std::make_unique<Program>();
  App& reopened = again->app();
  const std::string password = app.pub.ProjectPassword;
  again->host.OnModal("frmsrkl", [password](ui::Form& form) {
    auto& f = static_cast<frmsrkl&>(form);
    f.Text1.SetText(password);
    f.Command1.UserClick();
  });
  reopened.pub.ProjectFilePath = Utf8(file);
  Check(again->main().Qddkwj(), "a saved project does not open", again->Told());
  const auto before = SheetTexts(app.MainSheet()), after = SheetTexts(again->sheet());
  if (before != after) Fail("reopening changed the sheet", RowsDiff(before, after));
  const int rows = app.MainSheet().Rows() - 1;
  const std::vector<std::string> carried =
                                     CarriedLines(WithoutUnusedSupplementary(written, app), rows),
                                 rewritten = CarriedLines(SavedLines(reopened), rows);
  if (carried != rewritten) Fail("reopening changed the project", LineDiff(carried, rewritten));
  return again;
}

// `command` of the main window shows `form` (called `caption`), which
// `inside` works; the window must show, and the project then save and
// reopen the same.
template <class Command, class Inside>
void ThroughWindow(Program& program, const char* form, std::string_view caption, Command&& command,
                   Inside&& inside) {
  bool shown = false;
  program.host.OnModal(form, [&](ui::Form& f) {
    shown = true;
    inside(f);
  });
  Do(command);
  Check(shown, std::string(caption) + " did not open", program.Told());
  program.CheckScriptHeld();
  CheckReopens(program.app());
}

}  // namespace fuzz
