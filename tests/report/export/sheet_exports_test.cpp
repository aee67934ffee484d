// 到Excel of the budget tables, the bill of quantities and the appendices:
// each report's sheet against a golden dump, and the figures and choices
// that a reader of the sheet relies on.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/mainsheet.h"
#include "export_fixture.h"
#include "report/boq/bill_31.h"
#include "report/budget/table03.h"
#include "report/export/export_kit.h"

namespace {

std::vector<std::string> Headings(int cols, std::vector<std::string> named = {}) {
  for (int c = static_cast<int>(named.size()); c < cols; ++c)
    named.push_back("列" + std::to_string(c));
  return named;
}

// 03表's added columns, empty: a table without their figures.
constexpr int kAdded03 = report::table03::kAmount - report::table03::kAddedFee;

Rows WithAdded03(Rows rows) {
  for (auto& row : rows)
    if (static_cast<int>(row.size()) >= report::table03::kAddedFee)
      row.insert(row.begin() + report::table03::kAddedFee, kAdded03, std::string());
  return rows;
}

struct Shape {
  int id;
  int cols;  // 03表: before its added columns
  std::vector<std::string> head0 = {};
  std::vector<std::string> head1 = {};  // a second heading row, when the table has one
  int body = 2;
};

int ColsOf(const Shape& s) {
  return s.id == 3 ? s.cols + kAdded03 : s.cols;
}

Rows ShapedRows(const Shape& s) {
  Rows heads = {Headings(s.cols, s.head0)};
  if (!s.head1.empty()) heads.push_back(Headings(s.cols, s.head1));
  const Rows rows = Table(heads, s.cols, s.body);
  return s.id == 3 ? WithAdded03(rows) : rows;
}

const std::vector<Shape> kBudgetTables = {
    {15, 6, {"序号", "工程或费用名称", "建安工程费", "设备购置费", "独立费用", "合  计"}},
    {1,
     4,
     {"序号", "工程或费用名称", "预算金额", "各项费用占总费用的比例（%）"},
     {"", "", "（1）", "（2）"}},
    {2, 15},
    {3, 20, {"序号", "工程名称", "单位", "工程量", "定额基价(元)", "人工费"}},
    {4,
     10,
     {"序号", "项  目", "临时设施费", "冬雨季施工增加费", "夜间施工增加费", "施工辅助费",
      "特殊地区施工增加费", "Σ措施费合计", "间接费", "Σ间接费合计"}},
    {5, 8, {"序号", "单项名称", "直接工程费", "措施费", "间接费", "利润", "税金", "合计"}},
    {6,
     9,
     {"序号", "工程分类名称", "人工费", "材料费", "施工机械\r\n使 用 费", "直接工程费",
      "措施费费率", "措施费", "合计"},
     {"序号", "（1）", "（2）", "（3）", "（4）", "（5）", "（6）", "（7）", "（8）"}},
    {7, 12},
    {8, 13, {}, {"序号", "（1）", "（2）"}},
    {9, 4},
    {10, 6},
    {11, 24},
    {13, 16, {"序号", "名称", "代号"}, {"序号", "名称", "代号"}},
    {14, 12},
    {16, 5},
    {17, 5},
};

const std::vector<Shape> kAppendices = {
    {22, 4, {"序号", "工程项目名称", "金额（元）", "备  注"}},
    {24, 10},
    {25, 9, {"项", "目", "章", "定额", "工程或费用名称", "单位", "数量", "综合单价", "金额（元）"}},
    {26, 14},
    {29, 4, {"清单编号", "项目号", "名    称", "估计金额（元）"}},
    {30, 2, {"名  称", "金额（元）"}},
    {31, 11, {report::bill::kFeeRateHeadings.begin(), report::bill::kFeeRateHeadings.end()}},
    {32,
     7,
     {"项目号", "项目说明", "工序(1)"},
     {"项目号", "综合单价(1)+(2)+...(n)", "分项单价(1)"},
     4},
    {40,
     8,
     {"序号", "机械规格名称", "台班单价(元)", "一类费用(元)", "二类费用(元)"},
     {"序号", "机械规格名称", "台班单价(元)", "一类费用(元)", "人 工", "汽 油", "柴 油", "其 他"}},
    {44, 5},
    {45, 6},
    {46, 5},
    {47, 5, {"代号", "工料机名称及规格", "单位", "预算价（元）", "备注"}},
    {48, 7, {"序号", "材料规格名称", "单位", "用量", "单价", "合计", "备注"}},
    {49, 5},
    {51, 5, {"材  料  名  称", "单  位", "数  量", "运至工地单价（元）", "备注"}},
    {53, 7},
    {54, 5, {"序号", "名  称", "计算式", "单价（元）", "备注"}, {}, 12},
    {60, 5},
};

// 附01: chapters 100, 200 and 300, the last without rows of its own.
Rows BillRows() {
  Rows rows = {{"项目号", "项 目 名 称", "单位", "数量", "单价", "合价", "备注", "页号", "判断"},
               {"100", "第100章 总则", "", "", "", "1,234.50", "", "1000", ""},
               {"101-1", "保险费", "总额", "1", "800.00", "800.00", "", "1", ""},
               {"102-1", "竣工文件", "总额", "1", "434.50", "434.50", "", "1", ""},
               {"200", "第200章 土方", "", "", "", "", "", "2000", ""},
               {"201-1", "挖土方", "m3", "100", "5.00", "500.00", "", "2", ""},
               {"300", "第300章 道路", "", "", "", "0", "", "3000", ""}};
  return rows;
}

class SheetExports : public ExportTest {
 protected:
  // Exports each shape with `name` and compares the dumps with the golden file.
  void ExpectGoldenDumps(const std::vector<Shape>& shapes, const std::string& name,
                         const std::function<void(frmdywj&, Books&)>& more = nullptr) {
    Books books;
    WithWindow([&](frmdywj& w) {
      for (const Shape& s : shapes) {
        Fill(w, ShapedRows(s), ColsOf(s));
        auto book = std::make_unique<xls::Workbook>();
        EXPECT_TRUE(Export(w, s.id, name, *book)) << s.id;
        books.emplace_back("id " + std::to_string(s.id), std::move(book));
      }
      if (more) more(w, books);
    });
    const std::string all = DumpOf(books);
    if (!all.empty()) xlsx_tools::ExpectGolden(all, Golden(name + ".txt"));
    EXPECT_TRUE(host_.Messages().empty());
  }
};

TEST_F(SheetExports, BudgetTablesMatchTheirGoldenSheets) {
  ExpectGoldenDumps(kBudgetTables, "dexcel20");
}

TEST_F(SheetExports, AppendicesAndTheBillMatchTheirGoldenSheets) {
  NewProject(3);
  ExpectGoldenDumps(kAppendices, "dexcel80", [&](frmdywj& w, Books& books) {
    for (const char* variant : {"0   默认工程量清单", "5   变体工程量清单(一页)"}) {
      w.Combo1.Clear();
      w.Combo1.AddItem(variant);
      w.Combo1.SetText(variant);
      w.Label16.SetCaption("1734.5");
      Fill(w, BillRows(), 9);
      auto book = std::make_unique<xls::Workbook>();
      EXPECT_TRUE(Export(w, 21, "dexcel80", *book));
      books.emplace_back(std::string("id 21 ") + variant, std::move(book));
    }
  });
}

// The budget table placements: where the table lands, which rows and
// columns stay behind, which borders the frame draws.
TEST_F(SheetExports, BudgetTablesLandWhereTheirHeadersLeaveRoom) {
  struct Case {
    int id, cols;
    int offset;      // the sheet row of table row 0
    int lastColumn;  // the last column copied
  };
  const Case cases[] = {{1, 4, 4, 4}, {2, 15, 5, 15}, {3, 20, 7, 19},  {4, 10, 8, 10}, {5, 8, 5, 8},
                        {6, 9, 5, 9}, {8, 13, 4, 12}, {11, 24, 5, 24}, {17, 5, 4, 5}};
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      const Shape shape{c.id, c.cols, {}, {}, 3};
      Fill(w, ShapedRows(shape), ColsOf(shape));
      xls::Workbook book;
      ASSERT_TRUE(Export(w, c.id, "dexcel20", book));
      const auto s = Sheets(book).at(0);
      EXPECT_EQ(Text(s, c.offset + 3, 2), "项目3") << c.id;
      EXPECT_EQ(Text(s, c.offset + 3, 1), "3") << c.id;
      EXPECT_EQ(Text(s, c.offset + 3, c.lastColumn), std::to_string(300 + c.lastColumn - 1) + ".5")
          << c.id;
      EXPECT_TRUE(Text(s, c.offset + 3, c.lastColumn + 1).empty()) << c.id;
      const xls::ResolvedCell* body = s.Cell(c.offset + 3, 1);
      ASSERT_NE(body, nullptr) << c.id;
      EXPECT_NE(body->style.edgeStyle[2], 0) << c.id;
      EXPECT_EQ(Text(s, 1, 1), "报表标题") << c.id;
      EXPECT_DOUBLE_EQ(*s.page.FooterMargin, 20) << c.id;
      EXPECT_TRUE(s.page.CenterHorizontally) << c.id;
    }
  });
}

