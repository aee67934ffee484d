#include "platform/workbook.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <set>
#include <system_error>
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

struct Address {
  Rect area;
  bool wholeRows = false, wholeColumns = false;
};

Address ParseAddress(std::string_view address) {
  std::string_view text = TrimBlanks(address);
  std::size_t colon = text.find(':');
  Corner a = ParseCorner(text.substr(0, colon), address);
  Corner b = colon == std::string_view::npos ? a : ParseCorner(text.substr(colon + 1), address);
  if (a.column == 0 && b.column == 0 && a.row && b.row)
    return {{std::min(a.row, b.row), 1, std::max(a.row, b.row), kMaxColumns}, true, false};
  if (a.row == 0 && b.row == 0 && a.column && b.column)
    return {{1, std::min(a.column, b.column), kMaxRows, std::max(a.column, b.column)}, false, true};
  if (!a.row || !a.column || !b.row || !b.column) {
    throw WorkbookError("not a range address: " + std::string(address));
  }
  return {{std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
           std::max(a.column, b.column)}};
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

namespace {

TypedEntry ParseTyped(std::string_view typed, bool mayBeGeneral) {
  TypedEntry e;
  if (!typed.empty() && typed.front() == '\'') {
    e.text = typed.substr(1);
    return e;
  }
  e.text = typed;
  std::string_view s = TrimBlanks(typed);
  std::size_t i = 0;
  bool negative = false, plus = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    plus = s[i] == '+';
    ++i;
  }
  // The number as a plain decimal: sign, at most 15 digits, a point, "e±"
  // and three digits.
  char plain[32];
  std::size_t n = 0;
  if (negative) plain[n++] = '-';
  // Integer part, with or without "," groups of three.
  std::size_t intDigits = 0;
  bool grouped = false;
  std::size_t group = 0;
  char firstDigit = 0, lastDigit = 0;
  for (; i < s.size() && (IsDigit(s[i]) || s[i] == ','); ++i) {
    if (s[i] == ',') {
      if (intDigits == 0 || (grouped && group != 3) || (!grouped && group > 3)) return e;
      grouped = true;
      group = 0;
      continue;
    }
    if (intDigits == 15) return e;
    if (intDigits == 0) firstDigit = s[i];
    plain[n++] = lastDigit = s[i];
    ++intDigits;
    ++group;
  }
  if (grouped && group != 3) return e;
  if (intDigits > 1 && firstDigit == '0') return e;  // "0012" is a code, not a number
  if (intDigits == 0) plain[n++] = '0';
  std::size_t fraction = 0;
  bool point = false;
  if (i < s.size() && s[i] == '.') {
    point = true;
    plain[n++] = '.';
    for (++i; i < s.size() && IsDigit(s[i]); ++i) {
      if (intDigits + fraction == 15) return e;
      plain[n++] = lastDigit = s[i];
      ++fraction;
    }
    if (fraction == 0) --n;
  }
  // The exponent form in which number text writes 1E+15 and more
  // ("3.94752943726362E+23", "1E-05"); a code such as "1e5" stays text.
  char exponentSign = 0;  // its '+' or '-' when the text has the form
  if (i + 1 < s.size() && s[i] == 'E' && (s[i + 1] == '+' || s[i + 1] == '-') && !grouped &&
      intDigits == 1 && firstDigit != '0') {
    std::size_t j = i + 2;
    const std::size_t first = j;
    while (j < s.size() && j - first < 4 && IsDigit(s[j])) ++j;
    if (j - first >= 2 && j - first <= 3) {
      exponentSign = s[i + 1];
      plain[n++] = 'e';
      plain[n++] = exponentSign;
      for (std::size_t k = first; k < j; ++k) plain[n++] = s[k];
      i = j;
    }
  }
  if (i != s.size() || intDigits + fraction == 0) return e;

  // Read the same whatever the machine's locale says of the decimal point.
  double number = 0;
  if (std::from_chars(plain, plain + n, number).ec != std::errc()) {
    // Out of range: too large is no number, too small is nought.
    if (exponentSign != '-') return e;
    number = 0;
  }
  e.isNumber = true;
  e.number = number;
  if (e.number == 0) e.number = 0;  // no negative zero
  e.text = {};
  // General shows a short plain number as it was typed; anything else keeps
  // its look through a format of its own.
  bool general = mayBeGeneral && !grouped && !plus && intDigits > 0 && !(point && fraction == 0) &&
                 (fraction == 0 || lastDigit != '0') && s.size() <= 11;
  if (exponentSign) {
    e.format = std::string(intDigits, '0') +
               (fraction > 0 ? "." + std::string(fraction, '0') : "") + "E+00";
  } else if (!general) {
    e.format = grouped ? "#,##0" : (intDigits == 0 ? "#" : "0");
    // A point with no digits after it is quoted: some readers drop a
    // format's trailing point and show "1." as "1".
    if (point) e.format += fraction > 0 ? "." + std::string(fraction, '0') : "\".\"";
  }
  return e;
}

}  // namespace

