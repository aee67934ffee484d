// The material price calculator: the freight and original-price tabs, their
// stored rows and their scheme files.

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "quota/library_cache.h"

namespace {

using namespace prices;

// Every field of a stored entry, at "," or "，": an entry holds as many rows
// as were stored.
std::vector<std::string> AllFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ',') {
      fields.emplace_back();
      ++i;
    } else if (line.compare(i, 3, "，") == 0) {
      fields.emplace_back();
      i += 3;
    } else {
      fields.back() += line[i++];
    }
  }
  return fields;
}

std::string NonZero(double v) {
  return v == 0 ? std::string() : PlainNumber(v);
}

}  // namespace

namespace prices {

std::vector<std::string> SchemeEntries(const std::vector<std::string>& lines) {
  std::vector<std::string> entries;
  for (const std::string& line : lines)
    if (!vb::Trim(line).empty()) entries.push_back(vb::Trim(line));
  return entries;
}

std::optional<std::array<std::string, 8>> FreightSchemeCells(App& app, const std::string& line) {
  auto& p = app.pub;
  if (vb::Val(line) <= 0) return std::nullopt;
  p.CurrentLine = line;
  modpubvar::SplitLine20(app);
  std::array<std::string, 8> cells;
  for (int c = 1; c <= 3; ++c) cells[c - 1] = WithoutSeparators(p.LineFields[c + 2]);
  for (int c = 4; c <= 8; ++c) cells[c - 1] = NonZero(vb::FileVal(p.LineFields[c + 2]));
  return cells;
}

std::optional<std::array<std::string, 2>> OriginalPriceSchemeCells(App& app,
                                                                   const std::string& line) {
  auto& p = app.pub;
  if (vb::Val(line) <= 0) return std::nullopt;
  p.CurrentLine = line;
  modpubvar::SplitCatalogueLine(app);
  return std::array<std::string, 2>{WithoutSeparators(p.LineFields[3]),
                                    NonZero(vb::FileVal(p.LineFields[4]))};
}

std::string FreightSchemeLine(double code, const std::string& name,
                              const std::array<std::string, 8>& cells) {
  std::string line = vb::CStr(code) + "," + WithoutSeparators(name);
  for (const std::string& cell : cells) line += "," + WithoutSeparators(cell);
  return line;
}

std::string OriginalPriceSchemeLine(double code, const std::string& name,
                                    const std::array<std::string, 2>& cells) {
  return vb::CStr(code) + "," + WithoutSeparators(name) + "," + WithoutSeparators(cells[0]) + "," +
         WithoutSeparators(cells[1]);
}

}  // namespace prices

namespace {

bool RowEmpty(const ui::Grid& g, int row) {
  for (int c = 1; c < g.Cols(); ++c)
    if (!g.TextView(row, c).empty()) return false;
  return true;
}

// The entry of the grid's material: its code, then the given columns of
// every row that is not empty, each after a ",".
std::string Entry(const ui::Grid& g, int& code) {
  const double value = vb::Val(g.TextView(1, 0));
  if (value > 1010) throw vb::RuntimeError("code out of range");
  code = vb::CInt16(value);
  std::string rows;
  for (int r = 1; r < g.Rows(); ++r) {
    if (RowEmpty(g, r)) continue;
    for (int c = 1; c < g.Cols(); ++c) rows += "," + WithoutSeparators(g.TextView(r, c));
  }
  return rows.empty() ? std::string() : std::to_string(code) + rows;
}

void LoadRows(ui::Grid& g, const std::string& entry, const std::string& codeText) {
  g.SetRows(1);
  g.SetRows(2);
  if (entry.empty()) {
    g.SetTextMatrix(1, 0, codeText);
    return;
  }
  const std::vector<std::string> f = AllFields(entry);
  const int perRow = g.Cols() - 1;
  const int rows = static_cast<int>((f.size() - 1 + perRow - 1) / perRow);
  g.SetRows(std::max(2, 1 + rows));
  g.SetTextMatrix(1, 0, vb::CStr(vb::Val(f[0])));
  for (std::size_t i = 1; i < f.size(); ++i) {
    const int k = static_cast<int>(i - 1);
    g.SetTextMatrix(1 + k / perRow, 1 + k % perRow, f[i]);
  }
}

std::string Utf8(const std::filesystem::path& path) {
  const auto s = path.u8string();
  return std::string(s.begin(), s.end());
}

}  // namespace

