// 12表 建安工程单价表: the item list, the page of one item (frame, header
// record, quantities, costing, the row's own prices, the variant's writer,
// number formats) and its sub-pages in the preview.

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/print_document.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/fee_charges.h"
#include "project/sheet_walks.h"
#include "report/analysis/analysis_frame.h"
#include "report/budget/table12_page.h"
#include "report/budget/unit_price_table.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/row_statistics.h"

namespace report {

namespace {

using print::CellRange;

constexpr const char* kTitle = "建 筑 工 程 单 价 表";
// What variant 6 renames the report.
constexpr const char* kAnalysisTitle = "单价分析表";

double CellValue(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}
std::string Trimmed(const ui::Grid& g, int r, int c) {
  return vb::Trim(g.TextView(r, c));
}

int Variant(frmdywj& w) {
  return vb::ToIntegerOr<int>(vb::Val(w.Combo1.Text()), 0);
}

// The level word and number of a row: "项 1", "目 2", "节 3"; empty when
// none of the three level cells is filled.
std::string LevelLabel(const ui::Grid& s, int r) {
  if (!Trimmed(s, r, MainSheet::PartNo).empty()) return "项 " + Trimmed(s, r, MainSheet::PartNo);
  if (!Trimmed(s, r, MainSheet::ItemNo).empty()) return "目 " + Trimmed(s, r, MainSheet::ItemNo);
  if (!Trimmed(s, r, MainSheet::SectionNo).empty())
    return "节 " + Trimmed(s, r, MainSheet::SectionNo);
  return {};
}

bool HasLevelLabel(const ui::Grid& s, int r) {
  return !LevelLabel(s, r).empty();
}

// A heading row that quota rows below it stand under.
bool IsHeadingOfRows(const ui::Grid& s, int r) {
  return CellValue(s, r, MainSheet::QuotaNo) < 10000 && HasLevelLabel(s, r);
}

// The quota number and unit price of a row, as the numbers they read as.
std::string NumberAndPrice(const ui::Grid& s, int r) {
  double v[2] = {CellValue(s, r, MainSheet::QuotaNo), CellValue(s, r, MainSheet::UnitPrice)};
  for (double& x : v)
    if (x == 0) x = 0;  // −0 is 0
  return std::string(reinterpret_cast<const char*>(v), sizeof v);
}

// The nearest row at or above `row` with a level cell filled; row 1 without.
int HeadingRow(App& app, int row) {
  return std::max(1, app.Walks().NearestAtOrAbove(HasLevelLabel, row));
}

// Where the item occurs: its own heading, then the heading of every later
// row of the same quota number and unit price that stands under another.
std::string HeadingLabels(App& app, int row, int heading) {
  const ui::Grid& s = app.MainSheet();
  calc::SheetWalks& walks = app.Walks();
  std::string labels = LevelLabel(s, heading);
  const std::vector<int>& same = walks.RowsWith(NumberAndPrice, NumberAndPrice(s, row));
  for (auto r = std::upper_bound(same.begin(), same.end(), row); r != same.end(); ++r) {
    // A note row between a heading and its quota rows keeps the heading.
    const int nearest = walks.NearestAtOrAbove(IsHeadingOfRows, *r);
    if (nearest > row) labels += "、" + LevelLabel(s, nearest);
  }
  return labels;
}

void SetUpFrame(ui::Grid& g, bool seven) {
  ResetReportTable(g);
  g.SetRows(11);
  g.SetCols(seven ? 7 : 6);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 400);
  g.SetRowHeightMin(300);
  const int widths[] = {600, 3000, 1100, 1200, 1100, 1300};
  for (int c = 0; c < 6; ++c) g.SetColWidth(c, widths[c]);
  g.SetWordWrap(true);
  const std::vector<std::string> six{"编号", "名    称", "单位", "数量", "单价(元)", "合计(元)"};
  const std::vector<std::string> seven7{"序号",     "项目名称", "单位", "数量",
                                        "单价(元)", "合价(元)", "备注"};
  g.SetRowTexts(0, seven ? seven7 : six);
}

void HeaderRecord(ui::Grid& g, App& app, int row, int heading, bool seven) {
  const ui::Grid& s = app.MainSheet();
  std::vector<std::string> r1{
      Trimmed(s, heading, MainSheet::Name),
      s.TextMatrix(row, MainSheet::QuotaNo),
      Trimmed(s, row, MainSheet::Name),
      Trimmed(s, row, MainSheet::QuotaQuantity) + Trimmed(s, row, MainSheet::Unit),
      seven ? Trimmed(s, row, MainSheet::UnitPrice) + "元/" + Trimmed(s, row, MainSheet::Unit)
            : Trimmed(s, row, MainSheet::Remark),
      HeadingLabels(app, row, heading)};
  if (seven) r1.push_back(Trimmed(s, row, MainSheet::Remark));
  g.SetRowTexts(1, r1);
}

int ItemCostMode(App& app, int row) {
  switch (calc::ReadInstallKind(app, row).kind) {
    case calc::InstallKind::Installation:
      return 3;
    case calc::InstallKind::Unpriced:
      return 6;
    case calc::InstallKind::Equipment:
      return 7;
    default:
      return 1;
  }
}

// The quota units in the row as the costing counts them: a quota quantity of
// 0 counts as 100, and a row of quantity 0 is costed at a tiny quantity, so
// that the page shows what one quota unit costs.
double QuotaUnits(const ui::Grid& s, int row) {
  double qq = CellValue(s, row, MainSheet::QuotaQuantity);
  if (qq == 0) qq = 100;
  return calc::CostedQuantity(CellValue(s, row, MainSheet::Quantity)) / qq;
}

void RunWriter(unitprice::Page& page, int variant) {
  using namespace unitprice;
  void (*const writers[])(Page&) = {Xd12bg1mr, Xd12bg11, Xd12bg12, Xd12bg13,
                                    Xd12bg14,  Xd12bg15, Xd12bg16};
  if (variant < 0 || variant > 6) return;
  // A writer that fails leaves its rows so far; the page is still finished.
  ui::Quietly([&] { writers[variant](page); });
}

void FormatNumbers(frmdywj& w, ui::Grid& g) {
  const bool fixed = w.Check19.Value() == 1;
  for (int r = 2; r < g.Rows(); ++r) {
    for (int c = 3; c < g.Cols(); ++c) {
      const std::string text = g.TextMatrix(r, c);
      std::string t = fixed ? FormatText(text, c == 3 ? "##0.000" : "##0.00") : LeadingZero(text);
      // A quantity too small for the fixed places keeps the digits it has.
      if (c == 3 && vb::Val(t) == 0 && vb::Val(text) != 0) t = LeadingZero(text);
      g.SetTextMatrix(r, c, EmptyIfZero(t));
    }
  }
}

void AlignColumns(ui::Grid& g) {
  for (int c = 0; c <= g.Cols() - 2; ++c)
    g.SetColAlignment(c, c == 1 ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
  g.SetCellAlignment(0, 0, 0, g.Cols() - 1, ui::kAlignCenterCenter);
}

// The item entry of a quota row; none of another row.
std::string QuotaRowEntry(const ui::Grid& s, int r) {
  return CellValue(s, r, MainSheet::QuotaNo) > 10000 ? UnitPriceEntry(s, r) : std::string();
}

void BuildPage(frmdywj& w) {
  App& app = w.app();
  ModPubVar& p = app.pub;
  const ui::Grid& s = app.MainSheet();
  ui::Grid& g = w.VSFlexGrid1.grid;
  const int variant = Variant(w);
  const bool seven = variant >= 6;
  // The other variants take back the table's own title from variant 6; a
  // title the user typed stays.
  if (variant != 6) {
    if (w.Label2.Caption() == kAnalysisTitle) w.Label2.SetCaption(kTitle);
    if (w.Text7.Text() == kAnalysisTitle) w.Text7.SetText(kTitle);
  }
  SetUpFrame(g, seven);
  const std::string entry = w.Combo9.Text();
  const int row = entry.empty() ? 0 : app.Walks().FirstRowWith(QuotaRowEntry, entry);
  if (row > 0) {
    const int heading = HeadingRow(app, row);
    RowResourceQuantities q;
    CostQuotaRow(app, row);  // the section multipliers as the costing takes them
    const calc::RowCharges charges = calc::ChargesOfRow(app, row);
    const double quantity = CellValue(s, row, MainSheet::Quantity);
    RowTallyInputs in = tables::TallyInputs(app, row);
    in.quantity = calc::NumberText(calc::CostedQuantity(quantity));
    in.basePrice = [&p](int c) {
      return c >= 0 && c <= ModPubVar::CodeHi ? p.ResourceBasePrice[c] : 0.0;
    };
    TallyRow(in, q);
    RowResourceQuantities machineQ;
    in.materialMultiplier = in.machineMultiplier;
    TallyRow(in, machineQ);
    g.SetCellBackColor(1, 0, 1, 5, 0xC0FFC0);
    HeaderRecord(g, app, row, heading, seven);
    const double units = QuotaUnits(s, row);
    // A figure out of range stops the writer, not the page.
    double price = 0;
    ui::Quietly([&] {
      price = quantity == 0 ? p.RowCostTotal / units
                            : vb::Val(calc::CostedAmountText(p, p.RowCostTotal, quantity)) / units;
    });
    unitprice::Page page{w, g, p, q, machineQ, charges, units, price, ItemCostMode(app, row)};
    RowPricesInForce prices(app, row);
    RunWriter(page, variant);
    FormatNumbers(w, g);
    AlignColumns(g);
  } else {
    // Nothing to show: the frame alone, as page 1.
    FormatNumbers(w, g);
    AlignColumns(g);
  }
  p.ReportPaging[0] = static_cast<int16_t>(ItemSheet(w.Combo9));
}

// The sub-page on view: the construction method above the headings.
bool DrawSubPage(frmdyyl& v) {
  frmdywj& w = v.Report();
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const int variant = Variant(w);
  const bool seven = variant >= 6;
  const int cols = g.Cols();
  tables::SheetFrame f{.message = "在预览单位估价表时出错，请您检查后再试",
                       .title = "出错提示",
                       .guard = false,
                       .cols = cols,
                       .rows = 36,
                       .headerRows = 2,
                       .widths = seven ? std::vector<double>{900, 3400, 700, 1200, 1300, 1400, 1200}
                                       : std::vector<double>{900, 4000, 1100, 1200, 1300, 1500}};
  f.widths.resize(static_cast<size_t>(cols), 0);
  return tables::DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& t) {
    d.SetColSpan(CellRange::Cell(1, 1), std::min(6, cols));
    const std::string method = "施工方法：" + vb::Trim(t.TextMatrix(1, 4));
    if (variant == 0)
      d.SetCellText(CellRange::Cell(1, 1), method);
    else if (!seven)
      d.SetCellText(CellRange::Cell(1, 1), method + "          /" + vb::Trim(t.TextMatrix(1, 5)));
    for (int c = 0; c < cols; ++c)
      d.SetCellText(CellRange::Cell(2, c + 1), vb::Trim(t.TextMatrix(0, c)));
    d.SetCellAlign(CellRange::Cell(1, 1), 6);
    d.SetCellAlign(CellRange::Row(2), 7);
    const int first = v.SubPageFirstRow;
    const int last = std::min(v.SubPageLastRow, first + 33);
    tables::CopyRows(d, t, first, last, 3, tables::Identity(cols));
    const int aligns[] = {7, 6, 7, 8, 8, 8, 6};
    for (int c = 1; c <= cols && c <= 7; ++c)
      d.SetCellAlign(CellRange::Rect(3, c, 36, c), aligns[c - 1]);
    if (seven) {
      d.SetRowHeight(CellRange::Row(1), 0);
      d.SetRowHeight(CellRange::Rows(2, 36), 350);
    } else {
      d.SetRowHeight(CellRange::Rows(1, 36), 370);
    }
  });
}

}  // namespace

