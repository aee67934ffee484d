// The row data window of the side panel: what it shows of the current row,
// which of its lines may be edited, and what an edit writes into the row.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_host.h"
#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;
using Cells = std::vector<std::pair<int, std::string>>;

constexpr const char* kWriteBackFailed = "在将数据窗的数据赋值给主表格时出错，请再主表格中编辑。";

enum Line { kLevelNo = 0, kName, kQuotaNo, kUnit, kQuantity, kCategory, kAmount, kPrice, kRemark };

class RowDataWindow : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    auto& p = app().pub;
    for (int c = 0; c <= 35; ++c) {
      p.FeeRateTable(c, 1) = c + 0.1;
      p.FeeRateTable(c, 2) = c + 0.2;
      p.FeeRateTable(c, 3) = c + 0.3;
    }
    for (int c = 0; c <= 35; ++c) p.FeeCategoryNames[c] = "";
    p.FeeCategoryNames[3] = "3  土方工程";
    p.FeeCategoryNames[5] = "5  石方工程";
    p.FeeCategoryNames[31] = "31 不列出";
    p.QuotaNameIndent = "  ";
  }
  ui::Grid& Window() { return main().VSFlexGrid2.grid; }
  // A row below the budget's first item holding `cells`, the cursor on it.
  int RowWith(const Cells& cells) {
    const int r = NewRow();
    for (const auto& [c, text] : cells) Set(r, c, text);
    sheet().SetRowCol(r, Unit);
    sheet().SetRowCol(r, Name);
    host_.ClearRecords();
    app().pub.ProjectModified = 0;
    return r;
  }
  // The person clicks line `line` of the window and types `text` there.
  void Edit(int line, const std::string& text) {
    Window().SetRowCol(line, 1);
    Window().Click();
    ASSERT_TRUE(Window().BeginEdit());
    Window().SetEditText(text);
    Window().EndEdit(true);
  }
  std::string Shown(int line) { return Window().TextMatrix(line, 1); }
};

TEST_F(RowDataWindow, ShowsTheMainFieldsOfTheCurrentRow) {
  const int r = RowWith({{SectionNo, " 1.2 "},
                         {Name, " 挖土方 "},
                         {Unit, "m3"},
                         {Quantity, "12.5"},
                         {Amount, "100"},
                         {UnitPrice, "8"},
                         {Remark, "说明"}});
  const std::vector<std::string> expected = {"1.2", "挖土方", "", "m3", "12.5", "", "100", "8", "说明"};
  for (int line = 0; line < 9; ++line) EXPECT_EQ(Shown(line), expected[line]) << line;
  const int q = QuotaRow("12003");
  sheet().SetRowCol(q, Name);
  EXPECT_EQ(Shown(kQuotaNo), "12003[预算]");
  EXPECT_EQ(Shown(kLevelNo), "");
  (void)r;
}

