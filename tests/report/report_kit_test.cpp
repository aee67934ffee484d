// The report kit: number texts, rounding rules, sheet counts and captions,
// the builder's error trap, item entries, header emphasis, and the costing
// of quota rows agreeing with the calculation.

#include "report/report_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "../analysis/example_project_fixture.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/print_document.h"
#include "project/calc_rollup.h"
#include "project/calc_row.h"
#include "report/frmdywj.h"
#include "report/share_out.h"

namespace {

TEST(ReportKit, NumberTexts) {
  struct Case {
    const char* text;
    const char* leadingZero;
    const char* emptyIfZero;
    const char* emptyIfTextZero;
  } cases[] = {
      {".5", "0.5", ".5", ".5"},        {"0.5", "0.5", "0.5", "0.5"}, {".25", "0.25", ".25", ".25"},
      {"1.5", "1.5", "1.5", "1.5"},     {"0", "0", "", ""},           {"0.00", "0.00", "", "0.00"},
      {"-.5", "-.5", "-.5", "-.5"},     {"abc", "abc", "", "abc"},    {"", "", "", ""},
      {" .75", "0.75", " .75", " .75"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report::LeadingZero(c.text), c.leadingZero) << c.text;
    EXPECT_EQ(report::EmptyIfZero(c.text), c.emptyIfZero) << c.text;
    EXPECT_EQ(report::EmptyIfTextZero(c.text), c.emptyIfTextZero) << c.text;
    std::string inPlace = c.text;
    report::LeadingZeroOrEmpty(inPlace);
    EXPECT_EQ(inPlace, report::EmptyIfZero(c.leadingZero)) << c.text;
  }
}

// A quantity beside its amount: its table's places, or as many more as make
// the amount where those show nothing; never Str's exponent form, which the
// leading zero passes by.
TEST(ReportKit, QuantityTextShowsTheDigitsThatMakeTheAmount) {
  struct Case {
    double quantity;
    int decimals;
    double price;
    const char* text;
  } cases[] = {
      {1.234, 2, 10, "1.23"},
      {0.0049, 2, 10, "0.005"},
      {0.005, 2, 10, "0.01"},
      {0.0004, 3, 10, "0.0004"},
      {0.0041518, 2, 558.8, "0.00415"},  // 装载机 558.8 × 0.00415 = 2.32
      {0.0041518, 3, 558.8, "0.004"},    // three places show it
      {0.0042, 2, 0, "0.004"},           // an amount of 0: the first digit that shows
      {0.001, 2, 1, "0.001"},
      {0.0000415, 2, 56000, "0.0000415"},
      {-0.003, 2, 100, "-0.003"},
      {0, 2, 100, "0"},
      {1e-12, 2, 1, "0"},  // beyond eight places
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    const std::string t = report::QuantityText(c.quantity, c.decimals, c.price);
    EXPECT_EQ(t, c.text);
    EXPECT_EQ(report::LeadingZero(t), t);
  }
  std::string small = "0.0000415";
  report::LeadingZeroOrEmpty(small);
  EXPECT_EQ(small, "0.0000415");
}

TEST(ReportKit, FormatOfATextKeepsWhatIsNoNumber) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* out;
  } cases[] = {
      {"3", "##0.00", "3.00"},
      {"0.456", "##0.00", "0.46"},
      {".5", "##0.00", "0.50"},
      {"1234567", "#,###,###,##0", "1,234,567"},
      {"1234.5", "#,###,###,##0.00", "1,234.50"},
      {"2.5", "###0", "3"},
      {"-2.5", "###0", "-3"},
      {"0.0004", "##0.000", "0.000"},
      {"", "##0.00", ""},
      {"abc", "##0.00", "abc"},
      {"12abc", "##0.00", "12abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(report::FormatText(c.text, c.pattern), c.out) << c.text;
}

TEST(ReportKit, RoundingRules) {
  struct Case {
    const char* rule;
    double (*round)(double);
    double x, out;
  } cases[] = {
      {"Round2", report::Round2, 1.005, 1.01},  // 2.01 / 2 is a binary near-half
      {"Round2", report::Round2, 2.01 / 2, 1.01},
      {"Round2", report::Round2, 2.344, 2.34},
      {"Round2", report::Round2, 2.345, 2.35},
      {"Round2", report::Round2, -2.345, -2.34},
      {"RoundYuan", report::RoundYuan, 2.5, 3},
      {"RoundYuan", report::RoundYuan, 2.49998, 2},
      {"RoundYuan", report::RoundYuan, -0.6, -1},
      {"Round3", report::Round3, 0.0004, 0},
      {"Round3", report::Round3, 12.0125, 12.013},
      {"Round3Fine", report::Round3Fine, 1.2345, 1.235},
      {"RoundWholeHalf", report::RoundWholeHalf, 0.5, 1},
      {"RoundWholeHalf", report::RoundWholeHalf, 2.5, 3},
      {"RoundWholeHalf", report::RoundWholeHalf, 0.49, 0},
      {"RoundWholeHalf", report::RoundWholeHalf, -0.7, -1},
      {"Round2Half", report::Round2Half, 1.005, 1},  // without the extra 0.00001
      {"Round2Half", report::Round2Half, 3.335, 3.34},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.round(c.x), c.out) << c.rule << "(" << c.x << ")";
}

// A cent figure's text: the texts people read, and the same text as the
// general number text of the rounded figure over a wide sweep of figures,
// at the edges where the general conversion takes over.
// A heading's own figure shared over its lines: the heading is their sum,
// each line within a unit of its own figure, the units left to the largest
// remainders in whole cents, a tie to the earlier line whatever binary
// fractions the two figures carry.
TEST(ReportKit, ShareOutOfWholeUnits) {
  struct Case {
    const char* what;
    std::vector<double> exact;
    double total, unit;
    std::vector<double> want;
  } cases[] = {
      // .81 and .81 are one remainder: the binary figures tell them apart
      // (57856.81 keeps 0.80999…, 6020.81 0.81000…).
      {"a tie goes to the earlier line", {57856.81, 6020.81}, 63877, 1, {57857, 6020}},
      {"a tie goes to the earlier line, reversed", {6020.81, 57856.81}, 63877, 1, {6021, 57856}},
      {"largest remainders", {24624.40, 27415.70, 0.55}, 52041, 1, {24624, 27416, 1}},
      {"the heading's own figure", {24624.51, 27415.49}, 52040, 1, {24625, 27415}},
      {"a line below nothing", {-0.40, 10.90}, 10, 1, {-1, 11}},
      {"more than the lines can make", {1.2, 2.2}, 9, 1, {1, 2}},
      {"below their floors", {1.7, 2.7}, 2, 1, {2, 3}},
      {"no lines", {}, 0, 1, {}},
      {"cents, a tie in hundredths of a cent", {0.105, 0.105, 0.2}, 0.41, 0.01, {0.11, 0.10, 0.20}},
      {"万元 to the hundred yuan", {123456.78, 43.22}, 123500, 100, {123500, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = report::ShareOut(c.exact, c.total, c.unit);
    EXPECT_EQ(got, c.want) << c.what;
  }
  EXPECT_EQ(report::RoundToUnit(0.5), 1) << "halves up";
  EXPECT_EQ(report::RoundToUnit(-0.5), 0) << "halves up, below nothing";
  EXPECT_EQ(report::RoundToUnit(2.675, 0.01), 2.68) << "a cent's half, not its binary figure";
  EXPECT_EQ(report::RoundToUnit(1234567, 100), 1234600);
}

TEST(ReportKit, CentTexts) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {0.004, "0"},
      {-0.004, "0"},
      {0.05, "0.05"},
      {-0.05, "-0.05"},
      {0.5, "0.5"},
      {12.3, "12.3"},
      {12.30001, "12.3"},
      {1000, "1000"},
      {-2.345, "-2.34"},
      {2.345, "2.35"},
      {1.005, "1.01"},
      {100.07, "100.07"},
      {999999999999.99, "999999999999.99"},
      {1e12, "1000000000000"},
      {-1e12, "-1000000000000"},
      {1.5e16, "1.5E+16"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(report::Round2Text(x), text) << x;
  // A figure the general conversion refuses (infinite, not a number) is
  // refused alike.
  auto outcome = [](const std::function<std::string()>& text) {
    try {
      return text();
    } catch (const std::exception& e) {
      return std::string("failed: ") + e.what();
    }
  };
  auto general = [&](double x) {
    return outcome([x] { return calc::NumberText(report::Round2(x)); });
  };
  const double specials[] = {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             1e300,
                             -1e-300,
                             999999999999.994,
                             999999999999.996,
                             -999999999999.996};
  for (double x : specials)
    EXPECT_EQ(outcome([x] { return report::Round2Text(x); }), general(x)) << x;
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const int digits = static_cast<int>(random() % 18);
    const double scale = std::pow(10.0, digits - 3);
    const double x = (static_cast<double>(random() % 2000001) - 1000000) / 1e6 * scale;
    ASSERT_EQ(report::Round2Text(x), general(x)) << x;
    const double cents = static_cast<double>(static_cast<long long>(random() % 200000) - 100000) /
                         100 * std::pow(10.0, digits % 9);
    ASSERT_EQ(report::Round2Text(cents), general(cents)) << cents;
  }
}

TEST(ReportKit, SheetCounts) {
  struct Case {
    const char* what;
    int rows, h, n;
    int count, atLeast1;
  } cases[] = {
      {"03表, 32 body rows", 33, 2, 32, 1, 1},
      {"03表, 33 body rows", 34, 2, 32, 2, 2},
      {"header rows alone", 1, 2, 32, 0, 1},
      {"附17 without body rows (19 rows)", 19, 2, 31, 1, 1},
      {"附17, 31 body rows", 32, 2, 31, 1, 1},
      {"附17, 32 body rows", 33, 2, 31, 2, 2},
      {"2表, two header rows, 27 body rows", 29, 3, 27, 1, 1},
      {"2表, 28 body rows", 30, 3, 27, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report::SheetCount(c.rows, c.h, c.n), c.count) << c.what;
    EXPECT_EQ(report::SheetCountAtLeast1(c.rows, c.h, c.n), c.atLeast1) << c.what;
  }
}

class ReportKitWindow : public ExampleProjectFixture {
 protected:
  frmdywj& Window() { return app().Frmdywj(); }
};

TEST_F(ReportKitWindow, CaptionsTitleAndTheBuildersErrorTrap) {
  frmdywj& w = Window();
  report::WriteSheetCount(w, 3);
  EXPECT_EQ(w.Label1.Caption(), "第 1页  共 3页");
  EXPECT_EQ(w.Label3.Caption(), "共 3 页");
  EXPECT_EQ(app().pub.ReportPaging[1], 3);

  w.SSTab1.SetWidth(9000);
  w.Label2.SetWidth(3000);
  report::WriteTitle(w, "建 筑 安 装 工 程 费 计 算 表", "建筑安装工程费计算表");
  EXPECT_EQ(w.Label2.Caption(), "建 筑 安 装 工 程 费 计 算 表");
  EXPECT_EQ(w.Text7.Text(), "建筑安装工程费计算表");
  EXPECT_EQ(w.Label2.Left(), 3000);

  EXPECT_EQ(report::BuildFailedMessage("表03"), "表03发生错误，请点击计算按钮后再预览或打印");
  ui::Grid& g = w.VSFlexGrid1.grid;
  g.SetRows(3);
  g.SetCols(2);
  const bool ok = report::TrapBuild(
      w, "表03",
      [&] {
        g.SetTextMatrix(1, 0, "written");
        throw std::runtime_error("in the middle");
      },
      [] { return " 17"; });
  EXPECT_FALSE(ok);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "表03发生错误，请点击计算按钮后再预览或打印 17");
  EXPECT_EQ(host_.Messages()[0].title, "问题提示");
  EXPECT_EQ(g.TextMatrix(1, 0), "written") << "what was written before the failure stays";
  EXPECT_EQ(w.Label3.Caption(), "共 3 页") << "the earlier count stays";
  EXPECT_TRUE(report::TrapBuild(w, "附表13", [] {}));
}

TEST_F(ReportKitWindow, ItemEntriesAndTheirSheet) {
  ui::Grid& s = sheet();
  s.SetRows(4);
  s.SetTextMatrix(2, MainSheet::PartNo, "一");
  s.SetTextMatrix(2, MainSheet::ItemNo, "1");
  s.SetTextMatrix(2, MainSheet::Name, "土方工程");
  s.SetTextMatrix(2, MainSheet::RowId, "105");
  EXPECT_EQ(report::ItemEntryText(s, 2), "一1    土方工程    /105");
  ui::ComboBox& list = Window().Combo9;
  for (const char* e : {"a", "b", "c"}) list.AddItem(e);
  struct Case {
    const char* text;
    int sheet;
  } cases[] = {{"a", 1}, {"c", 3}, {"none", 1}};
  for (const Case& c : cases) {
    list.SetText(c.text);
    EXPECT_EQ(report::ItemSheet(list), c.sheet) << c.text;
  }
}

TEST_F(ReportKitWindow, HeaderEmphasisFollowsShadingAndBold) {
  frmdywj& w = Window();
  app().pub.ReportHeaderShadeColour = "12632256";
  struct Case {
    int shade, bold;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const Case& c : cases) {
    app().pub.ReportHeaderShading = 1;  // ticking asks for no colour
    w.Check3.SetValue(c.shade);
    w.Check21.SetValue(c.bold);
    app().pub.ReportHeaderShadeColour = "12632256";
    print::PrintDocument doc;
    doc.StartDoc();
    doc.StartTable();
    doc.SetTableCols(2);
    doc.SetTableRows(3);
    report::HeaderEmphasis(doc, w, print::CellRange::Rect(1, 1, 2, 2));
    doc.EndTable();
    const print::TableCell& head = doc.Blocks().back().table->Cell(1, 1);
    const print::TableCell& body = doc.Blocks().back().table->Cell(2, 1);
    EXPECT_EQ(head.backColour.has_value(), c.shade == 1);
    if (c.shade) {
      EXPECT_EQ(*head.backColour, 12632256);
    }
    EXPECT_EQ(head.bold.value_or(false), c.bold == 1);
    EXPECT_FALSE(body.backColour.has_value());
  }
}

// A quota row costed by the kit comes out as the calculation priced it,
// with the section multipliers of its item, and the project stays as it was.
TEST_F(ReportKitWindow, QuotaRowsCostAsTheCalculationPricesThem) {
  OpenExample("示例清单.qel");
  const int item = RowNamed("表土剥离");
  sheet().SetTextMatrix(item, MainSheet::QuotaQuantity, "3322,1.1,1,1.2");
  app().pub.AmountFromRoundedPrice = 0;
  main().Gcxmjs();
  auto texts = [&] {
    std::vector<std::string> all;
    for (int r = 0; r < sheet().Rows(); ++r)
      for (int c = 0; c < sheet().Cols(); ++c) all.push_back(Cell(r, c));
    return all;
  };
  const auto before = texts();
  const int16_t modified = app().pub.ProjectModified;
  int costed = 0;
  for (int r = 1; r < sheet().Rows(); ++r) {
    if (!report::IsQuotaRowAbove10000(sheet(), r)) continue;
    ASSERT_TRUE(report::CostQuotaRow(app(), r)) << "row " << r;
    const double total = app().pub.RowCostTotal;
    const std::string amount =
        total == 0 ? ""
                   : calc::RenderDecimals(calc::NumberText(total), app().pub.AmountDecimals, 5);
    EXPECT_EQ(amount, Cell(r, MainSheet::Amount)) << "row " << r;
    ++costed;
  }
  EXPECT_GT(costed, 0);
  report::CostQuotaRow(app(), item + 1);
  EXPECT_DOUBLE_EQ(app().pub.LabourMultiplier, 1.1);
  EXPECT_DOUBLE_EQ(app().pub.MachineMultiplier, 1.2);
  EXPECT_EQ(texts(), before);
  EXPECT_EQ(app().pub.ProjectModified, modified);
  EXPECT_TRUE(host_.Messages().empty());
}

// Rows costed in one run come out as costed one by one, repeated
// compositions included, and leave the scratch fields as the last one did.
TEST_F(ReportKitWindow, ARunOfQuotaRowsCostsAsRowByRow) {
  OpenExample("示例清单.qel");
  sheet().SetTextMatrix(RowNamed("表土剥离"), MainSheet::QuotaQuantity, "3322,1.1,1,1.2");
  main().Gcxmjs();
  const ModPubVar& p = app().pub;
  std::vector<int> rows;
  for (int r = 1; r < sheet().Rows(); ++r)
    if (report::IsQuotaRowAbove10000(sheet(), r)) rows.push_back(r);
  ASSERT_GE(rows.size(), 3u);
  // The first row again at the end: its composition comes back from before.
  rows.push_back(rows.front());
  auto figures = [&p] {
    return std::vector<double>{p.RowCostQuotaBase, p.RowCostLabour,      p.RowCostMaterial,
                               p.RowCostMachine,   p.RowCostDirectWorks, p.RowCostMeasures,
                               p.RowCostIndirect,  p.RowCostProfit,      p.RowCostTax,
                               p.RowCostTotal,     p.LabourMultiplier,   p.MachineMultiplier};
  };
  std::vector<std::vector<double>> alone;
  for (int r : rows) {
    ASSERT_TRUE(report::CostQuotaRow(app(), r)) << "row " << r;
    alone.push_back(figures());
  }
  const std::string line = p.CurrentLine;
  const std::vector<std::string> fields(p.LineFields.begin(), p.LineFields.end());
  app().pub.CurrentLine.clear();
  {
    report::QuotaRowCosting run(app());
    for (size_t i = 0; i < rows.size(); ++i) {
      ASSERT_TRUE(run.Cost(rows[i])) << "row " << rows[i];
      EXPECT_EQ(figures(), alone[i]) << "row " << rows[i];
    }
  }
  EXPECT_EQ(p.CurrentLine, line);
  EXPECT_EQ(std::vector<std::string>(p.LineFields.begin(), p.LineFields.end()), fields);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST(ReportKit, QuotaRowTests) {
  ui::Grid s;
  s.SetRows(4);
  s.SetCols(30);
  s.SetTextMatrix(1, MainSheet::QuotaNo, "10000");
  s.SetTextMatrix(2, MainSheet::QuotaNo, "10001");
  s.SetTextMatrix(3, MainSheet::QuotaNo, "9999");
  EXPECT_TRUE(report::IsQuotaRowFrom10000(s, 1));
  EXPECT_FALSE(report::IsQuotaRowAbove10000(s, 1));
  EXPECT_TRUE(report::IsQuotaRowAbove10000(s, 2));
  EXPECT_FALSE(report::IsQuotaRowFrom10000(s, 3));
}

}  // namespace
