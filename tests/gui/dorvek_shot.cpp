// dorvek as it starts, for pictures of the real window:
//   dorvek_shot [--tab N] [--row R] [--dialog resource|combination|quota]
// --tab shows page N (from 0) after opening it (the combinations page opens
// the quotas first, as its dialog lists them); --row makes row R current;
// --dialog opens that row's dialog over the window. Then it waits until it
// is ended.

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "gui/qt_host.h"
#include "gui/translations.h"
#include "platform/paths.h"
#include "quotabuilder/frmdorvek.h"

int main(int argc, char** argv) {
  int tab = 0, row = -1;
  std::string dialog;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--tab") tab = std::atoi(argv[i + 1]);
    if (arg == "--row") row = std::atoi(argv[i + 1]);
    if (arg == "--dialog") dialog = argv[i + 1];
  }
  QApplication qapp(argc, argv);
  gui::UseChineseTranslations();
  gui::UseChineseLocale();
  gui::QtHost host;
  frmdorvek main(host, platform::ProgramPath());
  host.Show(main);
  QTimer::singleShot(300, [&] {
    if (tab == 2) {
      main.SSTab1.ClickTab(1);
      main.subdkwj();
    }
    main.SSTab1.ClickTab(tab);
    main.subdkwj();
    if (row < 1) return;
    ui::Grid& g = main.Grid(tab);
    g.SetRowCol(row, 2);
    g.SetTopRow(row > 5 ? row - 5 : 1);
    main.m.CurrentRow = static_cast<int16_t>(row);
    if (dialog == "resource") main.OpenResourceEditor();
    if (dialog == "combination") main.OpenCombinationDialog();
    if (dialog == "quota") main.OpenQuotaEditor();
  });
  return qapp.exec();
}
