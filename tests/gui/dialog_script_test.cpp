// The harness of the Qt tests: the dialog script answers the host's dialogs
// in order and names every dialog against it; the watchdog ends a dialog that
// nothing answers with a failure naming it, instead of a hang.

#include "dialog_script.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>
#include <string>
#include <vector>

#include "gui/qt_host.h"
#include "platform/forms.h"

namespace gui {
namespace {

class Window : public ui::Form {
 public:
  Window() : ui::Form("frmWindow") {
    SetCaption("窗口");
    Move(0, 0, 3000, 2000);
    Popup.SetVisible(false);
    Command1.SetCaption("确定");
    Command1.Click.connect([this] { Hide(); });
  }
  ui::CommandButton Command1{*this, "Command1"};
  ui::Menu Popup{*this, "mnuPopup", "弹出"};
  ui::Menu Copy{Popup, "mnuCopy", "复制"};
  ui::Menu Paste{Popup, "mnuPaste", "粘贴"};
};

TEST(DialogScript, AnswersTheHostsDialogsInTheirOrder) {
  QtHost host;
  DialogScript script(host);
  script.Message("保存吗？", ui::MsgAnswer::No)
      .Input("名称", std::string("土方"))
      .OpenFile("/tmp/a.qel")
      .SaveFile(std::nullopt)
      .Folder("/tmp")
      .Print(2)
      .PrinterSetup(false);
  EXPECT_EQ(host.MsgBox("保存吗？", ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, "信息提示"),
            ui::MsgAnswer::No);
  EXPECT_EQ(host.InputBox("名称", "输入", ""), std::optional<std::string>("土方"));
  ui::FileDialogOptions options;
  options.title = "打开项目";
  EXPECT_EQ(host.OpenFile(options), std::optional<std::string>("/tmp/a.qel"));
  EXPECT_EQ(host.SaveFile(options), std::nullopt);
  EXPECT_EQ(host.BrowseFolder("选择文件夹", ""), std::optional<std::string>("/tmp"));
  EXPECT_EQ(host.PrintDialog(""), std::optional<int>(2));
  EXPECT_FALSE(host.PrinterSetup());
  ASSERT_EQ(script.Seen().size(), 7u);
  EXPECT_EQ(script.Seen()[2].file.title, "打开项目");
  EXPECT_EQ(script.Messages(), std::vector<std::string>{"保存吗？"});
}

TEST(DialogScript, PopupEntriesAreChosenAndClicked) {
  QtHost host;
  Window w;
  host.Load(w);
  std::vector<std::string> clicked;
  w.Copy.Click.connect([&] { clicked.push_back("复制"); });
  w.Paste.Click.connect([&] { clicked.push_back("粘贴"); });
  w.Paste.SetEnabled(false);
  DialogScript script(host);
  script.Popup("复制").Popup("");
  EXPECT_EQ(host.PopupMenu(w, w.Popup), &w.Copy);
  EXPECT_EQ(host.PopupMenu(w, w.Popup), nullptr);
  EXPECT_EQ(clicked, std::vector<std::string>{"复制"});
  // A disabled entry cannot be chosen.
  script.Popup("粘贴");
  EXPECT_NONFATAL_FAILURE(host.PopupMenu(w, w.Popup),
                          "pop-up menu \"mnuPopup\" offers no entry \"粘贴\"");
  EXPECT_EQ(clicked, std::vector<std::string>{"复制"});
  host.Unload(w);
}

TEST(DialogScript, TheModalWindowsStepsRunInsideItsLoop) {
  QtHost host;
  Window w;
  DialogScript script(host);
  bool ran = false;
  script.Modal("frmWindow", [&](FormView& v) {
    ran = true;
    EXPECT_TRUE(v.window()->isVisible());
    EXPECT_EQ(host.ModalForm(), &w);
    w.Command1.UserClick();
  });
  host.ShowModal(w);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(w.Visible());
  // Steps that leave it up: the person closes it.
  script.Modal("frmWindow", [](FormView&) {});
  host.ShowModal(w);
  EXPECT_FALSE(w.IsLoaded());
}

// Each way a dialog can go against the script fails the test with the
// dialog's name, and nothing waits.
TEST(DialogScript, ADialogAgainstTheScriptFailsNamingIt) {
  struct Case {
    const char* what;
    std::function<void(QtHost&, DialogScript&)> run;
    const char* failure;
  } cases[] = {
      {"an expected dialog that never comes",
       [](QtHost&, DialogScript& s) {
         s.OpenFile("/tmp/a.qel");
         s.Verify();
       },
       "The open-file dialog that the test expected never came"},
      {"an expected window that never comes",
       [](QtHost&, DialogScript& s) {
         s.Modal("frmysdj", [](FormView&) {});
         s.Verify();
       },
       "The modal window frmysdj that the test expected never came"},
      {"a message box nobody scripted",
       [](QtHost& h, DialogScript&) {
         EXPECT_EQ(h.MsgBox("确定删除吗？", ui::MsgButtons::YesNo, ui::MsgIcon::Question, "删除"),
                   ui::MsgAnswer::No);
       },
       "Unexpected message box \"删除\": 确定删除吗？; the script expected no more dialogs"},
      {"another dialog than the next one",
       [](QtHost& h, DialogScript& s) {
         s.SaveFile("/tmp/b.rtf");
         EXPECT_EQ(h.OpenFile({}), std::nullopt);
         s.Verify();
       },
       "Unexpected open-file dialog \"\"; the script expected the save-file dialog"},
      {"an answer the box does not offer",
       [](QtHost& h, DialogScript& s) {
         s.Message("", ui::MsgAnswer::Yes);
         EXPECT_EQ(h.MsgBox("完成", ui::MsgButtons::OK, ui::MsgIcon::None, "提示"),
                   ui::MsgAnswer::OK);
       },
       "The message box \"提示\": 完成 has no button 是"},
      {"a modal window nobody scripted",
       [](QtHost& h, DialogScript&) {
         Window w;
         h.ShowModal(w);
         EXPECT_FALSE(w.IsLoaded());
       },
       "Unexpected modal window frmWindow \"窗口\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QtHost host;
    DialogScript script(host);
    EXPECT_NONFATAL_FAILURE(c.run(host, script), c.failure);
  }
}

// A real dialog that nothing answers (no script) is named and closed by the
// watchdog: the test fails in its limit instead of hanging.
TEST(DialogWatchdog, ARealDialogLeftUnansweredFailsTheTestNamingIt) {
  QtHost host;
  DialogWatchdog watchdog(200);
  ui::MsgAnswer answer = ui::MsgAnswer::Yes;
  const auto ask = [&] {
    answer = host.MsgBox("没有人回答的问题", ui::MsgButtons::OKCancel, ui::MsgIcon::Question,
                         "信息提示");
  };
  EXPECT_NONFATAL_FAILURE(ask(), "The message box \"信息提示\": 没有人回答的问题 stayed open");
  EXPECT_EQ(answer, ui::MsgAnswer::Cancel);

  Window w;
  const auto show = [&] { host.ShowModal(w); };
  EXPECT_NONFATAL_FAILURE(show(), "The window frmWindow \"窗口\" stayed open");
  EXPECT_FALSE(w.IsLoaded());
}

}  // namespace
}  // namespace gui
