// What dorvek saves, qelmo costs: a quota edited in dorvek's data editor is
// typed into a new budget as an enterprise quota and priced by the
// calculation with the edited quantities.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../sheet/sheet_edit_fixture.h"
#include "project/resource_catalogue.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdorvek.h"

namespace {

using namespace MainSheet;

class QelmoCostsDorvekQuota : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    std::filesystem::copy(std::filesystem::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  // Sets the quantity in force of 乙类工 (code 2) in enterprise quota 10001.
  void EditInDorvek(const std::string& quantity) {
    frmdorvek w(host_, home_);
    host_.Load(w);
    w.SSTab1.SetTab(1);
    w.subdkwj();
    ASSERT_EQ(w.VSFlexGrid2.grid.TextMatrix(3, 1), "10001");
    host_.OnModal("frmdexg", [&](ui::Form& f) {
      auto& d = static_cast<frmdexg&>(f);
      ui::Grid& g = d.VSFlexGrid1.grid;
      ASSERT_EQ(g.TextMatrix(2, 0), "2");
      g.SetRowCol(2, 4);
      ASSERT_TRUE(g.BeginEdit());
      g.SetEditText(quantity);
      g.EndEdit(true);
      d.Command1_Click();
    });
    w.m.CurrentRow = 3;
    w.OpenQuotaEditor();
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    w.subbcwj();
    ASSERT_EQ(host_.Prompts().back(), "企业定额的各种数据已经保存，可以立即使用。");
  }
  // The amount qelmo computes for 100 m3 of enterprise quota 10001.
  double CostedAmount() {
    app().Libraries().SetFolder(home_);
    EXPECT_TRUE(Drglj(app()));
    NewProject(1);
    const int r = NewRow();
    Set(r, QuotaSource, "企业");
    Type(r, QuotaNo, "10001");
    EXPECT_EQ(vb::Trim(Cell(r, Name)), "人工挖土方 Ⅰ～Ⅱ类土");
    Type(r, Quantity, "100");
    host_.ClearRecords();
    main().Gcxmjs();
    return vb::Val(Cell(r, MainSheet::Amount));
  }
};

TEST_F(QelmoCostsDorvekQuota, EditedQuantityChangesTheAmount) {
  const double shipped = CostedAmount();
  EXPECT_GT(shipped, 0);
  EditInDorvek("=14.8*2");
  const double edited = CostedAmount();
  EXPECT_GT(edited, shipped * 1.5);
}

}  // namespace
