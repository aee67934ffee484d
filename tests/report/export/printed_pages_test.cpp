// Every report of both examples, in every paper a user can choose for it and
// every variant: the workbook that 到Excel writes, printed by LibreOffice,
// against the program's own print of the same report. As many pages, each
// of the program's paper and orientation, none holding a column alone, and
// every line the program's page prints (title, the lines above and below
// the table, group headings, footer) printed on the sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "report/report_catalogue.h"

namespace {

namespace fs = std::filesystem;

// A page as the program prints it or as LibreOffice prints the workbook.
struct Page {
  double width = 0, height = 0;                             // inches, as oriented
  bool A3() const { return std::max(width, height) > 13; }  // A4 is 11.7 inches long
  bool Landscape() const { return width > height; }
};

struct Printout {
  std::vector<Page> pages;
  std::vector<std::string> lines;  // the texts of its lines and group headings
};

// The quoted texts of a line of print::Dump.
std::vector<std::string> QuotedTexts(const std::string& line) {
  std::vector<std::string> out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '"') continue;
    std::string t;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        ++i;
        t += line[i] == 'r' ? '\r' : line[i] == 'n' ? '\n' : line[i];
      } else {
        t += line[i];
      }
    }
    out.push_back(t);
  }
  return out;
}

// A shaded header cell over more than one column: a group heading.
bool GroupHeading(const std::string& line) {
  const size_t span = line.find(" span=");
  if (line.find(" back=") == std::string::npos || span == std::string::npos) return false;
  const size_t x = line.find('x', span);
  return x != std::string::npos && std::atoi(line.c_str() + x + 1) > 1;
}

// The pages of a print job from its documents' dumps.
Printout ProgramPrint(const std::vector<std::string>& documents) {
  Printout p;
  for (const std::string& doc : documents) {
    std::istringstream in(doc);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("page ", 0) == 0) {
        Page page;
        std::sscanf(line.c_str() + line.rfind(' ') + 1, "%lfx%lf", &page.width, &page.height);
        p.pages.push_back({page.width / 1440, page.height / 1440});
      } else if (line.rfind("    ", 0) == 0 || GroupHeading(line)) {
        for (const std::string& t : QuotedTexts(line)) p.lines.push_back(t);
      }
    }
  }
  return p;
}

// The words of a line as both sides carry them: what blanks (two or more
// apart the page's runs, one or none a spaced caption), colons and the
// width of parentheses or the form of a date leave the same.
std::string Squeezed(std::string t, const std::vector<std::string>& dates) {
  for (const std::string& d : dates) t = vb::Replace(t, d, "@");
  for (const auto& [from, to] : {std::pair{"（", "("}, {"）", ")"}, {"：", ""}, {":", ""}})
    t = vb::Replace(t, from, to);
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ' || t[i] == '\r' || t[i] == '\n' || t[i] == '\f' || t[i] == '\t') continue;
    if (t.compare(i, 3, "\u3000") == 0) {
      i += 2;
      continue;
    }
    out += t[i];
  }
  return out;
}

// The pieces of a printed line, split where the page sets runs apart.
std::vector<std::string> Pieces(const std::string& text) {
  std::string t = text;
  for (size_t k = 0; k + 1 < t.size(); ++k)
    if (t[k] == ' ' && t[k + 1] == ' ') t[k] = '\n';
  std::vector<std::string> out;
  std::istringstream in(t);
  for (std::string piece; std::getline(in, piece);) out.push_back(piece);
  return out;
}

struct PdfPage {
  double width = 0, height = 0;             // points
  double bodyLeft = 1e9, bodyRight = -1e9;  // words between the margins
};

// The pages of a PDF with the words of their bodies, from pdftotext's boxes.
std::vector<PdfPage> PdfPages(const fs::path& pdf) {
  const std::string html = xlsx_tools::CommandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  std::vector<PdfPage> pages;
  auto number = [&](size_t at, const char* name) {
    const size_t p = html.find(name, at);
    return p == std::string::npos ? 0.0 : std::atof(html.c_str() + p + std::strlen(name));
  };
  for (size_t at = html.find("<page "); at != std::string::npos; at = html.find("<page ", at + 1)) {
    PdfPage page{number(at, "width=\""), number(at, "height=\"")};
    const size_t end = html.find("</page>", at);
    for (size_t w = html.find("<word ", at); w != std::string::npos && w < end;
         w = html.find("<word ", w + 1)) {
      const double y1 = number(w, "yMin=\""), y2 = number(w, "yMax=\"");
      // Header and footer stand in the margins.
      if (y1 < 45 || y2 > page.height - 40) continue;
      page.bodyLeft = std::min(page.bodyLeft, number(w, "xMin=\""));
      page.bodyRight = std::max(page.bodyRight, number(w, "xMax=\""));
    }
    pages.push_back(page);
  }
  return pages;
}

