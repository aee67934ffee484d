#pragma once
// The pages of a PDF file Qt's printer wrote: its page objects, not the tree
// that holds them.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gui {

// The whole file, byte for byte.
inline std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline int PdfFilePages(const std::filesystem::path& p) {
  const std::string pdf = FileBytes(p);
  int n = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
  return n;
}

}  // namespace gui
