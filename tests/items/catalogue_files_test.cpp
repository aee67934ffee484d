// The item catalogues and the bill-of-quantities templates as read from
// their files and shown as trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/boq_template.h"
#include "items/item_catalogue.h"
#include "platform/forms.h"

namespace {

using Lines = std::vector<std::string>;

class TreeHolder : public ui::Form {
 public:
  TreeHolder() : Form("holder") {}
  ui::TreeView tree{*this, "TreeView1"};
};

const Lines kCatalogue = {
    "1000000 土地平整工程",   "1010000 土地平整",   "1010100 推土机推土,m3",
    "1010101 一类土，m3",     "",                   "2000000 农田水利工程",
    "2030400 节制闸,座",       "2030000 渠系建筑物",
};

TEST(ItemCatalogue, EntriesNestByTheirCodeGroups) {
  std::vector<items::CatalogueEntry> entries;
  ASSERT_TRUE(items::ParseItemCatalogue(kCatalogue, entries));  // the blank line is skipped
  ASSERT_EQ(7u, entries.size());
  struct Case {
    int index, level;
    long key, parent;
    const char* tool;
  };
  const Case cases[] = {
      {0, 1, 1, 0, "1000000,土地平整工程"},
      {1, 2, 31, 1, "1010000,土地平整"},
      {2, 3, 131, 31, "1010100,推土机推土,m3"},
      {3, 4, 0, 131, "1010101,一类土，m3"},
      {4, 1, 2, 0, "2000000,农田水利工程"},
  };
  for (const Case& c : cases) {
    const auto& e = entries[c.index];
    SCOPED_TRACE(c.tool);
    EXPECT_EQ(c.level, e.level);
    EXPECT_EQ(c.key, items::KeyNumber(e));
    EXPECT_EQ(c.parent, items::ParentKeyNumber(e));
    EXPECT_EQ(c.tool, items::NodeText(e, items::NodeStyle::Tool));
  }
  EXPECT_EQ(" 1010100 推土机推土,m3", items::NodeText(entries[2], items::NodeStyle::Picker));
  EXPECT_EQ(8, entries.back().line);  // the blank line counts
}

TEST(ItemCatalogue, AnEntryTextHoldsNoBarForTheCellsItGoesInto) {
  std::vector<items::CatalogueEntry> entries;
  ASSERT_TRUE(items::ParseItemCatalogue({"1000000 土地|平整工程,|项"}, entries));
  ASSERT_EQ(1u, entries.size());
  EXPECT_EQ("土地平整工程,项", entries[0].text);
}

TEST(ItemCatalogue, ATreeStopsWhereAParentIsMissingOrAKeyRepeats) {
  std::vector<items::CatalogueEntry> entries;
  ASSERT_TRUE(items::ParseItemCatalogue(kCatalogue, entries));
  TreeHolder f;
  // 2030400 needs the sub-item 2030000, which comes after it.
  EXPECT_FALSE(items::FillCatalogueTree(f.tree, entries, items::NodeStyle::Tool));
  ASSERT_EQ(5, f.tree.Count());
  EXPECT_EQ("131_", f.tree.Nodes(3).Key());
  EXPECT_EQ("", f.tree.Nodes(4).Key());
  EXPECT_EQ(&f.tree.Nodes("131_"), f.tree.Nodes(4).Parent());
  EXPECT_EQ("7", f.tree.Nodes(4).Image());

  // Groups 4, 11, 00, 00 and 1, 01, 01, 00 both make the key 131.
  ASSERT_TRUE(items::ParseItemCatalogue(
      {"1000000 甲", "1010000 乙", "1010100 丙", "4000000 丁", "4110000 戊"}, entries));
  EXPECT_FALSE(items::FillCatalogueTree(f.tree, entries, items::NodeStyle::Picker));
  EXPECT_EQ(4, f.tree.Count());
}

TEST(ItemCatalogue, ALineShorterThanCodeAndBlankFails) {
  std::vector<items::CatalogueEntry> entries;
  const platform::Result r = items::ParseItemCatalogue({"1000000 甲", "1010000"}, entries);
  EXPECT_FALSE(r);
  EXPECT_EQ(2, r.line);
  // A code no Double holds has no groups: its line is damaged, not the reader's end.
  const platform::Result huge = items::ParseItemCatalogue({"1000000 甲", "1D999 乙"}, entries);
  EXPECT_FALSE(huge);
  EXPECT_EQ(2, huge.line);
  // Exactly "code blank" is an entry without a name.
  ASSERT_TRUE(items::ParseItemCatalogue({"1000000 "}, entries));
  EXPECT_EQ("", entries[0].text);
}

TEST(ItemCatalogue, PresetRowsFindTheirAnchors) {
  using items::Catalogue;
  struct Case {
    Catalogue c;
    long row;
    double anchor;
  };
  const Case cases[] = {
      {Catalogue::LandWorks, 82, 1e6},      {Catalogue::LandWorks, 83, 2e6},
      {Catalogue::LandWorks, 87, 0},        {Catalogue::Equipment, 89, 2e6},
      {Catalogue::OtherCosts, 93, 1010000}, {Catalogue::OtherCosts, 95, 1030000},
      {Catalogue::OtherCosts, 98, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(k.anchor, items::AnchorCode(k.c, k.row)) << k.row;
}

const Lines kTemplate = {
    "第一章  建筑工程", "101 土方开挖 m3", "(1) 一般土方开挖 m3", "",
    "5 零星工程 项",    " 第二章  其他",   "第五章  其他费用",
    "501 按合同条款规定，提供第三方责任险 项",
};

TEST(BoqTemplate, TheTreeHoldsChaptersSectionsAndSubSections) {
  TreeHolder f;
  EXPECT_TRUE(items::FillTemplateTree(f.tree, kTemplate, items::kTemplate2005Root));
  struct Case {
    int index;
    const char* key;
    const char* text;
    const char* parent;
  };
  const Case cases[] = {
      {1, "zs", items::kTemplate2005Root, nullptr},
      {2, " 2_", "第一章  建筑工程", "zs"},
      {3, " 3_", "101 土方开挖 m3", " 2_"},
      {4, "", "(1) 一般土方开挖 m3", " 3_"},
      // A blank before 第 makes no chapter; "5 …" makes no node at all.
      {5, "", " 第二章  其他", " 3_"},
      {6, " 8_", "第五章  其他费用", "zs"},
      {7, " 9_", "501 按合同条款规定，提供第三方责任险 项", " 8_"},
  };
  ASSERT_EQ(7, f.tree.Count());
  for (const Case& c : cases) {
    const ui::Node& n = f.tree.Nodes(c.index);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.key, n.Key());
    EXPECT_EQ(c.text, n.Text());
    if (c.parent) {
      ASSERT_NE(nullptr, n.Parent());
      EXPECT_EQ(c.parent, n.Parent()->Key());
    }
  }
  // A section before any chapter ends the tree there.
  EXPECT_FALSE(items::FillTemplateTree(f.tree, {"101 土方 m3", "第一章  建筑工程"}, "根"));
  EXPECT_EQ(1, f.tree.Count());
}

TEST(BoqTemplate, EntriesSplitIntoNumberNameAndUnit) {
  struct Case {
    const char* line;
    const char* number;
    const char* name;
    const char* unit;
  };
  const Case cases[] = {
      {"101 土方开挖 m3", "101", "土方开挖", "m3"},
      {"(2) 涵洞 现浇混凝土 m3", "(2)", "涵洞 现浇混凝土", "m3"},
      {"  101   土方开挖   m3 ", "101", "土方开挖   m3", ""},
      {"501 其他项目", "501", "其他项目", ""},  // one blank: the rest is the name
      {"(3) 浆|砌石 m|3", "(3)", "浆砌石", "m3"},  // no "|" may stay in a cell
      {"101", "", "", ""},
  };
  for (const Case& c : cases) {
    const items::BillEntry e = items::SplitBillEntry(c.line);
    EXPECT_EQ(c.number, e.number) << c.line;
    EXPECT_EQ(c.name, e.name) << c.line;
    EXPECT_EQ(c.unit, e.unit) << c.line;
  }
  EXPECT_EQ(8001, items::InsuranceCode("按合同条款规定，提供建筑工程一切险"));
  EXPECT_EQ(8002, items::InsuranceCode("按合同条款规定，提供第三方责任险"));
  EXPECT_EQ(0, items::InsuranceCode("按合同条款规定，提供第三方责任险 项"));
}

TEST(BoqTemplate, ThePickerListsAChapterByItsFirstFiveCharacters) {
  using items::kTemplateChapters;
  EXPECT_EQ((Lines{"101 土方开挖 m3", "(1) 一般土方开挖 m3", "5 零星工程 项"}),
            items::ChapterEntries(kTemplate, kTemplateChapters[0]));
  EXPECT_EQ((Lines{"501 按合同条款规定，提供第三方责任险 项"}),
            items::ChapterEntries(kTemplate, kTemplateChapters[4]));
  EXPECT_TRUE(items::ChapterEntries(kTemplate, kTemplateChapters[5]).empty());
  // One blank after 章 never matches the choice.
  EXPECT_TRUE(items::ChapterEntries({"第一章 建筑工程", "101 土方 m3"}, kTemplateChapters[0]).empty());
}

TEST(BoqTemplate, TheRowChoosesTheChapter) {
  struct Case {
    const char *part, *item, *section;
    int chapter;
  };
  const Case cases[] = {
      {"三", "", "101", 3}, {"", "201", "", 2}, {"", "201", "(1)", 0},
      {"", "801", "", 0},   {" 六 ", "", "", 6}, {"", "", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.chapter, items::ChapterOfRow(c.part, c.item, c.section))
        << c.part << "|" << c.item << "|" << c.section;
}

}  // namespace
