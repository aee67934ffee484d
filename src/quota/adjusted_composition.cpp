#include "quota/adjusted_composition.h"

#include <algorithm>
#include <stdexcept>

#include "common/modpubvar.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace quota::adjust {

namespace {

constexpr const char* kComposeFailed = "在进行定额综合调整计算时出错，请检查后再试试。";

std::string Text(double v) {
  return GridNumberText(v);
}

bool InCodeTables(double code) {
  return code >= 0 && code <= 10010;
}

// A text that is wholly a number (blanks around it allowed).
bool IsNumber(const std::string& s, double& v) {
  const std::string t = vb::Trim(s);
  if (t.empty()) return false;
  size_t i = 0;
  if (t[i] == '-' || t[i] == '+') ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  v = vb::Val(t);
  return true;
}

int CompareCells(const std::string& a, const std::string& b) {
  double x = 0, y = 0;
  if (IsNumber(a, x) && IsNumber(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
  return a < b ? -1 : (a > b ? 1 : 0);
}

CompositionRow* FindRow(std::vector<CompositionRow>& rows, double code) {
  for (auto& r : rows)
    if (vb::Val(r.code) == code) return &r;
  return nullptr;
}

CompositionRow NewRow(double code, const ModPubVar& t) {
  if (!InCodeTables(code)) throw std::out_of_range("code");
  const int c = vb::ToIntegerOrFail<int>(code);
  CompositionRow r;
  r.code = PlainNumberText(c);
  r.name = t.ResourceName[c];
  r.unit = t.ResourceUnit[c];
  r.basePrice = Text(t.ResourceBasePrice[c]);
  return r;
}

bool InRange(int c, int lo, int hi) {
  return c >= lo && c <= hi;
}

void Scale(CompositionRow& r, double f) {
  r.result = Text(vb::Val(r.result) * f);
}

void MoveMixes(std::vector<CompositionRow>& rows, const CompositionSettings& s,
               const ModPubVar& t) {
  for (const auto& m : s.mixes) {
    const double o = vb::Val(m.code), n = vb::Val(m.replacement);
    if (n != 0 && o != 0 && n != o) {
      // Each mix moves only its own amount.
      double saved = 0;
      if (CompositionRow* from = FindRow(rows, o)) {
        saved = vb::Val(from->result);
        from->result.clear();
      }
      const bool same = vb::Val(m.replacementConsumption) == vb::Val(m.consumption);
      const double moved = same ? saved : vb::Val(m.replacementConsumption);
      if (CompositionRow* to = FindRow(rows, n)) {
        to->result = Text(vb::Val(to->result) + moved);
      } else {
        CompositionRow r = NewRow(n, t);
        r.result = Text(moved);
        r.tinted = true;
        rows.push_back(std::move(r));
      }
    }
    if (o == 0) break;
  }
}

void ApplySpecialFactors(std::vector<CompositionRow>& rows, const CompositionSettings& s) {
  const Coefficients& f = s.factors;
  if (f.smoothBlasting == 1) {
    for (auto& r : rows) Scale(r, SmoothBlastingFactor(f.tunnelArea, vb::CInt16(vb::Val(r.code))));
  }
  if (f.ventilation == 1) {
    const double k = VentilationFactor(s.mainQuota, f.tunnelLength);
    for (auto& r : rows) {
      const double c = vb::Val(r.code);
      if (c >= 4070 && c <= 4085) Scale(r, k);
    }
  }
  if (f.remark2 == 1) {
    for (auto& r : rows) {
      const double c = vb::Val(r.code);
      if (c == 1) Scale(r, 1.427);
      if (c >= 1001 && c <= 9999) Scale(r, 1.13);
    }
  }
  if (f.anchor == 1) {
    const double k = vb::Val(f.anchorFactor);
    for (auto& r : rows) {
      const int c = vb::CInt16(vb::Val(r.code));
      if (c == 1 || c == 24 || c == 38 || c == 178 || c == 274 || InRange(c, 930, 940) ||
          c == 1075)
        Scale(r, k);
    }
  }
}

void ApplyCoefficients(std::vector<CompositionRow>& rows, const Coefficients& f,
                       const ModPubVar& t) {
  const double cL = f.labour != 0 ? f.labour : 1;
  const double cM = f.material != 0 ? f.material : 1;
  const double cJ = f.machine != 0 ? f.machine : 1;
  for (auto& r : rows) {
    const double code = vb::Val(r.code);
    if (!InCodeTables(code)) throw std::out_of_range("code");
    const int c = vb::CInt16(code);
    const std::string unit = vb::Trim(t.ResourceUnit[c]);
    if ((unit == "%" || unit == "％") && f.percent != 1) {
      r.result = Text(vb::Val(r.result));
    } else if (InRange(c, 1, 9)) {
      Scale(r, cL);
    } else if (InRange(c, 10, 999)) {
      Scale(r, cM);
    } else if (InRange(c, 1000, 9999)) {
      Scale(r, cJ);
    }
  }
}

}  // namespace

double SmoothBlastingFactor(double area, int code) {
  static constexpr double labour[] = {0.88, 0.9, 0.92, 1};
  static constexpr double others[] = {0.85, 0.86, 0.87, 1};
  if (area <= 0) return 1;
  const int band = area <= 10 ? 0 : area <= 20 ? 1 : area <= 40 ? 2 : 3;
  if (InRange(code, 1, 9)) return labour[band];
  if (InRange(code, 458, 513) || InRange(code, 150, 167) || InRange(code, 3130, 3160))
    return others[band];
  return 1;
}

double VentilationFactor(double q, double length) {
  if (q >= 10000 && q < 20000) {
    static constexpr double f[] = {1, 1.33, 1.5, 1.8, 2, 2.28, 2.5, 2.78, 3};
    for (int i = 0; i < 9; ++i)
      if (length <= 200 + 100 * i) return f[i];
    return vb::Int((length - 600.001) / 400 * 100 + 0.5001) / 100 + 2;
  }
  if (q >= 20000 && q < 30000) {
    static constexpr double f[] = {1,    1.2, 1.33, 1.43, 1.5, 1.67, 1.8, 1.91, 2,
                                   2.15, 2.29, 2.4, 2.5,  2.65, 2.78, 2.9, 3};
    for (int i = 0; i < 17; ++i)
      if (length <= 400 + 100 * i) return f[i];
    return vb::Int((length - 1200.001) / 800 * 100 + 0.5001) / 100 + 2;
  }
  return 1;
}

void SortRows(std::vector<CompositionRow>& rows) {
  auto cells = [](const CompositionRow& r) {
    return std::array<const std::string*, 10>{&r.code,          &r.name,      &r.unit,
                                              &r.basePrice,     &r.quotaQuantity,
                                              &r.adjustment,    &r.result,    &r.aux[0],
                                              &r.aux[1],        &r.aux[2]};
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const CompositionRow& a, const CompositionRow& b) {
    const auto x = cells(a), y = cells(b);
    for (size_t i = 0; i < x.size(); ++i) {
      const int c = CompareCells(*x[i], *y[i]);
      if (c != 0) return c < 0;
    }
    return false;
  });
}

bool AddAuxiliary(std::vector<CompositionRow>& rows, const std::vector<std::string>& fields,
                  int slot, double coefficient, const ModPubVar& t) {
  auto field = [&](size_t n) { return n <= fields.size() ? fields[n - 1] : std::string(); };
  for (size_t i = 2; i <= 200; i += 2) {
    if (i + 1 > 200) return false;  // the quantity would lie beyond the fields read
    const double c = vb::Val(field(i));
    if (c == -1) return true;
    if (!InCodeTables(c)) return false;
    const std::string s = field(i + 1);
    if (CompositionRow* r = FindRow(rows, c)) {
      if (vb::Trim(s).starts_with("(")) {
        r->aux[slot] =
            "(" + vb::Format(vb::Val(s.substr(s.find('(') + 1)) * coefficient, "##0.000") + ")";
      } else {
        r->aux[slot] = Text(vb::Int(vb::Val(s) * coefficient * 10000 + 0.5) / 10000);
      }
    } else {
      CompositionRow added = NewRow(c, t);
      added.aux[slot] = Text(vb::Int(vb::Val(s) * coefficient * 10000 + 0.5) / 10000);
      rows.push_back(std::move(added));
    }
  }
  return false;
}

ComposeOutcome Compose(std::vector<CompositionRow>& rows, const CompositionSettings& s,
                       const ModPubVar& t, const QuotaLookup& lookup) {
  ComposeOutcome out;
  for (int k = 0; k < 3; ++k) {
    const double n = vb::Val(s.aux[k].number);
    if (n > 0 && n < 10000) {
      out.stop = ComposeOutcome::Stop::AuxTooSmall;
      out.slot = k + 1;
      out.message = "不能进行定额组合，辅助定额号" + std::to_string(k + 1) + "应该大于10000";
      return out;
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (AuxInUse(s.aux[k]))
      out.headers[k] = vb::Trim(s.aux[k].number) + "×" + vb::Trim(s.aux[k].coefficient);
  }
  for (auto& r : rows) r.aux = {};
  try {
    for (int k = 0; k < 3; ++k) {
      if (!AuxInUse(s.aux[k])) continue;
      const double n = vb::Val(s.aux[k].number);
      const auto fields = lookup(n);
      if (!fields || fields->empty() || vb::Val((*fields)[0]) != n) {
        out.stop = ComposeOutcome::Stop::AuxMissing;
        out.slot = k + 1;
        out.message = "没有此定额号" + s.aux[k].number + "的编号，请检查后重新输入！";
        return out;
      }
      AddAuxiliary(rows, *fields, k, vb::Val(s.aux[k].coefficient), t);
    }
    for (auto& r : rows) {
      double code = 0;
      if (!IsNumber(r.code, code)) throw std::invalid_argument("code");
      const double q = vb::Val(r.quotaQuantity);
      if (code != 9998) {
        r.result = Text(q + vb::Val(r.aux[0]) + vb::Val(r.aux[1]) + vb::Val(r.aux[2]));
      } else {
        r.result = Text(q);
      }
      if (q == 0) r.tinted = true;
    }
    SortRows(rows);
    for (auto& r : rows)
      if (!vb::Trim(r.adjustment).empty()) r.result = r.adjustment;
    MoveMixes(rows, s, t);
    ApplySpecialFactors(rows, s);
    ApplyCoefficients(rows, s.factors, t);
    SortRows(rows);
  } catch (const std::exception&) {
    out.stop = ComposeOutcome::Stop::Failure;
    out.message = kComposeFailed;
  }
  return out;
}

// ---- mix pick lists ----

const std::array<MixFamily, 11>& MixPickFamilies() {
  static const std::array<MixFamily, 11> families{{
      {"全部混凝土", 560, 900, true},
      {"纯混凝土卵石", 560, 604, false},
      {"掺外加剂砼卵", 605, 649, false},
      {"掺粉煤灰砼卵", 650, 673, false},
      {"碾压砼卵石", 674, 684, false},
      {"泵送砼卵石", 685, 696, true},
      {"纯混凝土碎石", 700, 744, false},
      {"掺外加剂砼碎", 745, 789, false},
      {"掺粉煤灰砼碎", 790, 813, false},
      {"泵送砼碎石", 814, 849, true},
      {"各种砂浆", 850, 900, false},
  }};
  return families;
}

std::string CodeNameText(const ModPubVar& t, int code) {
  return PlainNumberText(t.ResourceExists[code]) + ",  " + vb::Trim(t.ResourceName[code]);
}

std::vector<std::string> MixPickList(const ModPubVar& t, int first, int last) {
  std::vector<std::string> items;
  for (int c = first; c <= last; ++c)
    if (!vb::Trim(t.ResourceName[c]).empty()) items.push_back(CodeNameText(t, c));
  return items;
}

}  // namespace quota::adjust
