// The other-cost dialog as the person uses it: opened from the sheet, filled
// through its widgets, confirmed, and priced by the project calculation.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <string>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "items/frmqtfy.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace gui {
namespace {

namespace S = MainSheet;

class OtherCostWindow : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    view = &Open("示例预算.qel");
    sheet = view->GridOf(main().VSFlexGrid1);
    ASSERT_NE(sheet, nullptr);
  }
  ui::Grid& g() { return app->MainSheet(); }
  int RowOf(int id) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Val(g().TextMatrix(r, S::RowId)) == id) return r;
    ADD_FAILURE() << "no row " << id;
    return 0;
  }
  static QPoint CellCentre(GridView* grid, int r, int c) {
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    grid->scrollTo(idx);
    return grid->visualRect(idx).center();
  }
  // Double-clicks the row's name on the sheet; the dialog shows beside it.
  FormView* OpenOn(int id) {
    const QPoint at = CellCentre(sheet, RowOf(id), S::Name);
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_TRUE(app->Frmqtfy().IsShown());
    return host.ViewOf(app->Frmqtfy());
  }
  void ClickTab(FormView* dialog, int tab) {
    auto* tabs =
        dialog->WidgetOf(app->Frmqtfy().SSTab1)->findChild<QTabBar*>(QStringLiteral("tabs"));
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    QApplication::processEvents();
  }
  // Types into a cell of one of the dialog's grids and ends with Enter.
  void TypeInto(GridView* grid, int r, int c, const QString& text) {
    const QPoint at = CellCentre(grid, r, c);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_TRUE(grid->Editor()->isVisible());
    grid->Editor()->selectAll();
    // Chinese text arrives as the input method commits it, in one piece.
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 128;
    if (ascii)
      QTest::keyClicks(grid->Editor(), text);
    else
      grid->Editor()->insert(text);
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    // The first Enter may only close a list of choices.
    if (grid->Editor()->isVisible()) QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QApplication::processEvents();
  }
  void Confirm(FormView* dialog) {
    QTest::mouseClick(dialog->WidgetOf(app->Frmqtfy().Command1), Qt::LeftButton);
    QApplication::processEvents();
  }
  void Calculate() {
    view->ActionOf(main().gcjs)->trigger();
    QApplication::processEvents();
  }
  double Amount(int id) { return vb::Val(g().TextMatrix(RowOf(id), S::Amount)); }

  FormView* view = nullptr;
  GridView* sheet = nullptr;
};

TEST_F(OtherCostWindow, RateIsPricedOnPartsOneToThree) {
  FormView* dialog = OpenOn(21);
  ASSERT_NE(dialog, nullptr);
  frmqtfy& f = app->Frmqtfy();
  EXPECT_EQ(f.SSTab1.Tab(), 1);
  ClickTab(dialog, 0);
  ASSERT_EQ(f.SSTab1.Tab(), 0);
  QTest::keyClicks(dialog->WidgetOf(f.Text1), QStringLiteral("3"));
  Confirm(dialog);
  EXPECT_FALSE(app->Frmqtfy().IsLoaded());
  EXPECT_EQ(g().TextMatrix(RowOf(21), S::QuotaData), "1,3");
  EXPECT_EQ(g().TextMatrix(RowOf(21), S::AdjustNote), "按费率");
  Calculate();
  const double total = Amount(19);
  ASSERT_GT(total, 0);
  EXPECT_NEAR(Amount(21), total * 3 / 100, 0.01);
}

// The base chosen in the band table fills its bands; the calculation costs
// the row from them.
TEST_F(OtherCostWindow, BandsChosenInTheTableArePriced) {
  g().SetTextMatrix(RowOf(22), S::AdjustState, "8");
  g().SetTextMatrix(RowOf(22), S::QuotaData, "1,888");
  g().SetTextMatrix(RowOf(22), S::Combination, "建筑安装工程费");
  FormView* dialog = OpenOn(22);
  ASSERT_NE(dialog, nullptr);
  frmqtfy& f = app->Frmqtfy();
  ASSERT_EQ(f.SSTab1.Tab(), 3);
  GridView* bands = dialog->GridOf(f.VSFlexGrid2);
  ASSERT_NE(bands, nullptr);
  TypeInto(bands, 1, 2, QStringLiteral("第一二三部分合计"));
  EXPECT_EQ(f.VSFlexGrid2->TextMatrix(1, 4), "1.50");
  EXPECT_EQ(f.VSFlexGrid2->TextMatrix(7, 3), "99999999");
  Confirm(dialog);
  EXPECT_EQ(g().TextMatrix(RowOf(22), S::AdjustNote), "累进制");
  Calculate();
  // Parts one to three stay below 1000 万元: all of it in the first band.
  const double total = Amount(19);
  ASSERT_GT(total, 0);
  ASSERT_LT(total, 1e7);
  EXPECT_NEAR(Amount(22), total * 1.5 / 100, 0.01);
}

TEST_F(OtherCostWindow, ListTypedIntoTheGrid) {
  FormView* dialog = OpenOn(23);
  ASSERT_NE(dialog, nullptr);
  frmqtfy& f = app->Frmqtfy();
  GridView* list = dialog->GridOf(f.VSFlexGrid1);
  ASSERT_NE(list, nullptr);
  TypeInto(list, 1, 1, QStringLiteral("测量，放线"));
  TypeInto(list, 1, 3, QStringLiteral("2"));
  TypeInto(list, 1, 4, QStringLiteral("150.50"));
  EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 1), "测量放线");
  EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 5), "301");
  Confirm(dialog);
  EXPECT_EQ(g().TextMatrix(RowOf(23), S::QuotaData), "3,测量放线,,2,150.5,301,合计,, 301");
  Calculate();
  EXPECT_NEAR(Amount(23), 301, 0.001);
}

// A fee code double-clicked into the formula, the rest typed after it.
TEST_F(OtherCostWindow, FormulaFromTheFeeCodeList) {
  FormView* dialog = OpenOn(23);
  ASSERT_NE(dialog, nullptr);
  frmqtfy& f = app->Frmqtfy();
  ClickTab(dialog, 2);
  ASSERT_EQ(f.SSTab1.Tab(), 2);
  auto* codes = qobject_cast<QListWidget*>(dialog->WidgetOf(f.List2));
  ASSERT_NE(codes, nullptr);
  ASSERT_EQ(codes->item(12)->text(), QStringLiteral("[17]    一至四项合计(土地整理)"));
  const QPoint at = codes->visualItemRect(codes->item(12)).center();
  QTest::mouseClick(codes->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(codes->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  ASSERT_EQ(f.Text4.Text(), "[17]");
  QTest::keyClicks(dialog->WidgetOf(f.Text4), QStringLiteral("*0.01"));
  Confirm(dialog);
  EXPECT_EQ(g().TextMatrix(RowOf(23), S::QuotaData), "6,[17]*0.01");
  EXPECT_EQ(g().TextMatrix(RowOf(23), S::AdjustNote), "计算式");
  Calculate();
  const double partOne = Amount(6);
  ASSERT_GT(partOne, 0);
  EXPECT_NEAR(Amount(23), partOne / 100, 0.01);
}

}  // namespace
}  // namespace gui
