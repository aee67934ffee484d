#include "every_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/app.h"
#include "part_rules.h"
#include "platform/grid.h"
#include "platform/print_document.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "platform/workbook.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"
#include "report/report_procedures.h"
#include "report_window_steps.h"

namespace rules {

const ui::Grid& Seen::Table() const {
  return w.VSFlexGrid1.grid;
}

const Registry& Registered() {
  static const Registry registry = [] {
    Registry r;
    RegisterSummaryRules(r);
    RegisterAnalysisRules(r);
    RegisterPriceRules(r);
    RegisterBillRules(r);
    return r;
  }();
  return registry;
}

bool InReach(Reach reach, const report::ReportEntry& e) {
  // The unit-price, analysis, resource and price tables; the rest are the
  // sheet's summaries and the bill. Reports whose figures are compared
  // with each other stand on the same side.
  static const std::set<int> kAnalyses = {2,  7,  11, 12, 13, 16, 23, 26, 27, 28, 32,
                                          40, 41, 42, 43, 47, 48, 49, 51, 52, 53, 54};
  switch (reach) {
    case Reach::All:
      return true;
    case Reach::Analyses:
      return kAnalyses.count(e.id) > 0;
    case Reach::Summaries:
      return kAnalyses.count(e.id) == 0;
  }
  return false;
}

namespace {

// ---- what was drawn and written ----

std::string LineText(const print::TextLine& line) {
  std::string t;
  for (const auto* part : {&line.left, &line.centre, &line.right})
    for (const print::Run& run : *part) t += run.text + " ";
  return t;
}

// The document on view as printed: its tables and its lines of text.
void Take(const print::PrintDocument& doc, Printed& p) {
  for (const auto& b : doc.Blocks()) {
    if (b.line) {
      if (!b.line->Empty()) p.lines.push_back(LineText(*b.line));
      continue;
    }
    if (!b.table) continue;
    const print::Table& t = *b.table;
    PrintedPage page;
    page.cells.assign(static_cast<size_t>(t.rows), std::vector<std::string>(t.cols));
    for (int r = 0; r < t.rows; ++r)
      for (int c = 0; c < t.cols; ++c) page.cells[r][c] = vb::Trim(t.Cell(r, c).text);
    for (int c = 0; c < t.cols; ++c)
      page.widths.push_back(
          static_cast<size_t>(c) < t.colWidth.size() && t.colWidth[c] ? *t.colWidth[c] : 1000);
    p.tables.push_back(std::move(page));
  }
}

// Every sheet of the report as the preview draws it, each sub-page of an
// item's sheet; `counted` in the ledger's pages.
std::vector<Printed> Preview(Seen& seen, bool counted) {
  std::vector<Printed> out;
  reporttest::InPreview(seen.host, seen.w, [&](frmdyyl& v) {
    if (!v.Drawn()) {
      seen.Expect("Paper", false, "the preview draws nothing");
      return;
    }
    const int sheets = std::max(1, static_cast<int>(vb::Val(v.Text2.Text())));
    for (int s = 1;; ++s) {
      Printed p;
      Take(v.vp.doc, p);
      while (v.SubPage < v.SubPageCount) {
        if (!v.NextSubPage()) {
          seen.Expect("Paper", false,
                      "sheet " + std::to_string(s) + " sub-page " + std::to_string(v.SubPage + 1) +
                          " not drawn");
          break;
        }
        Take(v.vp.doc, p);
      }
      out.push_back(std::move(p));
      if (s >= sheets) break;
      if (!v.NextSheet()) {
        seen.Expect("Paper", false, "sheet " + std::to_string(s + 1) + " not drawn");
        break;
      }
    }
  });
  if (counted) seen.l.Pages(seen.family, static_cast<int>(out.size()));
  return out;
}

std::string Shown(double number) {
  char n[64];
  std::snprintf(n, sizeof n, "%.15g", number);
  return n;
}

// Whether a number cell shows its figure to its last place whatever the
// width of its column: General shows fewer places in a narrow one.
bool ShowsEveryPlace(double number, const std::string& format) {
  if (format.empty()) return false;
  if (format.find('E') != std::string::npos) return true;
  int places = 0;
  if (const size_t point = format.find('.'); point != std::string::npos)
    for (size_t i = point + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i)
      ++places;
  const double scale = std::pow(10.0, places);
  return std::fabs(std::round(number * scale) / scale - number) <=
         1e-9 * std::max(1.0, std::fabs(number));
}

// The workbook 到Excel writes, every page of an item report.
Book Export(Seen& seen, bool items) {
  Book book;
  const auto* e =
      seen.app.ReportProcs().FindExporter(report::ExporterOf(seen.app.pub.CurrentReportId));
  // An item report asks whether to write every page: yes, all of them.
  if (items && seen.app.pub.ReportPaging[1] > 1) seen.host.QueueAnswer(ui::MsgAnswer::No);
  xls::Workbook wb;
  const bool ok = e && (*e)(seen.w, wb);
  seen.Expect("Workbook", ok, "not exported");
  if (!ok) return book;
  int general = 0;
  for (const xls::ResolvedSheet& s : wb.Resolve()) {
    std::vector<BookRow>& rows = book.emplace_back();
    int at = -1;
    for (const xls::ResolvedCell& c : s.cells) {
      if (c.row != at) {
        rows.emplace_back();
        at = c.row;
      }
      if (!c.hasValue) continue;
      if (c.isNumber) {
        rows.back().numbers.push_back(c.number);
        if (!ShowsEveryPlace(c.number, c.style.numberFormat) && ++general <= 3)
          seen.Expect("Workbook", false,
                      s.name + " " + xls::ColumnLetters(c.column) + std::to_string(c.row) + " " +
                          Shown(c.number) + " in the format \"" + c.style.numberFormat + "\"");
      } else {
        rows.back().texts.push_back(Bare(c.text));
        // A numbering text ("1)", "2.") is no figure, as on paper.
        if (WholeFigure(vb::Trim(c.text))) rows.back().numbers.push_back(Num(c.text));
      }
    }
  }
  return book;
}

// ---- the walker's own paper and workbook rule ----

// Rows by their figures, found by any figure they hold.
class RowIndex {
 public:
  void Add(const FigureRow& row) {
    std::multiset<long long> m(row.begin(), row.end());
    for (long long x : std::set<long long>(row.begin(), row.end()))
      byFigure_[x].push_back(rows_.size());
    rows_.push_back(std::move(m));
  }
  // Some row holds every figure of `want`.
  bool Holds(const FigureRow& want) const {
    if (want.empty()) return true;
    const std::multiset<long long> w(want.begin(), want.end());
    const std::vector<size_t>* fewest = nullptr;
    for (long long x : want) {
      const auto it = byFigure_.find(x);
      if (it == byFigure_.end()) return false;
      if (!fewest || it->second.size() < fewest->size()) fewest = &it->second;
    }
    for (size_t k : *fewest)
      if (std::includes(rows_[k].begin(), rows_[k].end(), w.begin(), w.end())) return true;
    return false;
  }

