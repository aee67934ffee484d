#pragma once
// 附01 on the spreadsheet: one sheet per chapter, or the whole bill on one
// sheet with its three summary lines.

#include "platform/workbook.h"
#include "report/export/printed_page.h"

class frmdywj;

namespace report::xl {

// Whether the variant chosen is the one-page bill.
bool IsOnePageBill(frmdywj& w);
// One sheet per chapter, made when its chapter row is reached, in the order
// of the table; the sheet the last chapter went to.
xls::Worksheet& ExportChapterSheets(xls::Workbook& book, frmdywj& w);
// The whole table on one sheet, chapter rows bold italic, then its block.
void ExportOnePageBill(xls::Worksheet& s, frmdywj& w);
// The program's pages of the one-page bill, whose table of `rows` rows
// runs on over pages of 31 lines.
ProgramPages OnePageBillPages(int rows);

}  // namespace report::xl
