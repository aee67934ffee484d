#include "project/project_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "line_diff.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "platform/vb.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

const std::string kGolden = std::string(QELMO_TEST_DATA) + "/project/populated.txt";

// A project with something in every section, gaps and awkward texts included.
void Populate(App& app) {
  auto& p = app.pub;
  auto& g = app.MainSheet();
  g.SetRows(6);
  auto row = [&](int r, std::vector<std::pair<int, std::string>> cells) {
    for (auto& [c, t] : cells) g.SetTextMatrix(r, c, t);
  };
  row(1, {{0, "一"}, {3, "土地平整工程"}, {9, "3"}});
  row(2, {{1, "1"}, {3, "田块平整"}, {9, "81"}});
  row(3, {{3, "  人工挖土方"}, {4, "10001"}, {5, "100m3"}, {6, "12.5"}, {7, "1"}, {9, "82"}});
  row(4, {{2, "(1)"}, {3, "排水沟"}, {9, "83"}, {29, "备用"}});
  row(5, {{3, "名称a|b"}, {25, "第一行\r\n第二行"}, {9, "84"}});
  g.SetCellData(1, 3, "注一");
  g.SetCellData(3, 6, "按图, 计");
  g.SetCellData(4, 0, "   ");  // a marker without text is not kept
  g.SetCellBold(2, 3, true);
  g.SetCellBackColor(2, 3, 65535);
  g.SetCellItalic(3, 5, true);
  g.SetCellUnderline(3, 5, true);
  p.CurrentRow = 3;
  p.UnitPriceDecimals = 3;
  p.ProjectDisplayOption5 = 1;

  p.ProjectPassword = "abc";
  p.FeeMethod = 8;
  for (int i = 3; i <= 11; ++i) p.CustomFeeBases[i] = static_cast<int16_t>(i - 2);

  p.ProjectKind = 1;
  p.OtherWorksRate = 1.5;
  p.PropertyNumbers[2] = 7;
  p.ProjectName = "示范项目";
  p.CompileScope = "全部";
  p.ProjectScale = 120.5;
  p.NewFeeRate = 2;
  p.ProfitRate = 3;
  p.TaxRate = 3.22;
  p.CompiledBy = "张三";
  p.InvestmentType = "概算项目";
  p.QuotaStageFactorText = 0;
  p.QuotaStageFactor = 1.05;
  p.ProjectSubKind = 0;
  p.CompilingUnit = "某设计院";
  p.ProjectNote = "第一行\r\n\r\n[4000  工料机]";

  p.FixedCostFactor = 1.1;
  p.ShipLabourPrice = 20.05f;
  p.DiverLabourPrice = 35;
  p.EstimateYear = 2004;
  p.LabourPriceText = "";
  p.ResourceUsed[1] = 1;
  p.ResourceName[1] = "甲类工";
  p.ResourceUnit[1] = "工日";
  p.ResourceBasePrice[1] = 37.5;
  p.ResourceBudgetPrice[1] = 37.5;
  p.ResourceUsed[215] = 215;
  p.ResourceName[215] = "水泥";
  p.ResourceUnit[215] = "t";
  p.ResourceBasePrice[215] = 280;
  p.ResourceBudgetPrice[215] = 330.5;
  p.MaterialPriceRecord[215] = "330┊12┊";
  p.ResourceUsed[1002] = 1002;
  p.ResourceName[1002] = "推土机";
  p.ResourceUnit[1002] = "台班";
  p.ResourceBasePrice[1002] = 789.6;
  p.ResourceBudgetPrice[1002] = 812.3;
  p.MachineFirstClassCost[2] = 230.5;
  p.MachineComposition[2] = "1002,1,2.4";
  p.ResourceUsed[300] = 300;       // used but unpriced: not written
  p.ResourceBudgetPrice[301] = 5;  // priced but unused: not written

  p.SelfQuarriedParameter = 15;
  p.SelfQuarriedLines[3] = "碎石┊1";
  p.SelfQuarriedLines[7] = "砂┊2";
  p.FreightLines[215] = "215,汽车,12";
  p.OriginalPriceLines[215] = "215,出厂价,300";

  p.FeeFileName = "标准费率";
  p.FeeFileNote = "备注";
  p.FeeRatesSet = 1;
  p.FeeCategoryRateLines[1] = "1,2,3,4,5,6,2.5,8,9,10,3,12,13,6.5";
  p.FeeCategoryNames[4].clear();  // a gap: 5 to 7 must keep their places

  p.TotalAdjustPriceFactor = 1.05;
  p.TotalAdjustPriceState = 66;
  p.TotalAdjustRateState = 66;
  p.TotalAdjustSavedPrices[215] = 300;
  p.TotalAdjustSavedRates[1] = "1,2,3";
  p.TotalAdjustSavedRates[3] = "7,8,9";

  p.ResourceExists[1501] = 1501;
  p.ResourceKindMark[1501] = -1;
  p.ResourceUsed[1501] = 1501;
  p.ResourceName[1501] = "补充材料";
  p.ResourceUnit[1501] = "kg";
  p.ResourceBasePrice[1501] = 12.3;
  p.ResourceBudgetPrice[1501] = 12.3;
  p.MainMaterialsList = "215,1501";

  p.MixComposition[552 - 550] = "552,215,0.3";
  p.MixComposition[600 - 550] = "600,215,0.4";
  p.MixComposition[920 - 550] = "920,215,0.5";

  p.UtilityInputs[1] = "0.8";
  p.UtilityInputs[20] = "末项";
}

Lines ReadUtf8Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Lines lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.SetNow(2024, 5, 3, 14, 5, 9);
    app = Fresh();
    dir = fs::temp_directory_path() / ("qelmo_project_file_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // An empty project as the open command leaves it before the reader runs.
  std::unique_ptr<App> Fresh() {
    auto a = std::make_unique<App>(host);
    ApplyStartupDefaults(a->pub);
    ResetProjectVariables(a->pub);
    a->MainSheet().SetRows(2);
    return a;
  }

  Lines WriteOf(App& a) {
    Lines lines;
    const platform::Result r = projectfile::WriteLines(a, lines);
    EXPECT_TRUE(r.ok) << r.message;
    return lines;
  }

  projectfile::ReadResult ReadInto(App& a, const Lines& lines, std::string password = "") {
    projectfile::ReadOptions o;
    o.askPassword = [password] { return password; };
    o.showCategory = [this](int k, const std::string& name) { shown.emplace_back(k, name); };
    return projectfile::ReadLines(a, lines, o, "p.qel");
  }

  ui::ScriptedHost host;
  std::unique_ptr<App> app;
  fs::path dir;
  std::vector<std::pair<int, std::string>> shown;
};

