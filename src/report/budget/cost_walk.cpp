#include "report/budget/cost_walk.h"

#include "app/app.h"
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

std::vector<CostGroup> WalkCostGroups(App& app, int values, const OpensGroup& opens,
                                      const AddCosts& add, int storedValue) {
  const ui::Grid& s = app.MainSheet();
  std::vector<CostGroup> groups;
  const int end = CostWalkEnd(app);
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
      CostQuotaRow(app, r);
      add(app.pub, v);
    }
    if (storedValue >= 0 && IsStoredAmountRow(s, r))
      v[static_cast<size_t>(storedValue)] += vb::Val(s.TextView(r, MainSheet::Amount));
  }
  return groups;
}

}  // namespace report
