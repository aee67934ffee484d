// One figure for one thing, whichever report prints it:
// - a row's 人工费, 材料费 and 机械费 are the costing's own split (the 9998
//   surcharge in each), in every table of the catalogue that prints them,
//   and a row priced as a whole is 其他项目 where a table has that column;
// - a bill item's unit price is the sheet's in every report;
// - a fee line is its base times its rate (12表's stage factor under a
//   formula of the project's own);
// - a report reads the price the costing uses (16表 after 总价调整).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/frmzjtz.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project_shapes.h"
#include "report/boq/item_costing.h"
#include "report/budget/cost_walk.h"
#include "report/budget/table03.h"
#include "report/frmdywj.h"
#include "report/report_catalogue.h"
#include "report/report_kit.h"
#include "report_rules.h"

namespace {

using rules::Bare;
using rules::Num;
using rules::V;

// The column of header row `row` whose bare caption starts with `caption`;
// -1 for none.
int ColumnOf(const ui::Grid& g, int row, const std::string& caption) {
  for (int c = 0; c < g.Cols(); ++c)
    if (Bare(rules::Text(g, row, c)).starts_with(caption)) return c;
  return -1;
}

class OneFigure : public ShapeFixture {
 protected:
  using ShapeFixture::app;
  const ui::Grid& Grid(frmdywj& w) { return w.VSFlexGrid1.grid; }
  bool Bill() { return app().pub.ProjectKind == 3; }
  int RowNamed(const std::string& name) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Trim(Cell(r, MainSheet::Name)) == name) return r;
    return 0;
  }
};

// ---- one split of a row's costs ----

struct Split {
  double labour = 0, material = 0, machine = 0;
};

class OneSplit : public OneFigure, public ::testing::WithParamInterface<std::string> {
 protected:
  // Each costed quota row's labour, material and machines as the costing
  // splits them, by sheet row.
  std::map<int, Split> CostingsSplit() {
    std::map<int, Split> split;
    const ui::Grid& s = sheet();
    for (int r = 1; r < s.Rows(); ++r) {
      if (!report::IsQuotaRowAbove10000(s, r) || vb::Val(Cell(r, MainSheet::Amount)) == 0) continue;
      report::CostQuotaRow(app(), r);
      const calc::DirectWorksSplit d = calc::SplitDirectWorks(app().pub);
      split[r] = {d.labour, d.material, d.machine};
    }
    return split;
  }
};

// A table of lines under group headings (12表, 附14 to 附16, 附23): each
// heading's figure in column 5 and the lines under it. 其他费用 is 12表's
// group of codes 276 and 277, which the costing charges with the machines.
struct Groups {
  Split figures;
  int lines[3] = {0, 0, 0};
  bool found = false;
};
int GroupOf(const std::string& name, bool otherGroup) {
  if (name == "人工" || name == "人工费") return 0;
  if (name == "材料" || name == "材料费") return 1;
  if (name == "机械" || name == "机械费" || name == "机械使用费") return 2;
  return otherGroup && name == "其他费用" ? 2 : -1;
}
Groups ReadGroups(const ui::Grid& g, bool otherGroup = false) {
  Groups x;
  int open = -1;
  for (int r = 1; r < g.Rows(); ++r) {
    // A heading names its group in 元 (a resource line named 人工费 is in %).
    const int k = GroupOf(Bare(rules::Text(g, r, 1)), otherGroup);
    const bool yuan = rules::Text(g, r, 2) == "元" ||
                      (rules::Text(g, r, 2).empty() && rules::Text(g, r, 3) == "元");
    if (k >= 0 && yuan && !rules::Text(g, r, 5).empty() && rules::Text(g, r, 4).empty()) {
      (k == 0 ? x.figures.labour : k == 1 ? x.figures.material : x.figures.machine) += V(g, r, 5);
      x.found = x.found || k == 0;
      open = k;
      continue;
    }
    // A line of figures under the heading; the fee block ends the groups.
    if (rules::Text(g, r, 5).empty() || rules::Text(g, r, 4).empty()) {
      if (!rules::Text(g, r, 1).empty() && open >= 0 &&
          GroupOf(Bare(rules::Text(g, r, 1)), otherGroup) < 0 && rules::Text(g, r, 3) == "元")
        open = -1;
      continue;
    }
    if (open >= 0) ++x.lines[open];
  }
  return x;
}
bool PrintsGroups(const ui::Grid& g) {
  const Groups x = ReadGroups(g);
  return x.found && x.figures.labour + x.figures.material + x.figures.machine != 0;
}

