// The labour day price calculator and the hourly labour price dialog over
// the price window.

#include "prices/frmrgysdj.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "prices/frmrgdj.h"
#include "prices/frmysdj.h"
#include "project/project_file.h"
#include "project/resource_catalogue.h"
#include "quota/number_text.h"
#include "quota/supplementary_files.h"

namespace {

using namespace prices;

class LabourPricesTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    auto& p = app().pub;
    p.FixedCostFactor = 1;
    Resource(1, "甲类工", 20);
    Resource(2, "乙类工", 15);
    Resource(3, "半熟练工", 4);
    Resource(4, "普工", 3);
    Resource(6, "机上人工", 20);
    Resource(12, "钢筋", 4000);
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {});
    Write(kMixTableFile, {});
    for (int c : {1, 2, 3, 4, 6, 12}) p.ResourceUsed[c] = static_cast<int16_t>(c);
    window_ = &app().Frmysdj();
    host_.Load(*window_);
    p.ProjectModified = 0;
  }
  void Resource(int c, const char* name, double price) {
    auto& p = app().pub;
    p.ResourceExists[c] = static_cast<int16_t>(c);
    p.ResourceName[c] = name;
    p.ResourceUnit[c] = "工日";
    p.ResourceBudgetPrice[c] = price;
  }
  template <class Form>
  void With(const char* name, std::function<void(Form&)> steps, std::function<void()> open) {
    bool ran = false;
    host_.OnModal(name, [&](ui::Form& form) {
      ran = true;
      steps(static_cast<Form&>(form));
    });
    open();
    EXPECT_TRUE(ran);
  }
  void WithLabour(std::function<void(frmrgysdj&)> steps) {
    With<frmrgysdj>("frmrgysdj", steps, [this] { window_->Command10.Click(); });
  }
  // No command opens the hourly dialog: shown over the price window directly.
  void WithHourly(std::function<void(frmrgdj&)> steps) {
    With<frmrgdj>("frmrgdj", steps, [this] { host_.ShowModal(app().Frmrgdj()); });
  }
  std::string PriceCell(int code) {
    auto& g = window_->MaterialPriceGrid();
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, mat::Code)) == code) return g.TextMatrix(r, mat::BudgetPrice);
    ADD_FAILURE() << "no row for " << code;
    return {};
  }
  static std::vector<std::string> Column(ui::Grid& g, int col) {
    std::vector<std::string> texts;
    for (int r = 3; r <= 18; ++r) texts.push_back(g.TextMatrix(r, col));
    return texts;
  }
  frmysdj* window_ = nullptr;
};

// Rows 3 to 18 of the two grades: base wage, 辅助工资 and its four
// allowances, 工资附加费 and its seven contributions, the day price twice.
const std::vector<std::string> kJiaDefault = {"11.45", "6.32", "0",    "5.04", "0.8",  "0.48",
                                              "8.63",  "2.49", "0.36", "3.55", "0.71", "0.27",
                                              "0.36",  "0.89", "26.4", "26.4"};
const std::vector<std::string> kYiDefault = {"9.46", "3.25", "0",     "2.88", "0.2",  "0.17",
                                             "3.18", "0.89", "0.13",  "1.27", "0.25", "0.19",
                                             "0.13", "0.32", "15.89", "15.89"};

