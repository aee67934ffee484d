// Quota modules and project modules through the real windows: the module
// window's ticks and 插入, and 打开项目模块's 打开 and 复制 on a protected file.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/frmdkxmmk.h"
#include "project/frmsrkl.h"
#include "project/project_file.h"
#include "quota/frmbjdemk.h"
#include "quota/frmdkdemk.h"

namespace gui {
namespace {

namespace Sheet = MainSheet;

class ModulesInQt : public MainWindowFixture {
 protected:
  void OpenBudget() {
    view_ = &Open("示例预算.qel");
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
  }
  ui::Grid& g() { return app->MainSheet(); }
  // The first user section holding quotas, and the number of its rows.
  int FirstSection(int& rows) {
    for (int r = 1; r + 1 < g().Rows(); ++r) {
      if (g().TextMatrix(r, Sheet::ItemNo).empty() || vb::Val(g().TextMatrix(r, Sheet::RowId)) <= 97 ||
          !Sheet::IsQuotaRow(g(), r + 1))
        continue;
      rows = 1;
      while (r + rows < g().Rows() && Sheet::IsQuotaRow(g(), r + rows)) ++rows;
      // The quotas end at the next item, so that the item is just these rows.
      if (r + rows < g().Rows() && (!g().TextMatrix(r + rows, Sheet::PartNo).empty() ||
                                    !g().TextMatrix(r + rows, Sheet::ItemNo).empty()))
        return r;
    }
    ADD_FAILURE() << "no section with quotas";
    return 1;
  }
  void ClickCell(GridView* grid, int row, int col) {
    GridModel* m = grid->gridModel();
    const QModelIndex at = m->index(m->TableRow(row), m->TableCol(col));
    grid->scrollTo(at);
    const QRect cell = grid->visualRect(at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void Click(FormView& v, const ui::Control& c) {
    auto* b = qobject_cast<QAbstractButton*>(v.WidgetOf(c));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  std::vector<std::string> RowTexts(const ui::Grid& s, int r) {
    std::vector<std::string> t;
    for (int c = 0; c < s.Cols(); ++c)
      if (c != Sheet::SerialNo && c != Sheet::RowId && c != Sheet::QuantityFormula)
        t.push_back(s.TextMatrix(r, c));
    return t;
  }

  FormView* view_ = nullptr;
};

TEST_F(ModulesInQt, TickedQuotasOfAModuleGoBelowTheCurrentRow) {
  std::filesystem::create_directories(home / "sysdata" / "定额模块");
  ASSERT_TRUE(textfile::WriteFile(home / "sysdata" / "定额模块" / "土方.txt",
                                  {"10001,人工挖土方,100,m3,预算", "10002,推土机推土,1000,m3,预算",
                                   "20101,浆砌石,100,m3,补充"}));
  OpenBudget();
  int n = 0;
  const int at = FirstSection(n);
  g().SetRowCol(at, Sheet::Name);
  const int rows = g().Rows();
  dialogs.Modal<frmdkdemk>("frmdkdemk", [&](frmdkdemk& f, FormView& v) {
    EXPECT_EQ(f.List1.Text(), "土方");
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(f.grid().Rows(), 4);
    ClickCell(grid, 2, frmdkdemk::Tick);
    EXPECT_EQ(f.grid().CellChecked(2, frmdkdemk::Tick), ui::CellCheck::Unchecked);
    Click(v, f.Command1);
  });
  view_->ActionOf(main().demk)->trigger();
  QApplication::processEvents();
  dialogs.Verify();
  ASSERT_EQ(g().Rows(), rows + 2);
  EXPECT_EQ(g().TextMatrix(at + 1, Sheet::QuotaNo), "10001");
  EXPECT_EQ(g().TextMatrix(at + 2, Sheet::QuotaNo), "20101");
  EXPECT_EQ(g().TextMatrix(at + 2, Sheet::QuotaSource), "补充");
}

TEST_F(ModulesInQt, AModuleTypedIntoTheEditorIsSaved) {
  OpenBudget();
  dialogs.Modal<frmbjdemk>("frmbjdemk", [&](frmbjdemk& f, FormView& v) {
    auto* name = qobject_cast<QComboBox*>(v.WidgetOf(f.Combo1));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->lineEdit(), nullptr);
    QTest::keyClicks(name->lineEdit(), "qd");  // the test keyboard types ASCII only
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    const std::vector<std::string> cells = {"30101", "C20", "100", "m3"};
    for (size_t c = 0; c < cells.size(); ++c) {
      ClickCell(grid, 1, static_cast<int>(c));
      // The first key opens the editor, which takes the rest.
      const QString text = QString::fromStdString(cells[c]);
      QTest::keyClicks(grid, text.left(1));
      ASSERT_NE(grid->Editor(), nullptr);
      QTest::keyClicks(grid->Editor(), text.mid(1));
      QTest::keyClick(grid->Editor(), Qt::Key_Return);
    }
    f.grid().SetTextMatrix(1, frmbjdemk::Library, "预算");
    dialogs.Message("已保存为定额模块，可以随时调用。", ui::MsgAnswer::OK);
    Click(v, f.Command3);
    Click(v, f.Command4);
  });
  view_->ActionOf(main().bjdemk)->trigger();
  QApplication::processEvents();
  dialogs.Verify();
  std::string bytes;
  ASSERT_TRUE(textfile::ReadBytes(home / "sysdata" / "定额模块" / "qd.txt", bytes));
  EXPECT_EQ(textfile::DecodeLines(bytes), std::vector<std::string>{"30101,C20,100,m3,预算"});
}

TEST_F(ModulesInQt, AnItemOfAProtectedProjectIsOpenedAndCopied) {
  OpenBudget();
  const auto file = home / "项目文件夹" / "有密码.qel";
  app->pub.ProjectPassword = "abc";
  ASSERT_TRUE(projectfile::Write(*app, file));
  app->pub.ProjectPassword.clear();
  app->pub.ProjectModified = 0;
  const auto prices = app->pub.ResourceBudgetPrice;
  const auto rates = app->pub.FeeCategoryRateLines;

  // The file is chosen, then its password typed into the input dialog.
  dialogs.OpenFile(file.string());
  dialogs.Modal<frmsrkl>("frmsrkl", [&](frmsrkl& d, FormView& v) {
    auto* e = qobject_cast<QLineEdit*>(v.WidgetOf(d.Text1));
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "abc");
    QTest::mouseClick(qobject_cast<QAbstractButton*>(v.WidgetOf(d.Command1)), Qt::LeftButton);
  });

  main().Windows.Request("frmdkxmmk", shell::WindowShow::Modeless);
  QApplication::processEvents();
  frmdkxmmk& f = app->Frmdkxmmk();
  FormView* v = host.ViewOf(f);
  ASSERT_NE(v, nullptr);
  Click(*v, f.Command1);
  dialogs.Verify();
  ASSERT_EQ(f.grid().Rows(), g().Rows());

  int n = 0;
  const int section = FirstSection(n);
  ClickCell(v->GridOf(f.VSFlexGrid1), section, 3);
  ASSERT_EQ(f.grid().Row(), section);
  const int target = section + n - 1;  // the section's last quota
  g().SetRowCol(target, Sheet::Name);
  const int rows = g().Rows();
  Click(*v, f.Command2);
  EXPECT_TRUE(dialogs.Messages().empty());
  ASSERT_EQ(g().Rows(), rows + n);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const int copy = target + 1 + i;
    std::vector<std::string> want = RowTexts(g(), section + i);
    std::vector<std::string> got = RowTexts(g(), copy);
    EXPECT_EQ(got, want);
    EXPECT_NE(g().TextMatrix(copy, Sheet::RowId), g().TextMatrix(section + i, Sheet::RowId));
  }
  EXPECT_TRUE(std::equal(prices.begin(), prices.end(), app->pub.ResourceBudgetPrice.begin()));
  EXPECT_TRUE(std::equal(rates.begin(), rates.end(), app->pub.FeeCategoryRateLines.begin()));
  EXPECT_EQ(app->pub.ProjectPassword, "");
  EXPECT_EQ(app->pub.ProjectModified, 1);
}

}  // namespace
}  // namespace gui
