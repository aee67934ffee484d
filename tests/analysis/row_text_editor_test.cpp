// The row text editor writes what the person changed as if typed into the
// sheet, and refreshes the row's node in the project tree.

#include <gtest/gtest.h>

#include <functional>

#include "analysis/frmbjjd.h"
#include "common/frmzhuct.h"
#include "common/project_tree.h"
#include "example_project_fixture.h"

namespace {

class RowTextEditorTest : public ExampleProjectFixture {
 protected:
  void SetUp() override {
    ExampleProjectFixture::SetUp();
    OpenExample("示例清单.qel");
    host_.ClearRecords();
    app().pub.ProjectModified = 0;
  }
  void Edit(int row, const std::function<void(frmbjjd&)>& steps) {
    host_.OnModal("frmbjjd", [&](ui::Form& f) { steps(static_cast<frmbjjd&>(f)); });
    sheet().SetRowCol(row, MainSheet::Name);
    main().yjcdbjwb_Click();
  }
};

TEST_F(RowTextEditorTest, ChangedCellsOfAQuotaRowAreCommittedAsTyped) {
  const int row = RowNamed("表土剥离") + 1;
  ASSERT_TRUE(MainSheet::IsQuotaRow(sheet(), row));
  const std::string indent = app().pub.QuotaNameIndent;
  const std::string quotaNo = Cell(row, MainSheet::QuotaNo);
  const auto& p = app().pub;
  main().BuildProjectTreeNodes(false);
  Edit(row, [&](frmbjjd& w) {
    // A quota row has no level numbers.
    EXPECT_FALSE(w.Text1.Enabled());
    EXPECT_TRUE(w.Combo1.Enabled());
    EXPECT_EQ(w.Text4.Text(), "表土剥离 推土机推运20m");
    w.Text4.SetText("表土剥离 推土机推运30m");
    w.Text5.SetText("m2");
    w.Text6.SetText("=100*2");
    w.Combo1.SetText(vb::Trim(p.FeeCategoryNames[2]));
    w.Command1_Click();
  });
  EXPECT_EQ(Cell(row, MainSheet::Name), indent + "表土剥离 推土机推运30m");
  EXPECT_EQ(Cell(row, MainSheet::Unit), "m2");
  EXPECT_EQ(vb::Val(Cell(row, MainSheet::Quantity)), 200);
  EXPECT_NE(Cell(row, MainSheet::QuantityFormula).find("100*2"), std::string::npos);
  EXPECT_EQ(Cell(row, MainSheet::QuotaNo), quotaNo);
  EXPECT_EQ(vb::Val(Cell(row, MainSheet::FeeCategory)), 2);
  EXPECT_EQ(vb::Val(Cell(row, MainSheet::IndirectRate)), p.FeeRateTable(2, 3));
  EXPECT_EQ(p.ProjectModified, 1);
  ui::Node* node = main().TreeView4.FindNode(shell::TreeNodeKey(sheet(), row));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Text(), shell::TreeNodeText(sheet(), row, false));
  EXPECT_NE(node->Text().find("30m"), std::string::npos);
}

TEST_F(RowTextEditorTest, OkWithoutAChangeWritesNothing) {
  const int row = RowNamed("土方开挖");
  std::vector<std::string> before;
  for (int c = 0; c < MainSheet::ColumnCount; ++c) before.push_back(Cell(row, c));
  Edit(row, [](frmbjjd& w) {
    // A level row has no fee category.
    EXPECT_FALSE(w.Combo1.Enabled());
    EXPECT_EQ(w.Text2.Text(), "2.");
    w.Command1_Click();
  });
  for (int c = 0; c < MainSheet::ColumnCount; ++c) EXPECT_EQ(Cell(row, c), before[c]) << c;
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(RowTextEditorTest, CancelLeavesTheRow) {
  const int row = RowNamed("土方开挖");
  Edit(row, [](frmbjjd& w) {
    w.Text4.SetText("别的名称");
    w.Command2_Click();
  });
  EXPECT_EQ(vb::Trim(Cell(row, MainSheet::Name)), "土方开挖");
}

}  // namespace
