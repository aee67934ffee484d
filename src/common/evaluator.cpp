#include "common/evaluator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/vb.h"

// The expression is walked byte by byte: every character the grammar looks
// at is ASCII, and a UTF-8 sequence never contains an ASCII byte, so byte
// positions decide exactly as character positions would.

namespace {

// VB raised run-time errors where doubles turn into inf or NaN; every such
// value inside a function's formula is a failure of that function.
struct ArithmeticError {};

double Checked(double v) {
  if (!std::isfinite(v)) throw ArithmeticError{};
  return v;
}
double Div(double a, double b) {
  return Checked(a / b);
}
double Exp(double x) {
  return Checked(std::exp(x));
}
double Sqr(double x) {
  return Checked(std::sqrt(x));
}
double Ln(double x) {
  return Checked(std::log(x));
}
double Sgn(double x) {
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}
double Sq(double x) {
  return Checked(x * x);
}

// The 15-digit values users have always got, not the full-precision constants.
constexpr double kPi = 3.14159265358979;
constexpr double kE = 2.71828182845905;

// clang-format off
enum class Fn {
  ABS, ATN, COS, EXP, FIX, INT, LOG, RND, SGN,
  SIN, SQR, TAN, SEC, COSEC, COTAN, ARCSIN, ARCCOS, ARCSEC,
  ARCCOSEC, ARCCOTAN, HSIN, HCOS, HTAN, HSEC, HCOSEC, HCOTAN, HARCSIN,
  HARCCOS, HARCTAN, HARCSEC, HARCCOSEC, HARCCOTAN, TIMER, YEAR, MONTH, DAY,
  WEEKDAY, HOUR, MINUTE, SECOND, PI, E, ZERO,
};

constexpr std::array<std::pair<std::string_view, Fn>, 43> kFunctions{{
    {"ABS", Fn::ABS}, {"ATN", Fn::ATN}, {"COS", Fn::COS},
    {"EXP", Fn::EXP}, {"FIX", Fn::FIX}, {"INT", Fn::INT},
    {"LOG", Fn::LOG}, {"RND", Fn::RND}, {"SGN", Fn::SGN},
    {"SIN", Fn::SIN}, {"SQR", Fn::SQR}, {"TAN", Fn::TAN},
    {"SEC", Fn::SEC}, {"COSEC", Fn::COSEC}, {"COTAN", Fn::COTAN},
    {"ARCSIN", Fn::ARCSIN}, {"ARCCOS", Fn::ARCCOS}, {"ARCSEC", Fn::ARCSEC},
    {"ARCCOSEC", Fn::ARCCOSEC}, {"ARCCOTAN", Fn::ARCCOTAN}, {"HSIN", Fn::HSIN},
    {"HCOS", Fn::HCOS}, {"HTAN", Fn::HTAN}, {"HSEC", Fn::HSEC},
    {"HCOSEC", Fn::HCOSEC}, {"HCOTAN", Fn::HCOTAN}, {"HARCSIN", Fn::HARCSIN},
    {"HARCCOS", Fn::HARCCOS}, {"HARCTAN", Fn::HARCTAN}, {"HARCSEC", Fn::HARCSEC},
    {"HARCCOSEC", Fn::HARCCOSEC}, {"HARCCOTAN", Fn::HARCCOTAN}, {"TIMER", Fn::TIMER},
    {"YEAR", Fn::YEAR}, {"MONTH", Fn::MONTH}, {"DAY", Fn::DAY},
    {"WEEKDAY", Fn::WEEKDAY}, {"HOUR", Fn::HOUR}, {"MINUTE", Fn::MINUTE},
    {"SECOND", Fn::SECOND}, {"PI", Fn::PI}, {"E", Fn::E},
    {"ZERO", Fn::ZERO},
}};
// clang-format on

// The trigonometric and hyperbolic functions, by the formulas the program
// has always used (their results differ from the library functions at places).
double MathFunction(Fn fn, double x) {
  const double halfPi = 2 * std::atan(1.0);
  switch (fn) {
    case Fn::ABS:
      return std::fabs(x);
    case Fn::ATN:
      return std::atan(x);
    case Fn::COS:
      return std::cos(x);
    case Fn::EXP:
      return Exp(x);
    case Fn::FIX:
      return std::trunc(x);
    case Fn::INT:
      return std::floor(x);
    case Fn::LOG:
      return Ln(x);
    case Fn::SGN:
      return Sgn(x);
    case Fn::SIN:
      return std::sin(x);
    case Fn::SQR:
      return Sqr(x);
    case Fn::TAN:
      return std::tan(x);
    case Fn::SEC:
      return Div(1, std::cos(x));
    case Fn::COSEC:
      return Div(1, std::sin(x));
    case Fn::COTAN:
      return Div(1, std::tan(x));
    case Fn::ARCSIN:
      return std::atan(Div(x, Sqr(-Sq(x) + 1)));
    case Fn::ARCCOS:
      return std::atan(Div(-x, Sqr(-Sq(x) + 1))) + halfPi;
    case Fn::ARCSEC:
      return std::atan(Div(x, Sqr(Sq(x) - 1))) + Sgn(x - 1) * halfPi;
    case Fn::ARCCOSEC:
      return std::atan(Div(x, Sqr(Sq(x) - 1))) + (Sgn(x) - 1) * halfPi;
    case Fn::ARCCOTAN:
      return std::atan(x) + halfPi;
    case Fn::HSIN:
      return Div(Exp(x) - Exp(-x), 2);
    case Fn::HCOS:
      return Div(Exp(x) + Exp(-x), 2);
    case Fn::HTAN:
      return Div(Exp(x) - Exp(-x), Exp(x) + Exp(-x));
    case Fn::HSEC:
      return Div(2, Exp(x) + Exp(-x));
    case Fn::HCOSEC:
      return Div(2, Exp(x) - Exp(-x));
    case Fn::HCOTAN:
      return Div(Exp(x) + Exp(-x), Exp(x) - Exp(-x));
    case Fn::HARCSIN:
      return Ln(x + Sqr(Sq(x) + 1));
    case Fn::HARCCOS:
      return Ln(x + Sqr(Sq(x) - 1));
    case Fn::HARCTAN:
      return Ln(Div(1 + x, 1 - x)) / 2;
    case Fn::HARCSEC:
      return Ln(Div(Sqr(-Sq(x) + 1) + 1, x));
    case Fn::HARCCOSEC:
      return Ln(Div(Sgn(x) * Sqr(Sq(x) + 1) + 1, x));
    case Fn::HARCCOTAN:
      return Ln(Div(x + 1, x - 1)) / 2;
    case Fn::PI:
      return kPi;
    case Fn::E:
      return kE;
    default:
      return 0;
  }
}

Evaluator::LocalTime SystemLocalTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const std::tm tm = *std::localtime(&t);
  double fraction = duration<double>(now - system_clock::from_time_t(t)).count();
  if (fraction < 0 || fraction >= 1) fraction = 0;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
          tm.tm_hour,        tm.tm_min,     tm.tm_sec + fraction};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Bytes of the UTF-8 character that starts the text.
