// Every shape of project the report checks run over opens, takes its edits
// and calculates without a message, and is the shape it says it is: an
// edit that silently did nothing would leave the checks running over the
// plain example twice.

#include <gtest/gtest.h>

#include <string>

#include "common/mainsheet.h"
#include "platform/vb.h"
#include "project_shapes.h"

namespace {

class ProjectShapes : public ShapeFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  int ItemRows() {
    int n = 0;
    for (int r = 1; r + 1 < sheet().Rows(); ++r)
      if (!vb::Trim(Cell(r, MainSheet::ItemNo)).empty() &&
          vb::Val(Cell(r + 1, MainSheet::QuotaNo)) > 10000)
        ++n;
    return n;
  }
};

TEST_P(ProjectShapes, IsWhatItSaysAfterF5) {
  const std::string name = GetParam();
  ASSERT_TRUE(Make(name));
  const auto& p = app().pub;
  EXPECT_EQ(p.ProjectKind, name.starts_with("Bill") ? 3 : 1);
  EXPECT_GT(p.TotalDirectWorks, 0);
  const bool site = name.find("SiteFee") != std::string::npos || name.ends_with("Everything");
  EXPECT_EQ(p.TotalSiteExpenses > 0, site);
  const bool added = name.find("AddedFee") != std::string::npos || name.ends_with("Everything") ||
                     name.find("Formula") != std::string::npos;
  EXPECT_EQ(p.TotalAddedFee > 0, added);
  EXPECT_EQ(p.FeeMethod, name.find("Formula") != std::string::npos ? 8 : 0);
  const double stage =
      name.find("EstimateStage") != std::string::npos                                ? 1.1
      : name.find("RoughStage") != std::string::npos || name.ends_with("Everything") ? 1.05
                                                                                     : 1;
  EXPECT_EQ(p.QuotaStageFactor, stage);
  EXPECT_EQ(p.AmountFromRoundedPrice == 1,
            name.starts_with("Bill") && name.find("Unrounded") == std::string::npos);
  if (name.find("Quantities") != std::string::npos) {
    int odd = 0;
    for (int r = 1; r < sheet().Rows(); ++r)
      for (const char* q : {"0", "0.001", "12345678.9", "-50"})
        if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000 && Cell(r, MainSheet::Quantity) == q)
          ++odd;
    EXPECT_GE(odd, 4);
  }
  if (name == "Bill300Items") {
    EXPECT_EQ(ItemRows(), 300 + 4);
  }
  if (name.starts_with("Scratch")) {
    int quotas = 0;
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000) {
        ++quotas;
        EXPECT_EQ(Cell(r, MainSheet::MeasureRate), "3.6") << r;
        EXPECT_NE(Cell(r, MainSheet::Amount), "") << r;
      }
    EXPECT_EQ(quotas, 5);
  }
}

INSTANTIATE_TEST_SUITE_P(All, ProjectShapes, ::testing::ValuesIn(shapes::Names()),
                         [](const auto& info) { return info.param; });

}  // namespace
