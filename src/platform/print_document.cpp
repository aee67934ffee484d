#include "platform/print_document.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/print_rtf.h"
#include "platform/vb.h"

namespace print {

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kLineFactor = 1.2;  // a text line is 1.2 x its largest size
constexpr double kLeastPoints = 4;   // no text is fitted smaller
constexpr double kRowFactor = 1.5;   // a row without a height: 1.5 x its largest size

void Require(bool ok, const char* what) {
  if (!ok) throw PrintError(what);
}

int CheckedCount(int n) {
  Require(n >= 0 && n <= 100000, "table count out of range");
  return n;
}

}  // namespace

Align AlignFromCode(int code) {
  switch (code) {
    case 6:
      return Align::Left;
    case 7:
      return Align::Centre;
    case 8:
      return Align::Right;
    default:
      throw PrintError("alignment code out of range");
  }
}

double TextLine::LargestSize() const {
  double s = 0;
  for (const auto* part : {&left, &centre, &right})
    for (const Run& r : *part) s = std::max(s, r.font.size);
  return s > 0 ? s : emptySize;
}

PrintDocument::PrintDocument() = default;

void PrintDocument::Clear() {
  blocks_.clear();
  pending_.reset();
  table_.reset();
  inDoc_ = false;
  inTable_ = false;
}

void PrintDocument::StartDoc() {
  Clear();
  inDoc_ = true;
}

void PrintDocument::EndDoc() {
  Require(inDoc_, "no document started");
  if (inTable_) EndTable();
  if (pending_) EndLine();
  inDoc_ = false;
  if (!exportFile_.empty()) exportResult_ = WriteRtfFile(*this, exportFile_);
}

bool PrintDocument::Empty() const {
  return blocks_.empty() && !pending_;
}

void PrintDocument::SetFontSize(double points) {
  Require(points > 0 && points < 2000, "font size out of range");
  style.font.size = points;
}

TextLine& PrintDocument::Pending() {
  if (!pending_) pending_.emplace();
  return *pending_;
}

void PrintDocument::EndLine() {
  TextLine& line = Pending();
  line.emptySize = style.font.size;
  blocks_.push_back(Block{std::move(line), std::nullopt});
  pending_.reset();
}

void PrintDocument::Write(const std::string& text) {
  Require(inDoc_, "no document started");
  Require(!inTable_, "text inside a table");
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    std::string piece =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.empty()) {
      TextLine& line = Pending();
      auto& part = style.align == Align::Left     ? line.left
                   : style.align == Align::Centre ? line.centre
                                                  : line.right;
      part.push_back(Run{std::move(piece), style.font});
    }
    if (end == std::string::npos) break;
    // CR LF, a lone LF or a lone CR each end one line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    EndLine();
  }
}

// ---- tables ----

void PrintDocument::StartTable() {
  Require(inDoc_, "no document started");
  if (inTable_) EndTable();
  if (pending_) EndLine();
  table_.emplace();
  table_->font = style.font;
  inTable_ = true;
}

void PrintDocument::EndTable() {
  Require(inTable_, "no table open");
  table_->border = tableBorder;
  blocks_.push_back(Block{std::nullopt, std::move(*table_)});
  table_.reset();
  inTable_ = false;
}

Table& PrintDocument::Open() {
  Require(inTable_, "no table open");
  return *table_;
}

const Table& PrintDocument::Open() const {
  Require(inTable_, "no table open");
  return *table_;
}

void PrintDocument::SetTableRows(int n) {
  Table& t = Open();
  t.rows = CheckedCount(n);
  if (static_cast<int>(t.rowHeight.size()) < n) {
    t.cells.resize(static_cast<size_t>(n) * t.colWidth.size());
    t.rowHeight.resize(n);
    t.noRowBorder.resize(n, false);
  }
}

void PrintDocument::SetTableCols(int n) {
  Table& t = Open();
  t.cols = CheckedCount(n);
  const size_t was = t.colWidth.size(), now = static_cast<size_t>(n);
  if (was < now) {
    std::vector<TableCell> wider(t.rowHeight.size() * now);
    for (size_t row = 0; row < t.rowHeight.size(); ++row)
      std::move(t.cells.begin() + static_cast<std::ptrdiff_t>(row * was),
                t.cells.begin() + static_cast<std::ptrdiff_t>((row + 1) * was),
                wider.begin() + static_cast<std::ptrdiff_t>(row * now));
    t.cells = std::move(wider);
    t.colWidth.resize(now);
    t.colAlign.resize(now);
  }
}

int PrintDocument::TableRows() const {
  return Open().rows;
}
int PrintDocument::TableCols() const {
  return Open().cols;
}

