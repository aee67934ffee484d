#include "report/page_furniture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/print_document.h"

namespace {

using print::PrintDocument;
using report::PageInputs;

// The lines written, each as "left|centre|right" with underlined runs in _ _.
std::vector<std::string> LinesOf(const PrintDocument& doc, std::vector<double>* sizes = nullptr) {
  std::vector<std::string> out;
  for (const auto& b : doc.Blocks()) {
    if (!b.line) continue;
    auto join = [](const std::vector<print::Run>& runs) {
      std::string s;
      for (const auto& r : runs) s += r.font.underline ? "_" + r.text + "_" : r.text;
      return s;
    };
    out.push_back(join(b.line->left) + "|" + join(b.line->centre) + "|" + join(b.line->right));
    if (sizes) sizes->push_back(b.line->LargestSize());
  }
  return out;
}

PageInputs Inputs(int id) {
  PageInputs in;
  in.reportId = id;
  in.corner = {"项目名称：", "示例项目", "编制单位：", "示例单位", "T4", "金额单位：元    "};
  in.sheet = 2;
  in.sheets = 5;
  in.footerName1 = " 编制：张三 ";
  in.footerName2 = " 复核：李四 ";
  in.currentDate = "2026-12-13";
  in.currentTime = "20:01:02";
  return in;
}

std::vector<std::string> HeaderLines(const PageInputs& in) {
  PrintDocument doc;
  doc.StartDoc();
  report::LinesAboveTable(doc, in);
  doc.EndDoc();
  return LinesOf(doc);
}

std::vector<std::string> FooterLines(const PageInputs& in) {
  PrintDocument doc;
  doc.StartDoc();
  report::Footer(doc, in);
  doc.EndDoc();
  return LinesOf(doc);
}

TEST(TitleFont, SizeByReportAndPaperStyleFromTheBoxes) {
  struct Case {
    int id;
    bool a4;
    double size;
  } cases[] = {{1, true, 16},   {1, false, 22}, {9, true, 18},  {9, false, 18},
               {21, false, 18}, {52, true, 18}, {32, false, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    PageInputs in = Inputs(c.id);
    in.paperA4 = c.a4;
    in.paperA3 = !c.a4;
    in.titleItalic = 1;
    in.titleBold = 0;
    PrintDocument doc;
    doc.SetBold(true);
    report::TitleFont(doc, in);
    EXPECT_EQ(doc.style.font.size, c.size);
    EXPECT_TRUE(doc.style.font.italic);
    EXPECT_FALSE(doc.style.font.bold);
    EXPECT_EQ(doc.style.font.name, "黑体");
    EXPECT_EQ(doc.style.align, print::Align::Centre);
  }
  // A grey box leaves its style alone.
  PageInputs in = Inputs(1);
  in.titleBold = 2;
  PrintDocument doc;
  doc.SetBold(true);
  report::TitleFont(doc, in);
  EXPECT_TRUE(doc.style.font.bold);
}

TEST(BodyFont, EveryCellOfTheTableAndAFailureWithoutOne) {
  PrintDocument doc;
  doc.StartDoc();
  PageInputs in = Inputs(1);
  in.bodySize = "7.5";
  EXPECT_THROW(report::BodyFont(doc, in), print::PrintError);  // no table open
  doc.StartTable();
  doc.SetTableRows(29);
  doc.SetTableCols(4);
  doc.SetCellFontBold(print::CellRange::All(), true);
  report::BodyFont(doc, in);
  doc.EndTable();
  doc.EndDoc();
  const std::vector<print::Page> pages = doc.Layout();
  for (const auto& c : pages[0].cells) {
    EXPECT_EQ(c.font.size, 7.5);
    EXPECT_EQ(c.font.name, "新宋体");
    EXPECT_FALSE(c.font.bold);
  }
}

TEST(LinesAboveTable, GroupsAndPageText) {
  struct Case {
    int id;
    bool pageNumber;
    std::vector<std::string> lines;
  } cases[] = {
      {3, true, {"项目名称：示例项目||", "编制单位：示例单位||第2页  共5页   金额单位：元    "}},
      {3, false, {"项目名称：示例项目||", "编制单位：示例单位||金额单位：元    "}},
      {21, false, {"项目名称：示例项目||", "编制单位：示例单位||第2页  共5页   "}},
      {1, true, {"项目名称：示例项目||金额单位：元    "}},
      {60, true, {"||"}},  // no group: only the closing line break
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    PageInputs in = Inputs(c.id);
    in.pageNumber = c.pageNumber;
    EXPECT_EQ(HeaderLines(in), c.lines);
  }
}

TEST(LinesAboveTable, SizeByPaperAndBodySize) {
  struct Case {
    int id;
    bool a4;
    const char* body;
    double size;
  } cases[] = {{1, true, "7", 7},     {2, true, "7", 7.5},  {1, true, "9", 9},
               {2, true, "9", 8},     {2, false, "9", 9.5}, {2, false, "12", 10},
               {42, false, "12", 12}, {43, true, "9", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.body);
    PageInputs in = Inputs(c.id);
    in.paperA4 = c.a4;
    in.paperA3 = !c.a4;
    in.bodySize = c.body;
    in.variant = "0   默认单价分析表";
    PrintDocument doc;
    doc.StartDoc();
    report::LinesAboveTable(doc, in);
    EXPECT_EQ(doc.style.font.size, c.size);
    EXPECT_EQ(doc.style.align, print::Align::Left);
  }
}

TEST(LinesAboveTable, ItemHeads) {
  PageInputs in = Inputs(12);
  in.itemRow = {"", "1-1-1", "人工挖土方", "100m3", "1234.5", "001", " 挖装 "};
  in.variant = "6   变体";
  EXPECT_EQ(HeaderLines(in), (std::vector<std::string>{"||", "项目编号：001||定额编号：1-1-1 ",
                                                       "单价名称：人工挖土方||", "工作内容：挖装||",
                                                       "单    价：1234.5||分析单位：100m3 "}));
  in.variant = "0   默认建安工程单价表";
  EXPECT_EQ(HeaderLines(in),
            (std::vector<std::string>{
                "||", "定额编号：_1-1-1_    项目：_人工挖土方_||定额单位：100m3    "}));

  PageInputs fifteen = Inputs(42);
  fifteen.variant = "9   无此变体";
  EXPECT_EQ(HeaderLines(fifteen), (std::vector<std::string>{"||"}));

  PageInputs resource = Inputs(52);
  resource.resourceItem = "102  水泥";
  resource.resourceName = [](int code) { return code == 102 ? std::string("水泥42.5") : ""; };
  resource.resourceUnit = [](int) { return std::string("t"); };
  EXPECT_EQ(HeaderLines(resource),
            (std::vector<std::string>{"项目名称：示例项目||", "编制单位：水泥42.5||T4t    "}));
  resource.resourceItem = "20000";
  PrintDocument doc;
  doc.StartDoc();
  EXPECT_ANY_THROW(report::LinesAboveTable(doc, resource));
}

TEST(Pad, FillsTwentyGbkBytes) {
  EXPECT_EQ(report::Pad("单价分析"), std::string(12, ' '));
  EXPECT_EQ(report::Pad("123.45"), std::string(14, ' '));
  EXPECT_EQ(report::Pad("一二三四五六七八九十"), "");
  EXPECT_EQ(report::Pad("一二三四五六七八九十一"), "");
}

TEST(Footer, FormatsDatesAndPageText) {
  struct Case {
    const char* what;
    int id;
    bool formatTwo;
    const char* option;
    const char* compile;
    int subPages;
    std::vector<std::string> lines;
  } cases[] = {
      {"format one, today, page",
       1,
       true,
       "打印当前日期",
       "",
       0,
       {"||", "编制：张三|复核：李四|日期：2026-12-13    第2页 共5页  "}},
      {"no page number for 3-1-1表",
       8,
       true,
       "打印当前日期",
       "",
       0,
       {"||", "编制：张三|复核：李四|日期：2026-12-13    "}},
      {"page number for 附23",
       53,
       true,
       "不打印日期时间",
       "",
       0,
       {"||", "编制：张三|复核：李四|  第2页 共5页  "}},
      {"three sub-pages",
       12,
       false,
       "不打印日期时间",
       "",
       3,
       {"||", "编制：张三|复核：李四|  第2页 共5页/多页  "}},
      {"two sub-pages",
       12,
       false,
       "不打印日期时间",
       "",
       2,
       {"||", "编制：张三|复核：李四|  第2页 共5页/双页  "}},
      {"format two for 12表",
       12,
       true,
       "打印编制日期",
       "2011-6-3 10:20:30",
       1,
       {"||", "||", " 编制：张三   ||", "||", " 复核：李四   ||",
        "||2011年6月3日    第2页 共5页  "}},
      {"format one keeps 03表",
       3,
       true,
       "打印编制日期",
       "2011-6-3 10:20:30",
       0,
       {"||", "编制：张三|复核：李四|日期：2011-6-3  "}},
      {"compile date and time",
       3,
       true,
       "打印编制日期时间",
       "2011-6-3 10:20:30",
       0,
       {"||", "编制：张三|复核：李四|日期：2011-6-3 10:20:30  "}},
      {"compile date without a blank prints whole",
       1,
       true,
       "打印编制日期",
       "2011-6-3",
       0,
       {"||", "编制：张三|复核：李四|日期：2011-6-3  第2页 共5页  "}},
      {"no compile date keeps the page text",
       1,
       true,
       "打印编制日期",
       "",
       0,
       {"||", "编制：张三|复核：李四|  第2页 共5页  "}},
      {"format two, compile date without a blank",
       12,
       true,
       "打印编制日期",
       "2011/6/3",
       1,
       {"||", "||", " 编制：张三   ||", "||", " 复核：李四   ||",
        "||2011年6月3日    第2页 共5页  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageInputs in = Inputs(c.id);
    in.formatTwo = c.formatTwo;
    in.dateOption = c.option;
    in.compileDate = c.compile;
    in.subPageCount = c.subPages;
    EXPECT_EQ(FooterLines(in), c.lines);
  }
  PageInputs off = Inputs(1);
  off.footer = false;
  EXPECT_TRUE(FooterLines(off).empty());
  // A budget has no bidder: its 12表 keeps format one with 格式二 ticked.
  PageInputs budget = Inputs(12);
  budget.projectKind = 1;
  budget.dateOption = "不打印日期时间";
  EXPECT_EQ(FooterLines(budget),
            (std::vector<std::string>{"||", "编制：张三|复核：李四|  第2页 共5页  "}));
}

TEST(Footer, SizeByPaperAndReport) {
  struct Case {
    int id;
    bool a4;
    const char* body;
    double size;
  } cases[] = {{1, true, "7", 7.5},  {1, true, "9", 8},    {21, true, "7", 10},
               {22, true, "12", 10}, {1, false, "9", 9.5}, {1, false, "12", 10}};
  for (const Case& c : cases) {
    PageInputs in = Inputs(c.id);
    in.paperA4 = c.a4;
    in.paperA3 = !c.a4;
    in.bodySize = c.body;
    PrintDocument doc;
    doc.StartDoc();
    report::Footer(doc, in);
    EXPECT_EQ(doc.style.font.size, c.size) << c.id << " " << c.body;
  }
}

TEST(Footer, YearMonthDayNeedsThreeParts) {
  EXPECT_EQ(report::YearMonthDay("2011/6/3"), "2011年6月3日");
  EXPECT_EQ(report::YearMonthDay("20110603"), "20110603");
  EXPECT_THROW(report::YearMonthDay("2011-6"), std::runtime_error);
}

}  // namespace
