#include "project/calc_driver.h"
#include "quota/library_cache.h"

#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"
#include "project/calc_row.h"
#include "project/calc_screening.h"

namespace calc {

namespace {

constexpr const char* kCrLf = "\r\n";

double Cell(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

// Where a run stands, so that a failure names what did not get done.
enum class Phase { SetUp, FirstPass, Costing, UnitPriceRows, ProjectPasses };

const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::SetUp:
      return "筛选工料机";
    case Phase::FirstPass:
      return "准备计算各行";
    case Phase::Costing:
      return "计算工程建安费及单价";
    case Phase::UnitPriceRows:
      return "计算单价乘数量项";
    case Phase::ProjectPasses:
      return "汇总各项金额";
  }
  return "";
}

void ShowStatus(App& app, const std::string& first, const std::string& second) {
  auto& bar = app.Frmzhuct().StatusBar1;
  bar.Panels(1).SetText(first);
  bar.Panels(2).SetText(second);
}

// A failure whose message has been shown: the run stops without another.
class ShownFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Costing-pass failures keep their row messages; every other failure is
// named by its phase, so a half-done run never passes for a finished one.
std::string FailureMessage(App& app, Phase phase, const std::exception& e) {
  const auto& p = app.pub;
  const auto& g = app.MainSheet();
  const int r = p.CostingRow;
  if (const auto* unreadable = dynamic_cast<const UnreadableQuotaRow*>(&e))
    return unreadable->what();
  if (phase == Phase::Costing && r >= 0 && r <= g.Rows() - 1) {
    if (IsIndexFault(e)) {
      return "定额数据出错,定额号为" + std::string(kCrLf) + g.TextMatrix(r, MainSheet::QuotaNo) +
             kCrLf + "请重新试试";
    }
    return "在计算工程建安费及单价时出错,项目名称为" + std::string(kCrLf) + kCrLf +
           g.TextMatrix(r, MainSheet::Name) + kCrLf + kCrLf + "请重新筛选预算单价试试";
  }
  return "在" + std::string(PhaseName(phase)) + "时出错，工程计算没有完成。" + kCrLf + kCrLf +
         e.what();
}

// A run that stops leaves the figures written before the fault as plain
// numbers (a unit-price row's 15309.5904 beside "15309.59"): they take the
// project's decimals, as a finished run renders them.
void RenderFiguresLeft(App& app) {
  auto& g = app.MainSheet();
  const auto& p = app.pub;
  for (int r = 1; r < g.Rows(); ++r) {
    for (const int c : {MainSheet::Amount, MainSheet::UnitPrice}) {
      const std::string text(g.TextView(r, c));
      if (text.empty()) continue;
      const bool amount = c == MainSheet::Amount;
      try {
        g.SetTextMatrix(r, c,
                        RenderDecimals(text, amount ? p.AmountDecimals : p.UnitPriceDecimals,
                                       amount ? 5 : 7));
      } catch (const std::exception&) {
        // Left as it stands: the run's own message says the sheet is unfinished.
      }
    }
  }
}

void ReportFailure(App& app, Phase phase, const std::exception& e) {
  RenderFiguresLeft(app);
  const bool shown = dynamic_cast<const ShownFailure*>(&e) != nullptr;
  const std::string message = shown ? e.what() : FailureMessage(app, phase, e);
  if (!shown) app.host.MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  auto& form = app.Frmzhuct();
  form.StatusBar1.Panels(2).SetText("计算未完成");
  form.Text1.SetText("工程计算没有完成，表中的金额不完整。" + std::string(kCrLf) + kCrLf + message);
}

std::string PlainCount(std::size_t n) {
  return std::to_string(n);
}

void PriceUnitPriceSetting(App& app, int r) {
  auto& p = app.pub;
  auto& g = app.MainSheet();
  p.CurrentLine = g.TextMatrix(r, MainSheet::Substitution);
  modpubvar::SplitQuotaLine(app);
  const auto& f = p.LineFields;
  const double N = vb::Val(f[2]) == 1 ? p.NewFeeRate : 0;
  const double P = vb::Val(f[3]) == 1 ? p.ProfitRate : 0;
  const double T = vb::Val(f[4]) == 1 ? p.TaxRate : 0;
  // The tax applies to the base price plus profit, not to the new fee.
  const double price = vb::Val(f[5]) * (1 + N / 100 + P / 100 + T / 100 + T * P / 10000);
  g.SetTextMatrix(r, MainSheet::QuotaSource, NumberText(price));
}

}  // namespace

