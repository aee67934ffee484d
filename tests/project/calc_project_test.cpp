// Whole projects calculated: a small budget whose every figure was worked
// out by hand from its library, and the shipped example projects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "hand_budget_fixture.h"
#include "line_diff.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"

namespace fs = std::filesystem;

namespace {

class CalcProjectTest : public HandBudgetFixture {
 protected:
  std::string ReportText() { return main().Text1.Text(); }
};

// The hand-checked budget (tests/data/calc/hand_budget.qel) on the library
// above. Prices: 甲类工 30, 乙类工 20, 机上人工 25, 块石 60, 砂 50, 柴油 5,
// 水泥 300, 水 2. The screening derives
//   M7.5砂浆 600 = 0.25×300 + 1.1×50 + 0.3×2 = 130.60
//   挖掘机 1010  = 200×1 (fixed, factor 1) + 2×25 + 60×5 = 550.00
// Rates: 新增 1 %, 利润 7 %, 税 3.41 %; categories 1 and 2: 措施 4, 现场 3,
// 间接 5; 3 and 4: 5, 4, 6; 7 (安装): 临时设施 1.5, 措施 4.5, 现场 45 and
// 间接 50 of labour. Each line: D = 工料机, 三 = D·r1, 四 = D·r2, 五 = 六 =
// D+三+四, 七 = 五·r3, 八 = (五+七)·1 %, 九 = (五+七)·7 %, 十 = (六+七+九)·3.41 %.
//
// 目1 土方工程, multipliers 工 1.1 料 1.2 机 0.9:
//   10001 人工挖土方 q 1250, Q 100: 工 (2×30 + 20×20) = 460 ×1.1 = 506;
//     9998 5 %: 506×1.05 = 531.3; ×12.5 → D 6641.25. 五 7106.1375, 七 355.306875,
//     八 74.61444375, 九 522.30110625, 十 272.2457209 → 8330.6056 (6.66 /m3)
//   20001 挖掘机挖石渣 q 3000: 工 0.5×30×1.1 = 16.5; 机 0.4×550 = 220, 9904 2 %
//     → 224.4, ×0.9 = 201.96; ×30 → D 6553.8 → 十一 8220.9107 (2.74 /m3)
// 目2 砌石工程, no multipliers:
//   30001 浆砌块石 q 360: 工 10×30 + 50×20 = 1300; 料 108×60 + 35×130.6 = 11051,
//     274 1 % → 11161.51; ×3.6 → D 44861.436 → 十一 57870.7625 (160.75 /m3)
//   40001 混凝土压顶, no quantity: costed for 1e-9 units; per unit:
//     工 5×30 ×1.03 (code 9) = 154.5, 料 0.5×300 ×1.02 = 153, 机 0.1×550 ×1.03
//     = 56.65; /100 → D 3.6415 → 十一 4.6975: amount 0, unit price 4.70
// 目3 临时便道: unit price × quantity, 120 × 85.5 = 10260
// 第二项 目1 泵站, coefficient 1.05 for all three:
//   70001 水泵安装 q 2, Q 1, 设备原价 20000: 工 20000×5 % = 1000, 料 20000×10 %
//     + 装置性材料 20000×2 % = 2400, 机 20000×1 % = 200; ×1.05, ×2 → 工 2100,
//     D 7560; 三 = (4.5−1.5) %×7560 + 1.5 %×2100 = 258.3, 四 = 45 %×2100 = 945,
//     五 8763.3, 七 = 50 %×2100 = 1050, 八 98.133, 九 686.931, 十 358.0578771
//     → 十一 10956.4218771 (5478.21 /台)
// 第一项 = 8330.6056 + 8220.9107 + 57870.7625 + 10260 = 84682.2789
// 第一至四项合计 = 第一、二、三部分合计 = 总投资 = 84682.2789 + 10956.4219 = 95638.7008
TEST_F(CalcProjectTest, HandCheckedBudget) {
  WriteHandLibrary();
  ASSERT_TRUE(Drglj(app()));
  Open(fs::path(QELMO_TEST_DATA) / "calc" / "hand_budget.qel");
  host_.ClearRecords();
  main().Gcxmjs();
  EXPECT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
  EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "计算完成");

