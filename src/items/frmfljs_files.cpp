// The fee-rate window's files, schemes, categories and coefficients.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "common/splitters.h"
#include "items/fee_rates.h"
#include "items/frmfljs.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "shell/frmsuom.h"

namespace {

std::string Utf8(const std::filesystem::path& path) {
  const auto s = path.u8string();
  return std::string(s.begin(), s.end());
}

void Fail(const platform::Result& r) {
  if (!r) throw vb::RuntimeError(r.message);
}

}  // namespace

void frmfljs::Command12_Click() {
  if (RefuseBadNames() || RefuseUnheldRates()) return;
  ui::FileDialogOptions o;
  o.filter = "费率文件(*.flv)|*.flv";
  o.initialDir = Utf8(app_.Libraries().Folder() / "项目文件夹");
  const auto chosen = app_.host.SaveFile(o);
  if (!chosen) return;
  ui::Trap(app_.host, "在保存为独立费率文件时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             ui::Grid& g = grid();
             std::vector<std::string> lines;
             for (int r = 1; r < g.Rows(); ++r) lines.push_back(items::CategoryLine(g, r));
             lines.push_back(std::string(items::kFeeFileTrailer) + "," +
                             items::ShortNumber(vb::Val(Text2.Text())) + "," +
                             items::ShortNumber(vb::Val(Text3.Text())) + "," +
                             items::ShortNumber(vb::Val(Text4.Text())));
             Fail(textfile::WriteFile(std::filesystem::u8path(*chosen), lines));
           });
}

