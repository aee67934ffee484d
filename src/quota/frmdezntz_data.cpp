#include "quota/frmdezntz_data.h"

#include <algorithm>
#include <cmath>

#include "common/modpubvar.h"
#include "platform/c_number.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "quota/adjustment_encoding.h"
#include "quota/number_text.h"

namespace quota::synth {

namespace {

constexpr int kLastCode = 10010;

double V(std::string_view s) {
  return vb::Val(s);
}

std::string N(double v) {
  return quota::GridNumberText(v);
}

std::string S(double v) {
  return vb::CStr(v);
}

int Code(std::string_view s) {
  const double v = std::floor(V(s) + 0.5);
  return v < -1 || v > kLastCode ? -2 : vb::ToIntegerOrFail<int>(v);
}

std::string Field(const std::vector<std::string>& f, size_t n) {
  return n >= 1 && n <= f.size() ? f[n - 1] : std::string();
}

// Both bracket forms mark a quantity given for reference only.
bool Bracketed(std::string_view text) {
  const std::string t = vb::Trim(text);
  return t.starts_with("(") || t.starts_with("（");
}

// The text after the bracket: "(0.5)" -> "0.5)".
std::string AfterBracket(std::string_view text) {
  return vb::Mid(vb::Trim(text), 2);
}

std::vector<std::string> FirstFields(std::string_view text, size_t most) {
  auto f = adjust::SplitFields(text);
  if (f.size() > most) f.resize(most);
  return f;
}

Row NewRow(int code, const ModPubVar& t) {
  Row r;
  r.code = N(code);
  r.name = t.ResourceName[code];
  r.unit = t.ResourceUnit[code];
  if (t.ResourceBudgetPrice[code] != 0) r.price = N(t.ResourceBudgetPrice[code]);
  return r;
}

Row* FirstOfCode(std::vector<Row>& rows, double code) {
  for (auto& r : rows)
    if (V(r.code) == code) return &r;
  return nullptr;
}

// A combined quota's quantities into column k; false when the line ends badly.
bool Merge(std::vector<Row>& rows, const Fields& f, int k, const ModPubVar& t) {
  for (size_t i = 2; i <= 200; i += 2) {
    // A line without its end mark ends at its last pair.
    if (i > f.size() || vb::Trim(f[i - 1]).empty()) return true;
    const double code = V(f[i - 1]);
    if (code == -1 || code == 0) return true;
    const std::string q = Field(f, i + 1);
    std::string text;
    if (Bracketed(q))
      text = "(" + vb::Format(V(AfterBracket(q)), "##0.000") + ")";
    else
      text = N(vb::Int(V(q) * 10000 + 0.500001) / 10000);
    Row* row = FirstOfCode(rows, code);
    if (!row) {
      const int c = Code(f[i - 1]);
      if (c < 0) return false;
      rows.push_back(NewRow(c, t));
      row = &rows.back();
    }
    row->combined[k] = text;
  }
  return true;
}

bool IsNumber(std::string_view s, double& v) {
  const std::string t = vb::Trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  v = platform::StrtodC(t.c_str(), &end);
  return end && *end == '\0';
}

int CompareCells(const std::string& a, const std::string& b) {
  double x = 0, y = 0;
  if (IsNumber(a, x) && IsNumber(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
  return a < b ? -1 : (a > b ? 1 : 0);
}

void SortRows(std::vector<Row>& rows) {
  auto cells = [](const Row& r) {
    return std::array<const std::string*, 11>{&r.code,        &r.name,        &r.unit,
                                              &r.price,       &r.quota,       &r.changed,
                                              &r.result,      &r.combined[0], &r.combined[1],
                                              &r.combined[2], &r.combined[3]};
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    const auto x = cells(a), y = cells(b);
    for (size_t c = 0; c < x.size(); ++c) {
      const int d = CompareCells(*x[c], *y[c]);
      if (d != 0) return d < 0;
    }
    return false;
  });
}

std::string UnitOf(const ModPubVar& t, int code) {
  return code >= 0 && code <= kLastCode ? vb::Trim(t.ResourceUnit[code]) : std::string();
}

// "C25" from the first "C" or "M" of a text and the number after it.
std::string GradeAfterLetter(std::string_view text, bool& found) {
  const std::u32string chars = vb::ToChars(text);
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == U'C' || chars[i] == U'M') {
      found = true;
      return std::string(1, static_cast<char>(chars[i])) +
             S(V(vb::FromChars(chars.substr(i + 1))));
    }
  }
  found = false;
  return {};
}

}  // namespace

// ---- the option line ----

