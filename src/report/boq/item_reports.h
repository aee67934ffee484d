#pragma once
// The unit-price analysis tables and the item reports of the bill: their
// preparers, item builders and steps, registered by their catalogue names.

#include <cstdint>
#include <string>

#include "report/boq/item_lists.h"

class frmdywj;

namespace report {

class ReportProcedures;

// Registers every builder and step of the item reports.
void RegisterItemReports(ReportProcedures& procs);

// The light green of an item's own row.
inline constexpr int32_t kItemRowColour = 0xC0FFC0;

// 附03 and its sheet steps
bool xd23bg(frmdywj& w);
bool bg23sz(frmdywj& w);
bool bg23sj(frmdywj& w);
bool bg23hb(frmdywj& w);
bool bg23px(frmdywj& w);
// 附04
bool xd24bg(frmdywj& w);
// 附06
bool xd26bg(frmdywj& w);
// 附07: the preparer and the item list's change, whose build starts by
// cutting the table to its first kCombo8BuildRows rows (report_kit.h)
bool xd27bg(frmdywj& w);
bool Combo8_Change(frmdywj& w);
// 附08
bool xd28bg(frmdywj& w);
bool xd28bg81(frmdywj& w);
// 附14
bool xd41bg(frmdywj& w);
bool xd41bg1(frmdywj& w);
// A quantity split by the parts of "a/b" (or "a／b"): base ÷ part to
// cents for each part that is not 0, joined by "/".
std::string Subssljs(double base, const std::string& text);
// 附15
bool xd42bg(frmdywj& w);
bool xd42bg1(frmdywj& w);
// 附16
bool xd43bg(frmdywj& w);
bool xd43bg1(frmdywj& w);

}  // namespace report
