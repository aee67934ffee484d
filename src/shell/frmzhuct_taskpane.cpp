// The task pane: a fixed tree of commands on the side panel's 功能窗, and
// the four operations that only it offers.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/supplementary_files.h"

namespace {

struct PaneNode {
  const char* key;
  const char* text;
  const char* group;  // empty: a group node
};

constexpr std::array<PaneNode, 37> kPaneNodes{{
    {"gongnj1", "主要功能", ""},
    {"gzgnj1", "工程属性", "gongnj1"},
    {"gzgnj2", "添加项目(清单)", "gongnj1"},
    {"gzgnj3", "添加定额", "gongnj1"},
    {"gzgnj4", "费率设置", "gongnj1"},
    {"gzgnj5", "预算单价", "gongnj1"},
    {"gzgnj6", "造价计算", "gongnj1"},
    {"gzgnj7", "打印报表", "gongnj1"},
    {"gzgnj8", "补充定额", "gongnj1"},
    {"gongnj2", "定额调整", ""},
    {"gzgnj21", "定额调整", "gongnj2"},
    {"gzgnj22", "模块编辑", "gongnj2"},
    {"gzgnj24", "存为临时模块", "gongnj2"},
    {"gzgnj25", "改变定额号", "gongnj2"},
    {"gzgnj26", "单价×数量", "gongnj2"},
    {"gongnj3", "其他设置", ""},
    {"gzgnj30", "其他费用设置", "gongnj3"},
    {"gzgnj31", "数量乘单价", "gongnj3"},
    {"gzgnj32", "计算器", "gongnj3"},
    {"gzgnj33", "分析器", "gongnj3"},
    {"gzgnj34", "计算信息", "gongnj3"},
    {"gzgnj36", "添加项目节", "gongnj3"},
    {"gzgnj37", "打开项目模块", "gongnj3"},
    {"gzgnj38", "修复错误行", "gongnj3"},
    {"gongnj4", "表格操作", ""},
    {"gzgnj40", "插入多行", "gongnj4"},
    {"gzgnj41", "复制本行", "gongnj4"},
    {"gzgnj42", "增加前行", "gongnj4"},
    {"gzgnj43", "增加后行", "gongnj4"},
    {"gzgnj44", "删除本行", "gongnj4"},
    {"gzgnj45", "删除多行", "gongnj4"},
    {"gzgnj46", "项目节复制", "gongnj4"},
    {"gzgnj47", "项目节插入", "gongnj4"},
    {"gzgnj50", "行块剪切", "gongnj4"},
    {"gzgnj48", "行块复制", "gongnj4"},
    {"gzgnj49", "行块插入", "gongnj4"},
    {"gzgnj51", "清单行插入", "gongnj4"},
}};

constexpr const char* kSupplementaryNames = "sysdata\\bchde\\bcdemc.dpp";
constexpr const char* kPricePrompt =
    "本定额不计取所有费率，如需计取请在定额调整中设置。\r\n\r\n\r\n请输入单价数据（元）＝";
// None of the six fees is charged on a unit-price-times-quantity row.
constexpr const char* kNoFees = "222,0,0,0,0,0,0";

double CellNumber(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextMatrix(r, c));
}

// The shortest decimal text of a value, with "0" before a leading point.
std::string ShortForm(double v) {
  std::string s = vb::CStr(v);
  if (s.rfind(".", 0) == 0) return "0" + s;
  if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
  return s;
}

bool IsGroup(const std::string& key) {
  return key == "gongnj1" || key == "gongnj2" || key == "gongnj3" || key == "gongnj4";
}

// The quota quantity of quota 110001 in the supplementary library, when its
// line gives one.
std::optional<std::string> UnitPriceQuotaQuantity(App& app) {
  std::vector<std::string> lines;
  if (!textfile::ReadFile(app.Libraries().PathOf(kSupplementaryNames), lines)) return std::nullopt;
  return quota::UnitPriceQuotaQuantity(app, lines);
}

}  // namespace

void frmzhuct::BuildTaskPane() {
  TreeView3.Clear();
  TreeView3.SetImageList("ImageList2");
  for (const PaneNode& n : kPaneNodes) {
    if (*n.group == '\0')
      TreeView3.Add(n.key, n.text, "1", "2");
    else
      TreeView3.Add(n.group, ui::Relation::Child, n.key, n.text, "7", "8");
  }
  TreeView3.Nodes("gongnj3").SetExpanded(true);
  TreeView3.Nodes("gongnj4").SetExpanded(true);
}