Offer ReadOffer(std::string& codePart, std::string& optionPart) {
  Offer offer;
  auto codes = FirstFields(codePart, 20);
  if (V(Field(codes, 2)) == 0) {
    std::swap(codePart, optionPart);
    codes = FirstFields(codePart, 20);
  }
  if (V(Field(codes, 2)) > 0) {
    for (size_t i = 2; i <= 20 && i <= codes.size(); ++i) {
      const double v = V(codes[i - 1]);
      if (v == 0) break;
      // A code no int holds names no resource, as an out-of-range one.
      offer.codes.push_back(vb::ToIntegerOr<int>(std::floor(v + 0.5), -2));
    }
  }
  if (!vb::Trim(optionPart).empty()) {
    const auto options = FirstFields(optionPart, 20);
    for (size_t i = 2; i <= 10 && i <= options.size(); ++i) {
      const std::string o = vb::Trim(options[i - 1]);
      if (o.empty()) break;
      offer.options.push_back(o);
    }
  }
  return offer;
}

Role RoleOf(int code) {
  if (code == 173 || (code >= 304 && code <= 306)) return Role::Mortar;
  if (code >= 301 && code <= 303) return Role::Concrete;
  if (code == 276) return Role::Mixing;
  if (code == 277) return Role::Transport;
  return Role::Alternative;
}

int PreselectedFeeCategory(double n) {
  struct Band {
    double from, to;
    int category;
  };
  // 50063 has no category of its own.
  static const Band bands[] = {{10000, 20000, 1}, {20000, 30000, 2}, {30000, 40000, 3},
                               {40000, 50000, 4}, {50000, 50063, 7}, {50064, 60000, 6},
                               {60000, 70000, 5}, {70000, 80000, 7}, {80000, 110000, 6}};
  if (n <= 10000) return 0;
  for (const auto& b : bands)
    if (n >= b.from && n < b.to) return b.category;
  return 0;
}

std::vector<std::pair<std::string, double>> SplitCoefficientText(std::string_view text) {
  std::vector<std::pair<std::string, double>> pairs;
  const std::u32string s = vb::ToChars(text);
  for (size_t j = 0; j < s.size() && pairs.size() < 10; ++j) {
    if (s[j] != U'×' && s[j] != U'*') continue;
    if (j + 1 == s.size()) continue;
    if (j < 2) break;  // no name before it
    // The whole number: "1.125" is 1.125.
    pairs.emplace_back(vb::FromChars(s.substr(j - 2, 2)), V(vb::FromChars(s.substr(j + 1))));
  }
  return pairs;
}

// ---- the composition grid ----

std::vector<Row> RowsOfDataLine(const Fields& f, const ModPubVar& t) {
  std::vector<Row> rows;
  for (size_t i = 2; i <= 200 && i <= f.size(); i += 2) {
    const int code = Code(f[i - 1]);
    if (code <= 0) break;
    Row r = NewRow(code, t);
    const std::string q = Field(f, i + 1);
    r.quota = Bracketed(q) ? vb::Trim(q) : N(V(q));
    r.result = N(V(q));
    rows.push_back(std::move(r));
  }
  return rows;
}

