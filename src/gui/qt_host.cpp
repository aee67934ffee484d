#include "gui/qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "gui/convert.h"
#include "gui/double_click_guard.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/guard.h"
#include "gui/pictures.h"
#include "platform/file_names.h"
#include "platform/vb.h"

namespace gui {

QStringList QtFilters(const std::string& filter) {
  QStringList out;
  for (const ui::FileFilter& f : ui::ParseFileFilter(filter)) {
    QStringList patterns;
    for (const std::string& p : f.patterns) patterns << Q(p);
    QString description = Q(f.description);
    // Qt reads the patterns from the last parentheses; keep a description's
    // own "(*.qel)" out of the way.
    const qsizetype open = description.lastIndexOf(u'(');
    if (open > 0 && description.endsWith(u')')) description = description.left(open).trimmed();
    out << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
  }
  return out;
}

QtHost::QtHost() : doubleClickGuard_(std::make_unique<DoubleClickGuard>()) {
  UseDesktopIconTheme();
  SetGuardHost(this);
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(doubleClickGuard_.get());
}

QtHost::~QtHost() {
  if (GuardHost() == this) SetGuardHost(nullptr);
  timers_.clear();
  for (auto& [form, view] : views_) view->Detach();
}

QWidget* QtHost::ActiveWindow() const {
  // A window just hidden may still count as active, and its view goes later
  // with every child: a message box must not become one of them.
  QWidget* w = QApplication::activeWindow();
  return w && w->isVisible() ? w : nullptr;
}

// ---- Batches ----

void QtHost::HoldViews(bool hold) {
  viewsHeld_ = hold;
  // A view may unload forms while it catches up: walk a copy.
  std::vector<QPointer<FormView>> views;
  for (auto& [form, view] : views_) views.emplace_back(view.get());
  for (const QPointer<FormView>& view : views) {
    if (!view) continue;
    if (hold)
      view->Hold();
    else
      view->Release();
  }
}

void QtHost::BeginViewBatch() {
  if (batchDepth_++ == 0) HoldViews(true);
}

void QtHost::EndViewBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ == 0 && viewsHeld_) HoldViews(false);
}

// ---- Messages and dialogs ----

