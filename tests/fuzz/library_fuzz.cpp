// The library files: one input, as its bytes lie on disk, is taken as every
// file the library readers open (catalogue, mix and machine tables, the quota
// libraries with their notes, the user's supplementary files). Built plain,
// its lines are split (each by one line reader, in turn) and listed in
// memory as the readers do; no input may crash them or make a line splitter
// fail. Built with LIBRARY_LOOKUPS, the slower part: the line files under
// the readers, and the files read from disk and looked up as the windows
// and the calculation do, which may find no line that is not there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/modpubvar.h"
#include "fuzz_support.h"
#include "items/frmxmtj_quotas.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "pub_restore.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "quota/supplementary_files.h"

namespace {

using quota::Library;

constexpr Library kLibraries[] = {Library::Budget, Library::Estimate, Library::Supplementary,
                                  Library::Enterprise};

// The library an input looks up and lists, and the chapter it lists, chosen
// by its first byte: each input reads one library's files and lists one
// chapter, and every library and chapter is within the fuzzer's reach.
struct Listed {
  Library library;
  int chapter;
};
Listed ListedBy(std::string_view bytes) {
  const int b = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
  return {kLibraries[b / 64], b % 21};
}

#ifdef LIBRARY_LOOKUPS
std::vector<std::string_view> LibraryFiles() {
  std::vector<std::string_view> files = {kResourceCatalogueFile,
                                         kCompactResourceCatalogueFile,
                                         kMixTableFile,
                                         quota::kSupplementaryResourceFile,
                                         quota::kSupplementaryMachineFile,
                                         quota::kMachineTable,
                                         quota::kChapterNoteFile,
                                         quota::kBudgetCombinedFile,
                                         quota::kEnterpriseCombinedFile};
  for (Library l : kLibraries) {
    const auto& info = quota::Info(l);
    files.insert(files.end(), {info.nameFile, info.dataFile, info.noteFile});
  }
  return files;
}

// Every library file is a link to one file of the input, made once: an
// input then costs one write, not one a file (the readers never write).
void WriteEverywhere(App& app, std::string_view bytes) {
  static const std::filesystem::path input = [&] {
    const std::filesystem::path file = fuzz::ScratchFolder() / "input";
    fuzz::WriteFile(file, {});
    for (std::string_view relative : LibraryFiles()) {
      const std::filesystem::path path = app.Libraries().PathOf(relative);
      std::filesystem::create_directories(path.parent_path());
      std::filesystem::create_symlink(file, path);
    }
    return file;
  }();
  fuzz::WriteFile(input, bytes);
}

// A line a look-up returns is a line of the file, and its key has the value asked for.
void CheckFound(const std::optional<std::string>& line, const quota::IndexedFile& file,
                std::string_view what) {
  if (!line) return;
  const auto& lines = file.Lines();
  fuzz::Check(std::find(lines.begin(), lines.end(), *line) != lines.end(), what, *line);
}

// The line file layer under every reader: lines read back as they were
// written, and the chunked reader that large files go through cuts the lines
// where reading the whole file does, also where a chunk ends inside the input.
void LineFiles(std::string_view bytes, const std::vector<std::string>& lines) {
  fuzz::Check(textfile::DecodeLines(textfile::EncodeLines(lines)) == lines,
              "lines do not read back as written");
  // Long lines: the padding only brings the input to the chunk's end, and
  // each line of it costs both reads an allocation.
  static const std::string padding = [] {
    const std::string line = "1,A,B,26.4," + std::string(1000, 'x') + "\r\n";
    std::string p;
    while (p.size() < 64 * 1024) p += line;
    return p;
  }();
  constexpr std::size_t kMostShift = 63;
  const std::size_t shift = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 64;
  const std::string text = padding.substr(0, 64 * 1024 - 32 - shift) + std::string(bytes);
  // The padding's whole lines, ASCII before the input, read alike for every
  // input: what the whole text reads is they and then what the rest reads.
  static const std::size_t whole = padding.rfind("\r\n", 64 * 1024 - 32 - kMostShift - 2) + 2;
  static const std::vector<std::string> wholeLines =
      textfile::DecodeLines(padding.substr(0, whole));
  std::istringstream in(text);
  textfile::LineReader reader(in);
  std::vector<std::string> chunked;
  std::string line;
  while (reader.Next(line)) chunked.push_back(line);
  fuzz::Check(reader.Status().ok, "the chunked reader failed");
  const std::vector<std::string> rest = textfile::DecodeLines(std::string_view(text).substr(whole));
  fuzz::Check(chunked.size() == wholeLines.size() + rest.size() &&
                  std::equal(wholeLines.begin(), wholeLines.end(), chunked.begin()) &&
                  std::equal(rest.begin(), rest.end(), chunked.begin() + wholeLines.size()),
              "the chunked reader cuts other lines");
}

void LookUps(App& app, const std::vector<std::string>& lines, Listed listed) {
  // As in one command: each file is read once, then trusted without a
  // status call at every look-up.
  const quota::QuotaLibraries::Batch batch(app.Libraries());
  quota::LoadSupplementaryResources(app);
  quota::RemoveSupplementaryEntries(app);
  Drglj(app);
  app.pub.CompactMixCodes = 1;
  Drglj(app);
  std::vector<std::string> notes;
  quota::ReadChapterNotes(app, listed.chapter, notes);
  const quota::IndexedFile* file = nullptr;
  fuzz::Check(app.Libraries().Open(quota::kMachineTable, file).ok, "cannot open");
  const quota::IndexedFile copy = *file;
  // A few keys of the file itself and a few that it cannot hold.
  std::vector<double> numbers = {0, -1, 10001, 1e300};
  for (std::size_t i = 0; i < lines.size() && i < 8; ++i) numbers.push_back(vb::Val(lines[i]));
  for (double number : numbers) {
    std::optional<std::string> line;
    std::vector<double> combined;
    quota::FindDataLine(app, listed.library, number, line);
    CheckFound(line, copy, "FindDataLine returned a line that is not in the file");
    quota::FindNameLine(app, listed.library, number, line);
    CheckFound(line, copy, "FindNameLine returned a line that is not in the file");
    quota::FindCombinedQuotas(app, listed.library, number, combined);
    quota::FindQuotaNote(app, number, line);
    const int code = number >= -20000 && number <= 20000 ? static_cast<int>(number) : 0;
    quota::FindMachineLine(app, code, line);
    CheckFound(line, copy, "FindMachineLine returned a line that is not in the file");
    FindMixLine(app, code, line);
    CheckFound(line, copy, "FindMixLine returned a line that is not in the file");
  }
  for (std::size_t i = 0; i < lines.size() && i < 4; ++i) {
    std::optional<std::string> note;
    quota::FindSectionNote(app, listed.library, vb::Left(lines[i], 4), note);
    quota::Listing listing;
    quota::ListSection(app, listed.library, lines[i], listing.quotas);
  }
  quota::Listing listing;
  quota::ListChapter(app, listed.library, listed.chapter, listing);
}

#else

void LinesInMemory(App& app, const std::vector<std::string>& lines, Listed listed,
                   std::size_t first) {
  const quota::IndexedFile file(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const double keys[3] = {vb::Val(vb::Left(line, 6)), vb::Val(vb::Left(line, 7)), vb::Val(line)};
    for (int k = 0; k < 3; ++k) {
      const auto at = file.Find(static_cast<quota::LineKey>(k), keys[k]);
      fuzz::Check(at && *at <= i, "a line's own key does not find it or a line before", line);
    }
    // A line is read as a line of one kind of file, the next line as the
    // next kind, starting at one the first byte chooses: a long input costs
    // one parse a line, and every line is within reach of every parser.
    switch ((i + first) % 4) {
      case 0:
        quota::ClassifyNameLine(line);
        quota::SplitNameLine(app, line);
        break;
      case 1: {
        quota::DataLine data;
        if (quota::ParseDataLine(app, line, data)) {
          for (const auto& pair : data.pairs) {
            fuzz::Check(pair.code >= 0 && pair.code <= 10010, "data line code out of range", line);
          }
        }
        break;
      }
      case 2: {
        // One of the machine tables' widths a line, moved on by the line's
        // length and place: each width is within reach for every line.
        constexpr int kWidths[] = {20, 50, 200};
        quota::MachineLine machine;
        quota::ParseMachineLine(app, line, machine, kWidths[(i + line.size()) % 3]);
        break;
      }
      default: {
        MixLine mix;
        ParseMixLine(app, line, mix);
      }
    }
    if (i < 8) quota::ListSection(lines, line);
  }
  quota::ListChapter(app, listed.library, lines, listed.chapter);
  // The item-adding window's quota tab reads the names files on its own.
  const items::QuotaChapter chapter =
      items::ListQuotaChapter(lines, listed.chapter, listed.chapter % 2 == 0);
  fuzz::Check(chapter.sections.size() + chapter.quotas.size() <= 2 * lines.size(),
              "a chapter lists lines the file lacks");
  for (std::size_t i = 0; i < lines.size() && i < 4; ++i) {
    const std::string text = vb::Trim(vb::Mid(lines[i], 3, 2));
    if (text.empty()) continue;
    for (const std::string& found : items::SearchQuotaLines(lines, text))
      fuzz::Check(found.find(text) != std::string::npos, "a search finds a line without its text",
                  found);
  }
}

#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = textfile::DecodeLines(bytes);
  // Making an App costs more than the reads: one lives on and is emptied.
  static ui::ScriptedHost host;
  static App app(host);
  static const ModPubVar* const pristine = [] {
    static ModPubVar p;
    ApplyStartupDefaults(p);
    return &p;
  }();
  // An input writes some of the tables' pages: only those are compared.
  static fuzz::WrittenPages written(&app.pub, sizeof app.pub);
  host.ClearRecords();
  fuzz::RestorePub(app.pub, *pristine, &written);
  written.Watch();
#ifdef LIBRARY_LOOKUPS
  app.Libraries().SetFolder(fuzz::ScratchFolder() / "library");
  LineFiles(bytes, lines);
  WriteEverywhere(app, bytes);
  LookUps(app, lines, ListedBy(bytes));
#else
  LinesInMemory(app, lines, ListedBy(bytes),
                bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]));
  fuzz::Check(host.Messages().empty(), "a line splitter failed",
              host.Messages().empty() ? "" : host.Messages()[0].prompt);
#endif
  return 0;
}