TEST_F(ProjectFileTest, PopulatedProjectMatchesGoldenFileByteForByte) {
  Populate(*app);
  const Lines written = WriteOf(*app);
  if (std::getenv("QELMO_UPDATE_GOLDEN")) {
    std::ofstream out(kGolden, std::ios::binary);
    for (const std::string& l : written) out << l << '\n';
  }
  const Lines golden = ReadUtf8Lines(kGolden);
  ASSERT_FALSE(golden.empty()) << kGolden;
  EXPECT_EQ(written, golden) << LineDiff(golden, written);

  const fs::path file = dir / "示范.qel";
  ASSERT_TRUE(projectfile::Write(*app, file).ok);
  std::string bytes;
  ASSERT_TRUE(textfile::ReadBytes(file, bytes).ok);
  EXPECT_EQ(bytes, textfile::EncodeLines(golden));
  EXPECT_NE(bytes.find("\xC9\xE8\xD6\xC3\xC3\xDC\xC2\xEB|9899100|"), std::string::npos)
      << "header in GBK with CR LF";
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(ProjectFileTest, WriteReadWriteIsIdentical) {
  Populate(*app);
  const Lines first = WriteOf(*app);
  auto again = Fresh();
  const projectfile::ReadResult r = ReadInto(*again, first, "abc");
  ASSERT_TRUE(r.ok());
  ASSERT_TRUE(r.savedCurrentRow);
  again->pub.CurrentRow = *r.savedCurrentRow;  // as the open command selects it
  const Lines second = WriteOf(*again);
  EXPECT_EQ(first, second) << LineDiff(first, second);
}

// A file of an earlier version of this program opens as it always did: read
// and written again, it is the same file.
TEST_F(ProjectFileTest, GoldenFileReadsAndWritesBackUnchanged) {
  const Lines golden = ReadUtf8Lines(kGolden);
  ASSERT_FALSE(golden.empty()) << kGolden;
  const projectfile::ReadResult r = ReadInto(*app, golden, "abc");
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_TRUE(r.message.empty()) << r.message;
  app->pub.CurrentRow = r.savedCurrentRow.value_or(0);
  const Lines again = WriteOf(*app);
  EXPECT_TRUE(again == golden) << LineDiff(golden, again);
}

TEST_F(ProjectFileTest, ReadBackRestoresSheetNotesFormatsAndTables) {
  Populate(*app);
  auto b = Fresh();
  const projectfile::ReadResult r = ReadInto(*b, WriteOf(*app), "abc");
  ASSERT_TRUE(r.ok()) << r.message;
  const auto& g = b->MainSheet();
  const auto& p = b->pub;
  ASSERT_EQ(g.Rows(), 6);
  EXPECT_EQ(g.TextMatrix(3, MainSheet::Name), "  人工挖土方") << "indent once, not twice";
  EXPECT_EQ(g.TextMatrix(4, 29), "备用") << "no final bar stuck to the last filled cell";
  EXPECT_EQ(g.TextMatrix(4, 30), "");
  EXPECT_EQ(g.TextMatrix(5, MainSheet::Name), "名称a｜b");
  EXPECT_EQ(g.TextMatrix(5, MainSheet::Remark), "第一行 第二行");
  EXPECT_EQ(g.RowHeight(2), 300);
  EXPECT_EQ(g.CellForeColor(1, 0), p.LevelColour1);
  EXPECT_EQ(g.CellForeColor(2, 30), p.LevelColour2);
  EXPECT_EQ(g.CellForeColor(3, 4), p.LevelColour4);
  EXPECT_EQ(g.CellForeColor(5, 3), 0);
  EXPECT_EQ(g.CellData(1, 3), "注一");
  EXPECT_EQ(g.CellData(3, 6), "按图、 计");
  EXPECT_EQ(g.CellPicture(3, 6), projectfile::kNotePicture);
  EXPECT_EQ(g.CellPictureAlignment(3, 6), ui::kAlignRightTop);
  EXPECT_FALSE(g.HasCellData(4, 0));
  EXPECT_TRUE(g.CellBold(2, 3));
  EXPECT_EQ(g.CellBackColor(2, 3), 65535);
  EXPECT_TRUE(g.CellItalic(3, 5) && g.CellUnderline(3, 5) && !g.CellBold(3, 5));
  EXPECT_EQ(r.savedCurrentRow, 3);
  EXPECT_EQ(p.UnitPriceDecimals, 3);
  EXPECT_EQ(p.ProjectPassword, "abc");
  EXPECT_EQ(p.ProjectNote, "第一行\r\n\r\n［4000  工料机]");
  EXPECT_EQ(p.MachineComposition[2], "1002,1,2.4");
  EXPECT_EQ(p.MachineRoadFee[2], "");
  EXPECT_EQ(p.SelfQuarriedLines[1], "碎石┊1");
  EXPECT_EQ(p.SelfQuarriedLines[2], "砂┊2");
  EXPECT_EQ(p.FreightLines[215], "215,汽车,12");
  EXPECT_EQ(p.MixComposition[2], "552,215,0.3");
  EXPECT_EQ(p.MixComposition[370], "920,215,0.5");
  EXPECT_EQ(p.FeeCategoryNames[5], "5  农用井工程") << "a gap moves nothing";
  EXPECT_EQ(p.FeeRateTable(1, 1), 2.5);
  EXPECT_EQ(p.FeeRateTable(1, 3), 6.5);
  EXPECT_EQ(p.TotalAdjustSavedRates[2], "");
  EXPECT_EQ(p.TotalAdjustSavedRates[3], "7,8,9") << "an empty saved rate moves nothing";
  EXPECT_EQ(p.TotalAdjustSavedPrices[215], 300);
  EXPECT_EQ(p.ResourceKindMark[1501], -1);
  EXPECT_EQ(p.ResourceName[1501], "补充材料");
  EXPECT_EQ(p.UtilityInputs[20], "末项");
  const std::vector<std::pair<int, std::string>> menu = {{1, "1  土方工程"}, {2, "2  石方工程"},
                                                         {3, "3  砌体工程"}, {5, "5  农用井工程"},
                                                         {6, "6  其他工程"}, {7, "7  安装工程"}};
  EXPECT_EQ(shown, menu);
}

// Lines the Parts give word for word.
TEST_F(ProjectFileTest, WritesTheDocumentedLines) {
  struct Case {
    const char* what;
    std::function<void(App&)> setUp;
    std::string line;
  };
  const Case cases[] = {
      {"header without password", [](App&) {}, "设置密码||新版本2.0"},
      {"header with password", [](App& a) { a.pub.ProjectPassword = "abc"; },
       "设置密码|9899100|新版本2.0"},
      {"fee method of a new project", [](App&) {}, "0|0|0|0|0|0|0|0|0|0"},
      {"kind line", [](App& a) { a.pub.ProjectKind = 1; },
       "属性文件|  1 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0"},
      {"cell settings marker",
       [](App& a) {
         a.MainSheet().SetRows(8);
         a.pub.CurrentRow = 5;
       },
       "[7100 单元格设置]| 5|2|2|0|0|0"},
      {"current row outside the sheet", [](App& a) { a.pub.CurrentRow = 40; },
       "[7100 单元格设置]| 1|2|2|0|0|0"},
      {"total adjustment state",
       [](App& a) {
         a.pub.TotalAdjustPriceFactor = 1.05;
         a.pub.TotalAdjustPriceState = 66;
       },
       "总价调整数据tz|1.05|1|66|1"},
      {"fee line",
       [](App& a) {
         a.pub.FeeFileName = "标准费率";
         a.pub.FeeFileNote = "备注";
         a.pub.FeeRatesSet = 1;
       },
       "费率文件|标准费率|备注| 1| 1|0|3|3.22|0|  "},
      {"note line",
       [](App& a) {
         a.MainSheet().SetRows(13);
         a.MainSheet().SetCellData(12, 3, "a");
         a.MainSheet().SetCellData(12, 6, "b");
       },
       "批12行|12,3,a|12,6,b"},
      {"format line",
       [](App& a) {
         a.MainSheet().SetRows(8);
         a.MainSheet().SetCellBold(7, 3, true);
         a.MainSheet().SetCellBackColor(7, 3, 65535);
       },
       "格7行|7,3,1,0,0,65535"},
      {"material line",
       [](App& a) {
         auto& p = a.pub;
         p.ResourceUsed[215] = 215;
         p.ResourceName[215] = "水泥";
         p.ResourceUnit[215] = "t";
         p.ResourceBasePrice[215] = 280;
         p.ResourceBudgetPrice[215] = 330.5;
       },
       "215┊水泥┊t┊280| 330.5"},
      {"empty utility input", [](App&) {}, "其他数据1| "},
      {"trailer version", [](App&) {}, "qelmo.exe  版本：V2.31.86"},
      {"trailer time", [](App&) {}, "编制时间: 2024-5-3 / 14:05:09"},
      {"trailer warning", [](App&) {},
       "橡岭土地整理警告:对本文件进行的任何修改都会导致文件损坏,影响造价的正常计算!"},
  };
  for (const Case& c : cases) {
    auto a = Fresh();
    c.setUp(*a);
    const Lines lines = WriteOf(*a);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
        << c.what << ": no line [" << c.line << "]";
  }
}

TEST_F(ProjectFileTest, MarkersStandInFileOrder) {
  const Lines lines = WriteOf(*app);
  const Lines markers = {
      "[1000 文件头]| ",    "[1100 自定义]| ",    "[2000 主表格]| ",         "[3000  属性]| ",
      "[3100  说明]| ",     "[4000  工料机]| ",   "[5000  费率]| ",          "[6000 自采材料]| ",
      "[6100 运输费用]| ",  "[6200 原价计算]| ",  "[7000 单元格批注]| ",     "[7100 单元格设置]| ",
      "[8000 总价调整]| ",  "[8100 补充数据]| ",  "[8500 混凝土砂浆数据]| ", "[8600 其他数据1]| ",
      "[8700 其他数据2]| ", "[8800 其他数据3]| ", "[9999 文件结束]| "};
  std::size_t at = 0;
  for (const std::string& m : markers) {
    auto it = std::find_if(lines.begin() + static_cast<long>(at), lines.end(),
                           [&](const std::string& l) { return l.rfind(m, 0) == 0; });
    ASSERT_NE(it, lines.end()) << m << " missing or out of order";
    at = static_cast<std::size_t>(it - lines.begin());
  }
  EXPECT_EQ(lines.size() - at, 6u) << "the trailer follows the end marker";
}

// ---- texts that could break their line

// How a written text comes back, by the separators of its line.
enum class Kind {
  Field,  // one "|" field: "|" becomes "｜", a line break a blank
  Head,   // a part of a resource head: also "┊" becomes "┆"
  Comma,  // a part of a comma entry: also "," and "，" become "、"
  Note,   // a note: "|", "," and "，" become "、"
  Line,   // a whole line of its own: only a line break becomes a blank
  Lines,  // the description: every line break comes back as CR LF
};

// The documented replacement of each separator, by kind (Field, Head, Comma,
// Note, Line, Lines).
struct Separator {
  std::string text;
  std::array<std::string, 6> becomes;
};
const Separator kSeparators[] = {
    {"|", {"｜", "｜", "｜", "、", "|", "|"}},   {"┊", {"┊", "┆", "┊", "┊", "┊", "┊"}},
    {",", {",", ",", "、", "、", ",", ","}},     {"，", {"，", "，", "、", "、", "，", "，"}},
    {"\r\n", {" ", " ", " ", " ", " ", "\r\n"}}, {"\n", {" ", " ", " ", " ", " ", "\r\n"}},
    {"\r", {" ", " ", " ", " ", " ", "\r\n"}},
};
// Texts that read as section markers, in old readers or in ours.
const std::string kMarkerTexts[] = {"[9999 文件结束]", "[3000  属性]",
                                    " [1000 文件头]",  "\r\n[9999 文件结束]",
                                    "[2000 主表格]| ", "[7100 单元格设置]| 5|2|2|0|0|0"};

// A text that begins like a marker, leading blanks aside, gets "［" for its "[".
std::string Guarded(std::string text) {
  const std::size_t at = text.find_first_not_of(' ');
  if (at != std::string::npos && text[at] == '[') text.replace(at, 1, "［");
  return text;
}

std::string Replaced(std::string text, Kind kind) {
  if (kind == Kind::Lines) {
    text = vb::Replace(vb::Replace(text, "\r\n", "\n"), "\r", "\n");
    return vb::Replace(text, "\n", "\r\n");
  }
  for (const Separator& s : kSeparators) {
    text = vb::Replace(text, s.text, s.becomes[static_cast<int>(kind)]);
  }
  return text;
}

// Every text field of every written line: how the writer takes it, and where
// the reader puts it back. `prefix` stands before the probe where the line's
// own layout needs a leading code.
struct Access {
  std::function<void(App&, const std::string&)> set;
  std::function<std::string(App&)> get;
};
struct TextField {
  const char* name;
  Kind kind;
  bool beginsLine;  // the text is the first field of its line
  bool trimmed;     // read back without outer blanks
  std::string prefix;
  Access access;
};

std::vector<TextField> AllTextFields() {
  using P = ModPubVar;
  using Ref = std::function<std::string&(App&)>;
  auto ref = [](Ref r) {
    return Access{[r](App& a, const std::string& t) { r(a) = t; }, [r](App& a) { return r(a); }};
  };
  auto pub = [&](std::string P::*member) {
    return ref([member](App& a) -> std::string& { return a.pub.*member; });
  };
  auto cell = [](int col) {
    return Access{[col](App& a, const std::string& t) { a.MainSheet().SetTextMatrix(2, col, t); },
                  [col](App& a) {
                    return a.MainSheet().Rows() > 2 ? a.MainSheet().TextMatrix(2, col) : "<cut>";
                  }};
  };
  const Access note{
      [](App& a, const std::string& t) { a.MainSheet().SetCellData(2, 5, t); },
      [](App& a) { return a.MainSheet().Rows() > 2 ? a.MainSheet().CellData(2, 5) : "<cut>"; }};
  // Self-quarried lines are numbered from 1 again when read.
  const Access quarried{[](App& a, const std::string& t) { a.pub.SelfQuarriedLines[3] = t; },
                        [](App& a) { return a.pub.SelfQuarriedLines[1]; }};
  return {
      {"sheet column 0", Kind::Field, true, true, "", cell(0)},
      {"sheet name", Kind::Field, false, true, "", cell(MainSheet::Name)},
      {"sheet last column", Kind::Field, false, true, "", cell(30)},
      {"cell note", Kind::Note, false, true, "", note},
      {"project name", Kind::Field, true, true, "", pub(&P::ProjectName)},
      {"compile scope", Kind::Field, false, true, "", pub(&P::CompileScope)},
      {"contract section", Kind::Field, false, true, "", pub(&P::ContractSection)},
      {"compiled by", Kind::Field, false, true, "", pub(&P::CompiledBy)},
      {"reviewed by", Kind::Field, false, true, "", pub(&P::ReviewedBy)},
      {"compile date", Kind::Field, false, true, "", pub(&P::CompileDate)},
      {"project grade", Kind::Field, false, true, "", pub(&P::ProjectGrade)},
      {"investment type", Kind::Field, false, true, "", pub(&P::InvestmentType)},
      {"build type", Kind::Field, false, true, "", pub(&P::BuildType)},
      {"works type", Kind::Field, false, true, "", pub(&P::WorksType)},
      {"altitude", Kind::Field, false, true, "", pub(&P::Altitude)},
      {"labour factor text", Kind::Field, false, true, "", pub(&P::LabourFactorText)},
      {"machine factor text", Kind::Field, false, true, "", pub(&P::MachineFactorText)},
      {"owner name", Kind::Field, false, true, "", pub(&P::OwnerName)},
      {"extra property", Kind::Field, false, true, "", pub(&P::ExtraProperty)},
      {"compiling unit", Kind::Field, false, true, "", pub(&P::CompilingUnit)},
      {"description", Kind::Lines, true, false, "", pub(&P::ProjectNote)},
      {"machine cost rise", Kind::Field, false, true, "", pub(&P::MachineCostRise)},
      {"labour price text", Kind::Field, false, true, "", pub(&P::LabourPriceText)},
      {"resource name", Kind::Head, false, true, "",
       ref([](App& a) -> std::string& { return a.pub.ResourceName[215]; })},
      {"resource unit", Kind::Head, false, true, "",
       ref([](App& a) -> std::string& { return a.pub.ResourceUnit[215]; })},
      {"material price record", Kind::Field, false, false, "",
       ref([](App& a) -> std::string& { return a.pub.MaterialPriceRecord[215]; })},
      {"machine composition", Kind::Field, false, false, "",
       ref([](App& a) -> std::string& { return a.pub.MachineComposition[2]; })},
      {"machine road fee", Kind::Field, false, false, "",
       ref([](App& a) -> std::string& { return a.pub.MachineRoadFee[2]; })},
      {"fee file name", Kind::Field, false, true, "", pub(&P::FeeFileName)},
      {"fee file note", Kind::Field, false, true, "", pub(&P::FeeFileNote)},
      {"fee category name", Kind::Field, true, true, "",
       ref([](App& a) -> std::string& { return a.pub.FeeCategoryNames[2]; })},
      {"fee category rate line", Kind::Field, false, true, "",
       ref([](App& a) -> std::string& { return a.pub.FeeCategoryRateLines[2]; })},
      {"self-quarried line", Kind::Line, true, false, "", quarried},
      {"freight line", Kind::Line, false, false, "215,",
       ref([](App& a) -> std::string& { return a.pub.FreightLines[215]; })},
      {"original price line", Kind::Line, false, false, "215,",
       ref([](App& a) -> std::string& { return a.pub.OriginalPriceLines[215]; })},
      {"saved rate line", Kind::Field, false, true, "",
       ref([](App& a) -> std::string& { return a.pub.TotalAdjustSavedRates[1]; })},
      {"supplementary name", Kind::Comma, false, true, "",
       ref([](App& a) -> std::string& { return a.pub.ResourceName[1600]; })},
      {"supplementary unit", Kind::Comma, false, true, "",
       ref([](App& a) -> std::string& { return a.pub.ResourceUnit[1600]; })},
      {"main materials", Kind::Field, false, true, "", pub(&P::MainMaterialsList)},
      {"main machines", Kind::Field, false, true, "", pub(&P::MainMachinesList)},
      {"mix composition", Kind::Field, false, false, "600,",
       ref([](App& a) -> std::string& { return a.pub.MixComposition[600 - 550]; })},
      {"utility input", Kind::Field, false, true, "",
       ref([](App& a) -> std::string& { return a.pub.UtilityInputs[1]; })},
  };
}

// Every text field × every separator and marker text: the project reads back
// as it was saved, the text itself after its documented replacement only.
TEST_F(ProjectFileTest, EveryTextFieldSurvivesEverySeparatorAndMarkerText) {
  std::vector<std::pair<std::string, bool>> probes;  // text, reads as a marker
  for (const Separator& s : kSeparators) probes.emplace_back("甲" + s.text + "乙", false);
  for (const std::string& m : kMarkerTexts) probes.emplace_back(m, true);

  // The populated project, with a supplementary resource that it uses
  // unpriced: only its supplementary line carries its name and unit.
  auto project = [this](const TextField& field, const std::string& text) {
    auto a = Fresh();
    Populate(*a);
    auto& p = a->pub;
    p.ResourceExists[1600] = 1600;
    p.ResourceKindMark[1600] = -1;
    p.ResourceUsed[1600] = 1600;
    p.ResourceName[1600] = "块石";
    p.ResourceUnit[1600] = "m3";
    p.ResourceBasePrice[1600] = 55;
    field.access.set(*a, text);
    return a;
  };
  for (const TextField& field : AllTextFields()) {
    for (const auto& [probe, marker] : probes) {
      SCOPED_TRACE(std::string(field.name) + " holding [" + probe + "]");
      std::string want = Replaced(probe, field.kind);
      if (marker && field.beginsLine && field.kind == Kind::Lines) {
        std::string lines;
        for (const std::string& line : textfile::SplitLines(want)) {
          // The reader drops the empty lines a description begins with.
          if (lines.empty() && line.empty()) continue;
          lines += (lines.empty() ? "" : "\r\n") + Guarded(line);
        }
        want = lines;
      } else if (marker && field.beginsLine) {
        want = Guarded(want);
      }
      want = field.prefix + want;
      if (field.trimmed) want = vb::Trim(want);

      auto b = Fresh();
      const projectfile::ReadResult r =
          ReadInto(*b, WriteOf(*project(field, field.prefix + probe)), "abc");
      EXPECT_TRUE(r.ok() && r.message.empty()) << r.message;
      EXPECT_EQ(field.access.get(*b), want);
      // Nothing else moved: the reopened project is the saved one with the
      // text as it came back.
      b->pub.CurrentRow = r.savedCurrentRow.value_or(0);
      b->pub.ResourceUsed[1600] = 1600;  // the sheet's screening marks it again
      const Lines expected = WriteOf(*project(field, want));
      const Lines again = WriteOf(*b);
      EXPECT_TRUE(expected == again) << LineDiff(expected, again);
    }
  }
}

TEST(PasswordCode, CodesOfCharacters) {
  struct Case {
    const char* password;
    const char* code;
  };
  const Case cases[] = {
      {"abc", "9899100"}, {"中", "-10543"}, {"a中", "98-10543"}, {"", ""}, {" ", "33"}};
  for (const Case& c : cases)
    EXPECT_EQ(projectfile::PasswordCode(c.password), c.code) << c.password;
}

// Row ids and quota numbers are read without vb::Val when they are plain
// digits: every other text must still read as vb::Val reads it.
TEST(CellValue, ReadsAsValDoes) {
  // clang-format off
  const char* const texts[] = {"10001", "007", "0", "123456789", "1234567890", "", "1e3", "&H10",
                               " 12 3", "1,5", "１２", "-", ".", "12.5", "-3", "+4", "12a", "a12",
                               " 7", "7 ", "\t7", "99999999999999999999"};
  // clang-format on
  for (const char* t : texts) EXPECT_EQ(projectfile::CellValue(t), vb::Val(t)) << t;
}

// A file of the header, the given lines and the end marker.
Lines FileOf(const Lines& body, const std::string& header = "设置密码||新版本2.0") {
  Lines lines = {"[1000 文件头]| ", header};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("[9999 文件结束]| ");
  return lines;
}

TEST_F(ProjectFileTest, ReadsSectionLinesAsDocumented) {
  struct Case {
    const char* what;
    Lines body;
    std::function<void(const App&)> check;
  };
  const std::string row31 = "一|||土地平整|||||3||||||||||||||||||||||";
  const Case cases[] = {
      {"kind 2 counts as 1, zeros overwrite nothing",
       {"[3000  属性]| ", "属性文件|  2 | 0 | 0 | 4"},
       [](const App& a) {
         EXPECT_EQ(a.pub.ProjectKind, 1);
         EXPECT_EQ(a.pub.OtherWorksRate, 0);
         EXPECT_EQ(a.pub.PropertyNumbers[2], 4);
       }},
      {"older property line empties missing texts and derives the stage factor",
       {"[3000  属性]| ",
        "名 | 范围 | 段 |  5 |  0 |  3 |  3.22 | 甲 | 乙 | 日 |   |  | 概算项目 "},
       [](const App& a) {
         EXPECT_EQ(a.pub.ProjectName, "名");
         EXPECT_EQ(a.pub.InvestmentType, "概算项目");
         EXPECT_EQ(a.pub.Altitude, "");
         EXPECT_EQ(a.pub.QuotaStageFactor, 1.05);
         EXPECT_EQ(a.pub.ProjectScale, 5);
       }},
      {"a lone final bar keeps the compiling unit",
       {"[3000  属性]| ",
        "a | b | c |  1 |  0 |  0 |  0 |  |  |  |   |  |  |  |  |  0 |  |  |  |  "
        "|  |  0 | |"},
       [](const App& a) { EXPECT_EQ(a.pub.CompilingUnit, ""); }},
      {"older settings line takes the defaults",
       {"[4000  工料机]| ", "工料机单价| 1.2"},
       [](const App& a) {
         EXPECT_EQ(a.pub.FixedCostFactor, 1.2);
         EXPECT_FLOAT_EQ(a.pub.ShipLabourPrice, 20.05f);
         EXPECT_FLOAT_EQ(a.pub.DiverLabourPrice, 35);
         EXPECT_EQ(a.pub.PriceRiseRate, 5);
         EXPECT_EQ(a.pub.EstimateYear, 0);
         EXPECT_EQ(a.pub.LabourFactor, 1);
       }},
      {"machine without road fee: the composition loses the line's final bar",
       {"[4000  工料机]| ", "1002┊推土机┊台班┊789.6| 812.3| 230.5|1002,1|"},
       [](const App& a) {
         EXPECT_EQ(a.pub.MachineComposition[2], "1002,1");
         EXPECT_EQ(a.pub.MachineRoadFee[2], "");
         EXPECT_EQ(a.pub.ResourceUsed[1002], 1002);
         EXPECT_EQ(a.pub.ResourceName[1002], "推土机");
       }},
      {"machine with neither composition nor road fee",
       {"[4000  工料机]| ", "1003┊┊┊0| 5| 1||"},
       [](const App& a) { EXPECT_EQ(a.pub.MachineComposition[3], ""); }},
      {"fee line and a category line",
       {"[5000  费率]| ", "费率文件|标准费率|备注| 1| 1|0|3|3.22|0|  ",
        "2  石方工程 | 0,0,0,0,0,0,2.5,0,0,0,3,0,0,6.5"},
       [](const App& a) {
         EXPECT_EQ(a.pub.FeeFileName, "标准费率");
         EXPECT_EQ(a.pub.FeeFileNote, "备注");
         EXPECT_EQ(a.pub.FeeRatesSet, 1);
         EXPECT_EQ(a.pub.FeeCategoryNames[1], "2  石方工程");
         EXPECT_EQ(a.pub.FeeRateTable(1, 1), 2.5);
         EXPECT_EQ(a.pub.FeeRateTable(1, 2), 3);
         EXPECT_EQ(a.pub.FeeRateTable(1, 3), 6.5);
       }},
      {"cell settings marker values",
       {"[7100 单元格设置]| 5|2|2|0|0|0"},
       [](const App& a) { EXPECT_EQ(a.pub.AmountDecimals, 2); }},
      {"more than 29 notes in one row are all read",
       {"[2000 主表格]| ", "", "[7000 单元格批注]| ",
        [] {
          std::string l = "批1行";
          for (int c = 0; c <= 30; ++c) l += "|1," + std::to_string(c) + ",n" + std::to_string(c);
          return l;
        }()},
       [](const App& a) { EXPECT_EQ(a.MainSheet().CellData(1, 30), "n30"); }},
      {"sheet fields as the line splitter takes them",
       {"[2000 主表格]| ", "  1 | a |", "x|b||", "", "|||挖土|10001"},
       [](const App& a) {
         const ui::Grid& g = a.MainSheet();
         ASSERT_EQ(g.Rows(), 5);
         EXPECT_EQ(g.TextMatrix(1, 0), "1");
         EXPECT_EQ(g.TextMatrix(1, 1), "a");
         EXPECT_EQ(g.TextMatrix(1, 2), "");
         EXPECT_EQ(g.TextMatrix(2, 1), "b");
         EXPECT_EQ(g.TextMatrix(2, 2), "");
         for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(3, c), "") << c;
         EXPECT_EQ(g.TextMatrix(4, MainSheet::Name), a.pub.QuotaNameIndent + "挖土");
         EXPECT_EQ(g.TextMatrix(4, MainSheet::QuotaNo), "10001");
         EXPECT_EQ(g.CellForeColor(4, 0), a.pub.LevelColour4);
         EXPECT_EQ(g.RowHeight(4), 300);
       }},
      {"a one-blank properties marker is no marker",
       {"[2000 主表格]| ", row31, "[3000 属性]| "},
       [](const App& a) { EXPECT_EQ(a.MainSheet().Rows(), 3); }},
      {"a row that an older version wrote like the end marker is a row",
       {"[2000 主表格]| ", "[9999 文件结束]" + std::string(30, '|'), row31, "[3100  说明]| ", "x"},
       [](const App& a) {
         EXPECT_EQ(a.MainSheet().Rows(), 3);
         EXPECT_EQ(a.MainSheet().TextMatrix(1, 0), "[9999 文件结束]");
         EXPECT_EQ(a.pub.ProjectNote, "x");
       }},
      {"a row like the cell settings marker is a row",
       {"[2000 主表格]| ", "[7100 单元格设置]|1|2|3|4|5|6|7", "[3000  属性]|x"},
       [](const App& a) {
         EXPECT_EQ(a.MainSheet().Rows(), 3);
         EXPECT_EQ(a.MainSheet().TextMatrix(1, 7), "7");
         EXPECT_EQ(a.MainSheet().TextMatrix(2, 1), "x");
         EXPECT_EQ(a.pub.UnitPriceDecimals, 2);
       }},
      {"marker lines without the blank or with blanks around are markers",
       {"  [3100  说明]|", "x", "[7100 单元格设置]|3|4 ", "[3100  说明]|  ", "y"},
       [](const App& a) {
         EXPECT_EQ(a.pub.ProjectNote, "x\r\ny");
         EXPECT_EQ(a.pub.UnitPriceDecimals, 4);
       }},
      {"two sheet sections append",
       {"[2000 主表格]| ", row31, "[3100  说明]| ", "x", "[2000 主表格]| ", row31},
       [](const App& a) {
         EXPECT_EQ(a.MainSheet().Rows(), 3);
         EXPECT_EQ(a.pub.ProjectNote, "x");
       }},
      {"lines after the end marker are never read",
       {"[3100  说明]| ", "留", "[9999 文件结束]| ", "[3100  说明]| ", "不读"},
       [](const App& a) { EXPECT_EQ(a.pub.ProjectNote, "留"); }},
      {"mixes of the whole range, 555 included",
       {"[8500 混凝土砂浆数据]| ", "555,1,2", "910,1,2"},
       [](const App& a) {
         EXPECT_EQ(a.pub.ResourceExists[555], 555);
         EXPECT_EQ(a.pub.MixComposition[5], "555,1,2");
         EXPECT_EQ(a.pub.MixComposition[360], "910,1,2");
       }},
      {"supplementary resource keeps a known name",
       {"[8100 补充数据]| ", "补充工料|1,新名,新单位,9,9,-1", "补充工料|1600,块石,m3,55,60,-1",
        "主要材料|"},
       [](const App& a) {
         EXPECT_EQ(a.pub.ResourceName[1], "老名");
         EXPECT_EQ(a.pub.ResourceName[1600], "块石");
         EXPECT_EQ(a.pub.ResourceBasePrice[1600], 55);
         EXPECT_EQ(a.pub.ResourceKindMark[1600], -1);
         EXPECT_EQ(a.pub.MainMaterialsList, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = Fresh();
    a->pub.ResourceName[1] = "老名";
    a->pub.ResourceUnit[1] = "工日";
    const projectfile::ReadResult r = ReadInto(*a, FileOf(c.body));
    ASSERT_TRUE(r.ok()) << r.message;
    c.check(*a);
  }
}

// A supplementary resource lives in the file only by its supplementary line:
// one the project uses keeps its name and unit through every later open and
// save, priced or not, with no calculation in between.
TEST_F(ProjectFileTest, UsedSupplementaryResourcesSurviveOpenAndSaveAgain) {
  struct Case {
    const char* what;
    int code;
    double price;
  };
  const Case cases[] = {
      {"material at price 0", 1600, 0},
      {"machine at price 0", 2600, 0},
      {"priced material", 1601, 8.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = Fresh();
    auto& p = a->pub;
    p.ResourceExists[c.code] = static_cast<int16_t>(c.code);
    p.ResourceKindMark[c.code] = -1;
    p.ResourceUsed[c.code] = static_cast<int16_t>(c.code);
    p.ResourceName[c.code] = "自备料";
    p.ResourceUnit[c.code] = "m3";
    p.ResourceBasePrice[c.code] = 3;
    p.ResourceBudgetPrice[c.code] = c.price;
    Lines saved = WriteOf(*a);
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      auto b = Fresh();
      ASSERT_TRUE(ReadInto(*b, saved).ok());
      const auto& q = b->pub;
      EXPECT_EQ(q.ResourceName[c.code], "自备料");
      EXPECT_EQ(q.ResourceUnit[c.code], "m3");
      EXPECT_EQ(q.ResourceBasePrice[c.code], 3);
      EXPECT_EQ(q.ResourceKindMark[c.code], -1);
      EXPECT_EQ(q.ResourceUsed[c.code], c.code) << "the project still uses it";
      EXPECT_EQ(q.ResourceBudgetPrice[c.code], c.price);
      const Lines again = WriteOf(*b);
      EXPECT_EQ(saved, again) << LineDiff(saved, again);
      saved = again;
    }
  }
}

// A save keeps the price of every resource a row uses, through its mixes,
// whatever the marks of the last screening say: one that stopped, or one
// that ran before the row came back, leaves them short.
TEST_F(ProjectFileTest, EveryResourceARowUsesKeepsItsPriceWhateverTheMarks) {
  auto& p = app->pub;
  ui::Grid& g = app->MainSheet();
  g.SetTextMatrix(1, MainSheet::QuotaNo, "10001");
  g.SetTextMatrix(1, MainSheet::QuotaData, "10001,10,1,560,1,1601,1,-1");
  p.MixComposition[560 - 550] = "560,C10混凝土,11,2,-1";
  for (const auto& [code, price] : {std::pair{10, 3.0}, {11, 4.0}, {560, 8.0}, {12, 5.0}}) {
    p.ResourceName[code] = "料" + std::to_string(code);
    p.ResourceBudgetPrice[code] = price;
  }
  p.ResourceExists[1601] = 1601;
  p.ResourceKindMark[1601] = -1;
  p.ResourceName[1601] = "自备料";
  p.ResourceUnit[1601] = "m3";
  for (int c = 0; c <= ModPubVar::CodeHi; ++c) p.ResourceUsed[c] = 0;
  const Lines lines = WriteOf(*app);
  auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(start); });
  };
  EXPECT_TRUE(has("10┊料10┊┊0| 3"));
  EXPECT_TRUE(has("11┊料11┊┊0| 4"));
  EXPECT_TRUE(has("560┊料560┊┊0| 8"));
  EXPECT_TRUE(has("补充工料|1601,自备料,m3,0,0,-1"));
  EXPECT_FALSE(has("12┊"));
}

