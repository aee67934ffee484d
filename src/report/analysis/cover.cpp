// 附30 封面: the cover page in five formats, its nine lines composed from the
// project's properties and totals, each printed as a paragraph of its own.

#include <array>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/capitals.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/sheet_outline.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/summary_figures.h"

namespace report::tables {

namespace {

using Lines = std::array<std::string, 10>;  // lines 1 to 9

std::string Breaks(int k) {
  std::string s;
  for (int i = 0; i < k; ++i) s += "\r\n";
  return s;
}

// The compile date without its time; a date that has no time is printed
// whole. Empty when no compile date is set.
std::string CompileDay(const std::string& compileDate) {
  const std::string t = vb::Trim(compileDate);
  return vb::Replace(t.substr(0, t.find(' ')), " ", "");
}

// Stage words of the book title (format 0) and of formats 1 and 2; empty
// for a stage the cover does not name.
std::pair<std::string, std::string> Stage(const ModPubVar& p) {
  if (p.ProjectKind == 3) return {"土地整理项目标底书", "工程量清单"};
  const std::string t = vb::Trim(p.InvestmentType);
  if (t.empty() || t == "预算项目") return {"土地整理项目预算书", "施工图设计预算"};
  if (t == "概算项目") return {"土地整理项目概算书", "初步设计概算"};
  if (t == "可行性研究估算") return {"土地整理项目估算书", "可行性研究估算"};
  return {};
}

std::string Wan(double x) {
  return vb::Replace(vb::Format(x / 10000, "##0.0000"), " ", "");
}

// The tender price of a bill of quantities; a budget's 总投资 in whole yuan.
std::string CoverAmount(App& app) {
  const ui::Grid& g = app.MainSheet();
  const int last = g.Rows() - 1;
  // A free table has no 投标价 row: its total is that of the rows under no
  // other, its items, as 附01 sums them.
  if (app.pub.ProjectKind == 3 && app.pub.ProjectSubKind == 88) {
    const std::vector<calc::OutlineRow> outline = calc::ReadOutline(g, true);
    double total = 0;
    for (int r = 1; r < static_cast<int>(outline.size()); ++r) {
      const calc::OutlineRow& o = outline[static_cast<size_t>(r)];
      if (o.parent == 0 && (o.level() || (o.kind == calc::OutlineRow::Leaf && !o.quota)))
        total += vb::Val(g.TextView(r, MainSheet::Amount));
    }
    return vb::CStr(RoundYuan(total));
  }
  if (app.pub.ProjectKind == 3)
    return vb::CStr(vb::Int(vb::Val(g.TextView(last, MainSheet::BudgetPrice))));
  return vb::CStr(RoundYuan(vb::Val(g.TextView(last, MainSheet::Amount))));
}

// The parts in whole yuan as 2表 prints them: they add up to the cost.
std::string Breakdown(const ui::Grid& g, const std::vector<double>& yuan) {
  std::array<double, 5> sums{};
  for (int r = 1; r < g.Rows() - 1 && static_cast<size_t>(r) < yuan.size(); ++r) {
    const int id = vb::ToIntegerOr<int>(vb::Val(g.TextView(r, MainSheet::RowId)), 0);
    const double amount = yuan[static_cast<size_t>(r)];
    if (id >= 82 && id <= 85) sums[0] += amount;
    if (id >= 88 && id <= 90) sums[1] += amount;
    if (id >= 93 && id <= 97) sums[2] += amount;
    if (id == 21 || id == 22) sums[3] += amount;
    if (id == 23) sums[4] += amount;
  }
  const char* labels[] = {
      "              土地开发整理工程：        ", "              设备：                    ",
      "              其他费用：                ", "              预留费用：                ",
      "              建设期贷款利息：          "};
  std::string line;
  for (size_t i = 0; i < 5; ++i) line += (i ? Breaks(2) : "") + labels[i] + Wan(sums[i]) + "万元";
  return line + Breaks(1);
}

Lines CoverLines(frmdywj& w, int format, bool& tallRow6) {
  App& app = w.app();
  const ModPubVar& p = app.pub;
  const std::string today = vb::DateText(app.host.Now());
  const auto [book, stage] = Stage(p);
  Lines l;
  switch (format) {
    case 0: {
      l[1] = book;
      l[2] = "        建设单位：" + p.OwnerName;
      l[3] = "        工程名称：" + p.ProjectName;
      l[4] = "        结构类型：" + p.WorksType;
      l[5] = "        建筑面积：" + vb::CStr(p.ProjectScale);
      l[6] = "        工程造价：" + CoverAmount(app) + "元";
      if (w.Combo10.Text() != "打印编制日期")
        l[7] = "        编制日期：" + today;
      else if (!CompileDay(p.CompileDate).empty())
        l[7] = "        编制日期：" + CompileDay(p.CompileDate);
      l[8] = "主管：      审核：      编制：";
      l[9] = "**" + p.CompilingUnit + "**";
      break;
    }
    case 1:
      l[1] = book.empty() ? "" : vb::Trim(p.ProjectName) + stage;
      l[2] = "（" + p.CompileScope + "）";
      l[3] = "第一册  共一册";
      l[7] = "编制人：" + p.CompiledBy;
      l[8] = "复核人：" + p.ReviewedBy;
      l[9] = p.CompilingUnit;
      break;
    case 2:
      if (p.ProjectKind == 3) {
        l[1] = p.ProjectName;
        l[2] = "（" + p.CompileScope + "）";
        const char* chars[] = {"工", "程", "量", "清", "单"};
        for (int i = 0; i < 5; ++i) l[static_cast<size_t>(4 + i)] = chars[i];
        l[9] = p.CompilingUnit;
        break;
      }
      l[1] = book.empty() ? "" : vb::Trim(p.ProjectName) + "\r\n" + stage;
      l[2] = "（" + p.CompileScope + "）";
      l[3] = "第一册  共一册";
      {
        const std::vector<double> yuan = SummaryYuan(app);
        l[4] = Breaks(3) + "            土地整理造价：              " +
               Wan(yuan.empty() ? 0 : yuan.back()) + "万元";
        l[6] = Breakdown(app.MainSheet(), yuan);
      }
      l[5] = "            其中：";
      l[7] = "编制人：" + p.CompiledBy;
      l[8] = "复核人：" + p.ReviewedBy;
      l[9] = p.CompilingUnit;
      tallRow6 = true;
      break;
    case 3:
      l[1] = vb::Trim(p.ProjectName);
      l[3] = "工程量清单报价表";
      l[5] = "        投  标  人：";
      l[6] = "        法定代表人：";
      l[7] = "        造价工程师";
      l[8] = "        及注册证号：";
      l[9] = "        编制日期：" + today;
      break;
    case 4: {
      const std::string t = CoverAmount(app);
      l[1] = "投  标  总  价";
      l[2] = "        建设单位：" + p.OwnerName;
      l[3] = "        工程名称：" + p.ProjectName;
      l[4] = "投标总价（小写）：" + t + "元";
      l[5] = "        （大写）：" + modpubvar::AmountToChineseCapitals(app, t + ".00");
      l[7] = "      投  标  人：";
      l[8] = "      法定代表人：";
      l[9] = "     编 制 日 期：" + today;
      break;
    }
    default:
      break;
  }
  return l;
}

int Format(const frmdywj& w) {
  const double f = vb::Val(w.Combo1.Text());
  return f == vb::Int(f) && f >= 0 && f <= 4 ? vb::ToIntegerOr<int>(f, -1) : -1;
}

bool xd60bg(frmdywj& w) {
  WriteTitle(w, "封  面", "封  面");
  ResetReportTable(w);
  return TrapBuilder(w, "在显示附表30时出错，请点击计算按钮后再预览或打印。", "信息提示", [&] {
    bool tallRow6 = false;
    const Lines lines = CoverLines(w, Format(w), tallRow6);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(
        g, {.rows = 10, .cols = 2, .widths = {850, 5000}, .headerHeights = {600}, .merge = false});
    g.SetRowTexts(0, {"序号", "打印内容"});
    for (int r = 1; r <= 9; ++r)
      g.SetRowTexts(r, {std::to_string(r), lines[static_cast<size_t>(r)]});
    if (tallRow6) g.SetRowHeight(6, 1500);
    AlignColumns(g, -1, 1);
    WriteSheetCount(w, 1);
  });
}

// ---- layout ----

class CoverPage {
 public:
  CoverPage(frmdyyl& v, bool a3) : v_(v), d_(v.vp.doc), a3_(a3) {}
  void Size(double a4, double a3) { d_.SetFontSize(a3_ ? a3 : a4); }
  void Align(int code) { d_.SetAlign(code); }
  // before breaks, the line, after breaks
  void Line(int before, int r, int after, const std::string& lead = "") {
    d_.Write(Breaks(before) + lead + Text(r) + Breaks(after));
  }
  std::string Text(int r) const {
    const ui::Grid& g = v_.Report().VSFlexGrid1.grid;
    return r < g.Rows() && g.Cols() > 1 ? g.TextMatrix(r, 1) : std::string();
  }
  bool A3() const { return a3_; }
  print::PrintDocument& Doc() { return d_; }

