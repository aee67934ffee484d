// 到Excel of the unit price table and the item reports: the page question,
// a sheet per page with the item list stepped to each, and each report's
// heading block, box and figures.

#include <gtest/gtest.h>

#include <sstream>

#include "export_fixture.h"
#include "report/report_catalogue.h"

namespace {

// The analysis of item k in `rows` table rows: headings, the item's own
// line, then analysis lines.
Rows ItemRows(int k, int rows, int cols = 7) {
  Rows t;
  std::vector<std::string> head;
  for (int c = 0; c < cols; ++c) head.push_back("标题" + std::to_string(c));
  t.push_back(head);
  std::vector<std::string> item = {
      "10" + std::to_string(k), "细目" + std::to_string(k), "m3", "12.5", "3.40", "42.50", "备注"};
  for (int c = 7; c < cols; ++c) item.push_back(std::to_string(c) + ".00");
  t.push_back(item);
  for (int r = 2; r < rows; ++r)
    t.push_back(
        {std::to_string(1000 + r), "工料" + std::to_string(r), "kg", "1.5", "2.00", "3.00"});
  return t;
}

struct Report {
  int id;
  const char* exporter;
};
const Report kItemReports[] = {{23, "dexcel23"}, {27, "dexcel27"}, {28, "dexcel28"},
                               {52, "dexcel52"}, {41, "dexcel41"}, {42, "dexcel42"},
                               {43, "dexcel43"}};

class ItemExports : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    app().pub.ResourceName[1001] = "水泥";
    app().pub.ResourceUnit[1001] = "t";
  }

  // The report `id` with `count` items, page `shown` built; each rebuild
  // fills the table from `rowsOf(item)`, and item `failing` does not build.
  void Prepare(frmdywj& w, int id, int count, int shown) {
    app().pub.CurrentReportId = static_cast<int16_t>(id);
    const report::ReportEntry* e = report::FindReport(id);
    ui::ComboBox& list = id == 23 ? w.Combo3 : id == 27 ? w.Combo8 : w.Combo9;
    const int perPage = id == 23 ? 2 : 1;
    auto build = [this, &w, &list, id](frmdywj&) {
      int k = 0;
      while (k < list.ListCount() && list.List(k) != list.Text()) ++k;
      const int item = id == 23 ? k / 2 : k;
      ++rebuilds;
      if (item == failing) return false;
      const Rows rows = rowsOf(item);
      Fill(w, rows, static_cast<int>(rows[0].size()));
      app().pub.ReportPaging[0] = static_cast<int16_t>(item + 1);
      w.Label4.SetCaption("说明" + std::to_string(item));
      return true;
    };
    app().ReportProcs().SetBuilder(id == 23 ? "bg23px" : e->itemBuilder, build);
    list.Clear();
    for (int i = 0; i < count * perPage; ++i)
      list.AddItem(id == 52 ? std::to_string(1001 + i) + "、  水泥" : "项" + std::to_string(i));
    const Rows rows = rowsOf(shown - 1);
    Fill(w, rows, static_cast<int>(rows[0].size()));
    list.SetText(list.List((shown - 1) * perPage));
    app().pub.ReportPaging[0] = static_cast<int16_t>(shown);
    app().pub.ReportPaging[1] = static_cast<int16_t>(count);
    rebuilds = 0;
  }

  std::function<Rows(int)> rowsOf = [](int k) { return ItemRows(k, 8); };
  int failing = -1;
  int rebuilds = 0;
};

// Cells that hold a value, and the sheet settings; style-only cells left out.
std::string ValuesOnly(const std::string& dump) {
  std::istringstream in(dump);
  std::string line, out;
  while (std::getline(in, line)) {
    const bool cell = line.size() > 2 && line[2] >= 'A' && line[2] <= 'Z' &&
                      line.find(" fmt=") != std::string::npos;
    if (cell && line.find(":") > line.find(" fmt=")) continue;
    out += line + "\n";
  }
  return out;
}

