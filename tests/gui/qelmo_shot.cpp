// The program as qelmo starts it, for pictures of the real window:
//   qelmo_shot [--menu CAPTION] [--calculate] [--tab N] [--dblclick-tab K]
//              [--drag-splitter PX] [--row R [--col C]] [--dialog D] [--editor-tab N]
//              [--search TEXT] [--prices N]
//              [PROJECT.qel]
// --menu opens the top-level menu whose caption begins with CAPTION
// ("文件", "视图" ...); --calculate runs the project calculation from its
// menu entry; --tab clicks tab N (from 0) of the side panel and
// --dblclick-tab double-clicks it K times; --drag-splitter drags the
// splitter bar PX pixels (negative: to the left); --row clicks row R of the
// sheet (in column --col C of the sheet when given); --dialog password|rows shows the password or the row-count dialog;
// --command NAME (repeatable) chooses the menu entry NAME (cdszbghh …) and
// --collapse R folds the outline node of row R; --expand TREE opens every
// node of the tree control TREE (TreeView5 …).
// --window NAME opens the main window's dialog NAME as its command does;
// the report window (frmdywj) on tab --editor-tab N, or with --dialog
// preview its report previewed, with --dialog print its 打印 pressed (the
// print dialog when no printer is installed), with --dialog printfile also
// the print dialog's file browser opened; --report TITLE chooses the report
// first and --variant TEXT its variant.
// --dialog browser opens the quota browser (添加定额) with two quotas picked,
// --dialog editor the supplementary editor on tab --editor-tab N.
// --search finds TEXT with the search page's 开始.
// --type TEXT types TEXT, key by key, into the cell --row R (--col C) clicked
// (a line break as Enter).
// --prices N opens the budget unit price window on its tab N (3: with the
// example unit price file opened); with
// --dialog composition the composition of its first mix or machine shows,
// with --dialog roadfee the road fee and vehicle tax dialog; --dialog utility
// the utility price calculator on tab --editor-tab N, --dialog labour the
// labour price calculator, --dialog hourly the hourly labour price dialog,
// --dialog reverse the reverse look-up of 乙类工.
// --adjust N opens 定额调整 on the current row (--row R), computes it and
// shows its tab N; with --dialog showall its picture button then shows the
// list of every labour and material.
// --dialog emptynote inserts a note into the cell that --row R (--col C)
// clicked, from the context menu's 插入批注, and rests the pointer on it.
// --calculator N opens the material price calculator from the price window
// on its tab N, with a material of the example loaded.
// --synth N opens 定额合成器 on budget quota N as quota insertion does, with
// a quantity, mix, mixing, transport and an option chosen and computed, on
// its tab --synth-tab T.
// --window frmbjdemk --dialog module shows the first quota module in the
// module editor; --window frmdkxmmk --dialog project reads PROJECT.qel into
// the project module window.
// Clicks and drags are mouse events on the widgets, as the person's are.
// Then it waits until it is ended.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/grid_view.h"
#include "gui/qt_host.h"
#include "items/frmxmtj.h"
#include "platform/menu.h"
#include "prices/frmcldjjs.h"
#include "prices/frmfsd.h"
#include "prices/frmrgdj.h"
#include "prices/frmysdj.h"
#include "project/frmdkxmmk.h"
#include "project/frmsrkl.h"
#include "project/frmszkl.h"
#include "quota/frmbcde.h"
#include "quota/frmbjdemk.h"
#include "quota/frmdetz.h"
#include "quota/frmdezntz.h"
#include "quota/frmgcxm.h"
#include "quota/quota_library.h"
#include "quota/synthesizer_handoff.h"
#include "report/frmdywj.h"
#include "shell/frmsuom.h"
#include "start_program.h"

