#pragma once
// Everything that talks to the person or the desktop goes through one Host:
// the Qt front end shows real dialogs, tests answer from a script.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace print {
class PrintDocument;
}

namespace ui {

// A question that a test did not script. Error traps let it through, so a
// missing answer fails the test instead of turning into a message box.
class ScriptError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Form;
class Menu;
class Timer;
struct Font;

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Why a form unloads, as its QueryUnload handler is told.
enum class UnloadMode { ControlMenu = 0, Code = 1, AppWindows = 2, TaskManager = 3, Owner = 5 };

// The answers a message box with these buttons can give.
std::vector<MsgAnswer> AnswersOf(MsgButtons buttons);

struct FileDialogOptions {
  std::string title;
  // "项目文件(*.qel)|*.qel|所有文件(*.*)|*.*": description and patterns in turn.
  std::string filter;
  int filterIndex = 1;  // 1-based
  std::string initialDir;
  std::string fileName;
  std::string defaultExt;  // without the dot
  bool overwritePrompt = false;
  bool fileMustExist = false;
};

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;  // "*.qel"
};
// Splits a dialog filter; a description without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

// The host owns no form; a form it loaded must stay alive until it is unloaded
// or destroyed (a destroyed form tells its host).
class Host {
 public:
  virtual ~Host() = default;

  virtual MsgAnswer MsgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                           const std::string& title) = 0;
  // The entered text; an empty optional when cancelled.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;

  // Common dialogs: an empty optional when cancelled, never an exception.
  virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> BrowseFolder(const std::string& title,
                                                  const std::string& initialDir) = 0;
  virtual std::optional<int32_t> ChooseColour(int32_t initial) = 0;  // BGR
  virtual std::optional<Font> ChooseFont(const Font& initial) = 0;
  // False when cancelled.
  virtual bool PrinterSetup() = 0;

  // ---- printing (host_print.cpp: a host without a printer fails them) ----
  // The printer dialog; the number of copies chosen, an empty optional when
  // cancelled. The printer chosen here or in PrinterSetup serves later jobs.
  // Where no printer is installed the dialog proposes the PDF file
  // `proposedPdf`.
  virtual std::optional<int> PrintDialog(const std::string& proposedPdf);
  // One job: begun, given the pages of documents, ended. False when the job
  // cannot start or a page cannot go out; the job is over then. A job that
  // asks for its PDF file proposes `proposedPdf`.
  virtual bool BeginPrintJob(const std::string& title, const std::string& proposedPdf);
  // The PDF file the person chose for the job begun last, in its own dialog
  // or in the printer dialog just before it; empty when they chose a printer
  // or were not asked.
  virtual std::string ChosenPdf() const { return {}; }
  virtual bool PrintPages(print::PrintDocument& doc);
  virtual bool EndPrintJob();

  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void ClearClipboard() = 0;

  // Loads the form when needed (raising Load) without showing it.
  virtual void Load(Form& form);
  // Shows modeless and activates it.
  virtual void Show(Form& form) = 0;
  // Shows modal; returns when the form is hidden or unloaded.
  virtual void ShowModal(Form& form) = 0;
  virtual void Hide(Form& form) = 0;
  // QueryUnload and Unload; returns false when a handler cancelled, and the
  // form then stays as it was.
  virtual bool Unload(Form& form, UnloadMode mode = UnloadMode::Code) = 0;
  // Shows `menu`'s entries at the pointer; returns after the chosen entry's
  // Click ran (the entry), or nullptr when nothing was chosen.
  virtual Menu* PopupMenu(Form& form, Menu& menu) = 0;

  // Timers of loaded forms: (re)start counting from now, or stop.
  virtual void StartTimer(Timer& timer) = 0;
  virtual void StopTimer(Timer& timer) = 0;
  // A form the host knows is going away.
  virtual void FormDestroyed(Form& form) = 0;

  virtual void SendKeys(const std::string& keys) = 0;
  // Opens a file, a web page or a mailto: address with the desktop.
  virtual bool OpenDocument(const std::string& target) = 0;
  virtual void DoEvents() = 0;

  // Local date and time as a VB Date: days since 1899-12-30, the time of day
  // as the fraction.
  virtual double Now() = 0;
  virtual int ScreenWidth() = 0;  // twips
  virtual int ScreenHeight() = 0;

  // A command that changes many rows or controls one after another asks the
  // views to hold their updates while it runs (nestable): they catch up once
  // when the outermost batch ends, and before any dialog shows. The person
  // sees the same end; only the steps between are not drawn.
  virtual void BeginViewBatch() {}
  virtual void EndViewBatch() {}

  // ---- commands under way ----
  // A command of the person's holds a CommandScope until it ends: the front
  // end around every action it delivers, the host around every wait for the
  // person (message and input boxes, dialogs, modal windows, pop-up menus,
  // DoEvents) and around every timer tick. A tick that comes while one is
  // held came through a wait inside that command.
  bool CommandUnderWay() const { return commands_ > 0; }
  void BeginCommand() { ++commands_; }
  void EndCommand() {
    if (commands_ > 0) --commands_;
  }
  // Raises `timer`'s Tick as a command of its own.
  void RunTick(Timer& timer);
  // Inside a tick that RunTick raised: whether no command was under way when
  // it came. Elsewhere: whether none is under way now.
  bool TickAtRest() const { return inTick_ ? tickAtRest_ : commands_ == 0; }

 private:
  int commands_ = 0;
  bool inTick_ = false;
  bool tickAtRest_ = true;
};

// Marks a command under way for the life of the object.
class CommandScope {
 public:
  explicit CommandScope(Host& host) : host_(host) { host_.BeginCommand(); }
  ~CommandScope() { host_.EndCommand(); }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  Host& host_;
};

// Holds the host's views for the life of the object.
class ViewBatch {
 public:
  explicit ViewBatch(Host& host) : host_(host) { host_.BeginViewBatch(); }
  ~ViewBatch() { host_.EndViewBatch(); }
  ViewBatch(const ViewBatch&) = delete;
  ViewBatch& operator=(const ViewBatch&) = delete;

 private:
  Host& host_;
};

}  // namespace ui
