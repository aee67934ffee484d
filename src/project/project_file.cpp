// The project file container: header, markers, trailer, the writer's stages
// and the reader's section state machine.

#include "project/project_file.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <system_error>
#include <vector>

#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/gbk.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/calc_screening.h"
#include "project/project_file_sections.h"

namespace projectfile {

using detail::Lines;
using detail::Section;
using platform::Result;

namespace detail {

std::string OneLine(std::string_view text) {
  if (text.find_first_of("\r\n") == std::string_view::npos) return std::string(text);
  std::string s = vb::Replace(text, "\r\n", " ");
  for (char& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

std::string OneField(std::string_view text) {
  std::string s = OneLine(text);
  if (s.find('|') != std::string::npos) s = vb::Replace(s, "|", "｜");
  return s;
}

std::string FirstField(std::string_view text) {
  return NotAMarker(OneField(text));
}

std::string HeadPart(std::string_view text) {
  std::string s = OneField(text);
  if (s.find("┊") != std::string::npos) s = vb::Replace(s, "┊", "┆");
  return s;
}

std::string CommaPart(std::string_view text) {
  std::string s = OneField(text);
  for (const char* comma : {",", "，"}) {
    if (s.find(comma) != std::string::npos) s = vb::Replace(s, comma, "、");
  }
  return s;
}

std::string WithoutFinalBar(const std::string& field) {
  if (!field.empty() && field.back() == '|') return field.substr(0, field.size() - 1);
  return field;
}

std::vector<std::string> Lines::Split() const {
  std::vector<std::string> lines;
  lines.reserve(ends_.size());
  std::size_t start = 0;
  for (std::size_t end : ends_) {
    lines.emplace_back(text_, start, end - start);
    start = end + 2;
  }
  return lines;
}

bool BeginsLikeMarker(std::string_view text) {
  const std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos || text[at] != '[') return false;
  text.remove_prefix(at);
  for (const char* marker : kMarkers) {
    if (text.substr(0, std::char_traits<char>::length(marker)) == marker) return true;
  }
  return false;
}

std::string NotAMarker(std::string text) {
  if (BeginsLikeMarker(text)) text.replace(text.find('['), 1, "［");
  return text;
}

namespace {

// After "[7100 单元格设置]|": at most six whole numbers, as the writer puts them.
bool CellSettingsValues(std::string_view rest) {
  int fields = 0;
  for (;;) {
    const std::size_t bar = rest.find('|');
    const std::string value = vb::Trim(rest.substr(0, bar));
    if (++fields > 6) return false;
    const std::size_t digits = !value.empty() && value[0] == '-' ? 1 : 0;
    if (value.size() == digits && !value.empty()) return false;
    if (value.find_first_not_of("0123456789", digits) != std::string::npos) return false;
    if (bar == std::string_view::npos) return true;
    rest.remove_prefix(bar + 1);
  }
}

}  // namespace

Section MarkerLineSection(std::string_view line) {
  const std::size_t at = line.find_first_not_of(' ');
  if (at == std::string_view::npos || line[at] != '[') return Section::None;
  const std::string t = vb::Trim(line);
  const std::size_t close = t.find("]|");
  if (close == std::string::npos) return Section::None;
  const std::string_view head(t.data(), close + 1);
  const std::string_view rest = std::string_view(t).substr(close + 2);
  for (int i = 0; i < static_cast<int>(std::size(kMarkers)); ++i) {
    if (head != kMarkers[i]) continue;
    const auto section = static_cast<Section>(i);
    if (section == Section::CellSettings) return CellSettingsValues(rest) ? section : Section::None;
    return rest.empty() ? section : Section::None;
  }
  return Section::None;
}

}  // namespace detail

namespace {

const char* const kWarning =
    "橡岭土地整理警告:对本文件进行的任何修改都会导致文件损坏,影响造价的正常计算!";
const char* const kVersionMark = "新版本2.0";
const char* const kSaveFailed = "在保存文件时出错，请再保存试试。";
const char* const kWriteFailed = "在保存文件时出错。";

std::string MarkerLine(Section s) {
  return std::string(detail::kMarkers[static_cast<int>(s)]) + "| ";
}

// The writer's stages; a failure shows the message of the stage it came in.
enum class Stage {
  Opening,
  Sheet,
  Properties,
  Prices,
  FeeRates,
  SelfQuarried,
  Freight,
  OriginalPrices,
  Notes,
  CellSettings,
  TotalAdjust,
  Supplementary,
  Closing
};

std::string StageMessage(Stage stage, int row) {
  switch (stage) {
    case Stage::Opening:
    case Stage::Closing:
      return kSaveFailed;
    case Stage::Sheet:
      return "在保存表格数据第" + std::to_string(row) + "行时出错，请再试试。";
    case Stage::Properties:
      return "在保存工程属性数据时出错，请检查工程属性后再试试。";
    case Stage::Prices:
      return "在保存单价数据时出错，请点击单价后再试试。";
    case Stage::FeeRates:
      return "在保存费率数据时出错，请点击费率后再试试。";
    case Stage::SelfQuarried:
      return "在保存自采材料数据时出错，请打开自采材料后再试试。";
    case Stage::Freight:
      return "在保存运输费用数据时出错，请打开运输费用后再试试。";
    case Stage::OriginalPrices:
      return "在保存原价计算数据时出错，请删除数据后再试试。";
    case Stage::Notes:
      return "在保存单元格批注时出错，请删除批注后再试试。";
    case Stage::CellSettings:
      return "在保存单元格设置时出错，请删除设置内容后再试试。";
    case Stage::TotalAdjust:
      return "在保存总价调整数据时出错，请恢复后再试试。";
    case Stage::Supplementary:
      return "在写入补充数据时出错，请再试试。";
  }
  return kSaveFailed;
}

// "编制时间: " date and time of a VB date value, in the short forms.
std::string CompiledAt(double vbDate) {
  using namespace std::chrono;
  const double whole = std::floor(vbDate);
  const long seconds = vb::RoundToInteger<long>((vbDate - whole) * 86400.0).value_or(0);
  const year_month_day ymd{sys_days{days{vb::ToIntegerOrFail<long>(whole) - 25569}}};
  char text[64];
  std::snprintf(text, sizeof text, "%d-%u-%u / %ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  return text;
}

void WriteTrailer(App& app, Lines& out, const WriteOptions& o) {
  out.push_back(MarkerLine(Section::End));
  out.emplace_back();
  out.push_back(kWarning);
  out.emplace_back();
  out.push_back("qelmo.exe  版本：V" + std::to_string(o.versionMajor) + "." +
                std::to_string(o.versionMinor) + "." + std::to_string(o.versionRevision));
  out.push_back("编制时间: " + CompiledAt(app.host.Now()));
}

// Runs the section writers in file order, keeping the stage up to date.
void WriteSections(App& app, Lines& out, const WriteOptions& o, Stage& stage, int& row) {
  const auto& p = app.pub;
  const std::string code =
      vb::Trim(p.ProjectPassword).empty() ? "" : PasswordCode(p.ProjectPassword);
  const std::string feeMethod = detail::FeeMethodLine(app);
  stage = Stage::Sheet;
  out.push_back(MarkerLine(Section::Header));
  out.push_back("设置密码|" + code + "|" + kVersionMark);
  out.push_back(MarkerLine(Section::FeeMethod));
  out.push_back(feeMethod);
  out.push_back(MarkerLine(Section::Sheet));
  detail::WriteSheet(app, out, row);

  // The prices every row still uses, whatever the last screening got through.
  stage = Stage::Prices;
  const std::vector<bool> inUse = calc::ResourcesInUse(app);
  struct Step {
    Stage stage;
    Section marker;  // None: the writer puts its own marker line
    std::function<void(App&, Lines&)> write;
  };
  const Step steps[] = {
      {Stage::Properties, Section::Properties, detail::WriteProperties},
      {Stage::Properties, Section::Description, detail::WriteDescription},
      {Stage::Prices, Section::Prices,
       [&](App& a, Lines& out) { detail::WritePrices(a, out, inUse); }},
      {Stage::FeeRates, Section::FeeRates, detail::WriteFeeRates},
      {Stage::SelfQuarried, Section::SelfQuarried, detail::WriteSelfQuarried},
      {Stage::Freight, Section::Freight, detail::WriteFreight},
      {Stage::OriginalPrices, Section::OriginalPrices, detail::WriteOriginalPrices},
      {Stage::Notes, Section::Notes, detail::WriteNotes},
      {Stage::CellSettings, Section::None, detail::WriteCellSettings},
      {Stage::TotalAdjust, Section::TotalAdjust, detail::WriteTotalAdjust},
      {Stage::Supplementary, Section::Supplementary,
       [&](App& a, Lines& out) { detail::WriteSupplementary(a, out, inUse); }},
      {Stage::Closing, Section::Mixes, detail::WriteMixes},
      {Stage::Closing, Section::Other1, detail::WriteOtherData},
  };
  // The properties line carries the fee-rate window's rates: one that cannot
  // be written is the fee rates' failure, not the properties'.
  stage = Stage::FeeRates;
  for (double rate : {p.OtherWorksRate, p.NewFeeRate, p.ProfitRate, p.TaxRate}) vb::CStr(rate);
  for (const Step& s : steps) {
    stage = s.stage;
    if (s.marker != Section::None) out.push_back(MarkerLine(s.marker));
    s.write(app, out);
  }
  out.push_back(MarkerLine(Section::Other2));
  detail::WriteProvisionalMarks(app, out);
  out.push_back(MarkerLine(Section::Other3));
  WriteTrailer(app, out, o);
}

// ---- reading

const char* const kProblemTitle = "问题提示";

ReadResult Failure(ReadStatus status, std::string message, std::string title = kProblemTitle,
                   ui::MsgIcon icon = ui::MsgIcon::Exclamation) {
  ReadResult r;
  r.status = status;
  r.message = std::move(message);
  r.title = std::move(title);
  r.icon = icon;
  return r;
}

bool IsNewerMark(const std::string& mark) {
  return mark == "新版本2.5" || mark == "新版本3" || mark == "新版本4" || mark == "新版本5";
}

// The header line; returns a failure that ends the reading, or nothing.
std::optional<ReadResult> ReadHeaderLine(detail::ReadContext& cx) {
  auto& p = cx.app.pub;
  if (cx.Field(1) != "设置密码") return std::nullopt;
  cx.version = vb::Trim(cx.Field(3));
  if (IsNewerMark(cx.version)) {
    return Failure(ReadStatus::NewerVersion, "该文件是由高版本软件创建，本软件无法打开。",
                   kProblemTitle, ui::MsgIcon::Information);
  }
  const std::string stored = vb::Trim(cx.Field(2));
  if (stored.empty()) return std::nullopt;
  p.InputDialogMode = 1;
  p.InputDialogText = vb::Trim(cx.options.askPassword ? cx.options.askPassword() : std::string());
  if (!p.InputDialogText.empty()) {
    p.ProjectPassword = p.InputDialogText;
    // The typed text does not stay behind in the hand-over variable.
    p.InputDialogText = PasswordCode(p.InputDialogText);
  }
  if (p.InputDialogText.empty()) return Failure(ReadStatus::PasswordCancelled, "");
  if (p.InputDialogText != stored) {
    p.ProjectPassword.clear();
    return Failure(ReadStatus::WrongPassword, "密码不正确，无法打开本项目；现新建一项目。",
                   "密码错误", ui::MsgIcon::Exclamation);
  }
  return std::nullopt;
}

// Hands a body line to its section; returns a failure that ends the reading.
std::optional<ReadResult> ReadBodyLine(detail::ReadContext& cx, Section section) {
  using namespace detail;
  switch (section) {
    case Section::Header:
      return ReadHeaderLine(cx);
    case Section::FeeMethod:
      ReadFeeMethodLine(cx);
      break;
    case Section::Sheet:
      ReadSheetLine(cx);
      break;
    case Section::Properties:
      ReadPropertyLine(cx);
      break;
    case Section::Description:
      ReadDescriptionLine(cx);
      break;
    case Section::Prices:
      ReadPriceLine(cx);
      break;
    case Section::FeeRates:
      ReadFeeRateLine(cx);
      break;
    case Section::SelfQuarried:
      ReadSelfQuarriedLine(cx);
      break;
    case Section::Freight:
      ReadFreightLine(cx);
      break;
    case Section::OriginalPrices:
      ReadOriginalPriceLine(cx);
      break;
    case Section::Notes:
      ReadNoteLine(cx);
      break;
    case Section::CellSettings:
      ReadFormatLine(cx);
      break;
    case Section::TotalAdjust:
      ReadTotalAdjustLine(cx);
      break;
    case Section::Supplementary:
      ReadSupplementaryLine(cx);
      break;
    case Section::Mixes:
      ReadMixLine(cx);
      break;
    case Section::Other1:
      ReadOtherDataLine(cx);
      break;
    case Section::Other2:
      ReadProvisionalMarkLine(cx);
      break;
    case Section::Other3:
    case Section::End:
    case Section::None:
      break;
  }
  return std::nullopt;
}

class UpdateBatch {
 public:
  explicit UpdateBatch(ui::Grid& g) : g_(g) { g_.BeginUpdate(); }
  ~UpdateBatch() { g_.EndUpdate(); }
  UpdateBatch(const UpdateBatch&) = delete;
  UpdateBatch& operator=(const UpdateBatch&) = delete;

 private:
  ui::Grid& g_;
};

}  // namespace

std::string PasswordCode(std::string_view password) {
  std::string code;
  for (char32_t ch : vb::ToChars(password)) {
    code += std::to_string(vb::Asc(vb::FromChars(std::u32string_view(&ch, 1))) + 1);
  }
  return code;
}

bool IsProjectFileHeader(std::string_view firstLine) {
  return vb::Trim(firstLine) == "[1000 文件头]|";
}

namespace {

Result WriteText(App& app, Lines& lines, const WriteOptions& options) {
  const auto rows = static_cast<std::size_t>(app.MainSheet().Rows());
  lines.reserve(rows + 256, rows * 256 + 64 * 1024);
  Stage stage = Stage::Opening;
  int row = 0;
  try {
    WriteSections(app, lines, options, stage, row);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    return Result::Fail(StageMessage(stage, row));
  }
  return Result::Ok();
}

}  // namespace

Result WriteLines(App& app, std::vector<std::string>& lines, const WriteOptions& options) {
  Lines text;
  const Result r = WriteText(app, text, options);
  lines = text.Split();
  return r;
}

Result Write(App& app, const std::filesystem::path& path, const WriteOptions& options) {
  const std::string name = path.string();
  std::error_code ec;
  // Only a file can stay as it was: a folder of that name is no file.
  const bool existed = std::filesystem::is_regular_file(path, ec);
  const std::string untouched = existed ? "\r\n文件：" + name + "  保持原样，没有被改写。"
                                        : "\r\n文件：" + name + "  没有保存。";
  Lines lines;
  Result r = WriteText(app, lines, options);
  if (!r) return Result::Fail(r.message + untouched, name);
  r = textfile::detail::WriteBytesAtomic(path, gbk::FromUtf8(lines.Text()), options.fault);
  // The writer's message says why and what to do; trying again as such
  // cannot help.
  if (!r) return Result::Fail(std::string(kWriteFailed) + "\r\n" + r.message + untouched, name);
  return Result::Ok();
}

void ShowWriteFailure(ui::Host& host, const Result& result) {
  host.MsgBox(result.message, ui::MsgButtons::OK, ui::MsgIcon::Information, kProblemTitle);
}

namespace {

int CountSheetLines(const detail::LineViews& lines) {
  int count = 0;
  bool inSheet = false;
  for (std::string_view line : lines) {
    const Section marker = detail::MarkerLineSection(line);
    if (marker == Section::End) break;
    if (marker != Section::None) {
      inSheet = marker == Section::Sheet;
    } else if (inSheet) {
      ++count;
    }
  }
  return count;
}

// The sections that hold a project's substance, which every version of the
// program has written; the others a file of an earlier version may lack.
constexpr Section kRequiredSections[] = {Section::Sheet, Section::Properties, Section::Prices,
                                         Section::FeeRates};

// The markers of the required sections a file lacks, joined by "、".
std::string MissingSections(const std::array<bool, std::size(detail::kMarkers)>& seen) {
  std::string missing;
  for (Section s : kRequiredSections) {
    if (seen[static_cast<std::size_t>(s)]) continue;
    if (!missing.empty()) missing += "、";
    missing += detail::kMarkers[static_cast<int>(s)];
  }
  return missing;
}

ReadResult ReadLineViews(App& app, const detail::LineViews& lines, const ReadOptions& options,
                         std::string_view path) {
  detail::ReadContext cx{app,          options, {}, 1,  1,  1,  1,  1,
                         std::nullopt, {},      0,  {}, {}, {}, {}, false};
  auto& p = app.pub;
  UpdateBatch batch(app.MainSheet());
  Section current = Section::None;
  long lineNo = 0;
  bool ended = false;
  std::array<bool, std::size(detail::kMarkers)> seen{};
  cx.sheetLines = CountSheetLines(lines);
  cx.rowIdValues.reserve(static_cast<std::size_t>(cx.sheetLines) + 1);
  cx.rowIdValues.push_back(0);  // row 0, the header
  cx.settledRows.reserve(static_cast<std::size_t>(cx.sheetLines) + 1);
  cx.settledRows.push_back(false);
  const std::array<int16_t, 4> aligns = {p.LevelAlign1, p.LevelAlign2, p.LevelAlign3,
                                         p.LevelAlign4};
  try {
    for (std::string_view line : lines) {
      ++lineNo;
      cx.line = line;
      const Section marker = detail::MarkerLineSection(line);
      // Sheet rows, the bulk of a file, are taken apart where they stand.
      if (current == Section::Sheet && marker == Section::None) {
        detail::ReadSheetLine(cx);
        continue;
      }
      p.CurrentLine = line;
      modpubvar::SplitFileLine35(app);
      if (marker == Section::End) {
        ended = true;
        break;
      }
      if (marker != Section::None) {
        current = marker;
        seen[static_cast<std::size_t>(marker)] = true;
        if (marker == Section::Sheet) detail::SizeSheet(cx);
        if (marker == Section::CellSettings) detail::ReadCellSettingsMarker(cx);
        continue;
      }
      if (auto stop = ReadBodyLine(cx, current)) return *stop;
    }
    detail::FinishSheet(cx);
    if (!cx.provisionalMarksRead) detail::MarksFromSubtotal(cx);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const detail::TooManyRows&) {
    return Failure(ReadStatus::TooManyRows,
                   "文件：" + std::string(path) + "  的表格超过" + std::to_string(kMostSheetRows) +
                       "行，超出了表格行数的上限，无法打开本项目；现新建一项目。");
  } catch (const detail::UnknownVersion&) {
    return Failure(
        ReadStatus::UnknownVersion,
        "文件：" + std::string(path) + "  的版本无法识别，不能读取其中的表格；现新建一项目。");
  } catch (const std::exception&) {
    return Failure(ReadStatus::Damaged, "文件：" + std::string(path) + "  第" +
                                            std::to_string(lineNo) +
                                            "行已损坏，无法打开本项目；现新建一项目。");
  }
  ReadResult ok;
  ok.savedCurrentRow = cx.savedCurrentRow;
  if (app.MainSheet().Cols() > MainSheet::RowId &&
      cx.rowIdValues.size() == static_cast<std::size_t>(app.MainSheet().Rows()))
    ok.rowIdValues = std::move(cx.rowIdValues);
  // The rows were aligned with the alignments of the time.
  if (aligns ==
          std::array<int16_t, 4>{p.LevelAlign1, p.LevelAlign2, p.LevelAlign3, p.LevelAlign4} &&
      app.MainSheet().Cols() > MainSheet::SerialNo &&
      cx.settledRows.size() == static_cast<std::size_t>(app.MainSheet().Rows())) {
    ok.settledRows = std::move(cx.settledRows);
    ok.levelAligns = aligns;
  }
  if (!ended) {
    ok.incomplete = true;
    // Read as it stands, but the user hears of it before a save writes the
    // shorter project over the file.
    ok.message = "文件不完整：读到第" + std::to_string(lines.size()) +
                 "行就结束了，没有文件结束标记。保存前请检查项目内容。";
    ok.title = kProblemTitle;
    ok.icon = ui::MsgIcon::Exclamation;
  } else if (const std::string missing = MissingSections(seen); !missing.empty()) {
    // Read as it stands, as a file cut short is: an empty sheet or no prices
    // saved over the file would lose what it had.
    ok.incomplete = true;
    ok.message = "文件不完整：缺少" + missing + "部分。保存前请检查项目内容。";
    ok.title = kProblemTitle;
    ok.icon = ui::MsgIcon::Exclamation;
  }
  return ok;
}

// The kind the property section names, read as the reader reads it (any
// kind but 3 is a budget; 0 names none), with the free table's sub-kind.
std::optional<int16_t> DeclaredKind(const detail::LineViews& lines) {
  bool inProperties = false;
  std::optional<int16_t> kind;
  for (std::string_view line : lines) {
    const Section marker = detail::MarkerLineSection(line);
    if (marker == Section::End) break;
    if (marker != Section::None) {
      inProperties = marker == Section::Properties;
      continue;
    }
    if (!inProperties) continue;
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t bar = line.find('|', start);
      fields.push_back(vb::Trim(line.substr(start, bar - start)));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    if (fields[0] == "属性文件") {
      const double k = fields.size() > 1 ? vb::Val(fields[1]) : 0;
      if (std::isfinite(k) && k != 0) kind = k == 3 ? 3 : 1;
    } else if (kind == 3 && fields.size() > 21 && vb::Val(fields[21]) == 88) {
      kind = 88;
    }
  }
  return kind;
}

ReadResult ReadKnowingKind(App& app, const detail::LineViews& lines, const ReadOptions& options,
                           std::string_view path) {
  ReadResult r = ReadLineViews(app, lines, options, path);
  if (!r.ok()) r.declaredKind = DeclaredKind(lines);
  return r;
}

}  // namespace

ReadResult ReadLines(App& app, const std::vector<std::string>& lines, const ReadOptions& options,
                     std::string_view path) {
  return ReadKnowingKind(app, detail::LineViews(lines.begin(), lines.end()), options, path);
}

ReadResult Read(App& app, const std::filesystem::path& path, const ReadOptions& options) {
  const std::string name = path.string();
  std::string text;
  if (!textfile::ReadBytes(path, text)) {
    return Failure(ReadStatus::CannotRead,
                   "读取文件：" + name + "  时出错，无法打开本项目；现新建一项目。");
  }
  // One decoded text; the lines are views into it.
  text = gbk::ToUtf8(text);
  const detail::LineViews lines = textfile::SplitLineViews(text);
  if (lines.empty() || !IsProjectFileHeader(lines.front())) {
    return Failure(ReadStatus::NotProjectFile,
                   "文件：" + name + "  不是项目文件，无法打开；现新建一项目。");
  }
  return ReadKnowingKind(app, lines, options, name);
}

void ShowReadResult(ui::Host& host, const ReadResult& result) {
  if (result.message.empty()) return;
  host.MsgBox(result.message, ui::MsgButtons::OK, result.icon, result.title);
}

}  // namespace projectfile