void frmcldjjs::HandOverMaterial(int row) {
  auto& g = DeliveredGrid();
  const std::string codeText = g.TextMatrix(row, dlv::Code);
  const int code = vb::CInt16(vb::Val(codeText));
  if (vb::Val(FreightGrid().TextView(1, 0)) > 0) Ysubc();
  if (code < 0 || code > 1010) throw vb::RuntimeError("code out of range");
  LoadFreight(code, codeText);
  if (vb::Val(SupplyGrid().TextView(1, 0)) > 0) Yjabc();
  LoadSupply(code, codeText);
}

void frmcldjjs::LoadFreight(int code, const std::string& codeText) {
  LoadRows(FreightGrid(), app_.pub.FreightLines[code], codeText);
}

void frmcldjjs::LoadSupply(int code, const std::string& codeText) {
  LoadRows(SupplyGrid(), app_.pub.OriginalPriceLines[code], codeText);
}

std::string frmcldjjs::FreightEntry(int& code) const {
  return Entry(const_cast<frmcldjjs*>(this)->FreightGrid(), code);
}

std::string frmcldjjs::SupplyEntry(int& code) const {
  return Entry(const_cast<frmcldjjs*>(this)->SupplyGrid(), code);
}

void frmcldjjs::Ysubc() {
  if (vb::Val(FreightGrid().TextView(1, 0)) == 0) {
    app_.host.MsgBox("请选择材料代号后再保存。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                     "问题提示");
    return;
  }
  ui::Trap(app_.host, "在保存运输费用文件时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             int code = 0;
             std::string entry = FreightEntry(code);
             if (app_.pub.FreightLines[code] != entry) MarkModified();
             app_.pub.FreightLines[code] = std::move(entry);
           });
}

void frmcldjjs::Yjabc() {
  if (vb::Val(SupplyGrid().TextView(1, 0)) == 0) {
    app_.host.MsgBox("请选择材料代号后再保存。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                     "问题提示");
    return;
  }
  ui::Trap(app_.host, "在保存原价计算文件时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             int code = 0;
             std::string entry = SupplyEntry(code);
             if (app_.pub.OriginalPriceLines[code] != entry) MarkModified();
             app_.pub.OriginalPriceLines[code] = std::move(entry);
           });
}

void frmcldjjs::AddRowAfterLast(ui::Grid& g, int row, std::initializer_list<int> cols) {
  if (row != g.Rows() - 1) return;
  for (int c : cols) {
    if (g.TextView(row, c).empty()) continue;
    g.SetRows(g.Rows() + 1);
    return;
  }
}

void frmcldjjs::VSFlexGrid3_AfterEdit(int row, int col) {
  ui::Quietly([&] {
    auto& g = FreightGrid();
    AddRowAfterLast(g, row, {1, 2, 3, 9});
    g.SetTextMatrix(row, col, WithoutSeparators(g.TextView(row, col)));
  });
}

void frmcldjjs::VSFlexGrid4_AfterEdit(int row, int col) {
  ui::Quietly([&] {
    auto& g = SupplyGrid();
    AddRowAfterLast(g, row, {1, 2, 3});
    g.SetTextMatrix(row, col, WithoutSeparators(g.TextView(row, col)));
  });
}

namespace {

// Removes the current row; the material code stays in row 1 as the other
// grid has it.
void DeleteRow(App& app, ui::Grid& g, const ui::Grid& other, const char* question) {
  ui::Quietly([&] {
    if (app.host.MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Information, "问题提示") !=
        ui::MsgAnswer::Yes)
      return;
    if (g.Row() >= 1 && g.Row() < g.Rows()) g.RemoveItem(g.Row());
    if (g.Rows() <= 1) g.SetRows(2);
    g.SetTextMatrix(1, 0, other.TextMatrix(1, 0));
  });
}

}  // namespace