// Every report of the catalogue that prints 人工费 and 材料费 columns splits
// a quota row's 直接工程费 as the costing does: 9998's surcharge in each
// part, as the fee bases charged on labour take it. A report that prints
// them and that no reader below checks fails by name.
TEST_P(OneSplit, EveryTableOfLabourAndMaterialSplitsARowAsTheCostingDoes) {
  ASSERT_TRUE(Make(GetParam()));
  const std::map<int, Split> split = CostingsSplit();
  ASSERT_FALSE(split.empty());
  const ui::Grid& s = sheet();
  const auto near = [](double shown, double want, double tolerance, const std::string& what) {
    EXPECT_NEAR(shown, want, tolerance + 1e-9) << what;
  };
  // Each reader checks one report as its table stands.
  using Reader = std::function<void(frmdywj&)>;
  const std::map<std::string, Reader> readers = {
      {"03表",
       [&](frmdywj& w) {
         namespace t = report::table03;
         for (const auto& [r, x] : split) {
           const std::string at = "03表 row " + std::to_string(r);
           near(V(Grid(w), r, t::kLabour), report::Round2(x.labour), 0.005, at + " 人工费");
           near(V(Grid(w), r, t::kMaterial), report::Round2(x.material), 0.005, at + " 材料费");
           near(V(Grid(w), r, t::kMachine), report::Round2(x.machine), 0.005, at + " 机械费");
         }
       }},
      {"3-1-1表",
       [&](frmdywj& w) {
         const ui::Grid& g = Grid(w);
         double sums[3] = {};
         for (const auto& [r, x] : split) {
           // Line r + 1 of the walked rows (part one).
           if (r + 1 >= g.Rows() - 1 ||
               rules::Text(g, r + 1, 1) != vb::Trim(Cell(r, MainSheet::QuotaNo)))
             continue;
           const std::string at = "3-1-1表 line " + std::to_string(r + 1);
           near(V(g, r + 1, 8), report::Round2(x.labour), 0.005, at + " 人工费");
           near(V(g, r + 1, 9), report::Round2(x.material), 0.005, at + " 材料费");
           near(V(g, r + 1, 10), report::Round2(x.machine), 0.005, at + " 机械费");
           sums[0] += report::Round2(x.labour);
           sums[1] += report::Round2(x.material);
           sums[2] += report::Round2(x.machine);
         }
         const int total = g.Rows() - 1;
         for (int k = 0; k < 3; ++k)
           near(V(g, total, 8 + k), sums[k], 0.005, "3-1-1表 合计 column " + std::to_string(8 + k));
       }},
      {"3-1表",
       [&](frmdywj& w) {
         // 合计 over part one's quota rows, as 03表 splits each.
         const ui::Grid& g = Grid(w);
         const int last = report::CostWalkEnd(app());
         double sums[3] = {};
         for (const auto& [r, x] : split) {
           if (r > last) continue;
           sums[0] += report::Round2(x.labour);
           sums[1] += report::Round2(x.material);
           sums[2] += report::Round2(x.machine);
         }
         const int total = g.Rows() - 1;
         near(V(g, total, 2), sums[0], 0.01, "3-1表 合计 人工费");
         near(V(g, total, 3), sums[1], 0.01, "3-1表 合计 材料费");
         near(V(g, total, 4), sums[2], 0.01, "3-1表 合计 机械费");
       }},
      {"14表",
       [&](frmdywj& w) {
         // A listed section: its quota rows' parts per unit of its quantity.
         const ui::Grid& g = Grid(w);
         for (int line = 2; line < g.Rows(); ++line) {
           const int k = RowNamed(rules::Text(g, line, 1));
           if (k == 0 || !report::IsQuotaRowAbove10000(s, k + 1)) continue;
           Split sum;
           for (int r = k + 1; r < s.Rows() && report::IsQuotaRowAbove10000(s, r); ++r)
             if (const auto it = split.find(r); it != split.end()) {
               sum.labour += it->second.labour;
               sum.machine += it->second.machine;
             }
           double q = vb::Val(Cell(k, MainSheet::Quantity));
           if (q == 0) q = 1;
           const std::string at = "14表 " + rules::Text(g, line, 1);
           near(V(g, line, 4), report::Round2(sum.labour / q), 0.005, at + " 人工费");
           near(V(g, line, 6), report::Round2(sum.machine / q), 0.005, at + " 机械使用费");
         }
       }},
      {"附06",
       [&](frmdywj& w) {
         // The quota lines in whole yuan, in sheet order; a part may take a
         // yuan for the others to make 工料机合计.
         const ui::Grid& g = Grid(w);
         auto it = split.begin();
         for (int line = 1; line < g.Rows() && it != split.end(); ++line) {
           if (rules::Text(g, line, 13) != "18" || rules::Text(g, line, 1) == "尾差") continue;
           const std::string at =
               "附06 line " + std::to_string(line) + " " + rules::Text(g, line, 1);
           near(V(g, line, 4), it->second.labour, 1.5, at + " 人工费");
           near(V(g, line, 5), it->second.material, 1.5, at + " 材料费");
           near(V(g, line, 6), it->second.machine, 1.5, at + " 机械费");
           ++it;
         }
       }},
      {"附07",
       [&](frmdywj& w) {
         const ui::Grid& g = Grid(w);
         for (int i = 0; i < w.Combo8.ListCount(); ++i) {
           w.Combo8.SetText(w.Combo8.List(i));
           const int item = report::FindItemRow(app(), w.Combo8.Text());
           int line = 2;
           for (int r = item + 1; r < s.Rows() && report::IsQuotaRowFrom10000(s, r); ++r) {
             const auto x = split.find(r);
             if (x == split.end() || vb::Val(Cell(r, MainSheet::QuotaNo)) <= 10000) continue;
             const std::string at = "附07 " + w.Combo8.Text() + " line " + std::to_string(line);
             near(V(g, line, 4), x->second.labour, 1.5, at + " 人工费");
             near(V(g, line, 5), x->second.material, 1.5, at + " 材料费");
             near(V(g, line, 6), x->second.machine, 1.5, at + " 机械费");
             ++line;
           }
         }
       }},
  };
  // The groups of one item or table against `want` per unit of `units`:
  // each heading the sum of its lines, each to the cent.
  const auto groups = [&](const ui::Grid& g, const Split& want, double units, const std::string& at,
                          bool otherGroup = false) {
    const Groups x = ReadGroups(g, otherGroup);
    near(x.figures.labour, want.labour / units, 0.005 * (x.lines[0] + 1), at + " 人工");
    near(x.figures.material, want.material / units, 0.005 * (x.lines[1] + 1), at + " 材料");
    near(x.figures.machine, want.machine / units, 0.005 * (x.lines[2] + 1), at + " 机械");
  };
  // The items of a bill's item table, each costed as F5 costs it.
  const auto items = [&](frmdywj& w) {
    for (int i = 0; i < w.Combo9.ListCount() && i < 8; ++i) {
      w.Combo9.SetText(w.Combo9.List(i));
      const int item = report::FindItemRow(app(), w.Combo9.Text());
      if (item <= 0) continue;
      const report::ItemCosting c = report::CostItem(app(), item);
      double q = vb::Val(Cell(item, MainSheet::Quantity));
      if (q == 0) q = 1;
      groups(Grid(w), {c.labour, c.material, c.machine}, std::fabs(q), w.Combo9.Text());
    }
  };
  const std::map<std::string, Reader> groupReaders = {
      {"12表",
       [&](frmdywj& w) {
         for (int i = 0; i < w.Combo9.ListCount() && i < 8; ++i) {
           w.Combo9.SetText(w.Combo9.List(i));
           const std::string entry = w.Combo9.Text();
           int r = 0;
           const double id = vb::Val(entry.substr(entry.rfind('/') + 1));
           for (int k = 1; k < s.Rows() && r == 0; ++k)
             if (vb::Val(Cell(k, MainSheet::RowId)) == id) r = k;
           const auto x = split.find(r);
           const double q = vb::Val(Cell(r, MainSheet::Quantity));
           double qq = vb::Val(Cell(r, MainSheet::QuotaQuantity));
           if (qq == 0) qq = 100;
           if (x == split.end() || q == 0) continue;
           groups(Grid(w), x->second, std::fabs(q / qq), "12表 " + entry, true);
         }
       }},
      {"附14", items},
      {"附15", items},
      {"附16", items},
      {"附23",
       [&](frmdywj& w) {
         // Every row the costing prices at a quantity.
         Split all;
         for (int r = 1; r < s.Rows(); ++r) {
           if (!calc::CostingWritesAmounts(s, r) || vb::Val(Cell(r, MainSheet::Quantity)) == 0)
             continue;
           report::CostQuotaRow(app(), r);
           const calc::DirectWorksSplit d = calc::SplitDirectWorks(app().pub);
           all.labour += d.labour;
           all.material += d.material;
           all.machine += d.machine;
         }
         groups(Grid(w), all, 1, "附23");
       }},
  };
  int read = 0;
  reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
    for (const std::string& title : report::ReportList(app().pub.ProjectKind)) {
      reporttest::ChooseReport(w, title);
      const ui::Grid& g = Grid(w);
      const std::string number = report::ReportNumber(report::ReportIdOfTitle(title));
      // 02表 groups quantities, no money.
      if (PrintsGroups(g) && number != "02表") {
        const auto reader = groupReaders.find(number);
        if (reader == groupReaders.end()) {
          ADD_FAILURE() << title << " prints 人工, 材料 and 机械 groups, and no reader checks them";
          continue;
        }
        SCOPED_TRACE(title);
        reader->second(w);
        ++read;
        continue;
      }
      bool prints = false;
      for (int row = 0; row < 3 && row < g.Rows(); ++row)
        prints = prints || (ColumnOf(g, row, "人工费") >= 0 && ColumnOf(g, row, "材料费") >= 0);
      if (!prints) continue;
      const auto reader = readers.find(number);
      if (reader == readers.end()) {
        ADD_FAILURE() << title << " prints 人工费 and 材料费, and no reader checks its split";
        continue;
      }
      SCOPED_TRACE(title);
      reader->second(w);
      ++read;
    }
  });
  EXPECT_GE(read, Bill() ? 8 : 6);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OneSplit,
                         ::testing::Values("Budget", "BudgetMixedItem",
                                           "BudgetFormulaTotalWithAddedFee", "Scratch", "Bill",
                                           "BillMixedItem"),
                         [](const auto& info) { return info.param; });

