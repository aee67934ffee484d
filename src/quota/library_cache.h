#pragma once
// The library files, read once and indexed, so that a look-up by quota number
// or resource code does not scan a file again. A file is read again when it
// changed on disk (the enterprise compiler writes the enterprise library from
// another program) or when a writer of this program says it changed it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/result.h"

namespace quota {

// What a line is found by: the leading value of its first six or seven
// characters, or of the whole line.
enum class LineKey { First6 = 0, First7 = 1, Whole = 2 };

// One file's lines with, for each key, where each value first stands. A
// key's index is built at its first look-up: most commands look up by one.
class IndexedFile {
 public:
  explicit IndexedFile(std::vector<std::string> lines);

  const std::vector<std::string>& Lines() const { return lines_; }
  // The first line whose key has this value.
  std::optional<std::size_t> Find(LineKey key, double value) const;
  // The largest First6 value among the lines before line i; lowest double
  // when there are none. Ordered scans stop at a larger number.
  double LargestFirst6Before(std::size_t i) const { return largestBefore_[i]; }

 private:
  using Index = std::unordered_map<double, std::size_t>;
  const Index& IndexOf(LineKey key) const;

  std::vector<std::string> lines_;
  mutable std::array<std::optional<Index>, 3> first_;
  std::vector<double> largestBefore_;
};

class QuotaLibraries {
 public:
  // An empty folder stands for the program folder, asked for at each use
  // (QELMO_HOME may change between tests).
  explicit QuotaLibraries(std::filesystem::path folder = {});

  void SetFolder(std::filesystem::path folder);
  std::filesystem::path Folder() const;
  // The folder joined with a path given as the program writes it
  // ("sysdata\ysjzde\ysjzsj.dpp").
  std::filesystem::path PathOf(std::string_view relative) const;

  // The file, read and indexed. The pointer stays valid until the next
  // Open or Forget of the same file. A missing file fails with
  // "文件：<path>  不存在，请重新安装本软件。".
  platform::Result Open(std::string_view relative, const IndexedFile*& file);
  // Drops the cached copy after a write.
  void Forget(std::string_view relative);

  // While a Batch lives (one command such as the calculation), a file opened
  // once is trusted without asking the disk again: thousands of look-ups
  // then cost no status call each, and the command sees one consistent copy.
  class Batch {
   public:
    explicit Batch(QuotaLibraries& libraries) : libraries_(libraries) { ++libraries_.batchDepth_; }
    ~Batch() {
      if (--libraries_.batchDepth_ == 0) libraries_.batchFiles_.clear();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    QuotaLibraries& libraries_;
  };

  // How many times a file was read from disk (for tests of the cache).
  long ReadCount() const { return reads_; }

 private:
  struct Entry {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    std::optional<IndexedFile> file;
  };
  std::filesystem::path folder_;
  std::map<std::string, Entry> files_;  // by full path
  long reads_ = 0;
  int batchDepth_ = 0;
  std::map<std::string, const IndexedFile*, std::less<>> batchFiles_;  // by relative path
};

}  // namespace quota
