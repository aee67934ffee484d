// 保存 and 打开: the bytes of the five library files, their round trip, what
// qelmo reads of them, and saves that fail half-way.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "dorvek_fixture.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "quotabuilder/frmgljsj.h"

namespace {

using ui::MsgAnswer;

constexpr const char* kResources = "sysdata\\qydesj\\qydeglj.dpp";
constexpr const char* kNames = "sysdata\\qydesj\\qydemc.dpp";
constexpr const char* kNotes = "sysdata\\qydesj\\qydesm.dpp";
constexpr const char* kData = "sysdata\\qydesj\\qydesj.dpp";
constexpr const char* kCombined = "sysdata\\qydesj\\qydezh.dpp";

const std::vector<std::string> kExpectedResources = {
    "12,企业材料,kg,.5,-1",
    "1001,企业挖掘机,台班,900,-1┊120,6,2,41,60",
    "1002,企业推土机,台班,700,-1",
};
const std::vector<std::string> kExpectedNames = {
    "一,土方工程",
    "(一),人工挖土方",
    "10001,人工挖土方 一类土,100,m3",
    "10002,人工挖土方 二类土,100,m3",
    "10003,挖掘机挖土,1000,m3",
    "10004,机械挖土,.5,m3",
};
const std::vector<std::string> kExpectedNotes = {
    "一  本章包括土方开挖。",
    "(一)  工作内容：挖土、装土。",
    "10004  开挖",
};
const std::vector<std::string> kExpectedData = {
    "10001,1,20.5,203,.5,-1",
    "10002,1,26.5,101,0.3,-1",
    "10004,1,30,-1",
};
const std::vector<std::string> kExpectedCombined = {"10001,10002,10004", "10002,10003,10004"};

class QuotaLibrary : public DorvekFixture {
 protected:
  void FillResources(frmdorvek& w) {
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetRow(g, 1, {"12", " 企业材料 ", "kg", "0.5", "企业"});
    SetRow(g, 2, {"1001", "企业挖掘机", "台班", "900", "企业", " 120,6,2,41,60 "});
    SetRow(g, 3, {"1", "代号一", "个", "1", "企业"});
    SetRow(g, 4, {"4500", "代号4500", "个", "1", "企业"});
    SetRow(g, 5, {"101", "水泥", "t", "300", "预算"});
    SetRow(g, 6, {"20", "", "", "", "企业"});
    SetRow(g, 7, {"1002", "企业推土机", "台班", "700", " 企业 "});
  }
  void FillQuotas(frmdorvek& w) {
    ui::Grid& g = w.VSFlexGrid2.grid;
    SetRow(g, 1, {"一", "土方工程", "", "", "", "本章包括土方开挖。"});
    SetRow(g, 2, {"(一)", "人工挖土方", "", "", "", "工作内容：挖土、装土。"});
    SetRow(g, 3, {"10001", "人工挖土方 一类土", "100", "m3", "1,20.5,203,.5,-1"});
    SetRow(g, 4, {"10002", "人工挖土方 二类土", "100", "m3", "1,25,-1", "", "1,26.5,101,0.3,-1"});
    SetRow(g, 5, {"10003", "挖掘机挖土", "1000", "m3", "", "", ""});
    SetRow(g, 6, {"10004", "机械挖土", "0.5", "m3", "1,30,-1", "开挖"});
  }
  void FillCombinations(frmdorvek& w) {
    ui::Grid& g = w.VSFlexGrid3.grid;
    SetRow(g, 1, {"10001", "", "10002", "", "10004"});
    SetRow(g, 2, {"10002", "", "10003", "10004"});
    SetRow(g, 3, {"10000", "", "10002"});
    SetRow(g, 4, {"10003", "", "", "10004"});
  }
  void Save(frmdorvek& w, int page) {
    w.SSTab1.SetTab(page);
    host_.QueueAnswer(MsgAnswer::Yes);
    if (page == 1) host_.QueueAnswer(MsgAnswer::Yes);
    w.subbcwj();
  }
  // A fresh window: the quota page opened from the files and saved over them.
  void OpenAndSaveQuotas() {
    frmdorvek& w = Start();
    w.SSTab1.SetTab(1);
    w.subdkwj();
    Save(w, 1);
  }
  void SaveAll(frmdorvek& w) {
    for (int page = 0; page < 3; ++page) Save(w, page);
  }
  void ExpectLibrary() {
    EXPECT_EQ(Bytes(kResources), textfile::EncodeLines(kExpectedResources));
    EXPECT_EQ(Bytes(kNames), textfile::EncodeLines(kExpectedNames));
    EXPECT_EQ(Bytes(kNotes), textfile::EncodeLines(kExpectedNotes));
    EXPECT_EQ(Bytes(kData), textfile::EncodeLines(kExpectedData));
    EXPECT_EQ(Bytes(kCombined), textfile::EncodeLines(kExpectedCombined));
  }
};

TEST_F(QuotaLibrary, SavesEachPageToItsFilesByteForByte) {
  frmdorvek& w = Start();
  OpenAll(w);
  FillResources(w);
  FillQuotas(w);
  FillCombinations(w);
  SaveAll(w);
  ExpectLibrary();
  EXPECT_EQ(
      host_.Prompts(),
      (std::vector<std::string>{
          "现在将覆盖企业定额的工料机数据，确定吗?", "企业定额的工料机数据已经保存，可以立即使用。",
          "现在将覆盖企业定额数据，确定吗?",
          "在定额中的说明不会保存，必须输入在节中。\r\n\r\n现在将覆盖企业定额的各种数据，确定吗?",
          "企业定额的各种数据已经保存，可以立即使用。", "现在将覆盖企业定额的组合数据，确定吗?",
          "企业定额的组合数据已经保存，可以立即使用。"}));
  // The note on a quota is a warning only.
  EXPECT_EQ(w.VSFlexGrid2.grid.CellForeColor(6, 6), 255);
  EXPECT_EQ(w.VSFlexGrid2.grid.CellForeColor(6, 1), 0);
  // The saved resources are in the tables at once.
  EXPECT_EQ(w.m.ResourceName[12], "企业材料");
  EXPECT_EQ(w.m.ResourceKindMark[12], -1);
  EXPECT_EQ(w.m.Machine(1001), "120,6,2,41,60");
  EXPECT_EQ(w.m.ResourceExists[4500], 0);
}

TEST_F(QuotaLibrary, OpenThenSaveGivesTheSameBytes) {
  {
    frmdorvek& w = Start();
    OpenAll(w);
    FillResources(w);
    FillQuotas(w);
    FillCombinations(w);
    SaveAll(w);
  }
  frmdorvek& w = Start();
  for (int page = 0; page < 3; ++page) {
    w.SSTab1.SetTab(page);
    w.subdkwj();
  }
  EXPECT_EQ(w.VSFlexGrid1.grid.Rows(), 10001);
  EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(12, 4), "0.5");
  EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(1001, 6), "120,6,2,41,60");
  EXPECT_EQ(w.VSFlexGrid2.grid.Rows(), 8);
  EXPECT_EQ(w.VSFlexGrid2.grid.TextMatrix(1, 6), "本章包括土方开挖。");
  EXPECT_EQ(w.VSFlexGrid2.grid.TextMatrix(4, 5), "1,26.5,101,0.3,-1");
  EXPECT_EQ(w.VSFlexGrid2.grid.TextMatrix(6, 3), "0.5");
  EXPECT_EQ(w.VSFlexGrid3.grid.TextMatrix(1, 2), "人工挖土方 一类土,100,m3");
  EXPECT_EQ(w.VSFlexGrid3.grid.TextMatrix(1, 4), "10004");
  host_.ClearRecords();
  SaveAll(w);
  ExpectLibrary();
}

