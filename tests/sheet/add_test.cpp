#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"

namespace {

using namespace MainSheet;
using shell::WindowShow;

class AddCommands : public ProjectFixture {
 protected:
  std::string LastOpened() {
    const auto& log = main().Windows.Log();
    return log.empty() ? "" : log.back().name;
  }
};

TEST_F(AddCommands, AddItemOpensTheCatalogueExceptOnPresetRows) {
  struct Case {
    int kind;  // 1, 3, 88; 2: another kind
    int row;
    const char* opened;
  };
  const std::vector<Case> cases = {
      {1, 2, "frmxmjm"},   {1, 1, "frmxmjm"},  {1, 6, ""},         {1, 7, ""},
      {1, 11, ""},         {1, 21, ""},        {1, 13, "frmxmjm"},  // 前期工作费 (93)
      {3, 1, "frmgclqd"},  {3, 5, "frmgclqd"}, {3, 6, ""},         {3, 14, ""},
      {88, 5, "frmgclqd"}, {2, 2, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " row " + std::to_string(k.row));
    NewProject(k.kind == 2 ? 1 : k.kind);
    if (k.kind == 2) app().pub.ProjectKind = 2;
    sheet().SetRowCol(k.row, Name);
    main().Windows.ClearLog();
    main().cdtjx_Click();
    EXPECT_EQ(LastOpened(), k.opened);
    EXPECT_EQ(app().pub.CurrentRow, k.row);
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(AddCommands, AddQuotaCaptionsTheBrowserAfterTheRow) {
  struct Case {
    int kind;
    int row;
    const char* caption;  // nullptr: nothing opens
  };
  const std::vector<Case> cases = {
      {1, 2, "定额编号名称  第一项 土地平整工程"},
      {1, 1, "定额编号名称  "},  // no level numbers
      {1, 21, nullptr},
      {3, 10, nullptr},
      {3, 1, "定额编号名称  一 建筑工程"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " row " + std::to_string(k.row));
    NewProject(k.kind);
    app().pub.AddQuotaMode = 1;
    sheet().SetRowCol(k.row, Quantity);
    main().Windows.ClearLog();
    main().cdtjxm_Click();
    EXPECT_EQ(app().pub.AddQuotaMode, 0);
    const shell::WindowRequest* browser = main().Windows.Last("frmgcxm");
    ASSERT_EQ(browser != nullptr, k.caption != nullptr);
    if (!browser) continue;
    EXPECT_EQ(browser->how, WindowShow::Modal);
    EXPECT_EQ(browser->caption, k.caption);
    EXPECT_EQ(browser->controls.at("Command1.Enabled"), false);
    EXPECT_EQ(browser->controls.at("Command1.Visible"), true);
    EXPECT_EQ(browser->controls.at("Command2.Visible"), false);
  }
}

TEST_F(AddCommands, DoubleClickLeavesTheCaptionOfARowWithoutLevelNumbers) {
  NewProject(1);
  sheet().SetRowCol(2, 3);
  const int r = main().Chrh().row;
  sheet().SetTextMatrix(r, Name, "小项");
  sheet().SetRowCol(r, QuotaNo);
  sheet().DblClick();
  const shell::WindowRequest* browser = main().Windows.Last("frmgcxm");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->caption, "");
}

TEST_F(AddCommands, ProjectTreeNodeWithChildrenIsRefusedWithAMessage) {
  struct Case {
    bool withChildren;
    void (frmzhuct::*command)();
    const char* message;
  };
  const std::vector<Case> cases = {
      {true, &frmzhuct::cdtjx_Click, "请选定本节点下的子节点后再添加。"},
      {true, &frmzhuct::cdtjxm_Click, "请选定本节点下的子节点后再定额。"},
      {false, &frmzhuct::cdtjx_Click, nullptr},
      {false, &frmzhuct::cdtjxm_Click, nullptr},
  };
  NewProject(1);
  main().TreeView4.SetVisible(true);
  main().TreeView4.Add("p", "第一项");
  main().TreeView4.Add("p", ui::Relation::Child, "c", "小项");
  for (const Case& k : cases) {
    main().TreeView4.SetSelectedItem(&main().TreeView4.Nodes(k.withChildren ? "p" : "c"));
    sheet().SetRowCol(2, Name);
    host_.ClearRecords();
    main().Windows.ClearLog();
    (main().*k.command)();
    if (k.message) {
      ASSERT_EQ(host_.Messages().size(), 1u);
      EXPECT_EQ(host_.Messages()[0].prompt, k.message);
      EXPECT_EQ(host_.Messages()[0].title, "信息提示");
      EXPECT_EQ(host_.Messages()[0].icon, ui::MsgIcon::Information);
      EXPECT_TRUE(main().Windows.Log().empty());
    } else {
      EXPECT_TRUE(host_.Messages().empty());
      EXPECT_EQ(main().Windows.Log().size(), 1u);
    }
  }
}

TEST_F(AddCommands, ItemToolWindowTogglesWithItsCheckMark) {
  NewProject(1);
  const std::vector<std::pair<bool, WindowShow>> expected = {
      {true, WindowShow::Modeless}, {false, WindowShow::Hide}, {true, WindowShow::Modeless}};
  for (const auto& [checked, how] : expected) {
    main().menutjxmj_Click();
    EXPECT_EQ(main().menutjxmj.Checked(), checked);
    ASSERT_NE(main().Windows.Last("frmxmtj"), nullptr);
    EXPECT_EQ(main().Windows.Last("frmxmtj")->how, how);
  }
}

}  // namespace
