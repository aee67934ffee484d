#include "common/modpubvar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A project's worth of leftovers in every variable the reset concerns.
void Dirty(ModPubVar& p) {
  p.InsuranceSet = p.ResourcesScreened = p.TreeSyncEdit = p.ProjectModified = 1;
  p.FixedCostFactor = p.SelfQuarriedParameter = p.ProjectScale = p.NewFeeRate = 7;
  p.ProfitRate = p.TaxRate = p.QuotaStageFactor = p.OtherWorksRate = 7;
  p.QuotaStageFactorText = p.LabourFactor = p.MachineFactor = 7;
  p.PriceRiseRate = p.EstimateYear = 7;
  p.ShipLabourPrice = p.DiverLabourPrice = 7;
  p.TotalAdjustPriceFactor = p.TotalAdjustRateFactor = 7;
  p.TotalAdjustPriceState = p.TotalAdjustRateState = 66;
  p.LabourMultiplier = p.MaterialMultiplier = p.MachineMultiplier = 7;
  p.FeeForUnsplitQuotas = 0;
  p.FeeMethod = 8;
  p.RowHeightSetting = 1;
  p.UnitPriceDecimals = p.AmountDecimals = 5;
  p.AmountFromRoundedPrice = p.ProjectDisplayOption4 = p.ProjectDisplayOption5 = 1;
  p.ReportCutLongNames = 0;
  p.ReportFormatNumbers = p.ReportHeaderShading = p.ReportHeaderBold = 1;
  p.WrapNames = 1;
  for (std::string* s : {&p.MainMaterialsList, &p.MainMachinesList, &p.ProjectName,
                         &p.CompileScope,      &p.CompiledBy,       &p.ReviewedBy,
                         &p.CompileDate,       &p.ContractSection,  &p.ProjectNote,
                         &p.ProjectPassword,   &p.InputDialogText,  &p.ProjectGrade,
                         &p.InvestmentType,    &p.BuildType,        &p.WorksType,
                         &p.Altitude,          &p.LabourFactorText, &p.MachineFactorText,
                         &p.OwnerName,         &p.ExtraProperty,    &p.LabourPriceText,
                         &p.MachineCostRise,   &p.CalcInfoText,     &p.QuotaNameIndent,
                         &p.FeeFileName,       &p.FeeFileNote,      &p.ReportHeaderShadeColour}) {
    *s = "旧";
  }
  p.CustomFeeBases.Fill(3);
  p.PropertyNumbers.Fill(9);
  p.UtilityInputs.Fill("9");
  p.ResourceBudgetPrice.Fill(9);
  p.TotalAdjustSavedPrices.Fill(9);
  p.MaterialPriceRecord.Fill("记录");
  p.SelfQuarriedLines.Fill("自采");
  p.FreightLines.Fill("运输");
  p.OriginalPriceLines.Fill("原价");
  p.MixComposition.Fill("配比");
  p.MachineFirstClassCost.Fill(9);
  p.MachineComposition.Fill("台班");
  p.MachineRoadFee.Fill("养路费");
  p.FeeCategoryNames.Fill("类别");
  p.FeeCategoryRateLines.Fill("1,2,3");
  p.TotalAdjustSavedRates.Fill("1,2,3");
  for (int c = 0; c <= 35; ++c) {
    for (int j = 0; j <= 3; ++j) p.FeeRateTable(c, j) = 9;
  }
}

class ProjectVariablesReset : public ::testing::Test {
 protected:
  void SetUp() override { Dirty(p); }
  std::unique_ptr<ModPubVar> pub = std::make_unique<ModPubVar>();
  ModPubVar& p = *pub;
};