TEST_F(QuotaLibrary, DataAndNotesAttachByExactCodeInAnyOrder) {
  Write(kNames, {"一,土方", "10003,甲,100,m3", "10005,乙,100,m3", "100055,丙,1,m3"});
  Write(kData, {"10005,1,5,-1", "10003,1,3,-1", "100055,1,9,-1"});
  Write(kNotes, {"10005  乙的说明", "一  章说明", "10003  甲的说明"});
  frmdorvek& w = Start();
  ui::Grid& g = w.VSFlexGrid2.grid;
  SetRow(g, 3, {"", "", "", "", "", "", "旧修改数据"});
  w.SSTab1.SetTab(1);
  host_.QueueAnswer(MsgAnswer::Yes);  // the stale cell is an edit: it may go
  w.subdkwj();
  EXPECT_EQ(host_.Prompts(),
            std::vector<std::string>{"表格中的修改还没有保存，打开后将会丢失。确定打开吗?"});
  EXPECT_EQ(g.Rows(), 6);
  EXPECT_EQ(g.TextMatrix(2, 5), "1,3,-1");
  EXPECT_EQ(g.TextMatrix(3, 5), "1,5,-1");
  EXPECT_EQ(g.TextMatrix(4, 5), "1,9,-1");
  EXPECT_EQ(g.TextMatrix(1, 6), "章说明");
  EXPECT_EQ(g.TextMatrix(2, 6), "甲的说明");
  EXPECT_EQ(g.TextMatrix(3, 6), "乙的说明");
  EXPECT_EQ(g.TextMatrix(3, 7), "");  // nothing stale is saved under another quota
}

