// The three row dialogs: resource item editor, quota combination dialog and
// quota data editor, each driven as the person does through its model.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dorvek_fixture.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdezhc.h"
#include "quotabuilder/frmgljsj.h"

namespace {

// The texts of a table's column below its header row.
std::vector<std::string> ColumnTexts(const ui::Grid& g, int col) {
  std::vector<std::string> texts;
  for (int r = 1; r < g.Rows(); ++r) texts.push_back(g.TextMatrix(r, col));
  return texts;
}

using ui::MsgAnswer;

void Type(ui::Grid& g, int r, int c, const std::string& text) {
  ASSERT_TRUE(g.SetRowCol(r, c));
  ASSERT_TRUE(g.BeginEdit()) << r << "," << c;
  g.SetEditText(text);
  // A refused text keeps the editor open on it: Esc gives the cell back.
  if (!g.EndEdit(true)) g.EndEdit(false);
}

class RowDialogs : public DorvekFixture {
 protected:
  template <class Dialog>
  void Open(frmdorvek& w, int tab, int row, std::function<void(Dialog&)> user) {
    host_.OnModal(Dialog(w).Name(), [user](ui::Form& f) {
      user(static_cast<Dialog&>(f));
      if (f.IsLoaded()) f.host()->Unload(f);
    });
    w.SSTab1.SetTab(tab);
    w.Grid(tab).SetRowCol(row, 1);
    w.m.CurrentRow = static_cast<int16_t>(row);
    if (tab == 0) w.OpenResourceEditor();
    if (tab == 1) w.OpenQuotaEditor();
    if (tab == 2) w.OpenCombinationDialog();
  }
};

// ---- 工料机数据

TEST_F(RowDialogs, MachineCompositionComesBackUnchanged) {
  frmdorvek& w = Start();
  ui::Grid& g = w.VSFlexGrid1.grid;
  SetRow(g, 1, {"1001", "挖掘机", "", "850", "企业", "120,6,2,41,60,999,5"});
  Open<frmgljsj>(w, 0, 1, [](frmgljsj& d) {
    EXPECT_EQ(d.Caption(), "工料机数据    1001  挖掘机");
    EXPECT_EQ(d.Combo1.Text(), "台班");
    EXPECT_EQ(d.Combo1.ListCount(), 18);
    EXPECT_TRUE(d.Frame2.Visible());
    const ui::Grid& m = d.VSFlexGrid1.grid;
    EXPECT_EQ(m.TextMatrix(1, 3), "120");
    EXPECT_EQ(m.TextMatrix(2, 0), "6");
    EXPECT_EQ(m.TextMatrix(2, 1), "汽油");
    EXPECT_EQ(m.TextMatrix(2, 3), "2");
    EXPECT_EQ(m.TextMatrix(5, 3), "60");
    d.Command1_Click();
  });
  EXPECT_EQ(g.TextMatrix(1, 6), "120,6,2,41,60");  // the foreign code's pair is dropped
  EXPECT_EQ(g.TextMatrix(1, 3), "台班");
  EXPECT_EQ(w.m.Machine(1001), "120,6,2,41,60");
  EXPECT_EQ(w.m.ResourceKindMark[1001], -1);
  EXPECT_EQ(w.m.ResourceName[1001], "挖掘机");
}

// A machine line of the library with a number no Double holds opens whole:
// such a quantity shows as the file has it and 确定 refuses it until it is
// typed over; a pair whose code is no number of the eight items is dropped
// as any foreign pair is. Nothing after the damaged field is lost.
TEST_F(RowDialogs, AMachineLineWithAnUnheldNumberOpensWholeAndIsRefusedUntilMended) {
  const struct {
    const char* data;
    std::vector<std::string> shown;  // quantities of rows 1 to 9
    int mendRow;                     // 0: confirmed as opened
    const char* mended;
    const char* confirmed;
  } cases[] = {
      {"120,6,1e999,41,60",
       {"120", "1e999", "", "", "60", "", "", "", ""},
       2,
       "3",
       "120,6,3,41,60"},
      {"2d555,6,2,41,60", {"2d555", "2", "", "", "60", "", "", "", ""}, 1, "100", "100,6,2,41,60"},
      {"120,6,2,41,-1e999,400,1",
       {"120", "2", "", "", "-1e999", "", "", "1", ""},
       5,
       "",
       "120,6,2,400,1"},
      {"120,1e999,5,6,2,41,60", {"120", "2", "", "", "60", "", "", "", ""}, 0, "", "120,6,2,41,60"},
      {"120,99999,5,6,2", {"120", "2", "", "", "", "", "", "", ""}, 0, "", "120,6,2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    TearDown();
    SetUp();
    Write("sysdata\\qydesj\\qydeglj.dpp", {std::string("1001,企业挖掘机,台班,900,-1┊") + c.data});
    frmdorvek& w = Start();
    OpenAll(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    ASSERT_EQ(g.TextMatrix(1001, 6), c.data);
    host_.ClearRecords();
    Open<frmgljsj>(w, 0, 1001, [&](frmgljsj& d) {
      ui::Grid& m = d.VSFlexGrid1.grid;
      std::vector<std::string> shown;
      for (int r = 1; r <= 9; ++r) shown.push_back(m.TextMatrix(r, 3));
      EXPECT_EQ(shown, c.shown);
      EXPECT_EQ(d.Text4.Text(), "900");
      if (c.mendRow > 0) {
        d.Text2.SetText("新挖掘机");
        d.Command1_Click();
        ASSERT_TRUE(d.IsLoaded()) << "stays open";
        ASSERT_EQ(host_.Prompts().size(), 1u);
        EXPECT_EQ(host_.Prompts()[0], "台班数据的数值超出了允许的范围，请重新输入。");
        EXPECT_EQ(m.Row(), c.mendRow);
        EXPECT_EQ(g.TextMatrix(1001, 2), "企业挖掘机") << "nothing written";
        EXPECT_EQ(g.TextMatrix(1001, 6), c.data);
        EXPECT_EQ(w.m.Machine(1001), c.data);
        Type(m, c.mendRow, 3, c.mended);
      }
      host_.ClearRecords();
      d.Command1_Click();
      EXPECT_TRUE(host_.Messages().empty());
      EXPECT_FALSE(d.IsLoaded());
    });
    EXPECT_EQ(g.TextMatrix(1001, 6), c.confirmed);
    EXPECT_EQ(w.m.Machine(1001), c.confirmed);
  }
}

TEST_F(RowDialogs, ResourceEditorCases) {
  const struct {
    std::vector<std::string> row;  // columns 1 to 6
    std::function<void(frmgljsj&)> edit;
    std::vector<std::string> after;  // columns 2, 3, 4, 6
    const char* message;
  } cases[] = {
      {{"12", "水泥", "t", "300", "企业", ""},
       [](frmgljsj& d) {
         EXPECT_FALSE(d.Frame2.Visible());
         d.Text4.SetText("0");
         d.Command1_Click();
       },
       {"水泥", "t", "", ""},
       nullptr},
      {{"1002", "推土机", "台班", "1", "企业", "9,6,1"},
       [](frmgljsj& d) {
         for (int r = 1; r <= 9; ++r) d.VSFlexGrid1.grid.SetTextMatrix(r, 3, "");
         d.Command1_Click();
       },
       {"推土机", "台班", "1", "0"},
       nullptr},
      {{"12", "水泥", "t", "300", "企业", ""},
       [](frmgljsj& d) {
         d.Text2.SetText(" ");
         d.Command1_Click();
       },
       {"水泥", "t", "300", ""},
       "请输入工料机名称、单位及基价"},
      {{"12", "水泥", "t", "300", "企业", ""},
       [](frmgljsj& d) {
         d.Text2.SetText("水泥,袋装");
         d.Command1_Click();
       },
       {"水泥", "t", "300", ""},
       quotabuilder::kSeparatorMessage},
      {{"12", "水泥", "t", "300", "企业", ""},
       [](frmgljsj& d) {
         d.Text2.SetText("新名");
         d.Command2_Click();
       },
       {"水泥", "t", "300", ""},
       nullptr},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    frmdorvek& w = Start();
    host_.ClearRecords();
    SetRow(w.VSFlexGrid1.grid, 1, c.row);
    Open<frmgljsj>(w, 0, 1, c.edit);
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ((std::vector<std::string>{g.TextMatrix(1, 2), g.TextMatrix(1, 3), g.TextMatrix(1, 4),
                                        g.TextMatrix(1, 6)}),
              c.after)
        << c.row[1];
    if (c.message) {
      ASSERT_FALSE(host_.Messages().empty());
      EXPECT_EQ(host_.Prompts().back(), c.message);
    } else {
      EXPECT_TRUE(host_.Messages().empty()) << c.row[1];
    }
  }
}

TEST_F(RowDialogs, ResourceEditorOnlyForEnterpriseCodes) {
  frmdorvek& w = Start();
  SetRow(w.VSFlexGrid1.grid, 1, {"4500", "", "", "", "企业"});
  w.m.CurrentRow = 1;
  w.OpenResourceEditor();
  EXPECT_EQ(host_.Prompts(),
            std::vector<std::string>{
                "企业工料机的代号只能在2～4499之间，本代号不能作为企业工料机保存。"});
}

// ---- 定额组合

TEST_F(RowDialogs, CombinationDialogCases) {
  const struct {
    std::vector<std::string> row;  // columns 1 to 5
    std::function<void(frmdezhc&)> edit;
    std::vector<std::string> after;  // columns 1 to 5
  } cases[] = {
      {{"", "", "", "", ""},
       [](frmdezhc& d) {
         ASSERT_EQ(d.Combo1.ListCount(), 2);
         EXPECT_EQ(d.Combo1.List(0), "10001,人工挖土方,100,m3");
         d.Combo1.SetListIndex(0);
         d.Combo2.SetText("10002,人工挖沟槽,10,m3");
         d.Command1_Click();
       },
       {"10001", "人工挖土方,100,m3", "10002", "", ""}},
      {{"10000", "旧", "10000", "10002", "10002"},
       [](frmdezhc& d) {
         EXPECT_EQ(d.Combo1.Text(), "10000");
         EXPECT_EQ(d.Combo4.Text(), "10002");
         // No quota number: refused, the row kept.
         d.Combo4.SetText("甲");
         d.Command1_Click();
         EXPECT_TRUE(d.IsLoaded());
         d.Command2_Click();
       },
       {"10000", "旧", "10000", "10002", "10002"}},
      {{"10001", "旧名", "10002", "", ""},
       [](frmdezhc& d) {
         d.Combo1.SetText("10009");
         d.Command1_Click();
       },
       {"10009", "旧名", "10002", "", ""}},
      {{"10001", "旧名", "10002", "", ""},
       [](frmdezhc& d) {
         d.Combo1.SetText("");
         d.Command2_Click();
       },
       {"10001", "旧名", "10002", "", ""}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    frmdorvek& w = Start();
    SetRow(w.VSFlexGrid2.grid, 1, {"一", "土方"});
    SetRow(w.VSFlexGrid2.grid, 2, {"10001", " 人工挖土方 ", "100", "m3"});
    SetRow(w.VSFlexGrid2.grid, 3, {"10002", "人工挖沟槽", "10", "m3"});
    SetRow(w.VSFlexGrid3.grid, 1, c.row);
    Open<frmdezhc>(w, 2, 1, c.edit);
    const ui::Grid& g = w.VSFlexGrid3.grid;
    std::vector<std::string> after;
    for (int col = 1; col <= 5; ++col) after.push_back(g.TextMatrix(1, col));
    EXPECT_EQ(after, c.after) << c.row[0];
  }
}

// ---- 定额数据

class QuotaDataEditor : public RowDialogs {
 protected:
  frmdorvek& StartWithQuota(const std::string& data, const std::string& modified) {
    frmdorvek& w = Start();
    SetRow(w.VSFlexGrid2.grid, 1, {"10001", "人工挖土方", "100", "m3", data, "旧说明", modified});
    return w;
  }
  std::string Cell(frmdorvek& w, int col) { return w.VSFlexGrid2.grid.TextMatrix(1, col); }
};

TEST_F(QuotaDataEditor, QuantityFormulasAndNumbers) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"=2*3", "6"},   {"＝1/3", "0.3333"},
               {"=2*(3", "0"},  {".5", "0.5"},
               {"abc", "0.5"},  // no figure: refused, the cell kept
               {"1.50", "1.5"}, {"", ""}};
  frmdorvek& w = StartWithQuota("1,20,101,0.5,-1", "");
  Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
    ui::Grid& g = d.VSFlexGrid1.grid;
    for (const auto& c : cases) {
      Type(g, 1, 4, c.typed);
      EXPECT_EQ(g.TextMatrix(1, 4), c.shown) << c.typed;
    }
  });
}

