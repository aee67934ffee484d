// 12表's page writers: the item's resources by group or in code order, and
// the fee block placed at the foot of the first or second printed sub-page.

#include <initializer_list>
#include <string>
#include <vector>

#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/fee_charges.h"
#include "report/budget/table12_page.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"

namespace report::unitprice {

namespace {

std::string Num(double x) {
  return calc::NumberText(x);
}
// p percent of a, to the cent.
double PercentOf(double a, double p) {
  return vb::Int(a * p + 0.50001) / 100;
}

// A code's quantity in the whole item row as the costing charges it: codes
// 276 and 277 go with the machines and take the machine multiplier.
double Quantity(const Page& pg, int code) {
  return code == 276 || code == 277 ? pg.machineQ[code] : pg.q[code];
}
bool Charged(const Page& pg, int code) {
  return calc::ChargesAtPrice(
      pg.mode == 7 ? calc::InstallKind::Equipment : calc::InstallKind::Ordinary, code);
}

// The slot of the costing that holds a percentage code's rate.
int PercentageSlot(int code) {
  switch (code) {
    case 9:
      return 1;
    case 274:
      return 11;
    case 502:
      return 13;
    case 9904:
      return 20;
    default:
      return 0;
  }
}

// The group whose lines a percentage code is charged on: labour, material
// or machine.
int PercentageGroup(int code) {
  return code == 9 ? 0 : code == 9904 ? 2 : 1;
}

// On a row priced on its equipment price, a percentage code's base: that
// price, with the multiplier of the group it is charged to.
double EquipmentBase(const Page& pg, int group) {
  const ModPubVar& p = pg.p;
  const double m = group == 0   ? p.LabourMultiplier
                   : group == 1 ? p.MaterialMultiplier
                                : p.MachineMultiplier;
  return Round2(m * p.RowResourceSums[37]);
}

// A printed sub-page takes 34 rows from row 2: a block of b rows closes the
// first or second sub-page when it fits there, else follows the last row.
int PlaceBlock(ui::Grid& g, int r, int b) {
  const int rows = r <= 36 - b ? 36 : r <= 70 - b ? 70 : r + b;
  g.SetRows(rows);
  return rows - b;
}

struct FeeLine {
  const char* no;  // its own number, "#" for the block's next one, "" for none
  const char* name;
  const char* unit;
  std::string base, rate;
  double amount;
};

// A sum of printed cent figures, itself to the cent.
double Sum(std::initializer_list<double> parts) {
  double s = 0;
  for (double x : parts) s += x;
  return Round2(s);
}

// The block's lines of one fee as the costing charged it, per quota unit:
// a line for each base it was taken on, each base times its rate; a fee not
// charged has its line without figures where `always`.
void ChargeLines(std::vector<FeeLine>& lines, const Page& pg, const calc::Charge& c, const char* no,
                 const char* name, bool always = true) {
  if (c.parts == 0 && always) lines.push_back({no, name, "%", "", "", 0});
  for (int k = 0; k < c.parts; ++k) {
    const calc::ChargePart& part = c.part[static_cast<size_t>(k)];
    lines.push_back({k == 0 ? no : "", name, "%", Num(Round2(part.base / pg.units)), Num(part.rate),
                     Round2(part.amount / pg.units)});
  }
}

double Amounts(const std::vector<FeeLine>& lines, size_t from) {
  double s = 0;
  for (size_t i = from; i < lines.size(); ++i) s += lines[i].amount;
  return Round2(s);
}

// The fee block of the item from 措施费 down, per quota unit. Each fee the
// costing charged into the price has its lines, with the base and the rate
// it was taken on (two lines where it was taken on two bases); a fee the
// price leaves out has none. `stage` always names the stage factor's share,
// else only where there is one; `closing` names the last line, the sheet's
// price. What the lines leave of that price (the rounding of each line, and
// of the amount on the sheet) stands in a 尾差 line of its own. Returns
// the lines and sets `direct`, 直接费 as the block and `works` make it.
std::vector<FeeLine> FeeLines(const Page& pg, bool stage, const char* closing, double works,
                              double& direct) {
  const ModPubVar& p = pg.p;
  const calc::RowCharges& c = pg.charges;
  const double U = pg.units;
  std::vector<FeeLine> lines;
  if (c.measures.inTotal) ChargeLines(lines, pg, c.measures, "(二)", "措 施 费");
  if (c.site.inTotal) ChargeLines(lines, pg, c.site, "(三)", "现场经费", false);
  direct = Round2(works + Amounts(lines, 0));
  const size_t afterDirect = lines.size();
  ChargeLines(lines, pg, c.indirect, "#", "间 接 费");
  ChargeLines(lines, pg, c.profit, "#", "利    润");
  if (c.added.inTotal) ChargeLines(lines, pg, c.added, "#", "施工技术装备费", false);
  if (pg.mode == 6)
    lines.push_back({"#", "未计价装置性材料费", "元", "", "", Round2(c.unpriced / U)});
  ChargeLines(lines, pg, c.tax, "#", "税    金");
  const double beforeStage = Round2(direct + Amounts(lines, afterDirect));
  // The factor the costing charged: none under a formula of the project's own.
  const double f = calc::ChargedStageFactor(p);
  if (stage || Round2(c.stage / U) != 0) {
    // The share's base is the price before it, as printed, at the factor less one.
    const double share = Round2(c.stage / U);
    lines.push_back({"#", "定额阶段系数", "元", Num(f - 1), Num(beforeStage), share});
  }
  const double price = Round2(pg.price);
  const double rest = Round2(price - direct - Amounts(lines, afterDirect));
  if (rest != 0) lines.push_back({"", "尾    差", "元", "", "", rest});
  lines.push_back({"#", closing, "元", "", "", price});
  return lines;
}

// 二, 三 … down the block; 直接费's own fees keep "(二)" and "(三)", the
// 尾差 and a fee's second base have no number.
void WriteFeeLines(ui::Grid& g, int s, const std::vector<FeeLine>& lines, bool numbered) {
  static const char* const kNumbers[] = {"二", "三", "四", "五", "六", "七", "八", "九", "十"};
  size_t n = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const FeeLine& l = lines[i];
    const std::string own = l.no;
    const std::string no = !numbered ? "" : own == "#" ? kNumbers[n++] : own;
    g.SetRowTexts(s + static_cast<int>(i),
                  std::vector<std::string>{no, l.name, l.unit, l.base, l.rate, Num(l.amount)});
  }
}

enum class Label { Count, Code, Paren, None, Decimal };
enum class Fees { Total, Stage, Analysis };

struct Style {
  Label label;
  bool head;  // 一 直接费 and (一) 直接工程费 above the groups
  const char* numbers[4];
  const char* names[4];
  bool gap;         // an empty row before every group after the first
  bool otherGroup;  // 276 and 277 in a group of their own
  Fees fees;
};

// One line of a group before it is written: a resource at its price, a
// percentage of the group's other lines, or 9998's percentage of every line
// of the group above it.
struct Line {
  enum Kind { Resource, Percentage, Surcharge } kind;
  int code;
  std::string quantity, price;
  double amount = 0;
};

// Each line is its own amount to the cent; a group heading, 直接工程费 and
// 直接费 print the sum of the lines under them, and a percentage line the
// sum of the lines it is charged on as its base, so every heading and every
// base adds up on the page.
class GroupWriter {
 public:
  GroupWriter(Page& pg, const Style& s) : pg_(pg), g_(pg.g), p_(pg.p), s_(s) {}

