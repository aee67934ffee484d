// The demonstration library that the build puts beside the program must hang
// together: every line reads with the splitter its reader uses, every code is
// in the catalogue, every quota has both its name line and its data line.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/app.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "quota/adjusted_composition.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "quota/supplementary_files.h"

namespace {

using quota::Library;

class ShippedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.Libraries().SetFolder(QELMO_BUILT_HOME);
    ASSERT_TRUE(Drglj(app_));
    // The supplementary resources are known as after a project reset.
    ASSERT_EQ(quota::LoadSupplementaryResources(app_), quota::LoadOutcome::Loaded);
  }
  void TearDown() override { EXPECT_TRUE(host_.Messages().empty()); }

  std::vector<std::string> Lines(std::string_view relative) {
    const quota::IndexedFile* file = nullptr;
    const auto r = app_.Libraries().Open(relative, file);
    EXPECT_TRUE(r) << r.message;
    return file ? file->Lines() : std::vector<std::string>{};
  }
  bool Known(int code) { return code > 0 && app_.pub.ResourceExists[code] == code; }

  ui::ScriptedHost host_;
  App app_{host_};
};

TEST_F(ShippedLibrary, QuotaNamesAndDataMatchAndUseKnownCodes) {
  for (Library lib :
       {Library::Budget, Library::Estimate, Library::Supplementary, Library::Enterprise}) {
    const auto& info = quota::Info(lib);
    SCOPED_TRACE(std::string(info.browserName));
    std::set<double> named;
    for (const std::string& line : Lines(info.nameFile)) {
      const auto fields = quota::SplitNameLine(app_, line);
      if (quota::ClassifyNameLine(line) != quota::NameLineKind::Quota) continue;
      EXPECT_TRUE(named.insert(vb::Val(fields.number)).second) << "twice: " << line;
      EXPECT_GT(vb::Val(fields.quantity), 0) << line;
      EXPECT_FALSE(vb::Trim(fields.unit).empty()) << line;
    }
    std::set<double> data;
    for (const std::string& line : Lines(info.dataFile)) {
      if (vb::Trim(line).empty()) continue;
      quota::DataLine d;
      const auto r = quota::ParseDataLine(app_, line, d);
      ASSERT_TRUE(r) << r.message << ": " << line;
      EXPECT_TRUE(data.insert(vb::Val(vb::Left(line, 7))).second) << "twice: " << line;
      EXPECT_FALSE(d.pairs.empty()) << line;
      for (const auto& pair : d.pairs) EXPECT_TRUE(Known(pair.code)) << pair.code << ": " << line;
    }
    for (double n : named) EXPECT_TRUE(data.count(n)) << "no data line: " << n;
    for (double n : data) EXPECT_TRUE(named.count(n)) << "no name line: " << n;
  }
}

TEST_F(ShippedLibrary, CombinedQuotasAreBudgetQuotas) {
  for (const std::string& line : Lines(quota::kBudgetCombinedFile)) {
    const double main = vb::Val(vb::Left(line, 7));
    std::vector<double> combined;
    ASSERT_TRUE(quota::FindCombinedQuotas(app_, Library::Budget, main, combined));
    EXPECT_FALSE(combined.empty()) << "out of order or empty: " << line;
    combined.push_back(main);
    for (double n : combined) {
      std::optional<std::string> found;
      ASSERT_TRUE(quota::FindNameLine(app_, Library::Budget, n, found));
      EXPECT_TRUE(found) << n << " in " << line;
    }
  }
}

TEST_F(ShippedLibrary, MixesAndMachinesUseKnownCodes) {
  for (const std::string& line : Lines(kMixTableFile)) {
    MixLine mix;
    ASSERT_TRUE(ParseMixLine(app_, line, mix)) << line;
    EXPECT_TRUE(mix.code >= 550 && mix.code <= 920 && Known(mix.code)) << line;
    EXPECT_FALSE(mix.parts.empty()) << line;
    for (const auto& [code, quantity] : mix.parts) EXPECT_TRUE(Known(code)) << code << ": " << line;
  }
  for (std::string_view file : {quota::kMachineTable, quota::kSupplementaryMachineFile}) {
    for (const std::string& line : Lines(file)) {
      if (vb::Trim(line).empty()) continue;
      quota::MachineLine machine;
      ASSERT_TRUE(quota::ParseMachineLine(app_, line, machine, 200)) << line;
      EXPECT_TRUE(machine.code >= 1000 && machine.code <= 9999 && Known(machine.code)) << line;
      for (const auto& [code, quantity] : machine.parts) {
        EXPECT_TRUE(Known(code)) << code << ": " << line;
      }
    }
  }
}

TEST_F(ShippedLibrary, CompactCatalogueIsPartOfTheFullOne) {
  App compact(host_);
  compact.Libraries().SetFolder(QELMO_BUILT_HOME);
  compact.pub.CompactMixCodes = 1;
  ASSERT_TRUE(Drglj(compact));
  for (int code = 1; code <= 10010; ++code) {
    if (compact.pub.ResourceExists[code] == 0) continue;
    EXPECT_TRUE(Known(code)) << code;
    EXPECT_EQ(compact.pub.ResourceName[code], app_.pub.ResourceName[code]) << code;
  }
  platform::Result detail;
  EXPECT_EQ(quota::LoadSupplementaryResources(compact, &detail), quota::LoadOutcome::Loaded)
      << detail.message;
}

TEST_F(ShippedLibrary, EveryMixFamilyOffersAMixWithItsTable) {
  std::set<int> mixes;
  for (const std::string& line : Lines(kMixTableFile)) mixes.insert(static_cast<int>(vb::Val(line)));
  for (const auto& family : quota::adjust::MixPickFamilies()) {
    const auto items = quota::adjust::MixPickList(app_.pub, family.first, family.last);
    EXPECT_FALSE(items.empty()) << family.caption;
    for (const auto& item : items)
      EXPECT_TRUE(mixes.count(static_cast<int>(vb::Val(item)))) << item << " has no mix line";
  }
  // The tunnel excavations that 不采用光面 is for use the codes it scales.
  for (double number : {120001.0, 120002.0, 120003.0}) {
    std::optional<std::string> line;
    ASSERT_TRUE(quota::FindDataLine(app_, Library::Budget, number, line));
    ASSERT_TRUE(line) << number;
    quota::DataLine d;
    ASSERT_TRUE(quota::ParseDataLine(app_, *line, d));
    int scaled = 0;
    for (const auto& pair : d.pairs)
      if (quota::adjust::SmoothBlastingFactor(20, pair.code) != 1) ++scaled;
    EXPECT_GE(scaled, 4) << number;
  }
}

}  // namespace
