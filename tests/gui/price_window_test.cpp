// The budget unit price window through the real main window: opened from
// its menu entry, a price typed into the grid's editor, 确定 pressed, and the
// calculation then prices with it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/grid_view.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "price_window_fixture.h"
#include "prices/frmphbzc.h"
#include "prices/frmylccsy.h"
#include "prices/frmysdj.h"

namespace gui {
namespace {

using namespace prices;

class PriceWindowInQt : public PriceWindowFixture {
 protected:
  static void ClickCell(GridView* grid, int r, int c) {
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    grid->scrollTo(idx);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
  }
  using PriceWindowFixture::RowOf;
  static int RowOf(ui::Grid& g, int code) { return RowOf(g, mat::Code, code); }
};

TEST_F(PriceWindowInQt, APriceTypedAndConfirmedIsWhatTheCalculationUses) {
  OpenBudget();
  // Any question on the way (zero prices) is answered with its first button.
  QTimer boxes;
  std::vector<std::string> texts;
  boxes.setInterval(20);
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      texts.push_back(S(box->text()));
      box->buttons().front()->click();
    }
  });
  boxes.start();
  int row = -1;
  std::vector<std::pair<int, double>> machines;  // as the window shows them
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    row = RowOf(f.MaterialPriceGrid(), 10);  // 块石
    ASSERT_GT(row, 0);
    ClickCell(grid, row, mat::BudgetPrice);
    // A point cannot start a price; a digit opens the editor.
    QTest::keyClicks(grid, ".");
    EXPECT_FALSE(f.MaterialPriceGrid().Editing());
    QTest::keyClicks(grid, "7");
    ASSERT_TRUE(grid->Editor()->isVisible());
    QTest::keyClicks(grid->Editor(), "7.50");
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    // Enter ended the edit and moved down; it did not confirm the window.
    EXPECT_TRUE(f.IsShown());
    EXPECT_EQ("77.5", f.MaterialPriceGrid().TextMatrix(row, mat::BudgetPrice));
    // The machine tab recomputes the shift prices.
    auto* tabs = v.WidgetOf(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(1, f.SSTab1.Tab());
    EXPECT_TRUE(v.WidgetOf(f.Text1)->isVisible());
    auto& g2 = f.MachinePriceGrid();
    for (int r = 2; r < g2.Rows() - 1; ++r)
      machines.emplace_back(vb::CLng(vb::Val(g2.TextMatrix(r, mach::Code))),
                            vb::Val(g2.TextMatrix(r, mach::BudgetPrice)));
    auto* ok = qobject_cast<QAbstractButton*>(v.WidgetOf(f.Command3));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  EXPECT_DOUBLE_EQ(77.5, app->pub.ResourceBudgetPrice[10]);
  EXPECT_EQ(1, app->pub.ProjectModified);
  // F5 prices every machine as the window showed it.
  ASSERT_FALSE(machines.empty());
  QAction* calc = view_->ActionOf(main().gcjs);
  ASSERT_NE(calc, nullptr);
  calc->trigger();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(77.5, app->pub.ResourceBudgetPrice[10]);
  for (const auto& [code, price] : machines) {
    SCOPED_TRACE(code);
    EXPECT_DOUBLE_EQ(price, app->pub.ResourceBudgetPrice[code]);
  }
  EXPECT_FALSE(app->Frmysdj().IsLoaded());
}

TEST_F(PriceWindowInQt, EscClosesWithoutMarkingTheProjectChanged) {
  OpenBudget();
  app->pub.ProjectModified = 0;
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    ClickCell(grid, 1, mat::Name);
    QTest::keyClick(grid, Qt::Key_Escape);
  });
  EXPECT_FALSE(app->Frmysdj().IsLoaded());
  EXPECT_EQ(0, app->pub.ProjectModified);
}

TEST_F(PriceWindowInQt, ADoubleClickOnAMixOpensItsCompositionAndOkStoresIt) {
  OpenBudget();
  bool dialogShown = false;
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    auto* tabs = v.WidgetOf(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    GridView* grid = v.GridOf(f.VSFlexGrid4);
    ASSERT_NE(grid, nullptr);
    const int code = vb::CLng(vb::Val(f.MixPriceGrid().TextMatrix(1, mix::Code)));
    ASSERT_GE(code, 550);
    app->pub.MixComposition[code - 550].clear();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      FormView* d = host.ViewOf(app->Frmphbzc());
      if (dialogShown || !d || !d->window()->isVisible()) return;
      dialogShown = true;
      poll.stop();
      frmphbzc& dialog = app->Frmphbzc();
      EXPECT_EQ(vb::CStr(code), dialog.Text1.Text());
      auto* ok = qobject_cast<QAbstractButton*>(d->WidgetOf(dialog.Command1));
      ASSERT_NE(ok, nullptr);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    poll.start();
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(1), m->TableCol(mix::Name));
    QApplication::processEvents();
    int clicks = 0;
    f.MixPriceGrid().DblClick.connect([&] { ++clicks; });
    // A person's double click starts with a press that makes the cell current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    EXPECT_EQ(1, clicks);
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(app->pub.MixComposition[code - 550].empty());
    QTest::keyClick(grid, Qt::Key_Escape);
  });
  EXPECT_TRUE(dialogShown);
}

