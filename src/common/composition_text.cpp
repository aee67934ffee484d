#include "common/composition_text.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/to_integer.h"
#include "platform/typed_number.h"
#include "platform/vb.h"

namespace composition {

namespace {

constexpr std::string_view kWideComma = "，";
constexpr int kLastField = 200;

// Every field at either comma; a separator that ends the text starts no
// field, as the readers keep it in the last one.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t width = text[i] == ',' ? 1 : text.substr(i).starts_with(kWideComma) ? 3 : 0;
    if (width == 0) {
      ++i;
      continue;
    }
    fields.push_back(text.substr(start, i - start));
    i += width;
    start = i;
  }
  if (start < text.size() || fields.empty()) fields.push_back(text.substr(start));
  return fields;
}

bool Blank(std::string_view field) {
  return vb::TrimView(field).empty();
}

bool Bracketed(std::string_view field) {
  const std::string_view t = vb::TrimView(field);
  return t.starts_with("(") || t.starts_with("（");
}

// A quantity reads when it is blank, bracketed or a number a Double holds.
bool QuantityReads(std::string_view field) {
  return Blank(field) || Bracketed(field) || (vb::WholeDecimal(field) && ui::NumberHeld(field));
}

Fault At(FaultKind kind, std::string_view field, std::string_view code = {}) {
  return {kind, vb::Trim(field), vb::Trim(code)};
}

}  // namespace

Fault Check(std::string_view text, int first, const std::function<bool(int code)>& known,
            bool marked) {
  const std::vector<std::string_view> fields = Fields(text);
  const int count = static_cast<int>(fields.size());
  const auto field = [&](int k) {
    return k >= 1 && k <= count ? fields[static_cast<size_t>(k - 1)] : std::string_view();
  };
  for (int k = first;; k += 2) {
    if (!marked && k > count) return {};
    if (k > kLastField || k > count) return At(FaultKind::NoEnd, {});
    const std::string_view codeText = field(k);
    const std::string_view quantity = field(k + 1);
    const std::optional<double> code =
        Blank(codeText) ? std::optional<double>(0) : vb::WholeDecimal(codeText);
    if (marked && code && *code == -1) {
      int behind = 0;
      for (int j = k + 1; j <= count; ++j)
        if (!Blank(field(j))) ++behind;
      // One field may follow: a data line's base price.
      if (behind > 1) return At(FaultKind::AfterEnd, field(k + 2));
      return {};
    }
    if (!code || *code < 0 || *code > kLastCode || *code != std::floor(*code))
      return At(FaultKind::Code, codeText);
    if (!QuantityReads(quantity)) return At(FaultKind::Quantity, quantity, codeText);
    if (*code == 0) {
      if (!Blank(quantity) && !Bracketed(quantity) && vb::Val(quantity) != 0)
        return At(FaultKind::Code, Blank(codeText) ? std::string_view("0") : codeText);
      continue;
    }
    if (known && !known(vb::ToIntegerOr<int>(*code, 0)))
      return At(FaultKind::UnknownCode, codeText);
  }
}

std::string Words(const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::None:
      return {};
    case FaultKind::Code:
      return "工料机代号" + fault.field + "不是1～" + std::to_string(kLastCode) + "之间的整数";
    case FaultKind::UnknownCode:
      return "没有工料机代号" + fault.field;
    case FaultKind::Quantity:
      return "工料机代号" + fault.code + "的数量" + fault.field + "不是数值";
    case FaultKind::NoEnd:
      return "200个字段内没有结束标记-1";
    case FaultKind::AfterEnd:
      return "结束标记-1之后还有工料机数据";
  }
  return {};
}

}  // namespace composition