PrintDocument::Span PrintDocument::Resolve(const CellRange& r, bool needRows, bool needCols) const {
  const Table& t = Open();
  Span s{r.row1, r.row2, r.col1, r.col2};
  if (s.r1 > s.r2) std::swap(s.r1, s.r2);
  if (s.c1 > s.c2) std::swap(s.c1, s.c2);
  if (r.row1 == 0 && r.row2 == 0) s = {1, t.rows, s.c1, s.c2};
  if (r.col1 == 0 && r.col2 == 0) s = {s.r1, s.r2, 1, t.cols};
  if (needRows) Require(s.r1 >= 1 && s.r2 <= t.rows, "row outside the table");
  if (needCols) Require(s.c1 >= 1 && s.c2 <= t.cols, "column outside the table");
  return s;
}

template <class F>
void PrintDocument::ForCells(const CellRange& r, F&& f) {
  Span s = Resolve(r, true, true);
  Table& t = *table_;
  for (int row = s.r1; row <= s.r2; ++row)
    for (int col = s.c1; col <= s.c2; ++col) f(t.Cell(row - 1, col - 1));
}

void PrintDocument::SetRowHeight(CellRange r, double twips) {
  Require(twips >= 0, "row height below 0");
  Span s = Resolve(r, true, false);
  for (int row = s.r1; row <= s.r2; ++row) table_->rowHeight[row - 1] = twips;
}

void PrintDocument::SetColWidth(CellRange r, double twips) {
  Require(twips >= 0, "column width below 0");
  Span s = Resolve(r, false, true);
  for (int col = s.c1; col <= s.c2; ++col) table_->colWidth[col - 1] = twips;
}

void PrintDocument::SetColAlign(CellRange r, int code) {
  Align a = AlignFromCode(code);
  Span s = Resolve(r, false, true);
  for (int col = s.c1; col <= s.c2; ++col) table_->colAlign[col - 1] = a;
}

void PrintDocument::SetRowBorder(CellRange r, int value) {
  Span s = Resolve(r, true, false);
  for (int row = s.r1; row <= s.r2; ++row) table_->noRowBorder[row - 1] = value == 0;
}

void PrintDocument::SetCellText(CellRange r, std::string_view text) {
  ForCells(r, [&](TableCell& c) { c.text.assign(text); });
}

void PrintDocument::SetCellText(CellRange r, double number) {
  SetCellText(r, vb::CStr(number));
}

std::string_view PrintDocument::CellText(int row, int col) const {
  Span s = Resolve(CellRange::Cell(row, col), true, true);
  return table_->Cell(s.r1 - 1, s.c1 - 1).text;
}

void PrintDocument::SetCellAlign(CellRange r, int code) {
  Align a = AlignFromCode(code);
  ForCells(r, [&](TableCell& c) { c.align = a; });
}

void PrintDocument::SetColSpan(CellRange r, int n) {
  Require(n >= 1, "span below 1");
  ForCells(r, [&](TableCell& c) { c.colSpan = n; });
}

void PrintDocument::SetRowSpan(CellRange r, int n) {
  Require(n >= 1, "span below 1");
  ForCells(r, [&](TableCell& c) { c.rowSpan = n; });
}

void PrintDocument::SetCellBackColour(CellRange r, int32_t bgr) {
  ForCells(r, [&](TableCell& c) { c.backColour = bgr & 0xFFFFFF; });
}

void PrintDocument::SetCellFontName(CellRange r, const std::string& name) {
  ForCells(r, [&](TableCell& c) { c.fontName = name; });
}

void PrintDocument::SetCellFontSize(CellRange r, double points) {
  Require(points > 0 && points < 2000, "font size out of range");
  ForCells(r, [&](TableCell& c) { c.fontSize = points; });
}

void PrintDocument::SetCellFontBold(CellRange r, bool on) {
  ForCells(r, [&](TableCell& c) { c.bold = on; });
}

void PrintDocument::SetCellFontItalic(CellRange r, bool on) {
  ForCells(r, [&](TableCell& c) { c.italic = on; });
}

// ---- text in cells ----

