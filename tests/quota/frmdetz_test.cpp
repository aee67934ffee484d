// The quota adjustment dialog on a small library of its own: loading a row,
// 确定 writing the row in one step, the refusals that keep the dialog open,
// 清空调整, and the quota-number picker.

#include "quota/frmdetz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../sheet/sheet_edit_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "quota/frmdehm.h"

namespace {

using namespace MainSheet;

class AdjustmentDialog : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    Write("sysdata\\ysjzde\\ysjzmc.dpp",
          {"1,土方工程", "1-1,人工挖土方", "10001,人工挖土方 一类土,100,m3",
           "10002,人工挖土方 二类土,100,m3", "10003,混凝土底板 C20,100,m3", "10004,PVC管 垫层,100,m",
           "10009,坏数据,100,m3"});
    Write("sysdata\\ysjzde\\ysjzsj.dpp",
          {"10001,1,12.5,165,.3,1005,.2,-1", "10002,1,2,1005,.1,-1",
           "10003,1,20,600,1.05,1005,.5,-1", "10004,1,8,600,.2,-1", "10009,1,2,20000,1,-1"});
    Write("sysdata\\ysjzde\\ysdezh.dpp", {"10001,10002"});
    auto& p = app().pub;
    const std::pair<int, const char*> names[] = {{1, "甲类工"},          {165, "中(粗)砂"},
                                                 {600, "C20 混凝土 二级配"}, {650, "C25 混凝土 二级配"},
                                                 {1005, "单斗挖掘机 液压1m3"}};
    for (const auto& [code, name] : names) {
      p.ResourceExists[code] = static_cast<int16_t>(code);
      p.ResourceName[code] = name;
      p.ResourceUnit[code] = code == 1 ? "工日" : code == 1005 ? "台时" : "m3";
      p.ResourceBudgetPrice[code] = 10;
    }
    p.FeeCategoryNames[3] = "3  砌体工程";
    p.FeeRateTable(3, 1) = 2;
    p.FeeRateTable(3, 2) = 3;
    p.FeeRateTable(3, 3) = 5;
    p.NewFeeRate = 1;
    p.ProfitRate = 7;
    p.TaxRate = 3.28;
    p.QuotaNameIndent = "  ";
  }

  int Row(const std::string& number, const std::string& name, const std::string& source = "预算") {
    const int r = NewRow();
    Set(r, QuotaNo, number);
    Set(r, Name, "  " + name);
    Set(r, Unit, "m3");
    Set(r, QuotaQuantity, "100");
    Set(r, Quantity, "10");
    Set(r, QuotaSource, source);
    Set(r, FeeCategory, "3  砌体工程");
    Set(r, MeasureRate, "2");
    Set(r, SiteRate, "3");
    Set(r, IndirectRate, "5");
    sheet().SetRowCol(r, Name);
    app().pub.ProjectModified = 0;
    host_.ClearRecords();
    return r;
  }

  // Opens the dialog on the current row through the 定额调整 menu command.
  void Adjust(const std::function<void(frmdetz&)>& user) {
    bool ran = false;
    host_.OnModal("frmdetz", [&](ui::Form& f) {
      ran = true;
      user(static_cast<frmdetz&>(f));
    });
    main().cddetz_Click();
    EXPECT_TRUE(ran);
  }

  std::vector<std::string> Row31(int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < ColumnCount; ++c) cells.push_back(Cell(r, c));
    return cells;
  }

  static std::string Column(const ui::Grid& g, int col) {
    std::string s;
    for (int r = 1; r < g.Rows(); ++r) s += g.TextMatrix(r, 0) + ":" + g.TextMatrix(r, col) + " ";
    return s;
  }
};

