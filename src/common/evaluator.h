#pragma once
// Arithmetic expressions typed by users or assembled from formula rows: the
// four operations, one power per factor, parentheses, "." or "," as decimal
// separator and 43 named functions of one argument. The class never shows a
// message: failures leave a code in Error() and, when asked, a text in the
// shared result text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Evaluator {
 public:
  // The local date and time the date and time functions read.
  struct LocalTime {
    int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0;
    double Second = 0;  // with fractions
  };
  using Clock = std::function<LocalTime()>;

  // Codes of Error(); plain values, never combined.
  static constexpr int32_t NoError = 0;
  static constexpr int32_t BadSeparator = 1;
  static constexpr int32_t BadExpression = 2;
  static constexpr int32_t BadSymbol = 4;
  static constexpr int32_t BadParenthesis = 8;
  static constexpr int32_t ArithmeticFailure = 16;

  // Deepest nesting of parentheses (and function arguments) evaluated; a
  // deeper expression ends with BadExpression.
  static constexpr int MaxNesting = 256;

  // `resultText` is the shared text that non-silent evaluations write; it
  // must outlive the instance. Without a clock the system's local time is used.
  explicit Evaluator(std::string& resultText, Clock clock = {});

  // Stores the expression without blanks, upper-cased, "," as separator.
  void Expression(std::string_view newExpr);
  const std::string& Expression() const { return expression_; }
  int32_t Error() const { return error_; }
  // Evaluates the stored expression anew on every call.
  double Result();
  bool Assigned() const { return assigned_; }
  // Stores and evaluates; unless silent, writes the number text or the
  // failure's text into the shared result text.
  double Evaluate(std::string_view expressn, bool silent);
  // Replaces until no occurrence is left, searching again from the start.
  static std::string ReplaceText(std::string_view sourceText, std::string_view strToReplace,
                                 std::string_view strToInsert);

 private:
  // The procedures below work on views into the stored expression, which
  // stays unchanged while it is evaluated: no level copies its text.
  static std::string StripSpaces(std::string_view text);
  double EvalSum(std::string_view text);
  std::vector<std::string_view> SplitTopLevel(std::string_view text, char a, char b);
  double EvalTerm(std::string_view text);
  double EvalFactor(std::string_view text, char& op);
  double ParseNumber(std::string_view& text);
  size_t FindTopLevelSeparator(std::string_view text, char a, char b);
  std::string_view ExtractParenthesised(std::string_view& text);
  void SplitFunctionCall(std::string_view& text, std::string_view& name,
                         std::string_view& argument);
  double ApplyFunction(std::string_view name, std::string_view argument);

  double ReadOperand(std::string_view& text);
  double Rnd(double x);
  LocalTime Now() const;

  std::string& resultText_;
  Clock clock_;
  std::string expression_;
  int32_t error_ = NoError;
  double value_ = 0;
  bool assigned_ = false;
  // Parentheses open around the part being evaluated; past the bound the
  // whole evaluation fails (the recursion would otherwise exhaust the stack).
  int nesting_ = 0;
  bool tooDeep_ = false;

  // RND's generator, kept per instance.
  uint64_t rndState_ = 0x2545F4914F6CDD1DULL;
  double lastRnd_ = 0;
  bool rndDrawn_ = false;
};
