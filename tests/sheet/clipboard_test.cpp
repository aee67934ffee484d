// Copy, cut, paste and clear of one sheet column, and the selection sum.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

class Clipboard : public SheetEditFixture {
 protected:
  // n new user rows below `after` (the budget's first item), top first.
  std::vector<int> Rows(int n, int after = 2) {
    std::vector<int> rows;
    int at = after;
    for (int i = 0; i < n; ++i) rows.push_back(at = NewRow(at));
    return rows;
  }
  void Paste(int r, int c, const std::string& text) {
    sheet().SetRowCol(r, c);
    host_.SetClipboardText(text);
    app().pub.ProjectModified = 0;
    main().niant.Click();
  }
  std::string Sum() { return main().StatusBar1.Panels(5).Text(); }
};

TEST_F(Clipboard, PastedLinesFillTheColumnDownFromTheCurrentCell) {
  // A row as the block commands copy it: every cell followed by a tab, the
  // row begun by a line break.
  const auto blockRow = [&](const std::string& name, const std::string& unit) {
    std::string line = "\r\n";
    for (int c = 0; c < sheet().Cols(); ++c)
      line += (c == Name ? name : c == Unit ? unit : c == QuotaNo ? "12003" : "") + "\t";
    return line;
  };
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> units;  // of five rows afterwards
  } cases[] = {
      {"rows of the block commands give the column's cells",
       blockRow("挖沟槽", "m3") + blockRow("运土", ""),
       {"m3", "", "old", "old", "old"}},
      {"cells of another program give the first of each line",
       "m\tkg\tt\r\n\tx\r\nkm",
       {"m", "", "km", "old", "old"}},
      {"CR LF", "a\r\nb\r\nc", {"a", "b", "c", "old", "old"}},
      {"LF alone, as Linux programs end lines", "a\nb\n", {"a", "b", "old", "old", "old"}},
      {"CR alone, as old programs end lines", "a\rb\r", {"a", "b", "old", "old", "old"}},
      {"an empty middle line", "x\r\n\r\ny", {"x", "", "y", "old", "old"}},
      {"a final line break", " x \r\n", {"x", "old", "old", "old", "old"}},
      {"blanks only", "   ", {"old", "old", "old", "old", "old"}},
      {"nothing", "", {"old", "old", "old", "old", "old"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NewProject(1);
    const std::vector<int> rows = Rows(5);
    for (int r : rows) Set(r, Unit, "old");
    Paste(rows[0], Unit, k.text);
    std::vector<std::string> units;
    for (int r : rows) units.push_back(Cell(r, Unit));
    EXPECT_EQ(units, k.units);
    const bool changed = units != std::vector<std::string>(5, "old");
    EXPECT_EQ(app().pub.ProjectModified, changed ? 1 : 0);
    EXPECT_EQ(main().Text1.Text(), k.text);  // the information box is the buffer
  }
}

// The cursor passes every pasted row and comes back to the first: the row
// data window describes that row, with what was pasted into it.
TEST_F(Clipboard, TheRowDataWindowDescribesTheRowThePasteEndsOn) {
  NewProject(1);
  const std::vector<int> rows = Rows(3);
  Set(rows[0], Name, "甲");
  Set(rows[2], Name, "丙");
  Paste(rows[0], Unit, "m\r\nkg\r\nt");
  EXPECT_EQ(sheet().Row(), rows[0]);
  const ui::Grid& data = main().VSFlexGrid2.grid;
  EXPECT_EQ(data.TextMatrix(1, 1), "甲");
  EXPECT_EQ(data.TextMatrix(3, 1), "m");
}

TEST_F(Clipboard, OneValueFillsTheSelectedRowsFromTheCursorDown) {
  const std::vector<int> rows = Rows(8);
  // Dragged from row 1 to row 4 of them, then from row 4 up to row 1.
  sheet().Select(rows[0], Unit, rows[3], Quantity);
  host_.SetClipboardText("m2");
  main().niant.Click();
  sheet().Select(rows[3], Name, rows[0], Name);
  host_.SetClipboardText("名称");
  main().niant.Click();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Cell(rows[i], Unit), i < 4 ? "m2" : "");
    EXPECT_EQ(Cell(rows[i], Name), i >= 3 && i < 7 ? "名称" : "");
  }
}

