// The used-resource screening and the calculation driver around it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/calc_driver.h"
#include "project/calc_screening.h"
#include "project/resource_catalogue.h"
#include "project_fixture.h"
#include "quota/quota_library.h"
#include "quota/supplementary_files.h"

namespace {

class CalcScreeningTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    auto& p = app().pub;
    p.NewFeeRate = p.ProfitRate = p.TaxRate = 0;
    for (int c = 1; c <= 10000; ++c) p.ResourceExists[c] = static_cast<int16_t>(c);
    // Labour with a price, so that the defaults stay out of the way.
    for (int c : {1, 2, 6}) p.ResourceBudgetPrice[c] = 20;
    sheet().SetCols(MainSheet::ColumnCount);
    sheet().SetRows(1);
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {});
    Write(kMixTableFile, {});
  }

  int AddRow(std::initializer_list<std::pair<int, std::string>> cells) {
    const int r = sheet().Rows();
    sheet().SetRows(r + 1);
    for (const auto& [c, text] : cells) sheet().SetTextMatrix(r, c, text);
    return r;
  }
  void Use(int code) { app().pub.ResourceUsed[code] = static_cast<int16_t>(code); }
  double Price(int code) { return app().pub.ResourceBudgetPrice[code]; }
  void SetPrice(int code, double price) { app().pub.ResourceBudgetPrice[code] = price; }
  bool Used(int code) { return app().pub.ResourceUsed[code] != 0; }
  template <class T>
  static auto Table(const T& t) {
    return std::vector<std::decay_t<decltype(*t.begin())>>(t.begin(), t.end());
  }
};

TEST_F(CalcScreeningTest, MixesArePricedFromTheirComponents) {
  Write(kMixTableFile, {"555,M10砂浆,10,2,-1", "560,C10混凝土,10,1,11,0.5,12,0,-1,13,9",
                        "563,C25混凝土,-5,3,10,1,-1"});
  SetPrice(10, 1.234);
  SetPrice(11, 2);
  SetPrice(13, 100);
  SetPrice(561, 7.5);
  SetPrice(920, 3);
  for (int m : {555, 560, 561, 563}) Use(m);
  app().pub.MixComposition[920 - 550] = "920,自拌,11,4,-1";
  Use(920);
  calc::ScreenCompositions(app());
  EXPECT_DOUBLE_EQ(2.23, Price(560));  // 1.234 + 1, to the cent
  // The whole mix range is screened, not only 560 to 900.
  EXPECT_DOUBLE_EQ(2.47, Price(555));
  EXPECT_DOUBLE_EQ(8, Price(920));
  EXPECT_DOUBLE_EQ(7.5, Price(561));   // no line: keeps its price
  EXPECT_DOUBLE_EQ(1.23, Price(563));  // a negative code other than -1 is passed over
  EXPECT_TRUE(Used(10) && Used(11));
  EXPECT_TRUE(Used(12));   // quantity 0: marked, adds nothing
  EXPECT_FALSE(Used(13));  // after the end mark
  EXPECT_EQ("560,C10混凝土,10,1,11,0.5,12,0,-1,13,9", app().pub.MixComposition[10]);
}

TEST_F(CalcScreeningTest, MachinesArePricedFromTheirShifts) {
  Write(quota::kSupplementaryMachineFile, {"1002,50,1,1,-1"});
  Write(quota::kMachineTable, {"1001,100,1,2,278,3", "1002,999,1,1"});
  auto& p = app().pub;
  p.FixedCostFactor = 1.2;
  SetPrice(1, 0);
  SetPrice(278, 5);
  p.MachineFirstClassCost[1] = 0.5;  // road fee and vehicle tax of 1001
  SetPrice(1003, 80);
  p.ResourceUnit[1004] = " 元";
  for (int m : {1001, 1002, 1003, 1004}) Use(m);
  calc::ScreenCompositions(app());
  // 100 x 1.2 + 2 x 26.4 (the labour default comes first) + 3 x 5 + 0.5.
  EXPECT_DOUBLE_EQ(188.3, Price(1001));
  EXPECT_DOUBLE_EQ(26.4, Price(1));
  // The user's own machines come first: 50 x 1.2 + 26.4.
  EXPECT_DOUBLE_EQ(86.4, Price(1002));
  // No composition anywhere: the price the user gave stays.
  EXPECT_DOUBLE_EQ(80, Price(1003));
  EXPECT_DOUBLE_EQ(1, Price(1004));
  EXPECT_TRUE(Used(278) && Used(1));
  EXPECT_EQ("1001,100,1,2,278,3", p.MachineComposition[1]);
  // A second screening gives the first one's figures.
  calc::ScreenCompositions(app());
  EXPECT_DOUBLE_EQ(188.3, Price(1001));
  EXPECT_DOUBLE_EQ(86.4, Price(1002));
}

