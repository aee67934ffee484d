#pragma once
// The grid view's cell delegate, and the outline bar's boxes it draws in column 0.

#include <QStyledItemDelegate>

namespace ui {
class Grid;
}

namespace gui {

class GridView;

// The box with a plus or minus of an outline node of `level` in `cell`.
QRect OutlineBox(const QRect& cell, int level);

// Draws the selection as the model has it, the cells' own borders and the
// note marker.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(GridView& view);

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  void PaintItem(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  static bool PaintNarrowedNumber(QPainter* p, QStyleOptionViewItem& opt, const QRect& textRect,
                                  QStyle* style);
  bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  static QColor TextColour(const QStyleOptionViewItem& opt);

 private:
  static bool Selected(const ui::Grid& g, int r, int c);
  GridView* view_;
};

}  // namespace gui
