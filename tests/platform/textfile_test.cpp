#include "platform/textfile.h"

#include "platform/gbk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_set.h"
#include "platform/temp_files.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "textfile-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void PutBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

Lines ReadWithLineReader(const fs::path& path) {
  textfile::LineReader reader;
  EXPECT_TRUE(reader.Open(path).ok);
  Lines lines;
  std::string line;
  while (reader.Next(line)) {
    lines.push_back(line);
    EXPECT_EQ(reader.LineNumber(), static_cast<long>(lines.size()));
  }
  EXPECT_TRUE(reader.Status().ok);
  return lines;
}

// Short enough to read when a case with a 64 KiB line fails.
std::string Summary(const Lines& lines) {
  std::string text = std::to_string(lines.size()) + " lines:";
  for (const auto& line : lines) {
    text += " [";
    text += line.substr(0, 12) + (line.size() > 12 ? "...]" : "]");
    text += '(' + std::to_string(line.size()) + ')';
  }
  return text;
}

struct SplitCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

// GBK bytes of "中" and "文".
const std::string kZhong = "\xD6\xD0";
const std::string kWen = "\xCE\xC4";

std::vector<SplitCase> SplitCases() {
  const std::string longLine(64 * 1024 - 1, 'a');
  std::string longChinese;
  for (int i = 0; i < 40000; ++i) longChinese += kZhong;
  std::string longChineseUtf8;
  for (int i = 0; i < 40000; ++i) longChineseUtf8 += "中";
  return {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"lone cr", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"no end on last line", "a\r\nb", {"a", "b"}},
      {"empty lines kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
      {"empty file", "", {}},
      {"one empty line", "\r\n", {""}},
      {"lf then cr is two ends", "a\n\rb", {"a", "", "b"}},
      {"cr cr lf", "\r\r\n", {"", ""}},
      {"gbk text", kZhong + kWen + "\r\n" + kWen, {"中文", "文"}},
      // The CR of a CR LF is the last byte of a read chunk.
      {"crlf across chunks", longLine + "\r\nb", {longLine, "b"}},
      {"line longer than a chunk", longChinese + "\r\nx\r\n", {longChineseUtf8, "x"}},
  };
}

TEST(TextFileRead, EveryReaderSplitsLinesAlike) {
  TempFolder tmp;
  for (const SplitCase& c : SplitCases()) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.bytes);
    Lines fromStream;
    ASSERT_TRUE(textfile::ReadStream(in, fromStream).ok);
    EXPECT_TRUE(fromStream == c.lines) << Summary(fromStream);

    const fs::path file = tmp.path() / "lines.dpp";
    PutBytes(file, c.bytes);
    Lines fromFile{"stale"};
    ASSERT_TRUE(textfile::ReadFile(file, fromFile).ok);
    EXPECT_TRUE(fromFile == c.lines) << Summary(fromFile);
    const Lines fromReader = ReadWithLineReader(file);
    EXPECT_TRUE(fromReader == c.lines) << Summary(fromReader);
    const std::string text = gbk::ToUtf8(c.bytes);
    const std::vector<std::string_view> views = textfile::SplitLineViews(text);
    EXPECT_TRUE(Lines(views.begin(), views.end()) == c.lines) << "as views";
  }
}

TEST(TextFileRead, MissingFileFailsWithTheInstallMessage) {
  TempFolder tmp;
  const fs::path file = tmp.path() / "dhsjz" / "dhmc.dpp";
  const std::string expected = "文件：" + file.string() + "  不存在，请重新安装本软件。";
  EXPECT_EQ(textfile::MissingFileMessage(file.string()), expected);

  Lines lines{"stale"};
  platform::Result r = textfile::ReadFile(file, lines);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, expected);
  EXPECT_EQ(r.path, file.string());
  EXPECT_TRUE(lines.empty());

  textfile::LineReader reader;
  r = reader.Open(file);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, expected);
  std::string line;
  EXPECT_FALSE(reader.Next(line));
}

TEST(TextFileRead, FolderInsteadOfFileIsAReadFailure) {
  TempFolder tmp;
  Lines lines;
  platform::Result r = textfile::ReadFile(tmp.path(), lines);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find(tmp.path().string()), std::string::npos);
  EXPECT_EQ(r.message.find("不存在"), std::string::npos);
  textfile::LineReader reader;
  EXPECT_FALSE(reader.Open(tmp.path()).ok);
}

