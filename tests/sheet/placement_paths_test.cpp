// Each path that puts rows into the sheet at the example budget's 下田涵管, a
// 单价乘数量 目: none puts a quota row into its block, each says why in the
// words of typing (or its own), and a refused path leaves the rows and the
// clipboard as they were. F5 names the quota rows it cannot cost.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/mainsheet.h"
#include "items/frmdjcsl.h"
#include "items/frmxmjm.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "project/resource_catalogue.h"
#include "quota/frmgcxm.h"

namespace {

namespace Sheet = MainSheet;
namespace fs = std::filesystem;
using Cells = std::vector<std::vector<std::string>>;

class PlacementPaths : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(fs::path(QELMO_BUILT_HOME) / "示例文件夹", home_ / "示例文件夹",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
  }
  void Open(const char* name) {
    app().pub.ProjectModified = 0;
    app().pub.ProjectFilePath = (home_ / "示例文件夹" / name).string();
    ASSERT_TRUE(main().Qddkwj());
    main().Qdsbgsz();
    host_.ClearRecords();
  }
  int RowNamed(const std::string& name) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Trim(Cell(r, Sheet::Name)) == name) return r;
    ADD_FAILURE() << "no row " << name;
    return 1;
  }
  int RowOfQuota(const std::string& number) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Trim(Cell(r, Sheet::QuotaNo)) == number) return r;
    ADD_FAILURE() << "no quota " << number;
    return 1;
  }
  Cells Rows() {
    Cells rows;
    for (int r = 1; r < sheet().Rows(); ++r) {
      rows.emplace_back();
      for (int c = 0; c < sheet().Cols(); ++c) rows.back().push_back(Cell(r, c));
    }
    return rows;
  }
  void At(int r) { sheet().SetRowCol(r, Sheet::Name); }
  void Select(int first, int last) {
    sheet().SetRowCol(first, Sheet::Name);
    sheet().Select(first, Sheet::Name, last, Sheet::Name);
  }
  void TaskPane(const char* key) {
    main().BuildTaskPane();
    main().SSTab1.SetTab(2);
    main().TreeView3.ClickNode(main().TreeView3.Nodes(key));
  }
  void Type(int r, int c, const std::string& text) {
    sheet().SetRowCol(r, c);
    ASSERT_TRUE(sheet().BeginEdit());
    sheet().SetEditText(text);
    if (c == Sheet::QuotaNo)
      sheet().EditKeyDown(13, 0);
    else
      sheet().EndEdit(true);
  }
  // No row of the sheet stands where the table forbids.
  void ExpectTableKept() {
    for (const auto& f :
         placement::Findings(sheet(), app().pub.ProjectKind, app().pub.ProjectSubKind))
      ADD_FAILURE() << "row " << f.row << " " << Cell(f.row, Sheet::Name);
  }
};

// 18003's row cut as a block and pasted under 下田涵管.
TEST_F(PlacementPaths, ABlockPastedUnderAUnitPriceRowIsRefusedWithTypingsWords) {
  Open("示例预算.qel");
  const int quota = RowOfQuota("18003");
  Select(quota, quota);
  TaskPane("gzgnj50");  // 行块剪切
  const std::string clipboard = host_.ClipboardText();
  ASSERT_NE(clipboard.find("18003"), std::string::npos);
  const Cells cut = Rows();
  host_.ClearRecords();
  At(RowNamed("下田涵管"));
  TaskPane("gzgnj49");  // 行块插入
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{placement::kQuotaUnderUnitPrice});
  EXPECT_EQ(Rows(), cut);
  EXPECT_EQ(host_.ClipboardText(), clipboard);
  // So are several quota rows, in one piece (a 目 with its quotas would end
  // the block and stand there rightly).
  Select(RowOfQuota("18002"), RowOfQuota("18002") + 2);
  TaskPane("gzgnj48");  // 行块复制
  const std::string section = host_.ClipboardText();
  host_.ClearRecords();
  At(RowNamed("下田涵管"));
  TaskPane("gzgnj49");
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{placement::kQuotaUnderUnitPrice});
  EXPECT_EQ(Rows(), cut);
  EXPECT_EQ(host_.ClipboardText(), section);
  // Under 生产路's own quota it goes in.
  host_.ClearRecords();
  At(RowOfQuota("80012"));
  host_.SetClipboardText(clipboard);
  TaskPane("gzgnj49");
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
  EXPECT_EQ(vb::Trim(Cell(RowOfQuota("80012") + 1, Sheet::QuotaNo)), "18003");
  ExpectTableKept();
}