TEST_F(AdjustmentDialog, LoadsTheLibraryCompositionOfAnUnadjustedRow) {
  Row("10003", "混凝土底板 C20");
  Adjust([&](frmdetz& d) {
    EXPECT_EQ(d.Caption(), "定额调整  10003  混凝土底板 C20  [100m3]");
    EXPECT_EQ(d.FromLibrary, 1);
    EXPECT_EQ(Column(d.VSFlexGrid5.grid, 4), "1:20 600:1.05 1005:0.5 ");
    EXPECT_EQ(Column(d.VSFlexGrid5.grid, 6), "1:20 600:1.05 1005:0.5 ");
    EXPECT_EQ(Column(d.VSFlexGrid1.grid, 3), "1:20 600:1.05 1005:0.5 ");
    EXPECT_EQ(d.VSFlexGrid2->TextMatrix(1, 0), "600");
    EXPECT_EQ(d.VSFlexGrid2->TextMatrix(1, 3), "600");
    EXPECT_EQ(d.SSTab1.Tab(), 2) << "a budget quota with mixes opens on its mixes";
    EXPECT_EQ(d.Combo2.Text(), "600,  C20 混凝土 二级配");
    EXPECT_EQ(d.Text14(0).Text(), "2");
    EXPECT_EQ(d.Check4(5).Value(), 1);
    d.Command2_Click();
  });
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(AdjustmentDialog, ADoubleClickShowsTheCompositionOfAMixOrMachine) {
  Row("10003", "混凝土底板 C20");
  std::vector<int> shown;
  host_.OnModal("frmphbzc", [&](ui::Form&) { shown.push_back(app().pub.CompositionCode); });
  Adjust([&](frmdetz& d) {
    d.VSFlexGrid2->SetTextMatrix(1, 3, "650");  // the mix it is replaced by
    struct Case {
      ui::GridControl* grid;
      int col;
      std::string code;  // put in the row's code column; "" keeps it
      int shows;         // 0: nothing opens
    } cases[] = {
        {&d.VSFlexGrid1, 1, "", 0},        // labour: no composition
        {&d.VSFlexGrid1, 1, "1005", 1005},  // a machine
        {&d.VSFlexGrid5, 2, "600", 600},
        {&d.VSFlexGrid2, 1, "", 600},  // the quota's own mix
        {&d.VSFlexGrid2, 4, "", 650},  // the replacing mix
        {&d.VSFlexGrid2, 5, "", 0},
    };
    for (const Case& k : cases) {
      ui::Grid& g = k.grid->grid;
      if (!k.code.empty()) g.SetTextMatrix(1, 0, k.code);
      shown.clear();
      g.SetRowCol(1, k.col);
      g.DblClick();
      EXPECT_EQ(k.shows == 0 ? std::vector<int>{} : std::vector<int>{k.shows}, shown)
          << k.grid->grid.TextMatrix(0, k.col) << " col " << k.col;
    }
    d.Command2_Click();
  });
}

TEST_F(AdjustmentDialog, NamesAndUnitsSwitchTheInputMethodWhileItsButtonIsDown) {
  Row("10003", "混凝土底板 C20");
  Adjust([&](frmdetz& d) {
    struct Case {
      ui::GridControl* grid;
      int col;
      bool pressed;
      size_t sent;
    } cases[] = {
        {&d.VSFlexGrid1, 1, true, 1}, {&d.VSFlexGrid1, 2, true, 1}, {&d.VSFlexGrid1, 4, true, 0},
        {&d.VSFlexGrid1, 1, false, 0}, {&d.VSFlexGrid3, 2, true, 1},
    };
    for (const Case& k : cases) {
      main().Toolbar1.Buttons(35).SetValue(k.pressed);
      ui::Grid& g = k.grid->grid;
      const size_t before = host_.SentKeys().size();
      g.SetRowCol(1, k.col);
      bool cancel = false;
      g.BeforeEdit(1, k.col, cancel);
      EXPECT_EQ(k.sent, host_.SentKeys().size() - before) << "col " << k.col;
      if (host_.SentKeys().size() > before) {
        EXPECT_EQ("^{ }", host_.SentKeys().back());
      }
    }
    main().Toolbar1.Buttons(35).SetValue(false);
    d.Command2_Click();
  });
}

TEST_F(AdjustmentDialog, ConfirmWritesTheRowAndReadsBackTheSame) {
  const int r = Row("10001", "人工挖土方 一类土");
  Adjust([&](frmdetz& d) {
    d.Text9.SetText("1.1");
    d.Command1_Click();
    EXPECT_FALSE(d.IsLoaded());
  });
  EXPECT_EQ(Cell(r, AdjustState), "2");
  EXPECT_EQ(Cell(r, AdjustNote), "量,工×1.1");
  EXPECT_EQ(Cell(r, Substitution), "1.1,0,0, 0, 0, 0, 0,0,0, 0,,0,0,0,19994,");
  EXPECT_EQ(Cell(r, Combination), "");
  EXPECT_EQ(Cell(r, QuotaData), "1,13.75,165,0.3,1005,0.2,-1");
  EXPECT_EQ(Cell(r, BudgetPrice), "");
  EXPECT_EQ(Cell(r, SixFees), "");
  EXPECT_EQ(Cell(r, Name), "  人工挖土方 一类土");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);

  // Opened again, the dialog shows what was stored, and 确定 stores it unchanged.
  const auto before = Row31(r);
  Adjust([&](frmdetz& d) {
    EXPECT_EQ(d.Text9.Text(), "1.1");
    EXPECT_EQ(d.FromLibrary, 0);
    EXPECT_EQ(Column(d.VSFlexGrid5.grid, 4), "1:12.5 165:0.3 1005:0.2 ");
    EXPECT_EQ(Column(d.VSFlexGrid5.grid, 6), "1:13.75 165:0.3 1005:0.2 ");
    d.Command1_Click();
  });
  EXPECT_EQ(Row31(r), before);
}

