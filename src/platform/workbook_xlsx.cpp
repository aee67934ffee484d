// The workbook written by libxlsxwriter as its sheets resolve row by row:
// one format per distinct cell style, merged areas listed with the sheet and
// their cells written with the rest, each with a format of its own.

#include <dlfcn.h>
#include <xlsxwriter.h>
#include <xlsxwriter/packager.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/c_number.h"
#include "platform/printable_text.h"
#include "platform/workbook.h"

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

  // Cells go out row by row (the library keeps one row in memory), each
  // row's own settings before its cells.
  void Sheet(const std::string& name, const Worksheet& sheet) {
    lxw_worksheet* ws = workbook_add_worksheet(wb_, platform::PrintableText(name).c_str());
    if (!ws) {
      Check(LXW_ERROR_SHEETNAME_ALREADY_USED);
      return;
    }
    // The rows go through a scratch file whose stream has the C library's
    // page-sized buffer: a call to the system for every few rows. A larger
    // one for the first sheets, which stays until the workbook is closed.
    if (ws->optimize_tmpfile && buffers_.size() < kBuffers) {
      buffers_.push_back(std::make_unique<char[]>(kBufferBytes));
      setvbuf(ws->optimize_tmpfile, buffers_.back().get(), _IOFBF, kBufferBytes);
    }
    Sink sink(*this, ws);
    sheet.Stream(sink);
    Page(ws, sheet.Page());
  }

 private:
  class Sink : public SheetSink {
   public:
    Sink(Writer& w, lxw_worksheet* ws) : w_(w), ws_(ws) {}
    // A merged area is listed with the sheet; its cells come with the rest,
    // each with its own format, as the area's first cell is written.
    void Merge(const Rect& m) override {
      auto* range = static_cast<lxw_merged_range*>(calloc(1, sizeof(lxw_merged_range)));
      if (!range) {
        w_.Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return;
      }
      range->first_row = static_cast<lxw_row_t>(m.r1 - 1);
      range->last_row = static_cast<lxw_row_t>(m.r2 - 1);
      range->first_col = static_cast<lxw_col_t>(m.c1 - 1);
      range->last_col = static_cast<lxw_col_t>(m.c2 - 1);
      STAILQ_INSERT_TAIL(ws_->merged_ranges, range, list_pointers);
      ws_->merged_range_count++;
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
    std::string header = platform::PrintableText(Parts(p.LeftHeader, p.CenterHeader, p.RightHeader));
    std::string footer = platform::PrintableText(Parts(p.LeftFooter, p.CenterFooter, p.RightFooter));
    if (!header.empty()) Check(worksheet_set_header(ws, header.c_str()));
    if (!footer.empty()) Check(worksheet_set_footer(ws, footer.c_str()));
    // Zero is a margin the spreadsheet takes; the option call refuses it.
    if (p.HeaderMargin) ws->margin_header = *p.HeaderMargin / 72.0;
    if (p.FooterMargin) ws->margin_footer = *p.FooterMargin / 72.0;
    if (p.CenterHorizontally) worksheet_center_horizontally(ws);
  }

  static std::string Parts(const std::string& l, const std::string& c, const std::string& r) {
    std::string s;
    if (!l.empty()) s += "&L" + l;
    if (!c.empty()) s += "&C" + c;
    if (!r.empty()) s += "&R" + r;
    return s;
  }

  static constexpr size_t kBufferBytes = 256 << 10, kBuffers = 16;
  lxw_workbook* wb_;
  std::map<CellStyle, lxw_format*> formats_;
  std::vector<std::unique_ptr<char[]>> buffers_;
  lxw_error error_ = LXW_NO_ERROR;
};

}  // namespace

}  // namespace xls

// The library packs every part of the file at zlib's default level, which
// costs more than the writing of the sheets themselves; the fastest level
// makes a somewhat larger file with the same content. The library offers no
// setting for it, so its call into minizip is taken here and passed on.
extern "C" int zipOpenNewFileInZip4_64(zipFile file, const char* filename,
                                       const zip_fileinfo* zipfi, const void* extrafield_local,
                                       uInt size_extrafield_local, const void* extrafield_global,
                                       uInt size_extrafield_global, const char* comment, int method,
                                       int level, int raw, int windowBits, int memLevel,
                                       int strategy, const char* password, uLong crcForCrypting,
                                       uLong versionMadeBy, uLong flagBase, int zip64) {
  static const auto next = reinterpret_cast<decltype(&zipOpenNewFileInZip4_64)>(
      dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
  if (!next) return ZIP_INTERNALERROR;
  if (level == Z_DEFAULT_COMPRESSION) level = Z_BEST_SPEED;
  return next(file, filename, zipfi, extrafield_local, size_extrafield_local, extrafield_global,
              size_extrafield_global, comment, method, level, raw, windowBits, memLevel, strategy,
              password, crcForCrypting, versionMadeBy, flagBase, zip64);
}

namespace xls {

platform::Result WriteXlsx(const Workbook& book, const std::string& path) {
  // The library prints its numbers, widths and margins with printf.
  const platform::CNumbersScope numbers;
  // Rows go to the library's scratch files as they are written, so that a
  // sheet of a million cells does not stand in memory twice over.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  if (!wb) return platform::Result::Fail("无法创建文件：" + path, path);
  // The standard font, which column widths are counted in, is 宋体 11 as in
  // the spreadsheet the layouts were made for. The library's first format is
  // the workbook's normal style.
  if (lxw_format* normal = STAILQ_FIRST(wb->formats)) format_set_font_name(normal, "宋体");
  Writer writer(wb);
  try {
    for (const auto& [name, sheet] : book.SheetsToWrite()) writer.Sheet(name, *sheet);
  } catch (...) {
    // Closed before the writer's buffers go: the library's streams use them.
    workbook_close(wb);
    throw;
  }
  lxw_error closed = workbook_close(wb);
  lxw_error e = writer.Error() != LXW_NO_ERROR ? writer.Error() : closed;
  if (e != LXW_NO_ERROR) {
    return platform::Result::Fail("写入Excel工作簿时出错：" + std::string(lxw_strerror(e)), path);
  }
  return platform::Result::Ok();
}

}  // namespace xls
