// The looks of the grid's cells (formats, data, pictures, borders, marks) and of the grid.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid.h"
#include "platform/grid_storage.h"

namespace ui {

using griddetail::CheckAlignment;
using griddetail::InvalidValue;

// ---- Cell formats

const Grid::CellFormat* Grid::FindFormat(int r, int c) const {
  CheckCell(r, c);
  const RowData& row = Row(r);
  for (const CellFormat& f : row.formats)
    if (f.col == c) return &f;
  return row.rowLooks.get();
}

Grid::CellFormat& Grid::FormatOf(int r, int c) {
  auto& formats = Row(r).formats;
  auto it = std::lower_bound(formats.begin(), formats.end(), c,
                             [](const CellFormat& f, int col) { return f.col < col; });
  if (it != formats.end() && it->col == c) return *it;
  const CellFormat* looks = Row(r).rowLooks.get();
  CellFormat fresh = looks ? *looks : CellFormat{};
  fresh.col = c;
  return *formats.insert(it, std::move(fresh));
}

void Grid::DropIfPlain(int r, int c) {
  RowData& row = Row(r);
  const CellFormat plain;
  const CellFormat& base = row.rowLooks ? *row.rowLooks : plain;
  std::erase_if(row.formats, [&](const CellFormat& f) {
    return f.col == c && !f.HasData() && f.LooksLike(base);
  });
}

template <class F>
void Grid::EditFormats(int r1, int c1, int r2, int c2, F change, bool sameForEveryCell) {
  CheckCell(r1, c1);
  CheckCell(r2, c2);
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
  if (sameForEveryCell && c1 == 0 && c2 == Cols() - 1) {
    // Whole rows: change the row's looks and the cells that have their own.
    for (int r = r1; r <= r2; ++r) {
      RowData& row = Row(r);
      if (!row.rowLooks) row.rowLooks = std::make_unique<CellFormat>();
      change(*row.rowLooks, r, -1);
      for (CellFormat& f : row.formats) change(f, r, f.col);
      TidyRow(row);
    }
    NotifyCells(r1, c1, r2, c2);
    return;
  }
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      change(FormatOf(r, c), r, c);
      DropIfPlain(r, c);
    }
  }
  NotifyCells(r1, c1, r2, c2);
}

template <class T>
void Grid::SetLook(int r1, int c1, int r2, int c2, T CellFormat::*look, T value) {
  CheckCell(r1, c1);
  CheckCell(r2, c2);
  static const CellFormat plain;  // what a cell without looks of its own shows
  auto shows = [&](const CellFormat* f) { return (f ? f->*look : plain.*look) == value; };
  // A look every cell shows already alters nothing, and no view draws those
  // cells again for it. A cell without a format of its own shows the row's
  // looks: each row is read in its own formats and, when some cell has none,
  // in its looks.
  auto everyCellShows = [&] {
    const int left = std::min(c1, c2), right = std::max(c1, c2);
    const auto width = static_cast<std::size_t>(right - left + 1);
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r) {
      const RowData& row = Row(r);
      std::size_t own = 0;
      for (const CellFormat& f : row.formats) {
        if (f.col < left || f.col > right) continue;
        if (!shows(&f)) return false;
        ++own;
      }
      if (own < width && !shows(row.rowLooks.get())) return false;
    }
    return true;
  };
  if (everyCellShows()) return;
  EditFormats(
      r1, c1, r2, c2, [look, value](CellFormat& f, int, int) { f.*look = value; }, true);
}

long Grid::CellForeColor(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->fore : 0;
}

void Grid::SetCellForeColor(int r1, int c1, int r2, int c2, long color) {
  SetLook(r1, c1, r2, c2, &CellFormat::fore, color);
}

long Grid::CellBackColor(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->back : 0;
}

void Grid::SetCellBackColor(int r1, int c1, int r2, int c2, long color) {
  SetLook(r1, c1, r2, c2, &CellFormat::back, color);
}

int Grid::CellAlignment(int r, int c) const {
  const int own = CellOwnAlignment(r, c);
  return own >= 0 ? own : cols_[static_cast<size_t>(c)].alignment;
}

int Grid::CellOwnAlignment(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->alignment : -1;
}

void Grid::SetCellAlignment(int r1, int c1, int r2, int c2, int alignment) {
  CheckAlignment(alignment);
  SetLook(r1, c1, r2, c2, &CellFormat::alignment, alignment);
}

void Grid::SetRowForeColorAndCellAlignment(int r, long color, int c, int alignment) {
  CheckCell(r, c);
  CheckAlignment(alignment);
  RowData& row = Row(r);
  if (row.rowLooks || !row.formats.empty()) {
    SetCellForeColor(r, 0, r, Cols() - 1, color);
    SetCellAlignment(r, c, alignment);
    return;
  }
  // A row without looks of its own: the formats the two calls would leave,
  // built directly.
  CellFormat cell;
  cell.fore = color;
  if (color != 0) row.rowLooks = std::make_unique<CellFormat>(cell);
  cell.col = c;
  cell.alignment = alignment;
  row.formats.push_back(std::move(cell));
  NotifyCells(r, 0, r, Cols() - 1);
}

bool Grid::CellBold(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->bold;
}

void Grid::SetCellBold(int r1, int c1, int r2, int c2, bool on) {
  SetLook(r1, c1, r2, c2, &CellFormat::bold, on);
}

bool Grid::CellItalic(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->italic;
}

void Grid::SetCellItalic(int r1, int c1, int r2, int c2, bool on) {
  SetLook(r1, c1, r2, c2, &CellFormat::italic, on);
}

bool Grid::CellUnderline(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->underline;
}

