// The fee-rate window, its files and schemes, and the fee-category list.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "items/fee_rates.h"
#include "items/frmfljs.h"
#include "items/frmfxqf.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "project/project_file.h"

namespace {

using items::StoredCategoryName;

TEST(FeeCategoryNames, BothReadingsOfTheStoredNumberGiveTheCategory) {
  struct Case {
    int c;
    const char* name;
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {3, "砌体工程", "3  砌体工程", "砌体工程"},
      {3, "  砌体工程 ", "3  砌体工程", "砌体工程"},
      {8, "土方", "8  土方", "土方"},
      {12, "土方", "12 土方", "土方"},
      {8, "2类", "8] 2类", "2类"},
      {1, "2类", "1] 2类", "2类"},  // "1  2类" would read 12 by its whole text
      {12, "5", "12] 5", "5"},      // "12 5" would read 125
      {9, "0号", "9] 0号", "0号"},  // "9  0号" would read 90
      {10, "-3段", "10 -3段", "-3段"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = StoredCategoryName(c.c, c.name);
    EXPECT_EQ(c.stored, stored);
    EXPECT_EQ(c.c, vb::Val(vb::Left(stored, 3)));
    EXPECT_EQ(c.c, vb::Val(stored));
    EXPECT_EQ(c.shown, items::ShownCategoryName(stored));
  }
}

TEST(FeeCategoryNames, SeparatorsOfTheFileLinesAreRefused) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {{"土方工程", false}, {"土方,石方", true}, {"土方，石方", true},
               {"土|方", true},     {"土方\n", true},    {"(1)土方", false}};
  for (const auto& c : cases) EXPECT_EQ(c.refused, items::NameBreaksLines(c.name)) << c.name;
}

TEST(FeeSchemeFile, HeadersSchemesAndDeletion) {
  EXPECT_TRUE(items::IsSchemeHeader("{8001}一般"));
  EXPECT_TRUE(items::IsSchemeHeader("{8003}"));
  EXPECT_FALSE(items::IsSchemeHeader("{800}小"));
  EXPECT_FALSE(items::IsSchemeHeader("8001}无括号"));
  EXPECT_FALSE(items::IsSchemeHeader("土方,{8001}"));

  const std::vector<std::string> file = {"", "{8001}A", "a1,1", "{8002}B", "b1,2",
                                         "", "{8001}A", "a2,3", "{8003}C", "c1,4"};
  EXPECT_EQ((std::vector<std::string>{"a1,1"}), items::SchemeLines(file, "{8001}A"));
  EXPECT_EQ((std::vector<std::string>{"b1,2", ""}), items::SchemeLines(file, "{8002}B"));
  EXPECT_TRUE(items::SchemeLines(file, "{8009}Z").empty());
  // Every scheme under the header goes; the leading empty line too.
  EXPECT_EQ((std::vector<std::string>{"{8002}B", "b1,2", "", "{8003}C", "c1,4"}),
            items::WithoutScheme(file, "{8001}A"));
}

// A category whose name would read as a scheme's header is saved under its
// scheme and reads back the same.
TEST(FeeSchemeFile, ACategoryNamedLikeAHeaderStaysInItsScheme) {
  ui::ScriptedHost host;
  const auto app = std::make_unique<App>(host);
  ui::Grid g;
  g.SetCols(16);
  g.SetRows(2);
  for (const char* name : {"{8001", "{8002}乙", "{80", "土方"}) {
    SCOPED_TRACE(name);
    g.SetTextMatrix(1, 1, name);
    for (int c = 2; c <= 15; ++c) g.SetTextMatrix(1, c, "1");
    const std::vector<std::string> file = {"{8050}试存", items::CategoryLine(g, 1)};
    ASSERT_EQ(1u, items::SchemeLines(file, "{8050}试存").size());
    const items::SchemeRows read = items::ReadSchemeRows(*app, file, "{8050}试存");
    ASSERT_EQ(0, read.damaged);
    ASSERT_EQ(1u, read.rows.size());
    EXPECT_EQ(name, read.rows[0][1]);
  }
}

TEST(FeeCoefficients, ProductsRoundToThreeDecimalsHalvesUp) {
  const struct {
    double v, k, product;
  } cases[] = {{.5, 1.1, .55},   {1.3, .5, .65},     {4, .5, 2}, {.0004, 1, 0},
               {.0005, 1, .001}, {2.3456, 1, 2.346}, {5, 0, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.product, items::TimesCoefficient(c.v, c.k)) << c.v;
}

class FeeRateWindowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    app().pub.ProfitRate = 0;
    app().pub.TaxRate = 0;
    Write(items::kFeeSchemeFile, kSchemes);
    sheet().SetRows(6);
    // A quota row of category 3, one of category 0, one without, one of 40.
    SetRow(1, "10001", "3  砌体工程");
    SetRow(2, "10002", "0  不计综合费率");
    SetRow(3, "10003", "");
    SetRow(4, "10004", "40 远类");
    SetRow(5, "", "8] 2类");  // not a quota row: rewritten all the same
    app().pub.ProjectModified = 0;
  }
  void SetRow(int r, const char* quota, const char* category) {
    sheet().SetTextMatrix(r, MainSheet::QuotaNo, quota);
    sheet().SetTextMatrix(r, MainSheet::FeeCategory, category);
    for (int c : {MainSheet::MeasureRate, MainSheet::SiteRate, MainSheet::IndirectRate})
      sheet().SetTextMatrix(r, c, "9");
  }
  // Runs `steps` in the open window, opened from the menu.
  void InWindow(const std::function<void(frmfljs&)>& steps) {
    bool ran = false;
    host_.OnModal("frmfljs", [&](ui::Form& form) {
      ran = true;
      steps(static_cast<frmfljs&>(form));
    });
    main().fljs_Click();
    EXPECT_TRUE(ran);
  }
  static void Type(frmfljs& f, int r, int c, const std::string& text) {
    f.grid().SetRowCol(r, c);
    f.grid().SetTextMatrix(r, c, text);
    f.grid().AfterEdit(r, c);
  }
  std::vector<std::string> Row(frmfljs& f, int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < 16; ++c) cells.push_back(f.grid().TextMatrix(r, c));
    return cells;
  }

  const std::vector<std::string> kSchemes = {"{8001}一般",
                                             "土方工程,2,.7,.3,.6,0,0,3.6,0,0,0,0,5,0,5",
                                             "石方工程,2,.7,0,0,0,0,2.7,0,0,0,0,6,0,6",
                                             "{8002}寒冷", "土方,1,1.5,0,0,0,0,2.5,0,0,0,0,4,1,5"};
};

