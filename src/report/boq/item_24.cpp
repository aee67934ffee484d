// 附04 原始数据核对表: the project's input row for row, with notes on what
// each row carries (adjustments, insurance, unit price × quantity, section
// multipliers, other-cost settings).

#include <array>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>

#include "common/app.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/boq/item_costing.h"
#include "report/boq/item_reports.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

constexpr int kSource[] = {MainSheet::PartNo,     MainSheet::ItemNo,      MainSheet::SectionNo,
                           MainSheet::Name,       MainSheet::QuotaNo,     MainSheet::Unit,
                           MainSheet::Quantity,   MainSheet::FeeCategory, MainSheet::AdjustState,
                           MainSheet::QuotaSource};

std::string MultiplierNote(App& app, const std::string& record) {
  const double v = vb::Val(record);
  if (v == 3322) {
    ModPubVar& p = app.pub;
    p.MultiplierLine = vb::Trim(record);
    modpubvar::SplitMultiplierLine(app);
    auto field = [&](int f) {
      const double m = vb::Val(p.MultiplierFields[f]);
      return PointForm(m == 0 ? 1 : m);
    };
    return "总价调整：[工=" + field(2) + "] [料=" + field(3) + "] [机=" + field(4) + "]";
  }
  return v > 0 ? "总价调整：[" + calc::NumberText(v) + "]" : std::string();
}

// A unit-price-times-quantity row in either kind of project.
void UnitPriceRow(ui::Grid& g, const ui::Grid& s, int i) {
  g.SetTextMatrix(i, 6, QuantityShown(s.TextView(i, MainSheet::Quantity)));
  g.SetTextMatrix(i, 8, "单价[" + vb::Trim(s.TextView(i, MainSheet::QuotaSource)) + "]");
  g.SetTextMatrix(i, 9, "数量×单价");
}

void Notes(App& app, ui::Grid& g, int i) {
  const ui::Grid& s = app.MainSheet();
  const std::string state = s.TextMatrix(i, MainSheet::AdjustState);
  const double stateValue = vb::Val(state);
  const bool quota = vb::Val(s.TextView(i, MainSheet::QuotaNo)) >= 10000;
  const bool bill = app.pub.ProjectKind == 3;
  if (bill && !quota) {
    if (stateValue == 8001 || stateValue == 8002) g.SetTextMatrix(i, 8, "保险费");
    if (state == "DJ") UnitPriceRow(g, s, i);
    if (stateValue == 9) g.SetTextMatrix(i, 8, "已设置");
    const std::string note = MultiplierNote(app, s.TextMatrix(i, MainSheet::QuotaQuantity));
    if (!note.empty()) g.SetTextMatrix(i, 8, note);
  }
  if (quota) g.SetTextMatrix(i, 8, vb::Trim(s.TextView(i, MainSheet::AdjustNote)));
  if (bill) return;
  if (state == "DJ") {
    UnitPriceRow(g, s, i);
    return;
  }
  if (vb::Val(s.TextView(i, MainSheet::RowId)) < 4 || (stateValue != 8 && stateValue != 9)) return;
  g.SetTextMatrix(i, 9, "已设置");
  const std::string setting = s.TextMatrix(i, MainSheet::QuotaData);
  // A mode no number of ours names leaves the column as it was.
  switch (vb::ToIntegerOr<int>(vb::Val(setting), 0)) {
    case 1:
      g.SetTextMatrix(i, 8, setting);
      break;
    case 2:
    case 3:
      g.SetTextMatrix(i, 8, PointForm(vb::Val(s.TextView(i, MainSheet::Amount))) + "元");
      break;
    case 6:
      g.SetTextMatrix(i, 8, vb::Trim(setting));
      break;
    default:
      break;
  }
}

// Zero quantities empty; a quantity below 1 gets its leading zero and keeps
// its formula.
std::string QuantityCell(const std::string& text) {
  if (text == "0") return std::string();
  const double v = vb::Val(text);
  if (v <= 0 || v >= 1) return text;
  const size_t formula = text.find('=');
  return "0" + PointForm(v) + (formula == std::string::npos ? "" : text.substr(formula));
}

}  // namespace

bool xd24bg(frmdywj& w) {
  App& app = w.app();
  try {
    ResetReportTable(w);
    WriteTitle(w, "原 始 数 据 核 对 表", "原 始 数 据 核 对 表");
    ui::Grid& g = w.VSFlexGrid1.grid;
    const ui::Grid& s = app.MainSheet();
    g.SetRows(s.Rows());
    g.SetCols(10);
    g.SetFixedRows(1);
    g.SetFixedCols(3);
    g.SetFontSize(9);
    const int widths[] = {800, 700, 700, 2500, 800, 1000, 1000, 1200, 2300, 600};
    for (int c = 0; c < 10; ++c) {
      g.SetColWidth(c, widths[c]);
      g.SetColAlignment(c, c == 3 ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
    }
    g.SetCellAlignment(0, 0, 0, 9, ui::kAlignCenterCenter);
    // Each row is put in at once and finished while it is at hand: a long
    // sheet is walked once.
    std::array<std::string_view, std::size(kSource)> texts;
    std::string name, quantity;
    for (int i = 0; i < s.Rows(); ++i) {
      g.SetRowHeight(i, i == 0 ? 400 : 300);
      for (size_t c = 0; c < texts.size(); ++c) texts[c] = s.TextView(i, kSource[c]);
      name = vb::Trim(texts[3]);
      texts[3] = name;
      if (i > 0) {
        quantity = QuantityShown(s.TextView(i, MainSheet::Quantity));
        const std::string formula = vb::Trim(s.TextView(i, MainSheet::QuantityFormula));
        if (!formula.empty()) quantity += "=" + formula;
        texts[6] = quantity;
      }
      g.SetRowTexts(i, texts);
      if (i > 0) Notes(app, g, i);
      g.SetTextMatrix(i, 6, QuantityCell(g.TextMatrix(i, 6)));
    }
    w.WritePageCaptions(1, vb::ToIntegerOr<int>(vb::Int((g.Rows() - 2) / 30.0), 0) + 1);
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    app.host.MsgBox("原始资料核对表有问题，请点击计算按钮后再预览或打印", ui::MsgButtons::OK,
                    ui::MsgIcon::Information, "问题提示");
    return false;
  }
}

}  // namespace report
