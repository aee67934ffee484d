// 附02 工程项目总价表: chapter lines that agree with 附01, the total line of
// variants 0 to 2, the tender summary of variant 3 and its recomputation,
// and the sheet layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bill_fixture.h"
#include "platform/vb.h"
#include "report/report_kit.h"

namespace {

using billtest::Chapter;
using billtest::Priced;
using billtest::Row;

constexpr const char* kV0 = "0   默认工程项目总价表";
constexpr const char* kV2 = "2   变体工程项目总价表";
constexpr const char* kV3 = "3   变体工程项目总价表";

class Bill22 : public billtest::BillFixture {
 protected:
  // Five chapters: 一 with a million of items, 五 with the all-risk
  // insurance at 3 per mille, priced as F5 prices it.
  std::vector<Row> FiveChapters() {
    return {Chapter("一", "建筑工程"),
            Priced("1", "挖土", "1000", "1000"),
            Chapter("二", "机电设备及安装工程"),
            Chapter("三", "金属结构设备及安装工程"),
            Chapter("四", "施工临时工程"),
            Chapter("五", "其他费用"),
            {.section = "1",
             .name = "建筑工程一切险",
             .quantity = "3",
             .adjust = "8001",
             .amount = "3000"}};
  }
  std::vector<std::string> Amounts() { return Column(2); }
  std::vector<std::string> Labels() { return Column(1); }
};

TEST_F(Bill22, TheTenderSummaryLeadsFromTheChaptersToTheTenderPrice) {
  struct Case {
    const char* contingency;
    const char* line10;
    const char* tender;
  };
  for (const Case& k : {Case{"1,50000", "50000", "1054000"}, Case{"2,5", "40150", "1044150"},
                        Case{"", "", "1004000"}}) {
    SCOPED_TRACE(k.contingency);
    BillSheet(FiveChapters(), "200000", "1000", k.contingency);
    Build(22, kV3);
    EXPECT_EQ(Amounts(),
              (std::vector<std::string>{"1000000", "", "", "", "3000", "1003000", "200000",
                                        "803000", "1000", k.line10, k.tender}));
    EXPECT_EQ(Cell(8, 1), "清单合计减去专项暂定金额（即6－7）＝8");
    EXPECT_EQ(Cell(11, 1), "投标价（6+9+10）= 11");
    EXPECT_EQ(Cell(1, 1), "建筑工程");
  }
}

TEST_F(Bill22, TheTotalLineIsNamedByTheVariant) {
  struct Case {
    const char* variant;
    bool free;
    const char* label;
  };
  for (const Case& k :
       {Case{kV0, false, "合计"}, Case{kV2, false, "投标价"}, Case{kV2, true, "投标总价"}}) {
    SCOPED_TRACE(std::string(k.variant) + (k.free ? " free" : ""));
    if (k.free)
      Sheet(FiveChapters());
    else
      BillSheet(FiveChapters());
    Build(22, k.variant);
    ASSERT_EQ(Window().VSFlexGrid1.grid.Rows(), 25);
    EXPECT_EQ(Cell(24, 1), k.label);
    EXPECT_EQ(Cell(24, 2), "1003000");
    EXPECT_EQ(Cell(6, 1), "");
    EXPECT_EQ(app().pub.ReportPaging[1], 1);
  }
}

TEST_F(Bill22, ManyChaptersAllShowAndTheTotalFollowsThem) {
  std::vector<Row> rows;
  for (int i = 0; i < 30; ++i) {
    rows.push_back(Chapter("章", "章节"));
    rows.push_back(Priced("1", "挖土", "1", "10"));
  }
  BillSheet(rows);
  for (const char* v : {kV0, kV3}) {
    SCOPED_TRACE(v);
    host_.ClearRecords();
    Build(22, v);
    EXPECT_TRUE(host_.Messages().empty());
    const std::vector<std::string> a = Amounts();
    ASSERT_EQ(a.size(), std::string(v) == kV0 ? 31u : 36u);
    EXPECT_EQ(a[29], "10");
    EXPECT_EQ(a[30], "300");
  }
}

TEST_F(Bill22, AnEditInVariant3RecomputesTheSummaryOnly) {
  BillSheet(FiveChapters(), "200000", "1000", "1,50000");
  Build(22, kV3);
  ui::Grid& g = Window().VSFlexGrid1.grid;
  g.SetTextMatrix(2, 2, "500");  // a chapter amount
  Window().b1ydbh();
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"1000000", "500", "", "", "3000", "1003500",
                                                 "200000", "803500", "1000", "50000", "1054500"}));
  g.SetTextMatrix(10, 2, "0");  // the contingency
  Window().b1ydbh();
  EXPECT_EQ(Cell(8, 2), "803500");
  EXPECT_EQ(Cell(10, 2), "");
  EXPECT_EQ(Cell(11, 2), "1004500");
  // Other variants keep what the user typed.
  Build(22, kV0);
  g.SetTextMatrix(2, 2, "500");
  Window().b1ydbh();
  EXPECT_EQ(Cell(24, 2), "1003000");
}

TEST_F(Bill22, TheSheetDrawsAsBefore) {
  BillSheet(FiveChapters(), "200000", "1000", "2,5");
  for (const char* v : {kV0, kV3}) {
    Build(22, v);
    const std::string name = std::string("boq/bill_22_v") + v[0];
    ExpectGolden(name + "_grid.txt", ui::DumpGrid(Window().VSFlexGrid1.grid));
    ExpectGolden(name + ".txt", Draw("ylbg22", 1));
  }
}

class Bill22Calculated : public billtest::CalculatedBill {};

TEST_F(Bill22Calculated, ChapterLinesEqualTheBillsChapterTotals) {
  for (bool cents : {false, true}) {
    SCOPED_TRACE(cents);
    Build(21, "0   默认工程量清单", cents);
    std::vector<double> chapters;
    const ui::Grid& g = Window().VSFlexGrid1.grid;
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextView(r, 7)) >= 1000) chapters.push_back(vb::Val(g.TextView(r, 5)));
    const double total = vb::Val(Window().Label16.Caption());
    Build(22, kV3, cents);
    const int n = static_cast<int>(chapters.size());
    for (int i = 0; i < n; ++i) EXPECT_EQ(vb::Val(Cell(i + 1, 2)), chapters[i]) << "chapter " << i;
    EXPECT_EQ(vb::Val(Cell(n + 1, 2)), total);
    // The provisional sums and the daywork of the sheet.
    const ui::Grid& s = sheet();
    for (auto [line, id] : {std::pair{n + 2, 9}, std::pair{n + 4, 11}}) {
      double want = 0;
      for (int r = 1; r < s.Rows(); ++r)
        if (vb::Val(s.TextView(r, MainSheet::RowId)) == id)
          want = vb::Val(s.TextView(r, MainSheet::Amount));
      EXPECT_NE(want, 0) << "RowId " << id;
      EXPECT_EQ(vb::Val(Cell(line, 2)), cents ? want : report::RoundYuan(want)) << "RowId " << id;
    }
  }
}

TEST_F(Bill22Calculated, NoVariantOrEditChangesTheSavedProject) {
  const std::string before = SavedBytes();
  app().pub.ProjectModified = 0;
  for (const std::string& v : report::ReportVariantList(22)) {
    Build(22, v);
    Draw("ylbg22", 1);
    Window().VSFlexGrid1.grid.SetTextMatrix(1, 2, "1");
    Window().b1ydbh();
  }
  EXPECT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_EQ(SavedBytes(), before);
}

}  // namespace
