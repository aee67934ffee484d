#include "platform/vb.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/gbk.h"
#include "platform/to_integer.h"

namespace vb {
namespace {

// The texts VB gives its trappable errors.
constexpr char kBadCall[] = "无效的过程调用或参数";
constexpr char kOverflow[] = "溢出";
constexpr char kTypeMismatch[] = "类型不匹配";

// ---- UTF-8 characters ------------------------------------------------------

// Byte offset after `count` characters from byte `pos`; `walked` receives
// how many characters there were (fewer than count at the end of s).
size_t Advance(std::string_view s, size_t pos, long count, long* walked = nullptr) {
  long k = 0;
  while (k < count && pos < s.size()) {
    pos += CharBytes(s, pos);
    ++k;
  }
  if (walked) *walked = k;
  return pos;
}

// Finds needle at or after byte `pos` (a character boundary), only at
// character boundaries. Returns the byte offset and advances `index`, the
// 1-based character number of `pos`, to that of the match.
std::optional<size_t> FindAtBoundary(std::string_view s, std::string_view needle, size_t pos,
                                     long& index) {
  while (true) {
    size_t p = s.find(needle, pos);
    if (p == std::string_view::npos) return std::nullopt;
    while (pos < p) {
      pos += CharBytes(s, pos);
      ++index;
    }
    if (pos == p) return p;
  }
}

char32_t Decode(std::string_view s, size_t i, size_t len) {
  auto b = static_cast<unsigned char>(s[i]);
  if (len == 1) return b < 0x80 ? b : 0xFFFD;
  char32_t c = b & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

void Encode(char32_t c, std::string& out) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// ---- Reading numbers -------------------------------------------------------

inline bool IsValBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

struct Scanned {
  double value = 0;
  size_t end = 0;      // byte just after the number
  bool found = false;  // at least one digit was read
};

// Reads a number from s[i]. With `blanks`, Val's blanks are skipped wherever
// they stand; without, the number must be contiguous (CDbl).
class NumberScanner {
 public:
  NumberScanner(std::string_view s, bool blanks) : s_(s), blanks_(blanks) {}

  Scanned Scan() {
    Skip();
    if (i_ < s_.size() && s_[i_] == '&') return ScanRadix();
    bool negative = false;
    if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) {
      negative = s_[i_] == '-';
      ++i_;
    }
    // The mantissa is copied without blanks, then converted in one go so that
    // the result is the correctly rounded double of the decimal text.
    // The buffer grows only with the number's own digits, whatever follows them.
    std::array<char, 96> stack;
    std::string heap;
    char* buf = stack.data();
    size_t capacity = stack.size(), n = 0;
    const auto put = [&](char ch) {
      if (n + 24 > capacity) {  // room stays for the exponent
        capacity *= 2;
        std::string bigger(capacity, '\0');
        std::memcpy(bigger.data(), buf, n);
        heap = std::move(bigger);
        buf = heap.data();
      }
      buf[n++] = ch;
    };
    bool point = false;
    long intDigits = 0, leadingFractionZeros = 0;
    bool significant = false;
    int digits = 0;
    while (true) {
      Skip();
      if (i_ >= s_.size()) break;
      char c = s_[i_];
      if (IsDigit(c)) {
        put(c);
        ++digits;
        if (c != '0') significant = true;
        if (!point && significant) ++intDigits;
        if (point && !significant) ++leadingFractionZeros;
      } else if (c == '.' && !point) {
        put('.');
        point = true;
      } else {
        break;
      }
      ++i_;
    }
    Scanned r;
    if (digits == 0) return r;
    r.found = true;
    r.end = i_;
    long exponent = 0;
    if (!ScanExponent(exponent, r.end)) return r;  // r.found stays, end marks a bad tail
    buf[n++] = 'e';
    auto [p, ec] = std::to_chars(buf + n, buf + n + 16, exponent);
    (void)ec;
    n = static_cast<size_t>(p - buf);
    double v = 0;
    auto res = std::from_chars(buf, buf + n, v);
    if (res.ec == std::errc::result_out_of_range) {
      long magnitude = intDigits > 0 ? intDigits + exponent : exponent - leadingFractionZeros;
      v = magnitude > 0 ? HUGE_VAL : 0.0;
    }
    r.value = negative ? -v : v;
    return r;
  }

 private:
  void Skip() {
    if (!blanks_) return;
    while (i_ < s_.size() && IsValBlank(s_[i_])) ++i_;
  }

  // "E", "e" or, as in VB, "D"/"d", an optional sign and digits. Returns
  // false when the letter was not followed by digits: Val ignores such a
  // tail, CDbl rejects it (end then stays before the letter).
  bool ScanExponent(long& exponent, size_t& end) {
    size_t save = i_;
    Skip();
    if (i_ >= s_.size()) return true;
    char c = s_[i_];
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') {
      i_ = save;
      return true;
    }
    ++i_;
    Skip();
    bool negative = false;
    if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) {
      negative = s_[i_] == '-';
      ++i_;
    }
    bool any = false;
    while (true) {
      Skip();
      if (i_ >= s_.size() || !IsDigit(s_[i_])) break;
      if (exponent < 100000) exponent = exponent * 10 + (s_[i_] - '0');
      any = true;
      ++i_;
    }
    if (!any) {
      exponent = 0;
      return blanks_;
    }
    if (negative) exponent = -exponent;
    end = i_;
    return true;
  }

