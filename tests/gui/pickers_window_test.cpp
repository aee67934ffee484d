// The bill-of-quantities template picker in Qt: opened by 添加项目(清单) on a
// chapter row of the example bill, a section and the third-party insurance
// taken, 确定 puts them below the chapter with the insurance code.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "items/frmgclqd.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/protected_rows.h"

namespace gui {
namespace {

class PickersInQt : public MainWindowFixture {};

TEST_F(PickersInQt, TemplateEntriesWithTheInsuranceGoBelowTheChapter) {
  FormView& mainView = Open("示例清单.qel");
  ui::Grid& g = app->MainSheet();
  int chapter = -1;
  for (int r = 1; r < g.Rows() && chapter < 0; ++r)
    if (preset::RowIdValue(g.TextMatrix(r, MainSheet::RowId)) == 20) chapter = r;
  ASSERT_GT(chapter, 0);
  g.SetRowCol(chapter, MainSheet::Name);
  const int rows = g.Rows();

  int taken = 0;
  dialogs.Modal<frmgclqd>("frmgclqd", [&](frmgclqd& picker, FormView& view) {
    frmgclqd* f = &picker;
    FormView* v = &view;
    auto* list = qobject_cast<QListWidget*>(v->WidgetOf(f->List1));
    ASSERT_TRUE(list && list->count() >= 2) << "no template entries";
    // The first section, taken by a double click.
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    // The insurance entries stand in the chapter of other costs.
    for (int i = 0; i < f->Combo1.ListCount(); ++i)
      if (f->Combo1.List(i).find("其他费用") != std::string::npos) {
        f->Combo1.SetListIndex(i);
        break;
      }
    QApplication::processEvents();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().contains(QString::fromUtf8("第三方责任险"))) {
        list->scrollToItem(list->item(i));
        const QPoint entry = list->visualItemRect(list->item(i)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
        break;
      }
    QApplication::processEvents();
    taken = f->List2.ListCount();
    if (auto* ok = qobject_cast<QAbstractButton*>(v->WidgetOf(f->Command1)))
      QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(f->HasBeenUnloaded()) << "确定 left the picker open";
  });
  mainView.ActionOf(main().cdtjx)->trigger();
  dialogs.Verify();
  EXPECT_GE(taken, 2);
  ASSERT_GT(g.Rows(), rows);
  EXPECT_FALSE(g.TextMatrix(chapter + 1, MainSheet::ItemNo).empty());
  bool insurance = false;
  for (int r = chapter + 1; r < chapter + 1 + (g.Rows() - rows); ++r)
    if (g.TextMatrix(r, MainSheet::AdjustState) == " 8002" &&
        g.TextMatrix(r, MainSheet::Name).find("第三方责任险") != std::string::npos)
      insurance = true;
  EXPECT_TRUE(insurance);
}

}  // namespace
}  // namespace gui
