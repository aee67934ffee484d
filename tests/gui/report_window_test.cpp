// The report window and its preview in the real Qt windows: from the main
// window's 工程报表 to a sample report previewed, paged, exported as RTF and
// printed to PDF in one job; the example budget's 01-1表 after F5 likewise.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "../report/sample_report.h"
#include "drawn_texts.h"
#include "gui/print_preview.h"
#include "main_window_fixture.h"
#include "pdf_pages.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"

namespace gui {
namespace {

class ReportWindowGui : public MainWindowFixture {};

TEST_F(ReportWindowGui, SampleReportPreviewedPagedExportedPrintedToPdfAndClosedOnSheetOne) {
  FormView& mainView = Open("示例预算.qel");
  sample::RegisterSampleReport(*app, 70);
  const std::filesystem::path pdf = root / "报表.pdf";
  const std::filesystem::path rtf = root / "报表.rtf";
  host.SetPrintToFile(pdf.string());

  std::string sheetAfterNext;
  int pagingAfterClose = -1;
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    EXPECT_EQ(w.Label3.Caption(), "共 3 页");
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
      EXPECT_EQ(p.Text2.Text(), "3");
      Click(v, p.Command10);
      sheetAfterNext = p.Text1.Text();
      QAction* exportRtf = v.ActionOf(p.munrtf);
      ASSERT_NE(exportRtf, nullptr);
      // The RTF export's save dialog is answered with a file beside the
      // project; the export says where it went.
      dialogs.SaveFile(rtf.string()).Message("已经保存到文件：" + rtf.string(), ui::MsgAnswer::OK);
      exportRtf->trigger();
      Click(v, p.Command15);
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
    pagingAfterClose = app->pub.ReportPaging[0];
    host.Unload(w);
  });

  QAction* entry = mainView.ActionOf(main().gcbb);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  dialogs.Verify();
  EXPECT_EQ(sheetAfterNext, "2");
  const std::string exported = FileBytes(rtf);
  EXPECT_EQ(exported.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(exported.find("\\ansicpg936"), std::string::npos);
  EXPECT_NE(exported.find("4125"), std::string::npos) << "the sheet shown: row 33 is on sheet 2";
  const std::string printed = FileBytes(pdf);
  EXPECT_EQ(printed.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfFilePages(pdf), 3);
  EXPECT_EQ(pagingAfterClose, 1);
}

// The report window opened from the main window's 工程报表, with `steps`
// run inside its modal loop.
void WithReportWindow(DialogScript& dialogs, App& app, FormView& mainView,
                      const std::function<void(frmdywj&, FormView&)>& steps) {
  bool shown = false;
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    shown = true;
    steps(w, view);
  });
  QAction* entry = mainView.ActionOf(app.Frmzhuct().gcbb);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  dialogs.Verify();
  EXPECT_TRUE(shown);
}

// The example budget after F5: the report window opens on 03表, 01-1表 is
// chosen from the list, previewed, paged and printed to PDF, one page a sheet,
// and the project is left as it was.
TEST_F(ReportWindowGui, TheBudgetSummaryIsChosenPreviewedPagedAndPrintedToPdf) {
  FormView& mainView = OpenCalculated("示例预算.qel");
  const int modified = app->pub.ProjectModified;
  const std::filesystem::path pdf = root / "工程概算总表.pdf";
  host.SetPrintToFile(pdf.string());
  int sheets = 0;
  std::string sheetAfterNext;
  WithReportWindow(dialogs, *app, mainView, [&](frmdywj& w, FormView& view) {
    EXPECT_EQ(w.Combo11.Text(), "03表  建筑安装工程费计算表");
    EXPECT_GT(w.VSFlexGrid1.grid.Rows(), 3);
    ChooseInList(view, w.Combo11, QStringLiteral("01-1表  工程概算总表"));
    ASSERT_EQ(app->pub.CurrentReportId, 15);
    sheets = app->pub.ReportPaging[1];
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
      EXPECT_TRUE(p.Drawn());
      Click(v, p.Command10);
      sheetAfterNext = p.Text1.Text();
      Click(v, p.Command15);
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
    host.Unload(w);
  });
  ASSERT_GT(sheets, 1);
  EXPECT_EQ(sheetAfterNext, "2");
  const std::string printed = FileBytes(pdf);
  EXPECT_EQ(printed.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfFilePages(pdf), sheets);
  EXPECT_EQ(app->pub.ProjectModified, modified);
}

