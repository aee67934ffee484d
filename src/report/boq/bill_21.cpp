#include "report/boq/bill_21.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report::bill {

namespace {

constexpr const char* kFailed = "工程量清单有问题，请您检查后再试";
constexpr const char* kRecomputeFailed = "在变更单价时，计算出错。";
constexpr long kChapterColour = 0xC0FFC0;
constexpr int kLinesPerSheet = 32;

double Num(std::string_view text) {
  return vb::Val(text);
}

bool IsChapter(const BillLine& l) {
  return Num(l[kPageNo]) >= 1000;
}
bool IsPriced(const BillLine& l) {
  return Num(l[kRowKind]) == 2;
}
bool IsAllRisk(const BillLine& l) {
  return Num(l[kRowKind]) == 8001;
}
bool IsLiability(const BillLine& l) {
  return Num(l[kRowKind]) == 8002;
}
bool IsInsurance(const BillLine& l) {
  return IsAllRisk(l) || IsLiability(l);
}

double Rounded(double x, bool cents) {
  return cents ? Round2(x) : RoundYuan(x);
}

// The rate after "8001,": the second field, split at "," or "，".
double RateOf(const std::string& kind) {
  static const std::string kWide = "，";
  size_t at = kind.find(',');
  size_t width = 1;
  const size_t wide = kind.find(kWide);
  if (wide != std::string::npos && (at == std::string::npos || wide < at)) {
    at = wide;
    width = kWide.size();
  }
  if (at == std::string::npos) return 0;
  const std::string rest = kind.substr(at + width);
  size_t end = rest.find(',');
  end = std::min(end, rest.find(kWide));
  return Num(rest.substr(0, end));
}

bool IsQuotaRow(const ui::Grid& sheet, int row) {
  return row < sheet.Rows() && IsQuotaRowFrom10000(sheet, row);
}

bool HasLevelNumber(const ui::Grid& sheet, int row) {
  return !sheet.TextView(row, MainSheet::PartNo).empty() ||
         !sheet.TextView(row, MainSheet::ItemNo).empty() ||
         !sheet.TextView(row, MainSheet::SectionNo).empty();
}

// The calculated amount as the bill shows it: whole yuan, or the sheet's
// text itself with two decimals.
std::string SheetAmount(const ui::Grid& sheet, int row, bool cents) {
  const std::string text(sheet.TextView(row, MainSheet::Amount));
  return cents ? text : calc::NumberText(RoundYuan(Num(text)));
}

int LastWalkedRow(const App& app) {
  const ui::Grid& sheet = const_cast<App&>(app).MainSheet();
  const int rows = sheet.Rows();
  if (rows < 2) return 0;
  if (app.pub.ProjectSubKind != 88 && Num(sheet.TextView(rows - 1, MainSheet::RowId)) == 16)
    return rows - 10;
  return rows - 2;
}

bool IsLiabilityRow(const ui::Grid& sheet, int r) {
  return Num(sheet.TextView(r, MainSheet::AdjustState)) == 8002;
}

// The amount of the first liability insurance row from row `from` on.
double LiabilityAmount(const ui::Grid& sheet, int from = 1) {
  for (int r = std::max(1, from); r < sheet.Rows(); ++r)
    if (IsLiabilityRow(sheet, r)) return Num(sheet.TextView(r, MainSheet::Amount));
  return 0;
}

BillLine LineOf(const ui::Grid& sheet, int i, bool cents, int& chapterMarker) {
  BillLine l;
  auto text = [&](int c) { return std::string(sheet.TextView(i, c)); };
  if (!text(MainSheet::PartNo).empty()) {
    l[kItemNo] = text(MainSheet::PartNo);
    l[kPageNo] = std::to_string(chapterMarker);
    chapterMarker += 1000;
  }
  if (!text(MainSheet::ItemNo).empty()) l[kItemNo] = text(MainSheet::ItemNo);
  if (!text(MainSheet::SectionNo).empty()) l[kItemNo] = text(MainSheet::SectionNo);
  l[kName] = text(MainSheet::Name);
  l[kUnit] = text(MainSheet::Unit);
  const double q = Num(text(MainSheet::Quantity));
  const double u = Num(text(MainSheet::UnitPrice));
  l[kQuantity] = q != 0 ? calc::NumberText(q) : "";
  l[kUnitPrice] = u != 0 ? text(MainSheet::UnitPrice) : "";
  l[kRemark] = text(MainSheet::Remark);
  if (q != 0 || u != 0) l[kAmount] = SheetAmount(sheet, i, cents);
  if (q != 0 && u != 0) l[kAmount] = calc::NumberText(Rounded(q * u, cents));
  const double mark = Num(text(MainSheet::AdjustState));
  // An insurance line is the premium F5 priced its row at.
  if (mark == 8001 || mark == 8002) {
    l[kQuantity] = l[kUnitPrice] = "";
    l[kAmount] = SheetAmount(sheet, i, cents);
  }
  const bool beforeQuota = IsQuotaRow(sheet, i + 1);
  if (Num(l[kQuantity]) == 0 && Num(l[kUnitPrice]) == 0 && beforeQuota)
    l[kAmount] = SheetAmount(sheet, i, cents);
  if (mark == 8001) l[kRowKind] = "8001," + vb::Trim(calc::NumberText(q));
  if (mark == 8002) l[kRowKind] = "8002";
  if (beforeQuota && HasLevelNumber(sheet, i)) l[kRowKind] = "2";
  if (text(MainSheet::AdjustState) == "DJ") l[kRowKind] = "2";
  return l;
}

// Chapter totals over lines 1.. (line 0 is the header); `own` is the own
// amount of each priced chapter row, which its total includes. The built
// bill's insurance lines hold the premiums F5 priced; after an edit of the
// table (`liability` given) the all-risk premium follows the edited items
// and the liability is the sheet's. Returns the bill total: the chapter
// rows and the items before the first chapter.
double CloseBill(std::vector<BillLine>& lines, const std::vector<double>& own, bool cents,
                 std::optional<double> liability, int& at) {
  const int last = static_cast<int>(lines.size()) - 1;
  double priced = 0;
  for (at = 1; at <= last; ++at)
    if (IsPriced(lines[at])) priced += IsChapter(lines[at]) ? own[at] : Num(lines[at][kAmount]);
  bool liabilityDone = !liability;
  for (at = 1; at <= last && liability; ++at) {
    BillLine& l = lines[at];
    if (IsAllRisk(l)) {
      l[kQuantity] = l[kUnitPrice] = "";
      const double q = RateOf(l[kRowKind]);
      l[kAmount] = calc::NumberText(cents ? vb::Int(q * priced / 10 + 0.50001) / 100
                                          : vb::Int(q * priced / 1000 + 0.50001));
    } else if (IsLiability(l) && !liabilityDone) {
      liabilityDone = true;
      l[kQuantity] = l[kUnitPrice] = "";
      l[kAmount] = calc::NumberText(Rounded(*liability, cents));
    }
  }
  // The lines before the first chapter (a free table's items, which has
  // no chapters) count in the total as they stand.
  double total = 0;
  for (at = 1; at <= last && !IsChapter(lines[at]); ++at)
    if (CountsInChapter(lines[at])) total += Num(lines[at][kAmount]);
  for (at = 1; at <= last; ++at) {
    BillLine& h = lines[at];
    if (!IsChapter(h)) continue;
    if (at < last) {
      double sum = IsPriced(h) ? own[at] : 0;
      for (int j = at + 1; j <= last; ++j) {
        const BillLine& l = lines[j];
        if (IsChapter(l)) {
          if (IsInsurance(l)) sum += Num(l[kAmount]);
          break;
        }
        if (IsPriced(l) || IsInsurance(l)) sum += Num(l[kAmount]);
      }
      h[kAmount] = calc::NumberText(sum);
    }
    total += Num(h[kAmount]);
  }
  return total;
}

// Every chapter opens a sheet; a long chapter runs on over sheets of 32
// lines. Lines before the first chapter go to sheet 1, so that every line
// prints. Returns the last sheet.
int MarkSheets(std::vector<BillLine>& lines) {
  const int last = static_cast<int>(lines.size()) - 1;
  int s = 0, n = 1;
  for (int r = 1; r <= last; ++r) {
    BillLine& l = lines[r];
    if (IsChapter(l)) {
      ++s;
      l[kPageNo] = std::to_string(1000 * s);
      n = 1;
    } else if (Num(l[kPageNo]) == 0) {
      if (s == 0) s = 1;
      l[kPageNo] = std::to_string(s);
      if (++n > kLinesPerSheet && r != last) {
        if (!IsChapter(lines[r + 1])) ++s;
        n = 1;
      }
    }
  }
  return s;
}

bool WindowedVariant(const std::string& variant) {
  return variant == "2   变体工程量清单" || variant == "5   变体工程量清单(一页)" ||
         variant == "6   变体工程量清单(1页)";
}

void WriteFrame(ui::Grid& g, int rows) {
  g.SetCols(kBillColumns);
  g.SetRows(rows);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetWordWrap(true);
  g.SetRowHeight(0, 400);
  g.SetRowHeightMin(300);
  static const char* const kHeads[] = {"项目号", "项 目 名 称", "单位", "数量", "单价",
                                       "合价",   "备注",        "页号", "判断"};
  static const int kWidths[] = {900, 3200, 700, 1200, 800, 1300, 800, 0, 0};
  for (int c = 0; c < kBillColumns; ++c) {
    g.SetColWidth(c, kWidths[c]);
    g.SetColAlignment(c, ui::kAlignCenterCenter);
    g.SetTextMatrix(0, c, kHeads[c]);
  }
}

}  // namespace