TEST_F(CalcScreeningTest, AMachineTheCatalogueLacksTakesNoLineOfTheFiles) {
  // Blank and heading lines read 0, as does the missing machine's entry.
  Write(quota::kSupplementaryMachineFile, {"", "补充机械台班"});
  Write(quota::kMachineTable, {"机械台班费", "0,500,278,2", "1005,100,278,3"});
  auto& p = app().pub;
  p.ResourceExists[1005] = 0;
  p.ResourceExists[1006] = 0;
  p.MachineComposition[6] = "1006,100,278,3";
  SetPrice(1005, 80);
  SetPrice(1006, 70);
  SetPrice(278, 5);
  Use(1005);
  Use(1006);
  calc::ScreenCompositions(app());
  EXPECT_DOUBLE_EQ(80, Price(1005));
  EXPECT_DOUBLE_EQ(70, Price(1006));
  EXPECT_EQ(p.MachineComposition[5], "");
  EXPECT_FALSE(Used(278));
}

TEST_F(CalcScreeningTest, UtilitiesAndSelfQuarriedMaterialsMarkTheirCodes) {
  auto& p = app().pub;
  p.UtilityInputs[5] = "  水,1005,999,12000  ";
  p.SelfQuarriedLines[1] = "1,2,3,4,5,6,7,8,9,10,20,1,30,1,0,1,40";
  p.SelfQuarriedLines[3] = "1,2,3,4,5,6,7,8,9,10,50,1,0";
  calc::ScreenCompositions(app());
  for (int c : {1005, 41, 186, 279, 20, 30}) EXPECT_TRUE(Used(c)) << c;
  for (int c : {999, 40, 50}) EXPECT_FALSE(Used(c)) << c;
}

TEST_F(CalcScreeningTest, QuotaRowsLoadTheirCompositionAndRates) {
  Write(quota::Info(quota::Library::Budget).dataFile,
        {"10001,1,2,10,3,-1,99", "10002,11,(1.03),12,0,13,1,-1"});
  auto& p = app().pub;
  p.FeeRateTable(2, 1) = 4;
  p.FeeRateTable(2, 2) = 0;
  p.FeeRateTable(2, 3) = 5.5;
  const int loaded = AddRow({{MainSheet::QuotaNo, "10001"},
                             {MainSheet::FeeCategory, "2  石方工程"},
                             {MainSheet::QuotaSource, "预算"},
                             {MainSheet::MeasureRate, "9"}});
  const int references = AddRow({{MainSheet::QuotaNo, "10002"}, {MainSheet::QuotaSource, "预算"}});
  const int blanks = AddRow({{MainSheet::QuotaNo, "10001"}, {MainSheet::QuotaSource, " 预算"}});
  const int adjusted = AddRow({{MainSheet::QuotaNo, "10001"},
                               {MainSheet::AdjustState, "1"},
                               {MainSheet::QuotaSource, "预算"},
                               {MainSheet::QuotaData, "14,2,-1"}});
  const int missing = AddRow({{MainSheet::QuotaNo, "10009"}, {MainSheet::QuotaSource, "预算"}});
  Use(9000);
  calc::ScreenQuotaRows(app());
  EXPECT_EQ("10001,1,2,10,3,-1,99", Cell(loaded, MainSheet::QuotaData));
  EXPECT_EQ("4", Cell(loaded, MainSheet::MeasureRate));
  EXPECT_EQ("0", Cell(loaded, MainSheet::SiteRate));
  EXPECT_EQ("5.5", Cell(loaded, MainSheet::IndirectRate));
  EXPECT_EQ("", Cell(blanks, MainSheet::QuotaData));
  EXPECT_EQ("", Cell(missing, MainSheet::QuotaData));
  EXPECT_EQ("14,2,-1", Cell(adjusted, MainSheet::QuotaData));
  EXPECT_NE("", Cell(references, MainSheet::QuotaData));
  for (int c : {1, 10, 13, 14}) EXPECT_TRUE(Used(c)) << c;
  // Bracketed and zero quantities mark nothing; old marks are cleared.
  for (int c : {11, 12, 9000}) EXPECT_FALSE(Used(c)) << c;
}

