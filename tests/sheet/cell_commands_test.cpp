// Cell commands: notes, a quota row's fee category from the pop-up, the
// budget quotas' work contents, bold, italic and the highlight colour.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

constexpr const char* kWorkContentFailed = "在读取定额工作内容时出错，请与编者联系！";
constexpr long kHighlight = 225 + 225 * 256 + 255 * 65536L;

class CellCommands : public SheetEditFixture {};

TEST_F(CellCommands, ANoteIsInsertedOnceWithItsMarker) {
  const int r = NewRow();
  sheet().SetRowCol(r, Name);
  app().pub.ProjectModified = 0;
  main().cdcrpzh.Click();
  EXPECT_TRUE(sheet().HasCellData(r, Name));
  EXPECT_EQ(sheet().CellData(r, Name), "");
  EXPECT_EQ(sheet().CellPicture(r, Name), "imgNote");
  EXPECT_EQ(sheet().CellPictureAlignment(r, Name), ui::kAlignRightTop);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  sheet().SetCellData(r, Name, "已写");
  main().cdcrpzh.Click();
  EXPECT_EQ(sheet().CellData(r, Name), "已写");
  // The cell-format window is the format module's.
  main().Windows.ClearLog();
  bool shown = false;
  host_.OnModal("frmdygsz", [&](ui::Form&) { shown = true; });
  main().cddygsx.Click();
  EXPECT_TRUE(shown);
  ASSERT_EQ(main().Windows.Log().size(), 1u);
  EXPECT_EQ(main().Windows.Log()[0].name, "frmdygsz");
}

TEST_F(CellCommands, AFeeCategoryFromThePopupGoesOnlyToAQuotaRow) {
  auto& p = app().pub;
  p.FeeCategoryNames[4] = "4  石方工程";
  p.FeeRateTable(4, 1) = 3.5;
  p.FeeRateTable(4, 2) = 0;
  p.FeeRateTable(4, 3) = 6;
  const int level = NewRow();
  const int quota = QuotaRow("12003");
  Set(quota, QuotaNo, "10101");
  for (int r : {quota, level + 1}) {
    SCOPED_TRACE(r);
    sheet().SetRowCol(r, FeeCategory);
    p.ProjectModified = 0;
    main().fl[4].Click();
  }
  EXPECT_EQ(Cell(quota, FeeCategory), "4  石方工程");
  EXPECT_EQ(Cell(quota, MeasureRate), "3.5");
  EXPECT_EQ(Cell(quota, SiteRate), "0");
  EXPECT_EQ(Cell(quota, IndirectRate), "6");
  EXPECT_EQ(Cell(level + 1, FeeCategory), "");
  EXPECT_EQ(Cell(level + 1, MeasureRate), "");
  EXPECT_EQ(p.ProjectModified, 0);  // the level row was the last one
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(CellCommands, WorkContentsFillTheEmptyRemarksOfBudgetQuotas) {
  Write("sysdata\\ysjzde\\ysdegz.dpp", {"10001,10010,挖装运土方", "10005,10020,其他"});
  struct Row {
    const char* quotaNo;
    const char* source;
    const char* remark;
    const char* expected;
  } rows[] = {
      {"10007", "预算", "", "挖装运土方"}, {"10015", "预算", "", "其他"}, {"10007", "补充", "", ""},
      {"10007", "预算", "已有", "已有"},   {"10030", "预算", "", ""},
  };
  std::vector<int> at;
  int r = 2;
  for (const Row& x : rows) {
    at.push_back(r = NewRow(r));
    Set(r, QuotaNo, x.quotaNo);
    Set(r, QuotaSource, x.source);
    Set(r, Remark, x.remark);
  }
  sheet().SetColWidth(Remark, 0);
  app().pub.ProjectModified = 0;
  main().Menudqgznr.Click();
  for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(Cell(at[i], Remark), rows[i].expected) << i;
  EXPECT_EQ(sheet().ColWidth(Remark), 1500);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_TRUE(Prompts().empty());

  // Without the file: one message, no remark; without an eligible row, none.
  std::filesystem::remove(home_ / "sysdata" / "ysjzde" / "ysdegz.dpp");
  Set(at[0], Remark, "");
  main().Menudqgznr.Click();
  EXPECT_EQ(Cell(at[0], Remark), "");
  EXPECT_EQ(Prompts(), std::vector<std::string>{kWorkContentFailed});
  host_.ClearRecords();
  for (int r : {at[0], at[4]}) Set(r, QuotaSource, "概算");
  main().Menudqgznr.Click();
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(CellCommands, TheShippedWorkContentsNameTheBudgetQuotas) {
  const std::filesystem::path shipped =
      std::filesystem::path(QELMO_BUILT_HOME) / "sysdata" / "ysjzde" / "ysdegz.dpp";
  std::filesystem::copy_file(shipped, home_ / "sysdata" / "ysjzde" / "ysdegz.dpp",
                             std::filesystem::copy_options::overwrite_existing);
  const int q = QuotaRow("12003");
  main().Menudqgznr.Click();
  EXPECT_EQ(Cell(q, Remark), "挖土、修整沟槽底边、将土抛至槽边1m以外。");
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(CellCommands, BoldItalicAndHighlightToggleTheCursorCell) {
  const int r = NewRow();
  sheet().SetRowCol(r, Unit);
  sheet().SetCellBackColor(r, Unit, 255);
  struct Step {
    int index;
    bool bold, italic;
    long back;
  } steps[] = {{0, true, false, 255},        {0, false, false, 255}, {1, false, true, 255},
               {2, false, true, kHighlight}, {2, false, true, 0},    {1, false, false, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.index);
    app().pub.ProjectModified = 0;
    main().menudygzt[s.index].Click();
    EXPECT_EQ(sheet().CellBold(r, Unit), s.bold);
    EXPECT_EQ(sheet().CellItalic(r, Unit), s.italic);
    EXPECT_EQ(sheet().CellBackColor(r, Unit), s.back);
    EXPECT_EQ(app().pub.ProjectModified, 1);
  }
  EXPECT_FALSE(sheet().CellBold(r, Name));
}

}  // namespace
