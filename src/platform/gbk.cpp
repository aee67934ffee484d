#include "platform/gbk.h"
#include "platform/to_integer.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace gbk {
namespace {

constexpr char kFileCodec[] = "GB18030";
constexpr char kInnerCodec[] = "UTF-8";

// One conversion descriptor per direction and thread: iconv_t carries state
// and must not be shared between threads, and opening one per call is slow.
class Converter {
 public:
  // `growth`: the most output bytes one input byte can give, so that the
  // output is sized once.
  Converter(const char* to, const char* from, double growth)
      : cd_(iconv_open(to, from)), growth_(growth) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts the whole input. Where a byte does not convert, `replacement`
  // (already in the target encoding) is written and the byte skipped; with
  // an empty replacement the conversion fails instead.
  std::optional<std::string> Run(std::string_view in, std::string_view replacement) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(vb::ToIntegerOrFail<std::size_t>(static_cast<double>(in.size()) * growth_) + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t used = 0;
    while (srcLeft > 0) {
      char* dst = out.data() + used;
      size_t dstLeft = out.size() - used;
      size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      used = out.size() - dstLeft;
      if (rc != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // EILSEQ: a bad sequence; EINVAL: a sequence cut off at the end.
      if (replacement.empty()) return std::nullopt;
      if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
      out.replace(used, replacement.size(), replacement);
      used += replacement.size();
      ++src;
      --srcLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
  }

 private:
  iconv_t cd_;
  double growth_;
};

// Decoding as Converter does, faster: runs of plain ASCII are copied eight
// bytes at a time, and two-byte characters, the bulk of a Chinese text, come
// from a table that iconv fills the first time each one is met. Everything
// else (four-byte characters, bad bytes) goes to iconv a few bytes at a time,
// so the result is iconv's to the byte.
class Decoder {
 public:
  Decoder() : cd_(iconv_open(kInnerCodec, kFileCodec)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + kFileCodec + " to " +
                               kInnerCodec);
    }
  }
  ~Decoder() { iconv_close(cd_); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  std::optional<std::string> Run(std::string_view in, std::string_view replacement) {
    static_assert(std::endian::native == std::endian::little);
    if (table_.empty()) table_.assign(kLeads * 256, kUnknown);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // GB18030 gives at most 3 UTF-8 bytes for 2 bytes, 4 for 4; only bad
    // bytes grow more. The text is decoded into a small buffer and appended
    // from there, so that the result is never filled with zeros first.
    std::string out;
    out.reserve(in.size() + in.size() / 2 + 16);
    char buffer[kBuffer + kStepRoom];
    const char* p = in.data();
    const char* const end = p + in.size();
    std::size_t used = 0;  // of the buffer
    while (p < end) {
      if (used > kBuffer) {
        out.append(buffer, used);
        used = 0;
      }
      char* o = buffer + used;
      if (end - p >= 8) {
        // The ASCII bytes before the first other one; all eight are copied,
        // the room allows it.
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const std::uint64_t high = w & 0x8080808080808080ULL;
        const auto ascii = high == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(high)) / 8;
        std::memcpy(o, p, 8);
        used += ascii;
        p += ascii;
        if (ascii == 8) continue;
        o += ascii;
      } else if (static_cast<unsigned char>(*p) < 0x80) {
        *o = *p++;
        ++used;
        continue;
      }
      const auto lead = static_cast<unsigned char>(*p);
      if (end - p >= 2 && lead >= 0x81 && lead <= 0xFE) {
        const auto trail = static_cast<unsigned char>(p[1]);
        if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) {
          std::uint32_t& e = table_[(lead - 0x81) * 256 + trail];
          if (e == kUnknown) e = Learn(p);
          if (e != kSlow) {
            // Four bytes stored at once (the room allows it); the length counts.
            const std::uint32_t bytes = e >> 8;
            std::memcpy(o, &bytes, 4);
            used += e & 0xFF;
            p += 2;
            continue;
          }
        }
      }
      // A window of four bytes holds any whole character that starts here.
      char* src = const_cast<char*>(p);
      std::size_t srcLeft = std::min<std::size_t>(static_cast<std::size_t>(end - p), 4);
      char* dst = o;
      std::size_t dstLeft = sizeof buffer - used;
      const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      used = static_cast<std::size_t>(dst - buffer);
      if (rc == static_cast<std::size_t>(-1)) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      if (src != p) {
        p = src;
        continue;
      }
      // A bad or cut-off sequence: replaced, and reading goes on at the next byte.
      if (replacement.empty()) return std::nullopt;
      out.append(buffer, used);
      out.append(replacement);
      used = 0;
      ++p;
    }
    out.append(buffer, used);
    return out;
  }

 private:
  static constexpr std::size_t kLeads = 0xFE - 0x81 + 1;
  static constexpr std::size_t kBuffer = 4096;
  // The most one step writes: eight ASCII bytes, then four of a character.
  static constexpr std::size_t kStepRoom = 16;
  // A table entry: the UTF-8 length in the low byte, the bytes above it.
  static constexpr std::uint32_t kUnknown = 0, kSlow = 0xFF;

  std::uint32_t Learn(const char* pair) {
    char* src = const_cast<char*>(pair);
    std::size_t srcLeft = 2;
    char utf8[8];
    char* dst = utf8;
    std::size_t dstLeft = sizeof utf8;
    const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
    const auto n = static_cast<std::size_t>(dst - utf8);
    if (rc == static_cast<std::size_t>(-1)) {
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      return kSlow;
    }
    if (srcLeft != 0 || n < 2 || n > 3) return kSlow;
    std::uint32_t e = static_cast<std::uint32_t>(n);
    for (std::size_t k = 0; k < n; ++k)
      e |= static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[k])) << (8 * (k + 1));
    return e;
  }

  iconv_t cd_;
  std::vector<std::uint32_t> table_;  // by lead byte and trail byte
};

Decoder& TheDecoder() {
  thread_local Decoder d;
  return d;
}

Converter& Encoder() {
  // A 2-byte UTF-8 character may take 4 bytes in GB18030.
  thread_local Converter c(kFileCodec, kInnerCodec, 2);
  return c;
}

bool IsAscii(std::string_view s) {
  // Eight bytes at a time: most files are ASCII for long stretches.
  const char* p = s.data();
  const char* const end = p + s.size();
  for (; end - p >= 8; p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080ULL) return false;
  }
  for (; p < end; ++p) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  }
  return true;
}

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";
// U+FFFD as GB18030 writes it.
constexpr std::string_view kGbReplacement = "\x84\x31\xA4\x37";

}  // namespace

std::string ToUtf8(std::string_view gbkBytes) {
  if (IsAscii(gbkBytes)) return std::string(gbkBytes);
  return *TheDecoder().Run(gbkBytes, kUtf8Replacement);
}

std::string FromUtf8(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return *Encoder().Run(utf8, kGbReplacement);
}

std::optional<std::string> ToUtf8Strict(std::string_view gbkBytes) {
  if (IsAscii(gbkBytes)) return std::string(gbkBytes);
  return TheDecoder().Run(gbkBytes, {});
}

std::optional<std::string> FromUtf8Strict(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Encoder().Run(utf8, {});
}

}  // namespace gbk