TEST_F(ProjectFileTest, SheetHoldsAtMost32765RowsAndALongerOneIsRefused) {
  Lines body = {"[2000 主表格]| "};
  body.insert(body.end(), 32765, "a|b");
  auto a = Fresh();
  ASSERT_TRUE(ReadInto(*a, FileOf(body)).ok());
  EXPECT_EQ(a->MainSheet().Rows(), 32766);
  EXPECT_EQ(a->MainSheet().TextMatrix(32765, 1), "b");
  body.push_back("a|b");
  auto b = Fresh();
  const projectfile::ReadResult r = ReadInto(*b, FileOf(body));
  EXPECT_EQ(r.status, projectfile::ReadStatus::TooManyRows);
  EXPECT_EQ(r.message,
            "文件：p.qel  的表格超过32765行，超出了表格行数的上限，无法打开本项目；现新建一项目。");
}

// Every way a read can fail: the status, and the message the user is shown.
TEST_F(ProjectFileTest, FailedReadsSayWhyAndNeverPassForSuccess) {
  struct Case {
    const char* what;
    Lines lines;
    std::string password;
    projectfile::ReadStatus status;
    std::string message;  // empty: none shown
    std::string title;
    ui::MsgIcon icon;
  };
  using S = projectfile::ReadStatus;
  const auto exclam = ui::MsgIcon::Exclamation;
  const Case cases[] = {
      {"newer version", FileOf({"[2000 主表格]| ", "a"}, "设置密码||新版本3"), "", S::NewerVersion,
       "该文件是由高版本软件创建，本软件无法打开。", "问题提示", ui::MsgIcon::Information},
      {"wrong password", FileOf({}, "设置密码|9899100|新版本2.0"), "abd", S::WrongPassword,
       "密码不正确，无法打开本项目；现新建一项目。", "密码错误", exclam},
      {"cancelled password", FileOf({}, "设置密码|9899100|新版本2.0"), "", S::PasswordCancelled, "",
       "", ui::MsgIcon::Information},
      {"resource code outside the tables", FileOf({"[4000  工料机]| ", "20000┊x┊t┊1| 5"}), "",
       S::Damaged, "文件：p.qel  第4行已损坏，无法打开本项目；现新建一项目。", "问题提示", exclam},
      {"note on a row the sheet lacks", FileOf({"[7000 单元格批注]| ", "批9行|9,3,a"}), "",
       S::Damaged, "文件：p.qel  第4行已损坏，无法打开本项目；现新建一项目。", "问题提示", exclam},
      {"sheet rows under an unknown mark", FileOf({"[2000 主表格]| ", "a|b"}, "设置密码||旧版"), "",
       S::UnknownVersion, "文件：p.qel  的版本无法识别，不能读取其中的表格；现新建一项目。",
       "问题提示", exclam},
      {"sheet rows before the header",
       {"[1000 文件头]| ", "[2000 主表格]| ", "a"},
       "",
       S::UnknownVersion,
       "文件：p.qel  的版本无法识别，不能读取其中的表格；现新建一项目。",
       "问题提示",
       exclam},
      // Numbers no Double holds: the project would open and then fail every save.
      {"base price beyond a Double", FileOf({"[4000  工料机]| ", "160┊塑料薄膜┊m2┊.1e9998| .9"}),
       "", S::Damaged, "文件：p.qel  第4行已损坏，无法打开本项目；现新建一项目。", "问题提示",
       exclam},
      {"project scale beyond a Double", FileOf({"[3000  属性]| ", "属性文件|  1 | 1e999"}), "",
       S::Damaged, "文件：p.qel  第4行已损坏，无法打开本项目；现新建一项目。", "问题提示", exclam},
      {"self-quarried parameter not a number", FileOf({"[6000 自采材料]| ", "自采材料|abc"}), "",
       S::Damaged, "文件：p.qel  第4行已损坏，无法打开本项目；现新建一项目。", "问题提示", exclam},
      {"a 21st utility line",
       [] {
         Lines body = {"[8600 其他数据1]| "};
         for (int i = 0; i < 21; ++i) body.push_back("其他数据1| x");
         return FileOf(body);
       }(),
       "", S::Damaged, "文件：p.qel  第24行已损坏，无法打开本项目；现新建一项目。", "问题提示",
       exclam},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ScriptedHost h;
    App a(h);
    ResetProjectVariables(a.pub);
    a.MainSheet().SetRows(2);
    projectfile::ReadOptions o;
    o.askPassword = [&] { return c.password; };
    const projectfile::ReadResult r = projectfile::ReadLines(a, c.lines, o, "p.qel");
    EXPECT_EQ(r.status, c.status);
    projectfile::ShowReadResult(h, r);
    if (c.message.empty()) {
      EXPECT_TRUE(h.Messages().empty());
      continue;
    }
    ASSERT_EQ(h.Messages().size(), 1u);
    EXPECT_EQ(h.Messages()[0].prompt, c.message);
    EXPECT_EQ(h.Messages()[0].title, c.title);
    EXPECT_EQ(h.Messages()[0].icon, c.icon);
    if (c.status == S::WrongPassword) {
      EXPECT_EQ(a.pub.ProjectPassword, "");
    }
  }
}