TEST_F(ProjectVariablesReset, NumbersTakeTheirDefaults) {
  struct {
    const char* name;
    double ModPubVar::*member;
    double value;
  } const doubles[] = {
      {"FixedCostFactor", &ModPubVar::FixedCostFactor, 1},
      {"ProjectScale", &ModPubVar::ProjectScale, 0},
      {"NewFeeRate", &ModPubVar::NewFeeRate, 0},
      {"ProfitRate", &ModPubVar::ProfitRate, 3},
      {"TaxRate", &ModPubVar::TaxRate, 3.22},
      {"QuotaStageFactor", &ModPubVar::QuotaStageFactor, 1},
      {"OtherWorksRate", &ModPubVar::OtherWorksRate, 0},
      {"QuotaStageFactorText", &ModPubVar::QuotaStageFactorText, 0},
      {"LabourFactor", &ModPubVar::LabourFactor, 1},
      {"MachineFactor", &ModPubVar::MachineFactor, 1},
      {"PriceRiseRate", &ModPubVar::PriceRiseRate, 5},
      {"EstimateYear", &ModPubVar::EstimateYear, 2003},
      {"SelfQuarriedParameter", &ModPubVar::SelfQuarriedParameter, 15},
      {"TotalAdjustPriceFactor", &ModPubVar::TotalAdjustPriceFactor, 1},
      {"TotalAdjustRateFactor", &ModPubVar::TotalAdjustRateFactor, 1},
      {"LabourMultiplier", &ModPubVar::LabourMultiplier, 1},
      {"MaterialMultiplier", &ModPubVar::MaterialMultiplier, 1},
      {"MachineMultiplier", &ModPubVar::MachineMultiplier, 1},
  };
  struct {
    const char* name;
    int16_t ModPubVar::*member;
    int16_t value;
  } const integers[] = {
      {"InsuranceSet", &ModPubVar::InsuranceSet, 0},
      {"ResourcesScreened", &ModPubVar::ResourcesScreened, 0},
      {"TreeSyncEdit", &ModPubVar::TreeSyncEdit, 0},
      {"ProjectModified", &ModPubVar::ProjectModified, 0},
      {"RowHeightSetting", &ModPubVar::RowHeightSetting, 300},
      {"FeeMethod", &ModPubVar::FeeMethod, 0},
      {"FeeForUnsplitQuotas", &ModPubVar::FeeForUnsplitQuotas, 1},
      {"TotalAdjustPriceState", &ModPubVar::TotalAdjustPriceState, 1},
      {"TotalAdjustRateState", &ModPubVar::TotalAdjustRateState, 1},
      {"UnitPriceDecimals", &ModPubVar::UnitPriceDecimals, 2},
      {"AmountDecimals", &ModPubVar::AmountDecimals, 2},
      {"AmountFromRoundedPrice", &ModPubVar::AmountFromRoundedPrice, 0},
      {"ProjectDisplayOption4", &ModPubVar::ProjectDisplayOption4, 0},
      {"ProjectDisplayOption5", &ModPubVar::ProjectDisplayOption5, 0},
      {"ReportCutLongNames", &ModPubVar::ReportCutLongNames, 1},
      {"ReportFormatNumbers", &ModPubVar::ReportFormatNumbers, 0},
      {"ReportHeaderShading", &ModPubVar::ReportHeaderShading, 0},
      {"ReportHeaderBold", &ModPubVar::ReportHeaderBold, 0},
      {"WrapNames", &ModPubVar::WrapNames, 0},
  };

  ResetProjectVariables(p);

  for (const auto& c : doubles) EXPECT_EQ(p.*c.member, c.value) << c.name;
  for (const auto& c : integers) EXPECT_EQ(p.*c.member, c.value) << c.name;
  // Single values: the same float as the files read back.
  EXPECT_EQ(p.ShipLabourPrice, 20.05f);
  EXPECT_EQ(p.DiverLabourPrice, 35.0f);
}

TEST_F(ProjectVariablesReset, TextsTakeTheirDefaults) {
  ResetProjectVariables(p);

  EXPECT_EQ(p.Altitude, "2000m以内");
  EXPECT_EQ(p.QuotaNameIndent, "  ");
  EXPECT_EQ(p.ReportHeaderShadeColour, "0");
  for (const std::string* s :
       {&p.MainMaterialsList, &p.MainMachinesList, &p.ProjectName,     &p.CompileScope,
        &p.CompiledBy,        &p.ReviewedBy,       &p.CompileDate,     &p.ContractSection,
        &p.ProjectNote,       &p.ProjectPassword,  &p.InputDialogText, &p.ProjectGrade,
        &p.InvestmentType,    &p.BuildType,        &p.WorksType,       &p.LabourFactorText,
        &p.MachineFactorText, &p.OwnerName,        &p.ExtraProperty,   &p.LabourPriceText,
        &p.MachineCostRise,   &p.CalcInfoText,     &p.FeeFileName,     &p.FeeFileNote}) {
    EXPECT_EQ(*s, "");
  }
}

