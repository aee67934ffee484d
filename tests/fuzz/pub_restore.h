#pragma once
// Puts the program's variables back as they were before an input, for the
// targets that run every input on one program. A whole copy of them costs
// more than most reads (tens of thousands of table entries): the tables of
// texts are compared entry by entry and only what an input wrote is copied
// back, numbers are copied back a page at a time; every other variable is
// copied. A target whose inputs write few entries also has the pages of the
// variables watched, and restores only the entries on pages that were written.

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "common/modpubvar.h"
#include "fuzz_support.h"

namespace fuzz {

// Not traced: these comparisons are the target's own work, not the
// program's, and traced they cost more than the reads. (Still checked: a
// function the address checks skip may not inline the strings' members.)
#if defined(__clang__)
#define QELMO_FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define QELMO_FUZZ_UNTRACED
#endif

// The pages of one object written since Watch(): they are kept read-only,
// and the first write to one marks it and lets the write go on. Bytes on a
// page the object shares with others are always taken as written. A few
// objects may be watched at once (a table's storage each).
class WrittenPages {
 public:
  WrittenPages(const void* object, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(object);
    page_ = page;
    first_ = (begin + page - 1) / page * page;
    last_ = std::max(first_, (begin + size) / page * page);
    written_.assign((last_ - first_) / page, 1);
    streak_.assign(written_.size(), 0);
    std::size_t free = 0;
    while (free < kMostWatched && watched_[free] != nullptr) ++free;
    Check(free < kMostWatched, "too many objects watched at once");
    if (watching_++ == 0) {
      struct sigaction action {};
      action.sa_sigaction = &OnFault;
      action.sa_flags = SA_SIGINFO | SA_ONSTACK;
      sigemptyset(&action.sa_mask);
      Check(::sigaction(SIGSEGV, &action, &previous_) == 0, "cannot watch writes");
    }
    watched_[free] = this;
  }
  ~WrittenPages() {
    if (last_ > first_) Protect(0, written_.size(), PROT_READ | PROT_WRITE);
    for (WrittenPages*& w : watched_)
      if (w == this) w = nullptr;
    if (--watching_ == 0) ::sigaction(SIGSEGV, &previous_, nullptr);
  }
  WrittenPages(const WrittenPages&) = delete;
  WrittenPages& operator=(const WrittenPages&) = delete;

  // Every page unwritten from here on: the written ones are protected again,
  // but for a page written at each of the last inputs (the variables every
  // read sets), which stays open and taken as written, sparing its fault.
  // Now and then those are watched again, should they have fallen still.
  QELMO_FUZZ_UNTRACED void Watch() {
    const bool again = ++watches_ % 256 == 0;
    std::size_t run = 0;
    bool inRun = false;
    for (std::size_t p = 0; p <= written_.size(); ++p) {
      const bool protect = p < written_.size() && Rewatch(p, again);
      if (protect && !inRun) run = p;
      if (!protect && inRun) Protect(run, p, PROT_READ);
      inRun = protect;
    }
  }
  // Whether a byte of [at, at + size) may have been written since Watch().
  QELMO_FUZZ_UNTRACED bool Written(const void* at, std::size_t size) const {
    const auto begin = reinterpret_cast<std::uintptr_t>(at);
    if (begin < first_ || begin + size > last_) return true;
    for (std::uintptr_t p = (begin - first_) / page_; p <= (begin + size - 1 - first_) / page_; ++p)
      if (written_[p]) return true;
    return false;
  }

 private:
  static constexpr std::size_t kMostWatched = 16;

  // Whether page p is to be protected again; marks it unwritten if so.
  QELMO_FUZZ_UNTRACED bool Rewatch(std::size_t p, bool again) {
    if (!written_[p]) {
      streak_[p] = 0;
      return false;
    }
    if (again) {
      streak_[p] = 0;
    } else {
      if (streak_[p] < 2) ++streak_[p];
      if (streak_[p] == 2) return false;
    }
    written_[p] = 0;
    return true;
  }
  void Protect(std::size_t from, std::size_t to, int access) {
    void* const at = reinterpret_cast<void*>(first_ + from * page_);
    Check(::mprotect(at, (to - from) * page_, access) == 0, "cannot protect the watched pages");
  }
  QELMO_FUZZ_UNTRACED static void OnFault(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (WrittenPages* w : watched_) {
      if (w == nullptr || at < w->first_ || at >= w->last_) continue;
      const std::uintptr_t page = (at - w->first_) / w->page_;
      w->written_[page] = 1;
      if (::mprotect(reinterpret_cast<void*>(w->first_ + page * w->page_), w->page_,
                     PROT_READ | PROT_WRITE) == 0)
        return;
      break;
    }
    // Not ours: the handler before takes it (the sanitizer's report).
    if ((previous_.sa_flags & SA_SIGINFO) && previous_.sa_sigaction) {
      previous_.sa_sigaction(signal, info, context);
      return;
    }
    ::sigaction(SIGSEGV, &previous_, nullptr);
  }

