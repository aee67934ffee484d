// Fee rates, unit-price-times-quantity rows, insurance and project
// properties set in the real Qt windows, then priced by the calculation.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <functional>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "items/frmbxf.h"
#include "items/frmdjcsl.h"
#include "items/frmfljs.h"
#include "items/frmfxqf.h"
#include "items/frmgczy.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace gui {
namespace {

class FeeWindowsInQt : public MainWindowFixture {
 protected:
  void OpenProject(const char* file) {
    view_ = &Open(file);
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
  }
  // Runs `steps` in the modal window `name` that `open` shows.
  void WhenShown(const char* name, const std::function<void()>& open,
                 DialogScript::Steps steps) {
    dialogs.Modal(name, std::move(steps));
    open();
    dialogs.Verify();
  }
  void Click(FormView& v, const ui::Control& c) {
    auto* b = qobject_cast<QAbstractButton*>(v.WidgetOf(c));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void TypeInto(FormView& v, const ui::Control& c, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(v.WidgetOf(c));
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  void Calculate() {
    view_->ActionOf(main().gcjs)->trigger();
    QApplication::processEvents();
  }
  int RowOf(const std::string& name) {
    ui::Grid& g = app->MainSheet();
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Trim(g.TextMatrix(r, MainSheet::Name)) == name) return r;
    return -1;
  }
  double Number(int r, int c) { return vb::Val(app->MainSheet().TextMatrix(r, c)); }

  FormView* view_ = nullptr;
};

TEST_F(FeeWindowsInQt, AProfitRateTypedInTheFeeWindowPricesTheUnitPriceRow) {
  OpenProject("示例预算.qel");
  const int row = RowOf("下田涵管");
  ASSERT_GT(row, 0);
  WhenShown(
      "frmfljs", [&] { view_->ActionOf(main().fljs)->trigger(); },
      [&](FormView& v) {
        frmfljs& f = app->Frmfljs();
        EXPECT_EQ(2, f.Combo2.ListCount());  // the shipped schemes
        EXPECT_EQ("土方工程", f.grid().TextMatrix(1, 1));
        TypeInto(v, f.Text3, "5");
        // A rate typed into the grid as a person does.
        GridView* grid = v.GridOf(f.VSFlexGrid1);
        ASSERT_NE(grid, nullptr);
        f.grid().SetRowCol(1, 2);
        grid->setFocus();
        QTest::keyClicks(grid, "3");
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
        EXPECT_EQ("3", f.grid().TextMatrix(1, 2));
        Click(v, f.Command1);
      });
  EXPECT_EQ(5, app->pub.ProfitRate);
  EXPECT_EQ(1, app->pub.ProjectModified);
  EXPECT_EQ("3,.7,.3,.6,0,.4,5,0,0,0,0,5,0,5", app->pub.FeeCategoryRateLines[1]);
  Calculate();
  // 300 x (1 + 5% + 3.22% + 5 x 3.22 / 10000) = 325.143.
  EXPECT_NEAR(325.14, Number(row, MainSheet::UnitPrice), 0.005);
  EXPECT_NEAR(48 * 325.14, Number(row, MainSheet::Amount), 48 * 0.005 + 0.005);
}

TEST_F(FeeWindowsInQt, AUnitPriceWithFeesTypedInTheDialogIsPricedByTheCalculation) {
  OpenProject("示例预算.qel");
  const int row = RowOf("下田涵管");
  ASSERT_GT(row, 0);
  app->MainSheet().SetRowCol(row, MainSheet::Name);
  app->pub.CurrentRow = static_cast<int16_t>(row);
  main().Windows.Request("frmdjcsl", shell::WindowShow::Modeless);
  QApplication::processEvents();
  frmdjcsl& f = app->Frmdjcsl();
  FormView* v = host.ViewOf(f);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ("300", f.Text1.Text());
  EXPECT_EQ(1, f.Check2.Value());
  EXPECT_EQ("11520", f.VSFlexGrid1->TextMatrix(1, 5));
  TypeInto(*v, f.Text1, "100");
  TypeInto(*v, f.Text2, "2");
  EXPECT_EQ("200", f.Text3.Text());
  Click(*v, f.Check1);  // the new fee as well
  app->pub.NewFeeRate = 0;
  Click(*v, f.Command1);
  QApplication::processEvents();
  EXPECT_FALSE(f.IsLoaded());
  EXPECT_EQ("1,1,1,1,100", app->MainSheet().TextMatrix(row, MainSheet::Substitution));
  EXPECT_EQ("106.32", app->MainSheet().TextMatrix(row, MainSheet::QuotaSource));
  Calculate();
  EXPECT_NEAR(106.32, Number(row, MainSheet::UnitPrice), 0.005);
  EXPECT_NEAR(212.63, Number(row, MainSheet::Amount), 0.015);
}

TEST_F(FeeWindowsInQt, InsuranceSetInTheDialogIsPricedByTheCalculation) {
  OpenProject("示例清单.qel");
  const int insured = RowOf("第三方责任险"), allRisk = RowOf("建筑工程一切险");
  ASSERT_GT(insured, 0);
  ASSERT_GT(allRisk, 0);
  app->MainSheet().SetRowCol(insured, MainSheet::Name);
  app->pub.CurrentRow = static_cast<int16_t>(insured);
  WhenShown(
      "frmbxf", [&] { view_->ActionOf(main().cdqtfysz)->trigger(); },
      [&](FormView& v) {
        frmbxf& f = app->Frmbxf();
        EXPECT_EQ("1000000", f.Text2.Text());
        EXPECT_EQ("20000", f.Text4.Text());
        TypeInto(v, f.Text2, "123456");
        TypeInto(v, f.Text3, "3.5");
        TypeInto(v, f.Text1, "2");
        Click(v, f.Command1);
      });
  EXPECT_EQ("123456×3.5", app->MainSheet().TextMatrix(insured, MainSheet::Quantity));
  Calculate();
  EXPECT_NEAR(432.096, Number(insured, MainSheet::Amount), 0.005);
  EXPECT_GT(Number(allRisk, MainSheet::Amount), 0);
}

// Ctrl+H pressed on the example bill's sheet: on its first row, which has no
// settings, it says why nothing opens; on an insurance row it opens the
// insurance dialog.
TEST_F(FeeWindowsInQt, CtrlHOnTheBillOpensTheInsuranceOrSaysWhyNot) {
  OpenProject("示例清单.qel");
  GridView* sheet = view_->GridOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  sheet->setFocus();
  app->MainSheet().SetRowCol(1, MainSheet::Name);
  dialogs.Message("当前行没有其它费用设置：请选择保险费、暂定金额或计日工等费用行后再设置。",
                  ui::MsgAnswer::OK);
  QTest::keyClick(sheet, Qt::Key_H, Qt::ControlModifier);
  QApplication::processEvents();
  dialogs.Verify();
  const int insured = RowOf("第三方责任险");
  ASSERT_GT(insured, 0);
  app->MainSheet().SetRowCol(insured, MainSheet::Name);
  bool shown = false;
  WhenShown(
      "frmbxf", [&] { QTest::keyClick(sheet, Qt::Key_H, Qt::ControlModifier); },
      [&](FormView&) { shown = true; });
  EXPECT_TRUE(shown);
}

TEST_F(FeeWindowsInQt, PropertiesOfferTheirListsAndFillTheFactors) {
  OpenProject("示例预算.qel");
  WhenShown(
      "frmgczy", [&] { view_->ActionOf(main().cdgczy)->trigger(); },
      [&](FormView& v) {
        frmgczy& f = app->Frmgczy();
        f.SSTab1.ClickTab(1);
        QApplication::processEvents();
        GridView* grid = v.GridOf(f.VSFlexGrid2);
        ASSERT_NE(grid, nullptr);
        ui::Grid& g = f.VSFlexGrid2.grid;
        g.SetRowCol(5, 1);
        EXPECT_FALSE(g.ComboList().empty());
        grid->setFocus();
        ASSERT_TRUE(grid->OpenEditor());
        QApplication::processEvents();
        QLineEdit* editor = grid->Editor();
        ASSERT_TRUE(editor->isVisible());
        ASSERT_NE(editor->completer(), nullptr);
        // The person picks the second entry of the drop-down list.
        QAbstractItemView* list = editor->completer()->popup();
        ASSERT_TRUE(list->isVisible());
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ("2000～2500", g.TextMatrix(5, 1));
        EXPECT_EQ("1.10", g.TextMatrix(6, 1));
        EXPECT_EQ("1.25", g.TextMatrix(7, 1));
        Click(v, f.Command1);
      });
  EXPECT_DOUBLE_EQ(1.1, app->pub.LabourFactor);
  EXPECT_DOUBLE_EQ(1.25, app->pub.MachineFactor);
}

// 分项取费 from the 取费 menu: a list beside the sheet at the screen's
// top-left corner that stays above the main window, shows every category
// whole, and gives a clicked category to the sheet's current quota row.
TEST_F(FeeWindowsInQt, FeeCategoriesOpenAtTheTopLeftAndGiveTheClickedOne) {
  OpenProject("示例清单.qel");
  const int row = RowOf("压路机压实 土料");
  ASSERT_GT(row, 0);
  app->MainSheet().SetRowCol(row, MainSheet::Name);
  view_->ActionOf(main().fxqf)->trigger();
  QApplication::processEvents();
  frmfxqf& f = app->Frmfxqf();
  FormView* v = host.ViewOf(f);
  ASSERT_NE(v, nullptr);
  QWidget* win = v->window();
  ASSERT_TRUE(win->isVisible());
  EXPECT_FALSE(win->isModal());
  EXPECT_TRUE(win->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(win->frameGeometry().topLeft(), win->screen()->availableGeometry().topLeft());
  EXPECT_EQ(win->windowTitle(), QStringLiteral("分项取费"));
  auto* list = qobject_cast<QListWidget*>(v->WidgetOf(f.List1));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 10);
  for (int i = 0; i < list->count(); ++i) {
    const QRect r = list->visualItemRect(list->item(i));
    EXPECT_TRUE(list->viewport()->rect().contains(r)) << list->item(i)->text().toStdString();
    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()), r.width());
  }
  QListWidgetItem* stone = list->item(3);
  ASSERT_EQ(stone->text(), QStringLiteral("3  砌体工程"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(stone).center());
  EXPECT_EQ(app->MainSheet().TextMatrix(row, MainSheet::FeeCategory), "3  砌体工程");
  EXPECT_EQ(Number(row, MainSheet::IndirectRate), 6);
  // Esc closes it.
  QTest::keyClick(list, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(f.IsLoaded() && win->isVisible());
}

}  // namespace
}  // namespace gui
