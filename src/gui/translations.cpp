#include "gui/translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace gui {

namespace {

// A file dialog's columns of size, type and date in the default locale: Qt
// writes them in the system's, and has no Chinese word for a folder.
class LocaleColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == 0)
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QLocale locale;
    switch (index.column()) {
      case 1:
        return files->isDir(source) ? QString() : locale.formattedDataSize(files->size(source));
      case 2:
        if (files->isDir(source)) return QStringLiteral("文件夹");
        break;
      case 3:
        return locale.toString(files->lastModified(source), QLocale::ShortFormat);
      default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Gives every file dialog of Qt's own that shows up those columns, the ones
// Qt's print dialog opens included. A desktop's native dialog shows none.
class FileDialogColumns : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !dialog->proxyModel())
        dialog->setProxyModel(new LocaleColumns(dialog));
    return false;
  }
};

}  // namespace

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

void UseChineseLocale() {
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  static bool watching = false;
  if (watching || !QCoreApplication::instance()) return;
  // The application owns the filter from here on.
  QCoreApplication::instance()->installEventFilter(new FileDialogColumns(QCoreApplication::instance()));
  watching = true;
}

}  // namespace gui