void frmzhuct::TreeView3_MouseMove(int, int, double, double) {
  if (TreeView3.Style() != 7) TreeView3.SetStyle(7);
}

void frmzhuct::TreeView3_NodeClick(ui::Node& node) {
  const std::string key = node.Key();
  const std::string text = node.Text();
  ui::Trap(app.host, "在点击本功能[" + text + "]时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             if (key == "gzgnj1")
               cdgczy_Click();
             else if (key == "gzgnj2")
               cdtjx_Click();
             else if (key == "gzgnj3")
               cdtjxm_Click();
             else if (key == "gzgnj4")
               fljs_Click();
             else if (key == "gzgnj5")
               ysdjh_Click();
             else if (key == "gzgnj6")
               gcjs.Click();
             else if (key == "gzgnj7")
               gcbb_Click();
             else if (key == "gzgnj8")
               pcde_Click();
             else if (key == "gzgnj21")
               cddetz_Click();
             else if (key == "gzgnj22")
               bjdemk_Click();
             else if (key == "gzgnj24")
               gjlswlsmk();
             else if (key == "gzgnj25")
               ChangeQuotaNumber();
             else if (key == "gzgnj26")
               PriceTimesQuantity();
             else if (key == "gzgnj30")
               cdqtfysz_Click();
             else if (key == "gzgnj31")
               gljslcdj();
             else if (key == "gzgnj32")
               cdjsq_Click();
             else if (key == "gzgnj33")
               RequestWindow("frmfenxq");
             else if (key == "gzgnj34")
               cdjsxx_Click();
             else if (key == "gzgnj36")
               menutjxmj_Click();
             else if (key == "gzgnj37")
               RequestWindow("frmdkxmmk", shell::WindowShow::Modeless);
             else if (key == "gzgnj38")
               RepairErrorRows();
             else if (key == "gzgnj40")
               chrdh_Click();
             else if (key == "gzgnj41")
               fzhih_Click();
             else if (key == "gzgnj42")
               gljcrqh();
             else if (key == "gzgnj43")
               crx_Click();
             else if (key == "gzgnj44")
               scx.Click();
             else if (key == "gzgnj45")
               cdshdh();
             else if (key == "gzgnj46")
               CdxmjFuz();
             else if (key == "gzgnj47")
               cdxmjnt();
             else if (key == "gzgnj48")
               SubHkfuz();
             else if (key == "gzgnj49")
               Subhknt();
             else if (key == "gzgnj50")
               CutRowBlock();
             else if (key == "gzgnj51")
               Subqdhcr();
           });
  if (IsGroup(key)) {
    if (ui::Node* n = TreeView3.FindNode(key)) n->SetExpanded(!n->Expanded());
  }
}

