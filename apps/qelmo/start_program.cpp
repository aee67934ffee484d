#include "start_program.h"

#include <QApplication>
#include <QTimer>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "gui/qt_host.h"
#include "gui/translations.h"
#include "platform/paths.h"
#include "shell/frmqdct.h"
#include "shell/registry_settings.h"

namespace gui {

void StartProgram(QApplication& qapp, QtHost& host, App& app, const std::string& commandLine) {
  UseChineseTranslations();
  UseChineseLocale();
  frmzhuct& main = app.Frmzhuct();
  main.CommandLine = commandLine;
  main.AssociationHome = shell::UserDataHome();
  main.ProgramExecutable = platform::ExecutableFolder() / "qelmo";
  auto quit = [&qapp] { QTimer::singleShot(0, &qapp, &QCoreApplication::quit); };
  main.EndProgram = quit;
  main.Unload.connect([quit](bool& cancel) {
    if (!cancel) quit();
  });
  host.Show(app.Frmqdct());
}

}  // namespace gui
