// 附05 工程量清单（01表格式）: the sheet in table-01 columns, the unit price
// analysis summary and the total estimate table, and their sheet layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bill_fixture.h"
#include "platform/vb.h"

namespace {

using billtest::Chapter;
using billtest::Priced;
using billtest::Quota;
using billtest::Row;

constexpr const char* kV0 = "0   默认格式";
constexpr const char* kV1 = "1   单价分析表";
constexpr const char* kV2 = "2   总概预算表";

class Bill25 : public billtest::BillFixture {
 protected:
  frmdywj& Build25(const char* variant, bool formatted = false) {
    Window().Check19.SetValue(formatted ? 1 : 0);
    return Build(25, variant);
  }
  int TableRows() { return Window().VSFlexGrid1.grid.Rows(); }
};

TEST_F(Bill25, TheSheetInTable01ColumnsLeavesOutWhatTheProjectKindCloses) {
  struct Case {
    int kind, subKind;
    const char* lastName;
    const char* head0;
  };
  for (const Case& k : {Case{3, 0, "第一至五部分清单合计", "章"}, Case{3, 88, "定额", "章"},
                        Case{1, 0, "投标价", "项"}}) {
    SCOPED_TRACE(std::to_string(k.kind) + "/" + std::to_string(k.subKind));
    std::vector<Row> rows{Chapter("一", "土方", "100"), Quota("10001 换", "100")};
    if (k.subKind == 88)
      Sheet(rows);
    else
      BillSheet(rows);
    app().pub.ProjectKind = static_cast<int16_t>(k.kind);
    Build25(kV0);
    EXPECT_EQ(Cell(0, 0), k.head0);
    EXPECT_EQ(Cell(TableRows() - 1, 4), k.lastName);
    EXPECT_EQ(Cell(2, 3), "10001");  // the quota number without what follows it
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(Cell(2, 4), "定额");
  }
}

TEST_F(Bill25, NumbersFollowTheFormatOption) {
  struct Case {
    const char* quantity;
    const char* amount;
    bool formatted;
    const char* shownQuantity;
    const char* shownPrice;
    const char* shownAmount;
  };
  for (const Case& k : {Case{".5", "0.4", false, "0.5", "12.00", "0.40"},
                        Case{".5", "0.4", true, "0.50", "12.00", ""},
                        Case{"3", "1234.4", true, "3.00", "12.00", "1,234"},
                        Case{"0", "0", false, "", "12.00", ""}}) {
    SCOPED_TRACE(std::string(k.amount) + (k.formatted ? " formatted" : ""));
    Sheet({{.item = "1",
            .name = "挖土",
            .quantity = k.quantity,
            .amount = k.amount,
            .unitPrice = "12"}});
    Build25(kV0, k.formatted);
    EXPECT_EQ(Cell(1, 6), k.shownQuantity);
    EXPECT_EQ(Cell(1, 7), k.shownPrice);
    EXPECT_EQ(Cell(1, 8), k.shownAmount);
  }
}

TEST_F(Bill25, TheUnitPriceAnalysisDividesEachItemByItsQuantity) {
  Sheet({{.item = "1", .name = "挖土", .unit = "m3", .quantity = "10", .amount = "123.4"},
         {.name = "  挖掘机挖土",
          .quota = "13002",
          .unit = "m3",
          .quantity = "2.5",
          .adjust = "1",
          .amount = "100",
          .unitPrice = "40"},
         {.name = "  运土",
          .quota = "13005",
          .unit = "m3",
          .quantity = "2.5",
          .amount = "23.4",
          .unitPrice = "9.36"},
         {.item = "2", .name = "说明"}});
  struct Case {
    bool formatted, numbers;
    std::vector<std::string> marks, quantities, amounts;
  };
  const Case cases[] = {
      {false, false, {"1", "1)", "2)"}, {"", "0.25", "0.25"}, {"12.34", "10.00", "2.34"}},
      {true, true, {"1", "13002H", "13005"}, {"", "0.250", "0.250"}, {"12.34", "10.00", "2.34"}},
  };
  for (const Case& k : cases) {
    Window().Check5.SetValue(k.numbers ? 1 : 0);
    Build25(kV1, k.formatted);
    ASSERT_EQ(TableRows(), 4);
    EXPECT_EQ(Column(3), k.marks);
    EXPECT_EQ(Column(6), k.quantities);
    EXPECT_EQ(Column(8), k.amounts);
    EXPECT_EQ(Cell(2, 4), "挖掘机挖土");
  }
}

TEST_F(Bill25, TheTotalEstimateGivesSharesOfTheLastRow) {
  app().pub.ProjectKind = 1;
  Rows({{.part = "一", .name = "工程施工费", .amount = "49.5"},
        Quota("10001", "49.5"),
        {.part = "二", .name = "其他费用", .amount = "66.67"},
        {.name = "总投资", .amount = "200"}});
  struct Case {
    const char* stage;
    const char* title;
    const char* amountHead;
  };
  for (const Case& k :
       {Case{"预算项目", "总     预     算     表", "预  算\r\n金  额\r\n（元）"},
        Case{"概算项目", "总     概     算     表", "概  算\r\n金  额\r\n（元）"},
        Case{"可行性研究估算", "总 可 行 性 研 究 估 算 表", "估  算\r\n金  额\r\n（元）"},
        Case{"", "总     预     算     表", "预  算\r\n金  额\r\n（元）"}}) {
    SCOPED_TRACE(k.stage);
    app().pub.InvestmentType = k.stage;
    Build25(kV2);
    EXPECT_EQ(Window().Text7.Text(), k.title);
    EXPECT_EQ(Cell(0, 4), k.amountHead);
    EXPECT_EQ(Column(4), (std::vector<std::string>{"50", "67", "200"}));
    EXPECT_EQ(Column(6), (std::vector<std::string>{"24.75", "33.34", "100"}));
  }
}

TEST_F(Bill25, SheetsHold31RowsEach) {
  for (auto [rows, sheets] : {std::pair{31, 1}, std::pair{32, 2}, std::pair{0, 1}}) {
    SCOPED_TRACE(rows);
    std::vector<Row> r(static_cast<size_t>(rows), Priced("1", "挖土", "1", "1"));
    Sheet(r);
    Build25(kV0);
    EXPECT_EQ(app().pub.ReportPaging[1], sheets);
    EXPECT_GE(TableRows(), 2);
  }
}

TEST_F(Bill25, EveryVariantDrawsAsBefore) {
  Sheet({Chapter("一", "土方工程", "123.4"),
         {.item = "1",
          .name = "挖土方及运输至指定弃土场地",
          .unit = "m3",
          .quantity = "10",
          .amount = "123.4"},
         {.name = "  挖掘机挖土",
          .quota = "13002",
          .unit = "m3",
          .quantity = "10",
          .amount = "123.4",
          .unitPrice = "12.34"}});
  for (const char* v : {kV0, kV1, kV2}) {
    SCOPED_TRACE(v);
    Build25(v);
    ExpectGolden(std::string("boq/bill_25_v") + v[0] + ".txt", Draw("ylbg25", 1));
  }
  // Bold: a chapter row in variant 0, the item line in variant 1.
  Build25(kV0);
  Draw("ylbg25", 1);
  EXPECT_TRUE(DrawnTable().Cell(1, 4).bold.value_or(false));
  EXPECT_FALSE(DrawnTable().Cell(3, 4).bold.value_or(false));
  Build25(kV1);
  Draw("ylbg25", 1);
  EXPECT_TRUE(DrawnTable().Cell(1, 8).bold.value_or(false));
  EXPECT_FALSE(DrawnTable().Cell(1, 0).bold.value_or(false));
}

}  // namespace