TEST_F(ItemExports, EachPageAsTheGoldenSheetsShowIt) {
  Books shown, all;
  WithWindow([&](frmdywj& w) {
    for (const Report& r : kItemReports) {
      rowsOf = [&r](int k) { return ItemRows(k, 8, r.id == 27 ? 13 : 7); };
      Prepare(w, r.id, 3, 2);
      host_.QueueAnswer(ui::MsgAnswer::Yes);
      auto book = std::make_unique<xls::Workbook>();
      EXPECT_TRUE(Export(w, r.id, r.exporter, *book)) << r.id;
      EXPECT_EQ(rebuilds, 0) << r.id;
      shown.emplace_back(std::string(r.exporter) + " sheet 2", std::move(book));

      Prepare(w, r.id, 3, 2);
      host_.QueueAnswer(ui::MsgAnswer::No);
      book = std::make_unique<xls::Workbook>();
      EXPECT_TRUE(Export(w, r.id, r.exporter, *book)) << r.id;
      EXPECT_EQ(app().pub.ReportPaging[0], 3) << r.id << ": the window ends on the last page";
      all.emplace_back(std::string(r.exporter) + " all 3", std::move(book));
    }
    // 12表 in its two heading heights, with six and seven columns.
    for (auto [variant, cols] : {std::pair{"0   默认建安工程单价表", 6},
                                 {"0   默认建安工程单价表", 7},
                                 {"6   变体建安工程单价表", 6},
                                 {"6   变体建安工程单价表", 7}}) {
      w.Combo1.Clear();
      w.Combo1.AddItem(variant);
      w.Combo1.SetText(variant);
      rowsOf = [c = cols](int k) { return ItemRows(k, 6, c); };
      Prepare(w, 12, 1, 1);
      Fill(w, rowsOf(0), cols);
      auto book = std::make_unique<xls::Workbook>();
      EXPECT_TRUE(Export(w, 12, "dexcel12", *book));
      shown.emplace_back("dexcel12 " + std::string(variant) + " " + std::to_string(cols),
                         std::move(book));
    }
  });
  const std::string one = DumpOf(shown);
  if (one.empty()) return;  // no openpyxl
  xlsx_tools::ExpectGolden(one, Golden("item_pages.txt"));
  xlsx_tools::ExpectGolden(ValuesOnly(DumpOf(all)), Golden("item_all_pages.txt"));
  EXPECT_TRUE(host_.Messages().size() == 14u);  // the page questions
}

// The page question: Cancel writes nothing; No writes every page up to 250
// and only those; one page asks nothing.
TEST_F(ItemExports, ThePageQuestionChoosesThePages) {
  struct Case {
    int count;
    std::optional<ui::MsgAnswer> answer;
    bool exported;
    std::vector<std::string> names;  // of the sheets written
  };
  const Case cases[] = {
      {1, std::nullopt, true, {"1"}},
      {5, ui::MsgAnswer::Yes, true, {"2"}},
      {5, ui::MsgAnswer::Cancel, false, {}},
      {260, ui::MsgAnswer::No, true, {}},
  };
  WithWindow([&](frmdywj& w) {
    rowsOf = [](int k) { return ItemRows(k, 3); };
    for (const Case& c : cases) {
      Prepare(w, 41, c.count, c.count == 1 ? 1 : 2);
      host_.ClearRecords();
      if (c.answer) host_.QueueAnswer(*c.answer);
      xls::Workbook book;
      EXPECT_EQ(Export(w, 41, "dexcel41", book), c.exported) << c.count;
      ASSERT_EQ(host_.Messages().size(), c.answer ? 1u : 0u) << c.count;
      if (c.answer) {
        EXPECT_EQ(host_.Messages()[0].prompt, "本表格共有：" + std::to_string(c.count) +
                                                  "页；输出本页请按是，全部输出请按否（最大250页）"
                                                  "。\r\n全部导出到Excel较慢，请等待。");
        EXPECT_EQ(host_.Messages()[0].title, "问题提示");
      }
      if (!c.exported) continue;
      const auto sheets = Sheets(book);
      if (c.count == 260) {
        ASSERT_EQ(sheets.size(), 250u);
        EXPECT_EQ(book.Count(), 251);
        EXPECT_EQ(sheets[0].name, "1");
        EXPECT_EQ(sheets[249].name, "250");
        EXPECT_EQ(Text(sheets[249], 3, 3), "10249");
        EXPECT_EQ(w.Combo9.Text(), "项249");
        continue;
      }
      ASSERT_EQ(sheets.size(), c.names.size());
      for (size_t i = 0; i < sheets.size(); ++i) EXPECT_EQ(sheets[i].name, c.names[i]);
    }
    // Cancel in the window: no file is asked for.
    Prepare(w, 41, 5, 2);
    host_.ClearRecords();
    host_.QueueAnswer(ui::MsgAnswer::Cancel);
    w.Command6_Click();
    EXPECT_TRUE(host_.FileDialogs().empty());
  });
}

