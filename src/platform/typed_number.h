#pragma once
// Numbers a person types. A text such as 1e999, 2d555 or a 400-digit number
// reads as no Double (Val gives an infinity): stored, it would make every
// later save of the project fail. A text such as 1,500 or 1|2 reads by its
// leading number alone (1): stored, the figure would silently be another.
// Every typed figure that a window stores is taken through here first, and
// the field refuses one that does not read whole, with the field's own
// message.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vb {

// Val of the text when a Double holds it and its text of 15 digits (what the
// files keep) reads back as one; nothing otherwise.
std::optional<double> CheckedVal(std::string_view text);
// The same for a field kept as a Single (7 digits).
std::optional<float> CheckedValSingle(std::string_view text);
// A computed value about to be stored: an overflowed one is the procedure's
// failure (vb::RuntimeError "溢出"), never a value of the project.
double Stored(double value);
// Val of a number read from a file: one that no Double holds damages its
// line (vb::RuntimeError "溢出"), as VB's own reading overflows on it.
double FileVal(std::string_view text);
// Whether a cell's text stands for a value that no person can type as a
// number: "NaN" or "inf" as other programs write them (any case, signed or
// not) or a number that no Double holds ("1e999").
bool UntypableNumber(std::string_view text);

}  // namespace vb

namespace ui {

class Grid;
class Host;
class TextBox;

// A field into which a person types a figure, as its refusal names it.
struct FigureField {
  // A field's name alone makes it a plain figure field.
  FigureField(std::string fieldName = {}) : name(std::move(fieldName)) {}
  FigureField(std::string fieldName, bool keptSingle)
      : name(std::move(fieldName)), single(keptSingle) {}

  std::string name;      // empty: the text is no figure
  bool single = false;   // kept as a Single
  bool grouped = false;  // the window takes grouping commas out: "1,500" is 1500
  bool formula = false;  // "=…" is the window's own expression, evaluated by it
  // The window reads the text by its leading number on purpose (a rate range
  // "0.30～0.50", a machine "1101, 发电机"): only a number no Double holds
  // is refused.
  bool leading = false;
};

// "<field>的数值超出了允许的范围，请重新输入。"
std::string NumberOutOfRange(std::string_view field);
// "<field>不是数值，请重新输入。"
std::string NotANumber(std::string_view field);
// Shows the message that refuses `text` in the field (title "信息提示"):
// out of range where it reads as a number no Double holds, else not a number.
void RefuseNumber(Host& host, std::string_view field, std::string_view text = {});
// Whether a typed figure reads whole as a number that a Double (a Single)
// holds; a blank text is no figure and passes. What else the window would
// read by its leading number alone ("1,500" as 1, "abc" as 0) is refused.
bool NumberHeld(std::string_view text, bool single = false);
// The same for the field: with its grouping commas and formulas.
bool FigureReads(std::string_view text, const FigureField& field);
// When the figure does not read, its message; true then.
bool RefuseFigure(Host& host, const FigureField& field, std::string_view text);

// A numeric box of a dialog and the name its message gives it.
struct NumberBox {
  TextBox* box;
  std::string_view field;
  bool single = false;  // kept as a Single
  bool grouped = false;
};

// Before a dialog stores anything: the first box whose text does not read
// gets its message and the focus. True when one was refused.
bool RefuseUnheldNumbers(Host& host, std::initializer_list<NumberBox> boxes);

// Checks each cell edit of `g` before it commits: where `field` names the
// cell's field (an empty name: not a figure), a text that does not read is
// refused with the field's message and the editor stays open.
void GuardNumberCells(Grid& g, Host& host, std::function<FigureField(int row, int col)> field);

}  // namespace ui
