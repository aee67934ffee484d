// The utility and labour price calculators through the real windows: opened
// from the price window's buttons, worked with mouse and keys, confirmed,
// and the calculation then prices with what they gave.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "gui/grid_view.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "price_window_fixture.h"
#include "prices/frmfsd.h"
#include "prices/frmrgysdj.h"
#include "prices/frmysdj.h"

namespace gui {
namespace {

using namespace prices;

class CalculatorsInQt : public PriceWindowFixture {
 protected:
  static void ClickCell(GridView* grid, int r, int c) {
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    grid->scrollTo(idx);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
  }
  static void Press(FormView& v, ui::Control& button) {
    auto* b = qobject_cast<QAbstractButton*>(v.WidgetOf(button));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Presses `button` of the price window and runs `steps` once `form` shows.
  void WithDialog(FormView& prices, ui::Control& button, ui::Form& form,
                  DialogScript::Steps steps) {
    dialogs.Modal(form.Name(), std::move(steps));
    Press(prices, button);
    dialogs.Verify();
  }
  // Any question on the way (zero prices) is answered with its first button.
  void AnswerQuestions() { dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK, ui::MsgAnswer::Retry}); }
  std::string PriceCell(int code) {
    auto& g = app->Frmysdj().MaterialPriceGrid();
    const int r = RowOf(g, mat::Code, code);
    return r > 0 ? g.TextMatrix(r, mat::BudgetPrice) : "no row";
  }
};

TEST_F(CalculatorsInQt, AnElectricityPriceAdoptedConfirmedAndPricedByF5) {
  OpenBudget();
  AnswerQuestions();
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    WithDialog(v, f.Command17, app->Frmfsd(), [&](FormView& d) {
      frmfsd& c = app->Frmfsd();
      auto& e = c.ElectricityGrid();
      // The example's inputs are back.
      EXPECT_EQ("0.826", e.TextMatrix(2, 3));
      EXPECT_EQ("0.95", e.TextMatrix(17, 3));
      EXPECT_EQ("84", c.WaterGrid().TextMatrix(2, 3));
      EXPECT_EQ("0.95", c.WaterGrid().TextMatrix(17, 3));
      GridView* grid = d.GridOf(c.VSFlexGrid1);
      ASSERT_NE(grid, nullptr);
      ClickCell(grid, 2, 3);
      QTest::keyClicks(grid, "0");
      ASSERT_TRUE(grid->Editor()->isVisible());
      QTest::keyClicks(grid->Editor(), ".9");
      QTest::keyClick(grid->Editor(), Qt::Key_Return);
      EXPECT_EQ("1.033", e.TextMatrix(17, 3));
      // A pump chosen from the cell's list is costed at once.
      ClickCell(grid, 8, 5);
      QTest::keyClicks(grid, "6");
      ASSERT_TRUE(grid->Editor()->isVisible());
      QCompleter* list = grid->Editor()->completer();
      ASSERT_NE(list, nullptr);
      QAbstractItemView* popup = list->popup();
      ASSERT_TRUE(popup->isVisible());
      QModelIndex pump;
      for (int i = 0; i < popup->model()->rowCount(); ++i)
        if (popup->model()->index(i, 0).data().toString().startsWith("6006,"))
          pump = popup->model()->index(i, 0);
      ASSERT_TRUE(pump.isValid());
      popup->setCurrentIndex(pump);
      QTest::keyClick(popup, Qt::Key_Return);
      EXPECT_EQ("6006, 离心水泵 单级 7.5kW", e.TextMatrix(8, 5));
      EXPECT_EQ("84", e.TextMatrix(8, 3));  // 12 + 26.4 + 48 x 0.95
      EXPECT_EQ("1.033", e.TextMatrix(17, 3));
      Press(d, c.Command1);
    });
    EXPECT_FALSE(app->Frmfsd().IsLoaded());
    EXPECT_EQ("1.033", PriceCell(41));
    Press(v, f.Command3);
  });
  EXPECT_DOUBLE_EQ(1.033, app->pub.ResourceBudgetPrice[41]);
  EXPECT_EQ("0,6006", app->pub.UtilityInputs[2]);  // generator, pump
  EXPECT_EQ(1, app->pub.ProjectModified);
  QAction* calc = view_->ActionOf(main().gcjs);
  ASSERT_NE(calc, nullptr);
  calc->trigger();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(1.033, app->pub.ResourceBudgetPrice[41]);
  // The vibrator runs on electricity: 6.5 + 7.4 x 1.033.
  EXPECT_DOUBLE_EQ(14.14, app->pub.ResourceBudgetPrice[2020]);
}

TEST_F(CalculatorsInQt, ALabourPriceByWageZoneReachesThePriceWindow) {
  OpenBudget();
  AnswerQuestions();
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    WithDialog(v, f.Command10, app->Frmrgysdj(), [&](FormView& d) {
      frmrgysdj& l = app->Frmrgysdj();
      EXPECT_EQ("26.4", l.Grid().TextMatrix(18, 3));
      auto* zones = qobject_cast<QComboBox*>(d.WidgetOf(l.Combo2));
      ASSERT_NE(zones, nullptr);
      const int eleven = zones->findText("1.1304  十一类工资区");
      ASSERT_GE(eleven, 0);
      // Picked from the open list, as the person does.
      zones->showPopup();
      QAbstractItemView* list = zones->view();
      list->setCurrentIndex(zones->model()->index(eleven, 0));
      QTest::keyClick(list, Qt::Key_Return);
      EXPECT_EQ("28.72", l.Grid().TextMatrix(18, 3));
      EXPECT_EQ("17.46", l.Grid().TextMatrix(18, 4));
      Press(d, l.Command1);
    });
    EXPECT_EQ("28.72", PriceCell(1));
    EXPECT_EQ("17.46", PriceCell(2));
    Press(v, f.Command3);
  });
  EXPECT_DOUBLE_EQ(28.72, app->pub.ResourceBudgetPrice[1]);
  EXPECT_DOUBLE_EQ(17.46, app->pub.ResourceBudgetPrice[2]);
  EXPECT_EQ(1, app->pub.ProjectModified);
}

}  // namespace
}  // namespace gui
