// The raw rows of a project on a check sheet and on the clipboard.

#include "sheet/raw_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../platform/xlsx_tools.h"
#include "../project/project_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "platform/workbook.h"

namespace fs = std::filesystem;

namespace {

TEST(CheckSheetMarker, RulesApplyInOrderAndALaterOneReplaces) {
  struct Case {
    int kind;
    const char* quotaNo;
    const char* rowId;
    const char* state;
    const char* marker;
  };
  const Case cases[] = {
      {3, "", "", "8002", "已设置"},  // an insurance item
      {1, "", "40", "8001", "已设置"},
      {1, "", "40", " DJ ", "数×单"},
      {1, "12003", "", "DJ", ""},  // rule 3 comes after rule 2
      {1, "12003", "", "1", "已组合"},
      {1, "12003", "", "2", "已抽换"},
      {1, "12003", "", "3", ""},
      {1, "12003", "", "4", "已组+抽"},
      {1, "12003", "", "6", "已组+抽"},
      {1, "  12003", "", "2", "已抽换"},  // leading blanks still make a quota row
      {1, "", "5", "9", "已设置"},
      {1, "", "5", "8", "已设置"},
      {1, "", "32", "8", ""},
      {3, "", "5", "8", ""},  // bill summary rows know only 9
      {3, "", "9", "9", "已设置"},
      {3, "", "17", "9", ""},
      {3, "", "9", "8", ""},
      {88, "", "5", "9", ""},  // a free table has neither rule
      {1, "", "5", "8002", "已设置"},
  };
  for (const Case& c : cases) {
    ui::Grid g;
    g.SetCols(MainSheet::ColumnCount);
    g.SetRows(1);
    g.SetTextMatrix(0, MainSheet::QuotaNo, c.quotaNo);
    g.SetTextMatrix(0, MainSheet::RowId, c.rowId);
    g.SetTextMatrix(0, MainSheet::AdjustState, c.state);
    EXPECT_EQ(sheet::CheckSheetMarker(g, 0, c.kind), c.marker)
        << c.kind << " [" << c.quotaNo << "] [" << c.rowId << "] [" << c.state << "]";
  }
}

class RawDataTest : public ProjectFixture {
 protected:
  void NewBill() {
    app().pub.ProjectModified = 0;
    NewProject(3);
    app().pub.ProjectName = "示例工程";
    app().pub.CompileScope = "全部";
  }
};

TEST_F(RawDataTest, NewBillCheckSheetCoversItsRows) {
  NewBill();
  ASSERT_EQ(sheet().Rows(), 15);
  xls::Workbook book;
  sheet::WriteCheckSheet(book.Worksheets(1), sheet(), 3, "示例工程", "全部");
  xls::ResolvedSheet r = book.Worksheets(1).Resolve();

  for (int row = 0; row < sheet().Rows(); ++row) {
    for (int c = 0; c <= MainSheet::FeeCategory; ++c) {
      const xls::ResolvedCell* cell = r.Cell(row + 4, c + 1);
      ASSERT_NE(cell, nullptr);
      const std::string text = Cell(row, c);
      if (cell->isNumber) {
        EXPECT_EQ(cell->number, vb::Val(text)) << row << "," << c;
      } else {
        EXPECT_EQ(cell->text, text) << row << "," << c;
      }
    }
    EXPECT_EQ(r.Cell(row + 4, 10)->text, Cell(row, MainSheet::QuotaSource));
  }
  EXPECT_EQ(r.Cell(4, 9)->text, "调整说明");
  EXPECT_EQ(r.Cell(1, 1)->text, "工 程 项 目 数 据 核 对 表");
  EXPECT_EQ(r.Cell(2, 1)->text, "建设项目名称：示例工程");
  EXPECT_EQ(r.Cell(3, 1)->text, "编 制  范 围：全部");
  EXPECT_EQ(r.merges, (std::vector<xls::Rect>{{1, 1, 1, 10}, {2, 1, 2, 4}, {3, 1, 3, 4}}));

  for (int row = 1; row <= 21; ++row) {
    for (int col = 1; col <= 11; ++col) {
      const xls::ResolvedCell* cell = r.Cell(row, col);
      const bool bordered = row >= 4 && row <= 18 && col <= 10;
      EXPECT_EQ(cell && cell->style.edgeStyle[0] == xls::xlContinuous, bordered)
          << row << "," << col;
      const double size = row == 1 && col <= 10 ? 16 : (row <= 20 && col <= 10 ? 8 : 11);
      EXPECT_EQ(cell ? cell->style.fontSize : 11, size) << row << "," << col;
    }
  }
  // The names' column keeps the default alignment; the row of headings is centred.
  EXPECT_EQ(r.Cell(5, 4)->style.hAlign, 0);
  EXPECT_EQ(r.Cell(4, 4)->style.hAlign, xls::xlCenter);
  EXPECT_EQ(r.Cell(2, 1)->style.hAlign, xls::xlLeft);
  EXPECT_TRUE(r.Cell(3, 1)->style.wrap);
  EXPECT_EQ(r.page.PrintTitleRows, "$1:$4");
}

TEST_F(RawDataTest, SavedCheckSheetReadsBackAsWritten) {
  NewBill();
  const fs::path dir = xlsx_tools::TempFolder("check-sheet");
  const fs::path file = dir / "核对表.xlsx";
  host_.QueueSaveFile(file.string());
  main().dyyssj.Click();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
  EXPECT_EQ(host_.OpenedDocuments(), std::vector<std::string>{file.string()});
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(app().pub.ProjectModified, 0);

  if (auto python = xlsx_tools::Python()) {
    xlsx_tools::ExpectGolden(xlsx_tools::Dump(*python, file),
                             fs::path(QELMO_TEST_DATA) / "workbook" / "new_bill_check_sheet.dump");
  }
  auto soffice = xlsx_tools::Soffice();
  if (!soffice) GTEST_SKIP() << "libreoffice-calc-nogui is not installed (./test installs it)";
  const fs::path csv = xlsx_tools::Convert(*soffice, file, "csv", dir);
  ASSERT_FALSE(csv.empty());
  std::vector<std::string> lines = textfile::SplitLines(xlsx_tools::ReadText(csv));
  ASSERT_GE(lines.size(), 18u);
  EXPECT_EQ(lines[0], "工 程 项 目 数 据 核 对 表,,,,,,,,,");
  EXPECT_EQ(lines[1], "建设项目名称：示例工程,,,,,,,,,");
  // Row 4 holds the sheet's own headings, but I4.
  std::string headings;
  for (int c = 0; c <= MainSheet::FeeCategory; ++c) headings += Cell(0, c) + ",";
  headings += "调整说明," + Cell(0, MainSheet::QuotaSource);
  EXPECT_EQ(lines[3], headings);
  const fs::path pdf = xlsx_tools::Convert(*soffice, file, "pdf", dir);
  ASSERT_FALSE(pdf.empty());
  if (xlsx_tools::HasProgram("pdftotext")) {
    std::string cmd = "pdftotext '" + pdf.string() + "' '" + (dir / "text.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string text = xlsx_tools::ReadText(dir / "text.txt");
    std::erase(text, ' ');  // the title's spaced letters come out run together
    EXPECT_NE(text.find("工程项目数据核对表"), std::string::npos);
    EXPECT_NE(text.find("建设项目名称：示例工程"), std::string::npos);
  }
  fs::remove_all(dir);
}

TEST_F(RawDataTest, CancelledSaveWritesNothingAndSaysNothing) {
  NewBill();
  host_.QueueSaveFile(std::nullopt);
  main().dyyssj.Click();
  EXPECT_TRUE(host_.Prompts().empty());
  EXPECT_TRUE(host_.OpenedDocuments().empty());
}

TEST_F(RawDataTest, ClipboardHoldsOneLinePerRow) {
  NewBill();
  const int n = sheet().Rows();
  sheet().SetRows(n + 4);
  struct Row {
    const char* section;
    const char* name;
    const char* quotaNo;
    const char* line;
  };
  const Row rows[] = {
      {"1", "清表", "", "    1  清表  []  [m2]  []"},
      {"", "数×单", "110001", "      数×单  [110001]  [m2]  []  [3]  [DJ]  [预算]"},
      {"", "空格", "  12003", "      空格  [  12003]  [m2]  []  [3]  [DJ]  [预算]"},
      {"", "字母", "A12003", "      字母  [A12003]  [m2]  []"},
  };
  for (int i = 0; i < 4; ++i) {
    const int r = n + i;
    sheet().SetTextMatrix(r, MainSheet::SectionNo, rows[i].section);
    sheet().SetTextMatrix(r, MainSheet::Name, rows[i].name);
    sheet().SetTextMatrix(r, MainSheet::QuotaNo, rows[i].quotaNo);
    sheet().SetTextMatrix(r, MainSheet::Unit, "m2");
    sheet().SetTextMatrix(r, MainSheet::FeeCategory, "3");
    sheet().SetTextMatrix(r, MainSheet::AdjustState, "DJ");
    sheet().SetTextMatrix(r, MainSheet::QuotaSource, "预算");
  }
  host_.SetClipboardText("old");
  main().fzyssj.Click();

  const std::string text = host_.ClipboardText();
  ASSERT_EQ(text.rfind("\r\n", 0), 0u);
  std::vector<std::string> lines = textfile::SplitLines(text.substr(2));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(n + 4));
  EXPECT_EQ(lines[0], Cell(0, 0) + "  " + Cell(0, 1) + "  " + Cell(0, 2) + "  " + Cell(0, 3) +
                          "  [" + Cell(0, 4) + "]  [" + Cell(0, 5) + "]  [" + Cell(0, 6) + "]");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[n + i], rows[i].line) << i;
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(host_.Prompts(),
            std::vector<std::string>{"已经将原始数据复制到剪切板，可以粘贴到其他软件中。"});
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

}  // namespace
