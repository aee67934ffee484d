// Projects built the way a user builds them, through the windows' own
// models: a budget whose items come from the 项目 button, a bill imported
// from the shipped 清单格式2 sample and one made in the 清单 window, each
// with the premiums the insurance window sets, and a free table of two
// items. Each is calculated with F5; the reports must read every row as the
// sheet and F5 do, so each figure they print is checked against the sheet.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "boq/item_fixture.h"
#include "common/mainsheet.h"
#include "every_report.h"
#include "items/frmbxf.h"
#include "items/frmfljs.h"
#include "items/frmgclqd.h"
#include "items/frmxmjm.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/budget/table03.h"
#include "report/frmdywj.h"
#include "report_rules.h"
#include "sheet/bill_import.h"

namespace {

namespace M = MainSheet;
namespace t03 = report::table03;

double Yuan(double v) {
  return std::floor(v + 0.5);
}

class BuiltProjects : public ItemReportTest {
 protected:
  // A new project of `kind` (1, 3 or 88) on a copy of the shipped data.
  void Start(int kind) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
    app().pub.ProjectModified = 0;
    NewProject(kind);
  }
  int RowOfId(long id) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, M::RowId)) == id) return r;
    ADD_FAILURE() << "no row " << id;
    return 0;
  }
  int Named(const std::string& name) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Trim(Cell(r, M::Name)) == name) return r;
    ADD_FAILURE() << "no row " << name;
    return 0;
  }
  double Amount(int r) { return vb::Val(Cell(r, M::Amount)); }
  void Choose(int r) {
    sheet().SetRow(r);
    app().pub.CurrentRow = static_cast<int16_t>(r);
  }
  // The 项目 button on the row with identifier `anchorId`: the catalogue
  // entries ticked, 添加, 确定.
  void PickItems(long anchorId, const std::vector<std::string>& codes) {
    Choose(RowOfId(anchorId));
    bool shown = false;
    host_.OnModal("frmxmjm", [&](ui::Form& f) {
      shown = true;
      auto& w = static_cast<frmxmjm&>(f);
      for (const std::string& code : codes) {
        bool ticked = false;
        for (int i = 1; i <= w.TreeView1.Count(); ++i)
          if (w.TreeView1.Nodes(i).Text().rfind(" " + code + " ", 0) == 0) {
            w.TreeView1.Nodes(i).SetChecked(true);
            ticked = true;
          }
        EXPECT_TRUE(ticked) << code;
      }
      w.Command3_Click();
      w.Command1_Click();
    });
    main().cdtjx_Click();
    host_.OnModal("frmxmjm", [](ui::Form&) {});
    EXPECT_TRUE(shown);
  }
  // The 清单 window on row `anchor`: the entries `picked` of chapter
  // `chapter` (0 the first) selected, 添加, 确定.
  void PickBillEntries(int anchor, int chapter, const std::vector<int>& picked) {
    Choose(anchor);
    bool shown = false;
    host_.OnModal("frmgclqd", [&](ui::Form& f) {
      shown = true;
      auto& w = static_cast<frmgclqd&>(f);
      w.Combo1.SetListIndex(chapter);
      for (int i : picked) w.List1.SetSelected(i, true);
      w.Command4_Click();
      w.Command1_Click();
    });
    main().cdtjx_Click();
    host_.OnModal("frmgclqd", [](ui::Form&) {});
    EXPECT_TRUE(shown);
  }
  // Types `text` into cell (r, c) and takes it as Enter does.
  void Type(int r, int c, const std::string& text) {
    ui::Grid& g = sheet();
    g.SetRowCol(r, c);
    ASSERT_TRUE(g.BeginEdit());
    g.SetEditText(text);
    if (c == M::QuotaNo)
      g.EditKeyDown(13, 0);
    else
      g.EndEdit(true);
  }
  // A quota row inserted below row `under`, its number and quantity typed.
  int AddQuota(int under, const char* quota, const char* quantity) {
    sheet().SetRowCol(under, M::Name);
    const frmzhuct::InsertedRow added = main().Chrh();
    EXPECT_TRUE(added.inserted);
    if (!added.inserted) return 0;
    Type(added.row, M::QuotaNo, quota);
    Type(added.row, M::Quantity, quantity);
    EXPECT_EQ(vb::Trim(Cell(added.row, M::QuotaSource)), "预算") << quota;
    return added.row;
  }
  // 其它费用设置 on an insurance row: the insurance window's three figures, 确定.
  void SetInsurance(const char* allRiskRate, const char* insured, const char* rate) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, M::AdjustState)) == 8001) Choose(r);
    bool shown = false;
    host_.OnModal("frmbxf", [&](ui::Form& f) {
      shown = true;
      auto& w = static_cast<frmbxf&>(f);
      w.Text1.SetText(allRiskRate);
      w.Text2.SetText(insured);
      w.Text3.SetText(rate);
      w.Command1_Click();
    });
    main().cdqtfysz_Click();
    host_.OnModal("frmbxf", [](ui::Form&) {});
    EXPECT_TRUE(shown);
  }
  // 一般地区标准费率 in the fee window, 自动取费, then F5 (going on with the
  // resources a new project has no price for); F5 says nothing else.
  void Calculate() {
    bool chosen = false;
    host_.OnModal("frmfljs", [&](ui::Form& f) {
      auto& w = static_cast<frmfljs&>(f);
      for (int i = 0; i < w.Combo2.ListCount(); ++i)
        if (w.Combo2.List(i) == "{8001}一般地区标准费率") {
          w.Combo2.SetListIndex(i);
          chosen = true;
        }
      w.Command1_Click();
    });
    main().fljs_Click();
    host_.OnModal("frmfljs", [](ui::Form&) {});
    EXPECT_TRUE(chosen);
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    main().zdfxqf_Click();
    host_.ClearRecords();
    host_.QueueAnswer(ui::MsgAnswer::Yes);
    main().Gcxmjs();
    app().pub.ResourcesScreened = 1;
    for (const auto& m : host_.Messages())
      if (!(m.prompt.starts_with("共有") && m.prompt.find("未输入预算单价") != std::string::npos))
        ADD_FAILURE() << "F5: " << m.prompt;
    host_.ClearRecords();
  }
  // The rules every report of the shape keeps (report_rules.h), none broken.
  void ExpectRulesHold() {
    rules::Ledger l;
    rules::CheckEveryReport(app(), host_, l);
    // Every other report of the list builds without a message.
    host_.ClearRecords();
    reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
      EXPECT_GT(w.Combo11.ListCount(), 10);
      for (int i = 0; i < w.Combo11.ListCount(); ++i) {
        const std::string title = w.Combo11.List(i);
        reporttest::ChooseReport(w, title);
        for (const auto& m : host_.Messages()) ADD_FAILURE() << title << ": " << m.prompt;
        host_.ClearRecords();
      }
    });
    rules::ExpectNoFindings("the built project", l.Findings());
  }

  // ---- reading a report table ----
  static const ui::Grid& Table(const frmdywj& w) { return w.VSFlexGrid1.grid; }
  static double V(const frmdywj& w, int r, int c) { return vb::Val(Table(w).TextMatrix(r, c)); }
  // The column whose heading (row 0) reads `caption`, its line breaks and
  // blanks left out; -1 when none does.
  static int Column(const frmdywj& w, const std::string& caption) {
    const ui::Grid& g = Table(w);
    for (int c = 0; c < g.Cols(); ++c) {
      std::string text;
      for (char ch : g.TextMatrix(0, c))
        if (ch != ' ' && ch != '\r' && ch != '\n') text += ch;
      if (text == caption) return c;
    }
    return -1;
  }
  // The first table row whose column `c` reads `text` once trimmed; -1 when none.
  static int RowWith(const frmdywj& w, int c, const std::string& text) {
    const ui::Grid& g = Table(w);
    for (int r = 0; r < g.Rows(); ++r)
      if (vb::Trim(g.TextMatrix(r, c)) == text) return r;
    return -1;
  }
  // Every row's figure in column `c` of 03表 over the sheet rows `rows`.
  static double Sum03(const frmdywj& w, const std::vector<int>& rows, int c) {
    double sum = 0;
    for (int r : rows) sum += V(w, r, c);
    return sum;
  }
};

