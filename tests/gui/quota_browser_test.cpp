// The quota browser in the real window: quotas picked by double clicks and
// by the keyword search go into the example budget, and F5 costs them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <string>
#include <vector>

#include <QTabBar>
#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/grid_view.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "quota/frmbcde.h"
#include "quota/frmgcxm.h"

namespace gui {
namespace {

namespace Sheet = MainSheet;

// Typed text as the keyboard (or the input method for Chinese) delivers it:
// one key event per character carrying that character.
void TypeText(QWidget* w, const char* utf8) {
  for (QChar ch : QString::fromUtf8(utf8)) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
  }
}

class QuotaBrowserInWindow : public MainWindowFixture {
 protected:
  void OpenBudget() {
    view_ = &Open("示例预算.qel");
    sheet_ = view_->GridOf(main().VSFlexGrid1);
    ASSERT_NE(sheet_, nullptr);
  }
  ui::Grid& g() { return app->MainSheet(); }
  int FirstSection() {
    for (int r = 1; r + 1 < g().Rows(); ++r)
      if (!g().TextMatrix(r, Sheet::ItemNo).empty() &&
          vb::Val(g().TextMatrix(r, Sheet::RowId)) > 97 && Sheet::IsQuotaRow(g(), r + 1))
        return r;
    ADD_FAILURE() << "no section with quotas";
    return 1;
  }
  // A user's section row without quotas under it, not priced as a whole.
  int FirstEmptySection() {
    for (int r = 1; r + 1 < g().Rows(); ++r)
      if (!g().TextMatrix(r, Sheet::ItemNo).empty() &&
          vb::Val(g().TextMatrix(r, Sheet::RowId)) > 97 && !Sheet::IsQuotaRow(g(), r + 1) &&
          vb::Trim(g().TextMatrix(r, Sheet::AdjustState)) != "DJ")
        return r;
    ADD_FAILURE() << "no section without quotas";
    return 1;
  }
  // Runs `user` on the browser once its window is up; closes message boxes
  // meanwhile, and the browser itself should the user leave it open.
  void WithBrowser(const std::function<void(frmgcxm&, FormView&)>& user, QAction* opener) {
    dialogs.OtherMessages({});
    dialogs.Modal<frmgcxm>("frmgcxm", [&](frmgcxm& b, FormView& v) {
      user(b, v);
      if (b.IsShown()) b.Command3_Click();
    });
    opener->trigger();
    dialogs.Verify();
  }
  void DoubleClick(FormView& v, const ui::ListBox& list, int i) {
    auto* w = qobject_cast<QListWidget*>(v.WidgetOf(list));
    ASSERT_NE(w, nullptr);
    ASSERT_LT(i, w->count());
    const QPoint at = w->visualItemRect(w->item(i)).center();
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, at);
  }
  void Press(FormView& v, const ui::CommandButton& button) {
    auto* w = qobject_cast<QAbstractButton*>(v.WidgetOf(button));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << S(w->text());
    QTest::mouseClick(w, Qt::LeftButton);
  }
  // F5 from its menu entry; resources without a budget price are costed at
  // 0 when the user goes on (是).
  void Calculate() {
    dialogs.OtherMessages({ui::MsgAnswer::Yes});
    view_->ActionOf(main().gcjs)->trigger();
    QApplication::processEvents();
  }
  // The message boxes that came, but for the questions answered 是.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const DialogRequest& r : dialogs.Seen())
      if (r.kind == DialogRequest::Kind::Message && r.buttons != ui::MsgButtons::YesNo &&
          r.buttons != ui::MsgButtons::YesNoCancel)
        out.push_back(r.text);
    return out;
  }
  void Costed(int row) {
    EXPECT_GT(vb::Val(g().TextMatrix(row, Sheet::Amount)), 0) << "row " << row;
  }

  FormView* view_ = nullptr;
  GridView* sheet_ = nullptr;
};

