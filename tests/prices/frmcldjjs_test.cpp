// The material price calculator over the price window: delivered prices,
// freight and original-price sources, self-quarried materials, and what
// 确定 keeps with the project.

#include "prices/frmcldjjs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/project_file.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"

namespace {

using namespace prices;

TEST(DeliveredPrice, EachPartFromTheUnroundedPartsBefore) {
  struct Case {
    const char* what;
    double original, weight, rate, distance, handling, handlings, other, loss, storage, packaging;
    double unitFreight, priceAndFreight, lossAmount, storageAmount, budget;
  };
  const Case cases[] = {
      {"freight, loss and storage", 45, 1, 0.5, 10, 3.5, 2, 0, 1, 2, 0, 12, 57, 0.57, 1.151, 58.72},
      {"original price only", 45.6789, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 45.679, 0, 0, 45.68},
      {"the gross weight scales handling and other costs", 10, 1.5, 1, 2, 2, 1, 4, 0, 0, 0, 12, 22,
       0, 0, 22},
      {"packaging above the rest", 1, 0, 0, 0, 0, 0, 0, 0, 0, 2.234, 0, 1, 0, 0, -1.23},
  };
  for (const Case& c : cases) {
    const DeliveredPrice d =
        ComputeDeliveredPrice(c.original, c.weight, c.rate, c.distance, c.handling, c.handlings,
                              c.other, c.loss, c.storage, c.packaging);
    EXPECT_DOUBLE_EQ(c.unitFreight, RoundTo3(d.unitFreight)) << c.what;
    EXPECT_DOUBLE_EQ(c.priceAndFreight, RoundTo3(d.priceAndFreight)) << c.what;
    EXPECT_DOUBLE_EQ(c.lossAmount, RoundTo3(d.loss)) << c.what;
    EXPECT_DOUBLE_EQ(c.storageAmount, RoundTo3(d.storage)) << c.what;
    EXPECT_DOUBLE_EQ(c.budget, RoundTo2(d.budget)) << c.what;
  }
  EXPECT_EQ("-1.23", PlainNumber(RoundTo2(-1.234)));
  EXPECT_EQ("0.57", PlainNumber(0.57));
  EXPECT_EQ("-0.5", PlainNumber(-0.5));
}

TEST(WeightedFreight, RateAndHandlingPriceAreWhatTheWeightedSumsComeTo) {
  struct Case {
    const char* what;
    std::vector<FreightRow> rows;
    double rate, distance, handlingPrice, handlings, other;
  };
  const Case cases[] = {
      {"two sources half and half",
       {{0.4, 10, 2, 1, 0, 0, 0.5}, {0.6, 30, 3, 2, 5, 0, 0.5}},
       0.55,
       20,
       2.667,
       1.5,
       2.5},
      {"a rate increase", {{0.5, 30, 0, 0, 0, 10, 1}}, 0.55, 30, 0, 0, 0},
      {"no distance and no handlings", {{0.5, 0, 3, 0, 1, 0, 1}}, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const WeightedFreight w = ComputeWeightedFreight(c.rows);
    EXPECT_DOUBLE_EQ(c.rate, RoundTo3(w.rate)) << c.what;
    EXPECT_DOUBLE_EQ(c.distance, RoundTo3(w.distance)) << c.what;
    EXPECT_DOUBLE_EQ(c.handlingPrice, RoundTo3(w.handlingPrice)) << c.what;
    EXPECT_DOUBLE_EQ(c.handlings, RoundTo3(w.handlings)) << c.what;
    EXPECT_DOUBLE_EQ(c.other, RoundTo3(w.other)) << c.what;
  }
}

TEST(WeightedFreight, WeightsSummingToOneInDecimalAreAccepted) {
  struct Case {
    std::vector<double> weights;
    bool accepted;
  };
  const Case cases[] = {
      {{0.1, 0.2, 0.7}, true},
      {{0.6, 0.3, 0.1}, true},  // 0.9999999999999999 in binary
      {{0.5, 0.4}, false},
      {{0.5, 0.5, 0.001}, false},
  };
  for (const Case& c : cases) {
    double sum = 0;
    for (double w : c.weights) sum += w;
    EXPECT_EQ(c.accepted, WeightsSumToOne(sum)) << c.weights.size() << " weights, sum " << sum;
  }
}

TEST(QuarryPrice, SiteExpensesOnLabourThenTimesTheQuantity) {
  struct Case {
    double labour, total, rate, altitude, other, quantity, site, price;
  };
  const Case cases[] = {
      {10, 10, 15, 0, 0, 1, 1.5, 11.5},
      {10, 10, 15, 0, 0, 0, 1.5, 0},
      {10, 30, 15, 2, 3, 0.5, 1.5, 18.25},
      {0.333, 0.333, 15, 0, 0, 1, 0.05, 0.38},  // 4.995 + 0.5001 rounds up
  };
  for (const Case& c : cases) {
    const QuarryPrice q =
        ComputeQuarryPrice(c.labour, c.total, c.rate, c.altitude, c.other, c.quantity);
    EXPECT_DOUBLE_EQ(c.site, q.siteExpenses);
    EXPECT_DOUBLE_EQ(c.price, q.price);
  }
}

TEST(WithoutSeparators, NoFieldSeparatorOfAStoredLineStays) {
  const std::pair<const char*, const char*> cases[] = {
      {"1,25", "125"}, {" 甲地，乙地 ", "甲地乙地"}, {"a|b┊c", "abc"}, {"汽车", "汽车"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(out, WithoutSeparators(in)) << in;
}

class MaterialCalculatorTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    auto& p = app().pub;
    p.FixedCostFactor = 1;
    struct Resource {
      int code;
      const char* name;
      const char* unit;
      double price;
    };
    const Resource resources[] = {
        {1, "甲类工", "工日", 20}, {40, "水", "m3", 0},     {123, "碎石", "m3", 30},
        {190, "中砂", "m3", 40},   {230, "块石", "m3", 50}, {274, "其他材料费", "%", 0},
    };
    for (const Resource& r : resources) {
      p.ResourceExists[r.code] = static_cast<int16_t>(r.code);
      p.ResourceName[r.code] = r.name;
      p.ResourceUnit[r.code] = r.unit;
      p.ResourceBasePrice[r.code] = r.price;
      p.ResourceBudgetPrice[r.code] = r.price;
      p.ResourceUsed[r.code] = static_cast<int16_t>(r.code);
    }
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {});
    Write(kMixTableFile, {});
    Write(kMaterialStandardFile, {"123,1.5,2,0", "190,1,2,1,0,0,0"});
    Write("sysdata\\ysjzde\\ysjzmc.dpp",
          {"零,总说明", "10000,第一章  土方工程", "一,土方工程", "20000,第二章  石方工程",
           "2-4,砂石料开采加工", "20401,人工开采块石,100,m3", "20402,人工开采片石,100,m3",
           "20403,人工筛分砂石料,10,m3", "30000,第三章  砌体工程", "3-1,干砌石",
           "31001,干砌块石,100,m3"});
    Write("sysdata\\ysjzde\\ysjzsj.dpp",
          {"20401,1,50,-1", "20402,1,50,190,10,-1", "20403,1,5,40,2,-1", "31001,1,1,-1"});
    Write("sysdata\\gsjzde\\gsjzmc.dpp",
          {"320000,第二章  石方工程", "2-4,砂石料开采加工", "320401,人工开采块石,100,m3"});
    Write("sysdata\\gsjzde\\gsjzsj.dpp", {"320401,1,60,-1"});
    std::filesystem::create_directories(PathOf("sysdata\\车船养路费"));
    window_ = &app().Frmysdj();
    host_.Load(*window_);
    p.ProjectModified = 0;
  }
  frmysdj& w() { return *window_; }

  // Opens the calculator from the price window and runs `steps` in it.
  void WithCalculator(std::function<void(frmcldjjs&)> steps) {
    bool ran = false;
    host_.OnModal("frmcldjjs", [&](ui::Form& form) {
      ran = true;
      steps(static_cast<frmcldjjs&>(form));
    });
    w().Command9.Click();
    EXPECT_TRUE(ran);
  }
  static void Choose(frmcldjjs& f, int code) {
    for (int i = 0; i < f.Combo1.ListCount(); ++i) {
      if (vb::Val(f.Combo1.List(i)) != code) continue;
      if (f.Combo1.ListIndex() == i)
        f.Combo1.Click();
      else
        f.Combo1.SetListIndex(i);
      return;
    }
    ADD_FAILURE() << "no choice " << code;
  }
  static void Edit(ui::Grid& g, int row, int col, const std::string& text) {
    g.SetRowCol(row, col);
    g.SetTextMatrix(row, col, text);
    g.AfterEdit(row, col);
  }
  static void ClickRow(ui::Grid& g, int row) {
    g.SetRowCol(row, 1);
    g.Click();
  }
  static void ShowTab(frmcldjjs& f, int tab) {
    f.SSTab1.SetTab(tab);
    f.SSTab1.Click();
  }
  static int RowOf(ui::Grid& g, int col, int code) {
    for (int r = 0; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, col)) == code) return r;
    return -1;
  }

  frmysdj* window_ = nullptr;
};

