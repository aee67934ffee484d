// The example projects with hostile numbers and texts in their files, F5,
// then every report of the project's kind built, previewed and exported. No
// report crashes or hangs, and a failure says so once for each command the
// user gives (an item report's commands build the item shown again and say
// why again); a report whose build failed is neither drawn nor written, and
// one that does not fail writes its workbook. No report changes the project.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../project/project_fixture.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_window.h"

namespace {

namespace fs = std::filesystem;
namespace S = MainSheet;
using Lines = std::vector<std::string>;

constexpr std::string_view kBudget = "示例预算.qel";
constexpr std::string_view kBill = "示例清单.qel";

// Cells of a sheet line of the file; the line's own trailing "|" gives no cell.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  for (size_t start = 0;;) {
    const size_t bar = line.find('|', start);
    cells.push_back(line.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return cells;
}
std::string Joined(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) line += (i ? "|" : "") + cells[i];
  return line;
}

// The indexes of the file's sheet lines.
std::vector<size_t> SheetLines(const Lines& lines) {
  std::vector<size_t> at;
  bool inSheet = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("[")) {
      inSheet = lines[i].starts_with("[2000 主表格]");
      continue;
    }
    if (inSheet) at.push_back(i);
  }
  return at;
}

bool IsQuotaLine(const std::string& line) {
  const auto cells = Cells(line);
  return cells.size() > S::QuotaNo && vb::Val(cells[S::QuotaNo]) >= 10000;
}

// Puts `text` into column `col` of every quota line.
void EveryQuota(Lines& lines, int col, const std::string& text) {
  for (size_t i : SheetLines(lines)) {
    if (!IsQuotaLine(lines[i])) continue;
    auto cells = Cells(lines[i]);
    cells[col] = text;
    lines[i] = Joined(cells);
  }
}

// Puts `text` in place of the budget price of every resource line.
void EveryPrice(Lines& lines, const std::string& text) {
  bool inResources = false;
  for (std::string& line : lines) {
    if (line.starts_with("[")) {
      inResources = line.starts_with("[4000");
      continue;
    }
    if (!inResources || vb::Val(line) <= 0) continue;
    const size_t bar = line.find("| ");
    if (bar == std::string::npos) continue;
    const size_t end = line.find('|', bar + 2);
    line = line.substr(0, bar + 2) + text + (end == std::string::npos ? "" : line.substr(end));
  }
}

// Stands for bytes that no GBK text holds; put in after the lines are encoded.
constexpr std::string_view kBadBytesMark = "坏字节标记";
constexpr std::string_view kBadBytes = "\x81\x20\xff\x80\xfe";

struct Hostile {
  const char* name;
  std::function<void(Lines&)> apply;
};

const std::vector<Hostile>& HostileCases() {
  static const std::vector<Hostile> cases = {
      {"none", [](Lines&) {}},
      {"huge",
       [](Lines& l) {
         EveryQuota(l, S::Quantity, "1e308");
         EveryPrice(l, "1e308");
       }},
      {"negative_zero",
       [](Lines& l) {
         EveryQuota(l, S::Quantity, "-0");
         EveryPrice(l, "-0");
       }},
      {"not_a_number",
       [](Lines& l) {
         EveryQuota(l, S::Quantity, "NaN");
         EveryPrice(l, "NaN");
       }},
      {"beyond_double", [](Lines& l) { EveryQuota(l, S::Quantity, "2d555"); }},
      {"twenty_digits", [](Lines& l) { EveryQuota(l, S::Quantity, "12345678901234567890"); }},
      {"empty_cells",
       [](Lines& l) {
         for (int col : {S::Name, S::Unit, S::Quantity, S::FeeCategory}) EveryQuota(l, col, "");
       }},
      {"lone_cr", [](Lines& l) { EveryQuota(l, S::Name, "甲\r乙"); }},
      {"bad_bytes", [](Lines& l) { EveryQuota(l, S::Name, std::string(kBadBytesMark)); }},
      {"five_thousand_quotas",
       [](Lines& l) {
         // The first quota line again and again under its own item, each
         // with an identifier of its own.
         const std::vector<size_t> sheet = SheetLines(l);
         double lastId = 0;
         for (size_t i : sheet) lastId = std::max(lastId, vb::Val(Cells(l[i])[S::RowId]));
         for (size_t i : sheet) {
           if (!IsQuotaLine(l[i])) continue;
           Lines copies;
           auto cells = Cells(l[i]);
           for (int k = 1; k < 5000; ++k) {
             cells[S::RowId] = std::to_string(static_cast<long>(lastId) + k);
             copies.push_back(Joined(cells));
           }
           l.insert(l.begin() + static_cast<long>(i) + 1, copies.begin(), copies.end());
           break;
         }
       }},
  };
  return cases;
}

