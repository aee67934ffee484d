// The item reports as a family: registered by their catalogue names, the
// lines of the per-unit analyses against the costing, and no report, item,
// variant or option changes the project.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "item_fixture.h"
#include "report/boq/item_costing.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"

namespace {

class ItemReportsTest : public OpenedBillTest {};

TEST_F(ItemReportsTest, EveryNameIsRegistered) {
  const report::ReportProcedures& procs = app().ReportProcs();
  for (const char* name : {"xd23bg", "bg23sz", "bg23sj", "bg23hb", "bg23px", "xd24bg", "xd26bg",
                           "xd27bg", "Combo8_Change", "xd28bg", "xd28bg81", "xd41bg", "xd41bg1",
                           "xd42bg", "xd42bg1", "xd43bg", "xd43bg1"})
    EXPECT_NE(procs.FindBuilder(name), nullptr) << name;
}

// An item whose quota row has a percentage entry in each group and 9998,
// under the item's multipliers: in every per-unit analysis the lines under
// each heading add up to it, 9998's included, whose base is the group after
// its percentage and multiplier, as the costing takes it; the 9998 lines
// together are the costing's surcharge, and the item shows the sheet's
// unit price.
TEST_F(ItemReportsTest, SurchargeLinesTakeTheirBaseAfterThePercentages) {
  struct Case {
    const char* title;
    const char* variant;  // "" for a report without variants
    int runs;             // headings over lines: each group, or 直接工程费
    int priceColumn;      // of the item's unit price in row 1
  } cases[] = {{"附14  单价分析表（01）", "", 3, 4},
               {"附15  单价分析表（02）", "0   默认单价分析表", 3, 3},
               {"附15  单价分析表（02）", "1   变体单价分析表", 3, 3},
               {"附15  单价分析表（02）", "2   变体单价分析表", 1, 3},
               {"附16  单价分析表（03）", "", 3, 4}};
  const int item = RowNamed("土方回填压实");
  sheet().SetTextMatrix(item, MainSheet::QuotaQuantity, "3322,1.1,1.2,0.9");
  sheet().SetTextMatrix(item + 1, MainSheet::QuotaData,
                        "16004,1,10,9,20,30,2,274,10,1050,1,9904,50,9998,10,-1");
  Calculate();
  const double Q = vb::Val(Cell(item, MainSheet::Quantity));
  const report::ItemCosting costed = report::CostItem(app(), item);
  const auto& slots = costed.resourceSums;
  EXPECT_NEAR(slots[45] + slots[46] + slots[47], slots[12], 1e-6) << "9998's three parts";
  const double surcharge = slots[12] / Q;
  ASSERT_GT(surcharge, 0.5);
  const std::set<std::string> heads = {"直接工程费", "人工", "人工费", "材料费", "机械使用费"};
  for (const Case& c : cases) {
    WithReport(c.title, [&](frmdywj& w) {
      SCOPED_TRACE(std::string(c.title) + " " + c.variant);
      if (*c.variant) {
        w.Combo1.SetText(c.variant);
        w.Combo1_Click();
      }
      ChooseItem(w, w.Combo9, "土方回填压实");
      const ui::Grid& g = w.VSFlexGrid1.grid;
      auto name = [&](int r) { return vb::Trim(g.TextMatrix(r, 1)); };
      // Code 9's line is named 人工费 too, in %; a heading is in 元.
      auto heading = [&](int r) {
        return heads.count(name(r)) > 0 &&
               (g.TextMatrix(r, 2) == "元" || g.TextMatrix(r, 3) == "元");
      };
      double surcharges = 0;
      int runs = 0;
      // Headings above the fee block, which takes at most the last nine rows.
      for (int h = 2; h < g.Rows() - 9; ++h) {
        if (!heading(h)) continue;
        double sum = 0;
        int lines = 0;
        for (int r = h + 1; r < g.Rows() && !name(r).empty() && !heading(r); ++r) {
          sum += vb::Val(g.TextMatrix(r, 5));
          if (name(r).find("其他费用") != std::string::npos)
            surcharges += vb::Val(g.TextMatrix(r, 5));
          ++lines;
        }
        if (lines == 0) continue;  // a heading over headings
        ++runs;
        EXPECT_NEAR(sum, vb::Val(g.TextMatrix(h, 5)), 0.005 * (lines + 1) + 1e-9) << name(h);
      }
      EXPECT_EQ(runs, c.runs);
      EXPECT_NEAR(vb::Val(g.TextMatrix(1, c.priceColumn)),
                  vb::Val(Cell(item, MainSheet::UnitPrice)), 0.011);
      EXPECT_NEAR(surcharges, surcharge, 0.005 * 3 + 1e-9);
    });
  }
}

// Items a thousand times larger than their quota rows: each unit takes
// small shares of the resources, many below half a hundredth. Beside an
// amount no quantity is blank, and one that its places would round to
// nothing shows the digits that make the amount.
TEST_F(ItemReportsTest, AQuantityBesideAnAmountShowsTheDigitsThatMakeIt) {
  struct Case {
    const char* title;
    const char* variant;  // "" for a report without variants
    int quantity, price;  // columns; the amount is in 5
    int places;           // of a quantity, at most
  } cases[] = {{"附14  单价分析表（01）", "", 2, 4, 3},
               {"附15  单价分析表（02）", "0   默认单价分析表", 4, 3, 2},
               {"附15  单价分析表（02）", "1   变体单价分析表", 4, 3, 2},
               {"附15  单价分析表（02）", "2   变体单价分析表", 4, 3, 2},
               {"附16  单价分析表（03）", "", 2, 4, 2}};
  for (int r = 1; r < sheet().Rows(); ++r) {
    const double no = vb::Val(Cell(r, MainSheet::QuotaNo));
    if (no < 10000 && vb::Val(Cell(r, MainSheet::Quantity)) > 0)
      sheet().SetTextMatrix(r, MainSheet::Quantity,
                            vb::Trim(vb::Str(1000 * vb::Val(Cell(r, MainSheet::Quantity)))));
  }
  for (const Case& c : cases) {
    WithReport(c.title, [&](frmdywj& w) {
      SCOPED_TRACE(std::string(c.title) + " " + c.variant);
      if (*c.variant) {
        w.Combo1.SetText(c.variant);
        w.Combo1_Click();
      }
      int small = 0;
      EachItem(w, w.Combo9, [&](int, int) {
        const ui::Grid& g = w.VSFlexGrid1.grid;
        for (int r = 2; r < g.Rows(); ++r) {
          const double price = vb::Val(g.TextMatrix(r, c.price)),
                       amount = vb::Val(g.TextMatrix(r, 5));
          if (price == 0 || amount == 0) continue;
          const std::string quantity = g.TextMatrix(r, c.quantity);
          EXPECT_NE(vb::Val(quantity), 0) << "row " << r << ": " << g.TextMatrix(r, 1);
          const double q = vb::Val(quantity);
          const size_t point = quantity.find('.');
          // Only a quantity given more places than the table's own (a fee's
          // rate, "3.22(%)", is none).
          if (point == std::string::npos ||
              quantity.find_first_not_of("-0123456789.") != std::string::npos ||
              quantity.size() - point - 1 <= static_cast<size_t>(c.places))
            continue;
          ++small;
          EXPECT_EQ(quantity.find('E'), std::string::npos) << quantity;
          EXPECT_NEAR(report::Round2(q * price), amount, 1e-9)
              << "row " << r << ": " << g.TextMatrix(r, 1) << " " << quantity << " × " << price;
        }
      });
      EXPECT_GT(small, 0);
    });
  }
}

// An item that cannot be built says why once for each command, and then
// nothing more: 预览 opens no empty page, 到Excel asks no question of pages
// and saves nothing.
TEST_F(ItemReportsTest, AfterAnItemsFailureNothingOpensAndNothingIsAsked) {
  int quota = 1;
  while (quota < sheet().Rows() && vb::Val(Cell(quota, MainSheet::QuotaNo)) < 10000) ++quota;
  ASSERT_LT(quota, sheet().Rows());
  sheet().SetTextMatrix(quota, MainSheet::Quantity, "1e308");
  for (const char* title : {"附03  分项工程预算表（分项）", "附15  单价分析表（02）"}) {
    SCOPED_TRACE(title);
    WithReport(title, [&](frmdywj& w) {
      ASSERT_GT(app().pub.ReportPaging[1], 1);
      ASSERT_FALSE(w.ItemBuilt());
      host_.ClearRecords();
      bool opened = false;
      host_.OnModal("frmdyyl", [&](ui::Form& f) {
        opened = true;
        host_.Unload(f);
      });
      w.Command3_Click();
      EXPECT_FALSE(opened) << "the preview opened on an empty page";
      ASSERT_EQ(host_.Messages().size(), 1u);
      const std::string why = host_.Messages()[0].prompt;
      host_.ClearRecords();
      w.Command6_Click();
      ASSERT_EQ(host_.Messages().size(), 1u) << host_.Messages()[0].prompt;
      EXPECT_EQ(host_.Messages()[0].prompt, why);
      EXPECT_EQ(host_.Messages()[0].buttons, ui::MsgButtons::OK);
      EXPECT_TRUE(host_.FileDialogs().empty()) << "nothing is saved";
    });
  }
  EXPECT_TRUE(host_.ScriptErrors().empty()) << host_.ScriptErrors().front();
}

// Every sheet of every report with every option leaves the sheet, the
// modified flag and the saved file as they were, and says nothing.
TEST_F(ItemReportsTest, NoReportChangesTheProject) {
  const auto before = SheetTexts();
  const std::string bytes = FileBytes();
  const int16_t modified = app().pub.ProjectModified;
  const char* titles[] = {"附03  分项工程预算表（分项）", "附04  原始数据核对表",
                          "附06  单价分析表（03表格式）", "附07  单价分析表（03表分项）",
                          "附08  单价分析表（08表合计）", "附14  单价分析表（01）",
                          "附16  单价分析表（03）"};
  for (const char* title : titles) {
    WithReport(title, [&](frmdywj& w) {
      SCOPED_TRACE(title);
      EXPECT_TRUE(w.ItemBuilt());
      ui::ComboBox* list = w.ItemList();
      for (int option : {1, 0}) {
        w.Check11.SetValue(option);
        w.Check19.SetValue(option);
        if (std::string(title).starts_with("附16")) w.Check22.SetValue(option);
        if (std::string(title).starts_with("附06")) w.Check5.SetValue(option);
        if (list)
          for (int i = 0; i < list->ListCount(); ++i) list->SetText(list->List(i));
      }
    });
  }
  EXPECT_EQ(SheetTexts(), before);
  EXPECT_EQ(app().pub.ProjectModified, modified);
  EXPECT_EQ(FileBytes(), bytes);
  EXPECT_TRUE(host_.Messages().empty());
}

// While a preview walks the items, an item shown again is what its build
// shows: the table, its captions and the sheet number; a kept table gives
// way once what it came from changed: the report table, the project sheet,
// an option. After a preview the first item is shown as a build shows it.
TEST_F(ItemReportsTest, KeptItemTablesShowWhatABuildShows) {
  const char* titles[] = {"附07  单价分析表（03表分项）", "附08  单价分析表（08表合计）",
                          "附15  单价分析表（02）", "附16  单价分析表（03）"};
  for (const char* title : titles) {
    WithReport(title, [&](frmdywj& w) {
      SCOPED_TRACE(title);
      ui::ComboBox& list = *w.ItemList();
      ASSERT_GT(list.ListCount(), 2);
      auto shown = [&] {
        return ui::DumpGrid(w.VSFlexGrid1.grid) + w.Label1.Caption() + "|" + w.Label4.Caption() +
               "|" + std::to_string(app().pub.ReportPaging[0]);
      };
      auto show = [&](int i) {
        list.SetText(list.List(i));
        EXPECT_TRUE(w.ItemBuilt());
        return shown();
      };
      auto built = [&](int i) {
        list.SetText(list.List(i));
        w.RebuildShownItem();
        return shown();
      };
      std::vector<std::string> fresh;
      for (int i = 0; i < 3; ++i) fresh.push_back(built(i));
      w.KeepItemTables(true);
      for (int i : {0, 1, 2, 0, 2, 1, 0}) EXPECT_EQ(show(i), fresh[i]) << i;

      // The report table edited: the item is built again.
      w.KeepItemTables(false);
      w.KeepItemTables(true);
      w.VSFlexGrid1.grid.SetTextMatrix(1, 1, "改过");
      show(1);
      EXPECT_EQ(show(0), fresh[0]);

      // The project sheet changed under a kept item.
      show(1);
      const int item = report::FindItemRow(app(), list.List(0));
      const std::string quantity = Cell(item, MainSheet::Quantity);
      sheet().SetTextMatrix(item, MainSheet::Quantity, "4321");
      const std::string changed = show(0);
      EXPECT_NE(changed, fresh[0]);
      EXPECT_NE(changed.find("4321"), std::string::npos);
      sheet().SetTextMatrix(item, MainSheet::Quantity, quantity);
      EXPECT_EQ(show(1), fresh[1]);
      EXPECT_EQ(show(0), fresh[0]);

      // An option changed while another item is shown.
      show(1);
      w.Check11.SetValue(1 - w.Check11.Value());
      const std::string withOption = show(0);
      w.KeepItemTables(false);
      EXPECT_EQ(built(0), withOption);
      w.Check11.SetValue(1 - w.Check11.Value());
      built(0);

      // A preview to the last sheet and closed.
      host_.OnModal("frmdyyl", [&](ui::Form& f) {
        auto& v = static_cast<frmdyyl&>(f);
        while (vb::Val(v.Text1.Text()) < vb::Val(v.Text2.Text())) EXPECT_TRUE(v.NextSheet());
        host_.Unload(f);
      });
      w.Command3_Click();
      EXPECT_EQ(shown(), fresh[0]);
    });
  }
  EXPECT_TRUE(host_.Messages().empty());
}

// A kept table goes back into the grid and is then the grid's own: an edit
// made to it there is neither shown again for its item nor kept for it, and
// the table it replaced comes back whole.
TEST_F(ItemReportsTest, AnItemPutBackIsNotKeptOnceItsTableChanged) {
  for (const char* title : {"附07  单价分析表（03表分项）", "附15  单价分析表（02）"}) {
    WithReport(title, [&](frmdywj& w) {
      SCOPED_TRACE(title);
      ui::ComboBox& list = *w.ItemList();
      ASSERT_GT(list.ListCount(), 1);
      ui::Grid& g = w.VSFlexGrid1.grid;
      auto shown = [&] { return ui::DumpGrid(g) + "|" + w.Label4.Caption(); };
      auto show = [&](int i) {
        list.SetText(list.List(i));
        EXPECT_TRUE(w.ItemBuilt());
        return shown();
      };
      // The item on show asked for once more, as a sheet drawn again asks.
      auto again = [&] {
        w.RebuildShownItem();
        EXPECT_TRUE(w.ItemBuilt());
        return shown();
      };
      auto edit = [&] { g.SetTextMatrix(1, 1, "改过"); };
      std::vector<std::string> fresh;
      for (int i = 0; i < 2; ++i) {
        list.SetText(list.List(i));
        w.RebuildShownItem();
        fresh.push_back(shown());
      }
      w.KeepItemTables(true);
      show(0);
      show(1);
      // 0 put back, then edited: asked for again, and after another item.
      EXPECT_EQ(show(0), fresh[0]);
      edit();
      EXPECT_EQ(again(), fresh[0]);
      edit();
      EXPECT_EQ(show(1), fresh[1]);
      EXPECT_EQ(show(0), fresh[0]);
      // Asked for again unchanged, the item stays as it is; edited, it does not.
      EXPECT_EQ(again(), fresh[0]);
      EXPECT_EQ(show(1), fresh[1]);
      EXPECT_EQ(again(), fresh[1]);
      edit();
      EXPECT_EQ(show(0), fresh[0]);
      EXPECT_EQ(show(1), fresh[1]);
      w.KeepItemTables(false);
    });
  }
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