 private:
  std::vector<std::multiset<long long>> rows_;
  std::unordered_map<long long, std::vector<size_t>> byFigure_;
};

std::vector<FigureRow> Wanted(const ui::Grid& g, const Mirror& m) {
  std::vector<FigureRow> rows;
  std::vector<std::string> texts;
  for (int r = std::max(m.firstRow, 0); r < g.Rows(); ++r) {
    texts.clear();
    auto add = [&](int c) {
      std::string t = Text(g, r, c);
      // A figure of more places than the page prints: at the cent.
      if (m.cents && IsFigure(t) && t.find('.') != std::string::npos &&
          t.size() - t.find('.') > 3) {
        char n[64];
        std::snprintf(n, sizeof n, "%.2f", Num(t));
        t = n;
      }
      texts.push_back(t);
    };
    if (m.columns.empty())
      for (int c = 0; c < g.Cols(); ++c) add(c);
    else
      for (int c : m.columns) add(c);
    if (FigureRow row = Cents(texts); !row.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

std::string Shown(const FigureRow& row) {
  std::string t;
  for (long long x : row) t += " " + Money(x / 100.0);
  return t;
}

RowIndex PrintedRows(const Printed& p) {
  RowIndex index;
  for (const PrintedPage& t : p.tables)
    for (const auto& row : t.cells) {
      std::vector<std::string> shown;
      for (size_t c = 0; c < row.size(); ++c)
        if (c >= t.widths.size() || t.widths[c] > 0) shown.push_back(row[c]);
      index.Add(Cents(shown));
    }
  return index;
}

// Every number a sheet prints, in its cells and in its lines of text ("单价：
// 162.98元/m3" prints 162.98), in cents.
void PrintedNumbers(const Printed& p, std::multiset<long long>& out) {
  auto scan = [&](const std::string& t) {
    for (size_t i = 0; i < t.size();) {
      if ((t[i] >= '0' && t[i] <= '9') ||
          (t[i] == '.' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9')) {
        size_t j = i;
        std::string n;
        while (j < t.size() && ((t[j] >= '0' && t[j] <= '9') || t[j] == '.' || t[j] == ',')) {
          if (t[j] != ',') n += t[j];
          ++j;
        }
        out.insert(std::llround(vb::Val(n) * 100));
        i = j;
      } else {
        ++i;
      }
    }
  };
  for (const PrintedPage& t : p.tables)
    for (const auto& row : t.cells)
      for (const std::string& cell : row) scan(cell);
  for (const std::string& line : p.lines) scan(line);
}

RowIndex BookRows(const std::vector<BookRow>& sheet) {
  RowIndex index;
  for (const BookRow& row : sheet) {
    FigureRow f;
    for (double n : row.numbers) f.push_back(std::llround(n * 100));
    index.Add(f);
  }
  return index;
}

// What the workbook holds is what the paper prints: each row of figures is
// a printed row (no 0 where the page leaves a blank, no figure the page does
// not show), and each text beside figures is printed (no column the page
// drops).
// A page printed in whole yuan is compared by its texts alone: the workbook
// keeps the cents the yuan are shared out from.
void ExpectBookPrinted(Seen& seen, const std::string& where, const std::vector<BookRow>& sheet,
                       const std::vector<const Printed*>& paper, bool figures);

void ExpectIn(Seen& seen, const std::string& rule, const std::string& where,
              const std::vector<FigureRow>& want, const RowIndex& there) {
  int missing = 0;
  for (const FigureRow& row : want)
    if (!there.Holds(row) && ++missing <= 3)
      seen.Expect(rule, false, where + ": no line of" + Shown(row));
    else
      seen.Expect(rule, true, where);
  if (missing > 3)
    seen.Expect(rule, false, where + ": " + std::to_string(missing - 3) + " more lines missing");
}

void ExpectBookPrinted(Seen& seen, const std::string& where, const std::vector<BookRow>& sheet,
                       const std::vector<const Printed*>& paper, bool figures) {
  constexpr double kNarrowestReadable = 100;  // twips
  RowIndex rows;
  std::set<std::string> cells;
  std::vector<std::string> lines;
  for (const Printed* p : paper) {
    for (const PrintedPage& t : p->tables)
      for (const auto& row : t.cells) {
        std::vector<std::string> shown;
        // A column too narrow for a character prints nothing readable.
        for (size_t c = 0; c < row.size(); ++c)
          if (c >= t.widths.size() || t.widths[c] >= kNarrowestReadable) {
            shown.push_back(row[c]);
            cells.insert(Bare(row[c]));
          }
        rows.Add(Cents(shown));
      }
    for (const std::string& line : p->lines) lines.push_back(Bare(line));
  }
  // A text too long for its cell prints cut short.
  auto printed = [&](const std::string& t) {
    if (cells.count(t)) return true;
    for (const std::string& c : cells)
      if (c.size() >= 9 && t.starts_with(c)) return true;
    for (const std::string& l : lines)
      if (l.find(t) != std::string::npos) return true;
    return false;
  };
  std::vector<FigureRow> written;
  int missing = 0;
  for (const BookRow& row : sheet) {
    FigureRow f;
    for (double n : row.numbers) f.push_back(std::llround(n * 100));
    if (f.empty()) continue;
    written.push_back(std::move(f));
    for (const std::string& t : row.texts) {
      if (t.empty() || WholeFigure(t)) continue;
      const bool there = printed(t);
      if (!there && ++missing > 3) continue;
      seen.Expect("Paper", there, where + ": the workbook's " + t + " not printed");
    }
  }
  if (!figures) return;
  // A heading's figure the page prints in a line of text ("单价：162.98").
  std::multiset<long long> inLines;
  for (const Printed* p : paper) {
    Printed text;
    text.lines = p->lines;
    PrintedNumbers(text, inLines);
  }
  int off = 0;
  for (const FigureRow& row : written) {
    bool there = rows.Holds(row);
    if (!there) {
      there = true;
      for (long long x : row) there = there && inLines.count(x) > 0;
    }
    if (!there && ++off > 3) continue;
    seen.Expect("Workbook", there, where + " on paper: no printed line of" + Shown(row));
  }
  if (off > 3)
    seen.Expect("Workbook", false,
                where + " on paper: " + std::to_string(off - 3) + " more lines not printed");
}

// A table printed in whole yuan: each named row of the table is a printed
// row of that name, in order, each figure within a yuan of the table's.
void ExpectInWholeYuan(Seen& seen, const Mirror& m, const std::vector<Printed>& printed) {
  const ui::Grid& g = seen.Table();
  std::vector<const std::vector<std::string>*> rows;
  for (const Printed& p : printed)
    for (const PrintedPage& t : p.tables)
      for (const auto& row : t.cells) rows.push_back(&row);
  size_t at = 0;
  int missing = 0;
  for (int r = std::max(m.firstRow, 0); r < g.Rows(); ++r) {
    const std::string name = Bare(Text(g, r, m.nameColumn));
    if (name.empty()) continue;
    size_t found = at;
    // A name too long for its cell prints cut short.
    for (; found < rows.size(); ++found) {
      bool named = false;
      for (const std::string& t : *rows[found]) {
        const std::string b = Bare(t);
        named = named || b == name || (b.size() >= 9 && name.starts_with(b));
      }
      if (named) break;
    }
    if (found == rows.size()) {
      if (++missing <= 3) seen.Expect("Paper", false, Where(seen.family, r, name) + " not printed");
      continue;
    }
    at = found + 1;
    for (int c : m.columns) {
      const std::string t = Text(g, r, c);
      if (!WholeFigure(t) || Num(t) == 0) continue;
      bool there = false;
      for (const std::string& p : *rows[found])
        there = there || (WholeFigure(p) && std::fabs(Num(p) - Num(t)) <= 1 + 1e-6);
      seen.Expect(
          "Paper", there,
          Where(seen.family, r, name) + " " + Bare(Text(g, 0, c)) + " " + t + " not on paper");
    }
  }
}

// An option that hides lines or figures keeps every other figure: each row
// of the option is among the defaults' rows (or, for an option that shows
// more, such as the quota numbers, each default row among the option's).
void ExpectKept(Seen& seen, const std::string& rule, const std::string& where,
                const std::vector<FigureRow>& option, const std::vector<FigureRow>& defaults) {
  RowIndex before, after;
  for (const FigureRow& row : defaults) before.Add(row);
  for (const FigureRow& row : option) after.Add(row);
  int hidden = 0, shown = 0;
  for (const FigureRow& row : option) hidden += !before.Holds(row);
  for (const FigureRow& row : defaults) shown += !after.Holds(row);
  if (hidden == 0 || shown == 0) {
    for (size_t k = 0; k < option.size(); ++k) seen.Expect(rule, true, where);
    return;
  }
  ExpectIn(seen, rule, where, option, before);
}

// ---- options ----

ui::CheckBox* CheckBoxNamed(frmdywj& w, const std::string& name) {
  for (ui::CheckBox* c : {&w.Check5, &w.Check7, &w.Check8, &w.Check11, &w.Check12, &w.Check17,
                          &w.Check20, &w.Check22})
    if (c->Name() == name) return c;
  return nullptr;
}

// Settings of the window that every report builds with: they change how
// a figure is written, never what it is, so each report's figures with one
// set are the defaults'.
const std::vector<std::string>& WindowOptions() {
  static const std::vector<std::string> names = {"Check19"};  // 格式化数据
  return names;
}
bool WindowOption(const std::string& name) {
  const auto& w = WindowOptions();
  return std::find(w.begin(), w.end(), name) != w.end();
}
ui::CheckBox* WindowBox(frmdywj& w, const std::string& name) {
  return name == "Check19" ? &w.Check19 : nullptr;
}

// What the walker does not set as an option of its own, and why.
std::string NotAnOption(const std::string& name) {
  if (name == "Combo1") return "the variant list: every variant is walked";
  if (name == "分析表") return "chooses the items the list holds: every item is walked";
  return {};
}

// Dumps each built table to the folder QELMO_REPORT_WALK_DUMP names, for a
// reader looking into a finding.
void Dump(const Seen& seen) {
  static const char* dir = std::getenv("QELMO_REPORT_WALK_DUMP");
  if (!dir || !*dir) return;
  std::ofstream out(std::string(dir) + "/walk.txt", std::ios::app);
  const ui::Grid& g = seen.Table();
  out << "==== " << seen.family << " | " << seen.item << " rows=" << g.Rows() << "\n";
  for (int r = 0; r < g.Rows(); ++r) {
    out << r << ":";
    for (int c = 0; c < g.Cols(); ++c) out << " |" << g.TextMatrix(r, c);
    out << "\n";
  }
}

void DumpPrinted(const Seen& seen, const std::vector<Printed>& printed) {
  static const char* dir = std::getenv("QELMO_REPORT_WALK_DUMP");
  if (!dir || !*dir) return;
  std::ofstream out(std::string(dir) + "/walk.txt", std::ios::app);
  for (size_t k = 0; k < printed.size(); ++k) {
    out << "---- printed " << seen.family << " sheet " << k + 1 << "\n";
    for (const std::string& line : printed[k].lines) out << "line: " << line << "\n";
    for (const PrintedPage& t : printed[k].tables)
      for (size_t r = 0; r < t.cells.size(); ++r) {
        out << r << ":";
        for (size_t c = 0; c < t.cells[r].size(); ++c)
          out << " |" << (c < t.widths.size() && t.widths[c] <= 0 ? "(hidden)" : "")
              << t.cells[r][c];
        out << "\n";
      }
  }
}

// ---- one report ----

class Walker {
 public:
  Walker(App& app, ui::ScriptedHost& host, frmdywj& w, const SheetModel& s, Between& b, Ledger& l)
      : app_(app), host_(host), w_(w), s_(s), b_(b), l_(l) {}

  void Report(const std::string& title) {
    const int id = report::ReportIdOfTitle(title);
    const report::ReportEntry* e = report::FindReport(id);
    const std::string number = report::ReportNumber(id);
    if (!e) {
      l_.Expect(number, "Rule", false, title + ": not in the catalogue");
      return;
    }
    const auto reg = Registered().find(id);
    reporttest::ChooseReport(w_, title);
    const bool built = w_.ReportBuilt();
    l_.Expect(number, "Table", built, title + ": not built");
    Messages(number);
    if (reg == Registered().end() || (!reg->second.table && reg->second.noFigures.empty())) {
      l_.Expect(number, "Rule", false, title + ": no rule covers its figures");
      return;
    }
    if (!built) return;
    const Registration& r = reg->second;
    const std::vector<std::string> variants = report::ReportVariantList(id);
    const int count = std::max<int>(1, static_cast<int>(variants.size()));
    for (int v = 0; v < count; ++v) {
      if (!variants.empty()) {
        const int at = w_.Combo1.IndexOf(variants[static_cast<size_t>(v)]);
        l_.Expect(number, "Table", at >= 0, title + ": no variant " + variants[v]);
        if (at < 0) continue;
        if (w_.Combo1.ListIndex() == at)
          w_.Combo1_Click();
        else
          w_.Combo1.SetListIndex(at);
      }
      const std::string family = number + (variants.empty() ? "" : " v" + std::to_string(v));
      std::map<std::string, std::vector<FigureRow>> defaults;
      Choice(*e, r, family, v, "", defaults);
      // Each option on its own beside the defaults, in every variant.
      for (const std::string& name : e->options) {
        if (!NotAnOption(name).empty()) continue;
        ui::CheckBox* box = CheckBoxNamed(w_, name);
        l_.Expect(number, "Table", box != nullptr, title + ": no option " + name);
        if (!box) continue;
        const int was = box->Value();
        box->SetValue(was == 1 ? 0 : 1);
        Choice(*e, r, family + " " + name + "=" + std::to_string(box->Value()), v, name, defaults);
        box->SetValue(was);
      }
      // The window's settings take effect when the report is built.
      for (const std::string& name : WindowOptions()) {
        ui::CheckBox* box = WindowBox(w_, name);
        const int was = box->Value();
        box->SetValue(was == 1 ? 0 : 1);
        if (Rechoose(title, variants, v))
          Choice(*e, r, family + " " + name + "=" + std::to_string(box->Value()), v, name,
                 defaults);
        box->SetValue(was);
        Rechoose(title, variants, v);
      }
    }
    if (!variants.empty() && w_.Combo1.ListIndex() != 0) w_.Combo1.SetListIndex(0);
  }

 private:
  // The report built again as chosen, in variant `v` of `variants`.
  bool Rechoose(const std::string& title, const std::vector<std::string>& variants, int v) {
    reporttest::ChooseReport(w_, title);
    if (!variants.empty()) {
      const int at = w_.Combo1.IndexOf(variants[static_cast<size_t>(v)]);
      if (at < 0) return false;
      if (w_.Combo1.ListIndex() == at)
        w_.Combo1_Click();
      else
        w_.Combo1.SetListIndex(at);
    }
    return w_.ReportBuilt();
  }

  // A builder's or layout's message is a finding of the report.
  void Messages(const std::string& family) {
    const auto& m = host_.Messages();
    for (size_t k = seenMessages_; k < m.size(); ++k)
      l_.Expect(family, "Table", false, "message: " + m[k].prompt);
    seenMessages_ = m.size();
  }

  void Choice(const report::ReportEntry& e, const Registration& r, const std::string& family,
              int variant, const std::string& option,
              std::map<std::string, std::vector<FigureRow>>& defaults) {
    Seen seen{app_, host_, w_, s_, b_, l_, e, family, variant, option, {}, nullptr};
    b_.options = !option.empty();
    // An item report without items (a project without the resources 附22
    // lists) shows its empty table: there is no item to check.
    ui::ComboBox* list = w_.ItemList();
    if (list && list->ListCount() == 0) list = nullptr;
    // An item's rows as the mirror reads them, and the figures its sheet
    // prints besides, by the sheet it prints on.
    std::map<int, std::vector<FigureRow>> sheets;
    std::map<int, std::vector<std::pair<std::string, std::string>>> besides;
    if (list) {
      const int step = std::max(1, r.itemsPerSheet);
      for (int i = 0; i < list->ListCount(); i += step) {
        list->SetText(list->List(i));
        seen.item = list->List(i);
        seen.Expect("Table", w_.ItemBuilt(), seen.item + ": not built");
        if (!w_.ItemBuilt()) continue;
        seen.onPaper = &besides[i / step + 1];
        Table(seen, r, defaults, seen.item);
        seen.onPaper = nullptr;
        sheets[i / step + 1] = Wanted(w_.VSFlexGrid1.grid, r.mirror);
      }
      if (list->ListCount() > 0) list->SetText(list->List(0));
      seen.item.clear();
    } else {
      seen.onPaper = &besides[0];
      Table(seen, r, defaults, "");
      seen.onPaper = nullptr;
      sheets[0] = Wanted(w_.VSFlexGrid1.grid, r.mirror);
    }
    Messages(family);
    b_.options = false;
    const bool own = r.printsItself && r.printsItself(seen);
    const bool keeps = Keeps(r, option);
    // An option that hides or blanks figures is checked on paper and in the
    // workbook against the defaults' pages, which the walker takes then
    // although the report's own check prints it.
    if (own && (!option.empty() || r.keepsFigures.empty())) return;
    // The report's own check counted its pages already.
    const std::vector<Printed> printed = Preview(seen, !own);
    Messages(family);
    DumpPrinted(seen, printed);
    // The exporter's question whether to write every page is answered.
    const Book book = Export(seen, list != nullptr);
    seenMessages_ = host_.Messages().size();
    std::vector<FigureRow> paperRows, bookRows;
    for (const Printed& p : printed)
      for (const PrintedPage& t : p.tables)
        for (const auto& row : t.cells) {
          std::vector<std::string> shown;
          for (size_t c = 0; c < row.size(); ++c)
            if (c >= t.widths.size() || t.widths[c] > 0) shown.push_back(row[c]);
          paperRows.push_back(Cents(shown));
        }
    for (const auto& sheet : book)
      for (const BookRow& row : sheet) {
        FigureRow f;
        for (double n : row.numbers) f.push_back(std::llround(n * 100));
        bookRows.push_back(std::move(f));
      }
    if (option.empty() && !r.keepsFigures.empty()) {
      defaults["#paper"] = paperRows;
      defaults["#book"] = bookRows;
      if (own) return;
    }
    if (keeps) {
      for (const char* what : {"#paper", "#book"}) {
        const auto it = defaults.find(what);
        if (it != defaults.end())
          ExpectKept(seen, what[1] == 'p' ? "Paper" : "Workbook", "against the defaults' pages",
                     what[1] == 'p' ? paperRows : bookRows, it->second);
      }
      if (r.output) r.output(seen, printed, book);
      return;
    }
    for (const auto& [sheet, figures] : besides) {
      if (figures.empty()) continue;
      std::multiset<long long> numbers;
      for (int k = 0; k < static_cast<int>(printed.size()); ++k)
        if (sheet == 0 || sheet == k + 1) PrintedNumbers(printed[k], numbers);
      for (const auto& [figure, what] : figures)
        seen.Expect("Paper", numbers.count(std::llround(Num(figure) * 100)) > 0,
                    "sheet " + std::to_string(sheet) + ": no " + what + " " + figure);
    }
    if (list) {
      for (const auto& [sheet, want] : sheets) {
        const std::string at = "sheet " + std::to_string(sheet);
        if (sheet <= static_cast<int>(printed.size()))
          ExpectIn(seen, "Paper", at, want, PrintedRows(printed[sheet - 1]));
        if (sheet <= static_cast<int>(book.size()))
          ExpectIn(seen, "Workbook", at, want, BookRows(book[sheet - 1]));
      }
      // Every item is on paper; the workbook holds at most 250 pages.
      seen.Expect("Paper", printed.size() == sheets.size(),
                  std::to_string(printed.size()) + " sheets for " + std::to_string(sheets.size()) +
                      " items");
      seen.Expect(
          "Workbook", book.size() == std::min<size_t>(sheets.size(), 250),
          std::to_string(book.size()) + " pages for " + std::to_string(sheets.size()) + " items");
    } else {
      std::vector<BookRow> all;
      for (const auto& sheet : book) all.insert(all.end(), sheet.begin(), sheet.end());
      Printed together;
      for (const Printed& p : printed)
        together.tables.insert(together.tables.end(), p.tables.begin(), p.tables.end());
      if (r.mirror.wholeYuan)
        ExpectInWholeYuan(seen, r.mirror, printed);
      else
        ExpectIn(seen, "Paper", "every sheet", sheets[0], PrintedRows(together));
      ExpectIn(seen, "Workbook", "the workbook", sheets[0], BookRows(all));
      std::vector<const Printed*> pages;
      for (const Printed& p : printed) pages.push_back(&p);
      ExpectBookPrinted(seen, "the workbook", all, pages, !r.mirror.wholeYuan);
    }
    // The report's own paper rules read the figures as the defaults write them.
    if (r.output && !WindowOption(option)) r.output(seen, printed, book);
  }

  // The registered check of the table shown, and for an option what it
  // keeps of the defaults.
  void Table(Seen& seen, const Registration& r,
             std::map<std::string, std::vector<FigureRow>>& defaults, const std::string& key) {
    Dump(seen);
    const long before = l_.Checks() + b_.kept;
    const std::vector<FigureRow> rows =
        TableRows(seen.Table(), r.mirror.firstRow, r.mirror.columns);
    if (WindowOption(seen.option)) {
      ExpectWritten(seen, key);
      return;
    }
    if (seen.option.empty()) {
      defaults[key] = rows;
      written_[key] = Texts(seen.Table());
    } else if (const auto it = defaults.find(key); it != defaults.end()) {
      // An option that hides or blanks figures changes none it shows.
      if (Keeps(r, seen.option))
        ExpectKept(seen, "Option", "against the defaults", rows, it->second);
    }
    if (r.table) r.table(seen);
    // A choice whose table shows figures no check looked at is left out
    // by omission: a variant or option the report's rule does not know.
    if (!rows.empty() && l_.Checks() + b_.kept == before)
      seen.Expect("Rule", false,
                  (key.empty() ? std::string() : key + ": ") + "no rule covers its figures");
  }

  static std::vector<std::vector<std::string>> Texts(const ui::Grid& g) {
    std::vector<std::vector<std::string>> t(static_cast<size_t>(g.Rows()));
    for (int r = 0; r < g.Rows(); ++r)
      for (int c = 0; c < g.Cols(); ++c) t[static_cast<size_t>(r)].push_back(Text(g, r, c));
    return t;
  }

  // A setting that changes how figures are written: the table has the
  // defaults' rows and columns, and each figure is the default's at the
  // places either prints.
  void ExpectWritten(Seen& seen, const std::string& key) {
    const auto it = written_.find(key);
    if (it == written_.end()) return;
    const auto& before = it->second;
    const ui::Grid& g = seen.Table();
    seen.Expect("Option", static_cast<size_t>(g.Rows()) == before.size(),
                "against the defaults: " + std::to_string(g.Rows()) + " rows for " +
                    std::to_string(before.size()));
    // The places each column prints: a figure too small for them is left
    // blank, as a zero is.
    std::vector<double> half(static_cast<size_t>(std::max(g.Cols(), 0)), 0);
    for (int r = 0; r < g.Rows(); ++r)
      for (int c = 0; c < g.Cols(); ++c)
        if (WholeFigure(Text(g, r, c)))
          half[static_cast<size_t>(c)] =
              std::max(half[static_cast<size_t>(c)], HalfOf(Text(g, r, c)));
    // A column left wholly blank prints at the places of the widest.
    const double widest = half.empty() ? 0 : *std::max_element(half.begin(), half.end());
    for (double& h : half)
      if (h == 0) h = widest;
    int wrong = 0;
    for (int r = 0; r < g.Rows() && static_cast<size_t>(r) < before.size(); ++r) {
      const auto& was = before[static_cast<size_t>(r)];
      for (int c = 0; c < g.Cols() && static_cast<size_t>(c) < was.size(); ++c) {
        const std::string now = Text(g, r, c), then = was[static_cast<size_t>(c)];
        if (!WholeFigure(then) && !WholeFigure(now)) continue;
        const bool blank =
            now.empty() && WholeFigure(then) && std::fabs(Num(then)) < half[static_cast<size_t>(c)];
        const bool same = blank || (WholeFigure(then) && WholeFigure(now) &&
                                    std::fabs(Num(now) - Num(then)) <=
                                        std::max(HalfOf(now), HalfOf(then)) + 1e-9);
        if (!same && ++wrong > 3) continue;
        seen.Expect("Option", same,
                    Where(seen.family, r, Text(g, r, 1)) + " " + Bare(Text(g, 0, c)) + ": " + now +
                        " written for " + then);
      }
    }
  }

  static bool Keeps(const Registration& r, const std::string& option) {
    return !option.empty() && r.keepsFigures.count(option) > 0;
  }

  App& app_;
  ui::ScriptedHost& host_;
  frmdywj& w_;
  const SheetModel& s_;
  Between& b_;
  Ledger& l_;
  size_t seenMessages_ = 0;
  // The defaults' tables as written, by item, for the window's settings.
  std::map<std::string, std::vector<std::vector<std::string>>> written_;
};

}  // namespace

void CheckReports(App& app, ui::ScriptedHost& host, Ledger& l, Reach reach) {
  const SheetModel s = ReadSheet(app);
  if (reach != Reach::Analyses) CheckSheet(s, l);
  Between b;
  reporttest::InReportWindow(host, app, [&](frmdywj& w) {
    Walker walker(app, host, w, s, b, l);
    for (const std::string& title : report::ReportList(app.pub.ProjectKind)) {
      const report::ReportEntry* e = report::FindReport(report::ReportIdOfTitle(title));
      if (e && !InReach(reach, *e)) continue;
      walker.Report(title);
    }
    if (reach == Reach::Analyses) return;
    // A row's parts make its total beside the summary tables too.
    Check311(app, w, s, l);
    Check14(app, w, s, l);
    Check04(app, w, l);
    Check11(app, w, s, l);
    Check05(app, w, s, l);
  });
  CheckBetween(s, b, l);
}

void CheckEveryReport(App& app, ui::ScriptedHost& host, Ledger& l) {
  CheckReports(app, host, l, Reach::All);
}

const std::vector<OpenFinding>& OpenFindings() {
  static const std::vector<OpenFinding> open = {
      {"附30", "Workbook", "the workbook on paper",
       "the cover's workbook writes the list's line numbers the page leaves out"},
      {"附30", "Paper", "the workbook's", "the cover's workbook writes lines its page does not"},
      // Shown only by projects built through the windows.
      {"附21", "Rule", "no rule covers its figures",
       "the check: 附21's rule reads no figure of a bill built in the windows", false},
  };
  return open;
}

namespace {
// "附05 v1 Check5=1 Paper: …": the family's first word, the rule before the colon.
bool CaseOf(const OpenFinding& o, const std::string& finding) {
  const size_t colon = finding.find(": ");
  if (colon == std::string::npos) return false;
  const std::string head = finding.substr(0, colon);
  return head.starts_with(o.family + " ") && head.ends_with(" " + o.rule) &&
         (o.what.empty() || finding.find(o.what, colon) != std::string::npos);
}
}  // namespace

const OpenFinding* OpenElsewhere(const std::string& finding) {
  for (const OpenFinding& o : OpenFindings())
    if (CaseOf(o, finding)) return &o;
  return nullptr;
}

std::vector<std::string> StaleOpenFindings(const std::vector<std::string>& findings) {
  std::vector<std::string> stale;
  for (const OpenFinding& o : OpenFindings()) {
    if (!o.inShapes) continue;
    bool found = false;
    for (const std::string& f : findings) found = found || CaseOf(o, f);
    if (!found) stale.push_back(o.family + " " + o.rule + " " + o.what + " (" + o.whose + ")");
  }
  return stale;
}

void ExpectNoFindings(const std::string& what, const std::vector<std::string>& findings) {
  std::string failed, open;
  size_t n = 0;
  for (const std::string& f : findings) {
    if (const OpenFinding* o = OpenElsewhere(f)) {
      open += "OPEN (" + o->whose + ") " + f + "\n";
      continue;
    }
    failed += f + "\n";
    ++n;
  }
  std::cout << open;
  EXPECT_EQ(n, 0u) << what << ": " << n << " figures disagree:\n" << failed;
}

std::vector<std::string> EveryReportFindings(App& app, ui::ScriptedHost& host) {
  Ledger l;
  CheckEveryReport(app, host, l);
  std::vector<std::string> out;
  for (const std::string& f : l.Findings())
    if (!OpenElsewhere(f)) out.push_back(f);
  return out;
}

}  // namespace rules
