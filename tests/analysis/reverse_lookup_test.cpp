// The reverse look-up counts what each quota row consumes of a resource as
// the reports' statistics count it: with the row's section multipliers, the
// project's labour and machine factors, and a quota quantity 0 as 100.

#include <gtest/gtest.h>

#include "../project/calc_sheet_fixture.h"
#include "analysis/frmfcxm.h"
#include "analysis/reverse_lookup.h"
#include "common/frmzhuct.h"

namespace {

class ReverseLookupTest : public CalcSheetFixture {
 protected:
  void SetUp() override {
    CalcSheetFixture::SetUp();
    pub().MachineFactor = 1.5;
    pub().LabourFactor = 1;
    pub().ResourceName[20] = "块石";
    // 目1 with material × 1.2, a quota row of quantity 200 on quota quantity 0.
    Add({"1", "", "", "土方"});
    Level(1, "3322,1,1.2,1");
    QuotaRow(2, "200", "", "10001,20,5,1,3,-1");
    // 目2 with one multiplier 1.1; quantity 50 on quota quantity 10.
    Add({"2", "", "", "砌体"});
    Level(3, "1.1");
    QuotaRow(4, "50", "10", "10002,20,2,1010,0.5,-1");
    // A 节 without multipliers under 目2.
    Add({"", "", "1", "小节"});
    QuotaRow(6, "10", "", "10003,1010,2,-1");
  }
  void Level(int r, const std::string& record) {
    sheet().SetTextMatrix(r, MainSheet::QuotaQuantity, record);
  }
  void QuotaRow(int expected, const std::string& quantity, const std::string& quotaQuantity,
                const std::string& data) {
    const int r = Add({"", "", "", "定额", data.substr(0, 5), quantity, std::to_string(nextId_++)});
    ASSERT_EQ(r, expected);
    sheet().SetTextMatrix(r, MainSheet::QuotaQuantity, quotaQuantity);
    sheet().SetTextMatrix(r, MainSheet::QuotaData, data);
  }
};

TEST_F(ReverseLookupTest, EachRowsConsumptionCarriesItsOwnMultipliers) {
  struct Use {
    int row;
    double quantity;
  };
  struct Case {
    int code;
    std::vector<Use> uses;
  };
  const Case cases[] = {
      // 200 × 5 × 1.2 / 100 and 50 × 2 × 1.1 / 10
      {20, {{2, 12}, {4, 11}}},
      // 200 × 3 / 100 (labour, no multiplier)
      {1, {{2, 6}}},
      // 50 × 0.5 × 1.1 × 1.5 / 10 and, the 节 resetting the multipliers, 10 × 2 × 1.5 / 100
      {1010, {{4, 4.125}, {6, 0.3}}},
      {30, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    const auto found = analysis::FindResourceUse(app(), k.code);
    ASSERT_EQ(found.size(), k.uses.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].row, k.uses[i].row);
      EXPECT_NEAR(found[i].quantity, k.uses[i].quantity, 1e-12);
    }
  }
}

TEST_F(ReverseLookupTest, TheWindowListsTheRowsAndTheTotal) {
  pub().ReverseLookupCode = 20;
  host_.OnModal("frmfcxm", [](ui::Form& f) {
    auto& w = static_cast<frmfcxm&>(f);
    EXPECT_EQ(w.Caption(), "反查项目  [代号:20 名称:块石]");
    const ui::Grid& g = w.VSFlexGrid1.grid;
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, frmfcxm::kRowNo), "2");
    EXPECT_EQ(g.TextMatrix(1, frmfcxm::kQuotaNo), "10001");
    EXPECT_EQ(g.TextMatrix(2, frmfcxm::kConsumed), "11");
    EXPECT_EQ(g.TextMatrix(3, frmfcxm::kName), "合计");
    EXPECT_EQ(g.TextMatrix(3, frmfcxm::kConsumed), "23");
  });
  app().Frmzhuct().Windows.Request("frmfcxm");
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
