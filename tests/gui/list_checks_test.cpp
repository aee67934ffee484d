// A list with a check box before each item: the marks are the model's
// Selected, and ticking one in the window raises ItemCheck.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "gui/form_view.h"
#include "platform/scripted_host.h"

namespace gui {
namespace {

class CheckList : public ui::Form {
 public:
  CheckList() : ui::Form("frmChecks") {
    Move(0, 0, 4000, 3000);
    List1.Move(120, 120, 3000, 2000);
    List1.SetStyle(1);
    for (const char* t : {"1  土方工程", "2  石方工程", "3  砌体工程"}) List1.AddItem(t);
  }
  ui::ListBox List1{*this, "List1"};
};

TEST(ListChecks, MarksFollowTheModelAndTicksReachIt) {
  ui::ScriptedHost host;
  CheckList form;
  std::vector<int> checked;
  form.List1.ItemCheck.connect([&](int i) { checked.push_back(i); });
  for (int i = 0; i < form.List1.ListCount(); ++i) form.List1.SetSelected(i, true);
  EXPECT_EQ(checked, (std::vector<int>{0, 1, 2}));
  host.Load(form);
  FormView view(form);
  form.MarkShown(true, false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
  auto* list = view.WidgetOf(form.List1)->findChild<QListWidget*>();
  if (!list) list = qobject_cast<QListWidget*>(view.WidgetOf(form.List1));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

  form.List1.SetSelected(1, false);  // the program clears a mark
  EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);

  checked.clear();
  list->item(2)->setCheckState(Qt::Unchecked);  // the person clears one
  EXPECT_FALSE(form.List1.Selected(2));
  EXPECT_EQ(checked, (std::vector<int>{2}));
  EXPECT_TRUE(form.List1.Selected(0));
}

}  // namespace
}  // namespace gui
