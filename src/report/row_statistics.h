#pragma once
// How much of every labour, material and machine code one quota row consumes
// for its own quantity, with the section multipliers of its item and the
// project's labour and machine factors: the one place where a report turns
// a row's composition into quantities.

#include <functional>
#include <string>
#include <vector>

namespace report {

struct RowTallyInputs {
  std::string quantity;       // the row's quantity cell
  std::string quotaQuantity;  // the quantity its composition refers to; 0 counts as 100
  std::string adjustState;    // a number above 0 starts the walk at the first field
  std::string quotaData;      // "code,quantity,code,quantity,…"
  double labourMultiplier = 1, materialMultiplier = 1, machineMultiplier = 1;
  double labourFactor = 1, machineFactor = 1;
  std::function<double(int)> basePrice;  // by code; empty: 0
};

// The quantities by code, 0 to 10010. Clearing touches only the codes
// filled since the last clearing, so a report can tally row after row.
class RowResourceQuantities {
 public:
  static constexpr int kSlots = 10011;
  RowResourceQuantities() : slots_(kSlots, 0.0), filled_(kSlots, false) {}
  double operator[](int code) const { return code >= 0 && code < kSlots ? slots_[code] : 0.0; }
  const std::vector<int>& FilledCodes() const { return codes_; }
  void Clear();
  void Add(int code, double value);

 private:
  std::vector<double> slots_;
  std::vector<bool> filled_;
  std::vector<int> codes_;
};

// Clears `out` and tallies the row into it.
void TallyRow(const RowTallyInputs& in, RowResourceQuantities& out);

inline constexpr const char* kRowTallyMessage = "在对分项工料机数量统计时出错，请再试试。";

}  // namespace report
