#pragma once
// A bill-of-quantities sheet written row by row, the report window on one
// of the bill's reports, and its preview drawing a sheet.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../platform/golden.h"
#include "../../project/project_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/grid_dump.h"
#include "platform/print_document.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"

namespace billtest {

// One sheet row; empty texts stay empty.
struct Row {
  const char* part = "";
  const char* item = "";
  const char* section = "";
  const char* name = "";
  const char* quota = "";
  const char* unit = "";
  const char* quantity = "";
  const char* adjust = "";
  const char* amount = "";
  const char* unitPrice = "";
  const char* remark = "";
  int rowId = 0;  // 0: a free identifier
};

// The nine summary rows that close a bill-of-quantities project.
inline std::vector<Row> BillTail(const char* provisional, const char* daywork,
                                 const char* contingency) {
  return {{.name = "第一至五部分清单合计", .rowId = 8},
          {.name = "已包含在清单合计中的专项暂定金额小计", .amount = provisional, .rowId = 9},
          {.name = "清单合计减去专项暂定金额", .rowId = 10},
          {.name = "计日工合计", .amount = daywork, .rowId = 11},
          {.item = "1.", .name = "计日工劳务", .rowId = 12},
          {.item = "2.", .name = "计日工材料", .rowId = 13},
          {.item = "3.", .name = "计日工机械", .rowId = 14},
          {.name = "不可预见费（暂定金额）", .adjust = contingency, .rowId = 15},
          {.name = "投标价", .rowId = 16}};
}

inline Row Chapter(const char* no, const char* name, const char* amount = "") {
  return {.part = no, .name = name, .amount = amount};
}
// A unit-price-times-quantity line: a priced bill item.
inline Row Priced(const char* no, const char* name, const char* q, const char* u,
                  const char* amount = "", const char* unit = "m3") {
  return {.item = no,
          .name = name,
          .unit = unit,
          .quantity = q,
          .adjust = "DJ",
          .amount = amount,
          .unitPrice = u};
}
inline Row Quota(const char* no, const char* amount) {
  return {.name = "定额", .quota = no, .unit = "m3", .quantity = "1", .amount = amount};
}

class BillFixture : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    app().pub.ProjectKind = 3;
    app().pub.ProjectSubKind = 88;
    app().pub.ResourcesScreened = 1;
    host_.SetNow(2026, 3, 5, 14, 30, 0);
  }

  // A free table: the rows, then a closing row the bill leaves out.
  void Sheet(const std::vector<Row>& rows) {
    app().pub.ProjectSubKind = 88;
    Rows(rows);
    ui::Grid& g = sheet();
    g.SetRows(g.Rows() + 1);
    for (int c = 0; c < MainSheet::ColumnCount; ++c) g.SetTextMatrix(g.Rows() - 1, c, "");
    g.SetTextMatrix(g.Rows() - 1, MainSheet::Name, "合计");
    g.SetTextMatrix(g.Rows() - 1, MainSheet::RowId, "200");
  }
  // A bill-of-quantities project: the rows, then its summary rows.
  void BillSheet(std::vector<Row> rows, const char* provisional = "", const char* daywork = "",
                 const char* contingency = "") {
    app().pub.ProjectSubKind = 0;
    for (const Row& r : BillTail(provisional, daywork, contingency)) rows.push_back(r);
    Rows(rows);
  }
  void Rows(const std::vector<Row>& rows) {
    ui::Grid& g = sheet();
    g.SetRows(static_cast<int>(rows.size()) + 1);
    for (int r = 1; r < g.Rows(); ++r)
      for (int c = 0; c < MainSheet::ColumnCount; ++c) g.SetTextMatrix(r, c, "");
    int r = 1;
    for (const Row& x : rows) {
      g.SetTextMatrix(r, MainSheet::PartNo, x.part);
      g.SetTextMatrix(r, MainSheet::ItemNo, x.item);
      g.SetTextMatrix(r, MainSheet::SectionNo, x.section);
      g.SetTextMatrix(r, MainSheet::Name, x.name);
      g.SetTextMatrix(r, MainSheet::QuotaNo, x.quota);
      g.SetTextMatrix(r, MainSheet::Unit, x.unit);
      g.SetTextMatrix(r, MainSheet::Quantity, x.quantity);
      g.SetTextMatrix(r, MainSheet::RowId, std::to_string(x.rowId ? x.rowId : 80 + r));
      g.SetTextMatrix(r, MainSheet::Remark, x.remark);
      g.SetTextMatrix(r, MainSheet::AdjustState, x.adjust);
      g.SetTextMatrix(r, MainSheet::Amount, x.amount);
      g.SetTextMatrix(r, MainSheet::UnitPrice, x.unitPrice);
      ++r;
    }
  }

  // The other-cost list of the row with that identifier.
  void SetList(int rowId, const std::string& list) {
    ui::Grid& g = sheet();
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, MainSheet::RowId) == std::to_string(rowId)) {
        g.SetTextMatrix(r, MainSheet::AdjustState, "9");
        g.SetTextMatrix(r, MainSheet::QuotaData, list);
      }
  }

  // The report window, loaded as the program loads it.
  frmdywj& Window() {
    frmdywj& w = app().Frmdywj();
    if (!w.IsLoaded()) w.RunLoad(host_);
    return w;
  }

  // Builds report `id` with the variant and the two-decimals box.
  frmdywj& Build(int id, const std::string& variant = "", bool cents = false) {
    frmdywj& w = Window();
    const report::ReportEntry* e = report::FindReport(id);
    if (app().pub.CurrentReportId != id) {
      w.Combo11.SetText(e->title);
      w.Combo11_Click();
    }
    app().pub.CurrentReportId = 0;  // the boxes' own rebuilds stay out of it
    w.Check12.SetValue(cents ? 1 : 0);
    if (!variant.empty()) w.Combo1.SetText(variant);
    app().pub.CurrentReportId = static_cast<int16_t>(id);
    EXPECT_TRUE(w.RunBuilder(e->builder));
    return w;
  }

  std::string Cell(int r, int c) { return Window().VSFlexGrid1.grid.TextMatrix(r, c); }
  std::vector<std::string> Column(int c) {
    std::vector<std::string> out;
    const ui::Grid& g = Window().VSFlexGrid1.grid;
    for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, c));
    return out;
  }

  // Draws sheet `sheet` with the layout; the document's pages as text.
  std::string Draw(const std::string& layout, int sheet, bool expectDrawn = true) {
    frmdyyl& v = app().NewFrmdyyl();
    v.LoadToPrint();
    v.RunLoad(host_);
    app().pub.ReportPaging[0] = static_cast<int16_t>(sheet);
    EXPECT_EQ(v.RunLayout(layout), expectDrawn) << layout << " sheet " << sheet;
    preview_ = &v;
    return print::Dump(v.vp.doc.Layout());
  }
  frmdyyl& Preview() { return *preview_; }
  std::string TableCell(int r, int c) {
    const print::Table& t = DrawnTable();
    if (r > t.rows || c > t.cols) return "<outside>";
    return t.Cell(r - 1, c - 1).text;
  }
  // The text of every line above the first table.
  std::string Title() {
    std::string t;
    for (const auto& b : preview_->vp.doc.Blocks()) {
      if (b.table) break;
      for (const auto& run : b.line->centre) t += run.text;
    }
    return t;
  }
  const print::Table& DrawnTable() {
    for (const auto& b : preview_->vp.doc.Blocks())
      if (b.table) return *b.table;
    throw std::logic_error("no table drawn");
  }

 private:
  frmdyyl* preview_ = nullptr;
};

}  // namespace billtest

namespace billtest {

// The shipped example bill, calculated by F5.
class CalculatedBill : public BillFixture {
 protected:
  void SetUp() override {
    BillFixture::SetUp();
    namespace fs = std::filesystem;
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
    app().pub.ProjectFilePath =
        (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例清单.qel").string();
    ASSERT_TRUE(main().Qddkwj());
    main().Gcxmjs();
    for (const auto& m : host_.Messages()) ADD_FAILURE() << m.prompt;
    host_.ClearRecords();
    // Saved once as it stands, to compare with a save after the reports.
    app().pub.ProjectFilePath = (home_ / "项目文件夹" / "清单.qel").string();
    ASSERT_TRUE(main().bcdhk());
    app().pub.ProjectModified = 0;
  }
  // A figure of the calculation report: the number after "name＝".
  double ReportFigure(const std::string& name) {
    const std::string& text = app().pub.CalcInfoText;
    const size_t at = text.find(name);
    if (at == std::string::npos) return -1;
    return vb::Val(text.substr(text.find("＝", at) + std::string("＝").size()));
  }
  std::string SavedBytes() {
    EXPECT_TRUE(main().bcdhk());
    std::ifstream in(app().pub.ProjectFilePath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace billtest
