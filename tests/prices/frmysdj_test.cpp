// The budget unit price window: fill, machine and mix prices, editing,
// reference prices, the coefficient and 确定.

#include "prices/frmysdj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../analysis/example_project_fixture.h"
#include "../project/project_fixture.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/calc_screening.h"
#include "project/project_file.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"
#include "shell/frmsuom.h"

namespace {

using namespace prices;

class PriceWindowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    auto& p = app().pub;
    p.FixedCostFactor = 1;
    p.ShipLabourPrice = 20.05f;
    p.DiverLabourPrice = 35;
    Resource(1, "甲类工", "工日", 26.4, 26.4);
    Resource(6, "机上人工", "工日", 26.4, 26.4);
    Resource(165, "柴油", "kg", 0, 0);
    Resource(186, "水", "m3", 0, 0);
    Resource(190, "砂", "m3", 0, 0);
    Resource(12, "钢筋", "t", 0, 0);
    Resource(560, "砂浆", "m3", 0, 0);
    Resource(1001, "推土机", "台班", 0, 0);
    Resource(1002, "挖掘机", "台班", 0, 0);
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {"1001,120.5,6,2,165,35.6", "1002,100,6,1"});
    Write(kMixTableFile, {"560,砂浆,186,0.3,190,0.25,-1"});
    Write("sysdata\\dhsjz\\参考价.ckj", {"12,钢筋,t,4.24", "190,砂,m3,0", "186,水,m3,0.5"});
  }
  void Resource(int c, const char* name, const char* unit, double base, double budget) {
    auto& p = app().pub;
    p.ResourceExists[c] = static_cast<int16_t>(c);
    p.ResourceName[c] = name;
    p.ResourceUnit[c] = unit;
    p.ResourceBasePrice[c] = base;
    p.ResourceBudgetPrice[c] = budget;
  }
  void Use(std::initializer_list<int> codes) {
    for (int c : codes) app().pub.ResourceUsed[c] = static_cast<int16_t>(c);
  }
  // The window as it loads, kept open for the test to drive.
  frmysdj& Open() {
    frmysdj& f = app().Frmysdj();
    host_.Load(f);
    return f;
  }
  static int RowOf(ui::Grid& g, int codeCol, int code) {
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, codeCol)) == code) return r;
    ADD_FAILURE() << "no row for " << code;
    return 1;
  }
  double Price(int c) { return app().pub.ResourceBudgetPrice[c]; }
};

TEST_F(PriceWindowTest, UsedResourcesFillTheThreeGrids) {
  Use({1, 12, 560, 1001});
  frmysdj& f = Open();
  auto& g1 = f.MaterialPriceGrid();
  // Materials of the mix come along; the mix has a grid of its own.
  std::vector<std::string> codes;
  for (int r = 1; r < g1.Rows(); ++r) codes.push_back(g1.TextMatrix(r, mat::Code));
  EXPECT_EQ((std::vector<std::string>{"1", "12", "186", "190", ""}), codes);
  EXPECT_EQ(ui::CellCheck::None, g1.CellChecked(1, mat::Participates));
  EXPECT_EQ(ui::CellCheck::Checked, g1.CellChecked(2, mat::Participates));
  // Default main materials with an empty list: 1 is one, 12 is not.
  EXPECT_EQ(ui::CellCheck::Checked, g1.CellChecked(1, mat::MainMaterial));
  EXPECT_EQ(ui::CellCheck::Unchecked, g1.CellChecked(2, mat::MainMaterial));

  auto& g2 = f.MachinePriceGrid();
  ASSERT_EQ("1001", g2.TextMatrix(2, mach::Code));
  EXPECT_EQ("120.5", g2.TextMatrix(2, mach::FirstClassQuota));
  EXPECT_EQ("2", g2.TextMatrix(2, mach::FirstQuantity));
  EXPECT_EQ("35.6", g2.TextMatrix(2, mach::FirstQuantity + 2));
  EXPECT_EQ("6)机上人工:26.4", g2.TextMatrix(0, mach::FirstQuantity));
  EXPECT_EQ("173.3", g2.TextMatrix(2, mach::BudgetPrice));  // 120.5 + 2 x 26.4
  EXPECT_DOUBLE_EQ(173.3, Price(1001));

  auto& g4 = f.MixPriceGrid();
  ASSERT_EQ("560", g4.TextMatrix(1, mix::Code));
  EXPECT_EQ("砂浆", g4.TextMatrix(1, mix::Name));
  EXPECT_EQ("186", g4.TextMatrix(1, 3));
  EXPECT_EQ("0.3", g4.TextMatrix(1, 4));
  EXPECT_EQ(3, g4.Rows());
}