TEST_F(QuotaLibrary, ANamelessHeadingAndALongQuotaNumberSaveTheSameEveryTime) {
  // A comma ending a line would join the heading's code; a data line names
  // its quota by the number text that it keeps.
  const std::vector<std::string> names = {"一", "一,", "10001,甲,100,",
                                          "444444444444444444444,乙,1,m3"};
  const std::vector<std::string> data = {"10001,1,5,-1", "4.44444444444444E+20,1,9,-1"};
  Write(kNames, names);
  Write(kData, {"10001,1,5,-1", "444444444444444444444,1,9,-1"});
  Write(kNotes, {});
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    OpenAndSaveQuotas();
    EXPECT_EQ(Bytes(kNames), textfile::EncodeLines(names));
    EXPECT_EQ(Bytes(kData), textfile::EncodeLines(data));
  }
}

// A line that ends after a field keeps its last comma in that field; saved
// as it is, that comma would start another field and the quota would come
// back with its unit in the place of its quantity.
TEST_F(QuotaLibrary, AKeptLastCommaIsNotSavedIntoTheLine) {
  Write(kNames, {"10000,甲,", "11000,乙,,m3,", "12000,", "13000,丙,1,m3  ,"});
  Write(kData, {});
  Write(kNotes, {});
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    OpenAndSaveQuotas();
    EXPECT_EQ(Read(kNames), (std::vector<std::string>{"10000,甲,0,", "11000,乙,0,m3", "12000,,0,",
                                                      "13000,丙,1,m3"}));
  }
}

TEST_F(QuotaLibrary, MissingFilesStopOpeningWithTheMessage) {
  Write(kNames, {"10001,甲,100,m3"});
  std::filesystem::remove(PathOf(kData));
  frmdorvek& w = Start();
  w.SSTab1.SetTab(1);
  w.subdkwj();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"在打开文件时出错，请再试试。"});
  EXPECT_EQ(w.VSFlexGrid2.grid.TextMatrix(1, 2), "甲");
}

