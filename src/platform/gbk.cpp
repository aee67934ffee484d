#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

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
    std::string out(static_cast<std::size_t>(static_cast<double>(in.size()) * growth_) + 16, '\0');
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

Converter& Decoder() {
  // GB18030 gives at most 3 UTF-8 bytes for 2 bytes, 4 for 4.
  thread_local Converter c(kInnerCodec, kFileCodec, 1.5);
  return c;
}

Converter& Encoder() {
  // A 2-byte UTF-8 character may take 4 bytes in GB18030.
  thread_local Converter c(kFileCodec, kInnerCodec, 2);
  return c;
}

bool IsAscii(std::string_view s) {
  for (unsigned char b : s) {
    if (b >= 0x80) return false;
  }
  return true;
}

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";
// U+FFFD as GB18030 writes it.
constexpr std::string_view kGbReplacement = "\x84\x31\xA4\x37";

}  // namespace

std::string ToUtf8(std::string_view gbkBytes) {
  if (IsAscii(gbkBytes)) return std::string(gbkBytes);
  return *Decoder().Run(gbkBytes, kUtf8Replacement);
}

std::string FromUtf8(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return *Encoder().Run(utf8, kGbReplacement);
}

std::optional<std::string> ToUtf8Strict(std::string_view gbkBytes) {
  if (IsAscii(gbkBytes)) return std::string(gbkBytes);
  return Decoder().Run(gbkBytes, {});
}

std::optional<std::string> FromUtf8Strict(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Encoder().Run(utf8, {});
}

}  // namespace gbk
