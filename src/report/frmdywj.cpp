#include "report/frmdywj.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace {

constexpr const char* kProblem = "问题提示";
const std::vector<std::string> kFonts = {"新宋体", "宋体", "仿宋_GB2312", "楷体_GB2312",
                                         "黑体",   "隶书", "幼圆"};
const std::vector<std::string> kBorders = {"无网格线",       "有行底边框线",    "有行头边框线",
                                           "有行边框线",     "只有边框线",      "只有列网格线",
                                           "无列边框线",     "全部网格线",      "边框及行网格线",
                                           "边框及列网格线", "有表头和列网格线"};
const std::vector<std::string> kSizes = {"6", "7", "8", "9", "10", "11", "12", "14"};
const std::vector<std::string> kDates = {"打印当前日期", "打印编制日期", "打印当前日期时间",
                                         "打印编制日期时间", "不打印日期时间"};

bool IsOneOf(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

}  // namespace

frmdywj::frmdywj(App& app) : Form("frmdywj"), app_(app) {
  SetCaption("打印报表");
  SetMinButton(false);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  SetClientSize(9000, 6000);
  Layout();
  Wire();
}

ui::TextBox& frmdywj::Text12(int i) {
  switch (i) {
    case 0:
      return Text12_0;
    case 1:
      return Text12_1;
    case 2:
      return Text12_2;
    case 3:
      return Text12_3;
    case 4:
      return Text12_4;
    case 5:
      return Text12_5;
    default:
      throw std::out_of_range("Control array element '" + std::to_string(i) + "' doesn't exist");
  }
}

