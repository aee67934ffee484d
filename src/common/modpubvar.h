#pragma once
// Shared state of the main program: one instance lives in App for the whole
// run. Every window and procedure reads and writes these members directly.
// At program start every number is 0 and every text is empty.
//
// The resource tables make this struct about 2.5 MB: keep App (which holds
// it) on the heap, never on a thread's stack.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vbarray.h"

// A deleted cell's note and the looks that the project file keeps of it.
struct DeletedCellLooks {
  int col = 0;
  bool hasNote = false;
  std::string note;
  bool bold = false, italic = false, underline = false;
  long backColour = 0;
  bool operator==(const DeletedCellLooks&) const = default;
};

// One deleted row: where it stood and every cell it held, so that the undo
// puts back exactly the texts, whatever they contain, with every note and
// look that a save would have written. Empty: a free slot.
struct DeletionEntry {
  int row = 0;
  std::vector<std::string> cells;
  std::vector<DeletedCellLooks> looks;  // only the cells that have any
  bool empty() const { return cells.empty(); }
  void clear() {
    row = 0;
    cells.clear();
    looks.clear();
  }
  bool operator==(const DeletionEntry&) const = default;
};

struct ModPubVar {
  // Tables indexed by resource code run 0..10010; element 0 is no resource.
  static constexpr int CodeHi = 10010;
  // Machine tables are indexed by code - 1000, mix tables by code - 550.
  static constexpr int MachineOffset = 1000;
  static constexpr int MixOffset = 550;

  // Current row and project.
  int16_t CurrentRow = 0;
  int16_t ProjectKind = 0;     // 1 budget or estimate, 3 bill of quantities
  int16_t ProjectSubKind = 0;  // 88 free table
  int16_t NewProjectKind = 0;
  int16_t ProjectModified = 0;
  int16_t ProjectLoaded = 0;
  int32_t SettingsLoaded = 0;
  std::string ProjectFilePath;
  std::string ProjectPassword;
  int16_t InsuranceSet = 0;
  int16_t ResourcesScreened = 0;
  int16_t TreeSyncEdit = 0;

  // Resource tables by code.
  vb::Array<int16_t, 0, CodeHi> ResourceExists;
  vb::Array<int16_t, 0, CodeHi> ResourceKindMark;  // -1 supplementary
  vb::Array<std::string, 0, CodeHi> ResourceName;
  vb::Array<std::string, 0, CodeHi> ResourceUnit;
  vb::Array<double, 0, CodeHi> ResourceBasePrice;
  vb::Array<double, 0, CodeHi> ResourceBudgetPrice;
  vb::Array<int16_t, 0, CodeHi> ResourceUsed;
  vb::Array<std::string, 0, CodeHi> CatalogueName;
  vb::Array<std::string, 0, CodeHi> CatalogueUnit;
  vb::Array<double, 0, CodeHi> CataloguePrice;
  vb::Array<std::string, 0, 1010> MaterialPriceRecord;
  vb::Array<double, 0, 9010> MachineFirstClassCost;
  vb::Array<std::string, 0, 9010> MachineComposition;
  vb::Array<std::string, 0, 9010> MachineRoadFee;
  vb::Array<std::string, 0, 370> MixComposition;
  std::string MainMaterialsList;
  std::string MainMachinesList;
  vb::Array<std::string, 0, 1010> SelfQuarriedLines;
  double SelfQuarriedParameter = 0;
  vb::Array<std::string, 0, 1010> FreightLines;
  vb::Array<std::string, 0, 1010> OriginalPriceLines;
  vb::Array<std::string, 0, 20> UtilityInputs;
  double FixedCostFactor = 0;
  float ShipLabourPrice = 0;
  float DiverLabourPrice = 0;
  std::string LabourPriceText;

  // Fee rates and fee categories. FeeRateTable(c, 1..3): measure, site and
  // indirect rate of category c, percent.
  vb::Array2<double, 35, 3> FeeRateTable;
  vb::Array<std::string, 0, 35> FeeCategoryNames;
  vb::Array<std::string, 0, 35> FeeCategoryRateLines;
  double NewFeeRate = 0;
  double ProfitRate = 0;
  double TaxRate = 0;
  double OtherWorksRate = 0;
  int16_t FeeRatesSet = 0;
  int16_t FeeForUnsplitQuotas = 0;
  std::string FeeFileName;
  std::string FeeFileNote;
  // The fee categories without rates that the person let a calculation
  // charge at zero, so that it is not asked again until another joins them.
  std::string ZeroRatesAccepted;
  int16_t FeeMethod = 0;  // 0 default fee chain, 8 custom formula
  vb::Array<int16_t, 0, 15> CustomFeeBases;
  double TotalAdjustPriceFactor = 0;
  double TotalAdjustRateFactor = 0;
  int16_t TotalAdjustPriceState = 0;  // 1 not adjusted, 66 adjusted
  int16_t TotalAdjustRateState = 0;
  vb::Array<double, 0, CodeHi> TotalAdjustSavedPrices;
  vb::Array<std::string, 0, 35> TotalAdjustSavedRates;

