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
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "price_window_fixture.h"
#include "prices/frmfsd.h"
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
  dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK, ui::MsgAnswer::Retry});
  int row = -1;
  std::vector<std::pair<int, double>> machines;  // as the window shows them
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    row = RowOf(f.MaterialPriceGrid(), 50);  // 块石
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
  EXPECT_DOUBLE_EQ(77.5, app->pub.ResourceBudgetPrice[50]);
  EXPECT_EQ(1, app->pub.ProjectModified);
  // F5 prices every machine as the window showed it.
  ASSERT_FALSE(machines.empty());
  QAction* calc = view_->ActionOf(main().gcjs);
  ASSERT_NE(calc, nullptr);
  calc->trigger();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(77.5, app->pub.ResourceBudgetPrice[50]);
  for (const auto& [code, price] : machines) {
    SCOPED_TRACE(code);
    EXPECT_DOUBLE_EQ(price, app->pub.ResourceBudgetPrice[code]);
  }
  EXPECT_FALSE(app->Frmysdj().IsLoaded());
}

// 确定 pressed without an edit writes back nothing it read: the saved
// example budget (mix lines with 0.48, an empty main-material list) is the
// same line for line, but for the time of saving, and the project is not
// marked changed.
TEST_F(PriceWindowInQt, OkWithoutAnEditLeavesTheSavedProjectAsItWas) {
  OpenBudget();
  auto saved = [&] {
    EXPECT_TRUE(main().bcdhk());
    std::string bytes;
    EXPECT_TRUE(textfile::ReadBytes(app->pub.ProjectFilePath, bytes).ok);
    std::vector<std::string> lines = textfile::DecodeLines(bytes);
    std::erase_if(lines, [](const std::string& l) { return l.rfind("编制时间", 0) == 0; });
    return lines;
  };
  const std::vector<std::string> before = saved();
  ASSERT_NE(std::find(before.begin(), before.end(), "851,M7.5水泥砂浆,285,261,350,1.11,186,0.27,-1"),
            before.end());
  app->pub.ProjectModified = 0;
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    auto* ok = qobject_cast<QAbstractButton*>(v.WidgetOf(f.Command3));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  EXPECT_FALSE(app->Frmysdj().IsLoaded());
  EXPECT_EQ(app->pub.ProjectModified, 0);
  EXPECT_EQ(saved(), before);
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
    dialogs.Modal<frmphbzc>("frmphbzc", [&](frmphbzc& dialog, FormView& d) {
      EXPECT_EQ(vb::CStr(code), dialog.Text1.Text());
      auto* ok = qobject_cast<QAbstractButton*>(d.WidgetOf(dialog.Command1));
      ASSERT_NE(ok, nullptr);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(1), m->TableCol(mix::Name));
    QApplication::processEvents();
    int clicks = 0;
    f.MixPriceGrid().DblClick.connect([&] { ++clicks; });
    // A person's double click starts with a press that makes the cell current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    EXPECT_EQ(1, clicks);
    dialogs.Verify();
    EXPECT_FALSE(app->pub.MixComposition[code - 550].empty());
    QTest::keyClick(grid, Qt::Key_Escape);
  });
}

TEST_F(PriceWindowInQt, TheCompositionCodeCellDropsDownItsMaterialList) {
  OpenBudget();
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    auto* tabs = v.WidgetOf(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    GridView* grid = v.GridOf(f.VSFlexGrid4);
    ASSERT_NE(grid, nullptr);
    dialogs.Modal<frmphbzc>("frmphbzc", [&](frmphbzc& dialog, FormView& d) {
      auto& m = dialog.VSFlexGrid1.grid;
      int row = 1;
      while (row < m.Rows() - 1 && !m.TextMatrix(row, 1).empty()) ++row;
      GridView* dg = d.GridOf(dialog.VSFlexGrid1);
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
      auto* ok = qobject_cast<QAbstractButton*>(d.WidgetOf(dialog.Command1));
      ASSERT_NE(ok, nullptr);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    GridModel* gm = grid->gridModel();
    const QModelIndex idx = gm->index(gm->TableRow(1), gm->TableCol(mix::Name));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    dialogs.Verify();
    QTest::keyClick(grid, Qt::Key_Escape);
  });
}

TEST_F(PriceWindowInQt, TheRoadFeeButtonOpensItsDialogOverTheMachineTab) {
  OpenBudget();
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    dialogs.Modal<frmylccsy>("frmylccsy", [&](frmylccsy& dialog, FormView& d) {
      EXPECT_EQ(1, f.SSTab1.Tab());
      EXPECT_GT(dialog.VSFlexGrid1->Rows(), 1);  // the demo's trucks
      auto* ok = qobject_cast<QAbstractButton*>(d.WidgetOf(dialog.Command1));
      ASSERT_NE(ok, nullptr);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    auto* button = qobject_cast<QAbstractButton*>(v.WidgetOf(f.Command14));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    dialogs.Verify();
    EXPECT_EQ(0, f.SSTab1.Tab());
    QTest::keyClick(v.GridOf(f.VSFlexGrid1), Qt::Key_Escape);
  });
}

TEST_F(PriceWindowInQt, ARightClickOnAMaterialOffersItsMenuAndSorts) {
  OpenBudget();
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    dialogs.Popup("按工料单价排序");
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(2), m->TableCol(mat::Name));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(idx).center());
    dialogs.Verify();
    auto& g = f.MaterialPriceGrid();
    for (int r = 2; r < g.Rows() - 1; ++r)
      EXPECT_LE(vb::Val(g.TextMatrix(r - 1, mat::BudgetPrice)),
                vb::Val(g.TextMatrix(r, mat::BudgetPrice)));
    QTest::keyClick(grid, Qt::Key_Escape);
  });
}

// The price window's handlers that can fail show their own message and leave
// the window working: the utility calculator that cannot open, a move into a
// machine row whose code is no number the grid can hold.
TEST_F(PriceWindowInQt, FailuresOfTheButtonsAndGridMovesShowTheirMessages) {
  OpenBudget();
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    auto& machines = f.MachinePriceGrid();
    struct Case {
      const char* what;
      std::function<void()> act;
      const char* message;
      const char* title;
    } cases[] = {
        {"风水电价 while the calculator is already up",
         [&] {
           host.Show(app->Frmfsd());
           auto* button = qobject_cast<QAbstractButton*>(v.WidgetOf(f.Command17));
           ASSERT_NE(button, nullptr);
           QTest::mouseClick(button, Qt::LeftButton);
           host.Unload(app->Frmfsd());
         },
         "在显示风水电价格计算表时出错,请再试试", "信息提示"},
        {"entering a machine row whose code overflows",
         [&] {
           auto* tabs = v.WidgetOf(f.SSTab1)->findChild<QTabBar*>();
           ASSERT_NE(tabs, nullptr);
           QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
           ASSERT_GT(machines.Rows(), 3);
           machines.SetTextMatrix(3, mach::Code, "99999999999");
           machines.SetRowCol(3, mach::Unit);
           EXPECT_EQ(machines.Row(), 3) << "the grid stays where the person moved it";
         },
         "在移动表格2时出错，请再试试。", "问题提示"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      dialogs.ForgetSeen();
      dialogs.Message(c.message, ui::MsgAnswer::OK);
      c.act();
      dialogs.Verify();
      ASSERT_EQ(dialogs.Seen().size(), 1u);
      EXPECT_EQ(dialogs.Seen()[0].title, c.title);
      EXPECT_TRUE(f.IsShown());
    }
  });
}

}  // namespace
}  // namespace gui
