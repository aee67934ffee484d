#include "quota/quota_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library_fixture.h"
#include "platform/textfile.h"

namespace {

using quota::Library;
using quota::LineKey;
using quota::NameLineKind;

TEST(QuotaNameLine, ClassifiesByLeadingValue) {
  const struct {
    const char* line;
    NameLineKind kind;
  } cases[] = {
      {"10001,人工挖土方,100,m3", NameLineKind::Quota},
      {"10001，人工挖土方，100，m3", NameLineKind::Quota},
      {"10000,第一章  土方工程", NameLineKind::Other},
      {"11000,土方", NameLineKind::Other},
      {"一,土方工程", NameLineKind::Heading},
      {"1-1,人工挖土方", NameLineKind::Heading},
      {"（一）,小节", NameLineKind::Heading},
      {"20,节", NameLineKind::Heading},
      {"21,说明", NameLineKind::Other},
      {"9999,说明", NameLineKind::Other},
      {"", NameLineKind::Other},
      {"   ", NameLineKind::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(quota::ClassifyNameLine(c.line), c.kind) << c.line;
}

TEST(QuotaLibraryInfo, FindsLibraryBySourceTextAndBrowserName) {
  EXPECT_EQ(quota::LibraryOfSource(" 补充 "), Library::Supplementary);
  EXPECT_EQ(quota::LibraryOfSource("预算"), Library::Budget);
  EXPECT_EQ(quota::LibraryOfSource("概算"), Library::Estimate);
  EXPECT_EQ(quota::LibraryOfSource("企业"), Library::Enterprise);
  EXPECT_FALSE(quota::LibraryOfSource("安预"));
  EXPECT_FALSE(quota::LibraryOfSource(""));
  EXPECT_EQ(quota::LibraryOfBrowserName("建概定额"), Library::Estimate);
  EXPECT_FALSE(quota::LibraryOfBrowserName(" 建预定额"));
}

class QuotaLines : public LibraryFixture {};

TEST_F(QuotaLines, NameLineReadsAlikeWithEitherComma) {
  const char* lines[] = {"10001,人工挖土方 一类土,100,m3,多余",
                         "10001，人工挖土方 一类土，100，m3"};
  for (const char* line : lines) {
    const auto f = quota::SplitNameLine(*app_, line);
    EXPECT_EQ(f.number, "10001") << line;
    EXPECT_EQ(f.name, "人工挖土方 一类土") << line;
    EXPECT_EQ(f.quantity, "100") << line;
    EXPECT_EQ(f.unit, "m3") << line;
  }
}

std::string PairsLine(int pairs) {
  std::string line = "10001";
  for (int i = 0; i < pairs; ++i) line += ',' + std::to_string(10 + i) + ",1";
  return line + ",-1";
}

TEST_F(QuotaLines, DataLinePairsEndMarkerAndBrackets) {
  struct Pair {
    int code;
    const char* text;
    double quantity;
    bool reference;
  };
  const struct {
    std::string line;
    bool ok;
    std::vector<Pair> pairs;
    std::optional<double> basePrice;
  } cases[] = {
      {"10001,1,12.5,165,0.3,600,2,-1",
       true,
       {{1, "12.5", 12.5, false}, {165, "0.3", 0.3, false}, {600, "2", 2, false}},
       {}},
      {"10001,1,(1.03),165,0.3,-1", true, {{1, "(1.03)", 0, true}, {165, "0.3", .3, false}}, {}},
      {"10001，1，（1.03），165，.3，-1，286.89",
       true,
       {{1, "（1.03）", 0, true}, {165, ".3", .3, false}},
       286.89},
      {"110001,-1", true, {}, {}},
      {"10001,1,0.5", false, {}, {}},       // no end marker
      {"10001,10011,1,-1", false, {}, {}},  // beyond the resource tables
      {"10001,-2,1,-1", false, {}, {}},
      {PairsLine(99), true, {}, {}},
      {PairsLine(100), false, {}, {}},
  };
  for (const auto& c : cases) {
    quota::DataLine d;
    const auto r = quota::ParseDataLine(*app_, c.line, d);
    ASSERT_EQ(r.ok, c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(d.number, c.line.rfind("110001", 0) == 0 ? 110001 : 10001);
    EXPECT_EQ(d.basePrice, c.basePrice) << c.line;
    if (c.line.size() > 200) {
      EXPECT_EQ(d.pairs.size(), 99u);
      EXPECT_EQ(d.pairs.back().code, 108);
      continue;
    }
    ASSERT_EQ(d.pairs.size(), c.pairs.size()) << c.line;
    for (std::size_t i = 0; i < c.pairs.size(); ++i) {
      EXPECT_EQ(d.pairs[i].code, c.pairs[i].code) << c.line;
      EXPECT_EQ(d.pairs[i].quantityText, c.pairs[i].text) << c.line;
      EXPECT_DOUBLE_EQ(d.pairs[i].quantity, c.pairs[i].quantity) << c.line;
      EXPECT_EQ(d.pairs[i].reference, c.pairs[i].reference) << c.line;
    }
  }
  EXPECT_TRUE(host_.Messages().empty());
}

// The ingredient window shows what a line without its end marker read
// before it says so: every field pair up to the 200th, the empty ones as
// code 0 with nothing.
TEST_F(QuotaLines, ALineWithoutItsEndMarkerKeepsEveryPairItRead) {
  const struct {
    const char* line;
    int code;
    const char* text;
  } cases[] = {
      {"10001,7,(0.5)", 7, "(0.5)"},
      {"10001,7", 7, ""},
      {"10001,7,0.5,,", 7, "0.5"},
      {"10001", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    quota::DataLine d;
    const auto r = quota::ParseDataLine(*app_, c.line, d);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "200个字段内没有结束标记-1");
    ASSERT_EQ(d.pairs.size(), 99u);
    EXPECT_EQ(d.pairs[0].code, c.code);
    EXPECT_EQ(d.pairs[0].quantityText, c.text);
    for (std::size_t i = 1; i < d.pairs.size(); ++i) {
      const quota::ResourcePair& p = d.pairs[i];
      ASSERT_TRUE(p.code == 0 && p.quantityText.empty() && p.quantity == 0 && !p.reference) << i;
    }
  }
  // Pairs to the 100th field, then the rest empty.
  std::string line = "10001";
  for (int i = 0; i < 49; ++i) line += ',' + std::to_string(10 + i) + ",2";
  quota::DataLine d;
  EXPECT_FALSE(quota::ParseDataLine(*app_, line, d).ok);
  ASSERT_EQ(d.pairs.size(), 99u);
  EXPECT_EQ(d.pairs[48].code, 58);
  EXPECT_EQ(d.pairs[48].quantityText, "2");
  EXPECT_EQ(d.pairs[49].code, 0);
  EXPECT_TRUE(host_.Messages().empty());
}

class QuotaLookups : public LibraryFixture {};

TEST_F(QuotaLookups, DataLineByNumberAndKey) {
  Write("sysdata\\ysjzde\\ysjzsj.dpp", {"", "11001,1,0.8,-1", "11001,1,9,-1", "110012,2,1,-1",
                                        "1100123,3,1,-1", "12001，1，1.1，-1"});
  const struct {
    double number;
    LineKey key;
    std::optional<std::string> line;
  } cases[] = {
      {11001, LineKey::First7, "11001,1,0.8,-1"},  // the first of two
      {110012, LineKey::First7, "110012,2,1,-1"},    {1100123, LineKey::First7, "1100123,3,1,-1"},
      {110012, LineKey::First6, "110012,2,1,-1"},    {1100123, LineKey::First6, std::nullopt},
      {12001, LineKey::First7, "12001，1，1.1，-1"}, {99999, LineKey::First7, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::string> line;
    ASSERT_TRUE(quota::FindDataLine(*app_, Library::Budget, c.number, line, c.key));
    EXPECT_EQ(line, c.line) << c.number;
  }
}

TEST_F(QuotaLookups, MissingFileGivesTheInstallMessage) {
  std::optional<std::string> line;
  const auto r = quota::FindDataLine(*app_, Library::Estimate, 310101, line);
  EXPECT_FALSE(r.ok);
  const std::string path = PathOf("sysdata\\gsjzde\\gsjzsj.dpp").string();
  EXPECT_EQ(r.message, "文件：" + path + "  不存在，请重新安装本软件。");
  EXPECT_FALSE(line);
}

TEST_F(QuotaLookups, FileIsReadOnceAndAgainWhenItChanges) {
  Write("sysdata\\ysjzde\\ysjzsj.dpp", {"11001,1,0.8,-1"});
  std::optional<std::string> line;
  for (double n : {11001.0, 11002.0, 11001.0}) {
    ASSERT_TRUE(quota::FindDataLine(*app_, Library::Budget, n, line));
  }
  EXPECT_EQ(app_->Libraries().ReadCount(), 1);
  // Another program (the enterprise compiler) rewrites a library file.
  Write("sysdata\\ysjzde\\ysjzsj.dpp", {"11001,1,0.8,-1", "11002,2,1.5,-1"});
  ASSERT_TRUE(quota::FindDataLine(*app_, Library::Budget, 11002, line));
  EXPECT_EQ(line, "11002,2,1.5,-1");
  std::filesystem::remove(PathOf("sysdata\\ysjzde\\ysjzsj.dpp"));
  EXPECT_FALSE(quota::FindDataLine(*app_, Library::Budget, 11001, line));
}

TEST_F(QuotaLookups, CombinedQuotasInAscendingFile) {
  Write("sysdata\\ysjzde\\ysdezh.dpp",
        {"13001,15001", "13002,15001,9999,15003", "14001,14002,14003,14004,14005", "20001,20002",
         "13005,15001"});
  const struct {
    double main;
    std::vector<double> combined;
  } cases[] = {
      {13001, {15001}},
      {13002, {15001, 15003}},         // 9999 is no quota number
      {14001, {14002, 14003, 14004}},  // fields after the fourth are ignored
      {13005, {}},                     // stands after a larger main number
      {13003, {}},
  };
  for (const auto& c : cases) {
    std::vector<double> combined{1};
    ASSERT_TRUE(quota::FindCombinedQuotas(*app_, Library::Budget, c.main, combined));
    EXPECT_EQ(combined, c.combined) << c.main;
  }
  std::vector<double> combined{1};
  EXPECT_TRUE(quota::FindCombinedQuotas(*app_, Library::Estimate, 13001, combined));
  EXPECT_TRUE(combined.empty());
}

TEST_F(QuotaLookups, SectionNotesMatchByCodePrefix) {
  Write("sysdata\\ysjzde\\ysjzsm.dpp", {"10001  定额10001的说明", "1-1  适用于人工挖土方。  ",
                                        "1-2适用于沟槽。", "（一）  小节说明"});
  const struct {
    const char* code;
    std::optional<std::string> note;
  } cases[] = {
      {"1-1", "适用于人工挖土方。"},
      {" 1-2 ", "适用于沟槽。"},
      {"1", "0001  定额10001的说明"},  // the earlier line begins with the code
      {"（一）", "小节说明"},
      {"2-1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::string> note;
    ASSERT_TRUE(quota::FindSectionNote(*app_, Library::Budget, c.code, note));
    EXPECT_EQ(note, c.note) << c.code;
  }
}

TEST_F(QuotaLookups, SupplementaryQuotaNoteFromTheNinthCharacter) {
  std::optional<std::string> note{"old"};
  ASSERT_TRUE(quota::FindQuotaNote(*app_, 110001, note));  // the file may be missing
  EXPECT_FALSE(note);
  Write("sysdata\\bchde\\bcdesm.dpp", {"110001  按单价乘数量计价。 ", "110002  第二条"});
  ASSERT_TRUE(quota::FindQuotaNote(*app_, 110001, note));
  EXPECT_EQ(note, "按单价乘数量计价。");
  ASSERT_TRUE(quota::FindQuotaNote(*app_, 110003, note));
  EXPECT_FALSE(note);
}

TEST_F(QuotaLookups, ChapterNotesRunToTheNextLargerHead) {
  Write("sysdata\\ysjzde\\yszsm.dpp",
        {"第1章  土方工程", "  一、说明一", "第一章  不算章首", "第2章  石方工程", "  石方说明",
         "第10章  辅助工程", "  辅助说明"});
  const struct {
    int chapter;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"第1章  土方工程", "  一、说明一", "第一章  不算章首"}},
      {2, {"第2章  石方工程", "  石方说明"}},
      {10, {"第10章  辅助工程", "  辅助说明"}},
      {3, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    ASSERT_TRUE(quota::ReadChapterNotes(*app_, c.chapter, lines));
    EXPECT_EQ(lines, c.lines) << c.chapter;
  }
}

class QuotaListings : public LibraryFixture {};

TEST_F(QuotaListings, BudgetChaptersFollowHeadingValuesAndNumerals) {
  const std::vector<std::string> lines = {
      "10000,第一章  土方工程",
      "一,土方工程",
      "1-1,人工挖土方",
      "11001,人工挖土方 Ⅰ～Ⅱ类土,100,m3",
      "11000,不是定额",
      "",
      "2-1,石方开挖",  // its value 2 moves the listing to chapter 2
      "21001,人工开挖石方,100,m3",
      "二,石方工程",
      "21002,机械开挖石方,100,m3",
      "十二,其他工程",
      "120001,其他,1,项",
      "三,砌体工程",
      "31001,浆砌石,100,m3",
  };
  const struct {
    int chapter;
    std::vector<std::string> sections, quotas;
  } cases[] = {
      {1, {"一,土方工程", "1-1,人工挖土方"}, {"11001,人工挖土方 Ⅰ～Ⅱ类土,100,m3"}},
      {2,
       {"2-1,石方开挖", "二,石方工程"},
       {"21001,人工开挖石方,100,m3", "21002,机械开挖石方,100,m3"}},
      {12, {"十二,其他工程"}, {"120001,其他,1,项"}},
      {10, {}, {}},
      {3, {}, {}},  // chapter 12 comes first and ends every smaller chapter
  };
  for (const auto& c : cases) {
    const auto listing = quota::ListChapter(*app_, Library::Budget, lines, c.chapter);
    EXPECT_EQ(listing.sections, c.sections) << c.chapter;
    EXPECT_EQ(listing.quotas, c.quotas) << c.chapter;
  }
}

TEST_F(QuotaListings, EnterpriseChaptersGoByTheCodeField) {
  const std::vector<std::string> lines = {
      "第一部分,企业定额",
      "一,土方工程",
      "（一）,人工土方",
      "10001,人工挖土,100,m3",
      "11000,整千号也是定额,1,项",
      "1.1,不列出",
      "",
      "二,石方工程",
      "（一）,人工石方",
      "20001,人工开石,100,m3",
  };
  const struct {
    int chapter;
    std::vector<std::string> sections, quotas;
  } cases[] = {
      {1,
       {"一,土方工程", "（一）,人工土方"},
       {"10001,人工挖土,100,m3", "11000,整千号也是定额,1,项"}},
      {2, {"二,石方工程", "（一）,人工石方"}, {"20001,人工开石,100,m3"}},
  };
  for (const auto& c : cases) {
    const auto listing = quota::ListChapter(*app_, Library::Enterprise, lines, c.chapter);
    EXPECT_EQ(listing.sections, c.sections) << c.chapter;
    EXPECT_EQ(listing.quotas, c.quotas) << c.chapter;
  }
}

TEST_F(QuotaListings, SupplementaryChaptersByNumberRange) {
  const std::vector<std::string> lines = {"10001,甲,1,m3",  "19999,乙,1,m3",  "110000,丙,1,m3",
                                          "110001,丁,1,m3", "119999,戊,1,m3", "500001,己,1,m3"};
  const struct {
    int chapter;
    std::vector<std::string> quotas;
  } cases[] = {
      {1, {"10001,甲,1,m3", "19999,乙,1,m3"}},
      {10, {"110000,丙,1,m3", "110001,丁,1,m3", "119999,戊,1,m3"}},
      {0, {"110001,丁,1,m3", "119999,戊,1,m3"}},  // when the library is chosen
      {5, {}},
  };
  for (const auto& c : cases) {
    const auto listing = quota::ListChapter(*app_, Library::Supplementary, lines, c.chapter);
    EXPECT_TRUE(listing.sections.empty());
    EXPECT_EQ(listing.quotas, c.quotas) << c.chapter;
  }
}

TEST_F(QuotaListings, SectionRunsToTheNextHeading) {
  Write("sysdata\\gsjzde\\gsjzmc.dpp",
        {"1-1,人工挖土方", "310101,甲,100,m3", "311000,整千不列", "50,其他行", "310102,乙,100,m3",
         "1-2,沟槽", "310201,丙,100,m3", "", "310202,丁,100,m3", "1-1,人工挖土方"});
  const struct {
    const char* entry;
    std::vector<std::string> quotas;
  } cases[] = {
      {" 1-1,人工挖土方 ", {"310101,甲,100,m3", "310102,乙,100,m3"}},
      {"1-2,沟槽", {"310201,丙,100,m3"}},  // an empty line ends it
      {"1-3,没有", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> quotas;
    ASSERT_TRUE(quota::ListSection(*app_, Library::Estimate, c.entry, quotas));
    EXPECT_EQ(quotas, c.quotas) << c.entry;
  }
}

}  // namespace