// Every path of the sheet, each at the row under 下田涵管 (or that row).
TEST_F(PlacementPaths, EveryPathOfTheSheetKeepsQuotaRowsOutOfTheBlock) {
  struct Case {
    const char* what;
    std::function<void(int dj)> run;
    std::string message;
  };
  const std::string under = placement::kQuotaUnderUnitPrice;
  const std::vector<Case> cases = {
      {"a quota number typed into an empty row under it",
       [this](int dj) {
         At(dj);
         const int r = main().Chrh().row;
         Type(r, Sheet::QuotaNo, "18003");
       },
       under},
      {"a quota number pasted into an empty row under it",
       [this](int dj) {
         At(dj);
         const int r = main().Chrh().row;
         host_.SetClipboardText("18003");
         sheet().SetRowCol(r, Sheet::QuotaNo);
         main().niant_Click();
       },
       under},
      {"a quota module inserted below it",
       [this](int dj) {
         At(dj);
         app().pub.CurrentRow = static_cast<int16_t>(dj);
         main().InsertModuleLines({"18003,渠堤土方填筑 人工夯实,100,m3,预算"});
       },
       under},
      {"单价×数量 of the task pane on it",
       [this](int dj) {
         At(dj);
         TaskPane("gzgnj26");
       },
       under},
      {"the quota browser's 确定",
       [this](int dj) {
         At(dj);
         frmgcxm& b = app().Frmgcxm();
         host_.Load(b);
         b.List3.AddItem("18003,渠堤土方填筑 人工夯实,100,m3,预算");
         b.Command1_Click();
       },
       "本项目设置为单价乘数量，\r\n \r\n添加的工程细目将不参加计算。"},
      {"a quota row dragged under it",
       [this](int dj) {
         sheet().SetRowCol(RowOfQuota("18003"), Sheet::Name);
         sheet().DragRow(RowOfQuota("18003"), dj);
       },
       under},
      {"an undone deletion after the row above became 单价乘数量",
       [this](int) {
         const int section = RowNamed("生产路");
         At(section + 1);
         main().Shchh();
         host_.ClearRecords();
         Type(section, Sheet::UnitPrice, "=250");
         ASSERT_EQ(vb::Trim(Cell(section, Sheet::AdjustState)), "DJ");
         main().subchex();
       },
       under},
      {"a unit price typed for a 目 with quotas",
       [this](int) { Type(RowNamed("生产路"), Sheet::UnitPrice, "=250"); },
       placement::kUnitPriceOverRows},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Open("示例预算.qel");
    const int dj = RowNamed("下田涵管");
    k.run(dj);
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_EQ(host_.Prompts().back(), k.message);
    ExpectTableKept();
  }
}

// A refused unit price gives back the cell's text; a refused 单价乘数量 dialog
// leaves the row as it was and stays open.
TEST_F(PlacementPaths, AUnitPriceOverRowsOfItsBlockIsRefusedEverywhere) {
  Open("示例预算.qel");
  const int section = RowNamed("生产路");
  const Cells before = Rows();
  Type(section, Sheet::UnitPrice, "=250");
  EXPECT_EQ(Rows(), before);
  // The dialog opens on a 目 whose next row is empty: a quota below that is
  // in its block all the same.
  At(section);
  main().Chrh();
  const Cells spaced = Rows();
  app().pub.CurrentRow = static_cast<int16_t>(section);
  host_.ClearRecords();
  frmdjcsl& d = app().Frmdjcsl();
  host_.Show(d);
  d.Text1.SetText("250");
  d.Text2.SetText("1");
  d.Command1_Click();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{placement::kUnitPriceOverRows});
  EXPECT_EQ(Rows(), spaced);
  EXPECT_TRUE(d.IsLoaded());
}

// Rows written by an older version: a quota row under 下田涵管. F5 goes on,
// says which row it left out of the totals and lists it in its report; the
// row's own quota cut and pasted back is the row as it was.
TEST_F(PlacementPaths, F5NamesAQuotaRowItCannotCost) {
  Open("示例预算.qel");
  const int dj = RowNamed("下田涵管");
  At(dj);
  const int r = main().Chrh().row;
  const std::vector<std::pair<int, std::string>> cells = {{Sheet::Name, "  渠堤土方填筑 人工夯实"},
                                                          {Sheet::QuotaNo, "18003"},
                                                          {Sheet::Unit, "m3"},
                                                          {Sheet::Quantity, "2600"},
                                                          {Sheet::QuotaSource, "预算"},
                                                          {Sheet::QuotaQuantity, "100"}};
  for (const auto& [c, text] : cells) sheet().SetTextMatrix(r, c, text);
  app().pub.ResourcesScreened = 0;
  main().Gcxmjs();
  ASSERT_EQ(host_.Prompts().size(), 1u);
  EXPECT_EQ(host_.Prompts()[0],
            "下列1个定额行没有计算金额，其费用不计入合计：\r\n    第" + std::to_string(r) +
                "行  18003 渠堤土方填筑 人工夯实（在单价乘数量的项目之下）\r\n\r\n"
                "请删除这些行，或将它们移到可以计算的项目之下。");
  EXPECT_NE(main().Text1.Text().find(
                " 五）、没有计算金额、不计入合计的定额行：\r\n  1、18003 渠堤土方填筑 "
                "人工夯实  第" +
                std::to_string(r) + "行（在单价乘数量的项目之下）"),
            std::string::npos);
  EXPECT_EQ(Cell(r, Sheet::Amount), "");
  // The totals are those without it, as before.
  EXPECT_EQ(Cell(RowNamed("总投资"), Sheet::Amount), "1863976.11");

  // Its quota number cut and pasted back: the row as it was.
  const Cells before = Rows();
  sheet().SetRowCol(r, Sheet::QuotaNo);
  main().jianq_Click();
  main().niant_Click();
  EXPECT_EQ(Cell(r, Sheet::QuotaNo), "18003");
  EXPECT_EQ(Cell(r, Sheet::QuotaQuantity),
            before[static_cast<size_t>(r - 1)][Sheet::QuotaQuantity]);
  // Another number is refused and the row keeps its own.
  host_.ClearRecords();
  Type(r, Sheet::QuotaNo, "18002");
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{placement::kQuotaUnderUnitPrice});
  EXPECT_EQ(Cell(r, Sheet::QuotaNo), "18003");
}

