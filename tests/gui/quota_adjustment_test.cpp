// 定额调整 in the real window: a concrete row of the example budget adjusted
// by a labour coefficient, a replaced mix and an auxiliary quota; after
// 确定, F5 prices the row at the unit price the dialog showed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "quota/frmdetz.h"

namespace gui {
namespace {

namespace Sheet = MainSheet;

void TypeInto(FormView& v, const ui::TextBox& box, const char* utf8) {
  auto* edit = qobject_cast<QLineEdit*>(v.WidgetOf(box));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  for (QChar ch : QString::fromUtf8(utf8)) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
  }
}

void Choose(FormView& v, const ui::ComboBox& box, const std::string& startsWith) {
  auto* combo = qobject_cast<QComboBox*>(v.WidgetOf(box));
  ASSERT_NE(combo, nullptr);
  for (int i = 0; i < combo->count(); ++i) {
    if (S(combo->itemText(i)).starts_with(startsWith)) {
      combo->setCurrentIndex(i);
      emit combo->activated(i);
      return;
    }
  }
  ADD_FAILURE() << "no entry " << startsWith;
}

void Press(FormView& v, const ui::CommandButton& button) {
  auto* w = qobject_cast<QAbstractButton*>(v.WidgetOf(button));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << S(w->text());
  QTest::mouseClick(w, Qt::LeftButton);
}

void ClickTab(FormView& v, const ui::TabStrip& tabs, int i) {
  auto* bar = v.WidgetOf(tabs)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
}

class AdjustmentInWindow : public MainWindowFixture {
 protected:
  ui::Grid& g() { return app->MainSheet(); }
  int RowOf(const std::string& number) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Trim(g().TextMatrix(r, Sheet::QuotaNo)) == number) return r;
    ADD_FAILURE() << "no row " << number;
    return 1;
  }
  // Runs `user` on the dialog once its window is up; message boxes are
  // answered 是 or 确定 (closed otherwise) and kept in `messages`.
  void WithDialog(const std::function<void(frmdetz&, FormView&)>& user, QAction* opener) {
    dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK});
    dialogs.ForgetSeen();
    dialogs.Modal<frmdetz>("frmdetz", [&](frmdetz& d, FormView& v) {
      user(d, v);
      // The dialog goes with its opening: touch it no more once it closed.
      if (host.ModalForm() == &d && d.IsShown()) d.Command2_Click();
    });
    opener->trigger();
    dialogs.Verify();
    messages = dialogs.Messages();
  }

  std::vector<std::string> messages;
};

