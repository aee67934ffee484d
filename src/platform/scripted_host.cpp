#include "platform/scripted_host.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/file_names.h"
#include "platform/print_document.h"
#include "platform/vbarray.h"

namespace ui {

namespace {

constexpr long long kMsPerDay = 86400000LL;

const char* AnswerName(MsgAnswer a) {
  switch (a) {
    case MsgAnswer::OK:
      return "OK";
    case MsgAnswer::Cancel:
      return "Cancel";
    case MsgAnswer::Abort:
      return "Abort";
    case MsgAnswer::Retry:
      return "Retry";
    case MsgAnswer::Ignore:
      return "Ignore";
    case MsgAnswer::Yes:
      return "Yes";
    case MsgAnswer::No:
      return "No";
  }
  return "?";
}

// Whether `entry` lies under `menu` and the person can reach and choose it there.
bool ReachableIn(const Menu& menu, const Menu& entry) {
  if (entry.IsSeparator() || !entry.Items().empty()) return false;
  for (const Menu* m = &entry; m; m = m->Parent()) {
    if (m == &menu) return menu.Enabled();
    if (!m->Visible() || !m->Enabled()) return false;
  }
  return false;
}

}  // namespace

class ScriptedHost::Waiting {
 public:
  explicit Waiting(ScriptedHost& host) : command_(host) {
    if (!host.duringWait_ || host.inWaitHook_) return;
    // The hook's own ticks may wait again: it does not run inside itself.
    struct Reentry {
      bool& flag;
      ~Reentry() { flag = false; }
    } reentry{host.inWaitHook_};
    host.inWaitHook_ = true;
    host.duringWait_();
  }

