// One widget per control kind: how each is made, drawn from its model and
// how the person's actions on it reach the model.

#include <algorithm>
#include <functional>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringList>
#include <QTabBar>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeWidget>

#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/guard.h"
#include "gui/pictures.h"
#include "gui/print_preview.h"
#include "platform/preview_control.h"

namespace gui {

namespace {

// A list's items in one go: a view takes them in one insertion rather than
// one each, which a list of every quota row makes felt.
template <class List>
QStringList ListTexts(const List& m) {
  QStringList texts;
  texts.reserve(m.ListCount());
  for (int i = 0; i < m.ListCount(); ++i) texts.append(Q(m.List(i)));
  return texts;
}

// Arrow clicks go to the model, which steps, stops or wraps.
class UpDownWidget : public QSpinBox {
 public:
  explicit UpDownWidget(ui::UpDown& model, QWidget* parent) : QSpinBox(parent), model_(&model) {
    lineEdit()->setReadOnly(true);  // only the arrows change the value, through the model
  }
  void stepBy(int steps) override {
    Guard([&] {
      for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? model_->Up() : model_->Down();
    });
  }

 private:
  ui::UpDown* model_;
};

// A tree that draws dotted lines between its nodes when its "treeLines"
// property is set (the model's styles with lines), and tells a node reached
// by the keyboard as a click.
class TreeWidget : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  std::function<void(QTreeWidgetItem*)> keyboardMoved;

  // Runs `rebuild` now, or once the event being handled is over: Qt's own
  // handler may still hold the items the rebuild would delete (a Left key
  // collapsing a node whose model then changes).
  void Rebuild(std::function<void()> rebuild) {
    if (handling_ == 0) return rebuild();
    pendingRebuild_ = std::move(rebuild);
  }

  // Runs `body`, a model's answer to Qt expanding or collapsing an item; a
  // rebuild it asks for waits for the event loop. Qt may still be inside its
  // own call on the old items (scrolling to an item expands its parents).
  void AnswerQt(const std::function<void()>& body) {
    ++handling_;
    body();
    if (--handling_ > 0 || !pendingRebuild_) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (handling_ > 0) return;  // the event being handled runs it
          if (std::function<void()> rebuild = std::exchange(pendingRebuild_, nullptr)) rebuild();
        },
        Qt::QueuedConnection);
  }

 protected:
  bool event(QEvent* e) override {
    const Handling busy(*this);
    return QTreeWidget::event(e);
  }
  bool viewportEvent(QEvent* e) override {
    const Handling busy(*this);
    return QTreeWidget::viewportEvent(e);
  }
  // The right button pops a menu up for the selected node: it selects nothing.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) return e->accept();
    QTreeWidget::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) return e->accept();
    QTreeWidget::mouseReleaseEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(e);
    if (currentItem() && currentItem() != before && keyboardMoved) keyboardMoved(currentItem());
  }
  void drawBranches(QPainter* p, const QRect& rect, const QModelIndex& index) const override {
    QTreeWidget::drawBranches(p, rect, index);
    if (!property("treeLines").toBool()) return;
    p->save();
    p->setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    const int step = indentation();
    const int midY = rect.center().y();
    // From the node's own level outwards: its joint, then the lines of the
    // ancestors that have siblings below.
    QModelIndex at = index;
    int x = rect.right() - step / 2;
    bool own = true;
    while (at.isValid() && x > rect.left() - step) {
      const bool more = at.sibling(at.row() + 1, 0).isValid();
      if (own) {
        p->drawLine(x, rect.top(), x, more ? rect.bottom() : midY);
        p->drawLine(x, midY, rect.right(), midY);
      } else if (more) {
        p->drawLine(x, rect.top(), x, rect.bottom());
      }
      own = false;
      at = at.parent();
      x -= step;
    }
    p->restore();
  }

 private:
  // Weakly held: the event handled may be the tree's own deferred deletion.
  class Handling {
   public:
    explicit Handling(TreeWidget& t) : tree_(&t) { ++t.handling_; }
    ~Handling() {
      if (!tree_ || --tree_->handling_ > 0 || !tree_->pendingRebuild_) return;
      const std::function<void()> rebuild = std::exchange(tree_->pendingRebuild_, nullptr);
      rebuild();
    }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

   private:
    QPointer<TreeWidget> tree_;
  };
  int handling_ = 0;
  std::function<void()> pendingRebuild_;
};