void frmzhuct::ChangeQuotaNumber() {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  p.CurrentRow = vb::CInt16(g.Row());
  const double quota = CellNumber(g, p.CurrentRow, MainSheet::QuotaNo);
  if (quota < 10000) {
    app.host.MsgBox("本行不是定额号，因此不能改变。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                    "问题提示");
    return;
  }
  p.AddQuotaMode = 2;
  shell::WindowRequest r;
  r.name = "frmgcxm";
  r.caption = "定额编号名称  " + ShortForm(quota) + "  " +
              vb::Trim(g.TextMatrix(p.CurrentRow, MainSheet::Name));
  r.controls = {
      {"Command1.Enabled", false}, {"Command1.Visible", false}, {"Command2.Visible", true}};
  Windows.Request(std::move(r));
}

void frmzhuct::PriceTimesQuantity() {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  const double id = CellNumber(g, g.Row(), MainSheet::RowId);
  if (p.ProjectKind == 1 && id >= 2 && id <= 32) return;
  if (p.ProjectKind == 3 && p.ProjectSubKind != 88 && id >= 8 && id <= 16) return;

  const RowsChange change(*this);
  const int source = g.Row();
  const int16_t modifiedBefore = p.ProjectModified;
  const int16_t screenedBefore = p.ResourcesScreened;
  if (!QuotaRowsMayGoBelow(source, 1)) return;
  const InsertedRow ins = Chrh();
  if (!ins.inserted) return;
  const int n = ins.row;
  g.SetTextMatrix(n, MainSheet::QuotaNo, "110001");
  if (const std::optional<std::string> quantity = UnitPriceQuotaQuantity(app)) {
    g.SetTextMatrix(n, MainSheet::Name,
                    p.QuotaNameIndent + vb::Trim(g.TextMatrix(source, MainSheet::Name)));
    g.SetTextMatrix(n, MainSheet::Unit, vb::Trim(g.TextMatrix(source, MainSheet::Unit)));
    g.SetTextMatrix(n, MainSheet::Quantity, ShortForm(CellNumber(g, source, MainSheet::Quantity)));
    g.SetTextMatrix(n, MainSheet::QuotaSource, "补充");
    g.SetTextMatrix(n, MainSheet::QuotaQuantity, *quantity);
    for (int c : {MainSheet::AdjustState, MainSheet::AdjustNote, MainSheet::Substitution,
                  MainSheet::Combination, MainSheet::QuotaData})
      g.SetTextMatrix(n, c, "");
    g.SetCellAlignment(n, MainSheet::Name, p.LevelAlign4);
    g.SetCellForeColor(n, MainSheet::Name, n, g.Cols() - 1, p.LevelColour4);
  }
  p.ProjectModified = 1;
  p.ResourcesScreened = 0;

  // Only a positive number is a price; a text with a number in it ("12.5元")
  // would go into the composition as it stands, so it is asked again.
  std::optional<double> price;
  while (!price) {
    std::optional<std::string> answer = app.host.InputBox(kPricePrompt, "单价乘数量", "1");
    if (!answer) break;
    const std::string typed = vb::Trim(*answer);
    if (typed.empty()) continue;
    double v = 0;
    try {
      v = vb::CDbl(typed);
    } catch (const vb::RuntimeError&) {
      app.host.MsgBox("单价只能是数字，请重新输入。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                      "信息提示");
      continue;
    }
    if (v > 0) price = v;
  }
  if (!price) {
    // Cancelled: the row that was put in for the price goes again.
    g.RemoveItem(n);
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, MainSheet::SerialNo, std::to_string(r));
    g.SetRowCol(source, g.Col());
    p.ProjectModified = modifiedBefore;
    p.ResourcesScreened = screenedBefore;
    return;
  }
  const std::string v = ShortForm(*price);
  if (*price != 1) {
    g.SetTextMatrix(n, MainSheet::AdjustState, "2");
    g.SetTextMatrix(n, MainSheet::AdjustNote, "量[390:1.000→" + v + "]");
    g.SetTextMatrix(n, MainSheet::Substitution,
                    "0, 0, 0, 0, 0, 0, 0, 0, 0, 0,0,0,0,0,19994,390," + v);
    g.SetTextMatrix(n, MainSheet::QuotaData, "390," + v + ",-1");
  }
  // Even at the library's own price of 1 no fee is charged, as the question said.
  g.SetTextMatrix(n, MainSheet::SixFees, kNoFees);
  MarkRowsUsed(n, n);
  g.SetRowCol(n, g.Col());
}

void frmzhuct::RepairErrorRows() {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  double m = 0;
  for (int r = 1; r < g.Rows(); ++r) m = std::max(m, CellNumber(g, r, MainSheet::RowId));
  const double stop = p.ProjectKind == 3 ? 9 : 18;
  for (int r = 1; r < g.Rows(); ++r) {
    const double id = CellNumber(g, r, MainSheet::RowId);
    if (id == stop) break;
    if (id != 0) continue;
    if (m <= 80) m = 80;
    // Identifiers are 16-bit in the file.
    if (m + 1 > 32767) throw vb::RuntimeError("row identifier overflow");
    g.SetTextMatrix(r, MainSheet::RowId, ShortForm(m + 1));
    m = m + 1;
  }
  p.ProjectModified = 1;
}

void frmzhuct::CutRowBlock() {
  auto& p = app.pub;
  if (TreeView4.Visible()) {
    app.host.MsgBox("请转换到表格状态下进行行块剪切。", ui::MsgButtons::OK,
                    ui::MsgIcon::Information, "信息提示");
    return;
  }
  ui::Grid& g = app.MainSheet();
  // Asked before the copy: a cut the person gives up leaves the clipboard too.
  if (!AskBeforeDeletingRows(
          RowsDeletable(std::min(g.Row(), g.RowSel()), std::max(g.Row(), g.RowSel()))))
    return;
  bool copied = false;
  if (CopyRowBlock)
    copied = CopyRowBlock();
  else
    RequestProcedure("SubHkfuz");
  // Rows that are not on the clipboard are not cut.
  if (!copied) return;
  p.ResourcesScreened = 0;
  p.ProjectModified = 1;
  DeleteSelectedRows(true);
}