namespace {

double CharWidth(char32_t c, double points) {
  return (c < 0x80 ? 0.5 : 1.0) * points * kTwipsPerPoint;
}

constexpr std::array<bool, 128> AsciiSet(std::string_view marks) {
  std::array<bool, 128> in{};
  for (char m : marks) in[static_cast<unsigned char>(m)] = true;
  return in;
}

// Marks a line does not start with, and marks it does not end with; the
// ASCII ones looked up at once, as a long text is mostly digits and signs.
bool Closing(char32_t c) {
  static constexpr std::array<bool, 128> kAscii = AsciiSet("%)]},.;:?!");
  if (c < 0x80) return kAscii[c];
  return std::u32string_view(U"，。、；：？！）》」』】〕’”").find(c) != std::u32string_view::npos;
}
bool Opening(char32_t c) {
  static constexpr std::array<bool, 128> kAscii = AsciiSet("([{");
  if (c < 0x80) return kAscii[c];
  return std::u32string_view(U"（《「『【〔‘“").find(c) != std::u32string_view::npos;
}

// A line may end before p[i]: after a blank, beside an ideograph, and after
// an operator between terms ("17003+13002", "1.2*0.02"), never inside a
// number or a word.
bool BreakBefore(std::u32string_view p, size_t i) {
  const char32_t prev = p[i - 1], c = p[i];
  if (c == U' ') return false;
  if (prev == U' ') return true;
  if (Closing(c) || Opening(prev)) return false;
  if (prev == U'+' || prev == U'*' || prev == U'/' || prev == U',' || prev == U';') return true;
  return prev >= 0x80 || c >= 0x80;
}

struct Wrapped {
  std::vector<std::string> lines;
  bool brokeWord = false;  // a word was wider than the room and was cut
  double widest = 0;
};

// Where a line may end before each character of a paragraph, worked out
// once for the several widths it is tried at.
std::vector<char> BreakPoints(std::u32string_view p) {
  std::vector<char> b(p.size(), 0);
  for (size_t i = 1; i < p.size(); ++i) b[i] = BreakBefore(p, i);
  return b;
}

// Breaks `p` greedily into lines no wider than `width`, handing each line's
// span to `emit`, which may stop the breaking by answering false.
template <class Emit>
void BreakLines(std::u32string_view p, const std::vector<char>& breaks, double width, double points,
                bool& brokeWord, Emit emit) {
  size_t start = 0, breakAt = std::u32string_view::npos;
  double used = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (i > start && breaks[i]) breakAt = i;
    const double w = CharWidth(p[i], points);
    if (used + w > width + 0.01 && i > start && p[i] != U' ') {
      const bool word = breakAt == std::u32string_view::npos;
      const size_t cut = word ? i : breakAt;
      if (word) brokeWord = true;
      if (!emit(start, cut)) return;
      start = cut;
      while (start < i && p[start] == U' ') ++start;
      used = 0;
      for (size_t k = start; k < i; ++k) used += CharWidth(p[k], points);
      breakAt = std::u32string_view::npos;
      for (size_t k = start + 1; k <= i; ++k)
        if (breaks[k]) breakAt = k;
    }
    used += w;
  }
  emit(start, p.size());
}

void WrapParagraph(std::u32string_view p, const std::vector<char>& breaks, double width,
                   double points, Wrapped& out) {
  BreakLines(p, breaks, width, points, out.brokeWord, [&](size_t from, size_t to) {
    while (to > from && p[to - 1] == U' ') --to;
    double w = 0;
    for (size_t k = from; k < to; ++k) w += CharWidth(p[k], points);
    out.widest = std::max(out.widest, w);
    out.lines.push_back(vb::FromChars(p.substr(from, to - from)));
    return true;
  });
}

// Whether `p` at `width` takes no more than `most` lines, cutting a word
// only when `cutsWord`, and cutting one then: counted, not written out.
bool WrapsAsFew(std::u32string_view p, const std::vector<char>& breaks, double width, double points,
                size_t most, bool cutsWord) {
  size_t count = 0;
  bool broke = false;
  BreakLines(p, breaks, width, points, broke, [&](size_t, size_t) {
    ++count;
    return count <= most && (cutsWord || !broke);
  });
  return count <= most && broke == cutsWord;
}

// A paragraph broken into as few lines as `width` allows; where that leaves
// a short last line, as even as they can be: a heading reads "土地平 /
// 整工程", not "土地平整工 / 程", and still "预算单价 / (元)".
void WrapEvenly(std::u32string_view p, double width, double points, Wrapped& out) {
  const std::vector<char> breaks = BreakPoints(p);
  Wrapped greedy;
  WrapParagraph(p, breaks, width, points, greedy);
  if (greedy.lines.size() > 1 && TextWidth(greedy.lines.back(), points) < greedy.widest / 2) {
    double lo = 0, hi = width;
    for (int step = 0; step < 16 && hi - lo > 1; ++step) {
      const double mid = (lo + hi) / 2;
      if (WrapsAsFew(p, breaks, mid, points, greedy.lines.size(), greedy.brokeWord))
        hi = mid;
      else
        lo = mid;
    }
    if (hi < width) {
      greedy = {};
      WrapParagraph(p, breaks, hi, points, greedy);
    }
  }
  out.brokeWord = out.brokeWord || greedy.brokeWord;
  out.widest = std::max(out.widest, greedy.widest);
  for (std::string& l : greedy.lines) out.lines.push_back(std::move(l));
}

