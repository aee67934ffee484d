// The two toolbars: each button runs a command of the menus or of the
// sheet; 新建, 删除行 and 显示 have commands of their own.

#include <algorithm>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {}  // namespace

void frmzhuct::Toolbar1_ButtonClick(ui::ToolButton& button) {
  const std::string& k = button.Key();
  ui::Quietly([&] {
    if (k == "新建") {
      NewOfCurrentKind();
    } else if (k == "打开") {
      Subdkwj();
    } else if (k == "保存") {
      bcdhk();
    } else if (k == "打印" || k == "预览") {
      gcbb_Click();
    } else if (k == "剪切") {
      jianq_Click();
    } else if (k == "复制") {
      fuzhi_Click();
    } else if (k == "粘贴") {
      niant_Click();
    } else if (k == "插入行") {
      crx_Click();
    } else if (k == "删除行") {
      DeleteSelectedRows();
    } else if (k == "调整") {
      cddetz_Click();
    } else if (k == "费用") {
      cdqtfysz_Click();
    } else if (k == "乘单价") {
      gljslcdj();
    } else if (k == "计算器") {
      cdjsq_Click();
    } else if (k == "隐藏") {
      cdych_Click();
    } else if (k == "显示1") {
      cdxsh_Click();
    } else if (k == "显示") {
      cdqbxs_Click();
    } else if (k == "分析器") {
      RequestWindow("frmfenxq");
    } else if (k == "临时模块") {
      gjlswlsmk();
    } else if (k == "撤消") {
      subchex();
    } else if (k == "恢复") {
      subhuif();
    }
    // 组合 has no command; 输入法 only keeps its pressed state; 扩展 follows
    // the side panel (wired with the layout).
  });
}

void frmzhuct::Toolbar1_ButtonMenuClick(ui::ButtonMenu& menu) {
  const std::string& k = menu.Key();
  int kind = 0;
  if (k == "gjlxjys") kind = 1;
  if (k == "gjlxjgcl") kind = 3;
  if (k == "zybxjgc") kind = 88;
  if (kind == 0) return;
  ui::Quietly([&] {
    app.pub.NewProjectKind = static_cast<int16_t>(kind);
    Xjzjxm();
  });
}

void frmzhuct::Toolbar2_ButtonClick(ui::ToolButton& button) {
  const std::string& k = button.Key();
  ui::Quietly([&] {
    if (k == "gczy") {
      cdgczy_Click();
    } else if (k == "tjx") {
      cdtjx_Click();
    } else if (k == "tjxm") {
      cdtjxm_Click();
    } else if (k == "fljs") {
      fljs_Click();
    } else if (k == "ysdj") {
      ysdjh_Click();
    } else if (k == "gcjs") {
      Gcxmjs();
    } else if (k == "gcbb") {
      gcbb_Click();
    } else if (k == "bcde") {
      pcde_Click();
    }
  });
}

void frmzhuct::Toolbar2_ButtonMenuClick(ui::ButtonMenu& menu) {
  const std::string& k = menu.Key();
  ui::Quietly([&] {
    if (k == "gjlfljs") {
      fljs_Click();
    } else if (k == "gjlfxqf") {
      fxqf_Click();
    } else if (k == "gjlzdqf") {
      zdfxqf_Click();
    }
  });
}

void frmzhuct::NewOfCurrentKind() {
  auto& p = app.pub;
  // A cancelled or failed save keeps the changed project as it is.
  if (!AskToSave()) return;
  p.SettingsLoaded = 1;
  p.ProjectFilePath.clear();
  SetCaption("橡岭土地整理");
  if (menuxsjdxs.Checked()) menuxsjdxs.Click();
  EmptySheet();
  Qdxjwj();
  Qdsbgsz();
}

void frmzhuct::DeleteSelectedRows(bool asked) {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  const RowsChange change(*this);
  ui::Grid& g = app.MainSheet();
  const int first = std::min(g.Row(), g.RowSel());
  const int last = std::max(g.Row(), g.RowSel());
  if (first < 1) return;
  if (!asked && !AskBeforeDeletingRows(RowsDeletable(first, last))) return;
  SelectionFirstRow = first;
  SelectionLastRow = last;
  // Bottom up, so that each deletion leaves the rows still to go in place;
  // a row the deletion keeps (a preset row) does not shift the others.
  for (int r = last; r >= first; --r) {
    if (r >= g.Rows()) continue;
    g.SetRowCol(r, g.Col());
    if (DeleteCurrentRow)
      DeleteCurrentRow();
    else
      RequestProcedure("Shchh");
  }
}

void frmzhuct::ShowAllRows() {
  const bool bill = app.pub.ProjectKind == 3;
  if (app.pub.ProjectKind == 1 || bill) {
    cdycm.SetCaption(bill ? "隐藏节" : "隐藏目");
    cdycj.SetCaption(bill ? "隐藏小节" : "隐藏节");
    cdycxm.SetCaption("隐藏定额");
    cdycbfe.SetCaption("隐藏部分二");
    for (ui::Menu* m : {&cdycm, &cdycj, &cdycxm, &cdycbfe}) m->SetChecked(true);
  }
  ui::Grid& g = app.MainSheet();
  for (int r = 1; r < g.Rows(); ++r)
    if (g.RowHeight(r) == 0) g.SetRowHeight(r, 300);
}
