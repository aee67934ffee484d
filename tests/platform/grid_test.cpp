#include "platform/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_dump.h"
#include "platform/vbarray.h"

namespace {

std::string Label(int r, int c) {
  return "r" + std::to_string(r) + "c" + std::to_string(c);
}

// Six rows of three columns, each row distinguishable by its texts and
// carrying something besides text.
void MakeMarkedGrid(ui::Grid& g) {
  g.SetCols(3);
  g.SetRows(6);
  g.SetFixedRows(1);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 3; ++c) g.SetTextMatrix(r, c, Label(r, c));
    g.SetRowHeight(r, 300 + r);
  }
  g.SetCellData(2, 1, "");  // a note with an empty text is still a note
  g.SetCellBold(3, 2, true);
  g.SetCellBackColor(1, 0, 1, 2, 65535);
  g.SetCellPicture(4, 0, "imgNote");
}

// Whether row r carries everything row `from` of the marked grid carried.
void ExpectMarkedRow(const ui::Grid& g, int r, int from) {
  SCOPED_TRACE("row " + std::to_string(r) + " from " + std::to_string(from));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g.TextMatrix(r, c), Label(from, c));
  EXPECT_EQ(g.RowHeight(r), 300 + from);
  EXPECT_EQ(g.HasCellData(r, 1), from == 2);
  EXPECT_EQ(g.CellBold(r, 2), from == 3);
  EXPECT_EQ(g.CellBackColor(r, 1), from == 1 ? 65535 : 0);
  EXPECT_EQ(g.CellPicture(r, 0), from == 4 ? "imgNote" : "");
}

struct StructureCase {
  const char* name;
  std::function<void(ui::Grid&)> change;
  std::vector<int> origins;  // the old row each row came from; -1 for a new row
  std::vector<std::string> newRowTexts;
};

TEST(GridStructure, RowsKeepTheirTextsFormatsNotesAndHeights) {
  const StructureCase cases[] = {
      {"add at end",
       [](ui::Grid& g) { g.AddItem("x\ty"); },
       {0, 1, 2, 3, 4, 5, -1},
       {"x", "y", ""}},
      {"add in the middle",
       [](ui::Grid& g) { g.AddItem("x", 2); },
       {0, 1, -1, 2, 3, 4, 5},
       {"x", "", ""}},
      {"add at the top",
       [](ui::Grid& g) { g.AddItem("", 0); },
       {-1, 0, 1, 2, 3, 4, 5},
       {"", "", ""}},
      {"fields beyond the last column are dropped",
       [](ui::Grid& g) { g.AddItem("a\tb\tc\td\te", 1); },
       {0, -1, 1, 2, 3, 4, 5},
       {"a", "b", "c"}},
      {"remove a noted row", [](ui::Grid& g) { g.RemoveItem(2); }, {0, 1, 3, 4, 5}, {}},
      {"remove the last row", [](ui::Grid& g) { g.RemoveItem(5); }, {0, 1, 2, 3, 4}, {}},
      {"move a row down", [](ui::Grid& g) { g.RowPosition(1, 4); }, {0, 2, 3, 4, 1, 5}, {}},
      {"move a row up", [](ui::Grid& g) { g.RowPosition(5, 1); }, {0, 5, 1, 2, 3, 4}, {}},
      {"move onto itself", [](ui::Grid& g) { g.RowPosition(3, 3); }, {0, 1, 2, 3, 4, 5}, {}},
      {"shrink", [](ui::Grid& g) { g.SetRows(3); }, {0, 1, 2}, {}},
      {"grow", [](ui::Grid& g) { g.SetRows(8); }, {0, 1, 2, 3, 4, 5, -1, -1}, {"", "", ""}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::Grid g;
    MakeMarkedGrid(g);
    g.SetDefaultRowHeight(250);
    k.change(g);
    ASSERT_EQ(g.Rows(), static_cast<int>(k.origins.size()));
    for (int r = 0; r < g.Rows(); ++r) {
      const int from = k.origins[static_cast<size_t>(r)];
      if (from >= 0) {
        ExpectMarkedRow(g, r, from);
        continue;
      }
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.TextMatrix(r, c), k.newRowTexts[static_cast<size_t>(c)]);
      EXPECT_EQ(g.RowHeight(r), 250);
      EXPECT_FALSE(g.HasCellData(r, 1));
      EXPECT_EQ(g.CellBackColor(r, 1), 0);
    }
  }
}

TEST(GridStructure, ShrinkingColumnsDropsTheirFormatsAndGrowingBringsNoneBack) {
  ui::Grid g;
  MakeMarkedGrid(g);
  g.SetCols(2);
  g.SetCols(3);
  EXPECT_EQ(g.TextMatrix(3, 2), "");
  EXPECT_FALSE(g.CellBold(3, 2));
  EXPECT_EQ(g.CellBackColor(1, 1), 65535);
}

struct ClearCase {
  const char* name;
  std::function<void(ui::Grid&)> clear;
  bool headerKept, textsKept, formatsKept, notesKept;
};