TEST_F(FeeRateWindowTest, ANeverConfirmedProjectShowsNamesOnlyAndStoresZeros) {
  InWindow([&](frmfljs& f) {
    ASSERT_EQ(8, f.grid().Rows());
    EXPECT_EQ((std::vector<std::string>{"3", "砌体工程", "", "", "", "", "", "", "", "", "", "", "",
                                        "", "", ""}),
              Row(f, 3));
    EXPECT_EQ(2, f.Combo2.ListCount());
    EXPECT_EQ("{8002}寒冷", f.Combo2.List(1));
    EXPECT_EQ("", f.Text3.Text());  // a zero rate shows as an empty box
    f.Command1_Click();
  });
  auto& p = app().pub;
  EXPECT_EQ("0,0,0,0,0,0,0,0,0,0,0,0,0,0", p.FeeCategoryRateLines[1]);
  EXPECT_EQ(1, p.FeeRatesSet);
  EXPECT_EQ(0, p.ProfitRate);
  EXPECT_EQ("", Cell(1, MainSheet::MeasureRate));  // a zero rate empties the cell
}

TEST_F(FeeRateWindowTest, ConfirmingStoresRatesNamesAndRewritesEveryRowByItsNumber) {
  InWindow([&](frmfljs& f) {
    Type(f, 3, 2, ".5");
    Type(f, 3, 3, "0.8");
    Type(f, 3, 13, "4");
    Type(f, 1, 2, "1，5");  // the comma goes: 15
    Type(f, 1, 3, "abc");   // no number: empty
    Type(f, 2, 1, "石方,工程");
    EXPECT_EQ("15", f.grid().TextMatrix(1, 2));
    EXPECT_EQ("", f.grid().TextMatrix(1, 3));
    EXPECT_EQ("15", f.grid().TextMatrix(1, 8));  // the sums read the cleaned cell
    EXPECT_EQ("1.3", f.grid().TextMatrix(3, 8));
    EXPECT_EQ("4", f.grid().TextMatrix(3, 15));
    // A name that would shift the file's fields is refused; nothing stored.
    f.Command1_Click();
    ASSERT_EQ(1u, host_.Messages().size());
    EXPECT_EQ("信息提示", host_.Messages()[0].title);
    EXPECT_EQ(0, app().pub.FeeRatesSet);
    Type(f, 2, 1, "石方工程");
    for (int i = 0; i < 5; ++i) f.Command15_Click();  // categories 8 to 12
    Type(f, 8, 1, "土方");
    Type(f, 9, 1, "2类");
    Type(f, 12, 1, "土方");
    f.Combo1.SetListIndex(1);  // 按规定计费
    f.Text4.SetText("3.22");
    f.Check1.SetValue(0);
    f.Command1_Click();
  });
  auto& p = app().pub;
  EXPECT_EQ(".5,.8,0,0,0,0,1.3,0,0,0,0,4,0,4", p.FeeCategoryRateLines[3]);
  EXPECT_EQ("15,0,0,0,0,0,15,0,0,0,0,0,0,0", p.FeeCategoryRateLines[1]);
  EXPECT_DOUBLE_EQ(1.3, p.FeeRateTable(3, 1));
  EXPECT_DOUBLE_EQ(4, p.FeeRateTable(3, 3));
  EXPECT_EQ(3, p.ProfitRate);
  EXPECT_EQ(0, p.NewFeeRate);
  EXPECT_DOUBLE_EQ(3.22, p.TaxRate);
  EXPECT_EQ(0, p.FeeForUnsplitQuotas);
  EXPECT_EQ("3  砌体工程", p.FeeCategoryNames[3]);
  EXPECT_EQ("8  土方", p.FeeCategoryNames[8]);
  EXPECT_EQ("9] 2类", p.FeeCategoryNames[9]);
  EXPECT_EQ("12 土方", p.FeeCategoryNames[12]);
  EXPECT_EQ("", p.FeeCategoryNames[13]);
  EXPECT_EQ("12 土方", main().fl[12].Caption());
  EXPECT_TRUE(main().fl[12].Visible());
  EXPECT_EQ(1, p.ProjectModified);
  // Rows by their number: category 3 gets its rates, 0, none and 40 keep theirs.
  EXPECT_EQ("1.3", Cell(1, MainSheet::MeasureRate));
  EXPECT_EQ("", Cell(1, MainSheet::SiteRate));
  EXPECT_EQ("4", Cell(1, MainSheet::IndirectRate));
  EXPECT_EQ("3  砌体工程", Cell(1, MainSheet::FeeCategory));
  for (int r : {2, 3, 4}) EXPECT_EQ("9", Cell(r, MainSheet::MeasureRate)) << r;
  EXPECT_EQ("", Cell(5, MainSheet::MeasureRate));  // category 8 has no rates

  // Reopened: the names without their numbers, the rates as stored.
  InWindow([&](frmfljs& f) {
    EXPECT_EQ("土方", f.grid().TextMatrix(8, 1));
    EXPECT_EQ("2类", f.grid().TextMatrix(9, 1));
    EXPECT_EQ("0.5", f.grid().TextMatrix(3, 2));
    EXPECT_EQ("3", f.Text3.Text());
    EXPECT_EQ(13, f.grid().Rows());
    int esc = 27;
    f.Form_KeyPress(esc);
  });
}

