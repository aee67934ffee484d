// A quota number typed or written into column 4 becomes a quota row of one
// of the four libraries, or is refused with the number it replaced.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

const char* const kBudget12003 = "  人工挖沟槽 上口宽1m以内 深2m以内 Ⅲ类土";

class QuotaEntry : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    // The shipped enterprise library is empty, and the estimate book has no
    // five-digit numbers; these lines stand in for them.
    Write("sysdata\\qydesj\\qydemc.dpp",
          {"一,企业土方", "1-1,企业挖土", "12003,企业挖沟槽,100,m3", "12008,企业运土,1,t",
           "20512,企业石方,100,m3", "22003,企业错位定额,100,m3", "31005,企业干砌石,100,m3",
           "41001,企业混凝土,100,m3", "12009,企业无单位,100,"});
    std::vector<std::string> estimate = Read("sysdata\\gsjzde\\gsjzmc.dpp");
    estimate.push_back("12003,概算挖沟槽,100,m3");
    Write("sysdata\\gsjzde\\gsjzmc.dpp", estimate);
  }
  const char* kReserved = "本栏为软件保留项，不能改为定额";
};

TEST_F(QuotaEntry, PresetRowsNeverBecomeQuotaRows) {
  struct Case {
    int kind;
    const char* rowId;
    bool refused;
  };
  const std::vector<Case> cases = {
      {1, "20", true},  {1, "32", true}, {1, "", true},
      {1, "33", false}, {3, "16", true}, {3, "17", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " id " + k.rowId);
    NewProject(k.kind);
    const int r = NewRow(k.kind == 1 ? 2 : 1);
    Set(r, RowId, k.rowId);
    host_.ClearRecords();
    app().pub.ProjectModified = 0;
    Type(r, QuotaNo, "12003");
    if (k.refused) {
      EXPECT_EQ(Prompts(), std::vector<std::string>{kReserved});
      EXPECT_EQ(Cell(r, QuotaNo), "");
      EXPECT_EQ(Cell(r, Name), "");
      EXPECT_EQ(app().pub.ProjectModified, 0);  // a refusal ends the commit
    } else {
      EXPECT_TRUE(Prompts().empty());
      EXPECT_EQ(Cell(r, Name), kBudget12003);
      EXPECT_EQ(app().pub.ProjectModified, 1);
    }
  }
}

TEST_F(QuotaEntry, ARowBelowAUnitPriceRowTakesNoQuota) {
  const int above = NewRow();
  const int r = NewRow(above);
  Set(above, AdjustState, " DJ ");
  Type(r, QuotaNo, "12003");
  EXPECT_EQ(Prompts(), std::vector<std::string>{
                           "上一栏的项目设置为单价乘数量\r\n\r\n因此本栏不能为工程定额！"});
  EXPECT_EQ(host_.Messages().front().title, "问题提示");
  EXPECT_EQ(Cell(r, QuotaNo), "");
}