// The 数据 page of the report window shows every amount of 03表 whole: a
// number its column is too narrow for is narrowed, never cut or elided.
TEST_F(ReportWindowGui, The03TableShowsItsAmountsWhole) {
  FormView& mainView = OpenCalculated("示例预算.qel");
  WithReportWindow(dialogs, *app, mainView, [&](frmdywj& w, FormView& view) {
    ASSERT_EQ(w.Combo11.Text(), "03表  建筑安装工程费计算表");
    w.SSTab1.SetTab(1);
    view.window()->resize(1400, 860);  // every column in sight
    QApplication::processEvents();
    QWidget* grid = view.WidgetOf(w.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    const QStringList drawn = DrawnTexts::Of(*grid);
    const ui::Grid& g = w.VSFlexGrid1.grid;
    int amounts = 0;
    for (int r = g.FixedRows(); r < g.FixedRows() + 12 && r < g.Rows(); ++r)
      for (int c = 3; c < g.Cols(); ++c) {
        const QString text = QString::fromStdString(g.TextMatrix(r, c)).trimmed();
        if (text.isEmpty() || g.ColWidth(c) == 0) continue;
        ++amounts;
        EXPECT_TRUE(drawn.contains(text))
            << "row " << r << " col " << c << " " << text.toStdString();
      }
    EXPECT_GT(amounts, 50);
    host.Unload(w);
  });
}

// A sheet printed from the preview (打印本页) to a PDF of its own, one page;
// `before` is chosen first, so that its body font stays. QELMO_SCREENSHOTS
// names a folder that keeps the PDFs (docs/screens has them as pictures).
struct PrintedSheet {
  const char* before;  // "" for none
  const char* title;
  const char* variant;  // "" for the default
  const char* item;     // part of the item list's entry, "" for the first
  const char* file;
};

void PrintSheets(MainWindowFixture& f, FormView& mainView,
                 const std::vector<PrintedSheet>& sheets) {
  WithReportWindow(f.dialogs, *f.app, mainView, [&](frmdywj& w, FormView& view) {
    for (const PrintedSheet& s : sheets) {
      SCOPED_TRACE(s.title);
      if (*s.before) MainWindowFixture::ChooseInList(view, w.Combo11, QString::fromUtf8(s.before));
      MainWindowFixture::ChooseInList(view, w.Combo11, QString::fromUtf8(s.title));
      if (*s.variant) MainWindowFixture::ChooseInList(view, w.Combo1, QString::fromUtf8(s.variant));
      for (int i = 0; *s.item && i < w.Combo9.ListCount(); ++i)
        if (w.Combo9.List(i).find(s.item) != std::string::npos) {
          MainWindowFixture::ChooseInList(view, w.Combo9, QString::fromStdString(w.Combo9.List(i)));
          break;
        }
      const std::filesystem::path pdf = f.root / s.file;
      f.host.SetPrintToFile(pdf.string());
      f.dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
        EXPECT_TRUE(p.Drawn());
        Click(v, p.Command13);
        p.cdbggbyl.UserClick();
      });
      Click(view, w.Command3);
      EXPECT_EQ(PdfFilePages(pdf), 1) << "the sheet fits its page";
      if (const char* folder = std::getenv("QELMO_SCREENSHOTS"))
        std::filesystem::copy_file(pdf, std::filesystem::path(folder) / s.file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    f.host.Unload(w);
  });
}

TEST_F(ReportWindowGui, BudgetSheetsPrintOnAPageEach) {
  FormView& mainView = OpenCalculated("示例预算.qel");
  PrintSheets(*this, mainView,
              {{"12表  建安工程单价表", "13表  材料预算单价计算表", "", "", "print-table-13.pdf"},
               {"", "02表  人工、主要材料、机械台班数量汇总表", "", "", "print-table-02.pdf"},
               {"", "11表  机械台班单价计算表", "", "", "print-table-11.pdf"},
               {"", "03表  建筑安装工程费计算表", "", "", "print-table-03.pdf"},
               {"", "3表  工程施工费预算表", "", "", "print-table-3.pdf"}});
}

TEST_F(ReportWindowGui, BillSheetsPrintOnAPageEach) {
  FormView& mainView = OpenCalculated("示例清单.qel");
  PrintSheets(*this, mainView,
              {{"", "03表  建筑安装工程费计算表", "", "", "print-table-03-bill.pdf"},
               {"", "附03  分项工程预算表（分项）", "", "", "print-item-budget-03.pdf"},
               {"", "附15  单价分析表（02）", "0   默认单价分析表", "C20混凝土渠道衬砌",
                "print-item-analysis-15.pdf"}});
}

// With no printer installed 打印 asks where to write the PDF. A job that
// fails (a folder that does not exist) says so, and the next one prints
// every sheet.
TEST_F(ReportWindowGui, WithoutAPrinterPrintingAsksForAPdfAndSurvivesAFailedJob) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  FormView& mainView = Open("示例预算.qel");
  sample::RegisterSampleReport(*app, 70);
  const std::filesystem::path failed = root / "没有的文件夹" / "报表.pdf";
  const std::filesystem::path pdf = root / "报表.pdf";
  WithReportWindow(dialogs, *app, mainView, [&](frmdywj& w, FormView& view) {
    dialogs.PrintToFile(failed.string())
        .Message("在打印全部文件时出错，请您检查后再试", ui::MsgAnswer::OK);
    Click(view, w.Command2);
    dialogs.PrintToFile(pdf.string());
    Click(view, w.Command2);
  });
  EXPECT_FALSE(std::filesystem::exists(failed));
  const std::string printed = FileBytes(pdf);
  EXPECT_EQ(printed.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfFilePages(pdf), 3);
}