UnpricedResources FindUnpricedResources(const App& app) {
  const auto& p = app.pub;
  UnpricedResources out;
  for (int c = 1; c <= 10000; ++c) {
    if (p.ResourceBudgetPrice[c] != 0 || p.ResourceUsed[c] == 0) continue;
    (p.ResourceUsed[c] < 1000 ? out.materials : out.machines).push_back(c);
  }
  return out;
}

std::string MissingPriceQuestion(const UnpricedResources& u) {
  const std::size_t m = u.materials.size(), k = u.machines.size();
  std::string head;
  if (m > 0 && k > 0) {
    head = "共有" + PlainCount(m) + "种材料或砼、" + PlainCount(k) +
           "种机械未输入预算单价，将按零值计算。";
  } else if (m > 0) {
    head = "共有" + PlainCount(m) + "种材料或砼未输入预算单价，将按零值计算。";
  } else if (k > 0) {
    head = "共有" + PlainCount(k) + "种机械未输入预算单价，将按零值计算。";
  } else {
    return {};
  }
  return head + kCrLf + kCrLf + "按是继续计算、否则输入单价后计算。";
}

void CheckScreeningAndPrices(App& app) {
  if (app.pub.ResourcesScreened != 0) return;
  // A quota the screening cannot read would be costed at nothing.
  std::string unreadable;
  if (!Ysdjsx(app, &unreadable) && !unreadable.empty()) throw ShownFailure(unreadable);
  const std::string question = MissingPriceQuestion(FindUnpricedResources(app));
  if (question.empty()) return;
  const auto answer =
      app.host.MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示");
  if (answer == ui::MsgAnswer::No) ysdjh_Click(app);
}

std::vector<std::string> ZeroRateCategories(const App& app) {
  const auto& p = app.pub;
  const auto& g = app.MainSheet();
  std::map<int, std::string> found;
  for (int r = 1; r < g.Rows(); ++r) {
    if (Cell(g, r, MainSheet::QuotaNo) < 10000) continue;
    const double number = Cell(g, r, MainSheet::FeeCategory);
    // Category 0 and a blank category charge no fees on purpose.
    if (number < 0.5 || number >= 35.5) continue;
    if (Cell(g, r, MainSheet::MeasureRate) != 0 || Cell(g, r, MainSheet::SiteRate) != 0 ||
        Cell(g, r, MainSheet::IndirectRate) != 0)
      continue;
    const int c = vb::CInt16(number);
    if (found.contains(c)) continue;
    std::string name = vb::Trim(p.FeeCategoryNames[c]);
    if (name.empty()) name = vb::Trim(g.TextView(r, MainSheet::FeeCategory));
    found.emplace(c, std::move(name));
  }
  std::vector<std::string> out;
  for (auto& [c, name] : found) out.push_back(std::move(name));
  return out;
}

std::string ZeroRateQuestion(const std::vector<std::string>& categories) {
  if (categories.empty()) return {};
  std::string text = "共有" + PlainCount(categories.size()) +
                     "种工程类别未输入费率，措施费、现场经费和间接费将按零值计算：";
  for (const std::string& c : categories) text += kCrLf + std::string("    ") + c;
  return text + kCrLf + kCrLf + "按是继续计算、否则输入费率后计算。";
}

