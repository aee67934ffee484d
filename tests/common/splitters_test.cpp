#include "common/splitters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app.h"
#include "platform/scripted_host.h"

namespace {

using SlotFn = std::string& (*)(ModPubVar&, int);

struct Splitter {
  const char* name;
  void (*split)(App&);
  std::string ModPubVar::*source;
  SlotFn slot;
  int hi;       // upper bound of the target array
  int cleared;  // slots 1..cleared are emptied before the split
};

std::string& Line(ModPubVar& p, int k) {
  return p.LineFields[k];
}
std::string& Note(ModPubVar& p, int k) {
  return p.CellNoteFields[k];
}
std::string& Format(ModPubVar& p, int k) {
  return p.CellFormatFields[k];
}
std::string& Multiplier(ModPubVar& p, int k) {
  return p.MultiplierFields[k];
}

const Splitter kNote{"Note", modpubvar::SplitNoteLine, &ModPubVar::CellNoteLine, Note, 5, 3};
const Splitter kCellFormat{
    "CellFormat", modpubvar::SplitCellFormatLine, &ModPubVar::CellFormatLine, Format, 8, 7};
const Splitter kCatalogue{
    "Catalogue", modpubvar::SplitCatalogueLine, &ModPubVar::CurrentLine, Line, 200, 4};
const Splitter kQuota{"Quota", modpubvar::SplitQuotaLine, &ModPubVar::CurrentLine, Line, 200, 7};
const Splitter kQuotaBars{
    "QuotaBars", modpubvar::SplitQuotaLineBars, &ModPubVar::CurrentLine, Line, 200, 7};
const Splitter kLine20{"Line20", modpubvar::SplitLine20, &ModPubVar::CurrentLine, Line, 200, 20};
const Splitter kLine50{"Line50", modpubvar::SplitLine50, &ModPubVar::CurrentLine, Line, 200, 50};
const Splitter kLine200{"Line200", modpubvar::SplitLine200, &ModPubVar::CurrentLine, Line, 200,
                        200};
const Splitter kAdjust{"Adjust", modpubvar::SplitAdjustLine, &ModPubVar::CurrentLine, Line, 200, 5};
const Splitter kPrice25{"Price25", modpubvar::SplitPriceLine25, &ModPubVar::CurrentLine, Line, 200,
                        25};
const Splitter kFile35{"File35", modpubvar::SplitFileLine35, &ModPubVar::CurrentLine, Line, 200,
                       35};
const Splitter kMultiplier{
    "Multiplier", modpubvar::SplitMultiplierLine, &ModPubVar::MultiplierLine, Multiplier, 6, 6};
const Splitter kBillItem{
    "BillItem", modpubvar::SplitBillItemName, &ModPubVar::CurrentLine, Line, 200, 6};

std::string Stale(int k) {
  return "old" + std::to_string(k);
}

std::string Joined(int from, int to, const char* sep) {
  std::string s;
  for (int i = from; i <= to; ++i) s += (i > from ? sep : "") + std::to_string(i);
  return s;
}

std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

struct Case {
  const Splitter* splitter;
  std::string source;
  std::vector<std::string> fields;  // expected slots from 1 on
};

class LineSplitters : public ::testing::Test {
 protected:
  // Fills every slot with a stale value, splits, and checks slot 0, the
  // fields, the cleared slots and the untouched slots above them.
  void Check(const Case& c) {
    const Splitter& s = *c.splitter;
    SCOPED_TRACE(std::string(s.name) + " '" + c.source + "'");
    for (int k = 0; k <= s.hi; ++k) s.slot(app->pub, k) = Stale(k);
    app->pub.*s.source = c.source;

    s.split(*app);

    EXPECT_EQ(s.slot(app->pub, 0), Stale(0));
    for (int k = 1; k <= s.hi; ++k) {
      std::string expected = k <= static_cast<int>(c.fields.size()) ? c.fields[k - 1]
                             : k <= s.cleared                       ? ""
                                                                    : Stale(k);
      EXPECT_EQ(s.slot(app->pub, k), expected) << "slot " << k;
    }
    EXPECT_EQ(app->pub.*s.source, c.source);
    EXPECT_TRUE(host.Messages().empty());
  }

