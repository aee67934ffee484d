// The report window on the screen (offscreen Qt, the program's own host and
// views) on projects of 30 000 quota rows of both shapes (report_catalogue_
// bench.cpp's four), each command set against the same command on the model
// alone (the scripted host, no views):
//   open        工程报表: the window loads (its load builds the first report)
//   choose      a report chosen from the list
//   first_page  ▶ pressed over the first sheets of the preview, each painted
//   last_page   the same over the last sheets (the preview brought there
//               untimed, back with ◀ where the first sheets reached them):
//               a sheet costs the same wherever it stands
//   print       全部打印 of the preview's last sheets (its page range) to PDF
//   excel       到Excel, saved (an item report: all its pages)
// Per page of the preview and of the print, and for the other commands whole;
// medians of the thread's CPU time over the iterations. The window's time
// includes the painting that follows each step, as the person waits for it.
// Goals (bench_goals.h): a page at most kPreviewMsPerPage in the model and
// kPdfMsPerPage printed; choosing a report at most kReportBuildMs; the last
// sheets no dearer than the first (last ÷ first at most 1.5). A command
// that cannot take its figure (a message shown, a sheet not reached, no
// workbook) is listed as failed, and the run ends with a failure.
// --rows=N: projects of N quota rows instead.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "gui/dialog_answerer.h"
#include "gui/form_view.h"
#include "gui/print_render.h"
#include "gui/qt_host.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "program_home.h"
#include "project/resource_catalogue.h"
#include "realistic_budget.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"
#include "report/report_window.h"

namespace {

namespace fs = std::filesystem;
using bench::CpuNow;
using realistic::Shape;

int kRows = 30000;
constexpr int kPages = 20;  // sheets paged and printed at each end

fs::path Root() {
  static const fs::path root = [] {
    fs::path r = RunFolder("qelmo_report_window_bench");
    ProgramHomeCopy(r / "home");
    return r;
  }();
  return root;
}

struct ProjectKind {
  const char* name;
  bool bill;
  Shape shape;
  std::vector<int> reports;
};
const ProjectKind kProjects[] = {
    {"budget_small", false, Shape::ManySections, {3, 8, 12, 23, 24, 31}},
    {"budget_one", false, Shape::OneSection, {3, 8, 12, 23, 24, 31}},
    {"bill_small", true, Shape::ManySections, {21, 23, 26, 27, 28, 32}},
    {"bill_one", true, Shape::OneSection, {21, 23, 26, 27, 28, 32}}};

fs::path ProjectFile(const ProjectKind& kind) {
  const fs::path home = Root() / "home";
  const fs::path example = home / "示例文件夹" / (kind.bill ? "示例清单.qel" : "示例预算.qel");
  const fs::path path = Root() / ((kind.bill ? "实际清单" : "实际预算") + std::to_string(kRows) +
                                  realistic::ShapeSuffix(kind.shape) + ".qel");
  if (fs::exists(path)) return path;
  return kind.bill ? realistic::WriteBill(example, Root(), kRows, kind.shape)
                   : realistic::Write(example, Root(), kRows, kind.shape);
}

// The Qt host, but a saved workbook is not opened with the desktop.
class WindowHost : public gui::QtHost {
 public:
  bool OpenDocument(const std::string&) override { return true; }
};

// Answers the window's dialogs as the person would and runs the steps of a
// modal window while it is up.
class Person : public gui::DialogAnswerer {
 public:
  std::map<std::string, std::function<void(ui::Form&)>> steps;
  std::deque<std::string> saveFiles;
  std::string pdf;
  std::vector<std::string> messages;

