// The auto-save in the real window, its timer ticking through Qt: inside F5's
// real message box and inside a modal window it writes nothing; beside an idle
// modeless tool window it saves.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "quota/frmdetz.h"

namespace gui {
namespace {

class AutosaveInWindow : public MainWindowFixture {
 protected:
  void OpenBill() {
    view_ = &Open("示例清单.qel");
    path_ = std::filesystem::u8path(app->pub.ProjectFilePath);
    // Every tick is an interval, and the ticks come quickly.
    app->pub.AutosaveMinutes = 1e-6;
    main().Timer1.Tick.connect([this] { ++ticks_; });
    main().Timer1.SetInterval(5);
  }
  std::string Bytes() {
    std::string b;
    EXPECT_TRUE(textfile::ReadBytes(path_, b));
    return b;
  }
  // Lets the timer tick a few times where the test stands (inside a dialog's
  // loop, or between commands).
  void LetTicksCome() {
    const int from = ticks_;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks_ >= from + 3; }, 5000));
  }
  int QuotaRow(const char* number) {
    ui::Grid& g = app->MainSheet();
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Trim(g.TextMatrix(r, MainSheet::QuotaNo)) == number) return r;
    ADD_FAILURE() << "no quota " << number;
    return 1;
  }
  // Runs `answer` on the real message box once it is up.
  static void OnMessageBox(std::function<void(QMessageBox&)> answer) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll->stop();
      poll->deleteLater();
      answer(*box);
    });
    poll->start(10);
  }

  FormView* view_ = nullptr;
  std::filesystem::path path_;
  int ticks_ = 0;
};

TEST_F(AutosaveInWindow, F5sMessageBoxLetsTicksThroughButNoSave) {
  OpenBill();
  app->MainSheet().SetTextMatrix(QuotaRow("17003"), MainSheet::QuotaQuantity, "0");
  app->pub.ProjectModified = 1;
  const std::string before = Bytes();
  std::string inside;
  int modifiedInside = -1;
  host.SetAnswerer(nullptr);  // the real box, with its own event loop
  OnMessageBox([&](QMessageBox& box) {
    LetTicksCome();
    inside = Bytes();
    modifiedInside = app->pub.ProjectModified;
    box.accept();
  });
  view_->ActionOf(main().gcjs)->trigger();
  host.SetAnswerer(&dialogs);
  EXPECT_TRUE(inside == before) << "the project file was written inside F5's message box";
  EXPECT_EQ(modifiedInside, 1);
  EXPECT_EQ(app->pub.ProjectModified, 1);

  // Between commands the next tick saves the finished figures.
  EXPECT_TRUE(QTest::qWaitFor([&] { return app->pub.ProjectModified == 0; }, 5000));
  const std::string autosaved = Bytes();
  EXPECT_FALSE(autosaved == before) << "the tick after F5 wrote nothing";
  app->pub.AutosaveMinutes = 0;
  view_->ActionOf(main().baoc)->trigger();
  // What Ctrl+S writes now, but for the time of the writing.
  const auto lines = [](const std::string& bytes) {
    std::vector<std::string> out;
    for (size_t at = 0; at < bytes.size();) {
      const size_t end = bytes.find("\r\n", at);
      out.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? bytes.size() : end + 2;
    }
    return out;
  };
  const std::vector<std::string> a = lines(autosaved), b = lines(Bytes());
  ASSERT_EQ(a.size(), b.size());
  int differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  EXPECT_LE(differ, 1);
}

TEST_F(AutosaveInWindow, AModalWindowHoldsTheSaveAModelessOneDoesNot) {
  OpenBill();
  const int row = QuotaRow("17003");
  app->MainSheet().SetRowCol(row, MainSheet::Name);
  app->pub.ProjectModified = 1;
  const std::string before = Bytes();
  std::string inside;
  dialogs.Modal("frmdetz", [&](FormView&) {
    LetTicksCome();
    inside = Bytes();
  });
  view_->ActionOf(main().cddetz)->trigger();
  dialogs.Verify();
  EXPECT_TRUE(inside == before) << "the project file was written inside 定额调整";

  // 分项取费 stays open beside the sheet, idle: the project is saved.
  view_->ActionOf(main().fxqf)->trigger();
  QApplication::processEvents();
  app->pub.ProjectModified = 1;
  LetTicksCome();
  EXPECT_EQ(app->pub.ProjectModified, 0);
  EXPECT_FALSE(Bytes() == before) << "nothing was saved beside the idle tool window";
  bool toolShown = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    toolShown |= w->objectName() == u"frmfxqf" && w->isVisible();
  EXPECT_TRUE(toolShown);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// A figure typed into a cell and not yet entered: the ticks wait for it,
// writing neither the cell as it was nor a project called saved that the
// editor is about to change. The first tick after Enter saves the figure.
TEST_F(AutosaveInWindow, ATickWaitsForTheCellBeingTyped) {
  OpenBill();
  GridView* sheet = view_->GridOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  view_->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
  ui::Grid& g = app->MainSheet();
  const int row = QuotaRow("17003");
  app->pub.ProjectModified = 1;  // an earlier change waits for its save too
  const std::string before = Bytes();
  GridModel* m = sheet->gridModel();
  const QModelIndex cell = m->index(m->TableRow(row), m->TableCol(MainSheet::Quantity));
  sheet->scrollTo(cell);
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, sheet->visualRect(cell).center());
  QTest::keyClicks(sheet, QStringLiteral("1"));
  QTest::keyClicks(sheet->Editor(), QStringLiteral("3000"));
  ASSERT_TRUE(g.Editing());
  LetTicksCome();
  EXPECT_TRUE(Bytes() == before) << "a tick wrote the project while its cell was typed";
  EXPECT_EQ(app->pub.ProjectModified, 1);
  EXPECT_TRUE(g.Editing());
  EXPECT_EQ(g.EditText(), "13000");

  QTest::keyClick(sheet->Editor(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return app->pub.ProjectModified == 0; }, 5000));
  std::vector<std::string> lines;
  ASSERT_TRUE(textfile::ReadFile(path_, lines));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("|17003|m3|13000|") != std::string::npos;
  })) << "the tick after Enter did not save the figure";
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace gui
