#include "gui/pictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
#include <functional>

#include "gui/convert.h"

// The drawings live in a static library, where nothing would pull them in.
static void LoadOwnPictures() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(pictures);
    return true;
  }();
  (void)loaded;
}

namespace gui {

namespace {

struct Picture {
  const char* form;   // the window whose image list holds it; null: any window
  const char* key;    // the model's name of the picture; null: known by word only
  const char* word;   // the command's word on a button without a picture key
  const char* theme;  // freedesktop icon name, or null
  const char* own;    // our drawing under data/pictures, or null
  int standard;       // QStyle::StandardPixmap as a last resort, or -1
};

// The main window's image lists: imlToolbarIcons for Toolbar1 and
// ImageList1 for Toolbar2, in the order of their buttons; ImageList2 for the
// side panel and the status bar.
constexpr Picture kPictures[] = {
    {"frmzhuct", "imlToolbarIcons:1", "新建", "document-new", nullptr, QStyle::SP_FileIcon},
    {"frmzhuct", "imlToolbarIcons:2", "打开", "document-open", nullptr,
     QStyle::SP_DialogOpenButton},
    {"frmzhuct", "imlToolbarIcons:3", "保存", "document-save", nullptr,
     QStyle::SP_DialogSaveButton},
    {"frmzhuct", "imlToolbarIcons:4", "打印", "document-print", nullptr, -1},
    {"frmzhuct", "imlToolbarIcons:5", "预览", "document-print-preview", nullptr,
     QStyle::SP_FileDialogContentsView},
    {"frmzhuct", "imlToolbarIcons:6", "剪切", "edit-cut", nullptr, -1},
    {"frmzhuct", "imlToolbarIcons:7", "复制", "edit-copy", nullptr, -1},
    {"frmzhuct", "imlToolbarIcons:8", "粘贴", "edit-paste", nullptr, -1},
    {"frmzhuct", "imlToolbarIcons:9", "插入行", "list-add", nullptr, -1},
    {"frmzhuct", "imlToolbarIcons:10", "删除行", "list-remove", nullptr, -1},
    {"frmzhuct", "imlToolbarIcons:11", "调整", nullptr, "quota-adjust", -1},
    {"frmzhuct", "imlToolbarIcons:12", "组合", nullptr, "quota-combine", -1},
    {"frmzhuct", "imlToolbarIcons:13", "费用", nullptr, "other-fees", -1},
    {"frmzhuct", "imlToolbarIcons:14", "乘单价", nullptr, "price-times-quantity", -1},
    {"frmzhuct", "imlToolbarIcons:15", "计算器", "accessories-calculator", nullptr, -1},
    {"frmzhuct", "imlToolbarIcons:16", "隐藏", nullptr, "rows-hide", -1},
    {"frmzhuct", "imlToolbarIcons:17", "显示1", nullptr, "rows-show", -1},
    {"frmzhuct", "imlToolbarIcons:18", "显示", nullptr, "rows-show-all", -1},
    {"frmzhuct", "imlToolbarIcons:19", "分析器", nullptr, "analyser", -1},
    {"frmzhuct", "imlToolbarIcons:20", "临时模块", nullptr, "module", -1},
    {"frmzhuct", "imlToolbarIcons:21", "撤消", "edit-undo", nullptr, QStyle::SP_ArrowBack},
    {"frmzhuct", "imlToolbarIcons:22", "恢复", "edit-redo", nullptr, QStyle::SP_ArrowForward},
    {"frmzhuct", "imlToolbarIcons:23", "输入法", "preferences-desktop-keyboard", nullptr, -1},
    {"frmzhuct", "imlToolbarIcons:24", "扩展", nullptr, "task-pane", -1},
    {"frmzhuct", "ImageList1:1", "属性", "document-properties", nullptr, -1},
    {"frmzhuct", "ImageList1:2", "项目", nullptr, "item-add", -1},
    {"frmzhuct", "ImageList1:3", "定额", nullptr, "quota-add", -1},
    {"frmzhuct", "ImageList1:4", "费率", nullptr, "fee-rate", -1},
    {"frmzhuct", "ImageList1:5", "单价", nullptr, "unit-price", -1},
    {"frmzhuct", "ImageList1:6", "计算", nullptr, "calculate", -1},
    {"frmzhuct", "ImageList1:7", "报表", nullptr, "report", -1},
    {"frmzhuct", "ImageList1:8", "补充", nullptr, "quota-supplement", -1},
    {"frmzhuct", "ImageList2:1", nullptr, "folder", nullptr, QStyle::SP_DirIcon},
    {"frmzhuct", "ImageList2:2", nullptr, "folder-open", nullptr, QStyle::SP_DirOpenIcon},
    {"frmzhuct", "ImageList2:3", nullptr, "text-x-generic", nullptr, QStyle::SP_FileIcon},
    {"frmzhuct", "ImageList2:4", nullptr, "text-x-generic", nullptr, QStyle::SP_FileIcon},
    {"frmzhuct", "ImageList2:9", nullptr, nullptr, "quantity-link", -1},
    // The project tree: root, text rows, the three levels, quota rows.
    {"frmzhuct", "ImageList3:1", nullptr, nullptr, "tree-project", -1},
    {"frmzhuct", "ImageList3:2", nullptr, nullptr, "tree-project", -1},
    {"frmzhuct", "ImageList3:3", nullptr, nullptr, "tree-heading", -1},
    {"frmzhuct", "ImageList3:4", nullptr, nullptr, "tree-heading", -1},
    {"frmzhuct", "ImageList3:5", nullptr, nullptr, "tree-level1", -1},
    {"frmzhuct", "ImageList3:6", nullptr, nullptr, "tree-level1", -1},
    {"frmzhuct", "ImageList3:7", nullptr, nullptr, "tree-level2", -1},
    {"frmzhuct", "ImageList3:8", nullptr, nullptr, "tree-level2", -1},
    {"frmzhuct", "ImageList3:9", nullptr, nullptr, "tree-level3", -1},
    {"frmzhuct", "ImageList3:10", nullptr, nullptr, "tree-level3", -1},
    {"frmzhuct", "ImageList3:11", nullptr, nullptr, "tree-level4", -1},
    {"frmzhuct", "ImageList3:12", nullptr, nullptr, "tree-level4", -1},
    {"frmzhuct", "ImageList3:13", nullptr, nullptr, "tree-quota", -1},
    {"frmzhuct", "ImageList3:14", nullptr, nullptr, "tree-quota", -1},
    // The quarry quota tree of the material price calculator: root, chapters, sections.
    {"frmcldjjs", "ImageList1:1", nullptr, nullptr, "tree-project", -1},
    {"frmcldjjs", "ImageList1:2", nullptr, nullptr, "tree-project", -1},
    {"frmcldjjs", "ImageList1:3", nullptr, nullptr, "tree-heading", -1},
    {"frmcldjjs", "ImageList1:4", nullptr, nullptr, "tree-heading", -1},
    {"frmcldjjs", "ImageList1:5", nullptr, nullptr, "tree-level1", -1},
    {"frmcldjjs", "ImageList1:6", nullptr, nullptr, "tree-level1", -1},
    // The adjustment dialog's button that shows every labour and material.
    {"frmdetz", "showall", nullptr, nullptr, "resources-show-all", -1},
    {"frmzhuct", "collapse", nullptr, nullptr, "collapse", -1},
    {"frmAbout", "about", nullptr, nullptr, "about", -1},
    {"frmzhuct", "expand", nullptr, nullptr, "expand", -1},
    {nullptr, nullptr, "帮助", "help-contents", nullptr, QStyle::SP_DialogHelpButton},
};

QString OwnPath(const char* own) {
  LoadOwnPictures();
  return QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(own));
}

// A drawing that cannot be rendered (no SVG support installed) counts as none.
QIcon Usable(QIcon icon) {
  return !icon.isNull() && !icon.pixmap(16, 16).isNull() ? icon : QIcon();
}

QIcon IconOf(const Picture& p) {
  UseDesktopIconTheme();
  QIcon icon;
  if (p.theme) icon = Usable(QIcon::fromTheme(QLatin1String(p.theme)));
  if (icon.isNull() && p.own) icon = Usable(QIcon(OwnPath(p.own)));
  if (icon.isNull() && p.standard >= 0)
    icon = QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(p.standard));
  return icon;
}

