// 到Excel in the real Qt windows: the example budget's 2表 chosen in the
// report window's list, exported, saved where the file dialog says, and
// read back from the file.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <sstream>
#include <string>

#include "../platform/xlsx_tools.h"
#include "main_window_fixture.h"
#include "report/frmdywj.h"

namespace gui {
namespace {

class ReportExportGui : public MainWindowFixture {};

TEST_F(ReportExportGui, TheChosenReportIsSavedAsAWorkbook) {
  FormView& mainView = Open("示例预算.qel");
  const std::filesystem::path file = root / "2表.xlsx";
  std::string title;
  dialogs.OtherMessages({ui::MsgAnswer::OK});
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    auto* list = qobject_cast<QComboBox*>(view.WidgetOf(w.Combo11));
    ASSERT_NE(list, nullptr);
    const int entry = list->findText(QString::fromUtf8("2表  概（预）算总表"));
    ASSERT_GE(entry, 0);
    list->setCurrentIndex(entry);
    emit list->activated(entry);  // as the user's choice in the list
    EXPECT_EQ(app->pub.CurrentReportId, 1);
    title = w.Text7.Text();
    auto* button = qobject_cast<QPushButton*>(view.WidgetOf(w.Command6));
    ASSERT_NE(button, nullptr);
    dialogs.SaveFile(file.string());
    QTest::mouseClick(button, Qt::LeftButton);
    host.Unload(w);
  });
  mainView.ActionOf(main().gcbb)->trigger();
  dialogs.Verify();
  ASSERT_TRUE(std::filesystem::exists(file));
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "no openpyxl";
  const std::string dump = xlsx_tools::Dump(*python, file);
  EXPECT_NE(dump.find("orientation=portrait paper=9 title_rows=$1:$4"), std::string::npos) << dump;
  EXPECT_NE(dump.find("merge A1:D1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("D3 str:'金额单位：元'"), std::string::npos) << dump;
  // Printed as the program prints 2表: one page across, its sheets' pages.
  EXPECT_NE(dump.find("print fit=1x0 area=['$A$1:$D$"), std::string::npos) << dump;
  if (!title.empty()) {
    EXPECT_NE(dump.find("A1 str:'" + title + "'"), std::string::npos) << dump;
  }
  // Each figure in a format showing its places: General shows fewer in a
  // narrow column.
  std::istringstream lines(dump);
  int figures = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" float:") == std::string::npos && line.find(" int:") == std::string::npos)
      continue;
    ++figures;
    EXPECT_EQ(line.find("fmt=General"), std::string::npos) << line;
  }
  EXPECT_GT(figures, 0);
}

}  // namespace
}  // namespace gui
