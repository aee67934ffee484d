#include "gui/form_view.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "gui/convert.h"
#include "platform/scripted_host.h"

namespace gui {
namespace {

// A dialog with one control of each common kind.
class SampleDialog : public ui::Form {
 public:
  SampleDialog() : ui::Form("frmSample") {
    SetCaption("设置密码");
    Move(0, 0, 6000, 4500);
    Label1.Move(120, 150, 1500, 300);
    Label1.SetCaption("新密码：");
    Text1.Move(1700, 120, 2400, 330);
    Command1.Move(4300, 120, 1200, 400);
    Command1.SetCaption("确定(&O)");
    Check1.Move(120, 700, 2000, 300);
    Check1.SetCaption("记住");
    Frame1.Move(120, 1200, 4000, 2000);
    Frame1.SetCaption("选项");
    Label2.Move(200, 400, 1500, 300);
    Label2.SetCaption("框内");
    Combo1.Move(4300, 700, 1500, 330);
    Combo1.AddItem("甲");
    Combo1.AddItem("乙");
  }
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::Label Label2{Frame1, "Label2"};
  ui::ComboBox Combo1{*this, "Combo1"};
};

struct Shown {
  ui::ScriptedHost host;
  SampleDialog form;
  std::unique_ptr<FormView> view;
  Shown() {
    host.Load(form);
    view = std::make_unique<FormView>(form);
    form.MarkShown(true, false);
  }
};

TEST(FormView, ControlsBecomeWidgetsOfTheirKindAtTheirTwips) {
  Shown s;
  EXPECT_TRUE(qobject_cast<QDialog*>(s.view->window()));
  EXPECT_EQ(s.view->window()->windowTitle(), QStringLiteral("设置密码"));
  struct Case {
    ui::Control* control;
    const char* widgetClass;
  } cases[] = {
      {&s.form.Label1, "QLabel"},        {&s.form.Text1, "QLineEdit"},
      {&s.form.Command1, "QPushButton"}, {&s.form.Check1, "QCheckBox"},
      {&s.form.Frame1, "QGroupBox"},     {&s.form.Label2, "QLabel"},
      {&s.form.Combo1, "QComboBox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->Name());
    QWidget* w = s.view->WidgetOf(*c.control);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), c.widgetClass);
    EXPECT_EQ(w->geometry(), QRect(ToPixels(c.control->Left()), ToPixels(c.control->Top()),
                                   ToPixels(c.control->Width()), ToPixels(c.control->Height())));
  }
  // A control inside a frame is placed relative to the frame.
  EXPECT_EQ(s.view->WidgetOf(s.form.Label2)->parentWidget(), s.view->WidgetOf(s.form.Frame1));
  EXPECT_EQ(static_cast<QComboBox*>(s.view->WidgetOf(s.form.Combo1))->count(), 2);
}

TEST(FormView, ModelChangesReachTheWidgets) {
  Shown s;
  auto* label = static_cast<QLabel*>(s.view->WidgetOf(s.form.Label1));
  auto* edit = static_cast<QLineEdit*>(s.view->WidgetOf(s.form.Text1));
  QWidget* inner = s.view->WidgetOf(s.form.Label2);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> shown;
  } cases[] = {
      {"caption", [&] { s.form.Label1.SetCaption("旧密码："); },
       [&] { return label->text() == QStringLiteral("旧密码："); }},
      {"text", [&] { s.form.Text1.SetText("abc"); },
       [&] { return edit->text() == QStringLiteral("abc"); }},
      {"password", [&] { s.form.Text1.SetPasswordChar("*"); },
       [&] { return edit->echoMode() == QLineEdit::Password; }},
      {"disabled", [&] { s.form.Command1.SetEnabled(false); },
       [&] { return !s.view->WidgetOf(s.form.Command1)->isEnabled(); }},
      {"geometry", [&] { s.form.Command1.Move(300, 300, 1500, 600); },
       [&] {
         return s.view->WidgetOf(s.form.Command1)->geometry() ==
                QRect(ToPixels(300), ToPixels(300), ToPixels(1500), ToPixels(600));
       }},
      {"colour", [&] { s.form.Label1.SetForeColor(0x0000FF); },
       [&] { return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }},
      {"hidden container", [&] { s.form.Frame1.SetVisible(false); },
       [&] { return !inner->isVisible(); }},
      {"check value", [&] { s.form.Check1.SetValue(1); },
       [&] { return static_cast<QCheckBox*>(s.view->WidgetOf(s.form.Check1))->isChecked(); }},
      {"list index", [&] { s.form.Combo1.SetListIndex(1); },
       [&] {
         return static_cast<QComboBox*>(s.view->WidgetOf(s.form.Combo1))->currentIndex() == 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(c.shown());
  }
}

TEST(FormView, ActionsOnWidgetsRaiseTheModelsEvents) {
  Shown s;
  int clicks = 0, changes = 0;
  s.form.Command1.Click.connect([&] { ++clicks; });
  s.form.Text1.Change.connect([&] { ++changes; });
  QTest::mouseClick(s.view->WidgetOf(s.form.Command1), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  auto* edit = static_cast<QLineEdit*>(s.view->WidgetOf(s.form.Text1));
  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(s.form.Text1.Text(), "ab");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(s.form.ActiveControl(), &s.form.Text1);

  static_cast<QCheckBox*>(s.view->WidgetOf(s.form.Check1))->click();
  EXPECT_EQ(s.form.Check1.Value(), 1);

  // A disabled button does nothing even when its widget is poked.
  s.form.Command1.SetEnabled(false);
  static_cast<QPushButton*>(s.view->WidgetOf(s.form.Command1))->click();
  EXPECT_EQ(clicks, 1);
}

// A drop-down's list, open or closed, goes where its keys say: Home to the
// first entry, End to the last, PageDown and PageUp a page of entries on and
// back (at most to the ends). A box the person types into keeps Home and End
// for the text typed; while it shows an entry of its list they move the
// choice too. Open, the list marks the entry and Enter chooses it.
TEST(FormView, DropDownListsFollowHomeEndAndThePageKeys) {
  for (int style : {0, 2}) {
    SCOPED_TRACE(style);
    Shown s;
    ui::ComboBox& list = s.form.Combo1;
    list.Clear();
    list.SetStyle(style);
    for (int i = 0; i < 40; ++i) list.AddItem("报表" + std::to_string(i));
    list.SetListIndex(20);
    int clicks = 0;
    list.Click.connect([&] { ++clicks; });
    auto* box = static_cast<QComboBox*>(s.view->WidgetOf(list));
    s.view->window()->show();
    box->setFocus();
    QApplication::processEvents();
    QWidget* keys = box->isEditable() ? static_cast<QWidget*>(box->lineEdit()) : box;
    const int page = box->maxVisibleItems() - 1;
    struct Step {
      Qt::Key key;
      int to;
    };
    for (const Step& k :
         {Step{Qt::Key_Home, 0}, Step{Qt::Key_End, 39}, Step{Qt::Key_PageUp, 39 - page},
          Step{Qt::Key_PageDown, 39}, Step{Qt::Key_Home, 0}, Step{Qt::Key_PageUp, 0},
          Step{Qt::Key_PageDown, page}}) {
      QTest::keyClick(keys, k.key);
      EXPECT_EQ(box->currentIndex(), k.to) << "closed, key " << k.key;
      EXPECT_EQ(list.ListIndex(), k.to) << "closed, key " << k.key;
    }
    EXPECT_EQ(clicks, 6) << "each move is a choice";
    if (box->isEditable()) {
      // Typed text keeps its Home and End.
      QTest::keyClicks(keys, "x");
      QTest::keyClick(keys, Qt::Key_Home);
      EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
      EXPECT_NE(box->currentText().indexOf(u'x'), -1);
    }

    box->showPopup();
    QApplication::processEvents();
    QAbstractItemView* shown = box->view();
    ASSERT_TRUE(shown->isVisible());
    const auto press = [&](Qt::Key key) {
      QWidget* popup = QApplication::activePopupWidget();
      QTest::keyClick(popup && popup->focusWidget() ? popup->focusWidget() : shown, key);
      return shown->currentIndex().row();
    };
    EXPECT_EQ(press(Qt::Key_End), 39);
    EXPECT_EQ(press(Qt::Key_Home), 0);
    EXPECT_GT(press(Qt::Key_PageDown), 1);
    EXPECT_EQ(press(Qt::Key_PageUp), 0);
    EXPECT_EQ(press(Qt::Key_End), 39);
    QTest::keyClick(shown, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(list.ListIndex(), 39);
  }
}

TEST(FormView, KeysGoThroughTheFormFirstWithKeyPreview) {
  struct Case {
    bool preview;
    const char* typed;
    std::string expected;
    bool enterClicksDefault;
  } cases[] = {
      {false, "a1b", "a1b", true}, {true, "a1b", "ab", true},  // the form swallows digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    Shown s;
    s.form.SetKeyPreview(c.preview);
    s.form.KeyPress.connect([](int& key) {
      if (key >= '0' && key <= '9') key = 0;
    });
    int defaults = 0;
    s.form.Command1.SetDefault(true);
    s.form.Command1.Click.connect([&] { ++defaults; });
    auto* edit = static_cast<QLineEdit*>(s.view->WidgetOf(s.form.Text1));
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(s.form.Text1.Text(), c.expected);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(defaults, c.enterClicksDefault ? 1 : 0);
  }
}

// A main window: menus, a toolbar and a status bar, laid out by its Resize.
class SampleMain : public ui::Form {
 public:
  SampleMain() : ui::Form("frmMain") {
    SetCaption("橡岭土地整理");
    Move(0, 0, 9000, 6000);
    mnuNew.SetShortcut("Ctrl+N");
    Toolbar1.Move(0, 0, 9000, 420);
    Toolbar1.AddButton("new", "新建");
    Toolbar1.AddButton("sep", "", ui::ButtonStyle::Separator);
    Toolbar1.AddButton("lock", "锁定", ui::ButtonStyle::Check);
    StatusBar1.AddPanel("s1", "状态");
    Resize.connect([this] { Text1.Move(0, 500, ScaleWidth(), ScaleHeight() - 900); });
  }
  ui::Menu mnuFile{*this, "mnuFile", "文件(&F)"};
  ui::Menu mnuNew{mnuFile, "mnuNew", "新建(&N)"};
  ui::Menu mnuSep{mnuFile, "mnuSep", "-"};
  ui::Menu mnuExit{mnuFile, "mnuExit", "退出(&X)"};
  ui::Toolbar Toolbar1{*this, "Toolbar1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};
};

TEST(FormView, MenusAndToolbarButtonsReachTheirClick) {
  ui::ScriptedHost host;
  SampleMain form;
  host.Load(form);
  FormView view(form);
  form.MarkShown(true, false);
  ASSERT_TRUE(qobject_cast<QMainWindow*>(view.window()));
  ASSERT_NE(view.MenuBarWidget(), nullptr);
  ASSERT_EQ(view.MenuBarWidget()->actions().size(), 1);
  EXPECT_EQ(view.MenuBarWidget()->actions()[0]->text(), QStringLiteral("文件(&F)"));

  int newClicks = 0;
  form.mnuNew.Click.connect([&] { ++newClicks; });
  QAction* newAction = view.ActionOf(form.mnuNew);
  ASSERT_NE(newAction, nullptr);
  EXPECT_EQ(newAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
  newAction->trigger();
  EXPECT_EQ(newClicks, 1);

  form.mnuNew.SetEnabled(false);
  form.mnuExit.SetChecked(true);
  EXPECT_FALSE(newAction->isEnabled());
  EXPECT_TRUE(view.ActionOf(form.mnuExit)->isChecked());
  form.mnuNew.Click();  // (keeps the count honest: the model's own call still works)
  newAction->trigger();
  EXPECT_EQ(newClicks, 2);

  std::vector<std::string> pressed;
  form.Toolbar1.ButtonClick.connect([&](ui::ToolButton& b) { pressed.push_back(b.Key()); });
  QAction* lock = view.ActionOf(form.Toolbar1.Buttons("lock"));
  ASSERT_NE(lock, nullptr);
  lock->trigger();
  view.ActionOf(form.Toolbar1.Buttons("new"))->trigger();
  EXPECT_EQ(pressed, (std::vector<std::string>{"lock", "new"}));
  EXPECT_TRUE(form.Toolbar1.Buttons("lock").Value());
  EXPECT_TRUE(lock->isChecked());

  form.Toolbar1.Buttons("new").SetEnabled(false);
  EXPECT_FALSE(view.ActionOf(form.Toolbar1.Buttons("new"))->isEnabled());
}

TEST(FormView, ResizingTheWindowLetsTheModelLayOut) {
  ui::ScriptedHost host;
  SampleMain form;
  host.Load(form);
  FormView view(form);
  form.MarkShown(true, false);
  int resizes = 0;
  form.Resize.connect([&] { ++resizes; });
  view.window()->resize(800, 600);
  QApplication::processEvents();
  EXPECT_GE(resizes, 1);
  EXPECT_EQ(form.ScaleWidth(), ToTwips(view.client()->width()));
  // The handler's layout reached the widget.
  EXPECT_EQ(view.WidgetOf(form.Text1)->width(), view.client()->width());
}

class TabForm : public ui::Form {
 public:
  TabForm() : ui::Form("frmTabs") {
    Move(0, 0, 6000, 4000);
    SSTab1.Move(100, 100, 5000, 3000);
    SSTab1.SetTabCaption(0, "常规");
    SSTab1.SetTabCaption(1, "高级");
    Label1.Move(200, 500, 1500, 300);
    Label2.Move(200, 500, 1500, 300);
    Text1.Move(200, 900, 3000, 1500);
    Text1.SetMultiLine(true);
  }
  ui::TabStrip SSTab1{*this, "SSTab1", 2};
  ui::Label Label1{SSTab1.Page(0), "Label1"};
  ui::Label Label2{SSTab1.Page(1), "Label2"};
  ui::TextBox Text1{SSTab1.Page(1), "Text1"};
};

TEST(FormView, ClickingATabShowsItsPageThroughTheModel) {
  ui::ScriptedHost host;
  TabForm form;
  host.Load(form);
  FormView view(form);
  form.MarkShown(true, false);
  int clicks = 0;
  form.SSTab1.Click.connect([&] { ++clicks; });
  auto* bar = view.WidgetOf(form.SSTab1)->findChild<QTabBar*>(QStringLiteral("tabs"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(view.WidgetOf(form.Label1)->isVisible());
  EXPECT_FALSE(view.WidgetOf(form.Label2)->isVisible());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(form.SSTab1.Tab(), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(view.WidgetOf(form.Label1)->isVisible());
  EXPECT_TRUE(view.WidgetOf(form.Label2)->isVisible());
  // The label sits where it would on the strip itself.
  EXPECT_EQ(view.WidgetOf(form.Label2)->mapTo(view.WidgetOf(form.SSTab1), QPoint(0, 0)),
            QPoint(ToPixels(200), ToPixels(500)));
}

// A box on a page out of sight takes the model's text, caret included, when
// its page is shown; in sight it follows at once.
TEST(FormView, AMultiLineBoxOutOfSightShowsItsTextWhenItsPageIs) {
  ui::ScriptedHost host;
  TabForm form;
  host.Load(form);
  FormView view(form);
  form.MarkShown(true, false);
  auto* box = qobject_cast<QPlainTextEdit*>(view.WidgetOf(form.Text1));
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->isVisible());
  std::string lines;
  for (int i = 0; i < 50; ++i) lines += "第" + std::to_string(i) + "行\r\n";
  form.Text1.SetText(lines);
  form.Text1.SetSelStart(4);
  form.SSTab1.SetTab(1);
  ASSERT_TRUE(box->isVisible());
  QPlainTextEdit same;
  same.setPlainText(Q(lines));
  EXPECT_EQ(box->toPlainText(), same.toPlainText());
  EXPECT_EQ(box->textCursor().position(), 4);
  form.Text1.SetText("看得见");
  EXPECT_EQ(S(box->toPlainText()), "看得见");
  // Typed by the person, the text reaches the model as before.
  box->selectAll();
  QTest::keyClicks(box, "ab");
  EXPECT_EQ(form.Text1.Text(), "ab");
}

TEST(FormView, ControlsLoadedAfterwardsAppearOnSync) {
  Shown s;
  ui::ControlArray<ui::Label> labels(s.form, "lblItem");
  ui::Label& added = labels.Load(1);
  added.SetCaption("新增");
  s.view->Sync();
  ASSERT_NE(s.view->WidgetOf(added), nullptr);
  EXPECT_EQ(static_cast<QLabel*>(s.view->WidgetOf(added))->text(), QStringLiteral("新增"));
  labels.Unload(1);
  s.view->Sync();  // the widget of the destroyed control goes, without touching it
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(s.view->window()->findChildren<QLabel*>(QStringLiteral("lblItem")).isEmpty());
}

}  // namespace
// Tree nodes of one picture share one icon, made once: thousands of nodes
// draw no picture anew, and a rebuild draws none either.
TEST(FormView, TreeNodesOfOnePictureShareOneIcon) {
  ui::ScriptedHost host;  // outlives the form, which tells it when it goes
  class Trees : public ui::Form {
   public:
    Trees() : ui::Form("frmzhuct") {
      Move(0, 0, 6000, 4500);
      Tree.Move(0, 0, 5000, 4000);
      Tree.SetImageList("ImageList3");
      for (const char* key : {"ImageList3:1", "ImageList3:2"})
        SetImagePicture(key, ui::ImagePicture::Drawing("tree-project"));
      for (const char* key : {"ImageList3:13", "ImageList3:14"})
        SetImagePicture(key, ui::ImagePicture::Drawing("tree-quota"));
    }
    ui::TreeView Tree{*this, "TreeView4"};
  } form;
  host.Load(form);
  FormView view(form);
  form.Tree.BeginUpdate();
  form.Tree.Add("root", "建设项目", "1", "2");
  for (int i = 0; i < 50; ++i)
    form.Tree.Add("root", ui::Relation::Child, std::to_string(i) + "_", "定额", "13", "14");
  form.Tree.EndUpdate();
  auto* tree = qobject_cast<QTreeWidget*>(view.WidgetOf(form.Tree));
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 50);
  const qint64 quota = root->child(0)->icon(0).cacheKey();
  EXPECT_FALSE(root->child(0)->icon(0).isNull());
  EXPECT_NE(root->icon(0).cacheKey(), quota);
  for (int i = 1; i < 50; ++i) EXPECT_EQ(root->child(i)->icon(0).cacheKey(), quota);
  form.Tree.Nodes("7_").SetText("改");  // a rebuild
  EXPECT_EQ(tree->topLevelItem(0)->child(7)->text(0), QStringLiteral("改"));
  EXPECT_EQ(tree->topLevelItem(0)->child(7)->icon(0).cacheKey(), quota);
}

}  // namespace gui
