// A window's model may go while its view still lives: the program's forms
// die with their owner, array elements are unloaded at run time. The view
// must forget each control as it goes and never read it again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <memory>

#include "dialog_script.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/qt_host.h"
#include "platform/scripted_host.h"

namespace gui {
namespace {

// Tab pages, a grid, a menu and a toolbar: the members that outlived the
// controls' widgets before. Any form event raised while it is being torn
// down would reach a half-destroyed window.
struct Teardown {
  bool started = false;
  int lateEvents = 0;  // model events raised after the teardown started
  void Count() {
    if (started) ++lateEvents;
  }
};

class Window : public ui::Form {
 public:
  explicit Window(Teardown& teardown) : ui::Form("frmTeardown"), teardown_(teardown) {
    SetCaption("拆除");
    Move(0, 0, 9000, 6000);
    Toolbar1.AddButton("new", "新建");
    SSTab1.Move(0, 500, 8000, 4000);
    SSTab1.SetTabCaption(0, "数据");
    SSTab1.SetTabCaption(1, "说明");
    Grid1.Move(100, 400, 7000, 3000);
    Grid1->SetCols(4);
    Grid1->SetRows(6);
    Grid1->SetFixedRows(1);
    Grid1->SetTextMatrix(0, 1, "名称");
    Grid1->SetTextMatrix(1, 1, "土方");
    Label1.Move(100, 400, 1500, 300);
    Label1.SetAutoSize(true);
    Label1.SetCaption("说明");
    Text1.Move(100, 800, 2000, 330);
    for (ui::Event<>* e : {&Activate, &Deactivate, &Resize, &Paint, &Text1.GotFocus,
                           &Text2.GotFocus, &Text1.LostFocus, &Text2.LostFocus})
      e->connect([&teardown] { teardown.Count(); });
  }
  ~Window() override { teardown_.started = true; }

  ui::Menu mnuFile{*this, "mnuFile", "文件(&F)"};
  ui::Menu mnuNew{mnuFile, "mnuNew", "新建(&N)"};
  ui::Toolbar Toolbar1{*this, "Toolbar1"};
  ui::TabStrip SSTab1{*this, "SSTab1", 2};
  ui::GridControl Grid1{SSTab1.Page(0), "Grid1"};
  ui::Label Label1{SSTab1.Page(1), "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{SSTab1.Page(0), "Text2"};

 private:
  Teardown& teardown_;
};

void FlushDeletes() {
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

TEST(FormTeardown, AFormDestroyedUnderItsOwnViewLeavesTheViewEmpty) {
  Teardown teardown;
  ui::ScriptedHost host;
  auto form = std::make_unique<Window>(teardown);
  host.Load(*form);
  FormView view(*form);
  form->MarkShown(true, false);
  form->Text2.SetFocus();
  QApplication::processEvents();
  auto* grid = view.GridOf(form->Grid1);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->model()->rowCount(), 5);
  QPointer<QWidget> label = view.WidgetOf(form->Label1);
  QPointer<QWidget> text = view.WidgetOf(form->Text2);
  ASSERT_TRUE(label && text);

  form.reset();
  // The grid's table shows nothing rather than the freed grid.
  EXPECT_EQ(grid->model()->rowCount(), 0);
  EXPECT_FALSE(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).isValid());
  EXPECT_EQ(view.form(), nullptr);
  EXPECT_FALSE(view.window()->isVisible());
  FlushDeletes();
  EXPECT_FALSE(label);
  EXPECT_FALSE(text);
  // The view's own work after the fact touches nothing of the model.
  view.Sync();
  view.window()->resize(700, 500);
  view.window()->show();
  FlushDeletes();
  EXPECT_EQ(teardown.lateEvents, 0);
}

TEST(FormTeardown, AFormDestroyedWhileShownByTheQtHostDropsItsView) {
  Teardown teardown;
  QtHost host;
  DialogScript dialogs(host);  // no dialog may come
  auto form = std::make_unique<Window>(teardown);
  host.Show(*form);
  form->Text1.SetFocus();
  QApplication::processEvents();
  QPointer<FormView> view = host.ViewOf(*form);
  ASSERT_TRUE(view);
  QPointer<QWidget> window = view->window();
  form->SSTab1.SetTab(1);  // the page with the auto-sized label

  form.reset();
  EXPECT_FALSE(window && window->isVisible());
  FlushDeletes();
  EXPECT_FALSE(view);
  EXPECT_EQ(teardown.lateEvents, 0);
}

TEST(FormTeardown, AnUnloadedArrayElementIsForgottenBeforeTheNextSync) {
  Teardown teardown;
  ui::ScriptedHost host;
  Window form(teardown);
  ui::ControlArray<ui::Label> labels(form, "lblItem");
  labels.Load(1).SetAutoSize(true);
  host.Load(form);
  FormView view(form);
  form.MarkShown(true, false);
  QPointer<QWidget> widget = view.WidgetOf(labels(1));
  ASSERT_TRUE(widget);

  labels.Unload(1);
  // Laying the window out again walks the view's controls: the unloaded
  // label must not be among them.
  view.window()->resize(view.window()->width() + 40, view.window()->height() + 30);
  QApplication::processEvents();
  FlushDeletes();
  EXPECT_FALSE(widget);
  EXPECT_EQ(view.form(), &form);
  // The rest of the form still works through the view.
  form.Label1.SetCaption("仍在");
  EXPECT_EQ(static_cast<QLabel*>(view.WidgetOf(form.Label1))->text(), QStringLiteral("仍在"));
}

}  // namespace
}  // namespace gui
