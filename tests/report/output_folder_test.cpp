// Where the report files go: the folder proposed, and a title as a file name.

#include "report/output_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The last folder used, else the project's, else home; a folder counts only
// when it exists and can be written (a path through a file never can).
TEST(OutputFolder, TheLastFolderElseTheProjectsElseHome) {
  const fs::path root = fs::temp_directory_path() / ("qelmo-output-" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* f : {"last", "project", "home"}) fs::create_directories(root / f);
  std::ofstream(root / "file") << "not a folder";
  const std::string project = (root / "project" / "示例.qel").string();
  const std::string last = (root / "last").string();
  const std::string unusable[] = {"",
                                  (root / "gone").string(),
                                  (root / "file").string(),
                                  (root / "file" / "sub").string(),
                                  "relative"};
  const fs::path home = root / "home";
  EXPECT_EQ(report::PickOutputFolder(last, project, home), root / "last");
  for (const std::string& u : unusable) {
    SCOPED_TRACE(u);
    EXPECT_EQ(report::PickOutputFolder(u, project, home), root / "project");
  }
  for (const char* gone : {"gone", "file", "file/sub"}) {
    const std::string file = (root / gone / "x.qel").string();
    EXPECT_EQ(report::PickOutputFolder("", file, home), home) << gone;
  }
  // A project never saved has no folder; one named from where the program
  // started is in that folder.
  EXPECT_EQ(report::PickOutputFolder("", "", home), home);
  const fs::path started = fs::current_path();
  fs::current_path(root);
  EXPECT_EQ(report::PickOutputFolder("", "project/示例.qel", home), root / "project");
  fs::current_path(started);
  fs::remove_all(root);
}

TEST(OutputFolder, ATitleAsAFileName) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {{"附30  封面", "附30 封面"},
               {"3-1表  直接费预算表", "3-1表 直接费预算表"},
               {"  01-1表   工程概算总表  ", "01-1表 工程概算总表"},
               {"附10/附11: 计日工?", "附10 附11 计日工"},
               {"..隐藏.", "隐藏"},
               {" / ", "报表"},
               {"", "报表"}};
  for (const auto& c : cases) EXPECT_EQ(report::FileNameOfTitle(c.title), c.name) << c.title;
}

}  // namespace
