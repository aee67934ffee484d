#include "platform/zip_copy.h"

#include <unzip.h>
#include <zip.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct UnzipCloser {
  void operator()(void* f) const { unzClose(f); }
};
struct ZipCloser {
  void operator()(void* f) const { zipClose(f, nullptr); }
};

zip_fileinfo FileInfoOf(const unz_file_info64& in) {
  zip_fileinfo out{};
  out.tmz_date.tm_sec = in.tmu_date.tm_sec;
  out.tmz_date.tm_min = in.tmu_date.tm_min;
  out.tmz_date.tm_hour = in.tmu_date.tm_hour;
  out.tmz_date.tm_mday = in.tmu_date.tm_mday;
  out.tmz_date.tm_mon = in.tmu_date.tm_mon;
  out.tmz_date.tm_year = in.tmu_date.tm_year;
  out.dosDate = in.dosDate;
  out.internal_fa = in.internal_fa;
  out.external_fa = in.external_fa;
  return out;
}

// The open entry's bytes as they are read: inflated, or raw when opened raw.
bool ReadOpenEntry(unzFile in, std::vector<char>& buffer,
                   const std::function<bool(const char*, unsigned)>& sink) {
  for (;;) {
    const int n = unzReadCurrentFile(in, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n < 0) return false;
    if (n == 0) return true;
    if (!sink(buffer.data(), static_cast<unsigned>(n))) return false;
  }
}

}  // namespace

bool CopyZipEditingEntry(const std::string& from, const std::string& to, const std::string& entry,
                         const std::function<void(std::string&)>& edit) {
  std::unique_ptr<void, UnzipCloser> in(unzOpen64(from.c_str()));
  if (!in) return false;
  std::unique_ptr<void, ZipCloser> out(zipOpen64(to.c_str(), APPEND_STATUS_CREATE));
  if (!out) return false;
  std::vector<char> buffer(1 << 16);
  std::vector<char> name(1024);
  for (int at = unzGoToFirstFile(in.get()); at != UNZ_END_OF_LIST_OF_FILE;
       at = unzGoToNextFile(in.get())) {
    if (at != UNZ_OK) return false;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(in.get(), &info, name.data(), static_cast<uLong>(name.size()),
                                nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename >= name.size())
      return false;
    const zip_fileinfo fileInfo = FileInfoOf(info);
    const int zip64 = info.uncompressed_size >= 0xffffffffu ? 1 : 0;
    auto write = [&](const char* data, unsigned size) {
      return zipWriteInFileInZip(out.get(), data, size) == ZIP_OK;
    };
    if (entry == name.data()) {
      if (unzOpenCurrentFile(in.get()) != UNZ_OK) return false;
      std::string text;
      const bool read = ReadOpenEntry(in.get(), buffer, [&](const char* data, unsigned size) {
        text.append(data, size);
        return true;
      });
      if (unzCloseCurrentFile(in.get()) != UNZ_OK || !read) return false;
      edit(text);
      if (zipOpenNewFileInZip2_64(out.get(), name.data(), &fileInfo, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, zip64) != ZIP_OK ||
          !write(text.data(), static_cast<unsigned>(text.size())) ||
          zipCloseFileInZip(out.get()) != ZIP_OK)
        return false;
      continue;
    }
    // Every other entry goes over compressed, as it was.
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(in.get(), &method, &level, 1) != UNZ_OK) return false;
    const bool opened =
        zipOpenNewFileInZip2_64(out.get(), name.data(), &fileInfo, nullptr, 0, nullptr, 0, nullptr,
                                method, level, 1, zip64) == ZIP_OK;
    const bool copied = opened && ReadOpenEntry(in.get(), buffer, write);
    if (unzCloseCurrentFile(in.get()) != UNZ_OK || !copied ||
        zipCloseFileInZipRaw64(out.get(), info.uncompressed_size, info.crc) != ZIP_OK)
      return false;
  }
  return zipClose(out.release(), nullptr) == ZIP_OK;
}

}  // namespace platform
