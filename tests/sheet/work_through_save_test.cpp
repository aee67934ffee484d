// Paths of the sheet's commands that end in a save: each keeps what a plain
// calculation and save keep, and the reopened project costs as before.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"
#include "prices/frmfsd.h"
#include "prices/frmysdj.h"
#include "project/resource_catalogue.h"

namespace {

namespace Sheet = MainSheet;
namespace fs = std::filesystem;

class WorkThroughSave : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
  }
  void Open(const fs::path& file) {
    app().pub.ProjectModified = 0;
    app().pub.ProjectFilePath = file.string();
    ASSERT_TRUE(main().Qddkwj());
    main().Qdsbgsz();
  }
  void OpenExample(const char* name) { Open(fs::path(QELMO_BUILT_HOME) / "示例文件夹" / name); }
  void Reopen(const std::string& name) { Open(home_ / "项目文件夹" / name); }
  void SaveAs(const std::string& name) {
    app().pub.ProjectFilePath = (home_ / "项目文件夹" / name).string();
    ASSERT_TRUE(main().bcdhk());
  }
  int RowOfQuota(const std::string& number) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Trim(Cell(r, Sheet::QuotaNo)) == number) return r;
    ADD_FAILURE() << "no quota " << number;
    return 1;
  }
  std::vector<std::string> Row(int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < sheet().Cols(); ++c) cells.push_back(Cell(r, c));
    return cells;
  }
  // Every row's name with its amount and unit price, as the sheet shows them.
  std::vector<std::string> Figures() {
    std::vector<std::string> rows;
    for (int r = 1; r < sheet().Rows(); ++r)
      rows.push_back(Cell(r, Sheet::Name) + "|" + Cell(r, Sheet::Amount) + "|" +
                     Cell(r, Sheet::UnitPrice));
    return rows;
  }
  // A saved file without its sheet rows, cell settings and trailer: the
  // prices, rates, compositions and settings a save keeps.
  std::vector<std::string> Tables(const std::string& name) {
    std::vector<std::string> kept;
    bool sheetRows = false;
    for (const std::string& l : Read("项目文件夹\\" + name)) {
      if (l == "[9999 文件结束]| ") break;
      if (l.starts_with("[2000 主表格]")) sheetRows = true;
      if (l.starts_with("[3000  属性]")) sheetRows = false;
      // The 专项暂定金额 marks name sheet rows by their numbers, as its rows do.
      if (!sheetRows && !l.starts_with("[7100 单元格设置]") && !l.starts_with("专项暂定金额"))
        kept.push_back(l);
    }
    return kept;
  }
  // The example calculated and saved in one go: what every path must keep.
  std::vector<std::string> Plain(const char* example) {
    OpenExample(example);
    main().Gcxmjs();
    SaveAs("原样.qel");
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
    return Figures();
  }
  void Select(int first, int last) {
    sheet().SetRowCol(first, Sheet::Name);
    sheet().Select(first, Sheet::Name, last, Sheet::Name);
  }
  void TaskPane(const char* key) {
    main().BuildTaskPane();
    main().SSTab1.SetTab(2);
    main().TreeView3.ClickNode(main().TreeView3.Nodes(key));
  }
};

// An F5 stopped by a quota whose composition no table can hold (a code of
// 20000, as dorvek once wrote it): the save after it keeps every price of
// the project, among them the utilities' (风 279 of the bill), and the
// project without that row costs as before.
TEST_F(WorkThroughSave, AStoppedCalculationLeavesThePricesASaveWrites) {
  for (const char* example : {"示例预算.qel", "示例清单.qel"}) {
    SCOPED_TRACE(example);
    const auto figures = Plain(example);
    const auto tables = Tables("原样.qel");

    OpenExample(example);
    // Early in the sheet, so that the screening stops before most rows.
    int at = 1;
    while (!Sheet::IsQuotaRow(sheet(), at)) ++at;
    sheet().SetRowCol(at, Sheet::Name);
    const frmzhuct::InsertedRow bad = main().Chrh();
    ASSERT_TRUE(bad.inserted);
    for (const auto& [c, text] :
         std::vector<std::pair<int, std::string>>{{Sheet::Name, "  企业定额"},
                                                  {Sheet::QuotaNo, "10004"},
                                                  {Sheet::Unit, "m3"},
                                                  {Sheet::Quantity, "1"},
                                                  {Sheet::QuotaQuantity, "1"},
                                                  {Sheet::QuotaSource, "企业"},
                                                  {Sheet::QuotaData, "10004,20000,1,1,2,-1"}})
      sheet().SetTextMatrix(bad.row, c, text);
    app().pub.ResourcesScreened = 0;
    main().Gcxmjs();
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_EQ(host_.Prompts()[0],
              "定额数据出错,定额号为\r\n企业定额10004\r\n第 " + std::to_string(bad.row) +
                  "行：工料机代号20000不是1～10010之间的整数\r\n请改正定额数据后再试试");
    host_.ClearRecords();
    SaveAs("停下后.qel");
    EXPECT_EQ(Tables("停下后.qel"), tables);

    Reopen("停下后.qel");
    sheet().SetRowCol(bad.row, Sheet::Name);
    main().scx.Click();
    main().Gcxmjs();
    EXPECT_EQ(Figures(), figures);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
    host_.ClearRecords();
  }
}

