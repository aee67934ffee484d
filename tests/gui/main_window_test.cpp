// The main window's widgets: size, sheet, toolbars, status bar and tabs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "shell/frmzhuct.h"

namespace gui {
namespace {

using MainWindow = MainWindowFixture;

TEST_F(MainWindow, OpensMaximisedWithItsSheetHeaderToolbarsAndTabs) {
  FormView& view = Open("示例预算.qel");
  QWidget* win = view.window();
  ASSERT_TRUE(qobject_cast<QMainWindow*>(win));
  const QRect area = win->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(win->frameGeometry()));
  EXPECT_GE(win->width(), area.width() - 20);
  EXPECT_GE(win->height(), area.height() - 40);
  // The model laid itself out for the size the window really has.
  EXPECT_EQ(ToPixels(main().Width()), win->frameGeometry().width());
  EXPECT_GT(ToPixels(main().VSFlexGrid1.Width()), area.width() / 2);

  GridView* sheet = view.GridOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->model()->columnCount() + main().VSFlexGrid1.grid.FixedCols(), 31);
  // Row 0 is the header that does not scroll, not a data row.
  EXPECT_TRUE(sheet->horizontalHeader()->isVisible());
  EXPECT_EQ(sheet->model()->rowCount(), app->MainSheet().Rows() - 1);
  const int nameCol = sheet->gridModel()->TableCol(MainSheet::Name);
  EXPECT_EQ(sheet->model()->headerData(nameCol, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("项目节或定额名称"));

  // Both toolbars show their buttons inside the cool bar, one band under the other.
  auto* bar2 = qobject_cast<QToolBar*>(view.WidgetOf(main().Toolbar2));
  auto* bar1 = qobject_cast<QToolBar*>(view.WidgetOf(main().Toolbar1));
  ASSERT_TRUE(bar1 && bar2);
  QWidget* cool = view.WidgetOf(main().CoolBar1);
  for (QToolBar* bar : {bar1, bar2}) {
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GE(bar->width(), bar->sizeHint().width() / 2);
    EXPECT_LE(bar->geometry().bottom(), cool->height());
  }
  EXPECT_GE(bar1->y(), bar2->geometry().bottom());
  // The buttons end above the sheet.
  EXPECT_LE(cool->y() + bar1->geometry().bottom(), view.WidgetOf(main().VSFlexGrid1)->y());

  // The status bar lies wholly inside the window.
  QWidget* status = view.WidgetOf(main().StatusBar1);
  ASSERT_NE(status, nullptr);
  EXPECT_LE(status->geometry().bottom(), view.client()->height() - 1);
  for (QWidget* panel : status->findChildren<QWidget*>(QStringLiteral("panel")))
    EXPECT_LE(panel->geometry().bottom(), status->height() - 1);
  // A long hint is shown whole.
  main().StatusBar1.Panels(4).SetText("选定各项，再添加项目节");
  const QList<QLabel*> panels = status->findChildren<QLabel*>(QStringLiteral("panel"));
  ASSERT_EQ(panels.size(), main().StatusBar1.PanelCount());
  for (int i = 1; i <= main().StatusBar1.PanelCount(); ++i) {
    QLabel* panel = panels[i - 1];
    SCOPED_TRACE(main().StatusBar1.Panels(i).Text());
    EXPECT_GE(panel->contentsRect().width(),
              panel->fontMetrics().horizontalAdvance(Q(main().StatusBar1.Panels(i).Text())));
  }

  // All four tabs of the side panel fit their strip.
  auto* tabs = view.WidgetOf(main().SSTab1)->findChild<QTabBar*>(QStringLiteral("tabs"));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 4);
  const char* captions[] = {"文件夹", "收藏窗", "功能窗", "数据窗"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(captions[i]));
    EXPECT_LE(tabs->tabRect(i).right(), view.WidgetOf(main().SSTab1)->width());
  }
}

// A button shows its picture where the desktop has one for its command,
// else its words; its tool tip, pressed state and drop-down menu come along.
TEST_F(MainWindow, ToolbarButtonsShowPicturesTipsStatesAndMenus) {
  FormView& view = Open("");
  struct Case {
    ui::Toolbar* bar;
    int button;
    const char* text;
    const char* tip;
    bool checked;
    int menuEntries;  // -1: no menu
  } cases[] = {
      {&main().Toolbar1, 1, "新建", "新建", false, 3},
      {&main().Toolbar1, 13, "删除行", "删除行", false, -1},
      {&main().Toolbar1, 15, "调整定额", "调整定额", false, -1},
      {&main().Toolbar1, 35, "输入法", "输入法", true, -1},
      {&main().Toolbar2, 1, "属性", "工程属性", false, -1},
      {&main().Toolbar2, 6, "费率", "费率计算", false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QAction* a = view.ActionOf(c.bar->Buttons(c.button));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.tip));
    EXPECT_EQ(a->isChecked(), c.checked);
    EXPECT_EQ(a->menu() ? static_cast<int>(a->menu()->actions().size()) : -1, c.menuEntries);
  }
  // The fee menu's "-" entries are separators.
  QMenu* fees = view.ActionOf(main().Toolbar2.Buttons(6))->menu();
  ASSERT_NE(fees, nullptr);
  EXPECT_TRUE(fees->actions()[1]->isSeparator());
  EXPECT_EQ(fees->actions()[2]->text(), QStringLiteral("分项取费"));
  // A change of pressed state in the model reaches the button.
  main().Toolbar1.Buttons(35).SetValue(false);
  EXPECT_FALSE(view.ActionOf(main().Toolbar1.Buttons(35))->isChecked());
}

