#pragma once
// A budget small enough to check by hand, with its own library, calculated
// and opened in the report window: sections with multipliers and a text row
// inside, the percentage codes 9, 274, 502, 9904 and 9998, code 276, an
// equipment row, a unit-price row, a mix of nine materials and a machine of
// the supplementary machine table.
//
// Prices after the calculation: 甲类工 30, 乙类工 20, 机上人工 25, C20混凝土
// 178.64 (0.3×300 + 20×0.2 + 0.5×50 + 0.8×55 + 1.5×5 + 0.17×2 + 0.1×30 +
// 0.2×20 + 1×0.8), 挖掘机 550 (200 + 2×25 + 60×5), 自卸汽车 340.2 (100 +
// 1×25 + 30×6 + 养路费 35.2).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../platform/golden.h"
#include "../report_fixture.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/grid_dump.h"
#include "platform/print_document.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"
#include "report/analysis/analysis_reports.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_procedures.h"
#include "report/report_window.h"

class AnalysisFixture : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    WriteLibrary();
  }

  void WriteLibrary() {
    Write("sysdata\\dhsjz\\dhmc.dpp", {"1,甲类工,工日,30",
                                       "2,乙类工,工日,20",
                                       "6,机上人工,工日,25",
                                       "9,人工费,%,0",
                                       "41,电,kW·h,0.8",
                                       "50,块石,m3,60",
                                       "80,粉煤灰,kg,0.2",
                                       "117,Ⅰ级钢筋,t,3900",
                                       "165,汽油,kg,6",
                                       "186,水,m3,2",
                                       "190,水泥 32.5,t,300",
                                       "254,水泥 42.5,t,320",
                                       "274,其他材料费,%,0",
                                       "276,机械使用费,元,1",
                                       "278,柴油,kg,5",
                                       "281,外加剂,kg,5",
                                       "350,中砂,m3,50",
                                       "360,碎石 20mm,m3,55",
                                       "502,装置性材料费,%,0",
                                       "600,C20混凝土,m3,170",
                                       "1010,挖掘机 1m3,台班,500",
                                       "1020,自卸汽车 5t,台班,300",
                                       "9904,其他机械费,%,0",
                                       "9998,其他费用,%,0"});
    Write(kMixTableFile, {"600,C20混凝土,190,0.3,80,20,350,0.5,360,0.8,281,1.5,186,0.17,1,0.1,2,"
                          "0.2,41,1"});
    Write(quota::kMachineTable, {"1010,200,6,2,278,60,-1"});
    Write(quota::kSupplementaryMachineFile, {"1020,100,6,1,165,30,-1"});
    Write("sysdata\\ysjzde\\ysjzsj.dpp",
          {"10001,1,2,2,20,9,3,9998,5,-1", "20001,1,0.5,1010,0.4,1020,0.2,9904,2,-1",
           "30001,1,10,2,50,50,108,274,1,-1",
           "40001,1,5,9,3,600,1.02,117,0.05,254,0.1,276,2,274,2,9904,3,1010,0.1,-1",
           "70001,9,5,274,10,502,2,9904,1,-1"});
    Write("sysdata\\ysjzde\\ysjzmc.dpp",
          {"10000,第一章  土方工程", "10001,人工挖土方,100,m3", "20001,挖掘机挖石渣,100,m3",
           "30001,浆砌块石,100,m3", "40001,混凝土压顶,100,m3", "70001,水泵安装,1,台"});
    for (const char* f : {"sysdata\\gsjzde\\gsjzmc.dpp", "sysdata\\gsjzde\\gsjzsj.dpp",
                          "sysdata\\bchde\\bcdemc.dpp", "sysdata\\bchde\\bcdesj.dpp",
                          "sysdata\\qydesj\\qydemc.dpp", "sysdata\\qydesj\\qydesj.dpp"})
      Write(f, {});
  }

  // Opens tests/data/analysis/<name> (UTF-8 lines) as the program's own file.
  void Open(const std::string& name = "analysis_budget.qel") {
    const std::filesystem::path source = std::filesystem::path(QELMO_TEST_DATA) / "analysis" / name;
    std::ifstream in(source);
    ASSERT_TRUE(in) << source;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    path_ = home_ / "项目文件夹" / name;
    ASSERT_TRUE(textfile::WriteFile(path_, lines));
    app().pub.ProjectFilePath = path_.string();
    ASSERT_TRUE(main().Qddkwj());
  }
  // Opens the fixture budget and calculates it (F5), saying nothing.
  void Calculated(const std::string& name = "analysis_budget.qel") {
    ASSERT_TRUE(Drglj(app()));
    Open(name);
    host_.ClearRecords();
    main().Gcxmjs();
    ASSERT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
  }

  // A layout run on a report table that `fill` writes, for report `id`,
  // sheet `sheet`, on A4 or A3; the document's pages as text.
  std::string LayoutDump(int id, const std::string& layout, int sheet, bool a3,
                         const std::function<void(frmdywj&)>& fill) {
    // The table is the test's: no other family's builder refills it when a
    // list changes.
    app().ReportProcs() = report::ReportProcedures{};
    report::RegisterAnalysisReports(app().ReportProcs());
    frmdywj& w = app().Frmdywj();
    app().pub.CurrentReportId = static_cast<int16_t>(id);
    fill(w);
    w.Option14.SetValue(!a3);
    w.Option15.SetValue(a3);
    frmdyyl& v = app().NewFrmdyyl();
    lastPreview_ = &v;
    v.LoadToPrint();
    host_.Show(v);
    app().pub.ReportPaging[0] = static_cast<int16_t>(sheet);
    const auto* l = app().ReportProcs().FindLayout(layout);
    EXPECT_NE(l, nullptr) << layout;
    if (!l) return {};
    EXPECT_TRUE((*l)(v)) << layout;
    return print::Dump(v.vp.doc.Layout());
  }

  // Cell texts of a report-table row, joined by "|".
  static std::string RowText(const ui::Grid& g, int r) {
    std::string s;
    for (int c = 0; c < g.Cols(); ++c) s += (c ? "|" : "") + g.TextMatrix(r, c);
    return s;
  }
  // The first row whose column 0 reads `key`; -1 when none.
  static int RowOf(const ui::Grid& g, const std::string& key, int col = 0) {
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, col) == key) return r;
    return -1;
  }

  // The text of a cell of the document's table; empty outside it.
  static std::string TableText(const frmdyyl& v, int r, int c) {
    for (auto it = v.vp.doc.Blocks().rbegin(); it != v.vp.doc.Blocks().rend(); ++it) {
      if (!it->table) continue;
      const print::Table& t = *it->table;
      if (r < 1 || c < 1 || r > t.rows || c > t.cols) return {};
      return t.Cell(r - 1, c - 1).text;
    }
    return {};
  }

  std::filesystem::path path_;
  frmdyyl* lastPreview_ = nullptr;
};
