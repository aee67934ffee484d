#pragma once
// Quota insertion hands a budget quota listed in the synthesizer option file
// (sysdata\ysjzde\yszntz.dpp) to the quota synthesizer instead of inserting it.

#include <string>

class App;

namespace quota {

// `quotaLine` is the chosen quota line of the budget book's name file,
// trimmed; `ownerLeft` the item-adding window's Left, beside which the
// synthesizer stands. Returns true when the quota is listed: the synthesizer
// was then shown modally and inserted whatever rows it inserted itself.
// Returns false when it is not listed (or the option file cannot be read):
// the caller inserts the quota as one row.
bool HandToSynthesizer(App& app, const std::string& quotaLine, int ownerLeft);

}  // namespace quota
