// 12表 建安工程单价表 on a small calculated budget (tests/data/budget/
// unit_price.qel): the item list, the header record, the pages of the seven
// variants, where the fee block falls, agreement with F5's amounts, the
// project's prices after a failing page, and the printed sub-pages.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../../analysis/example_project_fixture.h"
#include "../../platform/golden.h"
#include "../../project/hand_budget_fixture.h"
#include "../report_window_steps.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/grid_dump.h"
#include "platform/print_document.h"
#include "platform/vb.h"
#include "report/budget/unit_price_table.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* k12 = "12表  建安工程单价表";

class UnitPriceTableTest : public HandBudgetFixture {
 protected:
  void SetUp() override {
    HandBudgetFixture::SetUp();
    WriteHandLibrary();
    // The hand library with the two codes the costing counts as machine cost.
    Write("sysdata\\dhsjz\\dhmc.dpp",
          {"1,甲类工,工日,30", "2,乙类工,工日,20", "6,机上人工,工日,25", "9,人工费,%,0",
           "20,块石,m3,60", "30,砂,m3,50", "35,柴油,kg,5", "40,水泥,t,300", "186,水,m3,2",
           "274,其他材料费,%,0", "276,场内运输费,元,1", "277,机械进出场费,元,1",
           "502,装置性材料费,%,0", "600,M7.5砂浆,m3,130", "1010,挖掘机 1m3,台班,500",
           "9904,其他机械费,%,0", "9998,其他费用,%,0"});
    ASSERT_TRUE(Drglj(app()));
    Open(fs::path(QELMO_TEST_DATA) / "budget" / "unit_price.qel");
    Calculate();
  }
  void Calculate() {
    main().Gcxmjs();
    host_.ClearRecords();
    app().pub.ProjectModified = false;
  }
  void WithWindow(const std::function<void(frmdywj&)>& steps) {
    reporttest::WithReport(host_, app(), k12, steps);
  }
  // The page of the item whose row has `rowId`, in `variant`, as the lists
  // choose it.
  void Show(frmdywj& w, int rowId, int variant) {
    w.Combo1.SetText(w.Combo1.List(variant));
    w.Combo1_Click();
    w.Combo9.SetText(report::UnitPriceEntry(sheet(), RowOf(rowId)));
  }
  static std::string Table(frmdywj& w) { return ui::DumpGrid(w.VSFlexGrid1.grid); }
  static std::vector<std::string> RowTexts(frmdywj& w, int r) {
    std::vector<std::string> t;
    const ui::Grid& g = w.VSFlexGrid1.grid;
    for (int c = 0; c < g.Cols(); ++c) t.push_back(g.TextMatrix(r, c));
    return t;
  }
  // The last report row whose column 1 reads `name` after trimming; -1 when none.
  static int RowNamed(frmdywj& w, const std::string& name) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    for (int r = g.Rows() - 1; r >= 2; --r)
      if (vb::Trim(g.TextMatrix(r, 1)) == name) return r;
    return -1;
  }
  // `n` more materials (codes 100 on, unpriced) in the row's composition;
  // returns the composition it had.
  std::string AddMaterials(int rowId, int n) {
    const std::string data = Cell(RowOf(rowId), MainSheet::QuotaData);
    std::string more = data.substr(0, data.rfind(",-1"));
    for (int i = 0; i < n; ++i) more += "," + std::to_string(100 + i) + ",1";
    sheet().SetTextMatrix(RowOf(rowId), MainSheet::QuotaData, more + ",-1");
    return data;
  }
};

// ---- item list and header record ----

