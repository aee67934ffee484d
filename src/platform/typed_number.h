#pragma once
// Numbers a person types. A text such as 1e999, 2d555 or a 400-digit number
// reads as no Double (Val gives an infinity): stored, it would make every
// later save of the project fail. Every typed number that a window stores is
// taken through here first, and the field refuses one that no Double holds,
// with the field's own message.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// "<field>的数值超出了允许的范围，请重新输入。"
std::string NumberOutOfRange(std::string_view field);
// Shows that message (title "信息提示").
void RefuseNumber(Host& host, std::string_view field);
// Whether a Double (a Single) holds the typed text's number, read as it is
// and with its grouping commas taken out, as the windows read it.
bool NumberHeld(std::string_view text, bool single = false);

// A numeric box of a dialog and the name its message gives it.
struct NumberBox {
  TextBox* box;
  std::string_view field;
  bool single = false;  // kept as a Single
};

// Before a dialog stores anything: the first box whose text no Double holds
// gets its message and the focus. True when one was refused.
bool RefuseUnheldNumbers(Host& host, std::initializer_list<NumberBox> boxes);

// Checks each cell edit of `g` before it commits: where `field` names the
// cell's field (an empty name: not a number), a text that no Double holds is
// refused with the field's message and the editor stays open.
void GuardNumberCells(Grid& g, Host& host, std::function<std::string(int row, int col)> field);

}  // namespace ui
