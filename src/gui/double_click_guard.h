#pragma once
// The second press of a double click belongs to what the first press hit.
// When the first click replaced what lay under the pointer (a project opened
// from the file pane, a dialog closed by its button), the second press would
// reach a widget that never saw the first: it is dropped with its release,
// so that it cannot act on content the person has not looked at yet.

#include <QObject>
#include <QPointer>

class QWidget;

namespace gui {

class DoubleClickGuard : public QObject {
 public:
  explicit DoubleClickGuard(QObject* parent = nullptr) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> pressed_;    // what the last press reached first; gone when deleted
  QPointer<QWidget> dropping_;   // the widget whose stray press was dropped
  unsigned long pressedAt_ = 0;  // that press's time stamp
  unsigned long droppedAt_ = 0;  // the dropped press's time stamp
  bool pressSeen_ = false;
};

}  // namespace gui