 private:
  CommandScope command_;
};

ScriptedHost::ScriptedHost() {
  SetNow(2024, 1, 1, 9, 0, 0);
}

void ScriptedHost::Fail(const std::string& what) {
  scriptErrors_.push_back(what);
  throw ScriptError(what);
}

template <class T>
T ScriptedHost::Next(std::deque<T>& queue, const std::string& what) {
  if (queue.empty()) Fail("no answer scripted for " + what);
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

bool ScriptedHost::ScriptUsedUp() const {
  return answers_.empty() && inputs_.empty() && openFiles_.empty() && saveFiles_.empty() &&
         folders_.empty() && colours_.empty() && fonts_.empty() && printerSetups_.empty() &&
         popups_.empty() && printDialogs_.empty();
}

std::vector<std::string> ScriptedHost::Prompts() const {
  std::vector<std::string> prompts;
  for (const Message& m : messages_) prompts.push_back(m.prompt);
  return prompts;
}

void ScriptedHost::ClearRecords() {
  messages_.clear();
  inputCalls_.clear();
  fileDialogs_.clear();
  folderTitles_.clear();
  sentKeys_.clear();
  opened_.clear();
  formLog_.clear();
  doEvents_ = 0;
}

// ---- dialogs ----

MsgAnswer ScriptedHost::MsgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                               const std::string& title) {
  const Waiting waiting(*this);
  messages_.push_back({prompt, buttons, icon, title, MsgAnswer::OK});
  if (answers_.empty() && buttons == MsgButtons::OK) return MsgAnswer::OK;
  if (answers_.empty() && firstButtonByDefault_) {
    messages_.back().answer = AnswersOf(buttons).front();
    return messages_.back().answer;
  }
  MsgAnswer answer = Next(answers_, "message box \"" + prompt + "\"");
  std::vector<MsgAnswer> fits = AnswersOf(buttons);
  if (std::find(fits.begin(), fits.end(), answer) == fits.end())
    Fail(std::string("answer ") + AnswerName(answer) + " does not fit message box \"" + prompt +
         "\"");
  messages_.back().answer = answer;
  return answer;
}

std::optional<std::string> ScriptedHost::InputBox(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& defaultText) {
  const Waiting waiting(*this);
  inputCalls_.push_back({prompt, title, defaultText});
  return Next(inputs_, "input box \"" + prompt + "\"");
}

std::optional<std::string> ScriptedHost::OpenFile(const FileDialogOptions& options) {
  const Waiting waiting(*this);
  fileDialogs_.push_back({false, options});
  return Next(openFiles_, "open dialog \"" + options.title + "\"");
}

std::optional<std::string> ScriptedHost::SaveFile(const FileDialogOptions& options) {
  const Waiting waiting(*this);
  fileDialogs_.push_back({true, options});
  // The name as the dialog gives it back: a typed name without an extension
  // gets the dialog's own.
  std::optional<std::string> chosen = Next(saveFiles_, "save dialog \"" + options.title + "\"");
  if (chosen) *chosen = platform::WithDefaultExt(*chosen, options.defaultExt);
  return chosen;
}

std::optional<std::string> ScriptedHost::BrowseFolder(const std::string& title,
                                                      const std::string&) {
  const Waiting waiting(*this);
  folderTitles_.push_back(title);
  return Next(folders_, "folder browser \"" + title + "\"");
}

std::optional<int32_t> ScriptedHost::ChooseColour(int32_t) {
  const Waiting waiting(*this);
  return Next(colours_, "colour dialog");
}

std::optional<Font> ScriptedHost::ChooseFont(const Font&) {
  const Waiting waiting(*this);
  return Next(fonts_, "font dialog");
}

bool ScriptedHost::PrinterSetup() {
  const Waiting waiting(*this);
  return Next(printerSetups_, "printer set-up");
}

std::optional<int> ScriptedHost::PrintDialog(const std::string&) {
  const Waiting waiting(*this);
  return Next(printDialogs_, "printer dialog");
}

bool ScriptedHost::BeginPrintJob(const std::string& title, const std::string& proposedPdf) {
  if (inPrintJob_) Fail("print job begun inside another");
  if (printFails_) return false;
  printJobs_.push_back(PrintJob{title, {}, false, proposedPdf});
  inPrintJob_ = true;
  return true;
}

bool ScriptedHost::PrintPages(print::PrintDocument& doc) {
  if (!inPrintJob_) Fail("pages printed outside a print job");
  printJobs_.back().documents.push_back(print::Dump(doc.Layout()));
  return true;
}

bool ScriptedHost::EndPrintJob() {
  if (!inPrintJob_) return false;
  printJobs_.back().ended = true;
  inPrintJob_ = false;
  return true;
}

void ScriptedHost::DoEvents() {
  const Waiting waiting(*this);
  ++doEvents_;
}

bool ScriptedHost::OpenDocument(const std::string& target) {
  opened_.push_back(target);
  return openDocumentResult_;
}

// ---- forms ----

void ScriptedHost::ActivateForm(Form& form) {
  if (active_ == &form) return;
  Form* old = active_;
  active_ = &form;
  if (old) old->Deactivate();
  form.Activate();
}

void ScriptedHost::Load(Form& form) {
  if (form.IsLoaded()) return;
  formLog_.push_back({"Load", form.Name()});
  form.RunLoad(*this);
}

void ScriptedHost::Show(Form& form) {
  Load(form);
  if (!form.IsLoaded()) return;  // its Load unloaded it
  formLog_.push_back({"Show", form.Name()});
  form.MarkShown(true, form.IsModal());
  ActivateForm(form);
}

void ScriptedHost::ShowModal(Form& form) {
  if (form.IsShown()) throw vb::RuntimeError("Form already displayed; can't show modally");
  Load(form);
  if (!form.IsLoaded()) return;
  auto user = users_.find(form.Name());
  if (user == users_.end()) user = users_.find(form.Caption());
  if (user == users_.end())
    Fail("no user scripted for modal form " + form.Name() + " \"" + form.Caption() + "\"");
  formLog_.push_back({"ShowModal", form.Name()});
  Form* previous = active_;
  form.MarkShown(true, true);
  ActivateForm(form);
  User run = user->second;  // the user may script further users meanwhile
  form.EnterModalLoop();
  try {
    const Waiting waiting(*this);
    run(form);
  } catch (...) {
    form.LeaveModalLoop();
    throw;
  }
  form.LeaveModalLoop();
  // The person is done: a form still up is put away as a hidden one.
  if (form.IsLoaded() && (form.Visible() || form.IsModal())) Hide(form);
  if (previous && previous->IsShown())
    ActivateForm(*previous);
  else if (active_ == &form)
    active_ = nullptr;
}

void ScriptedHost::Hide(Form& form) {
  if (!form.Visible() && !form.IsModal()) return;
  formLog_.push_back({"Hide", form.Name()});
  form.MarkShown(false, false);
}

bool ScriptedHost::Unload(Form& form, UnloadMode mode) {
  if (!form.IsLoaded()) return true;
  if (!form.RunUnload(mode)) return false;
  formLog_.push_back({"Unload", form.Name()});
  if (active_ == &form) active_ = nullptr;
  return true;
}

void ScriptedHost::FormDestroyed(Form& form) {
  if (active_ == &form) active_ = nullptr;
  std::erase_if(timers_, [&](const Scheduled& s) { return &s.timer->form() == &form; });
}

Menu* ScriptedHost::PopupMenu(Form& form, Menu& menu) {
  const Waiting waiting(*this);
  formLog_.push_back({"Popup", menu.Name()});
  PopupChoice choice = Next(popups_, "pop-up menu " + menu.Name());
  if (choice.name.empty()) return nullptr;
  auto* entry = form.FindAs<Menu>(choice.name, choice.index);
  if (!entry || !ReachableIn(menu, *entry))
    Fail("pop-up menu " + menu.Name() + " offers no entry " + choice.name +
         (choice.index >= 0 ? '(' + std::to_string(choice.index) + ')' : std::string()));
  entry->Click();
  return entry;
}

// ---- time ----

void ScriptedHost::SetNow(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  auto days = sys_days{std::chrono::year{year} / month / day} - sys_days{1899y / 12 / 30};
  nowMs_ = days.count() * kMsPerDay + ((hour * 60LL + minute) * 60 + second) * 1000;
}

double ScriptedHost::Now() {
  return static_cast<double>(nowMs_) / kMsPerDay;
}

void ScriptedHost::StartTimer(Timer& timer) {
  StopTimer(timer);
  timers_.push_back({&timer, nowMs_ + timer.Interval(), timerOrder_++});
}

void ScriptedHost::StopTimer(Timer& timer) {
  std::erase_if(timers_, [&](const Scheduled& s) { return s.timer == &timer; });
}

void ScriptedHost::AdvanceTime(long long ms) {
  const long long target = nowMs_ + std::max(0LL, ms);
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Scheduled& a, const Scheduled& b) {
                                   return a.due != b.due ? a.due < b.due : a.order < b.order;
                                 });
    if (next == timers_.end() || next->due > target) break;
    Timer* timer = next->timer;
    nowMs_ = std::max(nowMs_, next->due);
    next->due += timer->Interval();
    if (timer->Running()) RunTick(*timer);
  }
  nowMs_ = target;
}

}  // namespace ui