// Every picture button shows a picture, from the icon theme or our own
// drawings: the picture buttons alone, the captioned ones beside their words.
// A missing picture would put words on the bar instead.
TEST_F(MainWindow, EveryPictureButtonShowsAPicture) {
  FormView& view = Open("");
  struct Bar {
    ui::Toolbar* bar;
    Qt::ToolButtonStyle style;
  } bars[] = {{&main().Toolbar1, Qt::ToolButtonIconOnly},
              {&main().Toolbar2, Qt::ToolButtonTextBesideIcon}};
  for (const Bar& b : bars) {
    auto* toolbar = qobject_cast<QToolBar*>(view.WidgetOf(*b.bar));
    ASSERT_NE(toolbar, nullptr);
    for (int i = 1; i <= b.bar->ButtonCount(); ++i) {
      const ui::ToolButton& button = b.bar->Buttons(i);
      if (button.Style() == ui::ButtonStyle::Separator) continue;
      SCOPED_TRACE(button.Key());
      QAction* a = view.ActionOf(button);
      ASSERT_NE(a, nullptr);
      EXPECT_FALSE(a->icon().pixmap(16, 16).isNull());
      auto* tool = qobject_cast<QToolButton*>(toolbar->widgetForAction(a));
      ASSERT_NE(tool, nullptr);
      EXPECT_EQ(tool->toolButtonStyle(), b.style);
    }
  }
  // The task pane's collapse and expand buttons, narrow as they are.
  for (ui::CommandButton* c : {&main().Command1, &main().Command2}) {
    SCOPED_TRACE(c->Name());
    auto* push = qobject_cast<QPushButton*>(view.WidgetOf(*c));
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->icon().pixmap(push->iconSize()).isNull());
    EXPECT_LE(push->iconSize().width(), push->width());
  }
  // The quantity link shows its picture in the status bar while it is on.
  main().StatusBar1.ClickPanel(main().StatusBar1.Panels(6));
  QApplication::processEvents();
  QString panelText;
  for (QLabel* l : view.WidgetOf(main().StatusBar1)->findChildren<QLabel*>(QStringLiteral("panel")))
    if (l->text().contains(QStringLiteral("相关"))) panelText = l->text();
  EXPECT_TRUE(panelText.contains(QStringLiteral("<img src=\":/pictures/")))
      << panelText.toStdString();
}

// F1 reaches the help command from the sheet. The test's program folder has
// no help book, so the person is told where it was looked for.
TEST_F(MainWindow, F1FromTheSheetReachesTheHelpCommand) {
  FormView& view = Open("");
  QWidget* sheet = view.WidgetOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  sheet->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet->window()));
  sheet->setFocus();
  QObject guard;  // ends the polling with the test
  QString text;
  int tries = 0;
  std::function<void()> closeBox = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (++tries < 300) QTimer::singleShot(10, &guard, closeBox);
      return;
    }
    text = box->text();
    box->accept();
  };
  QTimer::singleShot(0, &guard, closeBox);
  QTest::keyClick(sheet, Qt::Key_F1);
  EXPECT_EQ(text.toStdString(), "找不到帮助文件：" + (home / "help" / "index.html").string());
}

TEST_F(MainWindow, AnEditThroughTheSheetReachesTheModel) {
  FormView& view = Open("示例预算.qel");
  GridView* sheet = view.GridOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  ui::Grid& g = app->MainSheet();
  ASSERT_GT(g.Rows(), 3);
  std::vector<std::string> after;
  g.AfterEdit.connect([&](int r, int c) {
    after.push_back(std::to_string(r) + "," + std::to_string(c) + " " + g.TextMatrix(r, c));
  });
  const bool wasEditable = g.Editable();
  g.SetEditable(true);
  const int row = 3;
  g.SetRowCol(row, MainSheet::Name);
  sheet->setFocus();
  QTest::keyClick(sheet, Qt::Key_F2);
  ASSERT_TRUE(g.Editing());
  QLineEdit* editor = sheet->Editor();
  ASSERT_TRUE(editor->isVisible());
  editor->selectAll();
  // Chinese text arrives from the input method, not as key presses.
  QInputMethodEvent typed;
  typed.setCommitString(QStringLiteral("土方开挖"));
  QApplication::sendEvent(editor, &typed);
  EXPECT_EQ(g.EditText(), "土方开挖");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(g.Editing());
  EXPECT_EQ(g.TextMatrix(row, MainSheet::Name), "土方开挖");
  EXPECT_EQ(after, std::vector<std::string>{std::to_string(row) + ",3 土方开挖"});
  // The view shows what the model holds.
  auto* m = sheet->gridModel();
  EXPECT_EQ(
      m->data(m->index(m->TableRow(row), m->TableCol(MainSheet::Name)), Qt::DisplayRole).toString(),
      QStringLiteral("土方开挖"));
  g.SetEditable(wasEditable);
}

}  // namespace
}  // namespace gui
