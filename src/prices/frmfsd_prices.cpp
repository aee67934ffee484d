// The utility price calculator: the three prices, the shift costs of the
// chosen machines and the grids' edits.

#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmfsd.h"
#include "quota/library_cache.h"
#include "quota/number_text.h"
#include "quota/supplementary_files.h"

namespace prices {

// A machine line's figure that no Double holds (a damaged table): named by
// the calculator instead of ending its quiet refresh.
class UnheldShiftFigure : public vb::RuntimeError {
 public:
  using vb::RuntimeError::RuntimeError;
};

double RoundUtilityPrice(double x) {
  return vb::Int(x * 1000 + 0.500001) / 1000;
}

double RoundShiftCost(double x) {
  return vb::Int(x * 100 + 0.50001) / 100;
}

std::string MachineLineIn(const std::vector<std::string>& lines, int code) {
  for (const std::string& line : lines) {
    const double v = vb::Val(line);
    if (v == code) return line;
    if (v > code) break;  // the table is in code order
  }
  return {};
}

double MachineShiftCost(App& app, const std::string& line, bool& newlyUsed) {
  auto& p = app.pub;
  p.CurrentLine = line;
  modpubvar::SplitLine50(app);
  // A figure no Double holds is named, never costed as an infinity.
  const auto figure = [&](int k, const std::string& what) {
    if (const std::optional<double> v = vb::CheckedVal(p.LineFields[k])) return *v;
    throw UnheldShiftFigure("机械台班数据出错,机械代号为" + std::string("\r\n") +
                            vb::Trim(p.LineFields[1]) + "\r\n" + what +
                            "超出了允许的范围,请再试试");
  };
  double cost = figure(2, "一类费用") * p.FixedCostFactor;
  for (int j = 3; j < 50 && figure(j, "组成代号") > 0; j += 2) {
    const int code = vb::CInt16(vb::Val(p.LineFields[j]));
    const double quantity = figure(j + 1, "代号" + vb::Trim(p.LineFields[j]) + "的数量");
    cost += quantity * p.ResourceBudgetPrice[code];
    if (quantity != 0 && p.ResourceUsed[code] == 0) {
      p.ResourceUsed[code] = static_cast<int16_t>(code);
      newlyUsed = true;
    }
  }
  return cost;
}

}  // namespace prices

namespace {

double V(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextMatrix(r, c));
}

std::string PriceText(double x) {
  return quota::GridNumberText(prices::RoundUtilityPrice(x));
}

const char* const kNoMachine = "0, 不计本机械费用";

// Row 12's price at one delivery point: the shift costs over the capacity
// per shift, less the loss, plus the upkeep; it keeps its value when an input
// would divide by zero.
struct PointInputs {
  double x[18] = {};
  double s[17] = {};
};

PointInputs ReadPoint(const ui::Grid& g) {
  PointInputs in;
  for (int r = 1; r <= 17; ++r) in.x[r] = V(g, r, 3);
  for (int r = 13; r <= 16; ++r) in.s[r] = V(g, r, 4);
  return in;
}

double WeightedPoints(const PointInputs& in) {
  double sum = 0;
  for (int r = 13; r <= 16; ++r) sum += in.s[r] * in.x[r] / 100;
  return sum;
}

}  // namespace