std::vector<int> BillSourceRows(const App& app) {
  const ui::Grid& sheet = const_cast<App&>(app).MainSheet();
  std::vector<int> rows;
  const int last = LastWalkedRow(app);
  for (int i = 1; i <= last; ++i)
    if (!IsQuotaRowFrom10000(sheet, i)) rows.push_back(i);
  return rows;
}

BillFigures ComputeBill(const App& app, bool cents) {
  const ui::Grid& sheet = const_cast<App&>(app).MainSheet();
  BillFigures f;
  f.lines.resize(1);
  const int last = LastWalkedRow(app);
  for (int i = 1; i <= last; ++i)
    if (!IsQuotaRowFrom10000(sheet, i)) f.sources.push_back(i);
  int marker = 1000;
  for (int i : f.sources) f.lines.push_back(LineOf(sheet, i, cents, marker));
  std::vector<double> own(f.lines.size());
  for (size_t r = 1; r < f.lines.size(); ++r) own[r] = Num(f.lines[r][kAmount]);
  int at = 0;
  f.total = CloseBill(f.lines, own, cents, std::nullopt, at);
  return f;
}

bool IsChapterLine(const BillLine& l) {
  return IsChapter(l);
}

bool CountsInChapter(const BillLine& l) {
  return (IsPriced(l) && !IsChapter(l)) || IsInsurance(l);
}

