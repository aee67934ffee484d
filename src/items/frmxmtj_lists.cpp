// The catalogue and template tabs of the item-adding window: loading the
// trees and inserting their entries.

#include "items/frmxmtj.h"

void frmxmtj::tjxmjqtsl() {}

void frmxmtj::tjxmjslsn() {}

void frmxmtj::tjxmjymbf() {}

void frmxmtj::tjxmjgnbx() {}

void frmxmtj::tjxmjgnbj() {}

void frmxmtj::Subsjxmj() {}

void frmxmtj::Subsjqd() {}

void frmxmtj::fjwbk() {}
