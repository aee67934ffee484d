// Figures typed into the real windows' cells with the keyboard: a text that
// does not read whole as a number is refused with a message, the editor and
// the window stay open, and the Enter that the refusal consumed does not go
// on to the window's 确定. A figure that reads is taken as it reads.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "items/frmfljs.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "price_window_fixture.h"

namespace gui {
namespace {

namespace mat = prices::mat;

// What is typed, and the message that refuses it ("" when it is taken).
struct Typed {
  const char* text;
  std::string message;
};

class TypedFiguresInQt : public PriceWindowFixture {
 protected:
  static void ClickCell(GridView* grid, int r, int c) {
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    grid->scrollTo(idx);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
  }
  // Types `text` into cell (r, c) as a person does, the first key into the
  // grid and the rest into the editor it opens, and presses Enter.
  void TypeAndEnter(GridView* grid, int r, int c, const char* text) {
    ClickCell(grid, r, c);
    for (const QChar ch : QString::fromUtf8(text)) {
      QWidget* keys = grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
      QTest::keyClicks(keys, QString(ch));
    }
    ASSERT_TRUE(grid->Editor()->isVisible());
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // Each text typed into the cell: a refused one leaves the window up with
  // its editor open on the text, and Esc gives the cell back its figure.
  void TypeEach(FormView& v, ui::Form& window, GridView* grid, ui::Grid& g, int r, int c,
                const std::vector<Typed>& cases, const std::function<void()>& notConfirmed) {
    for (const Typed& t : cases) {
      SCOPED_TRACE(t.text);
      const std::string before = g.TextMatrix(r, c);
      dialogs.ForgetSeen();
      if (!t.message.empty()) dialogs.Message(t.message, ui::MsgAnswer::OK);
      TypeAndEnter(grid, r, c, t.text);
      dialogs.Verify();
      EXPECT_EQ(dialogs.Messages().size(), t.message.empty() ? 0u : 1u) << "shown once";
      ASSERT_TRUE(window.IsShown()) << "the window stays open";
      ASSERT_TRUE(v.window()->isVisible());
      notConfirmed();
      if (t.message.empty()) {
        EXPECT_FALSE(g.Editing());
        EXPECT_EQ(vb::Val(g.TextMatrix(r, c)), vb::Val(t.text));
        continue;
      }
      EXPECT_TRUE(g.Editing()) << "the editor stays on what was typed";
      EXPECT_EQ(grid->Editor()->text(), QString::fromUtf8(t.text));
      QTest::keyClick(grid->Editor(), Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_TRUE(window.IsShown()) << "Esc ended the edit only";
      EXPECT_EQ(g.TextMatrix(r, c), before);
    }
  }
};

// The budget price of 钢筋混凝土管 Φ1000 (code 61) in 预算单价.
TEST_F(TypedFiguresInQt, APriceThatDoesNotReadIsRefusedAndEnterDoesNotConfirm) {
  OpenBudget();
  const double price = app->pub.ResourceBudgetPrice[61];
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    ui::Grid& g = f.MaterialPriceGrid();
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    const int row = RowOf(g, mat::Code, 61);
    ASSERT_GT(row, 0);
    TypeEach(v, f, grid, g, row, mat::BudgetPrice,
             {{"1,500", "预算价不是数值，请重新输入。"},
              {"1,5", "预算价不是数值，请重新输入。"},
              {"1|2", "预算价不是数值，请重新输入。"},
              {"1abc", "预算价不是数值，请重新输入。"},
              {"1e999", "预算价的数值超出了允许的范围，请重新输入。"}},
             [&] { EXPECT_EQ(app->pub.ResourceBudgetPrice[61], price) << "nothing confirmed"; });
  });
}

// 冬雨季施工 of the first category in 费率计算: the window's other edits
// are not applied by the Enter that a refusal consumed.
TEST_F(TypedFiguresInQt, ARateThatDoesNotReadLeavesTheFeeWindowUnapplied) {
  OpenBudget();
  const double profit = app->pub.ProfitRate;
  dialogs.Modal<frmfljs>("frmfljs", [&](frmfljs& f, FormView& v) {
    auto* profitBox = qobject_cast<QLineEdit*>(v.WidgetOf(f.Text3));
    ASSERT_NE(profitBox, nullptr);
    profitBox->selectAll();
    QTest::keyClicks(profitBox, "9");
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    TypeEach(v, f, grid, f.grid(), 1, 3,
             {{"1e999", "冬雨季施工的数值超出了允许的范围，请重新输入。"},
              {"1x", "冬雨季施工不是数值，请重新输入。"},
              {"1,5", "冬雨季施工不是数值，请重新输入。"}},
             [&] { EXPECT_EQ(app->pub.ProfitRate, profit) << "the other edit was not applied"; });
  });
  view_->ActionOf(main().fljs)->trigger();
  dialogs.Verify();
  EXPECT_EQ(app->pub.ProfitRate, profit);
}

// A quota row's quantity in the sheet: a formula or a figure that reads.
TEST_F(TypedFiguresInQt, AQuotaRowsQuantityThatDoesNotReadIsRefusedInTheSheet) {
  OpenBudget();
  ui::Grid& g = app->MainSheet();
  int row = 1;
  while (row < g.Rows() && !MainSheet::IsQuotaRow(g, row)) ++row;
  ASSERT_LT(row, g.Rows());
  GridView* grid = view_->GridOf(main().VSFlexGrid1);
  ASSERT_NE(grid, nullptr);
  TypeEach(*view_, main(), grid, g, row, MainSheet::Quantity,
           {{"1,500", "数量不是数值，请重新输入。"},
            {"12abc", "数量不是数值，请重新输入。"},
            {"1e999", "数量的数值超出了允许的范围，请重新输入。"},
            {" 12 ", ""}},
           [] {});
}

}  // namespace
}  // namespace gui
