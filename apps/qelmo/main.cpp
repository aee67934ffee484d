// The program: the splash first; it opens the main window on its first tick.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/app.h"
#include "display_check.h"
#include "gui/qt_host.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/temp_files.h"
#include "start_program.h"

int main(int argc, char** argv) {
  // A start that did not happen fails, so that scripts and launchers see it;
  // Qt itself would abort on a display that does not answer.
  if (const start::DisplayCheck check = start::CheckDisplay();
      check.state != start::DisplayState::Usable) {
    std::fputs(
        start::DisplayProblemText(check, "橡岭土地整理 qelmo", "qelmo",
                                  "build/bin/qelmo [项目文件.qel]", "build/bin/qelmo [project.qel]")
            .c_str(),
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
