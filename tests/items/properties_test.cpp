// Project properties with their name history, and the insurance setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "items/frmbxf.h"
#include "items/frmgczy.h"
#include "items/name_history.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace {

using items::kNameHistoryFile;
using Lines = std::vector<std::string>;

TEST(NameHistory, ReadingKeepsNineteenNamesOfEachSection) {
  Lines file = {"忽略", "{工程属性}", "[编制人]",   " 张三 ", "李四",       "[审核人]",
                "",     "王五",       "[编制单位]", "甲单位", "{999 结束}", "[编制人]"};
  auto lists = items::ReadNameHistory(file);
  EXPECT_EQ((Lines{"张三", "李四"}), lists[0]);
  EXPECT_EQ((Lines{"", "王五"}), lists[1]);  // an empty line takes a slot
  EXPECT_EQ((Lines{"甲单位"}), lists[2]);
  // The list stops at the empty slot.
  EXPECT_EQ("", items::NameList(lists[1]));
  EXPECT_EQ("|张三|李四", items::NameList(lists[0]));

  Lines many = {"[编制人]"};
  for (int i = 1; i <= 25; ++i) many.push_back("人" + std::to_string(i));
  EXPECT_EQ(19u, items::ReadNameHistory(many)[0].size());
}

TEST(NameHistory, MergingPutsTheNewNameFirstOnce) {
  struct Case {
    const char* what;
    Lines file;
    std::array<std::string, 3> names;
    Lines merged;
  };
  const Case cases[] = {
      {"a new file",
       items::EmptyNameHistory(),
       {"张三", "", "甲单位"},
       {"{工程属性}", "[编制人]", "张三", "[审核人]", "[编制单位]", "甲单位", "{999 结束}"}},
      {"a known name moves to the top",
       {"{工程属性}", "[编制人]", "李四", "张三", "[审核人]", "[编制单位]", "{999 结束}"},
       {" 张三 ", "", ""},
       {"{工程属性}", "[编制人]", "张三", "李四", "[审核人]", "[编制单位]", "{999 结束}"}},
      {"an empty line of a section goes",
       {"{工程属性}", "[编制人]", "", "李四", "[审核人]", "[编制单位]", "{999 结束}"},
       {"", "", ""},
       {"{工程属性}", "[编制人]", "李四", "[审核人]", "[编制单位]", "{999 结束}"}},
      {"a file that begins with a header gains an empty first line",
       {"[编制人]", "李四", "[审核人]", "[编制单位]", "{999 结束}"},
       {"", "", ""},
       {"", "[编制人]", "李四", "[审核人]", "[编制单位]", "{999 结束}"}},
      {"an emptied file is rebuilt",
       {},
       {"张三", "", ""},
       {"{工程属性}", "[编制人]", "张三", "[审核人]", "[编制单位]", "{999 结束}"}},
      {"a file without a section is rebuilt with the names it held",
       {"[编制人]", "李四", "[审核人]", "王五", "其他"},
       {"", "", "甲单位"},
       {"{工程属性}", "[编制人]", "李四", "[审核人]", "王五", "其他", "[编制单位]", "甲单位",
        "{999 结束}"}},
      {"a section only past the end of reading is rebuilt, for reading never reaches it",
       {"[审核人]", "王五", "[编制单位]", "{999 结束}", "[编制人]", "李四"},
       {"张三", "", ""},
       {"{工程属性}", "[编制人]", "张三", "[审核人]", "王五", "[编制单位]", "{999 结束}"}},
      {"a section met twice keeps its names under its first header, so they do not double",
       {"{工程属性}", "[编制人]", "[审核人]", "王五", "[审核人]", "赵六", "[编制单位]",
        "{999 结束}"},
       {"", "赵六", ""},
       {"{工程属性}", "[编制人]", "[审核人]", "赵六", "王五", "[审核人]", "[编制单位]",
        "{999 结束}"}},
      {"empty lines at the end stay",
       {"{工程属性}", "[编制人]", "[审核人]", "[编制单位]", "{999 结束}", "", ""},
       {"", "", ""},
       {"{工程属性}", "[编制人]", "[审核人]", "[编制单位]", "{999 结束}", "", ""}},
      {"a mark ends its section: what follows it is kept as it stands, never read as names",
       {"{工程属性}", "[编制人]", "李四", "{备注}", "旧行", "[审核人]", "[编制单位]", "{999 结束}"},
       {"李四", "", ""},
       {"{工程属性}", "[编制人]", "李四", "{备注}", "旧行", "[审核人]", "[编制单位]",
        "{999 结束}"}},
      {"a name that would read as a header, a mark or two names keeps its place full-width",
       items::EmptyNameHistory(),
       {"[审核人]", "甲|乙", "{乙单位"},
       {"{工程属性}", "[编制人]", "［审核人]", "[审核人]", "甲｜乙", "[编制单位]", "｛乙单位",
        "{999 结束}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.merged, items::MergeNameHistory(c.file, c.names, items::ReadNameHistory(c.file)));
  }
  // Nineteen old names and a new one: twenty; the oldest is read no more.
  Lines file = {"{工程属性}", "[编制人]"};
  for (int i = 1; i <= 19; ++i) file.push_back("人" + std::to_string(i));
  file.insert(file.end(), {"[审核人]", "[编制单位]", "{999 结束}"});
  const Lines merged =
      items::MergeNameHistory(file, {"新人", "", ""}, items::ReadNameHistory(file));
  const auto lists = items::ReadNameHistory(merged);
  EXPECT_EQ(19u, lists[0].size());
  EXPECT_EQ("新人", lists[0][0]);
  EXPECT_EQ("人18", lists[0][18]);
  EXPECT_EQ(file.size() + 1, merged.size());
}

class PropertiesTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    NewProject(1);
    app().pub.ProjectModified = 0;
  }
  void InWindow(const std::function<void(frmgczy&)>& steps) {
    bool ran = false;
    host_.OnModal("frmgczy", [&](ui::Form& form) {
      ran = true;
      steps(static_cast<frmgczy&>(form));
    });
    main().cdgczy_Click();
    EXPECT_TRUE(ran);
  }
  static void Type(ui::Grid& g, int r, const std::string& text) {
    g.SetRowCol(r, 1);
    g.SetTextMatrix(r, 1, text);
    g.AfterEdit(r, 1);
  }
};

