#pragma once
// The spreadsheet exporters of the report window (到Excel), each writing the
// report now built into the fresh workbook it is given. Each traps its own
// failures, says so under "信息提示" and returns false; the window then
// saves nothing.

class frmdywj;
namespace xls {
class Workbook;
}

namespace report::xl {

// The budget tables (ids below 20 but 12).
bool Dexcel20(frmdywj& w, xls::Workbook& book);
// The bill of quantities and the appendices without an exporter of their own.
bool Dexcel80(frmdywj& w, xls::Workbook& book);
// 12表, the unit price table: the item shown or every item, a sheet each.
bool Dexcel12(frmdywj& w, xls::Workbook& book);
// The item reports 附03, 附07, 附08, 附22, 附14, 附15 and 附16.
bool Dexcel23(frmdywj& w, xls::Workbook& book);
bool Dexcel27(frmdywj& w, xls::Workbook& book);
bool Dexcel28(frmdywj& w, xls::Workbook& book);
bool Dexcel52(frmdywj& w, xls::Workbook& book);
bool Dexcel41(frmdywj& w, xls::Workbook& book);
bool Dexcel42(frmdywj& w, xls::Workbook& book);
bool Dexcel43(frmdywj& w, xls::Workbook& book);

}  // namespace report::xl