  // Costing of one row: the caller sets CostingRow and the multipliers.
  int16_t CostingRow = 0;
  double LabourMultiplier = 0, MaterialMultiplier = 0, MachineMultiplier = 0;
  std::string MultiplierLine;
  vb::Array<std::string, 0, 6> MultiplierFields;
  vb::Array<double, 0, 8> RowFeeRates;
  vb::Array<double, 0, 50> RowResourceSums;
  double RowCostQuotaBase = 0;
  double RowCostLabour = 0, RowCostMaterial = 0, RowCostMachine = 0;
  double RowCostDirectWorks = 0;
  double RowCostMeasures = 0;
  double RowCostSiteExpenses = 0;
  double RowCostQuotaDirect = 0;
  double RowCostDirectTotal = 0;
  double RowCostIndirect = 0;
  double RowCostAddedFee = 0;
  double RowCostProfit = 0;
  double RowCostTax = 0;
  double RowCostTotal = 0;
  double RowCostSurcharge = 0;
  double RowCostCodes276And277 = 0;
  double RowCostInstallShare = 0, RowCostUnpricedMaterial = 0, RowCostMainMaterial = 0;

  // Project totals of the last calculation.
  double TotalQuotaBase = 0, TotalDirectWorks = 0, TotalQuotaDirect = 0, TotalDirectCost = 0,
         TotalSiteExpenses = 0, TotalMeasures = 0, TotalIndirect = 0, TotalAddedFee = 0,
         TotalProfit = 0, TotalTax = 0, TotalLabourCost = 0, TotalMaterialCost = 0,
         TotalMachineCost = 0;
  double WorksCostOnQuotaDirect = 0, WorksCostExclUnitPriceRows = 0, WorksCostInclUnitPriceRows = 0;
  // Element 9 holds the total of the part.
  vb::Array<double, 0, 10> PartOneItemAmounts, EquipmentItemAmounts, OtherCostItemAmounts;
  double ReportTotal = 0;
  int16_t FormulaRow = 0;
  std::string CalcInfoText;

  // Project properties.
  std::string ProjectName;
  std::string CompileScope;
  std::string ContractSection;
  std::string CompiledBy, ReviewedBy;
  std::string CompileDate;
  std::string CompilingUnit;
  std::string ProjectNote;
  double ProjectScale = 0;
  std::string ProjectGrade;
  std::string InvestmentType;
  std::string BuildType;
  std::string WorksType;
  double QuotaStageFactorText = 0;
  double QuotaStageFactor = 0;
  std::string Altitude;
  std::string LabourFactorText, MachineFactorText;
  double LabourFactor = 0, MachineFactor = 0;
  std::string OwnerName;
  std::string ExtraProperty;
  double EstimateYear = 0;
  double PriceRiseRate = 0;
  std::string MachineCostRise;
  vb::Array<double, 0, 20> PropertyNumbers;

  // Options, display and settings.
  int16_t UnitPriceDecimals = 0;
  int16_t AmountDecimals = 0;
  int16_t AmountFromRoundedPrice = 0;
  int16_t ProjectDisplayOption4 = 0, ProjectDisplayOption5 = 0;
  int16_t RowHeightSetting = 0;  // twips
  std::string QuotaNameIndent;
  int16_t WrapNames = 0;
  int32_t LevelColour1 = 0, LevelColour2 = 0, LevelColour3 = 0, LevelColour4 = 0;
  int32_t GridBackColour = 0, CellBackColour = 0, GridLineColour = 0;
  int16_t LevelAlign1 = 0, LevelAlign2 = 0, LevelAlign3 = 0, LevelAlign4 = 0;
  std::string GridPicturePath;
  int16_t ShowFeeRatesOnPopup = 0;
  int16_t HideQuotaSearch = 0;
  int16_t CompactMixCodes = 0;
  double AutosaveMinutes = 0;
  vb::Array<int16_t, 0, 1> AdjustDialogTab;

  // Report state.
  int16_t CurrentReportId = 0;
  vb::Array<int16_t, 0, 1> ReportPaging;  // (0) current sheet, (1) sheet count
  int16_t ReportCutLongNames = 0;
  int16_t ReportFormatNumbers = 0;
  int16_t ReportHeaderShading = 0;
  int16_t ReportHeaderBold = 0;
  std::string ReportHeaderShadeColour;

  // Line reading: a reader puts the line into the splitter's source and reads
  // the fields from slot 1 on; slot 0 is never filled.
  std::string CurrentLine;
  vb::Array<std::string, 0, 200> LineFields;
  std::string CellNoteLine;
  vb::Array<std::string, 0, 5> CellNoteFields;
  std::string CellFormatLine;
  vb::Array<std::string, 0, 8> CellFormatFields;

  // Hand-over between windows.
  int16_t InputDialogMode = 0;
  std::string InputDialogText;
  int16_t ScratchItemId = 0;
  int16_t AddQuotaMode = 0;
  int16_t PickerTarget = 0;
  vb::Array<std::string, 0, 20> SynthesizerRequest;
  int16_t SynthesizerCombine = 0;
  int16_t ReverseLookupCode = 0;
  int16_t CompositionCode = 0;
  std::string EvalResultText;
  int16_t ReferenceMissing = 0;
  // (0) 8 while the calculator is open, (1) 8 while the other-cost dialog picks.
  vb::Array<int16_t, 0, 1> CalculatorPickMode;
  int16_t UnitPricePickMode = 0;
  int16_t SplashTicks = 0;

  // Deleted rows (entries 1..10, empty = free) and rows whose deletion was undone.
  vb::Array<DeletionEntry, 0, 10> UndoStack;
  vb::Array<DeletionEntry, 0, 10> RedoStack;
};

// The project variables of an empty project, as a new or opened project
// starts. Leaves the catalogue, the totals, the colours and the other state
// that outlives a project alone. Throws vb::RuntimeError where the tables
// hold an out-of-range code; the caller reports it.
void ResetProjectVariables(ModPubVar& pub);

// Built-in display defaults of the main window, before the user's settings
// are read over them.
void ApplyStartupDefaults(ModPubVar& pub);
