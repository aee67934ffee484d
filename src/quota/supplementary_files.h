#pragma once
// The user's own resources and machine shifts (bcdecl.dpp, bcdejx.dpp), the
// shipped machine shift table (jxtb.dpp) and the writers of the
// supplementary quota library (bcdemc.dpp, bcdesj.dpp, bcdesm.dpp).
//
// Writers replace a file atomically and tell the library cache, so the next
// look-up sees what was written. A line is built by one of the *LineText
// functions, which refuse a text holding a field separator: written
// unchanged, it would move the later fields of the line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/app.h"
#include "platform/result.h"

namespace quota {

inline constexpr std::string_view kSupplementaryResourceFile = "sysdata\\bchde\\bcdecl.dpp";
inline constexpr std::string_view kSupplementaryMachineFile = "sysdata\\bchde\\bcdejx.dpp";
inline constexpr std::string_view kMachineTable = "sysdata\\dhsjz\\jxtb.dpp";

// The fixed parts of a supplementary machine shift, in the order written.
inline constexpr int kMachinePartCodes[8] = {6, 165, 278, 41, 279, 186, 400, 401};

// ---- line texts ----

// code,name,unit,price,-1 (name and unit trimmed).
platform::Result SupplementaryResourceLineText(double code, std::string_view name,
                                               std::string_view unit, double price,
                                               std::string& line);
// code,firstClassCost then code,quantity of every part whose quantity is not 0.
std::string MachineCompositionLineText(double code, double firstClassCost,
                                       const std::vector<std::pair<double, double>>& parts);
// number,name,quantity,unit: the unit box holds the quota quantity and the
// unit joined by a comma.
platform::Result SupplementaryNameLineText(double number, std::string_view name,
                                           std::string_view unitBox, std::string& line);
// number, the code and quantity texts of each pair, -1.
platform::Result SupplementaryDataLineText(
    double number, const std::vector<std::pair<std::string, std::string>>& pairs,
    std::string& line);

// ---- writers ----

// Adds a line at the end; creates the file when it is missing.
platform::Result AppendLibraryLine(App& app, std::string_view relative, const std::string& line);
platform::Result RemoveSupplementaryResource(App& app, double code);
platform::Result RemoveSupplementaryMachine(App& app, double code);
// Puts the lines in place of the quota's lines in bcdemc.dpp and bcdesj.dpp;
// a file that has no line of the quota gets it at the end.
platform::Result ReplaceSupplementaryQuota(App& app, double number, const std::string& nameLine,
                                           const std::string& dataLine);
// Removes the quota from bcdesj.dpp and bcdemc.dpp, and its note, so that a
// later quota of the same number does not inherit it.
platform::Result RemoveSupplementaryQuota(App& app, double number);
// Stores the note line of a supplementary quota in bcdesm.dpp.
platform::Result SaveSupplementaryQuotaNote(App& app, double number, std::string_view note);

// ---- readers ----

// Empties every table entry marked as supplementary; catalogue entries stay.
void RemoveSupplementaryEntries(App& app);

enum class LoadOutcome { Loaded, FileMissing, Failed };
// Loads bcdecl.dpp into the resource tables. A code outside 0..10010 stops
// the load at that line; the lines before it stay loaded. `detail` gets the
// message (the missing-file message, or which line failed).
LoadOutcome LoadSupplementaryResources(App& app, platform::Result* detail = nullptr);

struct MachineLine {
  int code = 0;
  double firstClassCost = 0;
  std::vector<std::pair<int, double>> parts;  // code, quantity per shift
};
// The parts end at the first code that does not read above 0, or with the
// split: 50 fields in the calculation, 20 in the composition window.
platform::Result ParseMachineLine(App& app, std::string_view line, MachineLine& out,
                                  int fields = 50);

// The composition line of a machine: the project's own, else the first line
// of bcdejx.dpp, else of jxtb.dpp, whose leading value is the code.
platform::Result FindMachineLine(App& app, int code, std::optional<std::string>& line);

// The quota quantity of quota 110001 (单价乘数量) in the lines of bcdemc.dpp:
// the first line of that number, when it has both a quantity and a unit.
// Splitting the line uses the shared line fields.
std::optional<std::string> UnitPriceQuotaQuantity(App& app, const std::vector<std::string>& lines);

}  // namespace quota
