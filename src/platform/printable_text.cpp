#include "platform/printable_text.h"

#include "platform/vb.h"

namespace platform {

namespace {

bool Dropped(char32_t ch) {
  if (ch == '\t' || ch == '\n' || ch == '\r') return false;
  return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

}  // namespace

// Well-formed UTF-8 with nothing to drop: most texts, which then stay as
// they are without being decoded.
bool IsPrintableText(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      if (b == 0x7F || (b < 0x20 && b != '\t' && b != '\n' && b != '\r')) return false;
      ++p;
      continue;
    }
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      n = 2;
      if (b == 0xC2) lo = 0xA0;  // U+0080 to U+009F are dropped
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) < n || p[1] < lo || p[1] > hi) return false;
    for (size_t k = 2; k < n; ++k)
      if ((p[k] & 0xC0) != 0x80) return false;
    p += n;
  }
  return true;
}

std::string PrintableText(std::string_view text) {
  if (IsPrintableText(text)) return std::string(text);
  std::u32string chars = vb::ToChars(text);
  std::erase_if(chars, Dropped);
  return vb::FromChars(chars);
}

}  // namespace platform