TEST_F(CalcScreeningTest, FailuresEndTheScreeningWithTheirMessage) {
  std::string unterminated = "10002";
  for (int i = 0; i < 100; ++i) unterminated += ",1,1";
  struct Case {
    const char* name;
    const char* category;
    std::string data;
    bool markMix;
    const char* message;
  };
  const Case cases[] = {
      // Named with its fault: a composition the costing could not read.
      {"composition without its end", "", unterminated, false,
       "定额数据出错,定额号为\r\n定额10002\r\n第 2行：200个字段内没有结束标记-1\r\n"
       "请改正定额数据后再试试"},
      {"category out of range", "40", "10002,1,1,-1", false,
       "定额数据出错,定额号为\r\n10002\r\n第 2行请重新试试"},
      {"mix table missing", "", "10002,560,1,-1", true,
       "在筛选材料、机械代号及名称时出错\r\n\r\n请重新试试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet().SetRows(1);
    host_.ClearRecords();
    if (c.markMix) std::filesystem::remove(PathOf(kMixTableFile));
    app().pub.ResourcesScreened = 0;
    AddRow({{MainSheet::QuotaNo, "10001"}});
    AddRow({{MainSheet::QuotaNo, "10002"},
            {MainSheet::FeeCategory, c.category},
            {MainSheet::QuotaData, c.data}});
    main().StatusBar1.Panels(2).SetText("之前");
    EXPECT_FALSE(calc::Ysdjsx(app()));
    ASSERT_EQ(1u, host_.Messages().size());
    EXPECT_EQ(c.message, host_.Messages()[0].prompt);
    EXPECT_EQ("问题提示", host_.Messages()[0].title);
    EXPECT_EQ(0, app().pub.ResourcesScreened);
    EXPECT_FALSE(main().ProgressBar1.Visible());
    EXPECT_EQ("工料机筛选", main().StatusBar1.Panels(2).Text());
  }
}

// A screening that stops puts back what it changed before the stop: the
// marks a save writes prices by, the prices of mixes and machines, the
// compositions and rates it wrote into rows and tables.
TEST_F(CalcScreeningTest, AScreeningThatStopsLeavesWhatItFound) {
  struct Case {
    const char* what;
    std::string row;      // the composition of the row that stops it
    const char* machine;  // the project's line of machine 1002
    bool mixTable;
  };
  const Case cases[] = {
      {"a code no table holds", "10004,20000,1,-1", "", true},
      {"a machine figure no number holds", "10004,1002,1,-1", "1002,2d555,1,1", true},
      {"the mix table missing", "10004,560,1,-1", "", false},
  };
  Write(quota::Info(quota::Library::Budget).dataFile, {"10001,1,2,10,3,-1"});
  auto& p = app().pub;
  p.FeeRateTable(2, 1) = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sheet().SetRows(1);
    host_.ClearRecords();
    if (c.mixTable) {
      Write(kMixTableFile, {"560,C10混凝土,10,2,-1"});
    } else {
      std::filesystem::remove(PathOf(kMixTableFile));
    }
    for (int code = 1; code <= 10000; ++code) p.ResourceUsed[code] = 0;
    Use(77);
    Use(560);
    SetPrice(560, 9);
    SetPrice(1002, 8);
    SetPrice(10, 3);
    p.MixComposition[10].clear();
    p.MachineComposition[2] = c.machine;
    p.ResourcesScreened = 0;
    const int loaded = AddRow({{MainSheet::QuotaNo, "10001"},
                               {MainSheet::FeeCategory, "2  石方工程"},
                               {MainSheet::QuotaSource, "预算"},
                               {MainSheet::MeasureRate, "9"}});
    AddRow({{MainSheet::QuotaNo, "10004"},
            {MainSheet::QuotaSource, "企业"},
            {MainSheet::QuotaData, c.row}});
    const auto used = Table(p.ResourceUsed);
    const auto prices = Table(p.ResourceBudgetPrice);
    const auto kinds = Table(p.ResourceKindMark);
    const auto mixes = Table(p.MixComposition);
    const auto machines = Table(p.MachineComposition);

    EXPECT_FALSE(calc::Ysdjsx(app()));
    EXPECT_EQ(1u, host_.Messages().size());
    EXPECT_EQ(Table(p.ResourceUsed), used);
    EXPECT_EQ(Table(p.ResourceBudgetPrice), prices);
    EXPECT_EQ(Table(p.ResourceKindMark), kinds);
    EXPECT_EQ(Table(p.MixComposition), mixes);
    EXPECT_EQ(Table(p.MachineComposition), machines);
    EXPECT_EQ("", Cell(loaded, MainSheet::QuotaData));
    EXPECT_EQ("9", Cell(loaded, MainSheet::MeasureRate));
    EXPECT_EQ(0, p.ResourcesScreened);
  }
}

