#include "quota/supplementary_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library_fixture.h"
#include "quota/quota_library.h"

namespace {

constexpr std::string_view kResources = quota::kSupplementaryResourceFile;
constexpr std::string_view kMachines = quota::kSupplementaryMachineFile;
constexpr std::string_view kNames = "sysdata\\bchde\\bcdemc.dpp";
constexpr std::string_view kData = "sysdata\\bchde\\bcdesj.dpp";
constexpr std::string_view kNotes = "sysdata\\bchde\\bcdesm.dpp";

TEST(SupplementaryLineText, NumbersPlainNamesTrimmedSeparatorsRefused) {
  std::string line;
  ASSERT_TRUE(quota::SupplementaryResourceLineText(901, "  土工布 ", " m2 ", 0.5, line));
  EXPECT_EQ(line, "901,土工布,m2,.5,-1");
  for (const char* name : {"钢筋,Ⅱ级", "钢筋，Ⅱ级"}) {
    EXPECT_FALSE(quota::SupplementaryResourceLineText(901, name, "t", 1, line)) << name;
    EXPECT_FALSE(quota::SupplementaryResourceLineText(901, "钢筋", name, 1, line)) << name;
    EXPECT_FALSE(quota::SupplementaryNameLineText(110002, name, "10,m3", line)) << name;
  }
  ASSERT_TRUE(quota::SupplementaryNameLineText(110002, " 砌石挡墙 ", " 10,m3 ", line));
  EXPECT_EQ(line, "110002,砌石挡墙,10,m3");

  EXPECT_EQ(quota::MachineCompositionLineText(1501, 120.5, {{6, 2}, {165, 0}, {278, 0.85}}),
            "1501,120.5,6,2,278,.85");
  EXPECT_EQ(quota::MachineCompositionLineText(1502, 80, {{6, 0}, {165, 0}}), "1502,80");

  // The walk ends at a row without a code and passes over negative codes.
  ASSERT_TRUE(quota::SupplementaryDataLineText(
      110002, {{"1", "2.5"}, {"-3", "1"}, {"10", "(1.03)"}, {"", ""}, {"20", "9"}}, line));
  EXPECT_EQ(line, "110002,1,2.5,10,(1.03),-1");
  ASSERT_TRUE(quota::SupplementaryDataLineText(110003, {}, line));
  EXPECT_EQ(line, "110003,-1");
  EXPECT_FALSE(quota::SupplementaryDataLineText(110002, {{"1", "2,5"}}, line));
}

class SupplementaryWriters : public LibraryFixture {};

TEST_F(SupplementaryWriters, AppendCreatesAndRemoveKeepsOneEmptyLine) {
  std::filesystem::create_directories(PathOf("sysdata\\bchde"));
  ASSERT_TRUE(quota::AppendLibraryLine(*app_, kResources, "901,土工布,m2,.5,-1"));
  ASSERT_TRUE(quota::AppendLibraryLine(*app_, kResources, "1501,小型机械,台班,80,-1"));
  EXPECT_EQ(Bytes(kResources),
            "901,\xcd\xc1\xb9\xa4\xb2\xbc,m2,.5,-1\r\n"
            "1501,\xd0\xa1\xd0\xcd\xbb\xfa\xd0\xb5,\xcc\xa8\xb0\xe0,80,-1\r\n");
  ASSERT_TRUE(quota::RemoveSupplementaryResource(*app_, 901));
  EXPECT_EQ(Read(kResources), (std::vector<std::string>{"1501,小型机械,台班,80,-1"}));
  ASSERT_TRUE(quota::RemoveSupplementaryResource(*app_, 1501));
  EXPECT_EQ(Bytes(kResources), "\r\n");
}

TEST_F(SupplementaryWriters, RemovalsMatchTheirOwnKeys) {
  Write(kResources, {"90,甲,m3,1,-1", "", "901,乙,m3,1,-1", "90.0,丙,m3,1,-1"});
  ASSERT_TRUE(quota::RemoveSupplementaryResource(*app_, 90));
  EXPECT_EQ(Read(kResources), (std::vector<std::string>{"", "901,乙,m3,1,-1"}));

  // A machine line is found by its first four characters.
  Write(kMachines, {"1501,80,6,2", "15010,1", "1502,90"});
  ASSERT_TRUE(quota::RemoveSupplementaryMachine(*app_, 1501));
  EXPECT_EQ(Read(kMachines), (std::vector<std::string>{"1502,90"}));

  std::filesystem::remove(PathOf(kMachines));
  const auto r = quota::RemoveSupplementaryMachine(*app_, 1502);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.message, textfile::MissingFileMessage(PathOf(kMachines).string()));
}

