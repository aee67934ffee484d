#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"

namespace {

class StatusBarCommands : public ProjectFixture {
 protected:
  ui::Panel& Panel(const char* key) { return main().StatusBar1.Panels(key); }
  // A sheet of `rows` data rows; row 5 gets the cells.
  void RowFive(int kind, std::vector<std::pair<int, std::string>> cells, int rows = 120) {
    app().pub.ProjectKind = static_cast<int16_t>(kind);
    sheet().SetRows(rows + 1);
    for (auto& [c, text] : cells) sheet().SetTextMatrix(5, c, text);
    sheet().SetRowCol(5, 3);
  }
};

TEST_F(StatusBarCommands, PanelsAtStart) {
  struct Case {
    const char* key;
    const char* text;
    const char* tip;
  } cases[] = {{"stazt1", "状态", "状态"}, {"stazt2", "编辑按空格键", "操作方式"},
               {"xinxi", "", "调整情况"},  {"stazt4", "", "行号"},
               {"stazt5", "", "求和"},     {"stazt6", "不相关", "数量关联"}};
  ASSERT_EQ(main().StatusBar1.PanelCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(main().StatusBar1.Panels(i + 1).Key(), cases[i].key);
    EXPECT_EQ(main().StatusBar1.Panels(i + 1).Text(), cases[i].text);
    EXPECT_EQ(main().StatusBar1.Panels(i + 1).ToolTipText(), cases[i].tip);
  }
}

TEST_F(StatusBarCommands, RowInformation) {
  using namespace MainSheet;
  struct Case {
    const char* what;
    int kind;
    std::vector<std::pair<int, std::string>> cells;
    std::string text;
  };
  const std::string pos = "\r\n\r\n位于第5行  总共120行";
  const Case cases[] = {
      {"item row",
       1,
       {{Name, " 土方工程 "}, {Quantity, "200"}, {Unit, "m3"}, {RowId, "98"}},
       "土方工程  数量：200m3\r\n" + pos},
      {"unadjusted quota",
       1,
       {{Name, "  人工挖土"},
        {Quantity, "1.5"},
        {Unit, "100m3"},
        {QuotaNo, "10001"},
        {QuotaSource, "预算"},
        {QuotaQuantity, "100"},
        {RowId, "99"}},
       "人工挖土  数量：1.5100m3\r\n\r\n定额未更改  采用的定额：预算\r\n\r\n"
       "定额号：10001  定额单位：100100m3" +
           pos},
      {"combined with two auxiliary quotas",
       1,
       {{Name, "挖土"},
        {Unit, "m3"},
        {QuotaNo, "10001"},
        {QuotaSource, "补充"},
        {QuotaQuantity, "100"},
        {AdjustState, "1"},
        {Combination, "10002,2,10003,.5,0,0"},
        {RowId, "99"}},
       "挖土  数量：m3\r\n\r\n定额已组合  采用的定额：补充\r\n\r\n"
       "定额号：10001+10002×2+10003×0.5  定额单位：100m3" +
           pos},
      {"both adjustments, no combination",
       1,
       {{Name, "挖土"},
        {QuotaNo, "10001"},
        {QuotaSource, "预算"},
        {QuotaQuantity, "10"},
        {AdjustState, "4"},
        {RowId, "99"}},
       "挖土  数量：\r\n\r\n定额已组合、抽换    采用的定额：预算\r\n\r\n"
       "定额号：10001  定额单位：10" +
           pos},
      {"code 3: no state line",
       1,
       {{Name, "挖土"},
        {QuotaNo, "10001"},
        {QuotaQuantity, "10"},
        {AdjustState, "3"},
        {Combination, "10005,1.2"},
        {RowId, "99"}},
       "挖土  数量：\r\n\r\n\r\n定额号：10001+10005×1.2  定额单位：10" + pos},
      {"budget row 12, nothing set",
       1,
       {{Name, "临时工程"}, {RowId, "12"}},
       "临时工程  数量：\r\n\r\n其他费用未设置" + pos},
      {"budget row 12, set",
       1,
       {{Name, "临时工程"}, {RowId, "12"}, {AdjustState, "8"}},
       "临时工程  数量：\r\n\r\n其他费用已设置" + pos},
      {"budget row 40", 1, {{Name, "其他"}, {RowId, "40"}}, "其他  数量：\r\n" + pos},
      {"bill row 12", 3, {{Name, "其他"}, {RowId, "12"}}, "其他  数量：\r\n" + pos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sheet().Clear();
    RowFive(c.kind, c.cells);
    host_.ClearRecords();
    main().StatusBar1.ClickPanel(Panel("xinxi"));
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, c.text);
    EXPECT_EQ(host_.Messages()[0].title, "信息提示");
    EXPECT_EQ(host_.Messages()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(app().pub.CurrentRow, 5);
  }
}

TEST_F(StatusBarCommands, AClickOnAnyPanelTakesTheCurrentRow) {
  RowFive(1, {{MainSheet::RowId, "97.6"}});
  sheet().SetRowCol(5, 6);
  main().StatusBar1.ClickPanel(Panel("stazt4"));
  EXPECT_EQ(app().pub.CurrentRow, 5);
  EXPECT_EQ(app().pub.ScratchItemId, 98);
  EXPECT_EQ(main().ActiveRow, 5);
  EXPECT_EQ(main().ActiveCol, 6);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(StatusBarCommands, LinkageSwitchesOnAndOff) {
  ui::Panel& p = Panel("stazt6");
  main().StatusBar1.ClickPanel(p);
  EXPECT_EQ(p.Text(), "相关");
  EXPECT_FALSE(p.Picture().empty());
  main().StatusBar1.ClickPanel(p);
  EXPECT_EQ(p.Text(), "不相关");
  EXPECT_TRUE(p.Picture().empty());
}

TEST_F(StatusBarCommands, DoubleClickExplainsThePanel) {
  struct Case {
    const char* key;
    const char* text;
    std::vector<std::string> prompts;
  } cases[] = {
      {"stazt1", "修改", {"本格显示各种编辑状态：修改"}},
      {"stazt2", "双击添加定额", {"本格显示选定行可做的方法：双击添加定额"}},
      {"stazt4", "", {"本格显示选定的行号和总行数："}},
      {"stazt5", "求和=12", {"本格显示求和数据：求和=12"}},
      {"stazt6", "不相关", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    host_.ClearRecords();
    Panel(c.key).SetText(c.text);
    main().StatusBar1.DblClickPanel(Panel(c.key));
    EXPECT_EQ(host_.Prompts(), c.prompts);
  }
  EXPECT_EQ(Panel("stazt6").Text(), "不相关");
}

}  // namespace
