// The menu bar: what each entry runs, and the commands that belong to the
// main window itself (new of a kind, Save As, the report and the gates of
// the adjustment, other-cost and total-price windows, help and links).

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "sheet/bill_import.h"
#include "sheet/project_checks.h"
#include "sheet/raw_data.h"
#include "shell/frmcdjsxx.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProjectFilter = "橡岭土地整理(*.qel)|*.qel|all files(*.*)|*.*";
constexpr const char* kFeedback = "feedback@qelmo.example.org";
constexpr const char* kNoOtherCostRow =
    "当前行没有其它费用设置：请选择保险费、暂定金额或计日工等费用行后再设置。";

template <class Body>
void TrapAsked(App& app, const char* message, Body&& body) {
  ui::Trap(app.host, message, "问题提示", ui::MsgIcon::Information, std::forward<Body>(body));
}

double CellNumber(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextMatrix(r, c));
}

// Percent-encodes the UTF-8 bytes of a mail field.
std::string MailEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : s) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
        ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

}  // namespace

void frmzhuct::RequestProcedure(std::string_view name) {
  Windows.Request("frmzhuct." + std::string(name), shell::WindowShow::Modal);
}

void frmzhuct::WireCommands() {
  auto later = [this](const char* name) { return [this, name] { RequestProcedure(name); }; };
  // 文件
  for (const auto& [i, m] : Menuxjwj) m->Click.connect([this, i = i] { Menuxjwj_Click(i); });
  dak.Click.connect([this] { Subdkwj(); });
  menuqdgs1.Click.connect([this] { billimport::ImportFormat1(app); });
  menuqdgs2.Click.connect([this] { billimport::ImportFormat2(app); });
  baoc.Click.connect([this] { bcdhk(); });
  lcw.Click.connect([this] { lcw_Click(); });
  szmma.Click.connect([this] { szmma_Click(); });
  dyin.Click.connect([this] { gcbb_Click(); });
  yulan.Click.connect([this] { gcbb_Click(); });
  cddyjsz.Click.connect([this] { cddyjsz_Click(); });
  for (const auto& [i, m] : wjlbm) m->Click.connect([this, i = i] { wjlbm_Click(i); });
  // 编辑
  cdchex.Click.connect([this] { subchex(); });
  cdhuif.Click.connect([this] { subhuif(); });
  crx.Click.connect([this] { crx_Click(); });
  scx.Click.connect([this] { DeleteCurrentRow ? DeleteCurrentRow() : RequestProcedure("Shchh"); });
  yjcdbjwb.Click.connect([this] { yjcdbjwb_Click(); });
  cdcrtsfh.Click.connect([this] { cdcrtsfh_Click(); });
  // 工程
  cdgczy.Click.connect([this] { cdgczy_Click(); });
  cdtjx.Click.connect([this] { cdtjx_Click(); });
  cdtjxm.Click.connect([this] { cdtjxm_Click(); });
  ysdjh.Click.connect([this] { ysdjh_Click(); });
  gcjs.Click.connect([this] { ui::Quietly([&] { Gcxmjs(); }); });
  gcbb.Click.connect([this] { gcbb_Click(); });
  menutjxmj.Click.connect([this] { menutjxmj_Click(); });
  gcslql.Click.connect([this] { checks::ClearQuantities(app); });
  qcxmfl.Click.connect([this] { checks::ClearFeeRates(app); });
  qcxmtz.Click.connect([this] { checks::ClearAdjustments(app); });
  jshldyx.Click.connect([this] { checks::QuotaQuantityFromLevels(app); });
  // 定额
  pcde.Click.connect([this] { pcde_Click(); });
  demk.Click.connect([this] { demk_Click(); });
  bjdemk.Click.connect([this] { bjdemk_Click(); });
  dell.Click.connect([this] { dell_Click(); });
  cddetz.Click.connect([this] { cddetz_Click(); });
  cdqtfysz.Click.connect([this] { cdqtfysz_Click(); });
  // 取费
  fljs.Click.connect([this] { fljs_Click(); });
  fxqf.Click.connect([this] { fxqf_Click(); });
  zdfxqf.Click.connect([this] { zdfxqf_Click(); });
  cdtjzxzdj.Click.connect([this] { checks::AddProvisionalSums(app); });
  cdxmslqfjc.Click.connect([this] { checks::CheckQuotaQuantityAndFee(app); });
  cdhsrcwjc.Click.connect([this] { checks::CheckRowStructure(app); });
  // 工具
  cdjsq.Click.connect([this] { cdjsq_Click(); });
  menusxjss.Click.connect([this] { checks::RefreshFormulas(app); });
  fzyssj.Click.connect([this] { sheet::RawDataToClipboard(app); });
  dyyssj.Click.connect([this] { sheet::RawDataToExcel(app); });
  cdfhysmc.Click.connect([this] { checks::RestoreReservedNames(app); });
  xswjlj.Click.connect([this] { xswjlj_Click(); });
  cdlsx.Click.connect([this] { cdlsx_Click(); });
  cdjsxx.Click.connect([this] { cdjsxx_Click(); });
  menuzdyjss.Click.connect([this] { menuzdyjss_Click(); });
  menuzjtz.Click.connect([this] { menuzjtz_Click(); });
  cdxjqjjh.Click.connect([this] { checks::ToggleSectionPrefix(app); });
  asxbh.Click.connect([this] { asxbh_Click(); });
  bgyssz.Click.connect([this] { bgyssz_Click(); });
  // 视图 (工具栏, 状态栏 and 任务窗格 belong to the layout)
  cdxsqbl.Click.connect(later("cdxsqbl.Click"));
  // The tree, filters, table form and file trees.
  WireViewCommands();
  // 帮助
  bzzt.Click.connect([this] { bzzt_Click(); });
  rjzy.Click.connect([this] { rjzy_Click(); });
  yjhcw.Click.connect([this] { yjhcw_Click(); });
  about.Click.connect([this] { about_Click(); });

  Toolbar1.ButtonClick.connect([this](ui::ToolButton& b) { Toolbar1_ButtonClick(b); });
  Toolbar1.ButtonMenuClick.connect([this](ui::ButtonMenu& m) { Toolbar1_ButtonMenuClick(m); });
  Toolbar2.ButtonClick.connect([this](ui::ToolButton& b) { Toolbar2_ButtonClick(b); });
  Toolbar2.ButtonMenuClick.connect([this](ui::ButtonMenu& m) { Toolbar2_ButtonMenuClick(m); });
  TreeView3.NodeClick.connect([this](ui::Node& n) { TreeView3_NodeClick(n); });
  TreeView3.MouseMove.connect(
      [this](int b, int s, double x, double y) { TreeView3_MouseMove(b, s, x, y); });
  StatusBar1.PanelClick.connect([this](ui::Panel& p) { StatusBar1_PanelClick(p); });
  StatusBar1.PanelDblClick.connect([this](ui::Panel& p) { StatusBar1_PanelDblClick(p); });
}

