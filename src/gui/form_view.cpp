#include "gui/form_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>

#include "gui/convert.h"
#include "gui/grid_view.h"
#include "gui/guard.h"

namespace gui {

namespace {

// The top-level window: closing, resizing and moving go to the view, which
// asks the model; Esc and Enter never close a dialog behind the model's back.
template <class Base>
class FormWindow : public Base {
 public:
  std::function<void()> closeRequested;
  std::function<void()> geometryChanged;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (!closeRequested) return Base::closeEvent(e);
    e->ignore();
    closeRequested();
  }
  void resizeEvent(QResizeEvent* e) override {
    Base::resizeEvent(e);
    if (geometryChanged) geometryChanged();
  }
  void moveEvent(QMoveEvent* e) override {
    Base::moveEvent(e);
    if (geometryChanged) geometryChanged();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if constexpr (std::is_same_v<Base, QDialog>) {
      // QDialog would reject on Esc and click a default button on Enter.
      QWidget::keyPressEvent(e);
    } else {
      Base::keyPressEvent(e);
    }
  }
};

bool RedrawnWhole(const ui::Control& c, ui::Property p) {
  using P = ui::Property;
  switch (c.kind()) {
    case ui::Kind::TreeView:
      return p == P::Nodes || p == P::Appearance || p == P::Selection;
    case ui::Kind::Toolbar:
      return p == P::Buttons;
    case ui::Kind::StatusBar:
      return p == P::Panels || p == P::Appearance;
    default:
      return false;
  }
}

bool HasBars(const ui::Form& form) {
  for (ui::Control* c : form.Controls()) {
    switch (c->kind()) {
      case ui::Kind::Toolbar:
      case ui::Kind::CoolBar:
      case ui::Kind::StatusBar:
        return true;
      case ui::Kind::Menu:
        if (c->Container() == &form) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// Controls whose width follows the window when the model leaves it at 0,
// as aligned bars do.
bool AlignedBar(ui::Kind k) {
  return k == ui::Kind::Toolbar || k == ui::Kind::CoolBar || k == ui::Kind::StatusBar;
}

// Without a window manager (a bare X server) maximising does nothing, so the
// window is first given the whole work area itself.
void ShowMaximised(QWidget& win) {
  if (const QScreen* screen = win.screen()) {
    win.setMinimumSize(0, 0);
    win.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    win.setGeometry(screen->availableGeometry());
  }
  win.showMaximized();
}

// The mouse pointers of the controls' MousePointer numbers; none for the default.
std::optional<Qt::CursorShape> CursorShape(int pointer) {
  switch (pointer) {
    case 1:
      return Qt::ArrowCursor;
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SplitHCursor;
    case 10:
      return Qt::UpArrowCursor;
    case 11:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    default:
      return std::nullopt;
  }
}

}  // namespace

FormView::FormView(ui::Form& form) : form_(&form) {
  BuildWindow();
  form.SetObserver(this);
  for (ui::Control* c : form.Controls()) AddControl(*c);
  BuildMenus();
  ApplyForm(ui::Property::Caption);
  ApplyForm(ui::Property::Appearance);
  ApplyForm(ui::Property::BackColor);
  ApplyForm(ui::Property::Font);
  ApplyForm(ui::Property::Picture);
  ApplyFormGeometry();
  if (form.IsShown()) ShowWindow(true);
}

FormView::~FormView() {
  Detach();
}

void FormView::Hold() {
  if (held_ || !form_) return;
  held_ = true;
  for (GridView* grid : grids_) grid->Hold();
}

void FormView::Release() {
  if (!held_) return;
  held_ = false;
  std::vector<std::pair<ui::Control*, ui::Property>> pending;
  pending.swap(pending_);
  pendingSeen_.clear();
  QPointer<FormView> self(this);
  std::set<const ui::Control*> redrawn;
  for (const auto& [c, p] : pending) {
    if (!self || !form_) return;
    if (!Alive(c)) continue;
    // A tree, a toolbar or a status bar is drawn anew as a whole: once is
    // enough for all that changed in it.
    if (RedrawnWhole(*c, p) && !redrawn.insert(c).second) continue;
    PropertyChanged(*c, p);
  }
  // Geometry first: a grid scrolls its cursor's path into the size it has now.
  for (size_t i = 0; i < grids_.size(); ++i) grids_[i]->Release();
  Sync();
}

void FormView::Detach() {
  if (!form_) return;
  for (auto& [c, entry] : entries_)
    if (c->Observer() == this) c->SetObserver(nullptr);
  for (auto& [c, entry] : entries_)
    if (entry.grid) entry.grid->Detach();
  if (form_->Observer() == this) form_->SetObserver(nullptr);
  form_ = nullptr;
  held_ = false;
  pending_.clear();
  pendingSeen_.clear();
  entries_.clear();
  grids_.clear();
  owners_.clear();
}

void FormView::ControlDestroyed(ui::Control& c) {
  if (!form_) return;
  if (&c == form_) {
    // Its controls went before it and took their entries with them.
    entries_.clear();
    grids_.clear();
    owners_.clear();
    mouseOwners_.clear();
    Detach();
    window_->hide();
    return;
  }
  std::erase_if(pending_, [&](const auto& change) { return change.first == &c; });
  for (auto seen = pendingSeen_.begin(); seen != pendingSeen_.end();)
    seen = seen->first == &c ? pendingSeen_.erase(seen) : std::next(seen);
  unshownText_.remove(&c);
  auto it = entries_.find(&c);
  if (it == entries_.end()) return;
  // Only the address is left: the control's kind and members are gone, and
  // its grid told its own view already.
  QPointer<QWidget> w = it->second.widget;
  std::erase(grids_, it->second.grid);
  entries_.erase(it);
  ForgetWidgetsOf(&c);
  for (auto m = menuActions_.begin(); m != menuActions_.end();) {
    if (static_cast<const void*>(m.key()) == &c) {
      m = menuActions_.erase(m);
      if (mainWindow_) ScheduleMenuRebuild();
    } else {
      ++m;
    }
  }
  if (!w) return;
  // The rest of the form may be going too (its members die one by one), so
  // nothing here may reach the model: no handler runs for this widget, and
  // hiding it must not hand the focus to another control.
  w->disconnect(this);
  for (QObject* part : w->findChildren<QObject*>()) part->disconnect(this);
  if (QWidget* focus = QApplication::focusWidget(); focus && (focus == w || w->isAncestorOf(focus)))
    focus->clearFocus();
  w->hide();
  w->deleteLater();
}

void FormView::BuildWindow() {
  mainWindow_ = HasBars(*form_);
  if (mainWindow_) {
    auto w = std::make_unique<FormWindow<QMainWindow>>();
    client_ = new QWidget;  // owned by the window from here on
    w->setCentralWidget(client_);
    w->closeRequested = [this] { Guard([&] { CloseRequested(); }); };
    w->geometryChanged = [this] { Guard([&] { ReportWindowGeometry(); }); };
    window_ = std::move(w);
  } else {
    auto w = std::make_unique<FormWindow<QDialog>>();
    w->closeRequested = [this] { Guard([&] { CloseRequested(); }); };
    w->geometryChanged = [this] { Guard([&] { ReportWindowGeometry(); }); };
    client_ = w.get();
    window_ = std::move(w);
  }
  window_->setObjectName(Q(form_->Name()));
  client_->setAutoFillBackground(true);
  window_->installEventFilter(this);
  WatchMouseOn(*client_, *form_);
}

void FormView::CloseRequested() {
  if (!form_) return;
  if (onCloseRequest) return onCloseRequest();
  if (ui::Host* h = form_->host())
    h->Unload(*form_, ui::UnloadMode::ControlMenu);
  else
    form_->SetVisible(false);
}

bool FormView::Alive(const ui::Control* c) const {
  if (!form_ || !c) return false;
  if (c == form_) return true;
  const auto& all = form_->Controls();
  return std::find(all.begin(), all.end(), c) != all.end();
}

ui::Control* FormView::ControlOf(QObject* object) const {
  ui::Control* c = owners_.value(object, nullptr);
  return Alive(c) ? c : nullptr;
}

QWidget* FormView::WidgetOf(const ui::Control& c) const {
  if (&c == form_) return client_;
  auto it = entries_.find(const_cast<ui::Control*>(&c));
  return it == entries_.end() ? nullptr : it->second.widget.data();
}

GridView* FormView::GridOf(const ui::GridControl& c) const {
  auto it = entries_.find(const_cast<ui::GridControl*>(&c));
  return it == entries_.end() ? nullptr : it->second.grid;
}

QWidget* FormView::ParentWidgetFor(ui::Control& c) {
  ui::Control* container = c.Container();
  if (!container || container == form_) return client_;
  if (entries_.find(container) == entries_.end()) AddControl(*container);
  QWidget* w = WidgetOf(*container);
  return w ? w : client_;
}

void FormView::AddControl(ui::Control& c) {
  if (entries_.count(&c)) return;
  Entry& entry = entries_[&c];
  entry.control = &c;
  c.SetObserver(this);
  if (c.kind() == ui::Kind::Menu || c.kind() == ui::Kind::Timer) return;
  QWidget* parent = ParentWidgetFor(c);
  QWidget* w = MakeWidget(c, parent);
  if (!w) return;
  entry.widget = w;
  entry.grid = qobject_cast<GridView*>(w);
  if (entry.grid) grids_.push_back(entry.grid);
  w->setObjectName(Q(c.Name()));
  ++syncing_;
  ApplyAll(c);
  --syncing_;
  // After the first look: an editable combo box has its edit field by now.
  Watch(*w, c);
  WatchMouse(*w, c);
  ConnectUser(c, *w);
}

void FormView::ForgetWidgetsOf(const ui::Control* c) {
  for (auto* map : {&owners_, &mouseOwners_}) {
    for (auto o = map->begin(); o != map->end();) {
      if (o.value() != c) {
        ++o;
        continue;
      }
      o.key()->removeEventFilter(this);
      o = map->erase(o);
    }
  }
}

void FormView::RemoveEntry(ui::Control* c) {
  auto it = entries_.find(c);
  if (it == entries_.end()) return;
  if (it->second.grid) it->second.grid->Detach();
  std::erase(grids_, it->second.grid);
  unshownText_.remove(c);
  if (QWidget* w = it->second.widget.data()) {
    ForgetWidgetsOf(c);
    w->hide();
    w->deleteLater();
  }
  entries_.erase(it);
}

void FormView::Watch(QWidget& w, ui::Control& c) {
  owners_.insert(&w, &c);
  w.installEventFilter(this);
  for (QWidget* part : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (owners_.contains(part)) continue;
    // A combo box's or a spin box's edit field, a tab strip's tabs.
    if (qobject_cast<QLineEdit*>(part) || qobject_cast<QTabBar*>(part)) {
      owners_.insert(part, &c);
      part->installEventFilter(this);
    }
  }
}

void FormView::Sync() {
  if (!form_) return;
  const auto& all = form_->Controls();
  // Mostly nothing came or went, and then the entries are the controls.
  if (entries_.size() == all.size() &&
      std::all_of(all.begin(), all.end(), [&](ui::Control* c) { return entries_.count(c) > 0; }))
    return SyncFocus();
  const std::unordered_set<const ui::Control*> present(all.begin(), all.end());
  std::vector<ui::Control*> gone;
  for (auto& [c, entry] : entries_)
    if (!present.count(c)) gone.push_back(c);
  bool menusChanged = false;
  for (ui::Control* c : gone) {
    menusChanged = menusChanged || menuActions_.contains(static_cast<ui::Menu*>(c));
    RemoveEntry(c);
  }
  for (ui::Control* c : all)
    if (!entries_.count(c)) {
      menusChanged = menusChanged || c->kind() == ui::Kind::Menu;
      AddControl(*c);
    }
  if (menusChanged) ScheduleMenuRebuild();
  SyncFocus();
}

void FormView::SyncFocus() {
  if (!form_ || !window_->isVisible()) return;
  ui::Control* active = form_->ActiveControl();
  if (!active) return;
  QWidget* w = WidgetOf(*active);
  if (!w || w->hasFocus() || !w->isVisible()) return;
  // Focus inside the control stays there: a cell's editor, also when the
  // window comes back to the front and its focus comes back with it.
  for (QWidget* focus : {QApplication::focusWidget(), window_->focusWidget()})
    if (focus && w->isAncestorOf(focus)) return;
  ++syncing_;
  w->setFocus(Qt::OtherFocusReason);
  --syncing_;
}

void FormView::ApplyAll(ui::Control& c) {
  QWidget* w = WidgetOf(c);
  if (!w) return;
  using P = ui::Property;
  for (P p :
       {P::Caption,      P::Text,    P::Font,       P::ForeColor,  P::BackColor, P::ToolTipText,
        P::MousePointer, P::Enabled, P::Appearance, P::Items,      P::ListIndex, P::Value,
        P::Range,        P::Picture, P::Locked,     P::Selection,  P::Nodes,     P::Buttons,
        P::Bands,        P::Panels,  P::Tabs,       P::CurrentTab, P::Path})
    ApplyCommon(c, *w, p);
  ApplyGeometry(c, *w);
  w->setVisible(c.Visible());
}

void FormView::PropertyChanged(ui::Control& c, ui::Property p) {
  if (!form_) return;
  if (&c == form_) return ApplyForm(p);
  if (held_) {
    if (!pendingSeen_.contains({&c, static_cast<int>(p)})) {
      pendingSeen_.insert({&c, static_cast<int>(p)});
      pending_.emplace_back(&c, p);
    }
    return;
  }
  if (c.kind() == ui::Kind::Menu) return ApplyMenu(static_cast<ui::Menu&>(c), p);
  auto it = entries_.find(&c);
  if (it == entries_.end()) return;
  QWidget* w = it->second.widget.data();
  if (!w) return;
  ++syncing_;
  if (p == ui::Property::Geometry) {
    ApplyGeometry(c, *w);
    // Children of a cool bar follow its bands.
    if (c.Container() && c.Container()->kind() == ui::Kind::CoolBar)
      if (QWidget* bar = WidgetOf(*c.Container()))
        LayoutCoolBar(static_cast<ui::CoolBar&>(*c.Container()), *bar);
  } else if (p == ui::Property::Visible) {
    w->setVisible(c.Visible());
  } else {
    ApplyCommon(c, *w, p);
  }
  --syncing_;
}

void FormView::ApplyCommon(ui::Control& c, QWidget& w, ui::Property p) {
  switch (p) {
    case ui::Property::Enabled:
      w.setEnabled(c.Enabled());
      break;
    case ui::Property::Font:
      w.setFont(ToQFont(c.GetFont()));
      break;
    case ui::Property::ForeColor:
    case ui::Property::BackColor: {
      if (c.kind() == ui::Kind::Grid) break;  // the grid draws its own colours
      QPalette pal = w.palette();
      const QColor fore = ToQColor(c.ForeColor());
      pal.setColor(QPalette::WindowText, fore);
      pal.setColor(QPalette::Text, fore);
      pal.setColor(QPalette::ButtonText, fore);
      const QColor back = ToQColor(c.BackColor());
      const bool input = c.kind() == ui::Kind::TextBox || c.kind() == ui::Kind::ComboBox ||
                         c.kind() == ui::Kind::ListBox || c.kind() == ui::Kind::FileListBox ||
                         c.kind() == ui::Kind::TreeView;
      pal.setColor(input ? QPalette::Base : QPalette::Window, back);
      if (c.kind() == ui::Kind::CommandButton) pal.setColor(QPalette::Button, back);
      w.setPalette(pal);
      break;
    }
    case ui::Property::ToolTipText:
      w.setToolTip(Q(c.ToolTipText()));
      break;
    case ui::Property::MousePointer:
      if (const auto shape = CursorShape(c.MousePointer()))
        w.setCursor(*shape);
      else
        w.unsetCursor();
      break;
    default:
      ApplyKind(c, w, p);
      break;
  }
}

void FormView::ApplyGeometry(ui::Control& c, QWidget& w) {
  // A cool bar places its bands' children itself.
  if (ui::Control* holder = c.Container(); holder && holder->kind() == ui::Kind::CoolBar)
    if (QWidget* bar = WidgetOf(*holder))
      return LayoutCoolBar(static_cast<ui::CoolBar&>(*holder), *bar);
  QRect r(ToPixels(c.Left()), ToPixels(c.Top()), ToPixels(c.Width()), ToPixels(c.Height()));
  if (c.kind() == ui::Kind::TabPage) {
    // A page covers its strip, so that its children sit where the strip's would.
    if (QWidget* strip = w.parentWidget()) r = QRect(QPoint(0, 0), strip->size());
  } else if (AlignedBar(c.kind()) && c.Container() == form_) {
    if (c.Width() <= 0) r.setWidth(client_->width());
    if (c.Height() <= 0) r.setHeight(w.sizeHint().height());
    if (c.kind() == ui::Kind::StatusBar && c.Top() <= 0) r.moveTop(client_->height() - r.height());
  }
  // A label sized to its text keeps only its place.
  if (c.kind() == ui::Kind::Label && static_cast<ui::Label&>(c).AutoSize()) r.setSize(w.sizeHint());
  w.setGeometry(r);
  if (c.kind() == ui::Kind::TabStrip) {
    if (auto* tabs = w.findChild<QTabBar*>(QStringLiteral("tabs"), Qt::FindDirectChildrenOnly))
      tabs->setGeometry(0, 0, w.width(), tabs->sizeHint().height());
    for (QWidget* page :
         w.findChildren<QWidget*>(QStringLiteral("page"), Qt::FindDirectChildrenOnly))
      page->setGeometry(QRect(QPoint(0, 0), w.size()));
  }
  if (c.kind() == ui::Kind::CoolBar) LayoutCoolBar(static_cast<ui::CoolBar&>(c), w);
}

// ---- The form's own properties ----

void FormView::ApplyForm(ui::Property p) {
  ++syncing_;
  QWidget& win = *window_;
  switch (p) {
    case ui::Property::Caption:
      win.setWindowTitle(Q(form_->Caption()));
      break;
    case ui::Property::Geometry:
      ApplyFormGeometry();
      break;
    case ui::Property::Visible:
      ShowWindow(form_->Visible());
      break;
    case ui::Property::BackColor: {
      QPalette pal = client_->palette();
      pal.setColor(QPalette::Window, ToQColor(form_->BackColor()));
      client_->setPalette(pal);
      break;
    }
    case ui::Property::Font:
      client_->setFont(ToQFont(form_->GetFont()));
      break;
    case ui::Property::Picture:
      if (QString path = PicturePath(form_->Icon()); !path.isEmpty())
        win.setWindowIcon(QIcon(path));
      break;
    case ui::Property::WindowState:
      if (win.isVisible()) {
        const int s = form_->WindowState();
        if (s == 2)
          ShowMaximised(win);
        else
          win.setWindowState(s == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
      }
      break;
    case ui::Property::Appearance: {
      Qt::WindowFlags flags = mainWindow_ ? Qt::Window : Qt::Dialog;
      const int border = form_->BorderStyle();
      if (border == 4 || border == 5) flags = Qt::Tool;
      // A window without a border has no title bar or buttons to ask for.
      if (border == 0)
        flags |= Qt::FramelessWindowHint;
      else
        flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
      if (border != 0 && form_->ControlBox())
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (form_->TopMost()) flags |= Qt::WindowStaysOnTopHint;
      const bool sizable = border == 2 || border == 5;
      if (form_->ControlBox() && form_->MinButton() && border == 2)
        flags |= Qt::WindowMinimizeButtonHint;
      if (form_->ControlBox() && form_->MaxButton() && sizable)
        flags |= Qt::WindowMaximizeButtonHint;
      const bool visible = win.isVisible();
      if (win.windowFlags() != flags) {
        win.setWindowFlags(flags);
        if (visible) win.show();
      }
      if (!sizable) {
        win.setFixedSize(win.size());
      } else {
        win.setMinimumSize(0, 0);
        win.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      }
      break;
    }
    default:
      break;
  }
  --syncing_;
}

namespace {

// The frame that a form's size counts besides its client area (and menu
// bar). The forms' layout rules were written for the title bar and borders
// of a standard window (the main sheet's height is the window's less 700
// twips); the desktop may draw another one, or none at all without a
// window manager. The model always reckons with the standard frame, so that
// its rules fill the client area the window really has.
QSize Decoration(int borderStyle) {
  if (borderStyle == 0) return {};
  const int caption = borderStyle >= 4 ? 15 : 18;  // tool windows have a low title bar
  const int border = borderStyle == 2 || borderStyle == 5 ? 4 : 3;  // sizable: a wider edge
  return {2 * border, caption + 2 * border};
}

}  // namespace

void FormView::ApplyFormGeometry() {
  ++syncing_;
  QWidget& win = *window_;
  const QSize deco = Decoration(form_->BorderStyle());
  QSize size(std::max(1, ToPixels(form_->Width()) - deco.width()),
             std::max(1, ToPixels(form_->Height()) - deco.height()));
  const int border = form_->BorderStyle();
  if (border == 2 || border == 5) {
    win.setMinimumSize(0, 0);
    win.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    win.resize(size);
  } else {
    win.setFixedSize(size);
  }
  win.move(ToPixels(form_->Left()), ToPixels(form_->Top()));
  --syncing_;
}

void FormView::ReportWindowGeometry() {
  if (!form_ || syncing_) return;
  QWidget& win = *window_;
  // Until the window is shown its size is the model's own.
  if (!win.isVisible()) return;
  // The client area must have its new size before the frame is measured.
  if (QLayout* layout = win.layout()) layout->activate();
  const QSize deco = Decoration(form_->BorderStyle());
  const QRect frame = win.frameGeometry();
  const QSize outer = win.size() + deco;
  ++syncing_;
  form_->SetFrameSize(ToTwips(outer.width() - client_->width()),
                      ToTwips(outer.height() - client_->height()));
  --syncing_;
  // The model's Resize handler lays the controls out; the view follows.
  form_->Move(ToTwips(frame.x()), ToTwips(frame.y()), ToTwips(outer.width()),
              ToTwips(outer.height()));
  // Bars that follow the window's width.
  for (auto& [c, entry] : entries_)
    if (entry.widget && AlignedBar(c->kind()) && c->Container() == form_ &&
        (c->Width() <= 0 || c->Height() <= 0 || c->kind() == ui::Kind::StatusBar))
      ApplyGeometry(*c, *entry.widget);
}

void FormView::ShowWindow(bool shown) {
  QWidget& win = *window_;
  if (!shown) {
    if (win.isVisible()) win.hide();
    emit hidden();
    return;
  }
  // The area the window first shows centred on, if its form asks for one.
  QRect area;
  if (!shownOnce_) {
    shownOnce_ = true;
    const int pos = form_->StartUpPosition();
    if (pos == 1 || pos == 2) {
      const QWidget* owner = pos == 1 ? QApplication::activeWindow() : nullptr;
      area = owner ? owner->frameGeometry()
                   : (win.screen() ? win.screen()->availableGeometry() : QRect());
    }
  }
  const auto centre = [&] {
    if (!area.isValid()) return;
    QRect r(QPoint(0, 0), win.frameGeometry().size());
    r.moveCenter(area.center());
    if (r.topLeft() != win.frameGeometry().topLeft()) win.move(r.topLeft());
  };
  centre();
  const int s = form_->WindowState();
  if (s == 2)
    ShowMaximised(win);
  else if (s == 1)
    win.showMinimized();
  else
    win.show();
  win.raise();
  win.activateWindow();
  // The size the desktop gave the window is news to the model even when the
  // show came from the model (maximised): let its Resize lay the controls out.
  const int following = std::exchange(syncing_, 0);
  ReportWindowGeometry();
  syncing_ = following;
  // The model may have sized the window anew once it knew the frame.
  centre();
  SyncFocus();
}

// ---- The person's keys and focus ----

bool FormView::RouteKeyPress(ui::Control* c, QKeyEvent& e) {
  ui::Form& form = *form_;
  if (c && c != form_ && form.ActiveControl() != c && c->CanFocus()) c->SetFocus();
  const int code = VbKeyCode(e);
  const int shift = VbShift(e.modifiers());
  if ((code == 13 || code == 27) && shift == 0 && form.PressDefaultOrCancel(code)) return true;
  if (code != 0 && form.RaiseKeyDown(code, shift) == 0) return true;
  if (!form_) return true;  // the form went away in a handler
  const int ascii = VbKeyAscii(e);
  if (ascii == 0) return false;
  const int left = form.RaiseKeyPress(ascii);
  if (left == 0) return true;
  if (left != ascii) {
    // A handler changed the key: type the new one instead.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      edit->insert(QString::fromUcs4(reinterpret_cast<const char32_t*>(&left), 1));
      return true;
    }
  }
  return false;
}

// A closed list moves its choice by the keys a list has, as the open one
// does: Home and End to its ends, PageUp and PageDown by as many entries as
// the open list shows. A box the person types into keeps Home and End for
// the text typed; while it shows an entry of its list they move the choice.
bool FormView::ComboListKey(QObject* watched, const QKeyEvent& e) {
  auto* box = qobject_cast<QComboBox*>(watched);
  if (!box && watched) box = qobject_cast<QComboBox*>(watched->parent());
  if (!box || box->count() == 0 || box->view()->isVisible()) return false;
  if (e.modifiers() & ~Qt::KeypadModifier) return false;
  const int at = box->currentIndex(), last = box->count() - 1;
  const int page = std::max(1, box->maxVisibleItems() - 1);
  const bool typed = box->isEditable() && (at < 0 || box->currentText() != box->itemText(at));
  int to = -1;
  switch (e.key()) {
    case Qt::Key_Home:
      if (!typed) to = 0;
      break;
    case Qt::Key_End:
      if (!typed) to = last;
      break;
    case Qt::Key_PageUp:
      to = std::max(0, at - page);
      break;
    case Qt::Key_PageDown:
      to = std::min(last, std::max(0, at) + page);
      break;
    default:
      return false;
  }
  if (to < 0) return false;
  if (to != at) {
    box->setCurrentIndex(to);
    emit box->activated(to);
  }
  return true;
}

bool FormView::KeyRoutedAlready(QObject* watched, QEvent& e) {
  const auto& key = static_cast<QKeyEvent&>(e);
  auto* w = qobject_cast<QWidget*>(watched);
  if (routedKey_.event == &e && routedKey_.type == e.type() &&
      routedKey_.timestamp == key.timestamp() && routedKey_.key == key.key() && w &&
      routedKey_.target && w->isAncestorOf(routedKey_.target))
    return true;
  routedKey_ = {&e, e.type(), key.timestamp(), key.key(), w};
  return false;
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  bool eaten = false;
  Guard([&] { eaten = RouteEvent(watched, event); });
  return eaten;
}

bool FormView::RouteEvent(QObject* watched, QEvent* event) {
  if (!form_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      if (mouseOwners_.contains(watched))
        return RouteMouse(watched, static_cast<QMouseEvent&>(*event));
      break;
    default:
      break;
  }
  ui::Control* c = ControlOf(watched);
  if (watched == window_.get()) {
    if (event->type() == QEvent::WindowActivate) {
      form_->Activate();
      Sync();
      return false;
    }
    if (event->type() == QEvent::WindowDeactivate) {
      form_->Deactivate();
      return false;
    }
    // Keys that no control's widget takes are the form's.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) c = form_;
  }
  if (!c) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      if (KeyRoutedAlready(watched, *event)) return false;
      if (c->kind() == ui::Kind::Grid) return false;  // the grid view routes its own keys
      QPointer<FormView> self(this);
      bool eaten = RouteKeyPress(c, static_cast<QKeyEvent&>(*event));
      if (!eaten && self && c->kind() == ui::Kind::ComboBox)
        eaten = ComboListKey(watched, static_cast<QKeyEvent&>(*event));
      if (self) Sync();
      return eaten;
    }
    case QEvent::KeyRelease: {
      if (KeyRoutedAlready(watched, *event)) return false;
      if (c->kind() == ui::Kind::Grid) return false;
      auto& e = static_cast<QKeyEvent&>(*event);
      const int code = VbKeyCode(e);
      return code != 0 && form_->RaiseKeyUp(code, VbShift(e.modifiers())) == 0;
    }
    case QEvent::FocusIn:
      if (!syncing_ && c->CanFocus() && form_->ActiveControl() != c) c->SetFocus();
      return false;
    case QEvent::Show:
      if (unshownText_.contains(c) && watched == WidgetOf(*c)) {
        ++syncing_;
        ApplyKind(*c, *static_cast<QWidget*>(watched), ui::Property::Text);
        --syncing_;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace gui
