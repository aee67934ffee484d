// The material price calculator: self-quarried materials priced from quarry
// quotas.

#include <cmath>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/grid_sort.h"
#include "platform/shown_figure.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "quota/library_cache.h"

namespace {

using namespace prices;

// A stored figure no Double holds is shown as it is stored, for 确定 to name.
std::string NumberText(std::string_view field) {
  return ui::ShownFigure(field, PlainNumber);
}

// The figures a self-quarried price is built from; the others are worked
// out from them or are codes kept as they are.
bool QuarryFigure(int c) {
  return c == sq::Quantity || c == sq::Altitude || c == sq::Other ||
         (c >= sq::FirstPair && (c - sq::FirstPair) % 2 == 0);
}

void AddPair(ui::Grid& g, const std::string& header) {
  const int c = g.Cols();
  g.SetCols(c + 2);
  g.SetTextMatrix(0, c, header);
  g.SetTextMatrix(0, c + 1, header);
  g.SetTextMatrix(1, c, "定额");
  g.SetTextMatrix(1, c + 1, "金额");
  g.SetColWidth(c, 800);
  g.SetColWidth(c + 1, 800);
  g.SetColAlignment(c, 4);
  g.SetColAlignment(c + 1, 4);
  g.SetCellAlignment(0, c, 1, c + 1, 4);
}

}  // namespace

namespace prices {

std::vector<std::string> QuarryQuotaLines(const std::vector<std::string>& nameLines,
                                          const std::string& chapter) {
  std::vector<std::string> quotas;
  bool found = false;
  for (const std::string& line : nameLines) {
    if (!found) {
      found = vb::Trim(line) == chapter;
      continue;
    }
    const double v = vb::Val(line);
    if (v <= 20) break;
    if (std::fmod(v, 10000) != 0) quotas.push_back(line);
  }
  return quotas;
}

std::optional<std::vector<QuarryPart>> QuarryQuotaParts(App& app,
                                                        const std::vector<std::string>& dataLines,
                                                        double quota, double divisor) {
  auto& p = app.pub;
  for (const std::string& line : dataLines) {
    if (vb::Val(line) != quota) continue;
    p.CurrentLine = line;
    modpubvar::SplitLine200(app);
    std::vector<QuarryPart> parts;
    for (int j = 2; j + 1 <= 200; j += 2) {
      const double value = vb::Val(p.LineFields[j]);
      if (value == -1) break;
      const int code = vb::CInt16(value);
      if (code < 0 || code > 10010) throw vb::RuntimeError("code out of range");
      if (p.ResourceName[code].empty()) break;
      parts.push_back({code, vb::Val(p.LineFields[j + 1]) / divisor});
    }
    return parts;
  }
  return std::nullopt;
}

}  // namespace prices

std::string frmcldjjs::PairHeader(int code) const {
  return vb::Trim(vb::CStr(code) + "," + vb::Replace(app_.pub.ResourceName[code], " ", ""));
}

int frmcldjjs::PairColumn(const std::string& header, bool append) {
  auto& g = QuarryGrid();
  for (int c = sq::FirstPair; c + 1 < g.Cols(); c += 2)
    if (g.TextView(0, c) == header) return c;
  if (!append) return -1;
  AddPair(g, header);
  return g.Cols() - 2;
}

void frmcldjjs::LoadQuarryRows() {
  auto& p = app_.pub;
  auto& g = QuarryGrid();
  for (int k = 1; k <= 1000 && !p.SelfQuarriedLines[k].empty(); ++k) {
    p.CurrentLine = p.SelfQuarriedLines[k];
    modpubvar::SplitLine200(app_);
    const int row = k + 1;
    if (row >= g.Rows()) g.SetRows(row + 1);
    for (int c = 0; c <= 9; ++c) {
      const bool text = c == sq::Name || c == sq::Unit;
      g.SetTextMatrix(row, c, text ? p.LineFields[c + 1] : NumberText(p.LineFields[c + 1]));
    }
    for (int j = 11; j <= 199; j += 2) {
      const double value = vb::Val(p.LineFields[j]);
      if (value == 0 || value == -1) break;
      const int code = vb::CInt16(value);
      if (code < 0 || code > 10010) throw vb::RuntimeError("code out of range");
      if (p.ResourceName[code].empty()) break;
      const int c = PairColumn(PairHeader(code), true);
      g.SetTextMatrix(row, c, NumberText(p.LineFields[j + 1]));
      if (const auto q = vb::CheckedVal(p.LineFields[j + 1])) {
        const double amount = vb::Int(*q * p.ResourceBudgetPrice[code] * 100 + 0.5) / 100;
        if (std::isfinite(amount)) g.SetTextMatrix(row, c + 1, PlainNumber(amount));
      }
    }
    g.SetRows(g.Rows() + 1);
  }
  for (int c = sq::FirstPair; c < g.Cols(); ++c) g.SetColAlignment(c, 4);
  Zczljsz();
  for (int r = 2; r < g.Rows() - 1; ++r)
    for (int c = 1; c < g.Cols(); ++c)
      if (g.TextView(r, c) == "0") g.SetTextMatrix(r, c, "");
}

