// The item catalogue picker and the bill-of-quantities template picker:
// what they preselect, what they collect, and the rows their 确定 inserts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "items/frmgclqd.h"
#include "items/frmxmjm.h"
#include "items/frmxmtj.h"
#include "platform/grid.h"

namespace {

using Lines = std::vector<std::string>;
namespace M = MainSheet;

class PickerTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    Write("sysdata\\dhsjz\\xmjtdzl.dpp",
          {"1000000 土地平整工程", "1010000 土地平整", "1010100 表土剥离,m3", "1010101 机械剥离,m3",
           "2000000 农田水利工程", "2010000 斗渠", "2010100 渠道衬砌,m3", ""});
    Write("sysdata\\dhsjz\\xmjsbaz.dpp",
          {"1000000 闸门及启闭设备", "1010000 闸门,t", "2000000 排灌设备", "2010000 水泵,台",
           "2010100 离心泵,台", "3000000 变配电设备"});
    Write("sysdata\\dhsjz\\xmjdlfy.dpp",
          {"1000000 其他费用", "1010000 前期工作费,项", "1010100 项目勘测费,项",
           "1020000 工程监理费,项", "1030000 拆迁补偿费,项", "1030100 青苗补偿,项"});
    Write("sysdata\\dhsjz\\gnbfb3.dpp",
          {"第一章  建筑工程", "101 土方开挖 m3", "(1) 一般土方开挖 m3", "(2) 沟槽土方开挖 m3", "",
           "102 土方回填 m3", "第五章  其他费用", "501 按合同条款规定，提供建筑工程一切险 项",
           "502 按合同条款规定，提供第三方责任险 项"});
  }

  int RowOf(long id) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (Cell(r, M::RowId) == std::to_string(id)) return r;
    ADD_FAILURE() << "no row " << id;
    return 1;
  }
  void Choose(int row) {
    sheet().SetRow(row);
    app().pub.CurrentRow = static_cast<int16_t>(row);
  }
  // Opens the picker as the menu does and lets `user` work in it.
  template <class F>
  void Open(const char* name, std::function<void(F&)> user) {
    host_.OnModal(name, [user](ui::Form& f) { user(static_cast<F&>(f)); });
    main().cdtjx_Click();
  }
  static Lines Items(const ui::ListBox& l) {
    Lines out;
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
    return out;
  }
  static ui::Node* NodeStarting(ui::TreeView& t, const std::string& text) {
    for (int i = 1; i <= t.Count(); ++i)
      if (t.Nodes(i).Text().rfind(text, 0) == 0) return &t.Nodes(i);
    return nullptr;
  }
};