namespace {

struct Options {
  QString menu;
  bool calculate = false;
  int tab = -1;  // the side panel's tab to show, from 0
  int tabDoubleClicks = 0;
  int splitterDrag = 0;  // pixels
  int row = -1;
  int col = -1;  // the sheet column that --row clicks; -1: the third shown
  int adjustTab = -1;  // the adjustment dialog's tab to show
  double synthQuota = 0;  // the quota the synthesizer opens on
  int synthTab = 0;
  std::vector<std::string> commands;  // menu entries chosen in order
  int collapse = -1;
  std::string expand;  // a tree control whose nodes are all opened
  std::string window;  // a dialog of the main window: "frmcolor", "frmjsq" ...
  std::string dialog;  // "password", "rows", "browser" or "editor": shown over the main window
  std::string report, variant;  // the report window's report and variant
  int editorTab = 0;
  std::string search;
  std::string typed;   // typed into the clicked cell
  int pricesTab = -1;  // the budget unit price window's tab, from 0
  int calculatorTab = -1;  // the material price calculator's tab, from 0
  int itemWindowTab = -1;  // the item-adding window's tab, from 0
  std::string project;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--report" && i + 1 < argc) {
      o.report = argv[++i];
    } else if (arg == "--variant" && i + 1 < argc) {
      o.variant = argv[++i];
    } else if (arg == "--menu" && i + 1 < argc) {
      o.menu = QString::fromUtf8(argv[++i]);
    } else if (arg == "--tab" && i + 1 < argc) {
      o.tab = std::atoi(argv[++i]);
    } else if (arg == "--dblclick-tab" && i + 1 < argc) {
      o.tabDoubleClicks = std::atoi(argv[++i]);
    } else if (arg == "--drag-splitter" && i + 1 < argc) {
      o.splitterDrag = std::atoi(argv[++i]);
    } else if (arg == "--command" && i + 1 < argc) {
      o.commands.push_back(argv[++i]);
    } else if (arg == "--expand" && i + 1 < argc) {
      o.expand = argv[++i];
    } else if (arg == "--collapse" && i + 1 < argc) {
      o.collapse = std::atoi(argv[++i]);
    } else if (arg == "--row" && i + 1 < argc) {
      o.row = std::atoi(argv[++i]);
    } else if (arg == "--col" && i + 1 < argc) {
      o.col = std::atoi(argv[++i]);
    } else if (arg == "--window" && i + 1 < argc) {
      o.window = argv[++i];
    } else if (arg == "--dialog" && i + 1 < argc) {
      o.dialog = argv[++i];
    } else if (arg == "--editor-tab" && i + 1 < argc) {
      o.editorTab = std::atoi(argv[++i]);
    } else if (arg == "--search" && i + 1 < argc) {
      o.search = argv[++i];
    } else if (arg == "--type" && i + 1 < argc) {
      o.typed = argv[++i];
    } else if (arg == "--prices" && i + 1 < argc) {
      o.pricesTab = std::atoi(argv[++i]);
    } else if (arg == "--adjust" && i + 1 < argc) {
      o.adjustTab = std::atoi(argv[++i]);
    } else if (arg == "--synth" && i + 1 < argc) {
      o.synthQuota = std::atof(argv[++i]);
    } else if (arg == "--synth-tab" && i + 1 < argc) {
      o.synthTab = std::atoi(argv[++i]);
    } else if (arg == "--calculator" && i + 1 < argc) {
      o.calculatorTab = std::atoi(argv[++i]);
      o.pricesTab = 0;
    } else if (arg == "--item-window" && i + 1 < argc) {
      o.itemWindowTab = std::atoi(argv[++i]);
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

// Opens a dialog as the main window's command does: modal ones wait here.
static void OpenWindow(App& app, gui::QtHost& host, frmzhuct& main, const std::string& name) {
  if (name == "frmsuom") {
    frmsuom& f = app.Frmsuom();
    f.ShowFeeRateNotes();
    host.ShowModal(f);
  } else if (name == "frmFlexNote") {
    main.HoverRow = main.VSFlexGrid1.grid.Row();
    main.HoverCol = 3;
    shell::WindowRequest r;
    r.name = name;
    r.how = shell::WindowShow::Modeless;
    r.text = "先挖后填，回填土分层夯实";
    main.Windows.Request(r);
  } else if (name == "frmjsq" || name == "frmcrtsfh" || name == "frmdjcsl" || name == "frmfxqf") {
    app.pub.CurrentRow = static_cast<int16_t>(main.VSFlexGrid1.grid.Row());
    main.Windows.Request(name, shell::WindowShow::Modeless);
  } else {
    main.Windows.Request(name);
  }
}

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
          int col = 2;
          if (options.col >= 0)
            if (auto* grid = qobject_cast<gui::GridView*>(sheet))
              col = grid->gridModel()->TableCol(options.col);
          const QRect cell = sheet->visualRect(sheet->model()->index(row, col));
          Click(sheet->viewport(), cell.center());
          for (const QChar ch : QString::fromUtf8(options.typed)) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : sheet;
            // A line break is the Enter key.
            const int key = ch == u'\n' ? int(Qt::Key_Return) : 0;
            const QString text = ch == u'\n' ? QStringLiteral("\r") : QString(ch);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(target, &release);
          }
          if (options.dialog == "emptynote") {
            main.cdcrpzh.UserClick();
            Mouse(sheet->viewport(), QEvent::MouseMove, cell.center(), Qt::NoButton);
          }
        }
      if (options.tab >= 0)
        if (auto* tabs = view->WidgetOf(main.SSTab1)->findChild<QTabBar*>()) {
          Click(tabs, tabs->tabRect(options.tab).center());
          for (int i = 0; i < options.tabDoubleClicks; ++i)
            DoubleClick(tabs, tabs->tabRect(options.tab).center());
        }
      for (const std::string& name : options.commands)
        if (auto* entry = main.FindAs<ui::Menu>(name)) entry->Click();
      if (options.collapse > 0 && options.collapse < main.VSFlexGrid1.grid.Rows())
        main.VSFlexGrid1.grid.SetIsCollapsed(options.collapse, true);
      if (auto* tree = main.FindAs<ui::TreeView>(options.expand))
        for (int i = 1; i <= tree->Count(); ++i) tree->Nodes(i).SetExpanded(true);
      if (!options.search.empty()) {
        main.Text4.SetText(options.search);
        main.Command3.Click();
      }
      if (!options.menu.isEmpty()) OpenMenu(*view, options.menu);
      if (options.dialog == "password") host.Show(app.Frmszkl());
      if (options.dialog == "rows") {
        app.pub.InputDialogMode = 2;
        host.Show(app.Frmsrkl());
      }
      // The report window is modal: pick its tab (--editor-tab N) or preview
      // its report (--dialog preview) once its loop runs.
      if (options.window == "frmdywj") {
        QTimer::singleShot(800, [&, t = options.editorTab] {
          frmdywj& r = app.Frmdywj();
          if (!options.report.empty()) {
            r.Combo11.SetText(options.report);
            r.Combo11_Click();
          }
          if (!options.variant.empty()) {
            r.Combo1.SetText(options.variant);
            r.Combo1_Click();
          }
          if (options.dialog == "printfile")
            // The print dialog's "..." once the dialog runs.
            QTimer::singleShot(800, [] {
              if (QWidget* print = QApplication::activeModalWidget())
                for (auto* b : print->findChildren<QAbstractButton*>())
                  if (b->objectName() == QStringLiteral("fileBrowser")) b->click();
            });
          if (options.dialog == "preview")
            r.Command3_Click();
          else if (options.dialog == "print" || options.dialog == "printfile")
            r.Command2_Click();
          else
            r.SSTab1.SetTab(t);
        });
      }
      // Quota modules and project modules.
      if (options.dialog == "module")
        QTimer::singleShot(300, [&] { app.Frmbjdemk().Combo1.SetListIndex(0); });
      if (!options.window.empty()) OpenWindow(app, host, main, options.window);
      if (options.window == "frmdkxmmk" && options.dialog == "project")
        app.Frmdkxmmk().OpenProject(options.project);
      // The quota windows are modal: act on them once their loop runs.
      if (options.dialog == "browser") {
        QTimer::singleShot(300, [&] {
          frmgcxm& b = app.Frmgcxm();
          for (int i : {1, 2}) {
            if (i >= b.List2.ListCount()) break;
            b.List2.SetListIndex(i);
            b.List2_DblClick();
          }
        });
        if (QAction* entry = view->ActionOf(main.cdtjxm)) entry->trigger();
      }
      if (options.dialog == "editor") {
        QTimer::singleShot(300, [&] {
          frmbcde& e = app.Frmbcde();
          e.SSTab1.ClickTab(options.editorTab);
          if (options.editorTab == 2 && e.VSFlexGrid6->Rows() > 2) {
            e.VSFlexGrid6->SetRow(1);
            e.QuotaClick();
          }
          if (options.editorTab == 3) {
            e.Combo5.SetListIndex(0);
            e.Command8_Click();
          }
          if (options.editorTab == 4) e.ListCodes(15);
        });
        if (QAction* entry = view->ActionOf(main.pcde)) entry->trigger();
      }
      if (options.adjustTab >= 0) {
        QTimer::singleShot(500, [&, tab = options.adjustTab] {
          auto* shown = dynamic_cast<frmdetz*>(host.ModalForm());
          if (!shown) return;
          frmdetz& d = *shown;
          gui::FormView* dialog = host.ViewOf(d);
          if (!dialog) return;
          d.Command7_Click();
          if (auto* tabs = dialog->WidgetOf(d.SSTab1)->findChild<QTabBar*>())
            Click(tabs, tabs->tabRect(tab).center());
          if (options.dialog == "showall")
            if (auto* b = qobject_cast<QAbstractButton*>(dialog->WidgetOf(d.Command21)))
              Click(b, b->rect().center());
        });
        if (QAction* entry = view->ActionOf(main.cddetz)) entry->trigger();
      }
      if (options.synthQuota > 0) {
        QTimer::singleShot(500, [&, tab = options.synthTab] {
          auto* shown = dynamic_cast<frmdezntz*>(host.ModalForm());
          if (!shown) return;
          frmdezntz& d = *shown;
          gui::FormView* dialog = host.ViewOf(d);
          if (!dialog) return;
          d.Text5.SetText("50");
          auto pick = [](ui::ComboBox& box, const std::string& start) {
            for (int i = 0; i < box.ListCount(); ++i)
              if (box.List(i).starts_with(start)) box.SetText(box.List(i));
          };
          pick(d.Combo2, "703,");
          pick(d.Combo3(0), "40160,");
          pick(d.Combo3(1), "40166,");
          if (d.List1.ListCount() > 1) d.List1.SetSelected(1, true);
          d.Subzhtz();
          if (auto* tabs = dialog->WidgetOf(d.SSTab1)->findChild<QTabBar*>())
            Click(tabs, tabs->tabRect(tab).center());
        });
        QTimer::singleShot(0, [&app, view, n = options.synthQuota] {
          std::optional<std::string> line;
          if (quota::FindNameLine(app, quota::Library::Budget, n, line) && line)
            quota::HandToSynthesizer(app, *line, view->window()->width() * 15);
        });
      }
      if (options.itemWindowTab >= 0) {
        if (QAction* entry = view->ActionOf(main.menutjxmj)) entry->trigger();
        frmxmtj& f = app.Frmxmtj();
        f.SSTab4.SetTab(options.itemWindowTab);
        if (options.itemWindowTab == 2 && f.List2.ListCount() > 1) f.List2.SetListIndex(1);
        if (options.itemWindowTab == 3 && f.List3.ListCount() > 0) {
          f.List3.SetListIndex(0);
          f.VSFlexGrid1->SetRow(1);
          f.VSFlexGrid1->Click();
        }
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
          if (options.dialog == "utility") {
            QTimer::singleShot(600, [&, t = options.editorTab] { app.Frmfsd().SSTab1.SetTab(t); });
            f.Command17.Click();
          }
          if (options.dialog == "labour") f.Command10.Click();
          if (options.dialog == "hourly") host.ShowModal(app.Frmrgdj());
          if (options.dialog == "reverse") {
            // 反查 on 乙类工, which nearly every quota uses.
            ui::Grid& g = f.MaterialPriceGrid();
            for (int r = 1; r < g.Rows(); ++r)
              if (std::atoi(g.TextMatrix(r, prices::mat::Code).c_str()) == 2) g.SetRowCol(r, 1);
            f.Command16.Click();
          }
          if (options.calculatorTab >= 0) {
            QTimer::singleShot(800, [&, tab = options.calculatorTab] {
              QWidget* win = nullptr;
              for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == "frmcldjjs") win = w;
              if (!win) return;
              // The row of 粗砂 for freight, of 水泥 for the original price.
              const int code = tab == 3 ? 285 : 350;
              if (auto* grid = win->findChild<gui::GridView*>("VSFlexGrid1")) {
                const ui::Grid& g = *grid->grid();
                for (int r = 2; r < g.Rows(); ++r) {
                  if (std::atoi(g.TextMatrix(r, prices::dlv::Code).c_str()) != code) continue;
                  gui::GridModel* m = grid->gridModel();
                  const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(1));
                  Click(grid->viewport(), grid->visualRect(idx).center());
                }
              }
              if (auto* tabs = win->findChild<QWidget*>("SSTab1")->findChild<QTabBar*>())
                Click(tabs, tabs->tabRect(tab).center());
              auto* tree = win->findChild<QTreeWidget*>("TreeView1");
              if (tab != 1 || !tree) return;
              const auto found = tree->findItems("2-4,", Qt::MatchStartsWith | Qt::MatchRecursive);
              if (!found.isEmpty()) Click(tree->viewport(), tree->visualItemRect(found.front()).center());
            });
            f.Command9.Click();
          }
          // The price file tab with the example unit price file opened.
          if (tab == 3) {
            const auto file = (app.Frmzhuct().ProgramFolder() / "示例文件夹" / "示例单价.gdj").u8string();
            f.OpenPriceFile(std::string(file.begin(), file.end()));
          }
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
