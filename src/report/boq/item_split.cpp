#include <string>

#include "platform/vb.h"
#include "report/boq/item_costing.h"
#include "report/boq/item_reports.h"

namespace report {

std::string Subssljs(double base, const std::string& text) {
  if (text.empty()) return std::string();
  const size_t ascii = text.find('/'), wide = text.find("／");
  const size_t at = std::min(ascii, wide);
  const std::string first = text.substr(0, at);
  const std::string second =
      at == std::string::npos ? std::string() : text.substr(at + (at == ascii ? 1 : 3));
  auto part = [&](const std::string& t) {
    const double v = vb::Val(t);
    return v == 0 ? std::string() : PointForm(vb::Int(base / v * 100 + 0.50001) / 100);
  };
  const std::string a = part(first), b = part(second);
  if (!a.empty() && !b.empty()) return a + "/" + b;
  if (!b.empty()) return "/" + b;
  return a;
}

}  // namespace report
