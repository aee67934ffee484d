// The search page of the side panel: find and replace in the sheet's
// columns 0 to 6, and the quota rows that use a resource.

#include <cmath>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "sheet/cell_rules.h"

namespace {

constexpr int kLastSearchedCol = MainSheet::Quantity;
constexpr int kLastResourceCode = 10000;
constexpr int kLastResourceField = 200;

struct Hit {
  int row = -1, col = -1;
  long at = 0;  // 1-based position of the key in the trimmed text
};

// The first cell from (firstRow, firstCol) on, row by row, whose trimmed
// text holds the key; columns left of firstCol are skipped in every row.
template <class Usable>
Hit Scan(const ui::Grid& g, const std::string& key, int firstRow, int firstCol, Usable usable) {
  for (int r = std::max(firstRow, g.FixedRows()); r < g.Rows(); ++r) {
    for (int c = std::max(firstCol, 0); c <= kLastSearchedCol && c < g.Cols(); ++c) {
      const std::string& text = g.TextMatrix(r, c);
      if (text.find(key) == std::string::npos) continue;
      const long at = vb::InStr(vb::Trim(text), key);
      if (at > 0 && usable(r, c)) return {r, c, at};
    }
  }
  return {};
}

void NotFound(App& app) {
  app.host.MsgBox("没有找到您要求的数据，请再试试。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                  "信息提示");
}

// The cursor onto the hit, which becomes the sheet's top-left scrolling cell.
void ShowHit(frmzhuct& f, const Hit& hit) {
  ui::Grid& g = f.app.MainSheet();
  g.SetRowCol(hit.row, hit.col);
  g.SetTopRow(hit.row);
  g.SetLeftCol(hit.col);
  if (f.VSFlexGrid1.CanFocus()) f.VSFlexGrid1.SetFocus();
}

void FindKey(frmzhuct& f, bool next) {
  ui::Quietly([&] {
    const std::string key = vb::Trim(f.Text4.Text());
    if (key.empty()) return;
    const ui::Grid& g = f.app.MainSheet();
    const Hit hit = next ? Scan(g, key, g.Row() + 1, g.Col(), [](int, int) { return true; })
                         : Scan(g, key, 1, 0, [](int, int) { return true; });
    if (hit.row < 0) return NotFound(f.app);
    ShowHit(f, hit);
  });
}

void ReplaceKey(frmzhuct& f, bool next) {
  App& app = f.app;
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  bool written = false;
  ui::Quietly([&] {
    const std::string key = vb::Trim(f.Text2.Text());
    if (key.empty()) return;
    ui::Grid& g = app.MainSheet();
    // Cells that typing could not change are not replaced either.
    auto writable = [&](int r, int c) {
      return sheet::CommandMayWrite(g, r, c, app.pub.ProjectKind, app.pub.ProjectSubKind);
    };
    const Hit hit =
        next ? Scan(g, key, g.Row() + 1, g.Col(), writable) : Scan(g, key, 1, 0, writable);
    if (hit.row < 0) return NotFound(app);
    const std::string text = vb::Trim(g.TextMatrix(hit.row, hit.col));
    const std::string replaced = vb::Left(text, hit.at - 1) + vb::Trim(f.Text3.Text()) +
                                 vb::Mid(text, hit.at + vb::Len(key));
    written = true;
    // Replacing is typing: the column's own commit completes the row, and
    // gives a quota name, and only a name, its indent.
    ++f.FormulaRefreshHeld;
    struct Release {
      int& held;
      ~Release() { --held; }
    } release{f.FormulaRefreshHeld};
    f.WriteAsTyped(hit.row, hit.col, replaced);
    ShowHit(f, hit);
  });
  if (!written) return;
  app.pub.ProjectModified = 1;
  ui::Quietly([&] { f.Subsxjss(); });
}

}  // namespace

void frmzhuct::Command3_Click() {
  FindKey(*this, false);
}

void frmzhuct::Command4_Click() {
  FindKey(*this, true);
}

void frmzhuct::Command5_Click() {
  ReplaceKey(*this, false);
}

void frmzhuct::Command6_Click() {
  ReplaceKey(*this, true);
}

void frmzhuct::Command7_Click() {
  ui::Quietly([&] {
    auto& p = app.pub;
    if (!Combo1.Visible()) {
      Combo1.SetVisible(true);
      Combo1.Clear();
      Combo1.AddItem("");
      for (int code = 1; code <= kLastResourceCode; ++code)
        if (p.ResourceUsed[code] != 0)
          Combo1.AddItem(std::to_string(code) + ",  " + vb::Trim(p.ResourceName[code]));
      return;
    }
    if (vb::Trim(Combo1.Text()).empty()) {
      Combo1.SetVisible(false);
      return;
    }
    const double typed = vb::Val(Combo1.Text());
    if (!(typed > 0)) return;
    const double chosen = std::nearbyint(typed);
    const ui::Grid& g = app.MainSheet();
    std::string answer;
    for (int r = 1; r < g.Rows(); ++r) {
      if (!(vb::Val(g.TextMatrix(r, MainSheet::QuotaNo)) > 10000)) continue;
      if (!(vb::Val(g.TextMatrix(r, MainSheet::QuotaData)) > 0)) continue;
      p.CurrentLine = g.TextMatrix(r, MainSheet::QuotaData);
      modpubvar::SplitLine200(app);
      // An adjusted quota lists its codes one field earlier.
      const int first = vb::Val(g.TextMatrix(r, MainSheet::AdjustState)) > 0 ? 1 : 2;
      for (int field = first; field <= kLastResourceField; field += 2) {
        const double v = vb::Val(p.LineFields[field]);
        if (v < 0) break;
        if (std::nearbyint(v) != chosen) continue;
        answer += "\r\n" + vb::CStr(vb::Val(g.TextMatrix(r, MainSheet::QuotaNo))) + "  " +
                  vb::Trim(g.TextMatrix(r, MainSheet::Name)) + "  第" + std::to_string(r) + "行";
        break;
      }
    }
    Text1.SetText(answer);
  });
}
