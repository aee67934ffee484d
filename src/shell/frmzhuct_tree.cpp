// The project tree over the sheet: the switch between sheet and tree, the
// node texts, and the tree's clicks and pop-up commands; and the wiring of
// the views' menus and trees (filters, table form, file tree, favourites).

#include <functional>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/project_tree.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {

constexpr int kRightButton = 2;
constexpr int kLinesStyle = 7;  // lines, plus/minus, pictures and text
constexpr int kNoLinesStyle = 3;

double CellNumber(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextMatrix(r, c));
}

// The first data row whose identifier has the node key's number; 0 for the
// root and for a key no row has.
int RowOfNode(const ui::Grid& g, const ui::Node& node) {
  if (node.Key() == shell::kTreeRootKey) return 0;
  const double id = vb::Val(node.Key());
  for (int r = 1; r < g.Rows(); ++r)
    if (CellNumber(g, r, MainSheet::RowId) == id) return r;
  return 0;
}

}  // namespace

void frmzhuct::BuildProjectTreeNodes(bool allData) {
  ui::Grid& g = app.MainSheet();
  const bool bill = app.pub.ProjectKind == 3;
  TreeView4.BeginUpdate();
  struct EndBatch {
    ui::TreeView& t;
    ~EndBatch() { t.EndUpdate(); }
  } endBatch{TreeView4};
  TreeView4.Clear();
  ui::Node& root = TreeView4.Add(shell::kTreeRootKey, shell::kTreeRootText, "1", "2");
  for (int r = 1; r < g.Rows(); ++r) {
    std::string key = shell::TreeNodeKey(g, r);
    // A repeated identifier: its key already names the earlier row.
    if (TreeView4.FindNode(key)) continue;
    std::string parent =
        r < static_cast<int>(TreeParentKeys.size()) ? TreeParentKeys[r] : std::string();
    if (parent.empty() || !TreeView4.FindNode(parent)) parent = shell::kTreeRootKey;
    const auto [image, selected] = shell::TreeNodePictures(shell::ClassOfTreeRow(g, r), bill);
    TreeView4.Add(parent, ui::Relation::Child, std::move(key), shell::TreeNodeText(g, r, allData),
                  image, selected);
  }
  root.SetExpanded(true);
  TreeView4.SetSelectedItem(&root);
}

void frmzhuct::cdszbghh_Click() {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  if (!cdszbghh.Checked()) {
    TreeView4.SetVisible(false);
    VSFlexGrid1.SetVisible(true);
    cdszbghh.SetChecked(true);
    return;
  }
  ui::Trap(
      app.host, "在进行树状表格互换时出错，请再试试", "问题提示", ui::MsgIcon::Information, [&] {
        VSFlexGrid1.SetVisible(false);
        TreeView4.SetVisible(true);
        cdszbghh.SetChecked(false);
        // The switch builds plain texts: the mark says so.
        cdsxssj.SetChecked(false);
        ui::Grid& g = app.MainSheet();
        // A bar needs a range: one data row has none.
        const int dataRows = g.Rows() - 1;
        std::function<void(int)> progress;
        if (dataRows >= 2) {
          ProgressBar1.SetRange(1, dataRows);
          ProgressBar1.SetValue(1);
          ProgressBar1.SetVisible(true);
          progress = [&](int row) { ProgressBar1.SetValue(row); };
        }
        TreeParentKeys =
            shell::ComputeTreeParents(g, app.pub.ProjectKind, app.pub.ProjectSubKind, progress);
        ProgressBar1.SetVisible(false);
        BuildProjectTreeNodes(false);
        StatusBar1.Panels(5).SetText("请不要进行插入和删除行操作！");
      });
}

void frmzhuct::cdsxssj_Click() {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  ui::Trap(
      app.host, "在显示节点全部数据时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
        cdsxssj.SetChecked(!cdsxssj.Checked());
        // Rows inserted while the tree showed have no parent yet.
        TreeParentKeys =
            shell::ComputeTreeParents(app.MainSheet(), app.pub.ProjectKind, app.pub.ProjectSubKind);
        BuildProjectTreeNodes(cdsxssj.Checked());
      });
}

// ---- Clicks ----

namespace {
// Makes the node's row the sheet's current row (and CurrentRow); false when
// the node has none.
bool SelectNodeRow(App& app, const ui::Node* node, bool nameColumn) {
  if (!node) return false;
  ui::Grid& g = app.MainSheet();
  const int r = RowOfNode(g, *node);
  if (r == 0) return false;
  g.SetRowCol(r, nameColumn ? MainSheet::Name : g.Col());
  app.pub.CurrentRow = vb::CInt16(r);
  return true;
}
}  // namespace

void frmzhuct::TreeView4_NodeClick(ui::Node& node) {
  ui::Quietly([&] { SelectNodeRow(app, &node, true); });
}