// A page that 打开 never filled whole would write empty files over the
// library: 保存 refuses it, whatever the answers.
TEST_F(QuotaLibrary, APageNotOpenedIsNotSavedOverTheLibrary) {
  struct Case {
    int page;
    const char* missing;  // a file whose absence makes 打开 fail part-way, or null
  };
  for (const Case c :
       {Case{0, nullptr}, Case{1, nullptr}, Case{2, nullptr}, Case{1, kNotes}, Case{2, kNames}}) {
    Write(kResources, {"12,企业材料,kg,.5,-1"});
    Write(kNames, {"10001,甲,100,m3"});
    Write(kNotes, {"10001  说明"});
    Write(kData, {"10001,1,20.5,-1"});
    Write(kCombined, {"10001,10002"});
    const std::vector<std::string> kept[] = {Read(kResources), Read(kNames), Read(kNotes),
                                             Read(kData), Read(kCombined)};
    frmdorvek& w = Start();
    w.SSTab1.SetTab(c.page);
    if (c.missing) {
      std::filesystem::remove(PathOf(c.missing));
      w.subdkwj();
      Write(c.missing, {});
    }
    host_.ClearRecords();
    w.subbcwj();  // a question asked here has no answer queued: the test fails
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请先打开本页的企业定额数据，再保存。"})
        << c.page;
    int i = 0;
    for (const char* file : {kResources, kNames, kNotes, kData, kCombined}) {
      if (file != c.missing) {
        EXPECT_EQ(Read(file), kept[i]) << c.page << " " << file;
      }
      ++i;
    }
    // Once opened, the page saves as before.
    if (!c.missing) {
      w.subdkwj();
      host_.ClearRecords();
      for (int n = c.page == 1 ? 2 : 1; n > 0; --n) host_.QueueAnswer(MsgAnswer::Yes);
      w.subbcwj();
      EXPECT_NE(host_.Prompts().back(), "请先打开本页的企业定额数据，再保存。") << c.page;
    }
  }
}