// The lines of the section that begins with `marker`, up to the next one.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& marker) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : lines) {
    if (l.rfind("[", 0) == 0) in = l.rfind(marker, 0) == 0;
    if (in) out.push_back(l);
  }
  EXPECT_FALSE(out.empty()) << marker;
  return out;
}

int RowOfCode(ui::Grid& g, int code) {
  for (int r = 2; r < g.Rows(); ++r)
    if (vb::Val(g.TextMatrix(r, dlv::Code)) == code) return r;
  return -1;
}

const char* const kRecord190 = "1┊中砂┊190┊m3┊45┊┊┊1┊0.5┊10┊3.5┊2┊┊12┊57┊1┊0.57┊2┊1.151┊┊58.72┊";

TEST_F(MaterialCalculatorTest, OpensWithTheStoredRowsAndOffersPricedMaterials) {
  app().pub.MaterialPriceRecord[190] = kRecord190;
  app().pub.MaterialPriceRecord[10] = "1┊其他┊10┊元┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊0┊";
  app().pub.SelfQuarriedParameter = 15;
  WithCalculator([&](frmcldjjs& f) {
    EXPECT_EQ("材料单价计算", f.Caption());
    std::vector<std::string> items;
    for (int i = 0; i < f.Combo1.ListCount(); ++i) items.push_back(f.Combo1.List(i));
    // Labour (code 10 and below) and a material counted in % are no choice.
    EXPECT_EQ((std::vector<std::string>{"40,  水", "123,  碎石", "190,  中砂", "230,  块石"}),
              items);
    auto& g = f.DeliveredGrid();
    ASSERT_EQ(5, g.Rows());
    EXPECT_EQ("10", g.TextMatrix(2, dlv::Code));
    EXPECT_EQ("", g.TextMatrix(2, dlv::BudgetPrice));
    EXPECT_EQ("中砂", g.TextMatrix(3, dlv::Name));
    EXPECT_EQ("58.72", g.TextMatrix(3, dlv::BudgetPrice));
    EXPECT_EQ("", g.TextMatrix(4, dlv::Name));
    EXPECT_EQ("运   杂   费", g.TextMatrix(0, dlv::Rate));
    EXPECT_EQ("运价(元/t.km)", g.TextMatrix(1, dlv::Rate));
    EXPECT_EQ("15", f.Text1.Text());
    EXPECT_EQ("代号", f.FreightGrid().TextMatrix(0, 0));
    EXPECT_EQ("加权系数", f.SupplyGrid().TextMatrix(0, 3));
    EXPECT_TRUE(f.VSFlexGrid1.Visible());
    EXPECT_FALSE(f.VSFlexGrid2.Visible());
    ShowTab(f, 2);
    EXPECT_TRUE(f.VSFlexGrid3.Visible());
    EXPECT_TRUE(f.Command6.Visible());
    EXPECT_FALSE(f.Combo1.Visible());
    EXPECT_EQ("点击材料单价确定代号", f.Label2.Caption());
  });
}

// A delivered price reads across the whole grid, up to 预算单价: the window
// opens wide enough to show every column where the screen has room, and as
// wide as the screen where it has not; never narrower than designed.
TEST_F(MaterialCalculatorTest, OpensWideEnoughToShowEveryColumnOfItsPrices) {
  const struct {
    int screenPixels;
    bool whole;
  } cases[] = {{1920, true}, {1366, false}, {400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenPixels);
    host_.SetScreenSize(c.screenPixels * 15, 1080 * 15);
    WithCalculator([&](frmcldjjs& f) {
      const ui::Grid& g = f.DeliveredGrid();
      int columns = 0;
      for (int col = 0; col < g.Cols(); ++col) columns += g.ColWidth(col);
      f.Form_Resize();
      EXPECT_GE(f.Width(), 8130);
      if (c.whole) {
        EXPECT_GE(f.VSFlexGrid1.Width(), columns + 300) << "a scroll bar's room besides";
        EXPECT_LE(f.Width(), c.screenPixels * 15);
      } else {
        EXPECT_EQ(f.Width(), std::max(8130, c.screenPixels * 15));
      }
    });
  }
}

TEST_F(MaterialCalculatorTest, AddedMaterialsTakeTheStandardFileAndEditsRecalculate) {
  WithCalculator([&](frmcldjjs& f) {
    auto& g = f.DeliveredGrid();
    Choose(f, 190);
    Choose(f, 123);
    ASSERT_EQ(5, g.Rows());
    EXPECT_EQ("123", g.TextMatrix(2, dlv::Code));
    EXPECT_EQ("1", g.TextMatrix(2, dlv::SerialNo));
    EXPECT_EQ("1.5", g.TextMatrix(2, dlv::GrossWeight));
    EXPECT_EQ("", g.TextMatrix(2, dlv::LossRate));  // 0 in the standard file
    EXPECT_EQ("190", g.TextMatrix(3, dlv::Code));
    EXPECT_EQ("2", g.TextMatrix(3, dlv::SerialNo));
    EXPECT_EQ("3.5", g.TextMatrix(3, dlv::HandlingPrice));
    EXPECT_EQ("2", g.TextMatrix(3, dlv::StorageRate));
    EXPECT_EQ("1", g.TextMatrix(3, dlv::LossRate));
    EXPECT_EQ("", g.TextMatrix(4, dlv::SerialNo));

    Choose(f, 190);
    EXPECT_EQ("该材料的代号已经存在，不能再添加。", host_.Messages().back().prompt);
    EXPECT_EQ(5, g.Rows());

    Edit(g, 3, dlv::OriginalPrice, "45");
    Edit(g, 3, dlv::Rate, "0.5");
    Edit(g, 3, dlv::Distance, "10");
    Edit(g, 3, dlv::Handlings, "2");
    const std::pair<int, const char*> shown[] = {{dlv::UnitFreight, "12"},
                                                 {dlv::PriceAndFreight, "57"},
                                                 {dlv::Loss, "0.57"},
                                                 {dlv::Storage, "1.151"},
                                                 {dlv::BudgetPrice, "58.72"}};
    for (const auto& [col, text] : shown) EXPECT_EQ(text, g.TextMatrix(3, col)) << col;
    Edit(g, 3, dlv::Packaging, "100");
    EXPECT_EQ("-41.28", g.TextMatrix(3, dlv::BudgetPrice));
    // Separators never reach a cell.
    Edit(g, 3, dlv::OriginalPrice, "1,25");
    EXPECT_EQ("125", g.TextMatrix(3, dlv::OriginalPrice));
    Edit(g, 3, dlv::Supply, " 甲|地┊，");
    EXPECT_EQ("甲地", g.TextMatrix(3, dlv::Supply));

    f.DeliveredGrid().SetRowCol(2, 1);
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command1_Click();
    EXPECT_EQ("190", g.TextMatrix(2, dlv::Code));
    EXPECT_EQ("1", g.TextMatrix(2, dlv::SerialNo));
    g.SetRowCol(2, 1);
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command1_Click();
    EXPECT_EQ(3, g.Rows());
  });
}