TEST_F(AdjustmentDialog, RefusalsKeepTheDialogOpenAndTheRowAsItWas) {
  struct Case {
    const char* what;
    std::function<void(frmdetz&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"auxiliary number below 10000", [](frmdetz& d) { d.Text4.SetText("500"); },
       "不能进行定额组合，辅助定额号2应该大于10000"},
      {"auxiliary quota not in the library",
       [](frmdetz& d) {
         d.Text2.SetText("19999");
         d.Text3.SetText("1");
       },
       "没有此定额号19999的编号，请检查后重新输入！"},
      // A coefficient is a figure: with a comma it reads as none.
      {"comma in a coefficient",
       [](frmdetz& d) {
         d.Text2.SetText("10002");
         d.Text3.SetText("1,5");
       },
       "辅助定额1的系数不是数值，请重新输入。"},
      {"comma in a typed quantity",
       [](frmdetz& d) { d.VSFlexGrid5->SetTextMatrix(1, 5, "1,5"); },
       "代号1的数量调整中不能有逗号，请修改后再确定。"},
  };
  for (const auto& c : cases) {
    const int r = Row("10001", "人工挖土方 一类土");
    const auto before = Row31(r);
    Adjust([&](frmdetz& d) {
      c.change(d);
      d.Command1_Click();
      EXPECT_TRUE(d.IsLoaded()) << c.what;
      d.Command2_Click();
    });
    ASSERT_FALSE(host_.Prompts().empty()) << c.what;
    EXPECT_EQ(host_.Prompts().back(), c.message) << c.what;
    EXPECT_EQ(Row31(r), before) << c.what;
    EXPECT_EQ(app().pub.ProjectModified, 0) << c.what;
  }
}

TEST_F(AdjustmentDialog, AuxiliaryQuotaMixAndGradeInTheName) {
  const int r = Row("10003", "混凝土底板 C20");
  Adjust([&](frmdetz& d) {
    d.Text2.SetText("10002");
    d.Text3.SetText("2");
    d.Combo2.SetText("600,  C20 混凝土 二级配");
    d.Combo3.SetText("650,  C25 混凝土 二级配");
    d.Combo3_Click();
    d.Command1_Click();
  });
  EXPECT_EQ(Cell(r, AdjustState), "4");
  EXPECT_EQ(Cell(r, AdjustNote), "组[+10002×2],量,配[C20 →C25]");
  EXPECT_EQ(Cell(r, Combination), "10002,2,,,,,0,0,0,0,0,19998,600,1.05,650,1.05");
  EXPECT_EQ(Cell(r, QuotaData), "1,24,600,0,650,1.05,1005,0.7,-1");
  EXPECT_EQ(Cell(r, Name), "  混凝土底板 C25");

  // An unchanged mix leaves the name alone, also without a grade in it.
  const int unchanged = Row("10004", "PVC管 垫层");
  Adjust([&](frmdetz& d) {
    d.Text9.SetText("1.2");
    d.Command1_Click();
  });
  EXPECT_EQ(Cell(unchanged, Name), "  PVC管 垫层");
  EXPECT_EQ(Cell(unchanged, Combination), "0,0,0,0,0,0,0,0,0,0,0,19998,600,.2,600,.2");
}

