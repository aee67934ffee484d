// Quotas whose data line qelmo cannot read as it is written (a code beyond
// the tables, -3, a leading -1 with pairs behind it, 1e999, a text), in the
// enterprise, supplementary and budget libraries of a program folder of the
// test's own: every place that shows, chooses or costs a quota names it by
// library and number, and nothing prices it at nothing in silence.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../sheet/sheet_edit_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "quota/frmdezntz.h"
#include "quota/frmgcxm.h"
#include "quota/synthesizer_handoff.h"
#include "report/report_kit.h"

namespace {

using namespace MainSheet;

struct Bad {
  const char* browser;  // the library's name in the browser and the messages
  const char* source;   // a quota row's library text
  const char* nameLine;
  const char* dataLine;
  const char* fault;
};

const Bad kBad[] = {
    {"企业定额", "企业", "10091,坏代号 两万,100,m3", "10091,1,0.6,20000,1,-1",
     "工料机代号20000不是1～10010之间的整数"},
    {"企业定额", "企业", "10092,坏代号 负三,100,m3", "10092,-3,1,1,0.6,-1",
     "工料机代号-3不是1～10010之间的整数"},
    {"企业定额", "企业", "10093,坏代号 负一,100,m3", "10093,-1,5,1,0.6,-1",
     "结束标记-1之后还有工料机数据"},
    {"企业定额", "企业", "10094,坏代号 溢出,100,m3", "10094,1,0.6,1e999,1,-1",
     "工料机代号1e999不是1～10010之间的整数"},
    {"企业定额", "企业", "10095,坏代号 文字,100,m3", "10095,abc,1,1,0.6,-1",
     "工料机代号abc不是1～10010之间的整数"},
    {"补充定额", "补充", "100091,补充坏数量,100,m3", "100091,3,abc,-1",
     "工料机代号3的数量abc不是数值"},
    {"补充定额", "补充", "100092,补充负一在中,100,m3", "100092,3,1,-1,5,4,1,-1",
     "结束标记-1之后还有工料机数据"},
};

std::string Named(const Bad& b) {
  return std::string(b.browser) + std::to_string(static_cast<long>(vb::Val(b.nameLine))) +
         "的数据不能读取：" + b.fault + "。";
}

class UnreadableQuota : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    namespace fs = std::filesystem;
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const Bad& b : kBad) {
      const bool enterprise = std::string(b.source) == "企业";
      Append(enterprise ? "sysdata\\qydesj\\qydemc.dpp" : "sysdata\\bchde\\bcdemc.dpp", b.nameLine);
      Append(enterprise ? "sysdata\\qydesj\\qydesj.dpp" : "sysdata\\bchde\\bcdesj.dpp", b.dataLine);
    }
    app().Libraries().SetFolder(home_);
    ASSERT_TRUE(Drglj(app()));
    NewProject(1);
    host_.ClearRecords();
  }
  void Append(std::string_view file, const std::string& line) {
    std::vector<std::string> lines = Read(file);
    lines.push_back(line);
    Write(file, lines);
  }
  // A row of the quota as the browser inserts it, with a quantity to cost.
  int RowOf(const Bad& b) {
    const int r = NewRow();
    Set(r, QuotaNo, std::to_string(static_cast<long>(vb::Val(b.nameLine))));
    Set(r, Name, "  坏定额");
    Set(r, Unit, "m3");
    Set(r, QuotaQuantity, "100");
    Set(r, Quantity, "10");
    Set(r, QuotaSource, b.source);
    app().pub.ResourcesScreened = 0;
    host_.ClearRecords();
    return r;
  }
  frmgcxm& Browser(int mode, const Bad& b) {
    app().pub.AddQuotaMode = static_cast<int16_t>(mode);
    frmgcxm& w = app().Frmgcxm();
    host_.Load(w);
    w.Combo1.SetText(b.browser);
    w.List2.Clear();
    w.List2.AddItem(b.nameLine);
    host_.ClearRecords();
    return w;
  }
  void ExpectOneMessage(const std::string& prompt) {
    ASSERT_EQ(host_.Messages().size(), 1u) << (host_.Messages().empty() ? "" : host_.Prompts()[1]);
    EXPECT_EQ(host_.Messages()[0].prompt, prompt);
    EXPECT_EQ(host_.Messages()[0].title, "问题提示");
  }
};

