// Printing and exporting never take a half-drawn sheet: a layout (or an
// item's sub-page) that fails stops every print loop and the RTF export at
// that sheet with its own message, and what printed before stays in the one
// job. Also: the item report's whole item for 打印本页, the item state kept
// by every rebuild, the bill's recomputation after an edit, the page inputs
// of 附22, the zoom panel, and 附11's 29-row sheets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "platform/grid.h"
#include "platform/print_document.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/page_furniture.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/report_window.h"
#include "sample_report.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSheetFails = "预览第2页时发生错误";
constexpr const char* kSubPageFails = "在预览分项2第2页时出错";

class ReportPrinting : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    app().pub.ProjectKind = 1;
    app().pub.ResourcesScreened = 1;
  }
  report::ReportProcedures& Procs() { return app().ReportProcs(); }

  // 03表 of three sheets whose layout fails on sheet 2 after its title.
  void RegisterFailingSheet2() {
    sample::RegisterSampleReport(app(), 70);
    report::ReportProcedures::Layout sample = *Procs().FindLayout("ylb3");
    Procs().SetLayout("ylb3", [this, sample](frmdyyl& v) {
      if (app().pub.ReportPaging[0] != 2) return sample(v);
      print::PrintDocument& d = v.vp.doc;
      d.Clear();
      d.StartDoc();
      d.Write("半张\r\n");
      host_.MsgBox(kSheetFails, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return false;
    });
  }

  // 12表 of three items, each of 80 rows (three sub-pages); the
  // continuation fails on sub-page 2 of item 2 after its title.
  void RegisterItems() {
    Procs().SetBuilder("xd12bg", [](frmdywj& w) {
      w.Combo9.Clear();
      for (const char* item : {"分项1", "分项2", "分项3"}) w.Combo9.AddItem(item);
      w.Combo9.SetText(w.Combo9.List(0));
      report::WriteTitle(w, "建筑工程单价表", "建 筑 工 程 单 价 表");
      report::WriteSheetCount(w, w.Combo9.ListCount());
      return true;
    });
    Procs().SetBuilder("xd12bg1", [this](frmdywj& w) {
      ++itemBuilds_;
      if (itemFails_) return false;
      ui::Grid& g = w.VSFlexGrid1.grid;
      report::ResetReportTable(w);
      g.SetCols(3);
      g.SetRows(80);
      for (int r = 1; r < 80; ++r)
        g.SetTextMatrix(r, 0, w.Combo9.Text() + " 行" + std::to_string(r));
      return true;
    });
    Procs().SetLayout("ylb121", [this](frmdyyl& v) {
      frmdywj& w = v.Report();
      const std::string item = w.Combo9.Text();
      print::PrintDocument& d = v.vp.doc;
      d.Clear();
      d.StartDoc();
      d.Write(item + "-" + std::to_string(v.SubPage) + "\r\n");
      if (item == "分项2" && v.SubPage == 2) {
        host_.MsgBox(kSubPageFails, ui::MsgButtons::OK, ui::MsgIcon::Information, "出错提示");
        return false;
      }
      d.StartTable();
      d.SetTableCols(1);
      d.SetTableRows(v.SubPageLastRow - v.SubPageFirstRow + 1);
      for (int r = v.SubPageFirstRow; r <= v.SubPageLastRow; ++r)
        d.SetCellText(print::CellRange::Cell(r - v.SubPageFirstRow + 1, 1),
                      w.VSFlexGrid1.grid.TextMatrix(r, 0));
      d.EndTable();
      d.EndDoc();
      v.Text1.SetText(std::to_string(app().pub.ReportPaging[0]));
      return true;
    });
  }

  // What each print call of the one job held, by the first label found in
  // it; "?" for none. A half-drawn sheet fails the test.
  // Only the jobs since the last MarkJobs count.
  std::vector<std::string> Printed(const std::vector<std::string>& labels) {
    std::vector<std::string> out;
    const auto& jobs = host_.PrintJobs();
    if (jobs.size() <= jobsSeen_) return out;
    EXPECT_EQ(jobs.size(), jobsSeen_ + 1) << "one job";
    EXPECT_TRUE(jobs.back().ended);
    for (const std::string& doc : jobs.back().documents) {
      EXPECT_EQ(doc.find("半张"), std::string::npos) << "a half-drawn sheet was printed";
      std::string label = "?";
      for (const std::string& l : labels)
        if (doc.find("\"" + l + "\"") != std::string::npos) {
          label = l;
          break;
        }
      out.push_back(label);
    }
    return out;
  }

  void MarkJobs() { jobsSeen_ = host_.PrintJobs().size(); }

  int itemBuilds_ = 0;
  bool itemFails_ = false;
  size_t jobsSeen_ = 0;
};

