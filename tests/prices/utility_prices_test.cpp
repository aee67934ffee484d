// The utility price calculator over the price window: the three prices, the
// machines' shift costs, storing and restoring the inputs.

#include "prices/frmfsd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/frmzhuct.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "prices/frmrgysdj.h"
#include "prices/frmysdj.h"
#include "project/project_file.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"

namespace {

using namespace prices;

struct Edit {
  int row, col;
  const char* text;
};

// Types `text` into a cell as the person does: the cell becomes current,
// then the edit ends.
void Type(ui::Grid& g, int row, int col, const std::string& text) {
  g.SetRowCol(row, col);
  g.SetTextMatrix(row, col, text);
  g.AfterEdit(row, col);
}

class UtilityPricesTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    auto& p = app().pub;
    p.FixedCostFactor = 1;
    Resource(1, "甲类工", 26.4);
    Resource(6, "机上人工", 26.4);
    Resource(41, "电", 0.8);
    Resource(165, "柴油", 5);
    Resource(186, "水", 2);
    Resource(279, "风", 0.2);
    Resource(1101, "200kW柴油发电机组", 0);
    Resource(6001, "9m3/min电动空压机", 0);
    Resource(6006, "离心水泵", 0);
    Resource(6007, "潜水泵", 0);
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable,
          {"1101,100,6,2,165,50", "6001,50,6,1,41,100", "6006,20,6,1,41,10", "6007,10,6,1,41,5"});
    Write(kMixTableFile, {});
    for (int c : {1, 6, 41, 165, 186, 279}) p.ResourceUsed[c] = static_cast<int16_t>(c);
    window_ = &app().Frmysdj();
    host_.Load(*window_);
    p.ProjectModified = 0;
  }
  void Resource(int c, const char* name, double price) {
    auto& p = app().pub;
    p.ResourceExists[c] = static_cast<int16_t>(c);
    p.ResourceName[c] = name;
    p.ResourceUnit[c] = "单位";
    p.ResourceBudgetPrice[c] = price;
  }
  // Opens the calculator from its button and runs `steps` while it shows.
  void WithCalculator(std::function<void(frmfsd&)> steps) {
    bool ran = false;
    host_.OnModal("frmfsd", [&](ui::Form& form) {
      ran = true;
      steps(static_cast<frmfsd&>(form));
    });
    window_->Command17.Click();
    EXPECT_TRUE(ran);
  }
  std::string PriceCell(int code) {
    auto& g = window_->MaterialPriceGrid();
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, mat::Code)) == code) return g.TextMatrix(r, mat::BudgetPrice);
    ADD_FAILURE() << "no row for " << code;
    return {};
  }
  frmysdj* window_ = nullptr;
};

TEST(UtilityRounding, ThreeDecimalsForPricesAndCentsForShiftCosts) {
  struct Case {
    double x, price, cost;
  };
  const Case cases[] = {
      {0.7954, 0.795, 0.8}, {0.7955, 0.796, 0.8},       {4.4393, 4.439, 4.44},
      {12.5, 12.5, 12.5},   {402.805, 402.805, 402.81}, {-1.2345, -1.234, -1.23},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.price, RoundUtilityPrice(c.x)) << c.x;
    EXPECT_DOUBLE_EQ(c.cost, RoundShiftCost(c.x)) << c.x;
  }
}

