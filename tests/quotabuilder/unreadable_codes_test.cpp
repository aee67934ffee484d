// dorvek writes no resource code that qelmo could not read: a code that is
// no resource of the tables is refused where it is typed or pasted, with the
// message the editor gives a code that does not exist, and a library file
// that already holds one is not saved again until it is mended.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dorvek_fixture.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdezhc.h"

namespace {

constexpr const char* kNoCode = "没有该工料机代号，请检查！";

// Texts no resource of the test catalogue has: beyond the tables, negative
// (the end marker among them), zero, no whole number, no number.
const std::vector<std::string> kNoResource = {"20000", "10011", "-3",  "-1",  "0",  "-0",
                                              "1e999", "1.5",   "abc", "1,0", "12", "1|2"};

class UnreadableCodes : public DorvekFixture {
 protected:
  void SetUp() override {
    DorvekFixture::SetUp();
    Write("sysdata\\qydesj\\qydeglj.dpp", {"1002,企业推土机,台班,700,-1┊300,6,2"});
    Write("sysdata\\qydesj\\qydemc.dpp", {"一,土方工程", "10001,人工挖土方,100,m3"});
    Write("sysdata\\qydesj\\qydesm.dpp", {});
    Write("sysdata\\qydesj\\qydesj.dpp", {"10001,1,20.5,101,2,-1"});
    Write("sysdata\\qydesj\\qydezh.dpp", {});
  }
  // Types `code` into the first free row of quota 10001's data editor, then
  // a quantity beside it, and presses 确定.
  void TypeCode(frmdorvek& w, const std::string& code) {
    host_.OnModal("frmdexg", [&](ui::Form& f) {
      auto& d = static_cast<frmdexg&>(f);
      ui::Grid& g = d.VSFlexGrid1.grid;
      const int r = std::max(g.Row(), 0) + 1;
      d.Command6_Click();  // 增加行 below the current row
      Edit(g, r, 0, code);
      rowAfterCode = {g.TextMatrix(r, 0), g.TextMatrix(r, 1)};
      Edit(g, r, 4, "3");
      d.Command1_Click();
      if (d.IsLoaded()) d.Command2_Click();
    });
    w.SSTab1.SetTab(1);
    w.VSFlexGrid2.grid.SetRowCol(2, 1);
    w.m.CurrentRow = 2;
    w.OpenQuotaEditor();
  }
  static void Edit(ui::Grid& g, int r, int c, const std::string& text) {
    g.SetRowCol(r, c);
    ASSERT_TRUE(g.BeginEdit()) << r << "," << c;
    g.SetEditText(text);
    if (!g.EndEdit(true)) g.EndEdit(false);
  }
  std::vector<std::string> rowAfterCode;
};

TEST_F(UnreadableCodes, TheDataEditorRefusesEveryCodeThatIsNoResource) {
  frmdorvek& w = Start();
  OpenAll(w);
  for (const std::string& code : kNoResource) {
    SCOPED_TRACE(code);
    host_.ClearRecords();
    w.VSFlexGrid2.grid.SetTextMatrix(2, 7, "");
    TypeCode(w, code);
    ASSERT_FALSE(host_.Messages().empty());
    EXPECT_EQ(host_.Messages()[0].prompt, kNoCode);
    EXPECT_EQ(host_.Messages()[0].title, "问题提示");
    EXPECT_EQ(rowAfterCode, (std::vector<std::string>{"", ""})) << "the row is emptied";
    EXPECT_EQ(w.VSFlexGrid2.grid.TextMatrix(2, 7), "") << "nothing of it is kept";
  }
  // A resource's code, blanks around it aside, is taken as its number.
  host_.ClearRecords();
  TypeCode(w, " 203 ");
  EXPECT_TRUE(host_.Messages().empty()) << host_.Prompts().front();
  EXPECT_EQ(rowAfterCode, (std::vector<std::string>{"203", "中砂"}));
  const std::string modified = w.VSFlexGrid2.grid.TextMatrix(2, 7);
  EXPECT_NE(modified.find("203,3,"), std::string::npos) << modified;
  EXPECT_FALSE(quotabuilder::CheckQuotaData(w.m, modified)) << modified;
}

// Every other cell whose text 保存 writes as a code: a quota's data and its
// modification, a machine's composition, a combined quota; typed or pasted.
TEST_F(UnreadableCodes, EveryCellThatHoldsCodesRefusesOnesQelmoCannotRead) {
  struct Case {
    const char* name;
    int page, row, col;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"定额数据", 1, 2, 5, "20000,1,-1", "没有该工料机代号20000，请检查！"},
      {"定额数据", 1, 2, 5, "-3,1,101,1,-1", "没有该工料机代号-3，请检查！"},
      {"修改数据", 1, 2, 7, "1,2,-1,5,101,1,-1", "结束标记-1之后还有工料机数据，请改正后再试试。"},
      {"修改数据", 1, 2, 7, "1,2,12,1,-1", "没有该工料机代号12，请检查！"},
      {"修改数据", 1, 2, 7, "1,abc,-1", "工料机代号1的数量abc不是数值，请改正后再试试。"},
      {"修改数据", 1, 2, 7, "1,2", "200个字段内没有结束标记-1，请改正后再试试。"},
      {"机械数据", 0, 1002, 6, "300,20000,1", "没有该工料机代号20000，请检查！"},
      {"机械数据", 0, 1002, 6, "300,-1,2", "没有该工料机代号-1，请检查！"},
      {"机械数据", 0, 1002, 6, "abc,6,2", "不变费用abc不是数值，请改正后再试试。"},
      {"定额组合1", 2, 1, 3, "10001.5", "定额组合1不是定额号，请重新输入。"},
      {"定额组合1", 2, 1, 3, "1234567", "定额组合1不是定额号，请重新输入。"},
      {"定额组合1", 2, 1, 3, "1,0002", "定额组合1不是数值，请重新输入。"},
  };
  frmdorvek& w = Start();
  OpenAll(w);
  for (const Case& c : cases) {
    for (const bool paste : {false, true}) {
      if (paste && c.page == 2) continue;  // the combinations page has no cell clipboard
      SCOPED_TRACE(std::string(c.name) + " ← " + c.text + (paste ? " (pasted)" : ""));
      w.SSTab1.SetTab(c.page);
      ui::Grid& g = w.Grid(c.page);
      const std::string before = g.TextMatrix(c.row, c.col);
      host_.ClearRecords();
      g.SetRowCol(c.row, c.col);
      if (paste) {
        host_.SetClipboardText(c.text);
        w.PasteCell(g);
      } else {
        ASSERT_TRUE(g.BeginEdit());
        g.SetEditText(c.text);
        EXPECT_FALSE(g.EndEdit(true));
        EXPECT_TRUE(g.Editing()) << "the editor stays on the text";
        g.EndEdit(false);
      }
      ASSERT_EQ(host_.Messages().size(), 1u);
      EXPECT_EQ(host_.Messages()[0].prompt, c.message);
      EXPECT_EQ(g.TextMatrix(c.row, c.col), before);
    }
  }
  // What reads is taken.
  host_.ClearRecords();
  w.SSTab1.SetTab(1);
  host_.SetClipboardText("1,2,203,.5,-1");
  w.VSFlexGrid2.grid.SetRowCol(2, 7);
  w.PasteCell(w.VSFlexGrid2.grid);
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(w.VSFlexGrid2.grid.TextMatrix(2, 7), "1,2,203,.5,-1");
}

