#pragma once
// A quota's composition as the libraries' data lines and a quota row keep
// it: resource code and quantity pairs at either comma, closed by the code
// -1 within the first 200 fields; behind a data line's marker may stand its
// base price. Every reader takes a code by its leading number and stops at
// the first negative one, so a composition that says something else (a code
// no table has, a text, a -3, pairs behind the marker) would be costed at
// nothing without a word. Both programs check a composition here before
// they use or write one.

#include <functional>
#include <string>
#include <string_view>

namespace composition {

// The largest resource code the resource tables hold.
inline constexpr int kLastCode = 10010;

enum class FaultKind {
  None,
  Code,         // not a whole number from 1 to kLastCode (nor the marker)
  UnknownCode,  // a code the resource tables do not have
  Quantity,     // a quantity that is no number
  NoEnd,        // no marker -1 within the first 200 fields
  AfterEnd,     // pairs behind the marker
};

struct Fault {
  FaultKind kind = FaultKind::None;
  std::string field;  // the code or quantity as written
  std::string code;   // the code of a quantity's pair

  explicit operator bool() const { return kind != FaultKind::None; }
};

// The first place at which `text` reads otherwise than it is written, from
// the code in field `first` on (2 on a data line, behind the quota number;
// 1 in an adjusted row's own composition). A pair of code 0 without a
// quantity is an empty pair; a bracketed quantity, "(1.03)", is given for
// reference. With `known`, a code for which it is false is a fault too.
// Unmarked (a machine's composition), the pairs run to the end of the text
// and a negative code is a fault like any other: its reader stops there.
Fault Check(std::string_view text, int first, const std::function<bool(int code)>& known = {},
            bool marked = true);

// The fault in the program's words, such as "工料机代号20000不是1～10010之间的整数".
std::string Words(const Fault& fault);

}  // namespace composition
