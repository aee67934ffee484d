// The information box and the quota-data grid of the side panel: what the
// status bar said about the current row, its formula, remark, fee switches
// and reference code, the quota's resources and, on the quota number, what
// one unit of the row costs.

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "common/app.h"
#include "common/composition_text.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/shown_figure.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "quota/quota_library.h"

namespace {

namespace S = MainSheet;

constexpr const char* kCrLf = "\r\n";
constexpr int kLastResourceCode = 10010;

// The fee switches of a quota row, two lines; empty on other rows.
std::string FeeSwitchText(App& app, const ui::Grid& g, int r) {
  if (vb::Val(g.TextView(r, S::QuotaNo)) < 10000) return {};
  if (vb::Val(g.TextView(r, S::SixFees)) != 222)
    return std::string(" 其他费√ 现场费√ 间接费√") + kCrLf + " 新增费率√ 利润√ 税金√";
  auto& p = app.pub;
  p.CurrentLine = vb::Trim(g.TextMatrix(r, S::SixFees));
  modpubvar::SplitQuotaLine(app);
  auto on = [&](int field) { return vb::Val(p.LineFields[field]) != 0; };
  std::string f;
  f += on(2) ? " 其他费√ " : " 其他费× ";
  f += on(3) ? "现场费√ " : "现场费× ";
  f += on(4) ? "间接费√" : "间接费×";
  f += kCrLf;
  f += on(5) ? " 新增费率√ " : " 新增费率× ";
  f += on(6) ? "利润√ " : "利润× ";
  f += on(7) ? "税金√" : "税金×";
  return f;
}

// The composition that the side panel shows: the row's own, or for an
// unadjusted quota row that holds none yet its library's data line. A move
// of the cursor neither writes the row nor asks anything: a library that
// cannot be read leaves the row shown as not yet costed.
std::string ShownComposition(App& app, const ui::Grid& g, int r) {
  std::string composition = g.TextMatrix(r, S::QuotaData);
  if (vb::Val(composition) != 0) return composition;
  const std::string adjust = vb::Trim(g.TextMatrix(r, S::AdjustState));
  if (adjust == "DJ" || vb::Val(adjust) != 0 || !vb::Trim(composition).empty()) return composition;
  const auto library = quota::LibraryOfSource(g.TextMatrix(r, S::QuotaSource));
  if (!library) return composition;
  std::optional<std::string> line;
  if (quota::FindDataLine(app, *library, vb::Val(g.TextView(r, S::QuotaNo)), line) && line)
    return *line;
  return composition;
}

// The quota's resources into the quota-data grid, one row per pair of the
// composition. A code outside the catalogue ends the walk as a failure.
void FillQuotaDataGrid(App& app, ui::Grid& grid, const ui::Grid& g, int r,
                       const std::string& composition) {
  auto& p = app.pub;
  p.CurrentLine = composition;
  modpubvar::SplitLine200(app);
  const int first = vb::Val(g.TextView(r, S::AdjustState)) == 0 ? 2 : 1;
  int k = 1;
  for (int i = first; i <= 200; i += 2) {
    const double code = vb::Val(p.LineFields[i]);
    if (code == 0 || code == -1) break;
    if (code < 0 || code > kLastResourceCode) throw vb::RuntimeError("resource code out of range");
    if (i + 1 > 200) throw vb::RuntimeError("composition runs past its last field");
    const long c = vb::RoundToInteger<long>(code).value_or(0);
    grid.SetTextMatrix(k, 0, calc::NumberText(code));
    grid.SetTextMatrix(k, 1, p.ResourceName[c]);
    grid.SetTextMatrix(k, 2, p.ResourceUnit[c]);
    grid.SetTextMatrix(k, 3, calc::NumberText(p.ResourceBudgetPrice[c]));
    // A quantity no Double holds is shown as the composition has it.
    grid.SetTextMatrix(k, 4, ui::ShownFigure(p.LineFields[i + 1], calc::NumberText));
    ++k;
    grid.SetRows(k + 1);
  }
  grid.SetRows(k);
}

// The row's costs per unit of its quantity, with its own section's
// multipliers so that the figures agree with the calculation.
std::string UnitCostAnalysis(App& app, ui::Grid& g, int r, const std::string& composition) {
  auto& p = app.pub;
  p.CostingRow = vb::CInt16(r);
  calc::SetRowSectionMultipliers(app, r);
  // The costing reads the composition from the row: a library line is lent
  // to the row for it and taken back at once.
  const std::string own = g.TextMatrix(r, S::QuotaData);
  const bool lent = own != composition;
  if (lent) g.SetTextMatrix(r, S::QuotaData, composition);
  bool costed = false;
  try {
    costed = calc::Gcjafjs(app);
  } catch (...) {
    if (lent) g.SetTextMatrix(r, S::QuotaData, own);
    throw;
  }
  if (lent) g.SetTextMatrix(r, S::QuotaData, own);
  if (!costed) throw vb::RuntimeError("row costing failed");
  double q = vb::Val(g.TextView(r, S::Quantity));
  if (q == 0) q = 0.000000001;
  auto value = [](double x) { return vb::Trim(vb::Format(x, "##0.000")); };
  const struct {
    const char* label;
    double x;
  } lines[] = {{" 人工费       ＝", p.RowCostLabour},     {" 材料费       ＝", p.RowCostMaterial},
               {" 机械费       ＝", p.RowCostMachine},    {" 工程直接费   ＝", p.RowCostDirectWorks},
               {" 措施费       ＝", p.RowCostMeasures},   {" 间接费       ＝", p.RowCostIndirect},
               {" 利润         ＝", p.RowCostProfit},     {" 综合税金     ＝", p.RowCostTax},
               {" 建安费工程   ＝", p.RowCostTotal},      {" ［建安单价］ ＝", p.RowCostTotal}};
  std::string t = std::string(kCrLf) + kCrLf + " ========单位费用分析=======";
  for (const auto& line : lines) t += kCrLf + std::string(line.label) + value(line.x / q) + "[元]";
  if (p.RowCostDirectWorks != 0) {
    const double share =
        (p.RowCostTotal - p.RowCostTax - p.RowCostDirectWorks) / p.RowCostDirectWorks * 100;
    t += kCrLf + std::string(" 综合费用|无税＝") + value(share) + "[%]";
  }
  return t;
}

}  // namespace

