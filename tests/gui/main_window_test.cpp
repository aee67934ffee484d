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
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "items/frmfxqf.h"
#include "items/frmxmtj.h"
#include "main_window_fixture.h"
#include "platform/vb.h"
#include "quota/frmgcxm.h"
#include "shell/frmcdjsxx.h"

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
  // The model laid itself out for the client area the window really has.
  EXPECT_EQ(main().ScaleWidth(), ToTwips(view.client()->width()));
  EXPECT_EQ(main().ScaleHeight(), ToTwips(view.client()->height()));
  EXPECT_GT(ToPixels(main().VSFlexGrid1.Width()), area.width() / 2);
  // The sheet and the side panel reach down to the status bar, with no band
  // between (the height rule counts a frame that a bare display does not draw).
  const QRect sheetArea = view.WidgetOf(main().VSFlexGrid1)->geometry();
  const QRect statusArea = view.WidgetOf(main().StatusBar1)->geometry();
  EXPECT_NEAR(sheetArea.bottom() + 1, statusArea.top(), 2);
  EXPECT_EQ(view.WidgetOf(main().SSTab1)->geometry().bottom(), sheetArea.bottom());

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
  dialogs.Message("找不到帮助文件：" + (home / "help" / "index.html").string(), ui::MsgAnswer::OK);
  QTest::keyClick(sheet, Qt::Key_F1);
  dialogs.Verify();
}

// A double click as the person makes it: press, release, the second press
// that is the double click, release.
void DoubleClick(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

TEST_F(MainWindow, DraggingTheSplitterMovesTheBorderBetweenSheetAndPanel) {
  FormView& view = Open("");
  QWidget* bar = view.WidgetOf(main().Pic1);
  QWidget* sheet = view.WidgetOf(main().VSFlexGrid1);
  QWidget* panel = view.WidgetOf(main().SSTab1);
  ASSERT_TRUE(bar && sheet && panel);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->cursor().shape(), Qt::SplitHCursor);
  const int sheetWidth = sheet->width();
  const int panelLeft = panel->x();
  const int panelRight = panel->geometry().right();
  // Press on the bar, drag it 120 pixels to the left, let go where the mouse is.
  const QPoint grip(1, bar->height() / 2);
  const QPoint target = bar->mapToGlobal(grip - QPoint(120, 0));
  QTest::mousePress(bar, Qt::LeftButton, {}, grip);
  EXPECT_EQ(main().Pic1.BackColor(), 0x808080);  // grey while dragged
  QTest::mouseMove(bar, grip - QPoint(120, 0));
  EXPECT_NEAR(bar->x(), panelLeft - bar->width() - 120, 2);  // the bar follows the mouse
  QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(target));
  EXPECT_EQ(main().Pic1.BackColor(), ui::kSysButtonFace);
  EXPECT_NEAR(sheet->width(), sheetWidth - 120, 3);
  EXPECT_NEAR(panel->x(), panelLeft - 120, 3);
  // The panel grew leftwards and now reaches 40 twips short of the window's edge.
  EXPECT_NEAR(panel->geometry().right(), panelRight, ToPixels(60) + 1);
  EXPECT_EQ(main().SSTab1.Left() + main().SSTab1.Width(), main().Width() - 40);
  EXPECT_EQ(main().Pic1.Left(), main().VSFlexGrid1.Width() + 30);
  EXPECT_EQ(main().PanelAnchor, 3);
}

