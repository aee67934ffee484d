// dorvek in its real window: each page opened from the toolbar, a quota
// edited in its dialog through the dialog's own widgets, the page saved, and
// qelmo's reader then finds the edited quota.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/app.h"
#include "dialog_script.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/qt_host.h"
#include "open_editors.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdorvek.h"
#include "quotabuilder/frmgljsj.h"

namespace gui {
namespace {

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
  // The library file's line that starts with `start` written again as
  // `mend` makes it.
  template <class Mend>
  void MendLine(const char* file, const std::string& start, Mend mend) {
    const std::filesystem::path path = root / "sysdata" / "qydesj" / file;
    std::vector<std::string> lines;
    ASSERT_TRUE(textfile::ReadFile(path, lines));
    bool replaced = false;
    for (std::string& line : lines) {
      if (!line.starts_with(start)) continue;
      line = mend(line);
      replaced = true;
    }
    ASSERT_TRUE(replaced);
    ASSERT_TRUE(textfile::WriteFile(path, lines));
  }
  // The quota page opened, and the row of quota `code` on it.
  void OpenQuotaRow(const std::string& code, int& row) {
    ClickTab(1);
    Press("打开");
    const ui::Grid& rows = main->VSFlexGrid2.grid;
    row = 1;
    while (row < rows.Rows() && rows.TextMatrix(row, 1) != code) ++row;
    ASSERT_LT(row, rows.Rows());
  }

  std::filesystem::path root;
  QtHost host;
  DialogScript dialogs{host};
  std::unique_ptr<frmdorvek> main;
  FormView* view = nullptr;
};

TEST_F(DorvekWindow, OpensEachPageEditsAQuotaAndSavesItForQelmo) {
  EXPECT_EQ(view->window()->windowTitle(), QStringLiteral("dorvek"));
  // Every message box is answered 是, or 确定 when that is its only button.
  dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK});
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
  EXPECT_TRUE(dialogs.Messages().empty());

  ClickTab(1);
  GridView* quotas = view->GridOf(main->VSFlexGrid2);
  ASSERT_NE(quotas, nullptr);
  dialogs.Modal<frmdexg>("frmdexg", [&](frmdexg& editor, FormView& view) {
    frmdexg* dialog = &editor;
    FormView* dv = &view;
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
  });
  QTest::mouseClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, 3, 2));
  ASSERT_EQ(main->VSFlexGrid2.grid.Row(), 3);
  QTest::mouseDClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, 3, 2));
  QApplication::processEvents();
  dialogs.Verify();
  EXPECT_EQ(main->VSFlexGrid2.grid.TextMatrix(3, 7), "1,0.6,2,30,-1");

  Press("保存");
  const std::vector<std::string> texts = dialogs.Messages();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts.back(), "企业定额的各种数据已经保存，可以立即使用。");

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

// A library machine line with a quantity no Double holds: its dialog opens
// with every field, 确定 refuses that quantity until the person types over
// it, and then the whole composition comes back.
TEST_F(DorvekWindow, AMachineQuantityNoDoubleHoldsIsRefusedUntilTypedOver) {
  ASSERT_NO_FATAL_FAILURE(MendLine("qydeglj.dpp", "1901,", [](const std::string& line) {
    return line.substr(0, line.find("┊")) + "┊260,6,1e999,278,68";
  }));
  main.reset();
  main = std::make_unique<frmdorvek>(host, root);
  host.Show(*main);
  view = host.ViewOf(*main);
  ASSERT_NE(view, nullptr);
  QApplication::processEvents();

  ClickTab(0);
  Press("打开");
  ASSERT_EQ(main->VSFlexGrid1.grid.TextMatrix(1901, 6), "260,6,1e999,278,68");
  GridView* resources = view->GridOf(main->VSFlexGrid1);
  ASSERT_NE(resources, nullptr);
  dialogs.Modal<frmgljsj>("frmgljsj", [&](frmgljsj& editor, FormView& dv) {
    GridView* table = dv.GridOf(editor.VSFlexGrid1);
    ASSERT_NE(table, nullptr);
    const ui::Grid& g = editor.VSFlexGrid1.grid;
    EXPECT_EQ(g.TextMatrix(2, 3), "1e999");
    EXPECT_EQ(g.TextMatrix(4, 3), "68");
    auto* ok = qobject_cast<QAbstractButton*>(dv.WidgetOf(editor.Command1));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(editor.IsLoaded());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, 2, 3));
    QTest::keyClicks(table, "3");
    ASSERT_TRUE(table->Editor()->isVisible());
    QTest::keyClick(table->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(2, 3), "3");
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
  });
  dialogs.Message("台班数据的数值超出了允许的范围，请重新输入。", ui::MsgAnswer::OK);
  QTest::mouseClick(resources->viewport(), Qt::LeftButton, {}, CellCentre(resources, 1901, 2));
  ASSERT_EQ(main->VSFlexGrid1.grid.Row(), 1901);
  QTest::mouseDClick(resources->viewport(), Qt::LeftButton, {}, CellCentre(resources, 1901, 2));
  QApplication::processEvents();
  dialogs.Verify();
  EXPECT_EQ(main->VSFlexGrid1.grid.TextMatrix(1901, 6), "260,6,3,278,68");
  EXPECT_EQ(main->m.Machine(1901), "260,6,3,278,68");
}