// ---- 文件 ----

void frmzhuct::Menuxjwj_Click(int index) {
  TrapAsked(app, "在新建造价文件时出错，请再试试。", [&] {
    app.pub.NewProjectKind = static_cast<int16_t>(index == 1 ? 1 : index == 3 ? 3 : 88);
    Xjzjxm();
  });
}

void frmzhuct::lcw_Click() {
  auto& p = app.pub;
  std::string chosen;
  ui::Quietly([&] {
    ui::FileDialogOptions o;
    o.filter = kProjectFilter;
    o.defaultExt = "qel";
    o.initialDir = (ProgramFolder() / "项目文件夹").string();
    if (!vb::Trim(p.ProjectFilePath).empty())
      o.fileName = vb::Trim(p.ProjectFilePath);
    else if (!vb::Trim(p.ProjectName).empty())
      o.fileName = vb::Trim(p.ProjectName) + ".qel";
    else if (p.ProjectKind == 1)
      o.fileName = "新预算1.qel";
    else if (p.ProjectKind == 3)
      o.fileName = "新清单1.qel";
    const std::optional<std::string> answer = app.host.SaveFile(o);
    if (!answer) return;
    SavedAsNewFile = 1;
    // Any file of that name is asked about, whatever its extension or case
    // of letters: nothing is overwritten unasked.
    std::error_code ec;
    if (fs::exists(fs::path(*answer), ec)) {
      if (app.host.MsgBox("该文件已经存在，覆盖它？", ui::MsgButtons::YesNo,
                          ui::MsgIcon::Information, "问题提示") != ui::MsgAnswer::Yes)
        return;
      SavedAsNewFile = 0;
    }
    chosen = *answer;
  });
  if (chosen.empty()) return;
  const std::string previous = p.ProjectFilePath;
  bool written = false;
  ui::Trap(app.host, "在另存为文件时出错，请再试试。", [&] {
    p.ProjectFilePath = chosen;
    SaveTargetPath = chosen;
    NewFileSaved = SavedAsNewFile;
    StatusBar1.Panels(1).SetText("保存");
    written = Subbcwjsj();
    StatusBar1.Panels(1).SetText("状态");
  });
  // A copy that was not written leaves the project under its old name.
  if (!written) p.ProjectFilePath = previous;
}