  // "&H1F", "&O17": VB reads them as 16-bit, else 32-bit, two's complement.
  Scanned ScanRadix() {
    Scanned r;
    ++i_;
    Skip();
    if (i_ >= s_.size()) return r;
    int radix = 0;
    if (s_[i_] == 'H' || s_[i_] == 'h') radix = 16;
    if (s_[i_] == 'O' || s_[i_] == 'o') radix = 8;
    if (radix == 0) return r;
    ++i_;
    uint64_t v = 0;
    while (true) {
      Skip();
      if (i_ >= s_.size()) break;
      char c = s_[i_];
      int d = -1;
      if (IsDigit(c)) d = c - '0';
      if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (d < 0 || d >= radix) break;
      if (v < (uint64_t{1} << 56)) v = v * radix + d;
      r.found = true;
      ++i_;
    }
    r.end = i_;
    if (v <= 0xFFFF) {
      r.value = static_cast<int16_t>(static_cast<uint16_t>(v));
    } else if (v <= 0xFFFFFFFF) {
      r.value = static_cast<int32_t>(static_cast<uint32_t>(v));
    } else {
      r.value = static_cast<double>(v);
    }
    return r;
  }

  std::string_view s_;
  bool blanks_;
  size_t i_ = 0;
};

// ---- Writing numbers -------------------------------------------------------

// A finite value rounded to `precision` significant digits: digits without
// trailing zeros (none for zero) and the decimal exponent of the first one.
struct Decimal {
  std::array<char, 24> d{};
  int n = 0;
  int exp = 0;
  bool negative = false;
};

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
  std::array<std::uint64_t, 20> t{};
  std::uint64_t v = 1;
  for (auto& x : t) {
    x = v;
    v *= 10;
  }
  return t;
}();

