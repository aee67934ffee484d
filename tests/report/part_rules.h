#pragma once
// The rule that a row's parts, with named columns or lines for what they
// leave out, make its total, over the tables of parts beside the summary
// tables: 3-1-1表 (direct works), 14表 (an installation unit price), 04表
// and 附11 (the rates and the fees they charge) and 附05's unit price
// analysis (an item over its quota lines). Counted in the ledger of
// report_rules.h.

#include "report_rules.h"

namespace rules {

void Check311(App& app, frmdywj& w, const SheetModel& s, Ledger& l);  // 3-1-1表
void Check14(App& app, frmdywj& w, const SheetModel& s, Ledger& l);   // 14表
void Check04(App& app, frmdywj& w, Ledger& l);                        // 04表
void Check11(App& app, frmdywj& w, const SheetModel& s, Ledger& l);   // 附11
void Check05(App& app, frmdywj& w, const SheetModel& s, Ledger& l);   // 附05, variant 1

}  // namespace rules
