// What the project's own windows keep and say, in the real main window: the
// 专项暂定金额 marks through save and reopen, 属性设置's auto-save box,
// 工程属性 closed with 确定 and no change, the messages of a failed 另存为,
// and the project a wrong password leaves.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/grid_view.h"
#include "items/frmgczy.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/frmsrkl.h"
#include "project/preset_rows.h"
#include "project/project_file.h"
#include "shell/frmcolor.h"

namespace gui {
namespace {

namespace fs = std::filesystem;
namespace Sheet = MainSheet;

class ProjectWindowsInQt : public MainWindowFixture {
 protected:
  ui::Grid& g() { return app->MainSheet(); }
  int RowOf(const std::string& name) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Trim(g().TextMatrix(r, Sheet::Name)) == name) return r;
    ADD_FAILURE() << "no row " << name;
    return 1;
  }
  int RowOfId(int id) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Val(g().TextMatrix(r, Sheet::RowId)) == id) return r;
    ADD_FAILURE() << "no row id " << id;
    return 1;
  }
  void Trigger(const ui::Menu& m) {
    view_->ActionOf(m)->trigger();
    QApplication::processEvents();
  }
  void ClickButton(FormView& v, const ui::Control& c) {
    auto* b = qobject_cast<QAbstractButton*>(v.WidgetOf(c));
    ASSERT_NE(b, nullptr) << c.Name();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  void RightClickRow(int row) {
    GridView* grid = view_->GridOf(main().VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    GridModel* m = grid->gridModel();
    const QModelIndex at = m->index(m->TableRow(row), m->TableCol(Sheet::Name));
    grid->scrollTo(at);
    const QPoint centre = grid->visualRect(at).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, centre);
    QApplication::processEvents();
  }
  std::vector<int> MarkedRows() {
    std::vector<int> rows;
    for (int r = 1; r < g().Rows(); ++r)
      if (g().CellChecked(r, Sheet::SectionNo) == ui::CellCheck::Checked) rows.push_back(r);
    return rows;
  }

  FormView* view_ = nullptr;
};

// The example bill's subtotal lists 施工临时道路: opened, that row is marked.
// A second row marked from the right-click menu, 添加专项暂定金额 and F5 give
// the subtotal and 清单合计减去专项暂定金额; after 保存 and 打开 the same
// command gives the same figures, the marks being where they were.
TEST_F(ProjectWindowsInQt, ProvisionalSumMarksKeepTheirFiguresThroughSaveAndReopen) {
  view_ = &Open("示例清单.qel");
  const std::string path = app->pub.ProjectFilePath;
  const int road = RowOf("施工临时道路");
  const int ridges = RowOf("人工修筑田埂");
  EXPECT_EQ(MarkedRows(), std::vector<int>{road});
  dialogs.Popup("专项暂定金额");
  RightClickRow(ridges);
  dialogs.Verify();
  ASSERT_EQ(MarkedRows(), (std::vector<int>{ridges, road}));
  const char* const kAdd =
      "在将专项暂定金额添加到小计前，请点击计算按钮。\r\n原来的数据将被覆盖，确定添加吗？";
  auto addAndCalculate = [&] {
    Trigger(main().gcjs);
    dialogs.Message(kAdd, ui::MsgAnswer::Yes);
    Trigger(main().cdtjzxzdj);
    dialogs.Verify();
    Trigger(main().gcjs);
    return std::vector<std::string>{g().TextMatrix(RowOfId(9), Sheet::Amount),
                                    g().TextMatrix(RowOfId(9), Sheet::QuotaData),
                                    g().TextMatrix(RowOfId(10), Sheet::Amount)};
  };
  const std::vector<std::string> before = addAndCalculate();
  EXPECT_EQ(vb::Val(before[0]), 18500 + vb::Val(g().TextMatrix(ridges, Sheet::Amount)));
  Trigger(main().baoc);
  ASSERT_EQ(app->pub.ProjectModified, 0);

  dialogs.OpenFile(path);
  Trigger(main().dak);
  dialogs.Verify();
  ASSERT_EQ(app->pub.ProjectFilePath, path);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{ridges, road}));
  EXPECT_EQ(addAndCalculate(), before);
}