// Where today's code breaks the rule, for reasons being mended on other
// branches: each entry names a case and its reports (by the start of their
// titles), and why. A report whose run is undefined behaviour is not run at
// all, so that the sanitizers' runs go on. The list shrinks as those mends
// land: an entry whose report keeps the rule, or that names no report of its
// case, fails the case, so that it goes.
enum class Breaks { Rule, Sanitizers };
struct KnownException {
  std::string_view project, hostile;
  std::vector<std::string_view> reports;
  Breaks breaks;
  std::string_view reason;
};

const std::vector<KnownException> kKnownExceptions = {};

// The entry and the report of it that a title names.
struct KnownReport {
  const KnownException* entry;
  std::string_view report;
};
std::optional<KnownReport> Known(std::string_view project, std::string_view hostile,
                                 const std::string& title) {
  for (const KnownException& k : kKnownExceptions) {
    if (k.project != project || k.hostile != hostile) continue;
    for (std::string_view r : k.reports)
      if (title.starts_with(r)) return KnownReport{&k, r};
  }
  return std::nullopt;
}

struct Case {
  std::string_view project;
  const Hostile* hostile;
};

std::vector<Case> AllCases() {
  std::vector<Case> all;
  for (std::string_view project : {kBudget, kBill})
    for (const Hostile& h : HostileCases()) all.push_back({project, &h});
  return all;
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.project << " " << c.hostile->name;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.project == kBudget ? "budget_" : "bill_") +
         info.param.hostile->name;
}

// What one report did: the messages of each command, the user's choice of
// it, the preview, its next sheet, closing the preview (which shows the first
// item again) and the export.
struct Outcome {
  std::vector<std::string> built, previewed, stepped, closed, exported;
  bool drawn = false, written = false;
};

class HostileReports : public ProjectFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
    exports_ = home_ / "exports";
    fs::create_directories(exports_);
  }

  // The example with the hostile values, written where a user keeps projects.
  fs::path HostileFile(const Case& c) {
    Lines lines;
    const fs::path example = fs::path(QELMO_BUILT_HOME) / "示例文件夹" / fs::u8path(c.project);
    EXPECT_TRUE(textfile::ReadFile(example, lines));
    c.hostile->apply(lines);
    std::string bytes = textfile::EncodeLines(lines);
    std::string mark = textfile::EncodeLines({std::string(kBadBytesMark)});
    mark.resize(mark.size() - 2);  // its CR LF
    for (size_t at; (at = bytes.find(mark)) != std::string::npos;)
      bytes.replace(at, mark.size(), kBadBytes);
    const fs::path file = home_ / "项目文件夹" / "hostile.qel";
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    EXPECT_TRUE(out.flush()) << file;
    return file;
  }

  // What was said since `from`: the questions asked on the way (which
  // pages to export) are not failures.
  std::vector<std::string> MessagesSince(size_t from) const {
    std::vector<std::string> said;
    for (size_t i = from; i < host_.Messages().size(); ++i) {
      const auto& m = host_.Messages()[i];
      if (m.buttons == ui::MsgButtons::OK) said.push_back(m.title + ": " + m.prompt);
    }
    return said;
  }

  // The workbooks written since the last call, removed.
  bool TakeWrittenWorkbook() {
    bool any = false;
    for (const auto& entry : fs::directory_iterator(exports_)) {
      any = true;
      fs::remove(entry.path());
    }
    return any;
  }

  Outcome Run(frmdywj& w, const std::string& title, int n) {
    Outcome o;
    std::cerr << "report: " << title << std::endl;  // names the one that hangs
    size_t from = host_.Messages().size();
    w.Combo11.SetText(title);
    w.Combo11_Click();
    o.built = MessagesSince(from);
    from = host_.Messages().size();
    host_.OnModal("frmdyyl", [&](ui::Form& f) {
      auto& v = static_cast<frmdyyl&>(f);
      o.drawn = v.Drawn();
      o.previewed = MessagesSince(from);
      from = host_.Messages().size();
      v.NextSheet();
      o.stepped = MessagesSince(from);
      from = host_.Messages().size();
      host_.Unload(f);
      o.closed = MessagesSince(from);
      from = host_.Messages().size();
    });
    w.Command3_Click();
    // What a preview that did not open said.
    for (std::string& m : MessagesSince(from)) o.previewed.push_back(std::move(m));
    from = host_.Messages().size();
    host_.QueueSaveFile((exports_ / ("report" + std::to_string(n) + ".xlsx")).string());
    w.Command6_Click();
    o.exported = MessagesSince(from);
    o.written = TakeWrittenWorkbook();
    return o;
  }

  fs::path exports_;
};

