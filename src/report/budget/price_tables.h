#pragma once
// The price calculation tables: how each machine's shift price, each
// material's budget price and the labour day price are made up.

class frmdywj;
class frmdyyl;

namespace report {

class ReportProcedures;

bool xd11bg(frmdywj& w);
bool ylb11(frmdyyl& v);
bool xd13bg(frmdywj& w);
bool ylb13(frmdyyl& v);
bool xd16bg(frmdywj& w);
bool ylb16(frmdyyl& v);

// Registers the three tables' builders and layouts.
void RegisterPriceReports(ReportProcedures& procs);

}  // namespace report