// The corner texts: the lower pair above the upper one for the tables
// that print them so; footers only with 有页脚, "&" shown as typed.
TEST_F(SheetExports, CornerTextsAndFootersFollowTheWindow) {
  struct Case {
    int id;
    bool footers;
    const char* a2;
    const char* leftFooter;
  };
  const Case cases[] = {
      {9, true, "角2角3", "&10编制：王&&五"},
      {7, true, "角0角1", "&10编制：王&&五"},
      {7, false, "角0角1", ""},
  };
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      w.Check15.SetValue(c.footers ? 1 : 0);
      Fill(w, Table({Headings(6)}, 6, 2), 6);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, c.id, "dexcel20", book));
      const auto s = Sheets(book).at(0);
      EXPECT_EQ(Text(s, 2, 1), c.a2) << c.id;
      EXPECT_EQ(s.page.LeftFooter, c.leftFooter) << c.id;
      EXPECT_EQ(s.page.RightFooter, c.footers ? "&10日期：&D" : "") << c.id;
    }
  });
}

// Each budget table's right-hand corner in row 3 shows the window's text as
// the page prints it (the table's own label where the box is empty), shows
// (no corner text merged over it) and stands under the title, over the
// table's last column.
TEST_F(SheetExports, EveryUnitLabelShowsOverItsTable) {
  struct Case {
    int id, cols;
    int column;  // of the label in row 3
    const char* box;
    const char* label;
  };
  const Case cases[] = {{15, 6, 6, "单位：万元    ", "单位：万元"},
                        {1, 4, 4, "金额单位：元    ", "金额单位：元"},
                        {5, 8, 8, "金额单位：元    ", "金额单位：元"},
                        {6, 9, 8, "角5", "角5"},
                        {8, 13, 12, "金额单位：元  ", "金额单位：元"},
                        {9, 4, 4, "", "单位：元"},
                        {10, 6, 6, "", "单位：元"},
                        {14, 12, 13, "金额单位：元  ", "金额单位：元"}};
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      w.Text12(5).SetText(c.box);
      Fill(w, Table({Headings(c.cols)}, c.cols, 3), c.cols);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, c.id, "dexcel20", book));
      const auto s = Sheets(book).at(0);
      EXPECT_EQ(Text(s, 3, c.column), c.label) << c.id;
      bool titled = false;
      for (const xls::Rect& m : s.merges) {
        if (m.Contains(3, c.column)) {
          EXPECT_TRUE(m.r1 == 3 && m.c1 == c.column) << c.id << " merged from column " << m.c1;
        }
        if (m.r1 == 1 && m.c1 == 1) titled = m.c2 >= c.column;
      }
      EXPECT_TRUE(titled) << c.id;
      EXPECT_NE(Text(s, 3, 1), "") << c.id << " the corner text";
    }
  });
}

