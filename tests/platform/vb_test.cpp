#include "platform/vb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/to_integer.h"

namespace {

TEST(VbVal, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"12003,土方", 12003},
      {"一", 0},
      {"", 0},
      {"abc", 0},
      {"1.", 1},
      {"12abc", 12},
      {"1 000", 1000},
      {"- 5", -5},
      {"\t 3.22\r\n", 3.22},
      {"1\n2", 12},
      {"+7", 7},
      {"-.25", -0.25},
      {".5", 0.5},
      {".", 0},
      {"-", 0},
      {"--5", 0},
      {"1.2.3", 1.2},
      {"1E2", 100},
      {"1e-2", 0.01},
      {"1D2", 100},
      {"2d+3", 2000},
      {"1 E 2", 100},
      {"1E", 1},
      {"1E+", 1},
      {"1E2.5", 100},
      {"1e5x", 100000},
      {"012003", 12003},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&O17", 15},
      {"&HFFFF", -1},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&", 0},
      {"&X1", 0},
      {"１２", 0},  // full-width digits are no number
      {"1E400", HUGE_VAL},
      {"1E-400", 0},
      {"0.1", 0.1},
      {"123456789012345678", 123456789012345678.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::Val(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(VbVal, LongTextIsRead) {
  std::string digits(300, '1');
  EXPECT_DOUBLE_EQ(vb::Val(digits + "x"), std::stod(digits));
  // Long cells that start with a number, read however the number ends.
  const std::string tail = ";" + std::string(100, 'x');
  struct Case {
    std::string text;
    double expected;
  };
  const Case cases[] = {
      {"1,37.5;215,0.3" + tail, 1},
      {"-12.5" + tail, -12.5},
      {"12.5 6" + tail, 12.56},
      {"3e2" + tail, 300},
      {" 7" + tail, 7},
      {"0.1" + std::string(100, '0') + "x", 0.1},
      {std::string(400, '9'), HUGE_VAL},
  };
  for (const Case& c : cases) EXPECT_EQ(vb::Val(c.text), c.expected) << c.text.substr(0, 12);
}

// Plain decimals are read where they stand; everything around them that
// can carry a number on must still be read as VB reads it.
TEST(VbVal, PlainDecimalEdges) {
  const std::string ones(100, '1');
  struct Case {
    std::string text;
    double expected;
  };
  const Case cases[] = {
      {" 12.5", 12.5},
      {"\t-3", -3},
      {"+12.5", 12.5},
      {"-12.5", -12.5},
      {"-.", 0},
      {"0012.50", 12.5},
      {"12.", 12},
      {"-.5x", -0.5},
      {"&H10", 16},
      {"12.5E2", 1250},
      {"12.5e-1", 1.25},
      {"12.5E", 12.5},
      {"12.5D1", 125},
      {"1,000", 1},
      {"1 000,5", 1000},
      {"12.5abc", 12.5},
      {"12.5%", 12.5},
      {"12.5.6", 12.5},
      {"12.5 6", 12.56},
      {"12.5-3", 12.5},
      {"12.5+3", 12.5},
      {"12.5&H1", 12.5},
      {"1" + std::string(79, '0') + "x", 1E79},
      // A number longer than the scanner's own buffer, broken by a blank.
      {ones + " " + ones + "x", std::stod(ones + ones)},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << '"' << c.text.substr(0, 16) << '"';
  }
}

// Short plain decimals take a quicker reading than long ones; both must
// give the correctly rounded double, bit for bit, on either side of where
// the quicker one gives up (19 digits, 2^53, 22 decimals).
TEST(VbVal, PlainDecimalsReadAsTheCorrectlyRoundedDouble) {
  const char* const texts[] = {
      "0",
      "-0",
      "-0.0",
      "0.1",
      "0.3",
      "2.675",
      "-12.5",
      "56287.53",
      "1234567.89",
      "0.000001",
      "9007199254740992",  // 2^53
      "9007199254740993",  // 2^53 + 1: not a double
      "900719925474099.3",
      "9007199254740993.5",
      "1234567890123456789",        // 19 digits
      "12345678901234567891",       // 20 digits
      "0.0000000000000000000001",   // 22 decimals
      "0.00000000000000000000001",  // 23 decimals
      "1.7976931348623157",
      "4503599627370495.5",
      "0000000000000000000012.5",
      "99999999999999999999.99",
  };
  for (const char* text : texts) {
    const double expected = std::strtod(text, nullptr);
    const double got = vb::Val(text);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << text << '"';
    EXPECT_EQ(vb::Val(std::string(text) + ",5"), expected) << '"' << text << "\",5";
  }
}

// Blanks after a number end it only when no digit, point or exponent
// follows them: fee categories such as "1  土方工程" read as their number.
TEST(VbVal, BlanksAfterANumber) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"1  土方工程", 1}, {"7 安装工程", 7}, {"12.5 abc", 12.5}, {"12.5  ", 12.5}, {"-2 \t元", -2},
      {"3 ,4", 3},        {"1 .5", 1.5},     {"1. 5", 1.5},      {"12 e3", 12000}, {"12 D1", 120},
      {"2 0 1", 201},     {"1.5 .3", 1.5},   {"1.5.3 x", 1.5},   {"4\r\n", 4},     {"4 \n5", 45},
  };
  for (const Case& c : cases) EXPECT_EQ(vb::Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(VbCDbl, AcceptsOnlyAWholeNumber) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case good[] = {{"3.22", 3.22}, {"  -12 ", -12}, {"1E3", 1000}, {"1d3", 1000},
                       {".5", 0.5},    {"+4", 4},       {"&H10", 16}};
  for (const Case& c : good) EXPECT_EQ(vb::CDbl(c.text), c.expected) << c.text;

  const char* bad[] = {"", "   ", "12abc", "1 000", "一", "1E", "1.2.3", "--1", "1E999"};
  for (const char* text : bad) {
    EXPECT_THROW(vb::CDbl(text), vb::RuntimeError) << '"' << text << '"';
  }
}

TEST(VbNumberText, DoubleWithFifteenDigits) {
  struct Case {
    double value;
    const char* cstr;
    const char* str;
  };
  const Case cases[] = {
      {5, "5", " 5"},
      {-5, "-5", "-5"},
      {0, "0", " 0"},
      {-0.0, "0", " 0"},
      {0.5, ".5", " .5"},
      {-0.25, "-.25", "-.25"},
      {1.0 / 3, ".333333333333333", " .333333333333333"},
      {2.0 / 3, ".666666666666667", " .666666666666667"},
      {3.22, "3.22", " 3.22"},
      {330.5, "330.5", " 330.5"},
      {0.1 + 0.2, ".3", " .3"},
      {100, "100", " 100"},
      {0.0001, ".0001", " .0001"},
      {0.00001, "1E-05", " 1E-05"},
      {-0.000012345, "-1.2345E-05", "-1.2345E-05"},
      {123456789012345, "123456789012345", " 123456789012345"},
      {1E15, "1E+15", " 1E+15"},
      {999999999999999.9, "1E+15", " 1E+15"},
      {123456789012345678.0, "1.23456789012346E+17", " 1.23456789012346E+17"},
      {1.5E300, "1.5E+300", " 1.5E+300"},
      {2.5E-300, "2.5E-300", " 2.5E-300"},
      {12003, "12003", " 12003"},
      {0.07, ".07", " .07"},
      {-0.05, "-.05", "-.05"},
      {0.07 + 1E-17, ".07", " .07"},
      {1234567890.1, "1234567890.1", " 1234567890.1"},
      {999999999999.99, "999999999999.99", " 999999999999.99"},
      {1000000000000.01, "1000000000000.01", " 1000000000000.01"},
      {-999999999999.99, "-999999999999.99", "-999999999999.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::CStr(c.value), c.cstr) << c.value;
    EXPECT_EQ(vb::Str(c.value), c.str) << c.value;
  }
}

// Amounts in cents, the texts reports write most, across every magnitude.
TEST(VbNumberText, CentsReadAsTheirDecimals) {
  for (long long cents : {1LL, 9LL, 10LL, 99LL, 101LL, 12345LL, 1000000LL, 33333333LL,
                          123456789012LL, 99999999999999LL}) {
    for (long long k : {cents, cents + 7, cents * 3 + 1}) {
      for (long long signed_k : {k, -k}) {
        const long long whole = std::llabs(signed_k) / 100, fraction = std::llabs(signed_k) % 100;
        std::string expected = signed_k < 0 ? "-" : "";
        if (whole) expected += std::to_string(whole);
        if (fraction) {
          expected += fraction < 10 ? ".0" + std::to_string(fraction) : "." + std::to_string(fraction);
          if (expected.back() == '0') expected.pop_back();
        }
        EXPECT_EQ(vb::CStr(static_cast<double>(signed_k) / 100), expected) << signed_k;
      }
    }
  }
}

// The number text from the C library's 15 significant digits, rounded half
// to even on the exact binary value: the reference for every Double.
std::string ReferenceCStr(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);
  std::string s(buf);
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const size_t at = s.find('e');
  const int exp = std::atoi(s.c_str() + at + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, at - 2);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return "0";
  std::string out = negative ? "-" : "";
  if (exp >= 15 || exp < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int e = std::abs(exp);
    return out + "E" + (exp < 0 ? "-" : "+") + (e < 10 ? "0" : "") + std::to_string(e);
  }
  if (exp < 0) return out + "." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  const size_t whole = static_cast<size_t>(exp) + 1;
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

// Figures of every kind a calculation makes, across the magnitudes the
// whole-number conversion takes (1E-5 to 1E15) and beyond them: ties at the
// sixteenth digit round half to even, a carry moves the exponent.
TEST(VbNumberText, DoubleAgreesWithTheCLibrary) {
  std::uint64_t state = 88172645463325252ULL;
  const auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::vector<double> values = {1e-5,
                                0.00001234567890123456,
                                99999.99999999999,
                                1e15,
                                9.999999999999995e14,
                                999999999999999.4,
                                0.1 + 0.2,
                                123456789012345.5,
                                123456789012344.5,
                                2.675,
                                1.0 / 3};
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t r = next();
    switch (i % 4) {
      case 0:  // any mantissa, 1E-7 to 1E17
        values.push_back(std::ldexp(static_cast<double>(r >> 11), static_cast<int>(r % 83) - 76));
        break;
      case 1:  // a half at the sixteenth digit
        values.push_back(static_cast<double>(r % 2000000000000000ULL) + 0.5);
        break;
      case 2:  // money times a rate
        values.push_back(static_cast<double>(r % 100000000000ULL) / 100 * 1.0341);
        break;
      default:  // a quotient, as a unit price is
        values.push_back(static_cast<double>(r % 1000000000ULL) / 100 /
                         static_cast<double>(1 + (r >> 40) % 977));
    }
  }
  for (const double v : values)
    for (const double signed_v : {v, -v})
      ASSERT_EQ(vb::CStr(signed_v), ReferenceCStr(signed_v)) << signed_v;
}

TEST(VbNumberText, SingleWithSevenDigits) {
  struct Case {
    float value;
    const char* cstr;
    const char* str;
  };
  const Case cases[] = {
      {20.05f, "20.05", " 20.05"},
      {35.f, "35", " 35"},
      {0.1f, ".1", " .1"},
      {-3.22f, "-3.22", "-3.22"},
      {1.f / 3, ".3333333", " .3333333"},
      {1234567.f, "1234567", " 1234567"},
      {12345678.f, "1.234568E+07", " 1.234568E+07"},
      {0.00001f, "1E-05", " 1E-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::CStrSingle(c.value), c.cstr) << c.value;
    EXPECT_EQ(vb::StrSingle(c.value), c.str) << c.value;
  }
}

TEST(VbNumberText, OverflowedValueIsAFailure) {
  const double bad[] = {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()};
  for (double v : bad) {
    EXPECT_THROW(vb::CStr(v), vb::RuntimeError);
    EXPECT_THROW(vb::Format(v, "0.00"), vb::RuntimeError);
  }
}

TEST(VbNumberText, ValReadsBackWhatStrWrote) {
  const double values[] = {1.0 / 3, -0.25, 1E-05, 1E15, 123456789.125, -98765.4321, 1.5E300};
  for (double v : values) {
    EXPECT_DOUBLE_EQ(vb::Val(vb::Str(v)), std::stod(vb::CStr(v)));
    EXPECT_NEAR(vb::Val(vb::Str(v)), v, std::abs(v) * 1E-14) << vb::Str(v);
  }
}

TEST(VbInteger, CInt16RoundsHalfToEven) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {{2.5, 2},           {3.5, 4},       {-2.5, -2},       {-3.5, -4},
                        {0.5, 0},           {1.5, 2},       {2.4999, 2},      {2.5001, 3},
                        {-0.4, 0},          {32767, 32767}, {32767.4, 32767}, {-32768, -32768},
                        {-32768.5, -32768}, {7, 7}};
  for (const Case& c : cases) EXPECT_EQ(vb::CInt16(c.value), c.expected) << c.value;
}

TEST(VbInteger, CInt16FailsOutsideItsRange) {
  const double bad[] = {
      32767.5, 32768, -32768.6, -32769, 1E10, HUGE_VAL, std::numeric_limits<double>::quiet_NaN()};
  for (double v : bad) EXPECT_THROW(vb::CInt16(v), vb::RuntimeError) << v;
}

TEST(VbInteger, CLngRoundsAndChecksThirtyTwoBits) {
  EXPECT_EQ(vb::CLng(2.5), 2);
  EXPECT_EQ(vb::CLng(-3.5), -4);
  EXPECT_EQ(vb::CLng(2147483647.0), 2147483647);
  EXPECT_EQ(vb::CLng(-2147483648.0), -2147483647 - 1);
  EXPECT_EQ(vb::CLng(100000.5), 100000);
  EXPECT_THROW(vb::CLng(2147483647.5), vb::RuntimeError);
  EXPECT_THROW(vb::CLng(-2147483649.0), vb::RuntimeError);
}

template <class T>
void ExpectConversions(std::initializer_list<std::pair<double, std::optional<T>>> cases) {
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(vb::ToInteger<T>(value), expected) << value;
    if (expected) {
      EXPECT_EQ(vb::ToIntegerOrFail<T>(value), *expected) << value;
    } else {
      EXPECT_THROW(vb::ToIntegerOrFail<T>(value), vb::RuntimeError) << value;
    }
  }
}