TEST(GridStructure, ClearTouchesOnlyWhatItSays) {
  const ClearCase cases[] = {
      {"texts", [](ui::Grid& g) { g.ClearTexts(); }, false, false, true, true},
      {"formats", [](ui::Grid& g) { g.ClearFormats(); }, true, true, false, true},
      {"everything", [](ui::Grid& g) { g.Clear(); }, false, false, false, false},
      {"scrollable texts", [](ui::Grid& g) { g.ClearTexts(ui::ClearArea::Scrollable); }, true,
       false, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::Grid g;
    MakeMarkedGrid(g);
    g.SetCellBold(0, 1, true);
    k.clear(g);
    EXPECT_EQ(g.TextMatrix(0, 1) == Label(0, 1), k.headerKept);
    EXPECT_EQ(g.TextMatrix(2, 1) == Label(2, 1), k.textsKept);
    EXPECT_EQ(g.CellBold(3, 2), k.formatsKept);
    EXPECT_EQ(g.CellPicture(4, 0) == "imgNote", k.formatsKept);
    EXPECT_EQ(g.HasCellData(2, 1), k.notesKept);
    EXPECT_EQ(g.RowHeight(4), 304);  // sizes are never cleared
  }
}

TEST(GridCells, FormatsAreSparseAndDataIsDistinctFromEmpty) {
  ui::Grid g;
  g.SetCols(4);
  g.SetRows(3);
  g.SetColAlignment(1, ui::kAlignCenterCenter);
  EXPECT_EQ(g.CellAlignment(2, 1), ui::kAlignCenterCenter);
  g.SetCellAlignment(2, 1, ui::kAlignRightCenter);
  EXPECT_EQ(g.CellAlignment(2, 1), ui::kAlignRightCenter);
  EXPECT_EQ(g.CellAlignment(1, 1), ui::kAlignCenterCenter);

  EXPECT_FALSE(g.HasCellData(1, 2));
  g.SetCellData(1, 2, "");
  EXPECT_TRUE(g.HasCellData(1, 2));
  g.SetCellBackColor(1, 2, 255);
  g.SetCellBackColor(1, 2, 0);
  EXPECT_TRUE(g.HasCellData(1, 2));  // resetting a colour keeps the note
  g.RemoveCellData(1, 2);
  EXPECT_FALSE(g.HasCellData(1, 2));

  g.SetCellChecked(2, 2, ui::CellCheck::Checked);
  EXPECT_EQ(g.CellChecked(2, 2), ui::CellCheck::Checked);
  g.SetCellChecked(2, 2, ui::CellCheck::None);
  EXPECT_EQ(g.CellChecked(2, 2), ui::CellCheck::None);
}

TEST(GridCells, RowTextsGoInWholeWithOneNotice) {
  struct Recorder : ui::GridObserver {
    std::vector<ui::CellRange> changed;
    void CellsChanged(int r1, int c1, int r2, int c2) override {
      changed.push_back({r1, c1, r2, c2});
    }
  } seen;
  ui::Grid g;
  g.SetCols(3);
  g.SetRows(3);
  g.SetCellBold(1, 1, true);
  g.SetObserver(&seen);
  std::vector<std::string> texts = {"a", std::string(40, 'b')};
  g.SetRowTexts(1, texts);
  EXPECT_EQ(g.TextMatrix(1, 0), "a");
  EXPECT_EQ(g.TextMatrix(1, 1), std::string(40, 'b'));
  EXPECT_EQ(g.TextMatrix(1, 2), "");
  EXPECT_TRUE(g.CellBold(1, 1)) << "formats stay";
  ASSERT_EQ(seen.changed.size(), 1u);
  EXPECT_EQ(seen.changed[0], (ui::CellRange{1, 0, 1, 1}));
  std::vector<std::string> wide = {"x", "y", "z", "beyond"};
  g.SetRowTexts(2, wide);
  EXPECT_EQ(g.TextMatrix(2, 2), "z");
  EXPECT_EQ(wide[3], "beyond") << "texts past the last column are left alone";
  std::vector<std::string> some = {"r"};
  EXPECT_THROW(g.SetRowTexts(3, some), vb::RuntimeError);
  seen.changed.clear();
  g.SetRowCells(2, {{0, "甲"}, {2, "新"}, {1, "y"}});
  g.SetRowCells(2, {{0, "甲"}});  // nothing new: no notice
  ASSERT_EQ(seen.changed.size(), 1u);
  EXPECT_EQ(seen.changed[0], (ui::CellRange{2, 0, 2, 2}));
  EXPECT_EQ(g.TextMatrix(2, 2), "新");
  EXPECT_THROW(g.SetRowCells(2, {{3, "past the last column"}}), vb::RuntimeError);
}

// A row's texts are kept together: changing one cell, the column count or a
// part of the row must leave every other cell's text as it was, whatever the
// lengths (a row longer than 64 KiB included).
TEST(GridCells, EachCellKeepsItsTextWhateverItsNeighboursDo) {
  const std::string huge(70000, 'h');
  struct Step {
    const char* what;
    std::function<void(ui::Grid&)> apply;
    std::vector<std::string> row1;  // texts of row 1 afterwards
  };
  const Step steps[] = {
      {"one cell", [](ui::Grid& g) { g.SetTextMatrix(1, 1, "中文"); }, {"", "中文", "", ""}},
      {"same length in place",
       [](ui::Grid& g) {
         g.SetTextMatrix(1, 0, "ab");
         g.SetTextMatrix(1, 3, "cd");
         g.SetTextMatrix(1, 0, "xy");
       },
       {"xy", "中文", "", "cd"}},
      {"longer, then emptied",
       [](ui::Grid& g) {
         g.SetTextMatrix(1, 2, "a much longer text");
         g.SetTextMatrix(1, 1, "");
       },
       {"xy", "", "a much longer text", "cd"}},
      {"past 64 KiB and back",
       [&](ui::Grid& g) { g.SetTextMatrix(1, 1, huge); },
       {"xy", huge, "a much longer text", "cd"}},
      {"back below 64 KiB",
       [](ui::Grid& g) { g.SetTextMatrix(1, 1, "b"); },
       {"xy", "b", "a much longer text", "cd"}},
      {"columns shrink", [](ui::Grid& g) { g.SetCols(2); }, {"xy", "b"}},
      {"columns grow", [](ui::Grid& g) { g.SetCols(4); }, {"xy", "b", "", ""}},
      {"row texts in part",
       [](ui::Grid& g) {
         g.SetTextMatrix(1, 3, "kept");
         const std::string_view some[] = {"p", "q"};
         g.SetRowTexts(1, some);
       },
       {"p", "q", "", "kept"}},
      {"row texts from the row's own texts",
       [](ui::Grid& g) {
         const std::string_view own[] = {g.TextView(1, 3), g.TextView(1, 0)};
         g.SetRowTexts(1, own);
       },
       {"kept", "p", "", "kept"}},
      {"scrollable part cleared",
       [](ui::Grid& g) {
         g.SetFixedCols(1);
         g.ClearTexts(ui::ClearArea::Scrollable);
       },
       {"kept", "", "", ""}},
      {"several cells at once, from the row's own texts, the last write winning",
       [](ui::Grid& g) {
         g.SetRowCells(1, {{2, g.TextView(1, 0)}, {3, "尾"}, {1, "x"}, {1, "y"}});
       },
       {"kept", "y", "kept", "尾"}},
      {"one cell longer, two shorter, the row no longer",
       [](ui::Grid& g) {
         g.SetRowCells(1, {{3, ""}, {0, "k"}, {1, "xyzxy"}});
       },
       {"k", "xyzxy", "kept", ""}},
      {"cells swapped within the row's own texts, the row shorter",
       [](ui::Grid& g) {
         g.SetRowCells(1, {{0, g.TextView(1, 2)}, {1, "xy"}, {2, g.TextView(1, 0)}});
       },
       {"kept", "xy", "k", ""}},
      {"several cells growing into a new block",
       [](ui::Grid& g) {
         g.SetRowCells(1, {{2, "长长长长"}, {0, "甲乙"}});
       },
       {"甲乙", "xy", "长长长长", ""}},
      {"several cells of a row past 64 KiB",
       [&](ui::Grid& g) {
         g.SetTextMatrix(1, 3, huge);
         g.SetRowCells(1, {{0, "x"}, {2, "长"}});
         g.SetRowCells(1, {{3, huge + "h"}, {2, "长"}});
       },
       {"x", "xy", "长", huge + "h"}},
      {"several cells back below 64 KiB",
       [](ui::Grid& g) {
         g.SetRowCells(1, {{3, "y"}, {1, "b"}});
       },
       {"x", "b", "长", "y"}},
      {"emptied cell by cell",
       [](ui::Grid& g) {
         for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, "");
       },
       {"", "", "", ""}},
      {"one cell into an empty row",
       [](ui::Grid& g) { g.SetTextMatrix(1, 2, "z"); },
       {"", "", "z", ""}},
  };
  ui::Grid g;
  g.SetCols(4);
  g.SetRows(3);
  g.SetTextMatrix(2, 0, "neighbour");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.apply(g);
    ASSERT_EQ(g.Cols(), static_cast<int>(s.row1.size()));
    for (int c = 0; c < g.Cols(); ++c) {
      EXPECT_EQ(g.TextMatrix(1, c), s.row1[static_cast<size_t>(c)]) << "column " << c;
      EXPECT_EQ(g.TextView(1, c), g.TextMatrix(1, c));
      EXPECT_EQ(g.TextMatrix(0, c), "");
    }
    EXPECT_EQ(g.TextMatrix(2, 0), "neighbour");
  }
}

