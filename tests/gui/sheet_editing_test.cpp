// The example budget edited and calculated through the real window: clicks
// and keys go into the sheet's view and its editor, never into the model.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace gui {
namespace {

namespace Sheet = MainSheet;

class SheetInWindow : public MainWindowFixture {
 protected:
  void OpenBudget() {
    view_ = &Open("示例预算.qel");
    sheet_ = view_->GridOf(main().VSFlexGrid1);
    ASSERT_NE(sheet_, nullptr);
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
  }
  ui::Grid& g() { return app->MainSheet(); }
  // The first user section (an item-level row below the preset rows) that
  // holds quotas.
  int FirstSection() {
    for (int r = 1; r + 1 < g().Rows(); ++r)
      if (!g().TextMatrix(r, Sheet::ItemNo).empty() &&
          vb::Val(g().TextMatrix(r, Sheet::RowId)) > 97 && Sheet::IsQuotaRow(g(), r + 1))
        return r;
    ADD_FAILURE() << "no section with quotas";
    return 1;
  }
  int RowNamed(const std::string& name) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Trim(g().TextMatrix(r, Sheet::Name)) == name) return r;
    ADD_FAILURE() << "no row " << name;
    return 1;
  }
  // The last quota row of the section that starts at `section`.
  int LastRowOf(int section) {
    int r = section;
    while (r + 1 < g().Rows() && Sheet::IsQuotaRow(g(), r + 1)) ++r;
    return r;
  }
  void Click(int r, int c) {
    GridModel* m = sheet_->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    sheet_->scrollTo(idx);
    QTest::mouseClick(sheet_->viewport(), Qt::LeftButton, {}, sheet_->visualRect(idx).center());
  }
  // Keys go where the person's keys go: the editor while it is open.
  QWidget* KeyTarget() {
    return sheet_->Editor()->isVisible() ? static_cast<QWidget*>(sheet_->Editor()) : sheet_;
  }
  void Type(const std::string& text) {
    for (QChar ch : Q(text)) QTest::keyClicks(KeyTarget(), QString(ch));
  }
  void Key(Qt::Key key) { QTest::keyClick(KeyTarget(), key); }
  QString Shown(int r, int c) {
    GridModel* m = sheet_->gridModel();
    return m->data(m->index(m->TableRow(r), m->TableCol(c)), Qt::DisplayRole).toString();
  }

  FormView* view_ = nullptr;
  GridView* sheet_ = nullptr;
};

