#include "report/report_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "report/page_setup.h"

namespace {

std::vector<int> IdsOf(const std::vector<std::string>& titles) {
  std::vector<int> ids;
  for (const auto& t : titles) ids.push_back(report::ReportIdOfTitle(t));
  return ids;
}

TEST(ReportCatalogue, ListsOfEachProjectKind) {
  EXPECT_EQ(IdsOf(report::ReportList(1)),
            (std::vector<int>{15, 1,  5,  6,  8,  17, 9,  10, 14, 2,  3,  4,  7,  11, 12,
                              13, 16, 23, 24, 25, 31, 40, 47, 48, 49, 52, 53, 54, 60}));
  EXPECT_EQ(IdsOf(report::ReportList(3)),
            (std::vector<int>{1,  5,  8,  2,  3,  4,  7,  11, 12, 13, 16, 21, 22,
                              23, 24, 25, 26, 27, 28, 29, 30, 44, 45, 46, 31, 32,
                              40, 41, 42, 43, 47, 48, 49, 51, 52, 53, 54, 60}));
  std::set<std::string> titles;
  for (const auto& e : report::ReportCatalogue()) titles.insert(e.title);
  EXPECT_EQ(titles.size(), 44u);
}

TEST(ReportCatalogue, TitlesMatchExactly) {
  EXPECT_EQ(report::ReportIdOfTitle("03表  建筑安装工程费计算表"), 3);
  EXPECT_EQ(report::ReportIdOfTitle("03表  建筑安装工程费计算表 "), report::kNoReport);
  EXPECT_EQ(report::ReportIdOfTitle("03表 建筑安装工程费计算表"), report::kNoReport);
  EXPECT_EQ(report::ReportIdOfTitle(""), report::kNoReport);
}

TEST(ReportCatalogue, SlotsAndItemReports) {
  const auto* twelve = report::FindReport(12);
  ASSERT_NE(twelve, nullptr);
  EXPECT_EQ(twelve->layout, "ylb12");
  EXPECT_EQ(twelve->continuation, "ylb121");
  EXPECT_EQ(twelve->items, report::ItemList::Combo9);
  EXPECT_EQ(report::FindReport(23)->items, report::ItemList::Combo3);
  EXPECT_EQ(report::FindReport(14)->paper, report::PaperStep::A4FixedMargins14);
  EXPECT_EQ(report::FindReport(18), nullptr);
  for (int id : {12, 23, 28, 41, 42, 43, 52}) EXPECT_TRUE(report::HasSubPages(id)) << id;
  EXPECT_FALSE(report::HasSubPages(27));
  struct Case {
    int id;
    const char* exporter;
  } cases[] = {{1, "dexcel20"},
               {12, "dexcel12"},
               {17, "dexcel20"},
               {27, "dexcel27"},
               {21, "dexcel80"},
               {60, "dexcel80"},
               {report::kNoReport, "dexcel80"}};
  for (const Case& c : cases) EXPECT_EQ(report::ExporterOf(c.id), c.exporter) << c.id;
}

TEST(ReportCatalogue, VariantsAndTheLayoutsOfReport21) {
  EXPECT_EQ(report::ReportVariantList(60).size(), 5u);
  EXPECT_TRUE(report::ReportVariantList(3).empty());
  EXPECT_EQ(report::Report21Layout("  0   默认工程量清单 "), "ylbg212");
  EXPECT_EQ(report::Report21Layout("6   变体工程量清单(1页)"), "ylbg216");
  EXPECT_EQ(report::Report21Layout("7   变体工程量清单"), "");
}

TEST(PageSetup, MarginRules) {
  using report::PaperChoice;
  struct Case {
    const char* typed;
    PaperChoice paper;
    bool leftRight;
    const char* margin;
    const char* other;
  } cases[] = {
      {"1300", PaperChoice::A4, false, "1200", "200"},
      {"abc", PaperChoice::A4, false, "200", "1200"},
      {"", PaperChoice::A4, false, "200", "1200"},
      {"1000", PaperChoice::A4, true, "1000", "640"},
      {"2300", PaperChoice::A3, true, "2170", "200"},
      {"900.5", PaperChoice::A4, false, "900.5", "499.5"},
      {"50", PaperChoice::None, false, "200", "old"},
  };
  for (const Case& c : cases) {
    auto [margin, other] = report::RuleMargin(c.typed, "old", c.paper, c.leftRight);
    EXPECT_EQ(margin, c.margin) << c.typed;
    EXPECT_EQ(other, c.other) << c.typed;
  }
}

TEST(PageSetup, SheetBoxes) {
  EXPECT_EQ(report::SheetCountOfCaption("共 12 页"), 12);
  EXPECT_THROW(report::SheetCountOfCaption("共"), std::runtime_error);
  struct Case {
    const char* typed;
    const char* first;
  } firsts[] = {{"3.7", "3"}, {"9", "5"}, {"-2", "1"}, {"abc", "1"}, {"12", "5"}};
  for (const Case& c : firsts) EXPECT_EQ(report::RuleFirstSheet(c.typed, 5), c.first) << c.typed;
  EXPECT_EQ(report::RuleLastSheet("2", 4, 5), "4");
  EXPECT_EQ(report::RuleLastSheet("", 1, 5), "1");
  EXPECT_EQ(report::RuleLastSheet("8", 1, 5), "5");
}

}  // namespace
