#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::SettingsStore;

namespace {

class Settings : public ::testing::Test {
 protected:
  static fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "settings-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }
  ~Settings() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  void PutFile(const std::string& bytes) {
    fs::create_directories(store_.FileOf("qelmo").parent_path());
    std::ofstream(store_.FileOf("qelmo"), std::ios::binary) << bytes;
  }

  fs::path folder_ = MakeFolder();
  SettingsStore store_{folder_};
};

struct Tricky {
  std::string section, key, value;
};

TEST_F(Settings, AnyTextRoundTrips) {
  const std::vector<Tricky> cases = {
      {"Settings", "MainTop", "0"},
      {"Settings", "Empty", ""},
      {"Settings", "Equals", "a=b=c"},
      {"Settings", "a=b", "key holds ="},
      {"Settings", "[notasection]", "[x]"},
      {"Settings", ";comment", "#x"},
      {"Settings", "#hash", ";v"},
      {"Settings", " blanks ", "  leading and trailing  "},
      {"Settings", "中文键", "背景图片：D:\\图片\\qdtp.jpg"},
      {"Settings", "lines", "one\r\ntwo\nthree\r"},
      {"Settings", "escapes", "\\n is not a line end, nor \\x41 an A\\"},
      {"Settings", "controls", std::string("tab\there\x01\x7F") + '\0' + "after nul"},
      {"Settings", "not utf-8", "\xFF\xFE\xD6\xD0"},
      {"Settings", "", "empty key"},
      {"Color Set", "k", "v"},
      {"节]名[", "k=", "section with brackets"},
  };
  for (const Tricky& c : cases) {
    ASSERT_TRUE(store_.SaveSetting("qelmo", c.section, c.key, c.value).ok) << c.key;
  }
  SettingsStore again(folder_);
  for (const Tricky& c : cases) {
    EXPECT_EQ(again.GetSetting("qelmo", c.section, c.key, "default"), c.value) << c.key;
  }
  auto all = again.GetAllSettings("qelmo", "Settings");
  ASSERT_EQ(all.size(), 14u);
  EXPECT_EQ(all.front(), (SettingsStore::Entry{"MainTop", "0"}));
  EXPECT_EQ(all.back(), (SettingsStore::Entry{"", "empty key"}));
}

TEST_F(Settings, MissingValuesGiveTheDefault) {
  EXPECT_EQ(store_.GetSetting("qelmo", "Settings", "MainTop", "0"), "0");
  ASSERT_TRUE(store_.SaveSetting("qelmo", "Settings", "MainTop", "120").ok);
  EXPECT_EQ(store_.GetSetting("qelmo", "Settings", "MainLeft", "d"), "d");
  EXPECT_EQ(store_.GetSetting("qelmo", "ColorSet", "MainTop", "d"), "d");
  EXPECT_EQ(store_.GetSetting("dorvek", "Settings", "MainTop", "d"), "d");
  EXPECT_TRUE(store_.GetAllSettings("qelmo", "SheetSet").empty());
}

TEST_F(Settings, NamesIgnoreCaseAndSavingReplaces) {
  ASSERT_TRUE(store_.SaveSetting("qelmo", "Environment", "Filegdls", "3").ok);
  ASSERT_TRUE(store_.SaveSetting("qelmo", "ENVIRONMENT", "FILEGDLS", "4").ok);
  EXPECT_EQ(store_.GetSetting("qelmo", "environment", "filegdls"), "4");
  auto all = store_.GetAllSettings("qelmo", "Environment");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], (SettingsStore::Entry{"Filegdls", "4"}));
}

TEST_F(Settings, DeleteKeyOrSection) {
  for (const char* key : {"a", "b", "c"}) {
    ASSERT_TRUE(store_.SaveSetting("qelmo", "ColorSet", key, key).ok);
  }
  ASSERT_TRUE(store_.SaveSetting("qelmo", "Settings", "MainTop", "1").ok);
  ASSERT_TRUE(store_.SaveSetting("dorvek", "ColorSet", "a", "other app").ok);

  ASSERT_TRUE(store_.DeleteSetting("qelmo", "colorset", "B").ok);
  EXPECT_EQ(store_.GetAllSettings("qelmo", "ColorSet"),
            (std::vector<SettingsStore::Entry>{{"a", "a"}, {"c", "c"}}));
  EXPECT_TRUE(store_.DeleteSetting("qelmo", "ColorSet", "missing").ok);
  EXPECT_TRUE(store_.DeleteSetting("qelmo", "NoSection", "a").ok);

  ASSERT_TRUE(store_.DeleteSetting("qelmo", "ColorSet").ok);
  EXPECT_TRUE(store_.GetAllSettings("qelmo", "ColorSet").empty());
  EXPECT_EQ(store_.GetSetting("qelmo", "Settings", "MainTop"), "1");
  EXPECT_EQ(store_.GetSetting("dorvek", "ColorSet", "a"), "other app");
}

TEST_F(Settings, DamagedFileReadsWhatIsSound) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string mainTop;  // what MainTop reads, "d" for the default
  };
  const std::vector<Case> cases = {
      {"zeros after a crash", std::string(64, '\0'), "d"},
      {"zeros after good text", "[Settings]\nMainTop=5\n" + std::string(8, '\0'), "d"},
      {"cut off mid line", "[Settings]\nMainTop=7\nMainLe", "7"},
      {"key before any section", "MainTop=1\n[Settings]\nOther=2\n", "d"},
      {"unclosed section", "[Settings\nMainTop=1\n", "d"},
      {"garbage", "\xFF\xFE\x80\x81 random\n===\n[\n]\n\\", "d"},
      {"crlf and repeated key", "[Settings]\r\nMainTop=1\r\nMainTop=2\r\n", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(c.bytes);
    EXPECT_EQ(store_.GetSetting("qelmo", "Settings", "MainTop", "d"), c.mainTop);
    // Saving over a damaged file leaves a sound one.
    ASSERT_TRUE(store_.SaveSetting("qelmo", "Settings", "MainLeft", "9").ok);
    EXPECT_EQ(store_.GetSetting("qelmo", "Settings", "MainLeft"), "9");
    EXPECT_EQ(store_.GetSetting("qelmo", "Settings", "MainTop", "d"), c.mainTop);
  }
}

TEST_F(Settings, UnwritableFileIsAFailureNamingIt) {
  // A folder where the file should be: nothing can be read or replaced.
  fs::create_directories(store_.FileOf("qelmo"));
  EXPECT_EQ(store_.GetSetting("qelmo", "Settings", "MainTop", "0"), "0");
  platform::Result r = store_.SaveSetting("qelmo", "Settings", "MainTop", "1");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find(store_.FileOf("qelmo").string()), std::string::npos);
}

TEST_F(Settings, ApplicationNameCannotLeaveTheFolder) {
  for (const char* app : {"", "..", "../x", "a/b", "a\\b"}) {
    SCOPED_TRACE(app);
    EXPECT_FALSE(store_.SaveSetting(app, "S", "k", "v").ok);
    EXPECT_EQ(store_.GetSetting(app, "S", "k", "d"), "d");
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST(SettingsFolder, ChosenFromTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/cfg", "/home/u", "/cfg"},
      {"", "/home/u", "/home/u/.config"},
      {"relative/cfg", "/home/u", "/home/u/.config"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ConfigFolderFor(c.xdg, c.home), fs::path(c.folder)) << c.xdg;
  }
}

}  // namespace