// The 15 significant digits of a value a from 1E-5 up to 1E15, as the
// general conversion rounds them: its exact binary value scaled by a power
// of ten and rounded half to even, in whole-number arithmetic. `digits`
// lies in [10^14, 10^15) and stands for digits · 10^(e-14). Empty for a
// value outside that range.
struct FifteenDigits {
  std::uint64_t digits = 0;
  int e = 0;
};
std::optional<FifteenDigits> ScaledDigits(double a) {
  if (!(a >= 1e-5 && a < 1e15)) return std::nullopt;
  static constexpr std::array<std::uint64_t, 20> kPow5 = [] {
    std::array<std::uint64_t, 20> t{};  // 5^19 fits in 64 bits
    std::uint64_t v = 1;
    for (auto& x : t) {
      x = v;
      v *= 5;
    }
    return t;
  }();
  // a = m * 2^(ex-53) with a 53-bit m (a is a normal number here);
  // a * 10^k = m * 5^k * 2^(k+ex-53), exact in 128 bits.
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int ex = static_cast<int>(bits >> 52) - 1022;
  // a lies in [2^(ex-1), 2^ex): its first digit's place is this or one more.
  int e = ToIntegerOr<int>(std::floor((ex - 1) * 0.30102999566398120), 0);
  for (int tries = 0; tries < 3; ++tries) {
    const int k = 14 - e;
    const int shift = 53 - k - ex;
    if (k < 0 || k > 19 || shift < 1 || shift > 120) return std::nullopt;
    const unsigned __int128 n = static_cast<unsigned __int128>(m) * kPow5[static_cast<size_t>(k)];
    auto digits = static_cast<std::uint64_t>(n >> shift);
    if (digits < kPow10[14]) {
      --e;
      continue;
    }
    if (digits >= kPow10[15]) {
      ++e;
      continue;
    }
    const unsigned __int128 one = 1;
    const unsigned __int128 rest = n & ((one << shift) - 1), half = one << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    if (digits == kPow10[15]) return FifteenDigits{kPow10[14], e + 1};
    return FifteenDigits{digits, e};
  }
  return std::nullopt;
}

template <class T>
Decimal Decompose(T value, int precision) {
  if (!std::isfinite(value)) throw RuntimeError(kOverflow);
  Decimal r;
  if (value == 0) return r;  // also -0
  if constexpr (std::is_same_v<T, double>) {
    // Most figures: without the general conversion, which takes ten times as long.
    if (precision == 15)
      if (const std::optional<FifteenDigits> x = ScaledDigits(std::fabs(value))) {
        r.negative = value < 0;
        r.exp = x->e;
        std::uint64_t digits = x->digits;
        for (int i = 14; i >= 0; --i) {
          r.d[static_cast<size_t>(i)] = static_cast<char>('0' + digits % 10);
          digits /= 10;
        }
        r.n = 15;
        while (r.n > 0 && r.d[static_cast<size_t>(r.n - 1)] == '0') --r.n;
        return r;
      }
  }
  std::array<char, 48> buf;
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                 std::chars_format::scientific, precision - 1);
  (void)ec;
  const char* p = buf.data();
  if (*p == '-') {
    r.negative = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p) {
    if (IsDigit(*p)) r.d[r.n++] = *p;
  }
  std::from_chars(p + (*(p + 1) == '+' ? 2 : 1), end, r.exp);
  while (r.n > 0 && r.d[r.n - 1] == '0') --r.n;
  return r;
}

// VB's number text of a decomposed value; `bigExp` is the first exponent
// written in exponent form (15 for Double, 7 for Single).
std::string NumberText(const Decimal& x, int bigExp) {
  if (x.n == 0) return "0";
  std::string out;
  if (x.negative) out += '-';
  if (x.exp >= bigExp || x.exp < -4) {
    out += x.d[0];
    if (x.n > 1) {
      out += '.';
      out.append(x.d.data() + 1, x.n - 1);
    }
    out += 'E';
    out += x.exp < 0 ? '-' : '+';
    int e = std::abs(x.exp);
    if (e < 10) out += '0';
    out += std::to_string(e);
  } else if (x.exp >= 0) {
    int whole = x.exp + 1;
    if (x.n <= whole) {
      out.append(x.d.data(), x.n);
      out.append(whole - x.n, '0');
    } else {
      out.append(x.d.data(), whole);
      out += '.';
      out.append(x.d.data() + whole, x.n - whole);
    }
  } else {
    out += '.';
    out.append(-x.exp - 1, '0');
    out.append(x.d.data(), x.n);
  }
  return out;
}

// ---- Format patterns -------------------------------------------------------

