// Every report of the catalogue as the person meets it, on projects of
// 10 000 and 30 000 quota rows in the shapes people make them:
//   budget_small  a realistic budget, many small 目 and 节 (realistic_budget.h)
//   budget_one    the same rows under one 目
//   bill_small    a bill whose items hold 3 to 30 quota rows
//   bill_one      a bill whose one item holds every quota row
// Each report of the project's list is chosen in the report window while
// another one is shown (first: the report built), then chosen again four
// times (build: what the window keeps of it), previewed page by page to the last sheet and sub-page (the drawing and the
// layout the preview paints from; no painting), printed to PDF (打印: every
// page drawn, laid out and written to the PDF file as the Qt host does) and sent
// 到Excel (export and save; peak memory and what stays after the save).
// Opening the report window (its load builds the first report) is timed too.
//
// Benchmarks are named Catalogue/<project>/<rows>/<stage> with the stage
// open, or r<id>_<stage> with build (which takes first too), preview, pdf,
// excel; filter them with
// --benchmark_filter (e.g. 'Catalogue/budget_one/.*/r03_' or '_build$').
// Times are medians of the thread's CPU time over the iterations (the wall
// clock of a shared machine says more about the others). The summary takes
// the median over every run of a stage: of every repetition
// (--benchmark_repetitions=N) and of every pass (--passes=N, below). The
// growth exponents (t30k / t10k = 3^e) need both sizes in one run: each
// stage runs on the two one right after the other, and the exponent is the
// median of each pass's. The summary table and the goals not met close the
// run, with the load and the speed of the machine.
// The goals are those of bench_goals.h (bench::goals). A stage that cannot
// take its figure (a message shown, a page not drawn, no workbook) is listed
// as failed; the run ends with a failure for it and for a goal not met.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "gui/pdf_file.h"
#include "gui/print_render.h"
#include "platform/print_document.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "program_home.h"
#include "realistic_budget.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"

namespace {

namespace fs = std::filesystem;
using bench::CpuNow;
using realistic::Shape;

fs::path Folder() {
  static const fs::path folder = RunFolder("qelmo_report_catalogue_bench");
  return folder;
}

// ---- the host: the scripted one, printing to a PDF file as the Qt host does,
// with one printer for every job ----

class PdfHost : public ui::ScriptedHost {
 public:
  fs::path pdf;
  int pagesPrinted = 0;

  bool BeginPrintJob(const std::string& title, const std::string& /*proposedPdf*/) override {
    title_ = QString::fromStdString(title);
    file_.reset();
    return true;
  }
  bool PrintPages(print::PrintDocument& doc) override {
    doc.Layout(pages_);
    const std::vector<print::Page>& pages = pages_;
    if (pages.empty()) return true;
    if (!file_)
      file_ = std::make_unique<gui::PdfFile>(QString::fromStdString(pdf.string()), title_);
    pagesPrinted += static_cast<int>(pages.size());
    return file_->Add(pages);
  }
  bool EndPrintJob() override {
    pages_ = std::vector<print::Page>();
    const bool ok = !file_ || file_->Finish();
    file_.reset();
    return ok;
  }

