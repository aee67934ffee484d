#include "platform/grid_merge.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/grid.h"

namespace ui {

namespace {

// Cells first..last of one row (or column) joined into one.
struct Run {
  int first, last;
};

bool Merges(int mode) {
  return mode >= 1 && mode <= 5;
}

// Whether cells of the fixed rows and columns, or of the body, may join.
bool AreaMerges(int mode, bool fixedRow, bool fixedCol) {
  return mode == 5 ? fixedRow || fixedCol : Merges(mode);
}

const Run* RunHolding(const std::vector<Run>& runs, int k) {
  auto it = std::upper_bound(runs.begin(), runs.end(), k,
                             [](int v, const Run& run) { return v < run.first; });
  if (it == runs.begin()) return nullptr;
  --it;
  return k <= it->last ? &*it : nullptr;
}

bool JoinedIn(const std::vector<Run>& runs, int a, int b) {
  const Run* run = RunHolding(runs, a);
  return run && b <= run->last;
}

class Resolver {
 public:
  explicit Resolver(const Grid& g)
      : g_(g),
        mode_(g.MergeCells()),
        fr_(g.FixedRows()),
        fc_(g.FixedCols()),
        rows_(g.Rows()),
        cols_(g.Cols()),
        down_(static_cast<size_t>(cols_)) {}

  std::vector<CellSpan> Spans() {
    std::vector<CellSpan> spans;
    if (!Merges(mode_) || rows_ == 0 || cols_ == 0) return spans;
    if (g_.AnyMergeRow())
      for (int r = 0; r < rows_; ++r)
        if (g_.MergeRow(r)) JoinAcross(r);
    for (int c = 0; c < cols_; ++c)
      if (g_.MergeCol(c)) JoinDown(c);
    for (const auto& [r, runs] : across_)
      for (const Run& run : runs) spans.push_back({r, run.first, 1, run.last - run.first + 1});
    for (int c = 0; c < cols_; ++c)
      for (const Run& run : down_[static_cast<size_t>(c)])
        spans.push_back({run.first, c, run.last - run.first + 1, 1});
    return spans;
  }

 private:
  bool Same(int ra, int ca, int rb, int cb) const {
    const std::string_view a = g_.TextView(ra, ca);
    return !a.empty() && a == g_.TextView(rb, cb);
  }

  bool InAcross(int r, int c) const {
    if (across_.empty()) return false;
    auto it = across_.find(r);
    return it != across_.end() && RunHolding(it->second, c);
  }

  // The fixed columns, then the others: a run stays on its side.
  void JoinAcross(int r) {
    const bool restrict = mode_ == 2 || mode_ == 4;
    const bool fixedRow = r < fr_;
    const int areaTop = fixedRow ? 0 : fr_;
    const std::vector<Run>* above = nullptr;
    if (auto it = across_.find(r - 1); it != across_.end()) above = &it->second;
    std::vector<Run> runs;
    for (const auto& [begin, end] : {std::pair{0, fc_}, std::pair{fc_, cols_}}) {
      if (begin >= end || !AreaMerges(mode_, fixedRow, begin < fc_)) continue;
      for (int c = begin; c < end;) {
        int last = c;
        while (last + 1 < end && Same(r, last, r, last + 1) &&
               (!restrict || r == areaTop || (above && JoinedIn(*above, last, last + 1))))
          ++last;
        if (last > c) runs.push_back({c, last});
        c = last + 1;
      }
    }
    if (!runs.empty()) across_.emplace(r, std::move(runs));
  }

  // The fixed rows, then the others; cells that joined across stay out.
  void JoinDown(int c) {
    const bool restrict = mode_ == 3 || mode_ == 4;
    const bool fixedCol = c < fc_;
    const int areaLeft = fixedCol ? 0 : fc_;
    std::vector<Run>& runs = down_[static_cast<size_t>(c)];
    const std::vector<Run>* left = c > 0 ? &down_[static_cast<size_t>(c - 1)] : nullptr;
    for (const auto& [begin, end] : {std::pair{0, fr_}, std::pair{fr_, rows_}}) {
      if (begin >= end || !AreaMerges(mode_, begin < fr_, fixedCol)) continue;
      for (int r = begin; r < end;) {
        if (InAcross(r, c)) {
          ++r;
          continue;
        }
        int last = r;
        while (last + 1 < end && !InAcross(last + 1, c) && Same(last, c, last + 1, c) &&
               (!restrict || c == areaLeft || JoinedIn(*left, last, last + 1)))
          ++last;
        if (last > r) runs.push_back({r, last});
        r = last + 1;
      }
    }
  }

  const Grid& g_;
  const int mode_, fr_, fc_, rows_, cols_;
  std::map<int, std::vector<Run>> across_;  // by row, only rows that joined cells
  std::vector<std::vector<Run>> down_;      // by column
};

}  // namespace

std::vector<CellSpan> MergedSpans(const Grid& g) {
  return Resolver(g).Spans();
}

bool TextsMayChangeSpans(const Grid& g, int r1, int c1, int r2, int c2) {
  if (!Merges(g.MergeCells())) return false;
  const int top = std::max(0, std::min(r1, r2)), bottom = std::min(g.Rows() - 1, std::max(r1, r2));
  const int left = std::max(0, std::min(c1, c2)), right = std::min(g.Cols() - 1, std::max(c1, c2));
  if (g.AnyMergeRow())
    for (int r = top; r <= bottom; ++r)
      if (g.MergeRow(r)) return true;
  for (int c = left; c <= right; ++c)
    if (g.MergeCol(c)) return true;
  return false;
}

}  // namespace ui