TEST_F(QuotaEntry, ExpandsTheShortFormAndRefusesSectionsThatSpill) {
  struct Case {
    const char* typed;
    const char* quotaNo;
    const char* name;  // empty: refused with the not-found message
  };
  const std::vector<Case> cases = {
      {"1-2-3", "12003", "  企业挖沟槽"},
      {"1－2－3", "12003", "  企业挖沟槽"},
      {"3-1-5", "31005", "  企业干砌石"},
      {"2-5-12", "20512", "  企业石方"},
      {"4-10-1", "41001", "  企业混凝土"},
      {"1-12-3", "", ""},   // would read as 22003, a quota of another chapter
      {"2-5-112", "", ""},  // would read as 20612
      {"5-1-2", "", ""},
      {"1-2", "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = NewRow();
    Set(r, QuotaSource, "企业");
    main().QuotaNoBeforeEdit = 0;
    host_.ClearRecords();
    Type(r, QuotaNo, k.typed);
    EXPECT_EQ(Cell(r, QuotaNo), k.quotaNo);
    EXPECT_EQ(Cell(r, Name), k.name);
    EXPECT_EQ(Prompts(),
              *k.name ? std::vector<std::string>{} : std::vector<std::string>{kNotFound});
  }
}

TEST_F(QuotaEntry, ChoosesTheLibraryByTheRowsWordAndTheNumber) {
  struct Case {
    const char* word;
    const char* typed;
    const char* quotaNo;
    const char* source;
    const char* name;
    const char* unit;
    const char* quotaQuantity;
  };
  const std::vector<Case> cases = {
      {"", " 12003 ", "12003", "预算", kBudget12003, "m3", "100"},
      {"", "012003", "12003", "预算", kBudget12003, "m3", "100"},
      {"预算", "110001", "110001", "补充", "  单价乘数量", "元", "1"},
      {"补充", "110001", "110001", "补充", "  单价乘数量", "元", "1"},
      {" 概算 ", "12003", "12003", "概算", "  概算挖沟槽", "m3", "100"},
      // The estimate book's own numbers stay in the estimate book on its rows.
      {"概算", "310101", "310101", "概算", "  人工挖土方 Ⅰ～Ⅱ类土", "m3", "100"},
      {"企业", "12003", "12003", "企业", "  企业挖沟槽", "m3", "100"},
      {"企业", "110001", "", "企业", "", "", ""},  // the enterprise word comes first
      {"企业", "12009", "", "企业", "", "", ""},   // a line without unit is no quota
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.word) + k.typed);
    const int r = NewRow();
    Set(r, QuotaSource, k.word);
    main().QuotaNoBeforeEdit = 0;
    host_.ClearRecords();
    Type(r, QuotaNo, k.typed);
    EXPECT_EQ(Cell(r, QuotaNo), k.quotaNo);
    EXPECT_EQ(vb::Trim(Cell(r, QuotaSource)), k.source);
    EXPECT_EQ(Cell(r, Name), k.name);
    EXPECT_EQ(Cell(r, Unit), k.unit);
    EXPECT_EQ(Cell(r, QuotaQuantity), k.quotaQuantity);
    EXPECT_EQ(Prompts().empty(), *k.quotaNo != 0);
  }
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
}