 private:
  QString title_;
  std::unique_ptr<gui::PdfFile> file_;
  std::vector<print::Page> pages_;
};

// ---- the projects ----

struct ProjectKind {
  const char* name;
  bool bill;
  Shape shape;
};
const ProjectKind kProjects[] = {{"budget_small", false, Shape::ManySections},
                                 {"budget_one", false, Shape::OneSection},
                                 {"bill_small", true, Shape::ManySections},
                                 {"bill_one", true, Shape::OneSection}};
const int kSizes[] = {10000, 30000};

fs::path Home() {
  static const fs::path home = ProgramHomeCopy(Folder() / "home");
  return home;
}

fs::path ProjectFile(const ProjectKind& kind, int rows) {
  const fs::path example = Home() / "示例文件夹" / (kind.bill ? "示例清单.qel" : "示例预算.qel");
  const fs::path path = Folder() / ((kind.bill ? "实际清单" : "实际预算") + std::to_string(rows) +
                                    realistic::ShapeSuffix(kind.shape) + ".qel");
  if (fs::exists(path)) return path;
  return kind.bill ? realistic::WriteBill(example, Folder(), rows, kind.shape)
                   : realistic::Write(example, Folder(), rows, kind.shape);
}

// The project calculated and the report window loaded on it (its load
// timed). Both sizes of one kind stay open side by side, so that each stage
// runs on the two sizes one right after the other; `fresh` opens it again
// even when it is open.
struct Open {
  const ProjectKind* kind = nullptr;
  int rows = 0;
  PdfHost host;
  std::unique_ptr<App> app;
  frmdywj* window = nullptr;
  double fileBytes = 0;
  double openMs = 0;
};

Open& Project(const ProjectKind& kind, int rows, bool fresh = false) {
  static std::map<int, std::unique_ptr<Open>> open;  // by rows, of one kind
  if (!open.empty() && (!open.begin()->second || open.begin()->second->kind != &kind)) open.clear();
  std::unique_ptr<Open>& o = open[rows];
  if (!fresh && o) return *o;
  o.reset();
  o = std::make_unique<Open>();
  o->kind = &kind;
  o->rows = rows;
  const fs::path file = ProjectFile(kind, rows);
  o->fileBytes = static_cast<double>(fs::file_size(file));
  o->app = std::make_unique<App>(o->host);
  App& app = *o->app;
  realistic::OpenAndCalculate(app, o->host, Home(), Folder() / "settings", file, true);
  o->host.AnswerUnqueuedWithFirstButton(true);
  o->host.SetOpenDocumentResult(true);
  o->host.ClearRecords();
  frmdywj& w = app.NewFrmdywj();
  const double start = CpuNow();
  o->host.Load(w);
  o->openMs = (CpuNow() - start) * 1e3;
  o->window = &w;
  return *o;
}

// ---- what is measured ----

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The time a read of memory took before each stage: how fast the machine
// ran then, its spread over the run printed beside the load.
std::vector<double> gauges;

double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

// Resident memory, its peak since the last reset, and the heap in use.
double StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size()));
  return 0;
}
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}
double HeapInUse() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

struct Measured {
  double ms = -1;         // median CPU ms of the stage
  double pages = 0;       // pages drawn or printed
  double peakMB = -1;     // 到Excel: peak resident beyond the open report
  double keptMB = 0;      // 到Excel: heap kept after the save
  double residentMB = 0;  // 到Excel: resident memory kept after the save
  double fileMB = 0;      // the project file
  std::string failure;
  std::vector<double> cpu;  // seconds of every iteration of every repetition
  // By pass, the median ms of its last run (a stage of a few ms is run
  // again with more iterations until it has run long enough).
  std::map<int, double> runs;
};
// [project][report id][stage][rows]
std::map<std::string, std::map<int, std::map<std::string, std::map<int, Measured>>>> results;
std::vector<std::string> failures;

std::string Title(int id) {
  const report::ReportEntry* e = report::FindReport(id);
  return e ? e->title : std::to_string(id);
}
std::string ShortTitle(int id) {
  const std::string t = Title(id);
  return t.substr(0, t.find("  "));
}

// The first message the stage showed, if any, but for the questions it
// answers.
std::string Shown(PdfHost& host) {
  for (const auto& m : host.Messages())
    if (m.buttons == ui::MsgButtons::OK) return m.prompt;
  if (!host.ScriptErrors().empty()) return host.ScriptErrors().front();
  return {};
}

void Choose(frmdywj& w, const std::string& title) {
  w.Combo11.SetText(title);
  w.Combo11_Click();
}

// A report of the list other than `title`.
std::string Another(const ProjectKind& kind, const std::string& title) {
  for (const std::string& t : report::ReportList(kind.bill ? 3 : 1))
    if (t != title) return t;
  return {};
}

// Every sheet and sub-page of the report shown, drawn and laid out; `reached`
// says whether ▶ came to the last sheet.
int PreviewAll(Open& o, bool& reached) {
  int pages = 0;
  bool ok = true;
  reached = true;
  // As the preview widget lays out, into the pages it shows.
  std::vector<print::Page> shown;
  o.host.OnModal("frmdyyl", [&](ui::Form& f) {
    auto& v = static_cast<frmdyyl&>(f);
    auto each = [&] {
      v.vp.doc.Layout(shown);
      benchmark::DoNotOptimize(shown);
      ++pages;
      while (v.SubPage < v.SubPageCount) {
        ok = v.NextSubPage() && ok;
        v.vp.doc.Layout(shown);
        benchmark::DoNotOptimize(shown);
        ++pages;
      }
    };
    ok = v.Drawn();
    each();
    const int sheets = static_cast<int>(vb::Val(v.Text2.Text()));
    auto shown = [&] { return static_cast<int>(vb::Val(v.Text1.Text())); };
    while (shown() < sheets) {
      const int before = shown();
      ok = v.NextSheet() && ok;
      if (shown() <= before) {
        reached = false;
        break;
      }
      each();
    }
    o.host.Unload(f);
  });
  o.window->Command3_Click();
  return ok ? pages : -pages;
}