// A number no Double holds damages the standard's line: the pick says it
// failed and the grid stays as it was, never showing an overflowed number.
TEST_F(MaterialCalculatorTest, ADamagedStandardLineFailsThePickAndChangesNothing) {
  for (const char* line : {"190,1e999,2,1", "190,1,2,-1e999", "190,1,1.797693134862316e308,1"}) {
    SCOPED_TRACE(line);
    Write(kMaterialStandardFile, {"123,1.5,2,0", line});
    WithCalculator([&](frmcldjjs& f) {
      auto& g = f.DeliveredGrid();
      Choose(f, 123);
      const int rows = g.Rows();
      host_.ClearRecords();
      Choose(f, 190);
      ASSERT_EQ(1u, host_.Messages().size());
      EXPECT_EQ("在选定材料代号、名称时出错，请再试试。", host_.Messages()[0].prompt);
      EXPECT_EQ(rows, g.Rows());
      EXPECT_EQ(-1, RowOfCode(g, 190));
      EXPECT_EQ("1.5", g.TextMatrix(RowOfCode(g, 123), dlv::GrossWeight));
    });
  }
}

TEST_F(MaterialCalculatorTest, AdoptedPricesReachOnlyTheirOwnRowsOfThePriceWindow) {
  auto& prices = w().MaterialPriceGrid();
  const int row190 = RowOf(prices, mat::Code, 190), row123 = RowOf(prices, mat::Code, 123);
  ASSERT_GT(row190, 0);
  ASSERT_GT(row123, 0);
  prices.SetTextMatrix(row123, mat::BudgetPrice, "33");  // typed, not confirmed yet
  WithCalculator([&](frmcldjjs& f) {
    Choose(f, 190);
    Edit(f.DeliveredGrid(), 2, dlv::OriginalPrice, "45");
    host_.QueueAnswer(ui::MsgAnswer::No);
    f.Command4_Click();
    EXPECT_EQ(40, app().pub.ResourceBudgetPrice[190]);
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command4_Click();
  });
  EXPECT_EQ(46.36, app().pub.ResourceBudgetPrice[190]);  // 45, 1 % loss, 2 % storage
  EXPECT_EQ("46.36", prices.TextMatrix(row190, mat::BudgetPrice));
  EXPECT_EQ("33", prices.TextMatrix(row123, mat::BudgetPrice));
  EXPECT_EQ(1, app().pub.ProjectModified);
  EXPECT_TRUE(app().pub.MaterialPriceRecord[190].empty()) << "closed without 确定";
}

// A stored row with a number no Double holds in a figure the price is built
// from, as a handed-over project file can have: 采用 names the field, selects
// the cell and adopts no price of any row until it is typed over.
TEST_F(MaterialCalculatorTest, AdoptingRefusesAStoredFigureNoDoubleHolds) {
  const struct {
    int code;  // the row's material
    int col;
    const char* text;
    const char* field;
  } cases[] = {
      {190, dlv::OriginalPrice, "1e999", "原价(元)"},    {123, dlv::Rate, "2d555", "运价(元/t.km)"},
      {190, dlv::Handlings, "-1e999", "装卸次数"},       {190, dlv::LossRate, "1e400", "费率（%）"},
      {123, dlv::Packaging, " 1e999", "包装品回收价值"},
  };
  const auto record = [](std::vector<std::string> cells, int col, const char* text) {
    if (col >= 0) cells[static_cast<size_t>(col)] = text;
    std::string line;
    for (const std::string& cell : cells) line += cell + "┊";
    return line;
  };
  const std::vector<std::string> row123{"1",  "碎石", "123", "m3",  "30", "", "",
                                        "1",  "0.5",  "10",  "3.5", "2",  "", "12",
                                        "42", "",     "",    "",    "",   "", "42"};
  const std::vector<std::string> row190{"2",  "中砂", "190",  "m3",  "45",    "", "",
                                        "1",  "0.5",  "10",   "3.5", "2",     "", "12",
                                        "57", "1",    "0.57", "2",   "1.151", "", "58.72"};
  auto& p = app().pub;
  auto& prices = w().MaterialPriceGrid();
  const int price123 = RowOf(prices, mat::Code, 123), price190 = RowOf(prices, mat::Code, 190);
  ASSERT_GT(price123, 0);
  ASSERT_GT(price190, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    p.MaterialPriceRecord[123] = record(row123, c.code == 123 ? c.col : -1, c.text);
    p.MaterialPriceRecord[190] = record(row190, c.code == 190 ? c.col : -1, c.text);
    p.ResourceBudgetPrice[123] = 30;
    p.ResourceBudgetPrice[190] = 40;
    prices.SetTextMatrix(price123, mat::BudgetPrice, "30");
    prices.SetTextMatrix(price190, mat::BudgetPrice, "40");
    p.ProjectModified = 0;
    WithCalculator([&](frmcldjjs& f) {
      auto& d = f.DeliveredGrid();
      const int row = RowOfCode(d, c.code);
      ASSERT_GT(row, 1);
      host_.ClearRecords();
      f.Command4_Click();
      ASSERT_EQ(1u, host_.Messages().size());
      EXPECT_EQ(std::string(c.field) + "的数值超出了允许的范围，请重新输入。", host_.Prompts()[0]);
      EXPECT_EQ(row, d.Row());
      EXPECT_EQ(c.col, d.Col());
      EXPECT_EQ(30, p.ResourceBudgetPrice[123]);
      EXPECT_EQ(40, p.ResourceBudgetPrice[190]);
      EXPECT_EQ("30", prices.TextMatrix(price123, mat::BudgetPrice));
      EXPECT_EQ("40", prices.TextMatrix(price190, mat::BudgetPrice));
      EXPECT_EQ(0, p.ProjectModified);
      Edit(d, row, c.col, c.code == 123 ? row123[c.col] : row190[c.col]);
      host_.ClearRecords();
      host_.QueueAnswer(ui::MsgAnswer::Yes);
      f.Command4_Click();
      EXPECT_EQ(1u, host_.Messages().size()) << "the question only";
    });
    EXPECT_EQ(42, p.ResourceBudgetPrice[123]);
    EXPECT_EQ(58.72, p.ResourceBudgetPrice[190]);
  }
}

