#pragma once
// What 12表's page writers share with its builder: the item's costing and
// quantities as the builder leaves them for one page.

#include "project/fee_charges.h"
#include "report/row_statistics.h"

class frmdywj;
struct ModPubVar;
namespace ui {
class Grid;
}

namespace report::unitprice {

struct Page {
  frmdywj& w;
  ui::Grid& g;
  ModPubVar& p;                    // the item's costing, its own prices in force
  const RowResourceQuantities& q;  // the whole item row's quantities by code
  // The same with the machine multiplier on the materials: codes 276 and
  // 277 as the costing charges them, with the machines.
  const RowResourceQuantities& machineQ;
  const calc::RowCharges& charges;  // what the costing charged the item row
  double units = 1;                 // quota units in the item row, never 0
  // The item's price per quota unit as the sheet has it after F5: the row's
  // amount as the costing pass writes it, over the units.
  double price = 0;
  int mode = 1;  // 1 ordinary, 3 installation, 6 unpriced materials, 7 equipment price
};

// The page writers, one per variant; each writes rows 2 on and the row count.
void Xd12bg1mr(Page& page);
void Xd12bg11(Page& page);
void Xd12bg12(Page& page);
void Xd12bg13(Page& page);
void Xd12bg14(Page& page);
void Xd12bg15(Page& page);
void Xd12bg16(Page& page);

}  // namespace report::unitprice
