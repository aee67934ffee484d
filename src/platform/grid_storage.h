#pragma once
// The grid's storage and the helpers its files share; private to the grid's .cpp files.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/grid.h"
#include "platform/vbarray.h"

namespace ui {

namespace griddetail {

// Edit stamps are unique across grids, so that what was kept of one grid
// never passes for another made at the same address.
inline unsigned long long NextEditStamp() {
  static std::atomic<unsigned long long> last{0};
  return ++last;
}

[[noreturn]] inline void InvalidValue() {
  throw vb::RuntimeError("无效的属性值");
}

inline void CheckAlignment(int alignment) {
  if (alignment < kAlignLeftTop || alignment > kAlignGeneral) InvalidValue();
}

inline void CheckSize(int twips) {
  if (twips < 0) InvalidValue();
}

}  // namespace griddetail

// Everything a cell carries besides its text. Only cells that differ from the
// plain state have one, so a sheet of plain text costs little more than its
// texts. What sheets seldom set lives apart, so that a coloured or aligned
// cell or row stays small.
struct Grid::CellFormat {
  struct Rare {
    std::string fontName;
    double fontSize = 0;
    std::optional<std::string> data;
    std::string picture;
    int pictureAlignment = 0;
    CellCheck check = CellCheck::None;
    int borderEdges = 0;
    long borderColor = 0;
    // Everything but the data.
    bool LooksLike(const Rare& o) const {
      return fontName == o.fontName && fontSize == o.fontSize && picture == o.picture &&
             pictureAlignment == o.pictureAlignment && check == o.check &&
             borderEdges == o.borderEdges && borderColor == o.borderColor;
    }
  };

  int col = 0;
  int alignment = -1;  // -1: the column's
  long fore = 0, back = 0;
  bool bold = false, italic = false, underline = false;
  std::unique_ptr<Rare> rare;  // null: all plain, no data

  CellFormat() = default;
  CellFormat(const CellFormat& o)
      : col(o.col),
        alignment(o.alignment),
        fore(o.fore),
        back(o.back),
        bold(o.bold),
        italic(o.italic),
        underline(o.underline),
        rare(o.rare ? std::make_unique<Rare>(*o.rare) : nullptr) {}
  CellFormat(CellFormat&&) = default;
  CellFormat& operator=(const CellFormat& o) {
    if (this != &o) *this = CellFormat(o);
    return *this;
  }
  CellFormat& operator=(CellFormat&&) = default;

  const Rare& R() const {
    static const Rare plain;
    return rare ? *rare : plain;
  }
  Rare& W() {
    if (!rare) rare = std::make_unique<Rare>();
    return *rare;
  }
  bool HasData() const { return rare && rare->data.has_value(); }

  void ResetLooks() {
    CellFormat plain;
    plain.col = col;
    if (HasData()) plain.W().data = std::move(rare->data);
    *this = std::move(plain);
  }
  // Everything but the column and the data.
  bool LooksLike(const CellFormat& o) const {
    return fore == o.fore && back == o.back && alignment == o.alignment && bold == o.bold &&
           italic == o.italic && underline == o.underline && R().LooksLike(o.R());
  }
  bool PlainLooks() const { return LooksLike(CellFormat{}); }
};

namespace griddetail {

// The texts of one row's cells in a single block: the end offset of every
// cell, then the cells' bytes one after another. The offsets take 16 bits
// while the row's bytes fit in them. A row of empty cells has no block, so
// a long sheet's empty rows and cells cost next to nothing.
class PackedTexts {
 public:
  // Asks memory for the block's first lines before they are read.
  void Prefetch() const {
    if (!block_) return;
    for (int line = 0; line < 4; ++line) __builtin_prefetch(block_.get() + line * 64);
  }

  // Cell c of a row with n cells.
  std::string_view Get(std::size_t c, std::size_t n) const {
    if (!block_) return {};
    const std::size_t begin = c == 0 ? 0 : End(c - 1), end = End(c);
    return {block_.get() + n * Width() + begin, end - begin};
  }

