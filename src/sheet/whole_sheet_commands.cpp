// Commands that rewrite cells over the whole sheet: reserved names, the
// provisional-sum subtotal, sub-section prefixes, bulk clearing, quota
// quantities from their level rows and the refresh of quantity formulas.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/number_text.h"
#include "sheet/project_checks.h"

namespace checks {

namespace {

namespace S = MainSheet;

bool Asked(App& app, const std::string& prompt, ui::MsgButtons buttons, ui::MsgIcon icon,
           const std::string& title) {
  const ui::MsgAnswer a = app.host.MsgBox(prompt, buttons, icon, title);
  return a == ui::MsgAnswer::Yes || a == ui::MsgAnswer::OK;
}

// Writes a cell and tells whether its text changed.
bool Put(ui::Grid& g, int r, int c, const std::string& text) {
  if (g.TextView(r, c) == text) return false;
  g.SetTextMatrix(r, c, text);
  return true;
}

struct ReservedItem {
  int rowId;
  const char* partNo;
  const char* name;
};

constexpr std::array<ReservedItem, 12> kReservedItems{{
    {82, "第一项", "土地平整工程"},
    {83, "第二项", "农田水利工程"},
    {84, "第三项", "田间道路"},
    {85, "第四项", "其他工程"},
    {88, "第一项", "闸门及启闭设备"},
    {89, "第二项", "排灌设备"},
    {90, "第三项", "变配电及电气控制设备"},
    {93, "第一项", "前期工作费"},
    {94, "第二项", "工程监理费"},
    {95, "第三项", "拆迁补偿费"},
    {96, "第四项", "竣工验收费"},
    {97, "第五项", "业主管理费"},
}};

// Empties `columns` on every row that `pick` takes; true when a cell changed.
template <class Pick>
bool EmptyCells(ui::Grid& g, std::initializer_list<int> columns, Pick pick) {
  bool changed = false;
  for (int r = 1; r < g.Rows(); ++r) {
    if (!pick(r)) continue;
    for (int c : columns) changed = Put(g, r, c, "") || changed;
  }
  return changed;
}

}  // namespace

// ---- 恢复项目名称 ----

void RestoreReservedNames(App& app) {
  if (!Asked(app, "本程序保留的项目名称，如经过修改现在将恢复，\r\n继续吗？",
             ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示"))
    return;
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  // The texts the restoring may write, to tell whether the project changed.
  constexpr std::array<int, 5> kWritten{S::PartNo, S::ItemNo, S::SectionNo, S::Name, S::Unit};
  std::vector<std::string> before;
  before.reserve(static_cast<size_t>(g.Rows()) * kWritten.size());
  for (int r = 1; r < g.Rows(); ++r)
    for (int c : kWritten) before.emplace_back(g.TextView(r, c));
  const int rowsBefore = g.Rows();
  ui::Trap(app.host, "在恢复软件保留的项目名称时出错，请再试试。", [&] {
    app.Frmzhuct().Subrjbl();
    for (int r = 1; r < g.Rows(); ++r) {
      if (p.ProjectKind == 1) {
        const double id = vb::Val(g.TextView(r, S::RowId));
        for (const ReservedItem& item : kReservedItems) {
          if (id != item.rowId) continue;
          g.SetTextMatrix(r, S::PartNo, item.partNo);
          g.SetTextMatrix(r, S::Name, item.name);
          g.SetTextMatrix(r, S::ItemNo, "");
          g.SetTextMatrix(r, S::SectionNo, "");
          g.SetTextMatrix(r, S::Unit, "");
        }
      }
      const int lastCol = g.Cols() - 1;
      if (!g.TextView(r, S::PartNo).empty()) g.SetCellForeColor(r, 0, r, lastCol, p.LevelColour1);
      if (vb::Val(g.TextView(r, S::ItemNo)) != 0)
        g.SetCellForeColor(r, 0, r, lastCol, p.LevelColour2);
      if (vb::Val(g.TextView(r, S::SectionNo)) != 0)
        g.SetCellForeColor(r, 0, r, lastCol, p.LevelColour3);
    }
  });
  // A name put back is a change the user must be asked to save.
  bool changed = g.Rows() != rowsBefore;
  size_t i = 0;
  for (int r = 1; r < g.Rows() && !changed; ++r)
    for (int c : kWritten)
      if (i < before.size() && g.TextView(r, c) != before[i++]) changed = true;
  if (changed) p.ProjectModified = 1;
}

// ---- 添加专项暂定金额 ----

std::string ProvisionalAmountText(double total) {
  return vb::CStr(vb::Int(total * 100 + 0.5) / 100);
}

void AddProvisionalSums(App& app) {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  ui::Trap(app.host, "将专项暂定金额添加到专项暂定金额小计时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             if (p.ProjectKind != 3 || p.ProjectSubKind == 88) {
               app.host.MsgBox("本文件不是工程量清单，不能添加专线暂定金额。", ui::MsgButtons::OK,
                               ui::MsgIcon::Information, "问题提示");
               return;
             }
             int subtotal = 0;  // the last row with the identifier 9 wins
             for (int r = 1; r < g.Rows(); ++r)
               if (vb::Val(g.TextView(r, S::RowId)) == 9) subtotal = r;
             if (subtotal == 0) {
               app.host.MsgBox(
                   "本清单中没有“已包含在清单合计中的专项暂定金额小计”行，不能添加专项暂定金额。",
                   ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
               return;
             }
             if (!Asked(app,
                        "在将专项暂定金额添加到小计前，请点击计算按钮。\r\n"
                        "原来的数据将被覆盖，确定添加吗？",
                        ui::MsgButtons::YesNo, ui::MsgIcon::Information, "问题提示"))
               return;
             std::string list = "3", chapter;
             double total = 0;
             bool marked = false;
             for (int r = 1; r < g.Rows(); ++r) {
               if (!g.TextView(r, S::PartNo).empty()) chapter = g.TextMatrix(r, S::PartNo);
               if (g.CellChecked(r, S::SectionNo) != ui::CellCheck::Checked) continue;
               marked = true;
               total += vb::Val(g.TextView(r, S::Amount));
               std::string name = vb::Trim(g.TextView(r, S::Name));
               name = vb::Trim(vb::Replace(vb::Replace(name, ",", ""), "，", ""));
               list += "," + chapter + "," + g.TextMatrix(r, S::ItemNo) +
                       g.TextMatrix(r, S::SectionNo) + "," + name + ",," +
                       g.TextMatrix(r, S::Amount);
             }
             bool changed = false;
             if (marked) {
               changed = Put(g, subtotal, S::AdjustState, "9") || changed;
               changed = Put(g, subtotal, S::Amount, ProvisionalAmountText(total)) || changed;
               changed = Put(g, subtotal, S::AdjustNote, "已设置") || changed;
               changed = Put(g, subtotal, S::QuotaData, list + ",合计,," + vb::Str(total)) || changed;
             } else {
               for (int c : {S::AdjustState, S::Amount, S::AdjustNote, S::QuotaData})
                 changed = Put(g, subtotal, c, "") || changed;
             }
             if (changed) p.ProjectModified = 1;
           });
}

// ---- 小节前加节号 / 小节前去节号 ----

void ToggleSectionPrefix(App& app) {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  frmzhuct& main = app.Frmzhuct();
  bool changed = false;
  ui::Trap(app.host, "在小节前加节号时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    if (p.ProjectKind != 3) {
      app.host.MsgBox("小节前加节号的功能只能用在工程量清单中。", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, "问题提示");
      return;
    }
    const std::string caption = main.cdxjqjjh.Caption();
    if (caption == "小节前加节号") {
      std::string section;
      for (int r = 1; r < g.Rows(); ++r) {
        if (!g.TextView(r, S::ItemNo).empty()) section = vb::Trim(g.TextView(r, S::ItemNo));
        const std::string sub = g.TextMatrix(r, S::SectionNo);
        if (!sub.empty() && vb::Val(sub) <= 0)
          changed = Put(g, r, S::SectionNo, section + vb::Trim(sub)) || changed;
      }
      main.cdxjqjjh.SetCaption("小节前去节号");
    } else if (caption == "小节前去节号") {
      for (int r = 1; r < g.Rows(); ++r) {
        const std::string sub = g.TextMatrix(r, S::SectionNo);
        if (sub.empty() || vb::Val(sub) < 100) continue;
        const long dash = std::max(vb::InStrRev(sub, "-"), vb::InStrRev(sub, "－"));
        if (dash > 0) changed = Put(g, r, S::SectionNo, vb::Trim(vb::Mid(sub, dash))) || changed;
      }
      main.cdxjqjjh.SetCaption("小节前加节号");
    }
  });
  if (changed) p.ProjectModified = 1;
}

