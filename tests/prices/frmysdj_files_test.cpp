// Unit price files of the budget unit price window: 保存单价, 打开 and 采用.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/calc_screening.h"
#include "project/project_file.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"

namespace {

using namespace prices;
namespace fs = std::filesystem;

class PriceFileTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    app().pub.FixedCostFactor = 1;
    Resource(1, "甲类工", "工日", 26.4, 26.4);
    Resource(12, "钢筋", "t", 4000, 4100);
    Resource(41, "汽油", "kg", 3, 3);
    Resource(186, "水", "m3", 0.5, 0.5);
    Resource(560, "砂浆", "m3", 0, 0);
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {});
    Write(kMixTableFile, {});
    Write("sysdata\\dhsjz\\参考价.ckj", {});
    for (int c : {1, 12, 41, 186}) app().pub.ResourceUsed[c] = static_cast<int16_t>(c);
  }
  void Resource(int c, const char* name, const char* unit, double base, double budget) {
    auto& p = app().pub;
    p.ResourceExists[c] = static_cast<int16_t>(c);
    p.ResourceName[c] = name;
    p.ResourceUnit[c] = unit;
    p.ResourceBasePrice[c] = base;
    p.ResourceBudgetPrice[c] = budget;
  }
  frmysdj& Open() {
    frmysdj& f = app().Frmysdj();
    host_.Load(f);
    return f;
  }
  std::string PathOf(const char* name) {
    const auto s = (home_ / "项目文件夹" / name).u8string();
    return std::string(s.begin(), s.end());
  }
  void WriteFile(const char* name, const std::vector<std::string>& lines) {
    ASSERT_TRUE(textfile::WriteFile(fs::u8path(PathOf(name)), lines));
  }
  std::vector<std::string> ReadBack(const char* name) {
    std::vector<std::string> lines;
    EXPECT_TRUE(textfile::ReadFile(fs::u8path(PathOf(name)), lines));
    return lines;
  }
  // The preview as "serial name code unit reference budget" per row.
  std::vector<std::string> Preview() {
    auto& g = app().Frmysdj().PriceFileGrid();
    std::vector<std::string> rows;
    for (int r = 1; r < g.Rows(); ++r) {
      std::string s;
      for (int c = 0; c < pf::Cols; ++c) s += (c ? " " : "") + g.TextMatrix(r, c);
      rows.push_back(s);
    }
    return rows;
  }
  void Tick(frmysdj& f, bool records, bool selfQuarried) {
    f.Check1.SetValue(records ? 1 : 0);
    f.Check2.SetValue(selfQuarried ? 1 : 0);
  }
};

TEST_F(PriceFileTest, SavingWritesTheGridRowsAndTheThreeBlocks) {
  auto& p = app().pub;
  p.ProjectName = " 渠道 ";
  p.MaterialPriceRecord[12] = "3900┊运杂费┊200 ";
  p.SelfQuarriedParameter = 15;
  p.SelfQuarriedLines[1] = "1,碎石,30";
  p.SelfQuarriedLines[3] = "3,块石,40";
  p.FreightLines[12] = "12,汽车,5";
  p.OriginalPriceLines[41] = "41,出厂价,3";
  frmysdj& f = Open();
  host_.QueueSaveFile(PathOf("渠道单价.gdj"));
  f.Command13.Click();
  ASSERT_EQ(1u, host_.FileDialogs().size());
  EXPECT_EQ("渠道单价.gdj", host_.FileDialogs()[0].options.fileName);
  EXPECT_EQ("橡岭单价文件(*.gdj)|*.gdj|all files(*.*)|*.*", host_.FileDialogs()[0].options.filter);
  // Rows as displayed; the record goes after "|" as stored; the spare row is left out.
  const std::vector<std::string> expected{
      "1,甲类工,1,工日,26.4,26.4",  "2,钢筋,12,t,4000,4100|3900┊运杂费┊200 ",
      "3,汽油,41,kg,3,3",           "4,水,186,m3,0.5,0.5",
      "自采材料|15",                "1,碎石,30",
      "3,块石,40",                  "运输费用",
      "12,汽车,5",                  "原价计算",
      "41,出厂价,3"};
  EXPECT_EQ(expected, ReadBack("渠道单价.gdj"));
  std::string bytes;
  ASSERT_TRUE(textfile::ReadBytes(fs::u8path(PathOf("渠道单价.gdj")), bytes));
  EXPECT_EQ(textfile::EncodeLines(expected), bytes);
  EXPECT_TRUE(host_.Messages().empty());

  // Without a project name; cancelling writes nothing.
  p.ProjectName = "";
  p.SelfQuarriedParameter = 0.45;
  host_.QueueSaveFile(std::nullopt);
  f.Command13.Click();
  EXPECT_EQ("新文件单价.gdj", host_.FileDialogs()[1].options.fileName);
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ("自采材料|.45", f.UnitPriceFileLines()[4]);
}

