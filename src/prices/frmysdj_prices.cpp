// The budget unit price window: machine and mix prices, price editing,
// reference prices, the material coefficient and 确定.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/shown_figure.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmphbzc.h"
#include "prices/frmysdj.h"
#include "prices/price_figures.h"
#include "project/calc_row.h"
#include "quota/library_cache.h"

using namespace prices;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::string_view kReferencePriceFile = "sysdata\\dhsjz\\参考价.ckj";

std::string PriceText(double v) {
  return v == 0 ? std::string() : calc::NumberText(v);
}

bool PricedByUnit(const std::string& unit) {
  const std::string u = vb::Trim(unit);
  return u == "%" || u == "％" || u == "元";
}

// Names and units go into lines separated by these.
std::string WithoutSeparators(std::string text) {
  for (const char* sep : {",", "，", "|", "┊"}) text = vb::Replace(text, sep, "");
  return text;
}

long PriceColour(double base, double budget) {
  if (budget > base) return kPriceAbove;
  if (budget < base) return kPriceBelow;
  return 0;
}

// A row holding a figure no Double holds is not priced: 确定 names it.
bool RowHeld(const ui::Grid& g, int row, std::string (*field)(int)) {
  for (int c = 0; c < g.Cols(); ++c)
    if (!field(c).empty() && !ui::NumberHeld(g.TextView(row, c))) return false;
  return true;
}

// The parts of a machine that no column shows, kept as its composition
// has them (",code,quantity" pairs).
bool PairsHeld(const std::map<int, std::string>& others, long code) {
  const auto it = others.find(static_cast<int>(code));
  if (it == others.end()) return true;
  const std::string& pairs = it->second;
  for (size_t at = 0; at < pairs.size();) {
    const size_t next = pairs.find(',', at + 1);
    const size_t end = next == std::string::npos ? pairs.size() : next;
    if (!ui::NumberHeld(std::string_view(pairs).substr(at + 1, end - at - 1))) return false;
    at = end;
  }
  return true;
}

// The grids' figures, which the project's compositions may have brought in
// as texts no Double holds: true when one was refused, after its message.
bool RefuseUnheldFigures(ui::Host& host, frmysdj& f, const std::map<int, std::string>& others) {
  struct Shown {
    ui::Grid& grid;
    int first;
    std::string (*field)(int);
    int tab;
  };
  const Shown shown[] = {{f.MaterialPriceGrid(), 1, MaterialFigure, 0},
                         {f.MachinePriceGrid(), 2, MachineFigure, 1},
                         {f.MixPriceGrid(), 1, MixFigure, 2}};
  for (const Shown& s : shown) {
    if (!ui::RefuseUnheldCells(host, s.grid, s.first, s.grid.Rows() - 1,
                               [&s](int, int c) { return s.field(c); }))
      continue;
    f.SSTab1.SetTab(s.tab);
    return true;
  }
  for (const auto& [code, pairs] : others) {
    if (PairsHeld(others, code)) continue;
    ui::RefuseNumber(host, "机械" + vb::CStr(code) + "的二类费用定额");
    f.SSTab1.SetTab(1);
    return true;
  }
  return false;
}

}  // namespace

namespace prices {

ReferencePrices ReadReferencePrices(App& app, const std::vector<std::string>& lines) {
  auto& p = app.pub;
  ReferencePrices read;
  for (size_t i = 0; i < lines.size(); ++i) {
    p.CurrentLine = lines[i];
    modpubvar::SplitCatalogueLine(app);
    const std::optional<double> price = vb::CheckedVal(p.LineFields[4]);
    if (!price) {
      read.prices.clear();
      read.damaged = static_cast<long>(i) + 1;
      return read;
    }
    if (*price == 0) continue;
    read.prices.emplace_back(vb::CLng(vb::Val(p.LineFields[1])), *price);
  }
  return read;
}

}  // namespace prices

void frmysdj::MarkModified() {
  app_.pub.ProjectModified = 1;
}

