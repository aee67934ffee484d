#pragma once
// Columns of the project sheet. Every row has these 31 text cells; the file
// stores them in this order.

namespace ui {
class Grid;
}

namespace MainSheet {

constexpr int PartNo = 0;
constexpr int ItemNo = 1;
constexpr int SectionNo = 2;
constexpr int Name = 3;
constexpr int QuotaNo = 4;
constexpr int Unit = 5;
constexpr int Quantity = 6;
constexpr int FeeCategory = 7;
constexpr int SerialNo = 8;
constexpr int RowId = 9;
constexpr int AdjustState = 10;
constexpr int QuotaSource = 11;
constexpr int MeasureRate = 12;
constexpr int SiteRate = 13;
constexpr int IndirectRate = 14;
constexpr int Amount = 15;
constexpr int UnitPrice = 16;
constexpr int EstimateAmount = 17;
constexpr int QuotaQuantity = 18;
constexpr int AdjustNote = 19;
constexpr int QuantityFormula = 20;
constexpr int Substitution = 21;
constexpr int Combination = 22;
constexpr int QuotaData = 23;
constexpr int BudgetPrice = 24;
constexpr int Remark = 25;
constexpr int SixFees = 26;
constexpr int Equipment = 27;
constexpr int Spare2 = 28;  // 28 to 30 are spare columns, kept in the file
constexpr int ColumnCount = 31;

// The common test for a quota row: a quota number of 10000 or more.
bool IsQuotaRow(const ui::Grid& sheet, int row);

}  // namespace MainSheet
