#include "gui/grid_view.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "../report/report_table_fixture.h"
#include "gui/convert.h"
#include "gui/grid_fixed_cells.h"

namespace gui {
namespace {

// A sheet shaped like the main one: a header row and 31 columns.
struct Sheet {
  ui::Grid grid;
  std::unique_ptr<GridView> view;
  std::vector<std::string> log;

  explicit Sheet(int rows = 5) {
    grid.SetCols(31);
    grid.SetRows(rows);
    grid.SetFixedRows(1);
    grid.SetEditable(true);
    for (int c = 0; c < 31; ++c) grid.SetTextMatrix(0, c, "列" + std::to_string(c));
    for (int r = 1; r < rows; ++r)
      for (int c = 0; c < 31; ++c)
        grid.SetTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
    view = std::make_unique<GridView>(grid);
    view->resize(900, 400);
    view->show();
    grid.BeforeEdit.connect([this](int r, int c, bool&) { Log("BeforeEdit", r, c); });
    grid.ValidateEdit.connect([this](int r, int c, bool&) { Log("ValidateEdit", r, c); });
    grid.AfterEdit.connect([this](int r, int c) { Log("AfterEdit", r, c); });
  }
  void Log(const char* what, int r, int c) {
    log.push_back(std::string(what) + " " + std::to_string(r) + "," + std::to_string(c) + " [" +
                  grid.TextMatrix(r, c) + "]");
  }
  QString Shown(int r, int c) const {
    auto* m = view->gridModel();
    return m->data(m->index(m->TableRow(r), m->TableCol(c)), Qt::DisplayRole).toString();
  }
  QLineEdit* Editor() const { return view->Editor(); }
};

// Texts laid out once draw the same pixels as the style's own drawing, in
// every alignment, font, colour, height and state a cell can have; texts that
// do not fit or have several lines take the style's way.
TEST(GridView, CellTextsLaidOutOnceLookAsTheStyleDrawsThem) {
  Sheet s(16);
  ui::Grid& g = s.grid;
  for (int a = 0; a <= 9; ++a) g.SetCellAlignment(1 + a, 1, 1 + a, 30, a);
  g.SetRowHeight(2, 150);   // lower than the text
  g.SetRowHeight(3, 900);   // much higher
  g.SetCellBold(4, 2, true);
  g.SetCellItalic(4, 3, true);
  g.SetCellUnderline(4, 4, true);
  g.SetCellFontSize(5, 2, 18);
  g.SetCellFontName(5, 3, "宋体");
  g.SetCellForeColor(6, 2, 6, 5, 0x0000ff);
  g.SetCellBackColor(6, 4, 7, 6, 0x80ffff);
  g.SetTextMatrix(7, 2, "土方开挖 人工挖一般土方 三类土 深度2米以内 运距20米");  // elided
  g.SetTextMatrix(7, 3, "上\n下");
  g.SetTextMatrix(7, 4, "");
  g.SetTextMatrix(8, 2, "1,234,567.89");
  g.SetTextMatrix(8, 3, "  前后空格  ");
  g.SetColWidth(9, 120);    // narrower than its text
  g.SetRowCol(9, 5);        // the focus frame
  g.Select(9, 5, 12, 8);    // a selected block
  QApplication::processEvents();
  GridView::LayOutCellTextOnce = false;
  const QImage style = s.view->grab().toImage();
  GridView::LayOutCellTextOnce = true;
  const QImage once = s.view->grab().toImage();
  ASSERT_EQ(style.size(), once.size());
  int differ = 0;
  for (int y = 0; y < style.height(); ++y)
    for (int x = 0; x < style.width(); ++x) differ += style.pixel(x, y) != once.pixel(x, y);
  EXPECT_EQ(differ, 0);
}

// A text its column cuts shows whole as the cell's tool tip; a text that
// reads whole, a number (drawn narrowed) or a cell of several lines keeps the
// grid's own tip.
TEST(GridView, ACutTextShowsWholeAsTheCellsToolTip) {
  Sheet s(6);
  ui::Grid& g = s.grid;
  g.SetColWidth(1, 900);
  const std::string name = "1m3挖掘机挖装自卸汽车运土 运距1km Ⅲ类土";
  struct Case {
    std::string text;
    bool cut;
  } cases[] = {{name, true},
               {"土方", false},
               {"1234567890.12345", false},
               {"一二三\r\n四五六七八九十一二", false}};
  s.view->setToolTip(QStringLiteral("表格提示"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int r = static_cast<int>(i) + 1;
    g.SetTextMatrix(r, 1, cases[i].text);
    QApplication::processEvents();
    EXPECT_EQ(s.view->CutText(r, 1).toStdString(), cases[i].cut ? cases[i].text : "") << r;
  }
  g.SetColWidth(1, 6000);
  QApplication::processEvents();
  EXPECT_TRUE(s.view->CutText(1, 1).isEmpty()) << "a wide column shows it whole";
  g.SetColWidth(1, 900);
  QApplication::processEvents();

  // The tool tip event of the cut cell, as the pointer resting on it raises it.
  auto* m = s.view->gridModel();
  const QRect cell = s.view->visualRect(m->index(m->TableRow(1), m->TableCol(1)));
  QHelpEvent tip(QEvent::ToolTip, cell.center(), s.view->viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(s.view->viewport(), &tip);
  EXPECT_EQ(QToolTip::text().toStdString(), name);
  QToolTip::hideText();
}

TEST(GridView, ShowsTextsHeadersAndHidesZeroWidthColumns) {
  Sheet s;
  s.grid.SetColWidth(7, 0);
  s.grid.SetColWidth(3, 1500);
  s.grid.SetRowHeight(2, 0);
  EXPECT_EQ(s.view->model()->columnCount(), 31);
  EXPECT_EQ(s.view->model()->rowCount(), 4);
  EXPECT_EQ(s.Shown(4, 30), QStringLiteral("4,30"));
  EXPECT_EQ(s.view->model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("列5"));
  EXPECT_TRUE(s.view->isColumnHidden(7));
  EXPECT_FALSE(s.view->isColumnHidden(6));
  EXPECT_EQ(s.view->columnWidth(3), ToPixels(1500));
  EXPECT_TRUE(s.view->isRowHidden(1));  // grid row 2
  s.grid.SetColWidth(7, 900);
  EXPECT_FALSE(s.view->isColumnHidden(7));
  // A text set in the model is what the view shows.
  s.grid.SetTextMatrix(3, 4, "土方开挖");
  EXPECT_EQ(s.Shown(3, 4), QStringLiteral("土方开挖"));
}

TEST(GridView, CellFormatsReachTheView) {
  Sheet s;
  auto* m = s.view->gridModel();
  const QModelIndex at = m->index(m->TableRow(2), m->TableCol(5));
  s.grid.SetCellForeColor(2, 5, 0x0000FF);
  s.grid.SetCellBackColor(2, 5, 0xFF0000);
  s.grid.SetCellBold(2, 5, true);
  s.grid.SetCellAlignment(2, 5, ui::kAlignRightCenter);
  s.grid.SetCellChecked(2, 5, ui::CellCheck::Checked);
  EXPECT_EQ(m->data(at, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(m->data(at, Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
  EXPECT_TRUE(m->data(at, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(m->data(at, Qt::TextAlignmentRole).toInt(),
            static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(m->data(at, Qt::CheckStateRole).toInt(), static_cast<int>(Qt::Checked));
  // General alignment: numbers right, texts left.
  s.grid.SetTextMatrix(3, 5, "12.5");
  EXPECT_EQ(m->data(m->index(m->TableRow(3), m->TableCol(5)), Qt::TextAlignmentRole).toInt() &
                Qt::AlignHorizontal_Mask,
            static_cast<int>(Qt::AlignRight));
}

TEST(GridView, TheAreaBeyondTheCellsShowsTheGridsBackColour) {
  ui::Grid grid;
  grid.SetCols(2);
  grid.SetRows(3);
  grid.SetFixedRows(1);
  for (int c = 0; c < 2; ++c) grid.SetColWidth(c, 1500);
  grid.SetBackColor(0xFFFFFF);
  grid.SetBackColorBkg(0x00E0FF);  // BGR: orange
  GridView view(grid);
  view.resize(600, 300);
  view.show();
  QApplication::processEvents();
  const QImage shot = view.viewport()->grab().toImage();
  const QColor orange(0xFF, 0xE0, 0x00);
  const int right = view.columnViewportPosition(1) + view.columnWidth(1);
  const int bottom = view.rowViewportPosition(1) + view.rowHeight(1);
  ASSERT_LT(right + 10, shot.width());
  ASSERT_LT(bottom + 10, shot.height());
  EXPECT_EQ(shot.pixelColor(right + 10, 5), orange);             // right of the last column
  EXPECT_EQ(shot.pixelColor(5, bottom + 10), orange);            // below the last row
  EXPECT_EQ(shot.pixelColor(right - 10, 5), QColor(Qt::white));  // a cell
}

TEST(GridView, TypedEditRaisesTheEventsInOrderAndStoresTheText) {
  Sheet s;
  s.grid.SetRowCol(2, 6);
  QTest::keyClick(s.view.get(), Qt::Key_F2);
  ASSERT_TRUE(s.grid.Editing());
  ASSERT_TRUE(s.Editor()->isVisible());
  s.Editor()->clear();
  s.grid.SetEditText("");
  QTest::keyClicks(s.Editor(), "12.5");
  EXPECT_EQ(s.grid.EditText(), "12.5");
  QTest::keyClick(s.Editor(), Qt::Key_Return);
  EXPECT_FALSE(s.grid.Editing());
  EXPECT_FALSE(s.Editor()->isVisible());
  EXPECT_EQ(s.grid.TextMatrix(2, 6), "12.5");
  EXPECT_EQ(s.log, (std::vector<std::string>{"BeforeEdit 2,6 [2,6]", "ValidateEdit 2,6 [2,6]",
                                             "AfterEdit 2,6 [12.5]"}));
  EXPECT_EQ(s.Shown(2, 6), QStringLiteral("12.5"));
}

TEST(GridView, EditOutcomesFollowTheModelsHandlers) {
  struct Case {
    const char* name;
    bool refuseBefore;
    bool refuseValidate;
    Qt::Key finish;
    bool editorOpenAfter;
    std::string stored;
  } cases[] = {
      {"escape cancels", false, false, Qt::Key_Escape, false, "1,2"},
      {"before-edit refuses", true, false, Qt::Key_Return, false, "1,2"},
      {"validate refuses", false, true, Qt::Key_Return, true, "1,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s;
    s.grid.BeforeEdit.connect([&](int, int, bool& cancel) { cancel = c.refuseBefore; });
    s.grid.ValidateEdit.connect([&](int, int, bool& cancel) { cancel = c.refuseValidate; });
    s.grid.SetRowCol(1, 2);
    QTest::keyClicks(s.view.get(), "9");  // typing starts the editor with the key
    EXPECT_EQ(s.grid.Editing(), !c.refuseBefore);
    if (s.grid.Editing()) {
      EXPECT_EQ(s.Editor()->text(), QStringLiteral("9"));
      QTest::keyClick(s.Editor(), c.finish);
    }
    EXPECT_EQ(s.grid.Editing(), c.editorOpenAfter);
    EXPECT_EQ(s.Editor()->isVisible(), c.editorOpenAfter);
    EXPECT_EQ(s.grid.TextMatrix(1, 2), c.stored);
  }
}

// What may open the editor follows the grid's edit mode; the double-click
// event reaches the model in every mode.
TEST(GridView, EditModeDecidesWhetherDoubleClickOrTypingOpensTheEditor) {
  struct Case {
    ui::EditMode mode;
    bool byDoubleClick, byTyping, byF2;
  } cases[] = {
      {ui::EditMode::None, false, false, false},
      {ui::EditMode::Keyboard, false, true, true},
      {ui::EditMode::KeyboardMouse, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Sheet s;
    s.grid.SetEditMode(c.mode);
    int doubleClicks = 0;
    s.grid.DblClick.connect([&] { ++doubleClicks; });
    s.grid.SetRowCol(2, 3);
    auto* m = s.view->gridModel();
    const QPoint at = s.view->visualRect(m->index(m->TableRow(2), m->TableCol(3))).center();
    QTest::mouseDClick(s.view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(s.grid.Editing(), c.byDoubleClick);
    s.grid.EndEdit(false);

    QTest::keyClicks(s.view.get(), QStringLiteral("5"));
    EXPECT_EQ(s.grid.Editing(), c.byTyping);
    if (c.byTyping) {
      EXPECT_EQ(s.grid.EditText(), "5");
    }
    s.grid.EndEdit(false);

    QTest::keyClick(s.view.get(), Qt::Key_F2);
    EXPECT_EQ(s.grid.Editing(), c.byF2);
    s.grid.EndEdit(false);
    EXPECT_EQ(s.grid.TextMatrix(2, 3), "2,3");
  }
}

TEST(GridView, ClicksAndArrowsMoveTheCurrentCellThroughTheModel) {
  Sheet s;
  s.grid.SetRowCol(1, 0);
  int vetoes = 0;
  s.grid.BeforeRowColChange.connect([&](int, int, int newRow, int, bool& cancel) {
    if (newRow == 4) {
      cancel = true;
      ++vetoes;
    }
  });
  auto* m = s.view->gridModel();
  const QRect cell = s.view->visualRect(m->index(m->TableRow(3), m->TableCol(2)));
  QTest::mouseClick(s.view->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(s.grid.Row(), 3);
  EXPECT_EQ(s.grid.Col(), 2);
  EXPECT_EQ(s.view->currentIndex(), m->index(m->TableRow(3), m->TableCol(2)));
  QTest::keyClick(s.view.get(), Qt::Key_Down);  // refused by the handler
  EXPECT_EQ(s.grid.Row(), 3);
  EXPECT_EQ(vetoes, 1);
  EXPECT_EQ(s.view->currentIndex().row(), m->TableRow(3));
  s.grid.SetRowHeight(2, 0);
  QTest::keyClick(s.view.get(), Qt::Key_Up);  // steps over the hidden row
  EXPECT_EQ(s.grid.Row(), 1);
  QTest::keyClick(s.view.get(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(s.grid.ColSel(), 3);
  EXPECT_EQ(s.grid.Col(), 2);
}

TEST(GridView, KeepsUpWithRowsInsertedAndRemovedInALargeSheet) {
  ui::Grid grid;
  grid.SetCols(31);
  grid.BeginUpdate();
  grid.SetRows(100001);
  grid.SetFixedRows(1);
  grid.SetTextMatrix(100000, 30, "末行");
  grid.EndUpdate();
  GridView view(grid);
  EXPECT_EQ(view.model()->rowCount(), 100000);
  grid.AddItem("插入\t行", 50);
  EXPECT_EQ(view.model()->rowCount(), 100001);
  EXPECT_EQ(view.model()->data(view.model()->index(49, 0)).toString(), QStringLiteral("插入"));
  grid.SetRowHeight(60, 0);
  EXPECT_TRUE(view.isRowHidden(59));
  grid.RemoveItem(10);
  EXPECT_EQ(view.model()->rowCount(), 100000);
  EXPECT_TRUE(view.isRowHidden(58));  // the hidden row moved up with the others
  EXPECT_EQ(view.model()->data(view.model()->index(99999, 30)).toString(), QStringLiteral("末行"));
}

// Scrolled to its end, the sheet shows whole rows from its top row down and
// its last row: no row cut at the top, with or without rows hidden above.
TEST(GridView, ScrolledToItsEndTheTopRowIsWhole) {
  for (const bool hiddenRows : {false, true}) {
    SCOPED_TRACE(hiddenRows);
    Sheet s(60);
    if (hiddenRows) s.grid.SetRowHeight(3, 0);
    // A height that no whole number of rows fills.
    s.view->resize(900, s.view->horizontalHeader()->height() + ToPixels(s.grid.RowHeight(1)) * 10 +
                            ToPixels(s.grid.RowHeight(1)) / 2 + 2 * s.view->frameWidth() +
                            s.view->horizontalScrollBar()->sizeHint().height());
    QApplication::processEvents();
    QScrollBar* bar = s.view->verticalScrollBar();
    for (int step = 0; step < 2; ++step) {  // by the bar, then again after a resize
      bar->setValue(bar->maximum());
      QApplication::processEvents();
      const int top = s.view->rowAt(0);
      ASSERT_GE(top, 0);
      EXPECT_EQ(s.view->rowViewportPosition(top), 0);
      EXPECT_EQ(s.grid.TopRow(), s.view->gridModel()->GridRow(top));
      const int last = s.view->model()->rowCount() - 1;
      EXPECT_LE(s.view->rowViewportPosition(last) + s.view->rowHeight(last),
                s.view->viewport()->height());
      s.view->resize(s.view->width(), s.view->height() + 3);
      QApplication::processEvents();
    }
  }
}

// The model's top row is the view's, with rows hidden above it or not.
TEST(GridView, TheModelsTopRowIsTheFirstRowShown) {
  for (const bool hiddenRows : {false, true}) {
    SCOPED_TRACE(hiddenRows);
    Sheet s(200);
    if (hiddenRows) {
      s.grid.SetRowHeight(3, 0);
      s.grid.SetRowHeight(4, 0);
    }
    s.grid.SetTopRow(50);
    QApplication::processEvents();
    EXPECT_EQ(s.view->gridModel()->GridRow(s.view->rowAt(0)), 50);
    EXPECT_EQ(s.grid.TopRow(), 50);
  }
}

TEST(GridView, RowHeightsFollowTheSheetAcrossRefreshes) {
  ui::Grid grid;
  grid.SetCols(3);
  grid.BeginUpdate();
  grid.SetRows(2001);
  grid.SetFixedRows(1);
  for (int r = 1; r <= 2000; ++r) grid.SetRowHeight(r, 300);
  grid.SetRowHeight(5, 600);
  grid.SetRowHeight(7, 0);
  grid.EndUpdate();
  GridView view(grid);
  const auto px = [&](int gridRow) { return view.rowHeight(gridRow - 1); };
  const auto hidden = [&](int gridRow) { return view.isRowHidden(gridRow - 1); };
  EXPECT_EQ(view.verticalHeader()->defaultSectionSize(), ToPixels(300));
  EXPECT_EQ(px(1), ToPixels(300));
  EXPECT_EQ(px(2000), ToPixels(300));
  EXPECT_EQ(px(5), ToPixels(600));
  EXPECT_TRUE(hidden(7));

  grid.BeginUpdate();  // one refresh for the batch
  grid.SetRowHeight(5, 300);
  grid.SetRowHeight(7, 450);
  grid.SetRowHeight(9, 0);
  grid.EndUpdate();
  EXPECT_EQ(px(5), ToPixels(300));
  EXPECT_FALSE(hidden(7));
  EXPECT_EQ(px(7), ToPixels(450));
  EXPECT_TRUE(hidden(9));

  grid.BeginUpdate();  // the common height changes; the hidden row stays hidden
  for (int r = 1; r <= 2000; ++r)
    if (r != 9) grid.SetRowHeight(r, 450);
  grid.EndUpdate();
  EXPECT_EQ(view.verticalHeader()->defaultSectionSize(), ToPixels(450));
  EXPECT_EQ(px(1), ToPixels(450));
  EXPECT_EQ(px(5), ToPixels(450));
  EXPECT_TRUE(hidden(9));

  grid.SetRows(2002);  // a new row has the grid's default height, not the view's
  EXPECT_EQ(px(2001), ToPixels(grid.DefaultRowHeight()));
}

TEST(GridView, DraggingARowByItsFixedCellMovesItThroughTheModel) {
  ui::Grid grid;
  grid.SetCols(3);
  grid.SetRows(6);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  for (int r = 1; r < 6; ++r) grid.SetTextMatrix(r, 1, "行" + std::to_string(r));
  std::vector<std::pair<int, int>> asked;
  grid.BeforeMoveRow.connect([&](int row, int& position) { asked.emplace_back(row, position); });
  GridView view(grid);
  view.resize(400, 300);
  view.show();
  QHeaderView* header = view.verticalHeader();
  const int y1 = header->sectionViewportPosition(0) + 2;  // grid row 1
  const int y4 = header->sectionViewportPosition(3) + 2;  // grid row 4
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(5, y1));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(5, y4));
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 4}}));
  EXPECT_EQ(grid.TextMatrix(4, 1), "行1");
}

// The report table's header as the view draws it: each merged area of the
// fixed cells is one cell over the rows and columns it joins, in the top
// header and in the corner; the body under mode 5 never merges.
TEST(GridView, FixedCellsShowTheirMergedAreasAsOneCell) {
  ui::Grid grid;
  FillReportTableFixture(grid);
  GridView view(grid);
  view.resize(900, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  auto* top = dynamic_cast<FixedCellsHeader*>(view.horizontalHeader());
  // findChild would take any widget: the corner has no meta-object of its own.
  FixedCorner* corner = nullptr;
  for (QObject* child : view.children())
    if (auto* c = dynamic_cast<FixedCorner*>(child)) corner = c;
  ASSERT_TRUE(top && corner);
  GridModel* m = view.gridModel();
  auto width = [&](int c1, int c2) {
    int w = 0;
    for (int c = c1; c <= c2; ++c) w += view.columnWidth(m->TableCol(c));
    return w;
  };
  const int row0 = view.FixedRowPixels(0), row1 = view.FixedRowPixels(1);
  EXPECT_EQ(top->height(), row0 + row1);

  const QRect group = top->CellRect(0, 4);  // "其     中" over columns 4 to 6
  EXPECT_EQ(group, top->CellRect(0, 6));
  EXPECT_EQ(group, QRect(top->sectionViewportPosition(m->TableCol(4)), 0, width(4, 6), row0));
  EXPECT_EQ(top->CellRect(1, 5), QRect(group.left() + width(4, 4), row0, width(5, 5), row1));
  const QRect name = top->CellRect(1, 1);  // "材料名称" down both header rows
  EXPECT_EQ(name, QRect(top->sectionViewportPosition(m->TableCol(1)), 0, width(1, 1), row0 + row1));
  EXPECT_TRUE(corner->isVisible());
  EXPECT_EQ(corner->size(), QSize(view.verticalHeader()->width(), top->height()));
  EXPECT_EQ(corner->CellRect(1, 0), QRect(0, 0, view.FixedColPixels(0), row0 + row1));  // "序号"
  EXPECT_TRUE(top->CellRect(2, 1).isEmpty());  // a body cell is not the header's

  EXPECT_EQ(view.rowSpan(m->TableRow(3), m->TableCol(2)), 1);  // "m3" over "m3" stays apart
  grid.SetTextMatrix(0, 5, "其它");  // the group breaks where its texts differ
  EXPECT_EQ(top->CellRect(0, 4).width(), width(4, 4));
  EXPECT_EQ(top->CellRect(1, 1), name);
  grid.SetMergeCells(1);  // free merging reaches the body
  EXPECT_EQ(view.rowSpan(m->TableRow(3), m->TableCol(2)), 2);
  EXPECT_FALSE(view.grab().isNull());  // headers and corner paint
}

// What the window holds on the screen, not a fresh drawing of it.
QImage OnScreen(QWidget& w) {
  return w.screen()->grabWindow(w.winId()).toImage();
}

// A view held through a batch of changes keeps the rows it knows until it is
// released, draws safely meanwhile, and then ends as a view that followed
// every change: texts, rows, current cell, top row, and on the screen what a
// fresh drawing shows.
TEST(GridView, AHeldViewCatchesUpOnceAndEndsWhereAFollowingViewEnds) {
  struct Case {
    const char* what;
    std::function<void(ui::Grid&)> batch;
    std::function<void(ui::Grid&)> before = nullptr;  // on both, before the hold
  } cases[] = {
      {"the cursor down many rows and back, writing as a paste does",
       [](ui::Grid& g) {
         for (int r = 5; r < 180; ++r) {
           g.SetRowCol(r, 6);
           g.SetTextMatrix(r, 6, "粘贴" + std::to_string(r));
         }
         g.SetRowCol(5, 6);
       }},
      {"rows deleted from the cursor down, the cursor put back after each",
       [](ui::Grid& g) {
         g.SetRowCol(150, 3);
         for (int i = 0; i < 90; ++i) {
           g.RemoveItem(150);
           g.SetRowCol(150, 3);
         }
       }},
      {"a column filled down in view and below it, whole rows coloured, the cursor kept",
       [](ui::Grid& g) {
         for (int r = 30; r < 260; ++r) {
           g.SetTextMatrix(r, 6, std::to_string(r));
           if (r % 7 == 0) g.SetCellForeColor(r, 0, r, g.Cols() - 1, 0x0000ff);
         }
       }},
      {"a few cells in view",
       [](ui::Grid& g) {
         g.SetTextMatrix(33, 3, "甲");
         g.SetCellBackColor(36, 9, 36, 9, 0x00ff00);
       }},
      {"a block selected before, the cursor moved off it and a cell written",
       [](ui::Grid& g) {
         g.SetRowCol(46, 3);
         g.SetTextMatrix(47, 3, "乙");
       },
       [](ui::Grid& g) { g.Select(41, 2, 44, 8); }},
      {"a block selected by the batch, header cells coloured",
       [](ui::Grid& g) {
         g.SetCellBackColor(0, 6, 0, 6, 0x80ffff);
         g.Select(42, 4, 45, 9);
       }},
      {"a block selected over part of a merged row",
       [](ui::Grid& g) { g.Select(45, 3, 42, 2); },
       [](ui::Grid& g) {
         g.SetMergeCells(1);
         g.SetMergeRow(43, true);
         for (int c = 2; c <= 9; ++c) g.SetTextMatrix(43, c, "合并");
       }},
      {"rows inserted, a row hidden, the top row set",
       [](ui::Grid& g) {
         for (int i = 0; i < 30; ++i) g.AddItem("新\t行", 20);
         g.SetRowHeight(25, 0);
         g.SetTopRow(120);
         g.SetRowCol(90, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sheet followed(300), held(300);
    for (Sheet* s : {&followed, &held}) {
      s->grid.SetRowCol(40, 6);
      if (c.before) c.before(s->grid);
      QApplication::processEvents();
    }
    held.view->Hold();
    c.batch(followed.grid);
    c.batch(held.grid);
    // The rows the view knows, whatever the grid has now.
    EXPECT_EQ(held.view->model()->rowCount(), 299);
    EXPECT_EQ(held.view->verticalHeader()->count(), 299);
    held.view->repaint();  // drawing while held is safe
    held.view->Release();
    QApplication::processEvents();
    QAbstractItemView& a = *followed.view;
    QAbstractItemView& b = *held.view;
    EXPECT_EQ(b.model()->rowCount(), a.model()->rowCount());
    // The held view shows the grid's own cursor (one fixed row above); a
    // following view may be left on the row above a removed current row.
    EXPECT_EQ(held.grid.Row(), followed.grid.Row());
    EXPECT_EQ(b.currentIndex().row(), held.grid.Row() - 1);
    EXPECT_EQ(b.currentIndex().column(), a.currentIndex().column());
    EXPECT_EQ(b.verticalScrollBar()->value(), a.verticalScrollBar()->value());
    EXPECT_EQ(held.grid.TopRow(), followed.grid.TopRow());
    for (int r : {5, 20, 25, 60, 100, 170})
      if (r < held.grid.Rows()) {
        EXPECT_EQ(held.Shown(r, 6), followed.Shown(r, 6)) << r;
      }
    EXPECT_EQ(held.view->isRowHidden(24), followed.view->isRowHidden(24));
    EXPECT_TRUE(OnScreen(*held.view) == held.view->grab().toImage()) << "the screen lags behind";
  }
}

// A held view draws again what changed in view and no more: the cells
// written and the selection, not every cell of the table.
TEST(GridView, AHeldViewDrawsOnlyWhatChanged) {
  Sheet s(300);
  s.grid.SetRowCol(5, 6);
  QApplication::processEvents();
  struct Painted : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } painted;
  s.view->viewport()->installEventFilter(&painted);
  s.view->Hold();
  for (int r = 5; r < 180; ++r) {
    s.grid.SetRowCol(r, 6);
    s.grid.SetTextMatrix(r, 6, "粘贴" + std::to_string(r));
  }
  s.grid.SetRowCol(5, 6);
  s.grid.Select(5, 6, 179, 6);  // as a paste leaves what it wrote
  s.view->Release();
  QApplication::processEvents();
  auto* m = s.view->gridModel();
  auto rect = [&](int r, int c) {
    return s.view->visualRect(m->index(m->TableRow(r), m->TableCol(c)));
  };
  EXPECT_TRUE(painted.region.contains(rect(12, 6)));
  EXPECT_TRUE(painted.region.contains(rect(5, 6)));  // the cursor
  EXPECT_FALSE(painted.region.intersects(rect(12, 2))) << "the whole table was drawn again";
  EXPECT_FALSE(painted.region.intersects(rect(5, 2))) << "the selection's rows were drawn whole";
  EXPECT_TRUE(OnScreen(*s.view) == s.view->grab().toImage()) << "the screen lags behind";
}

// A hidden view lays out what came while it was held when it is shown, not
// at every batch that passes it by.
TEST(GridView, AHiddenHeldViewLaysOutWhenItIsShown) {
  Sheet s(5);
  s.view->hide();
  s.view->Hold();
  s.grid.SetRows(200);
  for (int r = 5; r < 200; ++r) s.grid.SetTextMatrix(r, 3, "新" + std::to_string(r));
  s.view->Release();
  s.view->show();
  QApplication::processEvents();
  EXPECT_EQ(s.view->model()->rowCount(), 199);
  EXPECT_GT(s.view->verticalScrollBar()->maximum(), 0);
  s.grid.SetTopRow(150);
  QApplication::processEvents();
  auto* m = s.view->gridModel();
  EXPECT_TRUE(s.view->viewport()->rect().intersects(
      s.view->visualRect(m->index(m->TableRow(150), m->TableCol(3)))));
  EXPECT_TRUE(OnScreen(*s.view) == s.view->grab().toImage()) << "the screen lags behind";
}

}  // namespace
}  // namespace gui
