#include "project/calc_screening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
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

// A cell of the sheet as it stood before the pass wrote it.
struct SheetWrite {
  int row;
  int col;
  std::string text;
};
using SheetWrites = std::vector<SheetWrite>;

void ScreenQuotaRow(App& app, int r, RateTexts& rates, CompositionFields& fields,
                    SheetWrites* written) {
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
    if (written) {
      const std::pair<int, const std::string*> cells[] = {{MainSheet::MeasureRate, &measure},
                                                          {MainSheet::SiteRate, &site},
                                                          {MainSheet::IndirectRate, &indirect}};
      for (const auto& [c, text] : cells)
        if (g.TextView(r, c) != *text) written->push_back({r, c, g.TextMatrix(r, c)});
    }
    g.SetRowCells(r, {{MainSheet::MeasureRate, measure},
                      {MainSheet::SiteRate, site},
                      {MainSheet::IndirectRate, indirect}});
  }
  const double adjusted = Cell(g, r, MainSheet::AdjustState);
  if (g.TextView(r, MainSheet::QuotaData).empty() && adjusted == 0) {
    fields.Store();
    if (written) written->push_back({r, MainSheet::QuotaData, {}});
    LoadComposition(app, r);
  }
  if (adjusted >= 0) CheckRowComposition(app, r, fields);
  const int start = adjusted > 0                                                    ? 1
                    : adjusted == 0 && !g.TextView(r, MainSheet::QuotaData).empty() ? 2
                                                                                    : 0;
  if (start == 0) return;
  const CompositionNumbers& f = fields.Read(r);
  // Rows of one composition mark the same resources: once is enough.
  if (fields.Marked(r, start)) return;
  MarkComposition(p, f, start);
  fields.SetMarked(r, start);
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

namespace {

void ScreenQuotaRowsRecording(App& app, SheetWrites* written) {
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
      ScreenQuotaRow(app, r, rates, fields, written);
    } catch (const QuotaRowFault&) {
      throw;
    } catch (const std::exception& e) {
      if (IsIndexFault(e)) throw QuotaRowFault(e.what(), r);
      throw;
    }
  }
}

template <class Table>
auto Copy(const Table& t) {
  return std::vector<std::decay_t<decltype(*t.begin())>>(t.begin(), t.end());
}

// What a screening changes, kept so that one that stops can put it back:
// a save after it then writes the project as it was, not the marks and
// prices of the rows it got through.
class ScreeningState {
 public:
  explicit ScreeningState(App& app)
      : app_(app),
        used_(Copy(app.pub.ResourceUsed)),
        prices_(Copy(app.pub.ResourceBudgetPrice)),
        kinds_(Copy(app.pub.ResourceKindMark)),
        mixes_(Copy(app.pub.MixComposition)),
        machines_(Copy(app.pub.MachineComposition)) {}

  SheetWrites* Cells() { return &cells_; }

  void Restore() {
    auto& p = app_.pub;
    std::copy(used_.begin(), used_.end(), p.ResourceUsed.begin());
    std::copy(prices_.begin(), prices_.end(), p.ResourceBudgetPrice.begin());
    std::copy(kinds_.begin(), kinds_.end(), p.ResourceKindMark.begin());
    std::copy(mixes_.begin(), mixes_.end(), p.MixComposition.begin());
    std::copy(machines_.begin(), machines_.end(), p.MachineComposition.begin());
    auto& g = app_.MainSheet();
    // Backwards: a cell written twice gets its first text back.
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
      if (it->row < g.Rows()) g.SetTextMatrix(it->row, it->col, it->text);
  }

 private:
  App& app_;
  std::vector<int16_t> used_;
  std::vector<double> prices_;
  std::vector<int16_t> kinds_;
  std::vector<std::string> mixes_;
  std::vector<std::string> machines_;
  SheetWrites cells_;
};

}  // namespace