TEST(VbInteger, ToIntegerTruncatesWhatFitsAndRefusesTheRest) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr std::nullopt_t none = std::nullopt;
  ExpectConversions<int16_t>({{nan, none},
                              {inf, none},
                              {-inf, none},
                              {1e300, none},
                              {-1e300, none},
                              {0.0, 0},
                              {-0.0, 0},
                              {2.7, 2},
                              {-2.7, -2},
                              {32767.99, 32767},
                              {32768, none},
                              {-32768.99, -32768},
                              {-32769, none},
                              {4.9e-324, 0}});
  ExpectConversions<int32_t>({{2147483647.0, 2147483647},
                              {2147483647.9, 2147483647},
                              {2147483648.0, none},
                              {-2147483648.9, INT32_MIN},
                              {-2147483649.0, none},
                              {nan, none}});
  // 2^63 is the first double above the 64-bit range; the one below it fits.
  ExpectConversions<int64_t>({{9223372036854775807.0, none},
                              {9223372036854774784.0, 9223372036854774784},
                              {-9223372036854775808.0, INT64_MIN},
                              {-9223372036854777856.0, none},
                              {1e300, none},
                              {-inf, none}});
  ExpectConversions<uint16_t>(
      {{-0.5, 0}, {-1, none}, {65535.5, 65535}, {65536, none}, {nan, none}, {inf, none}});
}

