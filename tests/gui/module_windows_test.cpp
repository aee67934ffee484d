// Quota modules and project modules through the real windows: the module
// window's ticks and 插入, the module editor's question before edits go, and
// 打开项目模块's 打开 and 复制 on a protected file.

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
#include <tuple>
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
      if (g().TextMatrix(r, Sheet::ItemNo).empty() ||
          vb::Val(g().TextMatrix(r, Sheet::RowId)) <= 97 || !Sheet::IsQuotaRow(g(), r + 1))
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

// Edits in 编辑模块 (a quota quantity and a quota number typed over) are
// asked about before 关闭, the close box or a choice in the module list drops
// them: 是 saves them under the module's own name, 否 lets them go, 取消 keeps
// the window as it was.
TEST_F(ModulesInQt, TheModuleEditorAsksBeforeEditsGo) {
  const auto folder = home / "sysdata" / "定额模块";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> earth = {"10001,人工挖土方,100,m3,预算",
                                          "10002,推土机推土,1000,m3,预算"};
  const std::vector<std::string> stone = {"20101,浆砌石,100,m3,补充"};
  const std::vector<std::string> edited = {"10001,人工挖土方,50,m3,预算",
                                           "10003,推土机推土,1000,m3,预算"};
  OpenBudget();
  using Leave = std::function<void(frmbjdemk&, FormView&)>;
  const Leave close = [&](frmbjdemk& f, FormView& v) { Click(v, f.Command4); };
  const Leave closeBox = [](frmbjdemk&, FormView& v) { v.window()->close(); };
  const Leave other = [](frmbjdemk& f, FormView& v) { ChooseInList(v, f.Combo1, "石方"); };
  const Leave same = [](frmbjdemk& f, FormView& v) { ChooseInList(v, f.Combo1, "土方"); };
  enum class Then { Closed, Stone, Earth, Edited };
  const struct Case {
    const char* what;
    const Leave* leave;
    ui::MsgAnswer answer;
    Then then;  // what the window holds afterwards
  } cases[] = {
      {"关闭, 是", &close, ui::MsgAnswer::Yes, Then::Closed},
      {"关闭, 否", &close, ui::MsgAnswer::No, Then::Closed},
      {"关闭, 取消", &close, ui::MsgAnswer::Cancel, Then::Edited},
      {"close box, 是", &closeBox, ui::MsgAnswer::Yes, Then::Closed},
      {"close box, 否", &closeBox, ui::MsgAnswer::No, Then::Closed},
      {"close box, 取消", &closeBox, ui::MsgAnswer::Cancel, Then::Edited},
      {"another module, 是", &other, ui::MsgAnswer::Yes, Then::Stone},
      {"another module, 否", &other, ui::MsgAnswer::No, Then::Stone},
      {"another module, 取消", &other, ui::MsgAnswer::Cancel, Then::Edited},
      {"the same module, 是", &same, ui::MsgAnswer::Yes, Then::Earth},
      {"the same module, 否", &same, ui::MsgAnswer::No, Then::Earth},
      {"the same module, 取消", &same, ui::MsgAnswer::Cancel, Then::Edited},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(textfile::WriteFile(folder / "土方.txt", earth));
    ASSERT_TRUE(textfile::WriteFile(folder / "石方.txt", stone));
    bool closed = false;
    dialogs.Modal<frmbjdemk>("frmbjdemk", [&](frmbjdemk& f, FormView& v) {
      ChooseInList(v, f.Combo1, "土方");
      ASSERT_EQ(f.grid().Rows(), 3);
      GridView* grid = v.GridOf(f.VSFlexGrid1);
      ASSERT_NE(grid, nullptr);
      for (auto [row, col, text] : {std::tuple{1, int{frmbjdemk::Quantity}, "50"},
                                    std::tuple{2, int{frmbjdemk::Number}, "10003"}}) {
        ClickCell(grid, row, col);
        const QString t = QString::fromUtf8(text);
        QTest::keyClicks(grid, t.left(1));
        ASSERT_NE(grid->Editor(), nullptr);
        QTest::keyClicks(grid->Editor(), t.mid(1));
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
      }
      ASSERT_EQ(f.grid().TextMatrix(1, frmbjdemk::Quantity), "50");
      ASSERT_EQ(f.grid().TextMatrix(2, frmbjdemk::Number), "10003");
      dialogs.Message("本定额模块已改变，是否保存文件？", k.answer);
      if (k.answer == ui::MsgAnswer::Yes)
        dialogs.Message("已保存为定额模块，可以随时调用。", ui::MsgAnswer::OK);
      (*k.leave)(f, v);
      QApplication::processEvents();
      dialogs.Verify();
      closed = !f.IsLoaded();
      if (closed) return;
      const ui::Grid& g = f.grid();
      std::vector<std::string> shown;
      for (int r = 1; r < g.Rows(); ++r) {
        std::string line;
        for (int c = 0; c < frmbjdemk::ColCount; ++c) line += (c ? "," : "") + g.TextMatrix(r, c);
        shown.push_back(line);
      }
      EXPECT_EQ(shown, k.then == Then::Stone   ? stone
                       : k.then == Then::Earth ? (k.answer == ui::MsgAnswer::Yes ? edited : earth)
                                               : edited);
      EXPECT_EQ(f.Combo1.Text(), k.then == Then::Stone ? "石方" : "土方");
      // Closing what is left: the edits kept by 取消 are asked about once more.
      if (k.then == Then::Edited)
        dialogs.Message("本定额模块已改变，是否保存文件？", ui::MsgAnswer::No);
      Click(v, f.Command4);
      QApplication::processEvents();
      dialogs.Verify();
      EXPECT_FALSE(f.IsLoaded());
    });
    view_->ActionOf(main().bjdemk)->trigger();
    QApplication::processEvents();
    dialogs.Verify();
    EXPECT_EQ(closed, k.then == Then::Closed);
    std::vector<std::string> file;
    ASSERT_TRUE(textfile::ReadFile(folder / "土方.txt", file));
    EXPECT_EQ(file, k.answer == ui::MsgAnswer::Yes ? edited : earth);
    ASSERT_TRUE(textfile::ReadFile(folder / "石方.txt", file));
    EXPECT_EQ(file, stone);
  }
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
