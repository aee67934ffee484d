#include "platform/gbk.h"

#include <gtest/gtest.h>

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
