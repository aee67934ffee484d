// Every report of the family is registered by its catalogue name, and
// building and previewing them all changes nothing of the project.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analysis_fixture.h"
#include "report/report_catalogue.h"

namespace {

class AnalysisReports : public AnalysisFixture {
 protected:
  std::string SavedBytes() {
    EXPECT_TRUE(main().Subbcwjsj());
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

constexpr int kFamily[] = {23, 24, 26, 27, 28, 40, 41, 42, 43, 47, 48, 49, 51, 52, 53, 54, 60};

TEST_F(AnalysisReports, EveryProcedureOfTheFamilyIsRegistered) {
  const report::ReportProcedures& procs = app().ReportProcs();
  for (int id : kFamily) {
    const report::ReportEntry* e = report::FindReport(id);
    ASSERT_NE(e, nullptr) << id;
    EXPECT_NE(procs.FindLayout(e->layout), nullptr) << e->layout;
    if (!e->continuation.empty()) {
      EXPECT_NE(procs.FindLayout(e->continuation), nullptr) << id;
    }
    const bool ours = id >= 40 && id != 41 && id != 42 && id != 43;
    if (ours) {
      EXPECT_NE(procs.FindBuilder(e->builder), nullptr) << e->builder;
    }
  }
  EXPECT_NE(procs.FindBuilder("xd52bg1"), nullptr);
}

TEST_F(AnalysisReports, BuildingAndPreviewingLeaveTheProjectAsItWas) {
  Calculated();
  app().pub.MainMaterialsList = "50,190,278";
  app().pub.MainMachinesList = "1010";
  app().pub.MixComposition[600 - ModPubVar::MixOffset].clear();
  const std::string before = SavedBytes();
  const int modified = app().pub.ProjectModified;
  for (int id : {40, 47, 48, 49, 51, 52, 53, 54, 60}) {
    const report::ReportEntry* e = report::FindReport(id);
    WithReport(e->title, [&](frmdywj& w) {
      InPreview(w, [&](frmdyyl& v) {
        EXPECT_TRUE(v.Drawn()) << e->title;
        v.NextSheet();
      });
    });
  }
  EXPECT_EQ(app().pub.ProjectModified, modified);
  EXPECT_EQ(SavedBytes(), before);
}

}  // namespace