TEST_F(UnitPriceTableTest, ListsEachQuotaNumberAndUnitPriceOnce) {
  WithWindow([&](frmdywj& w) {
    std::vector<std::string> entries;
    for (int i = 0; i < w.Combo9.ListCount(); ++i) entries.push_back(w.Combo9.List(i));
    // 10000 (a chapter's line) has none; 修坡 has two prices, so two entries.
    const std::vector<std::string> expected{
        "10001    人工挖土方    /99",      "20001    挖掘机挖石渣    /100",
        "30001    浆砌块石    /102",       "40001    混凝土压顶    /103",
        "10002    挖土方(乙类工)    /121", "10003    人工清理    /122",
        "20002    机械运输    /123",       "70002    管道安装    /124",
        "10011    修坡    /126",           "10011    修坡(高价)    /133",
        "70001    水泵安装    /106"};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(app().pub.ReportPaging[1], 11);
    EXPECT_EQ(w.Text7.Text(), "建 筑 工 程 单 价 表");
    EXPECT_EQ(w.Combo9.Text(), expected[0]);
    EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(1, 1), "10001");
  });
  EXPECT_FALSE(app().pub.ProjectModified);
}

TEST_F(UnitPriceTableTest, HeaderRecordNamesEveryHeadingTheItemStandsUnder) {
  struct Case {
    int rowId, variant;
    std::vector<std::string> row1;
  };
  const Case cases[] = {
      // Under 节 1, again under 节 2 (past a note row) and twice under 节 3.
      {126, 0, {"第一节", "10011", "修坡", "100m2", "", "节 1、节 2、节 3、节 3"}},
      {121, 1, {"单价表项目", "10002", "挖土方(乙类工)", "100m3", "人工开挖", "目 4"}},
      {121, 6, {"单价表项目", "10002", "挖土方(乙类工)", "100m3", "", "目 4", "人工开挖"}},
  };
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.rowId);
      Show(w, c.rowId, c.variant);
      std::vector<std::string> row1 = RowTexts(w, 1);
      if (c.variant == 6) {
        // The unit price as F5 wrote it, and the item's unit.
        EXPECT_EQ(row1[4], vb::Trim(Cell(RowOf(c.rowId), MainSheet::UnitPrice)) + "元/m3");
        row1[4].clear();
      }
      EXPECT_EQ(row1, c.row1);
    }
  });
}

// Variant 6 renames the report; every other variant prints the table's own
// title again, whichever came before it, and a title the user typed stays.
TEST_F(UnitPriceTableTest, EachVariantPrintsItsOwnTitle) {
  const std::string own = "建 筑 工 程 单 价 表", analysis = "单价分析表";
  WithWindow([&](frmdywj& w) {
    for (int variant : {6, 0, 6, 1, 6, 2, 6, 3, 6, 4, 6, 5, 5}) {
      SCOPED_TRACE(variant);
      Show(w, 121, variant);
      const std::string& title = variant == 6 ? analysis : own;
      EXPECT_EQ(w.Text7.Text(), title);
      EXPECT_EQ(w.Label2.Caption(), title);
    }
    Show(w, 121, 6);
    Show(w, 121, 0);
    reporttest::InPreview(host_, w, [&](frmdyyl& v) {
      const std::string page = print::Dump(v.vp.doc.Layout());
      EXPECT_NE(page.find("\"" + own + "\""), std::string::npos) << page;
      EXPECT_EQ(page.find(analysis), std::string::npos) << page;
    });
    w.Text7.SetText("某某工程单价表");
    Show(w, 121, 1);
    EXPECT_EQ(w.Text7.Text(), "某某工程单价表");
  });
  EXPECT_TRUE(host_.Messages().empty());
}

// A resource whose quantity for a unit rounds to nothing in the table's places
// but makes an amount: the quantity shows the digits that make the amount,
// with 格式化数据 too, in the variants that write it to two places and to three.
TEST_F(UnitPriceTableTest, AQuantityBesideAnAmountShowsTheDigitsThatMakeIt) {
  const int row = RowOf(121);
  const std::string data = Cell(row, MainSheet::QuotaData);
  sheet().SetTextMatrix(row, MainSheet::QuotaData,
                        data.substr(0, data.rfind(",-1")) + ",40,0.0004,-1");
  WithWindow([&](frmdywj& w) {
    for (int fixed : {0, 1})
      for (int variant : {0, 1, 4, 6}) {
        SCOPED_TRACE(std::to_string(variant) + (fixed ? " 格式化数据" : ""));
        w.Check19.SetValue(fixed);
        Show(w, 121, variant);
        const ui::Grid& g = w.VSFlexGrid1.grid;
        int r = 2;
        while (r < g.Rows() && vb::Trim(g.TextMatrix(r, 1)).find("水泥") == std::string::npos) ++r;
        ASSERT_LT(r, g.Rows());
        const std::string quantity = g.TextMatrix(r, 3);
        const double price = vb::Val(g.TextMatrix(r, 4)), amount = vb::Val(g.TextMatrix(r, 5));
        ASSERT_GT(amount, 0);
        EXPECT_EQ(quantity.rfind("0.000", 0), 0u) << quantity;
        EXPECT_NE(vb::Val(quantity), 0) << "blank beside " << g.TextMatrix(r, 5);
        EXPECT_NEAR(report::Round2(vb::Val(quantity) * price), amount, 1e-9) << quantity;
      }
  });
  EXPECT_TRUE(host_.Messages().empty());
}

