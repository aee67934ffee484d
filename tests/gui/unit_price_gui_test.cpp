// 12表 in the real Qt windows: the example budget costed by F5, the unit
// price table chosen in 工程报表, variant 5 picked from its list, previewed,
// paged by sub-page and by sheet, and every sheet printed to PDF in one job.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "common/mainsheet.h"
#include "main_window_fixture.h"
#include "pdf_pages.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"

namespace gui {
namespace {

class UnitPriceGui : public MainWindowFixture {};

TEST_F(UnitPriceGui, Variant5PreviewedPagedAndPrintedToPdf) {
  FormView& mainView = Open("示例预算.qel");
  // Forty more materials in the first item, so that its page runs onto a
  // second sub-page.
  ui::Grid& sheet = app->MainSheet();
  for (int r = 1; r < sheet.Rows(); ++r) {
    if (vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo)) <= 10000) continue;
    std::string data = sheet.TextMatrix(r, MainSheet::QuotaData);
    std::string more;
    for (int code :
         {10, 11, 12, 13, 15, 16, 17, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 40, 41,
          42, 43, 44, 45, 47, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64})
      if (data.find("," + std::to_string(code) + ",") == std::string::npos)
        more += "," + std::to_string(code) + ",0.01";
    sheet.SetTextMatrix(r, MainSheet::QuotaData, data.insert(data.rfind(",-1"), more));
    break;
  }
  // F5 costs the unpriced materials at zero when asked.
  dialogs.OtherMessages({ui::MsgAnswer::Yes});
  mainView.ActionOf(main().gcjs)->trigger();
  QApplication::processEvents();
  const std::filesystem::path pdf = root / "12表.pdf";
  host.SetPrintToFile(pdf.string());

  int items = 0, pages = 0;
  std::string variantRow0, sheetAfterNext, subPageAfterNext;
  bool secondSubPage = false;
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    ChooseInList(view, w.Combo11, QString::fromUtf8("12表  建安工程单价表"));
    ChooseInList(view, w.Combo1, QString::fromUtf8("5   变体建安工程单价表(拌运)"));
    items = w.Combo9.ListCount();
    // The sub-pages every item of variant 5 prints on.
    for (int i = 0; i < items; ++i) {
      ChooseInList(view, w.Combo9, QString::fromStdString(w.Combo9.List(i)));
      pages += std::max(1, (w.VSFlexGrid1.grid.Rows() - 3) / 34 + 1);
    }
    ChooseInList(view, w.Combo9, QString::fromStdString(w.Combo9.List(0)));
    variantRow0 = w.VSFlexGrid1.grid.TextMatrix(4, 1);
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
      EXPECT_TRUE(p.Drawn());
      secondSubPage = p.Command1.Enabled();
      Click(v, p.Command1);
      subPageAfterNext = p.Label1.Caption();
      EXPECT_TRUE(p.Drawn());
      Click(v, p.Command10);
      sheetAfterNext = p.Text1.Text();
      EXPECT_TRUE(p.Drawn());
      Click(v, p.Command15);
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
    host.Unload(w);
  });
  QAction* entry = mainView.ActionOf(main().gcbb);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  dialogs.Verify();
  ASSERT_GE(items, 2);
  EXPECT_EQ(variantRow0, "人工");
  EXPECT_EQ(sheetAfterNext, "2");
  EXPECT_TRUE(secondSubPage);
  EXPECT_EQ(subPageAfterNext, "2");
  EXPECT_EQ(PdfFilePages(pdf), pages);
}

}  // namespace
}  // namespace gui
