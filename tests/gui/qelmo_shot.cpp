// The program as qelmo starts it, for pictures of the real window:
//   qelmo_shot [--menu CAPTION] [--calculate] [--tab N] [--dblclick-tab K]
//              [--drag-splitter PX] [--row R] [--dialog D] [PROJECT.qel]
// --menu opens the top-level menu whose caption begins with CAPTION
// ("文件", "视图" ...); --calculate runs the project calculation from its
// menu entry; --tab clicks tab N (from 0) of the side panel and
// --dblclick-tab double-clicks it K times; --drag-splitter drags the
// splitter bar PX pixels (negative: to the left); --row clicks row R of the
// sheet; --dialog password|rows shows the password or the row-count dialog;
// --prices N opens the budget unit price window on its tab N; with
// --dialog composition the composition of its first mix or machine shows,
// with --dialog roadfee the road fee and vehicle tax dialog.
// Clicks and drags are mouse events on the widgets, as the person's are.
// Then it waits until it is ended.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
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
#include "prices/frmysdj.h"
#include "shell/frmzhuct.h"

namespace {

struct Options {
  QString menu;
  bool calculate = false;
  int tab = -1;  // the side panel's tab to show, from 0
  int tabDoubleClicks = 0;
  int splitterDrag = 0;  // pixels
  int row = -1;
  std::string dialog;  // "password" or "rows": shown over the main window
  int pricesTab = -1;  // the budget unit price window's tab, from 0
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
    } else if (arg == "--dblclick-tab" && i + 1 < argc) {
      o.tabDoubleClicks = std::atoi(argv[++i]);
    } else if (arg == "--drag-splitter" && i + 1 < argc) {
      o.splitterDrag = std::atoi(argv[++i]);
    } else if (arg == "--row" && i + 1 < argc) {
      o.row = std::atoi(argv[++i]);
    } else if (arg == "--dialog" && i + 1 < argc) {
      o.dialog = argv[++i];
    } else if (arg == "--prices" && i + 1 < argc) {
      o.pricesTab = std::atoi(argv[++i]);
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

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent e(type, at, w->mapToGlobal(at),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Click(QWidget* w, QPoint at) {
  Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void DoubleClick(QWidget* w, QPoint at) {
  Click(w, at);
  Mouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Presses on the bar, moves the mouse by `dx` and lets go there.
void DragSplitter(QWidget* bar, int dx) {
  const QPoint grip(1, bar->height() / 2);
  const QPoint target = bar->mapToGlobal(grip + QPoint(dx, 0));
  Mouse(bar, QEvent::MouseButtonPress, grip, Qt::LeftButton);
  Mouse(bar, QEvent::MouseMove, grip + QPoint(dx, 0), Qt::LeftButton);
  Mouse(bar, QEvent::MouseButtonRelease, bar->mapFromGlobal(target), Qt::NoButton);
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
      if (options.splitterDrag != 0)
        if (QWidget* bar = view->WidgetOf(main.Pic1)) DragSplitter(bar, options.splitterDrag);
      if (options.row >= 0)
        if (auto* sheet = qobject_cast<QTableView*>(view->WidgetOf(main.VSFlexGrid1))) {
          const int row = options.row - main.VSFlexGrid1.grid.FixedRows();
          const QRect cell = sheet->visualRect(sheet->model()->index(row, 2));
          Click(sheet->viewport(), cell.center());
        }
      if (options.tab >= 0)
        if (auto* tabs = view->WidgetOf(main.SSTab1)->findChild<QTabBar*>()) {
          Click(tabs, tabs->tabRect(options.tab).center());
          for (int i = 0; i < options.tabDoubleClicks; ++i)
            DoubleClick(tabs, tabs->tabRect(options.tab).center());
        }
      if (!options.menu.isEmpty()) OpenMenu(*view, options.menu);
      if (options.dialog == "password") host.Show(app.Frmszkl());
      if (options.dialog == "rows") {
        app.pub.InputDialogMode = 2;
        host.Show(app.Frmsrkl());
      }
      if (options.pricesTab >= 0) {
        // The window is modal: its tab is clicked once it shows.
        QTimer::singleShot(800, [&, tab = options.pricesTab] {
          gui::FormView* prices = host.ViewOf(app.Frmysdj());
          if (!prices) return;
          if (auto* tabs = prices->WidgetOf(app.Frmysdj().SSTab1)->findChild<QTabBar*>())
            Click(tabs, tabs->tabRect(tab).center());
          frmysdj& f = app.Frmysdj();
          if (options.dialog == "roadfee") f.Command14.Click();
          if (options.dialog != "composition") return;
          if (tab == 1) {
            f.MachinePriceGrid().SetRowCol(2, 1);
            f.Subjxtbzc();
          } else {
            f.MixPriceGrid().SetRowCol(1, 2);
            f.Subhntzc();
          }
        });
        if (QAction* entry = view->ActionOf(main.ysdjh)) entry->trigger();
      }
    });
  });
  poll.start();
  return qapp.exec();
}
