// Bills of quantities imported from text files, in both formats.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "sheet/bill_import.h"
#include "sheet_edit_fixture.h"

namespace {

namespace S = MainSheet;
using ui::MsgAnswer;

class BillImport : public SheetEditFixture {
 protected:
  // A GBK import file holding `lines`; its path.
  std::string File(const std::vector<std::string>& lines, const char* name = "清单.txt") {
    const std::filesystem::path path = home_ / name;
    EXPECT_TRUE(textfile::WriteFile(path, lines));
    return path.string();
  }
  void Import(int format, const std::string& path) {
    host_.ClearRecords();
    host_.QueueOpenFile(path);
    (format == 1 ? main().menuqdgs1 : main().menuqdgs2).Click();
  }
  // Every text of the sheet, to tell that nothing changed.
  std::vector<std::string> Texts() {
    std::vector<std::string> all;
    for (int r = 0; r < sheet().Rows(); ++r)
      for (int c = 0; c < S::ColumnCount; ++c) all.push_back(Cell(r, c));
    return all;
  }
  // A new bill with the chapter rows a format-2 import leaves.
  void BillWithChapters() {
    NewProject(3);
    Import(2, File({"第100章,土方工程", "101,表土剥离,m3,10", "第200章,混凝土工程",
                    "201,衬砌,m3,5"}));
    ASSERT_TRUE(host_.Messages().empty());
    app().pub.ProjectModified = 0;
  }
  struct Texts4 {
    std::string item, section, name, unit, quantity, state;
    bool operator==(const Texts4&) const = default;
  };
  Texts4 RowAt(int r) {
    return {Cell(r, S::ItemNo), Cell(r, S::SectionNo), Cell(r, S::Name),
            Cell(r, S::Unit),   Cell(r, S::Quantity),  Cell(r, S::AdjustState)};
  }
};

// ---- format 1 ----

TEST_F(BillImport, Format1LinesBecomeRowsBelowTheCurrentRow) {
  struct Case {
    const char* line;
    Texts4 row;
  } cases[] = {
      {"101,土方开挖,m3,1200", {"101", "", "土方开挖", "m3", "1200", ""}},
      {"1,清表,m2,0", {"", "1", "清表", "m2", "", ""}},
      {"101，土方开挖，m3，1200", {"101", "", "土方开挖", "m3", "1200", ""}},
      {"101,名称,,", {"101", "", "名称", "", "", ""}},
      {"101,名称,m3,", {"101", "", "名称", "m3,", "", ""}},
      {" 102 , 名称 ,m3,1.50", {"102", "", " 名称 ", "m3", "1.5", ""}},
      {"第900章,无此章", {"", "第900章", "无此章", "", "", ""}},
      {"104,土|方,m|3,1|2", {"104", "", "土方", "m3", "12", ""}},  // no "|" stays in a cell
      {"401,按合同条款规定提供建筑工程一切险,项,1",
       {"401", "", "按合同条款规定提供建筑工程一切险", "项", "1", "8001"}},
      {"402,按合同条款规定提供第三方责任险,项,1",
       {"402", "", "按合同条款规定提供第三方责任险", "项", "1", "8002"}},
      {"403, 按合同条款规定提供第三方责任险,项,1",
       {"403", "", " 按合同条款规定提供第三方责任险", "项", "1", ""}},
  };
  NewProject(3);
  app().pub.LevelColour2 = 0x22;
  app().pub.LevelColour3 = 0x33;
  sheet().SetRow(1);
  std::vector<std::string> lines;
  for (const Case& c : cases) lines.push_back(c.line);
  lines.insert(lines.begin() + 2, "   ");  // a blank line makes no row
  const int rowsBefore = sheet().Rows();
  Import(1, File(lines));
  EXPECT_TRUE(host_.Messages().empty());
  ASSERT_EQ(sheet().Rows(), rowsBefore + static_cast<int>(std::size(cases)));
  int r = 1;
  for (const Case& c : cases) EXPECT_EQ(RowAt(++r), c.row) << c.line;
  EXPECT_EQ(sheet().Row(), r);
  EXPECT_EQ(sheet().CellForeColor(2, S::Unit), 0x22);
  EXPECT_EQ(sheet().CellForeColor(3, S::Unit), 0x33);
  EXPECT_EQ(sheet().CellAlignment(2, S::Name), 1);
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

TEST_F(BillImport, Format1ChapterLinesPlaceTheNextLineUnderTheirChapter) {
  BillWithChapters();
  sheet().SetRow(1);
  // The line after a chapter goes under it whatever it is, even blank.
  Import(1, File({"第200章", "202,模板,m2,30", "203,钢筋,t,2", "第100章,土方", "",
                  "102,土方开挖,m3,1200"}));
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(Cell(1, S::PartNo), "第100章");
  EXPECT_EQ(Cell(2, S::Name), "");  // the blank line's row
  EXPECT_EQ(Cell(3, S::Name), "土方开挖");
  EXPECT_EQ(Cell(4, S::Name), "表土剥离");
  EXPECT_EQ(Cell(5, S::PartNo), "第200章");
  EXPECT_EQ(Cell(6, S::Name), "模板");
  EXPECT_EQ(Cell(7, S::Name), "钢筋");
  EXPECT_EQ(Cell(8, S::Name), "衬砌");
}

TEST_F(BillImport, Format1WritesEveryLineIntoItsOwnInsertedRow) {
  NewProject(3);
  sheet().SetRow(1);
  // An empty name does not make the next line overwrite its row.
  Import(1, File({"101,,m3,1", "102,B,m3,2"}));
  EXPECT_EQ(RowAt(2), (Texts4{"101", "", "", "m3", "1", ""}));
  EXPECT_EQ(RowAt(3), (Texts4{"102", "", "B", "m3", "2", ""}));
  EXPECT_EQ(Cell(4, S::Name), "机电设备及安装工程");
}

TEST_F(BillImport, Format1FailuresWriteNothing) {
  BillWithChapters();
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int currentRow;
    const char* message;
  } cases[] = {
      {"a matched chapter on the last line", {"101,a,m3,1", "第200章"}, 1,
       "在导入工程量清单时出错，请检查文件格式\r\n文件的最后一行是章号，章下没有清单行。"},
      {"the first insertion refused below a summary row", {"101,a,m3,1"}, -1,
       "不能在当前行下插入清单行，导入已停止。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sheet().SetRow(c.currentRow > 0 ? c.currentRow : sheet().Rows() - 1);
    const auto before = Texts();
    Import(1, File(c.lines));
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, c.message);
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
}

// ---- both formats ----

TEST_F(BillImport, AFileThatCannotBeReadChangesNothingAndSaysSo) {
  for (int format : {1, 2}) {
    SCOPED_TRACE(format);
    NewProject(1);
    const auto before = Texts();
    const std::string missing = (home_ / "无此文件.txt").string();
    Import(format, missing);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt,
              "在导入工程量清单时出错，请检查文件格式\r\n文件：" + missing + "  不存在。");
    EXPECT_EQ(app().pub.ProjectKind, 1);
    EXPECT_EQ(Texts(), before);
  }
  // A cancelled dialog asks nothing and changes nothing.
  host_.ClearRecords();
  host_.QueueOpenFile(std::nullopt);
  main().menuqdgs2.Click();
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(app().pub.ProjectKind, 1);
}

TEST_F(BillImport, ACancelledSaveQuestionEndsTheImport) {
  const std::string path = File({"101,土方开挖,m3,1200"});
  for (int format : {1, 2}) {
    SCOPED_TRACE(format);
    NewProject(1);
    Set(2, S::Name, "改过的预算");
    app().pub.ProjectModified = 1;
    const auto before = Texts();
    host_.ClearRecords();
    host_.QueueOpenFile(path);
    host_.QueueAnswer(MsgAnswer::Cancel);
    (format == 1 ? main().menuqdgs1 : main().menuqdgs2).Click();
    EXPECT_EQ(app().pub.ProjectKind, 1);
    EXPECT_EQ(Texts(), before);
  }
}

TEST_F(BillImport, ALargerBillIsAskedAboutFirst) {
  struct Case {
    int format;
    MsgAnswer answer;
    const char* prompt;
    bool imported, newProject;
  } cases[] = {
      {1, MsgAnswer::Yes, "请问在当前的工程项目中导入清单吗？", true, false},
      {1, MsgAnswer::No, "请问在当前的工程项目中导入清单吗？", true, true},
      {1, MsgAnswer::Cancel, "请问在当前的工程项目中导入清单吗？", false, false},
      {2, MsgAnswer::OK, "请问现在开始导入工程量清单，确定吗？", true, true},
      {2, MsgAnswer::Cancel, "请问现在开始导入工程量清单，确定吗？", false, false},
  };
  const std::string path = File({"101,土方开挖,m3,1200"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + c.prompt);
    NewProject(3);
    const int a = NewRow(1), b = NewRow(a);
    Set(a, S::Name, "甲");
    Set(b, S::Name, "乙");
    app().pub.ProjectModified = 0;
    sheet().SetRow(1);
    host_.ClearRecords();
    host_.QueueOpenFile(path);
    host_.QueueAnswer(c.answer);
    (c.format == 1 ? main().menuqdgs1 : main().menuqdgs2).Click();
    ASSERT_FALSE(host_.Messages().empty());
    EXPECT_EQ(host_.Messages()[0].prompt, c.prompt);
    bool found = false, kept = false;
    for (int r = 1; r < sheet().Rows(); ++r) {
      found = found || Cell(r, S::Name) == "土方开挖";
      kept = kept || Cell(r, S::Name) == "甲";
    }
    EXPECT_EQ(found, c.imported);
    EXPECT_EQ(kept, !c.newProject);
  }
}

// ---- format 2 ----

TEST_F(BillImport, Format2RebuildsTheSheetWithQuotasAndTheSummaryRows) {
  NewProject(1);
  app().pub.QuotaNameIndent = "  ";
  Import(2, File({"第100章,土方工程", "101,土方开挖,m3,1200", "", "1,清表,m2,0", "12003,120",
                  "12003.0，5", "110001,3", "99999,2", "第一至五部分清单合计", "投标价",
                  "2,按合同条款规定提供建筑工程一切险,项,1", "3, 按合同条款规定提供第三方责任险,,",
                  "4,名称,，"}));
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(app().pub.ProjectKind, 3);
  struct Expected {
    const char *part, *item, *section, *name, *quota, *unit, *quantity, *source, *state;
  } rows[] = {
      {"第100章", "", "", "土方工程", "", "", "", "", ""},
      {"", "101", "", "土方开挖", "", "m3", "1200", "", ""},
      {"", "", "1", "清表", "", "m2", "", "", ""},
      {"", "", "", "  人工挖沟槽 上口宽1m以内 深2m以内 Ⅲ类土", "12003", "m3", "120", "预算", ""},
      {"", "", "", "  人工挖沟槽 上口宽1m以内 深2m以内 Ⅲ类土", "12003", "m3", "5", "预算", ""},
      {"", "", "", "", "110001", "", "3", "", ""},
      {"", "", "", "", "99999", "", "2", "", ""},
      {"第一至五部分清单合计", "", "", "", "", "", "", "", ""},
      {"", "", "投标价", "", "", "", "", "", ""},
      {"", "", "2", "按合同条款规定提供建筑工程一切险", "", "项", "1", "", "8001"},
      {"", "", "3", "按合同条款规定提供第三方责任险", "", "", "", "", ""},
      {"", "", "4", "名称", "", "", "", "", ""},
      {"", "", "", "第一至五部分清单合计", "", "", "", "", ""},
      {"", "", "", "已包含在清单合计中的专项暂定金额小计", "", "", "", "", ""},
      {"", "", "", "清单合计减去专项暂定金额", "", "", "", "", ""},
      {"", "", "", "计日工合计", "", "", "", "", ""},
      {"", "1.", "", "计日工劳务", "", "", "", "", ""},
      {"", "2.", "", "计日工材料", "", "", "", "", ""},
      {"", "3.", "", "计日工机械", "", "", "", "", ""},
      {"", "", "", "不可预见费（暂定金额）", "", "", "", "", ""},
      {"", "", "", "投标价", "", "", "", "", ""},
  };
  ASSERT_EQ(sheet().Rows(), static_cast<int>(std::size(rows)) + 1);
  int r = 0;
  for (const Expected& e : rows) {
    ++r;
    SCOPED_TRACE(r);
    EXPECT_EQ(Cell(r, S::PartNo), e.part);
    EXPECT_EQ(Cell(r, S::ItemNo), e.item);
    EXPECT_EQ(Cell(r, S::SectionNo), e.section);
    EXPECT_EQ(Cell(r, S::Name), e.name);
    EXPECT_EQ(Cell(r, S::QuotaNo), e.quota);
    EXPECT_EQ(Cell(r, S::Unit), e.unit);
    EXPECT_EQ(Cell(r, S::Quantity), e.quantity);
    EXPECT_EQ(Cell(r, S::QuotaSource), e.source);
    EXPECT_EQ(Cell(r, S::AdjustState), e.state);
    EXPECT_EQ(Cell(r, S::SerialNo), std::to_string(r));
  }
  const std::vector<std::string> ids = RowIds();
  EXPECT_EQ(ids.front(), "81");
  EXPECT_EQ(ids[11], "92");
  const std::vector<std::string> summaryIds(ids.end() - 9, ids.end());
  EXPECT_EQ(summaryIds,
            (std::vector<std::string>{"8", "9", "10", "11", "12", "13", "14", "15", "16"}));
  EXPECT_EQ(Cell(4, S::QuotaQuantity), "100");
  EXPECT_EQ(sheet().CellForeColor(1, S::Unit), app().pub.LevelColour1);
  EXPECT_EQ(sheet().CellAlignment(1, S::Name), app().pub.LevelAlign1);
  EXPECT_EQ(sheet().CellForeColor(4, S::Unit), app().pub.LevelColour4);
  EXPECT_EQ(sheet().CellAlignment(4, S::Name), app().pub.LevelAlign4);
  EXPECT_EQ(sheet().CellAlignment(13, S::Name), 1);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
}

TEST_F(BillImport, Format2RefusesFilesItCannotImportWholeAndKeepsTheProject) {
  std::vector<std::string> tooLong(billimport::kMostFormat2Lines + 1, "1,a");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool dropNameFile;
    std::string message;
  } cases[] = {
      {"blank lines only", {"", "  ", ""}, false,
       "在导入工程量清单时出错，请检查文件格式\r\n文件中没有可以导入的清单行。"},
      {"too many lines", tooLong, false,
       "在导入工程量清单时出错，请检查文件格式\r\n文件中的清单行超过32687行。"},
      {"no name file", {"101,a,m3,1", "12003,5"}, true, ""},
  };
  NewProject(3);
  Set(2, S::Name, "已有的行");
  app().pub.ProjectModified = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.dropNameFile) std::filesystem::remove(home_ / "sysdata" / "ysjzde" / "ysjzmc.dpp");
    const auto before = Texts();
    Import(2, File(c.lines));
    ASSERT_EQ(host_.Messages().size(), 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(host_.Messages()[0].prompt, c.message);
    } else {
      EXPECT_EQ(host_.Messages()[0].prompt.rfind("在导入工程量清单时出错，请检查文件格式\r\n", 0), 0u);
    }
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
}