// 属性设置's 保存 tab: minutes typed with the box clear tick it, and 确定
// turns the auto-save on; the box cleared by emptying the minutes turns it
// off. What the box shows is what the program does.
TEST_F(ProjectWindowsInQt, TheAutoSaveBoxShowsWhatTheMinutesDo) {
  view_ = &Open("示例预算.qel");
  const struct {
    double before;
    const char* typed;  // into the emptied minutes box
    int ticked;
    double after;
  } cases[] = {{0, "7", 1, 7}, {10, "", 0, 0}, {0, "0", 0, 0}, {10, "3", 1, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    app->pub.AutosaveMinutes = k.before;
    dialogs.Modal<frmcolor>("frmcolor", [&](frmcolor& f, FormView& v) {
      auto* tabs = v.WidgetOf(f.SSTab1)->findChild<QTabBar*>(QStringLiteral("tabs"));
      ASSERT_NE(tabs, nullptr);
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
      auto* minutes = qobject_cast<QLineEdit*>(v.WidgetOf(f.Text9));
      ASSERT_NE(minutes, nullptr);
      minutes->setFocus();
      minutes->selectAll();
      QTest::keyClick(minutes, Qt::Key_Delete);
      QTest::keyClicks(minutes, QString::fromUtf8(k.typed));
      QApplication::processEvents();
      auto* box = qobject_cast<QCheckBox*>(v.WidgetOf(f.Check4));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(f.Check4.Value(), k.ticked);
      EXPECT_EQ(box->isChecked(), k.ticked == 1);
      EXPECT_EQ(f.Text9.Text(), k.typed);  // the minutes stay as typed
      ClickButton(v, f.Command1);
    });
    Trigger(main().bgyssz);
    dialogs.Verify();
    EXPECT_EQ(app->pub.AutosaveMinutes, k.after);
  }
}

// 工程属性 closed with 确定 and nothing changed leaves the project as it was:
// not marked changed, and without the defaults the window shows for what the
// example lacks (投资类型, the stage, labour and machine factors). A value
// typed there is taken, and only that.
TEST_F(ProjectWindowsInQt, PropertiesOkWithoutAChangeChangesNothing) {
  view_ = &Open("示例预算.qel");
  std::vector<std::string> before;
  ASSERT_TRUE(projectfile::WriteLines(*app, before));
  ASSERT_EQ(app->pub.ProjectModified, 0);
  dialogs.Modal<frmgczy>("frmgczy", [&](frmgczy& f, FormView& v) {
    EXPECT_EQ(f.VSFlexGrid2.grid.TextMatrix(1, 1), "预算项目");
    EXPECT_EQ(f.VSFlexGrid2.grid.TextMatrix(6, 1), "1");
    ClickButton(v, f.Command1);
  });
  Trigger(main().cdgczy);
  dialogs.Verify();
  EXPECT_EQ(app->pub.ProjectModified, 0);
  EXPECT_EQ(app->pub.InvestmentType, "");
  EXPECT_EQ(app->pub.QuotaStageFactorText, 0);
  EXPECT_EQ(app->pub.LabourFactorText, "");
  EXPECT_EQ(app->pub.MachineFactorText, "");
  std::vector<std::string> after;
  ASSERT_TRUE(projectfile::WriteLines(*app, after));
  after.pop_back();  // the time of writing
  before.pop_back();
  EXPECT_EQ(after, before);

  // One name typed: that one is taken, and the project has changed.
  dialogs.Modal<frmgczy>("frmgczy", [&](frmgczy& f, FormView& v) {
    GridView* grid = v.GridOf(f.VSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    f.VSFlexGrid1.grid.SetRowCol(8, 1);
    grid->setFocus();
    ASSERT_TRUE(grid->OpenEditor());
    grid->Editor()->selectAll();
    QTest::keyClicks(grid->Editor(), "Li");
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    if (f.IsLoaded()) ClickButton(v, f.Command1);
  });
  Trigger(main().cdgczy);
  dialogs.Verify();
  EXPECT_EQ(app->pub.ReviewedBy, "Li");
  EXPECT_EQ(app->pub.ProjectModified, 1);
  EXPECT_EQ(app->pub.InvestmentType, "");
  EXPECT_EQ(app->pub.LabourFactorText, "");
}

// 另存为 where the file cannot go says what stands in the way: a file where
// the folder should be, a folder of the file's name. Nothing existed to stay
// as it was, and the project keeps its own path.
TEST_F(ProjectWindowsInQt, AFailedSaveAsSaysWhatHappened) {
  view_ = &Open("示例预算.qel");
  const std::string path = app->pub.ProjectFilePath;
  const fs::path file = root / "一个文件";
  ASSERT_TRUE(textfile::WriteBytes(file, "x"));
  const fs::path folder = root / "一个文件夹.qel";
  fs::create_directories(folder);
  const fs::path underFile = file / "新预算.qel";
  const std::string head = "在保存文件时出错。\r\n写入文件：";
  dialogs.SaveFile(underFile.string())
      .Message(head + underFile.string() + "  时出错，“" + file.string() +
                   "”是文件，不是文件夹。请保存到其他文件夹。\r\n文件：" + underFile.string() +
                   "  没有保存。",
               ui::MsgAnswer::OK);
  Trigger(main().lcw);
  dialogs.Verify();
  EXPECT_EQ(app->pub.ProjectFilePath, path);
  dialogs.SaveFile(folder.string())
      .Message("该文件已经存在，覆盖它？", ui::MsgAnswer::Yes)
      .Message(head + folder.string() + "  时出错，“" + folder.string() +
                   "”是文件夹，不能用作文件名。请换一个文件名。\r\n文件：" + folder.string() +
                   "  没有保存。",
               ui::MsgAnswer::OK);
  Trigger(main().lcw);
  dialogs.Verify();
  EXPECT_EQ(app->pub.ProjectFilePath, path);
  EXPECT_TRUE(fs::is_directory(folder));
}

// A wrong password refuses the file and leaves a new empty project of the
// kind the file is, whichever kind was open: a budget for a budget file
// opened over a bill, a bill for a bill file opened over a budget.
TEST_F(ProjectWindowsInQt, AWrongPasswordLeavesANewProjectOfTheFilesKind) {
  view_ = &Open("示例预算.qel");
  const fs::path budget = home / "有密码的预算.qel";
  const fs::path bill = home / "有密码的清单.qel";
  app->pub.ProjectPassword = "abc";
  ASSERT_TRUE(projectfile::Write(*app, budget));
  app->pub.ProjectPassword.clear();
  dialogs.OpenFile((home / "示例文件夹" / "示例清单.qel").string());
  Trigger(main().dak);
  dialogs.Verify();
  ASSERT_EQ(app->pub.ProjectKind, 3);
  app->pub.ProjectPassword = "abc";
  ASSERT_TRUE(projectfile::Write(*app, bill));
  app->pub.ProjectPassword.clear();
  const struct {
    fs::path file;
    int16_t kind;
    std::size_t presetRows;
  } cases[] = {{budget, 1, preset::BudgetRows().size()}, {bill, 3, preset::BillRows().size()}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file.string());
    dialogs.OpenFile(k.file.string());
    dialogs.Modal<frmsrkl>("frmsrkl", [&](frmsrkl& d, FormView& v) {
      auto* e = qobject_cast<QLineEdit*>(v.WidgetOf(d.Text1));
      ASSERT_NE(e, nullptr);
      QTest::keyClicks(e, "xyz");
      ClickButton(v, d.Command1);
    });
    dialogs.Message("密码不正确，无法打开本项目；现新建一项目。", ui::MsgAnswer::OK);
    Trigger(main().dak);
    dialogs.Verify();
    EXPECT_EQ(app->pub.ProjectKind, k.kind);
    EXPECT_EQ(app->pub.ProjectSubKind, 0);
    EXPECT_EQ(app->pub.ProjectFilePath, "");
    EXPECT_EQ(g().Rows(), static_cast<int>(k.presetRows) + 1);
    EXPECT_EQ(app->pub.ProjectModified, 0);
  }
}

}  // namespace
}  // namespace gui
