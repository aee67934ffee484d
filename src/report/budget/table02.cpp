// 02表 人工、主要材料、机械台班数量汇总表: every priced resource, the
// quantity each item (level-1 row) of the sheet consumes of it, mixes and
// machine shifts broken down as the calculation prices them, and the total.

#include <algorithm>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/sheet_outline.h"
#include "report/analysis/analysis_frame.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/resource_tables.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"
#include "report/row_statistics.h"

namespace report {

namespace {

constexpr int kCols = 15;
constexpr int kFirstItemCol = 4;
constexpr int kItemCols = 9;
constexpr long kNamelessColour = 0xC00000;

const std::vector<GridColumn> kColumns = {{500, 4}, {2800, 1}, {600, 4}, {900, 4}, {900, 4},
                                          {900, 4}, {900, 4},  {900, 4}, {900, 4}, {900, 4},
                                          {900, 4}, {900, 4},  {900, 4}, {800, 4}, {850, 4}};

using Quantities = std::vector<double>;  // by code, 0 to 10010

// The multipliers are the calculation's scratch state; a report leaves them
// as it found them.
class KeptMultipliers {
 public:
  explicit KeptMultipliers(ModPubVar& p)
      : p_(p), lab_(p.LabourMultiplier), mat_(p.MaterialMultiplier), mach_(p.MachineMultiplier) {}
  ~KeptMultipliers() {
    p_.LabourMultiplier = lab_;
    p_.MaterialMultiplier = mat_;
    p_.MachineMultiplier = mach_;
  }
  KeptMultipliers(const KeptMultipliers&) = delete;
  KeptMultipliers& operator=(const KeptMultipliers&) = delete;