void frmfljs::Command5_Click() {
  auto& p = app_.pub;
  ui::FileDialogOptions o;
  const std::string project = p.ProjectFilePath;
  const long slash = std::max(vb::InStrRev(project, "\\"), vb::InStrRev(project, "/"));
  o.initialDir = project.empty() || slash <= 0 ? Utf8(app_.Libraries().Folder() / "项目文件夹")
                                               : vb::Left(project, slash);
  o.filter =
      "费率文件(*.flv;*.qel)|*.flv;*.qel|橡岭费率文件(*.flv)|*.flv|橡岭土地整理(*.qel)|*.qel|all "
      "files(*.*)|*.*";
  const auto chosen = app_.host.OpenFile(o);
  if (!chosen) return;
  std::vector<std::string> lines;
  p.CurrentLine.clear();
  ReadRates read;
  const bool ok = ui::Trap(app_.host, "在打开其他费率方案时出错，请再试试。", p.CurrentLine,
                           ui::MsgIcon::Information, [&] {
                             Fail(textfile::ReadFile(std::filesystem::u8path(*chosen), lines));
                             const long dot = vb::InStrRev(*chosen, ".");
                             const std::string ext =
                                 dot > 0 ? vb::LCase(vb::Mid(*chosen, dot + 1)) : std::string();
                             read = ext == "flv" ? ReadFeeFile(lines) : ReadProjectRates(lines);
                           });
  if (!ok) return;
  if (read.damaged > 0) {
    app_.host.MsgBox("在打开其他费率方案时出错，请再试试。\r\n文件：" + *chosen + "  第" +
                         std::to_string(read.damaged) + "行的数值超出了允许的范围。",
                     ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  ShowRates(read);
  Shade();
}

namespace {

// What a read gives when the 0-based line `i` is damaged.
template <class Read>
Read DamagedAt(std::size_t i) {
  Read read;
  read.damaged = static_cast<long>(i) + 1;
  return read;
}

// The numbers of a line's fields, as the window shows them; false when one
// of them no Double holds.
bool NumberTexts(const decltype(ModPubVar::LineFields)& fields, int first, int last, int offset,
                 std::vector<std::string>& cells) {
  for (int f = first; f <= last; ++f) {
    const std::optional<double> v = vb::CheckedVal(fields[f]);
    if (!v) return false;
    cells[static_cast<size_t>(f + offset)] = items::CellNumber(*v);
  }
  return true;
}

}  // namespace

void frmfljs::ShowRates(const ReadRates& read) {
  if (read.feeLine) {
    readFeeLine_ = true;
    readFileName_ = read.fileName;
    readFileNote_ = read.fileNote;
  }
  if (read.check) Check1.SetValue(*read.check);
  if (read.boxes) {
    ui::TextBox* boxes[] = {&Text2, &Text3, &Text4, &Text7};
    for (size_t i = 0; i < 4; ++i)
      if (i < 3 || !(*read.boxes)[i].empty()) boxes[i]->SetText((*read.boxes)[i]);
  }
  // A file without category lines leaves the categories as they are.
  if (read.rows.empty()) return;
  ui::Grid& g = grid();
  g.SetRows(static_cast<int>(read.rows.size()) + 1);
  for (std::size_t r = 0; r < read.rows.size(); ++r)
    g.SetRowTexts(static_cast<int>(r) + 1, read.rows[r]);
}

// Category lines up to the trailer; the trailer brings the three rates.
frmfljs::ReadRates frmfljs::ReadFeeFile(const std::vector<std::string>& lines) {
  auto& p = app_.pub;
  ReadRates read;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    p.CurrentLine = lines[i];
    modpubvar::SplitLine20(app_);
    if (vb::Trim(p.LineFields[1]) == items::kFeeFileTrailer) {
      std::array<std::string, 4> boxes;
      for (int f = 2; f <= 4; ++f) {
        const std::optional<double> v = vb::CheckedVal(p.LineFields[f]);
        if (!v) return DamagedAt<ReadRates>(i);
        boxes[static_cast<size_t>(f - 2)] = items::ShortNumber(*v);
      }
      read.boxes = boxes;
      break;
    }
    if (static_cast<int>(read.rows.size()) >= items::kMostFeeCategories) continue;
    std::vector<std::string> cells(16);
    cells[0] = items::ShortNumber(static_cast<double>(read.rows.size() + 1));
    cells[1] = vb::Trim(p.LineFields[1]);
    if (!NumberTexts(p.LineFields, 2, 15, 0, cells)) return DamagedAt<ReadRates>(i);
    read.rows.push_back(std::move(cells));
  }
  return read;
}

// The fee section of a project file: "[5000  费率]" up to "[6000 自采材料]".
frmfljs::ReadRates frmfljs::ReadProjectRates(const std::vector<std::string>& lines) {
  auto& p = app_.pub;
  ui::Grid& g = grid();
  ReadRates read;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReadRates damaged = DamagedAt<ReadRates>(i);
    p.CurrentLine = lines[i];
    modpubvar::SplitFileLine35(app_);
    const std::string f1 = vb::Trim(p.LineFields[1]);
    if (f1 == "[5000  费率]") {
      inside = true;
      continue;
    }
    if (f1 == "[6000 自采材料]") break;
    if (!inside || f1.empty() || f1 == "|") continue;
    if (f1 == "费率文件") {
      const std::string name = vb::Trim(p.LineFields[2]), note = vb::Trim(p.LineFields[3]);
      read.feeLine = true;
      read.fileName = name != "|" ? name : p.FeeFileName;
      read.fileNote = note != "|" ? note : p.FeeFileNote;
      const std::optional<double> check = vb::CheckedVal(p.LineFields[5]);
      if (!check) return damaged;
      read.check = vb::CInt16(*check) != 0 ? 1 : 0;
      std::array<std::string, 4> boxes;
      for (int f = 6; f <= 9; ++f) {
        const std::optional<double> v = vb::CheckedVal(p.LineFields[f]);
        if (!v) return damaged;
        boxes[static_cast<size_t>(f - 6)] = items::ShortNumber(*v);
      }
      read.boxes = boxes;
      continue;
    }
    if (static_cast<int>(read.rows.size()) >= items::kMostFeeCategories) continue;
    const std::string field1 = p.LineFields[1];
    const std::string rateLine = vb::Trim(p.LineFields[2]);
    std::vector<std::string> cells(16);
    const std::optional<double> number = vb::CheckedVal(field1);
    if (!number) return damaged;
    cells[0] =
        items::PlainNumber(*number != 0 ? *number : static_cast<double>(read.rows.size() + 1));
    const int row = static_cast<int>(read.rows.size()) + 1;
    if (vb::Len(field1) > 2)
      cells[1] = vb::Trim(vb::Mid(field1, 3));
    else if (row < g.Rows())
      cells[1] = g.TextMatrix(row, 1);
    // "8] 2类" keeps its separator's bracket out of the name.
    if (cells[1].starts_with("]")) cells[1] = vb::Trim(vb::Mid(cells[1], 2));
    p.CurrentLine = rateLine;
    modpubvar::SplitLine20(app_);
    if (!NumberTexts(p.LineFields, 1, 14, 1, cells)) return damaged;
    read.rows.push_back(std::move(cells));
  }
  return read;
}