// A row priced as a whole (数×单) is no direct works: 其他项目 in 03表 and
// 3-1表, which have that column, and no figure of 3-1-1表, which holds
// direct works only; none of them counts it as material.
TEST_F(OneFigure, ARowPricedAsAWholeIsOtherItemsNeverMaterial) {
  ASSERT_TRUE(Make("Budget"));
  const int r = RowNamed("下田涵管");
  ASSERT_GT(r, 0);
  ASSERT_EQ(vb::Trim(Cell(r, MainSheet::AdjustState)), "DJ");
  const double amount = vb::Val(Cell(r, MainSheet::Amount));
  ASSERT_GT(amount, 0);
  reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
    namespace t = report::table03;
    reporttest::ChooseReport(w, "03表  建筑安装工程费计算表");
    EXPECT_NEAR(V(Grid(w), r, t::kOwn), amount, 0.005);
    EXPECT_EQ(rules::Text(Grid(w), r, t::kMaterial), "");
    reporttest::ChooseReport(w, "3-1-1表  直接工程费预算表");
    {
      const ui::Grid& g = Grid(w);
      ASSERT_EQ(rules::Text(g, r + 1, 2), "下田涵管");
      for (int c = 5; c <= 11; ++c) EXPECT_EQ(rules::Text(g, r + 1, c), "") << "column " << c;
    }
    reporttest::ChooseReport(w, "3-1表  直接费预算表");
    {
      const ui::Grid& g = Grid(w);
      const int own = ColumnOf(g, 0, "其他项目"), material = ColumnOf(g, 0, "材料费");
      ASSERT_GT(own, 0);
      int line = 0;
      for (int k = 2; k < g.Rows(); ++k)
        if (rules::Text(g, k, 1) == "下田涵管") line = k;
      ASSERT_GT(line, 0);
      EXPECT_NEAR(V(g, line, own), amount, 0.005);
      EXPECT_EQ(rules::Text(g, line, material), "");
    }
  });
}

