#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../project/project_fixture.h"

namespace {

using ui::MsgAnswer;

class TaskPane : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    // The fee-rate window opens with the standard schemes.
    Write("sysdata\\feilvbz\\bzfl.dpp", {});
    main().BuildTaskPane();
    main().SSTab1.SetTab(2);  // 功能窗
  }
  void Click(const char* key) { main().TreeView3.ClickNode(main().TreeView3.Nodes(key)); }
  std::vector<std::string> Requests() {
    std::vector<std::string> names;
    for (const auto& r : main().Windows.Log()) names.push_back(r.name);
    return names;
  }
  // A budget with one user section row (RowId 98) below the preset rows.
  int SectionRow() {
    app().pub.ProjectModified = 0;
    NewProject(1);
    ui::Grid& g = sheet();
    const int r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, MainSheet::RowId, "98");
    g.SetTextMatrix(r, MainSheet::Name, "  土方开挖 ");
    g.SetTextMatrix(r, MainSheet::Unit, "m3");
    g.SetTextMatrix(r, MainSheet::Quantity, "200");
    g.SetRowCol(r, 3);
    return r;
  }
};

struct PaneNode {
  const char* key;
  const char* text;
  const char* parent;   // "" top level
  const char* request;  // what a click asks for; nullptr: tested on its own
};

const PaneNode kNodes[] = {
    {"gongnj1", "主要功能", "", nullptr},
    {"gzgnj1", "工程属性", "gongnj1", "frmgczy"},
    {"gzgnj2", "添加项目(清单)", "gongnj1", nullptr},
    {"gzgnj3", "添加定额", "gongnj1", nullptr},
    {"gzgnj4", "费率设置", "gongnj1", "frmfljs"},
    {"gzgnj5", "预算单价", "gongnj1", nullptr},
    {"gzgnj6", "造价计算", "gongnj1", nullptr},
    {"gzgnj7", "打印报表", "gongnj1", "frmdywj"},
    {"gzgnj8", "补充定额", "gongnj1", "frmbcde"},
    {"gongnj2", "定额调整", "", nullptr},
    {"gzgnj21", "定额调整", "gongnj2", nullptr},
    {"gzgnj22", "模块编辑", "gongnj2", "frmbjdemk"},
    {"gzgnj24", "存为临时模块", "gongnj2", nullptr},
    {"gzgnj25", "改变定额号", "gongnj2", nullptr},
    {"gzgnj26", "单价×数量", "gongnj2", nullptr},
    {"gongnj3", "其他设置", "", nullptr},
    {"gzgnj30", "其他费用设置", "gongnj3", nullptr},
    {"gzgnj31", "数量乘单价", "gongnj3", "frmdjcsl"},
    {"gzgnj32", "计算器", "gongnj3", "frmjsq"},
    {"gzgnj33", "分析器", "gongnj3", "frmfenxq"},
    {"gzgnj34", "计算信息", "gongnj3", "frmcdjsxx"},
    {"gzgnj36", "添加项目节", "gongnj3", nullptr},
    {"gzgnj37", "打开项目模块", "gongnj3", "frmdkxmmk"},
    {"gzgnj38", "修复错误行", "gongnj3", nullptr},
    {"gongnj4", "表格操作", "", nullptr},
    {"gzgnj40", "插入多行", "gongnj4", nullptr},
    {"gzgnj41", "复制本行", "gongnj4", nullptr},
    {"gzgnj42", "增加前行", "gongnj4", nullptr},
    {"gzgnj43", "增加后行", "gongnj4", nullptr},
    {"gzgnj44", "删除本行", "gongnj4", nullptr},
    {"gzgnj45", "删除多行", "gongnj4", nullptr},
    {"gzgnj46", "项目节复制", "gongnj4", nullptr},
    {"gzgnj47", "项目节插入", "gongnj4", nullptr},
    {"gzgnj50", "行块剪切", "gongnj4", nullptr},
    {"gzgnj48", "行块复制", "gongnj4", nullptr},
    {"gzgnj49", "行块插入", "gongnj4", nullptr},
    {"gzgnj51", "清单行插入", "gongnj4", nullptr},
};

