// Projects built through the real windows as a cost engineer builds them
// (built_shapes.h), each at 预算, 概算, 估算 and with the custom fee formula:
// built, calculated and saved in the window, then opened by a fresh program
// without a screen, calculated again, and read over every report by the
// figure check. Each shape must also be what its name says after F5.

#include "built_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../report/every_report.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "main_window_fixture.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/settings.h"

namespace gui {
namespace {

namespace fs = std::filesystem;

// The saved project in a program of its own without a screen: opened as the
// 打开 command opens it, and calculated.
class Reopened {
 public:
  Reopened(const fs::path& programFolder, const fs::path& config, const fs::path& file)
      : app_(std::make_unique<App>(host_)) {
    app_->Libraries().SetFolder(programFolder);
    frmzhuct& f = app_->Frmzhuct();
    f.Settings = platform::SettingsStore(config);
    host_.Load(f);
    app_->pub.AutosaveMinutes = 0;
    host_.QueueOpenFile(file.string());
    f.dak.Click();
    // Resources without a price are costed at nothing, as the person
    // answered in the window.
    host_.AnswerUnqueuedWithFirstButton(true);
    host_.ClearRecords();
    f.gcjs.Click();
    for (const auto& m : host_.Messages())
      if (m.prompt.find("未输入预算单价") == std::string::npos) messages_.push_back(m.prompt);
    host_.AnswerUnqueuedWithFirstButton(false);
    app_->pub.ResourcesScreened = 1;
    host_.ClearRecords();
  }
  ~Reopened() { app_.reset(); }
  App& app() { return *app_; }
  ui::ScriptedHost& host() { return host_; }
  // What opening and F5 said besides the question about missing prices.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  ui::ScriptedHost host_;
  std::unique_ptr<App> app_;
  std::vector<std::string> messages_;
};

class BuiltShapes : public MainWindowFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  // Builds the shape in the window, then checks it in a fresh program.
  void BuildAndCheck(const built::Shape& shape) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    SCOPED_TRACE(shape.name + ": " + shape.what);
    FormView& view = Open("");
    // The auto-save waits: nothing here may depend on its timer.
    main().Timer1.SetEnabled(false);
    built::Person person(host, dialogs, *app, view);
    const fs::path file = root / (shape.name + ".qel");
    built::Build(person, shape, file);
    dialogs.Verify();
    std::string steps;
    for (const std::string& s : person.log) steps += "  " + s + "\n";
    for (const std::string& f : person.faults)
      ADD_FAILURE() << "window: " << f << "\nsteps:\n" << steps;
    ASSERT_TRUE(fs::exists(file)) << "not saved; steps:\n" << steps;
    const auto built = Clock::now();

    Reopened fresh(home, root / "config-fresh", file);
    // QELMO_BUILT_DUMP=1 prints the reopened sheet after F5.
    if (std::getenv("QELMO_BUILT_DUMP")) {
      const ui::Grid& g = fresh.app().MainSheet();
      for (int r = 0; r < g.Rows(); ++r) {
        std::string line = std::to_string(r) + ":";
        for (int c = 0; c < g.Cols(); ++c) line += "|" + g.TextMatrix(r, c);
        std::printf("%s\n", line.c_str());
      }
    }
    for (const std::string& m : fresh.Messages()) ADD_FAILURE() << "reopened and F5: " << m;
    for (const std::string& s : shape.is(fresh.app()))
      ADD_FAILURE() << "not what it says after F5: " << s << "\nsteps:\n" << steps;
    rules::Ledger l;
    rules::CheckEveryReport(fresh.app(), fresh.host(), l);
    std::cout << l.Matrix(shape.name);
    rules::ExpectNoFindings(shape.what + "\nsteps:\n" + steps, l.Findings());
    const auto done = Clock::now();
    const auto ms = [](auto d) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    std::printf("TIME %s built %lld ms, checked %lld ms\n", shape.name.c_str(),
                static_cast<long long>(ms(built - start)),
                static_cast<long long>(ms(done - built)));
  }
};

// 新建 takes up the cell the cursor stands on: text typed there without a
// click goes in, though the project before had a row there that took none.
TEST_F(BuiltShapes, ANewFreeTableTakesWhatIsTypedWhereTheCursorStands) {
  FormView& view = Open("");
  main().Timer1.SetEnabled(false);
  built::Person person(host, dialogs, *app, view);
  person.New(3);
  person.New(88);
  ui::Grid& g = app->MainSheet();
  ASSERT_EQ(g.Row(), 1);
  ASSERT_EQ(g.Col(), MainSheet::ItemNo);
  person.Type("1.");
  person.Key(Qt::Key_Return);
  EXPECT_EQ(g.TextMatrix(1, MainSheet::ItemNo), "1.");
  EXPECT_TRUE(person.faults.empty()) << person.faults.front();
}

TEST_P(BuiltShapes, EveryReportAgreesAfterReopenAndF5) {
  BuildAndCheck(built::Named(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Windows, BuiltShapes, ::testing::ValuesIn(built::Names()),
                         [](const auto& info) { return info.param; });

// Shapes of random building commands, each from its seed. The suite runs a
// few; QELMO_BUILT_SEEDS=FIRST:COUNT (and QELMO_BUILT_STEPS) runs others, as
// scripts/built-shapes does for minutes.
std::vector<uint64_t> Seeds() {
  uint64_t first = 1, count = 4;
  if (const char* e = std::getenv("QELMO_BUILT_SEEDS")) {
    const std::string text = e;
    const size_t colon = text.find(':');
    first = std::strtoull(text.c_str(), nullptr, 10);
    count = colon == std::string::npos ? 1 : std::strtoull(text.c_str() + colon + 1, nullptr, 10);
  }
  std::vector<uint64_t> seeds;
  for (uint64_t i = 0; i < count; ++i) seeds.push_back(first + i);
  return seeds;
}

int Steps() {
  const char* e = std::getenv("QELMO_BUILT_STEPS");
  return e ? std::max(1, std::atoi(e)) : 8;
}

class BuiltShapesFromSeeds : public BuiltShapes {};

TEST_P(BuiltShapesFromSeeds, EveryReportAgreesAfterReopenAndF5) {
  const uint64_t seed = std::strtoull(GetParam().c_str(), nullptr, 10);
  BuildAndCheck(built::FromSeed(seed, Steps()));
}

std::vector<std::string> SeedNames() {
  std::vector<std::string> names;
  for (uint64_t s : Seeds()) names.push_back(std::to_string(s));
  return names;
}

INSTANTIATE_TEST_SUITE_P(Random, BuiltShapesFromSeeds, ::testing::ValuesIn(SeedNames()),
                         [](const auto& info) { return "Seed" + info.param; });

}  // namespace
}  // namespace gui