// 03表's header names the project's profit and tax rates.
TEST_F(SheetExports, TheConstructionCostHeaderCarriesTheRates) {
  struct Case {
    double profit, tax;
    const char* o4;
    const char* q4;
  };
  const Case cases[] = {
      {7, 3.41, "企业利润（元） 7%", "三税税金（元） 3.41%"},
      {0.5, 0, "企业利润（元） 0.5%", "三税税金（元） 0%"},
  };
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      app().pub.ProfitRate = c.profit;
      app().pub.TaxRate = c.tax;
      Fill(w, WithAdded03(Table({Headings(20)}, 20, 2)), report::table03::kCols);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, 3, "dexcel20", book));
      const auto s = Sheets(book).at(0);
      EXPECT_EQ(Text(s, 4, 15), c.o4);
      EXPECT_EQ(Text(s, 4, 17), c.q4);
      EXPECT_EQ(Text(s, 7, 19), "19");
    }
  });
}

// The headers a table prints stand over its own columns: 3-1表's nine
// headings, and the rate tables' printed header over the table's headings.
TEST_F(SheetExports, HeadersStandOverTheTablesOwnColumns) {
  const std::vector<std::string> rates(report::bill::kFeeRateHeadings.begin(),
                                       report::bill::kFeeRateHeadings.end());
  WithWindow([&](frmdywj& w) {
    Fill(w, Table({Headings(9, {"序号", "工程分类名称"}), Headings(9)}, 9, 2), 9);
    xls::Workbook direct;
    ASSERT_TRUE(Export(w, 6, "dexcel20", direct));
    const auto s = Sheets(direct).at(0);
    EXPECT_EQ(Text(s, 4, 2), "工程分类名称");
    EXPECT_EQ(Text(s, 4, 9), "列8");
    auto merged = [&](xls::Rect r) {
      return std::find(s.merges.begin(), s.merges.end(), r) != s.merges.end();
    };
    EXPECT_TRUE(merged({4, 5, 5, 5}));
    EXPECT_TRUE(merged({4, 9, 5, 9}));
    EXPECT_FALSE(merged({4, 5, 4, 6}));

    for (auto [id, exporter, cols] : {std::tuple{4, "dexcel20", 10}, {31, "dexcel80", 11}}) {
      Fill(w, Table({rates}, cols, 2), cols);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, id, exporter, book));
      const auto r = Sheets(book).at(0);
      EXPECT_EQ(Text(r, 4, 1), "序号") << id;
      EXPECT_EQ(Text(r, 4, 2), "项  目") << id;
      EXPECT_EQ(Text(r, 4, 3), "措施费(%)") << id;
      EXPECT_EQ(Text(r, 4, 9), "间接费(%)") << id;
      EXPECT_EQ(Text(r, 5, 3), "临时设施费") << id;
      EXPECT_EQ(Text(r, 5, 8), "Σ措施费合计") << id;
      EXPECT_EQ(Text(r, 5, 10), "Σ间接费合计") << id;
      EXPECT_EQ(Text(r, 9, 2), "项目1") << id;
    }
  });
}

