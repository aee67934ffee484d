#include "common/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct ValueCase {
  const char* expr;
  double value;
};

TEST(Evaluator, ComputesValues) {
  const ValueCase cases[] = {
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"6/2/3", 1},
      {"2^3", 8},
      {"2^(1+1)", 4},
      {"2^SQR(4)", 4},
      {"-2^2", -4},  // the sign binds looser than the power
      {"-(1+2)", -3},
      {"+5", 5},
      {"-3+2", -1},
      {"1-2*3", -5},
      {"-3*2", -6},
      {"10-2-3", 5},
      {"*3", 0},  // works on the term's initial 0
      {"/3", 0},
      {"1 000", 1000},
      {"1.5", 1.5},
      {"1,5", 1.5},
      {"12.", 12},
      {"0.5", 0.5},
      {"2*(-0.5)", -1},
      {"0-(-3)", 3},
      {"(-3)^2", 9},
      {"((2))", 2},
      {"sin(0)", 0},
      {"Sqr(16)+abs(-2)", 6},
      {"PI(0)", 3.14159265358979},
      {"E(1)", 2.71828182845905},
      {"PI(0)-3.14159265358979", 0},  // the 15-digit value exactly
      {"E(0)-2.71828182845905", 0},
      {"0^0", 1},
      {"2*0.00001", 0.00002},
      {"2*1000000000000000", 2e15},
  };
  for (const auto& c : cases) {
    std::string text;
    Evaluator ev(text);
    const double v = ev.Evaluate(c.expr, true);
    EXPECT_EQ(ev.Error(), Evaluator::NoError) << c.expr;
    EXPECT_DOUBLE_EQ(v, c.value) << c.expr;
    EXPECT_TRUE(ev.Assigned()) << c.expr;
  }
}

struct CodeCase {
  std::string expr;
  int32_t code;
};

TEST(Evaluator, ReportsFailureCodes) {
  const CodeCase cases[] = {
      {"2^3^2", Evaluator::BadExpression},  // one power per factor
      {"3*-2", Evaluator::BadExpression},
      {"2^-1", Evaluator::BadExpression},
      {"1+-2", Evaluator::BadExpression},
      {"--2", Evaluator::BadExpression},
      {".5", Evaluator::BadExpression},
      {"()", Evaluator::BadExpression},
      {"", Evaluator::BadExpression},
      {"   ", Evaluator::BadExpression},
      {"1+", Evaluator::BadExpression},
      {"PI", Evaluator::BadExpression},
      {"PI()", Evaluator::BadExpression},
      {"FOO(1)", Evaluator::BadExpression},
      {"2(3)", Evaluator::BadExpression},
      {"(1+2", Evaluator::BadExpression},  // the factor's 2 replaces the 8
      {"1.5.2", Evaluator::BadSymbol},     // the factor's 4 replaces the 1
      {"(", Evaluator::BadSymbol},
      {"2A", Evaluator::BadSymbol},
      {"1+2)", Evaluator::BadParenthesis},
      {"(1))", Evaluator::BadParenthesis},
      {"1/0", Evaluator::ArithmeticFailure},
      {"0/0", Evaluator::ArithmeticFailure},
      {"LOG(0)", Evaluator::ArithmeticFailure},
      {"LOG(-1)", Evaluator::ArithmeticFailure},
      {"SQR(-4)", Evaluator::ArithmeticFailure},
      {"EXP(1000)", Evaluator::ArithmeticFailure},
      {"ARCSIN(1)", Evaluator::ArithmeticFailure},
      {"ARCSIN(-1)", Evaluator::ArithmeticFailure},
      {"COTAN(0)", Evaluator::ArithmeticFailure},
      {"COSEC(0)", Evaluator::ArithmeticFailure},
      {"HARCTAN(1)", Evaluator::ArithmeticFailure},
      {"HCOSEC(0)", Evaluator::ArithmeticFailure},
      {"HSEC(1000)", Evaluator::ArithmeticFailure},  // overflow inside, finite result
      {"(0-8)^0.5", Evaluator::ArithmeticFailure},
      {"0^(0-1)", Evaluator::ArithmeticFailure},
      {"10^400", Evaluator::ArithmeticFailure},
      {"10^200*10^200", Evaluator::ArithmeticFailure},
      {"10^308+10^308", Evaluator::ArithmeticFailure},
      {"1/(1-1)+5", Evaluator::ArithmeticFailure},
      {"1" + std::string(400, '0'), Evaluator::ArithmeticFailure},
      {"0." + std::string(400, '0') + "1", Evaluator::NoError},
  };
  for (const auto& c : cases) {
    std::string text;
    Evaluator ev(text);
    const double v = ev.Evaluate(c.expr, true);
    EXPECT_EQ(ev.Error(), c.code) << c.expr;
    EXPECT_EQ(ev.Assigned(), c.code == Evaluator::NoError) << c.expr;
    EXPECT_TRUE(std::isfinite(v)) << c.expr;
    if (c.code == Evaluator::ArithmeticFailure) {
      EXPECT_EQ(v, 0) << c.expr;
    }
  }
}

