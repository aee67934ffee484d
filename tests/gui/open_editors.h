#pragma once
// The person who leaves a cell's editor open and gives a command, for the
// tests of both programs: a bystander answering every dialog without going
// anywhere, and the check of a dialog's grid against each of its buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/convert.h"
#include "gui/dialog_answerer.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/qt_host.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace gui {

// Answers every dialog a command brings as a person who stays where they
// are: a question is cancelled (or answered 否), a notice taken, a file,
// print or pop-up dialog cancelled, a modal window closed (after `inModal`
// had it). It notes what came, and runs `first` when the first of it comes.
class Bystander : public DialogAnswerer {
 public:
  explicit Bystander(QtHost& host) : host_(host) { host_.SetAnswerer(this); }
  ~Bystander() override { host_.SetAnswerer(nullptr); }
  Bystander(const Bystander&) = delete;
  Bystander& operator=(const Bystander&) = delete;

  std::vector<std::string> seen;
  std::vector<DialogRequest::Kind> kinds;
  std::vector<std::string> modals;
  std::function<void()> first;
  std::function<void(ui::Form&, FormView&)> inModal;

  void Forget() {
    seen.clear();
    kinds.clear();
    modals.clear();
  }

  DialogReply Answer(const DialogRequest& request) override {
    Note(Describe(request));
    kinds.push_back(request.kind);
    DialogReply reply;
    if (request.kind != DialogRequest::Kind::Message) return reply;
    const std::vector<ui::MsgAnswer> offered = ui::AnswersOf(request.buttons);
    auto offers = [&](ui::MsgAnswer a) {
      return std::find(offered.begin(), offered.end(), a) != offered.end();
    };
    reply.accepted = true;
    reply.answer = offers(ui::MsgAnswer::Cancel) ? ui::MsgAnswer::Cancel
                   : offers(ui::MsgAnswer::No)   ? ui::MsgAnswer::No
                                                 : offered.front();
    return reply;
  }

  void ModalShown(ui::Form& form) override {
    Note("modal window " + form.Name());
    modals.push_back(form.Name());
    QPointer<FormView> view = host_.ViewOf(form);
    if (view && inModal) {
      auto steps = inModal;  // a nested window must not run them again
      inModal = nullptr;
      steps(form, *view);
      inModal = steps;
    }
    if (view && view->form() == &form && form.IsShown() && !host_.Unload(form) && form.IsShown())
      host_.Hide(form);
  }

 private:
  void Note(std::string what) {
    if (seen.empty() && first) first();
    seen.push_back(std::move(what));
  }
  QtHost& host_;
};

// Clicks body cell (r, c) of `view` as the mouse does.
inline void ClickCell(GridView& view, int r, int c) {
  GridModel* m = view.gridModel();
  const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
  view.scrollTo(idx);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(idx).center());
}

// Types `text` where the person's keys go: the editor once it is open.
inline void TypeInto(GridView& view, const std::string& text) {
  for (QChar ch : Q(text)) {
    QWidget* keys = view.Editor()->isVisible() ? static_cast<QWidget*>(view.Editor())
                                               : static_cast<QWidget*>(&view);
    QTest::keyClicks(keys, QString(ch));
  }
}

// A modal window with a grid, checked inside its loop: an editor opened on
// the first cell the person can type into, a new text typed, and each button
// the person can click (all but the cancel button, and but those that work
// on the typed text) clicked. Refused, the text stops each click: nothing
// else happens, the window and the editor stay. Accepted, it is taken before
// the click does anything. Returns whether the window had such a cell.
class DialogGridCheck {
 public:
  explicit DialogGridCheck(Bystander& bystander) : bystander_(bystander) {}

