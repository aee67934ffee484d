#include "platform/scripted_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/trap.h"
#include "platform/vbarray.h"

namespace {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;
using Log = std::vector<ui::ScriptedHost::FormEvent>;

// A small dialog: 确定 stores the text and unloads, 取消 hides.
class Dialog : public ui::Form {
 public:
  explicit Dialog(ui::Host& host, std::string name = "frmsrkl")
      : Form(std::move(name)), host_(host) {
    SetCaption("输入");
    Command1.Click.connect([this] {
      result = Text1.Text();
      host_.Unload(*this);
    });
    Command2.Click.connect([this] { Hide(); });
  }
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::Timer Timer1{*this, "Timer1"};
  ui::Timer Timer2{*this, "Timer2"};
  ui::Menu yyjcd{*this, "yyjcd", "右键菜单"};
  ui::Menu yjjqie{yyjcd, "yjjqie", "剪切(&T)"};
  ui::Menu yjfuzh{yyjcd, "yjfuzh", "复制(&C)"};
  ui::Menu bianq{*this, "bianq", "编辑(&E)"};
  ui::Menu cdchex{bianq, "cdchex", "撤消", "Ctrl+Z"};
  std::string result;

 private:
  ui::Host& host_;
};

// ---- message boxes ----

TEST(ScriptedMessages, RecordedInOrderWithTheirAnswers) {
  ui::ScriptedHost host;
  host.QueueAnswer(MsgAnswer::Cancel);
  host.QueueAnswer(MsgAnswer::Yes);
  EXPECT_EQ(host.MsgBox("本项目已改变，是否保存文件？", MsgButtons::YesNoCancel,
                        MsgIcon::Exclamation, "信息提示"),
            MsgAnswer::Cancel);
  EXPECT_EQ(
      host.MsgBox("该文件已经存在，覆盖它？", MsgButtons::YesNo, MsgIcon::Information, "问题提示"),
      MsgAnswer::Yes);
  // An OK box needs no script; the queue is empty by now.
  EXPECT_EQ(host.MsgBox("没有找到该文件，请您确认后再试试。", MsgButtons::OK, MsgIcon::Information,
                        "信息提示"),
            MsgAnswer::OK);
  ASSERT_EQ(host.Messages().size(), 3u);
  const auto& first = host.Messages()[0];
  EXPECT_EQ(first.buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(first.icon, MsgIcon::Exclamation);
  EXPECT_EQ(first.title, "信息提示");
  EXPECT_EQ(first.answer, MsgAnswer::Cancel);
  EXPECT_EQ(host.Prompts()[2], "没有找到该文件，请您确认后再试试。");
  EXPECT_TRUE(host.ScriptUsedUp());
  EXPECT_TRUE(host.ScriptErrors().empty());
}

TEST(ScriptedMessages, UnscriptedOrMisfittingAnswersFailLoudly) {
  struct Case {
    const char* what;
    std::vector<MsgAnswer> queued;
    MsgButtons buttons;
  };
  const std::vector<Case> cases = {
      {"question without an answer", {}, MsgButtons::YesNo},
      {"answer not on the box", {MsgAnswer::Yes}, MsgButtons::OKCancel},
      {"Yes for an OK box", {MsgAnswer::Yes}, MsgButtons::OK},
  };
  for (const Case& c : cases) {
    ui::ScriptedHost host;
    for (MsgAnswer a : c.queued) host.QueueAnswer(a);
    try {
      host.MsgBox("是否删除？", c.buttons, MsgIcon::Question, "问题提示");
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("是否删除？"), std::string::npos) << c.what;
    }
    EXPECT_EQ(host.ScriptErrors().size(), 1u) << c.what;
    EXPECT_EQ(host.Messages().size(), 1u) << c.what;
  }
}

// ---- dialogs ----

TEST(ScriptedDialogs, QueuesAnswerInTurnAndCancelIsEmpty) {
  ui::ScriptedHost host;
  host.QueueInput("1.5");
  host.QueueInput(std::nullopt);
  host.QueueOpenFile("/p/a.qel");
  host.QueueSaveFile(std::nullopt);
  host.QueueFolder("/p");
  host.QueueColour(0x0000FF);
  host.QueueFont(ui::Font{"黑体", 12, true});
  host.QueuePrinterSetup(false);

  EXPECT_EQ(host.InputBox("请输入单价数据（元）＝", "单价乘数量", "1"), "1.5");
  EXPECT_EQ(host.InputBox("again", "t", ""), std::nullopt);
  ui::FileDialogOptions open;
  open.title = "打开";
  open.filter = "橡岭土地整理(*.qel)|*.qel|all files(*.*)|*.*";
  open.initialDir = "/p/项目文件夹";
  EXPECT_EQ(host.OpenFile(open), "/p/a.qel");
  EXPECT_EQ(host.SaveFile(open), std::nullopt);
  EXPECT_EQ(host.BrowseFolder("请您选择文件夹", ""), "/p");
  EXPECT_EQ(host.ChooseColour(0), 0x0000FF);
  EXPECT_EQ(host.ChooseFont(ui::Font{})->Name, "黑体");
  EXPECT_FALSE(host.PrinterSetup());

  ASSERT_EQ(host.Inputs().size(), 2u);
  EXPECT_EQ(host.Inputs()[0].defaultText, "1");
  ASSERT_EQ(host.FileDialogs().size(), 2u);
  EXPECT_FALSE(host.FileDialogs()[0].save);
  EXPECT_TRUE(host.FileDialogs()[1].save);
  EXPECT_EQ(host.FileDialogs()[0].options.initialDir, "/p/项目文件夹");
  EXPECT_EQ(host.FolderTitles(), (std::vector<std::string>{"请您选择文件夹"}));
  EXPECT_TRUE(host.ScriptUsedUp());

  EXPECT_THROW(host.OpenFile(open), std::logic_error);
  EXPECT_THROW(host.InputBox("p", "t", ""), std::logic_error);
  EXPECT_THROW(host.ChooseColour(0), std::logic_error);
}

TEST(ScriptedDesktop, ClipboardKeysAndDocuments) {
  ui::ScriptedHost host;
  host.SetClipboardText("a\tb\r\n");
  EXPECT_EQ(host.ClipboardText(), "a\tb\r\n");
  host.ClearClipboard();
  EXPECT_EQ(host.ClipboardText(), "");
  host.SendKeys("^{ }");
  EXPECT_TRUE(host.OpenDocument("mailto:x@example.org"));
  host.SetOpenDocumentResult(false);
  EXPECT_FALSE(host.OpenDocument("/p/qelmo.chm"));
  host.DoEvents();
  EXPECT_EQ(host.SentKeys(), (std::vector<std::string>{"^{ }"}));
  EXPECT_EQ(host.OpenedDocuments().size(), 2u);
  EXPECT_EQ(host.DoEventsCount(), 1);
}

// ---- modal forms ----

TEST(ScriptedModal, TheUserWorksTheFormWhileItIsUp) {
  ui::ScriptedHost host;
  Dialog d(host);
  host.OnModal("frmsrkl", [](ui::Form& f) {
    auto& d = static_cast<Dialog&>(f);
    EXPECT_TRUE(d.IsModal());
    EXPECT_TRUE(d.IsShown());
    d.Text1.Type("123");
    d.Command1.UserClick();
  });
  host.ShowModal(d);
  EXPECT_EQ(d.result, "123");
  EXPECT_FALSE(d.IsLoaded());
  EXPECT_EQ(host.FormLog(),
            (Log{{"Load", "frmsrkl"}, {"ShowModal", "frmsrkl"}, {"Unload", "frmsrkl"}}));
}

TEST(ScriptedModal, ByCaptionAndHiddenWhenTheUserJustLeaves) {
  ui::ScriptedHost host;
  Dialog d(host, "frmOther");
  int runs = 0;
  host.OnModal("输入", [&](ui::Form&) { ++runs; });
  host.ShowModal(d);
  EXPECT_TRUE(d.IsLoaded());
  EXPECT_FALSE(d.IsShown());
  EXPECT_FALSE(d.IsModal());
  host.ShowModal(d);  // shown again: the same user
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(host.FormLog().back(), (ui::ScriptedHost::FormEvent{"Hide", "frmOther"}));
}

TEST(ScriptedModal, ActivationReturnsToTheOwnerAndNestingWorks) {
  ui::ScriptedHost host;
  Dialog owner(host, "frmzhuct"), first(host, "frmA"), second(host, "frmB");
  std::vector<std::string> log;
  for (Dialog* d : {&owner, &first, &second}) {
    d->Activate.connect([&log, d] { log.push_back("Activate " + d->Name()); });
    d->Deactivate.connect([&log, d] { log.push_back("Deactivate " + d->Name()); });
  }
  host.OnModal("frmA", [&](ui::Form&) { host.ShowModal(second); });
  host.OnModal("frmB", [&](ui::Form&) { second.Command2.UserClick(); });
  host.Show(owner);
  host.ShowModal(first);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Activate frmzhuct", "Deactivate frmzhuct", "Activate frmA",
                                      "Deactivate frmA", "Activate frmB", "Deactivate frmB",
                                      "Activate frmA", "Deactivate frmA", "Activate frmzhuct"}));
  EXPECT_EQ(host.ActiveForm(), &owner);
}

