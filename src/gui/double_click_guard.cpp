#include "gui/double_click_guard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace gui {

bool DoubleClickGuard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease)
    return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return false;
  const unsigned long at = static_cast<QMouseEvent*>(event)->timestamp();
  switch (type) {
    case QEvent::MouseButtonPress:
      // An event passed on to the parents comes again with its time stamp.
      if (!pressSeen_ || at != pressedAt_) {
        pressed_ = w;
        pressedAt_ = at;
        pressSeen_ = true;
      }
      dropping_ = nullptr;
      return false;
    case QEvent::MouseButtonDblClick: {
      if (dropping_ && at == droppedAt_) return true;
      if (!pressSeen_ || at == pressedAt_ || pressed_ == w) {
        pressed_ = w;
        pressedAt_ = at;
        return false;
      }
      // Only the second press of a pair: one long after the last press
      // comes from elsewhere (a synthesised double click) and stands.
      const unsigned long pair = 2UL * static_cast<unsigned long>(QApplication::doubleClickInterval());
      if (at - pressedAt_ > pair) return false;
      dropping_ = w;
      droppedAt_ = at;
      pressed_ = nullptr;
      pressSeen_ = false;
      return true;
    }
    default:
      if (dropping_ && dropping_ == w) {
        dropping_ = nullptr;
        return true;
      }
      return false;
  }
}

}  // namespace gui
