#include "project/placement.h"

#include <algorithm>
#include <utility>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/protected_rows.h"

namespace placement {

namespace {

namespace S = MainSheet;

constexpr int kNoLevel = 3;
constexpr int kNoBlock = -1;

// What the table asks of one row.
struct Facts {
  int top = kNoLevel;  // the highest level filled: 0 项, 1 目, 2 节
  bool unitPrice = false;
  bool quota = false;       // a quota number
  bool costed = false;      // a row the costing pass writes an amount into
  bool ownPrice = false;    // priced on its own by a later pass
  bool presetStop = false;  // a budget's preset row, which ends every block
  bool reserved = false;    // a preset row that takes no quota
  // After this row the blocks open depend on this row alone.
  bool Resets() const { return top == 0 || presetStop; }
};

struct Project {
  int kind, subKind;
};

// The rows' texts as the calculation reads them (calc_row.cpp: the costing
// pass and PriceLevelRow): a level cell counts when it is not empty.
Facts Read(const Project& pr, std::string_view part, std::string_view item,
           std::string_view section, std::string_view quotaNo, std::string_view adjust,
           std::optional<std::string_view> rowId) {
  Facts f;
  if (!section.empty()) f.top = 2;
  if (!item.empty()) f.top = 1;
  if (!part.empty()) f.top = 0;
  f.unitPrice = vb::TrimView(adjust) == "DJ";
  const double number = vb::Val(quotaNo);
  f.quota = number >= 10000;
  f.costed = f.quota && number != 10000 && !f.unitPrice;
  const double mark = vb::Val(adjust);
  f.ownPrice = f.unitPrice || (pr.kind == 3 && (mark == 8001 || mark == 8002)) ||
               (pr.kind == 1 && (mark == 8 || mark == 9));
  // A row about to be inserted gets an identifier above every preset one.
  if (rowId) {
    f.presetStop = pr.kind != 3 && vb::Val(*rowId) <= 97;
    f.reserved = preset::IsProtected(preset::RowCommand::EnterQuota, pr.kind, pr.subKind,
                                     preset::RowIdValue(*rowId));
  }
  return f;
}

Facts ReadRow(const Project& pr, const ui::Grid& g, int r) {
  return Read(pr, g.TextView(r, S::PartNo), g.TextView(r, S::ItemNo), g.TextView(r, S::SectionNo),
              g.TextView(r, S::QuotaNo), g.TextView(r, S::AdjustState),
              std::string_view(g.TextView(r, S::RowId)));
}

Facts ReadCells(const Project& pr, const RowCells& c) {
  std::optional<std::string_view> id;
  if (c.rowId) id = *c.rowId;
  return Read(pr, c.part, c.item, c.section, c.quotaNo, c.adjust, id);
}

// What stands wrong at a row: the rules of the row alone, and the block it
// stands in with the row whose block it is.
struct Status {
  Rule own = Rule::None;
  Rule inBlock = Rule::None;
  bool inside = false;  // in the block of a 单价乘数量 row
  int cause = 0;        // the 单价乘数量 row, by the scan's numbering
};

Rule OwnRule(const Facts& f) {
  if (f.quota && f.reserved) return Rule::QuotaInPresetRow;
  if (f.quota && f.top != kNoLevel) return Rule::QuotaInLevelRow;
  return Rule::None;
}

// Walks rows top to bottom and says which stand in a 单价乘数量 block, as
// PriceUnitPriceRows empties them: the widest block open is the one that
// counts, and a row of its level or above (or a budget's preset row) ends
// every block.
class BlockWalk {
 public:
  // The state after a row from which the walk may start.
  void StartAfter(const Facts& f, int index) {
    level_ = kNoBlock;
    Open(f, index);
    markAbove_ = f.unitPrice ? index : -1;
  }
  Status Step(const Facts& f, int index) {
    Status s;
    s.own = OwnRule(f);
    const bool inside = level_ != kNoBlock && f.top > level_;
    s.inside = inside;
    if (inside && f.costed) s.inBlock = Rule::QuotaUnderUnitPrice;
    if (inside && !f.costed && f.ownPrice) s.inBlock = Rule::PricedUnderUnitPrice;
    if (!inside && f.quota && !f.unitPrice && markAbove_ >= 0)
      s.inBlock = Rule::QuotaBelowUnitPriceMark;
    if (s.inBlock != Rule::None)
      s.cause = s.inBlock == Rule::QuotaBelowUnitPriceMark ? markAbove_ : cause_;
    if (!inside || f.presetStop) level_ = kNoBlock;
    Open(f, index);
    markAbove_ = f.unitPrice ? index : -1;
    return s;
  }

