#pragma once
// The system's text files are in the Chinese ANSI code page. Inside the
// program text is UTF-8; conversion happens only here.

#include <optional>
#include <string>
#include <string_view>

namespace gbk {

// GBK (read as GB18030, a superset) bytes to UTF-8. Bytes that do not decode
// become U+FFFD so that a damaged line still reads.
std::string ToUtf8(std::string_view gbkBytes);

// UTF-8 to GBK bytes; a character outside GBK is kept in its GB18030 form.
std::string FromUtf8(std::string_view utf8);

// Strict variants: nullopt when the input does not convert.
std::optional<std::string> ToUtf8Strict(std::string_view gbkBytes);
std::optional<std::string> FromUtf8Strict(std::string_view utf8);

}  // namespace gbk