TEST(ScriptedModal, MisuseFails) {
  ui::ScriptedHost host;
  Dialog d(host);
  EXPECT_THROW(host.ShowModal(d), std::logic_error);  // nobody scripted
  EXPECT_EQ(host.ScriptErrors().size(), 1u);
  host.Show(d);
  host.OnModal("frmsrkl", [](ui::Form&) {});
  EXPECT_THROW(host.ShowModal(d), vb::RuntimeError);  // already shown modeless
}

TEST(ScriptedModal, LoadThatUnloadsShowsNothing) {
  ui::ScriptedHost host;
  Dialog d(host);
  d.Load.connect([&] { host.Unload(d); });
  host.OnModal("frmsrkl", [](ui::Form&) { ADD_FAILURE() << "the form never came up"; });
  host.ShowModal(d);
  EXPECT_FALSE(d.IsLoaded());
}

// ---- pop-up menus ----

TEST(ScriptedPopup, TheChosenEntryRunsBeforeReturn) {
  ui::ScriptedHost host;
  Dialog d(host);
  d.yyjcd.SetVisible(false);
  std::vector<std::string> clicked;
  d.yjfuzh.Click.connect([&] { clicked.push_back("yjfuzh"); });
  host.QueuePopupChoice("yjfuzh");
  host.QueuePopupChoice("");
  EXPECT_EQ(host.PopupMenu(d, d.yyjcd), &d.yjfuzh);
  EXPECT_EQ(clicked, (std::vector<std::string>{"yjfuzh"}));
  EXPECT_EQ(host.PopupMenu(d, d.yyjcd), nullptr);
  EXPECT_EQ(clicked.size(), 1u);
}

