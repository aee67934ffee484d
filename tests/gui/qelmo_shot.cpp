// The program as qelmo starts it, for pictures of the real window:
//   qelmo_shot [--menu CAPTION] [--calculate] [--tab N] [--dialog D] [PROJECT.qel]
// --menu opens the top-level menu whose caption begins with CAPTION
// ("文件", "视图" ...); --calculate runs the project calculation from its
// menu entry; --tab shows tab N (from 0) of the side panel; --dialog
// password|rows shows the password or the row-count dialog. Then it waits
// until it is ended.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/app.h"
#include "gui/form_view.h"
#include "gui/qt_host.h"
#include "gui/start_program.h"
#include "project/frmsrkl.h"
#include "project/frmszkl.h"
#include "shell/frmzhuct.h"

namespace {

struct Options {
  QString menu;
  bool calculate = false;
  int tab = -1;        // the side panel's tab to show, from 0
  std::string dialog;  // "password" or "rows": shown over the main window
  std::string project;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--menu" && i + 1 < argc) {
      o.menu = QString::fromUtf8(argv[++i]);
    } else if (arg == "--tab" && i + 1 < argc) {
      o.tab = std::atoi(argv[++i]);
    } else if (arg == "--dialog" && i + 1 < argc) {
      o.dialog = argv[++i];
    } else if (arg == "--calculate") {
      o.calculate = true;
    } else {
      if (!o.project.empty()) o.project += ' ';
      o.project += arg;
    }
  }
  return o;
}

void OpenMenu(gui::FormView& view, const QString& caption) {
  QMenuBar* bar = view.MenuBarWidget();
  if (!bar) return;
  for (QAction* a : bar->actions()) {
    if (!a->menu() || !a->text().startsWith(caption)) continue;
    bar->setActiveAction(a);  // drawn pressed, its menu below it
    return;
  }
  std::fprintf(stderr, "qelmo_shot: no menu %s\n", caption.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  QApplication qapp(argc, argv);
  gui::QtHost host;
  App app(host);
  gui::StartProgram(qapp, host, app, options.project);
  frmzhuct& main = app.Frmzhuct();

  // The splash opens the main window on its first tick; act once it shows.
  QTimer poll;
  poll.setInterval(200);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    gui::FormView* view = host.ViewOf(main);
    if (!view || !view->window()->isVisible()) return;
    poll.stop();
    QTimer::singleShot(500, [&, view] {
      if (options.calculate) {
        if (QAction* entry = view->ActionOf(main.gcjs)) entry->trigger();
      }
      if (options.tab >= 0) main.SSTab1.ClickTab(options.tab);
      if (!options.menu.isEmpty()) OpenMenu(*view, options.menu);
      if (options.dialog == "password") host.Show(app.Frmszkl());
      if (options.dialog == "rows") {
        app.pub.InputDialogMode = 2;
        host.Show(app.Frmsrkl());
      }
    });
  });
  poll.start();
  return qapp.exec();
}