// 附01 in chapter sheets: a sheet per chapter, named and titled after it,
// with its 合计 line on row 33, or below a long chapter after an empty row.
TEST_F(SheetExports, TheBillGetsASheetPerChapter) {
  NewProject(3);
  WithWindow([&](frmdywj& w) {
    Rows rows = BillRows();
    xls::Workbook book;
    Fill(w, rows, 9);
    ASSERT_TRUE(Export(w, 21, "dexcel80", book));
    const auto sheets = Sheets(book);
    ASSERT_EQ(sheets.size(), 3u);
    struct Expect {
      const char* name;
      const char* title;
      const char* firstRow;
      const char* amount;
    };
    // A chapter that costs nothing leaves its 合计 blank, as its page does.
    const Expect expect[] = {{"100", "第100章 总则", "101-1", "1234.5"},
                             {"200", "第200章 土方", "201-1", ""},
                             {"300", "第300章 道路", "", ""}};
    for (size_t i = 0; i < 3; ++i) {
      const auto& s = sheets[i];
      EXPECT_EQ(s.name, expect[i].name);
      EXPECT_EQ(Text(s, 1, 1), expect[i].title);
      EXPECT_EQ(Text(s, 4, 2), "项 目 名 称");
      EXPECT_EQ(Text(s, 5, 1), expect[i].firstRow);
      EXPECT_EQ(Text(s, 33, 2), "合计");
      EXPECT_EQ(Text(s, 33, 6), expect[i].amount);
      EXPECT_EQ(Text(s, 2, 1), "角0角1");
    }

    // A long chapter: its 合计 after one empty ruled row.
    rows.resize(4);
    for (int i = 0; i < 30; ++i) rows.push_back({"1-" + std::to_string(i), "行", "m", "1"});
    Fill(w, rows, 9);
    xls::Workbook longBook;
    ASSERT_TRUE(Export(w, 21, "dexcel80", longBook));
    const auto longSheets = Sheets(longBook);
    ASSERT_EQ(longSheets.size(), 1u);
    EXPECT_EQ(Text(longSheets[0], 36, 1), "1-29");
    EXPECT_EQ(Text(longSheets[0], 37, 2), "");
    EXPECT_EQ(Text(longSheets[0], 38, 2), "合计");
  });
}