TEST_F(AdjustmentDialog, FeeSettings) {
  struct Case {
    const char* what;
    bool restore;
    std::function<void(frmdetz&)> change;
    const char *category, *sixFees;
  };
  const Case cases[] = {
      {"as loaded", false, [](frmdetz&) {}, "3  砌体工程", "222,1,1,1,1,0,1,2,3,5,1,0,3.28"},
      {"restored to the standard", true, [](frmdetz&) {}, "3  砌体工程", ""},
      {"category outside the table keeps the row's", true,
       [](frmdetz& d) { d.Combo5.SetText("40  其他"); }, "3  砌体工程", ""},
      {"a fee switched off", true, [](frmdetz& d) { d.Check4(1).SetValue(0); }, "3  砌体工程",
       "222,1,0,1,1,1,1,2,0,5,1,7,3.28"},
      {"no fees", false, [](frmdetz& d) { d.Command22_Click(); }, "3  砌体工程",
       "222,0,0,0,0,0,0,0,0,0,0,0,0"},
  };
  for (const auto& c : cases) {
    const int r = Row("10001", "人工挖土方 一类土");
    Set(r, SixFees, "222,1,1,1,1,0,1");
    Adjust([&](frmdetz& d) {
      if (c.restore) d.Command13_Click();
      c.change(d);
      d.Command1_Click();
      EXPECT_FALSE(d.IsLoaded()) << c.what;
    });
    EXPECT_EQ(Cell(r, FeeCategory), c.category) << c.what;
    EXPECT_EQ(Cell(r, SixFees), c.sixFees) << c.what;
    EXPECT_EQ(Cell(r, SiteRate), "3") << c.what;
  }
}

TEST_F(AdjustmentDialog, InstallationRowsCarryTheirOwnComposition) {
  const int r = Row("70001", "水泵安装", "安预");
  Set(r, QuotaData, "70001,1,5,1005,2,-1");
  Set(r, Equipment, "99,30000,水泵,台,2,15000,30000");
  Adjust([&](frmdetz& d) {
    EXPECT_EQ(Column(d.VSFlexGrid5.grid, 4), "1:5 1005:2 ");
    EXPECT_TRUE(d.SSTab1.TabVisible(3));
    EXPECT_TRUE(d.Option2.Value());
    EXPECT_EQ(d.VSFlexGrid3->TextMatrix(1, 1), "水泵");
    d.Command1_Click();
  });
  EXPECT_TRUE(host_.Messages().empty()) << "no message of a missing library";
  EXPECT_EQ(Cell(r, QuotaData), "70001,1,5,1005,2,-1");
  EXPECT_EQ(Cell(r, Equipment), "99,30000,水泵,台,2,15000,30000");
  EXPECT_EQ(Cell(r, AdjustNote), "原");

  Adjust([&](frmdetz& d) {
    d.Text9.SetText("2");
    d.Command1_Click();
  });
  EXPECT_EQ(Cell(r, QuotaData), "1,10,1005,2,-1");
  Adjust([&](frmdetz& d) {
    host_.QueueAnswer(ui::MsgAnswer::OK);
    d.Command15_Click();
    EXPECT_FALSE(d.IsLoaded());
  });
  EXPECT_EQ(Cell(r, AdjustState), "");
  // The row is its own library: what it holds now stays, never an empty composition.
  EXPECT_EQ(Cell(r, QuotaData), "70001,1,10,1005,2,-1");
  EXPECT_EQ(Cell(r, Equipment), "99,30000,水泵,台,2,15000,30000");
}

TEST_F(AdjustmentDialog, ALoadFailureClosesWithItsMessage) {
  const int r = Row("10009", "坏数据");
  const auto before = Row31(r);
  host_.OnModal("frmdetz", [&](ui::Form&) { ADD_FAILURE() << "the dialog opened"; });
  main().cddetz_Click();
  // A data line it cannot read is named by library and number.
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{
                                 "建预定额10009的数据不能读取：工料机代号20000不是1～10010之间的"
                                 "整数。\r\n\r\n请在定额库中改正后再试试。"});
  EXPECT_EQ(Row31(r), before);
}