void frmfsd::Subdjjs() {
  ui::Grid& g = ElectricityGrid();
  ui::Trap(app_.host, "在计算电价时出错,请与编者联系", [&] {
    const int row = g.Row(), col = g.Col();
    if (col == 4 && row == 1) g.SetTextMatrix(6, 4, vb::CStr(100 - V(g, 1, 4)));
    if (col == 4 && row == 6) g.SetTextMatrix(1, 4, vb::CStr(100 - V(g, 6, 4)));
    // A pump and circulating cooling water exclude each other.
    if (V(g, 8, 3) != 0 && V(g, 13, 3) != 0) {
      if (row == 8) g.SetTextMatrix(13, 3, "");
      if (row == 13) {
        g.SetTextMatrix(8, 3, "");
        g.SetTextMatrix(8, 5, "");
      }
    }
    double x[18] = {};
    for (int r = 1; r <= 17; ++r) x[r] = V(g, r, 3);
    if (x[3] != 100 && x[4] != 100) x[1] = x[2] / (1 - x[3] / 100) / (1 - x[4] / 100) + x[5];
    g.SetTextMatrix(1, 3, PriceText(x[1]));
    // Own-use and loss rates of 0 are real values; only a rate of 100 would
    // divide by zero.
    const double ownUse = 1 - x[11] / 100, loss = 1 - x[12] / 100;
    x[6] = 0;
    if (x[9] != 0 && x[10] != 0 && ownUse != 0 && loss != 0 && x[7] + x[8] != 0)
      x[6] = (x[8] + x[7]) / x[9] / x[10] / ownUse / loss + x[13] + x[14] + x[15] + x[16];
    g.SetTextMatrix(6, 3, PriceText(x[6]));
    const double s = V(g, 1, 4);
    g.SetTextMatrix(17, 3, PriceText((100 - s) * x[6] / 100 + s * x[1] / 100));
  });
}

void frmfsd::Subsjjs() {
  ui::Grid& g = WaterGrid();
  ui::Trap(app_.host, "在计算水价时出错,请与编者联系", [&] {
    double total = 0;
    for (int r = 2; r <= 6; ++r) total += V(g, r, 3);
    g.SetTextMatrix(1, 3, quota::GridNumberText(total));
    PointInputs in = ReadPoint(g);
    const double* x = in.x;
    if (x[8] != 0 && x[9] != 0 && x[10] != 100)
      in.x[12] = x[1] <= 0 ? 0 : x[1] / x[8] / 8 / x[9] / (1 - x[10] / 100) + x[11];
    g.SetTextMatrix(12, 3, PriceText(in.x[12]));
    g.SetTextMatrix(17, 3, PriceText(WeightedPoints(in)));
  });
}

void frmfsd::Subfjjs() {
  ui::Grid& g = AirGrid();
  ui::Trap(app_.host, "在计算风价时出错,请与编者联系", [&] {
    g.SetTextMatrix(1, 3, quota::GridNumberText(V(g, 2, 3) + V(g, 3, 3)));
    g.SetTextMatrix(4, 3, quota::GridNumberText(V(g, 5, 3) + V(g, 6, 3)));
    PointInputs in = ReadPoint(g);
    const double* x = in.x;
    if (x[8] != 0 && x[9] != 0 && x[10] != 100)
      in.x[12] = x[1] == 0 ? 0 : (x[1] + x[4]) / x[8] / 60 / 8 / x[9] / (1 - x[10] / 100) + x[11];
    g.SetTextMatrix(12, 3, PriceText(in.x[12]));
    g.SetTextMatrix(17, 3, PriceText(WeightedPoints(in)));
  });
}

std::string frmfsd::MachineLine(int code) const {
  std::vector<std::string> lines;
  const auto read = textfile::ReadFile(app_.Libraries().PathOf(quota::kMachineTable), lines);
  if (!read) throw vb::RuntimeError(read.message);
  return prices::MachineLineIn(lines, code);
}

