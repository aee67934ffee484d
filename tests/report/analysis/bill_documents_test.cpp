// The printed sheets of the item and unit-price analysis reports and of a
// tender's cover, from the fixture bill after F5, against golden documents.

#include <gtest/gtest.h>

#include "../boq/item_fixture.h"
#include "printed_documents.h"

namespace {

class BillDocuments : public ItemReportTest {};

TEST_F(BillDocuments, EveryReportPrintsAsItsGoldenDocument) {
  OpenBill();
  const reporttest::DocumentCase cases[] = {
      {"附03  分项工程预算表（分项）", "", false, false, "ylbg23"},
      {"附04  原始数据核对表", "", false, true, "ylbg24"},
      {"附06  单价分析表（03表格式）", "", false, true, "ylbg26"},
      {"附07  单价分析表（03表分项）", "", false, true, "ylbg27"},
      // The cover offers both papers whatever the report before it fixed.
      {"附30  封面", "2   封面变体格式2", false, true, "ylbg60_tender2"},
      {"附08  单价分析表（08表合计）", "", false, false, "ylbg28"},
      {"附14  单价分析表（01）", "", false, false, "ylbg41"},
      {"附15  单价分析表（02）", "0   默认单价分析表", false, false, "ylbg42_v0"},
      {"附15  单价分析表（02）", "1   变体单价分析表", false, false, "ylbg42_v1"},
      {"附15  单价分析表（02）", "2   变体单价分析表", false, false, "ylbg42_v2"},
      {"附16  单价分析表（03）", "", false, false, "ylbg43"},
      {"附16  单价分析表（03）", "", true, false, "ylbg43_other"},
  };
  for (const auto& c : cases) reporttest::ExpectDocuments(host_, app(), c);
}

}  // namespace