TEST(TextFileRead, ReaderCanStopEarly) {
  TempFolder tmp;
  const fs::path file = tmp.path() / "big.dpp";
  Lines lines;
  for (int i = 1; i <= 50000; ++i) lines.push_back(std::to_string(i) + ",土方");
  ASSERT_TRUE(textfile::WriteFile(file, lines).ok);

  textfile::LineReader reader;
  ASSERT_TRUE(reader.Open(file).ok);
  std::string line;
  while (reader.Next(line) && line != "1234,土方") {
  }
  EXPECT_EQ(line, "1234,土方");
  EXPECT_EQ(reader.LineNumber(), 1234);
}

TEST(TextFileWrite, WritesGbkWithCrLfAfterEveryLine) {
  // "，" A3AC, "┊" A9AE, and 亅 (81 7C) whose second byte is the code of "|".
  const Lines lines = {"中文，测试", "", "215┊水泥┊t|330.5", "亅|x"};
  const std::string expected =
      "\xD6\xD0\xCE\xC4\xA3\xAC\xB2\xE2\xCA\xD4\r\n"
      "\r\n"
      "215\xA9\xAE\xCB\xAE\xC4\xE0\xA9\xAEt|330.5\r\n"
      "\x81\x7C|x\r\n";
  EXPECT_EQ(textfile::EncodeLines(lines), expected);

  std::ostringstream out;
  ASSERT_TRUE(textfile::WriteStream(out, lines).ok);
  EXPECT_EQ(out.str(), expected);

  TempFolder tmp;
  const fs::path file = tmp.path() / "工料机.dpp";
  ASSERT_TRUE(textfile::WriteFile(file, lines).ok);
  EXPECT_EQ(ReadBytes(file), expected);

  Lines back;
  ASSERT_TRUE(textfile::ReadFile(file, back).ok);
  EXPECT_EQ(back, lines);
  // The trail byte 0x7C must not read as a separator.
  EXPECT_EQ(back[3].find('|'), back[3].rfind('|'));
}

TEST(TextFileWrite, NoLinesWritesAnEmptyFile) {
  TempFolder tmp;
  const fs::path file = tmp.path() / "empty.dpp";
  PutBytes(file, "old\r\n");
  ASSERT_TRUE(textfile::WriteFile(file, {}).ok);
  EXPECT_EQ(ReadBytes(file), "");
}

TEST(TextFileWrite, ReplaceKeepsPermissionsAndLinks) {
  TempFolder tmp;
  const fs::path real = tmp.path() / "real.dpp";
  const fs::path link = tmp.path() / "link.dpp";
  PutBytes(real, "old\r\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, link);

  ASSERT_TRUE(textfile::WriteFile(link, {"new"}).ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new\r\n");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// What `write` does while the system refuses a file past 4096 bytes, as a
// full disk would part way through.
template <class Write>
platform::Result UnderSizeLimit(Write write) {
  rlimit old{};
  if (::getrlimit(RLIMIT_FSIZE, &old) != 0) {
    ADD_FAILURE() << "getrlimit";
    return platform::Result::Fail("getrlimit");
  }
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
    ::signal(SIGXFSZ, oldHandler);
    ADD_FAILURE() << "setrlimit";
    return platform::Result::Fail("setrlimit");
  }
  platform::Result r = write();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  return r;
}

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override { PutBytes(target_, kOld); }

  void ExpectOldFileKept(const platform::Result& r) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.path, target_.string());
    EXPECT_NE(r.message.find(target_.string()), std::string::npos) << r.message;
    EXPECT_EQ(ReadBytes(target_), kOld);
    EXPECT_EQ(FolderEntries(tmp_.path()), std::vector<std::string>{"项目.qel"});
  }

  const std::string kOld = "[1000 文件头]|\r\n旧内容\r\n";
  TempFolder tmp_;
  fs::path target_ = tmp_.path() / "项目.qel";
};

