// The road fee and vehicle tax dialog over the price window.

#include "prices/frmylccsy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"

namespace {

using namespace prices;

TEST(RoadFeePerShift, DividesByEightAndRoundsToTheCent) {
  struct Case {
    double fee, tax, feeTons, taxTons, months, shifts, total;
  };
  const Case cases[] = {
      {100, 60, 8, 8, 10, 250, 4.24},
      {100, 60, 5, 5, 10, 250, 2.65},
      {10, 0, 1, 0, 1, 3, 0.42},  // 0.41666
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(c.total, RoadFeePerShift(c.fee, c.tax, c.feeTons, c.taxTons, c.months, c.shifts));
}

class RoadFeeDialogTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    auto& p = app().pub;
    p.FixedCostFactor = 1;
    for (int c : {6, 3001, 3002, 3003}) {
      p.ResourceExists[c] = static_cast<int16_t>(c);
      p.ResourceName[c] = "机械" + std::to_string(c);
      p.ResourceUnit[c] = "台班";
      p.ResourceUsed[c] = static_cast<int16_t>(c);
    }
    p.ResourceBudgetPrice[6] = 26.4;
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {"3001,100,6,1", "3002,200,6,1", "3003,300,6,1"});
    Write(kMixTableFile, {});
    // 3002 twice among the first lines; 3003 not at all.
    Write(kRoadFeeStandardFile, {"3001,10,250", "3002,9,200", "3002,10,250"});
    Write("sysdata\\车船养路费\\标准.mrtz", {"3001,2.65,100,60,5,5,10,250", "9999,1,1,1,1,1,1,1"});
    window_ = &app().Frmysdj();
    host_.Load(*window_);
    app().pub.ProjectModified = 0;
  }
  frmysdj& w() { return *window_; }
  frmysdj* window_ = nullptr;
};

TEST_F(RoadFeeDialogTest, OkWritesTheTotalsIntoThePriceWindowAndKeepsTheInputs) {
  app().pub.MachineRoadFee[2001] = "3001,0,100,60,8,8,0,0";
  host_.OnModal("frmylccsy", [](ui::Form& form) {
    auto& f = static_cast<frmylccsy&>(form);
    auto& g = f.VSFlexGrid1.grid;
    ASSERT_EQ(4, g.Rows());  // 3001 and 3002 twice
    EXPECT_EQ("3001", g.TextMatrix(1, 0));
    EXPECT_EQ("100", g.TextMatrix(1, 3));  // saved inputs over the standard
    EXPECT_EQ("10", g.TextMatrix(1, 7));
    EXPECT_EQ("250", g.TextMatrix(1, 8));
    g.SetRowCol(1, 3);
    g.SetTextMatrix(1, 3, "100");
    g.AfterEdit(1, 3);
    EXPECT_EQ("4.24", g.TextMatrix(1, 2));
    // A total typed by hand stands without inputs.
    // (Of the two rows of 3002 the later one is applied last.)
    g.SetTextMatrix(3, 2, "3.5");
    g.SetTextMatrix(3, 3, "9");
    g.AfterEdit(3, 2);
    EXPECT_EQ("", g.TextMatrix(3, 3));
    f.Command1_Click();
  });
  w().Command14.Click();
  auto& g = w().MachinePriceGrid();
  EXPECT_EQ("4.24", g.TextMatrix(2, mach::RoadFeeAndTax));
  EXPECT_EQ("130.64", g.TextMatrix(2, mach::BudgetPrice));  // 4.24 + 100 + 26.4
  EXPECT_EQ("3.5", g.TextMatrix(3, mach::RoadFeeAndTax));
  EXPECT_EQ("", g.TextMatrix(4, mach::RoadFeeAndTax));  // not a road vehicle
  EXPECT_EQ("3001,4.24,100,60,8,8,10,250", app().pub.MachineRoadFee[2001]);
  EXPECT_DOUBLE_EQ(130.64, app().pub.ResourceBudgetPrice[3001]);
  EXPECT_EQ(0, w().SSTab1.Tab());
  host_.QueueAnswer(ui::MsgAnswer::OK);
  w().Command3_Click();
  EXPECT_DOUBLE_EQ(4.24, app().pub.MachineFirstClassCost[2001]);
}

TEST_F(RoadFeeDialogTest, FilesAreAdoptedAndSavedLineForLine) {
  const auto saved = PathOf("sysdata\\车船养路费\\另存.mrtz");
  host_.OnModal("frmylccsy", [&](ui::Form& form) {
    auto& f = static_cast<frmylccsy&>(form);
    ASSERT_EQ(1, f.Combo1.ListCount());
    f.SSTab1.SetTab(1);
    f.Combo1.SetListIndex(0);
    auto& files = f.VSFlexGrid2.grid;
    ASSERT_EQ(4, files.Rows());  // two lines and the empty row
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command3_Click();
    EXPECT_EQ("2.65", f.VSFlexGrid1.grid.TextMatrix(1, 2));
    host_.QueueSaveFile(saved.string());
    f.Command2_Click();
    int esc = 27;
    f.Form_KeyPress(esc);
  });
  w().Command14.Click();
  EXPECT_EQ(Bytes("sysdata\\车船养路费\\标准.mrtz"), Bytes("sysdata\\车船养路费\\另存.mrtz"));
  // Esc: nothing reached the project.
  EXPECT_EQ("", app().pub.MachineRoadFee[2001]);
  EXPECT_EQ(0, app().pub.ProjectModified);
}

TEST_F(RoadFeeDialogTest, AFileLineWithANumberNoDoubleHoldsIsPassedOverAndNamed) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> codes;  // of the rows shown
    std::string named;
  };
  const std::string huge(400, '9');
  const Case cases[] = {
      {{"3001,2.65,100,60,5,5,10,250", "3002,1e999,1,1,1,1,1,1", "3003,4.24,100,60,8,8,10,250"},
       {"3001", "3003"},
       "第2行"},
      {{"2d555,1,1,1,1,1,1,1", "3001,1,1,1,1,1,1," + huge, "3003,4.24,100,60,8,8,10,250"},
       {"3003"},
       "第1、2行"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    Write("sysdata\\车船养路费\\坏.mrtz", c.lines);
    host_.ClearRecords();
    host_.OnModal("frmylccsy", [&](ui::Form& form) {
      auto& f = static_cast<frmylccsy&>(form);
      f.SSTab1.SetTab(1);
      for (int i = 0; i < f.Combo1.ListCount(); ++i)
        if (f.Combo1.List(i) == "坏.mrtz") f.Combo1.SetListIndex(i);
      auto& g = f.VSFlexGrid2.grid;
      ASSERT_EQ(static_cast<int>(c.codes.size()) + 2, g.Rows());  // the empty row follows
      for (size_t i = 0; i < c.codes.size(); ++i) {
        EXPECT_EQ(c.codes[i], g.TextMatrix(static_cast<int>(i) + 1, 0));
        EXPECT_EQ("250", g.TextMatrix(static_cast<int>(i) + 1, 8));
      }
      EXPECT_EQ("", g.TextMatrix(g.Rows() - 1, 0));
      ASSERT_FALSE(host_.Messages().empty());
      EXPECT_EQ(
          "文件：坏.mrtz  " + c.named + "的数值超出了允许的范围，没有读入，其余的养路费已经列出。",
          host_.Messages().back().prompt);
      int esc = 27;
      f.Form_KeyPress(esc);
    });
    w().Command14.Click();
  }
}

}  // namespace
