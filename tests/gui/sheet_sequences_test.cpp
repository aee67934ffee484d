// A short run of the random sequences of the sheet's commands (see
// sheet_sequences.h), and the seeds that once found a fault, each kept with
// what it found. scripts/sequences runs them for minutes.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <set>
#include <string>

#include "sheet_sequences.h"

namespace gui {
namespace {

struct SeedCase {
  uint64_t seed;
  int steps;
  const char* found;  // what the seed once found; empty for the short run's own
  std::set<std::string> off;
};

// Kinds of command switched off in every run here, each for a fault it meets
// whose mend is a change of its own; scripts/sequences runs them all. Take a
// kind out once its mend is in: the seeds below that found it check it then.
const std::set<std::string> kKnownFaults = {};

const SeedCase kShortRun[] = {
    {1, 40, "", {}},
    {2, 40, "", {}},
    {3, 40, "", {}},
};

// What Ctrl+X and Ctrl+V back into a quota number once did to its row.
constexpr const char* kWordLost = "a quota pasted back made an installation quota's 安预 a 预算";
constexpr const char* kNameLost = "a quota pasted back put the library's name over the typed one";
constexpr const char* kUnitLost = "a quota pasted back put the library's unit over the person's";
constexpr const char* kRowInCell = "Ctrl+V of copied rows put a whole row's text into one cell";

const SeedCase kRegressions[] = {
    {4, 40, "F5 stopped at a quota it could not read, then Ctrl+S dropped the prices", {}},
    {9, 40, "a quota typed after F5 and saved before the next lost its resource's price", {}},
    {6, 40, "Ctrl+X and Ctrl+V back into a quota number emptied the row's 调整", {}},
    {8, 40, "Ctrl+X and Ctrl+V back into a quota number emptied the row's 定额数据", {}},
    {28, 40, "F9 above 第一至四项合计, then typing there, wrote over the preset row", {}},
    {102, 6, kWordLost, {}},
    {136, 13, kWordLost, {}},
    {145, 31, kWordLost, {}},
    {152, 6, kWordLost, {}},
    {169, 38, kWordLost, {}},
    {205, 28, kWordLost, {}},
    {214, 9, kWordLost, {}},
    {276, 22, kWordLost, {}},
    {115, 18, kNameLost, {}},
    {126, 32, kNameLost, {}},
    {161, 39, kNameLost, {}},
    {199, 29, kNameLost, {}},
    {208, 34, kNameLost, {}},
    {305, 25, kNameLost, {}},
    {104, 7, kUnitLost, {}},
    {210, 27, kUnitLost, {}},
    {187, 24, kRowInCell, {}},
    {289, 31, kRowInCell, {}},
    {320, 11, kRowInCell, {}},
    {105, 40, "a resource's price that a save left out, as no row used it, was taken for lost", {}},
    {111, 40, "a quota typed again after such a save was held to a zero price", {}},
    {119, 40, "the same for a machine's price line", {}},
    {230, 40, "the same for a block of forms and their materials", {}},
};

void RunCases(const SeedCase* begin, const SeedCase* end) {
  for (const SeedCase* c = begin; c != end; ++c) {
    SCOPED_TRACE("seed " + std::to_string(c->seed) +
                 (*c->found ? std::string(": ") + c->found : ""));
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/qelmo-sequence-XXXXXX"));
    ASSERT_TRUE(scratch.isValid());
    sequences::Options o;
    o.seed = c->seed;
    o.steps = c->steps;
    o.off = c->off;
    o.off.insert(kKnownFaults.begin(), kKnownFaults.end());
    o.builtHome = QELMO_BUILT_HOME;
    o.scratch = std::filesystem::path(scratch.path().toStdString()) / "run";
    const sequences::Result r = sequences::Run(o);
    for (const sequences::Finding& f : r.findings) {
      std::string steps;
      for (const std::string& a : r.actions) steps += "\n  " + a;
      ADD_FAILURE() << sequences::Describe(c->seed, f) << "\nsteps:" << steps;
    }
  }
}

TEST(SheetSequences, ShortRunsLoseNothing) {
  RunCases(std::begin(kShortRun), std::end(kShortRun));
}

TEST(SheetSequences, SeedsThatOnceFoundAFault) {
  RunCases(std::begin(kRegressions), std::end(kRegressions));
}

}  // namespace
}  // namespace gui