TEST_F(UnreadableQuota, TheBrowserNamesItAndAddsOrReplacesNothing) {
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.dataLine);
    frmgcxm& shown = Browser(1, b);
    shown.List2.SetListIndex(0);  // 定额浏览: the composition is shown
    ExpectOneMessage(Named(b));

    frmgcxm& adding = Browser(0, b);
    adding.List3.Clear();
    adding.List2.SetListIndex(0);
    host_.ClearRecords();
    adding.List2_DblClick();  // 添加定额: picked
    ExpectOneMessage(Named(b) + "\r\n\r\n不能选用本定额，请在定额库中改正后再试试。");
    EXPECT_EQ(adding.List3.ListCount(), 0);

    const int r = QuotaRow("12003");
    const std::string before = Cell(r, QuotaNo);
    frmgcxm& replacing = Browser(2, b);
    app().pub.CurrentRow = static_cast<int16_t>(r);
    replacing.List2.SetListIndex(0);
    host_.ClearRecords();
    replacing.Command2_Click();  // 选定: the row's quota replaced
    ExpectOneMessage(Named(b) + "\r\n\r\n不能选用本定额，请在定额库中改正后再试试。");
    EXPECT_EQ(Cell(r, QuotaNo), before);
    host_.Unload(replacing);
  }
}

TEST_F(UnreadableQuota, TypingItsNumberKeepsTheRowsQuota) {
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.dataLine);
    const int r = NewRow();
    Set(r, QuotaSource, b.source);
    host_.ClearRecords();
    Type(r, QuotaNo, std::to_string(static_cast<long>(vb::Val(b.nameLine))));
    ExpectOneMessage(Named(b) + "\r\n\r\n现在更改为替换前的定额号。");
    EXPECT_EQ(Cell(r, QuotaNo), "");
    EXPECT_EQ(vb::Trim(Cell(r, Name)), "");
  }
}

TEST_F(UnreadableQuota, TheAdjustmentDialogNamesItAndDoesNotOpen) {
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.dataLine);
    const int r = RowOf(b);
    sheet().SetRowCol(r, Name);
    host_.OnModal("frmdetz", [&](ui::Form&) { ADD_FAILURE() << "the dialog opened"; });
    main().cddetz_Click();
    ExpectOneMessage(Named(b) + "\r\n\r\n请在定额库中改正后再试试。");
    EXPECT_EQ(Cell(r, AdjustState), "");
  }
}

// F5 names the quota and its row wherever it meets it, in the screening or,
// the resources screened already, in the costing, and the run is not taken
// for a finished one: no amount is written for the row.
TEST_F(UnreadableQuota, F5NamesTheQuotaAndItsRowAndDoesNotFinish) {
  for (const Bad& b : kBad) {
    for (const bool screened : {false, true}) {
      SCOPED_TRACE(std::string(b.dataLine) + (screened ? " (screened)" : ""));
      NewProject(1);
      const int r = RowOf(b);
      if (screened) {
        Set(r, QuotaData, b.dataLine);
        app().pub.ResourcesScreened = 1;
      }
      host_.ClearRecords();
      main().Gcxmjs();
      ExpectOneMessage("定额数据出错,定额号为\r\n" + std::string(b.browser) +
                       std::to_string(static_cast<long>(vb::Val(b.nameLine))) + "\r\n第" +
                       vb::Str(r) + "行：" + b.fault + "\r\n请改正定额数据后再试试");
      EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "计算未完成");
      EXPECT_EQ(Cell(r, Amount), "");
    }
  }
}