// ---- a budget built with the 项目 button ----

// 第一项 → 项目 → 土地平整 and 表土剥离: the picker writes 土地平整's 目
// number into 项号 and 表土剥离's 节 number into 目号. The preset item still
// holds them, as F5 prices it: every report reads it so.
class PickedBudget : public BuiltProjects {
 protected:
  // The quota rows added, in order.
  std::vector<int> quotas;
  void Build(bool tenRows) {
    Start(1);
    PickItems(82, {"1010000", "1010100"});
    const int stripping = Named("表土剥离");
    ASSERT_GT(stripping, 0);
    ASSERT_EQ(Cell(Named("土地平整"), M::PartNo), "一");
    ASSERT_EQ(Cell(stripping, M::ItemNo), "1");
    quotas.push_back(AddQuota(stripping, "11002", "100"));
    if (tenRows) {
      // 农田水利工程 from the picker too, and more rows under both items.
      AddQuota(stripping, "17003", "1200");
      AddQuota(stripping, "17001", "5000");
      PickItems(83, {"2010000", "2010100"});
      AddQuota(Named("渠道土方"), "18002", "420");
      AddQuota(Named("渠道土方"), "18003", "260");
      // One straight under 斗渠, before its 节.
      AddQuota(Named("斗渠"), "32003", "26");
    }
    Calculate();
    quotas.clear();
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, M::QuotaNo)) >= 10000) quotas.push_back(r);
    ASSERT_FALSE(quotas.empty());
  }
  // The quota rows between the rows of identifiers `from` and `to`.
  std::vector<int> QuotasOf(long from, long to) {
    std::vector<int> out;
    const int a = RowOfId(from), b = RowOfId(to);
    for (int r : quotas)
      if (r > a && r < b) out.push_back(r);
    return out;
  }
};