// Without a printer 打印 asks for its PDF once it knows the report's pages:
// the dialog offers them all, and the range chosen is what is written. 12表
// of the example bill has a page for each of its items.
TEST_F(ReportWindowGui, ThePrintDialogsRangeIsWhatIsPrinted) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  FormView& mainView = OpenCalculated("示例清单.qel");
  const std::filesystem::path all = root / "全部.pdf", first = root / "第一页.pdf",
                              middle = root / "第二至三页.pdf";
  WithReportWindow(dialogs, *app, mainView, [&](frmdywj& w, FormView& view) {
    ChooseInList(view, w.Combo11, QStringLiteral("12表  建安工程单价表"));
    dialogs.PrintToFile(all.string());
    Click(view, w.Command2);
    dialogs.PrintToFile(first.string(), 1, 1);
    Click(view, w.Command2);
    dialogs.PrintToFile(middle.string(), 2, 3);
    Click(view, w.Command2);
  });
  const std::vector<DialogRequest> prints = [&] {
    std::vector<DialogRequest> out;
    for (const DialogRequest& d : dialogs.Seen())
      if (d.kind == DialogRequest::Kind::Print) out.push_back(d);
    return out;
  }();
  ASSERT_EQ(prints.size(), 3u);
  const int pages = PdfFilePages(all);
  EXPECT_GT(pages, 3);
  for (const DialogRequest& d : prints) EXPECT_EQ(d.pages, pages) << "the dialog's last page";
  EXPECT_EQ(PdfFilePages(first), 1);
  EXPECT_EQ(PdfFilePages(middle), 2);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The zoom panel of the preview shows the zoom the preview is drawn at.
TEST_F(ReportWindowGui, ThePreviewsZoomPanelFollowsTheZoom) {
  FormView& mainView = Open("示例预算.qel");
  sample::RegisterSampleReport(*app, 70);
  std::vector<std::pair<std::string, int>> seen;
  WithReportWindow(dialogs, *app, mainView, [&](frmdywj& w, FormView& view) {
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
      // The preview control sits in the window around the form's view.
      auto* preview = v.window()->findChild<PrintPreview*>();
      ASSERT_NE(preview, nullptr);
      for (const char* key : {"fangda", "fangda", "suoxiao", "yekuan"}) {
        p.StatusBar1_PanelClick(p.StatusBar1.Panels(std::string(key)));
        seen.push_back({p.StatusBar1.Panels(2).Text(), preview->ZoomPercent()});
      }
    });
    Click(view, w.Command3);
  });
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [panel, zoom] : seen) EXPECT_EQ(panel, std::to_string(zoom) + "%");
  EXPECT_EQ(seen[2].second + 10, seen[1].second);
  EXPECT_EQ(seen[3].first, "100%");
}

// A keyboard user walks the report list: the window opens with the focus on
// it, and each arrow key chooses the next or the previous report, also past
// the reports whose variant list appears beside it (12表). Esc closes the
// window.
TEST_F(ReportWindowGui, TheArrowKeysWalkTheReportList) {
  FormView& mainView = OpenCalculated("示例预算.qel");
  bool closed = false;
  WithReportWindow(dialogs, *app, mainView, [&](frmdywj& w, FormView& view) {
    auto* list = qobject_cast<QComboBox*>(view.WidgetOf(w.Combo11));
    ASSERT_NE(list, nullptr);
    view.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
    const auto focusOnList = [&] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == list || list->isAncestorOf(f));
    };
    EXPECT_TRUE(focusOnList());
    const int first = list->currentIndex();
    ASSERT_EQ(list->itemText(first), QStringLiteral("03表  建筑安装工程费计算表"));
    for (int i = first + 1; i < list->count(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      SCOPED_TRACE(list->itemText(i).toStdString());
      EXPECT_EQ(w.Combo11.Text(), list->itemText(i).toStdString());
      EXPECT_TRUE(focusOnList());
    }
    for (int i = list->count() - 2; i >= 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
      SCOPED_TRACE(list->itemText(i).toStdString());
      EXPECT_EQ(w.Combo11.Text(), list->itemText(i).toStdString());
      EXPECT_TRUE(focusOnList());
    }
    // A report chosen with the mouse, while another box had the keys, gives
    // them back to the list.
    ChooseInList(view, w.Combo11, QStringLiteral("12表  建安工程单价表"));
    ASSERT_TRUE(w.Combo1.Visible());
    QWidget* variant = view.WidgetOf(w.Combo1);
    ASSERT_NE(variant, nullptr);
    QTest::mouseClick(variant, Qt::LeftButton, {}, QPoint(4, variant->height() / 2));
    ASSERT_FALSE(focusOnList());
    ChooseInList(view, w.Combo11, QStringLiteral("02表  人工、主要材料、机械台班数量汇总表"));
    EXPECT_TRUE(focusOnList());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    closed = !w.IsLoaded() || !view.window()->isVisible();
  });
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace gui
