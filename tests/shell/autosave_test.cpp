// The auto-save ticks inside the message boxes, dialogs and modal windows of
// the main window's commands on the example bill: it writes nothing while a
// command is under way, and the first tick after the command saves what the
// command left.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../analysis/example_project_fixture.h"
#include "analysis/frmzjtz.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/textfile.h"
#include "quota/frmdetz.h"

namespace {

namespace fs = std::filesystem;

class AutosaveInsideCommands : public ExampleProjectFixture {
 protected:
  void SetUp() override {
    ExampleProjectFixture::SetUp();
    OpenExample("示例清单.qel");
    path_ = fs::u8path(app().pub.ProjectFilePath);
    // Every tick is an interval.
    app().pub.AutosaveMinutes = 0.001;
    waits_ = 0;
    writtenInside_ = 0;
    host_.DuringEveryWait([this] {
      ++waits_;
      host_.RunTick(main().Timer1);
      if (Bytes() != before_) ++writtenInside_;
    });
  }
  std::string Bytes() {
    std::string b;
    EXPECT_TRUE(textfile::ReadBytes(path_, b));
    return b;
  }
  int QuotaRow(const char* number) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Trim(Cell(r, MainSheet::QuotaNo)) == number) return r;
    ADD_FAILURE() << "no quota " << number;
    return 1;
  }

  fs::path path_;
  std::string before_;
  int waits_ = 0;
  int writtenInside_ = 0;
};

struct CommandCase {
  const char* name;
  std::function<void(AutosaveInsideCommands&)> run;
};

TEST_F(AutosaveInsideCommands, NothingIsWrittenUntilTheCommandEnds) {
  const std::function<void()> zeroQuotaQuantity = [this] {
    sheet().SetTextMatrix(QuotaRow("17003"), MainSheet::QuotaQuantity, "0");
  };
  const CommandCase cases[] = {
      {"F5 tells of a quota without its 定额数量",
       [&](AutosaveInsideCommands&) {
         zeroQuotaQuantity();
         main().gcjs.Click();
       }},
      {"总价调整 refuses a coefficient",
       [&](AutosaveInsideCommands&) {
         host_.OnModal("frmzjtz", [](ui::Form& f) {
           auto& w = static_cast<frmzjtz&>(f);
           w.Text1.SetText("1e300");
           w.Command1_Click();
           w.Command3_Click();
         });
         main().menuzjtz.Click();
       }},
      {"定额调整 and its 确定",
       [&](AutosaveInsideCommands&) {
         sheet().SetRowCol(QuotaRow("17003"), MainSheet::Name);
         host_.OnModal("frmdetz", [](ui::Form& f) {
           auto& d = static_cast<frmdetz&>(f);
           d.Text9.SetText("1.1");
           d.Command1.Click();
         });
         main().cddetz.Click();
       }},
      {"工程报表 with its report window",
       [&](AutosaveInsideCommands&) {
         zeroQuotaQuantity();
         main().gcbb.Click();
       }},
      {"打开 asks to save first, and is told No",
       [&](AutosaveInsideCommands&) {
         host_.QueueAnswer(ui::MsgAnswer::No);
         host_.QueueOpenFile(path_.string());
         main().dak.Click();
       }},
      {"另存为 with its dialog",
       [&](AutosaveInsideCommands&) {
         host_.QueueSaveFile((path_.parent_path() / "另存.qel").string());
         main().lcw.Click();
       }},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    app().pub.ProjectModified = 1;
    before_ = Bytes();
    c.run(*this);
    EXPECT_GT(waits_, 0) << "the path waited for nobody";
    EXPECT_EQ(writtenInside_, 0);
    EXPECT_TRUE(Bytes() == before_) << "the project file was written during the command";
    // Between commands the next tick saves what the command left, if unsaved.
    const bool unsaved = app().pub.ProjectModified == 1;
    const fs::path now = fs::u8path(app().pub.ProjectFilePath);
    host_.RunTick(main().Timer1);
    EXPECT_EQ(app().pub.ProjectModified, 0);
    if (unsaved) {
      EXPECT_FALSE(Bytes() == before_) << "the tick after the command wrote nothing";
      EXPECT_EQ(now, path_);
    }
    EXPECT_TRUE(host_.ScriptUsedUp());
  }
}

// An untitled project is never saved from a tick: no save dialog comes up
// inside a command's message box, nor after it.
TEST_F(AutosaveInsideCommands, AnUntitledProjectAsksForNoFileName) {
  app().pub.ProjectFilePath.clear();
  app().pub.ProjectModified = 1;
  before_ = Bytes();
  sheet().SetTextMatrix(QuotaRow("17003"), MainSheet::QuotaQuantity, "0");
  main().gcjs.Click();
  host_.RunTick(main().Timer1);
  EXPECT_GT(waits_, 0);
  EXPECT_TRUE(host_.FileDialogs().empty());
  EXPECT_TRUE(host_.ScriptErrors().empty());
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

}  // namespace
