// The report window and its preview driven through their models: opening,
// page setup, captions, the clipboard, the page indicator, and the sample
// report previewed, paged, exported and printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/xlsx_tools.h"
#include "../project/project_fixture.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/workbook.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/report_window.h"
#include "report_window_steps.h"
#include "sample_report.h"

namespace {

class ReportWindowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    app().pub.ProjectKind = 1;
    app().pub.ResourcesScreened = 1;
    app().pub.ProjectName = "示例土地整理项目";
    app().pub.CompileScope = "全部工程";
    app().pub.CompiledBy = "张三";
    sample::RegisterSampleReport(app(), 70);
  }
  // Opens the window and runs `steps` while it is shown.
  void WithWindow(std::function<void(frmdywj&)> steps) {
    reporttest::InReportWindow(host_, app(), steps);
  }
  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(ReportWindowTest, AnUnfinishedCalculationSaysSoInsteadOfOpening) {
  app().pub.ResourcesScreened = 0;
  bool shown = false;
  host_.OnModal("frmdywj", [&](ui::Form&) { shown = true; });
  report::OpenReportWindow(app());
  EXPECT_FALSE(shown);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].title, "问题提示");
}

TEST_F(ReportWindowTest, OpensOnTheDefaultReportWithItsCaptionsAndHeaderTexts) {
  WithWindow([&](frmdywj& w) {
    EXPECT_EQ(w.Combo11.Text(), "03表  建筑安装工程费计算表");
    EXPECT_EQ(app().pub.CurrentReportId, 3);
    EXPECT_EQ(w.Label3.Caption(), "共 3 页");
    EXPECT_EQ(w.Label1.Caption(), "第 1页  共 3页");
    EXPECT_EQ(w.Text12(0).Text(), "项目名称：");
    EXPECT_EQ(w.Text12(1).Text(), "示例土地整理项目");
    EXPECT_EQ(w.Text12(4).Text(), "第1页  共3页  ");
    EXPECT_EQ(w.Text12(5).Text(), "03表  ");
    EXPECT_EQ(w.Text9.Text(), "编制：张三");
    EXPECT_TRUE(w.Check5.Visible());
    EXPECT_EQ(w.Caption(), "打印报表      03表  建筑安装工程费计算表");
    EXPECT_EQ(w.Text3.Text(), "900");
    EXPECT_EQ(w.Text4.Text(), "500");
    EXPECT_EQ(w.Combo6.Text(), "7");
  });
}

// 格式二's bidder lines sign a tender: a bill's 12表 carries them, a
// budget's keeps the compiler and the reviewer, also when 格式二 is ticked
// again on it.
TEST_F(ReportWindowTest, OnlyABillsSheetsCarryTheBiddersFooter) {
  app().ReportProcs() = report::ReportProcedures{};
  app().pub.ReviewedBy = "李四";
  const struct {
    int kind;
    const char* name1;
    const char* name2;
  } cases[] = {
      {1, "编制：张三", "复核：李四"},
      {3, "投标人：________________", "法定代表人(或委托代理人)：________________"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    app().pub.ProjectKind = static_cast<int16_t>(c.kind);
    WithWindow([&](frmdywj& w) {
      reporttest::ChooseReport(w, "12表  建安工程单价表");
      ASSERT_EQ(app().pub.CurrentReportId, 12);
      EXPECT_EQ(w.Check14.Value(), 1);
      EXPECT_EQ(w.Text9.Text(), c.name1);
      EXPECT_EQ(w.Text10.Text(), c.name2);
      w.Check14.SetValue(0);
      w.Check14.SetValue(1);
      EXPECT_EQ(w.Text9.Text().substr(0, 6), std::string(c.name1).substr(0, 6));
    });
  }
}

TEST_F(ReportWindowTest, AReportWithoutItsBuilderYetIsRecordedAndHasOneEmptySheet) {
  // Whatever the report families have registered by now.
  app().ReportProcs() = report::ReportProcedures{};
  WithWindow([&](frmdywj& w) {
    ui::Grid& g = w.VSFlexGrid1.grid;  // settings the last report left behind
    g.SetMergeCells(1);
    g.SetMergeCol(0, true);
    g.SetColWidth(0, 0);
    g.SetCellBackColor(1, 0, 0xC0FFC0);
    w.Combo11.SetText("2表  概（预）算总表");
    w.Combo11_Click();
    EXPECT_EQ(g.MergeCells(), report::kReportTableMergeMode);
    EXPECT_FALSE(g.MergeCol(0));
    EXPECT_EQ(g.ColWidth(0), g.DefaultColWidth());
    EXPECT_EQ(g.CellBackColor(1, 0), 0);
    EXPECT_EQ(app().pub.CurrentReportId, 1);
    const std::vector<std::string>& asked = app().ReportProcs().Requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "frmdywj.xd01bg"), asked.end());
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");
    EXPECT_EQ(app().pub.ReportPaging[1], 1);
  });
}

