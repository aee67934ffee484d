#pragma once
// Draws any form model as a real top-level window and keeps the two in step:
// a property change of a control reaches its widget, and the person's actions
// become the model's calls and events. The view holds no rule of its own.

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/forms.h"

namespace ui {
class PrintPreviewControl;
}

class QAction;
class QKeyEvent;
class QMouseEvent;
class QMenu;
class QMenuBar;
class QWidget;
class QPoint;

namespace gui {

class GridView;
class PrintPreview;

class FormView : public QObject, public ui::ControlObserver {
  Q_OBJECT

 public:
  // Observes the form and every control it holds until Detach or destruction.
  explicit FormView(ui::Form& form);
  ~FormView() override;

  ui::Form* form() const { return form_; }
  // The top-level widget: a QMainWindow when the form has a menu bar,
  // toolbars or a status bar, a QDialog otherwise.
  QWidget* window() const { return window_.get(); }
  // The area the controls' twips are measured in.
  QWidget* client() const { return client_; }
  bool IsMainWindow() const { return mainWindow_; }

  QWidget* WidgetOf(const ui::Control& control) const;
  GridView* GridOf(const ui::GridControl& control) const;
  QAction* ActionOf(const ui::Menu& menu) const;
  QAction* ActionOf(const ui::ToolButton& button) const;
  QMenuBar* MenuBarWidget() const { return menuBar_; }

  // Shows `menu`'s entries at `at` and returns the entry chosen, without
  // raising its Click (the caller does), or nullptr.
  ui::Menu* ExecPopup(ui::Menu& menu, const QPoint& at);

  // Picks up controls created or destroyed since the last look (array
  // elements loaded at run time) and brings the focus in line with the model.
  void Sync();
  // The form is going away: stop observing it and touch it no more.
  void Detach();

  // While held, the controls' changes wait and the grids leave their
  // per-row work; Release brings every widget up to date at once.
  void Hold();
  void Release();
  bool Held() const { return held_; }

  // Called when the person closes the window; the default unloads the form
  // through its host.
  std::function<void()> onCloseRequest;

  void PropertyChanged(ui::Control& control, ui::Property property) override;
  // A control's widget goes with it; the form itself going detaches the view.
  void ControlDestroyed(ui::Control& control) override;

 signals:
  // The form was hidden or unloaded (ends a modal show).
  void hidden();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    ui::Control* control = nullptr;
    QPointer<QWidget> widget;
    GridView* grid = nullptr;
  };

  // form_view.cpp: life cycle, geometry, common properties, keys, focus.
  void BuildWindow();
  void AddControl(ui::Control& c);
  void RemoveEntry(ui::Control* c);
  bool Alive(const ui::Control* c) const;
  ui::Control* ControlOf(QObject* object) const;
  QWidget* ParentWidgetFor(ui::Control& c);
  void ApplyAll(ui::Control& c);
  void ApplyCommon(ui::Control& c, QWidget& w, ui::Property p);
  void ApplyGeometry(ui::Control& c, QWidget& w);
  void ApplyForm(ui::Property p);
  void ApplyFormGeometry();
  void ReportWindowGeometry();
  void ShowWindow(bool shown);
  // The person's events on the window and its widgets, as the model's.
  bool RouteEvent(QObject* watched, QEvent* event);
  bool RouteKeyPress(ui::Control* c, QKeyEvent& e);
  // Home, End and the page keys of a closed drop-down; true when it moved.
  static bool ComboListKey(QObject* watched, const QKeyEvent& e);
  void Watch(QWidget& w, ui::Control& c);
  // Its widgets and their parts no longer stand for the control.
  void ForgetWidgetsOf(const ui::Control* c);
  bool KeyRoutedAlready(QObject* watched, QEvent& e);
  void CloseRequested();
  void SyncFocus();

  // form_view_mouse.cpp: the person's mouse on any control.
  void WatchMouse(QWidget& w, ui::Control& c);
  void WatchMouseOn(QWidget& surface, ui::Control& owner);
  bool RouteMouse(QObject* surface, QMouseEvent& e);

  // form_view_widgets.cpp: one widget per control kind.
  QWidget* MakeWidget(ui::Control& c, QWidget* parent);
  void ApplyKind(ui::Control& c, QWidget& w, ui::Property p);
  static void ApplyPreviewMode(const ui::PrintPreviewControl& m, PrintPreview& preview);
  void ConnectUser(ui::Control& c, QWidget& w);

  // form_view_bars.cpp: menus, toolbars, cool bars, status bars, trees.
  void BuildMenus();
  void ScheduleMenuRebuild();
  void ApplyMenu(ui::Menu& m, ui::Property p);
  QMenu* FillMenu(QMenu& into, ui::Menu& m, bool connect);
  void ApplyMenuAction(ui::Menu& m, QAction& a);
  void RebuildToolbar(ui::Toolbar& bar, QWidget& w);
  void UpdateToolbar(ui::Toolbar& bar, QWidget& w);
  void LayoutCoolBar(ui::CoolBar& bar, QWidget& w);
  void RebuildStatusBar(ui::StatusBar& bar, QWidget& w);
  void RebuildTree(ui::TreeView& tree, QWidget& w);

  ui::Form* form_;
  std::unique_ptr<QWidget> window_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  bool mainWindow_ = false;
  std::unordered_map<ui::Control*, Entry> entries_;
  std::vector<GridView*> grids_;  // those of entries_, held and released at every batch
  QHash<QObject*, ui::Control*> owners_;  // widgets (and their parts) to controls
  // Widgets whose mouse events are a control's (a list's viewport, a tab
  // strip's tabs and pages, the client area for the form).
  QHash<QObject*, ui::Control*> mouseOwners_;
  QObject* afterDblClick_ = nullptr;  // its next release ends a double click
  // The last key routed: a key that a widget leaves travels on to the widgets
  // around it and must not reach the model twice.
  struct RoutedKey {
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    int key = 0;
    QPointer<QWidget> target;
  } routedKey_;
  QHash<const ui::Menu*, QPointer<QAction>> menuActions_;
  QHash<const ui::ToolButton*, QPointer<QAction>> buttonActions_;
  int syncing_ = 0;  // > 0 while the view follows the model: no echo back
  bool held_ = false;
  // Changes heard while held, each once, in the order first heard.
  std::vector<std::pair<ui::Control*, ui::Property>> pending_;
  QSet<QPair<const void*, int>> pendingSeen_;
  // Multi-line boxes out of sight whose text waits until they are shown:
  // a long text costs its whole document every time it is set.
  QSet<const ui::Control*> unshownText_;
  bool menuRebuildPending_ = false;
  bool shownOnce_ = false;
};

}  // namespace gui
