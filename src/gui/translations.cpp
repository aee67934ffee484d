#include "gui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace gui {

bool UseChineseTranslations() {
  static bool loaded = false;
  if (loaded || !QCoreApplication::instance()) return loaded;
  // Qt's own folder, else one beside the program (a copy shipped with it).
  const QStringList folders = {
      QLibraryInfo::path(QLibraryInfo::TranslationsPath),
      QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
  auto translator = std::make_unique<QTranslator>();
  for (const QString& folder : folders) {
    // qt_zh_CN gathers the modules' catalogues; qtbase alone has the dialogs.
    for (const QString& name : {QStringLiteral("qt_zh_CN"), QStringLiteral("qtbase_zh_CN")}) {
      if (!translator->load(name, folder)) continue;
      // The application owns it from here on.
      translator->setParent(QCoreApplication::instance());
      loaded = QCoreApplication::installTranslator(translator.release());
      return loaded;
    }
  }
  return false;
}

}  // namespace gui
