#include "report/analysis/analysis_frame.h"

#include <algorithm>
#include <stdexcept>

#include "common/app.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "quota/supplementary_files.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/page_furniture.h"
#include "report/report_catalogue.h"
#include "report/report_kit.h"

namespace report::tables {

namespace {

constexpr const char* kProblem = "问题提示";
constexpr const char* kFault = "出错提示";

}  // namespace

// ---- builders ----

void SetUpTable(ui::Grid& g, const TableGeometry& t) {
  g.SetRows(t.rows);
  g.SetCols(t.cols);
  g.SetFixedRows(t.fixedRows);
  g.SetFixedCols(t.fixedCols);
  g.SetFontSize(9);
  for (size_t r = 0; r < t.headerHeights.size(); ++r)
    g.SetRowHeight(static_cast<int>(r), t.headerHeights[r]);
  g.SetRowHeightMin(300);
  for (size_t c = 0; c < t.widths.size(); ++c) g.SetColWidth(static_cast<int>(c), t.widths[c]);
  g.SetMergeCells(t.merge ? 5 : 0);
}

void AlignColumns(ui::Grid& g, int nameCol, int headerRows) {
  for (int c = 0; c < g.Cols(); ++c)
    g.SetColAlignment(c, c == nameCol ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
  if (headerRows > 0)
    g.SetCellAlignment(0, 0, headerRows - 1, g.Cols() - 1, ui::kAlignCenterCenter);
}

void OptionFormatting(frmdywj& w, int firstRow, int c1, int c2) {
  ui::Grid& g = w.VSFlexGrid1.grid;
  const bool twoDecimals = w.Check19.Value() == 1;
  for (int r = firstRow; r < g.Rows(); ++r) {
    for (int c = c1; c <= c2 && c < g.Cols(); ++c) {
      std::string t = g.TextMatrix(r, c);
      t = twoDecimals ? FormatText(t, "##0.00") : LeadingZero(t);
      g.SetTextMatrix(r, c, EmptyIfZero(t));
    }
  }
}

void FixedFormatting(ui::Grid& g, int firstRow, int c1, int c2) {
  for (int r = firstRow; r < g.Rows(); ++r)
    for (int c = c1; c <= c2 && c < g.Cols(); ++c)
      g.SetTextMatrix(r, c, LeadingZero(EmptyIfTextZero(g.TextMatrix(r, c))));
}

void WriteBody(ui::Grid& g, int first, const std::vector<std::vector<std::string>>& rows) {
  g.SetRows(first + static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) g.SetRowTexts(first + static_cast<int>(i), rows[i]);
}

bool TrapBuilder(frmdywj& w, const std::string& message, const std::string& title,
                 const std::function<void()>& steps) {
  return ui::Trap(w.app().host, message, title, ui::MsgIcon::Information, steps);
}

// ---- layouts ----

int GuardSheet(frmdyyl& v) {
  auto& paging = v.Report().app().pub.ReportPaging;
  if (paging[0] < 1) paging[0] = 1;
  v.Text1.SetText(std::to_string(paging[0]));
  return paging[0];
}

std::pair<int, int> SheetWindow(frmdyyl& v) {
  App& app = v.Report().app();
  const ReportEntry* e = FindReport(app.pub.CurrentReportId);
  const int rows = v.Report().VSFlexGrid1.grid.Rows();
  if (!e || !e->paging.sheets.Defined()) return {1, rows - 1};
  const int sheet = app.pub.ReportPaging[0];
  if (sheet < 1) return {1, 0};  // no sheet before the first
  return e->paging.sheets.Window(sheet, rows);
}

std::string LaterMessage(const std::string& text) {
  return text + "\r\n请稍后试试";
}

bool DrawSheet(frmdyyl& v, const SheetFrame& f,
               const std::function<void(print::PrintDocument&, const ui::Grid&)>& table) {
  frmdywj& w = v.Report();
  ui::Host& host = w.app().host;
  auto furniture = [&](const char* message, const std::function<void()>& step) {
    ui::Trap(host, message, kFault, ui::MsgIcon::Information, step);
  };
  return ui::Trap(host, f.message, f.title, ui::MsgIcon::Information, [&] {
    print::PrintDocument& d = v.vp.doc;
    d.orientation = f.orientation;
    d.Clear();
    if (f.guard)
      GuardSheet(v);
    else
      v.Text1.SetText(std::to_string(w.app().pub.ReportPaging[0]));
    const PageInputs in = v.Inputs();
    StartSheet(d, in, w.Text7.Text(), f.cols, f.rows, furniture);
    const double scale = f.scale ? v.PaperScale : 1.0;
    for (size_t c = 0; c < f.widths.size(); ++c)
      d.SetColWidth(print::CellRange::Col(static_cast<int>(c) + 1), f.widths[c] * scale);
    const print::CellRange header = print::CellRange::Rect(1, 1, f.headerRows, f.cols);
    if (f.boldHeader)
      HeaderEmphasis(d, w, header);
    else if (w.Check3.Value() == 1)
      d.SetCellBackColour(
          header, vb::ToIntegerOrFail<int32_t>(vb::Val(w.app().pub.ReportHeaderShadeColour)));
    table(d, w.VSFlexGrid1.grid);
    d.EndTable();
    furniture(kFooterMessage, [&] { Footer(d, in); });
    d.EndDoc();
  });
}

void CopyRows(print::PrintDocument& d, const ui::Grid& g, int first, int last, int at,
              const std::vector<int>& columns) {
  for (int r = first; r <= last && r < g.Rows(); ++r) {
    for (size_t i = 0; i < columns.size(); ++i) {
      const int c = columns[i];
      if (c < 0 || c >= g.Cols()) continue;
      d.SetCellText(print::CellRange::Cell(r - first + at, static_cast<int>(i) + 1),
                    g.TextMatrix(r, c));
    }
  }
}

std::vector<int> Identity(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
  return v;
}

bool DrawPlainSheet(frmdyyl& v, const PlainSheet& s) {
  return DrawSheet(v, s.frame, [&](print::PrintDocument& d, const ui::Grid& g) {
    const int rows = s.frame.rows, cols = s.frame.cols;
    for (int c = 1; c <= cols; ++c)
      d.SetCellText(print::CellRange::Cell(1, c), s.heads[static_cast<size_t>(c - 1)]);
    d.SetCellAlign(print::CellRange::Row(1), 7);
    const auto [first, last] = SheetWindow(v);
    CopyRows(d, g, first, last, 2, s.columns);
    for (int c = 1; c <= cols; ++c)
      d.SetCellAlign(print::CellRange::Rect(2, c, rows, c), s.aligns[static_cast<size_t>(c - 1)]);
    d.SetRowHeight(print::CellRange::Row(1), s.headHeight);
    d.SetRowHeight(print::CellRange::Rows(2, rows), s.bodyHeight);
  });
}

bool FirstSubPage(frmdyyl& v, const std::string& message,
                  const std::function<bool(frmdyyl&)>& continuation) {
  App& app = v.Report().app();
  bool drawn = false;
  ui::Trap(app.host, LaterMessage(message), kProblem, ui::MsgIcon::Information, [&] {
    const ReportEntry* e = FindReport(app.pub.CurrentReportId);
    if (!e || !e->paging.subPages.Defined()) throw std::runtime_error("no sub-pages");
    const int rows = v.Report().VSFlexGrid1.grid.Rows();
    v.SubPageCount = std::max(1, e->paging.subPages.Sheets(rows));
    v.Label1.SetCaption("1");
    v.Command2.SetEnabled(false);
    v.Command1.SetEnabled(v.SubPageCount > 1);
    v.SubPage = 1;
    const auto [first, last] = e->paging.subPages.Window(1, rows);
    v.SubPageFirstRow = first;
    v.SubPageLastRow = last;
    drawn = continuation(v);
  });
  return drawn;
}

// ---- compositions ----

namespace {

std::optional<std::string> LineOf(App& app, std::string_view file, int code) {
  const quota::IndexedFile* indexed = nullptr;
  const platform::Result opened = app.Libraries().Open(file, indexed);
  if (!opened) throw std::runtime_error(opened.message);
  const auto at = indexed->Find(quota::LineKey::Whole, code);
  if (!at) return std::nullopt;
  return indexed->Lines()[*at];
}

}  // namespace

std::optional<Composition> MixComposition(App& app, int code) {
  if (code < 550 || code > 920) return std::nullopt;
  ModPubVar& p = app.pub;
  std::string line = p.MixComposition[code - ModPubVar::MixOffset];
  if (line.empty()) line = LineOf(app, kMixTableFile, code).value_or("");
  if (line.empty() || vb::Val(line) != code) return std::nullopt;
  p.CurrentLine = line;
  modpubvar::SplitLine20(app);
  Composition mix;
  for (int k = 3; k <= 19; k += 2) {
    const double c = vb::Val(p.LineFields[k]);
    if (c == -1) break;
    if (c <= 0) continue;
    if (c > ModPubVar::CodeHi) throw std::out_of_range("mix part");
    mix.parts.emplace_back(vb::CLng(c), vb::Val(p.LineFields[k + 1]));
  }
  return mix;
}

std::optional<Composition> MachineComposition(App& app, int code) {
  if (code < 1000 || code > 10000 || app.pub.ResourceExists[code] != code) return std::nullopt;
  std::optional<std::string> line;
  if (platform::Result r = quota::FindMachineLine(app, code, line); !r)
    throw std::runtime_error(r.message);
  if (!line || vb::Val(*line) != code) return std::nullopt;
  quota::MachineLine parsed;
  if (platform::Result r = quota::ParseMachineLine(app, *line, parsed); !r)
    throw std::runtime_error(r.message);
  Composition machine;
  machine.firstClassCost = parsed.firstClassCost;
  machine.parts = std::move(parsed.parts);
  return machine;
}

namespace {

void BreakDown(App& app, std::vector<double>& q, int first, int last, bool mixes,
               std::vector<int>* written) {
  for (int m = first; m <= last; ++m) {
    const double n = q[static_cast<size_t>(m)];
    if (!(n > 0)) continue;
    if (const auto parts = mixes ? MixComposition(app, m) : MachineComposition(app, m))
      for (const auto& [c, x] : parts->parts) {
        q[static_cast<size_t>(c)] += n * x;
        if (written) written->push_back(c);
      }
  }
}

}  // namespace

void BreakDownMixes(App& app, std::vector<double>& quantity, std::vector<int>* written) {
  BreakDown(app, quantity, 550, 920, true, written);
}

void BreakDownMachines(App& app, std::vector<double>& quantity, std::vector<int>* written) {
  BreakDown(app, quantity, 1000, 9999, false, written);
}

RowTallyInputs TallyInputs(App& app, int row) {
  const ModPubVar& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  RowTallyInputs in;
  in.quantity = g.TextMatrix(row, MainSheet::Quantity);
  in.quotaQuantity = g.TextMatrix(row, MainSheet::QuotaQuantity);
  in.adjustState = g.TextMatrix(row, MainSheet::AdjustState);
  in.quotaData = g.TextMatrix(row, MainSheet::QuotaData);
  in.labourMultiplier = p.LabourMultiplier;
  in.materialMultiplier = p.MaterialMultiplier;
  in.machineMultiplier = p.MachineMultiplier;
  in.labourFactor = p.LabourFactor;
  in.machineFactor = p.MachineFactor;
  return in;
}

}  // namespace report::tables
