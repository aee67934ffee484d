#pragma once
// The rules of the page setup and of the preview's sheet boxes, on the texts
// of the boxes as the report and preview windows hold them.

#include <string>
#include <utility>

namespace report {

enum class PaperChoice { A4, A3, None };

struct PaperDefaults {
  const char* bodySize;
  int top, bottom, left, right;
  int topPlusBottom, leftPlusRight;
};
// A4: "7", 900, 500, 900, 850; A3: "10", 1300, 600, 1130, 1240.
PaperDefaults DefaultsOf(PaperChoice paper);

// The top (or left) margin rule: the edited margin and the derived bottom
// (or right) one, as texts. `sum` is topPlusBottom (or leftPlusRight); with
// no paper chosen the derived margin is left as it was.
std::pair<std::string, std::string> RuleMargin(const std::string& edited,
                                               const std::string& derived, PaperChoice paper,
                                               bool leftAndRight);

// The sheet count in the caption "共 12 页"; a caption of fewer than two
// characters is a failure (std::runtime_error).
int SheetCountOfCaption(const std::string& caption);

// The range boxes of the preview: the first and the last sheet to print.
std::string RuleFirstSheet(const std::string& text, int sheetCount);
std::string RuleLastSheet(const std::string& text, int firstSheet, int sheetCount);

}  // namespace report