TEST_F(PickerTest, TheCataloguePickerPreselectsTheEntryAfterTheRowsOwn) {
  NewProject(1);
  struct Case {
    long rowId;
    const char* option;
    const char* selected;
  };
  const Case cases[] = {
      {82, "Option1", " 1010000 土地平整"},
      {89, "Option3", " 2010000 水泵,台"},
      {95, "Option2", " 1030100 青苗补偿,项"},
      {93, "Option2", " 1010100 项目勘测费,项"},
      // Outside the preset rows, and on a row whose anchor is missing: node 2.
      {1, "Option1", " 1010000 土地平整"},
      {90, "Option3", " 1010000 闸门,t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowId);
    Choose(RowOf(c.rowId));
    Open<frmxmjm>("frmxmjm", [&](frmxmjm& f) {
      EXPECT_TRUE(f.FindAs<ui::OptionButton>(c.option)->Value());
      ASSERT_NE(nullptr, f.TreeView1.SelectedItem());
      EXPECT_EQ(c.selected, f.TreeView1.SelectedItem()->Text());
      EXPECT_FALSE(f.Command1.Enabled());
      f.Command2_Click();
    });
  }
  EXPECT_TRUE(host_.Messages().empty());
  Choose(RowOf(82));
  Open<frmxmjm>("frmxmjm", [](frmxmjm& f) {
    EXPECT_EQ("水电项目名称： 第一项 土地平整工程", f.Caption());
  });
}

TEST_F(PickerTest, TickedSectionsBringTheirParentsOnAnEmptyPresetItem) {
  NewProject(1);
  app().pub.ProjectScale = 0.5;
  const int at = RowOf(82);
  Choose(at);
  const int rows = sheet().Rows();
  app().pub.UndoStack[1].cells = {"删除的行"};
  Open<frmxmjm>("frmxmjm", [&](frmxmjm& f) {
    NodeStarting(f.TreeView1, " 1010101")->SetChecked(true);
    f.Command3_Click();
    EXPECT_EQ((Lines{"1010000,土地平整", "1010100,表土剥离,m3", "1010101,机械剥离,m3"}),
              Items(f.List2));
    EXPECT_TRUE(f.Command1.Enabled());
    // A level-1 node is never taken.
    f.TreeView1.SetSelectedItem(&f.TreeView1.Nodes(1));
    f.TakeSelectedNode(false);
    EXPECT_EQ(3, f.List2.ListCount());
    f.Command1_Click();
    EXPECT_FALSE(f.IsLoaded());
  });
  ASSERT_EQ(rows + 3, sheet().Rows());
  struct Row {
    const char *part, *item, *section, *name, *unit, *quantity, *id;
  };
  const Row expected[] = {
      {"一", "", "", "土地平整", "", ".5", "98"},
      {"", "1", "", "表土剥离", "m3", "", "99"},
      {"", "", "1", "机械剥离", "m3", "", "100"},
  };
  for (int i = 0; i < 3; ++i) {
    const Row& e = expected[i];
    const int r = at + 1 + i;
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.part, Cell(r, M::PartNo));
    EXPECT_EQ(e.item, Cell(r, M::ItemNo));
    EXPECT_EQ(e.section, Cell(r, M::SectionNo));
    EXPECT_EQ(e.name, Cell(r, M::Name));
    EXPECT_EQ(e.unit, Cell(r, M::Unit));
    EXPECT_EQ(e.quantity, Cell(r, M::Quantity));
    EXPECT_EQ(e.id, Cell(r, M::RowId));
  }
  EXPECT_EQ(at + 3, sheet().Row());
  EXPECT_EQ(1, app().pub.ProjectModified);
  EXPECT_TRUE(app().pub.UndoStack[1].empty());
  EXPECT_EQ(0, app().pub.TreeSyncEdit);
}

TEST_F(PickerTest, OtherCostEntriesEndingIn000NeedADoubleClick) {
  NewProject(1);
  Choose(RowOf(95));
  sheet().AddItem("", RowOf(95) + 1);  // a row under it: no parents added
  sheet().SetTextMatrix(RowOf(95) + 1, M::RowId, "120");
  Open<frmxmjm>("frmxmjm", [&](frmxmjm& f) {
    NodeStarting(f.TreeView1, " 1030000")->SetChecked(true);
    NodeStarting(f.TreeView1, " 1030100")->SetChecked(true);
    f.Command3_Click();
    f.Command3_Click();
    EXPECT_EQ((Lines{"1030100,青苗补偿,项", "1030100,青苗补偿,项"}), Items(f.List2));
    f.TreeView1.SetSelectedItem(NodeStarting(f.TreeView1, " 1030000"));
    f.TakeSelectedNode(true);
    EXPECT_EQ("1030000,拆迁补偿费,项", f.List2.List(2));
    f.List2.SetListIndex(0);
    f.RemoveSelectedEntry();
    f.Command4_Click();
    EXPECT_EQ(0, f.List2.ListCount());
    EXPECT_FALSE(f.Command1.Enabled());
  });
}

