// Menus, toolbars, cool bars, status bars and tree views: the controls that
// hold collections. Collections are rebuilt when their shape changes and
// updated in place otherwise, so that a handler running from a button or an
// entry never loses the widget it came from.

#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/guard.h"
#include "gui/pictures.h"

namespace gui {

namespace {

// Runs callbacks for the person's clicks on a widget that has no signal for them.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> click, std::function<void()> dblClick)
      : QObject(parent), click_(std::move(click)), dblClick_(std::move(dblClick)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && click_) click_();
    if (e->type() == QEvent::MouseButtonDblClick && dblClick_) dblClick_();
    return false;
  }

 private:
  std::function<void()> click_, dblClick_;
};

template <class T>
T* Pointer(const QAction* a) {
  return a ? reinterpret_cast<T*>(a->data().value<quintptr>()) : nullptr;
}

ui::ToolButton* FindButton(const ui::Toolbar& bar, const ui::ToolButton* b) {
  for (int i = 1; i <= bar.ButtonCount(); ++i)
    if (&bar.Buttons(i) == b) return &bar.Buttons(i);
  return nullptr;
}

ui::ButtonMenu* FindButtonMenu(const ui::Toolbar& bar, const ui::ButtonMenu* m) {
  for (int i = 1; i <= bar.ButtonCount(); ++i)
    for (int j = 1; j <= bar.Buttons(i).ButtonMenuCount(); ++j)
      if (&bar.Buttons(i).ButtonMenus(j) == m) return &bar.Buttons(i).ButtonMenus(j);
  return nullptr;
}

// The words of a button without a picture: its caption, else its tool tip.
// The key is the handler's name for the button, never shown while there is
// anything else.
QString ButtonText(const ui::ToolButton& b) {
  if (!b.Caption().empty()) return Q(b.Caption());
  if (!b.ToolTipText().empty()) return Q(b.ToolTipText());
  return Q(b.Key());
}

QIcon ButtonIcon(const ui::ToolButton& b) {
  QIcon icon = PictureIcon(b.Bar().form(), b.Image());
  if (icon.isNull()) icon = CommandIcon(b.Key());
  if (icon.isNull()) icon = CommandIcon(b.Caption());
  return icon;
}

QString ToolbarShape(const ui::Toolbar& bar) {
  QString shape;
  for (int i = 1; i <= bar.ButtonCount(); ++i) {
    const ui::ToolButton& b = bar.Buttons(i);
    shape += QString::number(static_cast<int>(b.Style())) + ':' +
             QString::number(b.ButtonMenuCount()) + ':' + QString::number(b.Width()) + ';';
  }
  return shape;
}

}  // namespace

// ---- Menus ----

void FormView::BuildMenus() {
  menuRebuildPending_ = false;
  menuActions_.clear();
  if (!form_ || !mainWindow_) return;
  auto& win = static_cast<QMainWindow&>(*window_);
  menuBar_ = win.menuBar();
  for (QAction* a : menuBar_->actions()) {
    menuBar_->removeAction(a);
    if (QMenu* m = a->menu()) m->deleteLater();
  }
  for (ui::Menu* top : ui::MenuBar(*form_)) {
    QMenu* menu = menuBar_->addMenu(Q(top->Caption()));
    FillMenu(*menu, *top, true);
    menuActions_.insert(top, menu->menuAction());
    ApplyMenuAction(*top, *menu->menuAction());
  }
  menuBar_->setVisible(!menuBar_->actions().isEmpty());
}

void FormView::ScheduleMenuRebuild() {
  if (menuRebuildPending_) return;
  menuRebuildPending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (menuRebuildPending_) BuildMenus();
  });
}

QMenu* FormView::FillMenu(QMenu& into, ui::Menu& m, bool connectActions) {
  for (ui::Menu* item : m.Items()) {
    QAction* a = nullptr;
    if (item->IsSeparator()) {
      a = into.addSeparator();
    } else if (!item->Items().empty()) {
      QMenu* sub = into.addMenu(Q(item->Caption()));
      FillMenu(*sub, *item, connectActions);
      a = sub->menuAction();
    } else {
      a = into.addAction(Q(item->Caption()));
      if (connectActions)
        connect(a, &QAction::triggered, this, [this, item, action = QPointer<QAction>(a)] {
          if (!Alive(item)) return;
          Guard([&] { item->UserClick(); });
          // The model decides the tick: an entry whose command was refused
          // (or left it) shows the tick it has, not the one Qt toggled.
          if (action && Alive(item) && action->isChecked() != item->Checked()) {
            ++syncing_;
            ApplyMenuAction(*item, *action);
            --syncing_;
          }
          if (form_) Sync();
        });
    }
    a->setData(QVariant::fromValue(reinterpret_cast<quintptr>(item)));
    if (connectActions) menuActions_.insert(item, a);
    ApplyMenuAction(*item, *a);
  }
  return &into;
}

