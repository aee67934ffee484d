// dorvek, the enterprise quota compiler: its main window, shown maximised;
// closing it ends the program. It reads no command line and no settings.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "display_check.h"
#include "gui/qt_host.h"
#include "gui/translations.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/temp_files.h"
#include "quotabuilder/frmdorvek.h"

int main(int argc, char** argv) {
  if (const start::DisplayCheck check = start::CheckDisplay();
      check.state != start::DisplayState::Usable) {
    std::fputs(
        start::DisplayProblemText(check, "dorvek", "dorvek", "build/bin/dorvek", "build/bin/dorvek")
            .c_str(),
        stderr);
    return EXIT_FAILURE;
  }
  QApplication qapp(argc, argv);
  gui::UseChineseTranslations();
  gui::UseChineseLocale();
  // What a run that was killed while it saved left behind.
  textfile::RemoveLeftoversAtStart(platform::ProgramPath(),
                                   platform::SettingsStore::ForUser().Folder());
  gui::QtHost host;
  frmdorvek main(host, platform::ProgramPath());
  main.Unload.connect([&qapp](bool& cancel) {
    if (!cancel) QTimer::singleShot(0, &qapp, &QCoreApplication::quit);
  });
  host.Show(main);
  return qapp.exec();
}