TEST_F(BillImport, ANumberNoDoubleHoldsDamagesItsLineInBothFormats) {
  const std::string digits310(310, '9');
  struct Case {
    int format;
    std::string line;
  } cases[] = {
      {2, "2d555"},     {2, "101,土方,m3,1e999"}, {2, "12003," + digits310},
      {2, "-1e999,节"}, {1, "101,土方,m3,2d555"}, {1, digits310 + ",土方,m3,1"},
  };
  BillWithChapters();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    sheet().SetRow(1);
    const auto before = Texts();
    const std::string path = File({"101,a,m3,1", "", c.line, "102,b,m3,2"});
    Import(c.format, path);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, "在导入工程量清单时出错，请检查文件格式\r\n文件：" +
                                              path + "  第3行的数值超出了允许的范围。");
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
  // The largest numbers a Double holds import as they are; a name is no number.
  NewProject(3);
  Import(2, File({"101,1e999米,m3,1e308"}));
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(Cell(1, S::Name), "1e999米");
  EXPECT_EQ(Cell(1, S::Quantity), "1E+308");
}

// Names as imported are the names a saved and reopened bill shows.
TEST_F(BillImport, AnImportedBillReopensWithTheSameNames) {
  NewProject(3);
  Import(2, File({"第100章,土方工程", "101, 表土剥离 ,m3,10", "12003,5", "99999,2"}));
  ASSERT_TRUE(host_.Messages().empty());
  const auto names = [&] {
    std::vector<std::string> all;
    for (int r = 1; r < sheet().Rows(); ++r) all.push_back(Cell(r, S::Name));
    return all;
  };
  const std::vector<std::string> imported = names();
  const std::string path = (home_ / "项目文件夹" / "清单.qel").string();
  app().pub.ProjectFilePath = path;
  ASSERT_TRUE(main().Subbcwjsj());
  host_.QueueOpenFile(path);
  main().Subdkwj();
  ASSERT_TRUE(host_.Messages().empty());
  EXPECT_EQ(names(), imported);
}

