#include "gui/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "gui/form_view.h"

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

}  // namespace
}  // namespace gui