TEST_F(UtilityPricesTest, ElectricityWorkedExamples) {
  struct Case {
    const char* what;
    std::vector<Edit> edits;
    const char *gridPrice, *dieselPrice, *gridShare, *dieselShare, *price;
  };
  const Case cases[] = {
      {"defaults", {}, "0.795", "0", "100", "0", "0.795"},
      {"generator 500, capacity 200",
       {{7, 3, "500"}, {9, 3, "200"}},
       "0.795",
       "4.439",
       "100",
       "0",
       "0.795"},
      {"share 70 of grid power",
       {{7, 3, "500"}, {9, 3, "200"}, {1, 4, "70"}},
       "0.795",
       "4.439",
       "70",
       "30",
       "1.889"},
      {"70 typed as the diesel share",
       {{7, 3, "500"}, {9, 3, "200"}, {6, 4, "70"}},
       "0.795",
       "4.439",
       "30",
       "70",
       "3.346"},
      {"a spare row adds to the diesel price",
       {{7, 3, "500"}, {9, 3, "200"}, {15, 3, "0.1"}},
       "0.795",
       "4.539",
       "100",
       "0",
       "0.795"},
      {"no capacity, no diesel price", {{7, 3, "500"}}, "0.795", "0", "100", "0", "0.795"},
      // Rates of 0 % are real rates: the price rests on the other factors.
      {"own-use rate 0",
       {{7, 3, "500"}, {9, 3, "200"}, {11, 3, "0"}},
       "0.795",
       "4.221",
       "100",
       "0",
       "0.795"},
      {"diesel loss rate 0",
       {{7, 3, "500"}, {9, 3, "200"}, {12, 3, "0"}},
       "0.795",
       "4.177",
       "100",
       "0",
       "0.795"},
      {"own-use rate 100 divides by nothing",
       {{7, 3, "500"}, {9, 3, "200"}, {11, 3, "100"}},
       "0.795",
       "0",
       "100",
       "0",
       "0.795"},
      {"line loss 100 keeps the grid price", {{3, 3, "100"}}, "0.795", "0", "100", "0", "0.795"},
  };
  for (const Case& c : cases) {
    WithCalculator([&](frmfsd& f) {
      auto& g = f.ElectricityGrid();
      for (const Edit& e : c.edits) Type(g, e.row, e.col, e.text);
      EXPECT_EQ(c.gridPrice, g.TextMatrix(1, 3)) << c.what;
      EXPECT_EQ(c.dieselPrice, g.TextMatrix(6, 3)) << c.what;
      EXPECT_EQ(c.gridShare, g.TextMatrix(1, 4)) << c.what;
      EXPECT_EQ(c.dieselShare, g.TextMatrix(6, 4)) << c.what;
      EXPECT_EQ(c.price, g.TextMatrix(17, 3)) << c.what;
      f.Command2_Click();
    });
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(UtilityPricesTest, PumpAndCoolingWaterExcludeEachOther) {
  WithCalculator([&](frmfsd& f) {
    auto& g = f.ElectricityGrid();
    Type(g, 8, 5, "6006, 离心水泵");
    EXPECT_EQ("54.4", g.TextMatrix(8, 3));  // 20 + 26.4 + 10 x 0.8
    Type(g, 13, 3, "0.05");
    EXPECT_EQ("", g.TextMatrix(8, 3));
    EXPECT_EQ("", g.TextMatrix(8, 5));
    Type(g, 8, 3, "30");
    EXPECT_EQ("", g.TextMatrix(13, 3));
    EXPECT_EQ("30", g.TextMatrix(8, 3));
    f.Command2_Click();
  });
}

TEST_F(UtilityPricesTest, GeneratorChoiceCostsItAndFillsOnlyAnEmptyCapacity) {
  struct Case {
    const char* typedCapacity;
    const char* capacity;
  };
  const Case cases[] = {{"", "200"}, {"150", "150"}};
  for (const Case& c : cases) {
    WithCalculator([&](frmfsd& f) {
      auto& g = f.ElectricityGrid();
      Type(g, 9, 3, c.typedCapacity);
      Type(g, 7, 5, "1101, 200kW柴油发电机组");
      EXPECT_EQ("402.8", g.TextMatrix(7, 3));  // 100 + 2 x 26.4 + 50 x 5
      EXPECT_EQ(c.capacity, g.TextMatrix(9, 3));
      EXPECT_NE("0", g.TextMatrix(6, 3));
      Type(g, 7, 5, "0, 不计本机械费用");
      EXPECT_EQ("", g.TextMatrix(7, 5));
      EXPECT_EQ("", g.TextMatrix(7, 3));
      EXPECT_EQ("0", g.TextMatrix(6, 3));
      f.Command2_Click();
    });
  }
}

TEST_F(UtilityPricesTest, WaterAndAirWorkedExamples) {
  struct Case {
    const char* what;
    int grid;  // 2 water, 3 air
    std::vector<Edit> edits;
    const char *total, *pointPrice, *price;
  };
  const Case cases[] = {
      {"water defaults", 2, {}, "0", "0", "0"},
      {"pumps 300, capacity 50",
       2,
       {{2, 3, "200"}, {3, 3, "100"}, {8, 3, "50"}},
       "300",
       "1.272",
       "0"},
      {"the point price entered",
       2,
       {{2, 3, "200"}, {3, 3, "100"}, {8, 3, "50"}, {13, 3, "1.272"}},
       "300",
       "1.272",
       "1.272"},
      {"two intake points",
       2,
       {{13, 3, "0.4"}, {14, 3, "0.3"}, {13, 4, "60"}, {14, 4, "40"}},
       "0",
       "0",
       "0.36"},
      {"capacity 0 keeps the point price", 2, {{2, 3, "300"}}, "300", "0", "0"},
      {"air defaults", 3, {}, "0", "0", "0"},
      {"compressors 800, pumps 100, capacity 20",
       3,
       {{2, 3, "800"}, {5, 3, "100"}, {8, 3, "20"}},
       "800",
       "0.165",
       "0"},
      {"pumps without compressors", 3, {{5, 3, "100"}, {8, 3, "20"}}, "0", "0", "0"},
      {"two supply points",
       3,
       {{13, 3, "0.4"}, {14, 3, "0.3"}, {13, 4, "60"}, {14, 4, "40"}},
       "0",
       "0",
       "0.36"},
  };
  for (const Case& c : cases) {
    WithCalculator([&](frmfsd& f) {
      auto& g = c.grid == 2 ? f.WaterGrid() : f.AirGrid();
      for (const Edit& e : c.edits) Type(g, e.row, e.col, e.text);
      EXPECT_EQ(c.total, g.TextMatrix(1, 3)) << c.what;
      EXPECT_EQ(c.pointPrice, g.TextMatrix(12, 3)) << c.what;
      EXPECT_EQ(c.price, g.TextMatrix(17, 3)) << c.what;
      f.Command2_Click();
    });
  }
}

TEST_F(UtilityPricesTest, WaterAndAirMachinesAreCostedFromTheTable) {
  WithCalculator([&](frmfsd& f) {
    auto& w = f.WaterGrid();
    Type(w, 2, 5, "6006, 离心水泵");
    Type(w, 3, 5, "6007, 潜水泵");
    EXPECT_EQ("54.4", w.TextMatrix(2, 3));
    EXPECT_EQ("40.4", w.TextMatrix(3, 3));  // 10 + 26.4 + 5 x 0.8
    EXPECT_EQ("94.8", w.TextMatrix(1, 3));
    Type(w, 4, 5, "6020");  // not in the table
    EXPECT_EQ("0", w.TextMatrix(4, 3));
    Type(w, 3, 5, "0, 不计本机械费用");
    EXPECT_EQ("54.4", w.TextMatrix(1, 3));

    auto& a = f.AirGrid();
    Type(a, 2, 5, "6001, 9m3/min电动空压机");
    EXPECT_EQ("156.4", a.TextMatrix(2, 3));  // 50 + 26.4 + 100 x 0.8
    EXPECT_EQ("9", a.TextMatrix(8, 3));      // from the compressor's name
    Type(a, 8, 3, "12");
    Type(a, 3, 5, "6001, 9m3/min电动空压机");
    EXPECT_EQ("12", a.TextMatrix(8, 3));  // a typed capacity stays
    f.Command2_Click();
  });
}

// A machine table line with a figure no Double holds: choosing the machine
// names the figure, where the quiet refresh used to stop without a word.
TEST_F(UtilityPricesTest, AMachineFigureNoDoubleHoldsIsNamed) {
  Write(quota::kMachineTable, {"6006,20,6,1,41,1e999", "6007,2d555,6,1,41,5"});
  WithCalculator([&](frmfsd& f) {
    auto& w = f.WaterGrid();
    Type(w, 2, 5, "6006, 离心水泵");
    Type(w, 3, 5, "6007, 潜水泵");
    EXPECT_EQ("", w.TextMatrix(2, 3));
    EXPECT_EQ("", w.TextMatrix(3, 3));
    f.Command2_Click();
  });
  // Each refresh of the grid's machines says it again.
  ASSERT_EQ(3u, host_.Messages().size());
  EXPECT_EQ("机械台班数据出错,机械代号为\r\n6006\r\n代号41的数量超出了允许的范围,请再试试",
            host_.Messages()[0].prompt);
  EXPECT_EQ(host_.Messages()[0].prompt, host_.Messages()[1].prompt);
  EXPECT_EQ("机械台班数据出错,机械代号为\r\n6007\r\n一类费用超出了允许的范围,请再试试",
            host_.Messages()[2].prompt);
  EXPECT_EQ("问题提示", host_.Messages()[0].title);
}

TEST_F(UtilityPricesTest, MachineCellsOfferTheirRangeAndOnlyInputsAreEditable) {
  WithCalculator([&](frmfsd& f) {
    EXPECT_EQ("|0, 不计本机械费用|1101, 200kW柴油发电机组", f.MachineList(1100, 1120));
    EXPECT_EQ("|0, 不计本机械费用|6006, 离心水泵|6007, 潜水泵", f.MachineList(6006, 6022));
    EXPECT_EQ("|0, 不计本机械费用", f.MachineList(6008, 6022));
    struct Case {
      int grid, row, col;
      bool editable;
      const char* list;
    };
    const Case cases[] = {
        {1, 2, 3, true, ""},
        {1, 1, 3, false, ""},
        {1, 17, 3, false, ""},
        {1, 6, 4, true, ""},
        {1, 2, 4, false, ""},
        {1, 7, 5, true, "|0, 不计本机械费用|1101, 200kW柴油发电机组"},
        {1, 9, 5, false, ""},
        {2, 7, 3, false, ""},
        {2, 12, 3, false, ""},
        {2, 13, 4, true, ""},
        {2, 6, 5, true, "|0, 不计本机械费用|6006, 离心水泵|6007, 潜水泵"},
        {3, 4, 3, false, ""},
        {3, 4, 5, false, ""},
        {3, 3, 5, true, "|0, 不计本机械费用|6001, 9m3/min电动空压机"},
    };
    ui::GridControl* grids[] = {&f.VSFlexGrid1, &f.VSFlexGrid2, &f.VSFlexGrid3};
    for (const Case& c : cases) {
      ui::Grid& g = grids[c.grid - 1]->grid;
      g.SetRowCol(c.row, c.col);
      EXPECT_EQ(c.editable, g.Editable()) << c.grid << ":" << c.row << "," << c.col;
      EXPECT_EQ(c.list, g.ComboList()) << c.grid << ":" << c.row << "," << c.col;
    }
    f.Command2_Click();
  });
}

TEST_F(UtilityPricesTest, OkStoresTheInputsAndHandsThePricesToThePriceWindow) {
  WithCalculator([&](frmfsd& f) {
    EXPECT_FALSE(f.SSTab1.TabVisible(3));
    EXPECT_EQ(0, f.SSTab1.Tab());
    f.Command1_Click();
  });
  auto& p = app().pub;
  EXPECT_EQ(".795,.688,5,6,.025,0,0,0,0,.64,5,6,.04,.025,0,0,.795,100,0", p.UtilityInputs[1]);
  EXPECT_EQ("0,0", p.UtilityInputs[2]);
  EXPECT_EQ("", p.UtilityInputs[3]);
  EXPECT_EQ("0,0,0,0,0,0,0,0,.64,6,.025,0,0,0,0,0,0,100,0,0,0", p.UtilityInputs[4]);
  EXPECT_EQ("0,0,0,0,0", p.UtilityInputs[5]);
  EXPECT_EQ("0,0,0,0,0,0,0,0,.64,10,.0025,0,0,0,0,0,0,100,0,0,0", p.UtilityInputs[7]);
  EXPECT_EQ("0,0,0,0,0", p.UtilityInputs[8]);
  EXPECT_DOUBLE_EQ(0.795, p.ResourceBudgetPrice[41]);
  EXPECT_EQ("0.795", PriceCell(41));
  // A result of 0 leaves the old price; the code is still used.
  EXPECT_DOUBLE_EQ(2, p.ResourceBudgetPrice[186]);
  EXPECT_DOUBLE_EQ(0.2, p.ResourceBudgetPrice[279]);
  EXPECT_EQ(279, p.ResourceUsed[279]);
  EXPECT_EQ(1, p.ProjectModified);
  EXPECT_FALSE(app().Frmfsd().IsLoaded());
}

TEST_F(UtilityPricesTest, ReopeningRestoresEveryInputAndRecostsTheMachines) {
  WithCalculator([&](frmfsd& f) {
    auto& e = f.ElectricityGrid();
    Type(e, 7, 5, "1101, 200kW柴油发电机组");
    Type(e, 1, 4, "70");
    Type(e, 11, 3, "");
    auto& w = f.WaterGrid();
    Type(w, 2, 5, "6006, 离心水泵");
    Type(w, 8, 3, "50");
    Type(w, 13, 3, "0.4");
    f.Command1_Click();
  });
  EXPECT_DOUBLE_EQ(1.581, app().pub.ResourceBudgetPrice[41]);  // 70 % grid power, 30 % diesel
  app().pub.ResourceBudgetPrice[165] = 6;  // shift costs follow the current prices
  WithCalculator([&](frmfsd& f) {
    auto& e = f.ElectricityGrid();
    EXPECT_EQ("1101, 200kW柴油发电机组", e.TextMatrix(7, 5));
    EXPECT_EQ("452.8", e.TextMatrix(7, 3));
    EXPECT_EQ("200", e.TextMatrix(9, 3));
    EXPECT_EQ("", e.TextMatrix(11, 3));  // an input of 0 comes back empty
    EXPECT_EQ("70", e.TextMatrix(1, 4));
    EXPECT_EQ("30", e.TextMatrix(6, 4));
    EXPECT_EQ("0.688", e.TextMatrix(2, 3));
    auto& w = f.WaterGrid();
    EXPECT_EQ("6006, 离心水泵", w.TextMatrix(2, 5));
    EXPECT_EQ("62.21", w.TextMatrix(2, 3));  // at the electricity price confirmed last
    EXPECT_EQ("0", w.TextMatrix(14, 4));     // a share of 0 reads 0
    EXPECT_EQ("0.4", w.TextMatrix(17, 3));
    f.Command2_Click();
  });
}

TEST_F(UtilityPricesTest, LeavingTheElectricityTabPricesElectricityAtOnce) {
  WithCalculator([&](frmfsd& f) {
    Type(f.ElectricityGrid(), 2, 3, "0.7");
    f.SSTab1.ClickTab(1);
    EXPECT_DOUBLE_EQ(0.809, app().pub.ResourceBudgetPrice[41]);
    int esc = 27;
    f.Form_KeyPress(esc);
  });
  // Cancel keeps the price the pumps were costed with, and says the project changed.
  EXPECT_DOUBLE_EQ(0.809, app().pub.ResourceBudgetPrice[41]);
  EXPECT_EQ(1, app().pub.ProjectModified);
  EXPECT_EQ("", app().pub.UtilityInputs[1]);
  EXPECT_EQ("0.8", PriceCell(41));
}

TEST_F(UtilityPricesTest, AMachineNeedingNewPricesStoresAndCloses) {
  app().pub.ResourceUsed[165] = 0;
  WithCalculator([&](frmfsd& f) {
    Type(f.ElectricityGrid(), 7, 5, "1101, 200kW柴油发电机组");
    EXPECT_FALSE(f.IsLoaded());
  });
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ(
      "需要新的人工或材料单价。\r\n请点击预算单价中“用到项”按钮；\r\n填入新增的单价后，再进行风水电"
      "价格的计算。",
      host_.Messages()[0].prompt);
  EXPECT_EQ("问题提示", host_.Messages()[0].title);
  EXPECT_EQ(165, app().pub.ResourceUsed[165]);
  EXPECT_EQ("1101,0", app().pub.UtilityInputs[2]);
}

TEST_F(UtilityPricesTest, AFailedOkStoresNothingAndSaysSo) {
  auto& p = app().pub;
  p.UtilityInputs[1] = ".8,.688,5,6,.025,0,0,0,0,.64,5,6,.04,.025,0,0,.8,100,0";
  p.UtilityInputs[4] = "stored";
  std::string row;
  WithCalculator([&](frmfsd& f) {
    // A value beyond any number the fields can hold: named.
    f.WaterGrid().SetTextMatrix(15, 3, "1e999");
    row = vb::Trim(f.WaterGrid().TextMatrix(15, 1));
    f.Command1_Click();
    EXPECT_TRUE(f.IsLoaded());
    f.Command2_Click();
  });
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ(row + "的数值超出了允许的范围，请重新输入。", host_.Messages()[0].prompt);
  EXPECT_EQ("stored", p.UtilityInputs[4]);
  EXPECT_EQ(".8,.688,5,6,.025,0,0,0,0,.64,5,6,.04,.025,0,0,.8,100,0", p.UtilityInputs[1]);
  EXPECT_DOUBLE_EQ(0.8, p.ResourceBudgetPrice[41]);
  EXPECT_EQ(0, p.ProjectModified);
}

TEST_F(UtilityPricesTest, StoredInputsGoThroughSaveAndOpenByteForByte) {
  WithCalculator([&](frmfsd& f) {
    Type(f.ElectricityGrid(), 7, 5, "1101, 200kW柴油发电机组");
    Type(f.AirGrid(), 2, 5, "6001, 9m3/min电动空压机");
    Type(f.AirGrid(), 13, 3, "0.165");
    f.Command1_Click();
  });
  std::vector<std::string> first;
  ASSERT_TRUE(projectfile::WriteLines(app(), first).ok);
  App again(host_);
  ApplyStartupDefaults(again.pub);
  ResetProjectVariables(again.pub);
  projectfile::ReadOptions o;
  ASSERT_TRUE(projectfile::ReadLines(again, first, o, "p.qel").ok());
  for (int k = 1; k <= 20; ++k)
    EXPECT_EQ(app().pub.UtilityInputs[k], again.pub.UtilityInputs[k]) << k;
  EXPECT_EQ("1101,0", again.pub.UtilityInputs[2]);
  EXPECT_EQ("6001,0,0,0,0", again.pub.UtilityInputs[8]);
  std::vector<std::string> second;
  ASSERT_TRUE(projectfile::WriteLines(again, second).ok);
  EXPECT_EQ(first, second);
}

// The example project keeps the inputs its utility and labour prices come
// from: the calculators give those prices again, and confirming them
// unchanged leaves the project as it was.
class ExampleCalculatorsTest : public ProjectFixture {};

TEST_F(ExampleCalculatorsTest, StoredInputsGiveTheExamplesPrices) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(Drglj(app()));
  auto& p = app().pub;
  p.ProjectFilePath = (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel").string();
  ASSERT_TRUE(main().Qddkwj());
  const auto inputs = p.UtilityInputs;
  const std::string labour = p.LabourPriceText;
  ASSERT_FALSE(labour.empty());
  frmysdj& window = app().Frmysdj();
  host_.Load(window);
  p.ProjectModified = 0;
  host_.OnModal("frmfsd", [](ui::Form& form) {
    auto& f = static_cast<frmfsd&>(form);
    EXPECT_EQ("0.95", f.ElectricityGrid().TextMatrix(17, 3));
    EXPECT_EQ("0.95", f.WaterGrid().TextMatrix(12, 3));
    EXPECT_EQ("0.95", f.WaterGrid().TextMatrix(17, 3));
    EXPECT_EQ("0.17", f.AirGrid().TextMatrix(17, 3));
    f.Command1_Click();
  });
  window.Command17.Click();
  host_.OnModal("frmrgysdj", [](ui::Form& form) {
    auto& f = static_cast<frmrgysdj&>(form);
    EXPECT_EQ("26.4", f.Grid().TextMatrix(18, 3));
    EXPECT_EQ("15.89", f.Grid().TextMatrix(18, 4));
    f.Command1_Click();
  });
  window.Command10.Click();
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(inputs[k], p.UtilityInputs[k]) << k;
  EXPECT_EQ(labour, p.LabourPriceText);
  EXPECT_DOUBLE_EQ(0.95, p.ResourceBudgetPrice[41]);
  EXPECT_DOUBLE_EQ(0.17, p.ResourceBudgetPrice[279]);
  EXPECT_EQ(0, p.ProjectModified);
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
