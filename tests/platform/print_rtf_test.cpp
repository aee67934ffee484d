#include "platform/print_rtf.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "golden.h"
#include "platform/print_document.h"
#include "platform/textfile.h"
#include "sample_sheet.h"

namespace {

namespace fs = std::filesystem;

TEST(PrintRtf, SampleSheetGolden) {
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape);
  ExpectGolden("sample_a4_landscape.rtf", print::RtfText(doc));
}

TEST(PrintRtf, CharactersAsUnicodeWithGbkFallback) {
  print::PrintDocument doc;
  doc.StartDoc();
  doc.Write("中{a}\\㐀😀\r\n");
  doc.EndDoc();
  std::string rtf = print::RtfText(doc);
  EXPECT_NE(rtf.find("\\u20013\\'d6\\'d0"), std::string::npos) << rtf;  // 中 in GBK is D6D0
  EXPECT_NE(rtf.find("\\{a\\}\\\\"), std::string::npos);
  EXPECT_NE(rtf.find("{\\uc1\\u13312?}"), std::string::npos);           // 㐀 is not in GBK
  EXPECT_NE(rtf.find("{\\uc1\\u-10179\\u-8704?}"), std::string::npos);  // a surrogate pair
  EXPECT_NE(rtf.find("\\ansicpg936"), std::string::npos);
}

// A NUL or another control character would end or damage the text in a
// word processor: it is dropped and the rest of the text kept.
TEST(PrintRtf, ControlCharactersAreDroppedAndTheRestKept) {
  using namespace std::string_literals;
  print::PrintDocument doc;
  doc.StartDoc();
  doc.Write("土地\0平整\x01\x7f" "AB\u0085C\r\n"s);
  doc.EndDoc();
  const std::string rtf = print::RtfText(doc);
  EXPECT_NE(rtf.find("\\u25972\\'d5\\'fbABC"), std::string::npos) << rtf;  // 整 is D5FB
  for (char ch : {'\0', '\x01', '\x7f'}) EXPECT_EQ(rtf.find(ch), std::string::npos);
}

// A line sets only the tab stops its parts go to, one tab a part: a left
// text past the middle of the line (12表's head with a long quota name)
// keeps its right part on the line.
TEST(PrintRtf, ALineTabsOnlyToTheStopsOfItsParts) {
  const std::string longLeft = "定额编号：10001    项目：人工挖土方 三类土 运距二十米以内 含装车";
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> parts;  // alignment code, text
    const char* stops;
    int tabs;
  } cases[] = {
      {"left and right", {{6, longLeft}, {8, "定额单位：100m2    "}}, "\\tqr\\tx", 1},
      {"left, centre and right",
       {{6, "编制：张三"}, {7, "复核：李四"}, {8, "日期"}},
       "\\tqc\\tx",
       2},
      {"centre only", {{7, "标题"}}, "\\tqc\\tx", 1},
      {"right only", {{8, "第1页"}}, "\\tqr\\tx", 1},
      {"left only", {{6, "项目名称"}}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    print::PrintDocument doc;
    doc.orientation = print::Orientation::Portrait;
    doc.StartDoc();
    for (const auto& [align, text] : c.parts) {
      doc.SetAlign(align);
      doc.Write(text);
    }
    doc.Write("\r\n");
    doc.EndDoc();
    const std::string rtf = print::RtfText(doc);
    const size_t line = rtf.find("\\pard\\plain\\sl-");
    ASSERT_NE(line, std::string::npos);
    const std::string par = rtf.substr(line, rtf.find("\\par\n", line) - line);
    int tabs = 0;
    for (size_t at = par.find("\\tab "); at != std::string::npos; at = par.find("\\tab ", at + 1))
      ++tabs;
    EXPECT_EQ(tabs, c.tabs) << par;
    const bool centre = par.find("\\tqc") != std::string::npos;
    const bool right = par.find("\\tqr") != std::string::npos;
    EXPECT_EQ(centre, std::string(c.name).find("centre") != std::string::npos) << par;
    EXPECT_EQ(right, std::string(c.name).find("right") != std::string::npos) << par;
    if (*c.stops) {
      EXPECT_NE(par.find(c.stops), std::string::npos) << par;
    }
  }
}

TEST(PrintRtf, ExportWrittenAtEndDocWhileAFileIsSet) {
  fs::path dir = fs::temp_directory_path() / ("qelmo-rtf-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "9表 1.rtf";
  print::PrintDocument doc;
  doc.SetExportFile(file);
  DrawSampleSheet(doc, print::Paper::A3, print::Orientation::Portrait);
  ASSERT_TRUE(doc.ExportResult().ok);
  std::string bytes;
  ASSERT_TRUE(textfile::ReadBytes(file, bytes).ok);
  EXPECT_EQ(bytes, print::RtfText(doc));
  EXPECT_NE(bytes.find("\\paperw16838\\paperh23811"), std::string::npos);

  // An empty name ends the export: the next document leaves the file alone.
  doc.SetExportFile({});
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape);
  std::string after;
  ASSERT_TRUE(textfile::ReadBytes(file, after).ok);
  EXPECT_EQ(after, bytes);

  // A folder that cannot be written reports the failure and names the file.
  doc.SetExportFile(dir / "no-such-folder" / "x.rtf");
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape);
  EXPECT_FALSE(doc.ExportResult().ok);
  fs::remove_all(dir);
}

}  // namespace
