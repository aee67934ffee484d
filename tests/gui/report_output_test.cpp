// The report window's outputs in the real Qt windows: a report whose item
// cannot be built says why once for each command and saves nothing; a
// workbook that cannot be saved says only why; the files start in the
// project's folder and then where the user saved last, a print on a fresh
// account proposes a PDF that can be written; a report starts on its first
// sheet and keeps its own paper, margins and current item.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/print_document.h"
#include "platform/vb.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"

namespace gui {
namespace {

namespace fs = std::filesystem;

class ReportOutputGui : public MainWindowFixture {
 protected:
  // The report window opened from the main window's 工程报表, with `steps`
  // run inside its modal loop.
  void WithReportWindow(FormView& mainView, const std::function<void(frmdywj&, FormView&)>& steps,
                        bool calculationFails = false) {
    bool shown = false;
    if (calculationFails) dialogs.Message("", ui::MsgAnswer::OK);
    dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
      shown = true;
      steps(w, view);
      host.Unload(w);
    });
    QAction* entry = mainView.ActionOf(main().gcbb);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    dialogs.Verify();
    EXPECT_TRUE(shown);
  }
  static void ClickTab(FormView& view, const ui::TabStrip& tabs, int tab) {
    auto* bar = view.WidgetOf(tabs)->findChild<QTabBar*>(QStringLiteral("tabs"));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
  }
  // The file dialogs that came, in order.
  std::vector<DialogRequest> Seen(DialogRequest::Kind kind) const {
    std::vector<DialogRequest> out;
    for (const DialogRequest& r : dialogs.Seen())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  fs::path ProjectFolder() const { return home / "示例文件夹"; }

  // The project's first quota row gets a quantity whose figures cannot be
  // written (F5 says so of the row).
  void GiveTheFirstQuotaRowAnUnwritableQuantity() {
    ui::Grid& sheet = app->MainSheet();
    int quota = 1;
    while (quota < sheet.Rows() && vb::Val(sheet.TextMatrix(quota, MainSheet::QuotaNo)) < 10000)
      ++quota;
    ASSERT_LT(quota, sheet.Rows());
    sheet.SetTextMatrix(quota, MainSheet::Quantity, "1e308");
  }
  // Choosing the report `title`, its preview and 到Excel each say `message`
  // once, and nothing more: no preview opens on an empty page (the script
  // fails on a window it does not expect), no question of pages is asked
  // and nothing is saved.
  void ExpectEachCommandSaysWhyOnce(FormView& mainView, const char* title, const char* message) {
    SCOPED_TRACE(title);
    dialogs.ForgetSeen();
    WithReportWindow(mainView, [&](frmdywj& w, FormView& view) {
      dialogs.Message("", ui::MsgAnswer::OK);
      ChooseInList(view, w.Combo11, QString::fromUtf8(title));
      ASSERT_GT(app->pub.ReportPaging[1], 1);
      EXPECT_FALSE(w.ItemBuilt());

      dialogs.Message("", ui::MsgAnswer::OK);
      Click(view, w.Command3);

      dialogs.Message("", ui::MsgAnswer::OK);
      Click(view, w.Command6);
    }, true);
    const std::vector<std::string> said = dialogs.Messages();
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[0].rfind("在计算工程建安费及单价时出错", 0), 0u) << said[0];
    for (size_t i : {1u, 2u, 3u}) EXPECT_EQ(said[i].rfind(message, 0), 0u) << i << ": " << said[i];
    EXPECT_TRUE(Seen(DialogRequest::Kind::SaveFile).empty()) << "nothing is saved";
  }
};

constexpr const char* k23Failed = "改变工程细目时发生错误（表23），请重新试试。";