Recomputed Recompute(std::vector<Row>& rows, const Choices& ch, const ModPubVar& t,
                     const Lookup& lookup) {
  Recomputed out;
  for (auto& r : rows) {
    r.result = r.quota;
    r.combined = {};
  }
  for (int k = 0; k < 4; ++k) {
    const double n = V(ch.combined[k]);
    if (n <= 10000) continue;
    out.headers[k] = S(n);
    const auto fields = lookup(n);
    if (!fields || fields->empty() || V(fields->front()) != n) {
      out.stopped = true;
      out.message = "没有此定额号" + S(n) + "的编号，请检查后重新输入！";
      return out;
    }
    if (!Merge(rows, *fields, k, t)) return out;
  }

  const bool mixingGone = V(ch.combined[0]) >= 10000 || V(ch.combined[2]) >= 10000;
  const bool transportGone = V(ch.combined[1]) >= 10000 || V(ch.combined[3]) >= 10000;
  for (auto& r : rows) {
    const double c = V(r.code);
    if (c != 9998) {
      if (ch.combine) {
        const double total = V(r.quota) + V(r.combined[0]) + V(r.combined[1]) +
                             V(r.combined[2]) + V(r.combined[3]);
        r.result = N(total);
        r.changed = V(r.quota) - total != 0 ? r.result : std::string();
      } else {
        r.changed.clear();
        if (V(r.quota) == 0) r.result.clear();
      }
    }
    if ((mixingGone && c == 276) || (transportGone && c == 277)) {
      r.changed = "0";
      r.result.clear();
    }
    if (V(r.quota) == 0) r.tinted = true;
  }

  SortRows(rows);

  for (auto& r : rows) {
    if (!vb::Trim(r.changed).empty()) r.result = r.changed;
    if (V(r.code) == V(ch.mix)) out.mixQuantity = V(r.quota);
  }

  const double c1 = V(ch.mix), c2 = V(ch.newMix);
  if (c1 > 0 && c2 > 0 && c1 != c2) {
    double q = 0;
    if (Row* old = FirstOfCode(rows, c1)) {
      q = V(old->quota);
      old->result.clear();
    }
    Row* mix = FirstOfCode(rows, c2);
    const int code = Code(S(c2));
    if (!mix && code >= 0) {
      rows.push_back(NewRow(code, t));
      mix = &rows.back();
    }
    if (mix) mix->result = N(q);
  }

  if (const double a = V(ch.alternative); a > 0) {
    for (const auto& item : ch.alternatives) {
      if (V(item) == a) continue;
      if (Row* r = FirstOfCode(rows, V(item))) {
        if (!Bracketed(r->quota)) r->changed = "0";
        r->result.clear();
      }
    }
    if (Row* r = FirstOfCode(rows, a)) {
      if (Bracketed(r->quota)) {
        r->changed = N(V(vb::Mid(AfterBracket(r->quota), 1, 10)));
        r->result = r->changed;
      } else {
        r->result = r->quota;
      }
    }
  }

  if (!vb::Trim(ch.option).empty()) {
    for (const auto& [name, value] : SplitCoefficientText(ch.option)) {
      if (vb::Trim(name).empty()) break;
      if (name == "人工") out.labour = value;
      if (name == "材料") out.material = value;
      if (name == "机械") out.machine = value;
      if (name == "定额") out.labour = out.material = out.machine = value;
    }
  }

  if (out.labour != 0 || out.material != 0 || out.machine != 0) {
    for (auto& r : rows) {
      const double q = V(r.result);
      const int c = Code(r.code);
      const std::string unit = UnitOf(t, c);
      if ((unit == "%" || unit == "％") && !ch.percent)
        r.result = N(q);
      else if (c >= 1 && c < 10)
        r.result = N(out.labour * q);
      else if (c >= 10 && c < 1000)
        r.result = N(out.material * q);
      else if (c >= 1000 && c <= 9999)
        r.result = N(out.machine * q);
    }
  }
  return out;
}

const std::array<adjust::MixFamily, 11>& MixFamilies() {
  static const std::array<adjust::MixFamily, 11> families = [] {
    auto f = adjust::MixPickFamilies();
    for (auto& m : f) {
      if (m.first == 674) m.caption = "碾压混凝土";
      if (m.first == 814) m.last = 825;
    }
    return f;
  }();
  return families;
}

// ---- 确定 ----

std::string MixFormula(double mixTotal, double mainRowId, double mainQuotaQuantity) {
  return S(mixTotal) + "*[" + S(mainRowId) + ",6]/" + S(mainQuotaQuantity) + ": 2位";
}