// No item: the frame with an empty row 1, as page 1 of 1.
TEST_F(UnitPriceTableTest, WithoutItemsShowsTheEmptyFrame) {
  for (int r = 1; r < sheet().Rows(); ++r)
    if (vb::Val(Cell(r, MainSheet::QuotaNo)) >= 10000)
      sheet().SetTextMatrix(r, MainSheet::QuotaNo, "");
  WithWindow([&](frmdywj& w) {
    EXPECT_EQ(w.Combo9.ListCount(), 0);
    EXPECT_EQ(app().pub.ReportPaging[1], 1);
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(g.Rows(), 11);
    EXPECT_EQ(RowTexts(w, 1), std::vector<std::string>(6));
    // A text naming no item gives the same.
    w.Combo9.SetText("10001    人工挖土方    /999");
    EXPECT_TRUE(w.ItemBuilt());
    EXPECT_EQ(RowTexts(w, 1), std::vector<std::string>(6));
  });
  EXPECT_TRUE(host_.Messages().empty());
}

// ---- pages ----

TEST_F(UnitPriceTableTest, PagesOfTheSevenVariants) {
  struct Case {
    int rowId, variant;
    double stageFactor;
    const char* golden;
  };
  const Case cases[] = {
      // Machines with a negative quantity, 276 and 277, 9904, 274 and 9998.
      {123, 0, 1, "unit_price_machines_v0.txt"},
      {123, 1, 1, "unit_price_machines_v1.txt"},
      {123, 2, 1, "unit_price_machines_v2.txt"},
      {123, 3, 1, "unit_price_machines_v3.txt"},
      {123, 4, 1, "unit_price_machines_v4.txt"},
      {123, 5, 1, "unit_price_machines_v5.txt"},
      {123, 6, 1, "unit_price_machines_v6.txt"},
      // Section multipliers 1.1, 1.2 and 0.9 on 9998's bases.
      {99, 1, 1, "unit_price_multipliers_v1.txt"},
      // Unpriced installation materials: the longer fee block.
      {124, 1, 1, "unit_price_unpriced_v1.txt"},
      {124, 4, 1, "unit_price_unpriced_v4.txt"},
      {124, 6, 1, "unit_price_unpriced_v6.txt"},
      // An equipment price: the percentage codes priced on it.
      {106, 4, 1, "unit_price_equipment_v4.txt"},
      {122, 1, 1.05, "unit_price_stage_v1.txt"},
      {122, 6, 1.05, "unit_price_stage_v6.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    app().pub.QuotaStageFactor = c.stageFactor;
    Calculate();
    WithWindow([&](frmdywj& w) {
      Show(w, c.rowId, c.variant);
      EXPECT_TRUE(w.ItemBuilt());
      ExpectGolden(c.golden, Table(w));
    });
  }
  EXPECT_TRUE(host_.Messages().empty());
}

// The figures people check by hand.
TEST_F(UnitPriceTableTest, LinesWorkedOutByHand) {
  struct Case {
    int rowId, variant;
    const char* name;
    std::vector<std::string> line;
    const char* group = nullptr;  // a heading whose lines, down to the next, add up to it
  };
  const Case cases[] = {
      // 1.234 工日 at the row's own price 50.5: the amount from the whole quantity.
      {121, 0, "乙类工", {"1", "乙类工", "工日", "1.23", "50.5", "62.32"}},
      // 2 % of a labour base of 150.00: the rate as the quantity in %, the
      // base as the price, as every percentage line has them.
      {122, 0, "其他费用", {"2", "其他费用", "%", "2", "150", "3"}},
      // A negative machine is charged as the costing charges it.
      {123, 1, "1010)挖掘机 1m3", {"", "1010)挖掘机 1m3", "台班", "-0.2", "550", "-110"}},
      // 2 % of each group after its percentage line: the materials' 100
      // with 1 % of 其他材料费, the machines' −110 with 4 % of 其他机械费.
      {123, 0, "其他费用", {"3", "其他费用", "%", "2", "101", "2.02"}, "材料费"},
      {123, 0, "其他费用", {"3", "其他费用", "%", "2", "-114.4", "-2.29"}, "机械使用费"},
      {123, 2, "场内运输费", {"(4)", "场内运输费", "元", "3", "1", "3"}},
      {123, 6, "机械进出场费", {"1.3.5", "机械进出场费", "元", "1.5", "1", "1.5"}},
      // In code order, 276 stands among the materials by its own code.
      {123, 4, "场内运输费", {"276", "场内运输费", "元", "3", "1", "3"}},
      // Variant 5 gives 276 and 277 a group of their own.
      {123, 5, "其他费用", {"4", "其他费用", "元", "", "", "4.5"}},
      // 2 % of the machine sum 0.4 × 550 = 220 times its multiplier 0.9, as
      // the costing adds it.
      {100, 6, "其他机械费", {"1.3.2", "其他机械费", "%", "2", "198", "3.96"}, "机械"},
  };
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.rowId) + " " + c.name);
      Show(w, c.rowId, c.variant);
      const ui::Grid& g = w.VSFlexGrid1.grid;
      // Within its group when it has one.
      const int h = c.group ? RowNamed(w, c.group) : -1;
      int r = RowNamed(w, c.name);
      for (int i = h + 1; h > 1 && i < g.Rows() && !g.TextMatrix(i, 3).empty(); ++i)
        if (vb::Trim(g.TextMatrix(i, 1)) == c.name) r = i;
      ASSERT_GT(r, 1);
      std::vector<std::string> line = RowTexts(w, r);
      line.resize(6);
      EXPECT_EQ(line, c.line);
      if (c.group) {
        ASSERT_GT(h, 1);
        double sum = 0;
        for (int i = h + 1; i < g.Rows() && !g.TextMatrix(i, 3).empty(); ++i)
          sum += vb::Val(g.TextMatrix(i, 5));
        EXPECT_NEAR(sum, vb::Val(g.TextMatrix(h, 5)), 1e-6);
      }
    }
  });
}

