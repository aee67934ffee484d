#pragma once
// Random sequences of the person's commands in the real window, each from a
// seed: typing quota numbers, quantities, formulas and names (also where the
// cursor stands after a command, without a click), F9, F8, the row blocks,
// the cell clipboard, Ctrl+Z and Ctrl+Y, 定额调整, F5 (with a quota among
// them whose composition the screening cannot read), auto-save ticks between
// the commands and inside their dialogs, Ctrl+S and reopen; then every other
// window that edits the project, opened from its menu and worked with mouse
// and keys, 确定 or 取消; rows placed by the paths other than typing; an
// editor left open before a command; 退出, the close box and 打开 with work
// unsaved, answered 是, 否 or 取消, and the program started again. After
// every save, reopen and F5 the run checks that nothing was lost:
//  - the rows read back as they were saved;
//  - every row's figures are those of the same rows computed and saved in one
//    go by a fresh program that opens the project as the last check left it,
//    with the prices of the run's save that file had no line for;
//  - every price line that program's file holds is in the run's file;
//  - no preset row that the commands must leave alone was changed or lost;
//  - the auto-save wrote nothing and marked nothing saved inside a command;
//  - a file reopened and saved again is the file it was;
//  - a window closed with 取消 or its close box changed nothing, and every
//    window of the program has a step that works it;
//  - text left in an open editor is in the file the next command writes;
//  - F5 costs every quota row with a quantity, or names it in a message.
//
// Step i draws from a generator of its own (seed and i), so that a step
// switched off leaves every other step as it was: a finding can be put down
// to a kind of command by running the seed again without it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace sequences {

struct Options {
  uint64_t seed = 1;
  int steps = 40;
  // Kinds of command (Kinds()) whose steps are skipped; "tick-inside" off:
  // no ticks inside dialogs; "save-before-f5" off: F5 before each check's
  // Ctrl+S.
  std::set<std::string> off;
  // Only the sheet's commands, drawn as the first runs drew them: their seeds
  // run as they ran then.
  bool sheetOnly = false;
  // The windows' kinds as their first runs drew them, without the kinds
  // added since (find and replace, 自动取费, the bill imports): their seeds
  // run as they ran then.
  bool firstWindows = false;
  // Steps (from 1) that are skipped.
  std::set<int> skip;
  // sysdata/ and 示例文件夹 as the build converted them; only read.
  std::filesystem::path builtHome;
  // A folder of the run's own; it is emptied first.
  std::filesystem::path scratch;
  // Told each step as it starts and each dialog it meets.
  std::function<void(const std::string&)> log;
};

struct Finding {
  // lost-figures, lost-price-line, row-round-trip, protected-row,
  // cell-round-trip, autosave-inside, escaped, not-saved, file-round-trip,
  // cancel-changed, lost-editor-text, lost-work, no-step, uncosted-row
  std::string check;
  std::string detail;
  int step = 0;
};

struct Result {
  std::vector<std::string> actions;  // one a step, as run
  std::vector<Finding> findings;     // the run stops at the first check that fails
};

// The kinds of command a sequence is made of, by the names Options::off takes.
const std::vector<std::string>& Kinds();

// One sequence in a new program of its own on the display Qt runs on (a
// QApplication must exist, and no other QtHost).
Result Run(const Options& options);

// A finding as one line: "seed 7 step 12 lost-figures: …".
std::string Describe(uint64_t seed, const Finding& f);
// Each finding of a run, described, then the steps the run took.
std::string DescribeWithSteps(uint64_t seed, const Result& r);

}  // namespace sequences