TypedEntry ParseTypedEntry(std::string_view typed) {
  return ParseTyped(typed, true);
}

TypedEntry ParseTypedFigure(std::string_view typed) {
  return ParseTyped(typed, false);
}

// ---- Range ----

Range& Range::Set(Attr attr, const Rect& area, double number, std::string text) {
  sheet_->touched_ = true;
  sheet_->settings_.push_back({area, attr, number, std::move(text)});
  return *this;
}

Range& Range::Value(std::string_view text) {
  const TypedEntry e = sheet_->figuresAsTyped_ ? ParseTypedFigure(text) : ParseTypedEntry(text);
  sheet_->PutValue(rect_.r1, rect_.c1, e.isNumber, e.number, e.text, e.format);
  return *this;
}

Range& Range::Value(double number) {
  if (!std::isfinite(number)) throw WorkbookError("not a number");
  TypedEntry e;
  char shortest[32];
  // Its shortest text shows every place it has.
  if (sheet_->figuresAsTyped_ && std::snprintf(shortest, sizeof shortest, "%.15g", number) > 0)
    e = ParseTypedFigure(shortest);
  sheet_->PutValue(rect_.r1, rect_.c1, true, number, {}, e.isNumber ? e.format : std::string());
  return *this;
}

Range& Range::MergeCells(bool merge) {
  sheet_->touched_ = true;
  if (merge) {
    sheet_->Merge(rect_);
  } else {
    for (auto it : sheet_->MergesMeeting(rect_)) sheet_->merges_.erase(it);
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

Rect AddressArea(std::string_view address) {
  return ParseAddress(address).area;
}

std::string AbsoluteAddress(const Rect& area) {
  return "$" + ColumnLetters(area.c1) + "$" + std::to_string(area.r1) + ":$" +
         ColumnLetters(area.c2) + "$" + std::to_string(area.r2);
}

Range Worksheet::GetRange(std::string_view address) {
  const Address a = ParseAddress(address);
  return Range(*this, a.area,
               a.wholeRows      ? Range::Kind::Rows
               : a.wholeColumns ? Range::Kind::Columns
                                : Range::Kind::Cells);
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

void Worksheet::Reserve(std::size_t values, std::size_t textBytes) {
  // With room for the title and headings a copy is followed by, which would
  // otherwise double the store at the end.
  constexpr std::size_t kFewValues = 256, kFewBytes = 8192;
  values_.reserve(values_.size() + values + kFewValues);
  texts_.reserve(texts_.size() + textBytes + kFewBytes);
}

void Worksheet::PutValue(int r, int c, bool isNumber, double number, std::string_view text,
                         std::string_view format) {
  touched_ = true;
  uint16_t f = 0;
  if (!format.empty()) {
    auto it = std::find(formats_.begin(), formats_.end(), format);
    f = static_cast<uint16_t>(it - formats_.begin());
    if (it == formats_.end()) {
      if (formats_.size() > 0xFFFF) throw WorkbookError("too many number formats");
      formats_.emplace_back(format);
    }
  }
  const Value v{
      Key(r, c), number,  static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size()),
      f,         isNumber};
  // A cell written again at once takes the new value in place.
  if (!values_.empty() && values_.back().key == v.key &&
      values_.back().text + values_.back().size == texts_.size()) {
    texts_.resize(values_.back().text);
    values_.back() = {v.key, number, static_cast<uint32_t>(texts_.size()), v.size, f, isNumber};
  } else {
    values_.push_back(v);
  }
  texts_.append(text);
}

std::vector<std::multimap<int, Worksheet::Merged>::iterator> Worksheet::MergesMeeting(
    const Rect& area) {
  std::vector<std::multimap<int, Merged>::iterator> meeting;
  // A merge meeting the area starts at most tallestMerge_ − 1 rows above it.
  for (auto it = merges_.lower_bound(area.r1 - tallestMerge_ + 1);
       it != merges_.end() && it->first <= area.r2; ++it)
    if (it->second.area.Meets(area)) meeting.push_back(it);
  return meeting;
}

void Worksheet::Merge(Rect area) {
  if (area.r1 == area.r2 && area.c1 == area.c2) return;  // one cell merges nothing
  // A merge meeting merged areas takes them in, until it meets none.
  for (auto meeting = MergesMeeting(area); !meeting.empty(); meeting = MergesMeeting(area)) {
    for (auto it : meeting) {
      const Rect& m = it->second.area;
      area = {std::min(area.r1, m.r1), std::min(area.c1, m.c1), std::max(area.r2, m.r2),
              std::max(area.c2, m.c2)};
      merges_.erase(it);
    }
  }
  tallestMerge_ = std::max(tallestMerge_, area.r2 - area.r1 + 1);
  merges_.emplace(area.r1, Merged{merged_++, area});
}

std::vector<Rect> Worksheet::MergesInOrder() const {
  std::vector<Merged> all;
  all.reserve(merges_.size());
  for (const auto& [row, m] : merges_) all.push_back(m);
  std::sort(all.begin(), all.end(),
            [](const Merged& a, const Merged& b) { return a.order < b.order; });
  std::vector<Rect> out;
  out.reserve(all.size());
  for (const Merged& m : all) out.push_back(m.area);
  return out;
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

// ---- resolving ----

// The calls of a sheet applied row by row. A row is visited when it holds a
// value, lies in a bounded setting or a merged area, or has settings of its
// own (a whole-row setting or a height); its cells are those the old
// cell-by-cell rule wrote: values, the cells of bounded settings and merged
// areas, and where a formatted row crosses a formatted column. Each cell's
// style is every setting that reaches it applied in call order; cells that
// the same settings reach share one style.
class Worksheet::Walk {
 public:
  explicit Walk(const Worksheet& s) : s_(s) {}

  void Run(SheetSink& sink);
  const CellStyle& Style(int id) const { return styles_[static_cast<size_t>(id)]; }

 private:
  enum class Reach : uint8_t { Bounded, WholeRow, WholeColumn, WholeSheet };
  static Reach ReachOf(const Rect& r) {
    const bool row = WholeRow(r), column = WholeColumn(r);
    return row && column ? Reach::WholeSheet
           : row         ? Reach::WholeRow
           : column      ? Reach::WholeColumn
                         : Reach::Bounded;
  }
  struct Span {  // a bounded setting or a merged area, by its rows
    int r1, r2, c1, c2;
  };
  struct ListHash {
    size_t operator()(const std::vector<uint32_t>& v) const {
      size_t h = v.size();
      for (uint32_t x : v) h = h * 1000003u ^ x;
      return h;
    }
  };

  void Prepare();
  int StyleOf(const std::vector<uint32_t>& applied, uint16_t format);
  std::optional<CellStyle> LineStyle(const std::vector<uint32_t>& applied) const;
  void VisitRow(SheetSink& sink, int r);

  const Worksheet& s_;
  // Values in key order, the last put into a cell only.
  std::vector<uint32_t> values_;
  size_t nextValue_ = 0;
  // Settings that reach cells row by row (bounded, whole rows, the whole
  // sheet) by first row; the active ones by call order.
  std::vector<uint32_t> byRow_;
  size_t nextByRow_ = 0;
  std::vector<uint32_t> active_;
  std::vector<uint32_t> sheetWide_;
  // Whole-column settings per column, in call order; the formatted columns.
  std::map<int, std::vector<uint32_t>> columnSettings_;
  std::vector<int> formattedColumns_;
  // Merged areas by first row; the active ones.
  std::vector<Span> merges_;
  size_t nextMerge_ = 0;
  std::vector<Span> activeMerges_;
  std::map<int, double>::const_iterator nextHeight_;
  // Styles by the list of settings applied and the number format.
  std::unordered_map<std::vector<uint32_t>, int, ListHash> baseStyles_;
  std::map<std::pair<int, uint16_t>, int> styleIds_;
  std::vector<CellStyle> bases_, styles_;
  std::vector<uint32_t> applied_, lastApplied_;
  int lastBase_ = -1;
};

void Worksheet::Walk::Prepare() {
  const auto& v = s_.values_;
  values_.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) values_[i] = static_cast<uint32_t>(i);
  std::stable_sort(values_.begin(), values_.end(),
                   [&](uint32_t a, uint32_t b) { return v[a].key < v[b].key; });
  // The last of each key stays.
  size_t kept = 0;
  for (size_t i = 0; i < values_.size(); ++i) {
    if (i + 1 < values_.size() && v[values_[i]].key == v[values_[i + 1]].key) continue;
    values_[kept++] = values_[i];
  }
  values_.resize(kept);

  const auto& settings = s_.settings_;
  std::set<int> columns;
  for (uint32_t i = 0; i < settings.size(); ++i) {
    const Rect& a = settings[i].area;
    switch (ReachOf(a)) {
      case Reach::WholeSheet:
        sheetWide_.push_back(i);
        break;
      case Reach::WholeColumn:
        for (int c = a.c1; c <= a.c2; ++c) {
          columnSettings_[c].push_back(i);
          columns.insert(c);
        }
        break;
      default:
        byRow_.push_back(i);
        break;
    }
  }
  formattedColumns_.assign(columns.begin(), columns.end());
  std::stable_sort(byRow_.begin(), byRow_.end(), [&](uint32_t a, uint32_t b) {
    return settings[a].area.r1 < settings[b].area.r1;
  });
  for (const auto& [row, m] : s_.merges_)
    merges_.push_back({m.area.r1, m.area.r2, m.area.c1, m.area.c2});
  nextHeight_ = s_.rowHeights_.begin();
}

std::optional<CellStyle> Worksheet::Walk::LineStyle(const std::vector<uint32_t>& applied) const {
  if (applied.empty()) return std::nullopt;
  CellStyle style;
  for (uint32_t i : applied) {
    const Setting& st = s_.settings_[i];
    Apply(style, st.attr, st.number, st.text);
  }
  return style;
}

int Worksheet::Walk::StyleOf(const std::vector<uint32_t>& applied, uint16_t format) {
  int base = lastBase_;
  if (base < 0 || applied != lastApplied_) {
    auto it = baseStyles_.find(applied);
    if (it == baseStyles_.end()) {
      CellStyle style;
      for (uint32_t i : applied) {
        const Setting& st = s_.settings_[i];
        Apply(style, st.attr, st.number, st.text);
      }
      bases_.push_back(std::move(style));
      it = baseStyles_.emplace(applied, static_cast<int>(bases_.size()) - 1).first;
    }
    base = lastBase_ = it->second;
    lastApplied_ = applied;
  }
  auto [id, made] = styleIds_.try_emplace({base, format}, static_cast<int>(styles_.size()));
  if (made) {
    CellStyle style = bases_[static_cast<size_t>(base)];
    style.numberFormat = s_.formats_[format];
    styles_.push_back(std::move(style));
  }
  return id->second;
}

void Worksheet::Walk::VisitRow(SheetSink& sink, int r) {
  const auto& settings = s_.settings_;
  // The settings and merges reaching this row.
  for (; nextByRow_ < byRow_.size() && settings[byRow_[nextByRow_]].area.r1 <= r; ++nextByRow_) {
    const uint32_t i = byRow_[nextByRow_];
    active_.insert(std::upper_bound(active_.begin(), active_.end(), i), i);
  }
  std::erase_if(active_, [&](uint32_t i) { return settings[i].area.r2 < r; });
  for (; nextMerge_ < merges_.size() && merges_[nextMerge_].r1 <= r; ++nextMerge_)
    activeMerges_.push_back(merges_[nextMerge_]);
  std::erase_if(activeMerges_, [&](const Span& m) { return m.r2 < r; });

  // The row's own line: whole-row and whole-sheet settings, and its height.
  bool formattedRow = false;
  std::vector<uint32_t> line;
  for (uint32_t i : active_)
    if (ReachOf(settings[i].area) == Reach::WholeRow) formattedRow = true;
  std::merge(active_.begin(), active_.end(), sheetWide_.begin(), sheetWide_.end(),
             std::back_inserter(line));
  std::erase_if(line, [&](uint32_t i) { return !WholeRow(settings[i].area); });
  const bool height = nextHeight_ != s_.rowHeights_.end() && nextHeight_->first == r;
  if (formattedRow || height) {
    ResolvedLine l{r, {}, LineStyle(line)};
    if (height) l.size = (nextHeight_++)->second;
    sink.Row(l);
  }

  // The row's cells: column spans of bounded settings and merges, the
  // formatted columns on a formatted row, and the values.
  std::vector<std::pair<int, int>> spans;
  for (uint32_t i : active_) {
    const Rect& a = settings[i].area;
    if (ReachOf(a) == Reach::Bounded) spans.push_back({a.c1, a.c2});
  }
  for (const Span& m : activeMerges_) spans.push_back({m.c1, m.c2});
  if (formattedRow)
    for (int c : formattedColumns_) spans.push_back({c, c});
  const auto& v = s_.values_;
  const size_t firstValue = nextValue_;
  while (nextValue_ < values_.size() && static_cast<int>(v[values_[nextValue_]].key >> 16) == r) {
    const int c = static_cast<int>(v[values_[nextValue_]].key & 0xFFFF);
    spans.push_back({c, c});
    ++nextValue_;
  }
  std::sort(spans.begin(), spans.end());
  size_t value = firstValue;
  int done = 0;  // the columns before this one are written
  for (const auto& [from, to] : spans) {
    for (int c = std::max(from, done + 1); c <= to; ++c) {
      applied_.clear();
      const std::vector<uint32_t>* byColumn = nullptr;
      if (auto it = columnSettings_.find(c); it != columnSettings_.end()) byColumn = &it->second;
      auto a = active_.begin();
      auto b = sheetWide_.begin();
      auto k = byColumn ? byColumn->begin() : std::vector<uint32_t>::const_iterator();
      const auto kEnd = byColumn ? byColumn->end() : k;
      // The three lists merged in call order; row-wise settings only where
      // they reach this column.
      for (;;) {
        uint32_t best = UINT32_MAX;
        while (a != active_.end() && !settings[*a].area.Contains(r, c)) ++a;
        if (a != active_.end()) best = std::min(best, *a);
        if (b != sheetWide_.end()) best = std::min(best, *b);
        if (k != kEnd) best = std::min(best, *k);
        if (best == UINT32_MAX) break;
        applied_.push_back(best);
        if (a != active_.end() && *a == best) ++a;
        if (b != sheetWide_.end() && *b == best) ++b;
        if (k != kEnd && *k == best) ++k;
      }
      StreamCell cell;
      cell.row = r;
      cell.column = c;
      uint16_t format = 0;
      while (value < nextValue_ && static_cast<int>(v[values_[value]].key & 0xFFFF) < c) ++value;
      const bool covered = std::any_of(
          activeMerges_.begin(), activeMerges_.end(),
          [&](const Span& m) { return c >= m.c1 && c <= m.c2 && !(m.r1 == r && m.c1 == c); });
      if (value < nextValue_ && static_cast<int>(v[values_[value]].key & 0xFFFF) == c && !covered) {
        const Value& x = v[values_[value]];
        cell.isNumber = x.isNumber;
        cell.number = x.number;
        cell.text = std::string_view(s_.texts_).substr(x.text, x.size);
        cell.hasValue = cell.isNumber || !cell.text.empty();
        format = x.format;
      }
      cell.style = StyleOf(applied_, format);
      sink.Cell(cell, Style(cell.style));
    }
    done = std::max(done, to);
  }
}

void Worksheet::Walk::Run(SheetSink& sink) {
  Prepare();
  for (const Rect& m : s_.MergesInOrder()) sink.Merge(m);
  const auto& settings = s_.settings_;
  // Columns with settings of their own or a width.
  std::set<int> lines(formattedColumns_.begin(), formattedColumns_.end());
  for (const auto& [c, w] : s_.columnWidths_) lines.insert(c);
  for (int c : lines) {
    std::vector<uint32_t> applied;
    auto byColumn = columnSettings_.find(c);
    if (byColumn != columnSettings_.end()) applied = byColumn->second;
    applied.insert(applied.end(), sheetWide_.begin(), sheetWide_.end());
    std::sort(applied.begin(), applied.end());
    ResolvedLine l{c, {}, LineStyle(applied)};
    if (auto w = s_.columnWidths_.find(c); w != s_.columnWidths_.end()) l.size = w->second;
    sink.Column(l);
  }
  // Rows in order: while a bounded setting, a whole-row setting or a merge
  // reaches on, every row; otherwise the next that starts something.
  const auto& v = s_.values_;
  for (int r = 0;;) {
    int next = INT32_MAX;
    bool reaching = std::any_of(active_.begin(), active_.end(),
                                [&](uint32_t i) { return settings[i].area.r2 > r; }) ||
                    std::any_of(activeMerges_.begin(), activeMerges_.end(),
                                [&](const Span& m) { return m.r2 > r; });
    if (reaching) next = r + 1;
    if (nextValue_ < values_.size())
      next = std::min(next, static_cast<int>(v[values_[nextValue_]].key >> 16));
    if (nextByRow_ < byRow_.size())
      next = std::min(next, std::max(r + 1, settings[byRow_[nextByRow_]].area.r1));
    if (nextMerge_ < merges_.size()) next = std::min(next, std::max(r + 1, merges_[nextMerge_].r1));
    if (nextHeight_ != s_.rowHeights_.end()) next = std::min(next, nextHeight_->first);
    if (next == INT32_MAX || next > kMaxRows) break;
    VisitRow(sink, next);
    r = next;
  }
}

void Worksheet::Stream(SheetSink& sink) const {
  Walk(*this).Run(sink);
}

std::optional<Rect> Worksheet::PrintedArea() const {
  std::optional<Rect> area;
  auto take = [&](const Rect& r) {
    if (!area) {
      area = r;
      return;
    }
    area = Rect{std::min(area->r1, r.r1), std::min(area->c1, r.c1), std::max(area->r2, r.r2),
                std::max(area->c2, r.c2)};
  };
  for (const Value& v : values_) {
    const int r = static_cast<int>(v.key >> 16), c = static_cast<int>(v.key & 0xFFFF);
    take({r, c, r, c});
  }
  for (const Setting& st : settings_) {
    const bool line = st.attr >= Attr::LeftStyle && st.attr <= Attr::RightStyle && st.number != 0;
    // Lines on whole rows or columns reach no end of their own.
    if (line && st.area.c2 < kMaxColumns && st.area.r2 < kMaxRows) take(st.area);
  }
  return area;
}

ResolvedSheet Worksheet::Resolve() const {
  class Collect : public SheetSink {
   public:
    explicit Collect(ResolvedSheet& out) : out_(out) {}
    void Merge(const Rect& area) override { out_.merges.push_back(area); }
    void Column(const ResolvedLine& line) override { out_.columns.push_back(line); }
    void Row(const ResolvedLine& line) override { out_.rows.push_back(line); }
    void Cell(const StreamCell& c, const CellStyle& style) override {
      out_.cells.push_back(
          {c.row, c.column, c.hasValue, c.isNumber, c.number, std::string(c.text), style});
    }

   private:
    ResolvedSheet& out_;
  };
  ResolvedSheet out;
  out.name = name_;
  out.page = page_;
  Collect collect(out);
  Stream(collect);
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

void Workbook::FiguresAsTyped() {
  figuresAsTyped_ = true;
  for (auto& s : sheets_) s->figuresAsTyped_ = true;
}

Worksheet& Workbook::SheetsAdd() {
  ++created_;
  auto sheet = std::unique_ptr<Worksheet>(new Worksheet("Sheet" + std::to_string(created_)));
  sheet->figuresAsTyped_ = figuresAsTyped_;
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

std::vector<std::pair<std::string, const Worksheet*>> Workbook::SheetsToWrite() const {
  std::vector<std::pair<std::string, const Worksheet*>> out;
  std::set<std::string> taken;  // names compare without case, as the spreadsheet does
  // A file needs a sheet: the first one stands in when no sheet got a call.
  const bool untouchedBook =
      std::none_of(sheets_.begin(), sheets_.end(), [](const auto& s) { return s->Touched(); });
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    const Worksheet& sheet = *sheets_[i];
    if (!sheet.Touched() && !(untouchedBook && i == 0)) continue;
    std::string base = ValidSheetName(sheet.Name(), static_cast<int>(i) + 1);
    std::string name = base;
    for (int n = 2; taken.count(Lower(name)); ++n) {
      std::string suffix = " (" + std::to_string(n) + ")";
      name = FirstChars(base, 31 - CharCount(suffix)) + suffix;
    }
    taken.insert(Lower(name));
    out.emplace_back(std::move(name), &sheet);
  }
  return out;
}

std::vector<ResolvedSheet> Workbook::Resolve() const {
  std::vector<ResolvedSheet> out;
  for (const auto& [name, sheet] : SheetsToWrite()) {
    out.push_back(sheet->Resolve());
    out.back().name = name;
  }
  return out;
}

}  // namespace xls