Wrapped Wrap(std::u32string_view all, double width, double points) {
  Wrapped out;
  size_t start = 0;
  for (;;) {
    const size_t end = all.find_first_of(U"\r\n", start);
    const size_t stop = end == std::u32string::npos ? all.size() : end;
    WrapEvenly(all.substr(start, stop - start), width, points, out);
    if (end == std::u32string::npos) break;
    start = end + ((all[end] == U'\r' && end + 1 < all.size() && all[end + 1] == U'\n') ? 2 : 1);
  }
  return out;
}

Wrapped Wrap(std::string_view text, double width, double points) {
  return Wrap(vb::ToChars(text), width, points);
}

}  // namespace

double TextWidth(std::string_view text, double points) {
  double w = 0;
  for (char32_t c : vb::ToChars(text)) w += CharWidth(c, points);
  return w;
}

std::vector<std::string> WrapText(std::string_view text, double width, double points) {
  return Wrap(text, width, points).lines;
}

// ---- laid-out pages ----

CellLines::CellLines(std::vector<std::string> lines) {
  if (lines.empty()) return;
  count_ = lines.size();
  first_ = std::move(lines.front());
  if (count_ > 1)
    rest_.assign(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
}

void CellLines::push_back(std::string line) {
  if (count_ == 0)
    first_ = std::move(line);
  else
    rest_.push_back(std::move(line));
  ++count_;
}

// ---- layout ----

double PrintDocument::PageWidth() const {
  double w = paper == Paper::A4 ? kA4Width : kA3Width;
  double h = paper == Paper::A4 ? kA4Height : kA3Height;
  return orientation == Orientation::Portrait ? w : h;
}

double PrintDocument::PageHeight() const {
  double w = paper == Paper::A4 ? kA4Width : kA3Width;
  double h = paper == Paper::A4 ? kA4Height : kA3Height;
  return orientation == Orientation::Portrait ? h : w;
}

namespace {

struct Lines {
  bool outerTop, outerBottom, outerSides, innerRows, innerCols;
};

Lines LinesOf(BorderStyle s) {
  switch (s) {
    case BorderStyle::None:
      return {false, false, false, false, false};
    case BorderStyle::RowBottoms:
      return {false, true, false, true, false};
    case BorderStyle::RowTops:
      return {true, false, false, true, false};
    case BorderStyle::Rows:
      return {true, true, false, true, false};
    case BorderStyle::Frame:
      return {true, true, true, false, false};
    case BorderStyle::Columns:
      return {false, false, false, false, true};
    case BorderStyle::NoOuterSides:
      return {true, true, false, true, true};
    case BorderStyle::All:
      return {true, true, true, true, true};
    case BorderStyle::FrameRows:
      return {true, true, true, true, false};
    case BorderStyle::FrameColumns:
      return {true, true, true, false, true};
  }
  return {true, true, true, true, true};
}

class Pager {
 public:
  // New pages take the buffers of `spare`'s pages, in order: a buffer that
  // stays put stays in the cache from one sheet to the next.
  Pager(PrintDocument& doc, std::vector<Page>& pages, std::vector<Page>& spare)
      : pages_(pages), spare_(spare) {
    width_ = doc.PageWidth();
    height_ = doc.PageHeight();
    left_ = doc.margins.left;
    right_ = width_ - doc.margins.right;
    top_ = doc.margins.top;
    bottom_ = height_ - doc.margins.bottom;
    NewPage();
  }

  void NewPage() {
    if (reused_ < spare_.size()) {
      Page& p = pages_.emplace_back(std::move(spare_[reused_++]));
      p.width = width_;
      p.height = height_;
      p.lines.clear();
      p.cells.clear();
      p.rows.clear();
    } else {
      pages_.push_back(Page{width_, height_, {}, {}, {}});
    }
    y_ = top_;
  }
  // Starts a new page when `h` does not fit below and the page has content.
  void Fit(double h) {
    const Page& p = pages_.back();
    if (y_ + h > bottom_ + 0.01 && (!p.lines.empty() || !p.cells.empty())) NewPage();
  }

  void Line(const TextLine& line) {
    double h = kLineFactor * line.LargestSize() * kTwipsPerPoint;
    Fit(h);
    PlacedLine placed{y_, h, {}};
    auto add = [&](Align a, double x, const std::vector<Run>& runs) {
      if (runs.empty()) return;
      PlacedPart part{a, x, {}};
      for (const Run& r : runs) part.runs.push_back(PlacedRun{r.text, r.font});
      placed.parts.push_back(std::move(part));
    };
    add(Align::Left, left_, line.left);
    add(Align::Centre, (left_ + right_) / 2, line.centre);
    add(Align::Right, right_, line.right);
    pages_.back().lines.push_back(std::move(placed));
    y_ += h;
  }

  void PlaceTable(const Table& t);
  int tables = 0;

 private:
  std::vector<Page>& pages_;
  std::vector<Page>& spare_;
  size_t reused_ = 0;
  double width_, height_, left_, right_, top_, bottom_, y_ = 0;
};

// A cell's text as drawn: the size it is fitted at and its lines.
struct CellFit {
  double size = 0;
  CellLines lines;
  double need = 0;  // twips the lines take down the cell
};

// Fits `text` into a cell of w x h twips drawn at `points`: at its size when
// it fits, else at the largest size down to kSmallestFit of it that holds it
// without cutting a word; else, taller than the cell, at the largest size
// down to that which cuts no word; a word (a number above all) wider than
// the cell even then is drawn smaller still rather than cut, down to
// kLeastPoints.
// The fit of a text that stands on one line at its own size, as the wrap
// below would find it, without its copies: most cells of a table hold a
// number or a short name. None for a text of several lines, one the room
// would break, or a damaged one (drawn with its bytes replaced).
std::optional<CellFit> OneLineFit(std::string_view text, double room, double h, double points) {
  const double narrow = CharWidth(U'0', points), wide = CharWidth(U'\x4E00', points);
  double used = 0;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\r' || c == '\n') return std::nullopt;
    const size_t len = vb::CharBytes(text, i);
    if (len == 1 && static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    const double cw = len == 1 ? narrow : wide;
    if (used + cw > room + 0.01 && i > 0 && c != ' ') return std::nullopt;
    used += cw;
    i += len;
  }
  const double need = kCellLinePitch * points * kTwipsPerPoint;
  if (need > h + 0.01) return std::nullopt;
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  CellFit fit{points, {}, need};
  fit.lines.push_back(std::string(text.substr(0, end)));
  return fit;
}

CellFit FitText(const std::string& text, double w, double h, double points) {
  const double room = w - 2 * kCellMargin;
  if (text.empty() || room < CharWidth(U'0', std::min(points, kLeastPoints)))
    return {points, {}, 0};
  if (points > 0)
    if (std::optional<CellFit> line = OneLineFit(text, room, h, points)) return std::move(*line);
  const std::u32string all = vb::ToChars(text);
  auto fit = [&](double size) {
    Wrapped wr = Wrap(all, room, size);
    const double need =
        static_cast<double>(wr.lines.size()) * kCellLinePitch * size * kTwipsPerPoint;
    return std::pair{CellFit{size, std::move(wr.lines), need}, wr.brokeWord};
  };
  const double smallest = points * kSmallestFit;
  // Each paragraph's width in ems, spaces left out: no line of a wrap holds
  // more than the room, so at a size they give the fewest lines it can take.
  // A long text far taller than its cell is then wrapped once, not at every
  // smaller size too.
  std::vector<double> paragraphs{0};
  for (size_t i = 0; i < all.size(); ++i) {
    const char32_t c = all[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n') ++i;
      paragraphs.push_back(0);
    } else if (c != U' ') {
      paragraphs.back() += c < 0x80 ? 0.5 : 1.0;
    }
  }
  auto cannotFit = [&](double size) {
    const double em = size * kTwipsPerPoint;
    if (em > room + 0.01) return false;  // a character alone may overflow a line
    double lines = 0;
    for (double ems : paragraphs) lines += std::max(1.0, std::floor(ems * em / (room + 0.01)));
    return lines * kCellLinePitch * size * kTwipsPerPoint > h + 0.01;
  };
  std::optional<CellFit> whole;  // at the largest size that cuts no word
  double s = points;
  for (; s >= smallest - 1e-9; s -= 0.5) {
    if (whole && cannotFit(s)) continue;
    auto [f, broke] = fit(s);
    if (!broke && f.need <= h + 0.01) return f;
    if (!whole && !broke) whole = std::move(f);
  }
  for (; !whole && s >= kLeastPoints - 1e-9; s -= 0.5) {
    auto [f, broke] = fit(s);
    if (!broke) whole = std::move(f);
  }
  return whole ? std::move(*whole) : fit(std::max(kLeastPoints, s + 0.5)).first;
}

// A long text that a document repeats on each of its pages (an item's quota
// list on every sub-page) is fitted once: its fit is kept for the next page
// that asks for the same text in the same cell.
CellFit KeptFit(const std::string& text, double w, double h, double points) {
  constexpr size_t kLongText = 4096;
  if (text.size() < kLongText) return FitText(text, w, h, points);
  struct Kept {
    std::string text;
    double w, h, points;
    CellFit fit;
  };
  thread_local std::vector<Kept> kept;
  for (const Kept& k : kept)
    if (k.w == w && k.h == h && k.points == points && k.text == text) return k.fit;
  CellFit fit = FitText(text, w, h, points);
  if (kept.size() >= 4) kept.erase(kept.begin());
  kept.push_back({text, w, h, points, std::move(fit)});
  return kept.back().fit;
}

double CellFontSize(const Table& t, const TableCell& c) {
  return c.fontSize ? *c.fontSize : t.font.size;
}

FontStyle CellFont(const Table& t, const TableCell& c) {
  FontStyle f = t.font;
  f.underline = false;
  if (c.fontName) f.name = *c.fontName;
  f.size = CellFontSize(t, c);
  if (c.bold) f.bold = *c.bold;
  if (c.italic) f.italic = *c.italic;
  return f;
}

void Pager::PlaceTable(const Table& t) {
  const int R = t.rows, C = t.cols;
  if (R == 0 || C == 0) {
    ++tables;
    return;
  }
  // Column widths: unset columns share what the set ones leave of the line.
  std::vector<double> w(C);
  double setSum = 0;
  int unset = 0;
  for (int c = 0; c < C; ++c) {
    if (t.colWidth[c])
      setSum += *t.colWidth[c];
    else
      ++unset;
  }
  double share = unset ? std::max(0.0, (right_ - left_ - setSum) / unset) : 0;
  for (int c = 0; c < C; ++c) w[c] = t.colWidth[c] ? *t.colWidth[c] : share;
  double total = 0;
  for (double v : w) total += v;
  // Tables are centred between the margins; a wider one starts at the left.
  std::vector<double> x(C + 1);
  x[0] = left_ + std::max(0.0, (right_ - left_ - total) / 2);
  for (int c = 0; c < C; ++c) x[c + 1] = x[c] + w[c];

  // Merges: the first cell of a span covers the others.
  std::vector<int> owners(static_cast<size_t>(R) * C, -1);
  auto owner = [&](int r, int c) -> int& { return owners[static_cast<size_t>(r) * C + c]; };
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) {
      if (owner(r, c) >= 0) continue;
      const TableCell& cell = t.Cell(r, c);
      int r2 = std::min(R, r + cell.rowSpan), c2 = std::min(C, c + cell.colSpan);
      for (int rr = r; rr < r2; ++rr)
        for (int cc = c; cc < c2; ++cc)
          if (owner(rr, cc) < 0) owner(rr, cc) = r * C + c;
    }

  std::vector<double> h(R);
  for (int r = 0; r < R; ++r) {
    if (t.rowHeight[r]) {
      h[r] = *t.rowHeight[r];
      continue;
    }
    double largest = 0;
    for (int c = 0; c < C; ++c) largest = std::max(largest, CellFontSize(t, t.Cell(r, c)));
    h[r] = kRowFactor * largest * kTwipsPerPoint;
  }

  // The last row and column a cell's merge covers.
  auto extent = [&](int r, int c) {
    int r2 = r, c2 = c;
    while (r2 + 1 < R && owner(r2 + 1, c) == r * C + c) ++r2;
    while (c2 + 1 < C && owner(r, c2 + 1) == r * C + c) ++c2;
    return std::pair{r2, c2};
  };
  // Texts are fitted to their cells; a text that needs more room than its
  // cell has grows the cell's last row. Single rows first, so that a merge
  // down several rows sees what they grew.
  std::vector<CellFit> fits(static_cast<size_t>(R) * C);
  struct Filled {
    int r, c, r2, c2;
  };
  std::vector<Filled> filled;
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c)
      if (owner(r, c) == r * C + c && !t.Cell(r, c).text.empty()) {
        const auto [r2, c2] = extent(r, c);
        filled.push_back({r, c, r2, c2});
      }
  std::stable_sort(filled.begin(), filled.end(),
                   [](const Filled& a, const Filled& b) { return a.r2 - a.r < b.r2 - b.r; });
  for (const auto& [r, c, r2, c2] : filled) {
    double cellHeight = 0;
    int last = -1;
    for (int rr = r; rr <= r2; ++rr) {
      cellHeight += h[rr];
      if (h[rr] > 0) last = rr;
    }
    const double cellWidth = x[c2 + 1] - x[c];
    if (last < 0 || cellWidth <= 0) continue;
    const TableCell& cell = t.Cell(r, c);
    CellFit& f = fits[static_cast<size_t>(r) * C + c];
    f = KeptFit(cell.text, cellWidth, cellHeight, CellFontSize(t, cell));
    if (f.need > cellHeight + 0.01) h[last] += f.need - cellHeight;
  }

  // Rows keep together; a row that does not fit starts a new page.
  std::vector<int> pageOf(R);
  std::vector<double> y(R);
  std::vector<int> firstOnPage(R, 0);  // first visible row of the row's page
  int first = -1;
  for (int r = 0; r < R; ++r) {
    if (h[r] <= 0) {
      pageOf[r] = static_cast<int>(pages_.size()) - 1;
      y[r] = y_;
      firstOnPage[r] = first < 0 ? r : first;
      continue;
    }
    size_t before = pages_.size();
    Fit(h[r]);
    if (pages_.size() != before || first < 0) first = r;
    pageOf[r] = static_cast<int>(pages_.size()) - 1;
    y[r] = y_;
    firstOnPage[r] = first;
    pages_.back().rows.push_back(PlacedRow{tables, r + 1, y_, h[r]});
    y_ += h[r];
  }
  int lastVisibleRow = -1, firstVisibleCol = -1, lastVisibleCol = -1;
  for (int r = 0; r < R; ++r)
    if (h[r] > 0) lastVisibleRow = r;
  for (int c = 0; c < C; ++c)
    if (w[c] > 0) {
      if (firstVisibleCol < 0) firstVisibleCol = c;
      lastVisibleCol = c;
    }

  // Room on each page of the table for the cells it takes, made once rather
  // than as they come.
  int firstPage = static_cast<int>(pages_.size());
  for (int r = 0; r < R; ++r)
    if (pageOf[r] >= 0) firstPage = std::min(firstPage, pageOf[r]);
  std::vector<size_t> taken(pages_.size() - static_cast<size_t>(firstPage));
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c)
      if (owner(r, c) == r * C + c && pageOf[r] >= 0)
        ++taken[static_cast<size_t>(pageOf[r] - firstPage)];
  for (size_t i = 0; i < taken.size(); ++i) {
    std::vector<PlacedCell>& cells = pages_[static_cast<size_t>(firstPage) + i].cells;
    if (cells.size() + taken[i] > cells.capacity())
      cells.reserve(std::max(cells.size() + taken[i], 2 * cells.capacity()));
  }

  const Lines lines = LinesOf(t.border);
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) {
      if (owner(r, c) != r * C + c) continue;
      const TableCell& cell = t.Cell(r, c);
      const auto [r2, c2] = extent(r, c);
      double cw = x[c2 + 1] - x[c];
      double ch = 0;
      int lastOnPage = r;
      for (int rr = r; rr <= r2; ++rr)
        if (pageOf[rr] == pageOf[r]) {
          ch += h[rr];
          lastOnPage = rr;
        }
      if (cw <= 0 || ch <= 0) continue;
      int cFirst = c, cLast = c2;
      while (cFirst < cLast && w[cFirst] <= 0) ++cFirst;
      while (cLast > cFirst && w[cLast] <= 0) --cLast;
      bool topOuter = r <= firstOnPage[r];
      int below = lastOnPage;
      bool bottomOuter =
          below >= lastVisibleRow || (below + 1 < R && pageOf[below + 1] != pageOf[r]);
      PlacedCell p;
      p.table = tables;
      p.row = r + 1;
      p.col = c + 1;
      p.rowSpan = r2 - r + 1;
      p.colSpan = c2 - c + 1;
      p.x = x[c];
      p.y = y[r];
      p.w = cw;
      p.h = ch;
      p.text = cell.text;
      p.align = cell.align ? *cell.align : (t.colAlign[c] ? *t.colAlign[c] : Align::Left);
      p.font = CellFont(t, cell);
      CellFit& f = fits[static_cast<size_t>(r) * C + c];
      if (f.size > 0) p.font.size = f.size;
      p.lines = std::move(f.lines);
      p.backColour = cell.backColour;
      p.top = topOuter ? lines.outerTop : (lines.innerRows && !t.noRowBorder[r - 1]);
      p.bottom = bottomOuter ? lines.outerBottom : (lines.innerRows && !t.noRowBorder[below]);
      p.left = cFirst <= firstVisibleCol ? lines.outerSides : lines.innerCols;
      p.right = cLast >= lastVisibleCol ? lines.outerSides : lines.innerCols;
      pages_[pageOf[r]].cells.push_back(std::move(p));
    }
  ++tables;
}

}  // namespace

