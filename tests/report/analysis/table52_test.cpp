// 附22 主要工料机用量分析表: one sheet per main resource, its usage by section
// with mixes and machine shifts broken down, drawn in sub-pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_fixture.h"

namespace {

constexpr const char* kTitle = "附22  主要工料机用量分析表";

class ResourceUsage : public AnalysisFixture {
 protected:
  // The fixture budget calculated, with 块石, 水泥 32.5, 柴油 and the
  // excavator as its main resources.
  void CalculatedWithMainLists() {
    Calculated();
    app().pub.MainMaterialsList = "50，190,278";
    app().pub.MainMachinesList = "1010,0,1020";
  }
};

// 块石 is in no mix or machine: its total is its 附23 quantity (388.8).
// 水泥 32.5 only inside the concrete: 0.51 m3 × 0.3. 柴油 only inside the
// excavator: 14.45 shifts × 60.
TEST_F(ResourceUsage, ListsEachMainResourceWithItsUsageBySection) {
  CalculatedWithMainLists();
  WithReport(kTitle, [&](frmdywj& w) {
    ASSERT_EQ(w.Combo9.ListCount(), 4);
    EXPECT_EQ(w.Combo9.List(0), "50、  块石");
    EXPECT_EQ(w.Combo9.List(3), "1010、  挖掘机 1m3");
    EXPECT_EQ(w.Label3.Caption(), "共 4 页");
    const ui::Grid& g = w.VSFlexGrid1.grid;
    ExpectGolden("analysis/table52.grid", ui::DumpGrid(g));
    const struct {
      int entry;
      const char* total;
      const char* unit;
    } cases[] = {{0, "388.8", "m3"}, {1, "0.15", "t"}, {2, "867", "kg"}, {3, "14.45", "台班"}};
    for (const auto& c : cases) {
      w.Combo9.SetText(w.Combo9.List(c.entry));
      SCOPED_TRACE(w.Combo9.Text());
      EXPECT_TRUE(w.ItemBuilt());
      const int last = g.Rows() - 1;
      EXPECT_EQ(g.TextMatrix(last, 1), "合计用量");
      EXPECT_EQ(g.TextMatrix(last, 2), c.unit);
      EXPECT_EQ(g.TextMatrix(last, 5), c.total);
      EXPECT_EQ(app().pub.ReportPaging[0], c.entry + 1);
      EXPECT_EQ(w.Label1.Caption(), "第 " + std::to_string(c.entry + 1) + "页  共 4页");
    }
  });
}

// The sections' tallies serve the next resource, and give way once the
// sheet changed: quantities doubled double every total, whichever resource
// was shown first.
TEST_F(ResourceUsage, ASheetChangedIsCountedAgain) {
  CalculatedWithMainLists();
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    auto total = [&](int entry) {
      w.Combo9.SetText(w.Combo9.List(entry));
      EXPECT_TRUE(w.ItemBuilt());
      return g.TextMatrix(g.Rows() - 1, 5);
    };
    EXPECT_EQ(total(3), "14.45");
    EXPECT_EQ(total(0), "388.8");
    ui::Grid& s = app().MainSheet();
    for (int r = 1; r < s.Rows(); ++r)
      if (vb::Val(s.TextView(r, MainSheet::QuotaNo)) > 10000)
        s.SetTextMatrix(r, MainSheet::Quantity,
                        vb::CStr(2 * vb::Val(s.TextView(r, MainSheet::Quantity))));
    EXPECT_EQ(total(3), "28.9");
    EXPECT_EQ(total(0), "777.6");
  });
}

// Every sheet is counted from one walk of the main lists' codes; a code the
// lists no longer name (they changed after the report was chosen) is walked
// on its own, to the same rows.
TEST_F(ResourceUsage, AResourceTheListsNoLongerNameShowsTheSameRows) {
  CalculatedWithMainLists();
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    auto sheets = [&] {
      std::vector<std::string> dumps;
      for (int entry = 0; entry < w.Combo9.ListCount(); ++entry) {
        w.Combo9.SetText(w.Combo9.List(entry));
        EXPECT_TRUE(w.ItemBuilt());
        dumps.push_back(ui::DumpGrid(g));
      }
      return dumps;
    };
    const std::vector<std::string> listed = sheets();
    app().pub.MainMaterialsList = "50";
    app().pub.MainMachinesList = "";
    EXPECT_EQ(sheets(), listed);
  });
}

// A mix whose line names a code past the catalogue fails the sheets of the
// resources that hide in mixes, and only those, whichever sheet comes first.
TEST_F(ResourceUsage, AMixThatCannotBeBrokenDownFailsOnlyTheSheetsItConcerns) {
  CalculatedWithMainLists();
  app().pub.MixComposition[600 - ModPubVar::MixOffset] = "600,C20混凝土,20000,0.3,-1";
  WithReport(kTitle, [&](frmdywj& w) {
    const struct {
      int entry;
      bool built;
    } cases[] = {{1, false}, {0, true}, {2, false}, {3, true}, {1, false}};
    for (const auto& c : cases) {
      host_.ClearRecords();
      w.Combo9.SetText(w.Combo9.List(c.entry));
      SCOPED_TRACE(w.Combo9.Text());
      EXPECT_EQ(w.ItemBuilt(), c.built);
      bool said = false;
      for (const auto& m : host_.Messages())
        said = said || m.prompt == "在写入数据时出错，请再试试。";
      EXPECT_EQ(said, !c.built);
    }
  });
}

TEST_F(ResourceUsage, WithoutMainResourcesOnlyTheTotalRowStays) {
  Calculated();
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(w.Combo9.ListCount(), 0);
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(RowText(g, 1), "|合计用量|||||");
  });
}

// Sub-pages of 34 rows: the total row of an 80-row table alone bold on
// sub-page 3 in table row 12, rows below it empty; the buttons follow.
TEST_F(ResourceUsage, LayoutDrawsTheItemInSubPagesOfThirtyFourRows) {
  const std::string dump = LayoutDump(52, "ylbg52", 1, false, [](frmdywj& w) {
    ui::Grid& g = w.VSFlexGrid1.grid;
    g.SetCols(7);
    g.SetRows(80);
    for (int r = 1; r < 79; ++r)
      g.SetRowTexts(r, {"1", "段" + std::to_string(r), "m3", "10", "0.5", "5"});
    g.SetRowTexts(79, {"", "合计用量", "m3", "", "", "390"});
  });
  frmdyyl& v = *lastPreview_;
  EXPECT_EQ(v.SubPageCount, 3);
  EXPECT_FALSE(v.Command2.Enabled());
  EXPECT_TRUE(v.Command1.Enabled());
  EXPECT_EQ(TableText(v, 35, 2), "段34");
  ASSERT_TRUE(v.NextSubPage());
  EXPECT_EQ(TableText(v, 2, 2), "段35");
  ASSERT_TRUE(v.NextSubPage());
  EXPECT_FALSE(v.Command1.Enabled());
  EXPECT_TRUE(v.Command2.Enabled());
  EXPECT_EQ(TableText(v, 12, 2), "合计用量");
  EXPECT_EQ(TableText(v, 13, 2), "");
  ExpectGolden("analysis/ylbg521_subpage3.txt", print::Dump(v.vp.doc.Layout()));
}

}  // namespace