// A library quota line with a quantity no Double holds: the quota dialog
// opens with every field, 确定 refuses that quantity, brings its cell back
// into view and writes nothing until the person types over it.
TEST_F(DorvekWindow, AQuotaQuantityNoDoubleHoldsIsRefusedUntilTypedOver) {
  ASSERT_NO_FATAL_FAILURE(MendLine(
      "qydesj.dpp", "10004,", [](const std::string&) { return "10004,1,1.2,2,1e999,3,0.5,-1"; }));
  int row = 0;
  ASSERT_NO_FATAL_FAILURE(OpenQuotaRow("10004", row));
  const ui::Grid& rows = main->VSFlexGrid2.grid;
  ASSERT_EQ(rows.TextMatrix(row, 5), "1,1.2,2,1e999,3,0.5,-1");
  const std::string name = rows.TextMatrix(row, 2);
  GridView* quotas = view->GridOf(main->VSFlexGrid2);
  ASSERT_NE(quotas, nullptr);
  dialogs.Modal<frmdexg>("frmdexg", [&](frmdexg& editor, FormView& dv) {
    GridView* table = dv.GridOf(editor.VSFlexGrid1);
    ASSERT_NE(table, nullptr);
    const ui::Grid& g = editor.VSFlexGrid1.grid;
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, 3), "1e999");
    EXPECT_EQ(g.TextMatrix(2, 4), "1e999");
    EXPECT_EQ(g.TextMatrix(3, 4), "0.5");
    EXPECT_EQ(editor.Text2.Text(), "10004");
    auto* tabs = dv.WidgetOf(editor.SSTab1)->findChild<QTabBar*>(QStringLiteral("tabs"));
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QApplication::processEvents();
    ASSERT_EQ(editor.SSTab1.Tab(), 3);
    auto* ok = qobject_cast<QAbstractButton*>(dv.WidgetOf(editor.Command1));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(editor.IsLoaded());
    EXPECT_EQ(editor.SSTab1.Tab(), 0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(rows.TextMatrix(row, 7), "") << "nothing written";
    QTest::keyClicks(table, "3");
    ASSERT_TRUE(table->Editor()->isVisible());
    QTest::keyClick(table->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(2, 4), "3");
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
  });
  dialogs.Message("定额调整的数值超出了允许的范围，请重新输入。", ui::MsgAnswer::OK);
  QTest::mouseClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, row, 2));
  ASSERT_EQ(rows.Row(), row);
  QTest::mouseDClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, row, 2));
  QApplication::processEvents();
  dialogs.Verify();
  EXPECT_EQ(rows.TextMatrix(row, 7), "1,1.2,2,3,3,0.5,-1");
  EXPECT_EQ(rows.TextMatrix(row, 5), "1,1.2,2,1e999,3,0.5,-1");
  EXPECT_EQ(rows.TextMatrix(row, 2), name);
}

