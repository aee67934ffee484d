// Row deletion, undo and redo and the row-block commands through the real
// window: keys, the right-click menu, the toolbar and the task pane.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/placement.h"

namespace gui {
namespace {

namespace Sheet = MainSheet;

class RowHistoryInWindow : public MainWindowFixture {
 protected:
  void OpenBudget() {
    view_ = &Open("示例预算.qel");
    sheet_ = view_->GridOf(main().VSFlexGrid1);
    ASSERT_NE(sheet_, nullptr);
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
  }
  ui::Grid& g() { return app->MainSheet(); }
  int FirstQuota() {
    for (int r = 1; r < g().Rows(); ++r)
      if (Sheet::IsQuotaRow(g(), r) && vb::Val(g().TextMatrix(r, Sheet::RowId)) > 97) return r;
    ADD_FAILURE() << "no quota row";
    return 1;
  }
  std::vector<std::string> Row(int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < g().Cols(); ++c) cells.push_back(g().TextMatrix(r, c));
    return cells;
  }
  void Click(int r, int c) {
    GridModel* m = sheet_->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    sheet_->scrollTo(idx);
    QTest::mouseClick(sheet_->viewport(), Qt::LeftButton, {}, sheet_->visualRect(idx).center());
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(sheet_, key, mods);
    QApplication::processEvents();
  }

  // The row count as the status bar shows it.
  std::string ShownCount() {
    QWidget* status = view_->WidgetOf(main().StatusBar1);
    if (!status) return "no status bar";
    const QList<QLabel*> panels = status->findChildren<QLabel*>();
    return panels.size() >= 4 ? S(panels[3]->text()) : "no count";
  }
  int RowNamed(const std::string& name) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Trim(g().TextMatrix(r, Sheet::Name)) == name) return r;
    ADD_FAILURE() << "no row " << name;
    return 1;
  }
  int RowOfQuota(const std::string& number) {
    for (int r = 1; r < g().Rows(); ++r)
      if (g().TextMatrix(r, Sheet::QuotaNo) == number) return r;
    ADD_FAILURE() << "no quota " << number;
    return 1;
  }
  void Calculate() {
    view_->ActionOf(main().gcjs)->trigger();
    QApplication::processEvents();
  }
  void TaskPane(const char* key) {
    main().SSTab1.ClickTab(2);
    QApplication::processEvents();
    main().TreeView3.ClickNode(main().TreeView3.Nodes(key));
    QApplication::processEvents();
  }
  // The prices, compositions and settings of the file Ctrl+S just wrote:
  // everything from the properties on, without the trailer's time.
  std::vector<std::string> SavedTables() {
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(app->pub.ProjectModified, 0);
    std::vector<std::string> lines, kept;
    EXPECT_TRUE(textfile::ReadFile(std::filesystem::u8path(app->pub.ProjectFilePath), lines));
    bool on = false;
    for (const std::string& l : lines) {
      if (l.starts_with("[3000  属性]")) on = true;
      if (l.starts_with("[7000 单元格批注]")) on = false;
      if (l.starts_with("[8000 总价调整]")) on = true;
      if (l.starts_with("[9999 文件结束]")) break;
      if (on) kept.push_back(l);
    }
    return kept;
  }
  void Reopen() {
    dialogs.OpenFile(app->pub.ProjectFilePath);
    view_->ActionOf(main().dak)->trigger();
    QApplication::processEvents();
  }
  std::vector<std::string> Figures() {
    std::vector<std::string> out;
    for (int r = 1; r < g().Rows(); ++r)
      out.push_back(g().TextMatrix(r, Sheet::Name) + "|" + g().TextMatrix(r, Sheet::Amount) + "|" +
                    g().TextMatrix(r, Sheet::UnitPrice));
    return out;
  }

  FormView* view_ = nullptr;
  GridView* sheet_ = nullptr;
};

