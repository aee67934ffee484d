// The item reports in the real Qt window, on the example bill: 附15's item,
// variant and 计算直接间接费费率 chosen through the widgets, and 附03's entry
// 5 showing sheet 3. QELMO_SCREENSHOTS names a folder for pictures of both
// grids.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "main_window_fixture.h"
#include "report/frmdywj.h"

namespace gui {
namespace {

void Choose(FormView& view, const ui::ComboBox& c, const std::string& text) {
  auto* box = qobject_cast<QComboBox*>(view.WidgetOf(c));
  ASSERT_NE(box, nullptr) << c.Name();
  const int i = box->findText(QString::fromStdString(text));
  ASSERT_GE(i, 0) << text;
  box->setCurrentIndex(i);
  emit box->activated(i);
  QApplication::processEvents();
}

void Picture(FormView& view, const char* name) {
  const char* folder = std::getenv("QELMO_SCREENSHOTS");
  if (!folder) return;
  view.window()->resize(1280, 860);
  QApplication::processEvents();
  EXPECT_TRUE(view.window()->grab().save(
      QString::fromStdString((std::filesystem::path(folder) / name).string())));
}

class ItemReportsWindow : public MainWindowFixture {};

TEST_F(ItemReportsWindow, AnalysisTableVariantAndSheetOfAnEntry) {
  FormView& mainView = Open("示例清单.qel");
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    Choose(view, w.Combo11, "附15  单价分析表（02）");
    Choose(view, w.Combo1, "2   变体单价分析表");
    auto* rates = qobject_cast<QCheckBox*>(view.WidgetOf(w.Check11));
    ASSERT_NE(rates, nullptr);
    QTest::mouseClick(rates, Qt::LeftButton, {}, QPoint(6, rates->height() / 2));
    QApplication::processEvents();
    w.SSTab1.SetTab(1);  // the page of the report table shows the first item
    ASSERT_GT(w.Combo9.ListCount(), 2);
    Choose(view, w.Combo9, w.Combo9.List(1));
    EXPECT_EQ(w.Check11.Value(), 1);
    EXPECT_TRUE(w.ItemBuilt());
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(g.TextMatrix(0, 1), "名称及规格");
    EXPECT_NE(g.TextMatrix(g.Rows() - 7, 3).find("(%)"), std::string::npos);
    EXPECT_EQ(w.Label1.Caption(), "第 2页  共 " + std::to_string(w.Combo9.ListCount()) + "页");
    Picture(view, "item-analysis-15.png");

    Choose(view, w.Combo11, "附03  分项工程预算表（分项）");
    w.SSTab1.SetTab(1);
    ASSERT_GT(w.Combo3.ListCount(), 5);
    Choose(view, w.Combo3, w.Combo3.List(5));
    EXPECT_EQ(app->pub.ReportPaging[0], 3);
    EXPECT_EQ(w.Label1.Caption().rfind("第 3页", 0), 0u);
    Picture(view, "item-budget-03.png");
    host.Unload(w);
  });
  QAction* entry = mainView.ActionOf(main().gcbb);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  dialogs.Verify();
}

// 03表 of the bill in the window: the columns that make up each row's
// amount, 施工技术装备费 and 尾差 among them, stand before 合计 in the grid.
TEST_F(ItemReportsWindow, TheBillsCostTableShowsThePartsOfEachAmount) {
  FormView& mainView = Open("示例清单.qel");
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    Choose(view, w.Combo11, "03表  建筑安装工程费计算表");
    w.SSTab1.SetTab(1);
    QApplication::processEvents();
    const ui::Grid& g = w.VSFlexGrid1.grid;
    ASSERT_GT(g.Cols(), 21);
    EXPECT_EQ(g.TextMatrix(0, 17), "施工技术装备费");
    EXPECT_EQ(g.TextMatrix(0, 18), "定额阶段系数");
    EXPECT_EQ(g.TextMatrix(0, 19), "其他项目");
    EXPECT_EQ(g.TextMatrix(0, 20), "尾差");
    EXPECT_EQ(g.TextMatrix(0, 21), "工程施工费合计(元)");
    Picture(view, "report-bill-03.png");
    host.Unload(w);
  });
  QAction* entry = mainView.ActionOf(main().gcbb);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  dialogs.Verify();
}

}  // namespace
}  // namespace gui
