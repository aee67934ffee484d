#include "analysis/frmfcxm.h"

#include <array>

#include "analysis/reverse_lookup.h"
#include "common/app.h"
#include "common/mainsheet.h"
#include "items/fee_rates.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

frmfcxm::frmfcxm(App& app) : Form("frmfcxm"), app_(app) {
  SetCaption("反查项目");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(1);
  SetKeyPreview(true);
  SetClientSize(9000, 5400);
  VSFlexGrid1.Move(120, 120, 8760, 4500);
  Command1.SetCaption("关闭");
  Command1.SetCancel(true);
  Command1.Move(7440, 4800, 1440, 405);

  ui::Grid& g = VSFlexGrid1.grid;
  g.SetCols(5);
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  g.SetEditable(false);
  const std::array<const char*, 5> heads{"行号", "定额号", "名称", "工程量", "消耗量"};
  const std::array<int, 5> widths{700, 1000, 4200, 1300, 1500};
  for (int c = 0; c < 5; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, widths[c]);
    g.SetColAlignment(c, c == kName ? ui::kAlignLeftCenter : ui::kAlignRightCenter);
  }

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
}

void frmfcxm::Form_Load() {
  ui::Quietly([&] {
    const ModPubVar& p = app_.pub;
    const int code = p.ReverseLookupCode;
    const std::string name =
        code >= 0 && code <= ModPubVar::CodeHi ? vb::Trim(p.ResourceName[code]) : std::string();
    SetCaption("反查项目  [代号:" + std::to_string(code) + " 名称:" + name + "]");
    const ui::Grid& sheet = app_.MainSheet();
    ui::Grid& g = VSFlexGrid1.grid;
    g.SetRows(1);
    double total = 0;
    for (const analysis::ResourceUse& use : analysis::FindResourceUse(app_, code)) {
      const int r = g.Rows();
      g.SetRows(r + 1);
      g.SetTextMatrix(r, kRowNo, std::to_string(use.row));
      g.SetTextMatrix(r, kQuotaNo, vb::Trim(sheet.TextMatrix(use.row, MainSheet::QuotaNo)));
      g.SetTextMatrix(r, kName, vb::Trim(sheet.TextMatrix(use.row, MainSheet::Name)));
      g.SetTextMatrix(r, kQuantity,
                      vb::Trim(sheet.TextMatrix(use.row, MainSheet::Quantity)) + " " +
                          vb::Trim(sheet.TextMatrix(use.row, MainSheet::Unit)));
      g.SetTextMatrix(r, kConsumed, items::PlainNumber(use.quantity));
      total += use.quantity;
    }
    const int r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, kName, "合计");
    g.SetTextMatrix(r, kConsumed, items::PlainNumber(total));
    g.SetCellBold(r, 0, r, g.Cols() - 1, true);
  });
}

void frmfcxm::Command1_Click() {
  if (host()) host()->Unload(*this);
}
