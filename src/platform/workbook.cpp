#include "platform/workbook.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/to_integer.h"

namespace xls {

namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Counts UTF-8 characters.
std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

// The first `count` characters of a UTF-8 text.
std::string FirstChars(std::string_view s, std::size_t count) {
  std::size_t i = 0, seen = 0;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == count) break;
      ++seen;
    }
    ++i;
  }
  return std::string(s.substr(0, i));
}

std::string Lower(std::string s) {
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

void CheckCell(int row, int column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
    throw WorkbookError("cell outside the sheet: " + std::to_string(row) + "," +
                        std::to_string(column));
  }
}

// Reads "A", "$AB" from the front of `s`; 0 when there are no letters, -1
// when they name no column.
int TakeColumn(std::string_view& s) {
  if (!s.empty() && s.front() == '$') s.remove_prefix(1);
  long column = 0;
  std::size_t n = 0;
  while (n < s.size() && n < 4) {
    char ch = s[n];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch < 'A' || ch > 'Z') break;
    column = column * 26 + (ch - 'A' + 1);
    ++n;
  }
  s.remove_prefix(n);
  if (n == 0) return 0;
  return column > kMaxColumns ? -1 : static_cast<int>(column);
}

int TakeRow(std::string_view& s) {
  if (!s.empty() && s.front() == '$') s.remove_prefix(1);
  long row = 0;
  std::size_t n = 0;
  while (n < s.size() && IsDigit(s[n]) && n < 8) row = row * 10 + (s[n++] - '0');
  s.remove_prefix(n);
  if (n == 0) return 0;
  return row < 1 || row > kMaxRows ? -1 : static_cast<int>(row);
}

struct Corner {
  int row = 0, column = 0;  // 0: the whole column or row
};

Corner ParseCorner(std::string_view part, std::string_view whole) {
  Corner c;
  c.column = TakeColumn(part);
  c.row = TakeRow(part);
  if (!part.empty() || (c.row == 0 && c.column == 0) || c.row < 0 || c.column < 0) {
    throw WorkbookError("not a range address: " + std::string(whole));
  }
  return c;
}

int HorizontalCode(int code) {
  if (code == xlCenter || code == xlLeft || code == xlRight || code == 1)
    return code == 1 ? 0 : code;
  throw WorkbookError("horizontal alignment code " + std::to_string(code));
}

int VerticalCode(int code) {
  constexpr int xlTop = -4160, xlBottom = -4107;
  if (code == xlCenter || code == xlTop) return code;
  if (code == xlBottom) return 0;
  throw WorkbookError("vertical alignment code " + std::to_string(code));
}

int LineStyleCode(int style) {
  constexpr int xlDash = -4115, xlDot = -4118;
  if (style == xlContinuous || style == xlDouble || style == xlDash || style == xlDot) return style;
  if (style == xlLineStyleNone) return 0;
  throw WorkbookError("line style code " + std::to_string(style));
}

int WeightCode(int weight) {
  constexpr int xlHairline = 1, xlMedium = -4138, xlThick = 4;
  if (weight == xlHairline || weight == xlThin || weight == xlMedium || weight == xlThick) {
    return weight;
  }
  throw WorkbookError("border weight code " + std::to_string(weight));
}

}  // namespace

std::string ColumnLetters(int column) {
  std::string s;
  while (column > 0) {
    int d = (column - 1) % 26;
    s.insert(s.begin(), static_cast<char>('A' + d));
    column = (column - 1) / 26;
  }
  return s;
}

