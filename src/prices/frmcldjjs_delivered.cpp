// The material price calculator: the delivered material prices, the
// controls below the tabs, and 确定.

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/grid_sort.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "prices/frmysdj.h"
#include "quota/library_cache.h"

namespace {

using namespace prices;

std::string NonZero(double v) {
  return v == 0 ? std::string() : PlainNumber(v);
}

bool OnTab(const ui::TabStrip& t, const char* caption) {
  return t.TabCaption(t.Tab()) == caption;
}

// The columns of a delivered price row that its price is built from.
constexpr int kFigures[] = {dlv::OriginalPrice, dlv::GrossWeight, dlv::Rate,       dlv::Distance,
                            dlv::HandlingPrice, dlv::Handlings,   dlv::OtherCosts, dlv::LossRate,
                            dlv::StorageRate,   dlv::Packaging};

// "代号…超出了允许的范围…": a material code that no price table reaches.
std::string CodeOutOfRange(std::string_view code) {
  return "材料代号" + vb::Trim(code) + "超出了允许的范围，没有采用任何单价，请删除本行后再试试。";
}

}  // namespace

namespace prices {

std::array<std::string, 3> MaterialStandard(App& app, const std::vector<std::string>& lines,
                                            int code) {
  std::array<std::string, 3> standard;
  for (const std::string& line : lines) {
    if (vb::Val(line) != code) continue;
    app.pub.CurrentLine = line;
    modpubvar::SplitQuotaLine(app);
    for (int i = 0; i < 3; ++i) standard[i] = NonZero(vb::FileVal(app.pub.LineFields[i + 2]));
    break;
  }
  return standard;
}

}  // namespace prices

void frmcldjjs::Bg1yd() {
  auto& g = DeliveredGrid();
  for (int r = 2; r < g.Rows() - 1; ++r) {
    if (!DeliveredRowHeld(r)) continue;
    auto v = [&](int c) { return vb::Val(g.TextView(r, c)); };
    const DeliveredPrice d = ComputeDeliveredPrice(
        v(dlv::OriginalPrice), v(dlv::GrossWeight), v(dlv::Rate), v(dlv::Distance),
        v(dlv::HandlingPrice), v(dlv::Handlings), v(dlv::OtherCosts), v(dlv::LossRate),
        v(dlv::StorageRate), v(dlv::Packaging));
    g.SetTextMatrix(r, dlv::UnitFreight, NonZero(RoundTo3(d.unitFreight)));
    g.SetTextMatrix(r, dlv::PriceAndFreight, NonZero(RoundTo3(d.priceAndFreight)));
    g.SetTextMatrix(r, dlv::Loss, NonZero(RoundTo3(d.loss)));
    g.SetTextMatrix(r, dlv::Storage, NonZero(RoundTo3(d.storage)));
    g.SetTextMatrix(r, dlv::BudgetPrice, NonZero(RoundTo2(d.budget)));
  }
}

