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
        if (CellValue(g, j, 0) != code) continue;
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

// One row's fee block as its column group prints it.
struct RowFees {
  int a = 0;  // the amount column
  struct Line {
    std::string rate, base;
    bool writeRate = true, writeBase = true;
    double amount = 0;
  };
  Line works, measures, indirect, profit, added, unpriced, tax, stage, rest, amount, unit;
};

// Costs the row of `slot`, writes the amounts of its percentage lines among
// the resource rows (kBody to m − 1) and works out its fee block: 直接工程费
// the lines as printed, each fee the costing's to the cent, the amount and
// unit price the sheet's, and what the lines leave of that amount (the added
// fee apart) for a 尾差 line of its own.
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
  const calc::InstallKind kind = calc::ReadInstallKind(app, row).kind;
  const double units = QuotaUnits(s, row);
  const auto& rs = p.RowResourceSums;
  for (int r = kBody; r < m && CellValue(g, r, 0) != 0; ++r) {
    const double c = CellValue(g, r, 0);
    if (c <= 0 || c >= 10000) continue;
    const int code = p.ResourceExists[vb::ToIntegerOr<int>(c, 0)];
    // A quota that does not use the code leaves its cells empty.
    if (!IsPercentageCode(code) || g.TextView(r, a - 2).empty()) continue;
    // 9998 takes the three parts after their percentages and multipliers,
    // on the equipment price too, as the costing charges it.
    const int b = calc::kSurchargeBases;
    double B = code == 9      ? rs[31]
               : code == 9904 ? rs[33]
               : code == 9998 ? rs[b] + rs[b + 1] + rs[b + 2]
                              : rs[32];
    if (kind == calc::InstallKind::Equipment && code != 9998) B = rs[37];
    const double pct = CellValue(g, r, a - 2);
    g.SetTextMatrix(r, a - 1, R2Text(B * units));
    g.SetTextMatrix(r, a, calc::NumberText(vb::Int(pct * B * units + 0.50001) / 100));
  }
  double works = 0;
  for (int r = kBody; r < m && CellValue(g, r, 0) != 0; ++r) works += Round2(CellValue(g, r, a));
  works = Round2(works);
  const bool installation = kind != calc::InstallKind::Ordinary;
  const double dt = p.RowCostDirectTotal, ind = p.RowCostIndirect;
  const double S = ind + dt + p.RowCostProfit + p.RowCostUnpricedMaterial + p.RowCostTax;
  auto rate = [](double v) { return calc::NumberText(v); };
  f.works = {"", "", true, false, works};
  f.measures = {rate(p.RowFeeRates[1]), R2Text(works), true, true, Round2(p.RowCostMeasures)};
  f.indirect = {rate(p.RowFeeRates[3]), R2Text(installation ? p.RowCostLabour : dt), true, true,
                Round2(ind)};
  f.profit = {rate(p.RowFeeRates[5]), R2Text(ind + dt), true, true, Round2(p.RowCostProfit)};
  f.added = {rate(p.RowFeeRates[4]), R2Text(ind + p.RowCostQuotaDirect), true, true,
             Round2(p.RowCostAddedFee)};
  f.unpriced = {"", "", true, true, Round2(p.RowCostUnpricedMaterial)};
  f.tax = {rate(p.RowFeeRates[6]), R2Text(ind + dt + p.RowCostProfit + p.RowCostUnpricedMaterial),
           true, true, Round2(p.RowCostTax)};
  f.stage = {rate(p.QuotaStageFactor - 1), R2Text(S), true, true,
             Round2((S + p.RowCostAddedFee) * (p.QuotaStageFactor - 1))};
  const double qty = CellValue(s, row, MainSheet::Quantity);
  const double amount = Round2(vb::Val(calc::CostedAmountText(p, p.RowCostTotal, qty)));
  f.amount = {"", "", false, false, amount};
  const double site = Round2(p.RowCostSiteExpenses);
  f.rest = {"", "", false, false,
            Round2(amount - works - f.measures.amount - site - f.indirect.amount - f.profit.amount -
                   f.added.amount - f.unpriced.amount - f.tax.amount - f.stage.amount)};
  // The quota row's unit price as F5 gives it: no second stage factor.
  const double u = CellValue(g, 3, a), d = QuotaQuantityOf(s, row);
  f.unit = {"", "", false, false,
            u != 0 ? vb::Val(calc::CostedAmountText(p, p.RowCostTotal, qty)) / u / d : 0};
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
    // The added fee and the 尾差 have their lines where either row has them.
    const bool added = fees[0].added.amount != 0 || fees[1].added.amount != 0;
    const bool rest = fees[0].rest.amount != 0 || fees[1].rest.amount != 0;
    struct Block {
      const char* label;
      RowFees::Line RowFees::*line;
      bool shown;
    };
    const Block block[] = {{"直接工程费", &RowFees::works, true},
                           {"措 施 费(%)", &RowFees::measures, true},
                           {"间 接 费(%)", &RowFees::indirect, true},
                           {"利    润(%)", &RowFees::profit, true},
                           {"施工技术装备费(%)", &RowFees::added, added},
                           {"未计价装置性材料费", &RowFees::unpriced, true},
                           {"税    金(%)", &RowFees::tax, true},
                           {"定额阶段系数", &RowFees::stage, true},
                           {"尾    差", &RowFees::rest, rest},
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
        if (l.writeRate) g.SetTextMatrix(r, f.a - 2, l.rate);
        if (l.writeBase) g.SetTextMatrix(r, f.a - 1, l.base);
        g.SetTextMatrix(r, f.a, R2Text(l.amount));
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
