// The budget unit price window's mix menu and price file tab through the real
// main window: a sand conversion picked from the mix's pop-up, and a unit
// price file opened by its button and adopted.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "gui/grid_view.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "price_window_fixture.h"
#include "prices/frmysdj.h"

namespace gui {
namespace {

using namespace prices;

class PriceFileInQt : public PriceWindowFixture {
 protected:
  static void ShowTab(FormView& v, frmysdj& f, int tab) {
    auto* tabs = v.WidgetOf(f.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    ASSERT_EQ(tab, f.SSTab1.Tab());
  }
  static std::string Pairs(ui::Grid& g, int r) {
    std::string s;
    for (int k = 1; k <= mix::Pairs; ++k)
      if (!g.TextMatrix(r, 2 * k + 1).empty())
        s += g.TextMatrix(r, 2 * k + 1) + ":" + g.TextMatrix(r, 2 * k + 2) + ";";
    return s;
  }
};

TEST_F(PriceFileInQt, TheMixMenuConvertsCoarseSandToFine) {
  OpenBudget();
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    ShowTab(v, f, 2);
    GridView* grid = v.GridOf(f.VSFlexGrid4);
    ASSERT_NE(grid, nullptr);
    auto& g = f.MixPriceGrid();
    const int row = RowOf(g, mix::Code, 851);
    ASSERT_GT(row, 0);
    dialogs.Popup("粗砂改细砂");
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(row), m->TableCol(mix::Name));
    grid->scrollTo(idx);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(idx).center());
    dialogs.Verify();
    EXPECT_EQ("285:287.1;352:1.066;186:0.297;", Pairs(g, row));
    EXPECT_EQ("851,M7.5水泥砂浆,285,287.1,352,1.066,186,.297,-1",
              app->pub.MixComposition[851 - ModPubVar::MixOffset]);
    EXPECT_EQ(352, app->pub.ResourceUsed[352]);
    QTest::keyClick(grid, Qt::Key_Escape);
  });
}

TEST_F(PriceFileInQt, AUnitPriceFileIsOpenedByItsButtonAndAdopted) {
  OpenBudget();
  const auto file = home / "项目文件夹" / "外来单价.gdj";
  ASSERT_TRUE(
      textfile::WriteFile(file, {"1,黏土,501,m3,12,14.5", "自采材料|15", "运输费用", "原价计算"}));
  WithPriceWindow([&](FormView& v) {
    frmysdj& f = app->Frmysdj();
    ShowTab(v, f, 3);
    auto* open = qobject_cast<QAbstractButton*>(v.WidgetOf(f.Command7));
    auto* adopt = qobject_cast<QAbstractButton*>(v.WidgetOf(f.Command8));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(adopt, nullptr);
    ASSERT_TRUE(open->isVisible());
    dialogs.OpenFile(file.string());
    QTest::mouseClick(open, Qt::LeftButton);
    auto& pg = f.PriceFileGrid();
    ASSERT_EQ(3, pg.Rows());
    EXPECT_EQ("黏土", pg.TextMatrix(1, pf::Name));
    EXPECT_EQ("14.5", pg.TextMatrix(1, pf::BudgetPrice));
    dialogs.Message("如果采用本材料单价后，将是不可恢复的。\r\n您确认吗？", ui::MsgAnswer::Yes);
    QTest::mouseClick(adopt, Qt::LeftButton);
    dialogs.Verify();
    EXPECT_DOUBLE_EQ(14.5, app->pub.ResourceBudgetPrice[501]);
    auto& g1 = f.MaterialPriceGrid();
    const int row = RowOf(g1, mat::Code, 501);
    ASSERT_GT(row, 0);
    EXPECT_EQ("14.5", g1.TextMatrix(row, mat::BudgetPrice));
    EXPECT_EQ(kPriceAbove, g1.CellForeColor(row, mat::BudgetPrice));
    // The shipped examples read whole.
    const auto example = [&](const char* name) {
      const auto s = (home / "示例文件夹" / name).u8string();
      f.OpenPriceFile(std::string(s.begin(), s.end()));
      return pg.Rows() - 2;
    };
    EXPECT_EQ(8, example("示例单价.gdj"));
    EXPECT_EQ("碎石 5～20mm", pg.TextMatrix(8, pf::Name));
    EXPECT_EQ(4, example("示例信息价.txt"));
    EXPECT_EQ("0.96", pg.TextMatrix(2, pf::BudgetPrice));
  });
}

}  // namespace
}  // namespace gui