void RunStage(benchmark::State& state, const ProjectKind& kind, int rows, int id,
              const std::string& stage, int pass) {
  Open& o = Project(kind, rows);
  frmdywj& w = *o.window;
  const std::string title = Title(id);
  gauges.push_back(bench::StreamMs(1));
  state.counters["gauge_ms"] = gauges.back();
  Measured m;
  m.fileMB = o.fileBytes / 1e6;
  std::vector<double> cpu;
  if (stage != "build") Choose(w, title);
  // The first choice builds the report: another one shown before it.
  if (stage == "build" && o.app->pub.CurrentReportId == id) Choose(w, Another(kind, title));
  if (stage == "build" && o.app->pub.CurrentReportId == id) m.failure = "no other report to leave";
  o.host.ClearRecords();
  // From the first sheet, as the data page leaves it (a report chosen keeps
  // the sheet the last one left).
  o.app->pub.ReportPaging[0] = 1;
  const fs::path out = Folder() / ("out_" + std::to_string(id));
  for (auto _ : state) {
    double start = 0;
    if (stage == "build") {
      start = CpuNow();
      Choose(w, title);
      cpu.push_back(CpuNow() - start);
      m.pages = o.app->pub.ReportPaging[1];
    } else if (stage == "preview") {
      start = CpuNow();
      bool reached = true;
      const int pages = PreviewAll(o, reached);
      cpu.push_back(CpuNow() - start);
      if (pages < 0) m.failure = "a page was not drawn";
      if (!reached) m.failure = "the last sheet was not reached";
      m.pages = std::abs(pages);
    } else if (stage == "pdf") {
      o.host.pdf = out.string() + ".pdf";
      o.host.pagesPrinted = 0;
      start = CpuNow();
      w.Command2_Click();
      cpu.push_back(CpuNow() - start);
      m.pages = o.host.pagesPrinted;
      fs::remove(o.host.pdf);
    } else if (stage == "excel") {
      const fs::path xlsx = out.string() + ".xlsx";
      fs::remove(xlsx);
      // An item report asks whether the page shown or all of them: all.
      const report::ReportEntry* e = report::FindReport(id);
      if (e && e->items != report::ItemList::None && o.app->pub.ReportPaging[1] >= 2)
        o.host.QueueAnswer(ui::MsgAnswer::No);
      o.host.QueueSaveFile(xlsx.string());
      const double heapBefore = HeapInUse();
      const double rss = StatusKb("VmRSS:");
      ResetPeak();
      start = CpuNow();
      w.Command6_Click();
      cpu.push_back(CpuNow() - start);
      m.peakMB = std::max(m.peakMB, (StatusKb("VmHWM:") - rss) / 1e3);
      m.residentMB = std::max(m.residentMB, (StatusKb("VmRSS:") - rss) / 1e3);
      m.keptMB = std::max(m.keptMB, (HeapInUse() - heapBefore) / 1e6);
      if (!fs::exists(xlsx) && m.failure.empty()) m.failure = "no workbook written";
      fs::remove(xlsx);
    }
    if (m.failure.empty()) m.failure = Shown(o.host);
    o.host.ClearRecords();
  }
  // The first choice has a figure of its own; the others, chosen again, make
  // the build's.
  double first = -1;
  if (stage == "build" && !cpu.empty()) {
    first = cpu.front() * 1e3;
    cpu.erase(cpu.begin());
    state.counters["first_ms"] = first;
  }
  m.ms = Median(cpu) * 1e3;
  state.counters["cpu_ms"] = m.ms;
  state.counters["pages"] = m.pages;
  state.counters["load"] = LoadAverage();
  if (m.pages > 0 && (stage == "preview" || stage == "pdf"))
    state.counters["ms_per_page"] = m.ms / m.pages;
  if (stage == "excel") {
    state.counters["peak_MB"] = m.peakMB;
    state.counters["kept_MB"] = m.keptMB;
    state.counters["resident_kept_MB"] = m.residentMB;
    state.counters["file_MB"] = m.fileMB;
  }
  if (!m.failure.empty()) {
    failures.push_back(std::string(kind.name) + " " + std::to_string(rows) + " " + title + " " +
                       stage + ": " + m.failure);
    state.SetLabel(vb::Left(m.failure, 20));
  }
  // The summary judges the median of every repetition's iterations, not the
  // last repetition alone: on a shared machine one repetition may be an
  // outlier.
  Measured& kept = results[kind.name][id][stage][rows];
  m.cpu = kept.cpu;
  m.cpu.insert(m.cpu.end(), cpu.begin(), cpu.end());
  m.runs = kept.runs;
  m.runs[pass] = Median(cpu) * 1e3;
  m.ms = Median(m.cpu) * 1e3;
  if (m.failure.empty()) m.failure = kept.failure;
  if (first >= 0) {
    Measured& firsts = results[kind.name][id]["first"][rows];
    firsts.cpu.push_back(first / 1e3);
    firsts.runs[pass] = first;
    firsts.ms = Median(firsts.cpu) * 1e3;
  }
  if (stage == "excel") {
    m.peakMB = std::max(m.peakMB, kept.peakMB);
    m.keptMB = std::max(m.keptMB, kept.keptMB);
    m.residentMB = std::max(m.residentMB, kept.residentMB);
  }
  kept = std::move(m);
}