TEST_F(SupplementaryWriters, ReplacingAQuotaAddsItWhereAFileLacksIt) {
  Write(kNames, {"110001,单价乘数量,1,元", "110002,旧名,10,m3"});
  Write(kData, {"110001,390,1,-1"});
  ASSERT_TRUE(
      quota::ReplaceSupplementaryQuota(*app_, 110002, "110002,新名,10,m3", "110002,1,2,-1"));
  EXPECT_EQ(Read(kNames),
            (std::vector<std::string>{"110001,单价乘数量,1,元", "110002,新名,10,m3"}));
  EXPECT_EQ(Read(kData), (std::vector<std::string>{"110001,390,1,-1", "110002,1,2,-1"}));

  // The look-up sees the written line at once.
  std::optional<std::string> line;
  ASSERT_TRUE(quota::FindDataLine(*app_, quota::Library::Supplementary, 110002, line));
  EXPECT_EQ(line, "110002,1,2,-1");
  ASSERT_TRUE(
      quota::ReplaceSupplementaryQuota(*app_, 110002, "110002,新名,10,m3", "110002,1,3,-1"));
  ASSERT_TRUE(quota::FindDataLine(*app_, quota::Library::Supplementary, 110002, line));
  EXPECT_EQ(line, "110002,1,3,-1");
}

TEST_F(SupplementaryWriters, RemovingAQuotaTakesItsNoteAlong) {
  Write(kNames, {"110001,单价乘数量,1,元"});
  Write(kData, {"110001,390,1,-1"});
  Write(kNotes, {"110001  按单价乘数量计价。", "110002  另一条"});
  ASSERT_TRUE(quota::RemoveSupplementaryQuota(*app_, 110001));
  EXPECT_EQ(Bytes(kNames), "\r\n");
  EXPECT_EQ(Bytes(kData), "\r\n");
  EXPECT_EQ(Read(kNotes), (std::vector<std::string>{"110002  另一条"}));
}

TEST_F(SupplementaryWriters, NoteSaveReplacesAppendsAndDropsBlankLines) {
  std::filesystem::create_directories(PathOf("sysdata\\bchde"));
  ASSERT_TRUE(quota::SaveSupplementaryQuotaNote(*app_, 110001, "第一版"));
  EXPECT_EQ(Read(kNotes), (std::vector<std::string>{"110001  第一版"}));
  Write(kNotes, {"110001  第一版", "  ", "110002  乙", ""});
  ASSERT_TRUE(quota::SaveSupplementaryQuotaNote(*app_, 110001, "第二版\r\n续行"));
  ASSERT_TRUE(quota::SaveSupplementaryQuotaNote(*app_, 110003, "丙"));
  EXPECT_EQ(Read(kNotes),
            (std::vector<std::string>{"110001  第二版 续行", "110002  乙", "110003  丙"}));
  std::optional<std::string> note;
  ASSERT_TRUE(quota::FindQuotaNote(*app_, 110001, note));
  EXPECT_EQ(note, "第二版 续行");
  // The empty last row of the list has no number.
  EXPECT_FALSE(quota::SaveSupplementaryQuotaNote(*app_, 0, "无主"));
}

class SupplementaryLoad : public LibraryFixture {};

TEST_F(SupplementaryLoad, LoadsOverTheCatalogueEntries) {
  auto& p = app_->pub;
  p.ResourceExists[41] = 41;  // a catalogue resource
  p.ResourceName[41] = "电";
  p.ResourceExists[902] = 902;  // left over from the last project
  p.ResourceKindMark[902] = -1;
  p.ResourceName[902] = "旧补充";
  quota::RemoveSupplementaryEntries(*app_);
  EXPECT_EQ(p.ResourceExists[902], 0);
  EXPECT_EQ(p.ResourceName[902], "");
  EXPECT_EQ(p.ResourceName[41], "电");

  Write(kResources,
        {"901,土工布,m2,.5,-1", "901， 土工膜 ，m2，12.5，-1", "1501,小型机械,台班,80,-1"});
  platform::Result detail;
  EXPECT_EQ(quota::LoadSupplementaryResources(*app_, &detail), quota::LoadOutcome::Loaded);
  EXPECT_EQ(p.ResourceExists[901], 901);
  EXPECT_EQ(p.ResourceName[901], " 土工膜 ");  // the later line, untrimmed
  EXPECT_DOUBLE_EQ(p.ResourceBasePrice[901], 12.5);
  EXPECT_EQ(p.ResourceKindMark[901], -1);
  EXPECT_EQ(p.ResourceUnit[1501], "台班");
}

