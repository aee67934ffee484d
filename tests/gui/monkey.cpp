// A seeded random run of the real program: clicks, double clicks, keys,
// typed text, menu entries and answers to every dialog, one action at a
// time, for a number of minutes or actions. Every action is written to a log
// before it runs; a crash (or a hang) prints the seed and the last actions,
// and the log replays the run action by action.
//
//   qelmo_monkey [--seed N] [--minutes M] [--actions N] [--interval MS]
//                [--log FILE] [--tail N] [--replay LOG] [--out DIR] [PROJECT]
//
// Run it through scripts/monkey, which gives it a home of its own: the
// program folder, settings and every file a dialog is answered with live in
// a scratch folder, never under the user's real home.

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "gui/form_view.h"
#include "gui/qt_host.h"
#include "platform/paths.h"
#include "shell/frmqdct.h"
#include "shell/registry_settings.h"

namespace {

// ---- The record of actions, readable from a signal handler ----

constexpr int kRing = 200;
constexpr int kLineMax = 600;
char g_ring[kRing][kLineMax];
std::atomic<long> g_count{0};
int g_tail = 30;
int g_logFd = -1;
unsigned long long g_seed = 0;
char g_logPath[1024] = "";
pthread_t g_mainThread;
std::atomic<long long> g_lastStepMs{0};
std::atomic<bool> g_hang{false};

void WriteText(int fd, const char* s) {
  if (fd < 0) return;
  size_t left = std::strlen(s);
  while (left > 0) {
    const ssize_t n = ::write(fd, s, left);
    if (n <= 0) return;
    s += n;
    left -= static_cast<size_t>(n);
  }
}

void Record(const std::string& line) {
  const long i = g_count.load();
  std::snprintf(g_ring[i % kRing], kLineMax, "%s\n", line.c_str());
  g_count = i + 1;
  WriteText(g_logFd, (line + "\n").c_str());
}

void Note(const std::string& line) {
  WriteText(g_logFd, ("; " + line + "\n").c_str());
}

void TellTail(int fd, const char* what) {
  char head[512];
  const long count = g_count.load();
  std::snprintf(head, sizeof head,
                "\n=== qelmo_monkey: %s, seed %llu, after %ld actions\n=== the last %d actions:\n",
                what, g_seed, count, static_cast<int>(std::min<long>(g_tail, count)));
  WriteText(fd, head);
  for (long i = std::max(0L, count - g_tail); i < count; ++i) WriteText(fd, g_ring[i % kRing]);
  if (g_logPath[0]) {
    WriteText(fd, "=== whole log (replay with: scripts/monkey --replay LOG ...): ");
    WriteText(fd, g_logPath);
    WriteText(fd, "\n");
  }
}

void OnFatalSignal(int sig) {
  char what[128];
  std::snprintf(what, sizeof what, "%s: signal %d (%s)", g_hang ? "HANG" : "CRASH", sig,
                strsignal(sig));
  TellTail(2, what);
  TellTail(g_logFd, what);
  void* frames[64];
  const int n = backtrace(frames, 64);
  WriteText(2, "=== stack:\n");
  backtrace_symbols_fd(frames, n, 2);
  if (g_logFd >= 0) backtrace_symbols_fd(frames, n, g_logFd);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void CatchFatalSignals() {
  static std::vector<char> altStack(1 << 16);
  stack_t ss{};
  ss.ss_sp = altStack.data();
  ss.ss_size = altStack.size();
  sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignal;
  sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Qt's warnings about synthetic events are noise here; fatal ones still abort.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg || type == QtCriticalMsg) {
    WriteText(2, ("qt: " + text.toStdString() + "\n").c_str());
    Note("qt: " + text.toStdString());
  }
}

// Links and documents the program would hand to the desktop open nothing.
class DesktopStandIn : public QObject {
  Q_OBJECT
 public slots:
  void open(const QUrl& url) { Note("desktop: " + url.toString().toStdString()); }
};

// ---- Actions ----

struct Action {
  std::string kind;  // click dclick rclick key text menu popup button file input dialog
                     // resize close wait
  std::string win;   // the window: its name, or "modal:Class", "popup:Class"
  std::string path;  // the widget inside the window, "-" for the window itself
  std::string arg;   // where, which key, what text, which entry

