#pragma once
// The person at the screen as a Qt test scripts them: the host's dialogs are
// answered in the order the test expects them, and a modal window is used by
// the test's steps once it is up. Nothing waits on focus or timing. A dialog
// against the script fails the test, naming it, and is cancelled; a scripted
// dialog that never came fails the test when the script ends.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/dialog_answerer.h"
#include "gui/form_view.h"
#include "gui/qt_host.h"

namespace gui {

class DialogScript : public DialogAnswerer {
 public:
  using Steps = std::function<void(FormView&)>;

  // Answers `host`'s dialogs from now until the script goes.
  explicit DialogScript(QtHost& host);
  ~DialogScript() override;
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // ---- the next dialogs, in order ----
  // A message box with exactly this text ("" for any text), answered so.
  DialogScript& Message(std::string text, ui::MsgAnswer answer);
  // An input box with this prompt ("" for any); an empty optional cancels.
  DialogScript& Input(std::string prompt, std::optional<std::string> text);
  DialogScript& OpenFile(std::optional<std::string> path);
  DialogScript& SaveFile(std::optional<std::string> path);
  DialogScript& Folder(std::optional<std::string> path);
  DialogScript& Colour(std::optional<int32_t> bgr);
  DialogScript& Font(std::optional<ui::Font> font);
  DialogScript& PrinterSetup(bool ok);
  DialogScript& Print(std::optional<int> copies);
  // The print dialog a job opens when no printer is installed, answered with
  // this PDF file, and with the pages from `fromPage` to `toPage` (0: every page).
  DialogScript& PrintToFile(std::string path, int fromPage = 0, int toPage = 0);
  // The pop-up menu's entry with this caption; "" chooses nothing.
  DialogScript& Popup(std::string entry);
  // The form with this name shown modal: `steps` run inside its modal loop;
  // a form they leave up is then unloaded (hidden when it refuses).
  DialogScript& Modal(std::string formName, Steps steps);
  // The same with the form as its own class.
  template <class F>
  DialogScript& Modal(std::string formName, std::function<void(F&, FormView&)> steps) {
    return Modal(std::move(formName), [steps = std::move(steps)](FormView& v) {
      if (auto* f = dynamic_cast<F*>(v.form()))
        steps(*f, v);
      else
        Mismatch(v);
    });
  }

  // Message boxes outside the script are answered with the first of
  // `answers` that they offer (closed when they offer none) and kept,
  // instead of failing the test.
  DialogScript& OtherMessages(std::vector<ui::MsgAnswer> answers);

  // Every dialog that came, in order.
  const std::vector<DialogRequest>& Seen() const { return seen_; }
  // The texts of the message boxes that came.
  std::vector<std::string> Messages() const;
  void ForgetSeen() { seen_.clear(); }
  // Fails the test for each scripted dialog that has not come, and forgets them.
  void Verify();

  DialogReply Answer(const DialogRequest& request) override;
  void ModalShown(ui::Form& form) override;

 private:
  struct Expected {
    DialogRequest::Kind kind;
    bool modal = false;  // a modal form, named by `match`
    std::string match;   // message text, input prompt, form name; "" any
    DialogReply reply;
    Steps steps;
    std::string Describe() const;
  };
  DialogScript& Expect(Expected e);
  static void Mismatch(FormView& v);
  static DialogReply Cancelled() { return {}; }

  QtHost& host_;
  std::deque<Expected> script_;
  std::vector<ui::MsgAnswer> otherMessages_;
  bool answerOthers_ = false;
  std::vector<DialogRequest> seen_;
};

// The last guard for a dialog nothing answers (a real Qt dialog, a modal
// window of a test that scripts none): one that stays up longer than the limit
// fails the running test, naming it, and is closed, so the test ends instead of
// hanging until ctest kills it.
class DialogWatchdog : public QObject {
 public:
  explicit DialogWatchdog(int limitMs);

 private:
  void Check();

  QTimer timer_;
  QPointer<QWidget> watched_;
  QElapsedTimer since_;
  int limitMs_;
  int closeTries_ = 0;
};

// What a failure calls a dialog widget: its kind, title and text.
std::string DescribeWidget(QWidget& w);

// For the tests of the real dialogs (no script): `answer` runs on the modal
// dialog of class D as soon as its own loop runs. A test fails naming the
// dialog class when none is up then; one left open is the watchdog's.
void WhenModalUp(const char* dialogClass, std::function<void(QWidget&)> answer);
template <class D>
void AnswerRealDialog(std::function<void(D&)> answer) {
  WhenModalUp(D::staticMetaObject.className(), [answer = std::move(answer)](QWidget& w) {
    if (auto* d = qobject_cast<D*>(&w)) answer(*d);
  });
}

}  // namespace gui
