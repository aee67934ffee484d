#include "platform/print_rtf.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/gbk.h"
#include "platform/print_document.h"
#include "platform/printable_text.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace print {

namespace {

long Tw(double v) {
  return vb::RoundToInteger<long>(v).value_or(0);
}

// Half-points, as RTF sizes fonts.
long HalfPoints(double points) {
  return std::max(1L, vb::RoundToInteger<long>(points * 2).value_or(1));
}

class RtfWriter {
 public:
  explicit RtfWriter(PrintDocument& doc) : doc_(doc) {}

  std::string Write() {
    std::vector<Page> pages = doc_.Layout();
    Collect(pages);
    std::ostringstream body;
    for (size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) body << "\\sect";
      body << "\\sectd" << SectionSetup() << "\n";
      WritePage(body, pages[i]);
    }
    std::ostringstream out;
    out << "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc2\n{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i)
      out << "{\\f" << i << "\\fnil\\fcharset134 " << Escape(fonts_[i], false) << ";}";
    out << "}\n{\\colortbl;";
    for (int32_t c : colours_)
      out << "\\red" << (c & 0xFF) << "\\green" << ((c >> 8) & 0xFF) << "\\blue"
          << ((c >> 16) & 0xFF) << ";";
    out << "}\n" << PageSetup() << "\n" << body.str() << "}\n";
    return out.str();
  }

 private:
  void Collect(const std::vector<Page>& pages) {
    for (const Page& p : pages) {
      for (const PlacedLine& l : p.lines)
        for (const PlacedPart& part : l.parts)
          for (const PlacedRun& r : part.runs) FontIndex(r.font.name);
      for (const PlacedCell& c : p.cells) {
        FontIndex(c.font.name);
        if (c.backColour) ColourIndex(*c.backColour);
      }
    }
  }

  size_t FontIndex(const std::string& name) {
    auto it = std::find(fonts_.begin(), fonts_.end(), name);
    if (it != fonts_.end()) return it - fonts_.begin();
    fonts_.push_back(name);
    return fonts_.size() - 1;
  }

  size_t ColourIndex(int32_t c) {
    auto it = std::find(colours_.begin(), colours_.end(), c);
    if (it != colours_.end()) return it - colours_.begin() + 1;
    colours_.push_back(c);
    return colours_.size();
  }

  std::string PageSetup() const {
    std::ostringstream s;
    s << "\\paperw" << Tw(doc_.PageWidth()) << "\\paperh" << Tw(doc_.PageHeight()) << "\\margl"
      << Tw(doc_.margins.left) << "\\margr" << Tw(doc_.margins.right) << "\\margt"
      << Tw(doc_.margins.top) << "\\margb" << Tw(doc_.margins.bottom);
    if (doc_.orientation == Orientation::Landscape) s << "\\landscape";
    return s.str();
  }

  std::string SectionSetup() const {
    std::ostringstream s;
    s << "\\sbkpage\\pgwsxn" << Tw(doc_.PageWidth()) << "\\pghsxn" << Tw(doc_.PageHeight())
      << "\\marglsxn" << Tw(doc_.margins.left) << "\\margrsxn" << Tw(doc_.margins.right)
      << "\\margtsxn" << Tw(doc_.margins.top) << "\\margbsxn" << Tw(doc_.margins.bottom)
      << "\\headery" << Tw(doc_.margins.header) << "\\footery" << Tw(doc_.margins.footer);
    if (doc_.orientation == Orientation::Landscape) s << "\\lndscpsxn";
    return s.str();
  }

  // Text for RTF; `unicode` adds \uN before the GBK bytes of each character.
  static std::string Escape(const std::string& text, bool unicode) {
    std::string out;
    for (char32_t ch : vb::ToChars(platform::PrintableText(text))) {
      if (ch == '\\' || ch == '{' || ch == '}') {
        out += '\\';
        out += static_cast<char>(ch);
      } else if (ch == '\t') {
        out += "\\tab ";
      } else if (ch == '\n') {
        out += "\\line ";
      } else if (ch == '\r') {
        // A CR LF is one line break; the LF gives it.
      } else if (ch < 0x80) {
        out += static_cast<char>(ch);
      } else {
        std::u32string one(1, ch);
        auto bytes = gbk::FromUtf8Strict(vb::FromChars(one));
        std::string fallback;
        if (bytes && bytes->size() == 2) {
          char buf[8];
          for (unsigned char b : *bytes) {
            std::snprintf(buf, sizeof buf, "\\'%02x", b);
            fallback += buf;
          }
        }
        if (!unicode) {
          out += fallback.empty() ? "?" : fallback;
          continue;
        }
        std::string u;
        auto code = [&](unsigned v) { u += "\\u" + std::to_string(static_cast<int16_t>(v)); };
        if (ch > 0xFFFF) {
          unsigned v = static_cast<unsigned>(ch) - 0x10000;
          code(0xD800 + (v >> 10));
          code(0xDC00 + (v & 0x3FF));
        } else {
          code(static_cast<unsigned>(ch));
        }
        if (fallback.empty() || ch > 0xFFFF)
          out += "{\\uc1" + u + "?}";
        else
          out += u + fallback;
      }
    }
    return out;
  }