TEST_F(QuotaDataEditor, OpensTheCompositionInForce) {
  frmdorvek& w = StartWithQuota("1,20,101,0.5,-1", "1,25,203,2,-1");
  Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
    EXPECT_EQ(d.Caption(), "定额数据    10001  人工挖土方");
    EXPECT_EQ(d.Label4.Caption(), "定额单位：100m3");
    EXPECT_FALSE(d.SSTab1.TabVisible(1));
    const ui::Grid& g = d.VSFlexGrid1.grid;
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), "人工");
    EXPECT_EQ(g.TextMatrix(1, 3), "20");
    EXPECT_EQ(g.TextMatrix(1, 4), "25");
    EXPECT_EQ(g.TextMatrix(2, 0), "203");
    EXPECT_EQ(g.TextMatrix(2, 3), "");
    EXPECT_EQ(d.Text2.Text(), "10001");
    EXPECT_EQ(d.Text1.Text(), "旧说明");
    EXPECT_FALSE(d.Command14.Enabled());
  });
}

TEST_F(QuotaDataEditor, OkStoresOnlyAChangedComposition) {
  const struct {
    const char* data;
    std::function<void(frmdexg&)> edit;
    const char* modified;
  } cases[] = {
      {"1,20,101,0.5,-1", [](frmdexg&) {}, ""},
      {"1,20,101,.5,-1", [](frmdexg&) {}, "1,20,101,0.5,-1"},
      {"1,20,101,.5,-1", [](frmdexg& d) { Type(d.VSFlexGrid1.grid, 2, 4, "0.6"); },
       "1,20,101,0.6,-1"},
      {"1,20,101,.5,-1",
       [](frmdexg& d) {
         d.VSFlexGrid1.grid.SetRowCol(1, 4);
         d.Command5_Click();
         EXPECT_EQ(d.VSFlexGrid1.grid.Rows(), 3);
       },
       "101,0.5,-1"},
      {"1,20,101,.5,-1",
       [](frmdexg& d) {
         Type(d.VSFlexGrid1.grid, 1, 4, "0");
         Type(d.VSFlexGrid1.grid, 2, 4, "0");
       },
       ""},
      {"1,20,101,abc,-1", [](frmdexg&) {}, "1,20,-1"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    frmdorvek& w = StartWithQuota(c.data, "");
    Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
      c.edit(d);
      d.Command1_Click();
      EXPECT_FALSE(d.IsLoaded());
    });
    EXPECT_EQ(Cell(w, 7), c.modified) << c.data;
    EXPECT_EQ(Cell(w, 5), c.data);
  }
}