// An id or an index read from data: a value out of range names no entry;
// rounding takes halves away from zero first.
TEST(VbInteger, OutOfRangeGivesTheNoEntryValueAndRoundingFits) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int truncated;  // ToIntegerOr with -1
    std::optional<int> rounded;
  } cases[] = {{1e308, -1, std::nullopt},     {-3000000000.0, -1, std::nullopt},
               {inf, -1, std::nullopt},       {2.5, 2, 3},
               {-2.5, -2, -3},                {2147483647.4, 2147483647, 2147483647},
               {2147483647.5, 2147483647, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(vb::ToIntegerOr<int>(c.value, -1), c.truncated) << c.value;
    EXPECT_EQ(vb::RoundToInteger<int>(c.value), c.rounded) << c.value;
  }
}

TEST(VbInteger, IntFloorsFixTruncates) {
  struct Case {
    double value, intValue, fixValue;
  };
  const Case cases[] = {{2.7, 2, 2}, {-2.3, -3, -2}, {-2.0, -2, -2}, {0.5, 0, 0}, {-0.5, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(vb::Int(c.value), c.intValue) << c.value;
    EXPECT_EQ(vb::Fix(c.value), c.fixValue) << c.value;
  }
}

TEST(VbFormat, NumericPatterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  };
  const Case cases[] = {
      {0.125, "0.00", "0.13"},
      {2.675, "0.00", "2.68"},
      {1.005, "0.00", "1.01"},
      {-0.5, "0", "-1"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "0", "3"},
      {-2.675, "0.00", "-2.68"},
      {-0.001, "0.00", "0.00"},
      {0, "0.00", "0.00"},
      {3, "0.0", "3.0"},
      {1.23456789, "0.000000", "1.234568"},
      {0.0004, "0.000", "0.000"},
      {0.0005, "0.000", "0.001"},
      {1234567.891, "#,##0", "1,234,568"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {999.995, "#,##0.00", "1,000.00"},
      {12, "#,###,###,##0", "12"},
      {0, "#,###,###,##0", "0"},
      {-1234, "#,##0", "-1,234"},
      {0.1234, "0.00%", "12.34%"},
      {0.5, "#.##", ".5"},
      {1.25, "#.##", "1.25"},
      {5, "#.##", "5."},
      {0.5, "#0.00", "0.50"},
      {0.5, "##0.00", "0.50"},
      {330.5, "##0.000", "330.500"},
      {12.3456, "###0.00", "12.35"},
      {12.5, "###0", "13"},
      {7, "000", "007"},
      {1.5, "0.0#", "1.5"},
      {1.256, "0.0#", "1.26"},
      {1E20, "0", "100000000000000000000"},
      {99.5, "0元", "100元"},
      {1.005, "", "1.005"},
      // Ties at the 15th digit go to even before the pattern's rounding.
      {12345678.00390625, "0.0000000", "12345678.0039062"},
      {12345678.01171875, "0.0000000", "12345678.0117188"},
      {-12345678.01171875, "###0.000000", "-12345678.011719"},
      {99999999999999.99, "###0.00", "100000000000000.00"},
      {9999999999999.995, "0.00", "9999999999999.99"},
      {1, "###0.00", "1.00"},
      {0.9999999999999999, "###0.00", "1.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
  }
}

TEST(VbText, CountsCharactersNotBytes) {
  struct Case {
    const char* text;
    long length;
  };
  const Case cases[] = {
      {"", 0},         {"abc", 3},    {"，", 1},  {"┊", 1},
      {"土方开挖", 4}, {"a，b┊c", 5}, {"𠀀x", 2},  // outside the BMP: one code point
      {"\xE4\xB8", 2}};                            // a cut-off character: two bad bytes
  for (const Case& c : cases) EXPECT_EQ(vb::Len(c.text), c.length) << c.text;
}

TEST(VbText, MidLeftRight) {
  struct Case {
    const char* text;
    long start, length;
    const char* expected;
  };
  const Case mids[] = {
      {"土方开挖m3", 3, 2, "开挖"}, {"土方开挖m3", 3, -1, "开挖m3"},
      {"a，b", 2, 1, "，"},         {"abc", 4, 1, ""},
      {"abc", 9, -1, ""},           {"abc", 2, 0, ""},
      {"abc", 2, 99, "bc"},         {"", 1, 1, ""},
  };
  for (const Case& c : mids) {
    EXPECT_EQ(vb::Mid(c.text, c.start, c.length), c.expected) << c.text << " " << c.start;
  }
  EXPECT_THROW(vb::Mid("abc", 0, 1), vb::RuntimeError);

  EXPECT_EQ(vb::Left("中华人民", 2), "中华");
  EXPECT_EQ(vb::Left("中华", 5), "中华");
  EXPECT_EQ(vb::Left("中华", 0), "");
  EXPECT_EQ(vb::Right("中华人民", 2), "人民");
  EXPECT_EQ(vb::Right("中华", 5), "中华");
  EXPECT_EQ(vb::Right("中华", 0), "");
  EXPECT_THROW(vb::Left("a", -1), vb::RuntimeError);
  EXPECT_THROW(vb::Right("a", -1), vb::RuntimeError);
}

TEST(VbText, InStrCountsCharacters) {
  struct Case {
    long start;
    const char* haystack;
    const char* needle;
    long expected;
  };
  const Case cases[] = {
      {1, "挖土方,m3", ",", 4}, {1, "a，b,c", ",", 4},  {1, "a，b,c", "，", 2},
      {5, "abcabc", "bc", 5},   {6, "abcabc", "bc", 0}, {1, "abc", "", 1},
      {3, "abc", "", 3},        {4, "abc", "", 4},      {5, "abc", "", 0},
      {1, "", "", 0},           {1, "", "a", 0},        {1, "abc", "ABC", 0},
      {1, "１", "1", 0},        {9, "abc", "a", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::InStr(c.start, c.haystack, c.needle), c.expected)
        << c.start << " " << c.haystack << " " << c.needle;
  }
  EXPECT_EQ(vb::InStr("土方┊m3", "┊"), 3);
  EXPECT_THROW(vb::InStr(0, "abc", "a"), vb::RuntimeError);
}

TEST(VbText, InStrMatchesOnlyWholeCharacters) {
  // The bytes of "中" (E4 B8 AD) hold AD; a stray AD byte must not be found inside it.
  EXPECT_EQ(vb::InStr("中\xAD", "\xAD"), 2);
  EXPECT_EQ(vb::InStrRev("\xAD中", "\xAD"), 1);
}

TEST(VbText, InStrRev) {
  struct Case {
    const char* haystack;
    const char* needle;
    long start;
    long expected;
  };
  const Case cases[] = {
      {"a,b,c", ",", -1, 4},
      {"土方，开挖，m3", "，", -1, 6},
      {"土方，开挖，m3", "，", 4, 3},
      {"abcabc", "bc", 5, 2},
      {"abcabc", "bc", 6, 5},
      {"aaa", "aa", -1, 2},
      {"abc", "x", -1, 0},
      {"abc", "", -1, 3},
      {"abc", "", 2, 2},
      {"abc", "a", 4, 0},
      {"", "a", -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::InStrRev(c.haystack, c.needle, c.start), c.expected)
        << c.haystack << " " << c.needle << " " << c.start;
  }
  EXPECT_THROW(vb::InStrRev("abc", "a", 0), vb::RuntimeError);
}

TEST(VbText, Replace) {
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    const char* expected;
  };
  const Case cases[] = {
      {"a.b.c", ".", ",", "a,b,c"}, {"aab", "ab", "b", "ab"},  // one pass, no rescan
      {"a|b|", "|", "", "ab"},      {"土方，开挖", "，", ",", "土方,开挖"},
      {"abc", "", "x", "abc"},      {"", "a", "b", ""},
      {"aaa", "a", "aa", "aaaaaa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::Replace(c.text, c.find, c.with), c.expected) << c.text;
  }
}

TEST(VbText, TrimRemovesOnlyAsciiBlanks) {
  struct Case {
    const char* text;
    const char* trim;
    const char* ltrim;
    const char* rtrim;
  };
  const Case cases[] = {
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
      {"\u3000a\u3000", "\u3000a\u3000", "\u3000a\u3000", "\u3000a\u3000"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {" 中 ", "中", "中 ", " 中"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::Trim(c.text), c.trim) << '"' << c.text << '"';
    EXPECT_EQ(vb::LTrim(c.text), c.ltrim) << '"' << c.text << '"';
    EXPECT_EQ(vb::RTrim(c.text), c.rtrim) << '"' << c.text << '"';
  }
}

TEST(VbText, CaseChangesAsciiAndFullWidthLatin) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"abcXYZ", "ABCXYZ", "abcxyz"}, {"ａｚ", "ＡＺ", "ａｚ"}, {"ＡＺ", "ＡＺ", "ａｚ"},
      {"土方m3", "土方M3", "土方m3"}, {"αβ", "αβ", "αβ"},       {"１", "１", "１"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::UCase(c.text), c.upper) << c.text;
    EXPECT_EQ(vb::LCase(c.text), c.lower) << c.text;
  }
}

