// The quota tab of the item-adding window: books, chapters, sections and the
// quotas they list, search, and inserting a quota with its fee category.

#include "items/frmxmtj.h"

void frmxmtj::tjxmjd() {}
void frmxmtj::Subsjdeh() {}
void frmxmtj::Subflhpd() {}
void frmxmtj::Combo3_Click() {}
void frmxmtj::Combo4_Click() {}
void frmxmtj::List1_Click() {}
void frmxmtj::Command2_Click() {}
void frmxmtj::Text1_KeyPress(int&) {}