  ui::ScriptedHost host;
  std::unique_ptr<App> app = std::make_unique<App>(host);
};

TEST_F(LineSplitters, FieldSplitting) {
  const std::vector<Case> cases = {
      // Empty source: cleared slots empty, the rest untouched.
      {&kCatalogue, "", {}},
      {&kLine20, "", {}},
      {&kQuota, "a,,b", {"a", "", "b"}},
      {&kQuota, ",a", {"", "a"}},
      {&kQuota, "a，b,c", {"a", "b", "c"}},
      {&kQuota, "a,b,", {"a", "b,"}},
      {&kQuota, ",", {","}},
      {&kQuota, "，", {"，"}},
      {&kQuota, "a,,", {"a", ","}},
      {&kCatalogue, " a , b", {" a ", " b"}},
      {&kCatalogue, "104，水泥 32.5,t,330.5", {"104", "水泥 32.5", "t", "330.5"}},
      // More fields than stored: the rest of the line is dropped.
      {&kCatalogue, "1,2,3,4,5,6", {"1", "2", "3", "4"}},
      {&kNote, "a,b,c,d", {"a", "b", "c"}},
      {&kNote, "3,4,备注，含逗号", {"3", "4", "备注"}},
      {&kCellFormat, "1，2,3,4,5,6,7,8", {"1", "2", "3", "4", "5", "6"}},
      {&kMultiplier, "3322,1.1,1.2,1.3", {"3322", "1.1", "1.2", "1.3"}},
      {&kMultiplier, "1.05", {"1.05"}},
      {&kQuota,
       "10001,人工挖土方,100m3,1,2,3,4,5",
       {"10001", "人工挖土方", "100m3", "1", "2", "3", "4"}},
      // The bar splitters leave commas alone.
      {&kQuotaBars, "10001┊挖土方,一类土┊100m3", {"10001", "挖土方,一类土", "100m3"}},
      {&kQuotaBars, "a┊b┊", {"a", "b┊"}},
      {&kQuotaBars, "┊┊", {"", "┊"}},
      {&kAdjust, "a┊b┊c┊d┊e", {"a", "b", "c", "d"}},
      {&kPrice25, "1┊2，3┊", {"1", "2，3┊"}},
      {&kFile35, "x||", {"x", "|"}},
      {&kFile35, "a|b,c|，d┊", {"a", "b,c", "，d┊"}},
      {&kFile35, "|", {"|"}},
      // Characters of other scripts next to separators stay whole.
      {&kLine20, "┊,丨，｜", {"┊", "丨", "｜"}},
      {&kLine20, Joined(1, 25, ","), Numbers(1, 20)},
      {&kLine50, Joined(1, 50, "，") + ",",
       [] {
         auto v = Numbers(1, 50);
         v.back() += ",";
         return v;
       }()},
      {&kLine200, Joined(1, 201, ","), Numbers(1, 200)},
      {&kLine200, Joined(1, 260, "，"), Numbers(1, 200)},
      {&kFile35, Joined(1, 35, "|"), Numbers(1, 35)},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(LineSplitters, AShorterLineLeavesTheFieldsOfALongerOneAboveTheClearedSlots) {
  app->pub.CurrentLine = Joined(1, 10, ",");
  modpubvar::SplitLine20(*app);
  app->pub.CurrentLine = "a,b";
  modpubvar::SplitCatalogueLine(*app);
  const std::vector<std::string> expected = {"", "a", "b", "", "", "5", "6", "7", "8", "9", "10"};
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(app->pub.LineFields[k], expected[k]) << "slot " << k;
}

TEST_F(LineSplitters, BillItemNameSplitsAtBlanks) {
  const std::vector<Case> cases = {
      {&kBillItem, "A01 挖土方 m3", {"A01", "挖土方", "m3"}},
      {&kBillItem, "A01 土方 开挖 m3", {"A01", "土方 开挖", "m3"}},
      {&kBillItem, "  A01 挖土方", {"A01", "", "挖土方"}},
      {&kBillItem, "A01 m3", {"A01", "", "m3"}},
      {&kBillItem, "A01 挖土方 ", {"A01", "挖土方", ""}},
      {&kBillItem, "A01  挖土方  m3", {"A01", "挖土方", "m3"}},
      {&kBillItem, "A01", {}},
      {&kBillItem, "   ", {}},
      {&kBillItem, "", {}},
      // Only the ASCII blank counts.
      {&kBillItem, "A01　挖土方", {}},
  };
  for (const Case& c : cases) Check(c);
}

// A pass reads compositions in place: the same fields as the split that
// stores them, and the same failure past the last slot.
TEST_F(LineSplitters, FieldViewsMatchTheSplitIntoLineFields) {
  const std::string lines[] = {
      "",
      "17003,1,0.1,2,2.3,1012,0.38,9904,5,-1,366.69",
      "a,,b",
      ",a",
      "a，b,c",
      "a,b,",
      ",",
      "，",
      "┊,丨，｜",
      Joined(1, 199, ",") + ",",
      Joined(1, 200, ","),
      Joined(1, 260, "，"),
  };
  const std::string longer = Joined(1, 200, ",");
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.substr(0, 40));
    for (int k = 0; k <= 200; ++k) app->pub.LineFields[k] = Stale(k);
    app->pub.CurrentLine = line;
    modpubvar::SplitLine200(*app);
    modpubvar::LineFieldViews views;
    views.Split(longer);  // a longer line before leaves nothing behind
    views.Split(line);
    for (int k = 1; k <= 200; ++k) EXPECT_EQ(views[k], app->pub.LineFields[k]) << "slot " << k;
    EXPECT_THROW(views[201], vb::RuntimeError);
    EXPECT_THROW(views[-1], vb::RuntimeError);
  }
}

}  // namespace