// A composition with a quantity no Double holds opens whole: that quantity
// shows as the row has it, every other field and box is loaded, and 确定
// refuses the quantity in force, selects it and writes nothing until it is
// typed over. One that is only the library's, under a modification in force,
// is shown and never written.
TEST_F(QuotaDataEditor, AQuantityNoDoubleHoldsOpensWholeAndIsRefusedUntilTypedOver) {
  const struct {
    const char* data;
    const char* modified;
    std::vector<std::string> before, after;  // quantity columns, row by row
    int refusedRow;                          // 0: confirmed as opened
    const char* typed;
    const char* confirmed;  // 修改数据 after 确定
  } cases[] = {
      {"1,20,101,1e999,203,2,-1",
       "",
       {"20", "1e999", "2"},
       {"20", "1e999", "2"},
       2,
       "3",
       "1,20,101,3,203,2,-1"},
      {"1,-1e999,101,0.5,-1", "", {"-1e999", "0.5"}, {"-1e999", "0.5"}, 1, "7", "1,7,101,0.5,-1"},
      {"1,20,101, 2d555 ,-1", "", {"20", "2d555"}, {"20", "2d555"}, 2, "", "1,20,-1"},
      {"1,20,101,0.5,-1",
       "1,20,101,1e999,-1",
       {"20", "0.5"},
       {"20", "1e999"},
       2,
       "0.6",
       "1,20,101,0.6,-1"},
      {"1,20,101,1e999,-1",
       "1,20,101,0.6,-1",
       {"20", "1e999"},
       {"20", "0.6"},
       0,
       "",
       "1,20,101,0.6,-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.data) + " / " + c.modified);
    TearDown();
    SetUp();
    frmdorvek& w = StartWithQuota(c.data, c.modified);
    Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
      ui::Grid& g = d.VSFlexGrid1.grid;
      EXPECT_EQ(ColumnTexts(g, 3), c.before);
      EXPECT_EQ(ColumnTexts(g, 4), c.after);
      EXPECT_EQ(d.Label4.Caption(), "定额单位：100m3");
      EXPECT_EQ(d.Text2.Text(), "10001");
      EXPECT_EQ(d.Text4.Text(), "100");
      EXPECT_EQ(d.Text5.Text(), "m3");
      EXPECT_EQ(d.Text1.Text(), "旧说明");
      if (c.refusedRow > 0) {
        d.SSTab1.SetTab(3);
        d.Text3.SetText("新名称");
        host_.ClearRecords();
        d.Command1_Click();
        ASSERT_TRUE(d.IsLoaded()) << "stays open";
        ASSERT_EQ(host_.Prompts().size(), 1u);
        EXPECT_EQ(host_.Prompts()[0], "定额调整的数值超出了允许的范围，请重新输入。");
        EXPECT_EQ(d.SSTab1.Tab(), 0);
        EXPECT_EQ(g.Row(), c.refusedRow);
        EXPECT_EQ(g.Col(), 4);
        EXPECT_EQ(Cell(w, 2), "人工挖土方") << "nothing written";
        EXPECT_EQ(Cell(w, 5), c.data);
        EXPECT_EQ(Cell(w, 7), c.modified);
        Type(g, c.refusedRow, 4, c.typed);
      }
      host_.ClearRecords();
      d.Command1_Click();
      EXPECT_TRUE(host_.Messages().empty());
      EXPECT_FALSE(d.IsLoaded());
    });
    EXPECT_EQ(Cell(w, 5), c.data);
    EXPECT_EQ(Cell(w, 7), c.confirmed);
  }
}

