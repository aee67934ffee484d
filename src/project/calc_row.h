#pragma once
// Costing of one quota row (frmzhuct.Gcjafjs), the costing pass over the
// sheet and the unit-price-times-quantity rows. Amounts pass from one pass to
// the next through the sheet's cells, as their number text, so every figure
// makes the same 15-digit round trip that users check against.

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/composition_text.h"
#include "common/splitters.h"

class App;
struct ModPubVar;
namespace ui {
class Grid;
}

namespace calc {

// How a calculated number is written into a cell: at most 15 significant
// digits, no trailing zeros, "0" before the point of a value below 1.
std::string NumberText(double value);

// Rounding rules; each adds a constant a little above one half before
// taking the floor, so binary near-halves round up as on paper.
// Unit price to n decimals (0 to 7); any other n leaves the value as it is.
double RoundUnitPrice(double value, int decimals);
// Amount to m decimals (0 to 5); any other m leaves the value as it is.
double RoundAmount(double value, int decimals);
// Mix and machine prices: always two decimals.
double RoundPriceToCents(double value);

// The amount the costing pass writes for a costed row of quantity q whose
// costing totals `total`: the total itself, or, when amounts are taken from
// the rounded unit price, that price times q rounded to the amount's
// decimals. Each figure passes through its cell text as the sheet's own do.
std::string RoundedUnitPriceText(const ModPubVar& p, double total, double q);
std::string AmountFromUnitPriceText(const ModPubVar& p, std::string_view unit, double q);
std::string CostedAmountText(const ModPubVar& p, double total, double q);
// The amount and unit price a costed row's cells show after F5: the unit
// price from the amount, a zero left empty, both with the project's decimals.
struct SheetFigureTexts {
  std::string amount, unitPrice;
};
SheetFigureTexts CostedSheetFigures(const ModPubVar& p, double total, double q);

// An index outside the bounds of a table or the sheet, as opposed to any
// other failure: the calculation words its messages differently for them.
bool IsIndexFault(const std::exception& e);

// A quota row whose composition does not read as it is written (a code no
// table has, a text, pairs behind the end marker): costed, it would come
// to nothing without a word. The message names the quota, its library, the
// row and the fault.
class UnreadableQuotaRow : public std::runtime_error {
 public:
  UnreadableQuotaRow(const std::string& message, int row) : std::runtime_error(message), row(row) {}
  int row;
};
class CompositionFields;
// Throws UnreadableQuotaRow when quota row r's composition cannot be read.
// An empty composition is none to read. Through `fields`, rows of the same
// composition are checked once.
void CheckRowComposition(App& app, int r);
void CheckRowComposition(App& app, int r, CompositionFields& fields);

// Costs row app.pub.CostingRow with the section multipliers in
// app.pub.LabourMultiplier, MaterialMultiplier and MachineMultiplier into the
// row cost chain (RowCost*, RowFeeRates, RowResourceSums). A failure shows
// its message and leaves what was computed before it; false then. Sets the
// main window's UnadjustedMixCode when the composition holds an unmixed
// concrete or mortar entry, and never resets it.
bool Gcjafjs(App& app);

// The slots of RowResourceSums from which the costing leaves the labour,
// material and machine cost of one quota unit after their percentage
// entries and section multipliers: the bases of code 9998's surcharge
// (codes 276 and 277 not included).
inline constexpr int kSurchargeBases = 41;

// The labour, material and machine cost of the row just costed, as every
// report splits its 直接工程费: the costing's own, each with its share of
// code 9998's surcharge (其他费用, a percentage of all three), as the fee
// bases charged on labour take it. The three add up to the row's 直接工程费.
struct DirectWorksSplit {
  double labour = 0, material = 0, machine = 0;
};
DirectWorksSplit SplitDirectWorks(const ModPubVar& p);

// The section multipliers that the costing pass uses for row r: those of
// the nearest level row above it, 1 before the first one.
void SetRowSectionMultipliers(App& app, int r);

// The section multipliers of level row r, from its multiplier record.
void SetSectionMultipliers(App& app, int r);

// What the costing makes of an installation row (fee category 7): an
// equipment price (99) or unpriced materials (88) from its equipment field.
enum class InstallKind { Ordinary, Installation, Unpriced, Equipment };

struct RowInputs {
  InstallKind kind = InstallKind::Ordinary;
  double m7 = 0;  // first rate of the installation category
  double t = 0;   // unpriced-material total
  double u = 0;   // equipment price
};

// Whether the costing charges a row of this kind for a resource's quantity
// at its price: a row priced on its equipment price is charged only the
// percentages of that price, and codes 276 and 277.
inline bool ChargesAtPrice(InstallKind kind, int code) {
  return kind != InstallKind::Equipment || code == 276 || code == 277;
}

class CompositionFields;

// Reads the installation kind of row r; uses the shared line splitter, or,
// among rows costed through `fields`, splits that wait with theirs.
RowInputs ReadInstallKind(App& app, int r, CompositionFields* fields = nullptr);

// What row r's composition charges: shares (codes 9, 274, 502 and 9904, in
// percent: of an equipment price on an installation row that has one, of
// the row's own costs on any other), and resources of its own.
struct CompositionCharges {
  bool shares = false, resources = false;
  bool priced = false;  // a resource of its own has a budget price
};
CompositionCharges ReadCompositionCharges(App& app, int r, CompositionFields& fields);

// Whether the costing pass writes row r's amount and unit price over what
// stands there: a quota row that is no "DJ" row.
bool CostingWritesAmounts(const ui::Grid& g, int r);
// Empties amount and unit price of those rows from `first` to `last`.
void EmptyCostedAmounts(ui::Grid& g, int first, int last);

// Costs every quota row, writes amount and unit price, sums the project
// totals and lists the suspicious rows. Leaves CostingRow at Rows. With
// `amountsStand`, the rows' old amounts were left in place for it to
// overwrite: what it does not write, even on a failure, it empties.
void CostingPass(App& app, bool amountsStand = false);

// Unit-price formulas of the "DJ" rows into their unit prices.
void EvaluateUnitPriceFormulas(App& app);
// Amount and unit price of every "DJ" level row; the rows under it are emptied.
void PriceUnitPriceRows(App& app);

// The numbers of a quota composition's fields as SplitLine200 and Val give
// them: 0 past the last field; an index outside 0..200 fails as LineFields'.
class CompositionNumbers {
 public:
  explicit CompositionNumbers(const modpubvar::LineFieldViews& fields);
  double operator[](long k) const;
  // Whether field k (1 to 4) is empty.
  bool Empty(int k) const { return (empty_ >> (k - 1) & 1) != 0; }

