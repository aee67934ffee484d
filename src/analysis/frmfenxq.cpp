#include "analysis/frmfenxq.h"

#include <array>
#include <string>

#include "analysis/row_analysis.h"
#include "common/app.h"
#include "common/mainsheet.h"
#include "items/fee_rates.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_driver.h"

namespace {

constexpr const char* kNotQuotaRow = "当前行不是定额行。";
constexpr const char* kRounding = "取整差额";

// A figure as the window shows it, empty when it shows as nothing.
std::string UnlessZero(std::string text) {
  if (vb::Val(text) == 0) text.clear();
  return text;
}

struct ChainLine {
  const char* number;
  const char* label;
  int rate;  // index into the row's rates; 0: none
};
constexpr std::array<ChainLine, 11> kChain{{
    {"一", "定额直接费（即定额基价）", 0},
    {"二", "直接费（即工、料、机费）", 0},
    {"三", "其他直接费", 1},
    {"四", "现场经费", 2},
    {"五", "定额直接工程费", 0},
    {"六", "直接工程费", 0},
    {"七", "间接费", 3},
    {"八", "施工技术装备费", 4},
    {"九", "计划利润", 5},
    {"十", "税金", 6},
    {"十一", "建筑安装工程费", 0},
}};

}  // namespace

frmfenxq::frmfenxq(App& app) : Form("frmfenxq"), app_(app) {
  SetCaption("分析器");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(1);
  SetKeyPreview(true);
  SetClientSize(8400, 6420);
  Label1.Move(240, 180, 7920, 255);
  Label2.Move(240, 480, 7920, 255);
  VSFlexGrid1.Move(240, 840, 7920, 4860);
  Command1.SetCaption("关闭");
  Command1.SetCancel(true);
  Command1.Move(6720, 5850, 1440, 405);

  ui::Grid& g = VSFlexGrid1.grid;
  g.SetCols(5);
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  g.SetEditable(false);
  const std::array<const char*, 5> heads{"", "费用名称", "费率(%)", "合价", "单价"};
  const std::array<int, 5> widths{600, 3000, 1000, 1500, 1500};
  for (int c = 0; c < 5; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, widths[c]);
    g.SetColAlignment(c, c >= kRate ? ui::kAlignRightCenter : ui::kAlignLeftCenter);
  }

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
}

void frmfenxq::Form_Load() {
  ui::Quietly([&] {
    const int row = app_.MainSheet().Row();
    bool shown = false;
    if (row >= 1 && row < app_.MainSheet().Rows() &&
        vb::Val(app_.MainSheet().TextMatrix(row, MainSheet::QuotaNo)) > 10000) {
      // A stopped calculation has said why; there is nothing to show.
      shown = calc::Gcxmjs(app_) && Fill(row);
    } else {
      app_.host.MsgBox(kNotQuotaRow, ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
    }
    if (!shown && host()) host()->Unload(*this);
  });
}

bool frmfenxq::Fill(int row) {
  const auto a = analysis::AnalyseRow(app_, row);
  if (!a) return false;
  const ui::Grid& sheet = app_.MainSheet();
  Label1.SetCaption("第" + std::to_string(row) + "行  " +
                    vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaNo)) + "  " +
                    vb::Trim(sheet.TextMatrix(row, MainSheet::Name)) + "  工程量 " +
                    vb::Trim(sheet.TextMatrix(row, MainSheet::Quantity)) + " " +
                    vb::Trim(sheet.TextMatrix(row, MainSheet::Unit)));
  Label2.SetCaption("本节系数：人工 " + items::PlainNumber(a->labourMultiplier) + "  材料 " +
                    items::PlainNumber(a->materialMultiplier) + "  机械 " +
                    items::PlainNumber(a->machineMultiplier));
  ui::Grid& g = VSFlexGrid1.grid;
  g.SetRows(1);
  auto add = [&](const std::string& number, const std::string& label, const std::string& rate,
                 const std::string& rowFigure, const std::string& unitFigure) {
    const int r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, kLine, number);
    g.SetTextMatrix(r, kLabel, label);
    g.SetTextMatrix(r, kRate, rate);
    g.SetTextMatrix(r, kRowFigure, rowFigure);
    g.SetTextMatrix(r, kUnitFigure, unitFigure);
  };
  const double q = a->quantity;
  add("", "人工费", "", analysis::RowFigureText(app_, a->labour),
      analysis::UnitFigureText(app_, a->labour, q));
  add("", "材料费", "", analysis::RowFigureText(app_, a->material),
      analysis::UnitFigureText(app_, a->material, q));
  add("", "机械费", "", analysis::RowFigureText(app_, a->machine),
      analysis::UnitFigureText(app_, a->machine, q));
  for (size_t i = 0; i < kChain.size(); ++i) {
    const ChainLine& line = kChain[i];
    const double v = a->lines[i + 1];
    const std::string rate = line.rate ? items::PlainNumber(a->rates[line.rate]) : std::string();
    if (i + 1 == 11) {
      // 十一 is the sheet's amount and unit price, rounded as the sheet rounds
      // them; what the rounding adds to the chain's total has a line of its
      // own, so that the lines lead to the figures shown.
      if (q != 0) {
        const std::string rowRounding =
            UnlessZero(analysis::RowFigureText(app_, vb::Val(a->amountText) - v));
        const std::string unitRounding =
            UnlessZero(analysis::UnitFigureText(app_, vb::Val(a->unitPriceText) * q - v, q));
        if (!rowRounding.empty() || !unitRounding.empty())
          add("", kRounding, "", rowRounding, unitRounding);
      }
      add(line.number, line.label, rate, a->amountText, a->unitPriceText);
    } else {
      add(line.number, line.label, rate, analysis::RowFigureText(app_, v),
          analysis::UnitFigureText(app_, v, q));
    }
  }
  return true;
}

void frmfenxq::Command1_Click() {
  if (host()) host()->Unload(*this);
}
