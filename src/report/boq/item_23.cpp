// 附03 分项工程预算表（分项）: two quota rows a sheet side by side, their
// resources per quota unit and for the row, and the build-up of each row's
// cost down to its unit price.

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/fee_charges.h"
#include "project/sheet_walks.h"
#include "report/boq/item_costing.h"
#include "report/boq/item_reports.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report/report_table.h"
#include "report/row_statistics.h"

namespace report {

namespace {

constexpr int kBody = 6;  // the first body row under the six header rows

double CellValue(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

int RowOfId(App& app, int id) {
  return app.Walks().RowOfId(id);
}

// The quota quantity the costing and the tally use: 0 counts as 100.
double QuotaQuantityOf(const ui::Grid& sheet, int r) {
  const double q = CellValue(sheet, r, MainSheet::QuotaQuantity);
  return q == 0 ? 100 : q;
}

double QuotaUnits(const ui::Grid& sheet, int r) {
  const double n = CellValue(sheet, r, MainSheet::Quantity) / QuotaQuantityOf(sheet, r);
  return n == 0 ? 1 : n;
}

// Runs a sheet step; a failure ends it, and the sheet's change says why once.
bool Step(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

// "10023+10025×2 [预]", with "[T]" for an adjusted quota.
std::string QuotaReference(App& app, int r) {
  const ui::Grid& s = app.MainSheet();
  const double state = CellValue(s, r, MainSheet::AdjustState);
  std::string ref = s.TextMatrix(r, MainSheet::QuotaNo);
  if (state == 1 || state == 4) {
    ModPubVar& p = app.pub;
    p.CurrentLine = s.TextMatrix(r, MainSheet::Combination);
    modpubvar::SplitQuotaLine(app);
    auto part = [&](int f) {
      return "+" + p.LineFields[f] + "×" + PointForm(vb::Val(p.LineFields[f + 1]));
    };
    // A substitution without a combination adds nothing.
    for (int f : {1, 3, 5}) {
      const std::string no = vb::Replace(p.LineFields[f], " ", "");
      if (!no.empty() && no != ",") ref += part(f);
    }
  }
  if (state == 2 || state == 4) ref += "[T]";
  return ref + " [" + vb::Left(s.TextMatrix(r, MainSheet::QuotaSource), 1) + "]";
}

bool HasLevelNumber(const ui::Grid& s, int i) {
  return !s.TextView(i, MainSheet::PartNo).empty() || !s.TextView(i, MainSheet::ItemNo).empty() ||
         !s.TextView(i, MainSheet::SectionNo).empty();
}

std::string LevelNameAbove(App& app, int r) {
  const int level = app.Walks().NearestAtOrAbove(HasLevelNumber, r - 1);
  return level > 0 ? app.MainSheet().TextMatrix(level, MainSheet::Name) : std::string();
}

bool IsPercentageCode(int code) {
  return code == 9 || code == 274 || code == 502 || code == 9904 || code == 9998;
}

}  // namespace

bool bg23sz(frmdywj& w) {
  ResetReportTable(w);
  ui::Grid& g = w.VSFlexGrid1.grid;
  g.SetCols(10);
  g.SetRows(55);
  g.SetFixedRows(6);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetWordWrap(true);
  g.SetRowHeightMin(300);
  for (int r = 0; r <= 2; ++r) g.SetRowHeight(r, 300);
  for (int r = 0; r <= 4; ++r) g.SetMergeRow(r, true);
  g.SetMergeCol(0, true);
  const char* labels[] = {"工   程   项   目", "工   程   细   目", "定   额   单   位",
                          "工   程   数   量", "定   额   表   号"};
  for (int r = 0; r <= 4; ++r) {
    g.SetTextMatrix(r, 0, "序号");
    for (int c = 1; c <= 3; ++c) g.SetTextMatrix(r, c, labels[r]);
    for (int c = 4; c <= 6; ++c) g.SetTextMatrix(r, c, " ");
    for (int c = 7; c <= 9; ++c) g.SetTextMatrix(r, c, "  ");
  }
  const char* heads[] = {"序号",  "工 料 机 名 称", "单位",  "单价(元)", "定 额",
                         "数 量", "金额(元)",       "定 额", "数 量",    "金额(元)"};
  const int widths[] = {400, 2600, 600, 850, 900, 900, 1100, 900, 900, 1100};
  for (int c = 0; c < 10; ++c) {
    g.SetTextMatrix(5, c, heads[c]);
    g.SetColWidth(c, widths[c]);
    g.SetColAlignment(c, ui::kAlignCenterCenter);
  }
  return true;
}

bool bg23sj(frmdywj& w) {
  return Step([&] {
    App& app = w.app();
    const ModPubVar& p = app.pub;
    ui::Grid& g = w.VSFlexGrid1.grid;
    const ui::Grid& s = app.MainSheet();
    int write = kBody;
    while (write < g.Rows() && !g.TextView(write, 1).empty()) ++write;
    const int col = CellValue(g, 4, 4) == 0 ? 4 : CellValue(g, 4, 7) == 0 ? 7 : 0;
    if (col == 0) throw std::runtime_error("no free column group");
    const int row = RowOfId(app, w.ItemRowId);
    if (row == 0) return;
    // The multipliers of the row as F5 takes them.
    calc::SetRowSectionMultipliers(app, row);
    const double qty = CellValue(s, row, MainSheet::Quantity);
    const double qq = QuotaQuantityOf(s, row);
    if (CellValue(s, row, MainSheet::QuotaNo) > 10000) {
      RowTallyInputs in;
      in.quantity = s.TextMatrix(row, MainSheet::Quantity);
      in.quotaQuantity = s.TextMatrix(row, MainSheet::QuotaQuantity);
      in.adjustState = s.TextMatrix(row, MainSheet::AdjustState);
      in.quotaData = s.TextMatrix(row, MainSheet::QuotaData);
      in.labourMultiplier = p.LabourMultiplier;
      in.materialMultiplier = p.MaterialMultiplier;
      in.machineMultiplier = p.MachineMultiplier;
      in.labourFactor = p.LabourFactor;
      in.machineFactor = p.MachineFactor;
      in.basePrice = [&p](int c) { return p.ResourceBasePrice[c]; };
      RowResourceQuantities tally;
      TallyRow(in, tally);
      std::vector<int> codes = tally.FilledCodes();
      std::sort(codes.begin(), codes.end());
      const double units = QuotaUnits(s, row);
      const calc::InstallKind kind = calc::ReadInstallKind(app, row).kind;
      // The row's own prices, as the costing charges them.
      RowPricesInForce prices(app, row);
      for (int c : codes) {
        if (tally[c] == 0) continue;
        if (write >= g.Rows()) g.SetRows(write + 1);
        g.SetTextMatrix(write, 0, calc::NumberText(c));
        g.SetTextMatrix(write, 1, "(" + calc::NumberText(c) + ")" + p.ResourceName[c]);
        g.SetTextMatrix(write, 2, p.ResourceUnit[c]);
        g.SetTextMatrix(write, 3, calc::NumberText(p.ResourceBudgetPrice[c]));
        g.SetTextMatrix(write, col, calc::NumberText(tally[c] / units));
        g.SetTextMatrix(write, col + 1, calc::NumberText(CellValue(g, write, col) * qty / qq));
        // What the costing does not charge shows no amount.
        g.SetTextMatrix(
            write, col + 2,
            calc::ChargesAtPrice(kind, c)
                ? calc::NumberText(CellValue(g, write, col + 1) * CellValue(g, write, 3))
                : "0");
        ++write;
        g.SetRows(write + 2);
      }
    }
    const std::string level = LevelNameAbove(app, row);
    const std::string values[] = {
        level, vb::Trim(s.TextMatrix(row, MainSheet::Name)),
        s.TextMatrix(row, MainSheet::QuotaQuantity) + s.TextMatrix(row, MainSheet::Unit),
        calc::NumberText(qty / qq), QuotaReference(app, row)};
    for (int c = col; c < col + 3; ++c)
      for (int r = 0; r <= 4; ++r)
        if (r > 0 || !level.empty()) g.SetTextMatrix(r, c, values[r]);
  });
}

bool bg23hb(frmdywj& w) {
  return Step([&] {
    ui::Grid& g = w.VSFlexGrid1.grid;
    for (int i = kBody; i < g.Rows(); ++i) {
      const double code = CellValue(g, i, 0);
      if (code <= 0) continue;
      for (int j = i + 1; j < g.Rows(); ++j) {
        // A code at two prices (a row's own and the project's) keeps a line
        // for each.
        if (CellValue(g, j, 0) != code || g.TextView(j, 3) != g.TextView(i, 3)) continue;
        for (int group : {4, 7}) {
          if (g.TextView(j, group).empty()) continue;
          for (int c = group; c < group + 3; ++c) {
            g.SetTextMatrix(i, c, g.TextMatrix(j, c));
            g.SetTextMatrix(j, c, "");
          }
          for (int c = 0; c <= 3; ++c) g.SetTextMatrix(j, c, "");
        }
      }
    }
  });
}

namespace {

// The resource rows from row 6 in ascending order of code, without gaps.
void OrderResourceRows(ui::Grid& g) {
  std::vector<std::vector<std::string>> rows;
  for (int r = kBody; r < g.Rows(); ++r)
    if (CellValue(g, r, 0) > 0) {
      std::vector<std::string> texts(10);
      for (int c = 0; c < 10; ++c) texts[c] = g.TextMatrix(r, c);
      rows.push_back(std::move(texts));
    }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return vb::Val(a[0]) < vb::Val(b[0]); });
  g.SetRows(kBody + static_cast<int>(rows.size()));
  for (size_t k = 0; k < rows.size(); ++k) g.SetRowTexts(kBody + static_cast<int>(k), rows[k]);
}

// The part of the direct works a resource code is counted in: labour,
// material or machine; codes 276 and 277 go with the machines but bear no
// percentage.
int WorksGroup(int code) {
  return code <= 9 ? 0 : code <= 999 && code != 276 && code != 277 ? 1 : 2;
}

// One row's fee block as its column group prints it: per line its rate, its
// base and its amount, each line a fee as the costing charged it.
struct RowFees {
  int a = 0;  // the amount column
  struct Line {
    std::string rate, base;
    double amount = 0;
    bool figures = false;  // rate and base written
    bool asShown = false;  // the amount as the sheet shows it, not to the cent
  };
  Line works, measures, measures2, site, indirect, profit, added, unpriced, tax, stage, rest,
      amount, unit;
};

RowFees::Line FeeLine(const calc::Charge& c, int part = 0) {
  if (part >= c.parts) return {};
  const calc::ChargePart& p = c.part[static_cast<size_t>(part)];
  return {calc::NumberText(p.rate), R2Text(p.base), Round2(p.amount), true};
}

// Costs the row of `slot`, writes the amounts of its percentage lines among
// the resource rows (kBody to m − 1), each on the printed sum of the lines
// it is charged on, and works out its fee block: 直接工程费 the lines as
// printed, each fee as the costing charged it into the row's total, the
// amount and unit price the sheet's, and what the lines leave of that
// amount in a 尾差 line of its own.
RowFees CostSlot(frmdywj& w, int slot, int m) {
  App& app = w.app();
  ModPubVar& p = app.pub;
  ui::Grid& g = w.VSFlexGrid1.grid;
  const ui::Grid& s = app.MainSheet();
  RowFees f;
  const int row = RowOfId(app, w.SheetItemRowIds[slot]);
  if (row == 0) return f;
  const int a = f.a = slot == 1 ? 6 : 9;
  CostQuotaRow(app, row);
  const calc::RowCharges c = calc::ChargesOfRow(app, row);
  const calc::InstallKind kind = calc::ReadInstallKind(app, row).kind;
  const double units = QuotaUnits(s, row);
  const double multipliers[3] = {p.LabourMultiplier, p.MaterialMultiplier, p.MachineMultiplier};
  // The lines at a price by part, as printed; then the percentage lines of
  // each part on them, then 9998 on all three.
  double parts[3] = {0, 0, 0};
  std::vector<int> percentages;
  int surcharge = 0;
  for (int r = kBody; r < m && CellValue(g, r, 0) != 0; ++r) {
    const double v = CellValue(g, r, 0);
    if (v <= 0 || v >= 10000 || g.TextView(r, a - 2).empty()) continue;
    const int code = p.ResourceExists[vb::ToIntegerOr<int>(v, 0)];
    if (code == 9998)
      surcharge = r;
    else if (IsPercentageCode(code))
      percentages.push_back(r);
    else if (code != 276 && code != 277)
      parts[WorksGroup(code)] += Round2(CellValue(g, r, a));
  }
  // The rate as the costing applies it (the multipliers are in the base),
  // the base, and the rate of the base.
  auto charge = [&](int r, double rate, double base) {
    g.SetTextMatrix(r, a - 2, calc::NumberText(rate));
    g.SetTextMatrix(r, a - 1, R2Text(base));
    g.SetTextMatrix(r, a, calc::NumberText(vb::Int(rate * base + 0.50001) / 100));
    return Round2(CellValue(g, r, a));
  };
  double shares[3] = {0, 0, 0};
  for (int r : percentages) {
    const int code = p.ResourceExists[vb::ToIntegerOr<int>(CellValue(g, r, 0), 0)];
    const int part = code == 9 ? 0 : code == 9904 ? 2 : 1;
    const double rate = p.RowResourceSums[code == 9 ? 1 : code == 274 ? 11 : code == 502 ? 13 : 20];
    // On a row priced on its equipment price, the percentage of that price.
    const double base = kind == calc::InstallKind::Equipment
                            ? Round2(multipliers[part] * p.RowResourceSums[37] * units)
                            : Round2(parts[part]);
    shares[part] += charge(r, rate, base);
  }
  if (surcharge > 0)
    charge(surcharge, p.RowResourceSums[12],
           Round2(parts[0] + parts[1] + parts[2] + shares[0] + shares[1] + shares[2]));
  double works = 0;
  for (int r = kBody; r < m && CellValue(g, r, 0) != 0; ++r) works += Round2(CellValue(g, r, a));
  works = Round2(works);
  f.works = {"", "", works};
  if (c.measures.inTotal) {
    f.measures = FeeLine(c.measures);
    f.measures2 = FeeLine(c.measures, 1);
  }
  if (c.site.inTotal) f.site = FeeLine(c.site);
  f.indirect = FeeLine(c.indirect);
  f.profit = FeeLine(c.profit);
  if (c.added.inTotal) f.added = FeeLine(c.added);
  f.unpriced = {"", "", Round2(c.unpriced)};
  f.tax = FeeLine(c.tax);
  const double before =
      Round2(works + f.measures.amount + f.measures2.amount + f.site.amount + f.indirect.amount +
             f.profit.amount + f.added.amount + f.unpriced.amount + f.tax.amount);
  // The stage factor's share on the price as printed before it.
  const double factor = calc::ChargedStageFactor(p) - 1;
  f.stage = {calc::NumberText(factor), R2Text(before), Round2(before * factor), true};
  const calc::SheetFigureTexts sheet =
      calc::CostedSheetFigures(p, p.RowCostTotal, CellValue(s, row, MainSheet::Quantity));
  const double amount = Round2(vb::Val(sheet.amount));
  f.amount = {"", "", amount};
  f.rest = {"", "", Round2(amount - before - f.stage.amount)};
  // The quota row's unit price as F5 gives it, also at quantity 0.
  f.unit = {"", "", vb::Val(sheet.unitPrice), false, true};
  return f;
}

void Finish(ui::Grid& g) {
  int serial = 1;
  for (int r = kBody; r < g.Rows() && CellValue(g, r, 0) != 0; ++r) {
    for (int c : {5, 8}) g.SetTextMatrix(r, c, calc::NumberText(Round3(CellValue(g, r, c))));
    for (int c : {6, 9}) g.SetTextMatrix(r, c, R2Text(CellValue(g, r, c)));
    g.SetTextMatrix(r, 0, std::to_string(serial++));
  }
  for (int r = kBody; r < g.Rows(); ++r)
    for (int c = 3; c <= 9; ++c) {
      const double v = CellValue(g, r, c);
      if (v > 0 && v < 1)
        g.SetTextMatrix(r, c, "0" + PointForm(v));
      else if (v == 0)
        g.SetTextMatrix(r, c, "");
    }
  g.SetCellAlignment(kBody, 1, g.Rows() - 1, 1, ui::kAlignLeftCenter);
}

}  // namespace

bool bg23px(frmdywj& w) {
  return Step([&] {
    ui::Grid& g = w.VSFlexGrid1.grid;
    OrderResourceRows(g);
    const int m = g.Rows();
    RowFees fees[2];
    for (int slot : {1, 2})
      if (w.SheetItemRowIds[slot] != 0) fees[slot - 1] = CostSlot(w, slot, m);
    // A line that neither row has a figure on stands only where the block
    // always has it.
    auto either = [&](RowFees::Line RowFees::*line) {
      return (fees[0].*line).amount != 0 || (fees[1].*line).amount != 0;
    };
    struct Block {
      const char* label;
      RowFees::Line RowFees::*line;
      bool shown;
    };
    const Block block[] = {{"直接工程费", &RowFees::works, true},
                           {"措 施 费(%)", &RowFees::measures, true},
                           {"措 施 费(%)", &RowFees::measures2, either(&RowFees::measures2)},
                           {"现场经费(%)", &RowFees::site, either(&RowFees::site)},
                           {"间 接 费(%)", &RowFees::indirect, true},
                           {"利    润(%)", &RowFees::profit, true},
                           {"施工技术装备费(%)", &RowFees::added, either(&RowFees::added)},
                           {"未计价装置性材料费", &RowFees::unpriced, true},
                           {"税    金(%)", &RowFees::tax, true},
                           {"定额阶段系数", &RowFees::stage, true},
                           {"尾    差", &RowFees::rest, either(&RowFees::rest)},
                           {"建筑安装工程费", &RowFees::amount, true},
                           {"单价合计", &RowFees::unit, true}};
    int n = 0;
    for (const Block& b : block) n += b.shown ? 1 : 0;
    const int R = m <= 40 - n ? 40 : m <= 74 - n ? 74 : m + n;
    g.SetRows(R);
    int r = R - n;
    for (const Block& b : block) {
      if (!b.shown) continue;
      g.SetTextMatrix(r, 1, b.label);
      g.SetTextMatrix(r, 2, "元");
      for (const RowFees& f : fees) {
        if (f.a == 0) continue;
        const RowFees::Line& l = f.*b.line;
        if (l.figures) {
          g.SetTextMatrix(r, f.a - 2, l.rate);
          g.SetTextMatrix(r, f.a - 1, l.base);
        }
        g.SetTextMatrix(r, f.a, l.asShown ? calc::NumberText(l.amount) : R2Text(l.amount));
      }
      ++r;
    }
    Finish(g);
  });
}

bool xd23bg(frmdywj& w) {
  App& app = w.app();
  try {
    w.Combo6.SetText("8");
    w.Combo3.Clear();
    const ui::Grid& s = app.MainSheet();
    for (int r = 1; r < s.Rows(); ++r)
      if (CellValue(s, r, MainSheet::QuotaNo) >= 10000)
        w.Combo3.AddItem(frmdywj::QuotaListEntry(s, r));
    const int entries = w.Combo3.ListCount();
    ResetReportTable(w);
    WriteTitle(w, "分 项 工 程 预 算 表", "分 项 工 程 预 算 表");
    w.SheetItemRowIds = {0, 0, 0};
    // Sheet 1 is built once: by the list's change when its text changes,
    // else here; a sheet that fails says so once.
    const std::string first = entries > 0 ? w.Combo3.List(0) : std::string();
    if (w.Combo3.Text() != first)
      w.Combo3.SetText(first);
    else
      w.Combo3_Change();
    w.WritePageCaptions(1, vb::ToIntegerOr<int>(vb::Int(entries / 2.0 + 0.50001), 0));
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    app.host.MsgBox(
        "分项工程预算表（分项）有问题，请点击计算按钮后再预览或打印" + vb::Str(app.pub.CostingRow),
        ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return false;
  }
}

}  // namespace report