 private:
  std::vector<double> values_;
  unsigned empty_ = 0;
};

// The quota compositions a pass reads, split in place without copies, each
// distinct text once: rows of the same quota share their composition. What
// is kept is keyed on the text itself, so an edited row, a reloaded library
// or another project can only meet what was read from the same text.
// CurrentLine and LineFields get the last one read when Store is called or
// the object goes, so that they are left as if each had been split there.
class CompositionFields {
 public:
  explicit CompositionFields(App& app) : app_(app) {}
  ~CompositionFields();
  CompositionFields(const CompositionFields&) = delete;
  CompositionFields& operator=(const CompositionFields&) = delete;

  // Row r's composition; valid until the next Read or Fault.
  const CompositionNumbers& Read(int r);
  // composition::Check of a composition from field `first` (1 or 2), each
  // text and `first` checked once.
  composition::Fault Fault(std::string_view text, int first);
  // Whether the screening has marked the resources of row r's composition
  // from field `first`; SetMarked says it has.
  bool Marked(int r, int first);
  void SetMarked(int r, int first);
  // The fields of `line` as the comma splitter `split` stores them (the
  // first ones, which do not depend on how many it keeps). After a
  // composition, the split itself waits for Store; valid until the next call.
  const modpubvar::LineFieldViews& SplitAfter(void (*split)(App&), std::string_view line);
  // Before anything that splits into LineFields without clearing all of them.
  void Store();
  // After a split that clears them all: the last composition no longer shows.
  void Drop() {
    row_ = -1;
    later_.clear();
  }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // A text as read, its check from field 1 and from field 2 once asked,
  // and whether its resources are marked from either.
  struct Entry {
    CompositionNumbers numbers;
    std::optional<composition::Fault> faults[2];
    bool marked[2] = {false, false};
  };
  Entry& Find(std::string_view text);

  App& app_;
  int row_ = -1;
  std::vector<std::pair<void (*)(App&), std::string>> later_;
  modpubvar::LineFieldViews views_, laterViews_;
  std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> read_;
  std::pair<const std::string, Entry>* last_ = nullptr;  // the entry found last
};

// Gcjafjs reading the composition through `fields`: rows costed one after
// another through one object read each distinct composition once and leave
// the scratch fields once, as the last row's.
bool Gcjafjs(App& app, CompositionFields& fields);

// Puts row r's own prices in force as the costing does; `saved` gets the
// prices they replace, to be written back in reverse order.
void ApplyRowPrices(App& app, int r, std::vector<std::pair<long, double>>& saved);

}  // namespace calc