TEST_F(FeeRateWindowTest, EscAndCancelStoreNothing) {
  for (int how = 0; how < 2; ++how) {
    InWindow([&](frmfljs& f) {
      Type(f, 1, 2, "7");
      f.Text3.SetText("5");
      if (how == 0) {
        int esc = 27;
        f.Form_KeyPress(esc);
      } else {
        f.Command2_Click();
      }
    });
    EXPECT_EQ(0, app().pub.FeeRatesSet);
    EXPECT_EQ(0, app().pub.ProfitRate);
    EXPECT_EQ(0, app().pub.ProjectModified);
  }
  // Enter confirms.
  InWindow([&](frmfljs& f) {
    int enter = 13;
    f.Form_KeyPress(enter);
  });
  EXPECT_EQ(1, app().pub.FeeRatesSet);
}

TEST_F(FeeRateWindowTest, KeysOnTheGridAndEditableColumns) {
  InWindow([&](frmfljs& f) {
    ui::Grid& g = f.grid();
    const struct {
      int col;
      int key;
      int left;
    } keys[] = {{1, 'a', 0}, {1, '5', '5'}, {2, 'x', 0}, {2, '.', 0}, {0, 'x', 'x'}};
    for (const auto& k : keys) {
      g.SetRowCol(1, k.col);
      int key = k.key;
      g.KeyPress(key);
      EXPECT_EQ(k.left, key) << k.col << " " << k.key;
    }
    for (int c : {1, 2, 8, 12, 13, 15}) {
      g.SetRowCol(1, c);
      EXPECT_EQ(c != 8 && c != 12 && c != 15, g.Editable()) << c;
    }
    f.Command2_Click();
  });
}

