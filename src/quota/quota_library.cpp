#include "quota/quota_library.h"
#include "quota/typed_quota_number.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/splitters.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace quota {

using platform::Result;

namespace {

const std::array<LibraryInfo, 4> kLibraries{{
    {Library::Budget, "建预定额", "预算", "sysdata\\ysjzde\\ysjzmc.dpp",
     "sysdata\\ysjzde\\ysjzsj.dpp", "sysdata\\ysjzde\\ysjzsm.dpp"},
    {Library::Estimate, "建概定额", "概算", "sysdata\\gsjzde\\gsjzmc.dpp",
     "sysdata\\gsjzde\\gsjzsj.dpp", "sysdata\\gsjzde\\gsjzsm.dpp"},
    {Library::Supplementary, "补充定额", "补充", "sysdata\\bchde\\bcdemc.dpp",
     "sysdata\\bchde\\bcdesj.dpp", "sysdata\\bchde\\bcdesm.dpp"},
    {Library::Enterprise, "企业定额", "企业", "sysdata\\qydesj\\qydemc.dpp",
     "sysdata\\qydesj\\qydesj.dpp", "sysdata\\qydesj\\qydesm.dpp"},
}};

const std::array<std::string_view, 10> kNumerals{"一", "二", "三", "四", "五",
                                                 "六", "七", "八", "九", "十"};

bool IsBlank(std::string_view line) {
  return vb::Trim(line).empty();
}

bool IsQuotaValue(double v) {
  return v >= 10000 && std::fmod(v, 1000) != 0;
}

// The chapter a heading names: by the integer part of its value or by the
// Chinese numeral it starts with; the largest match wins, 0 when none.
int ChapterOfHeading(std::string_view line, double value) {
  int chapter = 0;
  const int whole = vb::ToInteger<int>(vb::Int(value)).value_or(0);
  if (whole >= 1 && whole <= 19) chapter = whole;
  const std::string first = vb::Left(line, 1);
  const std::string firstTwo = vb::Left(line, 2);
  for (int n = 1; n <= 10; ++n) {
    if (first == kNumerals[n - 1]) chapter = std::max(chapter, n);
  }
  for (int n = 11; n <= 19; ++n) {
    if (firstTwo == std::string("十") + std::string(kNumerals[n - 11])) {
      chapter = std::max(chapter, n);
    }
  }
  return chapter;
}

Listing ListBookChapter(const std::vector<std::string>& lines, int k) {
  Listing out;
  int c = 0;
  for (const std::string& line : lines) {
    if (IsBlank(line)) continue;
    const double v = vb::Val(line);
    if (v <= 20) {
      const int n = ChapterOfHeading(line, v);
      if (n > 0) c = n;
      if (c > k) break;
      if (c == k) out.sections.push_back(line);
    } else if (c == k && IsQuotaValue(v)) {
      out.quotas.push_back(line);
    }
  }
  return out;
}

Listing ListEnterpriseChapter(App& app, const std::vector<std::string>& lines, int k) {
  Listing out;
  int c = 0;
  for (const std::string& line : lines) {
    if (IsBlank(line)) continue;
    app.pub.CurrentLine = line;
    modpubvar::SplitCatalogueLine(app);
    const std::string code = vb::Trim(app.pub.LineFields[1]);
    const std::string first = vb::Left(code, 1);
    for (int n = 1; n <= 10; ++n) {
      if (first == kNumerals[n - 1]) c = n;
    }
    if (c > k) break;
    if (c != k) continue;
    const double v = vb::Val(code);
    if (v == 0 && first != "第") {
      out.sections.push_back(line);
    } else if (v >= 10000) {
      out.quotas.push_back(line);
    }
  }
  return out;
}

Listing ListSupplementaryChapter(const std::vector<std::string>& lines, int k) {
  double lo = 0, hi = 0;
  bool loIncluded = true;
  if (k == 0) {
    lo = 110000, hi = 120000, loIncluded = false;
  } else if (k >= 1 && k <= 9) {
    lo = k * 10000.0, hi = (k + 1) * 10000.0;
  } else if (k == 10) {
    lo = 100000, hi = 120000;
  } else {
    return {};
  }
  Listing out;
  for (const std::string& line : lines) {
    const double v = vb::Val(vb::Left(line, 6));
    if ((loIncluded ? v >= lo : v > lo) && v < hi) out.quotas.push_back(line);
  }
  return out;
}

}  // namespace

