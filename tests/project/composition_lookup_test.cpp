#include "project/composition_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../quota/library_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"

namespace {

class CompositionLookup : public LibraryFixture {};

TEST_F(CompositionLookup, FillsOnlyAnEmptyUnadjustedQuotaRow) {
  Write("sysdata\\ysjzde\\ysjzsj.dpp", {"11001,1,0.8,2,16.2,-1", "110001,9,1,-1"});
  Write("sysdata\\bchde\\bcdesj.dpp", {"110001,390,1,-1"});
  const std::string missing = PathOf("sysdata\\gsjzde\\gsjzsj.dpp").string();
  const struct {
    const char* name;
    const char* number;
    const char* source;
    const char* adjust;
    const char* composition;
    std::string expected;  // col 23 afterwards
    std::string message;   // empty: none
    ui::MsgIcon icon;
  } cases[] = {
      {"budget", "11001", "预算", "", "", "11001,1,0.8,2,16.2,-1", "", {}},
      {"blanks around the library", "110001", " 补充 ", "", "", "110001,390,1,-1", "", {}},
      {"no library", "11001", "", "", "", "", "", {}},
      {"unknown library", "11001", "安预 ", "", "", "", "没有本定额库安预 ，请检查定额库 3",
       ui::MsgIcon::Information},
      {"missing data file", "310101", "概算", "", "", "",
       "文件：" + missing + "  不存在，请重新安装本软件。", ui::MsgIcon::Exclamation},
      {"quota not in the library", "11009", "预算", "", "", "", "", {}},
      {"adjusted row", "11001", "预算", "2", "", "", "", {}},
      {"unit-price row", "11001", "预算", "DJ", "", "", "", {}},
      {"composition that reads 0", "11001", "预算", "", ",1,0.8,-1", ",1,0.8,-1", "", {}},
      {"blank composition", "11001", "预算", "", "  ", "11001,1,0.8,2,16.2,-1", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.ClearRecords();
    ui::Grid& sheet = app_->MainSheet();
    sheet.SetRows(5);
    sheet.SetRow(3);
    app_->pub.CurrentRow = 3;
    sheet.SetTextMatrix(3, MainSheet::QuotaNo, c.number);
    sheet.SetTextMatrix(3, MainSheet::QuotaSource, c.source);
    sheet.SetTextMatrix(3, MainSheet::AdjustState, c.adjust);
    sheet.SetTextMatrix(3, MainSheet::QuotaData, c.composition);

    Subdb1G(*app_);
    const std::string expected = c.expected.empty() ? c.composition : c.expected;
    EXPECT_EQ(sheet.TextMatrix(3, MainSheet::QuotaData), expected);
    if (c.message.empty()) {
      EXPECT_TRUE(host_.Messages().empty());
    } else {
      ASSERT_EQ(host_.Messages().size(), 1u);
      EXPECT_EQ(host_.Messages()[0].prompt, c.message);
      EXPECT_EQ(host_.Messages()[0].title, "问题提示");
      EXPECT_EQ(host_.Messages()[0].icon, c.icon);
    }
  }
}

}  // namespace