TEST_F(ProjectFileTest, FeeCategoryWithNameBeyondTheMenuIsADamagedFile) {
  Lines body = {"[5000  费率]| "};
  for (int k = 1; k <= 30; ++k) body.push_back(" | ");
  body.push_back("31  多余 | ");
  EXPECT_EQ(ReadInto(*app, FileOf(body)).status, projectfile::ReadStatus::Damaged);
  auto b = Fresh();
  body.back() = " | ";
  EXPECT_TRUE(ReadInto(*b, FileOf(body)).ok()) << "an unnamed 31st category is harmless";
}

// Categories left without a name stay so through a save: the new project's
// names must not come back in their place.
TEST_F(ProjectFileTest, UnnamedCategoriesStayUnnamedThroughASave) {
  const Lines cases[] = {
      {"[5000  费率]| ", "费率文件|||", " | ", " | ", " | ", " | ", " | ", " | ", " | "},
      // Only an early one named; blank lines count as categories too.
      {"[5000  费率]|", "", "", "", "|", "", "", "||"},
  };
  for (const Lines& body : cases) {
    SCOPED_TRACE(body.size());
    auto a = Fresh();
    ASSERT_TRUE(ReadInto(*a, FileOf(body)).ok());
    const Lines first = WriteOf(*a);
    auto b = Fresh();
    ASSERT_TRUE(ReadInto(*b, first).ok());
    EXPECT_EQ(b->pub.FeeCategoryNames[7], "") << "the new project's name came back";
    EXPECT_EQ(WriteOf(*b), first);
  }
}