void RunOpen(benchmark::State& state, const ProjectKind& kind, int rows, int pass) {
  bool fresh = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Project(kind, rows, fresh).openMs);
    fresh = false;
  }
  Open& o = Project(kind, rows);
  state.counters["cpu_ms"] = o.openMs;
  state.counters["file_MB"] = o.fileBytes / 1e6;
  state.counters["load"] = LoadAverage();
  Measured& kept = results[kind.name][0]["open"][rows];
  kept.cpu.push_back(o.openMs / 1e3);
  kept.runs[pass] = o.openMs;
  kept.ms = Median(kept.cpu) * 1e3;
}

// ---- the summary ----

// The sizes of a stage run one right after the other, each time at the
// machine's speed of the moment, which drifts between passes by half and
// more: the exponent is the median of each pass's own, not that of the
// medians over the whole run, which would compare a fast pass of one size
// with a slow one of the other.
double Exponent(const std::map<int, Measured>& bySize) {
  auto a = bySize.find(kSizes[0]), b = bySize.find(kSizes[1]);
  if (a == bySize.end() || b == bySize.end()) return NAN;
  std::vector<double> each;
  for (const auto& [pass, small] : a->second.runs) {
    auto large = b->second.runs.find(pass);
    if (large != b->second.runs.end() && small > 0 && large->second > 0)
      each.push_back(std::log(large->second / small) / std::log(3.0));
  }
  return each.empty() ? NAN : Median(each);
}

// `text` padded with blanks to `width` columns; a CJK character takes two.
std::string Pad(const std::string& text, int width) {
  int columns = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) == 0x80) continue;
    columns += ch >= 0xE0 ? 2 : 1;
  }
  return text + std::string(static_cast<size_t>(std::max(0, width - columns)), ' ');
}

struct Unmet {
  std::string what;
  double value, limit;
};