  std::string Line(long n) const {
    return "#" + std::to_string(n) + "\t" + kind + "\t" + win + "\t" + path + "\t" + arg;
  }
  static bool Parse(const std::string& line, Action& a) {
    if (line.empty() || line[0] != '#') return false;
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
      const size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (f.size() < 5) return false;
    a = {f[1], f[2], f[3], f[4]};
    return true;
  }
};

std::string S(const QString& s) {
  return s.toStdString();
}
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QString SegmentName(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}

std::string PathOf(const QWidget* win, const QWidget* w) {
  QStringList parts;
  for (const QWidget* at = w; at && at != win; at = at->parentWidget()) {
    const QWidget* parent = at->parentWidget();
    if (!parent) return "-";
    const QString name = SegmentName(at);
    int index = 0;
    for (const QObject* o : parent->children()) {
      auto* sibling = qobject_cast<const QWidget*>(o);
      if (!sibling) continue;
      if (sibling == at) break;
      if (SegmentName(sibling) == name) ++index;
    }
    parts.prepend(name + '[' + QString::number(index) + ']');
  }
  return parts.isEmpty() ? "-" : S(parts.join(u'/'));
}

QWidget* WidgetAt(QWidget* win, const std::string& path) {
  if (path == "-") return win;
  QWidget* at = win;
  for (const QString& part : Q(path).split(u'/')) {
    const qsizetype open = part.lastIndexOf(u'[');
    if (open < 0) return nullptr;
    const QString name = part.left(open);
    const int index = part.mid(open + 1).chopped(1).toInt();
    QWidget* next = nullptr;
    int seen = 0;
    for (QObject* o : at->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || SegmentName(w) != name) continue;
      if (seen++ == index) {
        next = w;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

std::string WindowName(QWidget* w) {
  const QString cls = QString::fromLatin1(w->metaObject()->className());
  if (w == QApplication::activePopupWidget()) return "popup:" + S(cls);
  if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_")) return S(w->objectName());
  if (w == QApplication::activeModalWidget()) return "modal:" + S(cls);
  return "top:" + S(cls);
}

QWidget* FindWindow(const std::string& name) {
  const auto classIs = [](QWidget* w, const std::string& cls) {
    return w && S(QString::fromLatin1(w->metaObject()->className())) == cls;
  };
  if (name.rfind("popup:", 0) == 0) {
    QWidget* p = QApplication::activePopupWidget();
    return classIs(p, name.substr(6)) ? p : nullptr;
  }
  if (name.rfind("modal:", 0) == 0) {
    QWidget* m = QApplication::activeModalWidget();
    return classIs(m, name.substr(6)) ? m : nullptr;
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (name.rfind("top:", 0) == 0 ? classIs(w, name.substr(4)) : S(w->objectName()) == name)
      return w;
  }
  return nullptr;
}

QString MenuText(const QAction* a) {
  QString t = a->text();
  t.replace(u'\t', u' ');
  return t;
}

// Enabled entries of a menu bar or menu, with the captions down to them.
void CollectEntries(const QList<QAction*>& actions, const QString& prefix,
                    std::vector<std::pair<QString, QAction*>>& out) {
  for (QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
    const QString path = prefix.isEmpty() ? MenuText(a) : prefix + " > " + MenuText(a);
    if (QMenu* m = a->menu()) {
      CollectEntries(m->actions(), path, out);
    } else if (!a->text().contains(QStringLiteral("退出"))) {
      // Ending the program ends the run; it is the one entry left alone.
      out.emplace_back(path, a);
    }
  }
}

QString KeyName(QKeyCombination k) {
  return QKeySequence(k).toString(QKeySequence::PortableText);
}

class Monkey : public QObject {
 public:
  Monkey(unsigned long long seed, QString out) : rng_(seed), out_(std::move(out)) {}

  long limitActions = 0;
  double limitMinutes = 1;
  int interval = 25;
  std::vector<Action> replay;
  bool replaying = false;

  void Start() {
    started_ = NowMs();
    g_lastStepMs = NowMs();
    QTimer::singleShot(interval, this, [this] { Step(); });
  }

 private:
  bool Finished() const {
    if (replaying) return next_ >= replay.size();
    if (limitActions > 0 && done_ >= limitActions) return true;
    return limitActions == 0 && NowMs() - started_ >= limitMinutes * 60000.0;
  }

  void Step() {
    g_lastStepMs = NowMs();
    if (Finished()) return Finish();
    // The next step is due whatever this one does: a dialog it opens runs
    // a loop of its own, and the next actions happen inside it.
    QTimer::singleShot(interval, this, [this] { Step(); });
    Action a;
    if (replaying) {
      a = replay[next_++];
    } else if (!Choose(a)) {
      return;
    }
    ++done_;
    Record(a.Line(done_));
    if (!Perform(a)) Note("not done: " + a.kind + " " + a.win + " " + a.path);
  }

  void Finish() {
    if (finishing_) return;
    finishing_ = true;
    Note("finished after " + std::to_string(done_) + " actions, " +
         std::to_string((NowMs() - started_) / 1000) + " s");
    std::fprintf(stderr, "qelmo_monkey: %ld actions in %.1f minutes, no crash\n", done_,
                 (NowMs() - started_) / 60000.0);
    // Every dialog still up is cancelled, then the program ends as a run does.
    CloseDialogs();
  }

  void CloseDialogs() {
    g_lastStepMs = NowMs();
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    if ((!popup && !modal) || ++closing_ > 50) {
      QCoreApplication::exit(0);
      return;
    }
    if (popup) {
      popup->close();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (!box->buttons().isEmpty()) box->buttons().back()->click();
    } else if (modal->objectName().isEmpty() || modal->objectName().startsWith(u"qt_")) {
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    } else {
      modal->close();  // a window of the program: its model decides
    }
    QTimer::singleShot(interval, this, [this] { CloseDialogs(); });
  }

  // ---- choosing ----

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  QWidget* TargetWindow() {
    if (QWidget* p = QApplication::activePopupWidget()) return p;
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !w->isMinimized() && w->width() > 0 && !qobject_cast<QMenu*>(w) &&
          !(w->windowType() == Qt::ToolTip))
        shown.push_back(w);
    if (shown.empty()) return nullptr;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && Chance(0.7)) return active;
    return shown[Pick(static_cast<int>(shown.size()))];
  }

  bool Choose(Action& a) {
    QWidget* win = TargetWindow();
    if (!win) {
      a = {"wait", "-", "-", ""};
      return true;
    }
    a.win = WindowName(win);
    a.path = "-";
    if (auto* menu = qobject_cast<QMenu*>(win)) return ChoosePopup(*menu, a);
    if (auto* box = qobject_cast<QMessageBox*>(win)) return ChooseButton(*box, a);
    if (auto* d = qobject_cast<QFileDialog*>(win)) return ChooseFile(*d, a);
    if (qobject_cast<QInputDialog*>(win)) return ChooseInput(a);
    if (qobject_cast<QColorDialog*>(win) || qobject_cast<QFontDialog*>(win) ||
        qobject_cast<QPrintDialog*>(win)) {
      a.kind = "dialog";
      a.arg = qobject_cast<QPrintDialog*>(win) || Chance(0.5) ? "reject" : "accept";
      return true;
    }
    return ChooseOnWindow(*win, a);
  }

  bool ChoosePopup(QMenu& menu, Action& a) {
    std::vector<QAction*> entries;
    for (QAction* e : menu.actions())
      if (!e->isSeparator() && e->isVisible() && e->isEnabled()) entries.push_back(e);
    if (entries.empty() || Chance(0.15)) {
      a.kind = "key";
      a.arg = "Esc";
      return true;
    }
    a.kind = "popup";
    a.arg = S(MenuText(entries[Pick(static_cast<int>(entries.size()))]));
    return true;
  }

  bool ChooseButton(QMessageBox& box, Action& a) {
    const QList<QAbstractButton*> buttons = box.buttons();
    if (buttons.isEmpty() || Chance(0.1)) {
      a.kind = "key";
      a.arg = Chance(0.5) ? "Esc" : "Return";
      return true;
    }
    a.kind = "button";
    a.arg = S(buttons[Pick(static_cast<int>(buttons.size()))]->text());
    return true;
  }

  // Open dialogs take a file of the scratch home (of any kind: a person picks
  // the wrong one too); save dialogs a new name in the scratch output folder.
  bool ChooseFile(QFileDialog& d, Action& a) {
    a.kind = "file";
    if (Chance(0.4)) {
      a.arg = "reject";
      return true;
    }
    if (d.fileMode() == QFileDialog::Directory) {
      a.arg = "accept:" + S(out_);
      return true;
    }
    if (d.acceptMode() == QFileDialog::AcceptSave) {
      const char* kinds[] = {"", ".qel", ".xlsx", ".txt", ".gdj", ".rtf", ".pdf"};
      a.arg = "accept:" + S(out_) + "/保存" + std::to_string(Pick(20)) + kinds[Pick(7)];
      return true;
    }
    if (candidates_.isEmpty()) {
      const QDir examples(
          QDir(qEnvironmentVariable("QELMO_HOME")).filePath(QStringLiteral("示例文件夹")));
      for (const QString& f : examples.entryList(QDir::Files)) candidates_ << examples.filePath(f);
      for (const QString& f : QDir(out_).entryList(QDir::Files))
        candidates_ << QDir(out_).filePath(f);
    }
    if (candidates_.isEmpty()) {
      a.arg = "reject";
      return true;
    }
    a.arg = "accept:" + S(candidates_[Pick(static_cast<int>(candidates_.size()))]);
    candidates_.clear();
    return true;
  }

  bool ChooseInput(Action& a) {
    a.kind = "input";
    a.arg = Chance(0.3) ? "reject" : "accept:" + RandomText();
    return true;
  }

  std::string RandomText() {
    static const char* const kPieces[] = {
        "1",     "25",    "0.5", "-3",   "100000", "1e9", "abc", "土方开挖", "（",
        "）",    "|",     "┊",   ",",    "，",     "[",   "［",  " ",        "=",
        "+2*3",  "/0",    "'",   "\"",   "\\",     "%",   "元",  "m3",       "第一项",
        "11001", "13001", ".",   "工日", "@",      "ⅠⅡ",  "㎡",  "  空格  ",
    };
    std::string text;
    const int n = 1 + Pick(4);
    for (int i = 0; i < n; ++i) text += kPieces[Pick(static_cast<int>(std::size(kPieces)))];
    if (Chance(0.03)) text = std::string(300, 'x');
    return text;
  }

  std::vector<QWidget*> Targets(QWidget& win) {
    std::vector<QWidget*> out;
    if (win.isEnabled()) out.push_back(&win);
    for (QWidget* w : win.findChildren<QWidget*>()) {
      if (!w->isVisible() || !w->isEnabled() || w->width() <= 0 || w->height() <= 0) continue;
      if (w->window() != &win) continue;
      out.push_back(w);
    }
    return out;
  }

  bool ChooseOnWindow(QWidget& win, Action& a) {
    const bool mainWindow = win.objectName() == u"frmzhuct";
    const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (roll < 0.12) {
      std::vector<std::pair<QString, QAction*>> entries;
      if (auto* mw = qobject_cast<QMainWindow*>(&win); mw && mw->menuWidget())
        CollectEntries(mw->menuBar()->actions(), {}, entries);
      if (!entries.empty()) {
        a.kind = "menu";
        a.arg = S(entries[Pick(static_cast<int>(entries.size()))].first);
        return true;
      }
    }
    if (roll < 0.45) return ChooseKey(win, a, mainWindow);
    if (roll < 0.50) {
      a.kind = "text";
      QWidget* focus = FocusIn(win);
      a.path = PathOf(&win, focus);
      a.arg = std::string(Chance(0.5) ? "ime:" : "keys:") + RandomText();
      return true;
    }
    if (roll < 0.51) {
      a.kind = "resize";
      a.arg = std::to_string(200 + Pick(1400)) + "," + std::to_string(150 + Pick(800));
      return true;
    }
    if (roll < 0.53 && !mainWindow) {
      a.kind = "close";
      return true;
    }
    const std::vector<QWidget*> targets = Targets(win);
    if (targets.empty()) {
      a.kind = "wait";
      return true;
    }
    QWidget* w = targets[Pick(static_cast<int>(targets.size()))];
    const double how = std::uniform_real_distribution<double>(0, 1)(rng_);
    a.kind = how < 0.7 ? "click" : how < 0.9 ? "dclick" : "rclick";
    a.path = PathOf(&win, w);
    std::string mods;
    if (a.kind == "click" && Chance(0.08)) mods = Chance(0.5) ? "+ctrl" : "+shift";
    a.arg = std::to_string(Pick(w->width())) + "," + std::to_string(Pick(w->height())) + mods;
    return true;
  }

  static QWidget* FocusIn(QWidget& win) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == &win) return focus;
    if (QWidget* f = win.focusWidget()) return f;
    return &win;
  }