// A quota code no Double holds, as its name file can give it, shows as the
// row has it for 确定 to refuse; the composition and the other boxes load.
TEST_F(QuotaDataEditor, AQuotaCodeNoDoubleHoldsIsShownForTheBoxToRefuse) {
  frmdorvek& w = Start();
  SetRow(w.VSFlexGrid2.grid, 1, {"1e999", "人工挖土方", "100", "m3", "1,20,-1", "旧说明", ""});
  Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
    EXPECT_EQ(d.VSFlexGrid1.grid.TextMatrix(1, 4), "20");
    EXPECT_EQ(d.Text2.Text(), "1e999");
    EXPECT_EQ(d.Text4.Text(), "100");
    EXPECT_EQ(d.Text5.Text(), "m3");
    host_.ClearRecords();
    d.Command1_Click();
    ASSERT_TRUE(d.IsLoaded());
    ASSERT_EQ(host_.Prompts().size(), 1u);
    EXPECT_EQ(host_.Prompts()[0], "代号的数值超出了允许的范围，请重新输入。");
    d.Text2.SetText("10009");
    d.Command1_Click();
    EXPECT_FALSE(d.IsLoaded());
  });
  EXPECT_EQ(Cell(w, 1), "10009");
}

// A composition with a resource code the tables have no place for (no
// Double holds it, or it lies outside them) opens whole: that pair shows as
// the row has it, without name or unit, the pairs after it and the other
// boxes load. qelmo could not read it: 确定 names it and stays open until
// 删除行 or a quantity of 0 drops it, as for any resource.
TEST_F(QuotaDataEditor, ACodeTheTablesCannotHoldOpensWholeAndIsKeptByOk) {
  const struct {
    const char* data;
    const char* modified;
    std::vector<std::string> codes, names, before, after;  // table columns, row by row
    std::function<void(frmdexg&)> edit;
    const char* confirmed;  // 修改数据 after 确定; null: refused
  } cases[] = {
      {"1,20,1e999,0.5,101,0.5,-1",
       "",
       {"1", "1e999", "101"},
       {"人工", "", "水泥"},
       {"20", "0.5", "0.5"},
       {"20", "0.5", "0.5"},
       [](frmdexg&) {},
       nullptr},
      {"1,20,1e999,0.5,101,0.5,-1",
       "",
       {"1", "1e999", "101"},
       {"人工", "", "水泥"},
       {"20", "0.5", "0.5"},
       {"20", "0.5", "0.5"},
       [](frmdexg& d) { Type(d.VSFlexGrid1.grid, 3, 4, "0.6"); },
       nullptr},
      {"1,20,1e999,0.5,101,0.5,-1",
       "",
       {"1", "1e999", "101"},
       {"人工", "", "水泥"},
       {"20", "0.5", "0.5"},
       {"20", "0.5", "0.5"},
       [](frmdexg& d) {
         d.VSFlexGrid1.grid.SetRowCol(2, 4);
         d.Command5_Click();
       },
       "1,20,101,0.5,-1"},
      {"1,20,1e999,0.5,101,0.5,-1",
       "",
       {"1", "1e999", "101"},
       {"人工", "", "水泥"},
       {"20", "0.5", "0.5"},
       {"20", "0.5", "0.5"},
       [this](frmdexg& d) {
         host_.ClearRecords();
         Type(d.VSFlexGrid1.grid, 2, 4, "0");
         EXPECT_TRUE(host_.Messages().empty()) << "a quantity of it is edited as any";
       },
       "1,20,101,0.5,-1"},
      {"1,20,-1",
       " 2d555 ,3,20000,4,-7,5,203,2,-1",
       {"2d555", "20000", "-7", "203"},
       {"", "", "", "中砂"},
       {"", "", "", ""},
       {"3", "4", "5", "2"},
       [](frmdexg&) {},
       nullptr},
      {"1,20,1e999,0.5,-1",
       "1,25,1e999,0.5,10011,1,-1",
       {"1", "1e999", "10011"},
       {"人工", "", ""},
       {"20", "0.5", ""},
       {"25", "0.5", "1"},
       [](frmdexg&) {},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.data) + " / " + c.modified);
    TearDown();
    SetUp();
    frmdorvek& w = StartWithQuota(c.data, c.modified);
    Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
      const ui::Grid& g = d.VSFlexGrid1.grid;
      EXPECT_EQ(ColumnTexts(g, 0), c.codes);
      EXPECT_EQ(ColumnTexts(g, 1), c.names);
      EXPECT_EQ(ColumnTexts(g, 3), c.before);
      EXPECT_EQ(ColumnTexts(g, 4), c.after);
      EXPECT_EQ(d.Label4.Caption(), "定额单位：100m3");
      EXPECT_EQ(d.Text2.Text(), "10001");
      EXPECT_EQ(d.Text4.Text(), "100");
      EXPECT_EQ(d.Text5.Text(), "m3");
      EXPECT_EQ(d.Text1.Text(), "旧说明");
      c.edit(d);
      // The person renames the quota, filling the boxes as they would have
      // had to when the opening stopped short.
      d.Text2.SetText("10001");
      d.Text3.SetText("新名称");
      d.Text4.SetText("100");
      d.Text5.SetText("m3");
      host_.ClearRecords();
      d.Command1_Click();
      if (c.confirmed) {
        EXPECT_TRUE(host_.Messages().empty());
        EXPECT_FALSE(d.IsLoaded());
        return;
      }
      ASSERT_EQ(host_.Messages().size(), 1u);
      EXPECT_TRUE(host_.Messages()[0].prompt.starts_with("没有该工料机代号"))
          << host_.Messages()[0].prompt;
      EXPECT_TRUE(d.IsLoaded());
      d.Command2_Click();
    });
    EXPECT_EQ(Cell(w, 2), c.confirmed ? "新名称" : "人工挖土方");
    EXPECT_EQ(Cell(w, 5), c.data);
    EXPECT_EQ(Cell(w, 7), c.confirmed ? c.confirmed : c.modified);
  }
}