QString PlainCaption(const std::string& caption) {
  return Q(caption);  // "&" marks the access key in Qt as it does in the model
}

void SetLineEditText(QLineEdit& e, const QString& text) {
  if (e.text() != text) e.setText(text);
}

}  // namespace

QWidget* FormView::MakeWidget(ui::Control& c, QWidget* parent) {
  using K = ui::Kind;
  switch (c.kind()) {
    case K::Label:
      return new QLabel(parent);
    case K::TextBox:
      if (static_cast<ui::TextBox&>(c).MultiLine()) return new QPlainTextEdit(parent);
      return new QLineEdit(parent);
    case K::CommandButton: {
      auto* b = new QPushButton(parent);
      b->setAutoDefault(false);  // Enter goes to the model's default button
      return b;
    }
    case K::CheckBox: {
      auto* b = new QCheckBox(parent);
      b->setTristate(true);
      return b;
    }
    case K::OptionButton: {
      auto* b = new QRadioButton(parent);
      b->setAutoExclusive(false);  // the model clears the others
      return b;
    }
    case K::ComboBox:
      return new QComboBox(parent);
    case K::ListBox:
    case K::FileListBox:
      return new QListWidget(parent);
    case K::Frame: {
      // Opaque, as frames are: one laid over another hides it.
      auto* g = new QGroupBox(parent);
      g->setAutoFillBackground(true);
      return g;
    }
    case K::PictureBox:
    case K::Image: {
      auto* l = new QLabel(parent);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return l;
    }
    case K::TreeView: {
      auto* t = new TreeWidget(parent);
      t->setHeaderHidden(true);
      return t;
    }
    case K::Toolbar:
      return new QToolBar(parent);
    case K::CoolBar: {
      auto* w = new QWidget(parent);
      w->setAutoFillBackground(true);
      return w;
    }
    case K::StatusBar: {
      auto* s = new QStatusBar(parent);
      s->setSizeGripEnabled(false);
      s->setContentsMargins(0, 0, 0, 0);
      s->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; margin: 0; }"));
      return s;
    }
    case K::ProgressBar:
      return new QProgressBar(parent);
    case K::UpDown:
      return new UpDownWidget(static_cast<ui::UpDown&>(c), parent);
    case K::TabStrip: {
      auto* w = new QWidget(parent);
      auto* bar = new QTabBar(w);
      bar->setObjectName(QStringLiteral("tabs"));
      bar->setDrawBase(true);
      // The tabs share the strip's width, as the strip's tabs per row do.
      bar->setUsesScrollButtons(false);
      bar->setExpanding(true);
      bar->setElideMode(Qt::ElideNone);
      bar->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; min-width: 0px; }"));
      return w;
    }
    case K::TabPage: {
      auto* page = new QWidget(parent);
      page->setObjectName(QStringLiteral("page"));
      page->lower();
      return page;
    }
    case K::Grid: {
      auto& g = static_cast<ui::GridControl&>(c);
      return new GridView(g.grid, parent, &g);
    }
    case K::PrintPreview: {
      auto& m = static_cast<ui::PrintPreviewControl&>(c);
      auto* preview = new PrintPreview(m.doc, parent);
      QPointer<PrintPreview> guard(preview);
      m.EffectiveZoom = [guard, &m] { return guard ? guard->ZoomPercent() : m.StoredZoom(); };
      ApplyPreviewMode(m, *preview);
      return preview;
    }
    case K::Form:
    case K::Menu:
    case K::Timer:
      return nullptr;
  }
  return nullptr;
}

