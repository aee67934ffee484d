#include "platform/grid_sort.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "platform/c_number.h"
#include "platform/grid.h"

namespace {

std::vector<std::string> Column(const ui::Grid& g, int c) {
  std::vector<std::string> texts;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) texts.push_back(g.TextMatrix(r, c));
  return texts;
}

TEST(GridSort, NumbersByValueOthersByTextFirstColumnFirst) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> rows;  // columns 1 and 2
    std::vector<std::string> sortedSecond;
  } cases[] = {
      {"codes by value", {{"165", "a"}, {"6", "b"}, {"41", "c"}}, {"b", "c", "a"}},
      {"decimals and negatives", {{"2.5", "a"}, {"-1", "b"}, {"10", "c"}}, {"b", "a", "c"}},
      {"texts by characters", {{"b", "1"}, {"a", "2"}, {"ab", "3"}}, {"2", "3", "1"}},
      {"ties go to the next column", {{"5", "9"}, {"5", "10"}, {"1", "z"}}, {"z", "9", "10"}},
      {"a prefix before the longer text", {{"7", "x"}, {"7", "x "}, {"3", "y"}}, {"y", "x", "x "}},
      {"empty cells first", {{"3", "a"}, {"", "b"}}, {"b", "a"}},
  };
  for (const auto& c : cases) {
    ui::Grid g;
    g.SetCols(3);
    g.SetRows(static_cast<int>(c.rows.size()) + 1);
    g.SetFixedRows(1);
    g.SetTextMatrix(0, 1, "代号");
    for (size_t i = 0; i < c.rows.size(); ++i) {
      g.SetTextMatrix(static_cast<int>(i) + 1, 1, c.rows[i].first);
      g.SetTextMatrix(static_cast<int>(i) + 1, 2, c.rows[i].second);
    }
    ui::SortGenericAscending(g, 1, 2);
    EXPECT_EQ(Column(g, 2), c.sortedSecond) << c.what;
    EXPECT_EQ(g.TextMatrix(0, 1), "代号") << c.what;
  }
}

TEST(GridSort, NumbersReadTheSameWhereTheDesktopWritesADecimalComma) {
  testing_support::CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale sources to make a comma locale from";
  // The C library itself now stops at the point.
  ASSERT_EQ(std::strtod("2.5", nullptr), 2.0);
  const struct {
    const char* text;
    double value;
    size_t used;
  } readings[] = {{"2.5", 2.5, 3}, {"-1.25e2", -125, 7}, {"+.5", 0.5, 3}, {"2,5", 2, 1}};
  for (const auto& r : readings) {
    char* end = nullptr;
    EXPECT_EQ(platform::StrtodC(r.text, &end), r.value) << r.text;
    EXPECT_EQ(static_cast<size_t>(end - r.text), r.used) << r.text;
  }
  ui::Grid g;
  g.SetCols(2);
  g.SetRows(5);
  g.SetFixedRows(1);
  const char* codes[] = {"2.5", "2.25", "-1", "10"};
  for (int r = 1; r <= 4; ++r) g.SetTextMatrix(r, 1, codes[r - 1]);
  ui::SortGenericAscending(g, 1, 1);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"-1", "2.25", "2.5", "10"}));
}

TEST(GridSort, FormatsAndColumnsOutsideTheRangeMoveWithTheRow) {
  ui::Grid g;
  g.SetCols(3);
  g.SetRows(5);
  g.SetFixedRows(1);
  const char* codes[] = {"165", "6", "41", ""};
  for (int r = 1; r <= 4; ++r) {
    g.SetTextMatrix(r, 0, "name" + std::to_string(r));
    g.SetTextMatrix(r, 1, codes[r - 1]);
  }
  g.SetCellForeColor(1, 0, 1, 2, 255);
  ui::SortGenericAscending(g, 1, 2);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"", "6", "41", "165"}));
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"name4", "name2", "name3", "name1"}));
  EXPECT_EQ(g.CellForeColor(4, 0), 255);
  EXPECT_NE(g.CellForeColor(1, 0), 255);
}

}  // namespace