// A composition whose first code is 0 or below opens whole in the editor,
// but qelmo could not read it: 确定 and a 修改数据 typed in the grid refuse
// it, and 保存 writes nothing until it is mended.
TEST_F(QuotaDataEditor, ACompositionQelmoCannotReadIsShownButNeverSaved) {
  const struct {
    const char* data;                // the library's line for quota 10001
    std::vector<std::string> codes;  // the editor's code column as it opens
    std::function<void(frmdexg&)> edit;
    const char* typed;     // 修改数据 typed in the quotas grid instead
    const char* modified;  // 修改数据 after 确定 or the typing
    const char* saved;
  } cases[] = {
      {"0,1,2,23.5,-1", {"0", "2"}, [](frmdexg&) {}, nullptr, "", "10001,0,1,2,23.5,-1"},
      {"-3,0.5,2,23.5,-1",
       {"-3", "2"},
       [](frmdexg& d) { Type(d.VSFlexGrid1.grid, 2, 4, "30"); },
       nullptr,
       "-3,0.5,2,30,-1",
       "10001,-3,0.5,2,30,-1"},
      {"1,5,-3,0.5,2,23.5,-1",
       {"1", "-3", "2"},
       [](frmdexg& d) {
         ui::Grid& g = d.VSFlexGrid1.grid;
         Type(g, 1, 4, "7");
         g.SetRowCol(2, 4);
         d.Command12_Click();
         EXPECT_EQ(ColumnTexts(g, 0), (std::vector<std::string>{"-3", "1", "2", ""}));
       },
       nullptr,
       "-3,0.5,1,7,2,23.5,-1",
       "10001,-3,0.5,1,7,2,23.5,-1"},
      {"1,5,-1", {}, nullptr, "0,9,2,30,-1", "0,9,2,30,-1", "10001,0,9,2,30,-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    TearDown();
    SetUp();
    Write("sysdata\\qydesj\\qydemc.dpp", {"10001,人工挖土方,100,m3"});
    Write("sysdata\\qydesj\\qydesm.dpp", {});
    Write("sysdata\\qydesj\\qydesj.dpp", {std::string("10001,") + c.data});
    frmdorvek& w = Start();
    w.SSTab1.SetTab(1);
    w.subdkwj();
    ASSERT_EQ(Cell(w, 5), c.data);
    if (c.edit) {
      Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
        ASSERT_EQ(ColumnTexts(d.VSFlexGrid1.grid, 0), c.codes);
        c.edit(d);
        host_.ClearRecords();
        d.Command1_Click();
        EXPECT_FALSE(host_.Messages().empty()) << "确定 names the code";
        EXPECT_TRUE(d.IsLoaded());
        d.Command2_Click();
      });
    } else {
      host_.ClearRecords();
      Type(w.VSFlexGrid2.grid, 1, 7, c.typed);
      EXPECT_FALSE(host_.Messages().empty()) << "the typed data is refused";
    }
    EXPECT_EQ(Cell(w, 7), "");
    const bool readable = !quotabuilder::CheckQuotaData(w.m, c.data);
    host_.ClearRecords();
    host_.QueueAnswer(MsgAnswer::Yes);
    if (readable) host_.QueueAnswer(MsgAnswer::Yes);
    host_.AnswerUnqueuedWithFirstButton(true);
    w.subbcwj();
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_EQ(
        host_.Prompts().back().ends_with(readable ? "企业定额的各种数据已经保存，可以立即使用。"
                                                  : "企业定额数据没有保存。"),
        true)
        << host_.Prompts().back();
    EXPECT_EQ(Read("sysdata\\qydesj\\qydesj.dpp"),
              std::vector<std::string>{std::string("10001,") + c.data});
  }
}