  void Run() {
    g_.SetRows(20);
    if (s_.head) {
      Row(2, "一", "直接费", "");
      Row(3, "(一)", "直接工程费", "");
      r_ = 4;
    } else {
      r_ = 2;
    }
    std::vector<Line> lines;
    for (int c = 1; c <= 9; ++c) Add(lines, c);
    Group(0, lines);
    for (int c = 10; c <= 999; ++c)
      if (c != 276 && c != 277) Add(lines, c);
    Group(1, lines);
    for (int c = 1000; c <= 9999; ++c)
      if (c != 9998) Add(lines, c);
    if (s_.otherGroup) {
      Group(2, lines);
      for (int c : {276, 277}) Add(lines, c);
      Group(3, lines, false);
    } else {
      Group(2, lines, true, true);
    }
    Closing();
  }

 private:
  void Row(int r, const char* no, const char* name, const std::string& amount) {
    g_.SetRowTexts(r, std::vector<std::string>{no, name, "元", "", "", amount});
  }

  void Add(std::vector<Line>& lines, int code) {
    const double Q = Quantity(pg_, code);
    if (Q == 0) return;
    const double price = p_.ResourceBudgetPrice[code];
    const double x = Q / pg_.units;
    if (PercentageSlot(code)) {
      lines.push_back({Line::Percentage, code, Num(p_.RowResourceSums[PercentageSlot(code)]), ""});
      return;
    }
    // A negative quantity too is charged as the costing charges it.
    const bool charged = Charged(pg_, code);
    lines.push_back({Line::Resource, code, QuantityText(x, 2, charged ? price : 0), Num(price),
                     charged ? Round2(x * price) : 0});
  }

