// Every printed cell reads whole: each text of every sheet of every report,
// in every variant and on each paper the report window offers, measured with
// the fonts and the placement the print renderer draws it with, lies inside
// its cell, clear of the cell's lines, and a line's parts stay apart on the
// page. The fixture budget and bill and both examples, after F5.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../project/hand_budget_fixture.h"
#include "../report/report_window_steps.h"
#include "gui/print_render.h"
#include "pdf_compare.h"
#include "platform/print_document.h"
#include "platform/vb.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"

namespace gui {
namespace {

namespace fs = std::filesystem;

// Ink keeps this far inside a cell's side lines (a printed table's inner
// margin, less what a glyph's own side bearing gives), and clear of the half
// pen width of its top and bottom lines.
constexpr double kSideClearance = 45;
constexpr double kPenHalf = 5;
// The layouts fit texts by the designed faces' widths, in which a Latin
// letter or a digit is half an em; the faces that print them draw some
// wider (a digit a tenth, an "m" twice), and the renderer narrows such a
// line to its room. Narrower than this it no longer reads as its face.
constexpr double kNarrowest = 0.75;

// Texts that do not show whole and need not, each with its reason.
struct Exception {
  const char* report;  // the title's number, as "13表"
  int col;             // the table column, 0 for any
  const char* reason;
};
const std::vector<Exception> kExceptions = {
    {"13表", 3,
     "the material code column is 1 twip wide: it keeps its place and its texts in the table, "
     "and shows none of them"},
};

std::string Number(const std::string& title) {
  return title.substr(0, title.find(' '));
}

bool Excepted(const std::string& title, int col) {
  for (const Exception& e : kExceptions)
    if (Number(title) == e.report && (e.col == 0 || e.col == col)) return true;
  return false;
}

// A text without its blanks and line breaks: what its lines must keep.
std::string Letters(const std::string& s) {
  std::string out;
  for (char ch : s)
    if (ch != ' ' && ch != '\r' && ch != '\n') out += ch;
  return out;
}

// A character of a number or a Latin word, which a line does not end inside.
bool InWord(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
         ch == '.';
}

std::string Twips(double v) {
  return print::TwipsText(v);
}

class Measurer {
 public:
  // Where the page lies, for the failures: report, variant, paper, sheet.
  std::string where;
  std::string title;
  std::vector<std::string> misfits;

  void Page(const print::Page& page) {
    for (const print::PlacedCell& c : page.cells) Cell(c);
    for (const print::PlacedLine& l : page.lines) Line(page, l);
  }

 private:
  void Add(const std::string& what) { misfits.push_back(where + ": " + what); }

  void Cell(const print::PlacedCell& c) {
    if (Letters(c.text).empty() || Excepted(title, c.col)) return;
    const std::string cell = "cell " + std::to_string(c.row) + "," + std::to_string(c.col) + " [" +
                             c.font.name + " " + Twips(c.font.size) + " " + Twips(c.w) + "x" +
                             Twips(c.h) + "]" + " \"" + c.text + "\" ";
    if (c.lines.empty()) return Add(cell + "is not drawn");
    std::string joined;
    for (const std::string& l : c.lines) joined += l;
    if (Letters(joined) != Letters(c.text)) return Add(cell + "loses text in its lines");
    for (size_t i = 1; i < c.lines.size(); ++i)
      if (!c.lines[i - 1].empty() && !c.lines[i].empty() && InWord(c.lines[i - 1].back()) &&
          InWord(c.lines[i].front()))
        Add(cell + "breaks inside a number or word: \"" + c.lines[i - 1] + "\" / \"" + c.lines[i] +
            "\"");
    const QFont font = PrintFont(c.font);
    const QFontMetricsF fm(font);
    const double left = c.x + kSideClearance, right = c.x + c.w - kSideClearance;
    const double top = c.y + kPenHalf, bottom = c.y + c.h - kPenHalf;
    for (const DrawnLine& line : CellLines(c, fm)) {
      if (line.text.trimmed().isEmpty()) continue;
      const QRectF ink = fm.tightBoundingRect(line.text);
      const double x0 = line.origin.x() + ink.left() * line.scale;
      const double x1 = line.origin.x() + ink.right() * line.scale;
      const double y0 = line.origin.y() + ink.top(), y1 = line.origin.y() + ink.bottom();
      const std::string shown = "line \"" + line.text.toStdString() + "\" ";
      if (x0 < left - 0.5 || x1 > right + 0.5)
        Add(cell + shown + "ink " + Twips(x0 - c.x) + ".." + Twips(x1 - c.x) + " across " +
            Twips(c.w));
      if (y0 < top - 0.5 || y1 > bottom + 0.5)
        Add(cell + shown + "ink " + Twips(y0 - c.y) + ".." + Twips(y1 - c.y) + " down " +
            Twips(c.h));
      if (line.scale < kNarrowest)
        Add(cell + shown + "narrowed to " + Twips(line.scale * 100) + "%");
    }
  }

