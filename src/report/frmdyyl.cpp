#include "report/frmdyyl.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/host.h"
#include "platform/print_rtf.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "report/frmdywj.h"
#include "report/page_setup.h"
#include "report/report_catalogue.h"
#include "report/report_procedures.h"

namespace {

constexpr const char* kProblem = "问题提示";

bool IsOneOf(int id, std::initializer_list<int> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

frmdyyl::frmdyyl(App& app) : Form("frmdyyl"), app_(app) {
  SetCaption("打印预览");
  SetMinButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(2);
  SetWindowState(2);
  SetFrameSize(9735, 7600);
  Command3.SetCaption("设置");
  Command3.SetToolTipText("设置预览窗");
  Command3.Move(120, 20, 975, 330);
  Command9.SetCaption("◀");
  Command9.SetToolTipText("上一张");
  Command9.Move(1320, 20, 615, 330);
  Text1.SetLocked(true);
  Text1.SetAlignment(2);
  Text1.SetToolTipText("第一张");
  Text1.Move(1920, 30, 615, 320);
  Text2.SetLocked(true);
  Text2.SetAlignment(2);
  Text2.SetToolTipText("共计张数");
  Text2.Move(2520, 30, 615, 320);
  Command10.SetCaption("▶");
  Command10.SetToolTipText("下一张");
  Command10.Move(3120, 20, 615, 330);
  Command2.SetCaption("◁");
  Command2.Move(3960, 20, 375, 330);
  Label1.SetBorderStyle(1);
  Label1.SetAlignment(2);
  Label1.Move(4320, 30, 375, 315);
  Command1.SetCaption("▷");
  Command1.SetToolTipText("当本按钮可用时，表示有多页");
  Command1.Move(4680, 20, 375, 330);
  Command13.SetCaption("打印本页");
  Command13.SetToolTipText("打印当前页");
  Command13.Move(5280, 20, 975, 330);
  Command15.SetCaption("全部打印");
  Command15.SetToolTipText("打印全部页");
  Command15.Move(6240, 20, 975, 330);
  Text3.SetAlignment(2);
  Text3.SetToolTipText("输入开始页");
  Text3.Move(7200, 30, 495, 320);
  Text4.SetAlignment(2);
  Text4.SetToolTipText("输入结束页");
  Text4.Move(7680, 30, 495, 320);
  vp.SetToolTipText("双击鼠标放大");
  vp.Move(0, 360, 9615, 6375);
  StatusBar1.Move(0, 0, 9615, 345);
  struct PanelDef {
    const char* key;
    const char* text;
    const char* tip;
  };
  for (const PanelDef& d :
       {PanelDef{"zhengy", "整页", "整页显示"}, PanelDef{"yekuan", "100%", "100%显示"},
        PanelDef{"fangda", "放大", "放大"}, PanelDef{"suoxiao", "缩小", "缩小"},
        PanelDef{"", "", ""}}) {
    ui::Panel& p = StatusBar1.AddPanel(d.key, d.text);
    p.SetToolTipText(d.tip);
  }
  StatusBar1.Panels(5).SetAutoSize(1);
  cdbgczcd.SetVisible(false);
  for (int percent : {150, 125, 100, 90, 80, 70, 60, 50, 25}) {
    auto& entry = *zoomEntries_.emplace_back(std::make_unique<ui::Menu>(
        cdbgxsbl, "cdbgbl" + std::to_string(percent), "比例 " + std::to_string(percent) + "%"));
    entry.Click.connect([this, percent] {
      vp.SetZoom(percent);
      ShowZoom();
    });
  }
  Wire();
}

void frmdyyl::Wire() {
  Load.connect([this] { Form_Load(); });
  QueryUnload.connect([this](bool& cancel, ui::UnloadMode) { Form_QueryUnload(cancel); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Resize.connect([this] { Form_Resize(); });
  Command3.Click.connect([this] { Command3_Click(); });
  vp.MouseDown.connect([this](int button, int, double, double) { vp_MouseDown(button); });
  StatusBar1.PanelClick.connect([this](ui::Panel& p) { StatusBar1_PanelClick(p); });
  Text3.Change.connect([this] { Text3_Change(); });
  Text4.Change.connect([this] { Text4_Change(); });
  Command10.Click.connect([this] { Command10_Click(); });
  Command9.Click.connect([this] { Command9_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command13.Click.connect([this] { Command13_Click(); });
  Command15.Click.connect([this] { Command15_Click(); });
  cdbgdyby.Click.connect([this] { Command13_Click(); });
  cdbgqbdy.Click.connect([this] { Command15_Click(); });
  Cdbgdyjs.Click.connect([this] { Cdbgdyjs_Click(); });
  Cdbgdyos.Click.connect([this] { Cdbgdyos_Click(); });
  struct ModeEntry {
    ui::Menu* entry;
    int mode;
  };
  for (const ModeEntry& m : {ModeEntry{&cdbgzyxs, ui::PrintPreviewControl::WholePage},
                             ModeEntry{&cdbgykxs, ui::PrintPreviewControl::PageWidth},
                             ModeEntry{&cdbgsyxs, ui::PrintPreviewControl::TwoPages},
                             ModeEntry{&cdbgzxxs, ui::PrintPreviewControl::Thumbnails},
                             ModeEntry{&cdbglsxs, ui::PrintPreviewControl::Stretch}})
    m.entry->Click.connect([this, mode = m.mode] {
      vp.SetMode(mode);
      ShowZoom();
    });
  cdbgxyy.Click.connect([this] { Command10_Click(); });
  cdbgsyy.Click.connect([this] { Command9_Click(); });
  munrtf.Click.connect([this] { munrtf_Click(); });
  cdbgdysz.Click.connect([this] { cdbgdysz_Click(); });
  cdbggbyl.Click.connect([this] { cdbggbyl_Click(); });
  // The document's header and footer take the title font's choices.
  vp.doc.HeaderEvent.connect([this] {
    frmdywj& w = Report();
    print::FontStyle& f = vp.doc.headerFont;
    f.bold = w.Check1.Value() == 1;
    f.italic = w.Check2.Value() == 1;
    f.name = w.Combo4.Text();
    f.size = w.Option15.Value() || app_.pub.CurrentReportId == 22 ? 22 : 16;
  });
  vp.doc.FooterEvent.connect([this] {
    print::FontStyle& f = vp.doc.headerFont;
    f.bold = false;
    f.name = "新宋体";
    f.size = Report().Option15.Value() ? 10 : 8;
  });
}

frmdywj& frmdyyl::Report() {
  return app_.Frmdywj();
}

int frmdyyl::Num(const ui::TextBox& box) const {
  // A sheet number no int holds names no sheet.
  return vb::ToIntegerOr<int>(vb::Val(box.Text()), 0);
}

// ---- load and close ----

void frmdyyl::Form_Load() {
  ModPubVar& p = app_.pub;
  bool loaded = false, drawn = true;
  ui::Trap(*host(), "预览表格时发生错误，请稍后试试。", kProblem, ui::MsgIcon::Information, [&] {
    frmdywj& w = Report();
    // Paging through the items and back to the first builds each once.
    w.KeepItemTables(true);
    Command1.SetVisible(false);
    Command2.SetVisible(false);
    Label1.SetVisible(false);
    print::PrintDocument& d = vp.doc;
    const bool a3 = w.Option15.Value();
    if (w.Option14.Value() || a3) {
      d.paper = a3 ? print::Paper::A3 : print::Paper::A4;
      d.margins.left = vb::Val(w.Text5.Text());
      d.margins.right = vb::Val(w.Text6.Text());
      d.margins.header = 0;
      d.margins.top = vb::Val(w.Text3.Text());
      d.margins.footer = 0;
      d.margins.bottom = 200;
      d.SetFontSize(vb::Val(w.Combo6.Text()));
      PaperScale = a3 ? 1.4142 : 1.0;
    }
    d.orientation = print::Orientation::Landscape;
    d.SetFontName(w.Combo7.Text());
    if (w.Combo5.ListIndex() >= 0 && w.Combo5.ListIndex() <= 9)
      d.tableBorder = static_cast<print::BorderStyle>(w.Combo5.ListIndex());
    if (p.ReportPaging[0] == 0) p.ReportPaging[0] = 1;
    Text1.SetText("1");
    // The count the builders keep; the caption only repeats it.
    Text2.SetText(std::to_string(std::max<int>(1, p.ReportPaging[1])));
    Command9.SetEnabled(false);
    if (Text2.Text() == "1") Command10.SetEnabled(false);
    const int id = p.CurrentReportId;
    if (report::HasSubPages(id)) {
      Command1.SetVisible(true);
      Command2.SetVisible(true);
      Label1.SetVisible(true);
    }
    // 附01 too opens on the sheet the report window left.
    if (!IsOneOf(id, {4, 22, 60})) Text1.SetText(std::to_string(p.ReportPaging[0]));
    if (drawOnLoad_) drawn = DrawSheet();
    SheetButtons();
    Text3.SetText("");
    Text4.SetText("");
    Text3.SetText("1");
    Text4.SetText(Text2.Text());
    StatusBar1.Panels(5).SetText(vb::Trim(w.Combo11.Text()));
    loaded = true;
  });
  // A sheet that could not be drawn has said why: no empty page follows.
  if (drawOnLoad_ && !(loaded && drawn) && host()) host()->Unload(*this);
}

void frmdyyl::SheetButtons() {
  const int shown = Num(Text1), count = Num(Text2);
  Command9.SetEnabled(shown > 1);
  Command10.SetEnabled(count > shown);
}

void frmdyyl::Form_QueryUnload(bool&) {
  ui::Quietly([&] {
    frmdywj& w = Report();
    if (ui::ComboBox* list = w.ItemList(); list && list->ListCount() > 0)
      list->SetText(list->List(0));
    app_.pub.ReportPaging[0] = 1;
  });
  ui::Quietly([&] { Report().KeepItemTables(false); });
}

void frmdyyl::cdbggbyl_Click() {
  if (host()) host()->Unload(*this);
}

void frmdyyl::Form_KeyPress(int& keyAscii) {
  switch (keyAscii) {
    case 27:
      keyAscii = 0;
      if (host()) host()->Unload(*this);
      break;
    case ',':
      Command9_Click();
      break;
    case '.':
      Command10_Click();
      break;
    default:
      break;
  }
}

void frmdyyl::Form_Resize() {
  ui::Quietly([&] {
    vp.SetWidth(std::max(0, ScaleWidth() - 100));
    const int h = ScaleHeight() - Command3.Height() - 800;
    if (h > 0) vp.SetHeight(h);
  });
}

// ---- view ----

void frmdyyl::OpenMenu() {
  cdbgxyy.SetEnabled(Num(Text2) != Num(Text1));
  cdbgsyy.SetEnabled(Num(Text1) != 1);
  host()->PopupMenu(*this, cdbgczcd);
}

void frmdyyl::Command3_Click() {
  ui::Quietly([&] { OpenMenu(); });
}

void frmdyyl::vp_MouseDown(int button) {
  if (button == 2) ui::Quietly([&] { OpenMenu(); });
}

void frmdyyl::StatusBar1_PanelClick(ui::Panel& panel) {
  ui::Trap(*host(), "在点击状态栏时出错，请再试试。", kProblem, ui::MsgIcon::Information, [&] {
    const std::string& key = panel.Key();
    if (key == "zhengy") vp.SetMode(ui::PrintPreviewControl::WholePage);
    if (key == "yekuan") vp.SetZoom(100);
    if (key == "fangda") vp.SetZoom(vp.Zoom() + vp.ZoomStep());
    if (key == "suoxiao") vp.SetZoom(vp.Zoom() - vp.ZoomStep());
    ShowZoom();
  });
}

// The zoom panel shows the zoom in effect.
void frmdyyl::ShowZoom() {
  StatusBar1.Panels(2).SetText(std::to_string(vp.Zoom()) + "%");
}

void frmdyyl::Text3_Change() {
  ui::Quietly([&] { Text3.SetText(report::RuleFirstSheet(Text3.Text(), Num(Text2))); });
}

void frmdyyl::Text4_Change() {
  ui::Quietly([&] { Text4.SetText(report::RuleLastSheet(Text4.Text(), Num(Text3), Num(Text2))); });
}

// ---- drawing ----

std::string frmdyyl::LayoutName() const {
  const int id = app_.pub.CurrentReportId;
  if (id == 21)
    return report::Report21Layout(vb::Trim(const_cast<frmdyyl*>(this)->Report().Combo1.Text()));
  const report::ReportEntry* e = report::FindReport(id);
  return e ? e->layout : std::string();
}

bool frmdyyl::RunLayout(const std::string& name) {
  drawn_ = false;
  bool ok = false;
  try {
    if (const auto* l = name.empty() ? nullptr : app_.ReportProcs().FindLayout(name))
      ok = (*l)(*this);
    else if (!name.empty())
      ok = StandInLayout(name);
  } catch (...) {
    vp.doc.Clear();
    vp.Refresh();
    throw;
  }
  // Nothing half-drawn stays on view.
  if (!ok) vp.doc.Clear();
  drawn_ = ok;
  vp.Refresh();
  return ok;
}

report::PageInputs frmdyyl::Inputs() {
  return report::PageInputsOf(Report(), SubPageCount, host()->Now());
}

// A layout not built yet: the request is recorded and the sheet shows its
// title and furniture around an empty table.
bool frmdyyl::StandInLayout(const std::string& name) {
  app_.ReportProcs().Record("frmdyyl." + name);
  return ui::Trap(*host(), report::kHeaderLinesMessage, kProblem, ui::MsgIcon::Information, [&] {
    print::PrintDocument& d = vp.doc;
    const report::PageInputs in = Inputs();
    d.Clear();
    d.orientation = print::Orientation::Landscape;
    report::StartSheet(d, in, Report().Text7.Text(), 1, 1);
    d.SetColWidth(print::CellRange::Col(1), d.PageWidth() - d.margins.left - d.margins.right);
    d.SetRowHeight(print::CellRange::Row(1), 300);
    d.EndTable();
    report::Footer(d, in);
    d.EndDoc();
    Text1.SetText(std::to_string(app_.pub.ReportPaging[0]));
    vp.Refresh();
  });
}

bool frmdyyl::NotDrawn() {
  drawn_ = false;
  vp.doc.Clear();
  vp.Refresh();
  return false;
}

bool frmdyyl::DrawSheet() {
  ModPubVar& p = app_.pub;
  const int id = p.CurrentReportId;
  // One-sheet reports are drawn once; a sheet step leaves them as they are.
  if (IsOneOf(id, {4, 22, 60}) && IsLoaded() && Num(Text1) > 0 && !vp.doc.Empty()) return drawn_;
  if (!IsOneOf(id, {4, 22, 60})) p.ReportPaging[0] = static_cast<int16_t>(std::max(1, Num(Text1)));
  frmdywj& w = Report();
  const int sheet = std::max(1, Num(Text1));
  if (ui::ComboBox* list = w.ItemList()) {
    const int entry = id == 23 ? 2 * sheet - 2 : sheet - 1;
    const int rebuilds = w.ItemRebuilds();
    if (entry >= 0 && entry < list->ListCount()) list->SetText(list->List(entry));
    // An item that failed before it came to this sheet is built again, so
    // that the sheet left empty is not left without a word.
    if (!w.ItemBuilt() && w.ItemRebuilds() == rebuilds) w.RebuildShownItem();
    p.ReportPaging[0] = static_cast<int16_t>(sheet);
    if (!w.ItemBuilt()) return NotDrawn();
  }
  if (report::HasSubPages(id)) return FirstSubPage();
  return RunLayout(LayoutName());
}

bool frmdyyl::FirstSubPage() {
  const report::ReportEntry* e = report::FindReport(app_.pub.CurrentReportId);
  if (!e || !e->paging.subPages.Defined()) return RunLayout(LayoutName());
  // A registered first procedure sets the sub-page state itself.
  if (app_.ReportProcs().FindLayout(e->layout)) return RunLayout(e->layout);
  const int rows = Report().VSFlexGrid1.grid.Rows();
  SubPageCount = std::max(1, e->paging.subPages.Sheets(rows));
  SubPage = 1;
  Label1.SetCaption("1");
  Command2.SetEnabled(false);
  Command1.SetEnabled(SubPageCount > 1);
  return DrawSubPage();
}

bool frmdyyl::DrawSubPage() {
  const report::ReportEntry* e = report::FindReport(app_.pub.CurrentReportId);
  if (!e || !e->paging.subPages.Defined()) return NotDrawn();
  const auto [first, last] = e->paging.subPages.Window(SubPage, Report().VSFlexGrid1.grid.Rows());
  SubPageFirstRow = first;
  SubPageLastRow = last;
  return RunLayout(e->continuation);
}

// ---- navigation ----

void frmdyyl::Command10_Click() {
  NextSheet();
}

void frmdyyl::Command9_Click() {
  PreviousSheet();
}

void frmdyyl::Command1_Click() {
  NextSubPage();
}

void frmdyyl::Command2_Click() {
  PreviousSubPage();
}

bool frmdyyl::NextSheet() {
  bool drawn = false;
  ui::Trap(*host(), "显示下一页时发生错误\r\n请稍后试试", kProblem, ui::MsgIcon::Information, [&] {
    const int shown = Num(Text1), count = Num(Text2);
    if (count > 1 && count > shown) {
      Text1.SetText(std::to_string(shown + 1));
      Command9.SetEnabled(true);
    }
    if (Num(Text1) == count) Command10.SetEnabled(false);
    drawn = DrawSheet();
  });
  return drawn;
}

bool frmdyyl::PreviousSheet() {
  bool drawn = false;
  ui::Trap(*host(), "显示上一页时发生错误，请稍后试试。", kProblem, ui::MsgIcon::Information, [&] {
    const int shown = Num(Text1), count = Num(Text2);
    if (count > 1 && shown > 1) {
      Text1.SetText(std::to_string(shown - 1));
      Command10.SetEnabled(true);
    }
    if (Num(Text1) == 1) Command9.SetEnabled(false);
    drawn = DrawSheet();
  });
  return drawn;
}

bool frmdyyl::NextSubPage() {
  bool drawn = false;
  ui::Trap(*host(), "显示向上（后一页）时发生错误\r\n请稍后试试", kProblem,
           ui::MsgIcon::Information, [&] {
             const int n = vb::ToIntegerOr<int>(vb::Val(Label1.Caption()), 0);
             if (n < SubPageCount) Label1.SetCaption(std::to_string(n + 1));
             const int now = vb::ToIntegerOr<int>(vb::Val(Label1.Caption()), 0);
             Command2.SetEnabled(now != 1);
             Command1.SetEnabled(now != SubPageCount);
             SubPage = now;
             drawn = DrawSubPage();
           });
  return drawn;
}

bool frmdyyl::PreviousSubPage() {
  bool drawn = false;
  ui::Trap(*host(), "显示向下（前一页）时发生错误\r\n请稍后试试", kProblem,
           ui::MsgIcon::Information, [&] {
             const int n = vb::ToIntegerOr<int>(vb::Val(Label1.Caption()), 0);
             if (n > 1) Label1.SetCaption(std::to_string(n - 1));
             const int now = vb::ToIntegerOr<int>(vb::Val(Label1.Caption()), 0);
             Command1.SetEnabled(true);
             Command2.SetEnabled(now != 1);
             SubPage = now;
             drawn = DrawSubPage();
           });
  return drawn;
}

namespace report {

PageInputs PageInputsOf(frmdywj& w, int subPageCount, double now) {
  ModPubVar& p = w.app().pub;
  PageInputs in;
  in.reportId = p.CurrentReportId;
  in.paperA4 = w.Option14.Value();
  in.paperA3 = w.Option15.Value();
  in.titleFont = w.Combo4.Text();
  in.titleBold = w.Check1.Value();
  in.titleItalic = w.Check2.Value();
  in.bodySize = w.Combo6.Text();
  in.bodyFont = w.Combo7.Text();
  for (int i = 0; i < 6; ++i) in.corner[i] = w.Text12(i).Text();
  in.pageNumber = w.Check16.Value() == 1;
  in.sheet = p.ReportPaging[0];
  in.sheets = p.ReportPaging[1];
  in.variant = w.Combo1.Text();
  in.itemQuotaNo = w.Label4.Caption();
  in.otherAnalysisHead = w.Check22.Value() == 1;
  in.resourceItem = w.Combo9.Text();
  in.resourceName = [&p](int code) { return p.ResourceName[code]; };
  in.resourceUnit = [&p](int code) { return p.ResourceUnit[code]; };
  in.footer = w.Check15.Value() == 1;
  in.formatTwo = w.Check14.Value() == 1;
  in.projectKind = p.ProjectKind;
  in.footerName1 = w.Text9.Text();
  in.footerName2 = w.Text10.Text();
  in.dateOption = w.Combo10.Text();
  in.compileDate = p.CompileDate;
  in.subPageCount = subPageCount;
  in.currentDate = vb::DateText(now);
  in.currentTime = vb::TimeText(now);
  const ui::Grid& g = w.VSFlexGrid1.grid;
  if (g.Rows() > 1)
    for (int c = 0; c < g.Cols(); ++c) in.itemRow.push_back(g.TextMatrix(1, c));
  return in;
}

}  // namespace report
