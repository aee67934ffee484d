// The display filters of the 视图 menu: rows hidden by the height 0 and
// shown again, by heading, by level and by the skeleton's summary rows.

#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {

constexpr int kShownHeight = 300;

bool Filled(const ui::Grid& g, int r, int c) {
  return !g.TextMatrix(r, c).empty();
}

double RowIdOf(const ui::Grid& g, int r) {
  return vb::Val(g.TextMatrix(r, MainSheet::RowId));
}

// One batch of height changes: the view redraws once.
struct Batch {
  explicit Batch(ui::Grid& grid) : g(grid) { g.BeginUpdate(); }
  ~Batch() { g.EndUpdate(); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  ui::Grid& g;
};

// The hidden rows below `r` up to the first shown one.
void ShowRun(ui::Grid& g, int r) {
  for (int i = r + 1; i < g.Rows(); ++i) {
    if (g.RowHeight(i) == 0) g.SetRowHeight(i, kShownHeight);
    if (i + 1 >= g.Rows() || g.RowHeight(i + 1) != 0) break;
  }
}

struct LevelCaptions {
  const char* hide;
  const char* show;
};

LevelCaptions CaptionsOf(const ui::Menu& m, bool bill) {
  const std::string& name = m.Name();
  if (name == "cdycm")
    return bill ? LevelCaptions{"隐藏节", "显示节"} : LevelCaptions{"隐藏目", "显示目"};
  if (name == "cdycj")
    return bill ? LevelCaptions{"隐藏小节", "显示小节"} : LevelCaptions{"隐藏节", "显示节"};
  return {"隐藏定额", "显示定额"};
}

// A level filter: checked hides the rows `pick` names, unchecked shows them.
template <class Pick>
void ToggleLevel(App& app, ui::Menu& menu, Pick pick) {
  ui::Grid& g = app.MainSheet();
  const bool hide = menu.Checked();
  const LevelCaptions captions = CaptionsOf(menu, app.pub.ProjectKind == 3);
  Batch batch(g);
  for (int r = 1; r < g.Rows(); ++r)
    if (pick(g, r)) g.SetRowHeight(r, hide ? 0 : kShownHeight);
  menu.SetChecked(!hide);
  menu.SetCaption(hide ? captions.show : captions.hide);
}

}  // namespace

void frmzhuct::cdych_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    const int r = g.Row();
    app.pub.CurrentRow = vb::CInt16(r);
    if (r < 1 || r >= g.Rows() - 1) return;
    Batch batch(g);
    if (g.RowHeight(r + 1) == 0) {
      ShowRun(g, r);
      return;
    }
    // Every walk stops at the next preset row.
    const double presetLimit = app.pub.ProjectKind != 3 ? 97 : 80;
    auto walk = [&](auto step) {
      for (int i = r + 1; i < g.Rows(); ++i) {
        if (RowIdOf(g, i) <= presetLimit) return;
        if (!step(i)) return;
      }
    };
    auto hide = [&](int i) { g.SetRowHeight(i, 0); };
    if (Filled(g, r, 0))
      walk([&](int i) {
        const bool f0 = Filled(g, i, 0);
        if (!(f0 && !Filled(g, i, 1) && !Filled(g, i, 2))) hide(i);
        return !f0;
      });
    if (Filled(g, r, 1))
      walk([&](int i) {
        if (Filled(g, i, 0) || Filled(g, i, 1)) return false;
        hide(i);
        return true;
      });
    if (Filled(g, r, 2))
      walk([&](int i) {
        if (Filled(g, i, 0) || Filled(g, i, 1) || Filled(g, i, 2)) return false;
        hide(i);
        return true;
      });
  });
}

void frmzhuct::cdxsh_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    const int r = g.Row();
    app.pub.CurrentRow = vb::CInt16(r);
    if (r >= 0 && r + 1 < g.Rows() && g.RowHeight(r + 1) == 0) {
      Batch batch(g);
      ShowRun(g, r);
    }
  });
}

void frmzhuct::cdqbxs_Click() {
  ui::Trap(app.host, "在显示全部隐藏的项目时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] { ShowAllRows(); });
}

void frmzhuct::cdycm_Click() {
  ui::Quietly([&] {
    const double limit = app.pub.ProjectKind == 3 ? 16 : 33;
    ToggleLevel(app, cdycm, [limit](const ui::Grid& g, int r) {
      return RowIdOf(g, r) > limit && Filled(g, r, MainSheet::ItemNo);
    });
  });
}

void frmzhuct::cdycj_Click() {
  ui::Quietly([&] {
    ToggleLevel(app, cdycj,
                [](const ui::Grid& g, int r) { return Filled(g, r, MainSheet::SectionNo); });
  });
}

void frmzhuct::cdycxm_Click() {
  ui::Quietly([&] {
    ToggleLevel(app, cdycxm,
                [](const ui::Grid& g, int r) { return Filled(g, r, MainSheet::QuotaNo); });
  });
}

void frmzhuct::cdycbfe_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    const int setting = app.pub.RowHeightSetting;
    // Summary rows and detail rows trade places.
    const bool hideSummary = cdycbfe.Checked();
    Batch batch(g);
    for (int r = 1; r < g.Rows(); ++r) {
      const double id = RowIdOf(g, r);
      if (id >= 5 && id <= 32) {
        if (hideSummary && g.RowHeight(r) != 0) g.SetRowHeight(r, 0);
        if (!hideSummary && g.RowHeight(r) == 0) g.SetRowHeight(r, setting);
      } else if (id >= 80) {
        g.SetRowHeight(r, hideSummary ? setting : 0);
      }
    }
    cdycbfe.SetCaption(hideSummary ? "显示部分二" : "隐藏部分二");
    cdycbfe.SetChecked(!hideSummary);
  });
}