TEST_F(QuotaBrowserInWindow, TwoQuotasPickedAndConfirmedAreCostedByF5) {
  OpenBudget();
  const int section = FirstSection();
  g().SetRowCol(section, Sheet::Name);
  std::vector<std::string> picked;
  WithBrowser(
      [&](frmgcxm& b, FormView& v) {
        EXPECT_EQ(b.Caption().substr(0, std::string("定额编号名称  ").size()), "定额编号名称  ");
        auto* ok = qobject_cast<QAbstractButton*>(v.WidgetOf(b.Command1));
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isEnabled());
        for (int i : {0, 1}) {
          DoubleClick(v, b.List2, i);
          picked.push_back(vb::Left(b.List2.List(i), 5));
        }
        EXPECT_EQ(b.List3.ListCount(), 2);
        // The click showed the composition of the last quota.
        EXPECT_TRUE(b.Frame7.Visible());
        EXPECT_GT(b.VSFlexGrid1.grid.Rows(), 1);
        Press(v, b.Command1);
      },
      view_->ActionOf(main().cdtjxm));
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(g().TextMatrix(section + 1, Sheet::QuotaNo), picked[0]);
  EXPECT_EQ(g().TextMatrix(section + 2, Sheet::QuotaNo), picked[1]);
  EXPECT_EQ(g().Row(), section + 2);
  for (int r : {section + 1, section + 2}) g().SetTextMatrix(r, Sheet::Quantity, "10");
  Calculate();
  Costed(section + 1);
  Costed(section + 2);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(QuotaBrowserInWindow, ASupplementaryQuotaFoundByTheSearchIsInsertedAndCosted) {
  OpenBudget();
  const int section = FirstSection();
  g().SetRowCol(section, Sheet::Name);
  WithBrowser(
      [&](frmgcxm& b, FormView& v) {
        auto* library = qobject_cast<QComboBox*>(v.WidgetOf(b.Combo1));
        ASSERT_NE(library, nullptr);
        library->setCurrentIndex(1);
        emit library->activated(1);
        EXPECT_EQ(b.Combo1.Text(), "补充定额");
        auto* words = qobject_cast<QLineEdit*>(v.WidgetOf(b.Text3));
        ASSERT_NE(words, nullptr);
        words->clear();
        TypeText(words, "路面 修补");
        Press(v, b.Command4);
        ASSERT_EQ(b.List2.ListCount(), 1);
        EXPECT_EQ(vb::Left(b.List2.List(0), 6), "150001");
        DoubleClick(v, b.List2, 0);
        Press(v, b.Command1);
      },
      view_->ActionOf(main().cdtjxm));
  EXPECT_EQ(g().TextMatrix(section + 1, Sheet::QuotaNo), "150001");
  EXPECT_EQ(g().TextMatrix(section + 1, Sheet::QuotaSource), "补充");
  g().SetTextMatrix(section + 1, Sheet::Quantity, "10");
  Calculate();
  Costed(section + 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(QuotaBrowserInWindow, BrowsingKeepsOkDisabledAndEscapeLeaves) {
  OpenBudget();
  WithBrowser(
      [&](frmgcxm& b, FormView& v) {
        EXPECT_EQ(b.Caption(), "定额编号名称  浏览");
        DoubleClick(v, b.List2, 0);
        EXPECT_EQ(b.List3.ListCount(), 0);
        auto* ok = qobject_cast<QAbstractButton*>(v.WidgetOf(b.Command1));
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(qobject_cast<QAbstractButton*>(v.WidgetOf(b.Command2))->isVisible());
        QTest::keyClick(v.WidgetOf(b.List2), Qt::Key_Escape);
        EXPECT_FALSE(b.IsShown());
      },
      view_->ActionOf(main().dell));
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// A quota made in the supplementary editor is found by the browser's search,
// inserted and costed: everything through the windows' widgets.
TEST_F(QuotaBrowserInWindow, AQuotaMadeInTheEditorIsFoundInsertedAndCosted) {
  OpenBudget();
  dialogs.OtherMessages({});
  dialogs.Modal<frmbcde>("frmbcde", [&](frmbcde& e, FormView& view) {
    FormView* v = &view;
    auto* tabs = v->WidgetOf(e.SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(e.SSTab1.Tab(), 2);
    auto type = [&](const ui::Control& c, const char* text) {
      QWidget* w = v->WidgetOf(c);
      auto* edit = qobject_cast<QLineEdit*>(w);
      if (!edit) edit = w->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr) << c.Name();
      edit->setFocus();
      TypeText(edit, text);
    };
    type(e.Text7, "演示补充定额");
    type(e.Text8, "100009");
    type(e.Combo3, "100,m3");
    GridView* parts = v->GridOf(e.VSFlexGrid7);
    ASSERT_NE(parts, nullptr);
    auto cell = [&](int r, int c, const char* text) {
      GridModel* m = parts->gridModel();
      const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
      QTest::mouseClick(parts->viewport(), Qt::LeftButton, {}, parts->visualRect(idx).center());
      for (QChar ch : QString::fromUtf8(text)) {
        QWidget* target = parts->Editor()->isVisible() ? static_cast<QWidget*>(parts->Editor())
                                                       : static_cast<QWidget*>(parts);
        QTest::keyClicks(target, QString(ch));
      }
      QTest::keyClick(parts->Editor()->isVisible() ? static_cast<QWidget*>(parts->Editor())
                                                   : static_cast<QWidget*>(parts),
                      Qt::Key_Return);
    };
    cell(1, 1, "1");
    cell(1, 3, "12");
    EXPECT_EQ(e.VSFlexGrid7->TextMatrix(1, 0), app->pub.ResourceName[1]);
    Press(*v, e.Command1);
    Press(*v, e.Command2);
  });
  view_->ActionOf(main().pcde)->trigger();
  dialogs.Verify();
  std::vector<std::string> lines;
  ASSERT_TRUE(textfile::ReadFile(home / "sysdata" / "bchde" / "bcdesj.dpp", lines));
  EXPECT_EQ(lines.back(), "100009,1,12,-1");

  const int section = FirstSection();
  g().SetRowCol(section, Sheet::Name);
  WithBrowser(
      [&](frmgcxm& b, FormView& v) {
        auto* library = qobject_cast<QComboBox*>(v.WidgetOf(b.Combo1));
        ASSERT_NE(library, nullptr);
        library->setCurrentIndex(1);
        emit library->activated(1);
        auto* words = qobject_cast<QLineEdit*>(v.WidgetOf(b.Text3));
        ASSERT_NE(words, nullptr);
        words->clear();
        TypeText(words, "演示补充");
        QTest::keyClick(words, Qt::Key_Return);
        ASSERT_EQ(b.List2.ListCount(), 1);
        DoubleClick(v, b.List2, 0);
        Press(v, b.Command1);
      },
      view_->ActionOf(main().cdtjxm));
  EXPECT_EQ(g().TextMatrix(section + 1, Sheet::QuotaNo), "100009");
  g().SetTextMatrix(section + 1, Sheet::Quantity, "10");
  Calculate();
  Costed(section + 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// With the project tree shown, each quota added gets its node with the quota
// pictures: under a selected section without quotas as its child, after a selected
// quota as its next sibling. Scrolling to a node under a collapsed section
// expands the section, and the tree is rebuilt once Qt is done with it.
TEST_F(QuotaBrowserInWindow, QuotasAddedInTheTreeGetTheQuotaPictures) {
  OpenBudget();
  const int section = FirstSection();
  const std::string emptyKey =
      vb::CStr(vb::Val(g().TextMatrix(FirstEmptySection(), Sheet::RowId))) + "_";
  const std::string quotaKey = vb::CStr(vb::Val(g().TextMatrix(section + 1, Sheet::RowId))) + "_";
  main().cdszbghh.Click();
  QApplication::processEvents();
  ui::TreeView& t = main().TreeView4;
  ASSERT_TRUE(t.Visible());
  struct Case {
    const char* what;
    std::string selected;
    bool child;  // the new node is the selected node's child, else its next sibling
  } cases[] = {{"a section node without quotas selected", emptyKey, true},
               {"a quota node selected", quotaKey, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Node& selected = t.Nodes(c.selected);
    // The person clicks the node.
    auto* tree = qobject_cast<QTreeWidget*>(view_->WidgetOf(t));
    ASSERT_NE(tree, nullptr);
    auto itemOf = [&](const ui::Node* n) -> QTreeWidgetItem* {
      for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toULongLong() == reinterpret_cast<quintptr>(n)) return *it;
      return nullptr;
    };
    ASSERT_NE(itemOf(&selected), nullptr);
    tree->scrollToItem(itemOf(&selected));
    QApplication::processEvents();
    for (ui::Node* p = selected.Parent(); p; p = p->Parent()) EXPECT_TRUE(p->Expanded());
    QTreeWidgetItem* item = itemOf(&selected);
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    ASSERT_EQ(t.SelectedItem(), &selected);
    const int count = t.Count();
    WithBrowser(
        [&](frmgcxm& b, FormView& v) {
          DoubleClick(v, b.List2, 0);
          Press(v, b.Command1);
        },
        view_->ActionOf(main().cdtjxm));
    ASSERT_EQ(t.Count(), count + 1);
    const std::string key = vb::CStr(vb::Val(g().TextMatrix(g().Row(), Sheet::RowId))) + "_";
    ui::Node* added = t.FindNode(key);
    ASSERT_NE(added, nullptr) << key;
    EXPECT_EQ(added->Image(), "13");
    EXPECT_EQ(added->SelectedImage(), "14");
    if (c.child) {
      EXPECT_EQ(added->Parent(), &selected);
      EXPECT_EQ(added->Parent()->ChildNodes().back(), added);
    } else {
      EXPECT_EQ(selected.Next(), added);
      EXPECT_EQ(t.SelectedItem(), added);
    }
    QApplication::processEvents();
    tree = qobject_cast<QTreeWidget*>(view_->WidgetOf(t));
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* shown = itemOf(added);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->icon(0).isNull());
  }
}

// A material typed into the supplementary editor's entry and not applied
// (生效) is asked about before another material in the list fills the entry
// or the window closes: 取消 keeps it, 否 lets it go, 是 applies it.
TEST_F(QuotaBrowserInWindow, TheSupplementaryEditorAsksBeforeAnEntryGoes) {
  OpenBudget();
  int free = 10;
  while (free < 1000 && app->pub.ResourceExists[free] != 0) ++free;
  ASSERT_LT(free, 1000);
  const std::string code = std::to_string(free);
  const char* const kAsked = "本补充材料已改变，是否生效？";
  dialogs.Modal<frmbcde>("frmbcde", [&](frmbcde& e, FormView& v) {
    GridView* list = v.GridOf(e.VSFlexGrid1);
    ASSERT_NE(list, nullptr);
    auto pick = [&](int row) {
      GridModel* m = list->gridModel();
      const QModelIndex idx = m->index(m->TableRow(row), m->TableCol(0));
      list->scrollTo(idx);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(idx).center());
      QApplication::processEvents();
    };
    auto* codeBox = qobject_cast<QLineEdit*>(v.WidgetOf(e.Text2));
    ASSERT_NE(codeBox, nullptr);
    auto typeCode = [&] {
      codeBox->setFocus();
      codeBox->selectAll();
      QTest::keyClicks(codeBox, QString::fromStdString(code));
      QApplication::processEvents();
    };
    pick(1);
    const std::string first = e.Text1.Text();
    EXPECT_FALSE(e.EntryEdited(0));
    typeCode();
    ASSERT_EQ(e.Text2.Text(), code);
    ASSERT_TRUE(e.EntryEdited(0));
    dialogs.Message(kAsked, ui::MsgAnswer::Cancel);
    pick(2);
    dialogs.Verify();
    EXPECT_EQ(e.Text2.Text(), code);
    EXPECT_EQ(e.Text1.Text(), first);
    dialogs.Message(kAsked, ui::MsgAnswer::No);
    pick(2);
    dialogs.Verify();
    EXPECT_EQ(e.Text1.Text(), e.VSFlexGrid1->TextMatrix(2, 0));
    EXPECT_FALSE(e.EntryEdited(0));
    typeCode();
    dialogs.Message(kAsked, ui::MsgAnswer::Yes);
    Press(v, e.Command2);
    QApplication::processEvents();
    dialogs.Verify();
    EXPECT_FALSE(e.IsLoaded());
  });
  view_->ActionOf(main().pcde)->trigger();
  QApplication::processEvents();
  dialogs.Verify();
  EXPECT_NE(app->pub.ResourceExists[free], 0);
  EXPECT_EQ(app->pub.ResourceKindMark[free], -1);
}

}  // namespace
}  // namespace gui