struct PrintCase {
  const char* name;
  std::function<void(frmdyyl&)> inPreview;  // else in the report window
  std::function<void(frmdywj&)> inWindow;
  std::vector<std::string> printed;  // each print call's label
  std::vector<std::string> messages;
  int rtf = -1;  // 1: a file written, 0: none, -1: no export
};

void Range(frmdyyl& v, const char* first, const char* last) {
  v.Text3.SetText(first);
  v.Text4.SetText(last);
}

TEST_F(ReportPrinting, ALayoutFailingOnSheet2StopsEveryPrintAndTheExportThere) {
  RegisterFailingSheet2();
  const fs::path rtf = home_ / "二.rtf";
  const std::vector<std::string> sheets = {"土方开挖 1", "土方开挖 33", "土方开挖 65"};
  const std::vector<std::string> failed = {kSheetFails};
  const std::vector<PrintCase> cases = {
      {"全部打印", [](frmdyyl& v) { v.Command15_Click(); }, nullptr, {"土方开挖 1"}, failed},
      {"打印 of the report window",
       nullptr,
       [](frmdywj& w) { w.Command2_Click(); },
       {"土方开挖 1"},
       failed},
      {"range 2-3",
       [](frmdyyl& v) {
         Range(v, "2", "3");
         v.Command15_Click();
       },
       nullptr,
       {},
       failed},
      {"range 3-3",
       [](frmdyyl& v) {
         v.Text3.SetText("3");
         v.Command15_Click();  // from sheet 1 straight to sheet 3
       },
       nullptr,
       {"土方开挖 65"},
       {}},
      {"打印奇数",
       [](frmdyyl& v) {
         Range(v, "1", "3");
         v.Cdbgdyjs_Click();
       },
       nullptr,
       {"土方开挖 1"},
       failed},
      {"打印偶数",
       [](frmdyyl& v) {
         Range(v, "1", "3");
         v.Cdbgdyos_Click();
       },
       nullptr,
       {},
       failed},
      {"打印本页 of the report window on sheet 2",
       nullptr,
       [&](frmdywj& w) {
         app().pub.ReportPaging[0] = 2;
         w.Command5_Click();
       },
       {},
       failed},
      {"打印本页 of the report window on sheet 3",
       nullptr,
       [&](frmdywj& w) {
         app().pub.ReportPaging[0] = 3;
         w.Command5_Click();
       },
       {"土方开挖 65"},
       {}},
      {"打印本页 of the preview on the failed sheet",
       [&](frmdyyl& v) {
         v.Command10_Click();
         EXPECT_TRUE(v.vp.doc.Empty()) << "the preview shows nothing half-drawn";
         EXPECT_FALSE(v.Drawn());
         v.Command13_Click();
       },
       nullptr,
       {},
       {kSheetFails, "本页没有排好，没有打印。"}},
      {"导出到RTF on sheet 2",
       [&](frmdyyl& v) {
         v.Command10_Click();
         host_.ClearRecords();
         host_.QueueSaveFile(rtf.string());
         v.munrtf_Click();
       },
       nullptr,
       {},
       failed,
       0},
      {"导出到RTF on sheet 3",
       [&](frmdyyl& v) {
         Range(v, "1", "3");
         v.Text1.SetText("3");
         v.DrawSheet();
         host_.QueueSaveFile(rtf.string());
         v.munrtf_Click();
       },
       nullptr,
       {},
       {"已经保存到文件：" + rtf.string()},
       1},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.name);
    host_.ClearRecords();
    MarkJobs();
    fs::remove(rtf);
    WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
      if (c.inWindow) {
        c.inWindow(w);
      } else {
        InPreview(w, [&](frmdyyl& v) {
          EXPECT_TRUE(v.Drawn());
          c.inPreview(v);
        });
      }
    });
    EXPECT_EQ(Printed(sheets), c.printed);
    EXPECT_EQ(host_.Prompts(), c.messages);
    if (c.rtf >= 0) {
      EXPECT_EQ(fs::exists(rtf), c.rtf == 1);
    }
  }
}