std::vector<int> UnitPriceItemRows(const ui::Grid& sheet) {
  std::vector<int> rows;
  std::set<std::pair<double, double>> seen;
  for (int r = 1; r < sheet.Rows(); ++r) {
    // 10000 is a chapter's own line: the costing never prices it.
    const double no = CellValue(sheet, r, MainSheet::QuotaNo);
    if (!(no > 10000)) continue;
    if (seen.insert({no, CellValue(sheet, r, MainSheet::UnitPrice)}).second) rows.push_back(r);
  }
  return rows;
}

std::string UnitPriceEntry(const ui::Grid& sheet, int row) {
  return sheet.TextMatrix(row, MainSheet::QuotaNo) + "    " + Trimmed(sheet, row, MainSheet::Name) +
         "    /" + sheet.TextMatrix(row, MainSheet::RowId);
}

bool xd12bg(frmdywj& w) {
  return TrapBuild(w, "表12", [&] {
    App& app = w.app();
    w.Combo6.SetText("9");
    w.Combo9.Clear();
    const ui::Grid& s = app.MainSheet();
    for (int r : UnitPriceItemRows(s)) w.Combo9.AddItem(UnitPriceEntry(s, r));
    WriteTitle(w, kTitle, kTitle);
    // The first item is built once, by the list's change or here.
    const std::string first = w.Combo9.ListCount() > 0 ? w.Combo9.List(0) : std::string();
    if (w.Combo9.Text() != first)
      w.Combo9.SetText(first);
    else
      w.Combo9_Change();
    const int count = std::max(1, w.Combo9.ListCount());
    WriteSheetCount(w, count);
  });
}

bool xd12bg1(frmdywj& w) {
  return ui::Trap(w.app().host, "在写入数据时出错，请再试试。", [&] { BuildPage(w); });
}

bool ylb121(frmdyyl& v) {
  return DrawSubPage(v);
}

bool ylb12(frmdyyl& v) {
  // The continuation by its name, so that whatever is registered draws.
  return tables::FirstSubPage(v, "预览单位估价表时发生错误",
                              [](frmdyyl& p) { return p.RunLayout("ylb121"); });
}

void RegisterUnitPriceReports(ReportProcedures& procs) {
  procs.SetBuilder("xd12bg", xd12bg);
  procs.SetBuilder("xd12bg1", xd12bg1);
  procs.SetLayout("ylb12", ylb12);
  procs.SetLayout("ylb121", ylb121);
}

}  // namespace report