void FormView::ApplyMenuAction(ui::Menu& m, QAction& a) {
  if (!m.IsSeparator()) a.setText(Q(m.Caption()));
  a.setCheckable(m.Checked());
  a.setChecked(m.Checked());
  a.setEnabled(m.Enabled());
  a.setVisible(m.Visible());
  if (!a.menu()) a.setShortcut(QKeySequence(Q(m.Shortcut())));
}

void FormView::ApplyMenu(ui::Menu& m, ui::Property p) {
  QAction* a = menuActions_.value(&m);
  if (!a || (p == ui::Property::Caption && m.IsSeparator() != a->isSeparator())) {
    if (mainWindow_) ScheduleMenuRebuild();
    return;
  }
  ApplyMenuAction(m, *a);
}

QAction* FormView::ActionOf(const ui::Menu& m) const {
  return menuActions_.value(&m);
}

ui::Menu* FormView::ExecPopup(ui::Menu& menu, const QPoint& at) {
  QMenu popup(window_.get());
  FillMenu(popup, menu, false);
  QAction* chosen = popup.exec(at);
  auto* entry = Pointer<ui::Menu>(chosen);
  return Alive(entry) && entry->Choosable() ? entry : nullptr;
}

// ---- Toolbars ----

void FormView::RebuildToolbar(ui::Toolbar& bar, QWidget& w) {
  auto& tb = static_cast<QToolBar&>(w);
  for (QAction* a : tb.actions()) {
    tb.removeAction(a);
    a->deleteLater();
  }
  for (auto it = buttonActions_.begin(); it != buttonActions_.end();)
    it = it.value().isNull() || it.value()->parent() == &tb ? buttonActions_.erase(it)
                                                            : std::next(it);
  tb.setToolButtonStyle(Qt::ToolButtonTextOnly);
  tb.setIconSize(QSize(16, 16));
  // Bands are as low as the model's bands: no room for the style's padding.
  tb.setContentsMargins(0, 0, 0, 0);
  tb.setStyleSheet(
      QStringLiteral("QToolBar { border: none; padding: 0px; spacing: 1px; }"
                     "QToolButton { padding: 1px 3px; }"));
  tb.setProperty("shape", ToolbarShape(bar));
  ui::Toolbar* model = &bar;
  for (int i = 1; i <= bar.ButtonCount(); ++i) {
    ui::ToolButton* b = &bar.Buttons(i);
    QAction* a = nullptr;
    if (b->Style() == ui::ButtonStyle::Separator) {
      a = tb.addSeparator();
    } else if (b->Style() == ui::ButtonStyle::Placeholder) {
      auto* room = new QWidget(&tb);
      room->setFixedWidth(ToPixels(b->Width()));
      a = tb.addWidget(room);
    } else {
      a = new QAction(&tb);
      tb.addAction(a);
      connect(a, &QAction::triggered, this, [this, model, b, a, &tb] {
        if (!Alive(model) || !FindButton(*model, b)) return;
        Guard([&] { model->PressButton(*b); });
        if (Alive(model) && FindButton(*model, b)) {
          ++syncing_;
          a->setChecked(b->Value());
          --syncing_;
        }
        if (form_) Sync();
        (void)tb;
      });
      if (b->ButtonMenuCount() > 0) {
        auto* menu = new QMenu(&tb);
        for (int j = 1; j <= b->ButtonMenuCount(); ++j) {
          ui::ButtonMenu* bm = &b->ButtonMenus(j);
          if (bm->Text() == "-") {
            menu->addSeparator();
            continue;
          }
          QAction* ma = menu->addAction(Q(bm->Text()));
          ma->setEnabled(bm->Enabled());
          ma->setVisible(bm->Visible());
          connect(ma, &QAction::triggered, this, [this, model, bm] {
            if (!Alive(model) || !FindButtonMenu(*model, bm)) return;
            Guard([&] { model->ChooseButtonMenu(*bm); });
            if (form_) Sync();
          });
        }
        a->setMenu(menu);
        if (auto* tool = qobject_cast<QToolButton*>(tb.widgetForAction(a)))
          tool->setPopupMode(b->Style() == ui::ButtonStyle::Dropdown ? QToolButton::MenuButtonPopup
                                                                     : QToolButton::InstantPopup);
      }
    }
    buttonActions_.insert(b, a);
  }
  UpdateToolbar(bar, w);
}

