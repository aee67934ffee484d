// The views need a QApplication; the tests run on the offscreen platform,
// each run in folders of its own, under a watchdog for dialogs left unanswered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dialog_script.h"
#include "gui/translations.h"

namespace {

// Qt keeps the file dialogs' history, font caches and the like under the
// user's folders, and the program its settings and program folder: a run
// gets its own, so that nothing of the person running the tests is read or
// written, and parallel runs do not share them.
void UseOwnFolders(const QTemporaryDir& home) {
  const QString root = home.path();
  const struct {
    const char* variable;
    const char* folder;
  } folders[] = {{"HOME", "home"},           {"XDG_CONFIG_HOME", "config"},
                 {"XDG_DATA_HOME", "data"},  {"XDG_CACHE_HOME", "cache"},
                 {"XDG_RUNTIME_DIR", "run"}, {"QELMO_HOME", "program"}};
  for (const auto& f : folders) {
    const QString path = root + u'/' + QString::fromLatin1(f.folder);
    QDir().mkpath(path);
    qputenv(f.variable, QFile::encodeName(path));
  }
  QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qelmo-gui-test-XXXXXX"));
  if (!home.isValid()) return 2;
  UseOwnFolders(home);
  QApplication app(argc, argv);
  // The programs' own default locale: nothing a window shows or a file
  // holds may change with it.
  gui::UseChineseLocale();
  ::testing::InitGoogleTest(&argc, argv);
  // Far above any answered dialog's life, far below ctest's limit.
  gui::DialogWatchdog watchdog(60000);
  return RUN_ALL_TESTS();
}