TEST_F(PickedBudget, TheSheetHoldsThePickedRowsUnderTheirPresetItem) {
  ASSERT_NO_FATAL_FAILURE(Build(false));
  const int item = RowOfId(82), level = Named("土地平整"), section = Named("表土剥离");
  EXPECT_GT(Amount(quotas[0]), 0);
  for (int r : {item, level, section}) EXPECT_NEAR(Amount(r), Amount(quotas[0]), 0.005) << r;
  EXPECT_NEAR(Amount(RowOfId(6)), Amount(item), 0.005);
}

TEST_F(PickedBudget, TheDirectAndIndirectCostTablesCountEveryRowOnce) {
  ASSERT_NO_FATAL_FAILURE(Build(true));
  // 03表's costs of the quota rows, which every table below adds up.
  double direct = 0, indirect = 0, works = 0;
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    direct = Sum03(w, quotas, t03::kDirectTotal);
    indirect = Sum03(w, quotas, t03::kIndirect);
    works = Sum03(w, quotas, t03::kDirectWorks);
  });
  ASSERT_GT(direct, 0);
  WithReport("3-1表  直接费预算表", [&](frmdywj& w) {
    const int total = RowWith(w, 1, "合计");
    ASSERT_GT(total, 0);
    EXPECT_NEAR(V(w, total, Column(w, "直接工程费")), works, 0.005);
    EXPECT_NEAR(V(w, total, Column(w, "合计")), direct, 0.005);
    // The preset item is no row priced by an amount of its own.
    EXPECT_EQ(Column(w, "其他项目"), -1);
  });
  WithReport("3-2表  间接费预算表", [&](frmdywj& w) {
    const int total = RowWith(w, 1, "合计");
    ASSERT_GT(total, 0);
    // Every row here is charged on its 直接费: the base is 3-1表's 合计, to a
    // cent a row.
    EXPECT_NEAR(V(w, total, 2), direct, 0.005 * static_cast<double>(quotas.size()));
    EXPECT_NEAR(V(w, total, 4), indirect, 0.005);
  });
}

