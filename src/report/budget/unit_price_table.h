#pragma once
// 12表 建安工程单价表: one page per quota item (a quota number at one unit
// price), what one quota unit of it costs, resource by resource and fee by
// fee, in a default layout and six variants.

#include <string>
#include <vector>

class frmdywj;
class frmdyyl;
namespace ui {
class Grid;
}

namespace report {

class ReportProcedures;

// Fills the item list, titles the report and builds the first item's page.
bool xd12bg(frmdywj& w);
// Builds the page of the item list's current entry in the chosen variant.
// The project's prices are the same afterwards, whatever failed.
bool xd12bg1(frmdywj& w);
// The item's first sub-page, and one sub-page of it.
bool ylb12(frmdyyl& v);
bool ylb121(frmdyyl& v);

// The item rows of the sheet, in sheet order: the first quota row above
// 10000 of each quota number and unit price.
std::vector<int> UnitPriceItemRows(const ui::Grid& sheet);
// An item's list entry: quota number, four blanks, name, four blanks, "/",
// RowId.
std::string UnitPriceEntry(const ui::Grid& sheet, int row);

void RegisterUnitPriceReports(ReportProcedures& procs);

}  // namespace report