  // A new block of n cells whose texts text(c) gives; the old block stays
  // alive until the new one is built, so the texts may point into it.
  template <class Text>
  void Assign(std::size_t n, Text text) {
    // Each text is asked for once: finding an old cell costs two offsets.
    constexpr std::size_t kOnStack = 64;
    // Left unset: zeroing it would cost more than a short row's copy.
    struct Piece {
      const char* data;
      std::size_t size;
    };
    std::array<Piece, kOnStack> onStack;
    std::vector<Piece> onHeap;
    Piece* views = onStack.data();
    if (n > kOnStack) {
      onHeap.resize(n);
      views = onHeap.data();
    }
    std::size_t total = 0;
    for (std::size_t c = 0; c < n; ++c) {
      const std::string_view t = text(c);
      views[c] = {t.data(), t.size()};
      total += t.size();
    }
    if (total == 0) {
      block_.reset();
      return;
    }
    const bool wide = total > UINT16_MAX;
    const std::size_t width = wide ? 4 : 2;
    auto block = std::make_unique_for_overwrite<char[]>(n * width + total);
    char* bytes = block.get() + n * width;
    std::size_t end = 0;
    for (std::size_t c = 0; c < n; ++c) {
      const std::string_view t(views[c].data, views[c].size);
      // Most cells are a few bytes: a call per cell would cost more.
      if (t.size() <= 8) {
        for (std::size_t k = 0; k < t.size(); ++k) bytes[end + k] = t[k];
      } else {
        std::memcpy(bytes + end, t.data(), t.size());
      }
      end += t.size();
      if (wide) {
        const auto e = static_cast<std::uint32_t>(end);
        std::memcpy(block.get() + c * 4, &e, 4);
      } else {
        const auto e = static_cast<std::uint16_t>(end);
        std::memcpy(block.get() + c * 2, &e, 2);
      }
    }
    block_ = std::move(block);
    wide_ = wide;
  }

  // One changed cell: its column and new text.
  struct Change {
    std::size_t col;
    std::string_view text;
  };
  static constexpr std::size_t kMaxChanges = 8;

  // Cells changes[0..m) (ascending, distinct columns, at most kMaxChanges)
  // take their new texts and the others keep theirs; the texts may be the
  // row's own. A row that does not grow is rewritten where it stands, as when
  // a pass rounds its figures; a longer one is copied once into a new block.
  // False when Assign must do it instead (no block yet, the row empties, or
  // its offsets change width).
  bool Splice(std::size_t n, const Change* changes, std::size_t m) {
    if (!block_ || m == 0 || m > kMaxChanges) return false;
    const std::size_t total = End(n - 1);
    // Old bounds of the changed cells, taken before any offset moves.
    std::array<std::size_t, kMaxChanges> begins, ends;
    std::size_t newTotal = total;
    for (std::size_t i = 0; i < m; ++i) {
      const std::size_t c = changes[i].col;
      begins[i] = c == 0 ? 0 : End(c - 1);
      ends[i] = End(c);
      newTotal = newTotal - (ends[i] - begins[i]) + changes[i].text.size();
    }
    if (newTotal == 0 || (newTotal > UINT16_MAX) != wide_) return false;
    const std::size_t w = Width();
    char* block = block_.get();
    std::unique_ptr<char[]> grown;
    if (newTotal > total) {
      grown = std::make_unique_for_overwrite<char[]>(n * w + newTotal);
      block = grown.get();
      std::memcpy(block, block_.get(), changes[0].col * w);
    }
    // Offsets from the first changed cell on shift by the size changes so far.
    std::ptrdiff_t shift = 0;
    std::size_t next = 0;
    for (std::size_t k = changes[0].col; k < n; ++k) {
      if (next < m && changes[next].col == k) {
        shift += static_cast<std::ptrdiff_t>(changes[next].text.size()) -
                 static_cast<std::ptrdiff_t>(ends[next] - begins[next]);
        ++next;
      }
      SetEnd(block, k, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(End(k)) + shift));
    }
    const char* old = block_.get() + n * w;
    char* bytes = block + n * w;
    // The untouched cells move in runs: run i follows changed cell i.
    std::array<std::ptrdiff_t, kMaxChanges> shifts;
    shift = 0;
    for (std::size_t i = 0; i < m; ++i) {
      shift += static_cast<std::ptrdiff_t>(changes[i].text.size()) -
               static_cast<std::ptrdiff_t>(ends[i] - begins[i]);
      shifts[i] = shift;
    }
    const auto runEnd = [&](std::size_t i) { return i + 1 < m ? begins[i + 1] : total; };
    const auto moveRun = [&](std::size_t i) {
      const std::size_t from = ends[i], size = runEnd(i) - from;
      if (size > 0)
        std::memmove(bytes + static_cast<std::ptrdiff_t>(from) + shifts[i], old + from, size);
    };
    if (grown) {
      std::memcpy(bytes, old, begins[0]);
      for (std::size_t i = 0; i < m; ++i) {
        const std::string_view t = changes[i].text;
        if (!t.empty())
          std::memcpy(bytes + static_cast<std::ptrdiff_t>(begins[i]) + (i ? shifts[i - 1] : 0),
                      t.data(), t.size());
        moveRun(i);
      }
      block_ = std::move(grown);
      return true;
    }
    // In place the new texts are kept aside first, as they may lie in the
    // block; runs moving left go first from the left, then those moving
    // right from the right, so that no run overwrites one still to move.
    std::size_t aside = 0;
    for (std::size_t i = 0; i < m; ++i) aside += changes[i].text.size();
    std::array<char, 256> onStack;
    std::unique_ptr<char[]> onHeap;
    char* copy = onStack.data();
    if (aside > onStack.size()) {
      onHeap = std::make_unique_for_overwrite<char[]>(aside);
      copy = onHeap.get();
    }
    for (std::size_t i = 0, at = 0; i < m; at += changes[i].text.size(), ++i)
      if (!changes[i].text.empty())
        std::memcpy(copy + at, changes[i].text.data(), changes[i].text.size());
    for (std::size_t i = 0; i < m; ++i)
      if (shifts[i] < 0) moveRun(i);
    for (std::size_t i = m; i-- > 0;)
      if (shifts[i] > 0) moveRun(i);
    for (std::size_t i = 0, at = 0; i < m; at += changes[i].text.size(), ++i)
      if (!changes[i].text.empty())
        std::memcpy(bytes + static_cast<std::ptrdiff_t>(begins[i]) + (i ? shifts[i - 1] : 0),
                    copy + at, changes[i].text.size());
    return true;
  }