TEST_F(PickedBudget, EachPresetItemShowsItsPartsIn3And03And02) {
  ASSERT_NO_FATAL_FAILURE(Build(true));
  struct Item {
    long id, next;
    const char* name;
  };
  const Item items[] = {{82, 83, "土地平整工程"}, {83, 84, "农田水利工程"}};
  std::map<long, double> works;
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    for (const Item& it : items) {
      SCOPED_TRACE(it.name);
      const std::vector<int> rows = QuotasOf(it.id, it.next);
      ASSERT_FALSE(rows.empty());
      const int r = RowOfId(it.id);
      for (int c : {t03::kLabour, t03::kMaterial, t03::kMachine, t03::kDirectWorks, t03::kIndirect,
                    t03::kTax})
        EXPECT_NEAR(V(w, r, c), Sum03(w, rows, c), 0.005) << c;
      EXPECT_EQ(Table(w).TextMatrix(r, t03::kOwn), "");
      works[it.id] = V(w, r, t03::kDirectWorks);
    }
    const int total = RowOfId(6);
    EXPECT_NEAR(V(w, total, t03::kDirectWorks), works[82] + works[83], 0.005);
    EXPECT_NEAR(V(w, total, t03::kLabour), Sum03(w, quotas, t03::kLabour), 0.005);
  });
  WithReport("3表  工程施工费预算表", [&](frmdywj& w) {
    EXPECT_EQ(Column(w, "其他项目"), -1);
    for (const Item& it : items) {
      const int r = RowWith(w, 1, it.name);
      ASSERT_GT(r, 0) << it.name;
      EXPECT_NEAR(V(w, r, Column(w, "直接工程费")), works[it.id], 0.005) << it.name;
      EXPECT_NEAR(V(w, r, Column(w, "合计")), Amount(RowOfId(it.id)), 0.005) << it.name;
      EXPECT_GT(V(w, r, Column(w, "税金")), 0) << it.name;
    }
  });
  WithReport("02表  人工、主要材料、机械台班数量汇总表", [&](frmdywj& w) {
    // One column an item: the picked rows are in it, not columns of their own.
    for (const Item& it : items) {
      const int c = Column(w, it.name);
      ASSERT_GT(c, 0) << it.name;
      double used = 0;
      for (int r = 1; r < Table(w).Rows(); ++r) used += V(w, r, c);
      EXPECT_GT(used, 0) << it.name;
    }
    EXPECT_EQ(Column(w, "土地平整"), -1);
    EXPECT_EQ(Column(w, "斗渠"), -1);
  });
}

TEST_F(PickedBudget, EveryFigureAgreesWithTheSheet) {
  ASSERT_NO_FATAL_FAILURE(Build(true));
  ExpectRulesHold();
}

// 斗渠 holds a quota row of its own and the item 渠道土方 after it: 斗渠's
// figure is what its own lines make, no rounding tail, and 渠道土方's lines
// count under 渠道土方 alone.
TEST_F(PickedBudget, AnItemAboveADeeperItemHasNoTailInItsUnitPriceAnalysis) {
  ASSERT_NO_FATAL_FAILURE(Build(true));
  WithReport("附05  工程量清单（01表格式）", [&](frmdywj& w) {
    w.Combo1.SetListIndex(1);
    const int item = RowWith(w, 4, "斗渠"), deeper = RowWith(w, 4, "渠道土方");
    ASSERT_GT(item, 0);
    ASSERT_GT(deeper, item + 1);
    double own = 0;
    for (int r = item + 1; r < deeper; ++r) {
      EXPECT_NE(rules::Bare(Table(w).TextMatrix(r, 4)), "尾差");
      own += vb::Val(Table(w).TextMatrix(r, 8));
    }
    EXPECT_NEAR(vb::Val(Table(w).TextMatrix(item, 8)), own, 1e-6);
  });
}