TEST_F(AtomicWrite, FailureAtAnyStepLeavesTheOldFile) {
  using textfile::detail::WriteStep;
  const std::string content(100000, 'n');
  for (WriteStep failing : {WriteStep::CreateTemp, WriteStep::Write, WriteStep::Sync,
                            WriteStep::Close, WriteStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    auto fault = [failing](WriteStep step) { return step == failing; };
    ExpectOldFileKept(textfile::detail::WriteBytesAtomic(target_, content, fault));
  }
}

TEST_F(AtomicWrite, DiskFullHalfWayLeavesTheOldFile) {
  // A file size limit makes the system refuse the write part way through,
  // as a full disk would.
  const platform::Result r =
      UnderSizeLimit([&] { return textfile::WriteFile(target_, Lines(10000, "新内容新内容")); });
  ExpectOldFileKept(r);
}

TEST_F(AtomicWrite, MissingFolderFailsNamingThePath) {
  const fs::path file = tmp_.path() / "无此文件夹" / "a.dpp";
  platform::Result r = textfile::WriteFile(file, {"x"});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.path, file.string());
  EXPECT_NE(r.message.find(file.string()), std::string::npos);
  EXPECT_EQ(ReadBytes(target_), kOld);
}

// A write that trying again cannot mend says why: a full disk, a folder
// that cannot be written or is not there. Other failures keep the general
// advice. The old file stays in every case.
TEST_F(AtomicWrite, AFailureSaysItsCause) {
  using textfile::detail::WriteStep;
  const std::string folder = tmp_.path().string();
  const std::string head = "写入文件：" + target_.string() + "  时出错，";
  const struct {
    WriteStep step;
    int error;
    std::string message;
  } cases[] = {
      {WriteStep::Write, ENOSPC, head + "磁盘已满。请腾出磁盘空间，或保存到其他磁盘。"},
      {WriteStep::Close, EDQUOT, head + "磁盘已满。请腾出磁盘空间，或保存到其他磁盘。"},
      {WriteStep::CreateTemp, EACCES,
       head + "文件夹：" + folder + "  不能写入。请保存到其他文件夹。"},
      {WriteStep::CreateTemp, EROFS,
       head + "文件夹：" + folder + "  不能写入。请保存到其他文件夹。"},
      {WriteStep::Rename, EPERM, head + "文件夹：" + folder + "  不能写入。请保存到其他文件夹。"},
      {WriteStep::Sync, EIO, head + "请检查磁盘空间和写入权限。"},
      {WriteStep::Write, 0, head + "请检查磁盘空间和写入权限。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    auto fault = [&c](WriteStep step) {
      if (step != c.step) return false;
      errno = c.error;
      return true;
    };
    const platform::Result r = textfile::detail::WriteBytesAtomic(target_, "新", fault);
    EXPECT_EQ(r.message, c.message);
    ExpectOldFileKept(r);
  }
  // Really missing: the folder is named.
  const fs::path missing = tmp_.path() / "无此文件夹";
  const platform::Result r = textfile::WriteFile(missing / "a.dpp", {"x"});
  EXPECT_EQ(r.message, "写入文件：" + (missing / "a.dpp").string() + "  时出错，文件夹：" +
                           missing.string() + "  不存在。请保存到其他文件夹。");
}

TEST_F(AtomicWrite, SuccessReplacesTheWholeFile) {
  ASSERT_TRUE(textfile::WriteFile(target_, {"短"}).ok);
  EXPECT_EQ(ReadBytes(target_), "\xB6\xCC\r\n");
  EXPECT_EQ(FolderEntries(tmp_.path()), std::vector<std::string>{"项目.qel"});
}

// A copy made by the kernel replaces the target with exactly the source's
// bytes, whatever their size against the copy's chunks, or leaves the old
// target whole.
TEST_F(AtomicWrite, ACopyReplacesTheWholeFileOrLeavesIt) {
  const fs::path source = tmp_.path() / "源.qel";
  auto entries = [&] {
    std::vector<std::string> names = FolderEntries(tmp_.path());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> both = [] {
    std::vector<std::string> names = {"源.qel", "项目.qel"};
    std::sort(names.begin(), names.end());
    return names;
  }();
  std::string large(200 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 % 251);
  for (const std::string& bytes : {std::string(), std::string("\xB6\xCC\r\n"), large}) {
    SCOPED_TRACE(bytes.size());
    PutBytes(source, bytes);
    ASSERT_TRUE(textfile::CopyBytes(source, target_).ok);
    EXPECT_EQ(ReadBytes(target_), bytes);
    EXPECT_EQ(ReadBytes(source), bytes);
    EXPECT_EQ(entries(), both);
  }

  PutBytes(target_, kOld);
  fs::remove(source);
  platform::Result r = textfile::CopyBytes(source, target_);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.path, source.string());
  EXPECT_EQ(ReadBytes(target_), kOld);

  // Refused part way through, as a full disk would.
  PutBytes(source, large);
  r = UnderSizeLimit([&] { return textfile::CopyBytes(source, target_); });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.path, target_.string());
  EXPECT_EQ(ReadBytes(target_), kOld);
  EXPECT_EQ(entries(), both);
}