struct NumberPattern {
  std::string prefix, suffix;
  int intZeros = 0;      // '0' placeholders before the point: digits always shown
  bool grouped = false;  // ',' among the integer placeholders
  bool point = false;
  int fracRequired = 0;  // fraction digits always shown
  int fracTotal = 0;     // fraction digits at most
  int percent = 0;
  bool anyPlaceholder = false;
};

NumberPattern ParsePattern(std::string_view pattern) {
  NumberPattern p;
  bool inFraction = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    std::string& literal = p.anyPlaceholder || p.point ? p.suffix : p.prefix;
    if (c == '0' || c == '#') {
      p.anyPlaceholder = true;
      if (inFraction) {
        ++p.fracTotal;
        if (c == '0') p.fracRequired = p.fracTotal;
      } else if (c == '0') {
        ++p.intZeros;
      }
    } else if (c == '.' && !p.point) {
      p.point = true;
      inFraction = true;
    } else if (c == ',' && !inFraction && p.anyPlaceholder) {
      p.grouped = true;
    } else if (c == '%') {
      ++p.percent;
      literal += c;
    } else if (c == '\\' && i + 1 < pattern.size()) {
      size_t len = CharBytes(pattern, i + 1);
      literal.append(pattern.substr(i + 1, len));
      i += len;
    } else if (c == '"') {
      size_t close = pattern.find('"', i + 1);
      if (close == std::string_view::npos) close = pattern.size();
      literal.append(pattern.substr(i + 1, close - i - 1));
      i = close;
    } else {
      literal += c;
    }
  }
  return p;
}

