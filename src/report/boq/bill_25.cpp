#include "report/boq/bill_25.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/sheet_outline.h"
#include "report/boq/bill_layout_frame.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/summary_figures.h"

namespace report::bill {

namespace {

using Row9 = std::array<std::string, 9>;

struct Table01 {
  std::string title;
  std::string fontSize;
  Row9 heads;
  std::array<int, 9> widths;
  int leftColumn;
};

std::string Cell(const ui::Grid& s, int r, int c) {
  return std::string(s.TextView(r, c));
}
double Num(const ui::Grid& s, int r, int c) {
  return vb::Val(s.TextView(r, c));
}
bool IsQuota(const ui::Grid& s, int r) {
  return IsQuotaRowFrom10000(s, r);
}

// How many rows at the end of the sheet a variant leaves out, plus one.
int TrailingRows(const App& app, int otherwise) {
  if (app.pub.ProjectKind != 3) return otherwise;
  return app.pub.ProjectSubKind == 88 ? 2 : 9;
}

std::string Plain(double v) {
  return calc::NumberText(v);
}

// Sets up the report table for `rows` lines and takes them one by one as the
// sheet is walked: a long sheet's lines are never all held as texts at once.
class Table01Writer {
 public:
  Table01Writer(frmdywj& w, const Table01& t, int rows) : w_(w), g_(w.VSFlexGrid1.grid) {
    w.Combo6.SetText(t.fontSize);
    WriteTitle(w, t.title, t.title);
    ResetReportTable(w);
    g_.SetCols(9);
    g_.SetRows(std::max(2, rows + 1));
    g_.SetFixedRows(1);
    g_.SetFixedCols(1);
    g_.SetFontSize(9);
    g_.SetRowHeight(0, 400);
    for (int r = 1; r < g_.Rows(); ++r) g_.SetRowHeight(r, 300);
    for (int c = 0; c < 9; ++c) {
      g_.SetColWidth(c, t.widths[c]);
      g_.SetColAlignment(c, c == t.leftColumn ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
      g_.SetTextMatrix(0, c, t.heads[c]);
    }
    g_.SetCellAlignment(0, 0, 0, 8, ui::kAlignCenterCenter);
  }
  void Put(const Row9& x) { g_.SetRowTexts(next_++, x); }
  void Finish() { WriteSheetCount(w_, SheetCount(g_.Rows(), 2, 31)); }

 private:
  frmdywj& w_;
  ui::Grid& g_;
  int next_ = 1;
};

// 数量, 单价 and 金额 (columns 6 to 8) as the table shows them: in the
// number formats `formats` under 格式化数据, otherwise a zero before the point
// and the prices to two places; zero cells empty.
void FigureCells(Row9& x, bool formatted, const std::array<const char*, 3>& formats) {
  for (int c = 6; c <= 8; ++c) {
    std::string& v = x[c];
    if (formatted) {
      v = FormatText(v, formats[c - 6]);
    } else {
      v = LeadingZero(v);
      if (c >= 7) v = FormatText(v, "###0.00");
    }
    v = EmptyIfZero(v);
  }
}

// ---- variant 0: the sheet in table-01 columns ----

void SheetInColumns(frmdywj& w, const App& app, bool formatted) {
  const ui::Grid& s = const_cast<App&>(app).MainSheet();
  const bool bill = app.pub.ProjectKind == 3;
  const Table01 t{"工 程 量 清 单 报 表",
                  "8",
                  {bill ? "章" : "项", bill ? "节" : "目", bill ? "小节" : "节", "定额",
                   "工程或费用名称", "单位", "数量", "综合单价", "金额（元）"},
                  {800, 700, 600, 800, 2400, 900, 1200, 1000, 1500},
                  4};
  const int last = s.Rows() - TrailingRows(app, 1);
  Table01Writer out(w, t, std::max(0, last));
  for (int r = 1; r <= last; ++r) {
    Row9 x{Cell(s, r, MainSheet::PartNo),
           Cell(s, r, MainSheet::ItemNo),
           Cell(s, r, MainSheet::SectionNo),
           IsQuota(s, r) ? Plain(Num(s, r, MainSheet::QuotaNo)) : "",
           vb::Trim(s.TextView(r, MainSheet::Name)),
           Cell(s, r, MainSheet::Unit),
           Cell(s, r, MainSheet::Quantity),
           Cell(s, r, MainSheet::UnitPrice),
           Plain(Num(s, r, MainSheet::Amount))};
    FigureCells(x, formatted, {"###0.00", "###0.00", "#,###,###,##0"});
    out.Put(x);
  }
  out.Finish();
}

// ---- variant 1: each item's unit price made up of its quotas ----

// An amount per unit of quantity q, to the cent as the table shows it.
double PerUnit(double amount, double q) {
  return vb::Int(amount / q * 100 + 0.500001) / 100;
}

// A quota line's quantity per unit of the item, to the places it prints.
double QuantityPerUnit(double quantity, double q) {
  return vb::Int(quantity / q * 1000 + 0.500001) / 1000;
}

// Each item line followed by its quota lines, per unit of the item; what
// the item's figure leaves over its quota lines as printed (the rounding of
// each, and the item priced at its quantity times its unit price) stands in
// a 尾差 line after them.
void UnitPriceAnalysis(frmdywj& w, const App& app, bool formatted, bool quotaNumbers) {
  const ui::Grid& s = const_cast<App&>(app).MainSheet();
  // A bill prices an item at its unit price, and a reader multiplies a line's
  // printed quantity by its price: an item's line is its unit price and each
  // quota line that product, whatever the item's quantity (an item of 0.001
  // would blow each amount's cent up a thousandfold).
  const bool bill = app.pub.ProjectKind == 3;
  const auto itemFigure = [&](int r, double q) {
    const double unit = Num(s, r, MainSheet::UnitPrice);
    return bill && unit != 0 && Num(s, r, MainSheet::Quantity) != 0
               ? Round2(unit)
               : PerUnit(Num(s, r, MainSheet::Amount), q);
  };
  // Quota rows under an item priced as a whole keep the calculation's empty
  // amounts, as do those before the first item.
  const auto quotaFigure = [&](int r, double q, bool priced) {
    if (!bill || !priced) return PerUnit(Num(s, r, MainSheet::Amount), q);
    return Round2(QuantityPerUnit(Num(s, r, MainSheet::Quantity), q) *
                  Num(s, r, MainSheet::UnitPrice));
  };
  const Table01 t{"单 价 分 析 表",
                  "9",
                  {"", "", "", "编号", "项 目 名 称", "单位", "数量", "单价", "合计（元）"},
                  {0, 0, 0, 800, 2400, 900, 1200, 1000, 1500},
                  4};
  const int rows = s.Rows();
  const int last = rows - TrailingRows(app, 3);
  // Which rows give a line, found first so that the table is made its size
  // once: an item heading its quotas, or a quota; and each item's 尾差, by
  // the row of its last quota line.
  enum : char { kNone, kItem, kQuota };
  std::vector<char> line(static_cast<size_t>(std::max(0, last + 1)), kNone);
  std::vector<double> rest(line.size(), 0), itemValue(line.size(), 0);
  int lines = 0;
  {
    // An item whose block holds a deeper item after its own quota rows
    // prints what its own lines make: the deeper item's lines are under the
    // deeper item's line, and counting them again would part the figures.
    const std::vector<calc::OutlineRow> outline =
        calc::ReadOutline(s, app.pub.ProjectKind == 3, last);
    const std::vector<int> ends = calc::OutlineBlockEnds(outline);
    double q = 1, item = 0, quotas = 0;
    int lastQuota = 0, itemEnd = 0, itemRow = 0;
    bool inItem = false;
    const auto close = [&] {
      if (lastQuota > 0 && itemEnd > lastQuota + 1) {
        itemValue[static_cast<size_t>(itemRow)] = Round2(quotas);
        lastQuota = 0;
      }
      if (lastQuota > 0) rest[static_cast<size_t>(lastQuota)] = Round2(item - quotas);
      if (lastQuota > 0 && rest[static_cast<size_t>(lastQuota)] != 0) ++lines;
      lastQuota = 0;
    };
    for (int r = 1; r <= last; ++r) {
      const bool quota = IsQuota(s, r);
      if (!quota && r + 1 < rows - 1 && IsQuota(s, r + 1)) {
        close();
        line[static_cast<size_t>(r)] = kItem;
        q = Num(s, r, MainSheet::Quantity);
        if (q == 0) q = 1;
        item = itemFigure(r, q);
        itemRow = r;
        itemValue[static_cast<size_t>(r)] = item;
        quotas = 0;
        itemEnd = outline[static_cast<size_t>(r)].level() ? ends[static_cast<size_t>(r)] : 0;
        // An item priced as a whole ("DJ") is no sum of its quota rows,
        // which the calculation leaves without amounts.
        inItem = vb::TrimView(s.TextView(r, MainSheet::AdjustState)) != "DJ";
        ++lines;
      }
      if (quota) {
        line[static_cast<size_t>(r)] = kQuota;
        quotas += quotaFigure(r, q, inItem);
        // Quota rows before the first item have none to add up to.
        if (inItem) lastQuota = r;
        ++lines;
      }
    }
    close();
  }
  Table01Writer out(w, t, lines);
  double q = 1;
  int sequence = 1;
  bool itemSeen = false;
  Row9 x;
  for (int r = 1; r <= last; ++r) {
    const char kind = line[static_cast<size_t>(r)];
    if (kind == kNone) continue;
    if (kind == kItem) {
      q = Num(s, r, MainSheet::Quantity);
      if (q == 0) q = 1;
      sequence = 1;
      itemSeen = vb::TrimView(s.TextView(r, MainSheet::AdjustState)) != "DJ";
      x = {"",
           "",
           "",
           vb::Trim(s.TextView(r, MainSheet::PartNo)) + vb::Trim(s.TextView(r, MainSheet::ItemNo)) +
               vb::Trim(s.TextView(r, MainSheet::SectionNo)),
           vb::Trim(s.TextView(r, MainSheet::Name)),
           Cell(s, r, MainSheet::Unit),
           "",
           "",
           Plain(itemValue[static_cast<size_t>(r)])};
    } else {
      std::string mark = std::to_string(sequence) + ")";
      if (quotaNumbers)
        mark = Num(s, r, MainSheet::AdjustState) > 0 ? Plain(Num(s, r, MainSheet::QuotaNo)) + "H"
                                                     : Cell(s, r, MainSheet::QuotaNo);
      x = {"",
           "",
           "",
           mark,
           vb::Trim(s.TextView(r, MainSheet::Name)),
           Cell(s, r, MainSheet::Unit),
           Plain(QuantityPerUnit(Num(s, r, MainSheet::Quantity), q)),
           Cell(s, r, MainSheet::UnitPrice),
           Plain(quotaFigure(r, q, itemSeen))};
      ++sequence;
    }
    FigureCells(x, formatted, {"###0.000", "###0.00", "###0.00"});
    out.Put(x);
    if (kind == kQuota && itemSeen && rest[static_cast<size_t>(r)] != 0) {
      x = {"", "", "", "", "尾差", "元", "", "", Plain(rest[static_cast<size_t>(r)])};
      FigureCells(x, formatted, {"###0.000", "###0.00", "###0.00"});
      out.Put(x);
    }
  }
  out.Finish();
}

// ---- variant 2: the summary of the non-quota rows ----

void TotalEstimate(frmdywj& w, const App& app, bool formatted) {
  const ui::Grid& s = const_cast<App&>(app).MainSheet();
  const std::string stage = vb::Trim(app.pub.InvestmentType);
  std::string title = "总     预     算     表", word = "预  算";
  // A stage the table has no words for takes the budget's.
  if (app.pub.ProjectKind != 3 && stage == "可行性研究估算") {
    title = "总 可 行 性 研 究 估 算 表";
    word = "估  算";
  } else if (app.pub.ProjectKind != 3 && stage == "概算项目") {
    title = "总     概     算     表";
    word = "概  算";
  }
  const Table01 t{title,
                  "8",
                  {"编号", "工程或费用名称", "单位", "数量", word + "\r\n金  额\r\n（元）",
                   "技  术\r\n经  济\r\n指  标", "各项费\r\n用比例\r\n（%）", "备  注", ""},
                  {800, 2400, 900, 900, 900, 1200, 1000, 1500, 0},
                  1};
  const int last = s.Rows() - TrailingRows(app, 1);
  int lines = 0;
  for (int r = 1; r <= last; ++r)
    if (!IsQuota(s, r)) ++lines;
  // A walk that writes nothing leaves its first eight rows empty.
  Table01Writer out(w, t, lines == 0 ? 8 : lines);
  double total = s.Rows() > 1 ? Num(s, s.Rows() - 1, MainSheet::Amount) : 0;
  if (total == 0) total = 1;
  // Whole yuan as 2表 prints them: each heading the sum of its lines.
  const std::vector<double> yuan = SummaryYuan(const_cast<App&>(app));
  for (int r = 1; r <= last; ++r) {
    if (IsQuota(s, r)) continue;
    const double a = Num(s, r, MainSheet::Amount);
    const double whole =
        static_cast<size_t>(r) < yuan.size() ? yuan[static_cast<size_t>(r)] : RoundYuan(a);
    Row9 x{vb::Trim(s.TextView(r, MainSheet::PartNo)) + vb::Trim(s.TextView(r, MainSheet::ItemNo)) +
               vb::Trim(s.TextView(r, MainSheet::SectionNo)),
           vb::Trim(s.TextView(r, MainSheet::Name)),
           Cell(s, r, MainSheet::Unit),
           Cell(s, r, MainSheet::Quantity),
           Plain(whole),
           Cell(s, r, MainSheet::UnitPrice),
           Plain(vb::Int(a / total * 10000 + 0.50001) / 100),
           "",
           ""};
    for (int c = 3; c <= 6; ++c) {
      std::string& v = x[c];
      v = formatted ? EmptyIfZero(FormatText(v, "###0.00")) : LeadingZero(EmptyIfTextZero(v));
    }
    out.Put(x);
  }
  out.Finish();
}

bool Build(frmdywj& w, int variant) {
  App& app = w.app();
  const bool formatted = w.Check19.Value() == 1;
  return TrapBuild(
      w, variant == 2 ? "附表05" : "单价分析表01",
      [&] {
        if (variant == 1)
          UnitPriceAnalysis(w, app, formatted, w.Check5.Value() == 1);
        else if (variant == 2)
          TotalEstimate(w, app, formatted);
        else
          SheetInColumns(w, app, formatted);
      },
      [&] { return vb::Str(app.pub.CostingRow); });
}

void DrawTable01(FrameDraw& f) {
  print::PrintDocument& d = f.doc;
  const ui::Grid& g = f.w.VSFlexGrid1.grid;
  const int variant = vb::ToIntegerOr<int>(vb::Val(f.w.Combo1.Text()), 0);
  f.Start();
  f.Title(f.w.Text7.Text());
  f.LinesAbove();
  f.Table(9, 32);
  if (variant == 0 && f.w.Check5.Value() == 1)
    f.Widths({780, 600, 600, 0, 3700, 900, 1150, 1000, 1250});
  else if (variant == 0)
    f.Widths({780, 600, 600, 800, 2900, 900, 1150, 1000, 1250});
  else if (variant == 1)
    f.Widths({0, 0, 0, 900, 3980, 1000, 1200, 1300, 1500});
  else if (variant == 2)
    f.Widths({780, 3050, 800, 1000, 1000, 1000, 1100, 1150, 0});
  f.Emphasis(print::CellRange::Rect(1, 1, 1, 9));
  for (int j = 0; j < 9 && j < g.Cols(); ++j)
    d.SetCellText(print::CellRange::Cell(1, j + 1), vb::Trim(g.TextView(0, j)));
  d.SetCellAlign(print::CellRange::Rect(1, 1, 1, 9), kCentre);
  const auto [first, last] = f.Window(g.Rows());
  for (int i = first; i <= last; ++i) {
    const int r = i - 31 * (f.sheet - 1) + 1;
    f.CopyRow(i, r, 8);
    const std::string_view text = d.CellText(r, 5);
    if (vb::Len(text) > 16) {
      if (f.w.Check4.Value() == 1)
        d.SetCellText(print::CellRange::Cell(r, 5), vb::Left(text, 16));
      else if (f.w.Option14.Value())
        d.SetCellFontSize(print::CellRange::Cell(r, 5), 8);
    }
  }
  if (variant <= 1)
    f.Aligns(2, 32, {kCentre, kCentre, kCentre, kCentre, kLeft, kCentre, kRight, kRight, kRight});
  else if (variant == 2)
    f.Aligns(2, 32, {kCentre, kLeft, kCentre, kRight, kRight, kRight, kRight, kRight, kRight});
  auto empty = [&](int r, int c) { return vb::TrimView(d.CellText(r, c)).empty(); };
  for (int r = 2; r <= 32; ++r) {
    const bool bold = variant == 0   ? !empty(r, 1) || (empty(r, 2) && empty(r, 3) && empty(r, 4))
                      : variant == 1 ? empty(r, 7) && empty(r, 8) && vb::Val(d.CellText(r, 9)) != 0
                      : variant == 2 ? empty(r, 1)
                                     : false;
    if (bold) d.SetCellFontBold(print::CellRange::Rect(r, variant == 1 ? 4 : 1, r, 9), true);
  }
  f.Heights(1, 1, 700);
  f.Heights(2, 32, 400);
  f.Finish();
}

}  // namespace

void RegisterTable01Reports(ReportProcedures& procs) {
  procs.SetBuilder("xd25bg", [](frmdywj& w) {
    const int v = vb::ToIntegerOr<int>(vb::Val(w.Combo1.Text()), 0);
    return Build(w, v == 1 || v == 2 ? v : 0);
  });
  procs.SetBuilder("xd25bg1", [](frmdywj& w) { return Build(w, 1); });
  procs.SetBuilder("xd25bg2", [](frmdywj& w) { return Build(w, 2); });
  procs.SetLayout("ylbg25", [](frmdyyl& v) {
    return DrawFrame(v, "ylbg25", [](FrameDraw& f) { DrawTable01(f); });
  });
}

}  // namespace report::bill
