// 附18 混凝土砂浆单价分析表 and 附19 混凝土材料单价计算表: what one unit of
// each priced concrete or mortar mix consists of and costs.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace report::tables {

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ListedMix {
  int code;
  Composition composition;
};

// Priced mixes of the catalogue that the project uses or holds a
// composition of, with their compositions; nothing is stored.
std::vector<ListedMix> ListedMixes(App& app) {
  const ModPubVar& p = app.pub;
  std::vector<ListedMix> mixes;
  for (int m = 550; m <= 920; ++m) {
    if (!(p.ResourceBudgetPrice[m] > 0) || p.ResourceExists[m] != m) continue;
    if (p.ResourceUsed[m] != m && p.MixComposition[m - ModPubVar::MixOffset].empty()) continue;
    if (auto c = MixComposition(app, m)) mixes.push_back({m, std::move(*c)});
  }
  return mixes;
}

// ---- 附18 ----

std::string MixHeading(const ModPubVar& p, int m) {
  return p.ResourceName[m] + "  预算价：" +
         vb::Replace(vb::Str(p.ResourceBudgetPrice[m]), " ", "") + "元";
}

bool xd48bg(frmdywj& w) {
  App& app = w.app();
  const ModPubVar& p = app.pub;
  w.Option14.SetValue(true);
  w.Option14.SetEnabled(false);
  w.Option15.SetEnabled(false);
  w.Combo6.SetText("9");
  w.SetTopMargin("1100");
  w.Text4.SetText("100");
  w.SetLeftMargin("1000");
  w.Text6.SetText("740");
  WriteTitle(w, "附18  混凝土砂浆单价分析表", "混凝土砂浆单价分析表");
  ResetReportTable(w);
  return TrapBuild(w, "附表18", [&] {
    Rows rows;
    std::vector<int> headings;
    for (const ListedMix& mix : ListedMixes(app)) {
      const std::string h = MixHeading(p, mix.code);
      headings.push_back(static_cast<int>(rows.size()) + 1);
      rows.push_back({"", h, h, h, h, h, ""});
      double lines = 0;
      for (const auto& [c, q] : mix.composition.parts) {
        const std::string price = vb::CStr(p.ResourceBudgetPrice[c]);
        const double amount = Round2(q * vb::Val(price));
        lines += amount;
        rows.push_back({std::to_string(p.ResourceExists[c]), p.ResourceName[c], p.ResourceUnit[c],
                        vb::CStr(q), price, vb::CStr(amount), ""});
      }
      // The price rounds the sum of the unrounded amounts; what the lines'
      // cents leave of it stands as 尾差, so that the lines add up to it.
      const double rest = Round2(p.ResourceBudgetPrice[mix.code] - lines);
      if (rest != 0 && std::abs(rest) <= 0.005 * static_cast<double>(mix.composition.parts.size()))
        rows.push_back({"", "尾差", "", "", "", Round2Text(rest), ""});
    }
    rows.emplace_back();  // the empty row after the last mix
    if (headings.empty()) rows.emplace_back();
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, {.rows = 4,
                   .cols = 7,
                   .widths = {700, 2400, 800, 800, 800, 800, 800},
                   .headerHeights = {300, 300}});
    g.SetRowTexts(0, {"序号", "材料规格名称", "单位", "用量", "单价", "合计", "备注"});
    WriteBody(g, 1, rows);
    for (int r : headings) {
      g.SetMergeRow(r, true);
      g.SetCellForeColor(r, 1, kDarkBlue);
    }
    AlignColumns(g, -1, 0);
    FixedFormatting(g, 0, 2, 6);
    WriteSheetCount(w, SheetCount(g.Rows(), 2, 31));
  });
}

bool ylbg48(frmdyyl& v) {
  SheetFrame f{.message = "预览附表18时发生错误，请稍后试试",
               .cols = 7,
               .rows = 32,
               .widths = {800, 3100, 1000, 1100, 1000, 1200, 1700},
               .scale = true,
               .boldHeader = false};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    const char* heads[] = {"序号",   "材料规格名称", "单  位", "用  量",
                           "单  价", "合  价",       "备  注"};
    d.SetCellFontSize(print::CellRange::Rect(1, 1, 1, 7), 9);
    d.SetRowHeight(print::CellRange::Row(1), 450);
    d.SetRowHeight(print::CellRange::Rows(2, 32), 408);
    for (int c = 1; c <= 7; ++c) d.SetCellText(print::CellRange::Cell(1, c), heads[c - 1]);
    d.SetColAlign(print::CellRange::Cols(1, 7), 7);
    for (int c = 1; c <= 7; ++c)
      d.SetCellAlign(print::CellRange::Rect(2, c, 32, c), c == 2 ? 6 : 7);
    const auto [first, last] = SheetWindow(v);
    CopyRows(d, g, first, last, 2, Identity(g.Cols()));
    for (int r = first; r <= last; ++r)
      if (vb::Val(g.TextView(r, 0)) == 0) d.SetColSpan(print::CellRange::Cell(r - first + 2, 2), 5);
  });
}