// A stored row whose code is no material of the window fails 采用 after the
// rows before it were priced: none of their prices is adopted either.
TEST_F(MaterialCalculatorTest, AFailedAdoptionAdoptsNoPriceOfAnyRow) {
  auto& p = app().pub;
  p.MaterialPriceRecord[123] = "1┊碎石┊123┊m3┊30┊┊┊1┊0.5┊10┊3.5┊2┊┊12┊42┊┊┊┊┊┊42┊";
  p.MaterialPriceRecord[900] = "2┊块石┊2000┊m3┊50┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊50┊";
  auto& prices = w().MaterialPriceGrid();
  const int price123 = RowOf(prices, mat::Code, 123);
  ASSERT_GT(price123, 0);
  const std::string shown = prices.TextMatrix(price123, mat::BudgetPrice);
  WithCalculator([&](frmcldjjs& f) {
    // The code no price table reaches is said before the question.
    f.Command4_Click();
    ASSERT_EQ(1u, host_.Messages().size());
    EXPECT_EQ("材料代号2000超出了允许的范围，没有采用任何单价，请删除本行后再试试。",
              host_.Messages()[0].prompt);
    EXPECT_EQ("2000", f.DeliveredGrid().TextMatrix(f.DeliveredGrid().Row(), dlv::Code));
  });
  EXPECT_EQ(30, p.ResourceBudgetPrice[123]);
  EXPECT_EQ(shown, prices.TextMatrix(price123, mat::BudgetPrice));
  EXPECT_EQ(0, p.ProjectModified);
}

// Records of a damaged or hand-edited project may hold a figure no Double
// holds: the window loads every record, the recalculation on a cell move
// prices every other row, and 采用 of either tab names the figure before
// its question, changing nothing.
TEST_F(MaterialCalculatorTest, AStoredFigureNoDoubleHoldsIsNamedBeforeAnythingIsAdopted) {
  auto& p = app().pub;
  p.MaterialPriceRecord[123] = "1┊碎石┊123┊m3┊1e999┊┊┊1┊0.5┊10┊3.5┊2┊┊12┊42┊┊┊┊┊┊42┊";
  p.MaterialPriceRecord[190] = kRecord190;
  p.SelfQuarriedLines[1] = "1,20401,1,块石,230,m3,11.5,1.5,,, 1, 2d555, 190, 0";
  p.SelfQuarriedLines[2] = "2,20402,1,块石,230,m3,15.5,1.5,,, 1, .5, 190, .1";
  p.SelfQuarriedParameter = 15;
  WithCalculator([&](frmcldjjs& f) {
    auto& g = f.DeliveredGrid();
    auto& q = f.QuarryGrid();
    ASSERT_EQ("1e999", g.TextMatrix(2, dlv::OriginalPrice));
    EXPECT_EQ("58.72", g.TextMatrix(3, dlv::BudgetPrice));
    EXPECT_EQ("15", f.Text1.Text());
    EXPECT_EQ("2d555", q.TextMatrix(2, sq::FirstPair));
    EXPECT_EQ("2", q.TextMatrix(3, sq::SerialNo)) << "the row after it loads";
    // A cell move prices the rows it can.
    g.SetTextMatrix(3, dlv::OriginalPrice, "50");
    g.SetRowCol(3, dlv::Distance);
    EXPECT_EQ("63.87", g.TextMatrix(3, dlv::BudgetPrice));
    struct Case {
      int tab;
      const char* field;
    };
    for (const Case& c : {Case{1, "1,甲类工定额"}, Case{0, "原价(元)"}}) {
      SCOPED_TRACE(c.field);
      ShowTab(f, c.tab);
      host_.ClearRecords();
      f.Command4_Click();
      ASSERT_EQ(1u, host_.Messages().size());
      EXPECT_EQ(std::string(c.field) + "的数值超出了允许的范围，请重新输入。",
                host_.Messages()[0].prompt);
    }
    EXPECT_EQ("63.87", g.TextMatrix(3, dlv::BudgetPrice));
    EXPECT_EQ(0, p.ProjectModified);
  });
  EXPECT_EQ(40, p.ResourceBudgetPrice[190]);
}

TEST_F(MaterialCalculatorTest, ConfirmKeepsEveryRecordAndMarksTheProject) {
  WithCalculator([&](frmcldjjs& f) {
    Choose(f, 190);
    auto& g = f.DeliveredGrid();
    Edit(g, 2, dlv::OriginalPrice, "45");
    Edit(g, 2, dlv::Rate, "0.5");
    Edit(g, 2, dlv::Distance, "10");
    Edit(g, 2, dlv::Handlings, "2");
    f.Command2_Click();
    EXPECT_FALSE(f.IsLoaded());
  });
  const auto& p = app().pub;
  EXPECT_EQ(kRecord190, p.MaterialPriceRecord[190]);
  EXPECT_EQ(1, p.ProjectModified);

  // Opening again and confirming unchanged changes nothing.
  app().pub.ProjectModified = 0;
  WithCalculator([&](frmcldjjs& f) { f.Command2_Click(); });
  EXPECT_EQ(kRecord190, p.MaterialPriceRecord[190]);
  EXPECT_EQ(0, p.ProjectModified);
}

TEST_F(MaterialCalculatorTest, FailedConfirmStoresNothingAndSaysSo) {
  auto& p = app().pub;
  p.MaterialPriceRecord[190] = kRecord190;
  p.SelfQuarriedLines[1] = "1,,,块石,230,m3,,,,";
  WithCalculator([&](frmcldjjs& f) {
    auto& g = f.DeliveredGrid();
    ASSERT_EQ(4, g.Rows());
    // A code no material can have, as a damaged record could bring.
    g.SetTextMatrix(3, dlv::Name, "坏");
    g.SetTextMatrix(3, dlv::Code, "5000");
    g.SetRows(5);
    f.Command2_Click();
    EXPECT_TRUE(f.IsLoaded()) << "the window stays open";
  });
  EXPECT_EQ("在保存材料单价计算数据时出错，请再试试。", host_.Messages().back().prompt);
  EXPECT_EQ(kRecord190, p.MaterialPriceRecord[190]);
  EXPECT_EQ("1,,,块石,230,m3,,,,", p.SelfQuarriedLines[1]);
  EXPECT_EQ(0, p.ProjectModified);
}