struct Step {
  const char* name;
  std::vector<std::string> Outcome::*said;
};
constexpr Step kSteps[] = {{"built", &Outcome::built},
                           {"previewed", &Outcome::previewed},
                           {"next sheet", &Outcome::stepped},
                           {"closing the preview", &Outcome::closed},
                           {"exported", &Outcome::exported}};

// The rule, or why an outcome breaks it.
std::string Broken(const Outcome& o) {
  for (const Step& step : kSteps)
    if ((o.*step.said).size() > 1) return std::string("more than one message when ") + step.name;
  const bool failed = !o.built.empty();
  if (failed && o.drawn) return "a report that failed was drawn";
  if (failed && o.written) return "a report that failed was exported";
  if (!failed && o.previewed.empty() && !o.drawn) return "not previewed, and nothing said";
  if (!failed && o.exported.empty() && !o.written) return "not exported, and nothing said";
  if (!o.exported.empty() && o.written) return "an export that failed wrote its workbook";
  return {};
}

std::string Shown(const Outcome& o) {
  std::string s;
  for (const Step& step : kSteps)
    for (const std::string& m : o.*step.said) s += std::string("\n  ") + step.name + " said " + m;
  if (o.drawn) s += "\n  drawn";
  return s + (o.written ? "\n  workbook written" : "\n  no workbook");
}

TEST_P(HostileReports, EveryReportFailsOnceOrIsWritten) {
  const Case& c = GetParam();
  host_.AnswerUnqueuedWithFirstButton(true);
  app().pub.ProjectModified = 0;
  app().pub.ProjectFilePath = HostileFile(c).string();
  if (!main().Qddkwj()) {
    // Refused with its message: a new project stands in its place.
    EXPECT_EQ(host_.Messages().size(), 1u) << "an open that failed did not say so once";
    return;
  }
  main().Gcxmjs();
  if (app().pub.ResourcesScreened == 0) {
    // The calculation refused the project with its message: no report opens.
    EXPECT_NE(std::string(c.hostile->name), "none") << "the example does not calculate";
    EXPECT_FALSE(host_.Messages().empty()) << "the calculation stopped without a word";
    return;
  }
  const std::vector<std::vector<std::string>> before = [&] {
    std::vector<std::vector<std::string>> rows;
    const ui::Grid& g = sheet();
    for (int r = 0; r < g.Rows(); ++r) {
      rows.emplace_back();
      for (int col = 0; col < g.Cols(); ++col) rows.back().push_back(g.TextMatrix(r, col));
    }
    return rows;
  }();
  const int16_t modified = app().pub.ProjectModified;
  host_.ClearRecords();

  std::vector<std::string> titles;
  std::set<std::pair<const KnownException*, std::string_view>> used;
  int reports = 0;
  host_.OnModal("frmdywj", [&](ui::Form& f) {
    auto& w = static_cast<frmdywj&>(f);
    for (int i = 0; i < w.Combo11.ListCount(); ++i) titles.push_back(w.Combo11.List(i));
    for (const std::string& title : titles) {
      if (vb::Trim(title).empty()) continue;
      ++reports;
      const std::optional<KnownReport> k = Known(c.project, c.hostile->name, title);
      if (k) used.insert({k->entry, k->report});
      if (k && k->entry->breaks == Breaks::Sanitizers) continue;
      const Outcome o = Run(w, title, reports);
      const std::string broken = Broken(o);
      if (k)
        EXPECT_NE(broken, "") << title << ": keeps the rule now; remove its known exception";
      else
        EXPECT_EQ(broken, "") << title << ": " << broken << Shown(o);
    }
  });
  report::OpenReportWindow(app());
  EXPECT_GT(reports, 0);
  for (const KnownException& k : kKnownExceptions) {
    if (k.project != c.project || k.hostile != c.hostile->name) continue;
    for (std::string_view r : k.reports)
      if (!used.contains({&k, r}))
        ADD_FAILURE() << "the known exception for " << r << " names no report";
  }
  EXPECT_TRUE(host_.ScriptErrors().empty()) << host_.ScriptErrors().front();
  EXPECT_EQ(app().pub.ProjectModified, modified) << "a report changed the project";
  ASSERT_EQ(sheet().Rows(), static_cast<int>(before.size())) << "a report changed the sheet";
  for (int r = 0; r < sheet().Rows(); ++r)
    for (int col = 0; col < static_cast<int>(before[r].size()); ++col)
      ASSERT_EQ(sheet().TextMatrix(r, col), before[r][col])
          << "a report changed cell " << r << "," << col;
}

INSTANTIATE_TEST_SUITE_P(Examples, HostileReports, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
