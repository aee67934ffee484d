#pragma once
// What every report sheet shares around its table: the title font, the lines
// above the table, the body font of the table and the footer. The preview
// window fills PageInputs from the report window's controls at each call and
// traps the failures with the messages below.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/print_document.h"

class frmdywj;

namespace report {

struct PageInputs {
  int reportId = 0;                   // CurrentReportId
  bool paperA4 = true;                // Option14
  bool paperA3 = false;               // Option15
  std::string titleFont = "黑体";     // Combo4
  int titleBold = 0;                  // Check1: 0, 1, or 2 (grey: leaves the style)
  int titleItalic = 0;                // Check2
  std::string bodySize = "7";         // Combo6 text
  std::string bodyFont = "新宋体";    // Combo7
  std::array<std::string, 6> corner;  // Text12(0) to (5): T0 to T5
  bool pageNumber = true;             // Check16
  int sheet = 1, sheets = 1;          // ReportPaging(0), (1)
  // Item heads: row 1 of the report table, the variant text, Label4,
  // Check22 and Combo9, and the resource tables for 附22.
  std::vector<std::string> itemRow;
  std::string variant;
  std::string itemQuotaNo;
  bool otherAnalysisHead = false;
  std::string resourceItem;
  std::function<std::string(int)> resourceName, resourceUnit;  // throw outside 0-10010
  // Footer.
  bool footer = true;                       // Check15
  bool formatTwo = true;                    // Check14
  int projectKind = 3;                      // ProjectKind
  std::string footerName1, footerName2;     // Text9, Text10
  std::string dateOption = "打印当前日期";  // Combo10 text
  std::string compileDate;                  // CompileDate
  int subPageCount = 0;                     // SubPageCount
  std::string currentDate, currentTime;     // the system's short texts
};

// The report window's controls as they stand, for an item shown on
// `subPageCount` sub-pages, printed at `now` (the window itself may not be
// shown, so it has no host to ask).
PageInputs PageInputsOf(frmdywj& w, int subPageCount, double now);

inline constexpr const char* kTitleFontMessage = "在进行标题字体设置出错，请您检查后再试";
inline constexpr const char* kBodyFontMessage = "在进行表体字体设置出错，请您检查后再试";
inline constexpr const char* kHeaderLinesMessage = "在设置表头文本和字体时出错，请再试试。";
// Said by every print loop, of the report window and of the preview, that cannot start.
inline constexpr const char* kPrintFailed =
    "打印没有完成：打印机无法开始打印，请检查打印机后再试。";
inline constexpr const char* kFooterMessage = "在进行表脚字体设置出错，请您检查后再试";

// Format two's lines for the bidder's signatures (投标人, 法定代表人): ticked,
// on the reports that have them, and only in a bill of quantities, whose
// tender they sign; a budget's sheets keep 编制 and 复核.
bool TenderFooter(int reportId, bool formatTwo, int projectKind);

// Each throws on a failed document operation, leaving what it wrote.
void TitleFont(print::PrintDocument& doc, const PageInputs& in);        // Btztsz
void LinesAboveTable(print::PrintDocument& doc, const PageInputs& in);  // Btwbzt
void BodyFont(print::PrintDocument& doc, const PageInputs& in);         // Bttisz
void Footer(print::PrintDocument& doc, const PageInputs& in);           // Bjztsz

// What the footer says, with `sheet` and `sheets` in its page text: the two
// names side by side, or each on a line of its own (the tender's 投标人 and
// 法定代表人), and at the right the date and the page text, after the line
// breaks that put them under the names. None without 有页脚.
struct FooterTexts {
  bool twoLines = false;
  std::string name1, name2;
  std::string right;
};
std::optional<FooterTexts> FooterOf(const PageInputs& in, const std::string& sheet,
                                    const std::string& sheets);
// The page text at the right of the lines above the table; empty for a
// report that prints none there.
std::string PageTextAbove(const PageInputs& in, const std::string& sheet,
                          const std::string& sheets);

// Runs one furniture step under the message that names it, where a layout
// traps the furniture's faults apart from its own.
using FurnitureGuard = std::function<void(const char* message, const std::function<void()>& step)>;

// The opening every table sheet shares: the document started, `title` in
// the title font, the lines above the table, and a table of `cols` × `rows`
// in the body font. Without a guard a failed step fails the sheet.
void StartSheet(print::PrintDocument& doc, const PageInputs& in, const std::string& title, int cols,
                int rows, const FurnitureGuard& guard = {});

// pad(x): blanks up to 20 GBK bytes.
std::string Pad(const std::string& value);
// "2011-6-3" as 2011年6月3日; a text without "-" or "/" unchanged; fewer
// than three pieces is a failure.
std::string YearMonthDay(const std::string& date);

}  // namespace report