// What a save keeps prices for: every code the rows use, through their
// mixes and machines to the end, with the utility and self-quarried inputs,
// read without changing the project.
TEST_F(CalcScreeningTest, ResourcesInUseCloseOverWhatTheRowsBringIn) {
  Write(quota::Info(quota::Library::Budget).dataFile, {"10001,1,2,10,3,-1"});
  Write(kMixTableFile, {"560,C10混凝土,11,1,561,0.5,-1,12,1"});
  Write(quota::kMachineTable, {"1001,100,1,2,1003,1,278,0,-1"});
  auto& p = app().pub;
  p.MixComposition[561 - 550] = "561,砂浆,13,1,-1";
  p.MachineComposition[3] = "1003,50,2,1";
  p.SelfQuarriedLines[1] = "1,2,3,4,5,6,7,8,9,10,20,1,0,1,40";
  p.UtilityInputs[5] = "0,1005,0";
  p.ResourceUnit[1004] = "元";
  p.MachineComposition[4] = "1004,5,6,1";
  AddRow({{MainSheet::ItemNo, "1"}, {MainSheet::QuotaData, "1,1,30,1"}});
  AddRow({{MainSheet::QuotaNo, "10001"}, {MainSheet::QuotaSource, "预算"}});  // from the library
  AddRow({{MainSheet::QuotaNo, "10002"},
          {MainSheet::QuotaData, "10002,560,1,1001,1,14,0,1004,1,-1,15,1"}});
  AddRow({{MainSheet::QuotaNo, "10003"},
          {MainSheet::AdjustState, "1"},
          {MainSheet::QuotaData, "16,1,20000,1,-1"}});
  AddRow({{MainSheet::QuotaNo, "10005"},
          {MainSheet::AdjustState, "-1"},
          {MainSheet::QuotaData, "10005,17,1,-1"}});
  Use(99);
  p.CurrentLine = "scratch";
  const auto marks = Table(p.ResourceUsed);

  const std::vector<bool> used = calc::ResourcesInUse(app());
  std::vector<int> codes;
  for (int c = 0; c < static_cast<int>(used.size()); ++c)
    if (used[static_cast<size_t>(c)]) codes.push_back(c);
  // 10001 from its library: 1 and 10. 10002: the mix 560 with 11 and the
  // mix 561 with 13, the machine 1001 with 1 and the machine 1003 with 2,
  // the machine 1004 priced by the yuan alone; not 14 (quantity 0) nor 15
  // (after the end). 10003, adjusted: 16, not the code no table holds.
  // Not the row that costs nothing, nor the old mark 99. The utilities and
  // the self-quarried line bring their own.
  EXPECT_EQ(
      (std::vector<int>{1, 2, 10, 11, 13, 16, 20, 41, 186, 279, 560, 561, 1001, 1003, 1004, 1005}),
      codes);
  EXPECT_EQ(Table(p.ResourceUsed), marks);
  EXPECT_EQ("scratch", p.CurrentLine);
  EXPECT_EQ("", Cell(2, MainSheet::QuotaData));
}