// ---- one unit price for one item ----

// Every report of a bill that prints an item's unit price prints the
// sheet's, to its last place: the head line of each item table (附07, 附08,
// 附14, 附15, 附16), and 附06's item lines.
// Each shape as it is and with unit prices of four decimals.
class OneUnitPrice : public OneFigure,
                     public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(OneUnitPrice, EveryItemTablePrintsTheSheetsUnitPrice) {
  shapes::Shape shape = shapes::Named(std::get<0>(GetParam()));
  if (std::get<1>(GetParam())) {
    const auto edit = shape.edit;
    shape.edit = [edit](shapes::Editor& e) {
      if (edit) edit(e);
      e.app.pub.UnitPriceDecimals = 4;
    };
  }
  ASSERT_TRUE(Make(shape));
  // A figure of a cell as printed: "12.30元/m3" prints 12.30.
  const auto prints = [](const ui::Grid& g, int r, double price) {
    for (int c = 0; c < g.Cols(); ++c)
      if (!rules::Text(g, r, c).empty() && std::fabs(Num(rules::Text(g, r, c)) - price) < 1e-9)
        return true;
    return false;
  };
  int items = 0;
  reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
    for (const std::string& title : report::ReportList(3)) {
      const report::ReportEntry* e = report::FindReport(report::ReportIdOfTitle(title));
      // 附03 and 12表 list quota rows, not items.
      if (!e || e->items == report::ItemList::None || e->id == 23 || e->id == 12) continue;
      reporttest::ChooseReport(w, title);
      ui::ComboBox& list = e->items == report::ItemList::Combo9   ? w.Combo9
                           : e->items == report::ItemList::Combo8 ? w.Combo8
                                                                  : w.Combo3;
      for (int i = 0; i < list.ListCount(); ++i) {
        list.SetText(list.List(i));
        const int item = report::FindItemRow(app(), list.Text());
        const double price = vb::Val(Cell(item, MainSheet::UnitPrice));
        if (item <= 0 || price == 0) continue;
        EXPECT_TRUE(prints(Grid(w), 1, price))
            << title << " " << list.Text() << ": not the sheet's unit price " << price;
        // The item's amount in the head line's 合计, 合价 or 总价 column, at
        // the places it prints (附07 whole yuan).
        const double amount = vb::Val(Cell(item, MainSheet::Amount));
        for (const char* caption : {"合计", "合价", "总价"}) {
          const int c = ColumnOf(Grid(w), 0, caption);
          if (c < 0) continue;
          const std::string t = rules::Text(Grid(w), 1, c);
          const size_t dot = t.find('.');
          const int places = dot == std::string::npos ? 0 : static_cast<int>(t.size() - dot - 1);
          EXPECT_NEAR(Num(t), amount, 0.5 * std::pow(10.0, -places) + 1e-9)
              << title << " " << list.Text() << ": not the sheet's amount";
        }
        ++items;
      }
    }
    reporttest::ChooseReport(w, "附06  单价分析表（03表格式）");
    const ui::Grid& g = Grid(w);
    for (int line = 1; line < g.Rows(); ++line) {
      if (rules::Text(g, line, 13) == "18" || rules::Text(g, line, 0).empty()) continue;
      const int item = RowNamed(vb::Trim(g.TextMatrix(line, 1)));
      if (item <= 0 || vb::Val(Cell(item, MainSheet::UnitPrice)) == 0) continue;
      EXPECT_NEAR(V(g, line, 12), vb::Val(Cell(item, MainSheet::UnitPrice)), 1e-9)
          << "附06 " << rules::Text(g, line, 1);
    }
  });
  EXPECT_GT(items, 0);
}