 private:
  frmdyyl& v_;
  print::PrintDocument& d_;
  bool a3_;
};

void DatePara(CoverPage& page, frmdywj& w) {
  App& app = w.app();
  const std::string opt = w.Combo10.Text();
  const double now = app.host.Now();
  const std::string day = CompileDay(app.pub.CompileDate);
  if (opt == "打印当前日期") page.Doc().Write("\r\n" + vb::DateText(now));
  if (opt == "打印编制日期" && !day.empty()) page.Doc().Write("\r\n" + day);
  if (opt == "打印当前日期时间")
    page.Doc().Write("\r\n" + vb::DateText(now) + "  " + vb::TimeText(now));
  if (opt == "打印编制日期时间") page.Doc().Write("\r\n" + app.pub.CompileDate);
  if (opt == "不打印日期时间") page.Doc().Write("");
}

void Format0(CoverPage& p, int rows) {
  p.Size(28, 34);
  p.Doc().SetUnderline(true);
  p.Line(2, 1, 2);
  p.Doc().SetUnderline(false);
  p.Size(16, 22);
  p.Align(6);
  for (int r = 2; r <= rows - 3; ++r) p.Line(3, r, 0);
  p.Align(7);
  for (int r = rows - 2; r <= rows - 1; ++r) p.Line(4, r, 0);
}

void Format1(CoverPage& p, frmdywj& w) {
  p.Size(26, 32);
  p.Line(2, 1, 1);
  p.Size(22, 28);
  p.Line(1, 2, 1);
  p.Size(18, 24);
  p.Line(1, 3, 1);
  p.Size(22, 28);
  p.Line(1, 4, p.A3() ? 4 : 2);
  p.Align(6);
  for (int r : {7, 8}) p.Line(1, r, 1, std::string(28, ' '));
  p.Align(7);
  p.Line(1, 9, 1);
  DatePara(p, w);
}

void Format2(CoverPage& p, frmdywj& w) {
  p.Size(26, 32);
  p.Line(2, 1, 1);
  p.Size(22, 28);
  p.Line(1, 2, 1);
  if (w.app().pub.ProjectKind == 3) {
    p.Size(48, 52);
    p.Line(2, 4, 0);
    for (int r : {5, 6, 7}) p.Line(1, r, 0);
    p.Line(1, 8, 2);
    p.Size(22, 28);
    p.Line(0, 9, 1);
  } else {
    p.Size(16, 22);
    p.Line(1, 3, 1);
    p.Align(6);
    p.Size(16, 22);
    p.Line(1, 4, p.A3() ? 3 : 1);
    for (int r : {5, 6}) p.Line(1, r, 1);
    p.Size(18, 24);
    for (int r : {7, 8}) p.Line(1, r, 1, std::string(17, ' '));
    p.Align(7);
    p.Line(1, 9, 1);
  }
  DatePara(p, w);
}

void Format3(CoverPage& p) {
  p.Size(30, 36);
  p.Line(2, 1, 2);
  p.Line(0, 2, 0);
  p.Line(1, 3, 1);
  p.Align(6);
  p.Size(20, 26);
  p.Doc().Write(Breaks(6));
  for (int r : {4, 5, 6}) p.Line(1, r, 1);
  p.Line(1, 7, 0);
  p.Line(1, 8, 1);
  p.Line(1, 9, 0);
}

void Format4(CoverPage& p) {
  p.Size(40, 46);
  p.Line(1, 1, 2);
  p.Align(6);
  p.Size(20, 26);
  for (int r = 2; r <= 6; ++r) p.Line(1, r, 1);
  p.Doc().Write(Breaks(4));
  for (int r : {7, 8}) p.Line(1, r, 1);
  p.Line(1, 9, 0);
}

bool ylbg60(frmdyyl& v) {
  frmdywj& w = v.Report();
  return ui::Trap(
      w.app().host, "预览附表30时发生错误,请稍后试试", "问题提示", ui::MsgIcon::Information, [&] {
        const int format = Format(w);
        print::PrintDocument& d = v.vp.doc;
        d.Clear();
        d.orientation = format == 1 ? print::Orientation::Landscape : print::Orientation::Portrait;
        v.Text1.SetText(std::to_string(w.app().pub.ReportPaging[0]));
        d.StartDoc();
        d.SetFontName(w.Combo4.Text());
        d.SetAlign(7);
        CoverPage page(v, w.Option15.Value() && !w.Option14.Value());
        if (format == 0) Format0(page, w.VSFlexGrid1.grid.Rows());
        if (format == 1) Format1(page, w);
        if (format == 2) Format2(page, w);
        if (format == 3) Format3(page);
        if (format == 4) Format4(page);
        d.EndDoc();
      });
}

}  // namespace

void RegisterCover(ReportProcedures& procs) {
  procs.SetBuilder("xd60bg", xd60bg);
  procs.SetLayout("ylbg60", ylbg60);
}

}  // namespace report::tables
