#pragma once
// The computing of the quota synthesizer, kept apart from its window: the
// option line of a quota, the composition grid's rows, the recompute that
// combines mixing and transport quotas, replaces the mix, picks one of the
// alternative resources and applies a coefficient option, and the cells of
// the rows that 确定 inserts.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quota/adjusted_composition.h"

struct ModPubVar;

namespace quota::synth {

// ---- the option line ----

// What a quota's option line offers: resource codes and coefficient texts.
struct Offer {
  std::vector<int> codes;
  std::vector<std::string> options;
};
// Reads the two parts as the dialog holds them; when the first part's second
// field reads 0 the options came first, and the two are exchanged in place.
Offer ReadOffer(std::string& codePart, std::string& optionPart);

enum class Role { Mortar, Concrete, Mixing, Transport, Alternative };
Role RoleOf(int code);

// The fee category a quota number suggests; 0 for none.
int PreselectedFeeCategory(double quotaNumber);

// The name and value pairs of a coefficient option ("人工×1.2 机械*1.1").
std::vector<std::pair<std::string, double>> SplitCoefficientText(std::string_view text);

// ---- the composition grid ----

struct Row {
  std::string code, name, unit, price;
  std::string quota;    // 定额数量; a bracketed text is an alternative
  std::string changed;  // 数量调整
  std::string result;   // 调整结果
  std::array<std::string, 4> combined;
  bool tinted = false;  // no quota quantity of its own
};

// A data line's fields from field 1 (the number) on.
using Fields = std::vector<std::string>;
// The resources of the quota's data line, up to -1 or a code of 0.
std::vector<Row> RowsOfDataLine(const Fields& fields, const ModPubVar& tables);

// The data line of a quota number; nothing when absent (the look-up has
// said so to the user).
using Lookup = std::function<std::optional<Fields>(double number)>;

struct Choices {
  std::string mix;     // 定额配合比
  std::string newMix;  // 调整配合比
  std::array<std::string, 4> combined;  // 混凝土拌制, 混凝土运输 and the two spare boxes
  std::string alternative;
  std::vector<std::string> alternatives;  // every item of the alternative box
  std::string option;                     // the first ticked option; empty for none
  bool combine = false;                   // 将定额进行组合
  bool percent = false;                   // 乘包括%
};

struct Recomputed {
  bool stopped = false;  // a combined quota was not found
  std::string message;
  std::array<std::string, 4> headers{"组合1", "组合2", "组合3", "组合4"};
  double mixQuantity = 0;
  double labour = 1, material = 1, machine = 1;
};

Recomputed Recompute(std::vector<Row>& rows, const Choices& choices, const ModPubVar& tables,
                     const Lookup& lookup);

// The mix families of the 各种砼 menu here.
const std::array<adjust::MixFamily, 11>& MixFamilies();

// ---- 确定 ----

struct Entry {
  std::string number, name, quotaQuantity, unit;  // 定额号 … 定额单位
  std::string workQuantity;                       // 工程数量
  std::string feeCategory;                        // 费率号
};

// The cells of one new row: column and text.
using Cells = std::vector<std::pair<int, std::string>>;

struct ExtraRow {
  Cells cells;
  bool quantityGiven = false;  // the work quantity made its quantity
};

struct Synthesized {
  Cells main;
  std::vector<ExtraRow> extras;  // mixing and transport quotas, in box order
  double mixTotal = 0;           // mix volume per quota quantity
  bool adjusted = false;
};

Synthesized Synthesize(const Entry& entry, const Choices& choices, const Recomputed& computed,
                       const std::vector<Row>& rows, const ModPubVar& tables);

// The quantity formula of a mixing or transport row: the main row's
// quantity times the mix volume per quota quantity, to two places.
std::string MixFormula(double mixTotal, double mainRowId, double mainQuotaQuantity);

}  // namespace quota::synth