// The utility calculator's inputs name what the screening marks: the first
// calculation after them asks about the prices still missing, as the one
// after a save and reopen does.
TEST_F(WorkThroughSave, AfterTheUtilityCalculatorTheCalculationAsksAsAfterAReopen) {
  OpenExample("示例清单.qel");
  NewProject(3);
  host_.OnModal("frmysdj", [&](ui::Form& f) {
    host_.OnModal("frmfsd", [](ui::Form& w) { static_cast<frmfsd&>(w).Command1_Click(); });
    static_cast<frmysdj&>(f).Command17.Click();
    host_.Unload(f);
  });
  main().ysdjh_Click();
  ASSERT_EQ(app().pub.ResourceBudgetPrice[279], 0);  // no compressor chosen
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  main().Gcxmjs();
  const std::vector<std::string> before = host_.Prompts();
  ASSERT_EQ(before.size(), 1u);
  EXPECT_TRUE(before[0].starts_with("共有2种材料或砼未输入预算单价")) << before[0];
  host_.ClearRecords();
  SaveAs("风水电.qel");
  Reopen("风水电.qel");
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  main().Gcxmjs();
  EXPECT_EQ(host_.Prompts(), before);
}

// Rows cut or copied after a calculation and pasted back after another: the
// second calculation no longer saw what they use, and the save after the
// paste still keeps their prices.
TEST_F(WorkThroughSave, RowsPastedBackAfterACalculationKeepTheirPrices) {
  struct Case {
    const char* what;
    int rows;           // from the row of quota 50010 down
    bool copyDelete;    // 行块复制 then 删除行, else 行块剪切
    const char* paste;  // the task pane's paste entry
  };
  const Case cases[] = {
      {"one row cut, pasted as a block", 1, false, "gzgnj49"},
      {"three rows cut, pasted as a section", 3, false, "gzgnj47"},
      {"one row copied and deleted, pasted as a block", 1, true, "gzgnj49"},
  };
  const auto figures = Plain("示例预算.qel");
  const auto tables = Tables("原样.qel");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OpenExample("示例预算.qel");
    main().Gcxmjs();
    const int row = RowOfQuota("50010");
    const std::vector<std::string> cut = Row(row);
    Select(row, row + k.rows - 1);
    if (k.copyDelete) {
      TaskPane("gzgnj48");
      for (int i = 0; i < k.rows; ++i) {
        sheet().SetRowCol(row, Sheet::Name);
        main().scx.Click();
      }
    } else {
      TaskPane("gzgnj50");
    }
    ASSERT_EQ(sheet().Rows(), static_cast<int>(figures.size()) + 1 - k.rows);
    main().Gcxmjs();
    host_.ClearRecords();
    sheet().SetRowCol(RowOfQuota("40110"), Sheet::Name);
    TaskPane(k.paste);
    ASSERT_EQ(sheet().Rows(), static_cast<int>(figures.size()) + 1);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
    // What only the pasted row uses is marked again, as after an undo.
    for (int code : {61, 74, 852, 4001}) EXPECT_NE(app().pub.ResourceUsed[code], 0) << code;
    SaveAs("粘贴后.qel");
    EXPECT_EQ(Tables("粘贴后.qel"), tables);

    Reopen("粘贴后.qel");
    main().Gcxmjs();
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
    const int pasted = RowOfQuota("50010");
    EXPECT_EQ(Cell(pasted, Sheet::Amount), cut[Sheet::Amount]);
    EXPECT_EQ(Cell(pasted, Sheet::UnitPrice), cut[Sheet::UnitPrice]);
    host_.ClearRecords();
  }
}

// A quota number cut and pasted back, or typed back, is the row's own quota
// again: the row stays as it was (its adjustment, note and composition, the
// library word 安预 of an installation quota, a name the person typed, a unit
// changed or emptied), and so do its figures.
TEST_F(WorkThroughSave, AQuotaNumberCutAndPutBackKeepsItsRow) {
  struct Case {
    const char* quota;
    const char* name;  // typed over the library's name first; none when null
    const char* unit;
    const char* source;
    const char* note;
  };
  const std::vector<Case> cases = {
      {"50010", nullptr, nullptr, "预算", "换:852"},
      {"70012", nullptr, nullptr, "安预", "装"},
      {"40161", "  自拌混凝土", "", "预算", ""},
      {"70012", "  拉线", "套", "安预", "装"},
  };
  for (const Case& k : cases) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(std::string(k.quota) + (k.name ? k.name : "") + (typed ? " typed" : " pasted"));
      OpenExample("示例预算.qel");
      const int row = RowOfQuota(k.quota);
      if (k.name) sheet().SetTextMatrix(row, Sheet::Name, k.name);
      if (k.unit) sheet().SetTextMatrix(row, Sheet::Unit, k.unit);
      main().Gcxmjs();
      const std::vector<std::string> figures = Figures();
      const std::vector<std::string> before = Row(row);
      ASSERT_EQ(vb::Trim(before[Sheet::QuotaSource]), k.source);
      ASSERT_EQ(vb::Trim(before[Sheet::AdjustNote]), k.note);
      sheet().SetRowCol(row, Sheet::QuotaNo);
      main().jianq_Click();
      ASSERT_EQ(Cell(row, Sheet::QuotaNo), "");
      if (typed) {
        sheet().SetRowCol(row, Sheet::QuotaNo);
        ASSERT_TRUE(sheet().BeginEdit());
        sheet().SetEditText(k.quota);
        sheet().EditKeyDown(13, 0);
      } else {
        main().niant_Click();
      }
      EXPECT_EQ(Row(row), before);
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
      SaveAs("放回后.qel");
      Reopen("放回后.qel");
      main().Gcxmjs();
      EXPECT_EQ(Figures(), figures);
      host_.ClearRecords();
    }
  }
}

}  // namespace
