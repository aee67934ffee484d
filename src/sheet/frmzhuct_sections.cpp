// Commands on a section row: unit price times quantity, the provisional-sum
// mark, the numbering of 目 and 节; and the wiring of the row-history and
// row-block commands.

#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/protected_rows.h"

namespace {

bool Filled(const ui::Grid& g, int r, int c) {
  return !g.TextView(r, c).empty();
}

double Value(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

}  // namespace

void frmzhuct::WireRowBlocks() {
  DeleteCurrentRow = [this] { Shchh(); };
  CopyRowBlock = [this] { return SubHkfuz(); };
  // The right-click entries that run a command of the menus.
  yjcdtjx.Click.connect([this] { cdtjx_Click(); });
  yjcdtjxm.Click.connect([this] { cdtjxm_Click(); });
  yjbjwb.Click.connect([this] { yjcdbjwb_Click(); });
  yjchrh.Click.connect([this] { crx_Click(); });
  yjshch.Click.connect([this] { Shchh(); });
  yjtzde.Click.connect([this] { cddetz_Click(); });
  yjqtfysz.Click.connect([this] { cdqtfysz_Click(); });
  yjgchjs.Click.connect([this] { ui::Quietly([&] { Gcxmjs(); }); });
  yjfxqi.Click.connect([this] {
    ui::Quietly([&] {
      app.pub.CurrentRow = vb::CInt16(app.MainSheet().Row());
      RequestWindow("frmfenxq");
    });
  });
  yjzxzdje.Click.connect([this] { yjzxzdje_Click(); });
}

void frmzhuct::gljslcdj() {
  ui::Quietly([&] {
    auto& p = app.pub;
    const ui::Grid& g = app.MainSheet();
    const int r = g.Row();
    if (r < 1 || r >= g.Rows()) return;
    p.CurrentRow = vb::CInt16(r);
    if (vb::Trim(g.TextView(r, 0)).empty() && vb::Trim(g.TextView(r, 1)).empty() &&
        vb::Trim(g.TextView(r, 2)).empty()) {
      app.host.MsgBox("本项目为空行，不能设置为单价乘数量。", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, "问题提示");
      return;
    }
    if (preset::IsProtected(preset::RowCommand::PriceByQuantity, p.ProjectKind, p.ProjectSubKind,
                            preset::RowIdValue(g.TextView(r, MainSheet::RowId))))
      return;
    if (r == g.Rows() - 1) return;
    const int n = r + 1;
    auto open = [&] { RequestWindow("frmdjcsl", shell::WindowShow::Modeless); };
    const bool quotaBelow = Value(g, n, MainSheet::QuotaNo) >= 10000;
    if ((Filled(g, r, 0) && Filled(g, n, 0)) || (Filled(g, r, 1) && Filled(g, n, 1)) ||
        (Filled(g, r, 2) && Filled(g, n, 1)) || (Filled(g, r, 2) && !quotaBelow) ||
        (Filled(g, r, 2) && Filled(g, n, 0)) || (Filled(g, r, 1) && Filled(g, n, 0)))
      return open();
    if (Filled(g, r, 2) && Filled(g, n, 2)) {
      const double state = Value(g, r, MainSheet::AdjustState);
      if (state == 8001 || state == 8002) return;
      return open();
    }
    if (Value(g, n, MainSheet::RowId) > 97) {
      if (p.ProjectKind == 3 && r == g.Rows() - 4) return open();
      app.host.MsgBox(
          "在本项目节下，有更小一级的节或定额存在；\r\n \r\n不能设置为单价乘数量，"
          "或删除完小一级。",
          ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
      return;
    }
    open();
  });
}

void frmzhuct::yjzxzdje_Click() {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const int r = g.Row();
    if (r < 1 || r >= g.Rows()) return;
    p.CurrentRow = vb::CInt16(r);
    if (p.ProjectKind != 3 || p.ProjectSubKind == 88 || Value(g, r, MainSheet::QuotaNo) >= 10000) {
      g.SetCellChecked(r, MainSheet::SectionNo, ui::CellCheck::None);
      app.host.MsgBox("本节是定额号或本项目文件不是工程量清单，\r\n不能设为专项暂定金额。",
                      ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return;
    }
    const bool quotaBelow = r + 1 < g.Rows() && Value(g, r + 1, MainSheet::QuotaNo) >= 10000;
    if (vb::Trim(g.TextView(r, MainSheet::AdjustState)) != "DJ" && !quotaBelow) {
      g.SetCellChecked(r, MainSheet::SectionNo, ui::CellCheck::None);
      app.host.MsgBox("本节下一行没有定额号或本节不是单价乘数量，\r\n不能设为专项暂定金额。",
                      ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return;
    }
    const bool checked = g.CellChecked(r, MainSheet::SectionNo) == ui::CellCheck::Checked;
    g.SetCellChecked(r, MainSheet::SectionNo,
                     checked ? ui::CellCheck::None : ui::CellCheck::Checked);
    p.ProjectModified = 1;
  });
}

void frmzhuct::Subasxbh() {
  ui::Trap(app.host, "在对目节号进行编号时出错，请再试试。", [&] {
    ui::Grid& g = app.MainSheet();
    int item = 1;
    int section = 1;
    auto number = [&](int r, int c, int n) {
      const std::string text = std::to_string(n);
      if (g.TextView(r, c) == text) return;
      g.SetTextMatrix(r, c, text);
      app.pub.ProjectModified = 1;
    };
    for (int r = 2; r < g.Rows(); ++r) {
      const double d = Value(g, r, MainSheet::RowId);
      if (d == 21) break;
      // Rows the user added start at 98; every other row is a preset one.
      const bool added = d >= 98;
      if (added && Filled(g, r, MainSheet::ItemNo)) number(r, MainSheet::ItemNo, item++);
      if (added && Filled(g, r, MainSheet::SectionNo)) number(r, MainSheet::SectionNo, section++);
      if (!added || Filled(g, r, MainSheet::ItemNo) || Filled(g, r, MainSheet::PartNo)) section = 1;
      if (!added || Filled(g, r, MainSheet::PartNo)) item = 1;
    }
  });
}
