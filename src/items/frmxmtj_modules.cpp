// The module tab of the item-adding window: a saved quota module's lines,
// ticked, go into the sheet below the current row.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "items/fee_rates.h"
#include "items/frmxmtj.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/protected_rows.h"
#include "quota/library_cache.h"
#include "quota/quota_module.h"

namespace {

constexpr int kPicked = 5;

}  // namespace

void frmxmtj::List3_Click() {
  ui::Trap(app_.host, "在选择定额模块时出错，请检查数据后再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             ui::Grid& g = VSFlexGrid1.grid;
             for (int r = 1; r < g.Rows(); ++r)
               for (int c = 0; c <= 5; ++c) g.SetTextMatrix(r, c, "");
             std::vector<quota::ModuleQuota> quotas;
             const auto path = app_.Libraries().PathOf(quota::kModuleFolder) / List3.Text();
             const platform::Result read = quota::ReadQuotaModule(path, quotas);
             if (!read) throw std::runtime_error(read.message);
             // Shown, and added, from the highest quota number down.
             std::stable_sort(quotas.begin(), quotas.end(), [](const auto& a, const auto& b) {
               const double x = vb::Val(a.number), y = vb::Val(b.number);
               if (x != y) return x > y;
               return std::tie(a.name, a.quantity, a.unit, a.library) >
                      std::tie(b.name, b.quantity, b.unit, b.library);
             });
             g.SetRows(static_cast<int>(quotas.size()) + 1);
             for (int j = 1; j <= static_cast<int>(quotas.size()); ++j) {
               const quota::ModuleQuota& q = quotas[j - 1];
               g.SetTextMatrix(j, 0, items::PlainNumber(vb::Val(q.number)));
               g.SetTextMatrix(j, 1, q.name);
               g.SetTextMatrix(j, 2, q.quantity);
               g.SetTextMatrix(j, 3, q.unit);
               g.SetTextMatrix(j, 4, q.library);
               g.SetCellChecked(j, kPicked, ui::CellCheck::Checked);
             }
           });
}

void frmxmtj::VSFlexGrid1_Click() {
  ui::Quietly([&] {
    const ui::Grid& g = VSFlexGrid1.grid;
    const int r = g.Row();
    if (r < 1 || r >= g.Rows()) return;
    Label2.SetCaption(vb::Trim(vb::CStr(vb::Val(g.TextMatrix(r, 2)))) +
                      vb::Trim(g.TextMatrix(r, 3)) + "  " + vb::Trim(g.TextMatrix(r, 4)));
  });
}

void frmxmtj::Command1_Click() {
  ui::Trap(
      app_.host, "在将定额模块添加到主表格时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
      [&] {
        auto& p = app_.pub;
        frmzhuct& main = app_.Frmzhuct();
        ui::Grid& sheet = app_.MainSheet();
        const ui::Grid& g = VSFlexGrid1.grid;
        if (main.TreeView4.Visible()) {
          app_.host.MsgBox("请转换到表格状态下进行项目节的添加。", ui::MsgButtons::OK,
                           ui::MsgIcon::Information, "信息提示");
          return;
        }
        p.CurrentRow = vb::CInt16(sheet.Row());
        const long rowId = preset::RowIdValue(sheet.TextMatrix(p.CurrentRow, MainSheet::RowId));
        if (preset::IsProtected(preset::RowCommand::InsertModule, p.ProjectKind, p.ProjectSubKind,
                                rowId))
          return;
        const int rows = g.Rows();
        int picked = 0;
        for (int j = 1; j < rows; ++j)
          picked += g.CellChecked(j, kPicked) == ui::CellCheck::Checked;
        if (!main.QuotaRowsMayGoBelow(p.CurrentRow, picked)) return;
        p.ProjectModified = 1;
        const std::string category = Combo1.Text();
        for (int j = 1; j < rows; ++j) {
          if (g.CellChecked(j, kPicked) != ui::CellCheck::Checked) continue;
          const bool categorised = !vb::Trim(category).empty();
          const double c = vb::Val(category);
          // Checked before the row goes in, so a bad category adds nothing.
          if (categorised && !(c >= -0.5 && c <= 35.5)) throw std::out_of_range("category");
          const frmzhuct::InsertedRow inserted = main.Chrh();
          if (!inserted.inserted) return;
          const int i = inserted.row;
          sheet.SetTextMatrix(i, MainSheet::QuotaNo, g.TextMatrix(j, 0));
          sheet.SetTextMatrix(i, MainSheet::Name, p.QuotaNameIndent + vb::Trim(g.TextMatrix(j, 1)));
          sheet.SetTextMatrix(i, MainSheet::QuotaQuantity, g.TextMatrix(j, 2));
          sheet.SetTextMatrix(i, MainSheet::Unit, g.TextMatrix(j, 3));
          sheet.SetTextMatrix(i, MainSheet::QuotaSource, g.TextMatrix(j, 4));
          const int rates[] = {MainSheet::MeasureRate, MainSheet::SiteRate,
                               MainSheet::IndirectRate};
          if (categorised) {
            const int k = vb::CInt16(c);
            sheet.SetTextMatrix(i, MainSheet::FeeCategory, category);
            for (int n = 0; n < 3; ++n)
              sheet.SetTextMatrix(i, rates[n], items::PlainNumber(p.FeeRateTable(k, n + 1)));
          } else {
            sheet.SetTextMatrix(i, MainSheet::FeeCategory, "");
            for (int col : rates) sheet.SetTextMatrix(i, col, "");
          }
          sheet.SetTextMatrix(i, MainSheet::QuotaData, "");
          main.MarkRowsUsed(i, i);
          sheet.SetCellAlignment(i, MainSheet::Name, p.LevelAlign4);
          sheet.SetCellForeColor(i, MainSheet::Name, i, sheet.Cols() - 1, p.LevelColour4);
          sheet.SetRow(i);
          p.CurrentRow = vb::CInt16(i);
          p.ResourcesScreened = 0;
        }
      });
}