TEST_F(PickerTest, PickersWriteIntoNoRowBelowAProtectedOne) {
  struct Case {
    int kind;
    long rowId;
    const char* picker;
  };
  const Case cases[] = {{1, 1, "frmxmjm"}, {3, 8, "frmgclqd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picker);
    NewProject(c.kind);
    const Lines before = RowIds();
    const int at = RowOf(c.rowId);
    Choose(at);
    host_.OnModal(c.picker, [&](ui::Form& form) {
      if (auto* f = dynamic_cast<frmxmjm*>(&form)) {
        f->List2.AddItem("1010000,土地平整");
        f->Command1_Click();
      } else if (auto* g = dynamic_cast<frmgclqd*>(&form)) {
        g->List2.AddItem("101 土方开挖 m3");
        g->Command1_Click();
      }
      EXPECT_TRUE(form.IsLoaded());
    });
    // The menu refuses a bill's row 8 itself; the picker guards all the same.
    if (c.kind == 3)
      host_.ShowModal(app().Frmgclqd());
    else
      main().cdtjx_Click();
    EXPECT_EQ(before, RowIds());
    EXPECT_EQ(1u, host_.Messages().size());
    EXPECT_EQ(0, app().pub.TreeSyncEdit);
    const_cast<std::vector<ui::ScriptedHost::Message>&>(host_.Messages()).clear();
  }
}

TEST_F(PickerTest, TheTemplatePickerAddsSectionsWithTheirSubSectionsAndMarksInsurance) {
  NewProject(3);
  const int chapter = RowOf(20);  // 一 建筑工程, followed by chapter 二
  Choose(chapter);
  Open<frmgclqd>("frmgclqd", [&](frmgclqd& f) {
    EXPECT_EQ("国内招标文件分项项目范本  一 建筑工程", f.Caption());
    EXPECT_EQ((Lines{"101 土方开挖 m3", "(1) 一般土方开挖 m3", "(2) 沟槽土方开挖 m3",
                     "102 土方回填 m3"}),
              Items(f.List1));
    f.List1.SetSelected(1, true);
    f.Command4_Click();
    EXPECT_EQ((Lines{"101 土方开挖 m3", "(1) 一般土方开挖 m3"}), Items(f.List2));
    f.Combo1.SetListIndex(4);
    f.List1.SetListIndex(1);
    f.TakeSelectedEntry();
    f.Command1_Click();
    EXPECT_FALSE(f.IsLoaded());
  });
  struct Row {
    const char *item, *section, *name, *unit, *state;
  };
  const Row expected[] = {
      {"101", "", "土方开挖", "m3", ""},
      {"", "(1)", "一般土方开挖", "m3", ""},
      {"502", "", "按合同条款规定，提供第三方责任险", "项", " 8002"},
  };
  for (int i = 0; i < 3; ++i) {
    const Row& e = expected[i];
    const int r = chapter + 1 + i;
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.item, Cell(r, M::ItemNo));
    EXPECT_EQ(e.section, Cell(r, M::SectionNo));
    EXPECT_EQ(e.name, Cell(r, M::Name));
    EXPECT_EQ(e.unit, Cell(r, M::Unit));
    EXPECT_EQ(e.state, Cell(r, M::AdjustState));
  }
  EXPECT_EQ(app().pub.LevelColour2, sheet().CellForeColor(chapter + 1, M::Name));
  EXPECT_EQ(app().pub.LevelColour3, sheet().CellForeColor(chapter + 2, M::Name));
  EXPECT_EQ(chapter + 3, sheet().Row());
}

