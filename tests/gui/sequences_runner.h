#pragma once
// The runner of the random sequences (sheet_sequences.h): one program in the
// real window, the steps a person takes in it and the checks after them.
// Private to the sequences' sources: the run and the sheet's steps
// (sheet_sequences.cpp), the checks (sequences_checks.cpp) and the other windows
// (sequences_windows.cpp).

#include <QPoint>
#include <Qt>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gui/dialog_answerer.h"
#include "sequences_hands.h"
#include "sheet_sequences.h"

class App;
class frmzhuct;
class frmdetz;
class QWidget;
namespace ui {
class Form;
class Grid;
class Control;
class Menu;
}  // namespace ui
namespace gui {
class QtHost;
class FormView;
class GridView;
}  // namespace gui

namespace sequences::detail {

// A kind of step and how often it comes. `sheet`: one of the sheet's
// commands that the first runs were made of; Options::sheetOnly draws from
// these alone, with the same weights, so that their seeds run as they did.
struct Weighted {
  const char* kind;
  int weight;
  bool sheet;
  bool later = false;  // drawn since the windows' first runs
};
const std::vector<Weighted>& StepKinds();
// Kinds that are no steps of their own but what steps may meet, by the names
// Options::off takes.
inline constexpr const char* kTickInside = "tick-inside";
inline constexpr const char* kSaveBeforeF5 = "save-before-f5";
inline constexpr const char* kOpenEditor = "open-editor";
// Off: the check that F5 costs every quota row or names it is not made.
inline constexpr const char* kEveryRowCosted = "every-row-costed";

class Runner;

// How a window step opens a window of the program, works it and closes it.
struct WindowProfile {
  const char* kind;  // the step kind; several windows may share one
  const char* form;  // the form's name
  // Whether the step fits the project (a bill's windows in a bill); empty:
  // always.
  std::function<bool(Runner&)> fits;
  // Opens the window as a person does, from the main window's menu, toolbar
  // or sheet; a modal one is worked inside (ModalShown). Empty: the window is
  // reached from another window's button only.
  std::function<void(Runner&)> open;
  // A modeless window: the form once it is shown; empty for a modal one.
  std::function<ui::Form*(Runner&)> modeless;
  // Captions of the buttons that take and that drop the window's edits;
  // nullptr: none (the close box then).
  const char* confirm = "确定";
  const char* cancel = "取消";
  // Captions of buttons pressed now and then between the edits.
  std::vector<const char*> actions;
  // Names of controls the step leaves alone.
  std::vector<const char*> avoid;
  // Whether closing it without confirm leaves the project as it was.
  bool cancelKeepsNothing = true;
  // A window that only shows: the step opens it, pokes it and checks that
  // the project is as it was.
  bool looks = false;
  // It calculates the project as it opens, as F5 does.
  bool calculates = false;
  // A step drawn since the windows' first runs (Options::firstWindows).
  bool later = false;
};
const std::vector<WindowProfile>& WindowProfiles();
const WindowProfile* ProfileOf(const std::string& form);
const WindowProfile* ProfileOfKind(const std::string& kind);

// The windows of the program that are no step's: the main window, the
// splash, and the one of the password at open. dorvek's are its own
// sequences' (dorvek_sequences.h).
const std::vector<std::string>& NotAStep();

// A supplementary quota whose composition names a code no catalogue has: the
// screening of F5 stops at it.
inline constexpr const char* kUnreadableQuota = "110099";

class Runner : public gui::DialogAnswerer {
 public:
  explicit Runner(const Options& o);
  ~Runner() override;
  Result Go();

  // ---- the person answering (sheet_sequences.cpp) ----
  gui::DialogReply Answer(const gui::DialogRequest& request) override;
  void ModalShown(ui::Form& form) override;

  // ---- the program (sheet_sequences.cpp) ----
  frmzhuct& main();
  ui::Grid& g();
  bool StartProgram();
  void EndProgram();
  void Log(const std::string& line);
  void Find(const std::string& check, const std::string& detail);
  bool Off(const std::string& kind) const;
  bool Bill() const;

  // ---- drawing (sheet_sequences.cpp) ----
  int Pick(int n);
  bool Chance(double p);
  template <class T>
  T PickOf(const std::vector<T>& v) {
    return v[static_cast<size_t>(Pick(static_cast<int>(v.size())))];
  }
  bool IsUserRow(int r);
  int SomeRow();
  int SomeQuotaRow();
  int RowAboveAPreset();
  // The rows whose `test` holds; none: empty.
  std::vector<int> RowsWhere(const std::function<bool(int)>& test);

  // ---- steps (sheet_sequences.cpp) ----
  void RunStep(bool last);
  std::set<std::string> Standing();
  void CheckPlacement(const std::string& kind, const std::set<std::string>& before);
  void Do(const std::string& kind);
  void Describe(const std::string& what);
  std::string At(int r, int c);
  void TypeQuota(const std::string& number);
  void CutAndPasteBack();
  void Adjust(frmdetz& d);