TEST_F(CalcScreeningTest, ScreenedProjectKeepsItsMarksButRepricesMixes) {
  Write(kMixTableFile, {"560,C10混凝土,10,2,-1"});
  SetPrice(10, 3);
  Use(560);
  Use(77);
  app().pub.ResourcesScreened = 1;
  app().pub.ProjectModified = 1;
  AddRow({{MainSheet::QuotaNo, "10001"}, {MainSheet::QuotaData, "10001,5,1,-1"}});
  main().StatusBar1.Panels(2).SetText("之前");
  EXPECT_TRUE(calc::Ysdjsx(app()));
  EXPECT_TRUE(Used(77));
  EXPECT_FALSE(Used(5));
  EXPECT_DOUBLE_EQ(6, Price(560));
  EXPECT_EQ("修改", main().StatusBar1.Panels(1).Text());
  EXPECT_EQ("之前", main().StatusBar1.Panels(2).Text());
  EXPECT_TRUE(host_.Messages().empty());
}

// A damaged or hand-edited project may carry a composition figure that no
// Double holds: the screening names the composition and the figure, and
// the price stays as it was (a price no Double holds makes every later save
// fail).
TEST_F(CalcScreeningTest, AFigureNoDoubleHoldsIsNamedAndNeverPriced) {
  struct Case {
    int code;
    const char* line;
    const char* named;
  };
  const Case cases[] = {
      {1002, "1002,560,6,2,278,1e999", "代号278的数量"},
      {1002, "1002,560,6,2,278,-1e999", "代号278的数量"},
      {1002, "1002,2d555,6,2", "一类费用"},
      {1002, "1002,560,6,2,2d555,1", "第2个组成代号"},
      {1002, "1002,560,278,1e308", "单价"},
      {560, "560,砂浆,278,1e999,-1", "代号278的数量"},
      {560, "560,砂浆,2d555,0.3,-1", "第1个组成代号"},
      {560, "560,砂浆,278,1e308,-1", "单价"},
  };
  auto& p = app().pub;
  p.FixedCostFactor = 1;
  SetPrice(278, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    host_.ClearRecords();
    p.MachineComposition[2] = p.MixComposition[10] = "";
    (c.code == 560 ? p.MixComposition[10] : p.MachineComposition[2]) = c.line;
    SetPrice(c.code, 77);
    Use(c.code);
    p.ResourcesScreened = 1;
    EXPECT_FALSE(calc::Ysdjsx(app()));
    ASSERT_EQ(1u, host_.Messages().size());
    const std::string& prompt = host_.Messages()[0].prompt;
    EXPECT_NE(std::string::npos, prompt.find(std::to_string(c.code))) << prompt;
    EXPECT_NE(std::string::npos, prompt.find(std::string(c.named) + "超出了允许的范围"))
        << prompt;
    EXPECT_EQ("问题提示", host_.Messages()[0].title);
    EXPECT_DOUBLE_EQ(77, Price(c.code));
  }
  // Mended, the composition prices again: 560 + 2 x 5.
  p.MixComposition[10] = "";
  p.MachineComposition[2] = "1002,560,278,2";
  p.ResourcesScreened = 1;
  host_.ClearRecords();
  EXPECT_TRUE(calc::Ysdjsx(app()));
  EXPECT_DOUBLE_EQ(570, Price(1002));
  EXPECT_TRUE(host_.Messages().empty());
}

// ---- driver ----