TEST_F(QuotaDataEditor, CodesTypedAreCheckedAndFreeRowsKept) {
  frmdorvek& w = StartWithQuota("1,20,-1", "");
  Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
    ui::Grid& g = d.VSFlexGrid1.grid;
    g.SetRowCol(1, 0);
    d.Command6_Click();
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.CellBackColor(2, 0), 0xC0FFC0);
    EXPECT_TRUE(d.Combo3.Visible());
    EXPECT_TRUE(d.Command14.Enabled());
    Type(g, 2, 4, "5");  // a quantity without a resource is dropped
    EXPECT_EQ(g.TextMatrix(2, 4), "");
    Type(g, 2, 0, "9999");
    EXPECT_EQ(host_.Prompts().back(), "没有该工料机代号，请检查！");
    EXPECT_EQ(host_.Messages().back().title, "问题提示");
    EXPECT_EQ(g.TextMatrix(2, 0), "");
    Type(g, 2, 0, "1");
    EXPECT_EQ(host_.Prompts().back(), "该工料机代号已经存在，请重新输入！");
    Type(g, 2, 0, "203");
    EXPECT_EQ(g.TextMatrix(2, 1), "中砂");
    EXPECT_EQ(g.Rows(), 4) << "a free row is kept at the end";
    Type(g, 2, 4, "=1+1");
    d.Combo3.SetText(",");
    d.Command14_Click();
    EXPECT_EQ(d.Combo3.ListCount(), 2 * 12);
    d.Command1_Click();
  });
  EXPECT_EQ(Cell(w, 7), "1,20,203,2,-1");
}