TEST(GridCells, RowTestsForWritersSeeCellAndRowFormats) {
  ui::Grid g;
  g.SetCols(4);
  g.SetRows(8);
  g.SetCellData(1, 2, "");                       // a note, even an empty one
  g.SetCellBold(2, 3, true);                     // a cell's own style
  g.SetCellBackColor(3, 0, 3, 3, 255);           // a whole row's looks
  g.SetCellForeColor(4, 0, 4, 3, 255);           // colour of text only
  g.SetCellAlignment(5, 1, ui::kAlignRightTop);  // alignment only
  g.SetCellUnderline(6, 0, 6, 3, true);
  g.SetCellUnderline(6, 0, 6, 3, false);  // set and taken back
  const bool data[] = {false, true, false, false, false, false, false, false};
  const bool styled[] = {false, false, true, true, false, false, false, false};
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(g.RowHasCellData(r), data[r]) << r;
    EXPECT_EQ(g.RowHasFontStyleOrBackColor(r), styled[r]) << r;
  }
}

TEST(GridCells, BorderGoesOnTheOuterEdgesOfTheBlockOnly) {
  ui::Grid g;
  g.SetCols(4);
  g.SetRows(4);
  g.SetCellBorder(3, 3, 1, 1, 33023);  // corners in any order
  using enum ui::BorderEdge;
  const int expected[4][4] = {
      {0, 0, 0, 0},
      {0, kBorderLeft | kBorderTop, kBorderTop, kBorderTop | kBorderRight},
      {0, kBorderLeft, 0, kBorderRight},
      {0, kBorderLeft | kBorderBottom, kBorderBottom, kBorderRight | kBorderBottom},
  };
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(Label(r, c));
      EXPECT_EQ(g.CellBorderEdges(r, c), expected[r][c]);
      EXPECT_EQ(g.CellBorderColor(r, c), expected[r][c] ? 33023 : 0);
    }
  }
  g.RemoveCellBorder(1, 1, 3, 3);
  EXPECT_EQ(g.CellBorderEdges(1, 1), 0);
}

// ---- Current cell

class GridEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    g.SetCols(5);
    g.SetRows(10);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.BeforeRowColChange.connect([this](int r0, int c0, int r1, int c1, bool& cancel) {
      log.push_back("before " + Cell(r0, c0) + ">" + Cell(r1, c1));
      cancel = cancelMove;
    });
    g.AfterRowColChange.connect([this](int r0, int c0, int r1, int c1) {
      log.push_back("after " + Cell(r0, c0) + ">" + Cell(r1, c1) + " now " +
                    Cell(g.Row(), g.Col()));
    });
    g.RowColChange.connect([this] { log.push_back("rowcol"); });
    g.SelChange.connect([this] { log.push_back("sel"); });
    g.BeforeEdit.connect([this](int r, int c, bool& cancel) {
      log.push_back("beforeedit " + Cell(r, c));
      cancel = cancelBeforeEdit;
    });
    g.StartEdit.connect([this](int r, int c, bool&) { log.push_back("startedit " + Cell(r, c)); });
    g.ChangeEdit.connect([this] { log.push_back("change " + g.EditText()); });
    g.ValidateEdit.connect([this](int r, int c, bool& cancel) {
      log.push_back("validate " + Cell(r, c) + " cell=" + g.TextMatrix(r, c));
      cancel = cancelValidate;
    });
    g.AfterEdit.connect([this](int r, int c) {
      log.push_back("afteredit " + Cell(r, c) + " cell=" + g.TextMatrix(r, c) + " current " +
                    Cell(g.Row(), g.Col()));
    });
  }
  static std::string Cell(int r, int c) { return std::to_string(r) + "," + std::to_string(c); }

  ui::Grid g;
  std::vector<std::string> log;
  bool cancelMove = false, cancelBeforeEdit = false, cancelValidate = false;
};

