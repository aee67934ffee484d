// Sequences a person met that brought the program down, replayed in the real
// window: each must leave the program running.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "items/frmxmjm.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/frmszkl.h"
#include "shell/frmcrtsfh.h"

namespace gui {
namespace {

class WindowCrashes : public MainWindowFixture {
 protected:
  int RowOf(const std::string& level) {
    ui::Grid& g = app->MainSheet();
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Trim(g.TextMatrix(r, MainSheet::PartNo)) == level) return r;
    return -1;
  }
};

TEST_F(WindowCrashes, LeftOnATreeNodeTakenByADoubleClick) {
  FormView& mainView = Open("示例预算.qel");
  const int row = RowOf("第四项");
  ASSERT_GT(row, 0);
  auto* sheet = qobject_cast<GridView*>(mainView.WidgetOf(main().VSFlexGrid1));
  ASSERT_NE(sheet, nullptr);
  bool reached = false;
  QTimer::singleShot(0, [&] {
    frmxmjm& f = app->Frmxmjm();
    FormView* v = host.ViewOf(f);
    ASSERT_NE(v, nullptr);
    auto* tree = qobject_cast<QTreeWidget*>(v->WidgetOf(f.TreeView1));
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* item = tree->currentItem();
    ASSERT_NE(item, nullptr);
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::keyClick(tree, Qt::Key_Left);
    QTest::keyClick(tree, Qt::Key_Left);
    reached = true;
    f.Command2_Click();
  });
  ui::Grid& g = app->MainSheet();
  g.SetRowCol(row, MainSheet::Name);
  auto* model = sheet->gridModel();
  const QPoint at =
      sheet->visualRect(model->index(model->TableRow(row), model->TableCol(MainSheet::Name)))
          .center();
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(reached);
}

TEST_F(WindowCrashes, PasswordWindowOverTheOpenSymbolWindow) {
  FormView& mainView = Open("示例预算.qel");
  QAction* symbols = mainView.ActionOf(main().cdcrtsfh);
  QAction* password = mainView.ActionOf(main().szmma);
  ASSERT_NE(symbols, nullptr);
  ASSERT_NE(password, nullptr);
  symbols->trigger();
  QApplication::processEvents();
  FormView* symbolView = host.ViewOf(app->Frmcrtsfh());
  ASSERT_NE(symbolView, nullptr);
  ASSERT_TRUE(symbolView->window()->isVisible());
  // A symbol's button keeps the focus: the space that reopens the cell
  // editor must not click it again.
  auto* symbol = qobject_cast<QAbstractButton*>(symbolView->WidgetOf(app->Frmcrtsfh().Command2(1)));
  ASSERT_NE(symbol, nullptr);
  symbol->setFocus();
  QTest::mouseClick(symbol, Qt::LeftButton);
  QApplication::processEvents();
  bool shown = false;
  dialogs.Modal<frmszkl>("frmszkl", [&](frmszkl& form, FormView& v) {
    shown = true;
    // Both windows paint their buttons while the password window is up.
    v.window()->grab();
    symbolView->window()->grab();
    QTest::qWait(50);
    auto* cancel = qobject_cast<QAbstractButton*>(v.WidgetOf(form.Command2));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  password->trigger();
  dialogs.Verify();
  EXPECT_TRUE(shown);
  symbolView->window()->grab();
  symbols->trigger();
  QApplication::processEvents();
}

}  // namespace
}  // namespace gui