TEST_F(PickerTest, KeywordsNarrowTheTemplateAndAMissTellsOnlyAnEmptyList) {
  NewProject(3);
  Choose(RowOf(20));
  Open<frmgclqd>("frmgclqd", [&](frmgclqd& f) {
    struct Case {
      const char* text;
      Lines listed;
      bool told;
    };
    const Case cases[] = {
        {"土方  沟槽", {"(2) 沟槽土方开挖 m3"}, false},  // the middle word is empty
        {"土方 渠道", {"101 土方开挖 m3", "(1) 一般土方开挖 m3", "(2) 沟槽土方开挖 m3",
                      "102 土方回填 m3"},
         false},                                          // no hit keeps the wider list
        {"闸门", {"101 土方开挖 m3", "(1) 一般土方开挖 m3", "(2) 沟槽土方开挖 m3",
                 "102 土方回填 m3"},
         false},                                          // the list shown stays
        {"", {"101 土方开挖 m3", "(1) 一般土方开挖 m3", "(2) 沟槽土方开挖 m3", "102 土方回填 m3"},
         false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      f.Combo1_Click();
      f.Text1.SetText(c.text);
      f.Command3_Click();
      EXPECT_EQ(c.listed, Items(f.List1));
      EXPECT_EQ(c.told, !host_.Messages().empty());
    }
    f.List1.Clear();
    f.Text1.SetText("闸门");
    f.Command3_Click();
    EXPECT_EQ((Lines{"没有查到关于本信息的任何数据，请换数据试试。"}), host_.Prompts());
  });
}

TEST_F(PickerTest, AFreeTableKeepsAnEmptyLastRow) {
  NewProject(88);
  const int last = sheet().Rows() - 1;
  Choose(last);
  Open<frmgclqd>("frmgclqd", [&](frmgclqd& f) {
    f.List2.AddItem("101 土方开挖 m3");
    f.List2.AddItem("501 其他项目");
    f.Command1_Click();
  });
  ASSERT_EQ(last + 4, sheet().Rows());
  EXPECT_EQ("土方开挖", Cell(last + 1, M::Name));
  EXPECT_EQ("其他项目", Cell(last + 2, M::Name));  // one blank: the rest is the name
  EXPECT_EQ("", Cell(last + 2, M::Unit));
  EXPECT_EQ("", Cell(last + 3, M::Name));
}

}  // namespace

namespace {

TEST_F(PickerTest, TheItemWindowInsertsCatalogueAndTemplateNodesAtTheirLevels) {
  NewProject(1);
  const int at = RowOf(82);
  Choose(at);
  std::filesystem::create_directories(PathOf("sysdata\\定额模块"));
  frmxmtj& w = app().Frmxmtj();
  host_.Show(w);
  ASSERT_TRUE(w.Option1.Value());
  ASSERT_EQ("1010000,土地平整", w.TreeView3.SelectedItem()->Text());
  struct Case {
    const char* node;
    int col;
    const char* number;
  };
  const Case cases[] = {
      {"1000000", -1, ""},  // a top entry is no row
      {"1010000", M::PartNo, "一"},
      {"1010100", M::ItemNo, "1"},
      {"1010101", M::SectionNo, "1"},
  };
  int rows = sheet().Rows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    w.TreeView3.SetSelectedItem(NodeStarting(w.TreeView3, c.node));
    w.TreeView3_DblClick();
    if (c.col < 0) {
      EXPECT_EQ(rows, sheet().Rows());
      continue;
    }
    ASSERT_EQ(++rows, sheet().Rows());
    EXPECT_EQ(c.number, Cell(sheet().Row(), c.col));
  }
  EXPECT_EQ("机械剥离", Cell(sheet().Row(), M::Name));
  EXPECT_EQ("m3", Cell(sheet().Row(), M::Unit));
  EXPECT_EQ("", Cell(sheet().Row(), M::Quantity));
  // Below a part heading the catalogue adds nothing.
  Choose(RowOf(7));
  w.TreeView3.SetSelectedItem(NodeStarting(w.TreeView3, "1010100"));
  w.TreeView3_DblClick();
  EXPECT_EQ(rows, sheet().Rows());

  host_.QueueAnswer(ui::MsgAnswer::No);  // the budget is not saved
  NewProject(3);
  Choose(RowOf(24));  // chapter 五
  w.Option4.SetValue(false);
  w.Option4.SetValue(true);
  ui::Node* insurance = NodeStarting(w.TreeView2, "502");
  ASSERT_NE(nullptr, insurance);
  w.TreeView2.SetSelectedItem(insurance);
  w.TreeView2_DblClick();
  EXPECT_EQ("502", Cell(sheet().Row(), M::ItemNo));
  EXPECT_EQ("8002", Cell(sheet().Row(), M::AdjustState));
  w.TreeView2.SetSelectedItem(NodeStarting(w.TreeView2, "(1)"));
  w.TreeView2_DblClick();
  EXPECT_EQ("(1)", Cell(sheet().Row(), M::SectionNo));
  EXPECT_EQ("一般土方开挖", Cell(sheet().Row(), M::Name));
  for (const std::string& prompt : host_.Prompts())
    EXPECT_EQ(std::string::npos, prompt.find("出错")) << prompt;
}

}  // namespace
