#include <string>

#include "calc_sheet_fixture.h"
#include "common/frmzhuct.h"
#include "project/calc_rollup.h"

namespace {

class CalcReport : public CalcSheetFixture {
 protected:
  void SetUp() override {
    CalcSheetFixture::SetUp();
    pub().AmountDecimals = 2;
    pub().UnitPriceDecimals = 2;
  }
  // The last pass and the report, as the calculation runs them.
  void Finish(calc::RunFigures& fig, const std::string& mixList = {}) {
    pub().ReportTotal = 0;
    fig.MissingEquipmentPriceList = " 三）、未设置设备原价的行有：";
    calc::FormatSheetNumbers(app(), fig);
    calc::WriteCalcReport(app(), fig, mixList);
  }
  std::string Box() { return app().Frmzhuct().Text1.Text(); }
  std::string Panel(int i) { return app().Frmzhuct().StatusBar1.Panels(i).Text(); }
};

TEST_F(CalcReport, BudgetReportText) {
  pub().ProjectKind = 1;
  pub().ProjectModified = 1;
  pub().CalcInfoText = " 一）、基价与直接费相差1.5倍以上，请检查以下各行定额：\r\n  1、x";
  pub().TotalDirectWorks = 100.567;
  pub().TotalLabourCost = 10;
  pub().TotalMaterialCost = 20.004;
  pub().TotalMachineCost = 0.5;
  pub().TotalMeasures = 1;
  pub().TotalSiteExpenses = 2;
  pub().TotalIndirect = 3;
  pub().TotalAddedFee = 0.5;
  pub().TotalProfit = 4;
  pub().TotalTax = 5;
  pub().WorksCostExclUnitPriceRows = 200;
  Add({"一", "", "", "土地开发整理工程", "", "", "1", "", "100.5"});
  const int q = Add({"", "", "", " q ", "10001", "", "200", "", "100.5"});
  sheet().SetTextMatrix(q, MainSheet::QuotaSource, "安预");
  sheet().SetTextMatrix(q, MainSheet::Unit, "％");
  Add({"", "", "", "合计", "", "", "6", "", "0.5"});
  Add({"", "", "", "", "", "", "120", "", ""});
  Add({"", "", "", "有名称", "", "", "99", "", ""});
  Add({"", "", "", "", "", "", "98", "", ""});
  calc::RunFigures fig;
  Finish(fig, " 二）、未对混凝土砂浆调整的行：\r\n  1、y");

  const std::string report =
      " 一、有问题的行：\r\n"
      " 一）、基价与直接费相差1.5倍以上，请检查以下各行定额：\r\n  1、x\r\n"
      " 二）、未对混凝土砂浆调整的行：\r\n  1、y\r\n"
      "\r\n 三）、未设置设备原价的行有：\r\n  1、q  第2行\r\n"
      "\r\n 二、各项（章）金额合计（元）："
      "\r\n  一    土地开发整理工程＝100.5"
      "\r\n      合计＝.5"
      "\r\n      ＝0"
      "\r\n      有名称＝0"
      "\r\n      ＝0"
      "\r\n"
      "\r\n 三、各种费用统计（元）："
      "\r\n  1 、直接工程费（工料机费）＝100.57"
      "\r\n  (1) 、预算人工费          ＝10"
      "\r\n  (2) 、预算材料费          ＝20"
      "\r\n  (3) 、预算机械费          ＝.5"
      "\r\n  2 、措施费                ＝1"
      "\r\n  3 、现场经费              ＝2"
      "\r\n  4 、间接费                ＝3"
      "\r\n  5 、利润                  ＝4"
      "\r\n  6 、综合税金              ＝5"
      "\r\n  7 、建筑安装工程费        ＝200"
      "\r\n  8 、所有费率（不包括税金）＝11"
      "\r\n  9 、（工料机+税金）/建安费＝52.78%";
  EXPECT_EQ(pub().CalcInfoText, report);
  EXPECT_EQ(Box(), report + "\r\n\r\n 四、请删除下列空行后再计算：\r\n  第4行\r\n  第5行");
  EXPECT_EQ(Panel(1), "修改");
  EXPECT_EQ(Panel(2), "计算完成");
  EXPECT_DOUBLE_EQ(pub().ReportTotal, 0);
}

TEST_F(CalcReport, NoProblemsNoEmptyRowsNoRatio) {
  pub().ProjectKind = 1;
  pub().ProjectModified = 0;
  Add({"一", "", "", "项", "", "", "1", "", ""});
  pub().TotalSiteExpenses = 100.25;
  pub().TotalProfit = 0.25;
  calc::RunFigures fig;
  Finish(fig);
  const std::string head =
      " 一、有问题的行：\r\n\r\n\r\n\r\n 三）、未设置设备原价的行有：\r\n\r\n 二、";
  EXPECT_EQ(Box().substr(0, head.size()), head);
  const std::string tail = "\r\n  8 、所有费率（不包括税金）＝101";
  EXPECT_EQ(Box().substr(Box().size() - tail.size()), tail);
  EXPECT_EQ(Box(), pub().CalcInfoText);
  EXPECT_EQ(Panel(1), "状态");
}

struct EquipmentCase {
  const char* source;
  const char* unit;
  const char* equipment;
  bool listed;
};

const EquipmentCase kEquipmentCases[] = {
    {"安预", "％", "99,20000", false}, {" 安预 ", "%", "", true}, {"安预", "％", "88,1", true},
    {"预算", "％", "", false},         {"安预", "m3", "", false},
};

class EquipmentCheck : public CalcReport, public ::testing::WithParamInterface<EquipmentCase> {};

TEST_P(EquipmentCheck, RowsWithoutEquipmentPrice) {
  const EquipmentCase& c = GetParam();
  pub().ProjectKind = 1;
  const int r = Add({"", "", "", "设备安装", "10001", "", "200", "", "1"});
  sheet().SetTextMatrix(r, MainSheet::QuotaSource, c.source);
  sheet().SetTextMatrix(r, MainSheet::Unit, c.unit);
  sheet().SetTextMatrix(r, MainSheet::Equipment, c.equipment);
  calc::RunFigures fig;
  Finish(fig);
  const bool listed = Box().find("  1、设备安装  第1行") != std::string::npos;
  EXPECT_EQ(listed, c.listed) << c.source << c.unit << c.equipment;
}

INSTANTIATE_TEST_SUITE_P(Cases, EquipmentCheck, ::testing::ValuesIn(kEquipmentCases));

// ---- The bill as it prints ----

class BillReport : public CalcReport {
 protected:
  // Report total 42.99: a chapter of 20 before a quota row, an item of
  // 3 x 3.33, a unit-price item row before a quota row (once: 8) and a
  // section of 5 without quantity; the premiums as F5 priced them.
  void BillRows(const char* lastRowId) {
    Add({"一", "", "", "章", "", "", "20", "", "20"});
    Quota("0");
    Add({"", "", "1", "清单项", "", "3", "101", "", "10"});
    Quota("10");
    Add({"", "1", "", "单价项", "", "2", "102", "DJ", "8"});
    Quota("0");
    Add({"二", "", "", "章", "", "", "21", "", "50"});
    Add({"", "", "2", "节", "", "", "103", "", "5"});
    Quota("5");
    Add({"", "", "", "工程一切险", "", "3", "104", "8001", ".13"});
    Add({"", "", "", "第三者责任险", "", "1000×1.5", "105", "8002", "1.5"});
    Add({"", "", "", "last", "", "", lastRowId, "DJ", "1000"});
  }
};

TEST_F(BillReport, TotalsTenderAndDifference) {
  pub().ProjectKind = 3;
  BillRows("16");
  calc::RunFigures fig;
  fig.SheetBillTotal = 44;
  fig.SheetTenderPrice = 50;
  Finish(fig);
  EXPECT_NEAR(pub().ReportTotal, 42.99, 1e-9);
  EXPECT_NEAR(fig.ReportBillTotal, 44.62, 1e-9);
  EXPECT_NE(Box().find("\r\n  －－－－－－－－－－－－－"
                       "\r\n  [第100章至700章清单合计]＝45"
                       "\r\n  [投标价]                ＝51"
                       "\r\n  [工作表与报表相差]      ＝-1\r\n"),
            std::string::npos);
  EXPECT_EQ(Cell(sheet().Rows() - 1, MainSheet::BudgetPrice), "51");
}

TEST_F(BillReport, TenderPriceOnlyIntoTheClosingRow) {
  pub().ProjectKind = 3;
  BillRows("300");
  calc::RunFigures fig;
  Finish(fig);
  EXPECT_EQ(Cell(sheet().Rows() - 1, MainSheet::BudgetPrice), "");
  EXPECT_NE(Box().find("[投标价]                ＝45"), std::string::npos);
}

TEST_F(BillReport, FreeTableAccumulatesWithoutFigures) {
  pub().ProjectKind = 3;
  pub().ProjectSubKind = 88;
  BillRows("16");
  calc::RunFigures fig;
  Finish(fig);
  EXPECT_NEAR(pub().ReportTotal, 42.99, 1e-9);
  EXPECT_EQ(Box().find("投标价"), std::string::npos);
  EXPECT_EQ(Cell(sheet().Rows() - 1, MainSheet::BudgetPrice), "");
}

TEST_F(BillReport, BudgetHasNoBillTotal) {
  pub().ProjectKind = 1;
  BillRows("16");
  calc::RunFigures fig;
  Finish(fig);
  EXPECT_DOUBLE_EQ(pub().ReportTotal, 0);
  EXPECT_EQ(Box().find("投标价"), std::string::npos);
}

}  // namespace
