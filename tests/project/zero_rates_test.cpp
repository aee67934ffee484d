// A new project's fee categories carry no rates until the user enters them.
// F5 names the categories its quota rows carry without rates, as it names
// resources without prices, in every kind of project however it was made,
// and No takes the user to the fee-rate window first.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../sheet/sheet_edit_fixture.h"
#include "common/mainsheet.h"
#include "items/frmfljs.h"
#include "items/frmgclqd.h"
#include "platform/vb.h"
#include "project/calc_driver.h"
#include "project/resource_catalogue.h"

namespace {

namespace fs = std::filesystem;
namespace S = MainSheet;
using ui::MsgAnswer;

constexpr const char* kAsked = "种工程类别未输入费率";

class ZeroRates : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
  }

  int RowOf(long id) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, S::RowId)) == id) return r;
    ADD_FAILURE() << "no row " << id;
    return 1;
  }
  // 自动取费 for every quota row, as the user answers 否.
  void AutoFee() {
    host_.QueueAnswer(MsgAnswer::No);
    main().zdfxqf_Click();
  }
  // The used resources screened and their missing prices let be, so that
  // F5 asks about the fee rates alone.
  void Screen() {
    host_.AnswerUnqueuedWithFirstButton(true);
    calc::CheckScreeningAndPrices(app());
    host_.AnswerUnqueuedWithFirstButton(false);
    host_.ClearRecords();
    main().Windows.ClearLog();
  }
  // F5 with the fee question answered `answer` (否 must be asked for); the
  // fee questions asked.
  std::vector<std::string> F5(MsgAnswer answer) {
    host_.ClearRecords();
    if (answer == MsgAnswer::No)
      host_.QueueAnswer(answer);
    else
      host_.AnswerUnqueuedWithFirstButton(true);
    main().Gcxmjs();
    host_.AnswerUnqueuedWithFirstButton(false);
    EXPECT_TRUE(host_.ScriptUsedUp());
    std::vector<std::string> asked;
    for (const auto& m : host_.Messages())
      if (m.prompt.find(kAsked) != std::string::npos) asked.push_back(m.prompt);
    return asked;
  }
  // The question for the categories the quota rows carry, by number.
  std::string QuestionForRows() {
    std::set<int> numbers;
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, S::QuotaNo)) >= 10000 && vb::Val(Cell(r, S::FeeCategory)) >= 1)
        numbers.insert(static_cast<int>(vb::Val(Cell(r, S::FeeCategory))));
    std::vector<std::string> names;
    for (int n : numbers) names.push_back(app().pub.FeeCategoryNames[n]);
    return calc::ZeroRateQuestion(names);
  }
};

TEST(ZeroRateQuestion, NamesEachCategoryOnALineOfItsOwn) {
  EXPECT_EQ(calc::ZeroRateQuestion({}), "");
  EXPECT_EQ(calc::ZeroRateQuestion({"1  土方工程", "4  混凝土工程"}),
            "共有2种工程类别未输入费率，措施费、现场经费和间接费将按零值计算：\r\n"
            "    1  土方工程\r\n    4  混凝土工程\r\n\r\n按是继续计算、否则输入费率后计算。");
}

