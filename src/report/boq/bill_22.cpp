#include "report/boq/bill_22.h"

#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/sheet_outline.h"
#include "report/boq/bill_21.h"
#include "report/boq/bill_layout_frame.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace report::bill {

namespace {

constexpr const char* kFailed = "工程项目总价表有问题，请您检查后再试";
constexpr int kTotalRow = 24;  // the total's row while the chapters leave room above it

using Line = std::array<std::string, 4>;

double Rounded(double x, bool cents) {
  return cents ? Round2(x) : RoundYuan(x);
}
std::string Text(double x) {
  return calc::NumberText(x);
}

// The sheet row with that identifier; 0 when there is none.
int RowOfId(const ui::Grid& sheet, int id) {
  for (int r = sheet.Rows() - 1; r >= 1; --r)
    if (vb::Val(sheet.TextView(r, MainSheet::RowId)) == id) return r;
  return 0;
}
std::string NameOfId(const ui::Grid& sheet, int id) {
  const int r = RowOfId(sheet, id);
  return r ? vb::Trim(sheet.TextView(r, MainSheet::Name)) : "";
}
double AmountOfId(const ui::Grid& sheet, int id) {
  const int r = RowOfId(sheet, id);
  return r ? vb::Val(sheet.TextView(r, MainSheet::Amount)) : 0;
}

// The lines before the first chapter (a free table's items: it has no
// chapters), one for each item or heading under no other as the sheet rolls
// them up, with what 附01 prices under it.
std::vector<Line> LeadingLines(const App& app, const BillFigures& bill, bool cents, double& total) {
  const ui::Grid& sheet = const_cast<App&>(app).MainSheet();
  const std::vector<calc::OutlineRow> outline = calc::ReadOutline(sheet, true);
  struct Group {
    int row;
    double amount;
  };
  std::vector<Group> groups;
  for (size_t r = 1; r < bill.lines.size() && r <= bill.sources.size(); ++r) {
    const BillLine& l = bill.lines[r];
    if (IsChapterLine(l)) break;
    int top = bill.sources[r - 1];
    if (top <= 0 || static_cast<size_t>(top) >= outline.size()) continue;
    while (outline[static_cast<size_t>(top)].parent > 0)
      top = outline[static_cast<size_t>(top)].parent;
    const calc::OutlineRow::Kind kind = outline[static_cast<size_t>(top)].kind;
    if (kind != calc::OutlineRow::Level && kind != calc::OutlineRow::Leaf) continue;
    if (groups.empty() || groups.back().row != top) groups.push_back({top, 0});
    if (CountsInChapter(l)) groups.back().amount += vb::Val(l[kAmount]);
  }
  std::vector<Line> out;
  for (const Group& g : groups) {
    const double amount = Rounded(g.amount, cents);
    out.push_back({vb::Trim(sheet.TextView(g.row, MainSheet::PartNo)) +
                       vb::Trim(sheet.TextView(g.row, MainSheet::ItemNo)) +
                       vb::Trim(sheet.TextView(g.row, MainSheet::SectionNo)),
                   std::string(sheet.TextView(g.row, MainSheet::Name)), Text(amount), ""});
    total += amount;
  }
  return out;
}

// The chapter lines, as the bill of 附01 totals them: lines before the
// first chapter as LeadingLines gives them, and a chapter whose lines give
// nothing shows its own calculated amount.
std::vector<Line> ChapterLines(const App& app, const BillFigures& bill, bool cents, double& total) {
  const ui::Grid& sheet = const_cast<App&>(app).MainSheet();
  total = 0;
  std::vector<Line> out = LeadingLines(app, bill, cents, total);
  for (size_t r = 1; r < bill.lines.size(); ++r) {
    const BillLine& l = bill.lines[r];
    if (!IsChapterLine(l)) continue;
    const int row = bill.sources[r - 1];
    double amount = Rounded(vb::Val(l[kAmount]), cents);
    if (amount == 0) amount = Rounded(vb::Val(sheet.TextView(row, MainSheet::Amount)), cents);
    out.push_back({std::string(sheet.TextView(row, MainSheet::PartNo)),
                   std::string(sheet.TextView(row, MainSheet::Name)), Text(amount),
                   vb::Trim(sheet.TextView(row, MainSheet::Remark))});
    total += amount;
  }
  return out;
}

// The contingency of the setting "1,sum" or "2,percent" on line a.
std::string Contingency(const std::string& setting, double a, bool cents) {
  std::vector<std::string> fields;
  std::string field;
  for (size_t i = 0; i < setting.size();) {
    if (setting[i] == ',') {
      fields.push_back(field), field.clear(), ++i;
    } else if (setting.compare(i, 3, "，") == 0) {
      fields.push_back(field), field.clear(), i += 3;
    } else {
      field += setting[i++];
    }
  }
  fields.push_back(field);
  const double mode = vb::Val(fields[0]);
  const double value = fields.size() > 1 ? vb::Val(fields[1]) : 0;
  if (mode == 1) return Text(Rounded(value, cents));
  if (mode == 2)
    return Text(cents ? vb::Int(a * value + 0.50001) / 100 : vb::Int(a * value / 100 + 0.50001));
  return "";
}

std::vector<Line> TenderSummary(const App& app, int n, double total, bool cents) {
  const ui::Grid& sheet = const_cast<App&>(app).MainSheet();
  const bool free = app.pub.ProjectSubKind == 88;
  auto label = [&](int id, const char* fixed) {
    return free ? std::string(fixed) : NameOfId(sheet, id);
  };
  const std::string N = std::to_string(n);
  auto at = [&](int k) { return std::to_string(n + k); };
  std::vector<Line> out(6);
  out[0] = {"", label(8, "第一至五部分清单合计"), Text(Rounded(total, cents)), ""};
  const double provisional = free ? 0 : AmountOfId(sheet, 9);
  const double p1 = cents ? provisional : RoundYuan(provisional);
  out[1] = {"", label(9, "已包含在清单合计中的专项暂定金额小计"), free ? "" : Text(p1), ""};
  const double a2 = Rounded(total - p1, cents);
  out[2] = {"", label(10, "清单合计减去专项暂定金额") + "（即" + N + "－" + at(1) + "）＝" + at(2),
            Text(a2), ""};
  const double daywork = free ? 0 : Rounded(AmountOfId(sheet, 11), cents);
  out[3] = {"", label(11, "计日工合计"), free ? "" : Text(daywork), ""};
  std::string contingency;
  if (!free) {
    const int row = RowOfId(sheet, 15);
    contingency =
        Contingency(row ? vb::Trim(sheet.TextView(row, MainSheet::AdjustState)) : "", a2, cents);
  }
  out[4] = {"", label(15, "不可预见费（暂定金额）"), contingency, ""};
  const double tender =
      free ? Round2(total) : Rounded(total + daywork + vb::Val(contingency), cents);
  out[5] = {"", label(16, "投标价") + "（" + N + "+" + at(3) + "+" + at(4) + "）=" + " " + at(5),
            Text(tender), ""};
  return out;
}

void ApplyPage(frmdywj& w) {
  if (!w.Option14.Value()) w.Option14.SetValue(true);  // its handler applies the A4 defaults
  w.Option14.SetEnabled(false);
  w.Option15.SetEnabled(false);
  w.SetMargins(1417, 100, 1020, 900);
  w.Combo6.SetText("12");
}

void WriteTable(frmdywj& w, const std::vector<Line>& lines) {
  ResetReportTable(w);
  ui::Grid& g = w.VSFlexGrid1.grid;
  g.SetCols(4);
  g.SetRows(static_cast<int>(lines.size()) + 1);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  static const char* const kHeads[] = {"序号", "工程项目名称", "金额（元）", "备  注"};
  static const int kWidths[] = {600, 3000, 1200, 1300};
  static const int kAligns[] = {ui::kAlignCenterCenter, ui::kAlignLeftCenter,
                                ui::kAlignCenterCenter, ui::kAlignLeftCenter};
  for (int c = 0; c < 4; ++c) {
    g.SetColWidth(c, kWidths[c]);
    g.SetColAlignment(c, kAligns[c]);
    g.SetTextMatrix(0, c, kHeads[c]);
  }
  g.SetCellAlignment(0, 0, 0, 3, ui::kAlignCenterCenter);
  g.SetRowHeight(0, 400);
  for (int r = 1; r < g.Rows(); ++r) {
    g.SetRowHeight(r, 300);
    g.SetRowTexts(r, std::vector<std::string>(lines[r - 1].begin(), lines[r - 1].end()));
  }
}

}  // namespace

