#pragma once
// Walks of the project sheet that a report or a command asks for row after
// row (the level row above a quota row, the row of an identifier), each done
// once and kept until the sheet's texts or rows change (ui::Grid::Edits), so
// that a page or a row costs the same wherever it stands.

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class App;
namespace ui {
class Grid;
}

namespace calc {

class SheetWalks {
 public:
  explicit SheetWalks(const App& app) : app_(app) {}
  SheetWalks(const SheetWalks&) = delete;
  SheetWalks& operator=(const SheetWalks&) = delete;

  // A question asked of one sheet row; a plain function, so that its answers
  // can be kept under its address.
  using RowTest = bool (*)(const ui::Grid&, int);
  // The nearest row at or above `row` (1 at the least) that passes `test`;
  // 0 when none does. A row past the last is taken as the last.
  int NearestAtOrAbove(RowTest test, int row);
  // The first row whose RowId reads as `id`; 0 when none does.
  int RowOfId(double id);
  // A text made of a sheet row's cells; a plain function, as RowTest.
  using RowKey = std::string (*)(const ui::Grid&, int);
  // The first row from row 1 on whose `key` is `text`; 0 when none's is.
  int FirstRowWith(RowKey key, const std::string& text);
  // Every row from row 1 on whose `key` is `text`, in order.
  const std::vector<int>& RowsWith(RowKey key, const std::string& text);

 private:
  const ui::Grid& Sheet();
  // Per key, the hash of each row's text with the row, by hash and row.
  struct KeyIndex {
    std::vector<std::pair<size_t, int>> rows;
    bool read = false;
    // RowsWith's answers, kept for the references it hands out.
    std::unordered_map<std::string, std::vector<int>> answers;
  };
  const std::vector<std::pair<size_t, int>>& Index(RowKey key);

  const App& app_;
  const ui::Grid* grid_ = nullptr;
  unsigned long long edits_ = 0;
  int rows_ = -1, cols_ = -1;
  // Per test, per row: the answer, −1 while not known.
  std::map<RowTest, std::vector<int>> nearest_;
  std::unordered_map<double, int> ids_;
  bool idsRead_ = false;
  std::map<RowKey, KeyIndex> keys_;
};

}  // namespace calc
