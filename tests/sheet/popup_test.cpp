#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/vb.h"

namespace {

using namespace MainSheet;

class SheetPointer : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    main().SelectionSum = [this] { ++sums_; };
  }
  int UserRow(int anchor, const char* quotaNo) {
    sheet().SetRowCol(anchor, 3);
    const frmzhuct::InsertedRow added = main().Chrh();
    EXPECT_TRUE(added.inserted);
    sheet().SetTextMatrix(added.row, QuotaNo, quotaNo);
    return added.row;
  }
  std::vector<std::string> Popups() {
    std::vector<std::string> names;
    for (const auto& e : host_.FormLog())
      if (e.action == "Popup") names.push_back(e.name);
    return names;
  }
  int sums_ = 0;
};

TEST_F(SheetPointer, ButtonReleasePopsUpTheRightMenu) {
  struct Case {
    bool quotaRow;
    int col;
    int button;
    std::vector<std::string> popups;
    bool widened;
    int sums;
  };
  const std::vector<Case> cases = {
      {true, FeeCategory, 1, {"zjcd"}, true, 0}, {true, FeeCategory, 2, {"yyjcd"}, true, 1},
      {false, FeeCategory, 1, {}, false, 0},     {true, Name, 1, {}, false, 1},
      {false, Name, 2, {"yyjcd"}, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.quotaRow) + " col " + std::to_string(k.col) + " button " +
                 std::to_string(k.button));
    app().pub.ProjectModified = 0;
    NewProject(1);
    app().pub.ShowFeeRatesOnPopup = 0;
    sheet().SetColWidth(MeasureRate, 0);
    sheet().SetColWidth(IndirectRate, 0);
    const int r = UserRow(2, k.quotaRow ? "10001" : "");
    sheet().SetRowCol(r, k.col);
    sheet().SetMouseCell(r, k.col);
    host_.ClearRecords();
    for (size_t i = 0; i < k.popups.size(); ++i) host_.QueuePopupChoice("");
    sums_ = 0;
    sheet().MouseUp(k.button, 0, 0, 0);
    EXPECT_EQ(Popups(), k.popups);
    EXPECT_EQ(sheet().ColWidth(MeasureRate), k.widened ? 800 : 0);
    EXPECT_EQ(sheet().ColWidth(IndirectRate), k.widened ? 800 : 0);
    EXPECT_EQ(sums_, k.sums);
    EXPECT_EQ(app().pub.CurrentRow, r);
  }
}

TEST_F(SheetPointer, RightClickMovesTheCursorFirst) {
  NewProject(1);
  sheet().SetRowCol(2, 3);
  sheet().SetMouseCell(7, 4);
  host_.QueuePopupChoice("");
  sheet().MouseUp(2, 0, 0, 0);
  EXPECT_EQ(sheet().Row(), 7);
  EXPECT_EQ(sheet().Col(), 4);
  EXPECT_EQ(app().pub.CurrentRow, 7);
  EXPECT_EQ(sheet().CellBackColor(0, 4), 8438015);
}

TEST_F(SheetPointer, ContextMenuKeyShowsOneMenu) {
  struct Case {
    const char* quotaNo;
    int col;
    std::vector<std::string> popups;
  };
  const std::vector<Case> cases = {
      {"10001", FeeCategory, {"zjcd"}},
      {"", FeeCategory, {"yyjcd"}},
      {"10001", Name, {"yyjcd"}},
      {"500", FeeCategory, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.quotaNo) + " col " + std::to_string(k.col));
    app().pub.ProjectModified = 0;
    NewProject(1);
    const int r = UserRow(2, k.quotaNo);
    sheet().SetRowCol(r, k.col);
    host_.ClearRecords();
    for (size_t i = 0; i < k.popups.size(); ++i) host_.QueuePopupChoice("");
    main().FormulaDigits = "2位";
    int key = 93;
    sheet().KeyDown(key, 0);
    EXPECT_EQ(Popups(), k.popups);
    EXPECT_EQ(main().FormulaDigits, "");
    EXPECT_EQ(sheet().Row(), r);
  }
}

TEST_F(SheetPointer, QuotaMoveItemsFollowTheNeighbours) {
  NewProject(1);
  const int a = UserRow(2, "10001");  // below a level row
  const int b = UserRow(a, "10002");
  struct Case {
    int row;
    bool up, down;
  };
  for (const Case& k : {Case{a, false, true}, Case{b, true, false}, Case{2, false, false}}) {
    SCOPED_TRACE(k.row);
    app().pub.CurrentRow = static_cast<int16_t>(k.row);
    main().SetContextMenuStates();
    EXPECT_EQ(main().cddesy.Enabled(), k.up);
    EXPECT_EQ(main().cddexy.Enabled(), k.down);
  }
  // A quota on the sheet's last row has nothing to move down to.
  sheet().SetTextMatrix(24, QuotaNo, "10003");
  sheet().SetTextMatrix(23, QuotaNo, "10004");
  app().pub.CurrentRow = 24;
  main().SetContextMenuStates();
  EXPECT_FALSE(main().cddexy.Enabled());
  EXPECT_TRUE(main().cddesy.Enabled());
}