TEST_F(UnreadableCodes, TheCombinationDialogTakesAnEntryOrAQuotaNumber) {
  frmdorvek& w = Start();
  OpenAll(w);
  const struct {
    std::string typed;
    const char* message;  // empty: taken
  } cases[] = {{"10001,人工挖土方,100,m3", ""},
               {"10001", ""},
               {"", ""},
               {"abc", "组合定额1不是数值，请重新输入。"},
               {"1,0001", "组合定额1不是数值，请重新输入。"},
               {"10001.5", "组合定额1不是定额号，请重新输入。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    host_.ClearRecords();
    bool open = false;
    host_.OnModal("frmdezhc", [&](ui::Form& f) {
      auto& d = static_cast<frmdezhc&>(f);
      d.Combo1.SetText("10001");
      d.Combo2.SetText(c.typed);
      d.Command1_Click();
      open = d.IsLoaded();
      if (open) d.Command2_Click();
    });
    w.SSTab1.SetTab(2);
    w.m.CurrentRow = 1;
    w.OpenCombinationDialog();
    EXPECT_EQ(open, *c.message != '\0');
    if (*c.message) {
      ASSERT_EQ(host_.Messages().size(), 1u);
      EXPECT_EQ(host_.Messages()[0].prompt, c.message);
    } else {
      EXPECT_TRUE(host_.Messages().empty()) << host_.Prompts().front();
    }
  }
}

// A library that already holds such a code (an older dorvek's, an edited
// file's) opens as it is, but is not saved again: qelmo would cost the quota
// at nothing there. Mended, it saves.
TEST_F(UnreadableCodes, ALibraryHoldingOneIsNotSavedUntilMended) {
  Write("sysdata\\qydesj\\qydemc.dpp",
        {"一,土方工程", "10001,人工挖土方,100,m3", "10002,机械挖土,100,m3"});
  Write("sysdata\\qydesj\\qydesj.dpp", {"10001,1,20.5,-1", "10002,20000,1,1,3,-1"});
  Write("sysdata\\qydesj\\qydeglj.dpp", {"1002,企业推土机,台班,700,-1┊300,-3,2"});
  const std::string data = Bytes("sysdata\\qydesj\\qydesj.dpp");
  const std::string resources = Bytes("sysdata\\qydesj\\qydeglj.dpp");
  host_.AnswerUnqueuedWithFirstButton(true);
  frmdorvek& w = Start();
  OpenAll(w);

  w.SSTab1.SetTab(1);
  host_.ClearRecords();
  w.subbcwj();
  ASSERT_FALSE(host_.Messages().empty());
  EXPECT_EQ(host_.Prompts().back(),
            "定额10002的数据中没有该工料机代号20000，请检查！\r\n\r\n企业定额数据没有保存。");
  EXPECT_EQ(Bytes("sysdata\\qydesj\\qydesj.dpp"), data);
  EXPECT_EQ(w.VSFlexGrid2.grid.CellForeColor(3, 1), 255);
  EXPECT_EQ(w.VSFlexGrid2.grid.Row(), 3);

  w.SSTab1.SetTab(0);
  host_.ClearRecords();
  w.subbcwj();
  EXPECT_EQ(
      host_.Prompts().back(),
      "工料机1002的机械数据中没有该工料机代号-3，请检查！\r\n\r\n企业定额的工料机数据没有保存。");
  EXPECT_EQ(Bytes("sysdata\\qydesj\\qydeglj.dpp"), resources);

  // Mended in the cells, both pages save what qelmo reads.
  w.VSFlexGrid1.grid.SetTextMatrix(1002, 6, "300,6,2");
  w.subbcwj();
  EXPECT_EQ(host_.Prompts().back(), "企业定额的工料机数据已经保存，可以立即使用。");
  w.SSTab1.SetTab(1);
  w.VSFlexGrid2.grid.SetTextMatrix(3, 7, "1,3,-1");
  w.subbcwj();
  EXPECT_EQ(host_.Prompts().back(), "企业定额的各种数据已经保存，可以立即使用。");
  EXPECT_EQ(Read("sysdata\\qydesj\\qydesj.dpp"),
            (std::vector<std::string>{"10001,1,20.5,-1", "10002,1,3,-1"}));
}

}  // namespace
