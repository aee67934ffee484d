#pragma once
// The host of the tests: it records everything shown to the person and
// answers from queues the test fills. A question the test did not script
// fails loudly (std::logic_error naming it, also kept in ScriptErrors(), since
// a procedure's own error trap may swallow the exception). Time stands still
// until the test advances it.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/host.h"

namespace ui {

class ScriptedHost : public Host {
 public:
  struct Message {
    std::string prompt;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
    MsgAnswer answer;
  };
  struct InputCall {
    std::string prompt, title, defaultText;
  };
  struct FileDialogCall {
    bool save;
    FileDialogOptions options;
  };
  // "Load", "Show", "ShowModal", "Hide", "Unload", "Popup" with the form's
  // name (a pop-up: the menu's name).
  struct FormEvent {
    std::string action;
    std::string name;
    bool operator==(const FormEvent&) const = default;
  };
  // A print job: its title and each document given to it, as its page dump,
  // and the PDF file it would propose if it asked for one.
  struct PrintJob {
    std::string title;
    std::vector<std::string> documents;
    bool ended = false;
    std::string proposedPdf;
  };
  // Runs while a form is shown modal, as the person at the screen.
  using User = std::function<void(Form&)>;

  ScriptedHost();

  // ---- the script ----
  void QueueAnswer(MsgAnswer answer) { answers_.push_back(answer); }
  // Questions asked while no answer is queued get their first button (OK,
  // Yes, Abort, Retry) instead of failing: for tests that drive a window
  // through many inputs, whichever questions each one raises.
  void AnswerUnqueuedWithFirstButton(bool on) { firstButtonByDefault_ = on; }
  void QueueInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  void QueueOpenFile(std::optional<std::string> path) { openFiles_.push_back(std::move(path)); }
  void QueueSaveFile(std::optional<std::string> path) { saveFiles_.push_back(std::move(path)); }
  void QueueFolder(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
  void QueueColour(std::optional<int32_t> bgr) { colours_.push_back(bgr); }
  void QueueFont(std::optional<Font> font) { fonts_.push_back(std::move(font)); }
  void QueuePrinterSetup(bool ok) { printerSetups_.push_back(ok); }
  // Copies chosen in the next printer dialog; an empty optional cancels it.
  void QueuePrintDialog(std::optional<int> copies) { printDialogs_.push_back(copies); }
  // Jobs that cannot start (no printer).
  void SetPrintFails(bool fails) { printFails_ = fails; }
  // The entry chosen from the next pop-up menu; an empty name chooses nothing.
  void QueuePopupChoice(std::string menuName, int index = -1) {
    popups_.push_back({std::move(menuName), index});
  }
  // The user of the modal form with this name or caption (kept for every showing).
  void OnModal(const std::string& nameOrCaption, User user) {
    users_[nameOrCaption] = std::move(user);
  }
  void SetOpenDocumentResult(bool ok) { openDocumentResult_ = ok; }
  void SetScreenSize(int widthTwips, int heightTwips) {
    screenWidth_ = widthTwips;
    screenHeight_ = heightTwips;
  }
  // Whether every queued answer was used.
  bool ScriptUsedUp() const;

  // ---- time ----
  void SetNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Moves the clock on, firing each due timer in time order (equal times in
  // the order the timers were started).
  void AdvanceTime(long long ms);
  // Runs `f` inside every wait for the person (message and input boxes, file
  // and other dialogs, a modal form before its user, a pop-up menu, DoEvents),
  // where the running program's timers tick too: an AdvanceTime there fires
  // them inside the command that waits. Empty: nothing runs.
  void DuringEveryWait(std::function<void()> f) { duringWait_ = std::move(f); }

  // ---- what happened ----
  const std::vector<Message>& Messages() const { return messages_; }
  std::vector<std::string> Prompts() const;
  const std::vector<InputCall>& Inputs() const { return inputCalls_; }
  const std::vector<FileDialogCall>& FileDialogs() const { return fileDialogs_; }
  const std::vector<std::string>& FolderTitles() const { return folderTitles_; }
  const std::vector<std::string>& SentKeys() const { return sentKeys_; }
  const std::vector<std::string>& OpenedDocuments() const { return opened_; }
  const std::vector<FormEvent>& FormLog() const { return formLog_; }
  const std::vector<PrintJob>& PrintJobs() const { return printJobs_; }
  const std::vector<std::string>& ScriptErrors() const { return scriptErrors_; }
  int DoEventsCount() const { return doEvents_; }
  Form* ActiveForm() const { return active_; }
  void ClearRecords();

  // ---- Host ----
  MsgAnswer MsgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
  std::optional<std::string> BrowseFolder(const std::string& title,
                                          const std::string& initialDir) override;
  std::optional<int32_t> ChooseColour(int32_t initial) override;
  std::optional<Font> ChooseFont(const Font& initial) override;
  bool PrinterSetup() override;
  std::optional<int> PrintDialog(const std::string& proposedPdf) override;
  bool BeginPrintJob(const std::string& title, const std::string& proposedPdf) override;
  bool PrintPages(print::PrintDocument& doc) override;
  bool EndPrintJob() override;
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  void ClearClipboard() override { clipboard_.clear(); }
  void Load(Form& form) override;
  void Show(Form& form) override;
  void ShowModal(Form& form) override;
  void Hide(Form& form) override;
  bool Unload(Form& form, UnloadMode mode = UnloadMode::Code) override;
  Menu* PopupMenu(Form& form, Menu& menu) override;
  void StartTimer(Timer& timer) override;
  void StopTimer(Timer& timer) override;
  void FormDestroyed(Form& form) override;
  void SendKeys(const std::string& keys) override { sentKeys_.push_back(keys); }
  bool OpenDocument(const std::string& target) override;
  void DoEvents() override;
  double Now() override;
  int ScreenWidth() override { return screenWidth_; }
  int ScreenHeight() override { return screenHeight_; }

 private:
  struct PopupChoice {
    std::string name;
    int index;
  };
  struct Scheduled {
    Timer* timer;
    long long due;
    long long order;
  };
  // A wait for the person: a command under way, and the test's DuringEveryWait.
  class Waiting;
  [[noreturn]] void Fail(const std::string& what);
  template <class T>
  T Next(std::deque<T>& queue, const std::string& what);
  void ActivateForm(Form& form);

  std::deque<MsgAnswer> answers_;
  std::deque<std::optional<std::string>> inputs_, openFiles_, saveFiles_, folders_;
  std::deque<std::optional<int32_t>> colours_;
  std::deque<std::optional<Font>> fonts_;
  std::deque<bool> printerSetups_;
  std::deque<std::optional<int>> printDialogs_;
  bool printFails_ = false;
  bool firstButtonByDefault_ = false;
  std::vector<PrintJob> printJobs_;
  bool inPrintJob_ = false;
  std::deque<PopupChoice> popups_;
  std::map<std::string, User> users_;
  bool openDocumentResult_ = true;

  std::vector<Message> messages_;
  std::vector<InputCall> inputCalls_;
  std::vector<FileDialogCall> fileDialogs_;
  std::vector<std::string> folderTitles_;
  std::vector<std::string> sentKeys_;
  std::vector<std::string> opened_;
  std::vector<FormEvent> formLog_;
  std::vector<std::string> scriptErrors_;
  int doEvents_ = 0;

  std::string clipboard_;
  Form* active_ = nullptr;
  long long nowMs_ = 0;  // since 1899-12-30 00:00, local time
  std::vector<Scheduled> timers_;
  long long timerOrder_ = 0;
  std::function<void()> duringWait_;
  bool inWaitHook_ = false;
  int screenWidth_ = 28800;
  int screenHeight_ = 16200;
};

}  // namespace ui