void frmcldjjs::Combo1_Click() {
  const double code = vb::Val(Combo1.Text());
  if (OnTab(SSTab1, "材料单价")) {
    auto& g = DeliveredGrid();
    for (int r = 2; r < g.Rows(); ++r) {
      if (vb::Val(g.TextView(r, dlv::Code)) != code) continue;
      app_.host.MsgBox("该材料的代号已经存在，不能再添加。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "问题提示");
      return;
    }
    ui::Trap(app_.host, "在选定材料代号、名称时出错，请再试试。",
             [&] { AddDeliveredMaterial(vb::CInt16(code)); });
  } else if (OnTab(SSTab1, "自采材料")) {
    ui::Trap(app_.host, "在选定材料代号、名称时出错，请再试试。",
             [&] { AddQuarryMaterial(vb::CInt16(code)); });
  }
}

void frmcldjjs::AddDeliveredMaterial(int code) {
  const auto& p = app_.pub;
  auto& g = DeliveredGrid();
  if (code < 0 || code > 1010) throw vb::RuntimeError("code out of range");
  // The standard line first: a failure then leaves the grid as it was, with
  // its empty last row.
  std::vector<std::string> lines;
  const auto read = textfile::ReadFile(app_.Libraries().PathOf(kMaterialStandardFile), lines);
  if (!read) throw vb::RuntimeError(read.message);
  const std::array<std::string, 3> standard = MaterialStandard(app_, lines, code);
  int row = 2;
  while (row < g.Rows() && !g.TextView(row, dlv::Code).empty()) ++row;
  if (row >= g.Rows()) g.SetRows(row + 1);
  g.SetTextMatrix(row, dlv::Name, WithoutSeparators(p.ResourceName[code]));
  g.SetTextMatrix(row, dlv::Code, vb::CStr(p.ResourceExists[code]));
  g.SetTextMatrix(row, dlv::Unit, WithoutSeparators(p.ResourceUnit[code]));
  g.SetTextMatrix(row, dlv::HandlingPrice, "3.5");
  g.SetTextMatrix(row, dlv::GrossWeight, standard[0]);
  g.SetTextMatrix(row, dlv::StorageRate, standard[1]);
  g.SetTextMatrix(row, dlv::LossRate, standard[2]);
  ui::SortGenericAscending(g, dlv::Code, dlv::BudgetPrice);
  for (int r = 2; r < g.Rows(); ++r)
    if (!g.TextView(r, dlv::Code).empty()) g.SetTextMatrix(r, dlv::SerialNo, std::to_string(r - 1));
  g.SetRows(g.Rows() + 1);
}

void frmcldjjs::Command1_Click() {
  const bool delivered = OnTab(SSTab1, "材料单价");
  if (!delivered && !OnTab(SSTab1, "自采材料")) return;
  ui::Quietly([&] {
    if (app_.host.MsgBox("删除本行数据后将不能回复,确定吗?", ui::MsgButtons::YesNo,
                         ui::MsgIcon::Information, "问题提示") != ui::MsgAnswer::Yes)
      return;
    auto& g = delivered ? DeliveredGrid() : QuarryGrid();
    const int codeCol = delivered ? dlv::Code : sq::Code;
    const int row = g.Row();
    if (row >= 2 && row < g.Rows() && vb::Val(g.TextView(row, codeCol)) > 0) g.RemoveItem(row);
    for (int r = 2; r < g.Rows(); ++r)
      if (vb::Val(g.TextView(r, codeCol)) > 0) g.SetTextMatrix(r, 0, std::to_string(r - 1));
    if (g.Rows() <= 2) g.SetRows(3);
  });
}

void frmcldjjs::Command4_Click() {
  if (OnTab(SSTab1, "自采材料")) {
    // Both tables' figures are named before the question: after it, every
    // price is worked out before any is written.
    if (RefuseUnheldQuarryFigure() || RefuseUnheldFigure()) return;
    ui::Quietly([&] {
      Zczljsz();
      if (app_.host.MsgBox("将自采材料计算结果输入到材料单价中，确定吗？", ui::MsgButtons::YesNo,
                           ui::MsgIcon::Information, "问题提示") != ui::MsgAnswer::Yes)
        return;
      auto& g1 = DeliveredGrid();
      auto& g2 = QuarryGrid();
      std::vector<std::pair<int, std::string>> prices;
      for (int r = 2; r < g1.Rows(); ++r) {
        const double code = vb::Val(g1.TextView(r, dlv::Code));
        double sum = 0;
        bool any = false;
        for (int q = 2; q < g2.Rows(); ++q) {
          if (vb::Val(g2.TextView(q, sq::Code)) != code) continue;
          any = true;
          sum += vb::Val(g2.TextView(q, sq::QuarryPrice));
        }
        if (!any) continue;
        if (!std::isfinite(sum)) {
          ui::RefuseNumber(app_.host, HeaderField(g1, 1, dlv::OriginalPrice));
          g1.SetRowCol(r, dlv::OriginalPrice);
          SSTab1.SetTab(0);
          return;
        }
        prices.emplace_back(r, NonZero(sum));
      }
      for (const auto& [r, price] : prices) g1.SetTextMatrix(r, dlv::OriginalPrice, price);
      Bg1yd();
    });
    return;
  }
  if (!OnTab(SSTab1, "材料单价")) return;
  // Rows may come from the project's file: a figure no Double holds would
  // stop the recalculation, so it is named before anything is adopted.
  if (RefuseUnheldFigure() || RefuseUnreachedCode()) return;
  ui::Quietly([&] {
    if (app_.host.MsgBox("将材料单价计算结果输入到预算单价中，确定吗？", ui::MsgButtons::YesNo,
                         ui::MsgIcon::Information, "问题提示") != ui::MsgAnswer::Yes)
      return;
    Bg1yd();
    auto& p = app_.pub;
    auto& g = DeliveredGrid();
    auto& prices = app_.Frmysdj().MaterialPriceGrid();
    // Every row's price first: a row that fails adopts none of them.
    struct Adopted {
      double value;
      int code;
      double price;
    };
    std::vector<Adopted> adopted;
    for (int r = 2; r < g.Rows(); ++r) {
      const double value = vb::Val(g.TextView(r, dlv::Code));
      if (value <= 0) continue;
      const int code = vb::CInt16(value);
      adopted.push_back({value, code, vb::Stored(vb::Val(g.TextView(r, dlv::BudgetPrice)))});
    }
    for (const auto& [value, code, price] : adopted) {
      if (p.ResourceBudgetPrice[code] != price) MarkModified();
      p.ResourceBudgetPrice[code] = price;
      // Only this calculator's materials: the price window's other rows may
      // hold prices the user has typed and not confirmed yet.
      for (int pr = 1; pr < prices.Rows(); ++pr) {
        if (vb::Val(prices.TextView(pr, mat::Code)) != value) continue;
        if (vb::Val(prices.TextView(pr, mat::BudgetPrice)) != price)
          prices.SetTextMatrix(pr, mat::BudgetPrice, vb::CStr(price));
      }
    }
  });
}

bool frmcldjjs::RefuseAfterFailedLoad() {
  if (!loadFailed_) return false;
  app_.host.MsgBox("材料单价数据没有全部读入，为保持原样，本次的改动不能保存。", ui::MsgButtons::OK,
                   ui::MsgIcon::Information, "问题提示");
  return true;
}

void frmcldjjs::Command2_Click() {
  if (RefuseAfterFailedLoad()) return;
  if (ui::RefuseUnheldNumbers(app_.host, {{&Text1, "现场经费(%)"}})) return;
  if (RefuseUnheldFigure() || RefuseUnheldQuarryFigure()) return;
  auto& p = app_.pub;
  // Everything is built aside first and stored only when all of it could be.
  const bool done = ui::Trap(
      app_.host, "在保存材料单价计算数据时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
      [&] {
        vb::Array<std::string, 0, 1010> records, quarry, freight = p.FreightLines,
                                                         supply = p.OriginalPriceLines;
        Bg1yd();
        auto& g = DeliveredGrid();
        for (int r = 2; r < g.Rows() - 1; ++r) {
          if (g.TextView(r, dlv::Name).empty()) continue;
          const int code = vb::CInt16(vb::Val(g.TextView(r, dlv::Code)));
          if (code < 0 || code > 1010) throw vb::RuntimeError("code out of range");
          std::string record;
          for (int c = 0; c < dlv::Cols; ++c) record += WithoutSeparators(g.TextView(r, c)) + "┊";
          records[code] += record;
        }
        Zczljsz();
        const double rate = vb::Val(Text1.Text());
        auto& q = QuarryGrid();
        if (q.Rows() - 2 > 1001) throw vb::RuntimeError("too many rows");
        for (int r = 2; r < q.Rows() - 1; ++r) quarry[r - 1] = QuarryLine(r);
        int code = 0;
        if (vb::Val(FreightGrid().TextView(1, 0)) > 0) {
          std::string entry = FreightEntry(code);
          freight[code] = std::move(entry);
        }
        if (vb::Val(SupplyGrid().TextView(1, 0)) > 0) {
          std::string entry = SupplyEntry(code);
          supply[code] = std::move(entry);
        }
        for (int i = 0; i <= 1010; ++i) {
          if (i >= 1 && i <= 1000) {
            if (p.MaterialPriceRecord[i] != records[i] || p.SelfQuarriedLines[i] != quarry[i])
              MarkModified();
            p.MaterialPriceRecord[i] = records[i];
            p.SelfQuarriedLines[i] = quarry[i];
          }
          if (p.FreightLines[i] != freight[i] || p.OriginalPriceLines[i] != supply[i])
            MarkModified();
        }
        p.FreightLines = freight;
        p.OriginalPriceLines = supply;
        if (p.SelfQuarriedParameter != rate) MarkModified();
        p.SelfQuarriedParameter = rate;
      });
  if (done && host()) host()->Unload(*this);
}

void frmcldjjs::VSFlexGrid1_Click() {
  ui::Quietly([&] {
    auto& g = DeliveredGrid();
    if (g.Row() < 2 || g.Row() >= g.Rows()) return;
    HandOverMaterial(g.Row());
  });
}

void frmcldjjs::VSFlexGrid1_AfterEdit(int row, int col) {
  ui::Trap(app_.host, "在编辑材料单价表格时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             auto& g = DeliveredGrid();
             g.SetTextMatrix(row, col, WithoutSeparators(g.TextView(row, col)));
             Bg1yd();
           });
}

