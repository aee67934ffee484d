#include "report/export/printed_page.h"

#include <algorithm>
#include <string>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/export/export_kit.h"
#include "report/frmdywj.h"
#include "report/page_furniture.h"
#include "report/report_catalogue.h"

namespace report::xl {

namespace {

// What changes from page to page or day to day, in the furniture's texts
// until they become the spreadsheet's codes.
constexpr const char* kPage = "\x01P";
constexpr const char* kPages = "\x01N";
constexpr const char* kDate = "\x01D";
constexpr const char* kTime = "\x01T";

// A header or footer holds 255 characters in all: a name the user typed
// keeps its beginning.
constexpr size_t kNameCharacters = 60;

std::string Clipped(const std::string& text) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > kNameCharacters) return text.substr(0, i);
  }
  return text;
}

// The furniture's text as a header or footer section in 10 points: its own
// "&" kept, the stand-ins turned into codes, line breaks as the section's.
std::string Section(std::string text) {
  text = vb::Replace(text, "\r\n", "\n");
  // The blanks that space the page's runs apart end no line of a section.
  for (size_t at = text.find(" \n"); at != std::string::npos; at = text.find(" \n"))
    text.erase(at, 1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.erase(0, 1);
  if (text.empty()) return text;
  text = FooterText(text);
  for (const auto& [mark, code] : {std::pair{kPage, "&P"}, std::pair{kPages, "&N"},
                                   std::pair{kDate, "&D"}, std::pair{kTime, "&T"}})
    text = vb::Replace(text, mark, code);
  return "&10" + text;
}

void Furniture(xls::Worksheet& s, frmdywj& w, const PageOptions& page) {
  const ModPubVar& pub = w.app().pub;
  const int id = pub.CurrentReportId;
  const ui::Grid& g = w.VSFlexGrid1.grid;
  int subPages = 0;
  if (page.itemSheet && HasSubPages(id))
    subPages = std::max(1, FindReport(id)->paging.subPages.Sheets(g.Rows()));
  // The sheet prints the spreadsheet's own date and time codes.
  PageInputs in = PageInputsOf(w, subPages, 0);
  in.currentDate = kDate;
  in.currentTime = kTime;
  in.footerName1 = Clipped(in.footerName1);
  in.footerName2 = Clipped(in.footerName2);
  const std::string sheet = page.itemSheet ? std::to_string(pub.ReportPaging[0]) : kPage;
  const std::string sheets = page.itemSheet  ? std::to_string(pub.ReportPaging[1])
                             : page.lastPage ? std::to_string(*page.lastPage)
                                             : kPages;
  xls::PageSetup& p = s.PageSetup();
  p.LeftHeader = page.cornersInHeader ? Section(CornerPair(w, 0, 1) + "\n" + CornerPair(w, 2, 3))
                                      : std::string();
  p.CenterHeader.clear();
  p.RightHeader = Section(PageTextAbove(in, sheet, sheets));
  // The header takes the room above the table, inside the top margin.
  if (!p.LeftHeader.empty() || !p.RightHeader.empty()) p.HeaderMargin = 20;
  p.LeftFooter.clear();
  p.CenterFooter.clear();
  p.RightFooter.clear();
  const std::optional<FooterTexts> f = FooterOf(in, sheet, sheets);
  if (!f) return;
  p.FooterMargin = 20;
  if (f->twoLines) {
    p.LeftFooter = Section(f->name1 + "\n\n" + f->name2);
    // Three lines of the footer stand below the table, not on its last rows.
    p.BottomMargin = std::max(p.BottomMargin.value_or(0), 72.0);
  } else {
    p.LeftFooter = Section(f->name1);
    p.CenterFooter = Section(f->name2);
  }
  p.RightFooter = Section(f->right);
}

}  // namespace

ProgramPages PagesOf(int id, int rows, int offset) {
  ProgramPages pages;
  const ReportEntry* e = FindReport(id);
  if (!e) return pages;
  const SheetRows& rule = HasSubPages(id) ? e->paging.subPages : e->paging.sheets;
  if (!rule.Defined()) return pages;
  pages.ruled = true;
  for (int k = 2; k <= rule.Sheets(rows); ++k)
    pages.starts.push_back(rule.Window(k, rows).first + offset);
  return pages;
}

void PrintAsThePage(xls::Worksheet& s, frmdywj& w, const ProgramPages& pages,
                    const PageOptions& numbering) {
  Furniture(s, w, numbering);
  xls::PageSetup& p = s.PageSetup();
  p.PaperSize = w.Option15.Value() ? xls::xlPaperA3 : xls::xlPaperA4;
  p.FitToPagesWide = 1;
  // A page of the program is a page of the sheet: one page by the rule is
  // shrunk to one; longer tables break where the program's pages do.
  p.FitToPagesTall = pages.ruled && pages.starts.empty() ? 1 : 0;
  if (numbering.firstPage > 1) p.FirstPageNumber = numbering.firstPage;
  const std::optional<xls::Rect> area = s.PrintedArea();
  if (!area) return;
  p.PrintArea = xls::AbsoluteAddress({1, 1, area->r2, area->c2});
  p.PageBreaks.clear();
  for (int row : pages.starts)
    if (row > 1 && row <= area->r2) p.PageBreaks.push_back(row);
}

}  // namespace report::xl
