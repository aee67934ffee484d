// The side panel's data tab in the real window: a click on a quota row of
// the example budget fills the row data window, the quota-data grid and the
// information box, and an edit in the row data window reaches the sheet.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/grid_view.h"
#include "items/frmfljs.h"
#include "items/frmfxqf.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace gui {
namespace {

namespace Sheet = MainSheet;

class SidePanelInWindow : public MainWindowFixture {
 protected:
  void OpenBudget() {
    view_ = &Open("示例预算.qel");
    sheet_ = view_->GridOf(main().VSFlexGrid1);
    rowData_ = view_->GridOf(main().VSFlexGrid2);
    quotaData_ = view_->GridOf(main().VSFlexGrid3);
    ASSERT_NE(sheet_, nullptr);
    ASSERT_NE(rowData_, nullptr);
    ASSERT_NE(quotaData_, nullptr);
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
    // The person opens the data tab of the side panel.
    QWidget* panel = view_->WidgetOf(main().SSTab1);
    ASSERT_NE(panel, nullptr);
    auto* tabs = panel->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QApplication::processEvents();
    ASSERT_EQ(main().SSTab1.Tab(), 3);
  }
  ui::Grid& g() { return app->MainSheet(); }
  int FirstQuotaRow() {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Val(g().TextMatrix(r, Sheet::QuotaNo)) > 10000 &&
          !vb::Trim(g().TextMatrix(r, Sheet::QuotaSource)).empty())
        return r;
    ADD_FAILURE() << "no quota row";
    return 1;
  }
  static void ClickCell(GridView* view, int r, int c) {
    GridModel* m = view->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    view->scrollTo(idx);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(idx).center());
  }
  static QString Shown(GridView* view, int r, int c) {
    GridModel* m = view->gridModel();
    return m->data(m->index(m->TableRow(r), m->TableCol(c)), Qt::DisplayRole).toString();
  }
  std::string BoxShown() {
    QWidget* w = view_->WidgetOf(main().Text1);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return S(plain->toPlainText());
    if (auto* rich = qobject_cast<QTextEdit*>(w)) return S(rich->toPlainText());
    ADD_FAILURE() << "information box is no text widget";
    return {};
  }

  FormView* view_ = nullptr;
  GridView* sheet_ = nullptr;
  GridView* rowData_ = nullptr;
  GridView* quotaData_ = nullptr;
};

TEST_F(SidePanelInWindow, AQuotaRowFillsTheSidePanel) {
  OpenBudget();
  const int r = FirstQuotaRow();
  ClickCell(sheet_, r, Sheet::QuotaNo);
  ASSERT_EQ(g().Row(), r);
  const std::string number = vb::Trim(g().TextMatrix(r, Sheet::QuotaNo));
  const std::string source = vb::Trim(g().TextMatrix(r, Sheet::QuotaSource));
  EXPECT_EQ(S(Shown(rowData_, 2, 1)), number + "[" + source + "]");
  EXPECT_EQ(S(Shown(rowData_, 1, 1)), vb::Trim(g().TextMatrix(r, Sheet::Name)));
  // The quota-data frame is one click away; its grid is filled already.
  EXPECT_GT(quotaData_->gridModel()->rowCount(), 1);
  EXPECT_FALSE(Shown(quotaData_, 1, 1).isEmpty());
  const std::string box = BoxShown();
  EXPECT_NE(box.find("单位费用分析"), std::string::npos) << box;
  EXPECT_NE(box.find("系统码：[" + vb::CStr(vb::Val(g().TextMatrix(r, Sheet::RowId))) + ",4]"),
            std::string::npos);
  EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "双击添加定额");

  // Another column: the same row without the analysis.
  ClickCell(sheet_, r, Sheet::Name);
  EXPECT_EQ(BoxShown().find("单位费用分析"), std::string::npos);
}