TEST_F(TaskPane, TheTreeHoldsEveryCommandInOrderAndEachClickRunsIt) {
  ui::TreeView& t = main().TreeView3;
  ASSERT_EQ(t.Count(), static_cast<int>(std::size(kNodes)));
  for (int i = 0; i < t.Count(); ++i) {
    const PaneNode& n = kNodes[i];
    SCOPED_TRACE(n.key);
    ui::Node& node = t.Nodes(i + 1);
    EXPECT_EQ(node.Key(), n.key);
    EXPECT_EQ(node.Text(), n.text);
    const bool group = *n.parent == '\0';
    EXPECT_EQ(node.Parent() ? node.Parent()->Key() : "", n.parent);
    EXPECT_EQ(node.Image(), group ? "1" : "7");
    EXPECT_EQ(node.SelectedImage(), group ? "2" : "8");
  }
  NewProject(1);
  sheet().SetRowCol(5, 3);
  for (const PaneNode& n : kNodes) {
    if (!n.request) continue;
    SCOPED_TRACE(n.key);
    main().Windows.ClearLog();
    Click(n.key);
    ASSERT_FALSE(main().Windows.Log().empty());
    EXPECT_EQ(main().Windows.Log().back().name, n.request);
  }
  // The analyser refuses the sheet's row, which holds no quota.
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"当前行不是定额行。"});
}

TEST_F(TaskPane, GroupsStartAsSetAndAClickFlipsThem) {
  ui::TreeView& t = main().TreeView3;
  struct Case {
    const char* key;
    bool open;
  } cases[] = {{"gongnj1", false}, {"gongnj2", false}, {"gongnj3", true}, {"gongnj4", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(t.Nodes(c.key).Expanded(), c.open);
    Click(c.key);
    EXPECT_EQ(t.Nodes(c.key).Expanded(), !c.open);
    Click(c.key);
    EXPECT_EQ(t.Nodes(c.key).Expanded(), c.open);
  }
  t.SetStyle(3);
  t.MouseMove(0, 0, 10, 10);
  EXPECT_EQ(t.Style(), 7);
}

TEST_F(TaskPane, ChangeQuotaNumber) {
  const int r = SectionRow();
  Click("gzgnj25");
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"本行不是定额号，因此不能改变。"});
  EXPECT_EQ(host_.Messages()[0].title, "问题提示");
  EXPECT_TRUE(main().Windows.Log().empty());

  sheet().SetTextMatrix(r, MainSheet::QuotaNo, "10023");
  Click("gzgnj25");
  EXPECT_EQ(app().pub.AddQuotaMode, 2);
  EXPECT_EQ(app().pub.CurrentRow, r);
  const shell::WindowRequest* w = main().Windows.Last("frmgcxm");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption, "定额编号名称  10023  土方开挖");
  EXPECT_EQ(w->controls.at("Command1.Enabled"), false);
  EXPECT_EQ(w->controls.at("Command1.Visible"), false);
  EXPECT_EQ(w->controls.at("Command2.Visible"), true);
}

TEST_F(TaskPane, PriceTimesQuantity) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers;
    int refusals;       // "单价只能是数字" messages
    const char* price;  // nullptr: cancelled, no row
    bool adjusted;
  };
  const Case cases[] = {
      {"a price", {"12.5"}, 0, "12.5", true},
      {"the library's own price", {"1"}, 0, "1", false},
      {"zero, negative and empty come back", {"0", "-5", "", " 3 "}, 0, "3", true},
      {"a text is refused", {"12.5元", "abc", "2"}, 2, "2", true},
      {"cancel", {std::nullopt}, 0, nullptr, false},
      {"cancel after a wrong answer", {"0", std::nullopt}, 0, nullptr, false},
  };
  Write("sysdata\\bchde\\bcdemc.dpp", {"110000,别的,1,m3", "110001,单价乘数量,1,元"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int r = SectionRow();
    const int rows = sheet().Rows();
    app().pub.ProjectModified = 0;
    host_.ClearRecords();
    for (const auto& a : c.answers) host_.QueueInput(a);
    Click("gzgnj26");
    EXPECT_TRUE(host_.ScriptUsedUp());
    ASSERT_EQ(host_.Inputs().size(), c.answers.size());
    EXPECT_EQ(host_.Inputs()[0].title, "单价乘数量");
    EXPECT_EQ(host_.Inputs()[0].defaultText, "1");
    EXPECT_EQ(
        host_.Inputs()[0].prompt,
        "本定额不计取所有费率，如需计取请在定额调整中设置。\r\n\r\n\r\n请输入单价数据（元）＝");
    EXPECT_EQ(static_cast<int>(host_.Messages().size()), c.refusals);
    if (!c.price) {
      EXPECT_EQ(sheet().Rows(), rows);
      EXPECT_EQ(sheet().Row(), r);
      EXPECT_EQ(app().pub.ProjectModified, 0);
      continue;
    }
    ASSERT_EQ(sheet().Rows(), rows + 1);
    const int n = r + 1;
    EXPECT_EQ(sheet().Row(), n);
    EXPECT_EQ(app().pub.ProjectModified, 1);
    EXPECT_EQ(Cell(n, MainSheet::QuotaNo), "110001");
    EXPECT_EQ(Cell(n, MainSheet::Name), "  土方开挖");
    EXPECT_EQ(Cell(n, MainSheet::Unit), "m3");
    EXPECT_EQ(Cell(n, MainSheet::Quantity), "200");
    EXPECT_EQ(Cell(n, MainSheet::QuotaSource), "补充");
    EXPECT_EQ(Cell(n, MainSheet::QuotaQuantity), "1");
    EXPECT_EQ(Cell(n, MainSheet::SixFees), "222,0,0,0,0,0,0");
    const std::string v = c.price;
    EXPECT_EQ(Cell(n, MainSheet::AdjustState), c.adjusted ? "2" : "");
    EXPECT_EQ(Cell(n, MainSheet::AdjustNote), c.adjusted ? "量[390:1.000→" + v + "]" : "");
    EXPECT_EQ(Cell(n, MainSheet::Substitution),
              c.adjusted ? "0, 0, 0, 0, 0, 0, 0, 0, 0, 0,0,0,0,0,19994,390," + v : "");
    EXPECT_EQ(Cell(n, MainSheet::QuotaData), c.adjusted ? "390," + v + ",-1" : "");
  }
}

