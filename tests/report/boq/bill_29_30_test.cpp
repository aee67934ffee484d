// 附09 专项暂定金额汇总表, 附10 计日工汇总表 and 附10-1 to 附10-3: the lists
// of the project's other-cost settings as tables, their sheets, and what
// they show of a bill calculated by F5.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bill_fixture.h"

namespace {

using billtest::Chapter;

class Bill29 : public billtest::BillFixture {
 protected:
  void SetUp() override {
    BillFixture::SetUp();
    BillSheet({Chapter("一", "建筑工程")}, "1200.5", "86.5");
  }
  // A list of n entries of five fields and its total.
  static std::string List(int n, const std::string& total) {
    std::string l = "3";
    for (int k = 1; k <= n; ++k)
      l += ",10" + std::to_string(k) + ",1-" + std::to_string(k) + ",项目" + std::to_string(k) +
           ",项,100";
    return l + ",合计,," + total;
  }
  int TableRows() { return Window().VSFlexGrid1.grid.Rows(); }
};

TEST_F(Bill29, ProvisionalSumsAreListedAsStoredWithTheirTotal) {
  SetList(9, "3,101,1-1,围墙,,1200.00，102,1-2,标志牌,项,.5,103,1-3,备用,项,0,合计,, 1200.5");
  Build(29);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"101", "102", "103", ""}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"围墙", "标志牌", "备用", "合计"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"1200", "0.5", "", "1200.5"}));
  EXPECT_EQ(app().pub.ReportPaging[1], 1);
  EXPECT_EQ(Window().Text7.Text(), "专项暂定金额汇总表");
  EXPECT_FALSE(Window().Text8.Visible());
}

TEST_F(Bill29, ListsOfAnyLengthFillSheetsOf31Lines) {
  struct Case {
    int entries;
    int rows;
    int sheets;
  };
  for (const Case& k : {Case{0, 2, 1}, Case{30, 32, 1}, Case{31, 33, 2}, Case{45, 47, 2}}) {
    SCOPED_TRACE(k.entries);
    SetList(9, k.entries ? List(k.entries, "4500") : "");
    Build(29);
    EXPECT_EQ(TableRows(), k.rows);
    EXPECT_EQ(app().pub.ReportPaging[1], k.sheets);
    if (k.entries) {
      EXPECT_EQ(Cell(k.rows - 1, 2), "合计");
    }
  }
  // Sheet 2 of 32 lines shows the total line alone.
  SetList(9, List(31, "3100"));
  Build(29);
  Draw("ylbg29", 2);
  EXPECT_EQ(TableCell(2, 3), "合计");
  EXPECT_EQ(TableCell(3, 3), "");
  EXPECT_EQ(DrawnTable().rows, 32);
}

// The page caption names the sheet the window is on, which a rebuild keeps
// (choosing the report starts it on sheet 1).
TEST_F(Bill29, ThePageCaptionShowsTheCurrentSheet) {
  SetList(9, List(31, "3100"));
  Build(29);
  EXPECT_EQ(Window().Label1.Caption(), "第 1页  共 2页");
  const std::pair<int, const char*> cases[] = {
      {2, "第 2页  共 2页"}, {1, "第 1页  共 2页"}, {0, "第 1页  共 2页"}};
  for (const auto& [current, caption] : cases) {
    SCOPED_TRACE(current);
    app().pub.ReportPaging[0] = static_cast<int16_t>(current);
    Build(29);
    EXPECT_EQ(Window().Label1.Caption(), caption);
    EXPECT_EQ(Window().Label3.Caption(), "共 2 页");
    EXPECT_EQ(app().pub.ReportPaging[0], current);
  }
}

TEST_F(Bill29, AListWithoutItsTotalSaysSo) {
  SetList(9, "3,101,1-1,围墙,项,1200");
  host_.ClearRecords();
  Window();
  app().pub.CurrentReportId = 29;
  EXPECT_FALSE(Window().RunBuilder("xd29bg"));
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt,
            "在显示附09 专项暂定金额数据时出错，请点击计算按钮后再试试。");
}

TEST_F(Bill29, TheDayworkSummaryTakesTheFourDayworkRows) {
  ui::Grid& s = sheet();
  const char* amounts[] = {"86.5", "50", "0", ".5"};  // RowIds 11 to 14
  for (int r = 1; r < s.Rows(); ++r) {
    const int id = std::stoi(s.TextMatrix(r, MainSheet::RowId));
    if (id >= 11 && id <= 14) s.SetTextMatrix(r, MainSheet::Amount, amounts[id - 11]);
  }
  Build(30);
  EXPECT_EQ(Column(0),
            (std::vector<std::string>{"  计日工：", "    1.劳务", "    2.材料", "    3.施工机械",
                                      "    计日工合计（结转工程项目总价表）"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"", "50", "", "0.5", "86.5"}));
  ExpectGolden("boq/bill_30.txt", Draw("ylbg30", 1));
}