// A page whose item does not build stops the export: its builder has said
// so, and no workbook is kept. So does 附22 naming no resource.
TEST_F(ItemExports, AnItemThatDoesNotBuildStopsTheExport) {
  WithWindow([&](frmdywj& w) {
    failing = 1;
    Prepare(w, 43, 3, 1);
    host_.QueueAnswer(ui::MsgAnswer::No);
    xls::Workbook book;
    EXPECT_FALSE(Export(w, 43, "dexcel43", book));
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(host_.Messages().size(), 1u) << "the question; the builder speaks for itself";

    failing = -1;
    Prepare(w, 52, 1, 1);
    w.Combo9.AddItem("20000、  不存在");
    w.Combo9.SetText("20000、  不存在");
    app().pub.ReportPaging[1] = 1;
    host_.ClearRecords();
    xls::Workbook other;
    EXPECT_FALSE(Export(w, 52, "dexcel52", other));
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].title, "信息提示");
    EXPECT_TRUE(Sheets(other).at(0).cells.empty());
  });
}

// The ruled box of each analysis: a page or two, or down to a long table's end.
TEST_F(ItemExports, TheBoxFollowsTheTablesLength) {
  struct Case {
    int id;
    const char* exporter;
    int rows;
    int bottom;  // the last ruled row
    int firstRuled;
    double height;
  };
  const Case cases[] = {
      {27, "dexcel27", 32, 36, 4, 13}, {27, "dexcel27", 33, 67, 4, 13},
      {27, "dexcel27", 63, 67, 4, 13}, {27, "dexcel27", 64, 98, 4, 13},
      {28, "dexcel28", 34, 36, 2, 20}, {28, "dexcel28", 35, 68, 2, 20},
      {28, "dexcel28", 66, 68, 2, 20}, {28, "dexcel28", 67, 100, 2, 20},
      {41, "dexcel41", 20, 37, 3, 19}, {41, "dexcel41", 34, 37, 3, 19},
      {41, "dexcel41", 66, 69, 3, 19}, {41, "dexcel41", 70, 73, 3, 19},
      {42, "dexcel42", 30, 37, 3, 19}, {42, "dexcel42", 80, 83, 3, 19},
      {43, "dexcel43", 20, 37, 3, 19}, {43, "dexcel43", 34, 37, 3, 19},
      {43, "dexcel43", 66, 69, 3, 19}, {43, "dexcel43", 70, 73, 3, 19},
  };
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      rowsOf = [&](int k) { return ItemRows(k, c.rows, c.id == 27 ? 13 : 7); };
      Prepare(w, c.id, 1, 1);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, c.id, c.exporter, book));
      const auto s = Sheets(book).at(0);
      const std::string what = std::string(c.exporter) + " of " + std::to_string(c.rows);
      EXPECT_NE(s.Cell(c.bottom, 1)->style.edgeStyle[2], 0) << what;
      EXPECT_EQ(s.Cell(c.firstRuled, 1)->style.edgeStyle[1], xls::xlContinuous) << what;
      const xls::ResolvedCell* below = s.Cell(c.bottom + 1, 1);
      EXPECT_TRUE(!below || below->style.edgeStyle[2] == 0) << what;
      EXPECT_EQ(Height(s, c.bottom), c.height) << what;
      EXPECT_NE(Height(s, c.bottom + 1), c.height) << what;
      if (c.id >= 41) {
        const bool nameMerged = std::find(s.merges.begin(), s.merges.end(),
                                          xls::Rect{c.bottom, 2, c.bottom, 4}) != s.merges.end();
        EXPECT_TRUE(nameMerged) << what;
      }
    }
  });
}

