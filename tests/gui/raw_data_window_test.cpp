// 原始数据到Excel and 复制原始数据 from the real menu bar: the save dialog
// names the file, and the check sheet lands in it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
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
  // Answers the modal dialogs as they come: the save dialog with `file`,
  // every message box with its default; their texts are kept.
  void AnswerDialogs(const std::filesystem::path& file) {
    file_ = file;
    QTimer::singleShot(0, &guard_, [this] { Poll(); });
  }
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      filters_ = dialog->nameFilters().join("|").toStdString();
      dialog->selectFile(QString::fromStdString(file_.string()));
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides its accept
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages_.push_back(box->text().toStdString());
      box->accept();
    }
    if (++ticks_ < 3000) QTimer::singleShot(10, &guard_, [this] { Poll(); });
  }

  QObject guard_;
  std::filesystem::path file_;
  int ticks_ = 0;
  std::string filters_;
  std::vector<std::string> messages_;
};

TEST_F(RawDataWindow, CheckSheetOfTheExampleBillIsSaved) {
  FormView& view = Open("示例清单.qel");
  ASSERT_EQ(app->pub.ProjectKind, 3);
  const std::filesystem::path file = root / "核对表.xlsx";
  AnswerDialogs(file);
  QAction* action = view.ActionOf(main().dyyssj);
  ASSERT_NE(action, nullptr);
  action->trigger();
  QApplication::processEvents();

  EXPECT_EQ(filters_, "Excel工作簿 (*.xlsx)");
  ASSERT_TRUE(std::filesystem::exists(file));
  // Without a desktop to open it, the path is shown.
  for (const std::string& m : messages_) EXPECT_EQ(m, "已经保存到文件：" + file.string());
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
  AnswerDialogs(root / "unused.xlsx");
  view.ActionOf(main().fzyssj)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(messages_,
            std::vector<std::string>{"已经将原始数据复制到剪切板，可以粘贴到其他软件中。"});
  const std::string text = QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(text.rfind("\r\n", 0), 0u);
  EXPECT_NE(text.find(app->MainSheet().TextMatrix(1, 3)), std::string::npos);
}

// 到Excel of the report window saves the report's workbook the same way.
TEST_F(RawDataWindow, ReportWindowToExcelSavesTheWorkbook) {
  FormView& mainView = Open("示例预算.qel");
  sample::RegisterSampleReport(*app, 70);
  const std::filesystem::path file = root / "报表.xlsx";
  AnswerDialogs(file);
  bool clicked = false;
  QTimer reportPoll;
  reportPoll.setInterval(30);
  QObject::connect(&reportPoll, &QTimer::timeout, [&] {
    frmdywj& w = app->Frmdywj();
    FormView* view = w.IsLoaded() ? host.ViewOf(w) : nullptr;
    if (clicked || !view || !view->window()->isVisible()) return;
    clicked = true;
    reportPoll.stop();
    auto* button = qobject_cast<QPushButton*>(view->WidgetOf(w.Command6));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), "到Excel");
    QTest::mouseClick(button, Qt::LeftButton);
    host.Unload(w);
  });
  reportPoll.start();
  mainView.ActionOf(main().gcbb)->trigger();
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace gui
