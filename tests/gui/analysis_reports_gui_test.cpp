// The analysis family in the real Qt windows: the example budget's 附23
// chosen in 工程报表, previewed, paged and printed to PDF in one job, and
// the cover previewed in each format.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "main_window_fixture.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"

namespace gui {
namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Click(FormView& view, const ui::Control& c) {
  auto* button = qobject_cast<QPushButton*>(view.WidgetOf(c));
  ASSERT_NE(button, nullptr) << c.Name();
  QTest::mouseClick(button, Qt::LeftButton);
}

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
  const std::string printed = Slurp(pdf);
  EXPECT_EQ(printed.rfind("%PDF", 0), 0u);
  EXPECT_EQ(coversDrawn, std::vector<bool>(5, true));
}

}  // namespace
}  // namespace gui