 private:
  void Open(const Facts& f, int index) {
    if (!f.unitPrice || f.top == kNoLevel) return;
    if (level_ == kNoBlock || f.top < level_) {
      level_ = f.top;
      cause_ = index;
    }
  }
  int level_ = kNoBlock;
  int cause_ = 0;
  int markAbove_ = -1;  // the row above, when it is marked 单价乘数量
};

std::string Message(Rule rule, const Project& pr) {
  switch (rule) {
    case Rule::QuotaUnderUnitPrice:
    case Rule::QuotaBelowUnitPriceMark:
      return kQuotaUnderUnitPrice;
    case Rule::QuotaInPresetRow:
      return kQuotaInPresetRow;
    case Rule::QuotaInLevelRow:
      return kQuotaInLevelRow;
    case Rule::PricedUnderUnitPrice:
      return pr.kind == 3 ? kLevelUnderUnitPriceBill : kLevelUnderUnitPriceBudget;
    case Rule::None:
      break;
  }
  return {};
}

}  // namespace

// ---- rows ----

RowCells RowCells::Of(const ui::Grid& g, int row) {
  RowCells c;
  c.part = g.TextView(row, S::PartNo);
  c.item = g.TextView(row, S::ItemNo);
  c.section = g.TextView(row, S::SectionNo);
  c.quotaNo = g.TextView(row, S::QuotaNo);
  c.adjust = g.TextView(row, S::AdjustState);
  c.rowId = std::string(g.TextView(row, S::RowId));
  return c;
}

RowCells RowCells::FromTexts(const std::vector<std::string>& cells) {
  const auto at = [&](int c) { return c < static_cast<int>(cells.size()) ? cells[c] : ""; };
  RowCells r;
  r.part = at(S::PartNo);
  r.item = at(S::ItemNo);
  r.section = at(S::SectionNo);
  r.quotaNo = at(S::QuotaNo);
  r.adjust = at(S::AdjustState);
  return r;
}

RowCells RowCells::Quota(std::string number) {
  RowCells r;
  r.quotaNo = std::move(number);
  return r;
}

// ---- changes ----

Change::Change(const ui::Grid& g) : g_(g) {
  rows_.resize(static_cast<size_t>(std::max(g.Rows() - 1, 0)));
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i].source = static_cast<int>(i) + 1;
}

Change& Change::Insert(int before, std::vector<RowCells> rows) {
  const int at = std::clamp(before, 1, Rows()) - 1;
  std::vector<Entry> added;
  for (RowCells& r : rows) {
    added.push_back({0, static_cast<int>(fresh_.size())});
    fresh_.push_back(std::move(r));
  }
  rows_.insert(rows_.begin() + at, added.begin(), added.end());
  return *this;
}

Change& Change::Replace(int row, RowCells cells) {
  if (row < 1 || row >= Rows()) return *this;
  rows_[static_cast<size_t>(row - 1)].fresh = static_cast<int>(fresh_.size());
  fresh_.push_back(std::move(cells));
  return *this;
}

Change& Change::Remove(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, Rows() - 1);
  if (first > last) return *this;
  rows_.erase(rows_.begin() + (first - 1), rows_.begin() + last);
  return *this;
}

Change& Change::Move(int row, int position) {
  if (row < 1 || row >= Rows() || position < 1 || position >= Rows() || row == position)
    return *this;
  // A moved row reads as placed anew, keeping its cells.
  Entry e = rows_[static_cast<size_t>(row - 1)];
  if (e.fresh < 0) {
    RowCells cells = e.source > 0 ? RowCells::Of(g_, e.source) : RowCells{};
    e.fresh = static_cast<int>(fresh_.size());
    fresh_.push_back(std::move(cells));
  }
  rows_.erase(rows_.begin() + (row - 1));
  rows_.insert(rows_.begin() + (position - 1), e);
  return *this;
}

RowCells Change::At(int row) const {
  if (row < 1 || row >= Rows()) return {};
  const Entry& e = rows_[static_cast<size_t>(row - 1)];
  if (e.fresh >= 0) return fresh_[static_cast<size_t>(e.fresh)];
  return RowCells::Of(g_, e.source);
}

// ---- the check ----

class Scanner {
 public:
  Scanner(const Change& c, const Project& pr) : c_(c), pr_(pr) {}

  // Whether a row given its cells stands in a block.
  bool FreshRowInBlock() const {
    const int n = static_cast<int>(c_.rows_.size());
    BlockWalk walk;
    for (int i = 0; i < n; ++i) {
      const Status s = walk.Step(After(i), i);
      if (s.inside && c_.rows_[static_cast<size_t>(i)].fresh >= 0) return true;
    }
    return false;
  }