void FormView::ApplyPreviewMode(const ui::PrintPreviewControl& m, PrintPreview& preview) {
  using M = ui::PrintPreviewControl;
  switch (m.Mode()) {
    case M::Thumbnails:
      preview.setViewMode(QPrintPreviewWidget::AllPagesView);
      preview.fitInView();
      break;
    case M::TwoPages:
      preview.setViewMode(QPrintPreviewWidget::FacingPagesView);
      preview.fitInView();
      break;
    case M::PageWidth:
      preview.setViewMode(QPrintPreviewWidget::SinglePageView);
      preview.fitToWidth();
      break;
    case M::WholePage:
    case M::Stretch:
      preview.setViewMode(QPrintPreviewWidget::SinglePageView);
      preview.fitInView();
      break;
    default:
      preview.setViewMode(QPrintPreviewWidget::SinglePageView);
      preview.SetZoomPercent(m.StoredZoom());
      break;
  }
}

void FormView::ApplyKind(ui::Control& c, QWidget& w, ui::Property p) {
  using P = ui::Property;
  using K = ui::Kind;
  switch (c.kind()) {
    case K::Label: {
      auto& m = static_cast<ui::Label&>(c);
      auto& l = static_cast<QLabel&>(w);
      if (p == P::Caption) l.setText(PlainCaption(m.Caption()));
      if (p == P::Appearance) {
        l.setAlignment(TextAlignment(m.Alignment()) | Qt::AlignTop);
        // A label of a fixed size wraps its caption to its width; one that
        // sizes itself grows sideways unless it wraps.
        l.setWordWrap(m.WordWrap() || !m.AutoSize());
        l.setAutoFillBackground(m.BackStyle() == 1);
        l.setFrameStyle(m.BorderStyle() == 1 ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
      }
      if (m.AutoSize() && (p == P::Caption || p == P::Appearance || p == P::Font))
        l.resize(l.sizeHint());
      break;
    }
    case K::TextBox: {
      auto& m = static_cast<ui::TextBox&>(c);
      if (auto* e = qobject_cast<QLineEdit*>(&w)) {
        if (p == P::Text) SetLineEditText(*e, Q(m.Text()));
        if (p == P::Locked) e->setReadOnly(m.Locked());
        if (p == P::Appearance) {
          e->setEchoMode(m.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
          e->setMaxLength(m.MaxLength() > 0 ? m.MaxLength() : 32767);
          e->setAlignment(TextAlignment(m.Alignment()));
          e->setFrame(m.BorderStyle() != 0);
        }
        if (p == P::Selection || p == P::Text)
          e->setSelection(static_cast<int>(m.SelStart()), static_cast<int>(m.SelLength()));
      } else if (auto* t = qobject_cast<QPlainTextEdit*>(&w)) {
        if (p == P::Text && !t->isVisible()) {
          unshownText_.insert(&c);
        } else if (p == P::Text) {
          unshownText_.remove(&c);
          if (t->toPlainText() != Q(m.Text())) t->setPlainText(Q(m.Text()));
        }
        // The caret follows the model: a code put in by a command is typed after.
        if ((p == P::Selection || p == P::Text) && !unshownText_.contains(&c)) {
          QTextCursor cursor = t->textCursor();
          const int length = static_cast<int>(t->toPlainText().size());
          const int start = std::min(static_cast<int>(m.SelStart()), length);
          const int end = std::min(start + static_cast<int>(m.SelLength()), length);
          if (cursor.anchor() != start || cursor.position() != end) {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            t->setTextCursor(cursor);
          }
        }
        if (p == P::Locked) t->setReadOnly(m.Locked());
        if (p == P::Appearance) {
          t->setVerticalScrollBarPolicy(m.ScrollBars() & 2 ? Qt::ScrollBarAlwaysOn
                                                           : Qt::ScrollBarAsNeeded);
          t->setLineWrapMode(m.ScrollBars() & 1 ? QPlainTextEdit::NoWrap
                                                : QPlainTextEdit::WidgetWidth);
        }
      }
      break;
    }
    case K::CommandButton: {
      auto& m = static_cast<ui::CommandButton&>(c);
      auto& b = static_cast<QPushButton&>(w);
      if (p == P::Caption) b.setText(PlainCaption(m.Caption()));
      if (p == P::Picture) {
        b.setIcon(PictureIcon(m.form(), m.Picture()));
        // A narrow button (the side panel's arrows) shows its picture whole.
        b.setIconSize(QSize(std::clamp(ToPixels(m.Width()) - 2, 4, 16),
                            std::clamp(ToPixels(m.Height()) - 2, 4, 16)));
      }
      break;
    }
    case K::CheckBox: {
      auto& m = static_cast<ui::CheckBox&>(c);
      auto& b = static_cast<QCheckBox&>(w);
      if (p == P::Caption) b.setText(PlainCaption(m.Caption()));
      if (p == P::Value)
        b.setCheckState(m.Value() == 1   ? Qt::Checked
                        : m.Value() == 2 ? Qt::PartiallyChecked
                                         : Qt::Unchecked);
      break;
    }
    case K::OptionButton: {
      auto& m = static_cast<ui::OptionButton&>(c);
      auto& b = static_cast<QRadioButton&>(w);
      if (p == P::Caption) b.setText(PlainCaption(m.Caption()));
      if (p == P::Value) b.setChecked(m.Value());
      break;
    }
    case K::ComboBox: {
      auto& m = static_cast<ui::ComboBox&>(c);
      auto& b = static_cast<QComboBox&>(w);
      if (p == P::Appearance) b.setEditable(m.Style() != 2);
      if (p == P::Items || p == P::Appearance) {
        b.clear();
        b.addItems(ListTexts(m));
      }
      if (p == P::Items || p == P::ListIndex || p == P::Appearance)
        b.setCurrentIndex(m.ListIndex());
      if (b.isEditable() && (p == P::Text || p == P::Items || p == P::ListIndex) &&
          b.currentText() != Q(m.Text()))
        b.setEditText(Q(m.Text()));
      break;
    }
    case K::ListBox: {
      auto& m = static_cast<ui::ListBox&>(c);
      auto& l = static_cast<QListWidget&>(w);
      if (p == P::Appearance)
        l.setSelectionMode(m.MultiSelect() == 1   ? QAbstractItemView::MultiSelection
                           : m.MultiSelect() == 2 ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
      if (p == P::Items || p == P::Appearance) {
        l.clear();
        l.addItems(ListTexts(m));
      }
      if (p == P::Items || p == P::ListIndex || p == P::Selection || p == P::Appearance) {
        l.setCurrentRow(m.ListIndex(), QItemSelectionModel::NoUpdate);
        const QSignalBlocker quiet(&l);
        const bool checks = m.Style() == 1;
        for (int i = 0; i < m.ListCount(); ++i) {
          QListWidgetItem* item = l.item(i);
          if (checks) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(m.Selected(i) ? Qt::Checked : Qt::Unchecked);
            item->setSelected(i == m.ListIndex());
          } else {
            item->setSelected(m.MultiSelect() ? m.Selected(i) : i == m.ListIndex());
          }
        }
      }
      break;
    }
    case K::FileListBox: {
      auto& m = static_cast<ui::FileListBox&>(c);
      auto& l = static_cast<QListWidget&>(w);
      if (p == P::Path || p == P::Items) {
        l.clear();
        l.addItems(ListTexts(m));
      }
      if (p == P::Path || p == P::Items || p == P::ListIndex) l.setCurrentRow(m.ListIndex());
      break;
    }
    case K::Frame:
      if (p == P::Caption) static_cast<QGroupBox&>(w).setTitle(PlainCaption(c.Caption()));
      break;
    case K::PictureBox:
    case K::Image: {
      auto& l = static_cast<QLabel&>(w);
      const bool image = c.kind() == K::Image;
      if (p == P::Picture) {
        const std::string& pic = image ? static_cast<ui::Image&>(c).Picture()
                                       : static_cast<ui::PictureBox&>(c).Picture();
        const QString path = PictureSource(c.form(), pic);
        l.setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
      }
      if (p == P::Appearance) {
        if (image) l.setScaledContents(static_cast<ui::Image&>(c).Stretch());
        const bool framed = !image && static_cast<ui::PictureBox&>(c).BorderStyle() == 1;
        l.setFrameStyle(framed ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        l.setAutoFillBackground(!image);
      }
      break;
    }
    case K::ProgressBar: {
      auto& m = static_cast<ui::ProgressBar&>(c);
      auto& b = static_cast<QProgressBar&>(w);
      if (p == P::Range) b.setRange(m.Min(), m.Max());
      if (p == P::Range || p == P::Value) b.setValue(m.Value());
      b.setTextVisible(false);
      break;
    }
    case K::UpDown: {
      auto& m = static_cast<ui::UpDown&>(c);
      auto& s = static_cast<QSpinBox&>(w);
      if (p == P::Range) s.setRange(m.Min(), m.Max());
      if (p == P::Appearance) s.setWrapping(m.Wrap());
      if (p == P::Range || p == P::Value) s.setValue(m.Value());
      break;
    }
    case K::TabStrip: {
      auto& m = static_cast<ui::TabStrip&>(c);
      auto* bar = w.findChild<QTabBar*>(QStringLiteral("tabs"));
      if (!bar) break;
      if (p == P::Tabs) {
        while (bar->count() > m.Tabs()) bar->removeTab(bar->count() - 1);
        while (bar->count() < m.Tabs()) bar->addTab(QString());
        for (int i = 0; i < m.Tabs(); ++i) {
          bar->setTabText(i, PlainCaption(m.TabCaption(i)));
          bar->setTabVisible(i, m.TabVisible(i));
          bar->setTabEnabled(i, m.TabEnabled(i));
        }
        bar->setGeometry(0, 0, std::max(w.width(), bar->sizeHint().width()),
                         bar->sizeHint().height());
        bar->raise();
      }
      if (p == P::Tabs || p == P::CurrentTab) bar->setCurrentIndex(m.Tab());
      break;
    }
    case K::TreeView:
      if (p == P::Nodes || p == P::Appearance || p == P::Selection) {
        auto* tree = static_cast<ui::TreeView*>(&c);
        QPointer<FormView> self(this);
        QPointer<QWidget> widget(&w);
        auto rebuild = [self, tree, widget] {
          if (!self || !widget || !self->Alive(tree)) return;
          ++self->syncing_;
          self->RebuildTree(*tree, *widget);
          --self->syncing_;
        };
        if (auto* own = dynamic_cast<TreeWidget*>(&w))
          own->Rebuild(rebuild);
        else
          rebuild();
      }
      break;
    case K::Toolbar:
      if (p == P::Buttons) UpdateToolbar(static_cast<ui::Toolbar&>(c), w);
      break;
    case K::CoolBar:
      if (p == P::Bands) LayoutCoolBar(static_cast<ui::CoolBar&>(c), w);
      break;
    case K::StatusBar:
      if (p == P::Panels || p == P::Appearance) RebuildStatusBar(static_cast<ui::StatusBar&>(c), w);
      break;
    case K::Grid:
      if (p == P::Font) static_cast<GridView&>(w).RefreshLayout();
      break;
    case K::PrintPreview: {
      auto& m = static_cast<ui::PrintPreviewControl&>(c);
      auto& preview = static_cast<PrintPreview&>(w);
      if (p == P::Picture) preview.RefreshSoon();
      if (p == P::Value) preview.SetZoomPercent(m.StoredZoom());
      if (p == P::Appearance) ApplyPreviewMode(m, preview);
      break;
    }
    default:
      break;
  }
}

void FormView::ConnectUser(ui::Control& c, QWidget& w) {
  using K = ui::Kind;
  ui::Control* control = &c;
  // Each handler checks that the control still exists: a handler run
  // earlier may have unloaded an array element.
  auto alive = [this, control] { return Alive(control) && !syncing_; };
  switch (c.kind()) {
    case K::TextBox: {
      auto* m = static_cast<ui::TextBox*>(control);
      if (auto* e = qobject_cast<QLineEdit*>(&w)) {
        connect(e, &QLineEdit::textEdited, this, [=, this](const QString& text) {
          if (!alive()) return;
          const int caret = e->cursorPosition();
          Guard([&] {
            m->SetText(S(text));
            if (Alive(control)) m->SetSelStart(caret);
          });
        });
      } else if (auto* t = qobject_cast<QPlainTextEdit*>(&w)) {
        connect(t, &QPlainTextEdit::textChanged, this, [=, this] {
          if (!alive()) return;
          const int caret = t->textCursor().position();
          Guard([&] {
            m->SetText(S(t->toPlainText()));
            if (Alive(control)) m->SetSelStart(caret);
          });
        });
      }
      break;
    }
    case K::CommandButton:
      connect(static_cast<QPushButton*>(&w), &QPushButton::clicked, this, [=, this] {
        if (alive()) Guard([&] { control->UserClick(); });
        if (form_) Sync();
      });
      break;
    case K::CheckBox:
    case K::OptionButton: {
      QWidget* widget = &w;
      connect(static_cast<QAbstractButton*>(&w), &QAbstractButton::clicked, this, [=, this] {
        if (!alive()) return;
        Guard([&] { control->UserClick(); });
        // The model decides the state; the widget shows it.
        if (Alive(control)) {
          ++syncing_;
          ApplyKind(*control, *widget, ui::Property::Value);
          --syncing_;
        }
        if (form_) Sync();
      });
      break;
    }
    case K::ComboBox: {
      auto* m = static_cast<ui::ComboBox*>(control);
      auto* b = static_cast<QComboBox*>(&w);
      connect(b, &QComboBox::activated, this, [=, this](int i) {
        // Choosing an entry is a click, also when the text shown had
        // already selected it.
        Guard([&] {
          if (alive() && m->ListIndex() == i)
            m->Click();
          else if (alive())
            m->SetListIndex(i);
        });
        if (form_) Sync();
      });
      connect(b, &QComboBox::editTextChanged, this, [=](const QString& text) {
        if (alive() && b->isEditable() && m->Text() != S(text)) Guard([&] { m->SetText(S(text)); });
      });
      break;
    }
    case K::ListBox: {
      auto* m = static_cast<ui::ListBox*>(control);
      auto* l = static_cast<QListWidget*>(&w);
      connect(l, &QListWidget::itemChanged, this, [=](QListWidgetItem* item) {
        if (!alive() || m->Style() != 1) return;
        const int row = l->row(item);
        const bool checked = item->checkState() == Qt::Checked;
        if (row >= 0 && row < m->ListCount() && m->Selected(row) != checked)
          Guard([&] { m->SetSelected(row, checked); });
      });
      connect(l, &QListWidget::itemSelectionChanged, this, [=, this] {
        if (!alive() || !m->MultiSelect() || m->Style() == 1) return;
        Guard([&] {
          for (int i = 0; i < l->count() && Alive(control); ++i)
            if (m->Selected(i) != l->item(i)->isSelected())
              m->SetSelected(i, l->item(i)->isSelected());
        });
      });
      connect(l, &QListWidget::itemClicked, this, [=, this](QListWidgetItem* item) {
        if (!alive()) return;
        const int row = l->row(item);
        Guard([&] {
          if (m->ListIndex() != row)
            m->SetListIndex(row);  // raises Click
          else
            m->Click();
        });
        if (form_) Sync();
      });
      break;
    }
    case K::FileListBox: {
      auto* m = static_cast<ui::FileListBox*>(control);
      auto* l = static_cast<QListWidget*>(&w);
      connect(l, &QListWidget::itemClicked, this, [=](QListWidgetItem* item) {
        if (alive()) Guard([&] { m->SetListIndex(l->row(item)); });
      });
      break;
    }
    case K::TabStrip: {
      auto* m = static_cast<ui::TabStrip*>(control);
      auto* bar = w.findChild<QTabBar*>(QStringLiteral("tabs"));
      connect(bar, &QTabBar::tabBarClicked, this, [=, this](int i) {
        if (!alive() || i < 0) return;
        Guard([&] { m->ClickTab(i); });
        if (Alive(control)) {
          ++syncing_;
          bar->setCurrentIndex(m->Tab());
          --syncing_;
        }
        if (form_) Sync();
      });
      connect(bar, &QTabBar::currentChanged, this, [=, this](int i) {
        // Keyboard changes: the model decides.
        if (!alive() || i == m->Tab()) return;
        Guard([&] { m->ClickTab(i); });
        if (Alive(control) && bar->currentIndex() != m->Tab()) {
          ++syncing_;
          bar->setCurrentIndex(m->Tab());
          --syncing_;
        }
      });
      break;
    }
    case K::TreeView: {
      auto* m = static_cast<ui::TreeView*>(control);
      auto* t = static_cast<QTreeWidget*>(&w);
      auto nodeOf = [m](QTreeWidgetItem* item) -> ui::Node* {
        if (!item) return nullptr;
        const auto key = static_cast<quintptr>(item->data(0, Qt::UserRole).toULongLong());
        for (int i = 1; i <= m->Count(); ++i)
          if (reinterpret_cast<quintptr>(&m->Nodes(i)) == key) return &m->Nodes(i);
        return nullptr;
      };
      connect(t, &QTreeWidget::itemClicked, this, [=, this](QTreeWidgetItem* item) {
        if (!alive()) return;
        if (ui::Node* n = nodeOf(item)) Guard([&] { m->ClickNode(*n); });
        if (form_) Sync();
      });
      auto toggle = [=](QTreeWidgetItem* item) {
        if (!alive()) return;
        ui::Node* n = nodeOf(item);
        if (!n || n->Expanded() == item->isExpanded()) return;
        auto answer = [&] { Guard([&] { m->ToggleNode(*n); }); };
        if (auto* own = dynamic_cast<TreeWidget*>(t))
          own->AnswerQt(answer);
        else
          answer();
      };
      if (auto* own = dynamic_cast<TreeWidget*>(t))
        own->keyboardMoved = [=, this](QTreeWidgetItem* item) {
          if (!alive() || syncing_) return;
          if (ui::Node* n = nodeOf(item)) Guard([&] { m->ClickNode(*n); });
          if (form_) Sync();
        };
      connect(t, &QTreeWidget::itemExpanded, this, toggle);
      connect(t, &QTreeWidget::itemCollapsed, this, toggle);
      // The person ticks a node's check box.
      connect(t, &QTreeWidget::itemChanged, this, [=, this](QTreeWidgetItem* item, int) {
        if (!alive() || syncing_ || !m->Checkboxes()) return;
        const bool ticked = item->checkState(0) == Qt::Checked;
        if (ui::Node* n = nodeOf(item); n && n->Checked() != ticked)
          Guard([&] { n->SetChecked(ticked); });
      });
      break;
    }
    default:
      break;
  }
}

}  // namespace gui