TEST_F(ReportWindowTest, TypedMarginsAreRuledWhenTheEditEnds) {
  struct Case {
    const char* typed;
    const char* top;
    const char* bottom;
  } cases[] = {{"1300", "1200", "200"}, {"abc", "200", "1200"}, {"1000", "1000", "400"}};
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      w.Text3.SetText(c.typed);
      EXPECT_EQ(w.Text3.Text(), c.typed) << "no rule while typing";
      w.Text3_Rule();
      EXPECT_EQ(w.Text3.Text(), c.top) << c.typed;
      EXPECT_EQ(w.Text4.Text(), c.bottom) << c.typed;
    }
    w.Option15.SetValue(true);
    EXPECT_EQ(w.Text3.Text(), "1300");
    EXPECT_EQ(w.Text6.Text(), "1240");
    EXPECT_EQ(w.Combo6.Text(), "10");
  });
}

TEST_F(ReportWindowTest, ClipboardLeavesOutTheMarkColumnAndKeepsTheTitle) {
  WithWindow([&](frmdywj& w) {
    w.Command4_Click();
    const std::string text = host_.ClipboardText();
    EXPECT_EQ(text.rfind("建筑安装工程费计算表\r\n序号\\工程名称\\", 0), 0u);
    const std::string line1 = "1\\土方开挖 1\\m3\\10\\12.5\\125" + std::string(13, '\\') + "\r\n";
    EXPECT_NE(text.find(line1), std::string::npos);
    EXPECT_EQ(host_.Messages().back().prompt, "表格中数据已复制到剪切板，您可粘贴到其他程序中。");
  });
}

TEST_F(ReportWindowTest, PageIndicatorFollowsTheCurrentRowAndTheSelectionSums) {
  WithWindow([&](frmdywj& w) {
    ui::Grid& g = w.VSFlexGrid1.grid;
    struct Case {
      int row, sheet;
    } cases[] = {{32, 1}, {33, 2}, {65, 3}};
    for (const Case& c : cases) {
      g.SetRowCol(c.row, 1);
      EXPECT_EQ(app().pub.ReportPaging[0], c.sheet) << c.row;
    }
    EXPECT_EQ(w.Label1.Caption(), "第 3页  共 3页");
    g.SetRowCol(1, 4);
    g.SetRowSel(3);
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    w.GetSelection2(r1, c1, r2, c2);
    EXPECT_EQ(w.Label11.Caption(), "求和=37.5");
  });
}

TEST_F(ReportWindowTest, HidingQuotaRowsRenumbersAndRecountsSheets) {
  WithWindow([&](frmdywj& w) {
    w.Check5.SetValue(1);
    const ui::Grid& g = w.VSFlexGrid1.grid;
    // 70 rows less the 23 marked as quota rows, one empty row before the last.
    EXPECT_EQ(g.Rows(), 1 + 47 + 1);
    EXPECT_EQ(g.TextMatrix(3, 1), "土方开挖 4");
    EXPECT_EQ(g.TextMatrix(3, 19), "3");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 1), "");
    EXPECT_EQ(w.Label3.Caption(), "共 2 页");
    EXPECT_FALSE(w.Check7.Enabled());
    w.Check5.SetValue(0);
    EXPECT_EQ(g.Rows(), 71);
    EXPECT_TRUE(w.Check7.Enabled());
  });
}

