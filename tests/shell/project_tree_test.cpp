#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../project/project_fixture.h"
#include "adjustment_messages.h"
#include "common/project_tree.h"
#include "platform/vb.h"

namespace {

// One sheet row by the columns the tree reads.
struct R {
  const char* part = "";
  const char* item = "";
  const char* section = "";
  const char* name = "";
  const char* quota = "";
  const char* id = "";
  const char* qty = "";
  const char* unit = "";
};

// Per row: the parent key, the plain text and the all-data text.
struct Want {
  const char* parent;
  const char* plain;
  const char* all = nullptr;  // nullptr: not checked
};

void Fill(ui::Grid& g, const std::vector<R>& rows) {
  g.SetRows(1);
  g.SetRows(static_cast<int>(rows.size()) + 1);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const R& r = rows[static_cast<size_t>(i)];
    g.SetTextMatrix(i + 1, MainSheet::PartNo, r.part);
    g.SetTextMatrix(i + 1, MainSheet::ItemNo, r.item);
    g.SetTextMatrix(i + 1, MainSheet::SectionNo, r.section);
    g.SetTextMatrix(i + 1, MainSheet::Name, r.name);
    g.SetTextMatrix(i + 1, MainSheet::QuotaNo, r.quota);
    g.SetTextMatrix(i + 1, MainSheet::RowId, r.id);
    g.SetTextMatrix(i + 1, MainSheet::Quantity, r.qty);
    g.SetTextMatrix(i + 1, MainSheet::Unit, r.unit);
  }
}

struct Fixture {
  const char* title;
  int kind, subKind;
  std::vector<R> rows;
  std::vector<Want> want;
};

const Fixture kFixtures[] = {
    {"budget with quota run and blank row",
     1,
     0,
     {{.name = "第一部分 土地开发整理工程", .id = "1"},
      {.part = "第一项", .name = "土地平整工程", .id = "82"},
      {.item = "1", .name = "土方", .id = "98"},
      {.section = "(1)", .name = "挖方", .id = "99"},
      {.name = "  推土机推土", .quota = "10023", .id = "100", .qty = "125.50", .unit = "m3"},
      {.name = "  挖掘机挖土", .quota = "10024", .id = "101", .qty = "0.5", .unit = "m3"},
      {.item = "2", .name = "石方", .id = "102"},
      {.name = "  凿石", .quota = "10100", .id = "103"},
      {.name = "", .id = "104"},
      {.part = "第二项", .name = "农田水利工程", .id = "83"}},
     {{"jdjsxm", "第一部分 土地开发整理工程", "第一部分 土地开发整理工程 [数量:0]"},
      {"1_", "第一项 土地平整工程", nullptr},
      {"82_", "1 土方", nullptr},
      {"98_", "(1) 挖方", "(1) 挖方 [数量:0]"},
      {"99_", "10023 推土机推土", "10023 推土机推土 [数量:125.5m3] [费率:] [定额调整:]"},
      {"99_", "10024 挖掘机挖土", "10024 挖掘机挖土 [数量:.5m3] [费率:] [定额调整:]"},
      {"82_", "2 石方", nullptr},
      {"102_", "10100 凿石", nullptr},
      {"jdjsxm", "", " [数量:0]"},
      {"104_", "第二项 农田水利工程", nullptr}}},
    {"bill: every chapter under the root",
     3,
     0,
     {{.part = "一", .name = "建筑工程", .id = "20"},
      {.item = "1", .name = "土方", .id = "81"},
      {.name = "合计", .id = "8"},
      {.part = "二", .name = "机电", .id = "21"}},
     {{"jdjsxm", "一 建筑工程", nullptr},
      {"20_", "1 土方", nullptr},
      {"jdjsxm", "合计", nullptr},
      {"jdjsxm", "二 机电", nullptr}}},
    {"free table starting at level 2",
     3,
     88,
     {{.item = "1", .name = "甲", .id = "81"},
      {.name = " 子目", .quota = "10001", .id = "82"},
      {.item = "2", .name = "乙", .id = "83"},
      {.section = "a", .name = "丙", .id = "84"}},
     {{"jdjsxm", "1 甲", nullptr},
      {"81_", "10001 子目", nullptr},
      {"jdjsxm", "2 乙", nullptr},
      {"83_", "a 丙", nullptr}}},
    // Rows the rules cannot place hang under the root; a repeated
    // identifier's row gets no node of its own.
    {"orphans and repeated ids",
     1,
     0,
     {{.part = "第一项", .name = "无标题", .id = "82"},
      {.item = "1", .name = "孤", .id = "98"},
      {.name = "", .quota = "123", .id = "99"},
      {.name = "标题", .id = "1"},
      {.item = "2", .name = "重复", .id = "98"}},
     {{"jdjsxm", "第一项 无标题", nullptr},
      {"82_", "1 孤", nullptr},
      {"jdjsxm", "", nullptr},
      {"jdjsxm", "标题", nullptr},
      {"1_", nullptr, nullptr}}},
};

