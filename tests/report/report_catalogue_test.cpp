#include "report/report_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/grid.h"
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

// The rows of a sheet and of an item's sub-pages: one pair gives the count,
// the page indicator and the window.
TEST(ReportCatalogue, SheetRowsCountPlaceAndWindowTheRows) {
  struct Case {
    const char* what;
    report::SheetRows rule;
    int rows, sheets;
    int sheet, first, last;  // a window
  } cases[] = {
      {"03表: 32 body rows, one sheet", {1, 32}, 33, 1, 1, 1, 32},
      {"03表: 33 body rows, two sheets", {1, 32}, 34, 2, 2, 33, 33},
      {"header rows alone: no sheet", {1, 32}, 1, 0, 1, 1, 0},
      {"12表 item of 36 rows", {2, 34}, 36, 1, 1, 2, 35},
      {"12表 item of 70 rows", {2, 34}, 70, 2, 2, 36, 69},
      {"12表 item of 71 rows: row 70 alone", {2, 34}, 71, 3, 3, 70, 70},
      {"附03 item of 74 rows", {6, 34}, 74, 2, 2, 40, 73},
      {"附08 item of 40 rows", {2, 32}, 40, 2, 2, 34, 39},
      {"附22 item of 67 rows: no empty third", {1, 34}, 67, 2, 2, 35, 66},
      {"附11: 29 categories", {1, 29}, 30, 1, 1, 1, 29},
      {"附11: 30 categories", {1, 29}, 31, 2, 2, 30, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rule.Sheets(c.rows), c.sheets) << c.what;
    EXPECT_EQ(c.rule.Window(c.sheet, c.rows), std::make_pair(c.first, c.last)) << c.what;
    if (c.last >= c.first) {
      EXPECT_EQ(c.rule.SheetOf(c.first), c.sheet) << c.what;
      EXPECT_EQ(c.rule.SheetOf(c.last), c.sheet) << c.what;
    }
  }
  EXPECT_EQ(report::SheetsOf(3, 1), 1) << "the window's count is at least 1";
  EXPECT_EQ(report::SheetsOf(31, 31), 2);
  EXPECT_EQ(report::SheetsOf(4, 100), 0) << "04表 has no row rule";
}

TEST(ReportCatalogue, PageIndicatorRules) {
  ui::Grid g;
  g.SetRows(60);
  g.SetCols(40);
  g.SetTextMatrix(20, 7, "3000");
  g.SetTextMatrix(21, 7, "2");
  struct Case {
    int id, row, col;
    bool click;
    const char* variant;
    int sheet;
  } cases[] = {
      {3, 32, 1, false, "", 1},
      {3, 33, 1, false, "", 2},
      {1, 28, 1, false, "", 1},
      {1, 29, 1, false, "", 2},
      {1, 56, 1, false, "", 3},
      {11, 32, 1, false, "", 1},
      {11, 33, 1, false, "", 2},
      {31, 29, 1, false, "", 1},
      {31, 30, 1, false, "", 2},
      {21, 20, 1, false, "0   默认工程量清单", 3},
      {21, 21, 1, false, "0   默认工程量清单", 2},
      {21, 32, 1, false, "5   变体工程量清单(一页)", 2},
      {10, 40, 25, true, "", 4},
      {10, 40, 25, false, "", 2},
      {22, 40, 1, false, "", 0},
      {12, 40, 1, false, "", 0},
  };
  for (const Case& c : cases) {
    const int sheet =
        report::SheetOfCell(c.id, report::CellPlace{g, c.row, c.col, c.click, c.variant});
    EXPECT_EQ(sheet, c.sheet) << "id " << c.id << " row " << c.row;
  }
}

// Every name the report modules are to register, once each.
TEST(ReportCatalogue, ProceduresToRegister) {
  using K = report::ProcedureName::Kind;
  const auto names = report::CatalogueProcedures();
  auto has = [&](K kind, const char* name) {
    return std::find(names.begin(), names.end(), report::ProcedureName{kind, name}) != names.end();
  };
  for (const char* b :
       {"xd03bg", "Xd54bg", "xd12bg1", "Combo8_Change", "bg23sz", "bg23px", "b1ydbh"})
    EXPECT_TRUE(has(K::Builder, b)) << b;
  for (const char* l : {"ylb3", "ylb121", "ylbg212", "ylbg216", "YLbg54", "ylbg303"})
    EXPECT_TRUE(has(K::Layout, l)) << l;
  for (const char* e : {"dexcel20", "dexcel12", "dexcel80", "dexcel52"})
    EXPECT_TRUE(has(K::Exporter, e)) << e;
  EXPECT_FALSE(has(K::Builder, "Combo8.Change"));
  std::set<std::pair<int, std::string>> unique;
  for (const auto& n : names) unique.insert({n.kind, n.name});
  EXPECT_EQ(unique.size(), names.size());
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