  bool ChooseKey(QWidget& win, Action& a, bool mainWindow) {
    static const Qt::Key kKeys[] = {
        Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down,     Qt::Key_Return,
        Qt::Key_Enter,    Qt::Key_Escape, Qt::Key_Space, Qt::Key_Tab,      Qt::Key_Backspace,
        Qt::Key_Delete,   Qt::Key_Insert, Qt::Key_Home,  Qt::Key_End,      Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_F1,     Qt::Key_F2,    Qt::Key_F3,       Qt::Key_F4,
        Qt::Key_F5,       Qt::Key_F6,     Qt::Key_F7,    Qt::Key_F8,       Qt::Key_F9,
        Qt::Key_F10,      Qt::Key_F11,    Qt::Key_F12,   Qt::Key_A,        Qt::Key_B,
        Qt::Key_C,        Qt::Key_D,      Qt::Key_E,     Qt::Key_F,        Qt::Key_G,
        Qt::Key_H,        Qt::Key_I,      Qt::Key_J,     Qt::Key_K,        Qt::Key_L,
        Qt::Key_M,        Qt::Key_N,      Qt::Key_P,     Qt::Key_Q,        Qt::Key_R,
        Qt::Key_S,        Qt::Key_U,      Qt::Key_V,     Qt::Key_X,        Qt::Key_Y,
        Qt::Key_Z,        Qt::Key_0,      Qt::Key_1,     Qt::Key_5,        Qt::Key_9,
        Qt::Key_Period,   Qt::Key_Minus,  Qt::Key_Slash, Qt::Key_Asterisk,
    };
    Qt::Key key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    const double m = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (m < 0.15)
      mods = Qt::ControlModifier;
    else if (m < 0.25)
      mods = Qt::ShiftModifier;
    else if (m < 0.28)
      mods = Qt::AltModifier;
    else if (m < 0.30)
      mods = Qt::ControlModifier | Qt::ShiftModifier;
    // Ctrl+E ends the program: the run leaves it to the person.
    if (mainWindow && key == Qt::Key_E && (mods & Qt::ControlModifier)) key = Qt::Key_D;
    a.kind = "key";
    a.path = PathOf(&win, FocusIn(win));
    a.arg = S(KeyName(QKeyCombination(mods, key)));
    return true;
  }

