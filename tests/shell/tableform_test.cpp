#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"

namespace {

class TableForm : public ProjectFixture {
 protected:
  // "L" + level for a node row, "-" for a leaf, rows 1 to last.
  std::string Marks() {
    std::string s;
    for (int r = 1; r < sheet().Rows(); ++r)
      s += sheet().IsSubtotal(r) ? static_cast<char>('0' + sheet().RowOutlineLevel(r)) : '-';
    return s;
  }
  void Rows(const std::vector<std::vector<const char*>>& rows) {
    ui::Grid& g = sheet();
    g.SetRows(static_cast<int>(rows.size()) + 1);
    for (int r = 1; r < g.Rows(); ++r)
      for (int c = 0; c < 5; ++c) g.SetTextMatrix(r, c, rows[static_cast<size_t>(r - 1)][c]);
  }
};

TEST_F(TableForm, OutlineLevelsCollapseAndSwitchingOff) {
  NewProject(1);
  Rows({{"", "", "", "第一部分", ""},
        {"第一项", "", "", "土地平整", ""},
        {"", "1", "", "土方", ""},
        {"", "", "(1)", "挖方", ""},
        {"", "", "", "推土", "10001"},
        {"", "", "", "说明", "abc"},  // no number: a level-0 node
        {"", "", "", "", "123"},      // a number below 10000: a leaf
        {"", "", "", "合计", ""}});
  main().menuxsjdxs.Click();
  EXPECT_TRUE(main().menuxsjdxs.Checked());
  EXPECT_EQ(Marks(), "0123-0-0");
  EXPECT_EQ(sheet().ColWidth(0), 1300);
  EXPECT_NE(sheet().OutlineBar(), 0);

  // Collapsing 土地平整 hides its group, not by the heights.
  sheet().SetIsCollapsed(2, true);
  const std::vector<bool> hidden = sheet().RowsHiddenByOutline();
  EXPECT_EQ(hidden,
            (std::vector<bool>{false, false, false, true, true, true, false, false, false}));
  EXPECT_EQ(sheet().RowHeight(3), 300);

  // Off: bar off, column 0 back to 720, every row expanded, only the last
  // row's mark cleared.
  main().menuxsjdxs.Click();
  EXPECT_FALSE(main().menuxsjdxs.Checked());
  EXPECT_EQ(sheet().OutlineBar(), 0);
  EXPECT_EQ(sheet().ColWidth(0), 720);
  EXPECT_FALSE(sheet().IsCollapsed(2));
  EXPECT_EQ(Marks(), "0123-0--");

  // Switching on computes every mark afresh: a row that lost its level
  // number is a leaf now.
  sheet().SetTextMatrix(3, 1, "");
  sheet().SetTextMatrix(3, 4, "10002");
  main().menuxsjdxs.Click();
  EXPECT_EQ(Marks(), "01-3-0-0");
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(TableForm, FreeTableLastRowAndHeaderOnlySheet) {
  NewProject(88);
  main().menuxsjdxs.Click();
  const int last = sheet().Rows() - 1;
  EXPECT_TRUE(sheet().IsSubtotal(last - 1));
  EXPECT_FALSE(sheet().IsSubtotal(last));
  main().menuxsjdxs.Click();

  sheet().SetRows(1);
  main().menuxsjdxs.Click();
  EXPECT_TRUE(main().menuxsjdxs.Checked());
  EXPECT_EQ(sheet().ColWidth(0), 1300);
  // A new project leaves the outline first.
  NewProject(1);
  EXPECT_FALSE(main().menuxsjdxs.Checked());
  EXPECT_EQ(sheet().OutlineBar(), 0);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(TableForm, FreezeEndsWithTheCurrentCell) {
  NewProject(1);
  ui::Grid& g = sheet();
  struct Case {
    int fixedCols;
    int frozenCols;
  } cases[] = {{0, 4}, {1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixedCols);
    g.SetFixedCols(c.fixedCols);
    g.SetRowCol(5, 3);
    main().menubgldj.Click();
    EXPECT_TRUE(main().menubgldj.Checked());
    EXPECT_EQ(g.FrozenRows(), 5);
    EXPECT_EQ(g.FrozenCols(), c.frozenCols);
    // Chosen again elsewhere: unfrozen, not moved.
    g.SetRowCol(8, 6);
    main().menubgldj.Click();
    EXPECT_FALSE(main().menubgldj.Checked());
    EXPECT_EQ(g.FrozenRows(), 0);
    EXPECT_EQ(g.FrozenCols(), 0);
  }
  // A freeze outlives a new project, clamped to the rows it has.
  g.SetFixedCols(0);
  g.SetRowCol(20, 3);
  main().menubgldj.Click();
  NewProject(3);
  EXPECT_TRUE(main().menubgldj.Checked());
  EXPECT_LE(g.FixedRows() + g.FrozenRows(), g.Rows());
  EXPECT_EQ(g.FrozenCols(), 4);
}

}  // namespace
