// Fee method, sheet rows, cell notes and cell settings of the project file.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/project_file_sections.h"

namespace projectfile::detail {
namespace {

std::string Int(long v) {
  return std::to_string(v);
}

// A note never holds the separators of its entry.
std::string NoteText(std::string_view note) {
  std::string s = vb::Trim(OneField(note));
  for (const char* sep : {",", "，", "｜"}) s = vb::Replace(s, sep, "、");
  return s;
}

// A plain scan: find_first_of tests each byte against the set in a call.
bool HasBarOrBreak(std::string_view s) {
  return std::any_of(s.begin(), s.end(),
                     [](char ch) { return ch == '|' || ch == '\r' || ch == '\n'; });
}

bool Blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// The high bit of every byte of the eight at `p` that is a bar, in the bytes'
// order in memory.
std::uint64_t BarBytes(const char* p) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kBars = 0x7C7C7C7C7C7C7C7CULL, kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  const std::uint64_t x = w ^ kBars;  // a bar becomes zero
  // Exact per byte, unlike the shorter test for any zero byte.
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Whether a text is the decimal form of n.
bool IsNumber(std::string_view text, int n) {
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, n);
  return text == std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
}

// A field as written: without blanks around it.
std::string_view FieldText(std::string_view f) {
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  return f;
}

// Row level colour and name alignment as the row's filled level columns give
// them; a quota row's name has its indent already.
void ApplyLevel(App& app, int r, bool quotaRow) {
  auto& g = app.MainSheet();
  const auto& p = app.pub;
  if (quotaRow) {
    g.SetRowForeColorAndCellAlignment(r, p.LevelColour4, MainSheet::Name, p.LevelAlign4);
    return;
  }
  long colour = 0;
  int align = ui::kAlignLeftCenter;
  const std::pair<long, int> levels[] = {{p.LevelColour1, p.LevelAlign1},
                                         {p.LevelColour2, p.LevelAlign2},
                                         {p.LevelColour3, p.LevelAlign3}};
  for (int c = MainSheet::PartNo; c <= MainSheet::SectionNo; ++c) {
    if (!Blank(g.TextView(r, c))) std::tie(colour, align) = levels[c];
  }
  g.SetRowForeColorAndCellAlignment(r, colour, MainSheet::Name, align);
}

// Entries of a note or format line: fields 2 on, up to the first empty one.
template <class Each>
void ForEachEntry(ReadContext& cx, Each each) {
  for (int k = 2; k <= 35; ++k) {
    const std::string entry = vb::Trim(WithoutFinalBar(cx.Field(k)));
    if (entry.empty()) break;
    each(entry);
  }
}

}  // namespace

std::string FeeMethodLine(App& app) {
  const auto& p = app.pub;
  std::string line = Int(p.FeeMethod);
  for (int i = 3; i <= 11; ++i) line += '|' + Int(p.CustomFeeBases[i]);
  return line;
}

void WriteSheet(App& app, Lines& out, int& row) {
  const auto& g = app.MainSheet();
  const int rows = g.Rows();
  const int cols = g.Cols();
  for (row = 1; row < rows; ++row) {
    std::string& line = out.Tail();
    for (int c = 0; c < cols; ++c) {
      if (c > 0) line += '|';
      const std::string_view cell = g.TextView(row, c);
      if (!HasBarOrBreak(cell) && (c > 0 || !BeginsLikeMarker(cell))) {
        line += cell;
      } else {
        // Column 0 begins the line: it must not read as a section marker.
        line += c == 0 ? FirstField(cell) : OneField(cell);
      }
    }
    out.EndLine();
  }
}

void WriteNotes(App& app, Lines& out) {
  const auto& g = app.MainSheet();
  for (int r = 1; r < g.Rows(); ++r) {
    if (!g.RowHasCellData(r)) continue;
    std::string line = "批" + Int(r) + "行";
    bool any = false;
    for (int c = 0; c < g.Cols(); ++c) {
      if (!g.HasCellData(r, c)) continue;
      const std::string note = NoteText(g.CellData(r, c));
      if (note.empty()) continue;
      line += '|' + Int(r) + "," + Int(c) + "," + note;
      any = true;
    }
    if (any) out.push_back(line);
  }
}

