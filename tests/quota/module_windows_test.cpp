// The quota module windows: a module edited in a grid and saved, then its
// ticked quotas inserted into the sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/gbk.h"
#include "platform/textfile.h"
#include "quota/frmbjdemk.h"
#include "quota/frmdkdemk.h"

namespace {

using namespace MainSheet;
using Rows = std::vector<std::vector<std::string>>;

class ModuleWindows : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    app().pub.QuotaNameIndent = "  ";
    NewProject(1);
  }
  std::string Module(const std::string& name) { return "sysdata\\定额模块\\" + name + ".txt"; }
  // The editor as a person uses it: `edit` runs inside the window.
  void Edit(const std::function<void(frmbjdemk&)>& edit) {
    host_.OnModal("frmbjdemk", [&](ui::Form& f) { edit(static_cast<frmbjdemk&>(f)); });
    main().Windows.Request("frmbjdemk");
  }
  static void Type(frmbjdemk& f, const Rows& rows) {
    ui::Grid& g = f.grid();
    for (const auto& cells : rows) {
      f.Command1_Click();  // 增加行, below the current row
      for (size_t c = 0; c < cells.size(); ++c) g.SetTextMatrix(g.Row(), static_cast<int>(c), cells[c]);
    }
  }
};

TEST_F(ModuleWindows, AModuleEditedInTheGridIsWrittenByteForByteAndInsertedByTicks) {
  Edit([&](frmbjdemk& f) {
    f.Combo1.SetText("土方");
    Type(f, {{"10001", "人工挖土方", "100", "m3", "预算"},
             {"99999", "删去的行", "1", "m3", "预算"},
             {"10002", "推土机推土", "1000", "m3", "概算"},
             {"20101", "浆砌石", "100", "m3", "补充"}});
    // The first row was there from the start and stays empty: it is skipped.
    f.grid().SetRowCol(3, 0);
    f.Command2_Click();  // 删除行
    f.Command3_Click();  // 保存
  });
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"已保存为定额模块，可以随时调用。"});
  EXPECT_EQ(Bytes(Module("土方")),
            gbk::FromUtf8("10001,人工挖土方,100,m3,预算\r\n10002,推土机推土,1000,m3,概算\r\n"
                          "20101,浆砌石,100,m3,补充\r\n"));

  // Into the sheet below 第一项, without the unticked middle quota.
  host_.ClearRecords();
  sheet().SetRowCol(2, Name);
  const int rows = sheet().Rows();
  host_.OnModal("frmdkdemk", [&](ui::Form& form) {
    auto& f = static_cast<frmdkdemk&>(form);
    ASSERT_EQ(f.List1.ListCount(), 1);
    EXPECT_EQ(f.List1.List(0), "土方");
    ASSERT_EQ(f.grid().Rows(), 4);
    f.grid().SetRowCol(2, frmdkdemk::Tick);
    f.VSFlexGrid1_Click();
    EXPECT_EQ(f.grid().CellChecked(2, frmdkdemk::Tick), ui::CellCheck::Unchecked);
    f.Command1_Click();
    EXPECT_FALSE(f.IsLoaded());
  });
  main().demk_Click();
  EXPECT_TRUE(host_.Messages().empty());
  ASSERT_EQ(sheet().Rows(), rows + 2);
  const Rows expected = {{"10001", "  人工挖土方", "100", "m3", "预算"},
                         {"20101", "  浆砌石", "100", "m3", "补充"}};
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ((std::vector<std::string>{Cell(3 + i, QuotaNo), Cell(3 + i, Name),
                                        Cell(3 + i, QuotaQuantity), Cell(3 + i, Unit),
                                        Cell(3 + i, QuotaSource)}),
              expected[static_cast<size_t>(i)]);
  EXPECT_EQ(Cell(5, Name), "农田水利工程");
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

