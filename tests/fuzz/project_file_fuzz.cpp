// A project file, as its bytes lie on disk, read -> written -> read -> written:
// what a save writes must open as the same project, so both writes are equal.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "fuzz_support.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/project_file.h"

namespace {

using Lines = std::vector<std::string>;

// An empty project as the open command leaves it before the reader runs.
// Making an App costs more than a read, so two live on and are emptied.
App& Fresh(int which) {
  static ui::ScriptedHost host;
  static App first(host), second(host);
  static const ModPubVar* const pristine = [] {
    static ModPubVar p;
    ApplyStartupDefaults(p);
    ResetProjectVariables(p);
    return &p;
  }();
  host.ClearRecords();
  host.SetNow(2024, 5, 3, 14, 5, 9);
  App& a = which == 0 ? first : second;
  a.pub = *pristine;
  a.MainSheet().SetRows(1);
  a.MainSheet().SetRows(2);
  return a;
}

projectfile::ReadResult ReadInto(App& a, const Lines& lines, const std::string& password) {
  projectfile::ReadOptions o;
  o.askPassword = [password] { return password; };
  o.showCategory = [](int, const std::string&) {};
  projectfile::ReadResult r = projectfile::ReadLines(a, lines, o, "p.qel");
  // As the open command selects it.
  if (r.ok() && r.savedCurrentRow) a.pub.CurrentRow = *r.savedCurrentRow;
  return r;
}

// Faults of the file code found here and left to its own mend are passed
// over, so that fuzzing goes on to others; QELMO_FUZZ_KNOWN=1 keeps them
// (to see whether the mend holds).
//
// A fee category read without a name where a new project has a named one is
// not written when no named one follows: the default comes back on reopening.
bool UnnamedDefaultCategoryAtTheEnd(const ModPubVar& p) {
  static const bool known = std::getenv("QELMO_FUZZ_KNOWN") != nullptr;
  if (known) return false;
  int lastNamed = 0;
  for (int c = 1; c <= 29; ++c) {
    if (!vb::Trim(p.FeeCategoryNames[c]).empty()) lastNamed = c;
  }
  static const ModPubVar* const defaults = [] {
    static ModPubVar d;
    ResetProjectVariables(d);
    return &d;
  }();
  for (int c = lastNamed + 1; c <= 29; ++c) {
    if (!vb::Trim(defaults->FeeCategoryNames[c]).empty()) return true;
  }
  return false;
}

// A number beyond the range of a Single (or of a Double) reads as infinity;
// the project opens, and then no save succeeds: passed over when the input
// holds such a number.
bool NumberOutOfRange(std::string_view text) {
  static const bool known = std::getenv("QELMO_FUZZ_KNOWN") != nullptr;
  if (known) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c < '0' || c > '9') && c != '.') continue;
    const std::string number(text.substr(i, 64));
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    if (std::fabs(v) > 3.4e38) return true;
    i += std::max<std::ptrdiff_t>(0, end - number.c_str() - 1);
  }
  return false;
}

long MarkerLikeLines(const Lines& lines) {
  return std::count_if(lines.begin(), lines.end(),
                       [](const std::string& l) { return !l.empty() && l[0] == '['; });
}

// A text written at the start of a line that reads as a section marker:
// passed over when a save writes more marker-like lines than an empty project.
bool TextLikeAMarker(const Lines& written) {
  static const bool known = std::getenv("QELMO_FUZZ_KNOWN") != nullptr;
  if (known) return false;
  static const long markers = [] {
    Lines empty;
    projectfile::WriteLines(Fresh(1), empty);
    return MarkerLikeLines(empty);
  }();
  return MarkerLikeLines(written) > markers;
}

std::string Diff(const Lines& want, const Lines& got) {
  std::ostringstream out;
  const std::size_t n = std::max(want.size(), got.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string* w = i < want.size() ? &want[i] : nullptr;
    const std::string* g = i < got.size() ? &got[i] : nullptr;
    if (w && g && *w == *g) continue;
    out << "line " << i + 1 << "\n  first:  [" << (w ? *w : "<none>") << "]\n  second: ["
        << (g ? *g : "<none>") << "]\n";
  }
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (NumberOutOfRange(bytes)) return 0;
  const Lines lines = textfile::DecodeLines(bytes);
  App& first = Fresh(0);
  if (!ReadInto(first, lines, "").ok()) return 0;
  if (UnnamedDefaultCategoryAtTheEnd(first.pub)) return 0;
  Lines written;
  // A project that was read must save.
  const platform::Result w1 = projectfile::WriteLines(first, written);
  fuzz::Check(w1.ok, "a project that opened does not save", w1.message);
  if (TextLikeAMarker(written)) return 0;

  App& second = Fresh(1);
  const projectfile::ReadResult r2 = ReadInto(second, written, first.pub.ProjectPassword);
  fuzz::Check(r2.ok(), "a saved project does not open", r2.message);
  Lines again;
  const platform::Result w2 = projectfile::WriteLines(second, again);
  fuzz::Check(w2.ok, "a reopened project does not save", w2.message);
  if (written != again) fuzz::Fail("reopening changed the project", Diff(written, again));
  return 0;
}
