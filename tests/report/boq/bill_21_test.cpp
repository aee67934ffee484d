// 附01 工程量清单: the bill built from the calculated sheet (line amounts,
// insurance, chapter totals, sheets, the bill total), its recomputation
// after an edit, and its seven sheet layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bill_fixture.h"
#include "platform/vb.h"
#include "report/frmdjchxsh.h"
#include "report/report_kit.h"

namespace {

using billtest::Chapter;
using billtest::Priced;
using billtest::Quota;
using billtest::Row;

constexpr int kQty = 3, kPrice = 4, kAmount = 5, kPage = 7, kKind = 8;

class Bill21 : public billtest::BillFixture {};

TEST_F(Bill21, LineAmountsAreTheRoundedQuantityTimesUnitPriceOrTheSheetAmount) {
  struct Case {
    const char* what;
    Row line;
    bool cents;
    const char* amount;
  };
  const Case cases[] = {
      {"q×u, whole yuan", Priced("1", "挖土", "2.5", "10.35", "999"), false, "26"},
      {"q×u, cents", Priced("1", "挖土", "2.5", "10.35", "999"), true, "25.88"},
      {"no unit price: the sheet amount in yuan", Priced("1", "挖土", "3", "", "37.44"), false,
       "37"},
      {"no unit price: the sheet amount as it stands", Priced("1", "挖土", "3", "", "37.44"), true,
       "37.44"},
      {"below one keeps its leading zero", Priced("1", "挖土", "0.5", "0.7", ""), true, "0.35"},
      {"a heading shows no amount", {.item = "1", .name = "说明", .amount = "80"}, false, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Sheet({Chapter("一", "土方工程"), k.line});
    Build(21, "0   默认工程量清单", k.cents);
    EXPECT_EQ(Cell(2, kAmount), k.amount);
    EXPECT_EQ(Cell(1, kAmount), k.line.adjust[0] ? k.amount : "");
    EXPECT_EQ(Window().Label16.Caption(), k.line.adjust[0] && k.amount[0] ? k.amount : "0");
  }
}

TEST_F(Bill21, InsuranceIsPricedOnTheItemsAndCountsInItsChapterOnly) {
  // The premiums as F5 priced them: 3 per mille of the items.
  Sheet({Chapter("一", "土方工程"),
         Priced("1", "挖土", "1000", "1000"),
         Chapter("五", "其他费用"),
         {.section = "1",
          .name = "建筑工程一切险",
          .unit = "项",
          .quantity = "3",
          .adjust = "8001",
          .amount = "3000"},
         {.section = "2",
          .name = "第三方责任险",
          .unit = "项",
          .quantity = "1000000",
          .adjust = "8002",
          .amount = "5000"}});
  for (bool cents : {false, true}) {
    SCOPED_TRACE(cents);
    Build(21, "0   默认工程量清单", cents);
    EXPECT_EQ(Column(kAmount),
              (std::vector<std::string>{"1000000", "1000000", "8000", "3000", "5000"}));
    EXPECT_EQ(Column(kKind), (std::vector<std::string>{"", "2", "", "8001,3", "8002"}));
    EXPECT_EQ(Cell(4, kQty) + Cell(4, kPrice) + Cell(5, kQty) + Cell(5, kPrice), "");
    EXPECT_EQ(Window().Label16.Caption(), "1008000");
  }
}

TEST_F(Bill21, ChapterTotalsKeepWhatTheirOwnQuotasPrice) {
  // 一 is priced by the quota under it; 二 is followed at once by 三.
  Sheet({Chapter("一", "土方工程", "500"), Quota("10001", "500"), Priced("1", "挖土", "1", "100"),
         Chapter("二", "空章"), Chapter("三", "道路", "40"), Priced("1", "路面", "2", "20")});
  Build(21);
  EXPECT_EQ(Column(kAmount), (std::vector<std::string>{"600", "100", "", "40", "40"}));
  EXPECT_EQ(Window().Label16.Caption(), "640");
  // The recomputation after an edit keeps it so.
  Window().VSFlexGrid1.grid.SetTextMatrix(2, kPrice, "110");
  Window().b1ydbh();
  EXPECT_EQ(Column(kAmount), (std::vector<std::string>{"610", "110", "", "40", "40"}));
  EXPECT_EQ(Window().Label16.Caption(), "650");
}

TEST_F(Bill21, EveryChapterOpensASheetAndLongChaptersRunOnIn32Lines) {
  struct Case {
    int leading;  // lines before the first chapter
    const char* firstChapter;
    int chapterSheets[3];  // sheets of the chapter's lines 1, 33, 65
    int count;
  };
  for (const Case& k : {Case{0, "1000", {1, 2, 3}, 4}, Case{2, "2000", {2, 3, 4}, 5}}) {
    SCOPED_TRACE(k.leading);
    std::vector<Row> rows;
    for (int i = 0; i < k.leading; ++i) rows.push_back(Priced("0", "前言", "1", "1"));
    rows.push_back(Chapter("一", "土方工程"));
    for (int i = 0; i < 70; ++i) rows.push_back(Priced("1", "挖土", "1", "2"));
    rows.push_back(Chapter("二", "道路"));
    rows.push_back(Priced("1", "路面", "1", "2"));
    Sheet(rows);
    Build(21, "0   默认工程量清单");
    const int c = k.leading + 1;
    for (int i = 1; i <= k.leading; ++i) EXPECT_EQ(Cell(i, kPage), "1");
    EXPECT_EQ(Cell(c, kPage), k.firstChapter);
    EXPECT_EQ(Cell(c + 1, kPage), std::to_string(k.chapterSheets[0]));
    EXPECT_EQ(Cell(c + 32, kPage), std::to_string(k.chapterSheets[0]));
    EXPECT_EQ(Cell(c + 33, kPage), std::to_string(k.chapterSheets[1]));
    EXPECT_EQ(Cell(c + 65, kPage), std::to_string(k.chapterSheets[2]));
    EXPECT_EQ(Cell(c + 70, kPage), std::to_string(k.chapterSheets[2]));
    EXPECT_EQ(Cell(c + 71, kPage), std::to_string(k.count * 1000));
    EXPECT_EQ(app().pub.ReportPaging[1], k.count);
    EXPECT_EQ(Window().Label3.Caption(), "共 " + std::to_string(k.count) + " 页");
    // The running lists count 31-row windows.
    Build(21, "2   变体工程量清单");
    EXPECT_EQ(app().pub.ReportPaging[1], (k.leading + 73 - 1) / 31 + 1);
  }
  // An empty bill still has one sheet, and its total is shown as 0.
  Sheet({});
  Window().Label16.SetCaption("123");
  Build(21, "5   变体工程量清单(一页)");
  EXPECT_EQ(Window().VSFlexGrid1.grid.Rows(), 2);
  EXPECT_EQ(app().pub.ReportPaging[1], 1);
  EXPECT_EQ(Window().Label16.Caption(), "0");
}

TEST_F(Bill21, TheRecomputationFollowsAnEditedUnitPrice) {
  Sheet({Chapter("一", "土方工程"),
         Priced("1", "挖土", "3", "10"),
         Priced("2", "填土", "1", "1000"),
         Chapter("五", "其他费用"),
         {.section = "1", .name = "建筑工程一切险", .quantity = "10", .adjust = "8001"},
         {.section = "2",
          .name = "第三方责任险",
          .quantity = "1",
          .adjust = "8002",
          .amount = "77"}});
  struct Case {
    bool cents;
    const char* line;
    const char* chapter;
    const char* insurance;
    const char* total;
  };
  for (const Case& k : {Case{false, "37", "1037", "10", "1124"},
                        Case{true, "37.04", "1037.04", "10.37", "1124.41"}}) {
    SCOPED_TRACE(k.cents);
    Build(21, "0   默认工程量清单", k.cents);
    ui::Grid& g = Window().VSFlexGrid1.grid;
    g.SetTextMatrix(2, kPrice, "12.345");
    g.SetTextMatrix(5, kAmount, "999");  // typed into the insurance line
    Window().b1ydbh();
    EXPECT_EQ(Cell(2, kAmount), k.line);
    EXPECT_EQ(Cell(1, kAmount), k.chapter);
    EXPECT_EQ(Cell(5, kAmount), k.insurance);
    EXPECT_EQ(Cell(6, kAmount), "77");
    EXPECT_EQ(Window().Label16.Caption(), k.total);
  }
}

TEST_F(Bill21, AFailedRecomputationSaysWhereAndChangesNothing) {
  Sheet({Chapter("一", "土方工程"), Priced("1", "挖土", "3", "10")});
  Build(21);
  ui::Grid& g = Window().VSFlexGrid1.grid;
  g.SetTextMatrix(2, kPrice, "20");
  g.SetCols(5);  // a table the bill's columns are not in
  host_.ClearRecords();
  Window().b1ydbh();
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "在变更单价时，计算出错。 0");
  EXPECT_EQ(host_.Messages()[0].title, "问题提示");
  EXPECT_EQ(Cell(2, 4), "20");
  EXPECT_EQ(Window().Label16.Caption(), "30");
}

TEST_F(Bill21, BuildingAndEditingLeaveTheProjectAsItWas) {
  Sheet({Chapter("一", "土方工程"),
         Priced("1", "挖土", "3", "10", "30"),
         {.section = "1", .name = "建筑工程一切险", .quantity = "3", .adjust = "8001"}});
  app().pub.ProjectModified = 0;
  const std::string before = ui::DumpGrid(sheet());
  for (const std::string& v : report::ReportVariantList(21)) {
    Build(21, v);
    Window().VSFlexGrid1.grid.SetTextMatrix(2, kPrice, "11");
    Window().b1ydbh();
  }
  EXPECT_EQ(ui::DumpGrid(sheet()), before);
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

// ---- layouts ----

// Three sheets for chapter 一 (35 lines), one for 道路 (lump sum, long name).
std::vector<Row> LayoutBill() {
  std::vector<Row> rows{Chapter("一", "土地平整工程")};
  for (int i = 1; i <= 35; ++i) rows.push_back(Priced("1", "土方开挖", "10", "2.5"));
  rows.push_back(Chapter("二", "道路"));
  rows.push_back(Priced("1", "临时道路", "1", "1800", "", "总额（元）"));
  rows.push_back(Priced("2", "泥结碎石田间道路面层铺筑及压实养护厚十厘米的工序", "100", "13.5"));
  return rows;
}

TEST_F(Bill21, EveryVariantDrawsItsFirstAndLastSheetAsBefore) {
  Sheet(LayoutBill());
  Build(21, "0   默认工程量清单");
  // The table is the same in every variant; only the sheet count differs.
  ExpectGolden("boq/bill_21_grid.txt", ui::DumpGrid(Window().VSFlexGrid1.grid));
  for (const std::string& v : report::ReportVariantList(21)) {
    Build(21, v);
    const std::string layout = report::Report21Layout(v);
    ExpectGolden("boq/bill_21_" + layout + "_first.txt", Draw(layout, 1));
    ExpectGolden("boq/bill_21_" + layout + "_last.txt", Draw(layout, app().pub.ReportPaging[1]));
  }
}

TEST_F(Bill21, ChapterSheetsAreTitledByTheirChapter) {
  struct Case {
    const char* layout;
    const char* name;
    const char* title;
  };
  const Case cases[] = {
      {"ylbg212", "土地平整工程", "土地平整工程量清单报价表"},
      {"ylbg212", "道路", "道路报价表"},
      {"ylbg212", "路", "路报价表"},
      {"ylbg212", "", "报价表"},
      {"ylbg214", "土地平整工程", "土地平整工程量清单"},
      {"ylbg214", "道路", "道路工程量清单"},
      {"ylbg211", "道路", "一  道路"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.layout) + " " + k.name);
    Sheet({Chapter("一", k.name), Priced("1", "挖土", "1", "1")});
    Build(21);
    Draw(k.layout, 1);
    EXPECT_EQ(Title(), k.title);
  }
  // Lines before every chapter print on sheet 1 under the report's title.
  Sheet({Priced("1", "挖土", "1", "5"), Chapter("一", "道路"), Priced("1", "路面", "1", "1")});
  Build(21);
  Window().Text7.SetText("某项目工程量清单");
  for (const char* layout : {"ylbg212", "ylbg211", "ylbg214"}) {
    SCOPED_TRACE(layout);
    Draw(layout, 1);
    EXPECT_EQ(Title(), "某项目工程量清单");
    EXPECT_EQ(TableCell(3, 2), "挖土");
  }
}

TEST_F(Bill21, TheChapterTotalRowClosesTheChaptersLastSheet) {
  struct Case {
    int lines;
    int sheet;
    int totalRow;  // 0: none
  };
  for (const Case& k : {Case{70, 1, 0}, Case{70, 3, 34}, Case{32, 1, 35}, Case{31, 1, 34}}) {
    SCOPED_TRACE(std::to_string(k.lines) + " lines, sheet " + std::to_string(k.sheet));
    std::vector<Row> rows{Chapter("一", "土方工程")};
    for (int i = 0; i < k.lines; ++i) rows.push_back(Priced("1", "挖土", "1", "2"));
    Sheet(rows);
    Build(21);
    Draw("ylbg212", k.sheet);
    const print::Table& t = DrawnTable();
    EXPECT_EQ(t.rows, k.totalRow == 35 ? 35 : 34);
    if (k.totalRow) {
      EXPECT_EQ(TableCell(k.totalRow, 2), "合  计");
      EXPECT_EQ(TableCell(k.totalRow, 6), std::to_string(2 * k.lines));
    } else {
      EXPECT_EQ(TableCell(34, 2), "挖土");
    }
  }
}

TEST_F(Bill21, LumpSumsAndLongNamesFollowTheOptions) {
  Sheet(LayoutBill());
  Build(21);
  frmdywj& w = Window();
  struct Case {
    int lumpSums, cut;
    const char* quantity;
    const char* name;
  };
  for (const Case& k : {Case{0, 0, "1", "泥结碎石田间道路面层铺筑及压实养护厚十厘米的工序"},
                        Case{1, 1, "", "泥结碎石田间道路面层铺筑及压实养护厚十厘米的工"}}) {
    w.Check20.SetValue(k.lumpSums);
    w.Check4.SetValue(k.cut);
    Draw("ylbg212", 3);
    EXPECT_EQ(TableCell(3, 4), k.quantity);
    EXPECT_EQ(TableCell(3, 6), "1800");
    EXPECT_EQ(TableCell(4, 2), k.name);
  }
}

TEST_F(Bill21, ABrokenSheetMarkStopsTheLayoutWithItsMessage) {
  Sheet({Chapter("一", "土方工程"), Priced("1", "挖土", "1", "2")});
  Build(21);
  Window().VSFlexGrid1.grid.SetTextMatrix(1, kPage, "第一页");
  host_.ClearRecords();
  Draw("ylbg212", 1, false);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "在预览附01 工程量清单时出错，请您检查后再试");
  EXPECT_EQ(host_.Messages()[0].title, "出错提示");
  EXPECT_TRUE(Preview().vp.doc.Empty());
}

}  // namespace