size_t FirstCharLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return n < text.size() ? n : text.size();
}

std::string ResultTextFor(int32_t code, double value) {
  switch (code) {
    case Evaluator::NoError:
      return vb::CStr(value);
    case Evaluator::BadSeparator:
      return "错误的分隔符";
    case Evaluator::BadExpression:
      return "错误的表达式";
    case Evaluator::BadSymbol:
      return "错误的符号";
    case Evaluator::BadParenthesis:
      return "错误的括号";
    default:
      return "错误的运算";
  }
}

}  // namespace

Evaluator::Evaluator(std::string& resultText, Clock clock)
    : resultText_(resultText), clock_(std::move(clock)) {}

void Evaluator::Expression(std::string_view newExpr) {
  std::string text = StripSpaces(newExpr);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  expression_ = ReplaceText(text, ".", ",");
}

double Evaluator::Result() {
  error_ = NoError;
  nesting_ = 0;
  tooDeep_ = false;
  value_ = EvalSum(expression_);
  // The outer factors may still assign their own codes on the way back.
  if (tooDeep_) {
    error_ = BadExpression;
    value_ = 0;
  }
  if (value_ == 0) value_ = 0;  // no "-0" from '-0'
  assigned_ = error_ == NoError;
  return value_;
}

double Evaluator::Evaluate(std::string_view expressn, bool silent) {
  Expression(expressn);
  Result();
  if (!silent) resultText_ = ResultTextFor(error_, value_);
  return value_;
}

