// dorvek, the enterprise quota compiler: its main window, shown maximised;
// closing it ends the program. It reads no command line and no settings.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "gui/qt_host.h"
#include "gui/translations.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/temp_files.h"
#include "quotabuilder/frmdorvek.h"

namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

int main(int argc, char** argv) {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("QT_QPA_PLATFORM")) {
    std::fputs(
        "dorvek：没有可用的图形显示。请在桌面会话中启动，或用虚拟显示运行：\n"
        "  xvfb-run -a build/bin/dorvek\n"
        "dorvek: no display is available. Start it in a desktop session, or under a\n"
        "virtual display: xvfb-run -a build/bin/dorvek\n",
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