TEST_F(MaterialCalculatorTest, FreightRowsAreAdoptedAndStoredPerMaterial) {
  auto& p = app().pub;
  p.MaterialPriceRecord[123] = "1┊碎石┊123┊m3┊30┊┊┊1┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  p.MaterialPriceRecord[190] = "2┊中砂┊190┊m3┊45┊┊┊1┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  p.FreightLines[123] = "123,甲地-工地,汽车,0.5,30,2.5,2,3,10,1";
  WithCalculator([&](frmcldjjs& f) {
    auto& d = f.DeliveredGrid();
    auto& g = f.FreightGrid();
    ClickRow(d, 2);
    ASSERT_EQ(2, g.Rows());
    const char* row1[] = {"123", "甲地-工地", "汽车", "0.5", "30", "2.5", "2", "3", "10", "1"};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(row1[c], g.TextMatrix(1, c)) << c;
    ShowTab(f, 2);
    EXPECT_EQ("加权系数之和需等于1", f.Label2.Caption());

    ClickRow(d, 3);  // stores 123 unchanged, loads 190
    EXPECT_EQ("190", g.TextMatrix(1, 0));
    EXPECT_EQ("", g.TextMatrix(1, 1));
    const std::vector<std::vector<std::string>> rows = {
        {"甲地", "汽车", "0.4", "10", "2", "1", "", "", "0.5"},
        {"乙地", "船舶", "0.6", "30", "3", "2", "5", "", "0.5"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 9; ++c) Edit(g, 1 + r, 1 + c, rows[r][c]);
    ASSERT_EQ(4, g.Rows()) << "an empty row follows the last";
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command6_Click();
    const std::pair<int, const char*> adopted[] = {{dlv::Rate, "0.55"},
                                                   {dlv::Distance, "20"},
                                                   {dlv::HandlingPrice, "2.667"},
                                                   {dlv::Handlings, "1.5"},
                                                   {dlv::OtherCosts, "2.5"}};
    for (const auto& [col, text] : adopted) EXPECT_EQ(text, d.TextMatrix(3, col)) << col;
    EXPECT_EQ("62.5", d.TextMatrix(3, dlv::BudgetPrice));  // 45 + 11 + 2.667·1.5 + 2.5
    f.Command2_Click();
  });
  EXPECT_EQ("123,甲地-工地,汽车,0.5,30,2.5,2,3,10,1", p.FreightLines[123]);
  EXPECT_EQ("190,甲地,汽车,0.4,10,2,1,,,0.5,乙地,船舶,0.6,30,3,2,5,,0.5", p.FreightLines[190]);
}

TEST_F(MaterialCalculatorTest, MeansOfTransportArePickedFromTheirList) {
  app().pub.MaterialPriceRecord[190] = "1┊中砂┊190┊m3┊45┊┊┊1┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  WithCalculator([&](frmcldjjs& f) {
    const std::string modes = "汽车|火车|船舶|飞机|马车|拖拉机|手推车|自办运输";
    auto& d = f.DeliveredGrid();
    auto& g = f.FreightGrid();
    auto type = [](ui::Grid& grid, const std::string& text) {
      ASSERT_TRUE(grid.BeginEdit());
      grid.SetEditText(text);
      grid.EndEdit(true);
    };
    d.SetRowCol(2, dlv::Supply);
    d.Click();
    EXPECT_EQ("", d.ComboList());
    d.SetRowCol(2, dlv::Transport);
    d.Click();
    EXPECT_EQ(modes, d.ComboList());
    type(d, "卡车");  // not offered: the cell keeps its text
    EXPECT_EQ("", d.TextMatrix(2, dlv::Transport));
    type(d, "火车");
    EXPECT_EQ("火车", d.TextMatrix(2, dlv::Transport));
    ClickRow(d, 2);
    g.SetRowCol(1, 2);
    g.Click();
    EXPECT_EQ(modes, g.ComboList());
    type(g, "船舶");
    EXPECT_EQ("船舶", g.TextMatrix(1, 2));
    g.SetRowCol(1, 3);
    EXPECT_EQ("", g.ComboList());
  });
}

TEST_F(MaterialCalculatorTest, AdoptionNeedsAMaterialAndWeightsSummingToOne) {
  app().pub.MaterialPriceRecord[190] = "1┊中砂┊190┊m3┊45┊┊┊1┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  WithCalculator([&](frmcldjjs& f) {
    auto& d = f.DeliveredGrid();
    auto& g = f.FreightGrid();
    f.Command6_Click();
    EXPECT_EQ("请在下拉列表框中选择材料后再试试。", host_.Messages().back().prompt);
    ClickRow(d, 2);
    const double weights[] = {0.6, 0.3, 0.1};
    for (int r = 0; r < 3; ++r) {
      Edit(g, 1 + r, 3, "1");
      Edit(g, 1 + r, 4, "10");
      Edit(g, 1 + r, 9, vb::CStr(weights[r]));
    }
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command6_Click();
    EXPECT_EQ("要采用代号为190的运输费用，确定吗？", host_.Messages().back().prompt);
    EXPECT_EQ("1", d.TextMatrix(2, dlv::Rate));
    Edit(g, 3, 9, "0.2");
    d.SetTextMatrix(2, dlv::Rate, "");
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command6_Click();
    EXPECT_EQ("本运输费用的加权值合计值不等于1。\n请重新输入。", host_.Messages().back().prompt);
    EXPECT_EQ("", d.TextMatrix(2, dlv::Rate));
  });
}

TEST_F(MaterialCalculatorTest, StoringSkipsEmptyRowsAndKeepsTheRowsAfterThem) {
  auto& p = app().pub;
  p.MaterialPriceRecord[190] = "1┊中砂┊190┊m3┊45┊┊┊1┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  WithCalculator([&](frmcldjjs& f) {
    ClickRow(f.DeliveredGrid(), 2);
    auto& g = f.FreightGrid();
    Edit(g, 1, 1, "甲地");
    Edit(g, 2, 1, "丙地");
    Edit(g, 3, 1, "乙地");
    Edit(g, 3, 9, "1");
    Edit(g, 2, 1, "");
    auto& s = f.SupplyGrid();
    Edit(s, 1, 1, "甲厂");
    Edit(s, 2, 1, "丙厂");
    Edit(s, 3, 1, "乙厂");
    Edit(s, 2, 1, "");
    f.Command2_Click();
  });
  EXPECT_EQ("190,甲地" + std::string(8, ',') + ",乙地" + std::string(7, ',') + ",1",
            p.FreightLines[190]);
  EXPECT_EQ("190,甲厂,,,乙厂,,", p.OriginalPriceLines[190]);
}

TEST_F(MaterialCalculatorTest, LongEntriesLoadWhole) {
  auto& p = app().pub;
  p.MaterialPriceRecord[190] = "1┊中砂┊190┊m3┊45┊┊┊1┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  std::string freight = "190", supply = "190";
  for (int i = 1; i <= 23; ++i) freight += ",地" + std::to_string(i) + ",汽车,1,1,1,1,1,0,0";
  for (int i = 1; i <= 67; ++i) supply += ",厂" + std::to_string(i) + ",1,0";
  p.FreightLines[190] = freight;
  p.OriginalPriceLines[190] = supply;
  WithCalculator([&](frmcldjjs& f) {
    ClickRow(f.DeliveredGrid(), 2);
    EXPECT_EQ(24, f.FreightGrid().Rows());
    EXPECT_EQ("地23", f.FreightGrid().TextMatrix(23, 1));
    EXPECT_EQ(68, f.SupplyGrid().Rows());
    EXPECT_EQ("厂67", f.SupplyGrid().TextMatrix(67, 1));
    f.Command2_Click();
  });
  EXPECT_EQ(freight, p.FreightLines[190]);
  EXPECT_EQ(supply, p.OriginalPriceLines[190]);
}

TEST_F(MaterialCalculatorTest, OriginalPriceIsTheWeightedSupplyPrice) {
  auto& p = app().pub;
  p.MaterialPriceRecord[123] = "1┊碎石┊123┊m3┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  p.OriginalPriceLines[123] = "123,甲厂,50,0.4,乙厂,60,0.6";
  struct Case {
    std::vector<std::pair<const char*, const char*>> rows;  // price, weight
    const char* original;
  };
  const Case cases[] = {
      {{{"50", "0.4"}, {"60", "0.6"}}, "56"},
      {{{"12.345", "0.3"}, {"10.001", "0.7"}}, "10.704"},
  };
  WithCalculator([&](frmcldjjs& f) {
    auto& d = f.DeliveredGrid();
    auto& g = f.SupplyGrid();
    ClickRow(d, 2);
    ASSERT_EQ(3, g.Rows());
    EXPECT_EQ("乙厂", g.TextMatrix(2, 1));
    for (const Case& c : cases) {
      for (int r = 0; r < 2; ++r) {
        Edit(g, 1 + r, 2, c.rows[r].first);
        Edit(g, 1 + r, 3, c.rows[r].second);
      }
      host_.QueueAnswer(ui::MsgAnswer::Yes);
      f.Command9_Click();
      EXPECT_EQ(c.original, d.TextMatrix(2, dlv::OriginalPrice));
    }
    Edit(g, 2, 2, "60");
    Edit(g, 1, 2, "50");
    Edit(g, 1, 3, "0.4");
    Edit(g, 2, 3, "0.6");
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    g.SetRowCol(3, 1);
    f.Command7_Click();  // deletes the empty last row
    f.Command2_Click();
  });
  EXPECT_EQ("123,甲厂,50,0.4,乙厂,60,0.6", p.OriginalPriceLines[123]);
}

