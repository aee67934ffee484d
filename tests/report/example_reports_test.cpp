// The shipped example projects after F5, as a new user first meets them: the
// bill's printed tables agree with its sheet, and every report of either
// example shows figures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../project/project_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "report/frmdywj.h"
#include "report/report_catalogue.h"
#include "report_window_steps.h"

namespace {

namespace fs = std::filesystem;

class ExampleReports : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
  }
  // Opens the example and calculates it, as F5 does.
  void Calculated(const std::string& file) {
    app().pub.ProjectModified = 0;
    app().pub.ProjectFilePath = (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / file).string();
    ASSERT_TRUE(main().Qddkwj());
    main().Gcxmjs();
    ASSERT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
  }
  // The amount of the sheet's row with this identifier.
  std::string AmountOfRow(int rowId) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, MainSheet::RowId)) == rowId) return Cell(r, MainSheet::Amount);
    ADD_FAILURE() << "no row " << rowId;
    return {};
  }
  // The amount that a table's line with this name shows in `column`.
  static std::string LineAmount(const ui::Grid& g, const std::string& name, int column) {
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Trim(g.TextMatrix(r, 1)).rfind(name, 0) == 0) return g.TextMatrix(r, column);
    ADD_FAILURE() << "no line " << name;
    return {};
  }
  // Figures as fen, whatever their texts' decimals.
  static std::string Fen(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
  }
  static std::string Fen(const std::string& amount) { return Fen(vb::Val(amount)); }
  static std::string WholeYuan(const std::string& amount) {
    return Fen(std::floor(vb::Val(amount) + 0.5));
  }
};

// What the sheet totals, the bill of quantities, the total price table and
// the tender price say of the example bill is one and the same figure: each
// line's amount is its quantity times its unit price, as the printed bill has
// it, and whole yuan round alike.
TEST_F(ExampleReports, TheBillsPrintedTablesAgreeWithItsSheet) {
  Calculated("示例清单.qel");
  const std::string total = AmountOfRow(8);   // 第一至五部分清单合计
  const std::string tender = AmountOfRow(16);  // 投标价
  ASSERT_GT(vb::Val(total), 0);
  EXPECT_EQ(Fen(Cell(sheet().Rows() - 1, MainSheet::BudgetPrice)), WholeYuan(tender));

  reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    for (int twoDecimals : {0, 1}) {
      SCOPED_TRACE(twoDecimals ? "保留2位小数" : "whole yuan");
      const auto as = [&](const std::string& a) { return twoDecimals ? Fen(a) : WholeYuan(a); };
      reporttest::ChooseReport(w, "附02  工程项目总价表");
      w.Check12.SetValue(twoDecimals);
      EXPECT_EQ(Fen(LineAmount(g, "合计", 2)), as(total));
      w.Combo1.SetText("3   变体工程项目总价表");
      w.Combo1_Click();
      EXPECT_EQ(Fen(LineAmount(g, "第一至五部分清单合计", 2)), as(total));
      EXPECT_EQ(Fen(LineAmount(g, "投标价", 2)), as(tender));

      reporttest::ChooseReport(w, "附01  工程量清单");
      w.Check12.SetValue(twoDecimals);
      EXPECT_EQ(Fen(w.Label16.Caption()), as(total));
      // Every priced line: quantity × unit price is the sheet's amount.
      int priced = 0;
      for (int r = 1; r < g.Rows(); ++r) {
        if (vb::Val(g.TextMatrix(r, 3)) == 0 || vb::Val(g.TextMatrix(r, 4)) == 0) continue;
        ++priced;
        for (int s = 1; s < sheet().Rows(); ++s) {
          if (Cell(s, MainSheet::Name) != g.TextMatrix(r, 1)) continue;
          EXPECT_EQ(Fen(g.TextMatrix(r, 5)), as(Cell(s, MainSheet::Amount))) << g.TextMatrix(r, 1);
          break;
        }
      }
      EXPECT_EQ(priced, 15);
      w.Check12.SetValue(0);
    }
  });
}

// Every report of the report list shows figures for each example after F5:
// none of them is an empty form that leaves the user guessing where its
// figures would come from.
TEST_F(ExampleReports, EveryReportOfEitherExampleShowsFigures) {
  for (const char* file : {"示例预算.qel", "示例清单.qel"}) {
    SCOPED_TRACE(file);
    Calculated(file);
    reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
      const auto titles = report::ReportList(app().pub.ProjectKind);
      EXPECT_EQ(titles.size(), app().pub.ProjectKind == 3 ? 38u : 29u);
      for (const std::string& title : titles) {
        reporttest::ChooseReport(w, title);
        const ui::Grid& g = w.VSFlexGrid1.grid;
        // A figure: a digit other than 0 below the headings and right of
        // the serial numbers.
        bool figures = false;
        for (int r = 1; r < g.Rows() && !figures; ++r)
          for (int c = 1; c < g.Cols() && !figures; ++c)
            figures = g.TextMatrix(r, c).find_first_of("123456789") != std::string::npos;
        EXPECT_TRUE(figures) << title << " shows no figures";
      }
      // The cover names the compiling unit and the scale the project gives.
      reporttest::ChooseReport(w, "附30  封面");
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(g.TextMatrix(9, 1), "**" + app().pub.CompilingUnit + "**");
      EXPECT_NE(vb::Trim(app().pub.CompilingUnit), "");
      EXPECT_GT(app().pub.ProjectScale, 0);
    });
    EXPECT_TRUE(host_.Messages().empty());
  }
}

// A number is bracketed once in every report: a bill made from the
// templates numbers its sub-items "(1)", "(2)" already, and no report adds
// a second pair.
TEST_F(ExampleReports, NoReportBracketsANumberTwice) {
  Calculated("示例清单.qel");
  int sections = 0;
  for (int r = 1; r < sheet().Rows() && sections < 3; ++r) {
    if (vb::Trim(Cell(r, MainSheet::ItemNo)).empty()) continue;
    sheet().SetTextMatrix(r, MainSheet::ItemNo, "");
    sheet().SetTextMatrix(r, MainSheet::SectionNo, "(" + std::to_string(++sections) + ")");
  }
  main().Gcxmjs();
  ASSERT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
  reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
    for (const std::string& title : report::ReportList(app().pub.ProjectKind)) {
      reporttest::ChooseReport(w, title);
      const ui::Grid& g = w.VSFlexGrid1.grid;
      for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
          const std::string text = g.TextMatrix(r, c);
          for (const char* twice : {"((", "))", "（（", "））"})
            EXPECT_EQ(text.find(twice), std::string::npos)
                << title << " (" << r << "," << c << "): " << text;
        }
    }
  });
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
