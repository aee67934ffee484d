// Items copied from another project file: read through the project reader
// into a project of its own, then put below the sheet's current row.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "project/frmdkxmmk.h"
#include "project/frmsrkl.h"
#include "project/project_file.h"
#include "project_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace MainSheet;
using Lines = std::vector<std::string>;

class ProjectModule : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    app().pub.QuotaNameIndent = "  ";
    other_ = home_ / "项目文件夹" / "另一项目.qel";
    WriteOtherProject();
    NewProject(1);
    app().pub.ProjectModified = 0;
    host_.ClearRecords();
  }

  // Below 土地平整工程 (a preset item): a section of three quotas; the second
  // reads the first, the third reads the preset item row.
  void WriteOtherProject() {
    NewProject(1);
    sheet().SetRowCol(2, Name);
    const int section = main().Chrh().row;
    sheet().SetTextMatrix(section, SectionNo, "1");
    sheet().SetTextMatrix(section, Name, "小节甲");
    sheet().SetTextMatrix(section, Quantity, "10");
    sheet().SetRowCol(section, Name);
    const std::string itemId = Cell(2, RowId);
    std::string firstId;
    const std::vector<std::vector<std::string>> quotas = {
        {"10001", "  人工挖土方", "m3", "100", ""},
        {"10002", "  推土机推土", "m3", "200", "[first,6]*2: 2"},
        {"20101", "  浆砌石", "m3", "31", "[" + itemId + ",6]+1: 2"}};
    for (const auto& q : quotas) {
      const int r = main().Chrh().row;
      if (firstId.empty()) firstId = Cell(r, RowId);
      std::string formula = q[4];
      if (const auto at = formula.find("first"); at != std::string::npos)
        formula.replace(at, 5, firstId);
      for (auto [c, text] : std::map<int, std::string>{{QuotaNo, q[0]}, {Name, q[1]}, {Unit, q[2]},
                                                      {Quantity, q[3]}, {QuantityFormula, formula},
                                                      {FeeCategory, "3"}, {QuotaSource, "预算"}})
        sheet().SetTextMatrix(r, c, text);
      sheet().SetRowCol(r, Name);
    }
    app().pub.ResourceBudgetPrice[1] = 77.5;
    app().pub.ProjectPassword = "abc";
    ASSERT_TRUE(projectfile::Write(app(), other_));
  }

  // The other project as read straight from its file.
  std::unique_ptr<App> ReadOther() {
    auto a = std::make_unique<App>(host_);
    ApplyStartupDefaults(a->pub);
    ResetProjectVariables(a->pub);
    a->MainSheet().SetRows(2);
    projectfile::ReadOptions o;
    o.askPassword = [] { return std::string("abc"); };
    EXPECT_TRUE(projectfile::Read(*a, other_, o).ok());
    return a;
  }

  void AnswerPassword(const std::string& typed) {
    host_.OnModal("frmsrkl", [typed](ui::Form& f) {
      auto& d = static_cast<frmsrkl&>(f);
      d.Text1.SetText(typed);
      d.Command1_Click();
    });
  }

  frmdkxmmk& Window() {
    main().Windows.Request("frmdkxmmk", shell::WindowShow::Modeless);
    return app().Frmdkxmmk();
  }

  // The project as saved, but for its sheet and the sheet's cell formats.
  Lines AllButTheSheet() {
    Lines lines, kept;
    EXPECT_TRUE(projectfile::WriteLines(app(), lines));
    bool sheetPart = false;
    for (const std::string& l : lines) {
      if (l.starts_with("[")) sheetPart = l.starts_with("[2000") || l.starts_with("[7");
      if (!sheetPart) kept.push_back(l);
    }
    return kept;
  }

  fs::path other_;
};

TEST_F(ProjectModule, AnItemOfAProtectedProjectIsCopiedAsItIsWithNewIdentifiers) {
  const Lines before = AllButTheSheet();
  const std::string passwordBefore = app().pub.ProjectPassword;
  frmdkxmmk& w = Window();
  EXPECT_TRUE(w.IsShown());
  AnswerPassword("abc");
  host_.QueueOpenFile(other_.string());
  w.Command1_Click();
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(app().pub.InputDialogText, "");
  ASSERT_EQ(w.grid().TextMatrix(3, 3), "小节甲");

  // The preset item stays behind; its section and quotas come over below
  // 农田水利工程.
  w.grid().SetRowCol(2, 3);
  ASSERT_EQ(Cell(3, Name), "农田水利工程");
  sheet().SetRowCol(3, Name);
  const int rows = sheet().Rows();
  const Lines ids = RowIds();
  w.Command2_Click();
  EXPECT_TRUE(host_.Messages().empty());
  ASSERT_EQ(sheet().Rows(), rows + 4);

  const std::unique_ptr<App> source = ReadOther();
  const ui::Grid& src = source->MainSheet();
  std::map<std::string, std::string> moved;
  for (int i = 0; i < 4; ++i) {
    const int from = 3 + i, to = 4 + i;
    SCOPED_TRACE(to);
    moved[src.TextMatrix(from, RowId)] = Cell(to, RowId);
    for (int c = 0; c < ColumnCount; ++c) {
      if (c == SerialNo || c == RowId || c == QuantityFormula) continue;
      EXPECT_EQ(Cell(to, c), src.TextMatrix(from, c)) << "column " << c;
    }
    EXPECT_EQ(Cell(to, SerialNo), std::to_string(to));
    EXPECT_EQ(std::find(ids.begin(), ids.end(), Cell(to, RowId)), ids.end());
  }
  EXPECT_EQ(Cell(4, QuantityFormula), "");
  EXPECT_EQ(Cell(5, QuantityFormula), "");
  EXPECT_EQ(Cell(6, QuantityFormula), "[" + moved[src.TextMatrix(4, RowId)] + ",6]*2: 2");
  // The row it read is not among the copied ones: the quantity stays as a number.
  EXPECT_EQ(Cell(7, QuantityFormula), "");
  EXPECT_EQ(Cell(7, Quantity), "31");
  EXPECT_EQ(Cell(8, Name), src.TextMatrix(8, Name));  // the rows below, untouched

  EXPECT_EQ(AllButTheSheet(), before);
  EXPECT_EQ(app().pub.ProjectPassword, passwordBefore);
  EXPECT_NE(app().pub.ResourceBudgetPrice[1], 77.5);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
}