// Adds one unit in the last place of a decimal digit string.
void IncrementDigits(std::string& digits) {
  for (size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// FormatNumber of a value from 1 up to 1E14 on a pattern of digits only
// (no grouping, percent or literals), in whole-number arithmetic: most
// cells a pass renders are such. The value's 15 digits are its exact binary
// value scaled and rounded half to even, as the number text rounds them;
// the pattern's decimals then round half away from zero. Empty when the
// value or the pattern is another case.
std::optional<std::string> FormatPlainFast(double value, const NumberPattern& p) {
  constexpr int kDigits = 15;
  const double a = std::fabs(value);
  if (!(a >= 1 && a < 1e14) || p.grouped || p.percent > 0 || !p.prefix.empty() ||
      !p.suffix.empty() || p.fracTotal > 7 || p.intZeros > 20)
    return std::nullopt;
  const std::optional<FifteenDigits> x = ScaledDigits(a);
  if (!x) return std::nullopt;
  const std::uint64_t digits = x->digits;
  const int e = x->e;
  // digits * 10^(e-14), to fracTotal decimals: drop 14-e-fracTotal digits.
  const int drop = kDigits - 1 - e - p.fracTotal;
  if (drop < -4) return std::nullopt;  // past 64 bits
  std::uint64_t scaled = digits;       // the value in units of 10^-fracTotal
  if (drop > 0) {
    const std::uint64_t unit = kPow10[static_cast<size_t>(drop)];
    scaled = digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
  } else {
    scaled = digits * kPow10[static_cast<size_t>(-drop)];
  }
  const std::uint64_t fracUnit = kPow10[static_cast<size_t>(p.fracTotal)];
  std::array<char, 64> buf;
  char* out = buf.data();
  if (value < 0 && scaled != 0) *out++ = '-';
  const std::uint64_t whole = scaled / fracUnit;
  char* wholeStart = out;
  if (whole != 0) out = std::to_chars(out, buf.data() + buf.size(), whole).ptr;
  const long wholeLen = out - wholeStart;
  if (wholeLen < p.intZeros) {
    const long pad = p.intZeros - wholeLen;
    std::memmove(wholeStart + pad, wholeStart, static_cast<size_t>(wholeLen));
    std::fill(wholeStart, wholeStart + pad, '0');
    out += pad;
  }
  if (p.point) *out++ = '.';
  std::uint64_t fraction = scaled % fracUnit;
  int fracLen = p.fracTotal;
  while (fracLen > p.fracRequired && fraction % 10 == 0) {
    fraction /= 10;
    --fracLen;
  }
  for (int i = fracLen; i-- > 0;) {
    out[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out += fracLen;
  return std::string(buf.data(), out);
}

std::string FormatNumber(double value, const NumberPattern& p) {
  if (std::optional<std::string> fast = FormatPlainFast(value, p)) return *std::move(fast);
  for (int k = 0; k < p.percent; ++k) value *= 100;
  // Rounded to 15 digits first, as the number text is: 2.675 is stored just
  // below 2.675, yet shows "2.68" with two decimals.
  Decimal x = Decompose(value, 15);
  std::string whole, fraction;
  bool zero = x.n == 0 || -x.exp - 1 > p.fracTotal;
  if (!zero) {
    // Digits down to the first dropped one, at places exp .. -(fracTotal+1).
    std::string all;
    int firstPlace = std::max(x.exp, 0);
    for (int place = firstPlace; place >= -(p.fracTotal + 1); --place) {
      int k = x.exp - place;
      all += k >= 0 && k < x.n ? x.d[k] : '0';
    }
    bool roundUp = all.back() >= '5';  // half away from zero
    all.pop_back();
    if (roundUp) IncrementDigits(all);
    size_t wholeLen = all.size() - static_cast<size_t>(p.fracTotal);
    whole = all.substr(0, wholeLen);
    fraction = all.substr(wholeLen);
  } else {
    fraction.assign(p.fracTotal, '0');
  }
  size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "" : whole.substr(firstNonZero);
  zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  if (whole.size() < static_cast<size_t>(p.intZeros))
    whole.insert(0, p.intZeros - whole.size(), '0');
  if (p.grouped) {
    for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) whole.insert(k, 1, ',');
  }
  while (fraction.size() > static_cast<size_t>(p.fracRequired) && fraction.back() == '0') {
    fraction.pop_back();
  }
  std::string out;
  // A value that rounds to nothing is shown without a sign: "-0.00" in a
  // report reads as a fault.
  if (x.negative && !zero) out += '-';
  out += p.prefix;
  out += whole;
  if (p.point) out += '.';
  out += fraction;
  out += p.suffix;
  return out;
}

void RequireNonNegative(long n) {
  if (n < 0) throw RuntimeError(kBadCall);
}

}  // namespace

// ---- Numbers ---------------------------------------------------------------

namespace {

// Most numbers in cells are plain decimals ("-12.5", "300", ".25") ended by
// the text's end or by a character that cannot go on with a number: those
// convert where they stand, with no copy whatever the text's length.
std::optional<double> PlainDecimal(std::string_view s) {
  const bool negative = s[0] == '-';
  const char* const begin = s.data();
  const char* const end = begin + s.size();
  const char* at = begin + (negative ? 1 : 0);
  // Past 19 digits the mantissa wraps; it is then not used.
  uint64_t mantissa = 0;
  const auto digitsFrom = [&](const char* from) {
    while (at != end && IsDigit(*at)) mantissa = mantissa * 10 + static_cast<uint64_t>(*at++ - '0');
    return at - from;
  };
  long digits = digitsFrom(at), fraction = 0;
  if (at != end && *at == '.') {
    ++at;
    fraction = digitsFrom(at);
    digits += fraction;
  }
  if (digits == 0) return std::nullopt;
  // Blanks may carry on the number ("1 000"), a letter may start an
  // exponent; blanks before anything else ("1  土方工程") end it.
  const char* next = at;
  while (next != end && IsValBlank(*next)) ++next;
  if (next != end) {
    const char c = *next;
    if (IsDigit(c) || c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      if (next != at || c != '.') return std::nullopt;
    }
  }
  // Both operands exact, so the one division rounds as the decimal text
  // would: the same double as the full conversion, in a fraction of its time.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (digits <= 19 && mantissa <= (uint64_t{1} << 53) && fraction <= 22) {
    const double v = static_cast<double>(mantissa) / kPowersOfTen[fraction];
    return negative ? -v : v;
  }
  const size_t i = static_cast<size_t>(at - begin);
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + i, v);
  if (res.ec != std::errc() || res.ptr != s.data() + i) return std::nullopt;
  return v;
}

}  // namespace