TEST_F(ReportPrinting, AnItemFailingOnItsSecondSubPageIsNotPrintedAtAll) {
  RegisterItems();
  const fs::path rtf = home_ / "分项.rtf";
  const std::vector<std::string> pages = {"分项1-1", "分项1-2", "分项1-3", "分项2-1", "分项2-2",
                                          "分项2-3", "分项3-1", "分项3-2", "分项3-3"};
  const std::vector<std::string> failed = {kSubPageFails};
  const std::vector<std::string> item1 = {"分项1-1", "分项1-2", "分项1-3"};
  const std::vector<PrintCase> cases = {
      {"全部打印", [](frmdyyl& v) { v.Command15_Click(); }, nullptr, item1, failed},
      {"打印 of the report window", nullptr, [](frmdywj& w) { w.Command2_Click(); }, item1, failed},
      {"range 2-3",
       [](frmdyyl& v) {
         Range(v, "2", "3");
         v.Command15_Click();
       },
       nullptr,
       {},
       failed},
      {"打印奇数: item 2 is not printed, so it is not drawn",
       [](frmdyyl& v) {
         Range(v, "1", "3");
         v.Cdbgdyjs_Click();
       },
       nullptr,
       {"分项1-1", "分项1-2", "分项1-3", "分项3-1", "分项3-2", "分项3-3"},
       {}},
      {"打印偶数",
       [](frmdyyl& v) {
         Range(v, "1", "3");
         v.Cdbgdyos_Click();
       },
       nullptr,
       {},
       failed},
      {"打印本页 of the report window on item 2",
       nullptr,
       [&](frmdywj& w) {
         app().pub.ReportPaging[0] = 2;
         w.Command5_Click();
       },
       {},
       failed},
      {"导出到RTF of item 2: its first sub-page",
       [&](frmdyyl& v) {
         v.Command10_Click();
         host_.QueueSaveFile(rtf.string());
         v.munrtf_Click();
       },
       nullptr,
       {},
       {"已经保存到文件：" + rtf.string()},
       1},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.name);
    host_.ClearRecords();
    MarkJobs();
    fs::remove(rtf);
    WithReport("12表  建安工程单价表", [&](frmdywj& w) {
      if (c.inWindow)
        c.inWindow(w);
      else
        InPreview(w, c.inPreview);
    });
    EXPECT_EQ(Printed(pages), c.printed);
    EXPECT_EQ(host_.Prompts(), c.messages);
    if (c.rtf >= 0) {
      EXPECT_EQ(fs::exists(rtf), c.rtf == 1);
    }
  }
}

// 打印本页 of the report window prints the whole item of the sheet shown:
// three sub-pages in one job, and the window is back on the first item.
TEST_F(ReportPrinting, PrintThisPageOfAnItemPrintsEverySubPageInOneJob) {
  RegisterItems();
  WithReport("12表  建安工程单价表", [&](frmdywj& w) {
    w.Combo9.SetText("分项3");
    EXPECT_EQ(app().pub.ReportPaging[0], 3);
    w.Command5_Click();
    EXPECT_EQ(Printed({"分项3-1", "分项3-2", "分项3-3"}),
              (std::vector<std::string>{"分项3-1", "分项3-2", "分项3-3"}));
    EXPECT_EQ(host_.PrintJobs()[0].title, "12表  建安工程单价表");
    EXPECT_EQ(w.Combo9.Text(), "分项1");
    EXPECT_EQ(app().pub.ReportPaging[0], 1);
    EXPECT_TRUE(host_.Messages().empty());
  });
}