std::vector<Page> PrintDocument::Layout() {
  std::vector<Page> pages;
  Layout(pages);
  return pages;
}

void PrintDocument::Layout(std::vector<Page>& pages) {
  std::vector<Page> spare = std::move(pages);
  pages.clear();
  pages.reserve(spare.size());
  Pager pager(*this, pages, spare);
  auto place = [&](const Block& b) {
    if (b.line) pager.Line(*b.line);
    if (b.table) pager.PlaceTable(*b.table);
  };
  for (const Block& b : blocks_) place(b);
  if (pending_) pager.Line(*pending_);
  if (inTable_ && table_) pager.PlaceTable(*table_);

  // Page furniture: the events choose the font before each header and footer.
  for (Page& page : pages) {
    auto furniture = [&](const std::string& text, double y) {
      if (text.empty()) return;
      PlacedLine line{y, kLineFactor * headerFont.size * kTwipsPerPoint, {}};
      const double l = margins.left, r = page.width - margins.right;
      const Align aligns[3] = {Align::Left, Align::Centre, Align::Right};
      const double xs[3] = {l, (l + r) / 2, r};
      size_t start = 0;
      for (int i = 0; i < 3 && start <= text.size(); ++i) {
        size_t bar = text.find('|', start);
        std::string part = text.substr(start, bar == std::string::npos ? bar : bar - start);
        if (!part.empty()) line.parts.push_back(PlacedPart{aligns[i], xs[i], {{part, headerFont}}});
        if (bar == std::string::npos) break;
        start = bar + 1;
      }
      page.lines.push_back(std::move(line));
    };
    HeaderEvent();
    furniture(header, margins.header);
    FooterEvent();
    furniture(footer,
              page.height - margins.footer - kLineFactor * headerFont.size * kTwipsPerPoint);
  }
}