TEST_F(ProjectFileTest, RightPasswordOpensAndKeepsItForTheNextSave) {
  const Lines lines = FileOf({}, "设置密码|-10543|新版本2.0");
  ASSERT_TRUE(ReadInto(*app, lines, " 中 ").ok());
  EXPECT_EQ(app->pub.ProjectPassword, "中");
  EXPECT_EQ(app->pub.InputDialogText, "-10543") << "the typed text does not stay behind";
}

TEST_F(ProjectFileTest, FilesThatAreNoProjectOrCannotBeReadAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;  // nothing written when empty
    projectfile::ReadStatus status;
    std::string message;
  };
  const fs::path file = dir / "x.qel";
  using S = projectfile::ReadStatus;
  const Case cases[] = {
      {"foreign text file", "hello\r\nworld\r\n", S::NotProjectFile,
       "文件：" + file.string() + "  不是项目文件，无法打开；现新建一项目。"},
      {"empty file", std::string(), S::NotProjectFile,
       "文件：" + file.string() + "  不是项目文件，无法打开；现新建一项目。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(textfile::WriteBytes(file, c.bytes).ok);
    ui::ScriptedHost h;
    App a(h);
    const projectfile::ReadResult r = projectfile::Read(a, file, {});
    EXPECT_EQ(r.status, c.status);
    projectfile::ShowReadResult(h, r);
    ASSERT_EQ(h.Prompts(), std::vector<std::string>{c.message});
  }
  ui::ScriptedHost h;
  App a(h);
  const projectfile::ReadResult missing = projectfile::Read(a, dir / "无.qel", {});
  EXPECT_EQ(missing.status, S::CannotRead);
  EXPECT_EQ(missing.message,
            "读取文件：" + (dir / "无.qel").string() + "  时出错，无法打开本项目；现新建一项目。");
}

