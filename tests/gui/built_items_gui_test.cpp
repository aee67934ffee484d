// Projects built from nothing in the real Qt windows, as a user builds them,
// then priced with F5 and read in the report window: a budget whose items
// come from the 项目 button, a bill imported from the shipped 清单格式2
// sample and one made in the 清单 window, each insured in the insurance
// window, and a free table of two items typed into the sheet.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "items/frmbxf.h"
#include "items/frmfljs.h"
#include "items/frmgclqd.h"
#include "items/frmxmjm.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/protected_rows.h"
#include "report/budget/table03.h"
#include "report/frmdywj.h"

namespace gui {
namespace {

namespace M = MainSheet;
namespace t03 = report::table03;

class BuiltInQt : public MainWindowFixture {
 protected:
  // The main window without a project, then 新建 of kind `index` (1 a
  // budget, 3 a bill, 4 a free table) from the 文件 menu.
  void New(int index) {
    view_ = &Open("");
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
    sheet_ = view_->GridOf(main().VSFlexGrid1);
    ASSERT_NE(sheet_, nullptr);
    // F5 asks whether to go on with resources a new project has no price
    // for: yes, and every other question is answered so too.
    dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK});
    Trigger(main().Menuxjwj[index]);
    ASSERT_GT(g().Rows(), 2);
  }
  ui::Grid& g() { return app->MainSheet(); }
  void Trigger(const ui::Menu& menu) {
    QAction* a = view_->ActionOf(menu);
    ASSERT_NE(a, nullptr) << menu.Name();
    a->trigger();
    QApplication::processEvents();
  }
  int RowOfId(long id) {
    for (int r = 1; r < g().Rows(); ++r)
      if (preset::RowIdValue(g().TextMatrix(r, M::RowId)) == id) return r;
    ADD_FAILURE() << "no row " << id;
    return 1;
  }
  int Named(const std::string& name) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Trim(g().TextMatrix(r, M::Name)) == name) return r;
    ADD_FAILURE() << "no row " << name;
    return 1;
  }
  double Amount(int r) { return vb::Val(g().TextMatrix(r, M::Amount)); }
  void ClickCell(int r, int c) {
    GridModel* m = sheet_->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    sheet_->scrollTo(idx);
    QTest::mouseClick(sheet_->viewport(), Qt::LeftButton, {}, sheet_->visualRect(idx).center());
  }
  // Types `text` into cell (r, c) as a person does and presses Enter: the
  // first key into the grid, the rest into the editor it opens (a Chinese
  // text goes in as an input method commits it).
  void Type(int r, int c, const std::string& text) {
    ClickCell(r, c);
    ASSERT_EQ(g().Row(), r);
    ASSERT_EQ(g().Col(), c);
    const QString typed = QString::fromStdString(text);
    bool ascii = true;
    for (const QChar ch : typed) ascii = ascii && ch.unicode() < 128;
    if (ascii) {
      for (const QChar ch : typed) {
        QWidget* keys =
            sheet_->Editor()->isVisible() ? static_cast<QWidget*>(sheet_->Editor()) : sheet_;
        QTest::keyClicks(keys, QString(ch));
      }
    } else {
      ASSERT_TRUE(sheet_->OpenEditor()) << text;
      sheet_->Editor()->selectAll();
      sheet_->Editor()->insert(typed);
    }
    ASSERT_TRUE(sheet_->Editor()->isVisible()) << text << " at " << r << "," << c;
    QTest::keyClick(sheet_->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(g().Editing()) << text;
    EXPECT_EQ(vb::Trim(g().TextMatrix(r, c)), text);
  }
  // 插入行 below row `under`, then the quota number and the quantity typed.
  void AddQuota(int under, const char* quota, const char* quantity) {
    ClickCell(under, M::Name);
    const int rows = g().Rows();
    Trigger(main().crx);
    ASSERT_EQ(g().Rows(), rows + 1);
    const int r = under + 1;
    ASSERT_TRUE(vb::Trim(g().TextMatrix(r, M::Name)).empty());
    Type(r, M::QuotaNo, quota);
    Type(r, M::Quantity, quantity);
    EXPECT_EQ(vb::Trim(g().TextMatrix(r, M::QuotaSource)), "预算") << quota;
  }
  static void ClickButton(FormView& v, const ui::Control& c) {
    auto* b = qobject_cast<QAbstractButton*>(v.WidgetOf(c));
    ASSERT_NE(b, nullptr) << c.Name();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  // The 项目 button on the row with identifier `anchorId`: the catalogue
  // entries ticked, 添加, 确定.
  void PickItems(long anchorId, const std::vector<std::string>& codes) {
    ClickCell(RowOfId(anchorId), M::Name);
    bool shown = false;
    dialogs.Modal<frmxmjm>("frmxmjm", [&](frmxmjm& w, FormView& v) {
      shown = true;
      for (const std::string& code : codes) {
        bool ticked = false;
        for (int i = 1; i <= w.TreeView1.Count(); ++i)
          if (w.TreeView1.Nodes(i).Text().rfind(" " + code + " ", 0) == 0) {
            w.TreeView1.Nodes(i).SetChecked(true);
            ticked = true;
          }
        EXPECT_TRUE(ticked) << code;
      }
      ClickButton(v, w.Command3);
      ClickButton(v, w.Command1);
    });
    Trigger(main().cdtjx);
    dialogs.Verify();
    EXPECT_TRUE(shown);
  }
  // The 清单 window on row `anchor`: entries `picked` of chapter `chapter`
  // (0 the first) selected, 添加, 确定.
  void PickBillEntries(int anchor, int chapter, const std::vector<int>& picked) {
    ClickCell(anchor, M::Name);
    bool shown = false;
    dialogs.Modal<frmgclqd>("frmgclqd", [&](frmgclqd& w, FormView& v) {
      shown = true;
      auto* box = qobject_cast<QComboBox*>(v.WidgetOf(w.Combo1));
      ASSERT_NE(box, nullptr);
      box->setCurrentIndex(chapter);
      emit box->activated(chapter);
      QApplication::processEvents();
      for (int i : picked) w.List1.SetSelected(i, true);
      ClickButton(v, w.Command4);
      ClickButton(v, w.Command1);
    });
    Trigger(main().cdtjx);
    dialogs.Verify();
    EXPECT_TRUE(shown);
  }
  // 其它费用设置 on the all-risk row: the insurance window's three figures
  // typed, 确定.
  void Insure(const char* allRiskRate, const char* insured, const char* rate) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Val(g().TextMatrix(r, M::AdjustState)) == 8001) ClickCell(r, M::Name);
    bool shown = false;
    dialogs.Modal<frmbxf>("frmbxf", [&](frmbxf& w, FormView& v) {
      shown = true;
      for (const auto& [box, text] :
           {std::pair{&w.Text1, allRiskRate}, {&w.Text2, insured}, {&w.Text3, rate}}) {
        auto* e = qobject_cast<QLineEdit*>(v.WidgetOf(*box));
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(text));
      }
      ClickButton(v, w.Command1);
    });
    Trigger(main().cdqtfysz);
    dialogs.Verify();
    EXPECT_TRUE(shown);
  }
  // 一般地区标准费率 in the fee window, 自动取费, then F5.
  void Calculate() {
    dialogs.Modal<frmfljs>("frmfljs", [&](frmfljs& f, FormView& v) {
      ChooseInList(v, f.Combo2, QStringLiteral("{8001}一般地区标准费率"));
      ClickButton(v, f.Command1);
    });
    Trigger(main().fljs);
    dialogs.Verify();
    Trigger(main().zdfxqf);
    Trigger(main().gcjs);
  }
  // The report window from 工程报表, on each report of `titles` in turn.
  void WithReports(const std::vector<QString>& titles,
                   const std::function<void(const QString&, frmdywj&, FormView&)>& steps) {
    bool shown = false;
    dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
      shown = true;
      for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        ChooseInList(view, w.Combo11, title);
        steps(title, w, view);
      }
      host.Unload(w);
    });
    Trigger(main().gcbb);
    dialogs.Verify();
    EXPECT_TRUE(shown);
  }
  static const ui::Grid& Table(const frmdywj& w) { return w.VSFlexGrid1.grid; }
  static double V(const frmdywj& w, int r, int c) { return vb::Val(Table(w).TextMatrix(r, c)); }
  // The column headed `caption` (blanks and line breaks left out); -1 none.
  static int Column(const frmdywj& w, const std::string& caption) {
    for (int c = 0; c < Table(w).Cols(); ++c) {
      std::string text;
      for (char ch : Table(w).TextMatrix(0, c))
        if (ch != ' ' && ch != '\r' && ch != '\n') text += ch;
      if (text == caption) return c;
    }
    return -1;
  }
  static int RowWith(const frmdywj& w, int c, const std::string& text) {
    for (int r = 0; r < Table(w).Rows(); ++r)
      if (vb::Trim(Table(w).TextMatrix(r, c)) == text) return r;
    return -1;
  }

  FormView* view_ = nullptr;
  GridView* sheet_ = nullptr;
};

