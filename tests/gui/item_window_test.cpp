// The item-adding window in Qt: F6 shows it, a double-clicked quota goes
// below the sheet's current row and F5 costs it, a module goes in whole.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include "common/mainsheet.h"
#include "items/frmxmtj.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "quota/frmdezntz.h"

namespace gui {
namespace {

class ItemWindowInQt : public MainWindowFixture {
 protected:
  int RowOf(const std::string& name) {
    ui::Grid& g = app->MainSheet();
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Trim(g.TextMatrix(r, MainSheet::Name)) == name) return r;
    return -1;
  }
  // The list entry that begins with `start`, clicked or double-clicked.
  void ClickEntry(QListWidget* list, const QString& start, bool twice) {
    ASSERT_NE(list, nullptr);
    QListWidgetItem* item = nullptr;
    for (int i = 0; i < list->count() && !item; ++i)
      if (list->item(i)->text().startsWith(start)) item = list->item(i);
    ASSERT_NE(item, nullptr) << start.toStdString();
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
};

TEST_F(ItemWindowInQt, AQuotaAndAModuleGoBelowTheCurrentRowAndAreCosted) {
  FormView& mainView = Open("示例预算.qel");
  mainView.ActionOf(main().menutjxmj)->trigger();
  QApplication::processEvents();
  frmxmtj& f = app->Frmxmtj();
  FormView* v = host.ViewOf(f);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->window()->isVisible());
  EXPECT_TRUE(main().menutjxmj.Checked());
  EXPECT_EQ(1, f.SSTab4.Tab());

  const int row = RowOf("土地平整");
  ASSERT_GT(row, 0);
  ui::Grid& g = app->MainSheet();
  const int rows = g.Rows();
  g.SetRowCol(row, MainSheet::Name);
  f.SSTab4.SetTab(2);
  QApplication::processEvents();
  ClickEntry(qobject_cast<QListWidget*>(v->WidgetOf(f.List2)), "11002", true);
  ASSERT_EQ(rows + 1, g.Rows());
  EXPECT_EQ("11002", g.TextMatrix(row + 1, MainSheet::QuotaNo));
  EXPECT_EQ("预算", g.TextMatrix(row + 1, MainSheet::QuotaSource));
  EXPECT_EQ(row + 1, g.Row());
  g.SetTextMatrix(row + 1, MainSheet::Quantity, "100");
  mainView.ActionOf(main().gcjs)->trigger();
  QApplication::processEvents();
  EXPECT_GT(vb::Val(g.TextMatrix(row + 1, MainSheet::UnitPrice)), 0);

  f.SSTab4.SetTab(3);
  QApplication::processEvents();
  ClickEntry(qobject_cast<QListWidget*>(v->WidgetOf(f.List3)), "沟渠土方", false);
  ASSERT_EQ(4, f.VSFlexGrid1->Rows());
  EXPECT_EQ("16002", f.VSFlexGrid1->TextMatrix(1, 0));
  auto* add = qobject_cast<QAbstractButton*>(v->WidgetOf(f.Command1));
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(rows + 4, g.Rows());
  EXPECT_EQ("16002", g.TextMatrix(row + 2, MainSheet::QuotaNo));
  EXPECT_EQ("11001", g.TextMatrix(row + 4, MainSheet::QuotaNo));

  // Esc hides it and unchecks the menu entry.
  QTest::keyClick(v->window(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(v->window()->isVisible());
  EXPECT_FALSE(main().menutjxmj.Checked());
}

// A budget quota the synthesizer serves is handed to it; its 确定 puts the
// rows below the current row.
TEST_F(ItemWindowInQt, AListedQuotaGoesInThroughTheSynthesizer) {
  FormView& mainView = Open("示例预算.qel");
  mainView.ActionOf(main().menutjxmj)->trigger();
  QApplication::processEvents();
  frmxmtj& f = app->Frmxmtj();
  FormView* v = host.ViewOf(f);
  ASSERT_NE(v, nullptr);
  const int row = RowOf("土地平整");
  ASSERT_GT(row, 0);
  ui::Grid& g = app->MainSheet();
  const int rows = g.Rows();
  g.SetRowCol(row, MainSheet::Name);
  f.SSTab4.SetTab(2);
  QApplication::processEvents();
  // Chapter four, section 4-1: the cast concrete quotas.
  for (int i = 0; i < f.Combo4.ListCount(); ++i)
    if (f.Combo4.List(i).find("四") != std::string::npos) {
      f.Combo4.SetListIndex(i);
      f.Combo4_Click();
      break;
    }
  ClickEntry(qobject_cast<QListWidget*>(v->WidgetOf(f.List1)), "4-1,", false);

  std::string shownQuota;
  dialogs.Modal<frmdezntz>("frmdezntz", [&](frmdezntz& d, FormView& dv) {
    shownQuota = d.Text1.Text();
    auto* ok = qobject_cast<QAbstractButton*>(dv.WidgetOf(d.Command2));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  ClickEntry(qobject_cast<QListWidget*>(v->WidgetOf(f.List2)), "40101", true);
  dialogs.Verify();
  EXPECT_EQ("40101", shownQuota);
  ASSERT_GT(g.Rows(), rows);
  EXPECT_EQ("40101", g.TextMatrix(row + 1, MainSheet::QuotaNo));
}

// A catalogue node double-clicked on tab 添概预 becomes a level row below
// the current row, named and numbered from the node.
TEST_F(ItemWindowInQt, ACatalogueNodeBecomesALevelRow) {
  FormView& mainView = Open("示例预算.qel");
  mainView.ActionOf(main().menutjxmj)->trigger();
  QApplication::processEvents();
  frmxmtj& f = app->Frmxmtj();
  FormView* v = host.ViewOf(f);
  ASSERT_NE(v, nullptr);
  const int row = RowOf("人工修筑田埂 断面0.3m2以内");
  ASSERT_GT(row, 0);
  ui::Grid& g = app->MainSheet();
  const int rows = g.Rows();
  g.SetRowCol(row, MainSheet::Name);
  f.SSTab4.SetTab(1);
  QApplication::processEvents();
  auto* tree = v->WidgetOf(f.TreeView3)->findChild<QTreeWidget*>();
  if (!tree) tree = qobject_cast<QTreeWidget*>(v->WidgetOf(f.TreeView3));
  ASSERT_NE(tree, nullptr);
  const QList<QTreeWidgetItem*> found =
      tree->findItems(QString::fromUtf8("1020000"), Qt::MatchStartsWith | Qt::MatchRecursive);
  ASSERT_FALSE(found.isEmpty());
  tree->scrollToItem(found.front());
  const QPoint at = tree->visualItemRect(found.front()).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  ASSERT_EQ(rows + 1, g.Rows());
  EXPECT_EQ("田埂修筑", vb::Trim(g.TextMatrix(row + 1, MainSheet::Name)));
  EXPECT_TRUE(g.TextMatrix(row + 1, MainSheet::QuotaNo).empty());
}

}  // namespace
}  // namespace gui