TEST(ScriptedPopup, UnreachableChoicesFail) {
  struct Case {
    const char* what;
    const char* entry;
    bool disable;
  };
  const Case cases[] = {
      {"disabled entry", "yjjqie", true},
      {"entry of another menu", "cdchex", false},
      {"no such entry", "nothing", false},
  };
  for (const Case& c : cases) {
    ui::ScriptedHost host;
    Dialog d(host);
    if (c.disable) d.yjjqie.SetEnabled(false);
    host.QueuePopupChoice(c.entry);
    EXPECT_THROW(host.PopupMenu(d, d.yyjcd), std::logic_error) << c.what;
  }
  ui::ScriptedHost host;
  Dialog d(host);
  EXPECT_THROW(host.PopupMenu(d, d.yyjcd), std::logic_error);  // nothing scripted
}

// ---- time ----

TEST(ScriptedTime, NowIsAVbDate) {
  struct Case {
    int y, mo, d, h, mi, s;
    double date;
  };
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {1900, 1, 1, 0, 0, 0, 2.0},
      {2003, 1, 1, 12, 0, 0, 37622.5},
      {2024, 2, 29, 18, 0, 0, 45351.75},
  };
  for (const Case& c : cases) {
    ui::ScriptedHost host;
    host.SetNow(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_DOUBLE_EQ(host.Now(), c.date) << c.y << "-" << c.mo << "-" << c.d;
  }
  ui::ScriptedHost host;
  host.SetNow(2003, 1, 1, 12);
  host.AdvanceTime(6 * 3600 * 1000);
  EXPECT_DOUBLE_EQ(host.Now(), 37622.75);
}

TEST(ScriptedTime, TimersFireInTimeOrderWhileTheirFormIsLoaded) {
  ui::ScriptedHost host;
  Dialog d(host);
  std::vector<std::string> fired;
  auto stamp = [&](const char* name) {
    long long ms = static_cast<long long>((host.Now() - 45292.375) * 86400000.0 + 0.5);
    fired.push_back(std::string(name) + "@" + std::to_string(ms));
  };
  d.Timer1.Tick.connect([&] { stamp("T1"); });
  d.Timer2.Tick.connect([&] { stamp("T2"); });
  d.Timer1.SetInterval(300);
  d.Timer2.SetInterval(500);
  host.AdvanceTime(1000);
  EXPECT_TRUE(fired.empty());  // not loaded yet

  host.SetNow(2024, 1, 1, 9);
  host.Load(d);
  host.AdvanceTime(1000);
  EXPECT_EQ(fired, (std::vector<std::string>{"T1@300", "T2@500", "T1@600", "T1@900", "T2@1000"}));

  host.Unload(d);
  fired.clear();
  host.AdvanceTime(1000);
  EXPECT_TRUE(fired.empty());
}