TEST(VbText, SpaceAndString) {
  EXPECT_EQ(vb::Space(3), "   ");
  EXPECT_EQ(vb::Space(0), "");
  EXPECT_EQ(vb::String(3, "┊x"), "┊┊┊");
  EXPECT_EQ(vb::String(2, "-"), "--");
  EXPECT_THROW(vb::Space(-1), vb::RuntimeError);
  EXPECT_THROW(vb::String(2, ""), vb::RuntimeError);
}

TEST(VbCodePage, AscAndChrAreInverse) {
  struct Case {
    const char* ch;
    int code;
  };
  const Case cases[] = {
      {"中", -10544},                                         // D6 D0
      {"a", 97},      {"A", 65}, {"|", 124}, {"，", -23636},  // A3 AC
      {"甲", -17193},                                         // BC D7
      {"┊", -22098},                                          // A9 AE
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::Asc(c.ch), c.code) << c.ch;
    EXPECT_EQ(vb::Chr(c.code), c.ch) << c.code;
  }
  EXPECT_EQ(vb::Asc("中国"), -10544);
  EXPECT_EQ(vb::Chr(0xD6D0), "中");  // the unsigned form of the same code
  EXPECT_EQ(vb::Chr(vb::Asc("甲") + 1), "钾");
}

TEST(VbCodePage, BadCodesAndTextsFail) {
  EXPECT_THROW(vb::Asc(""), vb::RuntimeError);
  const int bad[] = {0x80, 0xFF, 0x8100, 0x817F, 0x81FF, 0xFF40, 0x10000, -40000};
  for (int code : bad) EXPECT_THROW(vb::Chr(code), vb::RuntimeError) << code;
  EXPECT_EQ(vb::Asc("😀"), '?');  // not in the code page
}

