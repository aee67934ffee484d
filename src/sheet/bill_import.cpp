// The two bill-of-quantities imports. Both read and check the whole file
// before they touch the project, so a bad file changes nothing.

#include "sheet/bill_import.h"

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/sheet_text.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "quota/library_cache.h"
#include "quota/number_text.h"
#include "quota/quota_library.h"

namespace billimport {

namespace {

namespace S = MainSheet;
using platform::Result;

constexpr const char* kAllRisks = "按合同条款规定提供建筑工程一切险";
constexpr const char* kThirdParty = "按合同条款规定提供第三方责任险";

struct SummaryRow {
  const char* itemNo;
  const char* name;
  int rowId;
};
constexpr SummaryRow kSummaryRows[] = {
    {"", "第一至五部分清单合计", 8},
    {"", "已包含在清单合计中的专项暂定金额小计", 9},
    {"", "清单合计减去专项暂定金额", 10},
    {"", "计日工合计", 11},
    {"1.", "计日工劳务", 12},
    {"2.", "计日工材料", 13},
    {"3.", "计日工机械", 14},
    {"", "不可预见费（暂定金额）", 15},
    {"", "投标价", 16},
};

void Tell(App& app, const std::string& text) {
  app.host.MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
}

void TellFailure(App& app, const std::string& cause) {
  Tell(app, cause.empty() ? std::string(kFailed) : std::string(kFailed) + "\r\n" + cause);
}

std::optional<std::string> ChooseFile(App& app) {
  ui::FileDialogOptions o;
  o.filter = kFilter;
  return app.host.OpenFile(o);
}

// The file's lines, or the reason it cannot be read.
Result ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec))
    return Result::Fail("文件：" + path + "  不存在。", path);
  return textfile::ReadFile(path, lines);
}

bool Blank(std::string_view line) {
  return vb::Trim(line).empty();
}

Fields Split(App& app, const std::string& line) {
  // Every field goes into a cell.
  app.pub.CurrentLine = MainSheet::WithoutBars(line);
  modpubvar::SplitQuotaLine(app);
  const auto& f = app.pub.LineFields;
  return {f[1], f[2], f[3], f[4]};
}

bool BareSeparator(std::string_view field) {
  const std::string t = vb::Trim(field);
  return t == "," || t == "，";
}

std::string QuantityText(std::string_view field) {
  const double v = vb::Val(field);
  return v == 0 ? std::string() : quota::GridNumberText(v);
}

// A number that no Double holds (1e999, 2d555, 400 digits) makes its line
// damaged, as in a project file: the import stops before it changes anything.
// The number and the quantity are read (a quota line of format 2 has its
// quantity second); a name is not.
bool NumbersHeld(const Fields& f, bool format2) {
  const std::optional<double> number = vb::CheckedVal(vb::Trim(f.f1));
  if (!number) return false;
  const bool quotaLine = format2 && vb::Mid(vb::Trim(f.f1), 1, 1) != "第" && *number >= 10000;
  return vb::CheckedVal(quotaLine ? f.f2 : f.f4).has_value();
}

std::string DamagedLine(const std::string& path, size_t index) {
  return "文件：" + path + "  第" + std::to_string(index + 1) + "行的数值超出了允许的范围。";
}

std::string InsuranceCode(const std::string& name) {
  if (name == kAllRisks) return "8001";
  if (name == kThirdParty) return "8002";
  return {};
}

// ---- format 1 ----

bool ChapterLine(const std::string& f1) {
  return !f1.empty() && vb::Mid(f1, 1, 1) == "第" && vb::Mid(f1, 5, 1) == "章";
}

int FindChapterRow(const ui::Grid& g, const std::string& mark) {
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextView(r, S::PartNo) == mark) return r;
  return 0;
}

void WriteFormat1Row(App& app, int r, Fields f) {
  ui::Grid& g = app.MainSheet();
  const auto& p = app.pub;
  f.f1 = vb::Trim(f.f1);
  g.SetTextMatrix(r, vb::Val(f.f1) < 100 ? S::SectionNo : S::ItemNo, f.f1);
  long colour = -1;
  if (vb::Val(g.TextView(r, S::ItemNo)) != 0) colour = p.LevelColour2;
  if (!g.TextView(r, S::SectionNo).empty()) colour = p.LevelColour3;
  if (colour >= 0) g.SetCellForeColor(r, 0, r, g.Cols() - 1, colour);
  g.SetTextMatrix(r, S::Name, f.f2);
  if (const std::string code = InsuranceCode(f.f2); !code.empty())
    g.SetTextMatrix(r, S::AdjustState, code);
  g.SetTextMatrix(r, S::Unit, BareSeparator(f.f3) ? std::string() : f.f3);
  g.SetCellAlignment(r, S::Name, 1);
  g.SetTextMatrix(r, S::Quantity, QuantityText(f.f4));
}

// ---- format 2 ----

