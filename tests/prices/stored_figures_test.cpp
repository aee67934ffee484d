// Figures that no Double holds, carried into a project by a damaged or
// hand-edited file: every window that loads stored price records either
// loads them whole, keeping such a figure as its text for 确定 to name, or
// refuses 确定 and keeps what was stored. Whatever the window does, the
// project saves, and every other record is saved as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../analysis/example_project_fixture.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "prices/frmfsd.h"
#include "prices/frmphbzc.h"
#include "prices/frmrgysdj.h"
#include "prices/frmylccsy.h"
#include "prices/frmysdj.h"
#include "project/calc_screening.h"

namespace {

using Lines = std::vector<std::string>;

class StoredFigures : public ExampleProjectFixture {
 protected:
  void SetUp() override {
    ExampleProjectFixture::SetUp();
    host_.AnswerUnqueuedWithFirstButton(true);
  }
  Lines Saved() {
    EXPECT_TRUE(main().bcdhk()) << (host_.Messages().empty() ? "" : host_.Prompts().back());
    std::string bytes;
    EXPECT_TRUE(textfile::ReadBytes(app().pub.ProjectFilePath, bytes).ok);
    return textfile::DecodeLines(bytes);
  }
  void Reopen(const Lines& lines) {
    ASSERT_TRUE(textfile::WriteFile(app().pub.ProjectFilePath, lines));
    app().pub.ProjectModified = 0;
    ASSERT_TRUE(main().Qddkwj());
  }
  static size_t LineOf(const Lines& lines, const std::string& start) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(start, 0) == 0) return i;
    ADD_FAILURE() << "no line " << start;
    return 0;
  }
  static std::string Replaced(std::string line, const std::string& from, const std::string& to) {
    const size_t at = line.find(from);
    EXPECT_NE(std::string::npos, at) << from << " in " << line;
    if (at != std::string::npos) line.replace(at, from.size(), to);
    return line;
  }

  // Two lines of a resource ("1┊甲类工┊工日┊26.4| 26.4") that differ in
  // their budget price only.
  static bool BudgetPriceOnly(const std::string& a, const std::string& b) {
    const size_t at = a.rfind("| "), bt = b.rfind("| ");
    return at != std::string::npos && at == bt && a.compare(0, at, b, 0, bt) == 0 &&
           a.find('|') == at;
  }

  // Opens a window, confirms it, and closes it when a refusal left it open.
  template <class Form>
  void ConfirmIn(Form& f, void (Form::*confirm)()) {
    host_.Load(f);
    (f.*confirm)();
    if (f.IsLoaded()) host_.Unload(f);
  }
  void InPriceWindow(const std::function<void(frmysdj&)>& steps) {
    frmysdj& w = app().Frmysdj();
    host_.Load(w);
    steps(w);
    if (w.IsLoaded()) host_.Unload(w);
  }
  // The composition window of a mix or machine, as the price window opens it.
  void InComposition(int16_t code) {
    app().pub.CompositionCode = code;
    ConfirmIn(app().Frmphbzc(), &frmphbzc::Command1_Click);
  }
  void InCalculator() {
    InPriceWindow([&](frmysdj& w) {
      host_.OnModal("frmcldjjs", [&](ui::Form& form) {
        auto& f = static_cast<frmcldjjs&>(form);
        f.Command2_Click();
        if (f.IsLoaded()) host_.Unload(f);
      });
      w.Command9.Click();
    });
  }
};

