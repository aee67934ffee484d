// The material price calculator through the real windows: opened from the
// price window's 单价计算, a delivered price worked out and adopted, both
// windows confirmed, and the calculation then prices with it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/convert.h"
#include "gui/grid_fixed_cells.h"
#include "gui/grid_view.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "price_window_fixture.h"
#include "prices/frmcldjjs.h"
#include "prices/frmysdj.h"

namespace gui {
namespace {

using namespace prices;

class MaterialCalculatorInQt : public PriceWindowFixture {
 protected:
  static void ClickCell(GridView* grid, int r, int c) {
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    grid->scrollTo(idx);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
  }
  template <class W>
  static W* Child(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void Press(QWidget* window, const char* name) {
    if (auto* b = Child<QAbstractButton>(window, name)) QTest::mouseClick(b, Qt::LeftButton);
  }
  static void ClickTab(QWidget* window, int tab) {
    auto* tabs = Child<QWidget>(window, "SSTab1")->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
  }
  // Presses 单价计算 and runs `steps` in the calculator's window (made
  // afresh at every opening: the test knows it by its window only).
  void WithCalculator(FormView& prices, std::function<void(QWidget*)> steps) {
    dialogs.Modal("frmcldjjs", [steps](FormView& v) { steps(v.window()); });
    auto* button = qobject_cast<QAbstractButton*>(prices.WidgetOf(app->Frmysdj().Command9));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    dialogs.Verify();
  }
};

TEST_F(MaterialCalculatorInQt, AnAdoptedDeliveredPriceIsWhatTheCalculationUses) {
  OpenBudget();
  // Questions are answered 是, notes 确定.
  dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK, ui::MsgAnswer::Retry});
  WithPriceWindow([&](FormView& pv) {
    WithCalculator(pv, [&](QWidget* win) {
      EXPECT_EQ("材料单价计算", S(win->windowTitle()));
      GridView* grid = Child<GridView>(win, "VSFlexGrid1");
      ASSERT_NE(grid, nullptr);
      ui::Grid& g = *grid->grid();
      const int row = RowOf(g, dlv::Code, 350);  // 粗砂 of the example
      ASSERT_GT(row, 1);
      EXPECT_EQ("61.6", g.TextMatrix(row, dlv::BudgetPrice));
      // A click on the row loads its freight sources.
      ClickCell(grid, row, dlv::Name);
      GridView* freight = Child<GridView>(win, "VSFlexGrid3");
      ASSERT_NE(freight, nullptr);
      EXPECT_EQ("350", freight->grid()->TextMatrix(1, 0));
      EXPECT_EQ("乙砂场-工地", freight->grid()->TextMatrix(2, 1));
      ClickTab(win, 2);
      EXPECT_TRUE(freight->isVisible());
      EXPECT_EQ("加权系数之和需等于1", S(Child<QLabel>(win, "Label2")->text()));
      Press(win, "Command6");  // 采用运价 gives the figures the record holds
      EXPECT_EQ("0.556", g.TextMatrix(row, dlv::Rate));
      EXPECT_EQ("10.8", g.TextMatrix(row, dlv::Distance));
      ClickTab(win, 0);

      ClickCell(grid, row, dlv::OriginalPrice);
      QTest::keyClicks(grid, "5");
      ASSERT_TRUE(grid->Editor()->isVisible());
      QTest::keyClicks(grid->Editor(), "0");
      QTest::keyClick(grid->Editor(), Qt::Key_Return);
      EXPECT_EQ("50", g.TextMatrix(row, dlv::OriginalPrice));
      EXPECT_EQ("69.56", g.TextMatrix(row, dlv::BudgetPrice));
      Press(win, "Command4");  // 采用
      Press(win, "Command2");  // 确定
      EXPECT_FALSE(win->isVisible());
    });
    frmysdj& w = app->Frmysdj();
    const int row = RowOf(w.MaterialPriceGrid(), mat::Code, 350);
    ASSERT_GT(row, 0);
    EXPECT_EQ("69.56", w.MaterialPriceGrid().TextMatrix(row, mat::BudgetPrice));
    auto* ok = qobject_cast<QAbstractButton*>(pv.WidgetOf(w.Command3));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  const std::vector<std::string> texts = dialogs.Messages();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "将材料单价计算结果输入到预算单价中，确定吗？"),
            texts.end());
  EXPECT_EQ(1, app->pub.ProjectModified);
  EXPECT_NE(std::string::npos, app->pub.MaterialPriceRecord[350].find("┊50┊"));
  QAction* calc = view_->ActionOf(main().gcjs);
  ASSERT_NE(calc, nullptr);
  calc->trigger();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(69.56, app->pub.ResourceBudgetPrice[350]);
}

// Stored freight and original-price rows that hold a number no Double holds,
// as a handed-over project file can: 采用 says it failed and the delivered
// price row keeps every figure it had.
TEST_F(MaterialCalculatorInQt, AStoredRowNoDoubleHoldsIsNotAdopted) {
  OpenBudget();
  auto& p = app->pub;
  p.FreightLines[350] = "350,甲砂场-工地,汽车,1e999,0,2,1,,,1";
  p.OriginalPriceLines[350] = "350,甲砂场,2d555,1";
  const double budget = p.ResourceBudgetPrice[350];
  dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK});
  WithPriceWindow([&](FormView& pv) {
    WithCalculator(pv, [&](QWidget* win) {
      GridView* grid = Child<GridView>(win, "VSFlexGrid1");
      ASSERT_NE(grid, nullptr);
      ui::Grid& g = *grid->grid();
      const int row = RowOf(g, dlv::Code, 350);
      ASSERT_GT(row, 1);
      ClickCell(grid, row, dlv::Name);
      std::vector<std::string> before;
      for (int c = 0; c < g.Cols(); ++c) before.push_back(g.TextMatrix(row, c));
      for (const char* button : {"Command6", "Command9"}) {
        ClickTab(win, std::string(button) == "Command6" ? 2 : 3);
        Press(win, button);
        std::vector<std::string> after;
        for (int c = 0; c < g.Cols(); ++c) after.push_back(g.TextMatrix(row, c));
        EXPECT_EQ(before, after) << button;
      }
    });
  });
  const std::vector<std::string> texts = dialogs.Messages();
  for (const char* failed : {"在将本材料的运输费用写入到材料单价表中出错，请再试试。",
                             "在将本材料的材料原价写入到材料单价表中出错，请再试试。"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), failed), texts.end()) << failed;
  EXPECT_EQ(budget, p.ResourceBudgetPrice[350]);
}

