// A dialog's Enter and Esc: which key runs which action, and which keys the
// form leaves to its controls.

#include "platform/form_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(FormKeys, EnterAndEscapeRunTheirActionAndTakeTheKey) {
  const struct {
    int key;
    bool enter, escape;  // whether the window has that action
    const char* ran;
    bool taken;
  } cases[] = {
      {13, true, true, "enter", true},
      {27, true, true, "escape", true},
      {27, false, true, "escape", true},
      {13, true, false, "enter", true},
      // A key with no action stays for the control that has the focus.
      {13, false, true, "", false},
      {27, true, false, "", false},
      {13, false, false, "", false},
      // Every other key passes, whatever the window has.
      {'a', true, true, "", false},
      {',', true, true, "", false},
      {8, true, true, "", false},
      {10, true, true, "", false},
      {0, true, true, "", false},
  };
  for (const auto& c : cases) {
    std::string ran;
    int key = c.key;
    const std::function<void()> enter = [&] { ran += "enter"; };
    const std::function<void()> escape = [&] { ran += "escape"; };
    const bool taken = ui::EnterEscape(key, c.enter ? enter : nullptr, c.escape ? escape : nullptr);
    SCOPED_TRACE(testing::Message()
                 << "key " << c.key << " enter " << c.enter << " escape " << c.escape);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(key, c.taken ? 0 : c.key);
  }
}

// The key is taken before the action runs: an action that closes the form
// or opens another one sees no key still pending.
TEST(FormKeys, TheKeyIsZeroedBeforeTheActionRuns) {
  int key = 27;
  int seen = -1;
  EXPECT_TRUE(ui::EnterEscape(key, nullptr, [&] { seen = key; }));
  EXPECT_EQ(seen, 0);
}

}  // namespace