Synthesized Synthesize(const Entry& e, const Choices& ch, const Recomputed& rc,
                       const std::vector<Row>& rows, const ModPubVar& t) {
  Synthesized out;
  double labour = rc.labour, material = rc.material, machine = rc.machine;
  auto counts = [](double k) { return k != 0 && k != 1; };
  bool adjusted = counts(labour) || counts(material) || counts(machine) || V(ch.newMix) > 0 ||
                  V(ch.alternative) > 0;
  for (const auto& c : ch.combined) adjusted = adjusted || V(c) > 0;
  out.adjusted = adjusted;

  const double c1 = V(ch.mix), c2 = V(ch.newMix);
  std::vector<adjust::MixEntry> unchanged;
  double placeholder[2] = {0, 0};  // 276, 277
  for (const auto& r : rows) {
    const double code = V(r.code), q4 = V(r.quota);
    if ((code == 173 || (code >= 301 && code <= 306)) && code != c1)
      unchanged.push_back({code, q4, code, q4});
    // The quota's own concrete counts while it is kept.
    if ((code >= 560 && code <= 849) || (code >= 301 && code <= 303)) out.mixTotal += V(r.result);
    if (code == 276) placeholder[0] = q4;
    if (code == 277) placeholder[1] = q4;
  }

  std::string combination, gradeSuffix;
  if (c1 > 0) {
    adjust::Combination comb;
    const double to = c2 > 0 ? c2 : c1;
    comb.mixes.push_back({c1, rc.mixQuantity, to, rc.mixQuantity});
    comb.mixes.insert(comb.mixes.end(), unchanged.begin(), unchanged.end());
    combination = adjust::EncodeCombination(comb);
    if (c2 > 0) {
      bool found = false;
      const std::string grade = GradeAfterLetter(vb::Trim(ch.newMix), found);
      if (found) gradeSuffix = " ~" + grade;
    }
  }

  std::string summary;
  std::vector<adjust::DataPair> pairs;
  std::vector<adjust::QuantityAdjustment> changes;
  if (adjusted) {
    summary = "量";
    bool open = false;
    for (const auto& r : rows) {
      const double code = V(r.code);
      if (code <= 0 || code >= 10000) continue;
      if (Bracketed(r.quota) || V(r.result) != 0 || V(r.quota) != 0)
        pairs.push_back({vb::ToIntegerOrFail<int>(code), r.result});
      if (!vb::Trim(r.changed).empty()) {
        changes.push_back({vb::ToIntegerOrFail<int>(code), r.changed});
        if (!open) {
          summary += "[";
          open = true;
        }
        summary += S(code) + ":" + vb::Trim(r.quota) + "→" + vb::Format(V(r.changed), "0.000") + " ";
      }
    }
    if (open) summary = vb::Trim(summary) + "]";
  }
  if (adjusted && c2 > 0 && c1 >= 0 && c1 != c2) {
    summary += ",配[";
    if (c1 == 173 || (c1 >= 304 && c1 <= 306)) summary += "砂浆";
    if (c1 >= 301 && c1 <= 303) summary += "砼";
    bool found = false;
    if (c1 >= 560 && c1 <= 900) {
      const std::string g = GradeAfterLetter(vb::Trim(t.ResourceName[vb::ToIntegerOrFail<int>(c1)]), found);
      if (found) summary += g + " ";
    }
    if (c2 >= 560 && c2 <= 900) {
      const std::string g = GradeAfterLetter(vb::Trim(t.ResourceName[vb::ToIntegerOrFail<int>(c2)]), found);
      if (found) summary += "→" + g + " ";
    }
    summary = vb::Trim(summary) + "]";
  }
  const std::string coefficients = adjust::EncodeSynthesizerCoefficients(
      labour, material, machine, ch.percent ? 1 : 0, changes);
  if (labour == 1) labour = 0;
  if (material == 1) material = 0;
  if (machine == 1) machine = 0;
  if (adjusted) {
    if (counts(labour)) summary += ",工×" + S(labour);
    if (counts(material)) summary += ",料×" + S(material);
    if (counts(machine)) summary += ",机×" + S(machine);
  }

  const double work = V(e.workQuantity);
  const double fee = V(e.feeCategory);
  const int category = vb::ToIntegerOr<int>(std::floor(fee + 0.5), -1);
  auto feeCells = [&](Cells& cells, bool rates) {
    if (fee <= 0) return;
    cells.emplace_back(7, vb::Trim(e.feeCategory));
    if (rates && category >= 0 && category <= 35)
      for (int i = 1; i <= 3; ++i) cells.emplace_back(11 + i, N(t.FeeRateTable(category, i)));
  };

  Cells& m = out.main;
  m.emplace_back(3, t.QuotaNameIndent + vb::Trim(e.name) + gradeSuffix);
  m.emplace_back(4, N(V(e.number)));
  m.emplace_back(5, vb::Trim(e.unit));
  if (work != 0) m.emplace_back(6, N(work));
  m.emplace_back(11, "预算");
  feeCells(m, true);
  m.emplace_back(18, N(V(e.quotaQuantity)));
  m.emplace_back(10, adjusted ? "2" : "");
  m.emplace_back(19, adjusted ? summary : "");
  m.emplace_back(21, adjusted ? coefficients : "");
  m.emplace_back(22, adjusted ? combination : "");
  m.emplace_back(23, adjusted ? adjust::EncodeAdjustedData(pairs) : "");
  m.emplace_back(24, "");

  if (!ch.combine) {
    for (int k = 0; k < 4; ++k) {
      if (V(ch.combined[k]) <= 10000) continue;
      const auto f = FirstFields(vb::Trim(ch.combined[k]), 4);
      ExtraRow x;
      Cells& c = x.cells;
      c.emplace_back(4, N(V(Field(f, 1))));
      c.emplace_back(3, t.QuotaNameIndent + vb::Trim(Field(f, 2)));
      c.emplace_back(18, N(V(Field(f, 3))));
      c.emplace_back(5, vb::Trim(Field(f, 4)));
      if (work != 0) {
        // Mixing rows scale by the quota's mixing quantity, transport rows by its transport.
        const double ph = placeholder[k % 2], per = V(Field(f, 3));
        c.emplace_back(6, N(ph != 0 && per != 0 ? work * ph / per : work));
        x.quantityGiven = true;
      }
      c.emplace_back(11, "预算");
      feeCells(c, false);
      for (int col : {22, 23, 24}) c.emplace_back(col, "");
      out.extras.push_back(std::move(x));
    }
  }
  return out;
}

}  // namespace quota::synth
