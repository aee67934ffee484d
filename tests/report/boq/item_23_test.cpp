// 附03: two quota rows a sheet, their resources joined and ordered, the
// fee lines against F5, the sheet of an entry and the size of a sheet.

#include <gtest/gtest.h>

#include "../../platform/golden.h"
#include "item_fixture.h"
#include "project/calc_row.h"
#include "report/boq/item_costing.h"

namespace {

constexpr const char* k03 = "附03  分项工程预算表（分项）";

class Item23Test : public OpenedBillTest {
 protected:
  static int QuotaRow(const ui::Grid& s, const std::string& entry) {
    for (int r = 1; r < s.Rows(); ++r)
      if (frmdywj::QuotaListEntry(s, r) == entry) return r;
    return 0;
  }
};

// 建筑安装工程费 and 单价合计 of each quota are its amount and unit price
// after F5, on every sheet.
TEST_F(Item23Test, FeeLinesAgreeWithTheCalculation) {
  WithReport(k03, [&](frmdywj& w) {
    const int entries = w.Combo3.ListCount();
    ASSERT_GT(entries, 10);
    EXPECT_EQ(app().pub.ReportPaging[1], (entries + 1) / 2);
    for (int k = 0; k < entries; k += 2) {
      w.Combo3.SetText(w.Combo3.List(k));
      ASSERT_TRUE(w.ItemBuilt());
      const ui::Grid& g = w.VSFlexGrid1.grid;
      const int R = g.Rows();
      EXPECT_EQ(T(w, R - 1, 1), "单价合计");
      for (int slot = 0; slot < 2 && k + slot < entries; ++slot) {
        const int row = QuotaRow(sheet(), w.Combo3.List(k + slot));
        SCOPED_TRACE(w.Combo3.List(k + slot));
        const int a = slot == 0 ? 6 : 9;
        EXPECT_EQ(vb::Val(T(w, R - 2, a)), vb::Val(Cell(row, MainSheet::Amount)));
        EXPECT_EQ(vb::Val(T(w, R - 1, a)), vb::Val(Cell(row, MainSheet::UnitPrice)));
      }
    }
  });
}

// Entry 5 is on sheet 3 with entry 4; either entry builds the same sheet.
TEST_F(Item23Test, AnEntryBuildsTheSheetOfItsPair) {
  WithReport(k03, [&](frmdywj& w) {
    for (int k : {5, 4}) {
      w.Combo3.SetText(w.Combo3.List(k));
      EXPECT_EQ(app().pub.ReportPaging[0], 3);
      EXPECT_EQ(w.Label1.Caption(),
                "第 3页  共 " + std::to_string(app().pub.ReportPaging[1]) + "页");
      const int first = QuotaRow(sheet(), w.Combo3.List(4));
      const int second = QuotaRow(sheet(), w.Combo3.List(5));
      EXPECT_EQ(T(w, 1, 4), vb::Trim(Cell(first, MainSheet::Name)));
      EXPECT_EQ(T(w, 1, 7), vb::Trim(Cell(second, MainSheet::Name)));
    }
  });
}

// The quota reference: combination suffix for states 1 and 4, [T] for 2
// and 4, the first character of the quota source.
TEST_F(Item23Test, QuotaReferenceOfTheAdjustedQuota) {
  struct Case {
    const char* state;
    const char* combination;
    const char* reference;
  } cases[] = {{"1", "10025,2", "17003+10025×2 [预]"},
               {"4", "10025,0.5,10030,3", "17003+10025×.5+10030×3[T] [预]"},
               {"2", "10025,2", "17003[T] [预]"},
               {"", "10025,2", "17003 [预]"},
               {"1", "", "17003 [预]"}};
  const int row = RowNamed("表土剥离") + 1;
  for (const Case& c : cases) {
    sheet().SetTextMatrix(row, MainSheet::AdjustState, c.state);
    sheet().SetTextMatrix(row, MainSheet::Combination, c.combination);
    WithReport(k03, [&](frmdywj& w) {
      EXPECT_EQ(T(w, 4, 4), c.reference) << c.state;
      EXPECT_EQ(T(w, 4, 6), c.reference) << "the group's three cells merge";
    });
  }
}

// This pair's fee block has ten lines, its 尾差 among them: 24 resource rows
// give 40 rows; 25: 74; 60: 76, the fee block right below.
TEST_F(Item23Test, SheetSizeFollowsTheResourceRows) {
  const int row = RowNamed("表土剥离") + 1;  // the next quota brings 6 resources
  struct Case {
    int k, rows;
  } cases[] = {{18, 40}, {19, 74}, {54, 76}};
  for (const Case& c : cases) {
    std::string data = "17003";
    for (int i = 0; i < c.k; ++i) data += "," + std::to_string(100 + i) + ",1";
    sheet().SetTextMatrix(row, MainSheet::QuotaData, data + ",-1,0");
    WithReport(k03, [&](frmdywj& w) {
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(g.Rows(), c.rows) << c.k;
      EXPECT_EQ(T(w, g.Rows() - 10, 1), "直接工程费");
      EXPECT_EQ(T(w, g.Rows() - 3, 1), "尾    差");
      EXPECT_EQ(T(w, 5 + c.k + 6, 0), std::to_string(c.k + 6)) << "serial numbers";
    });
  }
}

// A quota quantity of 0 counts as 100, as in the costing: the row still
// gets its resource rows.
TEST_F(Item23Test, AQuotaQuantityOfZeroCountsAsOneHundred) {
  const int row = RowNamed("离心泵安装") + 1;
  sheet().SetTextMatrix(row, MainSheet::QuotaQuantity, "0");
  host_.AnswerUnqueuedWithFirstButton(true);  // the costing says it counts 100
  WithReport(k03, [&](frmdywj& w) {
    host_.ClearRecords();
    for (int k = 0; k < w.Combo3.ListCount(); ++k)
      if (QuotaRow(sheet(), w.Combo3.List(k)) == row) w.Combo3.SetText(w.Combo3.List(k));
    const int a = T(w, 1, 4) == "离心泵安装 设备重1t以内" ? 4 : 7;
    EXPECT_EQ(T(w, 3, a), "0.04") << "4 台 in units of 100";
    EXPECT_NE(T(w, 6, a), "") << "its resources";
  });
}

// A quota row with percentage entries and 9998: the 9998 line takes as its
// base what the costing charges it on, each part after its percentage
// entries and the item's multipliers, so its amount is the costing's; the
// resource amounts add up to 直接工程费, and the sheet ends on the row's
// unit price. On the equipment price the base is the percentages of it, and
// the resources it stands for show no amount.
TEST_F(Item23Test, SurchargeTakesItsBaseAfterThePercentages) {
  struct Case {
    const char* label;
    const char* item;  // the item row above the quota row
    const char* record;
    const char* composition;
  } cases[] = {
      {"percentages in every group", "土方回填压实", "",
       "16004,1,10,9,20,30,2,274,10,1050,1,9904,50,9998,10,-1"},
      {"under the item's multipliers", "土方回填压实", "3322,1.1,1.2,0.9",
       "16004,1,10,9,20,30,2,274,10,1050,1,9904,50,9998,10,-1"},
      // The resources the equipment price stands for show no amount.
      {"on the equipment price", "离心泵安装", "",
       "70002,3,9.8,1,3.8,2,7.2,30,1.2,274,10,9998,2,-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const int item = RowNamed(c.item), row = item + 1;
    sheet().SetTextMatrix(item, MainSheet::QuotaQuantity, c.record);
    sheet().SetTextMatrix(row, MainSheet::QuotaData, c.composition);
    Calculate();
    calc::SetRowSectionMultipliers(app(), row);
    app().pub.CostingRow = static_cast<int16_t>(row);
    ASSERT_TRUE(calc::Gcjafjs(app()));
    const double surcharge = app().pub.RowCostSurcharge;
    ASSERT_NE(surcharge, 0);
    WithReport(k03, [&](frmdywj& w) {
      for (int k = 0; k < w.Combo3.ListCount(); ++k)
        if (QuotaRow(sheet(), w.Combo3.List(k)) == row) w.Combo3.SetText(w.Combo3.List(k));
      const ui::Grid& g = w.VSFlexGrid1.grid;
      const int R = g.Rows(), works = LastRowNamed(w, "直接工程费");
      ASSERT_GT(works, 6);
      const int a = T(w, 1, 4) == vb::Trim(Cell(row, MainSheet::Name)) ? 6 : 9;
      int line = 0;
      double sum = 0;
      for (int r = 6; r < works && !T(w, r, 1).empty(); ++r) {
        if (T(w, r, 1).starts_with("(9998)")) line = r;
        sum += vb::Val(T(w, r, a));
      }
      ASSERT_GT(line, 0);
      EXPECT_EQ(T(w, line, a), report::R2Text(surcharge));
      EXPECT_NEAR(sum, vb::Val(T(w, works, a)), 1e-6) << "直接工程费";
      EXPECT_EQ(vb::Val(T(w, R - 1, a)), vb::Val(Cell(row, MainSheet::UnitPrice)));
    });
  }
}

TEST_F(Item23Test, GoldenSheets) {
  WithReport(k03, [&](frmdywj& w) {
    std::string dump;
    for (int k : {0, 8, 20}) {
      if (k >= w.Combo3.ListCount()) continue;
      w.Combo3.SetText(w.Combo3.List(k));
      dump += "== " + w.Combo3.Text() + "\n" + ui::DumpGrid(w.VSFlexGrid1.grid);
    }
    ExpectGolden("item_23.txt", dump);
  });
}

}  // namespace
