#include "project/other_cost.h"

#include <algorithm>
#include <limits>

#include "common/app.h"
#include "common/sheet_text.h"
#include "common/splitters.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace othercost {

namespace {

constexpr std::string_view kWideComma = "，";

// The next comma, ASCII or full-width, from `from`; npos when none, with its
// length in bytes.
size_t NextComma(std::string_view text, size_t from, size_t& length) {
  const size_t ascii = text.find(',', from);
  const size_t wide = text.find(kWideComma, from);
  if (wide < ascii) {
    length = kWideComma.size();
    return wide;
  }
  length = 1;
  return ascii;
}

std::string Field(const std::vector<std::string>& f, size_t i) {
  return i < f.size() ? f[i] : std::string();
}

}  // namespace

std::string LeadingBlank(double v) {
  return vb::Str(v);
}
std::string Bare(double v) {
  return vb::CStr(v);
}

std::string Plain(double v) {
  std::string t = vb::CStr(v);
  if (t.rfind(".", 0) == 0) return "0" + t;
  if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
  return t;
}

std::string WithoutGrouping(std::string_view typed) {
  std::string out;
  size_t at = 0, length = 0;
  for (size_t c = NextComma(typed, at, length); c != std::string_view::npos;
       c = NextComma(typed, at, length)) {
    out.append(typed.substr(at, c - at));
    at = c + length;
  }
  out.append(typed.substr(at));
  return out;
}

std::string WithoutCommas(std::string_view text) {
  return vb::Trim(WithoutGrouping(text));
}

std::vector<std::string> Fields(std::string_view text, size_t limit) {
  std::vector<std::string> out;
  size_t at = 0, length = 0;
  while (out.size() + 1 < limit) {
    const size_t c = NextComma(text, at, length);
    if (c == std::string_view::npos) break;
    out.emplace_back(text.substr(at, c - at));
    at = c + length;
  }
  out.emplace_back(text.substr(at));
  return out;
}

Recipe Decode(std::string_view recipe) {
  Recipe r;
  const std::vector<std::string> f = Fields(recipe, 199);
  // A mode no int holds is no mode of ours.
  r.mode = vb::ToIntegerOr<int>(vb::Val(f[0]), 0);
  const std::string f2 = Field(f, 1), f3 = Field(f, 2);
  switch (r.mode) {
    case kRate: {
      r.rate = vb::Trim(f2);
      const double years = vb::Val(f3);
      if (years == kContingencyMark) {
        r.form = Recipe::RateForm::Contingency;
      } else if (!vb::Trim(f3).empty() && years >= 0 && years < 100) {
        r.form = Recipe::RateForm::PriceDifference;
        r.rate = Bare(vb::Val(f2));
        r.years = Bare(years);
      }
      r.progressive = vb::Val(f2) == kProgressiveMark;
      break;
    }
    case kAmount:
      r.amount = f2;
      break;
    case kList:
      for (size_t i = 1; i < f.size() && f[i] != "合计"; i += 5) {
        Entry e;
        for (size_t k = 0; k < 5; ++k) e[k] = Field(f, i + k);
        r.entries.push_back(std::move(e));
      }
      break;
    case kFormula:
      r.formula = vb::Trim(vb::Mid(vb::Trim(std::string(recipe)), 3));
      break;
    default:
      break;
  }
  return r;
}

std::string EncodeRate(std::string_view rate) {
  return "1," + WithoutGrouping(rate);
}

std::string EncodeContingency(std::string_view rate) {
  return "1," + LeadingBlank(vb::Val(WithoutGrouping(rate))) + ",8777";
}

std::string EncodePriceDifference(std::string_view rate, std::string_view years) {
  return "1," + LeadingBlank(vb::Val(WithoutGrouping(rate))) + "," +
         LeadingBlank(vb::Val(WithoutGrouping(years)));
}

std::string EncodeAmount(std::string_view amount) {
  return "2," + WithoutGrouping(amount);
}

std::string EncodeFormula(std::string_view formula) {
  std::string f = vb::Trim(std::string(formula));
  f = vb::Replace(f, "（", "(");
  f = vb::Replace(f, "）", ")");
  return "6," + f;
}

EncodedList EncodeList(const std::vector<Entry>& entries) {
  EncodedList out;
  if (entries.empty()) return out;
  out.recipe = "3";
  for (const Entry& e : entries) {
    for (const std::string& field : e) out.recipe += "," + field;
    out.total += vb::Val(e[4]);
  }
  out.recipe += ",合计,," + LeadingBlank(out.total);
  return out;
}

BandTable DecodeBands(std::string_view combination) {
  BandTable t;
  const std::vector<std::string> f = Fields(vb::Trim(std::string(combination)), 50);
  t.base = vb::Trim(f[0]);
  for (size_t i = 1; i < f.size() && t.bands.size() < 12; i += 3)
    t.bands.push_back({vb::Val(Field(f, i)), vb::Val(Field(f, i + 1)), vb::Val(Field(f, i + 2))});
  return t;
}

