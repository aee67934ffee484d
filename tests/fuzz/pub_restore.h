#pragma once
// Puts the program's variables back as they were before an input, for the
// targets that run every input on one program. A whole copy of them costs
// more than most reads (tens of thousands of table entries): the code tables
// are compared entry by entry and only what an input wrote is copied back;
// every other variable is copied.

#include "common/modpubvar.h"

namespace fuzz {

// Neither checked nor traced: these comparisons are the target's own work,
// not the program's, and instrumented they cost more than the reads.
#if defined(__clang__)
#define QELMO_FUZZ_UNTRACED __attribute__((no_sanitize("address", "coverage")))
#else
#define QELMO_FUZZ_UNTRACED
#endif

// Sets each entry of `to` that differs back to `from`'s (tables of one size).
template <class Table>
QELMO_FUZZ_UNTRACED void RestoreEntries(Table& to, const Table& from) {
  auto f = from.begin();
  for (auto& t : to) {
    if (!(t == *f)) t = *f;
    ++f;
  }
}

QELMO_FUZZ_UNTRACED inline void RestorePub(ModPubVar& p, const ModPubVar& from) {
  // A variable added to the program's state is restored below as well, or
  // an input would leave it to the next one; this size says it was.
  static_assert(sizeof(ModPubVar) == 2468400, "a variable of ModPubVar is not restored");
  RestoreEntries(p.ResourceExists, from.ResourceExists);
  RestoreEntries(p.ResourceKindMark, from.ResourceKindMark);
  RestoreEntries(p.ResourceName, from.ResourceName);
  RestoreEntries(p.ResourceUnit, from.ResourceUnit);
  RestoreEntries(p.ResourceBasePrice, from.ResourceBasePrice);
  RestoreEntries(p.ResourceBudgetPrice, from.ResourceBudgetPrice);
  RestoreEntries(p.ResourceUsed, from.ResourceUsed);
  RestoreEntries(p.CatalogueName, from.CatalogueName);
  RestoreEntries(p.CatalogueUnit, from.CatalogueUnit);
  RestoreEntries(p.CataloguePrice, from.CataloguePrice);
  RestoreEntries(p.MaterialPriceRecord, from.MaterialPriceRecord);
  RestoreEntries(p.MachineFirstClassCost, from.MachineFirstClassCost);
  RestoreEntries(p.MachineComposition, from.MachineComposition);
  RestoreEntries(p.MachineRoadFee, from.MachineRoadFee);
  RestoreEntries(p.MixComposition, from.MixComposition);
  RestoreEntries(p.SelfQuarriedLines, from.SelfQuarriedLines);
  RestoreEntries(p.FreightLines, from.FreightLines);
  RestoreEntries(p.OriginalPriceLines, from.OriginalPriceLines);
  RestoreEntries(p.TotalAdjustSavedPrices, from.TotalAdjustSavedPrices);

  p.CurrentRow = from.CurrentRow;
  p.ProjectKind = from.ProjectKind;
  p.ProjectSubKind = from.ProjectSubKind;
  p.NewProjectKind = from.NewProjectKind;
  p.ProjectModified = from.ProjectModified;
  p.ProjectLoaded = from.ProjectLoaded;
  p.SettingsLoaded = from.SettingsLoaded;
  p.ProjectFilePath = from.ProjectFilePath;
  p.ProjectPassword = from.ProjectPassword;
  p.InsuranceSet = from.InsuranceSet;
  p.ResourcesScreened = from.ResourcesScreened;
  p.TreeSyncEdit = from.TreeSyncEdit;
  p.MainMaterialsList = from.MainMaterialsList;
  p.MainMachinesList = from.MainMachinesList;
  p.SelfQuarriedParameter = from.SelfQuarriedParameter;
  p.UtilityInputs = from.UtilityInputs;
  p.FixedCostFactor = from.FixedCostFactor;
  p.ShipLabourPrice = from.ShipLabourPrice;
  p.DiverLabourPrice = from.DiverLabourPrice;
  p.LabourPriceText = from.LabourPriceText;
  p.FeeRateTable = from.FeeRateTable;
  p.FeeCategoryNames = from.FeeCategoryNames;
  p.FeeCategoryRateLines = from.FeeCategoryRateLines;
  p.NewFeeRate = from.NewFeeRate;
  p.ProfitRate = from.ProfitRate;
  p.TaxRate = from.TaxRate;
  p.OtherWorksRate = from.OtherWorksRate;
  p.FeeRatesSet = from.FeeRatesSet;
  p.FeeForUnsplitQuotas = from.FeeForUnsplitQuotas;
  p.FeeFileName = from.FeeFileName;
  p.FeeFileNote = from.FeeFileNote;
  p.FeeMethod = from.FeeMethod;
  p.CustomFeeBases = from.CustomFeeBases;
  p.TotalAdjustPriceFactor = from.TotalAdjustPriceFactor;
  p.TotalAdjustRateFactor = from.TotalAdjustRateFactor;
  p.TotalAdjustPriceState = from.TotalAdjustPriceState;
  p.TotalAdjustRateState = from.TotalAdjustRateState;
  p.TotalAdjustSavedRates = from.TotalAdjustSavedRates;
  p.CostingRow = from.CostingRow;
  p.LabourMultiplier = from.LabourMultiplier;
  p.MaterialMultiplier = from.MaterialMultiplier;
  p.MachineMultiplier = from.MachineMultiplier;
  p.MultiplierLine = from.MultiplierLine;
  p.MultiplierFields = from.MultiplierFields;
  p.RowFeeRates = from.RowFeeRates;
  p.RowResourceSums = from.RowResourceSums;
  p.RowCostQuotaBase = from.RowCostQuotaBase;
  p.RowCostLabour = from.RowCostLabour;
  p.RowCostMaterial = from.RowCostMaterial;
  p.RowCostMachine = from.RowCostMachine;
  p.RowCostDirectWorks = from.RowCostDirectWorks;
  p.RowCostMeasures = from.RowCostMeasures;
  p.RowCostSiteExpenses = from.RowCostSiteExpenses;
  p.RowCostQuotaDirect = from.RowCostQuotaDirect;
  p.RowCostDirectTotal = from.RowCostDirectTotal;
  p.RowCostIndirect = from.RowCostIndirect;
  p.RowCostAddedFee = from.RowCostAddedFee;
  p.RowCostProfit = from.RowCostProfit;
  p.RowCostTax = from.RowCostTax;
  p.RowCostTotal = from.RowCostTotal;
  p.RowCostSurcharge = from.RowCostSurcharge;
  p.RowCostCodes276And277 = from.RowCostCodes276And277;
  p.RowCostInstallShare = from.RowCostInstallShare;
  p.RowCostUnpricedMaterial = from.RowCostUnpricedMaterial;
  p.RowCostMainMaterial = from.RowCostMainMaterial;
  p.TotalQuotaBase = from.TotalQuotaBase;
  p.TotalDirectWorks = from.TotalDirectWorks;
  p.TotalQuotaDirect = from.TotalQuotaDirect;
  p.TotalDirectCost = from.TotalDirectCost;
  p.TotalSiteExpenses = from.TotalSiteExpenses;
  p.TotalMeasures = from.TotalMeasures;
  p.TotalIndirect = from.TotalIndirect;
  p.TotalAddedFee = from.TotalAddedFee;
  p.TotalProfit = from.TotalProfit;
  p.TotalTax = from.TotalTax;
  p.TotalLabourCost = from.TotalLabourCost;
  p.TotalMaterialCost = from.TotalMaterialCost;
  p.TotalMachineCost = from.TotalMachineCost;
  p.WorksCostOnQuotaDirect = from.WorksCostOnQuotaDirect;
  p.WorksCostExclUnitPriceRows = from.WorksCostExclUnitPriceRows;
  p.WorksCostInclUnitPriceRows = from.WorksCostInclUnitPriceRows;
  p.PartOneItemAmounts = from.PartOneItemAmounts;
  p.EquipmentItemAmounts = from.EquipmentItemAmounts;
  p.OtherCostItemAmounts = from.OtherCostItemAmounts;
  p.ReportTotal = from.ReportTotal;
  p.FormulaRow = from.FormulaRow;
  p.CalcInfoText = from.CalcInfoText;
  p.ProjectName = from.ProjectName;
  p.CompileScope = from.CompileScope;
  p.ContractSection = from.ContractSection;
  p.CompiledBy = from.CompiledBy;
  p.ReviewedBy = from.ReviewedBy;
  p.CompileDate = from.CompileDate;
  p.CompilingUnit = from.CompilingUnit;
  p.ProjectNote = from.ProjectNote;
  p.ProjectScale = from.ProjectScale;
  p.ProjectGrade = from.ProjectGrade;
  p.InvestmentType = from.InvestmentType;
  p.BuildType = from.BuildType;
  p.WorksType = from.WorksType;
  p.QuotaStageFactorText = from.QuotaStageFactorText;
  p.QuotaStageFactor = from.QuotaStageFactor;
  p.Altitude = from.Altitude;
  p.LabourFactorText = from.LabourFactorText;
  p.MachineFactorText = from.MachineFactorText;
  p.LabourFactor = from.LabourFactor;
  p.MachineFactor = from.MachineFactor;
  p.OwnerName = from.OwnerName;
  p.ExtraProperty = from.ExtraProperty;
  p.EstimateYear = from.EstimateYear;
  p.PriceRiseRate = from.PriceRiseRate;
  p.MachineCostRise = from.MachineCostRise;
  p.PropertyNumbers = from.PropertyNumbers;
  p.UnitPriceDecimals = from.UnitPriceDecimals;
  p.AmountDecimals = from.AmountDecimals;
  p.AmountFromRoundedPrice = from.AmountFromRoundedPrice;
  p.ProjectDisplayOption4 = from.ProjectDisplayOption4;
  p.ProjectDisplayOption5 = from.ProjectDisplayOption5;
  p.RowHeightSetting = from.RowHeightSetting;
  p.QuotaNameIndent = from.QuotaNameIndent;
  p.WrapNames = from.WrapNames;
  p.LevelColour1 = from.LevelColour1;
  p.LevelColour2 = from.LevelColour2;
  p.LevelColour3 = from.LevelColour3;
  p.LevelColour4 = from.LevelColour4;
  p.GridBackColour = from.GridBackColour;
  p.CellBackColour = from.CellBackColour;
  p.GridLineColour = from.GridLineColour;
  p.LevelAlign1 = from.LevelAlign1;
  p.LevelAlign2 = from.LevelAlign2;
  p.LevelAlign3 = from.LevelAlign3;
  p.LevelAlign4 = from.LevelAlign4;
  p.GridPicturePath = from.GridPicturePath;
  p.ShowFeeRatesOnPopup = from.ShowFeeRatesOnPopup;
  p.HideQuotaSearch = from.HideQuotaSearch;
  p.CompactMixCodes = from.CompactMixCodes;
  p.AutosaveMinutes = from.AutosaveMinutes;
  p.AdjustDialogTab = from.AdjustDialogTab;
  p.CurrentReportId = from.CurrentReportId;
  p.ReportPaging = from.ReportPaging;
  p.ReportCutLongNames = from.ReportCutLongNames;
  p.ReportFormatNumbers = from.ReportFormatNumbers;
  p.ReportHeaderShading = from.ReportHeaderShading;
  p.ReportHeaderBold = from.ReportHeaderBold;
  p.ReportHeaderShadeColour = from.ReportHeaderShadeColour;
  p.CurrentLine = from.CurrentLine;
  p.LineFields = from.LineFields;
  p.CellNoteLine = from.CellNoteLine;
  p.CellNoteFields = from.CellNoteFields;
  p.CellFormatLine = from.CellFormatLine;
  p.CellFormatFields = from.CellFormatFields;
  p.InputDialogMode = from.InputDialogMode;
  p.InputDialogText = from.InputDialogText;
  p.ScratchItemId = from.ScratchItemId;
  p.AddQuotaMode = from.AddQuotaMode;
  p.PickerTarget = from.PickerTarget;
  p.SynthesizerRequest = from.SynthesizerRequest;
  p.SynthesizerCombine = from.SynthesizerCombine;
  p.ReverseLookupCode = from.ReverseLookupCode;
  p.CompositionCode = from.CompositionCode;
  p.EvalResultText = from.EvalResultText;
  p.ReferenceMissing = from.ReferenceMissing;
  p.CalculatorPickMode = from.CalculatorPickMode;
  p.UnitPricePickMode = from.UnitPricePickMode;
  p.SplashTicks = from.SplashTicks;
  p.UndoStack = from.UndoStack;
  p.RedoStack = from.RedoStack;
}

}  // namespace fuzz
