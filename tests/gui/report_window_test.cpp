// The report window and its preview in the real Qt windows: from the main
// window's 工程报表 to a sample report previewed, paged, exported as RTF and
// printed to PDF in one job.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../report/sample_report.h"
#include "gui/print_preview.h"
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

int PdfPages(const std::string& pdf) {
  int n = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
  return n;
}

void Click(FormView& view, const ui::Control& c) {
  auto* button = qobject_cast<QPushButton*>(view.WidgetOf(c));
  ASSERT_NE(button, nullptr) << c.Name();
  QTest::mouseClick(button, Qt::LeftButton);
}

class ReportWindowGui : public MainWindowFixture {};

TEST_F(ReportWindowGui, SampleReportPreviewedPagedExportedPrintedToPdfAndClosedOnSheetOne) {
  FormView& mainView = Open("示例预算.qel");
  sample::RegisterSampleReport(*app, 70);
  const std::filesystem::path pdf = root / "报表.pdf";
  const std::filesystem::path rtf = root / "报表.rtf";
  host.SetPrintToFile(pdf.string());

  // The RTF export's save dialog is answered with a file beside the project.
  QTimer saveDialog;
  saveDialog.setInterval(20);
  QObject::connect(&saveDialog, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      d->selectFile(QString::fromStdString(rtf.string()));
      static_cast<QDialog*>(d)->accept();
    }
  });

  bool previewShown = false;
  std::string sheetAfterNext;
  QTimer previewPoll;
  previewPoll.setInterval(30);
  QObject::connect(&previewPoll, &QTimer::timeout, [&] {
    frmdyyl* p = app->OpenFrmdyyl();
    FormView* v = p ? host.ViewOf(*p) : nullptr;
    if (previewShown || !v || !v->window()->isVisible()) return;
    previewShown = true;
    previewPoll.stop();
    EXPECT_EQ(p->Text2.Text(), "3");
    Click(*v, p->Command10);
    sheetAfterNext = p->Text1.Text();
    QAction* exportRtf = v->ActionOf(p->munrtf);
    ASSERT_NE(exportRtf, nullptr);
    saveDialog.start();
    exportRtf->trigger();
    saveDialog.stop();
    Click(*v, p->Command15);
    p->cdbggbyl.UserClick();
  });

  bool reportShown = false;
  int pagingAfterClose = -1;
  QTimer reportPoll;
  reportPoll.setInterval(30);
  QObject::connect(&reportPoll, &QTimer::timeout, [&] {
    if (reportShown) return;
    frmdywj& w = app->Frmdywj();
    FormView* view = w.IsLoaded() ? host.ViewOf(w) : nullptr;
    if (!view || !view->window()->isVisible()) return;
    reportShown = true;
    reportPoll.stop();
    EXPECT_EQ(w.Label3.Caption(), "共 3 页");
    previewPoll.start();
    Click(*view, w.Command3);
    pagingAfterClose = app->pub.ReportPaging[0];
    host.Unload(w);
  });
  reportPoll.start();

  QAction* entry = mainView.ActionOf(main().gcbb);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_TRUE(reportShown);
  EXPECT_TRUE(previewShown);
  EXPECT_EQ(sheetAfterNext, "2");
  const std::string exported = Slurp(rtf);
  EXPECT_EQ(exported.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(exported.find("\\ansicpg936"), std::string::npos);
  EXPECT_NE(exported.find("4125"), std::string::npos) << "the sheet shown: row 33 is on sheet 2";
  const std::string printed = Slurp(pdf);
  EXPECT_EQ(printed.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfPages(printed), 3);
  EXPECT_EQ(pagingAfterClose, 1);
}

// A visible window of kind T, found without asking for the focus.
template <class T>
T* VisibleWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

// Runs `steps` once the report window is up, then closes it; a guard ends
// every dialog still open after 60 s so that a missed answer never hangs.
void WithReportWindow(App& app, QtHost& host, FormView& mainView,
                      const std::function<void(frmdywj&, FormView&)>& steps) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(30);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    frmdywj& w = app.Frmdywj();
    FormView* view = w.IsLoaded() ? host.ViewOf(w) : nullptr;
    if (shown || !view || !view->window()->isVisible()) return;
    shown = true;
    poll.stop();
    steps(w, *view);
    host.Unload(w);
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    ADD_FAILURE() << "a dialog was left unanswered";
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    if (app.Frmdywj().IsLoaded()) host.Unload(app.Frmdywj());
  });
  guard.start(60000);
  poll.start();
  QAction* entry = mainView.ActionOf(app.Frmzhuct().gcbb);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_TRUE(shown);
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
  const std::vector<std::filesystem::path> files = {failed, pdf};
  size_t dialogs = 0;
  std::vector<std::string> messages;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* d = VisibleWindow<QPrintDialog>()) {
      auto* name = d->findChild<QLineEdit*>(QStringLiteral("filename"));
      ASSERT_NE(name, nullptr) << "the print-to-file box";
      ASSERT_LT(dialogs, files.size());
      name->setText(QString::fromStdString(files[dialogs++].string()));
      d->accept();
    } else if (auto* box = VisibleWindow<QMessageBox>()) {
      messages.push_back(box->text().toStdString());
      box->accept();
    }
  });
  answer.start();
  WithReportWindow(*app, host, mainView, [&](frmdywj& w, FormView& view) {
    Click(view, w.Command2);
    EXPECT_EQ(messages, std::vector<std::string>{"在打印全部文件时出错，请您检查后再试"});
    Click(view, w.Command2);
  });
  answer.stop();
  EXPECT_EQ(dialogs, 2u);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(failed));
  const std::string printed = Slurp(pdf);
  EXPECT_EQ(printed.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfPages(printed), 3);
}

// The zoom panel of the preview shows the zoom the preview is drawn at.
TEST_F(ReportWindowGui, ThePreviewsZoomPanelFollowsTheZoom) {
  FormView& mainView = Open("示例预算.qel");
  sample::RegisterSampleReport(*app, 70);
  std::vector<std::pair<std::string, int>> seen;
  QTimer previewPoll;
  previewPoll.setInterval(30);
  QObject::connect(&previewPoll, &QTimer::timeout, [&] {
    frmdyyl* p = app->OpenFrmdyyl();
    FormView* v = p ? host.ViewOf(*p) : nullptr;
    if (!v || !v->window()->isVisible()) return;
    previewPoll.stop();
    // The preview control sits in the window around the form's view.
    auto* preview = v->window()->findChild<PrintPreview*>();
    if (preview) {
      for (const char* key : {"fangda", "fangda", "suoxiao", "yekuan"}) {
        p->StatusBar1_PanelClick(p->StatusBar1.Panels(std::string(key)));
        seen.push_back({p->StatusBar1.Panels(2).Text(), preview->ZoomPercent()});
      }
    }
    host.Unload(*p);
  });
  WithReportWindow(*app, host, mainView, [&](frmdywj& w, FormView& view) {
    previewPoll.start();
    Click(view, w.Command3);
  });
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [panel, zoom] : seen) EXPECT_EQ(panel, std::to_string(zoom) + "%");
  EXPECT_EQ(seen[2].second + 10, seen[1].second);
  EXPECT_EQ(seen[3].first, "100%");
}

}  // namespace
}  // namespace gui
