#pragma once
// The library that a quota number typed into a sheet row is looked up in.

#include <string>

#include "quota/quota_library.h"

namespace quota {

// By the row's trimmed library text: numbers above 110000 are supplementary
// quotas unless the row names the enterprise library or the estimate book's
// range.
Library LibraryOfTypedNumber(const std::string& word, double number);

}  // namespace quota