class ProjectTree : public ProjectFixture {
 protected:
  void Switch() { main().cdszbghh.Click(); }
  ui::TreeView& tree() { return main().TreeView4; }
};

TEST_F(ProjectTree, ParentsAndTextsOfFixtureSheets) {
  for (const Fixture& fx : kFixtures) {
    SCOPED_TRACE(fx.title);
    app().pub.ProjectKind = static_cast<int16_t>(fx.kind);
    app().pub.ProjectSubKind = static_cast<int16_t>(fx.subKind);
    Fill(sheet(), fx.rows);
    const auto parents = shell::ComputeTreeParents(sheet(), fx.kind, fx.subKind);
    main().cdszbghh.SetChecked(true);
    Switch();
    ASSERT_TRUE(tree().Visible());
    for (int r = 1; r <= static_cast<int>(fx.want.size()); ++r) {
      SCOPED_TRACE(r);
      const Want& w = fx.want[static_cast<size_t>(r - 1)];
      EXPECT_EQ(parents[static_cast<size_t>(r)], w.parent);
      if (w.plain) {
        EXPECT_EQ(shell::TreeNodeText(sheet(), r, false), w.plain);
      }
      if (w.all) {
        EXPECT_EQ(shell::TreeNodeText(sheet(), r, true), w.all);
      }
      const ui::Node* node = tree().FindNode(shell::TreeNodeKey(sheet(), r));
      ASSERT_NE(node, nullptr);
      if (!w.plain) continue;  // the key names the earlier row
      EXPECT_EQ(node->Text(), w.plain);
      EXPECT_EQ(node->Parent()->Key(), w.parent);
    }
    EXPECT_EQ(tree().Nodes(1).Key(), "jdjsxm");
    EXPECT_TRUE(tree().Nodes(1).Expanded());
    EXPECT_EQ(tree().SelectedItem(), &tree().Nodes(1));
    Switch();  // back to the sheet
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(ProjectTree, NewBudgetAndPicturesAndRootOnlyForAnEmptySheet) {
  NewProject(1);
  Switch();
  ui::TreeView& t = tree();
  EXPECT_FALSE(main().VSFlexGrid1.Visible());
  EXPECT_FALSE(main().cdszbghh.Checked());
  EXPECT_EQ(main().StatusBar1.Panels(5).Text(), "请不要进行插入和删除行操作！");
  EXPECT_EQ(t.Count(), sheet().Rows());  // the root and one node per row
  EXPECT_EQ(t.Nodes("82_").Parent()->Key(), "1_");
  EXPECT_EQ(t.Nodes("82_").Image(), "5");
  EXPECT_EQ(t.Nodes("1_").Image(), "3");
  EXPECT_EQ(t.Nodes("21_").Parent()->Key(), "20_");
  EXPECT_EQ(t.Nodes("21_").Image(), "7");
  EXPECT_EQ(t.Nodes("jdjsxm").Image(), "1");
  EXPECT_EQ(t.Nodes("jdjsxm").SelectedImage(), "2");
  for (int i = 2; i <= t.Count(); ++i) EXPECT_FALSE(t.Nodes(i).Expanded());

  Switch();
  EXPECT_TRUE(main().VSFlexGrid1.Visible());
  EXPECT_FALSE(t.Visible());
  EXPECT_TRUE(main().cdszbghh.Checked());
  EXPECT_EQ(sheet().Cols(), MainSheet::ColumnCount);  // no column added to the sheet

  for (int rows : {2, 1}) {
    sheet().SetRows(rows);
    Switch();
    EXPECT_EQ(t.Count(), rows);
    EXPECT_FALSE(main().ProgressBar1.Visible());
    Switch();
  }
  EXPECT_TRUE(host_.Messages().empty());
}

// 显示全部数据 builds all-data texts with parents computed afresh; the
// switch clears its mark and builds plain texts.
TEST_F(ProjectTree, AllDataRebuildAndTheSwitchClearingItsMark) {
  NewProject(1);
  Switch();
  ui::Grid& g = sheet();
  // A row inserted while the tree shows, with no parent yet.
  g.AddItem("", 3);
  g.SetTextMatrix(3, MainSheet::ItemNo, "1");
  g.SetTextMatrix(3, MainSheet::Name, "新目");
  g.SetTextMatrix(3, MainSheet::RowId, "98");
  main().cdsxssj.Click();
  EXPECT_TRUE(main().cdsxssj.Checked());
  EXPECT_EQ(tree().Nodes("98_").Text(), "1 新目 [数量:0]");
  EXPECT_EQ(tree().Nodes("98_").Parent()->Key(), "82_");
  EXPECT_EQ(tree().SelectedItem()->Key(), "jdjsxm");
  main().cdsxssj.Click();
  EXPECT_EQ(tree().Nodes("98_").Text(), "1 新目");
  main().cdsxssj.Click();

  Switch();
  Switch();
  EXPECT_FALSE(main().cdsxssj.Checked());
  EXPECT_EQ(tree().Nodes("98_").Text(), "1 新目");
}

// A new or opened project returns to the sheet.
TEST_F(ProjectTree, NewProjectReturnsToTheSheet) {
  NewProject(1);
  Switch();
  NewProject(3);
  EXPECT_TRUE(main().VSFlexGrid1.Visible());
  EXPECT_FALSE(tree().Visible());
  EXPECT_TRUE(main().cdszbghh.Checked());
}

// ---- The tree's mouse events and pop-up commands ----

class TreeCommands : public ProjectTree {
 protected:
  struct Row {
    const char* id;
    const char* quota = "";
    const char* state = "";
    const char* price = "";
  };
  // Rows under one heading (id 1); switched to the tree.
  void TreeOf(int kind, int subKind, const std::vector<Row>& rows) {
    auto& p = app().pub;
    p.ProjectKind = static_cast<int16_t>(kind);
    p.ProjectSubKind = static_cast<int16_t>(subKind);
    ui::Grid& g = sheet();
    g.SetRows(1);
    g.SetRows(static_cast<int>(rows.size()) + 2);
    g.SetTextMatrix(1, MainSheet::Name, "标题");
    g.SetTextMatrix(1, MainSheet::RowId, "1");
    for (int r = 2; r < g.Rows(); ++r) {
      const Row& x = rows[static_cast<size_t>(r - 2)];
      g.SetTextMatrix(r, MainSheet::ItemNo, vb::Val(x.quota) >= 10000 ? "" : "1");
      g.SetTextMatrix(r, MainSheet::RowId, x.id);
      g.SetTextMatrix(r, MainSheet::QuotaNo, x.quota);
      g.SetTextMatrix(r, MainSheet::AdjustState, x.state);
      g.SetTextMatrix(r, MainSheet::BudgetPrice, x.price);
    }
    main().cdszbghh.SetChecked(true);
    Switch();
    ASSERT_TRUE(tree().Visible());
  }
  void Select(const std::string& key) { tree().SetSelectedItem(&tree().Nodes(key)); }
  std::vector<std::pair<std::string, shell::WindowShow>> Requests() {
    std::vector<std::pair<std::string, shell::WindowShow>> out;
    for (const auto& r : main().Windows.Log()) out.emplace_back(r.name, r.how);
    return out;
  }
};

TEST_F(TreeCommands, DoubleClickOpensTheDialogOfTheNodesRow) {
  using W = shell::WindowShow;
  using Want = std::vector<std::pair<std::string, shell::WindowShow>>;
  struct Case {
    const char* title;
    int kind, subKind;
    std::vector<Row> rows;
    const char* key;
    Want want;
  } cases[] = {
      {"quota row", 1, 0, {{"98", "10001"}}, "98_", {{"frmdetz", W::Modal}}},
      {"unit price times quantity", 1, 0, {{"98", "", " DJ"}}, "98_", {{"frmdjcsl", W::Modeless}}},
      {"bill row 12", 3, 0, {{"12"}}, "12_", {{"frmqtfy", W::Modal}}},
      {"bill row 15", 3, 0, {{"15"}}, "15_", {{"frmbxf", W::Modal}}},
      {"bill row 13 with insurance",
       3,
       0,
       {{"13", "", "8001"}},
       "13_",
       {{"frmqtfy", W::Modal}, {"frmbxf", W::Modal}}},
      {"free table row 12", 3, 88, {{"12"}}, "12_", {}},
      {"budget other cost", 1, 0, {{"5", "", "", "111"}}, "5_", {{"frmqtfy", W::Modal}}},
      {"budget heading", 1, 0, {{"98"}}, "98_", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TreeOf(c.kind, c.subKind, c.rows);
    Select(c.key);
    main().Windows.ClearLog();
    main().TreeView4.DblClick();
    EXPECT_EQ(Requests(), c.want);
    EXPECT_EQ(sheet().Row(), 2);
    EXPECT_EQ(sheet().Col(), MainSheet::Name);
  }
  // On the root: the dialog of the row that was current.
  TreeOf(1, 0, {{"98"}, {"99", "10001"}});
  tree().ClickNode(tree().Nodes("99_"));
  EXPECT_EQ(sheet().Row(), 3);
  EXPECT_EQ(app().pub.CurrentRow, 3);
  Select("jdjsxm");
  main().Windows.ClearLog();
  main().TreeView4.DblClick();
  EXPECT_EQ(Requests(), (Want{{"frmdetz", W::Modal}}));
  EXPECT_EQ(MessagesButAdjustment(host_), std::vector<std::string>{});
}

TEST_F(TreeCommands, PopUpCommandsWorkOnTheSelectedNode) {
  TreeOf(1, 0, {{"98", "", "", "111"}, {"99", "10001"}});
  sheet().SetRowCol(1, 5);
  // The right button pops the menu up and leaves the selection.
  Select("98_");
  host_.QueuePopupChoice("cdsdetz");
  main().TreeView4.MouseUp(2, 0, 0, 0);
  EXPECT_EQ(tree().SelectedItem()->Key(), "98_");
  EXPECT_TRUE(main().Windows.Log().empty());  // a heading has no adjustment
  EXPECT_EQ(sheet().Row(), 2);
  EXPECT_EQ(sheet().Col(), 5);  // the pop-up commands keep the column

  Select("99_");
  main().cdsdetz.Click();
  ASSERT_EQ(main().Windows.Log().size(), 1u);
  EXPECT_EQ(main().Windows.Log().back().name, "frmdetz");
  main().Windows.ClearLog();
  main().cdsbjjd.Click();
  EXPECT_EQ(main().Windows.Log().back().name, "frmbjjd");
  EXPECT_EQ(app().pub.CurrentRow, 3);
  Select("98_");
  main().Windows.ClearLog();
  main().cdsfysz.Click();
  EXPECT_EQ(main().Windows.Log().back().name, "frmqtfy");
  EXPECT_EQ(app().pub.CurrentRow, 2);
  // On the root the sheet's current row stays the one acted on.
  Select("jdjsxm");
  main().Windows.ClearLog();
  main().cdsbjjd.Click();
  EXPECT_EQ(app().pub.CurrentRow, 2);

  // 显示节点形式: the tree starts with lines and its mark cleared.
  EXPECT_EQ(tree().Style(), 7);
  main().cdsxsxs.Click();
  EXPECT_EQ(tree().Style(), 3);
  EXPECT_FALSE(main().cdsxsxs.Checked());
  main().cdsxsxs.Click();
  EXPECT_EQ(tree().Style(), 7);
  EXPECT_TRUE(main().cdsxsxs.Checked());

  // 节点全部展开 twice: all open, then all closed but the root.
  main().cdsjdzk.Click();
  for (int i = 1; i <= tree().Count(); ++i) EXPECT_TRUE(tree().Nodes(i).Expanded()) << i;
  main().cdsjdzk.Click();
  EXPECT_TRUE(tree().Nodes(1).Expanded());
  for (int i = 2; i <= tree().Count(); ++i) EXPECT_FALSE(tree().Nodes(i).Expanded()) << i;
  EXPECT_FALSE(main().cdsjdzk.Checked());
  EXPECT_EQ(MessagesButAdjustment(host_), std::vector<std::string>{});
}

// The parent rules as they read: the nearest placed row above whose class
// the row accepts. The tree computes them in one pass; on sheets of every
// shape the two must agree row for row.
std::vector<std::string> ParentsByTheRules(const ui::Grid& g, int kind, int subKind) {
  using C = shell::TreeRowClass;
  auto placed = [&](int r) {
    return !(shell::ClassOfTreeRow(g, r) == C::Text &&
             !g.TextMatrix(r, MainSheet::QuotaNo).empty());
  };
  std::vector<std::string> parent(static_cast<size_t>(std::max(g.Rows(), 1)));
  std::string heading;
  for (int i = 1; i < g.Rows(); ++i) {
    std::string& cell = parent[static_cast<size_t>(i)];
    const C cls = shell::ClassOfTreeRow(g, i);
    if (!placed(i)) {
      cell = shell::kTreeRootKey;
      continue;
    }
    auto up = [&](std::initializer_list<C> accepted) {
      for (int n = i - 1; n >= 1; --n)
        if (placed(n) && std::find(accepted.begin(), accepted.end(), shell::ClassOfTreeRow(g, n)) !=
                             accepted.end())
          return shell::TreeNodeKey(g, n);
      return std::string();
    };
    if (cls == C::Text) {
      heading = shell::TreeNodeKey(g, i);
      cell = shell::kTreeRootKey;
    } else if (cls == C::Level1) {
      cell = kind == 3 ? shell::kTreeRootKey : heading;
    } else if (cls == C::Level2) {
      cell = up({C::Level1, C::Text});
    } else if (cls == C::Level3) {
      cell = up({C::Level2, C::Level1, C::Text});
    } else if (i > 1 && shell::ClassOfTreeRow(g, i - 1) == C::Quota) {
      cell = parent[static_cast<size_t>(i - 1)];
    } else {
      cell = up({C::Text, C::Level1, C::Level2, C::Level3});
    }
    if (cell.empty()) cell = shell::kTreeRootKey;
  }
  (void)subKind;
  return parent;
}

TEST_F(ProjectTree, ParentsInOnePassAgreeWithTheRulesOnEveryShape) {
  // Every kind of row, in a mixed order: levels out of order, long quota
  // runs, text and unplaced rows, blank rows, repeated identifiers.
  std::vector<R> rows;
  unsigned seed = 7;
  auto next = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  const char* ids[] = {"1", "82", "83", "98", "98", "6"};
  std::vector<std::string> own(600);
  for (int i = 0; i < 600; ++i) own[static_cast<size_t>(i)] = std::to_string(100 + i);
  for (int i = 0; i < 600; ++i) {
    R r;
    r.id = next(9) == 0 ? ids[next(6)] : own[static_cast<size_t>(i)].c_str();
    switch (next(10)) {
      case 0:
        r.part = "第一项";
        break;
      case 1:
        r.item = "1";
        break;
      case 2:
        r.section = "(1)";
        break;
      case 3:
        r.name = "说明";
        break;
      case 4:
        r.quota = "12";
        break;  // a small number: no place of its own
      case 5:
        r.item = "2";
        r.section = "(2)";
        break;
      default:
        r.quota = "10001";
        break;
    }
    rows.push_back(r);
  }
  Fill(sheet(), rows);
  for (int kind : {1, 3}) {
    for (int subKind : {0, 88}) {
      SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(subKind));
      EXPECT_EQ(shell::ComputeTreeParents(sheet(), kind, subKind),
                ParentsByTheRules(sheet(), kind, subKind));
    }
  }
}

}  // namespace