std::string EncodeBands(const BandTable& table) {
  std::string out = vb::Trim(table.base);
  for (const Band& b : table.bands)
    out += "," + LeadingBlank(b.lower) + "," + Bare(b.upper) + "," + Bare(b.rate);
  return out;
}

double BandAmount(const std::vector<Band>& bands, double base) {
  const double wan = base / 10000;
  double sum = 0;
  for (const Band& b : bands) {
    const double top = b.upper > b.lower ? b.upper : std::numeric_limits<double>::infinity();
    const double inside = std::min(wan, top) - b.lower;
    if (inside > 0) sum += inside * b.rate / 100;
  }
  return sum * 10000;
}

std::vector<BandShare> BandShares(const std::vector<Band>& bands, double base) {
  std::vector<BandShare> shares;
  for (const Band& b : bands) {
    const double top =
        b.upper > b.lower ? b.upper * 10000 : std::numeric_limits<double>::infinity();
    const double inside = std::min(base, top) - b.lower * 10000;
    if (inside > 0 && b.rate != 0) shares.push_back({inside, b.rate});
  }
  return shares;
}

const std::vector<std::string>& BaseNames() {
  static const std::vector<std::string> names = {"定额建安费国内",      "定额建安费国际",
                                                 "建筑安装工程费",      "第一二三部分合计",
                                                 "交公路发[2005]230号", "四川交函[2005]180号"};
  return names;
}

const std::vector<Band>* RegulationBands(std::string_view base) {
  constexpr double kTop = 99999999;
  static const std::vector<Band> a = {
      {0, 500, 1.67},         {500, 1000, 1.31},    {1000, 5000, 0.95},    {5000, 10000, 0.80},
      {10000, 30000, 0.66},   {30000, 50000, 0.55}, {50000, 100000, 0.41}, {100000, 150000, 0.33},
      {150000, 200000, 0.26}, {200000, kTop, 0.14}};
  static const std::vector<Band> b = {
      {0, 10000, 0.55},       {10000, 30000, 0.55},   {30000, 50000, 0.41}, {50000, 100000, 0.33},
      {100000, 150000, 0.26}, {150000, 200000, 0.14}, {200000, kTop, 0.06}};
  static const std::vector<Band> c = {
      {0, 1000, 1.50},       {1000, 5000, 1.20},     {5000, 10000, 1.00}, {10000, 50000, 0.80},
      {50000, 100000, 0.50}, {100000, 200000, 0.20}, {200000, kTop, 0.10}};
  static const std::vector<Band> d = {
      {0, 500, 3.48},         {500, 1000, 2.73},      {1000, 5000, 2.18},    {5000, 10000, 1.84},
      {10000, 30000, 1.52},   {30000, 50000, 1.27},   {50000, 100000, 0.94}, {100000, 150000, 0.76},
      {150000, 200000, 0.59}, {200000, 300000, 0.43}, {300000, kTop, 0.32}};
  if (base == "定额建安费国内" || base == "建筑安装工程费") return &a;
  if (base == "定额建安费国际") return &b;
  if (base == "四川交函[2005]180号" || base == "第一二三部分合计") return &c;
  if (base == "交公路发[2005]230号") return &d;
  return nullptr;
}

std::string BoundText(double v) {
  return Bare(v);
}
std::string RateText(double v) {
  return vb::Format(v, "##0.00");
}

const std::vector<RegulationDefault>& RegulationDefaults() {
  static const std::vector<RegulationDefault> entries = {
      {"土地清查费", "0.50", false},           {"项目可行性研究费", "0.30～0.50", true},
      {"项目勘测费", "1.50", false},           {"项目设计与预算编制费", "1.60～2.40", true},
      {"项目招标费", "0.30～0.50", true},      {"重大工程规划编制费", "0.60", false},
      {"工程监理费", "1.00～1.50", true},      {"项目工程验收费", "1.30", false},
      {"项目决算编制与审计费", "0.90", false}, {"整理后土地重估登记费", "0.60", false},
      {"农田补划与标记费", "0.20", false},     {"业主管理费", nullptr, false},
      {"不可预见费", nullptr, false},          {"价差预备费", "5.00", false},
  };
  return entries;
}

int DayWorkGroup(std::string_view line) {
  const double code = vb::Val(line);
  if (code > 0 && code < 200) return 12;
  if (code > 200 && code < 300) return 13;
  if (code > 300) return 14;
  return 0;
}

std::vector<std::string> DayWorkEntries(const std::vector<std::string>& lines, int group) {
  std::vector<std::string> entries;
  for (const std::string& line : lines)
    if (DayWorkGroup(line) == group) entries.push_back(line);
  return entries;
}

std::array<std::string, 2> DayWorkCells(App& app, const std::string& line) {
  app.pub.CurrentLine = line;
  modpubvar::SplitCatalogueLine(app);
  const auto& f = app.pub.LineFields;
  return {MainSheet::WithoutBars(WithoutCommas(f[2])), MainSheet::WithoutBars(WithoutCommas(f[3]))};
}

}  // namespace othercost