// ---- 附19 ----

// The class columns a material fills: its name column (-1: none) and its
// quantity column.
std::optional<std::pair<int, int>> ClassColumns(int c) {
  if ((c >= 190 && c <= 192) || (c >= 285 && c <= 287)) return std::pair{2, 4};
  if (c == 80) return std::pair{-1, 5};
  if (c >= 350 && c <= 357) return std::pair{-1, 6};
  if (c >= 360 && c <= 374) return std::pair{3, 7};
  if (c == 281) return std::pair{-1, 8};
  if (c == 186) return std::pair{-1, 9};
  return std::nullopt;
}

bool xd49bg(frmdywj& w) {
  App& app = w.app();
  const ModPubVar& p = app.pub;
  w.Combo6.SetText("8");
  WriteTitle(w, "附19  混凝土材料单价计算表", "混凝土材料单价计算表");
  ResetReportTable(w);
  return TrapBuild(w, "附表19", [&] {
    Rows rows;
    for (const ListedMix& mix : ListedMixes(app)) {
      std::vector<std::string> row(11);
      row[0] = std::to_string(rows.size() + 1);
      row[1] = p.ResourceName[mix.code];
      row[10] = vb::CStr(p.ResourceBudgetPrice[mix.code]);
      for (const auto& [c, q] : mix.composition.parts) {
        const auto cols = ClassColumns(c);
        if (!cols) continue;
        if (cols->first >= 0) row[static_cast<size_t>(cols->first)] = p.ResourceName[c];
        row[static_cast<size_t>(cols->second)] = vb::CStr(q);
      }
      rows.push_back(std::move(row));
    }
    if (rows.empty()) rows.emplace_back();
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, {.rows = 4,
                   .cols = 11,
                   .fixedRows = 2,
                   .widths = {550, 2500, 800, 800, 800, 800, 800, 800, 800, 800, 800},
                   .headerHeights = {300, 300}});
    const std::string amount = "预  算  量";
    g.SetRowTexts(0, {"编号", "混凝土标号", "水泥\r\n强度\r\n等级", "级配", amount, amount, amount,
                      amount, amount, amount, "单价\r\n(元)"});
    g.SetRowTexts(
        1, {"编号", "混凝土标号", "水泥\r\n强度\r\n等级", "级配", "水泥\r\n(kg)", "掺合料\r\n(kg)",
            "砂\r\n(m3)", "石子\r\n(m3)", "外加剂\r\n(kg)", "水\r\n(kg)", "单价\r\n(元)"});
    for (int c : {0, 1, 2, 3, 10}) g.SetMergeCol(c, true);
    g.SetMergeRow(0, true);
    AlignColumns(g, 1, 2);
    WriteBody(g, 2, rows);
    FixedFormatting(g, 0, 2, 10);
    WriteSheetCount(w, SheetCount(g.Rows(), 3, 29));
  });
}

bool ylbg49(frmdyyl& v) {
  SheetFrame f{.message = LaterMessage("预览附表19时发生错误"),
               .cols = 11,
               .rows = 31,
               .headerRows = 2,
               .widths = {580, 2380, 885, 885, 750, 750, 750, 750, 750, 750, 750},
               .scale = true};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    const double scale = v.PaperScale;
    d.SetCellFontSize(print::CellRange::Rect(1, 1, 2, 8), 9);
    d.SetRowHeight(print::CellRange::Rows(1, 2), 450 * scale);
    d.SetRowHeight(print::CellRange::Rows(3, 31), 420 * scale);
    for (int c : {1, 2, 3, 4, 11}) d.SetRowSpan(print::CellRange::Cell(1, c), 2);
    d.SetColSpan(print::CellRange::Cell(1, 5), 6);
    CopyRows(d, g, 0, 1, 1, Identity(11));
    d.SetColAlign(print::CellRange::Cols(1, 11), 7);
    for (int c = 1; c <= 11; ++c)
      d.SetCellAlign(print::CellRange::Rect(3, c, 31, c), c == 2 ? 6 : 7);
    const auto [first, last] = SheetWindow(v);
    CopyRows(d, g, first, last, 3, Identity(11));
  });
}

}  // namespace

void RegisterMixes(ReportProcedures& procs) {
  procs.SetBuilder("xd48bg", xd48bg);
  procs.SetLayout("ylbg48", ylbg48);
  procs.SetBuilder("xd49bg", xd49bg);
  procs.SetLayout("ylbg49", ylbg49);
}

}  // namespace report::tables