TEST_F(ReportWindowTest, PreviewPagesExportsAndPrintsInOneJobAndClosesOnSheetOne) {
  const std::filesystem::path rtf = home_ / "三表.rtf";
  host_.SetNow(2026, 3, 5, 14, 30, 0);
  WithWindow([&](frmdywj& w) {
    app().pub.ReportPaging[0] = 1;
    host_.OnModal("frmdyyl", [&](ui::Form& f) {
      auto& v = static_cast<frmdyyl&>(f);
      EXPECT_EQ(v.Text1.Text(), "1");
      EXPECT_EQ(v.Text2.Text(), "3");
      EXPECT_EQ(v.Text4.Text(), "3");
      EXPECT_FALSE(v.Command9.Enabled());
      v.Command10_Click();
      EXPECT_EQ(v.Text1.Text(), "2");
      EXPECT_TRUE(v.Command9.Enabled());
      const std::string page2 = print::Dump(v.vp.doc.Layout());
      EXPECT_NE(page2.find("土方开挖 33"), std::string::npos);
      EXPECT_EQ(page2.find("土方开挖 32"), std::string::npos);
      EXPECT_NE(page2.find("日期：2026-3-5"), std::string::npos);  // today, not a pattern

      host_.QueueSaveFile(rtf.string());
      v.munrtf_Click();
      ASSERT_FALSE(host_.FileDialogs().empty());
      EXPECT_EQ(host_.FileDialogs().back().options.fileName, "03表 建筑安装工程费计算表 2.rtf");
      EXPECT_EQ(Slurp(rtf).rfind("{\\rtf1", 0), 0u);

      v.Text3.SetText("9");
      EXPECT_EQ(v.Text3.Text(), "3");
      v.Text3.SetText("1");
      v.Command15_Click();  // on sheet 2: the range from sheet 1
      ASSERT_EQ(host_.PrintJobs().size(), 1u);
      EXPECT_EQ(host_.PrintJobs()[0].documents.size(), 3u);
      EXPECT_TRUE(host_.PrintJobs()[0].ended);
      EXPECT_NE(host_.PrintJobs()[0].documents[2].find("土方开挖 70"), std::string::npos);
      v.cdbggbyl_Click();
    });
    w.Command3_Click();
    EXPECT_EQ(app().pub.ReportPaging[0], 1);
  });
}

// 导出到RTF proposes the report's title as it prints, by the rule of every
// report file, and the sheet shown, not the report's place in the catalogue.
TEST_F(ReportWindowTest, TheRtfExportIsNamedAfterTheReportAsPrinted) {
  const struct {
    int id;
    const char* sheet;
    const char* name;
  } cases[] = {
      {1, "1", "2表 概（预）算总表 1.rtf"},         {3, "2", "03表 建筑安装工程费计算表 2.rtf"},
      {17, "1", "3-2表 间接费预算表 1.rtf"},        {21, "3", "附01 工程量清单 3.rtf"},
      {53, "1", "附23 工料机用量费用汇总表 1.rtf"}, {46, "1", "附10-3 计日工施工机械单价表 1.rtf"}};
  WithWindow([&](frmdywj& w) {
    host_.OnModal("frmdyyl", [&](ui::Form& f) {
      auto& v = static_cast<frmdyyl&>(f);
      for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        app().pub.CurrentReportId = static_cast<int16_t>(c.id);
        v.Text1.SetText(c.sheet);
        host_.QueueSaveFile(std::nullopt);  // cancelled: nothing is drawn or written
        v.munrtf_Click();
        ASSERT_FALSE(host_.FileDialogs().empty());
        EXPECT_EQ(host_.FileDialogs().back().options.fileName, c.name);
      }
      host_.Unload(f);
    });
    w.Command3_Click();
  });
  EXPECT_TRUE(host_.Messages().empty());
}

