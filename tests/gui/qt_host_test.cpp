#include "gui/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include "gui/form_view.h"
#include "gui/translations.h"

namespace gui {
namespace {

// Presses the button with this text on the message box once it is up, and
// remembers what the box showed.
struct BoxPresser {
  QString pressed;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title, text;
  void Arm(const QString& buttonText) {
    QTimer::singleShot(0, [this, buttonText] { Press(buttonText); });
  }
  void Press(const QString& buttonText) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {  // not up yet
      QTimer::singleShot(10, [this, buttonText] { Press(buttonText); });
      return;
    }
    icon = box->icon();
    title = box->windowTitle();
    text = box->text();
    for (QAbstractButton* b : box->buttons()) {
      buttons << b->text();
      if (b->text() == buttonText) {
        pressed = buttonText;
        b->click();
      }
    }
    if (pressed.isEmpty()) box->reject();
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

// Qt's own dialogs speak the interface's language: the save dialog the host
// shows reads 查找范围 and 文件名, not "Look in" and "File name".
TEST(QtHost, TheFileDialogSpeaksChinese) {
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_zh_CN.qm")))
    GTEST_SKIP() << "Qt's Chinese translations are not installed (scripts/deps)";
  ASSERT_TRUE(UseChineseTranslations());
  QtHost host;
  QStringList words;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll.stop();
    for (const QLabel* l : dialog->findChildren<QLabel*>()) words << l->text();
    for (const QTreeView* v : dialog->findChildren<QTreeView*>())
      for (int c = 0; c < v->model()->columnCount(); ++c)
        words << v->model()->headerData(c, Qt::Horizontal).toString();
    dialog->reject();
  });
  poll.start();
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

}  // namespace
}  // namespace gui