TypedEntry ParseTypedEntry(std::string_view typed) {
  TypedEntry e;
  if (!typed.empty() && typed.front() == '\'') {
    e.text = std::string(typed.substr(1));
    return e;
  }
  e.text = std::string(typed);
  std::string_view s = TrimBlanks(typed);
  std::size_t i = 0;
  bool negative = false, plus = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    plus = s[i] == '+';
    ++i;
  }
  // Integer part, with or without "," groups of three.
  std::string digits;
  std::size_t intDigits = 0;
  bool grouped = false;
  std::size_t group = 0;
  for (; i < s.size() && (IsDigit(s[i]) || s[i] == ','); ++i) {
    if (s[i] == ',') {
      if (intDigits == 0 || (grouped && group != 3) || (!grouped && group > 3)) return e;
      grouped = true;
      group = 0;
      continue;
    }
    digits += s[i];
    ++intDigits;
    ++group;
  }
  if (grouped && group != 3) return e;
  if (intDigits > 1 && digits[0] == '0') return e;  // "0012" is a code, not a number
  std::size_t fraction = 0;
  bool point = false;
  if (i < s.size() && s[i] == '.') {
    point = true;
    for (++i; i < s.size() && IsDigit(s[i]); ++i) {
      digits += s[i];
      ++fraction;
    }
  }
  // The exponent form in which number text writes 1E+15 and more
  // ("3.94752943726362E+23", "1E-05"); a code such as "1e5" stays text.
  std::string exponent;
  if (i + 1 < s.size() && s[i] == 'E' && (s[i + 1] == '+' || s[i + 1] == '-') && !grouped &&
      intDigits == 1 && digits[0] != '0') {
    std::size_t j = i + 2;
    std::string x = std::string("e") + s[i + 1];
    const std::size_t first = j;
    for (; j < s.size() && IsDigit(s[j]); ++j) x += s[j];
    if (j - first >= 2 && j - first <= 3) {
      exponent = x;
      i = j;
    }
  }
  if (i != s.size() || digits.empty() || digits.size() > 15) return e;

  std::string plain = negative ? "-" : "";
  plain += digits.substr(0, intDigits);
  if (intDigits == 0) plain += '0';
  if (fraction > 0) plain += "." + digits.substr(intDigits);
  plain += exponent;
  const double number = std::strtod(plain.c_str(), nullptr);
  if (!std::isfinite(number)) return e;
  e.isNumber = true;
  e.number = number;
  if (e.number == 0) e.number = 0;  // no negative zero
  e.text.clear();
  // General shows a short plain number as it was typed; anything else keeps
  // its look through a format of its own.
  bool general = !grouped && !plus && intDigits > 0 && !(point && fraction == 0) &&
                 (fraction == 0 || digits.back() != '0') && s.size() <= 11;
  if (!exponent.empty()) {
    e.format = std::string(intDigits, '0') + (fraction > 0 ? "." + std::string(fraction, '0') : "") +
               "E+00";
  } else if (!general) {
    e.format = grouped ? "#,##0" : (intDigits == 0 ? "#" : "0");
    // A point with no digits after it is quoted: some readers drop a
    // format's trailing point and show "1." as "1".
    if (point) e.format += fraction > 0 ? "." + std::string(fraction, '0') : "\".\"";
  }
  return e;
}

// ---- Range ----

Range& Range::Set(Attr attr, const Rect& area, double number, std::string text) {
  sheet_->touched_ = true;
  sheet_->settings_.push_back({area, attr, number, std::move(text)});
  return *this;
}

Range& Range::Value(std::string_view text) {
  TypedEntry e = ParseTypedEntry(text);
  sheet_->touched_ = true;
  auto& v = sheet_->values_[Worksheet::Key(rect_.r1, rect_.c1)];
  v = {e.isNumber, e.number, std::move(e.text), std::move(e.format)};
  return *this;
}

Range& Range::Value(double number) {
  if (!std::isfinite(number)) throw WorkbookError("not a number");
  sheet_->touched_ = true;
  sheet_->values_[Worksheet::Key(rect_.r1, rect_.c1)] = {true, number, {}, {}};
  return *this;
}

Range& Range::MergeCells(bool merge) {
  sheet_->touched_ = true;
  if (merge) {
    sheet_->Merge(rect_);
  } else {
    auto& m = sheet_->merges_;
    m.erase(std::remove_if(m.begin(), m.end(), [&](const Rect& a) { return a.Meets(rect_); }),
            m.end());
  }
  return *this;
}

Range& Range::HorizontalAlignment(int code) {
  return Set(Attr::HAlign, rect_, HorizontalCode(code));
}
Range& Range::VerticalAlignment(int code) {
  return Set(Attr::VAlign, rect_, VerticalCode(code));
}
Range& Range::WrapText(bool wrap) {
  return Set(Attr::Wrap, rect_, wrap);
}
Range& Range::FontName(std::string_view name) {
  return Set(Attr::FontName, rect_, 0, std::string(name));
}
Range& Range::FontSize(double points) {
  if (!(points >= 1 && points <= 409)) throw WorkbookError("font size");
  return Set(Attr::FontSize, rect_, points);
}
Range& Range::FontBold(bool bold) {
  return Set(Attr::Bold, rect_, bold);
}
Range& Range::FontItalic(bool italic) {
  return Set(Attr::Italic, rect_, italic);
}