// The row data shows what the current row holds after every command that
// changes the row, not only after the cursor moved: new rates and F5 give
// it another 建安费 and 单价, 分项取费 another 费率号.
TEST_F(SidePanelInWindow, TheRowDataFollowsEveryCommandThatChangesTheRow) {
  OpenBudget();
  const int r = FirstQuotaRow();
  ClickCell(sheet_, r, Sheet::Name);
  const auto expectShown = [&](const char* after) {
    QApplication::processEvents();
    const struct {
      int line, col;
    } lines[] = {{1, Sheet::Name},        {3, Sheet::Unit},   {4, Sheet::Quantity},
                 {5, Sheet::FeeCategory}, {6, Sheet::Amount}, {7, Sheet::UnitPrice}};
    for (const auto& l : lines)
      EXPECT_EQ(S(Shown(rowData_, l.line, 1)), vb::Trim(g().TextMatrix(r, l.col)))
          << "line " << l.line << " after " << after;
  };
  expectShown("the click");
  const std::string amount = g().TextMatrix(r, Sheet::Amount);

  dialogs.Modal<frmfljs>("frmfljs", [](frmfljs& rates, FormView& v) {
    auto* profit = qobject_cast<QLineEdit*>(v.WidgetOf(rates.Text3));
    ASSERT_NE(profit, nullptr);
    profit->selectAll();
    QTest::keyClicks(profit, "9");
    Click(v, rates.Command1);
  });
  view_->ActionOf(main().fljs)->trigger();
  dialogs.Verify();
  view_->ActionOf(main().gcjs)->trigger();
  ASSERT_NE(g().TextMatrix(r, Sheet::Amount), amount) << "a profit of 9 % changes the amount";
  expectShown("F5");

  view_->ActionOf(main().fxqf)->trigger();
  QApplication::processEvents();
  frmfxqf& categories = app->Frmfxqf();
  FormView* list = host.ViewOf(categories);
  ASSERT_NE(list, nullptr);
  auto* entries = qobject_cast<QListWidget*>(list->WidgetOf(categories.List1));
  ASSERT_NE(entries, nullptr);
  const auto found = entries->findItems(QStringLiteral("3  砌体工程"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                    entries->visualItemRect(found.front()).center());
  ASSERT_EQ(g().TextMatrix(r, Sheet::FeeCategory), "3  砌体工程");
  expectShown("分项取费");
  host.Unload(categories);
}

TEST_F(SidePanelInWindow, RemarkTypedInTheRowDataWindowReachesTheRow) {
  OpenBudget();
  const int r = FirstQuotaRow();
  ClickCell(sheet_, r, Sheet::Name);
  app->pub.ProjectModified = 0;
  ClickCell(rowData_, 8, 1);
  ASSERT_EQ(main().VSFlexGrid2.grid.Row(), 8);
  ASSERT_TRUE(main().VSFlexGrid2.grid.Editable());
  GridModel* m = rowData_->gridModel();
  const QModelIndex idx = m->index(m->TableRow(8), m->TableCol(1));
  QTest::mouseDClick(rowData_->viewport(), Qt::LeftButton, {}, rowData_->visualRect(idx).center());
  ASSERT_TRUE(rowData_->Editor()->isVisible());
  QTest::keyClicks(rowData_->Editor(), "ok|1");
  QTest::keyClick(rowData_->Editor(), Qt::Key_Return);
  EXPECT_EQ(g().TextMatrix(r, Sheet::Remark), "ok1");
  EXPECT_EQ(app->pub.ProjectModified, 1);
  EXPECT_EQ(S(Shown(rowData_, 8, 1)), "ok1");
}

TEST_F(SidePanelInWindow, UnitListDropsDownInTheRowDataWindow) {
  OpenBudget();
  const int r = FirstQuotaRow();
  ClickCell(sheet_, r, Sheet::Name);
  ClickCell(rowData_, 3, 1);
  GridModel* m = rowData_->gridModel();
  const QModelIndex idx = m->index(m->TableRow(3), m->TableCol(1));
  QTest::mouseDClick(rowData_->viewport(), Qt::LeftButton, {}, rowData_->visualRect(idx).center());
  ASSERT_TRUE(rowData_->Editor()->isVisible());
  ASSERT_NE(rowData_->Editor()->completer(), nullptr);
  QCompleter* list = rowData_->Editor()->completer();
  EXPECT_GT(list->model()->rowCount(), 30);
  QAbstractItemView* popup = list->popup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
  // The person picks 公里 from the list and confirms it.
  QModelIndex pick;
  for (int i = 0; i < popup->model()->rowCount(); ++i)
    if (popup->model()->index(i, 0).data().toString() == QStringLiteral("公里"))
      pick = popup->model()->index(i, 0);
  ASSERT_TRUE(pick.isValid());
  popup->scrollTo(pick);
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(pick).center());
  EXPECT_EQ(S(rowData_->Editor()->text()), "公里");
  QTest::keyClick(rowData_->Editor(), Qt::Key_Return);
  EXPECT_EQ(g().TextMatrix(r, Sheet::Unit), "公里");
}

}  // namespace
}  // namespace gui
