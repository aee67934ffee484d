#pragma once
// Line files: the program's text files are GBK lines; inside the program a
// line is UTF-8 without its line end. Lines end at CR LF, LF or a lone CR; a
// last line without an end is still a line; an empty file has no lines.
// Writers put CR LF after every line.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace textfile {

using platform::Result;

// "文件：<path>  不存在，请重新安装本软件。"
std::string MissingFileMessage(std::string_view path);
// "写入文件：<path>  时出错，" and the cause of the system's error number
// `error` where trying again cannot help (a full disk, a folder that cannot
// be written or is not there), else "请检查磁盘空间和写入权限。".
std::string WriteErrorMessage(std::string_view path, int error = 0);

// Splits text at CR LF, LF or a lone CR. Works on UTF-8 and on GBK bytes
// alike: neither uses CR or LF inside a character.
std::vector<std::string> SplitLines(std::string_view text);
// The same as views into `text`, which must outlive them.
std::vector<std::string_view> SplitLineViews(std::string_view text);

// GBK bytes to UTF-8 lines.
std::vector<std::string> DecodeLines(std::string_view gbkBytes);
// UTF-8 lines to GBK bytes, CR LF after every line.
std::string EncodeLines(const std::vector<std::string>& lines);

// Reads the whole stream or file. A missing file fails with
// MissingFileMessage(path).
Result ReadStream(std::istream& in, std::vector<std::string>& lines);
Result ReadFile(const std::filesystem::path& path, std::vector<std::string>& lines);

// Reads the file's bytes as they are (no conversion).
Result ReadBytes(const std::filesystem::path& path, std::string& bytes);

// Writes the lines as GBK with CR LF.
Result WriteStream(std::ostream& out, const std::vector<std::string>& lines);
// Replaces the file atomically: either the new content is complete under
// `path`, or the old file is left exactly as it was.
Result WriteFile(const std::filesystem::path& path, const std::vector<std::string>& lines);
// The same for bytes written as they are (no conversion).
Result WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// Replaces `to` atomically with a copy of `from`, copied by the kernel
// (shared blocks where the file system has them) rather than through memory.
Result CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads a file line by line, so that a reader looking for one entry of a
// large file can stop early without reading the rest.
class LineReader {
 public:
  LineReader() = default;
  // Borrows the stream; it must outlive the reader.
  explicit LineReader(std::istream& in) : in_(&in) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file; fails with MissingFileMessage(path) when it is missing.
  Result Open(const std::filesystem::path& path);

  // Next UTF-8 line; false at the end of the file or after a read error.
  bool Next(std::string& line);
  // 1-based number of the line last returned by Next.
  long LineNumber() const { return lineNumber_; }
  // Failed when a read error ended the lines early.
  const Result& Status() const { return status_; }

 private:
  bool Fill();

  std::ifstream file_;
  std::istream* in_ = nullptr;
  std::string path_;
  std::string pending_;  // raw bytes not yet decoded
  std::vector<std::string> lines_;
  std::size_t nextLine_ = 0;
  long lineNumber_ = 0;
  bool eof_ = false;
  Result status_;
};

namespace detail {
// The steps of an atomic replace, for tests that make one of them fail.
enum class WriteStep { CreateTemp, Write, Sync, Close, Rename };
using WriteFault = std::function<bool(WriteStep)>;  // true: fail this step
Result WriteBytesAtomic(const std::filesystem::path& path, std::string_view bytes,
                        const WriteFault& fault);
}  // namespace detail

}  // namespace textfile