void ScreenQuotaRows(App& app) {
  ScreenQuotaRowsRecording(app, nullptr);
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

namespace {

// Names a failure of the screening.
void ReportScreeningFailure(App& app, const std::exception& e, bool inCompositions,
                            std::string* unreadable) {
  const auto& g = app.MainSheet();
  if (dynamic_cast<const UnreadableQuotaRow*>(&e)) {
    app.host.MsgBox(e.what(), ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    if (unreadable) *unreadable = e.what();
  } else if (dynamic_cast<const CompositionFault*>(&e)) {
    app.host.MsgBox(e.what(), ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  } else if (const auto* fault = dynamic_cast<const QuotaRowFault*>(&e)) {
    app.host.MsgBox("定额数据出错,定额号为" + std::string(kCrLf) +
                        g.TextMatrix(fault->row, MainSheet::QuotaNo) + kCrLf + "第" +
                        vb::Str(fault->row) + "行请重新试试",
                    ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  } else if (!(inCompositions && IsIndexFault(e))) {
    app.host.MsgBox("在筛选材料、机械代号及名称时出错" + std::string(kCrLf) + kCrLf + "请重新试试",
                    ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  }
}

}  // namespace

bool Ysdjsx(App& app, std::string* unreadable) {
  quota::QuotaLibraries::Batch batch(app.Libraries());
  auto& p = app.pub;
  auto& form = app.Frmzhuct();
  const std::string kept = form.StatusBar1.Panels(2).Text();
  form.StatusBar1.Panels(2).SetText("工料机筛选");
  ProgressShown progress(form);
  ScreeningState before(app);
  bool inCompositions = false;
  try {
    if (p.ResourcesScreened == 0) ScreenQuotaRowsRecording(app, before.Cells());
    inCompositions = true;
    ScreenCompositions(app);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception& e) {
    // Put back before anything is said: nothing may see the half-done state.
    before.Restore();
    ReportScreeningFailure(app, e, inCompositions, unreadable);
    return false;
  }
  form.StatusBar1.Panels(1).SetText(p.ProjectModified == 1 ? "修改" : "状态");
  p.ResourcesScreened = 1;
  form.StatusBar1.Panels(2).SetText(kept);
  return true;
}

namespace {

// The codes a set of rows uses, closed over what their mixes and machines
// consume, as a screening marks them, read without changing the project:
// the lines are split apart from the shared fields, and a composition the
// sheet has not loaded yet is only read from its library. A part that no
// table could hold is left out, where the screening would stop.
class UsedCodes {
 public:
  UsedCodes(App& app, std::vector<bool> seed) : app_(app), used_(std::move(seed)) {
    used_.resize(kSize);
  }

  void AddQuotaRow(int r) {
    const auto& g = app_.MainSheet();
    if (Cell(g, r, MainSheet::QuotaNo) < 10000) return;
    const double adjusted = Cell(g, r, MainSheet::AdjustState);
    if (adjusted < 0) return;
    std::string text(g.TextView(r, MainSheet::QuotaData));
    if (text.empty() && adjusted == 0) {
      std::optional<std::string> loaded = LibraryComposition(r);
      if (!loaded) return;
      text = std::move(*loaded);
    }
    // Rows of one quota share their composition: it is read once.
    const int start = adjusted > 0 ? 1 : 2;
    if (!read_.insert(std::to_string(start) + text).second) return;
    const modpubvar::LineFieldViews f(text);
    for (int k = start; k < 200; k += 2) {
      const double code = vb::Val(f[k]);
      if (code < 0) break;
      if (vb::Val(f[k + 1]) != 0) Add(code);
    }
  }

  void AddSelfQuarried() {
    const auto& p = app_.pub;
    for (int i = 1; i <= 1000 && !p.SelfQuarriedLines[i].empty(); ++i) {
      const modpubvar::LineFieldViews f(p.SelfQuarriedLines[i]);
      for (int k = 11; k <= 200; k += 2) {
        const double code = vb::Val(f[k]);
        if (code == 0) break;
        Add(code);
      }
    }
  }

  void AddUtilities() {
    const auto& p = app_.pub;
    bool any = false;
    for (int i : {2, 5, 8}) {
      const std::string_view text = vb::TrimView(p.UtilityInputs[i]);
      if (text.empty()) continue;
      any = true;
      const modpubvar::LineFieldViews f(text);
      for (int k = 1; k <= 7; ++k) {
        const double v = vb::Val(f[k]);
        if (v > 1000 && v < 10000) Add(v);
      }
    }
    if (any)
      for (int code : {41, 186, 279}) Add(code);
  }

  // Until no mix or machine brings in one more.
  std::vector<bool> Close() && {
    for (bool more = true; more;) {
      more = false;
      for (int m = kFirstMix; m <= 10000; ++m) {
        if (!used_[Slot(m)] || opened_[Slot(m)]) continue;
        opened_[Slot(m)] = true;
        more = true;
        if (m <= kLastMix) {
          AddMixParts(m);
        } else if (m >= 1000 && !PricedByUnit(app_.pub.ResourceUnit[m])) {
          AddMachineParts(m);
        }
      }
    }
    return std::move(used_);
  }

 private:
  static constexpr size_t kSize = 10001;
  static size_t Slot(int code) { return static_cast<size_t>(code); }

  void Add(double code) {
    if (!(code >= 0.5 && code < 10000.5)) return;
    used_[Slot(static_cast<int>(vb::CLng(code)))] = true;
  }

  std::optional<std::string> LibraryComposition(int r) {
    const auto& g = app_.MainSheet();
    const auto library = quota::LibraryOfSource(g.TextView(r, MainSheet::QuotaSource));
    if (!library) return std::nullopt;
    std::optional<std::string> line;
    try {
      if (!quota::FindDataLine(app_, *library, Cell(g, r, MainSheet::QuotaNo), line)) return {};
    } catch (const std::exception&) {
      return std::nullopt;
    }
    return line;
  }

  std::optional<std::string> Line(std::string_view file, double value) {
    try {
      return FindLine(app_, file, value);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  void AddMixParts(int m) {
    std::optional<std::string> line = app_.pub.MixComposition[m - ModPubVar::MixOffset];
    if (line->empty()) line = Line(kMixTableFile, m);
    if (!line || vb::Val(*line) != m) return;
    const modpubvar::LineFieldViews f(*line);
    for (int k = 3; k <= 19; k += 2) {
      const double code = vb::Val(f[k]);
      if (code == -1) break;
      if (code > 0) Add(code);
    }
  }

  void AddMachineParts(int m) {
    std::optional<std::string> line;
    try {
      line = MachineLine(app_, m);
    } catch (const std::exception&) {
      return;
    }
    if (!line || vb::Val(*line) != m) return;
    const modpubvar::LineFieldViews f(*line);
    for (int k = 3; k + 1 <= 50; k += 2) {
      const double code = vb::Val(f[k]);
      if (!(code > 0)) break;
      if (vb::Val(f[k + 1]) != 0) Add(code);
    }
  }

  App& app_;
  std::vector<bool> used_;
  std::vector<bool> opened_ = std::vector<bool>(kSize);
  std::unordered_set<std::string> read_;
};

std::vector<bool> Marked(const ModPubVar& p) {
  std::vector<bool> marks(10001);
  for (int c = 1; c <= 10000; ++c) marks[static_cast<size_t>(c)] = IsMarked(p, c);
  return marks;
}

}  // namespace

void MarkRowsResources(App& app, int first, int last) {
  auto& p = app.pub;
  const int end = std::min(last, app.MainSheet().Rows() - 1);
  UsedCodes codes(app, Marked(p));
  for (int r = std::max(first, 1); r <= end; ++r) codes.AddQuotaRow(r);
  const std::vector<bool> used = std::move(codes).Close();
  for (int c = 1; c <= 10000; ++c)
    if (used[static_cast<size_t>(c)]) Mark(p, c);
}

std::vector<bool> ResourcesInUse(App& app) {
  const auto& g = app.MainSheet();
  UsedCodes codes(app, {});
  for (int r = 1; r < g.Rows(); ++r) codes.AddQuotaRow(r);
  codes.AddSelfQuarried();
  codes.AddUtilities();
  return std::move(codes).Close();
}

}  // namespace calc