  // ---- performing ----

  bool Perform(const Action& a) {
    if (a.kind == "wait") return true;
    QWidget* win = FindWindow(a.win);
    if (!win) return false;
    if (a.kind == "menu") return DoMenu(*win, a.arg);
    if (a.kind == "popup") return DoPopup(*win, a.arg);
    if (a.kind == "button") return DoButton(*win, a.arg);
    if (a.kind == "file") return DoFile(*win, a.arg);
    if (a.kind == "input") return DoInput(*win, a.arg);
    if (a.kind == "dialog") {
      auto* d = qobject_cast<QDialog*>(win);
      if (!d) return false;
      a.arg == "accept" ? d->accept() : d->reject();
      return true;
    }
    if (a.kind == "resize") {
      const QStringList wh = Q(a.arg).split(u',');
      if (wh.size() != 2) return false;
      win->resize(wh[0].toInt(), wh[1].toInt());
      return true;
    }
    if (a.kind == "close") {
      win->close();
      return true;
    }
    QWidget* w = a.kind == "key" && a.win.rfind("popup:", 0) == 0 ? win : WidgetAt(win, a.path);
    if (!w) return false;
    if (a.kind == "key") {
      const QKeySequence seq = QKeySequence::fromString(Q(a.arg), QKeySequence::PortableText);
      if (seq.isEmpty()) return false;
      QTest::keyClick(w, seq[0].key(), seq[0].keyboardModifiers());
      return true;
    }
    if (a.kind == "text") return DoText(*w, a.arg);
    // Mouse: "x,y" with an optional "+ctrl" or "+shift".
    QString where = Q(a.arg);
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (where.endsWith(u"+ctrl")) mods = Qt::ControlModifier;
    if (where.endsWith(u"+shift")) mods = Qt::ShiftModifier;
    where = where.section(u'+', 0, 0);
    const QStringList xy = where.split(u',');
    if (xy.size() != 2) return false;
    const QPoint at(xy[0].toInt(), xy[1].toInt());
    QPointer<QWidget> guard(w);
    if (a.kind == "rclick") {
      QTest::mouseClick(w, Qt::RightButton, mods, at);
      return true;
    }
    // A double click as a person makes it: press, release, the second press
    // that Qt tells as the double click, release.
    QTest::mouseClick(w, Qt::LeftButton, mods, at);
    if (a.kind == "dclick" && guard) {
      QTest::mouseDClick(guard, Qt::LeftButton, mods, at);
      if (guard) QTest::mouseRelease(guard, Qt::LeftButton, mods, at);
    }
    return true;
  }