TEST_F(PropertiesTest, ANewProjectShowsItsDefaultsAndCreatesTheHistory) {
  InWindow([&](frmgczy& f) {
    ui::Grid& g1 = f.VSFlexGrid1.grid;
    ui::Grid& g2 = f.VSFlexGrid2.grid;
    EXPECT_EQ("利  润  率 (%)", g1.TextMatrix(5, 0));
    EXPECT_EQ("", g1.TextMatrix(4, 1));  // new-fee rate 0
    EXPECT_EQ("3", g1.TextMatrix(5, 1));
    EXPECT_EQ("3.22", g1.TextMatrix(6, 1));
    EXPECT_EQ("预算项目", g2.TextMatrix(1, 1));
    EXPECT_EQ("1", g2.TextMatrix(4, 1));
    EXPECT_EQ("2000m以内", g2.TextMatrix(5, 1));
    EXPECT_EQ("1", g2.TextMatrix(6, 1));
    EXPECT_EQ("2003", f.VSFlexGrid3->TextMatrix(1, 1));
    EXPECT_FALSE(f.SSTab1.TabEnabled(2));
    EXPECT_EQ(0, f.SSTab1.Tab());
    f.Command2_Click();
  });
  EXPECT_EQ(items::EmptyNameHistory(), Read(kNameHistoryFile));
  EXPECT_EQ(0, app().pub.ProjectModified);
  // The load shows its defaults without writing them into the project.
  EXPECT_EQ("", app().pub.InvestmentType);
}

TEST_F(PropertiesTest, AltitudeAndInvestmentTypeFillTheFactors) {
  struct Case {
    int row;
    const char* typed;
    const char* stage;
    const char* labour;
    const char* machine;
  };
  const Case cases[] = {
      {5, "2000～2500", "1", "1.10", "1.25"},
      {5, "4500～5000", "1", "1.35", "1.75"},
      {5, "3000", "1", "1", "1"},
      {5, "", "1", "1", "1"},
      {1, "可行性研究估算", "1.1", "1", "1"},
      {1, "工程量清单", "1", "1", "1"},
      {1, "别的", "7", "1", "1"},
  };
  InWindow([&](frmgczy& f) {
    ui::Grid& g = f.VSFlexGrid2.grid;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      g.SetTextMatrix(4, 1, "7");
      Type(g, c.row, c.typed);
      if (c.row == 1 && std::string(c.typed) != "别的") {
        EXPECT_EQ(c.stage, g.TextMatrix(4, 1));
      } else if (c.row == 1) {
        EXPECT_EQ("7", g.TextMatrix(4, 1));
      } else {
        EXPECT_EQ(c.labour, g.TextMatrix(6, 1));
        EXPECT_EQ(c.machine, g.TextMatrix(7, 1));
      }
    }
    f.Command2_Click();
  });
}

