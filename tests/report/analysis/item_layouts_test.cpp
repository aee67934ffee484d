// The layouts of the item and analysis tables built by the bill and item
// reports, run on report tables the test fills: each draws its window of
// rows in its place, item reports in sub-pages.

#include <gtest/gtest.h>

#include "analysis_fixture.h"

namespace {

class ItemLayouts : public AnalysisFixture {
 protected:
  // A report table of `rows` × `cols` whose cells read "r,c".
  static std::function<void(frmdywj&)> Cells(int rows, int cols) {
    return [=](frmdywj& w) {
      ui::Grid& g = w.VSFlexGrid1.grid;
      g.SetCols(cols);
      g.SetRows(rows);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
          g.SetTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
    };
  }
};

// Plain sheets: which report row opens the body on the sheet asked for.
TEST_F(ItemLayouts, SheetLayoutsDrawTheirWindow) {
  const struct {
    int id;
    const char* layout;
    int sheet, rows, cols;
    int tableRow, tableCol;
    const char* text;
    const char* golden;
  } cases[] = {
      {24, "ylbg24", 2, 45, 10, 2, 1, "31,0", "analysis/ylbg24_sheet2.txt"},
      {24, "ylbg24", 2, 45, 10, 1, 4, "0,3", nullptr},
      {24, "ylbg24", 2, 45, 10, 15, 10, "44,9", nullptr},
      {26, "ylbg26", 2, 50, 14, 2, 13, "33,12", "analysis/ylbg26_sheet2.txt"},
      {26, "ylbg26", 2, 50, 14, 1, 9, "综合费费率（%）", nullptr},
      {26, "ylbg26", 0, 50, 14, 2, 1, "", nullptr},
      {26, "ylbg26", 3, 50, 14, 2, 1, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " sheet " + std::to_string(c.sheet));
    const std::string dump = LayoutDump(c.id, c.layout, c.sheet, false, Cells(c.rows, c.cols));
    if (c.golden) ExpectGolden(c.golden, dump);
    EXPECT_EQ(TableText(*lastPreview_, c.tableRow, c.tableCol), c.text);
    EXPECT_EQ(lastPreview_->Text1.Text(), std::to_string(c.sheet));
  }
}

// 附07: the item's sheet number comes from the item list.
TEST_F(ItemLayouts, AnItemSheetOfTheItemListShowsTheItemLines) {
  const std::string dump = LayoutDump(27, "ylbg27", 1, true, [](frmdywj& w) {
    for (const char* e : {"A", "B", "C"}) w.Combo8.AddItem(e);
    w.Combo8.SetText("C");
    Cells(8, 13)(w);
  });
  ExpectGolden("analysis/ylbg27_a3.txt", dump);
  frmdyyl& v = *lastPreview_;
  EXPECT_EQ(app().pub.ReportPaging[0], 3);
  EXPECT_EQ(v.Text1.Text(), "3");
  EXPECT_EQ(TableText(v, 1, 1), "项目编号：1,0");
  EXPECT_EQ(TableText(v, 2, 1), "项目名称：1,1" + std::string(28, ' ') + "单位：1,2" +
                                    std::string(27, ' ') + "建安费：1,10元" + std::string(28, ' ') +
                                    "单价：1,11元");
  EXPECT_EQ(TableText(v, 4, 12), "2,11");
  EXPECT_EQ(TableText(v, 10, 1), "");
}

// Item reports: the sub-pages of an item and where each report row lands.
TEST_F(ItemLayouts, ItemLayoutsPageTheirItemInSubPages) {
  const struct {
    int id;
    const char* layout;
    int rows, cols, subPages;
    int tableRow, tableCol;
    const char* text;  // on the last sub-page
    const char* golden;
  } cases[] = {
      {23, "ylbg23", 80, 10, 3, 7, 10, "74,9", "analysis/ylbg231_last.txt"},
      {23, "ylbg23", 80, 10, 3, 13, 1, "", nullptr},
      {28, "ylbg28", 70, 7, 3, 7, 7, "69,6", "analysis/ylbg281_last.txt"},
      {41, "ylbg41", 66, 7, 2, 35, 1, "65,0", "analysis/ylbg411_last.txt"},
      {42, "ylbg42", 66, 7, 2, 4, 4, "34,3", "analysis/ylbg421_last.txt"},
      {43, "ylbg43", 66, 7, 2, 4, 6, "34,2", "analysis/ylbg431_last.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    LayoutDump(c.id, c.layout, 1, false, Cells(c.rows, c.cols));
    frmdyyl& v = *lastPreview_;
    EXPECT_EQ(v.SubPageCount, c.subPages);
    EXPECT_EQ(v.Command1.Enabled(), c.subPages > 1);
    while (v.SubPage < v.SubPageCount) ASSERT_TRUE(v.NextSubPage());
    EXPECT_FALSE(v.Command1.Enabled());
    EXPECT_EQ(TableText(v, c.tableRow, c.tableCol), c.text);
    if (c.golden) ExpectGolden(c.golden, print::Dump(v.vp.doc.Layout()));
  }
}

// The item header and headings of each variant and format.
TEST_F(ItemLayouts, VariantsPlaceTheirColumnsAndHeaders) {
  const struct {
    int id;
    const char* layout;
    const char* variant;
    bool other;
    int tableRow, tableCol;
    const char* text;
  } cases[] = {
      {23, "ylbg23", "", false, 1, 1, "序\r\n\r\n\r\n号"},
      {23, "ylbg23", "", false, 2, 5, "1,4"},
      {41, "ylbg41", "", false, 2, 1, "单位：1,3        数量：1,2"},
      {41, "ylbg41", "", false, 2, 7, "1,5"},
      {42, "ylbg42", "1   变体单价分析表", false, 3, 4, "0,4"},
      {42, "ylbg42", "1   变体单价分析表", false, 4, 5, "2,3"},
      {42, "ylbg42", "2   变体单价分析表", false, 4, 5, "2,4"},
      {42, "ylbg42", "", false, 4, 4, "2,3"},
      {42, "ylbg42", "", false, 2, 5, "10001+10002"},
      {43, "ylbg43", "", false, 3, 6, "工料数量"},
      {43, "ylbg43", "", true, 3, 6, "工料定额"},
      {43, "ylbg43", "", true, 1, 1, "工程或费用名称："},
      {43, "ylbg43", "", false, 7, 6, "5,2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.variant + (c.other ? " other" : ""));
    LayoutDump(c.id, c.layout, 1, false, [&](frmdywj& w) {
      w.Combo1.Clear();
      if (*c.variant) {
        w.Combo1.AddItem(c.variant);
        w.Combo1.SetText(c.variant);
      }
      w.Label4.SetCaption(" 10001+10002 ");
      w.Check22.SetValue(c.other ? 1 : 0);
      Cells(40, 10)(w);  // the controls' events rebuild the item: the table comes last
    });
    EXPECT_EQ(TableText(*lastPreview_, c.tableRow, c.tableCol), c.text);
  }
}

}  // namespace