TEST_F(RowHistoryInWindow, F9DeletesAQuotaRowAndCtrlZPutsItBack) {
  OpenBudget();
  const int quota = FirstQuota();
  const std::vector<std::string> before = Row(quota);
  const int rows = g().Rows();
  app->pub.ProjectModified = 0;
  Click(quota, Sheet::Name);
  Key(Qt::Key_F9);
  ASSERT_EQ(g().Rows(), rows - 1);
  EXPECT_NE(Row(quota), before);
  EXPECT_EQ(app->pub.ProjectModified, 1);
  QAction* undo = view_->ActionOf(main().cdchex);
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(undo->isEnabled());

  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(g().Rows(), rows);
  EXPECT_EQ(Row(quota), before);
  EXPECT_FALSE(undo->isEnabled());

  // Ctrl+Y takes it again; the toolbar's 撤消 brings it back.
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(g().Rows(), rows - 1);
  QAction* button = view_->ActionOf(main().Toolbar1.Buttons(32));
  ASSERT_NE(button, nullptr);
  button->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Row(quota), before);

  // The right-click 删除行 deletes too.
  Click(quota, Sheet::Name);
  QAction* remove = view_->ActionOf(main().yjshch);
  ASSERT_NE(remove, nullptr);
  remove->trigger();
  EXPECT_EQ(g().Rows(), rows - 1);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

