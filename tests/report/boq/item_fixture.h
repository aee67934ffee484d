#pragma once
// The item reports on a small bill after F5: the example bill with item
// multiplier records, installation rows with an equipment price and with
// unpriced materials, a composition with code 9998 and an item remark
// (tests/data/boq/item_bill.qel), opened from a copy of the built program
// folder, with the report window shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../analysis/example_project_fixture.h"
#include "../report_window_steps.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/grid_dump.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "report/boq/item_costing.h"
#include "report/frmdywj.h"
#include "report/report_window.h"

class ItemReportTest : public ExampleProjectFixture {
 protected:
  void OpenBill(const char* fixture = "item_bill.qel") {
    namespace fs = std::filesystem;
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
    std::ifstream in(fs::path(QELMO_TEST_DATA) / "boq" / fixture);
    ASSERT_TRUE(in) << fixture;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    path_ = home_ / "项目文件夹" / fixture;
    ASSERT_TRUE(textfile::WriteFile(path_, lines));
    app().pub.ProjectFilePath = path_.string();
    ASSERT_TRUE(main().Qddkwj());
    Calculate();
  }
  // F5, then the project as the user has it: saved and unmodified.
  void Calculate() {
    main().Gcxmjs();
    app().pub.ResourcesScreened = 1;
    host_.ClearRecords();
  }
  // Shows the report window on `title` and runs `steps` while it is open.
  void WithReport(const std::string& title, const std::function<void(frmdywj&)>& steps) {
    reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
      reporttest::ChooseReport(w, title);
      steps(w);
    });
  }
  // Chooses the item whose entry names it.
  static void ChooseItem(frmdywj& w, ui::ComboBox& list, const std::string& name) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i).find("    " + name + "    /") != std::string::npos) {
        list.SetText(list.List(i));
        return;
      }
    ADD_FAILURE() << "no item " << name;
    (void)w;
  }
  // Chooses and builds every item of `list` in turn (more than five on the
  // bill); `check` gets the item's sheet row and its place in the list.
  void EachItem(frmdywj& w, ui::ComboBox& list, const std::function<void(int item, int i)>& check) {
    ASSERT_GT(list.ListCount(), 5);
    for (int i = 0; i < list.ListCount(); ++i) {
      list.SetText(list.List(i));
      SCOPED_TRACE(list.Text());
      ASSERT_TRUE(w.ItemBuilt());
      check(report::FindItemRow(app(), list.Text()), i);
    }
  }
  // Row 1's amount is the item's quantity times its unit price on the sheet
  // (a bill item's amount is the tender's figure), to the cent; an item
  // without a quantity shows its quota amounts on the sheet, within half a
  // cent per quota row and per unit of `units`.
  void ExpectItemAmount(const frmdywj& w, int item, double units = 0) {
    const double q = vb::Val(Cell(item, MainSheet::Quantity));
    if (q != 0) {
      const double price = vb::Val(Cell(item, MainSheet::UnitPrice));
      EXPECT_NEAR(vb::Val(T(w, 1, 5)), q * price, 0.005 + 1e-9);
      return;
    }
    int rows = 0;
    const double amounts = QuotaAmounts(item, &rows);
    EXPECT_NEAR(vb::Val(T(w, 1, 5)), amounts, 0.005 * (rows + units) + 1e-9);
  }
  std::vector<std::string> SheetTexts() {
    std::vector<std::string> all;
    for (int r = 0; r < sheet().Rows(); ++r)
      for (int c = 0; c < sheet().Cols(); ++c) all.push_back(Cell(r, c));
    return all;
  }
  std::string FileBytes() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The sum of the amounts of the quota rows below item row `item`.
  double QuotaAmounts(int item, int* rows = nullptr) {
    double sum = 0;
    int n = 0;
    for (int r = item + 1; r < sheet().Rows() && vb::Val(Cell(r, MainSheet::QuotaNo)) >= 10000;
         ++r) {
      sum += vb::Val(Cell(r, MainSheet::Amount));
      ++n;
    }
    if (rows) *rows = n;
    return sum;
  }
  static std::string T(const frmdywj& w, int r, int c) {
    return w.VSFlexGrid1.grid.TextMatrix(r, c);
  }
  // The last row of the table whose column 1 reads `name`; -1 when none.
  static int LastRowNamed(const frmdywj& w, const std::string& name) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    for (int r = g.Rows() - 1; r > 0; --r)
      if (g.TextMatrix(r, 1) == name) return r;
    return -1;
  }

  std::filesystem::path path_;
};

// The fixture bill opened and calculated before each test of a suite.
class OpenedBillTest : public ItemReportTest {
 protected:
  void SetUp() override {
    ItemReportTest::SetUp();
    OpenBill();
  }
};