void frmdywj::Layout() {
  const char* captions[] = {"报表", "数据",   "纸张",   "字体",  "页边距",
                            "标题", "汇总表", "表头脚", "分析表"};
  for (int i = 0; i < 9; ++i) SSTab1.SetTabCaption(i, captions[i]);
  SSTab1.SetTabsPerRow(5);
  SSTab1.Move(0, 0, 6630, 3360);

  Frame1.SetCaption("选择报表");
  Frame1.Move(120, 760, 6360, 2480);
  lblReport.SetCaption("报表");
  lblReport.Move(160, 330, 480, 260);
  Combo11.Move(660, 290, 5520, 300);
  Combo1.Move(660, 680, 5520, 300);
  Check7.SetCaption("不显示定额号");
  Check8.SetCaption("打印空白清单");
  Check11.SetCaption("计算直接间接费费率");
  for (ui::CheckBox* c : {&Check7, &Check8, &Check11}) c->Move(240, 1100, 2300, 280);
  Check5.SetCaption("不显示工程定额");
  Check17.SetCaption("改为纵向报表");
  Check22.SetCaption("其他格式单价分析表");
  Check20.SetCaption("总额无单价数量");
  Check20.SetToolTipText("单位是总额时，不显示单价和数量");
  for (ui::CheckBox* c : {&Check5, &Check17, &Check22, &Check20}) c->Move(2700, 1440, 2300, 280);
  Check12.SetCaption("保留2位小数");
  Check12.Move(240, 1440, 1700, 280);
  Label3.SetBorderStyle(1);
  Label3.SetAlignment(2);
  Label3.Move(4800, 1980, 1380, 300);
  Label4.SetBorderStyle(1);
  Label4.Move(240, 1980, 1380, 300);
  Label21.SetCaption("结转至");
  Label21.Move(2000, 1980, 600, 260);
  Text8.SetToolTipText("结转至第  页");
  Text8.Move(2640, 1960, 600, 300);

  Label2.SetFontName("宋体");
  Label2.SetFontSize(9.75);
  Label2.SetFontBold(true);
  Label2.SetFontUnderline(true);
  Label2.SetAlignment(2);
  Label2.Move(1215, 700, 4200, 260);
  Label1.SetCaption("第  页共  页");
  Label1.Move(120, 700, 1800, 260);
  Label11.Move(4500, 700, 2000, 260);
  Label11.SetAlignment(1);
  lblItem9.SetCaption("分项");
  lblItem3.SetCaption("分项");
  lblItem8.SetCaption("分项号");
  lblChapters.SetCaption("第100至700章合计");
  for (ui::Frame* f : {&Frame10, &Frame12, &Frame9, &Frame3}) f->Move(120, 940, 5400, 500);
  for (ui::Label* l : {&lblItem9, &lblItem3, &lblItem8}) l->Move(120, 180, 720, 260);
  lblChapters.Move(120, 180, 1800, 260);
  Label16.Move(2000, 180, 3000, 260);
  Combo9.Move(900, 140, 4400, 300);
  Combo3.Move(900, 140, 4400, 300);
  Combo8.Move(900, 140, 4400, 300);
  VSFlexGrid1.Move(80, 960, 6470, 2320);

  fraPaper.SetCaption("纸张");
  fraPaper.Move(240, 800, 3000, 1200);
  Option14.SetCaption("A4（210mm×297mm）");
  Option14.Move(200, 320, 2600, 300);
  Option15.SetCaption("A3（297mm×420mm）");
  Option15.Move(200, 720, 2600, 300);
  fraBorder.SetCaption("表格形式");
  fraBorder.Move(3400, 800, 3000, 1200);
  lblBorder.SetCaption("形式");
  lblBorder.Move(160, 420, 500, 260);
  Combo5.SetStyle(2);
  Combo5.Move(700, 380, 2160, 300);

  fraTitleFont.SetCaption("标题字体");
  fraTitleFont.Move(240, 800, 3000, 1600);
  lblTitleFont.SetCaption("字体");
  lblTitleFont.Move(160, 420, 500, 260);
  Combo4.SetStyle(2);
  Combo4.Move(700, 380, 2160, 300);
  Check1.SetCaption("加粗");
  Check1.Move(700, 840, 900, 280);
  Check2.SetCaption("斜体");
  Check2.Move(1800, 840, 900, 280);
  fraBodyFont.SetCaption("表体字体");
  fraBodyFont.Move(3400, 800, 3000, 1600);
  lblBodySize.SetCaption("字号");
  lblBodySize.Move(160, 420, 500, 260);
  Combo6.Move(700, 380, 2160, 300);
  lblBodyFont.SetCaption("字体");
  lblBodyFont.Move(160, 840, 500, 260);
  Combo7.SetStyle(2);
  Combo7.Move(700, 800, 2160, 300);

  fraMargins.SetCaption("页边距（缇）");
  fraMargins.SetToolTipText("1厘米＝567缇");
  fraMargins.Move(240, 800, 6100, 2000);
  struct MarginRow {
    ui::Label* label;
    const char* caption;
    ui::TextBox* box;
    int left, top;
  };
  for (const MarginRow& m : {MarginRow{&lblTop, "上边", &Text3, 200, 400},
                             MarginRow{&lblBottom, "下边", &Text4, 200, 900},
                             MarginRow{&lblLeft, "左边", &Text5, 3100, 400},
                             MarginRow{&lblRight, "右边", &Text6, 3100, 900}}) {
    m.label->SetCaption(m.caption);
    m.label->Move(m.left, m.top + 40, 500, 260);
    m.box->Move(m.left + 600, m.top, 1400, 300);
  }
  Text4.SetEnabled(false);
  Text6.SetEnabled(false);
  UpDown1.Move(2000, 400, 255, 300);
  UpDown2.Move(4900, 400, 255, 300);
  for (ui::UpDown* u : {&UpDown1, &UpDown2}) {
    u->SetIncrement(10);
    u->SetRange(200, 1640);
  }
  lblMarginNote.SetCaption("页边距单位：1厘米＝567缇");
  lblMarginNote.Move(200, 1500, 4000, 260);

  fraTitle.SetCaption("标题");
  fraTitle.Move(240, 800, 6100, 1100);
  lblTitle.SetCaption("名称");
  lblTitle.Move(160, 340, 500, 260);
  Text7.SetToolTipText("可修改");
  Text7.Move(700, 300, 5200, 300);
  lblTitle2.SetCaption("名称");
  lblTitle2.Move(160, 700, 500, 260);
  Text11.Move(700, 660, 5200, 300);
  fraMisc.SetCaption("杂项");
  fraMisc.Move(240, 1960, 6100, 1300);
  lblDate.SetCaption("时间");
  lblDate.Move(160, 340, 500, 260);
  Combo10.SetStyle(2);
  Combo10.Move(700, 300, 2400, 300);
  Check4.SetCaption("截除03表过长的项目名称");
  Check4.Move(3300, 300, 2700, 280);
  Check19.SetCaption("格式化数据");
  Check19.Move(160, 760, 1500, 280);
  Check3.SetCaption("表头阴影");
  Check3.Move(1800, 760, 1300, 280);
  Check21.SetCaption("表头加粗");
  Check21.Move(3300, 760, 1300, 280);

  fraHeader.SetCaption("表头");
  fraHeader.Move(240, 760, 6100, 1500);
  const char* corners[] = {"左上", "左下", "右下"};
  ui::Label* cornerLabels[] = {&lblUpperLeft, &lblLowerLeft, &lblLowerRight};
  for (int row = 0; row < 3; ++row) {
    cornerLabels[row]->SetCaption(corners[row]);
    cornerLabels[row]->Move(160, 300 + row * 380, 500, 260);
    Text12(2 * row).Move(700, 260 + row * 380, 1800, 300);
    Text12(2 * row + 1).Move(2560, 260 + row * 380, 2300, 300);
  }
  Check16.SetCaption("有页号");
  Check16.Move(4960, 260, 1000, 280);
  fraFooter.SetCaption("表脚");
  fraFooter.Move(240, 2300, 6100, 1000);
  lblFooterNames.SetCaption("名称");
  lblFooterNames.Move(160, 300, 500, 260);
  Text9.Move(700, 260, 2400, 300);
  Text10.Move(3160, 260, 2800, 300);
  Check15.SetCaption("有页脚");
  Check15.Move(700, 640, 1200, 280);
  Check14.SetCaption("格式二");
  Check14.Move(2000, 640, 1200, 280);

  Frame18.SetCaption("选择分析表");
  Frame18.Move(240, 760, 6100, 2500);
  List1.SetStyle(1);
  List1.Move(160, 300, 5000, 2050);
  Command10.SetToolTipText("仅打印选择的单价分析表");
  Command10.SetCaption("√");
  Command10.Move(5300, 300, 600, 450);
  Label35.Move(5300, 900, 700, 260);

  Command2.SetCaption("打印");
  Command5.SetCaption("打印本页");
  Command3.SetCaption("预览");
  Command4.SetCaption("到剪切板");
  Command6.SetCaption("到Excel");
  Command6.SetToolTipText("打印格式需另行设置");
  Command9.SetCaption("单价×系数");
  Command1.SetCaption("关闭");
  for (ui::CommandButton* b :
       {&Command2, &Command5, &Command3, &Command4, &Command6, &Command9, &Command1})
    b->Move(0, 3465, 1155, 375);
}