  gui::DialogReply Answer(const gui::DialogRequest& r) override {
    gui::DialogReply reply;
    switch (r.kind) {
      case gui::DialogRequest::Kind::Message:
        // A question is answered; only a message that can only be taken
        // note of tells of a failure.
        if (r.buttons == ui::MsgButtons::OK) messages.push_back(r.text);
        reply.accepted = true;
        // An item report asks whether to export the page shown or all: all.
        reply.answer = r.buttons == ui::MsgButtons::YesNoCancel ? ui::MsgAnswer::No
                       : r.buttons == ui::MsgButtons::YesNo   ? ui::MsgAnswer::Yes
                                                              : ui::MsgAnswer::OK;
        break;
      case gui::DialogRequest::Kind::SaveFile:
        if (!saveFiles.empty()) {
          reply.accepted = true;
          reply.text = saveFiles.front();
          saveFiles.pop_front();
        }
        break;
      case gui::DialogRequest::Kind::Print:
        reply.accepted = true;
        reply.text = pdf;
        break;
      default:
        break;
    }
    return reply;
  }
  void ModalShown(ui::Form& form) override {
    if (auto it = steps.find(form.Name()); it != steps.end()) it->second(form);
    if (form.IsLoaded()) form.host()->Unload(form);
  }
};

// The program with the project calculated: on the screen or as a model.
struct Session {
  Session(const ProjectKind& kind, bool window) : window(window) {
    if (window) {
      auto qt = std::make_unique<WindowHost>();
      qt->SetAnswerer(&person);
      qt->SetPrintToFile((Root() / "printed.pdf").string());
      host = std::move(qt);
    } else {
      auto scripted = std::make_unique<ui::ScriptedHost>();
      scripted->AnswerUnqueuedWithFirstButton(true);
      scripted->SetOpenDocumentResult(true);
      host = std::move(scripted);
    }
    app = std::make_unique<App>(*host);
    App& a = *app;
    a.Libraries().SetFolder(Root() / "home");
    ApplyStartupDefaults(a.pub);
    ResetProjectVariables(a.pub);
    Drglj(a);
    frmzhuct& main = a.Frmzhuct();
    main.Settings = platform::SettingsStore(Root() / (window ? "window" : "model"));
    if (window) {
      host->Show(main);
      Settle();
    } else {
      host->Load(main);
    }
    a.pub.ProjectModified = 0;
    a.pub.ProjectFilePath = ProjectFile(kind).string();
    {
      const ui::ViewBatch batch(*host);
      main.EmptySheet();
      main.Qddkwj();
      main.Qdsbgsz();
    }
    main.gcjs.UserClick();
    Settle();
  }
  ~Session() {
    app.reset();
    Settle();
  }
  void Settle() {
    if (!window) return;
    for (int round = 0; round < 4; ++round) QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  gui::FormView* View(ui::Form& f) {
    return window ? static_cast<gui::QtHost&>(*host).ViewOf(f) : nullptr;
  }
  // A button pressed: its widget clicked in the window, its click on the model.
  void Press(ui::Form& f, ui::CommandButton& b) {
    gui::FormView* v = View(f);
    if (auto* w = v ? qobject_cast<QAbstractButton*>(v->WidgetOf(b)) : nullptr)
      w->click();
    else
      b.UserClick();
    Settle();
  }
  void Choose(frmdywj& w, const std::string& title) {
    gui::FormView* v = View(w);
    if (auto* box = v ? qobject_cast<QComboBox*>(v->WidgetOf(w.Combo11)) : nullptr) {
      const int at = box->findText(QString::fromStdString(title));
      box->setCurrentIndex(at);
      emit box->activated(at);
    } else {
      w.Combo11.SetText(title);
      w.Combo11_Click();
    }
    Settle();
  }
  // 工程报表 with `steps` run in the report window while it is up.
  void InReportWindow(const std::function<void(frmdywj&)>& run) {
    modal("frmdywj", [&](ui::Form& f) { run(static_cast<frmdywj&>(f)); });
    if (window)
      if (QAction* a = View(app->Frmzhuct())->ActionOf(app->Frmzhuct().gcbb)) {
        a->trigger();
        return;
      }
    report::OpenReportWindow(*app);
  }
  void modal(const std::string& name, std::function<void(ui::Form&)> steps) {
    if (window)
      person.steps[name] = std::move(steps);
    else
      static_cast<ui::ScriptedHost&>(*host).OnModal(name, [steps](ui::Form& f) {
        steps(f);
        if (f.IsLoaded()) f.host()->Unload(f);
      });
  }
  std::string Failure() {
    if (window) return person.messages.empty() ? "" : person.messages.front();
    auto& h = static_cast<ui::ScriptedHost&>(*host);
    if (!h.ScriptErrors().empty()) return h.ScriptErrors().front();
    for (const auto& m : h.Messages())
      if (m.buttons == ui::MsgButtons::OK) return m.prompt;
    return "";
  }
  // 到Excel of an item report of more than one page asks whether the page
  // shown or all of them: all, in the model as the person answers it.
  void AnswerAllPages(frmdywj& w, int id) {
    const report::ReportEntry* e = report::FindReport(id);
    if (window || !e || e->items == report::ItemList::None || w.app().pub.ReportPaging[1] < 2)
      return;
    static_cast<ui::ScriptedHost&>(*host).QueueAnswer(ui::MsgAnswer::No);
  }
  void ForgetMessages() {
    person.messages.clear();
    if (!window) static_cast<ui::ScriptedHost&>(*host).ClearRecords();
  }
  void QueueSave(const std::string& path) {
    if (window)
      person.saveFiles.push_back(path);
    else
      static_cast<ui::ScriptedHost&>(*host).QueueSaveFile(path);
  }

  bool window;
  Person person;
  std::unique_ptr<ui::Host> host;
  std::unique_ptr<App> app;
};

// [project][what][window?] → CPU ms per iteration
std::map<std::string, std::map<std::string, std::map<bool, std::vector<double>>>> measured;
std::vector<std::string> failures;

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string ShortTitle(int id) {
  const report::ReportEntry* e = report::FindReport(id);
  const std::string t = e ? e->title : std::to_string(id);
  return t.substr(0, t.find("  "));
}

// Runs every command once in `s`, recording its CPU time.
void RunCommands(Session& s, const ProjectKind& kind) {
  auto& m = measured[kind.name];
  const bool win = s.window;
  auto note = [&](const std::string& what, double cpu) { m[what][win].push_back(cpu * 1e3); };
  auto fail = [&](const std::string& what) {
    if (const std::string f = s.Failure(); !f.empty())
      failures.push_back(std::string(kind.name) + (win ? " window " : " model ") + what + ": " +
                         vb::Left(f, 30));
    s.ForgetMessages();
  };
  const double opened = CpuNow();
  s.InReportWindow([&](frmdywj& w) {
    note("open", CpuNow() - opened);
    fail("open");
    for (int id : kind.reports) {
      const std::string name = ShortTitle(id);
      double start = CpuNow();
      s.Choose(w, report::FindReport(id)->title);
      note(name + " choose", CpuNow() - start);
      fail(name + " choose");
      // The preview: the first sheets, then the last ones.
      s.modal("frmdyyl", [&](ui::Form& f) {
        auto& p = static_cast<frmdyyl&>(f);
        const int count = static_cast<int>(vb::Val(p.Text2.Text()));
        const int pages = std::min(kPages, count - 1);
        if (pages < 1) return;
        auto shown = [&] { return static_cast<int>(vb::Val(p.Text1.Text())); };
        // A step that went nowhere is no figure.
        auto reached = [&](const std::string& what, int sheet) {
          if (shown() == sheet) return true;
          failures.push_back(std::string(kind.name) + (win ? " window " : " model ") + name + " " +
                             what + ": at sheet " + std::to_string(shown()) + " of " +
                             std::to_string(count) + ", not " + std::to_string(sheet));
          return false;
        };
        double t = CpuNow();
        for (int i = 0; i < pages; ++i) s.Press(p, p.Command10);
        const double firstPages = CpuNow() - t;
        if (!reached("first_page", 1 + pages)) return;
        note(name + " first_page", firstPages / pages);
        // To the sheet before the last ones: back with ◀ where the first
        // ones went past it (the last of them leaves ▶ disabled), else on
        // from where they stopped, ▶ still enabled.
        const int from = count - pages;
        if (from < shown()) {
          while (shown() > from && p.Command9.Enabled()) s.Press(p, p.Command9);
        } else if (from > shown()) {
          p.Text1.SetText(std::to_string(from));
          p.DrawSheet();
          s.Settle();
        }
        if (!reached("last_page", from)) return;
        t = CpuNow();
        for (int i = 0; i < pages; ++i) s.Press(p, p.Command10);
        const double lastPages = CpuNow() - t;
        if (!reached("last_page", count)) return;
        note(name + " last_page", lastPages / pages);
        // 全部打印 of the last sheets, as the page range sets it.
        p.Text3.SetText(std::to_string(count - pages + 1));
        p.Text4.SetText(std::to_string(count));
        t = CpuNow();
        s.Press(p, p.Command15);
        note(name + " print_page", (CpuNow() - t) / pages);
      });
      w.app().pub.ReportPaging[0] = 1;
      s.Press(w, w.Command3);
      fail(name + " preview");
      const fs::path xlsx = Root() / ((win ? "window_" : "model_") + std::to_string(id) + ".xlsx");
      fs::remove(xlsx);
      s.QueueSave(xlsx.string());
      s.AnswerAllPages(w, id);
      start = CpuNow();
      s.Press(w, w.Command6);
      note(name + " excel", CpuNow() - start);
      fail(name + " excel");
      if (!fs::exists(xlsx)) failures.push_back(std::string(kind.name) + " " + name + ": no workbook");
      fs::remove(xlsx);
    }
  });
}

void BM_ReportWindow(benchmark::State& state) {
  const ProjectKind& kind = kProjects[state.range(0)];
  for (auto _ : state) {
    for (bool window : {false, true}) {
      Session s(kind, window);
      RunCommands(s, kind);
    }
  }
  std::ifstream load("/proc/loadavg");
  double l = 0;
  load >> l;
  state.counters["load"] = l;
  state.SetLabel(kind.name);
}
BENCHMARK(BM_ReportWindow)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

// Returns how many goals were not met.
size_t PrintTable() {
  namespace g = bench::goals;
  std::printf("\nThe report window at %d quota rows: medians of thread CPU ms (a page: ms per page)\n",
              kRows);
  std::vector<std::string> unmet;
  for (const auto& [project, byWhat] : measured) {
    std::printf("\n%s\n  %-22s %9s %9s %8s\n", project.c_str(), "command", "window", "model",
                "w ÷ m");
    std::map<std::string, double> model;
    for (const auto& [what, sides] : byWhat) {
      const double w = Median(sides.count(true) ? sides.at(true) : std::vector<double>{});
      const double m = Median(sides.count(false) ? sides.at(false) : std::vector<double>{});
      model[what] = m;
      std::printf("  %-22s %9.2f %9.2f %8.2f\n", what.c_str(), w, m, m > 0 ? w / m : 0);
      const std::string line = project + " " + what;  // lambdas may not name a structured binding
      auto judge = [&](double value, double limit, const std::string& goal) {
        if (value > limit)
          unmet.push_back(line + " " + goal + ": " + std::to_string(value) +
                          " > " + std::to_string(limit));
      };
      if (what.ends_with(" choose")) judge(m, g::kReportBuildMs, "model ms");
      if (what.ends_with("_page") && what.find("print") == std::string::npos)
        judge(m, g::kPreviewMsPerPage, "model ms a page");
      if (what.ends_with("print_page")) judge(w, g::kPdfMsPerPage, "window ms a page");
    }
    for (const auto& [what, m] : model)
      if (what.ends_with(" last_page") && model.count(what.substr(0, what.size() - 9) + "first_page")) {
        const double first = model[what.substr(0, what.size() - 9) + "first_page"];
        if (first > 0 && m / first > 1.5)
          unmet.push_back(project + " " + what + " ÷ first: " + std::to_string(m / first));
      }
  }
  std::printf("\n%zu goals not met\n", unmet.size());
  for (const std::string& u : unmet) std::printf("  %s\n", u.c_str());
  std::printf("\n%zu failures\n", failures.size());
  for (const std::string& f : failures) std::printf("  %s\n", f.c_str());
  return unmet.size();
}

}  // namespace

int main(int argc, char** argv) {
  const bench::CpuChoice cpu = bench::PinToFastestCpu();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's folder and the user's settings stay out of the run.
  qputenv("QELMO_HOME", (Root() / "home").string().c_str());
  qputenv("XDG_CONFIG_HOME", (Root() / "config").string().c_str());
  qputenv("XDG_DATA_HOME", (Root() / "data").string().c_str());
  QApplication qt(argc, argv);
  gui::InstallPrintFontSubstitutes();
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rows=", 7) != 0) continue;
    kRows = std::max(100, std::atoi(argv[i] + 7));
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    --i;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const size_t unmet = PrintTable();
  bench::PrintCpuChoice(cpu);
  std::error_code ec;
  fs::remove_all(Root(), ec);
  return failures.empty() && unmet == 0 ? 0 : 1;
}
