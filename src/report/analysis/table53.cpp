// 附23 工料机用量费用汇总表: the project's quantity and cost of every labour
// grade, material and machine, the machines' own consumption and the fee
// totals, priced as the calculation prices each row: a resource that rows
// price at prices of their own has a line for each price.

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/fee_charges.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/row_statistics.h"

namespace report::tables {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A quantity of a code at one price.
struct Priced {
  double price = 0, quantity = 0;
};

// Project quantities by code and the amounts of the percentage codes.
struct Usage {
  std::vector<double> quantity = std::vector<double>(10011, 0.0);
  // The part of each quantity that rows price at the project's price, and
  // by code the parts that rows price at prices of their own, as met.
  std::vector<double> atProjectPrice = std::vector<double>(10011, 0.0);
  std::map<int, std::vector<Priced>> atOwnPrice;
  std::map<int, double> percent;  // amounts of 9, 274, 502, 9904
  // 9998's surcharge on labour, material and machines: in each section, as
  // the costing splits a row's costs.
  std::array<double, 3> surcharge{};
  double unpricedMaterial = 0;  // installation materials without a price
  double otherAmounts = 0;      // unit price × quantity and insurance rows
  // The fees the costing charged into the rows' totals, and the rows'
  // amounts as the sheet shows them.
  double measures = 0, site = 0, indirect = 0, profit = 0, added = 0, tax = 0, stage = 0;
  double amounts = 0;
};

// The calculation's test of a row priced on its equipment price.
bool IsEquipmentRow(const ui::Grid& g, int r) {
  return vb::Val(g.TextView(r, MainSheet::FeeCategory)) == 7 &&
         vb::Val(g.TextView(r, MainSheet::Equipment)) == 99;
}

void AddPriced(Usage& u, int c, double q, const std::map<int, double>& own) {
  const auto at = own.find(c);
  if (at == own.end()) {
    u.atProjectPrice[static_cast<size_t>(c)] += q;
    return;
  }
  std::vector<Priced>& parts = u.atOwnPrice[c];
  for (Priced& part : parts)
    if (part.price == at->second) {
      part.quantity += q;
      return;
    }
  parts.push_back({at->second, q});
}

void AddRow(App& app, report::QuotaRowCosting& costing, int r, report::RowResourceQuantities& tally,
            Usage& u) {
  const ModPubVar& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  costing.Cost(r);
  const calc::RowCharges c = calc::ChargesOfRow(app, r);
  // What the rows' totals hold: a formula of the project's own leaves them out.
  u.unpricedMaterial += c.unpriced;
  auto fee = [](const calc::Charge& f) { return f.inTotal ? f.amount : 0.0; };
  u.measures += fee(c.measures);
  u.site += fee(c.site);
  u.indirect += fee(c.indirect);
  u.profit += fee(c.profit);
  u.added += fee(c.added);
  u.tax += fee(c.tax);
  u.stage += c.stage;
  u.amounts += vb::Val(
      calc::CostedSheetFigures(p, p.RowCostTotal, vb::Val(g.TextView(r, MainSheet::Quantity)))
          .amount);
  RowTallyInputs in = TallyInputs(app, r);
  in.basePrice = [&p](int c) {
    return c >= 0 && c <= ModPubVar::CodeHi ? p.ResourceBudgetPrice[c] : 0.0;
  };
  TallyRow(in, tally);
  const bool equipment = IsEquipmentRow(g, r);
  const double s31 = equipment ? p.RowResourceSums[37] : p.RowResourceSums[31];
  const double s32 = equipment ? p.RowResourceSums[37] : p.RowResourceSums[32];
  const double s33 = equipment ? p.RowResourceSums[37] : p.RowResourceSums[33];
  double quotaQty = vb::Val(in.quotaQuantity);
  if (quotaQty == 0) quotaQty = 100;
  // The row's own prices, as the costing charges them.
  const std::map<int, double> own = OwnPrices(app, r, tally);
  for (int c : tally.FilledCodes()) {
    double q = tally[c];
    if (q == 0 || c > 10000) continue;
    // The costing prices these with the machines.
    if ((c == 276 || c == 277) && p.MaterialMultiplier != 0)
      q = q / p.MaterialMultiplier * p.MachineMultiplier;
    // On an equipment row only the percentages of the equipment price cost anything.
    if (equipment && !IsPercentCode(c)) continue;
    u.quantity[static_cast<size_t>(c)] += q;
    if (!IsPercentCode(c)) AddPriced(u, c, q, own);
    if (c == 9) u.percent[c] += q * s31 / 100;
    if (c == 274 || c == 502) u.percent[c] += q * s32 / 100;
    if (c == 9904) u.percent[c] += q * s33 / 100;
    // The costing's surcharge on each part, percentages included, for the
    // row's quantity.
    if (c == 9998)
      for (size_t k = 0; k < 3; ++k)
        u.surcharge[k] += p.RowResourceSums[12] * p.RowResourceSums[calc::kSurchargeBases + k] /
                          100 * vb::Val(in.quantity) / quotaQty;
  }
}

Usage CountUsage(App& app) {
  Usage u;
  const ui::Grid& g = app.MainSheet();
  report::RowResourceQuantities tally;
  report::QuotaRowCosting costing(app);
  for (int r = 1; r < g.Rows(); ++r) {
    const std::string adjust = vb::Trim(g.TextView(r, MainSheet::AdjustState));
    const double mark = vb::Val(adjust);
    if (adjust == "DJ" || mark == 8001 || mark == 8002)
      u.otherAmounts += vb::Val(g.TextView(r, MainSheet::Amount));
    // Every row the costing prices at a quantity, however small its amount
    // shows on the sheet.
    if (calc::CostingWritesAmounts(g, r) && vb::Val(g.TextView(r, MainSheet::Quantity)) != 0)
      AddRow(app, costing, r, tally, u);
  }
  return u;
}

struct Totals {
  double labour = 0, material = 0, machine = 0, other = 0;
};

std::vector<std::string> ResourceRow(const ModPubVar& p, int c, double q, double price) {
  std::string name = p.ResourceName[c];
  if (c >= 1000 && c <= 9999 && vb::Trim(name).empty()) name = "补充机械" + std::to_string(c);
  return {std::to_string(c),          name, p.ResourceUnit[c], vb::CStr(Round3(q)), vb::CStr(price),
          vb::CStr(Round2(price * q))};
}
std::vector<std::string> ResourceRow(const ModPubVar& p, int c, double q) {
  return ResourceRow(p, c, q, p.ResourceBudgetPrice[c]);
}

// A code's lines: the quantity at the project's price, then each price of
// rows' own; a code priced at one price has one line.
std::vector<Priced> PricedLines(const ModPubVar& p, const Usage& u, int c) {
  std::vector<Priced> lines;
  const double atProject = u.atProjectPrice[static_cast<size_t>(c)];
  if (atProject != 0) lines.push_back({p.ResourceBudgetPrice[c], atProject});
  if (const auto it = u.atOwnPrice.find(c); it != u.atOwnPrice.end())
    for (const Priced& part : it->second)
      if (part.quantity != 0) lines.push_back(part);
  return lines;
}

// Sections 一 to 三 as the costing splits a row's costs: 人工, 材料 and 机械
// each closing on its share of 9998's surcharge, codes 276 and 277 with the
// machines after it; the rows of nameless machines in `blue`.
void ResourceSections(const ModPubVar& p, const Usage& u, Rows& rows, Totals& t,
                      std::vector<int>& blue) {
  rows.push_back({"一", "人工", "元"});
  static const char* const kHeads[][2] = {{"一", "人工"}, {"二", "材料"}, {"三", "机械"}};
  double* totals[] = {&t.labour, &t.material, &t.machine};
  int section = 0;
  const double surcharge = u.quantity[9998];
  const auto close = [&] {
    const double share = u.surcharge[static_cast<size_t>(section)];
    if (surcharge == 0 || Round2(share) == 0) return;
    std::vector<std::string> row = ResourceRow(p, 9998, surcharge);
    row[3] = row[4] = "";
    row[5] = vb::CStr(Round2(share));
    *totals[section] += vb::Val(row[5]);
    rows.push_back(std::move(row));
  };
  // Opens section s, closing those before it.
  const auto open = [&](int s) {
    while (section < s) {
      close();
      ++section;
      rows.push_back({kHeads[section][0], kHeads[section][1], "元"});
    }
  };
  // Code c's lines in the open section.
  const auto lines = [&](int c, double q) {
    const bool nameless = c >= 1000 && vb::Trim(p.ResourceName[c]).empty();
    if (IsPercentCode(c)) {
      std::vector<std::string> row = ResourceRow(p, c, q);
      if (nameless) blue.push_back(static_cast<int>(rows.size()) + 1);
      const auto found = u.percent.find(c);
      const double s = found == u.percent.end() ? 0 : found->second;
      row[3] = row[4] = "";
      row[5] = vb::CStr(Round2(s));
      *totals[section] += vb::Val(row[5]);
      rows.push_back(std::move(row));
      return;
    }
    std::vector<Priced> priced = PricedLines(p, u, c);
    if (priced.empty()) priced.push_back({p.ResourceBudgetPrice[c], q});
    for (const Priced& line : priced) {
      if (nameless) blue.push_back(static_cast<int>(rows.size()) + 1);
      rows.push_back(ResourceRow(p, c, line.quantity, line.price));
      *totals[section] += vb::Val(rows.back()[5]);
    }
  };
  bool any = false;
  for (int c = 1; c <= 10000; ++c) {
    const double q = u.quantity[static_cast<size_t>(c)];
    if (q == 0) continue;
    any = true;
    if (c == 10000 || c == 9998 || c == 276 || c == 277) continue;
    open(c <= 9 ? 0 : c <= 999 ? 1 : 2);
    lines(c, q);
  }
  // The sections the surcharge and codes 276 and 277 still reach.
  const bool others = u.quantity[276] != 0 || u.quantity[277] != 0;
  const int reach = others || (surcharge != 0 && Round2(u.surcharge[2]) != 0) ? 2
                    : surcharge != 0 && Round2(u.surcharge[1]) != 0           ? 1
                                                                              : 0;
  open(std::max(section, reach));
  close();
  for (int c : {276, 277})
    if (const double q = u.quantity[static_cast<size_t>(c)]; q != 0) lines(c, q);
  // An empty project keeps the preset rows above section 四.
  if (!any) rows.resize(17);
}

// Section 四: what the machines of 三 spend of their own, their fixed costs
// and each resource they consume, for their quantities only (what the
// quotas use of the same resource stands in 一 and 二).
void OtherSection(App& app, const Usage& u, Rows& rows, Totals& t) {
  const ModPubVar& p = app.pub;
  rows.push_back({"四", "其他", "元"});
  double fixed = 0;
  std::map<int, double> consumed;
  for (int m = 1000; m <= 9999; ++m) {
    if (!(p.ResourceBudgetPrice[m] > 0)) continue;
    const double n = u.quantity[static_cast<size_t>(m)];
    if (n == 0) continue;
    const auto machine = MachineComposition(app, m);
    if (!machine) continue;
    fixed += p.MachineFirstClassCost[m - ModPubVar::MachineOffset] * n +
             n * machine->firstClassCost * p.FixedCostFactor;
    for (const auto& [c, x] : machine->parts) consumed[c] += x * n;
  }
  const std::string fixedText = vb::CStr(Round2(fixed));
  rows.push_back({"1", "不变费用及养路税费", "元", fixedText, "1", fixedText});
  t.other = vb::Val(fixedText);
  for (const auto& [c, q] : consumed) {
    if (q == 0 || c < 0 || c > ModPubVar::CodeHi) continue;
    rows.push_back(ResourceRow(p, c, q));
    t.other += vb::Val(rows.back()[5]);
  }
}

// 五 the sections' lines as printed, then the fees the costing charged
// into the rows' totals, the unit-price and insurance rows, the stage
// factor's share, and 建筑安装工程费 the project's amounts as the sheet
// shows them; what the printed lines leave of it stands in a 尾差 line.
void FeeRows(const Usage& u, const Totals& t, Rows& rows) {
  const double works = Round2(t.labour + t.material + t.machine);
  const double total = Round2(u.amounts + u.otherAmounts);
  struct Fee {
    const char* no;
    const char* name;
    double amount;
    bool always;
  };
  const Fee fees[] = {{"五", "直接费合计(工料机合计)", works, true},
                      {"六", "措施费", u.measures, true},
                      {"", "现场经费", u.site, false},
                      {"七", "间接费", u.indirect, true},
                      {"八", "利  润", u.profit, true},
                      {"", "施工技术装备费", u.added, false},
                      {"九", "税  金", u.tax, true},
                      {"十", "其他费用(单价×数量等)", u.otherAmounts + u.unpricedMaterial, true},
                      {"", "定额阶段系数", u.stage, false}};
  double sum = 0;
  for (const Fee& f : fees) {
    const double amount = Round2(f.amount);
    if (!f.always && amount == 0) continue;
    rows.push_back({f.no, f.name, "元", "", "", calc::NumberText(amount)});
    sum += amount;
  }
  if (const double rest = Round2(total - sum); rest != 0)
    rows.push_back({"", "尾  差", "元", "", "", calc::NumberText(rest)});
  rows.push_back({"十一", "建筑安装工程费", "元", "", "", calc::NumberText(total)});
}

bool xd53bg(frmdywj& w) {
  App& app = w.app();
  w.Combo6.SetText("9");
  ResetReportTable(w);
  WriteTitle(w, "工料机用量费用汇总表", "工料机用量费用汇总表");
  return TrapBuild(w, "附表23", [&] {
    Usage u = CountUsage(app);
    Rows rows;
    Totals t;
    std::vector<int> blue;
    ResourceSections(app.pub, u, rows, t, blue);
    OtherSection(app, u, rows, t);
    for (auto& row : rows) {
      if (row.empty()) continue;
      const std::string& n = row[0];
      const double total = n == "一"   ? t.labour
                           : n == "二" ? t.material
                           : n == "三" ? t.machine
                           : n == "四" ? t.other
                                       : 0;
      if (n == "一" || n == "二" || n == "三" || n == "四") {
        row.resize(6);
        row[5] = vb::CStr(Round2(total));
      }
    }
    FeeRows(u, t, rows);

    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, {.rows = 20,
                   .cols = 7,
                   .widths = {800, 1900, 700, 900, 900, 1000, 0},
                   .headerHeights = {400}});
    g.SetRowTexts(0, {"序号", "工料机名称", "单位", "数量", "预算价", "合计", "备注"});
    WriteBody(g, 1, rows);
    for (int r : blue) g.SetCellForeColor(r, 1, kDarkBlue);
    AlignColumns(g, 1, 1);
    OptionFormatting(w, 1, 3, 6);
    WriteSheetCount(w, SheetCount(g.Rows(), 2, 31));
  });
}

bool ylbg53(frmdyyl& v) {
  // The layout never changes: made once, not at every sheet.
  static const PlainSheet kSheet = [] {
    PlainSheet s;
    s.frame.message = LaterMessage("预览工料机用量费用汇总表时发生错误");
    s.frame.cols = 6;
    s.frame.rows = 32;
    s.frame.widths = {900, 4000, 1000, 1200, 1280, 1500};
    s.heads = {"序号", "工 料 机 名 称", "单位", "数量", "预算价", "合价（元）"};
    s.columns = Identity(6);
    s.aligns = {7, 6, 7, 8, 8, 8};
    s.headHeight = 700;
    s.bodyHeight = 400;
    return s;
  }();
  return DrawPlainSheet(v, kSheet);
}

}  // namespace

void RegisterResourceSummary(ReportProcedures& procs) {
  procs.SetBuilder("xd53bg", xd53bg);
  procs.SetLayout("ylbg53", ylbg53);
}

}  // namespace report::tables
