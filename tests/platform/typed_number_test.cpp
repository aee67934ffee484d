// Numbers a person types: the one checked conversion, the one rule for a
// figure that reads whole, and its refusal in a dialog's boxes and a grid's
// cells.

#include "platform/typed_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"

namespace {

const std::string k10000Digits(10000, '9');
const std::string k310Digits(310, '9');

TEST(TypedNumbers, ADoubleHoldsTheNumberOrTheTextIsRefused) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 0},
      {"12.5", 12.5},
      {"-3", -3},
      {"1e308", 1e308},
      {"-1e308", -1e308},
      {"1.79769313486231e308", 1.79769313486231e308},
      // A Double, but its 15-digit text would read back as an infinity.
      {"1.7976931348623157e308", std::nullopt},
      {"1e309", std::nullopt},
      {"1e999", std::nullopt},
      {"-1e999", std::nullopt},
      {"2d555", std::nullopt},
      {k310Digits, std::nullopt},
      {k10000Digits, std::nullopt},
      {"1e-999", 0},  // as small as nothing: Val reads 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 30));
    EXPECT_EQ(vb::CheckedVal(c.text), c.value);
    // Whatever it holds, its number text reads back as itself.
    if (const auto v = vb::CheckedVal(c.text)) {
      EXPECT_TRUE(vb::CheckedVal(vb::CStr(*v)));
    }
  }
  EXPECT_EQ(vb::CheckedValSingle("3.4e38"), 3.4e38f);
  EXPECT_EQ(vb::CheckedValSingle("3.5e38"), std::nullopt);
  EXPECT_EQ(vb::CheckedValSingle("1e300"), std::nullopt);
  EXPECT_EQ(vb::Stored(2.5), 2.5);
  EXPECT_THROW(vb::Stored(std::numeric_limits<double>::infinity()), vb::RuntimeError);
  EXPECT_THROW(vb::Stored(std::numeric_limits<double>::quiet_NaN()), vb::RuntimeError);
  EXPECT_FALSE(ui::NumberHeld("1e39", true));
}

// A typed figure reads whole as a number or is refused: a text that only
// begins with one would be stored as that beginning (1,500 as 1). A field
// whose window takes grouping commas out reads them in their places only;
// a formula field leaves "=…" to the window.
TEST(TypedNumbers, AFigureReadsWholeOrIsRefused) {
  struct Case {
    std::string text;
    bool plain, grouped;
  };
  const Case cases[] = {
      {"12", true, true},         {" 12 ", true, true},      {"\t12\t", true, true},
      {"", true, true},           {"   ", true, true},       {"-3.5", true, true},
      {"+.5", true, true},        {"5.", true, true},        {"1e5", true, true},
      {"1,500", false, true},     {"12,345.6", false, true}, {"1，500", false, true},
      {"1,234,567", false, true}, {"1,5", false, false},     {"1,50,0", false, false},
      {",500", false, false},     {"1500,", false, false},   {"1.5,00", false, false},
      {"1|2", false, false},      {"abc", false, false},     {"12abc", false, false},
      {"1 2", false, false},      {"12%", false, false},     {"&H10", false, false},
      {"1e", false, false},       {"-", false, false},       {".", false, false},
      {"１２", false, false},     {"1e999", false, false},   {"1," + k310Digits, false, false},
      {"=1+2", false, false},
  };
  ui::FigureField grouped("预算价");
  grouped.grouped = true;
  ui::FigureField formula("定额调整");
  formula.formula = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(ui::NumberHeld(c.text), c.plain);
    EXPECT_EQ(ui::FigureReads(c.text, ui::FigureField("预算价")), c.plain);
    EXPECT_EQ(ui::FigureReads(c.text, grouped), c.grouped);
    EXPECT_EQ(ui::FigureReads(c.text, formula), c.plain || c.text == "=1+2");
    EXPECT_TRUE(ui::FigureReads(c.text, ui::FigureField()));  // no figure field
  }
  for (const char* f : {"=1+2", " ＝A1*2", "=abc"}) EXPECT_TRUE(ui::FigureReads(f, formula)) << f;
}

