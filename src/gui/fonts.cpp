#include "gui/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace gui {

namespace {

// The Windows Chinese faces: half-width ASCII, full-width ideographs.
const QStringList& DesignedFaces() {
  static const QStringList faces = {
      QStringLiteral("宋体"),    QStringLiteral("新宋体"),      QStringLiteral("SimSun"),
      QStringLiteral("NSimSun"), QStringLiteral("黑体"),        QStringLiteral("SimHei"),
      QStringLiteral("仿宋"),    QStringLiteral("仿宋_GB2312"), QStringLiteral("FangSong"),
      QStringLiteral("楷体"),    QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi")};
  return faces;
}

// Installed faces with the same widths, best first.
const QStringList& MonospacedCjkFaces() {
  static const QStringList faces = {
      QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Source Han Mono SC"),
      QStringLiteral("Sarasa Mono SC"), QStringLiteral("WenQuanYi Zen Hei Mono")};
  return faces;
}

const QString& InstalledSubstitute() {
  static const QString found = [] {
    for (const QString& face : MonospacedCjkFaces())
      if (QFontDatabase::hasFamily(face)) return face;
    return QString();
  }();
  return found;
}

}  // namespace

QString ScreenFamily(const QString& designed) {
  static QHash<QString, QString> chosen;
  if (auto it = chosen.constFind(designed); it != chosen.constEnd()) return *it;
  QString family = designed;
  if (DesignedFaces().contains(designed, Qt::CaseInsensitive) &&
      !QFontDatabase::hasFamily(designed) && !InstalledSubstitute().isEmpty())
    family = InstalledSubstitute();
  chosen.insert(designed, family);
  return family;
}

QString DesignedFamily(const QString& family) {
  if (!family.isEmpty() && family == InstalledSubstitute()) return DesignedFaces().front();
  return family;
}

}  // namespace gui
