#pragma once
// The example budget in the real main window, with the budget unit price
// window opened from its menu entry.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTimer>
#include <functional>

#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"

namespace gui {

class PriceWindowFixture : public MainWindowFixture {
 protected:
  void OpenBudget() {
    view_ = &Open("示例预算.qel");
    view_->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_->window()));
  }
  // Runs `steps` once the modal price window shows, then triggers 预算单价.
  void WithPriceWindow(std::function<void(FormView&)> steps) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      FormView* v = host.ViewOf(app->Frmysdj());
      if (ran || !v || !v->window()->isVisible()) return;
      ran = true;
      poll.stop();
      steps(*v);
      // A failed step must not leave the modal window open.
      if (app->Frmysdj().IsLoaded()) host.Unload(app->Frmysdj());
    });
    poll.start();
    QAction* entry = view_->ActionOf(main().ysdjh);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(ran);
  }
  static int RowOf(ui::Grid& g, int codeCol, int code) {
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, codeCol)) == code) return r;
    return -1;
  }

  FormView* view_ = nullptr;
};

}  // namespace gui
