#pragma once
// Which preset rows each sheet command may touch, by the row's identifier.
// Every command asks here, so the ranges live in one table.

#include <string_view>

namespace preset {

enum class RowCommand {
  InsertBelow,      // a row inserted directly below this one
  InsertAbove,      // rows inserted directly above this one (several at once)
  AddItemOrQuota,   // items, bill entries and quotas added at this row
  InsertModule,     // a quota module inserted at this row
  Duplicate,        // this row duplicated below itself
  Delete,           // this row deleted
  EnterQuota,       // a quota number typed into this row
  DragRows,         // selected rows dragged together while this row is current
  EditTexts,        // the level numbers and the name of this row edited in the sheet
  FillLevels,       // a level number filled down into this row
  InsertOneAbove,   // one empty row inserted directly above this one
  CopySection,      // the item section of this row copied
  CopyBlock,        // this row copied as part of a row block
  PasteSection,     // copied rows pasted below this one as an item section
  PasteBlock,       // copied rows pasted below this one as a row block
  InsertBillLines,  // rows made from text lines inserted below this one
  PriceByQuantity,  // this row made a unit-price-times-quantity row
  CopyToProject,    // this row of another project copied into the open one
  AddQuota,         // a quota from the item-adding window added below this row
  AddCatalogueItem,  // an item catalogue entry from the item-adding window added below this row
  AddTemplateItem,   // a bill template entry from the item-adding window added below this row
};

// The identifier as the commands read it: the cell's leading number, to the
// nearest whole number (halves to the even one); 0 for no number.
long RowIdValue(std::string_view cell);

// Whether `command` must leave the row with this identifier alone in a
// project of this kind. A free table protects nothing.
bool IsProtected(RowCommand command, int projectKind, int projectSubKind, long rowId);

}  // namespace preset
