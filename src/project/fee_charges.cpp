#include "project/fee_charges.h"

#include "common/app.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace calc {

namespace {

// The fee `amount`, charged at `rate` percent on `base`.
Charge One(double amount, double rate, double base, bool inTotal = true, bool onLabour = false) {
  Charge c;
  c.amount = amount;
  c.inTotal = inTotal;
  if (amount == 0) return c;  // not charged: no rate to show
  c.part[0] = {rate, base, amount, onLabour};
  c.parts = 1;
  return c;
}

RowCharges DefaultCharges(const ModPubVar& p, const RowInputs& in, double category) {
  const double D = p.RowCostQuotaBase, L = p.RowCostLabour;
  const auto& r = p.RowFeeRates;
  const bool install = in.kind != InstallKind::Ordinary;
  const bool unpriced = in.kind == InstallKind::Unpriced;
  const double t = unpriced ? in.t : 0;
  RowCharges c;
  if (install && !unpriced) {
    // Part of the rate on the direct works, the installation's part on labour.
    c.measures.amount = p.RowCostMeasures;
    c.measuresOnLabourRate = in.m7;
    for (const ChargePart& part : {ChargePart{r[1] - in.m7, D, (r[1] - in.m7) * D / 100},
                                   ChargePart{in.m7, L, L * in.m7 / 100, true}})
      if (part.amount != 0) c.measures.part[c.measures.parts++] = part;
  } else {
    c.measures = One(p.RowCostMeasures, r[1], D);
  }
  c.site = One(p.RowCostSiteExpenses, r[2], install ? L : D, true, install);
  c.indirect = One(p.RowCostIndirect, r[3], install ? L : p.RowCostQuotaDirect, true, install);
  const double onDirect = p.RowCostIndirect + p.RowCostQuotaDirect;
  if (install || FeesCharged(p, category)) {
    c.added = One(p.RowCostAddedFee, r[4], onDirect);
    c.profit = One(p.RowCostProfit, r[5], onDirect);
    c.tax = One(p.RowCostTax, r[6], p.RowCostIndirect + p.RowCostDirectTotal + p.RowCostProfit + t);
  }
  c.direct = p.RowCostDirectTotal;
  c.unpriced = t;
  c.stage = p.RowCostTotal - (p.RowCostIndirect + p.RowCostDirectTotal + p.RowCostAddedFee +
                              p.RowCostProfit + t + p.RowCostTax);
  return c;
}

// The custom formula: each base as its switch chooses it (l1 = l2 = the
// direct works; l5 and l6 the two 直接费 it may build).
RowCharges CustomCharges(const ModPubVar& p, double category) {
  const auto& r = p.RowFeeRates;
  const auto& e = p.CustomFeeBases;
  const double l1 = p.RowCostQuotaBase, l3 = p.RowCostMeasures, l4 = p.RowCostSiteExpenses;
  const double l5 = p.RowCostQuotaDirect, l6 = p.RowCostDirectTotal, l7 = p.RowCostIndirect;
  const double l8 = p.RowCostAddedFee, l9 = p.RowCostProfit;
  // Which 直接费 the total takes, and whether it holds 措施费 and 现场经费.
  const bool totalOnL6 = e[11] == 2 || e[11] == 4;
  const bool total = e[11] >= 1 && e[11] <= 4;
  const int direct = totalOnL6 ? e[6] : e[5];
  RowCharges c;
  c.measures = One(l3, r[1], l1, total && (direct == 2 || direct == 4));
  c.site = One(l4, r[2], e[4] >= 4 ? l1 + l3 : l1, total && (direct == 3 || direct == 4));
  c.indirect = One(l7, r[3], e[7] == 2 ? l5 : l6, total);
  if (FeesCharged(p, category)) {
    c.added = One(l8, r[4], (e[8] == 2 ? l5 : l6) + l7, total && e[11] >= 3);
    c.profit = One(l9, r[5], (e[9] == 2 ? l5 : l6) + l7, total);
    const bool onL5 = e[10] == 2 || e[10] == 4 || e[10] == 6;
    const bool withAdded = e[10] == 2 || e[10] == 3 || e[10] >= 6;
    const bool withProfit = e[10] >= 4;
    c.tax = One(p.RowCostTax, r[6],
                (onL5 ? l5 : l6) + l7 + (withAdded ? l8 : 0) + (withProfit ? l9 : 0), total);
  }
  c.direct = total ? (totalOnL6 ? l6 : l5) : 0;
  return c;
}

}  // namespace

double ChargedStageFactor(const ModPubVar& p) {
  return p.FeeMethod == 0 ? p.QuotaStageFactor : 1;
}

RowCharges ChargesOf(const ModPubVar& p, const RowInputs& in, double category) {
  if (p.FeeMethod == 8) return CustomCharges(p, category);
  if (p.FeeMethod == 0) return DefaultCharges(p, in, category);
  return {};
}

RowCharges ChargesOfRow(App& app, int r) {
  const RowInputs in = ReadInstallKind(app, r);
  return ChargesOf(app.pub, in, vb::Val(app.MainSheet().TextView(r, MainSheet::FeeCategory)));
}

}  // namespace calc