  // A text line's parts, where the renderer puts them: on the page and apart.
  void Line(const print::Page& page, const print::PlacedLine& l) {
    std::vector<std::pair<double, double>> spans;
    for (const print::PlacedPart& part : l.parts) {
      double width = 0;
      QString text;
      for (const print::PlacedRun& r : part.runs) {
        width += QFontMetricsF(PrintFont(r.font)).horizontalAdvance(QString::fromStdString(r.text));
        text += QString::fromStdString(r.text);
      }
      if (text.trimmed().isEmpty()) continue;
      double x = part.x;
      if (part.align == print::Align::Centre) x -= width / 2;
      if (part.align == print::Align::Right) x -= width;
      spans.push_back({x, x + width});
      if (x < 0 || x + width > page.width)
        Add("line \"" + text.toStdString() + "\" runs off the page");
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
      if (spans[i].first < spans[i - 1].second)
        Add("line at " + Twips(l.y) + ": parts overlap by " +
            Twips(spans[i - 1].second - spans[i].first));
  }
};

class PrintFit : public HandBudgetFixture {
 protected:
  void SetUp() override {
    HandBudgetFixture::SetUp();
    if (!QFontDatabase::hasFamily(QStringLiteral("Noto Serif CJK SC")))
      GTEST_SKIP() << "the CJK faces the reports print with are not installed";
    host_.SetNow(2026, 3, 5, 14, 30, 0);
  }

  // The shipped library and `project` of the example folder (or a fixture of
  // tests/data, UTF-8), opened and calculated.
  void OpenOnShippedLibrary(const fs::path& project, bool utf8Fixture) {
    for (const char* folder : {"sysdata", "示例文件夹"})
      fs::copy(fs::path(QELMO_BUILT_HOME) / folder, home_ / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
    if (utf8Fixture) {
      Open(project);
    } else {
      app().pub.ProjectFilePath = (home_ / "示例文件夹" / project).string();
      ASSERT_TRUE(main().Qddkwj());
    }
    Calculate();
  }
  void OpenHandBudget() {
    WriteHandLibrary();
    ASSERT_TRUE(Drglj(app()));
    Open(fs::path(QELMO_TEST_DATA) / "budget" / "budget.qel");
    Calculate();
  }
  void Calculate() {
    main().Gcxmjs();
    app().pub.ResourcesScreened = 1;
    host_.ClearRecords();
  }

  // Every sheet and sub-page of every report of the project's list, in every
  // variant, on A4 and, where the window offers it, A3.
  std::vector<std::string> Misfits() {
    Measurer m;
    reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
      for (const std::string& title : report::ReportList(app().pub.ProjectKind)) {
        if (w.Combo11.Text() != title) reporttest::ChooseReport(w, title);
        const int id = report::ReportIdOfTitle(title);
        std::vector<std::string> variants = report::ReportVariantList(id);
        if (variants.empty()) variants.push_back("");
        std::vector<int> others = {0};
        if (w.Check22.Visible()) others.push_back(1);
        for (int other : others) {
          if (w.Check22.Visible()) {
            w.Check22.SetValue(other);
            w.Check22_Click();
          }
          for (const std::string& variant : variants) {
            if (!variant.empty()) {
              w.Combo1.SetText(variant);
              w.Combo1_Click();
            }
            for (const bool a3 : {false, true}) {
              if (a3 && !w.Option15.Enabled()) continue;
              (a3 ? w.Option15 : w.Option14).SetValue(true);
              a3 ? w.Option15_Click() : w.Option14_Click();
              // The body size the paper gives, then those that the reports
              // before may leave in the window.
              for (const char* size : {"", "8", "9", "10", "12"}) {
                if (*size) w.Combo6.SetText(size);
                m.title = title;
                const std::string label = title + (variant.empty() ? "" : " [" + variant + "]") +
                                          (other ? " 其他格式" : "") + (a3 ? " A3 " : " A4 ") +
                                          w.Combo6.Text() + "pt";
                reporttest::InPreview(host_, w, [&](frmdyyl& v) { Walk(v, label, m); });
              }
            }
          }
        }
      }
      w.Option14.SetValue(true);
      w.Option14_Click();
    });
    for (const auto& message : host_.Messages()) m.misfits.push_back("message: " + message.prompt);
    return m.misfits;
  }

