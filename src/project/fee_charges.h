#pragma once
// What the costing of a quota row charged for each fee, as the reports print
// it: the amount, the rate and the base the fee was taken on, and whether
// the row's total holds it. A formula of the project's own may charge a fee
// that its total leaves out, or take a base that holds one; an installation
// row takes part of 措施费 on its labour. A report that prints a base and a
// rate prints these, so that base times rate is the amount it shows.

#include <array>

#include "project/calc_row.h"

class App;
struct ModPubVar;

namespace calc {

struct ChargePart {
  double rate = 0;  // percent
  double base = 0, amount = 0;
  bool onLabour = false;  // the base is the row's 人工费
};

struct Charge {
  double amount = 0;  // as the costing left it
  // One part, or two where the fee is charged on two bases at two rates.
  std::array<ChargePart, 2> part{};
  int parts = 0;
  bool inTotal = true;
};

struct RowCharges {
  Charge measures, site, indirect, added, profit, tax;
  // The part of 措施费's rate charged on 人工费 (an installation row's
  // 临时设施费), whether or not it came to anything.
  double measuresOnLabourRate = 0;
  // 直接费 as the total takes it: direct works and the fees of the two above
  // that it holds.
  double direct = 0;
  double unpriced = 0;  // unpriced installation materials, in total and tax base
  double stage = 0;     // what the stage factor adds to the total
};

// The quantity the costing takes for a row of quantity q: a row of
// quantity 0 is costed at a tiny one, so that its unit price stands.
double CostedQuantity(double q);

// Whether a row of fee category `category` is charged 施工技术装备费, 利润
// and 税金 (installation rows always are).
bool FeesCharged(const ModPubVar& p, double category);

// The factor the costing multiplies a row's total by for the project's
// stage (概算, 估算): the stage factor under the standard fee method, 1 under
// a formula of the project's own, which charges none.
double ChargedStageFactor(const ModPubVar& p);

// The charges of the row that Gcjafjs costed last, with `in` and `category`
// (the row's fee category) as it read them.
RowCharges ChargesOf(const ModPubVar& p, const RowInputs& in, double category);
// The same for sheet row r, costed last: its kind and category from the sheet.
RowCharges ChargesOfRow(App& app, int r);

}  // namespace calc
