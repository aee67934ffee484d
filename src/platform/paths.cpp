#include "platform/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Shipped folders and files that lie beside the program.
constexpr std::array<std::string_view, 3> kShippedFolders = {"sysdata", "示例文件夹", "help"};
constexpr std::array<std::string_view, 1> kShippedFiles = {"qdtp.jpg"};

fs::path DataFolderFor(const std::string& xdgDataHome, const std::string& home) {
  fs::path xdg(xdgDataHome);
  if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg / "qelmo";
  if (!home.empty()) return fs::path(home) / ".local" / "share" / "qelmo";
  return {};
}

Result SeedFailure(const fs::path& folder) {
  return Result::Fail("复制软件数据到：" + folder.string() + "  时出错。", folder.string());
}

// Copies a shipped folder under a temporary name first, so that a copy cut
// short is not taken for a complete one on the next start.
bool SeedFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(to, ec) || !fs::is_directory(from, ec)) return true;
  fs::path partial = to;
  partial += ".partial";
  fs::remove_all(partial, ec);
  fs::copy(from, partial, fs::copy_options::recursive, ec);
  if (!ec) fs::rename(partial, to, ec);
  if (ec) fs::remove_all(partial, ec);
  return fs::exists(to);
}

Result Seed(const fs::path& exeFolder, const fs::path& dataFolder) {
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  if (!fs::is_directory(dataFolder, ec)) return SeedFailure(dataFolder);
  bool ok = true;
  for (std::string_view name : kShippedFolders) {
    ok = SeedFolder(exeFolder / name, dataFolder / name) && ok;
  }
  for (std::string_view name : kShippedFiles) {
    fs::path from = exeFolder / name;
    if (!fs::exists(from, ec)) continue;
    fs::copy_file(from, dataFolder / name, fs::copy_options::skip_existing, ec);
    ok = ok && !ec;
  }
  return ok ? Result::Ok() : SeedFailure(dataFolder);
}

}  // namespace

ProgramFolderChoice ResolveProgramFolder(const ProgramFolderInputs& inputs) {
  if (!inputs.qelmoHome.empty()) return {fs::absolute(fs::path(inputs.qelmoHome)), Result::Ok()};
  if (inputs.exeFolderWritable) return {inputs.exeFolder, Result::Ok()};
  fs::path data = DataFolderFor(inputs.xdgDataHome, inputs.home);
  if (data.empty()) return {inputs.exeFolder, Result::Ok()};
  Result seeded = Seed(inputs.exeFolder, data);
  return {data, seeded};
}

fs::path ProgramPath() {
  const char* home = std::getenv("QELMO_HOME");
  if (home && *home) return fs::absolute(fs::path(home));
  static const fs::path folder = [] {
    ProgramFolderInputs inputs;
    inputs.exeFolder = ExecutableFolder();
    inputs.exeFolderWritable = IsWritableFolder(inputs.exeFolder);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    inputs.xdgDataHome = xdg ? xdg : "";
    inputs.home = UserHome();
    return ResolveProgramFolder(inputs).folder;
  }();
  return folder;
}

fs::path JoinRelative(const fs::path& folder, std::string_view relative) {
  fs::path result = folder;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (!part.empty() && part != ".") result /= fs::path(std::string(part));
    start = end + 1;
  }
  return result;
}

fs::path ProgramFile(std::string_view relative) {
  return JoinRelative(ProgramPath(), relative);
}

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path();
  return fs::current_path(ec);
}

bool IsWritableFolder(const fs::path& folder) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    fs::path probe =
        folder / (".qelmo-probe-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

std::string UserHome() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace platform
