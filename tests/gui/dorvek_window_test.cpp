// dorvek in its real window: each page opened from the toolbar, a quota
// edited in its dialog through the dialog's own widgets, the page saved, and
// qelmo's reader then finds the edited quota.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "app/app.h"
#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/qt_host.h"
#include "platform/scripted_host.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdorvek.h"

namespace gui {
namespace {

// Answers every message box with 是 (or its only button) and keeps its text.
class Answerer : public QObject {
 public:
  Answerer() {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts.push_back(S(box->text()));
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::YesRole || box->buttons().size() == 1) {
          b->click();
          return;
        }
      box->reject();
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
};

class DorvekWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() / ("dorvek_gui_" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", root / "sysdata", fs::copy_options::recursive);
    main = std::make_unique<frmdorvek>(host, root);
    host.Show(*main);
    view = host.ViewOf(*main);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    main.reset();
    QApplication::processEvents();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void ClickTab(int tab) {
    auto* bar = view->WidgetOf(main->SSTab1)->findChild<QTabBar*>(QStringLiteral("tabs"));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
    ASSERT_EQ(main->SSTab1.Tab(), tab);
  }
  void Press(const char* key) {
    QAction* action = view->ActionOf(main->Toolbar1.Buttons(key));
    ASSERT_NE(action, nullptr);
    auto* bar = qobject_cast<QToolBar*>(view->WidgetOf(main->Toolbar1));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
    QApplication::processEvents();
  }
  QPoint CellCentre(GridView* grid, int r, int c) {
    GridModel* m = grid->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    grid->scrollTo(idx);
    return grid->visualRect(idx).center();
  }

  std::filesystem::path root;
  QtHost host;
  std::unique_ptr<frmdorvek> main;
  FormView* view = nullptr;
};

TEST_F(DorvekWindow, OpensEachPageEditsAQuotaAndSavesItForQelmo) {
  EXPECT_EQ(view->window()->windowTitle(), QStringLiteral("dorvek"));
  Answerer answers;
  const struct {
    int tab;
    int row;
    int col;
    const char* text;
  } opened[] = {{0, 1901, 6, "260,6,2,278,68"}, {1, 3, 1, "10001"}, {2, 2, 1, "10011"}};
  for (const auto& o : opened) {
    ClickTab(o.tab);
    Press("打开");
    EXPECT_EQ(main->Grid(o.tab).TextMatrix(o.row, o.col), o.text) << o.tab;
  }
  EXPECT_TRUE(answers.texts.empty());

  ClickTab(1);
  GridView* quotas = view->GridOf(main->VSFlexGrid2);
  ASSERT_NE(quotas, nullptr);
  bool edited = false;
  QTimer::singleShot(100, [&] {
    frmdexg* dialog = main->QuotaEditor();
    ASSERT_NE(dialog, nullptr);
    FormView* dv = host.ViewOf(*dialog);
    ASSERT_NE(dv, nullptr);
    GridView* table = dv->GridOf(dialog->VSFlexGrid1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(dialog->VSFlexGrid1.grid.Rows(), 3) << dialog->Caption();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, 2, 4));
    // Keys go where the person's keys go: the editor once it is open.
    for (const QChar ch : QStringLiteral("=15*2")) {
      QWidget* keys = table->Editor()->isVisible() ? static_cast<QWidget*>(table->Editor()) : table;
      QTest::keyClicks(keys, QString(ch));
    }
    QTest::keyClick(table->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialog->VSFlexGrid1.grid.TextMatrix(2, 4), "30");
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dv->WidgetOf(dialog->Command1)),
                      Qt::LeftButton);
    edited = true;
  });
  QTest::mouseClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, 3, 2));
  ASSERT_EQ(main->VSFlexGrid2.grid.Row(), 3);
  QTest::mouseDClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, 3, 2));
  QApplication::processEvents();
  ASSERT_TRUE(edited);
  EXPECT_EQ(main->VSFlexGrid2.grid.TextMatrix(3, 7), "1,0.6,2,30,-1");

  Press("保存");
  ASSERT_EQ(answers.texts.size(), 3u);
  EXPECT_EQ(answers.texts.back(), "企业定额的各种数据已经保存，可以立即使用。");

  ui::ScriptedHost qelmoHost;
  App app(qelmoHost);
  app.Libraries().SetFolder(root);
  std::optional<std::string> line;
  ASSERT_TRUE(quota::FindDataLine(app, quota::Library::Enterprise, 10001, line));
  ASSERT_TRUE(line);
  quota::DataLine data;
  ASSERT_TRUE(quota::ParseDataLine(app, *line, data));
  ASSERT_EQ(data.pairs.size(), 2u);
  EXPECT_EQ(data.pairs[1].code, 2);
  EXPECT_EQ(data.pairs[1].quantity, 30);
}

TEST_F(DorvekWindow, ClosingWithUnsavedChangesAsks) {
  main->VSFlexGrid3.grid.SetTextMatrix(1, 3, "10002");
  std::vector<std::string> texts;
  QTimer::singleShot(100, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    texts.push_back(S(box->text()));
    box->reject();
  });
  view->window()->close();
  QApplication::processEvents();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(main->IsLoaded());
}

}  // namespace
}  // namespace gui