  // Completes the group's percentage lines, adds 9998's line where the
  // group is charged it, and writes the group under its heading; 276 and
  // 277 follow the machines after 9998 where they have no group.
  void Group(int group, std::vector<Line>& lines, bool surcharge = true, bool machines276 = false) {
    double resources = 0;
    for (const Line& l : lines)
      if (l.kind == Line::Resource) resources += l.amount;
    for (Line& l : lines) {
      if (l.kind != Line::Percentage) continue;
      // On rows priced on their equipment price, the percentage of that price.
      const double base =
          pg_.mode == 7 ? EquipmentBase(pg_, PercentageGroup(l.code)) : Round2(resources);
      l.price = Num(base);
      l.amount = PercentOf(base, vb::Val(l.quantity));
    }
    double all = 0;
    for (const Line& l : lines) all += l.amount;
    const double rate = pg_.q[9998] / pg_.units;
    if (surcharge && rate != 0 && Round2(all) != 0) {
      const std::string r = Num(rate);
      lines.push_back(
          {Line::Surcharge, 9998, r, Num(Round2(all)), PercentOf(Round2(all), vb::Val(r))});
    }
    if (machines276)
      for (int c : {276, 277}) Add(lines, c);
    Write(group, lines);
    lines.clear();
  }

  void Write(int group, const std::vector<Line>& lines) {
    if (group > 0) {
      g_.SetRows(r_ + 5);
      if (s_.gap) ++r_;
    }
    const int head = r_;
    Row(r_++, s_.numbers[group], s_.names[group], "");
    int n = 1;
    double sum = 0;
    for (const Line& l : lines) {
      std::string name = p_.ResourceName[l.code];
      if (s_.label == Label::Code) name = std::to_string(p_.ResourceExists[l.code]) + ")" + name;
      g_.SetRowTexts(r_, std::vector<std::string>{Number(group, n), name, p_.ResourceUnit[l.code],
                                                  l.quantity, l.price, Num(l.amount)});
      sum += l.amount;
      // 9998's labour and material lines show the group's next number
      // without taking it.
      if (l.kind != Line::Surcharge || group >= 2) ++n;
      ++r_;
      g_.SetRows(r_ + 1);
    }
    groups_[group] = Round2(sum);
    g_.SetTextMatrix(head, 5, Num(groups_[group]));
  }

  std::string Number(int group, int n) const {
    const std::string t = std::to_string(n);
    switch (s_.label) {
      case Label::Count:
        return t;
      case Label::Paren:
        return "(" + t + ")";
      case Label::Decimal:
        return group == 0 ? "(" + t + ")" : std::string(group == 1 ? "1.2." : "1.3.") + t;
      default:
        return "";
    }
  }

  void Closing() {
    const double works = Sum({groups_[0], groups_[1], groups_[2], groups_[3]});
    if (s_.fees == Fees::Total) {
      const int s = PlaceBlock(g_, r_, 1);
      g_.SetRowTexts(s, std::vector<std::string>{"", "合  计", "元", "", "", Num(works)});
      return;
    }
    const bool stage = s_.fees == Fees::Stage;
    double direct = 0;
    const auto lines = FeeLines(pg_, stage, stage ? "单价合价" : "综合单价", works, direct);
    WriteFeeLines(g_, PlaceBlock(g_, r_, static_cast<int>(lines.size())), lines, true);
    g_.SetTextMatrix(2, 5, Num(direct));
    g_.SetTextMatrix(3, 5, Num(works));
  }