TEST_F(FeeRateWindowTest, AStandardSchemeReplacesTheCategories) {
  InWindow([&](frmfljs& f) {
    f.Combo2.SetListIndex(0);
    ASSERT_EQ(3, f.grid().Rows());
    EXPECT_EQ((std::vector<std::string>{"1", "土方工程", "2", "0.7", "0.3", "0.6", "", "", "3.6",
                                        "", "", "", "", "5", "", "5"}),
              Row(f, 1));
    f.Combo2.SetListIndex(1);
    ASSERT_EQ(2, f.grid().Rows());
    EXPECT_EQ("5", f.grid().TextMatrix(1, 15));  // 4 + 1, recomputed
    f.Command1_Click();
  });
  EXPECT_EQ("1,1.5,0,0,0,0,2.5,0,0,0,0,4,1,5", app().pub.FeeCategoryRateLines[1]);
  EXPECT_EQ("1  土方", app().pub.FeeCategoryNames[1]);
  EXPECT_EQ("", app().pub.FeeCategoryNames[2]);
}

// A name typed without an extension is saved as a .flv file, which 打开
// lists; the dialog asks before it replaces one.
TEST_F(FeeRateWindowTest, AFeeRateFileTypedWithoutExtensionIsAFlvFile) {
  InWindow([&](frmfljs& f) {
    host_.QueueSaveFile(PathOf("项目文件夹\\北坡").string());
    f.Command12_Click();
    f.Command2_Click();
  });
  ASSERT_EQ(host_.FileDialogs().size(), 1u);
  EXPECT_EQ(host_.FileDialogs()[0].options.defaultExt, "flv");
  EXPECT_TRUE(host_.FileDialogs()[0].options.overwritePrompt);
  EXPECT_TRUE(std::filesystem::exists(PathOf("项目文件夹\\北坡.flv")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("项目文件夹\\北坡")));
}

TEST_F(FeeRateWindowTest, AFeeRateFileRoundTripsByteForByte) {
  const auto first = PathOf("项目文件夹\\a.flv"), second = PathOf("项目文件夹\\b.flv");
  InWindow([&](frmfljs& f) {
    f.Combo2.SetListIndex(0);
    f.Text2.SetText("0");
    f.Text3.SetText("3");
    f.Text4.SetText("3.22");
    host_.QueueSaveFile(first.string());
    f.Command12_Click();
    f.Command2_Click();
  });
  EXPECT_EQ((std::vector<std::string>{"土方工程,2,.7,.3,.6,0,0,3.6,0,0,0,0,5,0,5",
                                      "石方工程,2,.7,0,0,0,0,2.7,0,0,0,0,6,0,6",
                                      "[5000  费率],0,3,3.22"}),
            Read("项目文件夹\\a.flv"));
  InWindow([&](frmfljs& f) {
    ASSERT_EQ(8, f.grid().Rows());
    host_.QueueOpenFile(first.string());
    f.Command5_Click();
    ASSERT_EQ(3, f.grid().Rows());
    EXPECT_EQ("土方工程", f.grid().TextMatrix(1, 1));
    EXPECT_EQ("", f.grid().TextMatrix(2, 4));
    EXPECT_EQ("3.22", f.Text4.Text());
    host_.QueueSaveFile(second.string());
    f.Command12_Click();
    f.Command2_Click();
  });
  EXPECT_EQ(Bytes("项目文件夹\\a.flv"), Bytes("项目文件夹\\b.flv"));
  // Reading changed nothing of the project.
  EXPECT_EQ(0, app().pub.ProjectModified);
}

