#pragma once
// Formulas may name numbers kept elsewhere in the project: cell references
// such as "[12,6]" (a row identifier and a column of the main sheet) and the
// fee codes "[01]" to "[27]" (project totals of the last calculation). These
// procedures replace them by numbers in app.pub.CurrentLine before the
// formula goes to the Evaluator; the references found are left in
// app.pub.LineFields from slot 1.

#include <string>

class App;

namespace modpubvar {

// Cell references of a quantity formula. Sets app.pub.ReferenceMissing when a
// reference names no row (that reference becomes the empty text). On a
// malformed formula the line stays as it was, without a message.
void SubstituteGridReferences(App& app);

// Fee codes and cell references of an other-cost formula. On a malformed
// formula the line stays as it was and a message names row app.pub.FormulaRow.
void SubstituteFeeCodes(App& app);

// A fee-code value rounded to `decimals` places with the constants users
// compare against (0.501, 0.5001, ...); 6 or more decimals leave it as it is.
double RoundFeeCodeAmount(double value, int decimals);

// A formula quantity rounded as its rounding text asks: "任意" keeps it;
// any other text is a number of decimals, its leading number cut to a whole
// and held to 0 to 5. The added 0.50000001 absorbs the binary error of
// values such as 2.345 × 100, as users' figures always had it.
double RoundFormulaQuantity(double value, const std::string& roundingText);

// A value as the Evaluator reads it: plain decimal digits, "0" before the
// point below 1, never exponent form, a negative value in parentheses.
// Throws vb::RuntimeError for inf and NaN.
std::string FormulaNumberText(double value);

// Operators and brackets as a Chinese input method types them, made ASCII
// for the Evaluator; "|" becomes a blank.
std::string WithAsciiOperators(const std::string& text);

}  // namespace modpubvar
