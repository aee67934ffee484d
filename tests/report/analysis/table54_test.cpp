// 附24 电、水、风价计算表: the formulas written out from what the price
// calculator kept, and its one-sheet layout with the notes across three
// columns.

#include <gtest/gtest.h>

#include "analysis_fixture.h"

namespace {

constexpr const char* kTitle = "附24  电、水、风价计算表";
constexpr const char* kPower = "0.8,.688,5,6,.025,1.2,300,50,200,0.8,5,6,0.05,0.03,0,0,0.856,80,20";
constexpr const char* kWater = "0,0,0,0,0,0,0,30,0.7,5,0.02,0,1.5,1.2,0,0,1.38,60,40,0,0";

class Utilities : public AnalysisFixture {};

TEST_F(Utilities, WritesEachFilledUtilitysFormulaAndNotes) {
  Calculated();
  const struct {
    const char* power;
    const char* water;
    int row, col;
    const char* text;
  } cases[] = {
      {"", "", 1, 1, "电价"},
      {"", "", 1, 2, ""},
      {"", "", 3, 1, ""},
      {kPower, "", 1, 2, ".8×80%+1.2×20%＝"},
      {kPower, "", 1, 3, ".856"},
      {kPower, "", 2, 2, ".688/（1－5%）/（1－6%）+.025＝"},
      {kPower, "", 3, 2,
       "说明：基本电价＝.688元/度、高压输电线路损耗率＝5%、变配电设备及配电线路损耗率＝6%、"
       "供电设施维修摊销费＝.025元/度\r\n电网供电比例＝80%"},
      {kPower, "", 4, 2, "（300+50）/200/.8/（1－5%）/（1－6%）+.05+.03＝"},
      {kPower, "", 7, 2, ""},
      {"", kWater, 7, 2, "1.5×60%+1.2×40%+0×0%+0×0%＝"},
      {"", kWater, 7, 3, "1.38"},
      {"", kWater, 8, 3,
       "说明：水泵额定容量之和＝30m3/时、时间K1×能量利用系数K2＝.7、供水损耗率＝5%、"
       "供水设施维修摊销费＝.02元/m3\r\n挖掘机 1m3(550元/台班) "},
      {"", kWater, 5, 1, ""},
  };
  for (const auto& c : cases) {
    app().pub.UtilityInputs[1] = c.power;
    app().pub.UtilityInputs[2] = "1020,0";
    app().pub.UtilityInputs[4] = c.water;
    app().pub.UtilityInputs[5] = "1010,-2,x";
    WithReport(kTitle, [&](frmdywj& w) {
      SCOPED_TRACE(std::string(c.power) + "/" + c.water);
      EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(c.row, c.col), c.text) << c.row << "," << c.col;
      EXPECT_EQ(w.Label3.Caption(), "共 1 页");
    });
  }
}

TEST_F(Utilities, TheGeneratorNoteNamesItsMachines) {
  Calculated();
  app().pub.UtilityInputs[1] = kPower;
  app().pub.UtilityInputs[2] = "1020,1010";
  WithReport(kTitle, [&](frmdywj& w) {
    const std::string note = w.VSFlexGrid1.grid.TextMatrix(5, 1);
    const std::string tail =
        "自发电供电比例＝20%、自卸汽车 5t(340.2元/台班) 、挖掘机 1m3(550元/台班) ";
    EXPECT_EQ(note.substr(note.size() - tail.size()), tail);
    EXPECT_NE(note.find("厂用电率＝5、"), std::string::npos);
    ExpectGolden("analysis/table54.grid", ui::DumpGrid(w.VSFlexGrid1.grid));
    InPreview(w, [&](frmdyyl& v) {
      EXPECT_TRUE(v.Drawn());
      ExpectGolden("analysis/ylbg54.txt", print::Dump(v.vp.doc.Layout()));
      EXPECT_EQ(TableText(v, 6, 2), note);
    });
  });
}

}  // namespace
