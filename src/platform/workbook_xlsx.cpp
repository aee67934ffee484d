// The workbook written by libxlsxwriter through its documented calls, as its
// sheets resolve row by row: one format per distinct cell style,
// merged areas listed with the sheet and their cells written with the rest,
// each with a format of its own.

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/c_number.h"
#include "platform/printable_text.h"
#include "platform/temp_files.h"
#include "platform/workbook.h"
#include "platform/zip_copy.h"

namespace xls {

namespace {

uint8_t BorderOf(int style, int weight) {
  constexpr int xlHairline = 1, xlMedium = -4138, xlThick = 4;
  constexpr int xlDash = -4115, xlDot = -4118;
  switch (style) {
    case 0:
      return LXW_BORDER_NONE;
    case xlDouble:
      return LXW_BORDER_DOUBLE;
    case xlDash:
      return weight == xlMedium ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case xlDot:
      return LXW_BORDER_DOTTED;
  }
  if (weight == xlHairline) return LXW_BORDER_HAIR;
  if (weight == xlMedium) return LXW_BORDER_MEDIUM;
  if (weight == xlThick) return LXW_BORDER_THICK;
  return LXW_BORDER_THIN;
}

// A cell holds at most this many characters. A longer text keeps its
// beginning: the workbook is written with what fits rather than not at all.
constexpr size_t kCellCharacters = 32767;

void CutToCell(std::string& text) {
  if (text.size() <= kCellCharacters) return;  // no more characters than bytes
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > kCellCharacters) {
      text.resize(i);
      return;
    }
  }
}

class Writer {
 public:
  explicit Writer(lxw_workbook* wb) : wb_(wb) {}