// The heading blocks: 附15's page text and both 说明 boxes with the item's
// text, 附14's unit before its quantity, 附16's quantity after the price;
// the window's corner lines where the page prints them above the table.
TEST_F(ItemExports, HeadingBlocksNameTheItem) {
  WithWindow([&](frmdywj& w) {
    Prepare(w, 42, 12, 3);
    w.Label4.SetCaption("定额 10101、10102");
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    xls::Workbook b15;
    ASSERT_TRUE(Export(w, 42, "dexcel42", b15));
    const auto s15 = Sheets(b15).at(0);
    EXPECT_EQ(s15.name, "3");
    EXPECT_EQ(Text(s15, 2, 7), "第3页共12页");
    EXPECT_EQ(Text(s15, 4, 7), "定额 10101、10102");
    EXPECT_EQ(Text(s15, 3, 2), "102");

    Prepare(w, 43, 1, 1);
    xls::Workbook b16;
    ASSERT_TRUE(Export(w, 43, "dexcel43", b16));
    const auto s16 = Sheets(b16).at(0);
    EXPECT_EQ(Text(s16, 4, 6), "说明0");
    EXPECT_EQ(Text(s16, 6, 7), "kg") << "the table's third column, 数量, in G";
    EXPECT_EQ(Text(s16, 6, 5), "1.5") << "its fourth, 单位, in E";
    EXPECT_EQ(Text(s16, 2, 1), "角2角3");

    Prepare(w, 41, 1, 1);
    xls::Workbook b14;
    ASSERT_TRUE(Export(w, 41, "dexcel41", b14));
    const auto s14 = Sheets(b14).at(0);
    EXPECT_EQ(Text(s14, 4, 3), "12.5") << "the unit's place holds the item's fourth cell";
    EXPECT_EQ(Text(s14, 4, 5), "m3") << "the quantity's place its third";
    EXPECT_EQ(Text(s14, 2, 1), "角2角3");
    EXPECT_EQ(Text(s14, 2, 7), "角0角1");
  });
}

// An item's sheet starts a page where the program starts a sub-page of the
// item, and numbers its page texts as the window numbers the item; an item
// of one page is shrunk to one.
TEST_F(ItemExports, AnItemsPagesStartWhereItsSubPagesStart) {
  struct Case {
    int id;
    const char* exporter;
    int rows;
    std::vector<int> starts;
    int tall;
  };
  const Case cases[] = {{41, "dexcel41", 70, {38, 70}, 0},  // 32 lines a sub-page from row 2
                        {28, "dexcel28", 40, {37}, 0},      // the table one row higher
                        {41, "dexcel41", 20, {}, 1}};
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      rowsOf = [&c](int k) { return ItemRows(k, c.rows); };
      Prepare(w, c.id, 3, 2);
      host_.QueueAnswer(ui::MsgAnswer::Yes);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, c.id, c.exporter, book));
      const xls::PageSetup p = Sheets(book).at(0).page;
      EXPECT_EQ(p.PageBreaks, c.starts) << c.id << " " << c.rows;
      EXPECT_EQ(p.FitToPagesTall, c.tall) << c.id << " " << c.rows;
      EXPECT_NE(p.RightFooter.find("第2页 共3页"), std::string::npos) << p.RightFooter;
    }
  });
}

// 12表: the heading height of the variant, the first column kept as text.
TEST_F(ItemExports, TheUnitPriceTableHeadsItsVariant) {
  struct Case {
    const char* variant;
    int cols;
    int headings;  // sheet row of the column headings
    double widthB;
  };
  const Case cases[] = {{"0   默认建安工程单价表", 6, 5, 33},
                        {"5   变体建安工程单价表(拌运)", 7, 5, 24},
                        {"6   变体建安工程单价表", 7, 7, 24}};
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      w.Combo1.Clear();
      w.Combo1.AddItem(c.variant);
      w.Combo1.SetText(c.variant);
      rowsOf = [&](int k) { return ItemRows(k, 5, c.cols); };
      Prepare(w, 12, 1, 1);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, 12, "dexcel12", book));
      const auto s = Sheets(book).at(0);
      EXPECT_EQ(Text(s, c.headings, 1), "标题0") << c.variant;
      EXPECT_EQ(Text(s, c.headings + 1, 1), "1002") << c.variant;
      EXPECT_FALSE(s.Cell(c.headings + 1, 1)->isNumber) << c.variant;
      EXPECT_EQ(s.Cell(c.headings + 1, 1)->style.edgeStyle[0], xls::xlContinuous) << c.variant;
      const int firstRuled = c.headings == 5 ? 4 : 7;
      EXPECT_EQ(s.Cell(firstRuled, 1)->style.edgeStyle[1], xls::xlContinuous) << c.variant;
      for (const auto& col : s.columns)
        if (col.index == 2) {
          EXPECT_EQ(col.size, c.widthB) << c.variant;
        }
      // A budget's page keeps the window's footer names side by side; only a
      // bill's tender puts them one under the other.
      EXPECT_EQ(s.page.LeftFooter, "&10编制：王&&五") << c.variant;
      EXPECT_EQ(s.page.CenterFooter, "&10复核：") << c.variant;
    }
  });
}

}  // namespace
