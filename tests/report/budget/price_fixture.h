#pragma once
// The price calculation tables on the budget fixture with an adjustment
// factor of 0.95, a road tax on its machine, two calculated materials and the
// labour price calculator's default line (tests/data/budget/prices.qel).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "budget_fixture.h"

class PriceReportTest : public BudgetReportTest {
 protected:
  using Texts = std::vector<std::string>;

  void OpenPrices() {
    Open(std::filesystem::path(QELMO_TEST_DATA) / "budget" / "prices.qel");
    main().Gcxmjs();
    host_.ClearRecords();
  }
  static Texts Row(const ui::Grid& t, int r) {
    Texts texts;
    for (int c = 0; c < t.Cols(); ++c) texts.push_back(t.TextMatrix(r, c));
    return texts;
  }
  // Sheet 1 of `report` on A4, where `checks` run too, then on A3 under table
  // form 10, against the golden files `name`_a4.txt and `name`_a3.txt.
  void ExpectSheetsOnA4AndA3(const std::string& report, const std::string& name,
                             const std::function<void(frmdyyl&)>& checks) {
    WithWindow([&](frmdywj& w) {
      Choose(w, report);
      WithPreview(w, [&](frmdyyl& v) {
        ExpectGolden(name + "_a4.txt", Page(v));
        checks(v);
      });
      w.Option15.SetValue(true);
      w.Option15_Click();
      w.Combo5.SetListIndex(10);
      WithPreview(w, [&](frmdyyl& v) { ExpectGolden(name + "_a3.txt", Page(v)); });
    });
  }
};