TEST_F(SheetInWindow, AQuotaNumberAndAFormulaTypedIntoANewRowAreCommitted) {
  OpenBudget();
  const int last = LastRowOf(FirstSection());
  Click(last, Sheet::QuotaNo);
  // Enter on the quota-number column opens a fresh row below for the next quota.
  Key(Qt::Key_Return);
  const int row = last + 1;
  ASSERT_EQ(g().Row(), row);
  ASSERT_EQ(g().Col(), Sheet::QuotaNo);
  ASSERT_TRUE(vb::Trim(g().TextMatrix(row, Sheet::Name)).empty());

  struct Step {
    int column;  // reached from the quota-number column by Right keys
    const char* typed;
    std::vector<std::pair<int, const char*>> cells;
  } steps[] = {
      {Sheet::QuotaNo,
       "12003",
       {{Sheet::QuotaNo, "12003"},
        {Sheet::Name, "人工挖沟槽 上口宽1m以内 深2m以内 Ⅲ类土"},
        {Sheet::Unit, "m3"},
        {Sheet::QuotaQuantity, "100"},
        {Sheet::QuotaSource, "预算"}}},
      {Sheet::Quantity, "=2*3.5", {{Sheet::Quantity, "7"}, {Sheet::QuantityFormula, "2*3.5: 2位"}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.typed);
    Click(row, Sheet::QuotaNo);
    for (int c = Sheet::QuotaNo; c < step.column; ++c) Key(Qt::Key_Right);
    ASSERT_EQ(g().Col(), step.column);
    Type(step.typed);
    ASSERT_TRUE(sheet_->Editor()->isVisible()) << "typing opened no editor";
    EXPECT_EQ(S(sheet_->Editor()->text()), step.typed);
    Key(Qt::Key_Return);
    EXPECT_FALSE(g().Editing());
    EXPECT_FALSE(sheet_->Editor()->isVisible());
    for (const auto& [col, text] : step.cells) {
      EXPECT_EQ(vb::Trim(g().TextMatrix(row, col)), text) << "column " << col;
      EXPECT_EQ(Shown(row, col).trimmed(), QString::fromUtf8(text)) << "column " << col;
    }
  }
  EXPECT_FALSE(main().List5.Visible());
  EXPECT_EQ(app->pub.ProjectModified, 1);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// A formula longer than its cell reads whole while it is typed: the editor
// widens to the right from the cell, and its first character, the "=",
// stays in sight.
TEST_F(SheetInWindow, AFormulaLongerThanItsCellReadsWholeWhileTyped) {
  OpenBudget();
  const int row = LastRowOf(FirstSection());
  Click(row, Sheet::Quantity);
  const std::string formula = "=12.5*4+353*1.05";
  Type(formula);
  QLineEdit* editor = sheet_->Editor();
  ASSERT_TRUE(editor->isVisible());
  ASSERT_EQ(S(editor->text()), formula);
  GridModel* m = sheet_->gridModel();
  const QRect cell = sheet_->visualRect(m->index(m->TableRow(row), m->TableCol(Sheet::Quantity)));
  ASSERT_LT(cell.width(), editor->fontMetrics().horizontalAdvance(editor->text()))
      << "the column is wide enough: nothing to show";
  EXPECT_EQ(editor->geometry().left(), cell.left() + 1);
  EXPECT_EQ(editor->geometry().top(), cell.top() + 1);
  // Not scrolled: the first place of the line edit, as it is drawn, is
  // before the "=".
  editor->grab();
  EXPECT_EQ(editor->cursorPositionAt(QPoint(4, editor->height() / 2)), 0);
  EXPECT_EQ(editor->cursorPosition(), static_cast<int>(Q(formula).size()));
  Key(Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
}

// Typing opens the editor only where the row's kind allows an edit.
TEST_F(SheetInWindow, TypingEditsOnlyTheCellsThatTheRowAllows) {
  OpenBudget();
  const int section = FirstSection();
  const int quota = section + 1;
  const int preset = RowNamed("第一部分 土地开发整理工程");
  struct Case {
    const char* what;
    int row, col;
    bool editable;
    bool feeMenu = false;  // the click pops up the fee categories, left unchosen
  } cases[] = {
      {"a user section's name", section, Sheet::Name, true},
      {"a user section's own level number", section, Sheet::ItemNo, true},
      {"another level number of a section", section, Sheet::SectionNo, false},
      {"a quota's quantity", quota, Sheet::Quantity, true},
      {"a quota's fee category", quota, Sheet::FeeCategory, true, true},
      {"a quota's level number", quota, Sheet::SectionNo, false},
      {"a quota's amount", quota, Sheet::Amount, true},
      {"a quota's adjustment note", quota, Sheet::AdjustNote, false},
      {"a section's fee category", section, Sheet::FeeCategory, false},
      {"a preset part heading", preset, Sheet::Name, false},
      {"a preset part heading's quantity", preset, Sheet::Quantity, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = g().TextMatrix(c.row, c.col);
    if (c.feeMenu) dialogs.Popup("");
    Click(c.row, c.col);
    dialogs.Verify();
    ASSERT_EQ(g().Row(), c.row);
    ASSERT_EQ(g().Col(), c.col);
    Type("8");
    EXPECT_EQ(sheet_->Editor()->isVisible(), c.editable);
    if (sheet_->Editor()->isVisible()) Key(Qt::Key_Escape);
    EXPECT_FALSE(g().Editing());
    EXPECT_EQ(g().TextMatrix(c.row, c.col), before);
  }
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// A double-click on the sheet runs the sheet's own command (here the
// calculator for a quantity); it must not also open the cell editor, which
// only the keys open.
TEST_F(SheetInWindow, DoubleClickRunsTheSheetCommandAndOnlyKeysOpenTheEditor) {
  OpenBudget();
  const int quota = FirstSection() + 1;
  Click(quota, Sheet::Quantity);
  ASSERT_EQ(g().Row(), quota);
  ASSERT_EQ(g().Col(), Sheet::Quantity);
  ASSERT_TRUE(g().Editable());
  int doubleClicks = 0;
  g().DblClick.connect([&] { ++doubleClicks; });

  GridModel* m = sheet_->gridModel();
  const QPoint at =
      sheet_->visualRect(m->index(m->TableRow(quota), m->TableCol(Sheet::Quantity))).center();
  QTest::mouseDClick(sheet_->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_FALSE(g().Editing());
  EXPECT_FALSE(sheet_->Editor()->isVisible());

  QTest::keyClicks(sheet_, QStringLiteral("7"));
  EXPECT_TRUE(g().Editing());
  EXPECT_TRUE(sheet_->Editor()->isVisible());
  EXPECT_EQ(g().EditText(), "7");
  QTest::keyClick(sheet_->Editor(), Qt::Key_Escape);
  EXPECT_FALSE(g().Editing());
}

// The calculation runs from its key, its menu entry and its toolbar button.
class CalculationInWindow : public SheetInWindow,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(CalculationInWindow, FillsTheAmountsAndTheReport) {
  OpenBudget();
  const int section = FirstSection();
  std::vector<int> quotas;
  for (int r = section + 1; r <= LastRowOf(section); ++r) quotas.push_back(r);
  ASSERT_FALSE(quotas.empty());
  // Amounts that a saved calculation left must come back from this one.
  for (int r : quotas) g().SetTextMatrix(r, Sheet::Amount, "");
  main().Text1.SetText("");
  Click(section, Sheet::Name);

  const std::string how = GetParam();
  if (how == "F5") {
    Key(Qt::Key_F5);
  } else if (how == "menu") {
    QAction* entry = view_->ActionOf(main().gcjs);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F5));
    entry->trigger();
  } else {
    QAction* button = view_->ActionOf(main().Toolbar2.Buttons("gcjs"));
    ASSERT_NE(button, nullptr);
    auto* bar = qobject_cast<QToolBar*>(view_->WidgetOf(main().Toolbar2));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->widgetForAction(button), Qt::LeftButton);
  }
  QApplication::processEvents();

  for (int r : quotas) {
    SCOPED_TRACE(r);
    EXPECT_GT(vb::Val(g().TextMatrix(r, Sheet::Amount)), 0);
    EXPECT_EQ(Shown(r, Sheet::Amount), Q(g().TextMatrix(r, Sheet::Amount)));
  }
  const std::string report = main().Text1.Text();
  EXPECT_NE(report.find("各种费用统计"), std::string::npos) << report;
  // The person reads it on the data tab of the side panel.
  auto* tabs = view_->WidgetOf(main().SSTab1)->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  QApplication::processEvents();
  QWidget* box = view_->WidgetOf(main().Text1);
  ASSERT_NE(box, nullptr);
  QString shown;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) shown = plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(box)) shown = rich->toPlainText();
  if (auto* line = qobject_cast<QLineEdit*>(box)) shown = line->text();
  EXPECT_TRUE(shown.contains(QStringLiteral("各种费用统计"))) << S(shown);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Triggers, CalculationInWindow, ::testing::Values("F5", "menu", "button"));

}  // namespace
}  // namespace gui
