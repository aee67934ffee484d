// The quota synthesizer on a small library of its own, opened through the
// hand-off of quota insertion: what loading offers, the choices it keeps for
// the next quota, 取消, Esc and 恢复, and 确定 under the sheet's own rules.

#include "quota/frmdezntz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../sheet/sheet_edit_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "quota/synthesizer_handoff.h"

namespace {

using namespace MainSheet;

class SynthesizerDialog : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    Write("sysdata\\ysjzde\\ysjzmc.dpp",
          {"30000,第三章", "30001,浆砌石,100,m3", "40000,第四章", "40101,混凝土 基础,100,m3",
           "40160,搅拌机拌制,100,m3", "40166,搅拌车运输,100,m3", "40301,钢筋制作,1,t",
           "50063,管道,100,m"});
    Write("sysdata\\ysjzde\\ysjzsj.dpp",
          {"30001,1,10,276,35,173,35,-1", "40101,1,6.6,301,104,276,104,277,104,-1",
           "40160,1,6.8,2001,6.6,-1", "40166,2,2.6,3021,1.32,-1", "40301,1,3,2001,(1),3021,.2,-1",
           "50063,1,1,-1"});
    Write("sysdata\\ysjzde\\yszntz.dpp",
          {"30001,276,173┊系数,弧形 人工×1.1", "40101,301,276,277", "40301,2001,3021",
           "50063,1"});
    auto& p = app().pub;
    const std::pair<int, const char*> names[] = {
        {1, "甲类工"},   {2, "乙类工"},   {173, "砂浆"},     {276, "混凝土拌制"}, {277, "混凝土运输"},
        {301, "混凝土"}, {703, "C25混凝土"}, {704, "C30混凝土"}, {850, "M5砂浆"},  {2001, "搅拌机"},
        {3021, "胶轮车"}};
    for (const auto& [code, name] : names) {
      p.ResourceExists[code] = static_cast<int16_t>(code);
      p.ResourceName[code] = name;
      p.ResourceUnit[code] = code < 10 ? "工日" : code >= 1000 ? "台班" : "m3";
    }
    for (int c = 0; c < 30; ++c) p.FeeCategoryNames[c].clear();
    p.FeeCategoryNames[3] = "3  砌体工程";
    p.FeeCategoryNames[4] = "4  混凝土工程";
    p.QuotaNameIndent = "  ";
    anchor_ = NewRow();
    sheet().SetRowCol(anchor_, Name);
    host_.ClearRecords();
    app().pub.ProjectModified = 0;
  }

  // Hands quota `line` over as quota insertion does; `user` acts in the dialog.
  bool Synthesize(const std::string& line, const std::function<void(frmdezntz&)>& user) {
    bool ran = false;
    host_.OnModal("frmdezntz", [&](ui::Form& f) {
      ran = true;
      user(static_cast<frmdezntz&>(f));
    });
    const bool listed = quota::HandToSynthesizer(app(), line, 9000);
    EXPECT_EQ(ran, listed);
    return listed;
  }

  static std::vector<std::string> Items(const ui::ComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.ListCount(); ++i) items.push_back(box.List(i));
    return items;
  }

  int anchor_ = 0;
};