// Returns how many goals were not met.
size_t PrintSummary(double loadBefore, const bench::CpuChoice& cpu) {
  namespace g = bench::goals;
  std::vector<Unmet> unmet;
  auto judge = [&](const std::string& what, double value, double limit) {
    if (!std::isnan(value) && value > limit) unmet.push_back({what, value, limit});
    return !std::isnan(value) && value > limit ? "!" : " ";
  };
  auto growth = [&](const std::string& what, const std::map<int, Measured>& bySize) {
    const double e = Exponent(bySize);
    auto big = bySize.find(kSizes[1]);
    // Below the floor the ratio of two small times says nothing of growth.
    if (big == bySize.end() || big->second.ms < g::kGrowthFloorMs) return std::string("   -  ");
    char cell[32];
    std::snprintf(cell, sizeof cell, "%5.2f%s", e, judge(what + " growth", e, g::kGrowthExponent));
    return std::string(cell);
  };
  auto value = [](double v, const char* format) {
    if (v < 0 || std::isnan(v)) return std::string("     -");
    char cell[32];
    std::snprintf(cell, sizeof cell, format, v);
    return std::string(cell);
  };
  std::printf(
      "\nReports at the largest size measured (of %d and %d quota rows): medians of thread CPU "
      "ms;\nfirst = chosen while another report is shown, build = chosen again; e = growth "
      "exponent from %d to %d;\nprev/p, pdf/p = ms a page; peak× = 到Excel's peak memory ÷ the "
      "project file;\nkept = MB of resident memory kept after the save; ! = goal not met\n",
      kSizes[0], kSizes[1], kSizes[0], kSizes[1]);
  for (const auto& [project, byReport] : results) {
    std::printf("\n%s\n", project.c_str());
    if (auto open = byReport.find(0); open != byReport.end()) {
      const auto& bySize = open->second.at("open");
      std::printf("  report window open: %s ms at %d rows, e %s\n",
                  value(bySize.rbegin()->second.ms, "%6.1f").c_str(), bySize.rbegin()->first,
                  growth(project + " open", bySize).c_str());
    }
    std::printf("  %-10s %9s %6s %9s %6s %7s %7s %6s %7s %6s %8s %6s %6s %6s %8s\n", "report",
                "first ms", "e", "build ms", "e", "pages", "prev/p", "e", "pdf/p", "e", "excel", "e",
                "peak×", "kept", "failed");
    for (const auto& [id, byStage] : byReport) {
      if (id == 0) continue;
      const std::string name = project + " " + ShortTitle(id);
      const auto& stages = byStage;  // lambdas may not name a structured binding in every compiler
      // At the largest size measured.
      auto at = [&](const std::string& stage) -> const Measured* {
        auto s = stages.find(stage);
        if (s == stages.end() || s->second.empty()) return nullptr;
        return &s->second.rbegin()->second;
      };
      auto sizes = [&](const std::string& stage) {
        auto s = stages.find(stage);
        return s == stages.end() ? std::map<int, Measured>{} : s->second;
      };
      const Measured* first = at("first");
      const Measured* build = at("build");
      const Measured* preview = at("preview");
      const Measured* pdf = at("pdf");
      const Measured* excel = at("excel");
      std::string failed;
      for (const auto& [stage, bySize] : byStage)
        for (const auto& [rows, m] : bySize)
          if (!m.failure.empty()) failed += stage.substr(0, 2) + " ";
      const double firstMs = first ? first->ms : -1;
      // A first choice at every size measured, the largest in the table.
      for (const auto& [rows, m] : sizes("first"))
        if (rows != stages.at("first").rbegin()->first)
          judge(name + " first build at " + std::to_string(rows), m.ms, g::kReportBuildMs);
      const double buildMs = build ? build->ms : -1;
      const double prevPage = preview && preview->pages > 0 ? preview->ms / preview->pages : -1;
      const double pdfPage = pdf && pdf->pages > 0 ? pdf->ms / pdf->pages : -1;
      const double excelMs = excel ? excel->ms : -1;
      const double peak = excel && excel->peakMB >= 0 ? excel->peakMB / excel->fileMB : -1;
      std::printf(
          "  %s %8s%s %s %8s%s %s %7s %6s%s %s %6s%s %s %7s%s %s %5s%s %6s %8s\n",
          Pad(ShortTitle(id), 10).c_str(), value(firstMs, "%8.1f").c_str(),
          firstMs >= 0 ? judge(name + " first build", firstMs, g::kReportBuildMs) : " ",
          growth(name + " first build", sizes("first")).c_str(), value(buildMs, "%8.1f").c_str(),
          buildMs >= 0 ? judge(name + " build", buildMs, g::kReportBuildMs) : " ",
          growth(name + " build", sizes("build")).c_str(),
          value(preview ? preview->pages : -1, "%7.0f").c_str(), value(prevPage, "%6.2f").c_str(),
          prevPage >= 0 ? judge(name + " preview ms/page", prevPage, g::kPreviewMsPerPage) : " ",
          growth(name + " preview", sizes("preview")).c_str(), value(pdfPage, "%6.2f").c_str(),
          pdfPage >= 0 ? judge(name + " pdf ms/page", pdfPage, g::kPdfMsPerPage) : " ",
          growth(name + " pdf", sizes("pdf")).c_str(), value(excelMs, "%7.0f").c_str(),
          excelMs >= 0 && id == 3 ? judge(name + " 到Excel ms", excelMs, g::kExcel03Ms) : " ",
          growth(name + " excel", sizes("excel")).c_str(), value(peak, "%5.1f").c_str(),
          peak >= 0 ? judge(name + " 到Excel peak ÷ file", peak, g::kExcelPeakOverFile) : " ",
          value(excel ? excel->residentMB : -1, "%6.1f").c_str(), failed.c_str());
    }
  }
  std::printf("\nload average: %.1f before, %.1f after; %ld cores\n", loadBefore, LoadAverage(),
              sysconf(_SC_NPROCESSORS_ONLN));
  bench::PrintCpuChoice(cpu);
  if (!gauges.empty()) {
    const auto [fastest, slowest] = std::minmax_element(gauges.begin(), gauges.end());
    std::printf(
        "the machine's speed: 32 MB read before each stage in %.2f ms (median), %.2f "
        "at the fastest, %.2f at the slowest\n",
        Median(gauges), *fastest, *slowest);
  }
  std::printf("\n%zu goals not met\n", unmet.size());
  for (const Unmet& u : unmet)
    std::printf("  %-50s %9.2f > %.2f\n", u.what.c_str(), u.value, u.limit);
  if (!failures.empty()) std::printf("\n%zu stages failed\n", failures.size());
  for (const std::string& f : failures) std::printf("  %s\n", f.c_str());
  return unmet.size();
}

