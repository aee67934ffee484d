#pragma once
// Texts written into documents of other programs (.xlsx, RTF, PDF): a NUL
// ends a text in them and most other control characters make the file
// unreadable or show as garbage, so they are dropped; the rest of the text
// stays as it was.

#include <string>
#include <string_view>

namespace platform {

// The text without its control characters (U+0000 to U+001F, U+007F to
// U+009F), tab, line feed and carriage return excepted; a byte that is not
// UTF-8 becomes U+FFFD.
std::string PrintableText(std::string_view text);
// Whether PrintableText leaves `text` as it is.
bool IsPrintableText(std::string_view text);

}  // namespace platform