// A library quota holding a code qelmo cannot read (2d555, no Double; -3,
// which would end its composition there): the dialog opens with every pair,
// 确定 names the code and stays open, 删除行 leaves the pair out, and 确定
// and 保存 write a line that qelmo reads whole.
TEST_F(DorvekWindow, ALibraryCodeQelmoCannotReadIsNamedUntilItsPairIsLeftOut) {
  const struct {
    const char* line;
    const char* code;
    int codeRow;
    const char* saved;
  } cases[] = {{"10004,1,1.2,2d555,0.5,3,0.5,-1", "2d555", 2, "10004,1,1.2,3,0.7,-1"},
               {"10002,1,5,-3,0.5,3,0.5,-1", "-3", 2, "10002,1,5,3,0.7,-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string number = std::string(c.line).substr(0, 5);
    ASSERT_NO_FATAL_FAILURE(
        MendLine("qydesj.dpp", number + ",", [&](const std::string&) { return c.line; }));
    int row = 0;
    ASSERT_NO_FATAL_FAILURE(OpenQuotaRow(number, row));
    const ui::Grid& rows = main->VSFlexGrid2.grid;
    GridView* quotas = view->GridOf(main->VSFlexGrid2);
    ASSERT_NE(quotas, nullptr);
    dialogs.ForgetSeen();
    dialogs.Modal<frmdexg>("frmdexg", [&](frmdexg& editor, FormView& dv) {
      GridView* table = dv.GridOf(editor.VSFlexGrid1);
      ASSERT_NE(table, nullptr);
      const ui::Grid& g = editor.VSFlexGrid1.grid;
      ASSERT_EQ(g.Rows(), 4);
      EXPECT_EQ(g.TextMatrix(c.codeRow, 0), c.code);
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, 3, 4));
      for (const QChar ch : QStringLiteral("0.7")) {
        QWidget* keys =
            table->Editor()->isVisible() ? static_cast<QWidget*>(table->Editor()) : table;
        QTest::keyClicks(keys, QString(ch));
      }
      QTest::keyClick(table->Editor(), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(g.TextMatrix(3, 4), "0.7");
      auto* ok = qobject_cast<QAbstractButton*>(dv.WidgetOf(editor.Command1));
      ASSERT_NE(ok, nullptr);
      dialogs.Message(std::string("没有该工料机代号") + c.code + "，请检查！", ui::MsgAnswer::OK);
      QTest::mouseClick(ok, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_TRUE(editor.IsLoaded()) << "refused, the dialog stays";
      EXPECT_EQ(g.Row(), c.codeRow);
      QTest::mouseClick(qobject_cast<QAbstractButton*>(dv.WidgetOf(editor.Command5)),
                        Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_EQ(g.TextMatrix(c.codeRow, 4), "");
      QTest::mouseClick(ok, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_FALSE(editor.IsLoaded());
    });
    QTest::mouseClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, row, 2));
    ASSERT_EQ(rows.Row(), row);
    QTest::mouseDClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, row, 2));
    QApplication::processEvents();
    dialogs.Verify();
    EXPECT_EQ(rows.TextMatrix(row, 7), std::string(c.saved).substr(6));

    dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK});
    Press("保存");
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().back(), "企业定额的各种数据已经保存，可以立即使用。");
    std::vector<std::string> lines;
    ASSERT_TRUE(textfile::ReadFile(root / "sysdata" / "qydesj" / "qydesj.dpp", lines));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.saved), lines.end());
  }
}

// A code typed in the quota dialog's table with the keyboard: one that is no
// resource gets the message of a code that does not exist, and its row is
// emptied; Enter does nothing else.
TEST_F(DorvekWindow, ACodeThatIsNoResourceIsRefusedAsItIsTyped) {
  int row = 0;
  ASSERT_NO_FATAL_FAILURE(OpenQuotaRow("10001", row));
  GridView* quotas = view->GridOf(main->VSFlexGrid2);
  ASSERT_NE(quotas, nullptr);
  dialogs.Modal<frmdexg>("frmdexg", [&](frmdexg& editor, FormView& dv) {
    GridView* table = dv.GridOf(editor.VSFlexGrid1);
    ASSERT_NE(table, nullptr);
    const ui::Grid& g = editor.VSFlexGrid1.grid;
    auto* add = qobject_cast<QAbstractButton*>(dv.WidgetOf(editor.Command6));
    ASSERT_NE(add, nullptr);
    for (const char* code : {"20000", "-3", "-1"}) {
      SCOPED_TRACE(code);
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, 1, 1));
      QTest::mouseClick(add, Qt::LeftButton);
      QApplication::processEvents();
      const int free = 2;
      ASSERT_EQ(vb::Trim(g.TextMatrix(free, 0)), "");
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, free, 0));
      for (const QChar ch : QString::fromUtf8(code)) {
        QWidget* keys =
            table->Editor()->isVisible() ? static_cast<QWidget*>(table->Editor()) : table;
        QTest::keyClicks(keys, QString(ch));
      }
      dialogs.Message("没有该工料机代号，请检查！", ui::MsgAnswer::OK);
      QTest::keyClick(table->Editor(), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_TRUE(editor.IsLoaded()) << "Enter did not confirm the dialog";
      EXPECT_EQ(g.TextMatrix(free, 0), "");
      EXPECT_EQ(g.TextMatrix(free, 1), "");
    }
  });
  QTest::mouseClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, row, 2));
  ASSERT_EQ(main->VSFlexGrid2.grid.Row(), row);
  QTest::mouseDClick(quotas->viewport(), Qt::LeftButton, {}, CellCentre(quotas, row, 2));
  QApplication::processEvents();
  dialogs.Verify();
  EXPECT_EQ(main->VSFlexGrid2.grid.TextMatrix(row, 7), "");
}