void frmzhuct::szmma_Click() {
  TrapAsked(app, "在启动设置密码窗体时出错，请再试试。", [&] { RequestWindow("frmszkl"); });
}

void frmzhuct::cddyjsz_Click() {
  ui::Quietly([&] { app.host.PrinterSetup(); });
}

// ---- 编辑 ----

void frmzhuct::crx_Click() {
  const RowsChange change(*this);
  // Modified only when a row went in: a refused insertion changes nothing.
  if (Chrh().inserted) app.pub.ProjectModified = 1;
}

void frmzhuct::yjcdbjwb_Click() {
  TrapAsked(app, "在启动编辑文本窗体时出错，请再试试。", [&] {
    app.pub.CurrentRow = vb::CInt16(app.MainSheet().Row());
    RequestWindow("frmbjjd");
  });
}

void frmzhuct::cdcrtsfh_Click() {
  ui::Quietly([&] {
    if (cdcrtsfh.Checked()) {
      RequestWindow("frmcrtsfh", shell::WindowShow::Hide);
      cdcrtsfh.SetChecked(false);
    } else {
      RequestWindow("frmcrtsfh", shell::WindowShow::Modeless);
      cdcrtsfh.SetChecked(true);
    }
  });
}

// ---- 工程 ----

void frmzhuct::cdgczy_Click() {
  ui::Quietly([&] { RequestWindow("frmgczy"); });
}

void frmzhuct::gcbb_Click() {
  ui::Quietly([&] {
    if (app.pub.ProjectKind != 3 && asxbh.Checked()) Subasxbh();
    Gcxmjs();
    RequestWindow("frmdywj");
  });
}

// ---- 定额 ----

void frmzhuct::pcde_Click() {
  ui::Quietly([&] { RequestWindow("frmbcde"); });
}

void frmzhuct::demk_Click() {
  TrapAsked(app, "在打开定额模块及添加时出错，请再试试。", [&] { RequestWindow("frmdkdemk"); });
}

void frmzhuct::bjdemk_Click() {
  ui::Quietly([&] { RequestWindow("frmbjdemk"); });
}

void frmzhuct::dell_Click() {
  ui::Quietly([&] {
    app.pub.AddQuotaMode = 1;
    shell::WindowRequest r;
    r.name = "frmgcxm";
    r.caption = "定额编号名称  浏览";
    r.controls = {
        {"Command1.Enabled", false}, {"Command1.Visible", true}, {"Command2.Visible", false}};
    Windows.Request(std::move(r));
  });
}

void frmzhuct::cddetz_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    app.pub.CurrentRow = vb::CInt16(g.Row());
    if (CellNumber(g, app.pub.CurrentRow, MainSheet::QuotaNo) >= 10000) RequestWindow("frmdetz");
  });
}

