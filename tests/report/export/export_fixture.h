#pragma once
// The report window open on a project, its report table filled by the test
// in the shape a builder leaves it, and the exporters run on it; written
// workbooks read back by the model or, for the golden dumps, by openpyxl.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../report_window_steps.h"
#include "../../platform/xlsx_tools.h"
#include "../../project/project_fixture.h"
#include "platform/grid.h"
#include "platform/workbook.h"
#include "report/frmdywj.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/report_window.h"

using Rows = std::vector<std::vector<std::string>>;

// Headings, then `body` rows: a serial number, a name and amounts.
inline Rows Table(const Rows& headings, int cols, int body) {
  Rows rows = headings;
  for (int r = 1; r <= body; ++r) {
    std::vector<std::string> row = {std::to_string(r), "项目" + std::to_string(r)};
    for (int c = 2; c < cols; ++c) row.push_back(std::to_string(r * 100 + c) + ".50");
    rows.push_back(row);
  }
  return rows;
}

class ExportTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ModPubVar& p = app().pub;
    p.ProjectKind = 1;
    p.ResourcesScreened = 1;
    p.ProjectName = "示例土地整理项目";
    p.CompileScope = "全部工程";
    p.ContractSection = "A1标";
    p.CompiledBy = "张三";
    p.ReviewedBy = "李&四";
    p.ProfitRate = 7;
    p.TaxRate = 3.41;
  }

  // Runs `steps` in the report window while it is open.
  void WithWindow(const std::function<void(frmdywj&)>& steps) {
    app().pub.ResourcesScreened = 1;  // a new project clears it
    reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
      w.Text7.SetText("报表标题");
      for (int i = 0; i < 6; ++i) w.Text12(i).SetText("角" + std::to_string(i));
      w.Text9.SetText("编制：王&五");
      w.Text10.SetText("复核：");
      w.Check1.SetValue(1);
      steps(w);
    });
  }

  // The report table as a builder leaves it.
  static void Fill(frmdywj& w, const Rows& rows, int cols) {
    ui::Grid& g = w.VSFlexGrid1.grid;
    report::ResetReportTable(g);
    g.SetCols(cols);
    g.SetRows(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size() && static_cast<int>(c) < cols; ++c)
        g.SetTextMatrix(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  }

  // The registered exporter of that name on the window, into `book`.
  bool Export(frmdywj& w, int id, const std::string& name, xls::Workbook& book) {
    app().pub.CurrentReportId = static_cast<int16_t>(id);
    const auto* e = app().ReportProcs().FindExporter(name);
    EXPECT_NE(e, nullptr) << name;
    return e && (*e)(w, book);
  }

  // openpyxl's reading of the written workbooks, each under "== label ==",
  // in one run of the reader; empty without openpyxl.
  using Books = std::vector<std::pair<std::string, std::unique_ptr<xls::Workbook>>>;
  static std::string DumpOf(const Books& books) {
    auto python = xlsx_tools::Python();
    if (!python) return {};
    const std::filesystem::path dir = xlsx_tools::TempFolder("export");
    const std::filesystem::path script = QELMO_XLSX_DUMP;
    std::string cmd = *python +
                      " -c 'import sys; sys.path.insert(0, sys.argv[1]); import xlsx_dump\n"
                      "for label, path in zip(sys.argv[2::2], sys.argv[3::2]):\n"
                      "    print(\"== \" + label + \" ==\", flush=True); xlsx_dump.main(path)' '" +
                      script.parent_path().string() + "'";
    for (size_t i = 0; i < books.size(); ++i) {
      const std::filesystem::path file = dir / (std::to_string(i) + ".xlsx");
      EXPECT_TRUE(xls::WriteXlsx(*books[i].second, file.string()).ok) << books[i].first;
      cmd += " '" + books[i].first + "' '" + file.string() + "'";
    }
    const std::filesystem::path out = dir / "dump.txt";
    cmd += " > '" + out.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string dump = xlsx_tools::ReadText(out);
    EXPECT_EQ(rc, 0) << dump;
    std::filesystem::remove_all(dir);
    return dump;
  }

  static std::filesystem::path Golden(const std::string& name) {
    return std::filesystem::path(QELMO_TEST_DATA) / "export" / name;
  }

  // Every sheet of the book as the file would hold it.
  static std::vector<xls::ResolvedSheet> Sheets(const xls::Workbook& book) {
    return book.Resolve();
  }
  static std::string Text(const xls::ResolvedSheet& s, int r, int c) {
    const xls::ResolvedCell* cell = s.Cell(r, c);
    if (!cell || !cell->hasValue) return {};
    if (!cell->isNumber) return cell->text;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", cell->number);
    return buf;
  }
  static std::optional<double> Height(const xls::ResolvedSheet& s, int r) {
    for (const auto& line : s.rows)
      if (line.index == r) return line.size;
    return std::nullopt;
  }
};