// 新建 a budget; 第一项 → 项目 → 土地平整 and 表土剥离, and 第二项's
// 农田水利工程 → 渠道土方 likewise; quota rows under both. The picker puts the
// 目 number in 项号; the direct-cost tables still count each quota row once
// and the preset items show their parts.
TEST_F(BuiltInQt, ABudgetFromTheItemButtonCountsEachRowOnceInEveryCostTable) {
  ASSERT_NO_FATAL_FAILURE(New(1));
  PickItems(82, {"1010000", "1010100"});
  ASSERT_EQ(g().TextMatrix(Named("土地平整"), M::PartNo), "一");
  AddQuota(Named("表土剥离"), "11002", "100");
  AddQuota(Named("表土剥离"), "17003", "1200");
  PickItems(83, {"2010000", "2010100"});
  AddQuota(Named("渠道土方"), "18002", "420");
  ASSERT_NO_FATAL_FAILURE(Calculate());
  std::vector<int> quotas;
  for (int r = 1; r < g().Rows(); ++r)
    if (vb::Val(g().TextMatrix(r, M::QuotaNo)) >= 10000) quotas.push_back(r);
  ASSERT_EQ(quotas.size(), 3u);
  const int first = RowOfId(82), second = RowOfId(83);
  EXPECT_NEAR(Amount(first) + Amount(second), Amount(RowOfId(6)), 0.005);

  double direct = 0, works = 0;
  WithReports({QStringLiteral("03表  建筑安装工程费计算表"), QStringLiteral("3-1表  直接费预算表"),
               QStringLiteral("3-2表  间接费预算表"), QStringLiteral("3表  工程施工费预算表"),
               QStringLiteral("02表  人工、主要材料、机械台班数量汇总表")},
              [&](const QString& title, frmdywj& w, FormView&) {
                if (title.startsWith(QStringLiteral("03表"))) {
                  for (int r : quotas) {
                    direct += V(w, r, t03::kDirectTotal);
                    works += V(w, r, t03::kDirectWorks);
                  }
                  // Each preset item shows its parts, the sum of its rows'.
                  for (const auto& [item, next] : {std::pair{first, second}, {second, RowOfId(84)}})
                    for (int c : {t03::kLabour, t03::kDirectWorks, t03::kIndirect, t03::kTax}) {
                      double rows = 0;
                      for (int r : quotas)
                        if (r > item && r < next) rows += V(w, r, c);
                      EXPECT_GT(rows, 0) << item << " " << c;
                      EXPECT_NEAR(V(w, item, c), rows, 0.005) << item << " " << c;
                    }
                } else if (title.startsWith(QStringLiteral("3-1表"))) {
                  const int total = RowWith(w, 1, "合计");
                  ASSERT_GT(total, 0);
                  EXPECT_NEAR(V(w, total, Column(w, "直接工程费")), works, 0.005);
                  EXPECT_NEAR(V(w, total, Column(w, "合计")), direct, 0.005);
                } else if (title.startsWith(QStringLiteral("3-2表"))) {
                  const int total = RowWith(w, 1, "合计");
                  ASSERT_GT(total, 0);
                  EXPECT_NEAR(V(w, total, 2), direct, 0.005 * static_cast<double>(quotas.size()));
                } else if (title.startsWith(QStringLiteral("3表"))) {
                  EXPECT_EQ(Column(w, "其他项目"), -1);
                  for (int item : {first, second}) {
                    const std::string name = vb::Trim(g().TextMatrix(item, M::Name));
                    const int r = RowWith(w, 1, name);
                    ASSERT_GT(r, 0) << name;
                    EXPECT_GT(V(w, r, Column(w, "直接工程费")), 0) << name;
                    EXPECT_GT(V(w, r, Column(w, "税金")), 0) << name;
                    EXPECT_NEAR(V(w, r, Column(w, "合计")), Amount(item), 0.005) << name;
                  }
                } else {
                  for (int item : {first, second}) {
                    const std::string name = vb::Trim(g().TextMatrix(item, M::Name));
                    const int c = Column(w, name);
                    ASSERT_GT(c, 0) << name;
                    double used = 0;
                    for (int r = 1; r < Table(w).Rows(); ++r) used += V(w, r, c);
                    EXPECT_GT(used, 0) << name;
                  }
                  EXPECT_EQ(Column(w, "土地平整"), -1);
                }
              });
  EXPECT_GT(direct, 0);
}

