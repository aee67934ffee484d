#include "gui/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "dialog_script.h"
#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/guard.h"
#include "gui/translations.h"
#include "platform/vb.h"

namespace gui {
namespace {

// Presses the button with this text on the real message box, and remembers
// what the box showed.
struct BoxPresser {
  QString pressed;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title, text;
  void Arm(const QString& buttonText) {
    AnswerRealDialog<QMessageBox>([this, buttonText](QMessageBox& box) { Press(box, buttonText); });
  }
  void Press(QMessageBox& box, const QString& buttonText) {
    icon = box.icon();
    title = box.windowTitle();
    text = box.text();
    for (QAbstractButton* b : box.buttons()) {
      buttons << b->text();
      if (b->text() == buttonText) {
        pressed = buttonText;
        b->click();
      }
    }
    if (pressed.isEmpty()) box.reject();
  }
};

TEST(QtHost, MessageBoxesShowChineseButtonsAndReturnTheAnswer) {
  struct Case {
    ui::MsgButtons buttons;
    ui::MsgIcon icon;
    const char* press;
    ui::MsgAnswer expected;
    QMessageBox::Icon qtIcon;
    QStringList shown;
  } cases[] = {
      {ui::MsgButtons::YesNoCancel,
       ui::MsgIcon::Exclamation,
       "否(&N)",
       ui::MsgAnswer::No,
       QMessageBox::Warning,
       {"是(&Y)", "否(&N)", "取消"}},
      {ui::MsgButtons::YesNo,
       ui::MsgIcon::Question,
       "是(&Y)",
       ui::MsgAnswer::Yes,
       QMessageBox::Question,
       {"是(&Y)", "否(&N)"}},
      {ui::MsgButtons::OK,
       ui::MsgIcon::Information,
       "确定",
       ui::MsgAnswer::OK,
       QMessageBox::Information,
       {"确定"}},
      {ui::MsgButtons::OKCancel,
       ui::MsgIcon::Critical,
       "取消",
       ui::MsgAnswer::Cancel,
       QMessageBox::Critical,
       {"确定", "取消"}},
      {ui::MsgButtons::RetryCancel,
       ui::MsgIcon::Critical,
       "重试(&R)",
       ui::MsgAnswer::Retry,
       QMessageBox::Critical,
       {"重试(&R)", "取消"}},
      // Closing the box without a button is Cancel where there is one.
      {ui::MsgButtons::YesNoCancel,
       ui::MsgIcon::Question,
       "",
       ui::MsgAnswer::Cancel,
       QMessageBox::Question,
       {"是(&Y)", "否(&N)", "取消"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    QtHost host;
    BoxPresser presser;
    presser.Arm(QString::fromUtf8(c.press));
    const ui::MsgAnswer answer =
        host.MsgBox("是否保存对项目的修改？", c.buttons, c.icon, "信息提示");
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(presser.icon, c.qtIcon);
    EXPECT_EQ(presser.title, QStringLiteral("信息提示"));
    EXPECT_EQ(presser.text, QStringLiteral("是否保存对项目的修改？"));
    QStringList shown = presser.buttons;
    std::sort(shown.begin(), shown.end());
    QStringList expected = c.shown;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
  }
}

// No message box cuts its title or its text: each title the program gives
// its boxes reads whole in the title bar, over a text as short as
// "错误的符号" and over a long one, and the text shows every line.
TEST(QtHost, MessageBoxesShowTheirTitlesAndTextsWhole) {
  const char* const titles[] = {"问题提示", "信息提示", "出错提示", "错误提示 ", "单价问题",
                                "定额信息", "其他信息", "",
                                // A fee-rate file's line that failed to read titles its message.
                                "土方工程,.5,.8,0,0,0,0,1.3,0,0,0,0,4,0,4"};
  const char* const prompts[] = {
      "错误的符号",
      "共有2种工程类别未输入费率，措施费、现场经费和间接费将按零值计算：\r\n    1  土方工程\r\n"
      "    4  混凝土工程\r\n\r\n按是继续计算、否则输入费率后计算。"};
  for (const char* title : titles) {
    for (const char* prompt : prompts) {
      SCOPED_TRACE(std::string(title) + " / " + prompt);
      QtHost host;
      int width = 0, labelHeight = 0, labelNeeds = 0;
      QString shownTitle;
      AnswerRealDialog<QMessageBox>([&](QMessageBox& box) {
        shownTitle = box.windowTitle();
        width = box.width();
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
          labelHeight = label->height();
          labelNeeds = label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                  : label->sizeHint().height();
        }
        box.accept();
      });
      host.MsgBox(prompt, ui::MsgButtons::OK, ui::MsgIcon::Information, title);
      EXPECT_EQ(shownTitle, QString::fromUtf8(title));
      const int screen = QApplication::primaryScreen()->availableGeometry().width();
      EXPECT_GE(width, std::min(TitleBarWidth(QString::fromUtf8(title)), screen));
      EXPECT_GE(labelHeight, labelNeeds);
      EXPECT_GT(labelNeeds, 0);
    }
  }
}

// Qt's own dialogs speak the interface's language: the save dialog the host
// shows reads 查找范围 and 文件名, not "Look in" and "File name".
TEST(QtHost, TheFileDialogSpeaksChinese) {
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_zh_CN.qm")))
    GTEST_SKIP() << "Qt's Chinese translations are not installed (scripts/deps)";
  ASSERT_TRUE(UseChineseTranslations());
  QtHost host;
  QStringList words;
  AnswerRealDialog<QFileDialog>([&](QFileDialog& dialog) {
    for (const QLabel* l : dialog.findChildren<QLabel*>()) words << l->text();
    for (const QTreeView* v : dialog.findChildren<QTreeView*>())
      for (int c = 0; c < v->model()->columnCount(); ++c)
        words << v->model()->headerData(c, Qt::Horizontal).toString();
    dialog.reject();
  });
  ui::FileDialogOptions options;
  options.title = "另存为";
  options.filter = "项目文件(*.qel)|*.qel";
  EXPECT_FALSE(host.SaveFile(options).has_value());
  const QString all = words.join(u'|');
  for (const char* word : {"查找范围", "文件名", "文件类型", "名称", "修改日期"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(word))) << word << " not in " << all.toStdString();
  for (const char* english : {"Look in", "File name", "Files of type", "Date Modified"})
    EXPECT_FALSE(all.contains(QLatin1String(english))) << all.toStdString();
}

// Whatever the system's locale (the tests run under C.UTF-8), Qt's file
// dialog shows a folder's type, a file's size and the dates in Chinese, in
// the open and save dialogs and in the folder browser alike.
TEST(QtHost, TheFileDialogsShowTypesSizesAndDatesInChinese) {
  UseChineseLocale();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("子文件夹")));
  QFile file(dir.filePath(QStringLiteral("说明.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("hello world");
  file.close();
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  const QString folderDate =
      chinese.toString(QFileInfo(dir.filePath(QStringLiteral("子文件夹"))).lastModified(),
                       QLocale::ShortFormat);
  enum class Ask { Open, Save, Folder };
  for (Ask ask : {Ask::Open, Ask::Save, Ask::Folder}) {
    SCOPED_TRACE(static_cast<int>(ask));
    QtHost host;
    std::map<QString, QStringList> rows;
    AnswerRealDialog<QFileDialog>([&](QFileDialog& d) {
      QAbstractProxyModel* model = d.proxyModel();
      ASSERT_NE(model, nullptr);
      auto* files = d.findChild<QFileSystemModel*>();
      ASSERT_NE(files, nullptr);
      const QModelIndex root = model->mapFromSource(files->index(dir.path()));
      const int expected = ask == Ask::Folder ? 1 : 2;
      // The folder is read in the background.
      for (int i = 0; i < 100 && model->rowCount(root) < expected; ++i) QTest::qWait(50);
      QTest::qWait(200);  // and the details of each entry after it
      for (int r = 0; r < model->rowCount(root); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << model->index(r, c, root).data().toString();
        rows[cells[0]] = cells;
      }
      d.reject();
    });
    ui::FileDialogOptions o;
    o.initialDir = dir.path().toStdString();
    if (ask == Ask::Open) host.OpenFile(o);
    if (ask == Ask::Save) host.SaveFile(o);
    if (ask == Ask::Folder) host.BrowseFolder("选择文件夹", o.initialDir);
    const QStringList folder = rows[QStringLiteral("子文件夹")];
    ASSERT_EQ(folder.size(), 4);
    EXPECT_EQ(folder[2], QStringLiteral("文件夹"));
    EXPECT_EQ(folder[3], folderDate);
    if (ask == Ask::Folder) continue;
    const QStringList text = rows[QStringLiteral("说明.txt")];
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text[1], QStringLiteral("11 字节"));
    EXPECT_FALSE(text[2].contains(QStringLiteral("document"))) << text[2].toStdString();
  }
}

// The real file dialogs, answered by typing the name into the name box (not
// by selecting it, which the box ignores while it has the focus).
TEST(QtHost, RealFileDialogsShowTitleFiltersAndFolderAndReturnTheNameTyped) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile existing(dir.filePath(QStringLiteral("示例.qel")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  struct Case {
    bool save;
    const char* typed;
  } cases[] = {{false, "示例.qel"}, {true, "新项目.qel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QtHost host;
    ui::FileDialogOptions o;
    o.title = c.save ? "保存项目" : "打开项目";
    o.filter = "项目文件(*.qel)|*.qel|所有文件(*.*)|*.*";
    o.initialDir = dir.path().toStdString();
    QString title, folder;
    QStringList filters;
    AnswerRealDialog<QFileDialog>([&](QFileDialog& d) {
      title = d.windowTitle();
      filters = d.nameFilters();
      folder = d.directory().absolutePath();
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromUtf8(c.typed));
      static_cast<QDialog&>(d).accept();  // QFileDialog hides its accept
    });
    const auto path = c.save ? host.SaveFile(o) : host.OpenFile(o);
    EXPECT_EQ(title.toStdString(), o.title);
    EXPECT_EQ(filters, QtFilters(o.filter));
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir.filePath(QString::fromUtf8(c.typed)).toStdString());
  }
}

// A name typed without an extension into a save dialog with a default
// suffix comes back with it, from the real dialog and from a scripted answer
// alike; a name with an extension of its own keeps it.
TEST(QtHost, ASaveDialogAddsItsDefaultExtensionToANameTypedWithoutOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* typed;
    const char* returned;
  } cases[] = {{"cs", "cs.qel"}, {"北坡 整理", "北坡 整理.qel"}, {"cs.bak", "cs.bak"}};
  ui::FileDialogOptions o;
  o.filter = "橡岭土地整理(*.qel)|*.qel|all files(*.*)|*.*";
  o.initialDir = dir.path().toStdString();
  o.defaultExt = "qel";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string typed = dir.filePath(QString::fromUtf8(c.typed)).toStdString();
    const std::string returned = dir.filePath(QString::fromUtf8(c.returned)).toStdString();
    {
      QtHost host;
      AnswerRealDialog<QFileDialog>([&](QFileDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromUtf8(c.typed));
        static_cast<QDialog&>(d).accept();
      });
      EXPECT_EQ(host.SaveFile(o), std::optional<std::string>(returned));
    }
    QtHost host;
    DialogScript script(host);
    script.SaveFile(typed);
    EXPECT_EQ(host.SaveFile(o), std::optional<std::string>(returned));
  }
}

