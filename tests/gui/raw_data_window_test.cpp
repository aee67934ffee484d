// 原始数据到Excel and 复制原始数据 from the real menu bar: the save dialog
// names the file, and the check sheet lands in it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "../platform/xlsx_tools.h"
#include "../report/sample_report.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "report/frmdywj.h"

namespace gui {
namespace {

class RawDataWindow : public MainWindowFixture {
 protected:
  // The save dialog's name filters as the real dialog shows them.
  std::string SaveFilters() const {
    for (const DialogRequest& r : dialogs.Seen())
      if (r.kind == DialogRequest::Kind::SaveFile)
        return QtFilters(r.file.filter).join("|").toStdString();
    return "no save dialog";
  }
};

TEST_F(RawDataWindow, CheckSheetOfTheExampleBillIsSaved) {
  FormView& view = Open("示例清单.qel");
  ASSERT_EQ(app->pub.ProjectKind, 3);
  const std::filesystem::path file = root / "核对表.xlsx";
  dialogs.SaveFile(file.string()).OtherMessages({ui::MsgAnswer::OK});
  QAction* action = view.ActionOf(main().dyyssj);
  ASSERT_NE(action, nullptr);
  action->trigger();
  QApplication::processEvents();
  dialogs.Verify();

  EXPECT_EQ(SaveFilters(), "Excel工作簿 (*.xlsx)");
  ASSERT_TRUE(std::filesystem::exists(file));
  // Without a desktop to open it, the path is shown.
  for (const std::string& m : dialogs.Messages()) EXPECT_EQ(m, "已经保存到文件：" + file.string());
  EXPECT_EQ(app->pub.ProjectModified, 0);
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "python3-openpyxl is not installed (./test installs it)";
  const std::string dump = xlsx_tools::Dump(*python, file);
  EXPECT_NE(dump.find("A1 str:'工 程 项 目 数 据 核 对 表'"), std::string::npos) << dump;
  const ui::Grid& sheet = app->MainSheet();
  const std::string lastName = sheet.TextMatrix(sheet.Rows() - 1, 3);
  EXPECT_NE(dump.find("D" + std::to_string(sheet.Rows() + 3) + " str:'" + lastName + "'"),
            std::string::npos)
      << lastName;
}

TEST_F(RawDataWindow, RawDataReachesTheClipboard) {
  FormView& view = Open("示例清单.qel");
  dialogs.Message("已经将原始数据复制到剪切板，可以粘贴到其他软件中。", ui::MsgAnswer::OK);
  view.ActionOf(main().fzyssj)->trigger();
  QApplication::processEvents();
  dialogs.Verify();
  const std::string text = QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(text.rfind("\r\n", 0), 0u);
  EXPECT_NE(text.find(app->MainSheet().TextMatrix(1, 3)), std::string::npos);
}

// 到Excel of the report window saves the report's workbook the same way.
TEST_F(RawDataWindow, ReportWindowToExcelSavesTheWorkbook) {
  FormView& mainView = Open("示例预算.qel");
  sample::RegisterSampleReport(*app, 70);
  const std::filesystem::path file = root / "报表.xlsx";
  dialogs.OtherMessages({ui::MsgAnswer::OK});
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    auto* button = qobject_cast<QPushButton*>(view.WidgetOf(w.Command6));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), "到Excel");
    dialogs.SaveFile(file.string());
    QTest::mouseClick(button, Qt::LeftButton);
    host.Unload(w);
  });
  mainView.ActionOf(main().gcbb)->trigger();
  dialogs.Verify();
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace gui
