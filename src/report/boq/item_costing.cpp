#include "report/boq/item_costing.h"

#include <span>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"
#include "project/calc_row.h"
#include "project/fee_charges.h"
#include "project/sheet_walks.h"
#include "report/boq/item_reports.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report/report_table.h"
#include "report/row_statistics.h"
#include "report/share_out.h"

namespace report {

namespace {

double CellValue(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

void AddChain(ItemCosting& s, const ModPubVar& p) {
  s.quotaBase += p.RowCostQuotaBase;
  s.directWorks += p.RowCostDirectWorks;
  s.measures += p.RowCostMeasures;
  s.siteExpenses += p.RowCostSiteExpenses;
  s.quotaDirect += p.RowCostQuotaDirect;
  s.directTotal += p.RowCostDirectTotal;
  s.indirect += p.RowCostIndirect;
  s.addedFee += p.RowCostAddedFee;
  s.profit += p.RowCostProfit;
  s.tax += p.RowCostTax;
  s.total += p.RowCostTotal;
  s.labour += p.RowCostLabour;
  s.material += p.RowCostMaterial;
  s.machine += p.RowCostMachine;
}

// The money amounts of the percentage codes of one costed row.
void AddPercentages(ItemCosting& s, const ModPubVar& p, const RowResourceQuantities& q,
                    bool installation) {
  const auto& R = p.RowResourceSums;
  const double labourBase = installation ? R[37] : R[31];
  const double materialBase = installation ? R[37] : R[32];
  const double machineBase = installation ? R[37] : R[33];
  s.resourceSums[1] += labourBase * q[9] / 100;
  s.resourceSums[11] += materialBase * q[274] / 100;
  s.resourceSums[13] += materialBase * q[502] / 100;
  s.resourceSums[20] += machineBase * q[9904] / 100;
  s.resourceSums[12] += p.RowCostSurcharge;
  s.resourceSums[37] += R[37];
  s.resourceSums[38] += R[38];
  // 9998 takes each part after its percentages and multiplier, as the
  // costing charges it.
  for (int k = 0; k < 3; ++k)
    s.resourceSums[45 + k] += R[calc::kSurchargeBases + k] * q[9998] / 100;
}

void AddOwnPriced(ItemCosting& s, int c, double price, double q) {
  std::vector<ItemCosting::Priced>& parts = s.ownPrices[c];
  for (ItemCosting::Priced& part : parts)
    if (part.price == price) {
      part.quantity += q;
      return;
    }
  parts.push_back({price, q});
}

void AddFee(ItemCosting::Fee& f, const calc::Charge& c) {
  f.amount += c.amount;
  for (int k = 0; k < c.parts && k < 1; ++k) f.base += c.part[0].base;
  f.inTotal = c.inTotal;
}

void AddFees(ItemCosting::Fees& f, const calc::RowCharges& c) {
  AddFee(f.measures, c.measures);
  AddFee(f.site, c.site);
  AddFee(f.indirect, c.indirect);
  AddFee(f.added, c.added);
  AddFee(f.profit, c.profit);
  AddFee(f.tax, c.tax);
  f.unpriced += c.unpriced;
  f.stage += c.stage;
}

}  // namespace

int FindItemRow(App& app, const std::string& entry) {
  return app.Walks().FirstRowWith(ItemEntryText, entry);
}

ItemCosting CostItem(App& app, int itemRow) {
  ItemCosting s;
  ModPubVar& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  calc::SetSectionMultipliers(app, itemRow);
  // The calculation's check of unmixed concrete belongs to its own last run.
  frmzhuct& main = app.Frmzhuct();
  const int mixCode = main.UnadjustedMixCode;
  RowTallyInputs in;
  in.labourFactor = p.LabourFactor;
  in.machineFactor = p.MachineFactor;
  in.basePrice = [&p](int c) {
    return c >= 0 && c <= ModPubVar::CodeHi ? p.ResourceBasePrice[c] : 0.0;
  };
  RowResourceQuantities q;
  // Rows of the same quota share their composition: each is read once.
  calc::CompositionFields fields(app);
  const int last = g.Rows() - 1;
  for (int r = itemRow; r <= last; ++r) {
    // Every row the costing prices at a quantity, however small its amount
    // shows on the sheet.
    if (calc::CostingWritesAmounts(g, r) && CellValue(g, r, MainSheet::Quantity) != 0) {
      // The costing's own reading of the row's kind, among the rows costed
      // through `fields`.
      const calc::RowInputs inputs = calc::ReadInstallKind(app, r, &fields);
      const calc::InstallKind kind = inputs.kind;
      p.CostingRow = static_cast<int16_t>(r);
      calc::Gcjafjs(app, fields);
      AddChain(s, p);
      AddFees(s.fees, calc::ChargesOf(p, inputs, CellValue(g, r, MainSheet::FeeCategory)));
      const RowAmount amount =
          CostedRowAmount(p, p.RowCostTotal, CellValue(g, r, MainSheet::Quantity));
      s.sheetTotal += amount.written;
      s.shownTotal += amount.shown;
      in.quantity = g.TextMatrix(r, MainSheet::Quantity);
      in.quotaQuantity = g.TextMatrix(r, MainSheet::QuotaQuantity);
      in.adjustState = g.TextMatrix(r, MainSheet::AdjustState);
      in.quotaData = g.TextMatrix(r, MainSheet::QuotaData);
      in.labourMultiplier = p.LabourMultiplier;
      in.materialMultiplier = p.MaterialMultiplier;
      in.machineMultiplier = p.MachineMultiplier;
      TallyRow(in, q);
      std::map<int, double> own;
      if (!g.TextView(r, MainSheet::BudgetPrice).empty()) {
        fields.Store();  // the price list splits into the scratch fields
        own = OwnPrices(app, r, q);
        fields.Drop();
      }
      for (int c : q.FilledCodes()) {
        double x = q[c];
        // The costing charges these with the machines, at their multiplier.
        if ((c == 276 || c == 277) && p.MaterialMultiplier != 0)
          x = x / p.MaterialMultiplier * p.MachineMultiplier;
        s.quantities[c] += x;
        if (!calc::ChargesAtPrice(kind, c)) continue;
        if (const auto at = own.find(c); at != own.end())
          AddOwnPriced(s, c, at->second, x);
        else
          s.charged[c] += x;
      }
      AddPercentages(s, p, q, kind == calc::InstallKind::Equipment);
      if (!s.quotaList.empty()) s.quotaList += "+";
      s.quotaList += PointForm(CellValue(g, r, MainSheet::QuotaNo));
      ++s.costedRows;
    }
    if (r == last || CellValue(g, r + 1, MainSheet::QuotaNo) < 10000) break;
  }
  main.UnadjustedMixCode = mixCode;
  return s;
}

std::vector<ItemCosting::Line> ItemCosting::Lines(int code, double price) const {
  std::vector<Line> lines;
  if (Charged(code) != 0) lines.push_back({Charged(code), price, true});
  if (const auto it = ownPrices.find(code); it != ownPrices.end())
    for (const Priced& part : it->second)
      if (part.quantity != 0) lines.push_back({part.quantity, part.price, true});
  if (lines.empty() && Quantity(code) != 0) lines.push_back({Quantity(code), price, false});
  return lines;
}

std::string ItemNumber(const ui::Grid& sheet, int row) {
  return std::string(sheet.TextView(row, MainSheet::PartNo)) +
         std::string(sheet.TextView(row, MainSheet::ItemNo)) +
         std::string(sheet.TextView(row, MainSheet::SectionNo));
}

// ---- number texts ----

std::string PointForm(double v) {
  return vb::Trim(vb::Str(v));
}

std::string R2Text(double x) {
  return calc::NumberText(Round2(x));
}

std::string YuanText(double x) {
  return calc::NumberText(RoundYuan(x));
}

double PercentageSum(const ItemCosting& s, int code) {
  switch (code) {
    case 9:
      return s.resourceSums[1];
    case 274:
      return s.resourceSums[11];
    case 502:
      return s.resourceSums[13];
    case 9904:
      return s.resourceSums[20];
    case 9998:
      return s.resourceSums[12];
    default:
      return 0;
  }
}

std::string RateText(double a, double b) {
  return PointForm(vb::Int(a / b * 100 * 1000 + 0.50001) / 1000) + "(%)";
}

std::string ZeroPassCell(const std::string& text, bool leadingZero) {
  if (text == "0") return std::string();
  if (!leadingZero) return text;
  return LeadingZero(text);
}

void ZeroPassFigures(std::span<std::string> line) {
  for (size_t c = 3; c <= 11 && c < line.size(); ++c) line[c] = ZeroPassCell(line[c], true);
}

// ---- fee block ----

namespace {

// A fee of the block: its amount per unit, and the rate of the rows' sums
// on their base where `rates`.
FeeFigure Fee(const ItemCosting::Fee& f, double Q, bool rates) {
  FeeFigure x;
  x.amount = Round2(f.amount / Q);
  x.shown = f.inTotal;
  if (rates && f.base != 0 && f.amount != 0) {
    x.rate = RateText(f.amount, f.base);
    x.base = R2Text(f.base / Q);
  }
  return x;
}

}  // namespace

ItemFeeBlock ItemFees(const ModPubVar& p, const ItemCosting& s, double Q, double works,
                      double closing, bool ticked) {
  const ItemCosting::Fees& f = s.fees;
  ItemFeeBlock b;
  b.works = works;
  b.closing = closing;
  b.measures = Fee(f.measures, Q, ticked);
  b.site = Fee(f.site, Q, ticked);
  b.site.shown = b.site.shown && b.site.amount != 0;
  b.direct = Round2(works + (b.measures.shown ? b.measures.amount : 0) +
                    (b.site.shown ? b.site.amount : 0));
  b.indirect = Fee(f.indirect, Q, ticked);
  b.profit = Fee(f.profit, Q, true);
  b.added = Fee(f.added, Q, true);
  b.added.shown = b.added.shown && b.added.amount != 0;
  b.other = {"", "", Round2(f.unpriced / Q), true};
  b.tax = Fee(f.tax, Q, false);
  b.tax.rate = PointForm(p.TaxRate) + "(%)";
  if (f.tax.base != 0) b.tax.base = R2Text(f.tax.base / Q);
  double sum = b.direct + b.indirect.amount + b.profit.amount + b.other.amount + b.tax.amount;
  if (b.added.shown) sum += b.added.amount;
  // The stage factor's share on the price as printed before it.
  if (Round2(f.stage / Q) != 0) {
    const double before = Round2(sum), factor = calc::ChargedStageFactor(p) - 1;
    b.stage = {calc::NumberText(factor), R2Text(before), Round2(before * factor), true};
    sum += b.stage.amount;
  }
  b.rest.amount = Round2(closing - sum);
  b.rest.shown = b.rest.amount != 0;
  return b;
}

// ---- the 03-format tables ----

Yuan03 WholeYuan(double labour, double material, double machine, double works, double total) {
  Yuan03 y{0, 0, 0, RoundToUnit(works), RoundToUnit(total)};
  const double exact[] = {labour, material, machine};
  const std::vector<double> parts = ShareOut(exact, y.works);
  y.labour = parts[0];
  y.material = parts[1];
  y.machine = parts[2];
  return y;
}

Yuan03 Total(const std::vector<Yuan03>& lines) {
  Yuan03 t;
  for (const Yuan03& l : lines) {
    t.labour += l.labour;
    t.material += l.material;
    t.machine += l.machine;
    t.works += l.works;
    t.total += l.total;
  }
  return t;
}

Yuan03 Difference(const Yuan03& item, const std::vector<Yuan03>& lines) {
  const Yuan03 t = Total(lines);
  return {item.labour - t.labour, item.material - t.material, item.machine - t.machine,
          item.works - t.works, item.total - t.total};
}

bool IsZero(const Yuan03& y) {
  return y.labour == 0 && y.material == 0 && y.machine == 0 && y.works == 0 && y.total == 0;
}

void Put03(std::span<std::string> line, const Yuan03& y, int totalCol) {
  line[4] = calc::NumberText(y.labour);
  line[5] = calc::NumberText(y.material);
  line[6] = calc::NumberText(y.machine);
  line[7] = calc::NumberText(y.works);
  const double fee = y.total - y.works;
  line[8] = y.works == 0 ? std::string()
                         : calc::NumberText(vb::Int(fee / y.works * 100000 + 0.50001) / 1000);
  line[9] = calc::NumberText(fee);
  line[static_cast<size_t>(totalCol)] = calc::NumberText(y.total);
}

// ---- table ----

void WriteFeeBlock(ui::Grid& g, const std::vector<ItemFeeLine>& lines, int rateCol, int lastCol) {
  const int N = g.Rows();
  const int b = static_cast<int>(lines.size());
  const int baseCol = rateCol == 2 ? 4 : 2;
  for (int k = 0; k < b; ++k) {
    const int r = N - b + k;
    const ItemFeeLine& l = lines[static_cast<size_t>(k)];
    g.SetTextMatrix(r, 0, l.no);
    g.SetTextMatrix(r, 1, l.name);
    g.SetTextMatrix(r, rateCol, l.rate);
    g.SetTextMatrix(r, 3, "元");
    g.SetTextMatrix(r, baseCol, l.base);
    g.SetTextMatrix(r, 5, l.amount);
  }
  for (int r = 0; r < N; ++r)
    for (int c = 2; c <= lastCol; ++c) {
      if (r == 1 && c == 6) continue;
      const bool rate = c == rateCol && r >= N - b;
      g.SetTextMatrix(r, c, ZeroPassCell(g.TextMatrix(r, c), !rate));
    }
}

void PutLine(ui::Grid& g, int r, std::span<const std::string> line) {
  if (r >= g.Rows()) g.SetRows(r + 1);
  g.SetRowTexts(r, line);
}

ShownItem ShownFigures(const ModPubVar& p, double shown, double unrounded, double q) {
  const calc::ItemFigures f = calc::BillItemFigures(p, shown, unrounded, q);
  return {f.price, f.amount};
}

ShownItem ShownFigures(const ModPubVar& p, const ItemCosting& s, double q) {
  return ShownFigures(p, s.shownTotal, s.sheetTotal, q);
}

RowAmount CostedRowAmount(const ModPubVar& p, double total, double q) {
  const double written = vb::Val(calc::CostedAmountText(p, total, q));
  return {written, calc::ShownAmount(written, p.AmountDecimals)};
}

double ShownPrice(const ModPubVar& p, const ItemCosting& s, double q) {
  const ShownItem item = ShownFigures(p, s, q);
  return Round2(q != 0 ? item.price : item.amount);
}

double SumLinesInto(ui::Grid& g, int head, int first, int last, int col) {
  double sum = 0;
  for (int r = first; r < last && r < g.Rows(); ++r) sum += vb::Val(g.TextView(r, col));
  sum = Round2(sum);
  g.SetTextMatrix(head, col, R2Text(sum));
  return sum;
}

void SetUpItemTable(frmdywj& w, const std::array<const char*, 7>& headings,
                    const std::array<int, 7>& widths) {
  ResetReportTable(w);
  ui::Grid& g = w.VSFlexGrid1.grid;
  g.SetRows(120);
  g.SetCols(7);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 400);
  g.SetRowHeightMin(300);
  for (int c = 0; c < 7; ++c) {
    g.SetColWidth(c, widths[static_cast<size_t>(c)]);
    g.SetTextMatrix(0, c, headings[static_cast<size_t>(c)]);
  }
  g.SetWordWrap(true);
}

void AlignItemTable(ui::Grid& g) {
  for (int c = 0; c < g.Cols(); ++c)
    g.SetColAlignment(c, c == 1 ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
  g.SetCellAlignment(0, 0, 0, g.Cols() - 1, ui::kAlignCenterCenter);
}

double WriteItemHead(ui::Grid& g, const ModPubVar& p, const ui::Grid& sheet, int item,
                     const ItemCosting& s) {
  g.SetCellBackColor(1, 1, 1, 6, kItemRowColour);
  g.SetTextMatrix(1, 0, ItemNumber(sheet, item));
  g.SetTextMatrix(1, 1, sheet.TextMatrix(item, MainSheet::Name));
  g.SetTextMatrix(1, 2, sheet.TextMatrix(item, MainSheet::Quantity));
  g.SetTextMatrix(1, 3, sheet.TextMatrix(item, MainSheet::Unit));
  const double q = vb::Val(g.TextView(1, 2));
  const ShownItem shown = ShownFigures(p, s, q);
  g.SetTextMatrix(1, 5, R2Text(shown.amount));
  g.SetTextMatrix(1, 4, q == 0 ? "" : calc::NumberText(shown.price));
  return q;
}

}  // namespace report