void frmdywj::Wire() {
  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Combo11.Click.connect([this] { Combo11_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Check3.Click.connect([this] { Check3_Click(); });
  Check5.Click.connect([this] { Check5_Click(); });
  Check7.Click.connect([this] { Check7_Click(); });
  Check8.Click.connect([this] { Check8_Click(); });
  Check11.Click.connect([this] { Check11_Click(); });
  Check12.Click.connect([this] { Check12_Click(); });
  Check14.Click.connect([this] { Check14_Click(); });
  Check17.Click.connect([this] { Check17_Click(); });
  Check22.Click.connect([this] { Check22_Click(); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Combo6.Click.connect([this] { Combo6_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command6.Click.connect([this] { Command6_Click(); });
  Command9.Click.connect([this] { Command9_Click(); });
  Combo9.Change.connect([this] { Combo9_Change(); });
  Combo9.Click.connect([this] { Combo9_Change(); });
  Combo3.Change.connect([this] { Combo3_Change(); });
  Combo3.Click.connect([this] { Combo3_Change(); });
  // 附07's item change belongs to its builder.
  Combo8.Change.connect([this] { Combo8_Change(); });
  Combo8.Click.connect([this] { Combo8_Change(); });
  Command10.Click.connect([this] { Command10_Click(); });
  Option14.Click.connect([this] { Option14_Click(); });
  Option15.Click.connect([this] { Option15_Click(); });
  Text3.LostFocus.connect([this] { Text3_Rule(); });
  Text5.LostFocus.connect([this] { Text5_Rule(); });
  UpDown1.Change.connect([this] { UpDown1_Change(); });
  UpDown2.Change.connect([this] { UpDown2_Change(); });
  ui::Grid& g = VSFlexGrid1.grid;
  g.AfterRowColChange.connect([this](int, int, int, int) { VSFlexGrid1_AfterRowColChange(); });
  g.Click.connect([this] { VSFlexGrid1_Click(); });
  g.AfterEdit.connect([this](int, int) { VSFlexGrid1_AfterEdit(); });
  g.MouseUp.connect([this](int, int, double, double) {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    GetSelection2(r1, c1, r2, c2);
  });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
}

// ---- captions and slots ----

void frmdywj::WritePageCaptions(int sheet, int count) {
  // A report always has at least one sheet to preview and print.
  if (count < 1) count = 1;
  app_.pub.ReportPaging[1] = static_cast<int16_t>(count);
  Label1.SetCaption("第 " + std::to_string(sheet) + "页  共 " + std::to_string(count) + "页");
  Label3.SetCaption("共 " + std::to_string(count) + " 页");
}

bool frmdywj::RunBuilder(const std::string& name) {
  if (name.empty()) return reportBuilt_ = true;
  // A report writes thousands of cells and list entries: the views catch up once.
  const ui::ViewBatch batch(app_.host);
  // A new build's rows come from no hiding.
  Kept<RowsKeptFrom>() = {};
  if (const auto* b = app_.ReportProcs().FindBuilder(name)) {
    reportBuilt_ = false;
    reportBuilt_ = (*b)(*this);
    return reportBuilt_;
  }
  // Not built yet: the request is recorded and the table stays empty.
  app_.ReportProcs().Record("frmdywj." + name);
  report::ResetReportTable(*this);
  ui::Grid& g = VSFlexGrid1.grid;
  g.SetCols(2);
  g.SetRows(2);
  const report::ReportEntry* e = report::FindReport(app_.pub.CurrentReportId);
  const std::string title = e ? e->title : std::string();
  Label2.SetCaption(title);
  Text7.SetText(title);
  app_.pub.ReportPaging[0] = 1;
  WritePageCaptions(1, 1);
  return reportBuilt_ = true;
}

bool frmdywj::RunProcedure(const std::string& name) {
  if (const auto* b = app_.ReportProcs().FindBuilder(name)) return (*b)(*this);
  app_.ReportProcs().Record("frmdywj." + name);
  return true;
}

void frmdywj::b1ydbh() {
  const int id = app_.pub.CurrentReportId;
  if (id == 21 || (id == 22 && vb::Trim(Combo1.Text()) == "3   变体工程项目总价表"))
    RunProcedure("b1ydbh");
}

std::string frmdywj::QuotaListEntry(const ui::Grid& sheet, int row) {
  return sheet.TextMatrix(row, MainSheet::QuotaNo) + " " +
         vb::Trim(sheet.TextMatrix(row, MainSheet::Name)) + "  /" +
         sheet.TextMatrix(row, MainSheet::RowId);
}

ui::ComboBox* frmdywj::ItemList() {
  const report::ReportEntry* e = report::FindReport(app_.pub.CurrentReportId);
  switch (e ? e->items : report::ItemList::None) {
    case report::ItemList::Combo9:
      return &Combo9;
    case report::ItemList::Combo3:
      return &Combo3;
    case report::ItemList::Combo8:
      return &Combo8;
    case report::ItemList::None:
      break;
  }
  return nullptr;
}

// ---- load, dispatcher, close ----

void frmdywj::Form_Load() {
  ModPubVar& p = app_.pub;
  ui::Trap(
      app_.host, "在启动打印报表窗体(可能是计算08表页数)时出错，请再试试。", kProblem,
      ui::MsgIcon::Information, [&] {
        Command3.SetVisible(true);
        Command5.SetVisible(false);
        Command9.SetVisible(false);
        Text7.SetText("");
        for (ui::Label* l : {&Label1, &Label2, &Label3, &Label4, &Label16}) l->SetCaption("");
        SSTab1.SetTab(0);
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &Label11, &Frame3, &Frame9, &Frame10, &Frame12, &Text8, &Label21, &Check8,
                 &Check11, &Check12, &Check17, &Check20, &Check22, &Combo1, &Label4})
          c->SetVisible(false);
        Combo1.Clear();
        Text11.SetText("");
        Text11.SetLocked(true);
        for (int i = 0; i < 6; ++i) Text12(i).SetText("");
        Check7.SetValue(1);
        Check16.SetValue(1);
        Check15.SetValue(1);
        Check14.SetValue(1);

        Combo4.Clear();
        Combo7.Clear();
        for (const std::string& f : kFonts) {
          Combo4.AddItem(f);
          Combo7.AddItem(f);
        }
        Combo4.SetText("黑体");
        Option14.SetValue(true);
        Option14_Click();
        Combo5.Clear();
        for (const std::string& b : kBorders) Combo5.AddItem(b);
        Combo5.SetText("全部网格线");
        Combo6.Clear();
        for (const std::string& s : kSizes) Combo6.AddItem(s);
        Combo6.SetText(Option15.Value() ? "10" : "7");
        Combo7.SetText("新宋体");
        Combo10.Clear();
        for (const std::string& d : kDates) Combo10.AddItem(d);
        Combo10.SetText("打印当前日期");

        SSTab1.SetTabVisible(6, false);
        Combo11.Clear();
        for (const std::string& t : report::ReportList(p.ProjectKind)) Combo11.AddItem(t);

        Check4.SetValue(p.ReportCutLongNames == 1 ? 1 : 0);
        Check19.SetValue(p.ReportFormatNumbers == 1 ? 1 : 0);
        Check3.SetValue(p.ReportHeaderShading == 1 ? 1 : 0);
        Check21.SetValue(p.ReportHeaderBold == 1 ? 1 : 0);

        Combo11.SetText(p.ProjectKind == 3 ? "附02  工程项目总价表" : "03表  建筑安装工程费计算表");
        Combo11_Click();

        FillAnalysisTables();
        Subbtmcsz();
        SSTab1.SetTabVisible(8, IsOneOf(p.CurrentReportId, {27, 28, 41, 42, 43}));
        KeysToReportList();
      });
}

// The report list keeps the keyboard, so that the arrow keys walk the
// reports, whatever box the chosen report shows beside it.
void frmdywj::KeysToReportList() {
  if (Combo11.CanFocus()) Combo11.SetFocus();
}

void frmdywj::FillAnalysisTables() {
  List1.Clear();
  const ui::Grid& s = app_.Frmzhuct().VSFlexGrid1.grid;
  const int last = s.Rows() - 2;
  auto filled = [&](int r, int c) { return !vb::Trim(s.TextView(r, c)).empty(); };
  auto nextFilled = [&](int from, int upTo) {
    for (int r = from + 1; r <= last; ++r)
      for (int c = 0; c <= upTo; ++c)
        if (filled(r, c)) return r;
    return last;
  };
  for (int r = 1; r <= last; ++r) {
    if (vb::Trim(s.TextView(r, 10)) == "DJ") {
      // The rows below a unit-price-times-quantity row are not computed.
      if (filled(r, 0)) r = nextFilled(r, 0);
      if (r <= last && filled(r, 1)) r = nextFilled(r, 1);
      if (r <= last && filled(r, 2)) r = nextFilled(r, 2);
    }
    if (r + 1 >= s.Rows()) break;
    if (vb::Val(s.TextView(r, 4)) < 10000 && vb::Val(s.TextView(r + 1, 4)) >= 10000 &&
        vb::Trim(s.TextView(r, 10)) != "DJ") {
      List1.AddItem(report::ItemEntryText(s, r));
      List1.SetSelected(List1.NewIndex(), true);
    }
  }
}

void frmdywj::Combo11_Click() {
  ModPubVar& p = app_.pub;
  ui::Trap(app_.host, "在选择需打印的表格时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             p.CurrentReportId = report::kNoReport;
             Check5.SetVisible(false);
             Check5.SetValue(0);
             for (ui::Control* c : std::initializer_list<ui::Control*>{
                      &Check7, &Check8, &Check11, &Check12, &Check17, &Check20, &Check22, &Combo1})
               c->SetVisible(false);
             SSTab1.SetTabVisible(6, false);
             SetCaption("打印报表      " + Combo11.Text());

             const int id = report::ReportIdOfTitle(Combo11.Text());
             const report::ReportEntry* e = report::FindReport(id);
             if (e) {
               auto variant = [&](const char* text) {
                 Combo1.SetVisible(true);
                 Combo1.Clear();
                 Combo1.AddItem(text);
                 Combo1.SetText(Combo1.List(0));
               };
               switch (id) {
                 case 3:
                 case 31:
                   Check5.SetVisible(true);
                   Check7.SetVisible(true);
                   Check7.SetEnabled(true);
                   break;
                 case 12:
                   variant("0   默认建安工程单价表");
                   break;
                 case 21:
                   // Under 打印空白清单, beside 总额无单价数量: beside Check11 it
                   // would lie over 总额无单价数量.
                   Check12.SetVisible(true);
                   Check12.SetLeft(Check11.Left());
                   Check8.SetVisible(true);
                   Check20.SetVisible(true);
                   variant("0   默认工程量清单");
                   break;
                 case 22:
                   Check12.SetVisible(true);
                   Check12.SetLeft(Check11.Left());
                   variant("0   默认工程项目总价表");
                   break;
                 case 25:
                   variant("0   默认格式");
                   Check5.SetVisible(true);
                   Check5.SetValue(0);
                   break;
                 case 26:
                   Check5.SetVisible(true);
                   break;
                 case 28:
                 case 41:
                   Check11.SetVisible(true);
                   break;
                 case 32:
                   Check17.SetVisible(true);
                   break;
                 case 42:
                   variant("0   默认单价分析表");
                   Check11.SetVisible(true);
                   break;
                 case 43:
                   Check11.SetVisible(true);
                   Check22.SetVisible(true);
                   break;
                 case 60:
                   variant("0   默认封面");
                   break;
                 default:
                   break;
               }
               p.CurrentReportId = static_cast<int16_t>(id);
               // A report starts on its first sheet, whatever sheet the one
               // before it was left on.
               p.ReportPaging[0] = 1;
               const int rebuilds = itemRebuilds_;
               const bool built = RunBuilder(e->builder);
               // A preparer that built no item leaves its own outcome as the item's.
               if (e->items != report::ItemList::None && itemRebuilds_ == rebuilds)
                 itemBuilt_ = built;
               PaperStep();
             }
             Text11.SetText("");
             Text11.SetLocked(true);
             Subbtmcsz();
             Label35.SetCaption("");
             SSTab1.SetTabVisible(8, IsOneOf(p.CurrentReportId, {27, 28, 41, 42, 43}));
             if (IsOneOf(p.CurrentReportId, {12, 21, 22, 25, 42, 60})) {
               Combo1.Clear();
               for (const std::string& v : report::ReportVariantList(p.CurrentReportId))
                 Combo1.AddItem(v);
               if (Combo1.ListCount() > 0) Combo1.SetText(Combo1.List(0));
             }
             KeysToReportList();
           });
}

void frmdywj::PaperStep() {
  const report::ReportEntry* e = report::FindReport(app_.pub.CurrentReportId);
  if (!e) return;
  using P = report::PaperStep;
  switch (e->paper) {
    case P::Chosen:
      Option14.SetEnabled(true);
      Option15.SetEnabled(true);
      ApplyPaper(Option15.Value());
      break;
    case P::A4Fixed:
    case P::A4FixedMargins14: {
      if (!Option14.Value()) Option14.SetValue(true);  // its handler applies the A4 defaults
      Option14.SetEnabled(false);
      Option15.SetEnabled(false);
      const bool of14 = e->paper == P::A4FixedMargins14;
      SetTopMargin(of14 ? "900" : "1100");
      Text4.SetText("100");
      SetLeftMargin(of14 ? "850" : "1000");
      Text6.SetText(of14 ? "850" : "740");
      break;
    }
    case P::Kept:
      break;
  }
}

void frmdywj::Command1_Click() {
  ModPubVar& p = app_.pub;
  p.ReportCutLongNames = Check4.Value() == 1 ? 1 : 0;
  p.ReportFormatNumbers = Check19.Value() == 1 ? 1 : 0;
  p.ReportHeaderShading = Check3.Value() == 1 ? 1 : 0;
  p.ReportHeaderBold = Check21.Value() == 1 ? 1 : 0;
  if (host()) host()->Unload(*this);
}

void frmdywj::Form_KeyPress(int& keyAscii) {
  if (keyAscii == 27 && host()) {
    keyAscii = 0;
    host()->Unload(*this);
  }
}

void frmdywj::Form_Resize() {
  ui::Trap(app_.host, "在窗体尺寸转换时出错，请再试试。", kProblem, ui::MsgIcon::Information, [&] {
    const int w = ScaleWidth(), h = ScaleHeight();
    if (h - 900 > 0) SSTab1.SetHeight(h - 900);
    if (w - 150 > 0) SSTab1.SetWidth(w - 150);
    const int tabH = SSTab1.Height(), tabW = SSTab1.Width();
    const int id = app_.pub.CurrentReportId;
    int tableH = tabH - 1040;
    if (IsOneOf(id, {12, 21, 23, 27, 28, 41, 42, 43, 52})) tableH = tabH - 1540;
    if (tableH > 0) VSFlexGrid1.SetHeight(tableH);
    if (tabW - 160 > 0) VSFlexGrid1.SetWidth(tabW - 160);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Label2, &Frame3, &Frame9, &Frame10, &Frame12})
      if (tabW / 2 - c->Width() / 2 > 0) c->SetLeft(tabW / 2 - c->Width() / 2);
    for (ui::CommandButton* b :
         {&Command2, &Command3, &Command4, &Command6, &Command9, &Command5, &Command1})
      if (h - 795 > 0) b->SetTop(h - 795);
    Command2.SetLeft(0);
    Command3.SetLeft(Command2.Left() + Command2.Width() - 15);
    Command4.SetLeft(2280);
    Command6.SetLeft(Command4.Left() + Command4.Width() - 15);
    Command9.SetLeft(Command6.Left() + Command6.Width() - 15);
    Command5.SetLeft(Command2.Left());
    const int closeLeft = w - Command1.Width() - 135;
    Command1.SetLeft(closeLeft > 0 ? closeLeft : 6360);
    if (tabW - Label11.Width() - 100 > 0) Label11.SetLeft(tabW - Label11.Width() - 100);
  });
}