  lxw_format* Format(const CellStyle& s) {
    auto it = formats_.find(s);
    if (it != formats_.end()) return it->second;
    lxw_format* f = workbook_add_format(wb_);
    format_set_font_name(f, s.fontName.c_str());
    format_set_font_size(f, s.fontSize);
    if (s.bold) format_set_bold(f);
    if (s.italic) format_set_italic(f);
    if (s.hAlign == xlCenter) format_set_align(f, LXW_ALIGN_CENTER);
    if (s.hAlign == xlLeft) format_set_align(f, LXW_ALIGN_LEFT);
    if (s.hAlign == xlRight) format_set_align(f, LXW_ALIGN_RIGHT);
    if (s.vAlign == xlCenter) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.vAlign == -4160) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (s.wrap) format_set_text_wrap(f);
    format_set_left(f, BorderOf(s.edgeStyle[0], s.edgeWeight[0]));
    format_set_top(f, BorderOf(s.edgeStyle[1], s.edgeWeight[1]));
    format_set_bottom(f, BorderOf(s.edgeStyle[2], s.edgeWeight[2]));
    format_set_right(f, BorderOf(s.edgeStyle[3], s.edgeWeight[3]));
    if (!s.numberFormat.empty()) format_set_num_format(f, s.numberFormat.c_str());
    formats_.emplace(s, f);
    return f;
  }

  void Check(lxw_error e) {
    if (e != LXW_NO_ERROR && error_ == LXW_NO_ERROR) error_ = e;
  }
  lxw_error Error() const { return error_; }

  // Cells go out row by row, each row's own settings before its cells.
  void Sheet(const std::string& name, const Worksheet& sheet) {
    lxw_worksheet* ws = workbook_add_worksheet(wb_, platform::PrintableText(name).c_str());
    if (!ws) {
      Check(LXW_ERROR_SHEETNAME_ALREADY_USED);
      return;
    }
    Sink sink(*this, ws);
    sheet.Stream(sink);
    Page(ws, sheet.Page());
  }

 private:
  class Sink : public SheetSink {
   public:
    Sink(Writer& w, lxw_worksheet* ws) : w_(w), ws_(ws) {}
    // A merged area is listed with the sheet before its cells: an empty text
    // without a format writes no cell, and its cells come with the rest,
    // each with its own format.
    void Merge(const Rect& m) override {
      w_.Check(worksheet_merge_range(
          ws_, static_cast<lxw_row_t>(m.r1 - 1), static_cast<lxw_col_t>(m.c1 - 1),
          static_cast<lxw_row_t>(m.r2 - 1), static_cast<lxw_col_t>(m.c2 - 1), "", nullptr));
    }
    void Column(const ResolvedLine& line) override {
      lxw_format* f = line.style ? w_.Format(*line.style) : nullptr;
      double width = line.size.value_or(LXW_DEF_COL_WIDTH);
      lxw_row_col_options hidden{1, 0, 0};
      w_.Check(worksheet_set_column_opt(ws_, line.index - 1, line.index - 1, width, f,
                                        width == 0 ? &hidden : nullptr));
    }
    void Row(const ResolvedLine& line) override {
      lxw_format* f = line.style ? w_.Format(*line.style) : nullptr;
      w_.Check(worksheet_set_row(ws_, line.index - 1, line.size.value_or(LXW_DEF_ROW_HEIGHT), f));
    }
    void Cell(const StreamCell& c, const CellStyle& style) override {
      if (static_cast<size_t>(c.style) >= formats_.size()) formats_.resize(c.style + 1, nullptr);
      lxw_format*& f = formats_[static_cast<size_t>(c.style)];
      if (!f) f = w_.Format(style);
      const lxw_row_t r = static_cast<lxw_row_t>(c.row - 1);
      const lxw_col_t col = static_cast<lxw_col_t>(c.column - 1);
      if (c.isNumber) {
        w_.Check(worksheet_write_number(ws_, r, col, c.number, f));
      } else if (c.hasValue) {
        // The buffer is kept from cell to cell: most texts need no copy of their own.
        if (platform::IsPrintableText(c.text)) {
          text_.assign(c.text);
        } else {
          text_ = platform::PrintableText(c.text);
        }
        CutToCell(text_);
        w_.Check(worksheet_write_string(ws_, r, col, text_.c_str(), f));
      } else {
        w_.Check(worksheet_write_blank(ws_, r, col, f));
      }
    }

   private:
    Writer& w_;
    lxw_worksheet* ws_;
    std::vector<lxw_format*> formats_;  // by the sheet's style numbers
    std::string text_;
  };

  static int TitleRange(const std::string& text, bool columns, int& first, int& last) {
    // "$1:$4" or "$A:$C"
    std::string s;
    for (char ch : text) {
      if (ch != '$') s += ch;
    }
    auto colon = s.find(':');
    std::string a = s.substr(0, colon), b = colon == std::string::npos ? a : s.substr(colon + 1);
    auto number = [&](const std::string& t) {
      int n = 0;
      for (char ch : t) {
        if (columns) {
          if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
          if (ch < 'A' || ch > 'Z') return 0;
          n = n * 26 + (ch - 'A' + 1);
        } else {
          if (ch < '0' || ch > '9') return 0;
          n = n * 10 + (ch - '0');
        }
        if (n > kMaxRows) return 0;
      }
      return n;
    };
    first = number(a);
    last = number(b);
    return first > 0 && last >= first;
  }

  void Page(lxw_worksheet* ws, const PageSetup& p) {
    if (p.Orientation == xlLandscape) {
      worksheet_set_landscape(ws);
    } else {
      worksheet_set_portrait(ws);
    }
    if (p.PaperSize) worksheet_set_paper(ws, static_cast<uint8_t>(*p.PaperSize));
    int first = 0, last = 0;
    if (!p.PrintTitleRows.empty()) {
      if (TitleRange(p.PrintTitleRows, false, first, last)) {
        Check(worksheet_repeat_rows(ws, first - 1, last - 1));
      } else {
        Check(LXW_ERROR_PARAMETER_VALIDATION);
      }
    }
    if (!p.PrintTitleColumns.empty()) {
      if (TitleRange(p.PrintTitleColumns, true, first, last)) {
        Check(worksheet_repeat_columns(ws, first - 1, last - 1));
      } else {
        Check(LXW_ERROR_PARAMETER_VALIDATION);
      }
    }
    auto inches = [](const std::optional<double>& points) {
      return points ? *points / 72.0 : -1.0;
    };
    worksheet_set_margins(ws, -1, -1, inches(p.TopMargin), inches(p.BottomMargin));
    std::string header =
        platform::PrintableText(Parts(p.LeftHeader, p.CenterHeader, p.RightHeader));
    std::string footer =
        platform::PrintableText(Parts(p.LeftFooter, p.CenterFooter, p.RightFooter));
    lxw_header_footer_options headerMargin{}, footerMargin{};
    headerMargin.margin = Margin(p.HeaderMargin);
    footerMargin.margin = Margin(p.FooterMargin);
    if (!header.empty() || p.HeaderMargin)
      Check(worksheet_set_header_opt(ws, header.c_str(), &headerMargin));
    if (!footer.empty() || p.FooterMargin)
      Check(worksheet_set_footer_opt(ws, footer.c_str(), &footerMargin));
    if (p.CenterHorizontally) worksheet_center_horizontally(ws);
    if (p.FitToPagesWide > 0)
      worksheet_fit_to_pages(ws, static_cast<uint16_t>(std::min(p.FitToPagesWide, 32767)),
                             static_cast<uint16_t>(std::clamp(p.FitToPagesTall, 0, 32767)));
    if (!p.PrintArea.empty()) PrintArea(ws, p.PrintArea);
    if (!p.PageBreaks.empty()) PageBreaks(ws, p.PageBreaks);
    if (p.FirstPageNumber)
      worksheet_set_start_page(ws, static_cast<uint16_t>(std::clamp(*p.FirstPageNumber, 1, 32767)));
  }

  void PrintArea(lxw_worksheet* ws, const std::string& address) {
    try {
      const Rect a = AddressArea(address);
      Check(worksheet_print_area(ws, static_cast<lxw_row_t>(a.r1 - 1),
                                 static_cast<lxw_col_t>(a.c1 - 1), static_cast<lxw_row_t>(a.r2 - 1),
                                 static_cast<lxw_col_t>(a.c2 - 1)));
    } catch (const WorkbookError&) {
      Check(LXW_ERROR_PARAMETER_VALIDATION);
    }
  }

  // The library takes the rows zero-based, before which a page starts, in a
  // list that a 0 ends; the file holds at most 1023.
  void PageBreaks(lxw_worksheet* ws, std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<lxw_row_t> breaks;
    for (int r : rows)
      if (r > 1 && r <= kMaxRows && breaks.size() < 1023)
        breaks.push_back(static_cast<lxw_row_t>(r - 1));
    if (breaks.empty()) return;
    breaks.push_back(0);
    Check(worksheet_set_h_pagebreaks(ws, breaks.data()));
  }

  // A header's or footer's margin in inches. The library takes none of
  // zero, which the spreadsheet takes and the reports ask for: the least it
  // does take stands for it, a millionth of an inch, far below what any
  // printer places. Unset: the library's own, as the spreadsheet's.
  static double Margin(const std::optional<double>& points) {
    constexpr double kLeast = 1e-6, kDefault = 0.3;
    if (!points) return kDefault;
    return std::max(kLeast, *points / 72.0);
  }

  static std::string Parts(const std::string& l, const std::string& c, const std::string& r) {
    std::string s;
    if (!l.empty()) s += "&L" + l;
    if (!c.empty()) s += "&C" + c;
    if (!r.empty()) s += "&R" + r;
    return s;
  }

  lxw_workbook* wb_;
  std::map<CellStyle, lxw_format*> formats_;
  lxw_error error_ = LXW_NO_ERROR;
};