// A print the printer cannot start says so and prints nothing; the next
// job prints every sheet.
TEST_F(ReportPrinting, AFailedStartPrintsNothingAndTheNextJobPrints) {
  sample::RegisterSampleReport(app(), 70);
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    host_.SetPrintFails(true);
    w.Command2_Click();
    EXPECT_TRUE(host_.PrintJobs().empty());
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"在打印全部文件时出错，请您检查后再试"});
    host_.SetPrintFails(false);
    w.Command2_Click();
    EXPECT_EQ(Printed({"土方开挖 1", "土方开挖 33", "土方开挖 65"}),
              (std::vector<std::string>{"土方开挖 1", "土方开挖 33", "土方开挖 65"}));
  });
}

// Every path that rebuilds the current item keeps whether it succeeded.
TEST_F(ReportPrinting, EveryItemRebuildKeepsItsOutcome) {
  app().pub.ProjectKind = 3;
  bool fails = false;
  int builds = 0;
  auto item = [&](frmdywj&) {
    ++builds;
    return !fails;
  };
  auto preparer = [](frmdywj& w) {
    w.Combo9.Clear();
    w.Combo9.AddItem("分项1");
    w.Combo9.SetText("分项1");
    return true;
  };
  for (const char* b : {"xd12bg", "xd41bg", "xd42bg", "xd43bg"}) Procs().SetBuilder(b, preparer);
  for (const char* b : {"xd12bg1", "xd41bg1", "xd42bg1", "xd43bg1"}) Procs().SetBuilder(b, item);
  struct Case {
    const char* title;
    std::function<void(frmdywj&)> rebuild;
  } cases[] = {
      {"附14  单价分析表（01）", [](frmdywj& w) { w.Check11.SetValue(1 - w.Check11.Value()); }},
      {"附16  单价分析表（03）", [](frmdywj& w) { w.Check22.SetValue(1 - w.Check22.Value()); }},
      {"附15  单价分析表（02）",
       [](frmdywj& w) {
         w.Combo1.SetText(w.Combo1.List(1));
         w.Combo1_Click();
       }},
      {"12表  建安工程单价表",
       [](frmdywj& w) {
         w.Combo1.SetText(w.Combo1.List(2));
         w.Combo1_Click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    fails = false;
    WithReport(c.title, [&](frmdywj& w) {
      EXPECT_TRUE(w.ItemBuilt());
      fails = true;
      const int before = builds;
      c.rebuild(w);
      EXPECT_EQ(builds, before + 1);
      EXPECT_FALSE(w.ItemBuilt());
      fails = false;
      c.rebuild(w);
      EXPECT_TRUE(w.ItemBuilt());
    });
  }
}

// 附07's item builder has one name in the catalogue and the item list.
TEST_F(ReportPrinting, TheItemListOf附07RunsItsRegisteredBuilder) {
  int builds = 0;
  Procs().SetBuilder("xd27bg", [](frmdywj& w) {
    w.Combo8.Clear();
    for (const char* e : {"分项1", "分项2"}) w.Combo8.AddItem(e);
    w.Combo8.SetText(w.Combo8.List(0));
    return true;
  });
  Procs().SetBuilder("Combo8_Change", [&](frmdywj&) {
    ++builds;
    return true;
  });
  app().pub.ProjectKind = 3;
  WithReport("附07  单价分析表（03表分项）", [&](frmdywj& w) {
    EXPECT_EQ(builds, 1);
    w.Combo8.SetText("分项2");
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(w.ItemBuilt());
  });
  const auto& asked = Procs().Requests();
  EXPECT_EQ(std::find(asked.begin(), asked.end(), "frmdywj.Combo8_Change"), asked.end());
}

// An edit of the report table runs the bill's recomputation only for 附01
// and variant 3 of 附02, and never touches another report's table.
TEST_F(ReportPrinting, AnEditRecomputesOnlyTheBill) {
  sample::RegisterSampleReport(app(), 70);
  app().pub.ProjectKind = 3;
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    const int rows = w.VSFlexGrid1.grid.Rows();
    w.VSFlexGrid1_AfterEdit();
    EXPECT_EQ(w.VSFlexGrid1.grid.Rows(), rows) << "an unregistered recomputation changes nothing";
    EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(1, 1), "土方开挖 1");
  });
  const auto& asked = Procs().Requests();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "frmdywj.b1ydbh"), 0);
  int runs = 0;
  Procs().SetBuilder("b1ydbh", [&](frmdywj&) {
    ++runs;
    return true;
  });
  struct Case {
    const char* title;
    int variant;
    int runs;
  } cases[] = {
      {"03表  建筑安装工程费计算表", -1, 0},
      {"附01  工程量清单", 0, 1},
      {"附01  工程量清单", 5, 1},
      {"附02  工程项目总价表", 0, 0},
      {"附02  工程项目总价表", 3, 1},
  };
  for (const Case& c : cases) {
    runs = 0;
    WithReport(c.title, [&](frmdywj& w) {
      if (c.variant >= 0) w.Combo1.SetText(w.Combo1.List(c.variant));
      w.VSFlexGrid1_AfterEdit();
    });
    EXPECT_EQ(runs, c.runs) << c.title << " " << c.variant;
  }
}