TEST_F(AdjustmentDialog, FindAndPickFillTheAuxiliarySlots) {
  Row("10001", "人工挖土方 一类土");
  Adjust([&](frmdetz& d) {
    d.Command14_Click();
    EXPECT_EQ(d.Text2.Text(), "10002");
    EXPECT_EQ(d.Label12.Caption(), "[100m3]  人工挖土方 二类土");

    // The picker offers the quota after the row's own, and fills the first empty slot.
    d.Text4.SetText(" ");
    host_.OnModal("frmdehm", [&](ui::Form& f) {
      auto& picker = static_cast<frmdehm&>(f);
      EXPECT_EQ(picker.List1.Text(), "1-1,人工挖土方");
      EXPECT_EQ(picker.Label1.Caption(), "10002,人工挖土方 二类土,100,m3");
      for (int i = 0; i < picker.List2.ListCount(); ++i)
        if (vb::Val(picker.List2.List(i)) == 10004) picker.List2.SetListIndex(i);
      picker.Command1_Click();
    });
    d.Command3_Click();
    EXPECT_EQ(d.Text4.Text(), "10004");
    EXPECT_EQ(d.Label13.Caption(), "[100m]  PVC管 垫层");
    EXPECT_EQ(d.Text6.Text(), "");
    d.Command2_Click();
  });
}

TEST_F(AdjustmentDialog, GridEditing) {
  Row("10001", "人工挖土方 一类土");
  Adjust([&](frmdetz& d) {
    ui::Grid& q = d.VSFlexGrid1.grid;
    ui::Grid& result = d.VSFlexGrid5.grid;
    ASSERT_EQ(q.TextMatrix(1, 0), "1");
    struct Typed {
      const char *text, *quantityGrid;
    };
    const Typed typed[] = {{"=2*1.5", "3"}, {"＝1/3", "0.3333"}, {"=0.5/2", "0.25"},
                           {"=1-1", "0"},   {"abc", "0"},       {"1.5kg", "1.5"},
                           {"", ""}};
    for (const auto& t : typed) {
      q.SetTextMatrix(1, 4, t.text);
      d.VSFlexGrid1_AfterEdit(1, 4);
      EXPECT_EQ(q.TextMatrix(1, 4), t.quantityGrid) << t.text;
      EXPECT_EQ(result.TextMatrix(1, 5), t.quantityGrid) << t.text << " mirrored";
    }
    // The result grid keeps what is not an expression, and mirrors it.
    result.SetTextMatrix(1, 5, "abc");
    d.VSFlexGrid5_AfterEdit(1, 5);
    EXPECT_EQ(result.TextMatrix(1, 5), "abc");
    EXPECT_EQ(q.TextMatrix(1, 4), "abc");
    result.SetTextMatrix(1, 5, "=0.5/2");
    d.VSFlexGrid5_AfterEdit(1, 5);
    EXPECT_EQ(result.TextMatrix(1, 5), "0.25");

    // A code another row has is refused, and nothing else changes.
    d.Command5_Click();
    const int added = 1;  // the empty code sorts first
    EXPECT_EQ(q.TextMatrix(added, 0), "");
    q.SetTextMatrix(added, 0, "165");
    d.VSFlexGrid1_AfterEdit(added, 0);
    EXPECT_EQ(host_.Prompts().back(), "该工料机代号已经存在，请重新输入！");
    EXPECT_EQ(q.TextMatrix(added, 0), "");
    q.SetTextMatrix(added, 0, "600");
    d.VSFlexGrid1_AfterEdit(added, 0);
    EXPECT_EQ(Column(q, 1), "1:甲类工 165:中(粗)砂 600:C20 混凝土 二级配 1005:单斗挖掘机 液压1m3 ");
    EXPECT_EQ(Column(result, 0), "1:1 165:165 600:600 1005:1005 ");

    // The equipment list: commas go, amounts are rounded to cents, the total is of the unrounded ones.
    ui::Grid& list = d.VSFlexGrid3.grid;
    list.SetTextMatrix(1, 1, "电缆,铜芯");
    list.SetTextMatrix(1, 3, "3");
    list.SetTextMatrix(1, 4, "1.005");
    d.VSFlexGrid3_AfterEdit(1, 1);
    EXPECT_EQ(list.TextMatrix(1, 1), "电缆铜芯");
    EXPECT_EQ(list.TextMatrix(1, 5), "3.02");
    list.SetTextMatrix(1, 4, "0.004");
    list.SetTextMatrix(1, 3, "1");
    list.SetTextMatrix(2, 3, "1");
    list.SetTextMatrix(2, 4, "0.004");
    d.VSFlexGrid3_AfterEdit(2, 4);
    EXPECT_EQ(list.TextMatrix(1, 5), "0");
    EXPECT_EQ(d.Text24.Text(), "0.01");
    d.Command2_Click();
  });
  EXPECT_EQ(app().pub.ProjectModified, 0) << "600 was a known resource";
}

}  // namespace
