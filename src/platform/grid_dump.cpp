#include "platform/grid_dump.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/grid.h"
#include "platform/grid_merge.h"

namespace ui {

namespace {

void Append(std::string& out, int v) {
  out += std::to_string(v);
}

std::string Colour(long bgr) {
  if (bgr == 0) return "-";
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06lX", static_cast<unsigned long>(bgr) & 0xFFFFFFul);
  return buf;
}

std::string Points(double size) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", size);
  return buf;
}

bool Plain(unsigned char u) {
  return u >= 0x20 && u != 0x7F && u != '"' && u != '\\';
}

void Quote(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && Plain(static_cast<unsigned char>(text[j]))) ++j;
    out.append(text, i, j - i);  // most texts are one such stretch
    if (j == text.size()) break;
    const auto u = static_cast<unsigned char>(text[j]);
    switch (u) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", u);
        out += buf;
      }
    }
    i = j + 1;
  }
  out += '"';
}

void Range(std::string& out, int first, int last) {
  Append(out, first);
  if (last > first) {
    out += '-';
    Append(out, last);
  }
}

// Runs of like items along one axis: `key(i)` describes item i, and each run
// of equal descriptions is written once.
template <class Key>
void Runs(std::string& out, int count, Key key) {
  int first = 0;
  std::string run;
  for (int i = 0; i <= count; ++i) {
    std::string k = i < count ? key(i) : std::string();
    if (i > 0 && (i == count || k != run)) {
      out += "  ";
      Range(out, first, i - 1);
      out += run;
      out += '\n';
      first = i;
    }
    run = std::move(k);
  }
}

// The cell's own looks, each with a leading blank; empty when it has none.
std::string Looks(const Grid& g, int r, int c) {
  std::string s;
  if (const int a = g.CellOwnAlignment(r, c); a >= 0) s += " align=" + std::to_string(a);
  if (const long fore = g.CellForeColor(r, c)) s += " fore=" + Colour(fore);
  if (const long back = g.CellBackColor(r, c)) s += " back=" + Colour(back);
  if (const std::string font = g.CellFontName(r, c); !font.empty()) {
    s += " font=";
    Quote(s, font);
  }
  if (const double size = g.CellFontSize(r, c); size > 0) s += " size=" + Points(size);
  if (g.CellBold(r, c)) s += " bold";
  if (g.CellItalic(r, c)) s += " italic";
  if (g.CellUnderline(r, c)) s += " underline";
  return s;
}

struct LooksRun {
  int first, last;
  std::string looks;
  bool operator==(const LooksRun&) const = default;
};

std::vector<LooksRun> RowLooks(const Grid& g, int r) {
  std::vector<LooksRun> runs;
  if (!g.RowHasFormats(r)) return runs;
  for (int c = 0; c < g.Cols(); ++c) {
    std::string looks = Looks(g, r, c);
    if (looks.empty()) continue;
    if (!runs.empty() && runs.back().last == c - 1 && runs.back().looks == looks)
      runs.back().last = c;
    else
      runs.push_back({c, c, std::move(looks)});
  }
  return runs;
}

// Blocks of cells with the same looks: a run of a row goes on down the rows
// below as long as each has the very same run.
void Formats(std::string& out, const Grid& g) {
  struct Block {
    int top, bottom;
    LooksRun run;
  };
  std::vector<Block> done, open;
  for (int r = 0; r < g.Rows(); ++r) {
    std::vector<Block> next;
    for (LooksRun& run : RowLooks(g, r)) {
      auto it =
          std::find_if(open.begin(), open.end(), [&](const Block& b) { return b.run == run; });
      if (it != open.end()) {
        it->bottom = r;
        next.push_back(std::move(*it));
        open.erase(it);
      } else {
        next.push_back({r, r, std::move(run)});
      }
    }
    for (Block& b : open) done.push_back(std::move(b));
    open = std::move(next);
  }
  for (Block& b : open) done.push_back(std::move(b));
  if (done.empty()) return;
  std::sort(done.begin(), done.end(), [](const Block& a, const Block& b) {
    return a.top != b.top ? a.top < b.top : a.run.first < b.run.first;
  });
  out += "formats\n";
  for (const Block& b : done) {
    out += "  ";
    Range(out, b.top, b.bottom);
    out += ',';
    Range(out, b.run.first, b.run.last);
    out += b.run.looks;
    out += '\n';
  }
}

void Texts(std::string& out, const Grid& g) {
  bool any = false;
  for (int r = 0; r < g.Rows(); ++r) {
    int last = g.Cols() - 1;
    while (last >= 0 && g.TextView(r, last).empty()) --last;
    if (last < 0) continue;
    if (!any) out += "texts\n";
    any = true;
    out += "  ";
    Append(out, r);
    out += ':';
    for (int c = 0; c <= last; ++c) {
      out += ' ';
      Quote(out, g.TextView(r, c));
    }
    out += '\n';
  }
}

}  // namespace

std::string DumpGrid(const Grid& g) {
  std::string out;
  out += "grid rows=" + std::to_string(g.Rows()) + " cols=" + std::to_string(g.Cols()) +
         " fixed=" + std::to_string(g.FixedRows()) + "x" + std::to_string(g.FixedCols()) +
         " frozen=" + std::to_string(g.FrozenRows()) + "x" + std::to_string(g.FrozenCols()) + "\n";
  out += "look font=";
  Quote(out, g.FontName());
  out += " size=" + Points(g.FontSize()) + " wrap=" + (g.WordWrap() ? "on" : "off") +
         " merge=" + std::to_string(g.MergeCells()) +
         " min-height=" + std::to_string(g.RowHeightMin()) + " fore=" + Colour(g.ForeColor()) +
         " back=" + Colour(g.BackColor()) + " lines=" + Colour(g.GridColor()) + "\n";
  if (g.Cols() > 0) {
    out += "cols\n";
    Runs(out, g.Cols(), [&](int c) {
      const int w = g.ColWidth(c);
      return " w=" + std::to_string(w) + (w == 0 ? " hidden" : "") +
             " align=" + std::to_string(g.ColAlignment(c)) + (g.MergeCol(c) ? " merge" : "");
    });
  }
  if (g.Rows() > 0) {
    out += "rows\n";
    Runs(out, g.Rows(), [&](int r) {
      const int h = g.RowHeight(r);
      return " h=" + std::to_string(h) + (h == 0 ? " hidden" : "") +
             (g.MergeRow(r) ? " merge" : "");
    });
  }
  std::vector<CellSpan> spans = MergedSpans(g);
  std::sort(spans.begin(), spans.end(), [](const CellSpan& a, const CellSpan& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  if (!spans.empty()) {
    out += "spans\n";
    for (const CellSpan& s : spans)
      out += "  " + std::to_string(s.row) + "," + std::to_string(s.col) + " " +
             std::to_string(s.rows) + "x" + std::to_string(s.cols) + "\n";
  }
  Texts(out, g);
  Formats(out, g);
  return out;
}

}  // namespace ui