namespace {

// A box sizes itself to its text: a short text ("错误的符号") left the title
// bar too narrow for its title. A spacer across the box's layout keeps it as
// wide as the title needs, within the screen.
void KeepTitleWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  int need = TitleBarWidth(box.windowTitle());
  if (const QScreen* screen = box.screen())
    need = std::min(need, screen->availableGeometry().width());
  grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

ui::MsgAnswer QtHost::MsgBox(const std::string& prompt, ui::MsgButtons buttons, ui::MsgIcon icon,
                             const std::string& title) {
  const Interaction interaction(*this);
  const std::vector<ui::MsgAnswer> answers = ui::AnswersOf(buttons);
  const bool hasCancel = std::count(answers.begin(), answers.end(), ui::MsgAnswer::Cancel) > 0;
  // The close box answers Cancel when there is one, else the last answer.
  const ui::MsgAnswer closed = hasCancel ? ui::MsgAnswer::Cancel : answers.back();
  if (answerer_) {
    DialogRequest request(DialogRequest::Kind::Message, title, prompt);
    request.buttons = buttons;
    request.icon = icon;
    const DialogReply reply = answerer_->Answer(request);
    const bool offered = std::count(answers.begin(), answers.end(), reply.answer) > 0;
    return reply.accepted && offered ? reply.answer : closed;
  }
  QMessageBox box(ActiveWindow());
  box.setWindowTitle(Q(title));
  box.setText(Q(prompt));
  switch (icon) {
    case ui::MsgIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case ui::MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case ui::MsgIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case ui::MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case ui::MsgIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  struct Choice {
    ui::MsgAnswer answer;
    const char* text;
    QMessageBox::ButtonRole role;
  };
  static const Choice kChoices[] = {
      {ui::MsgAnswer::Yes, "是(&Y)", QMessageBox::YesRole},
      {ui::MsgAnswer::No, "否(&N)", QMessageBox::NoRole},
      {ui::MsgAnswer::OK, "确定", QMessageBox::AcceptRole},
      {ui::MsgAnswer::Cancel, "取消", QMessageBox::RejectRole},
      {ui::MsgAnswer::Abort, "中止(&A)", QMessageBox::RejectRole},
      {ui::MsgAnswer::Retry, "重试(&R)", QMessageBox::AcceptRole},
      {ui::MsgAnswer::Ignore, "忽略(&I)", QMessageBox::AcceptRole},
  };
  std::vector<std::pair<QAbstractButton*, ui::MsgAnswer>> made;
  for (ui::MsgAnswer a : answers)
    for (const Choice& c : kChoices)
      if (c.answer == a) made.emplace_back(box.addButton(QString::fromUtf8(c.text), c.role), a);
  if (!made.empty()) box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
  for (auto& [button, a] : made)
    if ((hasCancel && a == ui::MsgAnswer::Cancel) || (!hasCancel && made.size() == 1))
      box.setEscapeButton(button);
  KeepTitleWhole(box);
  box.exec();
  for (auto& [button, a] : made)
    if (box.clickedButton() == button) return a;
  return closed;
}

std::optional<std::string> QtHost::InputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
  const Interaction interaction(*this);
  if (answerer_) {
    DialogRequest request(DialogRequest::Kind::Input, title, prompt);
    request.defaultText = defaultText;
    const DialogReply reply = answerer_->Answer(request);
    if (!reply.accepted) return std::nullopt;
    return reply.text;
  }
  QInputDialog dialog(ActiveWindow());
  dialog.setWindowTitle(Q(title));
  dialog.setLabelText(Q(prompt));
  dialog.setTextValue(Q(defaultText));
  dialog.setOkButtonText(QStringLiteral("确定"));
  dialog.setCancelButtonText(QStringLiteral("取消"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return S(dialog.textValue());
}

namespace {

std::optional<std::string> FileDialog(QWidget* parent, const ui::FileDialogOptions& o, bool save) {
  QFileDialog dialog(parent, Q(o.title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = QtFilters(o.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int i = std::clamp(o.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[i]);
  }
  if (!o.initialDir.empty()) dialog.setDirectory(Q(o.initialDir));
  if (!o.fileName.empty()) dialog.selectFile(Q(o.fileName));
  if (!o.defaultExt.empty()) dialog.setDefaultSuffix(Q(o.defaultExt));
  // The program asks about overwriting itself where it wants to.
  if (!o.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("保存") : QStringLiteral("打开"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return S(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}

}  // namespace

std::optional<std::string> QtHost::Answered(DialogRequest request) {
  const DialogReply reply = answerer_->Answer(request);
  if (!reply.accepted) return std::nullopt;
  return reply.text;
}

std::optional<std::string> QtHost::OpenFile(const ui::FileDialogOptions& options) {
  const Interaction interaction(*this);
  if (answerer_) {
    DialogRequest request(DialogRequest::Kind::OpenFile, options.title);
    request.file = options;
    return Answered(request);
  }
  return FileDialog(ActiveWindow(), options, false);
}

std::optional<std::string> QtHost::SaveFile(const ui::FileDialogOptions& options) {
  const Interaction interaction(*this);
  if (answerer_) {
    DialogRequest request(DialogRequest::Kind::SaveFile, options.title);
    request.file = options;
    std::optional<std::string> chosen = Answered(request);
    if (chosen) *chosen = platform::WithDefaultExt(*chosen, options.defaultExt);
    return chosen;
  }
  // Qt's dialog adds the suffix itself; a native one may not.
  std::optional<std::string> chosen = FileDialog(ActiveWindow(), options, true);
  if (chosen) *chosen = platform::WithDefaultExt(*chosen, options.defaultExt);
  return chosen;
}

std::optional<std::string> QtHost::BrowseFolder(const std::string& title,
                                                const std::string& initialDir) {
  const Interaction interaction(*this);
  if (answerer_) {
    DialogRequest request(DialogRequest::Kind::Folder, title);
    request.file.initialDir = initialDir;
    return Answered(request);
  }
  const QString dir = QFileDialog::getExistingDirectory(ActiveWindow(), Q(title), Q(initialDir));
  if (dir.isEmpty()) return std::nullopt;
  return S(QDir::toNativeSeparators(dir));
}

std::optional<int32_t> QtHost::ChooseColour(int32_t initial) {
  const Interaction interaction(*this);
  if (answerer_) {
    const DialogReply reply = answerer_->Answer(DialogRequest(DialogRequest::Kind::Colour));
    if (!reply.accepted) return std::nullopt;
    return reply.colour;
  }
  const QColor c = QColorDialog::getColor(ToQColor(initial), ActiveWindow());
  if (!c.isValid()) return std::nullopt;
  return ToBgr(c);
}

std::optional<ui::Font> QtHost::ChooseFont(const ui::Font& initial) {
  const Interaction interaction(*this);
  if (answerer_) {
    const DialogReply reply = answerer_->Answer(DialogRequest(DialogRequest::Kind::Font));
    if (!reply.accepted) return std::nullopt;
    return reply.font;
  }
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, ToQFont(initial), ActiveWindow());
  if (!ok) return std::nullopt;
  return FromQFont(f);
}

std::string QtHost::ClipboardText() {
  return S(QGuiApplication::clipboard()->text());
}

void QtHost::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(Q(text));
}

void QtHost::ClearClipboard() {
  QGuiApplication::clipboard()->clear();
}

// ---- Forms ----

FormView* QtHost::ViewOf(ui::Form& form) {
  auto it = views_.find(&form);
  if (it != views_.end()) return it->second.get();
  return form.IsLoaded() ? &EnsureView(form) : nullptr;
}

FormView& QtHost::EnsureView(ui::Form& form) {
  auto& view = views_[&form];
  if (!view) {
    view = std::make_unique<FormView>(form);
    if (viewsHeld_) view->Hold();
  }
  return *view;
}

void QtHost::DropView(ui::Form& form) {
  auto it = views_.find(&form);
  if (it == views_.end()) return;
  it->second->Detach();
  it->second->window()->hide();
  // The person's click that unloaded the form may still be inside one of its widgets.
  it->second.release()->deleteLater();
  views_.erase(it);
}

void QtHost::Load(ui::Form& form) {
  if (form.IsLoaded()) return;
  form.RunLoad(*this);
}

void QtHost::Show(ui::Form& form) {
  Load(form);
  if (!form.IsLoaded()) return;  // its Load unloaded it
  FormView& view = EnsureView(form);
  view.Sync();
  form.MarkShown(true, form.IsModal());
  if (!view.window()->isVisible()) view.window()->show();
  view.window()->raise();
  view.window()->activateWindow();
}

void QtHost::ShowModal(ui::Form& form) {
  if (form.IsShown()) throw vb::RuntimeError("Form already displayed; can't show modally");
  const Interaction interaction(*this);
  Load(form);
  if (!form.IsLoaded()) return;
  FormView& view = EnsureView(form);
  view.Sync();
  QPointer<QWidget> previous = ActiveWindow();
  QEventLoop loop;
  QPointer<FormView> watch(&view);
  connect(&view, &FormView::hidden, &loop, &QEventLoop::quit);
  connect(&view, &QObject::destroyed, &loop, &QEventLoop::quit);
  view.window()->setWindowModality(Qt::ApplicationModal);
  form.MarkShown(true, true);
  form.EnterModalLoop();
  modal_.push_back(&form);
  if (form.IsShown()) {
    if (answerer_) {
      // Inside the loop, as the person would meet the window.
      QMetaObject::invokeMethod(
          &loop,
          [this, &form, watch] {
            if (answerer_ && watch && watch->form() == &form && form.IsShown())
              answerer_->ModalShown(form);
          },
          Qt::QueuedConnection);
    }
    loop.exec(QEventLoop::DialogExec);
  }
  std::erase(modal_, &form);
  form.LeaveModalLoop();
  if (watch) watch->window()->setWindowModality(Qt::NonModal);
  if (form.IsLoaded() && (form.Visible() || form.IsModal())) Hide(form);
  if (previous) previous->activateWindow();
}

void QtHost::Hide(ui::Form& form) {
  if (!form.Visible() && !form.IsModal()) return;
  form.MarkShown(false, false);
}

bool QtHost::Unload(ui::Form& form, ui::UnloadMode mode) {
  if (!form.IsLoaded()) return true;
  if (!form.RunUnload(mode)) return false;
  DropView(form);
  return true;
}

void QtHost::FormDestroyed(ui::Form& form) {
  std::erase(modal_, &form);
  for (auto it = timers_.begin(); it != timers_.end();)
    it = it->second.form == &form ? timers_.erase(it) : std::next(it);
  DropView(form);
}

namespace {

// The entries a pop-up shows, its submenus' included.
void ShownEntries(ui::Menu& menu, std::vector<ui::Menu*>& out) {
  for (ui::Menu* m : menu.Items()) {
    if (!m->Visible() || m->IsSeparator()) continue;
    out.push_back(m);
    ShownEntries(*m, out);
  }
}

}  // namespace

ui::Menu* QtHost::PopupMenu(ui::Form& form, ui::Menu& menu) {
  const Interaction interaction(*this);
  if (answerer_) {
    std::vector<ui::Menu*> entries;
    ShownEntries(menu, entries);
    DialogRequest request(DialogRequest::Kind::PopupMenu, menu.Name());
    for (ui::Menu* m : entries) {
      request.entries.push_back(m->Caption());
      if (m->Choosable()) request.choosable.push_back(m->Caption());
    }
    const DialogReply reply = answerer_->Answer(request);
    if (!reply.accepted) return nullptr;
    for (ui::Menu* m : entries)
      if (m->Choosable() && m->Caption() == reply.text) {
        m->UserClick();
        return m;
      }
    return nullptr;
  }
  FormView& view = EnsureView(form);
  ui::Menu* chosen = view.ExecPopup(menu, QCursor::pos());
  if (chosen) chosen->UserClick();
  return chosen;
}

// ---- Timers ----

void QtHost::StartTimer(ui::Timer& timer) {
  auto& running = timers_[&timer];
  running.form = &timer.form();
  if (!running.qtimer) {
    running.qtimer = std::make_unique<QTimer>();
    ui::Timer* t = &timer;
    connect(running.qtimer.get(), &QTimer::timeout, this, [this, t] {
      if (t->Running()) Tick(*this, *t);
    });
  }
  running.qtimer->start(timer.Interval());
}

void QtHost::StopTimer(ui::Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  // The timer may be stopped from its own Tick: let the running slot finish.
  it->second.qtimer->stop();
  it->second.qtimer.release()->deleteLater();
  timers_.erase(it);
}

// ---- Desktop ----

void QtHost::SendKeys(const std::string& keys) {
  if (keys == "^{ }") return;  // the input method switch: Qt follows the person's own choice
  QWidget* focus = QApplication::focusWidget();
  if (keys == "{ }") {
    // The program sends a blank to reopen the cell editor.
    for (QWidget* w = focus; w; w = w->parentWidget())
      if (auto* grid = qobject_cast<GridView*>(w)) {
        grid->OpenEditor();
        return;
      }
  }
  if (!focus) return;
  for (const QChar ch : Q(keys == "{ }" ? std::string(" ") : keys)) {
    QKeyEvent press(QEvent::KeyPress, ch == u' ' ? Qt::Key_Space : 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, ch == u' ' ? Qt::Key_Space : 0, Qt::NoModifier,
                      QString(ch));
    QApplication::sendEvent(focus, &release);
  }
}

bool QtHost::OpenDocument(const std::string& target) {
  const QString t = Q(target);
  const QUrl url = t.contains(u"://") || t.startsWith(u"mailto:", Qt::CaseInsensitive)
                       ? QUrl(t)
                       : QUrl::fromLocalFile(t);
  return QDesktopServices::openUrl(url);
}

void QtHost::DoEvents() {
  const Interaction interaction(*this);
  QApplication::processEvents();
}

double QtHost::Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
  return static_cast<double>(days) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

int QtHost::ScreenWidth() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return ToTwips(s ? s->size().width() : 1920);
}

int QtHost::ScreenHeight() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return ToTwips(s ? s->size().height() : 1080);
}

}  // namespace gui