double frmysdj::OtherPairsCost(int code) const {
  const auto it = otherPairs_.find(code);
  if (it == otherPairs_.end() || it->second.empty()) return 0;
  auto& p = app_.pub;
  p.CurrentLine = it->second.substr(1);
  modpubvar::SplitLine50(app_);
  double sum = 0;
  for (int k = 1; k + 1 <= 50; k += 2) {
    const double c = vb::Val(p.LineFields[k]);
    if (!(c > 0)) break;
    sum += vb::Val(p.LineFields[k + 1]) * p.ResourceBudgetPrice[vb::CLng(c)];
  }
  return sum;
}

void frmysdj::PriceMachineRow(int j, bool store) {
  auto& p = app_.pub;
  auto& g = MachinePriceGrid();
  const double codeValue = vb::Val(g.TextMatrix(j, mach::Code));
  if (codeValue >= 1000 && codeValue < 10000 && RowHeld(g, j, MachineFigure) &&
      PairsHeld(otherPairs_, vb::CLng(codeValue))) {
    const int code = vb::CLng(codeValue);
    double second = 0;
    for (int k = 0; k < 8; ++k) {
      const int qc = mach::FirstQuantity + 2 * k;
      const long item = vb::CLng(vb::Int(vb::Val(g.TextMatrix(0, qc))));
      const double product = vb::Val(g.TextMatrix(j, qc)) * p.ResourceBudgetPrice[item];
      g.SetTextMatrix(j, qc + 1, PriceText(calc::RoundPriceToCents(product)));
      second += product;
    }
    g.SetTextMatrix(j, mach::SecondClassTotal, PriceText(calc::RoundPriceToCents(second)));
    const double first = vb::Val(g.TextMatrix(j, mach::FirstClassQuota));
    g.SetTextMatrix(j, mach::FirstClassAdjusted,
                    PriceText(calc::RoundPriceToCents(first * p.FixedCostFactor)));
    const bool byUnit = PricedByUnit(p.ResourceUnit[code]);
    if (!byUnit) {
      const double price =
          MachineShiftPrice(vb::Val(g.TextMatrix(j, mach::RoadFeeAndTax)), first,
                            p.FixedCostFactor, second + OtherPairsCost(code));
      g.SetTextMatrix(j, mach::BudgetPrice, PriceText(price));
    }
    if ((code == 1000 || byUnit) && vb::Val(g.TextMatrix(j, mach::BudgetPrice)) == 0)
      g.SetTextMatrix(j, mach::BudgetPrice, "1");
    if (store) Store(p.ResourceBudgetPrice[code], vb::Val(g.TextMatrix(j, mach::BudgetPrice)));
  }
  ColourMachinePrice(j);
}

bool frmysdj::RefuseUnheldBoxes() {
  return ui::RefuseUnheldNumbers(app_.host, {{&Text1, "不变费用调整系数"},
                                             {&Text3, "工程船舶人工", true},
                                             {&Text4, "潜水设备人工", true}});
}

void frmysdj::bg2js() {
  if (RefuseUnheldBoxes()) return;
  ui::Trap(app_.host, "在计算机械台班时出错，请再试试。", [&] {
    auto& p = app_.pub;
    auto& g = MachinePriceGrid();
    Store(p.FixedCostFactor, vb::Val(Text1.Text()));
    Store(p.ShipLabourPrice, static_cast<float>(vb::Val(Text3.Text())));
    Store(p.DiverLabourPrice, static_cast<float>(vb::Val(Text4.Text())));
    for (int k = 0; k < 8; ++k) {
      const int c = mach::SecondClassItemCodes[k];
      const std::string head = vb::CStr(p.ResourceExists[c]) + ")" + vb::Trim(p.ResourceName[c]) +
                               ":" + vb::CStr(p.ResourceBudgetPrice[c]);
      g.SetTextMatrix(0, mach::FirstQuantity + 2 * k, head);
      g.SetTextMatrix(0, mach::FirstQuantity + 2 * k + 1, head);
    }
    for (int j = 2; j < g.Rows(); ++j) PriceMachineRow(j, true);
  });
}

void frmysdj::Subjsbg2() {
  ui::Trap(app_.host, "在进行机械单价编辑时出错，请再试试。", [&] {
    auto& g = MachinePriceGrid();
    if (g.Row() >= 2 && g.Col() != 0) PriceMachineRow(g.Row(), false);
  });
}

