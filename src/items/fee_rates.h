#pragma once
// Fee-rate texts shared by the fee-rate window, its files and the standard
// schemes: the rate line of a category, its file line, the stored category
// name and the scheme file's header lines.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class App;

namespace ui {
class Grid;
}

namespace items {

inline constexpr std::string_view kFeeSchemeFile = "sysdata\\feilvbz\\bzfl.dpp";
inline constexpr std::string_view kFeeFileTrailer = "[5000  费率]";
// The fee window holds at most this many categories.
inline constexpr int kMostFeeCategories = 29;

// ".5" (stored lines) and "0.5" (cells and boxes).
std::string ShortNumber(double v);
std::string PlainNumber(double v);
// The plain text of a value, or nothing for 0.
std::string CellNumber(double v);

// The 14 rates of grid cols 2 to 15 of `row`, short texts joined by ",".
std::string RateLine(const ui::Grid& g, int row);
// The trimmed name of col 1, then the 14 rates: a line of both files.
std::string CategoryLine(const ui::Grid& g, int row);

// The stored name of category `c`: its number, a separator, the name. Both
// readings of the number (first three characters, whole text) give `c`.
std::string StoredCategoryName(int c, const std::string& name);
// The name shown in the grid for a stored name.
std::string ShownCategoryName(const std::string& stored);
// A name that would shift the fields of a rate line or a project line.
bool NameBreaksLines(std::string_view name);

// "{8003}name": a scheme's first line.
bool IsSchemeHeader(std::string_view line);
// The scheme file without every scheme whose header is `header`; empty lines
// before the first kept line go as well.
std::vector<std::string> WithoutScheme(const std::vector<std::string>& lines,
                                       const std::string& header);
// The category lines of the scheme whose header is `header`, where they
// stand in `lines`.
std::span<const std::string> SchemeSpan(const std::vector<std::string>& lines,
                                        const std::string& header);
// The same lines, copied.
std::vector<std::string> SchemeLines(const std::vector<std::string>& lines,
                                     const std::string& header);

// Int(v * k * 1000 + 0.5) / 1000: the coefficient products.
double TimesCoefficient(double v, double k);

// ---- readers ----
// Each reads the whole file before the window shows any of it; a line with a
// number that no Double holds is the file's damage (its 1-based number in
// `damaged`, and nothing else read). Splitting a line uses the shared line
// fields.

// The categories and rates of a fee-rate file or of a project's fee section,
// as the grid rows (16 cells) and the rate boxes (Text2, Text3, Text4, Text7)
// show them.
struct ReadRates {
  std::vector<std::vector<std::string>> rows;
  std::optional<std::array<std::string, 4>> boxes;
  std::optional<int> check;
  bool feeLine = false;
  std::string fileName, fileNote;
  long damaged = 0;
};
// A fee-rate file (*.flv): category lines up to the trailer, which brings
// the three rates.
ReadRates ReadFeeFile(App& app, const std::vector<std::string>& lines);
// The fee section of a project file: "[5000  费率]" up to "[6000 自采材料]".
// A category whose line has no name keeps the one `shown` has in its row.
ReadRates ReadProjectRates(App& app, const std::vector<std::string>& lines, const ui::Grid& shown);

// The category rows of the scheme whose header is `header` in the scheme
// file, at most kMostFeeCategories.
struct SchemeRows {
  std::vector<std::vector<std::string>> rows;
  long damaged = 0;
};
SchemeRows ReadSchemeRows(App& app, const std::vector<std::string>& lines,
                          const std::string& header);

}  // namespace items
