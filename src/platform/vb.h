#pragma once
// The VB6 behaviours that change the program's results, on UTF-8 text.
// Lengths and positions count characters (code points), never bytes;
// positions are 1-based as in the files and messages of the program.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vbarray.h"

namespace vb {

// Bytes of the UTF-8 character that starts at s[i]. A byte that begins no
// valid sequence is a character of its own, so that every function here
// (and ToChars, which makes it U+FFFD) counts a damaged text the same way.
inline size_t CharBytes(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 1;
  }
  if (i + n > s.size()) return 1;
  auto c1 = static_cast<unsigned char>(s[i + 1]);
  if (c1 < lo || c1 > hi) return 1;
  for (size_t k = 2; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// Numeric value of a text: the leading number (sign, digits, one ".", an
// optional exponent); blanks, tabs and line feeds are skipped wherever they
// stand; reading stops at the first other character; no number reads 0.
double Val(std::string_view text);

// Strict conversion of a whole text to a number (CDbl): throws RuntimeError
// when the text is not a number.
double CDbl(std::string_view text);
// The number a whole text is, blanks and tabs around it aside: a sign,
// digits with at most one point, an exponent, and nothing else ("1,500",
// "1|2", "12%", "1 2" and "&H10" are none). May be infinite ("1e999").
std::optional<double> WholeDecimal(std::string_view text);

// Number text of a Double: "." as the point, at most 15 significant digits,
// no trailing zeros, no "0" before the point below 1, exponent form for very
// large or small magnitudes ("1E+15", "1E-05"). CStr has no leading blank.
// An infinite or NaN value (an overflowed result) throws RuntimeError.
std::string CStr(double value);
// CStr's text of a value that is a whole number of cents below 10^12 in
// magnitude; none for any other value. With `leadingZero` a fraction of
// one reads "0.05" rather than CStr's ".05".
std::optional<std::string> WholeCentsText(double value, bool leadingZero);
// As CStr, with a leading blank before a non-negative number (Str, Print #).
std::string Str(double value);
// The same for Single values: 7 significant digits.
std::string CStrSingle(float value);
std::string StrSingle(float value);

// Store into a 16-bit Integer: rounds half to even; throws RuntimeError
// outside -32768..32767. CLng likewise for 32 bits.
int16_t CInt16(double value);
int32_t CLng(double value);

// Int: largest whole number not above; Fix: toward zero.
double Int(double value);
double Fix(double value);

// Format with the numeric patterns the program uses ("0", "0.00", "##0.000",
// "#,##0.00", "0.00%" ...): '0' a digit always shown, '#' a digit shown when
// needed, ',' thousands grouping, '%' a hundredfold value. The value is taken
// to 15 significant digits, then rounded half away from zero.
std::string Format(double value, std::string_view pattern);

// A date value (days since 1899-12-30, the time as the fraction) as the
// system shows it: "2026-12-14" and "9:05:07".
struct CivilTime {
  int year, month, day, hour, minute, second;
};
CivilTime Civil(double date);
std::string DateText(double date);
std::string TimeText(double date);

// Characters of the text.
long Len(std::string_view s);
// Mid(s, start, length): start is 1-based; length < 0 means to the end.
std::string Mid(std::string_view s, long start, long length = -1);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// 1-based position of needle at or after start, 0 when absent.
long InStr(std::string_view haystack, std::string_view needle);
long InStr(long start, std::string_view haystack, std::string_view needle);
// 1-based position of the last needle lying within the first start
// characters (-1: the whole text).
long InStrRev(std::string_view haystack, std::string_view needle, long start = -1);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
// Removes ASCII blanks (U+0020) only.
std::string Trim(std::string_view s);
// The same blanks trimmed, in place: for tests that need no copy.
std::string_view TrimView(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
std::string Space(long n);
std::string String(long n, std::string_view ch);

// Code of the first character in the GBK code page as VB gives it: a
// double-byte character is a negative 16-bit number ('中' is -10544).
int Asc(std::string_view ch);
// Character of a GBK code (the reverse of Asc); throws RuntimeError when the
// code names no character.
std::string Chr(int code);

// The text as code points, and back.
std::u32string ToChars(std::string_view utf8);
std::string FromChars(std::u32string_view chars);

}  // namespace vb
