// The command line of the programs of random sequences (sequences_cli.h).

#include "sequences_cli.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gui/translations.h"

namespace sequences {

namespace {

void Usage(const char* name) {
  std::fprintf(stderr,
               "usage: %s [--minutes M | --seeds N] [--seed FIRST] [--steps N]\n"
               "       [--off KIND,KIND...] [--sheet-only] [--first-windows] [--attribute]\n"
               "       [--verbose] [--kinds]\n",
               name);
}

std::set<std::string> Split(const std::string& list) {
  std::set<std::string> out;
  size_t at = 0;
  while (at <= list.size()) {
    const size_t comma = list.find(',', at);
    const std::string one = list.substr(at, comma == std::string::npos ? comma : comma - at);
    if (!one.empty()) out.insert(one);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The kinds that ran (not skipped) up to the step of the finding.
std::set<std::string> KindsUsed(const Result& r) {
  std::set<std::string> used;
  const int upTo = r.findings.empty() ? 1 << 30 : r.findings.front().step;
  for (const std::string& a : r.actions) {
    // "#12 kind …"
    const size_t blank = a.find(' ');
    const int step = std::atoi(a.c_str() + 1);
    if (step > upTo || a.find("(skipped)") != std::string::npos) continue;
    const size_t end = a.find(' ', blank + 1);
    used.insert(a.substr(blank + 1, end == std::string::npos ? end : end - blank - 1));
  }
  used.erase("save-reopen");
  return used;
}

}  // namespace

int Main(int argc, char** argv, const Program& program) {
  double minutes = 0;
  long seeds = 0;
  uint64_t seed = static_cast<uint64_t>(std::time(nullptr)) % 1000000;
  int steps = 40;
  std::set<std::string> off;
  bool attribute = false, verbose = false, sheetOnly = false, firstWindows = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage(program.name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--minutes") {
      minutes = std::stod(value());
    } else if (a == "--seeds") {
      seeds = std::stol(value());
    } else if (a == "--seed") {
      seed = std::stoull(value());
    } else if (a == "--steps") {
      steps = std::stoi(value());
    } else if (a == "--off") {
      off = Split(value());
    } else if (a == "--sheet-only") {
      sheetOnly = true;
    } else if (a == "--first-windows") {
      firstWindows = true;
    } else if (a == "--attribute") {
      attribute = true;
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--kinds") {
      for (const std::string& k : program.kinds()) std::printf("%s\n", k.c_str());
      return 0;
    } else {
      Usage(program.name);
      return 2;
    }
  }
  for (const std::string& k : off) {
    const auto& kinds = program.kinds();
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) {
      std::fprintf(stderr, "%s: no kind %s (see --kinds)\n", program.name, k.c_str());
      return 2;
    }
  }
  if (minutes <= 0 && seeds <= 0) minutes = 10;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  gui::UseChineseLocale();
  QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/qelmo-sequences-XXXXXX"));
  if (!scratch.isValid()) return 2;

  const auto run = [&](uint64_t s, const std::set<std::string>& without, bool told) {
    Options o;
    o.seed = s;
    o.steps = steps;
    o.off = without;
    o.sheetOnly = sheetOnly;
    o.firstWindows = firstWindows;
    o.builtHome = QELMO_BUILT_HOME;
    o.scratch = std::filesystem::path(scratch.path().toStdString()) / "run";
    if (told) o.log = [](const std::string& line) { std::printf("    %s\n", line.c_str()); };
    return program.run(o);
  };

  const auto started = std::chrono::steady_clock::now();
  std::map<std::string, std::vector<std::string>> byCause;  // check and kinds -> seeds
  long ran = 0, failed = 0;
  for (;; ++seed) {
    if (seeds > 0 ? ran >= seeds : SecondsSince(started) >= minutes * 60) break;
    const auto t = std::chrono::steady_clock::now();
    const Result r = run(seed, off, verbose);
    ++ran;
    if (r.findings.empty()) {
      std::printf("sequences: seed %llu: nothing lost (%zu steps, %.1f s)\n",
                  static_cast<unsigned long long>(seed), r.actions.size(), SecondsSince(t));
      std::fflush(stdout);
      continue;
    }
    ++failed;
    const Finding& f = r.findings.front();
    std::printf("sequences: %s\n  steps:\n", Describe(seed, f).c_str());
    for (const std::string& a : r.actions) std::printf("    %s\n", a.c_str());
    std::string cause = f.check;
    if (attribute) {
      std::string needs;
      for (const std::string& k : KindsUsed(r)) {
        std::set<std::string> without = off;
        without.insert(k);
        const Result again = run(seed, without, false);
        // Needed when the seed without it finds nothing of the kind by then.
        if (again.findings.empty() || again.findings.front().check != f.check ||
            again.findings.front().step > f.step)
          needs += " " + k;
      }
      std::printf("  found only with:%s\n", needs.empty() ? " (no single kind)" : needs.c_str());
      cause += " with" + (needs.empty() ? std::string(" (no single kind)") : needs);
    }
    byCause[cause].push_back(std::to_string(seed));
    std::fflush(stdout);
  }
  std::printf("sequences: %ld seeds in %.1f minutes, %ld found something\n", ran,
              SecondsSince(started) / 60, failed);
  for (const auto& [cause, list] : byCause) {
    std::string seedList;
    for (const std::string& s : list) seedList += " " + s;
    std::printf("  %s: seeds%s\n", cause.c_str(), seedList.c_str());
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace sequences