// "(((…2…)))" with `depth` parentheses, optionally inside functions.
std::string Nested(int depth, const std::string& open = "(") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += "2";
  text += std::string(static_cast<size_t>(depth), ')');
  return text;
}

TEST(Evaluator, NestingBeyondTheBoundIsAnExpressionError) {
  const struct {
    std::string expr;
    int32_t code;
    double value;
  } cases[] = {
      {Nested(100), Evaluator::NoError, 2},
      {Nested(100, "ABS("), Evaluator::NoError, 2},
      {Nested(Evaluator::MaxNesting), Evaluator::NoError, 2},
      {"1+" + Nested(Evaluator::MaxNesting) + "*3", Evaluator::NoError, 7},
      {Nested(Evaluator::MaxNesting + 1), Evaluator::BadExpression, 0},
      {Nested(Evaluator::MaxNesting + 1, "SQR("), Evaluator::BadExpression, 0},
      {Nested(10000), Evaluator::BadExpression, 0},
      {Nested(10000, "-("), Evaluator::BadExpression, 0},
      // Codes the outer factors would otherwise give do not replace it.
      {Nested(10000) + "A", Evaluator::BadExpression, 0},
      {"1/0+" + Nested(10000), Evaluator::ArithmeticFailure, 0},  // the first failure ends it
      {Nested(18200) + "+1", Evaluator::BadExpression, 0},
      // Nesting that is never evaluated is not looked at.
      {"1)+" + Nested(10000), Evaluator::BadParenthesis, 0},
  };
  for (const auto& c : cases) {
    std::string text = "earlier";
    Evaluator ev(text);
    const double v = ev.Evaluate(c.expr, false);
    EXPECT_EQ(ev.Error(), c.code) << c.expr.substr(0, 40);
    EXPECT_EQ(v, c.value) << c.expr.substr(0, 40);
    if (c.code == Evaluator::BadExpression) {
      EXPECT_EQ(text, "错误的表达式");
    }
  }
  // The instance stays usable after a failure at the bound.
  std::string text;
  Evaluator ev(text);
  ev.Evaluate(Nested(10000), true);
  EXPECT_EQ(ev.Evaluate(Nested(50), true), 2);
  EXPECT_EQ(ev.Error(), Evaluator::NoError);
}

TEST(Evaluator, ComputesEveryFunctionByItsFormula) {
  const ValueCase cases[] = {
      {"ABS(-3)", 3},
      {"ATN(1)", 0.785398163397448},
      {"COS(0)", 1},
      {"EXP(1)", std::exp(1.0)},
      {"FIX(-2.5)", -2},
      {"INT(-2.5)", -3},
      {"LOG(EXP(2))", 2},
      {"SGN(-3)", -1},
      {"SGN(0)", 0},
      {"SGN(7)", 1},
      {"SIN(PI(0)/2)", 1},
      {"SQR(9)", 3},
      {"TAN(0)", 0},
      {"SEC(0)", 1},
      {"COSEC(PI(0)/2)", 1},
      {"COTAN(PI(0)/4)", 1},
      {"ARCSIN(0.5)", 0.523598775598299},
      {"ARCCOS(0.5)", 1.0471975511966},
      {"ARCSEC(2)", 2.4278682746450277},
      {"ARCSEC(-2)", -2.4278682746450277},
      {"ARCCOSEC(2)", 0.8570719478501311},
      {"ARCCOSEC(-2)", -3.9986646014399243},
      {"ARCCOTAN(1)", 2.356194490192345},
      {"HSIN(1)", 1.1752011936438014},
      {"HCOS(1)", 1.5430806348152437},
      {"HTAN(1)", 0.7615941559557649},
      {"HSEC(1)", 0.6480542736638855},
      {"HCOSEC(1)", 0.8509181282393216},
      {"HCOTAN(1)", 1.3130352854993312},
      {"HARCSIN(1)", 0.881373587019543},
      {"HARCCOS(2)", 1.3169578969248166},
      {"HARCTAN(0.5)", 0.5493061443340549},
      {"HARCSEC(0.5)", 1.3169578969248166},
      {"HARCCOSEC(1)", 0.881373587019543},
      {"HARCCOTAN(2)", 0.5493061443340549},
      {"PI(5)", 3.14159265358979},
      {"E(0)", 2.71828182845905},
      {"ZERO(5)", 0},
  };
  for (const auto& c : cases) {
    std::string text;
    Evaluator ev(text);
    const double v = ev.Evaluate(c.expr, true);
    EXPECT_EQ(ev.Error(), Evaluator::NoError) << c.expr;
    EXPECT_NEAR(v, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << c.expr;
  }
}

TEST(Evaluator, DateAndTimeFunctionsReadTheClock) {
  struct Case {
    Evaluator::LocalTime now;
    const char* expr;
    double value;
  } const cases[] = {
      {{2024, 3, 5, 13, 45, 30.25}, "TIMER(0)", 49530.25},
      {{2024, 3, 5, 13, 45, 30.25}, "YEAR(0)", 2024},
      {{2024, 3, 5, 13, 45, 30.25}, "MONTH(0)", 3},
      {{2024, 3, 5, 13, 45, 30.25}, "DAY(0)", 5},
      {{2024, 3, 5, 13, 45, 30.25}, "HOUR(0)", 13},
      {{2024, 3, 5, 13, 45, 30.25}, "MINUTE(0)", 45},
      {{2024, 3, 5, 13, 45, 30.75}, "SECOND(0)", 30},
      {{2024, 3, 5, 0, 0, 0}, "WEEKDAY(0)", 3},  // Tuesday
      {{2024, 3, 3, 0, 0, 0}, "WEEKDAY(0)", 1},  // Sunday
      {{2024, 3, 9, 0, 0, 0}, "WEEKDAY(0)", 7},  // Saturday
  };
  for (const auto& c : cases) {
    std::string text;
    Evaluator ev(text, [&] { return c.now; });
    EXPECT_DOUBLE_EQ(ev.Evaluate(c.expr, true), c.value) << c.expr;
    EXPECT_EQ(ev.Error(), Evaluator::NoError) << c.expr;
  }
}

TEST(Evaluator, RndRepeatsForNegativeAndZeroArguments) {
  std::string text;
  Evaluator ev(text);
  const double seeded = ev.Evaluate("RND(-7)", true);
  const double next = ev.Evaluate("RND(1)", true);
  EXPECT_EQ(ev.Evaluate("RND(0)", true), next);
  const double after = ev.Evaluate("RND(1)", true);
  EXPECT_NE(after, next);
  EXPECT_EQ(ev.Evaluate("RND(-7)", true), seeded);
  EXPECT_EQ(ev.Evaluate("RND(1)", true), next);  // the same sequence after the same seed
  EXPECT_NE(ev.Evaluate("RND(-8)", true), seeded);
  for (int i = 0; i < 1000; ++i) {
    const double v = ev.Evaluate("RND(1)", true);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 1);
  }
}

