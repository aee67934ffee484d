#pragma once
// How the item-adding window's quota tab reads a quota name file.

#include <optional>
#include <string>
#include <vector>

namespace items {

// The chapter whose head the heading line is (1 to 19; 0 for none): by its
// leading number or its Chinese numeral, the larger when both fit.
int ChapterOfHead(const std::string& line);

struct QuotaChapter {
  std::vector<std::string> sections;
  std::vector<std::string> quotas;
};
// The lines of one chapter, from its head on; blank lines are skipped. The
// section list takes headings only, or every line below 10000.
QuotaChapter ListQuotaChapter(const std::vector<std::string>& lines, int chapter,
                              bool headingsOnly);

// Trimmed quota lines holding the text, case and all, in file order.
std::vector<std::string> SearchQuotaLines(const std::vector<std::string>& lines,
                                          const std::string& text);

// The FeeCategoryNames entry of a quota of the book; none outside its ranges.
std::optional<int> QuotaFeeCategory(const std::string& book, double quotaNo);

}  // namespace items
