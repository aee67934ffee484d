// The project tree over the sheet in the real window: Ctrl+K, a click or a
// keyboard move on a node, Ctrl+K back to the sheet on the node's row.

#include <gtest/gtest.h>


#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/vb.h"

namespace gui {
namespace {

using ProjectTreeView = MainWindowFixture;

// The item of the tree widget that shows `node`.
QTreeWidgetItem* ItemOf(QTreeWidget& t, const ui::Node& node) {
  for (QTreeWidgetItemIterator it(&t); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toULongLong() == reinterpret_cast<quintptr>(&node)) return *it;
  return nullptr;
}

int RowWithId(const ui::Grid& g, const std::string& key) {
  for (int r = 1; r < g.Rows(); ++r)
    if (vb::Val(g.TextMatrix(r, MainSheet::RowId)) == vb::Val(key)) return r;
  return 0;
}

TEST_F(ProjectTreeView, CtrlKClickANodeCtrlKShowsItsRowInTheSheet) {
  FormView& view = Open("示例预算.qel");
  frmzhuct& f = main();
  QWidget* sheet = view.WidgetOf(f.VSFlexGrid1);
  auto* tree = qobject_cast<QTreeWidget*>(view.WidgetOf(f.TreeView4));
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(tree, nullptr);
  sheet->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet->window()));
  sheet->setFocus();

  QTest::keyClick(sheet, Qt::Key_K, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_TRUE(f.TreeView4.Visible());
  EXPECT_TRUE(tree->isVisible());
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(tree->geometry(), sheet->geometry());
  ASSERT_GT(f.TreeView4.Count(), 3);

  // A node two levels down: the root's first child with children, then its
  // first child.
  const ui::Node* heading = nullptr;
  for (const ui::Node* n : f.TreeView4.Nodes(1).ChildNodes())
    if (n->Children() > 0) {
      heading = n;
      break;
    }
  ASSERT_NE(heading, nullptr);
  const ui::Node& node = *heading->Child();
  QTreeWidgetItem* headingItem = ItemOf(*tree, *heading);
  ASSERT_NE(headingItem, nullptr);
  EXPECT_FALSE(headingItem->icon(0).isNull());
  tree->expandItem(headingItem);
  QApplication::processEvents();
  QTreeWidgetItem* item = ItemOf(*tree, node);
  ASSERT_NE(item, nullptr);
  tree->scrollToItem(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  QApplication::processEvents();
  const int row = RowWithId(app->MainSheet(), node.Key());
  ASSERT_GT(row, 0);
  EXPECT_EQ(app->MainSheet().Row(), row);
  EXPECT_EQ(app->MainSheet().Col(), MainSheet::Name);

  // The keyboard moves the row too.
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_Up);
  QApplication::processEvents();
  ASSERT_NE(f.TreeView4.SelectedItem(), nullptr);
  EXPECT_EQ(f.TreeView4.SelectedItem(), heading);
  const int headingRow = RowWithId(app->MainSheet(), heading->Key());
  EXPECT_EQ(app->MainSheet().Row(), headingRow);

  QTest::keyClick(tree, Qt::Key_K, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_FALSE(tree->isVisible());
  EXPECT_TRUE(f.cdszbghh.Checked());
  EXPECT_EQ(app->MainSheet().Row(), headingRow);
}

// The right button pops the tree's menu up without selecting the node
// under the mouse; the chosen command works on the selected node.
TEST_F(ProjectTreeView, RightButtonPopsUpTheTreeMenu) {
  FormView& view = Open("示例预算.qel");
  frmzhuct& f = main();
  auto* tree = qobject_cast<QTreeWidget*>(view.WidgetOf(f.TreeView4));
  ASSERT_NE(tree, nullptr);
  f.cdszbghh.Click();
  QApplication::processEvents();
  ASSERT_TRUE(tree->isVisible());
  QTreeWidgetItem* item = ItemOf(*tree, *f.TreeView4.Nodes(1).Child());
  ASSERT_NE(item, nullptr);
  dialogs.Popup("节点全部展开");
  const QPoint at = tree->visualItemRect(item).center();
  QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
  QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
  QApplication::processEvents();
  dialogs.Verify();
  ASSERT_FALSE(dialogs.Seen().empty());
  EXPECT_EQ(dialogs.Seen().back().entries,
            (std::vector<std::string>{"编辑节点", "显示全部数据", "显示节点形式", "节点全部展开",
                                      "定额调整", "其他费用设置"}));
  EXPECT_EQ(f.TreeView4.SelectedItem(), &f.TreeView4.Nodes(1));
  EXPECT_TRUE(f.cdsjdzk.Checked());
  for (int i = 1; i <= f.TreeView4.Count(); ++i) EXPECT_TRUE(f.TreeView4.Nodes(i).Expanded());
}

// The outline's box in column 0 folds a node's rows away; the heights stay.
TEST_F(ProjectTreeView, OutlineBoxCollapsesANodeInTheSheet) {
  FormView& view = Open("示例预算.qel");
  frmzhuct& f = main();
  auto* grid = qobject_cast<GridView*>(view.WidgetOf(f.VSFlexGrid1));
  ASSERT_NE(grid, nullptr);
  f.menuxsjdxs.Click();
  QApplication::processEvents();
  ui::Grid& g = app->MainSheet();
  int node = 0;
  for (int r = 1; r + 1 < g.Rows() && node == 0; ++r)
    if (g.IsSubtotal(r) && g.RowOutlineLevel(r) == 1 && !g.IsSubtotal(r + 1)) node = r;
  if (node == 0)
    for (int r = 1; r + 1 < g.Rows() && node == 0; ++r)
      if (g.IsSubtotal(r) && g.RowOutlineLevel(r) == 1 && g.RowOutlineLevel(r + 1) > 1) node = r;
  ASSERT_GT(node, 0);
  const int tableRow = grid->gridModel()->TableRow(node);
  grid->scrollTo(grid->gridModel()->index(tableRow, 0));
  const QRect cell = grid->visualRect(grid->gridModel()->index(tableRow, 0));
  const QPoint box(cell.left() + 3 + 11 + 4, cell.center().y());
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
  QApplication::processEvents();
  EXPECT_TRUE(g.IsCollapsed(node));
  EXPECT_TRUE(grid->isRowHidden(tableRow + 1));
  EXPECT_NE(g.RowHeight(node + 1), 0);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
  QApplication::processEvents();
  EXPECT_FALSE(g.IsCollapsed(node));
  EXPECT_FALSE(grid->isRowHidden(tableRow + 1));
}

// Frozen at row 5, column 3: scrolled down, a click at the top of the sheet
// reaches frozen row 1, and the first row scrolled into view follows them.
TEST_F(ProjectTreeView, FrozenRowsStayInViewAndTakeClicks) {
  FormView& view = Open("示例预算.qel");
  frmzhuct& f = main();
  auto* grid = qobject_cast<GridView*>(view.WidgetOf(f.VSFlexGrid1));
  ASSERT_NE(grid, nullptr);
  ui::Grid& g = app->MainSheet();
  ASSERT_GT(g.Rows(), 20);
  g.SetRowCol(5, 3);
  f.menubgldj.Click();
  QApplication::processEvents();
  ASSERT_EQ(g.FrozenRows(), 5);
  grid->verticalScrollBar()->setValue(4);
  QApplication::processEvents();
  EXPECT_EQ(g.TopRow(), 1 + 4 + 5);
  const QRect first = grid->visualRect(grid->gridModel()->index(0, 3));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(first.center().x(), 2));
  QApplication::processEvents();
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 3);
}

}  // namespace
}  // namespace gui
