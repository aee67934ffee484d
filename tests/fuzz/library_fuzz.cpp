// The library files: one input, as its bytes lie on disk, is taken as every
// file the library readers open (catalogue, mix and machine tables, the quota
// libraries with their notes, the user's supplementary files), then read line
// by line and looked up as the windows and the calculation do. No input may
// crash a reader, make a line splitter fail, or find a line that is not there.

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
  bool inFile = false;
  for (const std::string& l : file.Lines()) inFile = inFile || l == *line;
  fuzz::Check(inFile, what, *line);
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
  const std::size_t shift = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 64;
  const std::string text = padding.substr(0, 64 * 1024 - 32 - shift) + std::string(bytes);
  std::istringstream in(text);
  textfile::LineReader reader(in);
  std::vector<std::string> chunked;
  std::string line;
  while (reader.Next(line)) chunked.push_back(line);
  fuzz::Check(reader.Status().ok, "the chunked reader failed");
  fuzz::Check(chunked == textfile::DecodeLines(text), "the chunked reader cuts other lines");
}

void LinesInMemory(App& app, const std::vector<std::string>& lines) {
  const quota::IndexedFile file(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const double keys[3] = {vb::Val(vb::Left(line, 6)), vb::Val(vb::Left(line, 7)), vb::Val(line)};
    for (int k = 0; k < 3; ++k) {
      const auto at = file.Find(static_cast<quota::LineKey>(k), keys[k]);
      fuzz::Check(at && *at <= i, "a line's own key does not find it or a line before", line);
    }
    quota::ClassifyNameLine(line);
    quota::SplitNameLine(app, line);
    quota::DataLine data;
    if (quota::ParseDataLine(app, line, data)) {
      for (const auto& pair : data.pairs) {
        fuzz::Check(pair.code >= 0 && pair.code <= 10010, "data line code out of range", line);
      }
    }
    for (int fields : {20, 50, 200}) {
      quota::MachineLine machine;
      quota::ParseMachineLine(app, line, machine, fields);
    }
    MixLine mix;
    ParseMixLine(app, line, mix);
    if (i < 8) quota::ListSection(lines, line);
  }
  for (Library l : kLibraries) {
    for (int chapter = 0; chapter <= 20; ++chapter) quota::ListChapter(app, l, lines, chapter);
  }
  // The item-adding window's quota tab reads the names files on its own.
  for (int chapter = 0; chapter <= 20; ++chapter) {
    const items::QuotaChapter listed = items::ListQuotaChapter(lines, chapter, chapter % 2 == 0);
    fuzz::Check(listed.sections.size() + listed.quotas.size() <= 2 * lines.size(),
                "a chapter lists lines the file lacks");
  }
  for (std::size_t i = 0; i < lines.size() && i < 4; ++i) {
    const std::string text = vb::Trim(vb::Mid(lines[i], 3, 2));
    if (text.empty()) continue;
    for (const std::string& found : items::SearchQuotaLines(lines, text))
      fuzz::Check(found.find(text) != std::string::npos, "a search finds a line without its text",
                  found);
  }
}

void LookUps(App& app, const std::vector<std::string>& lines) {
  // As in one command: each file is read once, then trusted without a
  // status call at every look-up.
  const quota::QuotaLibraries::Batch batch(app.Libraries());
  quota::LoadSupplementaryResources(app);
  quota::RemoveSupplementaryEntries(app);
  Drglj(app);
  app.pub.CompactMixCodes = 1;
  Drglj(app);
  std::vector<std::string> notes;
  for (int chapter = 0; chapter <= 20; ++chapter) quota::ReadChapterNotes(app, chapter, notes);
  const quota::IndexedFile* file = nullptr;
  fuzz::Check(app.Libraries().Open(quota::kMachineTable, file).ok, "cannot open");
  const quota::IndexedFile copy = *file;
  // A few keys of the file itself and a few that it cannot hold.
  std::vector<double> numbers = {0, -1, 10001, 1e300};
  for (std::size_t i = 0; i < lines.size() && i < 8; ++i) numbers.push_back(vb::Val(lines[i]));
  for (double number : numbers) {
    std::optional<std::string> line;
    std::vector<double> combined;
    for (Library l : kLibraries) {
      quota::FindDataLine(app, l, number, line);
      CheckFound(line, copy, "FindDataLine returned a line that is not in the file");
      quota::FindNameLine(app, l, number, line);
      CheckFound(line, copy, "FindNameLine returned a line that is not in the file");
      quota::FindCombinedQuotas(app, l, number, combined);
    }
    quota::FindQuotaNote(app, number, line);
    const int code = number >= -20000 && number <= 20000 ? static_cast<int>(number) : 0;
    quota::FindMachineLine(app, code, line);
    CheckFound(line, copy, "FindMachineLine returned a line that is not in the file");
    FindMixLine(app, code, line);
    CheckFound(line, copy, "FindMixLine returned a line that is not in the file");
  }
  for (std::size_t i = 0; i < lines.size() && i < 4; ++i) {
    std::optional<std::string> note;
    for (Library l : kLibraries) {
      quota::FindSectionNote(app, l, vb::Left(lines[i], 4), note);
      quota::Listing listing;
      quota::ListSection(app, l, lines[i], listing.quotas);
    }
  }
  for (Library l : kLibraries) {
    quota::Listing listing;
    quota::ListChapter(app, l, 1, listing);
  }
}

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
  host.ClearRecords();
  fuzz::RestorePub(app.pub, *pristine);
  app.Libraries().SetFolder(fuzz::ScratchFolder() / "library");
  LineFiles(bytes, lines);
  LinesInMemory(app, lines);
  fuzz::Check(host.Messages().empty(), "a line splitter failed",
              host.Messages().empty() ? "" : host.Messages()[0].prompt);
  WriteEverywhere(app, bytes);
  LookUps(app, lines);
  return 0;
}
