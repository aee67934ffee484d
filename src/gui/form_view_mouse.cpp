// The person's mouse on any control: MouseDown, MouseMove and MouseUp with
// the button, the shift keys and the position in twips within the control,
// then Click and DblClick where no signal of the widget raises them already.

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <utility>

#include "gui/convert.h"
#include "gui/form_view.h"

namespace gui {

namespace {

// Controls whose Click comes from their widget's own signal (a press of a
// button, a choice in a list, a change of tab) or from their own view.
bool ClickFromSignal(ui::Kind k) {
  switch (k) {
    case ui::Kind::CommandButton:
    case ui::Kind::CheckBox:
    case ui::Kind::OptionButton:
    case ui::Kind::ComboBox:
    case ui::Kind::ListBox:
    case ui::Kind::FileListBox:
    case ui::Kind::TabStrip:
    case ui::Kind::UpDown:
      return true;
    default:
      return false;
  }
}

// A double click on a button is two clicks.
bool DoubleIsTwoClicks(ui::Kind k) {
  return k == ui::Kind::CommandButton || k == ui::Kind::CheckBox;
}

}  // namespace

void FormView::WatchMouseOn(QWidget& surface, ui::Control& owner) {
  mouseOwners_.insert(&surface, &owner);
  surface.setMouseTracking(true);  // moves without a button count too
  // The container of a control never sees the control's mouse.
  surface.setAttribute(Qt::WA_NoMousePropagation);
  surface.installEventFilter(this);
}

void FormView::WatchMouse(QWidget& w, ui::Control& c) {
  if (c.kind() == ui::Kind::Grid) return;  // the grid view raises the grid's own events
  w.setAttribute(Qt::WA_NoMousePropagation);
  // The area of a page is its tab strip's.
  ui::Control& owner = c.kind() == ui::Kind::TabPage && c.Container() ? *c.Container() : c;
  // The preview's pages sit in a scroll area of its own.
  if (c.kind() == ui::Kind::PrintPreview)
    if (auto* inner = w.findChild<QAbstractScrollArea*>()) {
      WatchMouseOn(*inner->viewport(), owner);
      return;
    }
  if (auto* area = qobject_cast<QAbstractScrollArea*>(&w)) {
    WatchMouseOn(*area->viewport(), owner);
    return;
  }
  WatchMouseOn(w, owner);
  for (QWidget* part : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (qobject_cast<QLineEdit*>(part) || qobject_cast<QTabBar*>(part)) WatchMouseOn(*part, owner);
}

bool FormView::RouteMouse(QObject* surface, QMouseEvent& e) {
  ui::Control* c = mouseOwners_.value(surface, nullptr);
  if (!Alive(c) || syncing_ || !c->EffectivelyEnabled()) return false;
  auto* w = static_cast<QWidget*>(surface);
  // Positions are the control's own, whatever part of it the mouse is on.
  QWidget* base = c == form_ ? client_ : WidgetOf(*c);
  QPoint at = e.position().toPoint();
  if (base && base != w && base->isAncestorOf(w)) at = w->mapTo(base, at);
  const double x = ToTwips(at.x()), y = ToTwips(at.y());
  const int shift = VbShift(e.modifiers());
  const ui::Kind kind = c->kind();
  QPointer<FormView> self(this);
  switch (e.type()) {
    case QEvent::MouseMove:
      c->MouseMove(VbButtons(e.buttons()), shift, x, y);
      return false;
    case QEvent::MouseButtonPress:
      afterDblClick_ = nullptr;
      c->MouseDown(VbButtons(e.button()), shift, x, y);
      break;
    case QEvent::MouseButtonDblClick:
      if (DoubleIsTwoClicks(kind)) {
        c->MouseDown(VbButtons(e.button()), shift, x, y);
      } else {
        // The second press raises the double click instead of MouseDown.
        afterDblClick_ = surface;
        c->DblClick();
      }
      break;
    case QEvent::MouseButtonRelease: {
      const bool endsDouble = std::exchange(afterDblClick_, nullptr) == surface;
      c->MouseUp(VbButtons(e.button()), shift, x, y);
      if (!endsDouble && e.button() == Qt::LeftButton && !ClickFromSignal(kind) && self &&
          Alive(c) && w->rect().contains(e.position().toPoint()))
        c->Click();
      break;
    }
    default:
      return false;
  }
  if (self && form_) Sync();
  return false;
}

}  // namespace gui
