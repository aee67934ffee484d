// The bill of quantities in the real Qt windows: the example bill calculated,
// the report window opening on 附02, 附01 chosen, a unit price edited in the
// table, 单价×系数, the preview in variant 3, the next sheet and every sheet
// printed to PDF, the project untouched.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "pdf_pages.h"
#include "platform/vb.h"
#include "report/frmdjchxsh.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"

namespace gui {
namespace {

class BillWindowGui : public MainWindowFixture {
 protected:
  static void Click(FormView& v, const ui::Control& c) {
    auto* b = qobject_cast<QAbstractButton*>(v.WidgetOf(c));
    ASSERT_NE(b, nullptr) << c.Name();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  static void TypeInto(FormView& v, const ui::Control& c, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(v.WidgetOf(c));
    ASSERT_NE(e, nullptr) << c.Name();
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  static void ClickTab(FormView& v, const ui::TabStrip& tabs, int tab) {
    auto* bar = v.WidgetOf(tabs)->findChild<QTabBar*>(QStringLiteral("tabs"));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
  }
  // Types `text` into cell (r, c) of the grid and ends the edit with Return.
  static void TypeInCell(GridView* grid, int r, int c, const QString& text) {
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    grid->scrollTo(idx);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    for (const QChar ch : text) {
      QWidget* keys = grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
      QTest::keyClicks(keys, QString(ch));
    }
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QApplication::processEvents();
  }
};

TEST_F(BillWindowGui, TheBillIsEditedScaledPreviewedPagedAndPrintedToPdf) {
  FormView& mainView = OpenCalculated("示例清单.qel");
  const int modified = app->pub.ProjectModified;
  const std::filesystem::path pdf = root / "工程量清单.pdf";
  host.SetPrintToFile(pdf.string());

  int sheets = 0;
  std::string sheetAfterNext;
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    EXPECT_EQ(w.Combo11.Text(), "附02  工程项目总价表");
    EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(1, 1), "建筑工程");
    ChooseInList(view, w.Combo11, "附01  工程量清单");
    ASSERT_EQ(app->pub.CurrentReportId, 21);
    ui::Grid& g = w.VSFlexGrid1.grid;
    int line = 0;
    for (int r = 1; r < g.Rows() && !line; ++r)
      if (vb::Val(g.TextView(r, 3)) != 0 && vb::Val(g.TextView(r, 4)) != 0) line = r;
    ASSERT_GT(line, 0);
    const double quantity = vb::Val(g.TextView(line, 3));
    ClickTab(view, w.SSTab1, 1);
    GridView* grid = view.GridOf(w.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    TypeInCell(grid, line, 4, "2");
    EXPECT_EQ(g.TextMatrix(line, 4), "2");
    EXPECT_EQ(vb::Val(g.TextView(line, 5)), std::floor(quantity * 2 + 0.50001));

    dialogs.Modal<frmdjchxsh>("frmdjchxsh", [&](frmdjchxsh& d, FormView& dv) {
      TypeInto(dv, d.Text1, "1000000");
      Click(dv, d.Command1);
    });
    Click(view, w.Command9);
    EXPECT_NEAR(vb::Val(w.Label16.Caption()), 1000000, 2000);

    ChooseInList(view, w.Combo1, "3   变体工程量清单");
    sheets = app->pub.ReportPaging[1];
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
      Click(v, p.Command10);
      sheetAfterNext = p.Text1.Text();
      Click(v, p.Command15);
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
    host.Unload(w);
  });
  mainView.ActionOf(main().gcbb)->trigger();
  dialogs.Verify();
  EXPECT_GT(sheets, 1);
  EXPECT_EQ(sheetAfterNext, "2");
  EXPECT_EQ(PdfFilePages(pdf), sheets);
  EXPECT_EQ(app->pub.ProjectModified, modified);
}

// The page caption of 附09 names the sheet that 预览 and 打印本页 take: a
// cell clicked on sheet 2 of 附01 leaves the window there, and 附09 of 31
// provisional sums (two sheets) chosen next says so, as the preview does.
TEST_F(BillWindowGui, TheProvisionalSumsCaptionNamesTheSheetThePreviewOpensOn) {
  FormView& mainView = OpenCalculated("示例清单.qel");
  std::string list = "3";
  for (int k = 1; k <= 31; ++k)
    list += ",10" + std::to_string(k) + ",1-" + std::to_string(k) + ",项目,项,100";
  ui::Grid& sheet = app->MainSheet();
  for (int r = 1; r < sheet.Rows(); ++r)
    if (vb::Val(sheet.TextMatrix(r, MainSheet::RowId)) == 9)
      sheet.SetTextMatrix(r, MainSheet::QuotaData, list + ",合计,, 3100");
  std::string caption, shown, previewSheet;
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    ChooseInList(view, w.Combo11, "附01  工程量清单");
    ClickTab(view, w.SSTab1, 1);
    const ui::Grid& g = w.VSFlexGrid1.grid;
    int line = 0;
    for (int r = 1; r < g.Rows() && !line; ++r)
      if (vb::Val(g.TextView(r, 7)) == 2) line = r;
    ASSERT_GT(line, 0);
    GridView* grid = view.GridOf(w.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(line), m->TableCol(1));
    grid->scrollTo(idx);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
    QApplication::processEvents();
    ASSERT_EQ(app->pub.ReportPaging[0], 2);
    ClickTab(view, w.SSTab1, 0);
    ChooseInList(view, w.Combo11, "附09  专项暂定金额汇总表");
    ASSERT_EQ(app->pub.ReportPaging[1], 2);
    caption = w.Label1.Caption();
    auto* label = qobject_cast<QLabel*>(view.WidgetOf(w.Label1));
    ASSERT_NE(label, nullptr);
    shown = label->text().toStdString();
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView&) {
      previewSheet = p.Text1.Text();
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
    host.Unload(w);
  });
  mainView.ActionOf(main().gcbb)->trigger();
  dialogs.Verify();
  EXPECT_EQ(caption, "第 2页  共 2页");
  EXPECT_EQ(shown, caption);
  EXPECT_EQ(previewSheet, "2");
}

}  // namespace
}  // namespace gui
