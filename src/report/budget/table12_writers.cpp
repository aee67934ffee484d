// 12表's page writers: the item's resources by group or in code order, and
// the fee block placed at the foot of the first or second printed sub-page.

#include <initializer_list>
#include <string>
#include <vector>

#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/budget/table12_page.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"

namespace report::unitprice {

namespace {

std::string Num(double x) {
  return calc::NumberText(x);
}
std::string Cents(double x) {
  return calc::NumberText(Round2(x));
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

// A printed sub-page takes 34 rows from row 2: a block of b rows closes the
// first or second sub-page when it fits there, else follows the last row.
int PlaceBlock(ui::Grid& g, int r, int b) {
  const int rows = r <= 36 - b ? 36 : r <= 70 - b ? 70 : r + b;
  g.SetRows(rows);
  return rows - b;
}

struct FeeLine {
  const char* name;
  const char* unit;
  std::string base, rate, amount;
  bool numbered = true;
};

// A sum of printed cent figures, itself to the cent.
double Sum(std::initializer_list<double> parts) {
  double s = 0;
  for (double x : parts) s += x;
  return Round2(s);
}

// The fee lines of the item from 措施费 down. `stage` adds the stage
// factor line before the closing line; `closing` names that line. `works`
// and `labour` are 直接工程费 and 人工 as the page prints them: each sum and
// base is the sum of the printed figures it stands for, so that a heading is
// never a cent away from its lines. The closing figure is the sheet's price
// (the added fee in it, and the unit price rounded as the sheet rounds it);
// what the printed lines leave of it stands in a 尾差 line of its own.
std::vector<FeeLine> FeeLines(const Page& pg, bool stage, const char* closing, double works,
                              double labour) {
  const ModPubVar& p = pg.p;
  const double U = pg.units;
  const bool unpriced = pg.mode == 6;
  const double extra = unpriced ? Round2(p.RowResourceSums[38] / U) : 0;
  const bool labourBase = pg.mode == 3 || pg.mode == 6 || pg.mode == 7;
  const double measures = Round2(p.RowCostMeasures / U);
  const double direct = Sum({works, measures, Round2(p.RowCostSiteExpenses / U)});
  const double indirect = Round2(p.RowCostIndirect / U);
  const double profit = Round2(p.RowCostProfit / U);
  const double tax = Round2(p.RowCostTax / U);
  // The added fee (施工技术装备费) is in the sheet's amount: where the
  // project charges it, it has a line of its own.
  const double added = Round2(p.RowCostAddedFee / U);
  const double beforeStage = Sum({direct, indirect, profit, added, extra, tax});
  const double f = p.QuotaStageFactor;
  const double t = p.RowCostIndirect + p.RowCostDirectTotal + p.RowCostProfit +
                   (unpriced ? p.RowResourceSums[38] : 0) + p.RowCostTax + p.RowCostAddedFee;
  const double stageAmount = stage ? Round2(t * (f - 1) / U) : 0;
  const double price = Round2(pg.price);
  std::vector<FeeLine> lines;
  lines.push_back({"措 施 费", "%", Num(works), Num(p.RowFeeRates[1]), Num(measures)});
  lines.push_back(
      {"间 接 费", "%", Num(labourBase ? labour : direct), Num(p.RowFeeRates[3]), Num(indirect)});
  lines.push_back(
      {"利    润", "%", Num(Sum({indirect, direct})), Num(p.RowFeeRates[5]), Num(profit)});
  if (added != 0)
    lines.push_back(
        {"施工技术装备费", "%", Num(Sum({indirect, direct})), Num(p.RowFeeRates[4]), Num(added)});
  if (unpriced) lines.push_back({"未计价装置性材料费", "元", "", "", Num(extra)});
  lines.push_back({"税    金", "%", Num(Sum({indirect, direct, profit, extra})),
                   Num(p.RowFeeRates[6]), Num(tax)});
  if (stage)
    lines.push_back({"定额阶段系数", "元", Num(f - 1), Num(beforeStage), Num(stageAmount)});
  const double rest = Round2(price - beforeStage - stageAmount);
  if (rest != 0) lines.push_back({"尾    差", "元", "", "", Num(rest), false});
  lines.push_back({closing, "元", "", "", Num(price)});
  return lines;
}

// (二) for 措施费, then 二, 三 … down the block; the 尾差 line unnumbered.
void WriteFeeLines(ui::Grid& g, int s, const std::vector<FeeLine>& lines, bool numbered) {
  static const char* const kNumbers[] = {"(二)", "二", "三", "四", "五", "六", "七", "八"};
  size_t n = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = s + static_cast<int>(i);
    const FeeLine& l = lines[i];
    const char* no = numbered && l.numbered ? kNumbers[n++] : "";
    g.SetRowTexts(r, std::vector<std::string>{no, l.name, l.unit, l.base, l.rate, l.amount});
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

// The slot of the costing that holds a percentage code's surcharge.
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

// Each line is its own amount to the cent; a group heading, 直接工程费 and
// 直接费 print the sum of the lines under them, so every heading adds up on
// the page.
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
    Open(0);
    for (int c = 1; c <= 9; ++c) Resource(c);
    Other(0);
    Head(1);
    for (int c = 10; c <= 999; ++c)
      if (c != 276 && c != 277) Resource(c);
    Other(1);
    Head(2);
    for (int c = 1000; c <= 9999; ++c)
      if (c != 9998) Resource(c);
    Other(2);
    if (s_.otherGroup) Head(3);
    for (int c : {276, 277}) Resource(c);
    Close();
    Closing();
  }

 private:
  void Row(int r, const char* no, const char* name, const std::string& amount) {
    g_.SetRowTexts(r, std::vector<std::string>{no, name, "元", "", "", amount});
  }

  // The heading of `group` at the cursor; its figure follows when the group closes.
  void Open(int group) {
    group_ = group;
    n_ = 1;
    sum_ = 0;
    head_ = r_;
    Row(r_, s_.numbers[group], s_.names[group], "");
    ++r_;
  }

  void Close() {
    groups_[group_] = Round2(sum_);
    g_.SetTextMatrix(head_, 5, Num(groups_[group_]));
  }

  void Head(int group) {
    Close();
    g_.SetRows(r_ + 5);
    if (s_.gap) ++r_;
    Open(group);
  }

  std::string Number() const {
    const std::string n = std::to_string(n_);
    switch (s_.label) {
      case Label::Count:
        return n;
      case Label::Paren:
        return "(" + n + ")";
      case Label::Decimal:
        return group_ == 0 ? "(" + n + ")" : std::string(group_ == 1 ? "1.2." : "1.3.") + n;
      default:
        return "";
    }
  }

  void Labels(int code) {
    std::string name = p_.ResourceName[code];
    if (s_.label == Label::Code) name = std::to_string(p_.ResourceExists[code]) + ")" + name;
    g_.SetTextMatrix(r_, 0, Number());
    g_.SetTextMatrix(r_, 1, name);
    g_.SetTextMatrix(r_, 2, p_.ResourceUnit[code]);
  }

  void Amount(double amount) {
    g_.SetTextMatrix(r_, 5, Num(amount));
    sum_ += amount;
  }

  void Resource(int code) {
    const double Q = Quantity(pg_, code);
    if (Q == 0) return;
    const double price = p_.ResourceBudgetPrice[code];
    const double x = Q / pg_.units;
    Labels(code);
    g_.SetTextMatrix(r_, 4, Num(price));
    if (const int slot = PercentageSlot(code)) {
      // What the costing adds: the percentage of the group's sum, or of the
      // equipment price on rows priced on it, times the group's multiplier
      // as the other lines carry it in their quantities.
      const double percent = p_.RowResourceSums[slot];
      const double base = Multiplier(group_) * (pg_.mode == 7 ? p_.RowResourceSums[37]
                                                              : p_.RowResourceSums[31 + group_]);
      g_.SetTextMatrix(r_, 3, Num(percent));
      g_.SetTextMatrix(r_, 4, Cents(base));
      Amount(PercentOf(base, percent));
    } else {
      // A negative quantity too is charged as the costing charges it.
      g_.SetTextMatrix(r_, 3, QuantityText(x, 2, Charged(pg_, code) ? price : 0));
      Amount(Charged(pg_, code) ? Round2(x * price) : 0);
    }
    ++r_;
    ++n_;
    g_.SetRows(r_ + 1);
  }

  double Multiplier(int group) const {
    return group == 0   ? p_.LabourMultiplier
           : group == 1 ? p_.MaterialMultiplier
                        : p_.MachineMultiplier;
  }

  // The other-cost line of a group: its percentage of what the costing
  // takes it on, the group after its percentage lines and multiplier.
  void Other(int group) {
    const double percent = pg_.q[9998];
    const double base = p_.RowResourceSums[calc::kSurchargeBases + group];
    if (percent == 0 || base == 0) return;
    Labels(9998);
    const std::string rate = Num(percent / pg_.units);
    g_.SetTextMatrix(r_, 4, rate);
    g_.SetTextMatrix(r_, 3, Cents(base));
    Amount(PercentOf(base, vb::Val(rate)));
    ++r_;
    g_.SetRows(r_ + 1);
    if (group == 2) ++n_;
  }

  void Closing() {
    const double works = Sum({groups_[0], groups_[1], groups_[2], groups_[3]});
    switch (s_.fees) {
      case Fees::Total: {
        const int s = PlaceBlock(g_, r_, 1);
        g_.SetRowTexts(s, std::vector<std::string>{"", "合  计", "元", "", "", Num(works)});
        break;
      }
      case Fees::Stage:
      case Fees::Analysis: {
        const bool stage = s_.fees == Fees::Stage;
        const auto lines = FeeLines(pg_, stage, stage ? "单价合价" : "综合单价", works, groups_[0]);
        WriteFeeLines(g_, PlaceBlock(g_, r_, static_cast<int>(lines.size())), lines, true);
        g_.SetTextMatrix(2, 5,
                         Num(Sum({works, vb::Val(lines[0].amount),
                                  Round2(p_.RowCostSiteExpenses / pg_.units)})));
        g_.SetTextMatrix(3, 5, Num(works));
        break;
      }
    }
  }

  Page& pg_;
  ui::Grid& g_;
  ModPubVar& p_;
  const Style& s_;
  int r_ = 2, n_ = 1, group_ = 0, head_ = 2;
  double sum_ = 0;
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

// Every resource in code order with its catalogue code; the percentage codes
// priced on the sum they apply to.
void Xd12bg14(Page& pg) {
  ModPubVar& p = pg.p;
  ui::Grid& g = pg.g;
  const double U = pg.units;
  const auto& R = p.RowResourceSums;
  int r = 2;
  double works = 0;
  for (int c = 1; c <= 10000; ++c) {
    const double Q = Quantity(pg, c);
    if (Q == 0) continue;
    const double x = Q / U;
    const int k = p.ResourceExists[c];
    std::string price;
    double amount = 0;
    double charged = 0;  // what a unit of the quantity is charged
    auto percentage = [&](double base) {
      price = Cents(base);
      amount = PercentOf(base, x);
    };
    const bool percent = k == 9 || k == 274 || k == 502 || k == 9904;
    if (pg.mode == 7 && percent) {
      percentage(R[37]);
    } else if (k == 9) {
      percentage(R[31]);
    } else if (k == 274 || k == 502) {
      percentage(R[32]);
    } else if (k == 9904) {
      percentage(R[33]);
    } else if (k == 9998) {
      // The surcharge's base as the costing takes it, after the percentages.
      const int b = calc::kSurchargeBases;
      price = Cents(R[b] + R[b + 1] + R[b + 2]);
      amount = Round2(R[34]);
    } else {
      price = Num(p.ResourceBudgetPrice[c]);
      amount = Charged(pg, c) ? Round2(x * p.ResourceBudgetPrice[c]) : 0;
      if (Charged(pg, c)) charged = p.ResourceBudgetPrice[c];
    }
    works += amount;
    g.SetRowTexts(r, std::vector<std::string>{std::to_string(k), vb::Trim(p.ResourceName[c]),
                                              p.ResourceUnit[c], QuantityText(x, 3, charged), price,
                                              Num(amount)});
    ++r;
    g.SetRows(r + 1);
  }
  // No line here stands for the labour: 间接费 on labour takes the costing's.
  std::vector<FeeLine> lines =
      FeeLines(pg, true, "单价合价", Round2(works), Round2(p.RowCostLabour / U));
  lines.insert(lines.begin(), FeeLine{"直接工程费", "元", "", "", Num(Round2(works))});
  WriteFeeLines(g, PlaceBlock(g, r, static_cast<int>(lines.size())), lines, false);
}

}  // namespace report::unitprice