// In a bill, the 附03 sheet and the 附07 item of that row do not build.
// The report list's drop-down goes where its keys say, and the report
// chosen there is the one built.
TEST_F(ReportOutputGui, TheReportListsDropDownFollowsHomeEndAndThePageKeys) {
  FormView& mainView = Open("示例清单.qel");
  WithReportWindow(mainView, [&](frmdywj& w, FormView& view) {
    auto* box = qobject_cast<QComboBox*>(view.WidgetOf(w.Combo11));
    ASSERT_NE(box, nullptr);
    const int last = box->count() - 1;
    ASSERT_GT(last, 20);
    box->setFocus();
    // Closed, the list that shows a report moves to it by the same keys.
    QWidget* closed = box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box;
    for (const auto& [key, at] : {std::pair{Qt::Key_Home, 0}, std::pair{Qt::Key_End, last}}) {
      QTest::keyClick(closed, key);
      EXPECT_EQ(w.Combo11.Text(), S(box->itemText(at)));
      EXPECT_EQ(app->pub.CurrentReportId, report::ReportIdOfTitle(w.Combo11.Text()));
    }
    box->showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    const auto press = [&](Qt::Key key) {
      QWidget* popup = QApplication::activePopupWidget();
      QWidget* target = popup && popup->focusWidget() ? popup->focusWidget() : list;
      QTest::keyClick(target, key);
      return list->currentIndex().row();
    };
    EXPECT_EQ(press(Qt::Key_End), last);
    EXPECT_EQ(press(Qt::Key_Home), 0);
    const int down = press(Qt::Key_PageDown);
    EXPECT_GT(down, 1);
    EXPECT_EQ(press(Qt::Key_PageUp), 0);
    EXPECT_EQ(press(Qt::Key_End), last);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.Combo11.Text(), S(box->itemText(last)));
    EXPECT_EQ(app->pub.CurrentReportId, report::ReportIdOfTitle(w.Combo11.Text()));
  });
}

TEST_F(ReportOutputGui, AnItemThatCannotBeBuiltSaysWhyOnceForEachCommand) {
  FormView& mainView = Open("示例清单.qel");
  GiveTheFirstQuotaRowAnUnwritableQuantity();
  ExpectEachCommandSaysWhyOnce(mainView, "附03  分项工程预算表（分项）", k23Failed);
  ExpectEachCommandSaysWhyOnce(mainView, "附07  单价分析表（03表分项）",
                               "单价分析表，请点击计算按钮后再预览或打印 ");
}

// In a budget, likewise the 附03 sheet.
TEST_F(ReportOutputGui, ABudgetsItemSheetThatCannotBeBuiltSaysWhyOnceForEachCommand) {
  FormView& mainView = Open("示例预算.qel");
  GiveTheFirstQuotaRowAnUnwritableQuantity();
  ExpectEachCommandSaysWhyOnce(mainView, "附03  分项工程预算表（分项）", k23Failed);
}

// After 到Excel of every sheet of 12表 the report window stands on its last
// item; the next report chosen starts on its own first sheet all the same.
TEST_F(ReportOutputGui, AfterExportingEverySheetTheNextReportStartsOnSheetOne) {
  FormView& mainView = Open("示例预算.qel");
  std::string shown, count;
  WithReportWindow(mainView, [&](frmdywj& w, FormView& view) {
    ChooseInList(view, w.Combo11, QStringLiteral("12表  建安工程单价表"));
    const int sheets = app->pub.ReportPaging[1];
    ASSERT_GT(sheets, 3);
    const std::string book = (root / "12表.xlsx").string();
    dialogs.Message("", ui::MsgAnswer::No)
        .SaveFile(book)
        .Message("已经保存到文件：" + book, ui::MsgAnswer::OK);
    Click(view, w.Command6);
    ASSERT_EQ(app->pub.ReportPaging[0], sheets);

    ChooseInList(view, w.Combo11, QStringLiteral("附23  工料机用量费用汇总表"));
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView&) {
      shown = p.Text1.Text();
      count = p.Text2.Text();
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
  });
  EXPECT_TRUE(fs::exists(root / "12表.xlsx"));
  EXPECT_EQ(shown, "1");
  EXPECT_EQ(count, std::to_string(app->pub.ReportPaging[1]));
}

// A workbook that cannot be written says why, and only that: no word of
// spreadsheet versions or printers.
TEST_F(ReportOutputGui, AWorkbookThatCannotBeSavedSaysOnlyWhy) {
  FormView& mainView = Open("示例预算.qel");
  std::ofstream(root / "文件") << "a file, not a folder";
  const fs::path target = root / "文件" / "03表.xlsx";
  const std::string why = "写入文件：" + target.string() + "  时出错，“" +
                          (root / "文件").string() + "”是文件，不是文件夹。请保存到其他文件夹。";
  WithReportWindow(mainView, [&](frmdywj& w, FormView& view) {
    dialogs.SaveFile(target.string()).Message(why, ui::MsgAnswer::OK);
    Click(view, w.Command6);
  });
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{why});
}

