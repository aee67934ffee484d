// The catalogue and template tabs of the item-adding window: loading the
// trees and inserting their entries.

#include <cmath>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "items/boq_template.h"
#include "items/frmxmtj.h"
#include "items/item_catalogue.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "project/protected_rows.h"
#include "quota/library_cache.h"

namespace {

constexpr const char* kTreeShown = "请转换到表格状态下进行项目节的添加。";

void LoadCatalogue(App& app, ui::TreeView& tree, items::Catalogue c) {
  const items::CatalogueInfo& info = items::Info(c);
  std::vector<items::CatalogueEntry> entries;
  tree.Clear();
  if (!items::ReadItemCatalogue(app.Libraries().PathOf(info.file), entries).ok ||
      !items::FillCatalogueTree(tree, entries, items::NodeStyle::Tool) || tree.Count() < 2) {
    app.host.MsgBox(info.toolMessage, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  tree.SetSelectedItem(&tree.Nodes(2));
}

// A missing or unreadable template leaves the tree as it was.
void LoadTemplate(App& app, ui::TreeView& tree, const char* file, const char* root) {
  std::vector<std::string> lines;
  if (!textfile::ReadFile(app.Libraries().PathOf(file), lines)) return;
  items::FillTemplateTree(tree, lines, root);
  if (tree.Count() >= 2) tree.SetSelectedItem(&tree.Nodes(2));
}

bool TreeShown(App& app) {
  if (!app.Frmzhuct().TreeView4.Visible()) return false;
  app.host.MsgBox(kTreeShown, ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
  return true;
}

}  // namespace

void frmxmtj::tjxmjslsn() {
  if (Option1.Value()) LoadCatalogue(app_, TreeView3, items::Catalogue::LandWorks);
}

void frmxmtj::tjxmjqtsl() {
  if (Option2.Value()) LoadCatalogue(app_, TreeView3, items::Catalogue::OtherCosts);
}

void frmxmtj::tjxmjymbf() {
  if (Option7.Value()) LoadCatalogue(app_, TreeView3, items::Catalogue::Equipment);
}

void frmxmtj::tjxmjgnbx() {
  LoadTemplate(app_, TreeView2, items::kTemplate2003, items::kTemplate2003Root);
}

void frmxmtj::tjxmjgnbj() {
  LoadTemplate(app_, TreeView2, items::kTemplate2005, items::kTemplate2005Root);
}

void frmxmtj::Subsjxmj() {
  auto& p = app_.pub;
  ui::Grid& g = app_.MainSheet();
  if (TreeShown(app_)) return;
  p.CurrentRow = vb::CInt16(g.Row());
  const long id = preset::RowIdValue(g.TextMatrix(p.CurrentRow, MainSheet::RowId));
  if (preset::IsProtected(preset::RowCommand::AddCatalogueItem, p.ProjectKind, p.ProjectSubKind,
                          id))
    return;
  ui::Trap(app_.host, "在双击选定项目节时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             ui::Node* node = TreeView3.SelectedItem();
             if (!node) throw vb::RuntimeError("no node selected");
             const double v = vb::Val(node->Text());
             if (p.ProjectKind == 3 && std::fmod(v, 1000) == 0) return;
             if (std::fmod(v, 1e6) == 0) return;
             const frmzhuct::InsertedRow row = app_.Frmzhuct().Chrh();
             if (!row.inserted) return;
             const int r = row.row;
             p.CurrentLine = node->Text();
             modpubvar::SplitCatalogueLine(app_);
             const std::string code = vb::Trim(p.LineFields[1]);
             const items::CodeGroups k = items::GroupsOf(code);
             if (k.g4 != 0)
               g.SetTextMatrix(r, MainSheet::SectionNo, std::to_string(k.g4));
             else if (k.g3 != 0)
               g.SetTextMatrix(r, MainSheet::ItemNo, std::to_string(k.g3));
             else if (k.g2 >= 1 && k.g2 <= 8)
               g.SetTextMatrix(r, MainSheet::PartNo, items::ChineseNumeral(k.g2));
             g.SetTextMatrix(r, MainSheet::Name, vb::Trim(p.LineFields[2]));
             g.SetTextMatrix(r, MainSheet::Unit, vb::Trim(p.LineFields[3]));
             if (!g.TextMatrix(r, MainSheet::PartNo).empty())
               g.SetRowForeColorAndCellAlignment(r, p.LevelColour1, MainSheet::Name, p.LevelAlign1);
             else if (!g.TextMatrix(r, MainSheet::ItemNo).empty())
               g.SetRowForeColorAndCellAlignment(r, p.LevelColour2, MainSheet::Name, p.LevelAlign2);
             else if (!g.TextMatrix(r, MainSheet::SectionNo).empty())
               g.SetRowForeColorAndCellAlignment(r, p.LevelColour3, MainSheet::Name, p.LevelAlign3);
             g.SetRow(r);
             p.CurrentRow = static_cast<int16_t>(r);
             node->SetExpanded(true);
             p.ProjectModified = 1;
           });
}

namespace {

// An insurance entry is priced on its own: it may not go where the placement
// table keeps such rows out. The refusal is told.
bool TemplateEntryRefused(App& app, const ui::Node& node) {
  const auto& p = app.pub;
  const items::BillEntry e = items::SplitBillEntry(node.Text());
  const bool section = node.Parent() && vb::Left(node.Parent()->Text(), 1) == "第";
  placement::RowCells entry;
  (section ? entry.item : entry.section) = vb::Trim(e.number);
  if (const int code = items::InsuranceCode(vb::Trim(e.name)); code != 0)
    entry.adjust = std::to_string(code);
  const placement::Refusal no = placement::Check(
      placement::Change(app.MainSheet()).Insert(p.CurrentRow + 1, std::move(entry)), p.ProjectKind,
      p.ProjectSubKind);
  if (no) app.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  return static_cast<bool>(no);
}

}  // namespace

void frmxmtj::Subsjqd() {
  auto& p = app_.pub;
  ui::Grid& g = app_.MainSheet();
  if (TreeShown(app_)) return;
  p.CurrentRow = vb::CInt16(g.Row());
  const long id = preset::RowIdValue(g.TextMatrix(p.CurrentRow, MainSheet::RowId));
  if (preset::IsProtected(preset::RowCommand::AddTemplateItem, p.ProjectKind, p.ProjectSubKind,
                          id))
    return;
  ui::Trap(app_.host, "在双击选定清单时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             ui::Node* node = TreeView2.SelectedItem();
             if (!node) throw vb::RuntimeError("no node selected");
             if (vb::Left(node->Text(), 1) == "第" || node->Key() == "zs") return;
             if (TemplateEntryRefused(app_, *node)) return;
             const frmzhuct::InsertedRow row = app_.Frmzhuct().Chrh();
             if (!row.inserted) return;
             const int r = row.row;
             p.CurrentLine = node->Text();
             fjwbk();
             const bool section = node->Parent() && vb::Left(node->Parent()->Text(), 1) == "第";
             g.SetTextMatrix(r, section ? MainSheet::ItemNo : MainSheet::SectionNo,
                             vb::Trim(p.LineFields[1]));
             g.SetTextMatrix(r, MainSheet::Name, vb::Trim(p.LineFields[2]));
             g.SetTextMatrix(r, MainSheet::Unit, vb::Trim(p.LineFields[3]));
             if (section)
               g.SetRowForeColorAndCellAlignment(r, p.LevelColour2, MainSheet::Name, p.LevelAlign2);
             else
               g.SetRowForeColorAndCellAlignment(r, p.LevelColour3, MainSheet::Name, p.LevelAlign3);
             if (const int code = items::InsuranceCode(g.TextMatrix(r, MainSheet::Name)); code != 0)
               g.SetTextMatrix(r, MainSheet::AdjustState, std::to_string(code));
             g.SetRow(r);
             p.CurrentRow = static_cast<int16_t>(r);
             p.ProjectModified = 1;
             // A free table always ends in an empty row.
             if (p.ProjectKind == 3 && p.ProjectSubKind == 88 && r == g.Rows() - 1)
               app_.Frmzhuct().Chrh();
             node->SetExpanded(true);
           });
}

void frmxmtj::fjwbk() {
  ui::Trap(app_.host, "在分解项目名称时出错，请再试试。", [&] {
    auto& p = app_.pub;
    const items::BillEntry e = items::SplitBillEntry(p.CurrentLine);
    p.LineFields[1] = e.number;
    p.LineFields[2] = e.name;
    p.LineFields[3] = e.unit;
  });
}