// A delivered price row from the project's file whose original price no
// Double holds: 采用 names the field and selects it, the person types over it
// where it is, and 采用 then adopts.
TEST_F(MaterialCalculatorInQt, AStoredFigureNoDoubleHoldsIsNamedAndTypedOver) {
  OpenBudget();
  auto& p = app->pub;
  std::string& record = p.MaterialPriceRecord[350];
  size_t at = 0;
  for (int c = 0; c < dlv::OriginalPrice; ++c) at = record.find("┊", at) + std::string("┊").size();
  const size_t end = record.find("┊", at);
  ASSERT_NE(std::string::npos, end);
  record.replace(at, end - at, "1e999");
  const double budget = p.ResourceBudgetPrice[350];
  dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK});
  WithPriceWindow([&](FormView& pv) {
    WithCalculator(pv, [&](QWidget* win) {
      GridView* grid = Child<GridView>(win, "VSFlexGrid1");
      ASSERT_NE(grid, nullptr);
      ui::Grid& g = *grid->grid();
      const int row = RowOf(g, dlv::Code, 350);
      ASSERT_GT(row, 1);
      EXPECT_EQ("1e999", g.TextMatrix(row, dlv::OriginalPrice));
      ClickCell(grid, 2, dlv::Name);
      Press(win, "Command4");  // 采用
      EXPECT_EQ(std::vector<std::string>{"原价(元)的数值超出了允许的范围，请重新输入。"},
                dialogs.Messages());
      EXPECT_EQ(budget, p.ResourceBudgetPrice[350]);
      EXPECT_EQ(row, g.Row());
      EXPECT_EQ(dlv::OriginalPrice, g.Col());
      QTest::keyClicks(grid, "5");
      ASSERT_TRUE(grid->Editor()->isVisible());
      QTest::keyClicks(grid->Editor(), "0");
      QTest::keyClick(grid->Editor(), Qt::Key_Return);
      EXPECT_EQ("69.56", g.TextMatrix(row, dlv::BudgetPrice));
      Press(win, "Command4");
    });
  });
  EXPECT_EQ("将材料单价计算结果输入到预算单价中，确定吗？", dialogs.Messages().back());
  EXPECT_DOUBLE_EQ(69.56, p.ResourceBudgetPrice[350]);
}

