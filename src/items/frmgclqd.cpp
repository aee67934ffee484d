#include "items/frmgclqd.h"

#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "items/boq_template.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "project/protected_rows.h"
#include "quota/frmgcxm.h"
#include "quota/library_cache.h"

namespace {

constexpr int kEnter = 13;
constexpr int kRightButton = 2;
constexpr const char* kCaption = "国内招标文件分项项目范本";

}  // namespace

frmgclqd::frmgclqd(App& app) : Form("frmgclqd"), app_(app) {
  SetCaption(kCaption);
  SetBorderStyle(2);
  SetMinButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  SetClientSize(9450, 5265);
  Frame1.SetCaption("选择章号");
  Frame1.Move(60, 0, 6380, 615);
  Label1.SetCaption("选择章号");
  Label1.Move(120, 270, 900, 255);
  Combo1.Move(1080, 210, 5180, 300);
  Combo1.SetStyle(2);
  Frame2.SetCaption("选择项目");
  Frame2.Move(60, 640, 6380, 3960);
  List1.Move(100, 240, 6180, 3645);
  List1.SetStyle(1);
  List1.SetToolTipText("请双击选定（在选择小节时，相应的节也应选取）");
  List3.Move(100, 240, 1000, 500);
  List3.SetVisible(false);
  Frame3.SetCaption("选定的项目");
  Frame3.Move(6520, 0, 2890, 4680);
  List2.Move(100, 240, 2690, 4365);
  List2.SetToolTipText("双击为删除");
  Text1.Move(60, 4850, 4320, 300);
  Text1.SetToolTipText("最多为3个关键词，空格分隔");
  Command3.SetCaption("查找");
  Command3.Move(4440, 4805, 855, 375);
  Command4.SetCaption("添加");
  Command4.SetToolTipText("添加选择的项目");
  Command4.Move(5400, 4805, 855, 375);
  Command5.SetCaption("清除");
  Command5.SetToolTipText("清除选定的项目");
  Command5.Move(6245, 4805, 855, 375);
  Command1.SetCaption("确定");
  Command1.Move(7320, 4805, 975, 375);
  Command2.SetCaption("取消");
  Command2.Move(8395, 4805, 975, 375);

  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  List1.Click.connect([this] {
    ui::Quietly([&] {
      if (!vb::Trim(List1.Text()).empty()) Text1.SetText(List1.Text());
    });
  });
  List1.DblClick.connect([this] { TakeSelectedEntry(); });
  List1.KeyPress.connect([this](int& k) {
    if (k == kEnter) TakeSelectedEntry();
  });
  List1.MouseUp.connect([this](int button, int, double, double) {
    if (button == kRightButton) TakeSelectedEntry();
  });
  List2.Click.connect([this] { ui::Quietly([&] { Text1.SetText(List2.Text()); }); });
  List2.DblClick.connect([this] { RemoveSelectedEntry(); });
  List2.KeyPress.connect([this](int& k) {
    if (k == kEnter) RemoveSelectedEntry();
  });
  List2.MouseUp.connect([this](int button, int, double, double) {
    if (button == kRightButton) RemoveSelectedEntry();
  });
  Text1.KeyPress.connect([this](int& k) {
    if (k == kEnter) {
      k = 0;
      Command3_Click();
    }
  });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
}