// The lines under each heading, percentage and other-cost lines included,
// add up to the heading printed over them, to the cent (variant 4, which has
// no headings: all lines to 直接工程费), each line rounded to the cent on its
// own and the heading their sum.
TEST_F(UnitPriceTableTest, LinesAddUpToTheirHeadingInEveryVariant) {
  struct Case {
    const char* label;
    double labourFactor, machineFactor;
    int rowId;  // 0: the fixture as it is
    const char* composition;
  };
  const Case cases[] = {
      // 123: 9998 over groups with 274 and 9904, a negative machine, 276 and 277.
      {"fixture", 1, 1, 0, ""},
      {"code 9 and 9998 with the factors", 1.2, 1.1, 122, "10003,1,5,9,4,9998,2,-1"},
      // Under 3322,1.1,1.2,0.9: 276 goes with the machines' multiplier.
      {"276 under differing multipliers", 1, 1, 100, "20001,1,0.5,1010,0.4,9904,2,276,3,9998,2,-1"},
      // On the equipment price only the percentages, 9998 on them, and 276 cost.
      {"equipment price", 1, 1, 106, "70001,9,5,274,10,1,2,276,2,9904,1,9998,3,-1"},
  };
  const std::set<std::string> heads = {"人工", "材料费", "机械使用费", "其他费用", "材料", "机械"};
  const std::set<std::string> block = {"措 施 费", "直接工程费", "合  计"};
  auto text = [](const ui::Grid& g, int r, int c) { return vb::Trim(g.TextMatrix(r, c)); };
  auto isHead = [&](const ui::Grid& g, int r) {
    return heads.count(text(g, r, 1)) > 0 && text(g, r, 2) == "元" && text(g, r, 3).empty() &&
           text(g, r, 4).empty();
  };
  auto ends = [&](const ui::Grid& g, int r) {
    bool empty = true;
    for (int c = 0; c < 6; ++c) empty = empty && text(g, r, c).empty();
    return empty || isHead(g, r) || block.count(text(g, r, 1)) > 0;
  };
  // Lines from `first` to the end of the run, and the figure they make.
  auto expectRun = [&](const ui::Grid& g, int first, double expected, const std::string& what) {
    double sum = 0;
    for (int r = first; r < g.Rows() && !ends(g, r); ++r) sum += vb::Val(g.TextMatrix(r, 5));
    EXPECT_NEAR(sum, expected, 1e-6) << what;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    app().pub.LabourFactor = c.labourFactor;
    app().pub.MachineFactor = c.machineFactor;
    if (c.rowId) sheet().SetTextMatrix(RowOf(c.rowId), MainSheet::QuotaData, c.composition);
    Calculate();
    WithWindow([&](frmdywj& w) {
      const ui::Grid& g = w.VSFlexGrid1.grid;
      for (int variant = 0; variant <= 6; ++variant) {
        w.Combo1.SetText(w.Combo1.List(variant));
        w.Combo1_Click();
        for (int i = 0; i < w.Combo9.ListCount(); ++i) {
          w.Combo9.SetText(w.Combo9.List(i));
          const std::string at = w.Combo9.List(i) + " v" + std::to_string(variant);
          if (variant == 4) {
            const int total = RowNamed(w, "直接工程费");
            ASSERT_GT(total, 1) << at;
            expectRun(g, 2, vb::Val(g.TextMatrix(total, 5)), at);
            continue;
          }
          for (int r = 2; r < g.Rows(); ++r)
            if (isHead(g, r))
              expectRun(g, r + 1, vb::Val(g.TextMatrix(r, 5)), at + " " + text(g, r, 1));
        }
      }
    });
  }
}