bool BuildTotalPrice(frmdywj& w) {
  App& app = w.app();
  return ui::Trap(app.host, kFailed, "出错提示", ui::MsgIcon::Information, [&] {
    const bool cents = w.Check12.Value() == 1;
    double total = 0;
    std::vector<Line> lines = ChapterLines(app, ComputeBill(app, cents), cents, total);
    const std::string variant = vb::Trim(w.Combo1.Text());
    const int n = static_cast<int>(lines.size()) + 1;
    if (variant == "3   变体工程项目总价表") {
      for (Line& l : TenderSummary(app, n, total, cents)) lines.push_back(std::move(l));
    } else {
      // The total keeps its place at the foot of a short table, and moves
      // down when the chapters need the room.
      lines.resize(static_cast<size_t>(std::max(n, kTotalRow)));
      std::string label = "合计";
      if (variant == "2   变体工程项目总价表") {
        const ui::Grid& sheet = app.MainSheet();
        label = app.pub.ProjectSubKind == 88
                    ? "投标总价"
                    : vb::Trim(sheet.TextView(sheet.Rows() - 1, MainSheet::Name));
      }
      lines.back() = {"", label, Text(Rounded(total, cents)), ""};
    }
    for (Line& l : lines) l[2] = LeadingZero(EmptyIfTextZero(l[2]));

    // Everything is computed: only now is the window touched.
    ApplyPage(w);
    WriteTitle(w, "工程项目总价表", "工程项目总价表");
    WriteTable(w, lines);
    WriteSheetCount(w, 1);
  });
}