double frmysdj::MixPrice(int row) const {
  auto& p = app_.pub;
  auto& g = const_cast<frmysdj*>(this)->MixPriceGrid();
  double price = 0;
  for (int k = 1; k <= mix::Pairs; ++k) {
    const long c = vb::CLng(vb::Val(g.TextMatrix(row, 2 * k + 1)));
    if (c > 0) price += vb::Val(g.TextMatrix(row, 2 * k + 2)) * p.ResourceBudgetPrice[c];
  }
  return price;
}

void frmysdj::Subhntsj() {
  ui::Trap(app_.host, "在计算混凝土和砂浆配合比单价时出错，请再试试。", [&] {
    auto& g = MixPriceGrid();
    for (int r = 1; r < g.Rows(); ++r) {
      const double m = vb::Val(g.TextMatrix(r, mix::Code));
      if (m < mix::FirstCode || m > mix::LastCode || !RowHeld(g, r, MixFigure)) continue;
      // The calculation prices a mix to the cent: the window shows and keeps the same.
      const double price = calc::RoundPriceToCents(MixPrice(r));
      Store(app_.pub.ResourceBudgetPrice[vb::CLng(m)], price);
      g.SetTextMatrix(r, mix::BudgetPrice, calc::NumberText(price));
    }
  });
}

std::string frmysdj::MixCompositionLine(int row) const {
  auto& g = const_cast<frmysdj*>(this)->MixPriceGrid();
  std::string line = vb::CStr(vb::Val(g.TextMatrix(row, mix::Code))) + "," +
                     vb::Trim(WithoutSeparators(g.TextMatrix(row, mix::Name)));
  for (int k = 1; k <= mix::Pairs; ++k) {
    const double c = vb::Val(g.TextMatrix(row, 2 * k + 1));
    const double q = vb::Val(g.TextMatrix(row, 2 * k + 2));
    if (c != 0 && q != 0) line += "," + vb::CStr(c) + "," + vb::CStr(q);
  }
  return line + ",-1";
}

std::string frmysdj::MachineCompositionLine(int row, int code) const {
  auto& g = const_cast<frmysdj*>(this)->MachinePriceGrid();
  std::string line = vb::CStr(code) + "," + vb::Trim(g.TextMatrix(row, mach::FirstClassQuota));
  bool any = !vb::Trim(g.TextMatrix(row, mach::FirstClassQuota)).empty();
  for (int k = 0; k < 8; ++k) {
    const int qc = mach::FirstQuantity + 2 * k;
    if (vb::Val(g.TextMatrix(row, qc)) == 0) continue;
    line += "," + vb::CStr(vb::Int(vb::Val(g.TextMatrix(0, qc)))) + "," +
            vb::Trim(g.TextMatrix(row, qc));
    any = true;
  }
  if (const auto it = otherPairs_.find(code); it != otherPairs_.end() && !it->second.empty()) {
    line += it->second;
    any = true;
  }
  const auto& p = app_.pub;
  if (!any && vb::Val(g.TextMatrix(row, mach::BudgetPrice)) == 0 && p.ResourceKindMark[code] != -1)
    return {};
  return line;
}