TEST_F(ProjectFileTest, FailedSaveLeavesTheOldFileAndSaysSo) {
  using Step = textfile::detail::WriteStep;
  const fs::path file = dir / "old.qel";
  ASSERT_TRUE(textfile::WriteBytes(file, "old content").ok);
  for (Step step : {Step::CreateTemp, Step::Write, Step::Sync, Step::Rename}) {
    projectfile::WriteOptions o;
    o.fault = [step](Step s) { return s == step; };
    const platform::Result r = projectfile::Write(*app, file, o);
    ASSERT_FALSE(r.ok);
    std::string bytes;
    ASSERT_TRUE(textfile::ReadBytes(file, bytes).ok);
    EXPECT_EQ(bytes, "old content");
    EXPECT_EQ(fs::directory_iterator(dir)->path(), file) << "no temporary file left";
    ui::ScriptedHost h;
    projectfile::ShowWriteFailure(h, r);
    ASSERT_EQ(h.Messages().size(), 1u);
    EXPECT_EQ(h.Messages()[0].prompt, "在保存文件时出错。\r\n写入文件：" + file.string() +
                                          "  时出错，请检查磁盘空间和写入权限。\r\n文件：" +
                                          file.string() + "  保持原样，没有被改写。");
    EXPECT_EQ(h.Messages()[0].title, "问题提示");
    EXPECT_EQ(h.Messages()[0].icon, ui::MsgIcon::Information);
  }
}