const Picture* Find(const std::string& form, const std::string& picture) {
  for (const Picture& p : kPictures)
    if (p.key && p.key == picture && (!p.form || p.form == form)) return &p;
  return nullptr;
}

}  // namespace

void UseDesktopIconTheme() {
  static bool done = false;
  if (done) return;
  done = true;
  // The offscreen display searches no system folder at all.
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& dir :
       QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                 QStandardPaths::LocateDirectory)) {
    if (!paths.contains(dir)) paths << dir;
  }
  QIcon::setThemeSearchPaths(paths);
  // Outside a desktop session Qt knows no theme but the bare fallback one;
  // the common theme, where installed, has the usual commands.
  const QString theme = QIcon::themeName();
  if (!theme.isEmpty() && theme != QStringLiteral("hicolor")) return;
  for (const QString& dir : paths) {
    if (QFileInfo::exists(dir + QStringLiteral("/Adwaita/index.theme"))) {
      QIcon::setThemeName(QStringLiteral("Adwaita"));
      return;
    }
  }
}

namespace {

// Every picture is made once for the program's life: a drawing is read,
// checked and rendered on its first use only, and every tree node, button
// and entry that shows it shares the one icon (and its rendered pixmaps).
QHash<QString, QIcon>& MadeIcons() {
  // Icons must go with the application that drew them, not at exit.
  static auto* made = [] {
    qAddPostRoutine([] { MadeIcons().clear(); });
    return new QHash<QString, QIcon>;
  }();
  return *made;
}

QIcon Remembered(const QString& key, const std::function<QIcon()>& make) {
  QHash<QString, QIcon>& made = MadeIcons();
  auto it = made.constFind(key);
  if (it == made.constEnd()) it = made.insert(key, make());
  return *it;
}

QString Key(const std::string& a, const std::string& b) {
  return Q(a) + QChar(u'\n') + Q(b);
}

}  // namespace