void frmysdj::Command3_Click() {
  if (RefuseUnheldBoxes() || RefuseUnheldFigures(app_.host, *this, otherPairs_)) return;
  ui::Trap(app_.host, "在保存工料机预算单价时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
    auto& p = app_.pub;
    int zeroMaterials = 0, zeroMachines = 0, zeroMixes = 0;
    // A line of a row whose cells are as filled goes back as it was read.
    auto unchanged = [](const std::map<int, FilledRow>& filled, long code,
                        const std::string& cells) -> const std::string* {
      const auto it = filled.find(static_cast<int>(code));
      return it != filled.end() && it->second.cells == cells ? &it->second.line : nullptr;
    };
    auto& g1 = MaterialPriceGrid();
    for (int r = 1; r < g1.Rows(); ++r) {
      const long code = vb::CLng(vb::Val(g1.TextMatrix(r, mat::Code)));
      if (code <= 0 || code >= 1000) continue;
      Store(p.ResourceBasePrice[code], vb::Val(g1.TextMatrix(r, mat::ReferencePrice)));
      const double price = vb::Val(g1.TextMatrix(r, mat::BudgetPrice));
      Store(p.ResourceBudgetPrice[code], price);
      const bool zero = !g1.TextMatrix(r, mat::SerialNo).empty() && price == 0;
      if (zero) ++zeroMaterials;
      g1.SetCellBold(r, mat::Name, zero);
    }
    bg2js();
    auto& g2 = MachinePriceGrid();
    for (int r = 2; r < g2.Rows(); ++r) {
      const long code = vb::CLng(vb::Val(g2.TextMatrix(r, mach::Code)));
      if (code < 1000 || code > 10000) continue;
      const double price = vb::Val(g2.TextMatrix(r, mach::BudgetPrice));
      Store(p.ResourceBudgetPrice[code], price);
      if (code > 1000 && code < 10000) {
        if (price == 0) ++zeroMachines;
        Store(p.MachineFirstClassCost[code - 1000], vb::Val(g2.TextMatrix(r, mach::RoadFeeAndTax)));
        const std::string* kept = unchanged(filledMachines_, code, MachineCells(r, code));
        Store(p.MachineComposition[code - 1000], kept ? *kept : MachineCompositionLine(r, code));
      }
    }
    auto& g4 = MixPriceGrid();
    for (int r = 1; r < g4.Rows(); ++r) {
      const long code = vb::CLng(vb::Val(g4.TextMatrix(r, mix::Code)));
      if (code >= mix::FirstCode && code <= mix::LastCode) {
        const double price = calc::RoundPriceToCents(MixPrice(r));
        const std::string* kept = unchanged(filledMixes_, code, MixCells(r));
        Store(p.MixComposition[code - ModPubVar::MixOffset], kept ? *kept : MixCompositionLine(r));
        g4.SetTextMatrix(r, mix::BudgetPrice, calc::NumberText(price));
        g4.SetTextMatrix(r, mix::Remark, "");
        Store(p.ResourceUsed[code], static_cast<int16_t>(code));
        Store(p.ResourceBudgetPrice[code], price);
        if (price == 0) ++zeroMixes;
      }
    }
    // Ticks as the lists gave them keep the lists as stored (an empty list
    // ticks the defaults).
    if (const std::string mains = TickedMainResources(); mains != mainsAsTicked_)
      Store(p.MainMaterialsList, mains);
    if (const std::string machines = TickedMainMachines(); machines != machinesAsTicked_)
      Store(p.MainMachinesList, machines);
    if (zeroMaterials + zeroMachines + zeroMixes > 0) {
      const std::string q = "共有" + vb::CStr(zeroMaterials) + "个材料、" + vb::CStr(zeroMachines) +
                            "个机械、" + vb::CStr(zeroMixes) + "个砼单价为零，是否保持这样？";
      if (app_.host.MsgBox(q, ui::MsgButtons::OKCancel, ui::MsgIcon::Question, "单价问题") ==
          ui::MsgAnswer::Cancel) {
        ShowFirstZero(zeroMaterials, zeroMachines, zeroMixes);
        return;
      }
    }
    Store(p.FixedCostFactor, vb::Val(Text1.Text()));
    Store(p.ShipLabourPrice, static_cast<float>(vb::Val(Text3.Text())));
    Store(p.DiverLabourPrice, static_cast<float>(vb::Val(Text4.Text())));
    if (host()) host()->Unload(*this);
  });
}

void frmysdj::ShowFirstZero(int materials, int machines, int mixes) {
  auto show = [](ui::Grid& g, int from, int col) {
    for (int r = from; r < g.Rows() - 1; ++r) {
      if (vb::Val(g.TextMatrix(r, col)) != 0) continue;
      g.SetTopRow(r);
      g.SetRow(r);
      return;
    }
  };
  if (materials > 0) return show(MaterialPriceGrid(), 1, mat::BudgetPrice);
  if (machines > 0) {
    SSTab1.SetTab(1);
    return show(MachinePriceGrid(), 2, mach::BudgetPrice);
  }
  if (mixes > 0) {
    SSTab1.SetTab(2);
    show(MixPriceGrid(), 1, mix::BudgetPrice);
  }
}

void frmysdj::Command4_Click() {
  bg2js();
}

void frmysdj::Command11_Click() {
  bg2js();
}