void frmgclqd::Form_Load() {
  ui::Trap(
      app_.host, "在加载工程量清单项目时出错\r\n请先试试其他按钮", "问题提示",
      ui::MsgIcon::Information, [&] {
        auto& p = app_.pub;
        const ui::Grid& g = app_.MainSheet();
        List3.SetVisible(false);
        Combo1.Clear();
        for (const char* chapter : items::kTemplateChapters) Combo1.AddItem(chapter);
        Combo1.SetListIndex(0);
        const auto path = app_.Libraries().PathOf(items::kTemplate2005);
        TemplateLines.clear();
        if (!std::filesystem::exists(path)) {
          app_.host.MsgBox(textfile::MissingFileMessage(path.string()), ui::MsgButtons::OK,
                           ui::MsgIcon::Exclamation, "问题提示");
        } else {
          std::vector<std::string> lines;
          const platform::Result read = textfile::ReadFile(path, lines);
          if (!read || static_cast<int>(lines.size()) > items::kMostTemplateLines)
            throw vb::RuntimeError("template not read");
          TemplateLines = std::move(lines);
        }
        p.CurrentRow = vb::CInt16(g.Row());
        const int r = p.CurrentRow;
        SetCaption(std::string(kCaption) + "  " + vb::Trim(g.TextMatrix(r, MainSheet::PartNo)) +
                   vb::Trim(g.TextMatrix(r, MainSheet::ItemNo)) +
                   vb::Trim(g.TextMatrix(r, MainSheet::SectionNo)) + " " +
                   g.TextMatrix(r, MainSheet::Name));
        const int chapter = items::ChapterOfRow(g.TextMatrix(r, MainSheet::PartNo),
                                                g.TextMatrix(r, MainSheet::ItemNo),
                                                g.TextMatrix(r, MainSheet::SectionNo));
        if (chapter >= 1) Combo1.SetListIndex(chapter - 1);
        Combo1_Click();
      });
  Command1.SetEnabled(false);
  Text1.SetText("");
}

void frmgclqd::Form_Resize() {
  ui::Quietly([&] {
    const int W = Width(), H = Height();
    auto pos = [](int v, int old) { return v > 0 ? v : old; };
    Frame1.SetWidth(pos(vb::ToIntegerOr<int>(W / 1.5, 0), Frame1.Width()));
    Combo1.SetWidth(pos(Frame1.Width() - 1200, Combo1.Width()));
    Frame2.SetWidth(Frame1.Width());
    List1.SetWidth(pos(Frame2.Width() - 200, List1.Width()));
    Frame2.SetHeight(pos(H - 1710, Frame2.Height()));
    List1.SetHeight(pos(Frame2.Height() - 315, List1.Height()));
    Frame3.SetLeft(Frame1.Width() + 140);
    Frame3.SetWidth(pos(W - Frame1.Width() - 300, Frame3.Width()));
    List2.SetWidth(pos(Frame3.Width() - 200, List2.Width()));
    Frame3.SetHeight(pos(H - 990, Frame3.Height()));
    List2.SetHeight(pos(Frame3.Height() - 315, List2.Height()));
    Command1.SetLeft(pos(W - 2250, Command1.Left()));
    Command2.SetLeft(pos(W - 1175, Command2.Left()));
    Command1.SetTop(pos(H - 865, Command1.Top()));
    Command2.SetTop(Command1.Top());
    Text1.SetTop(pos(H - 820, Text1.Top()));
    Text1.SetWidth(pos(W - 5250, Text1.Width()));
    for (ui::CommandButton* b : {&Command3, &Command4, &Command5}) b->SetTop(Command1.Top());
    Command3.SetLeft(Text1.Left() + Text1.Width() + 60);
    Command4.SetLeft(pos(Command1.Left() - 1920, Command4.Left()));
    Command5.SetLeft(Command4.Left() + Command4.Width() - 10);
  });
}

void frmgclqd::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(keyAscii, {}, [&] { Command2_Click(); });
}

void frmgclqd::Combo1_Click() {
  ui::Quietly([&] {
    List1.Clear();
    for (const std::string& entry : items::ChapterEntries(TemplateLines, Combo1.Text()))
      List1.AddItem(entry);
  });
}

void frmgclqd::TakeSelectedEntry() {
  ui::Quietly([&] {
    const int i = List1.ListIndex();
    if (i < 0) return;
    List2.AddItem(List1.List(i));
    Command1.SetEnabled(true);
    Text1.SetText(List1.List(i));
  });
}

void frmgclqd::RemoveSelectedEntry() {
  ui::Quietly([&] {
    const int i = List2.ListIndex();
    if (i < 0) return;
    List2.RemoveItem(i);
    if (List2.ListCount() == 0) Command1.SetEnabled(false);
  });
}