void frmcldjjs::Zczljsz() {
  const auto& p = app_.pub;
  auto& g = QuarryGrid();
  const double rate = vb::Val(Text1.Text());
  for (int r = 2; r < g.Rows() - 1; ++r) {
    if (!QuarryRowHeld(r)) continue;
    double labour = 0, total = 0;
    for (int c = sq::FirstPair; c + 1 < g.Cols(); c += 2) {
      const int code = vb::CInt16(vb::Val(g.TextView(0, c)));
      if (code < 0 || code > 10010) throw vb::RuntimeError("code out of range");
      const double amount = vb::Val(g.TextView(r, c)) * p.ResourceBudgetPrice[code];
      g.SetTextMatrix(r, c + 1, amount == 0 ? std::string() : PlainNumber(amount));
      const double written = vb::Val(g.TextView(r, c + 1));
      total += written;
      if (code >= 1 && code <= 8) labour += written;
    }
    double n = vb::Val(g.TextView(r, sq::Quantity));
    if (n >= 10) {
      g.SetTextMatrix(r, sq::Quantity, "1");
      n = 1;
    }
    const QuarryPrice q =
        ComputeQuarryPrice(labour, total, rate, vb::Val(g.TextView(r, sq::Altitude)),
                           vb::Val(g.TextView(r, sq::Other)), n);
    g.SetTextMatrix(r, sq::SiteExpenses, PlainNumber(q.siteExpenses));
    g.SetTextMatrix(r, sq::QuarryPrice, PlainNumber(q.price));
  }
}

bool frmcldjjs::QuarryRowHeld(int row) {
  auto& g = QuarryGrid();
  for (int c = 0; c < g.Cols(); ++c)
    if (QuarryFigure(c) && !ui::NumberHeld(g.TextView(row, c))) return false;
  return true;
}

bool frmcldjjs::RefuseUnheldQuarryFigure() {
  auto& g = QuarryGrid();
  const bool refused = ui::RefuseUnheldCells(app_.host, g, 2, g.Rows() - 2, [&g](int, int c) {
    if (!QuarryFigure(c)) return std::string();
    // A pair's header names the resource, the row below it the figure.
    return c >= sq::FirstPair ? HeaderField(g, 0, c) + HeaderField(g, 1, c) : HeaderField(g, 1, c);
  });
  if (refused) SSTab1.SetTab(1);
  return refused;
}

void frmcldjjs::Bglpx() {
  auto& g = QuarryGrid();
  const int pairs = (g.Cols() - sq::FirstPair) / 2;
  if (pairs < 2) return;
  auto codeOf = [&](int k) { return vb::Val(g.TextView(0, sq::FirstPair + 2 * k)); };
  for (int last = pairs - 1; last > 0; --last) {
    int best = 0;
    for (int k = 1; k <= last; ++k)
      if (codeOf(k) > codeOf(best)) best = k;
    if (best == last) continue;
    for (int r = 0; r < g.Rows() - 1; ++r) {
      for (int d = 0; d < 2; ++d) {
        const int a = sq::FirstPair + 2 * best + d, b = sq::FirstPair + 2 * last + d;
        std::string ta = g.TextMatrix(r, a);
        g.SetTextMatrix(r, a, g.TextMatrix(r, b));
        g.SetTextMatrix(r, b, std::move(ta));
      }
    }
  }
}

std::string frmcldjjs::QuarryLine(int row) const {
  auto& g = const_cast<frmcldjjs*>(this)->QuarryGrid();
  std::string line;
  for (int c = 0; c <= 9; ++c) line += (c ? "," : "") + WithoutSeparators(g.TextView(row, c));
  if (vb::Val(g.TextView(row, sq::Quota)) < 10000) return line;
  for (int c = sq::FirstPair; c + 1 < g.Cols(); c += 2)
    line += "," + vb::Str(vb::Val(g.TextView(0, c))) + "," + vb::Str(vb::Val(g.TextView(row, c)));
  return line;
}

