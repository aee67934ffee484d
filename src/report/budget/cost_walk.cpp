#include "report/budget/cost_walk.h"

#include <algorithm>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/report_kit.h"

namespace report {

int CostWalkEnd(const App& app) {
  const ui::Grid& s = app.MainSheet();
  const auto& p = app.pub;
  if (p.ProjectKind == 3 && p.ProjectSubKind == 88) return s.Rows() - 1;
  const double stop = p.ProjectKind == 3 ? 8 : 6;
  for (int r = 1; r + 1 < s.Rows(); ++r)
    if (vb::Val(s.TextView(r + 1, MainSheet::RowId)) == stop) return r;
  return s.Rows() - 1;
}

std::string LevelLabel(const App& app, const ui::Grid& s, int r, bool trimBill,
                       const calc::OutlineRow& row) {
  auto cell = [&](int c) {
    return std::string(trimBill ? vb::TrimView(s.TextView(r, c)) : s.TextView(r, c));
  };
  if (app.pub.ProjectKind == 3)
    return cell(MainSheet::PartNo) + cell(MainSheet::ItemNo) + cell(MainSheet::SectionNo);
  const std::string part(s.TextView(r, MainSheet::PartNo));
  const std::string trimmed = vb::Trim(part);
  std::string number;
  bool preset = false;
  if (vb::Left(trimmed, 1) == "第" && vb::Mid(trimmed, 3, 1) == "项")
    preset = true;
  else if (!part.empty())
    number = part;
  if (!s.TextView(r, MainSheet::ItemNo).empty())
    number = s.TextView(r, MainSheet::ItemNo), preset = false;
  if (!s.TextView(r, MainSheet::SectionNo).empty())
    number = s.TextView(r, MainSheet::SectionNo), preset = false;
  if (preset) return part;
  if (number.empty()) return "";
  // A number the item picker put one column up under a preset item names
  // the level the row stands at: 目 for a 项号 there.
  static const char* const kNames[] = {"项", "目", "节"};
  return kNames[calc::OutlineLevelName(row)] + number;
}

unsigned char LevelBits(const ui::Grid& s, int row) {
  unsigned char bits = 0;
  for (int c = MainSheet::PartNo; c <= MainSheet::SectionNo; ++c)
    if (!s.TextView(row, c).empty())
      bits |= static_cast<unsigned char>(1u << (c - MainSheet::PartNo));
  return bits;
}

void SumLevelFigures(const std::vector<calc::OutlineRow>& outline,
                     std::vector<std::vector<double>>& figures, int lines, int offset,
                     const std::function<bool(int)>& keep, const StoreSubtotal& store) {
  const int rows = std::min(static_cast<int>(outline.size()), std::max(0, lines - offset));
  const std::vector<int> ends = calc::OutlineBlockEnds(outline);
  const int columns = static_cast<int>(figures.size());
  const auto kept = [&](int row) { return keep && keep(row + offset); };
  for (int i = 1; i < rows; ++i) {
    if (!outline[static_cast<size_t>(i)].level() || kept(i)) continue;
    const int end = std::min(ends[static_cast<size_t>(i)], rows);
    for (int k = 0; k < columns; ++k) {
      const std::vector<double>& col = figures[static_cast<size_t>(k)];
      double sum = 0;
      for (int j = i + 1; j < end; ++j)
        if (!outline[static_cast<size_t>(j)].level() || kept(j)) sum += col[j + offset];
      store(i + offset, k, sum);
    }
  }
}

}  // namespace report