// ---- Temporary files left by interrupted saves ----

// The id of a process that has ended: a child that exits at once, reaped.
long EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(TempFiles, NamesAreReadBackExactly) {
  const struct {
    std::string name;
    std::optional<long> owner;
  } cases[] = {
      {textfile::TempFileName(4242, 0), 4242},
      {".qelmo-17-4294967295.tmp", 17},
      {".qelmo-17-4294967296.tmp", std::nullopt},
      {".qelmo-0-1.tmp", std::nullopt},
      {".qelmo--1.tmp", std::nullopt},
      {".qelmo-17-.tmp", std::nullopt},
      {".qelmo-17-1x.tmp", std::nullopt},
      {".qelmo-+17-1.tmp", std::nullopt},
      {".qelmo-17-1.tmp.bak", std::nullopt},
      {"qelmo-17-1.tmp", std::nullopt},
      {".qelmo-99999999999999999999-1.tmp", std::nullopt},
      {"项目.qel", std::nullopt},
      {textfile::ScratchWorkbookName(4242, 3), 4242},
      {"qelmo-xlsx-17-3.xls", std::nullopt},
      {"qelmo-xlsx-17.xlsx", std::nullopt},
      {textfile::ScratchFolderName(4242, 5), 4242},
      {"qelmo-scratch-17", std::nullopt},
      {"qelmo-scratch-17-2.tmp", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(textfile::TempFileOwner(c.name), c.owner) << c.name;
  EXPECT_EQ(textfile::TempFileName(4242, 7), ".qelmo-4242-7.tmp");
  EXPECT_EQ(textfile::ScratchWorkbookName(4242, 7), "qelmo-xlsx-4242-7.xlsx");
  EXPECT_EQ(textfile::ScratchFolderName(4242, 7), "qelmo-scratch-4242-7");
}

TEST(TempFiles, ProcessCheck) {
  EXPECT_TRUE(textfile::ProcessRunning(::getpid()));
  EXPECT_TRUE(textfile::ProcessRunning(1));
  EXPECT_FALSE(textfile::ProcessRunning(EndedProcessId()));
  EXPECT_FALSE(textfile::ProcessRunning(0));
  EXPECT_FALSE(textfile::ProcessRunning(-1));
}

// Held open under its mark: a save in progress on another machine that
// shares the folder, whose process id means nothing here.
class HeldFile {
 public:
  explicit HeldFile(const fs::path& path) {
    std::ofstream(path) << "half a project";
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    textfile::MarkInUse(fd_);
  }
  ~HeldFile() { ::close(fd_); }

 private:
  int fd_ = -1;
};

TEST(TempFiles, ASaveRemovesWhatEndedProcessesLeft) {
  TempFolder tmp;
  const fs::path& dir = tmp.path();
  const long ended = EndedProcessId();
  const std::string dead0 = textfile::TempFileName(ended, 0);
  const std::string dead9 = textfile::TempFileName(ended, 9);
  const std::string fresh = textfile::TempFileName(ended, 3);
  const std::string workbook = textfile::ScratchWorkbookName(ended, 4);
  const std::string mine = textfile::TempFileName(::getpid(), 12345);
  const std::string running = textfile::TempFileName(1, 3);
  const std::string held = textfile::TempFileName(ended, 5);
  const std::string folderLike = textfile::TempFileName(ended, 1);
  const std::string linkLike = textfile::TempFileName(ended, 2);
  const std::string unlike = ".qelmo-" + std::to_string(ended) + "-x.tmp";
  for (const std::string& name : {dead0, dead9, mine, running, unlike, fresh, workbook})
    std::ofstream(dir / name) << "half a project";
  const HeldFile inUse(dir / held);
  fs::create_directory(dir / folderLike);
  std::ofstream(dir / "kept.txt") << "not a temporary file";
  fs::create_symlink(dir / "kept.txt", dir / linkLike);
  // All but one were last written an hour ago; an ended process's file goes
  // at once when nobody holds it, however fresh.
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename() != fresh && !entry.is_symlink())
      fs::last_write_time(entry.path(), hourAgo);
  }

  ASSERT_TRUE(textfile::WriteFile(dir / "项目.qel", {"新"}).ok);
  std::vector<std::string> expected{"kept.txt", "项目.qel", mine,     running,
                                    held,       folderLike, linkLike, unlike};
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> left = FolderEntries(dir);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, expected);
  EXPECT_EQ(ReadBytes(dir / "kept.txt"), "not a temporary file");
  // Nothing left to remove the second time; a missing folder is no failure.
  EXPECT_EQ(textfile::RemoveStaleTempFiles(dir), 0u);
  EXPECT_EQ(textfile::RemoveStaleTempFiles(dir / "无此文件夹"), 0u);
}

