// 附17 工料机预算价格表: every priced labour grade, material, mix and machine,
// with the road fee a machine's shift price includes.

#include <string>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace report::tables {

namespace {

bool xd47bg(frmdywj& w) {
  App& app = w.app();
  const ModPubVar& p = app.pub;
  w.Combo6.SetText("9");
  ResetReportTable(w);
  WriteTitle(w, "工料机预算价格表", "工料机预算价格表");
  return TrapBuild(w, "附表17", [&] {
    std::vector<std::vector<std::string>> rows;
    for (int c = 1; c <= 9999; ++c) {
      if (p.ResourceBudgetPrice[c] == 0) continue;
      std::string remark;
      if (c > 1000 && p.MachineFirstClassCost[c - ModPubVar::MachineOffset] != 0)
        remark = "养税:" + vb::Trim(vb::Str(p.MachineFirstClassCost[c - ModPubVar::MachineOffset]));
      rows.push_back({std::to_string(c), p.ResourceName[c], p.ResourceUnit[c],
                      vb::CStr(p.ResourceBudgetPrice[c]), remark});
    }
    if (rows.empty()) rows.resize(18);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(
        g, {.rows = 20, .cols = 5, .widths = {800, 1900, 700, 900, 1300}, .headerHeights = {400}});
    g.SetRowTexts(0, {"代号", "工料机名称及规格", "单位", "预算价（元）", "备注"});
    WriteBody(g, 1, rows);
    AlignColumns(g, 1, 1);
    OptionFormatting(w, 1, 3, 3);
    WriteSheetCount(w, SheetCount(g.Rows(), 2, 31));
  });
}

bool ylbg47(frmdyyl& v) {
  // The layout never changes: made once, not at every sheet.
  static const PlainSheet kSheet = [] {
    PlainSheet s;
    s.frame.message = "预览工料机单价表时发生错误，请稍后试试。";
    s.frame.cols = 5;
    s.frame.rows = 32;
    s.frame.widths = {1000, 4500, 1200, 1400, 1800};
    s.heads = {"代号", "工 料 机 名 称", "单位", "预算价（元）", "备  注"};
    s.columns = Identity(5);
    s.aligns = {7, 6, 7, 8, 7};
    s.headHeight = 700;
    s.bodyHeight = 400;
    return s;
  }();
  return DrawPlainSheet(v, kSheet);
}

}  // namespace

void RegisterBudgetPrices(ReportProcedures& procs) {
  procs.SetBuilder("xd47bg", xd47bg);
  procs.SetLayout("ylbg47", ylbg47);
}

}  // namespace report::tables
