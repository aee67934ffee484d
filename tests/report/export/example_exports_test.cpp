// The example projects after F5, their reports exported and read back by
// LibreOffice: every cell of the report table that the sheet shows holds the
// table's text as the spreadsheet program displays it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/mainsheet.h"
#include "export_fixture.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "report/budget/table03.h"

namespace {

namespace fs = std::filesystem;

// The rows of a comma-separated text, quotes as LibreOffice writes them.
Rows ParseCsv(const std::string& text) {
  Rows rows(1);
  std::string cell;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        cell += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      rows.back().push_back(cell);
      cell.clear();
    } else if (ch == '\n' || ch == '\r') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rows.back().push_back(cell);
      cell.clear();
      rows.emplace_back();
    } else {
      cell += ch;
    }
  }
  return rows;
}

// Blanks at the ends and the kind of line break are the spreadsheet's own.
std::string Shown(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return vb::Trim(out);
}

struct Case {
  const char* project;
  const char* report;
  // Where table cell (r, c) shows on the first sheet; row 0 where it does not.
  int (*row)(const ui::Grid& g, int r);
  int (*column)(const ui::Grid& g, int c);
};

int Same(const ui::Grid&, int c) {
  return c + 1;
}

const Case kCases[] = {
    {"示例预算.qel", "2表  概（预）算总表",
     [](const ui::Grid&, int r) { return r >= 1 ? r + 4 : 0; }, Same},
    {"示例预算.qel", "03表  建筑安装工程费计算表",
     [](const ui::Grid&, int r) { return r >= 1 ? r + 7 : 0; },
     // The added columns only where they show a figure.
     [](const ui::Grid& g, int c) {
       namespace t = report::table03;
       std::vector<int> shown;
       for (int k = t::kNumber; k <= t::kTax; ++k) shown.push_back(k);
       for (int k : {t::kAddedFee, t::kStage, t::kOwn, t::kRest})
         for (int r = 1; r < g.Rows(); ++r)
           if (vb::Val(g.TextView(r, k)) != 0) {
             shown.push_back(k);
             break;
           }
       shown.push_back(t::kAmount);
       shown.push_back(t::kUnitPrice);
       const auto at = std::find(shown.begin(), shown.end(), c);
       return at == shown.end() ? 0 : static_cast<int>(at - shown.begin()) + 1;
     }},
    // The first chapter's sheet: its rows from row 5.
    {"示例清单.qel", "附01  工程量清单",
     [](const ui::Grid& g, int r) {
       for (int k = 1; k <= r; ++k)
         if (k > 1 && g.Cols() > 7 && vb::Val(g.TextView(k, 7)) >= 1000) return 0;
       // The chapter row heads the sheet; its lines follow from row 5.
       const int opening = g.Cols() > 7 && vb::Val(g.TextView(1, 7)) >= 1000 ? 1 : 0;
       return r >= 1 && !(g.Cols() > 7 && vb::Val(g.TextView(r, 7)) >= 1000) ? r + 4 - opening : 0;
     },
     [](const ui::Grid&, int c) { return c <= 6 ? c + 1 : 0; }},
    {"示例清单.qel", "附14  单价分析表（01）",
     [](const ui::Grid&, int r) { return r >= 2 ? r + 4 : 0; },
     [](const ui::Grid&, int c) { return c < 2 ? c + 1 : c + 3; }},
};

class ExampleExports : public ExportTest {};

TEST_F(ExampleExports, LibreOfficeShowsEveryCopiedCellAsTheTableShowsIt) {
  const auto soffice = xlsx_tools::Soffice();
  if (!soffice) GTEST_SKIP() << "no LibreOffice";
  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(Drglj(app()));
  const fs::path dir = xlsx_tools::TempFolder("example-export");
  int n = 0;
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.report);
    app().pub.ProjectModified = 0;
    app().pub.ProjectFilePath = (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / k.project).string();
    ASSERT_TRUE(main().Qddkwj());
    main().Gcxmjs();
    const fs::path file = dir / ("report" + std::to_string(++n) + ".xlsx");
    Rows table;
    bool chosen = false;
    host_.ClearRecords();
    host_.AnswerUnqueuedWithFirstButton(true);  // the page question: the page shown
    host_.OnModal("frmdywj", [&](ui::Form& f) {
      auto& w = static_cast<frmdywj&>(f);
      w.Combo11.SetText(k.report);
      w.Combo11_Click();
      chosen = w.Combo11.Text() == k.report;
      const ui::Grid& g = w.VSFlexGrid1.grid;
      for (int r = 0; r < g.Rows(); ++r) {
        table.emplace_back();
        for (int c = 0; c < g.Cols(); ++c) table.back().push_back(g.TextMatrix(r, c));
      }
      host_.QueueSaveFile(file.string());
      w.Command6_Click();
    });
    report::OpenReportWindow(app());
    host_.AnswerUnqueuedWithFirstButton(false);
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(fs::exists(file));
    const fs::path csv = xlsx_tools::Convert(*soffice, file, "csv", dir);
    ASSERT_FALSE(csv.empty());
    const Rows shown = ParseCsv(xlsx_tools::ReadText(csv));
    fs::remove(csv);
    ui::Grid g;
    g.SetCols(table.empty() ? 1 : static_cast<int>(table[0].size()));
    g.SetRows(static_cast<int>(table.size()));
    for (size_t r = 0; r < table.size(); ++r)
      for (size_t c = 0; c < table[r].size(); ++c)
        g.SetTextMatrix(static_cast<int>(r), static_cast<int>(c), table[r][c]);
    for (int r = 0; r < g.Rows(); ++r) {
      const int row = k.row(g, r);
      if (!row) continue;
      for (int c = 0; c < g.Cols(); ++c) {
        const int col = k.column(g, c);
        if (!col) continue;
        const size_t i = static_cast<size_t>(row - 1), j = static_cast<size_t>(col - 1);
        const std::string cell = i < shown.size() && j < shown[i].size() ? shown[i][j] : "";
        EXPECT_EQ(Shown(cell), Shown(g.TextMatrix(r, c))) << "table cell " << r << "," << c;
      }
    }
  }
  fs::remove_all(dir);
}