// A quota row with a quantity that F5 costs at nothing is named with why,
// whatever put it there: a quota of equipment shares without an equipment
// price, or an equipment price on a quota that takes no share of it.
TEST_F(PlacementPaths, F5NamesAQuotaRowThatComesToNothing) {
  const std::string equipment = "99,186000,离心泵 22kW,台,2,93000,186000";
  struct Case {
    const char* quota;
    const char* name;
    std::string equipment;
    const char* reason;       // none: the row is costed and nothing is said
    const char* adjust = "";  // "1": costed on the row's own composition
  };
  const Case cases[] = {
      {"70016", "输变电设备安装", "", "（按设备原价的％计算，未设置设备原价）"},
      {"90010", "乔木养护 一年", equipment, "（设置了设备原价，但本定额的费用不按设备原价计算）"},
      {"70016", "输变电设备安装", equipment, nullptr},
      // Marked adjusted with no composition of its own.
      {"11001", "人工挖土方 Ⅰ～Ⅱ类土", "", "（定额没有工料机组成数据）", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.quota) + " " + c.equipment);
    Open("示例预算.qel");
    const int r = RowOfQuota("70015");
    ASSERT_EQ(Cell(r, Sheet::FeeCategory).substr(0, 1), "7");
    const std::vector<std::pair<int, std::string>> cells = {
        {Sheet::Name, std::string("  ") + c.name},
        {Sheet::QuotaNo, c.quota},
        {Sheet::QuotaSource, "预算"},
        {Sheet::QuotaQuantity, "1"},
        {Sheet::Quantity, "2"},
        {Sheet::Equipment, c.equipment},
        {Sheet::QuotaData, ""},
        {Sheet::AdjustState, c.adjust}};
    for (const auto& [col, text] : cells) sheet().SetTextMatrix(r, col, text);
    app().pub.ResourcesScreened = 0;
    main().Gcxmjs();
    const std::vector<std::string> said = host_.Prompts();
    if (!c.reason) {
      EXPECT_EQ(said, std::vector<std::string>{});
      EXPECT_GT(vb::Val(Cell(r, Sheet::Amount)), 0);
      continue;
    }
    ASSERT_EQ(said.size(), 1u);
    const std::string line = "第" + std::to_string(r) + "行  " + c.quota + " " + c.name + c.reason;
    EXPECT_NE(said[0].find(line), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("请检查这些行的定额号、定额调整、工料机单价和设备原价。"), std::string::npos);
    EXPECT_EQ(said[0].find("请删除这些行"), std::string::npos);
    EXPECT_NE(main().Text1.Text().find(std::string("、") + c.quota + " " + c.name + "  第" +
                                       std::to_string(r) + "行" + c.reason),
              std::string::npos);
    EXPECT_EQ(Cell(r, Sheet::Amount), "");
  }
}

// The 项目 window at 下田涵管 (a 单价乘数量 目): a 节 added stands in its
// block and is told so; a 目 ends the block and goes in without a word.
TEST_F(PlacementPaths, TheItemWindowTellsOfLevelRowsItPutsInABlock) {
  struct Case {
    const char* entry;
    std::vector<std::string> prompts;
  };
  const std::vector<Case> cases = {
      {"1010101,场地清理,m2", {placement::kLevelUnderUnitPriceBudget}},
      {"1010100,表土剥离,m3", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    Open("示例预算.qel");
    const int dj = RowNamed("下田涵管");
    At(dj);
    frmxmjm& w = app().Frmxmjm();
    host_.Load(w);
    w.List2.AddItem(k.entry);
    w.Command1.SetEnabled(true);
    w.Command1_Click();
    EXPECT_EQ(host_.Prompts(), k.prompts);
    EXPECT_EQ(vb::Trim(Cell(dj + 1, Sheet::Name)),
              std::string(k.entry).substr(8, std::string(k.entry).rfind(',') - 8));
    ExpectTableKept();
  }
}

}  // namespace