void WriteCellSettings(App& app, Lines& out) {
  const auto& g = app.MainSheet();
  const auto& p = app.pub;
  const int current = p.CurrentRow >= 1 && p.CurrentRow <= g.Rows() - 1 ? p.CurrentRow : 1;
  out.push_back("[7100 单元格设置]| " + Int(current) + "|" + Int(p.UnitPriceDecimals) + "|" +
                Int(p.AmountDecimals) + "|" + Int(p.AmountFromRoundedPrice) + "|" +
                Int(p.ProjectDisplayOption4) + "|" + Int(p.ProjectDisplayOption5));
  for (int r = 1; r < g.Rows(); ++r) {
    if (!g.RowHasFontStyleOrBackColor(r)) continue;
    std::string line = "格" + Int(r) + "行";
    bool any = false;
    for (int c = 0; c < g.Cols(); ++c) {
      const bool b = g.CellBold(r, c), i = g.CellItalic(r, c), u = g.CellUnderline(r, c);
      const long colour = g.CellBackColor(r, c);
      if (!b && !i && !u && colour == 0) continue;
      line += '|' + Int(r) + "," + Int(c) + "," + Int(b) + "," + Int(i) + "," + Int(u) + "," +
              Int(colour);
      any = true;
    }
    if (any) out.push_back(line);
  }
}

void ReadFeeMethodLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  p.FeeMethod = vb::CInt16(FileNumber(cx.Field(1)));
  for (int i = 3; i <= 11; ++i) p.CustomFeeBases[i] = vb::CInt16(FileNumber(cx.Field(i - 1)));
}

void ReadSheetLine(ReadContext& cx) {
  if (std::string_view(cx.version) != std::string_view("新版本2.0")) {
    throw UnknownVersion("sheet rows under the version mark '" + cx.version + "'");
  }
  if (cx.sheetRow > kMostSheetRows) throw TooManyRows("sheet too long");
  auto& g = cx.app.MainSheet();
  const int r = cx.sheetRow;
  // Sized for the counted lines already; grow in steps only past them.
  if (g.Rows() < r + 1) g.SetRows(std::max(r + 1, g.Rows() * 2));
  const int cols = g.Cols();
  auto& texts = cx.rowTexts;
  texts.resize(static_cast<std::size_t>(cols));
  // Fields at "|"; a final "|" ends the last field and opens none, which
  // comes to the same as the empty field after it. Columns past the line's
  // fields are empty. The fields are views of the decoded text, copied once
  // into the row.
  // Most fields are a few bytes long, too short for a search call each: the
  // bars are found eight bytes at a time.
  const std::string_view line = cx.line;
  const char* const data = line.data();
  const std::size_t n = line.size(), fields = texts.size();
  std::size_t from = 0, c = 0;
  // Only a name written as nothing at all reads back without the indent.
  bool nameWritten = false;
  const auto bar = [&](std::size_t i) {
    if (c == static_cast<std::size_t>(MainSheet::Name)) nameWritten = i > from;
    texts[c++] = FieldText(std::string_view(data + from, i - from));
    from = i + 1;
  };
  std::size_t i = 0;
  for (; i + 8 <= n && c < fields; i += 8) {
    for (std::uint64_t m = BarBytes(data + i); m != 0 && c < fields; m &= m - 1)
      bar(i + static_cast<std::size_t>(std::countr_zero(m)) / 8);
  }
  for (; i < n && c < fields; ++i)
    if (data[i] == '|') bar(i);
  if (c < fields) {
    if (c == static_cast<std::size_t>(MainSheet::Name)) nameWritten = n > from;
    texts[c++] = FieldText(line.substr(from));
    std::fill(texts.begin() + static_cast<std::ptrdiff_t>(c), texts.end(), std::string_view());
  }
  const bool quotaRow = cols > MainSheet::QuotaNo && CellValue(texts[MainSheet::QuotaNo]) >= 10000;
  if (quotaRow && nameWritten) {
    cx.indentedName.assign(cx.app.pub.QuotaNameIndent).append(texts[MainSheet::Name]);
    texts[MainSheet::Name] = cx.indentedName;
  }
  cx.rowIdValues.push_back(cols > MainSheet::RowId ? CellValue(texts[MainSheet::RowId]) : 0);
  const bool fresh = !g.RowHasFormats(r);
  g.SetRowTexts(r, texts);
  ApplyLevel(cx.app, r, quotaRow);
  g.SetRowHeight(r, kReadRowHeight);
  cx.settledRows.push_back(fresh && cols > MainSheet::SerialNo &&
                           IsNumber(texts[MainSheet::SerialNo], r));
  ++cx.sheetRow;
}