TEST_F(FeeRateWindowTest, FilesWithoutTrailerOrCategoriesLeaveNoEmptyRow) {
  Write("项目文件夹\\open.flv",
        {"甲,1,0,0,0,0,0,1,0,0,0,0,2,0,2", "乙,2,0,0,0,0,0,2,0,0,0,0,3,0,3"});
  Write("项目文件夹\\none.flv", {"[5000  费率],0,4,3"});
  InWindow([&](frmfljs& f) {
    host_.QueueOpenFile(PathOf("项目文件夹\\open.flv").string());
    f.Command5_Click();
    ASSERT_EQ(3, f.grid().Rows());
    EXPECT_EQ("乙", f.grid().TextMatrix(2, 1));
    host_.QueueOpenFile(PathOf("项目文件夹\\none.flv").string());
    f.Command5_Click();
    EXPECT_EQ(3, f.grid().Rows());  // the rows stay
    EXPECT_EQ("4", f.Text3.Text());
    // Cancelling the dialog ends the command quietly.
    host_.QueueOpenFile(std::nullopt);
    f.Command5_Click();
    f.Command2_Click();
  });
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(FeeRateWindowTest, AnotherProjectsRatesReachTheProjectOnlyOnConfirm) {
  // Read by its content whatever the extension, .FLV by its extension.
  Write(
      "项目文件夹\\other.qel",
      {"[1000 工程]|", "[5000  费率]| ", "费率文件|文件甲|注记| 1| 0|0|3|3.41|2|  ",
       "3  砌体工程 | .5,.8,0,0,0,0,1.3,0,0,0,0,4,0,4", "12 新增类别 | 1,0,0,0,0,0,1,0,0,0,0,0,0,0",
       "8] 2类 | 0,0,0,0,0,0,0,0,0,0,0,0,0,0", "[6000 自采材料]| ", "3  不读 | 9"});
  app().pub.FeeFileName = "原来";
  for (bool confirm : {false, true}) {
    InWindow([&](frmfljs& f) {
      host_.QueueOpenFile(PathOf("项目文件夹\\other.qel").string());
      f.Command5_Click();
      ASSERT_EQ(4, f.grid().Rows());
      EXPECT_EQ((std::vector<std::string>{"3", "砌体工程", "0.5", "0.8", "", "", "", "", "1.3", "",
                                          "", "", "", "4", "", "4"}),
                Row(f, 1));
      EXPECT_EQ("12", f.grid().TextMatrix(2, 0));
      EXPECT_EQ("新增类别", f.grid().TextMatrix(2, 1));
      EXPECT_EQ("8", f.grid().TextMatrix(3, 0));
      EXPECT_EQ("2类", f.grid().TextMatrix(3, 1));
      EXPECT_EQ("2", f.Text7.Text());
      EXPECT_EQ(0, f.Check1.Value());
      if (confirm)
        f.Command1_Click();
      else
        f.Command2_Click();
    });
    EXPECT_EQ(confirm ? "文件甲" : "原来", app().pub.FeeFileName);
    EXPECT_EQ(confirm ? 0 : 1, app().pub.FeeForUnsplitQuotas);
    EXPECT_EQ(confirm ? 1 : 0, app().pub.ProjectModified);
  }
  EXPECT_EQ("1  砌体工程", app().pub.FeeCategoryNames[1]);
  EXPECT_DOUBLE_EQ(3.41, app().pub.TaxRate);
}

TEST_F(FeeRateWindowTest, SchemesAreSavedAndDeletedInPlace) {
  const std::string original = Bytes(items::kFeeSchemeFile);
  std::string withA;
  InWindow([&](frmfljs& f) {
    f.Command3_Click();  // no name
    f.Text1.SetText(" A ");
    f.Command3_Click();
    EXPECT_EQ("", f.Text1.Text());
    ASSERT_EQ(3, f.Combo2.ListCount());
    EXPECT_EQ("{8003}A", f.Combo2.List(2));
    withA = Bytes(items::kFeeSchemeFile);
    // Save, delete, save: the file byte for byte.
    f.Combo2.SetListIndex(2);
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command6_Click();
    EXPECT_EQ(original, Bytes(items::kFeeSchemeFile));
    EXPECT_EQ(2, f.Combo2.ListCount());
    f.Text1.SetText("A");
    f.Command3_Click();
    EXPECT_EQ(withA, Bytes(items::kFeeSchemeFile));
    // Without 8002 the next number is 8003 again: that header is listed.
    f.Combo2.SetListIndex(1);
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command6_Click();
    f.Text1.SetText("A");
    f.Command3_Click();
    EXPECT_EQ("A", f.Text1.Text());
    // No: nothing goes.
    const std::string kept = Bytes(items::kFeeSchemeFile);
    f.Combo2.SetListIndex(0);
    host_.QueueAnswer(ui::MsgAnswer::No);
    f.Command6_Click();
    EXPECT_EQ(kept, Bytes(items::kFeeSchemeFile));
    f.Command2_Click();
  });
  const auto& m = host_.Messages();
  ASSERT_EQ(5u, m.size());
  EXPECT_EQ("请在费率名称中输入方案名称，然后再保存。", m[0].prompt);
  EXPECT_EQ("要永久地删除本费率方案，确定吗？", m[1].prompt);
  EXPECT_EQ("该费率名称在费率方案中已经存在，请另换名称。", m[3].prompt);
  // The last scheme stays.
  Write(items::kFeeSchemeFile, {"{8001}唯一", "甲,0,0,0,0,0,0,0,0,0,0,0,0,0,0"});
  InWindow([&](frmfljs& f) {
    f.Combo2.SetListIndex(0);
    f.Command6_Click();
    f.Command2_Click();
  });
  EXPECT_EQ("最后一个费率方案是不能删除的。", host_.Messages().back().prompt);
}

TEST_F(FeeRateWindowTest, AMissingSchemeFileIsReportedAndTheWindowStillOpens) {
  std::filesystem::remove(PathOf(items::kFeeSchemeFile));
  InWindow([&](frmfljs& f) {
    EXPECT_EQ(0, f.Combo2.ListCount());
    EXPECT_EQ(8, f.grid().Rows());
    f.Command2_Click();
  });
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_NE(std::string::npos, host_.Messages()[0].prompt.find("不存在，请重新安装本软件。"));
}

TEST_F(FeeRateWindowTest, CategoriesAreAddedUpToTwentyNineAndReservedRowsStay) {
  InWindow([&](frmfljs& f) {
    ui::Grid& g = f.grid();
    for (int i = 0; i < 22; ++i) f.Command15_Click();
    EXPECT_EQ(30, g.Rows());
    EXPECT_TRUE(host_.Messages().empty());
    f.Command15_Click();
    EXPECT_EQ(30, g.Rows());
    EXPECT_EQ("新增的工程类别已达到程序设置的最高，不能再增加。", host_.Messages().back().prompt);
    g.SetRowCol(9, 1);
    f.Command16_Click();
    EXPECT_EQ("本行工程类别为软件保留行，不能删除。", host_.Messages().back().prompt);
    g.SetRows(13);
    g.SetTextMatrix(11, 1, "十一");
    g.SetRowCol(10, 1);
    f.Command16_Click();
    ASSERT_EQ(12, g.Rows());
    EXPECT_EQ("10", g.TextMatrix(10, 0));
    EXPECT_EQ("十一", g.TextMatrix(10, 1));
    EXPECT_EQ("11", g.TextMatrix(11, 0));
    f.Command2_Click();
  });
}

TEST_F(FeeRateWindowTest, CoefficientsMultiplyAColumnOrEverything) {
  InWindow([&](frmfljs& f) {
    ui::Grid& g = f.grid();
    f.Combo2.SetListIndex(0);
    f.Text6.SetText("1.1");
    g.SetRowCol(1, 3);
    f.Command7_Click();
    EXPECT_EQ("0.77", g.TextMatrix(1, 3));
    EXPECT_EQ("3.67", g.TextMatrix(1, 8));  // recomputed
    for (int c : {1, 8, 15}) {
      g.SetRowCol(1, c);
      const auto before = Row(f, 1);
      f.Command7_Click();
      EXPECT_EQ(before, Row(f, 1)) << c;
    }
    f.Text6.SetText(".5");
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    f.Command9_Click();
    EXPECT_EQ("1.835", g.TextMatrix(1, 8));  // each composite by itself
    EXPECT_EQ("2.5", g.TextMatrix(1, 15));
    EXPECT_EQ("0.385", g.TextMatrix(1, 3));
    f.Text6.SetText("");
    g.SetRowCol(1, 2);
    f.Command7_Click();
    EXPECT_EQ("", g.TextMatrix(1, 2));
    f.Command2_Click();
  });
}

// 确定 works everything out before it stores anything: rates whose sum no
// Double holds leave the categories, the sheet and the project as they were.
TEST_F(FeeRateWindowTest, ConfirmingIsAllOrNothing) {
  InWindow([&](frmfljs& f) {
    Type(f, 3, 2, "2");
    f.Command1_Click();
  });
  auto& p = app().pub;
  p.ProjectModified = 0;
  const auto names = p.FeeCategoryNames;
  const auto lines = p.FeeCategoryRateLines;
  const double measure = p.FeeRateTable(3, 1);
  const std::vector<std::string> rates = {Cell(1, MainSheet::MeasureRate),
                                          Cell(1, MainSheet::IndirectRate)};
  const std::string huge = "1" + std::string(308, '0');  // 1e308, digits only as the keys allow
  InWindow([&](frmfljs& f) {
    for (int c : {2, 3}) {
      f.grid().SetRowCol(3, c);
      ASSERT_TRUE(f.grid().BeginEdit());
      f.grid().SetEditText(huge);
      ASSERT_TRUE(f.grid().EndEdit(true)) << "each alone is a Double";
    }
    f.grid().SetRowCol(1, 1);
    f.grid().SetTextMatrix(1, 1, "改名");
    host_.ClearRecords();
    f.Command1_Click();
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"在计算综合费率时出错，请再试试。"});
    EXPECT_TRUE(f.IsLoaded());
    f.Command2_Click();
  });
  EXPECT_EQ(p.FeeCategoryNames[1], names[1]);
  EXPECT_EQ(p.FeeCategoryRateLines[3], lines[3]);
  EXPECT_EQ(p.FeeCategoryRateLines[1], lines[1]);
  EXPECT_DOUBLE_EQ(p.FeeRateTable(3, 1), measure);
  EXPECT_EQ(main().fl[1].Caption(), names[1]);
  EXPECT_EQ(
      (std::vector<std::string>{Cell(1, MainSheet::MeasureRate), Cell(1, MainSheet::IndirectRate)}),
      rates);
  EXPECT_EQ(p.ProjectModified, 0);
}

