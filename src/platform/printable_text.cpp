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
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b == 0x7F || (b < 0x20 && b != '\t' && b != '\n' && b != '\r')) return false;
      ++i;
      continue;
    }
    const size_t n = vb::CharBytes(text, i);
    // A byte that begins no character; U+0080 to U+009F, which are dropped.
    if (n == 1 || (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) return false;
    i += n;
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
