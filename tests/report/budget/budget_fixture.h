#pragma once
// The budget tables on a small calculated project: the hand-checked budget
// with a text row among quota rows, a row numbered 10000, a unit-price row,
// a zero-amount row, an installation row, 3322 and bare multipliers
// (tests/data/budget/budget.qel), opened, calculated with F5 and shown in
// the report window.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "../../platform/golden.h"
#include "../../project/hand_budget_fixture.h"
#include "../report_window_steps.h"
#include "platform/grid.h"
#include "platform/grid_dump.h"
#include "platform/print_document.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_window.h"

class BudgetReportTest : public HandBudgetFixture {
 protected:
  void SetUp() override {
    HandBudgetFixture::SetUp();
    WriteHandLibrary();
    ASSERT_TRUE(Drglj(app()));
    Open(std::filesystem::path(QELMO_TEST_DATA) / "budget" / "budget.qel");
    main().Gcxmjs();
    host_.SetNow(2026, 3, 5, 14, 30, 0);
    host_.ClearRecords();
    app().pub.ProjectModified = false;
  }
  // Opens the report window (it builds 03表 first) and runs `steps` in it.
  void WithWindow(const std::function<void(frmdywj&)>& steps) {
    reporttest::InReportWindow(host_, app(), steps);
  }
  // Chooses a report from the list, as a click on it does.
  static void Choose(frmdywj& w, const std::string& title) { reporttest::ChooseReport(w, title); }
  // Previews the current report from sheet 1 and runs `steps` in the preview.
  void WithPreview(frmdywj& w, const std::function<void(frmdyyl&)>& steps) {
    app().pub.ReportPaging[0] = 1;
    bool ran = false;
    host_.OnModal("frmdyyl", [&](ui::Form& f) {
      ran = true;
      steps(static_cast<frmdyyl&>(f));
    });
    w.Command3_Click();
    EXPECT_TRUE(ran);
  }
  // A3, 表头阴影 in grey, 表头加粗 and table form 10 (lines of the body dropped).
  void A3ShadedBoldForm10(frmdywj& w) {
    w.Option15.SetValue(true);
    w.Option15_Click();
    host_.QueueColour(0xC0C0C0);
    w.Check3.SetValue(1);
    w.Check21.SetValue(1);
    w.Combo5.SetListIndex(10);
  }
  static std::string Table(frmdywj& w) { return ui::DumpGrid(w.VSFlexGrid1.grid); }
  static std::string Page(frmdyyl& v) { return print::Dump(v.vp.doc.Layout()); }
  // The drawn table of the sheet on view.
  static const print::Table& DrawnTable(frmdyyl& v) {
    for (const auto& b : v.vp.doc.Blocks())
      if (b.table) return *b.table;
    throw std::runtime_error("no table drawn");
  }
  static std::string DrawnCell(frmdyyl& v, int r, int c) {
    const print::Table& t = DrawnTable(v);
    if (r < 1 || c < 1 || r > t.rows || c > t.cols) throw std::out_of_range("no such cell drawn");
    return t.Cell(r - 1, c - 1).text;
  }
};