TEST(ScriptedTime, EnablingOrChangingTheIntervalRestartsTheCount) {
  ui::ScriptedHost host;
  Dialog d(host);
  int ticks1 = 0, ticks2 = 0;
  d.Timer1.Tick.connect([&] {
    ++ticks1;
    d.Timer1.SetEnabled(false);  // a one-shot, like the splash timer
  });
  d.Timer2.Tick.connect([&] { ++ticks2; });
  d.Timer1.SetInterval(500);
  d.Timer2.SetInterval(1000);
  host.Load(d);
  host.AdvanceTime(900);
  d.Timer2.SetEnabled(false);
  d.Timer2.SetEnabled(true);  // counts afresh from 900
  host.AdvanceTime(1000);
  EXPECT_EQ(ticks1, 1);
  EXPECT_EQ(ticks2, 1);
  d.Timer2.SetInterval(200);
  host.AdvanceTime(1000);
  EXPECT_EQ(ticks2, 6);
  d.Timer2.SetInterval(0);
  host.AdvanceTime(1000);
  EXPECT_EQ(ticks2, 6);
}

TEST(ScriptedTime, ADestroyedFormLeavesNoTimerBehind) {
  ui::ScriptedHost host;
  {
    Dialog d(host);
    d.Timer1.SetInterval(100);
    host.Show(d);
  }
  host.AdvanceTime(1000);  // must not touch the gone timer
  EXPECT_EQ(host.ActiveForm(), nullptr);
}

// Every wait for the person is inside a command: a tick that comes there is
// told so, one that comes between commands is at rest, and a wait inside a
// tick does not make the tick's own state wrong.
TEST(ScriptedTime, TicksInsideEveryWaitAreNotAtRest) {
  ui::ScriptedHost host;
  Dialog d(host);
  Dialog modal(host, "frmmodal");
  std::vector<bool> atRest;
  d.Timer1.Tick.connect([&] { atRest.push_back(host.TickAtRest()); });
  d.Timer1.SetInterval(1000);
  host.Load(d);
  host.DuringEveryWait([&] { host.AdvanceTime(1000); });
  host.OnModal("frmmodal", [](ui::Form&) {});
  const struct {
    const char* wait;
    std::function<void()> run;
  } waits[] = {
      {"message box", [&] { host.MsgBox("出错", MsgButtons::OK, MsgIcon::Critical, "提示"); }},
      {"input box",
       [&] {
         host.QueueInput("1");
         host.InputBox("行数", "输入", "");
       }},
      {"open dialog",
       [&] {
         host.QueueOpenFile(std::nullopt);
         host.OpenFile({});
       }},
      {"save dialog",
       [&] {
         host.QueueSaveFile(std::nullopt);
         host.SaveFile({});
       }},
      {"folder",
       [&] {
         host.QueueFolder(std::nullopt);
         host.BrowseFolder("文件夹", "");
       }},
      {"colour",
       [&] {
         host.QueueColour(std::nullopt);
         host.ChooseColour(0);
       }},
      {"font",
       [&] {
         host.QueueFont(std::nullopt);
         host.ChooseFont({});
       }},
      {"printer set-up",
       [&] {
         host.QueuePrinterSetup(false);
         host.PrinterSetup();
       }},
      {"printer dialog",
       [&] {
         host.QueuePrintDialog(std::nullopt);
         host.PrintDialog("");
       }},
      {"pop-up menu",
       [&] {
         host.QueuePopupChoice("");
         host.PopupMenu(d, d.yyjcd);
       }},
      {"modal form", [&] { host.ShowModal(modal); }},
      {"DoEvents", [&] { host.DoEvents(); }},
  };
  for (const auto& w : waits) {
    SCOPED_TRACE(w.wait);
    atRest.clear();
    w.run();
    EXPECT_EQ(atRest, std::vector<bool>{false});
    EXPECT_FALSE(host.CommandUnderWay());
  }

  // Between commands the tick is at rest, also after a wait of its own.
  atRest.clear();
  host.DuringEveryWait({});
  d.Timer1.Tick.connect([&] {
    if (atRest.size() == 1) host.MsgBox("已保存", MsgButtons::OK, MsgIcon::None, "提示");
    atRest.push_back(host.TickAtRest());
  });
  host.AdvanceTime(1000);
  EXPECT_EQ(atRest, (std::vector<bool>{true, true}));
  {
    const ui::CommandScope command(host);
    host.AdvanceTime(1000);
  }
  EXPECT_EQ(atRest, (std::vector<bool>{true, true, false, false}));
}

}  // namespace

// An unscripted question inside a procedure's error trap must fail the test,
// not turn into the procedure's own message box.
TEST(ScriptedHostTrap, UnscriptedQuestionPassesThroughTrap) {
  ui::ScriptedHost host;
  bool reached = false;
  EXPECT_THROW(ui::Trap(host, "出错",
                        [&] {
                          host.InputBox("问题", "标题", "");
                          reached = true;
                        }),
               ui::ScriptError);
  EXPECT_FALSE(reached);
  EXPECT_TRUE(host.Messages().empty());
}