void SizeSheet(ReadContext& cx) {
  auto& g = cx.app.MainSheet();
  const int rows = std::min(cx.sheetLines, kMostSheetRows) + 1;
  if (g.Rows() < rows) g.SetRows(rows);
}

void FinishSheet(ReadContext& cx) {
  cx.app.MainSheet().SetRows(cx.sheetRow);
}

void ReadCellSettingsMarker(ReadContext& cx) {
  auto& p = cx.app.pub;
  cx.savedCurrentRow = vb::CInt16(FileNumber(cx.Field(2)));
  int16_t* options[] = {&p.UnitPriceDecimals, &p.AmountDecimals, &p.AmountFromRoundedPrice,
                        &p.ProjectDisplayOption4, &p.ProjectDisplayOption5};
  for (int k = 3; k <= 7; ++k) {
    const std::string f = vb::Trim(cx.Field(k));
    if (f.empty() || f == "|") continue;
    *options[k - 3] = vb::CInt16(FileNumber(f));
  }
}

void ReadNoteLine(ReadContext& cx) {
  if (cx.Field(1).rfind("批", 0) != 0) return;
  auto& p = cx.app.pub;
  auto& g = cx.app.MainSheet();
  ForEachEntry(cx, [&](const std::string& entry) {
    p.CellNoteLine = entry;
    modpubvar::SplitNoteLine(cx.app);
    const int r = vb::CInt16(FileNumber(p.CellNoteFields[1]));
    const int c = vb::CInt16(FileNumber(p.CellNoteFields[2]));
    g.SetCellData(r, c, vb::Trim(p.CellNoteFields[3]));
    g.SetCellPicture(r, c, kNotePicture);
    g.SetCellPictureAlignment(r, c, ui::kAlignRightTop);
  });
}

void ReadFormatLine(ReadContext& cx) {
  if (cx.Field(1).rfind("格", 0) != 0) return;
  auto& p = cx.app.pub;
  auto& g = cx.app.MainSheet();
  ForEachEntry(cx, [&](const std::string& entry) {
    p.CellFormatLine = entry;
    modpubvar::SplitCellFormatLine(cx.app);
    const int r = vb::CInt16(FileNumber(p.CellFormatFields[1]));
    const int c = vb::CInt16(FileNumber(p.CellFormatFields[2]));
    if (FileNumber(p.CellFormatFields[3]) == 1) g.SetCellBold(r, c, true);
    if (FileNumber(p.CellFormatFields[4]) == 1) g.SetCellItalic(r, c, true);
    if (FileNumber(p.CellFormatFields[5]) == 1) g.SetCellUnderline(r, c, true);
    const double colour = FileNumber(p.CellFormatFields[6]);
    if (colour != 0) g.SetCellBackColor(r, c, vb::CLng(colour));
  });
}

// 专项暂定金额 marks live in "[8700 其他数据2]", whose lines every reader
// of the format passes over: files stay readable by earlier versions, which
// only lose the marks as they always did.
constexpr const char* kProvisionalMark = "专项暂定金额";

