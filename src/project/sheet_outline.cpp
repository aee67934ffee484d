#include "project/sheet_outline.h"

#include <algorithm>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace calc {

namespace {

// A budget's preset items: 第一项 to 第四项 of part one, of the equipment
// and of the other costs.
bool IsPresetItem(double rowId) {
  return rowId >= 82 && rowId <= 97;
}

bool IsInsurance(const ui::Grid& s, int r) {
  const double mark = vb::Val(s.TextView(r, MainSheet::AdjustState));
  return mark == 8001 || mark == 8002;
}

bool IsUnitPriceRow(const ui::Grid& s, int r) {
  return vb::TrimView(s.TextView(r, MainSheet::AdjustState)) == "DJ";
}

}  // namespace

std::vector<OutlineRow> ReadOutline(const ui::Grid& s, bool bill, int last) {
  last = std::min(last, s.Rows() - 1);
  std::vector<OutlineRow> out(static_cast<size_t>(std::max(last + 1, 1)));
  int open[4] = {0, 0, 0, 0};  // the open block of each rank
  // A "DJ" row straight above: the quota rows under it are its own (the
  // costing leaves them at nothing), and it holds no other row.
  int unitPrice = 0;
  const auto nearest = [&](int below) {
    int parent = 0;
    for (int k = 0; k < below; ++k) parent = std::max(parent, open[k]);
    return parent;
  };
  for (int r = 1; r <= last; ++r) {
    OutlineRow& x = out[static_cast<size_t>(r)];
    x.quota = vb::Val(s.TextView(r, MainSheet::QuotaNo)) >= 10000;
    if (x.quota) {
      x.kind = OutlineRow::Leaf;
      x.parent = unitPrice ? unitPrice : nearest(4);
      x.depth = x.parent ? out[static_cast<size_t>(x.parent)].depth : 0;
      continue;
    }
    int shallowest = 0, deepest = 0;
    for (int c = MainSheet::PartNo; c <= MainSheet::SectionNo; ++c)
      if (!s.TextView(r, c).empty()) {
        deepest = c - MainSheet::PartNo + 1;
        if (shallowest == 0) shallowest = deepest;
      }
    const double id = vb::Val(s.TextView(r, MainSheet::RowId));
    // Priced by its own figures: an insurance row by its setting, a "DJ"
    // row by its unit price. Such a row ends the blocks of its level and
    // opens none, as F5 rolls up.
    const bool own = IsInsurance(s, r) || IsUnitPriceRow(s, r);
    unitPrice = IsUnitPriceRow(s, r) ? r : 0;
    if (deepest > 0) {
      x.kind = OutlineRow::Level;
      x.column = static_cast<unsigned char>(deepest);
      x.rank = static_cast<unsigned char>(!bill && IsPresetItem(id) ? 0 : shallowest);
      x.parent = nearest(x.rank);
      x.depth = static_cast<unsigned char>(
          x.parent ? std::min(out[static_cast<size_t>(x.parent)].depth + 1, 255) : 1);
      open[x.rank] = own ? 0 : r;
      for (int k = x.rank + 1; k < 4; ++k) open[k] = 0;
    } else if (id <= (bill ? 19 : 97)) {
      x.kind = OutlineRow::Closing;
      std::fill(std::begin(open), std::end(open), 0);
      unitPrice = 0;
    } else if (own) {
      x.kind = OutlineRow::Leaf;
      x.parent = nearest(3);
      x.depth = x.parent ? out[static_cast<size_t>(x.parent)].depth : 0;
    }
  }
  return out;
}

std::vector<OutlineRow> ReadOutline(const ui::Grid& s, bool bill) {
  return ReadOutline(s, bill, s.Rows() - 1);
}

std::vector<std::vector<int>> OutlineChildren(const std::vector<OutlineRow>& outline) {
  std::vector<std::vector<int>> children(outline.size());
  for (size_t r = 1; r < outline.size(); ++r)
    if (const int p = outline[r].parent; p > 0)
      children[static_cast<size_t>(p)].push_back(static_cast<int>(r));
  return children;
}

std::vector<int> OutlineBlockEnds(const std::vector<OutlineRow>& outline) {
  std::vector<int> end(outline.size());
  for (size_t r = 0; r < outline.size(); ++r) end[r] = static_cast<int>(r) + 1;
  // A block's rows follow it without a gap: each row extends its ancestors'.
  for (size_t r = 1; r < outline.size(); ++r)
    for (int a = outline[r].parent; a > 0; a = outline[static_cast<size_t>(a)].parent)
      end[static_cast<size_t>(a)] = static_cast<int>(r) + 1;
  return end;
}

int OutlineLevelName(const OutlineRow& row) {
  const int byColumn = std::max(static_cast<int>(row.column) - 1, 0);
  const int byDepth = std::max(static_cast<int>(row.depth) - 1, 0);
  return std::min(std::max(byColumn, byDepth), 2);
}

}  // namespace calc