TEST_F(RowDataWindow, LinesOpenForEditingWhereTheSheetAllowsTyping) {
  struct Case {
    const char* what;
    Cells cells;
    int line;
    bool editable;
    const char* list;  // the drop-down list, "" none
  };
  const std::string units =
      "|km|公里|公路公里|m|米|延米|延长米|m/座|m/道|m3|立方米|m3/m|m3/处|m2|平方米|m2/m|kg|t|吨|"
      "mm|cm|dm|根|棵|个|株|套|座|孔|组|处|只|项|部|道|总额|元|百分比|%";
  const Cells section = {{ItemNo, "1"}};
  const Cells quota = {{QuotaNo, "12003"}, {QuotaSource, "预算"}};
  const std::vector<Case> cases = {
      {"section number", section, kLevelNo, true, ""},
      {"quota has no level number", quota, kLevelNo, false, ""},
      {"name", section, kName, true, ""},
      {"quota number never", quota, kQuotaNo, false, ""},
      {"unit with its list", section, kUnit, true, units.c_str()},
      {"quantity", quota, kQuantity, true, ""},
      {"category of a quota, names 0 to 29", quota, kCategory, true, "|3  土方工程|5  石方工程"},
      {"category of a section", section, kCategory, false, ""},
      {"amount never", quota, kAmount, false, ""},
      {"unit price never", quota, kPrice, false, ""},
      {"remark", section, kRemark, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowWith(c.cells);
    Window().SetRowCol(c.line, 1);
    Window().Click();
    EXPECT_EQ(Window().Editable(), c.editable);
    EXPECT_EQ(Window().ComboList(), c.list);
  }
}

TEST_F(RowDataWindow, PresetRowTextsStayClosed) {
  // A named preset row of the budget (identifiers 1 to 80).
  int preset = 0;
  for (int r = 1; r < sheet().Rows() && preset == 0; ++r)
    if (vb::Val(Cell(r, RowId)) >= 1 && vb::Val(Cell(r, RowId)) <= 80 &&
        !vb::Trim(Cell(r, Name)).empty())
      preset = r;
  ASSERT_GT(preset, 0);
  sheet().SetRowCol(preset, Remark);
  sheet().SetRowCol(preset, Name);
  const std::string name = Cell(preset, Name);
  Window().SetRowCol(kName, 1);
  Window().Click();
  EXPECT_FALSE(Window().Editable());
  // Typed all the same (the mode stayed from another row): refused.
  Edit(kName, "改名");
  EXPECT_EQ(Cell(preset, Name), name);
  EXPECT_EQ(Prompts(), std::vector<std::string>{kWriteBackFailed});
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_EQ(Shown(kName), vb::Trim(name));
}

TEST_F(RowDataWindow, WriteBackByLine) {
  struct Case {
    const char* what;
    Cells cells;
    int line;
    const char* typed;
    Cells after;     // cells of the row afterwards
    bool modified;   // ProjectModified
    bool refused;    // the write-back message
  };
  const Cells quota = {{QuotaNo, "12003"}, {QuotaSource, "预算"}, {MeasureRate, "9"},
                       {SiteRate, "9"},    {IndirectRate, "9"},   {FeeCategory, "1  x"}};
  const std::vector<Case> cases = {
      {"section number", {{ItemNo, "1"}}, kLevelNo, "2", {{ItemNo, "2"}, {PartNo, ""}, {SectionNo, ""}}, true, false},
      {"name with a bar", {{ItemNo, "1"}}, kName, "挖|土方", {{Name, "挖土方"}}, true, false},
      {"a bar alone", {{ItemNo, "1"}, {Name, "x"}}, kName, "|", {{Name, ""}}, true, false},
      {"quota name keeps its indent", quota, kName, "挖土", {{Name, "  挖土"}}, true, false},
      {"unit", {{ItemNo, "1"}}, kUnit, "m3", {{Unit, "m3"}}, true, false},
      {"quantity in standard form", quota, kQuantity, "12.50", {{Quantity, "12.5"}}, true, false},
      {"quantity below one", quota, kQuantity, ".5", {{Quantity, "0.5"}}, true, false},
      {"quantity that is no number", {{QuotaNo, "12003"}, {Quantity, "3"}}, kQuantity, "12m",
       {{Quantity, "3"}}, false, true},
      {"same quantity changes nothing", {{QuotaNo, "12003"}, {Quantity, "3"}}, kQuantity, "3",
       {{Quantity, "3"}}, false, false},
      {"category 3 from its list", quota, kCategory, "3  土方工程",
       {{FeeCategory, "3  土方工程"}, {MeasureRate, "3.1"}, {SiteRate, "3.2"}, {IndirectRate, "3.3"}},
       true, false},
      {"category 0 has no name", quota, kCategory, "0",
       {{FeeCategory, ""}, {MeasureRate, "0.1"}, {SiteRate, "0.2"}, {IndirectRate, "0.3"}}, true,
       false},
      {"category 35 is the last", quota, kCategory, "35",
       {{FeeCategory, "35"}, {MeasureRate, "35.1"}}, true, false},
      {"category 40 changes nothing", quota, kCategory, "40",
       {{FeeCategory, "1  x"}, {MeasureRate, "9"}, {SiteRate, "9"}, {IndirectRate, "9"}}, false,
       true},
      {"category below 0", quota, kCategory, "-3", {{FeeCategory, "1  x"}, {MeasureRate, "9"}},
       false, true},
      {"remark", {{ItemNo, "1"}}, kRemark, " 备注 ", {{Remark, "备注"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int r = RowWith(c.cells);
    Edit(c.line, c.typed);
    for (const auto& [col, text] : c.after) EXPECT_EQ(Cell(r, col), text) << "col " << col;
    EXPECT_EQ(app().pub.ProjectModified, c.modified ? 1 : 0);
    EXPECT_EQ(Prompts(), c.refused ? std::vector<std::string>{kWriteBackFailed}
                                   : std::vector<std::string>{});
  }
}

TEST_F(RowDataWindow, QuantityEditKeepsOrDropsTheFormula) {
  const int source = RowWith({{ItemNo, "1"}, {Quantity, "1.2345"}});
  const std::string id = Cell(source, RowId);
  const int r = RowWith({{QuotaNo, "12003"}, {Quantity, "5"}});
  Set(r, QuantityFormula, "[" + id + ",6]*2: 2");
  // The same value: the formula stays and the refresh recomputes the quantity.
  Edit(kQuantity, "5");
  EXPECT_EQ(Cell(r, QuantityFormula), "[" + id + ",6]*2: 2");
  EXPECT_EQ(Cell(r, Quantity), "2.47");
  // A new value replaces the formula.
  sheet().SetRowCol(r, Name);
  Edit(kQuantity, "7");
  EXPECT_EQ(Cell(r, QuantityFormula), "");
  EXPECT_EQ(Cell(r, Quantity), "7");
}

TEST_F(RowDataWindow, InputMethodSwitchesBeforeTextLinesOnly) {
  RowWith({{ItemNo, "1"}});
  main().Toolbar1.Buttons("输入法").SetValue(true);
  for (int line : {kName, kUnit, kRemark, kLevelNo, kQuantity}) {
    host_.ClearRecords();
    Window().SetRowCol(line, 1);
    Window().Click();
    ASSERT_TRUE(Window().BeginEdit());
    Window().EndEdit(false);
    const bool text = line != kQuantity;
    EXPECT_EQ(host_.SentKeys(), text ? std::vector<std::string>{"^{ }"} : std::vector<std::string>{})
        << line;
  }
  main().Toolbar1.Buttons("输入法").SetValue(false);
  host_.ClearRecords();
  Window().SetRowCol(kName, 1);
  ASSERT_TRUE(Window().BeginEdit());
  Window().EndEdit(false);
  EXPECT_TRUE(host_.SentKeys().empty());
}

TEST_F(RowDataWindow, TreeNodeTakesTheNewName) {
  const int r = RowWith({{ItemNo, "1"}, {Name, "旧名"}});
  main().TreeView4.SetVisible(true);
  ui::Node& node = main().TreeView4.Add("zz_", "1 旧名");
  main().TreeView4.SetSelectedItem(&node);
  sheet().SetRowCol(r, Unit);
  Edit(kName, "新名");
  EXPECT_EQ(node.Text(), "1 新名");
  main().TreeView4.SetVisible(false);
}

}  // namespace
