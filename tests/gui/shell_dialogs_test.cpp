// The main window's settings dialogs opened and answered through the real
// window: menu actions and button clicks, never calls into the models.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/frmFlexNote.h"
#include "shell/frmjsq.h"
#include "shell/qelmo_ini.h"

namespace gui {
namespace {

class ShellDialogs : public MainWindowFixture {
 protected:
  // Runs `act` on the modal window `name` once it shows.
  void WhenShown(const char* name, std::function<void(QWidget*)> act) {
    dialogs.Modal(name, [act](FormView& v) { act(v.window()); });
  }
  static void Press(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == text && b->isVisible()) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    ADD_FAILURE() << "no button " << text.toStdString();
  }
};

TEST_F(ShellDialogs, OptionsDefaultsAndOkFromTheMenu) {
  ASSERT_TRUE(textfile::WriteFile(home / "qelmo.ini", shell::BuiltInSchemeLines()));
  FormView& view = Open("示例预算.qel");
  auto& p = app->pub;
  p.LevelColour1 = 5;
  p.UnitPriceDecimals = 3;
  WhenShown("frmcolor", [&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "属性设置");
    Press(dialog, QStringLiteral("默认值"));
    Press(dialog, QStringLiteral("确定"));
  });
  view.ActionOf(main().bgyssz)->trigger();
  QApplication::processEvents();
  dialogs.Verify();
  EXPECT_EQ(p.LevelColour1, 12582912);
  EXPECT_EQ(p.UnitPriceDecimals, 2);
  EXPECT_EQ(p.ProjectModified, 1);
  EXPECT_EQ(app->MainSheet().RowHeight(0), 345);
}

// The calculator as the person uses it: a double click on a quantity opens
// it, a click on another cell puts that cell into the expression, 确定 writes.
TEST_F(ShellDialogs, CalculatorTakesAClickedCellAndWritesTheRow) {
  FormView& view = Open("示例预算.qel");
  GridView* sheet = view.GridOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  ui::Grid& g = app->MainSheet();
  namespace S = MainSheet;
  int target = -1, source = -1;
  for (int r = 1; r < g.Rows() && source < 0; ++r) {
    if (!S::IsQuotaRow(g, r) || vb::Val(g.TextMatrix(r, S::Quantity)) == 0) continue;
    if (target < 0)
      target = r;
    else
      source = r;
  }
  ASSERT_GT(source, 0);
  const std::string sourceQuantity = g.TextMatrix(source, S::Quantity);
  GridModel* m = sheet->gridModel();
  auto at = [&](int r, int c) {
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    sheet->scrollTo(idx);
    return sheet->visualRect(idx).center();
  };
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, at(target, S::Quantity));
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, {}, at(target, S::Quantity));
  QApplication::processEvents();
  frmjsq& calc = app->Frmjsq();
  ASSERT_TRUE(calc.IsShown());
  FormView* calcView = host.ViewOf(calc);
  ASSERT_NE(calcView, nullptr);
  calc.Text1.SetText("");
  QWidget* box = calcView->WidgetOf(calc.Text1);
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, QStringLiteral("2*"));
  ASSERT_EQ(calc.Text1.Text(), "2*");
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, at(source, S::Quantity));
  QApplication::processEvents();
  const std::string id = vb::Trim(g.TextMatrix(source, S::RowId));
  EXPECT_EQ(calc.Text1.Text(), "2*[" + id + ",6]");
  EXPECT_EQ(g.CellMarkColor(source, S::Quantity), frmjsq::ReferenceMarkColour);
  QTest::mouseClick(calcView->WidgetOf(calc.Command1), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(calc.IsLoaded());
  // A row with a quantity opens unrounded.
  EXPECT_EQ(g.TextMatrix(target, S::QuantityFormula), "2*[" + id + ",6]: 任意");
  EXPECT_DOUBLE_EQ(vb::Val(g.TextMatrix(target, S::Quantity)), 2 * vb::Val(sourceQuantity));
  EXPECT_EQ(g.CellMarkColor(source, S::Quantity), 0);
}

