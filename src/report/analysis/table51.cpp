// 附21 主要材料需求数量及单价: the project's quantity and site price of a
// fixed list of main materials, mixes and machine shifts broken down.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/row_statistics.h"

namespace report::tables {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The plain quota consumptions times the row quantities, then what mixes
// and machine shifts hold.
std::vector<double> ProjectQuantities(App& app) {
  const ui::Grid& g = app.MainSheet();
  std::vector<double> q(10011, 0.0);
  RowResourceQuantities tally;
  for (int r = 1; r < g.Rows(); ++r) {
    if (!IsQuotaRowAbove10000(g, r)) continue;
    // A row without a quota quantity has no consumption per unit to count.
    if (vb::Val(g.TextView(r, MainSheet::QuotaQuantity)) == 0) continue;
    RowTallyInputs in = TallyInputs(app, r);
    // The plain quota consumptions: no section multiplier, no factor.
    in.labourMultiplier = in.materialMultiplier = in.machineMultiplier = 1;
    in.labourFactor = in.machineFactor = 1;
    TallyRow(in, tally);
    // A row priced on its equipment price consumes what the costing charges
    // it for, not its quota's resources.
    const calc::InstallKind kind = calc::ReadInstallKind(app, r).kind;
    for (int c : tally.FilledCodes())
      if (ConsumesCode(kind, c)) q[static_cast<size_t>(c)] += tally[c];
  }
  BreakDownMixes(app, q);
  BreakDownMachines(app, q);
  return q;
}

struct Line {
  const char* name;
  const char* unit;
  int code;  // 0: a group caption; -1: a material without a code
};

// Petrol and diesel are read where the machine shifts put fuel.
constexpr Line kHead[] = {
    {"1、水泥", "", 0},          {"  425#水泥", "吨", 254}, {"  525#", "吨", 256},
    {"  625#", "吨", 258},       {"2、钢材", "", 0},        {"  钢绞线", "米", -1},
    {"  Ⅰ级钢筋", "吨", 117},    {"  Ⅱ级钢筋", "吨", 118},  {"  型钢", "kg", 136},
    {"  钢板", "kg", 137},       {"  钢管", "米", 141},     {"3、沥青", "吨", 103},
    {"4、木材", "", 0},          {"  原木", "立方米", 202}, {"  板枋材", "立方米", 204},
    {"  木轨枕", "立方米", 224}, {"5、燃油料", "", 0},      {"  汽油", "kg", 165},
    {"  柴油", "kg", 278},       {"6、砂", "", 0}};

Rows MaterialRows(App& app) {
  const ModPubVar& p = app.pub;
  const std::vector<double> q = ProjectQuantities(app);
  auto row = [&](const std::string& name, const std::string& unit, int code) {
    if (code <= 0) return std::vector<std::string>{name, unit, "", ""};
    return std::vector<std::string>{name, unit, vb::CStr(Round2(q[static_cast<size_t>(code)])),
                                    vb::CStr(p.ResourceBudgetPrice[code])};
  };
  Rows rows;
  for (const Line& l : kHead) rows.push_back(row(l.name, l.unit, l.code));
  auto inUse = [&](int first, int last) {
    for (int c = first; c <= last; ++c)
      if (q[static_cast<size_t>(c)] != 0)
        rows.push_back(row("  " + p.ResourceName[c], "立方米", c));
  };
  inUse(350, 353);
  rows.push_back(row("7、石子", "", 0));
  inUse(360, 374);
  rows.push_back(row("8、块石", "立方米", 50));
  rows.push_back(row("9、生石灰", "吨", 1319));
  return rows;
}

bool xd51bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuilder(w, "在写入数据时出错，请再试试。", "信息提示", [&] {
    w.Combo6.SetText("10");
    ResetReportTable(w);
    WriteTitle(w, "主要材料需求数量及单价", "主要材料需求数量及单价");
    const Rows rows = MaterialRows(app);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, {.rows = 50,
                   .cols = 5,
                   .fixedCols = 0,
                   .widths = {2500, 1000, 1000, 1500, 0},
                   .headerHeights = {400}});
    g.SetRowTexts(0, {"材  料  名  称", "单  位", "数  量", "运至工地单价（元）", "备注"});
    WriteBody(g, 1, rows);
    FixedFormatting(g, 1, 2, 3);
    AlignColumns(g, 0, 1);
    const int count = SheetCountAtLeast1(g.Rows(), 2, 31);
    WriteSheetCount(w, count);
    w.Label1.SetCaption("第1页  共" + std::to_string(count) + "页");
  });
}

bool ylbg51(frmdyyl& v) {
  // The layout never changes: made once, not at every sheet.
  static const PlainSheet kSheet = [] {
    PlainSheet s;
    s.frame.message = LaterMessage("预览主要材料需求数量及单价时发生错误");
    s.frame.cols = 4;
    s.frame.rows = 32;
    s.frame.widths = {4100, 1800, 1900, 2000};
    s.heads = {"材  料  名  称", "单  位", "数  量", "运至工地单价（元）"};
    s.columns = Identity(4);
    s.aligns = {6, 7, 7, 7};
    s.headHeight = 500;
    s.bodyHeight = 400;
    return s;
  }();
  return DrawPlainSheet(v, kSheet);
}

}  // namespace

void RegisterMainMaterials(ReportProcedures& procs) {
  procs.SetBuilder("xd51bg", xd51bg);
  procs.SetLayout("ylbg51", ylbg51);
}

}  // namespace report::tables
