#pragma once
// The frame of the exporters of reports that show one item at a time: the
// page question, a sheet per exported page named after it, and the stepping
// of the report's item list from page to page.

#include "platform/workbook.h"

class frmdywj;
namespace ui {
class ComboBox;
}

namespace report::xl {

struct ItemExport {
  ui::ComboBox& list;  // the report's item list
  int entriesPerPage = 1;
  // Writes one page onto its sheet from the report table as it stands;
  // false stops the export (it has said why).
  bool (*write)(xls::Worksheet& s, frmdywj& w) = nullptr;
  int rowOffset = 4;             // the sheet row of report table row r is r + rowOffset
  bool cornersInHeader = false;  // rows 2 and 3 hold the item
};

// Asks which pages to export when there are several, then writes the page
// shown, or every page up to 250 with the list stepped to each. False on
// Cancel, on an item that did not build and on a failure (said under
// "信息提示"); the window then saves nothing.
bool ExportItems(frmdywj& w, xls::Workbook& book, const ItemExport& e);

// The text of a report table cell; empty outside the table.
std::string CellText(frmdywj& w, int r, int c);

}  // namespace report::xl
