#include "platform/printable_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/vb.h"

namespace {

TEST(PrintableText, DropsControlsKeepsTheRest) {
  const struct {
    std::string_view text, printable;
  } cases[] = {
      {"", ""},
      {"abc 1.5", "abc 1.5"},
      {"a\tb\r\nc", "a\tb\r\nc"},
      {std::string_view("a\0b", 3), "ab"},
      {"a\x01\x1f\x7f"
       "b",
       "ab"},
      {"人工挖土方", "人工挖土方"},
      {"m\xc2\xb3", "m\xc2\xb3"},  // ³ stays
      {"a\xc2\x85"
       "b",
       "ab"},                                    // U+0085, a control
      {"a\xc2\x9f\xc2\xa0", "a\xc2\xa0"},        // U+009F dropped, U+00A0 kept
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},  // beyond the BMP
      {"a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},                                                     // not UTF-8
      {"\xc0\x80", "\xef\xbf\xbd\xef\xbf\xbd"},                  // an overlong NUL
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"\xe4\xba", "\xef\xbf\xbd\xef\xbf\xbd"},                  // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::PrintableText(c.text), c.printable) << c.text;
    EXPECT_EQ(platform::IsPrintableText(c.text), c.text == c.printable) << c.text;
  }
}

// The quick check passes a text exactly when decoding it character by
// character would change nothing, over every short byte sequence that
// matters: all of one and two bytes, three and four with the continuation
// bytes at and beyond their bounds.
TEST(PrintableText, QuickCheckAgreesWithTheDecoder) {
  auto unchanged = [](const std::string& t) {
    const std::u32string chars = vb::ToChars(t);
    for (char32_t ch : chars)
      if ((ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') || (ch >= 0x7F && ch <= 0x9F))
        return false;
    return vb::FromChars(chars) == t;  // a damaged byte comes back as U+FFFD
  };
  auto check = [&](const std::string& t) {
    ASSERT_EQ(platform::IsPrintableText(t), unchanged(t)) << std::hex << t.size();
  };
  const unsigned char edges[] = {0x00, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xff};
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      const std::string two{static_cast<char>(a), static_cast<char>(b)};
      check(two);
      if (a < 0xe0) continue;
      for (unsigned char c : edges) {
        check(two + static_cast<char>(c));
        if (a >= 0xf0)
          for (unsigned char d : edges) check(two + static_cast<char>(c) + static_cast<char>(d));
      }
    }
  }
}

}  // namespace