TEST_F(StoredFigures, EveryStoredRecordIsKeptOrNamed) {
  struct Case {
    const char* record;
    const char* line;  // how the record's line begins
    const char* from;  // the figure as the example stores it, with its neighbours
    const char* to;    // the same with the figure in place of "X"
    std::function<void()> confirm;
  };
  const Case cases[] = {
      {"material", "285┊水泥", "┊0.37┊", "┊X┊", [&] { InCalculator(); }},
      {"material's original price", "285┊水泥", "┊0.345┊", "┊X┊", [&] { InCalculator(); }},
      {"quarry", "1,20403,1,石屑", ", .406,", ", X,", [&] { InCalculator(); }},
      {"quarry's resource code", "1,20403,1,石屑", ", 2, .406,", ", X, .406,",
       [&] { InCalculator(); }},
      {"labour", "工料机单价|", ",3.5,20,", ",X,20,",
       [&] { ConfirmIn(app().Frmrgysdj(), &frmrgysdj::Command1_Click); }},
      {"utilities", "其他数据1| .95,.826", ".95,.826,", ".95,X,",
       [&] { ConfirmIn(app().Frmfsd(), &frmfsd::Command1_Click); }},
      {"utilities' machine", "其他数据1| 0,0", "| 0,0", "| X,0",
       [&] { ConfirmIn(app().Frmfsd(), &frmfsd::Command1_Click); }},
      {"road fee", "3002┊", "|3002,4.24,100,", "|3002,4.24,X,",
       // Its rows are the price window's machines.
       [&] {
         InPriceWindow([&](frmysdj&) { ConfirmIn(app().Frmylccsy(), &frmylccsy::Command1_Click); });
       }},
      {"machine", "1002┊", "278,72|", "278,X|",
       [&] { InPriceWindow([](frmysdj& w) { w.Command3_Click(); }); }},
      {"mix", "702,C20", ",0.48,", ",X,",
       [&] { InPriceWindow([](frmysdj& w) { w.Command3_Click(); }); }},
      {"mix in its own window", "702,C20", ",0.48,", ",X,", [&] { InComposition(702); }},
      {"mix's material code", "702,C20", ",350,0.48,", ",X,0.48,", [&] { InComposition(702); }},
      {"machine in its own window", "1002┊", "278,72|", "278,X|", [&] { InComposition(1002); }},
  };
  OpenExample("示例预算.qel");
  const Lines base = Saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // What confirming the window does to the project as shipped.
    Reopen(base);
    c.confirm();
    const Lines control = Saved();
    const size_t at = LineOf(base, c.line);
    for (const std::string figure : {"1e999", "-1e999", "2d555", ""}) {
      SCOPED_TRACE("\"" + figure + "\"");
      Lines damaged = base;
      damaged[at] = Replaced(base[at], c.from, Replaced(c.to, "X", figure));
      Reopen(damaged);
      ASSERT_EQ(damaged[at], Saved()[at]) << "the file itself keeps the record";
      host_.ClearRecords();
      c.confirm();
      bool named = false;
      for (const auto& m : host_.Messages()) {
        const bool refused = m.prompt.find("超出了允许的范围") != std::string::npos ||
                             m.prompt.find("没有全部读入") != std::string::npos;
        named = named || refused;
      }
      const Lines after = Saved();
      ASSERT_EQ(base.size(), after.size());
      // A figure no Double holds is named, or the record is kept whole, or
      // the window works it out again from its other figures. An empty
      // figure reads as 0, and the record is worked out with it.
      const std::string& record = after[at];
      if (!figure.empty()) {
        EXPECT_TRUE(named || record == damaged[at] || record == base[at] || record == control[at])
            << "was: " << damaged[at] << "\nnow: " << record;
        if (named) {
          EXPECT_EQ(record, damaged[at]) << "a refusal stores nothing";
        }
      }
      // Every other record as it was, or as confirming the window makes it;
      // an empty figure reads as 0, and the prices worked out from it follow.
      for (size_t i = 0; i < after.size(); ++i) {
        if (i == at) continue;
        EXPECT_TRUE(after[i] == base[i] || after[i] == control[i] ||
                    (figure.empty() && BudgetPriceOnly(after[i], base[i])))
            << "line " << i + 1 << "\n  was: " << base[i] << "\n  now: " << after[i];
      }
      // Saved again after opening, the same bytes.
      Reopen(after);
      EXPECT_EQ(after, Saved());
    }
  }
}

}  // namespace