TEST(TypedNumbers, ARefusalSaysWhetherTheTextIsNoNumberOrOutOfRange) {
  const struct {
    const char* text;
    bool grouped;
    const char* message;
  } cases[] = {{"1,500", false, "预算价不是数值，请重新输入。"},
               {"abc", false, "预算价不是数值，请重新输入。"},
               {"1|2", false, "预算价不是数值，请重新输入。"},
               {"1,5", true, "预算价不是数值，请重新输入。"},
               {"1e999", false, "预算价的数值超出了允许的范围，请重新输入。"},
               {"1,000e999", true, "预算价的数值超出了允许的范围，请重新输入。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ui::ScriptedHost host;
    ui::FigureField field("预算价");
    field.grouped = c.grouped;
    EXPECT_TRUE(ui::RefuseFigure(host, field, c.text));
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].prompt, c.message);
    EXPECT_EQ(host.Messages()[0].title, "信息提示");
  }
}

class Dialog : public ui::Form {
 public:
  Dialog() : Form("Dialog") {}
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::GridControl Grid1{*this, "Grid1"};
};

// What other programs write for a value that is no number, and numbers no
// Double holds; a text that is no number at all is not one of them.
TEST(TypedNumbers, NaNInfinitiesAndOverflowsAreNoNumberAPersonTypes) {
  const struct {
    const char* text;
    bool untypable;
  } cases[] = {{"NaN", true},   {"-nan", true},    {" inf ", true}, {"-Infinity", true},
               {"nan(0x1)", true}, {"1e999", true}, {"-2d555", true}, {"1e308", false},
               {"3600", false}, {"", false},       {"abc", false},  {"info", false},
               {"=1/2", false}, {"banana", false}};
  for (const auto& c : cases) EXPECT_EQ(vb::UntypableNumber(c.text), c.untypable) << c.text;
}

TEST(TypedNumbers, TheFirstBoxThatNoDoubleHoldsIsRefusedWithItsName) {
  ui::ScriptedHost host;
  Dialog d;
  d.Text1.SetText("12");
  d.Text2.SetText("12");
  EXPECT_FALSE(ui::RefuseUnheldNumbers(host, {{&d.Text1, "利润率"}, {&d.Text2, "税率", true}}));
  EXPECT_TRUE(host.Messages().empty());
  d.Text2.SetText("1e300");  // a Double, but no Single
  EXPECT_TRUE(ui::RefuseUnheldNumbers(host, {{&d.Text1, "利润率"}, {&d.Text2, "税率", true}}));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].prompt, "税率的数值超出了允许的范围，请重新输入。");
  EXPECT_EQ(host.Messages()[0].title, "信息提示");
  EXPECT_EQ(d.Text2.Text(), "1e300") << "what was typed stays to be mended";
}

TEST(TypedNumbers, ACellEditNoDoubleHoldsStaysOpenWithTheFieldsMessage) {
  ui::ScriptedHost host;
  Dialog d;
  ui::Grid& g = d.Grid1.grid;
  g.SetRows(3);
  g.SetCols(3);
  g.SetFixedRows(1);
  g.SetEditable(true);
  ui::GuardNumberCells(g, host, [](int, int c) { return std::string(c == 2 ? "单价" : ""); });
  int committed = 0;
  g.AfterEdit.connect([&](int, int) { ++committed; });
  struct Case {
    int col;
    std::string typed;
    bool refused;
    const char* message;
  } cases[] = {{2, "12", false, ""},
               {2, "1e999", true, "单价的数值超出了允许的范围，请重新输入。"},
               {2, k10000Digits, true, "单价的数值超出了允许的范围，请重新输入。"},
               {2, "1e308", false, ""},
               {1, "1e999", false, ""},
               {1, "1,500", false, ""},
               {2, "=1e999*2", true, "单价不是数值，请重新输入。"},
               {2, "", false, ""},
               {2, "1,500", true, "单价不是数值，请重新输入。"},
               {2, "abc", true, "单价不是数值，请重新输入。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 20));
    host.ClearRecords();
    g.SetTextMatrix(1, c.col, "7");
    g.SetRowCol(1, c.col);
    ASSERT_TRUE(g.BeginEdit());
    g.SetEditText(c.typed);
    const int before = committed;
    EXPECT_EQ(g.EndEdit(true), !c.refused);
    EXPECT_EQ(g.Editing(), c.refused);
    EXPECT_EQ(g.TextMatrix(1, c.col), c.refused ? "7" : c.typed);
    EXPECT_EQ(committed - before, c.refused ? 0 : 1);
    if (c.refused) {
      ASSERT_EQ(host.Messages().size(), 1u);
      EXPECT_EQ(host.Messages()[0].prompt, c.message);
      g.EndEdit(false);  // Esc: the cell keeps what it had
      EXPECT_EQ(g.TextMatrix(1, c.col), "7");
    } else {
      EXPECT_TRUE(host.Messages().empty());
    }
  }
}

}  // namespace
