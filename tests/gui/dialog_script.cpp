#include "dialog_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

#include "gui/convert.h"

namespace gui {

namespace {

using Kind = DialogRequest::Kind;

const char* AnswerName(ui::MsgAnswer a) {
  switch (a) {
    case ui::MsgAnswer::OK:
      return "确定";
    case ui::MsgAnswer::Cancel:
      return "取消";
    case ui::MsgAnswer::Abort:
      return "中止";
    case ui::MsgAnswer::Retry:
      return "重试";
    case ui::MsgAnswer::Ignore:
      return "忽略";
    case ui::MsgAnswer::Yes:
      return "是";
    case ui::MsgAnswer::No:
      return "否";
  }
  return "?";
}

bool Offers(ui::MsgButtons buttons, ui::MsgAnswer a) {
  const std::vector<ui::MsgAnswer> answers = ui::AnswersOf(buttons);
  return std::find(answers.begin(), answers.end(), a) != answers.end();
}

DialogReply Accepted(std::string text = {}) {
  DialogReply r;
  r.accepted = true;
  r.text = std::move(text);
  return r;
}

DialogReply PathReply(const std::optional<std::string>& path) {
  return path ? Accepted(*path) : DialogReply{};
}

}  // namespace

DialogScript::DialogScript(QtHost& host) : host_(host) {
  host_.SetAnswerer(this);
}

DialogScript::~DialogScript() {
  host_.SetAnswerer(nullptr);
  Verify();
}

std::string DialogScript::Expected::Describe() const {
  if (modal) return "modal window " + match;
  DialogRequest r(kind, "", match);
  std::string what = gui::Describe(r);
  // The title is not scripted: keep the kind and what is matched.
  const std::string empty = " \"\"";
  if (const size_t at = what.find(empty); at != std::string::npos) what.erase(at, empty.size());
  if (kind == Kind::PopupMenu) what += " choosing \"" + reply.text + "\"";
  return what;
}

DialogScript& DialogScript::Expect(Expected e) {
  script_.push_back(std::move(e));
  return *this;
}

DialogScript& DialogScript::Message(std::string text, ui::MsgAnswer answer) {
  DialogReply r = Accepted();
  r.answer = answer;
  return Expect({Kind::Message, false, std::move(text), r, {}});
}

DialogScript& DialogScript::Input(std::string prompt, std::optional<std::string> text) {
  return Expect({Kind::Input, false, std::move(prompt), PathReply(text), {}});
}

DialogScript& DialogScript::OpenFile(std::optional<std::string> path) {
  return Expect({Kind::OpenFile, false, {}, PathReply(path), {}});
}

DialogScript& DialogScript::SaveFile(std::optional<std::string> path) {
  return Expect({Kind::SaveFile, false, {}, PathReply(path), {}});
}

DialogScript& DialogScript::Folder(std::optional<std::string> path) {
  return Expect({Kind::Folder, false, {}, PathReply(path), {}});
}

DialogScript& DialogScript::Colour(std::optional<int32_t> bgr) {
  DialogReply r;
  r.accepted = bgr.has_value();
  r.colour = bgr.value_or(0);
  return Expect({Kind::Colour, false, {}, r, {}});
}

DialogScript& DialogScript::Font(std::optional<ui::Font> font) {
  DialogReply r;
  r.accepted = font.has_value();
  if (font) r.font = *font;
  return Expect({Kind::Font, false, {}, r, {}});
}

DialogScript& DialogScript::PrinterSetup(bool ok) {
  DialogReply r;
  r.accepted = ok;
  return Expect({Kind::PrinterSetup, false, {}, r, {}});
}

DialogScript& DialogScript::Print(std::optional<int> copies) {
  DialogReply r;
  r.accepted = copies.has_value();
  r.copies = copies.value_or(1);
  return Expect({Kind::Print, false, {}, r, {}});
}

DialogScript& DialogScript::PrintToFile(std::string path, int fromPage, int toPage) {
  DialogReply r = Accepted(std::move(path));
  r.fromPage = fromPage;
  r.toPage = toPage;
  return Expect({Kind::Print, false, {}, r, {}});
}

DialogScript& DialogScript::Popup(std::string entry) {
  DialogReply r = Accepted(entry);
  r.accepted = !entry.empty();
  return Expect({Kind::PopupMenu, false, {}, r, {}});
}

DialogScript& DialogScript::Modal(std::string formName, Steps steps) {
  return Expect({Kind::Message, true, std::move(formName), {}, std::move(steps)});
}

void DialogScript::Mismatch(FormView& v) {
  ADD_FAILURE() << "The modal window " << (v.form() ? v.form()->Name() : std::string("?"))
                << " is not of the class the test expected.";
}

DialogScript& DialogScript::OtherMessages(std::vector<ui::MsgAnswer> answers) {
  otherMessages_ = std::move(answers);
  answerOthers_ = true;
  return *this;
}

std::vector<std::string> DialogScript::Messages() const {
  std::vector<std::string> out;
  for (const DialogRequest& r : seen_)
    if (r.kind == Kind::Message) out.push_back(r.text);
  return out;
}

void DialogScript::Verify() {
  for (const Expected& e : script_)
    ADD_FAILURE() << "The " << e.Describe() << " that the test expected never came.";
  script_.clear();
}

DialogReply DialogScript::Answer(const DialogRequest& request) {
  seen_.push_back(request);
  const bool matches = !script_.empty() && !script_.front().modal &&
                       script_.front().kind == request.kind &&
                       (script_.front().match.empty() || script_.front().match == request.text);
  if (!matches) {
    if (request.kind == Kind::Message && answerOthers_) {
      for (ui::MsgAnswer a : otherMessages_)
        if (Offers(request.buttons, a)) {
          DialogReply r = Accepted();
          r.answer = a;
          return r;
        }
      return Cancelled();
    }
    ADD_FAILURE() << "Unexpected " << Describe(request) << "; "
                  << (script_.empty() ? "the script expected no more dialogs"
                                      : "the script expected the " + script_.front().Describe())
                  << ". It is cancelled.";
    // The failure names the dialog the script expected; it is not named twice.
    if (!script_.empty()) script_.pop_front();
    return Cancelled();
  }
  Expected e = std::move(script_.front());
  script_.pop_front();
  if (request.kind == Kind::Message && !Offers(request.buttons, e.reply.answer))
    ADD_FAILURE() << "The " << Describe(request) << " has no button " << AnswerName(e.reply.answer)
                  << ". It is closed.";
  if (request.kind == Kind::PopupMenu && e.reply.accepted &&
      std::find(request.choosable.begin(), request.choosable.end(), e.reply.text) ==
          request.choosable.end()) {
    std::string entries;
    for (const std::string& s : request.choosable) entries += " \"" + s + "\"";
    ADD_FAILURE() << "The " << Describe(request) << " offers no entry \"" << e.reply.text
                  << "\" that can be chosen; it offers" << entries << ".";
  }
  return e.reply;
}

void DialogScript::ModalShown(ui::Form& form) {
  QPointer<FormView> view = host_.ViewOf(form);
  const bool matches = !script_.empty() && script_.front().modal &&
                       (script_.front().match.empty() || script_.front().match == form.Name());
  if (!matches) {
    ADD_FAILURE() << "Unexpected modal window " << form.Name() << " \"" << form.Caption() << "\"; "
                  << (script_.empty() ? "the script expected no more dialogs"
                                      : "the script expected the " + script_.front().Describe())
                  << ". It is closed.";
  } else {
    Expected e = std::move(script_.front());
    script_.pop_front();
    if (view && e.steps) e.steps(*view);
  }
  // The person closes what they leave open; a refusal still ends the loop.
  if (view && view->form() == &form && form.IsShown() && !host_.Unload(form) && form.IsShown())
    host_.Hide(form);
}

// ---- the watchdog ----

std::string DescribeWidget(QWidget& w) {
  const std::string title = "\"" + S(w.windowTitle()) + "\"";
  if (auto* box = qobject_cast<QMessageBox*>(&w))
    return "message box " + title + ": " + S(box->text());
  if (qobject_cast<QFileDialog*>(&w)) return "file dialog " + title;
  if (auto* input = qobject_cast<QInputDialog*>(&w))
    return "input box " + title + ": " + S(input->labelText());
  if (qobject_cast<QMenu*>(&w)) return "pop-up menu";
  if (!w.objectName().isEmpty()) return "window " + S(w.objectName()) + " " + title;
  return std::string(w.metaObject()->className()) + " " + title;
}

void WhenModalUp(const char* dialogClass, std::function<void(QWidget&)> answer) {
  QTimer::singleShot(0, qApp, [dialogClass, answer = std::move(answer)] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->inherits(dialogClass)) {
      ADD_FAILURE() << "The " << dialogClass << " that the test expected never came"
                    << (w ? "; the " + DescribeWidget(*w) + " is up instead" : std::string())
                    << ".";
      return;
    }
    answer(*w);
  });
}

DialogWatchdog::DialogWatchdog(int limitMs) : limitMs_(limitMs) {
  timer_.setInterval(std::min(250, std::max(10, limitMs / 4)));
  connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
  timer_.start();
}

void DialogWatchdog::Check() {
  QWidget* w = QApplication::activePopupWidget();
  if (!w) w = QApplication::activeModalWidget();
  if (w != watched_) {
    watched_ = w;
    closeTries_ = 0;
    since_.start();
    return;
  }
  if (!w || since_.elapsed() < limitMs_) return;
  since_.start();
  if (closeTries_++ == 0) {
    ADD_FAILURE() << "The " << DescribeWidget(*w) << " stayed open " << limitMs_ / 1000.0
                  << " s with nothing to answer it. It is closed.";
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  } else {
    // It would not close: end every loop, so that the test itself ends.
    QCoreApplication::exit(1);
  }
}

}  // namespace gui