TEST(CalcMissingPrices, QuestionCountsMaterialsAndMachines) {
  struct Case {
    std::vector<int> materials, machines;
    const char* text;
  };
  const Case cases[] = {
      {{1, 560},
       {1001},
       "共有2种材料或砼、1种机械未输入预算单价，将按零值计算。\r\n\r\n按是继续计算、否则输入单价后"
       "计算。"},
      {{10},
       {},
       "共有1种材料或砼未输入预算单价，将按零值计算。\r\n\r\n按是继续计算、否则输入单价后计算。"},
      {{},
       {1001, 1002, 1003},
       "共有3种机械未输入预算单价，将按零值计算。\r\n\r\n按是继续计算、否则输入单价后计算。"},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, calc::MissingPriceQuestion({c.materials, c.machines}));
  }
}

TEST_F(CalcScreeningTest, UnpricedResourcesAreCountedByKind) {
  SetPrice(1, 0);
  for (int c : {1, 10, 560, 1001, 1002}) Use(c);
  SetPrice(10, 4);
  const auto u = calc::FindUnpricedResources(app());
  EXPECT_EQ((std::vector<int>{1, 560}), u.materials);
  EXPECT_EQ((std::vector<int>{1001, 1002}), u.machines);
}

TEST_F(CalcScreeningTest, AnsweringNoShowsThePriceWindow) {
  auto& p = app().pub;
  SetPrice(10, 0);
  p.ResourceName[10] = "中砂";
  p.ResourceUnit[10] = "m3";
  const int r = AddRow({{MainSheet::ItemNo, "1"}});
  const int q = AddRow({{MainSheet::QuotaNo, "10001"},
                        {MainSheet::Quantity, "2"},
                        {MainSheet::QuotaQuantity, "1"},
                        {MainSheet::QuotaData, "10001,1,1,10,1,-1"}});
  host_.QueueAnswer(ui::MsgAnswer::No);
  std::string listed;
  host_.OnModal("frmysdj", [&](ui::Form& f) {
    auto& g = static_cast<frmysdj&>(f).MaterialPriceGrid();
    for (int row = 1; row < g.Rows(); ++row) listed += g.TextMatrix(row, 2) + ";";
  });
  calc::CheckScreeningAndPrices(app());
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ(
      "共有1种材料或砼未输入预算单价，将按零值计算。\r\n\r\n按是继续计算、否则输入单价后计算。",
      host_.Messages()[0].prompt);
  EXPECT_EQ(ui::MsgIcon::Exclamation, host_.Messages()[0].icon);
  EXPECT_NE(std::string::npos, listed.find("10;"));
  EXPECT_EQ(1, p.ResourcesScreened);

  // Screened already: no question at all, even with prices still 0.
  host_.ClearRecords();
  calc::CheckScreeningAndPrices(app());
  EXPECT_TRUE(host_.Messages().empty());
  (void)r;
  (void)q;
}