TEST_F(GridEvents, CurrentCellMovesRaiseEventsInOrderOnlyWhenTheCellChanges) {
  struct Case {
    const char* name;
    bool cancel;
    std::function<bool(ui::Grid&)> move;
    bool result;
    int row, col;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"row",
       false,
       [](ui::Grid& g) { return g.SetRow(3); },
       true,
       3,
       1,
       {"before 1,1>3,1", "after 1,1>3,1 now 3,1", "rowcol", "sel"}},
      {"column",
       false,
       [](ui::Grid& g) { return g.SetCol(4); },
       true,
       1,
       4,
       {"before 1,1>1,4", "after 1,1>1,4 now 1,4", "rowcol", "sel"}},
      {"same cell", false, [](ui::Grid& g) { return g.SetRowCol(1, 1); }, true, 1, 1, {}},
      {"cancelled", true, [](ui::Grid& g) { return g.SetRow(5); }, false, 1, 1, {"before 1,1>5,1"}},
      {"block",
       false,
       [](ui::Grid& g) { return g.Select(2, 2, 4, 3); },
       true,
       2,
       2,
       {"before 1,1>2,2", "after 1,1>2,2 now 2,2", "rowcol", "sel"}},
      {"selection only",
       false,
       [](ui::Grid& g) { return g.Select(1, 1, 3, 3); },
       true,
       1,
       1,
       {"sel"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(g.SetRowCol(1, 1));
    log.clear();
    cancelMove = k.cancel;
    EXPECT_EQ(k.move(g), k.result);
    EXPECT_EQ(g.Row(), k.row);
    EXPECT_EQ(g.Col(), k.col);
    EXPECT_EQ(log, k.log);
    cancelMove = false;
  }
}

TEST_F(GridEvents, SelectionIsNormalisedAndFollowsTheMode) {
  g.Select(6, 3, 2, 1);
  EXPECT_EQ(g.GetSelection(), (ui::CellRange{2, 1, 6, 3}));
  g.SetSelectionMode(ui::SelectionMode::ByRow);
  EXPECT_EQ(g.GetSelection(), (ui::CellRange{2, 1, 6, 4}));
  g.SetSelectionMode(ui::SelectionMode::ByColumn);
  EXPECT_EQ(g.GetSelection(), (ui::CellRange{1, 1, 9, 3}));
  g.SetRow(4);  // collapses
  g.SetSelectionMode(ui::SelectionMode::Free);
  EXPECT_EQ(g.GetSelection(), (ui::CellRange{4, 3, 4, 3}));
}

// Every format property of every cell, as text, to compare two grids.
std::vector<std::string> Looks(const ui::Grid& g) {
  std::vector<std::string> out;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c)
      out.push_back(
          std::to_string(r) + "," + std::to_string(c) + " f" +
          std::to_string(g.CellForeColor(r, c)) + " b" + std::to_string(g.CellBackColor(r, c)) +
          " a" + std::to_string(g.CellAlignment(r, c)) + " " + std::to_string(g.CellBold(r, c)) +
          std::to_string(g.CellItalic(r, c)) + std::to_string(g.CellUnderline(r, c)) + " e" +
          std::to_string(g.CellBorderEdges(r, c)) + " d" + std::to_string(g.HasCellData(r, c)) +
          g.CellData(r, c) + " k" + std::to_string(static_cast<int>(g.CellChecked(r, c))));
  return out;
}