void Format2Row(const Fields& f, int n, RowTexts& row) {
  row.assign(S::ColumnCount, std::string());
  const std::string f1 = vb::Trim(f.f1);
  const double v = vb::Val(f1);
  if (vb::Mid(f1, 1, 1) == "第")
    row[S::PartNo] = f1;
  else if (v >= 10000)
    row[S::QuotaNo] = vb::Trim(quota::GridNumberText(v));
  else if (v >= 100)
    row[S::ItemNo] = f1;
  else
    row[S::SectionNo] = f1;
  if (v < 10000) {
    if (!BareSeparator(f.f2)) row[S::Name] = vb::Trim(f.f2);
    if (!BareSeparator(f.f3)) row[S::Unit] = vb::Trim(f.f3);
    row[S::Quantity] = QuantityText(f.f4);
    row[S::AdjustState] = InsuranceCode(f.f2);
  } else {
    row[S::Quantity] = QuantityText(f.f2);
  }
  row[S::RowId] = std::to_string(n + 80);
}

// Name, unit, library and quota quantity of a budget quota; only the first
// line of its number counts, and one without unit or quantity adds nothing.
Result CompleteQuota(App& app, RowTexts& row, bool& completed) {
  const double number = vb::Val(row[S::QuotaNo]);
  if (number < 10000 || number >= 110000) return Result::Ok();
  std::optional<std::string> line;
  Result r = quota::FindNameLine(app, quota::Library::Budget, number, line, quota::LineKey::Whole);
  if (!r || !line) return r;
  const quota::NameFields f = quota::SplitNameLine(app, *line);
  if (f.quantity.empty() || f.unit.empty()) return r;
  row[S::Name] = app.pub.QuotaNameIndent + vb::Trim(f.name);
  row[S::Unit] = f.unit;
  row[S::QuotaSource] = "预算";
  row[S::QuotaQuantity] = f.quantity;
  completed = true;
  return r;
}

}  // namespace

// ---- format 1 ----

Result PlanFormat1(App& app, const std::string& path, const std::vector<std::string>& lines,
                   std::vector<Format1Line>& plan) {
  const ui::Grid& g = app.MainSheet();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Blank(lines[i])) continue;
    Fields f = Split(app, lines[i]);
    if (ChapterLine(f.f1) && FindChapterRow(g, f.f1) > 0) {
      // The line after the chapter goes under it, whatever it is.
      if (i + 1 >= lines.size())
        return Result::Fail("文件的最后一行是章号，章下没有清单行。", path);
      plan.push_back({f.f1, Split(app, lines[++i])});
    } else {
      plan.push_back({{}, std::move(f)});
    }
    if (!NumbersHeld(plan.back().fields, false)) return Result::Fail(DamagedLine(path, i), path);
  }
  return Result::Ok();
}

static placement::Refusal CheckFormat1(App& app, const std::vector<Format1Line>& plan) {
  const ui::Grid& g = app.MainSheet();
  placement::Change change(g);
  int at = g.Row();
  for (const Format1Line& line : plan) {
    if (!line.chapter.empty()) {
      for (int r = 1; r < change.Rows(); ++r)
        if (change.At(r).part == line.chapter) {
          at = r;
          break;
        }
    }
    placement::RowCells row;
    const std::string number = vb::Trim(line.fields.f1);
    (vb::Val(number) < 100 ? row.section : row.item) = number;
    row.adjust = InsuranceCode(line.fields.f2);
    change.Insert(at + 1, std::move(row));
    ++at;
  }
  return placement::Check(change, app.pub.ProjectKind, app.pub.ProjectSubKind);
}

void ImportFormat1(App& app) {
  const ui::ViewBatch batch(app.host);
  auto& p = app.pub;
  frmzhuct& main = app.Frmzhuct();
  std::optional<std::string> path;
  ui::Quietly([&] { path = ChooseFile(app); });
  if (!path) return;
  std::vector<std::string> lines;
  if (Result r = ReadLines(*path, lines); !r) {
    TellFailure(app, r.message);
    return;
  }
  ui::Trap(app.host, kFailed, "问题提示", ui::MsgIcon::Information, [&] {
    if (p.ProjectKind != 3 || p.ProjectSubKind == 88) {
      p.NewProjectKind = 3;
      if (!main.Xjzjxm()) return;  // the save question was cancelled
    } else if (app.MainSheet().Rows() > 16) {
      const ui::MsgAnswer a = app.host.MsgBox("请问在当前的工程项目中导入清单吗？",
                                              ui::MsgButtons::YesNoCancel,
                                              ui::MsgIcon::Information, "问题提示");
      if (a == ui::MsgAnswer::Cancel) return;
      if (a == ui::MsgAnswer::No) {
        p.NewProjectKind = 3;
        if (!main.Xjzjxm()) return;
      }
    }
    std::vector<Format1Line> plan;
    if (Result r = PlanFormat1(app, *path, lines, plan); !r) {
      TellFailure(app, r.message);
      return;
    }
    ui::Grid& g = app.MainSheet();
    if (const placement::Refusal no = CheckFormat1(app, plan)) {
      Tell(app, no.message);
      return;
    }
    for (Format1Line& line : plan) {
      if (!line.chapter.empty()) g.SetRow(FindChapterRow(g, line.chapter));
      const bool treeShown = main.TreeView4.Visible() && p.TreeSyncEdit == 0;
      const frmzhuct::InsertedRow added = main.Chrh();
      if (!added.inserted) {
        // The tree view has said why; a protected row has not.
        if (!treeShown) Tell(app, "不能在当前行下插入清单行，导入已停止。");
        return;
      }
      WriteFormat1Row(app, added.row, std::move(line.fields));
      g.SetRow(added.row);
      p.ProjectModified = 1;
    }
  });
}

