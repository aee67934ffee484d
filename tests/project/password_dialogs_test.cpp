#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/frmsrkl.h"
#include "project/frmszkl.h"
#include "project_fixture.h"

namespace {

class PasswordDialog : public ProjectFixture {
 protected:
  // Shows 设置密码 with the person typing into the three boxes and pressing OK.
  void SetPassword(const std::string& old, const std::string& first, const std::string& second) {
    host_.OnModal("frmszkl", [&](ui::Form& form) {
      auto& f = static_cast<frmszkl&>(form);
      seenOldBox = f.Text1.Visible();
      seenOldText = f.Text1.Text();
      f.Text1.Type(old);
      repeatEnabledBefore = f.Text3.Enabled();
      f.Text2.Type(first);
      f.Text3.Type(second);
      f.Command1.UserClick();
      stillOpen = f.IsLoaded();
      if (stillOpen) f.Command2.UserClick();
    });
    host_.ShowModal(app().Frmszkl());
  }
  bool seenOldBox = false, repeatEnabledBefore = true, stillOpen = false;
  std::string seenOldText;
};

TEST_F(PasswordDialog, SetChangeAndClear) {
  struct Case {
    const char* what;
    const char* before;
    const char* old;
    const char* first;
    const char* second;
    const char* after;
    int modified;
    const char* message;  // empty: none
  };
  const std::vector<Case> cases = {
      {"set, blanks trimmed", "", "", " abc", "abc  ", "abc", 1, ""},
      {"set, no password either way", "", "", "", "", "", 1, ""},
      {"entries differ", "", "", "abc", "abd", "", 0, "两次输入的密码不一样，请重新输入密码。"},
      {"change with the old one", "abc", "abc", "新密码", "新密码", "新密码", 1, ""},
      {"change with a wrong old one", "abc", "abx", "xyz", "xyz", "abc", 0,
       "旧密码不正确，请重新输入旧密码。"},
      {"clear with the old one", "abc", " abc ", "", "", "", 1, ""},
      {"clear without the old one", "abc", "", "", "", "abc", 0,
       "旧密码不正确，请重新输入旧密码。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host_.ClearRecords();
    auto& p = app().pub;
    p.ProjectPassword = k.before;
    p.ProjectModified = 0;
    SetPassword(k.old, k.first, k.second);
    EXPECT_EQ(p.ProjectPassword, k.after);
    EXPECT_EQ(p.ProjectModified, k.modified);
    EXPECT_EQ(seenOldBox, *k.before != 0);
    EXPECT_EQ(seenOldText, "");  // the old password is never shown
    EXPECT_FALSE(repeatEnabledBefore);
    EXPECT_EQ(stillOpen, *k.message != 0);
    if (*k.message) {
      ASSERT_EQ(host_.Messages().size(), 1u);
      EXPECT_EQ(host_.Messages()[0].prompt, k.message);
      EXPECT_EQ(host_.Messages()[0].title, "问题提示");
    } else {
      EXPECT_TRUE(host_.Messages().empty());
    }
  }
}

TEST_F(PasswordDialog, RepeatBoxFollowsTheNewBoxAndEscLeavesThePassword) {
  app().pub.ProjectPassword = "abc";
  host_.OnModal("frmszkl", [](ui::Form& form) {
    auto& f = static_cast<frmszkl&>(form);
    EXPECT_TRUE(f.Text1.PasswordChar() == "*" && f.Text2.PasswordChar() == "*");
    f.Text2.Type("  ");
    EXPECT_FALSE(f.Text3.Enabled());
    f.Text2.Type("x");
    EXPECT_TRUE(f.Text3.Enabled());
    f.Text2.SetText("");
    EXPECT_FALSE(f.Text3.Enabled());
    EXPECT_EQ(f.RaiseKeyDown(27, 0), 0);
    EXPECT_FALSE(f.IsLoaded());
  });
  host_.ShowModal(app().Frmszkl());
  EXPECT_EQ(app().pub.ProjectPassword, "abc");
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(PasswordDialog, InputDialogModes) {
  struct Case {
    int mode;
    const char* caption;
    const char* prompt;
    const char* mask;
    int key;  // 13 Enter, 27 Esc, 0 the OK button
    const char* typed;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {1, "输入密码", "本项目设置了密码，请输入密码：", "*", 0, " abc ", "abc"},
      {2, "输入行数", "请输入多行的行数：", "", 13, "12 ", "12"},
      {1, "输入密码", "本项目设置了密码，请输入密码：", "*", 27, "abc", ""},
      {4, "输入行数", "请输入多行的行数：", "", 27, "3", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode * 100 + k.key);
    app().pub.InputDialogMode = static_cast<int16_t>(k.mode);
    app().pub.InputDialogText = "old answer";
    host_.OnModal("frmsrkl", [&](ui::Form& form) {
      auto& f = static_cast<frmsrkl&>(form);
      EXPECT_EQ(f.Caption(), k.caption);
      EXPECT_EQ(f.Label1.Caption(), k.prompt);
      EXPECT_EQ(f.Text1.PasswordChar(), k.mask);
      EXPECT_EQ(f.Text1.Text(), "");
      f.Text1.Type(k.typed);
      if (k.key)
        f.RaiseKeyDown(k.key, 0);
      else
        f.Command1.UserClick();
      EXPECT_FALSE(f.IsLoaded());
    });
    host_.ShowModal(app().Frmsrkl());
    EXPECT_EQ(app().pub.InputDialogText, k.answer);
  }
}

}  // namespace
