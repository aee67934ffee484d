#include "report/summary_figures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/sheet_outline.h"
#include "report/report_kit.h"
#include "report/share_out.h"

namespace report {

namespace {

// The preset totals and the RowIds they add (a negative one subtracts); a
// pair of `range` is a first and a last RowId.
struct Preset {
  double id;
  std::vector<double> parts;
  bool range = false;
};
const std::vector<Preset>& Presets(bool bill) {
  static const std::vector<Preset> budget = {{6, {82, 85}, true},  {11, {88, 90}, true},
                                             {18, {93, 97}, true}, {19, {6, 11, 18}},
                                             {20, {21, 22}},       {24, {19, 21, 22, 23}}};
  static const std::vector<Preset> tender = {{10, {8, -9}}, {11, {12, 13, 14}}, {16, {8, 11, 15}}};
  return bill ? tender : budget;
}

int Deepest(const ui::Grid& s, int r) {
  int level = 0;
  for (int c = MainSheet::PartNo; c <= MainSheet::SectionNo; ++c)
    if (!vb::TrimView(s.TextView(r, c)).empty()) level = c - MainSheet::PartNo + 1;
  return level;
}

}  // namespace

std::vector<double> SummaryYuan(App& app) {
  const ui::Grid& s = app.MainSheet();
  const bool bill = app.pub.ProjectKind == 3;
  const int rows = s.Rows();
  std::vector<double> yuan(static_cast<size_t>(std::max(rows, 0)));
  std::vector<std::vector<int>> children(yuan.size());
  std::vector<unsigned char> quota(yuan.size()), direct(yuan.size());
  std::map<double, int> byId;
  // Each row's place as the calculation rolls it up.
  const std::vector<calc::OutlineRow> outline = calc::ReadOutline(s, bill);
  for (int r = 1; r < rows; ++r) {
    byId.emplace(vb::Val(s.TextView(r, MainSheet::RowId)), r);
    const calc::OutlineRow& x = outline[static_cast<size_t>(r)];
    quota[r] = IsQuotaRowFrom10000(s, r);
    if (x.parent == 0) continue;
    if (quota[r])
      direct[x.parent] = 1;
    else
      children[x.parent].push_back(r);
  }
  const auto amount = [&](int r) { return vb::Val(s.TextView(r, MainSheet::Amount)); };
  for (int r = 1; r < rows; ++r) {
    const bool unitPrice = vb::TrimView(s.TextView(r, MainSheet::AdjustState)) == "DJ";
    // A heading with quota rows under it, or priced by its own unit price,
    // is a line of its own.
    if (direct[r] || unitPrice) children[r].clear();
  }
  // The preset totals over what they add.
  std::vector<int> derived;  // rows that are a difference, not a sum
  for (const Preset& p : Presets(bill)) {
    const auto at = byId.find(p.id);
    if (at == byId.end() || quota[at->second]) continue;
    std::vector<int>& parts = children[at->second];
    parts.clear();
    if (p.range) {
      for (auto it = byId.lower_bound(p.parts[0]); it != byId.end() && it->first <= p.parts[1];
           ++it)
        if (!quota[it->second]) parts.push_back(it->second);
    } else if (std::any_of(p.parts.begin(), p.parts.end(), [](double id) { return id < 0; }) ||
               p.id == 20) {
      derived.push_back(at->second);
    } else {
      for (double id : p.parts)
        if (const auto part = byId.find(id); part != byId.end()) parts.push_back(part->second);
    }
  }
  if (bill)
    if (const auto at = byId.find(8); at != byId.end())
      for (int r = 1; r < at->second; ++r)
        if (!quota[r] && Deepest(s, r) == 1) children[at->second].push_back(r);
  // Each total is its own amount in whole yuan and its lines share it out
  // (ShareOut): every heading the sum of its lines.
  std::vector<unsigned char> isChild(yuan.size());
  for (const auto& c : children)
    for (int k : c) isChild[static_cast<size_t>(k)] = 1;
  std::vector<unsigned char> done(yuan.size());
  std::function<void(int)> share = [&](int r) {
    done[r] = 1;
    std::vector<int>& lines = children[r];
    if (lines.empty()) return;
    std::vector<double> exact;
    for (int c : lines) exact.push_back(amount(c));
    const std::vector<double> shared = ShareOut(exact, yuan[r]);
    for (size_t k = 0; k < lines.size(); ++k) yuan[lines[k]] = shared[k];
    for (int c : lines)
      if (!done[c]) share(c);
  };
  for (int r = 1; r < rows; ++r) {
    if (quota[r] || isChild[r] || done[r]) continue;
    yuan[r] = RoundToUnit(amount(r));
    share(r);
  }
  // The differences, on what is printed.
  for (int r : derived) {
    const double id = vb::Val(s.TextView(r, MainSheet::RowId));
    for (const Preset& p : Presets(bill)) {
      if (p.id != id) continue;
      double v = 0;
      for (double part : p.parts)
        if (const auto at = byId.find(std::fabs(part)); at != byId.end())
          v += part < 0 ? -yuan[at->second] : yuan[at->second];
      yuan[r] = v;
    }
  }
  return yuan;
}

}  // namespace report
