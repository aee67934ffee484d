#include "quota/adjustment_encoding.h"

#include <cstddef>

#include "platform/vb.h"
#include "quota/number_text.h"

namespace quota::adjust {

namespace {

constexpr int kCoefficientMarker = 19994;
constexpr int kMixMarker = 19998;
constexpr int kMaxFields = 200;  // what the readers' splitters see

double FieldValue(const std::vector<std::string>& f, size_t n) {
  return n >= 1 && n <= f.size() ? vb::Val(f[n - 1]) : 0.0;
}

std::string FieldText(const std::vector<std::string>& f, size_t n) {
  return n >= 1 && n <= f.size() ? f[n - 1] : std::string();
}

bool HasField(const std::vector<std::string>& f, size_t n) {
  return n >= 1 && n <= f.size();
}

int Whole(double v) {
  return static_cast<int>(vb::CInt16(v));
}

void Join(std::string& out, const std::string& item) {
  if (!out.empty()) out += ",";
  out += item;
}

bool StartsWithDigit(std::string_view s) {
  return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

// Byte offset of the first "C" or "M" followed by a digit; npos when none.
size_t GradeLetter(std::string_view s) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if ((s[i] == 'C' || s[i] == 'M') && StartsWithDigit(s.substr(i + 1))) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::string PlainNumberText(double v) {
  return vb::CStr(v);
}

std::string BlankLedNumberText(double v) {
  return vb::Str(v);
}

std::string GridNumberText(double v) {
  return quota::GridNumberText(v);
}

std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  if (text.empty()) return fields;
  std::string current;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ',') {
      fields.push_back(current);
      current.clear();
      ++i;
    } else if (text.substr(i, 3) == "，") {
      fields.push_back(current);
      current.clear();
      i += 3;
    } else {
      current += text[i++];
    }
  }
  fields.push_back(current);
  return fields;
}

// ---- column 21 ----

std::string EncodeCoefficients(const Coefficients& c) {
  std::string s = PlainNumberText(c.labour) + "," + PlainNumberText(c.material) + "," +
                  PlainNumberText(c.machine) + "," + BlankLedNumberText(c.percent) + "," +
                  BlankLedNumberText(c.remark2) + "," + BlankLedNumberText(c.ventilation) + "," +
                  BlankLedNumberText(c.smoothBlasting) + "," + PlainNumberText(c.tunnelLength) +
                  "," + PlainNumberText(c.tunnelArea) + "," + BlankLedNumberText(c.anchor) + "," +
                  vb::Trim(c.anchorFactor) + ",0,0,0," + std::to_string(kCoefficientMarker) + ",";
  std::string pairs;
  for (const auto& a : c.adjustments) Join(pairs, PlainNumberText(a.code) + "," + a.text);
  return s + pairs;
}

std::string EncodeSynthesizerCoefficients(double labour, double material, double machine,
                                          int percent,
                                          const std::vector<QuantityAdjustment>& changes) {
  auto factor = [](double k) { return PlainNumberText(k == 1 ? 0 : k); };
  std::string s = factor(labour) + "," + factor(material) + "," + factor(machine) + " ," +
                  BlankLedNumberText(percent) + " ,0 ,0 ,0 ,0 ,0 ,0 ,0 ,0,0,0," +
                  std::to_string(kCoefficientMarker) + ",";
  std::string pairs;
  for (const auto& a : changes) Join(pairs, PlainNumberText(a.code) + "," + a.text);
  return s + pairs;
}

Coefficients DecodeCoefficients(std::string_view cell) {
  Coefficients c;
  const auto f = SplitFields(vb::Trim(cell));
  auto positive = [&](size_t n) { return FieldValue(f, n) > 0 ? FieldValue(f, n) : 0.0; };
  auto flag = [&](size_t n) { return FieldValue(f, n) > 0 ? Whole(FieldValue(f, n)) : 0; };
  c.labour = positive(1);
  c.material = positive(2);
  c.machine = positive(3);
  c.percent = flag(4);
  c.remark2 = flag(5);
  c.ventilation = flag(6);
  c.smoothBlasting = flag(7);
  c.tunnelLength = positive(8);
  c.tunnelArea = positive(9);
  c.anchor = flag(10);
  if (c.anchor > 0) c.anchorFactor = vb::Trim(FieldText(f, 11));
  if (FieldValue(f, 15) != kCoefficientMarker) return c;
  for (size_t i = 16; i < kMaxFields && HasField(f, i); i += 2) {
    const double code = FieldValue(f, i);
    if (code == 0) break;
    if (code > 0 && code < 10000)
      c.adjustments.push_back({Whole(code), GridNumberText(FieldValue(f, i + 1))});
  }
  return c;
}

// ---- column 22 ----