void frmzhuct::TreeView4_DblClick() {
  ui::Trap(app.host, "在双击节点时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    SelectNodeRow(app, TreeView4.SelectedItem(), true);
    const int r = p.CurrentRow;
    if (r < 1 || r >= g.Rows()) return;
    const double id = CellNumber(g, r, MainSheet::RowId);
    const bool bill = p.ProjectKind == 3;
    if (CellNumber(g, r, MainSheet::QuotaNo) >= 10000) {
      RequestWindow("frmdetz");
      return;
    }
    if (vb::Trim(g.TextMatrix(r, MainSheet::AdjustState)) == "DJ") {
      RequestWindow("frmdjcsl", shell::WindowShow::Modeless);
      return;
    }
    if (id < 80 && bill && p.ProjectSubKind != 88 && (id == 9 || (id >= 12 && id <= 14))) {
      RequestWindow("frmqtfy");
    } else if (id < 80 && p.ProjectKind == 1 && CellNumber(g, r, MainSheet::BudgetPrice) == 111) {
      RequestWindow("frmqtfy");
      return;
    }
    const double state = CellNumber(g, r, MainSheet::AdjustState);
    if (bill && (state == 8001 || state == 8002 || id == 15)) RequestWindow("frmbxf");
  });
}

void frmzhuct::TreeView4_MouseUp(int button, int, double, double) {
  ui::Quietly([&] {
    if (button == kRightButton) app.host.PopupMenu(*this, cdsxyj);
  });
}

// ---- Pop-up commands ----

void frmzhuct::cdsbjjd_Click() {
  ui::Quietly([&] {
    SelectNodeRow(app, TreeView4.SelectedItem(), false);
    yjcdbjwb.Click();
  });
}

void frmzhuct::cdsdetz_Click() {
  ui::Quietly([&] {
    SelectNodeRow(app, TreeView4.SelectedItem(), false);
    const ui::Grid& g = app.MainSheet();
    const int r = app.pub.CurrentRow;
    if (r >= 1 && r < g.Rows() && CellNumber(g, r, MainSheet::QuotaNo) >= 10000)
      RequestWindow("frmdetz");
  });
}

void frmzhuct::cdsfysz_Click() {
  ui::Quietly([&] {
    SelectNodeRow(app, TreeView4.SelectedItem(), false);
    cdqtfysz.Click();
  });
}

void frmzhuct::cdsxsxs_Click() {
  ui::Trap(app.host, "在设置节点形状时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    const bool lines = TreeView4.Style() == kLinesStyle;
    TreeView4.SetStyle(lines ? kNoLinesStyle : kLinesStyle);
    cdsxsxs.SetChecked(!lines);
  });
}

void frmzhuct::cdsjdzk_Click() {
  ui::Trap(app.host, "将节点全部展开时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    const bool expand = !cdsjdzk.Checked();
    cdsjdzk.SetChecked(expand);
    TreeView4.BeginUpdate();
    struct EndBatch {
      ui::TreeView& t;
      ~EndBatch() { t.EndUpdate(); }
    } endBatch{TreeView4};
    // The root stays open when the others close.
    for (int i = expand ? 1 : 2; i <= TreeView4.Count(); ++i)
      TreeView4.Nodes(i).SetExpanded(expand);
  });
}

// ---- Wiring ----

void frmzhuct::WireViewCommands() {
  TreeView4.SetImageList("ImageList3");
  TreeView1.SetImageList("ImageList2");
  TreeView5.SetImageList("ImageList2");
  cdszbghh.Click.connect([this] { cdszbghh_Click(); });
  cdsxssj.Click.connect([this] { cdsxssj_Click(); });
  cdsbjjd.Click.connect([this] { cdsbjjd_Click(); });
  cdsxsxs.Click.connect([this] { cdsxsxs_Click(); });
  cdsjdzk.Click.connect([this] { cdsjdzk_Click(); });
  cdsdetz.Click.connect([this] { cdsdetz_Click(); });
  cdsfysz.Click.connect([this] { cdsfysz_Click(); });
  TreeView4.NodeClick.connect([this](ui::Node& n) { TreeView4_NodeClick(n); });
  TreeView4.DblClick.connect([this] { TreeView4_DblClick(); });
  TreeView4.MouseUp.connect(
      [this](int b, int s, double x, double y) { TreeView4_MouseUp(b, s, x, y); });
  cdych.Click.connect([this] { cdych_Click(); });
  cdxsh.Click.connect([this] { cdxsh_Click(); });
  cdqbxs.Click.connect([this] { cdqbxs_Click(); });
  cdycm.Click.connect([this] { cdycm_Click(); });
  cdycj.Click.connect([this] { cdycj_Click(); });
  cdycxm.Click.connect([this] { cdycxm_Click(); });
  cdycbfe.Click.connect([this] { cdycbfe_Click(); });
  menuxsjdxs.Click.connect([this] { menuxsjdxs_Click(); });
  menubgldj.Click.connect([this] { menubgldj_Click(); });
  TreeView1.NodeClick.connect([this](ui::Node& n) { TreeView1_NodeClick(n); });
  TreeView5.NodeClick.connect([this](ui::Node& n) { TreeView5_NodeClick(n); });
  TreeView5.MouseUp.connect(
      [this](int b, int s, double x, double y) { TreeView5_MouseUp(b, s, x, y); });
  for (ui::TreeView* t : {&TreeView1, &TreeView5})
    t->MouseMove.connect([t](int, int, double, double) {
      if (t->Style() != kLinesStyle) t->SetStyle(kLinesStyle);
    });
  menutjscj.Click.connect([this] { menutjscj_Click(); });
  menusxscj.Click.connect([this] { menusxscj_Click(); });
  menuscscj.Click.connect([this] { menuscscj_Click(); });
}