void FormView::UpdateToolbar(ui::Toolbar& bar, QWidget& w) {
  auto& tb = static_cast<QToolBar&>(w);
  if (tb.property("shape").toString() != ToolbarShape(bar)) {
    if (tb.property("shape").isNull()) return RebuildToolbar(bar, w);
    // Not now: the person's click that led here may still be running in a button.
    tb.setProperty("shape", QString("?"));
    ui::Toolbar* model = &bar;
    QPointer<QWidget> guard(&w);
    QTimer::singleShot(0, this, [this, model, guard] {
      if (guard && Alive(model)) RebuildToolbar(*model, *guard);
    });
    return;
  }
  for (int i = 1; i <= bar.ButtonCount(); ++i) {
    const ui::ToolButton& b = bar.Buttons(i);
    QAction* a = buttonActions_.value(&b);
    if (!a) continue;
    a->setVisible(b.Visible());
    if (b.Style() == ui::ButtonStyle::Separator || b.Style() == ui::ButtonStyle::Placeholder)
      continue;
    a->setText(ButtonText(b));
    a->setToolTip(Q(b.ToolTipText().empty() ? b.Caption() : b.ToolTipText()));
    const QIcon icon = ButtonIcon(b);
    // The same picture again would only make the button lay itself out anew.
    if (a->icon().cacheKey() != icon.cacheKey()) a->setIcon(icon);
    if (auto* tool = qobject_cast<QToolButton*>(tb.widgetForAction(a)))
      tool->setToolButtonStyle(icon.isNull()         ? Qt::ToolButtonTextOnly
                               : b.Caption().empty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextBesideIcon);
    const bool checkable =
        b.Style() == ui::ButtonStyle::Check || b.Style() == ui::ButtonStyle::ButtonGroup;
    a->setCheckable(checkable);
    a->setChecked(checkable && b.Value());
    a->setEnabled(b.Enabled());
    if (QMenu* menu = a->menu()) {
      const auto entries = menu->actions();
      for (int j = 1; j <= b.ButtonMenuCount() && j <= entries.size(); ++j) {
        const ui::ButtonMenu& bm = b.ButtonMenus(j);
        if (!entries[j - 1]->isSeparator()) entries[j - 1]->setText(Q(bm.Text()));
        entries[j - 1]->setEnabled(bm.Enabled());
        entries[j - 1]->setVisible(bm.Visible());
      }
    }
  }
}

QAction* FormView::ActionOf(const ui::ToolButton& b) const {
  return buttonActions_.value(&b);
}

// ---- Cool bars ----

void FormView::LayoutCoolBar(ui::CoolBar& bar, QWidget& w) {
  int x = 0, y = 0, rowHeight = 0;
  QWidget* last = nullptr;
  auto closeRow = [&] {
    // The last band of a row takes the rest of the row.
    if (last) last->resize(std::max(last->width(), w.width() - last->x()), last->height());
    last = nullptr;
  };
  for (int i = 1; i <= bar.BandCount(); ++i) {
    const ui::Band& band = bar.Bands(i);
    QWidget* child = band.Child ? WidgetOf(*band.Child) : nullptr;
    if (!child) continue;
    if (!band.Visible) {
      child->hide();
      continue;
    }
    if (band.NewRow && i > 1) {
      closeRow();
      y += rowHeight;
      x = 0;
      rowHeight = 0;
    }
    const QSize hint = child->sizeHint();
    const int width =
        band.Width > 0 ? ToPixels(band.Width) : std::max(ToPixels(band.MinWidth), hint.width());
    const int height = std::max(ToPixels(band.MinHeight), hint.height());
    child->setGeometry(x + 4, y, width, height);
    child->setVisible(band.Child->Visible());
    last = child;
    x += width + 8;
    rowHeight = std::max(rowHeight, height);
  }
  closeRow();
}

// ---- Status bars ----

