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

struct Command {
  const char* word;   // the command's word (新建, 打开 …)
  const char* theme;  // freedesktop icon name, or null
  const char* own;    // our drawing under data/pictures, or null
  int standard;       // QStyle::StandardPixmap as a last resort, or -1
};

// The desktop's pictures of the commands: what a window names by a command's
// word, and what a button without a picture of its own shows for its words.
constexpr Command kCommands[] = {
    {"新建", "document-new", nullptr, QStyle::SP_FileIcon},
    {"打开", "document-open", nullptr, QStyle::SP_DialogOpenButton},
    {"保存", "document-save", nullptr, QStyle::SP_DialogSaveButton},
    {"打印", "document-print", nullptr, -1},
    {"预览", "document-print-preview", nullptr, QStyle::SP_FileDialogContentsView},
    {"剪切", "edit-cut", nullptr, -1},
    {"复制", "edit-copy", nullptr, -1},
    {"粘贴", "edit-paste", nullptr, -1},
    {"插入行", "list-add", nullptr, -1},
    {"删除行", "list-remove", nullptr, -1},
    {"调整", nullptr, "quota-adjust", -1},
    {"组合", nullptr, "quota-combine", -1},
    {"费用", nullptr, "other-fees", -1},
    {"乘单价", nullptr, "price-times-quantity", -1},
    {"计算器", "accessories-calculator", nullptr, -1},
    {"隐藏", nullptr, "rows-hide", -1},
    {"显示1", nullptr, "rows-show", -1},
    {"显示", nullptr, "rows-show-all", -1},
    {"分析器", nullptr, "analyser", -1},
    {"临时模块", nullptr, "module", -1},
    {"撤消", "edit-undo", nullptr, QStyle::SP_ArrowBack},
    {"恢复", "edit-redo", nullptr, QStyle::SP_ArrowForward},
    {"输入法", "preferences-desktop-keyboard", nullptr, -1},
    {"扩展", nullptr, "task-pane", -1},
    {"属性", "document-properties", nullptr, -1},
    {"项目", nullptr, "item-add", -1},
    {"定额", nullptr, "quota-add", -1},
    {"费率", nullptr, "fee-rate", -1},
    {"单价", nullptr, "unit-price", -1},
    {"计算", nullptr, "calculate", -1},
    {"报表", nullptr, "report", -1},
    {"补充", nullptr, "quota-supplement", -1},
    {"帮助", "help-contents", nullptr, QStyle::SP_DialogHelpButton},
};

// The standard pictures a window may name as the last resort.
int StandardPicture(const std::string& name) {
  if (name == "file") return QStyle::SP_FileIcon;
  if (name == "folder") return QStyle::SP_DirIcon;
  if (name == "folder-open") return QStyle::SP_DirOpenIcon;
  return -1;
}

QString OwnPath(const char* own) {
  LoadOwnPictures();
  return QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(own));
}

// A drawing that cannot be rendered (no SVG support installed) counts as none.
QIcon Usable(QIcon icon) {
  return !icon.isNull() && !icon.pixmap(16, 16).isNull() ? icon : QIcon();
}

QIcon IconOf(const char* theme, const char* own, int standard) {
  UseDesktopIconTheme();
  QIcon icon;
  if (theme) icon = Usable(QIcon::fromTheme(QLatin1String(theme)));
  if (icon.isNull() && own) icon = Usable(QIcon(OwnPath(own)));
  if (icon.isNull() && standard >= 0)
    icon = QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(standard));
  return icon;
}

const Command* FindCommand(const std::string& word) {
  for (const Command& c : kCommands)
    if (c.word == word) return &c;
  return nullptr;
}

const char* OrNull(const std::string& s) {
  return s.empty() ? nullptr : s.c_str();
}

QIcon IconOf(const ui::ImagePicture& p) {
  if (!p.command.empty()) return CommandIcon(p.command);
  return IconOf(OrNull(p.theme), OrNull(p.own), StandardPicture(p.standard));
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

QIcon PictureIcon(const ui::Form& form, const std::string& picture) {
  if (picture.empty()) return {};
  // A file may change while the program runs: read it as it is now.
  if (QString path = PicturePath(picture); !path.isEmpty()) return QIcon(path);
  return Remembered(Key(form.Name(), picture), [&] {
    const ui::ImagePicture* p = form.ImagePictureOf(picture);
    return p ? IconOf(*p) : QIcon();
  });
}

QIcon NodeIcon(const ui::Form& form, const std::string& picture,
               const std::string& selectedPicture) {
  if (picture.empty()) return {};
  return Remembered(Key(form.Name(), picture) + QChar(u'\n') + Q(selectedPicture), [&] {
    QIcon icon = PictureIcon(form, picture);
    const QIcon chosen = PictureIcon(form, selectedPicture);
    if (!chosen.isNull()) icon.addPixmap(chosen.pixmap(16, 16), QIcon::Selected);
    return icon;
  });
}

QString PictureSource(const ui::Form& form, const std::string& picture) {
  if (picture.empty()) return {};
  if (QString path = PicturePath(picture); !path.isEmpty()) return path;
  const ui::ImagePicture* p = form.ImagePictureOf(picture);
  if (!p) return {};
  if (p->command.empty()) return p->own.empty() ? QString() : OwnPath(p->own.c_str());
  const Command* c = FindCommand(p->command);
  return c && c->own ? OwnPath(c->own) : QString();
}

QIcon CommandIcon(const std::string& word) {
  if (word.empty()) return {};
  return Remembered(QStringLiteral("\n\n") + Q(word), [&] {
    const Command* c = FindCommand(word);
    return c ? IconOf(c->theme, c->own, c->standard) : QIcon();
  });
}

}  // namespace gui