QIcon PictureIcon(const std::string& form, const std::string& picture) {
  if (picture.empty()) return {};
  // A file may change while the program runs: read it as it is now.
  if (QString path = PicturePath(picture); !path.isEmpty()) return QIcon(path);
  return Remembered(Key(form, picture), [&] {
    const Picture* p = Find(form, picture);
    return p ? IconOf(*p) : QIcon();
  });
}

QIcon NodeIcon(const std::string& form, const std::string& picture,
               const std::string& selectedPicture) {
  if (picture.empty()) return {};
  return Remembered(Key(form, picture) + QChar(u'\n') + Q(selectedPicture), [&] {
    QIcon icon = PictureIcon(form, picture);
    const QIcon chosen = PictureIcon(form, selectedPicture);
    if (!chosen.isNull()) icon.addPixmap(chosen.pixmap(16, 16), QIcon::Selected);
    return icon;
  });
}

QString PictureSource(const std::string& form, const std::string& picture) {
  if (picture.empty()) return {};
  if (QString path = PicturePath(picture); !path.isEmpty()) return path;
  const Picture* p = Find(form, picture);
  return p && p->own ? OwnPath(p->own) : QString();
}

QIcon CommandIcon(const std::string& word) {
  if (word.empty()) return {};
  return Remembered(QStringLiteral("\n\n") + Q(word), [&] {
    for (const Picture& p : kPictures)
      if (p.word && p.word == word) return IconOf(p);
    return QIcon();
  });
}

}  // namespace gui
