#pragma once
// Placeholder: the grid model is being written; these names are fixed.
#include <string>
#include <vector>

namespace ui {

class Grid {
 public:
  int Rows() const { return rows_; }
  void SetRows(int n) { rows_ = n; cells_.resize(static_cast<size_t>(n) * cols_); }
  int Cols() const { return cols_; }
  void SetCols(int n) { cols_ = n; cells_.resize(static_cast<size_t>(rows_) * n); }
  const std::string& TextMatrix(int r, int c) const { return cells_.at(static_cast<size_t>(r) * cols_ + c); }
  void SetTextMatrix(int r, int c, std::string text) { cells_.at(static_cast<size_t>(r) * cols_ + c) = std::move(text); }

 private:
  int rows_ = 0, cols_ = 0;
  std::vector<std::string> cells_;
};

}  // namespace ui