// Formats given to whole rows at once must read back exactly as the same
// formats given cell by cell, through later per-cell changes, notes, moved
// rows, resized columns and clears.
TEST(GridRowFormats, WholeRowFormatsBehaveAsCellByCellOnes) {
  using Paint = std::function<void(ui::Grid&, int r, long colour)>;
  const Paint wholeRow = [](ui::Grid& g, int r, long colour) {
    g.SetCellForeColor(r, 0, r, g.Cols() - 1, colour);
  };
  const Paint cellByCell = [](ui::Grid& g, int r, long colour) {
    for (int c = 0; c < g.Cols(); ++c) g.SetCellForeColor(r, c, colour);
  };
  struct Case {
    const char* name;
    std::function<void(ui::Grid&, const Paint&)> steps;
  } cases[] = {
      {"colour, then a cell of its own and a note",
       [](ui::Grid& g, const Paint& paint) {
         g.SetCellData(2, 1, "注");
         paint(g, 2, 0xFF);
         g.SetCellForeColor(2, 3, 0xAA);
         g.SetCellBackColor(2, 4, 0xBB);
         g.SetCellData(2, 4, "");
         g.RemoveCellData(2, 1);
       }},
      {"recolour and back to plain",
       [](ui::Grid& g, const Paint& paint) {
         paint(g, 1, 0xFF);
         g.SetCellForeColor(1, 2, 0);
         paint(g, 1, 0x11);
         paint(g, 3, 0x22);
         g.SetCellBold(3, 0, 3, 4, true);
         paint(g, 3, 0);
       }},
      {"rows move with their colours",
       [](ui::Grid& g, const Paint& paint) {
         paint(g, 1, 0xFF);
         g.SetCellItalic(1, 2, true);
         g.RowPosition(1, 4);
         g.AddItem("x", 2);
         g.RemoveItem(3);
       }},
      {"columns added start plain, removed ones go",
       [](ui::Grid& g, const Paint& paint) {
         paint(g, 2, 0xFF);
         g.SetCols(7);
         g.SetCols(4);
         g.SetCols(6);
         g.SetCellForeColor(2, 5, 0xFF);
       }},
      {"clearing the scrollable area keeps the fixed column's colour",
       [](ui::Grid& g, const Paint& paint) {
         paint(g, 3, 0xFF);
         g.SetCellData(3, 2, "注");
         g.SetFixedCols(1);
         g.ClearFormats(ui::ClearArea::Scrollable);
         g.SetCellBorder(3, 1, 3, 2, 0x10);
       }},
      {"clearing everything",
       [](ui::Grid& g, const Paint& paint) {
         paint(g, 1, 0xFF);
         g.SetCellData(1, 0, "注");
         g.Clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Grid fast, slow;
    for (ui::Grid* g : {&fast, &slow}) {
      g->SetCols(5);
      g->SetRows(6);
      g->SetFixedRows(1);
      g->SetColAlignment(2, ui::kAlignCenterCenter);
    }
    c.steps(fast, wholeRow);
    c.steps(slow, cellByCell);
    EXPECT_EQ(Looks(fast), Looks(slow));
  }
}

TEST(GridRowFormats, RowColourWithCellAlignmentIsTheTwoSettersInOne) {
  struct Case {
    const char* name;
    long colour;
    std::function<void(ui::Grid&)> before, after;
  } cases[] = {
      {"a fresh row, coloured", 0xFF, [](ui::Grid&) {}, [](ui::Grid&) {}},
      {"a fresh row, plain colour", 0, [](ui::Grid&) {}, [](ui::Grid&) {}},
      {"a row with looks of its own", 0x22,
       [](ui::Grid& g) {
         g.SetCellBold(2, 0, 2, 4, true);
         g.SetCellAlignment(2, 1, ui::kAlignCenterCenter);
         g.SetCellData(2, 3, "注");
       },
       [](ui::Grid&) {}},
      {"edited afterwards", 0xFF, [](ui::Grid&) {},
       [](ui::Grid& g) {
         g.SetCellForeColor(2, 0, 2, 4, 0);
         g.SetCellAlignment(2, 2, 2, 3, ui::kAlignLeftCenter);
         g.SetCellItalic(2, 1, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Grid one, two;
    for (ui::Grid* g : {&one, &two}) {
      g->SetCols(5);
      g->SetRows(4);
      g->SetFixedRows(1);
      c.before(*g);
    }
    one.SetRowForeColorAndCellAlignment(2, c.colour, 2, ui::kAlignRightCenter);
    two.SetCellForeColor(2, 0, 2, 4, c.colour);
    two.SetCellAlignment(2, 2, ui::kAlignRightCenter);
    c.after(one);
    c.after(two);
    EXPECT_EQ(Looks(one), Looks(two));
  }
}

// The on/off switch and the modes describe one setting.
TEST(GridEditMode, OnOffSwitchAndModesAgree) {
  struct Case {
    std::function<void(ui::Grid&)> set;
    ui::EditMode mode;
    bool editable;
  } cases[] = {
      {[](ui::Grid& g) { g.SetEditable(true); }, ui::EditMode::KeyboardMouse, true},
      {[](ui::Grid& g) { g.SetEditable(false); }, ui::EditMode::None, false},
      {[](ui::Grid& g) { g.SetEditMode(ui::EditMode::Keyboard); }, ui::EditMode::Keyboard, true},
      {[](ui::Grid& g) { g.SetEditMode(ui::EditMode::None); }, ui::EditMode::None, false},
  };
  ui::Grid g;
  EXPECT_EQ(g.GetEditMode(), ui::EditMode::None);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    g.SetEditMode(ui::EditMode::KeyboardMouse);
    c.set(g);
    EXPECT_EQ(g.GetEditMode(), c.mode);
    EXPECT_EQ(g.Editable(), c.editable);
  }
}

struct EditCase {
  const char* name;
  bool cancelBeforeEdit, cancelValidate;
  std::function<void(ui::Grid&)> finish;
  bool editing;
  std::string text;
  int row;
  std::vector<std::string> log;
};

TEST_F(GridEvents, EditSequence) {
  const EditCase cases[] = {
      {"commit",
       false,
       false,
       [](ui::Grid& g) { EXPECT_TRUE(g.EndEdit(true)); },
       false,
       "new",
       2,
       {"beforeedit 2,3", "startedit 2,3", "change new", "validate 2,3 cell=old",
        "afteredit 2,3 cell=new current 2,3"}},
      {"Enter commits",
       false,
       false,
       [](ui::Grid& g) { g.EditKeyDown(13, 0); },
       false,
       "new",
       2,
       {"beforeedit 2,3", "startedit 2,3", "change new", "validate 2,3 cell=old",
        "afteredit 2,3 cell=new current 2,3"}},
      {"a command takes it",
       false,
       false,
       [](ui::Grid& g) { EXPECT_TRUE(g.TakeEdit()); },
       false,
       "new",
       2,
       {"beforeedit 2,3", "startedit 2,3", "change new", "validate 2,3 cell=old",
        "afteredit 2,3 cell=new current 2,3"}},
      {"a command's take refused",
       false,
       true,
       [](ui::Grid& g) { EXPECT_FALSE(g.TakeEdit()); },
       true,
       "old",
       2,
       {"beforeedit 2,3", "startedit 2,3", "change new", "validate 2,3 cell=old"}},
      {"Esc cancels without events",
       false,
       false,
       [](ui::Grid& g) { g.EditKeyDown(27, 0); },
       false,
       "old",
       2,
       {"beforeedit 2,3", "startedit 2,3", "change new"}},
      {"refused by BeforeEdit",
       true,
       false,
       [](ui::Grid& g) { EXPECT_TRUE(g.EndEdit(true)); },
       false,
       "old",
       2,
       {"beforeedit 2,3"}},
      {"refused by ValidateEdit",
       false,
       true,
       [](ui::Grid& g) { EXPECT_FALSE(g.EndEdit(true)); },
       true,
       "old",
       2,
       {"beforeedit 2,3", "startedit 2,3", "change new", "validate 2,3 cell=old"}},
      // Moving on commits first, while the edited cell is still the current one.
      {"moving commits",
       false,
       false,
       [](ui::Grid& g) { EXPECT_TRUE(g.SetRow(3)); },
       false,
       "new",
       3,
       {"beforeedit 2,3", "startedit 2,3", "change new", "validate 2,3 cell=old",
        "afteredit 2,3 cell=new current 2,3", "before 2,3>3,3", "after 2,3>3,3 now 3,3", "rowcol",
        "sel"}},
      {"a refused commit keeps the cell",
       false,
       true,
       [](ui::Grid& g) { EXPECT_FALSE(g.SetRow(3)); },
       true,
       "old",
       2,
       {"beforeedit 2,3", "startedit 2,3", "change new", "validate 2,3 cell=old"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    if (g.Editing()) g.EndEdit(false);
    g.SetTextMatrix(2, 3, "old");
    g.SetRowCol(2, 3);
    log.clear();
    cancelBeforeEdit = k.cancelBeforeEdit;
    cancelValidate = k.cancelValidate;
    EXPECT_EQ(g.BeginEdit(), !k.cancelBeforeEdit);
    if (g.Editing()) {
      EXPECT_EQ(g.EditText(), "old");
      g.SetEditText("new");
      g.SetEditText("new");  // no change, no event
    }
    k.finish(g);
    EXPECT_EQ(g.Editing(), k.editing);
    EXPECT_EQ(g.TextMatrix(2, 3), k.text);
    EXPECT_EQ(g.Row(), k.row);
    EXPECT_EQ(log, k.log);
  }
}

TEST_F(GridEvents, EnterHandlerThatMovesDownCommitsOnTheEditedCell) {
  // The main sheet's editor key handler moves one row down on Enter.
  g.KeyDownEdit.connect([this](int r, int, int& key, int) {
    if (key == 13) g.SetRow(r + 1);
  });
  g.SetRowCol(4, 2);
  g.BeginEdit();
  g.SetEditText("12");
  log.clear();
  g.EditKeyDown(13, 0);
  EXPECT_FALSE(g.Editing());
  EXPECT_EQ(g.TextMatrix(4, 2), "12");
  EXPECT_EQ(g.Row(), 5);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1], "afteredit 4,2 cell=12 current 4,2");
}

TEST_F(GridEvents, OnlyACommandsTakeSaysSo) {
  std::vector<bool> taking;
  g.ValidateEdit.connect([&](int, int, bool&) { taking.push_back(g.TakingEdit()); });
  g.AfterEdit.connect([&](int, int) { taking.push_back(g.TakingEdit()); });
  g.SetRowCol(2, 2);
  for (bool command : {true, false}) {
    ASSERT_TRUE(g.BeginEdit());
    g.SetEditText("x");
    EXPECT_TRUE(command ? g.TakeEdit() : g.EndEdit(true));
  }
  EXPECT_EQ(taking, (std::vector<bool>{true, true, false, false}));
  EXPECT_FALSE(g.TakingEdit());
  EXPECT_TRUE(g.TakeEdit());  // nothing open: nothing to take
}

TEST_F(GridEvents, StructuralChangeDropsAnOpenEdit) {
  g.SetRowCol(3, 2);
  g.BeginEdit();
  g.SetEditText("typed");
  g.RemoveItem(3);
  EXPECT_FALSE(g.Editing());
  EXPECT_TRUE(g.EndEdit(true));
  EXPECT_EQ(g.TextMatrix(3, 2), "");
  EXPECT_EQ(std::count(log.begin(), log.end(), "afteredit 3,2 cell=typed current 3,2"), 0);
}

// ---- List-box selection and dragged rows

TEST(GridSelection, ListBoxRowsTravelWithTheirRowsInABlockDrag) {
  ui::Grid g;
  g.SetCols(2);
  g.SetRows(20);
  g.SetFixedRows(1);
  for (int r = 0; r < 20; ++r) g.SetTextMatrix(r, 0, std::to_string(r));
  g.SetSelectionMode(ui::SelectionMode::ListBox);
  g.SetRow(10);
  g.SetSelected(12, true);
  g.SetSelected(13, true);
  EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{10, 12, 13}));
  EXPECT_FALSE(g.IsSelected(11));

  // The sheet's multi-row drag: park the selected rows at the end, then
  // bring them back at the target, and let the grid's own move do nothing.
  g.BeforeMoveRow.connect([&g](int dragged, int& position) {
    const int k = g.SelectedRows();
    for (int i = 0; i < k; ++i) {
      const int s = g.SelectedRowList().front();
      g.RowPosition(s, g.Rows() - 1);
      if (s < position) --position;
    }
    if (dragged < position) ++position;
    for (int i = 0; i < k; ++i) g.RowPosition(g.Rows() - 1, position);
    position = dragged;
  });
  int afterPosition = -1;
  g.AfterMoveRow.connect([&](int, int position) { afterPosition = position; });
  g.DragRow(10, 5);

  std::vector<std::string> order;
  for (int r = 4; r <= 9; ++r) order.push_back(g.TextMatrix(r, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"4", "10", "12", "13", "5", "6"}));
  EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(afterPosition, 10);
}

TEST(GridSelection, ModesDecideWhatCountsAsSelected) {
  ui::Grid g;
  g.SetCols(3);
  g.SetRows(8);
  g.SetFixedRows(1);
  g.Select(2, 1, 4, 2);
  EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2, 3, 4}));
  g.SetSelected(6, true);  // no effect outside list-box mode
  EXPECT_FALSE(g.IsSelected(6));

  g.SetSelectionMode(ui::SelectionMode::ListBox);
  EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2, 3, 4}));
  g.SetSelected(3, false);
  g.SetSelected(6, true);
  EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2, 4, 6}));
  g.SetRowCol(1, 1, true);  // keeps the rows picked so far
  EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2, 4, 6}));
  g.SetRow(5);  // a plain move selects only its row
  EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{5}));
}