// ---- dump ----

std::string TwipsText(double v) {
  double r = std::round(v * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  return vb::CStr(r);
}

namespace {

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    if (ch == '\r')
      out += "\\r";
    else if (ch == '\n')
      out += "\\n";
    else if (ch == '"' || ch == '\\')
      out += std::string("\\") + ch;
    else
      out += ch;
  }
  return out + "\"";
}

std::string FontText(const FontStyle& f) {
  std::string s = "[" + f.name + " " + TwipsText(f.size);
  if (f.bold) s += " B";
  if (f.italic) s += " I";
  if (f.underline) s += " U";
  return s + "]";
}

const char* AlignText(Align a) {
  switch (a) {
    case Align::Left:
      return "left";
    case Align::Centre:
      return "centre";
    case Align::Right:
      return "right";
  }
  return "left";
}

std::string ColourText(int32_t bgr) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(bgr) & 0xFFFFFFu);
  return buf;
}

}  // namespace

std::string Dump(const std::vector<Page>& pages) {
  std::ostringstream out;
  for (size_t i = 0; i < pages.size(); ++i) {
    const Page& p = pages[i];
    out << "page " << i + 1 << " " << TwipsText(p.width) << "x" << TwipsText(p.height) << "\n";
    for (const PlacedLine& l : p.lines) {
      out << "  line y=" << TwipsText(l.y) << " h=" << TwipsText(l.height) << "\n";
      for (const PlacedPart& part : l.parts) {
        out << "    " << AlignText(part.align) << " x=" << TwipsText(part.x);
        for (const PlacedRun& r : part.runs) out << " " << FontText(r.font) << Quoted(r.text);
        out << "\n";
      }
    }
    for (const PlacedCell& c : p.cells) {
      out << "  cell " << c.row << "," << c.col;
      if (c.rowSpan > 1 || c.colSpan > 1) out << " span=" << c.rowSpan << "x" << c.colSpan;
      out << " x=" << TwipsText(c.x) << " y=" << TwipsText(c.y) << " w=" << TwipsText(c.w)
          << " h=" << TwipsText(c.h) << " " << AlignText(c.align) << " " << FontText(c.font);
      if (c.backColour) out << " back=" << ColourText(*c.backColour);
      std::string edges;
      if (c.top) edges += "T";
      if (c.bottom) edges += "B";
      if (c.left) edges += "L";
      if (c.right) edges += "R";
      out << " lines=" << (edges.empty() ? "-" : edges) << " " << Quoted(c.text) << "\n";
    }
  }
  return out.str();
}

}  // namespace print