bool AuxInUse(const AuxSlot& slot) {
  return vb::Val(slot.number) > 10000;
}

std::string EncodeCombination(const Combination& c) {
  std::string s;
  if (AuxInUse(c.aux[0]) || AuxInUse(c.aux[1]) || AuxInUse(c.aux[2])) {
    s = c.aux[0].number + "," + c.aux[0].coefficient + "," + c.aux[1].number + "," +
        c.aux[1].coefficient + "," + c.aux[2].number + "," + c.aux[2].coefficient;
  }
  if (c.mixes.empty()) return s;
  std::string entries;
  for (const auto& m : c.mixes) {
    Join(entries, PlainNumberText(m.code) + "," + PlainNumberText(m.consumption) + "," +
                      PlainNumberText(m.replacement) + "," +
                      PlainNumberText(m.replacementConsumption));
  }
  const std::string marker = std::to_string(kMixMarker);
  if (!vb::Trim(s).empty()) return s + ",0,0,0,0,0," + marker + "," + entries;
  return "0,0,0,0,0,0,0,0,0,0,0," + marker + "," + entries;
}

Combination DecodeCombination(std::string_view cell) {
  Combination c;
  const auto f = SplitFields(vb::Trim(cell));
  for (size_t k = 0; k < 3; ++k) {
    const double n = FieldValue(f, 2 * k + 1);
    if (n > 10000) {
      c.aux[k].number = PlainNumberText(n);
      c.aux[k].coefficient = PlainNumberText(FieldValue(f, 2 * k + 2));
    }
  }
  if (FieldValue(f, 12) != kMixMarker) return c;
  for (size_t i = 13; HasField(f, i); i += 4) {
    const double code = FieldValue(f, i);
    if (code == 0) break;
    if (code < 0 || code > 900) continue;
    c.mixes.push_back({code, FieldValue(f, i + 1), FieldValue(f, i + 2), FieldValue(f, i + 3)});
  }
  return c;
}

// ---- column 23 ----

std::string EncodeAdjustedData(const std::vector<DataPair>& pairs) {
  std::string s;
  for (const auto& p : pairs) Join(s, PlainNumberText(p.code) + "," + p.quantity);
  Join(s, "-1");
  return s;
}

std::string EncodeLibraryData(double quotaNumber, const std::vector<DataPair>& pairs) {
  std::string s = PlainNumberText(quotaNumber);
  for (const auto& p : pairs) Join(s, PlainNumberText(p.code) + "," + p.quantity);
  Join(s, "-1");
  return s;
}

std::vector<DataPair> DecodeData(std::string_view cell, bool adjusted) {
  std::vector<DataPair> pairs;
  const std::string t = vb::Trim(cell);
  if (t.empty() || t == "|") return pairs;
  const auto f = SplitFields(t);
  for (size_t i = adjusted ? 1 : 2; i < kMaxFields && HasField(f, i); i += 2) {
    const double code = FieldValue(f, i);
    if (code < 0) break;
    pairs.push_back({Whole(code), FieldText(f, i + 1)});
  }
  return pairs;
}

// ---- column 24 ----

std::string EncodePrices(const std::vector<PriceOverride>& prices) {
  std::string s;
  for (const auto& p : prices) {
    if (p.code < 1 || p.code > 9998 || p.price == 0) continue;
    Join(s, PlainNumberText(p.code) + "," + BlankLedNumberText(p.price));
  }
  return s;
}

std::vector<PriceOverride> DecodePrices(std::string_view cell) {
  std::vector<PriceOverride> prices;
  const auto f = SplitFields(vb::Trim(cell));
  for (size_t i = 1; i < kMaxFields && HasField(f, i); i += 2) {
    const double code = FieldValue(f, i);
    if (code == 0) {
      if (!prices.empty()) break;
      continue;
    }
    prices.push_back({Whole(code), FieldValue(f, i + 1)});
  }
  return prices;
}

// ---- column 26 ----

std::string EncodeFeeSwitches(const FeeSwitches& fs) {
  if (!fs.set) return {};
  std::string s = "222";
  for (int v : fs.on) s += "," + PlainNumberText(v);
  for (double r : fs.rates) s += "," + PlainNumberText(r);
  return s;
}

FeeSwitches DecodeFeeSwitches(std::string_view cell) {
  FeeSwitches fs;
  const auto f = SplitFields(vb::Trim(cell));
  if (FieldValue(f, 1) != 222) return fs;
  fs.set = true;
  for (size_t k = 0; k < 6; ++k) {
    fs.on[k] = Whole(FieldValue(f, k + 2));
    fs.rates[k] = FieldValue(f, k + 8);
  }
  return fs;
}

// ---- column 27 ----