// The folder a library writes its scratch files to: the process's own by
// its name, another for each, gone with what was left in it.
TEST(TempFiles, AScratchFolderIsTheProcesssOwnAndGoesWithWhatItHolds) {
  TempFolder tmp;
  fs::path made;
  {
    const textfile::ScratchFolder scratch(tmp.path());
    ASSERT_TRUE(scratch.Made());
    made = scratch.Path();
    EXPECT_EQ(made.parent_path(), tmp.path());
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(textfile::TempFileOwner(made.filename().string()), ::getpid());
    std::ofstream(made / "tmp.AbCdEf0123") << "left";
    const textfile::ScratchFolder another(tmp.path());
    ASSERT_TRUE(another.Made());
    EXPECT_NE(another.Path(), made);
    // A cleanup while they are in use leaves them.
    EXPECT_EQ(textfile::RemoveStaleTempFiles(tmp.path()), 0u);
    EXPECT_TRUE(fs::exists(made / "tmp.AbCdEf0123"));
  }
  EXPECT_TRUE(FolderEntries(tmp.path()).empty());
  const textfile::ScratchFolder nowhere(tmp.path() / "无此文件夹");
  EXPECT_FALSE(nowhere.Made());
}

TEST(TempFiles, AStartRemovesWhatKilledRunsLeftInTheProgramsFolders) {
  TempFolder tmp;
  const fs::path program = tmp.path() / "program", settings = tmp.path() / "config",
                 temp = tmp.path() / "tmp";
  const fs::path folders[] = {temp,
                              program,
                              program / "sysdata" / "qydesj",
                              program / "项目文件夹",
                              program / "示例文件夹",
                              settings / "qelmo"};
  const long ended = EndedProcessId();
  for (const fs::path& f : folders) {
    fs::create_directories(f);
    std::ofstream(f / textfile::TempFileName(ended, 1)) << "x";
    std::ofstream(f / textfile::TempFileName(::getpid(), 1)) << "x";
  }
  std::ofstream(temp / textfile::ScratchWorkbookName(ended, 7)) << "PK";
  std::ofstream(temp / textfile::ScratchWorkbookName(::getpid(), 7)) << "PK";
  // A library's scratch folder, with the empty scratch file of a write
  // killed as it was made.
  const fs::path killed = temp / textfile::ScratchFolderName(ended, 2);
  fs::create_directories(killed);
  std::ofstream(killed / "tmp.AbCdEf0123");
  // Deeper than the data folders' own folders is nobody's.
  fs::create_directories(program / "sysdata" / "a" / "b");
  std::ofstream(program / "sysdata" / "a" / "b" / textfile::TempFileName(ended, 1)) << "x";
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  const std::size_t removed = textfile::RemoveLeftoversAtStart(program, settings);
  if (before)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_EQ(removed, std::size(folders) + 2);
  EXPECT_FALSE(fs::exists(killed));
  for (const fs::path& f : folders) {
    EXPECT_FALSE(fs::exists(f / textfile::TempFileName(ended, 1))) << f;
    EXPECT_TRUE(fs::exists(f / textfile::TempFileName(::getpid(), 1))) << f;
  }
  EXPECT_TRUE(fs::exists(temp / textfile::ScratchWorkbookName(::getpid(), 7)));
  EXPECT_TRUE(fs::exists(program / "sysdata" / "a" / "b" / textfile::TempFileName(ended, 1)));
}

// ---- sets of files replaced as one ----