// ---- Geometry

TEST(GridGeometry, PositionsCountHiddenSizesAsZeroAndFollowTheScroll) {
  ui::Grid g;
  g.SetCols(5);
  g.SetRows(8);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  const int widths[] = {500, 0, 700, 800, 900};
  for (int c = 0; c < 5; ++c) g.SetColWidth(c, widths[c]);
  const int heights[] = {350, 300, 0, 300, 300, 0, 300, 300};
  for (int r = 0; r < 8; ++r) g.SetRowHeight(r, heights[r]);

  struct Case {
    int topRow, leftCol, row, col;
    int left, top, width, height;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 500, 350, 0, 300},     // a hidden column has no width
      {1, 1, 4, 3, 1200, 950, 800, 300},  // a hidden row adds nothing
      {1, 1, 6, 4, 2000, 1250, 900, 300},
      {4, 3, 6, 4, 1300, 650, 900, 300},  // scrolled: hidden row 5 counts 0
      {4, 3, 0, 0, 0, 0, 500, 350},       // fixed cells never move
      {4, 3, 3, 2, -200, 50, 700, 300},   // scrolled out above and to the left
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.row) + "," + std::to_string(k.col));
    g.SetTopRow(k.topRow);
    g.SetLeftCol(k.leftCol);
    g.SetRowCol(k.row, k.col);
    EXPECT_EQ(g.CellLeft(), k.left);
    EXPECT_EQ(g.CellTop(), k.top);
    EXPECT_EQ(g.CellWidth(), k.width);
    EXPECT_EQ(g.CellHeight(), k.height);
    EXPECT_EQ(g.ColPos(k.col), k.left);
    EXPECT_EQ(g.RowPos(k.row), k.top);
  }
}

// The minimum lifts every shown row, hidden rows stay hidden, and the rows'
// own heights come back when it is lowered.
TEST(GridGeometry, MinimumRowHeightLiftsShownRowsOnly) {
  ui::Grid g;
  g.SetCols(2);
  g.SetRows(4);
  g.SetFixedRows(1);
  const int heights[] = {600, 240, 0, 450};
  for (int r = 0; r < 4; ++r) g.SetRowHeight(r, heights[r]);
  g.SetRowHeightMin(300);
  EXPECT_EQ(g.RowHeightMin(), 300);
  const int shown[] = {600, 300, 0, 450};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(g.RowHeight(r), shown[r]) << r;
  EXPECT_EQ(g.RowPos(3), 900);  // positions add the heights as shown
  g.SetRows(5);                 // a new row is lifted too
  EXPECT_EQ(g.RowHeight(4), 300);
  g.SetRowHeightMin(0);
  EXPECT_EQ(g.RowHeight(1), 240);
  EXPECT_EQ(g.RowPos(3), 840);
  EXPECT_THROW(g.SetRowHeightMin(-1), vb::RuntimeError);
}

