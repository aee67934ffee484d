#pragma once
// The resource tables of a budget: 02表 (quantities of every priced resource
// by item) and 07表 (the budget unit prices), builder and layout each.

class frmdywj;
class frmdyyl;

namespace report {

class ReportProcedures;

bool xd02bg(frmdywj& w);
bool ylb2(frmdyyl& v);
bool xd07bg(frmdywj& w);
bool ylb7(frmdyyl& v);

// Registers the builders and layouts of 02表 and 07表.
void RegisterResourceReports(ReportProcedures& procs);

}  // namespace report