// Every bill shape.
std::vector<std::string> BillShapes() {
  std::vector<std::string> names;
  for (const shapes::Shape& shape : shapes::All())
    if (shape.base == shapes::Base::Bill) names.push_back(shape.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Shapes, OneUnitPrice,
                         ::testing::Combine(::testing::ValuesIn(BillShapes()), ::testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param) +
                                  (std::get<1>(info.param) ? "FourDecimals" : "");
                         });

// Every report that lists quota rows (附03) prints each one's unit price as
// the sheet shows it, to its last place: with four decimals, 37.2251 and
// not 37.22.
class OneQuotaPrice : public OneFigure, public ::testing::WithParamInterface<std::string> {};

TEST_P(OneQuotaPrice, EveryQuotaTablePrintsTheSheetsUnitPrice) {
  shapes::Shape shape = shapes::Named(GetParam());
  const auto edit = shape.edit;
  shape.edit = [edit](shapes::Editor& e) {
    if (edit) edit(e);
    e.app.pub.UnitPriceDecimals = 4;
  };
  ASSERT_TRUE(Make(shape));
  int quotas = 0;
  reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
    for (const std::string& title : report::ReportList(app().pub.ProjectKind)) {
      const report::ReportEntry* e = report::FindReport(report::ReportIdOfTitle(title));
      if (!e || e->items != report::ItemList::Combo3) continue;
      reporttest::ChooseReport(w, title);
      for (int i = 0; i < w.Combo3.ListCount(); ++i) {
        w.Combo3.SetText(w.Combo3.List(i));
        int row = 0;
        for (int r = 1; r < sheet().Rows() && row == 0; ++r)
          if (frmdywj::QuotaListEntry(sheet(), r) == w.Combo3.List(i)) row = r;
        const std::string price = vb::Trim(Cell(row, MainSheet::UnitPrice));
        if (row <= 0 || vb::Val(price) == 0) continue;
        const ui::Grid& g = Grid(w);
        bool printed = false;
        for (int r = 1; r < g.Rows() && !printed; ++r)
          for (int c = 0; c < g.Cols() && !printed; ++c)
            printed = !rules::Text(g, r, c).empty() && Num(rules::Text(g, r, c)) == vb::Val(price);
        EXPECT_TRUE(printed) << title << " " << w.Combo3.List(i) << ": not the sheet's unit price "
                             << price;
        ++quotas;
      }
    }
  });
  EXPECT_GT(quotas, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OneQuotaPrice, ::testing::ValuesIn(shapes::Names()),
                         [](const auto& info) { return info.param; });

