// 向下等差填充: the series members, where the fill stops, and its messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

constexpr const char* kTooLarge = "在向下等差填充时序数过大，请减小试试。";
constexpr const char* kFailed = "在向下等差填充时出错，请再试试。";

class FillDown : public SheetEditFixture {
 protected:
  // The start row, `empty` empty user rows and a row whose cell in `col` is
  // taken (a level row for the level columns), below the first item.
  std::vector<int> Rows(int col, const std::string& start, int empty) {
    std::vector<int> rows;
    int at = 2;
    for (int i = 0; i < empty + 2; ++i) rows.push_back(at = NewRow(at));
    Set(rows.front(), col, start);
    Set(rows.back(), col <= SectionNo ? PartNo : col, "9");
    return rows;
  }
  void Fill(int r, int c) {
    sheet().SetRowCol(r, c);
    host_.ClearRecords();
    app().pub.ProjectModified = 0;
    main().menuxxdctc.Click();
  }
  std::vector<std::string> Column(const std::vector<int>& rows, int c) {
    std::vector<std::string> texts;
    for (size_t i = 1; i < rows.size(); ++i) texts.push_back(Cell(rows[i], c));
    return texts;
  }
};

TEST_F(FillDown, EachFormOfStartGivesItsSeries) {
  struct Case {
    const char* start;
    std::vector<std::string> next;
  } cases[] = {
      {"1.9", {"1.10", "1.11", "1.12"}},
      {"-5", {"-6", "-7", "-8"}},
      {"1-1", {"1-2", "1-3", "1-4"}},
      {"1.1.1", {"1.1.2", "1.1.3", "1.1.4"}},
      {"第3节", {"第4节", "第5节", "第6节"}},
      {"(1)", {"(2)", "(3)", "(4)"}},
      {"1号楼", {"2号楼", "3号楼", "4号楼"}},
      {"10号", {"11号", "12号", "13号"}},
      {"A", {"B", "C", "D"}},
      {"甲", {"钾", "假", "稼"}},
      {"第一", {"第壹", "第医", "第揖"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.start);
    NewProject(1);
    const std::vector<int> rows = Rows(Quantity, k.start, 3);
    Fill(rows[0], Quantity);
    std::vector<std::string> expected = k.next;
    expected.push_back("9");  // the taken cell stops the fill
    EXPECT_EQ(Column(rows, Quantity), expected);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(app().pub.ProjectModified, 1);
  }
}

TEST_F(FillDown, FailuresKeepWhatWasWrittenAndSayWhy) {
  struct Case {
    const char* start;
    int written;
    const char* message;
  } cases[] = {
      {"32760", 7, kTooLarge},
      {"32767", 0, kTooLarge},
      {"40000", 0, kTooLarge},
      {"", 0, kFailed},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.start);
    NewProject(1);
    const std::vector<int> rows = Rows(Quantity, k.start, 9);
    Fill(rows[0], Quantity);
    const std::vector<std::string> texts = Column(rows, Quantity);
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(texts[static_cast<size_t>(i)],
                i < k.written ? std::to_string(32761 + i) : std::string())
          << i;
    EXPECT_EQ(Prompts(), std::vector<std::string>{k.message});
    EXPECT_EQ(host_.Messages().front().title, "信息提示");
    // A change of the project as soon as one cell was written.
    EXPECT_EQ(app().pub.ProjectModified, k.written > 0 ? 1 : 0);
  }
}

TEST_F(FillDown, LevelNumbersGoOnlyIntoEmptyUserRows) {
  auto& p = app().pub;
  // Three empty rows become level rows; the filled level row stops the fill.
  std::vector<int> rows = Rows(PartNo, "1", 3);
  Fill(rows[0], PartNo);
  EXPECT_EQ(Column(rows, PartNo), (std::vector<std::string>{"2", "3", "4", "9"}));
  EXPECT_EQ(sheet().CellForeColor(rows[1], Unit), p.LevelColour1);
  EXPECT_EQ(sheet().CellAlignment(rows[2], Name), p.LevelAlign1);

  struct Case {
    const char* what;
    int kind;
    const char* rowId;  // of the second row below
    const char* quotaNo;
  } cases[] = {
      {"a budget's preset identifier", 1, "97", ""},
      {"a bill's preset identifier", 3, "80", ""},
      {"a quota row", 1, "120", "12003"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NewProject(k.kind);
    int at = k.kind == 1 ? 2 : 1;
    rows.clear();
    for (int i = 0; i < 4; ++i) rows.push_back(at = NewRow(at));
    Set(rows[0], ItemNo, "1");
    Set(rows[2], RowId, k.rowId);
    Set(rows[2], QuotaNo, k.quotaNo);
    Fill(rows[0], ItemNo);
    EXPECT_EQ(Column(rows, ItemNo), (std::vector<std::string>{"2", "", ""}));
  }
}

TEST_F(FillDown, UnitsGoIntoEveryRowUntilOneHasAUnit) {
  std::vector<int> rows;
  int at = 2;
  for (int i = 0; i < 5; ++i) rows.push_back(at = NewRow(at));
  Set(rows[0], Unit, "第1层");
  Set(rows[1], ItemNo, "2");       // a level row
  Set(rows[2], QuotaNo, "12003");  // a quota row without a unit
  Set(rows[3], QuotaNo, "12004");
  Set(rows[3], Unit, "m3");
  Fill(rows[0], Unit);
  EXPECT_EQ(Column(rows, Unit), (std::vector<std::string>{"第2层", "第3层", "m3", ""}));
}

TEST_F(FillDown, ColumnsThatDoNotCountAndTheLastRowFillNothing) {
  const int r = NewRow();
  Set(r, QuotaNo, "5");
  Set(r, FeeCategory, "5");
  for (int c : {QuotaNo, FeeCategory}) {
    SCOPED_TRACE(c);
    Fill(r, c);
    EXPECT_EQ(Cell(r + 1, c), "");
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
  const int last = sheet().Rows() - 1;
  Set(last, Unit, "1");
  Fill(last, Unit);
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(app().pub.ProjectModified, 0);  // nothing was written
}

}  // namespace