TEST_F(FeeRateWindowTest, NumbersNoDoubleHoldsAreRefusedWhereTheyAreTyped) {
  const std::string digits(10000, '9');
  struct Case {
    const char* field;
    std::function<void(frmfljs&)> type;
    std::function<void(frmfljs&)> press;
  } cases[] = {
      {"新增费率", [](frmfljs& f) { f.Text2.SetText("1e999"); },
       [](frmfljs& f) { f.Command1_Click(); }},
      {"利润率", [&](frmfljs& f) { f.Text3.SetText(digits); },
       [](frmfljs& f) { f.Command1_Click(); }},
      {"综合税率", [](frmfljs& f) { f.Text4.SetText("-1e999"); },
       [](frmfljs& f) { f.Command12_Click(); }},
      {"其他工程费率", [](frmfljs& f) { f.Text7.SetText("2d555"); },
       [](frmfljs& f) { f.Command1_Click(); }},
      {"系数",
       [](frmfljs& f) {
         f.Text6.SetText("1e999");
         f.grid().SetRowCol(1, 2);
       },
       [](frmfljs& f) { f.Command7_Click(); }},
      {"系数", [](frmfljs& f) { f.Text6.SetText("1e999"); },
       [](frmfljs& f) { f.Command9_Click(); }},
      {"临时设施费",
       [&](frmfljs& f) {
         f.grid().SetRowCol(1, 2);
         ASSERT_TRUE(f.grid().BeginEdit());
         f.grid().SetEditText(digits);
         EXPECT_FALSE(f.grid().EndEdit(true));
         f.grid().EndEdit(false);
       },
       [](frmfljs& f) { f.Command2_Click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    InWindow([&](frmfljs& f) {
      Type(f, 1, 3, "4");
      const auto row = Row(f, 1);
      host_.ClearRecords();
      c.type(f);
      c.press(f);
      ASSERT_FALSE(host_.Messages().empty());
      EXPECT_EQ(host_.Prompts().front(),
                std::string(c.field) + "的数值超出了允许的范围，请重新输入。");
      EXPECT_EQ(Row(f, 1), row) << "the rows are as they were";
      if (f.IsLoaded()) f.Command2_Click();
    });
    EXPECT_EQ(app().pub.FeeRatesSet, 0);
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
}

TEST_F(FeeRateWindowTest, ALineWhoseNumberNoDoubleHoldsStopsReadingAndIsNamed) {
  Write("项目文件夹\\bad.flv",
        {"甲,1,0,0,0,0,0,1,0,0,0,0,2,0,2", "乙,1e999,0,0,0,0,0,2,0,0,0,0,3,0,3"});
  Write("项目文件夹\\trailer.flv", {"甲,1,0,0,0,0,0,1,0,0,0,0,2,0,2", "[5000  费率],0,1e999,3"});
  // The check box takes an Integer: 40000 none holds.
  Write("项目文件夹\\check.qel",
        {"[5000  费率]| ", "费率文件|文件甲|注记| 1| 40000|0|3|3.41|2|  ", "[6000 自采材料]| "});
  Write(items::kFeeSchemeFile,
        {"{8001}一般", "土方,2,.7,.3,.6,0,0,3.6,0,0,0,0,5,0,5", "{8002}坏",
         "土方,2,.7,.3,.6,0,0,3.6,0,0,0,0,5,0,5", "石方," + std::string(400, '9')});
  InWindow([&](frmfljs& f) {
    Type(f, 1, 2, "7");
    const auto row = Row(f, 1);
    const int rows = f.grid().Rows();
    for (const auto& [file, line] : {std::pair{"bad.flv", 2}, std::pair{"trailer.flv", 2},
                                     std::pair{"check.qel", 2}}) {
      SCOPED_TRACE(file);
      host_.ClearRecords();
      const auto path = PathOf(std::string("项目文件夹\\") + file).string();
      host_.QueueOpenFile(path);
      f.Command5_Click();
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{
                                     "在打开其他费率方案时出错，请再试试。\r\n文件：" + path +
                                     "  第" + std::to_string(line) + "行的数值超出了允许的范围。"});
      EXPECT_EQ(Row(f, 1), row);
      EXPECT_EQ(f.grid().Rows(), rows);
      EXPECT_EQ(f.Text3.Text(), "");
    }
    host_.ClearRecords();
    f.Combo2.SetListIndex(1);
    EXPECT_EQ(host_.Prompts(),
              std::vector<std::string>{"在读取标准费率时出错，请再试试。\r\n文件：" +
                                       PathOf(items::kFeeSchemeFile).string() +
                                       "  第5行的数值超出了允许的范围。"});
    EXPECT_EQ(Row(f, 1), row);
    f.Command2_Click();
  });
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

// A name of blanks only keeps the category's number alone, as the project
// file gives it back.
TEST_F(FeeRateWindowTest, ANameOfBlanksIsStoredAsTheFileGivesItBack) {
  InWindow([&](frmfljs& f) {
    Type(f, 1, 1, "   ");
    for (int i = 0; i < 2; ++i) f.Command15_Click();  // categories 8 and 9
    Type(f, 8, 1, "  ");
    Type(f, 9, 1, " 乙 ");
    f.Command1_Click();
  });
  auto& p = app().pub;
  EXPECT_EQ(p.FeeCategoryNames[1], "1");
  EXPECT_EQ(p.FeeCategoryNames[8], "8");
  EXPECT_EQ(p.FeeCategoryNames[9], "9   乙");
  const auto path = PathOf("项目文件夹\\名称.qel");
  ASSERT_TRUE(projectfile::Write(app(), path).ok);
  const auto names = p.FeeCategoryNames;
  ResetProjectVariables(p);
  ASSERT_TRUE(projectfile::Read(app(), path, {}).ok());
  for (int c : {1, 8, 9}) EXPECT_EQ(p.FeeCategoryNames[c], names[c]) << c;
}

class FeeCategoryListTest : public FeeRateWindowTest {};

TEST_F(FeeCategoryListTest, AClickGivesTheCurrentQuotaRowTheCategory) {
  auto& p = app().pub;
  p.FeeRateTable(3, 1) = 1.3;
  p.FeeRateTable(3, 2) = 0;
  p.FeeRateTable(3, 3) = 4;
  p.FeeCategoryNames[12] = "12 新增类别";
  main().fxqf_Click();
  frmfxqf& list = app().Frmfxqf();
  ASSERT_TRUE(list.IsLoaded());
  ASSERT_EQ(11, list.List1.ListCount());  // 0 to 7, 12, empty, help
  EXPECT_EQ("12 新增类别", list.List1.List(8));
  EXPECT_EQ("[工程类别划分]", list.List1.List(10));
  struct Case {
    int row;
    int entry;
    std::vector<std::string> cells;  // cols 7, 12, 13, 14
  };
  const Case cases[] = {
      {3, 3, {"3  砌体工程", "1.3", "0", "4"}},
      {1, 0, {"", "", "", ""}},
      {5, 3, {"8] 2类", "9", "9", "9"}},   // not a quota row
      {4, 9, {"40 远类", "9", "9", "9"}},  // the empty entry
  };
  for (const Case& c : cases) {
    p.CurrentRow = static_cast<int16_t>(c.row);
    p.ProjectModified = 0;
    list.List1.SetListIndex(-1);
    list.List1.SetListIndex(c.entry);
    std::vector<std::string> cells;
    for (int col : {7, 12, 13, 14}) cells.push_back(Cell(c.row, col));
    EXPECT_EQ(c.cells, cells) << c.row;
    EXPECT_EQ(1, p.ProjectModified);
  }
  list.List1.SetListIndex(10);
  EXPECT_TRUE(app().Frmgclbhf().IsLoaded());
  EXPECT_NE(std::string::npos, app().Frmgclbhf().Text1.Text().find("费率工程类别说明"));
  int esc = 27;
  list.Form_KeyPress(esc);
  EXPECT_FALSE(list.IsLoaded());
}

}  // namespace
