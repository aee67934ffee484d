#include "gui/cff_font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/to_integer.h"

namespace gui {

namespace {

void Card16(std::string& out, unsigned v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

void Card32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// An INDEX of `items`, with four-byte offsets: the fonts hold few items and
// one size of offset keeps the layout simple.
template <typename Item>
std::string Index(const std::vector<Item>& items) {
  std::string out;
  Card16(out, static_cast<unsigned>(items.size()));
  if (items.empty()) return out;
  out += '\4';
  uint32_t offset = 1;
  Card32(out, offset);
  size_t total = 0;
  for (const Item& item : items) {
    offset += static_cast<uint32_t>(item.size());
    total += item.size();
    Card32(out, offset);
  }
  out.reserve(out.size() + total);
  for (const Item& item : items) out += item;
  return out;
}

// The one- and two-byte integer forms that DICTs and charstrings share;
// false when `v` needs a longer one.
bool ShortInt(std::string& out, int v) {
  if (v >= -107 && v <= 107) {
    out += static_cast<char>(v + 139);
  } else if (v >= 108 && v <= 1131) {
    out += static_cast<char>((v - 108) / 256 + 247);
    out += static_cast<char>((v - 108) % 256);
  } else if (v >= -1131 && v <= -108) {
    out += static_cast<char>((-v - 108) / 256 + 251);
    out += static_cast<char>((-v - 108) % 256);
  } else {
    return false;
  }
  return true;
}

// An offset as a DICT operand, always five bytes: the DICT's size must not
// depend on the offsets it holds.
void DictOffset(std::string& out, uint32_t v) {
  out += '\x1D';
  Card32(out, v);
}

// A DICT integer operand.
void DictInt(std::string& out, int v) {
  if (!ShortInt(out, v)) DictOffset(out, static_cast<uint32_t>(v));
}

// A charstring integer operand.
void CharInt(std::string& out, int v) {
  if (ShortInt(out, v)) return;
  out += '\x1C';
  Card16(out, static_cast<unsigned>(static_cast<int16_t>(v)));
}

// A charstring's coordinates keep within what its two-byte operands hold.
int Round(double v) {
  return vb::RoundToInteger<int>(std::clamp(v, -32000.0, 32000.0)).value_or(0);
}

}  // namespace

// The width first (nominalWidthX is 0), then moves, lines and curves
// relative to the point before, rounded where they land so that no error
// adds up. Readers that place text by the font's own advances (MuPDF's) then
// find the glyphs where the page draws them.
std::string CffCharString(const QPainterPath& path, double advance) {
  std::string out;
  // A hundredth, as the width table writes it; a width that is not whole
  // goes in the 16.16 fixed form.
  const double width = std::round(std::clamp(advance, -32000.0, 32000.0) * 100) / 100;
  if (width == std::trunc(width)) {
    if (width != 0) CharInt(out, vb::RoundToInteger<int>(width).value_or(0));
  } else {
    out += '\xFF';
    Card32(out, static_cast<uint32_t>(vb::RoundToInteger<int32_t>(width * 65536).value_or(0)));
  }
  int x = 0, y = 0;
  const auto to = [&](const QPainterPath::Element& e) {
    const int nx = Round(e.x), ny = Round(-e.y);
    CharInt(out, nx - x);
    CharInt(out, ny - y);
    x = nx;
    y = ny;
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.isMoveTo()) {
      to(e);
      out += '\x15';  // rmoveto
    } else if (e.isLineTo()) {
      to(e);
      out += '\x05';  // rlineto
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      to(e);
      to(path.elementAt(i + 1));
      to(path.elementAt(i + 2));
      i += 2;
      out += '\x08';  // rrcurveto
    }
  }
  out += '\x0E';  // endchar
  return out;
}

std::string CidCffFont(const QString& name, const std::vector<std::string_view>& glyphs) {
  std::vector<std::string_view> charStrings = glyphs;
  if (charStrings.empty()) charStrings.push_back("\x0E");
  const size_t count = charStrings.size();

  const std::string header("\x01\x00\x04\x04", 4);
  const std::string names = Index(std::vector<std::string>{name.toLatin1().toStdString()});
  // Strings 391 and 392 (the first after the standard ones): the registry
  // and ordering of an Identity font.
  const std::string strings = Index(std::vector<std::string>{"Adobe", "Identity"});
  const std::string globalSubrs = Index(std::vector<std::string>{});
  std::string charset;
  if (count > 1) {
    charset += '\2';  // one range: glyph n is CID n
    Card16(charset, 1);
    Card16(charset, static_cast<unsigned>(count - 2));
  } else {
    charset += '\0';
  }
  std::string fdSelect("\x03", 1);  // every glyph in the one font dict
  Card16(fdSelect, 1);
  Card16(fdSelect, 0);
  fdSelect += '\0';
  Card16(fdSelect, static_cast<unsigned>(count));
  const std::string charStringIndex = Index(charStrings);
  std::string priv;
  DictInt(priv, 0);
  priv += '\x15';  // nominalWidthX: a charstring's width is its own, 0 when it has none

  // The top dict's size is fixed whatever its offsets, so it is laid out
  // twice: once to measure, once with the offsets it then knows.
  const auto topDict = [&](uint32_t charsetAt, uint32_t charStringsAt, uint32_t fdArrayAt,
                           uint32_t fdSelectAt) {
    std::string d;
    DictInt(d, 391);
    DictInt(d, 392);
    DictInt(d, 0);
    d += "\x0C\x1E";  // ROS
    DictInt(d, static_cast<int>(count));
    d += "\x0C\x22";  // CIDCount
    DictOffset(d, charsetAt);
    d += '\x0F';
    DictOffset(d, charStringsAt);
    d += '\x11';
    DictOffset(d, fdArrayAt);
    d += "\x0C\x24";
    DictOffset(d, fdSelectAt);
    d += "\x0C\x25";
    return d;
  };
  const size_t topSize = Index(std::vector<std::string>{topDict(0, 0, 0, 0)}).size();
  const uint32_t charsetAt = static_cast<uint32_t>(header.size() + names.size() + topSize +
                                                   strings.size() + globalSubrs.size());
  const uint32_t fdSelectAt = charsetAt + static_cast<uint32_t>(charset.size());
  const uint32_t charStringsAt = fdSelectAt + static_cast<uint32_t>(fdSelect.size());
  const uint32_t fdArrayAt = charStringsAt + static_cast<uint32_t>(charStringIndex.size());
  // The font dict's size is fixed too: its private dict follows the array.
  const auto fontDict = [&](uint32_t privateAt) {
    std::string d;
    DictOffset(d, static_cast<uint32_t>(priv.size()));
    DictOffset(d, privateAt);
    d += '\x12';  // Private
    return d;
  };
  const uint32_t privateAt =
      fdArrayAt + static_cast<uint32_t>(Index(std::vector<std::string>{fontDict(0)}).size());

  std::string out = header;
  out += names;
  out += Index(std::vector<std::string>{topDict(charsetAt, charStringsAt, fdArrayAt, fdSelectAt)});
  out += strings;
  out += globalSubrs;
  out += charset;
  out += fdSelect;
  out += charStringIndex;
  out += Index(std::vector<std::string>{fontDict(privateAt)});
  out += priv;
  return out;
}

}  // namespace gui