// A stored row of the project's file with a number no Double holds cannot be
// adopted: the adoption says it failed, and the delivered price keeps what it
// had. The rows stay as stored.
TEST_F(MaterialCalculatorTest, AStoredRowWithAnUnheldNumberIsNotAdopted) {
  struct Case {
    bool freight;
    const char* entry;
  };
  const Case cases[] = {
      {true, "123,甲地,汽车,1e999,30,2.5,2,3,,1"},     // rate
      {true, "123,甲地,汽车,1e999,0,2.5,2,3,,1"},      // rate, no distance
      {true, "123,甲地,汽车,0.5,30,1e999,0,3,,1"},     // charge, no handlings
      {true, "123,甲地,汽车,0.5,2d555,2.5,2,3,,1"},    // distance
      {true, "123,甲地,汽车,0.5,30,-1e999,2,3,,1"},    // charge per handling
      {true, "123,甲地,汽车,0.5,30,2.5,1e400,3,,1"},   // handlings
      {true, "123,甲地,汽车,0.5,30,2.5,2,3,1e999,1"},  // rate increase
      {true, "123,甲地,汽车,0.5,30,2.5,2,3,,0.5,乙地,汽车,1,1,1,1,1,,1e999"},  // a weight
      {false, "123,甲厂,1e999,1"},
      {false, "123,甲厂,50,0.5,乙厂,2d555,0.5"},
      {false, "123,甲厂,50,1e999"},
  };
  auto& p = app().pub;
  p.MaterialPriceRecord[123] = "1┊碎石┊123┊m3┊30┊┊┊1┊0.5┊10┊3.5┊2┊┊12┊42┊┊┊┊┊┊42┊";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    p.FreightLines[123] = c.freight ? c.entry : "";
    p.OriginalPriceLines[123] = c.freight ? "" : c.entry;
    WithCalculator([&](frmcldjjs& f) {
      auto& d = f.DeliveredGrid();
      ClickRow(d, 2);
      const auto delivered = [&] {
        std::vector<std::string> cells;
        for (int col = 0; col < d.Cols(); ++col) cells.push_back(d.TextMatrix(2, col));
        return cells;
      };
      const std::vector<std::string> before = delivered();
      ASSERT_NE("", before[dlv::BudgetPrice]);
      host_.ClearRecords();
      host_.QueueAnswer(ui::MsgAnswer::Yes);
      c.freight ? f.Command6_Click() : f.Command9_Click();
      ASSERT_EQ(2u, host_.Messages().size());
      EXPECT_EQ(c.freight ? "在将本材料的运输费用写入到材料单价表中出错，请再试试。"
                          : "在将本材料的材料原价写入到材料单价表中出错，请再试试。",
                host_.Messages()[1].prompt);
      EXPECT_EQ(before, delivered());
      f.Command2_Click();
    });
    EXPECT_EQ(c.entry, c.freight ? p.FreightLines[123] : p.OriginalPriceLines[123]);
    EXPECT_EQ(30, p.ResourceBudgetPrice[123]);
  }
}

TEST_F(MaterialCalculatorTest, SchemesAreAppendedListedAndPickedForAnyMaterial) {
  auto& p = app().pub;
  p.MaterialPriceRecord[123] = "1┊碎石┊123┊m3┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  p.MaterialPriceRecord[190] = "2┊中砂┊190┊m3┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  p.ResourceName[123] = "碎石,5～40";  // a name with a comma must not shift the fields
  WithCalculator([&](frmcldjjs& f) {
    f.Command5_Click();
    EXPECT_EQ("没有查找到运输费用方案，请再试试。", host_.Messages().back().prompt);
    f.Command10_Click();
    EXPECT_EQ("没有查找到原价计算方案，请再试试。", host_.Messages().back().prompt);

    auto& d = f.DeliveredGrid();
    ClickRow(d, 2);
    auto& g = f.FreightGrid();
    g.SetRowCol(1, 1);
    f.Command8_Click();
    EXPECT_EQ("没有材料代号或起讫地点，不能保存运输费用方案。", host_.Messages().back().prompt);
    const char* cells[] = {"甲地-工地", "汽车", "0.5", "30", "2.5", "2", "3", "10", "1"};
    for (int c = 0; c < 9; ++c) Edit(g, 1, 1 + c, cells[c]);
    g.SetRowCol(1, 1);
    f.Command8_Click();
    auto& s = f.SupplyGrid();
    Edit(s, 1, 1, "甲厂");
    Edit(s, 1, 2, "50");
    s.SetRowCol(1, 1);
    f.Command11_Click();
    EXPECT_EQ(1, f.List2.ListCount());

    ClickRow(d, 3);  // another material
    f.Command5_Click();
    f.Command10_Click();
    ASSERT_EQ(1, f.List2.ListCount());
    EXPECT_EQ("123,碎石5～40,甲地-工地,汽车,0.5,30,2.5,2,3,10", f.List2.List(0));
    f.List2.SetListIndex(0);
    f.List2.DblClick();
    const char* picked[] = {"190", "甲地-工地", "汽车", "0.5", "30", "2.5", "2", "3", "10", ""};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(picked[c], g.TextMatrix(1, c)) << c;
    f.List2.DblClick();  // the last row is taken: a new one
    EXPECT_EQ(3, g.Rows());
    EXPECT_EQ("甲地-工地", g.TextMatrix(2, 1));
    ASSERT_EQ(1, f.List3.ListCount());
    f.List3.SetListIndex(0);
    f.List3.DblClick();
    EXPECT_EQ("甲厂", s.TextMatrix(1, 1));
    EXPECT_EQ("50", s.TextMatrix(1, 2));
  });
  EXPECT_EQ((std::vector<std::string>{"123,碎石5～40,甲地-工地,汽车,0.5,30,2.5,2,3,10"}),
            Read(kFreightSchemeFile));
  EXPECT_EQ((std::vector<std::string>{"123,碎石5～40,甲厂,50"}), Read(kOriginalPriceSchemeFile));
}

