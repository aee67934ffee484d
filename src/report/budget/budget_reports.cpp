#include "report/budget/budget_reports.h"

#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/budget/budget_tables.h"
#include "report/budget/resource_tables.h"
#include "report/budget/price_tables.h"
#include "report/budget/unit_price_table.h"
#include "report/report_procedures.h"

namespace report {

void SetColumns(ui::Grid& g, const std::vector<GridColumn>& cols) {
  for (size_t c = 0; c < cols.size(); ++c) {
    g.SetColWidth(static_cast<int>(c), cols[c].width);
    g.SetColAlignment(static_cast<int>(c), cols[c].align);
  }
}

void SetUpTable(ui::Grid& g, int rows, int fixedRows, const std::vector<GridColumn>& cols,
                int centredRows) {
  const int n = static_cast<int>(cols.size());
  g.SetRows(rows);
  g.SetCols(n);
  g.SetFixedRows(fixedRows);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 600);
  g.SetRowHeightMin(300);
  SetColumns(g, cols);
  g.SetCellAlignment(0, 0, (centredRows > 0 ? centredRows : fixedRows) - 1, n - 1, 4);
  g.SetWordWrap(true);
}

void AppendTotalRow(std::vector<std::vector<std::string>>& t, int first, int from, int to) {
  std::vector<std::string> total(t.empty() ? 0 : t.front().size());
  total[1] = "合计";
  for (int c = from; c <= to; ++c) {
    double sum = 0;
    for (size_t r = static_cast<size_t>(first); r < t.size(); ++r) sum += vb::Val(t[r][c]);
    total[c] = calc::NumberText(sum);
  }
  t.push_back(std::move(total));
}

void WriteRows(ui::Grid& g, int first, const std::vector<std::vector<std::string>>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) g.SetRowTexts(first + static_cast<int>(i), rows[i]);
}

void RegisterBudgetReports(ReportProcedures& procs) {
  procs.SetBuilder("xd03bg", xd03bg);
  procs.SetLayout("ylb3", ylb3);
  procs.SetBuilder("xd01bg", xd01bg);
  procs.SetLayout("ylb1", ylb1);
  procs.SetBuilder("xd15bg", xd15bg);
  procs.SetLayout("ylb15", ylb15);
  procs.SetBuilder("xd09bg", xd09bg);
  procs.SetLayout("ylb9", ylb9);
  procs.SetBuilder("xd10bg", xd10bg);
  procs.SetLayout("ylb10", ylb10);
  procs.SetBuilder("xd05bg", xd05bg);
  procs.SetLayout("ylb5", ylb5);
  procs.SetBuilder("xd06bg", xd06bg);
  procs.SetLayout("ylb6", ylb6);
  procs.SetBuilder("xd17bg", xd17bg);
  procs.SetLayout("ylb17", ylb17);
  procs.SetBuilder("xd04bg", xd04bg);
  procs.SetLayout("ylb4", ylb4);
  procs.SetBuilder("xd08bg", xd08bg);
  procs.SetLayout("ylb8", ylb8);
  procs.SetBuilder("xd14bg", xd14bg);
  procs.SetLayout("ylb14", ylb14);
  RegisterResourceReports(procs);
  RegisterPriceReports(procs);
  RegisterUnitPriceReports(procs);
}

}  // namespace report