// The PDF, the workbook and the RTF of a report propose names made by one
// rule from the report's title: one blank where the title has two.
TEST_F(ReportWindowTest, EveryOutputOfAReportIsNamedByOneRule) {
  std::string pdf, workbook, rtf;
  WithWindow([&](frmdywj& w) {
    w.Command2_Click();
    ASSERT_EQ(host_.PrintJobs().size(), 1u);
    pdf = std::filesystem::path(host_.PrintJobs()[0].proposedPdf).filename().string();
    host_.QueueSaveFile(std::nullopt);
    w.Command6_Click();
    ASSERT_FALSE(host_.FileDialogs().empty());
    workbook = host_.FileDialogs().back().options.fileName;
    host_.OnModal("frmdyyl", [&](ui::Form& f) {
      host_.QueueSaveFile(std::nullopt);
      static_cast<frmdyyl&>(f).munrtf_Click();
      rtf = host_.FileDialogs().back().options.fileName;
      host_.Unload(f);
    });
    w.Command3_Click();
  });
  const struct {
    const char* output;
    const std::string& proposed;
    const char* name;
  } cases[] = {{"PDF", pdf, "03表 建筑安装工程费计算表.pdf"},
               {"workbook", workbook, "03表 建筑安装工程费计算表.xlsx"},
               {"RTF of sheet 1", rtf, "03表 建筑安装工程费计算表 1.rtf"}};
  for (const auto& c : cases) EXPECT_EQ(c.proposed, c.name) << c.output;
}

TEST_F(ReportWindowTest, OddSheetsOfARangeAndAPrinterThatCannotStart) {
  WithWindow([&](frmdywj& w) {
    host_.OnModal("frmdyyl", [&](ui::Form& f) {
      auto& v = static_cast<frmdyyl&>(f);
      v.Text3.SetText("1");
      v.Text4.SetText("3");
      v.Cdbgdyjs_Click();
      ASSERT_EQ(host_.PrintJobs().size(), 1u);
      EXPECT_EQ(host_.PrintJobs()[0].documents.size(), 2u);
      host_.SetPrintFails(true);
      v.Command13_Click();
      EXPECT_EQ(host_.Messages().back().title, "问题提示");
      host_.Unload(v);
    });
    w.Command3_Click();
  });
}

TEST_F(ReportWindowTest, PrintAllFromTheReportWindowIsOneJobOfEverySheet) {
  WithWindow([&](frmdywj& w) {
    w.Command2_Click();
    ASSERT_EQ(host_.PrintJobs().size(), 1u);
    EXPECT_EQ(host_.PrintJobs()[0].documents.size(), 3u);
    EXPECT_EQ(host_.PrintJobs()[0].title, "03表  建筑安装工程费计算表");
    EXPECT_EQ(app().pub.ReportPaging[0], 1);
  });
}

