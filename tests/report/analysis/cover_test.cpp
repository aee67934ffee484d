// 附30 封面: the cover's nine lines in each format, its amounts those of the
// sheet, and each line printed as a paragraph of the format's sizes.

#include <gtest/gtest.h>

#include "analysis_fixture.h"

namespace {

constexpr const char* kTitle = "附30  封面";
const char* const kFormats[] = {"0   默认封面", "1   封面变体格式1", "2   封面变体格式2",
                                "3   封面变体格式3", "4   封面变体格式4"};

class Cover : public AnalysisFixture {
 protected:
  void Choose(frmdywj& w, int format) {
    w.Combo1.SetText(kFormats[format]);
    w.Combo1_Click();
  }
  double LastAmount() { return vb::Val(sheet().TextView(sheet().Rows() - 1, MainSheet::Amount)); }
};

// 总投资 in whole yuan on formats 0 and 4; format 2 in 万元 with the sums
// of the preset rows.
TEST_F(Cover, AmountsAreTheSheetsTotals) {
  Calculated();
  const std::string total = vb::CStr(vb::Int(LastAmount() + 0.50001));
  double works = 0;
  for (int r = 1; r < sheet().Rows() - 1; ++r) {
    const double id = vb::Val(sheet().TextView(r, MainSheet::RowId));
    if (id >= 82 && id <= 85) works += vb::Val(sheet().TextView(r, MainSheet::Amount));
  }
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(g.TextMatrix(1, 1), "土地整理项目预算书");
    EXPECT_EQ(g.TextMatrix(6, 1), "        工程造价：" + total + "元");
    Choose(w, 4);
    EXPECT_EQ(g.TextMatrix(4, 1), "投标总价（小写）：" + total + "元");
    Choose(w, 2);
    // The same whole yuan as 工程造价, in ten thousands.
    EXPECT_EQ(g.TextMatrix(4, 1), "\r\n\r\n\r\n            土地整理造价：              " +
                                      vb::Format(vb::Val(total) / 10000, "##0.0000") + "万元");
    const std::string worksLine =
        "土地开发整理工程：        " + vb::Format(works / 10000, "##0.0000") + "万元";
    EXPECT_NE(g.TextMatrix(6, 1).find(worksLine), std::string::npos) << g.TextMatrix(6, 1);
    EXPECT_NE(g.TextMatrix(6, 1).find("建设期贷款利息：          0.0000万元\r\n"),
              std::string::npos);
    ExpectGolden("analysis/table60_format2.grid", ui::DumpGrid(g));
  });
}

// The tender price of a bill of quantities, in figures and in capitals.
TEST_F(Cover, ATenderCoverWritesItsPriceInCapitals) {
  Calculated();
  app().pub.ProjectKind = 3;
  sheet().SetTextMatrix(sheet().Rows() - 1, MainSheet::BudgetPrice, "1234.6");
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(g.TextMatrix(1, 1), "土地整理项目标底书");
    Choose(w, 4);
    EXPECT_EQ(g.TextMatrix(4, 1), "投标总价（小写）：1234元");
    EXPECT_EQ(g.TextMatrix(5, 1), "        （大写）： 壹仟贰佰叁拾肆圆整 ");
    Choose(w, 2);
    EXPECT_EQ(g.TextMatrix(3, 1), "");
    EXPECT_EQ(g.TextMatrix(8, 1), "单");
  });
}

// 打印编制日期 prints the compile date without its time; a date that has
// none is printed whole.
TEST_F(Cover, TheCompileDateLosesOnlyItsTime) {
  Calculated();
  const std::pair<const char*, const char*> cases[] = {
      {"2011-6-3 9:30:00", "        编制日期：2011-6-3"},
      {"2011-6-3", "        编制日期：2011-6-3"},
      {"  ", ""}};
  for (const auto& c : cases) {
    const auto& date = c.first;
    const auto& line = c.second;
    app().pub.CompileDate = date;
    WithReport(kTitle, [&](frmdywj& w) {
      w.Combo10.SetText("打印编制日期");
      Choose(w, 0);
      EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(7, 1), line) << date;
    });
  }
}

TEST_F(Cover, EachFormatPrintsItsLinesAsParagraphs) {
  Calculated();
  app().pub.CompileDate = "2011-6-3";
  app().pub.OwnerName = "某县国土资源局";
  app().pub.CompilingUnit = "某设计院";
  WithReport(kTitle, [&](frmdywj& w) {
    w.Combo10.SetText("打印编制日期");
    for (int format = 0; format <= 4; ++format) {
      for (const bool a3 : {false, true}) {
        w.Option15.SetValue(a3);
        w.Option14.SetValue(!a3);
        Choose(w, format);
        InPreview(w, [&](frmdyyl& v) {
          ASSERT_TRUE(v.Drawn()) << format;
          EXPECT_EQ(v.vp.doc.orientation,
                    format == 1 ? print::Orientation::Landscape : print::Orientation::Portrait);
          ExpectGolden(
              "analysis/ylbg60_format" + std::to_string(format) + (a3 ? "_a3" : "") + ".txt",
              print::Dump(v.vp.doc.Layout()));
        });
      }
    }
  });
}

}  // namespace
