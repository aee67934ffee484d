// The budget unit price window: pop-up menus of the grids, sorting and the
// reverse look-ups.

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/gbk.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "quota/library_cache.h"
#include "quota/supplementary_files.h"

using namespace prices;

namespace {

constexpr int kRightButton = 2;

bool IsNumber(const std::string& text) {
  try {
    vb::CDbl(vb::Trim(text));
    return true;
  } catch (const vb::RuntimeError&) {
    return false;
  }
}

// Numbers compare as numbers, anything else as text.
int Compare(const std::string& a, const std::string& b) {
  if (IsNumber(a) && IsNumber(b)) {
    const double x = vb::CDbl(vb::Trim(a)), y = vb::CDbl(vb::Trim(b));
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Texts in the code page's order, which puts Chinese names in pinyin order.
  const std::string x = gbk::FromUtf8(a), y = gbk::FromUtf8(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

void frmysdj::WireMenus() {
  for (ui::Menu* m : {&menugldj, &menujxtb, &menucgzh}) m->SetVisible(false);
  menufcgl.Click.connect([this] { ReverseLookup(MaterialPriceGrid(), mat::Code, 1, 999); });
  menupxdj.Click.connect([this] { SortMaterials(mat::BudgetPrice); });
  menupxdh.Click.connect([this] { SortMaterials(mat::Code); });
  menupxmc.Click.connect([this] { SortMaterials(mat::Name); });
  menupxdw.Click.connect([this] { SortMaterials(mat::Unit); });
  menufcxm.Click.connect([this] { ReverseLookup(MachinePriceGrid(), mach::Code, 1, 9999); });
  menujxtbzc.Click.connect([this] { Subjxtbzc(); });
  menusrysj.Click.connect([this] { menusrysj_Click(); });
  menuhyjxtb.Click.connect([this] { menuhyjxtb_Click(); });
  menufcphb.Click.connect([this] { ReverseLookup(MixPriceGrid(), mix::Code, 1, 9999); });
  menuphbzc.Click.connect([this] { Subhntzc(); });
  menucgz.Click.connect([this] { ConvertSand(351); });
  menucgx.Click.connect([this] { ConvertSand(352); });
  menucgtx.Click.connect([this] { ConvertSand(353); });
  menuhycs.Click.connect([this] { menuhycs_Click(); });

  struct Popup {
    ui::Grid& grid;
    int codeCol, low, high, firstRow;
    ui::Menu& menu;
  };
  for (const Popup& p : {Popup{MaterialPriceGrid(), mat::Code, 1, 999, 1, menugldj},
                         Popup{MachinePriceGrid(), mach::Code, 1000, 9999, 2, menujxtb},
                         Popup{MixPriceGrid(), mix::Code, 550, 9999, 1, menucgzh}}) {
    ui::Grid& g = p.grid;
    ui::Menu& menu = p.menu;
    g.MouseUp.connect([this, &g, &menu, p](int button, int, double, double) {
      ui::Quietly([&] {
        const int r = g.MouseRow(), c = g.MouseCol();
        if (r < p.firstRow || c < 0) return;
        g.SetRowCol(r, c);
        const double code = vb::Val(g.TextMatrix(r, p.codeCol));
        if (button == kRightButton && code >= p.low && code <= p.high && host())
          host()->PopupMenu(*this, menu);
      });
    });
  }
}

void frmysdj::ReverseLookup(ui::Grid& g, int codeCol, int low, int high) {
  ui::Quietly([&] {
    const int16_t code = vb::CInt16(vb::Val(g.TextMatrix(g.Row(), codeCol)));
    app_.pub.ReverseLookupCode = code;
    if (code >= low && code <= high) app_.Frmzhuct().Windows.Request("frmfcxm");
  });
}

void frmysdj::SortMaterials(int col) {
  ui::Quietly([&] {
    auto& g = MaterialPriceGrid();
    g.SetRows(g.Rows() - 1);  // the spare row stays out of the sort
    const int first = 1, last = g.Rows() - 1;
    std::vector<int> order(last - first + 1);
    std::iota(order.begin(), order.end(), first);
    std::vector<std::vector<std::string>> keys(g.Rows());
    for (int r = first; r <= last; ++r)
      for (int c = col; c < g.Cols(); ++c) keys[r].push_back(g.TextMatrix(r, c));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      for (std::size_t k = 0; k < keys[a].size(); ++k) {
        const int d = Compare(keys[a][k], keys[b][k]);
        if (d != 0) return d < 0;
      }
      return false;
    });
    // Rows move whole, with their boxes and colours.
    std::vector<int> at(g.Rows());
    std::vector<int> rowAt(g.Rows());
    for (int r = first; r <= last; ++r) at[r] = rowAt[r] = r;
    for (int pos = first; pos <= last; ++pos) {
      const int wanted = order[pos - first];
      const int from = at[wanted];
      if (from == pos) continue;
      g.RowPosition(from, pos);
      // RowPosition shifts the rows in between by one.
      for (int r = first; r <= last; ++r)
        if (at[r] >= pos && at[r] < from) ++at[r];
      at[wanted] = pos;
    }
    g.SetRows(g.Rows() + 1);
  });
}

void frmysdj::menusrysj_Click() {
  ui::Quietly([&] {
    auto& g = MachinePriceGrid();
    const int code = vb::CLng(vb::Int(vb::Val(g.TextMatrix(g.Row(), mach::Code))));
    if (code <= 1000 || code >= 10010) return;
    for (int c = mach::BudgetPrice; c < g.Cols(); ++c) g.SetTextMatrix(g.Row(), c, "");
    OtherPairs(code).clear();
  });
}

void frmysdj::menuhyjxtb_Click() {
  ui::Quietly([&] {
    auto& g = MachinePriceGrid();
    const int r = g.Row();
    const int code = vb::CLng(vb::Val(g.TextMatrix(r, mach::Code)));
    if (code <= 1000 || code >= 10000) return;
    // The supplementary table is searched first; the road fee stays.
    std::string line;
    for (auto file : {quota::kSupplementaryMachineFile, quota::kMachineTable}) {
      const quota::IndexedFile* f = nullptr;
      const auto result = app_.Libraries().Open(file, f);
      if (!result) throw vb::RuntimeError(result.message);
      if (auto at = f->Find(quota::LineKey::Whole, code)) {
        line = f->Lines()[*at];
        break;
      }
    }
    if (line.empty()) return;
    FillMachineComposition(r, line);
    // Priced by the one rule, so that the next whole-grid pricing moves nothing.
    PriceMachineRow(r, false);
  });
}