TEST_F(LabourPricesTest, EveryWorksTypeStartsFromTheDefaultInputs) {
  // Without inputs of its own a project of any works type gets the same
  // prices; none is left at 0 or below.
  for (const char* works : {"", "枢纽工程", "土地整理", "土地综合治理", "其他"}) {
    app().pub.WorksType = works;
    app().pub.LabourPriceText = "";
    WithLabour([&](frmrgysdj& f) {
      auto& g = f.Grid();
      EXPECT_EQ(kJiaDefault, Column(g, 3)) << works;
      EXPECT_EQ(kYiDefault, Column(g, 4)) << works;
      EXPECT_EQ("1", g.TextMatrix(3, 2));
      EXPECT_EQ("3.5", g.TextMatrix(6, 2));
      EXPECT_EQ("", g.TextMatrix(4, 2));
      EXPECT_EQ("230", g.TextMatrix(1, 3));
      EXPECT_EQ("190", g.TextMatrix(1, 4));
      EXPECT_EQ("枢纽工程", f.Combo1.Text());
      EXPECT_EQ("1.0000  其他工资区", f.Combo2.Text());
      f.Command2_Click();
    });
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(LabourPricesTest, WageZoneAndProjectClassChoices) {
  app().pub.LabourPriceText = kDefaultLabourPriceText;
  WithLabour([&](frmrgysdj& f) {
    auto& g = f.Grid();
    f.Combo2.SetListIndex(5);
    EXPECT_EQ("1.1304", g.TextMatrix(3, 2));
    // Every base wage rises by the coefficient; the holiday allowance and
    // the contributions follow.
    const std::vector<std::string> jia = {"12.95", "6.38", "0",     "5.04", "0.8",  "0.54",
                                          "9.39",  "2.71", "0.39",  "3.87", "0.77", "0.29",
                                          "0.39",  "0.97", "28.72", "28.72"};
    const std::vector<std::string> yi = {"10.69", "3.27", "0",     "2.88", "0.2",  "0.19",
                                         "3.5",   "0.98", "0.14",  "1.4",  "0.28", "0.21",
                                         "0.14",  "0.35", "17.46", "17.46"};
    EXPECT_EQ(jia, Column(g, 3));
    EXPECT_EQ(yi, Column(g, 4));
    // A project class brings its defaults back, the coefficient included.
    g.SetTextMatrix(1, 3, "0");
    g.SetTextMatrix(10, 2, "10");
    f.Combo1.SetListIndex(1);
    EXPECT_EQ("1.0000", g.TextMatrix(3, 2));
    EXPECT_EQ("14", g.TextMatrix(10, 2));
    EXPECT_EQ("230", g.TextMatrix(1, 3));
    EXPECT_EQ("1.1304  十一类工资区", f.Combo2.Text());
    EXPECT_EQ("26.4", g.TextMatrix(18, 3));
    // Working days left empty count as 241; a computed cell typed over is computed again.
    g.SetTextMatrix(2, 3, "");
    g.SetTextMatrix(18, 3, "99");
    g.AfterEdit(18, 3);
    EXPECT_EQ("26.4", g.TextMatrix(18, 3));
    f.Command2_Click();
  });
  EXPECT_EQ(kDefaultLabourPriceText, app().pub.LabourPriceText);
  EXPECT_DOUBLE_EQ(20, app().pub.ResourceBudgetPrice[1]);
  EXPECT_EQ(0, app().pub.ProjectModified);
}

TEST_F(LabourPricesTest, OkPricesTheLabourCodesAndKeepsTheInputs) {
  WithLabour([&](frmrgysdj& f) {
    int enter = 13;
    f.Form_KeyPress(enter);
  });
  auto& p = app().pub;
  EXPECT_EQ("1,0,0,3.5,20,0,0,14,2,20,4,1.5,2,5,0,0,枢纽工程,1.0000  其他工资区,230,241,190,241",
            p.LabourPriceText);
  EXPECT_DOUBLE_EQ(26.4, p.ResourceBudgetPrice[1]);
  EXPECT_DOUBLE_EQ(15.89, p.ResourceBudgetPrice[2]);
  EXPECT_DOUBLE_EQ(26.4, p.ResourceBudgetPrice[6]);
  EXPECT_EQ("26.4", PriceCell(1));
  EXPECT_EQ("15.89", PriceCell(2));
  EXPECT_EQ("4", PriceCell(3));  // shown again at its stored price
  EXPECT_EQ("26.4", PriceCell(6));
  EXPECT_EQ(1, p.ProjectModified);  // the prices and inputs belong to the project
}

TEST_F(LabourPricesTest, TypedSeparatorsNeverReachTheStoredLine) {
  WithLabour([&](frmrgysdj& f) {
    f.Combo1.SetText("枢纽,工程|新，区┊");
    f.Combo2.SetText("1.0261,  七类工资区");
    f.Grid().SetTextMatrix(1, 4, "200");
    f.Command1_Click();
  });
  const std::string line = app().pub.LabourPriceText;
  EXPECT_EQ(
      "1,0,0,3.5,20,0,0,14,2,20,4,1.5,2,5,0,0,枢纽工程新区,1.0261  七类工资区,230,241,200,241",
      line);
  // The wage inputs come back where they were.
  WithLabour([&](frmrgysdj& f) {
    EXPECT_EQ("200", f.Grid().TextMatrix(1, 4));
    EXPECT_EQ("241", f.Grid().TextMatrix(2, 4));
    EXPECT_EQ("枢纽工程新区", f.Combo1.Text());
    f.Command2_Click();
  });
}

TEST_F(LabourPricesTest, AFailedComputationStoresNothing) {
  WithLabour([&](frmrgysdj& f) {
    f.Grid().SetTextMatrix(2, 3, "-10");
    f.Command1_Click();
    EXPECT_TRUE(f.IsLoaded());
    f.Command2_Click();
  });
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ("在计算人工预算单价时出错,请与编者联系.", host_.Messages()[0].prompt);
  EXPECT_EQ("信息提示", host_.Messages()[0].title);
  EXPECT_DOUBLE_EQ(20, app().pub.ResourceBudgetPrice[1]);
  EXPECT_EQ("", app().pub.LabourPriceText);  // opening stored nothing either
  EXPECT_EQ(0, app().pub.ProjectModified);
}

TEST_F(LabourPricesTest, LabourTextGoesThroughSaveAndOpenByteForByte) {
  WithLabour([&](frmrgysdj& f) {
    f.Combo2.SetListIndex(5);
    f.Command1_Click();
  });
  std::vector<std::string> first;
  ASSERT_TRUE(projectfile::WriteLines(app(), first).ok);
  App again(host_);
  ApplyStartupDefaults(again.pub);
  ResetProjectVariables(again.pub);
  projectfile::ReadOptions o;
  ASSERT_TRUE(projectfile::ReadLines(again, first, o, "p.qel").ok());
  EXPECT_EQ(
      "1.1304,0,0,3.5,20,0,0,14,2,20,4,1.5,2,5,0,0,枢纽工程,1.1304  十一类工资区,230,241,190,241",
      again.pub.LabourPriceText);
  EXPECT_EQ(app().pub.LabourPriceText, again.pub.LabourPriceText);
  std::vector<std::string> second;
  ASSERT_TRUE(projectfile::WriteLines(again, second).ok);
  EXPECT_EQ(first, second);
}

TEST_F(LabourPricesTest, HourlyPricesByZoneAndRemoteArea) {
  WithHourly([&](frmrgdj& f) {
    EXPECT_EQ("20", f.Text1.Text());  // the stored prices, no class chosen
    EXPECT_EQ("", f.Combo1.Text());
    EXPECT_EQ("", f.Text5.Text());
    f.Combo1.SetListIndex(9);  // 十一类加40%
    f.Combo2.SetListIndex(2);  // 三类区
    EXPECT_EQ(".92", f.Text5.Text());
    f.Command1_Click();
  });
  auto& p = app().pub;
  const double expected[] = {0, 13.12, 9.55, 7.39, 5.92};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(expected[k], p.ResourceBudgetPrice[k], 1e-12) << k;
    EXPECT_EQ(vb::CStr(expected[k]), PriceCell(k)) << k;
  }
  EXPECT_DOUBLE_EQ(20, p.ResourceBudgetPrice[6]);
  EXPECT_EQ(1, p.ProjectModified);
}

TEST_F(LabourPricesTest, HourlyOkWithEmptyBoxes) {
  struct Case {
    const char* price;
    const char* allowance;
    double result;
  };
  const Case cases[] = {{"8.5", "", 8.5}, {"", "0.46", 0.46}, {"", "", 0}};
  for (const Case& c : cases) {
    WithHourly([&](frmrgdj& f) {
      f.Text1.SetText(c.price);
      f.Text5.SetText(c.allowance);
      f.Command1_Click();
    });
    EXPECT_DOUBLE_EQ(c.result, app().pub.ResourceBudgetPrice[1]) << c.price << "/" << c.allowance;
    EXPECT_EQ(quota::GridNumberText(c.result), PriceCell(1));
  }
}

TEST_F(LabourPricesTest, HourlyOkUnchangedStoresTheSamePricesAndChangesNothing) {
  WithHourly([&](frmrgdj& f) { f.Command1_Click(); });
  EXPECT_DOUBLE_EQ(20, app().pub.ResourceBudgetPrice[1]);
  EXPECT_DOUBLE_EQ(3, app().pub.ResourceBudgetPrice[4]);
  EXPECT_EQ(0, app().pub.ProjectModified);
  WithHourly([&](frmrgdj& f) {
    f.Combo1.SetListIndex(0);
    int esc = 27;
    f.Form_KeyPress(esc);
  });
  EXPECT_DOUBLE_EQ(20, app().pub.ResourceBudgetPrice[1]);
}

}  // namespace
