// Quota modules straight from the sheet: the quotas under an item or section
// saved as a module file, and a module file's quotas inserted below a row.

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/sheet_text.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "project/protected_rows.h"
#include "quota/library_cache.h"
#include "quota/quota_module.h"

namespace fs = std::filesystem;

namespace {

using quota::kModuleFilter;
using quota::kModuleFolder;

void Inform(App& app, const std::string& text, const char* title) {
  app.host.MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information, title);
}

}  // namespace

void frmzhuct::gjlswlsmk() {
  ui::Quietly([&] {
    const ui::Grid& g = app.MainSheet();
    const int r = g.Row();
    if (g.TextMatrix(r, MainSheet::PartNo).empty() && g.TextMatrix(r, MainSheet::ItemNo).empty() &&
        g.TextMatrix(r, MainSheet::SectionNo).empty())
      return;
    if (r >= g.Rows() - 1) return;
    if (!MainSheet::IsQuotaRow(g, r + 1)) {
      Inform(app, "下一行没有定额，不能设置为定额模块。", "问题提示");
      return;
    }
    std::vector<std::string> lines;
    for (int q = r + 1; q < g.Rows() && MainSheet::IsQuotaRow(g, q); ++q) {
      const std::vector<std::string> fields = {
          g.TextMatrix(q, MainSheet::QuotaNo), vb::Trim(g.TextMatrix(q, MainSheet::Name)),
          g.TextMatrix(q, MainSheet::QuotaQuantity), g.TextMatrix(q, MainSheet::Unit),
          g.TextMatrix(q, MainSheet::QuotaSource)};
      std::string line;
      for (size_t i = 0; i < fields.size(); ++i) {
        if (quota::ModuleFieldHoldsComma(fields[i])) {
          Inform(app, "第" + std::to_string(q) + "行的定额含有逗号，不能设置为定额模块。",
                 "问题提示");
          return;
        }
        if (i > 0) line += ",";
        line += fields[i];
      }
      lines.push_back(line);
    }

    ui::FileDialogOptions o;
    o.filter = kModuleFilter;
    // The module list shows only .txt files; a dot in the row's name is no
    // extension either.
    o.defaultExt = "txt";
    o.initialDir = app.Libraries().PathOf(kModuleFolder).string();
    o.fileName = vb::Trim(g.TextMatrix(r, MainSheet::Name)) + ".txt";
    const std::optional<std::string> chosen = app.host.SaveFile(o);
    if (!chosen) return;
    if (fs::exists(fs::path(*chosen)) &&
        app.host.MsgBox("该文件已经存在，覆盖它？", ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                        "问题提示") != ui::MsgAnswer::Yes)
      return;
    if (const platform::Result written = textfile::WriteFile(fs::path(*chosen), lines); !written) {
      Inform(app, written.message, "问题提示");
      return;
    }
    Inform(app, "已保存为定额模块，可以随时调用。", "信息提示");
  });
}

void frmzhuct::subdkdemk() {
  ui::Quietly([&] {
    auto& p = app.pub;
    const ui::Grid& g = app.MainSheet();
    const long id = preset::RowIdValue(g.TextMatrix(p.CurrentRow, MainSheet::RowId));
    if (preset::IsProtected(preset::RowCommand::InsertModule, p.ProjectKind, p.ProjectSubKind, id))
      return;
    if (ModulePath.empty()) {
      ui::FileDialogOptions o;
      o.filter = kModuleFilter;
      o.initialDir = app.Libraries().PathOf(kModuleFolder).string();
      const std::optional<std::string> chosen = app.host.OpenFile(o);
      if (!chosen) return;
      ModulePath = *chosen;
    }
    std::vector<std::string> lines;
    if (!textfile::ReadFile(fs::path(ModulePath), lines)) return;  // kept for another try
    // A stop keeps the module chosen for the next call.
    if (InsertModuleLines(lines)) ModulePath.clear();
  });
}

bool frmzhuct::InsertModuleLines(const std::vector<std::string>& lines) {
  const RowsChange change(*this);
  bool changed = false;
  bool complete = false;
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const long id = preset::RowIdValue(g.TextMatrix(p.CurrentRow, MainSheet::RowId));
    if (preset::IsProtected(preset::RowCommand::InsertModule, p.ProjectKind, p.ProjectSubKind, id))
      return;
    // The first quota fills the current row when it has no name, the others
    // go in below it; all go where quota rows may stand, or none does.
    std::vector<placement::RowCells> quotas;
    for (const std::string& line : lines) {
      if (vb::Trim(line).empty()) continue;
      p.CurrentLine = line;
      modpubvar::SplitQuotaLine(app);
      quotas.push_back(placement::RowCells::Quota(MainSheet::WithoutBars(p.LineFields[1])));
    }
    if (quotas.empty()) {
      complete = true;
      return;
    }
    placement::Change plan(g);
    const int at = p.CurrentRow;
    if (g.TextMatrix(at, MainSheet::Name).empty()) {
      placement::RowCells own = placement::RowCells::Of(g, at);
      own.quotaNo = quotas.front().quotaNo;
      plan.Replace(at, std::move(own));
      quotas.erase(quotas.begin());
    }
    plan.Insert(at + 1, std::move(quotas));
    if (const placement::Refusal no = placement::Check(plan, p.ProjectKind, p.ProjectSubKind)) {
      Inform(app, no.message, "问题提示");
      return;
    }
    for (const std::string& line : lines) {
      if (vb::Trim(line).empty()) continue;
      int v = p.CurrentRow;
      if (!g.TextMatrix(p.CurrentRow, MainSheet::Name).empty()) {
        const InsertedRow added = Chrh();
        if (!added.inserted) {
          // Never into a row that is already there. The insertion stops as
          // after a failure: the rows filled so far stay.
          return;
        }
        v = added.row;
        changed = true;
      }
      p.CurrentLine = line;
      modpubvar::SplitQuotaLine(app);
      changed = true;
      using MainSheet::WithoutBars;
      g.SetTextMatrix(v, MainSheet::QuotaNo, WithoutBars(p.LineFields[1]));
      g.SetTextMatrix(v, MainSheet::Name, p.QuotaNameIndent + WithoutBars(p.LineFields[2]));
      g.SetTextMatrix(v, MainSheet::Unit, WithoutBars(p.LineFields[4]));
      g.SetTextMatrix(v, MainSheet::QuotaQuantity, WithoutBars(p.LineFields[3]));
      g.SetTextMatrix(v, MainSheet::QuotaSource, WithoutBars(p.LineFields[5]));
      g.SetTextMatrix(v, MainSheet::QuotaData, "");
      MarkRowsUsed(v, v);
      g.SetCellAlignment(v, MainSheet::Name, p.LevelAlign4);
      g.SetCellForeColor(v, 0, v, g.Cols() - 1, p.LevelColour4);
      // The next line goes below the row just filled.
      if (v != p.CurrentRow) g.SetRow(p.CurrentRow + 1);
      p.CurrentRow = vb::CInt16(g.Row());
      p.ResourcesScreened = 0;
    }
    complete = true;
  });
  // Rows inserted or filled before a stop are part of the project all the same.
  if (changed || complete) app.pub.ProjectModified = 1;
  return complete;
}