TEST_F(ProjectVariablesReset, FeeCategoriesAreTheEightDefaultsWithoutRates) {
  ResetProjectVariables(p);

  const char* names[] = {"0  不计综合费率", "1  土方工程",   "2  石方工程", "3  砌体工程",
                         "4  混凝土工程",   "5  农用井工程", "6  其他工程", "7  安装工程"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(p.FeeCategoryNames[c], names[c]);
  for (int c = 8; c <= 35; ++c) EXPECT_EQ(p.FeeCategoryNames[c], "") << c;
  for (int c = 1; c <= 35; ++c) {
    EXPECT_EQ(p.FeeCategoryRateLines[c], "") << c;
    EXPECT_EQ(p.TotalAdjustSavedRates[c], "") << c;
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(p.FeeRateTable(c, j), 0) << c << "," << j;
  }
  // Category 0 and rate column 0 are no categories or rates.
  EXPECT_EQ(p.FeeCategoryRateLines[0], "1,2,3");
  EXPECT_EQ(p.FeeRateTable(0, 1), 9);
  EXPECT_EQ(p.FeeRateTable(5, 0), 9);
  for (int i = 0; i <= 15; ++i) EXPECT_EQ(p.CustomFeeBases[i], 0);
}

TEST_F(ProjectVariablesReset, CodeTablesAreClearedOverTheirCodeRanges) {
  ResetProjectVariables(p);

  struct {
    int code;
    double budget, saved;
  } const prices[] = {{0, 9, 9}, {1, 0, 0}, {10000, 0, 0}, {10001, 9, 9}, {10010, 9, 9}};
  for (const auto& c : prices) {
    EXPECT_EQ(p.ResourceBudgetPrice[c.code], c.budget) << c.code;
    EXPECT_EQ(p.TotalAdjustSavedPrices[c.code], c.saved) << c.code;
  }
  struct {
    int code;
    const char* record;
  } const materials[] = {{0, "记录"}, {1, ""}, {1000, ""}, {1001, "记录"}};
  for (const auto& c : materials) {
    EXPECT_EQ(p.MaterialPriceRecord[c.code], c.record) << c.code;
  }
  EXPECT_EQ(p.SelfQuarriedLines[1000], "");
  EXPECT_EQ(p.FreightLines[1], "");
  EXPECT_EQ(p.OriginalPriceLines[500], "");
  EXPECT_EQ(p.OriginalPriceLines[1010], "原价");
  // Machines by code - 1000: codes 1000..10000 are cleared.
  struct {
    int code;
    bool cleared;
  } const machines[] = {{1000, true}, {5000, true}, {10000, true}, {10010, false}};
  for (const auto& c : machines) {
    const int i = c.code - ModPubVar::MachineOffset;
    EXPECT_EQ(p.MachineFirstClassCost[i], c.cleared ? 0 : 9) << c.code;
    EXPECT_EQ(p.MachineComposition[i], c.cleared ? "" : "台班") << c.code;
    EXPECT_EQ(p.MachineRoadFee[i], c.cleared ? "" : "养路费") << c.code;
  }
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(p.PropertyNumbers[i], 0) << i;
    EXPECT_EQ(p.UtilityInputs[i], "") << i;
  }
  EXPECT_EQ(p.UtilityInputs[0], "9");
}

TEST_F(ProjectVariablesReset, EveryMixOfThePreviousProjectIsCleared) {
  ResetProjectVariables(p);
  for (int code : {550, 555, 559, 560, 900, 901, 905, 920}) {
    EXPECT_EQ(p.MixComposition[code - ModPubVar::MixOffset], "") << code;
  }
}

TEST_F(ProjectVariablesReset, SupplementaryResourcesGoAndCatalogueResourcesStay) {
  auto resource = [&](int code, int mark) {
    p.ResourceExists[code] = static_cast<int16_t>(code);
    p.ResourceKindMark[code] = static_cast<int16_t>(mark);
    p.ResourceName[code] = "名称";
    p.ResourceUnit[code] = "t";
    p.ResourceBasePrice[code] = 12.5;
  };
  resource(995, -1);
  resource(8001, -1);
  resource(104, 0);
  p.CatalogueName[104] = "水泥";

  ResetProjectVariables(p);

  for (int code : {995, 8001}) {
    EXPECT_EQ(p.ResourceExists[code], 0) << code;
    EXPECT_EQ(p.ResourceKindMark[code], 0) << code;
    EXPECT_EQ(p.ResourceName[code], "") << code;
    EXPECT_EQ(p.ResourceUnit[code], "") << code;
    EXPECT_EQ(p.ResourceBasePrice[code], 0) << code;
  }
  EXPECT_EQ(p.ResourceExists[104], 104);
  EXPECT_EQ(p.ResourceName[104], "名称");
  EXPECT_EQ(p.ResourceBasePrice[104], 12.5);
  EXPECT_EQ(p.CatalogueName[104], "水泥");
}