// A number no Double holds damages its line: 打开 says it failed, the page
// stays as it was (never showing an overflowed number) and is not saved
// over the library until it opens again.
TEST_F(QuotaLibrary, ADamagedLineFailsOpeningAndLeavesThePage) {
  struct Case {
    int page;
    const char* file;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1, kNames, {"10001,甲,100,m3", "10002,乙,1e999,m3"}},
      {1, kNames, {"10001,甲,-1.797693134862316e308,m3"}},
      {2, kCombined, {"10001,10002", "1e999,10002"}},
      {2, kCombined, {"10001,10002,10003,-2d400"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    Write(kNames, {"10001,甲,100,m3"});
    Write(kNotes, {});
    Write(kData, {});
    Write(kCombined, {"10001,10002"});
    frmdorvek& w = Start();
    ui::Grid& g = c.page == 1 ? w.VSFlexGrid2.grid : w.VSFlexGrid3.grid;
    w.SSTab1.SetTab(c.page);
    w.subdkwj();
    ASSERT_TRUE(w.PageOpened(c.page));
    SetRow(g, 1, {"旧"});
    Write(c.file, c.lines);
    host_.ClearRecords();
    host_.QueueAnswer(MsgAnswer::Yes);  // the edit may go
    w.subdkwj();
    EXPECT_EQ(host_.Prompts(),
              (std::vector<std::string>{"表格中的修改还没有保存，打开后将会丢失。确定打开吗?",
                                        "在打开文件时出错，请再试试。"}));
    EXPECT_FALSE(w.PageOpened(c.page));
    EXPECT_EQ(g.TextMatrix(1, 1), "旧");
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    host_.ClearRecords();
    w.subbcwj();
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请先打开本页的企业定额数据，再保存。"});
  }
}

TEST_F(QuotaLibrary, PastedLineBreaksDoNotSplitALine) {
  frmdorvek& w = Start();
  OpenAll(w);
  SetRow(w.VSFlexGrid2.grid, 1, {"(一)", "挖土", "", "", "", "第一行\r\n第二行\n第三行"});
  Save(w, 1);
  EXPECT_EQ(Read(kNotes), std::vector<std::string>{"(一)  第一行 第二行 第三行"});
}

TEST_F(QuotaLibrary, ZeroQuantityBlocksTheQuotaSave) {
  Write(kNames, {"旧"});
  frmdorvek& w = Start();
  OpenAll(w);
  ui::Grid& g = w.VSFlexGrid2.grid;
  SetRow(g, 1, {"一", "土方", ""});
  SetRow(g, 2, {"10001", "甲", "", "m3"});
  SetRow(g, 3, {"10002", "乙", "100", "m3"});
  SetRow(g, 4, {"101", "丙", ""});  // saved as a heading, so asked no quantity
  w.SSTab1.SetTab(1);
  host_.QueueAnswer(MsgAnswer::Yes);
  w.subbcwj();
  EXPECT_EQ(host_.Prompts().back(), "某些定额数量等于0，请输入后再保存。");
  EXPECT_EQ(g.CellForeColor(2, 1), 255);
  for (const int r : {1, 3, 4}) EXPECT_EQ(g.CellForeColor(r, 1), 0) << r;
  EXPECT_EQ(Read(kNames), std::vector<std::string>{"旧"});
}

// A code below 10000 is written as a heading, without quantity and unit: the
// page saved, opened again and saved once more is not refused.
// A quota number on two rows (as numbers: 10002 and " 10002.0") stops the
// save, named, its second row made current and red; nothing is written. A
// number the page holds once saves.
TEST_F(QuotaLibrary, AQuotaNumberOnTwoRowsStopsTheSave) {
  const struct {
    const char* second;
    bool refused;
  } cases[] = {{"10002", true}, {" 10002.0", true}, {"10003", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    Write(kNames, {"旧"});
    frmdorvek& w = Start();
    OpenAll(w);
    ui::Grid& g = w.VSFlexGrid2.grid;
    SetRow(g, 1, {"一", "土方"});
    SetRow(g, 2, {"10002", "甲", "100", "m3", "1,20,-1"});
    SetRow(g, 3, {"10001", "乙", "100", "m3"});
    SetRow(g, 4, {c.second, "丙", "100", "m3", "1,30,-1"});
    w.SSTab1.SetTab(1);
    host_.ClearRecords();
    host_.QueueAnswer(MsgAnswer::Yes);
    if (!c.refused) host_.QueueAnswer(MsgAnswer::Yes);
    w.subbcwj();
    if (c.refused) {
      EXPECT_EQ(host_.Prompts().back(), "定额号" + vb::Trim(c.second) +
                                            "在本页中出现了两次，请修改后再保存。\r\n\r\n"
                                            "企业定额数据没有保存。");
      EXPECT_EQ(g.CellForeColor(4, 1), 255);
      EXPECT_EQ(g.Row(), 4);
      EXPECT_EQ(Read(kNames), std::vector<std::string>{"旧"});
    } else {
      EXPECT_EQ(host_.Prompts().back(), "企业定额的各种数据已经保存，可以立即使用。");
      EXPECT_EQ(Read(kNames).size(), 4u);
    }
  }
}

TEST_F(QuotaLibrary, ACodeSavedAsAHeadingSavesAgain) {
  frmdorvek& w = Start();
  OpenAll(w);
  SetRow(w.VSFlexGrid2.grid, 1, {"101", "丙", "2", "m3"});
  SetRow(w.VSFlexGrid2.grid, 2, {"10001", "甲", "1", "m3"});
  Save(w, 1);
  const std::vector<std::string> saved = Read(kNames);
  EXPECT_EQ(saved, (std::vector<std::string>{"101,丙", "10001,甲,1,m3"}));
  OpenAll(w);
  Save(w, 1);
  EXPECT_NE(host_.Prompts().back(), "某些定额数量等于0，请输入后再保存。");
  EXPECT_EQ(Read(kNames), saved);
}

TEST_F(QuotaLibrary, NoWritesNothing) {
  Write(kCombined, {"10001,10002"});
  frmdorvek& w = Start();
  OpenAll(w);
  SetRow(w.VSFlexGrid3.grid, 1, {"10005", "", "10006"});
  w.SSTab1.SetTab(2);
  host_.QueueAnswer(MsgAnswer::No);
  w.subbcwj();
  EXPECT_EQ(Read(kCombined), std::vector<std::string>{"10001,10002"});
}

// A save stopped at any of its steps, by a failure or by the end of the
// process, leaves the whole old or the whole new library once the next
// reader has looked, and the library opens.
TEST_F(QuotaLibrary, ASaveStoppedAtAnyStepLeavesTheWholeOldOrNewLibrary) {
  const std::vector<std::vector<std::string>> before = {
      {"10009,旧,1,m3"}, {"10009  旧说明"}, {"10009,1,1,-1"}};
  const std::vector<std::vector<std::string>> after = {kExpectedNames, kExpectedNotes,
                                                       kExpectedData};
  const auto library = [&] {
    return std::vector<std::vector<std::string>>{Read(kNames), Read(kNotes), Read(kData)};
  };
  const auto folderEntries = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(home_ / "sysdata" / "qydesj"))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  struct Killed {};
  // Saves the quota page over the old library; the fault sees each step.
  const auto save = [&](const textfile::SetFault& fault) {
    Write(kNames, before[0]);
    Write(kNotes, before[1]);
    Write(kData, before[2]);
    frmdorvek& w = Start();
    OpenAll(w);
    FillQuotas(w);
    w.writeFault = fault;
    host_.ClearRecords();
    Save(w, 1);
  };
  std::vector<textfile::SetStep> steps;
  save([&](textfile::SetStep step, const std::filesystem::path&) {
    steps.push_back(step);
    return false;
  });
  ASSERT_EQ(library(), after);
  const std::vector<std::string> clean = folderEntries();
  // Every rename, fsync and unlink is among them.
  for (auto kind : {textfile::SetStep::Rename, textfile::SetStep::Sync,
                    textfile::SetStep::SyncFolder, textfile::SetStep::Unlink})
    EXPECT_NE(std::find(steps.begin(), steps.end(), kind), steps.end());

  for (const bool kill : {false, true}) {
    for (size_t k = 0; k < steps.size(); ++k) {
      SCOPED_TRACE(std::string(kill ? "killed" : "failed") + " at step " + std::to_string(k));
      size_t n = 0;
      const auto fault = [&](textfile::SetStep, const std::filesystem::path&) {
        if (n++ != k) return false;
        if (kill) throw Killed{};
        return true;
      };
      bool saved = false;
      if (kill) {
        EXPECT_THROW(save(fault), Killed);
        main_.reset();
      } else {
        save(fault);
        saved = host_.Prompts().back() == "企业定额的各种数据已经保存，可以立即使用。";
        if (!saved) {
          EXPECT_EQ(host_.Prompts().back(), "在保存文件时出错，请再试试。");
        }
      }
      // A save that said so has placed the new library already.
      if (saved) {
        EXPECT_EQ(library(), after);
      }
      // The next start finds the whole of one of them, and nothing beside it.
      host_.ClearRecords();
      frmdorvek& w = Start();
      w.SSTab1.SetTab(1);
      w.subdkwj();
      EXPECT_TRUE(host_.Messages().empty());
      EXPECT_TRUE(w.PageOpened(1));
      const auto found = library();
      EXPECT_TRUE(found == before || found == after);
      EXPECT_EQ(w.VSFlexGrid2.grid.TextMatrix(1, 1), found == after ? "一" : "10009");
      EXPECT_EQ(folderEntries(), clean);
    }
  }
}

TEST_F(QuotaLibrary, APageNeverOpenedOrThatFailedToOpenIsNeverSaved) {
  Write(kResources, {"12,旧材料,kg,1,-1┊5"});  // a material with a composition: unreadable
  Write(kNames, {"10009,旧,1,m3"});
  Write(kNotes, {"10009  旧说明"});
  Write(kCombined, {"10009,10010"});
  std::vector<std::string> bytes;
  for (const char* f : {kResources, kNames, kNotes, kCombined}) bytes.push_back(Bytes(f));
  frmdorvek& w = Start();
  ASSERT_EQ(host_.Prompts(), std::vector<std::string>{"在启动时出错，请再试试。"});
  const std::vector<std::string> refused{"请先打开本页的企业定额数据，再保存。"};
  // Never opened: no question is asked and nothing is written.
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    host_.ClearRecords();
    w.SSTab1.SetTab(page);
    w.subbcwj();
    EXPECT_EQ(host_.Prompts(), refused);
  }
  // Opened, but the opening failed: the resources the start could not read,
  // the quotas without their data file.
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    w.SSTab1.SetTab(page);
    host_.ClearRecords();
    w.subdkwj();
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"在打开文件时出错，请再试试。"});
    EXPECT_FALSE(w.PageOpened(page));
    host_.ClearRecords();
    w.subbcwj();
    EXPECT_EQ(host_.Prompts(), refused);
  }
  std::vector<std::string> now;
  for (const char* f : {kResources, kNames, kNotes, kCombined}) now.push_back(Bytes(f));
  EXPECT_EQ(now, bytes);
  EXPECT_FALSE(std::filesystem::exists(PathOf(kData)));
}