// What the dialogs remember goes into the run's own folders, never into the
// home of the person running the tests.
TEST(QtHost, TestRunsKeepQtsSettingsOutOfTheUsersHome) {
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  const QString realHome = QDir(QString::fromLocal8Bit(user->pw_dir)).absolutePath() + u'/';
  if ((QDir::tempPath() + u'/').startsWith(realHome))
    GTEST_SKIP() << "the temporary folder lies in the home folder";
  for (auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                        QStandardPaths::GenericCacheLocation, QStandardPaths::HomeLocation}) {
    const QString path = QDir(QStandardPaths::writableLocation(location)).absolutePath() + u'/';
    SCOPED_TRACE(path.toStdString());
    EXPECT_FALSE(path.startsWith(realHome));
  }
}

TEST(QtHost, DialogFiltersBecomeQtNameFilters) {
  struct Case {
    const char* vb;
    QStringList qt;
  } cases[] = {
      {"项目文件(*.qel)|*.qel|所有文件(*.*)|*.*",
       {QStringLiteral("项目文件 (*.qel)"), QStringLiteral("所有文件 (*.*)")}},
      {"文本|*.txt;*.csv", {QStringLiteral("文本 (*.txt *.csv)")}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vb);
    EXPECT_EQ(QtFilters(c.vb), c.qt);
  }
}