void frmzhuct::cdqtfysz_Click() {
  TrapAsked(app, "在设置其他费用时出错，请再试试。", [&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    int row = g.Row();
    if (row <= 0) row = 1;
    if (row >= g.Rows()) return;  // no data row to work on
    p.CurrentRow = vb::CInt16(row);
    auto rowId = [&](int r) { return CellNumber(g, r, MainSheet::RowId); };
    const bool otherCostMark = CellNumber(g, row, MainSheet::BudgetPrice) == 111;
    if (p.ProjectKind == 3) {
      if (p.ProjectSubKind == 88) return;
      const double state = CellNumber(g, row, MainSheet::AdjustState);
      if (state == 8001 || state == 8002 || rowId(row) == 15)
        RequestWindow("frmbxf");
      else if (otherCostMark)
        RequestWindow("frmqtfy");
      else  // a shortcut that does nothing leaves the user trying again
        app.host.MsgBox(kNoOtherCostRow, ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
      return;
    }
    // A budget: a user row belongs to the other costs when the first
    // heading above it is the other-cost part (86) and not a part heading.
    bool underOtherCosts = false;
    for (int r = row - 1; r >= 1; --r) {
      const double id = rowId(r);
      if (id == 86 || id <= 7) {
        underOtherCosts = id == 86;
        break;
      }
    }
    // No preset row has the ID 86: rows added under the items of part three
    // are found as the sheet's double-click finds them.
    bool underPartThree = false;
    for (int r = row - 1; r >= 1 && rowId(row) > 97; --r) {
      const double id = rowId(r);
      if (id == 93 || id <= 12) {
        underPartThree = id == 93;
        break;
      }
    }
    if ((rowId(row) > 80 && underOtherCosts) || underPartThree || otherCostMark)
      RequestWindow("frmqtfy", shell::WindowShow::Modeless);
  });
}

// ---- 取费 ----

void frmzhuct::fljs_Click() {
  TrapAsked(app, "在打开费率计算时出错，请再试试。", [&] { RequestWindow("frmfljs"); });
}

void frmzhuct::fxqf_Click() {
  ui::Quietly([&] { RequestWindow("frmfxqf", shell::WindowShow::Modeless); });
}

// ---- 工具 ----

void frmzhuct::cdjsq_Click() {
  ui::Quietly([&] {
    app.pub.CurrentRow = vb::CInt16(app.MainSheet().Row());
    RequestWindow("frmjsq", shell::WindowShow::Modeless);
  });
}

void frmzhuct::cdlsx_Click() {
  ui::Quietly([&] { RequestWindow("frmbglsx"); });
}

void frmzhuct::cdjsxx_Click() {
  ui::Quietly([&] { shell::ShowCalcInfo(app, app.pub.CalcInfoText); });
}

void frmzhuct::menuzdyjss_Click() {
  ui::Quietly([&] {
    if (app.pub.ProjectKind == 1 || app.pub.ProjectKind == 3) RequestWindow("frmzdyjss");
  });
}

void frmzhuct::menuzjtz_Click() {
  ui::Quietly([&] {
    auto& p = app.pub;
    if (p.ProjectKind != 3 || p.ProjectSubKind == 88) {
      app.host.MsgBox("本文件不是工程量清单，只有工程量清单才能进行调价。", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, "问题提示");
      return;
    }
    Gcxmjs();
    RequestWindow("frmzjtz");
  });
}

void frmzhuct::asxbh_Click() {
  asxbh.SetChecked(!asxbh.Checked());
}

void frmzhuct::bgyssz_Click() {
  ui::Quietly([&] { RequestWindow("frmcolor"); });
}

// ---- 帮助 ----

fs::path frmzhuct::HelpFilePath() const {
  return ProgramFolder() / "help" / "index.html";
}

std::string frmzhuct::HomePageAddress() {
  // Without a page of its own on the web, the help book is the program's home.
  return Settings.GetSetting("qelmo", "Links", "HomePage", HelpFilePath().string());
}

std::string frmzhuct::FeedbackAddress() {
  return Settings.GetSetting("qelmo", "Links", "Feedback", kFeedback);
}

void frmzhuct::bzzt_Click() {
  ui::Quietly([&] {
    const fs::path help = HelpFilePath();
    std::error_code ec;
    if (!fs::is_regular_file(help, ec)) {
      app.host.MsgBox("找不到帮助文件：" + help.string(), ui::MsgButtons::OK,
                      ui::MsgIcon::Information, "信息提示");
      return;
    }
    // The desktop's browser shows the book; without one the person learns
    // where the book is, to open it some other way.
    if (!app.host.OpenDocument(help.string()))
      app.host.MsgBox("找不到浏览器，无法打开帮助文件。\r\n帮助文件在：" + help.string(),
                      ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
  });
}

// Without a browser or a mail program the person still learns where to go,
// as F1 names the help book.
void frmzhuct::rjzy_Click() {
  ui::Quietly([&] {
    const std::string page = HomePageAddress();
    if (!app.host.OpenDocument(page))
      app.host.MsgBox("找不到浏览器，无法打开软件主页。\r\n软件主页在：" + page, ui::MsgButtons::OK,
                      ui::MsgIcon::Information, "信息提示");
  });
}

void frmzhuct::yjhcw_Click() {
  ui::Quietly([&] {
    const std::string address = FeedbackAddress();
    if (!app.host.OpenDocument("mailto:" + address +
                               "?subject=" + MailEncode("对橡岭土地整理问题或建议") +
                               "&body=" + MailEncode("本软件存在以下问题：")))
      app.host.MsgBox("找不到邮件程序，无法写新邮件。\r\n意见或错误请发到：" + address,
                      ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
  });
}

void frmzhuct::about_Click() {
  ui::Quietly([&] { RequestWindow("frmAbout"); });
}