TEST_F(PriceWindowTest, MachineShiftPricesFollowTheOneRule) {
  struct Case {
    const char* label;
    const char* unit;
    int code;
    const char* factor;
    const char* quantities;  // of items 6 and 165
    const char* first;
    const char* typed;
    const char* amounts;  // amount 6, amount 165, total, price
  };
  const Case cases[] = {
      {"rounds the sum of products", "台班", 1001, "1", "0.333,0.333", "", "", "0.33,0.33,0.67,0.67"},
      {"money unit keeps no price as 1", "元", 1001, "1", ",", "", "", ",,,1"},
      {"money unit keeps a typed price", "元", 1001, "1", "1,", "", "30", "1,,1,30"},
      {"code 1000 without a price", "台班", 1000, "1", ",", "", "", ",,,1"},
      {"empty factor drops the first class", "台班", 1001, "", "1,", "100", "", "1,,1,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Resource(6, "机上人工", "工日", 1, 1);
    Resource(165, "柴油", "kg", 1, 1);
    Resource(c.code, "机械", c.unit, 0, 0);
    frmysdj& f = Open();
    auto& g = f.MachinePriceGrid();
    g.SetRows(4);
    g.SetTextMatrix(2, mach::Code, std::to_string(c.code));
    g.SetTextMatrix(2, mach::Unit, c.unit);
    g.SetTextMatrix(2, mach::FirstClassQuota, c.first);
    g.SetTextMatrix(2, mach::BudgetPrice, c.typed);
    const std::string q = c.quantities;
    g.SetTextMatrix(2, mach::FirstQuantity, q.substr(0, q.find(',')));
    g.SetTextMatrix(2, mach::FirstQuantity + 2, q.substr(q.find(',') + 1));
    f.Text1.SetText(c.factor);
    f.bg2js();
    EXPECT_EQ(c.amounts, g.TextMatrix(2, mach::FirstQuantity + 1) + "," +
                             g.TextMatrix(2, mach::FirstQuantity + 3) + "," +
                             g.TextMatrix(2, mach::SecondClassTotal) + "," +
                             g.TextMatrix(2, mach::BudgetPrice));
    host_.Unload(f);
  }
}

TEST_F(PriceWindowTest, MixPricesRoundToTheCentWithTheCalculationsConstant) {
  struct Case {
    double q1, p1, q2, p2;
    const char* shown;
  };
  const Case cases[] = {
      {0.5, 100, 1.2, 3.3333, "54"},  // 53.99996
      {1, 1.23499995, 0, 0, "1.24"},
      {1, 1.2349, 0, 0, "1.23"},
      {1, 0, 0, 0, "0"},
  };
  Use({560});
  frmysdj& f = Open();
  auto& g = f.MixPriceGrid();
  for (const Case& c : cases) {
    Resource(186, "水", "m3", 0, c.p1);
    Resource(190, "砂", "m3", 0, c.p2);
    g.SetTextMatrix(1, 4, vb::CStr(c.q1));
    g.SetTextMatrix(1, 6, vb::CStr(c.q2));
    f.SSTab1.SetTab(2);
    EXPECT_EQ(c.shown, g.TextMatrix(1, mix::BudgetPrice));
    f.SSTab1.SetTab(0);
  }
}

TEST_F(PriceWindowTest, EditedPricesAreStoredAndColoured) {
  Use({12});
  Resource(12, "钢筋", "t", 12.5, 0);
  frmysdj& f = Open();
  auto& g = f.MaterialPriceGrid();
  struct Case {
    const char* typed;
    double base;
    const char* shown;
    double stored;
    long colour;
  };
  const Case cases[] = {
      {"12.50", 12.5, "12.5", 12.5, 0},     {"12.50", 10, "12.5", 12.5, kPriceAbove},
      {"12.50", 15, "12.5", 12.5, kPriceBelow}, {"0.50", 0, "0.5", 0.5, kPriceAbove},
      {"8元", 0, "8", 8, kPriceAbove},     {"abc", 0, "abc", 0, 0},
      {"", 3, "", 0, kPriceBelow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    g.SetTextMatrix(1, mat::ReferencePrice, vb::CStr(c.base));
    g.SetTextMatrix(1, mat::BudgetPrice, c.typed);
    f.VSFlexGrid1_AfterEdit(1);
    EXPECT_EQ(c.shown, g.TextMatrix(1, mat::BudgetPrice));
    EXPECT_DOUBLE_EQ(c.stored, Price(12));
    EXPECT_EQ(c.colour, g.CellForeColor(1, mat::BudgetPrice));
  }
  // A comma in a name would move prices to another code in a price file line.
  g.SetTextMatrix(1, mat::Name, " 钢筋,Ⅱ级|圆 ");
  f.VSFlexGrid1_AfterEdit(1);
  EXPECT_EQ("钢筋Ⅱ级圆", app().pub.ResourceName[12]);
  // The spare row stores nothing.
  g.SetTextMatrix(2, mat::BudgetPrice, "9");
  f.VSFlexGrid1_AfterEdit(2);
  EXPECT_EQ("", g.TextMatrix(2, mat::BudgetPrice));
  // Only a digit starts a price.
  g.SetRowCol(1, mat::BudgetPrice);
  for (int key : {'.', '-', 'a'}) {
    int k = key;
    f.VSFlexGrid1_KeyPress(k);
    EXPECT_EQ(0, k);
  }
  int digit = '5';
  f.VSFlexGrid1_KeyPress(digit);
  EXPECT_EQ('5', digit);
}

TEST_F(PriceWindowTest, ConfirmWritesCompositionsAndListsBack) {
  Use({1, 12, 560, 1001});
  app().pub.MainMaterialsList = "12";
  frmysdj& f = Open();
  auto& g4 = f.MixPriceGrid();
  f.MixPriceGrid().SetRowCol(1, mix::Code);
  f.VSFlexGrid4_Click();  // ticks the mix as a main material
  auto& g1 = f.MaterialPriceGrid();
  g1.SetTextMatrix(RowOf(g1, mat::Code, 186), mat::BudgetPrice, "2");
  g1.SetTextMatrix(RowOf(g1, mat::Code, 190), mat::BudgetPrice, "4");
  g1.SetTextMatrix(RowOf(g1, mat::Code, 12), mat::BudgetPrice, "4000");
  g4.SetTextMatrix(1, 4, ".3");
  auto& g2 = f.MachinePriceGrid();
  g2.SetRowCol(2, mach::Name);
  f.VSFlexGrid2_Click();
  f.Command3_Click();
  const auto& p = app().pub;
  EXPECT_EQ("560,砂浆,186,.3,190,.25,-1", p.MixComposition[10]);
  EXPECT_EQ("1001,120.5,6,2,165,35.6", p.MachineComposition[1]);
  EXPECT_EQ("12,560", p.MainMaterialsList);
  EXPECT_EQ("1001", p.MainMachinesList);
  EXPECT_DOUBLE_EQ(1.6, Price(560));  // .3 x 2 + .25 x 4
  EXPECT_EQ(1, p.ProjectModified);
  EXPECT_FALSE(f.IsLoaded());
}

TEST_F(PriceWindowTest, ConfirmKeepsWhatTheWindowDoesNotList) {
  Use({12});
  auto& p = app().pub;
  Resource(300, "水泥", "t", 0, 350);
  p.MachineComposition[2] = "1002,100,6,1";
  p.MachineFirstClassCost[2] = 3.5;
  p.ResourceBudgetPrice[1002] = 130;
  frmysdj& f = Open();
  f.MaterialPriceGrid().SetTextMatrix(1, mat::BudgetPrice, "5");
  f.Command3_Click();
  EXPECT_DOUBLE_EQ(350, Price(300));
  EXPECT_DOUBLE_EQ(130, Price(1002));
  EXPECT_EQ("1002,100,6,1", p.MachineComposition[2]);
  EXPECT_DOUBLE_EQ(3.5, p.MachineFirstClassCost[2]);
}

TEST_F(PriceWindowTest, ConfirmWithoutAChangeLeavesTheProjectUnchanged) {
  Use({12});
  Resource(12, "钢筋", "t", 0, 4000);
  frmysdj& f = Open();
  app().pub.ProjectModified = 0;
  f.Command3_Click();
  EXPECT_EQ(0, app().pub.ProjectModified);
}

TEST_F(PriceWindowTest, ZeroPricesAskAndCancelShowsTheFirstOne) {
  Use({12, 1001});
  Resource(6, "机上人工", "工日", 0, 0);
  Write(quota::kMachineTable, {});
  frmysdj& f = Open();
  host_.QueueAnswer(ui::MsgAnswer::Cancel);
  f.Command3_Click();
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ("共有1个材料、1个机械、0个砼单价为零，是否保持这样？", host_.Messages()[0].prompt);
  EXPECT_EQ("单价问题", host_.Messages()[0].title);
  EXPECT_TRUE(f.IsLoaded());
  EXPECT_EQ(1, f.MaterialPriceGrid().Row());
}

TEST_F(PriceWindowTest, ReferencePricesFindRowsByCodeInAnyOrder) {
  Use({12, 186, 190});
  frmysdj& f = Open();
  auto& g = f.MaterialPriceGrid();
  // Sorted by something else: 190 before 12.
  g.RowPosition(RowOf(g, mat::Code, 190), 1);
  g.SetTextMatrix(RowOf(g, mat::Code, 186), mat::BudgetPrice, "3");
  struct Case {
    int keepTyped;
    const char* water;
  };
  for (const Case& c : {Case{1, "3"}, Case{0, "0.5"}}) {
    f.Check3.SetValue(c.keepTyped);
    g.SetTextMatrix(RowOf(g, mat::Code, 186), mat::BudgetPrice, "3");
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command5_Click();
    EXPECT_EQ("4.24", g.TextMatrix(RowOf(g, mat::Code, 12), mat::BudgetPrice));
    EXPECT_EQ("", g.TextMatrix(RowOf(g, mat::Code, 190), mat::BudgetPrice));  // price 0 passed over
    EXPECT_EQ(c.water, g.TextMatrix(RowOf(g, mat::Code, 186), mat::BudgetPrice));
    EXPECT_DOUBLE_EQ(4.24, Price(12));
    EXPECT_EQ("1", f.Text1.Text());
  }
}

TEST_F(PriceWindowTest, CoefficientMultipliesTickedRowsAndRefusesANonPositiveOne) {
  Use({1, 12, 186});
  Resource(12, "钢筋", "t", 0, 10.5);
  Resource(186, "水", "m3", 0, 10.5);
  frmysdj& f = Open();
  auto& g = f.MaterialPriceGrid();
  g.SetCellChecked(RowOf(g, mat::Code, 186), mat::Participates, ui::CellCheck::Unchecked);
  g.SetCellChecked(RowOf(g, mat::Code, 1), mat::Participates, ui::CellCheck::Checked);
  for (const char* bad : {"", "0", "-2", "abc"}) {
    SCOPED_TRACE(bad);
    host_.ClearRecords();
    f.Text2.SetText(bad);
    f.Command12_Click();
    ASSERT_EQ(1u, host_.Messages().size());
    EXPECT_EQ("材料预算价乘系数应是大于零的数，请重新输入。", host_.Messages()[0].prompt);
    EXPECT_DOUBLE_EQ(10.5, Price(12));
  }
  f.Text2.SetText("1.2");
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  f.Command12_Click();
  EXPECT_EQ("12.6", g.TextMatrix(RowOf(g, mat::Code, 12), mat::BudgetPrice));
  EXPECT_DOUBLE_EQ(12.6, Price(12));
  EXPECT_DOUBLE_EQ(10.5, Price(186));  // not ticked
  EXPECT_DOUBLE_EQ(26.4, Price(1));    // codes 1 and 2 never take part
}

TEST_F(PriceWindowTest, PairsOutsideTheItemColumnsPassThroughAndArePriced) {
  Use({1001});
  Resource(7, "电", "kWh", 0, 0.5);
  app().pub.MachineComposition[1] = "1001,100,6,1,7,10";
  frmysdj& f = Open();
  auto& g = f.MachinePriceGrid();
  EXPECT_EQ("131.4", g.TextMatrix(2, mach::BudgetPrice));  // 100 + 26.4 + 10 x .5
  f.Command3_Click();
  EXPECT_EQ("1001,100,6,1,7,10", app().pub.MachineComposition[1]);
  // The calculation prices the machine as the window showed it.
  app().pub.ResourceBudgetPrice[1001] = 0;
  calc::ScreenCompositions(app());
  EXPECT_DOUBLE_EQ(131.4, Price(1001));
}

TEST_F(PriceWindowTest, PricesSetInTheWindowSurviveSaveAndOpen) {
  Use({12, 560, 1001});
  frmysdj& f = Open();
  auto& g1 = f.MaterialPriceGrid();
  for (int code : {12, 186, 190}) g1.SetTextMatrix(RowOf(g1, mat::Code, code), mat::BudgetPrice, "2.5");
  auto& g2 = f.MachinePriceGrid();
  g2.SetTextMatrix(2, mach::RoadFeeAndTax, "4.24");
  g2.SetTextMatrix(2, mach::FirstQuantity + 2, "10");  // diesel
  host_.QueueAnswer(ui::MsgAnswer::OK);
  f.Command3_Click();
  const double shown = vb::Val(g2.TextMatrix(2, mach::BudgetPrice));
  EXPECT_DOUBLE_EQ(177.54, shown);  // 4.24 + 120.5 + 2 x 26.4 + 10 x 0
  const auto file = home_ / "价格.qel";
  ASSERT_TRUE(projectfile::Write(app(), file).ok);

  ui::ScriptedHost h;
  App b(h);
  b.Libraries().SetFolder(home_);
  ResetProjectVariables(b.pub);
  b.MainSheet().SetCols(MainSheet::ColumnCount);
  ASSERT_TRUE(projectfile::Read(b, file, {}).ok());
  EXPECT_DOUBLE_EQ(2.5, b.pub.ResourceBudgetPrice[12]);
  EXPECT_DOUBLE_EQ(4.24, b.pub.MachineFirstClassCost[1]);
  EXPECT_EQ("1001,120.5,6,2,165,10", b.pub.MachineComposition[1]);
  // The mix was not edited: its line stays as the mix table gave it.
  EXPECT_EQ("560,砂浆,186,0.3,190,0.25,-1", b.pub.MixComposition[10]);
  // The calculation's screening prices the machine and the mix as shown.
  b.pub.ResourceBudgetPrice[1001] = 0;
  for (int c : {1, 2, 6}) b.pub.ResourceBudgetPrice[c] = app().pub.ResourceBudgetPrice[c];
  for (int c : {560, 1001}) b.pub.ResourceUsed[c] = static_cast<int16_t>(c);
  for (int c = 1; c <= 10000; ++c) b.pub.ResourceExists[c] = app().pub.ResourceExists[c];
  b.pub.FixedCostFactor = 1;
  calc::ScreenCompositions(b);
  EXPECT_DOUBLE_EQ(shown, b.pub.ResourceBudgetPrice[1001]);
  EXPECT_DOUBLE_EQ(vb::Val(f.MixPriceGrid().TextMatrix(1, mix::BudgetPrice)),
                   b.pub.ResourceBudgetPrice[560]);
}

TEST_F(PriceWindowTest, SortingMovesWholeRowsAndKeepsTheSpareRowLast) {
  Use({1, 12, 186, 190});
  Resource(12, "钢筋", "t", 0, 4000);
  Resource(186, "水", "m3", 0, 0.85);
  Resource(190, "砂", "m3", 0, 60);
  frmysdj& f = Open();
  auto& g = f.MaterialPriceGrid();
  auto codes = [&] {
    std::string s;
    for (int r = 1; r < g.Rows(); ++r) s += g.TextMatrix(r, mat::Code) + ";";
    return s;
  };
  // Right click on a material row pops up its menu; the chosen entry sorts.
  host_.QueuePopupChoice("menupxdj");
  g.SetMouseCell(2, mat::Name);
  g.MouseUp(2, 0, 0, 0);
  EXPECT_EQ("186;1;190;12;;", codes());  // by price: .85, 26.4, 60, 4000
  EXPECT_EQ(ui::CellCheck::None, g.CellChecked(2, mat::Participates));  // code 1 moved with its row
  EXPECT_EQ("3", g.TextMatrix(1, mat::SerialNo));  // serial numbers move with the rows
  f.SortMaterials(mat::Name);
  EXPECT_EQ("12;1;190;186;;", codes());  // 钢筋, 甲类工, 砂, 水: pinyin order
  f.SortMaterials(mat::Code);
  EXPECT_EQ("1;12;186;190;;", codes());
  // The reverse look-up is another window's.
  host_.QueuePopupChoice("menufcgl");
  g.SetMouseCell(2, mat::Code);
  g.MouseUp(2, 0, 0, 0);
  EXPECT_EQ(12, app().pub.ReverseLookupCode);
  ASSERT_NE(nullptr, main().Windows.Last("frmfcxm"));
}

TEST_F(PriceWindowTest, TheQuestionMarkShowsTheMachineHourNotes) {
  frmysdj& f = Open();
  std::string caption;
  bool machineText = false;
  host_.OnModal("frmsuom", [&](ui::Form& form) {
    auto& notes = static_cast<frmsuom&>(form);
    caption = notes.Caption();
    machineText = notes.Text1.Visible() && !notes.Text2.Visible();
  });
  f.Command6.Click();
  EXPECT_EQ("水电工程施工机械台时费定额说明", caption);
  EXPECT_TRUE(machineText);
  // Asked of the shell, below which the price window stands.
  const shell::WindowRequest* asked = main().Windows.Last("frmsuom");
  ASSERT_NE(nullptr, asked);
  EXPECT_EQ(1u, asked->controls.count("Text1.Visible"));
}

TEST_F(PriceWindowTest, DirectPriceEmptiesTheMachineRowButNotCode1000) {
  Use({1000, 1001});
  Resource(1000, "机械费", "元", 0, 0);
  frmysdj& f = Open();
  auto& g = f.MachinePriceGrid();
  ASSERT_EQ("1000", g.TextMatrix(2, mach::Code));
  g.SetRowCol(2, mach::Name);
  f.menusrysj_Click();
  EXPECT_EQ("1", g.TextMatrix(2, mach::BudgetPrice));
  g.SetRowCol(3, mach::Name);
  f.menusrysj_Click();
  for (int c = mach::BudgetPrice; c < mach::Cols; ++c) EXPECT_EQ("", g.TextMatrix(3, c)) << c;
}

TEST_F(PriceWindowTest, RestoreReloadsTheTableCompositionAndKeepsTheRoadFee) {
  Use({1001});
  app().pub.MachineComposition[1] = "1001,50,6,1";
  app().pub.MachineFirstClassCost[1] = 2;
  Write(quota::kSupplementaryMachineFile, {"1001,90,6,3"});
  frmysdj& f = Open();
  auto& g = f.MachinePriceGrid();
  EXPECT_EQ("78.4", g.TextMatrix(2, mach::BudgetPrice));  // 2 + 50 + 26.4
  g.SetRowCol(2, mach::Name);
  f.menuhyjxtb_Click();
  EXPECT_EQ("90", g.TextMatrix(2, mach::FirstClassQuota));
  EXPECT_EQ("3", g.TextMatrix(2, mach::FirstQuantity));
  const std::string restored = g.TextMatrix(2, mach::BudgetPrice);
  EXPECT_EQ("171.2", restored);  // 2 + 90 + 3 x 26.4
  f.bg2js();
  EXPECT_EQ(restored, g.TextMatrix(2, mach::BudgetPrice));
}

TEST_F(PriceWindowTest, EveryResourceListsTheCatalogue) {
  Use({12});
  Write(quota::kSupplementaryMachineFile, {"1002,90,6,3"});
  frmysdj& f = Open();
  f.Command2_Click();
  auto& g1 = f.MaterialPriceGrid();
  std::vector<std::string> codes;
  for (int r = 1; r < g1.Rows(); ++r) codes.push_back(g1.TextMatrix(r, mat::Code));
  EXPECT_EQ((std::vector<std::string>{"1", "6", "12", "165", "186", "190", ""}), codes);
  auto& g2 = f.MachinePriceGrid();
  ASSERT_EQ(5, g2.Rows());
  // The supplementary line is taken whole.
  EXPECT_EQ("90", g2.TextMatrix(3, mach::FirstClassQuota));
  EXPECT_EQ("3", g2.TextMatrix(3, mach::FirstQuantity));
  EXPECT_EQ("169.2", g2.TextMatrix(3, mach::BudgetPrice));
}

TEST_F(PriceWindowTest, ShippedReferencePricesAndTheNineMaterialMixWork) {
  app().Libraries().SetFolder(QELMO_BUILT_HOME);
  Resource(790, "C20混凝土", "m3", 0, 0);
  for (int c : {285, 350, 355, 370, 371, 80, 281, 283}) Resource(c, "材料", "kg", 0, 1);
  Use({50, 790});
  frmysdj& f = Open();
  auto& g4 = f.MixPriceGrid();
  ASSERT_EQ("790", g4.TextMatrix(1, mix::Code));
  EXPECT_EQ("283", g4.TextMatrix(1, 19));  // the ninth material
  EXPECT_EQ("0.05", g4.TextMatrix(1, 20));
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  f.Command5_Click();
  EXPECT_TRUE(host_.Messages().size() == 1) << host_.Messages().back().prompt;
  EXPECT_DOUBLE_EQ(59.4, Price(50));
  f.Command3_Click();
  // Not edited, the mix keeps the mix table's line as it reads.
  EXPECT_EQ(
      "790,C20混凝土 碎石二级配 掺粉煤灰 水泥32.5,285,251,350,0.22,355,0.22,370,0.37,371,"
      "0.56,186,0.165,80,52,281,1.2,283,0.05,-1",
      app().pub.MixComposition[790 - 550]);
}

}  // namespace

namespace {

// The example budget as the program saves it, priced in the window and
// confirmed: only the lines of what was edited change, none without an edit
// (its mix lines read 0.48, 9904 and 9998 have no composition).
class ConfirmedPriceWindow : public ExampleProjectFixture {
 protected:
  std::vector<std::string> Saved() {
    EXPECT_TRUE(main().bcdhk());
    std::string bytes;
    EXPECT_TRUE(textfile::ReadBytes(app().pub.ProjectFilePath, bytes).ok);
    return textfile::DecodeLines(bytes);
  }
  static int RowOf(ui::Grid& g, int codeCol, int code) {
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, codeCol)) == code) return r;
    ADD_FAILURE() << "no row for " << code;
    return 1;
  }
};