 private:
  std::size_t Width() const { return wide_ ? 4 : 2; }
  void SetEnd(char* block, std::size_t c, std::size_t end) const {
    if (wide_) {
      const auto e = static_cast<std::uint32_t>(end);
      std::memcpy(block + c * 4, &e, 4);
    } else {
      const auto e = static_cast<std::uint16_t>(end);
      std::memcpy(block + c * 2, &e, 2);
    }
  }
  std::size_t End(std::size_t c) const {
    if (wide_) {
      std::uint32_t e;
      std::memcpy(&e, block_.get() + c * 4, 4);
      return e;
    }
    std::uint16_t e;
    std::memcpy(&e, block_.get() + c * 2, 2);
    return e;
  }

  std::unique_ptr<char[]> block_;
  bool wide_ = false;

 public:
  // The same texts in a block of their own, for a row of n cells.
  PackedTexts Copy(std::size_t n) const {
    PackedTexts t;
    if (!block_ || n == 0) return t;
    const std::size_t size = n * Width() + End(n - 1);
    t.block_ = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(t.block_.get(), block_.get(), size);
    t.wide_ = wide_;
    return t;
  }
};

}  // namespace griddetail

// Rows are held by pointer so that inserting, removing and moving rows in a
// long sheet shifts pointers, not cells.
struct Grid::RowData {
  griddetail::PackedTexts text;
  std::vector<CellFormat> formats;  // sorted by column
  // Looks of every cell without a format of its own, so that colouring a
  // whole row costs one format, not one per cell. Null: plain.
  std::unique_ptr<CellFormat> rowLooks;
  int height = 0;
  bool selected = false;
  bool merge = false;
  bool subtotal = false;  // outline node
  bool collapsed = false;
  int outlineLevel = 0;
};

inline Grid::RowData& Grid::Row(int r) {
  return const_cast<RowData&>(std::as_const(*this).Row(r));
}

struct Grid::Table {
  std::vector<std::unique_ptr<RowData>> rows;
  std::vector<Column> cols;
  int fixedRows = 0, fixedCols = 0, frozenRows = 0, frozenCols = 0;
  int defaultRowHeight = 0, defaultColWidth = 0, rowHeightMin = 0, mergeCells = 0, mergeRows = 0;
  bool wordWrap = false;
  long backColor = 0, backColorBkg = 0, gridColor = 0, foreColor = 0;
  int gridLinesFixed = 0, outlineBar = 0;
  std::string backgroundPicture, fontName;
  double fontSize = 0;
  EditMode editMode = EditMode::None;
  std::string comboList;
  std::map<std::pair<int, int>, long> marks;
};

// ---- Notification: small steps that every file of the grid takes, inline so
// that none costs a call

template <class F>
inline void Grid::Notify(F call) {
  if (updateDepth_ > 0) {
    pendingLayout_ = true;
    return;
  }
  if (observer_) call(*observer_);
}

inline void Grid::NotifyCells(int r1, int c1, int r2, int c2) {
  Notify([&](GridObserver& o) { o.CellsChanged(r1, c1, r2, c2); });
}

inline void Grid::NotifyLayout() {
  Notify([](GridObserver& o) { o.LayoutChanged(); });
}

inline void Grid::NotifyCurrent() {
  Notify([](GridObserver& o) { o.CurrentCellChanged(); });
}

inline void Grid::AbandonEdit() {
  if (!editing_) return;
  editing_ = false;
  Notify([](GridObserver& o) { o.EditStateChanged(); });
}

}  // namespace ui