  bool operator()(ui::Form& form, FormView& view) {
    SCOPED_TRACE("window " + form.Name() + " \"" + form.Caption() + "\"");
    if (!FindTypable(form, view)) return false;
    std::vector<ui::CommandButton*> buttons;
    for (ui::Control* c : form.Controls())
      if (auto* b = dynamic_cast<ui::CommandButton*>(c);
          b && !b->Cancel() && b->TakesOpenEdit() && b->EffectivelyVisible() &&
          b->EffectivelyEnabled() && view.WidgetOf(*b) && view.WidgetOf(*b)->isVisible())
        buttons.push_back(b);
    ui::Grid& g = grid_->grid;
    // The grid keeps its handlers after the check: they look at the state
    // only while the check runs.
    struct State {
      bool active = true, refusing = false, watching = false, taken = false, takenFirst = false;
      int refusals = 0;
      size_t dialogs = 0, seenAtRefusal = 0;
      std::vector<unsigned long long> edits;
    };
    auto st = std::make_shared<State>();
    g.ValidateEdit.connect([this, st, &form, r = row_, c = col_](int vr, int vc, bool& cancel) {
      if (!st->active || vr != r || vc != c) return;
      if (st->refusing) {
        cancel = true;
        ++st->refusals;
        st->seenAtRefusal = bystander_.seen.size();  // the cell's own refusal included
      }
      if (st->watching && !st->taken) {
        st->taken = true;
        st->takenFirst =
            bystander_.seen.size() == st->dialogs && Edits(form) == st->edits && form.IsShown();
      }
    });
    struct Done {
      State& st;
      ~Done() { st.active = false; }
    } done{*st};
    // Refused: no click goes through.
    st->refusing = true;
    for (ui::CommandButton* b : buttons) {
      SCOPED_TRACE("refused at " + b->Name() + " " + b->Caption());
      if (!Reopen(view)) return true;
      st->dialogs = bystander_.seen.size();
      st->edits = Edits(form);
      const int before = st->refusals;
      QTest::mouseClick(view.WidgetOf(*b), Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_EQ(st->refusals, before + 1);
      EXPECT_EQ(bystander_.seen.size(), std::max(st->dialogs, st->seenAtRefusal))
          << "the click went on";
      EXPECT_TRUE(form.IsShown());
      EXPECT_TRUE(g.Editing());
      EXPECT_EQ(Edits(form), st->edits) << "the click changed a grid";
      if (!form.IsShown()) return true;
    }
    // Accepted: the text goes in before the click acts.
    st->refusing = false;
    for (ui::CommandButton* b : buttons) {
      SCOPED_TRACE("taken at " + b->Name() + " " + b->Caption());
      if (!form.IsShown() || !Reopen(view)) break;
      st->dialogs = bystander_.seen.size();
      st->edits = Edits(form);
      st->taken = st->takenFirst = false;
      st->watching = true;
      QTest::mouseClick(view.WidgetOf(*b), Qt::LeftButton);
      QApplication::processEvents();
      st->watching = false;
      EXPECT_TRUE(st->taken) << "the text was not taken";
      EXPECT_TRUE(st->takenFirst) << "the click acted before it took the text";
    }
    return true;
  }

 private:
  static std::vector<unsigned long long> Edits(const ui::Form& form) {
    std::vector<unsigned long long> out;
    for (ui::Control* c : form.Controls())
      if (auto* gc = dynamic_cast<ui::GridControl*>(c)) out.push_back(gc->grid.Edits());
    return out;
  }
  std::string NewText(const ui::Grid& g, int r, int c) const {
    return g.TextMatrix(r, c) == "7" ? "8" : "7";
  }
  // Clicks the tabs that hold `c` to the front.
  static void ShowTabsOf(const ui::Control& c, FormView& view) {
    for (const ui::Control* at = &c; at; at = at->Container()) {
      auto* strip = dynamic_cast<ui::TabStrip*>(at->Container());
      if (at->kind() != ui::Kind::TabPage || !strip) continue;
      for (int i = 0; i < strip->Tabs(); ++i) {
        if (&strip->Page(i) != at || strip->Tab() == i) continue;
        QWidget* w = view.WidgetOf(*strip);
        auto* bar = w ? w->findChild<QTabBar*>() : nullptr;
        if (!bar || !bar->isVisible()) continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        QApplication::processEvents();
      }
    }
  }
  // The first grid and cell the person can type into.
  bool FindTypable(ui::Form& form, FormView& view) {
    for (ui::Control* c : form.Controls()) {
      auto* gc = dynamic_cast<ui::GridControl*>(c);
      if (!gc) continue;
      ShowTabsOf(*gc, view);
      // A grid may let the person type into some cells only, as the cell
      // clicked decides.
      if (!gc->EffectivelyVisible() || !gc->EffectivelyEnabled()) continue;
      GridView* gv = view.GridOf(*gc);
      if (!gv || !gv->isVisible()) continue;
      ui::Grid& g = gc->grid;
      int tried = 0;
      for (int r = g.FixedRows(); r < g.Rows() && tried < 60; ++r)
        for (int col = g.FixedCols(); col < g.Cols() && tried < 60; ++col) {
          if (g.RowHeight(r) <= 0 || g.ColWidth(col) <= 0) continue;
          ++tried;
          grid_ = gc;
          gridView_ = gv;
          row_ = r;
          col_ = col;
          if (Reopen(view)) return true;
          if (std::getenv("QELMO_DEBUG_GRIDS"))
            std::fprintf(stderr, "%s %s %d,%d row %d col %d editing %d text '%s' editable %d\n",
                         form.Name().c_str(), gc->Name().c_str(), r, col, g.Row(), g.Col(),
                         g.Editing(), g.EditText().c_str(), g.Editable());
          if (!form.IsShown()) return false;
        }
    }
    return false;
  }
  // The editor open on the cell with a new text, as the person opens it.
  bool Reopen(FormView& view) {
    ui::Grid& g = grid_->grid;
    if (g.Editing() && g.Row() == row_ && g.Col() == col_) {
      if (g.EditText() == NewText(g, row_, col_)) return true;
      g.EndEdit(false);
    }
    if (!view.form() || !view.form()->IsShown() || !gridView_->isVisible()) return false;
    ClickCell(*gridView_, row_, col_);
    if (g.Row() != row_ || g.Col() != col_) return false;
    TypeInto(*gridView_, NewText(g, row_, col_));
    return g.Editing() && g.EditText() == NewText(g, row_, col_);
  }

  Bystander& bystander_;
  ui::GridControl* grid_ = nullptr;
  GridView* gridView_ = nullptr;
  int row_ = 0, col_ = 0;
};

}  // namespace gui