TEST(FileSet, AnInterruptedReplacementIsFinishedOrUndoneByTheNextReader) {
  struct Case {
    const char* what;
    std::string journal;  // empty: none
    bool newFiles;
    Lines a, b;  // what the two files hold afterwards
    bool fileOutsideKept;
  };
  const Case cases[] = {
      {"no journal: nothing to do", "", false, {"旧A"}, {"旧B"}, true},
      {"still preparing: the new files go",
       "prepare\na.dpp\nb.dpp\n",
       true,
       {"旧A"},
       {"旧B"},
       true},
      {"committed: the new files take their names",
       "commit\na.dpp\nb.dpp\n",
       true,
       {"新A"},
       {"新B"},
       true},
      {"committed, one placed already", "commit\na.dpp\nb.dpp\n", false, {"旧A"}, {"旧B"}, true},
      {"a journal naming files elsewhere touches nothing there",
       "commit\n../outside.dpp\n/etc/x\na.dpp\n",
       true,
       {"新A"},
       {"旧B"},
       true},
      {"an unreadable state undoes", "garbage\na.dpp\nb.dpp\n", true, {"旧A"}, {"旧B"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const fs::path set = tmp.path() / "set";
    fs::create_directory(set);
    ASSERT_TRUE(textfile::WriteFile(set / "a.dpp", {"旧A"}).ok);
    ASSERT_TRUE(textfile::WriteFile(set / "b.dpp", {"旧B"}).ok);
    ASSERT_TRUE(textfile::WriteFile(tmp.path() / "outside.dpp", {"外"}).ok);
    ASSERT_TRUE(textfile::WriteFile(tmp.path() / "outside.dpp.new", {"不"}).ok);
    if (c.newFiles) {
      ASSERT_TRUE(textfile::WriteFile(set / "a.dpp.new", {"新A"}).ok);
      ASSERT_TRUE(textfile::WriteFile(set / "b.dpp.new", {"新B"}).ok);
    }
    if (!c.journal.empty()) PutBytes(set / textfile::kFileSetJournal, c.journal);
    textfile::RecoverFileSet(set);
    Lines a, b;
    ASSERT_TRUE(textfile::ReadFile(set / "a.dpp", a).ok);
    ASSERT_TRUE(textfile::ReadFile(set / "b.dpp", b).ok);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    Lines outside;
    ASSERT_TRUE(textfile::ReadFile(tmp.path() / "outside.dpp", outside).ok);
    EXPECT_EQ(outside, Lines{"外"});
    std::vector<std::string> left = FolderEntries(set);
    std::sort(left.begin(), left.end());
    // What the journal names is settled; a new file it does not name stays.
    const bool strayB = c.newFiles && std::string(c.what).starts_with("a journal naming");
    std::vector<std::string> expected{"a.dpp", "b.dpp"};
    if (strayB) expected.push_back("b.dpp.new");
    EXPECT_EQ(left, expected);
  }
}

TEST(FileSet, ReplacesEveryFileOrNoneAndRefusesFilesOfOtherFolders) {
  TempFolder tmp;
  const fs::path set = tmp.path();
  ASSERT_TRUE(textfile::ReplaceFileSet({{set / "a.dpp", {"一"}}, {set / "b.dpp", {"二"}}}).ok);
  Lines a, b;
  ASSERT_TRUE(textfile::ReadFile(set / "a.dpp", a).ok);
  ASSERT_TRUE(textfile::ReadFile(set / "b.dpp", b).ok);
  EXPECT_EQ(a, Lines{"一"});
  EXPECT_EQ(b, Lines{"二"});
  // A failed write of the second file leaves the first as it was.
  const auto failSecond = [&](textfile::SetStep step, const fs::path& p) {
    return step == textfile::SetStep::Write && p.filename() == "b.dpp.new";
  };
  const platform::Result r =
      textfile::ReplaceFileSet({{set / "a.dpp", {"新一"}}, {set / "b.dpp", {"新二"}}}, failSecond);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, textfile::WriteErrorMessage((set / "b.dpp").string()));
  ASSERT_TRUE(textfile::ReadFile(set / "a.dpp", a).ok);
  EXPECT_EQ(a, Lines{"一"});
  std::vector<std::string> left = FolderEntries(set);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.dpp", "b.dpp"}));
  fs::create_directory(set / "sub");
  EXPECT_FALSE(
      textfile::ReplaceFileSet({{set / "a.dpp", {"x"}}, {set / "sub" / "c.dpp", {"y"}}}).ok);
  ASSERT_TRUE(textfile::ReadFile(set / "a.dpp", a).ok);
  EXPECT_EQ(a, Lines{"一"});
}

}  // namespace