TEST_F(SynthesizerDialog, LoadingOffersWhatTheOptionLineAllows) {
  struct Case {
    std::string line;
    int tab;
    std::string fee;
    std::vector<std::string> mixing, alternatives;
    int options;
  };
  const std::vector<Case> cases = {
      // 276 before the mix code: the quota list is still unread.
      {"30001,浆砌石,100,m3", 3, "3  砌体工程", {"10000,不计混凝土拌制"}, {}, 1},
      {"40101,混凝土 基础,100,m3", 1, "4  混凝土工程",
       {"10000,不计混凝土拌制", "40160,搅拌机拌制,100,m3"}, {}, 0},
      {"40301,钢筋制作,1,t", 1, "4  混凝土工程", {}, {"2001,  搅拌机", "3021,  胶轮车"}, 0},
      {"50063,管道,100,m", 1, "", {}, {"1,  甲类工"}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Synthesize(c.line, [&](frmdezntz& d) {
      EXPECT_EQ(d.SSTab1.Tab(), c.tab) << c.line;
      EXPECT_EQ(d.Combo8.Text(), c.fee) << c.line;
      EXPECT_EQ(Items(d.Combo3(0)), c.mixing) << c.line;
      EXPECT_EQ(d.Combo3(0).Visible(), !c.mixing.empty()) << c.line;
      EXPECT_EQ(Items(d.Combo7), c.alternatives) << c.line;
      EXPECT_EQ(d.List1.ListCount(), c.options) << c.line;
      d.Command3_Click();
    }));
  }
  EXPECT_FALSE(Synthesize("40160,搅拌机拌制,100,m3", [](frmdezntz&) {}));
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(SynthesizerDialog, TheMixMenuListsOneFamily) {
  auto& p = app().pub;
  for (int c : {814, 825, 826, 830}) {
    p.ResourceExists[c] = static_cast<int16_t>(c);
    p.ResourceName[c] = "泵送C" + std::to_string(c);
  }
  Synthesize("40101,混凝土 基础,100,m3", [&](frmdezntz& d) {
    d.Combo2.SetText("703,  C25混凝土");
    struct Case {
      const char* menu;
      std::vector<std::string> items;
    } cases[] = {{"menubsts", {"814,  泵送C814", "825,  泵送C825"}},
                 {"menuqbhnt",
                  {"703,  C25混凝土", "704,  C30混凝土", "814,  泵送C814", "825,  泵送C825",
                   "826,  泵送C826", "830,  泵送C830", "850,  M5砂浆"}}};
    for (const auto& c : cases) {
      host_.QueuePopupChoice(c.menu);
      d.Command1_Click();
      EXPECT_EQ(Items(d.Combo2), c.items) << c.menu;
      EXPECT_EQ(d.Combo2.Text(), "") << "empty until a mix is picked";
    }
    d.Command3_Click();
  });
}

TEST_F(SynthesizerDialog, EscKeepsTheCombineSettingCancelStoresIt) {
  const int rows = sheet().Rows();
  Synthesize("40101,混凝土 基础,100,m3", [](frmdezntz& d) {
    d.Check1.SetValue(1);
    int esc = 27;
    d.Form_KeyPress(esc);
  });
  EXPECT_EQ(app().pub.SynthesizerCombine, 0);
  Synthesize("40101,混凝土 基础,100,m3", [](frmdezntz& d) {
    EXPECT_EQ(d.Check1.Value(), 0);
    d.Check1.SetValue(1);
    d.Command3_Click();
  });
  EXPECT_EQ(app().pub.SynthesizerCombine, 1);
  EXPECT_EQ(sheet().Rows(), rows) << "nothing inserted";
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(SynthesizerDialog, RestoreEmptiesTheChoicesButNotTheQuota) {
  Synthesize("30001,浆砌石,100,m3", [](frmdezntz& d) {
    const auto before = d.GridRows().size();
    d.Text5.SetText("10");
    d.Combo2.SetText("850,  M5砂浆");
    d.Combo3(0).SetText("10000,不计混凝土拌制");
    d.List1.SetSelected(0, true);
    d.Command4_Click();
    EXPECT_EQ(d.Text5.Text(), "");
    EXPECT_EQ(d.Combo2.Text(), "");
    EXPECT_EQ(d.Combo3(0).Text(), "");
    EXPECT_FALSE(d.List1.Selected(0));
    EXPECT_EQ(d.Combo1.Text(), "173,  砂浆");
    EXPECT_EQ(d.GridRows().size(), before);
    d.Command3_Click();
  });
}

TEST_F(SynthesizerDialog, ChoicesComeBackForTheNextQuotaOfTheSameFamily) {
  const int rows = sheet().Rows();
  Synthesize("40101,混凝土 基础,100,m3", [](frmdezntz& d) {
    d.Combo2.SetText("703,  C25混凝土");
    d.Combo3(1).SetText("40166,搅拌车运输,100,m3");
    d.Command2_Click();
    EXPECT_TRUE(d.Confirmed());
  });
  EXPECT_EQ(sheet().Rows(), rows + 2);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
  Synthesize("40101,混凝土 基础,100,m3", [](frmdezntz& d) {
    EXPECT_EQ(d.Combo2.Text(), "703,  C25混凝土");
    EXPECT_EQ(d.Combo3(1).Text(), "40166,搅拌车运输,100,m3");
    // A box left blank keeps the earlier choice.
    d.Combo2.SetText("");
    d.Command2_Click();
  });
  EXPECT_EQ(app().pub.SynthesizerRequest[12], "703,  C25混凝土");
  Synthesize("30001,浆砌石,100,m3", [](frmdezntz& d) {
    EXPECT_EQ(d.Combo2.Text(), "") << "no mortar of that name";
    d.Command3_Click();
  });
}

TEST_F(SynthesizerDialog, TheSheetsGuardsRefuseBeforeAnythingIsWritten) {
  const int rows = sheet().Rows();
  main().TreeView4.SetVisible(true);
  app().pub.TreeSyncEdit = 0;
  bool open = false;
  Synthesize("40101,混凝土 基础,100,m3", [&](frmdezntz& d) {
    d.Text5.SetText("10");
    d.Command2_Click();
    open = d.IsShown();
    d.Command3_Click();
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(sheet().Rows(), rows);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"请转换到表格状态下插入行。"});
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(SynthesizerDialog, RelatedRowsTakeTheItemsQuantity) {
  Set(anchor_, ItemNo, "9");
  Set(anchor_, Unit, "kg");
  Set(anchor_, Quantity, "5000");
  main().StatusBar1.Panels("stazt6").SetText("相关");
  Synthesize("40301,钢筋制作,1,t", [](frmdezntz& d) { d.Command2_Click(); });
  EXPECT_EQ(Cell(anchor_ + 1, QuotaNo), "40301");
  EXPECT_EQ(Cell(anchor_ + 1, Quantity), "5");
  EXPECT_EQ(Cell(anchor_ + 1, QuotaSource), "预算");
  EXPECT_EQ(Cell(anchor_ + 1, AdjustState), "");
  EXPECT_EQ(sheet().Row(), anchor_ + 1);
}

TEST_F(SynthesizerDialog, TheFreeTableEndsWithAnEmptyRow) {
  NewProject(88);
  const int last = sheet().Rows() - 1;
  sheet().SetRowCol(last, Name);
  host_.ClearRecords();
  Synthesize("40101,混凝土 基础,100,m3", [](frmdezntz& d) {
    d.Text5.SetText("10");
    d.Command2_Click();
  });
  ASSERT_EQ(sheet().Rows(), last + 3) << host_.Prompts().size();
  EXPECT_EQ(Cell(last + 1, QuotaNo), "40101");
  EXPECT_EQ(Cell(last + 2, QuotaNo), "");
  EXPECT_EQ(vb::Val(Cell(last + 2, RowId)), vb::Val(Cell(last + 1, RowId)) + 1);
}

TEST_F(SynthesizerDialog, ARefusalAfterTheFirstRowKeepsItAndSaysSo) {
  NewProject(88);
  const int last = sheet().Rows() - 1;
  Set(last, RowId, "32766");
  sheet().SetRowCol(last, Name);
  host_.ClearRecords();
  app().pub.ProjectModified = 0;
  bool open = false;
  Synthesize("40101,混凝土 基础,100,m3", [&](frmdezntz& d) {
    d.Command2_Click();
    open = d.IsShown();
    d.Command3_Click();
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(Cell(last + 1, QuotaNo), "40101");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
  EXPECT_EQ(Prompts(), (std::vector<std::string>{
                           "表格的行数或标识号已达到上限，不能再插入行。",
                           "在插入合成的定额行时出错，已插入的行保留在表格中，请检查后再试试。"}));
}

}  // namespace
