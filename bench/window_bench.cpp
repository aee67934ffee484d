// The real main window on realistic budgets of 10 000, 20 000 and 30 000
// quota rows (offscreen Qt, the program's own start, host and views), each
// command set against the same command on the model alone (the scripted
// host, no views):
//   open        the open command's whole path (Qddkwj and Qdsbgsz)
//   to_tree     Ctrl+K from the sheet to the project tree
//   to_sheet    Ctrl+K back to the sheet
//   f5          the first F5 after the open, screening included
//   fill        向下等差填充 down 5 000 empty quantity cells
//   paste       5 000 quantities pasted from the clipboard
//   delete      5 000 selected rows deleted with 删除行
// Each iteration opens the budget afresh in both (untimed) and runs the
// commands in this order; the counters are medians over the iterations of
// the thread's CPU time, which other work on a shared machine inflates less
// than the wall clock (shown beside it). The window's time includes the
// events that follow the command (painting), as the person waits for them.
// Goals, each with a "_met" counter and a table at the end:
//   <op>_window_over_model  at most 2 for every batch command (f5, fill,
//                           paste, delete); the others print it plainly
//   to_tree_ms, to_sheet_ms at 30 000   at most 300 ms
//   <op>_exponent           growth from 10 000 to 30 000 rows, at most 1.1
//   open_over_decode        the whole open path ÷ iconv decode, at most 2.5
//   window_mem_over_file    the window's heap for the project ÷ the file, at most 3

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <malloc.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "gui/dialog_answerer.h"
#include "gui/form_view.h"
#include "gui/qt_host.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "program_home.h"
#include "quota/library_cache.h"
#include "realistic_budget.h"

namespace {

using bench::CpuNow;
using bench::Goal;
using bench::ReadAll;

namespace fs = std::filesystem;

constexpr int kBlock = 5000;  // rows a batch command works on

double WallNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

fs::path Root() {
  static const fs::path root = [] {
    fs::path r = fs::temp_directory_path() / ("qelmo_window_bench_" + std::to_string(::getpid()));
    ProgramHomeCopy(r / "home");
    return r;
  }();
  return root;
}

const fs::path& Budget(int quotaRows) {
  static std::map<int, fs::path> made;
  auto it = made.find(quotaRows);
  if (it == made.end())
    it = made.emplace(quotaRows, realistic::Write(Root() / "home" / "示例文件夹" / "示例预算.qel",
                                                  Root(), quotaRows))
             .first;
  return it->second;
}

// A question nobody scripted would wait for the person for ever: it is
// answered with its cancel and the run fails.
std::string unexpectedDialog;

// The person at the window: the question the command asks (its text's
// start) is answered 是, any other dialog fails the run and is cancelled.
class Person : public gui::DialogAnswerer {
 public:
  std::string expected;
  bool asked = false;

  gui::DialogReply Answer(const gui::DialogRequest& r) override {
    gui::DialogReply reply;
    if (r.kind == gui::DialogRequest::Kind::Message && !expected.empty() &&
        r.text.starts_with(expected)) {
      asked = true;
      reply.accepted = true;
      reply.answer = ui::MsgAnswer::Yes;
    } else if (unexpectedDialog.empty()) {
      unexpectedDialog = gui::Describe(r);
    }
    return reply;
  }
  void ModalShown(ui::Form& form) override {
    if (unexpectedDialog.empty()) unexpectedDialog = "window " + form.Name();
    if (form.IsLoaded()) form.host()->Unload(form);
  }
};

void WatchForDialogs() {
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      unexpectedDialog = modal->windowTitle().toStdString();
      modal->close();
    }
  });
  watch->start(200);
}

