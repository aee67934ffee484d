// The composition dialog opened from the price window's mix and machine grids.

#include "prices/frmphbzc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"

namespace {

using namespace prices;

class CompositionDialogTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    app().pub.FixedCostFactor = 1;
    for (int c : {6, 7, 165, 186, 190, 560, 1001}) {
      app().pub.ResourceExists[c] = static_cast<int16_t>(c);
      app().pub.ResourceName[c] = "资源" + std::to_string(c);
      app().pub.ResourceUnit[c] = "m3";
      app().pub.ResourceBudgetPrice[c] = 1;
    }
    app().pub.ResourceName[560] = "砂浆";
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {"1001,120.5,6,2,165,35.6"});
    Write(kMixTableFile, {"560,砂浆,186,0.3,190,0.25,-1"});
    for (int c : {560, 1001}) app().pub.ResourceUsed[c] = static_cast<int16_t>(c);
    window_ = &app().Frmysdj();
    host_.Load(*window_);
    app().pub.ProjectModified = 0;
  }
  frmysdj& w() { return *window_; }
  frmysdj* window_ = nullptr;
};

TEST_F(CompositionDialogTest, MixOkStoresSortedMaterialsAndReloadsTheRow) {
  auto& g = w().MixPriceGrid();
  g.SetRowCol(1, mix::Name);
  host_.OnModal("frmphbzc", [](ui::Form& f) {
    auto& d = static_cast<frmphbzc&>(f);
    auto& m = d.VSFlexGrid1.grid;
    EXPECT_EQ("186", m.TextMatrix(1, 1));
    EXPECT_EQ(".3", m.TextMatrix(1, 4));
    // Swap the order on screen; the line is stored by code.
    m.SetTextMatrix(1, 1, "190");
    m.SetTextMatrix(1, 4, ".25");
    m.SetTextMatrix(2, 1, "186");
    m.SetTextMatrix(2, 4, "0.3");
    d.Text2.SetText("砂浆，细");
    d.Command1_Click();
  });
  w().Subhntzc();
  EXPECT_EQ("560,砂浆细,186,.3,190,.25,-1", app().pub.MixComposition[10]);
  EXPECT_EQ("砂浆细", g.TextMatrix(1, mix::Name));
  EXPECT_EQ("186", g.TextMatrix(1, 3));
  EXPECT_EQ(0, app().pub.ResourcesScreened);
  EXPECT_EQ(1, app().pub.ProjectModified);
}

TEST_F(CompositionDialogTest, EscAfterRestoreOrAnotherMixChangesNothing) {
  auto& g = w().MixPriceGrid();
  app().pub.MixComposition[10] = "560,砂浆,186,.5,-1";
  g.SetTextMatrix(1, 4, "0.4");  // the row as the user left it
  g.SetRowCol(1, mix::Name);
  host_.OnModal("frmphbzc", [](ui::Form& f) {
    auto& d = static_cast<frmphbzc&>(f);
    EXPECT_EQ(".4", d.VSFlexGrid1.grid.TextMatrix(1, 4));  // the row, not the project line
    d.Command2_Click();
    EXPECT_EQ(".3", d.VSFlexGrid1.grid.TextMatrix(1, 4));
    int esc = 27;
    d.Form_KeyPress(esc);
  });
  w().Subhntzc();
  EXPECT_EQ("560,砂浆,186,.5,-1", app().pub.MixComposition[10]);
  EXPECT_EQ("0.4", g.TextMatrix(1, 4));
  EXPECT_EQ(0, app().pub.ProjectModified);
}

TEST_F(CompositionDialogTest, MachinePairsOutsideTheRowsPassThrough) {
  app().pub.MachineComposition[1] = "1001,100,6,1,7,10";
  host_.Unload(w());
  window_ = &app().Frmysdj();
  host_.Load(*window_);
  auto& g = w().MachinePriceGrid();
  g.SetRowCol(2, mach::Name);
  host_.OnModal("frmphbzc", [](ui::Form& f) {
    auto& d = static_cast<frmphbzc&>(f);
    auto& m = d.VSFlexGrid2.grid;
    EXPECT_EQ("100", m.TextMatrix(1, 3));
    EXPECT_EQ("1", m.TextMatrix(2, 3));  // item 6
    m.SetTextMatrix(2, 3, "1.5");
    d.Command1_Click();
  });
  w().Subjxtbzc();
  EXPECT_EQ("1001,100,6,1.5,7,10", app().pub.MachineComposition[1]);
  EXPECT_EQ("1.5", g.TextMatrix(2, mach::FirstQuantity));
  EXPECT_EQ("111.5", g.TextMatrix(2, mach::BudgetPrice));  // 100 + 1.5 + 10 x 1
}

TEST_F(CompositionDialogTest, TheCodeColumnOffersGroupedMaterialsAndASeparatorRemovesTheRow) {
  auto& g = w().MixPriceGrid();
  g.SetRowCol(1, mix::Name);
  host_.OnModal("frmphbzc", [](ui::Form& f) {
    auto& d = static_cast<frmphbzc&>(f);
    auto& m = d.VSFlexGrid1.grid;
    const std::string sep(17, '=');
    // Named codes of the open groups only; the fixed ones even without a name.
    const std::vector<std::string> expected = {
        "190, 资源190, m3", sep, "186, 资源186, m3", sep, sep, sep, sep,
        "80, , ",           "281, , ", "283, , ", sep, "500, , ", "501, , "};
    EXPECT_EQ(expected, d.CodeListItems());
    m.SetRowCol(1, 4);
    EXPECT_TRUE(m.ComboList().empty());  // quantities are typed
    m.SetRowCol(1, 1);
    std::string list;
    for (const std::string& item : expected) list += "|" + item;
    EXPECT_EQ(list, m.ComboList());
    auto pick = [&](const std::string& item) {
      ASSERT_TRUE(m.BeginEdit());
      m.SetEditText(item);
      ASSERT_TRUE(m.EndEdit(true));
    };
    pick(sep);
    EXPECT_EQ("190", m.TextMatrix(1, 1));  // 186 went, 190 moved up
    EXPECT_EQ("1", m.TextMatrix(1, 0));
    m.SetRowCol(2, 1);
    pick(expected[2]);
    EXPECT_EQ("186", m.TextMatrix(2, 1));
    EXPECT_EQ("资源186", m.TextMatrix(2, 2));
    EXPECT_EQ("", m.TextMatrix(2, 4));  // the quantity stays to be typed
  });
  w().Subhntzc();
}

}  // namespace
