#pragma once
// The example budget in the real main window, with the budget unit price
// window opened from its menu entry.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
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
  // Triggers 预算单价 and runs `steps` in the modal price window.
  void WithPriceWindow(std::function<void(FormView&)> steps) {
    dialogs.Modal("frmysdj", std::move(steps));
    QAction* entry = view_->ActionOf(main().ysdjh);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    dialogs.Verify();
  }
  static int RowOf(ui::Grid& g, int codeCol, int code) {
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, codeCol)) == code) return r;
    return -1;
  }

  FormView* view_ = nullptr;
};

}  // namespace gui
