// The resolved workbook written by libxlsxwriter: one format per distinct
// cell style, merges before the cells so that covered cells keep formats
// of their own.

#include <xlsxwriter.h>

#include <map>
#include <memory>
#include <string>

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

  void Sheet(const ResolvedSheet& sheet) {
    lxw_worksheet* ws = workbook_add_worksheet(wb_, platform::PrintableText(sheet.name).c_str());
    if (!ws) {
      Check(LXW_ERROR_SHEETNAME_ALREADY_USED);
      return;
    }
    for (const ResolvedLine& line : sheet.columns) {
      lxw_format* f = line.style ? Format(*line.style) : nullptr;
      double width = line.size.value_or(LXW_DEF_COL_WIDTH);
      lxw_row_col_options hidden{1, 0, 0};
      Check(worksheet_set_column_opt(ws, line.index - 1, line.index - 1, width, f,
                                     width == 0 ? &hidden : nullptr));
    }
    for (const ResolvedLine& line : sheet.rows) {
      lxw_format* f = line.style ? Format(*line.style) : nullptr;
      Check(worksheet_set_row(ws, line.index - 1, line.size.value_or(LXW_DEF_ROW_HEIGHT), f));
    }
    for (const Rect& m : sheet.merges) {
      const ResolvedCell* top = sheet.Cell(m.r1, m.c1);
      lxw_format* f = top ? Format(top->style) : nullptr;
      Check(worksheet_merge_range(ws, m.r1 - 1, m.c1 - 1, m.r2 - 1, m.c2 - 1, "", f));
    }
    for (const ResolvedCell& c : sheet.cells) {
      lxw_format* f = Format(c.style);
      lxw_row_t r = c.row - 1;
      lxw_col_t col = static_cast<lxw_col_t>(c.column - 1);
      if (c.isNumber) {
        Check(worksheet_write_number(ws, r, col, c.number, f));
      } else if (c.hasValue) {
        Check(worksheet_write_string(ws, r, col, platform::PrintableText(c.text).c_str(), f));
      } else {
        Check(worksheet_write_blank(ws, r, col, f));
      }
    }
    Page(ws, sheet.page);
  }

 private:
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

  lxw_workbook* wb_;
  std::map<CellStyle, lxw_format*> formats_;
  lxw_error error_ = LXW_NO_ERROR;
};

}  // namespace

platform::Result WriteXlsx(const Workbook& book, const std::string& path) {
  std::vector<ResolvedSheet> sheets = book.Resolve();
  lxw_workbook* wb = workbook_new(path.c_str());
  if (!wb) return platform::Result::Fail("无法创建文件：" + path, path);
  // The standard font, which column widths are counted in, is 宋体 11 as in
  // the spreadsheet the layouts were made for. The library's first format is
  // the workbook's normal style.
  if (lxw_format* normal = STAILQ_FIRST(wb->formats)) format_set_font_name(normal, "宋体");
  Writer writer(wb);
  for (const ResolvedSheet& s : sheets) writer.Sheet(s);
  lxw_error closed = workbook_close(wb);
  lxw_error e = writer.Error() != LXW_NO_ERROR ? writer.Error() : closed;
  if (e != LXW_NO_ERROR) {
    return platform::Result::Fail("写入Excel工作簿时出错：" + std::string(lxw_strerror(e)), path);
  }
  return platform::Result::Ok();
}

}  // namespace xls
