#include "quota/quota_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

// A folder of this run's own, removed afterwards: another user's or another
// run's folder of the same name may be there and not ours to remove.
struct ScratchDir {
  fs::path path;
  explicit ScratchDir(const char* name)
      : path(fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

TEST(QuotaModule, WritesGbkCrLfAndReadsBack) {
  const ScratchDir scratch("qelmo_quota_module_rw");
  const fs::path& dir = scratch.path;
  const std::vector<quota::ModuleQuota> quotas = {{"10001", "人工挖土方", "100", "m3", "预算"},
                                                  {"40101", "混凝土", "1", "100m3", "概算"}};
  ASSERT_TRUE(quota::WriteQuotaModule(dir / "m.txt", quotas));
  std::string bytes;
  ASSERT_TRUE(textfile::ReadBytes(dir / "m.txt", bytes));
  EXPECT_EQ(bytes,
            textfile::EncodeLines({"10001,人工挖土方,100,m3,预算", "40101,混凝土,1,100m3,概算"}));
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);

  std::vector<quota::ModuleQuota> back;
  ASSERT_TRUE(quota::ReadQuotaModule(dir / "m.txt", back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].name, "混凝土");
  EXPECT_EQ(back[1].library, "概算");
}

TEST(QuotaModule, CommaInAFieldWritesNothing) {
  const ScratchDir scratch("qelmo_quota_module_comma");
  const fs::path& dir = scratch.path;
  ASSERT_TRUE(quota::WriteQuotaModule(dir / "m.txt", {{"1", "old", "1", "m", "预算"}}));
  const platform::Result r = quota::WriteQuotaModule(
      dir / "m.txt", {{"1", "a", "1", "m", "预算"}, {"2", "b，c", "1", "m", "预算"}});
  EXPECT_FALSE(r);
  EXPECT_NE(r.message.find("第2个"), std::string::npos);
  std::vector<quota::ModuleQuota> back;
  ASSERT_TRUE(quota::ReadQuotaModule(dir / "m.txt", back));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].name, "old");
}

TEST(QuotaModule, LinesSplitAtEitherCommaAndBlankLinesAreSkipped) {
  struct Case {
    std::string line;
    bool parsed;
    quota::ModuleQuota want;
  };
  const std::vector<Case> cases = {
      {"10001，人工挖土方，100，m3，预算", true, {"10001", "人工挖土方", "100", "m3", "预算"}},
      {"10001,名称,1,m,补充,extra", true, {"10001", "名称", "1", "m", "补充"}},
      {"10001,名称", true, {"10001", "名称", "", "", ""}},
      {"   ", false, {}},
  };
  for (const Case& c : cases) {
    quota::ModuleQuota q;
    ASSERT_EQ(quota::ParseModuleLine(c.line, q), c.parsed) << c.line;
    if (!c.parsed) continue;
    EXPECT_EQ(q.number, c.want.number) << c.line;
    EXPECT_EQ(q.name, c.want.name) << c.line;
    EXPECT_EQ(q.quantity, c.want.quantity) << c.line;
    EXPECT_EQ(q.unit, c.want.unit) << c.line;
    EXPECT_EQ(q.library, c.want.library) << c.line;
  }
}

TEST(QuotaModule, ListsTextFilesSorted) {
  const ScratchDir scratch("qelmo_quota_module_list");
  const fs::path& dir = scratch.path;
  for (const char* n : {"b.txt", "a.TXT", "c.dat"}) std::ofstream(dir / n) << "x";
  EXPECT_EQ(quota::ListQuotaModules(dir), (std::vector<std::string>{"a.TXT", "b.txt"}));
  EXPECT_TRUE(quota::ListQuotaModules(dir / "missing").empty());
}

}  // namespace