TEST(VbChars, RoundTripAndReplaceBadBytes) {
  EXPECT_EQ(vb::ToChars("a中┊"), U"a中┊");
  EXPECT_EQ(vb::FromChars(U"a中┊𠀀"), "a中┊𠀀");
  EXPECT_EQ(vb::ToChars("a\xFF"
                        "b"),
            U"a\uFFFDb");
  EXPECT_EQ(vb::ToChars("\xE4\xB8"), U"\uFFFD\uFFFD");
  EXPECT_EQ(vb::ToChars("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
  EXPECT_EQ(vb::FromChars(std::u32string(1, char32_t{0xD800})), "\uFFFD");
}

}  // namespace

TEST(VbDateText, DatesAndTimesAsTheSystemShowsThem) {
  struct Case {
    double date;
    const char* day;
    const char* time;
  } cases[] = {
      {46370.0, "2026-12-14", "0:00:00"},
      {46370.5 + 5.0 / 86400, "2026-12-14", "12:00:05"},
      {25569.0 + 59.0, "1970-3-1", "0:00:00"},  // past February
      {36585.75, "2000-2-29", "18:00:00"},      // a leap day
      {46370.0 - 1.0 / 172800, "2026-12-14", "0:00:00"},  // half a second before rounds up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.day, vb::DateText(c.date)) << c.date;
    EXPECT_EQ(c.time, vb::TimeText(c.date)) << c.date;
  }
}