void frmfsd::ShiftCost(ui::Grid& g, int row, const std::string& line) {
  double cost = 0;
  try {
    if (!line.empty()) cost = prices::MachineShiftCost(app_, line, NewResourcesMarked);
  } catch (const prices::UnheldShiftFigure& e) {
    // The refreshes around it run quietly: this one is said.
    app_.host.MsgBox(e.what(), ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  g.SetTextMatrix(row, 3, quota::GridNumberText(prices::RoundShiftCost(cost)));
}

void frmfsd::Subbg1bj() {
  NewResourcesMarked = false;
  ui::Grid& g = ElectricityGrid();
  const double generator = V(g, 7, 5), pump = V(g, 8, 5);
  if (generator <= 0 && pump <= 0) return;
  ui::Quietly([&] {
    if (generator > 1000) {
      const std::string line = MachineLine(vb::CInt16(generator));
      if (!line.empty()) {
        ShiftCost(g, 7, line);
        // A typed capacity stands; the generator's rating fills an empty one.
        const double rating = vb::Val(app_.pub.ResourceName[vb::CInt16(generator)]);
        if (V(g, 9, 3) == 0 && rating != 0) g.SetTextMatrix(9, 3, quota::GridNumberText(rating));
      }
    }
    if (pump > 1000) {
      const std::string line = MachineLine(vb::CInt16(pump));
      if (!line.empty()) ShiftCost(g, 8, line);
    }
  });
}

void frmfsd::Subbg2bj() {
  NewResourcesMarked = false;
  ui::Grid& g = WaterGrid();
  ui::Quietly([&] {
    for (int r = 2; r <= 6; ++r) {
      const int c = vb::CLng(V(g, r, 5));
      if (c < 1001 || c > 9999) continue;
      ShiftCost(g, r, MachineLine(c));
    }
  });
}

void frmfsd::Subbg3bj() {
  NewResourcesMarked = false;
  ui::Grid& g = AirGrid();
  ui::Quietly([&] {
    double capacity = 0;
    for (int r = 2; r <= 6; ++r) {
      const int c = vb::CLng(V(g, r, 5));
      if (c < 1001 || c > 9999) continue;
      if (r <= 3) capacity += vb::Val(app_.pub.ResourceName[c]);
      ShiftCost(g, r, MachineLine(c));
    }
    if (capacity != 0 && V(g, 8, 3) == 0) g.SetTextMatrix(8, 3, quota::GridNumberText(capacity));
  });
}

void frmfsd::ActOnNewResources() {
  if (!NewResourcesMarked) return;
  app_.host.MsgBox(
      "需要新的人工或材料单价。\r\n请点击预算单价中“用到项”按钮；\r\n填入新增的单价后，再进行风水电"
      "价格的计算。",
      ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  Command1_Click();
}

void frmfsd::VSFlexGrid1_AfterEdit(int row, int col) {
  ui::Grid& g = ElectricityGrid();
  ui::Quietly([&] {
    if (col == 5 && (row == 7 || row == 8)) {
      if (V(g, row, 5) <= 0 && vb::Trim(g.TextMatrix(row, 5)) == kNoMachine) {
        g.SetTextMatrix(row, 5, "");
        g.SetTextMatrix(row, 3, "");
      }
      Subbg1bj();
    }
    Subdjjs();
    ActOnNewResources();
  });
}

namespace {

// Column 5 of rows 2 to 6 of the water and air grids: "no machine" clears
// the row; a code runs the refresh.
template <class Refresh>
void MachineCellEdited(ui::Grid& g, int row, int col, Refresh refresh) {
  if (col != 5 || row < 2 || row > 6) return;
  if (V(g, row, 5) > 0) return refresh();
  if (vb::Trim(g.TextMatrix(row, 5)) == kNoMachine) {
    g.SetTextMatrix(row, 5, "");
    g.SetTextMatrix(row, 3, "");
  }
}

}  // namespace

void frmfsd::VSFlexGrid2_AfterEdit(int row, int col) {
  ui::Quietly([&] {
    MachineCellEdited(WaterGrid(), row, col, [this] { Subbg2bj(); });
    Subsjjs();
    ActOnNewResources();
  });
}

void frmfsd::VSFlexGrid3_AfterEdit(int row, int col) {
  ui::Quietly([&] {
    MachineCellEdited(AirGrid(), row, col, [this] { Subbg3bj(); });
    Subfjjs();
    ActOnNewResources();
  });
}