double Val(std::string_view text) {
  if (text.empty()) return 0;
  // Most cells hold names: leave them at once.
  char c = text[0];
  if (!IsDigit(c) && c != '.' && c != '-' && c != '+' && c != '&' && !IsValBlank(c)) return 0;
  if (const std::optional<double> plain = PlainDecimal(text)) return *plain;
  return NumberScanner(text, true).Scan().value;
}

double CDbl(std::string_view text) {
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  if (b == std::string_view::npos) throw RuntimeError(kTypeMismatch);
  std::string_view core = text.substr(b, e - b + 1);
  Scanned r = NumberScanner(core, false).Scan();
  if (!r.found || r.end != core.size()) throw RuntimeError(kTypeMismatch);
  if (!std::isfinite(r.value)) throw RuntimeError(kOverflow);
  return r.value;
}

std::optional<double> WholeDecimal(std::string_view text) {
  const size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::nullopt;
  const std::string_view core = text.substr(b, text.find_last_not_of(" \t") - b + 1);
  if (core.front() == '&') return std::nullopt;
  const Scanned r = NumberScanner(core, false).Scan();
  if (!r.found || r.end != core.size()) return std::nullopt;
  return r.value;
}

std::optional<std::string> WholeCentsText(double value, bool leadingZero) {
  // A double that is the nearest one to a number of cents of at most 15
  // digits reads back, at 15 significant digits, as exactly that number:
  // its text is written from the cents, without the general conversion
  // (most figures are money, and reports write hundreds of thousands).
  if (!(std::fabs(value) < 1e12)) return std::nullopt;
  const double scaled = std::nearbyint(value * 100);
  if (scaled == 0 || scaled / 100 != value) return std::nullopt;
  const std::optional<long long> cents = ToInteger<long long>(scaled);
  if (!cents) return std::nullopt;
  unsigned long long whole = *cents < 0 ? 0ULL - static_cast<unsigned long long>(*cents)
                                        : static_cast<unsigned long long>(*cents);
  char text[24];
  char* const end = text + sizeof text;
  char* at = end;
  const auto fraction = static_cast<unsigned>(whole % 100);
  whole /= 100;
  if (fraction != 0) {
    if (fraction % 10 != 0) *--at = static_cast<char>('0' + fraction % 10);
    *--at = static_cast<char>('0' + fraction / 10);
    *--at = '.';
  }
  if (whole != 0 || leadingZero || fraction == 0) {
    do {
      *--at = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
  }
  if (*cents < 0) *--at = '-';
  return std::string(at, end);
}

std::string CStr(double value) {
  if (std::optional<std::string> cents = WholeCentsText(value, false)) return std::move(*cents);
  return NumberText(Decompose(value, 15), 15);
}

std::string Str(double value) {
  std::string s = CStr(value);
  if (s[0] != '-') s.insert(s.begin(), ' ');
  return s;
}

std::string CStrSingle(float value) {
  return NumberText(Decompose(value, 7), 7);
}

std::string StrSingle(float value) {
  std::string s = CStrSingle(value);
  if (s[0] != '-') s.insert(s.begin(), ' ');
  return s;
}

namespace {
double RoundHalfEven(double value) {
  double f = std::floor(value);
  double rest = value - f;  // exact for every finite double
  if (rest > 0.5 || (rest == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
  return f;
}
}  // namespace

void FailOverflow() {
  throw RuntimeError(kOverflow);
}

int16_t CInt16(double value) {
  if (!std::isfinite(value)) FailOverflow();
  return ToIntegerOrFail<int16_t>(RoundHalfEven(value));
}

int32_t CLng(double value) {
  if (!std::isfinite(value)) FailOverflow();
  return ToIntegerOrFail<int32_t>(RoundHalfEven(value));
}

double Int(double value) {
  return std::floor(value);
}
double Fix(double value) {
  return std::trunc(value);
}

namespace {

// A pass formats thousands of cells with the same few patterns: each is
// read once.
const NumberPattern& ParsedPattern(std::string_view pattern) {
  struct Parsed {
    std::string text;
    NumberPattern pattern;
  };
  thread_local std::array<Parsed, 4> parsed;
  thread_local size_t next = 0;
  for (const Parsed& p : parsed)
    if (!p.text.empty() && p.text == pattern) return p.pattern;
  Parsed& slot = parsed[next];
  next = (next + 1) % parsed.size();
  slot = {std::string(pattern), ParsePattern(pattern)};
  return slot.pattern;
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
  if (pattern.empty()) return CStr(value);
  const NumberPattern& p = ParsedPattern(pattern);
  if (!p.anyPlaceholder && !p.point) return p.prefix;
  return FormatNumber(value, p);
}

CivilTime Civil(double date) {
  // Days to a civil date by Howard Hinnant's algorithm; day 25569 is 1970-01-01.
  const double dayPart = std::floor(date);
  // Days outside VB's dates (years 100 to 9999) overflow, as CDate does.
  if (!(dayPart >= -657434 && dayPart <= 2958465)) FailOverflow();
  long long seconds = ToIntegerOrFail<long long>(std::round((date - dayPart) * 86400.0));
  long long z = ToIntegerOrFail<long long>(dayPart) - 25569 + 719468;
  if (seconds >= 86400) {
    seconds -= 86400;
    ++z;
  }
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<int>(y),
          static_cast<int>(m),
          static_cast<int>(d),
          static_cast<int>(seconds / 3600),
          static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60)};
}

std::string DateText(double date) {
  const CivilTime t = Civil(date);
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
}

std::string TimeText(double date) {
  const CivilTime t = Civil(date);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

// ---- Texts -----------------------------------------------------------------

long Len(std::string_view s) {
  long n = 0;
  size_t i = 0;
  while (i < s.size()) {
    i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : CharBytes(s, i);
    ++n;
  }
  return n;
}

std::string Mid(std::string_view s, long start, long length) {
  if (start < 1) throw RuntimeError(kBadCall);
  size_t b = Advance(s, 0, start - 1);
  if (length < 0) return std::string(s.substr(b));
  return std::string(s.substr(b, Advance(s, b, length) - b));
}

std::string Left(std::string_view s, long n) {
  RequireNonNegative(n);
  return std::string(s.substr(0, Advance(s, 0, n)));
}

std::string Right(std::string_view s, long n) {
  RequireNonNegative(n);
  long len = Len(s);
  if (n >= len) return std::string(s);
  return std::string(s.substr(Advance(s, 0, len - n)));
}

long InStr(std::string_view haystack, std::string_view needle) {
  return InStr(1, haystack, needle);
}

long InStr(long start, std::string_view haystack, std::string_view needle) {
  if (start < 1) throw RuntimeError(kBadCall);
  if (haystack.empty()) return 0;
  long walked = 0;
  size_t pos = Advance(haystack, 0, start - 1, &walked);
  if (walked < start - 1) return 0;  // start beyond the end + 1
  if (needle.empty()) return start;
  long index = start;
  return FindAtBoundary(haystack, needle, pos, index) ? index : 0;
}

long InStrRev(std::string_view haystack, std::string_view needle, long start) {
  if (start < 1 && start != -1) throw RuntimeError(kBadCall);
  if (haystack.empty()) return 0;
  long len = Len(haystack);
  if (start == -1) start = len;
  if (start > len) return 0;
  if (needle.empty()) return start;
  // The match must lie within the first `start` characters.
  std::string_view head = haystack.substr(0, Advance(haystack, 0, start));
  long index = 1, found = 0;
  size_t pos = 0;
  while (auto p = FindAtBoundary(head, needle, pos, index)) {
    found = index;
    pos = *p + CharBytes(head, *p);
    ++index;
  }
  return found;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  if (find.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  long index = 1;
  const long findLen = Len(find);
  while (auto p = FindAtBoundary(s, find, pos, index)) {
    out.append(s.substr(pos, *p - pos));
    out.append(with);
    pos = *p + find.size();
    index += findLen;
  }
  out.append(s.substr(pos));
  return out;
}

std::string_view TrimView(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string Trim(std::string_view s) {
  return std::string(TrimView(s));
}

std::string LTrim(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

namespace {
// Full-width Latin letters: U+FF21..FF3A upper (EF BC A1..BA), U+FF41..FF5A
// lower (EF BD 81..9A). 0xEF only ever begins a character, so a byte scan is safe.
std::string ChangeCase(std::string_view s, bool upper) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    auto b = static_cast<unsigned char>(out[i]);
    if (upper && b >= 'a' && b <= 'z') {
      out[i] = static_cast<char>(b - 32);
    } else if (!upper && b >= 'A' && b <= 'Z') {
      out[i] = static_cast<char>(b + 32);
    } else if (b == 0xEF && i + 2 < out.size()) {
      auto b1 = static_cast<unsigned char>(out[i + 1]);
      auto b2 = static_cast<unsigned char>(out[i + 2]);
      if (upper && b1 == 0xBD && b2 >= 0x81 && b2 <= 0x9A) {
        out[i + 1] = static_cast<char>(0xBC);
        out[i + 2] = static_cast<char>(b2 + 0x20);
        i += 2;
      } else if (!upper && b1 == 0xBC && b2 >= 0xA1 && b2 <= 0xBA) {
        out[i + 1] = static_cast<char>(0xBD);
        out[i + 2] = static_cast<char>(b2 - 0x20);
        i += 2;
      }
    }
  }
  return out;
}
}  // namespace

std::string UCase(std::string_view s) {
  return ChangeCase(s, true);
}
std::string LCase(std::string_view s) {
  return ChangeCase(s, false);
}

std::string Space(long n) {
  RequireNonNegative(n);
  return std::string(static_cast<size_t>(n), ' ');
}

std::string String(long n, std::string_view ch) {
  RequireNonNegative(n);
  if (ch.empty()) throw RuntimeError(kBadCall);
  std::string_view first = ch.substr(0, CharBytes(ch, 0));
  std::string out;
  out.reserve(first.size() * static_cast<size_t>(n));
  for (long k = 0; k < n; ++k) out.append(first);
  return out;
}

// ---- GBK codes -------------------------------------------------------------

int Asc(std::string_view ch) {
  if (ch.empty()) throw RuntimeError(kBadCall);
  auto b = static_cast<unsigned char>(ch[0]);
  if (b < 0x80) return b;
  std::optional<std::string> bytes = gbk::FromUtf8Strict(ch.substr(0, CharBytes(ch, 0)));
  if (bytes && bytes->size() == 1) return static_cast<unsigned char>((*bytes)[0]);
  if (bytes && bytes->size() == 2) {
    auto code = static_cast<uint16_t>((static_cast<unsigned char>((*bytes)[0]) << 8) |
                                      static_cast<unsigned char>((*bytes)[1]));
    return static_cast<int16_t>(code);
  }
  // Not in the code page: the ANSI conversion writes "?".
  return '?';
}

std::string Chr(int code) {
  if (code < -32768 || code > 65535) throw RuntimeError(kBadCall);
  if (code < 0) code += 65536;
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  int lead = code >> 8, trail = code & 0xFF;
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail == 0x7F || trail > 0xFE) {
    throw RuntimeError(kBadCall);
  }
  const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::optional<std::string> text = gbk::ToUtf8Strict(std::string_view(bytes, 2));
  if (!text || text->empty() || Len(*text) != 1) throw RuntimeError(kBadCall);
  return *text;
}

// ---- Code points -----------------------------------------------------------

std::u32string ToChars(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    size_t len = CharBytes(utf8, i);
    out += Decode(utf8, i, len);
    i += len;
  }
  return out;
}

std::string FromChars(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size() * 3);
  for (char32_t c : chars) Encode(c, out);
  return out;
}

}  // namespace vb