// The program with its main window: on the screen (QtHost) or as a model only.
struct Session {
  explicit Session(bool window) : window(window) {
    if (window) {
      auto qt = std::make_unique<gui::QtHost>();
      qt->SetAnswerer(&person);
      host = std::move(qt);
    } else {
      host = std::make_unique<ui::ScriptedHost>();
    }
    app = std::make_unique<App>(*host);
    app->Libraries().SetFolder(Root() / "home");
    main().Settings = platform::SettingsStore(Root() / (window ? "window" : "model"));
    if (window) {
      host->Show(main());
      QApplication::processEvents();
    } else {
      host->Load(main());
    }
  }
  ~Session() {
    app.reset();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  frmzhuct& main() { return app->Frmzhuct(); }
  ui::Grid& sheet() { return app->MainSheet(); }
  gui::FormView* view() {
    return window ? static_cast<gui::QtHost&>(*host).ViewOf(main()) : nullptr;
  }
  // Events posted while the posted ones run (a repaint asked for while
  // painting) wait for the next round: a few rounds see them through.
  // Widgets let go (`deleteLater`) go at the program's next turn of its event
  // loop; outside a loop Qt keeps them, and every later round walks past them
  // all, so here they go as the loop would take them.
  void Settle() {
    if (!window) return;
    for (int round = 0; round < 4; ++round) QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Chooses a menu entry or presses a toolbar button as the person does:
  // its action in the window, its click on the model.
  void Choose(ui::Menu& menu) {
    if (QAction* a = view() ? view()->ActionOf(menu) : nullptr)
      a->trigger();
    else
      menu.UserClick();
  }
  void Press(ui::ToolButton& button) {
    if (QAction* a = view() ? view()->ActionOf(button) : nullptr)
      a->trigger();
    else
      button.Bar().PressButton(button);
  }
  // The command that follows asks `question` (the start of its text): 是.
  void WillAsk(const std::string& question) {
    if (question.empty()) return;
    if (window) {
      person.expected = question;
      person.asked = false;
    } else {
      static_cast<ui::ScriptedHost&>(*host).QueueAnswer(ui::MsgAnswer::Yes);
    }
  }
  bool Asked(const std::string& question) {
    if (window) return std::exchange(person.asked, false);
    const auto& messages = static_cast<ui::ScriptedHost&>(*host).Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const auto& m) { return m.prompt.starts_with(question); });
  }
  // The model's dialogs of the command before are forgotten.
  void Forget() {
    if (!window) static_cast<ui::ScriptedHost&>(*host).ClearRecords();
  }
  std::string Failure() const {
    if (!window) {
      const auto& errors = static_cast<ui::ScriptedHost&>(*host).ScriptErrors();
      if (!errors.empty()) return errors.front();
      // Only the question asked is a message the command may show.
      for (const auto& m : static_cast<ui::ScriptedHost&>(*host).Messages())
        if (m.buttons == ui::MsgButtons::OK) return m.prompt;
    }
    return unexpectedDialog;
  }

  Person person;  // before the host, which keeps it
  bool window;
  std::unique_ptr<ui::Host> host;
  std::unique_ptr<App> app;
};

// The first data row at or after `from` holding a quota.
int QuotaRowFrom(const ui::Grid& g, int from) {
  for (int r = from; r < g.Rows(); ++r)
    if (MainSheet::IsQuotaRow(g, r)) return r;
  return from;
}

std::string Lines(int n, const std::function<std::string(int)>& value) {
  std::string text;
  for (int i = 0; i < n; ++i) text += value(i) + "\r\n";
  return text;
}

struct Op {
  const char* name;
  bool batch;                             // a batch command: judged against the model
  std::function<void(Session&)> prepare;  // untimed
  std::function<void(Session&)> run;
  // What the command must have done; empty when it did (untimed).
  std::function<std::string(Session&)> check;
  // The start of the question the command asks, answered 是; "" none.
  std::string question;
};

// The rows of the sheet before the command, for the checks.
int rowsBefore = 0;