// Whether any row may merge is kept as rows come and go, so long grids
// answer without a walk.
TEST(GridStructure, RowsThatMayMergeAreCountedThroughRowChanges) {
  ui::Grid g;
  g.SetCols(2);
  g.SetRows(6);
  EXPECT_FALSE(g.AnyMergeRow());
  g.SetMergeRow(1, true);
  g.SetMergeRow(1, true);  // twice is still one row
  g.SetMergeRow(4, true);
  g.RemoveItem(1);
  EXPECT_TRUE(g.AnyMergeRow());
  g.AddItem("x", 0);
  g.RowPosition(4, 0);  // the flag travels with its row
  EXPECT_TRUE(g.MergeRow(0));
  g.SetRows(1);
  EXPECT_TRUE(g.AnyMergeRow());
  g.SetMergeRow(0, false);
  EXPECT_FALSE(g.AnyMergeRow());
  g.SetMergeRow(0, true);
  g.SetRows(0);
  EXPECT_FALSE(g.AnyMergeRow());
}

TEST(GridGeometry, ScrollIsClampedAndCanBeRefused) {
  ui::Grid g;
  g.SetCols(3);
  g.SetRows(10);
  g.SetFixedRows(1);
  g.SetFrozenRows(1);
  bool refuse = false;
  int scrolls = 0;
  g.BeforeScroll.connect([&](int, int, int, int, bool& cancel) { cancel = refuse; });
  g.AfterScroll.connect([&](int, int, int, int) { ++scrolls; });
  g.SetTopRow(0);
  EXPECT_EQ(g.TopRow(), 2);  // fixed and frozen rows do not scroll
  g.SetTopRow(50);
  EXPECT_EQ(g.TopRow(), 9);
  refuse = true;
  g.SetTopRow(4);
  EXPECT_EQ(g.TopRow(), 9);
  g.SetRows(6);  // shrinking pulls the scroll position back silently
  EXPECT_EQ(g.TopRow(), 5);
  EXPECT_EQ(scrolls, 1);
}

// ---- Bounds

TEST(GridBounds, OutsideTheGridIsARuntimeError) {
  ui::Grid g;
  g.SetCols(3);
  g.SetRows(4);
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"text row -1", [&] { (void)g.TextMatrix(-1, 0); }},
      {"text row Rows", [&] { (void)g.TextMatrix(4, 0); }},
      {"text col Cols", [&] { g.SetTextMatrix(0, 3, "x"); }},
      {"add beyond the end", [&] { g.AddItem("x", 5); }},
      {"remove row Rows", [&] { g.RemoveItem(4); }},
      {"move to Rows", [&] { g.RowPosition(0, 4); }},
      {"drag from -1", [&] { g.DragRow(-1, 0); }},
      {"width of col Cols", [&] { (void)g.ColWidth(3); }},
      {"height of row Rows", [&] { g.SetRowHeight(4, 300); }},
      {"negative width", [&] { g.SetColWidth(0, -5); }},
      {"alignment code 10", [&] { g.SetColAlignment(0, 10); }},
      {"range partly outside", [&] { g.SetCellBackColor(0, 0, 4, 2, 255); }},
      {"note of col -1", [&] { (void)g.HasCellData(0, -1); }},
      {"current row Rows", [&] { g.SetRow(4); }},
      {"fixed rows beyond Rows", [&] { g.SetFixedRows(5); }},
      {"row position", [&] { (void)g.RowPos(4); }},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(call(), vb::RuntimeError);
  }
  g.SetRows(0);
  EXPECT_EQ(g.Row(), -1);
  EXPECT_THROW((void)g.Text(), vb::RuntimeError);
  EXPECT_FALSE(g.BeginEdit());
}

// ---- Change notification

struct Recorder : ui::GridObserver {
  std::vector<std::string> calls;
  void CellsChanged(int r1, int c1, int r2, int c2) override {
    calls.push_back("cells " + std::to_string(r1) + "," + std::to_string(c1) + "-" +
                    std::to_string(r2) + "," + std::to_string(c2));
  }
  void RowsInserted(int at, int n) override {
    calls.push_back("inserted " + std::to_string(at) + "+" + std::to_string(n));
  }
  void RowsRemoved(int at, int n) override {
    calls.push_back("removed " + std::to_string(at) + "+" + std::to_string(n));
  }
  void RowMoved(int from, int to) override {
    calls.push_back("moved " + std::to_string(from) + ">" + std::to_string(to));
  }
  void LayoutChanged() override { calls.push_back("layout"); }
};

TEST(GridObserver, ChangesAreReportedAndBatchesCoalesce) {
  Recorder view;  // outlives the grid, which tells it when it goes
  ui::Grid g;
  g.SetCols(3);
  g.SetRows(5);
  g.SetObserver(&view);
  g.SetTextMatrix(1, 2, "a");
  g.SetTextMatrix(1, 2, "a");  // unchanged: nothing to repaint
  g.AddItem("x", 2);
  g.RemoveItem(0);
  g.RowPosition(1, 3);
  g.SetCellBold(1, 0, 2, 1, true);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"cells 1,2-1,2", "inserted 2+1", "removed 0+1",
                                                  "moved 1>3", "cells 1,0-2,1"}));
  view.calls.clear();
  g.BeginUpdate();
  g.BeginUpdate();
  for (int r = 0; r < g.Rows(); ++r) g.SetTextMatrix(r, 0, "t");
  g.AddItem("y");
  g.EndUpdate();
  EXPECT_TRUE(view.calls.empty());
  g.EndUpdate();
  EXPECT_EQ(view.calls, (std::vector<std::string>{"layout"}));
  view.calls.clear();
  g.BeginUpdate();
  g.EndUpdate();  // nothing changed, nothing to redraw
  EXPECT_TRUE(view.calls.empty());
  g.SetColWidth(1, g.ColWidth(1));  // the same width: no new layout
  EXPECT_TRUE(view.calls.empty());
  g.SetColWidth(1, g.ColWidth(1) + 15);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"layout"}));
}