Range& Range::RowHeight(double points) {
  if (!(points >= 0 && points <= 409)) throw WorkbookError("row height");
  sheet_->touched_ = true;
  for (int r = rect_.r1; r <= rect_.r2 && kind_ != Kind::Columns; ++r) {
    sheet_->rowHeights_[r] = points;
  }
  return *this;
}

Range& Range::ColumnWidth(double characters) {
  if (!(characters >= 0 && characters <= 255)) throw WorkbookError("column width");
  sheet_->touched_ = true;
  for (int c = rect_.c1; c <= rect_.c2 && kind_ != Kind::Rows; ++c) {
    sheet_->columnWidths_[c] = characters;
  }
  return *this;
}

Range& Range::BordersLineStyle(int style) {
  int code = LineStyleCode(style);
  for (Attr a : {Attr::LeftStyle, Attr::TopStyle, Attr::BottomStyle, Attr::RightStyle}) {
    Set(a, rect_, code);
  }
  return *this;
}

Range& Range::BordersWeight(int weight) {
  int code = WeightCode(weight);
  for (Attr a : {Attr::LeftWeight, Attr::TopWeight, Attr::BottomWeight, Attr::RightWeight}) {
    Set(a, rect_, code);
  }
  return *this;
}

namespace {

// The cells along one outer edge and the attribute of their side.
std::pair<Rect, int> EdgeOf(const Rect& r, int edge) {
  switch (edge) {
    case xlEdgeLeft:
      return {{r.r1, r.c1, r.r2, r.c1}, 0};
    case xlEdgeTop:
      return {{r.r1, r.c1, r.r1, r.c2}, 1};
    case xlEdgeBottom:
      return {{r.r2, r.c1, r.r2, r.c2}, 2};
    case xlEdgeRight:
      return {{r.r1, r.c2, r.r2, r.c2}, 3};
  }
  throw WorkbookError("border edge " + std::to_string(edge));
}

}  // namespace

Range& Range::BorderLineStyle(int edge, int style) {
  auto [area, side] = EdgeOf(rect_, edge);
  return Set(static_cast<Attr>(static_cast<int>(Attr::LeftStyle) + side), area,
             LineStyleCode(style));
}

Range& Range::BorderWeight(int edge, int weight) {
  auto [area, side] = EdgeOf(rect_, edge);
  return Set(static_cast<Attr>(static_cast<int>(Attr::LeftWeight) + side), area,
             WeightCode(weight));
}

// ---- Worksheet ----

void Worksheet::Name(std::string_view name) {
  touched_ = true;
  name_ = std::string(name);
}

Range Worksheet::Cells(int row, int column) {
  CheckCell(row, column);
  return Range(*this, {row, column, row, column}, Range::Kind::Cells);
}

Range Worksheet::GetRange(std::string_view address) {
  std::string_view text = TrimBlanks(address);
  std::size_t colon = text.find(':');
  Corner a = ParseCorner(text.substr(0, colon), address);
  Corner b = colon == std::string_view::npos ? a : ParseCorner(text.substr(colon + 1), address);
  bool wholeRows = a.column == 0 && b.column == 0 && a.row && b.row;
  bool wholeColumns = a.row == 0 && b.row == 0 && a.column && b.column;
  if (wholeRows) {
    return Range(*this, {std::min(a.row, b.row), 1, std::max(a.row, b.row), kMaxColumns},
                 Range::Kind::Rows);
  }
  if (wholeColumns) {
    return Range(*this, {1, std::min(a.column, b.column), kMaxRows, std::max(a.column, b.column)},
                 Range::Kind::Columns);
  }
  if (!a.row || !a.column || !b.row || !b.column) {
    throw WorkbookError("not a range address: " + std::string(address));
  }
  return Range(*this,
               {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
                std::max(a.column, b.column)},
               Range::Kind::Cells);
}

Range Worksheet::GetRange(const Range& corner1, const Range& corner2) {
  if (corner1.sheet_ != this || corner2.sheet_ != this) {
    throw WorkbookError("corners of another sheet");
  }
  const Rect& a = corner1.rect_;
  const Rect& b = corner2.rect_;
  return Range(
      *this,
      {std::min(a.r1, b.r1), std::min(a.c1, b.c1), std::max(a.r2, b.r2), std::max(a.c2, b.c2)},
      Range::Kind::Cells);
}