const std::vector<Op>& Ops(int quotaRows) {
  static std::map<int, std::vector<Op>> made;
  auto it = made.find(quotaRows);
  if (it != made.end()) return it->second;
  const fs::path path = Budget(quotaRows);
  std::vector<Op> ops = {
      {"open", false,
       [path](Session& s) {
         s.app->pub.ProjectModified = 0;
         s.app->pub.ProjectFilePath = path.string();
       },
       [path](Session& s) {
         // The open command past its file dialog, the budget chosen.
         const ui::ViewBatch batch(*s.host);
         s.main().EmptySheet();
         s.app->pub.ProjectFilePath = path.string();
         s.main().Qddkwj();
         s.main().Qdsbgsz();
         s.main().Xrwjlb();
       },
       [](Session& s) {
         return s.sheet().Rows() > 10000 && s.app->pub.ProjectLoaded == 1
                    ? ""
                    : "the budget did not open";
       },
       ""},
      {"to_tree", false, [](Session& s) { s.main().cdszbghh.SetChecked(true); },
       [](Session& s) { s.Choose(s.main().cdszbghh); },
       [](Session& s) {
         return s.main().TreeView4.Visible() && s.main().TreeView4.Count() == s.sheet().Rows()
                    ? ""
                    : "no project tree";
       },
       ""},
      {"to_sheet", false, nullptr, [](Session& s) { s.Choose(s.main().cdszbghh); },
       [](Session& s) { return s.main().VSFlexGrid1.Visible() ? "" : "no sheet"; }, ""},
      {"f5", true, nullptr, [](Session& s) { s.Choose(s.main().gcjs); },
       [](Session& s) {
         const ui::Grid& g = s.sheet();
         const int r = QuotaRowFrom(g, 1);
         return !g.TextMatrix(r, MainSheet::Amount).empty() ? "" : "nothing was calculated";
       },
       ""},
      {"fill", true,
       [](Session& s) {
         ui::Grid& g = s.sheet();
         const int top = QuotaRowFrom(g, 10);
         for (int r = top; r < top + kBlock && r < g.Rows(); ++r)
           g.SetTextMatrix(r, MainSheet::Quantity, "");
         g.SetTextMatrix(top, MainSheet::Quantity, "1");
         g.SetRowCol(top, MainSheet::Quantity);
       },
       [](Session& s) { s.Choose(s.main().menuxxdctc); },
       [](Session& s) {
         const ui::Grid& g = s.sheet();
         return g.TextMatrix(QuotaRowFrom(g, 10) + kBlock - 1, MainSheet::Quantity) ==
                        std::to_string(kBlock)
                    ? ""
                    : "the series was not filled down";
       },
       ""},
      {"paste", true,
       [](Session& s) {
         ui::Grid& g = s.sheet();
         s.host->SetClipboardText(
             Lines(kBlock, [](int i) { return std::to_string(1 + i % 97) + ".5"; }));
         g.SetRowCol(QuotaRowFrom(g, 20), MainSheet::Quantity);
       },
       [](Session& s) { s.Choose(s.main().niant); },
       [](Session& s) {
         const ui::Grid& g = s.sheet();
         const int last = QuotaRowFrom(g, QuotaRowFrom(g, 20) + kBlock - 60);
         const int i = last - QuotaRowFrom(g, 20);
         return g.TextMatrix(last, MainSheet::Quantity) == std::to_string(1 + i % 97) + ".5"
                    ? ""
                    : "the quantities were not pasted";
       },
       ""},
      {"delete", true,
       [](Session& s) {
         ui::Grid& g = s.sheet();
         const int top = QuotaRowFrom(g, 1000);
         g.Select(top, MainSheet::Name, top + kBlock - 1, MainSheet::Name);
         rowsBefore = g.Rows();
       },
       [](Session& s) { s.Press(s.main().Toolbar1.Buttons("删除行")); },
       [](Session& s) {
         return s.sheet().Rows() == rowsBefore - kBlock ? "" : "the rows were not deleted";
       },
       // More rows than undo keeps: the person is asked first.
       "本次要删除" + std::to_string(kBlock) + "行"},
  };
  return made.emplace(quotaRows, std::move(ops)).first->second;
}

struct Times {
  std::vector<double> cpu, wall;
};
// [op][window?][rows]
std::map<std::string, std::map<bool, std::map<int, Times>>> measured;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A command follows the person's pause, in which the window painted and other
// programs ran: it starts with cold caches, in the window and in the model
// alike. Left warm, the model would work on the cells its preparation had
// just touched, while the window's painting had pushed them out, and the
// ratio would weigh the caches rather than the window's work.
void ColdCaches() {
  static std::vector<char> other(std::size_t{64} << 20);
  for (std::size_t i = 0; i < other.size(); i += 64) ++other[i];
  benchmark::DoNotOptimize(other.data());
}