void CheckFeeRates(App& app) {
  auto& p = app.pub;
  const std::vector<std::string> zero = ZeroRateCategories(app);
  std::string key;
  for (const std::string& c : zero) key += c + "\n";
  // Asked already: only a category that was not among those asked about asks again.
  bool known = !zero.empty();
  for (const std::string& c : zero)
    if (p.ZeroRatesAccepted.find(c + "\n") == std::string::npos) known = false;
  if (zero.empty() || known) return;
  const auto answer = app.host.MsgBox(ZeroRateQuestion(zero), ui::MsgButtons::YesNo,
                                      ui::MsgIcon::Exclamation, "问题提示");
  if (answer == ui::MsgAnswer::No) {
    ui::Quietly([&] { app.Frmzhuct().RequestWindow("frmfljs"); });
    return;
  }
  p.ZeroRatesAccepted = key;
}

void FirstPass(App& app, bool leaveCostedAmounts) {
  auto& g = app.MainSheet();
  int r = 1;
  try {
    for (; r <= g.Rows() - 1; ++r) {
      // A costed row's amounts are written once, by the costing.
      if (leaveCostedAmounts && CostingWritesAmounts(g, r)) {
        g.SetTextMatrix(r, MainSheet::EstimateAmount, "");
        continue;
      }
      g.SetRowCells(
          r,
          {{MainSheet::Amount, {}}, {MainSheet::UnitPrice, {}}, {MainSheet::EstimateAmount, {}}});
      if (vb::TrimView(g.TextView(r, MainSheet::AdjustState)) == "DJ") {
        if (Cell(g, r, MainSheet::Substitution) == 1) PriceUnitPriceSetting(app, r);
        g.SetTextMatrix(
            r, MainSheet::Amount,
            NumberText(Cell(g, r, MainSheet::Quantity) * Cell(g, r, MainSheet::QuotaSource)));
        g.SetTextMatrix(r, MainSheet::UnitPrice, g.TextMatrix(r, MainSheet::QuotaSource));
      }
      if (Cell(g, r, MainSheet::QuotaNo) < 10000) {
        const std::string_view source = vb::TrimView(g.TextView(r, MainSheet::QuotaSource));
        const bool noLevel = vb::TrimView(g.TextView(r, MainSheet::PartNo)).empty() &&
                             vb::TrimView(g.TextView(r, MainSheet::ItemNo)).empty() &&
                             vb::TrimView(g.TextView(r, MainSheet::SectionNo)).empty();
        if (source == "预算" || source == "补充" || source == "企业" || noLevel) {
          g.SetTextMatrix(r, MainSheet::QuotaQuantity, "");
        }
      }
    }
  } catch (...) {
    // As if the rows before had been emptied.
    if (leaveCostedAmounts) EmptyCostedAmounts(g, 1, r);
    throw;
  }
}

bool Gcxmjs(App& app) {
  quota::QuotaLibraries::Batch batch(app.Libraries());
  // One command: the views catch up once at its end.
  const ui::ViewBatch views(app.host);
  Phase phase = Phase::SetUp;
  try {
    CheckScreeningAndPrices(app);
    CheckFeeRates(app);
    ShowStatus(app, "计算", "计算建安费");
    phase = Phase::FirstPass;
    FirstPass(app, true);
    phase = Phase::Costing;
    CostingPass(app, true);
    phase = Phase::UnitPriceRows;
    EvaluateUnitPriceFormulas(app);
    PriceUnitPriceRows(app);
    phase = Phase::ProjectPasses;
    RunProjectPasses(app);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception& e) {
    ReportFailure(app, phase, e);
    return false;
  }
  // The run is complete, but not every quota row is in its totals: it says which.
  if (const std::string lost = UncostedRowsMessage(app, UncostedQuotaRows(app)); !lost.empty())
    app.host.MsgBox(lost, ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
  return true;
}

void ysdjh_Click(App& app) {
  ui::Quietly([&] {
    Ysdjsx(app);
    app.Frmzhuct().RequestWindow("frmysdj");
  });
}

}  // namespace calc
