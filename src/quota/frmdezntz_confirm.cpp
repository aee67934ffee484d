// 确定 of the quota synthesizer: the synthesized quota row and its mixing
// and transport rows go in below the current sheet row.

#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/frmdezntz.h"
#include "quota/number_text.h"
#include "quota/quota_library.h"

namespace synth = quota::synth;

void frmdezntz::Command2_Click() {
  auto& p = app_.pub;
  p.SynthesizerCombine = static_cast<int16_t>(Check1.Value());
  // Its rows would go into the sheet as a quota holding nothing.
  if (MainQuotaUnreadable) {
    app_.host.MsgBox(quota::QuotaName(quota::Library::Budget, vb::Val(p.SynthesizerRequest[1])) +
                         "的数据不能读取，不能进行综合调整，请在定额库中改正后再试试。",
                     ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  // The quantity goes into the sheet as the figure it reads as.
  if (ui::RefuseUnheldNumbers(app_.host, {{&Text5, "工程数量"}})) return;
  // The rate table has categories 0 to 35 only.
  if (vb::Val(Combo8.Text()) > 35) {
    app_.host.MsgBox("费率号应在0～35之间，请重新选择。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    return;
  }
  bool computed = false;
  ui::Trap(app_.host, "在进行定额综合调整时出错，请再试试。", [&] { computed = Subzhtz(); });
  // A combined quota that was not found leaves a grid that is not the synthesis.
  if (!computed) return;

  bool inserted = false;
  bool done = false;
  try {
    done = Insert(inserted);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    done = false;
  }
  if (inserted) {
    p.ProjectModified = 1;
    p.ResourcesScreened = 0;
  }
  if (!done) {
    if (inserted)
      app_.host.MsgBox("在插入合成的定额行时出错，已插入的行保留在表格中，请检查后再试试。",
                       ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  Remember();
  confirmed_ = true;
  ui::Quietly([&] { app_.host.Unload(*this); });
}

void frmdezntz::Remember() {
  auto& p = app_.pub;
  auto keep = [&](const ui::ComboBox& box, int slot) {
    if (box.Visible() && !vb::Trim(box.Text()).empty()) p.SynthesizerRequest[slot] = box.Text();
  };
  keep(Combo2, 12);
  for (int k = 0; k < 4; ++k) keep(Combo3(k), 13 + k);
  keep(Combo7, 17);
}

bool frmdezntz::Insert(bool& inserted) {
  auto& p = app_.pub;
  frmzhuct& main = app_.Frmzhuct();
  ui::Grid& g = app_.MainSheet();
  p.CurrentRow = vb::CInt16(g.Row());

  std::string parentUnit;
  double parentQuantity = 0;
  for (int r = p.CurrentRow; r >= 1; --r) {
    if (!vb::Trim(g.TextMatrix(r, MainSheet::PartNo)).empty() ||
        !vb::Trim(g.TextMatrix(r, MainSheet::ItemNo)).empty() ||
        !vb::Trim(g.TextMatrix(r, MainSheet::SectionNo)).empty()) {
      parentUnit = vb::Trim(g.TextMatrix(r, MainSheet::Unit));
      parentQuantity = vb::Val(g.TextMatrix(r, MainSheet::Quantity));
      break;
    }
  }
  const bool related = vb::Trim(main.StatusBar1.Panels("stazt6").Text()) == "相关";

  synth::Entry entry{Text1.Text(), Text2.Text(), Text3.Text(), Text4.Text(), Text5.Text(),
                     Combo8.Text()};
  const auto made = synth::Synthesize(entry, CurrentChoices(), computed_, rows_, p);
  // All its rows go where quota rows may stand, or none does.
  if (!main.QuotaRowsMayGoBelow(p.CurrentRow, 1 + static_cast<int>(made.extras.size())))
    return false;

  auto finish = [&](int R) {
    g.SetRowHeight(R, p.RowHeightSetting);
    g.SetCellForeColor(R, 0, R, g.Cols() - 1, p.LevelColour4);
    g.SetCellAlignment(R, MainSheet::Name, p.LevelAlign4);
    if (related && vb::Val(g.TextMatrix(R, MainSheet::Quantity)) == 0 && parentQuantity != 0) {
      double q = parentQuantity;
      if (parentUnit == "kg" && vb::Trim(g.TextMatrix(R, MainSheet::Unit)) == "t") q /= 1000;
      g.SetTextMatrix(R, MainSheet::Quantity, quota::GridNumberText(q));
    }
    main.MarkRowsUsed(R, R);
    g.SetRow(R);
    p.CurrentRow = static_cast<int16_t>(R);
    // The free table always ends with an empty row.
    if (p.ProjectKind == 3 && p.ProjectSubKind == 88 && R == g.Rows() - 1) {
      if (!main.Chrh().inserted) return false;
      g.SetRow(R);
      p.CurrentRow = static_cast<int16_t>(R);
    }
    return true;
  };
  auto write = [&](int R, const synth::Cells& cells) {
    for (const auto& [col, text] : cells) g.SetTextMatrix(R, col, text);
  };

  // The sheet's own guards (tree view, preset rows, limits) refuse before anything is written.
  const frmzhuct::InsertedRow first = main.Chrh();
  if (!first.inserted) return false;
  inserted = true;
  const int mainRow = first.row;
  write(mainRow, made.main);
  if (!finish(mainRow)) return false;

  const double mainId = vb::Val(g.TextMatrix(mainRow, MainSheet::RowId));
  const double mainQuota = vb::Val(g.TextMatrix(mainRow, MainSheet::QuotaQuantity));
  for (const auto& extra : made.extras) {
    const frmzhuct::InsertedRow row = main.Chrh();
    if (!row.inserted) return false;
    write(row.row, extra.cells);
    if (!related && mainQuota != 0)
      g.SetTextMatrix(row.row, MainSheet::QuantityFormula,
                      synth::MixFormula(made.mixTotal, mainId, mainQuota));
    if (!finish(row.row)) return false;
  }
  return true;
}