// ---- format 2 ----

Result ReadFormat2(App& app, const std::string& path, std::vector<RowTexts>& rows, bool& quotas) {
  rows.clear();
  quotas = false;
  std::vector<std::string> lines;
  if (Result r = ReadLines(path, lines); !r) return r;
  return ReadFormat2Lines(app, lines, path, rows, quotas);
}

Result ReadFormat2Lines(App& app, const std::vector<std::string>& lines, const std::string& path,
                        std::vector<RowTexts>& rows, bool& quotas) {
  rows.clear();
  quotas = false;
  long count = 0;
  for (const std::string& line : lines)
    if (!Blank(line)) ++count;
  if (count == 0) return Result::Fail("文件中没有可以导入的清单行。", path);
  if (count > kMostFormat2Lines)
    return Result::Fail("文件中的清单行超过" + std::to_string(kMostFormat2Lines) + "行。", path);
  rows.reserve(static_cast<size_t>(count) + std::size(kSummaryRows));
  quota::QuotaLibraries::Batch batch(app.Libraries());
  int n = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Blank(lines[i])) continue;
    const Fields f = Split(app, lines[i]);
    if (!NumbersHeld(f, true)) return Result::Fail(DamagedLine(path, i), path);
    rows.emplace_back();
    Format2Row(f, ++n, rows.back());
    if (Result r = CompleteQuota(app, rows.back(), quotas); !r) return r;
  }
  for (const SummaryRow& s : kSummaryRows) {
    RowTexts row(S::ColumnCount);
    row[S::ItemNo] = s.itemNo;
    row[S::Name] = s.name;
    row[S::RowId] = std::to_string(s.rowId);
    rows.push_back(std::move(row));
  }
  return Result::Ok();
}

void WriteFormat2(App& app, const std::vector<RowTexts>& rows) {
  const auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  g.SetRows(1);
  g.SetRows(static_cast<int>(rows.size()) + 1);
  for (int r = 1; r < g.Rows(); ++r) {
    const RowTexts& row = rows[static_cast<size_t>(r - 1)];
    g.SetRowTexts(r, row);
    long colour = 0;
    int align = 1;
    if (vb::Val(row[S::QuotaNo]) >= 10000) {
      colour = p.LevelColour4;
      align = p.LevelAlign4;
    } else if (!vb::Trim(row[S::SectionNo]).empty()) {
      colour = p.LevelColour3;
      align = p.LevelAlign3;
    } else if (!vb::Trim(row[S::ItemNo]).empty()) {
      colour = p.LevelColour2;
      align = p.LevelAlign2;
    } else if (!vb::Trim(row[S::PartNo]).empty()) {
      colour = p.LevelColour1;
      align = p.LevelAlign1;
    }
    g.SetRowForeColorAndCellAlignment(r, colour, S::Name, align);
    g.SetTextMatrix(r, S::SerialNo, std::to_string(r));
    g.SetRowHeight(r, p.RowHeightSetting);
  }
}

void ImportFormat2(App& app) {
  const ui::ViewBatch batch(app.host);
  auto& p = app.pub;
  frmzhuct& main = app.Frmzhuct();
  std::optional<std::string> path;
  ui::Quietly([&] { path = ChooseFile(app); });
  if (!path) return;
  std::vector<RowTexts> rows;
  bool quotas = false;
  if (Result r = ReadFormat2(app, *path, rows, quotas); !r) {
    TellFailure(app, r.message);
    return;
  }
  ui::Trap(app.host, kFailed, "问题提示", ui::MsgIcon::Information, [&] {
    if (p.ProjectKind != 3 || p.ProjectSubKind == 88) {
      p.NewProjectKind = 3;
      if (!main.Xjzjxm()) return;  // the save question was cancelled
    } else if (app.MainSheet().Rows() > 16) {
      if (app.host.MsgBox("请问现在开始导入工程量清单，确定吗？", ui::MsgButtons::OKCancel,
                          ui::MsgIcon::Information, "问题提示") != ui::MsgAnswer::OK)
        return;
      p.NewProjectKind = 3;
      if (!main.Xjzjxm()) return;
    }
    WriteFormat2(app, rows);
    if (quotas) main.MarkRowsUsed(1, app.MainSheet().Rows() - 1);
    p.ProjectModified = 1;
    if (quotas) p.ResourcesScreened = 0;
  });
}

}  // namespace billimport