// A unit label states the unit of the figures under it: the example's 2表
// is in yuan and 01-1表 in 万元, each checked by its largest figure against
// the sheet's grand total; the label shows, no corner text merged over it.
// 2表's label prints on the pages of its table, never on one of its own.
TEST_F(ExampleExports, UnitLabelsStateTheUnitOfTheFiguresUnderThem) {
  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(Drglj(app()));
  app().pub.ProjectModified = 0;
  app().pub.ProjectFilePath = (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel").string();
  ASSERT_TRUE(main().Qddkwj());
  main().Gcxmjs();
  const ui::Grid& sheet = app().MainSheet();
  double total = 0;
  for (int r = 1; r < sheet.Rows(); ++r)
    total = std::max(total, vb::Val(sheet.TextView(r, MainSheet::Amount)));
  ASSERT_GT(total, 10000);
  struct Case {
    const char* report;
    int labelColumn;  // in row 3
    const char* label;
    double yuan;                  // of the label's unit
    int firstFigure, lastFigure;  // the columns of amounts
    bool printed;                 // its pages checked in LibreOffice
  };
  const Case cases[] = {
      {"2表  概（预）算总表", 4, "金额单位：元", 1, 3, 3, true},
      {"01-1表  工程概算总表", 6, "单位：万元", 10000, 3, 6, false},
  };
  const auto soffice = xlsx_tools::Soffice();
  const bool pdfText = soffice && std::system("pdftotext -v >/dev/null 2>&1") == 0;
  const fs::path dir = xlsx_tools::TempFolder("unit-labels");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.report);
    xls::Workbook book;
    host_.ClearRecords();
    host_.AnswerUnqueuedWithFirstButton(true);
    host_.OnModal("frmdywj", [&](ui::Form& f) {
      auto& w = static_cast<frmdywj&>(f);
      w.Combo11.SetText(k.report);
      w.Combo11_Click();
      ASSERT_EQ(w.Combo11.Text(), k.report);
      EXPECT_TRUE(Export(w, app().pub.CurrentReportId, "dexcel20", book));
    });
    report::OpenReportWindow(app());
    host_.AnswerUnqueuedWithFirstButton(false);
    const auto s = Sheets(book).at(0);
    EXPECT_EQ(Text(s, 3, k.labelColumn), k.label);
    for (const xls::Rect& m : s.merges) {
      if (m.Contains(3, k.labelColumn)) {
        EXPECT_TRUE(m.r1 == 3 && m.c1 == k.labelColumn) << "merged over from column " << m.c1;
      }
    }
    double largest = 0;
    for (int r = 5; r <= 200; ++r)
      for (int c = k.firstFigure; c <= k.lastFigure; ++c)
        largest = std::max(largest, vb::Val(vb::Replace(Text(s, r, c), ",", "")));
    EXPECT_NEAR(largest * k.yuan, total, k.yuan * 0.01 + 1) << "the largest figure " << largest;

    if (!k.printed || !pdfText) continue;
    const fs::path file = dir / "report.xlsx";
    ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
    const fs::path pdf = xlsx_tools::Convert(*soffice, file, "pdf", dir);
    ASSERT_FALSE(pdf.empty());
    const fs::path text = dir / "report.txt";
    const std::string cmd = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string pages = xlsx_tools::ReadText(text);
    int labelled = 0;
    for (size_t from = 0; from < pages.size();) {
      size_t end = pages.find('\f', from);
      if (end == std::string::npos) end = pages.size();
      const std::string page = pages.substr(from, end - from);
      if (page.find(k.label) != std::string::npos) {
        ++labelled;
        EXPECT_NE(page.find("工程或费用名称"), std::string::npos) << "a page of the label alone:\n"
                                                                  << page;
      }
      from = end + 1;
    }
    EXPECT_GE(labelled, 1) << pages;
  }
  fs::remove_all(dir);
}

}  // namespace
