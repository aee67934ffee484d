#pragma once
// The recipe of an other-cost row: kept in the row's own cells (the recipe
// in QuotaData, the band table of a progressive row in Combination), written
// by the other-cost dialog, read by the dialog and the project calculation.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class App;

namespace othercost {

// Recipe modes: the number before the first comma.
inline constexpr int kRate = 1;
inline constexpr int kAmount = 2;
inline constexpr int kList = 3;
inline constexpr int kFormula = 6;
// The rate that marks a progressive row, and the contingency marker.
inline constexpr double kProgressiveMark = 888;
inline constexpr double kContingencyMark = 8777;

// Number texts: " .5" (leading blank), ".5" (bare), "0.5" (plain).
std::string LeadingBlank(double v);
std::string Bare(double v);
std::string Plain(double v);
// A number typed with grouping commas ("1,200", "1，200") without them.
std::string WithoutGrouping(std::string_view typed);
// Every "," and "，" deleted, blanks trimmed: a list field or picked line.
std::string WithoutCommas(std::string_view text);
// The text split at every "," and "，", at most `limit` fields, the last
// running to the end of the text.
std::vector<std::string> Fields(std::string_view text, size_t limit);

using Entry = std::array<std::string, 5>;

// What a stored recipe holds, as the dialog shows it.
struct Recipe {
  enum class RateForm { Plain, Contingency, PriceDifference };
  int mode = 0;
  RateForm form = RateForm::Plain;
  bool progressive = false;
  std::string rate;    // field 2, trimmed
  std::string years;   // the price-difference years, bare
  std::string amount;  // field 2 of an amount recipe
  std::vector<Entry> entries;
  std::string formula;
};
Recipe Decode(std::string_view recipe);

// Recipes as confirmed; texts are taken as typed, grouping commas removed.
std::string EncodeRate(std::string_view rate);
std::string EncodeContingency(std::string_view rate);
std::string EncodePriceDifference(std::string_view rate, std::string_view years);
std::string EncodeAmount(std::string_view amount);
std::string EncodeFormula(std::string_view formula);
// The list recipe and its total; an empty recipe for a list without entries.
struct EncodedList {
  std::string recipe;
  double total = 0;
};
EncodedList EncodeList(const std::vector<Entry>& entries);

// ---- Progressive tables ----

struct Band {
  double lower = 0, upper = 0, rate = 0;  // bounds in 万元, rate in percent
};
struct BandTable {
  std::string base;
  std::vector<Band> bands;
};
BandTable DecodeBands(std::string_view combination);
std::string EncodeBands(const BandTable& table);
// The amount in 元 of a base in 元: each band's rate on the part of the base
// inside it. A band whose upper bound is not above its lower one is open.
double BandAmount(const std::vector<Band>& bands, double base);
// What BandAmount charges, band by band: the part of the base (in 元) that
// falls inside each band with a rate, and that rate.
struct BandShare {
  double base = 0, rate = 0;
};
std::vector<BandShare> BandShares(const std::vector<Band>& bands, double base);

// The base names offered, in order, and the regulation bands of a name;
// nullptr for a name of one's own.
const std::vector<std::string>& BaseNames();
const std::vector<Band>* RegulationBands(std::string_view base);
// A regulation band's texts as the table shows them: "500", "1.67".
std::string BoundText(double v);
std::string RateText(double v);

// ---- Regulation defaults of the budgeting rules ----

struct RegulationDefault {
  const char* caption;
  const char* rate;  // nullptr: the entry sets no rate of its own
  bool range;        // the rate is a range; the tool tip explains it
};
// Entries 1 to 14.
const std::vector<RegulationDefault>& RegulationDefaults();
inline constexpr std::string_view kOwnerFeeFormula = "([08]+[22]+[23]+[25])*0.02";
// The day-work reference list beside the program.
inline constexpr std::string_view kDayWorkListFile = "sysdata\\dhsjz\\jrgmc.dpp";
// Which day-work group a line of the list belongs to, by its leading code:
// 12 labour, 13 materials, 14 machines, 0 none.
int DayWorkGroup(std::string_view line);
// The lines of the list that 参考 offers on a day-work row of `group`.
std::vector<std::string> DayWorkEntries(const std::vector<std::string>& lines, int group);
// The name and unit that a picked line of the list puts into the list's
// cells, without the commas and bars that would split the stored list or
// the project's line. Splitting the line uses the shared line fields.
std::array<std::string, 2> DayWorkCells(App& app, const std::string& line);
inline constexpr std::string_view kRangeTip = "不修改数据,将按第一个数据计算费用";

}  // namespace othercost