  bool DoMenu(QWidget& win, const std::string& path) {
    auto* mw = qobject_cast<QMainWindow*>(&win);
    if (!mw || !mw->menuWidget()) return false;
    std::vector<std::pair<QString, QAction*>> entries;
    CollectEntries(mw->menuBar()->actions(), {}, entries);
    for (auto& [p, action] : entries)
      if (p == Q(path)) {
        action->trigger();
        return true;
      }
    return false;
  }

  bool DoPopup(QWidget& win, const std::string& text) {
    auto* menu = qobject_cast<QMenu*>(&win);
    if (!menu) return false;
    for (QAction* e : menu->actions())
      if (!e->isSeparator() && e->isVisible() && e->isEnabled() && MenuText(e) == Q(text)) {
        const QRect r = menu->actionGeometry(e);
        if (r.isEmpty()) {
          e->trigger();
        } else {
          QTest::mouseClick(menu, Qt::LeftButton, {}, r.center());
        }
        return true;
      }
    return false;
  }

  bool DoButton(QWidget& win, const std::string& text) {
    auto* box = qobject_cast<QMessageBox*>(&win);
    if (!box) return false;
    for (QAbstractButton* b : box->buttons())
      if (b->text() == Q(text)) {
        b->click();
        return true;
      }
    return false;
  }