// A number no Double holds damages a scheme's line: the pick says it failed
// and the material's rows stay as they were. The row kept, saved as a scheme
// and picked, comes back without its weight: a scheme never holds one.
TEST_F(MaterialCalculatorTest, ADamagedSchemeLineFailsThePickAndChangesNothing) {
  struct Case {
    bool freight;
    const char* line;
  };
  const Case cases[] = {
      {true, "123,碎石,乙地,船舶,0.6,3.51e308,3,2,5,"},
      {true, "123,碎石,乙地,船舶,0.6,30,3,2,5,-1e999"},
      {false, "123,碎石,乙厂,3.51e308"},
      {false, "123,碎石,乙厂,3.51e308,2,1,0"},  // the last field runs to the line's end
  };
  auto& p = app().pub;
  p.MaterialPriceRecord[123] = "1┊碎石┊123┊m3┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    p.FreightLines[123] = "123,甲地-工地,汽车,0.5,30,2.5,2,3,10,1";
    p.OriginalPriceLines[123] = "123,甲厂,50,1";
    Write(c.freight ? kFreightSchemeFile : kOriginalPriceSchemeFile, {c.line});
    WithCalculator([&](frmcldjjs& f) {
      ClickRow(f.DeliveredGrid(), 2);
      ui::Grid& g = c.freight ? f.FreightGrid() : f.SupplyGrid();
      ui::ListBox& list = c.freight ? f.List2 : f.List3;
      const auto listSchemes = [&] { c.freight ? f.Command5_Click() : f.Command10_Click(); };
      const auto save = [&] { c.freight ? f.Command8_Click() : f.Command11_Click(); };
      const auto row = [&](int r) {
        std::vector<std::string> cells;
        for (int col = 1; col < g.Cols(); ++col) cells.push_back(g.TextMatrix(r, col));
        return cells;
      };
      listSchemes();
      ASSERT_EQ(1, list.ListCount());
      const std::vector<std::string> kept = row(1);
      ASSERT_EQ(2, g.Rows());
      host_.ClearRecords();
      list.SetListIndex(0);
      list.DblClick();
      ASSERT_EQ(1u, host_.Messages().size());
      EXPECT_EQ(c.freight ? "在选定运输费用方案时出错，请再试试。"
                          : "在选定原价计算方案时出错，请再试试。",
                host_.Messages()[0].prompt);
      ASSERT_EQ(2, g.Rows());
      EXPECT_EQ(kept, row(1));

      g.SetRowCol(1, 1);
      save();
      ASSERT_EQ(2, list.ListCount());
      list.SetListIndex(1);
      list.DblClick();
      ASSERT_EQ(3, g.Rows());
      std::vector<std::string> scheme = kept;
      scheme.back().clear();
      EXPECT_EQ(scheme, row(2));
    });
  }
}

TEST_F(MaterialCalculatorTest, QuarryQuotaPricesTheMaterialAndBecomesItsOriginalPrice) {
  auto& p = app().pub;
  p.MaterialPriceRecord[230] = "1┊块石┊230┊m3┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊┊";
  p.SelfQuarriedParameter = 15;
  WithCalculator([&](frmcldjjs& f) {
    ShowTab(f, 1);
    EXPECT_TRUE(f.TreeView1.Visible());
    // Root, the section before any chapter, three chapters and their sections.
    ASSERT_EQ(8, f.TreeView1.Count());
    EXPECT_EQ("建预定额", f.TreeView1.Nodes(1).Text());
    EXPECT_EQ("零,总说明", f.TreeView1.Nodes(2).Text());
    EXPECT_EQ(&f.TreeView1.Nodes(1), f.TreeView1.Nodes(2).Parent());
    ASSERT_NE(nullptr, f.TreeView1.SelectedItem());
    EXPECT_EQ("20000,第二章  石方工程", f.TreeView1.SelectedItem()->Text());
    ui::Node& section = f.TreeView1.Nodes(6);
    EXPECT_EQ("2-4,砂石料开采加工", section.Text());
    EXPECT_EQ("20000,第二章  石方工程", section.Parent()->Text());
    f.TreeView1.NodeClick(section);
    ASSERT_EQ(3, f.List1.ListCount());
    EXPECT_EQ("20401,人工开采块石,100,m3", f.List1.List(0));

    Choose(f, 230);
    Choose(f, 230);
    auto& g = f.QuarryGrid();
    ASSERT_EQ(5, g.Rows());
    g.SetRowCol(2, 1);
    f.List1.SetListIndex(0);
    f.List1.DblClick();
    EXPECT_EQ("20401", g.TextMatrix(2, sq::Quota));
    EXPECT_EQ("0.5", g.TextMatrix(2, sq::FirstPair));
    EXPECT_EQ("10", g.TextMatrix(2, sq::FirstPair + 1));
    EXPECT_EQ("1.5", g.TextMatrix(2, sq::SiteExpenses));
    EXPECT_EQ("11.5", g.TextMatrix(2, sq::QuarryPrice));
    // The current row has its quota: the next goes into the row without one
    // and brings a resource the grid has no column for.
    f.List1.SetListIndex(1);
    f.List1.DblClick();
    EXPECT_EQ("20402", g.TextMatrix(3, sq::Quota));
    ASSERT_EQ(sq::FirstPair + 4, g.Cols());
    EXPECT_EQ("190,中砂", g.TextMatrix(0, sq::FirstPair + 2));
    EXPECT_EQ("0.1", g.TextMatrix(3, sq::FirstPair + 2));
    EXPECT_EQ("15.5", g.TextMatrix(3, sq::QuarryPrice));  // 10 + 4 + 1.5
    Edit(g, 3, sq::Quantity, "12");
    EXPECT_EQ("1", g.TextMatrix(3, sq::Quantity));

    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command4_Click();
    EXPECT_EQ("27", f.DeliveredGrid().TextMatrix(2, dlv::OriginalPrice));
    f.Command2_Click();
  });
  EXPECT_EQ("1,20401,1,块石,230,m3,11.5,1.5,,, 1, .5, 190, 0", p.SelfQuarriedLines[1]);
  EXPECT_EQ("2,20402,1,块石,230,m3,15.5,1.5,,, 1, .5, 190, .1", p.SelfQuarriedLines[2]);
  EXPECT_EQ("", p.SelfQuarriedLines[3]);

  // Read back, the rows stand as they were stored.
  WithCalculator([&](frmcldjjs& f) {
    auto& g = f.QuarryGrid();
    ASSERT_EQ(5, g.Rows());
    EXPECT_EQ("190,中砂", g.TextMatrix(0, sq::FirstPair + 2));
    EXPECT_EQ("", g.TextMatrix(2, sq::FirstPair + 2)) << "a zero shows empty";
    EXPECT_EQ("15.5", g.TextMatrix(3, sq::QuarryPrice));
    f.Command2_Click();
  });
  EXPECT_EQ("1,20401,1,块石,230,m3,11.5,1.5,,, 1, .5, 190, 0", p.SelfQuarriedLines[1]);
}

TEST_F(MaterialCalculatorTest, EstimateProjectsTakeQuarryQuotasFromTheEstimateLibrary) {
  app().pub.InvestmentType = "概算项目";
  WithCalculator([&](frmcldjjs& f) {
    ShowTab(f, 1);
    EXPECT_EQ("建概定额", f.TreeView1.Nodes(1).Text());
    ASSERT_EQ(3, f.TreeView1.Count());
    f.TreeView1.NodeClick(f.TreeView1.Nodes(3));
    ASSERT_EQ(1, f.List1.ListCount());
    Choose(f, 230);
    f.QuarryGrid().SetRowCol(2, 1);
    f.List1.SetListIndex(0);
    f.List1.DblClick();
    EXPECT_EQ("0.6", f.QuarryGrid().TextMatrix(2, sq::FirstPair));
    EXPECT_EQ("13.8", f.QuarryGrid().TextMatrix(2, sq::QuarryPrice));  // 12 + 15 % of 12
  });
}

TEST_F(MaterialCalculatorTest, AQuotaWithAnUnpricedResourceStoresAndCloses) {
  WithCalculator([&](frmcldjjs& f) {
    ShowTab(f, 1);
    f.TreeView1.NodeClick(f.TreeView1.Nodes(6));
    Choose(f, 230);
    f.QuarryGrid().SetRowCol(2, 1);
    f.List1.SetListIndex(2);  // uses water, priced 0
    f.List1.DblClick();
    EXPECT_FALSE(f.IsLoaded());
  });
  EXPECT_EQ(
      "需要新的人工、材料或机械单价。\n请点击预算单价中“用到项”按钮；\n填入新增的单价后，再进行自采"
      "材料的计算。",
      host_.Messages().back().prompt);
  EXPECT_NE(0, vb::InStr(app().pub.SelfQuarriedLines[1], "20403"));
  EXPECT_EQ(1, app().pub.ProjectModified);
}

