#include "quotabuilder/library_pages.h"

#include <cmath>
#include <map>
#include <string_view>

#include "platform/grid.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quotabuilder/modgzfj.h"

namespace quotabuilder {

namespace {

// The first cell under the header is current, as after any fresh fill.
void Emptied(ui::Grid& g, int rows) {
  g.BeginUpdate();
  g.SetRows(1);
  g.SetRows(rows);
  g.EndUpdate();
  g.SetRowCol(1, 1);
}

// A quota's name or unit as a field of its line. Typing refuses a comma, but
// a line of the file that ends after the name keeps its last comma in it
// ("10000,甲,"): written as it is, the comma would start a field of its own
// and the line would read back otherwise. Blanks the comma kept off the
// end go too: reading trims them.
std::string WithoutCommas(std::string_view text) {
  return vb::Trim(vb::Replace(vb::Replace(text, ",", ""), "，", ""));
}

// A page filled from a file's rows, read whole first so that a damaged line
// leaves the page as it was: a row a line, and an empty row after them.
void Fill(ui::Grid& g, const std::vector<std::vector<std::string>>& rows) {
  Emptied(g, 10);
  g.BeginUpdate();
  if (!rows.empty()) g.SetRows(static_cast<int>(rows.size()) + 2);
  for (std::size_t r = 0; r < rows.size(); ++r) g.SetRowTexts(static_cast<int>(r) + 1, rows[r]);
  g.EndUpdate();
}

// Data attach by the number text of their quota's code, all of it that the
// data file keeps.
std::string NumberKey(std::string_view text) {
  const double value = vb::Val(text);
  return std::isfinite(value) ? FileNumber(value) : std::string();
}

}  // namespace

// A pasted line break would start a line of its own.
std::string CellLineText(const ui::Grid& g, int r, int c) {
  // Nearly every cell holds no break: trimmed in place, without the copies
  // of three replacements (a save goes over every cell of the page).
  const std::string_view view = g.TextView(r, c);
  if (view.find_first_of("\r\n") == std::string_view::npos) return vb::Trim(view);
  std::string text = vb::Replace(std::string(view), "\r\n", " ");
  text = vb::Replace(text, "\r", " ");
  return vb::Trim(vb::Replace(text, "\n", " "));
}

double CellValue(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextMatrix(r, c));
}

std::pair<std::string, std::string> AtFirstComma(const std::string& line) {
  const size_t ascii = line.find(',');
  const size_t wide = line.find("，");
  if (ascii == std::string::npos && wide == std::string::npos) return {line, {}};
  if (wide == std::string::npos || (ascii != std::string::npos && ascii < wide))
    return {line.substr(0, ascii), line.substr(ascii + 1)};
  return {line.substr(0, wide), line.substr(wide + std::string("，").size())};
}

void FillQuotaNames(Modgzfj& m, ui::Grid& g, const std::vector<std::string>& names) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(names.size());
  for (const std::string& line : names) {
    m.CurrentLine = line;
    m.SplitLine5();
    const double quantity = vb::FileVal(m.LineFields[3]);
    rows.push_back({std::to_string(rows.size() + 1), vb::Trim(m.LineFields[1]),
                    vb::Trim(m.LineFields[2]), quantity != 0 ? CellNumber(quantity) : std::string(),
                    vb::Trim(m.LineFields[4])});
  }
  Fill(g, rows);
}

void AttachQuotaData(ui::Grid& g, const std::vector<std::string>& data) {
  std::map<std::string, int> byNumber;
  for (int row = g.Rows() - 1; row >= 1; --row) {
    const std::string code = CellLineText(g, row, 1);
    if (!code.empty() && vb::Val(code) >= 10000) byNumber[NumberKey(code)] = row;
  }
  byNumber.erase(std::string());
  for (const std::string& line : data) {
    const auto [key, rest] = AtFirstComma(line);
    const auto found = byNumber.find(NumberKey(key));
    if (found != byNumber.end()) g.SetTextMatrix(found->second, 5, rest);
  }
}

void AttachQuotaNotes(ui::Grid& g, const std::vector<std::string>& notes) {
  std::map<std::string, int> byCode;
  for (int row = g.Rows() - 1; row >= 1; --row) {
    const std::string code = CellLineText(g, row, 1);
    if (!code.empty()) byCode[code] = row;
  }
  for (const std::string& line : notes) {
    const size_t gap = line.find("  ");
    if (gap == std::string::npos) continue;
    const auto found = byCode.find(vb::Trim(line.substr(0, gap)));
    if (found != byCode.end()) g.SetTextMatrix(found->second, 6, vb::Trim(line.substr(gap)));
  }
}

