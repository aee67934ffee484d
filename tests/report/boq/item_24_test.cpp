// 附04: the project's input row for row with the notes of each row.

#include <gtest/gtest.h>

#include "../../platform/golden.h"
#include "item_fixture.h"

namespace {

constexpr const char* k04 = "附04  原始数据核对表";

class Item24Test : public OpenedBillTest {};

// Multiplier notes, quantities with formulas and the unit-price rows.
TEST_F(Item24Test, NotesOfTheRows) {
  struct Case {
    const char* record;
    const char* note;
  } records[] = {{"3322,0,1.05,0", "总价调整：[工=1] [料=1.05] [机=1]"},
                 {"3322,.95,1,1", "总价调整：[工=.95] [料=1] [机=1]"},
                 {"0.9", "总价调整：[0.9]"},
                 {"", ""}};
  const int item = RowNamed("土地平整");
  for (const Case& c : records) {
    sheet().SetTextMatrix(item, MainSheet::QuotaQuantity, c.record);
    sheet().SetTextMatrix(item, MainSheet::Quantity, ".5");
    sheet().SetTextMatrix(item, MainSheet::QuantityFormula, "1/2");
    WithReport(k04, [&](frmdywj& w) {
      EXPECT_EQ(T(w, item, 8), c.note) << c.record;
      EXPECT_EQ(T(w, item, 6), "0.5=1/2") << "the formula stays";
      const int dj = RowNamed("施工临时道路");
      EXPECT_EQ(T(w, dj, 8), "单价[18500]");
      EXPECT_EQ(T(w, dj, 9), "数量×单价");
    });
  }
}

// 30 rows a sheet after the header: 62 rows three sheets, 32 two, 31 one.
TEST_F(Item24Test, SheetCount) {
  struct Case {
    int rows, sheets;
  } cases[] = {{62, 3}, {32, 2}, {31, 1}};
  for (const Case& c : cases) {
    sheet().SetRows(c.rows);
    WithReport(k04, [&](frmdywj& w) {
      EXPECT_EQ(w.VSFlexGrid1.grid.Rows(), c.rows);
      EXPECT_EQ(w.Label3.Caption(), "共 " + std::to_string(c.sheets) + " 页");
    });
  }
}

TEST_F(Item24Test, GoldenTable) {
  WithReport(k04,
             [&](frmdywj& w) { ExpectGolden("item_24.txt", ui::DumpGrid(w.VSFlexGrid1.grid)); });
}

}  // namespace