// The quota dialog's picture buttons show the tips that say what they do.
TEST_F(DorvekWindow, TheQuotaDialogsPictureButtonsShowTheirTips) {
  frmdexg dialog(*main);
  FormView v(dialog);
  const struct {
    ui::CommandButton& button;
    const char* tip;
  } cases[] = {{dialog.Command6, "增加行"},
               {dialog.Command5, "删除行"},
               {dialog.Command13, "下移行"},
               {dialog.Command12, "上移行"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    QWidget* w = v.WidgetOf(c.button);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tip));
  }
}

// 打开 reads the page again from the library: edits not yet saved there are
// asked about first, as closing asks (否 keeps them), on each of the three
// pages; a page without edits opens without a word.
TEST_F(DorvekWindow, OpenAsksBeforeItDropsEditsOnEveryPage) {
  const char* const kAsked = "表格中的修改还没有保存，打开后将会丢失。确定打开吗?";
  const struct {
    int tab, row, col;
    const char* typed;
  } cells[] = {{0, 1901, 2, "改过的机械"}, {1, 3, 2, "改过的定额"}, {2, 2, 3, "10002"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.tab);
    ClickTab(c.tab);
    Press("打开");
    ui::Grid& g = main->Grid(c.tab);
    const std::string was = g.TextMatrix(c.row, c.col);
    ASSERT_NE(was, c.typed);
    g.SetTextMatrix(c.row, c.col, c.typed);
    dialogs.Message(kAsked, ui::MsgAnswer::No);
    Press("打开");
    dialogs.Verify();
    EXPECT_EQ(g.TextMatrix(c.row, c.col), c.typed);
    dialogs.Message(kAsked, ui::MsgAnswer::Yes);
    Press("打开");
    dialogs.Verify();
    EXPECT_EQ(g.TextMatrix(c.row, c.col), was);
    dialogs.ForgetSeen();
    Press("打开");
    EXPECT_TRUE(dialogs.Messages().empty());
  }
}

// The resource page's views (right-click 全部, 预算, 企业工料机) fill the grid
// anew too: edits are asked about first. The budget view shows no enterprise
// resource, so 保存 from it is refused instead of emptying the library's file.
TEST_F(DorvekWindow, TheResourceViewsAskBeforeEditsGoAndTheBudgetViewIsNotSaved) {
  const std::filesystem::path file = root / "sysdata" / "qydesj" / "qydeglj.dpp";
  std::string before;
  ASSERT_TRUE(textfile::ReadBytes(file, before));
  ClickTab(0);
  Press("打开");
  ui::Grid& g = main->VSFlexGrid1.grid;
  GridView* grid = view->GridOf(main->VSFlexGrid1);
  ASSERT_NE(grid, nullptr);
  auto rightClick = [&] {
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, CellCentre(grid, 2, 2));
    QApplication::processEvents();
  };
  g.SetTextMatrix(1901, 2, "改过的机械");
  const char* const kAsked = "表格中的修改还没有保存，显示后将会丢失。确定显示吗?";
  dialogs.Popup("预算工料机").Message(kAsked, ui::MsgAnswer::No);
  rightClick();
  dialogs.Verify();
  EXPECT_EQ(g.TextMatrix(1901, 2), "改过的机械");
  dialogs.Popup("预算工料机").Message(kAsked, ui::MsgAnswer::Yes);
  rightClick();
  dialogs.Verify();
  ASSERT_LT(g.Rows(), 1901);
  for (int r = 1; r < g.Rows(); ++r) ASSERT_EQ(g.TextMatrix(r, 5), "预算") << r;
  dialogs.Message("请先打开本页的企业定额数据，再保存。", ui::MsgAnswer::OK);
  Press("保存");
  dialogs.Verify();
  std::string after;
  ASSERT_TRUE(textfile::ReadBytes(file, after));
  EXPECT_EQ(after, before);
  // The whole view holds every enterprise resource again: it saves.
  dialogs.Popup("全部工料机");
  rightClick();
  dialogs.Verify();
  dialogs.Message("现在将覆盖企业定额的工料机数据，确定吗?", ui::MsgAnswer::Yes)
      .Message("企业定额的工料机数据已经保存，可以立即使用。", ui::MsgAnswer::OK);
  Press("保存");
  dialogs.Verify();
  ASSERT_TRUE(textfile::ReadBytes(file, after));
  EXPECT_EQ(textfile::DecodeLines(after).size(), textfile::DecodeLines(before).size());
}