double DecodeCpu(const fs::path& path) {
  const double start = CpuNow();
  const std::string in = ReadAll(path);
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  std::string out(in.size() * 2 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  char* dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  benchmark::DoNotOptimize(out.data());
  return CpuNow() - start;
}

void BM_Window(benchmark::State& state) {
  const int quotaRows = static_cast<int>(state.range(0));
  const std::vector<Op>& ops = Ops(quotaRows);
  std::vector<double> decode;
  for (auto _ : state) {
    for (bool window : {false, true}) {
      Session s(window);
      for (const Op& op : ops) {
        if (op.prepare) op.prepare(s);
        s.WillAsk(op.question);
        s.Settle();
        ColdCaches();
        const double cpu = CpuNow(), wall = WallNow();
        op.run(s);
        s.Settle();
        Times& t = measured[op.name][window][quotaRows];
        t.cpu.push_back(CpuNow() - cpu);
        t.wall.push_back(WallNow() - wall);
        std::string failure = s.Failure();
        if (failure.empty() && !op.question.empty() && !s.Asked(op.question))
          failure = "it did not ask " + op.question;
        if (failure.empty() && op.check) failure = op.check(s);
        s.Forget();
        if (!failure.empty()) {
          state.SkipWithError(
              (std::string(op.name) + (window ? " (window): " : " (model): ") + failure).c_str());
          return;
        }
      }
    }
    ColdCaches();
    decode.push_back(DecodeCpu(Budget(quotaRows)));
  }
  for (const Op& op : ops) {
    const double w = Median(measured[op.name][true][quotaRows].cpu) * 1e3;
    const double m = Median(measured[op.name][false][quotaRows].cpu) * 1e3;
    const std::string name = op.name;
    state.counters[name + "_window_ms"] = w;
    state.counters[name + "_window_wall_ms"] =
        Median(measured[op.name][true][quotaRows].wall) * 1e3;
    state.counters[name + "_model_ms"] = m;
    if (op.batch)
      Goal(state, name + "_window_over_model", w / m, 2,
           name + " window ÷ model, " + std::to_string(quotaRows) + " quota rows");
    else
      state.counters[name + "_window_over_model"] = w / m;
  }
  // The tree switch is judged by the wait, both ways: the model of the
  // sheet's side does next to nothing, so a ratio would say little.
  if (quotaRows == 30000)
    for (const char* way : {"to_tree", "to_sheet"})
      Goal(state, std::string(way) + "_ms_30k", Median(measured[way][true][quotaRows].cpu) * 1e3,
           300, std::string("Ctrl+K ") + way + " in the window, ms, 30000 rows");
  const double d = Median(decode);
  Goal(state, "open_over_decode", Median(measured["open"][false][quotaRows].cpu) / d, 2.5,
       "open path ÷ iconv decode, " + std::to_string(quotaRows) + " quota rows");
  state.counters["open_window_over_decode"] = Median(measured["open"][true][quotaRows].cpu) / d;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(Budget(quotaRows))) / 1e6;
}
BENCHMARK(BM_Window)->Arg(10000)->Arg(20000)->Arg(30000)->Iterations(9)->Unit(
    benchmark::kMillisecond);

// Growth from 10 000 to 30 000 rows: t30 / t10 = 3^exponent (linear: 1).
void BM_Growth(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(measured.size());
  for (const auto& [op, sides] : measured) {
    for (const auto& [window, byRows] : sides) {
      if (!byRows.count(10000) || !byRows.count(30000)) continue;
      const double e =
          std::log(Median(byRows.at(30000).cpu) / Median(byRows.at(10000).cpu)) / std::log(3.0);
      if (window)
        Goal(state, op + "_exponent", e, 1.1, op + " growth exponent in the window, 10k to 30k");
      else
        state.counters[op + "_model_exponent"] = e;
    }
  }
}
BENCHMARK(BM_Growth)->Iterations(1);

std::size_t HeapInUse() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Heap held by the 20 000-row budget opened in the window, beyond the same
// window with a new empty project.
void BM_WindowMemory(benchmark::State& state) {
  const fs::path& path = Budget(static_cast<int>(state.range(0)));
  double held = 0;
  for (auto _ : state) {
    Session s(true);
    // What the first open builds once for good (caches, libraries) is no
    // part of the project: open once, then measure a new project and the file.
    Ops(static_cast<int>(state.range(0)))[0].prepare(s);
    Ops(static_cast<int>(state.range(0)))[0].run(s);
    s.app->pub.ProjectModified = 0;
    s.app->pub.NewProjectKind = 1;
    s.main().Xjzjxm();
    s.Settle();
    const std::size_t before = HeapInUse();
    Ops(static_cast<int>(state.range(0)))[0].prepare(s);
    Ops(static_cast<int>(state.range(0)))[0].run(s);
    s.Settle();
    held = static_cast<double>(HeapInUse()) - static_cast<double>(before);
  }
  const double file = static_cast<double>(fs::file_size(path));
  state.counters["file_MB"] = file / 1e6;
  state.counters["mem_MB"] = held / 1e6;
  Goal(state, "window_mem_over_file", held / file, 3,
       "window memory ÷ file size, " + std::to_string(state.range(0)) + " quota rows");
}
BENCHMARK(BM_WindowMemory)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's folder and the user's settings stay out of the run.
  qputenv("QELMO_HOME", (Root() / "home").string().c_str());
  qputenv("XDG_CONFIG_HOME", (Root() / "config").string().c_str());
  qputenv("XDG_DATA_HOME", (Root() / "data").string().c_str());
  QApplication qt(argc, argv);
  WatchForDialogs();
  return bench::RunWithGoals(argc, argv, Root());
}