  static void Walk(frmdyyl& v, const std::string& label, Measurer& m) {
    const int sheets = static_cast<int>(vb::Val(v.Text2.Text()));
    for (int guard = 0; guard < 500; ++guard) {
      m.where = label + " sheet " + v.Text1.Text() +
                (v.SubPageCount > 1 ? "." + std::to_string(v.SubPage) : "");
      for (const print::Page& page : v.vp.doc.Layout()) m.Page(page);
      if (v.SubPage < v.SubPageCount) {
        if (!v.NextSubPage()) return;
        continue;
      }
      if (static_cast<int>(vb::Val(v.Text1.Text())) >= sheets || !v.NextSheet()) return;
    }
  }

  // The first sheet of every report of the project's list, as the window
  // first shows it, written to PDF and read back.
  void ExpectEveryReportsPdfAsPainted() {
    if (!HavePoppler()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const TempDir dir("qelmo-reportpdf-");
    reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
      for (const std::string& title : report::ReportList(app().pub.ProjectKind)) {
        SCOPED_TRACE(title);
        if (w.Combo11.Text() != title) reporttest::ChooseReport(w, title);
        reporttest::InPreview(host_, w, [&](frmdyyl& v) {
          ExpectPdfLooksAsPainted(v.vp.doc.Layout(), dir.path,
                                  "r" + std::to_string(report::ReportIdOfTitle(title)));
        });
      }
    });
  }

  static void Report(const std::vector<std::string>& misfits) {
    std::ostringstream out;
    for (size_t i = 0; i < misfits.size() && i < 60; ++i) out << misfits[i] << "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not read whole:\n" << out.str();
  }
};

TEST_F(PrintFit, TheFixtureBudget) {
  OpenHandBudget();
  Report(Misfits());
}

TEST_F(PrintFit, TheFixtureBill) {
  OpenOnShippedLibrary(fs::path(QELMO_TEST_DATA) / "boq" / "item_bill.qel", true);
  Report(Misfits());
}

TEST_F(PrintFit, TheExampleBudget) {
  OpenOnShippedLibrary("示例预算.qel", false);
  Report(Misfits());
}

TEST_F(PrintFit, TheExampleBill) {
  OpenOnShippedLibrary("示例清单.qel", false);
  Report(Misfits());
}

// The PDF the program writes draws each report's page as the preview does.
TEST_F(PrintFit, TheExampleBudgetsPdfLooksAsItsPreview) {
  OpenOnShippedLibrary("示例预算.qel", false);
  ExpectEveryReportsPdfAsPainted();
}

TEST_F(PrintFit, TheExampleBillsPdfLooksAsItsPreview) {
  OpenOnShippedLibrary("示例清单.qel", false);
  ExpectEveryReportsPdfAsPainted();
}

}  // namespace
}  // namespace gui