namespace {

bool MarkableBill(const ModPubVar& p, const ui::Grid& g) {
  return p.ProjectKind == 3 && p.ProjectSubKind != 88 && g.Cols() > MainSheet::QuotaData;
}

// Whether a row may carry the mark: any row of a bill but a quota row.
bool Markable(const ui::Grid& g, int r) {
  return CellValue(g.TextView(r, MainSheet::QuotaNo)) < 10000;
}

std::vector<std::string> CommaFields(std::string_view text) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    fields.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// The last subtotal row, as 添加专项暂定金额 finds it; 0 when none.
int SubtotalRow(const ui::Grid& g) {
  int row = 0;
  for (int r = 1; r < g.Rows(); ++r)
    if (CellValue(g.TextView(r, MainSheet::RowId)) == 9) row = r;
  return row;
}

}  // namespace

void WriteProvisionalMarks(App& app, Lines& out) {
  const ui::Grid& g = app.MainSheet();
  if (g.Cols() <= MainSheet::QuotaData) return;
  bool any = false;
  for (int r = 1; r < g.Rows(); ++r) {
    if (g.CellChecked(r, MainSheet::SectionNo) != ui::CellCheck::Checked) continue;
    out.push_back(std::string(kProvisionalMark) + "| " + Int(r));
    any = true;
  }
  // No marks beside a subtotal's list: said outright, so that reading does
  // not take the list's rows for marks.
  const int subtotal = SubtotalRow(g);
  if (!any && subtotal > 0 && !g.TextView(subtotal, MainSheet::QuotaData).empty())
    out.push_back(std::string(kProvisionalMark) + "| ");
}

void ReadProvisionalMarkLine(ReadContext& cx) {
  if (vb::Trim(cx.Field(1)) != kProvisionalMark) return;
  cx.provisionalMarksRead = true;
  auto& g = cx.app.MainSheet();
  if (!MarkableBill(cx.app.pub, g)) return;
  // A mark that names no row of the sheet is passed over, as the section's
  // other lines are: it never refuses the file.
  const double r = vb::Val(cx.Field(2));
  if (!(r >= 1 && r < g.Rows()) || r != std::floor(r)) return;
  const int row = vb::ToIntegerOr<int>(r, 0);
  if (!Markable(g, row) || g.CellChecked(row, MainSheet::SectionNo) == ui::CellCheck::Checked)
    return;
  g.SetCellChecked(row, MainSheet::SectionNo, ui::CellCheck::Checked);
}

void MarksFromSubtotal(ReadContext& cx) {
  auto& g = cx.app.MainSheet();
  if (!MarkableBill(cx.app.pub, g)) return;
  const int subtotal = SubtotalRow(g);
  if (subtotal == 0) return;
  // "3", then chapter, 目节号, name, "", amount for each marked row, then
  // "合计", "", the total.
  const std::vector<std::string> f = CommaFields(g.TextView(subtotal, MainSheet::QuotaData));
  if (f.empty() || vb::Trim(f[0]) != "3") return;
  std::size_t i = 1;
  for (; i + 4 < f.size() && f[i] != "合计"; i += 5) {
    std::string chapter;
    for (int r = 1; r < g.Rows(); ++r) {
      if (!g.TextView(r, MainSheet::PartNo).empty()) chapter = g.TextMatrix(r, MainSheet::PartNo);
      if (chapter != f[i] || !Markable(g, r) ||
          g.CellChecked(r, MainSheet::SectionNo) == ui::CellCheck::Checked ||
          g.TextMatrix(r, MainSheet::ItemNo) + g.TextMatrix(r, MainSheet::SectionNo) != f[i + 1])
        continue;
      std::string name = vb::Trim(g.TextView(r, MainSheet::Name));
      name = vb::Trim(vb::Replace(vb::Replace(name, ",", ""), "，", ""));
      if (name != f[i + 2]) continue;
      g.SetCellChecked(r, MainSheet::SectionNo, ui::CellCheck::Checked);
      break;
    }
  }
}

}  // namespace projectfile::detail