void frmfljs::Command3_Click() {
  if (Text1.Text().empty()) {
    app_.host.MsgBox("请在费率名称中输入方案名称，然后再保存。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    return;
  }
  const std::string header =
      "{" + items::ShortNumber(8001 + Combo2.ListCount()) + "}" + vb::Trim(Text1.Text());
  for (int i = 0; i < Combo2.ListCount(); ++i) {
    if (vb::Trim(Combo2.List(i)) != header) continue;
    app_.host.MsgBox("该费率名称在费率方案中已经存在，请另换名称。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    ui::Quietly([&] { Text1.SetFocus(); });
    return;
  }
  if (RefuseBadNames()) return;
  const bool saved =
      ui::Trap(app_.host, "在保存为费率模板文件时出错", "问题提示", ui::MsgIcon::Information, [&] {
        const auto path = SchemePath();
        std::vector<std::string> lines;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) Fail(textfile::ReadFile(path, lines));
        lines.push_back(header);
        ui::Grid& g = grid();
        for (int r = 1; r < g.Rows(); ++r) lines.push_back(items::CategoryLine(g, r));
        std::filesystem::create_directories(path.parent_path(), ec);
        Fail(textfile::WriteFile(path, lines));
      });
  if (!saved) return;
  Combo2.AddItem(header);
  Text1.SetText("");
}

void frmfljs::Command6_Click() {
  const std::string header = Combo2.Text();
  if (vb::Trim(header).empty()) return;
  if (Combo2.ListCount() <= 1) {
    app_.host.MsgBox("最后一个费率方案是不能删除的。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                     "问题提示");
    return;
  }
  if (app_.host.MsgBox("要永久地删除本费率方案，确定吗？", ui::MsgButtons::YesNo,
                       ui::MsgIcon::Exclamation, "问题提示") != ui::MsgAnswer::Yes)
    return;
  ui::Trap(app_.host, "在删除费率方案时出错。", "问题提示", ui::MsgIcon::Information, [&] {
    const auto path = SchemePath();
    std::vector<std::string> lines;
    Fail(textfile::ReadFile(path, lines));
    Fail(textfile::WriteFile(path, items::WithoutScheme(lines, header)));
    if (Combo2.ListIndex() >= 0) Combo2.RemoveItem(Combo2.ListIndex());
  });
}

void frmfljs::Command15_Click() {
  ui::Grid& g = grid();
  if (g.Rows() >= items::kMostFeeCategories + 1) {
    app_.host.MsgBox("新增的工程类别已达到程序设置的最高，不能再增加。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return;
  }
  ui::Trap(app_.host, "在新增工程类别时出错，请在试试。", [&] {
    const int row = g.Rows();
    g.SetRows(row + 1);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(row, c, "");
    g.SetTextMatrix(row, 1, "新增类别");
    Renumber();
    Shade();
  });
}

void frmfljs::Command16_Click() {
  ui::Grid& g = grid();
  if (g.Row() <= 9) {
    app_.host.MsgBox("本行工程类别为软件保留行，不能删除。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return;
  }
  ui::Trap(app_.host, "在删除新增的工程类别时出错，请再试试。", [&] {
    g.RemoveItem(g.Row());
    Renumber();
  });
}

void frmfljs::MultiplyColumns(int first, int last, double k) {
  ui::Grid& g = grid();
  std::vector<std::string> products;
  for (int c = first; c <= last; ++c)
    for (int r = 1; r < g.Rows(); ++r)
      products.push_back(
          items::CellNumber(vb::Stored(items::TimesCoefficient(vb::Val(g.TextView(r, c)), k))));
  auto product = products.begin();
  for (int c = first; c <= last; ++c)
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, c, *product++);
}

bool frmfljs::RefuseUnheldCoefficient() {
  return ui::RefuseUnheldNumbers(app_.host, {{&Text6, "系数"}});
}

void frmfljs::Command7_Click() {
  const int col = grid().Col();
  if (col <= 1 || IsCompositeColumn(col) || RefuseUnheldCoefficient()) return;
  ui::Trap(app_.host, "在将本列费率乘系数时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             MultiplyColumns(col, col, vb::Val(Text6.Text()));
             subflbgjs();
           });
}

void frmfljs::Command9_Click() {
  if (RefuseUnheldCoefficient()) return;
  if (app_.host.MsgBox("表格中所有数据都乘本系数，且是不可恢复的。\r\n你确认吗？",
                       ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                       "问题提示") != ui::MsgAnswer::Yes)
    return;
  ui::Quietly([&] { MultiplyColumns(2, 15, vb::Val(Text6.Text())); });
}

void frmfljs::Command13_Click() {
  frmsuom& help = app_.Frmsuom();
  help.ShowFeeRateNotes();
  app_.host.ShowModal(help);
}

void frmfljs::Command2_Click() {
  Close();
}
