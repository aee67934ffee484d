// The example bill rebuilt from the demonstration format-2 file through the
// real window, then checked: the report shows in 数据信息.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "shell/frmcdjsxx.h"

namespace gui {
namespace {

std::string WithoutCr(std::string s) {
  std::erase(s, '\r');
  return s;
}

class ProjectChecksInWindow : public MainWindowFixture {};

TEST_F(ProjectChecksInWindow, ImportedBillIsCheckedAndTheReportShowsInTheInformationWindow) {
  FormView& view = Open("示例清单.qel");
  const std::string file = (home / "示例文件夹" / "示例清单格式2.txt").string();
  // The example bill is larger than a new one: the file chosen, a question comes.
  dialogs.OpenFile(file).Message("请问现在开始导入工程量清单，确定吗？", ui::MsgAnswer::OK);

  QAction* import2 = view.ActionOf(main().menuqdgs2);
  ASSERT_NE(import2, nullptr);
  import2->trigger();
  QApplication::processEvents();
  dialogs.Verify();
  ui::Grid& g = app->MainSheet();
  EXPECT_EQ(g.TextMatrix(1, MainSheet::PartNo), "第100章");
  EXPECT_EQ(g.TextMatrix(g.Rows() - 1, MainSheet::Name), "投标价");

  app->pub.CalcInfoText = "上次计算的信息";
  QAction* check = view.ActionOf(main().cdhsrcwjc);
  ASSERT_NE(check, nullptr);
  check->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  const std::string report = main().Text1.Text();
  EXPECT_TRUE(report.starts_with("一、空行：\r\n")) << report;
  FormView* info = host.ViewOf(app->Frmcdjsxx());
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->window()->isVisible());
  EXPECT_EQ(S(info->window()->windowTitle()), "数据信息");
  auto* page = qobject_cast<QPlainTextEdit*>(info->WidgetOf(app->Frmcdjsxx().Text1));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isReadOnly());
  EXPECT_EQ(WithoutCr(S(page->toPlainText())), WithoutCr(report));
  EXPECT_EQ(app->pub.CalcInfoText, "上次计算的信息");

  // 计算信息 brings the open window forward with the calculation log.
  view.ActionOf(main().cdjsxx)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(S(page->toPlainText()), "上次计算的信息");
}

}  // namespace
}  // namespace gui
