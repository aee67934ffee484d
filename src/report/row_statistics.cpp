#include "report/row_statistics.h"

#include "platform/to_integer.h"
#include "platform/vb.h"

namespace report {

void RowResourceQuantities::Clear() {
  for (int code : codes_) {
    slots_[code] = 0;
    filled_[code] = false;
  }
  codes_.clear();
}

void RowResourceQuantities::Add(int code, double value) {
  if (code < 1 || code > 10000) return;
  slots_[code] += value;
  if (!filled_[code]) {
    filled_[code] = true;
    codes_.push_back(code);
  }
}

namespace {

// Fields 1 to 199 of a comma list ("," or "，"), the last one running to the
// end of the line; field 200 stays empty, as the line splitter leaves it.
std::vector<std::string> Fields200(const std::string& line) {
  static const std::string kWide = "，";
  std::vector<std::string> f(201);
  int slot = 1;
  size_t start = 0;
  // The next wide comma is looked for again only once it is passed: most
  // lines have none, and a search to the end for every field would cost a
  // long line its length over again.
  size_t b = line.find(kWide);
  while (slot <= 199) {
    if (b != std::string::npos && b < start) b = line.find(kWide, start);
    size_t a = line.find(',', start);
    size_t at = std::min(a, b);
    if (at == std::string::npos || slot == 199) {
      f[slot] = line.substr(start);
      break;
    }
    f[slot++] = line.substr(start, at - start);
    start = at + (at == a ? 1 : kWide.size());
  }
  return f;
}

}  // namespace

void TallyRow(const RowTallyInputs& in, RowResourceQuantities& out) {
  out.Clear();
  const double qty = vb::Val(in.quantity);
  double qq = vb::Val(in.quotaQuantity);
  if (qq == 0) qq = 100;  // as the costing counts it
  const std::vector<std::string> f = Fields200(in.quotaData);
  const int first = vb::Val(in.adjustState) > 0 ? 1 : 2;
  auto price = [&](int c) { return in.basePrice ? in.basePrice(c) : 0.0; };
  const double lab = in.labourMultiplier, mat = in.materialMultiplier, mach = in.machineMultiplier;
  double base = 0;
  for (int i = first; i + 1 <= 200; i += 2) {
    const double cv = vb::Val(f[i]);
    const double v = vb::Val(f[i + 1]);
    if (cv == -1) return;
    const int c = vb::ToIntegerOr<int>(cv, 0);
    if (cv != c) continue;  // not a whole code: no code at all
    if (c >= 1 && c <= 9) {
      out.Add(c, qty * (v * lab * in.labourFactor) / qq);
      base += qty * (v * price(c) * lab * in.labourFactor) / qq;
    } else if (c > 9 && c < 1000) {
      out.Add(c, qty * (v * mat) / qq);
      base += qty * (v * price(c) * mat) / qq;
    } else if (c >= 1000 && c < 9998) {
      out.Add(c, qty * (v * mach * in.machineFactor) / qq);
      base += qty * (v * price(c) * mach * in.machineFactor) / qq;
    } else if (c == 9998) {
      out.Add(c, qty * v / qq);
    } else if (c == 9999) {
      if (lab == 1 && mat == 1 && mach == 1)
        out.Add(9999, qty * v / qq);
      else
        out.Add(9999, vb::Int(base * 100 + 0.50001) / 100);
      return;
    }
  }
}

}  // namespace report