// Rows before the first chapter of a free table go to 清单 under 工 程 量 清
// 单, and the chapters after them keep their own sheets; the same chapter
// number twice still gives two sheets.
TEST_F(SheetExports, AFreeTablesLeadingRowsGoToTheListSheet) {
  NewProject(88);
  WithWindow([&](frmdywj& w) {
    Rows rows = {
        BillRows()[0], {"1", "场地清理", "m2", "10"}, BillRows()[1], BillRows()[2], BillRows()[1]};
    Fill(w, rows, 9);
    xls::Workbook book;
    ASSERT_TRUE(Export(w, 21, "dexcel80", book));
    const auto sheets = Sheets(book);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].name, "清单");
    EXPECT_EQ(Text(sheets[0], 1, 1), "工 程 量 清 单");
    EXPECT_EQ(Text(sheets[0], 5, 2), "场地清理");
    EXPECT_EQ(sheets[1].name, "100");
    EXPECT_EQ(Text(sheets[1], 1, 1), "第100章 总则");
    EXPECT_EQ(sheets[2].name, "100 (2)");
  });
}

// 附01 on one page: the summary rows found by their RowIds wherever they
// stand, the provisional sum and the bid price rounded to whole yuan; the bid
// price is the tender price, with the daywork (50.2) that has no line here.
TEST_F(SheetExports, TheOnePageBillSumsUpByTheSummaryRows) {
  struct Case {
    int kind;
    int tableRows;
    std::vector<std::string> lines;  // B and F of rows N − 1 to N + 1
    int n;
  };
  const Case cases[] = {
      {3,
       7,
       {"第一至五部分清单合计", "234.56", "不可预见费（暂定金额）", "100", "投标价", "385"},
       32},
      {88, 7, {"各章合计", "234.56", "", "", "", ""}, 32},
      {3,
       40,
       {"第一至五部分清单合计", "234.56", "不可预见费（暂定金额）", "100", "投标价", "385"},
       45},
  };
  for (const Case& c : cases) {
    NewProject(c.kind);
    app().pub.ContractSection = "A1标";
    ui::Grid& sheet = app().MainSheet();
    for (int r = 1; r < sheet.Rows(); ++r)
      if (sheet.TextMatrix(r, MainSheet::RowId) == "15")
        sheet.SetTextMatrix(r, MainSheet::Amount, "100.4");
      else if (sheet.TextMatrix(r, MainSheet::RowId) == "11")
        sheet.SetTextMatrix(r, MainSheet::Amount, "50.2");
    sheet.SetRows(sheet.Rows() + 1);  // a row below the summary rows
    sheet.SetTextMatrix(sheet.Rows() - 1, MainSheet::Name, "备用");
    WithWindow([&](frmdywj& w) {
      w.Combo1.Clear();
      w.Combo1.AddItem("5   变体工程量清单(一页)");
      w.Combo1.SetText("5   变体工程量清单(一页)");
      w.Label16.SetCaption("234.56");
      Rows rows = BillRows();
      while (static_cast<int>(rows.size()) < c.tableRows) rows.push_back({"9", "行"});
      Fill(w, rows, 9);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, 21, "dexcel80", book));
      const auto s = Sheets(book).at(0);
      EXPECT_EQ(Text(s, 1, 1), "工 程 量 清 单");
      EXPECT_EQ(Text(s, 3, 1), "合同段编号:A1标");
      EXPECT_EQ(Text(s, 3, 6), "人民币元");
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(s, c.n - 1 + i, 2), c.lines[2 * i]) << c.kind << " line " << i;
        EXPECT_EQ(Text(s, c.n - 1 + i, 6), c.lines[2 * i + 1]) << c.kind << " line " << i;
      }
      EXPECT_TRUE(s.Cell(c.n + 1, 1)->style.bold);
      EXPECT_TRUE(s.Cell(5, 2)->style.italic) << "a chapter row";
    });
  }
}

