// A short run of the random sequences of the person's commands in dorvek's
// window (see dorvek_sequences.h), and the seeds that once found a fault, each
// kept with what it found. scripts/sequences --dorvek runs them for minutes.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <set>
#include <string>

#include "dorvek_sequences.h"

namespace gui {
namespace {

struct SeedCase {
  uint64_t seed;
  int steps;
  const char* found;  // what the seed once found; empty for the short run's own
};

const SeedCase kShortRun[] = {{1, 40, ""}, {2, 40, ""}, {3, 40, ""}};

// What a resource taken off the page and saved, or edited in its dialog and
// dropped, once did to the next 打开.
constexpr const char* kDeletedCameBack =
    "a resource taken off the page and saved came back on the next 打开";
constexpr const char* kDroppedEditKept =
    "a resource edited in its dialog stayed edited after 打开 dropped the edits";
constexpr const char* kQuotaTwice =
    "a quota number typed over another saved on two rows and read back otherwise";

const SeedCase kRegressions[] = {
    {6, 40, kDeletedCameBack},  {22, 40, kDeletedCameBack}, {28, 40, kDeletedCameBack},
    {34, 40, kDeletedCameBack}, {43, 40, kDroppedEditKept}, {48, 40, kDroppedEditKept},
    {53, 40, kDroppedEditKept}, {73, 40, kQuotaTwice},
};

void RunCases(const SeedCase* begin, const SeedCase* end) {
  for (const SeedCase* c = begin; c != end; ++c) {
    SCOPED_TRACE("seed " + std::to_string(c->seed) +
                 (*c->found ? std::string(": ") + c->found : ""));
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/dorvek-sequence-XXXXXX"));
    ASSERT_TRUE(scratch.isValid());
    sequences::Options o;
    o.seed = c->seed;
    o.steps = c->steps;
    o.builtHome = QELMO_BUILT_HOME;
    o.scratch = std::filesystem::path(scratch.path().toStdString()) / "run";
    const sequences::Result r = sequences::dorvek::Run(o);
    if (!r.findings.empty()) ADD_FAILURE() << sequences::DescribeWithSteps(c->seed, r);
  }
}

TEST(DorvekSequences, ShortRunsLoseNothing) {
  RunCases(std::begin(kShortRun), std::end(kShortRun));
}

TEST(DorvekSequences, SeedsThatOnceFoundAFault) {
  RunCases(std::begin(kRegressions), std::end(kRegressions));
}

}  // namespace
}  // namespace gui