// 到Excel first proposes the project's folder; after a workbook is saved
// elsewhere, 导出RTF starts there, and after the RTF is saved (and said so)
// the next 到Excel starts in its folder, also after the program starts again.
TEST_F(ReportOutputGui, ReportFilesStartInTheProjectFolderThenWhereTheUserSavedLast) {
  FormView* mainView = &Open("示例预算.qel");
  const fs::path books = root / "工作簿", texts = root / "文档";
  fs::create_directories(books);
  fs::create_directories(texts);
  const fs::path rtf = texts / "3表 1.rtf";
  WithReportWindow(*mainView, [&](frmdywj& w, FormView& view) {
    const std::string book = (books / "03表.xlsx").string();
    dialogs.SaveFile(book).Message("已经保存到文件：" + book, ui::MsgAnswer::OK);
    Click(view, w.Command6);
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView& v) {
      dialogs.SaveFile(rtf.string()).Message("已经保存到文件：" + rtf.string(), ui::MsgAnswer::OK);
      v.ActionOf(p.munrtf)->trigger();
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
  });
  EXPECT_TRUE(fs::exists(books / "03表.xlsx"));
  EXPECT_TRUE(fs::exists(rtf));

  // The program again, with the same settings.
  app.reset();
  QApplication::processEvents();
  app = std::make_unique<App>(host);
  app->Libraries().SetFolder(home);
  main().Settings = platform::SettingsStore(root / "config");
  mainView = &Open("示例预算.qel");
  WithReportWindow(*mainView, [&](frmdywj& w, FormView& view) {
    dialogs.SaveFile(std::nullopt);
    Click(view, w.Command6);
  });
  const std::vector<DialogRequest> saves = Seen(DialogRequest::Kind::SaveFile);
  ASSERT_EQ(saves.size(), 3u);
  EXPECT_EQ(saves[0].file.initialDir, ProjectFolder().string());
  EXPECT_EQ(saves[1].file.initialDir, books.string());
  EXPECT_EQ(saves[2].file.initialDir, texts.string());
}