TEST_F(MaterialCalculatorTest, EscClosesWithoutStoring) {
  WithCalculator([&](frmcldjjs& f) {
    Choose(f, 190);
    int key = 27;
    f.KeyPress(key);
    EXPECT_FALSE(f.IsLoaded());
  });
  EXPECT_TRUE(app().pub.MaterialPriceRecord[190].empty());
  EXPECT_EQ(0, app().pub.ProjectModified);
}

TEST_F(MaterialCalculatorTest, EveryRecordOpensAsItWasSaved) {
  WithCalculator([&](frmcldjjs& f) {
    Choose(f, 190);
    Choose(f, 230);
    auto& d = f.DeliveredGrid();
    Edit(d, 2, dlv::OriginalPrice, "45");
    Edit(d, 3, dlv::OriginalPrice, "50");
    Edit(d, 2, dlv::Supply, "甲,地");
    Edit(d, 2, dlv::Transport, "汽车|");
    ClickRow(d, 2);
    const char* cells[] = {"甲地-工地", "汽车", "0.5", "30", "2.5", "2", "3", "10", "1"};
    for (int c = 0; c < 9; ++c) Edit(f.FreightGrid(), 1, 1 + c, cells[c]);
    Edit(f.SupplyGrid(), 1, 1, "甲厂");
    Edit(f.SupplyGrid(), 1, 2, "50");
    Edit(f.SupplyGrid(), 1, 3, "1");
    ShowTab(f, 1);
    Choose(f, 230);
    f.TreeView1.NodeClick(f.TreeView1.Nodes(6));
    f.QuarryGrid().SetRowCol(2, 1);
    f.List1.SetListIndex(0);
    f.List1.DblClick();
    ShowTab(f, 0);
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command4_Click();
    f.Command2_Click();
  });
  auto& p = app().pub;
  ASSERT_FALSE(p.MaterialPriceRecord[190].empty());
  ASSERT_FALSE(p.SelfQuarriedLines[1].empty());
  // Prices of 0 leave a material out of the file with its record: these have prices.
  ASSERT_NE(0, p.ResourceBudgetPrice[230]);
  std::vector<std::string> first;
  ASSERT_TRUE(projectfile::WriteLines(app(), first).ok);

  ui::ScriptedHost otherHost;
  App other(otherHost);
  ApplyStartupDefaults(other.pub);
  ResetProjectVariables(other.pub);
  other.MainSheet().SetRows(2);
  ASSERT_TRUE(projectfile::ReadLines(other, first, {}, "p.qel").ok());
  const auto& q = other.pub;
  for (int c : {190, 230}) {
    EXPECT_EQ(p.MaterialPriceRecord[c], q.MaterialPriceRecord[c]) << c;
    EXPECT_EQ(p.FreightLines[c], q.FreightLines[c]) << c;
    EXPECT_EQ(p.OriginalPriceLines[c], q.OriginalPriceLines[c]) << c;
  }
  EXPECT_EQ("190,甲地-工地,汽车,0.5,30,2.5,2,3,10,1", q.FreightLines[190]);
  EXPECT_EQ("190,甲厂,50,1", q.OriginalPriceLines[190]);
  EXPECT_EQ(p.SelfQuarriedLines[1], q.SelfQuarriedLines[1]);
  EXPECT_EQ(p.SelfQuarriedParameter, q.SelfQuarriedParameter);
  std::vector<std::string> second;
  ASSERT_TRUE(projectfile::WriteLines(other, second).ok);
  for (const char* marker : {"[4000", "[6000", "[6100", "[6200"})
    EXPECT_EQ(Section(first, marker), Section(second, marker)) << marker;
}

// The demonstration inputs of the example budget work out to the prices it
// carries, so that opening the calculator and confirming changes nothing.
class ShippedCalculatorData : public ProjectFixture {};

TEST_F(ShippedCalculatorData, ExampleInputsReproduceTheExamplePrices) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(Drglj(app()));
  app().pub.ProjectFilePath = (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel").string();
  ASSERT_TRUE(main().Qddkwj());
  auto& p = app().pub;
  ASSERT_FALSE(p.MaterialPriceRecord[350].empty());
  ASSERT_FALSE(p.FreightLines[350].empty());
  ASSERT_FALSE(p.OriginalPriceLines[285].empty());
  ASSERT_FALSE(p.SelfQuarriedLines[1].empty());
  const std::string freight = p.FreightLines[350], supply = p.OriginalPriceLines[285];
  const std::string quarry = p.SelfQuarriedLines[1];
  frmysdj& w = app().Frmysdj();
  host_.Load(w);
  p.ProjectModified = 0;
  host_.OnModal("frmcldjjs", [&](ui::Form& form) {
    auto& f = static_cast<frmcldjjs&>(form);
    auto& g = f.DeliveredGrid();
    f.Bg1yd();
    int materials = 0;
    for (int r = 2; r < g.Rows() - 1; ++r, ++materials) {
      const int code = vb::CInt16(vb::Val(g.TextMatrix(r, dlv::Code)));
      EXPECT_EQ(PlainNumber(p.ResourceBudgetPrice[code]), g.TextMatrix(r, dlv::BudgetPrice))
          << code;
    }
    EXPECT_GE(materials, 2);
    const int sand = RowOfCode(g, 350), cement = RowOfCode(g, 285);
    ASSERT_GT(sand, 0);
    ASSERT_GT(cement, 0);
    const std::string rate = g.TextMatrix(sand, dlv::Rate),
                      original = g.TextMatrix(cement, dlv::OriginalPrice);
    g.SetRowCol(sand, 1);
    g.Click();
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command6_Click();
    EXPECT_EQ(rate, g.TextMatrix(sand, dlv::Rate));
    g.SetRowCol(cement, 1);
    g.Click();
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command9_Click();
    EXPECT_EQ(original, g.TextMatrix(cement, dlv::OriginalPrice));
    EXPECT_EQ("8.06", f.QuarryGrid().TextMatrix(2, sq::QuarryPrice));
    // Every bought material of the example has its standard line (not the
    // mixes, nor electricity, water and compressed air).
    f.SSTab1.SetTab(0);
    for (int i = 0; i < f.Combo1.ListCount(); ++i) {
      const double code = vb::Val(f.Combo1.List(i));
      if (code >= 550 || code == 41 || code == 186 || code == 279) continue;
      f.Combo1.SetListIndex(i);
      const int r = RowOfCode(g, vb::CInt16(vb::Val(f.Combo1.List(i))));
      ASSERT_GT(r, 0) << f.Combo1.List(i);
      EXPECT_NE("", g.TextMatrix(r, dlv::GrossWeight)) << f.Combo1.List(i);
    }
  });
  w.Command9.Click();
  EXPECT_EQ(freight, p.FreightLines[350]);
  EXPECT_EQ(supply, p.OriginalPriceLines[285]);
  EXPECT_EQ(quarry, p.SelfQuarriedLines[1]);
  // Closed without 确定; the freight and supply rows stored on the way are unchanged.
  EXPECT_EQ(0, p.ProjectModified);
  EXPECT_TRUE(host_.ScriptUsedUp());
}

}  // namespace
