// The evaluator: any text evaluates without crashing, to a finite number or
// an error code, and the same text gives the same answer twice.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/evaluator.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Deep nesting is a known limit of its own, tested apart.
  if (fuzz::NestingDepth(text) > 100) return 0;
  std::string resultText;
  Evaluator ev(resultText, [] { return Evaluator::LocalTime{2024, 5, 3, 14, 5, 9.25}; });
  const double value = ev.Evaluate(text, false);
  const int32_t error = ev.Error();
  if (error == Evaluator::NoError) {
    fuzz::Check(std::isfinite(value), "a finite result expected", resultText);
    fuzz::Check(ev.Assigned(), "a result without an error is assigned");
  }
  const std::string stored = ev.Expression();
  ev.Expression(stored);
  fuzz::Check(ev.Expression() == stored, "storing the stored expression changed it", stored);
  if (stored.find("RND") != std::string::npos) return 0;  // draws anew on every call
  const double again = ev.Result();
  fuzz::Check(ev.Error() == error, "a second evaluation gives another error", stored);
  fuzz::Check(error != Evaluator::NoError || again == value,
              "a second evaluation gives another value", stored);
  return 0;
}