  std::string RunText(const FontStyle& f, const std::string& text) {
    std::ostringstream s;
    s << "{\\f" << FontIndex(f.name) << "\\fs" << HalfPoints(f.size);
    if (f.bold) s << "\\b";
    if (f.italic) s << "\\i";
    if (f.underline) s << "\\ul";
    s << " " << Escape(text, true) << "}";
    return s.str();
  }

  void WriteLine(std::ostringstream& out, const PlacedLine& l) {
    const double width = doc_.PageWidth() - doc_.margins.left - doc_.margins.right;
    out << "\\pard\\plain\\sl-" << Tw(l.height) << "\\slmult0\\tqc\\tx" << Tw(width / 2)
        << "\\tqr\\tx" << Tw(width) << " ";
    int at = 0;  // 0 left, 1 centre, 2 right
    for (const PlacedPart& part : l.parts) {
      int want = part.align == Align::Left ? 0 : part.align == Align::Centre ? 1 : 2;
      for (; at < want; ++at) out << "\\tab ";
      for (const PlacedRun& r : part.runs) out << RunText(r.font, r.text);
    }
    out << "\\par\n";
  }

  static const char* AlignWord(Align a) {
    return a == Align::Left ? "\\ql" : a == Align::Centre ? "\\qc" : "\\qr";
  }

  void WriteRow(std::ostringstream& out, const Page& p, const PlacedRow& row) {
    // The cells of this row: those that start here, and the lower parts of
    // cells merged down from a row above on this page.
    struct Slot {
      const PlacedCell* cell;
      bool continued;
    };
    std::vector<Slot> slots;
    for (const PlacedCell& c : p.cells) {
      if (c.table != row.table) continue;
      if (c.row == row.row)
        slots.push_back({&c, false});
      else if (c.row < row.row && c.row + c.rowSpan > row.row && c.y + c.h > row.y + 0.01)
        slots.push_back({&c, true});
    }
    std::sort(slots.begin(), slots.end(),
              [](const Slot& a, const Slot& b) { return a.cell->x < b.cell->x; });
    if (slots.empty()) return;
    const double left = doc_.margins.left;
    out << "\\trowd\\trgaph30\\trleft" << Tw(slots.front().cell->x - left) << "\\trrh-" << Tw(row.h)
        << "\n";
    for (const Slot& s : slots) {
      const PlacedCell& c = *s.cell;
      bool mergedDown = c.y + c.h > row.y + row.h + 0.01;
      if (s.continued)
        out << "\\clvmrg";
      else if (mergedDown)
        out << "\\clvmgf";
      out << "\\clvertalc";
      if (c.top && !s.continued) out << "\\clbrdrt\\brdrs\\brdrw10";
      if (c.bottom && !mergedDown) out << "\\clbrdrb\\brdrs\\brdrw10";
      if (c.left) out << "\\clbrdrl\\brdrs\\brdrw10";
      if (c.right) out << "\\clbrdrr\\brdrs\\brdrw10";
      if (c.backColour) out << "\\clcbpat" << ColourIndex(*c.backColour);
      out << "\\cellx" << Tw(c.x + c.w - left) << "\n";
    }
    for (const Slot& s : slots) {
      const PlacedCell& c = *s.cell;
      out << "\\pard\\plain\\intbl" << AlignWord(c.align) << " ";
      if (!s.continued) out << RunText(c.font, c.text);
      out << "\\cell\n";
    }
    out << "\\row\n";
  }

  void WritePage(std::ostringstream& out, const Page& p) {
    // Lines and rows in their order down the page.
    std::vector<std::pair<double, int>> order;  // y; a line's index, or -1 - a row's
    for (size_t i = 0; i < p.lines.size(); ++i)
      order.push_back({p.lines[i].y, static_cast<int>(i)});
    for (size_t i = 0; i < p.rows.size(); ++i)
      order.push_back({p.rows[i].y, -1 - static_cast<int>(i)});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [y, i] : order) {
      if (i >= 0)
        WriteLine(out, p.lines[i]);
      else
        WriteRow(out, p, p.rows[-1 - i]);
    }
  }

  PrintDocument& doc_;
  std::vector<std::string> fonts_;
  std::vector<int32_t> colours_;
};

}  // namespace

std::string RtfText(PrintDocument& doc) {
  return RtfWriter(doc).Write();
}

platform::Result WriteRtfFile(PrintDocument& doc, const std::filesystem::path& path) {
  return textfile::WriteBytes(path, RtfText(doc));
}

}  // namespace print
