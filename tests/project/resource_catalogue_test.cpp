#include "project/resource_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../quota/library_fixture.h"

namespace {

const std::string kLoadMessage = "在读取工料机代号、名称、单价及基价等数据时出错，请再试试。";

class CatalogueLoad : public LibraryFixture {};

TEST_F(CatalogueLoad, LoadsTablesAndCatalogueCopy) {
  const struct {
    const char* name;
    std::vector<std::string> lines;  // empty: no file
    bool ok;
    int code;  // one code to look at
    const char* codeName;
    const char* unit;
    double price;
    int count;  // codes loaded
  } cases[] = {
      {"empty file", {""}, true, 0, "", "", 0, 0},
      {"headings only", {"人工", "一、材料", "", "0,零"}, true, 0, "", "", 0, 0},
      {"duplicate code",
       {"41,电,kW·h,0.85", "41，电（网）， kW·h ，0.9，备注"},
       true,
       41,
       "电（网）",
       " kW·h ",
       0.9,
       1},
      {"blanks kept", {"10, 块石 ,m3,55"}, true, 10, " 块石 ", "m3", 55, 1},
      {"code above the tables",
       {"1,甲类工,工日,26.4", "10011,超界,个,1", "2,乙类工,工日,15.89"},
       false,
       1,
       "甲类工",
       "工日",
       26.4,
       1},
      {"missing file", {}, false, 0, "", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    App app(host_);
    app.Libraries().SetFolder(home_);
    host_.ClearRecords();
    std::filesystem::remove(PathOf("sysdata\\dhsjz\\dhmc.dpp"));
    if (!c.lines.empty()) Write("sysdata\\dhsjz\\dhmc.dpp", c.lines);
    app.pub.ResourceExists[5000] = 5000;  // codes that no line names stay as they were
    app.pub.ResourceKindMark[41] = -1;

    EXPECT_EQ(Drglj(app), c.ok);
    const auto& p = app.pub;
    if (c.ok) {
      EXPECT_TRUE(host_.Messages().empty());
    } else {
      ASSERT_EQ(host_.Messages().size(), 1u);
      EXPECT_EQ(host_.Messages()[0].prompt, kLoadMessage);
      EXPECT_EQ(host_.Messages()[0].title, "问题提示");
      EXPECT_EQ(host_.Messages()[0].icon, ui::MsgIcon::Information);
    }
    int count = 0;
    for (int i = 1; i <= 10010; ++i) count += i != 5000 && p.ResourceExists[i] != 0;
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(p.ResourceExists[5000], 5000);
    if (c.code == 0) continue;
    EXPECT_EQ(p.ResourceExists[c.code], c.code);
    EXPECT_EQ(p.ResourceName[c.code], c.codeName);
    EXPECT_EQ(p.CatalogueName[c.code], c.codeName);
    EXPECT_EQ(p.ResourceUnit[c.code], c.unit);
    EXPECT_EQ(p.CatalogueUnit[c.code], c.unit);
    EXPECT_DOUBLE_EQ(p.ResourceBasePrice[c.code], c.price);
    EXPECT_DOUBLE_EQ(p.CataloguePrice[c.code], c.price);
    EXPECT_EQ(p.ResourceKindMark[c.code], 0);
  }
}

TEST_F(CatalogueLoad, CompactMixCodesChoosesTheCompactFile) {
  Write("sysdata\\dhsjz\\dhmc.dpp", {"560,C10混凝土 卵石,m3,180"});
  Write("sysdata\\dhsjz\\dhmcjj.dpp", {"700,C10混凝土 碎石,m3,190"});
  for (int compact : {0, 1, 2}) {
    App app(host_);
    app.Libraries().SetFolder(home_);
    app.pub.CompactMixCodes = static_cast<int16_t>(compact);
    ASSERT_TRUE(Drglj(app));
    EXPECT_EQ(app.pub.ResourceExists[560] != 0, compact != 1) << compact;
    EXPECT_EQ(app.pub.ResourceExists[700] != 0, compact == 1) << compact;
  }
}

class MixTable : public LibraryFixture {};

TEST_F(MixTable, PairsEndAtMinusOneAndSkipOtherCodes) {
  const struct {
    const char* line;
    bool ok;
    std::vector<std::pair<int, double>> parts;
  } cases[] = {
      {"560,C10混凝土,285,232,350,0.55,186,0.175,-1",
       true,
       {{285, 232}, {350, 0.55}, {186, 0.175}}},
      {"850,M7.5砂浆,10,.5,-1,20,1", true, {{10, 0.5}}},
      {"851,M10砂浆,0,1,-5,1,10,0", true, {{10, 0}}},
      {"852，砂浆，10，1，20，2，30，3，40，4，50，5，60，6，70，7，80，8，90，9，99，10",
       true,
       {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}, {70, 7}, {80, 8}, {90, 9}}},
      {"853,砂浆,10011,1,-1", false, {}},
  };
  for (const auto& c : cases) {
    MixLine mix;
    ASSERT_EQ(ParseMixLine(*app_, c.line, mix).ok, c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(mix.parts, c.parts) << c.line;
    }
  }
}

TEST_F(MixTable, FindsTheFirstLineOfTheCode) {
  Write("sysdata\\dhsjz\\hntpb.dpp", {"560,甲,285,1,-1", "561,乙,285,2,-1", "560,丙,285,3,-1"});
  std::optional<std::string> line;
  ASSERT_TRUE(FindMixLine(*app_, 560, line));
  EXPECT_EQ(line, "560,甲,285,1,-1");
  ASSERT_TRUE(FindMixLine(*app_, 562, line));
  EXPECT_FALSE(line);
  std::filesystem::remove(PathOf("sysdata\\dhsjz\\hntpb.dpp"));
  EXPECT_FALSE(FindMixLine(*app_, 560, line));
}

}  // namespace
