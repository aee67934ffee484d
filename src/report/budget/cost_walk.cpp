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

bool IsStoredAmountRow(const ui::Grid& s, int r) {
  const double mark = vb::Val(s.TextView(r, MainSheet::AdjustState));
  return vb::TrimView(s.TextView(r, MainSheet::AdjustState)) == "DJ" || mark == 8001 ||
         mark == 8002;
}

bool IsLevelRow(const ui::Grid& s, int r) {
  for (int c = MainSheet::PartNo; c <= MainSheet::SectionNo; ++c)
    if (!vb::TrimView(s.TextView(r, c)).empty()) return true;
  return false;
}

std::string LevelLabel(const App& app, const ui::Grid& s, int r, bool trimBill) {
  auto cell = [&](int c) {
    return std::string(trimBill ? vb::TrimView(s.TextView(r, c)) : s.TextView(r, c));
  };
  if (app.pub.ProjectKind == 3)
    return cell(MainSheet::PartNo) + cell(MainSheet::ItemNo) + cell(MainSheet::SectionNo);
  std::string label;
  const std::string part(s.TextView(r, MainSheet::PartNo));
  const std::string trimmed = vb::Trim(part);
  if (vb::Left(trimmed, 1) == "第" && vb::Mid(trimmed, 3, 1) == "项")
    label = part;
  else if (!part.empty())
    label = "项" + part;
  if (!s.TextView(r, MainSheet::ItemNo).empty())
    label = "目" + std::string(s.TextView(r, MainSheet::ItemNo));
  if (!s.TextView(r, MainSheet::SectionNo).empty())
    label = "节" + std::string(s.TextView(r, MainSheet::SectionNo));
  return label;
}

unsigned char LevelBits(const ui::Grid& s, int row) {
  unsigned char bits = 0;
  for (int c = MainSheet::PartNo; c <= MainSheet::SectionNo; ++c)
    if (!s.TextView(row, c).empty())
      bits |= static_cast<unsigned char>(1u << (c - MainSheet::PartNo));
  return bits;
}

std::vector<unsigned char> SheetLevels(const ui::Grid& s, int lines, int offset) {
  // The passes ask for each row's level numbers again and again over long
  // runs: they are read once. Sheet rows past the sheet read as empty rows.
  const int sheetRows = std::max(0, std::min(lines - offset, s.Rows()));
  std::vector<unsigned char> levels(static_cast<size_t>(std::max(0, lines - offset)));
  for (int row = 0; row < sheetRows; ++row) levels[row] = LevelBits(s, row);
  return levels;
}

void SumLevelFigures(const std::vector<unsigned char>& levels,
                     std::vector<std::vector<double>>& figures, int lines, int offset,
                     const std::function<bool(int)>& keep, const StoreSubtotal& store) {
  auto filled = [&](int row, int c) { return (levels[row] >> (c - MainSheet::PartNo) & 1) != 0; };
  auto opens = [&](int row, int level) {
    return (levels[row] & ((2u << (level - MainSheet::PartNo)) - 1)) != 0;
  };
  const int columns = static_cast<int>(figures.size());
  for (int level = MainSheet::PartNo; level <= MainSheet::SectionNo; ++level)
    for (int i = 1; i + offset < lines; ++i) {
      if (!filled(i, level) || (keep && keep(i + offset))) continue;
      int end = i + 1;
      while (end + offset < lines && !opens(end, level)) ++end;
      for (int k = 0; k < columns; ++k) {
        std::vector<double>& col = figures[static_cast<size_t>(k)];
        double sum = 0;
        for (int j = i + 1; j < end; ++j) sum += col[j + offset];
        col[i + offset] = store(i + offset, k, sum);
      }
    }
}

void SumLevelRows(const ui::Grid& s, Table& t, int offset, int from, int to,
                  const std::function<bool(int)>& keep) {
  const int lines = static_cast<int>(t.size());
  const std::vector<unsigned char> levels = SheetLevels(s, lines, offset);
  // Each cell's number is read once: the passes rescan long runs. Line by
  // line, so that a long table is walked once rather than once a column.
  std::vector<std::vector<double>> v(static_cast<size_t>(std::max(0, to - from + 1)),
                                     std::vector<double>(static_cast<size_t>(lines)));
  for (int j = 0; j < lines; ++j)
    for (int c = from; c <= to; ++c) v[c - from][j] = vb::Val(t[j][c]);
  SumLevelFigures(levels, v, lines, offset, keep, [&t, from](int line, int k, double sum) {
    std::string& cell = t[line][from + k];
    cell = Round2Text(sum);
    return vb::Val(cell);
  });
}

std::vector<CostGroup> WalkCostGroups(App& app, int values, const OpensGroup& opens,
                                      const AddCosts& add, int storedValue) {
  const ui::Grid& s = app.MainSheet();
  std::vector<CostGroup> groups;
  const int end = CostWalkEnd(app);
  QuotaRowCosting costing(app);
  for (int r = 1; r <= end; ++r) {
    if (opens(s, r)) {
      groups.push_back({vb::Trim(s.TextView(r, MainSheet::PartNo)) +
                            vb::Trim(s.TextView(r, MainSheet::ItemNo)) +
                            vb::Trim(s.TextView(r, MainSheet::SectionNo)),
                        vb::Trim(s.TextView(r, MainSheet::Name)),
                        std::vector<double>(static_cast<size_t>(values))});
    }
    // Rows before the first group are not costed: nothing would take their figures.
    if (groups.empty()) continue;
    std::vector<double>& v = groups.back().values;
    if (IsQuotaRowAbove10000(s, r) && vb::Val(s.TextView(r, MainSheet::Amount)) != 0) {
      costing.Cost(r);
      add(app.pub, v);
    }
    if (storedValue >= 0 && IsStoredAmountRow(s, r))
      v[static_cast<size_t>(storedValue)] += vb::Val(s.TextView(r, MainSheet::Amount));
  }
  return groups;
}

}  // namespace report