bool frmcldjjs::RefuseUnreachedCode() {
  auto& g = DeliveredGrid();
  for (int r = 2; r < g.Rows(); ++r) {
    if (vb::Val(g.TextView(r, dlv::Code)) <= 1010) continue;
    app_.host.MsgBox(CodeOutOfRange(g.TextView(r, dlv::Code)), ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    g.SetRowCol(r, dlv::Code);
    return true;
  }
  return false;
}

bool frmcldjjs::DeliveredRowHeld(int row) {
  for (const int c : kFigures)
    if (!ui::NumberHeld(DeliveredGrid().TextView(row, c))) return false;
  return true;
}

bool frmcldjjs::RefuseUnheldFigure() {
  auto& g = DeliveredGrid();
  for (int r = 2; r < g.Rows() - 1; ++r) {
    for (const int c : kFigures) {
      if (ui::NumberHeld(g.TextView(r, c))) continue;
      ui::RefuseNumber(app_.host, HeaderField(g, 1, c), g.TextView(r, c));
      SSTab1.SetTab(0);
      g.SetRowCol(r, c);
      return true;
    }
  }
  return false;
}

int frmcldjjs::DeliveredRowOf(double code) {
  auto& g = DeliveredGrid();
  for (int r = 2; r < g.Rows(); ++r)
    if (vb::Val(g.TextView(r, dlv::Code)) == code) return r;
  return -1;
}
