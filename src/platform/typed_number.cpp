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

std::string NotANumber(std::string_view field) {
  return std::string(field) + "不是数值，请重新输入。";
}

void RefuseNumber(Host& host, std::string_view field, std::string_view text) {
  // A number too large to hold is out of range; anything else is no number.
  const bool number = text.empty() || vb::WholeDecimal(text).has_value();
  host.MsgBox(number ? NumberOutOfRange(field) : NotANumber(field), MsgButtons::OK,
              MsgIcon::Information, "信息提示");
}

namespace {

// Commas between groups of three digits of the whole part only: "1,500" and
// "12,345.6" are grouped, "1,5" and "1,50,0" are not.
std::optional<std::string> Ungrouped(std::string_view text) {
  std::string plain;
  int digitsSinceComma = -1;  // no comma yet
  int leadingDigits = 0;
  bool inWhole = true;
  for (size_t i = 0; i < text.size();) {
    const bool wide = text.substr(i).starts_with("，");
    if (text[i] == ',' || wide) {
      if (!inWhole ||
          (digitsSinceComma < 0 ? leadingDigits == 0 || leadingDigits > 3 : digitsSinceComma != 3))
        return std::nullopt;
      digitsSinceComma = 0;
      i += wide ? std::string_view("，").size() : 1;
      continue;
    }
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (inWhole) (digitsSinceComma < 0 ? leadingDigits : digitsSinceComma) += 1;
    } else if (c != ' ' && c != '\t' && c != '+' && c != '-') {
      if (inWhole && digitsSinceComma >= 0 && digitsSinceComma != 3) return std::nullopt;
      inWhole = false;
    }
    plain += c;
    ++i;
  }
  if (inWhole && digitsSinceComma >= 0 && digitsSinceComma != 3) return std::nullopt;
  return plain;
}

}  // namespace

bool NumberHeld(std::string_view text, bool single) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
  if (!vb::WholeDecimal(text)) return false;
  return single ? vb::CheckedValSingle(text).has_value() : vb::CheckedVal(text).has_value();
}

bool FigureReads(std::string_view text, const FigureField& field) {
  if (field.name.empty()) return true;
  if (field.formula) {
    const std::string_view t = vb::TrimView(text);
    if (t.starts_with("=") || t.starts_with("＝")) return true;
  }
  if (field.leading)
    return field.single ? vb::CheckedValSingle(text).has_value() : vb::CheckedVal(text).has_value();
  if (!field.grouped) return NumberHeld(text, field.single);
  const std::optional<std::string> plain = Ungrouped(text);
  return plain && NumberHeld(*plain, field.single);
}

bool RefuseFigure(Host& host, const FigureField& field, std::string_view text) {
  if (FigureReads(text, field)) return false;
  const std::optional<std::string> plain =
      field.grouped ? Ungrouped(text) : std::optional<std::string>(std::string(text));
  const bool number = field.leading || (plain && vb::WholeDecimal(*plain).has_value());
  host.MsgBox(number ? NumberOutOfRange(field.name) : NotANumber(field.name), MsgButtons::OK,
              MsgIcon::Information, "信息提示");
  return true;
}

bool RefuseUnheldNumbers(Host& host, std::initializer_list<NumberBox> boxes) {
  for (const NumberBox& b : boxes) {
    FigureField field(std::string(b.field), b.single);
    field.grouped = b.grouped;
    if (!RefuseFigure(host, field, b.box->Text())) continue;
    if (b.box->CanFocus()) b.box->SetFocus();
    return true;
  }
  return false;
}

void GuardNumberCells(Grid& g, Host& host, std::function<FigureField(int row, int col)> field) {
  g.ValidateEdit.connect([&g, &host, field = std::move(field)](int r, int c, bool& cancel) {
    if (cancel) return;
    if (RefuseFigure(host, field(r, c), g.EditText())) cancel = true;
  });
}

std::string ShownFigure(std::string_view stored, const std::function<std::string(double)>& format) {
  const std::optional<double> value = vb::CheckedVal(stored);
  return value ? format(*value) : vb::Trim(stored);
}

bool RefuseUnheldCells(Host& host, Grid& g, int first, int last,
                       const std::function<FigureField(int row, int col)>& field) {
  for (int r = first; r <= last && r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) {
      if (!RefuseFigure(host, field(r, c), g.TextView(r, c))) continue;
      g.SetRowCol(r, c);
      return true;
    }
  }
  return false;
}

}  // namespace ui
