// A project file, as its bytes lie on disk. Built plain, it is read once:
// no input may crash the reader, and what it returns must hold for the
// opener. Built with PROJECT_ROUND_TRIP it is read -> written -> read ->
// written: what a save writes must open as the same project, so both writes
// are equal; slower, for the writer's depth.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../project/line_diff.h"
#include "common/app.h"
#include "common/mainsheet.h"
#include "fuzz_support.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "project/project_file.h"
#include "pub_restore.h"

namespace {

using Lines = std::vector<std::string>;

// An empty project as the open command leaves it before the reader runs.
// Making an App costs more than a read, so one lives on and is emptied for
// each read (one program's tables stay in the cache, two would not).
App& Fresh() {
  static ui::ScriptedHost host;
  static App a(host);
  static const ModPubVar* const pristine = [] {
    static ModPubVar p;
    ApplyStartupDefaults(p);
    ResetProjectVariables(p);
    return &p;
  }();
  // A read writes a few hundred entries of the tables at most: only the
  // pages it wrote are compared.
  static fuzz::WrittenPages written(&a.pub, sizeof a.pub);
  host.ClearRecords();
  host.SetNow(2024, 5, 3, 14, 5, 9);
  fuzz::RestorePub(a.pub, *pristine, &written);
  written.Watch();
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

// What the opener relies on: a failure other than a cancelled password tells
// the user why, an incomplete file is told of too, and the rows' ids and
// settled marks are either absent or one a sheet row.
void CheckRead(const App& a, const projectfile::ReadResult& r) {
  using projectfile::ReadStatus;
  if (!r.ok()) {
    fuzz::Check((r.status == ReadStatus::PasswordCancelled) == r.message.empty(),
                "a failed read has no message, or a cancelled one has one", r.message);
    return;
  }
  fuzz::Check(!r.incomplete || !r.message.empty(), "an incomplete file is not told of");
  const auto rows = static_cast<std::size_t>(a.MainSheet().Rows());
  fuzz::Check(r.rowIdValues.empty() || r.rowIdValues.size() == rows,
              "the row ids are not one a sheet row");
  fuzz::Check(r.settledRows.empty() || r.settledRows.size() == rows,
              "the settled rows are not one a sheet row");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Lines lines = textfile::DecodeLines(bytes);
  App& first = Fresh();
  const projectfile::ReadResult r1 = ReadInto(first, lines, "");
  CheckRead(first, r1);
#ifdef PROJECT_ROUND_TRIP
  if (!r1.ok()) return 0;
  Lines written;
  // A project that was read must save.
  const platform::Result w1 = projectfile::WriteLines(first, written);
  fuzz::Check(w1.ok, "a project that opened does not save", w1.message);

  const std::string password = first.pub.ProjectPassword;
  App& second = Fresh();
  const projectfile::ReadResult r2 = ReadInto(second, written, password);
  fuzz::Check(r2.ok(), "a saved project does not open", r2.message);
  CheckRead(second, r2);
  Lines again;
  const platform::Result w2 = projectfile::WriteLines(second, again);
  fuzz::Check(w2.ok, "a reopened project does not save", w2.message);
  if (written != again) fuzz::Fail("reopening changed the project", LineDiff(written, again));
#endif
  return 0;
}