TEST_F(ProjectVariablesReset, LeavesWhatOutlivesAProjectAlone) {
  p.CurrentRow = 12;
  p.ProjectKind = 3;
  p.NewProjectKind = 88;
  p.ProjectLoaded = 1;
  p.SettingsLoaded = 1;
  p.ProjectFilePath = "/tmp/a.qel";
  p.CompilingUnit = "某设计院";
  p.FeeRatesSet = 1;
  p.ResourceUsed[104] = 104;
  p.CataloguePrice[104] = 330;
  p.TotalDirectCost = 1234.5;
  p.PartOneItemAmounts[9] = 99;
  p.RowCostTotal = 5;
  p.LevelColour1 = 255;
  p.LevelAlign2 = 7;
  p.CurrentReportId = 4;
  p.ReportPaging[1] = 3;
  p.UndoStack[1] = {5, {"a"}, {}};

  ResetProjectVariables(p);

  EXPECT_EQ(p.CurrentRow, 12);
  EXPECT_EQ(p.ProjectKind, 3);
  EXPECT_EQ(p.NewProjectKind, 88);
  EXPECT_EQ(p.ProjectLoaded, 1);
  EXPECT_EQ(p.SettingsLoaded, 1);
  EXPECT_EQ(p.ProjectFilePath, "/tmp/a.qel");
  EXPECT_EQ(p.CompilingUnit, "某设计院");
  EXPECT_EQ(p.FeeRatesSet, 1);
  EXPECT_EQ(p.ResourceUsed[104], 104);
  EXPECT_EQ(p.CataloguePrice[104], 330);
  EXPECT_EQ(p.TotalDirectCost, 1234.5);
  EXPECT_EQ(p.PartOneItemAmounts[9], 99);
  EXPECT_EQ(p.RowCostTotal, 5);
  EXPECT_EQ(p.LevelColour1, 255);
  EXPECT_EQ(p.LevelAlign2, 7);
  EXPECT_EQ(p.CurrentReportId, 4);
  EXPECT_EQ(p.ReportPaging[1], 3);
  EXPECT_EQ(p.UndoStack[1], (DeletionEntry{5, {"a"}, {}}));
}

TEST_F(ProjectVariablesReset, SubKindIsClearedOnlyForTheTwoProjectKinds) {
  struct {
    int16_t kind, subKind;
  } const cases[] = {{1, 0}, {3, 0}, {0, 88}, {2, 88}};
  for (const auto& c : cases) {
    p.ProjectKind = c.kind;
    p.ProjectSubKind = 88;
    ResetProjectVariables(p);
    EXPECT_EQ(p.ProjectSubKind, c.subKind) << "kind " << c.kind;
  }
}

TEST_F(ProjectVariablesReset, ACodeOutsideTheTablesFailsWithTheEarlierStepsDone) {
  p.ResourceExists[20] = 20000;

  EXPECT_THROW(ResetProjectVariables(p), vb::RuntimeError);

  EXPECT_EQ(p.ProfitRate, 3);
  EXPECT_EQ(p.ResourceBudgetPrice[19], 0);
  EXPECT_EQ(p.ResourceBudgetPrice[21], 9);
  EXPECT_EQ(p.FeeCategoryNames[0], "类别");
}

TEST(StartupDefaults, DisplayDefaults) {
  auto p = std::make_unique<ModPubVar>();
  ApplyStartupDefaults(*p);
  struct {
    const char* name;
    int32_t ModPubVar::*member;
    int32_t value;
  } const colours[] = {
      {"LevelColour1", &ModPubVar::LevelColour1, 12582912},
      {"LevelColour2", &ModPubVar::LevelColour2, 32768},
      {"LevelColour3", &ModPubVar::LevelColour3, 16512},
      {"LevelColour4", &ModPubVar::LevelColour4, 8421376},
      {"GridBackColour", &ModPubVar::GridBackColour, -2147483643},
      {"CellBackColour", &ModPubVar::CellBackColour, 14737632},
      {"GridLineColour", &ModPubVar::GridLineColour, 14737632},
  };
  for (const auto& c : colours) EXPECT_EQ((*p).*c.member, c.value) << c.name;
  for (int16_t v : {p->LevelAlign1, p->LevelAlign2, p->LevelAlign3, p->LevelAlign4}) {
    EXPECT_EQ(v, 1);
  }
  EXPECT_EQ(p->ShowFeeRatesOnPopup, 1);
  // Project variables wait for the first new project.
  EXPECT_EQ(p->ProfitRate, 0);
  EXPECT_EQ(p->FeeCategoryNames[0], "");
}

}  // namespace