TEST_F(BillImport, TheDemonstrationFilesImportIntoTheExampleChapters) {
  const std::filesystem::path examples = std::filesystem::path(QELMO_BUILT_HOME) / "示例文件夹";
  NewProject(3);
  Import(2, (examples / "示例清单格式2.txt").string());
  ASSERT_TRUE(host_.Messages().empty());
  const int rows2 = sheet().Rows();
  int quotas = 0, insured = 0;
  for (int r = 1; r < rows2; ++r) {
    if (Cell(r, S::QuotaSource) == "预算") ++quotas;
    if (!Cell(r, S::AdjustState).empty()) ++insured;
  }
  EXPECT_GT(quotas, 0);
  EXPECT_EQ(insured, 2);
  app().pub.ProjectModified = 0;
  sheet().SetRow(1);
  host_.QueueAnswer(MsgAnswer::Yes);  // into this bill
  Import(1, (examples / "示例清单格式1.txt").string());
  ASSERT_EQ(host_.Messages().size(), 1u);
  // Every chapter of the first format is one the second made: no chapter
  // mark became a row of its own.
  for (int r = 1; r < sheet().Rows(); ++r)
    EXPECT_EQ(Cell(r, S::SectionNo).rfind("第", 0), std::string::npos) << r;
  EXPECT_GT(sheet().Rows(), rows2);
}

}  // namespace
