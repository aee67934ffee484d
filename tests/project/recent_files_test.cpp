#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/recent_files.h"
#include "project_fixture.h"

namespace fs = std::filesystem;

namespace {

class RecentFiles : public ProjectFixture {
 protected:
  static constexpr const char* kList = "sysdata\\dhsjz\\wjlb.dtp";
  std::string SavedBudget(const std::string& name) {
    NewProject(1);
    const std::string path = (home_ / "项目文件夹" / name).string();
    app().pub.ProjectFilePath = path;
    EXPECT_TRUE(main().bcdhk());
    return path;
  }
  void ShowInMenu(const std::vector<std::string>& paths) {
    for (size_t i = 0; i < paths.size(); ++i) {
      main().wjlbm[static_cast<long>(i) + 1].SetCaption(paths[i]);
      main().wjlbm[static_cast<long>(i) + 1].SetVisible(true);
    }
  }
};

TEST_F(RecentFiles, AMissingFileIsAnnouncedOnceAndTakenOutOfTheList) {
  const std::string kept = SavedBudget("甲.qel");
  const std::string gone = (home_ / "项目文件夹" / "没了.qel").string();
  Write(kList, {"/x/a.qel", "", gone, kept});
  ShowInMenu({"/x/a.qel", gone, kept});
  host_.ClearRecords();
  main().wjlbm_Click(2);
  ASSERT_EQ(host_.Prompts(), std::vector<std::string>{"没有找到该文件，请您确认后再试试。"});
  EXPECT_EQ(host_.Messages()[0].title, "问题提示");
  EXPECT_EQ(Read(kList), (std::vector<std::string>{"/x/a.qel", kept}));
  EXPECT_FALSE(main().wjlbm[2].Visible());
  EXPECT_TRUE(main().wjlbm[3].Visible());
  EXPECT_TRUE(app().pub.ProjectFilePath.empty());
  EXPECT_EQ(Cell(2, MainSheet::Name), "土地平整工程");  // a new project of the kind
}

TEST_F(RecentFiles, ClickOpensTheFileAfterTheSavePrompt) {
  struct Case {
    ui::MsgAnswer answer;  // to the save prompt of a changed project
    bool opened;
  };
  for (const Case& k : {Case{ui::MsgAnswer::No, true}, Case{ui::MsgAnswer::Cancel, false}}) {
    const std::string path = SavedBudget("乙.qel");
    app().pub.ProjectFilePath.clear();
    app().pub.ProjectModified = 0;
    NewProject(3);
    app().pub.ProjectModified = 1;
    ShowInMenu({path});
    host_.ClearRecords();
    host_.QueueAnswer(k.answer);
    main().wjlbm_Click(1);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"本项目已改变，是否保存文件？"});
    EXPECT_EQ(app().pub.ProjectKind, k.opened ? 1 : 3);
    EXPECT_EQ(app().pub.ProjectFilePath, k.opened ? path : "");
    EXPECT_EQ(app().pub.ProjectModified, k.opened ? 0 : 1);
    app().pub.ProjectModified = 0;
  }
}

TEST_F(RecentFiles, CaptionShowsThePathOrTheBareFileName) {
  struct Case {
    const char* path;
    bool tickedBefore;
    const char* caption;
  };
  const std::vector<Case> cases = {
      {"D:\\jobs\\plan.qel", true, "橡岭土地整理    [plan.qel]"},
      {"/home/u/项目/plan.qel", true, "橡岭土地整理    [plan.qel]"},
      {"plan.qel", true, "橡岭土地整理    [plan.qel]"},
      {"D:\\jobs\\plan.qel", false, "橡岭土地整理    D:\\jobs\\plan.qel"},
      {"", true, "橡岭土地整理    [新文件]"},
      {"", false, "橡岭土地整理    [新文件]"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    app().pub.ProjectFilePath = k.path;
    main().xswjlj.SetChecked(k.tickedBefore);
    main().xswjlj_Click();
    EXPECT_EQ(main().xswjlj.Checked(), !k.tickedBefore);
    EXPECT_EQ(main().Caption(), k.caption);
  }
}

TEST_F(RecentFiles, ForgettingRewritesTheFirstFiveWithoutBlankLines) {
  Write(kList, {"/a.qel", "", "/b.qel", "/c.qel", "", "/d.qel", "/e.qel", "/f.qel"});
  ASSERT_TRUE(recent::Forget(PathOf(kList), "/c.qel"));
  EXPECT_EQ(Read(kList), (std::vector<std::string>{"/a.qel", "/b.qel", "/d.qel", "/e.qel"}));
}

}  // namespace
