#include "platform/temp_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <system_error>

namespace fs = std::filesystem;

namespace textfile {

namespace {

constexpr std::string_view kPrefix = ".qelmo-";
constexpr std::string_view kSuffix = ".tmp";
// A folder may be shared with other machines, whose process ids mean nothing
// here: only a file nobody has written to for this long is taken as left over.
constexpr auto kQuietFor = std::chrono::minutes(10);

// A run of decimal digits that makes a number of the type.
template <class T>
bool ReadNumber(std::string_view digits, T& value) {
  if (digits.empty() || digits.size() > 18) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::string TempFileName(long pid, unsigned n) {
  return std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(n) +
         std::string(kSuffix);
}

std::optional<long> TempFileOwner(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return {};
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kSuffix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return {};
  long pid = 0;
  unsigned long long n = 0;
  if (!ReadNumber(name.substr(0, dash), pid) || pid <= 0 || !ReadNumber(name.substr(dash + 1), n) ||
      n > 0xFFFFFFFFull)
    return {};
  return pid;
}

bool ProcessRunning(long pid) {
  if (pid <= 0 || pid != static_cast<pid_t>(pid)) return false;
  // Signal 0 only asks: EPERM means it runs under another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::size_t RemoveStaleTempFiles(const fs::path& folder) {
  std::size_t removed = 0;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  const long self = static_cast<long>(::getpid());
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::optional<long> owner = TempFileOwner(it->path().filename().string());
    if (!owner || *owner == self || ProcessRunning(*owner)) continue;
    // Never follow a link that merely has the name.
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    const auto written = it->last_write_time(kind);
    if (kind || fs::file_time_type::clock::now() - written < kQuietFor) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

}  // namespace textfile
