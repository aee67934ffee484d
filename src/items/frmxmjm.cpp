#include "items/frmxmjm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "project/protected_rows.h"
#include "quota/library_cache.h"

namespace {

using items::Catalogue;

constexpr int kEnter = 13;
constexpr int kRightButton = 2;

bool IsMultiple(double v, double of) { return std::fmod(v, of) == 0; }

// Level-1 keys are 1 to 9, the others 30 and more; sub-entries have none.
bool IsLevelOne(const ui::Node& n) { return !n.Key().empty() && vb::Val(n.Key()) < 30; }

}  // namespace

frmxmjm::frmxmjm(App& app) : Form("frmxmjm"), app_(app) {
  SetCaption("工程概、预算项目表");
  SetBorderStyle(2);
  SetMinButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  SetClientSize(9465, 5265);
  Frame2.SetCaption("选择项目节");
  Frame2.Move(0, 40, 4935, 4695);
  TreeView1.Move(120, 240, 4695, 4335);
  TreeView1.SetCheckboxes(true);
  TreeView1.SetStyle(7);
  Frame1.SetCaption("选定的项目");
  Frame1.Move(5040, 40, 2535, 4695);
  List2.Move(120, 240, 2295, 4380);
  List2.SetToolTipText("双击为删除");
  Frame3.SetCaption("工程类别");
  Frame3.Move(7680, 40, 1695, 1815);
  Option1.SetCaption("土地开发整理");
  Option1.Move(120, 400, 1455, 300);
  Option3.SetCaption("设备安装工程");
  Option3.Move(120, 860, 1455, 300);
  Option2.SetCaption("其他费用部分");
  Option2.Move(120, 1320, 1455, 300);
  Label1.SetCaption("    请按项、目、节的顺序选择，在选择节或目时，相应的目或项也需选取。");
  Label1.Move(7680, 3120, 1695, 1335);  // four wrapped lines
  Text1.Move(40, 4880, 4815, 270);
  Text1.SetBorderStyle(0);
  Text1.SetBackColor(ui::kSysButtonFace);
  Command3.SetCaption("添加");
  Command3.SetToolTipText("添加选择的项目节");
  Command3.Move(5040, 4840, 855, 375);
  Command4.SetCaption("清除");
  Command4.SetToolTipText("清除选定的项目");
  Command4.Move(5880, 4840, 855, 375);
  Command1.SetCaption("确定");
  Command1.Move(7320, 4840, 975, 375);
  Command2.SetCaption("取消");
  Command2.Move(8400, 4840, 975, 375);

  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Option1.Click.connect([this] { Option1_Click(); });
  Option2.Click.connect([this] { Option2_Click(); });
  Option3.Click.connect([this] { Option3_Click(); });
  TreeView1.NodeClick.connect([this](ui::Node& n) { ui::Quietly([&] { Text1.SetText(n.Text()); }); });
  TreeView1.DblClick.connect([this] { TakeSelectedNode(false); });
  TreeView1.KeyPress.connect([this](int& k) {
    if (k == kEnter) TakeSelectedNode(false);
  });
  TreeView1.MouseUp.connect([this](int button, int, double, double) {
    if (button == kRightButton) TakeSelectedNode(true);
  });
  Command3.Click.connect([this] { Command3_Click(); });
  List2.Click.connect([this] { ui::Quietly([&] { Text1.SetText(List2.Text()); }); });
  List2.DblClick.connect([this] { RemoveSelectedEntry(); });
  List2.KeyPress.connect([this](int& k) {
    if (k == kEnter) RemoveSelectedEntry();
  });
  List2.MouseUp.connect([this](int button, int, double, double) {
    if (button == kRightButton) RemoveSelectedEntry();
  });
  Command4.Click.connect([this] { Command4_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
}

void frmxmjm::Form_Load() {
  ui::Trap(app_.host, "在启动添加项目节窗体时出错,请再试试", "问题提示", ui::MsgIcon::Information,
           [&] {
             auto& p = app_.pub;
             const long id = preset::RowIdValue(
                 app_.MainSheet().TextMatrix(p.CurrentRow, MainSheet::RowId));
             p.ScratchItemId = static_cast<int16_t>(std::clamp(id, -32768L, 32767L));
             if (id >= 88 && id <= 90)
               Option3.SetValue(true);
             else if (id < 93 || id > 97)
               Option1.SetValue(true);
             else
               Option2.SetValue(true);
             Command1.SetEnabled(false);
             Text1.SetText("");
           });
}

void frmxmjm::Form_Resize() {
  ui::Quietly([&] {
    const int W = Width(), H = Height();
    // A size that would not be positive keeps the old one.
    auto pos = [](int v, int old) { return v > 0 ? v : old; };
    Frame2.Move(Frame2.Left(), Frame2.Top(), pos(W / 2, Frame2.Width()),
                pos(H - 975, Frame2.Height()));
    TreeView1.Move(TreeView1.Left(), TreeView1.Top(), pos(Frame2.Width() - 200, TreeView1.Width()),
                   pos(Frame2.Height() - 360, TreeView1.Height()));
    Frame3.SetLeft(pos(W - 200 - Frame3.Width(), Frame3.Left()));
    Label1.SetLeft(Frame3.Left());
    const int listLeft = Frame2.Left() + Frame2.Width() + 100;
    Frame1.Move(listLeft, Frame1.Top(), pos(Frame3.Left() - 100 - listLeft, Frame1.Width()),
                pos(H - 975, Frame1.Height()));
    List2.Move(List2.Left(), List2.Top(), pos(Frame1.Width() - 200, List2.Width()),
               pos(Frame1.Height() - 315, List2.Height()));
    const int buttons = pos(H - 845, Command1.Top());
    Command1.Move(pos(W - 2250, Command1.Left()), buttons, Command1.Width(), Command1.Height());
    Command2.Move(pos(W - 1175, Command2.Left()), buttons, Command2.Width(), Command2.Height());
    Command3.Move(Frame1.Left(), buttons, Command3.Width(), Command3.Height());
    Command4.Move(Command3.Left() + Command3.Width() - 10, buttons, Command4.Width(),
                  Command4.Height());
    Text1.SetTop(pos(H - 760, Text1.Top()));
  });
}

void frmxmjm::LoadCatalogue(Catalogue c) {
  const items::CatalogueInfo& info = items::Info(c);
  std::vector<items::CatalogueEntry> entries;
  TreeView1.Clear();
  const bool loaded =
      items::ReadItemCatalogue(app_.Libraries().PathOf(info.file), entries).ok &&
      items::FillCatalogueTree(TreeView1, entries, items::NodeStyle::Picker) &&
      TreeView1.Count() >= 2;
  if (!loaded) {
    app_.host.MsgBox(info.pickerMessage, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  Preselect(c);
  NameTheRow();
}

void frmxmjm::Preselect(Catalogue c) {
  auto& p = app_.pub;
  const long id =
      preset::RowIdValue(app_.MainSheet().TextMatrix(p.CurrentRow, MainSheet::RowId));
  p.ScratchItemId = static_cast<int16_t>(std::clamp(id, -32768L, 32767L));
  int chosen = 2;
  // A preset row preselects the entry after its own; a catalogue without
  // that entry falls back to the first one below the top.
  if (const double anchor = items::AnchorCode(c, id); anchor != 0) {
    for (int i = 1; i < TreeView1.Count(); ++i)
      if (vb::Val(TreeView1.Nodes(i).Text()) == anchor) {
        chosen = i + 1;
        break;
      }
  }
  ui::Node& node = TreeView1.Nodes(chosen);
  for (ui::Node* up = node.Parent(); up; up = up->Parent()) up->SetExpanded(true);
  TreeView1.SetSelectedItem(&node);
}

void frmxmjm::NameTheRow() {
  auto& p = app_.pub;
  const ui::Grid& g = app_.MainSheet();
  p.CurrentRow = vb::CInt16(g.Row());
  for (int c : {MainSheet::PartNo, MainSheet::ItemNo, MainSheet::SectionNo}) {
    const std::string level = g.TextMatrix(p.CurrentRow, c);
    if (!level.empty())
      SetCaption(std::string("水电项目名称：") + " " + level + " " +
                 g.TextMatrix(p.CurrentRow, MainSheet::Name));
  }
  if (List2.ListCount() == 0) Command1.SetEnabled(false);
  Text1.SetText("");
}

std::string frmxmjm::EntryOf(const ui::Node& node) const {
  return vb::CStr(vb::Val(node.Text())) + "," + vb::Trim(vb::Mid(node.Text(), 9));
}

void frmxmjm::TakeSelectedNode(bool rightButton) {
  ui::Trap(app_.host, rightButton ? "在右击鼠标节点时出错" : "在点击节点时出错", "问题提示",
           ui::MsgIcon::Information, [&] {
             ui::Node* node = TreeView1.SelectedItem();
             if (!node) throw vb::RuntimeError("no node selected");
             if (IsMultiple(vb::Val(node->Text()), 1e6)) return;
             List2.AddItem(EntryOf(*node));
             Command1.SetEnabled(true);
             Text1.SetText(node->Text());
             node->SetExpanded(true);
           });
}

void frmxmjm::Command3_Click() {
  ui::Quietly([&] {
    const auto& p = app_.pub;
    const ui::Grid& g = app_.MainSheet();
    if (p.CurrentRow + 1 >= g.Rows()) return;  // no row below to tell
    const double here = vb::Val(g.TextMatrix(p.CurrentRow, MainSheet::RowId));
    const double below = vb::Val(g.TextMatrix(p.CurrentRow + 1, MainSheet::RowId));
    const int count = TreeView1.Count();
    // A preset item with nothing under it yet gets the parents of what is ticked.
    if (here >= 82 && here <= 100 && below <= 100) {
      for (int i = 1; i <= count; ++i) {
        ui::Node& n = TreeView1.Nodes(i);
        if (!n.Checked() || IsLevelOne(n)) continue;
        ui::Node* parent = n.Parent();
        if (!parent || vb::Val(parent->Key()) < 30) continue;
        parent->SetChecked(true);
        if (ui::Node* grand = parent->Parent(); grand && vb::Val(grand->Key()) >= 30)
          grand->SetChecked(true);
      }
    }
    const bool landWorks = Option1.Value();
    bool added = false;
    for (int i = 1; i <= count; ++i) {
      const ui::Node& n = TreeView1.Nodes(i);
      if (!n.Checked() || IsLevelOne(n)) continue;
      if (!landWorks && IsMultiple(vb::Val(n.Text()), 1000)) continue;
      List2.AddItem(EntryOf(n));
      added = true;
    }
    if (added) Command1.SetEnabled(true);
  });
}

void frmxmjm::RemoveSelectedEntry() {
  ui::Quietly([&] {
    const int i = List2.ListIndex();
    if (i < 0) return;
    List2.RemoveItem(i);
    if (List2.ListCount() == 0) Command1.SetEnabled(false);
  });
}

void frmxmjm::Command4_Click() {
  ui::Trap(app_.host, "在删除选定的项目时出错，请再试试。", [&] {
    List2.Clear();
    Command1.SetEnabled(false);
  });
}

void frmxmjm::Command2_Click() {
  if (host()) host()->Unload(*this);
}

void frmxmjm::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(keyAscii, {}, [&] { Command2_Click(); });
}

void frmxmjm::fjwj() {
  ui::Trap(app_.host, "在分解项目节名称时出错，请再试试。", [&] {
    auto& p = app_.pub;
    for (int k = 1; k <= 3; ++k) p.LineFields[k].clear();
    const std::u32string s = vb::ToChars(p.CurrentLine);
    std::size_t from = 0;
    int slot = 1;
    for (std::size_t i = 0; i < s.size() && slot <= 3; ++i) {
      if (i + 1 == s.size()) {
        p.LineFields[slot++] = vb::FromChars(s.substr(from));
      } else if (s[i] == U',' || s[i] == U'，') {
        p.LineFields[slot++] = vb::FromChars(s.substr(from, i - from));
        from = i + 1;
      }
    }
  });
}

void frmxmjm::Command1_Click() {
  auto& p = app_.pub;
  frmzhuct& main = app_.Frmzhuct();
  const ui::Grid& g = app_.MainSheet();
  const int anchor = g.Row();
  // The rows below a preset heading or total take no entries: refuse before
  // the first one rather than leave the list half inserted.
  if (preset::IsProtected(preset::RowCommand::InsertBelow, p.ProjectKind, p.ProjectSubKind,
                          preset::RowIdValue(g.TextMatrix(anchor, MainSheet::RowId)))) {
    app_.host.MsgBox("不能在本行下添加项目，请选定其他行后再添加。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return;
  }
  if (placement::InUnitPriceBlock(placement::Change(g).Insert(anchor + 1, ChosenRows()),
                                  p.ProjectKind, p.ProjectSubKind))
    app_.host.MsgBox(placement::kLevelUnderUnitPriceBudget, ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
  const bool tree = main.TreeView4.Visible();
  if (tree) p.TreeSyncEdit = 1;
  bool done = false;
  ui::Quietly([&] { done = InsertEntries(); });
  p.TreeSyncEdit = 0;
  if (done && host()) host()->Unload(*this);
}

std::vector<placement::RowCells> frmxmjm::ChosenRows() {
  auto& p = app_.pub;
  std::vector<placement::RowCells> rows;
  for (int i = 0; i < List2.ListCount(); ++i) {
    p.CurrentLine = List2.List(i);
    fjwj();
    const items::CodeGroups k = items::GroupsOf(vb::Trim(p.LineFields[1]));
    placement::RowCells r;
    if (k.g4 != 0)
      r.section = std::to_string(k.g4);
    else if (k.g3 != 0)
      r.item = std::to_string(k.g3);
    else
      r.part = items::ChineseNumeral(k.g2);
    rows.push_back(std::move(r));
  }
  return rows;
}

bool frmxmjm::InsertEntries() {
  auto& p = app_.pub;
  frmzhuct& main = app_.Frmzhuct();
  ui::Grid& g = app_.MainSheet();
  const bool tree = main.TreeView4.Visible();
  while (List2.ListCount() > 0) {
    const frmzhuct::InsertedRow row = main.Chrh();
    if (!row.inserted) return false;
    const int r = row.row;
    p.ProjectModified = 1;
    p.CurrentLine = List2.List(0);
    // In the sheet now: a failure further on must not insert it again.
    List2.RemoveItem(0);
    fjwj();
    const std::string code = vb::Trim(p.LineFields[1]);
    const items::CodeGroups k = items::GroupsOf(code);
    std::string number;
    int image = 5;
    if (k.g4 != 0) {
      number = std::to_string(k.g4);
      g.SetTextMatrix(r, MainSheet::SectionNo, number);
      image = 9;
    } else if (k.g3 != 0) {
      number = std::to_string(k.g3);
      g.SetTextMatrix(r, MainSheet::ItemNo, number);
      image = 7;
    } else {
      number = items::ChineseNumeral(k.g2);
      g.SetTextMatrix(r, MainSheet::PartNo, number);
      if (p.ProjectScale != 0) g.SetTextMatrix(r, MainSheet::Quantity, vb::CStr(p.ProjectScale));
    }
    if (!vb::Trim(g.TextMatrix(r, MainSheet::PartNo)).empty())
      g.SetRowForeColorAndCellAlignment(r, p.LevelColour1, MainSheet::Name, p.LevelAlign1);
    else if (vb::Val(g.TextMatrix(r, MainSheet::ItemNo)) != 0)
      g.SetRowForeColorAndCellAlignment(r, p.LevelColour2, MainSheet::Name, p.LevelAlign2);
    else if (vb::Val(g.TextMatrix(r, MainSheet::SectionNo)) != 0)
      g.SetRowForeColorAndCellAlignment(r, p.LevelColour3, MainSheet::Name, p.LevelAlign3);
    else
      g.SetCellAlignment(r, MainSheet::Name, p.LevelAlign1);
    g.SetTextMatrix(r, MainSheet::Name, p.LineFields[2]);
    g.SetTextMatrix(r, MainSheet::Unit, p.LineFields[3]);

    if (tree && p.TreeSyncEdit == 1) {
      ui::TreeView& t = main.TreeView4;
      if (ui::Node* selected = t.SelectedItem()) {
        const std::string key = vb::CStr(vb::Val(g.TextMatrix(r, MainSheet::RowId))) + "_";
        ui::Node& n = t.Add(selected->Key(), ui::Relation::Next, key,
                            number + " " + p.LineFields[2], std::to_string(image),
                            std::to_string(image + 1));
        t.SetSelectedItem(&n);
      }
    }
    g.SetRow(r);
  }
  return true;
}