const LibraryInfo& Info(Library library) {
  return kLibraries[static_cast<int>(library)];
}

std::optional<Library> LibraryOfSource(std::string_view text) {
  const std::string trimmed = vb::Trim(text);
  for (const auto& info : kLibraries) {
    if (trimmed == info.sourceText) return info.library;
  }
  return std::nullopt;
}

std::optional<Library> LibraryOfBrowserName(std::string_view text) {
  for (const auto& info : kLibraries) {
    if (text == info.browserName) return info.library;
  }
  return std::nullopt;
}

Library LibraryOfTypedNumber(const std::string& word, double number) {
  if (word == "企业") return Library::Enterprise;
  // The estimate book numbers its quotas 310000 to 399999; on an estimate
  // row they must not fall through to the supplementary library.
  if (word == "概算" && number >= 310000 && number < 400000) return Library::Estimate;
  if (number > 110000) return Library::Supplementary;
  if (word == "补充") return Library::Supplementary;
  if (word == "概算") return Library::Estimate;
  return Library::Budget;
}

NameLineKind ClassifyNameLine(std::string_view line) {
  if (IsBlank(line)) return NameLineKind::Other;
  const double v = vb::Val(line);
  if (v <= 20) return NameLineKind::Heading;
  return IsQuotaValue(v) ? NameLineKind::Quota : NameLineKind::Other;
}

NameFields SplitNameLine(App& app, std::string_view line) {
  app.pub.CurrentLine = std::string(line);
  modpubvar::SplitQuotaLine(app);
  const auto& f = app.pub.LineFields;
  return {f[1], f[2], f[3], f[4]};
}

Result ParseDataLine(App& app, std::string_view line, DataLine& out) {
  out = DataLine{};
  const composition::Fault fault = composition::Check(line, 2);
  app.pub.CurrentLine = std::string(line);
  modpubvar::SplitLine200(app);
  const auto& f = app.pub.LineFields;
  out.number = vb::Val(f[1]);
  // Past the line's last field every pair reads as code 0 with nothing, and
  // field 200 is no end marker: those pairs are put in at once.
  int last = 200;
  while (last > 1 && f[last].empty()) --last;
  for (int i = 2; i < 200; i += 2) {
    if (i > last) {
      out.pairs.resize(out.pairs.size() + static_cast<std::size_t>((198 - i) / 2 + 1));
      break;
    }
    const double code = vb::Val(f[i]);
    if (code == -1) {
      if (!vb::Trim(f[i + 1]).empty()) out.basePrice = vb::Val(f[i + 1]);
      break;
    }
    // The pairs before the fault stay, for a window that shows them.
    if (!(code >= 0 && code <= composition::kLastCode)) break;
    ResourcePair pair;
    pair.code = vb::CInt16(code);
    pair.quantityText = f[i + 1];
    pair.quantity = vb::Val(f[i + 1]);
    const std::string lead = vb::Left(vb::LTrim(f[i + 1]), 1);
    pair.reference = lead == "(" || lead == "（";
    out.pairs.push_back(std::move(pair));
  }
  if (fault) return Result::Fail(composition::Words(fault));
  return Result::Ok();
}

std::string QuotaName(std::optional<Library> library, double number) {
  return std::string(library ? Info(*library).browserName : "定额") + vb::CStr(number);
}

std::string UnreadableQuota(std::optional<Library> library, double number,
                            std::string_view faultWords) {
  return QuotaName(library, number) + "的数据不能读取：" + std::string(faultWords) + "。";
}

composition::Fault DataLineFault(App& app, Library library, double number) {
  std::optional<std::string> line;
  if (!FindDataLine(app, library, number, line) || !line) return {};
  return composition::Check(*line, 2);
}

Result FindDataLine(App& app, Library library, double number, std::optional<std::string>& line,
                    LineKey key) {
  line.reset();
  const IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(Info(library).dataFile, file);
  if (!r) return r;
  if (auto i = file->Find(key, number)) line = file->Lines()[*i];
  return r;
}

Result FindNameLine(App& app, Library library, double number, std::optional<std::string>& line,
                    LineKey key) {
  line.reset();
  const IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(Info(library).nameFile, file);
  if (!r) return r;
  if (auto i = file->Find(key, number)) line = file->Lines()[*i];
  return r;
}

