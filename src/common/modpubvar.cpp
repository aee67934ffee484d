#include "common/modpubvar.h"

namespace {

void ResetScalars(ModPubVar& p) {
  if (p.ProjectKind == 1 || p.ProjectKind == 3) p.ProjectSubKind = 0;
  p.InsuranceSet = 0;
  p.ResourcesScreened = 0;
  p.FixedCostFactor = 1;
  p.RowHeightSetting = 300;
  p.MainMaterialsList.clear();
  p.MainMachinesList.clear();
  p.ProjectName.clear();
  p.CompileScope.clear();
  p.ProjectScale = 0;
  p.NewFeeRate = 0;
  p.ProfitRate = 3;
  p.TaxRate = 3.22;
  p.QuotaStageFactor = 1;
  p.OtherWorksRate = 0;
  p.CompiledBy.clear();
  p.ReviewedBy.clear();
  p.CompileDate.clear();
  p.ContractSection.clear();
  p.ProjectNote.clear();
  p.ProjectPassword.clear();
  p.InputDialogText.clear();
  p.ProjectGrade.clear();
  p.InvestmentType.clear();
  p.BuildType.clear();
  p.WorksType.clear();
  p.QuotaStageFactorText = 0;
  p.Altitude = "2000m以内";
  p.LabourFactorText.clear();
  p.MachineFactorText.clear();
  p.OwnerName.clear();
  p.ExtraProperty.clear();
  p.LabourFactor = 1;
  p.MachineFactor = 1;
  p.ShipLabourPrice = 20.05f;
  p.DiverLabourPrice = 35;
  p.LabourPriceText.clear();
  p.PriceRiseRate = 5;
  p.EstimateYear = 2003;
  p.MachineCostRise.clear();
  p.ProjectModified = 0;
  p.CalcInfoText.clear();
  p.QuotaNameIndent = "  ";

  p.CustomFeeBases.Fill(0);
  p.FeeMethod = 0;
  for (int i = 1; i <= 20; ++i) {
    p.PropertyNumbers[i] = 0;
    p.UtilityInputs[i].clear();
  }
}

void ResetCodeTables(ModPubVar& p) {
  for (int c = 1; c <= 10000; ++c) {
    p.ResourceBudgetPrice[c] = 0;
    if (c <= 1000) {
      p.MaterialPriceRecord[c].clear();
      p.SelfQuarriedLines[c].clear();
      p.FreightLines[c].clear();
      p.OriginalPriceLines[c].clear();
      // The whole mix range, so no mix of the last project leaks into this one.
      if (c >= ModPubVar::MixOffset && c <= ModPubVar::MixOffset + 370) {
        p.MixComposition[c - ModPubVar::MixOffset].clear();
      }
    }
    if (c <= 35) {
      p.FeeCategoryRateLines[c].clear();
      p.FeeCategoryNames[c].clear();
      p.TotalAdjustSavedRates[c].clear();
    }
    if (c >= ModPubVar::MachineOffset) {
      p.MachineFirstClassCost[c - ModPubVar::MachineOffset] = 0;
      p.MachineComposition[c - ModPubVar::MachineOffset].clear();
      p.MachineRoadFee[c - ModPubVar::MachineOffset].clear();
    }
    p.TotalAdjustSavedPrices[c] = 0;
    // Supplementary resources of the last project go; the current ones are
    // read again from their file.
    const int k = p.ResourceExists[c];
    if (p.ResourceKindMark[k] < 0) {
      p.ResourceExists[k] = 0;
      p.ResourceName[k].clear();
      p.ResourceUnit[k].clear();
      p.ResourceBasePrice[k] = 0;
      p.ResourceKindMark[k] = 0;
    }
  }
}

void ResetFeeState(ModPubVar& p) {
  for (int c = 1; c <= 35; ++c) {
    for (int j = 1; j <= 3; ++j) p.FeeRateTable(c, j) = 0;
  }
  p.TotalAdjustPriceFactor = 1;
  p.TotalAdjustRateFactor = 1;
  p.TotalAdjustPriceState = 1;
  p.TotalAdjustRateState = 1;
  p.LabourMultiplier = 1;
  p.MaterialMultiplier = 1;
  p.MachineMultiplier = 1;
  p.FeeForUnsplitQuotas = 1;
  p.ZeroRatesAccepted.clear();

  static const char* const kDefaultCategories[] = {
      "0  不计综合费率", "1  土方工程",   "2  石方工程", "3  砌体工程",
      "4  混凝土工程",   "5  农用井工程", "6  其他工程", "7  安装工程"};
  for (int c = 0; c < 8; ++c) p.FeeCategoryNames[c] = kDefaultCategories[c];
}

void ResetReportAndDisplay(ModPubVar& p) {
  p.SelfQuarriedParameter = 15;
  p.FeeFileName.clear();
  p.FeeFileNote.clear();
  p.TreeSyncEdit = 0;
  p.ReportCutLongNames = 1;
  p.ReportFormatNumbers = 0;
  p.ReportHeaderShading = 0;
  p.ReportHeaderBold = 0;
  // A one-character literal assigned here trips a false -Wrestrict of GCC 12 at -O3.
  p.ReportHeaderShadeColour = std::string("0");
  p.UnitPriceDecimals = 2;
  p.AmountDecimals = 2;
  p.AmountFromRoundedPrice = 0;
  p.ProjectDisplayOption4 = 0;
  p.ProjectDisplayOption5 = 0;
}

}  // namespace

void ResetProjectVariables(ModPubVar& pub) {
  ResetScalars(pub);
  ResetCodeTables(pub);
  ResetFeeState(pub);
  ResetReportAndDisplay(pub);

  pub.WrapNames = 0;
}

void ApplyStartupDefaults(ModPubVar& pub) {
  pub.LevelColour1 = 12582912;
  pub.LevelColour2 = 32768;
  pub.LevelColour3 = 16512;
  pub.LevelColour4 = 8421376;
  pub.GridBackColour = -2147483643;
  pub.CellBackColour = 14737632;
  pub.GridLineColour = 14737632;
  pub.LevelAlign1 = 1;
  pub.LevelAlign2 = 1;
  pub.LevelAlign3 = 1;
  pub.LevelAlign4 = 1;
  pub.ShowFeeRatesOnPopup = 1;
}
