#include "report/share_out.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/to_integer.h"

namespace report {

namespace {

// Rounded halves away from zero; a figure beyond any count of grains (read
// from a damaged file) counts none rather than overflowing.
int64_t Whole(double v) {
  return vb::RoundToInteger<int64_t>(v).value_or(0);
}

// The figures are money: a share of whole units compares what each line
// leaves in whole cents; a share of cents, in hundredths of a cent.
struct Grain {
  int64_t perYuan;  // grains a yuan
  int64_t unit;     // grains a unit
  explicit Grain(double unitYuan)
      : perYuan(unitYuan >= 1 ? 100 : std::max<int64_t>(100, Whole(100 / unitYuan))),
        unit(std::max<int64_t>(1, Whole(unitYuan * static_cast<double>(perYuan)))) {}
  int64_t Of(double yuan) const { return Whole(yuan * static_cast<double>(perYuan)); }
  // Divided, not multiplied by a fraction: 12345 / 100 is the double of 123.45.
  double Yuan(int64_t units) const {
    return static_cast<double>(units * unit) / static_cast<double>(perYuan);
  }
};

// Rounded down to whole units and what that leaves, in grains.
struct Split {
  int64_t units, rest;
};
Split Floor(int64_t grains, int64_t unit) {
  int64_t q = grains / unit, r = grains % unit;
  if (r < 0) {
    q -= 1;
    r += unit;
  }
  return {q, r};
}

int64_t Rounded(int64_t grains, int64_t unit) {
  const Split s = Floor(grains, unit);
  return s.units + (2 * s.rest >= unit ? 1 : 0);
}

}  // namespace

double RoundToUnit(double exact, double unit) {
  const Grain g(unit);
  return g.Yuan(Rounded(g.Of(exact), g.unit));
}

std::vector<double> ShareOut(std::span<const double> exact, double total, double unit) {
  const Grain g(unit);
  const size_t n = exact.size();
  std::vector<Split> split(n);
  int64_t floors = 0;
  for (size_t k = 0; k < n; ++k) {
    split[k] = Floor(g.Of(exact[k]), g.unit);
    floors += split[k].units;
  }
  std::vector<double> out(n);
  const int64_t left = Rounded(g.Of(total), g.unit) - floors;
  if (left < 0 || left > static_cast<int64_t>(n)) {
    for (size_t k = 0; k < n; ++k) out[k] = RoundToUnit(exact[k], unit);
    return out;
  }
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return split[a].rest > split[b].rest; });
  for (size_t i = 0; i < n; ++i) {
    const size_t k = order[i];
    out[k] = g.Yuan(split[k].units + (static_cast<int64_t>(i) < left ? 1 : 0));
  }
  return out;
}

}  // namespace report
