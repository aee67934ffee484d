// The line splitters: every splitter takes any line apart without failing,
// and its fields, joined again at the separators of the line, give the line
// back (up to the last field a splitter keeps). Each line goes through one
// splitter, the next line through the next, starting at one the first byte
// chooses: a long input costs one split a line, and every line is within
// the fuzzer's reach of every splitter.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/modpubvar.h"
#include "common/splitters.h"
#include "fuzz_support.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "platform/vb.h"

namespace {

struct Splitter {
  const char* name;
  void (*split)(App&);
  std::string ModPubVar::*source;
  std::vector<std::string_view> separators;
  int most;  // fields kept
};

const std::vector<std::string_view> kCommas = {",", "，"};
const std::vector<std::string_view> kDashedBar = {"┊"};
const std::vector<std::string_view> kBar = {"|"};

const Splitter kSplitters[] = {
    {"SplitNoteLine", modpubvar::SplitNoteLine, &ModPubVar::CellNoteLine, kCommas, 3},
    {"SplitCellFormatLine", modpubvar::SplitCellFormatLine, &ModPubVar::CellFormatLine, kCommas, 6},
    {"SplitCatalogueLine", modpubvar::SplitCatalogueLine, &ModPubVar::CurrentLine, kCommas, 4},
    {"SplitQuotaLine", modpubvar::SplitQuotaLine, &ModPubVar::CurrentLine, kCommas, 7},
    {"SplitQuotaLineBars", modpubvar::SplitQuotaLineBars, &ModPubVar::CurrentLine, kDashedBar, 7},
    {"SplitLine20", modpubvar::SplitLine20, &ModPubVar::CurrentLine, kCommas, 20},
    {"SplitLine50", modpubvar::SplitLine50, &ModPubVar::CurrentLine, kCommas, 50},
    {"SplitLine200", modpubvar::SplitLine200, &ModPubVar::CurrentLine, kCommas, 200},
    {"SplitAdjustLine", modpubvar::SplitAdjustLine, &ModPubVar::CurrentLine, kDashedBar, 4},
    {"SplitPriceLine25", modpubvar::SplitPriceLine25, &ModPubVar::CurrentLine, kDashedBar, 25},
    {"SplitFileLine35", modpubvar::SplitFileLine35, &ModPubVar::CurrentLine, kBar, 35},
    {"SplitMultiplierLine", modpubvar::SplitMultiplierLine, &ModPubVar::MultiplierLine, kCommas, 6},
};

std::string Field(const ModPubVar& p, const Splitter& s, int k) {
  if (s.source == &ModPubVar::CellNoteLine) return p.CellNoteFields[k];
  if (s.source == &ModPubVar::CellFormatLine) return p.CellFormatFields[k];
  if (s.source == &ModPubVar::MultiplierLine) return p.MultiplierFields[k];
  return p.LineFields[k];
}

std::size_t SeparatorAt(std::string_view line, std::size_t pos, const Splitter& s) {
  for (std::string_view sep : s.separators) {
    if (line.substr(pos, sep.size()) == sep) return sep.size();
  }
  return 0;
}

void CheckSplit(App& app, const Splitter& s, const std::string& line) {
  app.pub.*s.source = line;
  s.split(app);
  // Walk the line field by field: each field stands where it was cut and
  // contains no separator unless it is the line's last one.
  std::size_t pos = 0;
  for (int k = 1; k <= s.most; ++k) {
    const std::string f = Field(app.pub, s, k);
    if (line.compare(pos, f.size(), f) != 0) fuzz::Fail(s.name, "field is not the line's text");
    pos += f.size();
    if (pos == line.size()) return;
    const std::size_t sep = SeparatorAt(line, pos, s);
    if (sep == 0) fuzz::Fail(s.name, "field ends before a separator");
    pos += sep;
  }
}

void CheckBillItemName(App& app, const std::string& line) {
  app.pub.CurrentLine = line;
  modpubvar::SplitBillItemName(app);
  for (int k = 1; k <= 3; ++k) {
    const std::string& f = app.pub.LineFields[k];
    fuzz::Check(f == vb::Trim(f), "SplitBillItemName: field not trimmed", f);
    fuzz::Check(line.find(f) != std::string::npos, "SplitBillItemName: field not in the line", f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Lines as a file gives them; the first byte chooses GBK or UTF-8 text,
  // and the first line's splitter.
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string> lines =
      data[0] & 1 ? textfile::DecodeLines(bytes) : textfile::SplitLines(bytes);
  // Every splitter clears the fields it fills: one App serves every input.
  static ui::ScriptedHost host;
  static App app(host);
  host.ClearRecords();
  constexpr std::size_t kChoices = std::size(kSplitters) + 1;  // and the bill item names
  std::size_t chosen = static_cast<std::size_t>(data[0] >> 1) % kChoices;
  for (const std::string& line : lines) {
    if (chosen < std::size(kSplitters))
      CheckSplit(app, kSplitters[chosen], line);
    else
      CheckBillItemName(app, line);
    chosen = (chosen + 1) % kChoices;
  }
  fuzz::Check(host.Messages().empty(), "a splitter showed a message",
              host.Messages().empty() ? "" : host.Messages()[0].prompt);
  return 0;
}