// A folder that cannot be written or a full disk is said as such, not as a
// failure that another try could mend; the old file stays.
TEST_F(ProjectFileTest, ASaveThatCannotSucceedSaysWhy) {
  using Step = textfile::detail::WriteStep;
  const fs::path file = dir / "old.qel";
  ASSERT_TRUE(textfile::WriteBytes(file, "old content").ok);
  const struct {
    Step step;
    int error;
    std::string cause;
  } cases[] = {
      {Step::CreateTemp, EACCES, "文件夹：" + dir.string() + "  不能写入。请保存到其他文件夹。"},
      {Step::Write, ENOSPC, "磁盘已满。请腾出磁盘空间，或保存到其他磁盘。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    projectfile::WriteOptions o;
    o.fault = [&c](Step s) {
      if (s != c.step) return false;
      errno = c.error;
      return true;
    };
    const platform::Result r = projectfile::Write(*app, file, o);
    EXPECT_EQ(r.message, "在保存文件时出错。\r\n写入文件：" + file.string() + "  时出错，" +
                             c.cause + "\r\n文件：" + file.string() + "  保持原样，没有被改写。");
    std::string bytes;
    ASSERT_TRUE(textfile::ReadBytes(file, bytes).ok);
    EXPECT_EQ(bytes, "old content");
  }
}

TEST_F(ProjectFileTest, FailureWhileBuildingASectionNamesThatSection) {
  struct Case {
    const char* what;
    std::function<void(App&)> breakIt;
    std::string message;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"properties", [inf](App& a) { a.pub.ProjectScale = inf; },
       "在保存工程属性数据时出错，请检查工程属性后再试试。"},
      // The properties line carries them, but the fee-rate window sets them.
      {"a rate of the fee-rate window", [inf](App& a) { a.pub.TaxRate = inf; },
       "在保存费率数据时出错，请点击费率后再试试。"},
      {"the other works' rate", [inf](App& a) { a.pub.OtherWorksRate = -inf; },
       "在保存费率数据时出错，请点击费率后再试试。"},
      {"prices",
       [inf](App& a) {
         a.pub.ResourceUsed[5] = 5;
         a.pub.ResourceBudgetPrice[5] = inf;
       },
       "在保存单价数据时出错，请点击单价后再试试。"},
      {"self-quarried", [inf](App& a) { a.pub.SelfQuarriedParameter = inf; },
       "在保存自采材料数据时出错，请打开自采材料后再试试。"},
      {"total adjustment", [inf](App& a) { a.pub.TotalAdjustPriceFactor = inf; },
       "在保存总价调整数据时出错，请恢复后再试试。"},
      {"supplementary",
       [](App& a) {
         a.pub.ResourceKindMark[7] = -1;
         a.pub.ResourceUsed[7] = 7;
         a.pub.ResourceExists[7] = 20000;
       },
       "在写入补充数据时出错，请再试试。"},
  };
  const fs::path file = dir / "keep.qel";
  ASSERT_TRUE(textfile::WriteBytes(file, "kept").ok);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = Fresh();
    c.breakIt(*a);
    const platform::Result r = projectfile::Write(*a, file);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.message + "\r\n文件：" + file.string() + "  保持原样，没有被改写。");
    std::string bytes;
    ASSERT_TRUE(textfile::ReadBytes(file, bytes).ok);
    EXPECT_EQ(bytes, "kept");
  }
}

}  // namespace