// A title over two header rows, or over a pair of columns, is one cell drawn
// once; the cells below it keep their own titles, and equal texts in the
// body stay apart.
TEST_F(MaterialCalculatorInQt, TwoRowHeadersShowEachTitleOnce) {
  struct Case {
    int r1, c1, r2, c2;
    bool joined;
  };
  const auto check = [](GridView* grid, const std::vector<Case>& cases) {
    ASSERT_NE(grid, nullptr);
    auto* top = dynamic_cast<FixedCellsHeader*>(grid->horizontalHeader());
    ASSERT_NE(top, nullptr);
    const ui::Grid& g = *grid->grid();
    for (const Case& k : cases) {
      SCOPED_TRACE(g.TextMatrix(k.r1, k.c1) + " / " + g.TextMatrix(k.r2, k.c2));
      const QRect a = top->CellRect(k.r1, k.c1), b = top->CellRect(k.r2, k.c2);
      ASSERT_FALSE(a.isEmpty());
      EXPECT_EQ(a == b, k.joined);
      if (k.joined) {
        EXPECT_EQ(g.TextMatrix(k.r1, k.c1), g.TextMatrix(k.r2, k.c2));
      }
    }
    EXPECT_FALSE(grid->grab().isNull());
  };
  OpenBudget();
  WithPriceWindow([&](FormView& pv) {
    frmysdj& f = app->Frmysdj();
    ClickTab(pv.window(), 1);
    GridView* machines = pv.GridOf(f.VSFlexGrid2);
    check(machines, {{0, 1, 1, 1, true},     // 机械规格名称
                     {0, 2, 1, 2, true},     // 代号
                     {0, 7, 0, 8, true},     // 一类费用(元) over its pair
                     {1, 7, 1, 8, false}});  // 定额, 调整值
    const ui::Grid& g = *machines->grid();
    ASSERT_GT(g.Rows(), 4);
    ASSERT_EQ(g.TextMatrix(2, mach::Unit), g.TextMatrix(3, mach::Unit));
    GridModel* m = machines->gridModel();
    EXPECT_EQ(1, machines->rowSpan(m->TableRow(2), m->TableCol(mach::Unit)));
    ClickTab(pv.window(), 0);
    WithCalculator(pv, [&](QWidget* win) {
      check(Child<GridView>(win, "VSFlexGrid1"), {{0, 1, 1, 1, true},       // 规格名称
                                                  {0, 15, 0, 16, true},     // 场外运输损耗
                                                  {1, 15, 1, 16, false}});  // 费率, 金额
      Press(win, "Command2");                                               // 确定
    });
    QTest::keyClick(pv.GridOf(f.VSFlexGrid1), Qt::Key_Escape);
  });
}

}  // namespace
}  // namespace gui
