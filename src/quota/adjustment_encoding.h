#pragma once
// How a quota row keeps its adjustment in its own cells: coefficients and
// special factors, auxiliary quotas and mix replacements, the adjusted
// composition, prices of its own, fee switches and the list of materials or
// equipment. Pure text in, text out: the adjustment dialog and the quota
// synthesizer write these cells, the calculation and the reports read them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quota::adjust {

// ---- number texts ----

// ".5", "-.25", "0": the form of numbers inside list cells.
std::string PlainNumberText(double v);
// PlainNumberText with one blank before zero and positive numbers (" .5").
std::string BlankLedNumberText(double v);
// The form of a grid cell: "0.5".
std::string GridNumberText(double v);

// Fields of a list cell split at "," and "，"; an empty text has no field.
std::vector<std::string> SplitFields(std::string_view text);

// ---- the cells ----

// A quantity the user typed for one resource (数量调整), as shown.
struct QuantityAdjustment {
  int code = 0;
  std::string text;
  bool operator==(const QuantityAdjustment&) const = default;
};

// Column 21: coefficients, special factors and quantity adjustments.
struct Coefficients {
  double labour = 0, material = 0, machine = 0;  // 0: none
  int percent = 0;                               // 乘包括%
  int remark2 = 0;                               // 备注2
  int ventilation = 0;                           // 洞挖通风机
  int smoothBlasting = 0;                        // 不采用光面
  double tunnelLength = 0, tunnelArea = 0;
  int anchor = 0;            // 锚杆
  std::string anchorFactor;  // as typed, trimmed
  std::vector<QuantityAdjustment> adjustments;
  bool operator==(const Coefficients&) const = default;
};
std::string EncodeCoefficients(const Coefficients& c);
// Column 21 as the quota synthesizer writes it: coefficients (1 written as
// 0), 乘包括% and the changed quantities, with its own blanks (" ,").
std::string EncodeSynthesizerCoefficients(double labour, double material, double machine,
                                          int percent,
                                          const std::vector<QuantityAdjustment>& changes);
// Reads back what the dialog shows: fields 1 to 3 and 8, 9 only above 0,
// the factor only with 锚杆 on, pairs only after the 19994 marker, up to a
// code of 0; codes of 10000 or more and negative codes are passed over.
Coefficients DecodeCoefficients(std::string_view cell);

// An auxiliary quota slot as typed: it counts only when its number reads
// above 10000.
struct AuxSlot {
  std::string number, coefficient;
  bool operator==(const AuxSlot&) const = default;
};
bool AuxInUse(const AuxSlot& slot);

// One mix of the quota and its replacement; equal codes: left as it was.
struct MixEntry {
  double code = 0, consumption = 0, replacement = 0, replacementConsumption = 0;
  bool operator==(const MixEntry&) const = default;
};

struct Combination {
  std::array<AuxSlot, 3> aux;
  std::vector<MixEntry> mixes;
  bool operator==(const Combination&) const = default;
};
// Column 22. The auxiliary part is written only when a slot is in use.
std::string EncodeCombination(const Combination& c);
// Slots in use come back as PlainNumberText of their values; every mix
// entry after the 19998 marker comes back up to a code of 0 (entries with a
// code below 0 or above 900 are passed over).
Combination DecodeCombination(std::string_view cell);

// A resource of the composition and its quantity text.
struct DataPair {
  int code = 0;
  std::string quantity;
  bool operator==(const DataPair&) const = default;
};
// Column 23 of an adjusted row: pairs and the end mark -1.
std::string EncodeAdjustedData(const std::vector<DataPair>& pairs);
// Column 23 of an unadjusted supplementary quota: its number first.
std::string EncodeLibraryData(double quotaNumber, const std::vector<DataPair>& pairs);
// Pairs from field 1 (adjusted) or 2 (unadjusted) up to a negative code.
std::vector<DataPair> DecodeData(std::string_view cell, bool adjusted);

struct PriceOverride {
  int code = 0;
  double price = 0;
  bool operator==(const PriceOverride&) const = default;
};
// Column 24: codes 1 to 9998 with a price other than 0.
std::string EncodePrices(const std::vector<PriceOverride>& prices);
std::vector<PriceOverride> DecodePrices(std::string_view cell);

// Column 26. `on` holds the six switches, `rates` the rates shown.
struct FeeSwitches {
  bool set = false;  // false: all six fees charged at the row's rates
  std::array<int, 6> on{1, 1, 1, 1, 1, 1};
  std::array<double, 6> rates{};
  bool operator==(const FeeSwitches&) const = default;
};
std::string EncodeFeeSwitches(const FeeSwitches& f);
FeeSwitches DecodeFeeSwitches(std::string_view cell);

struct EquipmentLine {
  std::string name, unit, quantity, price, amount;
  bool operator==(const EquipmentLine&) const = default;
};
// Column 27: 88 unpriced installation materials, 99 equipment price.
struct Equipment {
  int kind = 0;  // 0: none
  double total = 0;
  std::vector<EquipmentLine> lines;
  bool operator==(const Equipment&) const = default;
};
std::string EncodeEquipment(const Equipment& e);
// At most nine lines, as the dialog's list holds.
Equipment DecodeEquipment(std::string_view cell);

// ---- the readable note ----

// The grade of a mix from its name: the first "C" or "M", the number after
// it and a blank ("C20 "); nothing for a name without either letter.
std::string MixGrade(std::string_view mixName);

// A line of the summary's quantity part.
struct SummaryQuantity {
  int code = 0;
  std::string name;           // the resource's catalogue name
  std::string quotaQuantity;  // as shown (定额数量)
  std::string adjustment;     // 数量调整
};
struct SummaryMix {
  int code = 0, replacement = 0;
  std::string name, replacementName;
};
struct SummaryInput {
  std::array<AuxSlot, 3> aux;
  int state = 0;  // 0, 2 or 4
  std::vector<SummaryQuantity> quantities;
  std::vector<SummaryMix> mixes;  // replaced mixes only
  Coefficients coefficients;
  int equipmentKind = 0;  // 88, 99 or 0
  bool prices = false;
};
std::string BuildSummary(const SummaryInput& in);

// A mix grade put into a quota name: the grade token after the first "C"
// or "M" that a digit follows is replaced; a name without one gets " ~C20".
// A grade of 0 leaves the name.
std::string NameWithGrade(std::string_view name, char kind, double grade);
// The kind ('C' or 'M') and the grade of a replacement mix's name; 0 when
// the name has no grade.
double GradeOfName(std::string_view name, char& kind);

}  // namespace quota::adjust
