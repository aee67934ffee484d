#pragma once
// A sheet that prints as the program prints the report: the paper chosen in
// the report window, one page across, the print area over what the sheet
// holds, a page wherever the program starts one, and the page text, the date
// and the names of the page's furniture in the sheet's header and footer.

#include <optional>
#include <vector>

#include "platform/workbook.h"

class frmdywj;

namespace report::xl {

// Where the program's pages of a sheet start. `ruled`: the report's rows
// fall into pages by a rule of their own, so that a sheet without `starts`
// is one page; otherwise the program's table runs on as far as it needs.
struct ProgramPages {
  bool ruled = false;
  std::vector<int> starts;  // sheet rows that start the second page and those after it
};

// The pages of report `id` (an item report: of the item shown) for its
// table of `rows` rows, table row r copied onto sheet row r + offset.
ProgramPages PagesOf(int id, int rows, int offset);

// How the page texts number the sheet's pages: from `firstPage`, of
// `lastPage` (unset: of the sheet's own count); an item's sheet carries the
// item's number and count as the report window has them. A sheet whose
// rows 2 and 3 hold other lines takes the window's corner lines into its
// page header.
struct PageOptions {
  int firstPage = 1;
  std::optional<int> lastPage;
  bool itemSheet = false;
  bool cornersInHeader = false;
};

// The last step of every exporter on each sheet it writes.
void PrintAsThePage(xls::Worksheet& s, frmdywj& w, const ProgramPages& pages,
                    const PageOptions& numbering = PageOptions());

}  // namespace report::xl