  // ---- the person's hands (sheet_sequences.cpp) ----
  void Click(int r, int c, Qt::KeyboardModifiers mods = {});
  void DoubleClick(int r, int c);
  void RightClick(int r, int c, const std::string& entry);
  QWidget* KeyTarget();
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {});
  void Type(const std::string& text);
  void TypeInto(QWidget* target, const std::string& text);
  void TypeIn(int r, int c, const std::string& text);
  void TaskPane(const char* entry);
  void Menu(const ui::Menu& entry);
  void Toolbar(bool second, const std::string& key);
  void Press(gui::FormView& v, const ui::Control& button);
  bool PressCaption(gui::FormView& v, ui::Form& form, const std::string& caption);
  void CloseBox(gui::FormView& v);
  void ClickGridCell(gui::GridView& grid, int r, int c, Qt::KeyboardModifiers mods = {});
  static ui::MsgAnswer Preferred(ui::MsgButtons buttons);

  // ---- an editor left open (sheet_sequences.cpp) ----
  // Types a changed text into a sheet cell of the person's and leaves the
  // editor open; false when none opened.
  bool LeaveEditorOpen();
  // The command after it took the text as Enter would, or refused it with a
  // message; `what` names the command.
  void CheckEditorTaken(const std::string& what);

  // ---- files: exit, restart (sheet_sequences.cpp) ----
  void ExitStep();
  void FindReplaceStep();
  void ImportStep();
  void NoteStep();
  void PokeTree(QWidget& w, ui::Form& form, const ui::Control& c);

  // ---- checks (sequences_checks.cpp) ----
  void TickInside(const std::string& where);
  struct PresetRow {
    long id;
    std::array<std::string, 4> texts;
    bool textsFixed;
  };
  std::vector<PresetRow> Presets(const Cells& rows);
  void RecordPresets();
  void CheckPresets(const Cells& rows);
  void CompareRows(const char* check, const Cells& expected, const Cells& got, const char* what);
  void CheckPriceLines(const Lines& oneGo, const Lines& saved, const Lines& recalculated);
  fs::path StartOfOneGo(const Lines& saved);
  std::pair<Cells, Lines> InOneGo(const Cells& rows, const fs::path& start);
  void SaveReopenAndCheck();
  void Save();
  // 文件→打开 of the project's own file.
  void Reopen();
  // The project as the program holds it now, as a save would write it.
  Lines Witness();
  // The one-go program starts from the project's state as a window step
  // left it.
  void Rebase(const Lines& witness);
  static Lines Laid(const Lines& lines);
  // Sections that differ between two witnesses, named; empty when none.
  std::string WitnessDifference(const Lines& before, const Lines& after);
  // F5 costs every quota row with a quantity, or names it in its message.
  void CheckEveryQuotaCosted(const Cells& figures);
  // Every window of the program has a step kind or a look; the ones without.
  void CheckWindowCoverage();

  // ---- the other windows (sequences_windows.cpp) ----
  void WindowStep(const WindowProfile& p);
  // Works a shown window: edits, now and then one of its actions, then
  // closes it.
  void Drive(ui::Form& form, const WindowProfile& p);
  void Poke(gui::FormView& v, ui::Form& form, const WindowProfile& p);
  void Finish(gui::FormView& v, ui::Form& form, const WindowProfile& p);
  std::string SomeFigure();
  std::string SomeText();
  // The modeless windows of the profiles that are shown now, each driven.
  void DriveShown();
  void PlaceStep();

  // ---- state ----
  const Options& o_;
  Result result_;
  fs::path home_, project_, base_;
  std::unique_ptr<gui::QtHost> host_;
  std::unique_ptr<App> app_;
  gui::FormView* view_ = nullptr;
  gui::GridView* sheet_ = nullptr;
  std::mt19937_64* rng_ = nullptr;
  int step_ = 0;
  std::string action_;
  std::string fileBefore_;
  bool inCommand_ = false;
  std::vector<std::string> pool_;
  std::vector<PresetRow> presets_;
  bool bill_ = false;
  // What the next dialogs get, set by the step that expects them.
  std::optional<ui::MsgAnswer> saveQuestion_;  // "本项目已改变，是否保存文件？"
  std::optional<std::string> openFile_;        // an open-file dialog
  std::string popup_;                          // a pop-up menu's entry
  std::vector<std::string> messages_;          // message texts since the step began
  // An editor left open before a command: its cell and text.
  struct OpenEditor {
    int r = 0, c = 0;
    std::string text, before;
  };
  std::optional<OpenEditor> editor_;
  // The window step under way: the window it drives, whether a button other
  // than confirm and cancel was pressed, and how the window was left.
  const WindowProfile* target_ = nullptr;
  bool acted_ = false;
  bool confirmed_ = false;
  // The modal windows met inside a step, by name, for the coverage.
  std::set<std::string> driven_;
  bool programUp_ = false;
  bool exited_ = false;
};

Lines Section(const Lines& lines, const std::string& marker);
std::string RowName(const Cells& rows, size_t r);

}  // namespace sequences::detail