TEST_F(PropertiesTest, OkStoresEveryValueAndMergesTheNames) {
  InWindow([&](frmgczy& f) {
    ui::Grid& g1 = f.VSFlexGrid1.grid;
    ui::Grid& g2 = f.VSFlexGrid2.grid;
    g1.SetTextMatrix(0, 1, " 某项目 ");
    g1.SetTextMatrix(5, 1, "");
    g1.SetTextMatrix(6, 1, "3.41");
    g1.SetTextMatrix(7, 1, " 张三 ");
    g1.SetTextMatrix(10, 1, "甲单位");
    Type(g2, 5, "2000～2500");
    g2.SetTextMatrix(6, 1, "1.12");  // typed over the derived factor
    g2.SetTextMatrix(4, 1, "");      // an empty stage factor
    f.Text1.SetText("  备注  ");
    int enter = 13;
    f.Form_KeyPress(enter);
  });
  auto& p = app().pub;
  EXPECT_EQ(" 某项目 ", p.ProjectName);
  EXPECT_EQ(0, p.ProfitRate);
  EXPECT_DOUBLE_EQ(3.41, p.TaxRate);
  EXPECT_EQ(" 张三 ", p.CompiledBy);
  EXPECT_DOUBLE_EQ(1.12, p.LabourFactor);
  EXPECT_EQ("1.12", p.LabourFactorText);
  EXPECT_DOUBLE_EQ(1.25, p.MachineFactor);
  EXPECT_EQ(1, p.QuotaStageFactor);  // empty: 1, not 0
  EXPECT_EQ("备注", p.ProjectNote);
  EXPECT_EQ(1, p.ProjectModified);
  EXPECT_EQ(
      (Lines{"{工程属性}", "[编制人]", "张三", "[审核人]", "[编制单位]", "甲单位", "{999 结束}"}),
      Read(kNameHistoryFile));
  // A factor of no number prices as 1 and shows as 1 next time.
  InWindow([&](frmgczy& f) {
    EXPECT_EQ("1", f.VSFlexGrid2->TextMatrix(4, 1));
    f.VSFlexGrid2->SetTextMatrix(7, 1, "abc");
    // The names typed before are offered.
    f.VSFlexGrid1->SetRowCol(7, 1);
    EXPECT_EQ("|张三", f.VSFlexGrid1->ComboList());
    f.VSFlexGrid1->SetRowCol(6, 1);
    EXPECT_EQ("", f.VSFlexGrid1->ComboList());
    f.VSFlexGrid3->SetRowCol(2, 1);
    EXPECT_EQ("青海|新疆|西藏|其他省市", f.VSFlexGrid3->ComboList());
    f.Command1_Click();
  });
  EXPECT_EQ(1, p.MachineFactor);
  EXPECT_EQ("abc", p.MachineFactorText);
}

TEST_F(PropertiesTest, TheCompileDateIsStampedOnlyIntoAnEmptyCell) {
  host_.SetNow(2026, 3, 5, 14, 30, 0);
  InWindow([&](frmgczy& f) {
    ui::Grid& g = f.VSFlexGrid1.grid;
    g.SetRowCol(9, 1);
    const std::string stamped = g.TextMatrix(9, 1);
    EXPECT_EQ("2026-3-5 14:30:00", stamped);  // date and time joined by a blank
    g.SetTextMatrix(9, 1, "2025年5月");
    g.SetRowCol(8, 1);
    g.SetRowCol(9, 1);
    g.Click();
    EXPECT_EQ("2025年5月", g.TextMatrix(9, 1));
    f.Command1_Click();
  });
  EXPECT_EQ("2025年5月", app().pub.CompileDate);
}

TEST(PickOnlyLists, AnEntryOutsideTheListIsNotTaken) {
  ui::Grid g;
  g.SetCols(2);
  g.SetRows(2);
  g.SetEditable(true);
  const struct {
    const char* list;
    const char* typed;
    const char* kept;
  } cases[] = {{"青海|新疆", "西藏", "旧"},
               {"青海|新疆", "新疆", "新疆"},
               {"|青海|新疆", "西藏", "西藏"},
               {"", "任意", "任意"}};
  for (const auto& c : cases) {
    g.SetTextMatrix(1, 1, "旧");
    g.SetComboList(c.list);
    g.SetRowCol(1, 1);
    ASSERT_TRUE(g.BeginEdit());
    g.SetEditText(c.typed);
    g.EndEdit(true);
    EXPECT_EQ(c.kept, g.TextMatrix(1, 1)) << c.list << " " << c.typed;
  }
}

class InsuranceTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    app().pub.ProjectKind = 3;
    sheet().SetRows(6);
    sheet().SetTextMatrix(1, MainSheet::AdjustState, "8001");
    sheet().SetTextMatrix(2, MainSheet::AdjustState, "8002");
    sheet().SetTextMatrix(3, MainSheet::AdjustState, "8002");
    sheet().SetTextMatrix(4, MainSheet::RowId, "15");
    sheet().SetTextMatrix(5, MainSheet::Quantity, "7");
    app().pub.CurrentRow = 1;
  }
  void InWindow(const std::function<void(frmbxf&)>& steps) {
    bool ran = false;
    host_.OnModal("frmbxf", [&](ui::Form& form) {
      ran = true;
      steps(static_cast<frmbxf&>(form));
    });
    app().Frmzhuct().Windows.Request("frmbxf");
    EXPECT_TRUE(ran);
  }
};

TEST_F(InsuranceTest, DefaultsAreWrittenIntoEveryRowAndReadBack) {
  InWindow([&](frmbxf& f) {
    EXPECT_EQ("3", f.Text1.Text());
    EXPECT_EQ("1000000", f.Text2.Text());
    EXPECT_EQ("5", f.Text3.Text());
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_TRUE(f.Text4.Visible());
    EXPECT_FALSE(f.Text5.Visible());
    f.Command1_Click();
  });
  EXPECT_EQ("3", Cell(1, MainSheet::Quantity));
  for (int r : {2, 3}) {
    EXPECT_EQ("1000000×5", Cell(r, MainSheet::Quantity));
    EXPECT_EQ("5000", Cell(r, MainSheet::Amount));
  }
  EXPECT_EQ("1,", Cell(4, MainSheet::AdjustState));
  EXPECT_EQ("已设置", Cell(4, MainSheet::AdjustNote));
  EXPECT_EQ("7", Cell(5, MainSheet::Quantity));
  EXPECT_EQ(1, app().pub.InsuranceSet);
  EXPECT_EQ(1, app().pub.ProjectModified);
}

TEST_F(InsuranceTest, AmountsRatesAndModes) {
  struct Case {
    const char* amount;
    const char* rate;
    bool mode2;
    const char* contingency;
    const char* quantity;
    const char* insured;
    const char* cell15;
    const char* reread;
  };
  const Case cases[] = {
      {"123456", "3.5", false, "80,000", "123456×3.5", "432.096", "1,80000", "80000"},
      {"1,000,000", "5", true, ".5", "1000000×5", "5000", "2,.5", ".5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    InWindow([&](frmbxf& f) {
      f.Text2.SetText(c.amount);
      f.Text3.SetText(c.rate);
      if (c.mode2) {
        f.Option2.SetValue(true);
        EXPECT_TRUE(f.Text5.Visible());
        f.Text5.SetText(c.contingency);
      } else {
        f.Text4.SetText(c.contingency);
      }
      f.Command1_Click();
    });
    EXPECT_EQ(c.quantity, Cell(2, MainSheet::Quantity));
    EXPECT_EQ(c.insured, Cell(2, MainSheet::Amount));
    EXPECT_EQ(c.cell15, Cell(4, MainSheet::AdjustState));
    InWindow([&](frmbxf& f) {
      EXPECT_EQ(c.mode2, f.Option2.Value());
      EXPECT_EQ(c.reread, (c.mode2 ? f.Text5 : f.Text4).Text());
      int esc = 27;
      f.Form_KeyPress(esc);
    });
  }
}

TEST_F(InsuranceTest, ClearingOffersTheDefaultsAgainAndEscWritesNothing) {
  app().pub.InsuranceSet = 1;
  sheet().SetTextMatrix(2, MainSheet::Quantity, "无乘号");
  InWindow([&](frmbxf& f) {
    EXPECT_EQ("", f.Text2.Text());
    EXPECT_EQ("", f.Text3.Text());
    f.Text1.SetText("9");
    int esc = 27;
    f.Form_KeyPress(esc);
  });
  EXPECT_EQ("", Cell(1, MainSheet::Quantity));
  EXPECT_EQ(0, app().pub.ProjectModified);
  sheet().SetTextMatrix(4, MainSheet::AdjustState, "2,5");
  InWindow([&](frmbxf& f) { f.Command2_Click(); });
  EXPECT_EQ("", Cell(4, MainSheet::AdjustState));
  EXPECT_EQ("", Cell(2, MainSheet::Quantity));
  EXPECT_EQ(0, app().pub.InsuranceSet);
  InWindow([&](frmbxf& f) {
    EXPECT_EQ("1000000", f.Text2.Text());
    f.Command2_Click();
  });
}

}  // namespace
