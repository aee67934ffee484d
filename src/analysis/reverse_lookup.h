#pragma once
// The quota rows of the project sheet that use a resource directly, with the
// quantity each consumes for its own quantity, counted as the reports count.

#include <vector>

class App;

namespace analysis {

struct ResourceUse {
  int row = 0;
  double quantity = 0;
};

// Every quota row whose composition names `code`, top to bottom.
std::vector<ResourceUse> FindResourceUse(App& app, int code);

}  // namespace analysis