TEST_F(Clipboard, PasteIsTypingAndSkipsWhatTypingCannotChange) {
  const int quota = QuotaRow("12003");
  const std::vector<int> rows = Rows(2, quota);
  const int preset = 1;  // 第一部分
  const std::string presetName = Cell(preset, Name);

  // A preset row's name and a level row's fee category stay.
  Paste(preset, Name, "改名");
  EXPECT_EQ(Cell(preset, Name), presetName);
  Paste(rows[0], FeeCategory, "2");
  EXPECT_EQ(Cell(rows[0], FeeCategory), "");
  EXPECT_EQ(app().pub.ProjectModified, 0);

  // A fee category number brings the category's name and rates, not only the text.
  app().pub.FeeRateTable(2, 1) = 7.5;
  Set(quota, MeasureRate, "1");
  Paste(quota, FeeCategory, "2");
  EXPECT_EQ(Cell(quota, FeeCategory), app().pub.FeeCategoryNames[2]);
  EXPECT_EQ(Cell(quota, MeasureRate), "7.5");
  EXPECT_EQ(app().pub.ProjectModified, 1);

  // A pasted quantity replaces the formula; "|" never reaches the file.
  Set(rows[1], Quantity, "6");
  Set(rows[1], QuantityFormula, "2*3: 2位");
  Paste(rows[1], Quantity, "5");
  EXPECT_EQ(Cell(rows[1], Quantity), "5");
  EXPECT_EQ(Cell(rows[1], QuantityFormula), "");
  // A formula that does not evaluate keeps the quantity and its formula.
  Set(rows[1], QuantityFormula, "2*3: 2位");
  Paste(rows[1], Quantity, "=1/0");
  EXPECT_EQ(Cell(rows[1], Quantity), "5");
  EXPECT_EQ(Cell(rows[1], QuantityFormula), "2*3: 2位");
  EXPECT_EQ(Prompts().size(), 1u);
  host_.ClearRecords();
  Paste(rows[1], Quantity, "=2*4");
  EXPECT_EQ(Cell(rows[1], Quantity), "8");
  EXPECT_EQ(Cell(rows[1], QuantityFormula).substr(0, 5), "2*4: ");
  Paste(rows[1], Unit, "m|3");
  EXPECT_EQ(Cell(rows[1], Unit), "m3");

  // A quota's name gets the indent once, whatever blanks it was pasted with.
  Paste(quota, Name, "   新名称");
  EXPECT_EQ(Cell(quota, Name), app().pub.QuotaNameIndent + "新名称");

  // A hidden column is not written.
  sheet().SetColWidth(Unit, 0);
  Paste(rows[0], Unit, "t");
  EXPECT_EQ(Cell(rows[0], Unit), "");
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(Clipboard, PastedQuotaNumbersCompleteTheirRowsAndARefusalSparesTheOthers) {
  const std::vector<int> rows = Rows(3);
  Paste(rows[0], QuotaNo, "12003\r\n99999\r\n12004");
  EXPECT_EQ(Cell(rows[0], QuotaSource), "预算");
  EXPECT_EQ(vb::Trim(Cell(rows[0], Name)), "人工挖沟槽 上口宽1m以内 深2m以内 Ⅲ类土");
  EXPECT_FALSE(IsQuotaRow(sheet(), rows[1]));
  EXPECT_EQ(Prompts().size(), 1u) << (Prompts().empty() ? "" : Prompts()[0]);
  EXPECT_EQ(Cell(rows[2], QuotaNo), "12004");
  EXPECT_EQ(Cell(rows[2], QuotaSource), "预算");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  // The cursor is back where the paste began.
  EXPECT_EQ(sheet().Row(), rows[0]);
  EXPECT_EQ(sheet().Col(), QuotaNo);
}

TEST_F(Clipboard, CopyTakesTheTrimmedSelectedRowsOfTheCursorColumn) {
  const std::vector<int> rows = Rows(3);
  Set(rows[0], Name, " 甲 ");
  Set(rows[1], Name, "乙");
  Set(rows[2], Name, "丙  ");
  main().Toolbar1.Buttons(10).SetEnabled(false);
  sheet().Select(rows[2], Name, rows[0], Quantity);  // dragged upwards over three columns
  main().fuzhi.Click();
  EXPECT_EQ(host_.ClipboardText(), "甲\r\n乙\r\n丙");
  EXPECT_TRUE(main().Toolbar1.Buttons(10).Enabled());
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(Clipboard, CutTakesTheCurrentCellAndLeavesWhatTypingCannotChange) {
  const int budget = QuotaRow("12003");
  const std::vector<int> rows = Rows(2, budget);
  struct Case {
    const char* what;
    int row, col;
    const char* quotaNo;  // nullptr: as it is
    bool cut;
  } cases[] = {
      {"a quota's library", budget, QuotaSource, "20101", false},
      {"a quota's quota quantity", budget, QuotaQuantity, "20101", false},
      {"the library at 10000 too", budget, QuotaSource, "10000", false},
      {"a quantity", budget, Quantity, "20101", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Set(k.row, QuotaNo, k.quotaNo);
    Set(k.row, k.col, "x1");
    Set(k.row, QuantityFormula, "1: 2位");
    sheet().Select(k.row, k.col, k.row + 1, k.col);
    app().pub.ProjectModified = 0;
    main().jianq.Click();
    EXPECT_EQ(host_.ClipboardText(), "x1");
    EXPECT_EQ(Cell(k.row, k.col), k.cut ? "" : "x1");
    EXPECT_EQ(Cell(k.row, QuantityFormula), k.col == Quantity ? "" : "1: 2位");
    EXPECT_EQ(app().pub.ProjectModified, k.cut ? 1 : 0);
  }
  // A quota number cut from a budget quota takes its quota quantity; from
  // an estimate quota only the number.
  for (const char* library : {"预算", "概算"}) {
    SCOPED_TRACE(library);
    Set(rows[0], QuotaNo, "12003");
    Set(rows[0], QuotaSource, library);
    Set(rows[0], QuotaQuantity, "100");
    sheet().SetRowCol(rows[0], QuotaNo);
    main().jianq.Click();
    EXPECT_EQ(Cell(rows[0], QuotaNo), "");
    EXPECT_EQ(Cell(rows[0], QuotaQuantity), std::string(library) == "预算" ? "" : "100");
  }
}

TEST_F(Clipboard, ClearEmptiesTheColumnOfTheSelectedRows) {
  QuotaRow("12004");
  const int a = QuotaRow("12003");
  const int b = a + 1;  // the first one, moved down
  const std::string unit = Cell(b, Unit);
  for (int r : {a, b}) {
    Set(r, Quantity, "3");
    Set(r, QuantityFormula, "1+2: 2位");
    Set(r, AdjustState, "1");
    Set(r, QuotaData, "1,2");
    Set(r, MeasureRate, "2.5");
  }
  const std::string name = Cell(a, Name);
  sheet().Select(b, QuotaNo, a, QuotaNo);
  main().shch.Click();
  for (int r : {a, b}) {
    SCOPED_TRACE(r);
    for (int c : {QuotaNo, FeeCategory, AdjustState, QuotaSource, QuotaQuantity, QuotaData})
      EXPECT_EQ(Cell(r, c), "") << c;
    EXPECT_EQ(Cell(r, Quantity), "3");
    EXPECT_EQ(Cell(r, MeasureRate), "2.5");
    EXPECT_FALSE(Cell(r, Unit).empty());
  }
  EXPECT_EQ(Cell(a, Name), name);
  EXPECT_EQ(app().pub.ProjectModified, 1);

  sheet().Select(a, Quantity, b, Quantity);
  main().shch.Click();
  EXPECT_EQ(Cell(a, Quantity), "");
  EXPECT_EQ(Cell(b, QuantityFormula), "");
}

TEST_F(Clipboard, TheSelectionSumShowsInTheStatusBar) {
  const std::vector<int> rows = Rows(3);
  Set(rows[0], Quantity, "12.5m");
  Set(rows[1], Quantity, "0.2");
  Set(rows[2], Quantity, "0.3");
  Set(rows[0], Name, "土方");
  struct Case {
    const char* what;
    int r1, c1, r2, c2;
    const char* sum;
  } cases[] = {
      {"one cell with a unit", rows[0], Quantity, rows[0], Quantity, "求和=12.5"},
      {"below one", rows[1], Quantity, rows[2], Quantity, "求和=.5"},
      {"texts only", rows[0], Name, rows[2], Name, "求和=0"},
      {"a block", rows[0], Name, rows[2], Quantity, "求和=13"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (bool reversed : {false, true}) {
      if (reversed)
        sheet().Select(k.r2, k.c2, k.r1, k.c1);
      else
        sheet().Select(k.r1, k.c1, k.r2, k.c2);
      long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
      main().GetSelection1(r1, c1, r2, c2);
      EXPECT_EQ(Sum(), k.sum);
      EXPECT_EQ(std::vector<long>({r1, c1, r2, c2}), std::vector<long>({k.r1, k.c1, k.r2, k.c2}));
      EXPECT_EQ(main().SelectionTop, k.r1);
      EXPECT_EQ(main().SelectionBottom, k.r2);
    }
  }
  // The sheet's mouse keeps it up to date.
  sheet().Select(rows[1], Quantity, rows[1], Quantity);
  sheet().MouseUp(1, 0, 0, 0);
  EXPECT_EQ(Sum(), "求和=.2");
}

}  // namespace

namespace {

// The toolbar's buttons and the right-click entries reach the same commands.
TEST_F(Clipboard, ToolbarAndRightClickEntriesRunTheCommands) {
  const std::vector<int> rows = Rows(2);
  Set(rows[0], Unit, "m3");
  sheet().SetRowCol(rows[0], Unit);
  main().Toolbar1_ButtonClick(main().Toolbar1.Buttons(9));  // 复制
  sheet().SetRowCol(rows[1], Unit);
  main().Toolbar1_ButtonClick(main().Toolbar1.Buttons(10));  // 粘贴
  EXPECT_EQ(Cell(rows[1], Unit), "m3");
  main().yjjqie.Click();  // 剪切(&T)
  EXPECT_EQ(Cell(rows[1], Unit), "");
  sheet().SetRowCol(rows[0], Name);
  Set(rows[0], Name, " 名 ");
  main().yjfuzh.Click();  // 复制(&C): the cell alone, as it stands
  EXPECT_EQ(host_.ClipboardText(), " 名 ");
  sheet().SetRowCol(rows[1], Name);
  main().yjntie.Click();  // 粘贴(&P)
  EXPECT_EQ(Cell(rows[1], Name), "名");
  main().Toolbar1_ButtonClick(main().Toolbar1.Buttons(8));  // 剪切
  EXPECT_EQ(Cell(rows[1], Name), "");
  EXPECT_TRUE(main().Windows.Log().empty());
}

}  // namespace