void frmcldjjs::AddQuarryMaterial(int code) {
  const auto& p = app_.pub;
  auto& g = QuarryGrid();
  if (g.Rows() >= sq::MaxRows) {
    app_.host.MsgBox("需计算的自采材料数量超过软件的设定，请删除部分后再试试。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    return;
  }
  if (code < 0 || code > 1010) throw vb::RuntimeError("code out of range");
  int row = 2;
  while (row < g.Rows() && !g.TextView(row, sq::Code).empty()) ++row;
  if (row >= g.Rows()) g.SetRows(row + 1);
  g.SetTextMatrix(row, sq::Name, WithoutSeparators(p.ResourceName[code]));
  g.SetTextMatrix(row, sq::Code, vb::CStr(p.ResourceExists[code]));
  g.SetTextMatrix(row, sq::Unit, WithoutSeparators(p.ResourceUnit[code]));
  ui::SortGenericAscending(g, sq::Code, g.Cols() - 1);
  for (int r = 2; r < g.Rows(); ++r)
    if (!g.TextView(r, sq::Code).empty()) g.SetTextMatrix(r, sq::SerialNo, std::to_string(r - 1));
  g.SetRows(g.Rows() + 1);
}

void frmcldjjs::VSFlexGrid2_AfterEdit(int row, int col) {
  ui::Quietly([&] {
    auto& g = QuarryGrid();
    g.SetEditable(col == sq::Quantity || col >= sq::Altitude);
    g.SetTextMatrix(row, col, WithoutSeparators(g.TextView(row, col)));
    Zczljsz();
  });
}

void frmcldjjs::TreeView1_NodeClick(ui::Node& node) {
  if (vb::Val(node.Text()) > 20) return;
  List1.Clear();
  ui::Trap(app_.host, "在打开定额名称文件时出错。", "问题提示", ui::MsgIcon::Information, [&] {
    std::vector<std::string> lines;
    const auto read = textfile::ReadFile(app_.Libraries().PathOf(QuotaNamePath()), lines);
    if (!read) throw vb::RuntimeError(read.message);
    for (const std::string& line : QuarryQuotaLines(lines, vb::Trim(node.Text())))
      List1.AddItem(line);
  });
}

void frmcldjjs::List1_DblClick() {
  auto& p = app_.pub;
  auto& g = QuarryGrid();
  std::vector<int> codes;
  bool found = false;
  bool failed = false;
  ui::Quietly([&] {
    if (List1.ListIndex() < 0) return;
    int row = g.Row();
    if (row < 2 || row >= g.Rows()) return;
    if (vb::Val(g.TextView(row, sq::Quota)) > 10000) {
      for (int r = 2; r < g.Rows(); ++r) {
        if (vb::Val(g.TextView(r, sq::Quota)) == 0 && vb::Val(g.TextView(r, sq::Code)) > 0) {
          row = r;
          break;
        }
      }
    }
    if (vb::Val(g.TextView(row, sq::Code)) <= 0) return;
    const std::string item = List1.List(List1.ListIndex());
    const double quota = vb::Val(item);
    g.SetTextMatrix(row, sq::Quota, vb::CStr(quota));
    p.CurrentLine = item;
    modpubvar::SplitQuotaLine(app_);
    double divisor = vb::Val(p.LineFields[3]);
    if (divisor == 0) divisor = 1;
    g.SetTextMatrix(row, sq::Quantity, "1");
    failed = true;
    std::vector<std::string> lines;
    const auto read = textfile::ReadFile(app_.Libraries().PathOf(QuotaDataPath()), lines);
    if (!read) throw vb::RuntimeError(read.message);
    // The quota's line is read whole before the row shows any of it.
    if (const auto parts = QuarryQuotaParts(app_, lines, quota, divisor)) {
      found = true;
      for (int c = sq::FirstPair; c < g.Cols(); ++c) g.SetTextMatrix(row, c, "");
      for (const QuarryPart& part : *parts) {
        codes.push_back(part.code);
        const int c = PairColumn(PairHeader(part.code), true);
        const double q = part.quantity;
        g.SetTextMatrix(row, c, PlainNumber(q));
        g.SetTextMatrix(
            row, c + 1,
            PlainNumber(vb::Int(q * p.ResourceBudgetPrice[part.code] * 100 + 0.5) / 100));
      }
    }
    for (int c = sq::FirstPair; c < g.Cols(); ++c) g.SetColAlignment(c, 4);
    Zczljsz();
    Bglpx();
    failed = false;
  });
  if (failed || !found) return;
  for (int code : codes) {
    if (p.ResourceBudgetPrice[code] != 0) continue;
    app_.host.MsgBox(
        "需要新的人工、材料或机械单价。\n请点击预算单价中“用到项”按钮；\n填入新增的单价后，再进行自"
        "采材料的计算。",
        ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    Command2_Click();
    return;
  }
}