TEST_F(AdjustmentInWindow, AnAdjustedRowIsPricedByF5AtTheDialogsUnitPrice) {
  FormView& view = Open("示例预算.qel");
  const int r = RowOf("40102");
  g().SetRowCol(r, Sheet::Name);
  // The example row carries an adjustment of its own: cleared first.
  WithDialog(
      [&](frmdetz& d, FormView& v) {
        EXPECT_TRUE(d.SSTab1.TabVisible(2)) << "the row's concrete shows on the mix tab";
        Press(v, d.Command15);
      },
      view.ActionOf(main().cddetz));
  EXPECT_EQ(messages, std::vector<std::string>{"要清空所有的调整数据，确定吗？"});
  EXPECT_EQ(g().TextMatrix(r, Sheet::AdjustState), "");
  EXPECT_EQ(g().TextMatrix(r, Sheet::QuotaData), "");
  messages.clear();

  double shown = 0;
  WithDialog(
      [&](frmdetz& d, FormView& v) {
        EXPECT_EQ(d.Text1.Text(), "40102");
        EXPECT_EQ(d.FromLibrary, 1);
        ClickTab(v, d.SSTab1, 0);
        TypeInto(v, d.Text2, "40161");
        TypeInto(v, d.Text3, "1");
        ClickTab(v, d.SSTab1, 1);
        TypeInto(v, d.Text9, "1.1");
        EXPECT_EQ(d.Text9.Text(), "1.1");
        ClickTab(v, d.SSTab1, 2);
        Choose(v, d.Combo2, "301,");
        Choose(v, d.Combo3, "703,");
        EXPECT_EQ(d.VSFlexGrid2->TextMatrix(1, 3), "703");
        ClickTab(v, d.SSTab1, 6);
        Press(v, d.Command7);
        const std::string text = d.Text22.Text();
        const auto at = text.rfind("M、调整后单价    (元)＝");
        ASSERT_NE(at, std::string::npos) << text;
        shown = vb::Val(text.substr(at + std::string("M、调整后单价    (元)＝").size()));
        EXPECT_GT(shown, 0);
        Press(v, d.Command1);
      },
      view.ActionOf(main().cddetz));
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(g().TextMatrix(r, Sheet::AdjustState), "4");
  EXPECT_NE(g().TextMatrix(r, Sheet::AdjustNote).find("工×1.1"), std::string::npos);
  EXPECT_NE(g().TextMatrix(r, Sheet::Combination).find("19998,301,107,703,107"), std::string::npos);
  EXPECT_EQ(g().TextMatrix(r, Sheet::Name), "  现浇混凝土 渠道衬砌 厚10cm以内 ~C25");
  EXPECT_NE(g().TextMatrix(r, Sheet::QuotaData).find("703,107"), std::string::npos);
  EXPECT_EQ(app->pub.ProjectModified, 1);

  // F5 from its menu entry; it prices the mix and the machines that the
  // adjustment brought in.
  dialogs.OtherMessages({ui::MsgAnswer::Yes});
  view.ActionOf(main().gcjs)->trigger();
  QApplication::processEvents();

  // Opened again, the dialog shows the stored adjustment and prices it as F5 did.
  double again = 0;
  WithDialog(
      [&](frmdetz& d, FormView& v) {
        EXPECT_EQ(d.Text9.Text(), "1.1");
        EXPECT_EQ(d.Text2.Text(), "40161");
        EXPECT_EQ(d.VSFlexGrid2->TextMatrix(1, 3), "703");
        ClickTab(v, d.SSTab1, 6);
        Press(v, d.Command7);
        const std::string text = d.Text22.Text();
        const auto at = text.rfind("M、调整后单价    (元)＝");
        ASSERT_NE(at, std::string::npos) << text;
        again = vb::Val(text.substr(at + std::string("M、调整后单价    (元)＝").size()));
        Press(v, d.Command2);
      },
      view.ActionOf(main().cddetz));
  EXPECT_GT(again, shown) << "the new mix and machines carry their prices now";
  EXPECT_DOUBLE_EQ(vb::Val(g().TextMatrix(r, Sheet::UnitPrice)), again);
}

// The picture button beside 查 shows the list of every labour and material
// over the quantity grid and hides it again; a click on the quantity grid
// hides it as well.
TEST_F(AdjustmentInWindow, ThePictureButtonShowsAndHidesTheListOfAllResources) {
  FormView& view = Open("示例预算.qel");
  g().SetRowCol(RowOf("40102"), Sheet::Name);
  WithDialog(
      [&](frmdetz& d, FormView& v) {
        ClickTab(v, d.SSTab1, 1);
        auto* button = qobject_cast<QAbstractButton*>(v.WidgetOf(d.Command21));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull());
        EXPECT_EQ(S(button->toolTip()), "显示全部人工材料");
        // In the tab's column of buttons, clear of every other control there.
        for (const ui::Control* other : std::initializer_list<const ui::Control*>{
                 &d.Command5, &d.Command4, &d.Command16, &d.Command17, &d.Command18, &d.Combo1,
                 &d.Command20, &d.Command6, &d.Frame7, &d.Frame8}) {
          QWidget* w = v.WidgetOf(*other);
          ASSERT_NE(w, nullptr);
          EXPECT_FALSE(button->geometry().intersects(w->geometry())) << other->Name();
        }
        EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry()));

        GridView* quantities = v.GridOf(d.VSFlexGrid1);
        ASSERT_NE(quantities, nullptr);
        QWidget* list = v.WidgetOf(d.VSFlexGrid6);
        ASSERT_NE(list, nullptr);
        const struct Step {
          const char* what;
          bool onButton;  // else a click on the quantity grid
          bool shown;
        } steps[] = {{"first click", true, true},
                     {"second click", true, false},
                     {"third click", true, true},
                     {"a click on the quantity grid", false, false}};
        for (const Step& s : steps) {
          SCOPED_TRACE(s.what);
          if (s.onButton) {
            Press(v, d.Command21);
          } else {
            GridModel* m = quantities->gridModel();
            const QModelIndex idx = m->index(m->TableRow(1), m->TableCol(1));
            QTest::mouseClick(quantities->viewport(), Qt::LeftButton, {},
                              quantities->visualRect(idx).center());
          }
          EXPECT_EQ(d.VSFlexGrid6.Visible(), s.shown);
          EXPECT_EQ(list->isVisible(), s.shown);
        }
      },
      view.ActionOf(main().cddetz));
}

}  // namespace
}  // namespace gui