TEST(Evaluator, WritesResultTextUnlessSilent) {
  const struct {
    const char* expr;
    const char* text;
  } cases[] = {
      {"0.5", ".5"},
      {"1/3", ".333333333333333"},
      {"2+3", "5"},
      {"-0.25", "-.25"},
      {"-0", "0"},
      {"1+", "错误的表达式"},
      {"1+2)", "错误的括号"},
      {"1.5.2", "错误的符号"},
      {"1/0", "错误的运算"},
      {"SQR(-4)", "错误的运算"},
  };
  for (const auto& c : cases) {
    std::string text = "earlier";
    Evaluator ev(text);
    ev.Evaluate(c.expr, false);
    EXPECT_EQ(text, c.text) << c.expr;
    text = "kept";
    ev.Evaluate(c.expr, true);
    EXPECT_EQ(text, "kept") << c.expr;
  }
}

TEST(Evaluator, FailureAfterSuccessDoesNotLeaveTheOldResult) {
  std::string text;
  Evaluator ev(text);
  ev.Evaluate("2+3", false);
  ASSERT_EQ(text, "5");
  ev.Evaluate("1/0", false);
  EXPECT_EQ(text, "错误的运算");
}

TEST(Evaluator, NormalisesTheStoredExpression) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"1 + 2.5 * sin(0)", "1+2,5*SIN(0)"},
      {"a.b.c", "A,B,C"},
      {"ｓｉｎ(0)", "ｓｉｎ(0)"},  // full-width letters stay
      {"\t1", "\t1"},              // only U+0020 is a blank here
  };
  for (const auto& c : cases) {
    std::string text;
    Evaluator ev(text);
    ev.Expression(c.in);
    EXPECT_EQ(ev.Expression(), c.out) << c.in;
  }
}

TEST(Evaluator, ResultEvaluatesTheStoredExpressionAgain) {
  std::string text;
  Evaluator ev(text);
  ev.Evaluate("1/0", true);
  ASSERT_FALSE(ev.Assigned());
  ev.Expression("4*2");
  EXPECT_EQ(ev.Result(), 8);
  EXPECT_EQ(ev.Error(), Evaluator::NoError);
  EXPECT_TRUE(ev.Assigned());
  EXPECT_EQ(text, "");  // Result never writes the text
}

TEST(Evaluator, ReplaceTextRescansFromTheStart) {
  const struct {
    const char* source;
    const char* find;
    const char* insert;
    const char* out;
  } cases[] = {
      {"a.b.c", ".", ",", "a,b,c"}, {"a.b.c", ".", ".", "a.b.c"}, {"a.b.c", "", "x", "a.b.c"},
      {"aab", "ab", "b", "b"},      {"xaaab", "ab", "b", "xb"},   {"1 2  3 ", " ", "", "123"},
      {"土 方", " ", "", "土方"},   {"abc", "x", "y", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Evaluator::ReplaceText(c.source, c.find, c.insert), c.out) << c.source;
  }
}

}  // namespace
