// The analysis family in the real Qt windows: the example budget's 附23
// chosen in 工程报表, previewed, paged and printed to PDF in one job, the
// cover previewed in each format, and 附22's items stepped through their
// sub-pages.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "main_window_fixture.h"
#include "pdf_pages.h"
#include "platform/grid.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"

namespace gui {
namespace {

class AnalysisReportsGui : public MainWindowFixture {};

TEST_F(AnalysisReportsGui, ResourceSummaryPreviewedPagedAndPrintedToPdf) {
  FormView& mainView = Open("示例预算.qel");
  const std::filesystem::path pdf = root / "附23.pdf";
  host.SetPrintToFile(pdf.string());
  int sheets = 0;
  std::string shownAfterNext;
  std::vector<bool> coversDrawn;
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    w.Combo11.SetText("附23  工料机用量费用汇总表");
    w.Combo11_Click();
    sheets = app->pub.ReportPaging[1];
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
      EXPECT_TRUE(p.Drawn());
      Click(v, p.Command10);
      shownAfterNext = p.Text1.Text();
      Click(v, p.Command15);
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
    w.Combo11.SetText("附30  封面");
    w.Combo11_Click();
    for (int format = 0; format <= 4; ++format) {
      w.Combo1.SetText(w.Combo1.List(format));
      w.Combo1_Click();
      dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView&) {
        coversDrawn.push_back(p.Drawn());
        p.cdbggbyl.UserClick();
      });
      Click(view, w.Command3);
    }
    host.Unload(w);
  });
  QAction* entry = mainView.ActionOf(main().gcbb);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  dialogs.Verify();
  ASSERT_GE(sheets, 1);
  EXPECT_EQ(shownAfterNext, std::to_string(std::min(2, sheets)));
  const std::string printed = FileBytes(pdf);
  EXPECT_EQ(printed.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfFilePages(pdf), sheets);
  EXPECT_EQ(coversDrawn, std::vector<bool>(5, true));
}

// Repeats the sheet's first 目 with its quota rows `copies` times after it,
// each copy a row of 附22 for a resource the 目 uses.
void RepeatFirstItem(App& app, int copies) {
  ui::Grid& g = app.MainSheet();
  int item = 1;
  while (item < g.Rows() && g.TextMatrix(item, MainSheet::ItemNo).empty()) ++item;
  int end = item + 1;
  while (end < g.Rows() && MainSheet::IsQuotaRow(g, end)) ++end;
  ASSERT_GT(end - item, 1);
  std::vector<std::vector<std::string>> block;
  for (int r = item; r < end; ++r) {
    block.emplace_back();
    for (int c = 0; c < g.Cols(); ++c) block.back().push_back(g.TextMatrix(r, c));
  }
  int id = 5000;
  for (int k = 0; k < copies; ++k) {
    for (auto row : block) {
      row[MainSheet::RowId] = std::to_string(id++);
      g.AddItem("", end);
      g.SetRowTexts(end++, row);
    }
  }
}

// 乙类工 and the dozer in 80 more 目 fill three sub-pages of 34 rows each;
// the buttons step through them, and the next sheet opens on the next main
// resource's first sub-page.
TEST_F(AnalysisReportsGui, ResourceUsageStepsThroughTheSubPagesOfEachItem) {
  FormView& mainView = Open("示例预算.qel");
  RepeatFirstItem(*app, 80);
  app->pub.MainMaterialsList = "2";
  app->pub.MainMachinesList = "1012";
  mainView.ActionOf(main().gcjs)->trigger();
  QApplication::processEvents();
  struct Shown {
    int subPage;
    std::string label;
    bool previous, next;
  };
  std::vector<Shown> shown;
  std::string sheetAfterNext;
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    w.Combo11.SetText("附22  主要工料机用量分析表");
    w.Combo11_Click();
    EXPECT_EQ(w.Combo9.ListCount(), 2);
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
      EXPECT_TRUE(p.Drawn());
      EXPECT_EQ(p.SubPageCount, 3);
      auto note = [&] {
        shown.push_back(
            {p.SubPage, p.Label1.Caption(), p.Command2.Enabled(), p.Command1.Enabled()});
      };
      note();
      for (const ui::Control* button : {&p.Command1, &p.Command1, &p.Command2}) {
        Click(v, *button);
        EXPECT_TRUE(p.Drawn());
        note();
      }
      Click(v, p.Command10);
      EXPECT_TRUE(p.Drawn());
      sheetAfterNext = p.Text1.Text();
      note();
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
    host.Unload(w);
  });
  mainView.ActionOf(main().gcbb)->trigger();
  dialogs.Verify();
  const Shown want[] = {{1, "1", false, true},
                        {2, "2", true, true},
                        {3, "3", true, false},
                        {2, "2", true, true},
                        {1, "1", false, true}};
  ASSERT_EQ(shown.size(), std::size(want));
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].subPage, want[i].subPage);
    EXPECT_EQ(shown[i].label, want[i].label);
    EXPECT_EQ(shown[i].previous, want[i].previous);
    EXPECT_EQ(shown[i].next, want[i].next);
  }
  EXPECT_EQ(sheetAfterNext, "2");
}

}  // namespace
}  // namespace gui
