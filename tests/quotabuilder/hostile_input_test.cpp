// Hostile inputs in every field of dorvek's pages and row dialogs: a figure
// that does not read whole as a number is refused where it is typed, a
// separator where it would split a line; whatever else is typed, the page
// saves, the library opens again and saves the same bytes, and a refused
// input changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../platform/hostile_inputs.h"
#include "dorvek_fixture.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdezhc.h"
#include "quotabuilder/frmgljsj.h"

namespace {

const char* const kFiles[] = {"sysdata\\qydesj\\qydeglj.dpp", "sysdata\\qydesj\\qydemc.dpp",
                              "sysdata\\qydesj\\qydesm.dpp", "sysdata\\qydesj\\qydesj.dpp",
                              "sysdata\\qydesj\\qydezh.dpp"};

using Typed = std::optional<std::string>;

class HostileDorvekInput : public DorvekFixture {
 protected:
  void SetUp() override {
    DorvekFixture::SetUp();
    host_.AnswerUnqueuedWithFirstButton(true);
    Write(kFiles[0], {"12,企业材料,kg,.5,-1", "1001,企业挖掘机,台班,900,-1┊120,6,2,41,60"});
    Write(kFiles[1], {"一,土方工程", "10001,人工挖土方,100,m3", "10002,机械挖土,1000,m3"});
    Write(kFiles[2], {"一  本章包括土方开挖。"});
    Write(kFiles[3], {"10001,1,20.5,12,.5,-1", "10002,1,3,1001,1.5,-1"});
    Write(kFiles[4], {"10001,10002"});
  }

  struct Field {
    std::string name;
    bool number;
    int page;
    // Types into the opened window (nothing when not given) before its page is saved.
    std::function<void(frmdorvek&, const Typed&)> enter;
  };

  std::vector<std::string> Library() const {
    std::vector<std::string> bytes;
    for (const char* f : kFiles) bytes.push_back(Bytes(f));
    return bytes;
  }
  void Restore(const std::vector<std::string>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
      ASSERT_TRUE(textfile::WriteBytes(PathOf(kFiles[i]), bytes[i]));
  }
  // A fresh window, every page opened; its page saved after `enter`.
  void SavePage(const Field& f, const Typed& typed) {
    frmdorvek& w = Start();
    OpenAll(w);
    f.enter(w, typed);
    w.SSTab1.SetTab(f.page);
    w.subbcwj();
  }
  bool Refused() const {
    for (const auto& m : host_.Messages())
      if (m.prompt.find("超出了允许的范围") != std::string::npos ||
          m.prompt.find("不是数值") != std::string::npos ||
          m.prompt == quotabuilder::kSeparatorMessage)
        return true;
    return false;
  }

  void Probe(const std::vector<Field>& fields) {
    const std::vector<std::string> base = Library();
    for (const Field& f : fields) {
      Restore(base);
      SavePage(f, std::nullopt);
      const std::vector<std::string> control = Library();
      for (const std::string& input : HostileInputs()) {
        SCOPED_TRACE(f.name + " ← " + ShownInput(input));
        Restore(base);
        host_.ClearRecords();
        SavePage(f, input);
        const bool refused = Refused();
        // A number field takes a figure that reads whole, and nothing else.
        if (f.number && !ui::NumberHeld(input)) {
          ASSERT_TRUE(refused);
          EXPECT_TRUE(host_.Prompts().front().starts_with(f.name)) << host_.Prompts().front();
        }
        const std::vector<std::string> once = Library();
        // The library opens again and the page saves the same bytes.
        host_.ClearRecords();
        frmdorvek& w = Start();
        EXPECT_TRUE(host_.Messages().empty()) << host_.Prompts().front();
        OpenAll(w);
        EXPECT_TRUE(host_.Messages().empty()) << host_.Prompts().front();
        w.SSTab1.SetTab(f.page);
        w.subbcwj();
        EXPECT_EQ(Library(), once);
        if (refused) {
          EXPECT_TRUE(once == control || once == base);
        }
      }
    }
  }

  static void EditCell(ui::Grid& g, int r, int c, const std::string& text) {
    g.SetRowCol(r, c);
    ASSERT_TRUE(g.BeginEdit()) << r << "," << c;
    g.SetEditText(text);
    if (!g.EndEdit(true)) g.EndEdit(false);
  }
  static Field PageCell(const std::string& name, bool number, int page, int row, int col) {
    return {name, number, page, [=](frmdorvek& w, const Typed& t) {
              if (t) EditCell(w.Grid(page), row, col, *t);
            }};
  }
  template <class Dialog>
  Field InDialog(const std::string& name, bool number, int page, int row,
                 std::function<void(Dialog&, const std::string&)> type) {
    return {name, number, page, [=, this](frmdorvek& w, const Typed& t) {
              host_.OnModal(Dialog(w).Name(), [&](ui::Form& f) {
                auto& d = static_cast<Dialog&>(f);
                if (t) type(d, *t);
                d.Command1_Click();
                if (d.IsLoaded()) d.Command2_Click();
              });
              w.SSTab1.SetTab(page);
              w.Grid(page).SetRowCol(row, 1);
              w.m.CurrentRow = static_cast<int16_t>(row);
              if (page == 0) w.OpenResourceEditor();
              if (page == 1) w.OpenQuotaEditor();
              if (page == 2) w.OpenCombinationDialog();
            }};
  }
};

TEST_F(HostileDorvekInput, EveryFieldOfThePagesAndTheirDialogs) {
  Probe({
      PageCell("参考价", true, 0, 12, 4),
      PageCell("工料机名称", false, 0, 12, 2),
      PageCell("单位", false, 0, 12, 3),
      PageCell("代号", true, 1, 2, 1),
      PageCell("定额名称", false, 1, 2, 2),
      PageCell("定额数量", true, 1, 2, 3),
      PageCell("定额单位", false, 1, 2, 4),
      PageCell("定额说明", false, 1, 1, 6),
      PageCell("定额组合1", true, 2, 1, 3),
      InDialog<frmgljsj>("工料机限价", true, 0, 12,
                         [](frmgljsj& d, const std::string& t) { d.Text4.SetText(t); }),
      InDialog<frmgljsj>(
          "台班数据", true, 0, 1001,
          [](frmgljsj& d, const std::string& t) { EditCell(d.VSFlexGrid1.grid, 2, 3, t); }),
      InDialog<frmdexg>("定额数量", true, 1, 2,
                        [](frmdexg& d, const std::string& t) { d.Text4.SetText(t); }),
      InDialog<frmdexg>(
          "定额调整", true, 1, 2,
          [](frmdexg& d, const std::string& t) { EditCell(d.VSFlexGrid1.grid, 1, 4, t); }),
      InDialog<frmdezhc>("组合定额1", true, 2, 1,
                         [](frmdezhc& d, const std::string& t) { d.Combo2.SetText(t); }),
  });
}

}  // namespace