// ---- a fee line is its base times its rate ----

// A formula of the project's own charges no stage factor: no 12表 page and
// no 附03 sheet shows one, at 概算 as at 预算.
TEST_F(OneFigure, AFormulaOfTheProjectsOwnShowsNoStageFactor) {
  shapes::Shape shape = shapes::Named("BudgetFormulaTotalWithAddedFee");
  const auto formula = shape.edit;
  shape.edit = [formula](shapes::Editor& e) {
    formula(e);
    e.app.pub.InvestmentType = "概算项目";
    e.app.pub.QuotaStageFactorText = 1.05;
    e.app.pub.QuotaStageFactor = 1.05;
  };
  ASSERT_TRUE(Make(shape));
  int lines = 0;
  reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
    reporttest::ChooseReport(w, "12表  建安工程单价表");
    for (const std::string& variant : report::ReportVariantList(12)) {
      w.Combo1.SetText(variant);
      w.Combo1_Click();
      for (int i = 0; i < w.Combo9.ListCount() && i < 4; ++i) {
        w.Combo9.SetText(w.Combo9.List(i));
        const ui::Grid& g = Grid(w);
        for (int r = 1; r < g.Rows(); ++r) {
          if (Bare(rules::Text(g, r, 1)) != "定额阶段系数") continue;
          EXPECT_NEAR(V(g, r, 5), V(g, r, 3) * V(g, r, 4), 0.01)
              << "12表 " << variant << " " << w.Combo9.Text() << ": factor " << rules::Text(g, r, 4)
              << " on " << rules::Text(g, r, 3);
          // The line prints the factor less one, then the price it is taken on.
          EXPECT_EQ(V(g, r, 3), 0)
              << "12表 " << variant << ": a factor the formula does not charge";
          ++lines;
        }
      }
    }
  });
  EXPECT_GT(lines, 0);
}

// ---- a report reads the price the costing uses ----

// After 总价调整 the labour day price 16表 arrives at is the one 07表 lists
// and the costing charges, with the coefficient written out.
TEST_F(OneFigure, TheLabourPriceTableEndsOnThePriceTheCostingUses) {
  ASSERT_TRUE(Make("Bill"));
  const double before = app().pub.ResourceBudgetPrice[1];
  ASSERT_GT(before, 0);
  host_.OnModal("frmzjtz", [&](ui::Form& f) {
    auto& z = static_cast<frmzjtz&>(f);
    z.Text1.SetText("1.05");
    z.Text2.SetText("1");
    z.Command1_Click();
    z.Command3_Click();
  });
  main().menuzjtz_Click();
  host_.ClearRecords();
  const double used = app().pub.ResourceBudgetPrice[1];
  ASSERT_NEAR(used, before * 1.05, 1e-9);
  reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
    reporttest::ChooseReport(w, "16表  人工预算单价计算表");
    const ui::Grid& g = Grid(w);
    EXPECT_NEAR(V(g, 16, 3), report::Round2(used), 1e-9) << "甲类工";
    EXPECT_EQ(rules::Text(g, 16, 2), calc::NumberText(report::Round2(before)) + "×1.05＝");
    EXPECT_NEAR(V(g, 16, 5), report::Round2(app().pub.ResourceBudgetPrice[2]), 1e-9) << "乙类工";
  });
}

}  // namespace