TEST_F(Bill29, DayworkTablesNumberTheirItemsAndCarryTheSubtotal) {
  struct Case {
    int id, rowId;
    const char* first;
    int amountCol;
    const char* subtotal;
  };
  const std::string list = "3,普工,工日,10,8.65,86.50,技工,工日,0,12,0,合计,, 86.50";
  for (const Case& k : {Case{44, 12, "101", 4, "计日工劳务小计（结转计日工汇总表）"},
                        Case{45, 13, "201", 5, "计日工材料小计（结转计日工汇总表）"},
                        Case{46, 14, "301", 4, "计日工施工机械小计（结转计日工汇总表）"}}) {
    SCOPED_TRACE(k.id);
    SetList(k.rowId, list);
    Build(k.id);
    ASSERT_EQ(TableRows(), 31);
    EXPECT_EQ(Cell(1, 0), k.first);
    EXPECT_EQ(Cell(1, 1), "普工");
    EXPECT_EQ(Cell(1, k.amountCol), "86.50");
    EXPECT_EQ(Cell(2, k.amountCol), "");
    EXPECT_EQ(Cell(30, 1), k.subtotal);
    EXPECT_EQ(Cell(30, k.amountCol), "86.5");
    EXPECT_EQ(Cell(3, 0), "");
    if (k.id == 45) {
      EXPECT_EQ(Cell(1, 2), "工日");
    }
    ExpectGolden("boq/bill_" + std::to_string(k.id) + ".txt", Draw(k.id == 44   ? "ylbg301"
                                                                   : k.id == 45 ? "ylbg302"
                                                                                : "ylbg303",
                                                                   1));
  }
}

TEST_F(Bill29, LongDayworkListsGrowTheTableWithTheSubtotalLast) {
  std::string list = "3";
  for (int k = 1; k <= 30; ++k) list += ",工" + std::to_string(k) + ",工日,1,1,1";
  SetList(12, list + ",合计,,30");
  Build(44);
  ASSERT_EQ(TableRows(), 32);
  EXPECT_EQ(Cell(30, 0), "130");
  EXPECT_EQ(Cell(30, 1), "工30");
  EXPECT_EQ(Cell(31, 1), "计日工劳务小计（结转计日工汇总表）");
  Draw("ylbg301", 1);
  EXPECT_EQ(DrawnTable().rows, 32);
  EXPECT_EQ(TableCell(31, 2), "工30");
  EXPECT_EQ(TableCell(32, 5), "30");
}

}  // namespace

// ---- against F5 ----

namespace {

class Bill29Calculated : public billtest::CalculatedBill {
 protected:
  double SheetAmount(int rowId) {
    const ui::Grid& s = sheet();
    for (int r = 1; r < s.Rows(); ++r)
      if (vb::Val(s.TextView(r, MainSheet::RowId)) == rowId)
        return vb::Val(s.TextView(r, MainSheet::Amount));
    ADD_FAILURE() << "no row " << rowId;
    return 0;
  }
};

TEST_F(Bill29Calculated, SummariesShowTheCalculatedProvisionalSumsAndDaywork) {
  // 附09: its lines add to its total, the sheet's row 9.
  Build(29);
  const std::vector<std::string> amounts = Column(3);
  ASSERT_GE(amounts.size(), 2u);
  EXPECT_EQ(Column(2).back(), "合计");
  double lines = 0;
  for (size_t i = 0; i + 1 < amounts.size(); ++i) lines += vb::Val(amounts[i]);
  EXPECT_NE(SheetAmount(9), 0);
  EXPECT_EQ(vb::Val(amounts.back()), SheetAmount(9));
  EXPECT_NEAR(lines, SheetAmount(9), 0.005);
  // 附10: labour, materials, machines (rows 12 to 14), then their total (row 11).
  Build(30);
  for (auto [line, id] : {std::pair{2, 12}, std::pair{3, 13}, std::pair{4, 14}, std::pair{5, 11}})
    EXPECT_EQ(vb::Val(Cell(line, 1)), SheetAmount(id)) << "RowId " << id;
  EXPECT_NE(SheetAmount(11), 0);
  EXPECT_NEAR(SheetAmount(12) + SheetAmount(13) + SheetAmount(14), SheetAmount(11), 0.005);
}

}  // namespace
