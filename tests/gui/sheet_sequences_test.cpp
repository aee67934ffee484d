// A short run of the random sequences of the person's commands in every
// window (see sheet_sequences.h), and the seeds that once found a fault, each
// kept with what it found. scripts/sequences runs them for minutes.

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
  bool sheetOnly = false;     // a seed of the sheet's commands alone, drawn as then
  bool firstWindows = false;  // a seed of the windows' first runs, drawn as then
};

// Kinds of command switched off in every run here, each for a fault it meets
// whose mend is a change of its own; scripts/sequences runs them all. Take a
// kind out once its mend is in: the seeds below that found it check it then.
const std::set<std::string> kKnownFaults = {};

// The sheet's commands alone, as the first runs drew them.
const SeedCase kShortRun[] = {
    {1, 40, "", {}, true},
    {2, 40, "", {}, true},
    {3, 40, "", {}, true},
};

// Every kind: the other windows, rows placed by other paths, exits and
// restarts among the sheet's commands.
const SeedCase kEveryWindow[] = {
    {1, 40, "", {}},
    {2, 40, "", {}},
    {3, 40, "", {}},
};

// What Ctrl+X and Ctrl+V back into a quota number once did to its row.
constexpr const char* kWordLost = "a quota pasted back made an installation quota's 安预 a 预算";
constexpr const char* kNameLost = "a quota pasted back put the library's name over the typed one";
constexpr const char* kUnitLost = "a quota pasted back put the library's unit over the person's";
constexpr const char* kRowInCell = "Ctrl+V of copied rows put a whole row's text into one cell";
// A quota typed over an installation row kept its equipment price, or an
// installation quota of equipment shares had none: F5 left it at nothing.
constexpr const char* kUncosted = "F5 left a quota row at nothing and named it nowhere";

const SeedCase kRegressions[] = {
    {4, 40, "F5 stopped at a quota it could not read, then Ctrl+S dropped the prices", {}, true},
    {9, 40, "a quota typed after F5 and saved before the next lost its resource's price", {}, true},
    {6, 40, "Ctrl+X and Ctrl+V back into a quota number emptied the row's 调整", {}, true},
    {8, 40, "Ctrl+X and Ctrl+V back into a quota number emptied the row's 定额数据", {}, true},
    {28, 40, "F9 above 第一至四项合计, then typing there, wrote over the preset row", {}, true},
    {102, 6, kWordLost, {}, true},
    {136, 13, kWordLost, {}, true},
    {145, 31, kWordLost, {}, true},
    {152, 6, kWordLost, {}, true},
    {169, 38, kWordLost, {}, true},
    {205, 28, kWordLost, {}, true},
    {214, 9, kWordLost, {}, true},
    {276, 22, kWordLost, {}, true},
    {115, 18, kNameLost, {}, true},
    {126, 32, kNameLost, {}, true},
    {161, 39, kNameLost, {}, true},
    {199, 29, kNameLost, {}, true},
    {208, 34, kNameLost, {}, true},
    {305, 25, kNameLost, {}, true},
    {104, 7, kUnitLost, {}, true},
    {210, 27, kUnitLost, {}, true},
    {187, 24, kRowInCell, {}, true},
    {289, 31, kRowInCell, {}, true},
    {320, 11, kRowInCell, {}, true},
    {105,
     40,
     "a resource's price that a save left out, as no row used it, was taken for lost",
     {},
     true},
    {111, 40, "a quota typed again after such a save was held to a zero price", {}, true},
    {119, 40, "the same for a machine's price line", {}, true},
    {230, 40, "the same for a block of forms and their materials", {}, true},
    {4, 40, kUncosted, {}, false, true},
    {8, 40, kUncosted, {}, false, true},
    {14, 40, kUncosted, {}, false, true},
    {19, 40, kUncosted, {}, false, true},
    {700054, 40, kUncosted, {}, false, true},
    {700137, 40, kUncosted, {}, false, true},
    // The run's own: a calculator left open took the clicks into the sheet as
    // references, and the keys with them.
    {700302, 40, "a calculator left open took Ctrl+S from the sheet's open cell", {}, false, true},
    {700180,
     40,
     "a calculator left open took Ctrl+S, and the project stayed unsaved",
     {},
     false,
     true},
    {800062,
     40,
     "the run took 退出 stopped by a refused cell text for one that asked nothing",
     {},
     false,
     true},
    {1100109,
     40,
     "a text typed over a quota number left the row without its quota, in silence",
     {}},
    {1600068, 40, "the run kept a formula that a number typed over its quantity replaces", {}},
    {1600365, 40, "F5 left an adjusted row without a composition at nothing, in silence", {}},
    {1600787, 40, "F5 left a supplementary quota without priced resources at nothing", {}},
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
    o.sheetOnly = c->sheetOnly;
    o.firstWindows = c->firstWindows;
    o.off.insert(kKnownFaults.begin(), kKnownFaults.end());
    o.builtHome = QELMO_BUILT_HOME;
    o.scratch = std::filesystem::path(scratch.path().toStdString()) / "run";
    const sequences::Result r = sequences::Run(o);
    if (!r.findings.empty()) ADD_FAILURE() << sequences::DescribeWithSteps(c->seed, r);
  }
}

TEST(SheetSequences, ShortRunsLoseNothing) {
  RunCases(std::begin(kShortRun), std::end(kShortRun));
}

TEST(SheetSequences, EveryWindowShortRunsLoseNothing) {
  RunCases(std::begin(kEveryWindow), std::end(kEveryWindow));
}

TEST(SheetSequences, SeedsThatOnceFoundAFault) {
  RunCases(std::begin(kRegressions), std::end(kRegressions));
}

}  // namespace
}  // namespace gui
