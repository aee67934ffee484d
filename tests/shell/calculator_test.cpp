#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/vb.h"
#include "shell/frmjsq.h"

namespace {

namespace S = MainSheet;

class Calculator : public ProjectFixture {
 protected:
  struct Row {
    const char *id, *name, *unit, *quantity, *formula;
  };
  void SetUp() override {
    ProjectFixture::SetUp();
    NewProject(1);
  }
  void Rows(const std::vector<Row>& rows) {
    ui::Grid& g = sheet();
    g.SetRows(static_cast<int>(rows.size()) + 1);
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      const Row& x = rows[static_cast<size_t>(r - 1)];
      for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(r, c, "");
      g.SetTextMatrix(r, S::RowId, x.id);
      g.SetTextMatrix(r, S::Name, x.name);
      g.SetTextMatrix(r, S::Unit, x.unit);
      g.SetTextMatrix(r, S::Quantity, x.quantity);
      g.SetTextMatrix(r, S::QuantityFormula, x.formula);
    }
  }
  // Opens the calculator on row r through the menu.
  frmjsq& OpenOn(int r) {
    sheet().SetRowCol(r, S::Quantity);
    main().cdjsq.Click();
    frmjsq& f = app().Frmjsq();
    EXPECT_TRUE(f.IsShown());
    return f;
  }
};

TEST_F(Calculator, ResultBoxFollowsTheExpression) {
  Rows({{"101", "土方开挖", "m3", "", ""}, {"102", "回填", "m3", "12", ""}});
  struct Case {
    const char* expression;
    const char* digits;
    const char* shown;
    const char* box;  // the expression box after rewriting
  } cases[] = {
      {"2.345", "2位", "2.35", "2.345"},       {"-2.345", "2位", "-2.34", "-2.345"},
      {"1/8", "2位", "0.13", "1/8"},           {"1/3", "任意", "0.333333333333333", "1/3"},
      {"（2＋3）×4", "2位", "20", "(2+3)*4"},  {"2-2", "2位", "0", "2-2"},
      {"0.001", "2位", "0", "0.001"},          {"-1/4", "任意", "-.25", "-1/4"},
      {"1/0", "2位", "错误的运算", "1/0"},     {"5*[999,6]", "2位", "5*", "5*[999,6]"},
      {"3*[102,6]", "0位", "36", "3*[102,6]"},
  };
  frmjsq& f = OpenOn(1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.expression);
    f.Combo1.SetText(k.digits);
    f.Text1.SetText(k.expression);
    EXPECT_EQ(f.Text1.Text(), k.box);
    const std::string shown = f.Text2.Text();
    if (std::string(k.shown) == "5*")
      EXPECT_NE(shown, "");  // the evaluator's word on the dangling operator
    else
      EXPECT_EQ(shown, k.shown);
  }
}

TEST_F(Calculator, OpeningReadsTheRow) {
  struct Case {
    Row row;
    const char* expression;
    const char* digits;
  } cases[] = {
      {{"101", "a", "m3", "0.5", ""}, "0.5", "任意"},
      {{"101", "a", "吨", "", ""}, "", "3位"},
      {{"101", "a", "m", "", ""}, "", "2位"},
      {{"101", "a", "m", "12", "3*4"}, "3*4", "2位"},
      {{"101", "a", "m", "12", "3*4: 1位"}, "3*4", "1位"},
      {{"101", "a", "m", "12", "3*4:"}, "3*4:", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row.formula);
    Rows({k.row});
    frmjsq& f = OpenOn(1);
    EXPECT_EQ(f.Caption(), "表达式计算器  a");
    EXPECT_EQ(f.Text1.Text(), k.expression);
    EXPECT_EQ(f.Combo1.Text(), k.digits);
    EXPECT_EQ(app().pub.CalculatorPickMode[0], 8);
    f.Command3.UserClick();
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(app().pub.CalculatorPickMode[0], 0);
  }
}