std::string Evaluator::ReplaceText(std::string_view sourceText, std::string_view strToReplace,
                                   std::string_view strToInsert) {
  std::string text(sourceText);
  if (strToReplace.empty() || strToReplace == strToInsert) return text;
  // An occurrence formed by an insertion starts at most one search length
  // before it; nothing earlier can have changed, so the search resumes there.
  size_t from = 0;
  for (;;) {
    const size_t pos = text.find(strToReplace, from);
    if (pos == std::string::npos) return text;
    text.replace(pos, strToReplace.size(), strToInsert);
    from = pos >= strToReplace.size() - 1 ? pos - (strToReplace.size() - 1) : 0;
  }
}

// What ReplaceText(text, " ", "") gives, in one pass: removing a blank never
// forms another one.
std::string Evaluator::StripSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

double Evaluator::EvalSum(std::string_view text) {
  if (nesting_ > MaxNesting) {
    tooDeep_ = true;
    error_ = BadExpression;
    return 0;
  }
  ++nesting_;
  double sum = 0;
  for (std::string_view piece : SplitTopLevel(text, '+', '-')) sum += EvalTerm(piece);
  --nesting_;
  if (!std::isfinite(sum)) {
    error_ = ArithmeticFailure;
    return 0;
  }
  return sum;
}

std::vector<std::string_view> Evaluator::SplitTopLevel(std::string_view text, char a, char b) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const size_t pos = FindTopLevelSeparator(text, a, b);
    if (pos == std::string_view::npos) {
      pieces.push_back(text);
      return pieces;
    }
    pieces.push_back(text.substr(0, pos));
    text.remove_prefix(pos);  // the next piece begins with its operator
  }
}

size_t Evaluator::FindTopLevelSeparator(std::string_view text, char a, char b) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == a || c == b) && depth == 0 && i > 0) return i;
    if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth < 0) {
      error_ = BadParenthesis;
      return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

double Evaluator::EvalTerm(std::string_view text) {
  if (error_ != NoError) return 0;
  double acc = 0;
  for (std::string_view piece : SplitTopLevel(text, '*', '/')) {
    char op = '+';
    const double v = EvalFactor(piece, op);
    if (op == '*') {
      acc *= v;
    } else if (op == '/') {
      acc /= v;
    } else {
      acc += v;
    }
    if (!std::isfinite(acc)) {
      error_ = ArithmeticFailure;
      return 0;
    }
  }
  return acc;
}

double Evaluator::EvalFactor(std::string_view text, char& op) {
  op = '+';
  if (error_ != NoError) return 0;
  std::string_view rest = text;
  bool negated = false;
  if (!rest.empty() && rest[0] == '-') {
    negated = true;
    rest.remove_prefix(1);
  } else if (!rest.empty() && (rest[0] == '+' || rest[0] == '*' || rest[0] == '/')) {
    op = rest[0];
    rest.remove_prefix(1);
  }
  const double first = ReadOperand(rest);
  if (!std::isfinite(first)) {
    error_ = ArithmeticFailure;
    return 0;
  }
  double result = first;
  if (!rest.empty()) {
    const bool power = rest[0] == '^';
    rest.remove_prefix(FirstCharLength(rest));
    const double second = ReadOperand(rest);
    if (!std::isfinite(second)) {
      error_ = ArithmeticFailure;
      return 0;
    }
    if (power) {
      result = std::pow(first, second);
      if (!std::isfinite(result)) {
        error_ = ArithmeticFailure;
        return 0;
      }
    } else {
      error_ = BadSymbol;
      result = 0;
    }
  }
  if (!rest.empty()) error_ = BadExpression;
  return negated ? -result : result;
}

// An operand: "(" starts a parenthesised expression, a digit a number,
// anything else a function call.
double Evaluator::ReadOperand(std::string_view& text) {
  if (!text.empty() && text[0] == '(') return EvalSum(ExtractParenthesised(text));
  if (!text.empty() && IsDigit(text[0])) return ParseNumber(text);
  std::string_view name, argument;
  SplitFunctionCall(text, name, argument);
  return ApplyFunction(name, argument);
}

double Evaluator::ParseNumber(std::string_view& text) {
  std::string number;
  bool separatorSeen = false;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      number += c;
    } else if (c == ',' && !separatorSeen) {
      separatorSeen = true;
      number += '.';
    } else {
      if (c == ',') error_ = BadSeparator;
      break;
    }
  }
  text.remove_prefix(i);
  if (number.back() == '.') number.pop_back();
  double value = 0;
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too many digits before the point overflow; a value too small to hold is 0.
    const size_t integerDigits =
        number.find('.') == std::string::npos ? number.size() : number.find('.');
    const size_t leadingZeros = number.find_first_not_of('0');
    value = integerDigits > leadingZeros ? HUGE_VAL : 0;
  }
  return value;
}