TEST_F(QuotaDataEditor, OtherDataIsNeededAndKept) {
  frmdorvek& w = Start();
  Open<frmdexg>(w, 1, 2, [&](frmdexg& d) {
    Type(d.VSFlexGrid1.grid, 1, 0, "101");
    Type(d.VSFlexGrid1.grid, 1, 4, "1.2");
    d.Command1_Click();
    EXPECT_EQ(host_.Prompts().back(), "请在其他页输入定额代号、名称、数量及单位等");
    d.Text2.SetText("10000");
    d.Text3.SetText("新定额");
    d.Text4.SetText("10");
    d.Text5.SetText("m3");
    d.Command1_Click();
    EXPECT_TRUE(d.IsLoaded()) << "10000 is no quota number";
    d.Text2.SetText("10010");
    d.Text5.SetText("m3,");
    d.Command1_Click();
    EXPECT_EQ(host_.Prompts().back(), quotabuilder::kSeparatorMessage);
    d.Text5.SetText("m3");
    d.Command1_Click();
    EXPECT_FALSE(d.IsLoaded());
  });
  const ui::Grid& g = w.VSFlexGrid2.grid;
  EXPECT_EQ(g.TextMatrix(2, 1), "10010");
  EXPECT_EQ(g.TextMatrix(2, 3), "10");
  EXPECT_EQ(g.TextMatrix(2, 5), "");
  EXPECT_EQ(g.TextMatrix(2, 7), "101,1.2,-1");
}

TEST_F(QuotaDataEditor, RestoreEmptiesTheModificationAndLongCompositionsReadWhole) {
  std::string data;
  for (int i = 0; i < 101; ++i) data += (i % 2 ? "1," : "101,") + std::to_string(i + 1) + ",";
  data += "-1";
  frmdorvek& w = StartWithQuota("1,20,-1", data);
  Open<frmdexg>(w, 1, 1, [&](frmdexg& d) {
    EXPECT_EQ(d.VSFlexGrid1.grid.Rows(), 102);
    d.Text1.SetText("");
    d.Command7_Click();
  });
  EXPECT_EQ(Cell(w, 7), "");
  EXPECT_EQ(Cell(w, 6), "旧说明");
}

}  // namespace
