// The sheet commands through the real window: keys, menu entries and the
// search page's buttons, on the example budget.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/frmsrkl.h"
#include "project/protected_rows.h"

namespace gui {
namespace {

namespace Sheet = MainSheet;

class SheetCommandsInWindow : public MainWindowFixture {
 protected:
  void OpenBudget() { OpenProject("示例预算.qel"); }
  void OpenProject(const char* file) {
    view_ = &Open(file);
    sheet_ = view_->GridOf(main().VSFlexGrid1);
    ASSERT_NE(sheet_, nullptr);
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
  }
  ui::Grid& g() { return app->MainSheet(); }
  // The first user section with at least three quotas below it.
  int FirstSection() {
    for (int r = 1; r + 3 < g().Rows(); ++r)
      if (!g().TextMatrix(r, Sheet::ItemNo).empty() &&
          vb::Val(g().TextMatrix(r, Sheet::RowId)) > 97 && Sheet::IsQuotaRow(g(), r + 3))
        return r;
    ADD_FAILURE() << "no section with three quotas";
    return 1;
  }
  void Click(int r, int c, Qt::KeyboardModifiers mods = {}) {
    GridModel* m = sheet_->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    sheet_->scrollTo(idx);
    QTest::mouseClick(sheet_->viewport(), Qt::LeftButton, mods, sheet_->visualRect(idx).center());
  }
  // Typed by the person through the input method, as Chinese text comes.
  static void TypeInto(QLineEdit* box, const std::string& text) {
    box->setFocus();
    box->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(Q(text));
    QApplication::sendEvent(box, &commit);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(sheet_, key, mods);
    QApplication::processEvents();
  }

  FormView* view_ = nullptr;
  GridView* sheet_ = nullptr;
};

TEST_F(SheetCommandsInWindow, ThreeCopiedQuotaNumbersPastedLowerCompleteTheirRows) {
  OpenBudget();
  const int first = FirstSection() + 1;
  std::vector<std::string> numbers, names;
  for (int r = first; r < first + 3; ++r) {
    numbers.push_back(vb::Trim(g().TextMatrix(r, Sheet::QuotaNo)));
    names.push_back(vb::Trim(g().TextMatrix(r, Sheet::Name)));
  }
  // Three fresh rows below the section's last quota: Enter in the number column.
  int last = first;
  while (Sheet::IsQuotaRow(g(), last + 1)) ++last;
  Click(last, Sheet::QuotaNo);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Return);
  ASSERT_EQ(g().Row(), last + 3);