bool RecomputeTotalPrice(frmdywj& w) {
  int at = 0;
  try {
    ui::Grid& g = w.VSFlexGrid1.grid;
    const int last = g.Rows() - 1;
    auto num = [&](int r) { return vb::Val(g.TextView(r, 2)); };
    double chapters = 0;
    for (at = 1; at <= last - 6; ++at) chapters += num(at);
    at = last - 5;
    const double lessProvisional = chapters - num(last - 4);
    std::string contingency(g.TextView(last - 1, 2));
    if (w.app().pub.ProjectSubKind == 88 || vb::Val(contingency) == 0) contingency = "";
    const double tender = chapters + vb::Val(contingency) + num(last - 2);
    g.SetTextMatrix(last - 5, 2, Text(chapters));
    g.SetTextMatrix(last - 3, 2, Text(lessProvisional));
    g.SetTextMatrix(last - 1, 2, contingency);
    g.SetTextMatrix(last, 2, Text(tender));
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    w.app().host.MsgBox("在变更单价时，计算出错。" + vb::Str(at), ui::MsgButtons::OK,
                        ui::MsgIcon::Information, "问题提示");
    return false;
  }
}

void RegisterTotalPriceLayout(ReportProcedures& procs) {
  procs.SetLayout("ylbg22", [](frmdyyl& v) {
    return DrawFrame(v, "ylbg22", [](FrameDraw& f) {
      print::PrintDocument& d = f.doc;
      const ui::Grid& g = f.w.VSFlexGrid1.grid;
      const int R = g.Rows();
      f.Start();
      f.Title(f.w.Text7.Text());
      f.LinesAbove();
      f.Table(4, R);
      f.Emphasis(print::CellRange::Rect(1, 1, 1, 4));
      const std::string variant = vb::Trim(f.w.Combo1.Text());
      const bool plain = variant == "0   默认工程项目总价表";
      const bool other = variant == "1   变体工程项目总价表" ||
                         variant == "2   变体工程项目总价表" || variant == "3   变体工程项目总价表";
      if (plain || other) {
        const int cols = plain ? 3 : 4;
        if (plain) {
          d.SetTableCols(3);
          f.Widths({1050, 5000, 3600});
        } else {
          f.Widths({900, 5000, 2100, 1600});
        }
        for (int c = 1; c <= cols; ++c)
          d.SetCellText(print::CellRange::Cell(1, c), g.TextMatrix(0, c - 1));
        d.SetCellAlign(print::CellRange::Rect(1, 1, 1, cols), kCentre);
        if (plain)
          f.Aligns(2, R, {kCentre, kLeft, kRight});
        else
          f.Aligns(2, R, {kCentre, kLeft, kRight, kCentre});
        f.Heights(1, R, 460);
        for (int i = 1; i < R; ++i) f.CopyRow(i, i + 1, cols - 1);
      }
      f.Finish();
    });
  });
}

}  // namespace report::bill
