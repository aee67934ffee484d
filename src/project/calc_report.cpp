// The calculation report in the information box: problem rows, the amount
// of every part or chapter, the bill's closing figures and the fee totals.

#include <algorithm>
#include <optional>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"
#include "project/calc_row.h"
#include "project/placement.h"

namespace calc {

namespace {

constexpr const char* kCrLf = "\r\n";

double Num(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

// Numbers in the report have no "0" before the point (.5).
std::string Figure(double value) {
  return vb::CStr(value);
}

bool ListedAmountRow(const RowFacts& f) {
  return f.part || (!f.item && !f.section && f.quotaNo < 10000);
}

// Rows whose quantity no person could have typed ("NaN", "inf" from a
// damaged file): the calculation took them as 0, and says so.
std::string UntypableQuantities(const ui::Grid& g) {
  std::string list;
  int counter = 1;
  for (int r = 1; r < g.Rows(); ++r) {
    if (!vb::UntypableNumber(g.TextView(r, MainSheet::Quantity))) continue;
    if (list.empty()) list = " 四）、数量不是数值、按0计算的行：";
    list += std::string(kCrLf) + "  " + std::to_string(counter++) + "、" +
            vb::Trim(g.TextMatrix(r, MainSheet::Name)) + "  第" + std::to_string(r) + "行";
  }
  return list;
}

std::string RowName(const ui::Grid& g, int r) {
  return vb::Trim(g.TextMatrix(r, MainSheet::Name));
}

// The quota number leads: the person finds the row by it.
std::string QuotaRowName(const ui::Grid& g, int r) {
  const std::string number = vb::Trim(g.TextMatrix(r, MainSheet::QuotaNo));
  const std::string name = RowName(g, r);
  return name.empty() ? number : number + " " + name;
}

const char* Reason(const UncostedRow& u) {
  switch (u.why) {
    case UncostedRow::Why::UnderUnitPrice:
      return "（在单价乘数量的项目之下）";
    case UncostedRow::Why::NoEquipmentPrice:
      return "（按设备原价的％计算，未设置设备原价）";
    case UncostedRow::Why::OnEquipmentPrice:
      return "（设置了设备原价，但本定额的费用不按设备原价计算）";
    case UncostedRow::Why::NoComposition:
      return "（定额没有工料机组成数据）";
    case UncostedRow::Why::Unpriced:
      return "（定额的工料机都没有预算单价）";
    case UncostedRow::Why::NotAQuota:
      break;
  }
  return "（定额号不是定额）";
}

// Why a quota row with a quantity came to nothing, if its composition,
// prices and equipment price say: an amount under a cent is no reason to
// name it.
std::optional<UncostedRow::Why> WhyNothing(App& app, int r, CompositionFields& fields) {
  const ui::Grid& g = app.MainSheet();
  const bool onEquipment =
      Num(g, r, MainSheet::FeeCategory) == 7 && Num(g, r, MainSheet::Equipment) == 99;
  const CompositionCharges charges = ReadCompositionCharges(app, r, fields);
  if (onEquipment && !charges.shares) return UncostedRow::Why::OnEquipmentPrice;
  if (!onEquipment && charges.shares && !charges.resources)
    return UncostedRow::Why::NoEquipmentPrice;
  if (!charges.shares && !charges.resources) return UncostedRow::Why::NoComposition;
  if (!onEquipment && charges.resources && !charges.priced) return UncostedRow::Why::Unpriced;
  return std::nullopt;
}

bool LooksEmpty(const RowFacts& f) {
  return f.rowId > 98 && !f.partText && !f.itemText && !f.sectionText && f.quotaNo == 0;
}

std::string FeeLines(const ModPubVar& p) {
  struct Line {
    const char* label;
    double value;
  };
  const Line lines[] = {
      {"  1 、直接工程费（工料机费）＝", p.TotalDirectWorks},
      {"  (1) 、预算人工费          ＝", p.TotalLabourCost},
      {"  (2) 、预算材料费          ＝", p.TotalMaterialCost},
      {"  (3) 、预算机械费          ＝", p.TotalMachineCost},
      {"  2 、措施费                ＝", p.TotalMeasures},
      {"  3 、现场经费              ＝", p.TotalSiteExpenses},
      {"  4 、间接费                ＝", p.TotalIndirect},
      {"  5 、利润                  ＝", p.TotalProfit},
      {"  6 、综合税金              ＝", p.TotalTax},
      {"  7 、建筑安装工程费        ＝", p.WorksCostExclUnitPriceRows},
  };
  std::string text;
  for (const Line& l : lines) text += kCrLf + std::string(l.label) + Figure(RoundToFen(l.value));
  const double fees =
      p.TotalSiteExpenses + p.TotalMeasures + p.TotalIndirect + p.TotalAddedFee + p.TotalProfit;
  text += kCrLf + std::string("  8 、所有费率（不包括税金）＝") + Figure(RoundToYuan(fees));
  if (p.WorksCostExclUnitPriceRows != 0) {
    const double share = (p.TotalTax + p.TotalDirectWorks) / p.WorksCostExclUnitPriceRows;
    text += kCrLf + std::string("  9 、（工料机+税金）/建安费＝") +
            Figure(vb::Int(share * 100 * 100 + 0.5) / 100) + "%";
  }
  return text;
}

}  // namespace

std::vector<UncostedRow> UncostedQuotaRows(App& app) {
  const ui::Grid& g = app.MainSheet();
  std::vector<UncostedRow> out;
  CompositionFields fields(app);
  const std::vector<placement::Finding> found =
      placement::Findings(g, app.pub.ProjectKind, app.pub.ProjectSubKind);
  auto next = found.begin();
  for (int r = 1; r < g.Rows(); ++r) {
    while (next != found.end() && next->row < r) ++next;
    if (next != found.end() && next->row == r &&
        next->rule == placement::Rule::QuotaUnderUnitPrice) {
      out.push_back({r, UncostedRow::Why::UnderUnitPrice});
    } else if (Num(g, r, MainSheet::QuotaNo) == 10000) {
      // The costing passes over quota number 10000, which is a chapter's.
      out.push_back({r, UncostedRow::Why::NotAQuota});
    } else if (CostingWritesAmounts(g, r) && Num(g, r, MainSheet::Quantity) != 0 &&
               Num(g, r, MainSheet::Amount) == 0 && Num(g, r, MainSheet::UnitPrice) == 0) {
      // Without a word, such a row drops out of every total in silence.
      if (const auto why = WhyNothing(app, r, fields)) out.push_back({r, *why});
    }
  }
  return out;
}

std::string UncostedRowsList(App& app, const std::vector<UncostedRow>& rows) {
  if (rows.empty()) return {};
  const ui::Grid& g = app.MainSheet();
  std::string list = " 五）、没有计算金额、不计入合计的定额行：";
  int counter = 1;
  for (const UncostedRow& u : rows)
    list += std::string(kCrLf) + "  " + std::to_string(counter++) + "、" + QuotaRowName(g, u.row) +
            "  第" + std::to_string(u.row) + "行" + Reason(u);
  return list;
}

std::string UncostedRowsMessage(App& app, const std::vector<UncostedRow>& rows) {
  if (rows.empty()) return {};
  constexpr size_t kShown = 10;
  const ui::Grid& g = app.MainSheet();
  std::string text =
      "下列" + std::to_string(rows.size()) + "个定额行没有计算金额，其费用不计入合计：";
  for (size_t i = 0; i < rows.size() && i < kShown; ++i)
    text += std::string(kCrLf) + "    第" + std::to_string(rows[i].row) + "行  " +
            QuotaRowName(g, rows[i].row) + Reason(rows[i]);
  if (rows.size() > kShown) text += std::string(kCrLf) + "    ……";
  const auto misplaced = [](const UncostedRow& u) {
    return u.why == UncostedRow::Why::NotAQuota || u.why == UncostedRow::Why::UnderUnitPrice;
  };
  text += kCrLf;
  if (std::any_of(rows.begin(), rows.end(), misplaced))
    text += std::string(kCrLf) + "请删除这些行，或将它们移到可以计算的项目之下。";
  if (!std::all_of(rows.begin(), rows.end(), misplaced))
    text += std::string(kCrLf) + "请检查这些行的定额号、定额调整、工料机单价和设备原价。";
  return text;
}

void WriteCalcReport(App& app, RunFigures& fig, const std::string& mixList) {
  WriteCalcReport(app, fig, mixList, ReadRowFacts(app.MainSheet()));
}

void WriteCalcReport(App& app, RunFigures& fig, const std::string& mixList,
                     const SheetFacts& rows) {
  ui::Grid& g = app.MainSheet();
  ModPubVar& p = app.pub;
  const bool bill = p.ProjectKind == 3;
  const bool closingFigures = bill && p.ProjectSubKind != 88;

  std::string text =
      " 一、有问题的行：" + std::string(kCrLf) + p.CalcInfoText + kCrLf + mixList + kCrLf;
  text += kCrLf + fig.MissingEquipmentPriceList + kCrLf;
  if (const std::string bad = UntypableQuantities(g); !bad.empty()) text += kCrLf + bad + kCrLf;
  if (const std::string lost = UncostedRowsList(app, UncostedQuotaRows(app)); !lost.empty())
    text += kCrLf + lost + kCrLf;
  text += kCrLf + std::string(" 二、各项（章）金额合计（元）：");
  p.CalcInfoText = text;  // a failure below leaves the report built so far

  fig.ReportBillTotal = p.ReportTotal;
  std::string emptyRows;
  for (int r = 1; r < g.Rows(); ++r) {
    const RowFacts& f = rows[static_cast<size_t>(r)];
    if ((p.ProjectKind == 1 || bill) && ListedAmountRow(f)) {
      text += kCrLf + std::string("  ") + g.TextMatrix(r, MainSheet::PartNo) + "    " +
              g.TextMatrix(r, MainSheet::Name) + "＝" + Figure(Num(g, r, MainSheet::Amount));
      p.CalcInfoText = text;  // only when it grew: a copy per row is quadratic
    }
    if (bill) AddInsuranceToBillTotal(app, r, fig);
    if (LooksEmpty(f)) {
      if (!emptyRows.empty()) emptyRows += kCrLf;
      emptyRows += "  第" + std::to_string(r) + "行";
    }
  }

  if (closingFigures) {
    CloseBillFigures(app, fig);
    text += kCrLf + std::string("  －－－－－－－－－－－－－");
    text += kCrLf + std::string("  [第100章至700章清单合计]＝") +
            Figure(RoundBillYuan(fig.ReportBillTotal));
    text += kCrLf + std::string("  [投标价]                ＝") + Figure(fig.TenderPrice);
    text += kCrLf + std::string("  [工作表与报表相差]      ＝") +
            Figure(RoundBillYuan(fig.SheetBillTotal - fig.ReportBillTotal));
  }
  text += kCrLf;
  text += kCrLf + std::string(" 三、各种费用统计（元）：");
  text += FeeLines(p);
  p.CalcInfoText = text;

  frmzhuct& main = app.Frmzhuct();
  main.Text1.SetText(text);
  main.StatusBar1.Panels(1).SetText(p.ProjectModified == 1 ? "修改" : "状态");
  main.StatusBar1.Panels(2).SetText("计算完成");
  if (!vb::Trim(emptyRows).empty()) {
    main.Text1.SetText(text + kCrLf + kCrLf + " 四、请删除下列空行后再计算：" + kCrLf + emptyRows);
  }
}

}  // namespace calc
