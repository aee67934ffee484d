#include "platform/printable_text.h"

#include "platform/vb.h"

namespace platform {

namespace {

bool Dropped(char32_t ch) {
  if (ch == '\t' || ch == '\n' || ch == '\r') return false;
  return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

bool PlainAscii(std::string_view text) {
  for (unsigned char b : text)
    if (b < 0x20 || b >= 0x7F) return false;
  return true;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  if (PlainAscii(text)) return std::string(text);  // most texts, at once
  std::u32string chars = vb::ToChars(text);
  std::erase_if(chars, Dropped);
  return vb::FromChars(chars);
}

}  // namespace platform
