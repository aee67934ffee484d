#pragma once
// Independent readers of written workbooks, for the tests: openpyxl dumps
// what the file holds, LibreOffice converts it headless. Both are test
// dependencies that ./test installs; a test without them is skipped.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace xlsx_tools {

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A Python that has openpyxl.
inline std::optional<std::string> Python() {
  for (const char* candidate : {"/usr/bin/python3", "python3"}) {
    std::string cmd = std::string(candidate) + " -c 'import openpyxl' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) return std::string(candidate);
  }
  return std::nullopt;
}

inline std::optional<std::string> Soffice() {
  for (const char* candidate : {"/usr/bin/soffice", "/usr/bin/libreoffice"}) {
    if (std::filesystem::exists(candidate)) return std::string(candidate);
  }
  return std::nullopt;
}

inline bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The attribute dump of `xlsx`; empty when the reader failed.
inline std::string Dump(const std::string& python, const std::filesystem::path& xlsx) {
  const std::filesystem::path out = xlsx.string() + ".dump";
  std::string cmd =
      python + " '" QELMO_XLSX_DUMP "' '" + xlsx.string() + "' > '" + out.string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  std::string text = ReadText(out);
  if (rc != 0) ADD_FAILURE() << "openpyxl could not read " << xlsx << ":\n" << text;
  return rc == 0 ? text : std::string();
}

// Compares with the golden file; QELMO_UPDATE_GOLDEN=1 rewrites it instead.
inline void ExpectGolden(const std::string& actual, const std::filesystem::path& golden) {
  if (std::getenv("QELMO_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(actual, ReadText(golden)) << "golden file " << golden;
}

// Converts `xlsx` into `outDir` ("csv" or "pdf"); the converted file's path,
// or an empty path when LibreOffice failed.
inline std::filesystem::path Convert(const std::string& soffice, const std::filesystem::path& xlsx,
                                     const std::string& to, const std::filesystem::path& outDir) {
  // A profile of its own, so that parallel tests do not share one.
  const std::filesystem::path profile = outDir / "lo-profile";
  // Comma, double quotes, UTF-8, from the first line, texts quoted only
  // where they must be, cells as shown.
  std::string filter =
      to == "csv" ? "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true" : to;
  std::string cmd = "HOME='" + outDir.string() + "' '" + soffice +
                    "' -env:UserInstallation=file://" + profile.string() +
                    " --headless --norestore --convert-to '" + filter + "' --outdir '" +
                    outDir.string() + "' '" + xlsx.string() + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return {};
  std::filesystem::path out = outDir / xlsx.filename();
  out.replace_extension("." + to);
  return std::filesystem::exists(out) ? out : std::filesystem::path();
}

// Converts every workbook of `xlsx` into `outDir` in one LibreOffice run,
// which starts once for all; false when it failed. Each converted file is
// the workbook's path with the extension `to`.
inline bool ConvertAll(const std::string& soffice, const std::vector<std::filesystem::path>& xlsx,
                       const std::string& to, const std::filesystem::path& outDir) {
  const std::filesystem::path profile = outDir / "lo-profile";
  std::string cmd = "HOME='" + outDir.string() + "' '" + soffice +
                    "' -env:UserInstallation=file://" + profile.string() +
                    " --headless --norestore --convert-to '" + to + "' --outdir '" +
                    outDir.string() + "'";
  for (const auto& file : xlsx) cmd += " '" + file.string() + "'";
  return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
}

// What a command writes on its standard output.
inline std::string CommandOutput(const std::string& cmd) {
  std::string out;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    pclose(f);
  }
  return out;
}

// A fresh folder under the system's temporary folder.
inline std::filesystem::path TempFolder(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() /
           ("qelmo-" + name + "-" + std::to_string(std::random_device{}()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace xlsx_tools