// The all-risk premium: per mille of the items as priced, to the fen.
double Premium(double works, double perMille) {
  return std::floor(works * perMille / 10 + 0.50001) / 100;
}

// A bill's insurance rows, imported from the sample (its 401 and 402) or
// placed by the 清单 window (its 501 and 502), then insured in the
// insurance window: F5 prices both where they stand, the bill and the
// tender price hold them, and 附01 and 附02 print the same.
class InsuredInQt : public BuiltInQt, public ::testing::WithParamInterface<bool> {};

TEST_P(InsuredInQt, F5PricesTheInsuranceRowsWhereTheyStandAndEveryTotalHoldsThem) {
  double allRisk = 0, liability = 0;
  if (GetParam()) {
    ASSERT_NO_FATAL_FAILURE(New(3));
    dialogs.OpenFile((home / "示例文件夹" / "示例清单格式2.txt").string());
    Trigger(main().menuqdgs2);
    dialogs.Verify();
    ASSERT_EQ(g().TextMatrix(Named("按合同条款规定提供建筑工程一切险"), M::ItemNo), "401");
    Insure("3", "1000000", "5");
    allRisk = 3;
    liability = 5000;
  } else {
    ASSERT_NO_FATAL_FAILURE(New(3));
    PickBillEntries(RowOfId(20), 0, {0});
    const int item = Named("土方开挖");
    Type(item, M::Quantity, "1000");
    AddQuota(item, "13002", "1000");
    PickBillEntries(RowOfId(24), 4, {0, 1});
    ASSERT_EQ(g().TextMatrix(Named("按合同条款规定，提供建筑工程一切险"), M::ItemNo), "501");
    Insure("4", "2000000", "3");
    allRisk = 4;
    liability = 6000;
  }
  ASSERT_NO_FATAL_FAILURE(Calculate());
  int a = 0, b = 0;
  double works = 0;
  for (int r = 1; r < g().Rows(); ++r) {
    const double mark = vb::Val(g().TextMatrix(r, M::AdjustState));
    if (mark == 8001) a = r;
    if (mark == 8002) b = r;
    if (r + 1 < g().Rows() && vb::Val(g().TextMatrix(r, M::QuotaNo)) < 10000 &&
        vb::Val(g().TextMatrix(r + 1, M::QuotaNo)) >= 10000)
      works += Amount(r);
  }
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_GT(works, 0);
  EXPECT_NEAR(Amount(a), Premium(works, allRisk), 1e-6);
  EXPECT_NEAR(Amount(b), liability, 1e-6);
  const double total = Amount(RowOfId(8)), tender = Amount(RowOfId(16));
  EXPECT_NEAR(total, works + Amount(a) + Amount(b), 0.005);
  EXPECT_NEAR(tender, total + Amount(RowOfId(11)) + Amount(RowOfId(15)), 0.005);

  WithReports({QStringLiteral("附01  工程量清单"), QStringLiteral("附02  工程项目总价表")},
              [&](const QString& title, frmdywj& w, FormView& view) {
                if (w.Check12.Value() == 0) ClickButton(view, w.Check12);
                ASSERT_EQ(w.Check12.Value(), 1);
                if (title.startsWith(QStringLiteral("附01"))) {
                  for (int r : {a, b}) {
                    const int line = RowWith(w, 1, vb::Trim(g().TextMatrix(r, M::Name)));
                    ASSERT_GT(line, 0);
                    EXPECT_NEAR(V(w, line, 5), Amount(r), 1e-6);
                  }
                  EXPECT_NEAR(vb::Val(w.Label16.Caption()), total, 0.005);
                } else {
                  ChooseInList(view, w.Combo1, QStringLiteral("3   变体工程项目总价表"));
                  EXPECT_NEAR(V(w, Table(w).Rows() - 1, 2), tender, 0.005);
                }
              });
}