  inline static WrittenPages* watched_[kMostWatched] = {};
  inline static int watching_ = 0;
  inline static struct sigaction previous_ {};
  std::uintptr_t page_ = 4096, first_ = 0, last_ = 0;
  std::vector<std::uint8_t> written_;
  std::vector<std::uint8_t> streak_;  // inputs in a row that wrote the page
  unsigned long watches_ = 0;
};

QELMO_FUZZ_UNTRACED inline bool SameEntry(const std::string& a, const std::string& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}
template <class T>
QELMO_FUZZ_UNTRACED bool SameEntry(const T& a, const T& b) {
  return a == b;
}

// Sets each entry of `to` that differs back to `from`'s (tables of one size);
// with `pages`, only entries on pages written since they were watched.
template <class Table>
QELMO_FUZZ_UNTRACED void RestoreEntries(Table& to, const Table& from,
                                        const WrittenPages* pages = nullptr) {
  auto f = from.begin();
  auto t = to.begin();
  const auto n = static_cast<std::size_t>(to.end() - t);
  // About a page of entries at a time.
  const std::size_t step = std::max<std::size_t>(1, 4096 / sizeof(*t));
  for (std::size_t i = 0; i < n; i += step) {
    const std::size_t end = std::min(n, i + step);
    if (pages && !pages->Written(&t[i], (end - i) * sizeof(*t))) continue;
    if constexpr (std::is_trivially_copyable_v<std::remove_reference_t<decltype(*t)>>) {
      // Numbers: a copy of the run costs less than comparing them one by one.
      std::memcpy(&t[i], &f[i], (end - i) * sizeof(*t));
    } else {
      for (std::size_t k = i; k < end; ++k)
        if (!SameEntry(t[k], f[k])) t[k] = f[k];
    }
  }
}

QELMO_FUZZ_UNTRACED inline void RestorePub(ModPubVar& p, const ModPubVar& from,
                                           const WrittenPages* pages = nullptr) {
  // A variable added to the program's state is restored below as well, or
  // an input would leave it to the next one; this size says it was.
  static_assert(sizeof(ModPubVar) == 2468960, "a variable of ModPubVar is not restored");
  RestoreEntries(p.ResourceExists, from.ResourceExists, pages);
  RestoreEntries(p.ResourceKindMark, from.ResourceKindMark, pages);
  RestoreEntries(p.ResourceName, from.ResourceName, pages);
  RestoreEntries(p.ResourceUnit, from.ResourceUnit, pages);
  RestoreEntries(p.ResourceBasePrice, from.ResourceBasePrice, pages);
  RestoreEntries(p.ResourceBudgetPrice, from.ResourceBudgetPrice, pages);
  RestoreEntries(p.ResourceUsed, from.ResourceUsed, pages);
  RestoreEntries(p.CatalogueName, from.CatalogueName, pages);
  RestoreEntries(p.CatalogueUnit, from.CatalogueUnit, pages);
  RestoreEntries(p.CataloguePrice, from.CataloguePrice, pages);
  RestoreEntries(p.MaterialPriceRecord, from.MaterialPriceRecord, pages);
  RestoreEntries(p.MachineFirstClassCost, from.MachineFirstClassCost, pages);
  RestoreEntries(p.MachineComposition, from.MachineComposition, pages);
  RestoreEntries(p.MachineRoadFee, from.MachineRoadFee, pages);
  RestoreEntries(p.MixComposition, from.MixComposition, pages);
  RestoreEntries(p.SelfQuarriedLines, from.SelfQuarriedLines, pages);
  RestoreEntries(p.FreightLines, from.FreightLines, pages);
  RestoreEntries(p.OriginalPriceLines, from.OriginalPriceLines, pages);
  RestoreEntries(p.TotalAdjustSavedPrices, from.TotalAdjustSavedPrices, pages);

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
  RestoreEntries(p.UtilityInputs, from.UtilityInputs);
  p.FixedCostFactor = from.FixedCostFactor;
  p.ShipLabourPrice = from.ShipLabourPrice;
  p.DiverLabourPrice = from.DiverLabourPrice;
  p.LabourPriceText = from.LabourPriceText;
  p.FeeRateTable = from.FeeRateTable;
  RestoreEntries(p.FeeCategoryNames, from.FeeCategoryNames);
  RestoreEntries(p.FeeCategoryRateLines, from.FeeCategoryRateLines);
  p.NewFeeRate = from.NewFeeRate;
  p.ProfitRate = from.ProfitRate;
  p.TaxRate = from.TaxRate;
  p.OtherWorksRate = from.OtherWorksRate;
  p.FeeRatesSet = from.FeeRatesSet;
  p.FeeForUnsplitQuotas = from.FeeForUnsplitQuotas;
  p.FeeFileName = from.FeeFileName;
  p.FeeFileNote = from.FeeFileNote;
  p.ZeroRatesAccepted = from.ZeroRatesAccepted;
  p.FeeMethod = from.FeeMethod;
  p.CustomFeeBases = from.CustomFeeBases;
  p.TotalAdjustPriceFactor = from.TotalAdjustPriceFactor;
  p.TotalAdjustRateFactor = from.TotalAdjustRateFactor;
  p.TotalAdjustPriceState = from.TotalAdjustPriceState;
  p.TotalAdjustRateState = from.TotalAdjustRateState;
  RestoreEntries(p.TotalAdjustSavedRates, from.TotalAdjustSavedRates);
  p.CostingRow = from.CostingRow;
  p.LabourMultiplier = from.LabourMultiplier;
  p.MaterialMultiplier = from.MaterialMultiplier;
  p.MachineMultiplier = from.MachineMultiplier;
  p.MultiplierLine = from.MultiplierLine;
  RestoreEntries(p.MultiplierFields, from.MultiplierFields);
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
  RestoreEntries(p.LineFields, from.LineFields);
  p.CellNoteLine = from.CellNoteLine;
  RestoreEntries(p.CellNoteFields, from.CellNoteFields);
  p.CellFormatLine = from.CellFormatLine;
  RestoreEntries(p.CellFormatFields, from.CellFormatFields);
  p.InputDialogMode = from.InputDialogMode;
  p.InputDialogText = from.InputDialogText;
  p.ScratchItemId = from.ScratchItemId;
  p.AddQuotaMode = from.AddQuotaMode;
  p.PickerTarget = from.PickerTarget;
  RestoreEntries(p.SynthesizerRequest, from.SynthesizerRequest);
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