TEST_F(Calculator, OkWritesQuantityAndFormula) {
  struct Case {
    const char* expression;
    const char* digits;
    const char* quantity;
    const char* formula;
    int modified;
  } cases[] = {
      {"2.345", "2位", "2.35", "2.345: 2位", 1},
      {"2-2", "2位", "", "2-2: 2位", 1},
      {"", "2位", "7", "", 1},             // the formula goes, the quantity stays
      {"1/0", "2位", "7", "old: 2位", 0},  // nothing written
      {"-1/4", "任意", "-0.25", "-1/4: 任意", 1},
      {"7", "2位", "7", "7: 2位", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.expression);
    Rows({{"101", "a", "m", "7", "old: 2位"}});
    app().pub.ProjectModified = 0;
    frmjsq& f = OpenOn(1);
    f.Combo1.SetText(k.digits);
    f.Text1.SetText(k.expression);
    f.Command1.UserClick();
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(Cell(1, S::Quantity), k.quantity);
    EXPECT_EQ(Cell(1, S::QuantityFormula), k.formula);
    EXPECT_EQ(app().pub.ProjectModified, k.modified);
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(Calculator, PickedCellsAreMarkedWithoutTouchingTheirFill) {
  Rows({{"101", "a", "m", "", ""}, {"102", "b", "m", "4", ""}, {"103", "c", "m", "5", ""}});
  sheet().SetCellBackColor(3, S::Quantity, 255);  // a fill of the user's own
  frmjsq& f = OpenOn(1);
  // A click on another cell puts its reference at the caret.
  f.Text1.SetText("2*");
  f.Text1.SetSelStart(2);
  sheet().SetRowCol(2, S::Quantity);
  app().pub.CurrentRow = 2;
  main().VSFlexGrid1.grid.Click();
  EXPECT_EQ(f.Text1.Text(), "2*[102,6]");
  EXPECT_EQ(f.Text2.Text(), "8");
  EXPECT_EQ(sheet().CellMarkColor(2, S::Quantity), frmjsq::ReferenceMarkColour);
  f.Text1.SetText("[102,6]+[103,6]");
  EXPECT_EQ(sheet().CellMarkColor(3, S::Quantity), frmjsq::ReferenceMarkColour);
  f.Text1.SetText("[103,6]");
  EXPECT_EQ(sheet().CellMarkColor(2, S::Quantity), 0);
  // The row it was opened on gets the result, whatever was clicked meanwhile.
  f.Command1.UserClick();
  EXPECT_EQ(Cell(1, S::Quantity), "5");
  EXPECT_EQ(Cell(1, S::QuantityFormula), "[103,6]: 2位");
  EXPECT_EQ(sheet().CellMarkColor(3, S::Quantity), 0);
  EXPECT_EQ(sheet().CellBackColor(3, S::Quantity), 255);
  // The refresh follows the referenced cell.
  sheet().SetTextMatrix(3, S::Quantity, "9");
  main().Subsxjss();
  EXPECT_EQ(Cell(1, S::Quantity), "9");
}

TEST_F(Calculator, OnlyThirtyReferencesCount) {
  Rows({{"101", "a", "m", "", ""}, {"102", "b", "m", "1", ""}});
  std::string expression = "[102,6]";
  for (int i = 1; i < 31; ++i) expression += "+[102,6]";
  frmjsq& f = OpenOn(1);
  f.Text1.SetText(expression);
  // The 31st is handed to the evaluator as written, which refuses it.
  EXPECT_EQ(vb::Val(f.Text2.Text()), 0);
  EXPECT_NE(f.Text2.Text(), "");
  EXPECT_EQ(sheet().CellMarkColor(2, S::Quantity), frmjsq::ReferenceMarkColour);
  f.Command1.UserClick();
  EXPECT_EQ(Cell(1, S::QuantityFormula), "");  // nothing written: the result is an error
  EXPECT_EQ(sheet().CellMarkColor(2, S::Quantity), 0);
}

TEST_F(Calculator, OpeningAgainKeepsTheOpenWindow) {
  Rows({{"101", "a", "m", "", ""}, {"102", "b", "m", "3", ""}});
  frmjsq& f = OpenOn(1);
  f.Text1.SetText("1+1");
  sheet().SetRowCol(2, S::Quantity);
  main().cdjsq.Click();
  EXPECT_EQ(&app().Frmjsq(), &f);
  EXPECT_EQ(f.SheetRow, 1);
  EXPECT_EQ(f.Text1.Text(), "1+1");
  int esc = 27;
  f.KeyDown(esc, 0);
  EXPECT_FALSE(f.IsLoaded());
  EXPECT_EQ(Cell(1, S::Quantity), "");
}

}  // namespace