void frmzhuct::ShowRowInformation() {
  ui::Grid& g = app.MainSheet();
  ui::Grid& quotaGrid = VSFlexGrid3.grid;
  const int r = g.Row();
  const int c = g.Col();
  auto trimmed = [&](int col) { return vb::Trim(g.TextMatrix(r, col)); };
  auto panelText = [&](int i) { return vb::Trim(StatusBar1.Panels(i).Text()); };

  std::string box;
  const std::string lines[] = {"",
                               " " + panelText(2),
                               "",
                               " " + panelText(3),
                               "",
                               " 算式：" + trimmed(S::QuantityFormula),
                               "",
                               " " + panelText(4),
                               "",
                               " 备注：" + trimmed(S::Remark),
                               "",
                               FeeSwitchText(app, g, r)};
  for (const std::string& line : lines) {
    if (&line != lines) box += kCrLf;
    box += line;
  }
  if (StatusBar1.Panels(3).Text() == "其他费用已设置")
    box += kCrLf + std::string(" ") + trimmed(S::QuotaData);
  box += std::string(kCrLf) + kCrLf + " 系统码：[" + vb::CStr(vb::Val(g.TextView(r, S::RowId))) +
         "," + std::to_string(c) + "]";
  Text1.SetText(box);

  quotaGrid.SetRows(1);
  if (!(vb::Val(g.TextView(r, S::QuotaNo)) > 10000) || trimmed(S::QuotaSource).empty()) return;
  quotaGrid.SetRows(2);
  const std::string composition = ShownComposition(app, g, r);
  // A quota that cannot be read is named where its costs would stand, beside
  // the pairs that do read; a move of the cursor asks nothing.
  const int first = vb::Val(g.TextView(r, S::AdjustState)) > 0 ? 1 : 2;
  const composition::Fault fault =
      vb::Trim(g.TextMatrix(r, S::AdjustState)) != "DJ" && !vb::Trim(composition).empty()
          ? composition::Check(composition, first)
          : composition::Fault{};
  if (VSFlexGrid3.Visible() && vb::Val(composition) > 0) {
    try {
      FillQuotaDataGrid(app, quotaGrid, g, r, composition);
    } catch (const std::exception&) {
      if (!fault) throw;  // the rows read before the fault stay
    }
  }
  if (fault) {
    box += std::string(kCrLf) + kCrLf + " " +
           quota::UnreadableQuota(quota::LibraryOfSource(g.TextView(r, S::QuotaSource)),
                                  vb::Val(g.TextView(r, S::QuotaNo)), composition::Words(fault));
    Text1.SetText(box);
    return;
  }
  if (vb::Val(composition) == 0) {
    box += std::string(kCrLf) + kCrLf + " 定额费用在计算后显示";
    Text1.SetText(box);
  }
  if (c == S::QuotaNo && vb::Val(composition) > 0) {
    box += UnitCostAnalysis(app, g, r, composition);
    Text1.SetText(box);
  }
}