// Budget, bill and free table, made new, from the bill's template and by
// import: a new project's rates are 0, and F5 says so once for the
// categories its quota rows carry, until a category it has not named joins
// them; 否 opens the fee-rate window each time it asks.
TEST_F(ZeroRates, EveryNewProjectIsAskedAboutItsCategoriesWithoutRates) {
  struct Way {
    const char* what;
    std::function<void()> make;
  };
  const Way ways[] = {
      {"新建预算",
       [&] {
         NewProject(1);
         Type(NewRow(2), S::QuotaNo, "11001");
       }},
      {"新建清单",
       [&] {
         NewProject(3);
         Type(NewRow(RowOf(20)), S::QuotaNo, "11001");
       }},
      {"自由表",
       [&] {
         NewProject(88);
         Type(1, S::QuotaNo, "11001");
       }},
      {"清单范本",
       [&] {
         NewProject(3);
         const int chapter = RowOf(20);
         sheet().SetRow(chapter);
         app().pub.CurrentRow = static_cast<int16_t>(chapter);
         host_.OnModal("frmgclqd", [](ui::Form& f) {
           auto& picker = static_cast<frmgclqd&>(f);
           picker.List2.AddItem("101 土方开挖 m3");
           picker.List2.AddItem("(1) 一般土方开挖 m3");
           picker.Command1_Click();
         });
         main().cdtjx_Click();
         Type(NewRow(chapter + 2), S::QuotaNo, "11001");
       }},
      {"导入",
       [&] {
         NewProject(3);
         host_.QueueOpenFile(
             (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例清单格式2.txt").string());
         main().menuqdgs2.Click();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    host_.ClearRecords();
    way.make();
    ASSERT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
    for (int c = 1; c <= 7; ++c)
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(app().pub.FeeRateTable(c, k), 0);
    AutoFee();
    Screen();
    const std::string question = QuestionForRows();
    ASSERT_FALSE(question.empty());

    EXPECT_EQ(F5(MsgAnswer::No), std::vector<std::string>{question});
    EXPECT_NE(main().Windows.Last("frmfljs"), nullptr) << "否 shows the fee rates";
    EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "计算完成");
    EXPECT_EQ(app().pub.TotalMeasures, 0);
    EXPECT_EQ(F5(MsgAnswer::Yes), std::vector<std::string>{question}) << "否 accepted nothing";
    EXPECT_TRUE(F5(MsgAnswer::Yes).empty()) << "asked again after 是";

    // A category without rates that was not named joins them: asked again.
    int unused = 1;
    while (unused <= 7 && question.find(app().pub.FeeCategoryNames[unused]) != std::string::npos)
      ++unused;
    ASSERT_LE(unused, 7);
    for (int r = 1; r < sheet().Rows(); ++r) {
      if (vb::Val(Cell(r, S::QuotaNo)) < 10000) continue;
      sheet().SetTextMatrix(r, S::FeeCategory, app().pub.FeeCategoryNames[unused]);
      break;
    }
    const std::string wider = QuestionForRows();
    EXPECT_NE(wider.find(app().pub.FeeCategoryNames[unused]), std::string::npos);
    EXPECT_EQ(F5(MsgAnswer::Yes), std::vector<std::string>{wider});
  }
}

// 否, then rates chosen in the fee-rate window: the same run charges them.
TEST_F(ZeroRates, RatesEnteredAfterNoAreChargedByTheSameRun) {
  const int r = NewRow(2);
  Type(r, S::QuotaNo, "11001");
  AutoFee();
  Screen();
  host_.OnModal("frmfljs", [](ui::Form& f) {
    auto& rates = static_cast<frmfljs&>(f);
    ASSERT_GT(rates.Combo2.ListCount(), 0);
    rates.Combo2.SetListIndex(0);
    rates.Combo2_Click();
    rates.Command1_Click();
  });
  EXPECT_EQ(F5(MsgAnswer::No).size(), 1u);
  EXPECT_GT(vb::Val(Cell(r, S::MeasureRate)), 0);
  EXPECT_GT(app().pub.TotalMeasures, 0);
  EXPECT_GT(app().pub.TotalIndirect, 0);
  EXPECT_TRUE(F5(MsgAnswer::Yes).empty());
  // Category 0 and a row without a category charge no fees on purpose.
  for (const char* none : {"0  不计综合费率", ""}) {
    sheet().SetTextMatrix(r, S::FeeCategory, none);
    for (int c : {S::MeasureRate, S::SiteRate, S::IndirectRate}) sheet().SetTextMatrix(r, c, "");
    EXPECT_TRUE(calc::ZeroRateCategories(app()).empty()) << none;
  }
}

}  // namespace