Range Worksheet::Rows(int row) {
  CheckCell(row, 1);
  return Range(*this, {row, 1, row, kMaxColumns}, Range::Kind::Rows);
}

Range Worksheet::Columns(int column) {
  CheckCell(1, column);
  return Range(*this, {1, column, kMaxRows, column}, Range::Kind::Columns);
}

void Worksheet::Merge(Rect area) {
  if (area.r1 == area.r2 && area.c1 == area.c2) return;  // one cell merges nothing
  // A merge meeting merged areas takes them in, until it meets none.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = merges_.begin(); it != merges_.end(); ++it) {
      if (!it->Meets(area)) continue;
      area = {std::min(area.r1, it->r1), std::min(area.c1, it->c1), std::max(area.r2, it->r2),
              std::max(area.c2, it->c2)};
      merges_.erase(it);
      grew = true;
      break;
    }
  }
  merges_.push_back(area);
}

namespace {

void Apply(CellStyle& s, Attr attr, double number, const std::string& text) {
  int code = vb::ToIntegerOr<int>(number, 0);
  switch (attr) {
    case Attr::HAlign:
      s.hAlign = code;
      break;
    case Attr::VAlign:
      s.vAlign = code;
      break;
    case Attr::Wrap:
      s.wrap = number != 0;
      break;
    case Attr::FontName:
      s.fontName = text;
      break;
    case Attr::FontSize:
      s.fontSize = number;
      break;
    case Attr::Bold:
      s.bold = number != 0;
      break;
    case Attr::Italic:
      s.italic = number != 0;
      break;
    case Attr::LeftStyle:
    case Attr::TopStyle:
    case Attr::BottomStyle:
    case Attr::RightStyle:
      s.edgeStyle[static_cast<int>(attr) - static_cast<int>(Attr::LeftStyle)] = code;
      break;
    case Attr::LeftWeight:
    case Attr::TopWeight:
    case Attr::BottomWeight:
    case Attr::RightWeight:
      s.edgeWeight[static_cast<int>(attr) - static_cast<int>(Attr::LeftWeight)] = code;
      break;
    case Attr::Count:
      break;
  }
}

bool WholeRow(const Rect& r) {
  return r.c1 == 1 && r.c2 == kMaxColumns;
}
bool WholeColumn(const Rect& r) {
  return r.r1 == 1 && r.r2 == kMaxRows;
}

}  // namespace

