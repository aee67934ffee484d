#pragma once
// dorvek's shared state: the line being split and its fields, the row a
// dialog works on, and the resource tables by code, filled at start from the
// resource catalogue and the enterprise library.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/composition_text.h"
#include "platform/result.h"

namespace quotabuilder {

inline constexpr int kMaxCode = 10010;
inline constexpr int kMachineBase = 1000;
// Enterprise resources are saved under these codes only.
inline constexpr int kFirstEnterpriseCode = 2;
inline constexpr int kLastEnterpriseCode = 4499;

inline constexpr std::string_view kCatalogueFile = "sysdata\\dhsjz\\dhmc.dpp";
inline constexpr std::string_view kEnterpriseResourceFile = "sysdata\\qydesj\\qydeglj.dpp";
inline constexpr std::string_view kQuotaNameFile = "sysdata\\qydesj\\qydemc.dpp";
inline constexpr std::string_view kQuotaNoteFile = "sysdata\\qydesj\\qydesm.dpp";
inline constexpr std::string_view kQuotaDataFile = "sysdata\\qydesj\\qydesj.dpp";
inline constexpr std::string_view kCombinedQuotaFile = "sysdata\\qydesj\\qydezh.dpp";

struct Modgzfj {
  Modgzfj();

  std::string CurrentLine;
  std::array<std::string, 201> LineFields;  // slot 0 unused
  int16_t CurrentRow = 0;

  // Indexed by code 0..kMaxCode; at() makes a code outside them a failure.
  std::vector<int16_t> ResourceExists;
  std::vector<std::string> ResourceName;
  std::vector<std::string> ResourceUnit;
  std::vector<double> ResourcePrice;
  std::vector<int16_t> ResourceKindMark;  // 0 catalogue, -1 enterprise
  // By machine code - kMachineBase.
  std::vector<std::string> MachineData;
  std::string EvalResultText;

  // The four splitters: CurrentLine into LineFields.
  void SplitBarLine();  // "┊", 3 fields
  void SplitLine5();    // "," or "，", 5 fields
  void SplitLine20();   // 20 fields
  void SplitLine200();  // slots 1..200 emptied, 199 filled

  // Stores the five fields of LineFields under their code (field 1).
  void StoreResourceFields();
  std::string& Machine(int code) {
    return MachineData.at(static_cast<size_t>(code - kMachineBase));
  }
  // The composition of a machine when it begins with a non-zero fixed cost.
  std::string ShownMachineData(int code) const;
  // The code a text names when it is a resource's of the tables: a whole
  // number, blanks around it aside, whose entry exists. None for 0, -1,
  // 20000, 1.5, "1e999" or "abc": qelmo could read no such code.
  std::optional<int> ResourceCodeOf(std::string_view text) const;
  // Whether a code is a resource's of the tables.
  bool Known(int code) const;
};

// The number at the start of a text as a table index; a value that does not
// fit a 16-bit integer or lies outside 0..kMaxCode is a failure.
int CodeOf(std::string_view text);
int CheckedCode(double value);

// A quota's composition (the pairs behind its number) or a machine's (its
// fixed cost, then pairs) as qelmo would read it: the first fault, a code
// the tables do not have among them; none when it reads as written.
composition::Fault CheckQuotaData(const Modgzfj& m, std::string_view text);
composition::Fault CheckMachineData(const Modgzfj& m, std::string_view text);
// Whether a figure that reads names a combined quota qelmo can look up (a
// whole number of six digits at most) or none (10000 and below, blank).
bool CombinedQuotaText(std::string_view text);
// The message that refuses such a composition: a code that is no resource
// gets the code cell's own ("没有该工料机代号…"), the rest the fault's words.
std::string CompositionRefusal(const composition::Fault& fault);

// Numbers as the library files hold them (".5") and as the grids show them ("0.5").
std::string FileNumber(double value);
std::string CellNumber(double value);

// Whether a name or unit holds a separator of the library files' lines.
bool HasFieldSeparator(std::string_view text);
inline constexpr const char* kSeparatorMessage =
    "名称和单位中不能有逗号(,，)、竖线(┊)或换行：它们是定额库文件的分隔符。";

// The start-up load: the catalogue, then the enterprise resources (a missing
// enterprise file is an empty library). Fails at the first bad line.
platform::Result StartupLoad(Modgzfj& m, const std::filesystem::path& programFolder);
// The same over the files' lines; no enterprise file is an empty library.
platform::Result StartupLoadLines(Modgzfj& m, const std::vector<std::string>& catalogue,
                                  const std::optional<std::vector<std::string>>& enterprise);

}  // namespace quotabuilder