// ---- against F5 ----

class Bill21Calculated : public billtest::CalculatedBill {};

TEST_F(Bill21Calculated, LinesAndTotalAgreeWithTheCalculation) {
  for (bool cents : {false, true}) {
    SCOPED_TRACE(cents);
    Build(21, "0   默认工程量清单", cents);
    const ui::Grid& g = Window().VSFlexGrid1.grid;
    int priced = 0;
    for (int r = 1; r < g.Rows(); ++r) {
      const double q = vb::Val(g.TextView(r, kQty)), u = vb::Val(g.TextView(r, kPrice));
      if (q == 0 || u == 0) continue;
      ++priced;
      const double want = cents ? report::Round2(q * u) : report::RoundYuan(q * u);
      EXPECT_EQ(vb::Val(g.TextView(r, kAmount)), want) << "line " << r;
    }
    EXPECT_GE(priced, 10);
    // Ticked, the lines keep their cents and the total is the calculation's.
    if (cents) {
      EXPECT_EQ(report::RoundYuan(vb::Val(Window().Label16.Caption())),
                ReportFigure("[第100章至700章清单合计]"));
    }
  }
}

// The one-page bill closes on the chapters' total, which is less than the
// tender price: it is labelled as the report window labels it, never 投标价.
TEST_F(Bill21Calculated, TheOnePageBillsTotalRowSaysWhatItShows) {
  Build(21, "5   变体工程量清单(一页)");
  const int last = app().pub.ReportPaging[1];
  Draw("ylbg215", last);
  const print::Table& t = DrawnTable();
  const int row = t.rows;  // 32, or 33 when the sheet's lines fill 32
  EXPECT_EQ(TableCell(row, 2), "第100至700章合计");
  EXPECT_EQ(TableCell(row, 5), Window().Label16.Caption());
  EXPECT_LT(vb::Val(Window().Label16.Caption()), ReportFigure("[投标价]"));
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.cols; ++c) EXPECT_NE(TableCell(r, c), "投标价") << r << "," << c;
}

TEST_F(Bill21Calculated, NoVariantEditOrCoefficientChangesTheSavedProject) {
  const std::string before = SavedBytes();
  app().pub.ProjectModified = 0;
  frmdywj& w = Window();
  for (const std::string& v : report::ReportVariantList(21)) {
    Build(21, v);
    for (int sheet = 1; sheet <= app().pub.ReportPaging[1]; ++sheet)
      Draw(report::Report21Layout(v), sheet);
  }
  w.VSFlexGrid1.grid.SetTextMatrix(2, kPrice, "9.99");
  w.b1ydbh();
  host_.OnModal("frmdjchxsh", [](ui::Form& f) {
    auto& d = static_cast<frmdjchxsh&>(f);
    d.Text1.SetText("1000000");
    d.Command1_Click();
  });
  w.Command9_Click();
  EXPECT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_EQ(SavedBytes(), before);
}