// A resource taken off the resource page and saved is gone from the page's
// next 打开 as from the file: a second save does not write it back. A code
// the catalogue holds shows the catalogue's resource again, as after a start.
TEST_F(QuotaLibrary, AResourceTakenOffThePageStaysGoneAfterTheSave) {
  const struct {
    const char* how;
    int code;
    const char* shownName;
    const char* shownKind;
  } cases[] = {{"删除工料机", 20, "", "企业"},
               {"删除工料机", 1001, "挖掘机 1m3", "预算"},
               {"剪切 of the name", 20, "", "企业"},
               {"剪切 of the name", 1001, "挖掘机 1m3", "预算"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " of " + std::to_string(c.code));
    Write(kResources, {"12,企业材料,kg,.5,-1", "20,企业砂,m3,60,-1",
                       "1001,企业挖掘机,台班,900,-1┊120,6,2,41,60"});
    frmdorvek& w = Start();
    w.SSTab1.SetTab(0);
    w.subdkwj();
    ui::Grid& g = w.VSFlexGrid1.grid;
    ASSERT_EQ(g.TextMatrix(c.code, 1), std::to_string(c.code));
    ASSERT_NE(g.TextMatrix(c.code, 2), "");
    g.SetRowCol(c.code, 2);
    if (std::string(c.how) == "删除工料机") {
      host_.QueueAnswer(MsgAnswer::Yes);
      w.DeleteResource();
    } else {
      w.CutCell(g);
    }
    ASSERT_EQ(g.TextMatrix(c.code, 2), "");
    Save(w, 0);
    const std::vector<std::string> left = Read(kResources);
    w.subdkwj();
    EXPECT_EQ(g.TextMatrix(c.code, 2), c.shownName);
    EXPECT_EQ(g.TextMatrix(c.code, 5), c.shownKind);
    EXPECT_EQ(g.TextMatrix(c.code, 6), "");
    Save(w, 0);
    EXPECT_EQ(Read(kResources), left);
    EXPECT_EQ(left.size(), 2u);
  }
}