  bool DoFile(QWidget& win, const std::string& arg) {
    auto* d = qobject_cast<QFileDialog*>(&win);
    if (!d) return false;
    if (arg == "reject") {
      d->reject();
      return true;
    }
    const QString path = Q(arg.substr(7));
    // The name box is filled as well: with the keyboard focus in it, a
    // selected file alone does not reach it.
    if (d->fileMode() == QFileDialog::Directory) {
      d->setDirectory(path);
    } else {
      d->setDirectory(QFileInfo(path).absolutePath());
      d->selectFile(path);
      if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(path).fileName());
    }
    static_cast<QDialog*>(d)->accept();
    // A dialog that refuses the name (a folder, a missing file) is cancelled.
    if (d->isVisible()) d->reject();
    return true;
  }

  bool DoInput(QWidget& win, const std::string& arg) {
    auto* d = qobject_cast<QInputDialog*>(&win);
    if (!d) return false;
    if (arg == "reject") {
      d->reject();
      return true;
    }
    d->setTextValue(Q(arg.substr(7)));
    d->accept();
    return true;
  }

  bool DoText(QWidget& w, const std::string& arg) {
    const bool ime = arg.rfind("ime:", 0) == 0;
    const QString text = Q(arg.substr(ime ? 4 : 5));
    QPointer<QWidget> guard(&w);
    if (ime) {
      QInputMethodEvent e;
      e.setCommitString(text);
      QApplication::sendEvent(&w, &e);
      return true;
    }
    for (const QChar ch : text) {
      if (!guard) break;
      const int key = ch.unicode() < 128 && ch.isLetterOrNumber() ? ch.toUpper().unicode() : 0;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(guard, &press);
      if (!guard) break;
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(guard, &release);
    }
    return true;
  }

  std::mt19937_64 rng_;
  QString out_;
  QStringList candidates_;
  long long started_ = 0;
  long done_ = 0;
  size_t next_ = 0;
  bool finishing_ = false;
  int closing_ = 0;
};

