#include "quota/supplementary_files.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "common/splitters.h"
#include "platform/textfile.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"

namespace quota {

using platform::Result;

namespace {

const std::string kSeparatorMessage = "名称、单位和数量中不能有逗号“,”或“，”。";

bool HasSeparator(std::string_view text) {
  return text.find(',') != std::string_view::npos || text.find("，") != std::string_view::npos;
}

// A line whose first characters, as many as the number's text has, read as
// the number.
bool StartsWithNumber(const std::string& line, double number) {
  return vb::Val(vb::Left(line, vb::Len(vb::CStr(number)))) == number;
}

// How a file is rewritten: every other line, empty ones included, stays in
// its place.
struct Rewrite {
  std::function<bool(const std::string&)> matches;
  const std::string* replacement = nullptr;  // null: matching lines are dropped
  bool dropBlankLines = false;
  bool appendWhenUnmatched = false;  // the replacement goes to the end
  bool missingIsEmpty = false;       // a missing file is one without lines
};

Result RewriteFile(App& app, std::string_view relative, const Rewrite& how) {
  const std::filesystem::path path = app.Libraries().PathOf(relative);
  std::vector<std::string> lines;
  if (!(how.missingIsEmpty && !std::filesystem::exists(path))) {
    Result read = textfile::ReadFile(path, lines);
    if (!read) return read;
  }
  std::vector<std::string> kept;
  kept.reserve(lines.size() + 1);
  bool matched = false;
  for (std::string& line : lines) {
    if (how.dropBlankLines && vb::Trim(line).empty()) continue;
    if (line.empty() || !how.matches(line)) {
      kept.push_back(std::move(line));
      continue;
    }
    matched = true;
    if (how.replacement) kept.push_back(*how.replacement);
  }
  if (!matched && how.appendWhenUnmatched && how.replacement) kept.push_back(*how.replacement);
  if (kept.empty()) kept.emplace_back();  // the file keeps one empty line
  Result written = textfile::WriteFile(path, kept);
  app.Libraries().Forget(relative);
  return written;
}

}  // namespace

Result SupplementaryResourceLineText(double code, std::string_view name, std::string_view unit,
                                     double price, std::string& line) {
  if (HasSeparator(name) || HasSeparator(unit)) return Result::Fail(kSeparatorMessage);
  line =
      vb::CStr(code) + "," + vb::Trim(name) + "," + vb::Trim(unit) + "," + vb::CStr(price) + ",-1";
  return Result::Ok();
}

std::string MachineCompositionLineText(double code, double firstClassCost,
                                       const std::vector<std::pair<double, double>>& parts) {
  std::string line = vb::CStr(code) + "," + vb::CStr(firstClassCost);
  for (const auto& [part, quantity] : parts) {
    if (part > 0 && quantity != 0) line += ',' + vb::CStr(part) + "," + vb::CStr(quantity);
  }
  return line;
}

Result SupplementaryNameLineText(double number, std::string_view name, std::string_view unitBox,
                                 std::string& line) {
  if (HasSeparator(name)) return Result::Fail(kSeparatorMessage);
  line = vb::CStr(number) + "," + vb::Trim(name) + "," + vb::Trim(unitBox);
  return Result::Ok();
}

Result SupplementaryDataLineText(double number,
                                 const std::vector<std::pair<std::string, std::string>>& pairs,
                                 std::string& line) {
  std::string text = vb::CStr(number);
  for (const auto& [code, quantity] : pairs) {
    const double c = vb::Val(code);
    if (c == 0) break;
    if (c < 0) continue;
    if (HasSeparator(code) || HasSeparator(quantity)) return Result::Fail(kSeparatorMessage);
    text += "," + code + "," + quantity;
  }
  line = text + ",-1";
  return Result::Ok();
}

Result AppendLibraryLine(App& app, std::string_view relative, const std::string& line) {
  const std::filesystem::path path = app.Libraries().PathOf(relative);
  std::vector<std::string> lines;
  if (std::filesystem::exists(path)) {
    Result read = textfile::ReadFile(path, lines);
    if (!read) return read;
  }
  lines.push_back(line);
  Result written = textfile::WriteFile(path, lines);
  app.Libraries().Forget(relative);
  return written;
}

Result RemoveSupplementaryResource(App& app, double code) {
  Rewrite how;
  how.matches = [code](const std::string& line) { return vb::Val(line) == code; };
  return RewriteFile(app, kSupplementaryResourceFile, how);
}

Result RemoveSupplementaryMachine(App& app, double code) {
  Rewrite how;
  how.matches = [code](const std::string& line) { return StartsWithNumber(line, code); };
  return RewriteFile(app, kSupplementaryMachineFile, how);
}

Result ReplaceSupplementaryQuota(App& app, double number, const std::string& nameLine,
                                 const std::string& dataLine) {
  const auto& info = Info(Library::Supplementary);
  Rewrite how;
  how.matches = [number](const std::string& line) { return StartsWithNumber(line, number); };
  how.appendWhenUnmatched = true;
  how.missingIsEmpty = true;
  how.replacement = &nameLine;
  Result r = RewriteFile(app, info.nameFile, how);
  if (!r) return r;
  how.replacement = &dataLine;
  return RewriteFile(app, info.dataFile, how);
}

Result RemoveSupplementaryQuota(App& app, double number) {
  const auto& info = Info(Library::Supplementary);
  Rewrite how;
  how.matches = [number](const std::string& line) { return StartsWithNumber(line, number); };
  Result r = RewriteFile(app, info.dataFile, how);
  if (r) r = RewriteFile(app, info.nameFile, how);
  if (!r || !std::filesystem::exists(app.Libraries().PathOf(info.noteFile))) return r;
  Rewrite note;
  note.matches = [number](const std::string& line) { return vb::Val(vb::Left(line, 7)) == number; };
  return RewriteFile(app, info.noteFile, note);
}

Result SaveSupplementaryQuotaNote(App& app, double number, std::string_view note) {
  // A note without a quota number would belong to no quota.
  if (number <= 0) return Result::Fail("请先选定补充定额。");
  // The file holds one line per quota.
  std::string text = vb::Replace(vb::Replace(vb::Replace(note, "\r\n", " "), "\r", " "), "\n", " ");
  const std::string line = vb::CStr(number) + "  " + text;
  Rewrite how;
  how.matches = [number](const std::string& l) { return vb::Val(vb::Left(l, 7)) == number; };
  how.replacement = &line;
  how.dropBlankLines = true;
  how.appendWhenUnmatched = true;
  how.missingIsEmpty = true;
  return RewriteFile(app, Info(Library::Supplementary).noteFile, how);
}

void RemoveSupplementaryEntries(App& app) {
  auto& p = app.pub;
  for (int i = 1; i <= 10000; ++i) {
    const int e = p.ResourceExists[i];
    if (p.ResourceKindMark[e] >= 0) continue;
    p.ResourceExists[e] = 0;
    p.ResourceKindMark[e] = 0;
    p.ResourceName[e].clear();
    p.ResourceUnit[e].clear();
    p.ResourceBasePrice[e] = 0;
  }
}

LoadOutcome LoadSupplementaryResources(App& app, Result* detail) {
  const std::filesystem::path path = app.Libraries().PathOf(kSupplementaryResourceFile);
  std::vector<std::string> lines;
  Result read = textfile::ReadFile(path, lines);
  if (detail) *detail = read;
  if (!read) {
    return std::filesystem::exists(path) ? LoadOutcome::Failed : LoadOutcome::FileMissing;
  }
  auto& p = app.pub;
  long number = 0;
  try {
    for (const std::string& line : lines) {
      ++number;
      p.CurrentLine = line;
      modpubvar::SplitQuotaLine(app);
      const int c = vb::CInt16(vb::Val(p.LineFields[1]));
      p.ResourceExists[c] = static_cast<int16_t>(c);
      p.ResourceName[c] = p.LineFields[2];
      p.ResourceUnit[c] = p.LineFields[3];
      const std::optional<double> price = vb::CheckedVal(p.LineFields[4]);
      if (!price) {
        if (detail)
          *detail = Result::Fail("第" + std::to_string(number) + "行的数值超出了允许的范围。",
                                 path.string(), number);
        return LoadOutcome::Failed;
      }
      p.ResourceBasePrice[c] = *price;
      p.ResourceKindMark[c] = vb::CInt16(vb::Val(p.LineFields[5]));
    }
  } catch (const vb::RuntimeError&) {
    if (detail) *detail = Result::Fail("补充工料机代号不在0～10010之间。", path.string(), number);
    return LoadOutcome::Failed;
  }
  return LoadOutcome::Loaded;
}

Result ParseMachineLine(App& app, std::string_view line, MachineLine& out, int fields) {
  out = MachineLine{};
  app.pub.CurrentLine = std::string(line);
  if (fields == 20) {
    modpubvar::SplitLine20(app);
  } else if (fields == 200) {
    modpubvar::SplitLine200(app);
  } else {
    fields = 50;
    modpubvar::SplitLine50(app);
  }
  const auto& f = app.pub.LineFields;
  const double code = vb::Val(f[1]);
  if (!(code >= 0 && code <= 10010)) return Result::Fail("机械代号" + f[1] + "不在0～10010之间。");
  out.code = vb::CInt16(code);
  // A figure no Double holds (a damaged or hand-edited composition) is named,
  // never costed as an infinity.
  const auto unheld = [&](const std::string& what) {
    return Result::Fail("机械" + vb::Trim(f[1]) + "的" + what + "超出了允许的范围。");
  };
  const std::optional<double> first = vb::CheckedVal(f[2]);
  if (!first) return unheld("一类费用");
  out.firstClassCost = *first;
  for (int k = 3; k + 1 <= fields; k += 2) {
    const double part = vb::Val(f[k]);
    if (!(part > 0)) break;
    if (part > 10010) return Result::Fail("机械台班组成中的代号" + f[k] + "不在0～10010之间。");
    const std::optional<double> quantity = vb::CheckedVal(f[k + 1]);
    if (!quantity) return unheld("代号" + vb::Trim(f[k]) + "的数量");
    out.parts.emplace_back(vb::CInt16(part), *quantity);
  }
  return Result::Ok();
}

Result FindMachineLine(App& app, int code, std::optional<std::string>& line) {
  line.reset();
  const int slot = code - ModPubVar::MachineOffset;
  if (slot >= 0 && slot <= 9010 && !app.pub.MachineComposition[slot].empty()) {
    line = app.pub.MachineComposition[slot];
    return Result::Ok();
  }
  for (std::string_view relative : {kSupplementaryMachineFile, kMachineTable}) {
    const IndexedFile* file = nullptr;
    Result r = app.Libraries().Open(relative, file);
    if (!r) return r;
    if (auto i = file->Find(LineKey::Whole, code)) {
      line = file->Lines()[*i];
      return r;
    }
  }
  return Result::Ok();
}

std::optional<std::string> UnitPriceQuotaQuantity(App& app, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (vb::Val(line) != 110001) continue;
    app.pub.CurrentLine = line;
    modpubvar::SplitQuotaLine(app);
    const auto& f = app.pub.LineFields;
    if (f[3].empty() || f[4].empty()) return std::nullopt;
    return f[3];
  }
  return std::nullopt;
}

}  // namespace quota
