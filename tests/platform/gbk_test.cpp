#include "platform/gbk.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Pair {
  const char* utf8;
  std::string gbk;
};

const Pair kPairs[] = {
    {"abc|1,2", "abc|1,2"},
    {"中", "\xD6\xD0"},
    {"土方开挖", "\xCD\xC1\xB7\xBD\xBF\xAA\xCD\xDA"},
    {"a，b",
     "a\xA3\xAC"
     "b"},
    {"┊", "\xA9\xAE"},
    {"亅", "\x81\x7C"},  // second byte equals the code of "|"
    {"祙|", "\xB5\x7C|"},
    {"𠀀", "\x95\x32\x82\x36"},  // outside GBK: kept in its four-byte form
    {"", ""},
};

TEST(Gbk, ConvertsBothWays) {
  for (const Pair& p : kPairs) {
    EXPECT_EQ(gbk::FromUtf8(p.utf8), p.gbk) << p.utf8;
    EXPECT_EQ(gbk::ToUtf8(p.gbk), p.utf8) << p.utf8;
    EXPECT_EQ(gbk::FromUtf8Strict(p.utf8), p.gbk) << p.utf8;
    EXPECT_EQ(gbk::ToUtf8Strict(p.gbk), p.utf8) << p.utf8;
  }
}

// iconv's own reading of the whole text, bad bytes replaced one at a time
// (empty `replacement`: nullopt at the first).
std::optional<std::string> IconvReading(const std::string& in, std::string_view replacement) {
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  std::string out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  char* dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  while (srcLeft > 0 && iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
    if (replacement.empty()) {
      iconv_close(cd);
      return std::nullopt;
    }
    std::memcpy(dst, replacement.data(), replacement.size());
    dst += replacement.size();
    dstLeft -= replacement.size();
    ++src;
    --srcLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

// The decoder takes shortcuts for ASCII runs and two-byte characters: every
// byte pair, and four-byte characters and bad bytes at every offset of an
// ASCII run, must read exactly as iconv reads them.
TEST(Gbk, ReadsAsIconvDoes) {
  std::vector<std::string> texts;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0x20; trail <= 0xFF; ++trail) {
      texts.push_back(std::string("a") + static_cast<char>(lead) + static_cast<char>(trail) + "|");
    }
  }
  const std::string odd[] = {"\x81\x30\x81\x30",
                             "\x95\x32\x82\x36",
                             "\xD6\xD0",
                             "\x81\x30\x81",
                             "\x81\x30",
                             "\xFF",
                             "\x80",
                             "\xD6"};
  for (const std::string& o : odd) {
    for (int ascii = 0; ascii <= 17; ++ascii) {
      const std::string run(static_cast<std::size_t>(ascii), '7');
      texts.push_back(run + o);
      texts.push_back(run + o + "12345678" + o + "\xCD\xC1|");
    }
  }
  for (const std::string& t : texts) {
    EXPECT_EQ(gbk::ToUtf8(t), IconvReading(t, "\uFFFD")) << testing::PrintToString(t);
    EXPECT_EQ(gbk::ToUtf8Strict(t), IconvReading(t, {})) << testing::PrintToString(t);
  }
}

TEST(Gbk, TrailByteOfBarIsNoBar) {
  std::string text = gbk::ToUtf8("\x81\x7C\xB5\x7C");
  EXPECT_EQ(text.find('|'), std::string::npos) << text;
}

TEST(Gbk, UndecodableBytesBecomeReplacementCharacters) {
  struct Case {
    std::string gbk;
    const char* lenient;
  };
  const Case cases[] = {
      {"a\xFF"
       "b",
       "a\uFFFD"
       "b"},
      {"\xD6", "\uFFFD"},  // a lead byte cut off at the end
      {"\xD6\xD0\xD6", "中\uFFFD"},
      {"\x81\x7F"
       "x",
       "\uFFFD\x7F"
       "x"},  // 7F is no trail byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gbk::ToUtf8(c.gbk), c.lenient);
    EXPECT_EQ(gbk::ToUtf8Strict(c.gbk), std::nullopt);
  }
  // Each bad byte grows threefold, past the room sized for good text.
  std::string expected;
  for (int i = 0; i < 5000; ++i) expected += "中\uFFFD";
  std::string bad;
  for (int i = 0; i < 5000; ++i) bad += "\xD6\xD0\xFF";
  EXPECT_EQ(gbk::ToUtf8(bad), expected);
}

TEST(Gbk, BadUtf8IsReplacedOrRefused) {
  const std::string bad =
      "a\xFF"
      "b";
  EXPECT_EQ(gbk::FromUtf8(bad),
            "a\x84\x31\xA4\x37"
            "b");
  EXPECT_EQ(gbk::ToUtf8(gbk::FromUtf8(bad)),
            "a\uFFFD"
            "b");
  EXPECT_EQ(gbk::FromUtf8Strict(bad), std::nullopt);
  EXPECT_EQ(gbk::FromUtf8Strict("中\xE4\xB8"), std::nullopt);
}

TEST(Gbk, LongTextRoundTrips) {
  std::string utf8;
  for (int i = 0; i < 5000; ++i) utf8 += "土方开挖，m3┊12.5|";
  std::string bytes = gbk::FromUtf8(utf8);
  EXPECT_EQ(bytes.size(), 5000u * 19);
  EXPECT_EQ(gbk::ToUtf8(bytes), utf8);
}

TEST(Gbk, ThreadsConvertIndependently) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 2000; ++i) {
        // A cut-off lead byte must not leave state behind for the next call.
        if (gbk::ToUtf8("\xD6") != "\uFFFD") ++failures[t];
        if (gbk::ToUtf8(gbk::FromUtf8("中，┊")) != "中，┊") ++failures[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