 private:
  ModPubVar& p_;
  double lab_, mat_, mach_;
};

bool HasPartNo(const ui::Grid& s, int r) {
  return !vb::TrimView(s.TextView(r, MainSheet::PartNo)).empty();
}

struct Item {
  std::string name;  // the level-1 row's name as it stands
  int first, last;   // sheet rows walked
  bool level;        // false: the whole sheet, which has no level-1 rows
};

// The items of the walk: each level-1 row with the rows below it up to the
// next one; a sheet without level-1 rows is one item of all its rows. A row
// with a 项号 inside a preset item (the item picker's 目) is part of it.
std::vector<Item> Items(const App& app) {
  const ui::Grid& s = app.MainSheet();
  // The budget's closing rows (totals) are never counted.
  const int last = s.Rows() - (app.pub.ProjectKind == 3 ? 2 : 5);
  const std::vector<calc::OutlineRow> outline =
      calc::ReadOutline(s, app.pub.ProjectKind == 3, last);
  std::vector<Item> items;
  for (int r = 1; r <= last; ++r)
    if (HasPartNo(s, r) && outline[static_cast<size_t>(r)].parent == 0) {
      if (!items.empty()) items.back().last = r - 1;
      items.push_back({s.TextMatrix(r, MainSheet::Name), r + 1, last, true});
    }
  if (items.empty() && last >= 1) items.push_back({"", 1, last, false});
  return items;
}

// What the item's quota rows consume, with the section multipliers the
// calculation gives each row, then its mixes and machine shifts broken down.
Quantities ItemQuantities(App& app, const Item& item, int& row) {
  const ui::Grid& s = app.MainSheet();
  ModPubVar& p = app.pub;
  Quantities q(ModPubVar::CodeHi + 1, 0.0);
  RowResourceQuantities tally;
  bool afterQuotaRow = false;
  for (row = item.first; row <= item.last; ++row) {
    if (!IsQuotaRowAbove10000(s, row)) {
      afterQuotaRow = IsQuotaRowFrom10000(s, row);
      continue;
    }
    // Quota rows in a run share the level row above the run.
    if (!afterQuotaRow) calc::SetRowSectionMultipliers(app, row);
    afterQuotaRow = true;
    RowTallyInputs in = tables::TallyInputs(app, row);
    in.basePrice = [&p](int c) { return p.ResourceBasePrice[c]; };
    TallyRow(in, tally);
    // A row priced on its equipment price consumes what the costing charges
    // it for, not its quota's resources.
    const calc::InstallKind kind = calc::ReadInstallKind(app, row).kind;
    for (int c : tally.FilledCodes())
      if (ConsumesCode(kind, c)) q[static_cast<size_t>(c)] += tally[c];
  }
  tables::BreakDownMixes(app, q);
  tables::BreakDownMachines(app, q);
  return q;
}

bool Listed(const ModPubVar& p, int code) {
  return p.ResourceExists[code] != 0 && p.ResourceBudgetPrice[code] != 0;
}

std::string ResourceName(const ModPubVar& p, int code) {
  if (!vb::TrimView(p.ResourceName[code]).empty()) return p.ResourceName[code];
  return (code < 1000 ? "补充材料" : "补充机械") + vb::Trim(vb::Str(code));
}

void FormatRow(std::vector<std::string>& x, bool formatted) {
  const std::string unit = vb::Trim(x[2]);
  const bool cents = unit == "元" || unit == "工日";
  for (int c = 3; c < kCols; ++c) {
    std::string& t = x[static_cast<size_t>(c)];
    if (cents) t = calc::NumberText(Round2(vb::Val(t)));
    t = formatted ? FormatText(t, "##0.00") : LeadingZero(t);
    t = EmptyIfZero(t);
  }
}

}  // namespace

bool xd02bg(frmdywj& w) {
  App& app = w.app();
  int row = 0;
  return TrapBuild(
      w, "表02",
      [&] {
        ModPubVar& p = app.pub;
        KeptMultipliers kept(p);
        const std::vector<Item> items = Items(app);
        // Items after the ninth add into the last column, headed for all of them.
        std::vector<Quantities> columns;
        std::vector<std::string> heads(kItemCols);
        for (size_t i = 0; i < items.size(); ++i) {
          const Quantities q = ItemQuantities(app, items[i], row);
          const size_t col = std::min(i, static_cast<size_t>(kItemCols - 1));
          if (col == columns.size()) columns.emplace_back(q.size(), 0.0);
          // A consumption below 0 counts nothing.
          for (size_t c = 1; c <= 10000; ++c) columns[col][c] += std::max(q[c], 0.0);
          heads[col] = i >= static_cast<size_t>(kItemCols) ? "其他分项" : items[i].name;
        }
        if (items.size() == 1 && !items[0].level) heads[0] = "分项数量";

        std::vector<std::string> head = {"代号", "规 格 名 称", " 单位", " 总数量"};
        head.insert(head.end(), heads.begin(), heads.end());
        head.insert(head.end(), {"损耗率%", "损耗数量"});
        std::vector<std::vector<std::string>> t = {head};
        std::vector<int> nameless;
        const bool formatted = w.Check19.Value() == 1;
        for (int code = 1; code <= 10000; ++code) {
          if (!Listed(p, code)) continue;
          std::vector<std::string> x(kCols);
          x[0] = calc::NumberText(code);
          x[1] = ResourceName(p, code);
          x[2] = p.ResourceUnit[code];
          if (vb::TrimView(p.ResourceName[code]).empty())
            nameless.push_back(static_cast<int>(t.size()));
          double total = 0;
          for (size_t k = 0; k < columns.size(); ++k) {
            const double v = columns[k][static_cast<size_t>(code)];
            if (v == 0) continue;
            std::string& cell = x[kFirstItemCol + k];
            cell = calc::NumberText(Round3(v));
            total += vb::Val(cell);
          }
          if (total != 0) x[3] = calc::NumberText(Round3(total));
          FormatRow(x, formatted);
          t.push_back(std::move(x));
        }
        // Without resources the table keeps its empty rows.
        const int rows = t.size() > 1 ? static_cast<int>(t.size()) : 14;

        ResetReportTable(w);
        WriteTitle(w, "人工、主要材料、机械台班数量汇总表", "人工、主要材料、机械台班数量汇总表");
        ui::Grid& g = w.VSFlexGrid1.grid;
        SetUpTable(g, rows, 1, kColumns);
        WriteRows(g, 0, t);
        for (int r : nameless) g.SetCellForeColor(r, 1, kNamelessColour);
        WriteSheetCount(w, SheetCountAtLeast1(rows, 2, 32));
      },
      [&] {
        const ui::Grid& s = app.MainSheet();
        const std::string name =
            row >= 0 && row < s.Rows() ? s.TextMatrix(row, MainSheet::Name) : "";
        return "  " + vb::Str(row) + name;
      });
}

bool ylb2(frmdyyl& v) {
  BudgetSheet s;
  s.cols = kCols;
  s.headerRows = 2;
  s.bodyRows = 32;
  s.firstGridRow = 1;
  s.widths = {568, 2647, 635, 1236, 918, 918, 918, 918, 918, 918, 918, 918, 918, 635, 1066};
  s.firstRowHeight = 272;
  s.secondRowHeight = 350;
  s.rowHeight = 272;
  s.bodyAlign = {0, 6, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
  s.firstBorderRow = 4;
  s.failure = "预览表格02表时发生错误";
  s.header = [](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    const char* const spanned[] = {"代号", "规 格 名 称", "单位", "总数量"};
    for (int c = 1; c <= 4; ++c) {
      d.SetRowSpan(CellRange::Cell(1, c), 2);
      d.SetCellText(CellRange::Cell(1, c), spanned[c - 1]);
    }
    d.SetColSpan(CellRange::Cell(1, 5), 9);
    d.SetCellText(CellRange::Cell(1, 5), "分    项    统    计");
    d.SetColSpan(CellRange::Cell(1, 14), 2);
    d.SetCellText(CellRange::Cell(1, 14), "场外运输损耗");
    d.SetCellText(CellRange::Cell(2, 14), "%");
    d.SetCellText(CellRange::Cell(2, 15), "数  量");
    // The item captions as the builder wrote them, blanks kept.
    for (int c = kFirstItemCol; c < kFirstItemCol + kItemCols && c < g.Cols() && g.Rows() > 0; ++c)
      d.SetCellText(CellRange::Cell(2, c + 1), g.TextMatrix(0, c));
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