std::string IdName(int id) {
  char name[8];
  std::snprintf(name, sizeof name, "r%02d", id);
  return name;
}

// Each pass measures the whole catalogue again. A shared machine's speed
// drifts over minutes, by half and more: each stage runs on the two sizes one
// right after the other, so that a growth exponent compares runs made at the
// same speed, and each pass takes the sizes the other way round from the pass
// before.
void Register(int passes) {
  auto add = [](const std::string& name, std::function<void(benchmark::State&)> run) {
    return benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->Unit(benchmark::kMillisecond);
  };
  for (int pass = 0; pass < passes; ++pass)
    for (const ProjectKind& kind : kProjects) {
      std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
      if (pass % 2 == 1) std::reverse(sizes.begin(), sizes.end());
      auto prefix = [&kind](int rows) {
        return std::string("Catalogue/") + kind.name + "/" + std::to_string(rows) + "/";
      };
      for (const int rows : sizes)
        add(prefix(rows) + "open", [&kind, rows, pass](benchmark::State& s) {
          RunOpen(s, kind, rows, pass);
        })->Iterations(1);
      for (const std::string& title : report::ReportList(kind.bill ? 3 : 1)) {
        const int id = report::ReportIdOfTitle(title);
        for (const std::string stage : {"build", "preview", "pdf", "excel"})
          for (const int rows : sizes) {
            benchmark::internal::Benchmark* b =
                add(prefix(rows) + IdName(id) + "_" + stage,
                    [&kind, rows, id, stage, pass](benchmark::State& st) {
                      RunStage(st, kind, rows, id, stage, pass);
                    });
            // A preview or print of a few pages is over in a few ms: one run
            // of it tells more of what ran before it (the caches, the memory
            // the last 到Excel gave back) than of itself, so such a stage is
            // run again until 0.2 s have passed and judged by the median; a
            // long report's runs once.
            if (stage == "preview" || stage == "pdf")
              b->MinTime(0.2);
            else
              b->Iterations(stage == "build" ? 5 : 3);
          }
      }
    }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::CpuChoice cpu = bench::PinToFastestCpu();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qt(argc, argv);
  gui::InstallPrintFontSubstitutes();
  const double load = LoadAverage();
  // --passes=N: the catalogue N times over, each size's medians taken over
  // every pass.
  int passes = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--passes=", 9) != 0) continue;
    passes = std::max(1, std::atoi(argv[i] + 9));
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    --i;
  }
  Register(passes);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const size_t unmet = PrintSummary(load, cpu);
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return failures.empty() && unmet == 0 ? 0 : 1;
}
