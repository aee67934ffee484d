#include "quota/library_cache.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/file_set.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/vb.h"

namespace quota {

namespace fs = std::filesystem;
using platform::Result;

IndexedFile::IndexedFile(std::vector<std::string> lines) : lines_(std::move(lines)) {
  largestBefore_.reserve(lines_.size() + 1);
  double largest = std::numeric_limits<double>::lowest();
  for (const std::string& line : lines_) {
    largestBefore_.push_back(largest);
    largest = std::max(largest, vb::Val(vb::Left(line, 6)));
  }
  largestBefore_.push_back(largest);
}

const IndexedFile::Index& IndexedFile::IndexOf(LineKey key) const {
  std::optional<Index>& index = first_[static_cast<int>(key)];
  if (index) return *index;
  index.emplace();
  index->reserve(lines_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    const double value = key == LineKey::First6   ? vb::Val(vb::Left(line, 6))
                         : key == LineKey::First7 ? vb::Val(vb::Left(line, 7))
                                                  : vb::Val(line);
    index->try_emplace(value, i);
  }
  return *index;
}

std::optional<std::size_t> IndexedFile::Find(LineKey key, double value) const {
  const Index& index = IndexOf(key);
  const auto it = index.find(value);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

QuotaLibraries::QuotaLibraries(fs::path folder) : folder_(std::move(folder)) {}

void QuotaLibraries::SetFolder(fs::path folder) {
  folder_ = std::move(folder);
  batchFiles_.clear();
  files_.clear();
}

fs::path QuotaLibraries::Folder() const {
  return folder_.empty() ? platform::ProgramPath() : folder_;
}

fs::path QuotaLibraries::PathOf(std::string_view relative) const {
  return platform::JoinRelative(Folder(), relative);
}

Result QuotaLibraries::Open(std::string_view relative, const IndexedFile*& file) {
  file = nullptr;
  if (batchDepth_ > 0) {
    const auto hit = batchFiles_.find(relative);
    if (hit != batchFiles_.end()) {
      file = hit->second;
      return Result::Ok();
    }
  }
  const fs::path path = PathOf(relative);
  const std::string key = path.string();
  // The enterprise compiler may have been stopped in the middle of a save.
  textfile::RecoverFileSet(path.parent_path());
  // One status call per look-up: the entry keeps what it found.
  std::error_code ec;
  const fs::directory_entry status(path, ec);
  const bool exists = !ec && status.is_regular_file(ec);
  const auto time = exists ? status.last_write_time(ec) : fs::file_time_type{};
  const auto size = exists ? status.file_size(ec) : 0;
  if (!exists || ec) {
    files_.erase(key);
    if (!exists) return Result::Fail(textfile::MissingFileMessage(key), key);
  }
  Entry& entry = files_[key];
  if (!entry.file || entry.time != time || entry.size != size) {
    std::vector<std::string> lines;
    Result read = textfile::ReadFile(path, lines);
    if (!read) {
      files_.erase(key);
      return read;
    }
    ++reads_;
    entry.time = time;
    entry.size = size;
    entry.file.emplace(std::move(lines));
  }
  file = &*entry.file;
  if (batchDepth_ > 0) batchFiles_.emplace(std::string(relative), file);
  return Result::Ok();
}

void QuotaLibraries::Forget(std::string_view relative) {
  batchFiles_.clear();
  files_.erase(PathOf(relative).string());
}

}  // namespace quota
