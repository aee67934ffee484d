#pragma once
// The adjusted composition of one quota row: the quota's own quantities,
// auxiliary quotas times their coefficients, typed quantities, replaced
// mixes, the special factors and the labour, material and machine
// coefficients, in that order. Works on rows of texts as the dialog's result
// grid holds them, so the dialog and the quota synthesizer share it.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quota/adjustment_encoding.h"

struct ModPubVar;

namespace quota::adjust {

// One resource of the composition (the result grid's columns 0 to 9).
struct CompositionRow {
  std::string code, name, unit, basePrice;
  std::string quotaQuantity;  // 定额数量; bracketed text counts 0
  std::string adjustment;     // 数量调整, empty when none
  std::string result;         // 调整结果
  std::array<std::string, 3> aux;
  bool tinted = false;  // not in the main quota
};

// One row of the mix grid (columns 0 to 5).
struct MixRow {
  std::string code, name, consumption, replacement, replacementName, replacementConsumption;
};

struct CompositionSettings {
  std::array<AuxSlot, 3> aux;
  std::vector<MixRow> mixes;
  Coefficients factors;  // coefficients, switches, length, area, anchor factor
  double mainQuota = 0;  // the row's quota number, for the fan factor
};

// The data line of a quota split into fields (field 1 first: the number);
// nothing when the library lacks it. The dialog's look-up shows its own
// messages.
using QuotaLookup = std::function<std::optional<std::vector<std::string>>(double number)>;

struct ComposeOutcome {
  enum class Stop { None, AuxTooSmall, AuxMissing, Failure };
  Stop stop = Stop::None;
  int slot = 0;         // 1 to 3 for the auxiliary stops
  std::string message;  // as the user sees it
  // Headers of the auxiliary columns in use: number "×" coefficient.
  std::array<std::optional<std::string>, 3> headers;
  bool ok() const { return stop == Stop::None; }
};

// Rebuilds the auxiliary columns and the result column of `rows`.
ComposeOutcome Compose(std::vector<CompositionRow>& rows, const CompositionSettings& settings,
                       const ModPubVar& tables, const QuotaLookup& lookup);

// The auxiliary quota's fields into column `slot` (0 to 2) times the
// coefficient; resources the composition lacks are appended. False on a
// code outside the tables or a line without its end mark.
bool AddAuxiliary(std::vector<CompositionRow>& rows, const std::vector<std::string>& fields,
                  int slot, double coefficient, const ModPubVar& tables);

// Ascending by code, then by the other columns; numbers compare as numbers.
void SortRows(std::vector<CompositionRow>& rows);

// The special factors, exposed for their tables. Outside their bands they
// are 1: the quantities stay as they are.
double SmoothBlastingFactor(double area, int code);
double VentilationFactor(double mainQuota, double length);

// ---- mix pick lists ----

struct MixFamily {
  const char* caption;
  int first, last;
  bool separatorAfter;
};
// The families of the 各种砼 menu, top to bottom.
const std::array<MixFamily, 11>& MixPickFamilies();
// "650,  C20 混凝土": the resource's number, a comma, two blanks, the name.
std::string CodeNameText(const ModPubVar& tables, int code);
// Every code of the range whose name is not blank, ascending.
std::vector<std::string> MixPickList(const ModPubVar& tables, int first, int last);

}  // namespace quota::adjust