TEST_F(ConfirmedPriceWindow, OnlyWhatWasEditedIsWrittenBack) {
  struct Case {
    const char* label;
    std::function<void(frmysdj&)> edit;
    const char* changed;  // how every changed line begins, before and after
  };
  const Case cases[] = {
      {"no edit", [](frmysdj&) {}, nullptr},
      {"a mix quantity",
       [](frmysdj& f) {
         ui::Grid& g = f.MixPriceGrid();
         g.SetTextMatrix(RowOf(g, mix::Code, 702), 6, "0.5");  // 中砂
       },
       "702"},
      {"a machine quantity",
       [](frmysdj& f) {
         ui::Grid& g = f.MachinePriceGrid();
         const int r = RowOf(g, mach::Code, 3040);
         for (int k = 0; k < 8; ++k)
           if (g.TextMatrix(r, mach::FirstQuantity + 2 * k) == "40")
             g.SetTextMatrix(r, mach::FirstQuantity + 2 * k, "41");
       },
       "3040┊"},
      {"a main material unticked",
       [](frmysdj& f) {
         ui::Grid& g = f.MaterialPriceGrid();
         // 水泥, one of the example's main materials.
         g.SetCellChecked(RowOf(g, mat::Code, 285), mat::MainMaterial, ui::CellCheck::Unchecked);
       },
       "主要材料|"},
  };
  OpenExample("示例预算.qel");
  const std::vector<std::string> before = Saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(main().Qddkwj());
    app().pub.ProjectModified = 0;
    frmysdj& f = app().Frmysdj();
    host_.Load(f);
    c.edit(f);
    f.Command3_Click();
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(app().pub.ProjectModified, c.changed ? 1 : 0);
    const std::vector<std::string> after = Saved();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      if (after[i] == before[i]) continue;
      ++changed;
      const bool expected =
          c.changed && before[i].rfind(c.changed, 0) == 0 && after[i].rfind(c.changed, 0) == 0;
      EXPECT_TRUE(expected) << "line " << i + 1 << "\n  was: " << before[i]
                            << "\n  now: " << after[i];
    }
    EXPECT_EQ(changed > 0, c.changed != nullptr);
    // The saved file is the next case's start.
    ASSERT_TRUE(textfile::WriteFile(app().pub.ProjectFilePath, before));
  }
}

