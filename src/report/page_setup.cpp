#include "report/page_setup.h"

#include <stdexcept>

#include "platform/to_integer.h"
#include "platform/vb.h"

namespace report {

PaperDefaults DefaultsOf(PaperChoice paper) {
  if (paper == PaperChoice::A3) return {"10", 1300, 600, 1130, 1240, 1900, 2370};
  return {"7", 900, 500, 900, 850, 1400, 1640};
}

std::pair<std::string, std::string> RuleMargin(const std::string& edited,
                                               const std::string& derived, PaperChoice paper,
                                               bool leftAndRight) {
  std::string margin = edited;
  if (vb::Val(margin) < 200) margin = "200";
  if (paper == PaperChoice::None) return {margin, derived};
  const PaperDefaults d = DefaultsOf(paper);
  const double sum = leftAndRight ? d.leftPlusRight : d.topPlusBottom;
  std::string other = vb::CStr(sum - vb::Val(margin));
  if (vb::Val(other) < 200) {
    margin = vb::CStr(sum - 200);
    other = "200";
  }
  return {margin, other};
}

int SheetCountOfCaption(const std::string& caption) {
  if (vb::Len(caption) < 2) throw std::runtime_error("sheet count caption too short");
  return vb::ToIntegerOrFail<int>(vb::Val(vb::Trim(vb::Mid(caption, 2, vb::Len(caption) - 2))));
}

std::string RuleFirstSheet(const std::string& text, int sheetCount) {
  double v = vb::Int(vb::Val(text));
  if (v < 1) v = 1;
  if (sheetCount < v) v = sheetCount;
  return vb::CStr(v);
}

std::string RuleLastSheet(const std::string& text, int firstSheet, int sheetCount) {
  double v = vb::Int(vb::Val(text));
  if (v < 1) v = 1;
  if (firstSheet > v) v = firstSheet;
  if (sheetCount < v) v = sheetCount;
  return vb::CStr(v);
}

}  // namespace report