void frmysdj::Command15_Click() {
  Subhntsj();
}

void frmysdj::Command5_Click() {
  const auto answer = app_.host.MsgBox(
      std::string("所有预算单价与参考价相同后，将是不可恢复的。") + kCrLf + "您确认吗？",
      ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示");
  if (answer != ui::MsgAnswer::Yes) return;
  constexpr const char* kFailed = "所有预算单价同限价时出错，请再试试。";
  ui::Trap(app_.host, kFailed, "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app_.pub;
    std::vector<std::string> lines;
    const auto path = app_.Libraries().PathOf(kReferencePriceFile);
    const auto read = textfile::ReadFile(path, lines);
    if (!read) throw vb::RuntimeError(read.message);
    // The file is read whole first: a damaged line changes no price.
    const ReferencePrices reference = ReadReferencePrices(app_, lines);
    if (reference.damaged > 0) {
      app_.host.MsgBox(std::string(kFailed) + kCrLf + "文件：" + path.string() + "  第" +
                           std::to_string(reference.damaged) + "行的数值超出了允许的范围。",
                       ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return;
    }
    const std::vector<std::pair<long, double>>& references = reference.prices;
    for (int m = 0; m <= 9000; ++m) Store(p.MachineRoadFee[m], std::string());
    auto& g1 = MaterialPriceGrid();
    const bool keepTyped = Check3.Value() == 1;
    for (const auto& [code, price] : references) {
      // Rows are found by their code, whatever order the grid was sorted in.
      for (int r = 1; r < g1.Rows() - 1; ++r) {
        if (vb::CLng(vb::Val(g1.TextMatrix(r, mat::Code))) != code) continue;
        if (keepTyped && vb::Val(g1.TextMatrix(r, mat::BudgetPrice)) != 0) continue;
        g1.SetTextMatrix(r, mat::BudgetPrice, calc::NumberText(price));
      }
    }
    for (int r = 1; r < g1.Rows(); ++r) {
      const long code = vb::CLng(vb::Val(g1.TextMatrix(r, mat::Code)));
      if (code <= 0 || code >= 1000) continue;
      Store(p.ResourceBudgetPrice[code], vb::Val(g1.TextMatrix(r, mat::BudgetPrice)));
      ColourMaterialPrice(r);
    }
    Text1.SetText("1");
    Text3.SetText("20.05");
    Text4.SetText("35");
    auto& g2 = MachinePriceGrid();
    if (!keepTyped) {
      for (int r = 2; r < g2.Rows(); ++r) g2.SetTextMatrix(r, mach::RoadFeeAndTax, "");
    }
    bg2js();
    for (int r = 2; r < g2.Rows(); ++r) {
      const long code = vb::CLng(vb::Val(g2.TextMatrix(r, mach::Code)));
      if (code < 1000 || code > 10000) continue;
      if (PricedByUnit(g2.TextMatrix(r, mach::Unit))) g2.SetTextMatrix(r, mach::BudgetPrice, "1");
      Store(p.ResourceBudgetPrice[code], vb::Val(g2.TextMatrix(r, mach::BudgetPrice)));
    }
  });
}

void frmysdj::Command12_Click() {
  // A text that is no number whole gets the window's own message below.
  ui::FigureField field("材料预算价乘系数");
  field.leading = true;
  if (ui::RefuseFigure(app_.host, field, Text2.Text())) return;
  double coefficient = 0;
  try {
    coefficient = vb::CDbl(vb::Trim(Text2.Text()));
  } catch (const vb::RuntimeError&) {
    coefficient = 0;
  }
  if (!(coefficient > 0)) {
    app_.host.MsgBox("材料预算价乘系数应是大于零的数，请重新输入。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    return;
  }
  const auto answer = app_.host.MsgBox(
      std::string("材料单价乘以系数后，将是不可恢复的。") + kCrLf + "继续吗？",
      ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示");
  if (answer != ui::MsgAnswer::Yes) return;
  ui::Quietly([&] {
    auto& g = MaterialPriceGrid();
    // Every product is made before any price changes: one that overflows
    // leaves them all as they were.
    std::vector<std::string> products(static_cast<size_t>(std::max(0, g.Rows())));
    for (int r = 1; r < g.Rows() - 1; ++r) {
      const long code = vb::CLng(vb::Val(g.TextMatrix(r, mat::Code)));
      if (code <= 2 || g.CellChecked(r, mat::Participates) != ui::CellCheck::Checked) continue;
      const double v = vb::Val(g.TextMatrix(r, mat::BudgetPrice));
      products[static_cast<size_t>(r)] =
          calc::NumberText(vb::Stored(vb::Int(v * coefficient * 100 + 0.5) / 100));
    }
    for (int r = 1; r < g.Rows() - 1; ++r) {
      const long code = vb::CLng(vb::Val(g.TextMatrix(r, mat::Code)));
      if (code > 2) {
        if (g.CellChecked(r, mat::Participates) == ui::CellCheck::Checked)
          g.SetTextMatrix(r, mat::BudgetPrice, products[static_cast<size_t>(r)]);
        if (vb::Val(g.TextMatrix(r, mat::BudgetPrice)) == 0) g.SetTextMatrix(r, mat::BudgetPrice, "");
        ColourMaterialPrice(r);
      }
      if (code > 0 && code < 1000)
        Store(app_.pub.ResourceBudgetPrice[code], vb::Val(g.TextMatrix(r, mat::BudgetPrice)));
    }
  });
}

void frmysdj::VSFlexGrid1_AfterEdit(int row) {
  ui::Trap(app_.host, "在为人工、材料预算单价赋值时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
    auto& p = app_.pub;
    auto& g = MaterialPriceGrid();
    const long code = vb::CLng(vb::Val(g.TextMatrix(row, mat::Code)));
    const double v = vb::Val(g.TextMatrix(row, mat::BudgetPrice));
    if (v != 0) g.SetTextMatrix(row, mat::BudgetPrice, calc::NumberText(v));
    if (code <= 0 || code >= 1000) {
      g.SetTextMatrix(row, mat::BudgetPrice, "");
      return;
    }
    for (int c : {mat::Name, mat::Unit}) {
      const std::string text = g.TextMatrix(row, c);
      const std::string clean = WithoutSeparators(text);
      if (clean != text) g.SetTextMatrix(row, c, clean);
    }
    Store(p.ResourceName[code], vb::Trim(g.TextMatrix(row, mat::Name)));
    Store(p.ResourceUnit[code], vb::Trim(g.TextMatrix(row, mat::Unit)));
    Store(p.ResourceBasePrice[code], vb::Val(g.TextMatrix(row, mat::ReferencePrice)));
    Store(p.ResourceBudgetPrice[code], v);
    g.SetCellForeColor(row, mat::BudgetPrice,
                       PriceColour(p.ResourceBasePrice[code], p.ResourceBudgetPrice[code]));
  });
}

void frmysdj::VSFlexGrid1_KeyPress(int& keyAscii) {
  const int c = MaterialPriceGrid().Col();
  if ((c == mat::ReferencePrice || c == mat::BudgetPrice) && (keyAscii < '0' || keyAscii > '9'))
    keyAscii = 0;
}

void frmysdj::VSFlexGrid1_KeyDownEdit(int& keyCode) {
  auto& g = MaterialPriceGrid();
  if (keyCode != 13 || g.Row() + 1 >= g.Rows() - 1) return;
  // A refused price keeps the editor and has said so once: the Enter is spent.
  if (!g.EndEdit(true)) {
    keyCode = 0;
    return;
  }
  g.SetRow(g.Row() + 1);
}

void frmysdj::ToggleBox(ui::Grid& g, int row, int col) {
  const auto state = g.CellChecked(row, col);
  if (state == ui::CellCheck::None) return;
  g.SetCellChecked(row, col,
                   state == ui::CellCheck::Checked ? ui::CellCheck::Unchecked : ui::CellCheck::Checked);
}

void frmysdj::VSFlexGrid1_Click() {
  auto& g = MaterialPriceGrid();
  if (g.Row() >= 1 && (g.Col() == mat::Participates || g.Col() == mat::MainMaterial))
    ToggleBox(g, g.Row(), g.Col());
}

void frmysdj::VSFlexGrid1_DblClick() {
  ui::Quietly([&] {
    auto& g = MaterialPriceGrid();
    const int16_t code = vb::CInt16(vb::Val(g.TextMatrix(g.Row(), mat::Code)));
    app_.pub.ReverseLookupCode = code;
    if (code > 0 && code < 1000) app_.Frmzhuct().Windows.Request("frmfcxm");
  });
}

void frmysdj::VSFlexGrid2_AfterEdit() {
  auto& g = MachinePriceGrid();
  const int r = g.Row();
  if (r >= 2 && g.Col() == mach::Name) {
    const std::string text = g.TextMatrix(r, mach::Name);
    if (WithoutSeparators(text) != text) g.SetTextMatrix(r, mach::Name, WithoutSeparators(text));
  }
  Subjsbg2();
}

void frmysdj::VSFlexGrid2_Click() {
  auto& g = MachinePriceGrid();
  if (g.Row() >= 2 && g.Col() == mach::Name) ToggleBox(g, g.Row(), mach::Name);
}

void frmysdj::VSFlexGrid4_Click() {
  auto& g = MixPriceGrid();
  if (g.Row() >= 1 && g.Col() == mix::Code) ToggleBox(g, g.Row(), mix::Code);
}

void frmysdj::Subhntzc() {
  ui::Trap(app_.host, "在显示混凝土砂浆配合比数据时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
    auto& p = app_.pub;
    auto& g = MixPriceGrid();
    const int r = g.Row();
    if (r < 1) return;
    const long m = vb::CLng(vb::Val(g.TextMatrix(r, mix::Code)));
    if (m < mix::FirstCode || m > mix::LastCode) return;
    p.CompositionCode = static_cast<int16_t>(m);
    frmphbzc& dialog = app_.Frmphbzc();
    dialog.OpeningLine = MixCompositionLine(r);
    app_.host.ShowModal(dialog);
    // Esc leaves the row as it was.
    if (!dialog.Confirmed()) return;
    for (int c = mix::Name; c < mix::Cols; ++c) g.SetTextMatrix(r, c, "");
    g.SetTextMatrix(r, mix::Name, p.ResourceName[m]);
    const std::string line = vb::Trim(p.MixComposition[m - ModPubVar::MixOffset]);
    if (line.empty()) {
      NoteFilledMix(r, static_cast<int>(m), p.MixComposition[m - ModPubVar::MixOffset]);
      return;
    }
    p.CurrentLine = line;
    modpubvar::SplitLine20(app_);
    g.SetTextMatrix(r, mix::Name, vb::Trim(p.LineFields[2]));
    int k = 1;
    for (int f = 3; f <= 19 && k <= mix::Pairs; f += 2) {
      const double c = vb::Val(p.LineFields[f]);
      if (c == -1) break;
      if (c <= 0) continue;
      g.SetTextMatrix(r, 2 * k + 1, calc::NumberText(c));
      g.SetTextMatrix(r, 2 * k + 2, calc::NumberText(vb::Val(p.LineFields[f + 1])));
      const long code = vb::CLng(c);
      if (p.ResourceUsed[code] == 0) p.ResourceUsed[code] = static_cast<int16_t>(code);
      ++k;
    }
    NoteFilledMix(r, static_cast<int>(m), p.MixComposition[m - ModPubVar::MixOffset]);
  });
}

void frmysdj::Subjxtbzc() {
  ui::Trap(app_.host, "在显示部颁的机械台班费时出错，请再试试。", [&] {
    auto& p = app_.pub;
    auto& g = MachinePriceGrid();
    const int r = g.Row();
    if (r < 2) return;
    const long c = vb::CLng(vb::Val(g.TextMatrix(r, mach::Code)));
    if (c < 1000 || c > 9999) return;
    p.CompositionCode = static_cast<int16_t>(c);
    frmphbzc& dialog = app_.Frmphbzc();
    std::string line = MachineCompositionLine(r, c);
    if (line.empty()) line = vb::CStr(c) + ",0";
    dialog.OpeningLine = line;
    app_.host.ShowModal(dialog);
    if (!dialog.Confirmed()) return;
    g.SetTextMatrix(r, mach::Name, p.ResourceName[c]);
    FillMachineComposition(r, p.MachineComposition[c - ModPubVar::MachineOffset]);
    PriceMachineRow(r, false);
  });
}