TEST_F(CalcScreeningTest, FirstPassPricesUnitPriceRowsAndClearsStaleQuantities) {
  auto& p = app().pub;
  p.NewFeeRate = 2;
  p.ProfitRate = 7;
  p.TaxRate = 3;
  struct Case {
    const char* setting;
    const char* price;
  };
  // Base 100 with the switches of new fee, profit and tax.
  const Case cases[] = {{"1,1,1,1,100", "112.21"},
                        {"1,0,1,0,100", "107"},
                        {"1,0,0,0,100", "100"},
                        {"0,1,1,1,100", "50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    sheet().SetRows(1);
    const int dj = AddRow({{MainSheet::Quantity, "2"},
                           {MainSheet::AdjustState, "DJ"},
                           {MainSheet::QuotaSource, "50"},
                           {MainSheet::Amount, "9"},
                           {MainSheet::EstimateAmount, "9"},
                           {MainSheet::Substitution, c.setting}});
    calc::FirstPass(app());
    EXPECT_EQ(c.price, Cell(dj, MainSheet::QuotaSource));
    EXPECT_EQ(c.price, Cell(dj, MainSheet::UnitPrice));
    EXPECT_DOUBLE_EQ(2 * vb::Val(c.price), vb::Val(Cell(dj, MainSheet::Amount)));
    EXPECT_EQ("", Cell(dj, MainSheet::EstimateAmount));
  }
  sheet().SetRows(1);
  const int noLevel = AddRow({{MainSheet::QuotaQuantity, "1.2"}});
  const int estimate = AddRow({{MainSheet::ItemNo, "1"},
                               {MainSheet::QuotaSource, "概算"},
                               {MainSheet::QuotaQuantity, "1.2"}});
  const int budget = AddRow({{MainSheet::ItemNo, "1"},
                             {MainSheet::QuotaSource, "预算"},
                             {MainSheet::QuotaQuantity, "1.2"}});
  const int level = AddRow({{MainSheet::ItemNo, "2"}, {MainSheet::QuotaQuantity, "1.2"}});
  calc::FirstPass(app());
  EXPECT_EQ("", Cell(noLevel, MainSheet::QuotaQuantity));
  EXPECT_EQ("1.2", Cell(estimate, MainSheet::QuotaQuantity));
  EXPECT_EQ("", Cell(budget, MainSheet::QuotaQuantity));
  EXPECT_EQ("1.2", Cell(level, MainSheet::QuotaQuantity));
}

TEST_F(CalcScreeningTest, AFailureLeavesTheCalculationVisiblyUnfinished) {
  app().pub.ResourcesScreened = 1;
  // An amount beyond the range of numbers stops the run before the costing.
  AddRow({{MainSheet::Quantity, "1E300"},
          {MainSheet::AdjustState, "DJ"},
          {MainSheet::QuotaSource, "1E300"}});
  calc::Gcxmjs(app());
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ(0u, host_.Messages()[0].prompt.rfind("在准备计算各行时出错，工程计算没有完成。", 0));
  EXPECT_EQ("问题提示", host_.Messages()[0].title);
  EXPECT_EQ("计算未完成", main().StatusBar1.Panels(2).Text());
  EXPECT_EQ(0u, main().Text1.Text().rfind("工程计算没有完成，表中的金额不完整。", 0));
}

TEST_F(CalcScreeningTest, CostingFaultOfTheRunNamesTheRow) {
  app().pub.ResourcesScreened = 1;
  // A row number beyond the 16-bit range ends the costing pass.
  sheet().SetRows(32770);
  sheet().SetTextMatrix(32768, MainSheet::QuotaNo, "10001");
  app().pub.CostingRow = 0;
  calc::Gcxmjs(app());
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ("在计算工程建安费及单价时出错,项目名称为\r\n\r\n\r\n\r\n请重新筛选预算单价试试",
            host_.Messages()[0].prompt);
  EXPECT_EQ("计算未完成", main().StatusBar1.Panels(2).Text());
}

// A quantity whose amount no Double holds stops the run at its row: what
// the rows before it got is rendered as a finished run renders it.
TEST_F(CalcScreeningTest, AStoppedRunRendersTheFiguresItLeaves) {
  auto& p = app().pub;
  p.ResourcesScreened = 1;
  p.AmountDecimals = 2;
  p.UnitPriceDecimals = 2;
  const int priced = AddRow({{MainSheet::Name, "单价行"},
                             {MainSheet::Quantity, "2"},
                             {MainSheet::AdjustState, "DJ"},
                             {MainSheet::QuotaSource, "7654.7952"}});
  AddRow({{MainSheet::Name, "土方开挖"},
          {MainSheet::QuotaNo, "10001"},
          {MainSheet::Quantity, "1e308"},
          {MainSheet::QuotaQuantity, "1"},
          {MainSheet::QuotaSource, "预算"},
          {MainSheet::QuotaData, "10001,1,1,-1"}});
  EXPECT_FALSE(calc::Gcxmjs(app()));
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_NE(std::string::npos, host_.Messages()[0].prompt.find("土方开挖"));
  EXPECT_EQ("15309.59", Cell(priced, MainSheet::Amount));
  EXPECT_EQ("7654.80", Cell(priced, MainSheet::UnitPrice));
}

}  // namespace