// The fee block closes the sub-page on which the lines end: the first up to
// its threshold, the second up to the next, else it follows the last line.
TEST_F(UnitPriceTableTest, FeeBlockClosesTheFirstOrSecondSubPage) {
  struct Case {
    int rowId, variant, materials;
    int rows, blockRow;
    const char* first;  // column 1 of the block's first row
  };
  // 人工清理 has a labour line and its other-cost line; 管道安装 (unpriced
  // materials) a labour line, two materials and a machine. Both are charged
  // 现场经费, which has a line of its own.
  const Case cases[] = {
      {122, 0, 26, 36, 35, "合  计"},     {122, 0, 27, 70, 69, "合  计"},
      {122, 0, 60, 70, 69, "合  计"},     {122, 0, 61, 71, 70, "合  计"},
      {122, 1, 18, 36, 29, "措 施 费"},   {122, 1, 19, 70, 63, "措 施 费"},
      {122, 1, 52, 70, 63, "措 施 费"},   {122, 1, 53, 71, 64, "措 施 费"},
      {124, 1, 15, 36, 28, "措 施 费"},   {124, 1, 16, 70, 62, "措 施 费"},
      {122, 6, 21, 36, 30, "措 施 费"},   {122, 6, 22, 70, 64, "措 施 费"},
      {124, 6, 18, 36, 29, "措 施 费"},   {124, 6, 19, 70, 63, "措 施 费"},
      {122, 4, 24, 36, 28, "直接工程费"}, {122, 4, 25, 70, 62, "直接工程费"},
      {124, 4, 55, 70, 61, "直接工程费"}, {124, 4, 56, 71, 62, "直接工程费"},
  };
  // Without an added fee the block has its own lines only: an added fee or a
  // 尾差 adds a line, and the thresholds move up by one.
  app().pub.NewFeeRate = 0;
  Calculate();
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.rowId) + " v" + std::to_string(c.variant) + " " +
                   std::to_string(c.materials));
      const std::string data = AddMaterials(c.rowId, c.materials);
      Show(w, c.rowId, c.variant);
      sheet().SetTextMatrix(RowOf(c.rowId), MainSheet::QuotaData, data);
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(g.Rows(), c.rows);
      EXPECT_EQ(g.TextMatrix(c.blockRow, 1), c.first);
      EXPECT_NE(g.TextMatrix(c.blockRow - 1, 1), c.first);
    }
  });
}

