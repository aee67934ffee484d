// The readers of the fee-rate files: a fee-rate file, a project's fee
// section and the standard schemes.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "items/fee_rates.h"
#include "platform/grid.h"
#include "platform/typed_number.h"
#include "platform/vb.h"

namespace items {

namespace {

// What a read gives when the 0-based line `i` is damaged.
template <class Read>
Read DamagedAt(std::size_t i) {
  Read read;
  read.damaged = static_cast<long>(i) + 1;
  return read;
}

// The numbers of a line's fields, as the window shows them; false when one
// of them no Double holds.
bool NumberTexts(const decltype(ModPubVar::LineFields)& fields, int first, int last, int offset,
                 std::vector<std::string>& cells) {
  for (int f = first; f <= last; ++f) {
    const std::optional<double> v = vb::CheckedVal(fields[f]);
    if (!v) return false;
    cells[static_cast<size_t>(f + offset)] = CellNumber(*v);
  }
  return true;
}

}  // namespace

ReadRates ReadFeeFile(App& app, const std::vector<std::string>& lines) {
  auto& p = app.pub;
  ReadRates read;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    p.CurrentLine = lines[i];
    modpubvar::SplitLine20(app);
    if (vb::Trim(p.LineFields[1]) == kFeeFileTrailer) {
      std::array<std::string, 4> boxes;
      for (int f = 2; f <= 4; ++f) {
        const std::optional<double> v = vb::CheckedVal(p.LineFields[f]);
        if (!v) return DamagedAt<ReadRates>(i);
        boxes[static_cast<size_t>(f - 2)] = ShortNumber(*v);
      }
      read.boxes = boxes;
      break;
    }
    if (static_cast<int>(read.rows.size()) >= kMostFeeCategories) continue;
    std::vector<std::string> cells(16);
    cells[0] = ShortNumber(static_cast<double>(read.rows.size() + 1));
    cells[1] = vb::Trim(p.LineFields[1]);
    if (!NumberTexts(p.LineFields, 2, 15, 0, cells)) return DamagedAt<ReadRates>(i);
    read.rows.push_back(std::move(cells));
  }
  return read;
}

ReadRates ReadProjectRates(App& app, const std::vector<std::string>& lines, const ui::Grid& shown) {
  auto& p = app.pub;
  const ui::Grid& g = shown;
  ReadRates read;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReadRates damaged = DamagedAt<ReadRates>(i);
    p.CurrentLine = lines[i];
    modpubvar::SplitFileLine35(app);
    const std::string f1 = vb::Trim(p.LineFields[1]);
    if (f1 == "[5000  费率]") {
      inside = true;
      continue;
    }
    if (f1 == "[6000 自采材料]") break;
    if (!inside || f1.empty() || f1 == "|") continue;
    if (f1 == "费率文件") {
      const std::string name = vb::Trim(p.LineFields[2]), note = vb::Trim(p.LineFields[3]);
      read.feeLine = true;
      read.fileName = name != "|" ? name : p.FeeFileName;
      read.fileNote = note != "|" ? note : p.FeeFileNote;
      const std::optional<double> check = vb::CheckedVal(p.LineFields[5]);
      // The box takes the rounded Integer: one that no Integer holds is damage.
      if (!check || !(*check >= -32768.5 && *check < 32767.5)) return damaged;
      read.check = vb::CInt16(*check) != 0 ? 1 : 0;
      std::array<std::string, 4> boxes;
      for (int f = 6; f <= 9; ++f) {
        const std::optional<double> v = vb::CheckedVal(p.LineFields[f]);
        if (!v) return damaged;
        boxes[static_cast<size_t>(f - 6)] = ShortNumber(*v);
      }
      read.boxes = boxes;
      continue;
    }
    if (static_cast<int>(read.rows.size()) >= kMostFeeCategories) continue;
    const std::string field1 = p.LineFields[1];
    const std::string rateLine = vb::Trim(p.LineFields[2]);
    std::vector<std::string> cells(16);
    const std::optional<double> number = vb::CheckedVal(field1);
    if (!number) return damaged;
    cells[0] = PlainNumber(*number != 0 ? *number : static_cast<double>(read.rows.size() + 1));
    const int row = static_cast<int>(read.rows.size()) + 1;
    if (vb::Len(field1) > 2)
      cells[1] = vb::Trim(vb::Mid(field1, 3));
    else if (row < g.Rows())
      cells[1] = g.TextMatrix(row, 1);
    // "8] 2类" keeps its separator's bracket out of the name.
    if (cells[1].starts_with("]")) cells[1] = vb::Trim(vb::Mid(cells[1], 2));
    p.CurrentLine = rateLine;
    modpubvar::SplitLine20(app);
    if (!NumberTexts(p.LineFields, 1, 14, 1, cells)) return damaged;
    read.rows.push_back(std::move(cells));
  }
  return read;
}

SchemeRows ReadSchemeRows(App& app, const std::vector<std::string>& lines,
                          const std::string& header) {
  auto& p = app.pub;
  SchemeRows scheme;
  auto& rows = scheme.rows;
  for (const std::string& line : SchemeSpan(lines, header)) {
    if (static_cast<int>(rows.size()) >= kMostFeeCategories) break;
    p.CurrentLine = line;
    modpubvar::SplitLine20(app);
    std::vector<std::string> row(16);
    row[0] = PlainNumber(static_cast<double>(rows.size() + 1));
    row[1] = vb::Trim(p.LineFields[1]);
    for (int k = 2; k <= 15; ++k) {
      const std::optional<double> v = vb::CheckedVal(p.LineFields[k]);
      if (!v) {
        scheme.damaged = static_cast<long>(&line - lines.data()) + 1;
        rows.clear();
        return scheme;
      }
      row[static_cast<size_t>(k)] = CellNumber(*v);
    }
    rows.push_back(std::move(row));
  }
  return scheme;
}

}  // namespace items