// On a fresh account (an empty home, no settings) 打印 without a printer
// proposes the cover's PDF in the project's folder, named after the title
// with its blanks folded, and writes it there; the next print proposes the
// folder of the file the user then chose.
TEST_F(ReportOutputGui, OnAFreshAccountPrintingProposesAPdfThatCanBeWritten) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  const fs::path fresh = root / "新用户";
  fs::create_directories(fresh);
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(QString::fromStdString(fresh.string())));
  FormView& mainView = Open("示例清单.qel");
  const fs::path elsewhere = root / "打印" / "封面.pdf";
  fs::create_directories(elsewhere.parent_path());
  WithReportWindow(mainView, [&](frmdywj& w, FormView& view) {
    ChooseInList(view, w.Combo11, QStringLiteral("附30  封面"));
    dialogs.PrintToFile("");  // the file proposed
    Click(view, w.Command2);
    dialogs.PrintToFile(elsewhere.string());
    Click(view, w.Command2);
    dialogs.PrintToFile(std::string());
    Click(view, w.Command2);
  });
  qputenv("HOME", oldHome);
  const std::vector<DialogRequest> prints = Seen(DialogRequest::Kind::Print);
  ASSERT_EQ(prints.size(), 3u);
  const fs::path proposed = ProjectFolder() / "附30 封面.pdf";
  EXPECT_EQ(prints[0].defaultText, proposed.string());
  EXPECT_EQ(prints[2].defaultText, (elsewhere.parent_path() / "附30 封面.pdf").string());
  for (const fs::path& pdf : {proposed, elsewhere, elsewhere.parent_path() / "附30 封面.pdf"}) {
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF") << pdf;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

// A PDF file named without its extension in the print dialog is written as
// a PDF file, which the file's name says.
TEST_F(ReportOutputGui, APdfNamedWithoutItsExtensionGetsIt) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  FormView& mainView = Open("示例清单.qel");
  const fs::path typed = root / "打印" / "封面";
  fs::create_directories(typed.parent_path());
  WithReportWindow(mainView, [&](frmdywj& w, FormView& view) {
    ChooseInList(view, w.Combo11, QStringLiteral("附30  封面"));
    dialogs.PrintToFile(typed.string());
    Click(view, w.Command2);
  });
  EXPECT_FALSE(fs::exists(typed));
  std::ifstream in(fs::path(typed.string() + ".pdf"), std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  EXPECT_TRUE(dialogs.Messages().empty());
}

// 附02's builder sets its own margins and they stand; the cover chosen after
// a report of fixed A4 offers both papers with their own margins; the 数据
// and 报表 pages keep the item chosen, with 附03's own list shown.
TEST_F(ReportOutputGui, EachReportKeepsItsPaperMarginsAndItem) {
  FormView& mainView = Open("示例清单.qel");
  WithReportWindow(mainView, [&](frmdywj& w, FormView& view) {
    auto margins = [&] {
      return w.Text3.Text() + "/" + w.Text4.Text() + "/" + w.Text5.Text() + "/" + w.Text6.Text();
    };
    ASSERT_EQ(app->pub.CurrentReportId, 22);
    EXPECT_EQ(margins(), "1417/100/1020/900");
    EXPECT_FALSE(w.Option15.Enabled());

    ChooseInList(view, w.Combo11, QStringLiteral("附01  工程量清单"));
    EXPECT_EQ(margins(), "1100/100/1000/740");
    ChooseInList(view, w.Combo11, QStringLiteral("附30  封面"));
    EXPECT_EQ(margins(), "900/500/900/850");
    EXPECT_TRUE(w.Option14.Enabled());
    EXPECT_TRUE(w.Option15.Enabled());

    ChooseInList(view, w.Combo11, QStringLiteral("附03  分项工程预算表（分项）"));
    ClickTab(view, w.SSTab1, 1);
    ASSERT_GT(w.Combo3.ListCount(), 3);
    ChooseInList(view, w.Combo3, QString::fromStdString(w.Combo3.List(3)));
    ASSERT_EQ(app->pub.ReportPaging[0], 2);
    for (int tab : {0, 1}) {
      SCOPED_TRACE(tab);
      ClickTab(view, w.SSTab1, tab);
      EXPECT_EQ(w.Combo3.Text(), w.Combo3.List(3));
      EXPECT_EQ(app->pub.ReportPaging[0], 2);
    }
    EXPECT_TRUE(view.WidgetOf(w.Frame12)->isVisible());
    EXPECT_FALSE(view.WidgetOf(w.Frame10)->isVisible());
    EXPECT_FALSE(view.WidgetOf(w.Frame9)->isVisible());
  });
}

// The preview prints with the margins the window shows: 附02's own, and
// after a left margin typed on the 页边距 page, the right margin that follows
// it once the box is left for 预览.
TEST_F(ReportOutputGui, ThePreviewPrintsWithTheMarginsTheWindowShows) {
  FormView& mainView = Open("示例清单.qel");
  std::vector<print::Margins> printed;
  std::string right;
  WithReportWindow(mainView, [&](frmdywj& w, FormView& view) {
    auto preview = [&] {
      dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView&) {
        printed.push_back(p.vp.doc.margins);
        p.cdbggbyl.UserClick();
      });
      Click(view, w.Command3);
    };
    ASSERT_EQ(app->pub.CurrentReportId, 22);
    preview();
    ChooseInList(view, w.Combo11, QStringLiteral("附01  工程量清单"));
    preview();
    ClickTab(view, w.SSTab1, 4);
    auto* left = qobject_cast<QLineEdit*>(view.WidgetOf(w.Text5));
    ASSERT_NE(left, nullptr);
    left->setFocus();
    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("1200"));
    preview();
    right = w.Text6.Text();
  });
  ASSERT_EQ(printed.size(), 3u);
  const struct {
    double top, left, right;
  } expected[] = {{1417, 1020, 900}, {1100, 1000, 740}, {1100, 1200, 440}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(printed[i].top, expected[i].top);
    EXPECT_EQ(printed[i].left, expected[i].left);
    EXPECT_EQ(printed[i].right, expected[i].right);
  }
  EXPECT_EQ(right, "440");
}

}  // namespace
}  // namespace gui