ResolvedSheet Worksheet::Resolve() const {
  ResolvedSheet out;
  out.name = name_;
  out.page = page_;
  out.merges = merges_;

  // The cells written one by one: those with a value, those a bounded range
  // set, those of merged areas, and where a formatted row crosses a
  // formatted column.
  std::set<int> rowsSet, columnsSet;
  std::vector<uint64_t> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  auto addArea = [&](const Rect& a) {
    for (int r = a.r1; r <= a.r2; ++r) {
      for (int c = a.c1; c <= a.c2; ++c) keys.push_back(Key(r, c));
    }
  };
  std::vector<Rect> areas = merges_;  // one entry per distinct bounded area
  for (const Setting& s : settings_) {
    if (WholeRow(s.area) && WholeColumn(s.area)) continue;
    if (WholeRow(s.area)) {
      for (int r = s.area.r1; r <= s.area.r2; ++r) rowsSet.insert(r);
    } else if (WholeColumn(s.area)) {
      for (int c = s.area.c1; c <= s.area.c2; ++c) columnsSet.insert(c);
    } else if (std::find(areas.begin(), areas.end(), s.area) == areas.end()) {
      areas.push_back(s.area);
    }
  }
  for (const Rect& a : areas) addArea(a);
  for (int r : rowsSet) {
    for (int c : columnsSet) keys.push_back(Key(r, c));
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  auto covered = [&](int r, int c) {
    for (const Rect& m : merges_) {
      if (m.Contains(r, c)) return !(m.r1 == r && m.c1 == c);
    }
    return false;
  };
  out.cells.reserve(keys.size());
  for (uint64_t key : keys) {
    ResolvedCell cell;
    cell.row = static_cast<int>(key >> 16);
    cell.column = static_cast<int>(key & 0xFFFF);
    for (const Setting& s : settings_) {
      if (s.area.Contains(cell.row, cell.column)) Apply(cell.style, s.attr, s.number, s.text);
    }
    auto v = values_.find(key);
    if (v != values_.end() && !covered(cell.row, cell.column)) {
      cell.isNumber = v->second.isNumber;
      cell.number = v->second.number;
      cell.text = v->second.text;
      cell.hasValue = cell.isNumber || !cell.text.empty();
      cell.style.numberFormat = v->second.format;
    }
    out.cells.push_back(std::move(cell));
  }

  auto lineStyle = [&](bool row, int index) {
    std::optional<CellStyle> style;
    for (const Setting& s : settings_) {
      bool hits = row ? WholeRow(s.area) && s.area.r1 <= index && index <= s.area.r2
                      : WholeColumn(s.area) && s.area.c1 <= index && index <= s.area.c2;
      if (!hits) continue;
      if (!style) style.emplace();
      Apply(*style, s.attr, s.number, s.text);
    }
    return style;
  };
  std::set<int> rowIndexes = rowsSet, columnIndexes = columnsSet;
  for (const auto& [r, h] : rowHeights_) rowIndexes.insert(r);
  for (const auto& [c, w] : columnWidths_) columnIndexes.insert(c);
  for (int r : rowIndexes) {
    ResolvedLine line{r, {}, lineStyle(true, r)};
    if (auto h = rowHeights_.find(r); h != rowHeights_.end()) line.size = h->second;
    out.rows.push_back(std::move(line));
  }
  for (int c : columnIndexes) {
    ResolvedLine line{c, {}, lineStyle(false, c)};
    if (auto w = columnWidths_.find(c); w != columnWidths_.end()) line.size = w->second;
    out.columns.push_back(std::move(line));
  }
  return out;
}

const ResolvedCell* ResolvedSheet::Cell(int row, int column) const {
  auto it = std::lower_bound(cells.begin(), cells.end(), std::make_pair(row, column),
                             [](const ResolvedCell& c, const std::pair<int, int>& k) {
                               return std::make_pair(c.row, c.column) < k;
                             });
  return it != cells.end() && it->row == row && it->column == column ? &*it : nullptr;
}

// ---- Workbook ----

Workbook::Workbook() {
  sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet("Sheet1")));
  created_ = 1;
}

Worksheet& Workbook::Worksheets(int n) {
  if (n < 1 || n > Count()) throw WorkbookError("no worksheet " + std::to_string(n));
  return *sheets_[n - 1];
}

Worksheet& Workbook::SheetsAdd() {
  ++created_;
  auto sheet = std::unique_ptr<Worksheet>(new Worksheet("Sheet" + std::to_string(created_)));
  sheets_.insert(sheets_.begin() + active_, std::move(sheet));
  return *sheets_[active_];
}

std::string ValidSheetName(std::string_view name, int fallbackNumber) {
  std::string s;
  for (char ch : name) {
    if (std::string_view("[]:*?/\\").find(ch) != std::string_view::npos) ch = '_';
    s += ch;
  }
  while (!s.empty() && s.front() == '\'') s.erase(0, 1);
  s = FirstChars(s, 31);
  while (!s.empty() && s.back() == '\'') s.pop_back();
  if (s.empty()) s = "Sheet" + std::to_string(fallbackNumber);
  return s;
}

std::vector<ResolvedSheet> Workbook::Resolve() const {
  std::vector<ResolvedSheet> out;
  std::set<std::string> taken;  // names compare without case, as the spreadsheet does
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    const Worksheet& sheet = *sheets_[i];
    // A file needs a sheet: the first one stands in when no sheet got a call.
    bool untouchedBook =
        std::none_of(sheets_.begin(), sheets_.end(), [](const auto& s) { return s->Touched(); });
    if (!sheet.Touched() && !(untouchedBook && i == 0)) continue;
    ResolvedSheet r = sheet.Resolve();
    std::string base = ValidSheetName(r.name, static_cast<int>(i) + 1);
    std::string name = base;
    for (int n = 2; taken.count(Lower(name)); ++n) {
      std::string suffix = " (" + std::to_string(n) + ")";
      name = FirstChars(base, 31 - CharCount(suffix)) + suffix;
    }
    taken.insert(Lower(name));
    r.name = name;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace xls
