#include "project/calc_screening.h"

#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "quota/supplementary_files.h"

namespace calc {

namespace {

constexpr const char* kCrLf = "\r\n";

// An index fault on a quota row: the message names the row.
class QuotaRowFault : public vb::RuntimeError {
 public:
  QuotaRowFault(const std::string& what, int row) : vb::RuntimeError(what), row(row) {}
  int row;
};

double Cell(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

void Mark(ModPubVar& p, double value) {
  const long c = vb::CLng(value);
  if (p.ResourceUsed[c] == 0) p.ResourceUsed[c] = static_cast<int16_t>(c);
}

bool IsMarked(const ModPubVar& p, long c) {
  return p.ResourceUsed[c] != 0;
}

// Marks the pairs of a composition from field `start` on, up to the first
// negative code; a pair of quantity 0 marks nothing.
void MarkComposition(ModPubVar& p, const CompositionNumbers& f, int start) {
  const int last = start == 1 ? 199 : 200;
  for (int k = start; k <= last; k += 2) {
    const double code = f[k];
    if (code < 0) break;
    if (f[k + 1] != 0) Mark(p, code);
  }
}

bool IsLibraryText(const std::string& text) {
  for (auto lib : {quota::Library::Budget, quota::Library::Estimate, quota::Library::Supplementary,
                   quota::Library::Enterprise}) {
    if (text == quota::Info(lib).sourceText) return true;
  }
  return false;
}

void LoadComposition(App& app, int r) {
  auto& g = app.MainSheet();
  const std::string& source = g.TextMatrix(r, MainSheet::QuotaSource);
  if (!IsLibraryText(source)) return;
  std::optional<std::string> line;
  const auto result = quota::FindDataLine(app, *quota::LibraryOfSource(source),
                                          Cell(g, r, MainSheet::QuotaNo), line);
  if (!result) throw vb::RuntimeError(result.message);
  if (line) g.SetTextMatrix(r, MainSheet::QuotaData, *line);
}

// The three rate texts of each fee category, as the pass writes them.
using RateTexts = std::map<int, std::array<std::string, 3>>;

void ScreenQuotaRow(App& app, int r, RateTexts& rates, CompositionFields& fields) {
  auto& p = app.pub;
  auto& g = app.MainSheet();
  const double category = Cell(g, r, MainSheet::FeeCategory);
  if (category > 0) {
    const int c = vb::CInt16(category);
    auto it = rates.find(c);
    if (it == rates.end())
      it = rates
               .emplace(c, std::array<std::string, 3>{NumberText(p.FeeRateTable(c, 1)),
                                                      NumberText(p.FeeRateTable(c, 2)),
                                                      NumberText(p.FeeRateTable(c, 3))})
               .first;
    const auto& [measure, site, indirect] = it->second;
    g.SetRowCells(r, {{MainSheet::MeasureRate, measure},
                      {MainSheet::SiteRate, site},
                      {MainSheet::IndirectRate, indirect}});
  }
  const double adjusted = Cell(g, r, MainSheet::AdjustState);
  if (g.TextView(r, MainSheet::QuotaData).empty() && adjusted == 0) {
    fields.Store();
    LoadComposition(app, r);
  }
  if (adjusted >= 0) CheckRowComposition(app, r);
  if (adjusted > 0) {
    MarkComposition(p, fields.Read(r), 1);
  } else if (adjusted == 0 && !g.TextView(r, MainSheet::QuotaData).empty()) {
    MarkComposition(p, fields.Read(r), 2);
  }
}

// The whole line of a file whose leading value is `value`; empty when none.
std::optional<std::string> FindLine(App& app, std::string_view file, double value) {
  const quota::IndexedFile* indexed = nullptr;
  const auto result = app.Libraries().Open(file, indexed);
  if (!result) throw vb::RuntimeError(result.message);
  const auto at = indexed->Find(quota::LineKey::Whole, value);
  if (!at) return std::nullopt;
  return indexed->Lines()[*at];
}

void ScreenSelfQuarried(App& app) {
  auto& p = app.pub;
  for (int i = 1; i <= 1000; ++i) {
    if (p.SelfQuarriedLines[i].empty()) break;
    p.CurrentLine = p.SelfQuarriedLines[i];
    modpubvar::SplitLine200(app);
    for (int k = 11;; k += 2) {
      const double code = vb::Val(p.LineFields[k]);
      Mark(p, code);
      if (code == 0) break;
    }
  }
}

// A composition figure that no Double holds (a damaged or hand-edited
// project: 1e999, 2d555) would price its mix or machine at an infinity that
// no save can write. The screening names the composition and the figure and
// ends, keeping the price it had.
class CompositionFault : public vb::RuntimeError {
 public:
  using vb::RuntimeError::RuntimeError;
};

// The fields of the composition line just split, read with a check.
struct CompositionFigures {
  const ModPubVar& p;
  const char* kind;
  const char* codeName;
  int code;

  [[noreturn]] void Fail(const std::string& what) const {
    throw CompositionFault(std::string(kind) + "数据出错," + codeName + "为" + kCrLf +
                           vb::CStr(code) + " " + vb::Trim(p.ResourceName[code]) + kCrLf + what +
                           "超出了允许的范围,请在预算单价中改正后再试试");
  }
  double Field(int k, const std::string& name) const {
    const std::optional<double> v = vb::CheckedVal(p.LineFields[k]);
    if (!v) Fail(name);
    return *v;
  }
  double Code(int k) const { return Field(k, "第" + vb::CStr((k - 1) / 2) + "个组成代号"); }
  double Quantity(int k, double part) const { return Field(k, "代号" + vb::CStr(part) + "的数量"); }
  double Price(double price) const {
    if (!std::isfinite(price)) Fail("单价");
    return price;
  }
};

// Mix codes run 550 to 920 (the mix table's index range); all are screened.
constexpr int kFirstMix = 550;
constexpr int kLastMix = 920;

void PriceMix(App& app, int m) {
  auto& p = app.pub;
  std::string& stored = p.MixComposition[m - ModPubVar::MixOffset];
  std::string line = stored;
  if (line.empty()) {
    if (auto found = FindLine(app, kMixTableFile, m)) {
      line = *found;
      stored = line;
    }
  }
  if (line.empty() || vb::Val(line) != m) return;
  p.CurrentLine = line;
  modpubvar::SplitLine20(app);
  const CompositionFigures figures{p, "砼配合比", "砼代号", m};
  double price = 0;
  for (int k = 3; k <= 19; k += 2) {
    const double code = figures.Code(k);
    if (code == -1) break;
    if (code <= 0) continue;
    Mark(p, code);
    price += figures.Quantity(k + 1, code) * p.ResourceBudgetPrice[vb::CLng(code)];
  }
  p.ResourceBudgetPrice[m] = figures.Price(RoundPriceToCents(price));
}

void ScreenUtilities(App& app) {
  auto& p = app.pub;
  bool any = false;
  for (int i : {2, 5, 8}) {
    const std::string text = vb::Trim(p.UtilityInputs[i]);
    if (text.empty()) continue;
    any = true;
    p.CurrentLine = text;
    modpubvar::SplitQuotaLine(app);
    for (int k = 1; k <= 7; ++k) {
      const double v = vb::Val(p.LineFields[k]);
      if (v > 1000 && v < 10000) Mark(p, v);
    }
  }
  if (!any) return;
  for (int code : {41, 186, 279}) Mark(p, code);
}

bool PricedByUnit(const std::string& unit) {
  const std::string_view u = vb::TrimView(unit);
  return u == "%" || u == "％" || u == "元";
}

// The line of machine m: the project's own, else the supplementary
// machines, else the shipped machine table. A machine that neither the
// catalogue nor the supplementary list knows has none: looked up by its
// entry 0 it would take a blank or heading line of the files.
std::optional<std::string> MachineLine(App& app, int m) {
  auto& p = app.pub;
  if (p.ResourceExists[m] != m) return std::nullopt;
  const std::string& stored = p.MachineComposition[m - ModPubVar::MachineOffset];
  if (!stored.empty()) return stored;
  if (auto line = FindLine(app, quota::kSupplementaryMachineFile, m)) return line;
  return FindLine(app, quota::kMachineTable, m);
}

void PriceMachine(App& app, int m) {
  auto& p = app.pub;
  const auto line = MachineLine(app, m);
  // A machine without any composition keeps the price the user gave it.
  if (!line || vb::Val(*line) != m) return;
  std::string& stored = p.MachineComposition[m - ModPubVar::MachineOffset];
  if (stored.empty()) stored = *line;
  p.CurrentLine = *line;
  modpubvar::SplitLine50(app);
  const CompositionFigures figures{p, "机械台班", "机械代号", m};
  double price = figures.Field(2, "一类费用") * p.FixedCostFactor;
  // The pairs end with the 50 fields of the split.
  for (int k = 3; k + 1 <= 50; k += 2) {
    const double code = figures.Code(k);
    if (!(code > 0)) break;
    const double q = figures.Quantity(k + 1, code);
    const long c = vb::CLng(code);
    price += vb::Val(NumberText(p.ResourceBudgetPrice[c])) * q;
    if (q != 0) Mark(p, code);
  }
  p.ResourceBudgetPrice[m] = figures.Price(
      RoundPriceToCents(price + p.MachineFirstClassCost[m - ModPubVar::MachineOffset]));
}

void FinalPass(ModPubVar& p) {
  for (int c = 1; c <= 10000; ++c) {
    if (p.ResourceExists[c] == 0 && vb::TrimView(p.ResourceName[c]).empty())
      p.ResourceKindMark[c] = -1;
    if (IsMarked(p, c) && PricedByUnit(p.ResourceUnit[c]) && p.ResourceBudgetPrice[c] == 0) {
      p.ResourceBudgetPrice[c] = 1;
    }
  }
}

// Before any composition is priced: a project without labour prices costs
// its machines' and mixes' labour at the defaults on the first screening as
// on every later one, not at 0 once.
void LabourDefaults(ModPubVar& p) {
  if (p.ResourceBudgetPrice[1] == 0) p.ResourceBudgetPrice[1] = 26.4;
  if (p.ResourceBudgetPrice[2] == 0) p.ResourceBudgetPrice[2] = 15.89;
  if (p.ResourceBudgetPrice[6] == 0) p.ResourceBudgetPrice[6] = 26.4;
}

class ProgressShown {
 public:
  explicit ProgressShown(frmzhuct& f) : form_(f) {}
  ~ProgressShown() { form_.ProgressBar1.SetVisible(false); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

 private:
  frmzhuct& form_;
};

}  // namespace

void ScreenQuotaRows(App& app) {
  auto& p = app.pub;
  auto& g = app.MainSheet();
  auto& form = app.Frmzhuct();
  for (int c = 1; c <= 10000; ++c) p.ResourceUsed[c] = 0;
  form.StatusBar1.Panels(1).SetText("处理");
  const int last = g.Rows() - 1;
  // A sheet without data rows has no range to show.
  if (last >= 1) {
    form.ProgressBar1.SetRange(1, last);
    form.ProgressBar1.SetVisible(true);
  }
  RateTexts rates;
  CompositionFields fields(app);
  for (int r = 1; r <= last; ++r) {
    form.ProgressBar1.SetValue(r);
    if (Cell(g, r, MainSheet::QuotaNo) < 10000) continue;
    try {
      ScreenQuotaRow(app, r, rates, fields);
    } catch (const QuotaRowFault&) {
      throw;
    } catch (const std::exception& e) {
      if (IsIndexFault(e)) throw QuotaRowFault(e.what(), r);
      throw;
    }
  }
}

void ScreenCompositions(App& app) {
  auto& p = app.pub;
  LabourDefaults(p);
  ScreenSelfQuarried(app);
  for (int m = kFirstMix; m <= kLastMix; ++m) {
    if (IsMarked(p, m)) PriceMix(app, m);
  }
  ScreenUtilities(app);
  for (int m = 1000; m <= 10000; ++m) {
    if (IsMarked(p, m) && !PricedByUnit(p.ResourceUnit[m])) PriceMachine(app, m);
  }
  FinalPass(p);
}

bool Ysdjsx(App& app, std::string* unreadable) {
  quota::QuotaLibraries::Batch batch(app.Libraries());
  auto& p = app.pub;
  auto& form = app.Frmzhuct();
  auto& g = app.MainSheet();
  const std::string kept = form.StatusBar1.Panels(2).Text();
  form.StatusBar1.Panels(2).SetText("工料机筛选");
  ProgressShown progress(form);
  bool inCompositions = false;
  try {
    if (p.ResourcesScreened == 0) ScreenQuotaRows(app);
    inCompositions = true;
    ScreenCompositions(app);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const UnreadableQuotaRow& e) {
    app.host.MsgBox(e.what(), ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    if (unreadable) *unreadable = e.what();
    return false;
  } catch (const CompositionFault& e) {
    app.host.MsgBox(e.what(), ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return false;
  } catch (const QuotaRowFault& e) {
    app.host.MsgBox("定额数据出错,定额号为" + std::string(kCrLf) +
                        g.TextMatrix(e.row, MainSheet::QuotaNo) + kCrLf + "第" + vb::Str(e.row) +
                        "行请重新试试",
                    ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return false;
  } catch (const std::exception& e) {
    if (inCompositions && IsIndexFault(e)) return false;
    app.host.MsgBox("在筛选材料、机械代号及名称时出错" + std::string(kCrLf) + kCrLf + "请重新试试",
                    ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return false;
  }
  form.StatusBar1.Panels(1).SetText(p.ProjectModified == 1 ? "修改" : "状态");
  p.ResourcesScreened = 1;
  form.StatusBar1.Panels(2).SetText(kept);
  return true;
}

namespace {

void MarkMixParts(App& app, int m) {
  auto& p = app.pub;
  std::string line = p.MixComposition[m - ModPubVar::MixOffset];
  if (line.empty()) {
    if (auto found = FindLine(app, kMixTableFile, m)) line = *found;
  }
  if (line.empty() || vb::Val(line) != m) return;
  p.CurrentLine = line;
  modpubvar::SplitLine20(app);
  for (int k = 3; k <= 19; k += 2) {
    const double code = vb::Val(p.LineFields[k]);
    if (code == -1) break;
    if (code > 0) Mark(p, code);
  }
}

void MarkMachineParts(App& app, int m) {
  auto& p = app.pub;
  const auto line = MachineLine(app, m);
  if (!line || vb::Val(*line) != m) return;
  p.CurrentLine = *line;
  modpubvar::SplitLine50(app);
  for (int k = 3; k + 1 <= 50; k += 2) {
    const double code = vb::Val(p.LineFields[k]);
    if (!(code > 0)) break;
    if (vb::Val(p.LineFields[k + 1]) != 0) Mark(p, code);
  }
}

}  // namespace

void MarkRowResources(App& app, int r) {
  auto& p = app.pub;
  const auto& g = app.MainSheet();
  if (Cell(g, r, MainSheet::QuotaNo) < 10000 || g.TextView(r, MainSheet::QuotaData).empty()) return;
  const double adjusted = Cell(g, r, MainSheet::AdjustState);
  if (adjusted < 0) return;
  std::vector<bool> seen(10001);
  for (int c = 1; c <= 10000; ++c) seen[static_cast<size_t>(c)] = IsMarked(p, c);
  {
    CompositionFields fields(app);
    MarkComposition(p, fields.Read(r), adjusted > 0 ? 1 : 2);
  }
  // A mix or machine marked only now brings in what it consumes, which may
  // be one more mix or machine.
  for (bool more = true; more;) {
    more = false;
    for (int m = kFirstMix; m <= 10000; ++m) {
      if (seen[static_cast<size_t>(m)] || !IsMarked(p, m)) continue;
      seen[static_cast<size_t>(m)] = true;
      if (m <= kLastMix) {
        MarkMixParts(app, m);
      } else if (m >= 1000 && !PricedByUnit(p.ResourceUnit[m])) {
        MarkMachineParts(app, m);
      }
      more = true;
    }
  }
}

}  // namespace calc