// A note typed into its popup goes into the cell when the person turns back
// to the sheet, with the separators a project file cannot keep replaced.
TEST_F(ShellDialogs, NotePopupStoresItsTextWhenTheSheetIsActivated) {
  FormView& view = Open("示例预算.qel");
  ui::Grid& g = app->MainSheet();
  g.SetCellData(5, 3, "旧");
  main().HoverRow = 5;
  main().HoverCol = 3;
  shell::WindowRequest r;
  r.name = "frmFlexNote";
  r.how = shell::WindowShow::Modeless;
  r.text = "旧";
  main().Windows.Request(r);
  frmFlexNote* note = app->OpenFrmFlexNote();
  ASSERT_NE(note, nullptr);
  FormView* noteView = host.ViewOf(*note);
  ASSERT_NE(noteView, nullptr);
  QWidget* box = noteView->WidgetOf(note->txtNote);
  ASSERT_NE(box, nullptr);
  box->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, QStringLiteral("L,W|H"));
  view.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
  QApplication::processEvents();
  EXPECT_EQ(app->OpenFrmFlexNote(), nullptr);
  EXPECT_EQ(g.CellData(5, 3), "L、W、H");
}

// The pointer resting on a noted cell opens its popup, a note just inserted
// by 插入批注 (which is empty) included; what is typed into that popup
// becomes the note when the person turns back to the sheet.
TEST_F(ShellDialogs, ThePointerOnANotedCellOpensItsPopupAnEmptyNoteIncluded) {
  FormView& view = Open("示例预算.qel");
  GridView* sheet = view.GridOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  ui::Grid& g = app->MainSheet();
  GridModel* m = sheet->gridModel();
  auto at = [&](int r, int c) {
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    sheet->scrollTo(idx);
    return sheet->visualRect(idx).center();
  };
  struct Case {
    const char* what;
    int row;
    bool insert;       // the note comes from the context menu's 插入批注
    const char* note;  // a note the cell holds already; nullptr: none
    bool opens;
  } cases[] = {
      {"a cell without a note", 6, false, nullptr, false},
      {"a note with text", 7, false, "旧", true},
      {"a note just inserted, still empty", 8, true, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(g.HasCellData(c.row, MainSheet::Name));
    if (c.note) g.SetCellData(c.row, MainSheet::Name, c.note);
    if (c.insert) {
      dialogs.Popup("插入批注");
      QTest::mouseClick(sheet->viewport(), Qt::RightButton, {}, at(c.row, MainSheet::Name));
      dialogs.Verify();
      ASSERT_TRUE(g.HasCellData(c.row, MainSheet::Name));
    }
    QTest::mouseMove(sheet->viewport(), at(c.row, MainSheet::Name));
    QApplication::processEvents();
    frmFlexNote* popup = app->OpenFrmFlexNote();
    EXPECT_EQ(popup != nullptr && popup->IsShown(), c.opens);
    if (!popup) continue;
    FormView* pv = host.ViewOf(*popup);
    ASSERT_NE(pv, nullptr);
    EXPECT_TRUE(pv->window()->isVisible());
    EXPECT_EQ(popup->txtNote.Text(), c.note ? c.note : "");
    if (!c.insert) {
      // Closed as Esc closes it: nothing is written back.
      host.Unload(*popup);
      main().NoteShownRow = main().NoteShownCol = -1;
      continue;
    }
    QWidget* box = pv->WidgetOf(popup->txtNote);
    ASSERT_NE(box, nullptr);
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    QTest::keyClicks(box, QStringLiteral("L,W"));
    view.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
    QApplication::processEvents();
    EXPECT_EQ(app->OpenFrmFlexNote(), nullptr);
    EXPECT_EQ(g.CellData(c.row, MainSheet::Name), "L、W");
  }
}

}  // namespace
}  // namespace gui