// ---- insurance wherever a window or an import puts it ----

// The all-risk premium: per mille of the items as priced, to the fen.
double Premium(double works, double perMille) {
  return std::floor(works * perMille / 10 + 0.50001) / 100;
}

class InsuredBill : public BuiltProjects, public ::testing::WithParamInterface<bool> {
 protected:
  // The shipped 清单格式2 sample imported: its 401 and 402 are item rows;
  // 3 per mille, and 1 000 000 insured at 5 per mille.
  void Imported() {
    Start(3);
    namespace fs = std::filesystem;
    host_.QueueOpenFile((fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例清单格式2.txt").string());
    billimport::ImportFormat2(app());
    ASSERT_TRUE(host_.Messages().empty());
    ASSERT_EQ(Cell(Named("按合同条款规定提供建筑工程一切险"), M::ItemNo), "401");
    SetInsurance("3", "1000000", "5");
    allRisk = 3;
    liability = 5000;
    Calculate();
  }
  // A bill made from nothing in the 清单 window: 101 土方开挖 with its quota,
  // and the window's own 501 and 502 under chapter 五; 4 per mille, and
  // 2 000 000 insured at 3 per mille.
  void FromNothing() {
    Start(3);
    PickBillEntries(RowOfId(20), 0, {0});
    const int item = Named("土方开挖");
    ASSERT_GT(item, 0);
    Type(item, M::Quantity, "1000");
    AddQuota(item, "13002", "1000");
    PickBillEntries(RowOfId(24), 4, {0, 1});
    ASSERT_EQ(Cell(Named("按合同条款规定，提供建筑工程一切险"), M::ItemNo), "501");
    SetInsurance("4", "2000000", "3");
    allRisk = 4;
    liability = 6000;
    Calculate();
  }
  void Make() {
    if (GetParam())
      Imported();
    else
      FromNothing();
  }
  int Marked(double mark) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, M::AdjustState)) == mark) return r;
    ADD_FAILURE() << "no row " << mark;
    return 0;
  }
  // The items as priced: every level row straight above its quota rows.
  double Works() {
    double sum = 0;
    for (int r = 1; r + 1 < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, M::QuotaNo)) < 10000 && vb::Val(Cell(r + 1, M::QuotaNo)) >= 10000)
        sum += Amount(r);
    return sum;
  }
  double Tender() { return Amount(RowOfId(16)); }

  double allRisk = 0, liability = 0;
};

TEST_P(InsuredBill, F5PricesTheInsuranceRowsAndTheTenderPriceHoldsThem) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const int a = Marked(8001), b = Marked(8002);
  ASSERT_GT(Works(), 0);
  EXPECT_NEAR(Amount(a), Premium(Works(), allRisk), 1e-6);
  EXPECT_NEAR(Amount(b), liability, 1e-6);
  // Their chapter, the bill total and the tender price count them.
  double chapters = 0;
  for (int r = 1; r < RowOfId(8); ++r)
    if (!vb::Trim(Cell(r, M::PartNo)).empty()) chapters += Amount(r);
  EXPECT_NEAR(Amount(RowOfId(8)), chapters, 0.005);
  EXPECT_NEAR(Amount(RowOfId(8)), Works() + Amount(a) + Amount(b), 0.005);
  EXPECT_NEAR(Tender(), Amount(RowOfId(8)) + Amount(RowOfId(11)) + Amount(RowOfId(15)), 0.005);
  // The calculation report's tender price is the sheet's.
  EXPECT_NE(main().Text1.Text().find("[投标价]                ＝" +
                                     vb::CStr(std::floor(Tender() + 0.50001))),
            std::string::npos)
      << main().Text1.Text();
}

