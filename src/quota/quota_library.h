#pragma once
// The four quota libraries (budget, estimate, supplementary, enterprise):
// their files, how their lines are classified and split, and the look-ups
// every window and the calculation make in them. Lines are split through the
// shared splitters (CurrentLine -> LineFields); files come from the App's
// library cache, so a look-up does not read a file again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/composition_text.h"
#include "platform/result.h"
#include "quota/library_cache.h"

namespace quota {

enum class Library { Budget, Estimate, Supplementary, Enterprise };

struct LibraryInfo {
  Library library;
  std::string_view browserName;  // the quota browser's library box
  std::string_view sourceText;   // MainSheet.QuotaSource of a quota row
  std::string_view nameFile;     // paths below the program folder
  std::string_view dataFile;
  std::string_view noteFile;
};

const LibraryInfo& Info(Library library);
// By the library text of a quota row; blanks around it do not matter.
std::optional<Library> LibraryOfSource(std::string_view text);
std::optional<Library> LibraryOfBrowserName(std::string_view text);

inline constexpr std::string_view kChapterNoteFile = "sysdata\\ysjzde\\yszsm.dpp";
inline constexpr std::string_view kBudgetCombinedFile = "sysdata\\ysjzde\\ysdezh.dpp";
inline constexpr std::string_view kEnterpriseCombinedFile = "sysdata\\qydesj\\qydezh.dpp";

// ---- name files ----

enum class NameLineKind { Quota, Heading, Other };
// By the line's leading value: 10000 or more and not a whole multiple of
// 1000 is a quota, 20 or less a heading; a blank line is neither.
NameLineKind ClassifyNameLine(std::string_view line);

struct NameFields {
  std::string number, name, quantity, unit;
};
// Fields 1 to 4 of a name line; later fields are ignored.
NameFields SplitNameLine(App& app, std::string_view line);

// ---- data files ----

struct ResourcePair {
  int code = 0;
  std::string quantityText;  // as written: "(1.03)" stays as it is
  double quantity = 0;       // leading value: a bracketed quantity reads 0
  bool reference = false;    // bracketed: given for reference only
};

struct DataLine {
  double number = 0;
  std::vector<ResourcePair> pairs;
  std::optional<double> basePrice;  // the field after the end marker
};

// Pairs from field 2 up to the end marker -1, which must stand within the
// first 200 fields. Fails, with the pairs read before the fault, on a line
// that does not read as it is written (composition::Check), in its words.
platform::Result ParseDataLine(App& app, std::string_view line, DataLine& out);

// How a message names a quota: its library and number, "企业定额10004"; a
// quota of no known library is "定额10004".
std::string QuotaName(std::optional<Library> library, double number);
// "企业定额10004的数据不能读取：工料机代号-3不是1～10010之间的整数。", from
// the fault's words (composition::Words, ParseDataLine's message).
std::string UnreadableQuota(std::optional<Library> library, double number,
                            std::string_view faultWords);
// The fault of the quota's data line in its library, as the calculation
// finds the line; none when the line reads, when there is none, or when the
// library cannot be opened (its look-ups say so themselves).
composition::Fault DataLineFault(App& app, Library library, double number);

// ---- look-ups ----

// The first data line whose key has the number's value (the calculation and
// the adjustment dialog go by the first seven characters, the browser by
// six, the supplementary editor by the whole line). Nothing found is no
// failure: `line` stays empty.
platform::Result FindDataLine(App& app, Library library, double number,
                              std::optional<std::string>& line, LineKey key = LineKey::First7);
platform::Result FindNameLine(App& app, Library library, double number,
                              std::optional<std::string>& line, LineKey key = LineKey::Whole);

// The combined quotas of a main quota (budget or enterprise library): up to
// three numbers of 10000 or more. The file is in ascending order: a main
// quota standing after a larger one is not found.
platform::Result FindCombinedQuotas(App& app, Library library, double mainNumber,
                                    std::vector<double>& combined);

// Note of a section heading: the first note line that begins with the code.
platform::Result FindSectionNote(App& app, Library library, std::string_view code,
                                 std::optional<std::string>& note);
// Note of a supplementary quota; the note file may be missing.
platform::Result FindQuotaNote(App& app, double number, std::optional<std::string>& note);
// The budget chapter's head line and at most 50 note lines; a longer
// chapter ends with kChapterNoteMoreLine.
inline constexpr std::string_view kChapterNoteMoreLine = "  =====更多说明详见帮助文件=====";
platform::Result ReadChapterNotes(App& app, int chapter, std::vector<std::string>& lines);

// ---- listings of a name file ----

struct Listing {
  std::vector<std::string> sections;  // heading lines, as read
  std::vector<std::string> quotas;    // quota lines, as read
};

// Chapter k (1 to 19) of the budget, estimate or enterprise library; for the
// supplementary library, which has no headings, chapter k by number range,
// and chapter 0 for the list shown when the library is chosen.
Listing ListChapter(App& app, Library library, const std::vector<std::string>& lines, int chapter);
platform::Result ListChapter(App& app, Library library, int chapter, Listing& listing);

// The quota lines of a section, found by its heading line.
std::vector<std::string> ListSection(const std::vector<std::string>& lines,
                                     std::string_view sectionEntry);
platform::Result ListSection(App& app, Library library, std::string_view sectionEntry,
                             std::vector<std::string>& quotas);

}  // namespace quota
