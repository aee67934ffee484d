#pragma once
// A report's own block of settings on its exported sheet, as data: page,
// widths, title, alignments, body font and corner text, with the few steps
// of single reports hooked in at their place. The order of the steps is
// part of the layout: a later whole row or column setting wins.

#include <vector>

#include "platform/workbook.h"

class frmdywj;

namespace report::xl {

// A step of a single report; `rows` is the report table's row count.
using Hook = void (*)(xls::Worksheet& s, frmdywj& w, int rows);

struct SheetBlock {
  int id = 0;
  int orientation = xls::xlPortrait;
  const char* titleRows = "$1:$4";
  std::vector<double> widths = {};  // columns 1 to n, n the block's last column
  double titleSize = 20;
  bool titleCentred = true;
  bool titleAfterAlign = false;
  std::vector<int> rows = {};  // header rows centred both ways
  // Per column from A: 'C' centred, 'L' left, 'R' right, '-' untouched;
  // each aligned column is also centred vertically.
  const char* columns = "";
  bool rowsAfterColumns = false;
  double bodySize = 9;
  int bodyRows = 5;              // the body font reaches row R + bodyRows
  int bodyColumn = 0;            // and this column; 0: the last column
  const char* corner = nullptr;  // the right-hand corner text in (3, n)
  Hook afterPage = nullptr, afterWidths = nullptr, afterTitle = nullptr, afterRows = nullptr,
       afterAlign = nullptr, afterBody = nullptr, atEnd = nullptr;
};

// Runs the block of `id` from `blocks`; false when the report has none.
bool ApplyBlock(const std::vector<SheetBlock>& blocks, int id, xls::Worksheet& s, frmdywj& w,
                int rows);

}  // namespace report::xl