TEST_P(InsuredBill, EveryReportTakesF5sPremiums) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const int a = Marked(8001), b = Marked(8002);
  const double tender = Tender(), total = Amount(RowOfId(8));
  for (const int cents : {0, 1}) {
    SCOPED_TRACE(cents ? "保留2位小数" : "whole yuan");
    const auto shown = [&](double v) { return cents ? v : Yuan(v); };
    reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
      w.Check12.SetValue(cents);
      reporttest::ChooseReport(w, "附01  工程量清单");
      for (int r : {a, b}) {
        const int line = RowWith(w, 1, vb::Trim(Cell(r, M::Name)));
        ASSERT_GT(line, 0);
        EXPECT_NEAR(V(w, line, 5), shown(Amount(r)), 1e-6) << Cell(r, M::Name);
      }
      if (cents) {
        EXPECT_NEAR(vb::Val(w.Label16.Caption()), total, 0.005);
      }
      reporttest::ChooseReport(w, "附02  工程项目总价表");
      w.Combo1.SetText("3   变体工程项目总价表");
      w.Combo1_Click();
      const int last = Table(w).Rows() - 1;
      if (cents) {
        EXPECT_NEAR(V(w, last, 2), tender, 0.005);
      }
      double lines = 0;
      for (int r = 1; r < last - 5; ++r) lines += V(w, r, 2);
      EXPECT_NEAR(V(w, last - 5, 2), lines, 1e-6);
      if (cents) {
        EXPECT_NEAR(lines, total, 0.005);
      }
    });
  }
  WithReport("2表  概（预）算总表", [&](frmdywj& w) {
    const int line = RowWith(w, 1, vb::Trim(Cell(RowOfId(16), M::Name)));
    ASSERT_GT(line, 0);
    EXPECT_EQ(V(w, line, 2), Yuan(tender));
  });
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    for (int r : {a, b}) EXPECT_NEAR(V(w, r, t03::kOwn), Amount(r), 0.005) << r;
    EXPECT_NEAR(V(w, RowOfId(8), t03::kAmount), total, 0.005);
  });
  WithReport("3表  工程施工费预算表", [&](frmdywj& w) {
    const int last = Table(w).Rows() - 1;
    EXPECT_NEAR(V(w, last, Column(w, "合计")), total, 0.005);
  });
  WithReport("附05  工程量清单（01表格式）", [&](frmdywj& w) {
    for (int r : {a, b}) {
      const int line = RowWith(w, 4, vb::Trim(Cell(r, M::Name)));
      ASSERT_GT(line, 0);
      EXPECT_NEAR(V(w, line, 8), Amount(r), 0.005);
    }
  });
}

TEST_P(InsuredBill, EveryFigureAgreesWithTheSheet) {
  ASSERT_NO_FATAL_FAILURE(Make());
  ExpectRulesHold();
}

INSTANTIATE_TEST_SUITE_P(Bills, InsuredBill, ::testing::Bool(), [](const auto& info) {
  return info.param ? "ImportedFromTheSample" : "MadeInTheBillWindow";
});

// ---- a free table ----

// Two items typed into a new free table, each over a quota row: the table
// keeps its empty rows after them. Each item is its quantity times its unit
// price as shown, and every report lists both.
class FreeTableItems : public BuiltProjects {
 protected:
  void SetUp() override {
    BuiltProjects::SetUp();
    Start(88);
    const struct {
      const char *number, *name, *quantity, *quota;
    } items[] = {{"1.", "土方挖运", "1000", "13002"}, {"2.", "表土剥离", "333", "17003"}};
    int r = 1;
    for (const auto& it : items) {
      Type(r, M::ItemNo, it.number);
      Type(r, M::Name, it.name);
      Type(r, M::Unit, "m3");
      Type(r, M::Quantity, it.quantity);
      rows.push_back(r);
      Type(r + 1, M::QuotaNo, it.quota);
      Type(r + 1, M::Quantity, it.quantity);
      r += 2;
    }
    Calculate();
  }
  std::vector<int> rows;
};