std::string EncodeEquipment(const Equipment& e) {
  if (e.kind != 88 && e.kind != 99) return {};
  std::string s = std::to_string(e.kind) + "," + PlainNumberText(e.total);
  for (const auto& l : e.lines)
    s += "," + l.name + "," + l.unit + "," + l.quantity + "," + l.price + "," + l.amount;
  return s;
}

Equipment DecodeEquipment(std::string_view cell) {
  Equipment e;
  const auto f = SplitFields(vb::Trim(cell));
  const double kind = FieldValue(f, 1);
  if (kind != 88 && kind != 99) return e;
  e.kind = kind == 88 ? 88 : 99;
  e.total = FieldValue(f, 2);
  auto number = [&](size_t n) {
    const double v = FieldValue(f, n);
    return v != 0 ? GridNumberText(v) : std::string();
  };
  for (size_t c = 3; c <= 43 && HasField(f, c); c += 5) {
    EquipmentLine l{vb::Trim(FieldText(f, c)), vb::Trim(FieldText(f, c + 1)), number(c + 2),
                    number(c + 3), number(c + 4)};
    if (!l.name.empty()) e.lines.push_back(std::move(l));
  }
  return e;
}

// ---- the note ----

std::string MixGrade(std::string_view mixName) {
  const std::string name = vb::Trim(mixName);
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == 'C' || name[i] == 'M')
      return std::string(1, name[i]) + PlainNumberText(vb::Val(name.substr(i + 1))) + " ";
  }
  return {};
}

namespace {

std::string TrimmedSummary(std::string_view s) {
  return vb::Trim(s);
}

void AppendPart(std::string& summary, std::string_view part) {
  if (TrimmedSummary(summary).empty()) {
    summary = std::string(part);
  } else {
    summary += ",";
    summary += part;
  }
}

}  // namespace

std::string BuildSummary(const SummaryInput& in) {
  std::string s;
  if (AuxInUse(in.aux[0]) || AuxInUse(in.aux[1]) || AuxInUse(in.aux[2])) {
    s = "组[";
    for (const auto& a : in.aux) {
      if (AuxInUse(a)) s += "+" + a.number + "×" + a.coefficient;
    }
    s = vb::Trim(s) + "]";
  }
  if (in.state == 2 || in.state == 4) AppendPart(s, "量");
  if (in.state != 0) {
    if (!in.quantities.empty()) {
      s += "[";
      for (const auto& q : in.quantities) {
        s += PlainNumberText(q.code) + ")" + vb::Trim(vb::Left(q.name, 6)) + ":" +
             vb::Trim(q.quotaQuantity) + "→" + vb::Format(vb::Val(q.adjustment), "##0.000") + " ";
      }
      s = vb::Trim(s) + "]";
    }
    if (!in.mixes.empty()) {
      s += ",配[";
      for (const auto& m : in.mixes) {
        if (m.code == 173 || (m.code >= 304 && m.code <= 306)) s += "砂浆";
        if (m.code >= 301 && m.code <= 303) s += "砼";
        if (m.code >= 560 && m.code <= 900) s += MixGrade(m.name);
        if (m.replacement >= 560 && m.replacement <= 900) s += "→" + MixGrade(m.replacementName);
      }
      s = vb::Trim(s) + "]";
    }
    const Coefficients& c = in.coefficients;
    if (c.labour != 0) s += ",工×" + PlainNumberText(c.labour);
    if (c.material != 0) s += ",料×" + PlainNumberText(c.material);
    if (c.machine != 0) s += ",机×" + PlainNumberText(c.machine);
    if (c.percent == 1) s += ",百";
    if (c.remark2 == 1) s += ",非";
    if (c.ventilation == 1) s += ",通";
    if (c.smoothBlasting == 1) s += ",光";
    if (c.anchor == 1) s += ",折";
  }
  if (in.equipmentKind == 88) AppendPart(s, "装");
  if (in.equipmentKind == 99) AppendPart(s, "原");
  if (in.prices) AppendPart(s, "价");
  return s;
}

double GradeOfName(std::string_view name, char& kind) {
  const std::string t = vb::Trim(name);
  const size_t at = GradeLetter(t);
  if (at == std::string::npos) return 0;
  kind = t[at];
  return vb::Val(std::string_view(t).substr(at + 1));
}

std::string NameWithGrade(std::string_view name, char kind, double grade) {
  const std::string t = vb::Trim(name);
  if (grade == 0) return t;
  const size_t at = GradeLetter(t);
  if (at == std::string::npos) return t + " ~" + std::string(1, kind) + PlainNumberText(grade);
  size_t end = at + 1;
  while (end < t.size() && ((t[end] >= '0' && t[end] <= '9') || t[end] == '.')) ++end;
  return t.substr(0, at + 1) + PlainNumberText(grade) + t.substr(end);
}

}  // namespace quota::adjust
