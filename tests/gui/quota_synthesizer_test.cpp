// 定额合成器 in the real window, opened as quota insertion opens it: 40101
// with mix 703, mixing 40160, transport 40166 and 仓面狭窄 becomes three rows;
// the main row's quantity reaches the others through their formulas, F5
// costs them and 定额调整 shows the synthesized adjustment.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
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
#include "quota/frmdezntz.h"
#include "quota/synthesizer_handoff.h"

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
  ASSERT_TRUE(combo->isVisible());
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

QTabBar* TabBar(FormView& v, const ui::TabStrip& tabs) {
  return v.WidgetOf(tabs)->findChild<QTabBar*>();
}

void ClickTab(FormView& v, const ui::TabStrip& tabs, int i) {
  QTabBar* bar = TabBar(v, tabs);
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
}

class SynthesizerInWindow : public MainWindowFixture {
 protected:
  ui::Grid& g() { return app->MainSheet(); }
  int RowOf(const std::string& number) {
    for (int r = 1; r < g().Rows(); ++r)
      if (vb::Trim(g().TextMatrix(r, Sheet::QuotaNo)) == number) return r;
    ADD_FAILURE() << "no row " << number;
    return 1;
  }
  // Runs `user` on the modal form F once its window is up, started by
  // `open`; message boxes are kept and answered.
  // `name`: the form's name; message boxes are answered 是 or 确定 (closed
  // otherwise) and kept in `messages`.
  template <class F>
  void With(const char* name, const std::function<void(F&, FormView&)>& user,
            const std::function<void()>& open, const std::function<void(F&)>& close) {
    dialogs.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK});
    dialogs.ForgetSeen();
    dialogs.Modal<F>(name, [&](F& d, FormView& v) {
      user(d, v);
      if (host.ModalForm() == &d && d.IsShown()) close(d);
    });
    open();
    dialogs.Verify();
    for (const std::string& m : dialogs.Messages()) messages.push_back(m);
  }
  bool Synthesize(const std::function<void(frmdezntz&, FormView&)>& user,
                  const std::string& line = "40101,现浇混凝土 基础,100,m3") {
    bool listed = false;
    With<frmdezntz>(
        "frmdezntz", user, [&] { listed = quota::HandToSynthesizer(*app, line, 9000); },
        [](frmdezntz& d) { d.Command3_Click(); });
    return listed;
  }
  std::vector<std::string> messages;
};