std::string_view Evaluator::ExtractParenthesised(std::string_view& text) {
  int depth = 1;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')' && --depth == 0) {
      const std::string_view inner = text.substr(1, i - 1);
      text.remove_prefix(i + 1);
      return inner;
    }
  }
  error_ = BadParenthesis;
  return {};
}

void Evaluator::SplitFunctionCall(std::string_view& text, std::string_view& name,
                                  std::string_view& argument) {
  const size_t open = text.find('(');
  if (open == std::string_view::npos) {
    // The whole text was taken for the name ('.5' ends with code 2, not 4).
    error_ = BadExpression;
    name = {};
    argument = {};
    text = {};
    return;
  }
  name = text.substr(0, open);
  text.remove_prefix(open);
  argument = ExtractParenthesised(text);
}

double Evaluator::ApplyFunction(std::string_view name, std::string_view argument) {
  if (error_ != NoError) return 0;
  const double x = EvalSum(argument);
  const auto* entry = std::find_if(kFunctions.begin(), kFunctions.end(),
                                   [&](const auto& f) { return f.first == name; });
  if (entry == kFunctions.end()) {
    error_ = BadExpression;
    return 0;
  }
  try {
    switch (entry->second) {
      case Fn::RND:
        return Rnd(x);
      case Fn::TIMER: {
        const LocalTime t = Now();
        return t.Hour * 3600.0 + t.Minute * 60.0 + t.Second;
      }
      case Fn::YEAR:
        return Now().Year;
      case Fn::MONTH:
        return Now().Month;
      case Fn::DAY:
        return Now().Day;
      case Fn::WEEKDAY: {
        using namespace std::chrono;
        const LocalTime t = Now();
        const year_month_day date{year{t.Year}, month{static_cast<unsigned>(t.Month)},
                                  day{static_cast<unsigned>(t.Day)}};
        return weekday{sys_days{date}}.c_encoding() + 1.0;  // 1 is Sunday
      }
      case Fn::HOUR:
        return Now().Hour;
      case Fn::MINUTE:
        return Now().Minute;
      case Fn::SECOND:
        return std::floor(Now().Second);
      default:
        return Checked(MathFunction(entry->second, x));
    }
  } catch (const ArithmeticError&) {
    error_ = ArithmeticFailure;
    return 0;
  }
}

// Rnd: a negative argument seeds the generator from its value and so gives
// the same number every time; 0 repeats the last number; a positive one
// gives the next.
double Evaluator::Rnd(double x) {
  if (x < 0) {
    rndState_ = std::bit_cast<uint64_t>(x);
  } else if (x == 0 && rndDrawn_) {
    return lastRnd_;
  }
  // splitmix64
  rndState_ += 0x9E3779B97F4A7C15ULL;
  uint64_t z = rndState_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  lastRnd_ = static_cast<double>(z >> 11) * 0x1.0p-53;
  rndDrawn_ = true;
  return lastRnd_;
}

Evaluator::LocalTime Evaluator::Now() const {
  return clock_ ? clock_() : SystemLocalTime();
}