// An information price adopted and confirmed, the project saved and opened
// again: a project keeps the prices of the resources it uses only. A
// supplementary resource it does not use is written once with its price and
// is the library's again after opening, so the next save drops its line.
TEST_F(ConfirmedPriceWindow, AdoptedPricesOfUnusedResourcesAreNotKeptBySaveAndOpen) {
  struct Case {
    const char* label;
    int code;
    const char* savedOnce;  // the line only the save before opening holds
    bool kept;              // the price is there after opening
  };
  const Case cases[] = {
      {"a used material", 285, nullptr, true},
      {"an unused material", 12, nullptr, false},
      {"an unused supplementary material", 950, "补充工料|950,土工布 200g/m2,m2,6.5,62,-1", false},
  };
  OpenExample("示例预算.qel");
  const std::vector<std::string> example = Saved();
  const std::string prices = (home_ / "项目文件夹" / "信息价.txt").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(textfile::WriteFile(app().pub.ProjectFilePath, example));
    ASSERT_TRUE(main().Qddkwj());
    auto& p = app().pub;
    const std::string name = p.ResourceName[c.code], unit = p.ResourceUnit[c.code];
    const int16_t mark = p.ResourceKindMark[c.code];
    ASSERT_TRUE(textfile::WriteFile(prices, {std::to_string(c.code) + ",62"}));
    frmysdj& f = app().Frmysdj();
    host_.Load(f);
    host_.QueueOpenFile(prices);
    f.Command7.Click();
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command8.Click();
    f.Command3_Click();
    ASSERT_EQ(p.ResourceBudgetPrice[c.code], 62);
    const std::vector<std::string> once = Saved();
    if (c.savedOnce) {
      EXPECT_EQ(mark, -1);
      EXPECT_EQ(std::count(once.begin(), once.end(), c.savedOnce), 1);
    }
    // Only an unused ordinary resource's price leaves the file as it was.
    EXPECT_EQ(once == example, !c.kept && !c.savedOnce);

    ASSERT_TRUE(main().Qddkwj());
    EXPECT_EQ(p.ResourceBudgetPrice[c.code], c.kept ? 62 : 0);
    EXPECT_EQ(p.ResourceName[c.code], name);
    EXPECT_EQ(p.ResourceUnit[c.code], unit);
    EXPECT_EQ(p.ResourceKindMark[c.code], mark);
    const std::vector<std::string> twice = Saved();
    std::vector<std::string> expected = once;
    if (c.savedOnce) std::erase(expected, std::string(c.savedOnce));
    EXPECT_EQ(twice, expected);
    if (!c.kept) {
      EXPECT_EQ(twice, example);
    }
    // Settled: opening again changes nothing more.
    ASSERT_TRUE(main().Qddkwj());
    EXPECT_EQ(Saved(), twice);
  }
}

}  // namespace