TEST_F(SupplementaryLoad, FailuresKeepWhatWasLoaded) {
  auto& p = app_->pub;
  const struct {
    std::vector<std::string> lines;  // empty: no file
    quota::LoadOutcome outcome;
    int loaded;  // a code expected in the tables afterwards, 0 none
  } cases[] = {
      {{"901,甲,m3,1,-1", "10011,乙,m3,1,-1", "902,丙,m3,1,-1"}, quota::LoadOutcome::Failed, 901},
      {{""}, quota::LoadOutcome::Loaded, 0},
      {{}, quota::LoadOutcome::FileMissing, 0},
  };
  for (const auto& c : cases) {
    p.ResourceExists.Fill(0);
    std::filesystem::remove(PathOf(kResources));
    if (!c.lines.empty()) Write(kResources, c.lines);
    platform::Result detail;
    EXPECT_EQ(quota::LoadSupplementaryResources(*app_, &detail), c.outcome);
    int count = 0;
    for (int i = 1; i <= 10010; ++i) count += p.ResourceExists[i] != 0;
    EXPECT_EQ(count, c.loaded ? 1 : 0);
    if (c.loaded) {
      EXPECT_EQ(p.ResourceExists[c.loaded], c.loaded);
    }
    if (c.outcome == quota::LoadOutcome::FileMissing) {
      EXPECT_EQ(detail.message, textfile::MissingFileMessage(PathOf(kResources).string()));
    }
  }
}

class MachineLines : public LibraryFixture {};

TEST_F(MachineLines, PartsEndAtTheFirstCodeNotAboveZeroOrWithTheSplit) {
  std::string nine = "1001,100";
  for (int i = 0; i < 12; ++i) nine += ',' + std::to_string(10 + i) + ",1";
  const struct {
    std::string line;
    int fields;
    std::size_t parts;
  } cases[] = {
      {"1001,120.5,6,2,165,35.6", 50, 2},
      {"1001,120.5,6,2,0,1,165,3", 50, 1},
      {"1001，120.5，6，2，,，165，3", 50, 1},
      {"1001,120.5", 50, 0},
      {nine, 20, 9},
      {nine, 50, 12},
  };
  for (const auto& c : cases) {
    quota::MachineLine m;
    ASSERT_TRUE(quota::ParseMachineLine(*app_, c.line, m, c.fields)) << c.line;
    EXPECT_EQ(m.code, 1001);
    EXPECT_DOUBLE_EQ(m.firstClassCost, c.line.rfind("1001,100", 0) == 0 ? 100 : 120.5);
    EXPECT_EQ(m.parts.size(), c.parts) << c.line;
  }
  quota::MachineLine m;
  EXPECT_FALSE(quota::ParseMachineLine(*app_, "1001,1,10011,1", m));
}

TEST_F(MachineLines, ProjectThenSupplementaryThenShippedTable) {
  Write(quota::kMachineTable, {"1001,380,6,2", "1002,560,6,2"});
  Write(kMachines, {"1002,600,6,3"});
  app_->pub.MachineComposition[3] = "1003,1,6,1";
  const struct {
    int code;
    std::optional<std::string> line;
  } cases[] = {
      {1001, "1001,380,6,2"},
      {1002, "1002,600,6,3"},  // the supplementary line hides the shipped one
      {1003, "1003,1,6,1"},
      {1004, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::string> line;
    ASSERT_TRUE(quota::FindMachineLine(*app_, c.code, line));
    EXPECT_EQ(line, c.line) << c.code;
  }
  std::filesystem::remove(PathOf(kMachines));
  std::optional<std::string> line;
  EXPECT_FALSE(quota::FindMachineLine(*app_, 1001, line));
}

}  // namespace