TEST_F(ProjectModule, RefusedFilesLeaveTheWindowAndTheProjectAsTheyWere) {
  frmdkxmmk& w = Window();
  AnswerPassword("abc");
  ASSERT_TRUE(w.OpenProject(other_));
  const int shownRows = w.grid().Rows();
  const std::string shownFile = w.Label1.Caption();

  const auto file = [&](const char* name, const Lines& lines) {
    const fs::path p = home_ / name;
    EXPECT_TRUE(textfile::WriteFile(p, lines));
    return p;
  };
  const Lines ends = {"[9999 文件结束]| "};
  struct Case {
    const char* what;
    fs::path path;
    const char* typed;
    std::string message;  // empty: none
  };
  const std::vector<Case> cases = {
      {"wrong password", other_, "abd", "密码不正确，无法打开本项目。"},
      {"no password typed", other_, "", ""},
      {"a file of another program", file("a.qel", {"hello"}), "",
       "文件：" + (home_ / "a.qel").string() + "  不是项目文件，无法打开。"},
      {"a later program's file",
       file("b.qel", {"[1000 文件头]| ", "设置密码||新版本3", "[9999 文件结束]| "}), "",
       "该文件是由高版本软件创建，本软件无法打开。"},
      {"a damaged file",
       file("c.qel", {"[1000 文件头]| ", "设置密码||新版本2.0", "[3000  属性]| ",
                      "属性文件|  1 | 1e999", "[9999 文件结束]| "}),
       "", "文件：" + (home_ / "c.qel").string() + "  第4行已损坏，无法打开本项目。"},
  };
  const Lines ids = RowIds();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host_.ClearRecords();
    AnswerPassword(k.typed);
    EXPECT_FALSE(w.OpenProject(k.path));
    if (k.message.empty()) {
      EXPECT_TRUE(host_.Messages().empty());
    } else {
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{k.message});
    }
    EXPECT_EQ(w.grid().Rows(), shownRows);
    EXPECT_EQ(w.Label1.Caption(), shownFile);
    EXPECT_EQ(RowIds(), ids);
    EXPECT_EQ(app().pub.ProjectPassword, "");
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
}

TEST_F(ProjectModule, CopiesGoNowhereAPasteMayNot) {
  frmdkxmmk& w = Window();
  struct Case {
    const char* what;
    bool open;
    int from;  // row of the other project
    int to;    // row of the sheet
    const char* message;
  };
  const std::vector<Case> cases = {
      {"nothing opened", false, 3, 3, "请先打开项目文件，再选定要复制的项目。"},
      {"a preset row with nothing under it", true, 7, 3, "选定行是本程序预设的行，其下没有可复制的行。"},
      {"onto a part heading", true, 3, 1, "选定行不是项目节，不能粘贴。"},
      {"below a total row", true, 3, 6, "选定行不是项目节，不能粘贴。"},
  };
  AnswerPassword("abc");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.open) {
      ASSERT_TRUE(w.OpenProject(other_));
    }
    host_.ClearRecords();
    const Lines ids = RowIds();
    if (k.from < w.grid().Rows()) w.grid().SetRowCol(k.from, 3);
    sheet().SetRowCol(k.to, Name);
    w.Command2_Click();
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{k.message});
    EXPECT_EQ(RowIds(), ids);
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
}

TEST(ProjectModuleReferences, FollowTheCopiedRowsOrGiveUp) {
  const std::map<long, long> ids = {{85, 120}, {86, 121}};
  struct Case {
    std::string formula, moved;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"", "", true},
      {"2*3: 2", "2*3: 2", true},
      {"[85,6]*2: 2", "[120,6]*2: 2", true},
      {"[85,6]+[86,15]-[85]: 任意", "[120,6]+[121,15]-[120]: 任意", true},
      {"[85,6]+[7,6]: 2", "", false},
      {"([85,6]: 2", "([120,6]: 2", true},
  };
  for (const Case& k : cases) {
    std::string f = k.formula;
    EXPECT_EQ(projectmodule::MoveReferences(f, ids), k.kept) << k.formula;
    if (k.kept) {
      EXPECT_EQ(f, k.moved) << k.formula;
    }
  }
}

}  // namespace