// ---- agreement with F5 ----

// Each item's closing price (单价合价, 综合单价 in variant 6) is its sheet
// amount per quota unit, to the cent, with or without an added fee and a
// stage factor; the project stays as F5 left it.
void ExpectClosingPricesAgree(ui::ScriptedHost& host, App& app,
                              const std::function<void()>& calculate) {
  struct Case {
    double newFeeRate, stageFactor;
  };
  ui::Grid& sheet = app.MainSheet();
  for (const Case& c : {Case{0, 1}, Case{2.5, 1}, Case{2.5, 1.05}}) {
    app.pub.NewFeeRate = c.newFeeRate;
    app.pub.QuotaStageFactor = c.stageFactor;
    calculate();
    const std::string before = ui::DumpGrid(sheet);
    int checked = 0;
    reporttest::WithReport(host, app, k12, [&](frmdywj& w) {
      for (int variant : {1, 4, 5, 6}) {
        w.Combo1.SetText(w.Combo1.List(variant));
        w.Combo1_Click();
        for (int i = 0; i < w.Combo9.ListCount(); ++i) {
          const std::string entry = w.Combo9.List(i);
          w.Combo9.SetText(entry);
          int row = 0;
          for (int r = 1; r < sheet.Rows() && row == 0; ++r)
            if (report::UnitPriceEntry(sheet, r) == entry) row = r;
          ASSERT_GT(row, 0) << entry;
          SCOPED_TRACE(entry + " v" + std::to_string(variant) + " rate " +
                       std::to_string(c.newFeeRate) + " factor " + std::to_string(c.stageFactor));
          double qq = vb::Val(sheet.TextMatrix(row, MainSheet::QuotaQuantity));
          if (qq == 0) qq = 100;
          const double units = vb::Val(sheet.TextMatrix(row, MainSheet::Quantity)) / qq;
          const ui::Grid& g = w.VSFlexGrid1.grid;
          const std::string closing = variant == 6 ? "综合单价" : "单价合价";
          int last = -1;
          for (int r = 2; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == closing) last = r;
          ASSERT_GT(last, 1);
          // The sheet shows its amount in the project's decimals: that
          // rounding, spread over the quota units, comes on top of the cent.
          // A row of quantity 0 shows what one quota unit costs: its unit
          // price on the sheet times the quota quantity.
          const int d = app.pub.AmountDecimals, e = app.pub.UnitPriceDecimals;
          const double shown = d >= 0 && d <= 5 ? 0.5 * std::pow(10.0, -d) : 0;
          if (units == 0)
            EXPECT_NEAR(vb::Val(g.TextMatrix(last, 5)) / qq,
                        vb::Val(sheet.TextMatrix(row, MainSheet::UnitPrice)),
                        0.005 / qq + 0.5 * std::pow(10.0, -e) + 1e-9);
          else
            EXPECT_NEAR(vb::Val(g.TextMatrix(last, 5)),
                        vb::Val(sheet.TextMatrix(row, MainSheet::Amount)) / units,
                        0.005 + shown / units + 1e-9);
          ++checked;
        }
      }
    });
    EXPECT_GT(checked, 0);
    EXPECT_EQ(ui::DumpGrid(sheet), before);
    EXPECT_FALSE(app.pub.ProjectModified);
  }
}

TEST_F(UnitPriceTableTest, ClosingPriceIsTheSheetAmountPerQuotaUnit) {
  ExpectClosingPricesAgree(host_, app(), [&] { Calculate(); });
}