TEST_F(FreeTableItems, EachItemIsItsQuantityTimesItsUnitPrice) {
  for (int r : rows) {
    SCOPED_TRACE(Cell(r, M::Name));
    const double q = vb::Val(Cell(r, M::Quantity)), u = vb::Val(Cell(r, M::UnitPrice));
    ASSERT_GT(q * u, 0);
    EXPECT_NEAR(Amount(r), q * u, 1e-6);
  }
}

TEST_F(FreeTableItems, EveryReportListsBothItemsAndTheirTotal) {
  const double one = Amount(rows[0]), two = Amount(rows[1]);
  const double yuan = Yuan(one) + Yuan(two);
  WithReport("附02  工程项目总价表", [&](frmdywj& w) {
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(Table(w).TextMatrix(k + 1, 0), vb::Trim(Cell(rows[k], M::ItemNo)));
      EXPECT_EQ(Table(w).TextMatrix(k + 1, 1), Cell(rows[k], M::Name));
      EXPECT_EQ(V(w, k + 1, 2), Yuan(Amount(rows[k])));
    }
    EXPECT_EQ(V(w, Table(w).Rows() - 1, 2), yuan);
  });
  WithReport("附01  工程量清单", [&](frmdywj& w) {
    for (int r : rows) {
      const int line = RowWith(w, 1, Cell(r, M::Name));
      ASSERT_GT(line, 0);
      EXPECT_EQ(V(w, line, 5), Yuan(Amount(r)));
    }
    EXPECT_EQ(vb::Val(w.Label16.Caption()), yuan);
  });
  WithReport("2表  概（预）算总表", [&](frmdywj& w) {
    for (int r : rows) {
      const int line = RowWith(w, 1, Cell(r, M::Name));
      ASSERT_GT(line, 0);
      EXPECT_EQ(V(w, line, 2), Yuan(Amount(r)));
    }
  });
  WithReport("3表  工程施工费预算表", [&](frmdywj& w) {
    for (int r : rows) {
      const int line = RowWith(w, 1, Cell(r, M::Name));
      ASSERT_GT(line, 0) << Cell(r, M::Name);
      EXPECT_NEAR(V(w, line, Column(w, "合计")), Amount(r), 0.005);
    }
    EXPECT_NEAR(V(w, Table(w).Rows() - 1, Column(w, "合计")), one + two, 0.005);
  });
  // The item as the sheet prices it, in the tables that list it whole.
  WithReport("附05  工程量清单（01表格式）", [&](frmdywj& w) {
    for (int r : rows) {
      const int line = RowWith(w, 4, Cell(r, M::Name));
      ASSERT_GT(line, 0);
      EXPECT_NEAR(V(w, line, 8), Amount(r), 0.005);
    }
  });
  WithReport("附06  单价分析表（03表格式）", [&](frmdywj& w) {
    for (int r : rows) {
      const int line = RowWith(w, 1, Cell(r, M::Name));
      ASSERT_GT(line, 0);
      EXPECT_EQ(V(w, line, 11), Yuan(Amount(r)));
    }
  });
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    const int last = Table(w).Rows() - 1;
    EXPECT_EQ(vb::Trim(Table(w).TextMatrix(last, 1)), "合  计");
    EXPECT_NEAR(V(w, last, t03::kAmount), one + two, 0.005);
    // The page prints it in whole yuan as the sum of the lines it closes.
    const t03::Printed& printed = t03::PrintedOf(w);
    ASSERT_GT(printed.yuan.size(), static_cast<size_t>(last));
    double lines = 0;
    for (int r : rows) lines += printed.yuan[static_cast<size_t>(r)][report::kPartTotal];
    EXPECT_EQ(printed.yuan[static_cast<size_t>(last)][report::kPartTotal], lines);
    EXPECT_NEAR(lines, yuan, 1);
  });
}

TEST_F(FreeTableItems, EveryFigureAgreesWithTheSheet) {
  ExpectRulesHold();
}

}  // namespace
