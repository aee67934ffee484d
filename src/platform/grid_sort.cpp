#include "platform/grid_sort.h"

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/c_number.h"
#include "platform/grid.h"

namespace ui {

namespace {

// The whole text as a number: blanks around it allowed, nothing else.
std::optional<double> NumberOf(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(' ');
  const std::string s = text.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  const double v = platform::StrtodC(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
  // strtod also takes "inf", "nan" and hexadecimal forms, which a cell's
  // number never is.
  if (s.find_first_of("xXnNiI") != std::string::npos) return std::nullopt;
  return v;
}

struct Key {
  std::string text;
  std::optional<double> number;
};

// <0, 0, >0 as a sorts before, with or after b.
int Compare(const Key& a, const Key& b) {
  if (a.number && b.number) return *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
  return a.text.compare(b.text);
}

}  // namespace

void SortGenericAscending(Grid& grid, int c1, int c2) {
  if (c1 > c2) std::swap(c1, c2);
  c1 = std::max(c1, 0);
  c2 = std::min(c2, grid.Cols() - 1);
  const int first = grid.FixedRows();
  const int n = grid.Rows() - first;
  if (n < 2 || c1 > c2) return;

  std::vector<std::vector<Key>> keys(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    for (int c = c1; c <= c2; ++c) {
      std::string text = grid.TextMatrix(first + i, c);
      auto number = NumberOf(text);
      keys[static_cast<size_t>(i)].push_back({std::move(text), number});
    }
  }
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const auto& ka = keys[static_cast<size_t>(a)];
    const auto& kb = keys[static_cast<size_t>(b)];
    for (size_t k = 0; k < ka.size(); ++k) {
      if (const int d = Compare(ka[k], kb[k]); d != 0) return d < 0;
    }
    return false;
  });

  // Move each row into its place; `at` tracks where the original rows stand now.
  std::vector<int> at(static_cast<size_t>(n));     // position of original row i
  std::vector<int> holds(static_cast<size_t>(n));  // original row at position p
  std::iota(at.begin(), at.end(), 0);
  std::iota(holds.begin(), holds.end(), 0);
  for (int p = 0; p < n; ++p) {
    const int row = order[static_cast<size_t>(p)];
    const int from = at[static_cast<size_t>(row)];
    if (from == p) continue;
    grid.RowPosition(first + from, first + p);
    // Rows p..from-1 moved down by one.
    for (int q = from; q > p; --q) {
      holds[static_cast<size_t>(q)] = holds[static_cast<size_t>(q - 1)];
      at[static_cast<size_t>(holds[static_cast<size_t>(q)])] = q;
    }
    holds[static_cast<size_t>(p)] = row;
    at[static_cast<size_t>(row)] = p;
  }
}

}  // namespace ui
