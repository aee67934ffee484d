#pragma once
// The sections of the project file, one writer and one line reader each.
// Private to the project file module.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "platform/vbarray.h"
#include "project/project_file.h"

namespace projectfile::detail {

// The file's lines as the writer builds them: one text with CR LF after
// every line, so that the whole file is encoded in one go.
class Lines {
 public:
  void push_back(std::string_view line) {
    text_.append(line);
    EndLine();
  }
  // A line built in place: its text appended to Tail(), then EndLine().
  std::string& Tail() { return text_; }
  void EndLine() {
    text_.append("\r\n");
    ends_.push_back(text_.size() - 2);
  }
  void emplace_back() { push_back({}); }
  void reserve(std::size_t lines, std::size_t bytes) {
    ends_.reserve(lines);
    text_.reserve(bytes);
  }
  // Every line with its CR LF.
  const std::string& Text() const { return text_; }
  // The lines one by one, as pushed.
  std::vector<std::string> Split() const;

 private:
  std::string text_;
  std::vector<std::size_t> ends_;  // where each line's CR LF starts
};

// Sections in the order the writer writes them; each marker line is its
// bracket text, "|" and one blank.
enum class Section {
  Header,
  FeeMethod,
  Sheet,
  Properties,
  Description,
  Prices,
  FeeRates,
  SelfQuarried,
  Freight,
  OriginalPrices,
  Notes,
  CellSettings,
  TotalAdjust,
  Supplementary,
  Mixes,
  Other1,
  Other2,
  Other3,
  End,
  None
};
inline constexpr const char* kMarkers[] = {
    "[1000 文件头]",    "[1100 自定义]",    "[2000 主表格]",         "[3000  属性]",
    "[3100  说明]",     "[4000  工料机]",   "[5000  费率]",          "[6000 自采材料]",
    "[6100 运输费用]",  "[6200 原价计算]",  "[7000 单元格批注]",     "[7100 单元格设置]",
    "[8000 总价调整]",  "[8100 补充数据]",  "[8500 混凝土砂浆数据]", "[8600 其他数据1]",
    "[8700 其他数据2]", "[8800 其他数据3]", "[9999 文件结束]"};
// The section that a whole line marks, or None. Only the exact form of a
// marker line counts (the marker, "|" and blanks; the cell settings marker
// with its number values), so that no row or text is taken for one.
Section MarkerLineSection(std::string_view line);
// Whether a text, leading blanks aside, begins with a section marker.
bool BeginsLikeMarker(std::string_view text);
// A text that begins a written line: its "[" becomes "［" when it begins like
// a marker, so that no reader, older ones included, takes it for one.
std::string NotAMarker(std::string text);

// A text written as one field of a line: "|" becomes "｜" and a line break a
// blank, so that the line reads back as the fields that were written.
std::string OneField(std::string_view text);
// The same for a field that begins its line, guarded as NotAMarker does.
std::string FirstField(std::string_view text);
// The same for a text that fills a whole line of its own ("|" may stay).
std::string OneLine(std::string_view text);
// A name or unit in a resource head, whose parts "┊" separates: "┊" becomes "┆".
std::string HeadPart(std::string_view text);
// A text between the commas of a comma-separated entry: "," and "，" become "、".
std::string CommaPart(std::string_view text);
// A field that ended its line keeps the line's final "|"; the text as written.
std::string WithoutFinalBar(const std::string& field);

// Sheet rows under a version mark that cannot be read.
class UnknownVersion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A sheet longer than its row counter can address.
class TooManyRows : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Lines of the file being read: views into its decoded text.
using LineViews = std::vector<std::string_view>;

// A number of the file. One that no Double holds makes its line damaged (VB's
// own reading overflows on it): taken as infinity, the project would open and
// then fail every save.
inline double FileNumber(std::string_view text) {
  return vb::FileVal(text);
}

// The same for a value kept as a Single.
inline float FileSingle(std::string_view text) {
  const double v = FileNumber(text);
  if (std::fabs(v) > std::numeric_limits<float>::max()) throw vb::RuntimeError("溢出");
  return static_cast<float>(v);
}

// What one reading keeps between lines.
struct ReadContext {
  App& app;
  const ReadOptions& options;
  std::string version;  // the header's mark read so far
  int sheetRow = 1;     // next row of the sheet to fill
  int categoryCounter = 1;
  int savedRateCounter = 1;
  int utilityCounter = 1;
  int selfQuarriedSlot = 1;
  std::optional<int16_t> savedCurrentRow;
  std::string_view line;                   // the line being read
  int sheetLines = 0;                      // sheet lines the file holds, counted first
  std::vector<std::string_view> rowTexts;  // the sheet row being taken in
  std::string indentedName;                // a quota row's name with its indent
  std::vector<double> rowIdValues;         // CellValue of each row's id, by row
  std::vector<bool> settledRows;           // see ReadResult, by row
  bool provisionalMarksRead = false;       // the file records its 专项暂定金额 marks

  // Field k of the line as split (1-based).
  const std::string& Field(int k) const { return app.pub.LineFields[k]; }
};

// Sheet, cell notes and cell settings.
std::string FeeMethodLine(App& app);
void WriteSheet(App& app, Lines& out, int& row);
void WriteNotes(App& app, Lines& out);
void WriteCellSettings(App& app, Lines& out);
void ReadFeeMethodLine(ReadContext& cx);
void ReadSheetLine(ReadContext& cx);
void ReadCellSettingsMarker(ReadContext& cx);
void ReadNoteLine(ReadContext& cx);
void ReadFormatLine(ReadContext& cx);
// The rows marked as 专项暂定金额 (the 节号 box), in "[8700 其他数据2]".
void WriteProvisionalMarks(App& app, Lines& out);
void ReadProvisionalMarkLine(ReadContext& cx);
// A file that records no marks (one of an earlier version) has them back
// from the list 添加专项暂定金额 left in the subtotal row.
void MarksFromSubtotal(ReadContext& cx);
// Gives the sheet its rows for the counted sheet lines at once.
void SizeSheet(ReadContext& cx);
// Gives the sheet its final row count once every line has been read.
void FinishSheet(ReadContext& cx);

// Properties, description and prices.
void WriteProperties(App& app, Lines& out);
void WriteDescription(App& app, Lines& out);
// `inUse`: the codes the project's rows use (calc::ResourcesInUse).
void WritePrices(App& app, Lines& out, const std::vector<bool>& inUse);
void WriteSelfQuarried(App& app, Lines& out);
void WriteFreight(App& app, Lines& out);
void WriteOriginalPrices(App& app, Lines& out);
void WriteSupplementary(App& app, Lines& out, const std::vector<bool>& inUse);
void WriteMixes(App& app, Lines& out);
void ReadPropertyLine(ReadContext& cx);
void ReadDescriptionLine(ReadContext& cx);
void ReadPriceLine(ReadContext& cx);
void ReadSelfQuarriedLine(ReadContext& cx);
void ReadFreightLine(ReadContext& cx);
void ReadOriginalPriceLine(ReadContext& cx);
void ReadSupplementaryLine(ReadContext& cx);
void ReadMixLine(ReadContext& cx);

// Fee rates, total adjustment and other data.
void WriteFeeRates(App& app, Lines& out);
void WriteTotalAdjust(App& app, Lines& out);
void WriteOtherData(App& app, Lines& out);
void ReadFeeRateLine(ReadContext& cx);
void ReadTotalAdjustLine(ReadContext& cx);
void ReadOtherDataLine(ReadContext& cx);

}  // namespace projectfile::detail
