#include "common/splitters.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/trap.h"
#include "platform/vbarray.h"

namespace modpubvar {
namespace {

enum class Separators { Commas, DashedBar, VerticalBar };

// Length in bytes of the separator that starts at byte i, 0 when none does.
// In UTF-8 no byte of a multi-byte character equals an ASCII byte or a lead
// byte, so testing every byte offset finds whole characters only.
inline std::size_t SeparatorAt(std::string_view s, std::size_t i, Separators seps) {
  const char c = s[i];
  switch (seps) {
    case Separators::Commas:
      if (c == ',') return 1;
      if (c == '\xEF' && s.size() - i >= 3 && s[i + 1] == '\xBC' && s[i + 2] == '\x8C') {
        return 3;  // "，"
      }
      return 0;
    case Separators::DashedBar:
      if (c == '\xE2' && s.size() - i >= 3 && s[i + 1] == '\x94' && s[i + 2] == '\x8A') {
        return 3;  // "┊"
      }
      return 0;
    case Separators::VerticalBar:
      return c == '|' ? 1 : 0;
  }
  return 0;
}

// Hands at most `most` fields of src to put(k, field), k from 1, and
// returns how many. A separator that is the last character stays in the
// last field: old files rely on a trailing "|" reading back as a field of
// its own.
template <class Put>
int SplitViews(std::string_view src, Separators seps, int most, Put put) {
  if (src.empty()) return 0;
  const std::size_t n = src.size();
  std::size_t p = 0;
  int k = 1;
  if (seps == Separators::VerticalBar) {
    // One byte, one search: the project file's lines are long.
    for (std::size_t i = src.find('|'); i != std::string_view::npos; i = src.find('|', p)) {
      if (i + 1 == n) break;
      put(k, src.substr(p, i - p));
      p = i + 1;
      if (++k > most) return most;
    }
    put(k, src.substr(p));
    return k;
  }
  // Each separator begins with a byte of its own: the next of each is
  // searched for, not every byte tested (a big file's lines are many).
  constexpr auto npos = std::string_view::npos;
  const bool commas = seps == Separators::Commas;
  const char lead = commas ? '\xEF' : '\xE2';
  std::size_t comma = commas ? src.find(',') : npos;
  std::size_t led = src.find(lead);
  while (comma != npos || led != npos) {
    const std::size_t i = std::min(comma, led);
    const std::size_t len = SeparatorAt(src, i, seps);
    if (len != 0 && i + len == n) break;
    if (len != 0) {
      put(k, src.substr(p, i - p));
      p = i + len;
      if (++k > most) return most;
    }
    const std::size_t from = len != 0 ? p : i + 1;
    if (comma < from) comma = src.find(',', from);
    if (led < from) led = src.find(lead, from);
  }
  put(k, src.substr(p));
  return k;
}

// Clears slots 1..cleared, then stores at most `most` fields from slot 1.
template <int Hi>
void SplitFields(std::string_view src, vb::Array<std::string, 0, Hi>& target, Separators seps,
                 int cleared, int most) {
  // The last slot either count reaches is checked once: a line of 200 fields
  // would otherwise check 200 indexes, and the splits run for every line.
  (void)target[std::max(cleared, most)];
  const auto slot = target.begin();
  const int count =
      SplitViews(src, seps, most, [&](int k, std::string_view field) { slot[k].assign(field); });
  for (int k = count + 1; k <= cleared; ++k) slot[k].clear();
}

std::string_view TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

template <class Body>
void Run(App& app, const std::string& message, Body&& body) {
  ui::Trap(app.host, message, std::forward<Body>(body));
}

}  // namespace

void SplitNoteLine(App& app) {
  static const std::string kMessage = "分解批注行列号和文本时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage,
      [&] { SplitFields(p.CellNoteLine, p.CellNoteFields, Separators::Commas, 3, 3); });
}

void SplitCellFormatLine(App& app) {
  static const std::string kMessage = "分解单元格行列号和底色时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage,
      [&] { SplitFields(p.CellFormatLine, p.CellFormatFields, Separators::Commas, 7, 6); });
}

void SplitCatalogueLine(App& app) {
  static const std::string kMessage = "分解工料机代号名称单位基价时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage, [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::Commas, 4, 4); });
}

void SplitQuotaLine(App& app) {
  static const std::string kMessage = "分解定额代号名称数量单位时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage, [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::Commas, 7, 7); });
}

void SplitQuotaLineBars(App& app) {
  static const std::string kMessage = "分解定额代号名称数量单位时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage,
      [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::DashedBar, 7, 7); });
}

void SplitLine20(App& app) {
  static const std::string kMessage = "分解20个数组时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage, [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::Commas, 20, 20); });
}

void SplitLine50(App& app) {
  static const std::string kMessage = "分解50个数组时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage, [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::Commas, 50, 50); });
}

void SplitLine200(App& app) {
  static const std::string kMessage = "分解200个数组时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage,
      [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::Commas, 200, 200); });
}

void SplitAdjustLine(App& app) {
  static const std::string kMessage = "分解智能调整数组时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage,
      [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::DashedBar, 5, 4); });
}

void SplitPriceLine25(App& app) {
  static const std::string kMessage = "分解25个预算价数组时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage,
      [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::DashedBar, 25, 25); });
}

void SplitFileLine35(App& app) {
  static const std::string kMessage = "分解打开文件的行时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage,
      [&] { SplitFields(p.CurrentLine, p.LineFields, Separators::VerticalBar, 35, 35); });
}

void SplitBillItemName(App& app) {
  static const std::string kMessage = "在分解清单名称时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage, [&] {
    auto& f = p.LineFields;
    for (int k = 1; k <= 6; ++k) f[k].clear();
    const std::string_view s = p.CurrentLine;
    std::size_t start = 0;  // the blank that ends slot 1
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] != ' ') continue;
      if (f[1].empty()) {
        f[1] = TrimBlanks(s.substr(0, i + 1));
        start = i;
      }
      if (!f[1].empty()) {
        f[2] = TrimBlanks(s.substr(start, i - start));
        f[3] = TrimBlanks(s.substr(i));
      }
    }
  });
}

void SplitMultiplierLine(App& app) {
  static const std::string kMessage = "在分解工料机乘系数时出错，请再试试。";
  auto& p = app.pub;
  Run(app, kMessage,
      [&] { SplitFields(p.MultiplierLine, p.MultiplierFields, Separators::Commas, 6, 6); });
}

void LineFieldViews::Split(std::string_view line) {
  count_ = SplitViews(line, Separators::Commas, 200,
                      [&](int k, std::string_view field) { fields_[k] = field; });
}

}  // namespace modpubvar