Result FindCombinedQuotas(App& app, Library library, double mainNumber,
                          std::vector<double>& combined) {
  combined.clear();
  std::string_view path;
  if (library == Library::Budget) path = kBudgetCombinedFile;
  if (library == Library::Enterprise) path = kEnterpriseCombinedFile;
  if (path.empty()) return Result::Ok();
  const IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(path, file);
  if (!r) return r;
  const auto i = file->Find(LineKey::First7, mainNumber);
  if (!i || file->LargestFirst6Before(*i) > mainNumber) return r;
  app.pub.CurrentLine = file->Lines()[*i];
  modpubvar::SplitCatalogueLine(app);
  for (int k = 2; k <= 4; ++k) {
    const double v = vb::Val(app.pub.LineFields[k]);
    if (v >= 10000) combined.push_back(v);
  }
  return r;
}

Result FindSectionNote(App& app, Library library, std::string_view code,
                       std::optional<std::string>& note) {
  note.reset();
  const std::string key = vb::Trim(code);
  // An empty code would take the first line of the file as its note.
  if (key.empty() || library == Library::Supplementary) return Result::Ok();
  const IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(Info(library).noteFile, file);
  if (!r) return r;
  const long n = vb::Len(key);
  for (const std::string& line : file->Lines()) {
    if (vb::Trim(vb::Left(line, n)) == key) {
      note = vb::Trim(vb::Mid(line, n + 1));
      break;
    }
  }
  return r;
}

Result FindQuotaNote(App& app, double number, std::optional<std::string>& note) {
  note.reset();
  const std::string_view path = Info(Library::Supplementary).noteFile;
  if (!std::filesystem::exists(app.Libraries().PathOf(path))) return Result::Ok();
  const IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(path, file);
  if (!r) return r;
  if (auto i = file->Find(LineKey::First7, number)) {
    note = vb::Trim(vb::Mid(file->Lines()[*i], 9));
  }
  return r;
}

Result ReadChapterNotes(App& app, int chapter, std::vector<std::string>& lines) {
  lines.clear();
  const IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(kChapterNoteFile, file);
  if (!r) return r;
  bool inside = false;
  int j = 1;
  for (const std::string& line : file->Lines()) {
    const bool head = vb::Left(line, 1) == "第";
    const double h = head ? vb::Val(vb::Mid(line, 2, 2)) : 0;
    if (head && h > chapter) break;
    if (inside) {
      lines.push_back(line);
      ++j;
    } else if (head && h == chapter) {
      lines.push_back(line);
      inside = true;
    }
    // The note box shows the start of a chapter; the help book has the rest.
    if (j > 50) {
      lines.emplace_back(kChapterNoteMoreLine);
      break;
    }
  }
  return r;
}

Listing ListChapter(App& app, Library library, const std::vector<std::string>& lines, int chapter) {
  switch (library) {
    case Library::Budget:
    case Library::Estimate:
      return ListBookChapter(lines, chapter);
    case Library::Enterprise:
      return ListEnterpriseChapter(app, lines, chapter);
    case Library::Supplementary:
      return ListSupplementaryChapter(lines, chapter);
  }
  return {};
}

Result ListChapter(App& app, Library library, int chapter, Listing& listing) {
  listing = {};
  const IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(Info(library).nameFile, file);
  if (r) listing = ListChapter(app, library, file->Lines(), chapter);
  return r;
}

std::vector<std::string> ListSection(const std::vector<std::string>& lines,
                                     std::string_view sectionEntry) {
  std::vector<std::string> quotas;
  const std::string entry = vb::Trim(sectionEntry);
  auto it = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return vb::Trim(line) == entry; });
  if (it == lines.end()) return quotas;
  for (++it; it != lines.end(); ++it) {
    const double v = vb::Val(*it);
    if (v <= 20) break;  // the next heading; a blank line also ends it
    if (IsQuotaValue(v)) quotas.push_back(*it);
  }
  return quotas;
}

Result ListSection(App& app, Library library, std::string_view sectionEntry,
                   std::vector<std::string>& quotas) {
  quotas.clear();
  const IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(Info(library).nameFile, file);
  if (r) quotas = ListSection(file->Lines(), sectionEntry);
  return r;
}

}  // namespace quota