TEST_F(PriceFileTest, ASaveThatFailsSaysSo) {
  frmysdj& f = Open();
  host_.QueueSaveFile(PathOf("无此文件夹/价.gdj"));
  f.Command13.Click();
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ("在保存为单价文件时出错，请再试试。", host_.Messages()[0].prompt);
  EXPECT_EQ("问题提示", host_.Messages()[0].title);
}

TEST_F(PriceFileTest, OpeningASavedFileShowsItsRowsWithThisProjectsNamesAndTakesTheBoxedParts) {
  WriteFile("价.gdj", {"7,甲类工,1,工日,26.4,30", "8,钢筋,12,t,4000,3950|3800┊运杂费┊150",
                       "9,新料,777,kg,,5", "10,机械,1001,台班,,500", "自采材料|.5", "1,碎石,30",
                       "运输费用", "12,汽车,6", "2000,坏行,1", "原价计算", "41,出厂价,3.5",
                       "单元格批注", "186,不读,1"});
  struct Case {
    bool records, selfQuarried;
    const char* record12;
    const char* record41;
    double parameter;
    const char* selfQuarried1;
    const char* selfQuarried2;
    const char* freight12;
    const char* original41;
  };
  for (const Case& c : {
           // Unticked boxes leave the project's records, parameter and lines alone.
           Case{false, false, "旧", "旧41", 2, "1,旧", "2,旧", "旧运", "旧原"},
           // Ticked, the file replaces them; a listed material without record loses its own.
           Case{true, true, "3800┊运杂费┊150", "旧41", 0.5, "1,碎石,30", "2,旧", "12,汽车,6",
                "41,出厂价,3.5"},
       }) {
    SCOPED_TRACE(c.records);
    auto& p = app().pub;
    p.MaterialPriceRecord[12] = "旧";
    p.MaterialPriceRecord[1] = "旧1";
    p.MaterialPriceRecord[41] = "旧41";
    p.SelfQuarriedParameter = 2;
    p.SelfQuarriedLines[1] = "1,旧";
    p.SelfQuarriedLines[2] = "2,旧";
    p.FreightLines[12] = "旧运";
    p.OriginalPriceLines[41] = "旧原";
    p.ProjectModified = 0;
    frmysdj& f = Open();
    Tick(f, c.records, c.selfQuarried);
    host_.QueueOpenFile(PathOf("价.gdj"));
    f.Command7.Click();
    // Saved serial numbers and prices; name, unit and reference from this project.
    EXPECT_EQ((std::vector<std::string>{"7 甲类工 1 工日 26.4 30", "8 钢筋 12 t 4000 3950",
                                        "9  777   5", "     "}),
              Preview());
    EXPECT_EQ(c.record12, p.MaterialPriceRecord[12]);
    EXPECT_EQ(c.records ? "" : "旧1", p.MaterialPriceRecord[1]);
    EXPECT_EQ(c.record41, p.MaterialPriceRecord[41]);
    EXPECT_DOUBLE_EQ(c.parameter, p.SelfQuarriedParameter);
    EXPECT_EQ(c.selfQuarried1, p.SelfQuarriedLines[1]);
    EXPECT_EQ(c.selfQuarried2, p.SelfQuarriedLines[2]);
    EXPECT_EQ(c.freight12, p.FreightLines[12]);
    EXPECT_EQ(c.original41, p.OriginalPriceLines[41]);
    EXPECT_EQ("", p.OriginalPriceLines[186]);
    EXPECT_DOUBLE_EQ(4100, p.ResourceBudgetPrice[12]);  // only 采用 sets prices
    host_.Unload(f);
  }
}

// A number no Double holds damages its line only: the line is passed over
// and named, the rest shows.
TEST_F(PriceFileTest, DamagedLinesArePassedOverAndNamed) {
  const std::string digits(400, '9');
  WriteFile("坏价.gdj", {"1,甲类工,1,工日,26.4,1e999", "2,钢筋,12,t,4000,3950",
                         "2d555,汽油,41,kg,3,3", "4,水,186,m3,.5," + digits, "自采材料|1e999"});
  WriteFile("坏信息价.txt", {"41,0.92", "12,1e999", "186,0.6"});
  struct Case {
    const char* file;
    std::vector<std::string> preview;
    std::string lines;
  } cases[] = {
      {"坏价.gdj", {"2 钢筋 12 t 4000 3950", "     "}, "第1、3、4、5行"},
      {"坏信息价.txt", {"41 汽油 41 kg 3 0.92", "186 水 186 m3 0.5 0.6", "     "}, "第2行"},
  };
  auto& p = app().pub;
  p.SelfQuarriedParameter = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    frmysdj& f = Open();
    Tick(f, true, true);
    host_.ClearRecords();
    host_.QueueOpenFile(PathOf(c.file));
    f.Command7.Click();
    EXPECT_EQ(Preview(), c.preview);
    EXPECT_EQ(host_.Prompts(),
              std::vector<std::string>{"文件：" + PathOf(c.file) + "  " + c.lines +
                                       "的数值超出了允许的范围，没有读入，其余的单价已经列出。"});
    EXPECT_DOUBLE_EQ(p.SelfQuarriedParameter, 2);
    host_.Unload(f);
  }
}