TEST_F(MainWindow, DoubleClicksOnTheDataTabShowRowDataSearchAndQuotaData) {
  FormView& view = Open("示例预算.qel");
  auto* tabs = view.WidgetOf(main().SSTab1)->findChild<QTabBar*>(QStringLiteral("tabs"));
  ASSERT_NE(tabs, nullptr);
  QWidget* rowData = view.WidgetOf(main().Frame1);
  QWidget* search = view.WidgetOf(main().Frame3);
  QWidget* replace = view.WidgetOf(main().Frame2);
  QWidget* quotaData = view.WidgetOf(main().Frame4);
  QWidget* info = view.WidgetOf(main().Text1);
  ASSERT_TRUE(rowData && search && replace && quotaData && info);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  ASSERT_EQ(main().SSTab1.Tab(), 3);
  EXPECT_EQ(tabs->parentWidget()->toolTip(),
            QStringLiteral("双击本页在行数据/查找/定额数据之间切换"));
  // At start the row data shows alone.
  EXPECT_TRUE(rowData->isVisible() && !search->isVisible() && !replace->isVisible() &&
              !quotaData->isVisible());

  struct Step {
    const char* shows;
    QWidget* visible;
    std::vector<QWidget*> hidden;
  } steps[] = {
      {"search and replace", search, {rowData, quotaData}},
      {"quota data", quotaData, {rowData, search, replace}},
      {"row data", rowData, {search, replace, quotaData}},
      {"search and replace again", search, {rowData, quotaData}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shows);
    DoubleClick(tabs, tabs->tabRect(3).center());
    EXPECT_TRUE(s.visible->isVisible());
    for (QWidget* w : s.hidden) EXPECT_FALSE(w->isVisible());
    // The information box lies below the frames.
    EXPECT_GT(info->y(), rowData->geometry().bottom());
  }
  DoubleClick(tabs, tabs->tabRect(3).center());
  ASSERT_TRUE(quotaData->isVisible());

  // A double click on the quota-data frame (beside its grid) lengthens it by
  // 1000 twips and moves the information box down.
  const int height = main().Frame4.Height();
  const int infoTop = info->y();
  DoubleClick(quotaData, QPoint(3, quotaData->height() / 2));
  EXPECT_EQ(main().Frame4.Height(), height + 1000);
  EXPECT_EQ(quotaData->height(), ToPixels(height + 1000));
  EXPECT_GT(info->y(), infoTop);
  EXPECT_GT(info->y(), quotaData->geometry().bottom());

  // Elsewhere than on tab 3 the double click does nothing.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  DoubleClick(tabs, tabs->tabRect(0).center());
  EXPECT_EQ(main().SSTab1.Tab(), 0);
  EXPECT_TRUE(main().Frame4.Visible());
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

// The examples open with their first row current and at the top of the
// sheet, whether from the command line or from the 文件夹 pane.
TEST_F(MainWindow, TheExamplesOpenOnTheirFirstRowAtTheTop) {
  FormView& view = Open("示例预算.qel");
  GridView* sheet = view.GridOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  const auto atTheTop = [&](const char* file) {
    SCOPED_TRACE(file);
    QApplication::processEvents();
    EXPECT_EQ(app->MainSheet().Row(), 1);
    EXPECT_EQ(app->MainSheet().TopRow(), 1);
    EXPECT_EQ(sheet->rowAt(0), sheet->gridModel()->TableRow(1));
  };
  atTheTop("示例预算.qel");
  auto* files = qobject_cast<QTreeWidget*>(view.WidgetOf(main().TreeView1));
  ASSERT_NE(files, nullptr);
  const QList<QTreeWidgetItem*> found = files->findItems(
      QStringLiteral("示例清单.qel"), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  files->scrollToItem(found[0]);
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                    files->visualItemRect(found[0]).center());
  ASSERT_EQ(app->pub.ProjectKind, 3);
  atTheTop("示例清单.qel");
}

// The tool windows beside the sheet that show the project (分项取费 its fee
// categories, 数据信息 its calculation, 项目添加 its kind's catalogues)
// close when another project is opened, instead of showing the old one.
TEST_F(MainWindow, TheProjectsToolWindowsCloseWhenAnotherProjectIsOpened) {
  FormView& view = OpenCalculated("示例预算.qel");
  const std::vector<std::pair<ui::Menu*, ui::Form*>> tools = {
      {&main().fxqf, &app->Frmfxqf()},
      {&main().cdjsxx, &app->Frmcdjsxx()},
      {&main().menutjxmj, &app->Frmxmtj()},
  };
  const auto shown = [&](ui::Form& f) {
    FormView* v = f.IsLoaded() ? host.ViewOf(f) : nullptr;
    return v && v->window()->isVisible();
  };
  for (const auto& [menu, form] : tools) {
    view.ActionOf(*menu)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(shown(*form)) << form->Name();
  }
  // 定额编号名称 keeps its library and lists between its openings in a project.
  ui::Grid& sheet = app->MainSheet();
  for (int r = 1; r < sheet.Rows(); ++r)
    if (!sheet.TextMatrix(r, MainSheet::ItemNo).empty() &&
        vb::Val(sheet.TextMatrix(r, MainSheet::RowId)) > 97) {
      sheet.SetRowCol(r, MainSheet::Name);
      break;
    }
  dialogs.Modal<frmgcxm>("frmgcxm", [](frmgcxm& browser, FormView& v) {
    ChooseInList(v, browser.Combo1, QStringLiteral("企业定额"));
    Click(v, browser.Command3);
  });
  view.ActionOf(main().cdtjxm)->trigger();
  dialogs.Verify();
  ASSERT_TRUE(app->Frmgcxm().IsLoaded());
  ASSERT_EQ(app->Frmgcxm().Combo1.Text(), "企业定额");
  auto* files = qobject_cast<QTreeWidget*>(view.WidgetOf(main().TreeView1));
  ASSERT_NE(files, nullptr);
  const QList<QTreeWidgetItem*> found =
      files->findItems(QStringLiteral("示例清单.qel"), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  files->scrollToItem(found[0]);
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                    files->visualItemRect(found[0]).center());
  QApplication::processEvents();
  ASSERT_EQ(app->pub.ProjectKind, 3);
  for (const auto& [menu, form] : tools) EXPECT_FALSE(shown(*form)) << form->Name();
  EXPECT_FALSE(app->Frmgcxm().IsLoaded()) << "the quota browser starts afresh for the bill";
  // Opened again, they show the bill.
  view.ActionOf(main().fxqf)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(shown(app->Frmfxqf()));
  dialogs.Verify();
}

// A double click on a project in the 文件夹 pane opens it: its first click
// opens the file and the pane turns to its 功能窗 page, whose command under
// the pointer the second click must not run.
TEST_F(MainWindow, ADoubleClickInTheFolderPaneOnlyOpensTheProject) {
  FormView& view = Open("示例预算.qel");
  auto* files = qobject_cast<QTreeWidget*>(view.WidgetOf(main().TreeView1));
  ASSERT_NE(files, nullptr);
  const QList<QTreeWidgetItem*> found = files->findItems(
      QStringLiteral("示例清单.qel"), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  files->scrollToItem(found[0]);
  const QPoint at = files->viewport()->mapToGlobal(files->visualItemRect(found[0]).center());
  // Each press goes to whatever lies under the pointer at that moment.
  const auto under = [&] {
    QWidget* w = QApplication::widgetAt(at);
    EXPECT_NE(w, nullptr);
    return w ? w : files->viewport();
  };
  QWidget* first = under();
  QTest::mousePress(first, Qt::LeftButton, {}, first->mapFromGlobal(at));
  QTest::mouseRelease(first, Qt::LeftButton, {}, first->mapFromGlobal(at));
  QApplication::processEvents();
  ASSERT_EQ(app->pub.ProjectKind, 3);
  ASSERT_EQ(main().SSTab1.Tab(), 2);
  const int row = app->MainSheet().Row();
  QWidget* second = under();
  QTest::mouseDClick(second, Qt::LeftButton, {}, second->mapFromGlobal(at));
  QTest::mouseRelease(second, Qt::LeftButton, {}, second->mapFromGlobal(at));
  QApplication::processEvents();
  // No command of the 功能窗 page ran: no window, no message (the script
  // fails on any), the sheet as it opened.
  dialogs.Verify();
  EXPECT_EQ(app->MainSheet().Row(), row);
  EXPECT_FALSE(app->pub.ProjectModified);
  // A click that is not part of that double click works the page as before.
  dialogs.Message("当前行不是定额行。", ui::MsgAnswer::OK);
  QWidget* later = under();
  QTest::mouseClick(later, Qt::LeftButton, {}, later->mapFromGlobal(at));
  dialogs.Verify();
}

}  // namespace
}  // namespace gui