// Row heights, fonts and emphasis that depend on the table's rows.
TEST_F(SheetExports, RowsFollowTheTablesLength) {
  NewProject(3);
  WithWindow([&](frmdywj& w) {
    // 附02 of 10 rows: 23 points and 12-point text on rows 2 to 15, ruled to 13.
    Fill(w, Table({Headings(4)}, 4, 9), 4);
    xls::Workbook b22;
    ASSERT_TRUE(Export(w, 22, "dexcel80", b22));
    const auto s22 = Sheets(b22).at(0);
    for (int r = 2; r <= 15; ++r) {
      EXPECT_EQ(Height(s22, r), 23) << r;
      EXPECT_EQ(s22.Cell(r, 1)->style.fontSize, 12) << r;
    }
    EXPECT_EQ(Height(s22, 16), std::nullopt);
    EXPECT_NE(s22.Cell(13, 1)->style.edgeStyle[2], 0);
    EXPECT_EQ(s22.Cell(14, 1)->style.edgeStyle[0], 0);
    EXPECT_EQ(Text(s22, 3, 4), "") << "the page text is the page's, in its header";
    EXPECT_EQ(s22.page.RightHeader, "&10第&P页  共&N页");

    // 附12 of 8 rows: the price rows 7, 9 and 11 stand out.
    Fill(w, Table({Headings(7), Headings(7)}, 7, 6), 7);
    xls::Workbook b32;
    ASSERT_TRUE(Export(w, 32, "dexcel80", b32));
    const auto s32 = Sheets(b32).at(0);
    EXPECT_EQ(Text(s32, 1, 1), "工程项目单价构成分析表");
    for (int r = 6; r <= 12; ++r) {
      const bool price = r == 7 || r == 9 || r == 11;
      EXPECT_EQ(s32.Cell(r, 2)->style.italic, price) << r;
      EXPECT_EQ(s32.Cell(r, 5)->style.bold, price) << r;
      EXPECT_FALSE(s32.Cell(r, 1)->style.bold) << r;
    }

    // 附24: the explanation rows are higher than the rest.
    Fill(w, Table({Headings(5)}, 5, 12), 5);
    xls::Workbook b54;
    ASSERT_TRUE(Export(w, 54, "dexcel80", b54));
    const auto s54 = Sheets(b54).at(0);
    for (int r = 2; r <= 18; ++r) {
      const double expected = r == 7 ? 50 : r == 9 ? 60 : r == 12 || r == 15 ? 50 : 23;
      EXPECT_EQ(Height(s54, r), expected) << r;
    }
  });
}

// Each sheet prints on the paper chosen in the window, one page across, over
// the cells it fills, and starts a page where the program starts a sheet of
// the table; a table the program prints on one page is shrunk to one.
TEST_F(SheetExports, PagesStartWhereTheProgramsSheetsStart) {
  struct Case {
    int id, cols, body;
    bool a3;
    std::vector<int> starts;  // sheet rows
    int tall;                 // pages down it is fitted to, 0: as many as it needs
    const char* area;
  };
  const Case cases[] = {
      {1, 4, 60, false, {33, 60}, 0, "$A$1:$D$64"},  // 2表: 27 rows a sheet from table row 2
      {1, 4, 60, true, {33, 60}, 0, "$A$1:$D$64"},
      {5, 8, 30, false, {34}, 0, "$A$1:$H$35"},       // 3表: a row lower, under its group heading
      {53, 7, 70, false, {36, 67}, 0, "$A$1:$F$74"},  // 附23: 31 rows a sheet from row 1
      {31, 11, 40, true, {38}, 0, "$A$1:$T$48"},      // 附11: 29 rows a sheet, from sheet row 9
      {9, 4, 10, false, {}, 1, "$A$1:$D$14"},         // one sheet of the program
      {4, 10, 29, false, {}, 0, "$A$1:$N$37"},        // 04表 runs on as far as it needs
  };
  NewProject(3);
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      (c.a3 ? w.Option15 : w.Option14).SetValue(true);
      Fill(w, Table({Headings(c.cols)}, c.cols, c.body), c.cols);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, c.id, c.id < 20 ? "dexcel20" : "dexcel80", book));
      const xls::PageSetup p = Sheets(book).at(0).page;
      EXPECT_EQ(p.PaperSize, c.a3 ? xls::xlPaperA3 : xls::xlPaperA4) << c.id;
      EXPECT_EQ(p.FitToPagesWide, 1) << c.id;
      EXPECT_EQ(p.FitToPagesTall, c.tall) << c.id;
      EXPECT_EQ(p.PageBreaks, c.starts) << c.id;
      EXPECT_EQ(p.PrintArea, c.area) << c.id;
      EXPECT_FALSE(p.PrintTitleRows.empty()) << c.id;
    }
  });
}