struct Case {
  std::string project, report, variant;
  std::string box;  // the option box ticked, if any
  int id = 0;
  bool a3 = false;
  fs::path xlsx;
  Printout printed;
  std::string What() const {
    return project + " " + report + (a3 ? " A3 " : " A4 ") + vb::Trim(variant) +
           (box.empty() ? "" : " " + box);
  }
};

// What a sheet keeps of its own where the program's page has it otherwise.
bool KeepsItsOwnOrientation(const Case& c) {
  // 2表, 3表 and 3-1表 portrait; 附12 landscape though 改为纵向报表 prints it upright.
  return c.id == 1 || c.id == 5 || c.id == 6 || (c.id == 32 && c.box == "Check17");
}
bool KeepsItsOwnSheets(const Case& c) {
  // 附01's running lists export a sheet per chapter.
  return c.id == 21 && (c.variant.rfind("2 ", 0) == 0 || c.variant.rfind("6 ", 0) == 0);
}
bool WordedByItsOwnLayout(const Case& c, const std::string& squeezed) {
  // 附01 exports its chapter sheets and 附15 its heading block alike for
  // every variant, 附16 its heading block alike in either format; 03表, 11表
  // and 附11 keep their own captions and 附16 its own column headings.
  if (c.id == 21 && c.variant.rfind("5 ", 0) != 0) return true;
  if (c.id == 42 && c.variant.rfind("0 ", 0) != 0) return true;
  if (c.id == 43 && c.box == "Check22") return true;
  const std::map<int, std::vector<std::string>> worded = {{3, {"工程施工费(元)"}},
                                                          {11, {"一类费用(元)", "二", "类"}},
                                                          {31, {"率(%)"}},
                                                          {43, {"工料名称"}}};
  const auto it = worded.find(c.id);
  return it != worded.end() &&
         std::find(it->second.begin(), it->second.end(), squeezed) != it->second.end();
}

class PrintedPages : public ExportTest {
 protected:
  // Every report of the example in every paper and variant: printed by the
  // program, then exported into a workbook of its own under `dir`.
  void PrintAndExport(const char* project, const fs::path& dir, std::vector<Case>& cases) {
    app().pub.ProjectModified = 0;
    app().pub.ProjectFilePath = (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / project).string();
    ASSERT_TRUE(main().Qddkwj());
    main().Gcxmjs();
    // Shaded header cells tell the table's header in the print.
    app().pub.ReportHeaderShading = 1;
    app().pub.ReportHeaderShadeColour = "12632256";
    host_.ClearRecords();
    host_.AnswerUnqueuedWithFirstButton(true);  // the page question: the page shown
    host_.OnModal("frmdywj", [&](ui::Form& f) {
      auto& w = static_cast<frmdywj&>(f);
      for (const std::string& title : report::ReportList(app().pub.ProjectKind)) {
        reporttest::ChooseReport(w, title);
        ASSERT_EQ(w.Combo11.Text(), title);
        const report::ReportEntry* e = report::FindReport(app().pub.CurrentReportId);
        ASSERT_NE(e, nullptr) << title;
        std::vector<std::string> variants = {""};
        if (std::find(e->options.begin(), e->options.end(), "Combo1") != e->options.end()) {
          variants.clear();
          for (int i = 0; i < w.Combo1.ListCount(); ++i) variants.push_back(w.Combo1.List(i));
        }
        // Each option box the report offers, ticked alone on its first
        // variant: several take rows out or change the page's form.
        const std::map<std::string, ui::CheckBox*> boxes = {
            {"Check5", &w.Check5},   {"Check7", &w.Check7},   {"Check8", &w.Check8},
            {"Check11", &w.Check11}, {"Check12", &w.Check12}, {"Check17", &w.Check17},
            {"Check20", &w.Check20}, {"Check22", &w.Check22}};
        struct Setting {
          std::string variant, box;
          bool a3;
        };
        std::vector<Setting> settings;
        for (bool a3 : {false, true})
          for (const std::string& variant : variants) settings.push_back({variant, "", a3});
        for (const std::string& option : e->options)
          if (boxes.count(option)) settings.push_back({variants.front(), option, false});
        for (const auto& [variant, box, a3] : settings) {
          if (a3 && !w.Option15.Enabled()) continue;  // only the papers a user can choose
          (a3 ? w.Option15 : w.Option14).SetValue(true);
          if (!variant.empty()) {
            w.Combo1.SetText(variant);
            w.Combo1_Click();
          }
          if (!box.empty()) boxes.at(box)->SetValue(1);
          Case c;
          c.project = project;
          c.report = title;
          c.variant = variant;
          c.box = box;
          c.id = e->id;
          c.a3 = a3;
          const size_t jobs = host_.PrintJobs().size();
          // An item report prints the item shown, as it exports it.
          if (e->items != report::ItemList::None)
            w.Command5_Click();
          else
            w.Command2_Click();
          ASSERT_EQ(host_.PrintJobs().size(), jobs + 1) << c.What();
          c.printed = ProgramPrint(host_.PrintJobs().back().documents);
          c.xlsx = dir / ("book" + std::to_string(cases.size()) + ".xlsx");
          host_.QueueSaveFile(c.xlsx.string());
          w.Command6_Click();
          ASSERT_TRUE(fs::exists(c.xlsx)) << c.What();
          if (!box.empty()) boxes.at(box)->SetValue(0);
          cases.push_back(c);
        }
      }
    });
    report::OpenReportWindow(app());
    host_.AnswerUnqueuedWithFirstButton(false);
  }
};