TEST_F(RowHistoryInWindow, ABlockCopiedAndInsertedFromTheTaskPane) {
  OpenBudget();
  const int quota = FirstQuota();
  const std::vector<std::string> copied = Row(quota);
  Click(quota, Sheet::Name);
  main().SSTab1.ClickTab(2);  // the task pane
  QApplication::processEvents();
  main().TreeView3.ClickNode(main().TreeView3.Nodes("gzgnj48"));  // 行块复制
  QApplication::processEvents();
  EXPECT_TRUE(S(QApplication::clipboard()->text()).starts_with("\r\n"));

  const int rows = g().Rows();
  main().TreeView3.ClickNode(main().TreeView3.Nodes("gzgnj49"));  // 行块插入
  QApplication::processEvents();
  ASSERT_EQ(g().Rows(), rows + 1);
  std::vector<std::string> pasted = Row(quota + 1);
  EXPECT_NE(pasted[Sheet::RowId], copied[Sheet::RowId]);
  pasted[Sheet::RowId] = copied[Sheet::RowId];
  pasted[Sheet::SerialNo] = copied[Sheet::SerialNo];
  EXPECT_EQ(pasted, copied);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// F9, F5 and Ctrl+Z as the user presses them: the status bar counts the row
// that came back at once, and Ctrl+S keeps the prices of what it uses, so
// that the project reopened and calculated shows the figures it had.
TEST_F(RowHistoryInWindow, AnUndoAfterF5IsCountedAtOnceAndSavedWithItsPrices) {
  OpenBudget();
  QAction* calculate = view_->ActionOf(main().gcjs);
  ASSERT_NE(calculate, nullptr);
  calculate->trigger();
  QApplication::processEvents();
  std::vector<std::vector<std::string>> figures;
  for (int r = 0; r < g().Rows(); ++r) figures.push_back(Row(r));
  int row = 0;
  for (int r = 1; r < g().Rows() && row == 0; ++r)
    if (g().TextMatrix(r, Sheet::QuotaNo) == "50010") row = r;
  ASSERT_GT(row, 0);

  Click(row, Sheet::Name);
  Key(Qt::Key_F9);
  calculate->trigger();
  QApplication::processEvents();
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(g().Rows(), static_cast<int>(figures.size()));
  EXPECT_EQ(ShownCount(), " " + std::to_string(g().Row()) + "/" + std::to_string(g().Rows() - 1));

  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(app->pub.ProjectModified, 0);
  const std::string saved = app->pub.ProjectFilePath;
  dialogs.OpenFile(saved);
  view_->ActionOf(main().dak)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(app->pub.ProjectFilePath, saved);
  calculate->trigger();
  QApplication::processEvents();
  std::vector<std::vector<std::string>> again;
  for (int r = 0; r < g().Rows(); ++r) again.push_back(Row(r));
  EXPECT_EQ(again, figures);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// F9 on the last quota before the protected total of items one to four,
// then typing: the total takes none of it, and the status bar counts the
// rows that are left.
TEST_F(RowHistoryInWindow, TypingAfterF9NeverReachesTheProtectedRowBelow) {
  OpenBudget();
  const int row = RowOfQuota("70012");
  const std::string total = g().TextMatrix(row + 1, Sheet::Name);
  ASSERT_EQ(total, "第一至四项合计");
  Click(row, Sheet::Name);
  Key(Qt::Key_F9);
  ASSERT_EQ(g().TextMatrix(row, Sheet::Name), total);
  QTest::keyClicks(sheet_, "XYZ");
  Key(Qt::Key_Return);
  EXPECT_EQ(g().TextMatrix(row, Sheet::Name), total);
  EXPECT_EQ(ShownCount(), " " + std::to_string(g().Row()) + "/" + std::to_string(g().Rows() - 1));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// An F5 that a quota stops (its composition names a code no table holds)
// and Ctrl+S: the file keeps every price the plain F5 and Ctrl+S kept.
TEST_F(RowHistoryInWindow, AnF5ThatStopsLeavesCtrlSEveryPrice) {
  OpenBudget();
  Calculate();
  const std::vector<std::string> figures = Figures();
  const std::vector<std::string> plain = SavedTables();

  const int quota = FirstQuota();
  Click(quota, Sheet::Name);
  Key(Qt::Key_F8);
  const int bad = quota + 1;
  ASSERT_EQ(g().TextMatrix(bad, Sheet::QuotaNo), "");
  // As 添加定额 puts an enterprise quota that dorvek wrote so.
  for (const auto& [c, text] :
       std::vector<std::pair<int, std::string>>{{Sheet::Name, "  企业定额"},
                                                {Sheet::QuotaNo, "10004"},
                                                {Sheet::Unit, "m3"},
                                                {Sheet::Quantity, "1"},
                                                {Sheet::QuotaQuantity, "1"},
                                                {Sheet::QuotaSource, "企业"},
                                                {Sheet::QuotaData, "10004,20000,1,1,2,-1"}})
    g().SetTextMatrix(bad, c, text);
  app->pub.ResourcesScreened = 0;
  dialogs.Message("定额数据出错,定额号为\r\n企业定额10004\r\n第 " + std::to_string(bad) +
                      "行：工料机代号20000不是1～10010之间的整数\r\n请改正定额数据后再试试",
                  ui::MsgAnswer::OK);
  Key(Qt::Key_F5);
  dialogs.Verify();
  EXPECT_EQ(SavedTables(), plain);

  Reopen();
  Click(bad, Sheet::Name);
  Key(Qt::Key_F9);
  Calculate();
  EXPECT_EQ(Figures(), figures);
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}

// F5, 行块剪切 of a quota row, F5, 行块插入 under another row and Ctrl+S: the
// file keeps the prices of what the pasted row uses, and the reopened
// project prices it as before.
TEST_F(RowHistoryInWindow, ABlockPastedBackAfterF5KeepsItsPricesThroughCtrlS) {
  OpenBudget();
  Calculate();
  const std::vector<std::string> plain = SavedTables();
  const std::vector<std::string> cut = Row(RowOfQuota("50010"));

  Click(RowOfQuota("50010"), Sheet::Name);
  TaskPane("gzgnj50");  // 行块剪切
  Calculate();
  Click(RowOfQuota("40110"), Sheet::Name);
  TaskPane("gzgnj49");  // 行块插入
  EXPECT_EQ(SavedTables(), plain);

  Reopen();
  Calculate();
  const int pasted = RowOfQuota("50010");
  EXPECT_EQ(g().TextMatrix(pasted, Sheet::Amount), cut[Sheet::Amount]);
  EXPECT_EQ(g().TextMatrix(pasted, Sheet::UnitPrice), cut[Sheet::UnitPrice]);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// A 行块剪切 of more rows than the history holds asks first: 否 leaves every
// row, 是 cuts them, and the undo then brings back the ten it holds.
TEST_F(RowHistoryInWindow, ABlockCutBeyondTheHistoryAsksFirst) {
  OpenBudget();
  // Twelve rows that a deletion may take, all of them.
  int first = 1;
  while (first + 11 < g().Rows() && main().RowsDeletable(first, first + 11) != 12) ++first;
  const int last = first + 11;
  ASSERT_LT(last, g().Rows());
  // Every row but its serial number, which follows the row's place.
  auto all = [&] {
    std::vector<std::vector<std::string>> out;
    for (int r = 1; r < g().Rows(); ++r) {
      out.push_back(Row(r));
      out.back()[Sheet::SerialNo].clear();
    }
    return out;
  };
  const std::vector<std::vector<std::string>> rows = all();
  const std::string question =
      "本次要删除12行，撤消只能恢复最后删除的10行。\r\n\r\n按是继续删除、否则不删除。";

  auto cut = [&](ui::MsgAnswer answer) {
    Click(first, Sheet::Name);
    GridModel* m = sheet_->gridModel();
    const QModelIndex idx = m->index(m->TableRow(last), m->TableCol(Sheet::Name));
    sheet_->scrollTo(idx);
    QTest::mouseClick(sheet_->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      sheet_->visualRect(idx).center());
    dialogs.Message(question, answer);
    TaskPane("gzgnj50");  // 行块剪切
  };
  cut(ui::MsgAnswer::No);
  EXPECT_EQ(all(), rows);

  cut(ui::MsgAnswer::Yes);
  EXPECT_EQ(g().Rows(), static_cast<int>(rows.size()) + 1 - 12);
  for (int i = 0; i < 12; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
  // Cut bottom up: the two lowest rows went first and stay gone.
  std::vector<std::vector<std::string>> kept = rows;
  kept.erase(kept.begin() + (last - 2), kept.begin() + last);
  EXPECT_EQ(all(), kept);
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{question, question}));
}

// 行块剪切 of 18003 and 行块插入 under 下田涵管 (a 单价乘数量 目) is refused in
// typing's words and changes nothing; the block inserted back where it was
// gives F5 the totals it had.
TEST_F(RowHistoryInWindow, ABlockInsertedUnderAUnitPriceRowIsRefusedAndKeptOnTheClipboard) {
  OpenBudget();
  Calculate();
  const std::string total = g().TextMatrix(RowNamed("总投资"), Sheet::Amount);
  const int quota = RowOfQuota("18003");
  const std::string above = g().TextMatrix(quota - 1, Sheet::QuotaNo);
  ASSERT_GE(vb::Val(above), 10000);
  Click(quota, Sheet::Name);
  TaskPane("gzgnj50");  // 行块剪切
  const std::string clipboard = S(QApplication::clipboard()->text());
  std::vector<std::vector<std::string>> cut;
  for (int r = 1; r < g().Rows(); ++r) cut.push_back(Row(r));

  dialogs.Message(placement::kQuotaUnderUnitPrice, ui::MsgAnswer::OK);
  Click(RowNamed("下田涵管"), Sheet::Name);
  TaskPane("gzgnj49");  // 行块插入
  dialogs.Verify();
  std::vector<std::vector<std::string>> after;
  for (int r = 1; r < g().Rows(); ++r) after.push_back(Row(r));
  EXPECT_EQ(after, cut);
  EXPECT_EQ(S(QApplication::clipboard()->text()), clipboard);

  Click(RowOfQuota(above), Sheet::Name);
  TaskPane("gzgnj49");
  ASSERT_EQ(g().TextMatrix(RowOfQuota(above) + 1, Sheet::QuotaNo), "18003");
  Calculate();
  EXPECT_EQ(g().TextMatrix(RowNamed("总投资"), Sheet::Amount), total);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{placement::kQuotaUnderUnitPrice});
}

// A quota row that stands under 下田涵管 (as a file of an older version has
// it): F5 says which row it left out of the totals.
TEST_F(RowHistoryInWindow, F5NamesAQuotaRowStandingUnderAUnitPriceRow) {
  OpenBudget();
  Calculate();
  const std::string total = g().TextMatrix(RowNamed("总投资"), Sheet::Amount);
  const int quota = RowOfQuota("18003");
  const int dj = RowNamed("下田涵管");
  ASSERT_GT(dj, quota);
  // The row moved under it by the grid alone, as no command of today would.
  g().RowPosition(quota, dj);
  ASSERT_EQ(g().TextMatrix(dj, Sheet::QuotaNo), "18003");
  const std::string name = vb::Trim(g().TextMatrix(dj, Sheet::Name));

  dialogs.Message("", ui::MsgAnswer::OK);
  Calculate();
  dialogs.Verify();
  const std::vector<std::string> shown = dialogs.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("第" + std::to_string(dj) + "行  18003 " + name + "（在单价乘数量的项目之下）"),
            std::string::npos)
      << shown[0];
  EXPECT_EQ(g().TextMatrix(dj, Sheet::Amount), "");
  EXPECT_NE(g().TextMatrix(RowNamed("总投资"), Sheet::Amount), total);
}

}  // namespace
}  // namespace gui