void Watchdog(long long limitMs) {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    if (NowMs() - g_lastStepMs.load() > limitMs) {
      g_hang = true;
      pthread_kill(g_mainThread, SIGABRT);
      return;
    }
  }
}

void Usage() {
  std::fputs(
      "usage: qelmo_monkey [--seed N] [--minutes M] [--actions N] [--interval MS]\n"
      "                    [--log FILE] [--tail N] [--replay LOG] [--out DIR] [PROJECT]\n",
      stderr);
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 1;
  double minutes = 1;
  long actions = 0;
  int interval = 25;
  std::string log, replayPath, out, project;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed")
      seed = std::stoull(value());
    else if (a == "--minutes")
      minutes = std::stod(value());
    else if (a == "--actions")
      actions = std::stol(value());
    else if (a == "--interval")
      interval = std::stoi(value());
    else if (a == "--log")
      log = value();
    else if (a == "--tail")
      g_tail = std::clamp(std::stoi(value()), 1, kRing);
    else if (a == "--replay")
      replayPath = value();
    else if (a == "--out")
      out = value();
    else if (a.rfind("--", 0) == 0)
      return Usage(), 2;
    else
      project = a;
  }
  if (qEnvironmentVariableIsEmpty("QELMO_HOME")) {
    std::fputs("qelmo_monkey: QELMO_HOME is not set; run it through scripts/monkey\n", stderr);
    return 2;
  }
  g_seed = seed;
  g_mainThread = pthread_self();
  if (!log.empty()) {
    g_logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::snprintf(g_logPath, sizeof g_logPath, "%s", log.c_str());
  }
  std::vector<Action> replay;
  if (!replayPath.empty()) {
    std::ifstream in(replayPath);
    std::string line;
    Action act;
    while (std::getline(in, line))
      if (Action::Parse(line, act)) replay.push_back(act);
  }
  Note("seed " + std::to_string(seed) + (replayPath.empty() ? "" : ", replaying " + replayPath) +
       ", project " + (project.empty() ? "(none)" : project));
  CatchFatalSignals();

  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication qapp(argc, argv);
  qInstallMessageHandler(QuietMessages);
  DesktopStandIn desktop;
  for (const char* scheme : {"file", "http", "https", "mailto"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");

  gui::QtHost host;
  App app(host);
  frmzhuct& main = app.Frmzhuct();
  main.CommandLine = project;
  main.AssociationHome = shell::UserDataHome();
  main.ProgramExecutable = platform::ExecutableFolder() / "qelmo";
  bool ended = false;
  // The program ending by its own command ends the run as well.
  main.EndProgram = [&ended] {
    ended = true;
    Note("the program ended itself");
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  };
  host.Show(app.Frmqdct());

  if (out.empty())
    out = (QDir(qEnvironmentVariable("QELMO_HOME")).filePath(QStringLiteral("out"))).toStdString();
  QDir().mkpath(Q(out));
  Monkey monkey(seed, Q(out));
  monkey.limitActions = actions;
  monkey.limitMinutes = minutes;
  monkey.interval = interval;
  monkey.replay = std::move(replay);
  monkey.replaying = !replayPath.empty();
  // The splash hands over to the main window on its own; the run starts there.
  QTimer wait;
  QObject::connect(&wait, &QTimer::timeout, [&] {
    if (!main.IsLoaded() || !host.ViewOf(main) || !host.ViewOf(main)->window()->isVisible()) return;
    wait.stop();
    monkey.Start();
  });
  wait.start(50);
  g_lastStepMs = NowMs();
  std::thread(Watchdog, 180000).detach();
  const int rc = qapp.exec();
  g_lastStepMs = NowMs() + 600000;  // ending: no hang to report
  return ended ? 0 : rc;
}

#include "monkey.moc"