// ---- 清除项目数量, 清除定额费率, 清除定额调整 ----

void ClearQuantities(App& app) {
  bool changed = false;
  ui::Quietly([&] {
    if (!Asked(app, "将所有项目的数量和算式清零，并且是不能恢复的。\r\n \r\n继续吗？",
               ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示"))
      return;
    changed = EmptyCells(app.MainSheet(), {S::Quantity, S::QuantityFormula},
                         [](int) { return true; });
  });
  if (changed) app.pub.ProjectModified = 1;
}

void ClearFeeRates(App& app) {
  bool changed = false;
  ui::Quietly([&] {
    if (!Asked(app, "将所有工程定额的费率清除，并且是不能恢复的。\r\n \r\n继续吗？",
               ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示"))
      return;
    changed = EmptyCells(app.MainSheet(),
                         {S::FeeCategory, S::MeasureRate, S::SiteRate, S::IndirectRate},
                         [](int) { return true; });
  });
  if (changed) app.pub.ProjectModified = 1;
}

void ClearAdjustments(App& app) {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  bool changed = false;
  const bool done = ui::Trap(app.host, "在清除定额调整数据时出错，请再试试。", [&] {
    if (!Asked(app, "清除后，所有定额的调整数据是不能恢复的。\r\n确定吗？",
               ui::MsgButtons::OKCancel, ui::MsgIcon::Information, "信息提示"))
      return;
    changed = EmptyCells(g,
                         {S::AdjustState, S::AdjustNote, S::Substitution, S::Combination,
                          S::QuotaData, S::BudgetPrice},
                         [&](int r) {
                           return vb::Val(g.TextView(r, S::QuotaNo)) >= 10000 &&
                                  vb::Val(g.TextView(r, S::AdjustState)) > 0;
                         });
    if (changed) p.ResourcesScreened = 0;
  });
  // Rows cleared before a failure are cleared all the same.
  if (changed) {
    p.ProjectModified = 1;
    if (!done) p.ResourcesScreened = 0;
  }
}

// ---- 定额数量＝目、节 ----

void QuotaQuantityFromLevels(App& app) {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  bool changed = false;
  ui::Trap(app.host, "在使定额数量等于目节时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             int last = 0;
             std::string prompt;
             if (p.ProjectKind == 1) {
               prompt = "所有项目的定额数量＝目、节数量，确定吗？";
               last = g.Rows() - 32;
             } else if (p.ProjectKind == 3) {
               prompt = "所有项目的定额数量＝节、小节数量，确定吗？";
               last = p.ProjectSubKind == 88 ? g.Rows() - 1 : g.Rows() - 10;
             } else {
               return;
             }
             if (!Asked(app, prompt, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示"))
               return;
             double quantity = 0;
             std::string unit;
             for (int r = 1; r <= last; ++r) {
               for (int c : {S::PartNo, S::ItemNo, S::SectionNo}) {
                 if (g.TextView(r, c).empty()) continue;
                 quantity = vb::Val(g.TextView(r, S::Quantity));
                 unit = vb::Trim(g.TextView(r, S::Unit));
               }
               if (vb::Val(g.TextView(r, S::QuotaNo)) < 10000) continue;
               if (vb::Val(g.TextView(r, S::Quantity)) != 0) continue;
               std::string text;
               if (quantity != 0) {
                 const bool tonnes = unit == "kg" && vb::Trim(g.TextView(r, S::Unit)) == "t";
                 text = quota::GridNumberText(tonnes ? quantity / 1000 : quantity);
               }
               changed = Put(g, r, S::Quantity, text) || changed;
             }
           });
  if (changed) p.ProjectModified = 1;
}

// ---- 刷新计算式 ----

void RefreshFormulas(App& app) {
  ui::Quietly([&] {
    frmzhuct& main = app.Frmzhuct();
    main.StatusBar1.Panels(2).SetText("正在刷新");
    main.Subsxjss();
    main.StatusBar1.Panels(2).SetText("完成刷新");
  });
}

}  // namespace checks
