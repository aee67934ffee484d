// The names the save dialogs give back and the names they propose.

#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/scripted_host.h"

namespace {

TEST(FileNames, ANameWithoutExtensionGetsTheDialogsOwn) {
  const struct {
    const char* chosen;
    const char* ext;
    const char* result;
  } cases[] = {
      {"/home/u/项目文件夹/cs", "qel", "/home/u/项目文件夹/cs.qel"},
      {"/home/u/项目文件夹/北坡 整理", "qel", "/home/u/项目文件夹/北坡 整理.qel"},
      {"/home/u/项目文件夹/cs.", "qel", "/home/u/项目文件夹/cs.qel"},
      {"C:\\项目\\cs", "qel", "C:\\项目\\cs.qel"},
      // A dot of the folder is no extension of the file.
      {"/home/u/a.b/plan", "qel", "/home/u/a.b/plan.qel"},
      {"sysdata/定额模块/斗渠衬砌", "txt", "sysdata/定额模块/斗渠衬砌.txt"},
      {"cs", "xlsx", "cs.xlsx"},
      // A name with an extension of its own keeps it, whatever it is.
      {"/home/u/cs.qel", "qel", "/home/u/cs.qel"},
      {"/home/u/cs.QEL", "qel", "/home/u/cs.QEL"},
      {"/home/u/cs.bak", "qel", "/home/u/cs.bak"},
      {"/home/u/C20.5 衬砌", "txt", "/home/u/C20.5 衬砌"},
      {"/home/u/.hidden", "qel", "/home/u/.hidden"},
      // No default, or nothing to add it to.
      {"/home/u/cs", "", "/home/u/cs"},
      {"/home/u/", "qel", "/home/u/"},
      {"/home/u/..", "qel", "/home/u/.."},
      {"", "qel", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::WithDefaultExt(c.chosen, c.ext), c.result) << c.chosen << " " << c.ext;
}

// The scripted host gives back what a file dialog with that default
// suffix would; an open dialog, or a cancel, is left as it is.
TEST(FileNames, TheScriptedSaveDialogAddsTheDefaultExtension) {
  ui::ScriptedHost host;
  ui::FileDialogOptions o;
  o.defaultExt = "qel";
  host.QueueSaveFile("/tmp/cs");
  host.QueueSaveFile(std::nullopt);
  host.QueueOpenFile("/tmp/cs");
  EXPECT_EQ(host.SaveFile(o), std::optional<std::string>("/tmp/cs.qel"));
  EXPECT_EQ(host.SaveFile(o), std::nullopt);
  EXPECT_EQ(host.OpenFile(o), std::optional<std::string>("/tmp/cs"));
}

TEST(FileNames, ATitleAsAFileName) {
  const struct {
    const char* title;
    const char* fallback;
    const char* name;
  } cases[] = {
      {"附22  主要工料机用量分析表", "报表", "附22 主要工料机用量分析表"},
      {"03表  建筑安装工程费计算表", "Book1", "03表 建筑安装工程费计算表"},
      {"03表  建筑安装工程费计算表 2", "报表", "03表 建筑安装工程费计算表 2"},
      {"  01-1表   工程概算总表  ", "报表", "01-1表 工程概算总表"},
      {"附10/附11: 计日工?", "报表", "附10 附11 计日工"},
      {"\t项目\r\n核对 ", "Book1", "项目 核对"},
      {"..隐藏.", "报表", "隐藏"},
      {" / ", "报表", "报表"},
      {"", "Book1", "Book1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::FileNameOfTitle(c.title, c.fallback), c.name) << c.title;
}

}  // namespace