// 附03 shows two quota rows a sheet: both entries of a sheet build the same
// sheet, the last one may stand alone.
TEST_F(ReportWindowTest, QuotaListEntriesBuildTheirSheetOfTwoQuotaRows) {
  ui::Grid& g = app().MainSheet();
  g.SetRows(8);
  for (int r = 1; r <= 5; ++r) {
    g.SetTextMatrix(r, MainSheet::QuotaNo, std::to_string(10000 + r));
    g.SetTextMatrix(r, MainSheet::Name, " 定额" + std::to_string(r) + " ");
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
  }
  EXPECT_EQ(frmdywj::QuotaListEntry(g, 2), "10002 定额2  /102");
  std::string log;
  bool mergeFails = false;
  auto& procs = app().ReportProcs();
  procs.SetBuilder("bg23sz", [&](frmdywj&) {
    log += "sz ";
    return true;
  });
  procs.SetBuilder("bg23sj", [&](frmdywj& w) {
    log += "sj:" + std::to_string(w.ItemRowId) + " ";
    return true;
  });
  procs.SetBuilder("bg23hb", [&](frmdywj&) {
    log += "hb ";
    return !mergeFails;
  });
  procs.SetBuilder("bg23px", [&](frmdywj& w) {
    log += "px:" + std::to_string(w.SheetItemRowIds[1]) + "," + std::to_string(w.SheetItemRowIds[2]);
    return true;
  });
  WithWindow([&](frmdywj& w) {
    app().pub.CurrentReportId = 23;
    w.Combo3.Clear();
    for (int r = 1; r <= 5; ++r) w.Combo3.AddItem(frmdywj::QuotaListEntry(g, r));
    app().pub.ReportPaging[1] = 3;
    struct Case {
      int entry;
      int sheet;
      std::string log;
    };
    const Case cases[] = {
        {2, 2, "sz sj:103 sj:104 hb px:103,104"},
        {3, 2, "sz sj:103 sj:104 hb px:103,104"},
        {4, 3, "sz sj:105 hb px:105,0"},
        {0, 1, "sz sj:101 sj:102 hb px:101,102"},
    };
    for (const Case& c : cases) {
      log.clear();
      w.Combo3.SetText(w.Combo3.List(c.entry));
      EXPECT_EQ(log, c.log) << "entry " << c.entry;
      EXPECT_EQ(app().pub.ReportPaging[0], c.sheet) << "entry " << c.entry;
      EXPECT_EQ(w.Label1.Caption(), "第 " + std::to_string(c.sheet) + "页  共 3页");
      EXPECT_TRUE(w.ItemBuilt());
    }
    mergeFails = true;
    w.Combo3.SetText(w.Combo3.List(4));
    EXPECT_FALSE(w.ItemBuilt());
  });
}

// 到Excel writes the report's workbook and saves it: a report without its
// exporter yet gives one empty sheet named after the report; an exporter
// that fails has said so and nothing is saved.
TEST_F(ReportWindowTest, ToExcelSavesWhatTheExporterWrote) {
  namespace fs = std::filesystem;
  const fs::path dir = xlsx_tools::TempFolder("report-excel");
  struct Case {
    const char* name;
    int exporter;  // 0 none, 1 writes a cell, 2 fails
    bool saved;
    const char* dumpHas;
  };
  const Case cases[] = {
      {"none", 0, true, "sheet 03表  建筑安装工程费计算表\n"},
      {"writes", 1, true, "A1 str:'建筑安装工程费计算表'"},
      {"fails", 2, false, nullptr},
  };
  auto python = xlsx_tools::Python();
  // A registry without the family's exporters, as before they landed.
  app().ReportProcs() = report::ReportProcedures{};
  sample::RegisterSampleReport(app(), 70);
  for (const Case& c : cases) {
    if (c.exporter) {
      app().ReportProcs().SetExporter("dexcel20", [&](frmdywj& w, xls::Workbook& book) {
        if (c.exporter == 2) return false;
        book.Worksheets(1).Cells(1, 1).Value(w.Text7.Text());
        return true;
      });
    }
    const fs::path file = dir / (std::string(c.name) + ".xlsx");
    host_.ClearRecords();
    if (c.saved) host_.QueueSaveFile(file.string());
    WithWindow([&](frmdywj& w) { w.Command6_Click(); });
    EXPECT_EQ(fs::exists(file), c.saved) << c.name;
    EXPECT_EQ(host_.FileDialogs().size(), c.saved ? 1u : 0u) << c.name;
    if (c.saved) {
      EXPECT_EQ(host_.FileDialogs()[0].options.fileName, "03表 建筑安装工程费计算表.xlsx");
      EXPECT_EQ(host_.OpenedDocuments(), std::vector<std::string>{file.string()});
    }
    if (c.saved && python) {
      const std::string dump = xlsx_tools::Dump(*python, file);
      EXPECT_NE(dump.find(c.dumpHas), std::string::npos) << dump;
    }
  }
  const std::vector<std::string>& asked = app().ReportProcs().Requests();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "frmdywj.dexcel20"), asked.end());
  fs::remove_all(dir);
}

}  // namespace
