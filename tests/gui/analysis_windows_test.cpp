// The total-price adjustment, the analyser and the reverse look-up reached
// as the person reaches them in the real Qt windows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "analysis/frmbjjd.h"
#include "analysis/frmfcxm.h"
#include "analysis/frmfenxq.h"
#include "analysis/frmzjtz.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "price_window_fixture.h"
#include "prices/frmysdj.h"

namespace gui {
namespace {

class AnalysisWindowsInQt : public PriceWindowFixture {
 protected:
  void OpenBill() {
    view_ = &Open("示例清单.qel");
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
  }
  // Runs `steps` in the modal window `name` that `open` shows.
  template <class F>
  void WhenShown(const char* name, const std::function<void()>& open,
                 std::function<void(F&, FormView&)> steps) {
    dialogs.Modal<F>(name, std::move(steps));
    open();
    dialogs.Verify();
  }
  static void Click(FormView& v, const ui::Control& c) {
    auto* b = qobject_cast<QAbstractButton*>(v.WidgetOf(c));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  static void TypeInto(FormView& v, const ui::Control& c, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(v.WidgetOf(c));
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  int QuotaRow() {
    ui::Grid& g = app->MainSheet();
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, MainSheet::QuotaNo)) > 10000) return r;
    return -1;
  }
};

TEST_F(AnalysisWindowsInQt, TheMenuAdjustsTheBillsPrices) {
  OpenBill();
  const double labour = app->pub.ResourceBudgetPrice[1];
  ASSERT_GT(labour, 0);
  WhenShown<frmzjtz>("frmzjtz", [&] { view_->ActionOf(main().menuzjtz)->trigger(); },
                     [&](frmzjtz& w, FormView& v) {
                       EXPECT_EQ(w.Text1.Text(), "1");
                       TypeInto(v, w.Text1, "1.05");
                       Click(v, w.Command1);
                       QApplication::processEvents();
                       Click(v, w.Command3);
                     });
  EXPECT_EQ(app->pub.TotalAdjustPriceState, 66);
  EXPECT_DOUBLE_EQ(app->pub.ResourceBudgetPrice[1], labour * 1.05);
  EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "计算完成");
}

// A coefficient other than 1 marks the prices or rates adjusted; a
// coefficient of 1 leaves the mark as it was, so that what the first
// adjustment kept is still what 恢复 brings back.
TEST_F(AnalysisWindowsInQt, ACoefficientOfOneLeavesTheAdjustmentMarkAsItWas) {
  OpenBill();
  auto& p = app->pub;
  const double labour = p.ResourceBudgetPrice[1];
  ASSERT_GT(labour, 0);
  const auto adjust = [&](const char* price, const char* rate, bool restore) {
    WhenShown<frmzjtz>("frmzjtz", [&] { view_->ActionOf(main().menuzjtz)->trigger(); },
                       [&](frmzjtz& w, FormView& v) {
                         TypeInto(v, w.Text1, price);
                         TypeInto(v, w.Text2, rate);
                         Click(v, restore ? w.Command2 : w.Command1);
                         QApplication::processEvents();
                         Click(v, w.Command3);
                       });
  };
  struct Step {
    const char* price;
    const char* rate;
    int priceState, rateState;
    double labourFactor;
  } steps[] = {
      {"1", "1", 1, 1, 1},
      {"1.05", "1", 66, 1, 1.05},
      {"1", "1.1", 66, 66, 1},
      {"1", "1", 66, 66, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.price) + " " + s.rate);
    adjust(s.price, s.rate, false);
    EXPECT_EQ(p.TotalAdjustPriceState, s.priceState);
    EXPECT_EQ(p.TotalAdjustRateState, s.rateState);
    EXPECT_DOUBLE_EQ(p.ResourceBudgetPrice[1], labour * s.labourFactor);
  }
  p.ResourceBudgetPrice[1] = labour * 2;  // a price typed since
  adjust("1", "1", true);
  EXPECT_DOUBLE_EQ(p.ResourceBudgetPrice[1], labour);
  EXPECT_EQ(p.TotalAdjustPriceState, 1);
  EXPECT_EQ(p.TotalAdjustRateState, 1);
}

TEST_F(AnalysisWindowsInQt, TheContextMenuOpensTheAnalyserOnTheCurrentRow) {
  OpenBill();
  const int row = QuotaRow();
  ASSERT_GT(row, 0);
  app->MainSheet().SetRowCol(row, MainSheet::Name);
  QAction* entry = view_->ActionOf(main().yjfxqi);
  ASSERT_NE(entry, nullptr);
  WhenShown<frmfenxq>("frmfenxq", [&] { entry->trigger(); },
                      [&](frmfenxq& w, FormView& v) {
                        const ui::Grid& g = w.VSFlexGrid1.grid;
                        // The eleven lines, and before the last what the sheet's
                        // rounding of the row's unit price adds to the chain's total.
                        ASSERT_EQ(g.Rows(), 16);
                        EXPECT_EQ(g.TextMatrix(14, frmfenxq::kLabel), "取整差额");
                        EXPECT_EQ(g.TextMatrix(15, frmfenxq::kLine), "十一");
                        EXPECT_EQ(g.TextMatrix(15, frmfenxq::kRowFigure),
                                  app->MainSheet().TextMatrix(row, MainSheet::Amount));
                        EXPECT_NE(v.GridOf(w.VSFlexGrid1), nullptr);
                        Click(v, w.Command1);
                      });
}

TEST_F(AnalysisWindowsInQt, ThePriceWindowsReverseLookUpListsTheRowsUsingTheMaterial) {
  OpenBill();
  WithPriceWindow([&](FormView& prices) {
    frmysdj& f = app->Frmysdj();
    ui::Grid& g = f.MaterialPriceGrid();
    const int r = RowOf(g, prices::mat::Code, 2);  // 乙类工, used by nearly every quota
    ASSERT_GT(r, 0);
    g.SetRowCol(r, prices::mat::Name);
    WhenShown<frmfcxm>(
        "frmfcxm", [&] { Click(prices, f.Command16); },
        [&](frmfcxm& w, FormView& v) {
          EXPECT_EQ(w.Caption().rfind("反查项目  [代号:2 名称:", 0), 0u) << w.Caption();
          const ui::Grid& list = w.VSFlexGrid1.grid;
          EXPECT_GT(list.Rows(), 3);
          EXPECT_EQ(list.TextMatrix(list.Rows() - 1, frmfcxm::kName), "合计");
          Click(v, w.Command1);
        });
  });
}

TEST_F(AnalysisWindowsInQt, TheRowTextEditorWritesTheTypedNameIntoTheSheet) {
  OpenBill();
  const int row = QuotaRow();
  ASSERT_GT(row, 0);
  app->MainSheet().SetRowCol(row, MainSheet::Name);
  QAction* entry = view_->ActionOf(main().yjbjwb);
  ASSERT_NE(entry, nullptr);
  WhenShown<frmbjjd>("frmbjjd", [&] { entry->trigger(); },
                     [&](frmbjjd& w, FormView& v) {
                       // Chinese comes through the input method, as a committed text.
                       auto* e = qobject_cast<QLineEdit*>(v.WidgetOf(w.Text4));
                       ASSERT_NE(e, nullptr);
                       e->selectAll();
                       e->insert("人工挖土方");
                       Click(v, w.Command1);
                     });
  EXPECT_EQ(vb::Trim(app->MainSheet().TextMatrix(row, MainSheet::Name)), "人工挖土方");
  EXPECT_EQ(app->pub.ProjectModified, 1);
}

}  // namespace
}  // namespace gui