// The standard font, which column widths are counted in, is 宋体 11 as in
// the spreadsheet the layouts were made for. The library writes its normal
// style in Calibri and has no call to change it: the first font of its styles
// part, the normal style's, is renamed in the copy the workbook goes to.
void NormalStyleInSongti(std::string& styles) {
  const size_t fonts = styles.find("<fonts ");
  if (fonts == std::string::npos) return;
  const size_t begin = styles.find("<font>", fonts);
  const size_t end = styles.find("</font>", begin);
  if (begin == std::string::npos || end == std::string::npos) return;
  std::string font = styles.substr(begin, end - begin);
  const std::string calibri = "<name val=\"Calibri\"/>", minor = "<scheme val=\"minor\"/>";
  const size_t name = font.find(calibri);
  if (name == std::string::npos) return;
  font.replace(name, calibri.size(), "<name val=\"宋体\"/>");
  // The theme's minor font would stand for the name.
  if (const size_t scheme = font.find(minor); scheme != std::string::npos)
    font.erase(scheme, minor.size());
  styles.replace(begin, end - begin, font);
}

}  // namespace

platform::Result WriteXlsx(const Workbook& book, const std::string& path) {
  // The library prints its numbers, widths and margins with printf.
  const platform::CNumbersScope numbers;
  // The library's scratch files go to a folder of the program's own, which
  // goes with them when the workbook is written, and at the next start when
  // the program was ended while it wrote.
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = std::filesystem::path(path).parent_path();
  const textfile::ScratchFolder scratch(temp);
  if (!scratch.Made()) return platform::Result::Fail("无法创建文件：" + path, path);
  std::string tmpdir = scratch.Path().string();
  const std::string written = (scratch.Path() / "book.xlsx").string();
  // The library holds the sheets until the workbook is closed: row by row to
  // a scratch file (constant_memory) it cannot merge cells.
  lxw_workbook_options options{};
  options.tmpdir = tmpdir.data();
  lxw_workbook* wb = workbook_new_opt(written.c_str(), &options);
  if (!wb) return platform::Result::Fail("无法创建文件：" + path, path);
  Writer writer(wb);
  try {
    for (const auto& [name, sheet] : book.SheetsToWrite()) writer.Sheet(name, *sheet);
  } catch (...) {
    workbook_close(wb);
    throw;
  }
  lxw_error closed = workbook_close(wb);
  lxw_error e = writer.Error() != LXW_NO_ERROR ? writer.Error() : closed;
  if (e != LXW_NO_ERROR) {
    return platform::Result::Fail("写入Excel工作簿时出错：" + std::string(lxw_strerror(e)), path);
  }
  if (!platform::CopyZipEditingEntry(written, path, "xl/styles.xml", NormalStyleInSongti))
    return platform::Result::Fail("无法创建文件：" + path, path);
  return platform::Result::Ok();
}

}  // namespace xls
