// The printed sheets of the resource, price, mix, utility and cover reports
// from the fixture budget after F5, against golden documents.

#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "printed_documents.h"

namespace {

class BudgetDocuments : public AnalysisFixture {};

TEST_F(BudgetDocuments, EveryReportPrintsAsItsGoldenDocument) {
  Calculated();
  app().pub.MainMaterialsList = "50,190,278";
  app().pub.MainMachinesList = "1010";
  const reporttest::DocumentCase cases[] = {
      {"附13  机械台班单价分析表", "", false, false, "ylbg40"},
      {"附17  工料机预算价格表", "", false, false, "ylbg47"},
      {"附18  混凝土砂浆单价分析表", "", false, false, "ylbg48"},
      {"附19  混凝土材料单价计算表", "", false, false, "ylbg49"},
      {"附21  主要材料需求数量及单价", "", false, false, "ylbg51"},
      {"附22  主要工料机用量分析表", "", false, false, "ylbg52"},
      {"附23  工料机用量费用汇总表", "", false, false, "ylbg53"},
      {"附24  电、水、风价计算表", "", false, false, "ylbg54"},
  };
  for (const auto& c : cases) reporttest::ExpectDocuments(host_, app(), c);
}

}  // namespace