void frmcldjjs::Command3_Click() {
  DeleteRow(app_, FreightGrid(), SupplyGrid(), "要删除本运输费用行的数据，确定吗？");
}

void frmcldjjs::Command7_Click() {
  DeleteRow(app_, SupplyGrid(), FreightGrid(), "要删除本材料原价行的数据，确定吗？");
}

void frmcldjjs::Command6_Click() {
  auto& g = FreightGrid();
  const double code = vb::Val(g.TextView(1, 0));
  if (code == 0) {
    app_.host.MsgBox("请在下拉列表框中选择材料后再试试。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    return;
  }
  ui::Trap(app_.host, "在将本材料的运输费用写入到材料单价表中出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             if (app_.host.MsgBox("要采用代号为" + vb::CStr(code) + "的运输费用，确定吗？",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                                  "问题提示") != ui::MsgAnswer::Yes)
               return;
             // The rows may come from the project's file: a number no Double
             // holds fails the adoption before anything is written.
             std::vector<FreightRow> rows;
             double sum = 0;
             for (int r = 1; r < g.Rows(); ++r) {
               auto v = [&](int c) { return vb::FileVal(g.TextView(r, c)); };
               rows.push_back({v(3), v(4), v(5), v(6), v(7), v(8), v(9)});
               sum += rows.back().weight;
             }
             if (!WeightsSumToOne(sum)) {
               app_.host.MsgBox("本运输费用的加权值合计值不等于1。\n请重新输入。",
                                ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
               return;
             }
             const WeightedFreight w = ComputeWeightedFreight(rows);
             // All five texts first: a sum that overflows writes none of them.
             const std::pair<int, std::string> adopted[] = {
                 {dlv::Rate, PlainNumber(RoundTo3(w.rate))},
                 {dlv::Distance, PlainNumber(RoundTo3(w.distance))},
                 {dlv::HandlingPrice, PlainNumber(RoundTo3(w.handlingPrice))},
                 {dlv::Handlings, PlainNumber(RoundTo3(w.handlings))},
                 {dlv::OtherCosts, PlainNumber(RoundTo3(w.other))}};
             const int row = DeliveredRowOf(code);
             if (row > 0) {
               auto& d = DeliveredGrid();
               for (const auto& [col, text] : adopted) d.SetTextMatrix(row, col, text);
             }
             Bg1yd();
           });
}

void frmcldjjs::Command9_Click() {
  auto& g = SupplyGrid();
  const double code = vb::Val(g.TextView(1, 0));
  if (code == 0) {
    app_.host.MsgBox("请在下拉列表框中选择材料后再试试。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    return;
  }
  ui::Trap(app_.host, "在将本材料的材料原价写入到材料单价表中出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             if (app_.host.MsgBox("要采用代号为" + vb::CStr(code) + "的材料原价，确定吗？",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                                  "问题提示") != ui::MsgAnswer::Yes)
               return;
             double sum = 0, price = 0;
             for (int r = 1; r < g.Rows(); ++r) sum += vb::FileVal(g.TextView(r, 3));
             if (!WeightsSumToOne(sum)) {
               app_.host.MsgBox("本材料原价的加权值合计值不等于1。\n请重新输入。",
                                ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
               return;
             }
             for (int r = 1; r < g.Rows(); ++r)
               price += vb::FileVal(g.TextView(r, 2)) * vb::FileVal(g.TextView(r, 3));
             const int row = DeliveredRowOf(code);
             if (row > 0)
               DeliveredGrid().SetTextMatrix(row, dlv::OriginalPrice, PlainNumber(RoundTo3(price)));
             Bg1yd();
           });
}

void frmcldjjs::AppendScheme(std::string_view relative, const std::string& line) {
  const auto path = app_.Libraries().PathOf(relative);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) throw vb::RuntimeError("cannot open " + Utf8(path));
  out << textfile::EncodeLines({line});
  out.flush();
  if (!out) throw vb::RuntimeError("cannot write " + Utf8(path));
}

// Fills the list from the scheme file; false when there is no file.
bool frmcldjjs::ListSchemes(std::string_view relative, ui::ListBox& list) {
  list.Clear();
  const auto path = app_.Libraries().PathOf(relative);
  if (!std::filesystem::exists(path)) return false;
  std::vector<std::string> lines;
  const auto read = textfile::ReadFile(path, lines);
  if (!read) throw vb::RuntimeError(read.message);
  for (const std::string& entry : SchemeEntries(lines)) list.AddItem(entry);
  return true;
}

void frmcldjjs::Command8_Click() {
  auto& g = FreightGrid();
  const int row = g.Row();
  const double code = vb::Val(g.TextView(1, 0));
  if (row < 1 || row >= g.Rows() || vb::Trim(g.TextView(row, 1)).empty() || code == 0) {
    app_.host.MsgBox("没有材料代号或起讫地点，不能保存运输费用方案。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return;
  }
  ui::Trap(app_.host, "在保存运输费用方案时出错，请再试试。", [&] {
    if (code < 0 || code > 10010) throw vb::RuntimeError("code out of range");
    std::array<std::string, 8> cells;
    for (int c = 1; c <= 8; ++c) cells[c - 1] = g.TextView(row, c);
    const std::string line =
        FreightSchemeLine(code, app_.pub.ResourceName[vb::CInt16(code)], cells);
    List2.AddItem(line);
    AppendScheme(kFreightSchemeFile, line);
  });
}

void frmcldjjs::Command11_Click() {
  auto& g = SupplyGrid();
  const int row = g.Row();
  const double code = vb::Val(g.TextView(1, 0));
  if (row < 1 || row >= g.Rows() || vb::Trim(g.TextView(row, 1)).empty() || code == 0) {
    app_.host.MsgBox("没有材料代号或起讫地点，不能保存原价计算方案。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return;
  }
  ui::Trap(app_.host, "在保存原价计算方案时出错，请再试试。", [&] {
    if (code < 0 || code > 10010) throw vb::RuntimeError("code out of range");
    const std::array<std::string, 2> cells = {g.TextMatrix(row, 1), g.TextMatrix(row, 2)};
    const std::string line =
        OriginalPriceSchemeLine(code, app_.pub.ResourceName[vb::CInt16(code)], cells);
    List3.AddItem(line);
    AppendScheme(kOriginalPriceSchemeFile, line);
  });
}

void frmcldjjs::Command5_Click() {
  ui::Trap(app_.host, "在查找运输费用方案时出错，请再试试。", [&] {
    if (!ListSchemes(kFreightSchemeFile, List2))
      app_.host.MsgBox("没有查找到运输费用方案，请再试试。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "信息提示");
  });
}

void frmcldjjs::Command10_Click() {
  ui::Trap(app_.host, "在查找原价计算方案时出错，请再试试。", [&] {
    if (!ListSchemes(kOriginalPriceSchemeFile, List3))
      app_.host.MsgBox("没有查找到原价计算方案，请再试试。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "信息提示");
  });
}

void frmcldjjs::List2_DblClick() {
  ui::Trap(app_.host, "在选定运输费用方案时出错，请再试试。", [&] {
    if (List2.ListIndex() < 0) return;
    const auto cells = FreightSchemeCells(app_, List2.List(List2.ListIndex()));
    if (!cells) return;
    auto& g = FreightGrid();
    if (!vb::Trim(g.TextView(g.Rows() - 1, 1)).empty()) g.SetRows(g.Rows() + 1);
    const int last = g.Rows() - 1;
    for (int c = 1; c <= 8; ++c) g.SetTextMatrix(last, c, (*cells)[c - 1]);
  });
}

void frmcldjjs::List3_DblClick() {
  ui::Trap(app_.host, "在选定原价计算方案时出错，请再试试。", [&] {
    if (List3.ListIndex() < 0) return;
    const auto cells = OriginalPriceSchemeCells(app_, List3.List(List3.ListIndex()));
    if (!cells) return;
    auto& g = SupplyGrid();
    if (!vb::Trim(g.TextView(g.Rows() - 1, 1)).empty()) g.SetRows(g.Rows() + 1);
    const int last = g.Rows() - 1;
    g.SetTextMatrix(last, 1, (*cells)[0]);
    g.SetTextMatrix(last, 2, (*cells)[1]);
  });
}
