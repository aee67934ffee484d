#include "report/boq/item_costing.h"

#include <span>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/sheet_walks.h"
#include "report/boq/item_reports.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report/report_table.h"
#include "report/row_statistics.h"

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
    if (CellValue(g, r, MainSheet::QuotaNo) > 10000 && CellValue(g, r, MainSheet::Amount) != 0) {
      // The costing's own reading of the row's kind, among the rows costed
      // through `fields`.
      const calc::InstallKind kind = calc::ReadInstallKind(app, r, &fields).kind;
      p.CostingRow = static_cast<int16_t>(r);
      calc::Gcjafjs(app, fields);
      AddChain(s, p);
      s.sheetTotal +=
          vb::Val(calc::CostedAmountText(p, p.RowCostTotal, CellValue(g, r, MainSheet::Quantity)));
      in.quantity = g.TextMatrix(r, MainSheet::Quantity);
      in.quotaQuantity = g.TextMatrix(r, MainSheet::QuotaQuantity);
      in.adjustState = g.TextMatrix(r, MainSheet::AdjustState);
      in.quotaData = g.TextMatrix(r, MainSheet::QuotaData);
      in.labourMultiplier = p.LabourMultiplier;
      in.materialMultiplier = p.MaterialMultiplier;
      in.machineMultiplier = p.MachineMultiplier;
      TallyRow(in, q);
      for (int c : q.FilledCodes()) {
        s.quantities[c] += q[c];
        if (calc::ChargesAtPrice(kind, c)) s.charged[c] += q[c];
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

double ShownPrice(const ItemCosting& s, double q) {
  return Round2(q != 0 ? s.sheetTotal / q : s.sheetTotal);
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

double WriteItemHead(ui::Grid& g, const ui::Grid& sheet, int item, double total) {
  g.SetCellBackColor(1, 1, 1, 6, kItemRowColour);
  g.SetTextMatrix(1, 0, ItemNumber(sheet, item));
  g.SetTextMatrix(1, 1, sheet.TextMatrix(item, MainSheet::Name));
  g.SetTextMatrix(1, 2, sheet.TextMatrix(item, MainSheet::Quantity));
  g.SetTextMatrix(1, 3, sheet.TextMatrix(item, MainSheet::Unit));
  g.SetTextMatrix(1, 5, R2Text(total));
  const double q = vb::Val(g.TextView(1, 2));
  g.SetTextMatrix(1, 4, q == 0 ? "" : R2Text(total / q));
  return q;
}

}  // namespace report