TEST_F(SheetPointer, ProvisionalSumItemOnlyOnBillLevelRows) {
  struct Case {
    int kind;
    int row;
    bool quota;
    bool visible;
  };
  const std::vector<Case> cases = {
      {3, 1, false, true},    // chapter 20
      {3, 5, false, true},    // chapter 24
      {3, 7, false, false},   // 9
      {3, 14, false, false},  // 16
      {3, 1, true, false},   {88, 3, false, false}, {1, 2, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " row " + std::to_string(k.row));
    app().pub.ProjectModified = 0;
    NewProject(k.kind);
    if (k.quota) sheet().SetTextMatrix(k.row, QuotaNo, "10001");
    app().pub.CurrentRow = static_cast<int16_t>(k.row);
    main().SetContextMenuStates();
    EXPECT_EQ(main().yjzxzdje.Visible(), k.visible);
  }
}

// A window waiting for references, as the calculator and the cost dialogs are.
class FormulaWindow : public ui::Form {
 public:
  explicit FormulaWindow(const char* name) : ui::Form(name), Text1(*this, "Text1") {}
  ui::TextBox Text1;
};

TEST_F(SheetPointer, ClickPicksTheCellReferenceIntoWaitingBoxes) {
  struct Case {
    const char* text;
    long selStart, selLength;
    bool otherCostWaiting;
    bool otherCostOnItsTab;
    const char* calculator;
    const char* otherCost;
  };
  const std::vector<Case> cases = {
      {"2*", 2, 0, false, true, "2*[105,6]", "x"},
      {"2*3+1", 2, 1, false, true, "2*[105,6]+1", "x"},
      {"2*", 0, 0, true, true, "[105,6]2*", "[105,6]x"},
      {"2*", 2, 0, true, false, "2*[105,6]", "x"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    app().pub.ProjectModified = 0;
    NewProject(88);
    sheet().SetTextMatrix(4, RowId, "105");
    FormulaWindow calculator("frmjsq"), otherCost("frmqtfy");
    calculator.Text1.SetText(k.text);
    calculator.Text1.SetSelStart(k.selStart);
    calculator.Text1.SetSelLength(k.selLength);
    otherCost.Text1.SetText("x");
    main().Windows.SetReferenceBox("frmjsq", {&calculator.Text1, {}});
    main().Windows.SetReferenceBox("frmqtfy",
                                   {&otherCost.Text1, [&] { return k.otherCostOnItsTab; }});
    app().pub.CalculatorPickMode[0] = 8;
    app().pub.CalculatorPickMode[1] = k.otherCostWaiting ? 8 : 0;
    sheet().SetRowCol(4, Quantity);
    sheet().Click();
    EXPECT_EQ(calculator.Text1.Text(), k.calculator);
    EXPECT_EQ(calculator.Text1.SelStart(), vb::Len(k.calculator));
    EXPECT_EQ(otherCost.Text1.Text(), k.otherCost);
    ASSERT_NE(main().Windows.Last("frmjsq"), nullptr);
    EXPECT_EQ(main().Windows.Last("frmjsq")->how, shell::WindowShow::Modeless);
    main().Windows.RemoveReferenceBox("frmjsq");
    main().Windows.RemoveReferenceBox("frmqtfy");
  }
}

TEST_F(SheetPointer, NotePopupFollowsThePointer) {
  NewProject(88);
  sheet().SetCellData(5, 3, "先挖后填");
  main().NoteShownRow = -1;
  main().NoteShownCol = -1;
  struct Step {
    int row, col;
    bool opens;
    long shownRow, shownCol;
  };
  const std::vector<Step> steps = {
      {5, 3, true, 5, 3},    {5, 3, false, 5, 3},    // resting on the cell
      {5, 4, false, 5, 3},                           // on the way to the popup
      {5, 2, false, -1, -1},                         // left neighbour closes it
      {5, 3, true, 5, 3},    {6, 3, false, -1, -1},  // the cell below closes it
      {0, 3, false, -1, -1}, {5, 0, false, -1, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.row) + "," + std::to_string(s.col));
    main().Windows.ClearLog();
    sheet().SetMouseCell(s.row, s.col);
    sheet().MouseMove(0, 0, 0, 0);
    const shell::WindowRequest* note = main().Windows.Last("frmFlexNote");
    ASSERT_EQ(note != nullptr, s.opens);
    if (note) {
      EXPECT_EQ(note->text, "先挖后填");
    }
    EXPECT_EQ(main().NoteShownRow, s.shownRow);
    EXPECT_EQ(main().NoteShownCol, s.shownCol);
  }
}

TEST_F(SheetPointer, MouseMoveRestoresThePlainTreeStyle) {
  NewProject(1);
  main().TreeView1.SetStyle(7);
  sheet().SetMouseCell(3, 3);
  sheet().MouseMove(1, 0, 0, 0);  // with a button down: only the trees
  EXPECT_EQ(main().TreeView1.Style(), 3);
  EXPECT_EQ(main().TreeView3.Style(), 3);
  EXPECT_EQ(main().TreeView5.Style(), 3);
}

}  // namespace