  struct Expected {
    int rowId;
    const char* amount;
    const char* unitPrice;
  };
  const Expected rows[] = {
      {99, "8330.61", "6.66"}, {100, "8220.91", "2.74"},   {102, "57870.76", "160.75"},
      {103, "", "4.70"},       {104, "10260.00", "85.50"}, {106, "10956.42", "5478.21"},
      {98, "16551.52", ""},    {101, "57870.76", ""},      {105, "10956.42", ""},
      {82, "84682.28", ""},    {83, "10956.42", ""},       {6, "95638.70", ""},
      {19, "95638.70", ""},    {24, "95638.70", ""},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE("RowId " + std::to_string(e.rowId));
    const int r = RowOf(e.rowId);
    EXPECT_EQ(Cell(r, MainSheet::Amount), e.amount);
    EXPECT_EQ(Cell(r, MainSheet::UnitPrice), e.unitPrice);
  }
  const auto& p = app().pub;
  // [01] = Σ D: 6641.25 + 6553.8 + 44861.436 + 7560 (+3.64e-11 of the empty row)
  EXPECT_NEAR(p.TotalQuotaBase, 65616.486, 1e-6);
  // [05] = Σ 七, [12] = Σ 十
  EXPECT_NEAR(p.TotalIndirect, 4689.8730894, 1e-6);
  EXPECT_NEAR(p.TotalTax, 2790.1916058, 1e-6);
  EXPECT_DOUBLE_EQ(p.ResourceBudgetPrice[600], 130.6);
  EXPECT_DOUBLE_EQ(p.ResourceBudgetPrice[1010], 550);
  EXPECT_EQ(ReportText().find("  1、"), std::string::npos) << ReportText();
}

// The shipped examples open and calculate as a user would first try them:
// no question, no problem rows in the report, an amount on every quota row.
TEST_F(CalcProjectTest, ExampleProjectsCalculateCleanly) {
  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(Drglj(app()));
  struct Case {
    const char* file;
    int kind;
  };
  for (const Case& k : {Case{"示例预算.qel", 1}, Case{"示例清单.qel", 3}}) {
    SCOPED_TRACE(k.file);
    app().pub.ProjectModified = 0;
    app().pub.ProjectFilePath = (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / k.file).string();
    ASSERT_TRUE(main().Qddkwj());
    ASSERT_EQ(app().pub.ProjectKind, k.kind);
    host_.ClearRecords();
    main().Gcxmjs();
    for (const auto& m : host_.Messages()) ADD_FAILURE() << m.prompt;
    const std::string report = ReportText();
    // Every list keeps its header; a problem row would be its entry 1.
    EXPECT_EQ(report.find("  1、"), std::string::npos) << report;
    EXPECT_EQ(report.find(" 四、"), std::string::npos) << report;
    EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "计算完成");
    int quotas = 0;
    for (int r = 1; r < sheet().Rows(); ++r) {
      if (vb::Val(Cell(r, MainSheet::QuotaNo)) <= 10000) continue;
      ++quotas;
      EXPECT_GT(vb::Val(Cell(r, MainSheet::Amount)), 0) << "row " << r;
    }
    EXPECT_GE(quotas, 10);
  }
}

// The examples ship as the calculation leaves them, so that the figures a
// user first sees are those F5 gives. An example (or a calculation rule)
// changed without calculating and saving the example again fails here, with
// the lines that F5 changes.
TEST_F(CalcProjectTest, ExamplesAreShippedAsTheCalculationLeavesThem) {
  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(Drglj(app()));
  for (const char* file : {"示例预算.qel", "示例清单.qel"}) {
    SCOPED_TRACE(file);
    const fs::path shipped = fs::path(QELMO_BUILT_HOME) / "示例文件夹" / file;
    app().pub.ProjectModified = 0;
    app().pub.ProjectFilePath = shipped.string();
    ASSERT_TRUE(main().Qddkwj());
    host_.ClearRecords();
    main().Gcxmjs();
    const fs::path recalculated = home_ / "项目文件夹" / file;
    app().pub.ProjectFilePath = recalculated.string();
    ASSERT_TRUE(main().bcdhk());
    std::vector<std::string> want, got;
    ASSERT_TRUE(textfile::ReadFile(shipped, want));
    ASSERT_TRUE(textfile::ReadFile(recalculated, got));
    if (want == got) continue;
    // The recalculated example as its UTF-8 source, to put in its place.
    const fs::path source = fs::path(QELMO_BUILT_HOME).parent_path() / "recalculated-examples";
    fs::create_directories(source);
    std::ofstream out(source / file, std::ios::binary);
    for (const std::string& line : got) out << line << '\n';
    ADD_FAILURE() << "data/示例文件夹/" << file << " is not as F5 leaves it; the recalculated "
                  << "source is " << (source / file).string() << "\n"
                  << LineDiff(want, got);
  }
}
}  // namespace
