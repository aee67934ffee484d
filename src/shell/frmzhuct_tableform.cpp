// The sheet's outline form (表格形式转换) and its column freeze (表格列冻结):
// display state of the running window only, never saved with the project.

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {

constexpr int kOutlineColWidth = 1300;
constexpr int kTableColWidth = 720;
constexpr int kOutlineBarCompleteLeaf = 5;  // tree lines down to the leaf rows

bool Filled(const ui::Grid& g, int r, int c) {
  return !g.TextMatrix(r, c).empty();
}

void OutlineOn(App& app) {
  ui::Grid& g = app.MainSheet();
  g.BeginUpdate();
  struct End {
    ui::Grid& g;
    ~End() { g.EndUpdate(); }
  } end{g};
  int last = g.Rows() - 1;
  if (app.pub.ProjectKind == 3 && app.pub.ProjectSubKind == 88) --last;
  g.SetColWidth(0, kOutlineColWidth);
  g.SetOutlineBar(kOutlineBarCompleteLeaf);
  // Marks left from an earlier switch-on may sit on rows that changed since.
  for (int r = 1; r < g.Rows(); ++r) g.SetIsSubtotal(r, false);
  for (int r = 1; r <= last; ++r) {
    const bool f0 = Filled(g, r, MainSheet::PartNo), f1 = Filled(g, r, MainSheet::ItemNo),
               f2 = Filled(g, r, MainSheet::SectionNo);
    int level = -1;
    if (!f0 && !f1 && !f2 && vb::Val(g.TextMatrix(r, MainSheet::QuotaNo)) == 0) level = 0;
    if (f0) level = 1;
    if (f1) level = 2;
    if (f2) level = 3;
    if (level < 0) continue;
    g.SetIsSubtotal(r, true);
    g.SetRowOutlineLevel(r, level);
  }
}

void OutlineOff(frmzhuct& f, App& app) {
  ui::Grid& g = app.MainSheet();
  f.menuxsjdxs.SetChecked(false);
  g.BeginUpdate();
  struct End {
    ui::Grid& g;
    ~End() { g.EndUpdate(); }
  } end{g};
  g.SetOutlineBar(0);
  g.SetColWidth(0, kTableColWidth);
  if (g.Rows() > 1) g.SetIsSubtotal(g.Rows() - 1, false);
  for (int r = 1; r < g.Rows(); ++r) g.SetIsCollapsed(r, false);
}

}  // namespace

void frmzhuct::menuxsjdxs_Click() {
  ui::Trap(app.host, "在将表格显示为树状目录形时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             if (menuxsjdxs.Checked()) {
               OutlineOff(*this, app);
             } else {
               OutlineOn(app);
               menuxsjdxs.SetChecked(true);
             }
           });
}

void frmzhuct::menubgldj_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    if (menubgldj.Checked()) {
      menubgldj.SetChecked(false);
      g.SetFrozenCols(0);
      g.SetFrozenRows(0);
      return;
    }
    menubgldj.SetChecked(true);
    // The frozen area ends with the current cell, whatever the fixed columns.
    g.SetFrozenCols(g.Col() + 1 - g.FixedCols());
    g.SetFrozenRows(g.Row());
  });
}