bool BuildBill(frmdywj& w) {
  App& app = w.app();
  return ui::Trap(app.host, kFailed, "出错提示", ui::MsgIcon::Information, [&] {
    BillFigures bill = ComputeBill(app, w.Check12.Value() == 1);
    std::vector<BillLine>& lines = bill.lines;
    const double total = bill.total;
    int count = MarkSheets(lines);
    for (size_t r = 1; r < lines.size(); ++r)
      for (int c : {kQuantity, kUnitPrice, kAmount})
        lines[r][c] = LeadingZero(EmptyIfTextZero(lines[r][c]));
    const std::string variant = vb::Trim(w.Combo1.Text());
    if (WindowedVariant(variant)) {
      if (lines.size() == 1) lines.emplace_back();
      count = SheetCount(static_cast<int>(lines.size()), 2, 31);
    }

    // Everything is computed: only now is the table touched.
    w.Combo6.SetText("9");
    WriteTitle(w, "工  程  量  清  单", "工  程  量  清  单");
    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    WriteFrame(g, static_cast<int>(lines.size()));
    for (size_t r = 1; r < lines.size(); ++r) {
      const int row = static_cast<int>(r);
      g.SetRowTexts(row, std::vector<std::string>(lines[r].begin(), lines[r].end()));
      if (IsChapter(lines[r])) g.SetCellBackColor(row, 1, row, kBillColumns - 1, kChapterColour);
    }
    w.Label16.SetCaption(calc::NumberText(Round2(total)));
    WriteSheetCount(w, count);
  });
}

bool RecomputeBill(frmdywj& w) {
  App& app = w.app();
  int at = 0;
  try {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    const bool cents = w.Check12.Value() == 1;
    std::vector<BillLine> lines(static_cast<size_t>(g.Rows()));
    for (at = 0; at < g.Rows(); ++at)
      for (int c = 0; c < kBillColumns; ++c) lines[at][c] = g.TextMatrix(at, c);
    const ui::Grid& sheet = app.MainSheet();
    const std::vector<int> sources = BillSourceRows(app);
    const int last = g.Rows() - 1;
    std::vector<double> own(lines.size());
    for (at = 1; at <= last; ++at) {
      BillLine& l = lines[at];
      const double q = Num(l[kQuantity]), u = Num(l[kUnitPrice]);
      if (q != 0 && u != 0) l[kAmount] = calc::NumberText(Rounded(q * u, cents));
      if (!IsChapter(l)) continue;
      // A chapter row priced by its own quotas keeps that amount in its total.
      if (IsPriced(l)) {
        own[at] = q != 0 && u != 0 ? Num(l[kAmount])
                  : static_cast<size_t>(at) <= sources.size()
                      ? Num(SheetAmount(sheet, sources[at - 1], cents))
                      : Num(l[kAmount]);
      }
      if (at < last && !IsChapter(lines[at + 1])) l[kAmount] = "";
    }
    const double total = CloseBill(lines, own, cents, LiabilityAmount(sheet), at);
    for (at = 1; at <= last; ++at)
      for (int c : {kQuantity, kUnitPrice, kAmount})
        if (Num(lines[at][c]) == 0) lines[at][c] = "";

    ui::Grid& out = w.VSFlexGrid1.grid;
    for (int r = 1; r <= last; ++r)
      for (int c : {kQuantity, kUnitPrice, kAmount})
        if (out.TextView(r, c) != lines[r][c]) out.SetTextMatrix(r, c, lines[r][c]);
    w.Label16.SetCaption(vb::Trim(vb::Str(vb::Int(total * 100 + 0.50001) / 100)));
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    w.app().host.MsgBox(kRecomputeFailed + vb::Str(at), ui::MsgButtons::OK,
                        ui::MsgIcon::Information, "问题提示");
    return false;
  }
}

}  // namespace report::bill