TEST_F(SynthesizerInWindow, ThreeRowsFollowTheMainQuantityAndAreCosted) {
  FormView& view = Open("示例预算.qel");
  const int anchor = RowOf("40102");
  g().SetRowCol(anchor, Sheet::Name);
  const int rowsBefore = g().Rows();

  const bool listed = Synthesize([&](frmdezntz& d, FormView& v) {
    EXPECT_EQ(d.Text1.Text(), "40101");
    EXPECT_EQ(d.Text2.Text(), "现浇混凝土 基础");
    EXPECT_EQ(d.Text3.Text(), "100");
    EXPECT_EQ(d.SSTab1.Tab(), 3) << "the quota has options";
    EXPECT_EQ(vb::Val(d.Combo8.Text()), 4);
    ClickTab(v, d.SSTab1, 0);
    TypeInto(v, d.Text5, "50");
    ClickTab(v, d.SSTab1, 1);
    EXPECT_TRUE(d.Command1.Visible());
    Choose(v, d.Combo2, "703,");
    Choose(v, d.Combo3(0), "40160,");
    Choose(v, d.Combo3(1), "40166,");
    ClickTab(v, d.SSTab1, 3);
    auto* list = qobject_cast<QListWidget*>(v.WidgetOf(d.List1));
    if (!list) list = v.WidgetOf(d.List1)->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_FALSE(d.List1.Selected(0)) << "one option at a time";
    EXPECT_TRUE(d.List1.Selected(1));
    // A double click on the tab strip shows the synthesis.
    QTabBar* bar = TabBar(v, d.SSTab1);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QApplication::processEvents();
    std::map<std::string, std::string> results;
    for (const auto& r : d.GridRows()) results[r.code] = r.result;
    EXPECT_EQ(results["703"], "104");
    EXPECT_EQ(results["301"], "0");
    EXPECT_EQ(results["1"], "7.92");
    Press(v, d.Command2);
  });
  ASSERT_TRUE(listed);
  EXPECT_EQ(messages, std::vector<std::string>{});
  ASSERT_EQ(g().Rows(), rowsBefore + 3);
  const int top = anchor + 1;
  EXPECT_EQ(g().TextMatrix(top, Sheet::QuotaNo), "40101");
  EXPECT_EQ(g().TextMatrix(top + 1, Sheet::QuotaNo), "40160");
  EXPECT_EQ(g().TextMatrix(top + 2, Sheet::QuotaNo), "40166");
  EXPECT_EQ(g().Row(), top + 2) << "the last row inserted is current";
  EXPECT_EQ(g().TextMatrix(top, Sheet::AdjustState), "2");
  EXPECT_EQ(g().TextMatrix(top, Sheet::AdjustNote), "量[276:104→0.000 277:104→0.000],配[砼→C25],工×1.2,机×1.2");
  EXPECT_NE(g().TextMatrix(top, Sheet::Name).find("~C25"), std::string::npos);
  EXPECT_EQ(g().TextMatrix(top, Sheet::Quantity), "50");
  EXPECT_EQ(g().TextMatrix(top + 1, Sheet::Quantity), "52");
  const std::string id = g().TextMatrix(top, Sheet::RowId);
  EXPECT_EQ(g().TextMatrix(top + 1, Sheet::QuantityFormula), "104*[" + id + ",6]/100: 2位");
  EXPECT_EQ(g().TextMatrix(top + 2, Sheet::QuantityFormula), "104*[" + id + ",6]/100: 2位");
  for (int r = top; r <= top + 2; ++r)
    EXPECT_EQ(g().TextMatrix(r, Sheet::SerialNo), std::to_string(r)) << "renumbered";
  EXPECT_EQ(app->pub.ProjectModified, 1);
  EXPECT_EQ(app->pub.SynthesizerRequest[12].substr(0, 4), "703,");

  // A new quantity typed into the top row reaches the other two.
  GridView* sheet = view.GridOf(main().VSFlexGrid1);
  ASSERT_NE(sheet, nullptr);
  view.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
  GridModel* m = sheet->gridModel();
  const QModelIndex cell = m->index(m->TableRow(top), m->TableCol(Sheet::Quantity));
  sheet->scrollTo(cell);
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, sheet->visualRect(cell).center());
  ASSERT_EQ(g().Row(), top);
  ASSERT_EQ(g().Col(), Sheet::Quantity);
  // Keys go where the person's keys go: the editor once it is open.
  for (QChar ch : QStringLiteral("80")) {
    QWidget* target = sheet->Editor()->isVisible() ? static_cast<QWidget*>(sheet->Editor()) : sheet;
    QTest::keyClicks(target, QString(ch));
  }
  QTest::keyClick(sheet->Editor(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(g().TextMatrix(top, Sheet::Quantity), "80");
  EXPECT_EQ(vb::Val(g().TextMatrix(top + 1, Sheet::Quantity)), 83.2);
  EXPECT_EQ(vb::Val(g().TextMatrix(top + 2, Sheet::Quantity)), 83.2);

  // F5 from its menu entry costs the three rows.
  dialogs.OtherMessages({ui::MsgAnswer::Yes});
  view.ActionOf(main().gcjs)->trigger();
  QApplication::processEvents();
  for (int r = top; r <= top + 2; ++r)
    EXPECT_GT(vb::Val(g().TextMatrix(r, Sheet::UnitPrice)), 0) << g().TextMatrix(r, Sheet::QuotaNo);

  // 定额调整 on the synthesized row shows its adjustment.
  g().SetRowCol(top, Sheet::Name);
  messages.clear();
  With<frmdetz>(
      "frmdetz",
      [&](frmdetz& d, FormView&) {
        EXPECT_EQ(d.Text9.Text(), "1.2");
        EXPECT_EQ(d.Text11.Text(), "1.2");
        EXPECT_EQ(d.VSFlexGrid2->TextMatrix(1, 0), "301");
        EXPECT_EQ(d.VSFlexGrid2->TextMatrix(1, 3), "703");
      },
      [&] { view.ActionOf(main().cddetz)->trigger(); }, [](frmdetz& d) { d.Command2_Click(); });
  EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(SynthesizerInWindow, RefusalsLeaveTheSheetAndTheDialogOpen) {
  Open("示例预算.qel");
  const int anchor = RowOf("40102");
  g().SetRowCol(anchor, Sheet::Name);
  const int rowsBefore = g().Rows();
  bool stillOpen = false;
  Synthesize([&](frmdezntz& d, FormView& v) {
    ClickTab(v, d.SSTab1, 0);
    d.Combo8.SetText("36  其他");
    Press(v, d.Command2);
    stillOpen = d.IsShown();
    // A typed mixing quota the library lacks stops 确定 as well.
    d.Combo8.SetText("");
    d.Combo3(0).SetText("40199,不存在");
    Press(v, d.Command2);
    stillOpen = stillOpen && d.IsShown();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(g().Rows(), rowsBefore);
  EXPECT_EQ(messages, (std::vector<std::string>{"费率号应在0～35之间，请重新选择。",
                                                "没有该定额号，请确定有定额后再试试。",
                                                "没有此定额号40199的编号，请检查后重新输入！"}));
  EXPECT_EQ(app->pub.ProjectModified, 0);
}

TEST_F(SynthesizerInWindow, EscLeavesAndEnterConfirms) {
  Open("示例预算.qel");
  const int anchor = RowOf("40102");
  g().SetRowCol(anchor, Sheet::Name);
  const int rowsBefore = g().Rows();
  bool closed = false;
  Synthesize([&](frmdezntz& d, FormView& v) {
    d.Check1.SetValue(1);
    QTest::keyClick(v.window(), Qt::Key_Escape);
    QApplication::processEvents();
    closed = !d.IsShown();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(g().Rows(), rowsBefore);
  EXPECT_EQ(app->pub.SynthesizerCombine, 0);

  Synthesize([&](frmdezntz& d, FormView& v) {
    ClickTab(v, d.SSTab1, 0);
    TypeInto(v, d.Text5, "20");
    auto* edit = qobject_cast<QLineEdit*>(v.WidgetOf(d.Text5));
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  });
  EXPECT_EQ(g().Rows(), rowsBefore + 1);
  EXPECT_EQ(g().TextMatrix(anchor + 1, Sheet::QuotaNo), "40101");
  EXPECT_EQ(g().TextMatrix(anchor + 1, Sheet::Quantity), "20");
  EXPECT_EQ(g().TextMatrix(anchor + 1, Sheet::AdjustState), "");
}

TEST_F(SynthesizerInWindow, OptionsFirstAndAlternatives) {
  Open("示例预算.qel");
  g().SetRowCol(RowOf("40102"), Sheet::Name);
  // The options come first in this quota's line.
  EXPECT_TRUE(Synthesize(
      [&](frmdezntz& d, FormView&) {
        EXPECT_EQ(d.List1.ListCount(), 2);
        EXPECT_TRUE(d.Combo1.Visible());
        EXPECT_EQ(d.Combo1.Text().substr(0, 4), "173,");
        EXPECT_EQ(app->pub.SynthesizerRequest[3], "代号,173");
      },
      "40205,预制混凝土路缘石安装,100,m"));
  // An alternative machine given in brackets.
  EXPECT_TRUE(Synthesize(
      [&](frmdezntz& d, FormView& v) {
        ClickTab(v, d.SSTab1, 1);
        Choose(v, d.Combo7, "4002,");
        d.Subzhtz();
        std::map<std::string, std::string> results;
        for (const auto& r : d.GridRows()) results[r.code] = r.result;
        EXPECT_EQ(results["4001"], "0");
        EXPECT_EQ(results["4002"], "2.1");
      },
      "40204,预制混凝土构件安装 单件0.5t以内,100,m3"));
  // A quota without an option line is not taken.
  EXPECT_FALSE(quota::HandToSynthesizer(*app, "40160,搅拌机拌制混凝土 0.4m3,100,m3", 0));
}

}  // namespace
}  // namespace gui