class HandBudgetUnitPrices : public HandBudgetFixture {};

TEST_F(HandBudgetUnitPrices, ClosingPriceIsTheSheetAmountPerQuotaUnit) {
  WriteHandLibrary();
  ASSERT_TRUE(Drglj(app()));
  Open(fs::path(QELMO_TEST_DATA) / "calc" / "hand_budget.qel");
  ExpectClosingPricesAgree(host_, app(), [&] {
    main().Gcxmjs();
    host_.ClearRecords();
    app().pub.ProjectModified = false;
  });
}

class ExampleUnitPrices : public ExampleProjectFixture {};

TEST_F(ExampleUnitPrices, ClosingPriceIsTheSheetAmountPerQuotaUnit) {
  OpenExample("示例预算.qel");
  ExpectClosingPricesAgree(host_, app(), [&] {
    main().Gcxmjs();
    host_.ClearRecords();
    app().pub.ProjectModified = false;
  });
}

// ---- the project's prices ----

// The row's own prices are in force only while its page is written, also
// when the writer or the whole build fails on them.
TEST_F(UnitPriceTableTest, PricesStayTheProjectsWhateverFails) {
  struct Case {
    const char* override;
    bool built;
    const char* message;
  };
  const Case cases[] = {
      {"2,50.5", true, nullptr},
      {"20,1E308,2,77", true, nullptr},  // an amount out of range stops the writer
      {"2,77,20000,5", false, "在写入数据时出错，请再试试。"},  // no such code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.override);
    const int row = RowOf(121);
    sheet().SetTextMatrix(row, MainSheet::QuotaData, "10002,2,1.234,20,2,-1");
    sheet().SetTextMatrix(row, MainSheet::BudgetPrice, c.override);
    const auto& shared = app().pub.ResourceBudgetPrice;
    const std::vector<double> prices(shared.begin(), shared.end());
    host_.ClearRecords();
    host_.AnswerUnqueuedWithFirstButton(true);
    WithWindow([&](frmdywj& w) {
      for (int variant = 0; variant <= 6; ++variant) {
        Show(w, 121, variant);
        EXPECT_EQ(w.ItemBuilt(), c.built);
        EXPECT_EQ(std::vector<double>(shared.begin(), shared.end()), prices);
      }
    });
    bool said = false;
    for (const auto& m : host_.Messages()) said = said || (c.message && m.prompt == c.message);
    EXPECT_EQ(said, c.message != nullptr);
  }
}

// ---- printed sub-pages ----

TEST_F(UnitPriceTableTest, SubPagesOfAnItem) {
  struct Case {
    int rowId, variant, materials;
    std::vector<const char*> goldens;  // one per sub-page
  };
  const Case cases[] = {
      {121, 0, 0, {"unit_price_page_v0.txt"}},
      {124, 6, 0, {"unit_price_page_v6.txt"}},
      // 70 rows: two sub-pages, the total closing the second.
      {122, 0, 27, {"unit_price_70_rows_1.txt", "unit_price_70_rows_2.txt"}},
      // 71 rows: the total alone on the third.
      {122, 0, 61, {"", "", "unit_price_71_rows_3.txt"}},
  };
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.goldens.back());
      const std::string data = AddMaterials(c.rowId, c.materials);
      Show(w, c.rowId, c.variant);
      reporttest::InPreview(host_, w, [&](frmdyyl& v) {
        ASSERT_TRUE(v.Drawn());
        EXPECT_EQ(v.SubPageCount, static_cast<int>(c.goldens.size()));
        for (size_t p = 0; p < c.goldens.size(); ++p) {
          if (p > 0) {
            ASSERT_TRUE(v.NextSubPage());
          }
          EXPECT_EQ(v.Command1.Enabled(), p + 1 < c.goldens.size());
          EXPECT_EQ(v.Command2.Enabled(), p > 0);
          if (*c.goldens[p]) {
            ExpectGolden(c.goldens[p], print::Dump(v.vp.doc.Layout()));
          }
        }
      });
      sheet().SetTextMatrix(RowOf(c.rowId), MainSheet::QuotaData, data);
    }
  });
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