INSTANTIATE_TEST_SUITE_P(Bills, InsuredInQt, ::testing::Bool(), [](const auto& info) {
  return info.param ? "ImportedFromTheSample" : "MadeInTheBillWindow";
});

// 新建 a free table; two items typed, each over a quota row, and F5: each
// item is its quantity times its unit price, 附02 lists each and 附01 and
// 03表 close with their sum.
TEST_F(BuiltInQt, AFreeTablesItemsAreListedAndTotalledInEveryReport) {
  ASSERT_NO_FATAL_FAILURE(New(4));
  const struct {
    const char *number, *name, *quantity, *quota;
  } items[] = {{"1.", "土方挖运", "1000", "13002"}, {"2.", "表土剥离", "333", "17003"}};
  std::vector<int> rows;
  int r = 1;
  for (const auto& it : items) {
    // The first key typed into the new table's first cell already edits it.
    Type(r, M::ItemNo, it.number);
    Type(r, M::Name, it.name);
    Type(r, M::Unit, "m3");
    Type(r, M::Quantity, it.quantity);
    rows.push_back(r);
    Type(r + 1, M::QuotaNo, it.quota);
    Type(r + 1, M::Quantity, it.quantity);
    r += 2;
    while (r < g().Rows() && !vb::Trim(g().TextMatrix(r, M::Name)).empty()) ++r;
  }
  ASSERT_NO_FATAL_FAILURE(Calculate());
  double yuan = 0, sum = 0;
  for (int item : rows) {
    const double q = vb::Val(g().TextMatrix(item, M::Quantity));
    const double u = vb::Val(g().TextMatrix(item, M::UnitPrice));
    ASSERT_GT(q * u, 0);
    EXPECT_NEAR(Amount(item), q * u, 1e-6) << item;
    yuan += std::floor(Amount(item) + 0.5);
    sum += Amount(item);
  }
  WithReports({QStringLiteral("附02  工程项目总价表"), QStringLiteral("附01  工程量清单"),
               QStringLiteral("03表  建筑安装工程费计算表")},
              [&](const QString& title, frmdywj& w, FormView&) {
                if (title.startsWith(QStringLiteral("附02"))) {
                  for (size_t k = 0; k < rows.size(); ++k) {
                    const int line = static_cast<int>(k) + 1;
                    EXPECT_EQ(Table(w).TextMatrix(line, 1), g().TextMatrix(rows[k], M::Name));
                    EXPECT_EQ(V(w, line, 2), std::floor(Amount(rows[k]) + 0.5));
                  }
                  EXPECT_EQ(V(w, Table(w).Rows() - 1, 2), yuan);
                } else if (title.startsWith(QStringLiteral("附01"))) {
                  EXPECT_EQ(vb::Val(w.Label16.Caption()), yuan);
                } else {
                  const int last = Table(w).Rows() - 1;
                  EXPECT_EQ(vb::Trim(Table(w).TextMatrix(last, 1)), "合  计");
                  EXPECT_NEAR(V(w, last, t03::kAmount), sum, 0.005);
                  const t03::Printed& printed = t03::PrintedOf(w);
                  ASSERT_GT(printed.yuan.size(), static_cast<size_t>(last));
                  EXPECT_NEAR(printed.yuan[static_cast<size_t>(last)][report::kPartTotal], yuan, 1);
                }
              });
}

}  // namespace
}  // namespace gui