TEST_F(TaskPane, PriceTimesQuantityLeavesPresetRowsAlone) {
  NewProject(1);
  for (int r = 1; r < sheet().Rows(); ++r) {
    if (Cell(r, MainSheet::RowId) != "20") continue;
    sheet().SetRowCol(r, 3);
    const int rows = sheet().Rows();
    Click("gzgnj26");
    EXPECT_EQ(sheet().Rows(), rows);
    EXPECT_TRUE(host_.Messages().empty());
    EXPECT_TRUE(host_.Inputs().empty());
    return;
  }
  FAIL() << "no row 20";
}

TEST_F(TaskPane, RepairErrorRowsNumbersRowsAboveTheStopRow) {
  struct Case {
    int kind;
    std::vector<std::string> before, after;
  };
  const Case cases[] = {
      {3, {"", "24", "0", "9", ""}, {"81", "24", "82", "9", ""}},
      {1, {"97", "", "", "18", ""}, {"97", "98", "99", "18", ""}},
      {1, {"", "120", "", "18"}, {"121", "120", "122", "18"}},
  };
  for (const Case& c : cases) {
    app().pub.ProjectKind = static_cast<int16_t>(c.kind);
    app().pub.ProjectModified = 0;
    sheet().SetRows(static_cast<int>(c.before.size()) + 1);
    for (size_t i = 0; i < c.before.size(); ++i)
      sheet().SetTextMatrix(static_cast<int>(i) + 1, MainSheet::RowId, c.before[i]);
    Click("gzgnj38");
    EXPECT_EQ(RowIds(), c.after);
    EXPECT_EQ(app().pub.ProjectModified, 1);
  }
}

TEST_F(TaskPane, CutRowBlock) {
  NewProject(1);
  ui::Grid& g = sheet();
  g.SetRows(9);
  for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, MainSheet::Name, "行" + std::to_string(r));
  std::vector<std::string> deleted;
  main().DeleteCurrentRow = [&] {
    deleted.push_back(Cell(g.Row(), MainSheet::Name));
    g.RemoveItem(g.Row());
  };
  bool copyAccepts = false;
  main().CopyRowBlock = [&] { return copyAccepts; };
  g.SetRowCol(4, 3);
  g.SetRowSel(6);

  // The tree is shown: refused.
  main().TreeView4.SetVisible(true);
  Click("gzgnj50");
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请转换到表格状态下进行行块剪切。"});
  EXPECT_EQ(host_.Messages()[0].title, "信息提示");
  main().TreeView4.SetVisible(false);

  // The copy refused: nothing is cut.
  app().pub.ProjectModified = 0;
  Click("gzgnj50");
  EXPECT_TRUE(deleted.empty());
  EXPECT_EQ(app().pub.ProjectModified, 0);

  copyAccepts = true;
  Click("gzgnj50");
  EXPECT_EQ(deleted, (std::vector<std::string>{"行6", "行5", "行4"}));
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
}

}  // namespace
