// 添加项目(清单), 添加定额 and 添加项目节: whether a window may open for the
// current row, and preparing it.

#include <exception>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/protected_rows.h"

namespace {

constexpr const char* kBrowserCaption = "定额编号名称";

// Adding under a tree node with children would put the rows between them.
bool TreeNodeHasChildren(const frmzhuct& f) {
  if (!f.TreeView4.Visible()) return false;
  const ui::Node* node = f.TreeView4.SelectedItem();
  return node && node->Children() > 0;
}

bool AddingRefused(App& app) {
  const auto& p = app.pub;
  const long id = preset::RowIdValue(app.MainSheet().TextMatrix(p.CurrentRow, MainSheet::RowId));
  return preset::IsProtected(preset::RowCommand::AddItemOrQuota, p.ProjectKind, p.ProjectSubKind,
                             id);
}

}  // namespace

void frmzhuct::cdtjx_Click() {
  ui::Trap(app.host, "在添加项目（清单）时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             auto& p = app.pub;
             if (TreeNodeHasChildren(*this)) {
               app.host.MsgBox("请选定本节点下的子节点后再添加。", ui::MsgButtons::OK,
                               ui::MsgIcon::Information, "信息提示");
               return;
             }
             p.CurrentRow = vb::CInt16(app.MainSheet().Row());
             if (AddingRefused(app)) return;
             if (p.ProjectKind == 1) RequestWindow("frmxmjm");
             if (p.ProjectKind == 3) RequestWindow("frmgclqd");
           });
}

void frmzhuct::cdtjxm_Click() {
  ui::Trap(app.host, "在添加定额时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app.pub;
    if (TreeNodeHasChildren(*this)) {
      app.host.MsgBox("请选定本节点下的子节点后再定额。", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, "信息提示");
      return;
    }
    p.AddQuotaMode = 0;
    p.CurrentRow = vb::CInt16(app.MainSheet().Row());
    if (AddingRefused(app)) return;
    OpenQuotaBrowserToAdd(true);
  });
}

void frmzhuct::OpenQuotaBrowserToAdd(bool bareCaption) {
  auto& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  p.AddQuotaMode = 0;
  p.CurrentRow = vb::CInt16(g.Row());
  shell::WindowRequest browser;
  browser.name = "frmgcxm";
  if (bareCaption) browser.caption = std::string(kBrowserCaption) + "  ";
  // The deepest level number names the row the quotas go under.
  for (int c : {MainSheet::PartNo, MainSheet::ItemNo, MainSheet::SectionNo}) {
    const std::string& level = g.TextMatrix(p.CurrentRow, c);
    if (!level.empty())
      browser.caption = std::string(kBrowserCaption) + "  " + level + " " +
                        g.TextMatrix(p.CurrentRow, MainSheet::Name);
  }
  browser.controls = {
      {"Command1.Enabled", false}, {"Command1.Visible", true}, {"Command2.Visible", false}};
  Windows.Request(std::move(browser));
}

void frmzhuct::menutjxmj_Click() {
  ui::Quietly([&] {
    if (menutjxmj.Checked()) {
      menutjxmj.SetChecked(false);
      RequestWindow("frmxmtj", shell::WindowShow::Hide);
    } else {
      menutjxmj.SetChecked(true);
      RequestWindow("frmxmtj", shell::WindowShow::Modeless);
    }
  });
}