  Refusal Run() {
    const int n = static_cast<int>(c_.rows_.size());
    int lo = -1, hi = -1;
    for (int i = 0; i < n; ++i) {
      if (!Touched(i)) continue;
      if (lo < 0) lo = i;
      hi = i;
    }
    if (lo < 0) return {};
    // From the last row above the change after which the blocks open depend
    // on that row alone, down to the first such row below it.
    int start = lo - 1;
    while (start >= 0 && !After(start).Resets()) --start;
    BlockWalk walk;
    if (start >= 0) walk.StartAfter(After(start), start);
    std::vector<std::pair<int, Status>> doubts;  // rows of the sheet now in a block
    for (int i = start + 1; i < n; ++i) {
      const Facts f = After(i);
      const Status s = walk.Step(f, i);
      const Change::Entry& e = c_.rows_[static_cast<size_t>(i)];
      if (e.fresh >= 0 && (s.own != Rule::None || s.inBlock != Rule::None)) {
        const Rule rule = s.own != Rule::None ? s.own : s.inBlock;
        return {rule, Message(rule, pr_), i + 1};
      }
      if (e.fresh < 0 && s.inBlock != Rule::None) doubts.push_back({i, s});
      if (i > hi && f.Resets()) break;
    }
    if (doubts.empty()) return {};
    // A row of the sheet that stood in no block before the change.
    const std::vector<bool> before = InBlockBefore(doubts);
    for (size_t k = 0; k < doubts.size(); ++k) {
      if (before[k]) continue;
      const auto& [i, s] = doubts[k];
      const bool causeNew = c_.rows_[static_cast<size_t>(s.cause)].fresh >= 0;
      return {s.inBlock, causeNew ? std::string(kUnitPriceOverRows) : Message(s.inBlock, pr_),
              i + 1};
    }
    return {};
  }

 private:
  bool Touched(int i) const {
    const Change::Entry& e = c_.rows_[static_cast<size_t>(i)];
    if (e.fresh >= 0 || e.source == 0) return true;
    // A row whose neighbour above changed: rows went or came between them.
    const int above = i == 0 ? 0 : c_.rows_[static_cast<size_t>(i - 1)].source;
    return i == 0 ? e.source != 1 : above == 0 || above != e.source - 1;
  }
  Facts After(int i) const {
    const Change::Entry& e = c_.rows_[static_cast<size_t>(i)];
    if (e.fresh >= 0) return ReadCells(pr_, c_.fresh_[static_cast<size_t>(e.fresh)]);
    return ReadRow(pr_, c_.g_, e.source);
  }
  std::vector<bool> InBlockBefore(const std::vector<std::pair<int, Status>>& doubts) const {
    const ui::Grid& g = c_.g_;
    int first = g.Rows(), last = 0;
    for (const auto& d : doubts) {
      const int src = c_.rows_[static_cast<size_t>(d.first)].source;
      first = std::min(first, src);
      last = std::max(last, src);
    }
    int start = first - 1;
    while (start >= 1 && !ReadRow(pr_, g, start).Resets()) --start;
    BlockWalk walk;
    if (start >= 1) walk.StartAfter(ReadRow(pr_, g, start), start);
    std::vector<bool> in(static_cast<size_t>(last + 1), false);
    for (int r = std::max(start + 1, 1); r <= last; ++r)
      in[static_cast<size_t>(r)] = walk.Step(ReadRow(pr_, g, r), r).inBlock != Rule::None;
    std::vector<bool> out;
    for (const auto& d : doubts)
      out.push_back(in[static_cast<size_t>(c_.rows_[static_cast<size_t>(d.first)].source)]);
    return out;
  }

  const Change& c_;
  Project pr_;
};

Refusal Check(const Change& change, int projectKind, int projectSubKind) {
  return Scanner(change, {projectKind, projectSubKind}).Run();
}

bool InUnitPriceBlock(const Change& change, int projectKind, int projectSubKind) {
  return Scanner(change, {projectKind, projectSubKind}).FreshRowInBlock();
}

Refusal CheckQuotaAt(const ui::Grid& g, int projectKind, int projectSubKind, int row) {
  if (row < 1 || row >= g.Rows()) return {};
  RowCells cells = RowCells::Of(g, row);
  const double number = vb::Val(cells.quotaNo);
  // Whatever was typed, the row would be a quota row.
  cells.quotaNo = number > 10000 ? vb::CStr(number) : "10001";
  if (vb::Trim(cells.adjust) == "DJ") cells.adjust.clear();
  return Check(Change(g).Replace(row, std::move(cells)), projectKind, projectSubKind);
}

std::vector<Finding> Findings(const ui::Grid& g, int projectKind, int projectSubKind) {
  const Project pr{projectKind, projectSubKind};
  std::vector<Finding> out;
  BlockWalk walk;
  for (int r = 1; r < g.Rows(); ++r) {
    const Status s = walk.Step(ReadRow(pr, g, r), r);
    const Rule rule = s.own != Rule::None ? s.own : s.inBlock;
    if (rule != Rule::None) out.push_back({r, rule});
  }
  return out;
}

}  // namespace placement