void frmgclqd::Command3_Click() {
  auto& p = app_.pub;
  ui::Trap(app_.host, "在查找工程量清单数据时出错，请再试试。", [&] {
    p.CurrentLine = vb::Trim(Text1.Text());
    quota::fjwjkg(app_);
    const std::string w1 = vb::Trim(p.LineFields[1]);
    const std::string w2 = vb::Trim(p.LineFields[2]);
    const std::string w3 = vb::Trim(p.LineFields[3]);
    if (w1.empty()) return;
    const auto path = app_.Libraries().PathOf(items::kTemplate2005);
    std::vector<std::string> lines;
    if (!std::filesystem::exists(path)) {
      app_.host.MsgBox(textfile::MissingFileMessage(path.string()), ui::MsgButtons::OK,
                       ui::MsgIcon::Exclamation, "问题提示");
    } else if (!textfile::ReadFile(path, lines)) {
      throw vb::RuntimeError("template not read");
    }
    bool found = false;
    for (const std::string& line : lines) {
      const std::string t = vb::Trim(line);
      if (t.empty() || vb::Left(t, 1) == "第" || vb::InStr(line, w1) == 0) continue;
      if (!found) List1.Clear();
      found = true;
      List1.AddItem(line);
    }
    // Each further word narrows the list, unless nothing holds it.
    for (const std::string& w : {w2, w3}) {
      if (w.empty()) continue;
      for (int i = 0; i < List1.ListCount(); ++i)
        if (vb::InStr(List1.List(i), w) > 0) List3.AddItem(List1.List(i));
      if (List3.ListCount() > 0) {
        List1.Clear();
        for (int i = 0; i < List3.ListCount(); ++i) List1.AddItem(List3.List(i));
      }
      List3.Clear();
    }
    if (List1.ListCount() == 0)
      app_.host.MsgBox("没有查到关于本信息的任何数据，请换数据试试。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "信息提示");
  });
}

void frmgclqd::Command4_Click() {
  auto& p = app_.pub;
  ui::Trap(app_.host, "在将选定的项目添加到选定框时出错,请再试试。", [&] {
    const ui::Grid& g = app_.MainSheet();
    const int r = p.CurrentRow;
    // A chapter without rows of its own gets the section of each ticked
    // sub-section as well.
    if (p.ProjectKind == 3 && p.ProjectSubKind != 88 && r < g.Rows() - 2 &&
        !vb::Trim(g.TextMatrix(r, MainSheet::PartNo)).empty() &&
        (vb::Val(g.TextMatrix(r + 1, MainSheet::RowId)) <= 40 ||
         !g.TextMatrix(r + 1, MainSheet::PartNo).empty())) {
      for (int i = List1.ListCount() - 1; i >= 0; --i) {
        if (!List1.Selected(i) || vb::Val(List1.List(i)) >= 10) continue;
        for (int j = i - 1; j >= 0; --j)
          if (vb::Val(List1.List(j)) >= 100) {
            List1.SetSelected(j, true);
            break;
          }
      }
    }
    for (int i = 0; i < List1.ListCount(); ++i)
      if (List1.Selected(i) && !vb::Trim(List1.List(i)).empty()) List2.AddItem(List1.List(i));
    if (List2.ListCount() > 0) Command1.SetEnabled(true);
  });
}

void frmgclqd::Command5_Click() {
  ui::Trap(app_.host, "在删除选定的项目时出错，请再试试。", [&] {
    List2.Clear();
    Command1.SetEnabled(false);
  });
}

void frmgclqd::Command2_Click() {
  ui::Quietly([&] {
    if (host()) host()->Unload(*this);
  });
}

void frmgclqd::Command1_Click() {
  auto& p = app_.pub;
  frmzhuct& main = app_.Frmzhuct();
  const ui::Grid& g = app_.MainSheet();
  const int anchor = g.Row();
  if (preset::IsProtected(preset::RowCommand::InsertBelow, p.ProjectKind, p.ProjectSubKind,
                          preset::RowIdValue(g.TextMatrix(anchor, MainSheet::RowId)))) {
    app_.host.MsgBox("不能在本行下添加清单，请选定其他行后再添加。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return;
  }
  // An insurance entry is priced on its own: never in the block of a
  // 单价乘数量 row, where it would be counted twice.
  const placement::Change plan = placement::Change(g).Insert(anchor + 1, ChosenRows());
  if (const placement::Refusal no = placement::Check(plan, p.ProjectKind, p.ProjectSubKind)) {
    app_.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  if (placement::InUnitPriceBlock(plan, p.ProjectKind, p.ProjectSubKind))
    app_.host.MsgBox(placement::kLevelUnderUnitPriceBill, ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
  if (main.TreeView4.Visible()) p.TreeSyncEdit = 1;
  bool done = false;
  try {
    done = InsertEntries();
  } catch (const ui::ScriptError&) {
    p.TreeSyncEdit = 0;
    throw;
  } catch (const std::exception&) {
  }
  p.TreeSyncEdit = 0;
  if (done) {
    if (host()) host()->Unload(*this);
    return;
  }
  app_.host.MsgBox(p.ProjectSubKind == 88 ? "在将选定的分项添加到表格时出错\r\n请在表格中插入足够的行"
                                          : "在将选定的分项添加到表格时出错",
                   ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
}

std::vector<placement::RowCells> frmgclqd::ChosenRows() const {
  std::vector<placement::RowCells> rows;
  for (int i = 0; i < List2.ListCount(); ++i) {
    const items::BillEntry e = items::SplitBillEntry(List2.List(i));
    placement::RowCells r;
    (items::EntryNumber(e.number) >= 100 ? r.item : r.section) = e.number;
    if (const int code = items::InsuranceCode(e.name); code != 0) r.adjust = std::to_string(code);
    rows.push_back(std::move(r));
  }
  return rows;
}

bool frmgclqd::InsertEntries() {
  auto& p = app_.pub;
  frmzhuct& main = app_.Frmzhuct();
  ui::Grid& g = app_.MainSheet();
  const bool tree = main.TreeView4.Visible();
  int j = g.Row();
  while (List2.ListCount() > 0) {
    // A free table keeps an empty row at its end.
    if (p.ProjectSubKind == 88 && j == g.Rows() - 1 && !main.Chrh().inserted) return false;
    const frmzhuct::InsertedRow row = main.Chrh();
    if (!row.inserted) return false;
    const int r = row.row;
    p.ProjectModified = 1;
    const std::string line = List2.List(0);
    List2.RemoveItem(0);
    p.CurrentLine = line;
    const items::BillEntry e = items::SplitBillEntry(line);
    for (int k = 1; k <= 6; ++k) p.LineFields[k].clear();
    p.LineFields[1] = e.number;
    p.LineFields[2] = e.name;
    p.LineFields[3] = e.unit;
    const bool section = items::EntryNumber(e.number) >= 100;
    g.SetTextMatrix(r, section ? MainSheet::ItemNo : MainSheet::SectionNo, e.number);
    g.SetTextMatrix(r, MainSheet::Name, e.name);
    g.SetTextMatrix(r, MainSheet::Unit, e.unit);
    if (const int code = items::InsuranceCode(e.name); code != 0)
      g.SetTextMatrix(r, MainSheet::AdjustState, " " + std::to_string(code));
    if (vb::Val(g.TextMatrix(r, MainSheet::ItemNo)) != 0)
      g.SetRowForeColorAndCellAlignment(r, p.LevelColour2, MainSheet::Name, p.LevelAlign2);
    if (!g.TextMatrix(r, MainSheet::SectionNo).empty())
      g.SetRowForeColorAndCellAlignment(r, p.LevelColour3, MainSheet::Name, p.LevelAlign3);

    if (tree && p.TreeSyncEdit == 1) {
      ui::TreeView& t = main.TreeView4;
      if (ui::Node* selected = t.SelectedItem()) {
        const std::string key = vb::CStr(vb::Val(g.TextMatrix(r, MainSheet::RowId))) + "_";
        const int image = section ? 9 : 11;
        ui::Node& n = t.Add(selected->Key(), ui::Relation::Next, key, e.number + " " + e.name,
                            std::to_string(image), std::to_string(image + 1));
        t.SetSelectedItem(&n);
      }
    }
    g.SetRow(r);
    j = r;
  }
  return true;
}
