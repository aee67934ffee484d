#include "project/calc_fees.h"

#include <exception>
#include <string>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"

namespace calc {

namespace {

struct Range {
  double from, below;
  int entry;
};

// 50063 lies between the installation and the other-works ranges; it is
// taken with the installation quotas before it.
constexpr Range kBudgetRanges[] = {{10000, 20000, 1}, {20000, 30000, 2}, {30000, 40000, 3},
                                   {40000, 50000, 4}, {50000, 50064, 7}, {50064, 60000, 6},
                                   {60000, 70000, 5}, {70000, 80000, 7}, {80000, 110000, 6}};

constexpr Range kEstimateRanges[] = {{310000, 320000, 1}, {320000, 340000, 2}, {340000, 350000, 5},
                                     {350000, 360000, 4}, {360000, 370000, 3}, {370000, 380000, 6},
                                     {380000, 390000, 7}, {390000, 400000, 8}};

template <std::size_t N>
std::optional<int> Lookup(const Range (&ranges)[N], double q) {
  for (const Range& r : ranges) {
    if (q >= r.from && q < r.below) return r.entry;
  }
  return std::nullopt;
}

std::string RateText(double rate) {
  return rate == 0 ? std::string() : NumberText(rate);
}

void AssignRow(App& app, int r) {
  auto& p = app.pub;
  auto& g = app.MainSheet();
  const std::string source = vb::Trim(g.TextView(r, MainSheet::QuotaSource));
  const double q = vb::Val(g.TextView(r, MainSheet::QuotaNo));
  std::optional<int> entry;
  if (source == "预算") entry = BudgetFeeCategory(q);
  if (source == "概算") entry = EstimateFeeCategory(q);
  // A category without a name would leave the row with no category at all.
  if (entry && !vb::Trim(p.FeeCategoryNames[*entry]).empty()) {
    g.SetTextMatrix(r, MainSheet::FeeCategory, p.FeeCategoryNames[*entry]);
  }
  const int c = vb::CInt16(vb::Val(g.TextView(r, MainSheet::FeeCategory)));
  g.SetTextMatrix(r, MainSheet::MeasureRate, RateText(p.FeeRateTable(c, 1)));
  g.SetTextMatrix(r, MainSheet::SiteRate, RateText(p.FeeRateTable(c, 2)));
  g.SetTextMatrix(r, MainSheet::IndirectRate, RateText(p.FeeRateTable(c, 3)));
}

}  // namespace

std::optional<int> BudgetFeeCategory(double quotaNo) {
  return Lookup(kBudgetRanges, quotaNo);
}
std::optional<int> EstimateFeeCategory(double quotaNo) {
  return Lookup(kEstimateRanges, quotaNo);
}

void subzdqf(App& app) {
  auto& p = app.pub;
  auto& g = app.MainSheet();
  const auto answer = app.host.MsgBox(
      "对没有设置项取费(Y),对所有定额按设置分项取费(N)或取消\r\n\r\n取费后请您再检查一次!("
      "补充定额不参加取费)",
      ui::MsgButtons::YesNoCancel, ui::MsgIcon::Information, "问题提示");
  if (answer != ui::MsgAnswer::Yes && answer != ui::MsgAnswer::No) return;
  int last = 0;
  if (p.ProjectSubKind == 88) {
    last = g.Rows() - 1;
  } else if (p.ProjectKind == 1 || p.ProjectKind == 3) {
    last = g.Rows() - 4;
  }
  try {
    for (int r = 1; r <= last; ++r) {
      if (vb::Val(g.TextView(r, MainSheet::QuotaNo)) < 10000) continue;
      if (answer == ui::MsgAnswer::Yes &&
          !vb::Trim(g.TextView(r, MainSheet::FeeCategory)).empty()) {
        continue;
      }
      AssignRow(app, r);
    }
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    // The rows before the failing one keep their new texts, so the project changed.
  }
  p.ProjectModified = 1;
}

}  // namespace calc
