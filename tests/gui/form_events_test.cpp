// The person's mouse and keys on each kind of control reach the control's
// events once, with the button, the shift keys, the position in twips within
// the control and the key codes the handlers take.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gui/convert.h"
#include "gui/form_view.h"
#include "platform/scripted_host.h"

namespace gui {
namespace {

namespace fs = std::filesystem;

// One control of every kind that the person can point at or type into.
class EveryKind : public ui::Form {
 public:
  explicit EveryKind(const fs::path& folder) : ui::Form("frmEvery") {
    Move(0, 0, 12000, 9000);
    Label1.Move(120, 120, 1500, 300);
    Label1.SetCaption("标签");
    Text1.Move(1800, 120, 2000, 330);
    Text2.SetMultiLine(true);
    Text2.Move(4000, 120, 2000, 900);
    Command1.Move(6200, 120, 1200, 400);
    Command1.SetCaption("确定");
    Check1.Move(7600, 120, 1500, 300);
    Check1.SetCaption("勾选");
    Option1.Move(9200, 120, 1500, 300);
    Option1.SetCaption("选项");
    Combo1.Move(120, 600, 1500, 330);
    Combo1.AddItem("甲");
    List1.Move(120, 1100, 1500, 900);
    List1.AddItem("一");
    List1.AddItem("二");
    Frame1.Move(1800, 1100, 3000, 1500);
    Frame1.SetCaption("框");
    Label2.Move(300, 400, 1200, 300);
    Label2.SetCaption("框内");
    Text3.Move(300, 900, 1500, 330);
    Picture1.Move(5000, 1100, 900, 900);
    Image1.Move(6100, 1100, 900, 900);
    Tree1.Move(7200, 1100, 2500, 1500);
    Tree1.Add("n1", "节点一");
    Tree1.Add("n1", ui::Relation::Child, "n2", "节点二");
    Progress1.Move(120, 2800, 3000, 300);
    UpDown1.Move(3300, 2800, 1200, 330);
    UpDown1.SetRange(0, 10);
    Toolbar1.Move(120, 3300, 6000, 420);
    Toolbar1.AddButton("go", "开始");
    Tab1.Move(120, 3900, 5000, 2000);
    Tab1.SetTabCaption(0, "第一页");
    Tab1.SetTabCaption(1, "第二页");
    File1.Move(5300, 3900, 2500, 1500);
    File1.SetPath(folder.string());
    Status1.Move(0, 7800, 9000, 400);
    Status1.AddPanel("p1", "状态");
  }
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::ListBox List1{*this, "List1"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::Label Label2{Frame1, "Label2"};
  ui::TextBox Text3{Frame1, "Text3"};
  ui::PictureBox Picture1{*this, "Picture1"};
  ui::Image Image1{*this, "Image1"};
  ui::TreeView Tree1{*this, "Tree1"};
  ui::ProgressBar Progress1{*this, "Progress1"};
  ui::UpDown UpDown1{*this, "UpDown1"};
  ui::Toolbar Toolbar1{*this, "Toolbar1"};
  ui::TabStrip Tab1{*this, "Tab1", 2};
  ui::FileListBox File1{*this, "File1"};
  ui::StatusBar Status1{*this, "Status1"};
};

std::string Num(double v) {
  return std::to_string(static_cast<long>(v));
}

// Every event of a control, written down as "Name.Event(arguments)".
void Record(ui::Control& c, std::vector<std::string>& log) {
  const std::string n = c.Name();
  auto plain = [&log, n](const char* what) { return [&log, n, what] { log.push_back(n + what); }; };
  auto mouse = [&log, n](const char* what) {
    return [&log, n, what](int button, int shift, double x, double y) {
      log.push_back(n + what + "(" + std::to_string(button) + "," + std::to_string(shift) + "," +
                    Num(x) + "," + Num(y) + ")");
    };
  };
  auto key = [&log, n](const char* what) {
    return [&log, n, what](int& code, int shift) {
      log.push_back(n + what + "(" + std::to_string(code) + "," + std::to_string(shift) + ")");
    };
  };
  c.Click.connect(plain(".Click"));
  c.DblClick.connect(plain(".DblClick"));
  c.GotFocus.connect(plain(".GotFocus"));
  c.LostFocus.connect(plain(".LostFocus"));
  c.MouseDown.connect(mouse(".MouseDown"));
  c.MouseMove.connect(mouse(".MouseMove"));
  c.MouseUp.connect(mouse(".MouseUp"));
  c.KeyDown.connect(key(".KeyDown"));
  c.KeyUp.connect(key(".KeyUp"));
  c.KeyPress.connect(
      [&log, n](int& ascii) { log.push_back(n + ".KeyPress(" + std::to_string(ascii) + ")"); });
  if (auto* t = dynamic_cast<ui::TextBox*>(&c)) t->Change.connect(plain(".Change"));
  if (auto* b = dynamic_cast<ui::ComboBox*>(&c)) b->Change.connect(plain(".Change"));
  if (auto* u = dynamic_cast<ui::UpDown*>(&c)) u->Change.connect(plain(".Change"));
  if (auto* t = dynamic_cast<ui::TreeView*>(&c)) {
    t->NodeClick.connect(
        [&log, n](ui::Node& node) { log.push_back(n + ".NodeClick(" + node.Key() + ")"); });
    t->Expand.connect(
        [&log, n](ui::Node& node) { log.push_back(n + ".Expand(" + node.Key() + ")"); });
    t->Collapse.connect(
        [&log, n](ui::Node& node) { log.push_back(n + ".Collapse(" + node.Key() + ")"); });
  }
  if (auto* b = dynamic_cast<ui::Toolbar*>(&c))
    b->ButtonClick.connect([&log, n](ui::ToolButton& button) {
      log.push_back(n + ".ButtonClick(" + button.Key() + ")");
    });
  if (auto* s = dynamic_cast<ui::StatusBar*>(&c)) {
    s->PanelClick.connect(
        [&log, n](ui::Panel& p) { log.push_back(n + ".PanelClick(" + p.Key() + ")"); });
    s->PanelDblClick.connect(
        [&log, n](ui::Panel& p) { log.push_back(n + ".PanelDblClick(" + p.Key() + ")"); });
  }
}

class FormEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        fs::temp_directory_path() / ("qelmo_form_events_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    std::ofstream(folder / "示例.qel") << "x";
    form = std::make_unique<EveryKind>(folder);
    host.Load(*form);
    view = std::make_unique<FormView>(*form);
    form->MarkShown(true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    for (ui::Control* c : form->Controls()) Record(*c, log);
    Record(*form, log);
  }
  void TearDown() override {
    view.reset();
    form.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  QWidget* W(ui::Control& c) { return view->WidgetOf(c); }
  template <class T>
  T* Part(ui::Control& c) {
    return W(c)->findChild<T*>();
  }
  QWidget* Viewport(ui::Control& c) { return static_cast<QAbstractScrollArea*>(W(c))->viewport(); }
  // "x,y": a point of `on` in twips within the control's own widget.
  std::string At(ui::Control& c, QWidget* on, QPoint p) {
    QWidget* base = &c == form.get() ? view->client() : W(c);
    const QPoint q = on == base ? p : on->mapTo(base, p);
    return std::to_string(ToTwips(q.x())) + "," + std::to_string(ToTwips(q.y()));
  }
  // Events other than the focus moves, which depend on the window being active.
  std::vector<std::string> Taken() {
    std::vector<std::string> out;
    for (const std::string& s : log)
      if (s.find("Focus") == std::string::npos) out.push_back(s);
    log.clear();
    return out;
  }

  fs::path folder;
  ui::ScriptedHost host;
  std::unique_ptr<EveryKind> form;
  std::unique_ptr<FormView> view;
  std::vector<std::string> log;
};

// A double click as the person makes it: press, release, the second press
// that is the double click, release.
void DoubleClick(QWidget* w, QPoint p) {
  QTest::mousePress(w, Qt::LeftButton, {}, p);
  QTest::mouseRelease(w, Qt::LeftButton, {}, p);
  QTest::mouseDClick(w, Qt::LeftButton, {}, p);
  QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

TEST_F(FormEvents, MouseOnEveryKindRaisesItsEventsOnceWithButtonShiftAndTwips) {
  EveryKind& f = *form;
  QTreeWidget* tree = static_cast<QTreeWidget*>(W(f.Tree1));
  QListWidget* list = static_cast<QListWidget*>(W(f.List1));
  QListWidget* files = static_cast<QListWidget*>(W(f.File1));
  QTabBar* tabs = Part<QTabBar>(f.Tab1);
  ASSERT_TRUE(tree && list && files && tabs);
  QWidget* page = W(f.Tab1.Page(0));
  QWidget* panel = W(f.Status1)->findChild<QLabel*>(QStringLiteral("panel"));
  auto* toolbar = static_cast<QToolBar*>(W(f.Toolbar1));
  QWidget* goButton = toolbar->widgetForAction(view->ActionOf(f.Toolbar1.Buttons("go")));
  ASSERT_TRUE(page && panel && goButton);
  const QPoint p(6, 4);

  // A press with Shift, a move with the button held, a release: the events of
  // the control under the mouse and of no container around it.
  struct Surface {
    const char* what;
    ui::Control* control;
    QWidget* widget;
    QPoint at;
    std::vector<std::string> afterRelease;  // what the click raises besides MouseUp
  } surfaces[] = {
      {"label", &f.Label1, W(f.Label1), p, {"Label1.Click"}},
      {"text box", &f.Text1, W(f.Text1), p, {"Text1.Click"}},
      {"multi-line text box", &f.Text2, Viewport(f.Text2), p, {"Text2.Click"}},
      {"button", &f.Command1, W(f.Command1), p, {"Command1.Click"}},
      {"check box", &f.Check1, W(f.Check1), p, {"Check1.Click"}},
      {"option", &f.Option1, W(f.Option1), p, {"Option1.Click"}},
      {"combo box's edit field", &f.Combo1, Part<QLineEdit>(f.Combo1), p, {}},
      {"list item",
       &f.List1,
       list->viewport(),
       list->visualItemRect(list->item(1)).center(),
       {"List1.Click"}},
      {"frame", &f.Frame1, W(f.Frame1), QPoint(3, 30), {"Frame1.Click"}},
      {"label in a frame", &f.Label2, W(f.Label2), p, {"Label2.Click"}},
      {"picture box", &f.Picture1, W(f.Picture1), p, {"Picture1.Click"}},
      {"image", &f.Image1, W(f.Image1), p, {"Image1.Click"}},
      {"tree node",
       &f.Tree1,
       tree->viewport(),
       tree->visualItemRect(tree->topLevelItem(0)).center(),
       {"Tree1.Click", "Tree1.NodeClick(n1)"}},
      {"progress bar", &f.Progress1, W(f.Progress1), p, {"Progress1.Click"}},
      {"spin box's field", &f.UpDown1, Part<QLineEdit>(f.UpDown1), p, {}},
      {"toolbar beside its buttons",
       &f.Toolbar1,
       toolbar,
       QPoint(toolbar->width() - 10, 5),
       {"Toolbar1.Click"}},
      {"tab page", &f.Tab1, page, QPoint(page->width() / 2, page->height() - 10), {}},
      {"file list item",
       &f.File1,
       files->viewport(),
       files->visualItemRect(files->item(0)).center(),
       {"File1.Click"}},
      {"form",
       form.get(),
       view->client(),
       QPoint(view->client()->width() - 10, 200),
       {"frmEvery.Click"}},
  };
  for (const Surface& s : surfaces) {
    SCOPED_TRACE(s.what);
    ASSERT_NE(s.widget, nullptr);
    const std::string n = s.control->Name();
    Taken();
    const QPoint moved = s.at + QPoint(2, 1);
    QTest::mousePress(s.widget, Qt::LeftButton, Qt::ShiftModifier, s.at);
    QTest::mouseMove(s.widget, moved);
    QTest::mouseRelease(s.widget, Qt::LeftButton, Qt::ControlModifier, moved);
    std::vector<std::string> expected = {
        n + ".MouseDown(1,1," + At(*s.control, s.widget, s.at) + ")",
        n + ".MouseMove(1,0," + At(*s.control, s.widget, moved) + ")",
        n + ".MouseUp(1,2," + At(*s.control, s.widget, moved) + ")"};
    expected.insert(expected.end(), s.afterRelease.begin(), s.afterRelease.end());
    EXPECT_EQ(Taken(), expected);

    // The right button raises the mouse events with its own number, and no Click.
    QTest::mousePress(s.widget, Qt::RightButton, {}, s.at);
    QTest::mouseRelease(s.widget, Qt::RightButton, {}, s.at);
    const std::vector<std::string> right = Taken();
    ASSERT_GE(right.size(), 2u);
    EXPECT_EQ(right.front(), n + ".MouseDown(2,0," + At(*s.control, s.widget, s.at) + ")");
    EXPECT_EQ(right.back(), n + ".MouseUp(2,0," + At(*s.control, s.widget, s.at) + ")");
  }

  // A move with no button held counts too (the task pane shows hints on it).
  for (ui::Control* c : std::initializer_list<ui::Control*>{&f.Label1, &f.Tree1, &f.Frame1}) {
    SCOPED_TRACE(c->Name());
    QWidget* surface = c == &f.Tree1 ? tree->viewport() : W(*c);
    Taken();
    QMouseEvent hover(QEvent::MouseMove, QPointF(p), surface->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::AltModifier);
    QApplication::sendEvent(surface, &hover);
    EXPECT_EQ(Taken(),
              std::vector<std::string>{c->Name() + ".MouseMove(0,4," + At(*c, surface, p) + ")"});
  }

  // Double clicks: MouseDown, MouseUp, Click, DblClick, MouseUp as the
  // controls have them; a button takes it as two clicks.
  struct Double {
    const char* what;
    QWidget* widget;
    QPoint at;
    std::vector<std::string> expected;
  } doubles[] = {
      {"label",
       W(f.Label1),
       p,
       {"Label1.MouseDown", "Label1.MouseUp", "Label1.Click", "Label1.DblClick", "Label1.MouseUp"}},
      {"frame",
       W(f.Frame1),
       QPoint(3, 30),
       {"Frame1.MouseDown", "Frame1.MouseUp", "Frame1.Click", "Frame1.DblClick", "Frame1.MouseUp"}},
      {"text box",
       W(f.Text1),
       p,
       {"Text1.MouseDown", "Text1.MouseUp", "Text1.Click", "Text1.DblClick", "Text1.MouseUp"}},
      {"list item",
       list->viewport(),
       list->visualItemRect(list->item(0)).center(),
       {"List1.MouseDown", "List1.MouseUp", "List1.Click", "List1.DblClick", "List1.MouseUp"}},
      {"tree node",
       tree->viewport(),
       tree->visualItemRect(tree->topLevelItem(0)).center(),
       {"Tree1.MouseDown", "Tree1.MouseUp", "Tree1.Click", "Tree1.NodeClick(n1)", "Tree1.DblClick",
        "Tree1.Expand(n1)", "Tree1.MouseUp"}},
      {"second tab",
       tabs,
       tabs->tabRect(1).center(),
       {"Tab1.MouseDown", "Tab1.Click", "Tab1.MouseUp", "Tab1.DblClick", "Tab1.MouseUp"}},
      {"tab page",
       W(f.Tab1.Page(1)),
       QPoint(20, 100),
       {"Tab1.MouseDown", "Tab1.MouseUp", "Tab1.DblClick", "Tab1.MouseUp"}},
      {"status panel",
       panel,
       QPoint(5, 5),
       {"Status1.MouseDown", "Status1.MouseUp", "Status1.Click", "Status1.PanelClick(p1)",
        "Status1.DblClick", "Status1.PanelDblClick(p1)", "Status1.MouseUp",
        "Status1.PanelClick(p1)"}},
      {"picture box",
       W(f.Picture1),
       p,
       {"Picture1.MouseDown", "Picture1.MouseUp", "Picture1.Click", "Picture1.DblClick",
        "Picture1.MouseUp"}},
      {"button",
       W(f.Command1),
       p,
       {"Command1.MouseDown", "Command1.MouseUp", "Command1.Click", "Command1.MouseDown",
        "Command1.MouseUp", "Command1.Click"}},
      {"toolbar button",
       goButton,
       QPoint(5, 5),
       {"Toolbar1.ButtonClick(go)", "Toolbar1.ButtonClick(go)"}},
  };
  for (const Double& d : doubles) {
    SCOPED_TRACE(d.what);
    ASSERT_NE(d.widget, nullptr);
    Taken();
    DoubleClick(d.widget, d.at);
    std::vector<std::string> names;  // mouse events without their arguments, checked above
    for (const std::string& s : Taken())
      names.push_back(s.find(".Mouse") == std::string::npos ? s : s.substr(0, s.find('(')));
    EXPECT_EQ(names, d.expected);
  }
}

TEST_F(FormEvents, KeysReachTheFocusedControlOnceAsKeyCodes) {
  EveryKind& f = *form;
  QTreeWidget* tree = static_cast<QTreeWidget*>(W(f.Tree1));
  tree->setCurrentItem(tree->topLevelItem(0));
  struct Case {
    const char* what;
    ui::Control* control;
    QWidget* widget;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> expected;
  } cases[] = {
      {"letter in a text box",
       &f.Text1,
       W(f.Text1),
       Qt::Key_A,
       {},
       {"Text1.KeyDown(65,0)", "Text1.KeyPress(97)", "Text1.Change", "Text1.KeyUp(65,0)"}},
      // A key the field leaves travels on to the frame around it.
      {"function key in a text box in a frame",
       &f.Text3,
       W(f.Text3),
       Qt::Key_F2,
       Qt::ShiftModifier,
       {"Text3.KeyDown(16,1)", "Text3.KeyDown(113,1)", "Text3.KeyUp(113,1)", "Text3.KeyUp(16,0)"}},
      {"Ctrl+C in a multi-line box",
       &f.Text2,
       W(f.Text2),
       Qt::Key_C,
       Qt::ControlModifier,
       {"Text2.KeyDown(17,2)", "Text2.KeyDown(67,2)", "Text2.KeyPress(3)", "Text2.KeyUp(67,2)",
        "Text2.KeyUp(17,0)"}},
      // Enter presses the focused button instead of going to its key events.
      {"Enter on a button",
       &f.Command1,
       W(f.Command1),
       Qt::Key_Return,
       {},
       {"Command1.Click", "Command1.KeyUp(13,0)"}},
      {"space on a check box",
       &f.Check1,
       W(f.Check1),
       Qt::Key_Space,
       {},
       {"Check1.KeyDown(32,0)", "Check1.KeyPress(32)", "Check1.KeyUp(32,0)", "Check1.Click"}},
      {"letter in a combo box",
       &f.Combo1,
       W(f.Combo1),
       Qt::Key_B,
       {},
       {"Combo1.KeyDown(66,0)", "Combo1.KeyPress(98)", "Combo1.Change", "Combo1.KeyUp(66,0)"}},
      {"arrow in a list",
       &f.List1,
       W(f.List1),
       Qt::Key_Down,
       {},
       {"List1.KeyDown(40,0)", "List1.KeyUp(40,0)"}},
      {"right arrow on a tree node",
       &f.Tree1,
       W(f.Tree1),
       Qt::Key_Right,
       {},
       {"Tree1.KeyDown(39,0)", "Tree1.Expand(n1)", "Tree1.KeyUp(39,0)"}},
      {"up arrow on a spin box",
       &f.UpDown1,
       view->WidgetOf(f.UpDown1)->findChild<QLineEdit*>(),
       Qt::Key_Up,
       {},
       {"UpDown1.KeyDown(38,0)", "UpDown1.Change", "UpDown1.KeyUp(38,0)"}},
      {"number pad on the tabs",
       &f.Tab1,
       W(f.Tab1)->findChild<QTabBar*>(),
       Qt::Key_5,
       Qt::KeypadModifier,
       {"Tab1.KeyDown(101,0)", "Tab1.KeyPress(53)", "Tab1.KeyUp(101,0)"}},
      {"semicolon in a list of files",
       &f.File1,
       W(f.File1),
       Qt::Key_Semicolon,
       {},
       {"File1.KeyDown(186,0)", "File1.KeyPress(59)", "File1.KeyUp(186,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.widget, nullptr);
    Taken();
    QTest::keyClick(c.widget, c.key, c.modifiers);
    EXPECT_EQ(Taken(), c.expected);
    EXPECT_EQ(form->ActiveControl(), c.control);
  }
}

TEST_F(FormEvents, FocusMovesRaiseLostAndGotFocus) {
  QApplication::setActiveWindow(view->window());
  if (!QTest::qWaitForWindowActive(view->window())) GTEST_SKIP() << "no active window here";
  W(form->Text1)->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  log.clear();
  W(form->Command1)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"Text1.LostFocus", "Command1.GotFocus"}));
}

}  // namespace
}  // namespace gui