TEST_F(PrintedPages, EveryWorkbookPrintsAsTheProgramPrintsTheReport) {
  const auto soffice = xlsx_tools::Soffice();
  if (!soffice) GTEST_SKIP() << "no LibreOffice";
  if (!xlsx_tools::HasProgram("pdftotext") || !xlsx_tools::HasProgram("pdfinfo"))
    GTEST_SKIP() << "no poppler";
  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(Drglj(app()));
  // The program prints today, as LibreOffice's date code does.
  const std::time_t now = std::time(nullptr);
  const std::tm today = *std::localtime(&now);
  host_.SetNow(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
  const std::string y = std::to_string(today.tm_year + 1900), m = std::to_string(today.tm_mon + 1),
                    d = std::to_string(today.tm_mday);
  const std::vector<std::string> dates = {y + "-" + m + "-" + d, y + "年" + m + "月" + d + "日",
                                          m + "/" + d + "/" + y};

  const fs::path dir = xlsx_tools::TempFolder("printed-pages");
  std::vector<Case> cases;
  for (const char* project : {"示例预算.qel", "示例清单.qel"}) {
    PrintAndExport(project, dir, cases);
    if (HasFatalFailure()) return;
  }
  std::vector<fs::path> books;
  for (const Case& c : cases) books.push_back(c.xlsx);
  ASSERT_TRUE(xlsx_tools::ConvertAll(*soffice, books, "pdf", dir));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.What());
    fs::path pdf = c.xlsx;
    pdf.replace_extension(".pdf");
    ASSERT_TRUE(fs::exists(pdf));
    const std::vector<PdfPage> pages = PdfPages(pdf);
    if (!KeepsItsOwnSheets(c)) {
      EXPECT_EQ(pages.size(), c.printed.pages.size());
    }
    for (size_t i = 0; i < pages.size() && i < c.printed.pages.size(); ++i) {
      const Page program = c.printed.pages[i], sheet{pages[i].width / 72, pages[i].height / 72};
      EXPECT_EQ(sheet.A3(), program.A3()) << "page " << i + 1;
      if (!KeepsItsOwnOrientation(c)) {
        EXPECT_EQ(sheet.Landscape(), program.Landscape()) << "page " << i + 1;
      }
    }
    // A column the page across did not hold goes to a page of its own, far
    // narrower than the sheet's others.
    double widest = 0;
    for (const PdfPage& p : pages) widest = std::max(widest, p.bodyRight - p.bodyLeft);
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_GT(pages[i].bodyRight - pages[i].bodyLeft, 0.5 * widest)
          << "page " << i + 1 << " holds a column alone";
    }
    const std::string printed =
        Squeezed(xlsx_tools::CommandOutput("pdftotext -raw '" + pdf.string() + "' -"), dates);
    for (const std::string& line : c.printed.lines) {
      for (const std::string& piece : Pieces(line)) {
        const std::string words = Squeezed(piece, dates);
        if (words.empty() || WordedByItsOwnLayout(c, words)) continue;
        EXPECT_NE(printed.find(words), std::string::npos) << "the page's line " << piece;
      }
    }
  }
  fs::remove_all(dir);
}

}  // namespace
