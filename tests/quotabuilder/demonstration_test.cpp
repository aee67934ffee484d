// The enterprise library shipped with the program is what dorvek's writer
// makes of the demonstration rows below, byte for byte, and opens and saves
// unchanged.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dorvek_fixture.h"

namespace {

using ui::MsgAnswer;

const char* const kFiles[] = {"sysdata\\qydesj\\qydeglj.dpp", "sysdata\\qydesj\\qydemc.dpp",
                              "sysdata\\qydesj\\qydesm.dpp", "sysdata\\qydesj\\qydesj.dpp",
                              "sysdata\\qydesj\\qydezh.dpp"};

class DemonstrationLibrary : public DorvekFixture {
 protected:
  void UseShippedCatalogue() {
    std::filesystem::copy_file(platform::JoinRelative(QELMO_BUILT_HOME, "sysdata\\dhsjz\\dhmc.dpp"),
                               PathOf("sysdata\\dhsjz\\dhmc.dpp"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void SaveAll(frmdorvek& w) {
    for (int page = 0; page < 3; ++page) {
      w.SSTab1.SetTab(page);
      host_.QueueAnswer(MsgAnswer::Yes);
      if (page == 1) host_.QueueAnswer(MsgAnswer::Yes);
      w.subbcwj();
    }
    EXPECT_TRUE(host_.ScriptUsedUp());
  }
  std::string Shipped(const char* relative) {
    std::string bytes;
    EXPECT_TRUE(textfile::ReadBytes(platform::JoinRelative(QELMO_BUILT_HOME, relative), bytes));
    return bytes;
  }
};

TEST_F(DemonstrationLibrary, IsTheWritersOutput) {
  UseShippedCatalogue();
  frmdorvek& w = Start();
  OpenAll(w);
  ui::Grid& r = w.VSFlexGrid1.grid;
  SetRow(r, 1, {"8", "企业技术工", "工日", "32", "企业"});
  SetRow(r, 2, {"14", "自采片石", "m3", "38", "企业"});
  SetRow(r, 3, {"18", "路缘石 企业自制 C25", "m", "15.5", "企业"});
  SetRow(r, 4, {"1901", "企业挖掘机 液压 1m3", "台班", "980", "企业", "260,6,2,278,68"});
  ui::Grid& q = w.VSFlexGrid2.grid;
  const std::vector<std::vector<std::string>> quotas = {
      {"一", "土方工程", "", "", "",
       "本章为企业自编土方定额，适用于土地整理项目的场地平整和沟渠开挖。"},
      {"(一)", "人工挖土方", "", "", "", "工作内容：挖土、装土、抛土于槽边1m以外，修整底边。"},
      {"10001", "人工挖土方 Ⅰ～Ⅱ类土", "100", "m3", "1,0.6,2,14.8,-1"},
      {"10002", "人工挖土方 Ⅲ类土", "100", "m3", "1,1,2,23.5,-1"},
      {"10003", "人工挖土方 Ⅳ类土", "100", "m3", "1,1.6,2,36.4,-1"},
      {"10004", "人工挖沟槽 深1m以内", "100", "m3", "1,1.2,2,28.6,3,0.5,-1"},
      {"(二)", "机械挖土方", "", "", "", "工作内容：挖土、装车或堆放，清理机下余土。"},
      {"10011", "挖掘机挖土 1m3 Ⅰ～Ⅱ类土", "1000", "m3", "2,6.5,1002,1.6,-1"},
      {"10012", "挖掘机挖土 1m3 Ⅲ类土", "1000", "m3", "2,7.2,1002,1.85,-1"},
      {"10013", "挖掘机挖沟槽 Ⅲ类土", "1000", "m3", "2,9.8,1002,2.1,-1"},
      {"10014", "自采片石铺筑垫层", "100", "m3", "2,18.4,11,116,-1"},
  };
  for (size_t i = 0; i < quotas.size(); ++i) SetRow(q, static_cast<int>(i) + 1, quotas[i]);
  SetRow(w.VSFlexGrid3.grid, 1, {"10001", "", "10004"});
  SetRow(w.VSFlexGrid3.grid, 2, {"10011", "", "10012", "10014"});
  SaveAll(w);
  for (const char* file : kFiles) EXPECT_EQ(Bytes(file), Shipped(file)) << file;
}

TEST_F(DemonstrationLibrary, OpensAndSavesUnchanged) {
  UseShippedCatalogue();
  for (const char* file : kFiles)
    std::filesystem::copy_file(platform::JoinRelative(QELMO_BUILT_HOME, file), PathOf(file),
                               std::filesystem::copy_options::overwrite_existing);
  frmdorvek& w = Start();
  EXPECT_TRUE(host_.Messages().empty());
  for (int page = 0; page < 3; ++page) {
    w.SSTab1.SetTab(page);
    w.subdkwj();
  }
  EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(1901, 6), "260,6,2,278,68");
  SaveAll(w);
  for (const char* file : kFiles) EXPECT_EQ(Bytes(file), Shipped(file)) << file;
}

}  // namespace
