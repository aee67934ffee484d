// 附15: the item costing against F5, the three variants, the sizing of the
// table, the item's quota list and a project that stays as it was.

#include <gtest/gtest.h>

#include <cmath>

#include "../../platform/golden.h"
#include "item_fixture.h"
#include "report/boq/item_costing.h"
#include "report/boq/item_reports.h"

namespace {

constexpr const char* k15 = "附15  单价分析表（02）";

class Item42Test : public OpenedBillTest {
 protected:
  static void Variant(frmdywj& w, const char* text) {
    w.Combo1.SetText(text);
    w.Combo1_Click();
  }
};

TEST(ItemNumbers, RatesAndTheCleanUpOfACell) {
  struct Rate {
    double a, b;
    const char* text;
  } rates[] = {{0.5, 100, ".5(%)"},
               {1, 3, "33.333(%)"},
               {7, 100, "7(%)"},
               {-1, 200, "-.5(%)"},
               {1.23456, 100, "1.235(%)"}};
  for (const Rate& r : rates) EXPECT_EQ(report::RateText(r.a, r.b), r.text) << r.a << "/" << r.b;
  struct Cell {
    const char* in;
    bool leadingZero;
    const char* out;
  } cells[] = {{"0", true, ""},       {"0", false, ""},          {"0.00", true, "0.00"},
               {".25", true, "0.25"}, {".5(%)", false, ".5(%)"}, {".5米", true, "0.5"},
               {"1.5", true, "1.5"},  {"-.5", true, "-.5"},      {"", true, ""}};
  for (const Cell& c : cells) EXPECT_EQ(report::ZeroPassCell(c.in, c.leadingZero), c.out) << c.in;
}

TEST(ItemNumbers, QuantitySplitByTheParts) {
  struct Case {
    double base;
    const char* text;
    const char* result;
  } cases[] = {{100, "3/4", "33.33/25"}, {100, "0/4", "/25"},       {100, "3/0", "33.33"},
               {100, "0/0", ""},         {100, "8", "12.5"},        {100, "", ""},
               {1, "3／4", ".33/.25"},   {100, "3/4/5", "33.33/25"}};
  for (const Case& c : cases) EXPECT_EQ(report::Subssljs(c.base, c.text), c.result) << c.text;
}

// Row 1 is the item as F5 prices it (half a cent per quota row at most) and
// the fee block ends on its unit price, for every item of the bill.
TEST_F(Item42Test, EveryItemAgreesWithTheCalculation) {
  WithReport(k15, [&](frmdywj& w) {
    EXPECT_EQ(w.Label3.Caption(), "共 " + std::to_string(w.Combo9.ListCount()) + " 页");
    EachItem(w, w.Combo9, [&](int item, int i) {
      EXPECT_EQ(w.Label1.Caption(), "第 " + std::to_string(i + 1) + "页  共 " +
                                        std::to_string(w.Combo9.ListCount()) + "页");
      ExpectItemAmount(w, item);
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(T(w, g.Rows() - 1, 1), "建筑安装工程费");
      EXPECT_EQ(T(w, g.Rows() - 1, 5), T(w, 1, 3));
      EXPECT_NEAR(vb::Val(T(w, 1, 3)), vb::Val(Cell(item, MainSheet::UnitPrice)), 0.011);
    });
  });
}

// The multipliers come from the item's own record: a record, a bare factor,
// 1, 0 and nothing.
TEST_F(Item42Test, SectionMultipliersOfTheItemRecord) {
  struct Case {
    const char* record;
    double labour, material, machine;
  } cases[] = {{"3322,1.1,0,1.2", 1.1, 1, 1.2},
               {"1.05", 1.05, 1.05, 1.05},
               {"1", 1, 1, 1},
               {"0", 1, 1, 1},
               {"", 1, 1, 1}};
  const int item = RowNamed("土地平整");
  for (const Case& c : cases) {
    sheet().SetTextMatrix(item, MainSheet::QuotaQuantity, c.record);
    report::CostItem(app(), item);
    EXPECT_DOUBLE_EQ(app().pub.LabourMultiplier, c.labour) << c.record;
    EXPECT_DOUBLE_EQ(app().pub.MaterialMultiplier, c.material) << c.record;
    EXPECT_DOUBLE_EQ(app().pub.MachineMultiplier, c.machine) << c.record;
  }
}

// The quota list names the costed rows only: a row of quantity 0 is passed
// over and the walk goes on below it; an item's quota run ends at the next
// level row.
TEST_F(Item42Test, QuotaListOfTheCostedRows) {
  const int item = RowNamed("C20混凝土渠道衬砌");
  EXPECT_EQ(report::CostItem(app(), item).quotaList, "40102+40161+40166+40401");
  sheet().SetTextMatrix(item + 2, MainSheet::Quantity, "0");
  const report::ItemCosting s = report::CostItem(app(), item);
  EXPECT_EQ(s.quotaList, "40102+40166+40401");
  EXPECT_EQ(s.costedRows, 3);
}

// An installation row with an equipment price takes it as the base of its
// percentage codes; its unpriced materials go to 其他费用.
TEST_F(Item42Test, InstallationRowsTakeTheEquipmentPriceAsBase) {
  const int pump = RowNamed("离心泵安装");
  const report::ItemCosting s = report::CostItem(app(), pump);
  EXPECT_DOUBLE_EQ(s.resourceSums[37], 8000);
  EXPECT_NEAR(s.resourceSums[11], 8000 * s.Quantity(274) / 100, 1e-6);
  const report::ItemCosting transformer = report::CostItem(app(), RowNamed("变压器安装"));
  EXPECT_DOUBLE_EQ(transformer.resourceSums[38], 1200);
  EXPECT_DOUBLE_EQ(transformer.resourceSums[37], 0);
}

// Golden tables of the three variants on the items that show each kind of
// line: multipliers, 9998, percentage codes over several quota rows, the
// equipment price, unpriced materials, a remark.
TEST_F(Item42Test, GoldenTablesOfTheVariants) {
  const char* items[] = {"表土剥离",          "土方回填压实", "土地平整",
                         "C20混凝土渠道衬砌", "离心泵安装",   "变压器安装"};
  struct V {
    const char* text;
    const char* golden;
  } variants[] = {{"0   默认单价分析表", "item_42_default.txt"},
                  {"1   变体单价分析表", "item_42_variant1.txt"},
                  {"2   变体单价分析表", "item_42_variant2.txt"}};
  WithReport(k15, [&](frmdywj& w) {
    for (const V& v : variants) {
      Variant(w, v.text);
      std::string dump;
      for (const char* name : items) {
        ChooseItem(w, w.Combo9, name);
        dump += std::string("== ") + name + " / " + w.Label4.Caption() + "\n" +
                ui::DumpGrid(w.VSFlexGrid1.grid);
      }
      ExpectGolden(v.golden, dump);
    }
  });
}

TEST_F(Item42Test, VariantsShareTheirFormAndOptionsRebuild) {
  WithReport(k15, [&](frmdywj& w) {
    ChooseItem(w, w.Combo9, "C20混凝土渠道衬砌");
    Variant(w, "1   变体单价分析表");
    const std::string one = ui::DumpGrid(w.VSFlexGrid1.grid);
    EXPECT_EQ(T(w, 1, 3), "470.75元/m3");
    Variant(w, "3   变体单价分析表");
    EXPECT_EQ(ui::DumpGrid(w.VSFlexGrid1.grid), one);
    const int n = LastRowNamed(w, "措 施 费");
    ASSERT_GT(n, 1);
    EXPECT_EQ(T(w, n, 4), "");
    w.Check11.SetValue(1);  // its click rebuilds the item
    EXPECT_TRUE(w.ItemBuilt());
    EXPECT_NE(T(w, n, 3), "");
    EXPECT_NE(T(w, n, 4).find("(%)"), std::string::npos);
    Variant(w, "2   变体单价分析表");
    EXPECT_NE(T(w, LastRowNamed(w, "措 施 费"), 3).find("(%)"), std::string::npos)
        << "rate and base swap places";
    Variant(w, "9   不是变体");
    EXPECT_EQ(T(w, 2, 1), "") << "an unknown variant writes no row below the item";
    EXPECT_EQ(T(w, 1, 1), "C20混凝土渠道衬砌");
  });
}

// Sizing by the first free row after the lines: an item of k material lines
// and nothing else. Past 120 rows the table grows and the fee block follows.
TEST_F(Item42Test, TableSizeFollowsTheLinesAndGrowsPastItsRows) {
  const int item = RowNamed("表土剥离");
  struct Case {
    const char* variant;
    int k, rows;
  } cases[] = {
      {"0   默认单价分析表", 18, 34}, {"0   默认单价分析表", 19, 66},
      {"0   默认单价分析表", 50, 66}, {"0   默认单价分析表", 51, 67},
      {"1   变体单价分析表", 18, 34}, {"1   变体单价分析表", 19, 66},
      {"1   变体单价分析表", 50, 66}, {"1   变体单价分析表", 51, 67},
      {"2   变体单价分析表", 23, 34}, {"2   变体单价分析表", 24, 66},
  };
  for (const Case& c : cases) {
    std::string data = "17003";
    for (int i = 0; i < c.k; ++i) data += "," + std::to_string(100 + i) + ",1";
    sheet().SetTextMatrix(item, MainSheet::QuotaQuantity, "");
    sheet().SetTextMatrix(item + 1, MainSheet::QuotaData, data + ",-1,0");
    WithReport(k15, [&](frmdywj& w) {
      SCOPED_TRACE(std::string(c.variant) + " k=" + std::to_string(c.k));
      Variant(w, c.variant);
      ChooseItem(w, w.Combo9, "表土剥离");
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(g.Rows(), c.rows);
      const bool byDefault = c.variant[0] == '0';
      EXPECT_EQ(T(w, g.Rows() - (byDefault ? 9 : 7), 1), byDefault ? "费    用" : "措 施 费");
      EXPECT_EQ(T(w, g.Rows() - 1, 1), byDefault ? "建筑安装工程费" : "单    价");
    });
  }
  // Two quota rows of 90 materials each: more lines than the 120 rows hold.
  const int concrete = RowNamed("C20混凝土渠道衬砌");
  for (int k = 2; k <= 3; ++k) {
    std::string data = "40102";
    for (int i = 0; i < 90; ++i) data += "," + std::to_string(k * 300 + i - 500) + ",1";
    sheet().SetTextMatrix(concrete + k, MainSheet::QuotaData, data + ",-1,0");
  }
  for (const char* v : {"0   默认单价分析表", "1   变体单价分析表", "2   变体单价分析表"}) {
    WithReport(k15, [&](frmdywj& w) {
      SCOPED_TRACE(v);
      Variant(w, v);
      ChooseItem(w, w.Combo9, "C20混凝土渠道衬砌");
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_GT(g.Rows(), 180);
      // The rounding of the sheet's price, where there is any, has its line
      // between 税金 and the price.
      const int tax = LastRowNamed(w, "税    金");
      EXPECT_EQ(T(w, tax + 1, 1) == "尾    差" ? tax + 2 : tax + 1,
                v[0] == '0' ? g.Rows() - 1 : g.Rows() - 2);
      EXPECT_DOUBLE_EQ(vb::Val(T(w, g.Rows() - 1, 5)), vb::Val(T(w, 1, 3)));
    });
  }
}

// A text that matches no item shows neither that item nor the last one.
TEST_F(Item42Test, ATextOfNoItemShowsNothingOfTheLastItem) {
  WithReport(k15, [&](frmdywj& w) {
    ChooseItem(w, w.Combo9, "C20混凝土渠道衬砌");
    EXPECT_FALSE(w.Label4.Caption().empty());
    w.Combo9.SetText("改过的分项    /9999");
    EXPECT_EQ(w.Label4.Caption(), "");
    EXPECT_EQ(T(w, 1, 1), "");
    EXPECT_EQ(T(w, 2, 1), "");
    EXPECT_EQ(w.VSFlexGrid1.grid.Rows(), 120);
  });
}

// No item, variant or option changes the sheet, ProjectModified or the file.
TEST_F(Item42Test, TheProjectStaysAsItWas) {
  const auto before = SheetTexts();
  const std::string bytes = FileBytes();
  const int16_t modified = app().pub.ProjectModified;
  WithReport(k15, [&](frmdywj& w) {
    for (const char* v : {"0   默认单价分析表", "1   变体单价分析表", "2   变体单价分析表"}) {
      Variant(w, v);
      for (int check : {1, 0}) {
        w.Check11.SetValue(check);
        for (int i = 0; i < w.Combo9.ListCount(); ++i) w.Combo9.SetText(w.Combo9.List(i));
      }
    }
  });
  EXPECT_EQ(SheetTexts(), before);
  EXPECT_EQ(app().pub.ProjectModified, modified);
  EXPECT_EQ(FileBytes(), bytes);
}

}  // namespace