// F5 and the reports check each composition text once in a run, yet every
// row as it reads its text: a row's own composition (adjusted) from its
// first field, a library row's behind the quota number. Here both rows hold
// 12003's library line, which reads behind the number and not from its
// start; whichever row comes first, the adjusted one is named and the other
// costed. A text mended before the next F5 is read anew.
TEST_F(UnreadableQuota, EachRowIsCheckedAsItReadsItsComposition) {
  const std::string line = "12003,1,2,2,40.3,9998,3,-1,713.96";
  const auto named = [](int r) {
    return "定额数据出错,定额号为\r\n建预定额12003\r\n第" + vb::Str(r) +
           "行：工料机代号12003不是1～10010之间的整数\r\n请改正定额数据后再试试";
  };
  for (const bool adjustedFirst : {false, true}) {
    SCOPED_TRACE(adjustedFirst ? "the adjusted row first" : "the library row first");
    NewProject(1);
    QuotaRow("12003");
    const int first = QuotaRow("12003");  // above the one before
    const int second = first + 1;
    for (const int r : {first, second}) Set(r, Quantity, "10");
    host_.AnswerUnqueuedWithFirstButton(true);
    main().Gcxmjs();
    host_.AnswerUnqueuedWithFirstButton(false);
    for (const int r : {first, second}) {
      ASSERT_EQ(Cell(r, QuotaData), line);
      ASSERT_NE(Cell(r, Amount), "");
    }
    const int adjusted = adjustedFirst ? first : second;
    const int library = adjustedFirst ? second : first;
    Set(adjusted, AdjustState, "1");
    for (const bool screened : {true, false}) {
      app().pub.ResourcesScreened = screened ? 1 : 0;
      host_.ClearRecords();
      main().Gcxmjs();
      ExpectOneMessage(named(adjusted));
      EXPECT_EQ(Cell(adjusted, Amount), "");
    }

    host_.ClearRecords();
    report::QuotaRowCosting costing(app());
    EXPECT_TRUE(costing.Cost(first) == (first == library));
    EXPECT_TRUE(costing.Cost(second) == (second == library));
    ExpectOneMessage(named(adjusted));

    Set(adjusted, QuotaData, line.substr(line.find(',') + 1));
    app().pub.ResourcesScreened = 1;
    host_.ClearRecords();
    host_.AnswerUnqueuedWithFirstButton(true);
    main().Gcxmjs();
    host_.AnswerUnqueuedWithFirstButton(false);
    for (const auto& m : host_.Messages()) EXPECT_NE(m.buttons, ui::MsgButtons::OK) << m.prompt;
    EXPECT_NE(Cell(adjusted, Amount), "");
  }
}

// A report that costs a row again, and the row's information beside the
// sheet, name it too: the report with a message, the panel in its text.
TEST_F(UnreadableQuota, ARecostingReportAndTheRowPanelNameIt) {
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.dataLine);
    NewProject(1);
    const int r = RowOf(b);
    Set(r, QuotaData, b.dataLine);
    EXPECT_FALSE(report::CostQuotaRow(app(), r));
    ExpectOneMessage("定额数据出错,定额号为\r\n" + std::string(b.browser) +
                     std::to_string(static_cast<long>(vb::Val(b.nameLine))) + "\r\n第" +
                     vb::Str(r) + "行：" + b.fault + "\r\n请改正定额数据后再试试");

    host_.ClearRecords();
    sheet().SetRowCol(r, QuotaNo);
    main().ShowRowInformation();
    EXPECT_TRUE(host_.Messages().empty()) << host_.Prompts().front();
    EXPECT_NE(main().Text1.Text().find(Named(b)), std::string::npos) << main().Text1.Text();
  }
}

// The synthesizer reads budget quotas: one it cannot read is named when it
// loads, and 确定 inserts nothing.
TEST_F(UnreadableQuota, TheSynthesizerNamesItAndInsertsNothing) {
  Append("sysdata\\ysjzde\\ysjzmc.dpp", "19091,预算坏代号,100,m3");
  Append("sysdata\\ysjzde\\ysjzsj.dpp", "19091,1,0.6,-3,1,-1");
  Write("sysdata\\ysjzde\\yszntz.dpp", {"19091,1"});
  app().Libraries().SetFolder(home_);
  const int anchor = NewRow();
  sheet().SetRowCol(anchor, Name);
  const int rows = sheet().Rows();
  host_.ClearRecords();
  bool shown = false;
  host_.OnModal("frmdezntz", [&](ui::Form& f) {
    shown = true;
    auto& d = static_cast<frmdezntz&>(f);
    ExpectOneMessage(
        "建预定额19091的数据不能读取：工料机代号-3不是1～10010之间的整数。"
        "\r\n\r\n请在定额库中改正后再试试。");
    host_.ClearRecords();
    d.Text5.SetText("10");
    d.Command2_Click();
    ExpectOneMessage("建预定额19091的数据不能读取，不能进行综合调整，请在定额库中改正后再试试。");
    if (d.IsLoaded()) host_.Unload(d);
  });
  EXPECT_TRUE(quota::HandToSynthesizer(app(), "19091,预算坏代号,100,m3", 9000));
  EXPECT_TRUE(shown);
  EXPECT_EQ(sheet().Rows(), rows);
}

}  // namespace
