#include "report/boq/item_lists.h"

#include <exception>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

bool IsItemOf(const ui::Grid& s, int i, bool skipUnitPriceRows) {
  if (vb::Val(s.TextView(i, MainSheet::QuotaNo)) < 10000) return false;
  if (skipUnitPriceRows && s.TextView(i - 1, MainSheet::AdjustState) == "DJ") return false;
  // A cell of blanks counts as filled.
  return !s.TextView(i - 1, MainSheet::PartNo).empty() ||
         !s.TextView(i - 1, MainSheet::ItemNo).empty() ||
         !s.TextView(i - 1, MainSheet::SectionNo).empty();
}

}  // namespace

bool PrepareItemReport(frmdywj& w, const ItemListSetup& setup) {
  App& app = w.app();
  try {
    if (setup.bodyFont9) w.Combo6.SetText("9");
    ui::ComboBox& list = setup.combo8 ? w.Combo8 : w.Combo9;
    list.Clear();
    const ui::Grid& s = app.MainSheet();
    for (int i = 2; i < s.Rows(); ++i)
      if (IsItemOf(s, i, setup.skipUnitPriceRows)) list.AddItem(ItemEntryText(s, i - 1));
    ResetReportTable(w);
    w.Label2.SetCaption("单 价 分 析 表");
    w.Text7.SetText("单  价  分  析  表");
    const int left = w.SSTab1.Width() / 2 - w.Label2.Width() / 2;
    if (left > 0) w.Label2.SetLeft(left);
    // The first item is built once: by the list's change when its text
    // changes, else here; an item that fails says so once.
    const std::string first = list.ListCount() > 0 ? list.List(0) : std::string();
    if (list.Text() != first)
      list.SetText(first);
    else if (setup.combo8)
      w.Combo8_Change();
    else
      w.Combo9_Change();
    w.WritePageCaptions(1, list.ListCount());
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    std::string message = setup.message;
    if (setup.withCostingRow) message += " " + std::to_string(app.pub.CostingRow);
    app.host.MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return false;
  }
}

}  // namespace report