class Dialog : public ui::Form {
 public:
  Dialog() : ui::Form("frmDialog") {
    SetCaption("对话框");
    Move(0, 0, 3000, 2000);
    Timer1.SetInterval(20);
    Timer1.Tick.connect([this] {
      if (++ticks == 3) Hide();
    });
  }
  ui::Timer Timer1{*this, "Timer1"};
  int ticks = 0;
};

TEST(QtHost, ModalShowRunsTimersAndReturnsWhenTheFormHides) {
  QtHost host;
  Dialog form;
  host.ShowModal(form);  // the third tick hides it
  EXPECT_EQ(form.ticks, 3);
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(form.IsLoaded());
  ASSERT_NE(host.ViewOf(form), nullptr);
  EXPECT_FALSE(host.ViewOf(form)->window()->isVisible());
  EXPECT_TRUE(host.Unload(form));
  EXPECT_FALSE(form.IsLoaded());
}

TEST(QtHost, ClosingTheWindowAsksTheFormAndMayBeRefused) {
  struct Case {
    bool refuse;
    bool loadedAfter;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    QtHost host;
    Dialog form;
    std::vector<ui::UnloadMode> modes;
    form.QueryUnload.connect([&](bool& cancel, ui::UnloadMode mode) {
      modes.push_back(mode);
      cancel = c.refuse;
    });
    host.Show(form);
    ASSERT_NE(host.ViewOf(form), nullptr);
    host.ViewOf(form)->window()->close();
    EXPECT_EQ(form.IsLoaded(), c.loadedAfter);
    EXPECT_EQ(modes, std::vector<ui::UnloadMode>{ui::UnloadMode::ControlMenu});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A window whose button, grid key and timer fail the first time they run.
class Failing : public ui::Form {
 public:
  Failing() : ui::Form("frmFailing") {
    SetCaption("出错");
    Move(0, 0, 4500, 3000);
    Command1.Move(120, 120, 1200, 375);
    Grid1.Move(120, 600, 4000, 1800);
    Grid1.grid.SetRows(3);
    Grid1.grid.SetCols(3);
    Command1.Click.connect([this] { Fail(clicks); });
    Grid1.grid.KeyDown.connect([this](int&, int) { Fail(keys); });
    Timer1.Tick.connect([this] { Fail(ticks); });
  }
  ui::CommandButton Command1{*this, "Command1"};
  ui::GridControl Grid1{*this, "Grid1"};
  ui::Timer Timer1{*this, "Timer1"};
  int clicks = 0, keys = 0, ticks = 0;

 private:
  static void Fail(int& count) {
    if (++count == 1) throw vb::RuntimeError("溢出");
  }
};

TEST(QtHost, AnErrorThatEscapesACommandIsToldAndTheProgramGoesOn) {
  QtHost host;
  Failing form;
  host.Show(form);
  FormView* view = host.ViewOf(form);
  ASSERT_NE(view, nullptr);
  DialogScript dialogs(host);
  const auto told = [&](const std::function<void()>& act) {
    dialogs.ForgetSeen();
    dialogs.Message(kCommandFailed, ui::MsgAnswer::OK);
    act();
    for (int i = 0; i < 200 && dialogs.Seen().empty(); ++i) QTest::qWait(10);
    dialogs.Verify();
    ASSERT_EQ(dialogs.Seen().size(), 1u);
    EXPECT_EQ(dialogs.Seen().front().title, "问题提示");
  };
  auto* button = qobject_cast<QAbstractButton*>(view->WidgetOf(form.Command1));
  ASSERT_NE(button, nullptr);
  told([&] { button->click(); });
  button->click();  // the window still works, without a word
  EXPECT_EQ(form.clicks, 2);
  QWidget* grid = view->WidgetOf(form.Grid1);
  ASSERT_NE(grid, nullptr);
  told([&] { QTest::keyClick(grid, Qt::Key_Down); });
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(form.keys, 2);
  told([&] { form.Timer1.SetInterval(10); });
  for (int i = 0; i < 100 && form.ticks < 2; ++i) QTest::qWait(10);
  EXPECT_GE(form.ticks, 2);
  form.Timer1.SetInterval(0);
  EXPECT_TRUE(host.Unload(form));
}

class Labelled : public ui::Form {
 public:
  Labelled() : ui::Form("frmLabelled") {
    Move(0, 0, 3000, 2000);
    Label1.Move(100, 100, 2000, 300);
    Label1.SetCaption("旧");
  }
  ui::Label Label1{*this, "Label1"};
};

// A batch holds the widgets until it ends; a message box in the middle of
// it shows over a window that has caught up, and the hold goes on after it.
TEST(QtHost, ABatchHoldsTheViewsUntilItEndsAndCatchesUpForADialog) {
  QtHost host;
  Labelled form;
  host.Show(form);
  auto* label = qobject_cast<QLabel*>(host.ViewOf(form)->WidgetOf(form.Label1));
  ASSERT_NE(label, nullptr);
  host.BeginViewBatch();
  host.BeginViewBatch();  // nested: the outer one decides
  form.Label1.SetCaption("一");
  EXPECT_EQ(label->text(), QStringLiteral("旧"));
  QString underTheBox;
  QTimer::singleShot(0, [&] {
    underTheBox = label->text();
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  host.MsgBox("继续？", ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
  EXPECT_EQ(underTheBox, QStringLiteral("一"));
  form.Label1.SetCaption("二");
  host.EndViewBatch();
  EXPECT_EQ(label->text(), QStringLiteral("一"));
  host.EndViewBatch();
  EXPECT_EQ(label->text(), QStringLiteral("二"));
  host.Unload(form);
}

// A dialog answerer that lets the form's timer tick inside every dialog and
// modal window, as Qt would while they wait.
class TickingAnswerer : public DialogAnswerer {
 public:
  TickingAnswerer(QtHost& host, ui::Timer& timer) : host_(host), timer_(timer) {}
  DialogReply Answer(const DialogRequest&) override {
    Tick(host_, timer_);
    return {};
  }
  void ModalShown(ui::Form& form) override {
    Tick(host_, timer_);
    host_.Hide(form);
  }

 private:
  QtHost& host_;
  ui::Timer& timer_;
};

class Ticking : public ui::Form {
 public:
  explicit Ticking(const char* name) : ui::Form(name) {
    Move(0, 0, 3000, 2000);
    Command1.Move(100, 100, 1200, 375);
    Command1.SetCaption("计算");
  }
  ui::CommandButton Command1{*this, "Command1"};
  ui::Timer Timer1{*this, "Timer1"};
  ui::Menu yyjcd{*this, "yyjcd", "右键菜单"};
  ui::Menu yjfuzh{yyjcd, "yjfuzh", "复制(&C)"};
};

// Every wait of the host, the real message box and every action of the
// person hold a command: a tick that comes there is not at rest, and the
// command is over when they return. A tick of the timer between commands is.
TEST(QtHost, TicksInsideEveryWaitAndActionAreNotAtRest) {
  QtHost host;
  Ticking form("frmTicking");
  Ticking modal("frmModal");
  std::vector<bool> atRest;
  form.Timer1.Tick.connect([&] { atRest.push_back(host.TickAtRest()); });
  host.Show(form);
  TickingAnswerer answerer(host, form.Timer1);
  host.SetAnswerer(&answerer);
  const struct {
    const char* wait;
    std::function<void()> run;
  } waits[] = {
      {"message box", [&] { host.MsgBox("出错", ui::MsgButtons::OK, ui::MsgIcon::None, "提示"); }},
      {"input box", [&] { host.InputBox("行数", "输入", ""); }},
      {"open dialog", [&] { host.OpenFile({}); }},
      {"save dialog", [&] { host.SaveFile({}); }},
      {"folder", [&] { host.BrowseFolder("文件夹", ""); }},
      {"colour", [&] { host.ChooseColour(0); }},
      {"font", [&] { host.ChooseFont({}); }},
      {"printer set-up", [&] { host.PrinterSetup(); }},
      {"printer dialog", [&] { host.PrintDialog(""); }},
      {"pop-up menu", [&] { host.PopupMenu(form, form.yyjcd); }},
      {"modal form", [&] { host.ShowModal(modal); }},
      {"DoEvents",
       [&] {
         QTimer::singleShot(0, [&] { Tick(host, form.Timer1); });
         host.DoEvents();
       }},
      {"real message box",
       [&] {
         host.SetAnswerer(nullptr);
         AnswerRealDialog<QMessageBox>([&](QMessageBox& box) {
           Tick(host, form.Timer1);
           box.accept();
         });
         host.MsgBox("出错", ui::MsgButtons::OK, ui::MsgIcon::None, "提示");
         host.SetAnswerer(&answerer);
       }},
      {"a click on a button",
       [&] {
         form.Command1.Click.connect([&] { Tick(host, form.Timer1); });
         auto* button = qobject_cast<QAbstractButton*>(host.ViewOf(form)->WidgetOf(form.Command1));
         ASSERT_NE(button, nullptr);
         QTest::mouseClick(button, Qt::LeftButton);
         form.Command1.Click.clear();
       }},
  };
  for (const auto& w : waits) {
    SCOPED_TRACE(w.wait);
    atRest.clear();
    w.run();
    EXPECT_EQ(atRest, std::vector<bool>{false});
    EXPECT_FALSE(host.CommandUnderWay());
  }
  host.SetAnswerer(nullptr);
  atRest.clear();
  form.Timer1.SetInterval(5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return atRest.size() >= 2; }, 5000));
  form.Timer1.SetInterval(0);
  EXPECT_EQ(atRest, std::vector<bool>(atRest.size(), true));
  host.Unload(modal);
  host.Unload(form);
}

}  // namespace
}  // namespace gui
