#pragma once
// Money amounts in the Chinese capital numerals of financial documents.

#include <string>
#include <string_view>

#include "common/app.h"

namespace modpubvar {

// '12345.67' -> ' 壹萬贰仟叁佰肆拾伍圆陆角 柒分 '. The blanks belong to the
// result (the reports print it as it comes). More than 16 integer digits
// are refused with a message; an amount that is no number gives ''.
std::string AmountToChineseCapitals(App& app, std::string_view amount);

}  // namespace modpubvar