// Looks set to what every cell of the range shows already change nothing and
// ask no view to draw; a bad range is refused all the same.
TEST(GridObserver, LooksEveryCellHasAlreadyAreNoChange) {
  struct Case {
    const char* what;
    std::function<void(ui::Grid&, int r1, int c1, int r2, int c2)> set;
  } cases[] = {
      {"fore colour",
       [](ui::Grid& g, int a, int b, int c, int d) { g.SetCellForeColor(a, b, c, d, 0xff); }},
      {"back colour",
       [](ui::Grid& g, int a, int b, int c, int d) { g.SetCellBackColor(a, b, c, d, 0xff00); }},
      {"alignment", [](ui::Grid& g, int a, int b, int c,
                       int d) { g.SetCellAlignment(a, b, c, d, ui::kAlignRightCenter); }},
      {"bold", [](ui::Grid& g, int a, int b, int c, int d) { g.SetCellBold(a, b, c, d, true); }},
      {"italic",
       [](ui::Grid& g, int a, int b, int c, int d) { g.SetCellItalic(a, b, c, d, true); }},
      {"underline",
       [](ui::Grid& g, int a, int b, int c, int d) { g.SetCellUnderline(a, b, c, d, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder view;
    ui::Grid g;
    g.SetCols(4);
    g.SetRows(4);
    g.SetObserver(&view);
    c.set(g, 1, 1, 2, 2);
    c.set(g, 1, 1, 2, 2);  // again: every cell has it
    c.set(g, 2, 2, 2, 2);  // a part of it
    c.set(g, 1, 0, 1, 2);  // partly new
    EXPECT_EQ(view.calls, (std::vector<std::string>{"cells 1,1-2,2", "cells 1,0-1,2"}));
    EXPECT_THROW(c.set(g, 1, 1, 9, 2), vb::RuntimeError);
  }
}

// A whole row's looks stand for every cell without a format of its own.
TEST(GridObserver, AWholeRowsLooksCountForItsPlainCells) {
  Recorder view;
  ui::Grid g;
  g.SetCols(4);
  g.SetRows(3);
  g.SetObserver(&view);
  g.SetCellForeColor(1, 0, 1, 3, 0xff);
  g.SetCellBold(1, 2, 1, 2, true);       // a format of its own, same colour
  g.SetCellForeColor(1, 0, 1, 3, 0xff);  // nothing new
  g.SetCellForeColor(1, 1, 1, 2, 0xff);  // nothing new either
  g.SetCellForeColor(1, 3, 1, 3, 0xff00);
  g.SetCellForeColor(1, 0, 1, 3, 0xff);  // cell 3 differs
  g.SetCellForeColor(2, 0, 2, 3, 0);     // plain already
  EXPECT_EQ(view.calls, (std::vector<std::string>{"cells 1,0-1,3", "cells 1,2-1,2", "cells 1,3-1,3",
                                                  "cells 1,0-1,3"}));
  EXPECT_EQ(g.CellForeColor(1, 3), 0xff);
  EXPECT_TRUE(g.CellBold(1, 2));
}

}  // namespace

// A table kept aside comes back whole, however the grid changed meanwhile,
// as often as it is put back; what was kept is a copy, and the grid's stamp
// moves on, so that nothing walked before passes for the table put back.
TEST(GridStructure, ATableKeptAsideComesBackAsItWas) {
  ui::Grid g;
  g.SetRows(6);
  g.SetCols(4);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(11);
  g.SetWordWrap(true);
  g.SetRowHeightMin(280);
  g.SetMergeCells(2);
  g.SetMergeRow(2, true);
  g.SetColWidth(1, 3000);
  g.SetRowHeight(3, 0);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) g.SetTextMatrix(r, c, std::to_string(r * 10 + c));
  // Past 64 KB a row's texts take wider offsets.
  const std::string longText(70000, 'x');
  g.SetTextMatrix(4, 2, longText);
  g.SetCellBackColor(1, 0, 1, 3, 0xC0FFC0);
  g.SetCellBold(5, 1, true);
  g.SetCellData(2, 2, "");
  g.SetCellAlignment(0, 0, 0, 3, ui::kAlignCenterCenter);
  const std::string kept = ui::DumpGrid(g);
  const auto table = g.SaveTable();
  const unsigned long long stamp = g.Edits();

  g.SetTextMatrix(1, 1, "changed");
  g.SetCols(2);
  g.SetRows(1);
  g.Clear();
  g.SetFontSize(9);
  g.SetMergeCells(0);
  for (int pass = 0; pass < 2; ++pass) {
    g.RestoreTable(*table);
    EXPECT_EQ(ui::DumpGrid(g), kept) << pass;
    EXPECT_EQ(g.TextMatrix(4, 2), longText);
    EXPECT_TRUE(g.HasCellData(2, 2));
    EXPECT_NE(g.Edits(), stamp);
    g.SetTextMatrix(4, 2, "short");
    g.SetCellBackColor(1, 1, 0);
  }
}

// Two tables change hands: each grid shows what the other showed, and
// changing hands again puts both back; the stamps move on each time.
TEST(GridStructure, TablesSwappedChangeHandsWhole) {
  ui::Grid a, b;
  a.SetRows(4);
  a.SetCols(3);
  a.SetFixedRows(1);
  a.SetFontSize(11);
  a.SetMergeRow(2, true);
  a.SetTextMatrix(3, 2, std::string(70000, 'x'));
  a.SetCellBold(1, 1, true);
  b.SetRows(2);
  b.SetCols(5);
  b.SetWordWrap(true);
  b.SetColWidth(4, 0);
  b.SetTextMatrix(1, 4, "b");
  b.SetCellBackColor(1, 0, 1, 4, 0xC0FFC0);
  const std::string aShown = ui::DumpGrid(a), bShown = ui::DumpGrid(b);
  const auto held = b.SaveTable();
  for (int pass = 0; pass < 2; ++pass) {
    const unsigned long long stamp = a.Edits();
    a.SwapTable(*held);
    EXPECT_EQ(ui::DumpGrid(a), pass == 0 ? bShown : aShown) << pass;
    EXPECT_NE(a.Edits(), stamp);
    // The held table is the grid's former one, whole.
    b.RestoreTable(*held);
    EXPECT_EQ(ui::DumpGrid(b), pass == 0 ? aShown : bShown) << pass;
    EXPECT_TRUE(a.AnyMergeRow() == (pass == 1));
  }
}

// A table taken leaves the grid as cutting it to its first rows would, and
// comes back whole; the merge count follows the rows left.
TEST(GridStructure, ATableTakenLeavesItsFirstRows) {
  ui::Grid g, cut;
  for (ui::Grid* x : {&g, &cut}) {
    x->SetRows(5);
    x->SetCols(3);
    x->SetFixedRows(1);
    x->SetFrozenRows(2);
    x->SetMergeRow(3, true);
    for (int r = 0; r < 5; ++r) x->SetTextMatrix(r, 1, std::to_string(r));
    x->SetCellItalic(1, 2, true);
  }
  const std::string whole = ui::DumpGrid(g);
  cut.SetRows(2);
  const auto taken = g.TakeTable(2);
  EXPECT_EQ(ui::DumpGrid(g), ui::DumpGrid(cut));
  EXPECT_FALSE(g.AnyMergeRow());
  g.RestoreTable(*taken);
  EXPECT_EQ(ui::DumpGrid(g), whole);
  EXPECT_TRUE(g.AnyMergeRow());
}
