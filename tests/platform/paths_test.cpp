#include "platform/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using platform::ProgramFolderInputs;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void PutBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// An installed program: the executable's folder with the shipped files.
class ProgramFolder : public ::testing::Test {
 protected:
  static fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "paths-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }

  ProgramFolder() {
    PutBytes(exe_ / "sysdata" / "dhsjz" / "dhmc.dpp", "1,\xC8\xCB\xB9\xA4\r\n");
    PutBytes(exe_ / "sysdata" / "定额模块" / "模块.txt", "m\r\n");
    PutBytes(exe_ / "示例文件夹" / "示例.qel", "q\r\n");
    PutBytes(exe_ / "qdtp.jpg", "JPEG");
    PutBytes(exe_ / "help" / "index.html", "<html>");
  }
  ~ProgramFolder() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  ProgramFolderInputs Inputs(std::string qelmoHome, bool writable, std::string xdg,
                             std::string home) const {
    return ProgramFolderInputs{std::move(qelmoHome), exe_, writable, std::move(xdg),
                               std::move(home)};
  }

  fs::path root_ = MakeFolder();
  fs::path exe_ = root_ / "opt" / "qelmo";
};

TEST_F(ProgramFolder, ChoiceFollowsEnvironmentAndWritability) {
  const std::string xdg = (root_ / "xdg").string();
  const std::string home = (root_ / "home").string();
  struct Case {
    const char* name;
    ProgramFolderInputs inputs;
    fs::path folder;
    bool seeded;
  };
  const Case cases[] = {
      {"QELMO_HOME wins", Inputs((root_ / "own").string(), true, xdg, home), root_ / "own", false},
      {"writable executable folder", Inputs("", true, xdg, home), exe_, false},
      {"read-only: XDG data folder", Inputs("", false, xdg, home), root_ / "xdg" / "qelmo", true},
      {"read-only: home data folder", Inputs("", false, "", home),
       root_ / "home" / ".local" / "share" / "qelmo", true},
      {"relative XDG is ignored", Inputs("", false, "rel", home),
       root_ / "home" / ".local" / "share" / "qelmo", true},
      {"no data folder at all", Inputs("", false, "", ""), exe_, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ProgramFolderChoice choice = platform::ResolveProgramFolder(c.inputs);
    EXPECT_TRUE(choice.seeded.ok);
    EXPECT_EQ(choice.folder, c.folder);
    if (c.seeded) {
      EXPECT_EQ(ReadBytes(c.folder / "sysdata" / "dhsjz" / "dhmc.dpp"), "1,\xC8\xCB\xB9\xA4\r\n");
      EXPECT_EQ(ReadBytes(c.folder / "sysdata" / "定额模块" / "模块.txt"), "m\r\n");
      EXPECT_EQ(ReadBytes(c.folder / "示例文件夹" / "示例.qel"), "q\r\n");
      EXPECT_EQ(ReadBytes(c.folder / "qdtp.jpg"), "JPEG");
      EXPECT_EQ(ReadBytes(c.folder / "help" / "index.html"), "<html>");
    }
  }
  EXPECT_FALSE(fs::exists(root_ / "own"));
}

TEST_F(ProgramFolder, SeedingKeepsTheUsersFilesAndRedoesACutCopy) {
  const fs::path data = root_ / "xdg" / "qelmo";
  ASSERT_TRUE(
      platform::ResolveProgramFolder(Inputs("", false, (root_ / "xdg").string(), "")).seeded.ok);
  PutBytes(data / "sysdata" / "dhsjz" / "dhmc.dpp", "user's own\r\n");
  // A copy of the examples that a crash cut short.
  fs::remove_all(data / "示例文件夹");
  PutBytes(data / "示例文件夹.partial" / "half.qel", "");

  platform::ProgramFolderChoice again =
      platform::ResolveProgramFolder(Inputs("", false, (root_ / "xdg").string(), ""));
  EXPECT_TRUE(again.seeded.ok);
  EXPECT_EQ(ReadBytes(data / "sysdata" / "dhsjz" / "dhmc.dpp"), "user's own\r\n");
  EXPECT_EQ(ReadBytes(data / "示例文件夹" / "示例.qel"), "q\r\n");
  EXPECT_FALSE(fs::exists(data / "示例文件夹" / "half.qel"));
  EXPECT_FALSE(fs::exists(data / "示例文件夹.partial"));
}

TEST_F(ProgramFolder, UnusableDataFolderIsReported) {
  PutBytes(root_ / "xdg" / "qelmo", "a file, not a folder");
  platform::ProgramFolderChoice choice =
      platform::ResolveProgramFolder(Inputs("", false, (root_ / "xdg").string(), ""));
  EXPECT_FALSE(choice.seeded.ok);
  EXPECT_NE(choice.seeded.message.find((root_ / "xdg" / "qelmo").string()), std::string::npos);
}

TEST_F(ProgramFolder, WritabilityIsTried) {
  EXPECT_TRUE(platform::IsWritableFolder(exe_));
  EXPECT_FALSE(platform::IsWritableFolder(root_ / "missing"));
  EXPECT_FALSE(platform::IsWritableFolder(exe_ / "qdtp.jpg"));
  // The probe leaves nothing behind: the shipped entries only.
  EXPECT_EQ(std::distance(fs::directory_iterator(exe_), fs::directory_iterator()), 4);
}

TEST(ProgramFile, JoinsRelativePathsWrittenEitherWay) {
  const fs::path base = "/opt/qelmo";
  struct Case {
    const char* relative;
    fs::path expected;
  };
  const Case cases[] = {
      {"sysdata\\dhsjz\\dhmc.dpp", base / "sysdata" / "dhsjz" / "dhmc.dpp"},
      {"sysdata/dhsjz/dhmc.dpp", base / "sysdata" / "dhsjz" / "dhmc.dpp"},
      {"\\qelmo.ini", base / "qelmo.ini"},
      {"sysdata\\\\定额模块\\", base / "sysdata" / "定额模块"},
      {"示例文件夹\\示例.qel", base / "示例文件夹" / "示例.qel"},
      {".\\temp.qel", base / "temp.qel"},
      {"", base},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::JoinRelative(base, c.relative), c.expected) << c.relative;
  }
}

TEST(ProgramFile, QelmoHomeIsReadOnEveryCall) {
  const char* saved = std::getenv("QELMO_HOME");
  std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
  ::setenv("QELMO_HOME", "/srv/qelmo-a", 1);
  EXPECT_EQ(platform::ProgramPath(), fs::path("/srv/qelmo-a"));
  ::setenv("QELMO_HOME", "/srv/qelmo-b", 1);
  EXPECT_EQ(platform::ProgramFile("sysdata\\bchde"), fs::path("/srv/qelmo-b/sysdata/bchde"));
  if (old) {
    ::setenv("QELMO_HOME", old->c_str(), 1);
  } else {
    ::unsetenv("QELMO_HOME");
  }
}

}  // namespace
