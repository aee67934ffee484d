#pragma once
// The hand-checked budget's library: round prices, one mix and one machine
// whose prices the screening derives, so that every figure of a project on
// it can be worked out on paper (tests/data/calc/hand_budget.qel).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "project_fixture.h"
#include "quota/supplementary_files.h"

class HandBudgetFixture : public ProjectFixture {
 protected:
  void WriteHandLibrary() {
    Write("sysdata\\dhsjz\\dhmc.dpp",
          {"1,甲类工,工日,30", "2,乙类工,工日,20", "6,机上人工,工日,25", "9,人工费,%,0",
           "20,块石,m3,60", "30,砂,m3,50", "35,柴油,kg,5", "40,水泥,t,300", "186,水,m3,2",
           "274,其他材料费,%,0", "502,装置性材料费,%,0", "600,M7.5砂浆,m3,130",
           "1010,挖掘机 1m3,台班,500", "9904,其他机械费,%,0", "9998,其他费用,%,0"});
    Write(kMixTableFile, {"600,M7.5砂浆,40,0.25,30,1.1,186,0.3,-1"});
    Write(quota::kMachineTable, {"1010,200,6,2,35,60,-1"});
    Write(quota::kSupplementaryMachineFile, {});
    Write("sysdata\\ysjzde\\ysjzsj.dpp",
          {"10001,1,2,2,20,9998,5,-1", "20001,1,0.5,1010,0.4,9904,2,-1",
           "30001,1,10,2,50,20,108,600,35,274,1,-1",
           "40001,1,5,9,3,40,0.5,274,2,9904,3,1010,0.1,-1", "70001,9,5,274,10,502,2,9904,1,-1"});
    Write("sysdata\\ysjzde\\ysjzmc.dpp",
          {"10000,第一章  土方工程", "10001,人工挖土方,100,m3", "20001,挖掘机挖石渣,100,m3",
           "30001,浆砌块石,100,m3", "40001,混凝土压顶,100,m3", "70001,水泵安装,1,台"});
    for (const char* f : {"sysdata\\gsjzde\\gsjzmc.dpp", "sysdata\\gsjzde\\gsjzsj.dpp",
                          "sysdata\\bchde\\bcdemc.dpp", "sysdata\\bchde\\bcdesj.dpp",
                          "sysdata\\qydesj\\qydemc.dpp", "sysdata\\qydesj\\qydesj.dpp"})
      Write(f, {});
  }

  int RowOf(int rowId) {
    for (int r = 1; r < sheet().Rows(); ++r) {
      if (vb::Val(Cell(r, MainSheet::RowId)) == rowId) return r;
    }
    ADD_FAILURE() << "no row " << rowId;
    return 0;
  }
  // Opens a project from UTF-8 lines, as the program's own file (GBK).
  void Open(const std::filesystem::path& utf8Source) {
    std::ifstream in(utf8Source);
    ASSERT_TRUE(in) << utf8Source;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::filesystem::path path = home_ / "项目文件夹" / utf8Source.filename();
    ASSERT_TRUE(textfile::WriteFile(path, lines));
    app().pub.ProjectFilePath = path.string();
    ASSERT_TRUE(main().Qddkwj());
  }
};
