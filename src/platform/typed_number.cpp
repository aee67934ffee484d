#include "platform/typed_number.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/shown_figure.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace vb {

namespace {

// The largest magnitudes whose number texts (15 and 7 digits) round to a
// value that still reads back.
constexpr double kLargestDouble = 1.79769313486231e308;
constexpr double kLargestSingle = 3.402823e38;

}  // namespace

std::optional<double> CheckedVal(std::string_view text) {
  const double v = Val(text);
  if (!(std::fabs(v) <= kLargestDouble)) return std::nullopt;
  return v;
}

std::optional<float> CheckedValSingle(std::string_view text) {
  const double v = Val(text);
  if (!(std::fabs(v) <= kLargestSingle)) return std::nullopt;
  return static_cast<float>(v);
}

double Stored(double value) {
  if (!(std::fabs(value) <= kLargestDouble)) FailOverflow();
  return value;
}

double FileVal(std::string_view text) {
  return Stored(Val(text));
}

bool UntypableNumber(std::string_view text) {
  std::string_view t = TrimView(text);
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
  const std::string word = LCase(t);
  if (word == "nan" || word == "inf" || word == "infinity" || word.starts_with("nan(")) return true;
  return !std::isfinite(Val(text));
}

}  // namespace vb

namespace ui {

std::string NumberOutOfRange(std::string_view field) {
  return std::string(field) + "的数值超出了允许的范围，请重新输入。";
}

void RefuseNumber(Host& host, std::string_view field) {
  host.MsgBox(NumberOutOfRange(field), MsgButtons::OK, MsgIcon::Information, "信息提示");
}

bool NumberHeld(std::string_view text, bool single) {
  const auto held = [single](std::string_view t) {
    return single ? vb::CheckedValSingle(t).has_value() : vb::CheckedVal(t).has_value();
  };
  if (!held(text)) return false;
  const std::string plain = vb::Replace(vb::Replace(text, ",", ""), "，", "");
  return plain.size() == text.size() || held(plain);
}

bool RefuseUnheldNumbers(Host& host, std::initializer_list<NumberBox> boxes) {
  for (const NumberBox& b : boxes) {
    if (NumberHeld(b.box->Text(), b.single)) continue;
    RefuseNumber(host, b.field);
    if (b.box->CanFocus()) b.box->SetFocus();
    return true;
  }
  return false;
}

void GuardNumberCells(Grid& g, Host& host, std::function<std::string(int row, int col)> field) {
  g.ValidateEdit.connect([&g, &host, field = std::move(field)](int r, int c, bool& cancel) {
    if (cancel) return;
    const std::string name = field(r, c);
    if (name.empty() || NumberHeld(g.EditText())) return;
    RefuseNumber(host, name);
    cancel = true;
  });
}

std::string ShownFigure(std::string_view stored, const std::function<std::string(double)>& format) {
  const std::optional<double> value = vb::CheckedVal(stored);
  return value ? format(*value) : vb::Trim(stored);
}

bool RefuseUnheldCells(Host& host, Grid& g, int first, int last,
                       const std::function<std::string(int row, int col)>& field) {
  for (int r = first; r <= last && r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) {
      const std::string name = field(r, c);
      if (name.empty() || NumberHeld(g.TextView(r, c))) continue;
      RefuseNumber(host, name);
      g.SetRowCol(r, c);
      return true;
    }
  }
  return false;
}

}  // namespace ui