TEST_F(ModuleWindows, SavingRefusesWhatWouldNotReadBackAndAsksBeforeReplacingAnotherModule) {
  Write(Module("旧"), {"10001,旧的,1,m3,预算"});
  const std::string old = Bytes(Module("旧"));
  struct Case {
    const char* what;
    std::string name;
    Rows rows;
    std::vector<ui::MsgAnswer> answers;
    const char* message;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"no name", " ", {{"10001", "甲", "1", "m3", "预算"}}, {}, "请输入模块名称。", false},
      {"a name no file may have", "a/b", {{"10001", "甲", "1", "m3", "预算"}}, {},
       "模块名称中不能有 \\ / : * ? \" < > | 这些字符。", false},
      {"no quota", "新", {}, {}, "模块中没有定额，不能保存。", false},
      {"a comma", "旧", {{"10001", "甲,乙", "1", "m3", "预算"}}, {}, "第2行含有逗号，不能保存为定额模块。",
       false},
      {"a full-width comma", "旧", {{"10001", "甲", "1", "m3", "预算"}, {"10002", "乙", "1", "m3，", "预算"}},
       {}, "第3行含有逗号，不能保存为定额模块。", false},
      {"another module kept", "旧", {{"10001", "甲", "1", "m3", "预算"}}, {ui::MsgAnswer::No},
       "定额模块“旧”已经存在，覆盖它？", false},
      {"another module replaced", "旧", {{"10001", "甲", "1", "m3", "预算"}}, {ui::MsgAnswer::Yes},
       "定额模块“旧”已经存在，覆盖它？", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Write(Module("旧"), {"10001,旧的,1,m3,预算"});
    host_.ClearRecords();
    for (auto a : k.answers) host_.QueueAnswer(a);
    Edit([&](frmbjdemk& f) {
      f.Combo1.SetText(k.name);
      Type(f, k.rows);
      f.Command3_Click();
    });
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_EQ(host_.Prompts()[0], k.message);
    EXPECT_EQ(Bytes(Module("旧")) == old, !k.replaced);
    EXPECT_FALSE(std::filesystem::exists(PathOf(Module("新"))));
  }
}

TEST_F(ModuleWindows, AModuleOpenedForEditingIsSavedOverWithoutAsking) {
  Write(Module("旧"), {"10001,旧的,1,m3,预算", "10002,留下,2,m3,补充"});
  Edit([&](frmbjdemk& f) {
    ASSERT_EQ(f.Combo1.ListCount(), 1);
    f.Combo1.SetListIndex(0);
    ASSERT_EQ(f.grid().Rows(), 3);
    EXPECT_EQ(f.grid().TextMatrix(2, frmbjdemk::Name), "留下");
    f.grid().SetRowCol(1, 0);
    f.Command2_Click();
    f.Command3_Click();
  });
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"已保存为定额模块，可以随时调用。"});
  EXPECT_EQ(Read(Module("旧")), std::vector<std::string>{"10002,留下,2,m3,补充"});
}

TEST_F(ModuleWindows, InsertingOnAPresetRowOrWithNothingTickedChangesNothing) {
  Write(Module("m"), {"10001,人工挖土方,100,m3,预算"});
  struct Case {
    const char* what;
    int row;
    bool untick;
    const char* message;
  };
  for (const Case& k : {Case{"a total row", 6, false, nullptr},
                        Case{"nothing ticked", 2, true, "没有打勾的定额，请先选择要插入的定额。"}}) {
    SCOPED_TRACE(k.what);
    host_.ClearRecords();
    app().pub.ProjectModified = 0;
    const std::vector<std::string> ids = RowIds();
    sheet().SetRowCol(k.row, Name);
    host_.OnModal("frmdkdemk", [&](ui::Form& form) {
      auto& f = static_cast<frmdkdemk&>(form);
      if (k.untick) f.grid().SetCellChecked(1, frmdkdemk::Tick, ui::CellCheck::Unchecked);
      f.Command1_Click();
    });
    main().demk_Click();
    EXPECT_EQ(RowIds(), ids);
    EXPECT_EQ(app().pub.ProjectModified, 0);
    if (k.message) {
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{k.message});
    } else {
      EXPECT_TRUE(host_.Messages().empty());
    }
  }
}

}  // namespace
