#include "common/capitals.h"

#include <string>

#include "platform/host.h"
#include "platform/vb.h"
#include "platform/vbarray.h"

namespace modpubvar {
namespace {

// Place letters of the integer digits, from the units digit leftwards.
constexpr std::string_view kPlaces = ".sbqwsbqysbqwsbq";

void ReplaceAll(std::string& s, std::string_view find, std::string_view with) {
  std::string out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (auto at = s.find(find); at != std::string::npos; at = s.find(find, from)) {
    out.append(s, from, at - from);
    out.append(with);
    from = at + find.size();
  }
  out.append(s, from, std::string::npos);
  s.swap(out);
}

// Digits and place letters of the two-decimal text t, zeros simplified.
std::string Intermediate(const std::string& t) {
  if (t.size() < 4) throw vb::RuntimeError("amount");
  const std::size_t digits = t.size() - 3;
  if (digits > kPlaces.size()) throw vb::RuntimeError("amount");

  std::string s = " ";
  for (std::size_t i = 0; i < digits; ++i) {
    s += t[i];
    s += kPlaces[digits - 1 - i];
  }
  if (t.ends_with(".00")) {
    s += "z ";
  } else {
    s += t[t.size() - 2];
    s += "j ";
    s += t[t.size() - 1];
    s += "f ";
  }

  ReplaceAll(s, "0q", "0");
  ReplaceAll(s, "0b", "0");
  ReplaceAll(s, "0s", "0");
  while (s.find("00") != std::string::npos) ReplaceAll(s, "00", "0");
  ReplaceAll(s, "0y", "y");
  ReplaceAll(s, "0w", "w");
  // An all-zero ten-thousands group leaves 萬 right after 億: 壹億圆, not 壹億萬圆.
  ReplaceAll(s, "yw", "y");
  ReplaceAll(s, "0.", t.size() == 4 ? " " : ".");
  return s;
}

std::string ToCapitals(std::string_view s) {
  static constexpr std::string_view kFrom = "0123456789sbqwy.zjf";
  static constexpr std::string_view kTo[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆",
                                             "柒", "捌", "玖", "拾", "佰", "仟", "萬",
                                             "億", "圆", "整", "角", "分"};
  std::string out;
  out.reserve(s.size() * 3);
  for (char c : s) {
    const auto at = kFrom.find(c);
    if (at == std::string_view::npos) {
      out += c;
    } else {
      out += kTo[at];
    }
  }
  return out;
}

}  // namespace

std::string AmountToChineseCapitals(App& app, std::string_view amount) {
  const std::string_view integerPart = amount.substr(0, amount.find('.'));
  if (vb::Len(integerPart) > 16) {
    app.host.MsgBox("数目太大，无法换算！请输入一亿亿以下的数字 ", ui::MsgButtons::OK,
                    ui::MsgIcon::Information, "错误提示 ");
    return {};
  }
  try {
    return ToCapitals(Intermediate(vb::Format(vb::CDbl(amount), "0.00")));
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace modpubvar