void FormView::RebuildStatusBar(ui::StatusBar& bar, QWidget& w) {
  auto& sb = static_cast<QStatusBar&>(w);
  QList<QLabel*> labels = sb.findChildren<QLabel*>(QStringLiteral("panel"));
  if (bar.Style() == 1) {
    for (QLabel* l : labels) l->hide();
    sb.showMessage(Q(bar.SimpleText()));
    return;
  }
  sb.clearMessage();
  if (labels.size() != bar.PanelCount()) {
    for (QLabel* l : labels) {
      sb.removeWidget(l);
      mouseOwners_.remove(l);
      l->deleteLater();
    }
    labels.clear();
    ui::StatusBar* model = &bar;
    for (int i = 1; i <= bar.PanelCount(); ++i) {
      auto* l = new QLabel(&sb);
      l->setObjectName(QStringLiteral("panel"));
      // The bar's height is the model's: the panels take what it leaves them.
      l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
      sb.addWidget(l, bar.Panels(i).AutoSize() == 1 ? 1 : 0);
      auto panelAt = [this, model, i]() -> ui::Panel* {
        return Alive(model) && i <= model->PanelCount() ? &model->Panels(i) : nullptr;
      };
      l->installEventFilter(new ClickFilter(
          l,
          [this, model, panelAt] {
            if (ui::Panel* p = panelAt()) model->ClickPanel(*p);
            if (form_) Sync();
          },
          [model, panelAt] {
            if (ui::Panel* p = panelAt()) model->DblClickPanel(*p);
          }));
      // The bar's own mouse events come first (the last filter runs first).
      WatchMouseOn(*l, bar);
      labels.push_back(l);
    }
  }
  for (int i = 1; i <= bar.PanelCount(); ++i) {
    const ui::Panel& p = bar.Panels(i);
    QLabel* l = labels[i - 1];
    QString text = Q(p.Text()).toHtmlEscaped();
    if (QString path = PictureSource(bar.form(), p.Picture()); !path.isEmpty())
      text = QStringLiteral("<img src=\"%1\" height=\"16\"> ").arg(path.toHtmlEscaped()) + text;
    l->setTextFormat(Qt::RichText);
    l->setText(text);
    l->setToolTip(Q(p.ToolTipText()));
    l->setAlignment((p.Alignment() == 1   ? Qt::AlignHCenter
                     : p.Alignment() == 2 ? Qt::AlignRight
                                          : Qt::AlignLeft) |
                    Qt::AlignVCenter);
    l->setFrameStyle(p.Bevel() == 0   ? QFrame::NoFrame
                     : p.Bevel() == 2 ? QFrame::Panel | QFrame::Raised
                                      : QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(ToPixels(p.MinWidth()));
    if (p.AutoSize() == 1) {
      l->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
      // A panel is at least as wide as its words: hints must not be cut.
      const int margins = 2 * l->frameWidth() + 2 * l->margin() + 8;
      int words = l->fontMetrics().horizontalAdvance(Q(p.Text())) + margins;
      if (!p.Picture().empty()) words += 20;
      l->setFixedWidth(std::max(ToPixels(std::max(p.Width(), p.MinWidth())), words));
    }
    l->setEnabled(p.Enabled());
    l->setVisible(p.Visible());
  }
}

// ---- Tree views ----

void FormView::RebuildTree(ui::TreeView& tree, QWidget& w) {
  auto& t = static_cast<QTreeWidget&>(w);
  // Filling the items must not read back as the person's ticks.
  const QSignalBlocker quiet(&t);
  const int scroll = t.verticalScrollBar() ? t.verticalScrollBar()->value() : 0;
  t.clear();
  t.setRootIsDecorated(tree.Style() >= 4 || tree.Style() == 2 || tree.Style() == 3);
  // Styles 4 to 7 draw lines between the nodes.
  t.setProperty("treeLines", tree.Style() >= 4);
  t.viewport()->update();
  t.setIndentation(std::max(8, ToPixels(tree.Indentation()) / 2));
  QTreeWidgetItem* selected = nullptr;
  std::vector<QTreeWidgetItem*> expanded;
  const bool pictures = !tree.ImageList().empty();
  const std::string imageList = tree.ImageList() + ":";
  const ui::Form& form = tree.form();
  QFont bold = t.font();
  bold.setBold(true);
  // The items are made apart from the view and handed to it at once: a
  // tree of tens of thousands of nodes is then one insertion, not one each.
  QList<QTreeWidgetItem*> top;
  std::function<void(QTreeWidgetItem*, const std::vector<ui::Node*>&)> add =
      [&](QTreeWidgetItem* parent, const std::vector<ui::Node*>& nodes) {
        for (ui::Node* n : nodes) {
          auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
          if (!parent) top.append(item);
          item->setText(0, Q(n->Text()));
          item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n)));
          if (pictures && !n->Image().empty())
            item->setIcon(0,
                          NodeIcon(form, imageList + n->Image(), imageList + n->SelectedImage()));
          if (n->Bold()) item->setFont(0, bold);
          if (n->ForeColor() != ui::kSysWindowText)
            item->setForeground(0, ToQColor(n->ForeColor()));
          if (tree.Checkboxes()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, n->Checked() ? Qt::Checked : Qt::Unchecked);
          }
          if (n == tree.SelectedItem()) selected = item;
          add(item, n->ChildNodes());
          if (n->Expanded()) expanded.push_back(item);
        }
      };
  add(nullptr, tree.Roots());
  t.addTopLevelItems(top);
  for (QTreeWidgetItem* item : expanded) item->setExpanded(true);
  if (selected) t.setCurrentItem(selected);
  if (t.verticalScrollBar()) t.verticalScrollBar()->setValue(scroll);
}

}  // namespace gui
