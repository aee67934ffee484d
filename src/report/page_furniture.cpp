#include "report/page_furniture.h"

#include <cmath>
#include <stdexcept>

#include "platform/gbk.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace report {

namespace {

using print::Align;

bool IdIn(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

// The reports whose page text stands at the right of the lines above the
// table, whatever 打印页码 says.
bool PageTextAboveAlways(int id) {
  return IdIn(id, {21, 22, 26, 27, 28, 29, 30, 32, 40, 41, 44, 45, 46, 47, 48, 49, 51, 54});
}

// The names of the footer; the right part follows (FooterRight).
FooterTexts FooterNames(const PageInputs& in) {
  FooterTexts f;
  f.twoLines = TenderFooter(in.reportId, in.formatTwo, in.projectKind);
  f.name1 = f.twoLines ? in.footerName1 + "  " : vb::Trim(in.footerName1);
  f.name2 = f.twoLines ? in.footerName2 + "  " : vb::Trim(in.footerName2);
  return f;
}

double BodyNumber(const PageInputs& in) {
  return vb::Val(in.bodySize);
}

std::string Cell(const PageInputs& in, size_t k) {
  return k < in.itemRow.size() ? in.itemRow[k] : std::string();
}

// One head line: its left part, then its right part; the next line starts
// at the left again.
void HeadLine(print::PrintDocument& doc, const std::string& left, const std::string& right,
              bool last) {
  doc.SetAlign(Align::Left);
  doc.Write(left);
  if (!right.empty()) {
    doc.SetAlign(Align::Right);
    doc.Write(right);
  }
  if (!last) {
    doc.Write("\r\n");
    doc.SetAlign(Align::Left);
  }
}

void HeadLines(print::PrintDocument& doc,
               const std::vector<std::pair<std::string, std::string>>& lines) {
  doc.Write("\r\n");  // the head begins with an empty line
  for (size_t i = 0; i < lines.size(); ++i)
    HeadLine(doc, lines[i].first, lines[i].second, i + 1 == lines.size());
}

void Report12Head(print::PrintDocument& doc, const PageInputs& in) {
  if (vb::Val(in.variant) < 6) {
    doc.Write("\r\n");
    doc.SetAlign(Align::Left);
    doc.Write("定额编号：");
    doc.SetUnderline(true);
    doc.Write(Cell(in, 1));
    doc.SetUnderline(false);
    doc.Write("    项目：");
    doc.SetUnderline(true);
    doc.Write(Cell(in, 2));
    doc.SetUnderline(false);
    doc.SetAlign(Align::Right);
    doc.Write("定额单位：" + Cell(in, 3) + "    ");
    return;
  }
  HeadLines(doc, {{"项目编号：" + Cell(in, 5), "定额编号：" + Cell(in, 1) + " "},
                  {"单价名称：" + Cell(in, 2), ""},
                  {"工作内容：" + vb::Trim(Cell(in, 6)), ""},
                  {"单    价：" + Cell(in, 4), "分析单位：" + Cell(in, 3) + " "}});
}

void Report42Head(print::PrintDocument& doc, const PageInputs& in) {
  const auto& T = in.corner;
  const std::string v = vb::Trim(in.variant);
  const std::string L = vb::Trim(in.itemQuotaNo);
  const std::string c0 = Cell(in, 0), c1 = Cell(in, 1), c2 = Cell(in, 2), c3 = Cell(in, 3);
  if (v == "0   默认单价分析表") {
    HeadLine(doc, T[2] + T[3], T[4] + "  " + T[5], true);
  } else if (v == "1   变体单价分析表") {
    HeadLines(doc, {{"工  作  内  容：" + vb::Trim(Cell(in, 6)), ""},
                    {"项  目  编  号：" + c0, "定额编号：" + L + Pad(L)},
                    {"项  目  名  称：" + c1, "单    价：" + c3 + Pad(c3)}});
  } else if (v == "2   变体单价分析表") {
    HeadLines(doc, {{"项目编号：" + c0, "定额编号：" + L + Pad(L)},
                    {"项目名称：" + c1, "定额单位：" + c2 + Pad(c2)},
                    {"工作内容：" + vb::Trim(Cell(in, 6)), "单    价：" + c3 + Pad(c3)}});
  } else if (v == "3   变体单价分析表") {
    HeadLines(doc, {{"项 目 编 号：" + c0, "项 目 名 称：" + c1 + Pad(c1)},
                    {"工 作 内 容：" + vb::Trim(Cell(in, 6)), "单       价：" + c3 + Pad(c3)}});
  }
}

void Report43Head(print::PrintDocument& doc, const PageInputs& in) {
  const auto& T = in.corner;
  const std::string L = vb::Trim(in.itemQuotaNo);
  if (!in.otherAnalysisHead) {
    HeadLine(doc, T[2] + T[3], T[4] + "  " + T[5], true);
    return;
  }
  const std::string c3 = Cell(in, 3), c4 = Cell(in, 4);
  HeadLines(doc,
            {{"定  额  编  号：" + L, "施工措施：" + std::string(20, ' ')},
             {"项目名称及编号：" + Cell(in, 0) + "  " + Cell(in, 1), "定额单位：" + c3 + Pad(c3)},
             {"工  作  内  容：" + vb::Trim(Cell(in, 6)), "单    价：" + c4 + Pad(c4)}});
}

void Report52Head(print::PrintDocument& doc, const PageInputs& in) {
  const auto& T = in.corner;
  const double value = vb::Val(in.resourceItem);
  const int code = vb::RoundToInteger<int>(value).value_or(-1);
  if (code < 0 || code > 10010 || !in.resourceName || !in.resourceUnit)
    throw std::out_of_range("resource code outside the tables");
  HeadLine(doc, T[0] + T[1], "", false);
  HeadLine(doc, T[2] + in.resourceName(code), T[4] + in.resourceUnit(code) + "    ", true);
}

}  // namespace

std::string Pad(const std::string& value) {
  const long len = static_cast<long>(gbk::FromUtf8(value).size());
  return len >= 20 ? std::string() : std::string(20 - len, ' ');
}

std::string YearMonthDay(const std::string& date) {
  std::string sep = date.find('-') != std::string::npos   ? "-"
                    : date.find('/') != std::string::npos ? "/"
                                                          : "";
  if (sep.empty()) return date;
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = date.find(sep, start);
    parts.push_back(date.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (parts.size() < 3) throw std::runtime_error("date with fewer than three parts");
  return parts[0] + "年" + parts[1] + "月" + parts[2] + "日";
}

void TitleFont(print::PrintDocument& doc, const PageInputs& in) {
  if (in.paperA4 || in.paperA3) {
    if (in.titleItalic == 0 || in.titleItalic == 1) doc.SetItalic(in.titleItalic == 1);
    if (in.titleBold == 0 || in.titleBold == 1) doc.SetBold(in.titleBold == 1);
    doc.SetFontName(in.titleFont);
  }
  doc.SetAlign(Align::Centre);
  const int id = in.reportId;
  if ((id >= 1 && id <= 8) || IdIn(id, {10, 11, 12, 17, 24, 26, 27, 31, 32})) {
    if (in.paperA4)
      doc.SetFontSize(16);
    else if (in.paperA3)
      doc.SetFontSize(22);
  } else if (IdIn(id, {9, 13, 14, 15, 16, 21, 22, 23, 25, 28, 29, 30, 51, 52, 53, 54}) ||
             (id >= 40 && id <= 49)) {
    doc.SetFontSize(18);
  }
}

void StartSheet(print::PrintDocument& doc, const PageInputs& in, const std::string& title, int cols,
                int rows, const FurnitureGuard& guard) {
  auto step = [&](const char* message, const std::function<void()>& f) {
    if (guard)
      guard(message, f);
    else
      f();
  };
  doc.StartDoc();
  step(kTitleFontMessage, [&] { TitleFont(doc, in); });
  doc.Write(title + "\r\n");
  step(kHeaderLinesMessage, [&] { LinesAboveTable(doc, in); });
  doc.StartTable();
  doc.SetTableCols(cols);
  doc.SetTableRows(rows);
  step(kBodyFontMessage, [&] { BodyFont(doc, in); });
}

void BodyFont(print::PrintDocument& doc, const PageInputs& in) {
  const auto all = print::CellRange::Rect(1, 1, doc.TableRows(), doc.TableCols());
  doc.SetCellFontSize(all, BodyNumber(in));
  doc.SetCellFontName(all, in.bodyFont);
  doc.SetCellFontBold(all, false);
  doc.SetCellFontItalic(all, false);
}

std::string PageTextAbove(const PageInputs& in, const std::string& sheet,
                          const std::string& sheets) {
  const int id = in.reportId;
  const bool withUnit = IdIn(id, {2, 3, 4, 7, 11, 13, 23, 24, 25, 31, 53});
  if (!(withUnit && in.pageNumber) && !PageTextAboveAlways(id)) return {};
  return "第" + sheet + "页  共" + sheets + "页   ";
}

void LinesAboveTable(print::PrintDocument& doc, const PageInputs& in) {
  const int id = in.reportId;
  const auto& T = in.corner;
  doc.SetAlign(Align::Left);
  doc.SetBold(false);
  doc.SetItalic(false);
  doc.SetFontName(in.bodyFont);
  const double b = BodyNumber(in);
  if (in.paperA4) {
    if (IdIn(id, {1, 5, 6, 8, 9, 10, 12, 15, 17, 21, 22}))
      doc.SetFontSize(b);
    else
      doc.SetFontSize(b >= 8 ? 8 : b + 0.5);
  } else if (in.paperA3) {
    doc.SetFontSize(b >= 10 ? 10 : b + 0.5);
  }
  if (id == 42 || id == 43) doc.SetFontSize(b);

  const std::string P = PageTextAbove(in, std::to_string(in.sheet), std::to_string(in.sheets));
  if (IdIn(id, {1, 5, 6, 8, 9, 10, 14, 15, 16, 17})) {
    HeadLine(doc, T[0] + T[1], T[5], true);
  } else if (IdIn(id, {2, 3, 4, 7, 11, 13, 23, 24, 25, 31, 53})) {
    HeadLine(doc, T[0] + T[1] + "\r\n" + T[2] + T[3], P + T[5], true);
  } else if (PageTextAboveAlways(id)) {
    HeadLine(doc, T[0] + T[1] + "\r\n" + T[2] + T[3], P, true);
  } else if (id == 12) {
    Report12Head(doc, in);
  } else if (id == 52) {
    Report52Head(doc, in);
  } else if (id == 42) {
    Report42Head(doc, in);
  } else if (id == 43) {
    Report43Head(doc, in);
  }
  doc.Write("\r\n");
  doc.SetAlign(Align::Left);
}

bool TenderFooter(int reportId, bool formatTwo, int projectKind) {
  return formatTwo && projectKind == 3 && IdIn(reportId, {12, 21, 22, 28, 41, 42, 43, 54});
}

namespace {

// The date and the page text at the right of the footer; a compile date
// of fewer than three parts is a failure.
std::string FooterRight(const PageInputs& in, bool twoLines, const std::string& sheet,
                        const std::string& sheets) {
  const int id = in.reportId;
  std::string Q;
  if (in.pageNumber &&
      (IdIn(id, {1, 5, 6, 12, 21, 22, 26, 27, 28, 29, 30, 32}) || (id >= 40 && id <= 53))) {
    Q = "  第" + sheet + "页 共" + sheets;
    Q += in.subPageCount == 2 ? "页/双页" : in.subPageCount > 2 ? "页/多页" : "页";
  }
  const std::string compile = vb::Trim(in.compileDate);
  // A compile date without a time is printed whole, and the page text with it.
  const std::string compileDay = vb::Trim(compile.substr(0, compile.find(' ')));
  const std::string& opt = in.dateOption;
  std::string run;
  if (!twoLines) {
    if (opt == "打印当前日期")
      run = "日期：" + in.currentDate + "  " + Q + "  ";
    else if (opt == "打印编制日期")
      run = compile.empty() ? Q + "  " : "日期：" + compileDay + Q + "  ";
    else if (opt == "打印当前日期时间")
      run = "日期：" + in.currentDate + "  " + in.currentTime + Q + "  ";
    else if (opt == "打印编制日期时间")
      run = "日期：" + in.compileDate + Q + "  ";
    else if (opt == "不打印日期时间")
      run = Q + "  ";
  } else {
    auto compileYmd = [&] {
      bool sep = compile.find('-') != std::string::npos || compile.find('/') != std::string::npos;
      return sep ? YearMonthDay(compileDay) : compile;
    };
    if (opt == "打印当前日期")
      run = "\r\n" + YearMonthDay(in.currentDate) + "  " + Q + "  ";
    else if (opt == "打印编制日期")
      run = compile.empty() ? "\r\n" + Q + "  " : "\r\n" + compileYmd() + "  " + Q + "  ";
    else if (opt == "打印当前日期时间")
      run = "\r\n\r\n" + YearMonthDay(in.currentDate) + "  " + in.currentTime + Q + "    ";
    else if (opt == "打印编制日期时间")
      run = "\r\n\r\n" + in.compileDate + Q + "  ";
    else if (opt == "不打印日期时间")
      run = "\r\n" + Q + "  ";
  }
  return run;
}

}  // namespace

std::optional<FooterTexts> FooterOf(const PageInputs& in, const std::string& sheet,
                                    const std::string& sheets) {
  if (!in.footer) return std::nullopt;
  FooterTexts f = FooterNames(in);
  f.right = FooterRight(in, f.twoLines, sheet, sheets);
  return f;
}

void Footer(print::PrintDocument& doc, const PageInputs& in) {
  if (!in.footer) return;
  const int id = in.reportId;
  doc.SetFontSize(2.25);
  doc.Write("\r\n");  // a thin spacing line below the table
  doc.SetFontSize(8);
  doc.SetAlign(Align::Left);
  doc.SetBold(false);
  const double b = BodyNumber(in);
  if (in.paperA4) {
    doc.SetFontSize(b >= 8 ? 8 : b + 0.5);
    if (id == 21 || id == 22) doc.SetFontSize(10);
  } else if (in.paperA3) {
    doc.SetFontSize(b >= 10 ? 10 : b + 0.5);
  }
  const FooterTexts f = FooterNames(in);
  if (f.twoLines) {
    doc.SetAlign(Align::Left);
    doc.Write("\r\n" + f.name1);
    doc.SetAlign(Align::Left);
    doc.Write("\r\n\r\n" + f.name2);
  } else {
    doc.Write(f.name1);
    doc.SetAlign(Align::Centre);
    doc.Write(f.name2);
  }
  doc.SetAlign(Align::Right);
  const std::string right =
      FooterRight(in, f.twoLines, std::to_string(in.sheet), std::to_string(in.sheets));
  if (!right.empty()) doc.Write(right);
}

}  // namespace report
