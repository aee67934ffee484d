#include "project/protected_rows.h"

#include <climits>
#include <cmath>

#include "platform/to_integer.h"
#include "platform/vb.h"

namespace preset {
namespace {

enum class Kinds {
  Budget,   // kind 1
  NotBill,  // every kind but 3
  Bill,     // kind 3, not a free table
  AnyBill,  // kind 3, free tables too
  Other,    // neither a budget nor a bill
};

struct Range {
  RowCommand command;
  Kinds kinds;
  long first, last;
};

// Budget rows 1 to 80 hold the part headings, totals and the fourth part;
// the preset item rows sit at 82 to 97. Bill rows 8 to 16 are the totals,
// day work, provisional sum and tender price, 20 to 24 the chapters (which
// the user may delete like any chapter of his own).
constexpr Range kRanges[] = {
    {RowCommand::InsertBelow, Kinds::Budget, 1, 80},
    {RowCommand::InsertBelow, Kinds::Bill, 8, 16},
    {RowCommand::InsertAbove, Kinds::Bill, 9, 16},
    {RowCommand::AddItemOrQuota, Kinds::NotBill, 2, 31},
    {RowCommand::AddItemOrQuota, Kinds::Bill, 8, 16},
    {RowCommand::InsertModule, Kinds::Budget, 2, 32},
    {RowCommand::InsertModule, Kinds::Bill, 8, 16},
    {RowCommand::Duplicate, Kinds::Budget, 1, 35},
    {RowCommand::Duplicate, Kinds::Bill, 8, 16},
    // Only user rows (above the preset identifiers) and rows without an
    // identifier may go; a bill's chapter rows are preset rows as well.
    {RowCommand::Delete, Kinds::NotBill, LONG_MIN, -1},
    {RowCommand::Delete, Kinds::NotBill, 1, 97},
    {RowCommand::Delete, Kinds::Bill, LONG_MIN, -1},
    {RowCommand::Delete, Kinds::Bill, 1, 16},
    {RowCommand::DragRows, Kinds::NotBill, LONG_MIN, 32},
    {RowCommand::DragRows, Kinds::AnyBill, LONG_MIN, 16},
    // Rows without an identifier never become quota rows either.
    {RowCommand::EnterQuota, Kinds::Budget, LONG_MIN, 32},
    {RowCommand::EnterQuota, Kinds::AnyBill, LONG_MIN, 16},
    // A bill's row 8 keeps its texts editable.
    {RowCommand::EditTexts, Kinds::Budget, 1, 80},
    {RowCommand::EditTexts, Kinds::Bill, 9, 16},
    // Level numbers filled down go into user rows only, free tables included.
    {RowCommand::FillLevels, Kinds::NotBill, LONG_MIN, 97},
    {RowCommand::FillLevels, Kinds::AnyBill, LONG_MIN, 80},
    // Above a part heading, a part's first item or the totals at the end a
    // new row would belong to no item.
    {RowCommand::InsertOneAbove, Kinds::Budget, 1, 1},
    {RowCommand::InsertOneAbove, Kinds::Budget, 7, 7},
    {RowCommand::InsertOneAbove, Kinds::Budget, 12, 12},
    {RowCommand::InsertOneAbove, Kinds::Budget, 19, 25},
    {RowCommand::InsertOneAbove, Kinds::Budget, 82, 82},
    {RowCommand::InsertOneAbove, Kinds::Budget, 88, 88},
    {RowCommand::InsertOneAbove, Kinds::Budget, 93, 93},
    {RowCommand::InsertOneAbove, Kinds::AnyBill, 1, 1},
    {RowCommand::InsertOneAbove, Kinds::AnyBill, 9, 16},
    {RowCommand::CopySection, Kinds::NotBill, 2, 97},
    {RowCommand::CopySection, Kinds::Bill, 8, 16},
    // A block holds user rows only, and every one of them has an identifier.
    {RowCommand::CopyBlock, Kinds::NotBill, LONG_MIN, 32},
    {RowCommand::CopyBlock, Kinds::AnyBill, LONG_MIN, 16},
    {RowCommand::PasteSection, Kinds::NotBill, 7, 32},
    {RowCommand::PasteSection, Kinds::AnyBill, 8, 16},
    {RowCommand::PasteBlock, Kinds::NotBill, 2, 32},
    {RowCommand::PasteBlock, Kinds::AnyBill, 8, 16},
    {RowCommand::InsertBillLines, Kinds::Budget, 1, 80},
    {RowCommand::InsertBillLines, Kinds::AnyBill, 8, 16},
    {RowCommand::PriceByQuantity, Kinds::Budget, LONG_MIN, 35},
    {RowCommand::PriceByQuantity, Kinds::Bill, LONG_MIN, 16},
    // The other project's preset rows stay behind, as a deletion leaves them.
    {RowCommand::CopyToProject, Kinds::NotBill, 1, 97},
    {RowCommand::CopyToProject, Kinds::Bill, 1, 16},
    {RowCommand::PriceByQuantity, Kinds::Other, LONG_MIN, LONG_MAX},
    {RowCommand::AddQuota, Kinds::Budget, 1, 32},
    {RowCommand::AddQuota, Kinds::AnyBill, 8, 16},
    {RowCommand::AddCatalogueItem, Kinds::Budget, 2, 50},
    {RowCommand::AddCatalogueItem, Kinds::AnyBill, 8, 16},
    {RowCommand::AddTemplateItem, Kinds::Budget, 2, 32},
    {RowCommand::AddTemplateItem, Kinds::AnyBill, 8, 16},
};

bool KindMatches(Kinds kinds, int kind, int subKind) {
  switch (kinds) {
    case Kinds::Budget:
      return kind == 1;
    case Kinds::NotBill:
      return kind != 3;
    case Kinds::Bill:
      return kind == 3 && subKind != 88;
    case Kinds::AnyBill:
      return kind == 3;
    case Kinds::Other:
      return kind != 1 && kind != 3;
  }
  return false;
}

}  // namespace

long RowIdValue(std::string_view cell) {
  const double v = vb::Val(cell);
  if (!(std::fabs(v) < 2e9)) return v < 0 ? LONG_MIN : LONG_MAX;
  // The default rounding: to nearest, halves to even.
  return vb::ToInteger<long>(std::nearbyint(v)).value_or(LONG_MAX);
}

bool IsProtected(RowCommand command, int projectKind, int projectSubKind, long rowId) {
  for (const Range& r : kRanges) {
    if (r.command == command && KindMatches(r.kinds, projectKind, projectSubKind) &&
        rowId >= r.first && rowId <= r.last)
      return true;
  }
  return false;
}

}  // namespace preset