bool SavedAsQuota(double code) { return std::floor(code / 10000) != 0; }

std::array<std::vector<std::string>, 3> QuotaPageFiles(const ui::Grid& g) {
  std::array<std::vector<std::string>, 3> files;
  for (int r = 1; r < g.Rows(); ++r) {
    const std::string text = CellLineText(g, r, 1);
    const double number = vb::Val(text);
    // A quota's code is a field like its name ("10001," keeps its comma too).
    const std::string code = SavedAsQuota(number) ? WithoutCommas(text) : text;
    if (!code.empty()) {
      std::string line = code;
      const std::string name = CellLineText(g, r, 2);
      if (SavedAsQuota(number)) {
        line += "," + WithoutCommas(name) + "," + FileNumber(CellValue(g, r, 3)) + "," +
                WithoutCommas(CellLineText(g, r, 4));
      } else if (!name.empty()) {
        // A line ending in its comma reads the comma into the heading's code.
        line += "," + name;
      }
      files[0].push_back(std::move(line));
    }
    if (const std::string note = CellLineText(g, r, 6); !note.empty())
      files[1].push_back(code + "  " + note);
    if (number >= 10000) {
      if (const std::string data = QuotaDataText(g, r); !data.empty())
        files[2].push_back(FileNumber(number) + "," + data);
    }
  }
  return files;
}

// Whatever code a composition starts with, 保存 writes it (and refuses the
// page first when qelmo could not read it): only a blank one is no data.
std::string QuotaDataText(const ui::Grid& g, int r, int* col) {
  std::string data = CellLineText(g, r, 7);
  if (col) *col = 7;
  if (!data.empty()) return data;
  if (col) *col = 5;
  return CellLineText(g, r, 5);
}

UnreadableCell FirstUnreadableQuota(const Modgzfj& m, const ui::Grid& g) {
  for (int r = 1; r < g.Rows(); ++r) {
    if (!(CellValue(g, r, 1) >= 10000)) continue;
    int col = 0;
    const std::string data = QuotaDataText(g, r, &col);
    if (data.empty()) continue;
    if (composition::Fault fault = CheckQuotaData(m, data)) return {r, col, std::move(fault)};
  }
  return {};
}

UnreadableCell FirstUnreadableMachine(const Modgzfj& m, const ui::Grid& g) {
  for (int r = 1; r < g.Rows(); ++r) {
    const double code = CellValue(g, r, 1);
    if (CellLineText(g, r, 5) != "企业" || CellLineText(g, r, 2).empty() ||
        !(code >= kMachineBase && code < 4500))
      continue;
    const std::string data = CellLineText(g, r, 6);
    if (data.empty()) continue;
    if (composition::Fault fault = CheckMachineData(m, data)) return {r, 6, std::move(fault)};
  }
  return {};
}

void FillCombinations(Modgzfj& m, ui::Grid& g, const std::vector<std::string>& combinations) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(combinations.size());
  for (const std::string& line : combinations) {
    m.CurrentLine = line;
    m.SplitLine5();
    std::vector<std::string> row{std::to_string(rows.size() + 1),
                                 CellNumber(vb::FileVal(m.LineFields[1])), ""};
    for (int f = 2; f <= 4; ++f) {
      const double n = vb::FileVal(m.LineFields[f]);
      row.push_back(n != 0 ? CellNumber(n) : std::string());
    }
    rows.push_back(std::move(row));
  }
  Fill(g, rows);
}

void AttachCombinationNames(ui::Grid& g, const std::vector<std::string>& names) {
  std::map<std::string, std::string> byCode;
  for (const std::string& line : names) {
    auto [key, rest] = AtFirstComma(line);
    byCode.emplace(vb::Trim(key), std::move(rest));
  }
  for (int row = 1; row < g.Rows(); ++row) {
    const auto found = byCode.find(CellLineText(g, row, 1));
    if (found != byCode.end()) g.SetTextMatrix(row, 2, found->second);
  }
}

std::vector<std::string> CombinationPageLines(const ui::Grid& g) {
  std::vector<std::string> lines;
  for (int r = 1; r < g.Rows(); ++r) {
    if (!(CellValue(g, r, 1) > 10000 && CellValue(g, r, 3) > 10000)) continue;
    std::string line = FileNumber(CellValue(g, r, 1)) + "," + FileNumber(CellValue(g, r, 3));
    for (int c = 4; c <= 5; ++c)
      if (CellValue(g, r, c) > 10000) line += "," + FileNumber(CellValue(g, r, c));
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace quotabuilder