  Page& pg_;
  ui::Grid& g_;
  ModPubVar& p_;
  const Style& s_;
  int r_ = 2;
  double groups_[4] = {0, 0, 0, 0};
};

const Style kDefault{Label::Count,
                     false,
                     {"(一)", "(二)", "(三)", ""},
                     {"人工", "材料费", "机械使用费", ""},
                     true,
                     false,
                     Fees::Total};
Style Numbered(Label label) {
  return {label, true,  {"1", "2", "3", ""}, {"人工", "材料费", "机械使用费", ""},
          true,  false, Fees::Stage};
}
const Style kMixing{
    Label::Paren, true, {"1", "2", "3", "4"}, {"人工", "材料费", "机械使用费", "其他费用"},
    true,         true, Fees::Stage};
const Style kAnalysis{
    Label::Decimal, true,          {"1.1", "1.2", "1.3", ""}, {"人工", "材料", "机械", ""}, false,
    false,          Fees::Analysis};

void Write(Page& pg, const Style& s) {
  GroupWriter(pg, s).Run();
}

}  // namespace

void Xd12bg1mr(Page& pg) {
  pg.g.SetRows(20);
  pg.g.SetTextMatrix(0, 4, "单价");
  pg.g.SetTextMatrix(0, 5, "小计");
  Write(pg, kDefault);
}

void Xd12bg11(Page& pg) {
  Write(pg, Numbered(Label::Code));
}
void Xd12bg12(Page& pg) {
  Write(pg, Numbered(Label::Paren));
}
void Xd12bg13(Page& pg) {
  Write(pg, Numbered(Label::None));
}
void Xd12bg15(Page& pg) {
  Write(pg, kMixing);
}

void Xd12bg16(Page& pg) {
  pg.w.Label2.SetCaption("单价分析表");
  pg.w.Text7.SetText("单价分析表");
  Write(pg, kAnalysis);
}

// Every resource in code order with its catalogue code; a percentage code
// priced on the printed sum of the lines it is charged on, 9998 on every
// line but 276 and 277.
void Xd12bg14(Page& pg) {
  ModPubVar& p = pg.p;
  ui::Grid& g = pg.g;
  const double U = pg.units;
  int r = 2;
  double groups[3] = {0, 0, 0};                  // labour, material, machine lines at a price
  std::vector<std::pair<int, int>> percentages;  // row, code
  int surcharge = 0;
  for (int c = 1; c <= 10000; ++c) {
    const double Q = Quantity(pg, c);
    if (Q == 0) continue;
    const double x = Q / U;
    std::string quantity, price;
    double amount = 0;
    if (PercentageSlot(c)) {
      percentages.emplace_back(r, c);
      quantity = Num(p.RowResourceSums[PercentageSlot(c)]);
    } else if (c == 9998) {
      surcharge = r;
      quantity = Num(x);
    } else {
      const bool charged = Charged(pg, c);
      price = Num(p.ResourceBudgetPrice[c]);
      amount = charged ? Round2(x * p.ResourceBudgetPrice[c]) : 0;
      quantity = QuantityText(x, 3, charged ? p.ResourceBudgetPrice[c] : 0);
      if (c != 276 && c != 277) groups[c <= 9 ? 0 : c <= 999 ? 1 : 2] += amount;
    }
    g.SetRowTexts(r, std::vector<std::string>{std::to_string(p.ResourceExists[c]),
                                              vb::Trim(p.ResourceName[c]), p.ResourceUnit[c],
                                              quantity, price, Num(amount)});
    ++r;
    g.SetRows(r + 1);
  }
  double surchargeBase = 0;
  for (const auto& [row, code] : percentages) {
    const int group = PercentageGroup(code);
    const double base = pg.mode == 7 ? EquipmentBase(pg, group) : Round2(groups[group]);
    const double amount = PercentOf(base, vb::Val(g.TextMatrix(row, 3)));
    g.SetTextMatrix(row, 4, Num(base));
    g.SetTextMatrix(row, 5, Num(amount));
    surchargeBase += amount;
  }
  if (surcharge > 0) {
    const double base = Round2(surchargeBase + groups[0] + groups[1] + groups[2]);
    g.SetTextMatrix(surcharge, 4, Num(base));
    g.SetTextMatrix(surcharge, 5, Num(PercentOf(base, vb::Val(g.TextMatrix(surcharge, 3)))));
  }
  double works = 0;
  for (int i = 2; i < r; ++i) works += vb::Val(g.TextMatrix(i, 5));
  works = Round2(works);
  double direct = 0;
  std::vector<FeeLine> lines = FeeLines(pg, true, "单价合价", works, direct);
  lines.insert(lines.begin(), FeeLine{"", "直接工程费", "元", "", "", works});
  WriteFeeLines(g, PlaceBlock(g, r, static_cast<int>(lines.size())), lines, false);
}

}  // namespace report::unitprice