TEST_F(QuotaEntry, ANumberThatIsNotFoundSaysSoAndBringsTheOldOneBack) {
  struct Case {
    bool quotaRow;  // the row held 12003
    const char* word;
    const char* typed;
    const char* left;
    bool message;
  };
  const std::vector<Case> cases = {
      {false, "", "99999", "", true},  // a new row is told too
      {false, "", "500", "", true},
      {true, "预算", "99999", "12003", true},
      {true, "预算", "500", "12003", true},
      {false, "预算", "10000", "10000", false},  // not looked up
      {false, "预算", "-5", "-5", false},
      // No number at all over a quota would drop the row's cost in silence.
      {true, "预算", "XYZ", "12003", true},
      {true, "预算", "a-1-2", "12003", true},
      {true, "预算", "-5", "12003", true},
      {false, "", "XYZ", "XYZ", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = k.quotaRow ? QuotaRow() : NewRow();
    Set(r, QuotaSource, k.word);
    host_.ClearRecords();
    Type(r, QuotaNo, k.typed);
    EXPECT_EQ(Cell(r, QuotaNo), k.left);
    EXPECT_EQ(Prompts(),
              k.message ? std::vector<std::string>{kNotFound} : std::vector<std::string>{});
    if (k.quotaRow) {
      EXPECT_EQ(Cell(r, Name), kBudget12003);
    }
  }
}

// Typing goes to the row's library; a number only another library holds
// is refused as any other, and the message says which library holds it.
TEST_F(QuotaEntry, ANumberOfAnotherLibraryIsNamedWithItsLibrary) {
  const auto held = [](const char* library) {
    return std::string(kNotFound) + "\r\n\r\n该定额号在“" + library +
           "”中，请用“工程→添加定额”，在“选择定额”中选“" + library + "”后添加。";
  };
  struct Case {
    bool quotaRow;  // the row held 12003
    const char* word;
    const char* typed;
    const char* left;
    std::string message;
  };
  const std::vector<Case> cases = {
      {false, "", "12008", "", held("企业定额")},
      {false, "", "1-2-8", "", held("企业定额")},
      {true, "预算", "20512", "12003", held("企业定额")},
      {true, "企业", "11001", "12003", held("建预定额")},
      {false, "", "99999", "", kNotFound},  // no library holds it
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = k.quotaRow ? QuotaRow() : NewRow();
    Set(r, QuotaSource, k.word);
    host_.ClearRecords();
    Type(r, QuotaNo, k.typed);
    EXPECT_EQ(Cell(r, QuotaNo), k.left);
    EXPECT_EQ(Prompts(), std::vector<std::string>{k.message});
  }
}

// A library whose name file is missing finds nothing; the message still
// names the library that holds the number.
TEST_F(QuotaEntry, AMissingNameFileFindsNothing) {
  std::filesystem::remove(PathOf("sysdata\\ysjzde\\ysjzmc.dpp"));
  const int r = NewRow();
  Set(r, QuotaSource, "预算");
  Type(r, QuotaNo, "12003");
  EXPECT_EQ(Cell(r, QuotaNo), "");
  EXPECT_EQ(Prompts(), std::vector<std::string>{std::string(kNotFound) +
                                                "\r\n\r\n该定额号在“企业定额”中，请用“工程→添加"
                                                "定额”，在“选择定额”中选“企业定额”后添加。"});
}

TEST_F(QuotaEntry, AdjustmentsGoOnlyWithTheQuotaTheyBelongTo) {
  const std::vector<int> adjustment = {AdjustState, AdjustNote,  Substitution, Combination,
                                       QuotaData,   BudgetPrice, SixFees,      Equipment};
  const int r = QuotaRow();
  for (int c : adjustment) Set(r, c, "x");
  Type(r, QuotaNo, "12003");
  for (int c : adjustment) EXPECT_EQ(Cell(r, c), "x") << c;
  Type(r, QuotaNo, "12004");
  for (int c : adjustment) EXPECT_EQ(Cell(r, c), "") << c;
  EXPECT_EQ(Cell(r, Name), "  人工挖沟槽 上口宽3m以内 深2m以内 Ⅲ类土");
}

// Paste, replace and the look-up list write the number themselves: the old
// quota is the one that row held, whatever an earlier edit left behind.
TEST_F(QuotaEntry, CommandEntriesTakeTheOldNumberFromTheCell) {
  struct Case {
    bool quotaRow;
    double staleBefore;
    const char* entered;
    const char* left;
    bool adjustmentsKept;
    bool message;
  };
  const std::vector<Case> cases = {
      {true, 13001, "99999", "12003", true, true},
      {true, 12004, "12003", "12003", true, false},
      {true, 12003, "12004", "12004", false, false},
      {false, 13001, "99999", "", true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entered);
    const int r = k.quotaRow ? QuotaRow() : NewRow();
    Set(r, AdjustNote, "已调整");
    sheet().SetRowCol(1, Name);
    main().QuotaNoBeforeEdit = k.staleBefore;
    host_.ClearRecords();
    main().EnterQuotaNumber(r, k.entered);
    EXPECT_EQ(Cell(r, QuotaNo), k.left);
    EXPECT_EQ(Cell(r, AdjustNote), k.adjustmentsKept ? "已调整" : "");
    EXPECT_EQ(Prompts(),
              k.message ? std::vector<std::string>{kNotFound} : std::vector<std::string>{});
    EXPECT_EQ(sheet().Row(), r);
    EXPECT_EQ(sheet().Col(), QuotaNo);
    EXPECT_EQ(app().pub.CurrentRow, r);
  }
}

TEST_F(QuotaEntry, InRelationModeANewQuotaTakesTheSectionsQuantity) {
  struct Case {
    const char* mode;
    const char* sectionQuantity;
    const char* sectionUnit;
    const char* number;
    const char* ownQuantity;
    const char* quantity;
  };
  const std::vector<Case> cases = {
      {"相关", "250", "m3", "12003", "", "250"},   {"相关", "2500", "kg", "12008", "", "2.5"},
      {"相关", "2500", "kg", "12003", "", "2500"},  // only tons divide
      {"相关", "250", "m3", "12003", "7", "7"},    {"不相关", "250", "m3", "12003", "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.mode) + k.number);
    main().StatusBar1.Panels("stazt6").SetText(k.mode);
    Set(2, Quantity, k.sectionQuantity);
    Set(2, Unit, k.sectionUnit);
    const int r = NewRow();
    Set(r, QuotaSource, "企业");
    Set(r, Quantity, k.ownQuantity);
    Type(r, QuotaNo, k.number);
    EXPECT_EQ(Cell(r, QuotaSource), "企业");
    EXPECT_EQ(Cell(r, Quantity), k.quantity);
  }
}

}  // namespace
