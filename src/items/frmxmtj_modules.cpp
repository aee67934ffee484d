// The module tab of the item-adding window: a saved quota module's lines,
// ticked, go into the sheet below the current row.

#include "items/frmxmtj.h"

void frmxmtj::List3_Click() {}
void frmxmtj::Command1_Click() {}
