// Turns the shipped data, kept in the repository as UTF-8 text for readable
// diffs, into the form the program reads: GBK lines ending in CR LF. The
// folder tree and the (often Chinese) file names stay as they are; pictures
// and the help file are copied unchanged.
//
//   sysdata_convert SOURCE_FOLDER TARGET_FOLDER

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/gbk.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

bool IsBinary(const fs::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jpg" || ext == ".bmp" || ext == ".png" || ext == ".ico" || ext == ".chm";
}

// True when the GBK bytes hold a four-byte GB18030 form: a character the
// Chinese ANSI code page of the users' systems does not have.
bool HasNonGbk(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] >= '0' && bytes[i + 1] <= '9') return true;
    i += 2;
  }
  return false;
}

// UTF-8 text to GBK lines with CR LF; false when the text is not UTF-8.
bool Convert(std::string_view text, std::string& out) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // editors' BOM
  if (!gbk::FromUtf8Strict(text)) return false;
  out = textfile::EncodeLines(textfile::SplitLines(text));
  return true;
}

// Converts one file; writes only when the result differs, so that an
// unchanged file keeps its time stamp.
bool ConvertFile(const fs::path& from, const fs::path& to) {
  std::string bytes;
  platform::Result r = textfile::ReadBytes(from, bytes);
  if (!r.ok) {
    std::cerr << r.message << "\n";
    return false;
  }
  std::string out;
  if (IsBinary(from)) {
    out = std::move(bytes);
  } else if (!Convert(bytes, out)) {
    std::cerr << from.string() << ": not UTF-8 text\n";
    return false;
  } else if (HasNonGbk(out)) {
    std::cerr << from.string() << ": warning: holds characters outside GBK\n";
  }
  std::string old;
  if (textfile::ReadBytes(to, old).ok && old == out) return true;
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  r = textfile::WriteBytes(to, out);
  if (!r.ok) std::cerr << r.message << "\n";
  return r.ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sysdata_convert SOURCE_FOLDER TARGET_FOLDER\n";
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path target = argv[2];
  std::error_code ec;
  if (!fs::is_directory(source, ec)) {
    std::cout << "sysdata_convert: no folder " << source.string() << ", nothing to convert\n";
    return 0;
  }
  fs::create_directories(target, ec);
  bool ok = !ec;
  for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const fs::path relative = it->path().lexically_relative(source);
    if (relative.filename() == ".keep") continue;  // only there to keep an empty folder
    ok = ConvertFile(it->path(), target / relative) && ok;
  }
  if (ec) {
    std::cerr << source.string() << ": " << ec.message() << "\n";
    ok = false;
  }
  return ok ? 0 : 1;
}