void Grid::SetCellUnderline(int r1, int c1, int r2, int c2, bool on) {
  SetLook(r1, c1, r2, c2, &CellFormat::underline, on);
}

std::string Grid::CellFontName(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().fontName : std::string();
}

void Grid::SetCellFontName(int r, int c, std::string name) {
  EditFormats(r, c, r, c, [&name](CellFormat& f, int, int) { f.W().fontName = std::move(name); });
}

double Grid::CellFontSize(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().fontSize : 0;
}

void Grid::SetCellFontSize(int r, int c, double points) {
  if (points < 0) InvalidValue();
  EditFormats(r, c, r, c, [points](CellFormat& f, int, int) { f.W().fontSize = points; });
}

bool Grid::RowHasCellData(int r) const {
  CheckRow(r);
  const RowData& row = Row(r);
  // The row's looks never carry data: data is set cell by cell.
  return std::any_of(row.formats.begin(), row.formats.end(),
                     [](const CellFormat& f) { return f.HasData(); });
}

bool Grid::RowHasFontStyleOrBackColor(int r) const {
  CheckRow(r);
  const RowData& row = Row(r);
  const auto styled = [](const CellFormat& f) {
    return f.bold || f.italic || f.underline || f.back != 0;
  };
  return (row.rowLooks && styled(*row.rowLooks)) ||
         std::any_of(row.formats.begin(), row.formats.end(), styled);
}

bool Grid::RowHasFormats(int r) const {
  CheckRow(r);
  const RowData& row = Row(r);
  return row.rowLooks || !row.formats.empty();
}

bool Grid::HasCellData(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->HasData();
}

std::string Grid::CellData(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->HasData() ? *f->rare->data : std::string();
}

void Grid::SetCellData(int r, int c, std::string data) {
  EditFormats(r, c, r, c, [&data](CellFormat& f, int, int) { f.W().data = std::move(data); });
}

void Grid::RemoveCellData(int r, int c) {
  EditFormats(r, c, r, c, [](CellFormat& f, int, int) {
    if (f.rare) f.rare->data.reset();
  });
}

std::string Grid::CellPicture(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().picture : std::string();
}

void Grid::SetCellPicture(int r, int c, std::string key) {
  EditFormats(r, c, r, c, [&key](CellFormat& f, int, int) { f.W().picture = std::move(key); });
}

int Grid::CellPictureAlignment(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().pictureAlignment : 0;
}

void Grid::SetCellPictureAlignment(int r, int c, int alignment) {
  CheckAlignment(alignment);
  EditFormats(r, c, r, c,
              [alignment](CellFormat& f, int, int) { f.W().pictureAlignment = alignment; });
}

CellCheck Grid::CellChecked(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().check : CellCheck::None;
}

void Grid::SetCellChecked(int r, int c, CellCheck state) {
  EditFormats(r, c, r, c, [state](CellFormat& f, int, int) { f.W().check = state; });
}

void Grid::SetCellBorder(int r1, int c1, int r2, int c2, long color) {
  const int top = std::min(r1, r2), bottom = std::max(r1, r2);
  const int left = std::min(c1, c2), right = std::max(c1, c2);
  EditFormats(r1, c1, r2, c2, [&](CellFormat& f, int r, int c) {
    CellFormat::Rare& x = f.W();
    x.borderEdges = (c == left ? kBorderLeft : 0) | (r == top ? kBorderTop : 0) |
                    (c == right ? kBorderRight : 0) | (r == bottom ? kBorderBottom : 0);
    x.borderColor = x.borderEdges ? color : 0;
  });
}

void Grid::RemoveCellBorder(int r1, int c1, int r2, int c2) {
  EditFormats(r1, c1, r2, c2, [](CellFormat& f, int, int) {
    if (!f.rare) return;
    f.rare->borderEdges = 0;
    f.rare->borderColor = 0;
  });
}

int Grid::CellBorderEdges(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().borderEdges : 0;
}

long Grid::CellBorderColor(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().borderColor : 0;
}

long Grid::CellMarkColor(int r, int c) const {
  if (marks_.empty()) return 0;
  auto it = marks_.find({r, c});
  return it == marks_.end() ? 0 : it->second;
}

void Grid::SetCellMarkColor(int r, int c, long color) {
  CheckRow(r);
  CheckCol(c);
  if (color == 0) {
    if (marks_.erase({r, c}) == 0) return;
  } else {
    long& m = marks_[{r, c}];
    if (m == color) return;
    m = color;
  }
  NotifyCells(r, c, r, c);
}

// ---- Grid appearance

void Grid::SetWordWrap(bool on) {
  wordWrap_ = on;
  NotifyLayout();
}

void Grid::SetBackColor(long color) {
  backColor_ = color;
  NotifyLayout();
}

void Grid::SetBackColorBkg(long color) {
  backColorBkg_ = color;
  NotifyLayout();
}

void Grid::SetGridColor(long color) {
  gridColor_ = color;
  NotifyLayout();
}

void Grid::SetGridLinesFixed(int style) {
  gridLinesFixed_ = style;
  NotifyLayout();
}

void Grid::SetForeColor(long color) {
  foreColor_ = color;
  NotifyLayout();
}

void Grid::SetBackgroundPicture(std::string path) {
  backgroundPicture_ = std::move(path);
  NotifyLayout();
}

void Grid::SetFontName(std::string name) {
  fontName_ = std::move(name);
  NotifyLayout();
}

void Grid::SetFontSize(double points) {
  if (points <= 0) InvalidValue();
  fontSize_ = points;
  NotifyLayout();
}

void Grid::SetEditMode(EditMode mode) {
  editMode_ = mode;
}

}  // namespace ui