// A resource edited in its dialog and dropped unsaved by 打开 or a view (the
// question answered 是) is the library's again, as after a start; the page
// then has nothing unsaved that a close would need to ask about.
TEST_F(QuotaLibrary, AResourceEditedInItsDialogAndDroppedIsTheLibrarysAgain) {
  const struct {
    const char* how;
    std::function<void(frmdorvek&)> drop;
  } cases[] = {{"打开", [](frmdorvek& w) { w.subdkwj(); }},
               {"全部工料机", [](frmdorvek& w) { w.ShowView(0); }},
               {"企业工料机", [](frmdorvek& w) { w.ShowView(2); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Write(kResources, {"12,企业材料,kg,.5,-1", "20,企业砂,m3,60,-1"});
    frmdorvek& w = Start();
    w.SSTab1.SetTab(0);
    w.subdkwj();
    ui::Grid& g = w.VSFlexGrid1.grid;
    host_.OnModal("frmgljsj", [](ui::Form& f) {
      auto& d = static_cast<frmgljsj&>(f);
      d.Text2.SetText("改过的砂");
      d.Text4.SetText("99");
      d.Command1_Click();
    });
    w.m.CurrentRow = 20;
    w.OpenResourceEditor();
    ASSERT_EQ(g.TextMatrix(20, 2), "改过的砂");
    host_.QueueAnswer(MsgAnswer::Yes);
    c.drop(w);
    int row = 1;
    while (row < g.Rows() - 1 && g.TextMatrix(row, 1) != "20") ++row;
    EXPECT_EQ(g.TextMatrix(row, 1), "20");
    EXPECT_EQ(g.TextMatrix(row, 2), "企业砂");
    EXPECT_EQ(g.TextMatrix(row, 4), "60");
    EXPECT_FALSE(w.GridChanged(0));
  }
}

TEST_F(QuotaLibrary, QelmoReadsWhatDorvekWrites) {
  {
    frmdorvek& w = Start();
    OpenAll(w);
    FillResources(w);
    FillQuotas(w);
    FillCombinations(w);
    SaveAll(w);
  }
  ui::ScriptedHost qelmoHost;
  App app(qelmoHost);
  app.Libraries().SetFolder(home_);
  using quota::Library;
  const struct {
    double number;
    const char* name;
    std::vector<std::pair<int, double>> pairs;  // empty: no data line
  } quotas[] = {{10001, "人工挖土方 一类土", {{1, 20.5}, {203, 0.5}}},
                {10002, "人工挖土方 二类土", {{1, 26.5}, {101, 0.3}}},
                {10003, "挖掘机挖土", {}},
                {10004, "机械挖土", {{1, 30}}}};
  for (const auto& q : quotas) {
    std::optional<std::string> line;
    ASSERT_TRUE(quota::FindNameLine(app, Library::Enterprise, q.number, line));
    ASSERT_TRUE(line) << q.number;
    EXPECT_EQ(quota::SplitNameLine(app, *line).name, q.name);
    line.reset();
    ASSERT_TRUE(quota::FindDataLine(app, Library::Enterprise, q.number, line));
    EXPECT_EQ(line.has_value(), !q.pairs.empty()) << q.number;
    if (!line) continue;
    quota::DataLine data;
    ASSERT_TRUE(quota::ParseDataLine(app, *line, data)) << *line;
    ASSERT_EQ(data.pairs.size(), q.pairs.size()) << *line;
    for (size_t i = 0; i < q.pairs.size(); ++i) {
      EXPECT_EQ(data.pairs[i].code, q.pairs[i].first);
      EXPECT_EQ(data.pairs[i].quantity, q.pairs[i].second);
    }
  }
  std::optional<std::string> note;
  ASSERT_TRUE(quota::FindSectionNote(app, Library::Enterprise, "(一)", note));
  ASSERT_TRUE(note);
  EXPECT_EQ(*note, "工作内容：挖土、装土。");
  const struct {
    double main;
    std::vector<double> combined;
  } combinations[] = {{10001, {10002, 10004}}, {10002, {10003, 10004}}, {10003, {}}};
  for (const auto& c : combinations) {
    std::vector<double> combined;
    ASSERT_TRUE(quota::FindCombinedQuotas(app, Library::Enterprise, c.main, combined));
    EXPECT_EQ(combined, c.combined) << c.main;
  }
  quota::Listing listing;
  ASSERT_TRUE(quota::ListChapter(app, Library::Enterprise, 1, listing));
  EXPECT_EQ(listing.quotas.size(), 4u);
  // The enterprise resources as the supplementary-quota editor takes them:
  // code, name, unit and price before the bar.
  const std::vector<std::string> resources = Read(kResources);
  ASSERT_EQ(resources.size(), 3u);
  for (const std::string& line : resources) {
    const std::string before = line.substr(0, line.find("┊"));
    EXPECT_EQ(std::count(before.begin(), before.end(), ','), 4) << line;
  }
}

}  // namespace