TEST_F(DorvekWindow, ClosingWithUnsavedChangesAsks) {
  main->VSFlexGrid3.grid.SetTextMatrix(1, 3, "10002");
  dialogs.OtherMessages({});  // the question is closed unanswered
  view->window()->close();
  QApplication::processEvents();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(main->IsLoaded());
}

// ---- text left open in a cell's editor

// The row of an enterprise resource on the 工料机 page, opened from the toolbar.
int ResourceRow(frmdorvek& f, const std::string& name = "企业技术工") {
  const ui::Grid& g = f.VSFlexGrid1.grid;
  for (int r = 1; r < g.Rows(); ++r)
    if (vb::Trim(g.TextMatrix(r, 2)) == name) return r;
  ADD_FAILURE() << "no row " << name;
  return 1;
}

class DorvekOpenEditor : public DorvekWindow {
 protected:
  // The 工料机 page opened and 企业技术工's 参考价 clicked and typed over.
  void TypePrice(const std::string& text) {
    ClickTab(0);
    Press("打开");
    row = ResourceRow(*main);
    GridView* grid = view->GridOf(main->VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    ClickCell(*grid, row, 4);
    TypeInto(*grid, text);
    ASSERT_TRUE(main->VSFlexGrid1.grid.Editing());
    ASSERT_EQ(main->VSFlexGrid1.grid.EditText(), text);
  }
  void Restart() {
    main.reset();
    QApplication::processEvents();
    main = std::make_unique<frmdorvek>(host, root);
    host.Show(*main);
    view = host.ViewOf(*main);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
  }
  std::string LibraryBytes() const {
    std::string bytes;
    textfile::ReadBytes(root / "sysdata" / "qydesj" / "qydeglj.dpp", bytes);
    return bytes;
  }
  int row = 0;
};

TEST_F(DorvekOpenEditor, APriceTypedWithoutEnterIsSavedAndClosingAsksAboutIt) {
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(TypePrice("35"));
  ASSERT_EQ(main->VSFlexGrid1.grid.TextMatrix(row, 4), "32");
  dialogs.Message("现在将覆盖企业定额的工料机数据，确定吗?", ui::MsgAnswer::Yes)
      .Message("企业定额的工料机数据已经保存，可以立即使用。", ui::MsgAnswer::OK);
  Press("保存");
  dialogs.Verify();
  EXPECT_FALSE(main->VSFlexGrid1.grid.Editing());

  // After a restart the library holds it.
  ASSERT_NO_FATAL_FAILURE(Restart());
  ClickTab(0);
  Press("打开");
  EXPECT_EQ(main->VSFlexGrid1.grid.TextMatrix(ResourceRow(*main), 4), "35");

  // Closing with a price still typed asks; 否 keeps the window and the price.
  ASSERT_NO_FATAL_FAILURE(TypePrice("36"));  // the page is opened again first
  dialogs.Message("表格中的修改还没有保存，退出后将会丢失。确定退出吗?", ui::MsgAnswer::No);
  view->window()->close();
  QApplication::processEvents();
  dialogs.Verify();
  ASSERT_TRUE(main->IsLoaded());
  EXPECT_EQ(main->VSFlexGrid1.grid.TextMatrix(row, 4), "36");
  // So does the toolbar's 退出. The 36 kept is an edit not yet saved: the
  // page's 打开 asks about it first, and 否 keeps the page as it is.
  dialogs.Message("表格中的修改还没有保存，打开后将会丢失。确定打开吗?", ui::MsgAnswer::No);
  ASSERT_NO_FATAL_FAILURE(TypePrice("37"));
  dialogs.Verify();
  dialogs.Message("表格中的修改还没有保存，退出后将会丢失。确定退出吗?", ui::MsgAnswer::No);
  Press("退出");
  dialogs.Verify();
  EXPECT_TRUE(main->IsLoaded());
  EXPECT_EQ(main->VSFlexGrid1.grid.TextMatrix(row, 4), "37");
}

// Every command of the window, read from its models (the toolbar's buttons,
// the menu bar's entries, the close box), with a price left typed: accepted,
// it is taken before the command acts; refused, the command stops with the
// cell's message. Each page's dialog is checked against its buttons too.
TEST_F(DorvekOpenEditor, EachCommandTakesTheOpenPriceFirst) {
  struct Given {
    std::string label;
    std::function<void()> give;
  };
  auto commands = [&] {
    std::vector<Given> out;
    for (int i = 1; i <= main->Toolbar1.ButtonCount(); ++i) {
      const ui::ToolButton& b = main->Toolbar1.Buttons(i);
      if (b.Style() == ui::ButtonStyle::Separator || !b.Visible() || !b.Enabled()) continue;
      const std::string key = b.Key();
      out.push_back({"button " + key, [this, key] { Press(key.c_str()); }});
    }
    for (ui::Control* c : main->Controls())
      if (auto* m = dynamic_cast<ui::Menu*>(c);
          m && m->Choosable() && view->ActionOf(*m) && view->ActionOf(*m)->isVisible()) {
        const std::string name = m->Name();
        out.push_back({"menu " + m->Caption(),
                       [this, name] { view->ActionOf(*main->FindAs<ui::Menu>(name))->trigger(); }});
      }
    out.push_back({"close box", [this] { view->window()->close(); }});
    return out;
  };
  Bystander bystander(host);
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(TypePrice("3,5"));
  QTest::keyClick(view->GridOf(main->VSFlexGrid1)->Editor(), Qt::Key_Return);
  ASSERT_EQ(bystander.seen.size(), 1u);
  const std::string refusal = bystander.seen.front();
  const size_t count = commands().size();
  ASSERT_GE(count, 10u);
  for (size_t i = 0; i < count; ++i) {
    for (const bool refused : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(Restart());
      const Given c = commands()[i];
      SCOPED_TRACE(c.label + (refused ? ", refused" : ""));
      ASSERT_NO_FATAL_FAILURE(TypePrice(refused ? "3,5" : "35"));
      bystander.Forget();
      ui::Grid& g = main->VSFlexGrid1.grid;
      const unsigned long long edits = g.Edits();
      const std::string bytes = LibraryBytes();
      bool taken = false, first = false, dialogCame = false;
      bystander.first = [&] { dialogCame = true; };
      g.ValidateEdit.connect([&, r = row](int vr, int vc, bool&) {
        if (vr != r || vc != 4 || taken) return;
        taken = true;
        first = !dialogCame && g.Edits() == edits && LibraryBytes() == bytes;
      });
      c.give();
      QApplication::processEvents();
      bystander.first = nullptr;
      EXPECT_TRUE(taken);
      if (refused) {
        EXPECT_EQ(bystander.seen, std::vector<std::string>{refusal});
        EXPECT_TRUE(g.Editing());
        EXPECT_EQ(g.Edits(), edits);
        EXPECT_TRUE(main->IsLoaded());
      } else {
        EXPECT_TRUE(first) << "the command acted before it took the price";
        EXPECT_FALSE(g.Editing());
      }
      EXPECT_EQ(LibraryBytes(), bytes);  // every question is answered 否
    }
  }
  // The dialogs of the three pages, opened by 编辑 on a row of each.
  DialogGridCheck check(bystander);
  std::vector<std::string> checked;
  bystander.inModal = [&](ui::Form& form, FormView& v) {
    if (check(form, v)) checked.push_back(form.Name());
  };
  ASSERT_NO_FATAL_FAILURE(Restart());
  for (int page = 0; page < 3; ++page) {
    ClickTab(page);
    Press("打开");
    ui::Grid& g = main->Grid(page);
    GridView* grid = view->GridOf(page == 0   ? main->VSFlexGrid1
                                  : page == 1 ? main->VSFlexGrid2
                                              : main->VSFlexGrid3);
    ASSERT_NE(grid, nullptr);
    // A machine's dialog holds its composition in a grid.
    ClickCell(*grid, page == 0 ? ResourceRow(*main, "企业挖掘机 液压 1m3") : page == 1 ? 3 : 2, 2);
    ASSERT_GT(g.Row(), 0);
    Press("编辑");
  }
  // The combination dialog has no grid.
  EXPECT_EQ(checked, (std::vector<std::string>{"frmgljsj", "frmdexg"}));
}

}  // namespace
}  // namespace gui