// The page's furniture on the sheet: the window's footer names, the date
// and the page text as the page prints them, 附02's 投标人 and 法定代表人
// one under the other with room below the table, and 2表's page text in the
// footer, 02表's above the table.
TEST_F(SheetExports, TheSheetCarriesThePagesHeaderAndFooter) {
  struct Case {
    int id;
    bool twoLines;  // 投标人 and 法定代表人
    const char* dateOption;
    const char* left;
    const char* centre;
    const char* right;
    const char* header;
  };
  const Case cases[] = {
      {22, true, "打印当前日期", "&10投标人：__\n\n法定代表人：__", "", "&10&D    第&P页 共&N页",
       "&10第&P页  共&N页"},
      {1, false, "不打印日期时间", "&10投标人：__", "&10法定代表人：__", "&10第&P页 共&N页", ""},
      {2, false, "打印当前日期时间", "&10投标人：__", "&10法定代表人：__", "&10日期：&D  &T",
       "&10第&P页  共&N页"},
  };
  NewProject(3);
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      w.Check14.SetValue(c.twoLines ? 1 : 0);
      w.Text9.SetText("投标人：__");
      w.Text10.SetText("法定代表人：__");
      w.Combo10.SetText(c.dateOption);
      Fill(w, Table({Headings(4)}, 4, 3), 4);
      xls::Workbook book;
      ASSERT_TRUE(Export(w, c.id, c.id < 20 ? "dexcel20" : "dexcel80", book));
      const xls::PageSetup p = Sheets(book).at(0).page;
      EXPECT_EQ(p.LeftFooter, c.left) << c.id;
      EXPECT_EQ(p.CenterFooter, c.centre) << c.id;
      EXPECT_EQ(p.RightFooter, c.right) << c.id;
      EXPECT_EQ(p.RightHeader, c.header) << c.id;
      if (c.twoLines) {
        EXPECT_GE(*p.BottomMargin, 72) << c.id;
      }
    }
  });
}

// 3表's header as its page has it: 直接费 over 直接工程费 and 措施费, the
// other headings down both rows, the column numbers without 序号.
TEST_F(SheetExports, TheConstructionFeeTableHeadsItsColumnsAsItsPage) {
  WithWindow([&](frmdywj& w) {
    const Shape shape = *std::find_if(kBudgetTables.begin(), kBudgetTables.end(),
                                      [](const Shape& s) { return s.id == 5; });
    Rows rows = ShapedRows(shape);
    rows.insert(rows.begin() + 1,
                {"序号", "（1）", "（2）", "（3）", "（4）", "（5）", "（6）", "（7）"});
    Fill(w, rows, 8);
    xls::Workbook book;
    ASSERT_TRUE(Export(w, 5, "dexcel20", book));
    const auto s = Sheets(book).at(0);
    EXPECT_EQ(Text(s, 4, 3), "直接费");
    EXPECT_NE(std::find(s.merges.begin(), s.merges.end(), xls::Rect{4, 3, 4, 4}), s.merges.end());
    EXPECT_EQ(Text(s, 5, 3), "直接工程费");
    EXPECT_EQ(Text(s, 5, 4), "措施费");
    EXPECT_EQ(Text(s, 4, 8), "合计");
    EXPECT_NE(std::find(s.merges.begin(), s.merges.end(), xls::Rect{4, 8, 5, 8}), s.merges.end());
    EXPECT_EQ(Text(s, 6, 1), "") << "the number row reads no 序号";
    EXPECT_EQ(Text(s, 6, 2), "（1）");
    EXPECT_EQ(Text(s, 7, 2), "项目1");
    EXPECT_EQ(s.page.PrintTitleRows, "$1:$6");
  });
}

// A step that fails ends the export with the exporter's message; the
// window then saves nothing.
TEST_F(SheetExports, AFailingStepIsReportedAndNothingIsSaved) {
  WithWindow([&](frmdywj& w) {
    EXPECT_FALSE(report::xl::TrapExport(w, [] {
      throw xls::WorkbookError("no sheet");
      return true;
    }));
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, report::xl::kExportFailed);
    EXPECT_EQ(host_.Messages()[0].title, "信息提示");
    host_.ClearRecords();
    app().pub.CurrentReportId = 7;
    Fill(w, Table({Headings(6)}, 6, 2), 6);
    host_.QueueSaveFile(std::nullopt);  // the user cancels the file
    w.Command6_Click();
    EXPECT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_TRUE(host_.Messages().empty());
  });
}

}  // namespace