// The lines above the table of 附22 take the resource of the chosen item.
TEST_F(ReportPrinting, ThePageInputsOf附22CarryTheResourceNameAndUnit) {
  app().pub.ResourceName[102] = "水泥";
  app().pub.ResourceUnit[102] = "t";
  WithReport("附22  主要工料机用量分析表", [&](frmdywj& w) {
    w.Combo9.Clear();
    w.Combo9.AddItem("102    水泥");
    w.Combo9.SetText("102    水泥");
    InPreview(w, [&](frmdyyl& v) {
      print::PrintDocument doc;
      doc.StartDoc();
      report::LinesAboveTable(doc, v.Inputs());
      doc.EndDoc();
      const std::string dump = print::Dump(doc.Layout());
      EXPECT_NE(dump.find("工料机名称：水泥"), std::string::npos) << dump;
      EXPECT_NE(dump.find("单位：t    "), std::string::npos) << dump;
    });
  });
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(ReportPrinting, TheZoomPanelShowsTheZoom) {
  sample::RegisterSampleReport(app(), 10);
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    InPreview(w, [&](frmdyyl& v) {
      EXPECT_EQ(v.StatusBar1.Panels(2).Text(), "100%");
      struct Case {
        const char* key;
        const char* shown;
      } cases[] = {{"yekuan", "100%"},  {"fangda", "110%"},  {"fangda", "120%"},
                   {"suoxiao", "110%"}, {"suoxiao", "100%"}, {"suoxiao", "90%"}};
      for (const Case& c : cases) {
        v.StatusBar1_PanelClick(v.StatusBar1.Panels(std::string(c.key)));
        EXPECT_EQ(v.StatusBar1.Panels(2).Text(), c.shown) << c.key;
      }
      v.cdbgxsbl.Items().at(0)->UserClick();  // 比例 150%
      EXPECT_EQ(v.StatusBar1.Panels(2).Text(), "150%");
    });
  });
}

// 附11 takes 29 category rows a sheet: its builder's count, the page
// indicator and the preview agree.
class Report31 : public ReportPrinting {
 protected:
  void Register(int categories) {
    Procs().SetBuilder("xd31bg", [categories](frmdywj& w) {
      ui::Grid& g = w.VSFlexGrid1.grid;
      report::ResetReportTable(w);
      g.SetCols(11);
      g.SetRows(categories + 1);
      for (int r = 1; r <= categories; ++r) {
        g.SetTextMatrix(r, 0, std::to_string(r));
        g.SetTextMatrix(r, 1, "类别" + std::to_string(r));
      }
      report::WriteTitle(w, "附11  综合费率计算表", "综合费率计算表");
      report::WriteSheetCount(w, report::SheetsOf(31, g.Rows()));
      return true;
    });
  }
};