namespace {

// The lines of a section as written, up to the next marker.
Lines SectionLines(const Lines& file, const std::string& marker) {
  Lines body;
  bool in = false;
  for (const std::string& line : file) {
    if (line.rfind("[", 0) == 0) {
      if (in) break;
      in = line == marker;
      continue;
    }
    if (in) body.push_back(line);
  }
  return body;
}

// A bill: 一, 1. AB over a quota, 2. C (priced as a whole), the subtotal whose
// list 添加专项暂定金额 left names 1. AB.
void ProvisionalBill(App& a) {
  a.pub.ProjectKind = 3;
  ui::Grid& g = a.MainSheet();
  g.SetRows(6);
  const std::vector<std::vector<std::pair<int, std::string>>> rows = {
      {{MainSheet::PartNo, "一"}, {MainSheet::Name, "建筑工程"}, {MainSheet::RowId, "20"}},
      {{MainSheet::ItemNo, "1."}, {MainSheet::Name, "AB"}, {MainSheet::RowId, "81"}},
      {{MainSheet::QuotaNo, "10001"}, {MainSheet::Name, "  挖土"}, {MainSheet::RowId, "82"}},
      {{MainSheet::ItemNo, "2."},
       {MainSheet::Name, "C"},
       {MainSheet::AdjustState, "DJ"},
       {MainSheet::RowId, "83"}},
      {{MainSheet::Name, "已包含在清单合计中的专项暂定金额小计"},
       {MainSheet::RowId, "9"},
       {MainSheet::QuotaData, "3,一,1.,AB,,100,合计,, 100"}},
  };
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (const auto& [c, t] : rows[i]) g.SetTextMatrix(static_cast<int>(i) + 1, c, t);
}

std::vector<int> Marked(App& a) {
  std::vector<int> rows;
  const ui::Grid& g = a.MainSheet();
  for (int r = 1; r < g.Rows(); ++r)
    if (g.CellChecked(r, MainSheet::SectionNo) == ui::CellCheck::Checked) rows.push_back(r);
  return rows;
}

}  // namespace

// A bill's 专项暂定金额 marks are lines of "[8700 其他数据2]", which every
// reader passes over: the rest of the file is what it was without them, and
// they read back onto their rows. A file that records none (an earlier
// version's) takes them from the subtotal's list; one that records none
// outright has none.
TEST_F(ProjectFileTest, ProvisionalSumMarksAreKeptWhereEarlierReadersPassThemOver) {
  ProvisionalBill(*app);
  const Lines unmarked = WriteOf(*app);
  EXPECT_EQ(SectionLines(unmarked, "[8700 其他数据2]| "), Lines{"专项暂定金额| "});
  auto none = Fresh();
  ASSERT_TRUE(ReadInto(*none, unmarked).ok());
  EXPECT_TRUE(Marked(*none).empty());

  for (int r : {2, 4})
    app->MainSheet().SetCellChecked(r, MainSheet::SectionNo, ui::CellCheck::Checked);
  const Lines marked = WriteOf(*app);
  EXPECT_EQ(SectionLines(marked, "[8700 其他数据2]| "),
            (Lines{"专项暂定金额| 2", "专项暂定金额| 4"}));
  Lines without;
  for (const std::string& l : marked)
    if (l.rfind("专项暂定金额", 0) != 0) without.push_back(l);
  Lines unmarkedWithout = unmarked;
  std::erase(unmarkedWithout, std::string("专项暂定金额| "));
  EXPECT_EQ(without, unmarkedWithout);

  auto back = Fresh();
  ASSERT_TRUE(ReadInto(*back, marked).ok());
  EXPECT_EQ(Marked(*back), (std::vector<int>{2, 4}));
  EXPECT_EQ(WriteOf(*back), marked);

  // As an earlier version wrote it: the list's rows are the marks.
  auto earlier = Fresh();
  ASSERT_TRUE(ReadInto(*earlier, without).ok());
  EXPECT_EQ(Marked(*earlier), std::vector<int>{2});
}

// A mark line that names no row that can carry a mark is passed over, and
// never refuses the file; in a budget no mark is taken.
TEST_F(ProjectFileTest, ProvisionalSumMarksOnNoMarkableRowArePassedOver) {
  ProvisionalBill(*app);
  const Lines file = WriteOf(*app);
  const struct {
    const char* mark;
    int kind;
    std::vector<int> marked;
  } cases[] = {
      {"专项暂定金额| 4", 3, {4}},  {"专项暂定金额| 3", 3, {}},     {"专项暂定金额| 0", 3, {}},
      {"专项暂定金额| 6", 3, {}},   {"专项暂定金额| -2", 3, {}},    {"专项暂定金额| 2.5", 3, {}},
      {"专项暂定金额| abc", 3, {}}, {"专项暂定金额| 1e999", 3, {}}, 
      {"专项暂定金额| 4", 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + " kind " + std::to_string(c.kind));
    Lines lines;
    for (const std::string& l : file) {
      if (l == "专项暂定金额| ") continue;
      if (c.kind != 3 && l.rfind("属性文件|", 0) == 0) {
        lines.push_back("属性文件|  " + std::to_string(c.kind) + " | 0");
        continue;
      }
      lines.push_back(l);
      if (l == "[8700 其他数据2]| ") lines.push_back(c.mark);
    }
    auto a = Fresh();
    const projectfile::ReadResult r = ReadInto(*a, lines);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(Marked(*a), c.marked);
  }
}

// A refused file names the kind its property section gives, for the new
// empty project left in its place.
TEST_F(ProjectFileTest, ARefusedFileTellsItsKind) {
  const struct {
    Lines properties;
    std::optional<int16_t> kind;
  } cases[] = {
      {{"属性文件|  1 | 0"}, 1},
      {{"属性文件|  3 | 0"}, 3},
      {{"属性文件|  2 | 0"}, 1},
      {{"属性文件|  0 | 0"}, std::nullopt},
      {{"属性文件|  3 | 0",
        " |  |  |  0 |  0 |  0 |  0 |  |  |  |   |  |  |  |  |  0 |  |  |  |  |  |  88 | "},
       88},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.properties.empty() ? "none" : c.properties[0]);
    Lines body = {"[3000  属性]| "};
    body.insert(body.end(), c.properties.begin(), c.properties.end());
    auto a = Fresh();
    const projectfile::ReadResult r =
        ReadInto(*a, FileOf(body, "设置密码|9899100|新版本2.0"), "abd");
    EXPECT_EQ(r.status, projectfile::ReadStatus::WrongPassword);
    EXPECT_EQ(r.declaredKind, c.kind);
  }
}
