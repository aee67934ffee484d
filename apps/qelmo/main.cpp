// The program: the splash first; it opens the main window on its first tick.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/app.h"
#include "gui/qt_host.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/temp_files.h"
#include "start_program.h"

namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

int main(int argc, char** argv) {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("QT_QPA_PLATFORM")) {
    // A start that did not happen fails, so that scripts and launchers see it.
    std::fputs(
        "橡岭土地整理 qelmo：没有可用的图形显示。请在桌面会话中启动，或用虚拟显示运行：\n"
        "  xvfb-run -a build/bin/qelmo [项目文件.qel]\n"
        "qelmo: no display is available. Start it in a desktop session, or under a\n"
        "virtual display: xvfb-run -a build/bin/qelmo [project.qel]\n",
        stderr);
    return EXIT_FAILURE;
  }
  // The whole argument text is one project path, blanks and all.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }

  QApplication qapp(argc, argv);
  // What a run that was killed while it saved or exported left behind.
  textfile::RemoveLeftoversAtStart(platform::ProgramPath(),
                                   platform::SettingsStore::ForUser().Folder());
  gui::QtHost host;
  App app(host);
  gui::StartProgram(qapp, host, app, commandLine);
  return qapp.exec();
}