TEST_F(Report31, TwentyNineCategoriesAreOneSheetAndThirtyTwo) {
  struct Case {
    int categories;
    const char* count;
    int lastSheet;
  } cases[] = {{29, "共 1 页", 1}, {30, "共 2 页", 2}};
  for (const Case& c : cases) {
    Register(c.categories);
    WithReport("附11  综合费率计算表", [&](frmdywj& w) {
      EXPECT_EQ(w.Label3.Caption(), c.count) << c.categories;
      w.VSFlexGrid1.grid.SetRowCol(c.categories, 1);
      EXPECT_EQ(app().pub.ReportPaging[0], c.lastSheet) << c.categories;
      w.VSFlexGrid1.grid.SetRowCol(29, 1);
      EXPECT_EQ(app().pub.ReportPaging[0], 1) << c.categories;
      app().pub.ReportPaging[0] = 1;
      InPreview(w, [&](frmdyyl& v) { EXPECT_EQ(v.Text2.Text(), std::to_string(c.lastSheet)); });
    });
  }
}

// The layout of 附11 as its geometry stands: a title, the lines above the
// table, ten columns, a row of 300 and rows of 275 twips, the footer; the
// sheet's 29 category rows under five header rows.
bool Draw31(frmdyyl& v, int tableRows) {
  frmdywj& w = v.Report();
  print::PrintDocument& d = v.vp.doc;
  const report::PageInputs in = v.Inputs();
  d.Clear();
  d.orientation = print::Orientation::Landscape;
  report::StartSheet(d, in, w.Text7.Text(), 10, tableRows);
  const double s = v.PaperScale;
  d.SetColWidth(print::CellRange::Col(1), 900 * s);
  d.SetColWidth(print::CellRange::Col(2), 4500 * s);
  d.SetColWidth(print::CellRange::Cols(3, 10), 1200 * s);
  d.SetRowHeight(print::CellRange::Row(1), 300 * s);
  d.SetRowHeight(print::CellRange::Rows(2, tableRows), 275 * s);
  if (in.paperA4) d.SetCellFontSize(print::CellRange::Rect(1, 1, 4, 10), 8);
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const auto [first, last] =
      report::FindReport(31)->paging.sheets.Window(w.app().pub.ReportPaging[0], g.Rows());
  for (int r = first; r <= last; ++r)
    for (int c = 0; c < 10; ++c)
      d.SetCellText(print::CellRange::Cell(report::TableRowOf(r, first, 5), c + 1),
                    g.TextMatrix(r, c));
  d.EndTable();
  report::Footer(d, in);
  d.EndDoc();
  return true;
}

int PagesIn(const std::string& dump) {
  int pages = 0;
  for (size_t at = dump.find("page "); at != std::string::npos; at = dump.find("\npage ", at + 1))
    ++pages;
  return pages;
}

// 34 table rows fit one landscape page on A4 and on A3; 37 rows, the sheet
// a 32-row window would need, do not.
TEST_F(Report31, ASheetOf29CategoriesFitsOneLandscapePage) {
  Register(30);
  struct Case {
    bool a3;
    int tableRows;
    int pages;
  } cases[] = {{false, 34, 1}, {true, 34, 1}, {false, 37, 2}, {true, 37, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a3 ? "A3 " : "A4 ") + std::to_string(c.tableRows));
    Procs().SetLayout("ylbg31", [&](frmdyyl& v) { return Draw31(v, c.tableRows); });
    WithReport("附11  综合费率计算表", [&](frmdywj& w) {
      if (c.a3) w.Option15.SetValue(true);
      app().pub.ReportPaging[0] = 1;
      InPreview(w, [&](frmdyyl& v) {
        const std::string sheet1 = print::Dump(v.vp.doc.Layout());
        EXPECT_EQ(PagesIn(sheet1), c.pages) << sheet1;
        if (c.pages == 1) {
          EXPECT_NE(sheet1.find("\"类别29\""), std::string::npos);
          EXPECT_EQ(sheet1.find("\"类别30\""), std::string::npos);
        }
        v.Command10_Click();
        const std::string sheet2 = print::Dump(v.vp.doc.Layout());
        EXPECT_NE(sheet2.find("cell 6,2"), std::string::npos);
        EXPECT_NE(sheet2.find("\"类别30\""), std::string::npos);
      });
    });
  }
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