  Click(first, Sheet::QuotaNo);
  Click(first + 2, Sheet::QuotaNo, Qt::ShiftModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(S(QApplication::clipboard()->text()),
            numbers[0] + "\r\n" + numbers[1] + "\r\n" + numbers[2]);
  EXPECT_TRUE(main().StatusBar1.Panels(5).Text().starts_with("求和="));

  app->pub.ProjectModified = 0;
  Click(last + 1, Sheet::QuotaNo);
  Key(Qt::Key_V, Qt::ControlModifier);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int r = last + 1 + i;
    EXPECT_EQ(vb::Trim(g().TextMatrix(r, Sheet::QuotaNo)), numbers[static_cast<size_t>(i)]);
    EXPECT_EQ(vb::Trim(g().TextMatrix(r, Sheet::Name)), names[static_cast<size_t>(i)]);
    EXPECT_FALSE(vb::Trim(g().TextMatrix(r, Sheet::QuotaSource)).empty());
    EXPECT_FALSE(vb::Trim(g().TextMatrix(r, Sheet::Unit)).empty());
  }
  EXPECT_EQ(app->pub.ProjectModified, 1);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

TEST_F(SheetCommandsInWindow, TheSearchPageFindsAndReplacesThroughItsButtons) {
  OpenBudget();
  const int quota = FirstSection() + 1;
  const std::string name = vb::Trim(g().TextMatrix(quota, Sheet::Name));
  const std::string key = vb::Mid(name, 1, 2);
  // The data tab of the side panel holds the search page.
  auto* tabs = view_->WidgetOf(main().SSTab1)->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  // A double click on the tab turns from the row data to the search page.
  QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  QApplication::processEvents();
  ASSERT_TRUE(main().Frame3.Visible());
  auto* box = qobject_cast<QLineEdit*>(view_->WidgetOf(main().Text4));
  auto* start = qobject_cast<QPushButton*>(view_->WidgetOf(main().Command3));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(start, nullptr);
  TypeInto(box, key);
  QTest::mouseClick(start, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(main().Text4.Text(), key);
  const int found = g().Row();
  EXPECT_NE(g().TextMatrix(found, g().Col()).find(key), std::string::npos);

  auto* find = qobject_cast<QLineEdit*>(view_->WidgetOf(main().Text2));
  auto* with = qobject_cast<QLineEdit*>(view_->WidgetOf(main().Text3));
  auto* replace = qobject_cast<QPushButton*>(view_->WidgetOf(main().Command5));
  ASSERT_TRUE(find && with && replace);
  TypeInto(find, name);
  TypeInto(with, "改后的名称");
  QTest::mouseClick(replace, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(g().TextMatrix(quota, Sheet::Name), app->pub.QuotaNameIndent + "改后的名称");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

TEST_F(SheetCommandsInWindow, MenuEntriesAndTheirKeysReachTheCommands) {
  OpenBudget();
  const int quota = FirstSection() + 1;
  Click(quota, Sheet::Unit);
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(g().CellBold(quota, Sheet::Unit));
  Key(Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(g().CellItalic(quota, Sheet::Unit));
  Key(Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(g().CellBackColor(quota, Sheet::Unit), 225 + 225 * 256 + 255 * 65536L);
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(g().CellBold(quota, Sheet::Unit));

  // 定额下移 from the right-click menu, then back up.
  ASSERT_TRUE(Sheet::IsQuotaRow(g(), quota + 1));
  const std::string number = g().TextMatrix(quota, Sheet::QuotaNo);
  main().SetContextMenuStates();
  QAction* down = view_->ActionOf(main().cddexy);
  ASSERT_NE(down, nullptr);
  down->trigger();
  EXPECT_EQ(g().TextMatrix(quota + 1, Sheet::QuotaNo), number);
  EXPECT_TRUE(g().CellItalic(quota + 1, Sheet::Unit));  // its formats went along

  // A fee category: the fee column's pop-up opens on the click and is left,
  // the entry is then chosen from the menu bar.
  dialogs.Popup("");
  Click(quota, Sheet::FeeCategory);
  dialogs.Verify();
  QAction* category = view_->ActionOf(main().fl[2]);
  ASSERT_NE(category, nullptr);
  category->trigger();
  EXPECT_EQ(g().TextMatrix(quota, Sheet::FeeCategory), app->pub.FeeCategoryNames[2]);

  // 向下等差填充 from the right-click menu: the section numbers below the last one.
  int last = quota;
  while (Sheet::IsQuotaRow(g(), last + 1)) ++last;
  Click(last, Sheet::QuotaNo);
  for (int i = 0; i < 2; ++i) Key(Qt::Key_Return);  // two fresh rows
  g().SetTextMatrix(last + 1, Sheet::Unit, "第1层");
  Click(last + 1, Sheet::Unit);
  QAction* fill = view_->ActionOf(main().menuxxdctc);
  ASSERT_NE(fill, nullptr);
  fill->trigger();
  EXPECT_EQ(g().TextMatrix(last + 2, Sheet::Unit), "第2层");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// 插入多行 asks for the number of rows and puts them below the cursor row; on
// the bill's last row, the tender price, it does nothing and asks nothing:
// rows below the grand total would belong to no chapter, and the single-row
// insertion refuses there as well.
TEST_F(SheetCommandsInWindow, InsertSeveralRowsAsksForTheCountExceptBelowTheTenderPrice) {
  OpenProject("示例清单.qel");
  int chapter = -1;
  for (int r = 1; r < g().Rows() && chapter < 0; ++r)
    if (preset::RowIdValue(g().TextMatrix(r, Sheet::RowId)) == 20) chapter = r;
  ASSERT_GT(chapter, 0);
  const int last = g().Rows() - 1;
  ASSERT_EQ(preset::RowIdValue(g().TextMatrix(last, Sheet::RowId)), 16);
  struct Case {
    const char* what;
    int row;
    bool asks;
    int inserted;
  } cases[] = {{"the tender price, the bill's last row", last, false, 0},
               {"a chapter row", chapter, true, 2}};
  QAction* entry = view_->ActionOf(main().chrdh);
  ASSERT_NE(entry, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(c.row, Sheet::Name);
    ASSERT_EQ(g().Row(), c.row);
    const int rows = g().Rows();
    const std::string below = c.row + 1 < rows ? g().TextMatrix(c.row + 1, Sheet::RowId) : "";
    if (c.asks)
      dialogs.Modal<frmsrkl>("frmsrkl", [](frmsrkl& d, FormView& v) {
        auto* box = qobject_cast<QLineEdit*>(v.WidgetOf(d.Text1));
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, "2");
        QTest::mouseClick(qobject_cast<QPushButton*>(v.WidgetOf(d.Command1)), Qt::LeftButton);
      });
    entry->trigger();
    QApplication::processEvents();
    dialogs.Verify();
    ASSERT_EQ(g().Rows(), rows + c.inserted);
    for (int i = 1; i <= c.inserted; ++i) {
      EXPECT_EQ(vb::Trim(g().TextMatrix(c.row + i, Sheet::Name)), "") << i;
      EXPECT_GT(preset::RowIdValue(g().TextMatrix(c.row + i, Sheet::RowId)), 80) << i;
    }
    if (c.row + c.inserted + 1 < g().Rows()) {
      EXPECT_EQ(g().TextMatrix(c.row + c.inserted + 1, Sheet::RowId), below);
    }
  }
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// 刷新计算式 writes each referring formula's value; a formula that no
// longer evaluates keeps the quantity it had and its message is shown,
// instead of emptying the quantity.
TEST_F(SheetCommandsInWindow, RefreshedFormulasThatFailKeepTheirQuantity) {
  OpenBudget();
  const int first = FirstSection() + 1;
  const std::string id = vb::Trim(g().TextMatrix(first, Sheet::RowId));
  g().SetTextMatrix(first, Sheet::Quantity, "1.2345");
  QAction* refresh = view_->ActionOf(main().menusxjss);
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh->shortcut(), QKeySequence(Qt::Key_F7));
  struct Case {
    const char* formula;
    const char* quantity;  // before the refresh
    const char* after;
    bool message;
  } cases[] = {
      {"2*[ID,6]: 2", "7", "2.47", false},
      {"2*[ID,6]*: 2", "7", "7", true},
      {"(2*[ID,6]: 2", "9", "9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    std::string formula = c.formula;
    formula.replace(formula.find("ID"), 2, id);
    g().SetTextMatrix(first + 1, Sheet::QuantityFormula, formula);
    g().SetTextMatrix(first + 1, Sheet::Quantity, c.quantity);
    dialogs.ForgetSeen();
    if (c.message) dialogs.Message("", ui::MsgAnswer::OK);
    refresh->trigger();
    QApplication::processEvents();
    dialogs.Verify();
    EXPECT_EQ(g().TextMatrix(first + 1, Sheet::Quantity), c.after);
    if (c.message) {
      ASSERT_EQ(dialogs.Messages().size(), 1u);
      EXPECT_NE(dialogs.Messages()[0], "在刷新计算式时出错，请再试试。");
    }
  }
}

}  // namespace
}  // namespace gui