TEST_F(PriceWindowInQt, TheCompositionCodeCellDropsDownItsMaterialList) {
  OpenBudget();
  bool picked = false;
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    auto* tabs = v.WidgetOf(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    GridView* grid = v.GridOf(f.VSFlexGrid4);
    ASSERT_NE(grid, nullptr);
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      FormView* d = host.ViewOf(app->Frmphbzc());
      if (picked || !d || !d->window()->isVisible()) return;
      picked = true;
      poll.stop();
      frmphbzc& dialog = app->Frmphbzc();
      auto& m = dialog.VSFlexGrid1.grid;
      int row = 1;
      while (row < m.Rows() - 1 && !m.TextMatrix(row, 1).empty()) ++row;
      GridView* dg = d->GridOf(dialog.VSFlexGrid1);
      ASSERT_NE(dg, nullptr);
      ClickCell(dg, row, 1);
      QTest::keyClick(dg, Qt::Key_F2);
      ASSERT_TRUE(dg->Editor()->isVisible());
      QCompleter* list = dg->Editor()->completer();
      ASSERT_NE(list, nullptr);
      QAbstractItemView* popup = list->popup();
      ASSERT_TRUE(popup->isVisible());
      QModelIndex sand;
      for (int i = 0; i < popup->model()->rowCount(); ++i)
        if (popup->model()->index(i, 0).data().toString().startsWith("186, "))
          sand = popup->model()->index(i, 0);
      ASSERT_TRUE(sand.isValid());
      popup->setCurrentIndex(sand);
      QTest::keyClick(popup, Qt::Key_Return);
      EXPECT_EQ("186", m.TextMatrix(row, 1));
      EXPECT_EQ(vb::Trim(app->pub.ResourceName[186]), m.TextMatrix(row, 2));
      // A quantity edits as plain text.
      ClickCell(dg, row, 4);
      QTest::keyClick(dg, Qt::Key_F2);
      EXPECT_EQ(nullptr, dg->Editor()->completer());
      QTest::keyClick(dg->Editor(), Qt::Key_Escape);
      auto* ok = qobject_cast<QAbstractButton*>(d->WidgetOf(dialog.Command1));
      ASSERT_NE(ok, nullptr);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    poll.start();
    GridModel* gm = grid->gridModel();
    const QModelIndex idx = gm->index(gm->TableRow(1), gm->TableCol(mix::Name));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    QTest::keyClick(grid, Qt::Key_Escape);
  });
  EXPECT_TRUE(picked);
}

TEST_F(PriceWindowInQt, TheRoadFeeButtonOpensItsDialogOverTheMachineTab) {
  OpenBudget();
  bool dialogShown = false;
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      FormView* d = host.ViewOf(app->Frmylccsy());
      if (dialogShown || !d || !d->window()->isVisible()) return;
      dialogShown = true;
      poll.stop();
      EXPECT_EQ(1, f.SSTab1.Tab());
      frmylccsy& dialog = app->Frmylccsy();
      EXPECT_GT(dialog.VSFlexGrid1->Rows(), 1);  // the demo's trucks
      auto* ok = qobject_cast<QAbstractButton*>(d->WidgetOf(dialog.Command1));
      ASSERT_NE(ok, nullptr);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    poll.start();
    auto* button = qobject_cast<QAbstractButton*>(v.WidgetOf(f.Command14));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(0, f.SSTab1.Tab());
    QTest::keyClick(v.GridOf(f.VSFlexGrid1), Qt::Key_Escape);
  });
  EXPECT_TRUE(dialogShown);
}

TEST_F(PriceWindowInQt, ARightClickOnAMaterialOffersItsMenuAndSorts) {
  OpenBudget();
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    bool sorted = false;
    QTimer menu;
    menu.setInterval(20);
    QObject::connect(&menu, &QTimer::timeout, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!popup) return;
      menu.stop();
      for (QAction* a : popup->actions())
        if (a->text() == QStringLiteral("按工料单价排序")) {
          popup->setActiveAction(a);
          QTest::keyClick(popup, Qt::Key_Return);
          sorted = true;
        }
    });
    menu.start();
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(2), m->TableCol(mat::Name));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(idx).center());
    EXPECT_TRUE(sorted);
    auto& g = f.MaterialPriceGrid();
    for (int r = 2; r < g.Rows() - 1; ++r)
      EXPECT_LE(vb::Val(g.TextMatrix(r - 1, mat::BudgetPrice)),
                vb::Val(g.TextMatrix(r, mat::BudgetPrice)));
    QTest::keyClick(grid, Qt::Key_Escape);
  });
}

}  // namespace
}  // namespace gui