TEST_F(PriceFileTest, InformationPricesTakeCodesOneTo999) {
  WriteFile("信息价.TXT", {"41,0.92", "12，3900", "0,1", "-3,1", "1000,2", "abc,3", ""});
  frmysdj& f = Open();
  host_.QueueOpenFile(PathOf("信息价.TXT"));
  f.Command7.Click();
  EXPECT_EQ((std::vector<std::string>{"41 汽油 41 kg 3 0.92", "12 钢筋 12 t 4000 3900", "     "}),
            Preview());
  EXPECT_EQ("", app().pub.MaterialPriceRecord[41]);
}

TEST_F(PriceFileTest, AProjectFilesPricePartEndsAtTheFirstMachine) {
  auto& p = app().pub;
  p.FreightLines[12] = "旧运";
  WriteFile("别的项目.dat",
            {"[4000  工料机]", "工料机单价| 1| 20| 35", "12┊钢筋┊t┊4000| 3980|3800┊运杂费┊180",
             "560┊砂浆┊m3┊0| 120.5", "777┊新料┊kg┊0| 5", "1001┊推土机┊台班┊0| 500|0|1001,0|",
             "186┊水┊m3┊0| 9", "[5000  费率]", "费率文件|x", "186┊水┊m3┊0| 9",
             "[6000 自采材料]", "自采材料| 0", "[6100 运输费用]", "12,汽车,7",
             "[6200 原价计算]", "41,出厂价,4", "[7000 单元格批注]", "186,不读"});
  frmysdj& f = Open();
  Tick(f, true, false);
  host_.QueueOpenFile(PathOf("别的项目.dat"));
  f.Command7.Click();
  // Mixes below 1000 come along; a code the project lacks takes the file's name and unit.
  EXPECT_EQ((std::vector<std::string>{"1 钢筋 12 t 4000 3980", "2 砂浆 560 m3  120.5",
                                      "3 新料 777 kg  5", "     "}),
            Preview());
  EXPECT_EQ("3800┊运杂费┊180", p.MaterialPriceRecord[12]);
  EXPECT_EQ("12,汽车,7", p.FreightLines[12]);
  EXPECT_EQ("41,出厂价,4", p.OriginalPriceLines[41]);
  EXPECT_EQ("", p.OriginalPriceLines[186]);
}

TEST_F(PriceFileTest, AdoptingSetsPricesAndRecolours) {
  WriteFile("价.gdj", {"1,钢筋,12,t,4000,3950", "2,水,186,m3,0.5,0.5", "3,砂浆,560,m3,,120"});
  frmysdj& f = Open();
  host_.QueueOpenFile(PathOf("价.gdj"));
  f.Command7.Click();
  auto& p = app().pub;
  p.ProjectModified = 0;
  // No leaves every price.
  host_.QueueAnswer(ui::MsgAnswer::No);
  f.Command8.Click();
  EXPECT_DOUBLE_EQ(4100, p.ResourceBudgetPrice[12]);
  EXPECT_EQ("如果采用本材料单价后，将是不可恢复的。\r\n您确认吗？", host_.Messages().back().prompt);
  // A price edited in the preview is the one adopted.
  f.PriceFileGrid().SetTextMatrix(1, pf::BudgetPrice, "3960");
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  f.Command8.Click();
  EXPECT_DOUBLE_EQ(3960, p.ResourceBudgetPrice[12]);
  EXPECT_DOUBLE_EQ(120, p.ResourceBudgetPrice[560]);  // not listed, still priced
  EXPECT_EQ(1, p.ProjectModified);
  auto& g = f.MaterialPriceGrid();
  for (int r = 1; r < g.Rows(); ++r) {
    if (vb::Val(g.TextMatrix(r, mat::Code)) != 12) continue;
    EXPECT_EQ("3960", g.TextMatrix(r, mat::BudgetPrice));
    EXPECT_EQ(kPriceBelow, g.CellForeColor(r, mat::BudgetPrice));
  }
}

TEST_F(PriceFileTest, AnEmptyOrMissingFileLeavesNothingToAdopt) {
  WriteFile("空.qel", {"无关的行"});
  frmysdj& f = Open();
  host_.QueueOpenFile(PathOf("空.qel"));
  f.Command7.Click();
  EXPECT_EQ(std::vector<std::string>{"     "}, Preview());
  app().pub.ProjectModified = 0;
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  f.Command8.Click();
  EXPECT_EQ(0, app().pub.ProjectModified);
  host_.ClearRecords();
  host_.QueueOpenFile(PathOf("不存在.gdj"));
  f.Command7.Click();
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ("在打开单价文件时出错，请再试试。", host_.Messages()[0].prompt);
  EXPECT_EQ(std::vector<std::string>{"     "}, Preview());
}

}  // namespace
